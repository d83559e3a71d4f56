#include "app/first_run.h"
#include "app/main_window.h"
#include "app/splash.h"
#include "app/windows.h"
#include "explorer/base_explorer.h"
#include "platform/registry.h"
#include "server/class_factory.h"
#include "shell/support/shell_test.h"
#include "shell/windows/tool_window.h"
#include "shell/wizards/non_modal_wizard.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/support/editor_testing.h"

#include <QTest>

namespace quillon {
namespace {

using namespace test;

class MainWindow : public TShellTest {
protected:
    MainWindow()
    {
        RegisterAllWindows();
        Settings.Preferences.Environment.Windows.MDIStyle = true;
    }

    void Open()
    {
        window = CreateForm<TfmMain>();
        window->Show();
    }

    TAction& Command(const QString& name) const
    {
        UpdateAllActions();
        return *window->Actions()->Find(name);
    }

    TBaseForm* OpenToDoList() { return OpenToolWindowOfKind(WindowId::ToDo, &Database, ToolWindowReuse::None); }

    FormPtr<TfmMain> window;
};

using GalleryApp = MainWindow;

TEST_F(MainWindow, ShowsOnlyCommandsThatHaveAWindow)
{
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

TEST_F(MainWindow, ItsCaptionFollowsANewAliasOfTheActiveDatabase)
{
    Settings.Preferences.Environment.Windows.MDIStyle = false;
    Open();
    dmGlobal().SetActiveDatabase(&Database);
    ASSERT_TRUE(window->Caption().endsWith(" - ORCL [ORCL]")) << window->Caption();
    Database.Alias = "ORCL#2";
    dmGlobal().SaveRepository();
    EXPECT_TRUE(window->Caption().endsWith(" - ORCL#2 [ORCL]")) << window->Caption();
}

TEST_F(MainWindow, ListsItsWindowsOnTheBarInTheMenuAndAtControlTab)
{
    Open();
    EXPECT_FALSE(Command("aCascade").isEnabled());
    TBaseForm* first = OpenToDoList();
    const QPointer<TBaseForm> second = OpenToDoList();
    EXPECT_TRUE(first->IsMdiChild());
    EXPECT_TRUE(Command("aCascade").isEnabled());

    auto* menu = window->findChild<QMenu*>("bbWindows");
    emit menu->aboutToShow();
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().back()->text(), *Database.Alias);
    EXPECT_EQ(menu->actions().back()->menu()->actions().size(), 2);

    QTest::keyPress(window.get(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(window.get(), Qt::Key_Control);
    EXPECT_EQ(Windows.CurrentWindow(), first);

    auto* bar = window->findChild<TBar*>("WindowsBar");
    QTest::mouseClick(bar->widgetForAction(Windows.GetButton(1)), Qt::MiddleButton);
    EXPECT_TRUE(WaitFor([&] { return !second; }));
}

TEST_F(MainWindow, ShowsTheStartPageAgainWhenItsLastWindowIsClosed)
{
    Open();
    auto* desktop = window->findChild<QStackedWidget*>("paDesktop");
    const QWidget* startPage = desktop->currentWidget();
    const QPointer<TBaseForm> list = OpenToDoList();
    EXPECT_TRUE(WaitFor([&] { return desktop->currentWidget() != startPage; }));
    list->Close();
    EXPECT_TRUE(WaitFor([&] { return !list; }));
    EXPECT_TRUE(WaitFor([&] { return desktop->currentWidget() == startPage; }));
}

/// Stands for a window that asks its question on the way out, as one with an open transaction does.
class TAskingTool : public TfmBaseDBDependTool {
public:
    CollectionKind GetObjectKind() const override { return CollectionKind::ToDo; }
    static inline std::function<void()> Question;

protected:
    void FormDestroy() override
    {
        TfmBaseDBDependTool::FormDestroy();
        if (Question)
            Question();
    }
};

TEST_F(MainWindow, KeepsAClosingWindowInViewWhileItStillAsks)
{
    ClassFactory().Register<TAskingTool>(WindowId::ToDo);
    Open();
    auto* desktop = window->findChild<QStackedWidget*>("paDesktop");
    const QWidget* startPage = desktop->currentWidget();
    bool coveredWhileAsking = true;
    TAskingTool::Question = [&] {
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
    class TfmIdleWizard : public TfmNonModalWizard {
        bool IsWorking() const override { return false; }
        QIcon GetImage() const override { return {}; }
        QString GetWizardCaption() const override { return "Idle"; }
        void StartWork() override {}
        void StopWork() override {}
        bool CanCloseWizard() override { return true; }
    };
    Open();
    OpenForm<TfmIdleWizard>()->SetWizardDatabase(&Database);
    auto* menu = window->findChild<QMenu*>("bbWindows");
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().back()->text(), "Background Processes");
    EXPECT_EQ(menu->actions().back()->menu()->actions().size(), 1);
}

TEST_F(MainWindow, StaysOpenWhileTheExplorerIsBusy)
{
    Open();
    auto& explorer = dynamic_cast<TfmBaseDBExplorer&>(Explorer());
    explorer.WhileWaiting("Refreshing", [this] { EXPECT_FALSE(window->close()); });
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindow, ANewScriptWindowTakesTheKeysInItsEditor)
{
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Command("aNewSQLScript").Execute();
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "smmEdit");
}

TEST_F(MainWindow, ItsLayoutComesToRest)
{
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
    dialogs.ExpectMessage("Are you sure you wish to quit Quillon?", ModalResult::Cancel);
    EXPECT_FALSE(window->Close());
    EXPECT_TRUE(Database.IsConnected());

    Settings.Preferences.Environment.Confirmations.AppExit = false;
    EXPECT_TRUE(window->Close());
    EXPECT_FALSE(Database.IsConnected());
    EXPECT_EQ(Windows.GetCount(), 0);
}

TEST_F(MainWindow, QuittingAsksAboutAModifiedScriptAndStaysOnCancel)
{
    Open();
    Settings.Preferences.Environment.Confirmations.AppExit = false;
    // The SQL editor keeps its text for the next session, so only the script is asked about.
    for (const char* command : {"aNewSQLScript", "aNewSQLEditor"}) {
        ASSERT_TRUE(Command(command).Execute());
        const auto* frame = Windows.GetWindow(Windows.GetCount() - 1)->findChild<TEditFrame*>("frmEdit");
        ASSERT_TRUE(frame) << command;
        frame->smmEdit->setFocus();
        TypeText(*frame->smmEdit, "select 1 from dual");
    }
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
        EXPECT_FALSE(window->Close());
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_GE(Windows.GetCount(), 1);
    }
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    EXPECT_TRUE(window->Close());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Windows.GetCount(), 0);
}

TEST_F(MainWindow, TheFirstRunStoresItsChoicesOnlyOnOk)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmEnvPrefs>([](TDriver& ui) { ui.Click("rbToolBar").Click("buCancel"); });
    dialogs.Expect<TfmEnvPrefs>([](TDriver& ui) { ui.Set("rgEnvStyle", 1).Click("rbToolBar").Click("buOK"); });
    const TRegistryKey root(Settings.RegistryPath());
    const TRegistryKey windows = root.SubKey("Preferences\\Environment\\Windows");

    AskFirstRunPreferences();
    EXPECT_EQ(root.ReadString("Ver3BeenRun"), "False");
    EXPECT_EQ(windows.ReadString("BarType"), "qubtBoth");
    AskFirstRunPreferences();
    EXPECT_EQ(root.ReadString("Ver3BeenRun"), "True");
    EXPECT_EQ(windows.ReadString("NewMDIStyle"), "False");
    EXPECT_EQ(windows.ReadString("BarType"), "qubtTool");
}

TEST_F(GalleryApp, MainWindowInBothStyles)
{
    Open();
    window->showNormal();
    window->resize(1200, 700);
    SavePicture(*window, "app-main-window");
    window.reset();
    Settings.Preferences.Environment.Windows.MDIStyle = false;
    Open();
    window->resize(1200, window->height()); // a strip across the top of the screen
    SavePicture(*window, "app-main-window-floating");
    SavePicture(*CreateForm<TfmEnvPrefs>(), "app-first-run");
    SavePicture(*CreateAboutBox(), "app-about");
}

} // namespace
} // namespace quillon
