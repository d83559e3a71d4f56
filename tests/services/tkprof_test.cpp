/*
 * Tests how trace files and options become tkprof command lines, how those go into a shell script,
 * and how the wizard gathers the options and runs that script. The first tests call the command
 * functions directly; those on the fixture open wizards, set their widgets and mostly compare the
 * arguments built from Options(). Runs use a small shell script in the formatter's place, which
 * records its arguments in a file that the test reads back. Enabled states of actions are
 * refreshed through UpdateAllActions, so a test calls it between changing a field and checking
 * whether Next is allowed.
 */
#include "controls/core/widget_tree.h"
#include "controls/support/picker_script.h"
#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "metadata/database/database.h"
#include "server/database_lists.h"
#include "services/tkprof/tkprof_command.h"
#include "services/tkprof/tkprof_wizard.h"
#include "shell/support/shell_test.h"

#include <QProcess>
#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

/// A stand-in formatter that writes its arguments, one a line, into a file named after its report.
void WriteStandInFormatter(const QString& path)
{
    // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on and
    // fails later, when no recorded arguments turn up.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second argument is the report's path, so a report /r/one.prf leaves /r/one.prf.args.
    // Quoting "$@" keeps an argument with spaces on one line, which lets the tests see whether
    // quoting survived the shell. The report's folder must exist, or the redirection fails.
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$2.args\"\n");
    file.close();
    // The script is run by its path, so the owner needs the execute right, which a newly written
    // file lacks.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(TKProfCommand, ArgumentsFollowTheSwitchesInTheirOrder)
{
    TTKProfOptions options;
    options.OutputDirectory = "/reports";
    // Without any choice made, sys= and aggregate= are still passed, with yes and no. The trace
    // file lies outside /reports, so its report moves there and only the suffix changes.
    EXPECT_EQ(TKProfArguments(options, "/trace/ora_123.trc"),
              (QStringList{"/trace/ora_123.trc", "/reports/ora_123.prf", "sys=yes", "aggregate=no"}));

    options.Explain = ExplainConnection::Unregistered;
    options.User = "SYS";
    options.Password = "se cret";
    options.DatabaseName = "ORCL";
    options.ConnectAs = "SYSDBA";
    options.ExplainTo = true;
    options.Schema = "SYS";
    options.Table = "PLAN";
    options.ListOnly = true;
    options.ListCount = 5;
    options.InsertFile = true;
    options.RecordFile = true;
    options.IgnoreSys = true;
    options.Aggregate = true;
    // Keys are taken by their position in the item list: 1 is prscpu and 8 is execpu. The same
    // positions serve as bit numbers in the wizard's sort mask.
    options.SortKeys = {TKProfSortItems()[1].Key, TKProfSortItems()[8].Key};
    // The trace file lies below the output directory /reports, so the report and both SQL files
    // stay in its subfolder day. IgnoreSys turns into sys=no, the reverse of the flag. The
    // password's space stays unquoted here, because quoting belongs to the command line and not to
    // the argument list.
    EXPECT_EQ(TKProfArguments(options, "/reports/day/ora_1.trc"),
              (QStringList{"/reports/day/ora_1.trc", "/reports/day/ora_1.prf", "explain=SYS/se cret@ORCL as SYSDBA",
                           "table=SYS.PLAN", "print=5", "insert=/reports/day/ora_1_insert.sql",
                           "record=/reports/day/ora_1_record.sql", "sys=no", "aggregate=yes", "sort=prscpu,execpu"}));
    // A registered connection explains into the chosen table too.
    options.Explain = ExplainConnection::Registered;
    EXPECT_EQ(TKProfArguments(options, "/reports/day/ora_1.trc").filter("table=").value(0), "table=SYS.PLAN");
    // Both the count and the last key are pinned, since templates store a count of 23 and masks
    // address items by position; inserting an item would shift the meaning of saved positions.
    EXPECT_EQ(TKProfSortItems().size(), 23);
    EXPECT_STREQ(TKProfSortItems().last().Key, "userid");
}

TEST(TKProfCommand, ScriptLinesQuoteWhatTheShellWouldChangeAndRefuseLineBreaks)
{
    TTKProfOptions options;
    options.TKProfPath = "$ORACLE_HOME/bin/tkprof";
    options.OutputDirectory = "/my reports";
    options.Explain = ExplainConnection::Unregistered;
    options.User = "scott";
    options.Password = "ti'ger$x";
    options.DatabaseName = "ORCL";
    // Arguments without special characters stay bare, and $ORACLE_HOME in the program path is left
    // open for the shell to expand. The space in the output folder forces single quotes. In the
    // password the quote becomes '\'' (close, escaped quote, reopen), while $x stays literal
    // because single quotes stop expansion.
    EXPECT_EQ(BuildCommandLine(options, "/trace/a.trc"),
              "$ORACLE_HOME/bin/tkprof /trace/a.trc '/my reports/a.prf' 'explain=scott/ti'\\''ger$x@ORCL' sys=yes "
              "aggregate=no");
    // A line break is not quoted like other special characters: building the command line throws
    // instead, so each command keeps to one line of the script.
    options.Password = "a\nrm -rf ~";
    EXPECT_THROW(BuildCommandLine(options, "/trace/a.trc"), EError);

    // The number is the count of days since 30 December 1899, times 1000. 1 January 2000 is day
    // 36526 and gives 36526000; noon on 31 December 1899 is day 1.5 and gives 1500, which shows
    // that the time of day counts as a fraction.
    EXPECT_EQ(GetBatchFileName(QDateTime(QDate(2000, 1, 1), QTime(0, 0))), "tkprof_36526000.sh");
    EXPECT_EQ(GetBatchFileName(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), "tkprof_1500.sh");
}

TEST(TKProfCommand, TheScriptIsTheUsersOnlyAndRemovesItsFolder)
{
    QTemporaryDir home;
    TTKProfOptions options;
    // Nothing is ever created at this path, which the exit status further down relies on.
    options.TKProfPath = home.filePath("tkprof");
    options.TraceFiles = {"/t/one.trc", "/t/two.trc"};
    options.OutputDirectory = home.path();
    const QString script = WriteTKProfScript(options, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    const QFileInfo file(script);
    EXPECT_EQ(file.fileName(), "tkprof_36526000.sh");
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Qt can also report flags for the current user, so the value is masked to the owner, group
    // and other bits that matter before comparing.
    EXPECT_EQ(file.permissions() & (ownerOnly | QFile::ReadGroup | QFile::ReadOther), ownerOnly);
    // The script has a folder of its own, closed to group and others as well; the script deletes
    // that whole folder, so nothing else may be kept in it.
    EXPECT_EQ(QFileInfo(file.path()).permissions()
                  & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    QFile text(script);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The text has to be read before the script runs, because the run deletes it. Pieces 2 and 3
    // are the formatter commands in the order of TraceFiles, so another line at the top of the
    // script would shift both indices.
    const QStringList lines = QString::fromLocal8Bit(text.readAll()).split(u'\n');
    EXPECT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].endsWith("/t/one.trc " + home.filePath("one.prf") + " sys=yes aggregate=no"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains("/t/two.trc"));
    // 127 is the shell's status for a command that it can't find. The script hands back that
    // status although it still removes its folder afterwards, so cleaning up neither depends on
    // the formatter's success nor hides its failure.
    EXPECT_EQ(QProcess::execute("/bin/sh", {script}), 127);
    EXPECT_FALSE(QFileInfo::exists(file.path()));

    EXPECT_EQ(GetOutputFileName("/out/x/ora.trc", "/out", ".prf"), "/out/x/ora.prf");
    // Only the last suffix is replaced, so ora.1.trc keeps its .1, and a slash at the end of the
    // output directory isn't doubled.
    EXPECT_EQ(GetOutputFileName("/trace/ora.1.trc", "/out/", "_record.sql"), "/out/ora.1_record.sql");
    // The output directory counts only where the trace file's path begins with it.
    EXPECT_EQ(GetOutputFileName("/trace/out/ora.trc", "/out", ".prf"), "/out/ora.prf");
}

TEST(TKProfCommand, ThePathsOfTheScriptExpandOracleVariablesAndNothingElseDoes)
{
    QTemporaryDir base;
    // The space in the folder's name checks that a path can be expanded and still reach the
    // formatter as one argument.
    QDir(base.path()).mkpath("out dir");
    WriteStandInFormatter(base.filePath("tkprof"));

    TTKProfOptions options;
    options.TKProfPath = "$ORACLE_BASE/tkprof";
    options.TraceFiles = {"$ORACLE_BASE/a.trc"};
    options.OutputDirectory = "$ORACLE_BASE/out dir";
    options.Explain = ExplainConnection::Unregistered;
    options.User = "scott";
    // The password and the schema look like variables on purpose: outside the paths such text must
    // arrive unchanged, even though both variables are set for the shell.
    options.Password = "$ORACLE_BASE";
    options.DatabaseName = "ORCL";
    options.ExplainTo = true;
    options.Schema = "$ORACLE_SID";
    options.Table = "PLAN";
    options.InsertFile = true;
    options.RecordFile = true;
    const QString script = WriteTKProfScript(options, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variables are set only for the child process, after the script was written, so the paths
    // can come out right only if the shell expands them at run time.
    environment.insert("ORACLE_BASE", base.path());
    environment.insert("ORACLE_SID", "SANDBOX");
    shell.setProcessEnvironment(environment);
    shell.start("/bin/sh", {script});
    ASSERT_TRUE(shell.waitForFinished());
    const QString out = base.filePath("out dir");
    QFile args(out + "/a.prf.args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly)) << args.fileName().toStdString();
    // The insert= and record= paths are derived from the output directory and so expand with it,
    // whereas explain= and table= keep their dollar signs.
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{base.filePath("a.trc"), out + "/a.prf", "explain=scott/$ORACLE_BASE@ORCL",
                           "table=$ORACLE_SID.PLAN", "insert=" + out + "/a_insert.sql",
                           "record=" + out + "/a_record.sql", "sys=yes", "aggregate=no"}));
}

class TKProf : public TShellTest {
protected:
    // Each call makes a new wizard on the fixture's Database, so a test can open several and
    // compare them. The actions are refreshed once here, which lets a test check them straight
    // after opening.
    FormPtr<TfmTKProfWizard> Open()
    {
        FormPtr<TfmTKProfWizard> wizard = CreateForm<TfmTKProfWizard>();
        wizard->SetDatabase(&Database);
        UpdateAllActions();
        return wizard;
    }

    QString WriteStandIn()
    {
        const QString path = Folder.filePath("tkprof");
        WriteStandInFormatter(path);
        return path;
    }

    // GoogleTest builds a new fixture for each test, so this folder starts empty every time and is
    // deleted with its contents afterwards.
    QTemporaryDir Folder;
};

using GalleryTKProf = TKProf;

TEST_F(TKProf, ASysdbaSessionProposesItsTraceFolder)
{
    EXPECT_EQ(Open()->scbTraceDirectory->text(), "/");
    Database.ConnectAs = TConnectAsOption::caSYSDBA;
    // The session has to be made anew for the changed ConnectAs to apply to it; the wizard opened
    // before this, on an ordinary session, proposed only the root.
    Reconnect();
    FormPtr<TfmTKProfWizard> wizard = Open();
    EXPECT_EQ(wizard->scbTraceDirectory->text(), "/u01/app/oracle/diag/rdbms/sandbox/trace");
    EXPECT_EQ(wizard->cbOutputDirectory->text(), "/u01/app/oracle/diag/rdbms/sandbox/trace");
    EXPECT_EQ(wizard->edTKProfPath->text(), "tkprof");
    EXPECT_TRUE(wizard->aNext->isEnabled());
    wizard->edTKProfPath->setText("");
    UpdateAllActions();
    EXPECT_FALSE(wizard->aNext->isEnabled());

    // Not connected, it asks nothing of the server and proposes the root.
    Database.Disconnect();
    FormPtr<TfmTKProfWizard> offline = Open();
    EXPECT_EQ(offline->scbTraceDirectory->text(), "/");
    EXPECT_FALSE(Database.IsConnected());
}

TEST_F(TKProf, TheOracleHomesFormatterIsProposed)
{
    const QString home = Folder.filePath("home");
    QDir().mkpath(home + "/bin");
    WriteStandInFormatter(home + "/bin/tkprof");
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. The guard below needs that difference to unset or restore it correctly, and it runs
    // even if the test leaves early, so later tests see the old environment.
    const QByteArray before = qgetenv("ORACLE_HOME");
    qputenv("ORACLE_HOME", home.toLocal8Bit());
    const auto restore =
        qScopeGuard([&] { before.isNull() ? qunsetenv("ORACLE_HOME") : qputenv("ORACLE_HOME", before); });
    // The wizard must be opened after the variable is set and the file exists, because the path is
    // already proposed when Open returns.
    FormPtr<TfmTKProfWizard> wizard = Open();
    EXPECT_EQ(wizard->edTKProfPath->text(), home + "/bin/tkprof");
}

TEST_F(TKProf, EachPageHasItsHelpTopic)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    for (const auto& [page, topic] : {std::pair{wizard->tsBegin, 9226}, std::pair{wizard->tsInputFiles, 9227},
                                      std::pair{wizard->tsSortOptions, 9228}, std::pair{wizard->tsConnectToDB, 9229},
                                      std::pair{wizard->tsFinish, 9239}}) {
        // The help topic follows the active page, so the page is switched before each check. The
        // numbers aren't one run: the last page has 9239, not 9230.
        wizard->pcWizard->SetActivePage(page);
        EXPECT_EQ(HelpContextOf(wizard.get()), topic) << page->objectName().toStdString();
    }
}

TEST_F(TKProf, EachSwitchOfTheLastPageAddsItsOwnArgumentOnly)
{
    using Choice = std::function<void(TfmTKProfWizard&)>;
    // Each case lists only what follows the trace file and the report. The two closing arguments
    // are always there, and the other switches come before them.
    const struct {
        const char* Name;
        Choice Choose;
        QStringList Switches;
    } cases[] = {
        {"none", [](TfmTKProfWizard&) {}, {"sys=yes", "aggregate=no"}},
        {"list only the first",
         [](TfmTKProfWizard& w) { w.chListOnly->setChecked(true); },
         {"print=1", "sys=yes", "aggregate=no"}},
        {"list only the first 3",
         [](TfmTKProfWizard& w) {
             // Ticking the box alone gives print=1, as the case above shows, so the count is set
             // to 3 to prove that its value is used.
             w.chListOnly->setChecked(true);
             w.seListOnly->SetValue(3);
         },
         {"print=3", "sys=yes", "aggregate=no"}},
        {"insert file",
         [](TfmTKProfWizard& w) { w.chGeneredInsertFile->setChecked(true); },
         {"insert=/trace/ora_1_insert.sql", "sys=yes", "aggregate=no"}},
        {"record file",
         [](TfmTKProfWizard& w) { w.chGeneredRecordFile->setChecked(true); },
         {"record=/trace/ora_1_record.sql", "sys=yes", "aggregate=no"}},
        {"no SYS", [](TfmTKProfWizard& w) { w.chIgnoreSys->setChecked(true); }, {"sys=no", "aggregate=no"}},
        {"aggregate",
         [](TfmTKProfWizard& w) { w.chAggregateMultipleUsers->setChecked(true); },
         {"sys=yes", "aggregate=yes"}},
    };
    for (const auto& test : cases) {
        // A new wizard for each case keeps a switch ticked in one case from adding its argument to
        // the next.
        FormPtr<TfmTKProfWizard> wizard = Open();
        test.Choose(*wizard);
        // The trace file lies below the output folder, "/", so its report goes beside it.
        EXPECT_EQ(TKProfArguments(wizard->Options(), "/trace/ora_1.trc"),
                  (QStringList{"/trace/ora_1.trc", "/trace/ora_1.prf"} + test.Switches))
            << test.Name;
    }
}

TEST_F(TKProf, ARunStartsTheFormatterForEachTraceFileOnce)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    wizard->edTKProfPath->setText(WriteStandIn());
    const QString output = Folder.filePath("my reports");
    QDir().mkpath(output);
    wizard->cbOutputDirectory->setText(output);
    // The repeated file is dropped and the order of first appearance is kept, so the formatter
    // gets one command for each file.
    wizard->AddFiles({"/t/one.trc", "/t/two.trc", "/t/one.trc"});
    EXPECT_EQ(wizard->InputFiles(), (QStringList{"/t/one.trc", "/t/two.trc"}));
    // Bits 1 and 8 are set, which stand for prscpu and execpu; the sort= argument lists them in
    // item order.
    wizard->lbSortOptions->SetMask(0b100000010);
    // The user and the schema aren't typed in, so the SYS in the expected explain= and table=
    // arguments is what the wizard fills in by itself.
    wizard->rbUseUnregistered->setChecked(true);
    wizard->edPassword->setText("pass word");
    wizard->chExplainTo->setChecked(true);
    wizard->edTable->setText("PLAN_TABLE");
    ASSERT_TRUE(wizard->RunTKProf());
    const QString args = output + "/one.prf.args";
    // RunTKProf may return while the script is still at work, hence the wait. The script handles
    // the files in order, so once the record for two.trc exists, the one for one.trc is complete
    // and can be read.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(output + "/two.prf.args"); }));
    QFile file(args);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"/t/one.trc", output + "/one.prf",
                           "explain=SYS/pass word@" + wizard->cbDatabaseName->currentText(), "table=SYS.PLAN_TABLE",
                           "sys=yes", "aggregate=no", "sort=prscpu,execpu"}));
    // Deleting its folder is the script's own last act, so this too has to be waited for.
    EXPECT_TRUE(WaitFor([&] { return !QFileInfo::exists(QFileInfo(wizard->LastScript()).path()); }));

    // Without a connection for EXPLAIN PLAN, "Explain to" is off whatever its box says.
    wizard->rbNodatabaseConnect->setChecked(true);
    EXPECT_FALSE(wizard->chExplainTo->isEnabled());
    EXPECT_TRUE(wizard->chExplainTo->isChecked());
    EXPECT_FALSE(wizard->edTable->isEnabled());
    EXPECT_EQ(TKProfArguments(wizard->Options(), "/t/one.trc").filter("table=").size(), 0);
}

TEST_F(TKProf, AMissingFormatterIsNamedAndNothingRuns)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    wizard->edTKProfPath->setText(Folder.filePath("none/tkprof"));
    wizard->AddFiles({"/t/one.trc"});
    // The expected message has to be set up before the run, since the dialog appears inside
    // RunTKProf.
    TDialogScript script;
    script.ExpectMessage("was not found");
    EXPECT_FALSE(wizard->RunTKProf());
    EXPECT_TRUE(script.IsDone());
    // The formatter is looked for before a script is written, so a refused run leaves no script
    // behind.
    EXPECT_TRUE(wizard->LastScript().isEmpty());

    // Run on the last page: the wizard stays open, although it closes after a run that starts.
    wizard->pcWizard->SetActivePage(wizard->tsFinish);
    ASSERT_TRUE(wizard->cbCloseWizard->isChecked());
    TDialogScript again;
    again.ExpectMessage("was not found");
    wizard->aReady->trigger();
    EXPECT_TRUE(again.IsDone());
    // No modal result means that the form wasn't closed. With the start action enabled and Back
    // still shown, the user can return to the first page and correct the path.
    EXPECT_EQ(wizard->GetModalResult(), ModalResult::None);
    EXPECT_TRUE(wizard->aReady->isEnabled());
    // isHidden tells whether the button itself was hidden, whereas isVisible would also be false
    // if the form isn't on screen.
    EXPECT_FALSE(wizard->buBack->isHidden());
}

TEST_F(TKProf, TheFilesPageNeedsAFileAndDeletesTheFocusedOneOrElseTheFirst)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    wizard->pcWizard->SetActivePage(wizard->tsInputFiles);
    UpdateAllActions();
    EXPECT_FALSE(wizard->aNext->isEnabled());
    EXPECT_FALSE(wizard->aDeleteFile->isEnabled());
    EXPECT_FALSE(wizard->aClearAll->isEnabled());
    // Adding asks for several trace files at once in the trace directory.
    wizard->scbTraceDirectory->setText("/t");
    {
        TPickerScript picker;
        picker.AnswerFiles({"/t/a.trc", "/t/b.trc", "/t/c.trc"});
        wizard->aAddFile->trigger();
        // The trace directory typed on the first page is where the file dialog opens, and trc is
        // its default extension.
        EXPECT_EQ(picker.LastKind, FileDialogKind::OpenMany);
        EXPECT_EQ(picker.LastOptions.InitialDir, "/t");
        EXPECT_EQ(picker.LastOptions.DefaultExtension, "trc");
    }
    EXPECT_EQ(wizard->InputFiles(), (QStringList{"/t/a.trc", "/t/b.trc", "/t/c.trc"}));
    UpdateAllActions();
    EXPECT_TRUE(wizard->aNext->isEnabled());

    // Row 1 is b.trc, which leaves a and c. With no current row (-1) the next deletion takes the
    // first entry, a.trc, and leaves only c.trc.
    wizard->tlInputFiles->setCurrentRow(1);
    wizard->aDeleteFile->trigger();
    EXPECT_EQ(wizard->InputFiles(), (QStringList{"/t/a.trc", "/t/c.trc"}));
    wizard->tlInputFiles->setCurrentRow(-1);
    wizard->aDeleteFile->trigger();
    EXPECT_EQ(wizard->InputFiles(), QStringList{"/t/c.trc"});
    wizard->aClearAll->trigger();
    UpdateAllActions();
    EXPECT_TRUE(wizard->InputFiles().isEmpty());
    EXPECT_FALSE(wizard->aNext->isEnabled());
    EXPECT_FALSE(wizard->aDeleteFile->isEnabled());
}

TEST_F(TKProf, TheSortMenuTicksClearsAndInvertsEveryItem)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    // One bit for each of the 23 items: 2^23 - 1, or 8388607. The 64-bit type matches the mask of
    // the list.
    const qint64 all = (qint64(1) << TKProfSortItems().size()) - 1;
    // The order matters, as the steps share one list: inverting gives the full mask only because
    // the step before it cleared every tick.
    const std::pair<TAction*, qint64> steps[] = {
        {wizard->aSelectAll, all},
        {wizard->aDeselectAll, 0},
        {wizard->aInvertSelection, all},
    };
    for (const auto& [action, mask] : steps) {
        action->trigger();
        EXPECT_EQ(wizard->lbSortOptions->Mask(), mask) << action->text().toStdString();
    }
    // Starting from a mixed mask shows that inverting flips each item rather than ticking all:
    // bits 1 and 2 go off and the other 21 come on.
    wizard->lbSortOptions->SetMask(0b110);
    wizard->aInvertSelection->trigger();
    EXPECT_EQ(wizard->lbSortOptions->Mask(), all & ~qint64(0b110));
    // With every item ticked the formatter is asked to sort by each key it knows.
    wizard->aSelectAll->trigger();
    wizard->AddFiles({"/t/one.trc"});
    EXPECT_EQ(TKProfArguments(wizard->Options(), "/t/one.trc").last(),
              "sort=prscnt,prscpu,prsela,prsdsk,prsqry,prscu,prsmis,execnt,execpu,exeela,exedsk,exeqry,execu,exerow,"
              "exemis,fchcnt,fchcpu,fchela,fchdsk,fchqry,fchcu,fchrow,userid");
}

TEST_F(TKProf, ADatabaseConnectedForTheTraceFolderIsLetGoOnNextAndOneThatFailsIsNotTaken)
{
    TSandboxDatabase other("ORCL2");
    TOraDatabase& second = Register("ORCL2", other);
    FormPtr<TfmTKProfWizard> wizard = Open();
    ASSERT_FALSE(second.IsConnected());
    // Choosing an unconnected database connects it at once, with no need to press Next.
    SelectComboDatabase(*wizard->cbDatabases, &second);
    EXPECT_EQ(wizard->Database(), &second);
    EXPECT_TRUE(second.IsConnected());
    UpdateAllActions();
    wizard->aNext->trigger();
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsInputFiles);
    // The connection was opened by the wizard only for the first page, so leaving that page closes
    // it.
    EXPECT_FALSE(second.IsConnected());
    // The database that the wizard was given stays connected.
    EXPECT_TRUE(Database.IsConnected());

    FormPtr<TfmTKProfWizard> refused = Open();
    second.Password = "wrong";
    // Stands before the first failing choice and lives to the end of the test, so that it is there
    // for the messages of both refused logins.
    TDialogRecorder messages;
    SelectComboDatabase(*refused->cbDatabases, &second);
    // After a failed login the wizard keeps its former database while the combo shows the refused
    // one; Next stays off as long as the two differ.
    EXPECT_EQ(refused->Database(), &Database);
    UpdateAllActions();
    EXPECT_FALSE(refused->aNext->isEnabled());

    // Going back to the database that the wizard has, or trying again with the right password, lets the user on.
    SelectComboDatabase(*refused->cbDatabases, &Database);
    UpdateAllActions();
    EXPECT_TRUE(refused->aNext->isEnabled());
    SelectComboDatabase(*refused->cbDatabases, &second);
    UpdateAllActions();
    EXPECT_FALSE(refused->aNext->isEnabled());
    second.Password = TSandboxDatabase::Password;
    // The combo still shows the second database, so it goes back to the first one to make the next
    // choice a change again, now with the right password.
    SelectComboDatabase(*refused->cbDatabases, &Database);
    SelectComboDatabase(*refused->cbDatabases, &second);
    EXPECT_EQ(refused->Database(), &second);
    UpdateAllActions();
    EXPECT_TRUE(refused->aNext->isEnabled());
    refused->aNext->trigger();
    EXPECT_EQ(refused->pcWizard->ActivePage(), refused->tsInputFiles);
}

TEST_F(TKProf, BlankFieldsKeepTheUserOnTheirPage)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    // Spaces and tabs alone count as blank, but spaces around a real value don't block Next.
    const struct {
        QString TraceDirectory, Formatter;
        bool Next;
    } begin[] = {
        {"/t", "tkprof", true}, {"", "tkprof", false}, {"   ", "tkprof", false},
        {"/t", "", false},      {"/t", " \t ", false}, {" /t ", " tkprof", true},
    };
    for (const auto& test : begin) {
        wizard->scbTraceDirectory->setText(test.TraceDirectory);
        wizard->edTKProfPath->setText(test.Formatter);
        UpdateAllActions();
        EXPECT_EQ(wizard->aNext->isEnabled(), test.Next)
            << '"' << test.TraceDirectory.toStdString() << "\" \"" << test.Formatter.toStdString() << '"';
    }

    // A plan table needs both parts of its name, but only where the plans go to one.
    wizard->pcWizard->SetActivePage(wizard->tsConnectToDB);
    const struct {
        const char* Connection;
        bool ExplainTo;
        QString Schema, Table;
        bool Next;
    } connect[] = {
        {"rbUseUnregistered", true, "SYS", "PLAN", true}, {"rbUseUnregistered", true, "SYS", "", false},
        {"rbUseUnregistered", true, "SYS", "  ", false},  {"rbUseUnregistered", true, " ", "PLAN", false},
        {"rbUseRegistered", true, "", "PLAN", false},     {"rbUseUnregistered", false, "", "", true},
        {"rbNodatabaseConnect", true, "", "", true},
    };
    for (const auto& test : connect) {
        // The table holds object names, and findChild returns null for a name that it doesn't
        // know, so renaming a radio button in the form means changing the table too.
        wizard->findChild<QRadioButton*>(test.Connection)->setChecked(true);
        wizard->chExplainTo->setChecked(test.ExplainTo);
        wizard->edSchema->setText(test.Schema);
        wizard->edTable->setText(test.Table);
        UpdateAllActions();
        EXPECT_EQ(wizard->aNext->isEnabled(), test.Next)
            << test.Connection << " " << test.ExplainTo << " \"" << test.Schema.toStdString() << "\" \""
            << test.Table.toStdString() << '"';
    }
}

TEST_F(TKProf, AConnectionMadeForTheTraceFolderIsLetGoWhenAnotherDatabaseIsChosen)
{
    TSandboxDatabase two("ORCL2"), three("ORCL3");
    TOraDatabase& second = Register("ORCL2", two);
    TOraDatabase& third = Register("ORCL3", three);
    FormPtr<TfmTKProfWizard> wizard = Open();
    SelectComboDatabase(*wizard->cbDatabases, &second);
    ASSERT_TRUE(second.IsConnected());
    // Each choice closes the connection that the wizard opened for the one before: choosing the
    // third closes the second, and going back to the first closes the third.
    SelectComboDatabase(*wizard->cbDatabases, &third);
    EXPECT_EQ(wizard->Database(), &third);
    EXPECT_TRUE(third.IsConnected());
    EXPECT_FALSE(second.IsConnected());
    // The one that was connected before the wizard came stays so.
    SelectComboDatabase(*wizard->cbDatabases, &Database);
    EXPECT_FALSE(third.IsConnected());
    // Leaving the fixture's Database for another must not close it, because it was connected
    // before the wizard got it.
    SelectComboDatabase(*wizard->cbDatabases, &second);
    EXPECT_TRUE(Database.IsConnected());
}

TEST_F(TKProf, ARegisteredDatabaseExplainsAsSysdbaOnlyWhenItConnectsSo)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    wizard->rbUseRegistered->setChecked(true);
    SelectComboDatabase(*wizard->cbRegisterDb, &Database);
    const TTKProfOptions options = wizard->Options();
    EXPECT_EQ(options.User, Database.Login.Get());
    const QString explain = "explain=" + options.User + "/" + options.Password + "@" + Database.Name.Get();
    // Position 2 is the first argument after the trace file and the report, which is where
    // explain= stands when there is one.
    EXPECT_EQ(TKProfArguments(options, "/t/one.trc").value(2), explain);
    // The wizard stays open and nothing is chosen again: Options() reads how the registered
    // database connects at the time of the call.
    Database.ConnectAs = TConnectAsOption::caSYSDBA;
    EXPECT_EQ(TKProfArguments(wizard->Options(), "/t/one.trc").value(2), explain + " as SYSDBA");
}

TEST_F(TKProf, TheExplainControlsFollowTheConnectionAndTheirBoxes)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    // The last four columns give the expected state of the registered combo, the four login
    // controls, the "Explain to" box, and the schema and table fields. The fields need both a
    // connection and the tick, so the second row has the tick but no table.
    const struct {
        const char* Connection;
        bool ExplainTo;
        bool Registered, Unregistered, ExplainToEnabled, TableEnabled;
    } cases[] = {
        {"rbNodatabaseConnect", false, false, false, false, false},
        {"rbNodatabaseConnect", true, false, false, false, false},
        {"rbUseRegistered", false, true, false, true, false},
        {"rbUseRegistered", true, true, false, true, true},
        {"rbUseUnregistered", false, false, true, true, false},
        {"rbUseUnregistered", true, false, true, true, true},
    };
    // UpdateAllActions isn't called in this loop, so the controls have to follow the radio buttons
    // and the box by themselves.
    for (const auto& test : cases) {
        wizard->findChild<QRadioButton*>(test.Connection)->setChecked(true);
        wizard->chExplainTo->setChecked(test.ExplainTo);
        const std::string name = test.Connection + std::string(test.ExplainTo ? " with Explain to" : "");
        EXPECT_EQ(wizard->cbRegisterDb->isEnabled(), test.Registered) << name;
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 wizard->edUser, wizard->edPassword, wizard->cbDatabaseName, wizard->cbConnectAs})
            EXPECT_EQ(control->isEnabled(), test.Unregistered) << name << " " << control->objectName().toStdString();
        EXPECT_EQ(wizard->chExplainTo->isEnabled(), test.ExplainToEnabled) << name;
        EXPECT_EQ(wizard->edSchema->isEnabled(), test.TableEnabled) << name;
        EXPECT_EQ(wizard->edTable->isEnabled(), test.TableEnabled) << name;
        // The plans go to a table only where its box is ticked and can be.
        EXPECT_EQ(TKProfArguments(wizard->Options(), "/t/one.trc").filter("table=").size(), test.TableEnabled ? 1 : 0)
            << name;
    }
    for (const bool listOnly : {true, false}) {
        wizard->chListOnly->setChecked(listOnly);
        EXPECT_EQ(wizard->seListOnly->isEnabled(), listOnly);
    }
}

TEST_F(TKProf, ATemplateBringsBackEveryChoiceButThePassword)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    wizard->AddFiles({"/t/one.trc"});
    wizard->cbOutputDirectory->setText("/reports");
    // The first and the last sort keys too.
    wizard->lbSortOptions->SetMask(0b101 | (qint64(1) << 22));
    wizard->rbUseUnregistered->setChecked(true);
    wizard->edUser->setText("SCOTT");
    wizard->edPassword->setText("tiger");
    // Index 2 is the entry that adds "as SYSOPER" to the explain= argument.
    wizard->cbConnectAs->setCurrentIndex(2);
    // A net service other than the first.
    ASSERT_GE(wizard->cbDatabaseName->count(), 2);
    // The last entry is chosen so that a loader which merely leaves the combo on its first entry
    // fails; that is why at least two are required.
    wizard->cbDatabaseName->setCurrentIndex(wizard->cbDatabaseName->count() - 1);
    wizard->chExplainTo->setChecked(true);
    wizard->edSchema->setText("HR");
    wizard->edTable->setText("PLANS");
    wizard->chListOnly->setChecked(true);
    wizard->seListOnly->SetValue(7);
    for (QCheckBox* box : {wizard->chAggregateMultipleUsers, wizard->chGeneredRecordFile, wizard->chIgnoreSys,
                           wizard->chGeneredInsertFile})
        box->setChecked(true);
    const QString fileName = Folder.filePath("all.tmt");
    wizard->SaveTemplate(fileName);

    FormPtr<TfmTKProfWizard> loaded = Open();
    loaded->LoadTemplate(fileName);
    EXPECT_EQ(loaded->edPassword->text(), "");
    EXPECT_EQ(loaded->cbDatabaseName->currentText(), wizard->cbDatabaseName->currentText());
    // The password is the one choice that a template leaves out, so it is typed in again before
    // the two wizards can give equal arguments.
    loaded->edPassword->setText("tiger");
    EXPECT_EQ(TKProfArguments(loaded->Options(), "/t/one.trc"), TKProfArguments(wizard->Options(), "/t/one.trc"));
    // Comparing with fixed values as well catches a choice that both wizards ignore, which the
    // comparison above would let through. Bits 0, 2 and 22 of the mask give prscnt, prsela and
    // userid.
    EXPECT_EQ(TKProfArguments(loaded->Options(), "/t/one.trc"),
              (QStringList{"/t/one.trc", "/reports/one.prf",
                           "explain=SCOTT/tiger@" + loaded->cbDatabaseName->currentText() + " as SYSOPER",
                           "table=HR.PLANS", "print=7", "insert=/reports/one_insert.sql",
                           "record=/reports/one_record.sql", "sys=no", "aggregate=yes", "sort=prscnt,prsela,userid"}));
}

TEST_F(TKProf, TemplatesHoldNoPasswordButOneThatHasItFillsTheBox)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    wizard->AddFiles({"/t/one.trc"});
    wizard->rbUseUnregistered->setChecked(true);
    wizard->edPassword->setText("secret");
    wizard->lbSortOptions->SetMask(0b10);
    const QString fileName = Folder.filePath("t.tmt");
    wizard->SaveTemplate(fileName);
    TIniFile ini(fileName);
    // The key itself must be absent, not just empty, although the box held a password when the
    // template was saved.
    EXPECT_FALSE(ini.ValueExists("Options", "Password"));
    EXPECT_EQ(ini.ReadString("SortOpts", "SortOptCount"), "23");
    // The keys are numbered from zero like the mask's bits, so mask 0b10 is stored as SortOpt1;
    // the input files start at InputFilesName0 in the same way.
    EXPECT_TRUE(ini.ReadBool("SortOpts", "SortOpt1"));
    EXPECT_TRUE(ini.ReadBool("Options", "UseUnregistered"));
    EXPECT_EQ(ini.ReadString("InputFiles", "InputFilesName0"), "/t/one.trc");

    ini.WriteString("Options", "Password", "from file");
    // The count is raised to 2 along with the second name, keeping the two in step.
    ini.WriteInteger("InputFiles", "InputFileCount", 2);
    ini.WriteString("InputFiles", "InputFilesName1", "/t/two.trc");
    // LoadTemplate opens the file by its name, so the changed values must be written out first.
    ini.UpdateFile();
    FormPtr<TfmTKProfWizard> loaded = Open();
    // Loading adds the template's files after those already listed and doesn't replace them, so
    // zero.trc stays in front.
    loaded->AddFiles({"/t/zero.trc"});
    loaded->LoadTemplate(fileName);
    EXPECT_EQ(loaded->edPassword->text(), "from file");
    EXPECT_EQ(loaded->InputFiles(), (QStringList{"/t/zero.trc", "/t/one.trc", "/t/two.trc"}));
    EXPECT_TRUE(loaded->rbUseUnregistered->isChecked());
    EXPECT_EQ(loaded->lbSortOptions->Mask(), 0b10);
    // Loading the connection must also refresh the controls that depend on it, or the login fields
    // would stay disabled beside a chosen radio button.
    EXPECT_TRUE(loaded->edUser->isEnabled());
    // A template that doesn't exist raises an error instead of loading as an empty one.
    EXPECT_THROW(loaded->LoadTemplate(Folder.filePath("missing.tmt")), EError);
}

TEST_F(TKProf, EachChoiceIsReadFromItsKeyOfTheTemplateFile)
{
    // Pairs each box, as a pointer to the wizard's member, with its key, so that one loop can
    // write, preset and check them all. The keys follow the members except for chListOnly, whose
    // key is IsListOnly because ListOnly holds the number of statements.
    const std::pair<QCheckBox* const TfmTKProfWizard::*, const char*> switches[] = {
        {&TfmTKProfWizard::chAggregateMultipleUsers, "AggregateMultipleUsers"},
        {&TfmTKProfWizard::chIgnoreSys, "IgnoreSys"},
        {&TfmTKProfWizard::chGeneredInsertFile, "GeneredInsertFile"},
        {&TfmTKProfWizard::chGeneredRecordFile, "GeneredRecordFile"},
        {&TfmTKProfWizard::chOpenAfterCreation, "OpenAfterCreation"},
        {&TfmTKProfWizard::chExplainTo, "ExplainTo"},
        {&TfmTKProfWizard::chListOnly, "IsListOnly"}};
    // Each flag once on and once off, against a box that shows the other state.
    for (const bool on : {true, false}) {
        const QString fileName = Folder.filePath("stored.tmt");
        // Both passes use the same name, so the file is removed to keep the first pass's values
        // out of the second.
        QFile::remove(fileName);
        TIniFile ini(fileName);
        for (const auto& [box, key] : switches)
            ini.WriteBool("Options", key, on);
        ini.WriteString("Options", "Schema", "HR");
        ini.WriteString("Options", "Table", "PLANS");
        ini.WriteString("Options", "OutputDirectory", "/reports");
        ini.WriteInteger("Options", "ListOnly", 5);
        ini.WriteString("Options", "User", "SCOTT");
        ini.UpdateFile();
        FormPtr<TfmTKProfWizard> loaded = Open();
        // Presetting the opposite state makes a key that is never read show up; otherwise a box
        // that already had the right state would pass.
        for (const auto& [box, key] : switches)
            ((*loaded).*box)->setChecked(!on);
        loaded->LoadTemplate(fileName);
        for (const auto& [box, key] : switches)
            EXPECT_EQ(((*loaded).*box)->isChecked(), on) << key;
        EXPECT_EQ((QStringList{loaded->edSchema->text(), loaded->edTable->text(), loaded->cbOutputDirectory->text(),
                               loaded->edUser->text()}),
                  (QStringList{"HR", "PLANS", "/reports", "SCOTT"}));
        EXPECT_EQ(loaded->seListOnly->Value(), 5);
    }
}

TEST_F(TKProf, ATemplateWithoutAKeyLeavesItsChoiceAsItWas)
{
    // A template of only the first page, as an older version or a hand may write it.
    const QString fileName = Folder.filePath("first-page.tmt");
    TIniFile ini(fileName);
    // Only this key is written, so every other choice has to survive loading through its absence.
    ini.WriteString("General", "TraceDir", "/traces");
    ini.UpdateFile();
    FormPtr<TfmTKProfWizard> loaded = Open();
    // Ticked beforehand, because a loader that read a missing flag as false would clear these
    // boxes; the typed user name below serves the same purpose for text.
    for (QCheckBox* box : {loaded->chAggregateMultipleUsers, loaded->chGeneredRecordFile, loaded->chIgnoreSys,
                           loaded->chGeneredInsertFile, loaded->chOpenAfterCreation})
        box->setChecked(true);
    loaded->edUser->setText("SCOTT");
    loaded->LoadTemplate(fileName);
    EXPECT_EQ(loaded->scbTraceDirectory->text(), "/traces");
    // No connection for the plan unless the template asks for one.
    EXPECT_TRUE(loaded->rbNodatabaseConnect->isChecked());
    EXPECT_FALSE(loaded->rbUseUnregistered->isChecked());
    EXPECT_FALSE(loaded->rbUseRegistered->isChecked());
    EXPECT_EQ(loaded->edUser->text(), "SCOTT");
    for (QCheckBox* box : {loaded->chAggregateMultipleUsers, loaded->chGeneredRecordFile, loaded->chIgnoreSys,
                           loaded->chGeneredInsertFile, loaded->chOpenAfterCreation})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
}

// The alias gives this test a suite name of its own, so it can be picked or left out by filter,
// while it shares the fixture. It holds no expectations itself.
TEST_F(GalleryTKProf, Pages)
{
    FormPtr<TfmTKProfWizard> wizard = Open();
    wizard->AddFiles({"/u01/app/oracle/diag/rdbms/orcl/trace/orcl_ora_4242.trc"});
    // An unregistered connection enables the login controls and the "Explain to" box, so the
    // connection page is saved with them in use.
    wizard->rbUseUnregistered->setChecked(true);
    SavePages(*wizard, "services-tkprof-wizard");
}

} // namespace
} // namespace quillon
