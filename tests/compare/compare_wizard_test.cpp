/*
 * Drives the schema compare wizard through its pages and checks the script, the log and the thread
 * settings that come out, then tests the functions that build its warning texts and write its
 * script file. The fixture pairs the inherited source database with a second one registered as
 * ORCL2, each on a sandbox that the tests fill with SQL. Tests that run a compare walk the pages
 * with a driver, wait for the working thread and look at the file, the log or the route that opens
 * scripts. Others only build the thread, or save and load templates, and read the state back.
 * Pages fill their lists as they are entered, so the order of the clicks matters throughout.
 */
#include "compare/wizard/compare_thread.h"
#include "compare/wizard/compare_wizard.h"
#include "controls/core/widget_tree.h"
#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/support/write_faults.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "platform/support/child_process.h"
#include "server/database_lists.h"
#include "server/explorer_routes.h"
#include "settings/app_settings.h"
#include "shell/support/shell_test.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

/// The wizard, with the thread of its run within reach.
struct TProbedWizard : TfmOraGorvane {
    using TfmOraGorvane::aReadyExecute;
    using TfmOraGorvane::CreateWorkThread;
};

// The inherited Database is the source in most tests and Target the other side. A table made in
// one sandbox alone therefore becomes a CREATE or a DROP, depending on the side and the direction.
class CompareWizard : public TShellTest {
protected:
    // Registration comes before any wizard is made, so that the alias ORCL2 can be found in the
    // wizard's lists of databases.
    CompareWizard() : Target(Register("ORCL2", TargetSandbox)) {}

    /// A wizard that compares this database with ORCL2.
    auto OpenOnOrcl2()
    {
        auto wizard = CreateForm<TProbedWizard>();
        wizard->SetWizardDatabase(&Database);
        // Selects by the shown text. findText gives -1 for an unknown name and the box would then
        // have no choice, so ORCL2 has to be listed once the source is set.
        wizard->cbTargetDatabase->setCurrentIndex(wizard->cbTargetDatabase->findText("ORCL2"));
        return wizard;
    }

    /// A wizard comparing SCOTT with SCOTT of ORCL2 on the page of the script's destination, the script going to the
    /// script editor.
    TfmOraGorvane* OpenSchemaCompareToTheEditor()
    {
        auto* wizard = OpenForm<TfmOraGorvane>();
        wizard->SetWizardDatabase(&Database);
        TDriver ui(*wizard);
        ui.Click("rbCompareSchemas").Click("aNext");
        // Relies on the previous step having filled the list with SCOTT, because value(0) of an
        // empty result is a null pointer.
        wizard->tlSourceSchemas->findItems("SCOTT", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        // The clicks lead from the source schemas to the target database, then to the target
        // schemas, the script options and at last the destination. No schema is ticked on the
        // target side, since it takes over the ticks of the source.
        ui.Click("aNext").Set("cbTargetDatabase", "ORCL2").Click("aNext").Click("aNext").Click("aNext");
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFile);
        wizard->DestinationFrame->SetLoadToScriptEditor(true);
        return wizard;
    }

    /// Goes to the last page, runs the compare to its end and closes the wizard.
    void RunAndClose(TfmOraGorvane& wizard, TDriver& ui)
    {
        // Expects the wizard on the page of the destination: one step forward reaches the last
        // page, where aReady starts the run.
        ui.Click("aNext").Click("aReady");
        // The run works on its own thread, so the test has to wait here before it may read the log
        // or the file.
        EXPECT_TRUE(WaitFor([&] { return !wizard.IsWorking(); }));
        // Copied before the window closes, so that tests can examine the log after this method has
        // returned.
        Log = wizard.ProgressFrame->LogText();
        // Holds for a failed run too, because "Completed with error(s)" contains the same word.
        // Tests that care about the outcome look for the longer texts.
        EXPECT_TRUE(Log.contains("Completed")) << Log.toStdString();
        wizard.close();
        Settle();
    }

    /// Runs the wizard on SCOTT of both databases into a UTF-8 file, keeping the initial direction.
    QByteArray RunToFile(const QString& fileName, bool everySchema = false, bool storage = true, bool dropData = false)
    {
        // The result is the raw content of the file, with the three bytes of the UTF-8 mark in
        // front. Callers that want the text skip them with mid(3).
        auto* wizard = OpenForm<TfmOraGorvane>();
        wizard->SetWizardDatabase(&Database);
        // Set after the database, because choosing a source puts that database's own setting into
        // this box and would overwrite an earlier value.
        wizard->chShowStorageParameters->setChecked(storage);
        wizard->chDropObjectsWithData->setChecked(dropData);
        TDriver ui(*wizard);
        ui.Click("rbCompareSchemas").Click("aNext");
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsSourceSchemas);
        const auto scott = wizard->tlSourceSchemas->findItems("SCOTT", Qt::MatchExactly);
        EXPECT_EQ(scott.size(), 1);
        // An EXPECT does not stop the method, and ASSERT cannot be used in one that returns a
        // value. The early return avoids taking the first item of an empty list; the empty result
        // lacks even the mark, so it differs from a script without statements.
        if (scott.isEmpty())
            return {};
        scott.first()->setCheckState(Qt::Checked);
        // Adds the other listed schemas to SCOTT, which is ticked already.
        if (everySchema)
            ui.Click("aSelectAll");
        ui.Click("aNext").Set("cbTargetDatabase", "ORCL2").Click("aNext");
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsTargetSchemas);
        // The target takes over the source's ticks.
        EXPECT_EQ(wizard->tlTargetSchemas->findItems("SCOTT", Qt::MatchExactly).value(0)->checkState(), Qt::Checked);
        ui.Click("aNext");
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsScript);
        // In the initial direction the target is the side to be changed, hence ORCL2 here.
        EXPECT_TRUE(wizard->laInfo->text().endsWith("Script is executed on database: ORCL2"))
            << wizard->laInfo->text().toStdString();
        // The dotted names reach the controls inside the destination frame. The file has to be
        // chosen explicitly, as the script otherwise goes to the script editor.
        ui.Click("aNext").Click("DestinationFrame.rbFile").Set("DestinationFrame.edFileName", fileName);
        wizard->DestinationFrame->SetCharsetType(ctUtf8);
        RunAndClose(*wizard, ui);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Has to stand before Target: members are initialised in the order of their declaration, and
    // the constructor passes this sandbox on to make Target.
    TSandboxDatabase TargetSandbox{"ORCL2"};
    // The very object that the wizard returns as its target, so tests can change its fields and
    // compare its address.
    TOraDatabase& Target;
    // Removed with all its content when the test ends, so file names need to be unique only within
    // one test.
    QTemporaryDir Folder;
    /// The log of the last run.
    QString Log;
};

TEST_F(CompareWizard, ScriptDropsThenCreatesInOrderAndRunsToAFixedPoint)
{
    // A selects from B, so B has to be created first although A comes first by name. A script
    // sorted by name alone would fail when it is run.
    Sandbox.Execute(
        "CREATE VIEW SCOTT.B AS SELECT EMPNO FROM SCOTT.EMP;\nCREATE VIEW SCOTT.A AS SELECT EMPNO FROM SCOTT.B");
    TargetSandbox.Execute("CREATE TABLE SCOTT.OLD (N NUMBER)");
    const QByteArray content = RunToFile(Folder.filePath("first.sql"));
    // The mark is the bytes EF BB BF; the text begins at the fourth byte.
    ASSERT_TRUE(content.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(content.mid(3));
    const qsizetype drop = text.indexOf("DROP TABLE SCOTT.OLD");
    const qsizetype b = text.indexOf("CREATE VIEW SCOTT.B");
    const qsizetype a = text.indexOf("CREATE VIEW SCOTT.A");
    // This check gives the next two their meaning. A text that is not found has position -1, so a
    // missing DROP would pass as being before B, while a missing B or A fails the comparisons by
    // itself.
    ASSERT_GE(drop, 0) << text.toStdString();
    EXPECT_LT(drop, b) << text.toStdString();
    EXPECT_LT(b, a) << text.toStdString();
    // Three line ends in a row would be two empty lines; statements are set apart by exactly one.
    EXPECT_FALSE(text.contains("\r\n\r\n\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(";\r\n\r\nCREATE VIEW SCOTT.B")) << text.toStdString();

    Target.ConnectOrThrow();
    // The single empty line between statements is what allows the script to be cut up here and run
    // piece by piece.
    for (const QString& statement : text.split("\r\n\r\n", Qt::SkipEmptyParts))
        Target.ExecScript(statement.trimmed());
    Target.Disconnect();
    // Once ORCL2 has been changed by the first script, nothing is left to differ, and the file
    // consists of its mark alone.
    EXPECT_EQ(RunToFile(Folder.filePath("second.sql")), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(CompareWizard, EverySchemaTickedComparesToTheEnd)
{
    TargetSandbox.Execute("CREATE TABLE SCOTT.OLD (N NUMBER)");
    const QString text = QString::fromUtf8(RunToFile(Folder.filePath("all.sql"), true).mid(3));
    EXPECT_TRUE(text.contains("DROP TABLE SCOTT.OLD")) << text.toStdString();
    // The log tells each stage of the run in its order.
    qsizetype at = 0;
    // Each search starts where the previous stage was found, so a stage that is logged too early
    // counts as missing. The dots in "ORCL..." keep that entry from matching the one for ORCL2.
    for (const QString& stage : {"Connecting to ORCL2", "Refreshing database...", "Refreshing Tables on ORCL...",
                                 "Refreshing Tables on ORCL2...", "Comparing Objects...", "Comparing Tables...",
                                 "Calculating dependencies...", "Completed"}) {
        const qsizetype found = Log.indexOf(stage, at);
        // A missing stage gives -1, which is below any start. The maximum on the next line then
        // keeps the old position, so the later stages are still checked.
        EXPECT_GE(found, at) << stage.toStdString() << "\n" << Log.toStdString();
        at = std::max(at, found);
    }
}

TEST_F(CompareWizard, ComparingTickedSchemasLeavesTheOthersAlone)
{
    // Both tables exist only in ORCL2 and would both be dropped if HR were compared as well. Only
    // SCOTT is ticked, so HR.ELSEWHERE must not appear at all.
    TargetSandbox.Execute("CREATE TABLE SCOTT.OLD (N NUMBER);\nCREATE TABLE HR.ELSEWHERE (N NUMBER)");
    const QString text = QString::fromUtf8(RunToFile(Folder.filePath("scott.sql")).mid(3));
    EXPECT_TRUE(text.contains("DROP TABLE SCOTT.OLD")) << text.toStdString();
    EXPECT_FALSE(text.contains("ELSEWHERE")) << text.toStdString();
}

TEST_F(CompareWizard, StorageParametersAreWrittenOnlyWhenShown)
{
    // The table is missing from the target, so the script has to hold its full CREATE statement,
    // the place where storage clauses are written.
    Sandbox.Execute("CREATE TABLE SCOTT.ADDED (N NUMBER)");
    for (const bool storage : {true, false}) {
        const QString text = QString::fromUtf8(RunToFile(Folder.filePath("storage.sql"), false, storage).mid(3));
        EXPECT_TRUE(text.contains("CREATE TABLE SCOTT.ADDED")) << text.toStdString();
        // One comparison covers both rounds: the clause must be there when the box is ticked and
        // must be absent when it is not.
        EXPECT_EQ(text.contains("STORAGE ("), storage) << text.toStdString();
    }
}

TEST_F(CompareWizard, ATableWithRowsIsDroppedOnlyWhenAsked)
{
    TargetSandbox.Execute("CREATE TABLE SCOTT.OLD (N NUMBER);\nINSERT INTO SCOTT.OLD VALUES (1)");
    // The script is only written, never run against ORCL2, so the table and its row are still
    // there for the second round.
    for (const bool dropData : {false, true}) {
        const QString text = QString::fromUtf8(RunToFile(Folder.filePath("rows.sql"), false, true, dropData).mid(3));
        EXPECT_EQ(text.contains("DROP TABLE SCOTT.OLD"), dropData) << text.toStdString();
        // A table that is kept leaves a remark in the script, so the reader learns why the
        // difference remains. The DROP and the remark exclude each other.
        EXPECT_EQ(text.contains("-- SCOTT.OLD holds data and is not dropped"), !dropData) << text.toStdString();
    }
}

TEST_F(CompareWizard, WholeDatabasesCompareToTheEnd)
{
    auto* wizard = OpenForm<TfmOraGorvane>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    TDialogScript script;
    // Neither side is restricted to certain schemas here, so the default ones take part in the
    // compare and the wizard asks before it goes on.
    script.ExpectMessage("There are the default Oracle schemas among the selected ones. Executing of the result "
                         "script can be insecure. Continue?",
                         ModalResult::Yes);
    // Comparing whole databases has no pages of schemas: the step after the target database leads
    // straight to the script options. The question comes up on that step, so its answer has to be
    // prepared before.
    ui.Click("rbCompareDb").Click("aNext").Set("cbTargetDatabase", "ORCL2").Click("aNext");
    ui.Click("aNext").Click("DestinationFrame.rbFile").Set("DestinationFrame.edFileName", Folder.filePath("whole.sql"));
    RunAndClose(*wizard, ui);
}

TEST_F(CompareWizard, ASchemaTickedOnOneSideOnlyIsAskedAboutAndNoStaysOnThePage)
{
    auto* wizard = OpenForm<TfmOraGorvane>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("rbCompareSchemas").Click("aNext");
    for (const char* name : {"SCOTT", "HR"})
        wizard->tlSourceSchemas->findItems(name, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    ui.Click("aNext").Set("cbTargetDatabase", "ORCL2").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsTargetSchemas);
    // The tick on HR came over from the source. Taking it away here creates the mismatch that the
    // next step has to report.
    wizard->tlTargetSchemas->findItems("HR", Qt::MatchExactly).value(0)->setCheckState(Qt::Unchecked);
    // No comes first because it leaves the wizard on the same page, so the second round can click
    // again and get the same question. Yes then lets it move on.
    for (const ModalResult answer : {ModalResult::No, ModalResult::Yes}) {
        TDialogScript script;
        // The text given here is the beginning of the warning; its closing remark about drop and
        // create statements is checked in the test of SchemaMismatchWarning.
        script.ExpectMessage("The following schemas are selected for source database, but not selected for target "
                             "database: \r\nHR",
                             answer);
        ui.Click("aNext");
        EXPECT_TRUE(script.IsDone());
        EXPECT_EQ(wizard->pcWizard->ActivePage(),
                  answer == ModalResult::No ? wizard->tsTargetSchemas : wizard->tsScript);
    }
    wizard->close();
}

TEST_F(CompareWizard, TheSchemasOfARestrictedDatabaseStartTicked)
{
    // Set before the wizard gets the database, as the list of schemas takes its first ticks from
    // the restriction.
    Database.SchemasRestricted = true;
    Database.SchemasRestrictionList = QStringList{"SCOTT"};
    auto* wizard = OpenForm<TfmOraGorvane>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("rbCompareSchemas").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsSourceSchemas);
    // HR is expected in the list, merely without a tick: the restriction decides what is ticked at
    // the start and does not hide the other schemas.
    for (const auto& [name, state] : {std::pair{"SCOTT", Qt::Checked}, std::pair{"HR", Qt::Unchecked}}) {
        const auto found = wizard->tlSourceSchemas->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        EXPECT_EQ(found.first()->checkState(), state) << name;
    }
    // The ticks from the restriction are enough for the page, so the user can go on without
    // touching the list.
    EXPECT_TRUE(ui.IsEnabled("aNext"));
    wizard->close();
}

TEST_F(CompareWizard, TicksOutlastGoingBackAndAPageOfSchemasNeedsOne)
{
    auto* wizard = OpenForm<TfmOraGorvane>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    const auto tick = [](QListWidget* list, const char* name) {
        return list->findItems(name, Qt::MatchExactly).value(0)->checkState();
    };
    ui.Click("rbCompareSchemas").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsSourceSchemas);
    // With no restriction nothing is ticked at first, and the page does not let the user go on.
    EXPECT_FALSE(ui.IsEnabled("aNext"));
    wizard->tlSourceSchemas->findItems("HR", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(ui.IsEnabled("aNext"));
    // Forward to the target database, back to the source schemas and back again to the first page,
    // so the next click enters the page of schemas anew.
    ui.Click("aNext").Click("aBack").Click("aBack");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
    ui.Click("aNext");
    // Entering the page again must not build the list afresh in a way that loses the choice.
    EXPECT_EQ(tick(wizard->tlSourceSchemas, "HR"), Qt::Checked);
    EXPECT_EQ(tick(wizard->tlSourceSchemas, "SCOTT"), Qt::Unchecked);

    ui.Click("aNext").Set("cbTargetDatabase", "ORCL2").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsTargetSchemas);
    // The tick on HR has been taken over from the source, so this page starts with one and can be
    // left at once.
    EXPECT_TRUE(ui.IsEnabled("aNext"));
    ui.Click("aDeselectAll");
    EXPECT_FALSE(ui.IsEnabled("aNext"));
    wizard->close();
}

TEST_F(CompareWizard, ASchemaRestrictionOnOneSideOnlyIsAskedAboutBeforeAnyConnection)
{
    // Nothing is connected, so only the two registrations can tell.
    for (const bool oneSided : {false, true}) {
        SCOPED_TRACE(oneSided);
        // Done in each round, as an earlier one may have opened a connection.
        Database.Disconnect();
        Target.Disconnect();
        Database.SchemasRestricted = oneSided;
        Database.SchemasRestrictionList = QStringList{"SCOTT"};
        Target.SchemasRestricted = false;
        auto* wizard = OpenForm<TfmOraGorvane>();
        wizard->SetWizardDatabase(&Database);
        TDriver ui(*wizard);
        // The mode stays on whole databases, so the first step leads directly to the page of the
        // target database.
        ui.Click("aNext").Set("cbTargetDatabase", "ORCL2");
        {
            TDialogScript script;
            // With both sides unrestricted and offline the wizard goes on without a question. A
            // restriction on the source alone is enough to make it ask.
            if (oneSided)
                script.ExpectMessage("There are the default Oracle schemas among the selected ones", ModalResult::No);
            ui.Click("aNext");
            EXPECT_TRUE(script.IsDone());
        }
        // The answer No keeps the wizard on the page of the target; the round without a question
        // arrives at the script options.
        EXPECT_EQ(wizard->pcWizard->ActivePage(), oneSided ? wizard->tsTargetDatabase : wizard->tsScript);
        wizard->close();
        Settle();
    }
}

TEST_F(CompareWizard, ScriptWindowOpensBoundToTheChangedDatabaseAfterConnectingIt)
{
    QString openedFile;
    TOraDatabase* boundTo = nullptr;
    routes::explorer::OpenScript = [&](const QString& fileName, TOraDatabase* database, TScriptFileLoad) {
        openedFile = fileName;
        boundTo = database;
    };
    // Declared after the variables that the route writes to, so it runs before they go and no
    // route is left pointing at them. It also runs when an ASSERT ends the test early.
    const auto restore = qScopeGuard(
        [] { routes::explorer::OpenScript = std::function<void(const QString&, TOraDatabase*, TScriptFileLoad)>(); });
    for (TOraDatabase* database : {&Database, &Target}) {
        database->SchemasRestricted = true;
        database->SchemasRestrictionList = QStringList{"SCOTT"};
    }
    Reconnect();
    auto* wizard = OpenForm<TfmOraGorvane>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("aNext").Set("cbTargetDatabase", "ORCL2");
    {
        // SCOTT and HR are among the default schemas.
        TDialogScript script;
        script.ExpectMessage("There are the default Oracle schemas among the selected ones", ModalResult::No);
        // The answer No leaves the page as it was, which allows the same step to be tried again
        // with Yes below.
        ui.Click("aNext");
    }
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsTargetDatabase);
    {
        TDialogScript script;
        script.ExpectMessage("There are the default Oracle schemas among the selected ones", ModalResult::Yes);
        ui.Click("aNext");
    }
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsScript);
    // Leaves the destination as it stands, which is the script editor. No file name is entered.
    ui.Click("aNext").Click("aNext");
    TDialogScript script;
    // Prepared before the run starts, because the question comes when the finished script is to be
    // opened. That it comes at all shows that the compare has not left the registered ORCL2
    // connected.
    script.ExpectMessage("The database 'ORCL2' is not active. Do you wish to connect to this database right now?",
                         ModalResult::Yes);
    ui.Click("aReady");
    // Waits for both: the end of the thread alone would not prove that the question about
    // connecting had been asked and answered.
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking() && script.IsDone(); }))
        << wizard->ProgressFrame->LogText().toStdString();
    EXPECT_EQ(boundTo, &Target);
    EXPECT_TRUE(Target.IsConnected());
    // The script editor gets a file that the wizard has named by itself.
    EXPECT_TRUE(QFileInfo(openedFile).fileName().startsWith("gvn")) << openedFile.toStdString();
    wizard->close();
}

TEST_F(CompareWizard, TemplateBringsBackDatabasesDirectionOptionsAndTicks)
{
    const QString fileName = Folder.filePath("compare.cmt");
    {
        // Another source than the active database, which a new wizard takes by itself.
        const auto saved = CreateForm<TfmOraGorvane>();
        TfmOraGorvane& wizard = *saved;
        wizard.SetWizardDatabase(&Target);
        wizard.cbTargetDatabase->setCurrentIndex(wizard.cbTargetDatabase->findText("ORCL"));
        // The mode has to be chosen before the step below, which only then leads to the page that
        // fills the list of source schemas.
        wizard.rbCompareSchemas->setChecked(true);
        wizard.raSourceToTarget->setChecked(true);
        wizard.chIgnorePublic->setChecked(false);
        wizard.DestinationFrame->SetLoadToScriptEditor(false);
        wizard.DestinationFrame->SetFileName("/tmp/out.sql");
        wizard.aNext->trigger();
        wizard.tlSourceSchemas->findItems("SCOTT", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        // Saved while the wizard is still on an early page: a template does not need a completed
        // walk through the pages.
        wizard.SaveTemplate(fileName);
    }
    const auto loaded = CreateForm<TfmOraGorvane>();
    TfmOraGorvane& wizard = *loaded;
    wizard.LoadTemplate(fileName);
    // No database has been set on this wizard, so ORCL2 as the source, the reverse of the usual
    // sides, can only come from the template.
    EXPECT_EQ(wizard.SourceDatabase(), &Target);
    EXPECT_EQ(wizard.TargetDatabase(), &Database);
    EXPECT_TRUE(wizard.rbCompareSchemas->isChecked());
    EXPECT_TRUE(wizard.raSourceToTarget->isChecked());
    EXPECT_FALSE(wizard.chIgnorePublic->isChecked());
    EXPECT_FALSE(wizard.DestinationFrame->IsLoadToScriptEditor());
    EXPECT_EQ(wizard.DestinationFrame->GetFileName(), "/tmp/out.sql");
    EXPECT_EQ(wizard.tlSourceSchemas->findItems("SCOTT", Qt::MatchExactly).value(0)->checkState(), Qt::Checked);
    // The schema without a tick is brought back as well, so the list shows the same choice and not
    // just the ticked part of it.
    EXPECT_EQ(wizard.tlSourceSchemas->findItems("HR", Qt::MatchExactly).value(0)->checkState(), Qt::Unchecked);
    EXPECT_THROW(wizard.LoadTemplate(Folder.filePath("missing.cmt")), EError);
}

TEST_F(CompareWizard, ARunEndsWithItsOutcomeInTheLog)
{
    Sandbox.Execute("CREATE TABLE SCOTT.ONLY_HERE (ID NUMBER)");
    const QString fileName = Folder.filePath("out.sql");
    RunToFile(fileName);
    EXPECT_TRUE(Log.contains("Process completed successfully!")) << Log.toStdString();
    EXPECT_FALSE(Log.contains("Completed with error(s)")) << Log.toStdString();

    // Puts known bytes in place of the script that the first run wrote, so the next check can tell
    // an untouched file from a rewritten one.
    WriteBytes(fileName, "old script");
    {
        // Writing to this file fails from the first byte on for as long as the object lives; the
        // block ends that before the log is examined.
        const TWriteFault fault(0, ENOSPC, fileName);
        // A failed run must leave the earlier file as it was, neither emptied nor cut short.
        EXPECT_EQ(RunToFile(fileName), "old script");
    }
    // The reason, then the outcome, both as errors; the script is not opened.
    const qsizetype reason = Log.indexOf("No space left on device");
    ASSERT_GE(reason, 0) << Log.toStdString();
    // Also fails if the outcome is missing, since -1 is not greater than the position of the
    // reason.
    EXPECT_GT(Log.indexOf("Completed with error(s)"), reason) << Log.toStdString();
    EXPECT_FALSE(Log.contains("Process completed successfully!")) << Log.toStdString();
}

TEST_F(CompareWizard, AStopDuringTheRunIsToldAsAnInterruptionAndOpensNoScript)
{
    bool opened = false;
    routes::explorer::OpenScript = [&](const QString&, TOraDatabase*, TScriptFileLoad) { opened = true; };
    const auto restore = qScopeGuard(
        [] { routes::explorer::OpenScript = std::function<void(const QString&, TOraDatabase*, TScriptFileLoad)>(); });
    // With ORCL2 connected there is no cause for the question about connecting it, which could
    // otherwise hold up the test.
    Target.ConnectOrThrow();
    TfmOraGorvane* wizard = OpenSchemaCompareToTheEditor();
    TDriver ui(*wizard);
    ui.Click("aNext");
    // Holds the run at a SELECT on ORCL2, so the stop arrives while the thread is at work and not
    // after it is done. A fatal failure inside the helper would only leave the helper; the macro
    // makes it end this test as well.
    ASSERT_NO_FATAL_FAILURE(StopAHeldRun(TargetSandbox, ui, "SELECT%", "aReady", "buNext"));
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    const QString log = wizard->ProgressFrame->LogText();
    EXPECT_TRUE(log.contains("Interrupted by user!")) << log.toStdString();
    // A stop by the user is an outcome of its own and must not be counted as an error.
    EXPECT_FALSE(log.contains("Completed with error(s)")) << log.toStdString();
    wizard->close();
    Settle();
    // Checked only after the window has closed and things have settled, so that an opening that
    // comes late is noticed too.
    EXPECT_FALSE(opened);
}

TEST_F(CompareWizard, TheScriptFileIsNamedForTheDatabaseThatItChanges)
{
    // The folder is a setting of the whole program and would reach other tests; the guard puts it
    // back however this one ends.
    const QString kept = GetOraAppSettings().MetaDir;
    const auto restore = qScopeGuard([&] { GetOraAppSettings().MetaDir = kept; });
    const QTemporaryDir programs;
    const QDir own(Folder.path());
    // Three different cases at once: the source has no folder, the target has its own and the
    // program has a general one. The path of the result therefore tells which one was used.
    Database.MetaDir = QString();
    Target.MetaDir = own.path();
    GetOraAppSettings().MetaDir = programs.path();
    auto* wizard = OpenForm<TfmOraGorvane>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("rbCompareSchemas").Click("aNext");
    wizard->tlSourceSchemas->findItems("SCOTT", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    ui.Click("aNext").Set("cbTargetDatabase", "ORCL2").Click("aNext").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsScript);
    // The target's own folder, then, with the direction turned, the program's for a source that has none.
    ui.Click("aNext");
    EXPECT_EQ(wizard->DestinationFrame->GetFileName(), own.filePath("ORCL2.sql"));
    // Without a file name only the script editor can take the script.
    wizard->DestinationFrame->SetFileName(QString());
    wizard->DestinationFrame->SetLoadToScriptEditor(false);
    EXPECT_FALSE(ui.IsEnabled("aNext"));
    wizard->DestinationFrame->SetLoadToScriptEditor(true);
    EXPECT_TRUE(ui.IsEnabled("aNext"));
    // The direction is chosen on the page before. Coming back to the destination makes a new name,
    // although the old one had been emptied by hand above.
    ui.Click("aBack").Click("raSourceToTarget").Click("aNext");
    EXPECT_EQ(wizard->DestinationFrame->GetFileName(), QDir(programs.path()).filePath("ORCL.sql"));
    // A folder that is gone gives the current one.
    Database.MetaDir = own.filePath("gone");
    // The name is worked out again on each entry to the page, so stepping back and forth is enough
    // to pick up the changed folder.
    ui.Click("aBack").Click("aNext");
    EXPECT_EQ(wizard->DestinationFrame->GetFileName(), QDir(QDir::currentPath()).filePath("ORCL.sql"));
    wizard->close();
    Settle();
}

TEST_F(CompareWizard, DatabasesAreGroupedByTheCaptionsOfTheirHosts)
{
    // The same host reached through a tunnel is a group of its own.
    Target.Host = Database.Host.Get();
    // Only the way to the host differs now. Both databases have the same host name, so a grouping
    // by name alone would put them together.
    Target.TunnelOptions.TunnelType = TTunnelType::ttSSH;
    const QString direct = GetDatabaseHostCaption(Database);
    const QString tunnel = FormatHostCaption(Database.Host, TDBConnectionType::dbctSSH);
    ASSERT_NE(direct, tunnel);
    const auto form = CreateForm<TfmOraGorvane>();
    TfmOraGorvane& wizard = *form;
    wizard.SetWizardDatabase(&Database);
    EXPECT_EQ(wizard.cbSourceHost->currentText(), direct);
    EXPECT_GE(wizard.cbRegHosts->findText(tunnel), 0);
    // The list of source databases holds only those under the chosen caption, and ORCL2 belongs to
    // the one with the tunnel.
    EXPECT_EQ(wizard.cbSourceDB->findText("ORCL2"), -1);
    // Choosing the host refills the list of target databases, and the only one in that group
    // becomes the target without a further choice.
    wizard.cbRegHosts->setCurrentIndex(wizard.cbRegHosts->findText(tunnel));
    EXPECT_EQ(wizard.cbTargetDatabase->currentText(), "ORCL2");
    EXPECT_EQ(wizard.TargetDatabase(), &Target);
}

TEST_F(CompareWizard, ARunWithoutItsTargetShowsThePageOfTheTarget)
{
    const auto wizard = OpenOnOrcl2();
    ASSERT_EQ(wizard->TargetDatabase(), &Target);
    // The entry names a database that is registered no more under its alias.
    Target.Alias = "ORCL2_GONE";
    const auto restore = qScopeGuard([&] { Target.Alias = "ORCL2"; });
    EXPECT_EQ(wizard->TargetDatabase(), nullptr);
    // Called directly, past the pages, to reach the check that the run makes for itself before it
    // starts a thread.
    wizard->aReadyExecute();
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsTargetDatabase);
    EXPECT_FALSE(wizard->IsWorking());
}

TEST_F(CompareWizard, ChangingADatabaseRewritesItsLabel)
{
    const auto form = CreateForm<TfmOraGorvane>();
    TfmOraGorvane& wizard = *form;
    wizard.SetWizardDatabase(&Target);
    // With ORCL2 as the source the wizard offers the other registered database as the target, so
    // both sides change again below.
    ASSERT_EQ(wizard.TargetDatabase(), &Database);
    // Marks both labels, so that the expected texts can only come from a new change and not from
    // the one just made.
    for (QLabel* label : {wizard.laSourceDB, wizard.laTargetDatabase})
        label->setText("x");
    // Either side's change names its side again.
    wizard.SetWizardDatabase(&Database);
    ASSERT_EQ(wizard.TargetDatabase(), &Target);
    EXPECT_EQ(wizard.laSourceDB->text(), "Source database");
    EXPECT_EQ(wizard.laTargetDatabase->text(), "Target database");
    // The box of storage parameters takes the setting of each new source.
    Database.ShowStorageParameters = true;
    Target.ShowStorageParameters = false;
    // ORCL2 comes first, because Database is the source already. The box thus has to go off and
    // then on again, which a value left standing could not do.
    for (TOraDatabase* source : {&Target, &Database}) {
        wizard.SetWizardDatabase(source);
        EXPECT_EQ(wizard.chShowStorageParameters->isChecked(), source == &Database) << source->Alias.Get();
    }
}

TEST_F(CompareWizard, AScriptForTheScriptEditorOpensThereOnlyAfterARunWithoutErrors)
{
    bool opened = false;
    routes::explorer::OpenScript = [&](const QString&, TOraDatabase*, TScriptFileLoad) { opened = true; };
    const auto restore = qScopeGuard(
        [] { routes::explorer::OpenScript = std::function<void(const QString&, TOraDatabase*, TScriptFileLoad)>(); });
    Sandbox.Execute("CREATE TABLE SCOTT.ONLY_HERE (ID NUMBER)");
    Target.ConnectOrThrow();
    for (const bool failing : {false, true}) {
        opened = false;
        TfmOraGorvane* wizard = OpenSchemaCompareToTheEditor();
        TDriver ui(*wizard);
        {
            // Built in place inside the optional, so that the fault exists only in the failing
            // round and ends with the block. It names no file, since the wizard picks the name for
            // the script editor itself.
            const std::optional<TWriteFault> fault =
                failing ? std::optional<TWriteFault>(std::in_place, 0, ENOSPC) : std::nullopt;
            ui.Click("aNext").Click("aReady");
            EXPECT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
        }
        const QString log = wizard->ProgressFrame->LogText();
        EXPECT_EQ(log.contains("Completed with error(s)"), failing) << log.toStdString();
        wizard->close();
        Settle();
        // An error has to keep the script from being opened, even though the user had asked for
        // the editor.
        EXPECT_EQ(opened, !failing) << failing;
    }
}

TEST_F(CompareWizard, TemplateBringsBackEachBoxAndChoiceOnItsOwn)
{
    // Each round leaves one box unticked (all start ticked) and flips the direction and the compare mode, so a
    // box read back from another's key or not read back at all shows in at least one round.
    struct Round {
        bool ignoreDatabaseObjects, ignorePublic, showStorage, sourceToTarget, separateSchemas, toEditor;
    };
    // In the first round, for example, a chIgnorePublic that was read from the key of
    // chIgnoreDatabaseObjects would come back unticked instead of ticked.
    const Round rounds[] = {{false, true, true, false, false, true},
                            {true, false, true, true, false, false},
                            {true, true, false, false, true, true}};
    const QString fileName = Folder.filePath("boxes.cmt");
    for (const Round& round : rounds) {
        {
            const auto saved = CreateForm<TfmOraGorvane>();
            saved->SetWizardDatabase(&Database);
            saved->chIgnoreDatabaseObjects->setChecked(round.ignoreDatabaseObjects);
            saved->chIgnorePublic->setChecked(round.ignorePublic);
            saved->chShowStorageParameters->setChecked(round.showStorage);
            (round.sourceToTarget ? saved->raSourceToTarget : saved->raTargetToSource)->setChecked(true);
            (round.separateSchemas ? saved->rbCompareSchemas : saved->rbCompareDb)->setChecked(true);
            saved->DestinationFrame->SetLoadToScriptEditor(round.toEditor);
            saved->SaveTemplate(fileName);
        }
        const auto loaded = CreateForm<TfmOraGorvane>();
        // Starts from the opposite choice, so a template that left the destination alone would be
        // found out in each round.
        loaded->DestinationFrame->SetLoadToScriptEditor(!round.toEditor);
        loaded->LoadTemplate(fileName);
        EXPECT_EQ(loaded->DestinationFrame->IsLoadToScriptEditor(), round.toEditor);
        EXPECT_EQ(loaded->chIgnoreDatabaseObjects->isChecked(), round.ignoreDatabaseObjects);
        EXPECT_EQ(loaded->chIgnorePublic->isChecked(), round.ignorePublic);
        EXPECT_EQ(loaded->chShowStorageParameters->isChecked(), round.showStorage);
        EXPECT_EQ(loaded->raSourceToTarget->isChecked(), round.sourceToTarget);
        // Both buttons of a pair are checked, so a load that ticked one without releasing the
        // other would fail.
        EXPECT_EQ(loaded->raTargetToSource->isChecked(), !round.sourceToTarget);
        EXPECT_EQ(loaded->rbCompareSchemas->isChecked(), round.separateSchemas);
        EXPECT_EQ(loaded->rbCompareDb->isChecked(), !round.separateSchemas);
    }
}

TEST_F(CompareWizard, ATemplateOfDatabasesThatAreGoneKeepsTheChosenOnes)
{
    const QString fileName = Folder.filePath("gone.cmt");
    {
        TIniFile ini(fileName);
        // None of these names is registered, so neither a host nor a database of the template can
        // be found.
        for (const char* key : {"SourceHost", "SourceDatabase", "TargetHost", "TargetDatabase"})
            ini.WriteString("General", key, "GONE");
        // Has to come before the wizard opens the file, as the values are to be read from the
        // disk.
        ini.UpdateFile();
    }
    const auto wizard = OpenOnOrcl2();
    wizard->LoadTemplate(fileName);
    // What cannot be found is passed over: the sides chosen before the load stay, instead of
    // becoming empty.
    EXPECT_EQ(wizard->SourceDatabase(), &Database);
    EXPECT_EQ(wizard->TargetDatabase(), &Target);
}

TEST_F(CompareWizard, TemplateBringsBackTheSchemasAndTicksOfEachSide)
{
    const auto fill = [](QListWidget& list, const std::vector<std::pair<QString, bool>>& schemas) {
        list.clear();
        for (const auto& [name, ticked] : schemas) {
            // The item adds itself to the list that it is given, and the list owns and deletes it.
            auto* item = new QListWidgetItem(name, &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
    };
    const auto read = [](const QListWidget& list) {
        std::vector<std::pair<QString, bool>> schemas;
        // Goes by rows, so comparing the results also checks the order of the schemas.
        for (int row = 0; row < list.count(); ++row)
            schemas.emplace_back(list.item(row)->text(), list.item(row)->checkState() == Qt::Checked);
        return schemas;
    };
    const std::vector<std::pair<QString, bool>> source{{"HR", false}, {"SCOTT", true}};
    // Differs from the source in its names and in each shared tick, so lists that were swapped or
    // read from one key would not match.
    const std::vector<std::pair<QString, bool>> target{{"BLANK", true}, {"HR", true}, {"SCOTT", false}};
    const QString fileName = Folder.filePath("schemas.cmt");
    {
        const auto saved = CreateForm<TfmOraGorvane>();
        fill(*saved->tlSourceSchemas, source);
        fill(*saved->tlTargetSchemas, target);
        saved->SaveTemplate(fileName);
    }
    const auto loaded = CreateForm<TfmOraGorvane>();
    loaded->LoadTemplate(fileName);
    EXPECT_EQ(read(*loaded->tlSourceSchemas), source);
    EXPECT_EQ(read(*loaded->tlTargetSchemas), target);
}

TEST_F(CompareWizard, ComparingSchemasRunsOnTheTickedOnesAndNoObjectsOutsideThem)
{
    const auto wizard = OpenOnOrcl2();
    wizard->rbCompareSchemas->setChecked(true);
    // The lists are filled by hand and hold different names, which shows that each side's schemas
    // are taken from its own list.
    for (const auto& [list, name] : {std::pair{wizard->tlSourceSchemas, "SCOTT"}, {wizard->tlTargetSchemas, "HR"}}) {
        auto* item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // The box stands unticked from the database mode; comparing schemas leaves the objects of no schema out all the
    // same.
    wizard->chIgnoreDatabaseObjects->setChecked(false);
    // The thread is only made, not run; its fields show what the pages have been turned into.
    const auto thread = wizard->CreateWorkThread();
    ASSERT_TRUE(thread);
    // The base type does not give access to the settings of the compare. The cast checks nothing
    // at run time and relies on the wizard making this kind of thread.
    const auto& compare = static_cast<const TOraCompDatabasesThread&>(*thread);
    EXPECT_FALSE(compare.CompareServerTypes);
    EXPECT_EQ(compare.SourceSchemas, "\"SCOTT\"");
    EXPECT_EQ(compare.TargetSchemas, "\"HR\"");
}

TEST_F(CompareWizard, ATemplateThatLeavesOutAChoiceGivesItsDefault)
{
    const QString fileName = Folder.filePath("bare.cmt");
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A section without keys, so each choice has to fall back on its default.
        file.write("[General]\r\n");
    }
    const auto wizard = CreateForm<TfmOraGorvane>();
    // The boxes and the buttons below are set to the opposite of their defaults. A load that
    // merely skipped missing keys would leave them so and fail.
    for (QCheckBox* box : {wizard->chIgnoreDatabaseObjects, wizard->chIgnorePublic, wizard->chShowStorageParameters})
        box->setChecked(false);
    wizard->raTargetToSource->setChecked(true);
    wizard->rbCompareDb->setChecked(true);
    wizard->LoadTemplate(fileName);
    for (QCheckBox* box : {wizard->chIgnoreDatabaseObjects, wizard->chIgnorePublic, wizard->chShowStorageParameters})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(wizard->raSourceToTarget->isChecked());
    EXPECT_TRUE(wizard->rbCompareSchemas->isChecked());
}

TEST_F(CompareWizard, TheRunTakesTheDirectionTheServerObjectsAndTheSchemasThatThePagesChose)
{
    const auto wizard = OpenOnOrcl2();
    ASSERT_EQ(wizard->cbTargetDatabase->currentText(), "ORCL2");
    const auto restore = qScopeGuard([&] { Database.SchemasRestricted = false; });
    struct Case {
        bool SourceToTarget, IgnoreServerObjects, IgnorePublic, Restricted;
    };
    // The first case lists the schemas of both sides without PUBLIC, the second is held to the
    // restriction, and the third leaves both lists empty. Direction and server objects change
    // along the way.
    for (const auto& [sourceToTarget, ignoreServer, ignorePublic, restricted] :
         {Case{true, true, true, false}, Case{false, false, true, true}, Case{true, true, false, false}}) {
        (sourceToTarget ? wizard->raSourceToTarget : wizard->raTargetToSource)->setChecked(true);
        wizard->chIgnoreDatabaseObjects->setChecked(ignoreServer);
        wizard->chIgnorePublic->setChecked(ignorePublic);
        Database.SchemasRestricted = restricted;
        // PUBLIC is part of the restriction on purpose: in the second case it has to be taken out
        // again, leaving SCOTT alone.
        Database.SchemasRestrictionList = QStringList{"SCOTT", "PUBLIC"};
        const auto thread = wizard->CreateWorkThread();
        ASSERT_TRUE(thread);
        const auto& compare = static_cast<const TOraCompDatabasesThread&>(*thread);
        EXPECT_EQ(compare.Direction, sourceToTarget ? 1 : 0) << "1 changes the source";
        EXPECT_EQ(compare.CompareServerTypes, !ignoreServer);
        const QStringList source = compare.SourceSchemas.split(',', Qt::SkipEmptyParts);
        const QStringList target = compare.TargetSchemas.split(',', Qt::SkipEmptyParts);
        // When PUBLIC is to be compared as well, nothing has to be left out. Two empty lists then
        // stand for all schemas, not for none.
        if (!ignorePublic) {
            EXPECT_EQ(source + target, QStringList()) << "every schema of both";
        } else if (restricted) {
            EXPECT_EQ(source, QStringList{"SCOTT"}) << "PUBLIC is left out of the restriction too";
        } else {
            EXPECT_TRUE(source.contains("SCOTT") && source.contains("HR")) << compare.SourceSchemas.toStdString();
            EXPECT_FALSE(source.contains("PUBLIC") || target.contains("PUBLIC"));
            EXPECT_TRUE(target.contains("SCOTT"));
        }
    }

    // Comparing schemas asks nothing about the objects of no schema nor PUBLIC; going back asks both again.
    for (QCheckBox* box : {wizard->chIgnoreDatabaseObjects, wizard->chIgnorePublic}) {
        wizard->rbCompareSchemas->setChecked(true);
        EXPECT_FALSE(box->isEnabled());
        wizard->rbCompareDb->setChecked(true);
        EXPECT_TRUE(box->isEnabled());
    }
}

TEST_F(CompareWizard, PagesHaveTheirHelpTopicsAndTemplatesTheirFilter)
{
    const auto form = CreateForm<TfmOraGorvane>();
    TfmOraGorvane& wizard = *form;
    // The window answers with the topic of the page it shows.
    EXPECT_EQ(HelpContextOf(&wizard), 921010);
    EXPECT_EQ(HelpContextOf(wizard.tsBegin), 921010);
    EXPECT_EQ(HelpContextOf(wizard.tsTargetSchemas), 921040);
    EXPECT_EQ(HelpContextOf(wizard.tsFinish), 921070);
    EXPECT_EQ(wizard.dlgSaveTemplate.Filter, "Templates (*.cmt)|*.cmt|All Files (*.*)|*.*");
    EXPECT_EQ(wizard.dlgLoadTemplate.DefaultExtension, "cmt");
    wizard.SetWizardDatabase(&Database);
    // The mode is that of whole databases, so this step shows the page of the target database, and
    // the topic of the window changes with it.
    wizard.aNext->trigger();
    EXPECT_EQ(HelpContextOf(&wizard), 921030);
}

TEST(CompareWizardTexts, SchemaMismatchListsTheUnmatchedNames)
{
    // An empty text means that there is nothing to ask. Two equal lists give it, and so do two
    // empty ones.
    EXPECT_EQ(SchemaMismatchWarning({"SCOTT"}, {"SCOTT"}), QString());
    EXPECT_EQ(SchemaMismatchWarning({}, {}), QString());
    EXPECT_EQ(SchemaMismatchWarning({"SCOTT", "HR"}, {"SCOTT"}),
              "The following schemas are selected for source database, but not selected for target database: \r\nHR"
              "\r\nPlease note that depending on script type, drop or create statements will be generated for all "
              "objects in these schemas. \r\nContinue?");
    EXPECT_EQ(SchemaMismatchWarning({"SCOTT"}, {"HR", "SCOTT"}),
              "The following schemas are selected for target database, but not selected for source database: \r\nHR"
              "\r\nPlease note that depending on script type, drop or create statements will be generated for all "
              "objects in these schemas. \r\nContinue?");
    // The names that are left are listed in order, whatever the order of their ticks.
    EXPECT_EQ(SchemaMismatchWarning({"SCOTT", "HR", "BLANK"}, {"SCOTT", "OE"}),
              "The following schemas are selected for source database, but not selected for target database: \r\n"
              "BLANK\r\nHR\r\nThe following schemas are selected for target database, but not selected for source "
              "database: \r\nOE\r\nPlease note that depending on script type, drop or create statements will be "
              "generated for all objects in these schemas. \r\nContinue?");
    // A quotation mark inside a name is doubled, as SQL demands: A"B becomes "A""B". Without that
    // the name would end at its own mark.
    EXPECT_EQ(QuotedSchemaList({"SCOTT", "A\"B"}), "\"SCOTT\", \"A\"\"B\"");
}

TEST(CompareScriptFile, DatabaseDefaultIsUtf16AndUtf8HasItsMark)
{
    QTemporaryDir folder;
    for (const auto& [charset, mark] :
         {std::pair{ctUndefined, QByteArray("\xFF\xFE")}, std::pair{ctUtf8, QByteArray("\xEF\xBB\xBF")}}) {
        // The folder "sub" does not exist at first, so the function has to create it. In the
        // second round it finds both the folder and the file of the first.
        const QString fileName = folder.filePath("sub/script.sql");
        // The empty entry has to become an empty line, and the last line gets a line end too. The
        // accented letter shows the encoding: C9 00 in UTF-16 with the low byte first, C3 89 in
        // UTF-8.
        WriteCompareScript(fileName, charset, {"DROP TABLE T;", "", "CREATE TABLE \u00C9 (N NUMBER);"});
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_TRUE(content.startsWith(mark));
        // The expected text has no mark in front, so decoding has to remove it.
        EXPECT_EQ(CharsetTextToWide(content, charset == ctUtf8 ? ctUtf8 : ctUnicode),
                  "DROP TABLE T;\r\n\r\nCREATE TABLE \u00C9 (N NUMBER);\r\n");
    }
}

TEST(CompareScriptFile, AScriptThatCannotBeWrittenWholeIsAFailureAndTheOldOneStays)
{
    QTemporaryDir folder;
    const QString fileName = WriteBytes(folder.filePath("script.sql"), "old script");
    QStringList script;
    for (int table = 0; table < 1000; ++table)
        script += Format("CREATE TABLE T%d (N NUMBER);", table);
    // Two bytes for the mark, then two for each UTF-16 unit. The statements have 28,890 characters
    // and their 1,000 line ends 2,000, so the file takes 2 + 2 * 30,890 = 61,782 bytes.
    const qint64 size = 2 + 2 * (script.join(CrLf).size() + CrLf.size());
    const struct {
        qint64 Offset;
        int Error;
        const char* Text;
    } faults[] = {{0, ENOSPC, "No space left on device"},
                  {20'000, EFBIG, "The file is larger than this process may write."},
                  {size - 2'944, ENOSPC, "No space left on device"},
                  {size - 1, EFBIG, "The file is larger than this process may write."}};
    for (const auto& [offset, error, text] : faults) {
        const TWriteFault fault(offset, error);
        EXPECT_THAT([&] { WriteCompareScript(fileName, ctUndefined, script); },
                    testing::ThrowsMessage<EFileError>(testing::HasSubstr(text)))
            << offset;
        // Nothing may reach the old file before the new one is complete, as a part of a script
        // could be run by mistake.
        EXPECT_EQ(ReadBytes(fileName), "old script") << offset;
        // A failed write also clears up after itself: no partly written file stays beside the
        // script.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"script.sql"}) << offset;
    }
    // A run killed while it writes leaves the old script too.
    for (const qint64 offset : {qint64{0}, size / 2, size - 1}) {
        // A killed process runs no code to tidy up, so the old script can only survive if it has
        // not been touched by then. The child freezes at the offset and gives the test time to
        // kill it in the middle of the write.
        TChildProcess killed([&] {
            const auto freeze = TWriteFault::Calling(offset, &TChildProcess::Freeze, fileName);
            WriteCompareScript(fileName, ctUndefined, script);
        });
        // Without this the child might have ended before the kill, and the check below would prove
        // nothing.
        ASSERT_TRUE(killed.Froze()) << offset;
        killed.Kill();
        EXPECT_EQ(ReadBytes(fileName), "old script") << offset;
    }
    WriteCompareScript(fileName, ctUndefined, script);
    // Confirms the computed size as well, on which the offsets near the end depend.
    EXPECT_EQ(QFileInfo(fileName).size(), size);
    // A short script over that long one leaves nothing of it behind.
    WriteCompareScript(fileName, ctUndefined, {"DROP TABLE T0;"});
    // The statement with its line end is 16 UTF-16 units, thus 32 bytes, after the two of the
    // mark. The literal is in the byte order of the machine, which matches the mark FF FE where
    // the low byte comes first.
    EXPECT_EQ(ReadBytes(fileName),
              QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(u"DROP TABLE T0;\r\n"), 32));
}

// Takes over both databases and gives the pictures a suite name of their own, by which a test
// filter can pick them.
class GalleryCompare : public CompareWizard {};

TEST_F(GalleryCompare, CompareWizard)
{
    const auto form = CreateForm<TfmOraGorvane>();
    TfmOraGorvane& wizard = *form;
    wizard.SetWizardDatabase(&Database);
    wizard.rbCompareSchemas->setChecked(true);
    // Through the pages, so that the schema lists are filled and SCOTT is ticked on both sides.
    wizard.aNext->trigger();
    wizard.tlSourceSchemas->findItems("SCOTT", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    wizard.aNext->trigger();
    wizard.cbTargetDatabase->setCurrentIndex(wizard.cbTargetDatabase->findText("ORCL2"));
    // Leaving the page of the target database fills the target schemas and brings the tick on
    // SCOTT over.
    wizard.aNext->trigger();
    ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsTargetSchemas);
    // Sets the first page directly, without steps back, so the filled lists stay as they are and
    // the pictures start from the beginning.
    wizard.pcWizard->SetActivePage(wizard.tsBegin);
    SavePages(wizard, "compare-wizard");
}

} // namespace
} // namespace quillon::test
