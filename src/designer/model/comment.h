#pragma once

// A comment note: a framed, word-wrapped text with an optional icon, edited in place by a double click. It uses only
// the caption band of its box, which holds the whole text. GUI thread.

#include "designer/model/frames.h"

#include <QPointer>

class QPlainTextEdit;

namespace quillon {

class TvDBDComment : public TvDBDCustomItemsList {
    DIAGRAM_CLASS(TvDBDComment)
public:
    using TvDBDCustomItemsList::TvDBDCustomItemsList;
    ~TvDBDComment() override;

    static QString DefaultText();
    QString NoteText() const { return m_caption->Text(); }
    void SetNoteText(const QString& text);
    QPlainTextEdit* Editor() const { return m_editor; }
    /// Takes the editor's text; an empty one gives the default text.
    void CommitEdit();

    QString GetHint() override;
    void SetSelected(bool value) override;
    void SaveState(TvDBDUndoRecord& record) override;
    void RestoreState(const TvDBDUndoRecord& record) override;
    void DblClick(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point, QPoint pointL,
                  TShiftState shift) override;
    const TvDBDObjectAttr& GetStyle() const override { return Options().Style(vdbdComment); }
    TvDBDObjectType ObjectType() const override { return vdbdComment; }
    void RealignParts() override;
    void ApplyAppearance(bool restyleRows) override;
    void RefreshRows() override {}

protected:
    void Construct() override;
    void Destroy() override;

private:
    void SynchroniseLook();
    QSize MeasureNote();
    QPointer<QPlainTextEdit> m_editor;
};

} // namespace quillon
