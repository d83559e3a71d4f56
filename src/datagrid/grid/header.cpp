/*
 * Shows a level's columns as header sections and turns mouse actions on them into changes of that
 * level. The level holds the truth: Update copies order, visibility and widths from it into the
 * sections, while moves and resizes by the user go back through the signals connected in the
 * constructor. The flag m_updating separates the two directions, so that changes made by the code
 * itself are not written back. A press on the arrow opens the filter menu, and a drag begun in
 * mousePressEvent is completed in mouseReleaseEvent, which may turn it into grouping.
 */
#include "datagrid/grid/header.h"

#include "controls/core/guard.h"
#include "controls/icons.h"
#include "datagrid/grid/column_filter.h"
#include "foundation/localized_text.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStandardItemModel>

namespace quillon {
namespace {

// Gives the index of the column's key in the list, or -1.
qsizetype PlaceOf(const QList<TSortKey>& keys, int column)
{
    const auto found =
        std::find_if(keys.begin(), keys.end(), [column](const TSortKey& key) { return key.Column == column; });
    return found == keys.end() ? -1 : found - keys.begin();
}

} // namespace

// The model only supplies the number of sections; paintSection takes captions and marks from the
// level itself.
TGridHeader::TGridHeader(TGridLevel& level, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_level(level), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setSectionsMovable(true);
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionClicked, this,
            Guarded([this](int column) { ToggleSorting(column, QApplication::keyboardModifiers()); }));
    connect(this, &QHeaderView::sectionHandleDoubleClicked, this, &TGridHeader::BestFitRequested);
    connect(this, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (!m_updating)
            m_level.MoveColumn(from, to);
    });
    // A width of 0 is not stored, since QHeaderView also reports one when a section is hidden, and
    // the column would then have no width to come back with.
    connect(this, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (m_updating || width == 0)
            return;
        m_level.Columns()[column].Width = width;
        m_level.LayoutChanged();
    });
}

void TGridHeader::Update(int fitWidth)
{
    // Restores the former value on every way out, also after an exception.
    const QScopedValueRollback updating(m_updating, true);
    const auto& columns = m_level.Columns();
    m_model->setColumnCount(static_cast<int>(columns.size()));
    qint64 total = 0;
    for (const TGridColumn& column : columns)
        total += column.Visible ? column.Width : 0;
    // Fills the places from the left. A column that is still to be placed lies at or to the right
    // of `place`, so moving it does not disturb those already done. For the order 2, 0, 1 over
    // sections 0, 1, 2, one move of section 2 to the front is enough.
    for (int place = 0; const int column : m_level.ColumnOrder()) {
        if (visualIndex(column) != place)
            moveSection(visualIndex(column), place);
        setSectionHidden(column, !columns[column].Visible);
        const int width = columns[column].Width;
        // Shares out the room in proportion to the widths: 100 and 300 squeezed to 200 become 50
        // and 150. The product is taken in 64 bits so that it cannot overflow, and the division
        // rounds down, which can leave a few pixels over. The stored Width is not touched, as
        // m_updating is set.
        resizeSection(column, fitWidth > 0 && total > 0 ? static_cast<int>(qint64(width) * fitWidth / total) : width);
        ++place;
    }
    viewport()->update();
}

// Measures in bold because the focused column is painted so, and its caption should not be cut
// when the focus arrives. The extra room holds two glyphs and the margins: with glyphs of 16
// pixels it is 40, of which the glyphs take 32 and the margins in paintSection 6.
int TGridHeader::CaptionWidth(int column) const
{
    if (!m_captionFont || m_captionFont->Font != font()) {
        QFont bold = font();
        bold.setBold(true);
        m_captionFont = TCaptionFont{font(), QFontMetrics(bold)};
    }
    return m_captionFont->Metrics.horizontalAdvance(m_level.Columns()[column].Caption) + GlyphWidth() * 5 / 2;
}

bool TGridHeader::CanSort(int column) const
{
    if (column < 0 || !m_level.Data() || !m_level.AllowSorting)
        return false;
    // The server orders a long text by its beginning; the client does not compare large objects.
    const TFieldDef& field = m_level.Columns()[column].Field;
    return field.Family() != FieldFamily::Blob && (!field.IsMemo() || m_level.ServerSorting);
}

bool TGridHeader::CanFilter(int column) const
{
    return column >= 0 && m_level.AllowFiltering && m_level.Columns()[column].Field.Family() != FieldFamily::Blob;
}

// Grouping is sorted by the data set even when the server sorts, see TGridLevel::ApplySorting, so
// ServerSorting makes no exception here as it does in CanSort.
bool TGridHeader::CanGroup(int column) const
{
    return column >= 0 && m_level.Data() && m_level.AllowGrouping && !m_level.Columns()[column].Field.IsBlob();
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int column) const
{
    // The level's columns can already be fewer than the sections until Update runs.
    if (!rect.isValid() || column >= std::ssize(m_level.Columns()))
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    QRect room = rect.adjusted(GlyphWidth() / 4, 0, -2, 0);
    // Paints at the right end of `room` and then takes that strip away, so the first glyph drawn
    // stands rightmost and the caption gets what is left.
    const auto drawGlyph = [&](const char* name, QIcon::Mode mode) {
        Icon(name).paint(painter, room.adjusted(room.width() - GlyphWidth(), 0, 0, 0), Qt::AlignCenter, mode);
        room.setRight(room.right() - GlyphWidth());
    };
    const TGridColumn& shown = m_level.Columns()[column];
    const bool filtered = m_level.Filter().Active && m_level.Filter().Find(shown.Field.FieldName);
    // Must be drawn before the sort mark, because mousePressEvent expects the arrow at the
    // section's right edge.
    if (CanFilter(column))
        drawGlyph(filtered ? "view-filter" : "arrow-down", filtered ? QIcon::Normal : QIcon::Disabled);
    // Grouping comes first, so for a column in both lists the mark shows the direction of its
    // group.
    const QList<TSortKey> keys = m_level.Grouping() + m_level.Sorting();
    if (const qsizetype place = PlaceOf(keys, column); place >= 0)
        drawGlyph(keys[place].Descending ? "view-sort-descending" : "view-sort-ascending", QIcon::Normal);

    QFont captionFont = font();
    captionFont.setBold(column == m_level.FocusedColumn);
    painter->setFont(captionFont);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(room, Qt::AlignVCenter,
                      QFontMetrics(captionFont).elidedText(shown.Caption, Qt::ElideRight, room.width()));
}

void TGridHeader::mousePressEvent(QMouseEvent* event)
{
    const int column = logicalIndexAt(event->pos());
    const int right = sectionViewportPosition(column) + sectionSize(column);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    // Leaves the grip at the edge free for resizing. In a section that ends at 200, with a glyph
    // of 16 and a grip of 4, the arrow answers from 182 to 195.
    const bool onArrow = event->pos().x() >= right - GlyphWidth() - 2 && event->pos().x() < right - grip;
    m_draggedColumn = -1;
    if (event->button() == Qt::LeftButton && onArrow && CanFilter(column) && m_level.Data()) {
        RunReportingErrors([&] {
            CreateColumnFilterMenu(m_level, column, this)
                ->popup(mapToGlobal(QPoint(sectionViewportPosition(column), height())));
        });
        // The base class does not see this press, so that it starts neither a click, which would
        // sort, nor a move.
        return;
    }
    // QHeaderView sets a cursor of its own while the mouse is over a resize handle; such a press
    // resizes and drags no caption.
    if (!testAttribute(Qt::WA_SetCursor))
        m_draggedColumn = column;
    QHeaderView::mousePressEvent(event);
}

void TGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const int column = std::exchange(m_draggedColumn, -1);
    // The box of this level's pane, also where it shows the columns that it groups by already.
    const QWidget* target = QApplication::widgetAt(event->globalPosition().toPoint());
    while (target && target->objectName() != u"GroupByBox")
        target = target->parentWidget();
    if (!target || column < 0 || !target->parentWidget() || !target->parentWidget()->isAncestorOf(this))
        return QHeaderView::mouseReleaseEvent(event);

    // A caption dropped onto the box groups by its column and leaves it where it was.
    {
        // The base class has to see the release to end its drag, but it may move the section in
        // doing so. The flag keeps that move and the one back from reaching the level.
        const QScopedValueRollback updating(m_updating, true);
        const int place = visualIndex(column);
        QHeaderView::mouseReleaseEvent(event);
        if (visualIndex(column) != place)
            moveSection(visualIndex(column), place);
    }
    // ToggleGrouping would take a column out that is grouped already, so a drop of such a caption
    // does nothing.
    if (CanGroup(column) && PlaceOf(m_level.Grouping(), column) < 0)
        RunReportingErrors([&] { ToggleGrouping(column); });
}

void TGridHeader::ToggleSorting(int column, Qt::KeyboardModifiers modifiers)
{
    if (!CanSort(column))
        return;
    // A grouped column only turns the direction of its group, whatever the modifiers are.
    if (QList<TSortKey> grouping = m_level.Grouping(); PlaceOf(grouping, column) >= 0) {
        grouping[PlaceOf(grouping, column)].Descending ^= true;
        return m_level.SetGrouping(grouping);
    }
    QList<TSortKey> keys = m_level.Sorting();
    const qsizetype place = PlaceOf(keys, column);
    // Ascending for a column not yet sorted, otherwise the other direction. After a click on
    // column 1, a second click gives 1 descending, and a click with Shift on column 2 then adds 2
    // ascending behind it. Ctrl is tested first and so wins over Shift.
    const TSortKey next{column, place >= 0 && !keys[place].Descending};
    if (modifiers.testFlag(Qt::ControlModifier))
        keys.removeIf([column](const TSortKey& key) { return key.Column == column; });
    else if (!modifiers.testFlag(Qt::ShiftModifier))
        keys = {next};
    else if (place < 0)
        keys += next;
    else
        keys[place] = next;
    m_level.SetSorting(keys);
}

void TGridHeader::ToggleGrouping(int column)
{
    QList<TSortKey> keys = m_level.Grouping();
    if (const qsizetype place = PlaceOf(keys, column); place >= 0)
        keys.removeAt(place);
    else
        keys += TSortKey{column};
    // A column that is added becomes the last key and thus the innermost group.
    m_level.SetGrouping(keys);
}

void TGridHeader::contextMenuEvent(QContextMenuEvent* event)
{
    const int column = logicalIndexAt(event->pos());
    if (column < 0)
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The handlers capture by value, since they run after this function has returned.
    const auto add = [&](const char* icon, const QString& caption, bool enabled, std::function<void()> handler) {
        menu->addAction(Icon(icon), caption, this, Guarded(std::move(handler)))->setEnabled(enabled);
    };
    add("view-sort-ascending", Tr("Sort Ascending"), CanSort(column), [=, this] {
        m_level.SetSorting({{column, false}});
    });
    add("view-sort-descending", Tr("Sort Descending"), CanSort(column), [=, this] {
        m_level.SetSorting({{column, true}});
    });
    add("edit-clear", Tr("Clear Sorting"), !m_level.Sorting().isEmpty(), [this] { m_level.SetSorting({}); });
    menu->addSeparator();
    add("view-list-tree",
        PlaceOf(m_level.Grouping(), column) < 0 ? Tr("Group By This Field") : Tr("Remove From Grouping"),
        CanGroup(column), [=, this] { ToggleGrouping(column); });
    // The last visible column cannot be hidden. Hiding keeps the column's width and its place in
    // the order.
    add("view-hidden", Tr("Hide This Column"), m_level.VisibleColumns().size() > 1, [=, this] {
        m_level.Columns()[column].Visible = false;
        m_level.LayoutChanged();
    });
    add("zoom-fit-width", Tr("Best Fit"), true, [=, this] { emit BestFitRequested(column); });
    menu->popup(event->globalPos());
}

} // namespace quillon
