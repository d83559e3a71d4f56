#pragma once

#include "datagrid/grid/level.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGridLayout;

namespace quillon {

class TBaseDataFrame;

/// The current record of a level as a form: for each field its name, its type, a "Null" box and an editor. What is
/// typed goes into the record at once; a text that does not fit its field waits in its editor and refuses the post.
class TFormView final : public QWidget {
public:
    TFormView(TBaseDataFrame& frame, TGridLevel& level);

    /// Whether it was built for this level's present columns.
    bool Fits(const TGridLevel& level) const;
    /// Whether the level's options now wrap the text of one of its memos otherwise.
    bool WrapsOtherwise() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct TFieldRow {
        TFieldDef Field;
        QCheckBox* NullBox = nullptr;
        QWidget* Editor = nullptr;
        /// The value that the editor stands for; nothing until it has been loaded.
        std::optional<TValue> Shown{};
        bool UsesCrLf = false;
        bool Invalid = false;
    };

    void AddFormViewField(const TField& field, QGridLayout& grid);
    QWidget* CreateFormViewControl(const TField& field);
    void Follow(DataChange change);
    void Load(int index);
    QString EditorText(int index) const;
    void Edited(int index);
    /// Its "Null" box, whose caption takes the colour of NULL values while it is checked.
    void ShowNull(TFieldRow& row, bool isNull) const;
    void NullBoxClicked(int index, bool checked);
    void PostEditors();

    TBaseDataFrame& m_frame;
    QPointer<TGridLevel> m_level;
    std::vector<TFieldRow> m_rows;
    bool m_updating = false;
};

} // namespace quillon
