/*
 * Builds small reports in code, prepares them over data and checks the texts, places, pixels and
 * PDF files that come out. Most tests fill a TReport with bands, bind data sets by name in a
 * TReportData and read the pages that PrepareReport returns; those on the fixture run their
 * queries in a sandbox database instead. The painting tests skip preparation and set up a page by
 * hand, whose items only point at their objects, so an object has to outlive its page. Expressions
 * and text templates are evaluated on their own against a small context, and the last tests turn
 * prepared pages into a table and into a printer's paper layout.
 */
#include "dataset/memory_data_set.h"
#include "foundation/format.h"
#include "oracle/support/oracle_test.h"
#include "reportengine/definition_file.h"
#include "reportengine/expression.h"
#include "reportengine/page_table.h"
#include "reportengine/prepare.h"
#include "reportengine/prepared_pages.h"
#include "reportengine/support/sample_reports.h"
#include "reportengine/text_layout.h"
#include "support/testing.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

namespace quillon {
namespace {

using test::DeptEmpReport;
using test::InOrder;
using test::PdfPages;
using test::RowsOf;
using test::TextAt;

// A band at its height on the page with one text across it, if any; a data band names the rows it prints.
TReportBand BandAt(TBandKind kind, const QString& name, double top, const QString& dataSet, const QString& text = {})
{
    // No height is set here, so the band keeps the default of its type, and tests that count
    // pixels set their own. An empty text leaves the band without objects: it prints nothing, yet
    // its rows still feed the aggregates of a footer.
    TReportBand band{.Kind = kind, .Name = name, .Top = top, .DataSet = dataSet};
    if (!text.isEmpty())
        band.Objects.push_back(TextAt(name + "Text", 0, 400, text));
    return band;
}

// The lines "line 1" to "line 150".
QStringList NumberedLines()
{
    // The tests that use these lines expect them to fill at least three pages, so fewer lines
    // would leave them without a middle page to look at.
    QStringList lines;
    for (int n = 1; n <= 150; ++n)
        lines << QString("line %1").arg(n);
    return lines;
}

// A rich text of the lines that grows to hold them, so that a band of many lines runs over pages.
/// A master band of one row around a rich text that may split over pages.
TReportBand SplitRichBand(TReportObject rich)
{
    // With no data set named, the row count of one makes the band print once. Stretched lets it
    // grow from 20 pixels to the height of its text, and AllowSplit lets that height be cut at the
    // end of a page. Without the first, the long text would have no room in the band; without the
    // second, the band would have to stand on one page.
    return {.Kind = TBandKind::MasterData,
            .Name = "M",
            .Height = 20,
            .RowCount = 1,
            .Stretched = true,
            .AllowSplit = true,
            .Objects = {std::move(rich)}};
}

// The pre element keeps each line break, so every entry of the list is a line of its own. The
// object is drawn only 10 pixels high and relies on its stretch mode to reach the height of the
// text. Expressions are off, so brackets in the text would print as they stand. An empty list
// gives an empty text, which a caller can replace while keeping the rest of the object.
TReportObject RichTextOf(const QStringList& lines)
{
    return {.Kind = TObjectKind::RichText,
            .Name = "r",
            .Rect = QRectF(0, 0, 400, 10),
            .Text = "<pre>" + lines.join("\n") + "</pre>",
            .AllowExpressions = false,
            .Stretch = TStretchMode::ActualHeight};
}

// The query RICH of the report: the names of the staff who earn more than the limit, the best paid first.
void AddRichStaff(TReport& report, const QString& limit = "5500",
                  std::vector<TReportDataSet::TParameter> parameters = {})
{
    // The limit goes into the SQL as text, so it can be a number or a bind name such as :LIMIT,
    // whose value then comes from the parameters. With the default of 5500 the sandbox gives three
    // rows, and the tests below count on that number.
    report.FirstPage(TReportPageKind::Data)
        ->DataSets.push_back({.Kind = TDataSetKind::Query,
                              .Name = "q",
                              .UserName = "RICH",
                              .SQL = "SELECT ENAME FROM EMP WHERE SAL > " + limit + " ORDER BY SAL DESC",
                              .Parameters = std::move(parameters)});
}

// The texts of the first page of the report as it prints over the data.
QStringList FirstPageTexts(const TReport& report, TReportData& data)
{
    // Prepares a copy, so a caller can go on changing its report between two calls. Texts that run
    // over to a second page are not seen here, which means the reports passed in have to fit on
    // one. A query without rows still gives a first page, with an empty list, while an error in
    // the report passes through to the caller.
    return PrepareReport(std::make_shared<TReport>(report), data)->Page(0).Texts();
}

// The fixture for reports that run queries. The data borrows the session of the base class, so a
// query that names no database component runs in the sandbox. The folder goes away with the test,
// and the files exported into it go too.
class ReportEngine : public test::TOracleTest {
protected:
    ReportEngine() { data.Session = &session; }

    QTemporaryDir folder;
    TReportData data;
};

TEST_F(ReportEngine, PrintsMasterAndDetailRowsGroupsAndTotalsToPdfInOrder)
{
    // The texts are read back out of the written file, so preparing, painting and export are all
    // covered at once. ExportToPdf answers the number of pages it wrote.
    const QString fileName = folder.filePath("staff.pdf");
    EXPECT_EQ(ExportToPdf(DeptEmpReport(), data, fileName), 1);

    const QStringList pages = PdfPages(fileName);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], test::StaffLines(sandbox)));
    EXPECT_TRUE(InOrder(pages[0], {"Page 1 of 1"}));
    EXPECT_FALSE(pages[0].contains("OPERATIONS")) << "a department without staff prints no detail";
}

TEST_F(ReportEngine, AMasterRowWithoutDetailsPrintsOnlyWhenItsBandAsks)
{
    // The report is built anew for each setting, so that neither pass inherits the flag of the
    // other. ACCOUNTING has staff and has to print both times; without that check, a report that
    // printed nothing at all would pass for the setting false.
    for (const bool printIfEmpty : {false, true}) {
        TReport report = DeptEmpReport();
        report.FirstPage(TReportPageKind::Report)->FindBand("MasterData1")->PrintIfDetailEmpty = printIfEmpty;
        const auto prepared = PrepareReport(std::make_shared<TReport>(report), data);
        QStringList texts;
        for (int page = 0; page < prepared->PageCount(); ++page)
            texts += prepared->Page(page).Texts();
        EXPECT_EQ(texts.contains("Department OPERATIONS"), printIfEmpty) << texts.join("|").toStdString();
        EXPECT_TRUE(texts.contains("Department ACCOUNTING")) << printIfEmpty;
    }
}

TEST_F(ReportEngine, BreaksPagesAndNumbersThemOutOfTheirCount)
{
    // Paper of 100 mm with margins of 5 mm leaves 90 mm a page, little enough for the staff to
    // need more than two pages. The footer of page 1 already has to name the total, which is known
    // only after the last page has been laid out.
    TReport report = DeptEmpReport();
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.PaperHeight = 100;
    page.TopMargin = page.BottomMargin = 5;
    const QString fileName = folder.filePath("pages.pdf");
    const int count = ExportToPdf(report, data, fileName);
    ASSERT_GT(count, 2);

    const QStringList pages = PdfPages(fileName);
    ASSERT_EQ(pages.size(), count);
    for (int number = 1; number <= count; ++number) {
        EXPECT_TRUE(pages[number - 1].contains(Format("Page %d of %d", number, count))) << pages[number - 1];
        EXPECT_TRUE(pages[number - 1].contains("Departments and their staff")) << "the page header on each page";
    }
    // The pages are joined first, since a page break may fall anywhere between the staff lines and
    // their order has to hold across it.
    EXPECT_TRUE(InOrder(pages.join("\n"), test::StaffLines(sandbox)));
}

TEST_F(ReportEngine, KeepsPreparedPagesForThePreviewAndFindsTheirTexts)
{
    const auto prepared = PrepareReport(std::make_shared<TReport>(DeptEmpReport()), data);
    ASSERT_EQ(prepared->PageCount(), 1);
    const QStringList texts = prepared->Page(0).Texts();
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"Staff by department", "Departments and their staff"}));
    EXPECT_EQ(texts.last(), "Page 1 of 1");

    // The search ignores letter case and matches part of a text: "manager" finds "Job MANAGER".
    // Passing the last hit back in goes on behind it, so the second hit on the same page has a
    // higher item number. A page of -1 means that nothing was found.
    const auto first = prepared->Find("manager");
    ASSERT_EQ(first.Page, 0);
    EXPECT_EQ(prepared->Page(0).Items[first.Item].Text, "Job MANAGER");
    const auto next = prepared->Find("manager", first);
    ASSERT_EQ(next.Page, 0);
    EXPECT_GT(next.Item, first.Item);
    EXPECT_EQ(prepared->Find("nobody here").Page, -1);
}

TEST(PreparedReport, FindWalksEveryMatchFromPageToPageInTheOrderOfTheRows)
{
    std::vector<TRow> rows;
    QStringList names;
    for (int n = 1; n <= 40; ++n) {
        names << QString("Part %1").arg(n);
        rows.push_back({TValue(names.last())});
    }
    // The set is bound below as GRID while the band calls it Grid, so the names have to match
    // whatever their letter case.
    TMemoryDataSet grid({{"NAME"}}, rows);
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    // Paper this low spreads the 40 rows over at least three pages, which gives the search two or
    // more page ends to cross.
    page.PaperHeight = 60;
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 0, "Grid", "[Grid.\"NAME\"]"));
    TReportData bound;
    bound.Bind("GRID", grid);
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), bound);
    ASSERT_GE(prepared->PageCount(), 3);
    // Each find goes on after the last one, into the next page from its first item.
    QStringList found;
    QList<int> pages;
    // A search that stuck on one hit would never answer -1, so the size of the list ends the loop
    // as well. With 40 names the good case stops at 40 hits; a search that repeats itself stops at
    // 41 and fails the comparison instead of hanging.
    for (auto at = prepared->Find("part"); at.Page >= 0 && found.size() <= names.size();
         at = prepared->Find("part", at)) {
        found << prepared->Page(at.Page).Items[at.Item].Text;
        pages << at.Page;
    }
    EXPECT_EQ(found, names);
    EXPECT_EQ(pages.last(), prepared->PageCount() - 1);
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
    // A text only on a later page is found there; letter case counts only when asked.
    const auto last = prepared->Find("PART 40");
    ASSERT_EQ(last.Page, prepared->PageCount() - 1);
    EXPECT_EQ(prepared->Page(last.Page).Items[last.Item].Text, "Part 40");
    // A start of {-1, -1} lies before the first item, so the whole report is searched. The text
    // reads "Part 40", which "PART 40" misses once letter case counts.
    EXPECT_EQ(prepared->Find("PART 40", {-1, -1}, Qt::CaseSensitive).Page, -1);
    // Behind the last match the answer is -1: the search does not go round to the first page
    // again.
    EXPECT_EQ(prepared->Find("Part 40", last).Page, -1);
    // An empty text finds nothing.
    EXPECT_EQ(prepared->Find("", {-1, -1}).Page, -1);
}

TEST_F(ReportEngine, AppendsThePagesOfOneReportToAnotherAndPrintsThemAsOne)
{
    auto staff = PrepareReport(std::make_shared<TReport>(DeptEmpReport()), data);
    {
        // The second prepared report is a temporary that ends with the Append statement, and this
        // block ends the report it was copied from. Prepared items point at the objects of their
        // report, so the staff report has to keep those objects alive for the pages it takes over.
        // Reading and exporting page 2 afterwards shows that it does.
        TReport other;
        TReportPage& page = *other.FirstPage(TReportPageKind::Report);
        page.PaperWidth = 100;
        page.Bands.push_back({.Kind = TBandKind::ReportTitle, .Name = "T", .Objects = {TextAt("t", 0, 200, "Second")}});
        staff->Append(std::move(*PrepareReport(std::make_shared<TReport>(other), data)));
    }
    ASSERT_EQ(staff->PageCount(), 2);
    EXPECT_EQ(staff->Page(1).Texts(), QStringList{"Second"});
    const QString fileName = folder.filePath("both.pdf");
    ExportToPdf(*staff, fileName);
    const QStringList pages = PdfPages(fileName);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(InOrder(pages[0], test::StaffLines(sandbox)));
    EXPECT_TRUE(pages[1].contains("Second"));
}

TEST_F(ReportEngine, ExportsAReportWithoutPagesAsOneBlankPageOverALongerOldFile)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath("empty.pdf");
    {
        QFile old(fileName);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Far longer than a PDF of one blank page. If the export wrote over the start of the old
        // file without cutting it off, the size would stay at 200000 and the check for less would
        // fail.
        old.write(QByteArray(200000, 'x'));
    }
    // Made directly and given no page, so the blank page in the file comes from the export and not
    // from the preparation.
    ExportToPdf(TPreparedReport(std::make_shared<TReport>()), fileName);
    EXPECT_EQ(test::PdfPageCount(fileName), 1);
    EXPECT_LT(QFileInfo(fileName).size(), 200000);
    const QStringList pages = PdfPages(fileName);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].trimmed().isEmpty());
}

TEST_F(ReportEngine, StretchesABandToItsTextsAndStartsAPageForEachRowThatAsks)
{
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    // The object is only 60 pixels wide, so the sentence has to wrap. The rich text beside it
    // grows by its paragraphs instead, so the band has two objects of different height to stretch
    // to.
    TReportObject wrapped = TextAt("m", 0, 60, "[RICH.\"ENAME\"] earns a lot of money each month");
    wrapped.Stretch = TStretchMode::ActualHeight;
    TReportObject rich{.Kind = TObjectKind::RichText,
                       .Name = "r",
                       .Rect = QRectF(100, 0, 80, 10),
                       .Text = "<p>one</p><p>two</p><p>three</p>",
                       .AllowExpressions = false,
                       .Stretch = TStretchMode::ActualHeight};
    // The page break comes between rows and not before the first one, so three rows take three
    // pages. A break before each row would make a fourth page, with the first left blank.
    page.Bands.push_back({.Kind = TBandKind::MasterData,
                          .Name = "M",
                          .Height = 20,
                          .DataSet = "RICH",
                          .StartNewPage = true,
                          .Stretched = true,
                          .Objects = {wrapped, rich}});
    AddRichStaff(report);
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), data);
    ASSERT_EQ(prepared->PageCount(), 3) << "a page for each of three rows";
    for (int index = 0; index < 3; ++index) {
        const auto& items = prepared->Page(index).Items;
        EXPECT_GT(items[0].Rect.height(), 40) << "the text wraps onto several lines";
        EXPECT_GT(items[1].Rect.height(), 30) << "three paragraphs";
    }
}

TEST_F(ReportEngine, TheFirstRowOfABandThatStartsPagesStaysOnThePageOfTheTitle)
{
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(
        {.Kind = TBandKind::ReportTitle, .Name = "T", .Height = 20, .Objects = {TextAt("t", 0, 60, "Staff")}});
    // Page 1 takes the title and the first row, and pages 2 and 3 take one row each. If the first
    // row asked for a page as well, the title would stand alone and the count would be four.
    page.Bands.push_back({.Kind = TBandKind::MasterData,
                          .Name = "M",
                          .Height = 20,
                          .DataSet = "RICH",
                          .StartNewPage = true,
                          .Objects = {TextAt("m", 0, 60, "[RICH.\"ENAME\"]")}});
    AddRichStaff(report);
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), data);
    ASSERT_EQ(prepared->PageCount(), 3);
    const auto& first = prepared->Page(0).Items;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Text, "Staff");
    EXPECT_NE(first[1].Text, "");
}

TEST_F(ReportEngine, ABandThatMaySplitRunsOverPagesCutBetweenTheLinesOfItsRichText)
{
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    const QStringList lines = NumberedLines();
    TReportObject rich = RichTextOf(lines);
    // The footer takes room at the foot of each page, so the rich text has to be cut above it and
    // not at the edge of the print area.
    page.Bands.push_back(
        {.Kind = TBandKind::PageFooter, .Name = "F", .Height = 20, .Objects = {TextAt("p", 0, 100, "Page [Page#]")}});
    page.Bands.push_back(SplitRichBand(rich));
    page.Bands.push_back(BandAt(TBandKind::ReportSummary, "S", 200, "", "The end"));
    const QString fileName = folder.filePath("long.pdf");
    const int count = ExportToPdf(report, data, fileName);
    ASSERT_GE(count, 3);
    // Every line is printed once, in order, and each page has its number.
    const QStringList pages = PdfPages(fileName);
    ASSERT_EQ(pages.size(), count);
    QString all;
    for (int n = 0; n < count; ++n) {
        EXPECT_TRUE(pages[n].contains(QString("Page %1").arg(n + 1))) << n;
        all += pages[n];
    }
    for (int n = 1; n <= 150; ++n)
        EXPECT_EQ(all.count(QRegularExpression(QString("\\bline %1\\b").arg(n))), 1) << n;
    EXPECT_TRUE(InOrder(all, lines));

    // The pieces follow on from each other.
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), data);
    // Offset tells how far down in the whole text a piece begins, so it has to equal the height of
    // the pieces before it. With pieces of 1000 and 900 pixels, for example, the offsets would be
    // 0, then 1000, and a third piece would begin at 1900. A gap or an overlap at a cut breaks
    // that sum.
    double shown = 0;
    int lastPage = -1;
    double lastBottom = 0;
    for (int n = 0; n < prepared->PageCount(); ++n)
        for (const TPreparedItem& item : prepared->Page(n).Items)
            if (item.Object->Name == "r") {
                EXPECT_NEAR(item.Offset, shown, 0.01) << n;
                shown += item.Rect.height();
                lastPage = n;
                lastBottom = item.Rect.bottom();
            }
    // At more than 10 pixels a line, 150 lines come to more than 1500. This guards against a run
    // in which few pieces, or none, were found and the checks in the loop had little to look at.
    EXPECT_GT(shown, 150 * 10);
    // The summary stands right below the last piece, on its page.
    ASSERT_EQ(prepared->PageCount(), lastPage + 1);
    // The helper names the text after its band, so the text of band S is found as SText. The band
    // was placed at 200 in the design, but it prints where the rows end, so its top is compared
    // with the bottom of the last piece.
    const auto& items = prepared->Page(lastPage).Items;
    const auto summary =
        std::ranges::find_if(items, [](const TPreparedItem& item) { return item.Object->Name == "SText"; });
    ASSERT_NE(summary, items.end());
    EXPECT_NEAR(summary->Rect.top(), lastBottom, 0.01);
}

TEST_F(ReportEngine, QueriesTakeParametersFromExpressionsAndReportOnAFaultyOne)
{
    TReport report;
    // The value of a parameter is itself an expression: 5000 + 500 gives 5500, the same limit as
    // the default of the helper, and so the same three names.
    AddRichStaff(report, ":LIMIT", {{":LIMIT", "5000 + 500"}});
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back(RowsOf("RICH", {TextAt("m", 0, 200, "[Line#]. [RICH.\"ENAME\"]")}, "MasterData1"));
    EXPECT_EQ(FirstPageTexts(report, data), (QStringList{"1. OKAFOR", "2. MOREAU", "3. TANAKA"}));
    // A parameter named without its colon is the same parameter.
    report.FirstPage(TReportPageKind::Data)->DataSets.back().Parameters = {{"Limit", "5000 + 500"}};
    EXPECT_EQ(FirstPageTexts(report, data), (QStringList{"1. OKAFOR", "2. MOREAU", "3. TANAKA"}));
    // A parameter of blanks alone is empty: no salary is above it.
    report.FirstPage(TReportPageKind::Data)->DataSets.back().Parameters = {{":LIMIT", "  "}};
    EXPECT_EQ(FirstPageTexts(report, data), QStringList());
    // A good parameter again, so that the two errors below come from the band alone: first from a
    // field that the query does not return, then from a data set that nothing provides.
    report.FirstPage(TReportPageKind::Data)->DataSets.back().Parameters = {{":LIMIT", "5000 + 500"}};

    report.FirstPage(TReportPageKind::Report)->Bands[0].Objects[0].Text = "[RICH.\"NO_SUCH\"]";
    EXPECT_THROW(PrepareReport(std::make_shared<TReport>(report), data), EReportError);
    report.FirstPage(TReportPageKind::Report)->Bands[0].DataSet = "UNBOUND";
    EXPECT_THROW(PrepareReport(std::make_shared<TReport>(report), data), EReportError);
}

TEST_F(ReportEngine, AQueryOfADatabaseComponentRunsOnThatComponentsSessionAndTheOthersOnTheHosts)
{
    TSandboxDatabase other;
    // Both databases get the same table with a different row, so the name that prints tells which
    // session ran the query.
    for (auto [database, name] : {std::pair{&sandbox, "the host"}, {&other, "the component"}}) {
        database->Execute("CREATE TABLE WHERE_FROM (NAME VARCHAR2(20))");
        database->Execute(QString("INSERT INTO WHERE_FROM VALUES ('%1')").arg(name));
    }
    // The host lends this session to the report through Connect, so it has to be logged on
    // beforehand and to live until the report is prepared.
    TOracleSession otherSession{TOracleLogon::Parse(other.ConnectString())};
    otherSession.LogOn();
    TReport report;
    TReportPage& dataPage = *report.FirstPage(TReportPageKind::Data);
    dataPage.Databases.push_back({.Name = "OtherDatabase", .DatabaseName = "OTHER", .Login = "SCOTT"});
    // The size is read before the new entry goes in, which numbers the queries from zero. Q0
    // belongs to OtherDatabase, and Q1, with an empty database name, belongs to the host.
    for (const char* database : {"OtherDatabase", ""})
        dataPage.DataSets.push_back({.Kind = TDataSetKind::Query,
                                     .Name = QString("q%1").arg(dataPage.DataSets.size()),
                                     .UserName = QString("Q%1").arg(dataPage.DataSets.size()),
                                     .Database = database,
                                     .SQL = "SELECT NAME FROM WHERE_FROM"});
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    // Each %1 in the text is replaced by the query's name, so Q0 gives the text Q0: [Q0."NAME"].
    // The bands stand 40 pixels apart, at 0 and 40.
    for (const char* query : {"Q0", "Q1"})
        page.Bands.push_back({.Kind = TBandKind::MasterData,
                              .Name = QString("Band") + query,
                              .Top = page.Bands.size() * 40.0,
                              .DataSet = query,
                              .Objects = {TextAt("m", 0, 200, QString("%1: [%1.\"NAME\"]").arg(query))}});
    // Answers the session for the component it knows and null for another. The query that names no
    // component runs on the session the fixture put into the data.
    data.Connect = [&](const TReportDatabase& database) {
        return database.Name == "OtherDatabase" ? &otherSession : nullptr;
    };
    EXPECT_EQ(FirstPageTexts(report, data), (QStringList{"Q0: the component", "Q1: the host"}));
}

TEST_F(ReportEngine, AParameterOfADetailQueryThatTheMasterDoesNotHaveIsEmpty)
{
    TReport report;
    TReportPage& queries = *report.FirstPage(TReportPageKind::Data);
    queries.DataSets.push_back({.Kind = TDataSetKind::Query,
                                .Name = "d",
                                .UserName = "DEPTS",
                                .SQL = "SELECT DEPTNO FROM DEPT WHERE DEPTNO = 10"});
    // The detail query takes :DEPTNO from the current row of DEPTS, while DEPTS has no field
    // called BONUS. The condition ":BONUS IS NULL" lets the staff through only if such a parameter
    // is passed as empty; any other value would print no names at all.
    queries.DataSets.push_back({.Kind = TDataSetKind::Query,
                                .Name = "e",
                                .UserName = "STAFF",
                                .SQL = "SELECT ENAME FROM EMP WHERE DEPTNO = :DEPTNO AND :BONUS IS NULL ORDER BY ENAME",
                                .Master = "DEPTS"});
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::MasterData, "M", 10, "DEPTS", "[DEPTS.\"DEPTNO\"]"));
    page.Bands.push_back(BandAt(TBandKind::DetailData, "D", 30, "STAFF", "[STAFF.\"ENAME\"]"));
    QStringList expected{"10"};
    // The expected names come from the table itself, so the test does not depend on who works in
    // department 10. The size check below makes sure there is at least one name after the
    // department.
    for (const QStringList& row : sandbox.Rows("SELECT ENAME FROM SCOTT.EMP WHERE DEPTNO = 10 ORDER BY ENAME"))
        expected << row[0];
    ASSERT_GE(expected.size(), 2);
    EXPECT_EQ(FirstPageTexts(report, data), expected);
}

TEST(ReportData, PrintsTheRowsOfAHostDataSetAndCountedRows)
{
    TMemoryDataSet grid({{"NAME"}, {"QTY", TFieldType::ftInteger}}, {{"bolts", 3}, {"nuts", 4}});
    TReport report;
    TReportPage& data = *report.FirstPage(TReportPageKind::Data);
    // Counted rows need no data behind them. No count is given here, and the band over this set
    // prints one time.
    data.DataSets.push_back({.Kind = TDataSetKind::Counted, .Name = "frxuOne", .UserName = "frxuOne"});
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 10, "Grid", "[Grid.\"NAME\"]: [<Grid.\"QTY\"> * 2]"));
    // The summary stands between the two data bands in the design, yet prints after both. Its
    // figures come from the rows of the band named in each call: 2 rows, and 3 + 4 = 7 pieces.
    // Angle brackets hold a field inside an expression, so the rows print 3 * 2 = 6 and 4 * 2 = 8.
    page.Bands.push_back(
        BandAt(TBandKind::ReportSummary, "Sum", 30, {}, "[COUNT(Rows)] rows, [SUM(<Grid.\"QTY\">, Rows)] pieces"));
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Once", 50, "frxuOne", "once"));
    TReportData bound;
    bound.Bind("GRID", grid);
    // Puts the host's set on a known row. Printing walks the same set to its end, so the check at
    // the end holds only if the report takes it back to "bolts".
    grid.First();
    EXPECT_EQ(FirstPageTexts(report, bound), (QStringList{"bolts: 6", "nuts: 8", "once", "2 rows, 7 pieces"}));
    EXPECT_EQ(grid.FieldByName("NAME").AsString(), "bolts") << "the host's data set stays on its row";
}

TEST(ReportData, ABandThatIsNotVisiblePrintsNothingOfItsKind)
{
    TMemoryDataSet grid({{"NAME"}}, {{"bolts"}, {"nuts"}});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::ReportTitle, "Title", 0, {}, "title"));
    page.Bands.push_back(BandAt(TBandKind::PageHeader, "Header", 20, {}, "header"));
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 40, "Grid", "[Grid.\"NAME\"]"));
    page.Bands.push_back(BandAt(TBandKind::ReportSummary, "Summary", 60, {}, "summary"));
    TReportData bound;
    bound.Bind("GRID", grid);
    ASSERT_EQ(FirstPageTexts(report, bound), (QStringList{"title", "header", "bolts", "nuts", "summary"}));
    for (const char* hidden : {"Title", "Header", "Rows", "Summary"}) {
        // A copy for each pass, so that one band alone is hidden at a time. The full report has
        // five texts. Hiding Rows takes away two of them, "bolts" and "nuts", and leaves 3; hiding
        // another band takes away one and leaves 4.
        TReport without = report;
        without.FirstPage(TReportPageKind::Report)->FindBand(hidden)->Visible = false;
        const QStringList texts = FirstPageTexts(without, bound);
        EXPECT_EQ(texts.size(), QString(hidden) == "Rows" ? 3 : 4) << hidden << ": " << texts.join(", ").toStdString();
    }
}

TEST(ReportData, TheLineNumberOfADetailBandStartsAgainUnderEachMasterRow)
{
    TMemoryDataSet grid({{"NAME"}}, {{"a"}, {"b"}});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 10, "Grid", "[Line#] [Grid.\"NAME\"]"));
    // The variable has a second name without the sign.
    page.Bands.push_back(BandAt(TBandKind::DetailData, "Parts", 30, {}, "- [Line#]/[Line]"));
    // A detail band without a data set prints this many rows under each master row. The master's
    // own number goes on from 1 to 2 meanwhile, so the two counts have to be kept apart.
    page.Bands.back().RowCount = 2;
    TReportData bound;
    bound.Bind("GRID", grid);
    EXPECT_EQ(FirstPageTexts(report, bound), (QStringList{"1 a", "- 1/1", "- 2/2", "2 b", "- 1/1", "- 2/2"}));
}

TEST(ReportData, ASubdetailBandPrintsUnderEachRowOfTheDetailBand)
{
    TMemoryDataSet grid({{"NAME"}}, {{"a"}, {"b"}});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 10, "Grid", "[Grid.\"NAME\"]"));
    page.Bands.push_back(BandAt(TBandKind::DetailData, "Parts", 30, {}, "- [Line#]"));
    page.Bands.back().RowCount = 2;
    // Each band counts its own lines. Two master rows with two details each, and one subdetail
    // under each detail, make 2 + 4 + 4 = 10 texts; each subdetail is number 1 again, because its
    // count starts anew under every detail row.
    page.Bands.push_back(BandAt(TBandKind::SubdetailData, "Pieces", 50, {}, ". [Line#]"));
    page.Bands.back().RowCount = 1;
    TReportData bound;
    bound.Bind("GRID", grid);
    EXPECT_EQ(FirstPageTexts(report, bound),
              (QStringList{"a", "- 1", ". 1", "- 2", ". 1", "b", "- 1", ". 1", "- 2", ". 1"}));
}

TEST(ReportData, AggregatesPassOverEmptyValues)
{
    // The average is of the quantities given, not of the rows; a band of empty values sums to nothing.
    TMemoryDataSet grid({{"NAME"}, {"QTY", TFieldType::ftInteger}}, {{"bolts", 3}, {"nuts"}, {"pins", 6}});
    TMemoryDataSet none({{"QTY", TFieldType::ftInteger}}, {{TValue()}, {TValue()}});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 10, "Grid"));
    page.Bands.push_back(BandAt(TBandKind::Footer, "Totals", 30, {},
                                "[COUNT(Rows)] [SUM(<Grid.\"QTY\">, Rows)] [AVG(<Grid.\"QTY\">, Rows)] "
                                "[MIN(<Grid.\"QTY\">, Rows)] [MAX(<Grid.\"QTY\">, Rows)]"));
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Empty", 50, "None"));
    // The average and the greatest of nothing are empty, so only the two blanks between them
    // remain. The dot at the end keeps those blanks visible in the expected text "2  .".
    page.Bands.push_back(BandAt(TBandKind::Footer, "EmptyTotals", 70, {},
                                "[COUNT(Empty)] [AVG(<None.\"QTY\">, Empty)] [MAX(<None.\"QTY\">, Empty)]."));
    // So is the average of values that are not exact.
    TMemoryDataSet weights({{"W", TFieldType::ftFloat}}, {{1.5}, {TValue()}, {3.0}});
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Weighed", 90, "Weights"));
    page.Bands.push_back(BandAt(TBandKind::Footer, "WeightTotals", 110, {}, "[AVG(<Weights.\"W\">, Weighed)]"));
    TReportData bound;
    bound.Bind("GRID", grid);
    bound.Bind("NONE", none);
    bound.Bind("WEIGHTS", weights);
    EXPECT_EQ(FirstPageTexts(report, bound), (QStringList{"3 9 4.5 3 6", "2  .", "2.25"}));
}

TEST(ReportData, AnAggregateThatNamesNoBandRunsOverItsOwnDataBandOrTheOneItsFooterCloses)
{
    // A first data band of other rows stands before, so that taking it instead would show.
    TMemoryDataSet other({{"N", TFieldType::ftInteger}}, {{100}, {200}, {300}});
    TMemoryDataSet grid({{"QTY", TFieldType::ftInteger}}, {{3}, {4}});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::MasterData, "First", 10, "Other", "[Other.\"N\"]"));
    // Inside its own data band the sum runs along with the rows: the first prints 3, the second 3
    // + 4 = 7. The footer that follows closes this band and prints the same 7.
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 30, "Grid", "[Grid.\"QTY\"] [SUM(<Grid.\"QTY\">)]"));
    page.Bands.push_back(BandAt(TBandKind::Footer, "Totals", 50, {}, "total [SUM(<Grid.\"QTY\">)]"));
    TReportData bound;
    bound.Bind("OTHER", other);
    bound.Bind("GRID", grid);
    EXPECT_EQ(FirstPageTexts(report, bound), (QStringList{"100", "200", "300", "3 3", "4 7", "total 7"}));
}

TEST(ReportData, ASumOfWholeAndFractionalValuesKeepsTheFractionsAndTrimKeepsInnerBlanks)
{
    // The expression gives the whole quantity of one row and the fraction of the other.
    TMemoryDataSet grid({{"QTY", TFieldType::ftInteger}, {"PART", TFieldType::ftFloat}}, {{1, 0.5}, {4, 0.0}});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 10, "Grid"));
    // Row 1 has a quantity of 1, not above 3, and gives its part 0.5; row 2 gives its quantity 4.
    // The sum has to be 4.5 although one value is fractional and the other whole. The bars around
    // the trimmed text show that the outer blanks are gone and the two inner ones are kept.
    page.Bands.push_back(
        BandAt(TBandKind::Footer, "Totals", 30, {},
               "[SUM(IIF(<Grid.\"QTY\"> > 3, <Grid.\"QTY\">, <Grid.\"PART\">), Rows)]|[TRIM('  a  b  ')]|"));
    TReportData bound;
    bound.Bind("GRID", grid);
    EXPECT_EQ(FirstPageTexts(report, bound), (QStringList{"4.5|a  b|"}));
}

TEST(ReportData, AGroupOfEmptyValuesHasItsHeaderAndFooterLikeAnyOther)
{
    // The first rows have no kind: they are a group of their own from the first row on, and each group's total is
    // of its rows alone.
    TMemoryDataSet grid({{"KIND"}, {"QTY", TFieldType::ftInteger}},
                        {{TValue(), 1}, {TValue(), 2}, {"a", 3}, {"a", 3}, {"b", 4}});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::GroupHeader, "Kinds", 10, {}, "kind:[Grid.\"KIND\"]"));
    // A new group begins where the value of this condition changes from one row to the next. The
    // first row's value is empty, which must not be mistaken for "no change yet", or the first
    // group would lose its header. The totals start anew with each group: 1 + 2 = 3, then 3 + 3 =
    // 6, then 4.
    page.Bands.back().Condition = "<Grid.\"KIND\">";
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 30, "Grid", "[Grid.\"QTY\"]"));
    page.Bands.push_back(BandAt(TBandKind::GroupFooter, "KindTotals", 50, {}, "sum:[SUM(<Grid.\"QTY\">, Rows)]"));
    TReportData bound;
    bound.Bind("GRID", grid);
    EXPECT_EQ(FirstPageTexts(report, bound),
              (QStringList{"kind:", "1", "2", "sum:3", "kind:a", "3", "3", "sum:6", "kind:b", "4", "sum:4"}));
}

TEST(ReportData, NestedGroupsCloseFromTheInnerOutward)
{
    TMemoryDataSet grid({{"KIND"}, {"SIZE"}, {"QTY", TFieldType::ftInteger}},
                        {{"a", "s", 1}, {"a", "l", 2}, {"b", "l", 3}});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(BandAt(TBandKind::GroupHeader, "Kinds", 10, {}, "kind:[Grid.\"KIND\"]"));
    page.Bands.back().Condition = "<Grid.\"KIND\">";
    // The second header is the inner group. From row 2 to row 3 the size stays "l" while the kind
    // goes from "a" to "b", and the inner group has to close and open again all the same.
    page.Bands.push_back(BandAt(TBandKind::GroupHeader, "Sizes", 30, {}, "size:[Grid.\"SIZE\"]"));
    page.Bands.back().Condition = "<Grid.\"SIZE\">";
    page.Bands.push_back(BandAt(TBandKind::MasterData, "Rows", 50, "Grid", "[Grid.\"QTY\"]"));
    // The first footer belongs to the inner header and the second to the outer one. At the end of
    // kind "a" the size total 2 prints before the kind total 1 + 2 = 3, and each total covers the
    // rows of its own group alone.
    page.Bands.push_back(BandAt(TBandKind::GroupFooter, "SizeTotals", 70, {}, "sizes:[SUM(<Grid.\"QTY\">, Rows)]"));
    page.Bands.push_back(BandAt(TBandKind::GroupFooter, "KindTotals", 90, {}, "kinds:[SUM(<Grid.\"QTY\">, Rows)]"));
    TReportData bound;
    bound.Bind("GRID", grid);
    EXPECT_EQ(FirstPageTexts(report, bound), (QStringList{"kind:a", "size:s", "1", "sizes:1", "size:l", "2", "sizes:2",
                                                          "kinds:3", "kind:b", "size:l", "3", "sizes:3", "kinds:3"}));
}

TEST(ReportData, ATextOfAutomaticWidthIsAsWideAsItPrintsAndTheFileKeepsIt)
{
    TReport report;
    // Both objects are drawn 10 pixels wide and print the same words, so the flag is the one thing
    // that decides their widths. The width has to follow the text after its expressions are
    // evaluated, not the longer text with the brackets.
    TReportObject grows = TextAt("g", 100, 10, "page [1 + 1] from [2 * 2]");
    grows.AutoWidth = true;
    const TReportObject fixed = TextAt("f", 0, 10, "page 2 from 4");
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back({.Kind = TBandKind::ReportTitle, .Name = "Title", .Height = 20, .Objects = {grows, fixed}});
    TReportData none;
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), none);
    const auto& items = prepared->Page(0).Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text, "page 2 from 4");
    const double printed = QFontMetricsF(grows.Font.ToQFont()).horizontalAdvance("page 2 from 4");
    // It prints inside the gaps of its edges, so they come on top of the text's own width.
    EXPECT_GE(items[0].Rect.width() - 2 * TextGap, printed);
    EXPECT_LE(items[0].Rect.width(), printed + 2 * TextGap + 2);
    EXPECT_EQ(items[0].Rect.left(), items[1].Rect.left() + 100) << "from its left edge";
    EXPECT_EQ(items[1].Rect.width(), 10);

    const QByteArray xml = TReportDefinitionFile::Write(report);
    // The attribute is written for the text that has the flag and left out for the other. On
    // reading, an attribute that is absent has to mean false.
    EXPECT_EQ(xml.count("AutoWidth=\"True\""), 1) << xml.toStdString();
    const TReport read = TReportDefinitionFile::Read(xml);
    const auto& objects = read.Pages.back().Bands.at(0).Objects;
    EXPECT_TRUE(objects.at(0).AutoWidth);
    EXPECT_FALSE(objects.at(1).AutoWidth);
}

TEST(ReportData, ATextShowsTheFieldOnlyWhenItNamesBothItsDataSetAndItsField)
{
    TMemoryDataSet staff({{"ENAME"}}, {{"KING"}});
    TReport report;
    std::vector<TReportObject> texts;
    // All three objects carry the same text, so what prints shows which source was used. With data
    // set and field both named, the field's value replaces the text and "KING" stands alone. With
    // one of them missing, the text is evaluated as usual and gives "name KING".
    for (const auto& [dataSet, field] : {std::pair{"STAFF", "ENAME"}, {"STAFF", ""}, {"", "ENAME"}}) {
        TReportObject text =
            TextAt(QString("t%1").arg(texts.size()), 100.0 * texts.size(), 100, "name [STAFF.\"ENAME\"]");
        text.DataSet = dataSet;
        text.DataField = field;
        texts.push_back(text);
    }
    report.FirstPage(TReportPageKind::Report)->Bands.push_back(RowsOf("STAFF", texts));
    TReportData data;
    data.Bind("STAFF", staff);
    EXPECT_EQ(FirstPageTexts(report, data), (QStringList{"KING", "name KING", "name KING"}));
}

TEST(ReportData, ThePageAndLineVariablesAnswerWithOrWithoutTheirSign)
{
    TMemoryDataSet staff({{"ENAME"}}, {{"KING"}, {"BLAKE"}});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    // The title prints before any row, yet its totals have to be right. The report takes one page,
    // so both names of each page variable answer 1.
    page.Bands.push_back({.Kind = TBandKind::ReportTitle,
                          .Name = "T",
                          .Height = 20,
                          .Objects = {TextAt("t", 0, 300, "[Page] [Page#] [TotalPages] [TotalPages#] [Line#]")}});
    page.Bands.push_back(RowsOf("STAFF", {TextAt("m", 0, 300, "[Line] [Line#]")}));
    TReportData data;
    data.Bind("STAFF", staff);
    // Outside a data band there is no line to count.
    EXPECT_EQ(FirstPageTexts(report, data), (QStringList{"1 1 1 1 0", "1 1", "2 2"}));
}

TEST(ReportData, TheCountOfPagesReachesAVariableAndAHighlightThatAskForIt)
{
    // Neither footer names the count in its text: one takes it from a variable, the other marks the last page.
    for (const bool variable : {true, false}) {
        TReport report;
        TReportPage& page = *report.FirstPage(TReportPageKind::Report);
        // The count of pages is known only when the last page is done, so the engine has to learn
        // in some way that a report depends on it. A search of the texts for the variable's name
        // would miss both of these footers.
        TReportObject footer = TextAt("f", 0, 300, variable ? "of [PAGES]" : "page [Page#]");
        if (variable)
            report.Variables.push_back({"PAGES", "TotalPages#"});
        else
            footer.HighlightCondition = "<Page#> = <TotalPages#>";
        page.Bands.push_back({.Kind = TBandKind::PageFooter, .Name = "F", .Height = 20, .Objects = {footer}});
        page.Bands.push_back(SplitRichBand(RichTextOf(NumberedLines())));
        TReportData none;
        const auto prepared = PrepareReport(std::make_shared<TReport>(report), none);
        const int count = prepared->PageCount();
        ASSERT_GE(count, 3);
        // The pages count from 0 here, while Page# counts from 1. With three pages the footer is
        // marked at index 2 alone, where 2 + 1 = 3.
        for (int n = 0; n < count; ++n)
            for (const TPreparedItem& item : prepared->Page(n).Items)
                if (item.Object->Name == "f") {
                    if (variable)
                        EXPECT_EQ(item.Text, QString("of %1").arg(count)) << n;
                    else
                        EXPECT_EQ(item.Highlighted, n + 1 == count) << n;
                }
    }
}

TEST(ReportData, TheDateIsTodaysAndTheTimeAndNowAreTheMomentOfPrinting)
{
    TReport report;
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back({.Kind = TBandKind::ReportTitle,
                           .Name = "T",
                           .Height = 60,
                           .Objects = {TextAt("d", 0, 300, "[Date]"), TextAt("t", 20, 300, "[Time]"),
                                       TextAt("n", 40, 300, "[Now]")}});
    TReportData data;
    // The time is taken on both sides of the run. If midnight passes in between, the report may
    // show the date of either side, so both are accepted.
    const QDateTime before = QDateTime::currentDateTime();
    const QStringList texts = FirstPageTexts(report, data);
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_THAT((QStringList{QLocale().toString(before.date(), QLocale::ShortFormat),
                             QLocale().toString(after.date(), QLocale::ShortFormat)}),
                testing::Contains(texts[0]));
    // The short form counts minutes: the moment is that of the start or of the end of the run.
    for (const QString& moment : {texts[1], texts[2]})
        EXPECT_THAT((QStringList{QLocale().toString(before, QLocale::ShortFormat),
                                 QLocale().toString(after, QLocale::ShortFormat)}),
                    testing::Contains(moment));
}

TEST(ReportData, AReportVariableIsTheValueOfItsExpressionOrElseItsText)
{
    TReport report;
    // One variable names another, in any letter case; a text that is no expression stands for itself.
    report.Variables = {{"Heading", "'Staff of ' + <dept>"}, {"Dept", "'ACCOUNTING'"}, {"Note", "see below"}};
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back({.Kind = TBandKind::ReportTitle,
                           .Name = "T",
                           .Height = 20,
                           .Objects = {TextAt("t", 0, 400, "[Heading] / [DEPT] / [Note]")}});
    TReportData none;
    EXPECT_EQ(FirstPageTexts(report, none), QStringList{"Staff of ACCOUNTING / ACCOUNTING / see below"});
    // Variables that name each other in a ring go round a few times and then stand for their texts.
    report.Variables = {{"Heading", "'Staff of ' + <Dept>"}, {"Dept", "<Heading>"}, {"Note", "see below"}};
    const QStringList ring = FirstPageTexts(report, none);
    ASSERT_EQ(ring.size(), 1);
    EXPECT_TRUE(ring[0].startsWith("Staff of Staff of ")) << ring[0];
    EXPECT_TRUE(ring[0].contains("'Staff of ' + <Dept> / ")) << ring[0];
    EXPECT_TRUE(ring[0].endsWith("<Heading> / see below")) << ring[0];
}

TEST(ReportData, ATextIsHighlightedOnTheRowsWhereItsConditionHolds)
{
    TMemoryDataSet staff({{"ENAME"}}, {{"KING"}, {"BLAKE"}, {"CLARK"}});
    TReport report;
    TReportObject name = TextAt("n", 0, 100, "[STAFF.\"ENAME\"]");
    // The condition is evaluated for each row: the lines are 1, 2 and 3, and only 2 mod 2 is 0, so
    // BLAKE is marked. The second object of the band has no condition and has to stay unmarked on
    // that same row.
    name.HighlightCondition = "<Line#> mod 2 = 0";
    name.HighlightColor = QColor(0x10, 0x20, 0x30);
    const TReportObject plain = TextAt("p", 100, 100, "[Line#]");
    report.FirstPage(TReportPageKind::Report)->Bands.push_back(RowsOf("STAFF", {name, plain}));
    TReportData data;
    data.Bind("STAFF", staff);
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), data);
    QStringList highlighted;
    for (const TPreparedItem& item : prepared->Page(0).Items) {
        if (item.Highlighted)
            highlighted << item.Text;
    }
    EXPECT_EQ(highlighted, QStringList{"BLAKE"});
}

TEST(ReportData, ABandTallerThanThePageStartsOnTheFirstPageUnlessOthersStandThere)
{
    for (const bool title : {false, true}) {
        TReport report;
        TReportPage& page = *report.FirstPage(TReportPageKind::Report);
        if (title)
            page.Bands.push_back(BandAt(TBandKind::ReportTitle, "Title", 0, {}, "Title"));
        TReportBand tall = BandAt(TBandKind::MasterData, "Tall", 40, {}, "Tall");
        tall.RowCount = 1;
        // The paper is given in millimetres and a band in pixels, 96 to an inch of 25.4 mm. Paper
        // 297 mm high is about 1123 pixels, and the band would then be about 3368. No page can
        // hold it, so moving it to a new page does not help once a page is empty: it has to print
        // there. With a title above it moves on once, which makes two pages.
        tall.Height = 3 * page.PaperHeight * 96 / 25.4;
        page.Bands.push_back(tall);
        TReportData none;
        const auto prepared = PrepareReport(std::make_shared<TReport>(report), none);
        ASSERT_EQ(prepared->PageCount(), title ? 2 : 1) << title;
        EXPECT_EQ(prepared->Page(prepared->PageCount() - 1).Texts(), QStringList{"Tall"}) << title;
    }
}

TEST(ReportData, AStretchedTextGrowsToItsLinesAndOneOfMaxHeightAlsoShrinksToThem)
{
    // The two flags compare the printed height with the designed one. When both are false, the
    // object has to keep its height exactly.
    struct TCase {
        TStretchMode Mode;
        double Height;
        QString Text;
        bool Grows, Shrinks;
    };
    const QString longText = "a text long enough to take a good many lines in a narrow object";
    // An object 18 pixels high and 60 wide is too small for the long text, and one 200 high is far
    // too large for "short". The first pair of sizes tells growing from not growing, the second
    // tells ActualHeight, which keeps the 200, from MaxHeight, which comes down to the text.
    for (const auto& [mode, height, text, grows, shrinks] : {TCase{TStretchMode::None, 18, longText, false, false},
                                                             {TStretchMode::ActualHeight, 18, longText, true, false},
                                                             {TStretchMode::MaxHeight, 18, longText, true, false},
                                                             {TStretchMode::ActualHeight, 200, "short", false, false},
                                                             {TStretchMode::MaxHeight, 200, "short", false, true}}) {
        TReport report;
        TReportObject object = TextAt("t", 0, 60, text);
        object.Rect.setHeight(height);
        object.Stretch = mode;
        report.FirstPage(TReportPageKind::Report)
            ->Bands.push_back({.Kind = TBandKind::MasterData,
                               .Name = "M",
                               .Height = height,
                               .RowCount = 1,
                               .Stretched = true,
                               .Objects = {object}});
        TReportData none;
        const auto prepared = PrepareReport(std::make_shared<TReport>(report), none);
        const double printed = prepared->Page(0).Items.at(0).Rect.height();
        EXPECT_EQ(printed > height, grows) << int(mode) << " " << height << " " << printed;
        EXPECT_EQ(printed < height, shrinks) << int(mode) << " " << height << " " << printed;
    }
}

TEST(ReportData, EachObjectOfABandThatRunsOverPagesPrintsOnceOnThePieceWhereItBegins)
{
    TReportObject rich = RichTextOf(NumberedLines());
    TReportBand band = SplitRichBand(rich);
    // A mark at the end of each line of the rich text, so that some stand exactly where a page cuts the band.
    QTextDocument document;
    // Laying the text out here gives the places of its lines before any report is prepared, so the
    // marks can be put where a cut may fall.
    LayOutRichText(document, rich, rich.Text);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const double top = document.documentLayout()->blockBoundingRect(block).top();
        for (int n = 0; n < block.layout()->lineCount(); ++n) {
            // The rich text is object 0, so the marks count from 1. They stand at 420, to the
            // right of the rich text, which is 400 wide.
            TReportObject mark =
                TextAt(QString("m%1").arg(band.Objects.size()), 420, 60, QString("mark %1").arg(band.Objects.size()));
            // A line's place counts from the top of its block. The block's top, the line's offset
            // in it and the line's height add up to the lower edge of the line in the whole text.
            // A page ends at such an edge, so a mark there touches both the piece above and the
            // piece below.
            mark.Rect.moveTop(top + block.layout()->lineAt(n).y() + block.layout()->lineAt(n).height());
            band.Objects.push_back(mark);
        }
    }
    ASSERT_GE(band.Objects.size(), 150u);
    TReport report;
    report.FirstPage(TReportPageKind::Report)->Bands.push_back(band);
    TReportData none;
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), none);
    ASSERT_GE(prepared->PageCount(), 3);
    QStringList marks;
    for (int page = 0; page < prepared->PageCount(); ++page)
        for (const QString& text : prepared->Page(page).Texts())
            if (text.startsWith("mark "))
                marks << text;
    // One less than the objects, since the rich text is not a mark. The total shows that no mark
    // was lost at a cut, and the set of distinct texts shows that none was printed on both pieces.
    EXPECT_EQ(marks.size(), qsizetype(band.Objects.size() - 1));
    EXPECT_EQ(QSet<QString>(marks.begin(), marks.end()).size(), marks.size()) << "none twice";
}

TEST(ReportData, AParagraphThatWrapsOverPagesIsCutBetweenItsLines)
{
    QStringList words;
    for (int n = 1; n <= 1500; ++n)
        words << QString("word%1").arg(n);
    // Taken for its size and its stretch mode; the text is replaced by a single paragraph. A
    // paragraph is one block, so cutting between blocks alone would find no place to break it.
    TReportObject rich = RichTextOf({});
    rich.Text = "<p>" + words.join(' ') + "</p>";
    TReport report;
    report.FirstPage(TReportPageKind::Report)->Bands.push_back(SplitRichBand(rich));
    // The ends of the lines that the paragraph wraps into.
    QTextDocument document;
    LayOutRichText(document, rich, rich.Text);
    std::vector<double> lineEnds;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const double top = document.documentLayout()->blockBoundingRect(block).top();
        for (int n = 0; n < block.layout()->lineCount(); ++n)
            lineEnds.push_back(top + block.layout()->lineAt(n).y() + block.layout()->lineAt(n).height());
    }
    ASSERT_GT(lineEnds.size(), 150u);
    TReportData none;
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), none);
    ASSERT_GE(prepared->PageCount(), 3);
    // Starts at the second page, because the first piece begins at 0, which is not the end of a
    // line. Each later piece has to begin where some line ends; an offset between two ends would
    // mean that a line was cut through its letters.
    for (int page = 1; page < prepared->PageCount(); ++page)
        for (const TPreparedItem& item : prepared->Page(page).Items)
            if (item.Object->Name == "r")
                EXPECT_TRUE(
                    std::ranges::any_of(lineEnds, [&](double end) { return std::abs(end - item.Offset) < 0.01; }))
                    << "page " << page + 1 << " starts at " << item.Offset;
}

TEST(ReportData, ABandThatMaySplitStartsOnTheNextPageWhereNotOneOfItsLinesFitsBelowTheOthers)
{
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    // A title that leaves less room on the first page than a line of the rich text needs.
    page.Bands.push_back({.Kind = TBandKind::ReportTitle,
                          .Name = "T",
                          .Height = page.PrintArea().height() - 4,
                          .Objects = {TextAt("t", 0, 60, "Staff")}});
    page.Bands.push_back(SplitRichBand(RichTextOf(NumberedLines())));
    TReportData none;
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), none);
    ASSERT_GE(prepared->PageCount(), 3);
    EXPECT_EQ(prepared->Page(0).Texts(), QStringList{"Staff"});
    // The list of texts alone might not show a thin piece of rich text, so the items are searched
    // for the object too.
    for (const TPreparedItem& item : prepared->Page(0).Items)
        EXPECT_NE(item.Object->Name, "r") << "no sliver of the first line under the title";
    // Set to false by the first piece that is found. The exchange sits behind the test of the
    // name, so other items do not use it up, and later pieces on the page skip the check. If no
    // piece turned up, it would still be true, and the last check would fail.
    bool first = true;
    for (const TPreparedItem& item : prepared->Page(1).Items)
        if (item.Object->Name == "r" && std::exchange(first, false))
            EXPECT_NEAR(item.Offset, 0, 0.01) << "the second page starts at the first line";
    EXPECT_FALSE(first) << "the rich text goes on on the second page";
}

/// The bounds of the dark pixels of a page painted on white.
QRect InkOf(const TPreparedPage& page)
{
    // One pixel stands for one unit of the page, so the bounds that come back can be compared with
    // the rectangles of the objects directly.
    QImage image(page.Size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.Paint(painter);
    // Painting has to be finished before the pixels are read.
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(PreparedPage, PaintsATextWhereItsAlignmentsPutIt)
{
    struct TCase {
        THorzAlign Horizontal;
        TVertAlign Vertical;
        // The third of the object, across and down, that the ink stands in.
        int Across, Down;
    };
    // The five cases take in each value of both alignments at least once, and two of them combine
    // different thirds, so an exchange of across and down would show.
    for (const auto& [horizontal, vertical, across, down] : {TCase{THorzAlign::Left, TVertAlign::Top, 0, 0},
                                                             {THorzAlign::Center, TVertAlign::Center, 1, 1},
                                                             {THorzAlign::Right, TVertAlign::Bottom, 2, 2},
                                                             {THorzAlign::Center, TVertAlign::Bottom, 1, 2},
                                                             {THorzAlign::Right, TVertAlign::Center, 2, 1}}) {
        TReportObject object = TextAt("t", 0, 300, "WW");
        object.Rect = QRectF(0, 0, 300, 90);
        object.HAlign = horizontal;
        object.VAlign = vertical;
        // The page points at the object, which is why the object is declared before it in the same
        // scope.
        const TPreparedPage page{.Size = QSizeF(300, 90),
                                 .Items = {{.Object = &object, .Rect = object.Rect, .Text = "WW"}}};
        const QRect ink = InkOf(page);
        ASSERT_FALSE(ink.isEmpty());
        // The object is 300 by 90, so its thirds are 100 across and 30 down. Ink centred at x =
        // 150 and y = 45 gives 150 / 100 = 1 and 45 / 30 = 1, the middle third both ways.
        EXPECT_EQ(ink.center().x() / 100, across) << int(horizontal) << " " << int(vertical);
        EXPECT_EQ(ink.center().y() / 30, down) << int(horizontal) << " " << int(vertical);
    }
}

TEST(PreparedPage, PaintsOnlyTheSidesOfAFrameThatItsObjectAsksFor)
{
    TReportObject framed = TextAt("f", 0, 200, "");
    framed.Rect = QRectF(10, 10, 200, 60);
    framed.FrameWidth = 2;
    // The middle of each side, left, right, top and bottom.
    const QPoint middles[]{{10, 40}, {210, 40}, {110, 10}, {110, 70}};
    const int sides[]{fsLeft, fsRight, fsTop, fsBottom};
    for (const int frame : {int(fsBottom), fsLeft | fsRight, fsTop | fsBottom | fsLeft | fsRight}) {
        framed.Frame = frame;
        const TPreparedPage page{.Size = QSizeF(220, 80), .Items = {{.Object = &framed, .Rect = framed.Rect}}};
        QImage image(page.Size.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page.Paint(painter);
        painter.end();
        for (int side = 0; side < 4; ++side) {
            // A square of three pixels around the middle, since a line two pixels wide may fall on
            // either side of the edge. One dark pixel in it is enough.
            const QRect around(middles[side] - QPoint(1, 1), QSize(3, 3));
            bool inked = false;
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    inked = inked || (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128);
            // Checked in both directions: a side that is asked for needs ink, and one that is not
            // needs to be bare. With left and right set, the middles at x = 10 and 210 are dark
            // and those of the top and bottom stay white.
            EXPECT_EQ(inked, (frame & sides[side]) != 0) << "frame " << frame << " side " << sides[side];
        }
    }
}

TEST(PreparedPage, PaintsALineFromCornerToCornerOfItsPlace)
{
    TReportObject line{.Kind = TObjectKind::Line, .Name = "l"};
    // A level line, a slanted one and an upright one. The first and the last have a height or a
    // width of zero, which Qt calls an empty rectangle, so a check for empty places before
    // painting would lose them.
    for (const QRectF& rect : {QRectF(10, 20, 200, 0), QRectF(10, 10, 200, 60), QRectF(30, 5, 0, 70)}) {
        line.Rect = rect;
        const QRect ink = InkOf({.Size = QSizeF(220, 80), .Items = {{.Object = &line, .Rect = rect}}});
        ASSERT_FALSE(ink.isEmpty()) << rect.x() << "," << rect.y();
        EXPECT_LE(std::abs(ink.left() - rect.left()), 1);
        EXPECT_LE(std::abs(ink.top() - rect.top()), 1);
        // A QRect ends at its last pixel, one less than left plus width, while a QRectF ends at
        // left plus width itself. The tolerance of one pixel covers that difference.
        EXPECT_LE(std::abs(ink.right() - rect.right()), 1);
        EXPECT_LE(std::abs(ink.bottom() - rect.bottom()), 1);
    }
}

TEST(PreparedPage, FillsAHighlightedTextOnlyOnTheRowsWhereItsConditionHeld)
{
    // The text is empty, so any ink comes from the fill.
    TReportObject marked = TextAt("h", 0, 200, "");
    marked.Rect = QRectF(10, 10, 200, 60);
    marked.HighlightColor = Qt::black;
    for (const bool highlighted : {false, true}) {
        const QRect ink = InkOf(
            {.Size = QSizeF(220, 80), .Items = {{.Object = &marked, .Rect = marked.Rect, .Highlighted = highlighted}}});
        // With the condition held, the fill covers the object's rectangle to the pixel; without
        // it, no ink is found and the bounds are the null rectangle.
        EXPECT_EQ(ink, highlighted ? QRect(10, 10, 200, 60) : QRect()) << highlighted;
    }
}

TEST(PreparedPage, APictureKeepsItsShapeUnlessItsObjectSaysOtherwise)
{
    QImage square(10, 10, QImage::Format_RGB32);
    square.fill(Qt::black);
    TReportObject picture{.Kind = TObjectKind::Picture, .Name = "p"};
    picture.Rect = QRectF(0, 0, 100, 50);
    picture.Picture = square;
    for (const bool keep : {true, false}) {
        picture.KeepAspectRatio = keep;
        const QRect ink = InkOf({.Size = QSizeF(100, 50), .Items = {{.Object = &picture, .Rect = picture.Rect}}});
        // The square of 10 by 10 may grow ten times across but only five times down. Keeping its
        // shape takes the smaller factor and gives 50 by 50; otherwise it is stretched to the full
        // 100 by 50.
        EXPECT_EQ(ink.size(), keep ? QSize(50, 50) : QSize(100, 50)) << keep;
    }
}

TEST(PreparedPage, PaintsATextOfWordWrapOnAsManyLinesAsItsWidthNeedsAndAnotherOnOne)
{
    for (const bool wrap : {true, false}) {
        TReportObject object = TextAt("t", 0, 60, "WW WW WW");
        object.Rect = QRectF(0, 0, 60, 90);
        object.WordWrap = wrap;
        // The page is wider than the object, 200 against 60, so a text that is not wrapped can run
        // on past the object and is still on the image.
        const TPreparedPage page{.Size = QSizeF(200, 90),
                                 .Items = {{.Object = &object, .Rect = object.Rect, .Text = "WW WW WW"}}};
        const QRect ink = InkOf(page);
        ASSERT_FALSE(ink.isEmpty());
        const double line = QFontMetricsF(object.Font.ToQFont()).height();
        // The ink of one line stays below the height of a line, while that of two or more spans at
        // least a full line and the capitals of the next. Half a line above one tells the two
        // apart.
        EXPECT_EQ(ink.height() > 1.5 * line, wrap) << ink.height() << " against a line of " << line;
    }
}

TEST(ReportData, ADataBandInColumnsFillsThemDownThenAcrossUnderItsHeader)
{
    // Three columns 5 mm apart on a page with room for the header and four rows.
    TMemoryDataSet rows({{"N", TFieldType::ftInteger}}, {});
    for (int row = 1; row <= 14; ++row)
        rows.AppendRecord({row});
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    // 50 mm less two margins of 10 leaves 30 mm, about 113 pixels. After the header of 20 pixels,
    // 93 are left, which is four rows of 20 in each column. Three columns hold 12 rows, so rows 13
    // and 14 go to a second page.
    page.PaperHeight = 50;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 10;
    // Returns a reference into the page's vector, which the next push may move elsewhere. It can
    // be used in the same statement, as for the header below, but not kept.
    const auto band = [&](TBandKind kind, const QString& name, double top, const QString& text) -> TReportBand& {
        TReportObject memo = TextAt(name + "Text", 0, 100, text);
        memo.Rect.setHeight(20);
        page.Bands.push_back({.Kind = kind, .Name = name, .Top = top, .Height = 20, .Objects = {memo}});
        return page.Bands.back();
    };
    band(TBandKind::Header, "Header", 10, "N").ReprintOnNewPage = true;
    band(TBandKind::MasterData, "Rows", 40, "row [Rows.\"N\"]");
    band(TBandKind::Footer, "Footer", 70, "[COUNT(Rows)] rows");
    // Looked up after the last band has been added, so this reference stays good for the changes
    // made further down.
    TReportBand& data = *page.FindBand("Rows");
    data.DataSet = "Rows";
    data.Columns = 3;
    data.ColumnGap = 5;
    TReportData bound;
    bound.Bind("ROWS", rows);

    const auto prepared = PrepareReport(std::make_shared<TReport>(report), bound);
    ASSERT_EQ(prepared->PageCount(), 2);
    const double mm = TReport::PixelsPerMillimetre, left = 10 * mm, top = 10 * mm;
    // The print area is 190 mm wide, and two gaps of 5 mm leave 180 mm, or 60 mm a column. The
    // left edges of the columns are then 65 mm apart.
    const double width = (190 * mm - 2 * 5 * mm) / 3, step = width + 5 * mm;
    // One map for each page, from a text to the places where it stands. A header appears several
    // times on one page, so a place alone would not do.
    std::map<QString, std::vector<QPointF>> at[2];
    for (int number = 0; number < 2; ++number)
        for (const TPreparedItem& item : prepared->Page(number).Items)
            at[number][item.Text].push_back(item.Rect.topLeft());
    // The number of places has to match too, so a text printed once too often fails like one in
    // the wrong place.
    const auto near = [](const std::vector<QPointF>& points, std::vector<QPointF> expected) {
        return points.size() == expected.size() && std::ranges::equal(points, expected, [](QPointF a, QPointF b) {
                   return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
               });
    };
    const std::vector<QPointF> headers{{left, top}, {left + step, top}, {left + 2 * step, top}};
    for (int number = 0; number < 2; ++number)
        EXPECT_TRUE(near(at[number]["N"], headers)) << "the header stands over each column on page " << number + 1;
    // The tuple holds the row, its page, its column and its line there, all but the row counted
    // from 0. A row is page * 12 + column * 4 + line + 1: for row 8 that is 0 + 4 + 3 + 1, the
    // foot of the second column, and row 13 is the first of the second page.
    for (const auto& [row, page, column, line] : {std::tuple(1, 0, 0, 0),
                                                  {4, 0, 0, 3},
                                                  {5, 0, 1, 0},
                                                  {8, 0, 1, 3},
                                                  {9, 0, 2, 0},
                                                  {12, 0, 2, 3},
                                                  {13, 1, 0, 0},
                                                  {14, 1, 0, 1}})
        EXPECT_TRUE(near(at[page]["row " + QString::number(row)], {{left + column * step, top + 20 + line * 20.0}}))
            << "row " << row;
    // Two rows stand in the first column of the second page, so the footer comes after the header
    // and two lines of 20 pixels.
    EXPECT_TRUE(near(at[1]["14 rows"], {{left, top + 20 + 2 * 20.0}})) << "the footer goes below the columns";

    // A width of their own narrows the columns; the file keeps the three values.
    data.ColumnWidth = 40;
    const auto narrow = PrepareReport(std::make_shared<TReport>(report), bound);
    const TPreparedItem& fifth = *std::ranges::find(narrow->Page(0).Items, QString("row 5"), &TPreparedItem::Text);
    // Row 5 opens the second column, which now begins one column of 40 mm and one gap of 5 mm from
    // the left.
    EXPECT_NEAR(fifth.Rect.left(), left + 45 * mm, 0.01);
    const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
    const TReportBand& back = *const_cast<TReport&>(read).FirstPage(TReportPageKind::Report)->FindBand("Rows");
    EXPECT_EQ(std::tuple(back.Columns, back.ColumnWidth, back.ColumnGap), std::tuple(3, 40.0, 5.0));

    // Where the last column is not the longest, the footer still starts at the left, below the longest.
    data.ColumnWidth = 0;
    // The report reads the bound set each time it is prepared, so the added rows show without
    // binding it again. Rows 13 to 16 fill the first column of page 2, and 17 and 18 begin the
    // second. A footer placed after the last row alone would stand beside the full column.
    for (int row = 15; row <= 18; ++row)
        rows.AppendRecord({row});
    // Here the first column of the second page is full, so the footer goes over to a third, under the header.
    const auto longer = PrepareReport(std::make_shared<TReport>(report), bound);
    ASSERT_EQ(longer->PageCount(), 3);
    std::map<QString, std::vector<QPointF>> last;
    for (const TPreparedItem& item : longer->Page(2).Items)
        last[item.Text].push_back(item.Rect.topLeft());
    // After the header and four rows, 100 of the 113 pixels are used, so a footer of 20 has to go
    // to page 3. No rows follow there, and the header stands once, over the left column, not three
    // times.
    EXPECT_TRUE(near(last["18 rows"], {{left, top + 20}}));
    EXPECT_TRUE(near(last["N"], {{left, top}}));

    // A header that is not reprinted stands on the first page alone.
    page.FindBand("Header")->ReprintOnNewPage = false;
    const auto once = PrepareReport(std::make_shared<TReport>(report), bound);
    ASSERT_GT(once->PageCount(), 1);
    EXPECT_TRUE(once->Page(0).Texts().contains("N"));
    for (int number = 1; number < once->PageCount(); ++number)
        EXPECT_FALSE(once->Page(number).Texts().contains("N")) << number;
}

TEST(ReportData, AReportPageThatPrintsOnThePreviousOneGoesOnBelowIt)
{
    TReport report;
    const auto titled = [](const QString& name, const QString& text, bool previous) {
        TReportPage page{.Kind = TReportPageKind::Report, .Name = name, .PrintOnPreviousPage = previous};
        page.Bands.push_back({.Kind = TBandKind::ReportTitle,
                              .Name = name + "Title",
                              .Height = 20,
                              .Objects = {TextAt(name + "t", 0, 200, text)}});
        page.Bands.push_back({.Kind = TBandKind::PageFooter,
                              .Name = name + "Footer",
                              .Height = 20,
                              .Objects = {TextAt(name + "f", 0, 200, "footer of " + name)}});
        page.Bands.push_back({.Kind = TBandKind::PageHeader,
                              .Name = name + "Header",
                              .Top = 30,
                              .Height = 20,
                              .Objects = {TextAt(name + "h", 0, 200, "header of " + name)}});
        return page;
    };
    // A new report already has a report page of its own. It is taken out so that the three pages
    // below are the ones that print; the data page stays.
    report.Pages.erase(std::ranges::find(report.Pages, TReportPageKind::Report, &TReportPage::Kind));
    report.Pages.push_back(titled("P1", "first", false));
    report.Pages.push_back(titled("P2", "second", true));
    report.Pages.push_back(titled("P3", "third", false));
    TReportData none;
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), none);
    // The second page goes on on the sheet of the first, so three report pages make two sheets.
    // The shared sheet gets the footer of P2, the last page on it, and not that of P1.
    ASSERT_EQ(prepared->PageCount(), 2);
    // A page that goes on below another has no page header in the middle of the sheet.
    EXPECT_EQ(prepared->Page(0).Texts(), (QStringList{"first", "header of P1", "second", "footer of P2"}));
    EXPECT_EQ(prepared->Page(1).Texts(), (QStringList{"third", "header of P3", "footer of P3"}));

    // The file keeps the choice.
    const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
    std::vector<bool> previous;
    for (const TReportPage& page : read.Pages)
        if (page.Kind == TReportPageKind::Report)
            previous.push_back(page.PrintOnPreviousPage);
    EXPECT_EQ(previous, (std::vector<bool>{false, true, false}));
}

TEST(ReportData, RowsThatTheHostWalksAnswerThroughItsVariablesAndItsTextsBeforeTheyPrint)
{
    TReport report;
    report.FirstPage(TReportPageKind::Data)
        ->DataSets.push_back({.Kind = TDataSetKind::Counted, .Name = "frxdTables", .UserName = "frxdTables"});
    TReportObject ddl{
        .Kind = TObjectKind::RichText, .Name = "TABLEDDL", .Rect = QRectF(200, 0, 200, 18), .AllowExpressions = false};
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back(RowsOf("frxdTables", {TextAt("name", 0, 200, "Table: [TABLE_NAME]"), ddl}));

    const QStringList tables{"DEPT", "EMP", "BONUS"};
    // The host's place in its list, shared by the callbacks below through references. The report
    // does not hold it; it only moves it and asks for values at it.
    int row = 0, begun = 0;
    TReportData data;
    // The report goes to the first row, prints while Eof is false and calls Next after each row.
    // Eof turns true at 3, so the callbacks that index the list by the row are needed for rows 0
    // to 2 alone.
    data.BindRows("frxdTables",
                  {.First = [&] { row = 0; }, .Next = [&] { ++row; }, .Eof = [&] { return row >= tables.size(); }});
    // An empty answer means that the host does not know the name, so the engine can go on looking
    // elsewhere. The return type is written out because the two returns differ in type.
    data.GetValue = [&](const QString& name) -> std::optional<TValue> {
        if (name == "TABLE_NAME")
            return tables[row];
        return std::nullopt;
    };
    // Called with the text about to print, which it may replace through the reference. It goes by
    // the object's name, so the text beside it stays as the report made it. The rich text has none
    // of its own, and all that it prints comes from here.
    data.BeforePrint = [&](const TReportObject& object, QString& text) {
        if (object.Name.toUpper() == "TABLEDDL")
            text = "<b>CREATE TABLE " + tables[row] + "</b>";
    };
    data.BeginDocument = [&] { ++begun; };
    EXPECT_EQ(FirstPageTexts(report, data),
              (QStringList{"Table: DEPT", "<b>CREATE TABLE DEPT</b>", "Table: EMP", "<b>CREATE TABLE EMP</b>",
                           "Table: BONUS", "<b>CREATE TABLE BONUS</b>"}));
    // Once for the whole report, not once for each of its three rows.
    EXPECT_EQ(begun, 1);

    // A data set of the host takes the place of the rows that the file counts out.
    TMemoryDataSet one({{"N", TFieldType::ftInteger}}, {{7}});
    TReportData hosted;
    hosted.Bind("frxdTables", one);
    hosted.GetValue = data.GetValue;
    // Left at 1 by hand, since these rows come from the bound set and no callback moves the host's
    // place. The field then gives 7, the variable gives the second table, EMP, and the set's
    // single row makes a single text.
    row = 1;
    report.FirstPage(TReportPageKind::Report)->Bands[0].Objects[0].Text = "[frxdTables.\"N\"] [TABLE_NAME]";
    EXPECT_EQ(FirstPageTexts(report, hosted), QStringList{"7 EMP"});
}

// An expression and the text that its value prints as. Numbers and truth values are compared in
// their printed form too.
struct TExpressionCase {
    QString Text;
    QString Value;
};

// Answers the questions an expression may ask while it is evaluated, without any report behind it.
// A field raises an error, a few names have fixed values, and an aggregate is empty, which is how
// the cases below get an empty operand.
class TNoData final : public IExpressionContext {
public:
    TValue FieldValue(const QString& dataSet, const QString&) override { throw EReportError("No data set " + dataSet); }
    // The names are compared letter by letter. An empty answer for an unknown name lets the
    // evaluation raise the error that the failing cases expect.
    std::optional<TValue> Variable(const QString& name) override
    {
        if (name == "Line#")
            return 4;
        if (name == "not_yet")
            return 2;
        // The same day as Moment but without a time, so Moment at 14:30 is the later of the two.
        // The pair also shows both ways in which a date prints.
        if (name == "Day")
            return TTimestamp(QDate(2026, 3, 1));
        if (name == "Moment")
            return TTimestamp(QDateTime(QDate(2026, 3, 1), QTime(14, 30)));
        return std::nullopt;
    }
    TValue Aggregate(const TExpressionNode&) override { return {}; }
};

TEST(ReportExpression, EvaluatesTheLanguageOfTheReport)
{
    TNoData context;
    // The values are chosen so that a wrong order gives another result. 10 - 4 - 3 is 3 from the
    // left but 9 from the right; 2 * 3 mod 4 is 6 mod 4 = 2, but 2 * (3 mod 4) would be 6. 17 mod
    // 5 - 17 div 5 is 2 - 3 = -1. The sum 0.1 + 0.2 has to print 0.3 without a trace of binary
    // rounding.
    for (const auto& [text, value] : {TExpressionCase{"1 + 2 * 3", "7"},
                                      {"0.1 + 0.2", "0.3"},
                                      // Subtraction and its kin take their operands in order, from the left.
                                      {"10 - 4 - 3", "3"},
                                      {"0.5 - 2", "-1.5"},
                                      {"10 / 4 / 5", "0.5"},
                                      {"17 mod 5 - 17 div 5", "-1"},
                                      {"'page ' + 1", "page 1"},
                                      {"<Line#> MOD 2 = 0", "True"},
                                      {"< Line# > mod 2 = 0", "True"},
                                      {"not (1 < 2) or 3 >= 3", "True"},
                                      // "and" binds tighter than "or", "not" tighter than both, and a comparison
                                      // takes whole sums; operators of one level take their operands from the left.
                                      {"1 = 1 or 1 = 2 and 1 = 2", "True"},
                                      {"not 1 = 2 and 1 = 2", "False"},
                                      {"not not 1 = 1", "True"},
                                      {"not not not 1 = 1", "False"},
                                      {"1 + 2 = 3", "True"},
                                      {"2 * 3 mod 4", "2"},
                                      // A number that is not exact prints to fifteen digits.
                                      {"1 / 3", "0.333333333333333"},
                                      {"12345678 / 8", "1543209.75"},
                                      {"<Moment> > <Day>", "True"},
                                      // Equal values pass <= and fail < and <>.
                                      {"2 <= 2", "True"},
                                      {"3 <= 2", "False"},
                                      {"2 < 2", "False"},
                                      {"2 <> 2", "False"},
                                      {"2 > 2", "False"},
                                      {"2 >= 3", "False"},
                                      {"IIF(2 > 1, 'yes', 'no')", "yes"},
                                      {"UpperCase('it''s')", "IT'S"},
                                      {"LowerCase('AbC')", "abc"},
                                      {"Trim('  a  b ')", "a  b"},
                                      // The length counts every character, the outer blanks too.
                                      {"Length(' ab ')", "4"},
                                      {"Length('')", "0"},
                                      {"-(7 div 2)", "-3"},
                                      {"10 / 4", "2.5"},
                                      // Values that are not exact add, subtract, multiply and turn their sign too.
                                      {"10 / 4 - 1", "1.5"},
                                      {"10 / 4 + 1", "3.5"},
                                      {"10 / 4 * 2", "5"},
                                      {"-(10 / 4)", "-2.5"},
                                      {"1 = 1 and 2 = 2", "True"},
                                      // A name that begins with a word of the language is a name all the same.
                                      {"not_yet * 3", "6"},
                                      // An empty value (here an aggregate over nothing) leaves a sum empty, and a text
                                      // joined to it stands alone.
                                      {"SUM(1) + 1", ""},
                                      {"1 - SUM(1)", ""},
                                      {"2 * SUM(1)", ""},
                                      {"-SUM(1)", ""},
                                      {"'n=' + SUM(1)", "n="}})
        EXPECT_EQ(PrintedValue(TExpression::Parse(text).Evaluate(context)), value) << text;

    // These fail while being parsed, before any value is asked for: a missing operand, an open
    // bracket, an open quote, an unknown sign, an aggregate without its argument, and 300 open
    // brackets, which have to end in an ordinary error as well.
    for (const QString& faulty : QStringList{"1 +", "(1", "'open", "1 $ 2", "SUM()", QString(300, u'(') + "1"})
        EXPECT_THROW(TExpression::Parse(faulty), EReportError) << faulty;
    // Here the call parses and evaluates, so the error may come from either step. Dividing by zero
    // is an error in all three forms, and so are unknown names and a wrong number of arguments.
    for (const QString& failing :
         {"1 / 0", "7 mod 0", "7 div 0", "Unknown", "Nope(1)", "<DS.\"F\">", "Trim('a', 'b')", "IIF(1 = 1, 2)"})
        EXPECT_THROW(TExpression::Parse(failing).Evaluate(context), EReportError) << failing;

    // Brackets hold an expression and the rest is plain text. The bracket inside the quotes of
    // 'a]' does not end the expression, and "[open", which has no end, stays in the text as it is.
    EXPECT_EQ(TTextTemplate::Parse("[1+1] and [ 'a]' ] [open").Evaluate(context), "2 and a] [open");
    // Double quotes guard brackets in the same way: "b]" and 'c' join to b]c, and the quoted [x]
    // is turned into capitals as a whole.
    EXPECT_EQ(TTextTemplate::Parse("[\"b]\" + 'c'] [UpperCase(\"[x]\")]").Evaluate(context), "b]c [X]");
    // A date prints in the short form of the locale, with its time only when it has one.
    EXPECT_EQ(TTextTemplate::Parse("[<Day>]").Evaluate(context),
              QLocale().toString(QDate(2026, 3, 1), QLocale::ShortFormat));
    EXPECT_EQ(TTextTemplate::Parse("[<Moment>]").Evaluate(context),
              QLocale().toString(QDateTime(QDate(2026, 3, 1), QTime(14, 30)), QLocale::ShortFormat));
    // With expressions turned off, the brackets are ordinary characters.
    EXPECT_EQ(TTextTemplate::Parse("[1+1]", false).Evaluate(context), "[1+1]");
}

TEST(ReportData, BandsThatFillThePrintAreaExactlyShareItsPageAndAHeaderOfColumnsThatDoesNotFitGoesOn)
{
    TMemoryDataSet rows({{"N", TFieldType::ftInteger}}, {});
    for (int row = 1; row <= 8; ++row)
        rows.AppendRecord({row});
    TReportData bound;
    bound.Bind("ROWS", rows);
    const auto texts = [](const TPreparedReport& prepared) {
        QList<QStringList> pages;
        for (int number = 0; number < prepared.PageCount(); ++number)
            pages << prepared.Page(number).Texts();
        return pages;
    };
    // An inch of print area, 96 pixels, holds four rows of 24 pixels, whether they may split or not.
    for (const bool split : {false, true}) {
        TReport report;
        TReportPage& page = *report.FirstPage(TReportPageKind::Report);
        // The default margins take 20 mm together, which leaves 25.4 mm, or one inch, to print on.
        page.PaperHeight = 25.4 + 20;
        TReportBand rowBand = BandAt(TBandKind::MasterData, "Rows", 0, "Rows", "row [Rows.\"N\"]");
        // Four rows make 4 * 24 = 96, the whole print area, so the fourth ends exactly on its
        // lower edge and has to count as fitting. If it did not, page 1 would end after three
        // rows, or a band that may split would leave a strip for the next page.
        rowBand.Height = 24;
        rowBand.AllowSplit = split;
        page.Bands.push_back(rowBand);
        const auto prepared = PrepareReport(std::make_shared<TReport>(report), bound);
        EXPECT_EQ(texts(*prepared),
                  (QList<QStringList>{{"row 1", "row 2", "row 3", "row 4"}, {"row 5", "row 6", "row 7", "row 8"}}))
            << split;
    }
    // A title that leaves no room for the header of the columns: the header and the columns start the next page.
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.PaperHeight = 25.4 + 20;
    TReportBand title = BandAt(TBandKind::ReportTitle, "Title", 0, {}, "title");
    // Of 96 pixels, 90 go to the title, and the 6 that remain are too few for the header.
    title.Height = 90;
    page.Bands.push_back(title);
    page.Bands.push_back(BandAt(TBandKind::Header, "Header", 100, {}, "N"));
    TReportBand rowBand = BandAt(TBandKind::MasterData, "Rows", 130, "Rows", "row [Rows.\"N\"]");
    rowBand.Columns = 2;
    page.Bands.push_back(rowBand);
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), bound);
    const QList<QStringList> pages = texts(*prepared);
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages[0], QStringList{"title"});
    // With two columns, the header prints over each of them before the first row. Had it stayed
    // behind on page 1, the rows would stand here without it.
    EXPECT_EQ(pages[1].mid(0, 3), (QStringList{"N", "N", "row 1"}));
}

TEST(PagesAsTable, GivesARowToEachLineAndAColumnToEachPlaceWhereTextsBegin)
{
    // The table is made from places and texts alone, so these items need no object.
    const auto item = [](double left, double top, const QString& text) {
        return TPreparedItem{.Object = nullptr, .Rect = QRectF(left, top, 40, 10), .Text = text};
    };
    TPreparedReport report(std::make_shared<const TReport>());
    // Texts begin at 0 and 100 here and at 50 on the next page, which makes three columns. The
    // last item is empty and stands at a place and on a line of its own; it must add neither a
    // column nor a row.
    report.Add({.Items = {item(0, 0, "NAME"), item(100, 0, "SAL"), item(0, 20, "KING"), item(100, 20, "5000"),
                          // Two texts that begin at the same place of a line share its cell.
                          item(0, 40, "Total"), item(0, 40, "of all"), item(100, 40, "29025"), item(30, 60, "")}});
    // A place where only a later page has a text is a column between the others.
    report.Add({.Items = {item(50, 0, "page 2")}});
    const auto table = PagesAsTable(report);
    ASSERT_EQ(table->FieldCount(), 3);
    QStringList rows;
    for (int row = 0; row < table->RecordCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->FieldCount(); ++column)
            cells += table->ValueAt(row, column).IsNull() ? "-" : table->ValueAt(row, column).ToString();
        rows += cells.join('|');
    }
    EXPECT_EQ(rows, QStringList({"NAME|-|SAL", "KING|-|5000", "Total of all|-|29025", "-|page 2|-"}));
    QStringList fields;
    for (const TField& field : table->Fields())
        fields += Format("%s:%d", field.FieldName, field.Size);
    // The size of a field is the length of its longest text: "Total of all" has 12 characters,
    // "page 2" has 6 and "29025" has 5. The two texts that share a cell count together, with the
    // blank between them.
    EXPECT_EQ(fields, QStringList({"Column1:12", "Column2:6", "Column3:5"}));
}

TEST(PreparedPage, APrinterTakesThePaperOfThePageTurnedAsItIs)
{
    struct TCase {
        double Width, Height;
        bool Landscape;
        QPageSize::PageSizeId Paper;
        QPageLayout::Orientation Orientation;
    };
    // The sizes are those of the paper upright, and the flag turns it. The last case is not turned
    // but is wider than it is high, so its layout has to be landscape all the same, on a size of
    // its own.
    for (const TCase& c : {TCase{210, 297, false, QPageSize::A4, QPageLayout::Portrait},
                           TCase{210, 297, true, QPageSize::A4, QPageLayout::Landscape},
                           TCase{215.9, 279.4, true, QPageSize::Letter, QPageLayout::Landscape},
                           TCase{100, 50, false, QPageSize::Custom, QPageLayout::Landscape}}) {
        TReportPage page;
        page.PaperWidth = c.Width;
        page.PaperHeight = c.Height;
        page.Landscape = c.Landscape;
        // The layout is worked out from the size in pixels alone; the page has no items, and
        // neither the millimetres nor the flag are passed on. The name of the paper and its
        // orientation have to be found again from that size.
        const QPageLayout layout = TPreparedPage{page.PaperPixels(), {}}.PaperLayout();
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << (c.Landscape ? " turned" : ""));
        EXPECT_EQ(layout.pageSize().id(), c.Paper);
        EXPECT_EQ(layout.orientation(), c.Orientation);
        const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
        // Turned paper changes places: Letter of 215.9 by 279.4 becomes 279.4 by 215.9. Going
        // through pixels and back costs a little, hence the half millimetre allowed below.
        const QSizeF expected = c.Landscape ? QSizeF(c.Height, c.Width) : QSizeF(c.Width, c.Height);
        EXPECT_NEAR(paper.width(), expected.width(), 0.5);
        EXPECT_NEAR(paper.height(), expected.height(), 0.5);
        // The places on a prepared page count from the corner of the paper, with the report's
        // margins already in them. A margin in the layout would move everything a second time.
        EXPECT_EQ(layout.margins(), QMarginsF());
    }
}

} // namespace
} // namespace quillon
