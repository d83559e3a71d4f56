/*
 * Runs a sample wizard whose work is a function supplied by the test and checks its pages,
 * templates, stop questions and the ways a run can end. The wizard makes a new worker thread for
 * each run and hands it the current job; the worker reports through its progress object, and the
 * progress frame turns the messages into status, log and caption. Locals shared with a job are
 * atomic, guarded by a semaphore, or read only after the run has ended. The later tests feed
 * messages straight to the progress frame and set the taskbar state without any thread.
 */
#include "controls/icons.h"
#include "foundation/files.h"
#include "foundation/registry_lists.h"
#include "metadata/database/hooks.h"
#include "shell/hooks.h"
#include "shell/support/shell_test.h"
#include "shell/taskbar.h"
#include "shell/wizards/template_wizard.h"
#include "shell/wizards/threaded_wizard.h"
#include "support/testing.h"

#include <QTest>

#include <QComboBox>
#include <QScopedValueRollback>
#include <QSemaphore>
#include <QTabBar>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;
using TJob = std::function<void(TWizardThread&)>;

constexpr char StopQuestion[] = "Do you really want to stop processing?";
constexpr char TemplatesKey[] = "\\Sample\\Templates";

class TSampleThread : public TWizardThread {
public:
    using TWizardThread::TWizardThread;
    // Has to be set before the thread starts, because Execute calls it unchecked and an empty
    // std::function throws std::bad_function_call.
    TJob Job;

private:
    void Execute() override { Job(*this); }
};

// A wizard with a welcome page, two steps and a finish page that holds the progress frame. Its
// whole template is the text of one edit field, which makes saving and loading easy to compare.
class TfmSampleWizard : public TfmThreadedWizard {
public:
    // By default the Finish button is hidden and Next turns into Run on the last page. With
    // ownRunButton the Finish button is shown as Run and Next keeps its meaning.
    explicit TfmSampleWizard(TJob job = {}, bool ownRunButton = false) : Job(job), m_ownRunButton(ownRunButton)
    {
        wipWizard->SetCaption("Truncate Wizard");
        laWelcome->setText("Welcome to the Truncate Wizard!\nThis wizard allows you to empty tables.");
        laWill->setText("The wizard will ask for the tables, and then remove all of their rows.");
        laReady->setText("Click \"Run\" to empty the tables.");
        SetInfoComment(0, "Welcome");
        SetInfoComment(1, "Run");
        Lay(AddStep(tsTables, "Choose the tables"), Column{Form{{"&Table", edTable}}});
        Lay(AddStep(tsOptions, "Set the options"), Column{Note{"None."}});
        Lay(tsFinish, Column{ProgressFrame});
    }

    QIcon GetImage() const override { return Icon("db-table"); }
    // Reads back exactly the bytes that SaveTemplate writes, so a file holding "EMP" puts EMP into
    // the field.
    void LoadTemplate(const QString& fileName) override { edTable->setText(ReadFileBytes(fileName)); }
    void SaveTemplate(const QString& fileName) override { WriteFileSafely(fileName, edTable->text().toUtf8()); }
    QString Status() const { return ProgressFrame->laStatus->text(); }

    TJob Job;
    CONTROL(TTabSheet, tsTables);
    CONTROL(TTabSheet, tsOptions);
    CONTROL(QLineEdit, edTable);
    CONTROL(TProgressFrame, ProgressFrame);

private:
    QString GetWizardCaption() const override { return "Truncate Wizard"; }
    QString GetTemplatesRegistryKey() const override { return TemplatesKey; }
    bool HideFinishButton() const override { return !m_ownRunButton; }
    // Called for each run, and the job is copied into the new thread. A job assigned to the form
    // later thus takes effect with the next run and does not disturb the one under way.
    TThreadPtr<TWizardThread> CreateWorkThread() override
    {
        auto thread = std::make_unique<TSampleThread>(*this, ProgressFrame);
        thread->Job = Job;
        // The worker gets a database prepared from the wizard's own before it starts, so that it
        // can open a session for itself.
        thread->PrepareDatabase(GetWizardDatabase());
        return thread;
    }

    bool m_ownRunButton;
};

// Never returns by itself: the loop can be left only by an exception from one of its calls, as
// when CheckStop finds that a stop was asked for. Calling Synchronize in each round makes the
// worker wait for the main thread again and again, so stopping is tried in that situation as well.
void RunUntilStopped(TWizardThread& thread)
{
    thread.Progress.Start(10);
    while (true) {
        thread.Synchronize([] {});
        thread.CheckStop();
        thread.Sleep(1ms);
    }
}

class Wizard : public TShellTest {
protected:
    // Three clicks lead from the welcome page over both steps to the last page, where the fourth
    // starts the run. The check box is set just before that, so that the result does not depend on
    // a value remembered from another run.
    TDriver Start(const TJob& job)
    {
        Form = OpenForm<TfmSampleWizard>(job);
        Form->SetWizardDatabase(&Database);
        TDriver ui(*Form);
        ui.Click("buNext").Click("buNext").Click("buNext").Set("cbCloseWizard", CloseWhenDone).Click("buNext");
        return ui;
    }
    // A wizard that closes itself after a successful run counts as ended too, so the pointer is
    // tested before it is asked whether it is working.
    bool Ends()
    {
        return WaitFor([this] { return !Form || !Form->IsWorking(); });
    }

    // A QPointer becomes null when the wizard is deleted, which lets the tests notice that the
    // window has gone. Each Start replaces it, so a test with several wizards has to keep their
    // drivers.
    QPointer<TfmSampleWizard> Form;
    bool CloseWhenDone = false;
};

TEST_F(Wizard, StepsOverHiddenPagesAndTurnsNextIntoRun)
{
    auto* wizard = OpenForm<TfmSampleWizard>();
    // With the options page hidden, one step forward from the tables leads straight to the last
    // page, and one step back returns to the tables.
    wizard->tsOptions->SetTabVisible(false);
    TDriver ui(*wizard);
    EXPECT_FALSE(ui.IsEnabled("buBack"));
    EXPECT_FALSE(ui.IsShown("buFinish"));
    // The pages are reached through Next and Back only, not through tabs.
    for (const QTabBar* tabs : wizard->findChildren<QTabBar*>())
        EXPECT_FALSE(tabs->isVisible());

    ui.Click("buNext");
    EXPECT_EQ(wizard->wipWizard->Comment(), "Choose the tables");
    ui.Press("Ctrl+Return");
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    EXPECT_EQ(wizard->wipWizard->Comment(), "Run");
    EXPECT_EQ(wizard->buNext->text(), "&Run");
    // Only with Ctrl does the key step back.
    for (const char* key : {"Backspace", "Shift+Backspace", "Alt+Backspace", "Ctrl+Shift+Backspace"}) {
        ui.Press(key);
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish) << key;
    }
    ui.Press("Ctrl+Backspace");
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsTables);
    EXPECT_EQ(wizard->buNext->text(), "&Next >");
    // The page after the welcome goes back to it, and there Back is off again.
    ASSERT_TRUE(ui.IsEnabled("buBack"));
    ui.Click("buBack");
    EXPECT_EQ(wizard->pcWizard->ActivePageIndex(), 0);
    EXPECT_FALSE(ui.IsEnabled("buBack"));
}

TEST_F(Wizard, WithARunButtonOfItsOwnNextStaysNextAndStaysOnTheLastPage)
{
    auto* wizard = OpenForm<TfmSampleWizard>(TJob(), true);
    TDriver ui(*wizard);
    ui.Click("buNext").Click("buNext").Click("buNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    EXPECT_EQ(wizard->buNext->text(), "&Next >");
    EXPECT_EQ(wizard->buFinish->text(), "&Run");
    ui.Click("buNext");
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    // On the last page Next has nowhere to go and must not start the run, which here belongs to
    // the separate Run button alone.
    EXPECT_FALSE(wizard->IsWorking());
}

TEST_F(Wizard, TheHelpOfTheWindowIsThatOfThePageShown)
{
    auto* wizard = OpenForm<TfmSampleWizard>();
    SetHelpContext(wizard->pcWizard->Page(0), 100);
    SetHelpContext(wizard->tsTables, 101);
    SetHelpContext(wizard->tsOptions, 102);
    TDriver ui(*wizard);
    for (const int help : {101, 102}) {
        ui.Click("buNext");
        EXPECT_EQ(HelpContextOf(wizard), help);
    }
    ui.Click("buBack");
    EXPECT_EQ(HelpContextOf(wizard), 101);
}

TEST_F(Wizard, CtrlEnterOnTheLastPageRunsAsItsButtonSays)
{
    // Written by the worker and read by the main thread, hence atomic.
    std::atomic<bool> ran = false;
    Form = OpenForm<TfmSampleWizard>([&](TWizardThread&) { ran = true; });
    Form->SetWizardDatabase(&Database);
    TDriver ui(*Form);
    ui.Click("buNext").Click("buNext").Click("buNext").Set("cbCloseWizard", false);
    ASSERT_EQ(Form->pcWizard->ActivePage(), Form->tsFinish);
    ui.Press("Ctrl+Return");
    ASSERT_TRUE(Ends());
    EXPECT_TRUE(ran);
}

TEST_F(Wizard, CtrlWithEitherEnterKeyGoesToTheNextPage)
{
    Form = OpenForm<TfmSampleWizard>();
    TDriver(*Form).Press("Ctrl+Return");
    EXPECT_EQ(Form->pcWizard->ActivePage(), Form->tsTables);
    // Qt reports the Enter key of the number pad as Key_Enter and the main one as Key_Return, so
    // both need a test. No widget may have the focus when the window is not active, and the key
    // then goes to the form itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form, Qt::Key_Enter,
                    Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(Form->pcWizard->ActivePage(), Form->tsOptions);
}

TEST_F(Wizard, ASeparateRunButtonJumpsToTheLastPageAndTheWorkerHasItsOwnSession)
{
    QString count;
    Form = OpenForm<TfmSampleWizard>(
        [&](TWizardThread& thread) {
            thread.Database->ConnectOrThrow();
            // Counted while the worker is connected: one session belongs to the wizard's database
            // and one to the worker. The plain string is read only after the run has ended.
            count = QString::number(Sandbox.SessionCount());
        },
        true);
    Form->SetWizardDatabase(&Database);
    // Pressed on the welcome page, it passes over both steps and starts the run at once.
    TDriver(*Form).Click("buFinish");
    EXPECT_EQ(Form->pcWizard->ActivePage(), Form->tsFinish);
    ASSERT_TRUE(Ends());
    EXPECT_EQ(count, "2");
}

TEST_F(Wizard, TheJobPausesDuringTheStopQuestionAndGoesOnAfterNo)
{
    // Holds the job back until the question is on the screen. Without it the worker could pass
    // CheckStop before anyone had asked, and the pause would go untested.
    QSemaphore asked;
    std::atomic<bool> blocked = false;
    std::atomic<bool> wentOn = false;
    TDriver ui = Start([&](TWizardThread& thread) {
        thread.Progress.Start(1);
        asked.acquire();
        blocked = thread.Blocked();
        thread.CheckStop();
        wentOn = true;
        thread.Progress.Completed();
    });
    EXPECT_EQ(Form->buNext->text(), "Stop");
    for (const char* button : {"buCancel", "buBack", "bTemplates"})
        EXPECT_FALSE(ui.IsEnabled(button)) << button;
    Form->BaseActions->Update();
    EXPECT_FALSE(Form->aSaveTemplate->isEnabled()) << "no template of a run under way";

    TDialogScript dialogs;
    dialogs.ExpectMessage(StopQuestion, [&](TDriver& question) {
        asked.release();
        // While the question is open the worker sees itself blocked and waits in CheckStop, so
        // wentOn is still false. The question is answered only after both have been seen, and No
        // lets the job go on to its end.
        EXPECT_TRUE(WaitFor([&] { return blocked.load(); }));
        EXPECT_FALSE(wentOn);
        question.Click("buNo");
    });
    ui.Click("buNext");
    ASSERT_TRUE(Ends());
    EXPECT_EQ(Form->Status(), "Process completed successfully!");
    EXPECT_EQ(Form->buCancel->text(), "Close");
    Form->BaseActions->Update();
    EXPECT_TRUE(Form->aSaveTemplate->isEnabled());

    // Takes effect with the next click, because the job is copied into a new thread when a run
    // starts. From here on the run lasts until it is stopped.
    Form->Job = RunUntilStopped;
    dialogs.ExpectMessage("Do you wish to start the process again?", ModalResult::Yes);
    ui.Click("buNext");
    // Closing the window during a run asks the same question as the Stop button. No leaves the run
    // and the window alone, and Yes ends the run and lets the window close.
    dialogs.ExpectMessage(StopQuestion, ModalResult::No).ExpectMessage(StopQuestion, ModalResult::Yes);
    EXPECT_FALSE(Form->Close());
    EXPECT_TRUE(Form->Close());
    EXPECT_EQ(Windows.GetCount(), 0);
}

TEST_F(Wizard, AsksBeforeRunningAgainOnlyOnTheSamePageAndNeverWhenStartedByAnotherProgram)
{
    TDriver ui = Start([](TWizardThread& thread) {
        thread.Progress.Start(1);
        thread.Progress.Completed();
    });
    ASSERT_TRUE(Ends());
    const TDialogScript none; // a page left and entered again runs without the question
    ui.Click("buBack").Click("buNext").Click("buNext");
    ASSERT_TRUE(Ends());
    EXPECT_EQ(Form->Status(), "Process completed successfully!");

    // Started by another program, it runs again without asking either.
    const QScopedValueRollback automation(ShellHooks().IsAutomationServer, true);
    ui.Click("buNext");
    ASSERT_TRUE(Ends());
    EXPECT_EQ(Form->Status(), "Process completed successfully!");
}

TEST_F(Wizard, ARunAgainOnTheSamePageIsAskedForAndANoStartsNothing)
{
    std::atomic<int> runs = 0;
    TDriver ui = Start([&](TWizardThread& thread) {
        ++runs;
        thread.Progress.Start(1);
        thread.Progress.Completed();
    });
    ASSERT_TRUE(Ends());
    // The first run has already counted 1. No leaves it there, and the wait then returns at once
    // because nothing is working; Yes brings it to 2.
    for (const auto& [answer, expected] : {std::pair{ModalResult::No, 1}, {ModalResult::Yes, 2}}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Do you wish to start the process again?", answer);
        ui.Click("buNext");
        ASSERT_TRUE(Ends());
        EXPECT_EQ(runs, expected);
    }
}

TEST_F(Wizard, ACancelledSaveOfATemplateWritesNoneAndListsNone)
{
    const QTemporaryDir folder;
    auto* wizard = OpenForm<TfmSampleWizard>();
    wizard->edTable->setText("T1");
    TPickerScript pickers;
    // The first save gets a file name and the second is cancelled. The file must then still hold
    // T1 and the list one entry, although the field already says T2.
    pickers.AnswerFile(folder.filePath("1.mt")).Cancel();
    wizard->aSaveTemplate->Execute();
    wizard->edTable->setText("T2");
    wizard->aSaveTemplate->Execute();
    EXPECT_EQ(LoadStringsFromRegistry(TemplatesKey), QStringList{folder.filePath("1.mt")});
    EXPECT_EQ(ReadFileBytes(folder.filePath("1.mt")), "T1");
}

TEST_F(Wizard, AWindowWhoseRunIsStoppingRefusesToCloseWithoutAsking)
{
    // Keeps the worker alive after it has noticed the stop, so that the window can be examined
    // between the request and the end of the run.
    QSemaphore release;
    Start([&](TWizardThread& thread) {
        thread.Progress.Start(1);
        // Polls Terminated instead of calling CheckStop, because the job has to go on past the
        // stop request and reach the semaphore.
        while (!thread.Terminated())
            thread.Sleep(1ms);
        release.acquire();
    });
    TDialogScript dialogs;
    dialogs.ExpectMessage(StopQuestion, ModalResult::Yes);
    Form->aStop->Execute();
    EXPECT_EQ(Form->aStop->text(), "Stopping...");
    // Only one answer was scripted and it is used up. Closing is refused without a second question
    // because the stop is already on its way.
    EXPECT_FALSE(Form->Close());
    release.release();
    ASSERT_TRUE(Ends());
    EXPECT_EQ(Form->Status(), "Interrupted by user!");
    EXPECT_TRUE(Form->Close());
}

TEST_F(Wizard, ClosedByTheProgramItStopsItsRunWithoutAsking)
{
    Start(RunUntilStopped);
    // The script is empty, so a question asked on this path would find no answer.
    TDialogScript dialogs; // no question
    Form->CloseLater();
    EXPECT_TRUE(WaitFor([this] { return !Form; }));
}

TEST_F(Wizard, OnlyASuccessfulRunClosesTheWindow)
{
    CloseWhenDone = true;
    TDriver stopped = Start(RunUntilStopped);
    TDialogScript dialogs;
    dialogs.ExpectMessage(StopQuestion, ModalResult::Yes);
    stopped.Click("buNext");
    ASSERT_TRUE(Ends());
    EXPECT_EQ(Form->Status(), "Interrupted by user!");
    // The start line is there because the job had called Progress.Start. The failing job below
    // throws before doing so, and its log therefore begins with the error.
    EXPECT_EQ(Form->ProgressFrame->LogText(),
              " ================= START OF LOG ================= \nError: Interrupted by user!");

    TDriver failed = Start([](TWizardThread&) { throw EError("Disk full"); });
    ASSERT_TRUE(Ends());
    EXPECT_EQ(Form->Status(), "Error occured during process!");
    EXPECT_TRUE(Form->ProgressFrame->LogText().startsWith("Error: Disk full"));

    TDriver succeeded = Start([](TWizardThread&) {});
    ASSERT_TRUE(WaitFor([&] { return !succeeded.IsOpen(); }));
    // The two earlier wizards had the same box ticked and are still open. Their own drivers are
    // asked, since Form now refers to the third one.
    EXPECT_TRUE(stopped.IsOpen());
    EXPECT_TRUE(failed.IsOpen());
}

TEST_F(Wizard, ARunAgainAfterAFailedOneClosesTheWindowWhenItSucceeds)
{
    CloseWhenDone = true;
    std::atomic<int> runs = 0;
    TDriver ui = Start([&](TWizardThread&) {
        // The first run fails and the second succeeds, so the failure must not leave anything
        // behind that keeps the window from closing.
        if (++runs == 1)
            throw EError("Disk full");
    });
    ASSERT_TRUE(Ends());
    ASSERT_TRUE(ui.IsOpen());
    TDialogScript dialogs;
    dialogs.ExpectMessage("Do you wish to start the process again?", ModalResult::Yes);
    ui.Click("buNext");
    EXPECT_TRUE(WaitFor([&] { return !ui.IsOpen(); }));
    EXPECT_EQ(runs, 2);
}

TEST_F(Wizard, ARunThatEndedBeforeItsStopIsNotToldInterrupted)
{
    Start([](TWizardThread& thread) {
        thread.Progress.Start(1);
        thread.Progress.Completed("All done");
        // EAbort normally stands for a stop. Here the run had already reported its completion, so
        // it must not be told as interrupted afterwards.
        throw EAbort();
    });
    ASSERT_TRUE(Ends());
    EXPECT_FALSE(Form->ProgressFrame->LogText().contains("Interrupted by user!")) << Form->ProgressFrame->LogText();
    EXPECT_NE(Form->Status(), "Interrupted by user!");
}

/// It keeps no log, so an error of its run can only be told in a box.
class TfmUnloggedWizard : public TfmSampleWizard {
public:
    using TfmSampleWizard::TfmSampleWizard;

private:
    TThreadPtr<TWizardThread> CreateWorkThread() override
    {
        // Passes no progress frame, and prepares no database because the job given to it uses
        // none.
        auto thread = std::make_unique<TSampleThread>(*this, nullptr);
        thread->Job = Job;
        return thread;
    }
};

TEST_F(Wizard, ARunWithoutALogShowsItsErrorInABox)
{
    TDialogScript dialogs;
    // Queued before the run starts, since the box may appear as soon as the worker has failed.
    dialogs.ExpectMessage("Disk full");
    Form = OpenForm<TfmUnloggedWizard>([](TWizardThread&) { throw EError("Disk full"); });
    TDriver(*Form).Click("buNext").Click("buNext").Click("buNext").Click("buNext");
    ASSERT_TRUE(Ends());
    // The box may be answered only after the worker is already reported as finished, so its end is
    // waited for separately.
    EXPECT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
}

TEST_F(Wizard, ClosesWithItsDatabaseAndCanBeFreedDuringARun)
{
    Start(RunUntilStopped);
    TDialogScript dialogs;
    dialogs.ExpectMessage(StopQuestion, ModalResult::Yes);
    EXPECT_TRUE(Windows.CloseDatabaseWindows(&Database, true));

    Start(RunUntilStopped);
    // Freed without any question while its worker is running. The only scripted answer went to the
    // first wizard.
    Form->Destroy();
    EXPECT_EQ(Windows.GetCount(), 0);
}

TEST_F(Wizard, MergesStepsAndStatusTextsButKeepsEveryLogLine)
{
    Start([](TWizardThread& thread) {
        // The position starts at 5 and 100000 steps follow, hence 100005 although steps are merged
        // on the way. The three log lines come from i being 0, 40000 and 80000, where the
        // remainder is zero.
        thread.Progress.Start(200000);
        thread.Progress.SetPosition(5);
        for (int i = 0; i < 100000; ++i) {
            thread.Progress.StatusOnly(QString::number(i));
            thread.Progress.Step();
            if (i % 40000 == 0)
                thread.Progress.Log(QString::number(i));
        }
    });
    ASSERT_TRUE(Ends());
    EXPECT_EQ(Form->ProgressFrame->Position(), 100005);
    EXPECT_TRUE(Form->ProgressFrame->LogText().endsWith("= \n0\n40000\n80000"));
    // Status texts may be dropped in favour of later ones, but the last has to arrive. It can do
    // so after the run has ended, so it is waited for.
    EXPECT_TRUE(WaitFor([&] { return Form->Status() == "99999"; }));
}

TEST_F(Wizard, AsksForTheLoginOfADatabaseThatIsNotConnected)
{
    Database.Disconnect();
    Database.SetLoginPrompt(true);
    MetadataHooks().AskLogin = [](TOraDatabase&) { return false; };
    // A refused login gives no copy at all, so a caller has to be prepared for null.
    EXPECT_EQ(CopyDatabaseForWorker(Database), nullptr);

    MetadataHooks().AskLogin = [](TOraDatabase& copy) {
        // The password goes into the copy only. The check at the end shows that the database it
        // was copied from still has none.
        copy.Password = TSandboxDatabase::Password;
        return true;
    };
    const auto copy = CopyDatabaseForWorker(Database);
    // The hook is global and would otherwise answer for the tests that follow.
    MetadataHooks().AskLogin = {};
    EXPECT_TRUE(copy->Connect());
    EXPECT_EQ(Database.Password, "");
}

TEST_F(Wizard, KeepsFourteenTemplatesAndOffersThoseThatExist)
{
    const QTemporaryDir folder;
    auto* wizard = OpenForm<TfmSampleWizard>();
    TPickerScript pickers;
    // Fifteen different files are saved, and the first, 0.mt, falls off the end of a list that
    // holds 14. Saving 5.mt again moves it to the top instead of adding it twice, which leaves 5,
    // 14, 13 and so on down to 1.
    for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 5}) {
        wizard->edTable->setText(Format("T%d", i));
        pickers.AnswerFile(folder.filePath(Format("%d.mt", i)));
        wizard->aSaveTemplate->Execute();
    }
    const QStringList stored = LoadStringsFromRegistry(TemplatesKey);
    ASSERT_EQ(stored.size(), 14);
    EXPECT_EQ(stored.first(), folder.filePath("5.mt"));
    EXPECT_EQ(stored.last(), folder.filePath("1.mt"));

    QFile::remove(folder.filePath("5.mt"));
    // The menu is filled when it is about to show, so the signal is sent by hand. The deleted 5.mt
    // is left out, which makes 13 entries with 14.mt in front.
    emit wizard->pmTemplateList->aboutToShow();
    ASSERT_EQ(wizard->pmTemplateList->actions().size(), 13);
    wizard->pmTemplateList->actions().first()->trigger();
    EXPECT_EQ(wizard->edTable->text(), "T14");
}

TEST_F(Wizard, ARecentTemplateInAFolderWithAnAmpersandShowsItsPathAsItIs)
{
    const QTemporaryDir folder;
    QDir(folder.path()).mkdir("R&D");
    const QString path = folder.filePath("R&D/t.mt");
    auto* wizard = OpenForm<TfmSampleWizard>();
    TPickerScript pickers;
    pickers.AnswerFile(path);
    wizard->aSaveTemplate->Execute();
    emit wizard->pmTemplateList->aboutToShow();
    ASSERT_EQ(wizard->pmTemplateList->actions().size(), 1);
    EXPECT_EQ(wizard->pmTemplateList->actions().first()->text().replace("&&", "&"), path);
    // A single ampersand in a menu text marks the shortcut letter and is not drawn, so the one in
    // the folder name has to be doubled.
    EXPECT_EQ(wizard->pmTemplateList->actions().first()->text().count("&&"), 1);
}

/// A wizard whose caption names its database, as the tools' wizards do.
class TfmDatabaseWizard : public TfmSampleWizard {
    QString GetWizardCaption() const override
    {
        // Until a database is given there is no alias to show, so the pointer is tested first.
        // Setting the database has to build the caption again.
        return GetWizardDatabase() ? "Truncate Wizard - " + *GetWizardDatabase()->Alias : "Truncate Wizard";
    }
};

TEST_F(Wizard, TheCaptionFollowsTheDatabaseGiven)
{
    auto* wizard = OpenForm<TfmDatabaseWizard>();
    EXPECT_EQ(wizard->windowTitle(), "Truncate Wizard");
    wizard->SetWizardDatabase(&Database);
    EXPECT_EQ(wizard->windowTitle(), "Truncate Wizard - " + *Database.Alias);
}

/// A wizard of the height given.
class TfmTallWizard : public TfmSampleWizard {
public:
    QSize sizeHint() const override { return {400, Height}; }
    // Shared by all wizards of this class, since sizeHint can be asked for while the window is
    // being opened. It has to be set before OpenForm.
    static inline int Height = 300;
};

TEST_F(Wizard, OpensHalfWayDownTheScreenAndATallOneFromItsTop)
{
    const QRect room = Windows.GetScreenAreaRect();
    // The second wizard is 300 pixels taller than the room. Centred, it would begin 150 pixels
    // above it, so it is placed at the top edge instead.
    for (const int height : {300, room.height() + 300}) {
        TfmTallWizard::Height = height;
        auto* wizard = OpenForm<TfmTallWizard>();
        wizard->AdjustWindowSize();
        const QRect place = wizard->geometry();
        // One pixel is allowed for rounding, since the centre of a QRect is a whole number and the
        // heights may be odd or even.
        if (height < room.height())
            EXPECT_NEAR(place.center().y(), room.center().y(), 1);
        else
            EXPECT_EQ(place.top(), room.top());
        wizard->Close();
    }
}

/// A wizard whose settings go into no template.
class TfmPlainWizard : public TfmWizardWithTemplate {
    // Names a key for the list of templates but overrides neither the loading nor the saving of
    // one.
    QString GetTemplatesRegistryKey() const override { return TemplatesKey; }
};

TEST_F(Wizard, SaveTemplateOfAWizardWithoutTemplatesLeavesTheChosenFileAlone)
{
    const QTemporaryDir folder;
    const QString chosen = folder.filePath("mine.mt");
    WriteBytes(chosen, "the user's own file");
    auto* wizard = OpenForm<TfmPlainWizard>();
    TPickerScript pickers;
    pickers.AnswerFile(chosen);
    TDialogScript dialogs;
    dialogs.ExpectMessage("This wizard keeps no templates.");
    wizard->aSaveTemplate->Execute();
    // The refusal has to come before the chosen file is opened for writing, or its contents would
    // be lost. The file is not entered in the list of recent templates either.
    EXPECT_EQ(ReadBytes(chosen), "the user's own file");
    EXPECT_FALSE(LoadStringsFromRegistry(TemplatesKey).contains(chosen));
}

TEST_F(Wizard, ALoadedTemplateGoesToTheTopOfTheListAndReopenWaitsForOne)
{
    const QTemporaryDir folder;
    auto* wizard = OpenForm<TfmSampleWizard>();
    // The actions are brought up to date by this call, so it is made before each look at whether
    // one is enabled.
    wizard->BaseActions->Update();
    EXPECT_FALSE(wizard->aReopenTemplate->isEnabled()) << "nothing to reopen yet";
    EXPECT_EQ(wizard->aSaveTemplate->isEnabled(), wizard->aReady->isEnabled());

    const QString saved = folder.filePath("saved.mt");
    const QString loaded = folder.filePath("loaded.mt");
    WriteBytes(loaded, "EMP");
    TPickerScript pickers;
    pickers.AnswerFile(saved);
    wizard->aSaveTemplate->Execute();
    pickers.AnswerFile(loaded);
    wizard->aLoadTemplate->Execute();
    EXPECT_EQ(wizard->edTable->text(), "EMP");
    // The template used last stands first, whether it was saved or loaded.
    EXPECT_EQ(LoadStringsFromRegistry(TemplatesKey), (QStringList{loaded, saved}));
    wizard->BaseActions->Update();
    EXPECT_TRUE(wizard->aReopenTemplate->isEnabled());
}

TEST_F(Wizard, TheLoadDialogStartsAtTheLastTemplateAndAnotherWizardOffersItToo)
{
    const QTemporaryDir folder;
    const QString loaded = folder.filePath("loaded.mt");
    WriteBytes(loaded, "EMP");
    auto* wizard = OpenForm<TfmSampleWizard>();
    auto* other = OpenForm<TfmSampleWizard>();
    TPickerScript pickers;
    pickers.AnswerFile(loaded);
    wizard->aLoadTemplate->Execute();
    pickers.Cancel();
    wizard->aLoadTemplate->Execute();
    // The second dialog is cancelled, but the options it was opened with show that it started at
    // the file loaded before.
    EXPECT_EQ(pickers.LastOptions.FileName, loaded);

    // The other wizard has loaded nothing itself. It reads the shared list from the registry when
    // its menu is about to show and so finds the template.
    emit other->pmTemplates->aboutToShow();
    EXPECT_TRUE(other->aReopenTemplate->isEnabled());
    // A wizard that keeps no list of templates offers none to reopen.
    class TfmKeylessWizard : public TfmWizardWithTemplate {};
    EXPECT_FALSE(OpenForm<TfmKeylessWizard>()->aReopenTemplate->isVisible());
}

TEST(TemplateHelpers, AComboItemIsFoundInAnyCaseAndAMissingTemplateIsRefused)
{
    QComboBox combo;
    combo.addItems({"ORCL", "Test [Local]", "orcl2"});
    // The selection is put on item 1 before each case, so a text that is not found has to leave it
    // there. "orcl" takes item 0 and not "orcl2", and the brackets are compared as plain
    // characters.
    const std::tuple<QString, bool, int> cases[] = {
        {"ORCL", true, 0}, {"orcl", true, 0}, {"TEST [LOCAL]", true, 1}, {"Nowhere", false, 1}, {"", false, 1},
    };
    for (const auto& [text, found, current] : cases) {
        combo.setCurrentIndex(1);
        EXPECT_EQ(SelectComboItemByText(&combo, text), found) << text.toStdString();
        EXPECT_EQ(combo.currentIndex(), current) << text.toStdString();
    }

    const QTemporaryDir folder;
    const QString there = folder.filePath("there.mt");
    // An empty file will do, because only its existence is checked.
    WriteBytes(there, "");
    EXPECT_NO_THROW(CheckTemplateExists(there));
    try {
        CheckTemplateExists(folder.filePath("missing.mt"));
        // Without this line the test would pass if nothing was thrown at all.
        ADD_FAILURE() << "a missing template was taken";
    } catch (const EFileError& error) {
        EXPECT_EQ(MessageOf(error), "Could not find the template file " + folder.filePath("missing.mt") + "!");
    }
}

/// A progress frame that shows its percentage in the caption of its window.
struct TCaptionedProgress {
    explicit TCaptionedProgress(const QString& title)
    {
        Window.setWindowTitle(title);
        Frame->ShowPercentInCaption = true;
    }
    // Declared before Frame, which is created on its address. The constructor body runs after
    // both, so it can use them.
    QWidget Window;
    TProgressFrame* Frame = CreateFrame<TProgressFrame>(&Window);
};

TEST(ProgressFrame, CountsErrorsShowsThemInRedAndKeepsItsFinalStatus)
{
    using enum ProgressCode;
    const QTemporaryDir folder;
    const std::unique_ptr<TProgressFrame> frame(CreateFrame<TProgressFrame>(nullptr));
    frame->LogFileName = folder.filePath("run.log");
    frame->HandleProgress({Start, 10});
    // The label has room for the first line only, while the log receives both.
    frame->HandleProgress({Status, 0, "one\r\ntwo"});
    EXPECT_EQ(frame->laStatus->text(), "one");
    // Both errors count, but the one without a text adds no log line. The status "late" is still
    // waiting when the run completes and is dropped, and "after" reaches the log without replacing
    // the final status.
    for (const TProgressMessage& message : QList<TProgressMessage>{{Error, 0, "a\nb"},
                                                                   {Log, 0, "plain"},
                                                                   {Error},
                                                                   {StatusOnly, 0, "late"},
                                                                   {Completed},
                                                                   {Status, 0, "after"}})
        frame->HandleProgress(message);

    EXPECT_EQ(frame->laStatus->text(), "Completed with 2 error(s)");
    EXPECT_EQ(frame->LogText().split('\n').mid(1),
              (QStringList{"one", "two", "Error: a", "b", "plain",
                           " ================= END OF LOG ================= ", "after"}));
    for (int line = 0; line < 8; ++line)
        EXPECT_EQ(frame->IsErrorLine(line), line == 3 || line == 4) << line;
    // These two bytes are the byte order mark of UTF-16 in little-endian order, so the log file is
    // not written as UTF-8.
    EXPECT_TRUE(ReadFileBytes(frame->LogFileName).startsWith("\xFF\xFE"));
}

TEST(ProgressFrame, AClearedLogStartsAgainAtItsFirstLine)
{
    for (const bool toFile : {false, true}) {
        const QTemporaryDir folder;
        const std::unique_ptr<TProgressFrame> frame(CreateFrame<TProgressFrame>(nullptr));
        // Leaves out the "Error: " in front of the text, so the line reads just "bad".
        frame->ShowErrorsAsIs = true;
        if (toFile)
            frame->LogFileName = folder.filePath("run.log");
        frame->AddLogLine("old");
        frame->FlushLog();
        frame->AddLogLine("waiting");
        frame->ClearLog();
        frame->AddErrorLine("bad");
        frame->AddLogLine("new");
        EXPECT_EQ(frame->LogText(), "bad\nnew") << toFile;
        EXPECT_TRUE(frame->IsErrorLine(0)) << toFile;
        EXPECT_FALSE(frame->IsErrorLine(1)) << toFile;
    }
}

TEST(ProgressFrame, ShowsThePercentageInTheCaptionOfItsWindowWhileItRuns)
{
    TCaptionedProgress shown("Export");
    QWidget& window = shown.Window;
    TProgressFrame* frame = shown.Frame;
    frame->HandleProgress({ProgressCode::Start, 4});
    EXPECT_EQ(window.windowTitle(), "Export - 0%");
    // A step of -1 means one step on from the present position, here 1 of 4.
    frame->HandleProgress({ProgressCode::Step, -1});
    EXPECT_EQ(window.windowTitle(), "Export - 25 %");
    frame->HandleProgress({ProgressCode::Completed});
    EXPECT_EQ(window.windowTitle(), "Export");
}

TEST(ProgressFrame, TheRunsMessagesClearTheLogMoveTheMaximumAndLogTheTextOfTheEnd)
{
    using enum ProgressCode;
    TCaptionedProgress shown("Export");
    QWidget& window = shown.Window;
    TProgressFrame* frame = shown.Frame;
    for (const TProgressMessage& message :
         QList<TProgressMessage>{{Start, 4}, {Log, 0, "old"}, {ClearLog}, {SetMaximum, 8}, {Step, -1}, {Step, -1}})
        frame->HandleProgress(message);
    // The maximum was raised from 4 to 8 during the run, so two steps make 25 percent and not 50.
    EXPECT_EQ(window.windowTitle(), "Export - 25 %");
    frame->HandleProgress({Completed, 0, "12 files written"});
    // Clearing took the start line away along with "old". The text of the completion is logged
    // ahead of the end line.
    EXPECT_EQ(frame->LogText().split('\n'),
              (QStringList{"12 files written", " ================= END OF LOG ================= "}));
}

TEST(ProgressFrame, AnEmptyStatusLeavesTheOneWaitingToBeShown)
{
    using enum ProgressCode;
    const std::unique_ptr<TProgressFrame> frame(CreateFrame<TProgressFrame>(nullptr));
    for (const TProgressMessage& message :
         QList<TProgressMessage>{{Start, 10}, {StatusOnly, 0, "one"}, {StatusOnly, 0, "two"}, {StatusOnly, 0, ""}})
        frame->HandleProgress(message);
    // "two" is held back for a moment after "one". The empty text that follows must neither
    // replace it nor cancel its display.
    EXPECT_TRUE(WaitFor([&] { return frame->laStatus->text() == "two"; }));
}

TEST(ProgressFrame, ARunAgainStartsWithoutTheErrorsOfTheLastAndStopsAtAHundredPercent)
{
    using enum ProgressCode;
    TCaptionedProgress shown("Import");
    QWidget& window = shown.Window;
    TProgressFrame* frame = shown.Frame;
    frame->HandleProgress({Start, 2});
    frame->HandleProgress({Error, 0, "bad row"});
    frame->HandleProgress({Completed});
    EXPECT_EQ(frame->laStatus->text(), "Completed with 1 error(s)");

    frame->HandleProgress({Start, 2});
    // More steps than were announced, as when rows were added while they were read.
    for (int step = 0; step < 3; ++step)
        frame->HandleProgress({Step, -1});
    // Three steps of two would be 150 percent, so the share is held at 100 and the bar at its
    // maximum.
    EXPECT_EQ(window.windowTitle(), "Import - 100 %");
    EXPECT_EQ(frame->ProgressBar->value(), frame->ProgressBar->maximum());
    frame->HandleProgress({Completed});
    // The error of the first run is no longer counted, because a new Start sets the number back to
    // zero.
    EXPECT_EQ(frame->laStatus->text(), "Process completed successfully!");
}

TEST(ProgressFrame, AWaitingStatusDoesNotReplaceTheEndOfTheRun)
{
    for (const ProgressCode end : {ProgressCode::Interrupted, ProgressCode::Failed}) {
        const std::unique_ptr<TProgressFrame> frame(CreateFrame<TProgressFrame>(nullptr));
        frame->HandleProgress({ProgressCode::Status, 0, "Completed"});
        frame->HandleProgress({end});
        const QString status = frame->laStatus->text();
        bool later = false;
        // Gives a status still waiting the time to come through, so that its absence is a real
        // result. With the frame as its context the timer cannot fire after the frame is gone.
        QTimer::singleShot(300, frame.get(), [&] { later = true; });
        ASSERT_TRUE(WaitFor([&] { return later; }));
        EXPECT_EQ(frame->laStatus->text(), status);
        EXPECT_NE(status, "Completed");
    }
}

TEST(ProgressFrame, TheEndOfARunCountsItsErrorsFromTheFirst)
{
    struct TCase {
        int Errors;
        ProgressCode End;
        const char* Status;
    };
    // Only the first entry names its type, and the braces after it are converted to the same one.
    // Without errors the plain text is used, and from the first error on the number is given.
    for (const auto& [errors, end, status] :
         {TCase{0, ProgressCode::Interrupted, "Interrupted by user!"},
          {1, ProgressCode::Interrupted, "Interrupted. 1 error(s) occured during process!"},
          {2, ProgressCode::Interrupted, "Interrupted. 2 error(s) occured during process!"},
          {0, ProgressCode::Completed, "Process completed successfully!"},
          {1, ProgressCode::Completed, "Completed with 1 error(s)"}}) {
        const std::unique_ptr<TProgressFrame> frame(CreateFrame<TProgressFrame>(nullptr));
        frame->HandleProgress({ProgressCode::Start, 3});
        for (int error = 0; error < errors; ++error)
            frame->HandleProgress({ProgressCode::Error, 0, "ORA-00942: table or view does not exist"});
        frame->HandleProgress({end});
        EXPECT_EQ(frame->laStatus->text(), status) << errors;
    }
}

TEST(ProgressFrame, TheFirstRunDrivesTheTaskbar)
{
    std::unique_ptr<TProgressFrame> first(CreateFrame<TProgressFrame>(nullptr));
    const std::unique_ptr<TProgressFrame> second(CreateFrame<TProgressFrame>(nullptr));
    first->HandleProgress({ProgressCode::Start, 10});
    second->HandleProgress({ProgressCode::Start, 10});
    first->HandleProgress({ProgressCode::Step, -1});
    // The first frame has the taskbar, so neither this step nor the end of the second run may show
    // there. It stays at 1 of 10, which is 10 percent.
    second->HandleProgress({ProgressCode::Step, 7});
    second->HandleProgress({ProgressCode::Completed});
    EXPECT_EQ(TaskbarProgress(), (TTaskbarProgress{TaskbarState::Normal, 10}));
    first->HandleProgress({ProgressCode::Failed});
    EXPECT_EQ(TaskbarProgress().State, TaskbarState::Error);
    // A failure remains visible as long as its frame exists. Freeing the frame takes the mark
    // away, so it cannot outlast the window.
    first.reset();
    EXPECT_EQ(TaskbarProgress().State, TaskbarState::None);
}

TEST(Taskbar, ShowsTheShareDoneWithinItsBoundsAndANewRunStartsAtNothing)
{
    SetTaskbarProgressState(TaskbarState::Normal);
    struct TCase {
        qint64 Completed;
        qint64 Total;
        int Percent;
    };
    // One of three is cut to 33. Five of four is held at 100, a negative amount at 0, and a total
    // of 0 gives 0 instead of a division by zero.
    for (const auto& [completed, total, percent] :
         {TCase{3, 4, 75}, {1, 3, 33}, {5, 4, 100}, {-1, 4, 0}, {1, 0, 0}, {4, 4, 100}}) {
        SetTaskbarProgress(completed, total);
        EXPECT_EQ(TaskbarProgress().Percent, percent) << completed << " of " << total;
    }
    SetTaskbarProgress(3, 4);
    SetTaskbarProgressState(TaskbarState::None);
    SetTaskbarProgressState(TaskbarState::Normal);
    // The 75 percent set before must not reappear when the next run begins.
    EXPECT_EQ(TaskbarProgress(), (TTaskbarProgress{TaskbarState::Normal, 0}));
    // The state is global, so it is put back for the tests that come after.
    SetTaskbarProgressState(TaskbarState::None);
}

TEST(Taskbar, TheDesktopShowsTheShareWhileARunIsOnAndAFailedRunAsUrgent)
{
    using enum TaskbarState;
    for (const auto& [state, visible, urgent] : {std::tuple{None, false, false},
                                                 {Indeterminate, true, false},
                                                 {Normal, true, false},
                                                 {Error, true, true},
                                                 {Paused, true, false}}) {
        // The percentage becomes a fraction, 40 turning into 0.4, and it is passed on in every
        // state, even in those that do not show it.
        const QVariantMap properties = LauncherEntryProperties({state, 40});
        EXPECT_EQ(properties.value("progress-visible"), visible) << int(state);
        EXPECT_EQ(properties.value("urgent"), urgent) << int(state);
        EXPECT_DOUBLE_EQ(properties.value("progress").toDouble(), 0.4) << int(state);
    }
}

using GalleryWizard = Wizard;

// The alias keeps the fixture but gives the pictures a suite name of their own, so they can be
// chosen or left out by a filter.
TEST_F(GalleryWizard, Sample)
{
    SavePicture(*OpenForm<TfmSampleWizard>(), "shell-wizard");
    Start([](TWizardThread& thread) {
        thread.Progress.Start(2);
        thread.Progress.Status("Truncating SCOTT.EMP");
        // One error is reported on purpose, so that the picture of the finished run shows a marked
        // line and a count in the status.
        thread.Progress.Error("ORA-00054: resource busy");
        thread.Progress.Completed();
    });
    ASSERT_TRUE(Ends());
    SavePicture(*Form, "shell-wizard-finished");
}

} // namespace
} // namespace quillon::test
