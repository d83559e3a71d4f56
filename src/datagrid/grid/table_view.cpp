/*
 * Turns a level's lines into a scrolled table: it works out which lines are in sight, paints them
 * and finds what is under the mouse. The vertical scroll bar counts lines, not pixels, so
 * UpdateGeometry starts at its value and fills m_placed down to the bottom edge. Painting, hit
 * testing, CellRect and the detail panes read m_placed, so a change of lines, widths or heights
 * has to be followed by a new layout. Which details are open is kept by bookmark rather than by
 * line, and so outlasts a renumbering of the lines.
 */
#include "datagrid/grid/table_view.h"

#include "controls/core/guard.h"
#include "controls/icons.h"
#include "datagrid/grid/header.h"
#include "datagrid/grid/panes.h"
#include "datagrid/grid/text_widths.h"
#include "foundation/localized_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

namespace quillon {
namespace {

// Best widths come from a sample of the first rows, so that fitting a long table costs no more
// than fitting one of this many rows.
constexpr int BestFitRows = 200;
// In widths of a zero. It also cuts a text to this many characters before it is measured, so that
// a huge memo costs little.
constexpr int WidestColumnDigits = 100;
constexpr int WidestFirstColumnDigits = 40;
constexpr int MostDetailLines = 10;
constexpr int DetailMargin = 6;

} // namespace

// The base constructor fills m_lines but cannot lay them out, as a virtual call from there would
// not reach this class. The first layout is therefore made here, once m_header exists.
TGridTableView::TGridTableView(TGridLevel& level, std::optional<TRow> masterKey, QWidget* parent)
    : TGridView(level, std::move(masterKey), parent), m_header(new TGridHeader(level, this))
{
    connect(m_header, &TGridHeader::BestFitRequested, this, [this](int column) {
        // Without this, a width measured earlier in the same turn of the event loop would be taken
        // instead of a new one.
        m_bestWidths.clear();
        m_level.Columns()[column].Width = BestWidth(column);
        m_level.LayoutChanged();
    });
    connect(this, &TGridView::FocusMoved, m_header->viewport(), qOverload<>(&QWidget::update));
    // The open panes were built for the former detail levels. They go first, so that the layout
    // builds new ones instead of reusing them by bookmark.
    connect(&level, &TGridLevel::DetailsChanged, this, [this] {
        DropDetails();
        Relayout();
    });
    UpdateGeometry();
}

TGridTableView::~TGridTableView() = default;

// Clears what depends on the old data before the base class runs, because that ends in a layout
// which measures new columns and places detail panes again.
void TGridTableView::FollowData(DataChange change)
{
    m_bestWidths.clear();
    if (change == DataChange::Fields) {
        m_toggledDetails.clear();
        m_allDetailsShown = false;
        DropDetails();
    }
    TGridView::FollowData(change);
}

void TGridTableView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_bestWidths.clear();
    TGridView::changeEvent(event);
}

void TGridTableView::DropDetails()
{
    // The member is emptied before the first delete, so that code called back meanwhile finds no
    // half-deleted pane. A pane that is already gone has left a null pointer, which is harmless to
    // delete.
    for (const auto& details : std::exchange(m_details, {}))
        delete details;
}

bool TGridTableView::ShowsNewItemRow() const
{
    return m_level.CanEdit()
           && (m_level.IsTopLevel() ? m_level.Options().RootNewItemRow : m_level.Options().DetailNewItemRow);
}

// Needs a record line with a real row; group headers and footers have no details. If one of the
// detail levels follows the master's current record, its data fits that record alone, so other
// rows stay closed even when they are marked as open.
bool TGridTableView::ShowsDetails(int line) const
{
    const TGridLine shown = m_lines.At(line);
    const auto& details = m_level.Details();
    if (details.empty() || shown.Type != TGridLine::Record || shown.Index < 0)
        return false;
    const TBookmark bookmark = m_level.Data()->BookmarkAt(shown.Index);
    const bool onlyCurrent =
        std::any_of(details.begin(), details.end(), [](const auto& d) { return d->FollowsMaster; });
    // The set holds the exceptions to m_allDetailsShown. With false, a bookmark in the set is
    // open; with true, the same bookmark is closed.
    return bookmark != NoBookmark && m_allDetailsShown != m_toggledDetails.contains(bookmark)
           && (!onlyCurrent || shown.Index == m_level.Data()->Row());
}

int TGridTableView::IndicatorWidth() const
{
    const bool shown = m_level.IsTopLevel() ? m_level.Options().RootIndicator : m_level.Options().DetailIndicator;
    return shown ? fontMetrics().height() + TextMargin() : 0;
}

// One square for each grouping level and one more for the expander when there are details. With a
// font height of 16, an indicator, two groupings and details, it is 20 + 3 * 16 = 68 pixels.
int TGridTableView::LeftMargin() const
{
    return IndicatorWidth()
           + static_cast<int>(m_level.Grouping().size() + !m_level.Details().empty()) * fontMetrics().height();
}

// What is left of the viewport between the row for a new record and the footer. Clicks above its
// top and the footer below its bottom are placed by it.
QRect TGridTableView::LinesArea() const
{
    return viewport()->rect().adjusted(0, ShowsNewItemRow() ? LineHeight() : 0, 0,
                                       m_level.HasSummaries(SummaryPlace::Footer) ? -LineHeight() : 0);
}

// A line with open details is higher than LineHeight() in every case, and PlaceDetails relies on
// that to tell the two apart. Four detail rows give 1 + 4 + 3 = 8 line heights and 18 pixels of
// margins; fifty rows are cut to ten and give 14 line heights; none still gives 6.
int TGridTableView::HeightOf(int line) const
{
    if (!ShowsDetails(line))
        return LineHeight();
    qsizetype lines = 2;
    for (const auto& detail : m_level.Details()) {
        // These may need more room than their count of rows tells, so they get the full height and
        // their rows are not counted.
        const bool open = detail->FollowsMaster || detail->Kind() == GridViewKind::Card || !detail->Details().empty();
        lines = std::max<qsizetype>(
            lines, open ? MostDetailLines : std::ssize(detail->RowsOfKey(detail->MasterKey(m_lines.At(line).Index))));
    }
    // The tabs, the captions and a scroll bar take about three lines more.
    return LineHeight() * static_cast<int>(1 + std::min<qsizetype>(lines, MostDetailLines) + 3) + 3 * DetailMargin;
}

int TGridTableView::TopLineFor(int lastLine) const
{
    int line = lastLine;
    for (int room = LinesArea().height() - HeightOf(line); line > 0 && (room -= HeightOf(line - 1)) >= 0;)
        --line;
    return std::max(line, 0);
}

int TGridTableView::BestWidth(int column)
{
    if (const auto measured = m_bestWidths.constFind(column); measured != m_bestWidths.cend())
        return *measured;
    // The cache is empty just for the first column of a batch, so one timer serves the columns
    // measured after it.
    if (m_bestWidths.isEmpty()) {
        // The view is made and then fitted in one go: the second asks again what the first has just measured. A
        // measure lasts only until events come round, since after that the rows, texts or font may have changed.
        QTimer::singleShot(0, this, [this] { m_bestWidths.clear(); });
    }
    const QFontMetrics metrics = fontMetrics();
    TTextWidths widths(*this);
    int width = std::max(m_header->CaptionWidth(column), metrics.horizontalAdvance(m_level.Options().NullText));
    for (int place = 0; place < std::min(m_lines.RowCount(), BestFitRows); ++place) {
        const TValue value = m_level.Data()->ValueAt(m_lines.RowAt(place), column);
        const QString text = m_level.Columns()[column].DisplayText(value).left(WidestColumnDigits);
        // PaintCell takes one margin on each side of the text; the third is slack, in which the
        // grid line's pixel finds room.
        width = std::max(width, widths.Of(text) + 3 * TextMargin());
    }
    return m_bestWidths[column] = std::min(width, WidestColumnDigits * metrics.horizontalAdvance(u'0'));
}

// Gives each column its best width up to a limit, but no less than the null text and the field's
// name need in bold. With a limit of 580, a best width of 700 becomes 580. A BLOB measured at 200
// is cut to 40, and a name of 90 pixels then raises it to 130.
void TGridTableView::ApplyBestFit()
{
    constexpr int NarrowestLimit = 100, BlobLimit = 40, NameMargin = 40;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const int nullWidth = boldMetrics.horizontalAdvance(m_level.Options().NullText);
    for (int column = 0; column < std::ssize(m_level.Columns()); ++column) {
        TGridColumn& shown = m_level.Columns()[column];
        // A BLOB's text says little, but its column is still as wide as its name.
        const int limit =
            shown.Editor == CellEditor::Blob ? BlobLimit : std::max(viewport()->width() - LeftMargin(), NarrowestLimit);
        const QString& name = m_level.Data()->Field(column).FieldName;
        shown.Width =
            std::max({std::min(BestWidth(column), limit), nullWidth, boldMetrics.horizontalAdvance(name) + NameMargin});
    }
    // Told once, after the last width is set, so that the table is laid out once and not for each
    // column.
    m_level.LayoutChanged();
}

// A width of 0 marks a column that was not measured yet; others keep theirs, including what the
// user set. With digits of 7 pixels and a margin of 4, the widest start is 280, a memo gets at
// least 140 and a number of 10 characters at least 82. The caption is applied last and may exceed
// the 280.
void TGridTableView::MeasureNewColumns()
{
    const int digit = fontMetrics().horizontalAdvance(u'0');
    for (int column = 0; m_level.Data() && column < std::ssize(m_level.Columns()); ++column) {
        TGridColumn& shown = m_level.Columns()[column];
        if (shown.Width == 0) {
            const int widest = WidestFirstColumnDigits * digit;
            // Rows that come later may be longer than the first ones.
            const int wanted = shown.Editor == CellEditor::Memo     ? widest / 2
                               : shown.Editor == CellEditor::Number ? shown.Characters * digit + 3 * TextMargin()
                                                                    : 0;
            shown.Width = std::max(std::clamp(BestWidth(column), wanted, widest), m_header->CaptionWidth(column));
        }
    }
}

// The order matters: widths before the header is updated, margins before the viewport's size is
// read, and the scroll ranges before their values, since setRange() may pull a value back. Lines
// are placed from the final values, and detail panes from the placed lines.
void TGridTableView::UpdateGeometry()
{
    // Changing the scroll bars and margins comes back here.
    if (m_updating)
        return;
    const QScopedValueRollback updating(m_updating, true);
    MeasureNewColumns();
    // The header lies above the viewport, in the strip that this margin keeps free, and so does
    // not cover the first line.
    const int headerHeight = fontMetrics().height() + 2 * TextMargin();
    setViewportMargins(0, headerHeight, 0, 0);

    // Ends at the top line of the last page, so that scrolling down fully puts the last line at
    // the bottom and no emptiness below it.
    verticalScrollBar()->setRange(0, TopLineFor(m_lines.Count() - 1));
    // Counts plain lines and ignores open details. At least 1, so that paging still moves in a
    // window lower than one line.
    m_level.RowsPerPage = std::max(LinesArea().height() / LineHeight(), 1);
    verticalScrollBar()->setPageStep(m_level.RowsPerPage);
    const int room = std::max(viewport()->width() - LeftMargin(), 1);
    m_header->Update(m_level.Options().ColumnAutoWidth ? room : 0);
    horizontalScrollBar()->setRange(0, std::max(m_header->length() - room, 0));
    horizontalScrollBar()->setPageStep(room);
    horizontalScrollBar()->setSingleStep(LineHeight());
    m_header->setOffset(horizontalScrollBar()->value());
    m_header->setGeometry(viewport()->x() + LeftMargin(), viewport()->y() - headerHeight, room, headerHeight);

    m_placed.clear();
    const QRect area = LinesArea();
    // The last line placed may be cut off by the bottom edge. In an area of 100 pixels, lines of
    // 30 start at 0, 30, 60 and 90, so four are placed.
    for (int line = verticalScrollBar()->value(), top = area.top(); line < m_lines.Count() && top <= area.bottom();
         ++line)
        top += m_placed.emplace_back(TPlacedLine{line, top, HeightOf(line)}).Height;
    PlaceDetails();
}

void TGridTableView::PlaceDetails()
{
    // Starts from the panes of the last layout and takes back those whose records are still in
    // sight, so that a scroll does not lose their state. What remains in `unused` has scrolled
    // away or was closed.
    auto unused = std::exchange(m_details, {});
    for (const auto& [line, top, height] : m_placed) {
        if (height == LineHeight())
            continue;
        const int row = m_lines.At(line).Index;
        const TBookmark bookmark = m_level.Data()->BookmarkAt(row);
        TLevelTabs* details = unused.take(bookmark);
        // Null both for a record without a pane and for one whose pane was deleted meanwhile.
        if (!details)
            details = new TLevelTabs(m_level, row, viewport());
        m_details.insert(bookmark, details);
        const QRect below =
            QRect(LeftMargin(), top + LineHeight(), viewport()->width() - LeftMargin(), height - LineHeight());
        details->setGeometry(below.marginsRemoved({0, DetailMargin, DetailMargin, DetailMargin}));
        details->show();
    }
    for (const auto& details : unused) {
        // Retired and not deleted, since typed text is still to be posted, and the pane's own code
        // may be what led to this layout.
        if (details)
            details->Retire();
    }
}

// The header starts at LeftMargin() and knows the horizontal scrolling through its offset, so its
// positions need just that shift. A column scrolled to the left can begin inside the margin.
QRect TGridTableView::ColumnRect(int column, int top) const
{
    return {LeftMargin() + m_header->sectionViewportPosition(column), top, m_header->sectionSize(column), LineHeight()};
}

// Empty for a line that is not placed, so callers that need the rectangle have to scroll the line
// into sight first. The pixel for the grid lines is left out at the right and bottom.
QRect TGridTableView::CellRect(int line, int column) const
{
    for (const TPlacedLine& placed : m_placed) {
        if (placed.Line == line)
            return ColumnRect(column, placed.Top).adjusted(0, 0, -1, -1);
    }
    return {};
}

TGridView::TCell TGridTableView::CellAt(QPoint point) const
{
    for (const TPlacedLine& placed : m_placed) {
        // Only the record's own line counts, not the details below it. The last test guards
        // against lines that are placed but no longer exist, when m_lines has shrunk before the
        // next layout.
        if (point.y() < placed.Top || point.y() >= placed.Top + LineHeight() || placed.Line >= m_lines.Count())
            continue;
        const bool onCell = point.x() >= LeftMargin() && m_lines.At(placed.Line).Type == TGridLine::Record;
        // Column -1 means the line without a cell: in the margin, on a group's line, or right of
        // the last column.
        return {placed.Line, onCell ? m_header->logicalIndexAt(point.x() - LeftMargin()) : -1};
    }
    return {};
}

void TGridTableView::EnsureVisible(int line, int column)
{
    if (line >= 0)
        verticalScrollBar()->setValue(std::clamp(verticalScrollBar()->value(), TopLineFor(line), line));
    if (column < 0 || column >= m_header->count() || m_header->isSectionHidden(column))
        return;
    const int left = m_header->sectionPosition(column);
    // The least offset that shows the column's right edge. For a column at 500 in a header 300
    // wide, a size of 100 gives 300, while a size of 400 would give 600 and is cut to 500, so that
    // a column too wide shows its beginning. This also keeps the clamp's bounds in order.
    const int least = std::min(left + m_header->sectionSize(column) - m_header->width(), left);
    horizontalScrollBar()->setValue(std::clamp(horizontalScrollBar()->value(), least, left));
}

// The comparisons count as 0 or 1, so Down gives {1, 0} and Left gives {0, -1}; other keys give no
// step.
TGridView::TCell TGridTableView::ArrowStep(int key) const
{
    return {(key == Qt::Key_Down) - (key == Qt::Key_Up), (key == Qt::Key_Right) - (key == Qt::Key_Left)};
}

bool TGridTableView::Expand(int line, std::optional<bool> expanded)
{
    const TGridLine shown = m_lines.At(line);
    if (shown.Type == TGridLine::GroupHeader) {
        m_lines.SetExpanded(shown.Index, expanded.value_or(!m_lines.IsExpanded(shown.Index)));
    } else if (shown.Type == TGridLine::Record && shown.Index >= 0 && !m_level.Details().empty()) {
        // Asked before the focus moves. Where details follow the current record, a row marked as
        // open becomes visibly open by getting the focus, and toggling after that would close it.
        const bool wanted = expanded.value_or(!ShowsDetails(line));
        // Makes the line's record the current one, which Bookmark() below relies on. It may throw
        // while posting an editor, and then nothing has been toggled.
        FocusCell(line, -1);
        if (wanted == m_allDetailsShown)
            m_toggledDetails.remove(m_level.Data()->Bookmark());
        else
            m_toggledDetails += m_level.Data()->Bookmark();
    } else {
        return false;
    }
    // The layout comes first, since the scroll range and the line's new height decide where it has
    // to scroll to bring the opened details into sight.
    Relayout();
    EnsureVisible(line, -1);
    return true;
}

void TGridTableView::SetAllExpanded(bool expanded)
{
    // Comes first because it can throw, and then the expansion is left as it was.
    PostEditor();
    m_lines.SetAllExpanded(expanded);
    m_allDetailsShown = expanded;
    m_toggledDetails.clear();
    m_level.LayoutChanged();
}

// A group's expander is indented by its depth: with squares of 16 and an indicator of 20, depth 1
// starts at 36. A record's takes the last square before the first column. Other lines get an empty
// rectangle, which contains no point and is not painted.
QRect TGridTableView::ExpanderRect(const TPlacedLine& placed) const
{
    const TGridLine shown = m_lines.At(placed.Line);
    const int size = fontMetrics().height();
    if (shown.Type == TGridLine::GroupHeader)
        return {IndicatorWidth() + m_lines.Group(shown.Index).Depth * size, placed.Top, size, LineHeight()};
    if (shown.Type == TGridLine::Record && !m_level.Details().empty())
        return {LeftMargin() - size, placed.Top, size, LineHeight()};
    return {};
}

void TGridTableView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    const auto hit =
        std::find_if(m_placed.begin(), m_placed.end(), [&](const auto& p) { return ExpanderRect(p).contains(point); });
    if (hit != m_placed.end()) {
        // The line is copied, because moving the focus or expanding lays the table out again and
        // leaves `hit` dangling. Errors are reported here, since posting may throw and an
        // exception must not leave a Qt event handler.
        RunReportingErrors([this, line = hit->Line] {
            // For a record, Expand moves the focus itself.
            if (m_lines.At(line).Type == TGridLine::GroupHeader)
                FocusCell(line, -1);
            Expand(line, std::nullopt);
        });
    } else if (point.y() < LinesArea().top() && event->button() == Qt::LeftButton) {
        // Above the lines is the row for a new record; when it is not shown, the area starts at 0
        // and clicks do not come here. The record is made first, so that FocusedLine() is its line
        // when the clicked cell is focused and opened.
        RunReportingErrors([&] {
            m_level.Navigate(m_level.IsTopLevel() ? NavigatorButton::Append : NavigatorButton::Insert);
            FocusCell(FocusedLine(), m_header->logicalIndexAt(point.x() - LeftMargin()));
            ShowEditor();
        });
    } else {
        TGridView::mousePressEvent(event);
    }
}

// Grid lines are not drawn but left over: the whole cell is filled with their colour, and the
// content then covers it except for one pixel at the right or bottom, as the options ask.
void TGridTableView::PaintRecord(QPainter& painter, const TPlacedLine& placed, const QList<int>& columns)
{
    const TcxGridLines lines = m_level.Options().GridLines;
    const int vertical = lines == TcxGridLines::glBoth || lines == TcxGridLines::glVertical;
    const int horizontal = lines == TcxGridLines::glBoth || lines == TcxGridLines::glHorizontal;
    const bool selected = IsSelected(placed.Line);
    for (const int column : columns) {
        const QRect cell = ColumnRect(column, placed.Top);
        painter.fillRect(cell, palette().color(QPalette::Window).darker(106));
        PaintCell(painter, cell.adjusted(0, 0, -vertical, -horizontal), placed.Line, column, selected);
    }
}

// A negative group stands for the whole table, whose totals are in the footer.
void TGridTableView::PaintSummaries(QPainter& painter, const QRect& band, int group, const QList<int>& columns)
{
    painter.fillRect(band, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    for (const int column : columns) {
        // The extra pixel matches the vertical grid line that a record's cell gives up, so totals
        // end where the numbers above them do.
        const QRect room = ColumnRect(column, band.top()).adjusted(TextMargin(), 0, -TextMargin() - 1, 0);
        const QString text =
            m_lines.SummaryText(group, column, group < 0 ? SummaryPlace::Footer : SummaryPlace::GroupFooter);
        painter.drawText(room, Qt::AlignRight | Qt::AlignVCenter,
                         fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
    }
}

void TGridTableView::PaintMargin(QPainter& painter, const TPlacedLine& placed)
{
    const TGridLine shown = m_lines.At(placed.Line);
    const bool isGroup = shown.Type == TGridLine::GroupHeader;
    // A width of 0 paints nothing: a group header fills its own band below, and a line with
    // details is filled in two parts, so that its cells are not painted over.
    painter.fillRect(0, placed.Top, isGroup || placed.Height > LineHeight() ? 0 : LeftMargin(), placed.Height,
                     palette().window());
    if (placed.Height > LineHeight()) {
        painter.fillRect(0, placed.Top, LeftMargin(), LineHeight(), palette().window());
        painter.fillRect(0, placed.Top + LineHeight(), viewport()->width(), placed.Height - LineHeight(),
                         palette().window());
    }
    if (isGroup) {
        const QRect band(0, placed.Top, viewport()->width(), LineHeight() - 1);
        const bool marked = IsSelected(placed.Line) && hasFocus();
        painter.fillRect(band, marked ? palette().highlight() : palette().window());
        painter.setPen(palette().color(marked ? QPalette::HighlightedText : QPalette::WindowText));
        painter.drawText(band.adjusted(ExpanderRect(placed).right() + TextMargin(), 0, 0, 0),
                         Qt::AlignVCenter | Qt::TextSingleLine, m_lines.GroupCaption(shown.Index));
    }
    if (const QRect expander = ExpanderRect(placed); !expander.isEmpty()) {
        const bool open = isGroup ? m_lines.IsExpanded(shown.Index) : ShowsDetails(placed.Line);
        Icon(open ? "arrow-down" : "arrow-right").paint(&painter, expander);
    }
    if (shown.Type == TGridLine::Record && shown.Index == m_level.Data()->Row() && IndicatorWidth() > 0) {
        const DataSetState state = m_level.Data()->State();
        Icon(state == DataSetState::Insert ? "list-add"
             : state == DataSetState::Edit ? "document-edit"
                                           : "media-playback-start")
            .paint(&painter, QRect(0, placed.Top, IndicatorWidth(), LineHeight()).marginsRemoved({3, 3, 3, 3}));
    }
}

void TGridTableView::paintEvent(QPaintEvent* event)
{
    if (!m_level.Data())
        return;
    // Texts cost the most to paint, so only the cells in the part to be painted are drawn.
    const QRect dirty = event->rect();
    // Compared by horizontal extent alone, hence the height of 1; the lines are checked against
    // the dirty part below.
    QList<int> columns = m_level.VisibleColumns();
    columns.removeIf([&](int column) {
        return !ColumnRect(column, 0).intersects({dirty.left(), 0, dirty.width(), 1});
    });

    QPainter painter(viewport());
    const auto bandAt = [this](int top) { return QRect(0, top, viewport()->width(), LineHeight()); };
    for (const TPlacedLine& placed : m_placed) {
        const TGridLine shown = m_lines.At(placed.Line);
        // Lines from HeldTop() down wait for the second turn, which ShowLowerLines starts. They
        // are in order from the top, so the loop can stop at the first one.
        if (shown.Index < 0 || placed.Top >= HeldTop())
            break;
        if (placed.Top + placed.Height <= dirty.top() || placed.Top > dirty.bottom())
            continue;
        if (shown.Type == TGridLine::Record)
            PaintRecord(painter, placed, columns);
        else if (shown.Type == TGridLine::GroupFooter)
            PaintSummaries(painter, bandAt(placed.Top), shown.Index, columns);
        // After the cells, because columns scrolled to the left reach into the margin and have to
        // be covered.
        PaintMargin(painter, placed);
    }
    if (m_level.HasSummaries(SummaryPlace::Footer)) {
        const QRect footer = bandAt(LinesArea().bottom() + 1);
        PaintSummaries(painter, footer, -1, columns);
        // Leaves one pixel of height: a footer of 22 is shortened by 21 to the line along its top.
        painter.fillRect(footer.adjusted(0, 0, 0, 1 - footer.height()), palette().mid());
    }
    painter.setPen(palette().color(QPalette::PlaceholderText));
    if (ShowsNewItemRow())
        painter.drawText(bandAt(0), Qt::AlignCenter,
                         GetLocalizedText("sNewItemRowInfoText", "Click here to add a new row"));
    if (m_placed.empty())
        painter.drawText(LinesArea(), Qt::AlignCenter,
                         GetLocalizedText("sFB_GridNoDataInfoText", "<No data to display>"));
    // With nothing placed this passes 0, which counts as the end of an empty table, so that its
    // first rows are still asked for.
    FetchWhenNeeded(m_placed.empty() ? 0 : m_placed.back().Line);
}

} // namespace quillon
