/*
 * Opens the main window inside the test process and checks its commands, menus, bars, start page,
 * splash, first-run dialog and the ways it closes. A test prepares Settings and Database, calls
 * Open, reaches widgets by object name and commands by action name, and then reads the window, the
 * window list in Windows, the registry or the scripted dialogs. The window style has to be set
 * before Open, while ApplyOptions carries later option changes into an open window. A restart is
 * played by Close, window.reset() and a second Open. Effects that arrive through the event loop
 * are awaited with WaitFor.
 */
#include "app/about_box.h"
#include "app/first_run.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "app/splash.h"
#include "app/start_page.h"
#include "app/startup.h"
#include "app/window_lists.h"
#include "app/windows.h"
#include "controls/support/dialog_script.h"
#include "explorer/base_explorer.h"
#include "foundation/files.h"
#include "foundation/program_info.h"
#include "foundation/support/scripted_messages.h"
#include "platform/registry.h"
#include "server/class_factory.h"
#include "server/server.h"
#include "shell/support/idle_wizard.h"
#include "shell/support/shell_test.h"
#include "shell/windows/tool_window.h"
#include "shell/wizards/non_modal_wizard.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/script/script_window.h"
#include "sqleditor/support/editor_testing.h"

#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

#include <QTest>

namespace quillon {
namespace {

using namespace test;

// The fixture owns the main window through a member, not a local, so that a test can free it and
// open it anew within one test body.
class MainWindow : public TShellTest {
protected:
    // The registrations are made before a test body runs, so a test can replace a single one of
    // them, even with an empty function, before it calls Open. The windows start inside the main
    // window's own area; tests of the floating style turn MDIStyle off themselves.
    MainWindow()
    {
        RegisterAllWindows();
        Settings.Preferences.Environment.Windows.MDIStyle = true;
    }

    // The new window is built before the member lets go of the one it holds. A test that plays a
    // restart therefore calls window.reset() first, so that the old window is gone before the new
    // one is made.
    void Open()
    {
        window = CreateForm<TfmMain>();
        window->Show();
    }

    // Refreshes the state of the actions before the lookup, so isEnabled and isVisible on the
    // result tell the present state. A reference that is kept is not refreshed by itself: call
    // Command again after a change. The name must be one that the window's action list knows,
    // because the result of Find is dereferenced at once.
    TAction& Command(const QString& name) const
    {
        UpdateAllActions();
        return *window->Actions()->Find(name);
    }

    /// Opens a window with its command and types a statement into its editor.
    void TypeIntoNewWindow(const char* command)
    {
        // An ASSERT here leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(Command(command).Execute());
        // A window that has just opened stands last in the list: with three windows open it is
        // number 2.
        const auto* frame = Windows.GetWindow(Windows.GetCount() - 1)->findChild<TEditFrame*>("frmEdit");
        ASSERT_TRUE(frame) << command;
        frame->smmEdit->setFocus();
        TypeText(*frame->smmEdit, "select 1 from dual");
    }

    // Reuse is turned off, so each call gives a further window even for the same database. Tests
    // use it to fill the window list with as many entries as they need.
    TBaseForm* OpenToDoList() { return OpenToolWindowOfKind(WindowId::ToDo, &Database, ToolWindowReuse::None); }

    /// The languages Alpha and Beta in a folder of their own, which becomes that of the language files.
    auto& OfferTwoLanguages()
    {
        // A language file needs no more than its general section with the name for these tests.
        // The file is named after the language too, so Alpha is found in Alpha.lng.
        for (const QString name : {"Alpha", "Beta"})
            WriteFileSafely(languages.filePath(name + ".lng"),
                            ("[General Settings]\nLanguageName=" + name + "\n").toUtf8());
        // The result is a reference to the live settings. Callers must take it with auto&, or they
        // would change a copy.
        auto& localization = Settings.Preferences.Environment.Localization;
        localization.DefaultDir = languages.path() + '/';
        return localization;
    }

    FormPtr<TfmMain> window;
    const QTemporaryDir languages;
};

using GalleryApp = MainWindow;

TEST_F(MainWindow, ShowsOnlyCommandsThatHaveAWindow)
{
    // Ends at 1: the command is executed once while the database is connected, and after
    // Disconnect only its state is read.
    int runs = 0;
    ClassFactory().RegisterCommand("aFlashback", [&] { ++runs; });
    // As if the TKProf wizard were not built in.
    ClassFactory().RegisterCommand("aTKProfWizard", {});
    Open();
    EXPECT_FALSE(Command("aTKProfWizard").isVisible());
    EXPECT_TRUE(Command("aFlashback").Execute());
    Database.Disconnect();
    EXPECT_FALSE(Command("aFlashback").isEnabled());
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindow, OffersEachAdditionalHelpFileUnderItsNameUpToItsFirstDot)
{
    QDir folder(GetApplicationDir() + "Additional Help Files");
    // True only when the folder was absent and this test has made it. The guard below then removes
    // the whole folder; otherwise it deletes just the test's file and leaves what else was there.
    const bool made = !folder.exists() && folder.mkpath(".");
    const QString file = folder.filePath("quillon-test.guide.htm");
    WriteFileSafely(file, "<html/>");
    const auto remove = qScopeGuard([&] {
        QFile::remove(file);
        if (made)
            folder.removeRecursively();
    });
    // The file has to exist by now, since the menu is read right after Open without a further
    // signal.
    Open();
    QStringList captions;
    for (const QAction* item : window->findChild<QMenu*>("bbAdditionalHelp")->actions())
        captions += item->text();
    // The file quillon-test.guide.htm is listed as "quillon-test": the cut is at the first dot,
    // not at the last, which would leave "quillon-test.guide".
    EXPECT_THAT(captions, testing::Contains("quillon-test"));
    EXPECT_TRUE(window->findChild<QMenu*>("bbAdditionalHelp")->isEnabled());
}

TEST_F(MainWindow, ACommandThatNeedsTheCatalogWaitsForItsPrivilegesAndTheConnection)
{
    // Both commands get a function that does nothing, so that only the database's state can decide
    // whether they are enabled. aJobManager needs the catalog and a connection, aFlashback just
    // the connection.
    ClassFactory().RegisterCommand("aJobManager", [] {});
    ClassFactory().RegisterCommand("aFlashback", [] {});
    Open();
    ASSERT_TRUE(Database.IsConnected());
    for (const bool catalog : {true, false}) {
        Database.HasCatalogPrivileges = catalog;
        EXPECT_EQ(Command("aJobManager").isEnabled(), catalog);
        EXPECT_TRUE(Command("aFlashback").isEnabled()) << catalog;
    }
    // The privileges are given back before the disconnect. Otherwise aJobManager would still be
    // disabled for want of them, and the check would say nothing about the connection.
    Database.HasCatalogPrivileges = true;
    Database.Disconnect();
    EXPECT_FALSE(Command("aJobManager").isEnabled());
    EXPECT_FALSE(Command("aFlashback").isEnabled());
}

TEST_F(MainWindow, ItsCaptionFollowsANewAliasOfTheActiveDatabase)
{
    Settings.Preferences.Environment.Windows.MDIStyle = false;
    Open();
    dmGlobal().SetActiveDatabase(&Database);
    ASSERT_TRUE(window->Caption().endsWith(" - ORCL [ORCL]")) << window->Caption();
    // Only the first part of the ending follows the alias: " - ORCL [ORCL]" becomes " - ORCL#2
    // [ORCL]". The caption is read after SaveRepository, without waiting for events.
    Database.Alias = "ORCL#2";
    dmGlobal().SaveRepository();
    EXPECT_TRUE(window->Caption().endsWith(" - ORCL#2 [ORCL]")) << window->Caption();
}

TEST_F(MainWindow, InsideItsOwnAreaItsCaptionNamesTheDatabaseOnlyWhileTheWindowsAreNotMaximized)
{
    // The child state is stored before Open, with no child window open at all, so the caption goes
    // by the option. With wsNormal it ends in " - ORCL [ORCL]", with wsMaximized it does not; the
    // product title leads in both.
    for (const auto& [state, named] : {std::pair{TWindowState::wsNormal, true}, {TWindowState::wsMaximized, false}}) {
        Settings.Preferences.Environment.Windows.MDIChildState = state;
        Open();
        dmGlobal().SetActiveDatabase(&Database);
        EXPECT_EQ(window->Caption().endsWith(" - ORCL [ORCL]"), named) << window->Caption();
        EXPECT_TRUE(window->Caption().startsWith(Server().GetProductTitle())) << window->Caption();
        // Clears the active database, so that making it active in the next round is a change again
        // for the new window.
        dmGlobal().SetActiveDatabase(nullptr);
    }
}

TEST_F(MainWindow, SetDefaultsToAllWindowsPutsTheMainWindowBackAlongTheTopOfTheScreen)
{
    Settings.Preferences.Environment.Windows.MDIStyle = false;
    Open();
    const QRect area = window->screen()->availableGeometry();
    // Moves of a top-level window take effect through the event loop, so each place is awaited.
    // The second wait makes sure that the window has really left the corner; without it the last
    // check could pass on the old place.
    ASSERT_TRUE(WaitFor([&] { return window->frameGeometry().topLeft() == area.topLeft(); }));
    window->move(area.topLeft() + QPoint(100, 80));
    ASSERT_TRUE(WaitFor([&] { return window->frameGeometry().topLeft() != area.topLeft(); }));
    // aSetDefaults is enabled only while a window is open, so one is opened before the command is
    // run.
    OpenToDoList();
    ASSERT_TRUE(Command("aSetDefaults").Execute());
    EXPECT_TRUE(WaitFor([&] {
        // In its default place the strip is two pixels narrower than the work area: 1918 on an
        // area 1920 wide.
        return window->frameGeometry().topLeft() == area.topLeft()
               && window->frameGeometry().width() == area.width() - 2;
    })) << window->frameGeometry().x()
        << "," << window->frameGeometry().y();
}

TEST_F(MainWindow, ListsItsWindowsOnTheBarInTheMenuAndAtControlTab)
{
    // An ampersand of the alias is shown, not taken for a hot key.
    Database.Alias = "R&D";
    Open();
    EXPECT_FALSE(Command("aCascade").isEnabled());
    auto* windowList = window->findChild<QMenu*>("bbWindows")->actions().value(0);
    ASSERT_EQ(windowList->objectName(), "aWindowList");
    EXPECT_FALSE(windowList->isEnabled());
    TBaseForm* first = OpenToDoList();
    const QPointer<TBaseForm> second = OpenToDoList();
    // The first window is examined through a plain pointer because it stays open to the end. The
    // second is closed below, and its QPointer turns null when it is freed.
    EXPECT_TRUE(first->IsMdiChild());
    EXPECT_TRUE(Command("aCascade").isEnabled());
    EXPECT_TRUE(windowList->isEnabled());

    auto* menu = window->findChild<QMenu*>("bbWindows");
    // The menu is filled when it is about to show. The signal is sent twice to see that a second
    // filling replaces the first: there is still one submenu for the database with two entries,
    // not four. The doubled ampersand in "R&&D" is how Qt is told to show a single one.
    emit menu->aboutToShow();
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().back()->text(), "R&&D");
    EXPECT_EQ(menu->actions().back()->menu()->actions().size(), 2);

    // The second window is current, being the last one opened, so one step forward wraps round to
    // the first. The switch takes place when Control is released.
    QTest::keyPress(window.get(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(window.get(), Qt::Key_Control);
    EXPECT_EQ(Windows.CurrentWindow(), first);

    auto* bar = window->findChild<TBar*>("WindowsBar");
    // On a button of the bar the left mouse button brings its window forward and the middle one
    // closes it. Both are awaited, because neither has to be finished when the click returns.
    QTest::mouseClick(bar->widgetForAction(Windows.GetButton(1)), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return Windows.CurrentWindow() == second; }));
    QTest::mouseClick(bar->widgetForAction(Windows.GetButton(1)), Qt::MiddleButton);
    EXPECT_TRUE(WaitFor([&] { return !second; }));
}

TEST_F(MainWindow, ResettingTheToolbarsKeepsAButtonForEveryWindowOnTheWindowsBar)
{
    Open();
    // The bars as designed are those of the window before any other opened.
    Command("aResetToolbars").trigger();
    // These windows open after the first reset, so their buttons are not part of the designed
    // bars. The second reset must put the bars back without dropping them.
    OpenToDoList();
    OpenToDoList();
    auto* bar = window->findChild<TBar*>("WindowsBar");
    ASSERT_EQ(Windows.GetCount(), 2);
    Command("aResetToolbars").trigger();
    for (int i = 0; i < Windows.GetCount(); ++i)
        EXPECT_NE(bar->widgetForAction(Windows.GetButton(i)), nullptr) << i;
}

TEST_F(MainWindow, ControlTabMovesOverEveryWindowAndSwitchesOnRelease)
{
    Open();
    // Gives the list that is visible now, or null. The search goes over all lists of that name,
    // since a hidden one may still be a child of the main window.
    const auto list = [&]() -> QListWidget* {
        for (auto* shown : window->findChildren<QListWidget*>("fmSelectWnd"))
            if (shown->isVisible())
                return shown;
        return nullptr;
    };
    const QPointer<TBaseForm> only = OpenToDoList();
    // One window has nothing to switch to.
    QTest::keyPress(window.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(list());
    QTest::keyRelease(window.get(), Qt::Key_Control);

    const QPointer<TBaseForm> second = OpenToDoList();
    OpenToDoList();
    // Starts from a known row. The third window opened last and would otherwise be current, which
    // would shift the rows below.
    Windows.SetCurrentWindow(only);
    ASSERT_EQ(Windows.GetCurrentIndex(), 0);
    QList<int> rows;
    // Control stays down between the presses, so the same list moves on: from row 0 to 1, to 2,
    // and round to 0. Releasing Control then picks row 0, the window that was current before.
    for (int press = 0; press < 3; ++press) {
        QTest::keyPress(window.get(), Qt::Key_Tab, Qt::ControlModifier);
        rows += list()->currentRow();
    }
    EXPECT_EQ(rows, QList<int>({1, 2, 0}));
    EXPECT_EQ(list()->windowTitle(), "Window List");
    // The height is 21 for each of the three rows plus 4, so 67; 150 is the least width.
    EXPECT_EQ(list()->size(), QSize(150, 3 * 21 + 4));
    QTest::keyRelease(window.get(), Qt::Key_Control);
    EXPECT_EQ(Windows.CurrentWindow(), only);

    // Shift+Tab reaches a Qt widget as Key_Backtab. From row 0 it wraps to 2, and the next press
    // goes to 1, the second window, which becomes current on release.
    QTest::keyPress(window.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(list()->currentRow(), 2);
    QTest::keyPress(window.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(window.get(), Qt::Key_Control);
    EXPECT_EQ(Windows.CurrentWindow(), second);
}

TEST_F(MainWindow, OneOpenWindowIsEnoughToArrangeOrCloseTheWindows)
{
    Open();
    const QStringList commands{"aCascade",     "aMinimize", "aRestoreAll",     "aTileHor",    "aTileVert",
                               "aSetDefaults", "aCloseAll", "aCloseDBWindows", "aPrevWindow", "aNextWindow"};
    // The round without a window comes first; the one window opened in the second round then has
    // to enable all the commands listed.
    for (const int windows : {0, 1}) {
        if (windows > 0)
            OpenToDoList();
        for (const QString& name : commands)
            EXPECT_EQ(Command(name).isEnabled(), windows > 0) << name << windows;
    }
}

TEST(WindowSwitchList, MovesWithWrappingAndFitsItsWidestCaption)
{
    // A row of -1 means that none is chosen yet: forwards leads to the first row, backwards to the
    // last. With three rows, forwards from 2 gives 0 and backwards from 0 gives 2.
    struct Case {
        int Row;
        bool Backwards;
        int Next;
    };
    for (const auto& [row, backwards, next] : {Case{0, false, 1}, Case{2, false, 0}, Case{-1, false, 0},
                                               Case{0, true, 2}, Case{-1, true, 2}, Case{2, true, 1}})
        EXPECT_EQ(NextSwitchRow(row, 3, backwards), next) << row << backwards;
    // With a single row the step leads back to that row.
    EXPECT_EQ(NextSwitchRow(0, 1, false), 0);

    const QFontMetrics metrics(QApplication::font());
    // Two rows of 21 and 4 more make 46. The short captions do not reach the least width, so it
    // stays at 150.
    EXPECT_EQ(SwitchListSize({"a", "b"}, metrics, 21), QSize(150, 46));
    QString wide = "W";
    // A caption needs 28 pixels beside its text, and 122 + 28 is just the least width of 150. The
    // loop stops at the first text beyond 122, so the list has to grow: a text of 130 gives 158.
    // Measuring the text keeps the test independent of the font.
    while (metrics.horizontalAdvance(wide) <= 122)
        wide += u'W';
    EXPECT_EQ(SwitchListSize({"a", wide}, metrics, 21).width(), metrics.horizontalAdvance(wide) + 28);
}

TEST_F(MainWindow, TheStartPageOffersTheDatabaseLinksWhileADatabaseIsActive)
{
    QWidget owner;
    TActionList commands(&owner);
    // The page is made without a main window. Its links ask for commands by name, and the function
    // answers with an action from the local list, adding it at the first request. That is why
    // aSQLScript can be found in the list further down.
    const std::unique_ptr<TDesktopPanelFrame> page(CreateFrame<TDesktopPanelFrame>(
        [&](const QString& name) { return commands.Find(name) ? commands.Find(name) : commands.Add(name, {name}); }));
    page->show();
    const QStringList databaseLinks{"laCreateTable", "laCreateObject", "laExecQuery", "laGrantManager"};
    // The actions are updated before the link is looked at. The answer is false for a link that is
    // missing as well as for one that is hidden.
    const auto shown = [&](const QString& name) {
        UpdateAllActions();
        auto* link = page->findChild<QWidget*>(name);
        return link && link->isVisible();
    };
    for (const QString& name : databaseLinks)
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_TRUE(shown("laSQLScript"));
    EXPECT_FALSE(shown("laUsers"));
    EXPECT_EQ(page->findChild<QToolButton*>("laFAQ")->text(), "Quillon FAQ");

    // A link runs its command only while that is enabled.
    int runs = 0;
    QAction* script = commands.Find("aSQLScript");
    // Counts what the link sets off. The click while the action is disabled adds nothing and the
    // one after it is enabled adds one, which makes 1 in the end.
    QObject::connect(script, &QAction::triggered, [&] { ++runs; });
    script->setEnabled(false);
    page->findChild<QToolButton*>("laSQLScript")->click();
    script->setEnabled(true);
    page->findChild<QToolButton*>("laSQLScript")->click();
    EXPECT_EQ(runs, 1);

    // The active database counts, not whether any is connected.
    Database.Disconnect();
    for (const QString& name : databaseLinks)
        EXPECT_TRUE(shown(name)) << name;
    // Removes the registration itself, where Disconnect only ended the connection. With no active
    // database the four links vanish, while laSQLScript, which needs none, stays.
    dmGlobal().GetDatabases().DeleteItem(0);
    ASSERT_FALSE(dmGlobal().GetActiveDatabase());
    for (const QString& name : databaseLinks)
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("laSQLScript"));
}

TEST(AboutBox, NamesTheBuildFromBuildHundredOn)
{
    const TProgramVersion build99 = TProgramVersion::Parse("2.5.1.99");
    EXPECT_EQ(AboutVersionText("Quillon for Oracle", build99), "Quillon for Oracle (2.5.1.99)");
    EXPECT_EQ(VersionNumberText(build99), "2.5.1.99");
    const TProgramVersion build100 = TProgramVersion::Parse("2.5.1.100");
    EXPECT_EQ(AboutVersionText("Quillon for Oracle", build100), "Quillon for Oracle 2.5.1 (build 100)");
    EXPECT_EQ(VersionNumberText(build100), "2.5.1");
    // Without a version there are zeros.
    EXPECT_EQ(AboutVersionText("Q", TProgramVersion::Parse({})), "Q (0.0.0.0)");
}

TEST_F(MainWindow, AboutBringsBackAMinimisedWindowAndOpensOneBoxOnly)
{
    Open();
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    // The action is fetched beforehand because the handler below runs the same one again from
    // inside the box.
    TAction& about = Command("aAbout");
    TDialogScript dialogs;
    // The answer is laid down before the command runs: the box is handled within about.Execute(),
    // which is why IsDone can be asked directly afterwards without waiting.
    dialogs.Expect("TfmAbout", [&](TDriver& ui) {
        EXPECT_FALSE(window->isMinimized());
        EXPECT_TRUE(window->isVisible());
        about.Execute(); // another way in while the box is up opens no second one
        ui.Click("buOK");
    });
    about.Execute();
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(MainWindow, TheSplashOfAMonitorThatHasGoneIsShownOnThePrimaryOne)
{
    const QRect primary = QApplication::primaryScreen()->availableGeometry();
    // The two numbers lie just outside the valid range: -1 before the first monitor and the count
    // of screens, one past the last. With two screens that is 2, where 0 and 1 are valid.
    for (const int monitor : {-1, int(QApplication::screens().size())}) {
        GetOraAppSettings().LastMonitor = monitor;
        ShowSplash(2000);
        ASSERT_TRUE(Splash()) << monitor;
        EXPECT_TRUE(primary.contains(Splash()->geometry().center())) << monitor;
        // A splash that is up is kept by the next ShowSplash, so it is freed here; otherwise the
        // second monitor number would never be used.
        FreeSplash();
    }
}

TEST_F(MainWindow, TheSplashIsShownOnceFillsItsFiveStepsAndMayBeClosedAfterItsTimeOut)
{
    // Stepping and freeing must both do nothing while there is no splash, since callers may reach
    // them without one having been shown.
    StepSplash("nothing to step");
    FreeSplash();
    ASSERT_FALSE(Splash());
    // Long enough that no busy machine lets it pass while the splash is shown, well within the longest wait.
    ShowSplash(2000);
    SetSplashProgressMax(5);
    // Held in a QPointer for two checks: the second ShowSplash must leave the same splash in
    // place, and FreeSplash must have destroyed it by the time it returns.
    const QPointer<TKeshBaseForm> first = Splash();
    ShowSplash();
    EXPECT_EQ(Splash(), first);
    // The button becomes enabled when the 2000 milliseconds are over, yet stays hidden.
    // isVisibleTo asks about the button's own state relative to the splash, so the answer does not
    // depend on whether the splash itself is visible.
    auto* close = first->findChild<QPushButton*>("bnClose");
    EXPECT_FALSE(close->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return close->isEnabled(); }));
    EXPECT_FALSE(close->isVisibleTo(first));

    // Creating the main window makes the steps of the gauge. It has to end exactly at its maximum
    // of 5, so a step added to or taken from the start has to go with a change of that number.
    Open();
    auto* gauge = first->findChild<QProgressBar*>("gaCaption");
    EXPECT_EQ(gauge->value(), 5);
    EXPECT_EQ(gauge->maximum(), 5);
    FreeSplash();
    EXPECT_FALSE(first);
}

TEST_F(MainWindow, TheSplashGaugeStartsEmptyAndFillsStepByStep)
{
    ShowSplash();
    SetSplashProgressMax(5);
    auto* gauge = Splash()->findChild<QProgressBar*>("gaCaption");
    ASSERT_TRUE(gauge);
    // A QProgressBar that has not been given a value stands at one below its minimum, here -1, so
    // the check allows anything up to 0.
    EXPECT_LE(gauge->value(), 0);
    StepSplash("one");
    StepSplash("two");
    EXPECT_EQ(gauge->value(), 2);
    // More steps to come leave the gauge where it stands.
    SetSplashProgressMax(8);
    EXPECT_EQ(gauge->value(), 2);
    EXPECT_EQ(gauge->maximum(), 8);
    FreeSplash();
}

TEST(SingleInstance, ALaterStartGivesWayToTheFirstUnlessSeveralInstancesAreAllowed)
{
    QTemporaryDir runtime;
    // The instances find each other through the runtime folder. An empty one of the test's own
    // keeps a program that is already running for the same user out of the count.
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", previous); });
    TScriptedMessages messages;
    // Each optional holds its claim for as long as it has a value, so reset() on the first stands
    // for the end of that program.
    std::optional<TSingleInstance> first, second, third;
    ASSERT_TRUE(ClaimSingleInstance(first, false));
    EXPECT_FALSE(ClaimSingleInstance(second, false));
    // With several instances allowed the third may run beside the first, and it still takes part
    // in the claim: after the first has gone, it is the one that makes the fourth give way.
    EXPECT_TRUE(ClaimSingleInstance(third, true));
    // One that ran beside another is still found when the first has ended.
    first.reset();
    std::optional<TSingleInstance> fourth;
    EXPECT_FALSE(ClaimSingleInstance(fourth, false));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u',').toStdString();
}

TEST(SingleInstance, WithoutTheSharedPlaceTheProgramSaysSoAndRunsAsTheFirst)
{
    QTemporaryDir runtime;
    // A plain file takes the name "quillon" in the runtime folder, so no folder of that name can
    // be made and nothing can be created below it. Unlike withdrawn permissions, this also holds
    // for a test run as root.
    QFile blocker(runtime.filePath("quillon"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", previous); });
    TScriptedMessages messages;
    std::optional<TSingleInstance> instance;
    // The claim succeeds although nothing could be shared: a start must not be refused for that.
    // The one message is the only trace of it.
    EXPECT_TRUE(ClaimSingleInstance(instance, false));
    EXPECT_EQ(messages.Texts(), QStringList{"Error creation of share memory area!"});
}

TEST_F(MainWindow, TheCloseMenuOffersTheKindsOfTheOpenWindowsInItsOwnOrder)
{
    Open();
    auto* windows = window->findChild<QMenu*>("bbWindows");
    auto* close = window->findChild<QMenu*>("bbClose");
    // The names are read after the Windows menu has been told that it is about to show, which is
    // when the user would get to see them.
    const auto buttons = [&] {
        emit windows->aboutToShow();
        QStringList names;
        for (const QAction* button : close->actions())
            names += button->objectName();
        return names;
    };
    EXPECT_EQ(buttons(), QStringList());
    EXPECT_FALSE(close->isEnabled());
    // A kind without a button of its own.
    OpenToDoList();
    EXPECT_FALSE(close->isEnabled());

    // The index is opened before the view, yet the button for views comes first below. The order
    // is the menu's own and not that in which the windows were opened.
    ClassFactory().OpenEditor({&Database, ObjectKind::Index, "EMP_ENAME_IX", "SCOTT"});
    const QPointer<TBaseForm> index = Windows.CurrentWindow();
    ClassFactory().OpenEditor({&Database, ObjectKind::View, "EMP_DEPT", "SCOTT"});
    const QPointer<TBaseForm> view = Windows.CurrentWindow();
    ASSERT_NE(index, view);
    EXPECT_EQ(buttons(), QStringList({"bbCloseViews", "bbCloseIndexes"}));
    EXPECT_TRUE(close->isEnabled());
    EXPECT_EQ(close->actions().value(1)->text(), "&Indices");
    EXPECT_EQ(close->actions().value(0)->toolTip(), "Close Views");
    // The button closes the windows of its kind and no others: the view goes, and the index is
    // still there afterwards.
    close->actions().value(0)->trigger();
    EXPECT_TRUE(WaitFor([&] { return !view; }));
    EXPECT_TRUE(index);

    // The scheduler's window groups and its windows have a button each, named after what it closes.
    ClassFactory().OpenEditor({&Database, ObjectKind::SchedulerWindowGroup, "MAINTENANCE_WINDOWS"});
    // The button for views has gone with the last view, so the new kind takes the second place
    // after the indexes.
    EXPECT_EQ(buttons(), QStringList({"bbCloseIndexes", "bbCloseSchedulerWindowGroups"}));
    EXPECT_EQ(close->actions().value(1)->text(), "Scheduler Window Groups");
}

TEST_F(MainWindow, LeavesCtrlNToTheExplorerAndNamesItsHomePageAfterTheProduct)
{
    Open();
    EXPECT_TRUE(Command("aNewObject").shortcut().isEmpty());
    // The item's text is read after the Help menu has been told that it is about to show.
    emit window->findChild<QMenu*>("bbHelp")->aboutToShow();
    EXPECT_EQ(Command("aHomePage").text(), "Quillon home page");
    // Choosing a language is offered only when there is one to choose: an empty list disables the
    // command and a single entry enables it.
    Settings.Preferences.Environment.Localization.Languages.Clear();
    EXPECT_FALSE(Command("aSelectLanguage").isEnabled());
    Settings.Preferences.Environment.Localization.Languages.Add().Name = "Deutsch";
    EXPECT_TRUE(Command("aSelectLanguage").isEnabled());
}

TEST_F(MainWindow, AnExternalToolThatIsADocumentIsOpenedOnTheDesktopWhichMayFindNoProgramForIt)
{
    // The desktop's opener starts, notes what it was given, and then finds no program for it.
    const QTemporaryDir folder;
    const QString handedOver = folder.filePath("handed-over");
    const QString opener = "#!/bin/sh\nprintf '%s' \"$1\" > '" + handedOver + "'\nexit 3\n";
    QFile::setPermissions(WriteBytes(folder.filePath("bin/xdg-open"), opener.toUtf8()),
                          QFile::ReadOwner | QFile::ExeOwner);
    // The old PATH is copied into the guard as the guard is made, before the next line changes the
    // variable. Read later, it would give the changed value.
    const auto restore = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    // The test's folder goes in front, so its xdg-open is found before one of the system; the rest
    // of the path stays usable.
    qputenv("PATH", (folder.filePath("bin") + ':' + qgetenv("PATH")).toUtf8());
    const QString document = WriteBytes(folder.filePath("notes.txt"), "x");
    TExtTool& tool = Settings.GetExternalTools().Items.Add();
    tool.Name = "Notes";
    tool.ProgramFile = document;
    Open();
    // Takes the external tools into the window's menu. They are numbered from one, so the only
    // tool is bbExtTool1.
    window->ApplyOptions();

    TDialogScript script;
    script.ExpectMessage("No program on this computer could open \"" + document + "\"");
    ASSERT_TRUE(Command("bbExtTool1").Execute());
    // Execute only starts the opener. That it found no program is known when it ends with a code
    // other than 0, so the message is awaited.
    EXPECT_TRUE(WaitFor([&] { return script.IsDone(); }));
    EXPECT_EQ(ReadBytes(handedOver), document.toUtf8());
}

TEST_F(MainWindow, TheExternalToolsStandApartAtTheEndOfTheToolsMenu)
{
    Open();
    auto* menu = window->findChild<QMenu*>("bbTools");
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    // A menu that is missing gives -1. The demand for more than 0 rules that out together with the
    // first place, so there is an item before it to look at.
    const qsizetype at = items.indexOf(window->findChild<QMenu*>("bbExternalTools")->menuAction());
    ASSERT_GT(at, 0);
    EXPECT_EQ(at, items.size() - 1);
    EXPECT_TRUE(items[at - 1]->isSeparator());
}

TEST_F(MainWindow, TheRecentScriptsOpenFromTheToolsMenuAndAGoneOneIsReported)
{
    QStringList opened;
    // The route is a global function that other tests use too. It is replaced by one that only
    // notes the file name, and the guard puts the old one back however the test ends.
    const auto previous = routes::OpenSQLScriptWindow;
    const auto restore = qScopeGuard([&] { routes::OpenSQLScriptWindow = previous; });
    routes::OpenSQLScriptWindow = [&](const QString& fileName, bool) { opened << fileName; };
    // The menu shows a name as it is, an ampersand too.
    const QString kept = TempPath("R&D.sql");
    const QString gone = TempPath("gone.sql");
    WriteBytes(kept, "select 1 from dual;");
    // The list of recent scripts is kept as registry values whose names are the file paths. It is
    // written before the menu is filled.
    const TRegistryKey recent(Server().GetToolsRegistryKey() + "\\SQLScript\\ScriptFiles");
    for (const QString& fileName : {kept, gone})
        recent.WriteBool(fileName, true);
    Open();
    auto* tools = window->findChild<QMenu*>("bbTools");
    emit tools->aboutToShow();
    auto* menu = window->findChild<QMenu*>("pmRecentScripts");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isEnabled());
    QHash<QString, QAction*> entries;
    // The entries are keyed by iconText, which has to give the plain path with its single
    // ampersand, so that R&D.sql is found under its real name.
    for (QAction* entry : menu->actions())
        entries.insert(entry->iconText(), entry);
    ASSERT_EQ(entries.size(), 2);
    ASSERT_TRUE(entries.contains(kept) && entries.contains(gone));
    entries[kept]->trigger();
    EXPECT_EQ(opened, QStringList{kept});
    TDialogScript script;
    script.ExpectMessage("The file '" + gone + "' does not exist.");
    entries[gone]->trigger();
    EXPECT_TRUE(WaitFor([&] { return script.IsDone(); }));
    // The script that has gone is reported and not opened: the list still holds just the first
    // one.
    EXPECT_EQ(opened, QStringList{kept});
    // With none left the menu is offered disabled.
    for (const QString& fileName : {kept, gone})
        recent.DeleteValue(fileName);
    emit tools->aboutToShow();
    EXPECT_TRUE(menu->actions().isEmpty());
    EXPECT_FALSE(menu->isEnabled());
}

TEST_F(MainWindow, AnExternalToolWithoutAProgramIsOfferedDisabled)
{
    Open();
    auto* tools = window->findChild<QMenu*>("bbExternalTools");
    // With no tool set up the menu is disabled. It is looked at before the tools are added, so
    // that the change to enabled can be seen.
    window->ApplyOptions();
    EXPECT_FALSE(tools->isEnabled());
    for (const auto& [name, program] : {std::pair{"Unset", ""}, {"Shell", "/bin/sh"}}) {
        TExtTool& tool = Settings.GetExternalTools().Items.Add();
        tool.Name = name;
        tool.ProgramFile = program;
    }
    // The first tool, without a program, becomes bbExtTool1 and stays in the menu disabled; the
    // second is bbExtTool2 and can be run. The menu counts its entries, so it is enabled even with
    // one that cannot run.
    window->ApplyOptions();
    EXPECT_TRUE(tools->isEnabled());
    EXPECT_FALSE(Command("bbExtTool1").isEnabled());
    EXPECT_TRUE(Command("bbExtTool2").isEnabled());
}

TEST_F(MainWindow, ShowsTheStartPageAgainWhenItsLastWindowIsClosed)
{
    Open();
    auto* desktop = window->findChild<QStackedWidget*>("paDesktop");
    // Whatever the stack shows while no window is open is taken as the start page. The later
    // checks compare with this very widget.
    const QWidget* startPage = desktop->currentWidget();
    const QPointer<TBaseForm> list = OpenToDoList();
    EXPECT_TRUE(WaitFor([&] { return desktop->currentWidget() != startPage; }));
    list->Close();
    EXPECT_TRUE(WaitFor([&] { return !list; }));
    EXPECT_TRUE(WaitFor([&] { return desktop->currentWidget() == startPage; }));
}

TEST_F(MainWindow, ShowsTheStartPageOnlyWhileTheOptionAsksForIt)
{
    Open();
    // Looks for the page among all children, shown or hidden. A false answer therefore means that
    // the option has removed the page and not merely hidden it.
    const auto shown = [&] {
        const QList<QWidget*> widgets = window->findChildren<QWidget*>();
        return std::ranges::any_of(widgets, [](QWidget* widget) { return dynamic_cast<TDesktopPanelFrame*>(widget); });
    };
    ASSERT_TRUE(shown());
    Settings.GetEnvPreferences().ShowDesktopPanel = false;
    window->ApplyOptions();
    EXPECT_FALSE(shown());
    Settings.GetEnvPreferences().ShowDesktopPanel = true;
    window->ApplyOptions();
    EXPECT_TRUE(shown());
}

TEST_F(MainWindow, TheFloatingStyleHasNoStartPage)
{
    Settings.Preferences.Environment.Windows.MDIStyle = false;
    // The option asks for the page, so the style alone can be the reason that there is none.
    Settings.GetEnvPreferences().ShowDesktopPanel = true;
    Open();
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    EXPECT_FALSE(
        std::ranges::any_of(widgets, [](QWidget* widget) { return dynamic_cast<TDesktopPanelFrame*>(widget); }));
}

TEST_F(MainWindow, BarsMayFloatExactlyWhileTheOptionAllowsIt)
{
    Open();
    // Without this a window that had no bars would pass, since the loop below would check nothing.
    ASSERT_FALSE(window->findChild<TBarManager*>("bmMain")->Bars().isEmpty());
    // Turned on, off and on again, so that the change is seen in both directions on one open
    // window.
    for (const bool floating : {true, false, true}) {
        Settings.GetWindowsOptions().FloatingBars = floating;
        window->ApplyOptions();
        for (const TBar* bar : window->findChild<TBarManager*>("bmMain")->Bars())
            EXPECT_EQ(bar->isFloatable(), floating) << bar->objectName().toStdString();
    }
}

/// Stands for a window that asks its question on the way out, as one with an open transaction does.
class TAskingTool : public TfmBaseDBDependTool {
public:
    // Passes for the to-do list, in whose place this class is registered.
    CollectionKind GetObjectKind() const override { return CollectionKind::ToDo; }
    // The factory creates the window, so the test has no object to give the question to and sets
    // it for the class. It must be cleared after use, because it refers to local variables of the
    // test.
    static inline std::function<void()> Question;

protected:
    // The question comes after the base class has done its part of the closing, the moment at
    // which the window could already have vanished from view.
    void FormDestroy() override
    {
        TfmBaseDBDependTool::FormDestroy();
        if (Question)
            Question();
    }
};

TEST_F(MainWindow, KeepsAClosingWindowInViewWhileItStillAsks)
{
    // Registered after the fixture's own registrations, so OpenToDoList now opens this class.
    ClassFactory().Register<TAskingTool>(WindowId::ToDo);
    Open();
    auto* desktop = window->findChild<QStackedWidget*>("paDesktop");
    const QWidget* startPage = desktop->currentWidget();
    // Starts as true, so the test also fails when the question is never asked.
    bool coveredWhileAsking = true;
    TAskingTool::Question = [&] {
        // Lets waiting events run while the window still asks. A switch to the start page that had
        // been posted too early would happen here and be noticed.
        Settle();
        coveredWhileAsking = desktop->currentWidget() == startPage;
    };
    const auto done = qScopeGuard([] { TAskingTool::Question = nullptr; });
    const QPointer<TBaseForm> tool = OpenToDoList();
    EXPECT_TRUE(WaitFor([&] { return desktop->currentWidget() != startPage; }));
    tool->Close();
    EXPECT_TRUE(WaitFor([&] { return !tool; }));
    EXPECT_FALSE(coveredWhileAsking);
    EXPECT_TRUE(WaitFor([&] { return desktop->currentWidget() == startPage; }));
}

TEST_F(MainWindow, ListsWizardsAsBackgroundProcesses)
{
    Open();
    // A wizard that does not block the program gets no entry under a database but one in a submenu
    // of its own, the last of the menu.
    OpenForm<TfmIdleWizard>()->SetWizardDatabase(&Database);
    auto* menu = window->findChild<QMenu*>("bbWindows");
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().back()->text(), "Background Processes");
    EXPECT_EQ(menu->actions().back()->menu()->actions().size(), 1);
}

TEST_F(MainWindow, TheWindowsMenuNamesAWindowByItsWholeCaption)
{
    Database.Alias = "A database whose alias is longer than a button";
    Open();
    TBaseForm* toDo = OpenToDoList();
    const QString whole = TWindowsManager::GetButtonCaption(*toDo, false);
    // Makes sure that the alias is long enough for the button's caption to be cut. Were both the
    // same, the check below could not tell which one the menu shows.
    ASSERT_NE(whole, TWindowsManager::GetButtonCaption(*toDo, true));
    auto* menu = window->findChild<QMenu*>("bbWindows");
    emit menu->aboutToShow();
    QStringList entries;
    for (const QAction* item : menu->actions()) {
        // The windows stand one level down, in the submenus. An entry without a submenu adds
        // nothing.
        for (const QAction* inner : item->menu() ? item->menu()->actions() : QList<QAction*>{})
            entries += inner->text();
    }
    EXPECT_THAT(entries, testing::Contains(whole));
}

TEST_F(MainWindow, StaysOpenWhileTheExplorerIsBusy)
{
    Open();
    auto& explorer = dynamic_cast<TfmBaseDBExplorer&>(Explorer());
    // The attempt to close is made from inside the explorer's work, the only time at which the
    // window has to refuse it.
    explorer.WhileWaiting("Refreshing", [this] { EXPECT_FALSE(window->close()); });
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindow, TheStartConnectsTheDatabasesThatAskForItAndOpensTheScriptItWasGiven)
{
    QStringList opened;
    const auto previous = routes::OpenSQLScriptWindow;
    const auto restore = qScopeGuard([&] { routes::OpenSQLScriptWindow = previous; });
    routes::OpenSQLScriptWindow = [&](const QString& fileName, bool) { opened << fileName; };
    // The database is taken off line first, so that a connection seen later can only come from the
    // end of the start-up. The spare one shows that databases which do not ask for it are left
    // alone.
    Database.Disconnect();
    Database.AutoConnect = true;
    TOraDatabase& spare = Register("spare", Sandbox);
    spare.AutoConnect = false;
    Open();
    // The work is posted and runs in the event loop, so it is awaited. The script's ending is in
    // capitals to see that it is recognised in either case.
    window->PostEndOfStartUp("/tmp/NIGHTLY.SQL");
    ASSERT_TRUE(WaitFor([&] { return Database.IsConnected(); }));
    EXPECT_FALSE(spare.IsConnected());
    EXPECT_EQ(opened, QStringList{"/tmp/NIGHTLY.SQL"});
}

TEST_F(MainWindow, AMinimizedWindowComesBackForTheScriptItWasGivenOnly)
{
    const auto previous = routes::OpenSQLScriptWindow;
    const auto restore = qScopeGuard([&] { routes::OpenSQLScriptWindow = previous; });
    routes::OpenSQLScriptWindow = [](const QString&, bool) {};
    // The empty argument stands for a start without a script: there the window has to stay
    // minimized.
    for (const QString argument : {"", "/tmp/nightly.sql"}) {
        Open();
        window->showMinimized();
        ASSERT_TRUE(WaitFor([&] { return window->isMinimized(); }));
        // The end of the start-up connects the database that asks for it.
        Database.Disconnect();
        Database.AutoConnect = true;
        window->PostEndOfStartUp(argument);
        // The connection serves as the sign that the end of the start-up has run. With the empty
        // argument nothing else would show it, and a check made too early would pass for the wrong
        // reason.
        ASSERT_TRUE(WaitFor([&] { return Database.IsConnected(); })) << argument;
        QApplication::processEvents();
        EXPECT_EQ(window->isMinimized(), argument.isEmpty()) << argument;
        window.reset();
    }
}

TEST_F(MainWindow, ThePlaceOfTheStripGivesTheWindowOfItsOwnAreaItsFullHeight)
{
    // Without this, Close would ask whether to quit and wait for an answer.
    Settings.Preferences.Environment.Confirmations.AppExit = false;
    Settings.Preferences.Environment.Windows.MDIStyle = false;
    Open();
    window->showNormal();
    // The strip's height must be below 150 for the test to mean anything: that low height is
    // stored on Close, and the window of the other style must not take it over.
    ASSERT_LT(window->height(), 150);
    ASSERT_TRUE(window->Close());
    window.reset();
    Settings.Preferences.Environment.Windows.MDIStyle = true;
    Open();
    const QRect area = window->screen()->availableGeometry();
    EXPECT_GE(window->height(), 150);
    // It reaches down to the bottom of the screen.
    EXPECT_NEAR(window->geometry().bottom(), area.bottom(), 2) << window->geometry().y() << "+" << window->height();
}

TEST_F(MainWindow, AtItsFirstStartItFillsTheScreenInsideItsOwnAreaAndIsAStripOtherwise)
{
    // Nothing is closed through Close here, and each round starts with a fresh window, so the
    // style alone decides between maximized and strip.
    for (const bool mdi : {true, false}) {
        Settings.Preferences.Environment.Windows.MDIStyle = mdi;
        Open();
        EXPECT_EQ(window->isMaximized(), mdi) << mdi;
        window.reset();
    }
}

TEST_F(MainWindow, ItsBarsComeBackHiddenOrShownAsTheyWereLeft)
{
    Settings.Preferences.Environment.Confirmations.AppExit = false;
    // The names of the visible bars in the order of the bar manager, so that two lists can be
    // compared as they are.
    const auto bars = [&] {
        QStringList shown;
        for (const TBar* bar : window->findChild<TBarManager*>("bmMain")->Bars()) {
            if (bar->Visible())
                shown << bar->objectName();
        }
        return shown;
    };
    Open();
    const QStringList designed = bars();
    // Two at least, so that one is left to see after the last has been hidden.
    ASSERT_GE(designed.size(), 2);
    window->findChild<TBar*>(designed.last())->hide();
    ASSERT_TRUE(window->Close());
    window.reset();
    Open();
    // Of the bars A, B and C with C hidden, A and B have to come back, in the same order.
    EXPECT_EQ(bars(), designed.mid(0, designed.size() - 1));
}

TEST_F(MainWindow, TheExplorerComesBackHiddenOrShownAsItWasLeft)
{
    Settings.Preferences.Environment.Confirmations.AppExit = false;
    // Hidden, shown and hidden again: each round starts from what the one before has stored, so
    // both directions of the change are kept across a restart. The command is a switch and is run
    // only when the present state differs.
    for (const bool shown : {false, true, false}) {
        Open();
        if (Command("aDBExplorer").isChecked() != shown)
            ASSERT_TRUE(Command("aDBExplorer").Execute());
        ASSERT_TRUE(window->Close());
        window.reset();
        Open();
        EXPECT_EQ(Command("aDBExplorer").isChecked(), shown);
        const auto& explorer = dynamic_cast<QWidget&>(Explorer());
        // A splitter can squeeze a widget to nothing while isVisible still says true. The visible
        // region tells whether any of the explorer can really be seen.
        EXPECT_EQ(explorer.isVisible() && !explorer.visibleRegion().isEmpty(), shown);
        ASSERT_TRUE(window->Close());
        window.reset();
    }
}

TEST_F(MainWindow, KeepsTheExplorersWidthAndTheAssistantsHeightInItsOwnSection)
{
    Settings.Preferences.Environment.Confirmations.AppExit = false;
    const TRegistryKey forms(Server().GetFormsRegistryKey());
    // A stored 0 stands for no value at all. That case comes first, because each round's Close
    // writes one. The height 5 is too small and gives the usual 204, as does a missing value; 6 is
    // the smallest that is kept, and 250 comes back as it is.
    for (const auto& [stored, height] : {std::pair{0, 204}, {5, 204}, {6, 6}, {250, 250}}) {
        if (stored > 0)
            forms.SubKey("MainForm").WriteString("MDISQLAssistantHeight", QString::number(stored));
        Open();
        EXPECT_EQ(window->findChild<TSplitter*>("spDBExplorer")->ControlSize(), 267) << stored;
        TSplitter& assistant = *dynamic_cast<TfmBaseDBExplorer&>(Explorer()).spBottom;
        EXPECT_EQ(assistant.ControlSize(), height) << stored;
        // Ten more than was read, so the value found after Close must have been written by it: 204
        // becomes 214, 6 becomes 16.
        assistant.SetControlSize(height + 10);
        ASSERT_TRUE(window->Close());
        window.reset();
        EXPECT_EQ(forms.SubKey("MainForm").ReadString("MDISQLAssistantHeight"), QString::number(height + 10)) << stored;
        // The height belongs to the main window's section; the explorer's own section must not
        // hold a second copy.
        EXPECT_FALSE(forms.SubKey("DBExplorer").ValueExists("spBottom.ControlSize")) << stored;
    }
    // The explorer of the floating style has a height of its own, which leaves the other style's as it was.
    Settings.Preferences.Environment.Windows.MDIStyle = false;
    Open();
    dynamic_cast<TfmBaseDBExplorer&>(Explorer()).spBottom->SetControlSize(300);
    ASSERT_TRUE(window->Close());
    window.reset();
    // The last round stored 250 + 10. The 300 set in the floating style must not have replaced it.
    EXPECT_EQ(forms.SubKey("MainForm").ReadString("MDISQLAssistantHeight"), "260");
}

TEST_F(MainWindow, ANewScriptWindowTakesTheKeysInItsEditor)
{
    Open();
    window->activateWindow();
    // Qt gives no widget the focus while its window is not active, so the window has to be active
    // before the command runs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Command("aNewSQLScript").Execute();
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "smmEdit");
}

TEST_F(MainWindow, ItsLayoutComesToRest)
{
    // As a filter on the application it sees the events of every widget. It adds one for each
    // layout request and returns false, so the event still reaches its receiver.
    struct TLayoutCounter : QObject {
        int Requests = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            Requests += event->type() == QEvent::LayoutRequest;
            return false;
        }
    } counter;
    Open();
    Command("aNewSQLScript").Execute();
    qApp->installEventFilter(&counter);
    // Handling one layout request may post the next. The count is cleared in each round, so only
    // the fiftieth matters: requests while the window settles are allowed, but two layouts that
    // keep setting each other off would still be counted then.
    for (int round = 0; round < 50; ++round) {
        counter.Requests = 0;
        QApplication::sendPostedEvents();
    }
    EXPECT_EQ(counter.Requests, 0);
}

TEST_F(MainWindow, AsksBeforeQuittingUntilToldNotTo)
{
    Open();
    OpenToDoList();
    TDialogScript dialogs;
    // The cancelled quit must have no effect at all: the database stays connected and the option
    // keeps asking.
    dialogs.ExpectMessage("Are you sure you wish to quit Quillon?", ModalResult::Cancel);
    EXPECT_FALSE(window->Close());
    EXPECT_TRUE(Database.IsConnected());
    EXPECT_TRUE(*Settings.Preferences.Environment.Confirmations.AppExit);

    // "Quit without confirmation" is kept even when the quit itself is cancelled: the next quit asks nothing.
    dialogs.ExpectMessage("Are you sure you wish to quit Quillon?",
                          [](TDriver& message) { message.Set("chBox", true).Click("buCancel"); });
    EXPECT_FALSE(window->Close());
    EXPECT_FALSE(*Settings.Preferences.Environment.Confirmations.AppExit);
    // No answer is laid down for this third attempt, since the option now stops the question. Only
    // this one disconnects the database and frees the windows.
    EXPECT_TRUE(window->Close());
    EXPECT_FALSE(Database.IsConnected());
    EXPECT_EQ(Windows.GetCount(), 0);
}

TEST_F(MainWindow, ShowCommandsReuseTheToolWindowOfTheDatabaseAndNewCommandsOpenAnother)
{
    Open();
    for (const auto& [show, opensNew] :
         {std::pair{"aSQLEditor", "aNewSQLEditor"}, {"aQueryBuilder", "aNewQueryBuilder"}}) {
        // The count is taken anew for each pair. Starting from 2, showing twice makes 3, because
        // the second call finds the window of the first, and the command for a new window makes 4.
        const int before = Windows.GetCount();
        for (int time = 0; time < 2; ++time)
            ASSERT_TRUE(Command(show).Execute()) << show;
        EXPECT_EQ(Windows.GetCount(), before + 1) << show;
        ASSERT_TRUE(Command(opensNew).Execute()) << opensNew;
        EXPECT_EQ(Windows.GetCount(), before + 2) << opensNew;
    }
}

TEST_F(MainWindow, DisconnectAllDisconnectsEveryDatabaseAndLeavesTheProgramOpen)
{
    Open();
    ASSERT_TRUE(Database.IsConnected());
    Command("aDisconnectAll").Execute();
    EXPECT_TRUE(WaitFor([&] { return !Database.IsConnected(); }));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindow, QuittingAsksAboutAModifiedScriptAndStaysOnCancel)
{
    Open();
    // The question about quitting is turned off, so that every message in this test is about
    // saving.
    Settings.Preferences.Environment.Confirmations.AppExit = false;
    // The SQL editor keeps its text for the next session, so only the script is asked about.
    for (const char* command : {"aNewSQLScript", "aNewSQLEditor"})
        TypeIntoNewWindow(command);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
        EXPECT_FALSE(window->Close());
        EXPECT_TRUE(dialogs.IsDone());
        // Just one window is demanded, not both: the script has to be there still, and nothing is
        // said about the editor.
        EXPECT_GE(Windows.GetCount(), 1);
    }
    TDialogScript dialogs;
    // With No the text is given up and the quit goes through, which leaves no window.
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    EXPECT_TRUE(window->Close());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Windows.GetCount(), 0);
}

TEST_F(MainWindow, TheEndOfTheSessionKeepsTheWindowsAndTheirConnections)
{
    Open();
    TypeIntoNewWindow("aNewSQLScript");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
        // Cancel at the script's question holds up the end of the session, as it would a quit.
        EXPECT_FALSE(window->EndSession());
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_TRUE(Database.IsConnected());
    }
    // No question about quitting: the session ends anyway. An explorer that holds the database may refuse.
    struct TExplorerLink final : IDatabaseExplorerLink {
        bool CanReleaseDatabase(TManagerDatabase&) override { return Releases; }
        bool IsDatabaseConnectedInTree(const TManagerDatabase&) const override { return true; }
        // Set by the test between the rounds: false refuses to give the database up, true lets it
        // go.
        bool Releases = false;
    } link;
    Database.AddExplorerLink(&link);
    // The link is a local object, while the database lives on in the fixture. It has to be taken
    // off before it goes out of scope, also when a check ends the test early.
    const auto unlink = qScopeGuard([&] { Database.RemoveExplorerLink(&link); });
    // The refusal comes first, and the same window is asked again in the second round. Even when
    // the session may end, the script window is still open and the database connected, unlike
    // after Close.
    for (const bool releases : {false, true}) {
        link.Releases = releases;
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        EXPECT_EQ(window->EndSession(), releases);
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Windows.GetCount(), 1);
        EXPECT_TRUE(Database.IsConnected());
    }
}

TEST_F(MainWindow, TheFirstRunStoresItsChoicesOnlyOnOk)
{
    TDialogScript dialogs;
    // The two dialogs are answered in the order in which they are laid down: the first changes the
    // choice of bars and cancels, the second makes the same choice with the other style and
    // accepts.
    dialogs.Expect<TfmEnvPrefs>([](TDriver& ui) { ui.Click("rbToolBar").Click("buCancel"); });
    dialogs.Expect<TfmEnvPrefs>([](TDriver& ui) { ui.Set("rgEnvStyle", 1).Click("rbToolBar").Click("buOK"); });
    const TRegistryKey root(Settings.RegistryPath());
    const TRegistryKey windows = root.SubKey("Preferences\\Environment\\Windows");

    AskFirstRunPreferences();
    // After Cancel the first run still counts as not done, so the program will ask again, and the
    // bars stay at qubtBoth although the tool bar had been clicked.
    EXPECT_EQ(root.ReadString("Ver3BeenRun"), "False");
    EXPECT_EQ(windows.ReadString("BarType"), "qubtBoth");
    AskFirstRunPreferences();
    EXPECT_EQ(root.ReadString("Ver3BeenRun"), "True");
    EXPECT_EQ(windows.ReadString("NewMDIStyle"), "False");
    EXPECT_EQ(windows.ReadString("BarType"), "qubtTool");
}

TEST_F(MainWindow, EachToolCommandWaitsForWhatItNeeds)
{
    // These commands are given a function that does nothing, so that none of them is missing for
    // want of a window and the database's state alone decides.
    for (const char* name : {"aNewObject", "aJobManager", "aExtractMetaData", "aFindMetadata"})
        ClassFactory().RegisterCommand(name, [] {});
    Open();
    struct TState {
        const char* Name;
        std::function<void()> Enter;
        /// The commands enabled in it, in the order of the list below.
        QList<bool> Enabled;
    };
    const QStringList commands{"aToDo",      "aExtractMetaData", "aSQLEditor", "aFindMetadata",
                               "aNewObject", "aJobManager",      "aNewTable"};
    // The states build on one another and must stay in this order: the privileges taken away in
    // the second are not given back, and the last one removes the registration. In the second only
    // aJobManager drops out; without a connection aToDo and aExtractMetaData are left.
    for (const auto& [state, enter, enabled] :
         {TState{"connected", [] {}, {true, true, true, true, true, true, true}},
          {"connected without the catalog",
           [&] { Database.HasCatalogPrivileges = false; },
           {true, true, true, true, true, false, true}},
          {"disconnected", [&] { Database.Disconnect(); }, {true, true, false, false, false, false, false}},
          {"without a registration",
           [] {
               dmGlobal().SetActiveDatabase(nullptr);
               dmGlobal().GetDatabases().DeleteItem(0);
           },
           {false, false, false, false, false, false, false}}}) {
        enter();
        for (int index = 0; index < commands.size(); ++index)
            EXPECT_EQ(Command(commands[index]).isEnabled(), enabled[index]) << commands[index] << ", " << state;
    }
}

TEST_F(MainWindow, TheToDoCommandOpensTheListOfTheActiveDatabaseBesideThatOfAnother)
{
    TOraDatabase& spare = Register("spare", Sandbox);
    Open();
    // The list of the other database is already open, so the command has something that it could
    // wrongly bring forward.
    TBaseForm* other = OpenToolWindowOfKind(WindowId::ToDo, &spare, ToolWindowReuse::None);
    // As when the user then picks the other database in the explorer.
    dmGlobal().SetActiveDatabase(&Database);
    ASSERT_TRUE(Database.IsConnected());
    ASSERT_TRUE(Command("aToDo").Execute());
    ASSERT_EQ(Windows.GetCount(), 2);
    EXPECT_EQ(other->windowTitle(), "To-Do Items - [spare]");
    EXPECT_EQ(Windows.CurrentWindow()->windowTitle(), "To-Do Items - [ORCL]");
    // The second call finds the list of the active database and adds no third window.
    ASSERT_TRUE(Command("aToDo").Execute());
    EXPECT_EQ(Windows.GetCount(), 2);
}

TEST_F(MainWindow, WithoutAConnectionTheToDoCommandBringsAnOpenListForward)
{
    TOraDatabase& spare = Register("spare", Sandbox);
    Open();
    TBaseForm* other = OpenToolWindowOfKind(WindowId::ToDo, &spare, ToolWindowReuse::None);
    // With the active database off line no list can be opened for it, so the command takes the
    // open one of the other database, and the count stays at 1.
    Database.Disconnect();
    dmGlobal().SetActiveDatabase(&Database);
    ASSERT_TRUE(Command("aToDo").Execute());
    EXPECT_EQ(Windows.GetCount(), 1);
    EXPECT_EQ(Windows.CurrentWindow(), other);
}

TEST_F(MainWindow, TheWindowsBarMenuOffersWhatSuitsTheWindowAndClosesAllButIt)
{
    Settings.Preferences.Environment.Windows.MDIChildState = TWindowState::wsNormal;
    Open();
    TBaseForm* first = OpenToDoList();
    const QPointer<TBaseForm> second = OpenToDoList();
    TBaseForm* third = OpenToDoList();
    auto* bar = window->findChild<TBar*>("WindowsBar");
    // The windows are listed in the order in which they opened.
    const auto menuOfThird = [&] {
        // Removes the menu of the click before, so that findChild cannot return the old one. At
        // the first call there is none, and deleting null does nothing.
        delete bar->findChild<QMenu*>("pmWindowsBar");
        EXPECT_EQ(Windows.GetWindow(2), third);
        QTest::mouseClick(bar->widgetForAction(Windows.GetButton(2)), Qt::RightButton);
        QMenu* menu = bar->findChild<QMenu*>("pmWindowsBar");
        QMap<QString, bool> enabled;
        for (const QAction* item : menu->actions())
            if (!item->isSeparator())
                enabled.insert(item->text(), item->isEnabled());
        menu->hide();
        // The menu pointer is good until the next call, which deletes the menu; the map of texts
        // and states is a copy.
        return std::pair{menu, enabled};
    };
    struct TCase {
        const char* State;
        std::function<void()> Enter;
        bool Restore, Minimize, Maximize;
    };
    // An entry is disabled where it would change nothing: Minimize on a minimized window, Maximize
    // on a maximized one, Restore on a normal window that is current. A normal window behind
    // another offers all three. The entry that closes the rest is enabled throughout.
    for (const auto& [state, enter, restore, minimize, maximize] :
         {TCase{"current",
                [&] {
                    third->Shell()->showNormal();
                    Windows.SetCurrentWindow(third);
                },
                false, true, true},
          {"minimized", [&] { third->Shell()->showMinimized(); }, true, false, true},
          {"maximized", [&] { third->Shell()->showMaximized(); }, true, true, false},
          {"behind another",
           [&] {
               third->Shell()->showNormal();
               Windows.SetCurrentWindow(first);
           },
           true, true, true}}) {
        enter();
        const auto [menu, enabled] = menuOfThird();
        EXPECT_EQ(enabled.value("Restore"), restore) << state;
        EXPECT_EQ(enabled.value("Minimize"), minimize) << state;
        EXPECT_EQ(enabled.value("Maximize"), maximize) << state;
        EXPECT_TRUE(enabled.value("Close All Except This")) << state;
    }
    auto [menu, enabled] = menuOfThird();
    // The click was on the third window's button, so this is the one that has to remain, although
    // the first is current at this moment.
    for (QAction* item : menu->actions())
        if (item->text() == "Close All Except This")
            item->trigger();
    EXPECT_TRUE(WaitFor([&] { return Windows.GetCount() == 1; }));
    EXPECT_EQ(Windows.GetWindow(0), third);
    EXPECT_FALSE(second);
}

TEST_F(MainWindow, EachEntryOfTheWindowsBarMenuDoesItsJob)
{
    Settings.Preferences.Environment.Windows.MDIChildState = TWindowState::wsNormal;
    Open();
    TBaseForm* first = OpenToDoList();
    const QPointer<TBaseForm> second = OpenToDoList();
    auto* bar = window->findChild<TBar*>("WindowsBar");
    // Opens the menu on the button with that number, triggers the entry by its text and lets the
    // events run out. An ASSERT in here ends only this function and not the test.
    const auto choose = [&](int index, const QString& entry) {
        delete bar->findChild<QMenu*>("pmWindowsBar");
        QTest::mouseClick(bar->widgetForAction(Windows.GetButton(index)), Qt::RightButton);
        QMenu* menu = bar->findChild<QMenu*>("pmWindowsBar");
        ASSERT_TRUE(menu);
        QAction* chosen = nullptr;
        for (QAction* item : menu->actions())
            if (item->text() == entry)
                chosen = item;
        ASSERT_TRUE(chosen) << entry.toStdString();
        menu->hide();
        chosen->trigger();
        Settle();
    };
    // The first window is current, so the entries have to act on the window whose button was
    // clicked. Maximize and Restore also make it the current one.
    Windows.SetCurrentWindow(first);
    choose(1, "Minimize");
    EXPECT_TRUE(second->Shell()->isMinimized());
    choose(1, "Maximize");
    EXPECT_TRUE(second->Shell()->isMaximized());
    EXPECT_EQ(Windows.CurrentWindow(), second);
    choose(1, "Restore");
    EXPECT_FALSE(second->Shell()->isMaximized() || second->Shell()->isMinimized());
    EXPECT_EQ(Windows.CurrentWindow(), second);
    choose(1, "Close");
    EXPECT_TRUE(WaitFor([&] { return !second; }));
    ASSERT_EQ(Windows.GetCount(), 1);
    EXPECT_EQ(Windows.GetWindow(0), first);
    // Opens another window, so that "Close All" has two to close, one of them not the one that was
    // clicked.
    OpenToDoList();
    choose(0, "Close All");
    EXPECT_TRUE(WaitFor([&] { return Windows.GetCount() == 0; }));
}

TEST_F(MainWindow, FilesDroppedOnItOpenEachInAScriptWindowAndOtherLinksAreLeft)
{
    Open();
    const QString one = WriteBytes(TempPath("one.sql"), "SELECT 1 FROM dual;\n");
    const QString two = WriteBytes(TempPath("two.sql"), "SELECT 2 FROM dual;\n");
    QMimeData data;
    // Two local files with a web link between them: the drag is accepted for the files, and the
    // link must neither stop the second file nor open a window.
    data.setUrls({QUrl::fromLocalFile(one), QUrl("https://example.invalid/three.sql"), QUrl::fromLocalFile(two)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event handler is protected in QWidget but public in QObject, so the window is addressed
    // through its base; the call still reaches the window's own handler.
    static_cast<QObject*>(window.get())->event(&enter);
    EXPECT_TRUE(enter.isAccepted());
    QMimeData text;
    text.setText("SELECT 3 FROM dual");
    QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(window.get())->event(&textEnter);
    EXPECT_FALSE(textEnter.isAccepted()) << "text is no file";
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(window.get())->event(&drop);
    const auto opened = [&] {
        QStringList files;
        // The windows are told by their class and the names are sorted, so the check does not
        // depend on the order in which they opened.
        for (TKeshBaseForm* form : AllForms())
            if (auto* script = dynamic_cast<TfmOraSQLScript*>(form))
                files << script->FileName();
        files.sort();
        return files;
    };
    EXPECT_TRUE(WaitFor([&] { return opened().size() == 2; }));
    EXPECT_EQ(opened(), QStringList({one, two}));
}

TEST_F(MainWindow, TheWindowsClosedAsAllButOneAreNotReopenedAtTheNextStart)
{
    Settings.GetEnvPreferences().SaveDesktop = true;
    Database.RefreshOnConnect = true; // the desktop is restored on connecting
    Open();
    TfmBaseDBDepend* editor = OpenDBToolWindow(WindowId::SqlEditor, &Database, ToolWindowReuse::None);
    Windows.SetCurrentWindow(editor);
    // Waits until the editor has had its first activation before another window takes its place,
    // so that it counts as a window that was really in use.
    ASSERT_TRUE(WaitFor([&] { return !editor->IsBeforeFirstActivation(); }));
    TBaseForm* kept = OpenToDoList();
    Windows.SetCurrentWindow(kept);
    auto* bar = window->findChild<TBar*>("WindowsBar");
    // Button 1 is that of the second window, the to-do list, which is to be kept.
    QTest::mouseClick(bar->widgetForAction(Windows.GetButton(1)), Qt::RightButton);
    for (QAction* item : bar->findChild<QMenu*>("pmWindowsBar")->actions())
        if (item->text() == "Close All Except This")
            item->trigger();
    ASSERT_TRUE(WaitFor([&] { return Windows.GetCount() == 1; }));
    // Does directly what connecting does at the next start. Had the closed editor been left in the
    // stored desktop, it would come back and make 2.
    Windows.RestoreDesktop(Database);
    EXPECT_EQ(Windows.GetCount(), 1);
}

TEST_F(MainWindow, EscapeClosesTheWindowListWithoutSwitching)
{
    Open();
    const QPointer<TBaseForm> first = OpenToDoList();
    OpenToDoList();
    Windows.SetCurrentWindow(first);
    QTest::keyPress(window.get(), Qt::Key_Tab, Qt::ControlModifier);
    // Control is still down when Escape arrives, and its release follows. The release must not
    // carry out the switch that was given up.
    QTest::keyPress(window.get(), Qt::Key_Escape, Qt::ControlModifier);
    QTest::keyRelease(window.get(), Qt::Key_Control);
    EXPECT_EQ(Windows.CurrentWindow(), first);
    for (const auto* list : window->findChildren<QListWidget*>("fmSelectWnd"))
        EXPECT_FALSE(list->isVisible());
}

TEST_F(MainWindow, TheWindowListClosesWithoutSwitchingWhenTheProgramGoesToTheBackground)
{
    Open();
    const QPointer<TBaseForm> first = OpenToDoList();
    OpenToDoList();
    Windows.SetCurrentWindow(first);
    QTest::keyPress(window.get(), Qt::Key_Tab, Qt::ControlModifier);
    const auto shown = [&] {
        const auto lists = window->findChildren<QListWidget*>("fmSelectWnd");
        return std::any_of(lists.begin(), lists.end(), [](const QListWidget* list) { return list->isVisible(); });
    };
    ASSERT_TRUE(shown());
    // Sent straight to the application object, as Qt does when the program loses the foreground.
    // The release of Control afterwards must find no list to act on.
    QEvent background(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &background);
    EXPECT_FALSE(shown());
    QTest::keyRelease(window.get(), Qt::Key_Control);
    EXPECT_EQ(Windows.CurrentWindow(), first);
}

TEST_F(MainWindow, CtrlTabOpensNoWindowListWhileADialogWaitsForAnAnswer)
{
    Open();
    const QPointer<TBaseForm> first = OpenToDoList();
    OpenToDoList();
    Windows.SetCurrentWindow(first);
    QDialog dialog(window.get());
    // Set before show(), because a change of modality has no effect on a dialog that is already
    // visible.
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    QTest::keyPress(window.get(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(window.get(), Qt::Key_Control);
    // No list may have been made at all, not even a hidden one; the release of Control must then
    // leave the current window alone.
    EXPECT_TRUE(window->findChildren<QListWidget*>("fmSelectWnd").isEmpty());
    EXPECT_EQ(Windows.CurrentWindow(), first);
}

TEST_F(MainWindow, TheFirstRunOffersItsOwnAreaFirstWhateverStyleWasStored)
{
    auto& windows = Settings.Preferences.Environment.Windows;
    // Both are set against what is expected: MDIStyle is the style in use, NewMDIStyle the one
    // chosen. The dialog is accepted unchanged, so both become true only if it offers the window's
    // own area by itself.
    windows.MDIStyle = false;
    windows.NewMDIStyle = false;
    TDialogScript dialogs;
    dialogs.Expect<TfmEnvPrefs>([](TDriver& ui) { ui.Click("buOK"); });
    AskFirstRunPreferences();
    EXPECT_TRUE(windows.MDIStyle);
    EXPECT_TRUE(windows.NewMDIStyle);
}

TEST_F(MainWindow, AMaximizedChildIsRememberedForTheNextStartOnlyInsideItsOwnArea)
{
    Settings.Preferences.Environment.Confirmations.AppExit = false;
    auto& windows = Settings.Preferences.Environment.Windows;
    // The option starts each round at the opposite of what is expected. Inside the own area it
    // goes from normal to maximized; in the floating style a maximized child must leave it at
    // normal, although it began as maximized.
    for (const auto& [mdi, state] : {std::pair{true, TWindowState::wsMaximized}, {false, TWindowState::wsNormal}}) {
        windows.MDIStyle = mdi;
        windows.MDIChildState = mdi ? TWindowState::wsNormal : TWindowState::wsMaximized;
        Open();
        TBaseForm* child = OpenToDoList();
        ASSERT_TRUE(child);
        child->Shell()->showMaximized();
        ASSERT_TRUE(WaitFor([&] { return child->Shell()->isMaximized(); })) << mdi;
        ASSERT_TRUE(window->Close());
        window.reset();
        EXPECT_EQ(*windows.MDIChildState, state) << mdi;
    }
}

TEST_F(MainWindow, ADamagedSettingsStoreIsToldOfWithWhatTookItsPlace)
{
    const QTemporaryDir folder;
    const QString fileName = folder.filePath("registry.db");
    {
        // The store lives in a block of its own, so that it is closed before its bytes are read
        // from the file.
        TRegistry sound(fileName);
        // Enough values for many pages, so that one damaged page in the middle leaves most of them readable.
        sound.Transaction([&] {
            for (int item = 0; item < 400; ++item)
                TRegistryKey("K\\Item" + QString::number(item), sound).WriteString("V", QString(200, u'x'));
        });
    }
    const QByteArray soundBytes = ReadBytes(fileName);
    // Rounds half the size down to a multiple of 4096, so that exactly one block of that size is
    // overwritten: for 200000 bytes, 100000 / 4096 is 24, and the block begins at 98304.
    const qsizetype middle = soundBytes.size() / 2 / 4096 * 4096;
    struct TCase {
        const char* Name;
        bool WithCopy;
        QByteArray Damaged;
        QString Told;
    };
    // The three cases are the ways in which the store can be replaced: by its copy, by an empty
    // store, or by what could still be read. The last has a sound beginning and end and damage
    // only in the middle; the others have no readable content.
    for (const auto& [name, withCopy, damagedBytes, told] :
         {TCase{"with its copy", true, "not a store",
                "The stored settings were damaged. They were restored from the copy kept on "},
          TCase{"without a copy", false, "not a store",
                "The stored settings were damaged, and the program starts without them. They were kept as "},
          TCase{"partly readable", false, QByteArray(soundBytes).replace(middle, 4096, QByteArray(4096, '\x7F')),
                "The stored settings were damaged. What could still be read of them was recovered, with "}}) {
        if (!withCopy)
            QFile::remove(fileName + ".last-good");
        WriteBytes(fileName, damagedBytes);
        TRegistry damaged(fileName);
        // The report is about the current user's store, so the damaged one takes its place. The
        // guard is made after the store and so runs before it is destroyed; no pointer to it is
        // left behind.
        TRegistry* const previous = TRegistry::RedirectCurrentUser(&damaged);
        const auto restore = qScopeGuard([&] { TRegistry::RedirectCurrentUser(previous); });
        TScriptedMessages messages;
        ReportDamagedSettings();
        ASSERT_EQ(messages.Texts().size(), 1) << name;
        EXPECT_TRUE(messages.Texts()[0].startsWith(told)) << messages.Texts()[0];
        // The message has to name the file in which the damaged store was kept, so that the user
        // can find it.
        EXPECT_TRUE(messages.Texts()[0].contains(damaged.DamagedFileName())) << messages.Texts()[0];
    }
    // A sound store is not spoken of.
    TScriptedMessages messages;
    ReportDamagedSettings();
    EXPECT_EQ(messages.Texts(), QStringList());
}

TEST_F(MainWindow, TheFirstRunOffersTheLanguagesFoundAndStoresTheOneChosen)
{
    auto& localization = OfferTwoLanguages();
    // A language whose file has gone since it was listed is not offered.
    TAppLanguage& gone = localization.Languages.Add();
    gone.Name = "Gone";
    gone.FileName = languages.filePath("Gone.lng");
    // -1 stands for the program's default language, which has no entry in the list of languages.
    localization.ActiveLanguage = -1;
    const auto named = [&](int index) { return index < 0 ? QString("Default") : *localization.Languages[index].Name; };
    // Each round begins with the choice of the one before: Default, then Beta, then Alpha, then
    // back to Default. The list has to show the stored language as chosen each time, and going
    // back has to be possible.
    for (const QString chosen : {"Beta", "Alpha", "Default"}) {
        const QString previous = named(localization.ActiveLanguage);
        TDialogScript dialogs;
        dialogs.Expect<TfmEnvPrefs>([&](TDriver& ui) {
            auto& list = ui.Find<QListWidget>("lbLangs");
            // Default, Alpha and Beta; "Gone" has no file and is left out.
            ASSERT_EQ(list.count(), 3);
            EXPECT_TRUE(list.currentItem()->text().startsWith(previous)) << list.currentItem()->text();
            list.setCurrentItem(list.findItems(chosen, Qt::MatchStartsWith).value(0));
            ui.Click("buOK");
        });
        AskFirstRunPreferences();
        // Compared by name and not by number, since dropping the missing language can shift the
        // numbers.
        EXPECT_EQ(named(localization.ActiveLanguage), chosen);
    }
}

TEST_F(GalleryApp, MainWindowInBothStyles)
{
    Database.Host = "Default Group"; // registration always names a group
    Open();
    OpenToDoList();
    OpenToDoList();
    // The window list exists only while Control is held, so its picture is taken between the press
    // and the release.
    QTest::keyPress(window.get(), Qt::Key_Tab, Qt::ControlModifier);
    SavePicture(*window->findChild<QListWidget*>("fmSelectWnd"), "app-window-list");
    QTest::keyRelease(window.get(), Qt::Key_Control);
    Windows.CloseAll(false);
    window->showNormal();
    window->resize(1200, 700);
    SavePicture(*window, "app-main-window");
    // The window is freed before the style changes, and the next one is built in the floating
    // style from the start.
    window.reset();
    Settings.Preferences.Environment.Windows.MDIStyle = false;
    Open();
    window->resize(1200, window->height()); // a strip across the top of the screen
    SavePicture(*window, "app-main-window-floating");
    SavePicture(*CreateForm<TfmEnvPrefs>(), "app-first-run");
    SavePicture(*CreateAboutBox(), "app-about");
    ShowSplash();
    SavePicture(*Splash(), "app-splash");
    FreeSplash();
}

TEST_F(MainWindow, TheFirstRunOffersTheLastLanguageWhenTheStoredOneIsBeyondThoseFound)
{
    auto& localization = OfferTwoLanguages();
    // Two languages are found, so the highest valid number is 1. The first row is Default, which
    // puts language n in row n + 1: the last language, number 1, is in row 2, and accepting stores
    // 1 in place of 5.
    localization.ActiveLanguage = 5;
    TDialogScript dialogs;
    dialogs.Expect<TfmEnvPrefs>([&](TDriver& ui) {
        const auto& list = ui.Find<QListWidget>("lbLangs");
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.currentRow(), 2);
        ui.Click("buOK");
    });
    AskFirstRunPreferences();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(localization.ActiveLanguage, 1);
}

} // namespace
} // namespace quillon
