/*
 * Drives the text-format option pages of the export through their controls and checks that each
 * edit lands in the writer or options object behind the page. A test fills that object first, then
 * builds a THostedPage on it, because the page loads its controls during construction. From there
 * data flows the other way: typing, clicking or setting a control by name changes the object,
 * which the test reads back directly. The CSV test goes one step further and compares exported
 * text.
 */
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "exportlib/support/export_test.h"
#include "support/testing.h"
#include "transfer/export/pages/text_pages.h"
#include "transfer/support/hosted_page.h"

namespace quillon {
namespace {

using namespace test;

// Text that is neither a known name, a single character nor a valid code gives the null character:
// "ab" is too long and "#x" has no number. "#124" is read as decimal, and 124 is the code of '|'.
TEST(ExportTextPages, SeparatorsAreNamesCharactersOrCodes)
{
    // The first row spells out std::pair so that the list's element type can be deduced; the bare
    // braces after it convert to that type.
    for (const auto& [text, separator] : {std::pair{"tab", u'\t'},
                                          {"Space", u' '},
                                          {"#124", u'|'},
                                          {";", u';'},
                                          {"ab", u'\0'},
                                          {"", u'\0'},
                                          {"#x", u'\0'}})
        EXPECT_EQ(SeparatorFromText(text), QChar(separator)) << text;
}

// Only the test on this fixture runs an export; the others stop at the fields and use plain TEST.
class CSVPage : public TExportTest {};

TEST_F(CSVPage, TheCommaAndQuoteReachTheFile)
{
    TZundel4ASCII writer;
    writer.SetExportType(TZundelASCIIType::etCSV);
    THostedPage<TExportASCIIPage> page(writer);
    EXPECT_TRUE(page.Ui.IsShown("chCSVQuoteStrings"));
    EXPECT_FALSE(page.Ui.IsShown("edTXTSpacing"));
    page.Ui.Type("cbCSVComma", "#124");
    EXPECT_EQ(writer.CSVComma, u'|');
    page.Ui.Type("cbCSVComma", ";");
    const std::string file = Run(writer, People);
    // The number stays bare while text is quoted, and a quote inside the text is doubled. The name
    // Ann "A" therefore ends in three quotes: two for the inner one and one that closes the field.
    EXPECT_NE(file.find("\"ID\";\"NAME\"\r\n1;\"Ann \"\"A\"\"\"\r\n"), std::string::npos) << file;

    // Both boxes start ticked, so these clicks clear them. The quote character stays editable
    // while at least one of them is on, which is why ticking the captions alone enables it again
    // below.
    page.Ui.Click("chCSVQuoteStrings").Click("chCSVQuoteCaptions");
    Settle();
    EXPECT_FALSE(page.Ui.IsEnabled("cbCSVQuote"));
    EXPECT_FALSE(writer.CSVQuoteStrings);
    EXPECT_FALSE(writer.CSVQuoteCaptions);
    const std::string bare = Run(writer, People);
    EXPECT_NE(bare.find("ID;NAME\r\n"), std::string::npos) << bare;
    EXPECT_EQ(bare.find("\"ID\""), std::string::npos) << bare;
    page.Ui.Click("chCSVQuoteCaptions");
    Settle();
    EXPECT_TRUE(page.Ui.IsEnabled("cbCSVQuote"));
    page.Ui.Type("cbCSVQuote", "'");
    EXPECT_EQ(writer.CSVQuote, u'\'');
    const std::string quoted = Run(writer, People);
    // String quoting is still off here, so only the header row is expected to carry the new quote.
    EXPECT_NE(quoted.find("'ID';'NAME'\r\n"), std::string::npos) << quoted;
}

TEST(ExportTextPages, TheTextBoxesReachTheWriter)
{
    TZundel4ASCII writer;
    writer.SetExportType(TZundelASCIIType::etTXT);
    THostedPage<TExportASCIIPage> page(writer);
    EXPECT_TRUE(page.Ui.IsShown("edTXTSpacing"));
    // Remembering the starting value keeps the check independent of the default: the click only
    // has to flip it.
    const bool autoWidth = writer.AutoCalcColWidth;
    page.Ui.Click("chTXTAutoCalcColWidth");
    EXPECT_NE(writer.AutoCalcColWidth, autoWidth);
    page.Ui.Set("edTXTSpacing", 7);
    EXPECT_EQ(writer.TXTSpacing, 7);
}

TEST(ExportTextPages, ATabFromTheWriterShowsAsATabAndStays)
{
    TZundel4ASCII writer;
    writer.SetExportType(TZundelASCIIType::etCSV);
    writer.CSVComma = u'\t';
    writer.CSVQuote = u'\'';
    THostedPage<TExportASCIIPage> page(writer);
    EXPECT_EQ(page.Ui.Text("cbCSVComma"), "\t");
    EXPECT_EQ(page.Ui.Text("cbCSVQuote"), "'");
    // Clicking an unrelated box makes the page write back, and the tab must survive that. The last
    // check proves that the click did reach the writer.
    page.Ui.Click("chCSVQuoteStrings");
    EXPECT_EQ(writer.CSVComma, u'\t');
    EXPECT_FALSE(writer.CSVQuoteStrings);
}

TEST(ExportTextPages, TheSchemaIsOfferedForAccessOnly)
{
    TXMLOptions options;
    options.Encoding = "windows-1250";
    THostedPage<TExportXMLPage> page(options);
    EXPECT_EQ(page.Ui.Text("cbXMLEncoding"), "windows-1250");
    page.Ui.Set("cbXMLType", "Access");
    Settle();
    EXPECT_TRUE(page.Ui.IsEnabled("chXMLExportXSDSchema"));
    EXPECT_EQ(options.DocumentType, TZundelXMLType::xtAccess);
    page.Ui.Set("cbXMLType", "Datapacket 2.0");
    Settle();
    EXPECT_FALSE(page.Ui.IsEnabled("chXMLExportXSDSchema"));
    page.Ui.Type("cbXMLEncoding", "windows-1251").Click("chXMLStandalone");
    EXPECT_EQ(options.Encoding, "windows-1251");
    EXPECT_FALSE(options.StandAlone);
}

TEST(ExportTextPages, TheStatementTerminatorIsOneCharacterAndStaysWhenCleared)
{
    TZundel4SQL writer;
    writer.TableName = "EXPORT_TABLE";
    THostedPage<TExportSQLPage> page(writer);
    EXPECT_EQ(page.Ui.Text("edSQLTableName"), "EXPORT_TABLE");
    EXPECT_EQ(page.Ui.Text("edSQLStatementTerm"), ";");
    // The field holds one character, so "GO" is cut to 'G'. Clearing the box then leaves 'G' in
    // place instead of storing an empty terminator.
    page.Ui.Type("edSQLStatementTerm", "GO");
    EXPECT_EQ(writer.StatementTerm, u'G');
    page.Ui.Type("edSQLStatementTerm", "");
    EXPECT_EQ(writer.StatementTerm, u'G');
    // Each box reaches the writer on its own.
    page.Ui.Type("edSQLTableName", "STAFF");
    EXPECT_EQ(writer.TableName, "STAFF");
    page.Ui.Set("edSQLCommitRecCount", 50);
    EXPECT_EQ(writer.CommitRecCount, 50);
    const bool created = writer.CreateTable, committed = writer.CommitAfterScript;
    page.Ui.Click("chSQLCreateTable");
    EXPECT_NE(writer.CreateTable, created);
    page.Ui.Click("chSQLCommitAfterScript");
    EXPECT_NE(writer.CommitAfterScript, committed);
    page.Ui.Type("edSQLCommitStatement", "COMMIT WORK;");
    EXPECT_EQ(writer.CommitStatement, "COMMIT WORK;");
}

TEST(ExportTextPages, TheAccessTableIsNamedOnThePage)
{
    TZundel4Access writer;
    THostedPage<TExportMDBPage> page(writer);
    // The test sets no table name, so this is the default one.
    EXPECT_EQ(page.Ui.Text("edMDBTableName"), "ExportResult");
    page.Ui.Type("edMDBTableName", "STAFF").Click("chMDBAutoCreateTable");
    EXPECT_EQ(writer.TableName, "STAFF");
    EXPECT_FALSE(writer.AutoCreateTable);
}

// Takes a picture of each page with default options and makes no checks of its own.
TEST(GalleryExportPages, TextPages)
{
    TZundel4ASCII text;
    THostedPage<TExportASCIIPage> textPage(text);
    SavePicture(textPage.Window, "transfer-export-txt");
    TXMLOptions xml;
    THostedPage<TExportXMLPage> xmlPage(xml);
    SavePicture(xmlPage.Window, "transfer-export-xml");
    TZundel4SQL sql;
    THostedPage<TExportSQLPage> sqlPage(sql);
    SavePicture(sqlPage.Window, "transfer-export-sql");
    TZundel4Access access;
    THostedPage<TExportMDBPage> accessPage(access);
    SavePicture(accessPage.Window, "transfer-export-mdb");
}

} // namespace
} // namespace quillon
