/*
 * Lays a grid view out on pages by turning its levels, records and summaries into one flat list of
 * lines. The constructor does all of it, in a fixed order: font and scale, then TableOf and
 * AddLevel, which fill m_tables and m_lines, then Paginate. Details come in by recursion, since
 * AddRecord calls AddLevel for each detail level. Widths are divided among pages across, heights
 * among pages down. Columns and lines are measured before scaling, so page lengths are divided by
 * m_scale wherever the two meet.
 */
#include "datagrid/print/grid_report.h"

#include <QFontMetricsF>

#include <numeric>

namespace quillon {
namespace {

constexpr double UnitsPerInch = 96;
// About 3.78 units, so a margin of 10 mm takes 37.8.
constexpr double UnitsPerMillimetre = UnitsPerInch / 25.4;
constexpr double DetailIndent = 20;
constexpr double UsualColumnWidth = 100;

// A paper name that matches one of Qt's page size keys, such as "A5", overrides the Letter or A4
// choice. An empty or unknown name leaves that choice in force.
QPageLayout LayoutOf(const TBaseReportOptions& options)
{
    const TPrintPageOptions& page = options.PrintDataPrinterPage;
    QPageSize size(*options.PaperSize == TPaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
    for (int id = 0; id <= QPageSize::LastPageSize && !page.PaperName->isEmpty(); ++id) {
        if (QPageSize::key(QPageSize::PageSizeId(id)) == *page.PaperName)
            size = QPageSize(QPageSize::PageSizeId(id));
    }
    return {size, page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(page.MarginLeft, page.MarginTop, page.MarginRight, page.MarginBottom), QPageLayout::Millimeter};
}

} // namespace

QFont ReportFont(const TFont& font)
{
    QFont sized = font.ToQFont();
    // Points become pixels at 96 to the inch, so 9 points give 12 pixels. Sizes below 4 points are
    // raised to 4, which also covers the -1 that Qt reports for a font set in pixels.
    sized.setPixelSize(qRound(std::max(sized.pointSizeF(), 4.0) * UnitsPerInch / 72));
    return sized;
}

QSizeF TReportPages::PageSize() const
{
    // The layout is in millimetres, as LayoutOf builds it. An upright A4 page comes to about 794
    // by 1123 units.
    return PageLayout().fullRect().size() * UnitsPerMillimetre;
}

QRectF TReportPages::PrintArea() const
{
    const QRectF area = PageLayout().paintRect();
    // At least 10 mm is kept each way, however large the margins are, because the layout divides
    // by this width and counts lines in this height.
    return {area.topLeft() * UnitsPerMillimetre, area.size().expandedTo({10, 10}) * UnitsPerMillimetre};
}

// The line height is measured from m_font, so m_font must stay declared before m_lineHeight.
// m_layout and m_scale must be settled before the first table is placed.
TGridReport::TGridReport(TGridView& view, const TBaseReportOptions& options, TReportChoice choice)
    : m_options(options),
      m_layout(LayoutOf(options)),
      m_font(ReportFont(options.PrintDataOptFormatting.Font)),
      m_lineHeight(QFontMetricsF(m_font).height() + 4),
      m_choice(choice)
{
    TGridLevel& level = view.Level();
    m_scale = std::clamp(*options.PrintDataPrinterPage.ScaleFactor, 10, 500) / 100.0;
    if (options.PrintDataPrinterPage.ShrinkToPageWidth) {
        // Starting at 1 keeps the divisor above zero when no column is visible. Columns of 1199 in
        // an area of 600 give a scale of 0.5; the minimum below means that narrow views are not
        // enlarged.
        double width = 1;
        for (const int column : level.VisibleColumns())
            width += level.Columns()[column].Width;
        m_scale = std::min(m_scale, PrintArea().width() / width);
    }
    TGridLines lines = view.Lines();
    if (options.PrintDataOptExpanding.ExpandGroupRows)
        lines.SetAllExpanded(true);
    // An empty list makes AddLevel walk the lines instead, so with nothing selected the whole view
    // is printed.
    AddLevel(lines, TableOf(level, 0),
             options.PrintDataOptSelection.ProcessSelection ? view.SelectedRows() : QList<int>());
    Paginate();
}

// Answers for a whole row of pages. Which pages across show the title is decided in PaintPage.
bool TGridReport::HasTitle(int pageDown) const
{
    const TPrintTitleOptions& title = m_options.PrintDataReportTitle;
    return !title.Text->isEmpty() && *title.Mode != TPrintTitleMode::tmNone && pageDown == 0;
}

// The room between header and footer, in page units before scaling. The title takes one and a half
// times its font's height from the first row of pages only, so Body(1) serves elsewhere as the
// body without a title.
QRectF TGridReport::Body(int pageDown) const
{
    const TPrintPageOptions& page = m_options.PrintDataPrinterPage;
    const double title =
        HasTitle(pageDown) ? 1.5 * QFontMetricsF(ReportFont(m_options.PrintDataReportTitle.Font)).height() : 0;
    return PrintArea().adjusted(0, *page.HeaderHeight * UnitsPerMillimetre + title, 0,
                                -*page.FooterHeight * UnitsPerMillimetre);
}

// A detail level is met again under each master row, and then shares the table made the first
// time. Callers hold the index rather than a reference, since adding a table can move the others.
int TGridReport::TableOf(TGridLevel& level, double indent)
{
    const auto found =
        std::find_if(m_tables.begin(), m_tables.end(), [&](auto& table) { return table.Level == &level; });
    if (found != m_tables.end())
        return static_cast<int>(found - m_tables.begin());
    m_tables.push_back({&level, indent, level.VisibleColumns()});
    PlaceColumns(m_tables.back());
    return static_cast<int>(m_tables.size()) - 1;
}

void TGridReport::PlaceColumns(TTable& table)
{
    // Both are in unscaled units: an area of 600 at a scale of 0.5 holds columns up to 1200.
    const double pageWidth = PrintArea().width() / m_scale, room = pageWidth - table.Indent;
    if (table.Level->Kind() == GridViewKind::Card) {
        const double width =
            m_options.PrintDataOptCards.AutoWidth ? room : std::min(room, double(*table.Level->Options().CardWidth));
        // A card has two columns whatever the level's own are: a third for the captions and the
        // rest for the values.
        table.Widths = {width / 3, width * 2 / 3};
    } else {
        for (const int column : table.Columns) {
            const int width = table.Level->Columns()[column].Width;
            // No column is wider than the room, so each can fit on one page.
            table.Widths += std::min(width > 0 ? width : UsualColumnWidth, room);
        }
    }
    // Works both ways: in a room of 600, widths that add up to 400 grow by 1.5, and widths that
    // add up to 1200 are halved.
    const double stretch = m_options.PrintDataOptSize.AutoWidth
                               ? room / std::accumulate(table.Widths.begin(), table.Widths.end(), 0.0)
                               : 1;
    double left = table.Indent;
    for (double& width : table.Widths) {
        width *= stretch;
        // The page on which the column's right edge falls. On pages 600 wide, a column from 550 to
        // 650 ends on page 1 and, if columns may not be cut, moves to 600. The half unit keeps a
        // column that ends exactly at 600 on page 0.
        const int lastPage = static_cast<int>((left + width - 0.5) / pageWidth);
        if (m_options.PrintDataOptPagination.Columns)
            left = std::max(left, lastPage * pageWidth);
        table.Lefts += left;
        left += width;
        m_pagesAcross = std::max(m_pagesAcross, lastPage + 1);
    }
}

void TGridReport::AddTexts(LineKind kind, int table, const QStringList& texts)
{
    // The index is the place that the texts take in the next statement, so the append must follow.
    m_lines.push_back({kind, table, static_cast<int>(m_texts.size())});
    m_texts.append(texts);
}

// Makes a text for each visible column, in column order, because painting looks the text up by the
// column's place. Group -1 stands for the footer of the whole level.
void TGridReport::AddSummary(TGridLines& lines, int table, int group, SummaryPlace place)
{
    QStringList texts;
    for (const int column : m_tables[table].Columns)
        texts += lines.SummaryText(group, column, place);
    AddTexts(LineKind::Summary, table, texts);
}

// The caption and the header must be added first, since RepeatedLines finds those of the top level
// by their position in m_lines. A selection prints bare records, without group lines or footers.
void TGridReport::AddLevel(TGridLines& lines, int table, const QList<int>& selection)
{
    const TGridLevel& level = *m_tables[table].Level;
    const TPrintViewOptions& shown = m_options.PrintDataOptView;
    const bool isTable = level.Kind() == GridViewKind::Table;
    if (shown.Caption && !level.Caption().isEmpty())
        AddTexts(LineKind::Text, table, {level.Caption()});
    if (shown.Headers && isTable)
        m_lines.push_back({LineKind::Header, table});
    for (const int row : selection)
        AddRecord(table, row);
    for (int index = 0; selection.isEmpty() && index < lines.Count(); ++index) {
        const TGridLine line = lines.At(index);
        if (line.Type == TGridLine::Record) {
            AddRecord(table, line.Index);
        } else if (line.Type == TGridLine::GroupHeader) {
            const int depth = lines.Group(line.Index).Depth;
            AddTexts(LineKind::Text, table, {QString(depth * 4, u' ') + lines.GroupCaption(line.Index)});
            // The first group is left out, or the caption and header could stand alone on the
            // first page.
            m_lines.back().StartsPage =
                m_options.PrintDataOptPagination.TopLevelGroup && table == 0 && depth == 0 && index > 0;
        } else if (shown.GroupFooters && isTable) {
            AddSummary(lines, table, line.Index, SummaryPlace::GroupFooter);
        }
    }
    if (shown.Footers && isTable && selection.isEmpty() && level.HasSummaries(SummaryPlace::Footer)) {
        AddSummary(lines, table, -1, SummaryPlace::Footer);
        // Remembers the position of the line just added. CutRecord has to correct it when it
        // inserts lines before it.
        if (table == 0 && m_options.PrintDataOptOnEveryPage.Footers)
            m_closingLines.push_back(m_lines.size() - 1);
    }
    if (shown.FilterBar && level.Filter().Active && !level.Filter().IsEmpty()) {
        AddTexts(LineKind::Text, table, {level.Filter().Text()});
        if (table == 0 && m_options.PrintDataOptOnEveryPage.FilterBar)
            m_closingLines.push_back(m_lines.size() - 1);
    }
}

// A card becomes one line for each column, which a page end may separate. A row becomes a single
// line that can be several text lines high.
void TGridReport::AddRecord(int table, int row)
{
    const TGridLevel& level = *m_tables[table].Level;
    const bool card = level.Kind() == GridViewKind::Card;
    if (card) {
        for (const int column : m_tables[table].Columns)
            m_lines.push_back({LineKind::CardField, table, row, column});
    } else {
        const int height = RecordHeight(m_tables[table], row);
        // Height and Whole start equal. Once they differ, painting knows that the record was cut.
        m_lines.push_back({.Kind = LineKind::Record, .Table = table, .Index = row, .Height = height, .Whole = height});
    }
    // The details of a card come below it when cards are expanded, those of a row when master rows are.
    const TPrintExpandingOptions& expanding = m_options.PrintDataOptExpanding;
    for (const auto& detail : level.Details()) {
        // A level that follows its master holds the details of the current master row, so for
        // other rows there is nothing to print.
        const bool known = detail->Data() && (!detail->FollowsMaster || row == level.Data()->Row());
        if (!m_choice.Details || !(card ? expanding.ExpandCards : expanding.ExpandMasterRows) || !known)
            continue;
        TGridLines lines(*detail, detail->MasterKey(row));
        lines.Rebuild();
        // Groups inside details are opened even when ExpandGroupRows is off.
        lines.SetAllExpanded(true);
        if (lines.RowCount() > 0 || !m_options.PrintDataOptLevels.SkipEmptyViews)
            AddLevel(lines, TableOf(*detail, m_tables[table].Indent + DetailIndent));
    }
    // Any positive spacing gives one blank line, which comes after the card's details.
    if (card && m_options.PrintDataOptCards.InterCardsSpace > 0)
        AddTexts(LineKind::Text, table, {QString()});
}

int TGridReport::RecordHeight(const TTable& table, int row) const
{
    const TPrintPreviewOptions& options = m_options.PrintDataOptPreview;
    if (!options.AutoHeight)
        return 1;
    // A record is never higher than a page, whatever the lines of its cells.
    const double pageLines = Body(1).height() / m_scale / m_lineHeight - 2;
    // A MaxLineCount of zero or less sets no limit of its own. A body of 900 units with lines of
    // 18 holds 50, so at full scale a record gets at most 48.
    const int most = std::max(1, std::min(options.MaxLineCount > 0 ? *options.MaxLineCount : INT_MAX, int(pageLines)));
    QFont font = m_font;
    const QFontMetricsF metrics(font);
    int lines = 1;
    for (qsizetype place = 0; place < table.Columns.size() && lines < most; ++place) {
        const QString text = PrintedCellText(*table.Level, row, table.Columns[place]);
        const double width = table.Widths[place] - 2 * CellTextMargin;
        // A text that fits on one line cannot raise the height, so the costlier wrapped
        // measurement is skipped.
        if (text.isEmpty() || width <= 0 || metrics.horizontalAdvance(text) <= width)
            continue;
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
        // The 4 is the same allowance that m_lineHeight contains. With a font height of 14 and
        // lines of 18, three wrapped lines need 46 units, which rounds up to 3 lines.
        lines = std::max(lines, int(std::ceil((needed.height() + 4) / m_lineHeight)));
    }
    return std::min(lines, most);
}

std::vector<TGridReport::TLine> TGridReport::RepeatedLines(size_t firstLine) const
{
    // The caption and the header of the top level, which are its first lines.
    const TPrintOnEveryPageOptions& repeat = m_options.PrintDataOptOnEveryPage;
    const bool hasCaption =
        m_options.PrintDataOptView.Caption && m_tables[0].Level && !m_tables[0].Level->Caption().isEmpty();
    std::vector<TLine> lines;
    if (firstLine > 0 && hasCaption && repeat.Caption)
        lines.push_back(m_lines[0]);
    if (firstLine > size_t(hasCaption) && m_lines[hasCaption].Kind == LineKind::Header && repeat.Headers)
        lines.push_back(m_lines[hasCaption]);
    return lines;
}

void TGridReport::Paginate()
{
    size_t line = 0;
    // The body runs at least once, so a report without lines still gets a row of pages.
    do {
        const double height = Body(static_cast<int>(m_pageStarts.size())).height() / m_scale;
        m_pageStarts.push_back(line);
        // Repeated and closing lines take their room before the page's own lines are counted.
        int room = static_cast<int>(height / m_lineHeight) - static_cast<int>(RepeatedLines(line).size())
                   - static_cast<int>(m_closingLines.size());
        // The first line goes on the page whatever its height. A record that does not fit is cut only when rows may
        // be; otherwise it begins the next page.
        for (bool first = true; line < m_lines.size() && (first || !m_lines[line].StartsPage); first = false) {
            const TLine& next = m_lines[line];
            // With room for 3 lines, a record of 5 is cut into 3 and 2. The first piece uses up
            // the room, so the second fails the next test and begins the following page.
            if (next.Height > room && room > 0 && next.Kind == LineKind::Record
                && !m_options.PrintDataOptPagination.Rows)
                CutRecord(line, room);
            else if (next.Height > room && !first)
                break;
            room -= m_lines[line++].Height;
        }
    } while (line < m_lines.size());

    // Runs after the page starts are complete, because HasContent needs the next start to know
    // where a row of pages ends. The order of m_pages is the page numbering.
    for (int down = 0; down < std::ssize(m_pageStarts); ++down) {
        for (int across = 0; across < m_pagesAcross; ++across) {
            if (m_choice.EmptyPages || HasContent(down, across))
                m_pages.push_back({down, across});
        }
    }
}

size_t TGridReport::EndOf(int down) const
{
    return down + 1 < std::ssize(m_pageStarts) ? m_pageStarts[down + 1] : m_lines.size();
}

// A long record can be cut repeatedly: 10 lines on pages with room for 4 become heights 4, 4 and 2
// with skips 0, 4 and 8, while Whole stays 10.
void TGridReport::CutRecord(size_t line, int keep)
{
    TLine rest = m_lines[line];
    rest.Skip += keep;
    rest.Height -= keep;
    m_lines[line].Height = keep;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(line) + 1, rest);
    // The insertion moves later lines down by one. The page starts need no such correction, as
    // none recorded so far lies beyond this line.
    for (size_t& closing : m_closingLines) {
        if (closing > line)
            ++closing;
    }
}

// Gives the lines in painting order: repeated, own, closing. These are the groups for which
// Paginate reserved room.
std::vector<TGridReport::TLine> TGridReport::LinesOf(int down) const
{
    std::vector<TLine> lines = RepeatedLines(m_pageStarts[down]);
    const size_t end = EndOf(down);
    lines.insert(lines.end(), m_lines.begin() + m_pageStarts[down], m_lines.begin() + end);
    // The footer and the filter of the top level close every page that they do not come on themselves.
    for (const size_t closing : m_closingLines) {
        if (closing >= end)
            lines.push_back(m_lines[closing]);
    }
    return lines;
}

bool TGridReport::HasContent(int down, int across) const
{
    const double pageWidth = PrintArea().width() / m_scale, left = across * pageWidth, right = left + pageWidth;
    // The first page of a row always stays: the title and the texts of the levels start there. Repeated headers and
    // footers do not count.
    const auto lines = std::ranges::subrange(m_lines.begin() + m_pageStarts[down], m_lines.begin() + EndOf(down));
    // Text and card lines count where their table's indent falls. Other lines count where a column
    // overlaps the page; the strict comparisons exclude one that merely touches its edge, such as
    // a column from 500 to 600 on a page that starts at 600.
    return across == 0 || std::ranges::any_of(lines, [&](const TLine& line) {
               const TTable& table = m_tables[line.Table];
               if (line.Kind == LineKind::Text || line.Kind == LineKind::CardField)
                   return table.Indent >= left && table.Indent < right;
               for (qsizetype place = 0; place < table.Columns.size(); ++place) {
                   if (table.Lefts[place] < right && table.Lefts[place] + table.Widths[place] > left)
                       return true;
               }
               return false;
           });
}

} // namespace quillon
