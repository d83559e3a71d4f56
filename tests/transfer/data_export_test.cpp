/*
 * Drives the data export wizard through its own controls and checks what reaches the engine, the
 * settings, the templates and the written files. The fixture prepares a table of two records and a
 * temporary folder; its helpers open the wizard as the explorer or a grid does, answer its
 * questions and wait for a run to end. The export itself runs in a worker, so a test reads the
 * file only after the summary has appeared in the log. A question comes up during the click that
 * causes it, so its answer has to be scripted before that click. Formats are chosen by their
 * position in rgDestFormat, such as 0 for Excel, 5 for PDF and 7 for CSV.
 */
#include "controls/core/widget_tree.h"
#include "controls/support/gallery.h"
#include "controls/support/picker_script.h"
#include "controls/tree/tree_list.h"
#include "datagrid/frame/transfer_routes.h"
#include "foundation/files.h"
#include "oracle/data_set.h"
#include "server/explorer_routes.h"
#include "settings/app_settings.h"
#include "shell/support/shell_test.h"
#include "transfer/export/data_export_form.h"
#include "transfer/export/export_template_file.h"
#include "transfer/export/pages/xls_page.h"
#include "transfer/export/source_query.h"
#include "transfer/windows.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

namespace quillon {
namespace {

using namespace test;
using enum TAllowedExport;

// GoogleTest builds a new fixture for each test, so files, table and wizard of one test are not
// carried into the next through this object. The helpers hand out references to wizards that stay
// open until a test closes them.
class DataExport : public TShellTest {
protected:
    /// Finish asks about the file that is there already, and Cancel keeps it.
    static void FinishKeepingTheOldFile(TDriver& ui, const QString& file)
    {
        TDialogScript dialogs;
        // In this question buCustom0 overwrites the file, buCustom1 proposes a free name and
        // buCustom2 cancels. After Cancel the wizard stays open with the same name, so a test can
        // click Finish again.
        dialogs.ExpectMessage("The file '" + file + "' already exists.", [](TDriver& box) { box.Click("buCustom2"); });
        ui.Click("buFinish");
    }

    DataExport()
    {
        RegisterTransferWindows();
        // The second name holds a double quote, so that a text format has to escape it: O"Hara
        // must come out of a CSV file as "O""Hara".
        Sandbox.Execute("CREATE TABLE PEOPLE_X (ID NUMBER(9), NAME VARCHAR2(20));"
                        "INSERT INTO PEOPLE_X VALUES (1, 'Ann');"
                        "INSERT INTO PEOPLE_X VALUES (2, 'O\"Hara');");
        // With this on, closing a wizard would turn the formats typed into it into defaults. The
        // test of that behaviour switches it on for itself.
        Settings.GetDataExportOptions().AutoSaveFormat = false;
    }

    QString Path(const QString& name) const { return Folder.filePath(name); }

    /// Stores a template, NAME.exp, that exports to NAME.EXTENSION in the format; answers the template's path.
    QString StoreTemplate(const QString& name, TAllowedExport format, const QString& extension,
                          const QStringList& fields = {})
    {
        // Everything not set here keeps the value of a new engine. An empty list of fields leaves
        // ExportedFields alone instead of storing an empty choice. StoreTemplate("b", aeCSV,
        // "csv") writes b.exp, which names b.csv; b.csv itself is not created.
        TExportEngine stored;
        stored.ExportType = format;
        stored.FileName = Path(name + '.' + extension);
        if (!fields.isEmpty())
            stored.ExportedFields = fields;
        SaveExportTemplate(stored, Path(name + ".exp"));
        return Path(name + ".exp");
    }

    /// A grid's rows of one whole-number column N, counting from 0.
    static std::unique_ptr<TMemoryDataSet> Numbers(int count)
    {
        std::vector<TRow> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({i});
        return std::make_unique<TMemoryDataSet>(QList<TFieldDef>{{"N", TFieldType::ftInteger}}, rows);
    }

    /// The wizard on a grid of such rows, as the grid opens it.
    TfmDataExport& ExportGrid(TMemoryDataSet& rows)
    {
        TGridExportRequest request;
        request.Database = &Database;
        request.FromGrid = true;
        // The request takes just the address of the rows, so the caller keeps the data set alive;
        // the tests hold it in a local that outlives the run.
        request.Grid.DataSet = &rows;
        request.Grid.Columns = {{"N", "N"}};
        routes::StartDataExport(request);
        // The form opened last stands at the end of AllForms(). The cast to a reference throws
        // std::bad_cast when that form is not the export wizard, so a test cannot go on with the
        // wrong window.
        return dynamic_cast<TfmDataExport&>(*AllForms().last());
    }

    /// The wizard on the table, as the explorer opens it.
    /// a.csv and b.csv hold "old"; the wizard goes on to export as CSV into a.csv, which the user lets it overwrite.
    TfmDataExport& OpenOverwritingACsv()
    {
        WriteFileSafely(Path("a.csv"), "old");
        // Not touched by the steps below. It is there for tests that change the name afterwards
        // and must be asked about the second file too.
        WriteFileSafely(Path("b.csv"), "old");
        TfmDataExport& wizard = OpenOnTable();
        TDriver ui(wizard);
        // The format is set before the name, because a later change of format can rewrite the
        // extension of the name in the box.
        ui.Set("rgDestFormat", 7);
        ui.Type("edFileName", Path("a.csv"));
        TDialogScript dialogs;
        // The question comes when Next leaves the first page. Overwrite lets the wizard move on to
        // the fields, and the answer also covers the following run as long as the name stays
        // a.csv.
        dialogs.ExpectMessage("The file '" + Path("a.csv") + "' already exists.",
                              [](TDriver& box) { box.Click("buCustom0"); });
        ui.Click("buNext");
        return wizard;
    }

    // Opens one more wizard even while another is open. The schema is SCOTT and a new wizard
    // starts on Excel, which is why the name proposed for PEOPLE_X ends in SCOTT_PEOPLE_X.xls.
    TfmDataExport& OpenOnTable(const QString& table = "PEOPLE_X")
    {
        routes::explorer::ExportData(Database, {TExplorerObject(&Database, ObjectKind::Table, table, "SCOTT")});
        auto* wizard = dynamic_cast<TfmDataExport*>(AllForms().last());
        EXPECT_NE(wizard, nullptr);
        return *wizard;
    }

    /// The wizard on a table, where a file of the name typed into it, in that format, is there already.
    TfmDataExport& TypeANameThatIsTaken(const QString& taken, int format, const QString& typed)
    {
        // The taken and the typed name may differ. With "mine.csv" taken and "mine.xls" typed, the
        // clash arises when the format changes to CSV; with "a.csv" for both it is there at once
        // and shows on Next.
        WriteFileSafely(Path(taken), "old");
        TfmDataExport& wizard = OpenOnTable();
        TDriver(wizard).Set("rgDestFormat", format).Type("edFileName", Path(typed));
        return wizard;
    }

    /// Runs and waits for the end; answers the log.
    QString Run(TfmDataExport& wizard)
    {
        TDriver ui(wizard);
        ui.Click("buFinish");
        // The click only starts the run. The wait needs both signs: the worker is idle and the
        // summary has reached the log. A failed run writes the summary as well, so the wait ends
        // there too, and the caller has to read the outcome from the log.
        EXPECT_TRUE(WaitFor(
            [&] { return !wizard.IsWorking() && wizard.ExportProgressFrame->LogText().contains("Exported records"); }));
        // Without the trailing line breaks, so that callers can compare the end of the log with
        // endsWith.
        return wizard.ExportProgressFrame->LogText().trimmed();
    }

    // The folder and all files in it are removed together with the fixture.
    QTemporaryDir Folder;
};

TEST_F(DataExport, ATableGoesOutAsCsvFromTheExplorer)
{
    TfmDataExport& wizard = OpenOnTable();
    TDriver ui(wizard);
    EXPECT_EQ(wizard.dlFields->SelectedCaptions(), (QStringList{"ID", "NAME"}));
    EXPECT_EQ(wizard.dlFields->LeftCaption(), "Available fields");
    EXPECT_EQ(wizard.dlFields->RightCaption(), "Selected fields");
    EXPECT_EQ(wizard.dlFields->ButtonCaptions(),
              (QStringList{"Add all", "Add selected", "Remove selected", "Remove all"}));
    // The proposed name joins schema and table. Choosing CSV below changes its extension and
    // leaves the rest as it is.
    EXPECT_TRUE(wizard.edFileName->text().endsWith("/SCOTT_PEOPLE_X.xls")) << wizard.edFileName->text();
    ui.Set("rgDestFormat", 7);
    EXPECT_EQ(wizard.Engine().ExportType.Get(), aeCSV);
    EXPECT_TRUE(wizard.edFileName->text().endsWith("/SCOTT_PEOPLE_X.csv"));
    // Set here so that the expected text does not depend on the separator a new engine starts
    // with.
    wizard.Engine().ASCII.CSVComma = u';';
    ui.Type("edFileName", Path("emp.csv"));

    const QString log = Run(wizard);
    EXPECT_TRUE(log.endsWith("Export finished successfully!\nSkipped records: 0\nExported records: 2")) << log;
    QString text = QString::fromUtf8(ReadFileBytes(Path("emp.csv")));
    // A byte order mark at the start of the file would spoil the comparison if it were decoded as
    // a character. Removing it by value works whether or not there is one.
    text.remove(QChar(0xFEFF));
    // Numbers stand bare and texts in quotes, with a quote inside doubled. Each line ends in CR
    // LF, the last one included.
    EXPECT_EQ(text, "\"ID\";\"NAME\"\r\n1;\"Ann\"\r\n2;\"O\"\"Hara\"\r\n");
}

TEST_F(DataExport, AFailedRunIsReportedAsFailed)
{
    TfmDataExport& wizard = OpenOnTable();
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 7);
    ui.Type("edFileName", Path("emp.csv"));
    // The table is dropped after the wizard has taken its fields and before Finish, so the failure
    // happens in the run and not while the wizard opens.
    Sandbox.Execute("DROP TABLE PEOPLE_X;");
    const QString log = Run(wizard);
    EXPECT_TRUE(log.contains("Error: Failed: ")) << log;
    EXPECT_TRUE(log.contains("Export finished with errors")) << log;
    EXPECT_FALSE(log.contains("successfully")) << log;
    EXPECT_TRUE(wizard.HadErrors);
}

TEST_F(DataExport, ARecordThatDoesNotFitIsLeftOutAndLogged)
{
    // A number without a precision has a field of 15 characters.
    Sandbox.Execute("CREATE TABLE AMOUNTS_X (ID NUMBER(9), AMOUNT NUMBER);"
                    "INSERT INTO AMOUNTS_X VALUES (1, 1.5);"
                    "INSERT INTO AMOUNTS_X VALUES (2, 100000000000000000000);"
                    "INSERT INTO AMOUNTS_X VALUES (3, 2);");
    // The record keeps its number in the table when records before it are skipped.
    for (const auto& [skip, exported] : {std::pair{0, 2}, {1, 1}}) {
        // With skip 0 the records 1 and 3 go out, which makes 2. With skip 1 the first is passed
        // over and the second left out, so only record 3 is counted. A record that does not fit
        // does not end the run.
        TfmDataExport& wizard = OpenOnTable("AMOUNTS_X");
        TDriver ui(wizard);
        ui.Set("rgDestFormat", int(aeDBF));
        ui.Set("edSkipRecCount", skip);
        // Each pass has a file of its own, amounts0.dbf and amounts1.dbf, so the second is not
        // held up by the question about an existing file.
        ui.Type("edFileName", Path(QString("amounts%1.dbf").arg(skip)));
        const QString log = Run(wizard);
        EXPECT_TRUE(
            log.contains("Record 2 is left out: The number 100000000000000000000 does not fit the dBASE column"))
            << log;
        EXPECT_TRUE(log.endsWith(QString("Exported records: %1").arg(exported))) << log;
        wizard.Close();
    }
}

TEST_F(DataExport, AskesBeforeOverwritingAndAsksAgainForAnotherName)
{
    TfmDataExport& wizard = OpenOverwritingACsv();
    TDriver ui(wizard);
    EXPECT_EQ(wizard.pcWizard->ActivePage(), wizard.tsFields);
    {
        // The answer stands for the run: nothing more is asked.
        TDialogScript dialogs;
        Run(wizard);
    }
    EXPECT_NE(ReadFileBytes(Path("a.csv")), "old");
    // The answer was for a.csv: b.csv is asked about again on Run, and Cancel keeps the file.
    ui.Type("edFileName", Path("b.csv"));
    FinishKeepingTheOldFile(ui, Path("b.csv"));
    EXPECT_EQ(ReadFileBytes(Path("b.csv")), "old");
    // "Make Unique" proposes a free name and stays.
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("already exists", [](TDriver& box) { box.Click("buCustom1"); });
        ui.Click("buFinish");
    }
    // b.csv is there, so the first free name is b_1.csv. The answer only changes the name in the
    // box; no run follows, and so the new file must not exist.
    EXPECT_EQ(wizard.edFileName->text(), Path("b_1.csv"));
    EXPECT_FALSE(QFile::exists(wizard.edFileName->text()));
}

TEST_F(DataExport, PagesFollowTheType)
{
    TfmDataExport& wizard = OpenOnTable();
    TDriver ui(wizard);
    ui.Type("edFileName", Path("x"));
    // Walks from the first page to the last with Next and gathers the object names of the pages on
    // the way, so tsBegin is not in the result. The loop counts on each click moving the wizard
    // on: fields must be selected, and no file may exist under the typed name, or a question would
    // come up.
    const auto pagesAfter = [&](int type) {
        ui.Set("rgDestFormat", type);
        // The walk before ended on tsFinish. Without the way back to the first page the loop would
        // stop at once with no pages.
        wizard.pcWizard->SetActivePage(wizard.tsBegin);
        QStringList pages;
        while (wizard.pcWizard->ActivePage() != wizard.tsFinish) {
            ui.Click("buNext");
            pages += wizard.pcWizard->ActivePage()->objectName();
        }
        return pages.join(' ');
    };
    // Fields, options and the finish page come with each of the five types tried here; the pages
    // between them depend on the type. Type 12 has the shortest walk with three pages, 7 and 5
    // have the longest with six.
    EXPECT_EQ(pagesAfter(8), "tsFields tsFormats tsOptions tsFinish");                                    // DIF
    EXPECT_EQ(pagesAfter(10), "tsFields tsFormats tsHeaderFooter tsOptions tsFinish");                    // LaTeX
    EXPECT_EQ(pagesAfter(12), "tsFields tsOptions tsFinish");                                             // DBF
    EXPECT_EQ(pagesAfter(7), "tsFields tsFormats tsHeaderFooter tsExportTypeOptions tsOptions tsFinish"); // CSV
    EXPECT_EQ(pagesAfter(5), "tsFields tsFormats tsHeaderFooter tsExportTypeOptions tsOptions tsFinish");

    ui.Set("rgDestFormat", 13);
    EXPECT_EQ(wizard.Engine().ExportType.Get(), aeXlsx);
    ui.Set("rgDestFormat", 0);
    EXPECT_FALSE(wizard.edBooleanTrue->isEnabled());
    ui.Set("rgDestFormat", 1);
    EXPECT_TRUE(wizard.edBooleanTrue->isEnabled());

    // A page that comes back for another format starts on its first tabs again.
    for (const auto& [type, tabs] : {std::pair{0, "pcXLS"}, {4, "pcHTMLOptions"}, {15, "pcODSStyles"}}) {
        ui.Set("rgDestFormat", type);
        auto* pages = wizard.findChild<TPageControl*>(tabs);
        ASSERT_NE(pages, nullptr) << tabs;
        pages->SetActivePage(pages->Page(1));
        // The detour through CSV makes the next line a real change of format. Choosing the same
        // type again would not bring the page back and so would test nothing.
        ui.Set("rgDestFormat", 7);
        ui.Set("rgDestFormat", type);
        EXPECT_EQ(pages->ActivePageIndex(), 0) << tabs;
    }
    // Coming to the options, the list of the page has the focus.
    for (const auto& [type, list] : {std::pair{5, "tlPDFFonts"}, {14, "tlDocxBaseStyles"}}) {
        ui.Set("rgDestFormat", type);
        wizard.pcWizard->SetActivePage(wizard.tsExportTypeOptions);
        Settle();
        auto* fonts = wizard.findChild<TTreeList*>(list);
        ASSERT_NE(fonts, nullptr) << list;
        EXPECT_TRUE(fonts->hasFocus()) << list;
    }

    // Formats without a caption row offer none.
    for (const TAllowedExport type : {aeMDB, aeXML, aeDBF, aeCSV, aeXLS}) {
        // The position in the list is looked up from the type, so this loop keeps working when the
        // order of the formats in the list changes.
        ui.Set("rgDestFormat", TfmCustomExport::IndexOfExportType(type));
        EXPECT_EQ(!wizard.cbAllowCaptions->isHidden(), type == aeCSV || type == aeXLS) << int(type);
    }

    wizard.pcWizard->SetActivePage(wizard.tsFields);
    // An export needs at least one field. With none selected, the wizard must not let the user
    // leave this page by Next.
    wizard.dlFields->DeselectAll();
    Settle();
    EXPECT_FALSE(wizard.aNext->isEnabled());
}

TEST_F(DataExport, FieldsOrderAndSeparatorsReachTheEngine)
{
    TfmDataExport& wizard = OpenOnTable();
    TDriver ui(wizard);
    wizard.dlFields->SetSelectedCaptions({"NAME"});
    EXPECT_EQ(wizard.Engine().ExportedFields.Get(), QStringList{"NAME"});
    // The order of the selection is part of the choice: NAME before ID must reach the engine in
    // that order, although the table has ID first.
    wizard.dlFields->SetSelectedCaptions({"NAME", "ID"});
    EXPECT_EQ(wizard.Engine().ExportedFields.Get(), (QStringList{"NAME", "ID"}));

    // A number sign introduces a character code: "#9" is the tab, and "#44" in other tests is the
    // comma. This lets the user enter a character that is hard to type into the box.
    ui.Type("edDecimalSeparator", "#9");
    EXPECT_EQ(wizard.Engine().Formats.DecimalSeparator.Get(), u'\t');
    // A separator is a single character. Two letters are not cut down to the first one but give
    // the null QChar.
    ui.Type("edDecimalSeparator", "ab");
    EXPECT_EQ(wizard.Engine().Formats.DecimalSeparator.Get(), QChar());
    ui.Type("edIntegerFormat", "0000");
    EXPECT_EQ(wizard.Engine().Formats.IntegerFormat.Get(), "0000");
    // The limit takes two controls: the radio button sets the mode to exmNumber, the box gives the
    // count.
    ui.Click("raExportOnly").Set("edExportRecCount", 1);
    EXPECT_EQ(wizard.Engine().Options.ExportMode.Get(), TExportMode::exmNumber);
    EXPECT_EQ(wizard.Engine().Options.ExportRecCount.Get(), 1);
}

TEST_F(DataExport, ATemplateRepeatsAnExport)
{
    TfmDataExport& first = OpenOnTable();
    TDriver ui(first);
    ui.Set("rgDestFormat", 7);
    first.Engine().ASCII.CSVComma = u';';
    ui.Type("edFileName", Path("emp.csv"));
    Run(first);
    ASSERT_TRUE(first.SaveToTemplateFile(Path("emp.exp")));
    // Kept in memory, because the file is removed and written anew by the second wizard.
    const QByteArray firstFile = ReadFileBytes(Path("emp.csv"));
    const TIniFile saved(Path("emp.exp"));
    EXPECT_EQ(saved.ReadString("ExportOptions", "ExportType"), "aeCSV");
    // The separator is stored as its character code, and the semicolon has the code 59.
    EXPECT_EQ(saved.ReadString("ExportOptions\\ASCIIOptions", "CSVComma"), "59");
    // Options of a format that was not chosen are left out of the template, here those of PDF.
    EXPECT_FALSE(saved.SectionExists("ExportOptions\\PDFOptions"));
    first.Close();

    TfmDataExport& second = OpenOnTable();
    ASSERT_TRUE(second.LoadFromTemplateFile(Path("emp.exp")));
    EXPECT_EQ(second.rgDestFormat->ItemIndex(), 7);
    EXPECT_EQ(second.edFileName->text(), Path("emp.csv"));
    QFile::remove(Path("emp.csv"));
    // Other content is put in place, so that the equal bytes at the end can only come from the
    // second run. Since the file exists, that run asks before it overwrites, which the script
    // answers.
    WriteFileSafely(Path("emp.csv"), "old");
    TDialogScript dialogs;
    dialogs.ExpectMessage("already exists", [](TDriver& box) { box.Click("buCustom0"); });
    Run(second);
    EXPECT_EQ(ReadFileBytes(Path("emp.csv")), firstFile);
}

TEST_F(DataExport, QueryResultsTakeTheQueryIntoHeaderAndFooter)
{
    TGridExportRequest request;
    request.Database = &Database;
    // A request with a query text and no grid makes this a query result, the case in which the
    // header and footer buttons are offered.
    request.SQL = "SELECT ID FROM PEOPLE_X ORDER BY ID";
    request.ExportName = "Query_Result";
    routes::StartDataExport(request);
    auto& wizard = dynamic_cast<TfmDataExport&>(*AllForms().last());
    EXPECT_TRUE(wizard.IsQueryResult());
    EXPECT_FALSE(wizard.buAddQueryToHeader->isHidden());
    // No button was clicked yet, and the menu's item goes to the header then. It inserts a
    // placeholder, which the export replaces by the text of the query.
    wizard.miAddQueryTemplate->trigger();
    EXPECT_EQ(wizard.meHeader->toPlainText(), "{query_text}");
    wizard.meFooter->setPlainText("one\ntwo");
    // Both buttons open the same menu, and the one clicked last decides which memo its items write
    // to. From here on they write to the footer, until the header's button is clicked further
    // down. The items are triggered directly, so the open menu is closed first.
    wizard.buAddQueryToFooter->click();
    wizard.pmQueryHeaderFooter->close();
    wizard.miAddQueryText->trigger();
    EXPECT_EQ(wizard.meFooter->toPlainText(), "one\ntwo\nSELECT ID FROM PEOPLE_X ORDER BY ID");
    EXPECT_EQ(wizard.Engine().Header.Get(), QStringList{"{query_text}"});
    // An emptied memo has no lines, not one empty line; a last line break starts none either.
    wizard.meHeader->setPlainText("");
    EXPECT_TRUE(wizard.Engine().Header->isEmpty());
    wizard.meHeader->setPlainText("{query_text}\n");
    EXPECT_EQ(wizard.Engine().Header.Get(), QStringList{"{query_text}"});
    wizard.meFooter->setPlainText("one\n");
    // The text goes on a line of its own, but the break that already ends the memo is used for it:
    // "one\n" becomes "one\n{query_text}" with no blank line between.
    wizard.miAddQueryTemplate->trigger();
    EXPECT_EQ(wizard.meFooter->toPlainText(), "one\n{query_text}");

    TDriver ui(wizard);
    ui.Set("rgDestFormat", 7);
    ui.Type("edFileName", Path("q.csv"));
    Run(wizard);
    const QString text = QString::fromUtf8(ReadFileBytes(Path("q.csv"))).remove(QChar(0xFEFF));
    // The header comes before the row of captions and the footer after the last record. The
    // placeholder of the header has become the query itself.
    EXPECT_TRUE(text.startsWith("SELECT ID FROM PEOPLE_X ORDER BY ID\r\n\"ID\"\r\n1\r\n2\r\n")) << text;
    // The template stands for the query in the footer as well.
    EXPECT_TRUE(text.endsWith("\r\none\r\nSELECT ID FROM PEOPLE_X ORDER BY ID\r\n")) << text;

    // After the footer's button, the header's sends the next query to the header again.
    wizard.buAddQueryToHeader->click();
    wizard.pmQueryHeaderFooter->close();
    wizard.miAddQueryText->trigger();
    EXPECT_EQ(wizard.meHeader->toPlainText(), "{query_text}\nSELECT ID FROM PEOPLE_X ORDER BY ID");
    EXPECT_EQ(wizard.meFooter->toPlainText(), "one\n{query_text}");
}

TEST_F(DataExport, AListGoesOutAsShownWithoutAQuery)
{
    TTreeList list;
    list.SetColumns({{"tlcName", "Name"}, {"tlcSize", "Size"}});
    list.Add({"alpha", "1"});
    TTreeNode* beta = list.Add({"beta", "2"});
    beta->Add({"child", "3"});
    // Emptied before the wizard opens, so that Executed() at the end tells only of statements sent
    // for this export. There must be none, as the rows come from the list.
    Sandbox.ClearJournal();
    TfmDataExport* wizard = ShowComponentExportWizard(&Database, list, "Export List", "list");
    TDriver ui(*wizard);
    ui.Set("rgDestFormat", 7);
    wizard->Engine().ASCII.CSVComma = u',';
    ui.Type("edFileName", Path("list.csv"));
    EXPECT_EQ(wizard->Caption(), "Export List - [ORCL]");
    Run(*wizard);
    const QString text = QString::fromUtf8(ReadFileBytes(Path("list.csv"))).remove(QChar(0xFEFF));
    // The child is inside a closed branch, so it is not shown and not exported.
    EXPECT_EQ(text, "\"Name\",\"Size\"\r\n\"alpha\",\"1\"\r\n\"beta\",\"2\"\r\n");
    EXPECT_TRUE(Executed().isEmpty());
}

TEST_F(DataExport, AGridGoesOutAsShownFromItsRows)
{
    TMemoryDataSet rows({{"ID", TFieldType::ftInteger}, {"NAME"}, {"NOTE"}}, {{1, "Ann", "x"}, {2, "Bob", "y"}});
    TGridExportRequest request;
    request.Database = &Database;
    // The request carries a query too, yet FromGrid makes the rows of the grid the source. The
    // empty journal at the end proves that the query was not sent.
    request.SQL = "SELECT * FROM PEOPLE_X";
    request.ExportName = "Query_Result";
    request.FromGrid = true;
    request.Grid.DataSet = &rows;
    // The grid shows NAME before ID and leaves NOTE out. Fields, order and captions of the export
    // follow these columns and not the data set, so NOTE is not offered.
    request.Grid.Columns = {{"NAME", "Who"}, {"ID", "Number"}};
    Sandbox.ClearJournal();
    routes::StartDataExport(request);
    auto& wizard = dynamic_cast<TfmDataExport&>(*AllForms().last());
    EXPECT_EQ(wizard.dlFields->SelectedCaptions(), (QStringList{"Who", "Number"}));
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 7);
    wizard.Engine().ASCII.CSVComma = u';';
    ui.Type("edFileName", Path("grid.csv"));
    // The run comes after this, so it can succeed only if the wizard took its own copy of the rows
    // when it was opened.
    rows.Close(); // the grid may close its data set while the wizard is open
    Run(wizard);
    const QString text = QString::fromUtf8(ReadFileBytes(Path("grid.csv"))).remove(QChar(0xFEFF));
    EXPECT_EQ(text, "\"Who\";\"Number\"\r\n\"Ann\";1\r\n\"Bob\";2\r\n");
    EXPECT_TRUE(Executed().isEmpty());
}

TEST_F(DataExport, TheSummaryCountsEveryRecordOfAFastRun)
{
    // Counts of a fast run go out in batches; the records after the last batch are counted all the same.
    const auto rows = Numbers(2'345);
    TfmDataExport& wizard = ExportGrid(*rows);
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 7);
    ui.Type("edFileName", Path("many.csv"));
    const QString log = Run(wizard);
    EXPECT_TRUE(log.endsWith("Export finished successfully!\nSkipped records: 0\nExported records: 2345")) << log;
    // The number on the progress page is shown apart from the summary in the log, so it is checked
    // by itself for ending on the full count.
    EXPECT_EQ(wizard.ExportProgressFrame->laExportedValue->text(), "2345");
}

TEST_F(DataExport, AStopEndsTheRunAsInterrupted)
{
    const auto rows = Numbers(200'000);
    TfmDataExport& wizard = ExportGrid(*rows);
    // The worker waits at a row of the wizard's copy until the stop was sent, so that it cannot run through them all
    // first.
    constexpr int StopRow = 1'000;
    // Written by the test's thread and read by the worker, hence atomic.
    std::atomic<bool> stopSent = false;
    ASSERT_NE(wizard.Engine().DataSet.Get(), nullptr);
    // The handler holds references to locals of the test, so the test must not end while the
    // worker can still call it. The wait for the summary below sees to that.
    wizard.Engine().DataSet.Get()->AfterScroll.Subscribe([&](TDataSet& data) {
        // The main thread may move through the same data set, and waiting there would block the
        // very thread that has to send the stop. Only the worker waits, and only at row 1000.
        if (QThread::currentThread() == qApp->thread() || data.Row() != StopRow)
            return;
        while (!stopSent)
            QThread::msleep(1);
    });
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 6);
    ui.Type("edFileName", Path("many.txt"));
    ui.Click("buFinish");
    // The stop is sent before the flag is raised. The other way round, the worker could be let go
    // and run through all 200,000 rows before the stop reached it.
    wizard.TerminateWorker(false);
    stopSent = true;
    ASSERT_TRUE(WaitFor([&] { return wizard.ExportProgressFrame->LogText().contains("Exported records"); }));
    EXPECT_EQ(wizard.ExportProgressFrame->paInfo->text(), "Interrupted by user!");
    EXPECT_FALSE(wizard.ExportProgressFrame->LogText().contains("successfully"));
    // The record at which the worker was held may still be finished after the stop, which allows
    // for one more than StopRow.
    EXPECT_LE(wizard.ExportProgressFrame->Exported(), StopRow + 1);
}

TEST_F(DataExport, EditedXlsFormatsSurviveAChangeOfFieldsAndReachTheTemplate)
{
    TfmDataExport& wizard = OpenOnTable();
    auto* page = dynamic_cast<TExportXLSPage*>(wizard.OptionFrame(aeXLS));
    ASSERT_NE(page, nullptr);
    auto& fields = TDriver(*page).Find<TTreeList>("lstXLSFields");
    ASSERT_EQ(fields.Count(), 2);
    EXPECT_EQ(fields.Node(0)->Text(), "ID");
    // The edit goes into the format that the page keeps with its node, not into the engine. The
    // wizard has to carry it over when the selection changes, which the checks below read from the
    // engine.
    fields.Node(0)->DataAs<TxlsFieldFormat>()->Aggregate = TxlsAggregate::aggSum;

    // Leaving ID out and taking it again keeps its edited format, at NAME's side.
    wizard.dlFields->SetSelectedCaptions({"NAME"});
    ASSERT_EQ(wizard.Engine().XLS.FieldFormats.size(), 1);
    wizard.dlFields->SetSelectedCaptions({"NAME", "ID"});
    ASSERT_EQ(wizard.Engine().XLS.FieldFormats.size(), 2);
    // The formats follow the order of the selection, so ID is now second. Its sum shows that the
    // edited format came back and not a fresh one.
    EXPECT_EQ(wizard.Engine().XLS.FieldFormats[1].FieldName, "ID");
    EXPECT_EQ(wizard.Engine().XLS.FieldFormats[1].Aggregate, TxlsAggregate::aggSum);

    // An edit made on the page is in a template saved before any run.
    fields.Node(0)->DataAs<TxlsFieldFormat>()->Aggregate = TxlsAggregate::aggCount;
    ASSERT_TRUE(wizard.SaveToTemplateFile(Path("x.exp")));
    TExportEngine loaded;
    LoadExportTemplate(loaded, Path("x.exp"));
    ASSERT_EQ(loaded.XLS.FieldFormats.size(), 2);
    EXPECT_EQ(loaded.XLS.FieldFormats[0].FieldName, "NAME");
    EXPECT_EQ(loaded.XLS.FieldFormats[0].Aggregate, TxlsAggregate::aggCount);
}

TEST_F(DataExport, TheOracleFrontQuotesTablesAsTheQueryDoes)
{
    // Builds the query from a table and a query text without running it. A wizard is made for each
    // call, so no case sees the source of another.
    const auto queryOf = [&](const QString& table, const QString& sql, bool structureOnly) {
        TDataExportSource source;
        source.Database = &Database;
        // "SCOTT.Mixed Case" is split at its first dot: section('.', 0, 0) gives the schema SCOTT,
        // section('.', 1) all that follows. An empty table leaves a source that has a query only.
        if (!table.isEmpty())
            source.Table = {&Database, ObjectKind::Table, table.section('.', 1), table.section('.', 0, 0)};
        source.QueryText = sql;
        auto wizard = CreateForm<TfmOraDataExport>();
        wizard->SetSource(source);
        return wizard->BuildSourceQuery(structureOnly);
    };
    // For the structure alone the condition ROWNUM = 0 is added, which yields the columns and no
    // rows.
    EXPECT_EQ(queryOf("SCOTT.EMP", "SELECT * FROM SCOTT.EMP", true), "SELECT * FROM SCOTT.EMP  WHERE ROWNUM = 0 ");
    // The quoting follows the query text: names quoted after FROM are quoted, bare ones stay bare,
    // and without a text or a FROM both parts are quoted. A name such as Mixed Case is quoted even
    // where the schema is bare, since Oracle would not read a name with a space otherwise.
    EXPECT_EQ(queryOf("SCOTT.EMP", "SELECT * FROM \"SCOTT\".\"EMP\"", false), "SELECT * FROM \"SCOTT\".\"EMP\"  ");
    EXPECT_EQ(queryOf("SCOTT.Mixed Case", "", false), "SELECT * FROM \"SCOTT\".\"Mixed Case\"  ");
    EXPECT_EQ(queryOf("SCOTT.Mixed Case", "SELECT * FROM x", false), "SELECT * FROM SCOTT.\"Mixed Case\"  ");
    EXPECT_EQ(queryOf("SCOTT.EMP", "EMP", false), "SELECT * FROM \"SCOTT\".\"EMP\"  "); // a text without FROM
    const QString both = "SELECT ID FROM PEOPLE_X UNION SELECT 3 FROM DUAL";
    // A union is left as it is even for the structure. A condition added at its end would belong
    // to the second SELECT alone, and the rows of the first would still come.
    EXPECT_EQ(queryOf("", both, true), both);
    EXPECT_EQ(queryOf("", "SELECT ID FROM PEOPLE_X", true).simplified(), "SELECT ID FROM PEOPLE_X WHERE ROWNUM = 0");
}

TEST_F(DataExport, TheQuerysVariablesAreBoundOnlyWhereParametersAreAllowed)
{
    TOracleVariables variables;
    variables.Declare("N", OracleType::Integer);
    variables.Set("N", 7);
    // A reference to the program's own option: the loop below changes the setting itself, so the
    // value found here is kept and put back at the end.
    auto& allowed = GetOraAppSettings().GetToolOptions().AllowParams;
    const bool before = allowed;
    for (const bool allows : {true, false}) {
        allowed = allows;
        auto dataSet = CreateOraSourceDataSet(Database, "SELECT :N AS N FROM DUAL", variables);
        EXPECT_EQ(static_cast<TOracleDataSet&>(*dataSet).Variables.Count(), allows ? 1 : 0);
        // The statement is opened only where N is bound, as Oracle does not execute it while :N
        // has no value. In the other pass the count of the variables is all there is to check.
        if (allows) {
            OpenOraSourceDataSet(*dataSet);
            EXPECT_EQ(dataSet->FieldByName("N").AsInteger(), 7);
        }
    }
    allowed = before;
}

TEST_F(DataExport, AMixedCaseTableGoesOutUnderItsOwnName)
{
    // One record is added to the two that the table holds already, which makes the three of the
    // summary. Its values are known, so its line can be looked for in the file.
    Sandbox.Execute("INSERT INTO \"Mixed Case\" VALUES (7, 'seven', 1);");
    TfmDataExport& wizard = OpenOnTable("Mixed Case");
    EXPECT_TRUE(wizard.edFileName->text().endsWith("/SCOTT_Mixed Case.xls")) << wizard.edFileName->text();
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 7);
    wizard.Engine().ASCII.CSVComma = u';';
    ui.Type("edFileName", Path("mixed.csv"));
    const QString log = Run(wizard);
    EXPECT_TRUE(log.endsWith("Exported records: 3")) << log;
    const QString text = QString::fromUtf8(ReadFileBytes(Path("mixed.csv"))).remove(QChar(0xFEFF));
    // A number goes out exactly, unless a format was chosen for it.
    EXPECT_TRUE(text.contains("7;\"seven\";1\r\n")) << text;
}

TEST_F(DataExport, ABlockExportsTheRowsOfItsFirstCursor)
{
    TGridExportRequest request;
    request.Database = &Database;
    request.SQL =
        "BEGIN OPEN :first FOR SELECT ID FROM PEOPLE_X ORDER BY ID; OPEN :second FOR SELECT 'x' AS X FROM DUAL; END;";
    request.ExportName = "Query_Result";
    // :first is both declared and opened before :second. The fields and records have to come from
    // it, so the column X of the other cursor must not be offered.
    request.QueryParams.Declare("first", OracleType::Cursor);
    request.QueryParams.Declare("second", OracleType::Cursor);
    routes::StartDataExport(request);
    auto& wizard = dynamic_cast<TfmDataExport&>(*AllForms().last());
    EXPECT_EQ(wizard.dlFields->SelectedCaptions(), QStringList{"ID"});
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 7);
    ui.Type("edFileName", Path("cursor.csv"));
    Run(wizard);
    const QString text = QString::fromUtf8(ReadFileBytes(Path("cursor.csv"))).remove(QChar(0xFEFF));
    EXPECT_EQ(text, "\"ID\"\r\n1\r\n2\r\n");
}

TEST_F(DataExport, EditedFormatsBecomeTheDefaultsWhenAsked)
{
    Settings.GetDataExportOptions().AutoSaveFormat = true;
    {
        TfmDataExport& wizard = OpenOnTable();
        TDriver(wizard).Type("edIntegerFormat", "000").Type("edDecimalSeparator", "#44");
        // Closing is enough to store the formats; no run is needed. The defaults are checked after
        // it for that reason.
        wizard.Close();
    }
    EXPECT_EQ(Settings.GetDataExportOptions().IntegerFormat.Get(), "000");
    EXPECT_EQ(Settings.GetDataExportOptions().DecimalSeparator.Get(), u',');
    // A new wizard has to show the stored defaults and also hand them to its engine, so both are
    // compared.
    TfmDataExport& next = OpenOnTable();
    EXPECT_EQ(next.edIntegerFormat->text(), "000");
    EXPECT_EQ(next.Engine().Formats.IntegerFormat.Get(), "000");

    // A template shows "Export all records" for the fetched rows, and stores that.
    next.Engine().Options.ExportMode = TExportMode::exmFetched;
    SaveExportTemplate(next.Engine(), Path("m.exp"));
    ASSERT_TRUE(next.LoadFromTemplateFile(Path("m.exp")));
    EXPECT_TRUE(next.raExportAll->isChecked());
    EXPECT_EQ(next.Engine().Options.ExportMode.Get(), TExportMode::exmAll);
}

TEST_F(DataExport, TheTemplateMenuSavesTheChoicesAndLoadsThemIntoAnotherWizard)
{
    TfmDataExport& wizard = OpenOnTable();
    TDriver(wizard).Set("rgDestFormat", 7).Type("edFileName", Path("kept.csv"));
    Settle();
    ASSERT_TRUE(wizard.aSaveTemplate->isEnabled());
    TPickerScript pickers;
    // The answer is given before the action opens the file dialog, because trigger() comes back
    // only after the dialog was dealt with. The loading below needs an answer of its own.
    pickers.AnswerFile(Path("menu.exp"));
    wizard.aSaveTemplate->trigger();
    ASSERT_TRUE(QFileInfo::exists(Path("menu.exp")));

    TfmDataExport& next = OpenOnTable();
    // The choices must travel through the template. If the same form were used again, they would
    // still be in its controls, and the checks would pass without any loading.
    ASSERT_NE(&next, &wizard);
    pickers.AnswerFile(Path("menu.exp"));
    next.aLoadTemplate->trigger();
    EXPECT_EQ(next.rgDestFormat->ItemIndex(), 7);
    EXPECT_EQ(next.edFileName->text(), Path("kept.csv"));
    EXPECT_EQ(*next.Engine().FileName, Path("kept.csv"));
}

TEST_F(DataExport, TheWizardStartsWithTheDefaultsOfTheOptionsAndATemplateWithItsOwn)
{
    // The options' null text is "null", the engine's own is empty; the wizard shows and exports the options' one.
    TfmDataExport& wizard = OpenOnTable();
    EXPECT_EQ(wizard.edNullString->text(), "null");
    EXPECT_EQ(wizard.Engine().Formats.NullString.Get(), "null");
    EXPECT_EQ(TExportEngine().Formats.NullString.Get(), "");
    // An empty default of the options stands for the engine's regional one.
    EXPECT_EQ(wizard.edFloatFormat->text(), TExportEngine().Formats.FloatFormat.Get());
    // The separators start empty, and the engine keeps its own.
    EXPECT_EQ(wizard.edDecimalSeparator->text(), "");
    EXPECT_EQ(wizard.Engine().Formats.DecimalSeparator.Get(), TExportEngine().Formats.DecimalSeparator.Get());

    TExportEngine stored;
    // An empty null text in a template is a value like any other and has to replace the "null" of
    // the options. Were it taken for a missing one, the box would keep showing "null".
    stored.Formats.NullString = "";
    stored.Formats.DateFormat = "yyyy";
    SaveExportTemplate(stored, Path("n.exp"));
    ASSERT_TRUE(wizard.LoadFromTemplateFile(Path("n.exp")));
    EXPECT_EQ(wizard.edNullString->text(), "");
    EXPECT_EQ(wizard.edDateFormat->text(), "yyyy");
    EXPECT_EQ(wizard.Engine().Formats.NullString.Get(), "");
    // Loading a template changes the wizard only; the defaults of the options stay as they were.
    EXPECT_EQ(Settings.GetDataExportOptions().NullString.Get(), "null");
}

TEST_F(DataExport, AQueryTemplateWithSkipAndLimitIsSummedUp)
{
    Sandbox.Execute("CREATE TABLE FIVE (N NUMBER(9)); INSERT INTO FIVE SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 5;");
    TGridExportRequest request;
    request.Database = &Database;
    request.SQL = "SELECT N FROM FIVE ORDER BY N";
    request.ExportName = "Query_Result";
    routes::StartDataExport(request);
    auto& wizard = dynamic_cast<TfmDataExport&>(*AllForms().last());
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 7);
    wizard.miAddQueryTemplate->trigger();
    // The limit counts from behind the skipped records: of the values 1 to 5 the first is skipped,
    // 2 and 3 go out, and 4 and 5 are never reached.
    ui.Set("edSkipRecCount", 1).Click("raExportOnly").Set("edExportRecCount", 2);
    ui.Type("edFileName", Path("five.csv"));
    const QString log = Run(wizard);
    EXPECT_TRUE(log.endsWith("Skipped records: 1\nExported records: 2")) << log;
    const QString text = QString::fromUtf8(ReadFileBytes(Path("five.csv"))).remove(QChar(0xFEFF));
    EXPECT_EQ(text, "SELECT N FROM FIVE ORDER BY N\r\n\"N\"\r\n2\r\n3\r\n");
}

TEST_F(DataExport, TheProposedNameIsFreeAndFollowsTheFormat)
{
    Database.ExportDir = Folder.path();
    // Both names that the wizard would propose are taken: the one for Excel when it opens, the one
    // for CSV when the format changes. A free name has to be found at each of these two moments.
    WriteFileSafely(Path("SCOTT_PEOPLE_X.xls"), "old");
    WriteFileSafely(Path("SCOTT_PEOPLE_X.csv"), "old");
    TfmDataExport& wizard = OpenOnTable();
    const QString proposed = wizard.edFileName->text();
    EXPECT_TRUE(proposed.startsWith(Folder.path() + "/SCOTT_PEOPLE_X")) << proposed;
    EXPECT_TRUE(proposed.endsWith(".xls")) << proposed;
    EXPECT_FALSE(QFile::exists(proposed)) << proposed;
    TDriver(wizard).Set("rgDestFormat", 7);
    EXPECT_TRUE(wizard.edFileName->text().endsWith(".csv")) << wizard.edFileName->text();
    EXPECT_FALSE(QFile::exists(wizard.edFileName->text())) << wizard.edFileName->text();

    // A name typed with the extension of the format chosen next is the user's own, and stays.
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 0);
    ui.Type("edFileName", Path("SCOTT_PEOPLE_X.csv"));
    ui.Set("rgDestFormat", 7);
    EXPECT_EQ(wizard.edFileName->text(), Path("SCOTT_PEOPLE_X.csv"));
}

TEST_F(DataExport, ANameOfTheUsersOwnTakesTheNewExtensionAndANumberWhereThatFileIsThere)
{
    TfmDataExport& wizard = TypeANameThatIsTaken("mine.csv", 0, "mine.xls");
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 7);
    const QString renamed = wizard.edFileName->text();
    EXPECT_TRUE(renamed.startsWith(Path("mine")) && renamed.endsWith(".csv")) << renamed;
    EXPECT_FALSE(QFile::exists(renamed)) << renamed;
    // The name made by the program has to reach the engine as well; a change in the box alone
    // would let the run write to the old name.
    EXPECT_EQ(wizard.Engine().FileName.Get(), renamed);
    // Where no such file is there, the name only changes its extension.
    ui.Set("rgDestFormat", 4);
    EXPECT_TRUE(wizard.edFileName->text().endsWith(".html")) << wizard.edFileName->text();
}

TEST_F(DataExport, WithoutAFolderOfTheDatabaseTheProgramsExportFolderIsProposed)
{
    const QString programs = Path("programs");
    ASSERT_TRUE(QDir().mkpath(programs));
    // The database's own folder is proposed first, then the folder of the last export, then that
    // of the program. The first two are emptied here so that the third is reached.
    Database.ExportDir = QString();
    Database.LastExportDir.clear();
    const QString before = Settings.ExportDir;
    Settings.ExportDir = programs;
    // Puts the option back however the test is left, an early return included.
    const auto restore = qScopeGuard([&] { Settings.ExportDir = before; });
    EXPECT_EQ(OpenOnTable().edFileName->text(), programs + "/SCOTT_PEOPLE_X.xls");
}

TEST_F(DataExport, AGridColumnWithoutATitleIsOfferedUnderItsFieldsLabel)
{
    TMemoryDataSet rows({{"ID", TFieldType::ftInteger}, {"NAME"}}, {{1, "Ann"}});
    // The label differs from the name of the field, so the result tells which of the two stands in
    // for the missing title.
    rows.FieldByName("NAME").DisplayLabel = "Name of person";
    TGridExportRequest request;
    request.Database = &Database;
    request.FromGrid = true;
    request.Grid.DataSet = &rows;
    request.Grid.Columns = {{"NAME", ""}, {"ID", "Number"}};
    routes::StartDataExport(request);
    auto& wizard = dynamic_cast<TfmDataExport&>(*AllForms().last());
    EXPECT_EQ(wizard.dlFields->SelectedCaptions(), (QStringList{"Name of person", "Number"}));
}

TEST_F(DataExport, XlsFormatsOfThePageReachTheWorkbookByFieldName)
{
    TfmDataExport& wizard = OpenOnTable();
    auto* page = dynamic_cast<TExportXLSPage*>(wizard.OptionFrame(aeXLS));
    ASSERT_NE(page, nullptr);
    TDriver ui(*page);
    ui.Type("edXLSSheetTitle", "Staff");
    // NAME first, then ID: the list of the page and the writer's formats are in another order than before.
    wizard.dlFields->SetSelectedCaptions({"NAME", "ID"});
    auto& fields = ui.Find<TTreeList>("lstXLSFields");
    ASSERT_EQ(fields.Node(0)->Text(), "NAME");
    fields.Node(0)->DataAs<TxlsFieldFormat>()->Font.Style = {TxlsFontStyle::xfsBold};
    fields.Node(1)->DataAs<TxlsFieldFormat>()->Aggregate = TxlsAggregate::aggSum;
    // The name has no extension and is used as typed; the script below opens 'out' by just that
    // name.
    TDriver(wizard).Type("edFileName", Path("out"));
    Run(wizard);

    QProcess python;
    python.setWorkingDirectory(Folder.path());
    // The workbook is read back by xlrd, which counts rows and columns from 0: row 0 holds the
    // captions, so cell (1, 0) is the name of the first record. It needs formatting_info to give
    // access to the fonts.
    python.start("/usr/bin/python3",
                 {"-c", "import xlrd\nb = xlrd.open_workbook('out', formatting_info=True)\ns = b.sheet_by_index(0)\n"
                        "weight = lambda r, c: b.font_list[b.xf_list[s.cell_xf_index(r, c)].font_index].weight\n"
                        "print(s.name, s.cell_value(1, 0), weight(1, 0), weight(1, 1), s.nrows)"});
    ASSERT_TRUE(python.waitForFinished(-1));
    // NAME is bold in its column, ID is not; the row of the sum follows the two rows.
    EXPECT_EQ(python.readAllStandardOutput().trimmed() + python.readAllStandardError(), "Staff Ann 700 400 4");
}

TEST_F(DataExport, LargeObjectsAreReadOnTheWorkersConnection)
{
    TfmDataExport& wizard = OpenOnTable("DOCUMENTS");
    wizard.dlFields->SetSelectedCaptions({"ID", "BODY", "PICTURE", "CHECKSUM"});
    TDriver ui(wizard);
    ui.Set("rgDestFormat", 7);
    wizard.Engine().ASCII.CSVComma = u';';
    ui.Type("edFileName", Path("docs.csv"));
    const QString log = Run(wizard);
    EXPECT_FALSE(log.contains("Error")) << log;
    const QString text = QString::fromUtf8(ReadFileBytes(Path("docs.csv"))).remove(QChar(0xFEFF));
    // The line break inside BODY stays a bare line feed within the quotes, while the record itself
    // ends in CR LF. Binary columns go out as hexadecimal digits in quotes.
    EXPECT_TRUE(
        text.startsWith("\"ID\";\"BODY\";\"PICTURE\";\"CHECKSUM\"\r\n1;\"Book trains where you can.\nKeep "
                        "every receipt.\";\"47494638396101000100800000336699FFFFFF2C00000000010001000002024401003B\";"
                        "\"00112233445566778899AABBCCDDEEFF\"\r\n"))
        << text;
}

TEST_F(DataExport, ATableGoesOutInEveryFormat)
{
    for (int index = 0; index < 17; ++index) {
        TfmDataExport& wizard = OpenOnTable();
        TDriver ui(wizard);
        ui.Set("rgDestFormat", index);
        // The extension is asked of the engine after the format was set, so the typed name fits
        // the type of this pass.
        const QString fileName = Path("all." + wizard.Engine().GetFileExtension());
        ui.Type("edFileName", fileName);
        const QString log = Run(wizard);
        EXPECT_TRUE(log.endsWith("Export finished successfully!\nSkipped records: 0\nExported records: 2"))
            << index << ": " << log;
        EXPECT_GT(QFileInfo(fileName).size(), 0) << index;
        wizard.Close();
    }
}

TEST_F(DataExport, ChartsAreOfferedOverTheExportedColumns)
{
    TfmDataExport& wizard = OpenOnTable();
    auto* page = dynamic_cast<TExportXLSPage*>(wizard.OptionFrame(aeXLS));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->Extensions()->Root(TExportXLSExtensionsPage::kChart), nullptr);
    const auto& box = TDriver(*page->Extensions()).Find<QComboBox>("cbXLSChartCategoryLabelColumn");
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items += box.itemText(i);
    // The box offers the exported fields, and in a new wizard on this table both are selected.
    EXPECT_EQ(items, (QStringList{"ID", "NAME"}));
}

TEST_F(DataExport, AnOverwriteIsAskedAgainForATypedNameAndForTheNextRun)
{
    TfmDataExport& wizard = OpenOverwritingACsv();
    TDriver ui(wizard);
    // A name typed after the answer is asked about on Run.
    ui.Click("buBack").Type("edFileName", Path("b.csv"));
    FinishKeepingTheOldFile(ui, Path("b.csv"));
    EXPECT_EQ(ReadFileBytes(Path("b.csv")), "old");
    // An answer stands for one run: the next one over the same file asks again.
    {
        TDialogScript dialogs;
        // The run before was given up with Cancel, so b.csv has no valid answer yet and the
        // question comes up once more. This time it is answered with overwrite.
        dialogs.ExpectMessage("The file '" + Path("b.csv") + "' already exists.",
                              [](TDriver& box) { box.Click("buCustom0"); });
        Run(wizard);
    }
    EXPECT_NE(ReadFileBytes(Path("b.csv")), "old");
    // The run has replaced the content. The old text is put back, so that a kept file can be told
    // from an overwritten one.
    WriteFileSafely(Path("b.csv"), "old");
    FinishKeepingTheOldFile(ui, Path("b.csv"));
    EXPECT_EQ(ReadFileBytes(Path("b.csv")), "old");
}

TEST_F(DataExport, TheFileNameOfATableLosesItsQuotesAndBracketsAndJoinsItsParts)
{
    TfmDataExport& wizard = OpenOnTable();
    // The dot between two parts becomes an underscore, while quotes and brackets are dropped. A
    // space within a name stays: "Sales"."Big Orders" gives Sales_Big Orders.
    for (const auto& [name, base] : {std::pair{"SCOTT.PEOPLE_X", "SCOTT_PEOPLE_X"},
                                     {"\"Sales\".\"Big Orders\"", "Sales_Big Orders"},
                                     {"[dbo].[Orders]", "dbo_Orders"}})
        EXPECT_EQ(wizard.MakeFileBaseName(name), base) << name;
}

TEST_F(DataExport, ATableOffersNoQueryForHeaderAndFooter)
{
    TfmDataExport& wizard = OpenOnTable();
    // A wizard opened on a table has no query of the user's to insert, so the buttons are hidden
    // and the engine is told not to use one.
    EXPECT_FALSE(wizard.IsQueryResult());
    EXPECT_TRUE(wizard.buAddQueryToHeader->isHidden());
    EXPECT_TRUE(wizard.buAddQueryToFooter->isHidden());
    EXPECT_FALSE(wizard.Engine().UseQueryText);
}

TEST_F(DataExport, TheOptionsPageTakesTheHelpOfItsFormat)
{
    TfmDataExport& wizard = OpenOnTable();
    TDriver ui(wizard);
    // 7 stands at both ends of the list, so that the page also has to return to a context it had
    // before.
    for (const auto& [item, context] :
         {std::pair{7, 8157}, {6, 8156}, {5, 8155}, {0, 8151}, {13, 8160}, {14, 8159}, {7, 8157}}) {
        ui.Set("rgDestFormat", item);
        EXPECT_EQ(HelpContextOf(wizard.tsExportTypeOptions), context) << item;
    }
}

TEST_F(DataExport, AQueryWithoutATableIsProposedUnderItsResultNameOrAsExport)
{
    Database.ExportDir = Folder.path();
    for (const auto& [name, file] : {std::pair{"Monthly.Report", "Monthly_Report.xls"}, {"", "export.xls"}}) {
        TGridExportRequest request;
        request.Database = &Database;
        request.SQL = "SELECT ID FROM PEOPLE_X";
        request.ExportName = name;
        routes::StartDataExport(request);
        auto& wizard = dynamic_cast<TfmDataExport&>(*AllForms().last());
        // The dot in the name becomes an underscore, and an empty name turns into "export". The
        // whole path can be compared because nothing is exported here: the folder stays empty, and
        // no number is needed to make the name free.
        EXPECT_EQ(wizard.edFileName->text(), Path(file)) << name;
        wizard.Close();
        Settle();
    }
}

TEST_F(DataExport, TheDatabasesOwnFolderComesBeforeTheFolderOfTheLastExport)
{
    const QString own = Path("own");
    ASSERT_TRUE(QDir().mkpath(own));
    Database.ExportDir = own;
    // Both folders are set at once, as either would be proposed without the other. The result then
    // shows which one wins.
    Database.LastExportDir = Folder.path() + "/";
    EXPECT_EQ(OpenOnTable().edFileName->text(), own + "/SCOTT_PEOPLE_X.xls");
}

TEST_F(DataExport, ATemplateChoosesItsFieldsWhateverTheCaseOfTheirNames)
{
    const QString stored = StoreTemplate("names", aeCSV, "csv", {"name"});
    TfmDataExport& wizard = OpenOnTable();
    ASSERT_TRUE(wizard.LoadFromTemplateFile(stored));
    // The template says "name" and the column is NAME, so they are matched without regard to case.
    // A field that the template does not list moves to the available ones.
    EXPECT_EQ(wizard.dlFields->SelectedCaptions(), QStringList{"NAME"});
    EXPECT_EQ(wizard.dlFields->AvailableCaptions(), QStringList{"ID"});
}

TEST_F(DataExport, AFieldThatIsNotShownIsNotOffered)
{
    TMemoryDataSet rows({{"ID", TFieldType::ftInteger}, {"NAME"}, {"NOTE"}}, {{1, "Ann", "x"}});
    rows.FieldByName("NOTE").Visible = false;
    TGridExportRequest request;
    request.Database = &Database;
    request.ExportName = "Query_Result";
    // No grid columns are given, so the fields come from the data set itself, and their Visible
    // flags decide.
    request.Grid.DataSet = &rows;
    routes::StartDataExport(request);
    auto& wizard = dynamic_cast<TfmDataExport&>(*AllForms().last());
    EXPECT_EQ(wizard.dlFields->SelectedCaptions(), (QStringList{"ID", "NAME"}));
    // NOTE must be missing here too. Listed as available, it could still be added by the user.
    EXPECT_EQ(wizard.dlFields->AvailableCaptions(), QStringList{});
    EXPECT_EQ(wizard.Engine().ExportedFields.Get(), (QStringList{"ID", "NAME"}));
}

TEST_F(DataExport, AScriptTemplateOffersNoCaptionRow)
{
    const QString stored = StoreTemplate("rows", aeSQL, "sql");
    TfmDataExport& wizard = OpenOnTable();
    // The format changes by loading and not by a click in the list. The row of captions has to be
    // hidden on this way as well.
    ASSERT_TRUE(wizard.LoadFromTemplateFile(stored));
    EXPECT_EQ(wizard.Engine().ExportType.Get(), aeSQL);
    EXPECT_TRUE(wizard.cbAllowCaptions->isHidden());
}

TEST_F(DataExport, TheOptionsOfTheChosenFormatShowNoTabsToOthers)
{
    TfmDataExport& wizard = OpenOnTable();
    // The option pages of the formats share one page control. Visible tabs would let the user turn
    // to the options of a format that was not chosen.
    EXPECT_TRUE(wizard.pcExportTypeOptions->tabBar()->isHidden());
}

TEST_F(DataExport, TheFileDialogOffersTheFilesOfTheChosenFormat)
{
    TfmDataExport& wizard = OpenOnTable();
    TDriver ui(wizard);
    // 0 is the format a new wizard starts with, so it comes last; each of the three passes is then
    // a real change.
    for (const auto& [item, extension] : {std::pair{7, "csv"}, {13, "xlsx"}, {0, "xls"}}) {
        ui.Set("rgDestFormat", item);
        EXPECT_TRUE(wizard.edFileName->text().endsWith(QString(".") + extension)) << item;
        EXPECT_TRUE(wizard.edFileName->Dialog.Filter.contains(QString("*.") + extension)) << item;
        EXPECT_EQ(wizard.edFileName->Dialog.DefaultExtension, extension) << item;
    }
}

TEST_F(DataExport, EditedFormatsStayWithTheWizardUnlessAskedToBecomeDefaults)
{
    const TBaseDataExportOptions& defaults = Settings.GetDataExportOptions();
    // defaults refers to the live options, so the values are copied before anything is typed.
    // Comparing the options with themselves later would prove nothing.
    const QString integerFormat = defaults.IntegerFormat.Get();
    const QChar separator = defaults.DecimalSeparator.Get();
    TfmDataExport& wizard = OpenOnTable();
    TDriver(wizard).Type("edIntegerFormat", "000").Type("edDecimalSeparator", "#44");
    EXPECT_EQ(wizard.Engine().Formats.IntegerFormat.Get(), "000");
    EXPECT_EQ(wizard.Engine().Formats.DecimalSeparator.Get(), u',');
    EXPECT_EQ(defaults.IntegerFormat.Get(), integerFormat);
    EXPECT_EQ(defaults.DecimalSeparator.Get(), separator);
}

// The same fixture under a suite name of its own, by which a GoogleTest filter can pick the
// pictures or leave them out.
class GalleryExport : public DataExport {};

TEST_F(DataExport, ATemplateBringsBackTheGeneralOptionsAndEachBoxClearsItsOptionAgain)
{
    TExportEngine stored;
    stored.ExportType = aeXlsx;
    stored.Options.ShowFile = true;
    stored.Options.PrintFile = false;
    stored.Options.ExportEmpty = false;
    stored.Options.AllowCaptions = false;
    stored.Header = QStringList{"top"};
    stored.Footer = QStringList{"first", "second"};
    // The reverse of the table's own order, so the checks can tell the order of the template from
    // that of the table.
    stored.ExportedFields = QStringList{"NAME", "ID"};
    SaveExportTemplate(stored, Path("g.exp"));
    TfmDataExport& wizard = OpenOnTable();
    ASSERT_TRUE(wizard.LoadFromTemplateFile(Path("g.exp")));
    EXPECT_EQ(wizard.rgDestFormat->ItemIndex(), 13);
    EXPECT_TRUE(wizard.chShowFile->isChecked());
    EXPECT_FALSE(wizard.chPrintFile->isChecked());
    EXPECT_FALSE(wizard.chExportEmpty->isChecked());
    EXPECT_FALSE(wizard.cbAllowCaptions->isChecked());
    EXPECT_EQ(wizard.meHeader->toPlainText(), "top");
    EXPECT_EQ(wizard.meFooter->toPlainText(), "first\nsecond");
    // The fields are chosen in the order of the file.
    EXPECT_EQ(wizard.dlFields->SelectedCaptions(), (QStringList{"NAME", "ID"}));
    EXPECT_EQ(wizard.Engine().ExportedFields.Get(), (QStringList{"NAME", "ID"}));

    TDriver ui(wizard);
    TExportOptions& options = wizard.Engine().Options;
    // The pointers lead into the wizard's engine, so each click has to come through from the box
    // to the option.
    for (const auto& [box, option] : {std::pair{"chExportEmpty", &options.ExportEmpty},
                                      {"chShowFile", &options.ShowFile},
                                      {"chPrintFile", &options.PrintFile},
                                      {"cbAllowCaptions", &options.AllowCaptions}}) {
        // Only the change is compared, not a fixed value. ShowFile starts as true and the other
        // three as false, so both directions are tried on the first click already.
        const bool before = option->Get();
        ui.Click(box);
        EXPECT_NE(option->Get(), before) << box;
        ui.Click(box);
        EXPECT_EQ(option->Get(), before) << box;
    }
}

TEST_F(DataExport, TheOptionsPageNamesItsFormat)
{
    TfmDataExport& wizard = OpenOnTable();
    TDriver ui(wizard);
    for (const auto& [item, name] : {std::pair{0, "MS Excel"},
                                     {2, "MS Word (RTF)"},
                                     {3, "MS Word (RTF)"},
                                     {6, "TXT"},
                                     {7, "CSV"},
                                     {13, "MS Excel 2007"},
                                     {14, "MS Word 2007"},
                                     {15, "OpenDocument Spreadsheet"},
                                     {16, "OpenDocument Format text"}}) {
        ui.Set("rgDestFormat", item);
        // Entry 4 is the comment of the options page. value() answers an empty text when the list
        // is shorter, so the comparison fails instead of reading past the end.
        EXPECT_EQ(wizard.wipWizard->Comments().value(4), QString("Customize %1 export options.").arg(name)) << item;
    }
}

TEST_F(DataExport, TheNextWizardProposesTheFolderOfTheLastExport)
{
    TfmDataExport& first = OpenOnTable();
    TDriver ui(first);
    ui.Set("rgDestFormat", 7);
    ui.Type("edFileName", Path("emp.csv"));
    Run(first);
    first.Close();
    TfmDataExport& next = OpenOnTable();
    // Only the folder is taken over from the last export: the new wizard starts on Excel again and
    // builds its name from the table.
    EXPECT_EQ(next.edFileName->text(), Path("SCOTT_PEOPLE_X.xls"));
}

TEST_F(DataExport, AnOverwriteAnsweredForOneFileIsNotTakenForTheFileOfATemplate)
{
    const QString stored = StoreTemplate("b", aeCSV, "csv");
    TfmDataExport& wizard = OpenOverwritingACsv();
    TDriver ui(wizard);
    ui.Click("buBack");
    // The template puts b.csv into the box without any typing. The overwrite granted for a.csv has
    // to lapse here too, or the run would replace b.csv unasked.
    ASSERT_TRUE(wizard.LoadFromTemplateFile(stored));
    FinishKeepingTheOldFile(ui, Path("b.csv"));
    EXPECT_EQ(ReadFileBytes(Path("b.csv")), "old");
}

TEST_F(DataExport, ColumnsOfTheSameNameAreOfferedUnderLabelsOfTheirOwn)
{
    TMemoryDataSet rows({{"ID", TFieldType::ftInteger}, {"NAME"}, {"NOTE"}}, {{1, "Ann", "x"}});
    TGridExportRequest request;
    request.Database = &Database;
    request.ExportName = "Query_Result";
    request.FromGrid = true;
    request.Grid.DataSet = &rows;
    request.Grid.Columns = {{"ID", "Who"}, {"NAME", "Who"}, {"NOTE", "Who"}};
    routes::StartDataExport(request);
    auto& wizard = dynamic_cast<TfmDataExport&>(*AllForms().last());
    const QStringList captions = wizard.dlFields->SelectedCaptions();
    ASSERT_EQ(captions.size(), 3);
    // The set drops duplicates, so it has three entries only if all three labels differ.
    EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), 3) << captions.join(' ').toStdString();
    // Each label chooses its own column.
    wizard.dlFields->SetSelectedCaptions({captions[2], captions[0]});
    EXPECT_EQ(wizard.Engine().ExportedFields.Get(), (QStringList{"NOTE", "ID"}));
}

TEST_F(GalleryExport, DataExportWizard)
{
    TfmDataExport& wizard = OpenOnTable();
    // PDF is one of the types with the longest walk, so its wizard has a page of every kind to
    // show.
    TDriver(wizard).Set("rgDestFormat", 5);
    SavePages(wizard, "transfer-data-export");
}

TEST_F(DataExport, MakeUniqueOnTheFirstPageAddsTheTimeOnlyWhileItsBoxIsTicked)
{
    TfmDataExport& wizard = TypeANameThatIsTaken("a.csv", 7, "a.csv");
    TDriver ui(wizard);
    {
        TDialogScript dialogs;
        // The box is ticked when the question appears, so this click clears it and the name gets a
        // plain number. The second question below leaves the box alone and gets the time.
        dialogs.ExpectMessage("already exists", [](TDriver& box) { box.Click("chBox").Click("buCustom1"); });
        ui.Click("buNext");
    }
    // A proposed name is for the user to look at first, so Next does not leave the page.
    EXPECT_EQ(wizard.pcWizard->ActivePage(), wizard.tsBegin);
    EXPECT_EQ(wizard.edFileName->text(), Path("a_1.csv"));
    ui.Type("edFileName", Path("a.csv"));
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("already exists", [](TDriver& box) { box.Click("buCustom1"); });
        ui.Click("buNext");
    }
    EXPECT_EQ(wizard.pcWizard->ActivePage(), wizard.tsBegin);
    // All parts but the first may have one or two digits, so the match does not depend on the
    // moment at which the test runs.
    const QRegularExpression stamped("/a_\\d{4}\\.\\d{1,2}\\.\\d{1,2}_\\d{1,2}\\.\\d{1,2}\\.\\d{1,2}\\.csv$");
    EXPECT_TRUE(stamped.match(wizard.edFileName->text()).hasMatch()) << wizard.edFileName->text();
}

} // namespace
} // namespace quillon
