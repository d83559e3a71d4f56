/*
 * Drives the wizard that exports a table, a query or a grid's rows as an SQL script, from its
 * opening through page changes and runs to the written file. Two plain tests cover the step plan
 * and the names without a window, and the fixtures then open a wizard, click through its pages by
 * action name and compare script, log and settings. Strong tests run the script again, in a second
 * database, in another schema or in sqlite3, and compare the rows with the source. The wizards run
 * asynchronously, so a test waits for the end of a run before it reads the log or the file. The
 * destination page must have an acceptable file name before a test goes on past it.
 */
#include "controls/icons.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "datagrid/support/data_frame_test.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/support/write_faults.h"
#include "metadata/database/database.h"
#include "server/explorer_object.h"
#include "server/explorer_routes.h"
#include "shell/support/shell_test.h"
#include "shell/windows/managed_window.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/script/ora_script.h"
#include "transfer/sqlscript/export_sql_script_wizard.h"
#include "transfer/windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

using enum TExtractServerKind;

// The larger of the two counts decides: up to 100 rows go one by one, up to 1000 in tens, and more
// in hundreds. The maximum is the whole steps plus one, so it is 1 even when nothing is known of
// the rows.
TEST(SqlScriptProgress, StepsGrowWithTheRowsAndTheCallersCountIsTheLeast)
{
    // Caller is the row count that the caller knows, with -1 and 0 among its values; Fetched is
    // what has been read so far.
    struct Case {
        qint64 Fetched, Caller;
        int Step;
        qint64 Maximum;
    };
    // For 101 rows the step is 10 and the maximum 101 / 10 + 1 = 11, the division dropping the
    // rest. The pairs 100 and 101, 1000 and 1001 stand on both sides of the limits where the step
    // changes.
    for (const Case& c : {Case{50, -1, 1, 51}, Case{5000, -1, 100, 51}, Case{0, 2000, 100, 21}, Case{101, 0, 10, 11},
                          Case{0, -1, 1, 1}, Case{100, -1, 1, 101}, Case{1000, -1, 10, 101}, Case{1001, -1, 100, 11}}) {
        const TScriptProgressPlan plan = PlanScriptProgress(c.Fetched, c.Caller);
        EXPECT_EQ(plan.Step, c.Step) << c.Fetched << " " << c.Caller;
        EXPECT_EQ(plan.Maximum, c.Maximum) << c.Fetched << " " << c.Caller;
    }
}

// The dot splits a name into schema and table only for a server with schemas. For MySQL the whole
// text stays the table name, and for InterBase the schema comes out empty.
TEST(SqlScriptNames, ServersWithoutSchemasTakeTheWholeName)
{
    EXPECT_EQ(GetDestinationTableName(eskOracle, "SALES.ORDERS"), "ORDERS");
    EXPECT_EQ(DestinationSchemaName(eskOracle, "SALES.ORDERS"), "SALES");
    EXPECT_EQ(GetDestinationTableName(eskMySQL, "SALES.ORDERS"), "SALES.ORDERS");
    EXPECT_EQ(DestinationSchemaName(eskInterBase, "SALES.ORDERS"), "");
    // The parts are trimmed before they are joined, and MySQL drops the schema altogether.
    EXPECT_EQ(DestinationName(eskMySQL, "SALES", " ORDERS "), "ORDERS");
    EXPECT_EQ(DestinationName(eskPostgreSQL, " SALES", "ORDERS"), "SALES.ORDERS");
    EXPECT_EQ(DestinationName(eskOracle, " SALES ", " ORDERS "), "SALES.ORDERS");
    // An empty schema must not leave a dot in front of the table name.
    EXPECT_EQ(DestinationName(eskDB2, "", "ORDERS"), "ORDERS");
    // Schema and table are joined by an underscore here, and an empty schema leaves no underscore
    // behind.
    EXPECT_EQ(ProposedScriptFileName("/tmp/x", "SALES", "ORDERS"), "/tmp/x/SALES_ORDERS.sql");
    EXPECT_EQ(ProposedScriptFileName("/tmp/x", "", "Query_Result"), "/tmp/x/Query_Result.sql");
    // A name that is no file name as it stands still gives one, in the folder.
    EXPECT_EQ(ProposedScriptFileName("/tmp/x", "SALES", "A/B:C"), "/tmp/x/SALES_A_B_C.sql");
}

// The text after the definition depends on the server: MySQL gets COMMIT, InterBase gets COMMIT
// WORK, and Oracle and PostgreSQL get just the empty line that parts the definition from the rows.
TEST(SqlScriptDefinition, MySqlCommitsTheDefinitionBeforeTheRows)
{
    TSqlScriptExportSettings settings;
    settings.TableDefinition = "CREATE TABLE `T` (\r\n   `ID` INTEGER\r\n);\r\n";
    TAbstractMetaData writer;
    for (const auto& [kind, block] :
         {std::pair{eskMySQL, QString("CREATE TABLE `T` (\r\n   `ID` INTEGER\r\n);\r\nCOMMIT;\r\n\r\n")},
          {eskInterBase, QString("CREATE TABLE `T` (\r\n   `ID` INTEGER\r\n);\r\nCOMMIT WORK;\r\n\r\n")},
          {eskOracle, QString("CREATE TABLE `T` (\r\n   `ID` INTEGER\r\n);\r\n\r\n")},
          {eskPostgreSQL, QString("CREATE TABLE `T` (\r\n   `ID` INTEGER\r\n);\r\n\r\n")}}) {
        // The dialect is set in the settings and in the writer, since the block is made from both;
        // the two must name the same server.
        settings.Dialect = kind;
        writer.SetServerKind(kind);
        EXPECT_EQ(settings.TableDefinitionBlock(writer), block) << int(kind);
    }
    // Without a definition the block is empty for the kind set last, PostgreSQL, so not even the
    // parting empty line is left.
    settings.TableDefinition.clear();
    EXPECT_EQ(settings.TableDefinitionBlock(writer), "");
}

/// The wizard as the explorer opens it on a table of ORCL, and ORCL2 as the empty copy that its scripts run into.
/// From the page after the first to the last, the script not to be opened in the editor.
void GoOnToTheLastPage(TfmBaseExportSQLScriptWizard& wizard, TDriver& ui)
{
    // The number of pages varies with the choices made, so the loop goes by the page reached and
    // not by a count of clicks. It ends only at the last page: a page that refuses Next has to be
    // satisfied beforehand.
    while (wizard.pcWizard->ActivePage() != wizard.tsFinish)
        ui.Click("aNext");
    // With this box on, a successful run hands its file to routes::explorer::OpenScript, which
    // most tests have no use for.
    wizard.chLoadScript->setChecked(false);
}

// Holds the source database that comes with the shell fixture, a second one to run scripts into,
// and a temporary folder for the files. The helpers cover the usual path: open a wizard, name the
// file, run, read the script, run it in the target.
class SqlScriptExport : public TShellTest {
protected:
    SqlScriptExport() : Target(Register("ORCL2", TargetSandbox))
    {
        RegisterTransferWindows();
        // The target must lack these tables, or a CREATE TABLE in a script would fail and rows
        // already there would mix with the exported ones. CASCADE CONSTRAINTS also drops the
        // foreign keys that refer to them.
        TargetSandbox.Execute("DROP TABLE SCOTT.DOCUMENTS CASCADE CONSTRAINTS;\n"
                              "DROP TABLE SCOTT.EMP CASCADE CONSTRAINTS;",
                              "SYS");
    }

    /// Makes the blob page's choice in a wizard on EMP and saves it as a template of that name; answers its path.
    QString SaveBlobChoice(const QString& name,
                           const std::function<void(TfmBaseExportSQLScriptWizard&, TDriver&)>& choose)
    {
        // The first Next leads to the destination page and the second to the blob page, where
        // choose is called. The file name has to come between them, and nothing is exported, as
        // the template is saved without a run.
        const QString fileName = Folder.filePath(name);
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
        TDriver ui(wizard);
        ui.Click("aNext");
        wizard.frmScriptDest->SetFileName(Folder.filePath("emp.sql"));
        ui.Click("aNext");
        choose(wizard, ui);
        wizard.SaveTemplate(fileName);
        // The wizard is closed and the pending events are handled before the caller opens the next
        // one to load the template into.
        wizard.close();
        Settle();
        return fileName;
    }

    // Goes through the same route as the explorer and takes the last of the open forms as the new
    // wizard. The reference does not own the window, so it is invalid once the wizard has been
    // closed and destroyed.
    TfmBaseExportSQLScriptWizard& OpenOnTable(const QString& table, const QString& owner = "SCOTT")
    {
        routes::explorer::ExportAsInsert(Database, {TExplorerObject(&Database, ObjectKind::Table, table, owner)});
        auto* wizard = dynamic_cast<TfmBaseExportSQLScriptWizard*>(AllForms().last());
        EXPECT_NE(wizard, nullptr);
        return *wizard;
    }

    /// The wizard on EMP with its destination page set to a script that exists already, holding "old script".
    TfmBaseExportSQLScriptWizard& OpenOverAnOldScript(const QString& target)
    {
        // The file must exist before Next is clicked on the destination page. The wizard is handed
        // over still on that page, so the caller's next step forward meets the message about an
        // existing file and has to expect it.
        WriteBytes(target, "old script");
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
        TDriver(wizard).Click("aNext");
        wizard.frmScriptDest->SetFileName(target);
        return wizard;
    }

    /// Goes on to the last page, runs and waits for the end; answers the log.
    QString Run(TfmBaseExportSQLScriptWizard& wizard)
    {
        // Starts from whichever page the wizard is on, so a test may set options on the way and
        // leave the rest to this method. It also clears the box that loads the script into the
        // editor.
        TDriver ui(wizard);
        GoOnToTheLastPage(wizard, ui);
        ui.Click("aReady");
        // A wizard that closes itself at the end is gone.
        const QPointer<QWidget> alive(&wizard);
        // The pointer is tested first, because the condition is evaluated repeatedly and the
        // wizard may be destroyed between two evaluations. Otherwise the worker must have stopped
        // and the progress frame must show its end.
        EXPECT_TRUE(WaitFor([&] { return !alive || (!wizard.IsWorking() && wizard.ProgressFrame->Finished()); }));
        // The log is empty when the window has closed itself. A test that reads the progress frame
        // after a success therefore needs a wizard that stays open.
        return alive ? wizard.ProgressFrame->LogText() : QString();
    }

    // Expects UTF-16 with the little-endian byte order mark FF FE and leaves the mark out of the
    // text. A file of 10 bytes gives (10 - 2) / 2 = 4 code units.
    static QString ScriptText(const QString& fileName)
    {
        const QByteArray bytes = ReadBytes(fileName);
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    /// Exports SCOTT.EMP as it stands into the file; answers its name.
    QString WriteEmpScript(const QString& fileName)
    {
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
        TDriver(wizard).Click("aNext");
        wizard.frmScriptDest->SetFileName(fileName);
        // The wizard has to outlive its run here, as the status label is read afterwards.
        wizard.cbCloseWizard->setChecked(false);
        Run(wizard);
        EXPECT_EQ(wizard.ProgressFrame->laStatus->text(), "Process completed successfully!");
        wizard.close();
        Settle();
        return fileName;
    }

    /// Runs the script into ORCL2; answers its errors.
    QStringList RunInTarget(const QString& fileName)
    {
        // The script runs to its end even when statements fail, and the messages are collected, so
        // a test that expects an empty list shows all that went wrong at once.
        Target.ConnectOrThrow();
        QStringList errors;
        TOraScript script(Target.GetSession());
        // A blob file is written beside its script, so the folder of the test is also the one in
        // which the script finds it.
        script.Folder = Folder.path();
        script.OnError = [&](const TStatementPtr&, bool& stop, const std::exception& error) {
            errors += QString::fromUtf8(error.what());
            // Setting stop to false lets the script go on with the next statement after an error.
            stop = false;
        };
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The character set must match that of the file: ctUnicode fits the UTF-16 scripts that
        // ScriptText reads, not those written in UTF-8 or a code page.
        script.Run(TScriptSource::FromStream(file, ctUnicode));
        // Commits what the script itself may have left open, before the test reads the tables
        // through TargetSandbox.
        Target.GetSession().Commit();
        return errors;
    }

    // Declared before Target because members are built in this order and the constructor passes
    // TargetSandbox to Register to get Target.
    TSandboxDatabase TargetSandbox{"ORCL2"};
    TOraDatabase& Target;
    QTemporaryDir Folder;
};

// Follows a table through the whole way: the proposed values, the pages in order, the edited
// definition, the text of the script and at last the rows in a database that had no such table.
TEST_F(SqlScriptExport, ATableWithItsDefinitionArrivesWholeInAnEmptyCopy)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver ui(wizard);
    // Entry 4 is Oracle, the server of the source itself, and is chosen from the start.
    EXPECT_EQ(wizard.rgDestination->ItemIndex(), 4);
    EXPECT_EQ(wizard.edTableName->text(), "EMP");
    EXPECT_EQ(wizard.edSchemaName->text(), "SCOTT");
    EXPECT_TRUE(wizard.frmScriptDest->GetFileName().endsWith("/SCOTT_EMP.sql")) << wizard.frmScriptDest->GetFileName();
    // The box starts cleared, so this click turns it on, and the definition page then appears
    // after the one with the fields.
    ui.Click("chCreateTable").Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("emp.sql"));
    ui.Click("aNext");
    // The blob file takes the full script name with .blo behind it, so it follows a change of the
    // script name made one page earlier.
    EXPECT_EQ(wizard.frmBlob->GetBlobFileName(), Folder.filePath("emp.sql.blo"));
    ui.Click("aNext");
    EXPECT_EQ(wizard.pcWizard->ActivePage(), wizard.tsFields);
    // Without a field there is nothing to export.
    wizard.frmFields->DeselectAll();
    EXPECT_FALSE(ui.IsEnabled("aNext"));
    wizard.frmFields->SelectAll();
    EXPECT_TRUE(ui.IsEnabled("aNext"));
    ui.Click("aNext");
    EXPECT_EQ(wizard.pcWizard->ActivePage(), wizard.tsEditTable);
    const QString definition = wizard.frmEdit->GetEditorText();
    EXPECT_TRUE(definition.startsWith("CREATE TABLE SCOTT.EMP")) << definition;
    // What the user makes of the definition is what the script gets.
    wizard.frmEdit->SetEditorText(QString(definition).replace("ENAME VARCHAR2(10)", "ENAME VARCHAR2(12)"));
    ui.Click("aNext");
    // Inserts of several rows are not offered for Oracle; MySqlHasNoSchemaAndNoBlobFile shows the
    // server that has them.
    EXPECT_FALSE(wizard.chMultiInsert->isEnabled());
    EXPECT_FALSE(wizard.chMultiInsert->isChecked());

    const QString log = Run(wizard);
    EXPECT_EQ(wizard.ProgressFrame->ErrorCount(), 0) << log;
    const QString text = ScriptText(Folder.filePath("emp.sql"));
    const qsizetype create = text.indexOf("CREATE TABLE SCOTT.EMP");
    // ScriptText has removed the byte order mark, so position 0 means that the definition stands
    // before anything else.
    EXPECT_EQ(create, 0) << text.left(300);
    EXPECT_GT(text.indexOf("INSERT INTO SCOTT.EMP("), create);
    EXPECT_TRUE(text.trimmed().endsWith("COMMIT WORK;")) << text.right(200);
    EXPECT_TRUE(text.left(create + 200).contains("ENAME VARCHAR2(12)")) << text.left(300);
    // The edited definition ends its lines as the rest of the script does.
    EXPECT_FALSE(QString(text).remove("\r\n").contains(u'\n')) << text.left(300);

    // EMP was dropped from the target by the fixture, so the table and its rows can come from this
    // script alone.
    EXPECT_EQ(RunInTarget(Folder.filePath("emp.sql")), QStringList());
    const QString query = "SELECT * FROM SCOTT.EMP ORDER BY EMPNO";
    EXPECT_EQ(TargetSandbox.Rows(query), Sandbox.Rows(query));
}

// The bar is planned from the number of rows that the table holds, with one step more for the end.
TEST_F(SqlScriptExport, TheProgressBarOfATableRunsOverItsRows)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver(wizard).Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("emp.sql"));
    wizard.cbCloseWizard->setChecked(false);
    Run(wizard);
    const qint64 rows = Sandbox.Value("SELECT COUNT(*) FROM SCOTT.EMP").toLongLong();
    // An empty table would give a maximum of 1 and say nothing about the rows.
    ASSERT_GT(rows, 1);
    EXPECT_EQ(wizard.ProgressFrame->Maximum(), PlanScriptProgress(rows, 0).Maximum);
    // As long as EMP has no more than 100 rows the step is 1 and the maximum is rows + 1, so a
    // position above the row count means a bar filled to its end.
    EXPECT_GT(wizard.ProgressFrame->Position(), rows);
}

// Runs the same export once with the starting options and then with one choice changed at a time,
// in a new wizard each time, so that a difference in the script belongs to that choice.
TEST_F(SqlScriptExport, EachOptionOfTheOptionsPageChangesTheScript)
{
    // Three rows, one holding a bell between its letters, under a column of a mixed-case name.
    Sandbox.Execute("CREATE TABLE SCOTT.NOTES (ID NUMBER, \"Note\" VARCHAR2(20));\n"
                    "INSERT INTO SCOTT.NOTES VALUES (1, 'a' || CHR(7) || 'b');\n"
                    "INSERT INTO SCOTT.NOTES VALUES (2, 'c');\n"
                    "INSERT INTO SCOTT.NOTES VALUES (3, 'd');");
    // Set changes the wizard before the run, and Holds judges the text of the finished script.
    // Option names the case in the trace and, with underscores for blanks, its file.
    struct Case {
        const char* Option;
        std::function<void(TfmBaseExportSQLScriptWizard&)> Set;
        std::function<bool(const QString&)> Holds;
    };
    const auto quoted = [](const QString& text) { return text.contains("\"Note\""); };
    // The bell character stands unchanged between the letters; with the replacement on, a blank
    // takes its place, so the text keeps its length of three.
    const auto bell = [](const QString& text) { return text.contains("'a\u0007b'"); };
    const auto commits = [](const QString& text) { return int(text.count("COMMIT WORK;")); };
    for (const Case& c : {
             Case{"as they start", [](auto&) {},
                  [&](const QString& t) { return quoted(t) && bell(t) && commits(t) == 1; }},
             Case{"non-printing characters replaced", [](auto& w) { w.chReplaceNonPrint->setChecked(true); },
                  [&](const QString& t) { return t.contains("'a b'") && !bell(t); }},
             Case{"identifiers as they are", [](auto& w) { w.chQuoteIdentifiers->setChecked(false); },
                  [&](const QString& t) { return !quoted(t) && t.contains("Note"); }},
             Case{"a commit after each block of one",
                  [](auto& w) {
                      // Three rows in blocks of one give three commits. The last block's commit
                      // also ends the script, for a further one at the end would make four.
                      w.edRecsInBlock->SetValue(1);
                      w.chInsertCommit->setChecked(true);
                  },
                  [&](const QString& t) { return commits(t) == 3; }},
         }) {
        SCOPED_TRACE(c.Option);
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("NOTES");
        TDriver(wizard).Click("aNext");
        // A file of its own for each case also avoids the message about an existing file on the
        // way to the last page.
        const QString file = Folder.filePath(QString(c.Option).replace(' ', '_') + ".sql");
        wizard.frmScriptDest->SetFileName(file);
        wizard.cbCloseWizard->setChecked(false);
        c.Set(wizard);
        Run(wizard);
        EXPECT_EQ(wizard.ProgressFrame->ErrorCount(), 0) << wizard.ProgressFrame->LogText();
        const QString text = ScriptText(file);
        EXPECT_TRUE(c.Holds(text)) << text;
        wizard.close();
        Settle();
    }
}

TEST_F(SqlScriptExport, TheCaptionNamesTheDatabaseByItsAliasBesideTheImageOfAScript)
{
    // The alias must be set before the wizard opens, as the caption is read right after that.
    Database.Alias = "Sample";
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    EXPECT_EQ(wizard.windowTitle(), "Export as SQL Script Wizard - [Sample]");
    // The picture that the lists of windows show for it.
    const QImage image = static_cast<const IManagedWindow&>(wizard).GetImage().pixmap(32).toImage();
    // Two null images compare as equal, so without this check a missing icon on both sides would
    // pass.
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image, Icon("text-x-script").pixmap(32).toImage());
}

TEST_F(SqlScriptExport, ADefinitionForAnotherSchemaKeepsTheTypesAndItsRowsArriveThere)
{
    // The rows of SCOTT.EMP go to HR.EMP of the same database, made by the script from the table's own definition.
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver ui(wizard);
    ui.Click("chCreateTable").Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("hr_emp.sql"));
    // The schema is changed before the definition page is reached, so that the definition is made
    // for HR from the start.
    wizard.edSchemaName->setText("HR");
    // The three steps pass the blob and field pages and end on the definition.
    ui.Click("aNext").Click("aNext").Click("aNext");
    ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsEditTable);
    const QString definition = wizard.frmEdit->GetEditorText();
    EXPECT_TRUE(definition.startsWith("CREATE TABLE HR.EMP")) << definition;
    const QString log = Run(wizard);
    EXPECT_EQ(wizard.ProgressFrame->ErrorCount(), 0) << log;

    // The script runs in the source database, where SCOTT.EMP exists too. RunInTarget would use
    // the other one, which has no EMP to compare with.
    Database.ConnectOrThrow();
    QStringList errors;
    TOraScript script(Database.GetSession());
    script.OnError = [&](const TStatementPtr&, bool& stop, const std::exception& error) {
        errors += QString::fromUtf8(error.what());
        stop = false;
    };
    QFile file(Folder.filePath("hr_emp.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    script.Run(TScriptSource::FromStream(file, ctUnicode));
    Database.GetSession().Commit();
    EXPECT_EQ(errors, QStringList());

    // Compares type, precision, scale and length of the columns in their order, so a definition
    // that had mapped the Oracle types to general ones and back would show here.
    const QString columns = "SELECT COLUMN_NAME, DATA_TYPE, DATA_PRECISION, DATA_SCALE, DATA_LENGTH FROM "
                            "ALL_TAB_COLUMNS WHERE OWNER = '%1' AND TABLE_NAME = 'EMP' ORDER BY COLUMN_ID";
    EXPECT_EQ(Sandbox.Rows(columns.arg("HR"), "SYS"), Sandbox.Rows(columns.arg("SCOTT"), "SYS"));
    // A name quoted as one piece would create a table called HR.EMP in the wrong schema, without
    // an error from the script.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE TABLE_NAME = 'HR.EMP'", "SYS"), "0");
    const QString query = "SELECT * FROM %1.EMP ORDER BY EMPNO";
    EXPECT_EQ(Sandbox.Rows(query.arg("HR"), "SYS"), Sandbox.Rows(query.arg("SCOTT"), "SYS"));
}

// Sends long text and binary values through a compressed blob file, and checks the round trip by
// content, lengths and the absence of errors.
TEST_F(SqlScriptExport, LargeValuesGoIntoTheBlobFileAndComeBack)
{
    // The title holds a Greek letter and doubled quotes, the body Cyrillic letters, and 6000 hex
    // digits stand for 3000 bytes of picture. The row thus tests quoting, character sets and size
    // together.
    Sandbox.Execute("INSERT INTO SCOTT.DOCUMENTS (ID, TITLE, BODY, PICTURE, CHANGED) VALUES (9, 'Ωмега ''quoted''', "
                    "RPAD('ж', 5000, 'ж'), HEXTORAW('"
                    + QString(6000, u'C') + "'), NULL)");
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("DOCUMENTS");
    TDriver ui(wizard);
    ui.Click("chCreateTable").Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("docs.sql"));
    // Next leads to the blob page first; the file mode is chosen there before its compression.
    ui.Click("aNext").Click("frmBlob.rbBlobFile").Click("frmBlob.chCompressBlob");
    wizard.frmBlob->SetCompressionLevel(2);
    Run(wizard);
    EXPECT_EQ(wizard.ProgressFrame->ErrorCount(), 0) << wizard.ProgressFrame->LogText();
    const QString text = ScriptText(Folder.filePath("docs.sql"));
    // The script names its blob file once, not again for each value.
    EXPECT_EQ(text.count("SET BLOBFILE"), 1) << text.left(1500);
    EXPECT_TRUE(QFileInfo::exists(Folder.filePath("docs.sql.blo")));

    EXPECT_EQ(RunInTarget(Folder.filePath("docs.sql")), QStringList());
    // The long columns are compared by length and by a part: the body from character 4990 on,
    // where a text cut short would show, and the first 40 bytes of the picture as hex.
    const QString query = "SELECT ID, TITLE, LANGUAGE, DBMS_LOB.GETLENGTH(BODY), DBMS_LOB.SUBSTR(BODY, 20, 4990), "
                          "RAWTOHEX(DBMS_LOB.SUBSTR(PICTURE, 40, 1)), DBMS_LOB.GETLENGTH(PICTURE), CHECKSUM, CHANGED, "
                          "AUTHOR FROM SCOTT.DOCUMENTS ORDER BY ID";
    EXPECT_EQ(TargetSandbox.Rows(query), Sandbox.Rows(query));
}

// A query has no table name of its own, so the wizard proposes Query_Result without a schema, and
// the user supplies the real destination.
TEST_F(SqlScriptExport, AQueryGoesOutUnderItsResultNameIntoAnExistingTable)
{
    // Oracle stores this unquoted name in capitals, which is why the wizard is given QUERY_RESULT
    // further down.
    TargetSandbox.Execute("CREATE TABLE SCOTT.Query_Result (EMPNO NUMBER(4), ENAME VARCHAR2(10), HIREDATE DATE, "
                          "SAL NUMBER(7,2))");
    TSqlScriptSource source;
    source.Database = &Database;
    source.QueryText = "SELECT EMPNO, ENAME, HIREDATE, SAL FROM SCOTT.EMP WHERE DEPTNO = 30 OR COMM IS NULL";
    TfmBaseExportSQLScriptWizard& wizard = *ShowExportSQLScriptWizard(source);
    EXPECT_EQ(wizard.edTableName->text(), "Query_Result");
    EXPECT_EQ(wizard.edSchemaName->text(), "");
    EXPECT_EQ(wizard.frmFields->SelectedCaptions(), (QStringList{"EMPNO", "ENAME", "HIREDATE", "SAL"}));
    TDriver ui(wizard);
    ui.Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("query.sql"));
    wizard.edSchemaName->setText("SCOTT");
    wizard.edTableName->setText("QUERY_RESULT");
    // Blocks of two spread the rows over several blocks, so the passage from one to the next is
    // run in the target as well.
    wizard.edRecsInBlock->SetValue(2);
    Run(wizard);
    EXPECT_EQ(wizard.ProgressFrame->ErrorCount(), 0) << wizard.ProgressFrame->LogText();
    EXPECT_EQ(RunInTarget(Folder.filePath("query.sql")), QStringList());
    // The ORDER BY can simply be appended, since it applies to the whole query after its WHERE
    // clause.
    EXPECT_EQ(TargetSandbox.Rows("SELECT * FROM SCOTT.QUERY_RESULT ORDER BY EMPNO"),
              Sandbox.Rows(source.QueryText + " ORDER BY EMPNO"));
}

// The wizard needs the captions of the columns when it opens, and gets them in a single round
// trip. Fetching at that point would cost more trips and run the query twice in all.
TEST_F(SqlScriptExport, TheFieldsOfAQueryAreDescribedWithoutRunningIt)
{
    // A grid's query, whose rows the worker reads later on its own connection: the wizard only asks for the columns.
    TSqlScriptSource source;
    source.Database = &Database;
    source.QueryText = "SELECT EMPNO, ENAME, SAL FROM SCOTT.EMP WHERE EMPNO < 0";
    source.Level = 1;
    // Connects before the trips are counted, so that the logon is not part of the difference.
    Database.ConnectOrThrow();
    const int trips = Sandbox.RoundTrips();
    TfmBaseExportSQLScriptWizard& wizard = *ShowExportSQLScriptWizard(source);
    EXPECT_EQ(Sandbox.RoundTrips() - trips, 1) << "a description, and no fetch";
    EXPECT_EQ(wizard.frmFields->SelectedCaptions(), (QStringList{"EMPNO", "ENAME", "SAL"}));
    EXPECT_FALSE(wizard.GridCopyUsed());
}

// An error overrules the choice to close the wizard at the end, so that the user can still read
// the log.
TEST_F(SqlScriptExport, AFailedExportKeepsTheWizardOpen)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver ui(wizard);
    ui.Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("failed.sql"));
    wizard.cbCloseWizard->setChecked(true);
    // The statement pattern ends in a percent sign, so it matches the worker's SELECT whatever
    // follows the table name.
    Sandbox.Fail("SELECT * FROM \"SCOTT\".\"EMP\"%", 942);
    const QPointer<QWidget> window(&wizard);
    const QString log = Run(wizard);
    // The window is looked for twice, before and after the pending events, because a close that
    // was only queued would take effect in Settle.
    ASSERT_TRUE(window);
    Settle();
    ASSERT_TRUE(window);
    EXPECT_TRUE(log.contains("Failed: ORA-00942")) << log;
    EXPECT_EQ(wizard.ProgressFrame->ErrorCount(), 1) << log;
    EXPECT_TRUE(wizard.HadErrors);
    EXPECT_TRUE(AllForms().contains(&wizard));
    EXPECT_TRUE(wizard.isVisible());
    // No file existed before, and the failed run must not leave an empty or partial one behind.
    EXPECT_FALSE(QFileInfo::exists(Folder.filePath("failed.sql")));
}

// The old script may be replaced only by a complete new one. The write fails at the start, in the
// middle and at the very end, and the old bytes must be there each time.
TEST_F(SqlScriptExport, AScriptThatCannotBeWrittenWholeIsAFailureAndTheOldOneStays)
{
    const QString target = Folder.filePath("emp.sql");
    // Offset is the position in bytes at which writing fails, and Text is the part of the message
    // that the log must show for Error.
    const struct {
        qint64 Offset;
        int Error;
        const char* Text;
    } faults[] = {{0, ENOSPC, "No space left on device"},
                  {100, EFBIG, "The file is larger than this process may write."},
                  {ScriptText(WriteEmpScript(target)).size() * 2 + 1, ENOSPC, "No space left on device"}};
    for (const auto& [offset, error, text] : faults) {
        WriteBytes(target, "old script");
        // Set up after the old script has been written, which must not meet the fault, and within
        // the loop, so that it ends with its pass.
        const TWriteFault fault(offset, error, target);
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
        TDriver(wizard).Click("aNext");
        wizard.frmScriptDest->SetFileName(target);
        wizard.cbCloseWizard->setChecked(true);
        const QPointer<QWidget> alive(&wizard);
        TDialogScript dialogs;
        // The button buCustom0 agrees to overwrite. The script for the dialog has to be there
        // before Run, which clicks Next on the destination page.
        dialogs.ExpectMessage("already exists.", [](TDriver& message) { message.Click("buCustom0"); });
        const QString log = Run(wizard);
        // A run that failed keeps its wizard open.
        ASSERT_TRUE(alive) << offset;
        EXPECT_TRUE(log.contains("Failed: Cannot write to file")) << offset << log;
        EXPECT_TRUE(log.contains(text)) << offset << log;
        EXPECT_NE(wizard.ProgressFrame->laStatus->text(), "Process completed successfully!") << offset;
        EXPECT_EQ(ReadBytes(target), "old script") << offset;
        // Finding emp.sql alone shows that no temporary file of the broken run stays in the
        // folder.
        EXPECT_EQ(FindFiles(Folder.filePath("*")), QStringList{"emp.sql"}) << offset;
        wizard.close();
        Settle();
    }
}

// Stops a run while its query is held, and checks that the worker ends without writing the rows
// that were still to come. The wizard stays open here too, although it was told to close.
TEST_F(SqlScriptExport, StopEndsTheRunBeforeTheNextRow)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver ui(wizard);
    ui.Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("stopped.sql"));
    wizard.cbCloseWizard->setChecked(true);
    // Goes to the last page without Run, which would wait for the end and leave no moment for the
    // stop.
    GoOnToTheLastPage(wizard, ui);
    // A fatal assertion in a helper returns only from the helper, so the macro is needed to end
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(StopAHeldRun(Sandbox, ui, "SELECT * FROM \"SCOTT\".\"EMP\"%", "aReady", "aStop"));
    const QPointer<QWidget> alive(&wizard);
    ASSERT_TRUE(WaitFor([&] { return !alive || !wizard.IsWorking(); }));
    Settle();
    ASSERT_TRUE(alive);
    const QString log = wizard.ProgressFrame->LogText();
    EXPECT_TRUE(log.contains("Interrupted by user!")) << log;
    // A stopped run differs from a failed one in that its script is kept: ScriptText finds the
    // byte order mark in it, but the row of 1002 is not there.
    EXPECT_FALSE(ScriptText(Folder.filePath("stopped.sql")).contains("VALUES (1002"));
}

// Entry 3 is MySQL. The schema box is hidden and left out of the name, blobs can go only as
// strings, and inserts of several rows are switched on by default.
TEST_F(SqlScriptExport, MySqlHasNoSchemaAndNoBlobFile)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver ui(wizard);
    ui.Set("rgDestination", 3).Click("aNext");
    EXPECT_TRUE(wizard.edSchemaName->isHidden());
    EXPECT_EQ(wizard.GetDestinationName(), "EMP");
    wizard.frmScriptDest->SetFileName(Folder.filePath("mysql.sql"));
    ui.Click("aNext");
    EXPECT_FALSE(wizard.frmBlob->FileModeAllowed());
    EXPECT_TRUE(wizard.frmBlob->rbBlobStrings->isChecked());
    // No definition was asked for, so the page after the fields is the one with the options.
    ui.Click("aNext").Click("aNext");
    EXPECT_TRUE(wizard.chMultiInsert->isEnabled());
    EXPECT_TRUE(wizard.chMultiInsert->isChecked());
}

// Follows a LONG RAW column in and out of the exported fields as the blob choice changes, and
// shows when the choice stops following the destination server.
TEST_F(SqlScriptExport, BinaryColumnsStayOutUnlessBlobsAreExtracted)
{
    Sandbox.Execute("CREATE TABLE SCOTT.PICS (ID NUMBER(3), PIC LONG RAW, NOTE VARCHAR2(10))");
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("PICS");
    TDriver ui(wizard);
    // The first page chooses how BLOB values go, until Next.
    ui.Set("rgDestination", 2);
    // On the untouched first page the server decides: entry 2 selects strings and entry 4, Oracle,
    // leaves the blobs out.
    EXPECT_TRUE(wizard.frmBlob->rbBlobStrings->isChecked());
    ui.Set("rgDestination", 4);
    EXPECT_TRUE(wizard.frmBlob->rbBlobNone->isChecked());
    ui.Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("pics.sql"));
    ui.Click("aNext").Click("aNext");
    ui.Click("aNext");
    EXPECT_EQ(wizard.Settings().Fields, (QStringList{"ID", "NOTE"}));
    ui.Click("aBack").Click("aBack").Click("aBack");
    ui.Set("rgDestination", 2);
    // Entry 2 selected strings before, but after the first Next the choice is kept as it is, and a
    // new server does not overrule it.
    EXPECT_TRUE(wizard.frmBlob->rbBlobNone->isChecked());
    ui.Click("aNext").Click("aNext");
    ui.Click("frmBlob.rbBlobStrings").Click("aNext").Click("aNext");
    // PIC comes back in its place between the others, in the order of the table's columns.
    EXPECT_EQ(wizard.Settings().Fields, (QStringList{"ID", "PIC", "NOTE"}));
}

// When the script goes to the editor, the template records this with SaveToFile=0 and no FileName
// entry. Loading it must therefore leave the name empty, although the new wizard had proposed one.
TEST_F(SqlScriptExport, ATemplateForTheScriptWindowHasNoFileName)
{
    const QString fileName = Folder.filePath("editor.smt");
    {
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
        TDriver ui(wizard);
        ui.Set("rgDestination", 3).Click("aNext");
        wizard.frmScriptDest->SetLoadToScriptEditor(true);
        wizard.frmFields->DeselectItemByCaption("JOB");
        wizard.SaveTemplate(fileName);
        wizard.close();
        Settle();
    }
    const QString ini = QString::fromUtf8(ReadBytes(fileName));
    EXPECT_TRUE(ini.contains("Server=3")) << ini;
    EXPECT_TRUE(ini.contains("SaveToFile=0")) << ini;
    EXPECT_FALSE(ini.contains("FileName=")) << ini;
    // With JOB deselected seven fields remain, and their number is stored with them.
    EXPECT_TRUE(ini.contains("Count=7")) << ini;
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    wizard.LoadTemplate(fileName);
    EXPECT_EQ(wizard.rgDestination->ItemIndex(), 3);
    EXPECT_TRUE(wizard.frmScriptDest->IsLoadToScriptEditor());
    EXPECT_EQ(wizard.frmScriptDest->GetFileName(), "");
    EXPECT_FALSE(wizard.frmFields->SelectedCaptions().contains("JOB"));
    EXPECT_EQ(wizard.frmFields->SelectedCaptions().size(), 7);
}

// Walks to the definition page three times with the quoting changed in between, to show that the
// definition is made anew and is not kept from the earlier visit.
TEST_F(SqlScriptExport, TheDefinitionForAnotherServerQuotesAMixedCaseColumnOnlyWhenIdentifiersAreQuoted)
{
    Sandbox.Execute("CREATE TABLE SCOTT.NOTES (ID NUMBER, \"Note\" VARCHAR2(20))");
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("NOTES");
    // Named before the walk, so that Next is not held up on the destination page in the loop.
    wizard.frmScriptDest->SetFileName(Folder.filePath("notes.sql"));
    TDriver ui(wizard);
    // A server other than the source's own, whose definition is made of the fields.
    ui.Set("rgDestination", 5).Click("chCreateTable");
    // The box lies on a later page; coming back to the fields with it changed makes the definition anew.
    for (const bool quote : {true, false, true}) {
        // Starting and ending with true covers the change in both directions.
        wizard.chQuoteIdentifiers->setChecked(quote);
        while (wizard.pcWizard->ActivePage() != wizard.tsEditTable)
            ui.Click("aNext");
        const QString definition = wizard.frmEdit->GetEditorText();
        EXPECT_EQ(definition.contains("\"Note\""), quote) << definition;
        // The column must be in the definition in either case, or the absence of quotes would be
        // no proof.
        EXPECT_TRUE(definition.contains("Note")) << definition;
        ui.Click("aBack");
    }
}

// The list of pages depends on the box at the time of the walk, so a definition page shown once
// has to disappear after the box is cleared.
TEST_F(SqlScriptExport, TheDefinitionPageComesWithCreateTableAndGoesWithItAfterBack)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    wizard.frmScriptDest->SetFileName(Folder.filePath("emp.sql"));
    TDriver ui(wizard);
    // The pages from the first to the last, and back to the first.
    const auto walk = [&] {
        // Collects the pages reached by Next, so the first page is not in the list. The way back
        // to it makes the helper repeatable.
        QList<TTabSheet*> pages;
        while (wizard.pcWizard->ActivePage() != wizard.tsFinish) {
            ui.Click("aNext");
            pages << wizard.pcWizard->ActivePage();
        }
        while (wizard.pcWizard->ActivePage() != wizard.tsBegin)
            ui.Click("aBack");
        return pages;
    };
    ui.Click("chCreateTable");
    EXPECT_TRUE(walk().contains(wizard.tsEditTable));
    // The second click on the same box clears it.
    ui.Click("chCreateTable");
    const QList<TTabSheet*> pages = walk();
    EXPECT_FALSE(pages.contains(wizard.tsEditTable));
    // Reaching the options shows that the walk went past the place where the definition page had
    // been.
    EXPECT_TRUE(pages.contains(wizard.tsOptions));
}

// Saves a wizard whose choices have all been changed, loads the template into a new one and
// compares them one by one, through one table for both directions.
TEST_F(SqlScriptExport, ATemplateBringsBackEveryChoiceOfTheDestinationOptionsAndFinishPages)
{
    const QString fileName = Folder.filePath("choices.smt");
    // Entry is the key in the template file, and Value reads the matching control as a QVariant,
    // so that boxes, texts and numbers can be compared in the same way.
    struct Case {
        const char* Entry;
        std::function<QVariant(TfmBaseExportSQLScriptWizard&)> Value;
    };
    // Each choice is stored under the entry that older templates have, misspelt ones too.
    const Case cases[] = {
        {"CreateTable", [](auto& w) { return w.chCreateTable->isChecked(); }},
        {"TableName", [](auto& w) { return w.edTableName->text(); }},
        {"Schema", [](auto& w) { return w.edSchemaName->text(); }},
        {"ReplaceNonPrint", [](auto& w) { return w.chReplaceNonPrint->isChecked(); }},
        {"QuoteIdentifiers", [](auto& w) { return w.chQuoteIdentifiers->isChecked(); }},
        {"Block", [](auto& w) { return w.edRecsInBlock->Value(); }},
        {"CommitAfterBock", [](auto& w) { return w.chInsertCommit->isChecked(); }},
        {"LoadIntoEditor", [](auto& w) { return w.chLoadScript->isChecked(); }},
        {"CloseAfterComplite", [](auto& w) { return w.cbCloseWizard->isChecked(); }},
    };
    // Holds the values in the order of the cases; the pointer difference &c - cases gives the
    // index, which works because the loops take the cases by reference.
    QList<QVariant> saved;
    {
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
        // Inverts the boxes instead of setting them, so they differ from the defaults whatever
        // these are.
        for (QCheckBox* box : {wizard.chCreateTable, wizard.chReplaceNonPrint, wizard.chQuoteIdentifiers,
                               wizard.chInsertCommit, wizard.chLoadScript, wizard.cbCloseWizard})
            box->setChecked(!box->isChecked());
        wizard.edTableName->setText("STAFF");
        wizard.edSchemaName->setText("HR");
        wizard.edRecsInBlock->SetValue(7);
        for (const Case& c : cases)
            saved << c.Value(wizard);
        wizard.SaveTemplate(fileName);
        wizard.close();
        Settle();
    }
    const QString ini = QString::fromUtf8(ReadBytes(fileName));
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    // Proves first that a new wizard differs in the value, since the comparison after loading
    // would otherwise pass on the default alone.
    for (const Case& c : cases)
        EXPECT_NE(c.Value(wizard), saved[&c - cases]) << c.Entry << ": a fresh wizard differs";
    wizard.LoadTemplate(fileName);
    for (const Case& c : cases) {
        // The line break in front ties the key to the start of a line: without it, Block= would
        // also be found at the end of a longer key.
        EXPECT_TRUE(ini.contains(QString("\n%1=").arg(c.Entry))) << c.Entry << "\n" << ini;
        EXPECT_EQ(c.Value(wizard), saved[&c - cases]) << c.Entry;
    }
}

// The status label is written by code, so a change of language has to set it again from the text
// of laReady.
TEST_F(SqlScriptExport, TheReadyStatusReturnsAfterAChangeOfLanguage)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    EXPECT_EQ(wizard.ProgressFrame->laStatus->text(), wizard.laReady->text());
    // A text that no translation contains, so the label can match again only if the handler writes
    // it.
    wizard.ProgressFrame->laStatus->setText("stale");
    static_cast<TKeshBaseForm&>(wizard).LocalizerLanguageChanged();
    EXPECT_EQ(wizard.ProgressFrame->laStatus->text(), wizard.laReady->text());
}

// With the editor as destination the wizard chooses a temporary file itself and passes it on
// together with its character set.
TEST_F(SqlScriptExport, AScriptForTheEditorGoesToATemporaryFileThatOpens)
{
    QString opened;
    TScriptFileLoad load;
    const auto saved = routes::explorer::OpenScript;
    // The route is a replaceable function. The replacement keeps references to local variables, so
    // the saved one has to be put back before they go.
    routes::explorer::OpenScript = [&](const QString& fileName, TOraDatabase*, TScriptFileLoad how) {
        opened = fileName;
        load = how;
    };
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("DEPT");
    TDriver ui(wizard);
    ui.Click("aNext");
    wizard.frmScriptDest->SetLoadToScriptEditor(true);
    wizard.frmScriptDest->SetCharsetType(ctCp1251);
    Run(wizard);
    routes::explorer::OpenScript = saved;
    // The editor is the destination itself, so the box is disabled. Run has also cleared it, and
    // the script was opened all the same.
    EXPECT_FALSE(wizard.chLoadScript->isEnabled());
    EXPECT_EQ(opened, wizard.ScriptFileName());
    // The window reads the file in the set it was written in, and keeps its text as not yet saved.
    EXPECT_EQ(load.Charset, ctCp1251);
    EXPECT_TRUE(load.Temporary);
    EXPECT_TRUE(QFileInfo(opened).fileName().startsWith("mms")) << opened;
    EXPECT_TRUE(CharsetTextToWide(ReadFileBytes(opened), ctCp1251).contains("INSERT INTO SCOTT.DEPT(")) << opened;
}

/// The scripts of the servers whose forms SQLite reads as they stand: DB2, MySQL and PostgreSQL.
TEST_F(SqlScriptExport, AnOutsideDatabaseRunsTheScriptsOfOtherServers)
{
    // The sums, counts and extremes reduce the table to one row. COUNT(COMM) skips nulls, so a
    // null turned into a zero would show, and the salary is summed as whole hundredths to avoid
    // different decimal forms.
    const QString summary = "SELECT COUNT(*), SUM(EMPNO), CAST(SUM(SAL) * 100 AS INTEGER), COUNT(COMM), MAX(ENAME), "
                            "MIN(JOB) FROM EMP";
    // The source table needs its schema, while the copy in SQLite has none.
    const QStringList expected = Sandbox.Rows(QString(summary).replace("FROM EMP", "FROM SCOTT.EMP"))[0];
    for (const int server : {0, 3, 5}) {
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
        TDriver ui(wizard);
        ui.Set("rgDestination", server).Click("chCreateTable").Click("aNext");
        const QString fileName = Folder.filePath(Format("emp%d.sql", server));
        wizard.frmScriptDest->SetFileName(fileName);
        wizard.frmScriptDest->SetCharsetType(ctUtf8);
        // SQLite would take a schema in front of the table for the name of an attached database,
        // so the scripts must use the plain name.
        wizard.edSchemaName->clear();
        Run(wizard);
        EXPECT_EQ(wizard.ProgressFrame->ErrorCount(), 0) << wizard.ProgressFrame->LogText();
        QByteArray script = ReadBytes(fileName);
        EXPECT_TRUE(script.startsWith("\xEF\xBB\xBF"));
        // The mark of UTF-8 has three bytes and is cut off before the text is passed to sqlite3 as
        // its input.
        script = script.mid(3);
        // MySQL commits the definition, and SQLite commits only what it has begun.
        if (server == 3)
            script.prepend("BEGIN;\n");
        const QString out =
            RunProgram("sqlite3", {"-separator", "|", ":memory:"}, script + "\n" + summary.toUtf8() + ";\n");
        // sqlite3 prints the summary as one line with the separator between its values, which is
        // how the expected row is joined.
        EXPECT_EQ(out, expected.join(u'|') + "\n") << server << "\n" << script.left(600).toStdString();
        wizard.close();
        Settle();
    }
}

// The name is judged after its blanks are disregarded: both texts bring the same message, and the
// wizard does not go on.
TEST_F(SqlScriptExport, AFileNameOfBlanksIsNoFileNameAndTheDestinationPageStays)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver ui(wizard);
    ui.Click("aNext");
    for (const char* name : {"", "   "}) {
        wizard.frmScriptDest->SetFileName(name);
        // A new dialog script in each pass requires the message for both names, not just once for
        // the two.
        TDialogScript dialogs;
        dialogs.ExpectMessage("The file name is not set.");
        ui.Click("aNext");
        EXPECT_EQ(wizard.pcWizard->ActivePage(), wizard.tsDest) << '"' << name << '"';
    }
}

// Neither of the two folder levels exists before the run, and both have to be made for the file.
TEST_F(SqlScriptExport, AScriptGoesIntoAFolderThatTheRunCreates)
{
    const QString target = Folder.filePath("scripts/2026/emp.sql");
    WriteEmpScript(target);
    EXPECT_TRUE(ScriptText(target).contains("INSERT INTO SCOTT.EMP(")) << target;
}

// Tries one table for each type, with a plain column on either side, so that the middle one alone
// can be missing from the fields.
TEST_F(SqlScriptExport, EveryBinaryAndLargeTypeStaysOutWhenBlobsAreNotExtracted)
{
    // All tables are there before the first wizard reads the list of tables, so each is judged by its column types.
    const char* types[] = {"RAW(16)", "BLOB", "CLOB", "NCLOB"};
    // Numbers the tables from 1 in the order of the types: BINS1 holds RAW(16) and BINS4 holds
    // NCLOB. The second loop counts in the same way to find them again.
    for (int number = 1; const char* type : types)
        Sandbox.Execute(
            QString("CREATE TABLE SCOTT.BINS%1 (ID NUMBER(3), VAL %2, NOTE VARCHAR2(10))").arg(number++).arg(type));
    int number = 0;
    for (const char* type : types) {
        const QString table = QString("BINS%1").arg(++number);
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable(table);
        TDriver ui(wizard);
        ui.Click("aNext");
        wizard.frmScriptDest->SetFileName(Folder.filePath(table + ".sql"));
        ui.Click("aNext");
        ASSERT_TRUE(wizard.frmBlob->rbBlobNone->isChecked()) << type;
        ui.Click("aNext").Click("aNext");
        EXPECT_EQ(wizard.Settings().Fields, (QStringList{"ID", "NOTE"})) << type;
        wizard.close();
        Settle();
    }
}

// Opening the wizard is enough; nothing is exported. The folder is stored with a slash at its end.
TEST_F(SqlScriptExport, TheFolderOfTheProposedScriptBecomesTheLastExportFolder)
{
    Database.ExportDir = Folder.path();
    Database.LastExportDir.clear();
    OpenOnTable("EMP");
    EXPECT_EQ(Database.LastExportDir, Folder.path() + "/");
}

TEST_F(SqlScriptExport, ATemplateBringsBackTheCompressionOfTheBlobFile)
{
    // File mode and compression have to be chosen before the level, and level 2 is the value
    // looked for after loading.
    const QString fileName = SaveBlobChoice("blobs.smt", [](TfmBaseExportSQLScriptWizard& wizard, TDriver& ui) {
        ui.Click("frmBlob.rbBlobFile").Click("frmBlob.chCompressBlob");
        wizard.frmBlob->SetCompressionLevel(2);
    });
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    wizard.LoadTemplate(fileName);
    EXPECT_TRUE(wizard.frmBlob->IsBlobsToFile());
    EXPECT_TRUE(wizard.frmBlob->GetCompressBlobFile());
    EXPECT_EQ(wizard.frmBlob->GetCompressionLevel(), 2);
}

TEST_F(SqlScriptExport, ATemplateBringsBackBlobsLeftOutOfTheScript)
{
    const QString fileName = SaveBlobChoice(
        "noblobs.smt", [](TfmBaseExportSQLScriptWizard&, TDriver& ui) { ui.Click("frmBlob.rbBlobNone"); });
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    // Oracle leaves the blobs out by default, so the other choice is made first; only the template
    // can then turn it back.
    wizard.frmBlob->rbBlobStrings->setChecked(true);
    wizard.LoadTemplate(fileName);
    EXPECT_TRUE(wizard.frmBlob->rbBlobNone->isChecked());
}

// Opens the wizard from a data frame rather than the explorer, so that the rows come from a copy
// of the grid and not from the database.
class SqlScriptGridExport : public TDataFrameTest {
protected:
    SqlScriptGridExport() { RegisterTransferWindows(); }

    /// The wizard that Export as SQL Script of the data frame opens on a copy of its grid; null when it works on
    /// anything else.
    TfmBaseExportSQLScriptWizard* ExportTheGridsCopy()
    {
        Frame().ExportAsInsertScript();
        auto* wizard = dynamic_cast<TfmBaseExportSQLScriptWizard*>(AllForms().last());
        return wizard && wizard->GridCopyUsed() ? wizard : nullptr;
    }

    QTemporaryDir Folder;
};

// Goes through the answers to the message about an existing file: buCustom2 cancels and buCustom1
// changes the name, and both leave the user on the destination page to see the result.
TEST_F(SqlScriptExport, AnExistingScriptStaysOnCancelAndMakeUniqueShowsTheNewName)
{
    const QString target = Folder.filePath("emp.sql");
    TfmBaseExportSQLScriptWizard& wizard = OpenOverAnOldScript(target);
    TDriver ui(wizard);
    // Cancel comes first, because it keeps the name and the second pass can meet the same message.
    // The other order would go on with a name that does not exist yet.
    for (const char* button : {"buCustom2", "buCustom1"}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("The file '" + target + "' already exists.",
                              [button](TDriver& message) { message.Click(button); });
        ui.Click("aNext");
        EXPECT_EQ(wizard.pcWizard->ActivePage(), wizard.tsDest) << button;
    }
    // The name made unique takes the time of day unless its box is cleared.
    const QString unique = wizard.frmScriptDest->GetFileName();
    EXPECT_TRUE(QRegularExpression(R"(/emp_\d{4}\.\d+\.\d+_\d+\.\d+\.\d+\.sql$)").match(unique).hasMatch()) << unique;
    // The new name is only proposed; no file is created under it at this point.
    EXPECT_FALSE(QFile::exists(unique)) << unique;
    EXPECT_EQ(ReadBytes(target), "old script");
    wizard.frmScriptDest->SetFileName(target);
    TDialogScript dialogs;
    // Clearing the box before the button is clicked asks for a plain number in place of date and
    // time, so emp.sql becomes emp_1.sql.
    dialogs.ExpectMessage("already exists.", [](TDriver& message) { message.Click("chBox").Click("buCustom1"); });
    ui.Click("aNext");
    EXPECT_EQ(wizard.frmScriptDest->GetFileName(), Folder.filePath("emp_1.sql"));
}

// The folder of the database is used while no last one is known. A finished export elsewhere then
// moves the proposal to its own folder.
TEST_F(SqlScriptExport, TheNextExportStartsInTheFolderOfTheLastOneAndElseInTheDatabasesOwn)
{
    const QString own = Folder.filePath("own");
    const QString last = Folder.filePath("last");
    ASSERT_TRUE(QDir().mkpath(own) && QDir().mkpath(last));
    Database.ExportDir = own;
    Database.LastExportDir.clear();
    {
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
        EXPECT_EQ(ExtractFilePath(wizard.frmScriptDest->GetFileName()), own + "/");
        wizard.close();
        Settle();
    }
    // Opening the first wizard has already made own the last folder, so this export must replace
    // it and not just fill an empty value.
    WriteEmpScript(last + "/emp.sql");
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    EXPECT_EQ(ExtractFilePath(wizard.frmScriptDest->GetFileName()), last + "/");
}

// Asks for the script to be opened and lets the run fail, so neither the editor nor the old file
// may notice anything.
TEST_F(SqlScriptExport, AFailedExportOpensNoScriptAndKeepsTheOldOne)
{
    int opened = 0;
    const auto saved = routes::explorer::OpenScript;
    // Restores the route on every way out, also when an ASSERT returns early; the replacement
    // refers to the local counter and must not outlive it.
    const auto restore = qScopeGuard([&] { routes::explorer::OpenScript = saved; });
    routes::explorer::OpenScript = [&](const QString&, TOraDatabase*, TScriptFileLoad) { ++opened; };
    const QString target = Folder.filePath("emp.sql");
    TfmBaseExportSQLScriptWizard& wizard = OpenOverAnOldScript(target);
    TDriver ui(wizard);
    Sandbox.Fail("SELECT * FROM \"SCOTT\".\"EMP\"%", 942);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("already exists.", [](TDriver& message) { message.Click("buCustom0"); });
        while (wizard.pcWizard->ActivePage() != wizard.tsFinish)
            ui.Click("aNext");
    }
    EXPECT_TRUE(wizard.chLoadScript->isEnabled());
    // Checked by hand after the walk, as the helpers clear this box. With it on, a count of zero
    // can be due only to the failure.
    wizard.chLoadScript->setChecked(true);
    ui.Click("aReady");
    ASSERT_TRUE(WaitFor([&] { return !wizard.IsWorking() && wizard.ProgressFrame->Finished(); }));
    // Lets a queued call to open the script arrive before the count is read.
    Settle();
    EXPECT_TRUE(wizard.ProgressFrame->LogText().contains("Failed: ORA-00942"));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ReadBytes(target), "old script");
}

// Runs the same export with the box on and off, and expects the route to receive the file exactly
// in the first case.
TEST_F(SqlScriptExport, AFinishedScriptOpensWhenAskedAndOnlyThen)
{
    const auto saved = routes::explorer::OpenScript;
    const auto restore = qScopeGuard([&] { routes::explorer::OpenScript = saved; });
    for (const bool load : {true, false}) {
        QStringList opened;
        routes::explorer::OpenScript = [&](const QString& file, TOraDatabase*, TScriptFileLoad) { opened += file; };
        // Two names, so that the second pass does not stop at the file of the first.
        const QString target = Folder.filePath(load ? "opened.sql" : "kept.sql");
        TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
        TDriver ui(wizard);
        ui.Click("aNext");
        wizard.frmScriptDest->SetFileName(target);
        // The wait below reads the wizard directly, so the window must not close itself at the
        // end.
        wizard.cbCloseWizard->setChecked(false);
        while (wizard.pcWizard->ActivePage() != wizard.tsFinish)
            ui.Click("aNext");
        wizard.chLoadScript->setChecked(load);
        ui.Click("aReady");
        ASSERT_TRUE(WaitFor([&] { return !wizard.IsWorking() && wizard.ProgressFrame->Finished(); }));
        Settle();
        EXPECT_EQ(opened, load ? QStringList{target} : QStringList{}) << load;
        wizard.close();
        Settle();
    }
}

// The definition is really made on the way to the last page. Clearing the box afterwards must keep
// that stored text out of the script.
TEST_F(SqlScriptExport, ADefinitionThatIsNoLongerAskedForStaysOutOfTheScript)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver ui(wizard);
    ui.Click("aNext");
    const QString target = Folder.filePath("rows.sql");
    wizard.frmScriptDest->SetFileName(target);
    wizard.cbCloseWizard->setChecked(false);
    ui.Click("chCreateTable");
    while (wizard.pcWizard->ActivePage() != wizard.tsFinish)
        ui.Click("aNext");
    while (wizard.pcWizard->ActivePage() != wizard.tsBegin)
        ui.Click("aBack");
    ui.Click("chCreateTable");
    Run(wizard);
    const QString script = ScriptText(target);
    EXPECT_TRUE(script.contains("INSERT INTO")) << script.toStdString();
    EXPECT_FALSE(script.contains("CREATE TABLE", Qt::CaseInsensitive)) << script.toStdString();
}

TEST_F(SqlScriptExport, ATemplateWithoutTheOptionsQuotesNamesAndLoadsTheScript)
{
    const QString fileName = Folder.filePath("bare.smt");
    // The template has no options at all, so what the boxes show afterwards are the defaults for
    // missing entries. Both are cleared first, or their state would prove nothing.
    WriteBytes(fileName, "[General]\r\nServer=0\r\n");
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    wizard.chQuoteIdentifiers->setChecked(false);
    wizard.chLoadScript->setChecked(false);
    wizard.LoadTemplate(fileName);
    EXPECT_TRUE(wizard.chQuoteIdentifiers->isChecked());
    EXPECT_TRUE(wizard.chLoadScript->isChecked());
}

TEST_F(SqlScriptExport, ATemplateWithoutTheBlockSizeTakesBlocksOfFiveHundred)
{
    const QString fileName = Folder.filePath("bare.smt");
    // The option section is there but lacks the block size, so a missing entry is replaced by its
    // default even when its neighbour is read. The key has the spelling that the wizard writes.
    WriteBytes(fileName, "[General]\r\nServer=4\r\n[Options]\r\nCommitAfterBock=1\r\n");
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    // A value other than 500 must be there before loading, to show that the default is set and not
    // merely left standing.
    wizard.edRecsInBlock->SetValue(7);
    wizard.LoadTemplate(fileName);
    EXPECT_EQ(wizard.edRecsInBlock->Value(), 500);
    EXPECT_TRUE(wizard.chInsertCommit->isChecked());
}

// Exports the rows that the grid shows and proves by the journal that no statement was executed
// for it.
TEST_F(SqlScriptGridExport, TheShownRowsOfAGridGoOutWithoutAnotherQuery)
{
    CreateRows(3);
    OpenQuery("SELECT ID, NOTE FROM T WHERE ID > 1 ORDER BY ID DESC");
    // Clears the query of the grid itself from the journal, so that what is found later belongs to
    // the wizard.
    Sandbox.ClearJournal();
    TfmBaseExportSQLScriptWizard* wizard = ExportTheGridsCopy();
    ASSERT_NE(wizard, nullptr);
    TDriver ui(*wizard);
    ui.Click("aNext");
    wizard->frmScriptDest->SetFileName(Folder.filePath("grid.sql"));
    wizard->edSchemaName->setText("SCOTT");
    wizard->edTableName->setText("T");
    GoOnToTheLastPage(*wizard, ui);
    // Twice: a second run reads the copy from its start again.
    TDialogScript dialogs;
    // The second click on the start button brings this question; the first run passes without it.
    dialogs.ExpectMessage("Do you wish to start the process again?", ModalResult::Yes);
    for (int run = 0; run < 2; ++run) {
        ui.Click("aReady");
        ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    }
    // Checked before the test goes on to execute statements of its own.
    EXPECT_TRUE(Executed().isEmpty()) << Executed().join("\n").toStdString();
    // Empties the table, so the rows found at the end come from the script. Row 1 was not in the
    // grid and stays away, and the others appear once, though the export ran twice.
    Sandbox.Execute("DELETE FROM T");
    QFile file(Folder.filePath("grid.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TOraScript script(Database.GetSession());
    script.Run(TScriptSource::FromStream(file, ctUnicode));
    EXPECT_EQ(Sandbox.Rows("SELECT ID, NOTE FROM T ORDER BY ID"), (QList<QStringList>{{"2", "row 2"}, {"3", "row 3"}}));
}

// Adds nothing to its base but a suite name of its own, by which the tests that save pictures can
// be selected or left out.
class GallerySqlScriptExport : public SqlScriptExport {};

TEST_F(GallerySqlScriptExport, ExportSQLScriptWizard)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver(wizard).Click("chCreateTable");
    // Four steps end on the definition page, which exists because the box was turned on first.
    TDriver(wizard).Click("aNext").Click("aNext").Click("aNext").Click("aNext");
    SavePages(wizard, "export-sql-script-wizard");
}

// The caption of the string choice depends on the destination: three wordings are shared by six
// servers, and going back and forth must change them each time.
TEST_F(SqlScriptExport, TheBlobPageWarnsOfStringsAsTheDestinationServerAsks)
{
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("EMP");
    TDriver ui(wizard);
    // Read before the first change of server, this is the caption without a warning that MySQL and
    // PostgreSQL are expected to show.
    const QString own = wizard.frmBlob->rbBlobStrings->text();
    const QString mayCorrupt = "&Extract BLOB fields as strings (may corrupt your data)",
                  notRecommended = "&Extract BLOB fields as strings (not recommended)";
    const std::pair<int, QString> cases[] = {{0, notRecommended}, {1, mayCorrupt}, {2, notRecommended}, {3, own},
                                             {4, mayCorrupt},     {5, own}};
    for (const auto& [destination, caption] : cases) {
        ui.Set("rgDestination", destination).Click("aNext");
        wizard.frmScriptDest->SetFileName(Folder.filePath("emp.sql"));
        ui.Click("aNext");
        EXPECT_EQ(wizard.frmBlob->rbBlobStrings->text(), caption) << destination;
        // Two steps back lead from the blob page to the first one, where the next server is
        // chosen.
        ui.Click("aBack").Click("aBack");
    }
}

// The blob choice has no effect on ROWID and UROWID columns: they are missing from the fields even
// with strings selected.
TEST_F(SqlScriptExport, RowIdColumnsStayOutEvenWithTheBlobs)
{
    Sandbox.Execute("CREATE TABLE SCOTT.RIDS (ID NUMBER(3), R ROWID, U UROWID, NOTE VARCHAR2(10))");
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("RIDS");
    TDriver ui(wizard);
    ui.Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("rids.sql"));
    ui.Click("aNext").Click("frmBlob.rbBlobStrings").Click("aNext").Click("aNext");
    EXPECT_EQ(wizard.Settings().Fields, (QStringList{"ID", "NOTE"}));
}

// The same rule as for a table, but judged by the described columns of a query, which is not
// looked up as a table.
TEST_F(SqlScriptExport, ABinaryColumnOfAQueryStaysOutUnlessBlobsAreExtracted)
{
    Sandbox.Execute("CREATE TABLE SCOTT.PICS (ID NUMBER(3), PIC BLOB, NOTE VARCHAR2(10))");
    TSqlScriptSource source;
    source.Database = &Database;
    source.QueryText = "SELECT ID, PIC, NOTE FROM SCOTT.PICS";
    TfmBaseExportSQLScriptWizard& wizard = *ShowExportSQLScriptWizard(source);
    TDriver ui(wizard);
    ui.Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("pics.sql"));
    ui.Click("aNext");
    ASSERT_TRUE(wizard.frmBlob->rbBlobNone->isChecked());
    ui.Click("aNext").Click("aNext");
    EXPECT_EQ(wizard.Settings().Fields, (QStringList{"ID", "NOTE"}));
    // Two steps back reach the blob page, and the two forward again make the list of fields anew
    // with the changed choice.
    ui.Click("aBack").Click("aBack").Click("frmBlob.rbBlobStrings").Click("aNext").Click("aNext");
    EXPECT_EQ(wizard.Settings().Fields, (QStringList{"ID", "PIC", "NOTE"}));
}

TEST_F(SqlScriptGridExport, TheProgressBarOfTheCopyOfALargeGridGoesInHundreds)
{
    CreateRows(2500);
    OpenQuery("SELECT ID, NOTE FROM T");
    // The grid holds every row, so that its copy has them all.
    bool fetched = false;
    // The rows arrive asynchronously. The callback writes to a local variable, so the test waits
    // for it before going on.
    Frame().FetchAllThen([&] { fetched = true; });
    ASSERT_TRUE(WaitFor([&] { return fetched; }));
    TfmBaseExportSQLScriptWizard* wizard = ExportTheGridsCopy();
    ASSERT_NE(wizard, nullptr);
    TDriver ui(*wizard);
    ui.Click("aNext");
    wizard->frmScriptDest->SetFileName(Folder.filePath("many.sql"));
    wizard->cbCloseWizard->setChecked(false);
    GoOnToTheLastPage(*wizard, ui);
    ui.Click("aReady");
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking() && wizard->ProgressFrame->Finished(); }));
    // The bar of the copy's 2500 rows goes in steps of a hundred.
    EXPECT_EQ(wizard->ProgressFrame->Maximum(), 26);
}

// A run that gets to its end can still count as failed: the log reports the replaced values, and
// the wizard stays open despite the box that would close it.
TEST_F(SqlScriptExport, AValueReplacedByAMarkerIsAnErrorThatKeepsTheWizardOpen)
{
    // A picture of the size that LargeValuesGoIntoTheBlobFileAndComeBack exports without an error
    // through a blob file; here it has to go as a string in the script itself.
    Sandbox.Execute("INSERT INTO SCOTT.DOCUMENTS (ID, TITLE, BODY, PICTURE, CHANGED) VALUES (9, 'big', NULL, HEXTORAW('"
                    + QString(6000, u'C') + "'), NULL)");
    TfmBaseExportSQLScriptWizard& wizard = OpenOnTable("DOCUMENTS");
    const QPointer<QWidget> alive(&wizard);
    TDriver ui(wizard);
    ui.Click("aNext");
    wizard.frmScriptDest->SetFileName(Folder.filePath("docs.sql"));
    ui.Click("aNext").Click("frmBlob.rbBlobStrings");
    wizard.cbCloseWizard->setChecked(true);
    const QString log = Run(wizard);
    Settle();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(log.contains("Some values of") && log.contains("replaced by marker texts")) << log.toStdString();
}

} // namespace
} // namespace quillon::test
