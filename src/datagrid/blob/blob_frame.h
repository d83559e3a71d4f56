#pragma once

#include "controls/bars/bar_manager.h"
#include "datagrid/blob/blob_view.h"
#include "datagrid/grid/level.h"

namespace quillon {

/// Shows one BLOB, CLOB or binary value of a level's current record in six views. The bytes pass from view to view
/// through a buffer, and only a view in which they were edited changes them. The first edit puts the record into its
/// edit state; the rest reaches the field when the level asks its editors to post, and before the record is posted.
class TBlobFrame final : public TLocalizedFrame {
public:
    explicit TBlobFrame(QWidget* parent = nullptr);

    /// Starts on the level's focused column, if that is one of these. Null lets go of the value.
    void SetLevel(TGridLevel* level);
    TGridLevel* Level() const { return m_level; }
    void PostValue();

private:
    template <class View>
    void AddView(const QString& pageName, const QString& caption, const QString& viewName);
    void RouteCommand(TAction* action, QAction* TBlobView::TCommands::*command);
    TBlobView& ActiveView() const { return *m_views[pcBlob->ActivePageIndex()]; }
    TField* Field() const;
    bool IsEditable() const;

    void FillColumns();
    void BlobColumnChanged();
    void Follow(DataChange change);
    void LoadValue();
    void ShowActivePage();
    void StoreActivePage();
    void EditorModified();
    void OpenFile();
    void SaveFile();

    QPointer<TGridLevel> m_level;
    QString m_column;
    QList<TBlobView*> m_views;
    /// A wide text is held as UTF-16, any other as UTF-8.
    QByteArray m_buffer;
    /// The field's value as it was loaded or last written.
    TValue m_fieldValue;
    bool m_bufferChanged = false;
    bool m_posting = false;

    CONTROL(TBar, BlobViewBar);
    CONTROL(QComboBox, cbBlobColumn);
    CONTROL(QComboBox, cbCharset, QStringList{"ANSI", "UTF-8", "UNICODE-16"});
    CONTROL(TPageControl, pcBlob);
    COMMAND(aOpenFile, "Load...", "document-open", {}, "Load from File");
    COMMAND(aSaveFile, "Save As...", "document-save-as", {}, "Save to File");
    COMMAND(aCut, "Cut", "edit-cut", {}, "Cut to Clipboard");
    COMMAND(aCopy, "Copy", "edit-copy", {}, "Copy to Clipboard");
    COMMAND(aPaste, "Paste", "edit-paste", {}, "Paste from Clipboard");
    COMMAND(aUndo, "Undo", "edit-undo", "Ctrl+Z");
    COMMAND(aPrint, "Print...", "document-print", {}, "Print");
};

} // namespace quillon
