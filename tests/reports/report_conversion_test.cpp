/*
 * Checks how a report with older data components is brought into the newer format:
 * TReportConversion moves them from a dialog page to a data page, fills in the given connection
 * and adds statements to the script that connect the database. The result is compared line by line
 * and then read by the report engine. The last test covers telling newer content by its root and
 * refusing older content when no reader is installed.
 */
#include "reportengine/definition_file.h"
#include "reportengine/expression.h"
#include "reportengine/older_report.h"
#include "reports/support/older_report_sample.h"
#include "reports/viewer/report_conversion.h"
#include "support/testing.h"

namespace quillon {
namespace {

using test::OlderReportSample;

// The quotes and the ampersand in Host have to be escaped in the XML attribute, or the converted
// report would not read.
const TConversionDatabase Orcl{
    .Name = "ORCL", .Host = "Office \"A\" & B", .Login = "SCOTT", .OracleHome = "OraHome1", .ConnectAs = "caSYSDBA"};

TEST(ReportConversion, TurnsTheDialogPageOfOlderDataComponentsIntoTheDataPage)
{
    const QStringList lines = TReportConversion(Orcl).FixConvertedReport(OlderReportSample).split('\n');
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[1], R"(<TfrxReport Version="4.4" ScriptText.Text="begin&#13;&#10;  Caption := 'x';&#13;&#10;)"
                        R"(  Data.Visible := True;&#13;&#10;MRDatabase_1.Connected := true;&#13;&#10;end.">)");
    EXPECT_EQ(lines[4], R"(<TfrxMemoView Name="Memo1" Left="0" Top="0" Width="200" Height="18" )"
                        R"(Text="[MRQuery_1.&quot;ENAME&quot;]"/>)");
    EXPECT_EQ(lines[7], R"(<TfrxDataPage Name="Data" Height="1000" Left="0" Top="0" Width="1000">)");
    EXPECT_EQ(lines[8], R"(<TfrxOraDatabase Tag="-1" DatabaseName="ORCL" LoginPrompt="0" )"
                        R"(Host="Office &quot;A&quot; &amp; B" Login="SCOTT" Port="" OracleHome="OraHome1" )"
                        R"(ConnectAs="caSYSDBA" Name="MRDatabase_1"/>)");
    EXPECT_EQ(lines[9], R"(<TfrxOraQuery Tag="5" Name="MRQuery_1" UserName="MRQuery_1" CloseDataSource="True" )"
                        R"(ecSQL="SELECT ENAME FROM EMP ORDER BY ENAME" Database="MRDatabase_1" PropData="0102"/>)");
    EXPECT_EQ(lines[10], "</TfrxDataPage>");

    // The report engine reads what the conversion gives.
    QStringList warnings;
    // Reading undoes the escapes: the character references for a line break turn into a real one
    // in Script, which the check further down looks for.
    TReport report = TReportDefinitionFile::Read(lines.join('\n').toUtf8(), &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
    const TReportDatabase* database = report.FindDatabase("MRDatabase_1");
    ASSERT_TRUE(database);
    EXPECT_EQ(std::tuple(database->DatabaseName, database->Login, database->Tag), std::tuple("ORCL", "SCOTT", -1));
    EXPECT_FALSE(database->LoginPrompt);
    const TReportDataSet* query = report.FindDataSet("MRQuery_1");
    ASSERT_TRUE(query);
    EXPECT_EQ(std::tuple(query->Tag, query->Database, query->SQL),
              std::tuple(5, "MRDatabase_1", "SELECT ENAME FROM EMP ORDER BY ENAME"));
    EXPECT_TRUE(report.Script.contains("MRDatabase_1.Connected := true;\r\nend.")) << report.Script.toStdString();
    EXPECT_EQ(report.FirstPage(TReportPageKind::Report)->Bands.at(0).Objects.at(0).Text, "[MRQuery_1.\"ENAME\"]");
}

TEST(ReportConversion, LeavesAReportWithoutOlderDataComponentsAsItIs)
{
    // A dialog page of plain controls stays a dialog page; lines outside it lose only the older names.
    const QString xml = "<TfrxReport Version=\"4.4\">\n<TfrxDialogPage Name=\"Ask\">\n<TfrxButtonControl "
                        "Name=\"B\"/>\n</TfrxDialogPage>\n</TfrxReport>";
    EXPECT_EQ(TReportConversion(Orcl).FixConvertedReport(xml), xml);
    // A data set without some attributes still gives an element that reads.
    EXPECT_EQ(TReportConversion(Orcl).ConvertOldDataComponent(R"(<TfrxOracleDataSet Name="Q"/>)"),
              R"(<TfrxOraQuery Tag="5" Name="Q" UserName="Q" CloseDataSource="True" ecSQL="" Database="" )"
              R"(PropData=""/>)");
    // The added statements are meant for an XML attribute, so their line breaks are written as
    // character references. This script has no closing end, so they follow its last statement; in
    // the sample above they stand before the end.
    EXPECT_EQ(TReportConversion::FixReportScript("Page2.Show;", {"D1", "D2"}),
              "Data.Show;D1.Connected := true;&#13;&#10;D2.Connected := true;&#13;&#10;");
}

TEST(OlderReport, IsReadOnlyByAnInstalledReaderAndNewerContentIsKnownByItsRoot)
{
    EXPECT_TRUE(IsNewerReportContent("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- made -->\n<TfrxReport/>"));
    // The length is given because the content holds a zero byte, at which a plain C string would
    // stop.
    EXPECT_FALSE(IsNewerReportContent(QByteArray("\x17\x00old", 5)));
    EXPECT_FALSE(IsNewerReportContent("<?xml version=\"1.0\"?><Other/>"));
    // The throw below depends on no reader being set, so this is an ASSERT.
    ASSERT_FALSE(OlderReportReader) << "none comes with the program";
    EXPECT_THROW(ReadOlderReport("old", "Old.frf"), EReportError);
}

} // namespace
} // namespace quillon
