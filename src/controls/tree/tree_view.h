#pragma once

#include <QHash>
#include <QPointer>
#include <QTreeView>

#include <optional>

class QMenu;

namespace quillon {

/// The kit's view of any tree model: bands, columns that share the width, stored widths, grid lines, and a context menu
/// that acts on the row where it was opened. `TTreeList` adds a ready model.
class TTreeView : public QTreeView {
    Q_OBJECT
    Q_PROPERTY(QString ColumnWidths READ ColumnWidths WRITE SetColumnWidths)
    Q_PROPERTY(QString ColumnWidthList READ ColumnWidthList WRITE SetColumnWidthList)

public:
    /// What the model's `headerData` may tell of a column; see `TColumnSpec`.
    enum HeaderRole { BandRole = Qt::UserRole, WidthRole, NameRole };

    explicit TTreeView(QWidget* parent = nullptr);

    /// The widths that the user has chosen, as "name=width;name=width".
    QString ColumnWidths() const;
    void SetColumnWidths(const QString& widths);
    /// The widths of all columns in their order, as "120,80,200", for stores that keep them so; a number that does not
    /// convert leaves its column as it is.
    QString ColumnWidthList() const;
    void SetColumnWidthList(const QString& widths);

    void SetMultiSelect(bool multiSelect);
    void SetGridLines(bool gridLines);
    /// Shown in place of the rows while there are none.
    void SetEmptyText(const QString& text);
    /// Keeps the first column in sight at the left edge, with its header, while the others are scrolled sideways.
    void SetFixedFirstColumn(bool fixed);

    /// The menu is not owned. Before it opens, the row under the mouse gets the focus; a selection of which it is part
    /// stays. On the empty area no row is focused.
    void SetPopupMenu(QMenu* menu);
    QMenu* PopupMenu() const;
    /// While the popup menu is shown and while the command chosen in it runs: the row where it opened (under the mouse,
    /// or the focused one for the menu key), which may be invalid. The mouse is over the menu by then, perhaps above
    /// another row.
    std::optional<QPersistentModelIndex> PopupRow() const { return m_popupRow; }

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;
    /// Over the fixed first column, the cell of that column.
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    /// The focus has moved to the row and the popup menu, if there is one, is about to open.
    void ContextPopup(const QPoint& globalPosition);

protected:
    void FitColumns();

    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    /// The width that the fixed first column covers now: none while nothing is scrolled.
    int FixedWidth() const;
    void DrawFixedCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QString ColumnKey(int column) const;
    int WantedWidth(int column) const;

    QPointer<QMenu> m_popupMenu;
    std::optional<QPersistentModelIndex> m_popupRow;
    QHash<QString, int> m_chosenWidths;
    QString m_emptyText;
    bool m_gridLines = false;
    bool m_fitting = false;
    bool m_fixedFirstColumn = false;
};

} // namespace quillon
