#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

class QWidget;

namespace quillon {

class TTreeNode;

/// What the cells of a column show, and how they are edited.
enum class Cell {
    Label, ///< text that cannot be edited
    Text,
    Integer,   ///< a 64-bit number, aligned right
    Check,     ///< a check box; the value is a bool, or a `Qt::CheckState` as int where it can be grayed
    Combo,     ///< one of the column's items
    EditCombo, ///< one of the column's items, or any text
    Button,    ///< text with an ellipsis button, see `TTreeColumn::OnButtonClick`
    Bar,       ///< a number from 0 to 100, shown as a progress bar with its text; not edited
};

/// A column as a window declares it: `{"tlcName", "Name"}`, `{"tlcOrder", "Order", 90, Cell::Combo, {"ASC", "DESC"}}`.
struct TColumnSpec {
    QString Name{};
    QString Caption{};
    /// In pixels at the usual font size. The columns with width 0 share the room that is left.
    int Width = 0;
    Cell Type = Cell::Label;
    QStringList Items{};
    /// Neighbouring columns with the same band stand under that common heading.
    QString Band{};
    bool ReadOnly = false;
    bool Visible = true;
};

/// A column of a `TTreeList`, of which it is a named child.
class TTreeColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ Caption WRITE SetCaption)

public:
    TTreeColumn(const TColumnSpec& spec, int index, QObject* parent);

    const int Index;
    const int DefaultWidth;
    Cell Type;
    QStringList Items;
    bool ReadOnly;
    Qt::Alignment Alignment;
    /// The range of a `Cell::Integer`.
    qint64 Minimum = 0;
    qint64 Maximum = std::numeric_limits<int>::max();

    /// The items of a combo cell where they depend on the row.
    std::function<QStringList(const TTreeNode&)> OnGetItems;
    /// The button of a `Cell::Button` was pressed; the handler changes the node as it likes.
    std::function<void(TTreeNode&)> OnButtonClick;
    /// Another editor than that of the type (null: that of the type). Its USER property carries the value.
    std::function<QWidget*(const TTreeNode&, QWidget* parent)> OnCreateEditor;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    QString Band() const { return m_band; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

signals:
    void Changed();

private:
    QString m_caption;
    QString m_band;
    bool m_visible;
};

} // namespace quillon
