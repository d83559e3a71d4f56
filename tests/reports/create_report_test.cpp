/*
 * Tests the making of a report from chosen bands and queries, first on the builder alone and then
 * through the wizard, the view window and the designer. The builder tests need no database: they
 * set queries with given field names and check the bands, columns, SQL and page settings that
 * follow. The window tests share a fixture that gives each test a report folder of its own and
 * drives modal dialogs by scripts, which must be set up before the click that opens the dialog.
 * Many of them run the wizard first to store a report, then open it, edit it or break it.
 */
#include "controls/editors/property_grid.h"
#include "controls/icons.h"
#include "foundation/ini_file.h"
#include "foundation/support/write_faults.h"
#include "querybuilder/windows/modal_builder.h"
#include "reportengine/definition_file.h"
#include "reportengine/engine_language.h"
#include "reportengine/prepare.h"
#include "reportengine/support/sample_reports.h"
#include "reports/designer/report_designer.h"
#include "reports/preview/report_preview.h"
#include "reports/viewer/report_view.h"
#include "reports/windows.h"
#include "reports/wizard/create_report_wizard.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/support/shell_test.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace quillon {
namespace {

using namespace test;

// A band's code is stored in its Tag, by which the tests find it again. It also ends the tags of
// the band's columns: the middle column of the master data band, code 5, is tagged "Middle5", and
// that of its header, code 4, "Middle4".
constexpr int Title = 0, Summary = 1, PageHeader = 2, PageFooter = 3, MasterHeader = 4, MasterData = 5,
              MasterFooter = 6, DetailData = 8, SubdetailData = 11, GroupHeader = 13, GroupFooter = 14;

// The first callback gives the database component, the second the name of each new query. The
// counter lives in the second callback, so each builder numbers its queries from 1 and a test can
// expect "OraQuillonQuery1" whatever ran before it.
TReportBuilder Builder()
{
    return TReportBuilder([] { return TReportDatabase{.Name = "OraQuillonDatabase1", .DatabaseName = "ORCL"}; },
                          [n = 0]() mutable { return "OraQuillonQuery" + QString::number(++n); });
}

/// A master of departments, a detail of their employees and a subdetail of one column of each employee.
TReportBuilder ThreeLevels(const QString& subdetailColumn)
{
    TReportBuilder builder = Builder();
    // One call for each band, because Add takes only bands that are available when the call
    // starts: the detail needs the master in the report, and the subdetail needs the detail.
    builder.Add({MasterData});
    builder.Add({DetailData});
    builder.Add({SubdetailData});
    // The queries go from the top level down, since a lower band's query can be edited only once
    // the one above it has its own. The names come out in the same order: Query1 for the master,
    // Query2 for the detail, Query3 for the subdetail.
    builder.SetQuery(MasterData, "SELECT DEPTNO FROM DEPT", {"DEPTNO"});
    builder.SetQuery(DetailData, "SELECT EMPNO FROM EMP WHERE DEPTNO = :DEPTNO", {"EMPNO"});
    builder.SetQuery(SubdetailData, "SELECT " + subdetailColumn + " FROM EMP WHERE EMPNO = :EMPNO", {subdetailColumn});
    return builder;
}

// AvailableList alone is not enough, as it can hold codes that may not be chosen yet; the filter
// keeps the order of the list, which the tests compare too.
std::vector<int> Available(const TReportBuilder& builder)
{
    std::vector<int> codes;
    for (const int code : builder.AvailableList())
        if (builder.IsAvailable(code))
            codes.push_back(code);
    return codes;
}

// Looks on the first report page only. The reference points into the page's list of bands, so take
// it again after bands are added or removed. A missing band throws, which fails the test at that
// place with the code in the message.
const TReportBand& BandOf(TReportBuilder& builder, int code)
{
    for (const TReportBand& band : builder.Report.FirstPage(TReportPageKind::Report)->Bands)
        if (band.Tag == code)
            return band;
    throw EError("no band " + QString::number(code));
}

// The tags come in the order of the band's objects, so comparing the list checks both which
// columns there are and how they follow one another.
QStringList TagsOf(const TReportBand& band)
{
    QStringList tags;
    for (const TReportObject& memo : band.Objects)
        tags << memo.TagText;
    return tags;
}

TEST(ReportBuilder, OffersTheBandsThatTheChosenOnesAllow)
{
    // An empty report offers the four bands that stand alone and the master data. Headers, details
    // and groups wait for a master.
    TReportBuilder builder = Builder();
    EXPECT_EQ(Available(builder), (std::vector{Title, Summary, PageHeader, PageFooter, MasterData}));
    builder.AddAll();
    EXPECT_EQ(builder.ReportList(), (std::vector{Title, PageHeader, MasterData, PageFooter, Summary}))
        << "only the five available at start, in the order of the page";
    // A band already in the report is not offered, nor added, again.
    EXPECT_FALSE(builder.IsAvailable(Title));
    builder.Add({Title});
    // The band is counted twice over, in the builder's list and on the page, because a second
    // Title could slip into one of them without the other.
    EXPECT_EQ(std::ranges::count(builder.ReportList(), Title), 1);
    EXPECT_EQ(std::ranges::count_if(builder.Report.FirstPage(TReportPageKind::Report)->Bands,
                                    [](const TReportBand& band) { return band.Tag == Title; }),
              1);
    // With the master in the report, the bands that depend on it directly are offered. The
    // subdetail and the group footer are not, as they wait for the detail and the group header.
    EXPECT_EQ(Available(builder), (std::vector{MasterHeader, MasterFooter, DetailData, GroupHeader}));
    builder.Add({DetailData, GroupHeader, SubdetailData});
    EXPECT_FALSE(builder.InReport(SubdetailData)) << "it was not available when the others moved";
    EXPECT_EQ(Available(builder), (std::vector{MasterHeader, MasterFooter, SubdetailData, GroupFooter}));

    const auto& bands = builder.Report.FirstPage(TReportPageKind::Report)->Bands;
    EXPECT_TRUE(std::ranges::is_sorted(bands, {}, &TReportBand::Top));
    // Three bands stand above the master here, the title, the page header and the group header,
    // yet its top is 200, five steps of 40. The top does not follow from the number of bands above
    // it.
    EXPECT_EQ(BandOf(builder, MasterData).Top, 5 * 40);
    EXPECT_EQ(BandOf(builder, MasterData).Kind, TBandKind::MasterData);
    EXPECT_TRUE(BandOf(builder, DetailData).Stretched);

    // Removing the detail leaves the group header, which stands on the master. Removing the master
    // then takes the group header along, while the title, summary, page header and page footer
    // stay.
    builder.Remove({DetailData});
    EXPECT_EQ(builder.ReportList(), (std::vector{Title, PageHeader, GroupHeader, MasterData, PageFooter, Summary}));
    builder.Remove({MasterData});
    EXPECT_EQ(builder.ReportList(), (std::vector{Title, PageHeader, PageFooter, Summary}))
        << "the master's dependants go with it";
}

TEST(ReportBuilder, LaysTheFieldsOfAQueryOutAsColumnsOfTheBandAndItsHeader)
{
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    builder.SetQuery(MasterData, "SELECT DEPTNO, DNAME, LOC FROM DEPT", {"DEPTNO", "DNAME", "LOC"});
    // The first and last columns have tags of their own and the one between them is the middle
    // one. The number behind is the code of the band.
    EXPECT_EQ(TagsOf(BandOf(builder, MasterData)), (QStringList{"First5", "Middle5", "Last5"}));
    EXPECT_EQ(BandOf(builder, MasterData).Objects[1].Text, "[OraQuillonQuery1.\"DNAME\"]");
    EXPECT_EQ(BandOf(builder, MasterData).DataSet, "OraQuillonQuery1");
    EXPECT_EQ(builder.Query(MasterData)->Position, QPointF(28, 0)) << "beside the database, the page's first";

    // A header placed after the query gets the columns of the query, as wide as those of the band.
    builder.Add({MasterHeader});
    const TReportBand& header = BandOf(builder, MasterHeader);
    ASSERT_EQ(TagsOf(header), (QStringList{"First4", "Middle4", "Last4"}));
    // Equal rectangles keep each caption above its field. Only the text differs: the header has
    // the bare field name, the data band an expression that names the query.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(header.Objects[column].Rect, BandOf(builder, MasterData).Objects[column].Rect) << column;
    EXPECT_EQ(header.Objects[2].Text, "LOC");
    // The print area is 200 less 10, so 190 mm, which is 718 pixels after rounding. A third of
    // that is 239.33, cut to 239, so the columns together take 717 pixels and do not pass the
    // right margin.
    EXPECT_EQ(header.Objects[0].Rect.width(), std::floor(std::round((200 - 10) * 3.77953) / 3));

    // The same query again gives no second set of columns; one field is the first column.
    builder.SetQuery(MasterData, "SELECT DEPTNO, DNAME, LOC FROM DEPT", {"DEPTNO", "DNAME", "LOC"});
    EXPECT_EQ(BandOf(builder, MasterData).Objects.size(), 3u);
    // With a single field the column counts as the first, not as the last. The two columns of the
    // query before must also be gone, so setting a query replaces the objects of the band and does
    // not add to them.
    builder.SetQuery(MasterData, "SELECT DNAME FROM DEPT", {"DNAME"});
    EXPECT_EQ(TagsOf(BandOf(builder, MasterData)), QStringList{"First5"});
    builder.SetQuery(MasterData, "SELECT FROM NOWHERE", {});
    EXPECT_TRUE(BandOf(builder, MasterData).Objects.empty()) << "a query without fields has no columns";
    EXPECT_TRUE(BandOf(builder, MasterHeader).Objects.empty());
}

TEST(ReportBuilder, AColumnWrapsItsTextOnlyWhenWiderThanTwiceItsFontsSize)
{
    // Across 718 pixels of an A4 page, 35 columns are 20 pixels wide and 34 are 21; the font is of 10 points.
    for (const auto& [count, width, wraps] : {std::tuple{35, 20.0, false}, {34, 21.0, true}}) {
        // The print area is 718 pixels: 718 / 35 is 20.5, cut to 20, and 718 / 34 is 21.1, cut to
        // 21. Twice the font's 10 points is 20, so the two counts lie on either side of the limit,
        // and a width equal to it does not wrap.
        TReportBuilder builder = Builder();
        builder.Add({MasterData});
        QStringList fields;
        for (int n = 1; n <= count; ++n)
            fields << "C" + QString::number(n);
        builder.SetQuery(MasterData, "SELECT " + fields.join(", ") + " FROM T", fields);
        const TReportObject& memo = BandOf(builder, MasterData).Objects.at(0);
        ASSERT_EQ(memo.Rect.width(), width) << count;
        // The font's height is held in pixels: 10 points at 96 pixels to the inch are 13.3,
        // rounded to 13. Comparing the width with twice 13 would put the limit at 26, and both
        // columns would stay unwrapped.
        ASSERT_EQ(memo.Font.Height, 13);
        EXPECT_EQ(memo.WordWrap, wraps) << count;
    }
}

TEST(ReportBuilder, TheColumnsStartAsManyPixelsInAsTheLeftMarginHasMillimetres)
{
    struct Case {
        double Left, Right;
        double FirstX, Width;
    };
    // A4: Round(210 - 12.6) = 197, less 10 is 187 mm, Round(187 * 3.77953) = 707 pixels for three fields.
    for (const Case& test : {Case{10, 10, 10, 239}, Case{12.6, 10, 13, 235}, Case{0, 0, 0, 264}}) {
        // The margins are set before the query, because setting the query lays out the columns and
        // reads the margins then. For no margins at all, 210 mm are 794 pixels and a third of them
        // is 264.
        TReportBuilder builder = Builder();
        builder.Add({MasterData});
        TReportPage& page = *builder.Report.FirstPage(TReportPageKind::Report);
        page.LeftMargin = test.Left;
        page.RightMargin = test.Right;
        builder.SetQuery(MasterData, "SELECT DEPTNO, DNAME, LOC FROM DEPT", {"DEPTNO", "DNAME", "LOC"});
        const TReportBand& band = BandOf(builder, MasterData);
        ASSERT_EQ(band.Objects.size(), 3u);
        // The left margin's number is used as pixels, rounded: 12.6 gives 13. With a width of 235
        // the three columns start at 13, 248 and 483, each where the one before it ends.
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(band.Objects[column].Rect, QRectF(test.FirstX + column * test.Width, 0, test.Width, 20))
                << test.Left << " " << column;
        EXPECT_FALSE(band.Objects[0].AutoWidth) << "a column keeps its width";
    }

    // A memo wraps its words when it is wider than twice the font's size in points: 23 pixels for 10 points.
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    QStringList fields;
    for (int field = 1; field <= 30; ++field)
        fields << "F" + QString::number(field);
    // Thirty fields share 718 pixels: 23.9, cut to 23, which is just above the limit of 20.
    builder.SetQuery(MasterData, "SELECT * FROM WIDE", fields);
    const TReportObject& narrow = BandOf(builder, MasterData).Objects.at(0);
    EXPECT_EQ(narrow.Rect.width(), 23);
    EXPECT_TRUE(narrow.WordWrap);
}

TEST(ReportBuilder, AGroupConditionOnAMasterFieldSortsTheMasterQueryByIt)
{
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    builder.Add({GroupHeader});
    // The condition names a field of the master's query, so without that query there is nothing to
    // check it against and it is refused.
    EXPECT_FALSE(builder.SetGroupCondition("<OraQuillonQuery1.\"JOB\">")) << "no master query yet";
    builder.SetQuery(MasterData, "SELECT ENAME, JOB\r\nFROM EMP\r\nORDER BY ENAME", {"ENAME", "JOB"});
    ASSERT_TRUE(builder.CanEdit(GroupHeader));
    const QString sql = builder.QuerySQL(MasterData);
    struct Case {
        const char* Condition;
        bool Taken;
    };
    // Each of these is refused for its own reason: a bracket left open, a field that the query
    // does not have, text without a field, and text after a whole field. A refusal must leave the
    // SQL and the stored condition as they were.
    for (const Case& refused : {Case{"<OraQuillonQuery1.\"JOB\"", false}, Case{"OraQuillonQuery1.\"SAL\"", false},
                                Case{"no field", false}, Case{"<OraQuillonQuery1.\"JOB\"> +", false}}) {
        EXPECT_EQ(builder.SetGroupCondition(refused.Condition), refused.Taken) << refused.Condition;
        EXPECT_EQ(builder.QuerySQL(MasterData), sql) << refused.Condition;
        EXPECT_EQ(builder.GroupCondition(), "");
    }
    // Taking a condition does two things at once: it is stored in the group header and the master
    // query is sorted by its field. A group starts where the value changes, so rows that are not
    // sorted by it would give one job several groups.
    ASSERT_TRUE(builder.SetGroupCondition("<OraQuillonQuery1.\"JOB\">"));
    EXPECT_EQ(builder.GroupCondition(), "<OraQuillonQuery1.\"JOB\">");
    EXPECT_EQ(builder.QuerySQL(MasterData), "SELECT ENAME, JOB\r\nFROM EMP\r\nORDER BY JOB");
    // The angle brackets may be left out, and the condition is kept as typed. The sort field
    // replaces the one before it, so a second condition does not leave JOB in the clause.
    ASSERT_TRUE(builder.SetGroupCondition("OraQuillonQuery1.\"ENAME\""));
    EXPECT_EQ(builder.QuerySQL(MasterData), "SELECT ENAME, JOB\r\nFROM EMP\r\nORDER BY ENAME");
    EXPECT_EQ(BandOf(builder, GroupHeader).Condition, "OraQuillonQuery1.\"ENAME\"");

    // A field whose name is not plain upper case is sorted on by its quoted name, which is another column.
    builder.SetQuery(MasterData, "SELECT ENAME \"Name\", JOB FROM EMP", {"Name", "JOB"});
    // Unquoted, Name would be read as NAME, which this query does not have. The clause is new here
    // and comes on a line of its own after a plain line feed, since the query has no line break
    // whose kind could be taken over.
    ASSERT_TRUE(builder.SetGroupCondition("<OraQuillonQuery1.\"Name\">"));
    EXPECT_EQ(builder.QuerySQL(MasterData), "SELECT ENAME \"Name\", JOB FROM EMP\nORDER BY \"Name\"");
}

TEST(ReportBuilder, AGroupConditionReplacesOnlyTheOrderByClauseOfTheMasterQuery)
{
    struct Case {
        QString Sql;
        QString Sorted;
    };
    // The clause to replace is the one of the outer query, so the word ORDER in a string, a
    // comment, an OVER clause or a subquery must not be taken for it. What follows the clause,
    // such as FETCH FIRST, stays. A new clause starts on a new line: in the third case it would
    // otherwise become part of the comment that ends the query. The line break is of the kind that
    // the query already uses.
    const Case cases[] = {
        {"SELECT ENAME, JOB FROM EMP ORDER BY ENAME", "SELECT ENAME, JOB FROM EMP ORDER BY JOB"},
        {"SELECT ENAME, JOB FROM EMP", "SELECT ENAME, JOB FROM EMP\nORDER BY JOB"},
        {"SELECT ENAME, JOB FROM EMP WHERE JOB <> 'ORDER' /* ORDER */\r\n-- by ORDER\r\n",
         "SELECT ENAME, JOB FROM EMP WHERE JOB <> 'ORDER' /* ORDER */\r\n-- by ORDER\r\nORDER BY JOB"},
        {"SELECT ENAME, JOB, RANK() OVER (ORDER BY SAL) R FROM EMP ORDER BY SAL DESC, ENAME FETCH FIRST 5 ROWS ONLY",
         "SELECT ENAME, JOB, RANK() OVER (ORDER BY SAL) R FROM EMP ORDER BY JOB FETCH FIRST 5 ROWS ONLY"},
        {"SELECT ENAME, JOB\r\nFROM EMP\r\nORDER BY ENAME\r\n", "SELECT ENAME, JOB\r\nFROM EMP\r\nORDER BY JOB"},
        {"SELECT ENAME, JOB FROM EMP\r\nWHERE DEPTNO IN (SELECT DEPTNO FROM DEPT ORDER BY 1)\r\nGROUP BY ENAME, JOB",
         "SELECT ENAME, JOB FROM EMP\r\nWHERE DEPTNO IN (SELECT DEPTNO FROM DEPT ORDER BY 1)\r\nGROUP BY ENAME, "
         "JOB\r\nORDER BY JOB"},
    };
    for (const Case& test : cases) {
        // Each case has a fresh builder, so the query has the same name each time and no earlier
        // condition takes part.
        TReportBuilder builder = Builder();
        builder.Add({MasterData});
        builder.Add({GroupHeader});
        builder.SetQuery(MasterData, test.Sql, {"ENAME", "JOB"});
        EXPECT_TRUE(builder.SetGroupCondition("<OraQuillonQuery1.\"JOB\">")) << test.Sql;
        EXPECT_EQ(builder.QuerySQL(MasterData), test.Sorted);
    }
}

TEST(ReportBuilder, AGroupConditionNamesTheMasterQueryByItsName)
{
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    builder.Add({GroupHeader});
    builder.SetQuery(MasterData, "SELECT ENAME, JOB FROM EMP", {"ENAME", "JOB"});
    // The list holds the conditions ready for use, in brackets and with the query's name, one for
    // each field in the order of the query.
    EXPECT_EQ(builder.GroupConditionFields(),
              (QStringList{"<OraQuillonQuery1.\"ENAME\">", "<OraQuillonQuery1.\"JOB\">"}));
    // Refused are a name that no query has, a field without a query, and the name that the next
    // query would get but that is not in the report yet.
    for (const char* condition : {"<Nowhere.\"JOB\">", "<\"JOB\">", "<OraQuillonQuery2.\"JOB\">"}) {
        EXPECT_FALSE(builder.SetGroupCondition(condition)) << condition;
        EXPECT_EQ(builder.GroupCondition(), "") << condition;
        EXPECT_EQ(builder.QuerySQL(MasterData), "SELECT ENAME, JOB FROM EMP") << condition;
    }
    EXPECT_TRUE(builder.SetGroupCondition("<oraquillonquery1.\"JOB\">")) << "the engine finds a query in any case";
}

TEST(ReportBuilder, ClearsAndRemovesQueriesWithTheirDependants)
{
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    builder.Add({DetailData, GroupHeader});
    // The detail's query is chained to the master's when it is set, so the detail cannot be edited
    // before the master has one.
    EXPECT_FALSE(builder.CanEdit(DetailData)) << "the master's query comes first";
    builder.SetQuery(MasterData, "SELECT DEPTNO FROM DEPT", {"DEPTNO"});
    ASSERT_TRUE(builder.CanEdit(DetailData));
    builder.SetQuery(DetailData, "SELECT ENAME FROM EMP WHERE DEPTNO = :DEPTNO", {"ENAME"});
    // The chain is kept by name: Master holds the name of the master's query. The Tag ties the
    // query to its band by the band's code.
    EXPECT_EQ(builder.Query(DetailData)->Master, "OraQuillonQuery1");
    EXPECT_EQ(builder.Query(DetailData)->Tag, DetailData);
    // The answer tells whether the user has to be asked first. It looks down the chain only:
    // clearing the detail's query leaves the master's alone.
    EXPECT_TRUE(builder.ClearingClearsOthers(MasterData));
    EXPECT_FALSE(builder.ClearingClearsOthers(DetailData));
    {
        // A group stands on the master's fields too, with or without a detail query.
        TReportBuilder grouped = Builder();
        grouped.Add({MasterData});
        grouped.Add({GroupHeader});
        EXPECT_FALSE(grouped.ClearingClearsOthers(MasterData)) << "no query to clear yet";
        grouped.SetQuery(MasterData, "SELECT DEPTNO FROM DEPT", {"DEPTNO"});
        EXPECT_TRUE(grouped.ClearingClearsOthers(MasterData));
        EXPECT_TRUE(grouped.RemovalClearsOthers({MasterData}));
    }
    EXPECT_TRUE(builder.RemovalClearsOthers({MasterData}));
    EXPECT_FALSE(builder.RemovalClearsOthers({DetailData}));

    // The database component comes with the first query. Its Tag is -1, which is no band's code,
    // so it cannot be mistaken for the query of a band. The script opens the connection when the
    // report runs, and so it must name a component that exists.
    const TReportDatabase& database = builder.Report.FirstPage(TReportPageKind::Data)->Databases.front();
    EXPECT_EQ(database.Tag, -1);
    EXPECT_EQ(builder.Report.Script, "begin\r\n\r\n OraQuillonDatabase1.Connected:=True;\r\nend.");

    // Clearing goes down the chain as removal does, but takes only the queries and the columns
    // made from them. The detail band stays in the report, empty and ready for a new query.
    builder.ClearQuery(MasterData);
    EXPECT_FALSE(builder.HasQuery(MasterData));
    EXPECT_FALSE(builder.HasQuery(DetailData));
    EXPECT_TRUE(builder.InReport(DetailData)) << "clearing keeps the bands";
    EXPECT_TRUE(BandOf(builder, DetailData).Objects.empty());

    // A blank query clears the band's query as clearing it does.
    builder.SetQuery(MasterData, "SELECT DEPTNO FROM DEPT", {"DEPTNO"});
    builder.SetQuery(MasterData, " \r\n", {});
    EXPECT_FALSE(builder.HasQuery(MasterData));

    builder.SetQuery(MasterData, "SELECT DEPTNO FROM DEPT", {"DEPTNO"});
    // After the removal neither the builder's list nor the page may keep the detail or the group
    // header, as both would refer to a master that is gone.
    builder.Remove({MasterData});
    // The bands that stood on the master go with it, from the lists and from the page.
    EXPECT_EQ(builder.ReportList(), std::vector<int>());
    EXPECT_TRUE(builder.Report.FirstPage(TReportPageKind::Report)->Bands.empty());
    // The bands are added again one by one and get no queries, so the data page must stay empty
    // from here on.
    builder.Add({MasterData});
    builder.Add({DetailData});
    builder.Add({SubdetailData});
    // Only the direct parent is named, and the subdetail goes along. The checks below show that
    // the database component and its line in the script went with the last query.
    builder.Remove({DetailData});
    EXPECT_EQ(builder.ReportList(), std::vector<int>{MasterData}) << "a subdetail stands on its detail";
    EXPECT_TRUE(builder.Report.FirstPage(TReportPageKind::Data)->DataSets.empty());
    EXPECT_TRUE(builder.Report.FirstPage(TReportPageKind::Data)->Databases.empty());
    EXPECT_FALSE(builder.Report.Script.contains("OraQuillonDatabase1")) << "the script names no component that is gone";
}

TEST(ReportBuilder, ASubdetailQueryWaitsForTheDetailQueryAndGoesWithIt)
{
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    builder.Add({DetailData});
    builder.Add({SubdetailData});
    // A master's query is not enough for the subdetail, which hangs on the detail's. Only the
    // level directly above opens a band for editing.
    builder.SetQuery(MasterData, "SELECT DEPTNO FROM DEPT", {"DEPTNO"});
    EXPECT_FALSE(builder.CanEdit(SubdetailData)) << "the detail's query comes first";
    builder.SetQuery(DetailData, "SELECT EMPNO FROM EMP WHERE DEPTNO = :DEPTNO", {"EMPNO"});
    EXPECT_TRUE(builder.CanEdit(SubdetailData));
    // The two questions look at different things. Clearing asks for queries that depend on this
    // one, and there is none yet. Removal asks for bands, and the subdetail band is already there
    // without a query.
    EXPECT_FALSE(builder.ClearingClearsOthers(DetailData)) << "no query stands on the detail's yet";
    EXPECT_TRUE(builder.RemovalClearsOthers({DetailData})) << "the subdetail band goes with its detail";
    builder.SetQuery(SubdetailData, "SELECT SAL FROM EMP WHERE EMPNO = :EMPNO", {"SAL"});
    EXPECT_TRUE(builder.ClearingClearsOthers(DetailData));
}

TEST(ReportBuilder, ClearingAQueryClearsTheQueriesThatStandOnIt)
{
    const std::vector<int> data{MasterData, DetailData, SubdetailData};
    // The list's type is spelled out, as it cannot be deduced from nested braces. Each pair gives
    // the level to clear and the levels that must survive: clearing the detail leaves only the
    // master.
    for (const auto& [cleared, kept] : std::initializer_list<std::pair<int, std::vector<int>>>{
             {MasterData, {}}, {DetailData, {MasterData}}, {SubdetailData, {MasterData, DetailData}}}) {
        SCOPED_TRACE(cleared);
        TReportBuilder builder = ThreeLevels("ENAME");
        builder.ClearQuery(cleared);
        std::vector<int> queries, columns;
        // Queries and columns are gathered apart, so a band that lost its query but kept its
        // fields, or the other way round, shows up as a difference between the two lists.
        for (const int code : data) {
            if (builder.HasQuery(code))
                queries.push_back(code);
            if (!BandOf(builder, code).Objects.empty())
                columns.push_back(code);
        }
        EXPECT_EQ(queries, kept);
        EXPECT_EQ(columns, kept) << "a band whose query is cleared loses its columns";
    }
}

TEST(ReportBuilder, StylesFrameAndFillTheColumnsOfTheDeepestDataBand)
{
    struct TCase {
        TReportStyle Style;
        std::vector<int> Frames;
        std::vector<bool> Filled;
        bool Highlighted;
    };
    const int all = fsLeft | fsRight | fsTop | fsBottom;
    // One row for each style, with the frame and the fill of the three columns. The vertical strip
    // fills the first and third column, while the horizontal strip fills none and instead
    // highlights lines by a condition on the line number.
    const TCase cases[]{
        {TReportStyle::Simple, {0, 0, 0}, {false, false, false}, false},
        {TReportStyle::Vertical, {fsRight, fsRight, fsLeft | fsRight}, {false, false, false}, false},
        {TReportStyle::Horizontal, {fsTop, fsTop, fsTop}, {false, false, false}, false},
        {TReportStyle::Grid, {all, all, all}, {false, false, false}, false},
        {TReportStyle::VerticalStrip, {0, 0, 0}, {true, false, true}, false},
        {TReportStyle::HorizontalStrip, {0, 0, 0}, {false, false, false}, true},
    };
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    builder.Add({MasterHeader});
    builder.SetQuery(MasterData, "SELECT A, B, C FROM T", {"A", "B", "C"});
    // The same builder goes through all the styles, so each must also take away what the one
    // before it set. The horizontal strip comes straight after the vertical one and expects
    // columns without a fill.
    for (const TCase& test : cases) {
        builder.ApplyStyle(test.Style);
        // The header takes the same style as the data band, so that the lines of a grid run on
        // from the captions into the rows.
        for (const int code : {MasterData, MasterHeader}) {
            const auto& memos = BandOf(builder, code).Objects;
            for (int column = 0; column < 3; ++column) {
                SCOPED_TRACE(testing::Message() << int(test.Style) << " band " << code << " column " << column);
                EXPECT_EQ(memos[column].Frame, test.Frames[column]);
                EXPECT_EQ(memos[column].Fill.isValid(), test.Filled[column]);
                EXPECT_EQ(memos[column].HighlightCondition, test.Highlighted ? "<Line#> MOD 2 = 0" : QString());
            }
        }
    }
}

TEST(ReportBuilder, StylesTheSubdetailBandWhereThereIsOne)
{
    TReportBuilder builder = ThreeLevels("SAL");
    // Of three data bands only the deepest is styled. The detail's frame of 0 shows that the style
    // did not reach the band above.
    builder.ApplyStyle(TReportStyle::Grid);
    EXPECT_EQ(BandOf(builder, SubdetailData).Objects.at(0).Frame, fsLeft | fsRight | fsTop | fsBottom);
    EXPECT_EQ(BandOf(builder, DetailData).Objects.at(0).Frame, 0);
    // The columns that the last page lays out again keep the chosen style.
    builder.Finish({.Columns = 2});
    EXPECT_EQ(BandOf(builder, SubdetailData).Objects.at(0).Frame, fsLeft | fsRight | fsTop | fsBottom);
}

TEST(ReportBuilder, TakesThePageOptionsAsTyped)
{
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    builder.Finish({.PaperCode = 11, .Left = "10", .Top = "12.5", .Right = "7", .Bottom = "0"});
    // The reference stays on the builder's own page, so after each Finish below it shows the
    // settings that this call left.
    const TReportPage& page = *builder.Report.FirstPage(TReportPageKind::Report);
    EXPECT_EQ(page.PaperSize, 11);
    EXPECT_EQ(QSizeF(page.PaperWidth, page.PaperHeight), QSizeF(148, 210));
    EXPECT_EQ(page.LeftMargin, 10) << "millimetres stay millimetres";
    EXPECT_EQ(page.TopMargin, 12.5);
    EXPECT_EQ(page.RightMargin, 7);
    // Without page numbering no footer is added. The second Finish turns numbering on, and the
    // band must then appear by itself.
    EXPECT_FALSE(builder.InReport(PageFooter));

    builder.Finish({.PaperCode = CustomPaperCode,
                    .Width = "wide",
                    .Height = "300",
                    .Left = "x",
                    .TwoPass = true,
                    .PageNumbering = true});
    // Width and height stand or fall together: "wide" cannot be read, and the readable height of
    // 300 is dropped with it. The stored code becomes 9 for A4, no longer the custom one, so code
    // and size agree.
    EXPECT_EQ(page.PaperSize, 9) << "an unreadable custom size is A4";
    EXPECT_EQ(page.PaperWidth, 210);
    // The margins are taken as a group as well. Only the left one is unreadable here, and the 10
    // mm set by the call before must not stay behind either.
    EXPECT_EQ(page.LeftMargin, 0) << "one unreadable margin sets all four to 0";
    EXPECT_EQ(page.BottomMargin, 0);
    EXPECT_TRUE(builder.Report.DoublePass);
    ASSERT_TRUE(builder.InReport(PageFooter));
    EXPECT_EQ(BandOf(builder, PageFooter).Objects.at(0).Text, "page [page#] from [totalpages]");
    EXPECT_EQ(BandOf(builder, PageFooter).Objects.at(0).HAlign, THorzAlign::Right);
    EXPECT_EQ(BandOf(builder, PageFooter).Objects.at(0).Rect, QRectF(100, 0, 96, 20));
    EXPECT_TRUE(BandOf(builder, PageFooter).Objects.at(0).AutoWidth);

    EXPECT_FALSE(page.PrintOnPreviousPage);
    // The custom size is kept as typed although the page lies on its side: 100 by 150 is not
    // turned into 150 by 100.
    builder.Finish({.PaperCode = CustomPaperCode,
                    .Width = "100",
                    .Height = "150",
                    .Landscape = true,
                    .PrintOnPreviousPage = true});
    EXPECT_TRUE(page.PrintOnPreviousPage);
    EXPECT_EQ(page.PaperSize, CustomPaperCode);
    EXPECT_EQ(QSizeF(page.PaperWidth, page.PaperHeight), QSizeF(100, 150));
    EXPECT_TRUE(page.Landscape);
    // A side of zero or less reads as a number but makes no sheet, so both sides fall back to A4.
    // Each pair has one good side, which shows that one bad side is enough.
    for (const auto& [width, height] : {std::pair{"100", "0"}, {"100", "-150"}, {"0", "150"}}) {
        builder.Finish({.PaperCode = CustomPaperCode, .Width = width, .Height = height});
        EXPECT_EQ(page.PaperSize, 9) << width << " x " << height << " is no sheet";
        EXPECT_EQ(QSizeF(page.PaperWidth, page.PaperHeight), QSizeF(210, 297)) << width << " x " << height;
    }
}

TEST(ReportBuilder, PrintsTheDataBandsInColumnsOfTheWidthThatTheGapLeaves)
{
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    builder.Add({MasterHeader, DetailData});
    builder.SetQuery(MasterData, "SELECT DEPTNO, DNAME, LOC FROM DEPT", {"DEPTNO", "DNAME", "LOC"});
    builder.SetQuery(DetailData, "SELECT ENAME FROM EMP", {"ENAME"});
    // Finish lays the fields out anew, though the queries were set before it: from now on the
    // width to share is that of one column and not that of the page.
    builder.Finish({.Left = "10", .Top = "10", .Right = "10", .Bottom = "10", .Columns = 3, .Gap = "5"});
    // 190 mm across less two gaps of 5 mm, in three columns.
    const double column = 60, fieldWidth = std::floor(std::round(column * 3.77953) / 3);
    for (const int code : {MasterData, DetailData}) {
        const TReportBand& band = BandOf(builder, code);
        EXPECT_EQ(std::tuple(band.Columns, band.ColumnWidth, band.ColumnGap), std::tuple(3, column, 5.0)) << code;
    }
    const TReportBand& master = BandOf(builder, MasterData);
    ASSERT_EQ(master.Objects.size(), 3u);
    // The third field starts at 2 * 75 = 150. Counting starts at 0 and not at the left margin's
    // 10, as it does for a page without columns.
    EXPECT_EQ(master.Objects[2].Rect, QRectF(2 * fieldWidth, 0, fieldWidth, 20)) << "the fields share one column";
    EXPECT_EQ(BandOf(builder, MasterHeader).Objects[2].Rect, master.Objects[2].Rect);
    // The detail has a single field, so it takes the whole column of 227 pixels. Each data band
    // divides the same column by its own number of fields.
    EXPECT_EQ(BandOf(builder, DetailData).Objects[0].Rect.width(), std::floor(std::round(column * 3.77953)));
    EXPECT_EQ(builder.DataColumns(), std::pair(3, 5.0));

    // The file keeps them as typed.
    const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(builder.Report));
    TReportBuilder back = Builder();
    back.Report = read;
    EXPECT_EQ(back.DataColumns(), std::pair(3, 5.0));

    // Two columns are columns too: 190 mm less one gap, halved.
    builder.Finish({.Left = "10", .Top = "10", .Right = "10", .Bottom = "10", .Columns = 2, .Gap = "10"});
    // 90 mm are 340.2 pixels, rounded to 340. The gap is the one between the columns only;
    // counting one for each column would leave 85 mm.
    EXPECT_EQ(BandOf(builder, DetailData).Objects[0].Rect.width(), std::floor(std::round(90 * 3.77953)));
    EXPECT_EQ(builder.DataColumns(), std::pair(2, 10.0));
    // A gap that does not read leaves the columns side by side.
    builder.Finish({.Left = "10", .Top = "10", .Right = "10", .Bottom = "10", .Columns = 2, .Gap = "wide"});
    EXPECT_EQ(builder.DataColumns(), std::pair(2, 0.0));
    // The gap counts as 0, which leaves 190 / 2 = 95 mm, or 359 pixels. The number of columns is
    // kept although the gap was not readable.
    EXPECT_EQ(BandOf(builder, DetailData).Objects[0].Rect.width(), std::floor(std::round(95 * 3.77953)));

    // No columns: the fields fill the print area again.
    builder.Finish({.Left = "10", .Top = "10", .Right = "10", .Bottom = "10", .Columns = 0, .Gap = "5"});
    // A column width of 0 stands for no columns. The gap of 5 is still passed and must have no
    // effect: the fields are 239 pixels wide again, a third of 718.
    EXPECT_EQ(BandOf(builder, MasterData).ColumnWidth, 0);
    EXPECT_EQ(BandOf(builder, MasterData).Objects[0].Rect.width(), std::floor(std::round(190 * 3.77953) / 3));
}

// The base of the window tests. It registers the report windows, points the test database at a
// folder of its own and offers helpers that run the wizard and read the preview. The wizard runs
// modally, so a test's steps and checks on it mostly stand in a callback that is called while
// Execute has not returned yet.
class CreateReport : public TShellTest {
protected:
    CreateReport()
    {
        RegisterReportsWindows();
        Database.ReportDir = folder.path();
    }
    // The hook is global and outlives the fixture. Left set, it would reach for databases of a
    // test that is over.
    ~CreateReport() override { ReportDatabaseConnectHook = nullptr; }

    /// Saves the report as source.fr3 in the folder, for the wizard to import, and gives its path.
    QString SaveAsSource(const TReport& report) const
    {
        const QString source = folder.filePath("source.fr3");
        TReportDefinitionFile::Save(report, source);
        return source;
    }

    // Exactly one entry must have the caption. The assertion leaves only this helper and not the
    // test that called it, so the test goes on after a failure here.
    static void Pick(QListWidget& list, const QString& caption)
    {
        list.clearSelection();
        const auto found = list.findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        // Both calls are made so that the entry is the current one and is also selected, whatever
        // selection mode the list has.
        list.setCurrentItem(found.first());
        found.first()->setSelected(true);
        Settle();
    }

    /// Moves each band of the list to the report, in turn.
    static void MoveToReport(TDriver& ui, QListWidget& bands, std::initializer_list<QString> captions)
    {
        // The order of the captions matters, as a band may be offered only after an earlier one
        // has moved: "Detail data" needs "Master data" to be in the report.
        for (const QString& caption : captions) {
            Pick(bands, caption);
            ui.Click("aMoveToReport");
        }
    }

    /// The view of the report Staff from its file, marked as changed, and its list of reports; none where it shows no
    /// preview.
    std::pair<TfmOraViewReport*, QComboBox*> ViewChangedStaff()
    {
        // Expects Staff.fr3 in the report folder. Only the mark is set and the report itself is
        // not altered, which is enough to make the window ask before it leaves the report.
        TfmOraViewReport* window = OpenReportView("Staff", ReportType::File, Database);
        if (!window || !window->Preview())
            return {};
        window->SetModified(true);
        return {window, &TDriver(*window).Find<QComboBox>("cbReports")};
    }

    /// Runs the wizard on a master band of DEPT and a detail band of EMP with the grid style, saving as asked.
    bool RunWizard(const QString& name, bool toFile, bool createRepository = false,
                   const std::function<void(TDriver&)>& finish = {})
    {
        auto wizard = CreateForm<TfmOraCreateReport>();
        // One query for each click on aEdit, in the order of the clicks below: the master's first,
        // then the detail's, whose :DEPTNO refers to a column of the master. A third click would
        // find the list empty.
        QStringList queries{"SELECT DEPTNO, DNAME FROM DEPT ORDER BY DEPTNO",
                            "SELECT ENAME, SAL FROM EMP WHERE DEPTNO = :DEPTNO ORDER BY ENAME"};
        // Stands in for the query builder: it fills in the SQL and reports that the user agreed,
        // so no second window opens.
        wizard->EditQuerySQL = [&](TOraDatabase&, QString& sql) {
            sql = queries.takeFirst();
            return true;
        };
        TDialogScript script;
        // Expect only stores these steps. They run when Execute shows the wizard, and the
        // references they hold are good because Execute returns before this method does.
        script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
            ui.Set("edReportName", name);
            if (toFile)
                ui.Click("rbSaveFile");
            if (createRepository) {
                // The question comes up within the click on Next, so its script has to exist
                // before the click. Yes creates the repository, and the wizard then goes on to the
                // bands by itself.
                TDialogScript question;
                question.ExpectMessage("There is no report repository in database", ModalResult::Yes);
                ui.Click("buNext");
            } else {
                ui.Click("buNext");
            }
            MoveToReport(ui, *wizard->tlBands, {"Master data", "Master header", "Detail data"});
            Pick(*wizard->tlReports, "Master_data");
            ui.Click("aEdit");
            Pick(*wizard->tlReports, "Detail_data");
            ui.Click("aEdit");
            // The plain style is the one marked until another is chosen.
            ui.Click("buNext");
            // The marks are checked on the way, so every test that uses this helper also tests
            // that choosing the grid takes the mark off the plain style.
            EXPECT_TRUE(ui.IsChecked("aSimple"));
            ui.Click("aGrid");
            EXPECT_FALSE(ui.IsChecked("aSimple"));
            ui.Click("buNext");
            ui.Set("cbSize", "A5 148 x 210 mm");
            if (finish)
                finish(ui);
            ui.Click("buNext");
        });
        // The proposed name and kind are only the starting point. The steps above overwrite the
        // name, and choose the file when asked for one.
        return wizard->Execute(&Database, "newreport", ReportType::Repository);
    }

    // Texts of all the pages in one list, so a check does not depend on where a page ends. The
    // window must have a preview, as the pointer is used unchecked.
    QStringList PreviewTexts(const TfmOraViewReport& window) const
    {
        QStringList texts;
        const TPreparedReport& pages = window.Preview()->Report();
        for (int page = 0; page < pages.PageCount(); ++page)
            texts << pages.Page(page).Texts();
        return texts;
    }

    QStringList ExpectedRows() const
    {
        // The captions come from the master header and are therefore expected first, ahead of any
        // row.
        QStringList lines{"DEPTNO", "DNAME"};
        for (const QStringList& dept : Sandbox.Rows("SELECT DEPTNO, DNAME FROM DEPT ORDER BY DEPTNO")) {
            // A department without employees is left out, as its detail band has nothing to print.
            const auto staff = Sandbox.Rows("SELECT ENAME, SAL FROM EMP WHERE DEPTNO = " + dept[0] + " ORDER BY ENAME");
            if (!staff.isEmpty())
                lines << dept;
            // Appending a row adds its columns as separate entries, name and then salary, because
            // the preview holds one text for each field.
            for (const QStringList& emp : staff)
                lines << emp;
        }
        return lines;
    }

    // A temporary directory that is deleted with the fixture. Each test has its own, so reports of
    // the same name in two tests do not meet.
    QTemporaryDir folder;
};

TEST_F(CreateReport, StoresAReportOfTwoQueriesThatTheViewWindowShowsEditsAndSavesBack)
{
    // The test database starts without a repository, so this run also creates it. The count of 1
    // shows that the row was stored in the new table.
    ASSERT_TRUE(RunWizard("Staff", false, true));
    ASSERT_EQ(Sandbox.Value("SELECT COUNT(*) FROM QUILLON_REPORTS"), "1");
    Reconnect();
    TOraReports& reports = Database.Get<TOraReports>();
    reports.RefreshNames();
    const TOraReport* row = reports.FindByName("Staff", ReportType::Repository);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Content->contains("OraQuillonDatabase"));
    // The file format can hold a database component, which is why the stored bytes are searched
    // for the password. The component itself must be in them, or the search would prove little.
    EXPECT_FALSE(row->Content->contains(Sandbox.Password)) << "the stored report holds no password";

    TfmOraViewReport* window = OpenReportView("Staff", ReportType::Repository, Database);
    ASSERT_TRUE(window && window->Preview());
    EXPECT_TRUE(InOrder(PreviewTexts(*window).join("\n"), ExpectedRows()));
    // Opening the stored report again gives back the same window, so edits cannot go on in two
    // windows for one report.
    EXPECT_EQ(OpenReportView("Staff", ReportType::Repository, Database), window) << "one window for one report";
    EXPECT_EQ(window->GetFormStorageSection(), "ORCL\\Reports\\Staff31");
    EXPECT_EQ(window->Report().SettingsKey, Server().GetDBFormsRegistryKey() + "\\ORCL\\Reports\\Fast Reports");

    TDriver ui(*window);
    // Gives back a callback that runs later, inside the designer. The text and the flag are
    // therefore captured by value, as the arguments are gone by then.
    const auto editTitle = [](const QString& text, bool ok) {
        return [text, ok](TDriver& editor) {
            auto& designer = dynamic_cast<TfmReportDesigner&>(editor.Window());
            ASSERT_TRUE(designer.IsEditing());
            auto& canvas = *designer.Canvas;
            int header = -1;
            // The header is found by its Tag, because its place in the list depends on which bands
            // the report has.
            for (int band = 0; band < int(canvas.Page()->Bands.size()); ++band)
                if (canvas.Page()->Bands[band].Tag == MasterHeader)
                    header = band;
            // Object 1 of the header is the second caption, DNAME. The property grid shows what is
            // selected, so the selection must come before the value is set.
            canvas.Select(header, 1);
            Settle();
            editor.Find<TPropertyGrid>("pgProperties").SetValue("Text", text);
            Settle();
            editor.Click(ok ? "aEditOk" : "aEditCancel");
        };
    };
    {
        TDialogScript script;
        // The question about the changes comes up within the click on Cancel, so its script is set
        // up before the edit starts. It is answered with No, which gives up the changed caption.
        script.Expect<TfmReportDesigner>([&](TDriver& editor) {
            TDialogScript question;
            question.ExpectMessage("The report has been modified", ModalResult::No);
            editTitle("Department name", false)(editor);
        });
        ui.Click("aEditReport");
    }
    EXPECT_TRUE(PreviewTexts(*window).contains("DNAME")) << "Cancel and No keep the report";
    Settle();
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    {
        TDialogScript script;
        script.Expect<TfmReportDesigner>(editTitle("Department name", true));
        ui.Click("aEditReport");
    }
    EXPECT_TRUE(PreviewTexts(*window).contains("Department name"));
    Settle();
    // Counts the previews among all the child widgets by their type. A preview that was replaced
    // but not deleted would still be a child and would make the count 2.
    const auto previews = [&] {
        int count = 0;
        for (QWidget* child : window->findChildren<QWidget*>())
            count += dynamic_cast<TfmReportPreview*>(child) != nullptr;
        return count;
    };
    EXPECT_EQ(previews(), 1) << "the edited report's preview replaces the first";
    ASSERT_TRUE(ui.IsEnabled("aCompile"));
    // The saved report's node in the explorer is brought up to date.
    struct : IExplorer {
        void UpdateObjectNode(TOraCollectionItemBase& item) override { Updated << item.GetName(); }
        QStringList Updated;
    } explorer;
    IExplorer& before = Explorer();
    // The explorer is swapped for a local one that notes the names it is given. The former one is
    // put back before the checks, so that the global does not point at the local object after the
    // test.
    SetExplorer(&explorer);
    ui.Click("aCompile");
    Settle();
    SetExplorer(&before);
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    EXPECT_EQ(explorer.Updated, QStringList{window->GetObjectName()});

    const QString copy = folder.filePath("copy.fr3");
    // The copy is written while the window still shows the edited report, so it holds the new
    // caption as well.
    window->SaveReportAs(copy);
    window->Close();
    Settle();
    Reconnect();
    TfmOraViewReport* reopened = OpenReportView("Staff", ReportType::Repository, Database);
    ASSERT_TRUE(reopened && reopened->Preview());
    // The window was closed and the database reconnected, so the caption read here comes from the
    // stored report and not from the window that was edited.
    EXPECT_TRUE(PreviewTexts(*reopened).contains("Department name")) << "the change was saved back";
    // The copy lies in the report folder, so the selector offers it beside the repository's report.
    TDriver view(*reopened);
    EXPECT_EQ(view.Text("cbReports"), "Staff");
    auto& selector = view.Find<QComboBox>("cbReports");
    ASSERT_GE(selector.findText("copy (.fr3)"), 0);
    selector.setCurrentIndex(selector.findText("copy (.fr3)"));
    // Setting the index from code does not emit activated, which Qt keeps for the user's choice.
    // The test emits it to do what a click in the list does.
    emit selector.activated(selector.currentIndex());
    Settle();
    EXPECT_EQ(reopened->GetObjectName(), "copy");
    EXPECT_EQ(reopened->GetReportType(), ReportType::File);
    EXPECT_TRUE(PreviewTexts(*reopened).contains("Department name"));
    auto designer = CreateForm<TfmReportDesigner>();
    designer->OpenFile(copy);
    EXPECT_EQ(designer->Report().DataSets().size(), 2u) << "the copy opens in the designer";

    // A file of the repository report's name is a report of its own, in a window of its own.
    reopened->SaveReportAs(folder.filePath("Staff.fr3"));
    TfmOraViewReport* file = OpenReportView("Staff", ReportType::File, Database);
    ASSERT_TRUE(file);
    TfmOraViewReport* stored = OpenReportView("Staff", ReportType::Repository, Database);
    ASSERT_TRUE(stored);
    // Name and kind together tell reports apart: both are called Staff, but one is a file and the
    // other a row, so they must not share a window.
    EXPECT_NE(file, stored);
    EXPECT_EQ(stored->GetReportType(), ReportType::Repository);
    EXPECT_EQ(file->GetReportType(), ReportType::File);
}

TEST_F(CreateReport, AGroupedOneLineQueryKeepsItsTextAndARefusedConditionTellsTheNamesToUse)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    // The answer is the same one-line query each time. Its ORDER BY stands on the line of the
    // SELECT, so the check below shows whether only the clause was changed.
    wizard->EditQuerySQL = [&](TOraDatabase&, QString& sql) {
        sql = "SELECT ENAME, JOB FROM EMP ORDER BY ENAME";
        return true;
    };
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Set("edReportName", "Jobs").Click("rbSaveFile").Click("buNext");
        MoveToReport(ui, *wizard->tlBands, {"Master data", "Group header"});
        Pick(*wizard->tlReports, "Master_data");
        ui.Click("aEdit");
        Pick(*wizard->tlReports, "Group_header");
        // The fields are named as a condition must name them, by the query's own name.
        const QStringList fields = wizard->Builder().GroupConditionFields();
        ASSERT_EQ(fields.size(), 2);
        EXPECT_TRUE(fields[1].startsWith("<OraQuillonQuery") && fields[1].endsWith(".\"JOB\">")) << fields[1];
        {
            // A cancelled prompt says nothing.
            TDialogScript condition;
            // The prompt lists the fields one to a line. An answer of no value is the user's
            // Cancel, after which no message may follow.
            condition.ExpectInput(fields.join("\n"), std::nullopt);
            ui.Click("aEdit");
        }
        {
            TDialogScript condition;
            // The input and the message belong to one click, in this order: the condition is
            // typed, found to name no query, and the message follows.
            condition.ExpectInput(fields.join("\n"), "<Nowhere.\"JOB\">").ExpectMessage("Erroneous group condition!");
            ui.Click("aEdit");
        }
        {
            TDialogScript condition;
            condition.ExpectInput(fields[0], fields[1]);
            ui.Click("aEdit");
        }
        // The refused and the cancelled condition left the sorting alone, and the one that was
        // taken replaced ENAME by JOB within the line.
        EXPECT_EQ(wizard->Builder().QuerySQL(MasterData), "SELECT ENAME, JOB FROM EMP ORDER BY JOB");
        // Three clicks: from the bands to the style, from there to the finish page, and then the
        // end.
        for (int page = 0; page < 3; ++page)
            ui.Click("buNext");
    });
    ASSERT_TRUE(wizard->Execute(&Database, "Jobs", ReportType::File));
    TfmOraViewReport* window = OpenReportView("Jobs", ReportType::File, Database);
    ASSERT_TRUE(window && window->Preview()) << "the sorted query prepares";
    // The employees come job after job; within one job in the server's order.
    QMap<QString, QString> jobOf;
    for (const QStringList& row : Sandbox.Rows("SELECT ENAME, JOB FROM EMP"))
        jobOf[row[0]] = row[1];
    QStringList printed;
    // Keeps only the texts that are employees' names and drops captions and jobs. The sizes are
    // compared below, so an employee who is missing or printed twice is noticed.
    for (const QString& text : PreviewTexts(*window))
        if (jobOf.contains(text))
            printed << text;
    EXPECT_EQ(printed.size(), jobOf.size());
    QStringList byJob = printed;
    // A stable sort by job leaves a list alone that already comes job after job. Equality
    // therefore proves the grouping, while the names within a job may come in whatever order the
    // server gave them.
    std::ranges::stable_sort(byJob, {}, [&](const QString& name) { return jobOf[name]; });
    EXPECT_EQ(printed, byJob);
}

TEST_F(CreateReport, AReportThatFailsToPrepareStaysEditable)
{
    TReport broken = DeptEmpReport();
    broken.Name = "Broken";
    // Both queries are replaced, so the report still loads as a file and fails only when its data
    // is asked for.
    for (TReportPage& page : broken.Pages)
        for (TReportDataSet& query : page.DataSets)
            query.SQL = "SELECT DEPTNO FROM NOWHERE";
    TReportDefinitionFile::Save(broken, folder.filePath("Broken.fr3"));
    TfmOraViewReport* window = nullptr;
    {
        TDialogScript script;
        script.ExpectMessage("The report cannot be prepared.");
        // The message comes up while the window opens, so the script is set around this call. The
        // window must be returned nevertheless, since it is from there that the report can be
        // repaired.
        window = OpenReportView("Broken", ReportType::File, Database);
    }
    ASSERT_TRUE(window);
    Settle();
    TDriver ui(*window);
    EXPECT_TRUE(ui.IsEnabled("aEditReport"));
    TDialogScript script;
    script.Expect<TfmReportDesigner>([](TDriver& editor) { editor.Click("aEditCancel"); });
    ui.Click("aEditReport");
}

TEST_F(CreateReport, ThePaperListOffersEachSizeWithTheCodeThatThePageStores)
{
    // Caption and code are compared in order. The codes have gaps, such as 9 followed by 11, so
    // the row in the list cannot serve as the code; it is carried as the item's data.
    const std::vector<std::pair<int, QString>> papers{
        {1, "Letter 8 1/2 x 11 in"},
        {3, "Tabloid 11 x 17 in"},
        {4, "Ledger 17 x 11 in"},
        {5, "Legal 8 1/2 x 14 in"},
        {6, "Statement 5 1/2 x 8 1/2 in"},
        {7, "Executive 7 1/4 x 10 1/2 in"},
        {8, "A3 297 x 420 mm"},
        {9, "A4 210 x 297 mm"},
        {11, "A5 148 x 210 mm"},
        {12, "B4 (JIS) 250 x 354"},
        {13, "B5 (JIS) 182 x 257 mm"},
        {14, "Folio 8 1/2 x 13 in"},
        {15, "Quarto 215 x 275 mm"},
        {16, "10 x 14 in"},
        {17, "11 x 17 in"},
        {18, "Note 8 1/2 x 11 in"},
        {57, "SuperASuperAA4 227 x 356 mm"},
        {58, "SuperBSuperBA3 305 x 487 mm"},
        {59, "Letter Plus 8.5 x 12.69 in"},
        {60, "A4 Plus 210 x 330 mm"},
        {63, "A3 Extra 322 x 445 mm"},
        {64, "A5 Extra 174 x 235 mm"},
        {65, "B5 (ISO) Extra 201 x 276 mm"},
        {66, "A2 420 x 594 mm"},
        {70, "A6 105 x 148 mm"},
        {256, "Custom"},
    };
    auto wizard = CreateForm<TfmOraCreateReport>();
    std::vector<std::pair<int, QString>> offered;
    for (int i = 0; i < wizard->cbSize->count(); ++i)
        offered.emplace_back(wizard->cbSize->itemData(i).toInt(), wizard->cbSize->itemText(i));
    EXPECT_EQ(offered, papers);
    // The page of the report takes the code of the paper chosen.
    for (const int code : {57, 70}) {
        TReportBuilder builder = Builder();
        builder.Add({MasterData});
        builder.Finish({.PaperCode = code});
        EXPECT_EQ(builder.Report.FirstPage(TReportPageKind::Report)->PaperSize, code);
    }
}

TEST_F(CreateReport, EachStyleButtonAppliesItsOwnStyle)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    TDriver ui(*wizard);
    // The buttons' names do not all match the styles': aFrame gives the vertical strip and aStrip
    // the horizontal one. The simple style comes last because it is the one in force at the start,
    // so clicking it first would prove nothing.
    for (const auto& [action, style] : std::initializer_list<std::pair<const char*, TReportStyle>>{
             {"aVertLines", TReportStyle::Vertical},
             {"aHorLines", TReportStyle::Horizontal},
             {"aGrid", TReportStyle::Grid},
             {"aFrame", TReportStyle::VerticalStrip},
             {"aStrip", TReportStyle::HorizontalStrip},
             {"aSimple", TReportStyle::Simple},
         }) {
        ui.Click(action);
        EXPECT_EQ(wizard->Builder().Style, style) << action;
    }
}

TEST_F(CreateReport, TheOrientationPictureShowsAnUprightOrALyingSheet)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    TDriver ui(*wizard);
    // The bounds of what the picture paints on its transparent ground.
    const auto sheet = [&] {
        const QImage image = wizard->imOrientation->pixmap().toImage();
        QRect bounds;
        // Unites the pixels that are not fully transparent into one rectangle. It measures the
        // painted sheet and not the picture, whose own size says nothing about the orientation. A
        // picture without paint would give an empty rectangle and fail the comparisons.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    ui.Click("rbPortrait");
    const QRect upright = sheet();
    // The factor of 5/4 asks for a clear difference, not just one pixel. A sheet of 210 by 297 has
    // a ratio of 1.41 and passes easily.
    EXPECT_GT(upright.height(), upright.width() * 5 / 4);
    ui.Click("rbLandscape");
    const QRect lying = sheet();
    EXPECT_GT(lying.width(), lying.height() * 5 / 4);
    ui.Click("rbPortrait");
    // Going back must paint the very same sheet, so turning it does not add up over several
    // clicks.
    EXPECT_EQ(sheet(), upright);
}

TEST_F(CreateReport, ThePageSizeBoxesShowTheSizeOfTheChosenPaper)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    TDriver ui(*wizard);
    const auto size = [&] { return std::pair(wizard->edWidth->text(), wizard->edHeight->text()); };
    EXPECT_EQ(size(), std::pair(QString("210"), QString("297"))) << "A4 at first";
    EXPECT_FALSE(wizard->edWidth->isEnabled());
    // The paper is chosen by its caption, and the boxes follow in millimetres: 8.5 * 25.4 is 215.9
    // and 11 * 25.4 is 279.4.
    wizard->cbSize->setCurrentIndex(wizard->cbSize->findText("Letter 8 1/2 x 11 in"));
    EXPECT_EQ(size(), std::pair(QString("215.9"), QString("279.4")));
    // Every paper shows the size that its name gives, in millimetres.
    const QRegularExpression sized(R"((\d+(?:\.\d+)?)(?: (\d)/(\d))? x (\d+(?:\.\d+)?)(?: (\d)/(\d))?( in| mm)?$)");
    for (int i = 0; i < wizard->cbSize->count(); ++i) {
        const QString caption = wizard->cbSize->itemText(i);
        if (caption == "Custom")
            continue;
        const QRegularExpressionMatch match = sized.match(caption);
        ASSERT_TRUE(match.hasMatch()) << caption.toStdString();
        // A caption may lack a unit, as "B4 (JIS) 250 x 354" does, and then counts as millimetres
        // like those that name them.
        const double unit = match.captured(7) == " in" ? 25.4 : 1;
        // Adds the fraction to the whole number and converts: "7 1/4" in inches gives (7 + 1/4) *
        // 25.4 = 184.15 mm. A size without a fraction adds 0.
        const auto length = [&](int whole, int numerator) {
            const double fraction =
                match.captured(numerator).isEmpty()
                    ? 0
                    : match.captured(numerator).toDouble() / match.captured(numerator + 1).toDouble();
            return (match.captured(whole).toDouble() + fraction) * unit;
        };
        wizard->cbSize->setCurrentIndex(i);
        // The boxes show a rounded value, so a size may be off by up to half a tenth. For 184.15
        // either neighbour, 184.1 or 184.2, lies within 0.06.
        EXPECT_NEAR(wizard->edWidth->text().toDouble(), length(1, 2), 0.06) << caption.toStdString();
        EXPECT_NEAR(wizard->edHeight->text().toDouble(), length(4, 5), 0.06) << caption.toStdString();
    }
    wizard->cbSize->setCurrentIndex(wizard->cbSize->findText("Letter 8 1/2 x 11 in"));
    // Letter is chosen just before, so the two values can only come from it. They are kept as a
    // start for typing, and the boxes open up.
    wizard->cbSize->setCurrentIndex(wizard->cbSize->findText("Custom"));
    EXPECT_TRUE(wizard->edWidth->isEnabled());
    EXPECT_EQ(size(), std::pair(QString("215.9"), QString("279.4"))) << "a custom size starts from the last one";
}

TEST_F(CreateReport, ChoosingWhereToStoreItAsksBeforeRenamingAReportThatIsThere)
{
    // An empty report is enough here, as only the presence of the file named Staff matters.
    TReportDefinitionFile::Save(TReport(), folder.filePath("Staff.fr3"));
    auto wizard = CreateForm<TfmOraCreateReport>();
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        // A new report's page has margins of 10 mm and no columns.
        for (const QLineEdit* margin : {wizard->edLeft, wizard->edTop, wizard->edRight, wizard->edBottom})
            EXPECT_EQ(margin->text(), "10") << margin->objectName().toStdString();
        EXPECT_EQ(wizard->seNumber->value(), 0);
        ui.Set("edReportName", "Staff");
        // No keeps the name and Yes takes the next free one, "Staff1". No comes first, because
        // after Yes the name would no longer clash and there would be no question.
        for (const auto& [answer, name] : {std::pair{ModalResult::No, "Staff"}, {ModalResult::Yes, "Staff1"}}) {
            TDialogScript question;
            question.ExpectMessage("The report 'Staff' already exists in the database 'ORCL'.", answer);
            ui.Click("rbSaveFile");
            EXPECT_TRUE(question.IsDone());
            EXPECT_EQ(wizard->edReportName->text(), name);
            // Going back to the database between the rounds makes the next click on rbSaveFile a
            // change again, and it is that change that raises the question.
            ui.Click("rbSaveDB");
        }
        ui.Click("buCancel");
    });
    wizard->Execute(&Database, "newreport", ReportType::Repository);
    EXPECT_TRUE(script.IsDone());
}

TEST_F(CreateReport, StoresItAsAFileOfTheReportFolderThatNoOtherTakes)
{
    ASSERT_TRUE(RunWizard("Staff file", true));
    const QString file = folder.filePath("Staff file.fr3");
    ASSERT_TRUE(QFileInfo::exists(file));
    // The bytes are kept for the end of the test, where they show that the second wizard did not
    // write over this file.
    const QByteArray bytes = ReadBytes(file);
    EXPECT_FALSE(bytes.contains(Sandbox.Password));
    TfmOraViewReport* window = OpenReportView("Staff file", ReportType::File, Database);
    ASSERT_TRUE(window && window->Preview());
    EXPECT_TRUE(InOrder(PreviewTexts(*window).join("\n"), ExpectedRows()));
    window->Close();
    Settle();

    // A name whose file exists, or that leaves the folder, sends the user back to the name.
    auto wizard = CreateForm<TfmOraCreateReport>();
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Click("rbSaveFile").Set("edReportName", "Staff file");
        ui.Click("buNext");
        // A title alone makes a report without queries, which is enough to reach the last page,
        // where the name is checked.
        Pick(*wizard->tlBands, "Report title");
        ui.Click("aMoveToReport").Click("buNext").Click("buNext");
        {
            TDialogScript refusal;
            refusal.ExpectMessage("A report with name 'Staff file' already exists. Please rename the report");
            ui.Click("buNext");
        }
        EXPECT_EQ(ui.FocusedName(), "edReportName");
        // Another name given on the first page is refused again on the last.
        const auto refused = [&ui](const QString& name, const QString& message) {
            // Starts on the first page, to which the refusal before has sent the user back. Three
            // clicks lead to the last page, and the fourth tries to store the report and is
            // refused again.
            ui.Set("edReportName", name);
            for (int page = 0; page < 3; ++page)
                ui.Click("buNext");
            TDialogScript refusal;
            refusal.ExpectMessage(message);
            ui.Click("buNext");
        };
        // The name is a path that leads out of the report folder. The check at the end of the test
        // looks at that very place, beside the folder.
        refused("../outside", "cannot be the name of a report file");
        // So is a name of blanks alone.
        refused("   ", "Give the report a name.");
        EXPECT_EQ(ui.FocusedName(), "edReportName");
        ui.Click("buCancel");
    });
    EXPECT_FALSE(wizard->Execute(&Database, "x", ReportType::File));
    EXPECT_EQ(ReadBytes(file), bytes) << "the report that had the name is untouched";
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("../outside.fr3")));
}

TEST_F(CreateReport, TheLastPageTakesMarginsWhenNotStretchedAndColumnsInMillimetres)
{
    ASSERT_TRUE(RunWizard("Columns", true, false, [](TDriver& ui) {
        EXPECT_FALSE(ui.IsEnabled("edLeft")) << "stretched to the print area, the page keeps its margins";
        // Stretching is on at first and locks the margins, so it has to be turned off before they
        // can be set.
        ui.Click("chStretch");
        EXPECT_TRUE(ui.IsEnabled("edLeft"));
        ui.Set("edLeft", "15");
        ui.Set("edTop", "12");
        ui.Set("edBottom", "7");
        ui.Set("seNumber", 2);
        ui.Set("edGap", "8");
    }));
    TReport report = TReportDefinitionFile::Load(folder.filePath("Columns.fr3"));
    const TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    // The right margin was not touched and keeps its 10 mm, while the other three show what was
    // typed.
    EXPECT_EQ(std::tuple(page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin),
              std::tuple(15.0, 12.0, 10.0, 7.0));
    // The paper is A5, 148 mm wide. Less margins of 15 and 10 and one gap of 8 it leaves 115 mm,
    // so each of the two columns has 57.5.
    for (const TReportBand& band : page.Bands)
        if (band.IsData())
            EXPECT_EQ(std::tuple(band.Columns, band.ColumnGap, band.ColumnWidth),
                      std::tuple(2, 8.0, (148 - 25 - 8) / 2.0))
                << band.Name.toStdString();

    // The captions stand over both columns of the first page.
    TReportData data;
    data.Session = &Database.GetSession();
    // The report is prepared without a window, so that the exact places of the texts can be read.
    // The session is the test database's own.
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), data);
    std::vector<double> captions;
    for (const TPreparedItem& item : prepared->Page(0).Items)
        if (item.Text == "DNAME")
            captions.push_back(item.Rect.left());
    ASSERT_EQ(captions.size(), 2u);
    // The second caption stands one column and one gap to the right of the first: 57.5 + 8 = 65.5
    // mm, converted to pixels.
    EXPECT_NEAR(captions[1] - captions[0], (57.5 + 8) * TReport::PixelsPerMillimetre, 0.01);
}

TEST_F(CreateReport, ASecondReportOfTheSameNameInTheRepositoryIsSentBackToTheName)
{
    ASSERT_TRUE(RunWizard("Staff", false, true));
    auto wizard = CreateForm<TfmOraCreateReport>();
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        // The wizard was asked for "Staff", which the repository has already, so it proposes the
        // next free name. The test then types the taken name on purpose.
        EXPECT_EQ(ui.Text("edReportName"), "Staff1") << "the proposed name is free";
        ui.Set("edReportName", "Staff").Click("buNext");
        Pick(*wizard->tlBands, "Report title");
        ui.Click("aMoveToReport").Click("buNext").Click("buNext");
        {
            TDialogScript refusal;
            refusal.ExpectMessage("A report with name 'Staff' already exists. Please rename the report");
            ui.Click("buNext");
        }
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
        EXPECT_EQ(ui.FocusedName(), "edReportName");
        ui.Set("edReportName", "Staff two");
        // The bands and the style chosen before the refusal are still there, so the clicks go
        // straight through: three to the last page and one to store.
        for (int page = 0; page < 4; ++page)
            ui.Click("buNext");
    });
    ASSERT_TRUE(wizard->Execute(&Database, "Staff", ReportType::Repository));
    // Two rows, one of them under the new name: the refused attempt stored nothing and the first
    // report is still there.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM QUILLON_REPORTS"), "2");
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM QUILLON_REPORTS WHERE REPNAME = 'Staff two'"), "1");
}

TEST_F(CreateReport, TheViewWindowKeepsItsDatabaseWhenTheOtherHasNoReports)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    TfmOraViewReport* window = OpenReportView("Staff", ReportType::File, Database);
    ASSERT_TRUE(window);
    // A second connected database for which no report has been made. The window must notice this
    // before it lets go of the report it shows.
    TOraDatabase& other = RegisterConnected("Other", Sandbox);
    {
        TDialogScript script;
        script.ExpectMessage("The database 'Other' has no reports. Previous database will be applied!");
        window->SelectDatabaseFromBar(&other);
    }
    const QPointer<TfmOraViewReport> kept(window);
    // A window that closes is deleted later, by an event. Both calls are needed to let such a
    // deletion happen now, since processEvents alone may leave it waiting. Without them the
    // pointer would still be set and the check below would pass for a window about to go.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(kept && WindowsManager().Contains(window)) << "the window stays open on its own database";
    EXPECT_EQ(window->GetManagerDatabase(), &Database);
    EXPECT_EQ(window->GetObjectName(), "Staff");
}

TEST_F(CreateReport, TheViewWindowKeepsItsReportWhenTheChosenOneIsGone)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    QFile::copy(folder.filePath("Staff.fr3"), folder.filePath("Gone.fr3"));
    TfmOraViewReport* window = OpenReportView("Staff", ReportType::File, Database);
    ASSERT_TRUE(window && window->Preview());
    auto& selector = TDriver(*window).Find<QComboBox>("cbReports");
    const int gone = selector.findText("Gone (.fr3)");
    ASSERT_GE(gone, 0);
    // The file goes only after the selector has been filled, so its entry still points to a report
    // that no longer exists.
    QFile::remove(folder.filePath("Gone.fr3"));
    {
        TDialogScript script;
        script.ExpectMessage("Report 'Gone' not found in current database.");
        selector.setCurrentIndex(gone);
        emit selector.activated(gone);
        Settle();
    }
    // The failed choice must leave everything in step: name, kind, visible preview and the entry
    // shown in the selector. The entry of the missing report is taken off the list.
    EXPECT_EQ(window->GetObjectName(), "Staff");
    EXPECT_EQ(window->GetReportType(), ReportType::File);
    EXPECT_TRUE(window->Preview() && window->Preview()->isVisible());
    EXPECT_EQ(selector.currentText(), "Staff (.fr3)");
    EXPECT_LT(selector.findText("Gone (.fr3)"), 0);
}

TEST_F(CreateReport, TheViewWindowListsOnlyTheReportsThatAreStored)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    // A report being created is not stored yet, so there is nothing of it to show.
    Database.Get<TOraReports>().AddNewItem("Draft").Type = ReportType::File;
    TfmOraViewReport* window = OpenReportView("Staff", ReportType::File, Database);
    ASSERT_TRUE(window);
    const auto& selector = TDriver(*window).Find<QComboBox>("cbReports");
    QStringList shown;
    for (int n = 0; n < selector.count(); ++n)
        shown << selector.itemText(n);
    EXPECT_TRUE(shown.contains("Staff (.fr3)")) << shown.join(", ");
    // The name is searched for in all the entries together and without its ending, so the draft is
    // found under whatever caption it might be shown.
    EXPECT_FALSE(shown.join(",").contains("Draft")) << shown.join(", ");
    window->Close();
    Settle();
}

TEST_F(CreateReport, ARefreshAfterTheReportWentShowsTheNextOneOrClosesTheWindow)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    QFile::copy(folder.filePath("Staff.fr3"), folder.filePath("Other.fr3"));
    const QPointer<TfmOraViewReport> window = OpenReportView("Staff", ReportType::File, Database);
    ASSERT_TRUE(window && window->Preview());
    // A report that is still there is read again: a change made to its file meanwhile shows.
    TReport changed = TReportDefinitionFile::Read(ReadBytes(folder.filePath("Staff.fr3")));
    changed.Variables.push_back({"Added", "'x'"});
    WriteBytes(folder.filePath("Staff.fr3"), TReportDefinitionFile::Write(changed));
    window->RefreshWindow();
    Settle();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetObjectName(), "Staff");
    EXPECT_TRUE(std::ranges::any_of(window->Report().Variables,
                                    [](const TReportVariable& variable) { return variable.Name == "Added"; }));
    // With Staff gone, the refresh moves on to the report that is left. Only when that one goes
    // too is there nothing to show, and the window closes; the guarded pointer is then null.
    QFile::remove(folder.filePath("Staff.fr3"));
    window->RefreshWindow();
    Settle();
    ASSERT_TRUE(window) << "one report is left to show";
    EXPECT_EQ(window->GetObjectName(), "Other");
    QFile::remove(folder.filePath("Other.fr3"));
    window->RefreshWindow();
    Settle();
    EXPECT_FALSE(window);
}

TEST_F(CreateReport, ASaveThatFailsWhenSwitchingReportsKeepsTheEditedOne)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    QFile::copy(folder.filePath("Staff.fr3"), folder.filePath("Other.fr3"));
    // A file edited by hand, which a save writes anew.
    WriteBytes(folder.filePath("Staff.fr3"), ReadBytes(folder.filePath("Staff.fr3")) + "<!-- edited -->\n");
    // The file was altered before the window opened, so the window has read the altered text. A
    // save would not write the same bytes back, which lets a failed save be told from one that had
    // nothing to do.
    const auto [window, reports] = ViewChangedStaff();
    ASSERT_TRUE(window);
    QComboBox& selector = *reports;
    const int other = selector.findText("Other (.fr3)");
    ASSERT_GE(other, 0);
    {
        // Choosing the report that is shown asks nothing and keeps its changes.
        const TDialogScript none;
        const int staff = selector.findText("Staff (.fr3)");
        selector.setCurrentIndex(staff);
        emit selector.activated(staff);
        Settle();
    }
    EXPECT_TRUE(window->IsModified());
    {
        // The fault lasts for this block only, so the reads and writes after it work as usual.
        const TWriteFault fullDisk(0);
        TDialogScript dialogs;
        // Yes saves before switching. The save fails, the second message tells why, and the switch
        // must not take place, or the changes would be lost with the window's report.
        dialogs.ExpectMessage("The report \"Staff\" has been modified", ModalResult::Yes);
        dialogs.ExpectMessage("No space left on device");
        selector.setCurrentIndex(other);
        emit selector.activated(other);
        Settle();
    }
    EXPECT_EQ(window->GetObjectName(), "Staff");
    EXPECT_TRUE(window->IsModified());
    // The user's choice had already moved the selector to Other, so it has to be set back to the
    // report that is still shown.
    EXPECT_EQ(selector.currentText(), "Staff (.fr3)");
    window->Close();
    Settle();
}

TEST_F(CreateReport, SwitchingFromAnEditedReportStaysOnCancelAndLeavesItUnsavedOnNo)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    QFile::copy(folder.filePath("Staff.fr3"), folder.filePath("Other.fr3"));
    // The bytes from before the edit. Comparing with them at the end shows that No wrote nothing
    // at all.
    const QByteArray stored = ReadBytes(folder.filePath("Staff.fr3"));
    const auto [window, reports] = ViewChangedStaff();
    ASSERT_TRUE(window);
    QComboBox& selector = *reports;
    const int other = selector.findText("Other (.fr3)");
    ASSERT_GE(other, 0);
    // Does what the user does: the entry changes, and activated is emitted to tell the window of
    // it. The question then appears within this call.
    const auto chooseOther = [&](ModalResult answer) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("The report \"Staff\" has been modified", answer);
        selector.setCurrentIndex(other);
        emit selector.activated(other);
        Settle();
    };
    // Cancel goes first because it leaves the window on Staff and modified, so that the same
    // question can be asked once more.
    chooseOther(ModalResult::Cancel);
    EXPECT_EQ(window->GetObjectName(), "Staff") << "Cancel keeps the edited report";
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(selector.currentText(), "Staff (.fr3)");
    chooseOther(ModalResult::No);
    EXPECT_EQ(window->GetObjectName(), "Other") << "No goes on to the chosen report";
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(ReadBytes(folder.filePath("Staff.fr3")), stored) << "and saves nothing";
    window->Close();
    Settle();
}

TEST_F(CreateReport, AStoredReportWithoutANameIsShownUnderTheNameItIsStoredBy)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    TReport nameless = TReportDefinitionFile::Read(ReadBytes(folder.filePath("Staff.fr3")));
    // Only the name inside the report is blank; the file has one. The window must take the file's
    // name for both its report and the title of the preview.
    nameless.Name.clear();
    WriteBytes(folder.filePath("Nameless.fr3"), TReportDefinitionFile::Write(nameless));
    TfmOraViewReport* window = OpenReportView("Nameless", ReportType::File, Database);
    ASSERT_TRUE(window && window->Preview());
    EXPECT_EQ(window->Report().Name, "Nameless");
    EXPECT_EQ(window->Preview()->windowTitle(), "Report Viewer - [Nameless]");
    window->Close();
    Settle();
}

TEST_F(CreateReport, SavingAReportThatWasDeletedMeanwhileStoresItAnew)
{
    ASSERT_TRUE(RunWizard("Staff", false, true));
    TfmOraViewReport* window = OpenReportView("Staff", ReportType::Repository, Database);
    ASSERT_TRUE(window && window->Preview());
    // Taken before the row is deleted. What is stored anew must equal what the window showed, byte
    // for byte.
    const QByteArray shown = TReportDefinitionFile::Write(window->Report());
    // The row is deleted directly in the database, as another user might do it, and the list of
    // names is then read again, so the window's report no longer has an entry to be saved to.
    Sandbox.Execute("DELETE FROM QUILLON_REPORTS");
    Database.Get<TOraReports>().RefreshNames();
    window->SetModified(true);
    ASSERT_TRUE(window->CompileObject());
    EXPECT_FALSE(window->IsModified());
    // Exactly one row under the same name: the save inserted the report again, although it began
    // as a change to an existing one.
    EXPECT_EQ(Sandbox.Rows("SELECT REPNAME FROM QUILLON_REPORTS"), (QList<QStringList>{{"Staff"}}));
    TOraReport* stored = Database.Get<TOraReports>().FindByName("Staff", ReportType::Repository);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored->Content, shown);
    EXPECT_EQ(TDriver(*window).Find<QComboBox>("cbReports").currentText(), "Staff");
    window->Close();
    Settle();
}

TEST_F(CreateReport, ASaveThatFailsStaysModifiedAndLeavesTheListOfReportsAsItWas)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    // A file edited by hand, which a save writes anew.
    const QByteArray stored = ReadBytes(folder.filePath("Staff.fr3")) + "<!-- edited -->\n";
    WriteBytes(folder.filePath("Staff.fr3"), stored);
    TfmOraViewReport* window = OpenReportView("Staff", ReportType::File, Database);
    ASSERT_TRUE(window && window->Preview());
    // Over the stored file, and anew after the file went meanwhile.
    for (const bool gone : {false, true}) {
        if (gone) {
            // The second round starts without the file, so the save has to create a new entry. The
            // order of the rounds matters, as the first one needs the file.
            QFile::remove(folder.filePath("Staff.fr3"));
            Database.Get<TOraReports>().RefreshNames();
        }
        window->SetModified(true);
        {
            const TWriteFault fullDisk(0);
            TDialogScript dialogs;
            dialogs.ExpectMessage("No space left on device");
            EXPECT_FALSE(window->CompileObject()) << gone;
        }
        EXPECT_TRUE(window->IsModified()) << gone;
        // The list has the report only where it was stored before. For the missing file a failed
        // save must not leave an entry behind that points to nothing.
        EXPECT_EQ(Database.Get<TOraReports>().FindByName("Staff", ReportType::File) != nullptr, !gone) << gone;
        if (!gone)
            EXPECT_EQ(ReadBytes(folder.filePath("Staff.fr3")), stored);
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Staff.fr3")));
    window->Close();
    Settle();
}

TEST_F(CreateReport, OpeningAReportKeepsToTheLimitOfOpenWindows)
{
    ASSERT_TRUE(RunWizard("First", true));
    QFile::copy(folder.filePath("First.fr3"), folder.filePath("Second.fr3"));
    TBaseWindows& windows = GetOraAppSettings().GetWindowsOptions();
    // The present settings are copied when the guard is made, before the lines below change them.
    // They are shared by the whole program, so the guard puts them back even when an assertion
    // ends the test early.
    const auto restore = qScopeGuard([&, restricted = *windows.EditorsRestricted, count = *windows.EditorsCount] {
        windows.EditorsRestricted = restricted;
        windows.EditorsCount = count;
    });
    windows.EditorsRestricted = true;
    windows.EditorsCount = 1;
    // Guarded pointers, because the first window is expected to be deleted while the test still
    // holds it. With a limit of one, opening the second report has to close the first.
    const QPointer<TfmOraViewReport> first = OpenReportView("First", ReportType::File, Database);
    ASSERT_TRUE(first);
    const QPointer<TfmOraViewReport> second = OpenReportView("Second", ReportType::File, Database);
    Settle();
    EXPECT_FALSE(first) << "the oldest gives way";
    ASSERT_TRUE(second);
    second->Close();
    Settle();
}

TEST_F(CreateReport, TheWheelOverTheViewWindowScrollsItsPreview)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    TfmOraViewReport* window = OpenReportView("Staff", ReportType::File, Database);
    ASSERT_TRUE(window && window->Preview());
    window->resize(800, 500);
    Settle();
    // A small window and a zoom of 400 percent make the page larger than its view, so the bar has
    // somewhere to go. The check of its maximum confirms this before the wheel is turned.
    window->Preview()->Preview->SetZoomPercent(400);
    Settle();
    QScrollBar& bar = *window->Preview()->Preview->verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0);
    bar.setValue(0);
    // What the window's controls leave to it, as a panel does.
    QWheelEvent direct(QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    // The event goes to the window itself and not to the preview. One notch downwards, -120, must
    // still move the preview's bar.
    QCoreApplication::sendEvent(window, &direct);
    EXPECT_GT(bar.value(), 0) << "over the window";
    window->Close();
    Settle();
}

TEST_F(CreateReport, DecliningARepositorySavesToAFile)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    EXPECT_EQ(HelpContextOf(wizard->tsBegin), 9172);
    EXPECT_EQ(HelpContextOf(wizard->tsMargins), 9176) << "each page of options has its topic";
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        {
            TDialogScript question;
            // Declining is no dead end: the wizard switches to saving as a file and goes on to the
            // bands within the same click.
            question.ExpectMessage("There is no report repository in database", ModalResult::No);
            ui.Click("buNext");
        }
        EXPECT_TRUE(ui.IsChecked("rbSaveFile"));
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBands);
        EXPECT_FALSE(ui.IsEnabled("buNext")) << "no band yet";
        ui.Click("buCancel");
    });
    EXPECT_FALSE(wizard->Execute(&Database, "x", ReportType::Repository));
    // Neither the declined question nor the cancelled wizard may have created the table.
    EXPECT_FALSE(Database.Get<TOraReports>().HasRepositoryTable());
}

TEST_F(CreateReport, MovingAllTakesEvenTheLastBandLeftAndGivesAllBack)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Click("rbSaveFile").Click("buNext");
        EXPECT_FALSE(ui.IsEnabled("aMoveAllToAvailable")) << "the report has no band yet";
        // Each move of all brings the bands that the moved ones allow, until every band is in the report.
        for (int moves = 0; wizard->tlBands->count() > 0 && moves < 10; ++moves)
            ui.Click("aMoveAllToReport");
        // The loop above also stops after ten rounds, so this check tells a list that was emptied
        // from one that merely ran out of tries.
        ASSERT_EQ(wizard->tlBands->count(), 0);
        EXPECT_FALSE(ui.IsEnabled("aMoveAllToReport"));
        Pick(*wizard->tlReports, "Report_title");
        ui.Click("aMoveToAvailable");
        ASSERT_EQ(wizard->tlBands->count(), 1);
        EXPECT_TRUE(ui.IsEnabled("aMoveAllToReport")) << "one band is still all of them";
        ui.Click("aMoveAllToReport");
        EXPECT_EQ(wizard->tlBands->count(), 0);
        ui.Click("aMoveAllToAvailable");
        // Taking all back must also work when it includes masters, whose dependants go along with
        // them, and must leave the report's list empty.
        EXPECT_EQ(wizard->tlReports->count(), 0);
        EXPECT_FALSE(ui.IsEnabled("aMoveAllToAvailable"));
        ui.Click("buCancel");
    });
    EXPECT_FALSE(wizard->Execute(&Database, "x", ReportType::File));
}

TEST_F(CreateReport, AMovedBandLeavesTheNextOneSelectedAndTheFinishPageOpensOnItsPaper)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    // An empty text stands for no current entry, so a lost selection shows up as a failed
    // comparison and not as a crash.
    const auto current = [](const QListWidget& list) { return list.currentItem() ? list.currentItem()->text() : ""; };
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Click("rbSaveFile").Click("buNext");
        // The band that takes the place of the one moved is chosen, here the master footer that master data allows.
        Pick(*wizard->tlBands, "Master data");
        ui.Click("aMoveToReport");
        EXPECT_EQ(current(*wizard->tlBands), "Master footer");
        EXPECT_TRUE(wizard->tlBands->currentItem()->isSelected());
        Pick(*wizard->tlBands, "Page footer");
        ui.Click("aMoveToReport");
        // The master header moves up into the place that the page footer left, and the choice
        // stays at that place in the list.
        EXPECT_EQ(current(*wizard->tlBands), "Master header");
        // Removing the last band of the report chooses the one before it.
        Pick(*wizard->tlReports, "Page_footer");
        ui.Click("aMoveToAvailable");
        EXPECT_EQ(current(*wizard->tlReports), "Master_data");
        EXPECT_EQ(wizard->tlReports->actions(),
                  (QList<QAction*>{wizard->aMoveToAvailable, wizard->aMoveAllToAvailable, wizard->aEdit}))
            << "the report list's pop-up menu";

        ui.Click("buNext");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsReportDesign);
        // The options are left on the margins before the finish page is opened, so the check shows
        // that opening it goes back to the paper and does not merely start there.
        wizard->pcOptions->SetActivePage(wizard->tsMargins);
        ui.Click("buNext");
        EXPECT_EQ(wizard->pcOptions->ActivePage(), wizard->tsPaper);
        ui.Click("buCancel");
    });
    EXPECT_FALSE(wizard->Execute(&Database, "x", ReportType::File));
}

TEST_F(CreateReport, ImportsAReportFromAFileInPlaceOfBuildingOne)
{
    TReport imported = DeptEmpReport();
    imported.Name = "Imported";
    const QString source = SaveAsSource(imported);
    const QString broken = WriteBytes(folder.filePath("broken.fr3"), "no report");

    auto wizard = CreateForm<TfmOraCreateReport>();
    TPickerScript files;
    // The answers are used in this order: the first attempt picks the broken file, the second the
    // good one.
    files.AnswerFile(broken).AnswerFile(source);
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Click("rbSaveFile").Set("edReportName", "Imported").Click("rbImportReport");
        // An imported report brings its own bands, so the page that chooses them is hidden.
        EXPECT_FALSE(ui.IsShown("tsBands"));
        {
            TDialogScript refusal;
            refusal.ExpectMessage("Unable to load report from file");
            ui.Click("buNext");
        }
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin) << "a failed import stays on the first page";
        ui.Click("buNext");
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
        ui.Click("buNext");
    });
    ASSERT_TRUE(wizard->Execute(&Database, "x", ReportType::File));
    // Both sides are written by the same writer, so the comparison is about the reports' contents
    // and not about how the file was laid out.
    EXPECT_EQ(TReportDefinitionFile::Write(TReportDefinitionFile::Load(folder.filePath("Imported.fr3"))),
              TReportDefinitionFile::Write(imported))
        << "the imported report is stored as it came";
}

TEST_F(CreateReport, AnImportOverBandsWithDependentsAsksFirstAndKeepsThemOnNo)
{
    TReport imported = DeptEmpReport();
    imported.Name = "Imported";
    const QString source = SaveAsSource(imported);
    auto wizard = CreateForm<TfmOraCreateReport>();
    TPickerScript files;
    // The same file is given twice, once for the attempt that is called off and once for the one
    // that goes through.
    files.AnswerFile(source).AnswerFile(source);
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Click("rbSaveFile").Set("edReportName", "Imported").Click("buNext");
        Pick(*wizard->tlBands, "Master data");
        ui.Click("aMoveToReport");
        Pick(*wizard->tlBands, "Detail data");
        ui.Click("aMoveToReport");
        // The detail band hangs on the master's query.
        wizard->Builder().SetQuery(MasterData, "SELECT DEPTNO FROM DEPT", {"DEPTNO"});
        // The number of bands is noted before the import. It must be the same after No, which
        // shows that the question comes before anything is replaced.
        const int chosen = wizard->tlReports->count();
        ui.Click("buBack").Click("rbImportReport");
        {
            TDialogScript refusal;
            refusal.ExpectMessage("dependent bands", ModalResult::No);
            ui.Click("buNext");
        }
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin) << "the import was called off";
        EXPECT_EQ(wizard->Builder().ReportList().size(), size_t(chosen)) << "the bands chosen are kept";
        EXPECT_TRUE(wizard->Builder().HasQuery(MasterData));
        {
            TDialogScript consent;
            consent.ExpectMessage("dependent bands", ModalResult::Yes);
            ui.Click("buNext");
        }
        // After Yes the wizard skips the bands and the style and goes to the last page, and the
        // imported report takes the place of the bands chosen before.
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
        ui.Click("buNext");
    });
    ASSERT_TRUE(wizard->Execute(&Database, "x", ReportType::File));
    EXPECT_EQ(TReportDefinitionFile::Write(TReportDefinitionFile::Load(folder.filePath("Imported.fr3"))),
              TReportDefinitionFile::Write(imported));
}

TEST_F(CreateReport, ANewReportAfterAnImportedOneStartsEmpty)
{
    TReport imported = DeptEmpReport();
    const QString source = SaveAsSource(imported);
    auto wizard = CreateForm<TfmOraCreateReport>();
    TPickerScript files;
    files.AnswerFile(source);
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Click("rbSaveFile").Set("edReportName", "Mine").Click("rbImportReport").Click("buNext");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
        // Makes sure that the import did reach the builder. Without this, an empty page after
        // going back would say nothing about clearing.
        EXPECT_FALSE(wizard->Builder().Report.FirstPage(TReportPageKind::Report)->Bands.empty())
            << "the bands of the imported report";
        ui.Click("buBack");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
        // Choosing a new report must drop the imported one from the builder as well as from the
        // list on the page, or its bands would be stored under the new report's name.
        ui.Click("rbNewReport").Click("buNext");
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBands);
        EXPECT_TRUE(wizard->Builder().Report.FirstPage(TReportPageKind::Report)->Bands.empty());
        EXPECT_EQ(wizard->tlReports->count(), 0);
        ui.Click("buCancel");
    });
    wizard->Execute(&Database, "x", ReportType::File);
    EXPECT_TRUE(script.IsDone());
}

TEST_F(CreateReport, ADataBandOfTheReportShowsWhetherItHasItsQuery)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    wizard->EditQuerySQL = [](TOraDatabase&, QString& sql) {
        sql = "SELECT DEPTNO, DNAME FROM DEPT";
        return true;
    };
    // Without an icon's name the entry is expected to have none. Icons have no comparison of their
    // own, so both are drawn at 16 pixels and the pictures compared.
    const auto marked = [&](const char* band, const char* icon) {
        const auto found = wizard->tlReports->findItems(band, Qt::MatchExactly);
        if (found.size() != 1)
            return false;
        const QIcon shown = found.first()->icon();
        return icon ? shown.pixmap(16).toImage() == Icon(icon).pixmap(16).toImage() : shown.isNull();
    };
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Click("rbSaveFile").Click("buNext");
        // The order matters again: each data band opens the way for the next one. The master
        // header comes along as a band that has no query of its own.
        for (const char* band : {"Master data", "Detail data", "Subdetail data", "Master header"}) {
            Pick(*wizard->tlBands, band);
            ui.Click("aMoveToReport");
        }
        for (const char* band : {"Master_data", "Detail_data", "Subdetail_data"}) {
            // The question mark is checked before each edit and the tick after it. A query set for
            // the master must not mark the detail as done.
            EXPECT_TRUE(marked(band, "dialog-question")) << band;
            Pick(*wizard->tlReports, band);
            ui.Click("aEdit");
            EXPECT_TRUE(marked(band, "dialog-ok-apply")) << band;
        }
        EXPECT_TRUE(marked("Master_header", nullptr)) << "a band without data has no query to show";
        // A query that does not run says so; the band keeps it.
        wizard->EditQuerySQL = [](TOraDatabase&, QString& sql) {
            sql = "SELECT NOPE FROM NOWHERE";
            return true;
        };
        {
            TDialogScript refusal;
            refusal.ExpectMessage("The query gives no fields.");
            Pick(*wizard->tlReports, "Master_data");
            ui.Click("aEdit");
            EXPECT_TRUE(refusal.IsDone());
        }
        // The mark tells that a query is set and not that it works, so it stays a tick after the
        // message.
        EXPECT_TRUE(marked("Master_data", "dialog-ok-apply"));
        ui.Click("buCancel");
    });
    EXPECT_FALSE(wizard->Execute(&Database, "x", ReportType::File));
}

TEST_F(CreateReport, StretchingTurnsTheMarginBoxesOffAndOnAgain)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    ASSERT_TRUE(wizard->chStretch->isChecked());
    // The box starts checked, so each of the three values is a real change and sends its signal.
    // Turning it off a second time shows that locking the margins can be undone.
    for (const bool stretched : {false, true, false}) {
        wizard->chStretch->setChecked(stretched);
        for (const QWidget* box :
             std::initializer_list<const QWidget*>{wizard->edLeft, wizard->edTop, wizard->edRight, wizard->edBottom})
            EXPECT_EQ(box->isEnabled(), !stretched) << stretched << " " << box->objectName().toStdString();
    }
}

TEST_F(CreateReport, NumberingThePagesNeedsTwoPassesAndGoesOffWithThem)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    EXPECT_FALSE(wizard->chNumbering->isEnabled());
    // The total number of pages is known only after a first pass, so the numbering opens only with
    // the second pass turned on.
    wizard->chPass->setChecked(true);
    ASSERT_TRUE(wizard->chNumbering->isEnabled());
    wizard->chNumbering->setChecked(true);
    wizard->chPass->setChecked(false);
    EXPECT_FALSE(wizard->chNumbering->isEnabled());
    // It is not enough to lock the box: a tick left in it would still ask for numbering, so
    // turning the passes off takes the tick away too.
    EXPECT_FALSE(wizard->chNumbering->isChecked());
    // Two passes again leave the numbering as it was left.
    wizard->chPass->setChecked(true);
    EXPECT_TRUE(wizard->chNumbering->isEnabled());
    EXPECT_FALSE(wizard->chNumbering->isChecked());
}

TEST_F(CreateReport, ABlankQueryOfAMasterClearsItsDetailsTooOnceTheUserAgrees)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    // The first two serve the master and the detail. The two blanks are for the rounds below, one
    // declined and one agreed to, and the list must be used up at the end.
    QStringList queries{"SELECT DEPTNO, DNAME FROM DEPT", "SELECT ENAME FROM EMP WHERE DEPTNO = :DEPTNO", " ", " "};
    wizard->EditQuerySQL = [&](TOraDatabase&, QString& sql) {
        sql = queries.takeFirst();
        return true;
    };
    TReportBuilder& builder = wizard->Builder();
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Click("buNext");
        MoveToReport(ui, *wizard->tlBands, {"Master data", "Detail data"});
        Pick(*wizard->tlReports, "Master_data");
        ui.Click("aEdit");
        Pick(*wizard->tlReports, "Detail_data");
        ui.Click("aEdit");
        ASSERT_TRUE(builder.HasQuery(MasterData) && builder.HasQuery(DetailData));
        // No comes first and leaves both queries for the second round. Yes then clears the
        // master's and, with it, the detail's, although only the master was edited.
        for (const ModalResult answer : {ModalResult::No, ModalResult::Yes}) {
            TDialogScript question;
            question.ExpectMessage("all of dependent datasets will be cleared", answer);
            Pick(*wizard->tlReports, "Master_data");
            ui.Click("aEdit");
            EXPECT_TRUE(question.IsDone());
            EXPECT_EQ(builder.HasQuery(MasterData), answer == ModalResult::No);
            EXPECT_EQ(builder.HasQuery(DetailData), answer == ModalResult::No);
        }
        ui.Click("buCancel");
    });
    wizard->Execute(&Database, "newreport", ReportType::File);
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(queries.isEmpty());
}

TEST_F(CreateReport, EditQueryOfTheReportEditorOpensTheMasterQueryInTheQueryBuilder)
{
    TReportBuilder builder = Builder();
    builder.Add({MasterData});
    builder.SetQuery(MasterData, "SELECT DNAME FROM DEPT", {"DNAME"});
    TDialogScript script;
    script.Expect<TfmReportDesigner>([&](TDriver& editor) {
        TDialogScript builderScript;
        // The query builder opens from within the designer, so its script is nested in the
        // designer's and is set up before the click on aQueryEdit.
        builderScript.Expect<TfmOraModalSQLBuilder>([](TDriver& sqlBuilder) {
            auto& modal = dynamic_cast<TfmOraModalSQLBuilder&>(sqlBuilder.Window());
            EXPECT_TRUE(modal.Frame().GetQueryText().contains("DNAME")) << modal.Frame().GetQueryText().toStdString();
            modal.Frame().LoadQueryText("SELECT LOC FROM DEPT");
            modal.SetModalResult(ModalResult::Ok);
        });
        editor.Click("aQueryEdit");
        editor.Click("aEditOk");
    });
    // The report is changed in place, and only because both windows end with Ok: the first hands
    // the SQL to the designer, the second the report to the caller.
    ASSERT_TRUE(EditReportModal(&Database, builder.Report));
    // Looks for the column names and not for the whole text, as the query builder may lay the SQL
    // out in its own way.
    EXPECT_TRUE(builder.QuerySQL(MasterData).contains("LOC")) << builder.QuerySQL(MasterData).toStdString();
    EXPECT_FALSE(builder.QuerySQL(MasterData).contains("DNAME"));
}

TEST_F(CreateReport, TheExplorersNewReportRunsTheWizardAndOpensTheReport)
{
    ASSERT_TRUE(ClassFactory().CanCreateObject(ObjectKind::FileReport));
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        EXPECT_EQ(ui.Text("edReportName"), "newreport");
        ui.Click("rbSaveFile").Click("buNext");
        // Moves the bands available at the start, which is enough to let the wizard go on, and
        // then walks through the remaining pages without setting a query.
        ui.Click("aMoveAllToReport").Click("buNext").Click("buNext").Click("buNext");
    });
    ClassFactory().CreateObject(ObjectKind::FileReport, {.Database = Database});
    ASSERT_TRUE(QFileInfo::exists(folder.filePath("newreport.fr3")));
    const auto windows = AllForms();
    // Searches all the open forms, because the command gives no window back. Name and kind must
    // both fit.
    const auto found = std::ranges::find_if(windows, [](TKeshBaseForm* form) {
        const auto* view = dynamic_cast<TfmOraViewReport*>(form);
        return view && view->GetObjectName() == "newreport" && view->GetReportType() == ReportType::File;
    });
    EXPECT_NE(found, windows.end()) << "the new report opens in the view window";
}

/// The report engine's language files in a folder of their own, each with its text of "Page %d of %d"; the program's
/// language and the engine's texts are put back afterwards.
class TEngineLanguageFiles {
public:
    // The former folder and language are saved by the initializers, before the body changes
    // anything. The folder holds only the files named here, so a language that is not among them
    // has no engine file at all.
    explicit TEngineLanguageFiles(std::initializer_list<std::pair<const char*, const char*>> pageTexts)
        : m_localization(GetOraAppSettings().GetLocalization()),
          m_folderBefore(m_localization.DefaultDir),
          m_activeBefore(m_localization.ActiveLanguage)
    {
        m_localization.DefaultDir = m_folder.path();
        for (const auto& [file, text] : pageTexts) {
            // The text is stored under the identifier made from the English one, the key by which
            // the engine looks it up.
            TIniFile frc = TIniFile::Fresh(m_folder.filePath(file));
            frc.WriteString(MessageStringsSection, IdentifierOfText("Page %d of %d"), text);
            frc.UpdateFile();
        }
    }
    // A copy would put the settings back twice, and the first time too early.
    TEngineLanguageFiles(const TEngineLanguageFiles&) = delete;
    TEngineLanguageFiles& operator=(const TEngineLanguageFiles&) = delete;
    ~TEngineLanguageFiles()
    {
        m_localization.DefaultDir = m_folderBefore;
        m_localization.ActiveLanguage = m_activeBefore;
        // The texts are loaded again only after the settings are back, as they are shared by all
        // the windows. The temporary folder is a member and is deleted after this body, when
        // nothing points to it any more.
        LoadEngineLanguage({});
    }

private:
    TAppLocalization& m_localization;
    const QString m_folderBefore;
    const int m_activeBefore;
    const QTemporaryDir m_folder;
};

TEST_F(CreateReport, TheViewWindowGivesTheEngineTheTextsOfTheProgramsLanguage)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    TAppLocalization& localization = GetOraAppSettings().GetLocalization();
    const TEngineLanguageFiles languages({{"English.frc", "Sheet %d of %d"}, {"German.frc", "Seite %d von %d"}});
    // Opens the report anew for each language and closes it again, so that the text comes from a
    // fresh window. The first checks do not end the lambda, which therefore tests again before it
    // uses the preview.
    const auto pageText = [&] {
        TfmOraViewReport* window = OpenReportView("Staff", ReportType::File, Database);
        EXPECT_TRUE(window && window->Preview());
        if (!window || !window->Preview())
            return QString();
        Settle();
        EXPECT_EQ(HelpContextOf(window->Preview()), 9184) << "the view window's topic";
        const QString text = window->Preview()->findChild<QLabel*>("lbPage")->text();
        window->Close();
        Settle();
        return text;
    };
    EXPECT_TRUE(pageText().startsWith("Sheet 1 of ")) << "no language chosen: the engine's English file";
    // Language 7 finds the German file and language 3 finds none in this folder. Coming right
    // after the German text, the last check shows that the engine's texts are reset and do not
    // linger.
    localization.ActiveLanguage = 7;
    EXPECT_TRUE(pageText().startsWith("Seite 1 von "));
    localization.ActiveLanguage = 3;
    EXPECT_TRUE(pageText().startsWith("Page 1 of ")) << "a language without its engine file: the program's texts";
}

TEST_F(CreateReport, AViewWindowShownAgainTakesTheLanguageThatAnotherWindowChangedMeanwhile)
{
    ASSERT_TRUE(RunWizard("Staff", true));
    QFile::copy(folder.filePath("Staff.fr3"), folder.filePath("Other.fr3"));
    TAppLocalization& localization = GetOraAppSettings().GetLocalization();
    const TEngineLanguageFiles languages({{"German.frc", "Seite %d von %d"}});
    // Gives an empty text where there is no window or preview, so the check on its beginning fails
    // without touching a null pointer.
    const auto pageText = [](TfmOraViewReport* window) {
        Settle();
        return window && window->Preview() ? window->Preview()->findChild<QLabel*>("lbPage")->text() : QString();
    };
    localization.ActiveLanguage = 7;
    const QPointer<TfmOraViewReport> staff = OpenReportView("Staff", ReportType::File, Database);
    EXPECT_TRUE(pageText(staff).startsWith("Seite 1 von "));
    // The engine's texts serve every window: another one opened under another language changes them for all.
    localization.ActiveLanguage = 3;
    const QPointer<TfmOraViewReport> other = OpenReportView("Other", ReportType::File, Database);
    EXPECT_TRUE(pageText(other).startsWith("Page 1 of "));
    localization.ActiveLanguage = 7;
    ASSERT_TRUE(staff);
    // The other window has changed the texts for all, and setting the language alone does not
    // change them back. The refresh must load them again before the label is written.
    staff->RefreshWindow();
    EXPECT_TRUE(pageText(staff).startsWith("Seite 1 von ")) << pageText(staff).toStdString();
    for (TfmOraViewReport* window : {staff.data(), other.data()})
        if (window)
            window->Close();
    Settle();
}

TEST_F(CreateReport, TheViewWindowRefusesAReportOfTheOlderEngine)
{
    // The length is given because the second byte is zero; without it the array would end after
    // the first.
    WriteBytes(folder.filePath("Old.frf"), QByteArray("\x17\x00old", 5));
    TDialogScript script;
    script.ExpectMessage("An error occured when loading the report");
    TfmOraViewReport* window = OpenReportView("Old", ReportType::OldFile, Database);
    // The window opens in spite of the message, only without a preview, so the test has to close
    // it.
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Preview());
    EXPECT_EQ(ReadBytes(folder.filePath("Old.frf")), QByteArray("\x17\x00old", 5)) << "the file is untouched";
    window->Close();
    Settle();

    // So is a row of the repository in the older format, which stays as it is.
    TOraReports& reports = Database.Get<TOraReports>();
    reports.CreateRepositoryTable();
    TOraReport& row = reports.AddNewItem("Older");
    row.Type = ReportType::Repository;
    // The same bytes in a row of the repository. The row is made through the program's own
    // collection, since it does not let itself be made by the wizard, which writes the newer
    // format.
    row.Content = QByteArray("\x17\x00old", 5);
    row.ApplyChanges();
    {
        TDialogScript refusal;
        refusal.ExpectMessage("An error occured when loading the report");
        TfmOraViewReport* view = OpenReportView("Older", ReportType::Repository, Database);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->Preview());
        view->Close();
        Settle();
    }
    EXPECT_EQ(Sandbox.Rows("SELECT REPNAME FROM QUILLON_REPORTS"), (QList<QStringList>{{"Older"}}));
}

TEST_F(CreateReport, AComponentThatAsksForItsLoginDoesNotLogOnWhenThePromptIsCancelled)
{
    const TReportDatabase component{.Name = "OraQuillonDatabase1",
                                    .DatabaseName = Database.Name,
                                    .Login = Database.Login,
                                    .OracleHome = Database.DatabaseOracleHome,
                                    .LoginPrompt = true};
    Database.Disconnect();
    int asked = 0;
    // The first call returns false, which is Cancel, and the second true. The counter also shows
    // that each attempt asks exactly once.
    routes::AskDatabaseLogin = [&](TOraDatabase&) { return ++asked > 1; };
    // Cancel must come as EAbort, which ends the preparation, and not as a null session. The
    // database stays disconnected, although a registration with a password is at hand.
    EXPECT_THROW(ReportDatabaseConnectHook(component), EAbort);
    EXPECT_FALSE(Database.IsConnected()) << "Cancel ends the attempt";
    EXPECT_EQ(ReportDatabaseConnectHook(component), &Database.GetSession());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Database.IsConnected());
    routes::AskDatabaseLogin = nullptr;
}

TEST_F(CreateReport, AComponentTakesTheRegistrationOfItsNameLoginAndHomeAndAsksOnlyWhenItSaysSo)
{
    // A second registration with the same name and login, so only the home can tell the two apart.
    TOraDatabase& other = Register("OTHER", Sandbox);
    other.DatabaseOracleHome = "SecondHome";
    ASSERT_EQ(other.Name.Get(), Database.Name.Get());
    ASSERT_EQ(other.Login.Get(), Database.Login.Get());
    int asked = 0;
    // Would agree to any prompt, so a wrong prompt would not fail the connection. It is the count
    // of 0 at the end that catches it.
    routes::AskDatabaseLogin = [&](TOraDatabase&) { return ++asked > 0; };
    const auto reset = qScopeGuard([] { routes::AskDatabaseLogin = nullptr; });
    // The login is matched in any case; of two registrations the one of the component's home is taken.
    TReportDatabase component{.Name = "OraQuillonDatabase1",
                              .DatabaseName = Database.Name.Get().toLower(),
                              .Login = Database.Login.Get().toLower(),
                              .OracleHome = "SecondHome"};
    EXPECT_EQ(ReportDatabaseConnectHook(component), &other.GetSession());
    component.OracleHome = Database.DatabaseOracleHome.Get();
    // Disconnects first, so the hook has to open the connection itself, with what the registration
    // holds and without asking.
    Database.Disconnect();
    EXPECT_EQ(ReportDatabaseConnectHook(component), &Database.GetSession());
    // A home that neither has: the first of them.
    component.OracleHome = "NoSuchHome";
    EXPECT_EQ(ReportDatabaseConnectHook(component), &Database.GetSession());
    EXPECT_EQ(asked, 0) << "a component that does not ask for its login connects with the registration's";
    EXPECT_TRUE(Database.IsConnected());
}

TEST_F(CreateReport, AComponentThatNoRegistrationMatchesAsksForItsLoginAndKeepsTheConnection)
{
    // Only the login differs from the registration. LoginPrompt is not set, which makes the prompt
    // a result of the missing match alone.
    const TReportDatabase component{.Name = "OraQuillonDatabase1",
                                    .DatabaseName = Database.Name,
                                    .Login = "NOBODY",
                                    .OracleHome = Database.DatabaseOracleHome,
                                    .ConnectAs = "caNormal"};
    QStringList asked;
    bool confirm = false;
    // Notes what the prompt is filled in with, then changes it to a login that works, as a user
    // would. The return value is read from outside, so the same callback serves first for Cancel
    // and then for Ok.
    routes::AskDatabaseLogin = [&](TOraDatabase& login) {
        asked << login.Name.Get() + "|" + login.Login.Get() + "|" + login.DatabaseOracleHome.Get();
        // The user logs on as someone the registration knows, with that one's password.
        login.Login = Database.Login.Get();
        login.Password = Database.Password;
        return confirm;
    };
    // The connections made by such prompts are kept beyond a single report, so they must be
    // dropped here as well as the callback, or a later test might be given one of them.
    const auto reset = qScopeGuard([] {
        routes::AskDatabaseLogin = nullptr;
        ForgetReportLogins();
    });
    const QString prompt = Database.Name.Get() + "|NOBODY|" + Database.DatabaseOracleHome.Get();
    EXPECT_THROW(ReportDatabaseConnectHook(component), EAbort) << "the prompt shows although LoginPrompt is off";
    EXPECT_EQ(asked, QStringList({prompt}));

    confirm = true;
    // The second prompt is confirmed. The count of 2 further down shows that the third call did
    // not ask, because the kept connection was found.
    TOracleSession* session = ReportDatabaseConnectHook(component);
    ASSERT_NE(session, nullptr);
    EXPECT_NE(session, &Database.GetSession()) << "a connection of its own";
    EXPECT_TRUE(session->Connected());
    EXPECT_EQ(ReportDatabaseConnectHook(component), session) << "the next report uses it again";
    EXPECT_EQ(asked.size(), 2);
    // A component of another login does not take that connection: it asks for its own.
    TReportDatabase another = component;
    another.Login = "SOMEONE";
    // The prompt is answered with the same working login, yet the session is another one.
    // Connections are kept by what the component asks for, not by who logged on in the end.
    TOracleSession* second = ReportDatabaseConnectHook(another);
    EXPECT_EQ(asked.size(), 3);
    EXPECT_NE(second, session);
}

TEST_F(CreateReport, TheDesignerKeepsItsReportAndFileWhenAnotherFailsToOpen)
{
    auto designer = CreateForm<TfmReportDesigner>();
    const QString good = folder.filePath("good.fr3");
    TReport report;
    report.Name = "good";
    TReportDefinitionFile::Save(report, good);
    designer->OpenFile(good);
    // The report as it is written out, for comparing the whole of it after the failures and not
    // only its name.
    const QByteArray before = TReportDefinitionFile::Write(designer->Report());
    // The text starts like a report but its root is not closed, so reading fails after it has
    // begun. A half-read report must not replace the one shown.
    const QString bad = WriteBytes(folder.filePath("bad.fr3"), "<TfrxReport><Nonsense/>");
    EXPECT_THROW(designer->OpenFile(bad), EError);
    EXPECT_THROW(designer->OpenFile(WriteBytes(folder.filePath("old.frf"), "old")), EError);
    EXPECT_EQ(designer->FileName(), good);
    EXPECT_EQ(TReportDefinitionFile::Write(designer->Report()), before);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

using namespace test;

using GalleryCreateReport = CreateReport;

// Runs the wizard, the view window and the editor once and saves a picture at each stage, so its
// order follows that of the pages. Using the fixture under another name puts the test in a suite
// of its own, which can be run or left out by a filter.
TEST_F(GalleryCreateReport, WizardViewWindowAndEditor)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    QStringList queries{"SELECT DEPTNO, DNAME, LOC FROM DEPT ORDER BY DEPTNO"};
    wizard->EditQuerySQL = [&](TOraDatabase&, QString& sql) {
        sql = queries.takeFirst();
        return true;
    };
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        ui.Click("rbSaveFile");
        SavePicture(*wizard, "reports-create-report");
        ui.Click("buNext");
        MoveToReport(ui, *wizard->tlBands, {"Master data", "Master header"});
        Pick(*wizard->tlReports, "Master_data");
        ui.Click("aEdit");
        SavePicture(*wizard, "reports-create-report-bands");
        Pick(*wizard->tlBands, "Group header");
        ui.Click("aMoveToReport");
        Pick(*wizard->tlReports, "Group_header");
        {
            TDialogScript condition;
            // The prompt is left with Escape once its picture is taken, so the group header gets
            // no condition. It is moved back out of the report right after.
            condition.Expect("TInputForm", [](TDriver& input) {
                SavePicture(input.Window(), "reports-create-report-group-condition");
                input.Press("Escape");
            });
            ui.Click("aEdit");
        }
        ui.Click("aMoveToAvailable");
        ui.Click("buNext").Click("aGrid");
        SavePicture(*wizard, "reports-create-report-style");
        ui.Click("buNext");
        SavePicture(*wizard, "reports-create-report-finish");
        wizard->pcOptions->SetActivePage(wizard->tsMargins);
        // Turned off before the picture, which then shows the margin boxes ready for typing.
        ui.Click("chStretch");
        SavePicture(*wizard, "reports-create-report-margins");
        wizard->pcOptions->SetActivePage(wizard->tsOptions);
        ui.Click("chPass");
        SavePicture(*wizard, "reports-create-report-options");
        ui.Click("buNext");
    });
    ASSERT_TRUE(wizard->Execute(&Database, "Departments", ReportType::File));

    TfmOraViewReport* window = OpenReportView(wizard->ReportName(), ReportType::File, Database);
    ASSERT_TRUE(window && window->Preview());
    window->resize(1000, 640);
    SavePicture(*window, "reports-view-report");

    // A copy, because the editor takes the report by reference. What it does there does not reach
    // the window.
    TReport report = window->Report();
    auto editor = CreateForm<TfmReportDesigner>();
    editor->EditReport(&Database, report);
    editor->resize(1100, 640);
    SavePicture(*editor, "reports-report-editor");
}

TEST(ReportBuilder, ADetailQueryStandsOnTheMasterAndASubdetailOnTheDetail)
{
    // The builder numbers its queries in the order in which they are set, so Query1 is the
    // master's and Query2 the detail's. The subdetail must name the latter and not the master's.
    TReportBuilder builder = ThreeLevels("SAL");
    EXPECT_EQ(builder.Query(MasterData)->Master, "");
    EXPECT_EQ(builder.Query(DetailData)->Master, "OraQuillonQuery1");
    EXPECT_EQ(builder.Query(SubdetailData)->Master, "OraQuillonQuery2");
}

TEST_F(CreateReport, ABandsQueryLeftInTheQueryBuilderWithoutSavingKeepsTheBandAsItWas)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    TReportBuilder& builder = wizard->Builder();
    TDialogScript script;
    script.Expect<TfmOraCreateReport>([&](TDriver& ui) {
        // The wizard keeps its own way to edit a query here, with no callback in its place, so the
        // real query builder opens and needs a script.
        ui.Click("buNext");
        MoveToReport(ui, *wizard->tlBands, {"Master data"});
        Pick(*wizard->tlReports, "Master_data");
        {
            TDialogScript builderScript;
            builderScript.Expect<TfmOraModalSQLBuilder>([](TDriver& sqlBuilder) {
                auto& modal = dynamic_cast<TfmOraModalSQLBuilder&>(sqlBuilder.Window());
                modal.Frame().LoadQueryText("SELECT DEPTNO, DNAME FROM DEPT");
                modal.SetModalResult(ModalResult::Ok);
            });
            ui.Click("aEdit");
            EXPECT_TRUE(builderScript.IsDone());
        }
        ASSERT_TRUE(builder.QuerySQL(MasterData).contains("DNAME")) << builder.QuerySQL(MasterData).toStdString();
        // The number of columns is set between the two edits. Setting a query again could lay the
        // page out anew, and the check at the end shows that it was left alone.
        wizard->seNumber->setValue(3);
        // The user changes the query, closes the builder and does not save: nothing of the band changes.
        {
            TDialogScript builderScript;
            builderScript.Expect<TfmOraModalSQLBuilder>([](TDriver& sqlBuilder) {
                auto& modal = dynamic_cast<TfmOraModalSQLBuilder&>(sqlBuilder.Window());
                modal.Frame().LoadQueryText("SELECT LOC FROM DEPT");
                TDialogScript question;
                question.ExpectMessage("Save changes?", ModalResult::No);
                // The answer No to the question lets the window close without taking over the
                // query. The wizard must treat this like a cancelled edit and keep the SQL with
                // DNAME.
                EXPECT_TRUE(modal.Close());
                EXPECT_TRUE(question.IsDone());
            });
            ui.Click("aEdit");
            EXPECT_TRUE(builderScript.IsDone());
        }
        EXPECT_TRUE(builder.QuerySQL(MasterData).contains("DNAME")) << builder.QuerySQL(MasterData).toStdString();
        EXPECT_FALSE(builder.QuerySQL(MasterData).contains("LOC"));
        EXPECT_EQ(wizard->seNumber->value(), 3) << "the columns chosen stay";
        ui.Click("buCancel");
    });
    wizard->Execute(&Database, "x", ReportType::File);
    EXPECT_TRUE(script.IsDone());
}

} // namespace
} // namespace quillon
