/*
 * Shows a tree whose columns share out the width of the view, with an optional first column that
 * stays put during sideways scrolling and a header that can join columns under a band. A width
 * dragged by the user is remembered under the column's key and outranks the declared one. A new
 * model, another number of columns or a resize leads to FitColumns, which sets the wanted widths
 * first and divides the rest. The fixed column is painted over the scrolled row, so hit testing
 * and scrolling to a cell have to allow for what it covers.
 */
#include "controls/tree/tree_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace quillon {
namespace {

constexpr int UsualFontHeight = 16;
constexpr int MinimumSharedWidth = 100;
constexpr int MaximumStoredWidth = 10000;
constexpr int GridLineAlpha = 30;

/// A header that has a second tier when some column has a band.
class TBandedHeader : public QHeaderView {
public:
    explicit TBandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextElideMode(Qt::ElideRight);
        // Each section paints its own slice of a band, so a new width for one of them shifts the
        // slices in the others, and the whole header is painted again.
        connect(this, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
    }

    QSize sizeHint() const override
    {
        const QSize size = QHeaderView::sizeHint();
        for (int section = 0; section < count(); ++section) {
            if (!Band(section).isEmpty())
                return {size.width(), 2 * size.height()};
        }
        return size;
    }

    /// The first section stays at the left edge while the columns are scrolled, as the view's first column does.
    bool FixedFirst = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QHeaderView::paintEvent(event);
        // Section 0 is painted a second time, over the scrolled sections. At offset 0 it already
        // stands at the left edge.
        if (!FixedFirst || offset() <= 0 || count() == 0 || isSectionHidden(0))
            return;
        QPainter painter(viewport());
        paintSection(&painter, QRect(0, 0, sectionSize(0), viewport()->height()), 0);
    }

    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const QString band = Band(section);
        // A section without a band fills the full height. With one, at a height of 30, the band
        // takes the upper 15 and the column's own title the rest.
        const int bandHeight = band.isEmpty() ? 0 : rect.height() / 2;
        painter->save();
        QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight, 0, 0), section);
        painter->restore();
        if (band.isEmpty())
            return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        // The rectangle spans the whole band, so its centred text falls on the same spot whichever
        // section paints it, and the clip below lets only this section's slice through. For the
        // middle one of sections 100, 60 and 40 wide it reaches 100 to the left and 40 to the
        // right, 200 in all.
        option.rect = QRect(rect.left(), rect.top(), rect.width(), bandHeight)
                          .adjusted(-BandExtent(section, -1), 0, BandExtent(section, 1), 0);
        option.text = band;
        option.textAlignment = Qt::AlignCenter;
        painter->setClipRect(rect, Qt::IntersectClip);
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }

private:
    QString Band(int section) const
    {
        return model() ? model()->headerData(section, Qt::Horizontal, TTreeView::BandRole).toString() : QString();
    }

    /// How far the section's band goes on to the left (step -1) or to the right (1).
    int BandExtent(int section, int step) const
    {
        int extent = 0;
        // Goes by visual positions, as bands join the columns that stand side by side on the
        // screen. A hidden section does not break a band and adds a width of 0.
        for (int visual = visualIndex(section) + step; visual >= 0 && visual < count(); visual += step) {
            const int neighbour = logicalIndex(visual);
            if (!isSectionHidden(neighbour) && Band(neighbour) != Band(section))
                break;
            extent += sectionSize(neighbour);
        }
        return extent;
    }
};

} // namespace

TTreeView::TTreeView(QWidget* parent) : QTreeView(parent)
{
    // The header has to be in place before the connections below, which are made to whatever
    // header() returns.
    setHeader(new TBandedHeader(this));
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setIconSize({16, 16});
    connect(header(), &QHeaderView::sectionCountChanged, this, &TTreeView::FitColumns);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int oldWidth, int width) {
        // A width of 0 is the hiding or showing of a column.
        if (!m_fitting && width > 0 && oldWidth > 0)
            m_chosenWidths[ColumnKey(column)] = width;
    });
}

void TTreeView::SetFixedFirstColumn(bool fixed)
{
    m_fixedFirstColumn = fixed;
    // The cast relies on the header installed in the constructor still being the view's header.
    static_cast<TBandedHeader*>(header())->FixedFirst = fixed;
    viewport()->update();
    header()->viewport()->update();
}

int TTreeView::FixedWidth() const
{
    // 0 means that nothing has to be painted over or redirected, as before any scrolling, when the
    // first column is in its normal place.
    return m_fixedFirstColumn && horizontalOffset() > 0 && !isColumnHidden(0) ? columnWidth(0) : 0;
}

QModelIndex TTreeView::indexAt(const QPoint& point) const
{
    if (point.x() >= 0 && point.x() < FixedWidth()) {
        // The row is the one of whatever column lies under the fixed one.
        const QModelIndex under = QTreeView::indexAt(point);
        return under.isValid() ? under.siblingAtColumn(0) : under;
    }
    return QTreeView::indexAt(point);
}

void TTreeView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTreeView::scrollTo(index, hint);
    // A cell brought into sight is not to lie under the fixed column.
    if (!m_fixedFirstColumn || !index.isValid() || index.column() == 0 || isColumnHidden(0))
        return;
    // With a fixed column 120 wide and the cell starting at 90, 30 pixels are covered, and the
    // scroll bar goes back by 30.
    if (const int hidden = columnWidth(0) - columnViewportPosition(index.column()); hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

void TTreeView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // Scrolling moves the pixels, and with them the fixed column, which is to stay where it is.
    if (m_fixedFirstColumn && dx != 0) {
        viewport()->update();
        header()->viewport()->update();
    }
}

void TTreeView::setModel(QAbstractItemModel* model)
{
    QTreeView::setModel(model);
    FitColumns();
}

QSize TTreeView::sizeHint() const
{
    return QSize(16, 9) * fontMetrics().height();
}

QString TTreeView::ColumnKey(int column) const
{
    // A name keeps a stored width with its column when the columns change places in the model; the
    // number serves only columns without one.
    const QString name = model()->headerData(column, Qt::Horizontal, NameRole).toString();
    return name.isEmpty() ? QString::number(column) : name;
}

QString TTreeView::ColumnWidths() const
{
    QStringList entries;
    for (const auto& [name, width] : m_chosenWidths.asKeyValueRange())
        entries.append(name + '=' + QString::number(width));
    // Sorted, so that equal widths give equal text whatever order the container returns them in.
    entries.sort();
    return entries.join(';');
}

void TTreeView::SetColumnWidths(const QString& widths)
{
    // Replaces all chosen widths, where SetColumnWidthList only overwrites those it names.
    m_chosenWidths.clear();
    for (const QString& entry : widths.split(';')) {
        // Entries look like "size=80". One without a number, or with something else after the
        // sign, converts to 0 and is skipped.
        if (const int width = entry.section('=', 1).toInt(); width > 0)
            m_chosenWidths[entry.section('=', 0, 0)] = std::min(width, MaximumStoredWidth);
    }
    FitColumns();
}

QString TTreeView::ColumnWidthList() const
{
    QStringList widths;
    // These are the widths on the screen, in the model's column order. A hidden column gives 0,
    // which SetColumnWidthList passes over.
    for (int column = 0; column < header()->count(); ++column)
        widths.append(QString::number(columnWidth(column)));
    return widths.join(',');
}

void TTreeView::SetColumnWidthList(const QString& widths)
{
    const QStringList entries = widths.split(',');
    for (int column = 0; column < std::min(header()->count(), int(entries.size())); ++column) {
        bool isNumber = false;
        if (const int width = entries[column].trimmed().toInt(&isNumber); isNumber && width > 0)
            m_chosenWidths[ColumnKey(column)] = std::min(width, MaximumStoredWidth);
    }
    FitColumns();
}

/// 0 for a column that shares the room that is left.
int TTreeView::WantedWidth(int column) const
{
    // A chosen width is in pixels already and is used without scaling.
    if (const int chosen = m_chosenWidths.value(ColumnKey(column)))
        return chosen;
    const int declared = model()->headerData(column, Qt::Horizontal, WidthRole).toInt();
    if (declared == 0)
        return 0;
    // Declared widths are meant for a font 16 high: 100 becomes 150 at a height of 24, while a
    // smaller font leaves it at 100. Multiplying first keeps the integer division from losing the
    // fraction.
    const int scaled = declared * std::max(fontMetrics().height(), UsualFontHeight) / UsualFontHeight;
    return isHeaderHidden() ? scaled : std::max(scaled, header()->sectionSizeHint(column));
}

void TTreeView::FitColumns()
{
    // Setting widths can lead back here, so a call during fitting returns at once.
    if (!model() || m_fitting)
        return;
    const QScopedValueRollback fitting(m_fitting, true);
    QList<int> sharing;
    int room = viewport()->width();
    for (int column = 0; column < header()->count(); ++column) {
        if (isColumnHidden(column))
            continue;
        // Columns with a width of their own are served first, since the others can share only what
        // these leave.
        if (const int width = WantedWidth(column)) {
            setColumnWidth(column, width);
            room -= width;
        } else {
            sharing.append(column);
        }
    }
    // Dividing by the columns still left uses up the rounding: a room of 400 for three gives 133,
    // 133 and 134. When a minimum takes more than its share, the later columns get less, down to
    // their own minimum, and the total may then exceed the view.
    for (int left = int(sharing.size()); const int column : sharing) {
        // A single column has no minimum, so it can always shrink with the view.
        const int minimum =
            header()->count() == 1 ? 0 : std::max(MinimumSharedWidth, header()->sectionSizeHint(column));
        const int width = std::max(room / left--, minimum);
        setColumnWidth(column, width);
        room -= width;
    }
}

void TTreeView::SetMultiSelect(bool multiSelect)
{
    setSelectionMode(multiSelect ? ExtendedSelection : SingleSelection);
}

void TTreeView::SetGridLines(bool gridLines)
{
    m_gridLines = gridLines;
    viewport()->update();
}

void TTreeView::SetEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void TTreeView::SetPopupMenu(QMenu* menu)
{
    m_popupMenu = menu;
}

QMenu* TTreeView::PopupMenu() const
{
    return m_popupMenu;
}

void TTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint position = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The keyboard gives no useful point, so the menu opens under the current row if some of
        // it is in sight, and otherwise at the event's own position.
        if (const QRect row = visualRect(currentIndex()) & viewport()->rect(); row.isValid())
            position = viewport()->mapToGlobal(row.bottomLeft());
    } else if (selectionModel()) {
        const QModelIndex index = indexAt(event->pos());
        // A click on a selected row keeps the selection, so that a command can apply to all of it;
        // any other row is selected alone.
        selectionModel()->setCurrentIndex(index, selectionModel()->isSelected(index)
                                                     ? QItemSelectionModel::NoUpdate
                                                     : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Emitted after the selection is settled and before the menu opens, so receivers see the
    // clicked row as current and can still prepare the menu.
    emit ContextPopup(position);
    if (m_popupMenu) {
        // A persistent index follows its row if the model adds or removes others while the menu is
        // open.
        m_popupRow = QPersistentModelIndex(event->reason() == QContextMenuEvent::Keyboard ? currentIndex()
                                                                                          : indexAt(event->pos()));
        // The menu hides before its command runs; the row is forgotten once that is over.
        connect(
            m_popupMenu, &QMenu::aboutToHide, this,
            [this] {
                QMetaObject::invokeMethod(
                    this, [this] { m_popupRow.reset(); }, Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
        m_popupMenu->popup(position);
    }
    event->accept();
}

void TTreeView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    FitColumns();
}

void TTreeView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // The text also appears when no model is set.
    if (m_emptyText.isEmpty() || (model() && model()->rowCount(rootIndex()) > 0))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
}

void TTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    QColor color = palette().color(QPalette::Text);
    color.setAlpha(GridLineAlpha);
    for (int column = 0; m_gridLines && column < header()->count(); ++column) {
        if (isColumnHidden(column))
            continue;
        const QRect cell(columnViewportPosition(column), option.rect.top(), columnWidth(column), option.rect.height());
        painter->fillRect(cell.left(), cell.bottom(), cell.width(), 1, color);
        // One pixel short, because the colour is translucent and the corner would come out darker
        // if both lines covered it.
        painter->fillRect(cell.right(), cell.top(), 1, cell.height() - 1, color);
    }
    // Comes last, so that it covers the scrolled cells and their grid lines.
    if (FixedWidth() > 0)
        DrawFixedCell(painter, option, index.siblingAtColumn(0));
}

void TTreeView::DrawFixedCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect cell(0, option.rect.top(), FixedWidth(), option.rect.height());
    // Counts the indentation steps. A row with two ancestors in a tree with a decorated root has
    // depth 3, which at an indentation of 20 moves its content 60 to the right.
    int depth = rootIsDecorated() ? 1 : 0;
    for (QModelIndex parent = index.parent(); parent.isValid() && parent != rootIndex(); parent = parent.parent())
        ++depth;
    QStyleOptionViewItem cellOption = option;
    cellOption.rect = cell.adjusted(depth * indentation(), 0, 0, 0);
    // The option was made for the whole row, so the features and the selected state are set anew
    // for this one cell.
    cellOption.features = {};
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    if (selected)
        cellOption.state |= QStyle::State_Selected;
    else
        cellOption.state &= ~QStyle::State_Selected;
    painter->save();
    // Fills the full cell, indentation included, since the delegate paints only the indented part
    // and scrolled content would show beside it.
    painter->fillRect(cell, selected ? palette().brush(QPalette::Highlight) : palette().brush(QPalette::Base));
    itemDelegateForIndex(index)->paint(painter, cellOption, index);
    // The edge shows where the scrolled columns go under it.
    QColor edge = palette().color(QPalette::Text);
    edge.setAlpha(m_gridLines ? 3 * GridLineAlpha : 2 * GridLineAlpha);
    painter->fillRect(cell.right(), cell.top(), 1, cell.height(), edge);
    if (m_gridLines) {
        QColor line = palette().color(QPalette::Text);
        line.setAlpha(GridLineAlpha);
        // Stops before the last pixel, where the edge has already been drawn.
        painter->fillRect(cell.left(), cell.bottom(), cell.width() - 1, 1, line);
    }
    painter->restore();
}

} // namespace quillon
