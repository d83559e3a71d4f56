/*
 * Turns the user's choices into a TReport that has a data page for the database and queries and a
 * report page for the bands. A band's code ties everything together: it is the Tag of the band and
 * of its query, and the key into m_inReport and m_fields. Add places bands, then SetQuery gives a
 * data band its query and lays out one memo for each field. Finish goes last, because it lays the
 * memos out again for the final paper, margins and columns and then styles them. Removing a band
 * or clearing a query also takes what depends on it.
 */
#include "reports/wizard/report_builder.h"

#include "foundation/text.h"
#include "reportengine/expression.h"
#include "sqltext/select_parser.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

// A data band's header has the data band's code less one, as 4 is to 5. LayOutColumns, ClearMemos
// and ApplyStyle rely on that arithmetic. Detail and subdetail would have 7 and 10, which the
// wizard does not offer, so no header is found for them.
constexpr int MasterHeader = 4, MasterData = 5, DetailData = 8, SubdetailData = 11, GroupHeader = 13, PageFooter = 3;

const QColor Silver(192, 192, 192);

/// The bands that a band in the report makes available, besides those available at start.
std::set<int> Enables(int code)
{
    // Each code named here must also stand in WizardBands, since Add and ReportList dereference
    // what FindWizardBand returns. A band that names itself does no harm, as IsAvailable refuses
    // bands already in the report.
    switch (code) {
    case MasterData:
        return {4, 5, 6, 8, 13};
    case DetailData:
        return {8, 11};
    case SubdetailData:
        return {11};
    case GroupHeader:
        return {14};
    default:
        return {};
    }
}

/// The bands that go when this one goes.
std::set<int> Dependants(int code)
{
    // Each set is already complete through all levels, because WithDependants looks up only the
    // codes it was given and does not follow the results further. Master data therefore names
    // subdetail (11) and group footer (14) directly.
    switch (code) {
    case MasterData:
        return {4, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    case DetailData:
        return {7, 9, 10, 11, 12};
    case SubdetailData:
        return {10, 12};
    case GroupHeader:
        return {14};
    default:
        return {};
    }
}

/// The data bands whose queries go with this one's.
std::vector<int> ClearedWith(int code)
{
    // Unlike Dependants, the list includes the code itself, so ClearQuery can simply loop over it.
    switch (code) {
    case MasterData:
        return {MasterData, DetailData, SubdetailData, GroupHeader};
    case DetailData:
        return {DetailData, SubdetailData};
    default:
        return {code};
    }
}

// Adding and removing both build the line here, because RemoveScriptLine finds it by comparing
// whole lines, leading space included.
QString ScriptLine(const QString& component)
{
    return " " + component + ".Connected:=True;";
}

} // namespace

// Code and position differ on purpose: the group header has code 13 but position 2, which puts it
// above the master header at position 3. The positions are distinct, so the order on the page is
// unambiguous.
const std::vector<TWizardBand>& WizardBands()
{
    static const std::vector<TWizardBand> bands{
        {0, "Report title", 0, TBandKind::ReportTitle},       {1, "Report summary", 14, TBandKind::ReportSummary},
        {2, "Page header", 1, TBandKind::PageHeader},         {3, "Page footer", 13, TBandKind::PageFooter},
        {4, "Master header", 3, TBandKind::Header},           {5, "Master data", 4, TBandKind::MasterData},
        {6, "Master footer", 5, TBandKind::Footer},           {8, "Detail data", 7, TBandKind::DetailData},
        {11, "Subdetail data", 10, TBandKind::SubdetailData}, {13, "Group header", 2, TBandKind::GroupHeader},
        {14, "Group footer", 12, TBandKind::GroupFooter},
    };
    return bands;
}

// Null for a code that the wizard does not offer, such as 7. The result points into a static table
// and stays valid while the program runs.
const TWizardBand* FindWizardBand(int code)
{
    const auto& bands = WizardBands();
    const auto found = std::ranges::find(bands, code, &TWizardBand::Code);
    return found == bands.end() ? nullptr : &*found;
}

// The codes have gaps, so a paper is found by its code and not by its index.
const std::vector<TWizardPaper>& WizardPapers()
{
    static const std::vector<TWizardPaper> papers{
        {1, "Letter 8 1/2 x 11 in", 215.9, 279.4},
        {3, "Tabloid 11 x 17 in", 279.4, 431.8},
        {4, "Ledger 17 x 11 in", 431.8, 279.4},
        {5, "Legal 8 1/2 x 14 in", 215.9, 355.6},
        {6, "Statement 5 1/2 x 8 1/2 in", 139.7, 215.9},
        {7, "Executive 7 1/4 x 10 1/2 in", 184.15, 266.7},
        {8, "A3 297 x 420 mm", 297, 420},
        {9, "A4 210 x 297 mm", 210, 297},
        {11, "A5 148 x 210 mm", 148, 210},
        {12, "B4 (JIS) 250 x 354", 250, 354},
        {13, "B5 (JIS) 182 x 257 mm", 182, 257},
        {14, "Folio 8 1/2 x 13 in", 215.9, 330.2},
        {15, "Quarto 215 x 275 mm", 215, 275},
        {16, "10 x 14 in", 254, 355.6},
        {17, "11 x 17 in", 279.4, 431.8},
        {18, "Note 8 1/2 x 11 in", 215.9, 279.4},
        {57, "SuperASuperAA4 227 x 356 mm", 227, 356},
        {58, "SuperBSuperBA3 305 x 487 mm", 305, 487},
        {59, "Letter Plus 8.5 x 12.69 in", 215.9, 322.3},
        {60, "A4 Plus 210 x 330 mm", 210, 330},
        {63, "A3 Extra 322 x 445 mm", 322, 445},
        {64, "A5 Extra 174 x 235 mm", 174, 235},
        {65, "B5 (ISO) Extra 201 x 276 mm", 201, 276},
        {66, "A2 420 x 594 mm", 420, 594},
        {70, "A6 105 x 148 mm", 105, 148},
        {CustomPaperCode, "Custom", 0, 0},
    };
    return papers;
}

// Both functions are only stored here. The database one is called when the data page has no
// database yet, the name one when a band gets its first query.
TReportBuilder::TReportBuilder(std::function<TReportDatabase()> database, std::function<QString()> queryName)
    : m_database(std::move(database)), m_queryName(std::move(queryName))
{
    Reset();
}

// The band set and the field lists describe what is in the report, so they must be emptied
// together with it.
void TReportBuilder::Reset()
{
    Report.Clear();
    Report.DoublePass = false;
    m_inReport.clear();
    m_fields.clear();
    Style = TReportStyle::Simple;
}

// Lists every band outside the report, including those that cannot be added yet: subdetail data
// appears even without detail data. Add does the filtering.
std::vector<int> TReportBuilder::AvailableList() const
{
    std::vector<int> codes;
    for (const TWizardBand& band : WizardBands())
        if (!m_inReport.contains(band.Code))
            codes.push_back(band.Code);
    return codes;
}

std::vector<int> TReportBuilder::ReportList() const
{
    std::vector<int> codes(m_inReport.begin(), m_inReport.end());
    std::ranges::sort(codes, {}, [](int code) { return FindWizardBand(code)->Position; });
    return codes;
}

// Availability is worked out afresh from the bands present. With 5 and 8 in the report, 8 opens
// 11; without 8, 11 stays closed. A band already in the report is never available.
bool TReportBuilder::IsAvailable(int code) const
{
    std::set<int> available{0, 1, 2, 3, 5};
    for (const int in : m_inReport)
        available.merge(Enables(in));
    return !m_inReport.contains(code) && available.contains(code);
}

// Adding everything to an empty report takes several calls: the first moves 0, 1, 2, 3 and 5, the
// second 4, 6, 8 and 13, the third 11 and 14.
void TReportBuilder::Add(const std::vector<int>& codes)
{
    // What is available is decided before any of them moves: adding master data does not take its header along.
    std::vector<int> moving;
    for (const int code : codes)
        if (IsAvailable(code))
            moving.push_back(code);
    for (const int code : moving) {
        m_inReport.insert(code);
        PlaceBand(*FindWizardBand(code));
    }
}

void TReportBuilder::PlaceBand(const TWizardBand& wizardBand)
{
    // At most one band carries a given tag, so a code listed twice in one Add places a single
    // band.
    if (Band(wizardBand.Code))
        return;
    TReportPage& page = ReportPage();
    DataPage();
    // The top follows from the position alone: master data at position 4 stands at 200, the group
    // header at position 2 at 120.
    TReportBand band{.Kind = wizardBand.Kind,
                     .Name = Report.UniqueName(BandKindName(wizardBand.Kind)),
                     .Top = (wizardBand.Position + 1) * 40.0,
                     .Height = 20,
                     .Stretched = true,
                     .Tag = wizardBand.Code};
    // Inserting before the first band that stands lower keeps the page's bands sorted by their
    // top, whatever order the user adds them in.
    const auto place = std::ranges::find_if(page.Bands, [&](const TReportBand& other) { return other.Top > band.Top; });
    page.Bands.insert(place, std::move(band));
    // The header may arrive after the master query was set, and its captions are made only by
    // laying out the master data again.
    if (wizardBand.Code == MasterHeader)
        LayOutColumns(MasterData);
}

// The set removes duplicates and sorts by code. Codes that are not in the report drop out, also
// those that the caller passed in.
std::vector<int> TReportBuilder::WithDependants(const std::vector<int>& codes) const
{
    std::set<int> all(codes.begin(), codes.end());
    for (const int code : codes)
        all.merge(Dependants(code));
    std::vector<int> present;
    for (const int code : all)
        if (m_inReport.contains(code))
            present.push_back(code);
    return present;
}

// A detail band counts here even when it has no query yet, whereas ClearingClearsOthers asks for
// its query.
bool TReportBuilder::RemovalClearsOthers(const std::vector<int>& codes) const
{
    return std::ranges::any_of(codes, [this](int code) {
        return (code == MasterData && HasQuery(MasterData) && (InReport(DetailData) || InReport(GroupHeader)))
               || (code == DetailData && HasQuery(DetailData) && InReport(SubdetailData));
    });
}

void TReportBuilder::Remove(const std::vector<int>& codes)
{
    // The list is complete before the first band is erased, so the changes to m_inReport inside
    // the loop do not affect it.
    for (const int code : WithDependants(codes)) {
        m_inReport.erase(code);
        m_fields.erase(code);
        auto& bands = ReportPage().Bands;
        std::erase_if(bands, [code](const TReportBand& band) { return band.Tag == code; });
        TReportPage& data = DataPage();
        // Every query goes with master data, not only the one with its tag. The names are read for
        // the script before the databases are cleared; the next SetQuery or Finish creates a new
        // component.
        if (code == MasterData) {
            // The database component goes with the data page's queries, and so does the script's line for it.
            for (const TReportDatabase& database : data.Databases)
                RemoveScriptLine(database.Name);
            data.Databases.clear();
            data.DataSets.clear();
        } else {
            std::erase_if(data.DataSets, [code](const TReportDataSet& query) { return query.Tag == code; });
        }
    }
}

bool TReportBuilder::CanEdit(int code) const
{
    if (!InReport(code))
        return false;
    switch (code) {
    case MasterData:
        return true;
    // The group header is edited as a condition on the master query's fields, so it waits for the
    // same query as detail data does.
    case DetailData:
    case GroupHeader:
        return HasQuery(MasterData);
    case SubdetailData:
        return HasQuery(DetailData);
    default:
        return false;
    }
}

// The cast only shares the lookup: EditableQuery changes nothing and, unlike DataPage, creates no
// page when there is none.
const TReportDataSet* TReportBuilder::Query(int code) const
{
    return const_cast<TReportBuilder*>(this)->EditableQuery(code);
}

TReportDataSet* TReportBuilder::EditableQuery(int code)
{
    TReportPage* data = Report.FirstPage(TReportPageKind::Data);
    if (!data)
        return nullptr;
    const auto found = std::ranges::find(data->DataSets, code, &TReportDataSet::Tag);
    return found == data->DataSets.end() ? nullptr : &*found;
}

QString TReportBuilder::QuerySQL(int code) const
{
    const TReportDataSet* query = Query(code);
    return query ? query->SQL : QString();
}

void TReportBuilder::SetQuery(int code, const QString& sql, const QStringList& fields)
{
    // Blank SQL means that the query is taken away, and the queries of dependent bands go with it.
    if (sql.trimmed().isEmpty()) {
        ClearQuery(code);
        return;
    }
    // The database must exist first: a new query takes the name of the first database, and its
    // position counts the databases.
    EnsureDatabase();
    TReportPage& data = DataPage();
    TReportDataSet* query = EditableQuery(code);
    // An existing query is changed in place and keeps its name, so that detail queries and memos
    // that refer to it by name still find it.
    if (!query) {
        const QString name = m_queryName();
        // Detail data (8) links to the query of 5 and subdetail data (11) to that of 8. Other
        // codes give 0, which means no master.
        const int master = code == DetailData ? MasterData : code == SubdetailData ? DetailData : 0;
        const TReportDataSet* masterQuery = master ? Query(master) : nullptr;
        // With one database, the first query stands at 28 and the second at 56.
        data.DataSets.push_back({.Kind = TDataSetKind::Query,
                                 .Name = name,
                                 .UserName = name,
                                 .Database = data.Databases.front().Name,
                                 .Master = masterQuery ? masterQuery->UserName : QString(),
                                 .Tag = code,
                                 // Its index among the page's components, after the database's.
                                 .Position = QPointF((data.Databases.size() + data.DataSets.size()) * 28.0, 0)});
        query = &data.DataSets.back();
    }
    query->SQL = sql;
    m_fields[code] = fields;
    if (TReportBand* band = Band(code))
        band->DataSet = query->UserName;
    // The layout reads the query, its fields and its band, so it comes after all three are set.
    LayOutColumns(code);
}

void TReportBuilder::LayOutColumns(int code)
{
    // The memos of an earlier query go, also when the query is the same, so that no column stands twice.
    ClearMemos(code);
    TReportBand* band = Band(code);
    const TReportDataSet* query = Query(code);
    const QStringList& fields = m_fields[code];
    // Without a band, a query or fields, the band and its header are left without memos.
    if (!band || !query || fields.isEmpty())
        return;
    TReportBand* header = Band(code - 1);
    const TReportPage& page = ReportPage();
    // A band in columns has one column's width for its fields; the engine repeats them in the next columns.
    const bool inColumns = band->Columns > 1 && band->ColumnWidth > 0;
    // A4 with margins of 10 mm leaves 190 mm, which is 718 pixels after rounding.
    const double printable =
        inColumns
            ? std::round(band->ColumnWidth * PixelsPerMillimetre)
            : std::round((std::round(page.PaperWidth - page.LeftMargin) - page.RightMargin) * PixelsPerMillimetre);
    // Rounding down keeps the row within the printable width: four fields in 718 pixels get 179
    // each, 716 together.
    const double width = std::floor(printable / fields.size());
    // Across the page the first column stands as many pixels in as the left margin has millimetres. In columns the
    // fields of a row begin at the column's edge, so that they stay within it.
    double x = inColumns ? 0 : std::round(page.LeftMargin);
    for (int index = 0; index < fields.size(); ++index) {
        // The word tells ApplyStyle where the column stands, as in First5, Middle5 and Last5, with
        // First4 for the header above. A single field counts as First.
        const QString word = index == 0 ? "First" : index == fields.size() - 1 ? "Last" : "Middle";
        const QString tag = word + QString::number(code);
        AddMemo(*band, x, width, tag, "[" + query->UserName + ".\"" + fields[index] + "\"]");
        if (header)
            AddMemo(*header, x, width, word + QString::number(code - 1), fields[index]);
        x += width;
    }
}

// The condition is checked in full before the band or the query is written, so a refusal leaves
// both as they were.
bool TReportBuilder::SetGroupCondition(const QString& condition)
{
    TReportBand* band = Band(GroupHeader);
    TReportDataSet* master = EditableQuery(MasterData);
    if (!band || !master)
        return false;
    try {
        // Parsed only to learn whether the report language accepts it; the result is not kept.
        TExpression::Parse(condition);
    } catch (const EReportError&) {
        return false;
    }
    const qsizetype open = condition.indexOf(u'"');
    const qsizetype close = open < 0 ? -1 : condition.indexOf(u'"', open + 1);
    if (close < 0)
        return false;
    // Only a field of the master query, named with the query's own name, becomes its sort order.
    const QString field = condition.mid(open + 1, close - open - 1);
    // Anchored at the end, so it takes the name directly before the quoted field: from
    // <Query1."DEPT"> it reads Query1, also when the reference stands inside a longer expression.
    static const QRegularExpression queryName(R"(([A-Za-z_][A-Za-z0-9_]*)\.$)");
    const QRegularExpressionMatch query = queryName.match(condition.left(open));
    if (!m_fields[MasterData].contains(field) || !query.hasMatch()
        || query.captured(1).compare(master->UserName, Qt::CaseInsensitive) != 0)
        return false;
    band->Condition = condition;
    // The ORDER BY clause at the top level is replaced wherever it stands; the rest of the query stays as it was.
    TOraSelectParser parser(master->SQL);
    static const QRegularExpression plain("^[A-Z][A-Z0-9_$#]*$");
    // Oracle folds unquoted names to upper case, so only a plain upper-case name may go unquoted:
    // DEPT stays as it is, while Dept or "DEPT NO" needs the quotes.
    const QString order = "ORDER BY " + (plain.match(field).hasMatch() ? field : '"' + field + '"');
    const QString body = parser.HeadPart + parser.WherePart + parser.GroupPart;
    const QString lineBreak = master->SQL.contains("\r\n") ? "\r\n" : "\n";
    // An existing ORDER BY passes its leading white space on to the new one. Otherwise a line
    // break in the query's own style separates the clause, unless the text already ends with one.
    const QString before = !parser.OrderPart.isEmpty()
                               ? parser.OrderPart.left(parser.OrderPart.size() - TrimLeft(parser.OrderPart).size())
                           : body.endsWith(u'\n') ? QString()
                                                  : lineBreak;
    master->SQL = body + before + order + parser.TailPart;
    return true;
}

// Each entry is in a form that SetGroupCondition accepts as a whole condition. The list is empty
// until master data has a query.
QStringList TReportBuilder::GroupConditionFields() const
{
    QStringList names;
    const TReportDataSet* master = Query(MasterData);
    if (const auto fields = m_fields.find(MasterData); master && fields != m_fields.end())
        for (const QString& field : fields->second)
            names << "<" + master->UserName + ".\"" + field + "\">";
    return names;
}

// Walks the pages itself because Band is not const and may create the report page. Empty when
// there is no group header.
QString TReportBuilder::GroupCondition() const
{
    for (const TReportPage& page : Report.Pages)
        for (const TReportBand& band : page.Bands)
            if (page.Kind == TReportPageKind::Report && band.Tag == GroupHeader)
                return band.Condition;
    return {};
}

bool TReportBuilder::ClearingClearsOthers(int code) const
{
    return (code == MasterData && HasQuery(MasterData) && (HasQuery(DetailData) || InReport(GroupHeader)))
           || (code == DetailData && HasQuery(DetailData) && HasQuery(SubdetailData));
}

// The bands stay in the report and lose only their query, fields and memos. The database component
// stays too, unlike when master data is removed.
void TReportBuilder::ClearQuery(int code)
{
    for (const int cleared : ClearedWith(code)) {
        ClearMemos(cleared);
        m_fields.erase(cleared);
        if (TReportBand* band = Band(cleared))
            band->DataSet.clear();
        if (TReportPage* data = Report.FirstPage(TReportPageKind::Data))
            std::erase_if(data->DataSets, [cleared](const TReportDataSet& query) { return query.Tag == cleared; });
    }
}

void TReportBuilder::ClearMemos(int code)
{
    for (const int tag : {code, code - 1}) {
        TReportBand* band = Band(tag);
        // The band one code below is emptied only when it really is a header, so that no unrelated
        // band loses its objects.
        if (band && (tag == code || band->Kind == TBandKind::Header))
            band->Objects.clear();
    }
}

// A width of 0 or less becomes 96 pixels, which Finish uses for the page number. The tag text
// decides whether and how ApplyStyle treats the memo.
TReportObject& TReportBuilder::AddMemo(TReportBand& band, double x, double width, const QString& tag,
                                       const QString& text)
{
    TReportObject memo;
    memo.Name = Report.UniqueName("Memo");
    memo.Rect = QRectF(x, 0, width > 0 ? width : 96, 20);
    memo.TagText = tag;
    memo.Text = text;
    memo.Stretch = TStretchMode::ActualHeight;
    // The font's size in points, as the page numbers it: 13 pixels are 10 points.
    memo.WordWrap = 2 * std::round(memo.Font.Height * 72.0 / 96) < memo.Rect.width();
    band.Objects.push_back(std::move(memo));
    return band.Objects.back();
}

void TReportBuilder::ApplyStyle(TReportStyle style)
{
    Style = style;
    // Only the deepest data band and its header are styled. When detail data is present, the
    // master data gets no style from this call.
    const int deepest = InReport(SubdetailData) ? SubdetailData : InReport(DetailData) ? DetailData : MasterData;
    for (const int code : {deepest, deepest - 1}) {
        TReportBand* band = Band(code);
        if (!band || (code != deepest && band->Kind != TBandKind::Header))
            continue;
        // Starts anew for each band, so header and data agree: the first, third and fifth columns
        // are silver. Memos without a tag are skipped and do not shift the alternation.
        bool silver = true;
        for (TReportObject& memo : band->Objects) {
            if (memo.TagText.isEmpty())
                continue;
            const bool inner = memo.TagText.startsWith("First") || memo.TagText.startsWith("Middle");
            // Frame, fill and highlight are all assigned for every style, so changing the style
            // leaves nothing of the previous one on these memos.
            memo.Frame = style == TReportStyle::Vertical     ? (inner ? fsRight : fsLeft | fsRight)
                         : style == TReportStyle::Horizontal ? fsTop
                         : style == TReportStyle::Grid       ? fsLeft | fsRight | fsTop | fsBottom
                                                             : 0;
            memo.Fill = style == TReportStyle::VerticalStrip && silver ? Silver : QColor();
            silver = !silver;
            // The condition holds for even line numbers, so every second row is highlighted.
            memo.HighlightCondition = style == TReportStyle::HorizontalStrip ? "<Line#> MOD 2 = 0" : QString();
            memo.HighlightColor = style == TReportStyle::HorizontalStrip ? Silver : QColor();
        }
    }
}

void TReportBuilder::Finish(const TReportPageOptions& options)
{
    TReportPage& page = ReportPage();
    page.Landscape = options.Landscape;
    page.PrintOnPreviousPage = options.PrintOnPreviousPage;
    bool custom = options.PaperCode == CustomPaperCode;
    bool widthRead = false, heightRead = false;
    const double width = options.Width.toDouble(&widthRead), height = options.Height.toDouble(&heightRead);
    // A custom size needs two positive numbers. With code 256 and a width of "abc", the page falls
    // back to code 9, A4 at 210 x 297.
    if (custom && !(widthRead && heightRead && width > 0 && height > 0))
        custom = false;
    const int code = custom || options.PaperCode != CustomPaperCode ? options.PaperCode : 9;
    const auto& papers = WizardPapers();
    const auto paper = std::ranges::find(papers, code, &TWizardPaper::Code);
    page.PaperSize = code;
    page.PaperWidth = custom ? width : paper != papers.end() ? paper->Width : 210;
    page.PaperHeight = custom ? height : paper != papers.end() ? paper->Height : 297;
    // The boxes are millimetres, as the page keeps its margins; a box that does not read sets all four to 0.
    bool read[4];
    const double margins[4] = {options.Left.toDouble(&read[0]), options.Top.toDouble(&read[1]),
                               options.Right.toDouble(&read[2]), options.Bottom.toDouble(&read[3])};
    const bool all = std::ranges::all_of(read, [](bool ok) { return ok; });
    page.LeftMargin = all ? margins[0] : 0;
    page.TopMargin = all ? margins[1] : 0;
    page.RightMargin = all ? margins[2] : 0;
    page.BottomMargin = all ? margins[3] : 0;
    // Columns and gap in millimetres too; n columns have n - 1 gaps between them.
    bool gapRead = false;
    // A negative gap counts as 0, and so does one that does not read.
    const double gap = std::max(0.0, options.Gap.toDouble(&gapRead));
    const int columns = std::max(0, options.Columns);
    const double across = page.PaperWidth - page.LeftMargin - page.RightMargin;
    for (TReportBand& band : page.Bands)
        if (band.IsData()) {
            band.Columns = columns;
            band.ColumnGap = gapRead ? gap : 0;
            // With 190 mm across, two columns and a gap of 10, each column is (190 - 10) / 2 = 90
            // mm wide, and never under 1 mm. For 0 or 1 columns the width is 0, which
            // LayOutColumns takes as the whole page.
            band.ColumnWidth = columns > 1 ? std::max(1.0, (across - (columns - 1) * band.ColumnGap) / columns) : 0;
        }
    // Needs the final paper, margins and columns. It replaces the memos, and their style with
    // them, which is why the style is applied afterwards.
    for (const int data : {MasterData, DetailData, SubdetailData})
        LayOutColumns(data);
    ApplyStyle(Style);
    Report.DoublePass = options.TwoPass;
    // The footer is not available once it is in the report, so finishing again does not add the
    // memo a second time.
    if (options.TwoPass && options.PageNumbering && IsAvailable(PageFooter)) {
        Add({PageFooter});
        AddMemo(*Band(PageFooter), 100, 0, QString::number(PageFooter), "page [page#] from [totalpages]").HAlign =
            THorzAlign::Right;
    }
    // A report without any query still gets its database component.
    EnsureDatabase();
}

// The lookup creates no page; without a data band the result is 0 columns and no gap.
std::pair<int, double> TReportBuilder::DataColumns() const
{
    if (const TReportPage* page = const_cast<TReport&>(Report).FirstPage(TReportPageKind::Report))
        for (const TReportBand& band : page->Bands)
            if (band.IsData())
                return {band.Columns, band.ColumnGap};
    return {0, 0};
}

TReportPage& TReportBuilder::ReportPage()
{
    if (TReportPage* page = Report.FirstPage(TReportPageKind::Report))
        return *page;
    Report.Pages.push_back({.Kind = TReportPageKind::Report, .Name = Report.UniqueName("Page")});
    return Report.Pages.back();
}

// Created on demand at the front, so that the data page comes before the report page.
TReportPage& TReportBuilder::DataPage()
{
    if (TReportPage* page = Report.FirstPage(TReportPageKind::Data))
        return *page;
    Report.Pages.insert(Report.Pages.begin(), {.Kind = TReportPageKind::Data, .Name = "Data"});
    return Report.Pages.front();
}

// Null when the report has no such band. The search goes through ReportPage, so it may create the
// report page.
TReportBand* TReportBuilder::Band(int code)
{
    for (TReportBand& band : ReportPage().Bands)
        if (band.Tag == code)
            return &band;
    return nullptr;
}

void TReportBuilder::EnsureDatabase()
{
    TReportPage& data = DataPage();
    if (!data.Databases.empty())
        return;
    TReportDatabase database = m_database();
    // No band has the code -1, so the component is never taken for one that belongs to a band.
    database.Tag = -1;
    database.LoginPrompt = false;
    data.Databases.insert(data.Databases.begin(), database);
    AddScriptLine(database.Name);
}

void TReportBuilder::AddScriptLine(const QString& component)
{
    QStringList lines = Report.Script.split("\r\n");
    int at = 0;
    // Searches upwards for the last line containing END and inserts before it: in a script of
    // "begin" and "end." the new line goes between them. With no such line after the first, it
    // goes to the top.
    for (int line = int(lines.size()) - 1; line >= 1 && at == 0; --line)
        if (lines[line].contains("END", Qt::CaseInsensitive))
            at = line;
    lines.insert(at, ScriptLine(component));
    Report.Script = lines.join("\r\n");
}

void TReportBuilder::RemoveScriptLine(const QString& component)
{
    QStringList lines = Report.Script.split("\r\n");
    lines.removeAll(ScriptLine(component));
    Report.Script = lines.join("\r\n");
}

} // namespace quillon
