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
    /// How an editor holds its value: as the column's text, as a date or as a check box's state.
    enum class Holds { Text, Date, State };

    struct TFieldRow {
        TFieldDef Field;
        /// None for a boolean field, whose check box shows NULL itself.
        QCheckBox* NullBox = nullptr;
        QWidget* Editor = nullptr;
        Holds Kind = Holds::Text;
        /// The value that the editor stands for; nothing until it has been loaded.
        std::optional<TValue> Shown{};
        bool UsesCrLf = false;
        bool Invalid = false;
    };

    void AddFormViewField(const TField& field, QGridLayout& grid);
    /// The editor for the field's type, and whether it takes the full width.
    std::pair<QWidget*, bool> CreateFormViewControl(const TField& field, Holds& kind);
    QString SteppedText(int index, const QString& text, int steps) const;
    void Follow(DataChange change);
    void Load(int index);
    QString EditorText(int index) const;
    /// Throws EConvertError for a text that is no value of the field.
    TValue EditorValue(int index) const;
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
