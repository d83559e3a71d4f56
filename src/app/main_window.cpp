#include "app/main_window.h"

#include "app/splash.h"
#include "app/start_page.h"
#include "app/window_lists.h"
#include "controls/bars/menu_merge.h"
#include "controls/forms/window_frame.h"
#include "explorer/base_explorer.h"
#include "metadata/database/repository.h"
#include "platform/named_lock.h"
#include "server/app_consts.h"
#include "server/class_factory.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "services/monitor/sql_monitor.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "shell/hooks.h"
#include "shell/windows/child_window.h"
#include "shell/windows/windows_manager.h"

#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace quillon {
namespace {

constexpr int ExplorerWidth = 267;
/// In the MDI style the main window keeps the height of the explorer's assistant; one of this or less is none.
const QString AssistantHeightValue = QStringLiteral("MDISQLAssistantHeight");
constexpr int LeastAssistantHeight = 6;

TSplitter* AssistantSplitter(const FormPtr<TKeshBaseForm>& explorer)
{
    auto* window = dynamic_cast<TfmBaseDBExplorer*>(explorer.get());
    return window ? window->spBottom : nullptr;
}

auto& Environment()
{
    return GetOraAppSettings().Preferences.Environment;
}

/// Windows that open or close meanwhile cannot upset the loop.
QList<Handle<TOraDatabase>> Databases()
{
    QList<Handle<TOraDatabase>> databases;
    for (TOraDatabase& database : dmGlobal().GetDatabases())
        databases += &database;
    return databases;
}

/// Disconnects every database; at the end of the session only asks the explorers to let each go, as the windows stay
/// and keep their connections.
bool ReleaseDatabases(bool endingSession)
{
    const auto databases = Databases();
    return std::all_of(databases.begin(), databases.end(), [endingSession](TOraDatabase* database) {
        if (!database || !database->IsConnected())
            return true;
        return endingSession ? database->CanCloseInExplorers(nullptr) : Explorer().DisconnectDatabase(*database);
    });
}

} // namespace

TfmMain::TfmMain()
    : m_mdiStyle(Environment().Windows.MDIStyle),
      m_barLayout(*bmMain, Server().GetFormsRegistryKey() + "\\MainForm\\Bars2")
{
    SetMainForm(this);
    setAcceptDrops(true);
    Lay(this, Flush{bmMain});
    if (m_mdiStyle) {
        Lay(bmMain->Client(), Flush{Panes{spDBExplorer, {paExplorer, Grow{paDesktop}}}});
        spDBExplorer->SetControl(paExplorer, ExplorerWidth);
        paDesktop->addWidget(maChildren);
        maChildren->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        maChildren->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        WindowsManager().MdiArea = maChildren;
        When(maChildren, &QMdiArea::subWindowActivated, [this](QMdiSubWindow* frame) {
            // None is active while the program is in the background, and the current one keeps its menu there.
            if (!frame)
                frame = maChildren->currentSubWindow();
            MergeChildMenu(frame ? dynamic_cast<TfmBaseChild*>(frame->widget()) : nullptr);
        });
    }
    FormStorage.Key = Server().GetFormsRegistryKey();
    FormStorage.Section = "MainForm";
    FormStorage.DeclareValue("DBExplorerWidth", 0);
    FormStorage.DeclareValue("DBExplorerVisible", true);
    if (m_mdiStyle)
        FormStorage.DeclareValue(AssistantHeightValue, 0);
    new TWindowSwitcher(*this);

    WhenExecuted(aDBExplorer, [this] { ShowExplorer(aDBExplorer->isChecked()); });
    WhenExecuted(aDisconnectAll, [] { return ReleaseDatabases(false); });
    When(spDBExplorer, &TSplitter::OpenChanged, [this](bool open) { aDBExplorer->setChecked(open); });
    When(bbView, &QMenu::aboutToShow, [this] {
        if (!m_mdiStyle && m_explorer)
            aDBExplorer->setChecked(m_explorer->isVisible());
    });
    // A floating explorer that was minimised on its own comes back with the program.
    When(qApp, &QGuiApplication::applicationStateChanged, [this](Qt::ApplicationState state) {
        if (!m_mdiStyle && m_explorer && state == Qt::ApplicationActive && isVisible() && !isMinimized()
            && !ShellHooks().IsAutomationServer && m_explorer->isMinimized())
            m_explorer->showNormal();
    });
    When(qApp, &QGuiApplication::commitDataRequest, [this](QSessionManager& session) {
        if (!EndSession())
            session.cancel();
    });

    TWindowsManager& windows = WindowsManager();
    windows.OnMdiChildrenChanged.Subscribe(this, [this] { UpdateStartPage(); });
    windows.OnButtonAdded.Subscribe(this, [this](QAction*) { UpdateStartPage(); });
    // A window is let go while it is whole.
    windows.OnButtonRemoved.Subscribe(this, [this](QAction* button) {
        if (m_mergedChild && button->parent() == m_mergedChild)
            MergeChildMenu(nullptr);
    });
    windows.OnMdiStateChanged.Subscribe(this, [this] { UpdateCaption(); });
    windows.OnExplorerActionEnabled.Subscribe(this, [this](bool enabled) { aDBExplorer->setEnabled(enabled); });
    windows.OnDefaultLayout.Subscribe(this, [this] {
        if (!isMaximized())
            SetFrameBounds(*this, DefaultBounds());
        spDBExplorer->SetControlSize(ExplorerWidth);
    });
    dmGlobal().OnActiveDatabaseChanged.Subscribe(this, [this] { UpdateCaption(); });
    dmGlobal().OnRepositoryChanged.Subscribe(this, [this] { UpdateCaption(); });
}

void TfmMain::FormCreate()
{
    StepSplash(Tr("Loading the databases"));
    CreateExplorer();
    StepSplash(Tr("Building the menus"));
    ConnectCommands();
    BuildMenus();
    StepSplash(Tr("Building the bars"));
    BuildBars();
    TBaseForm::FormCreate();
    m_barLayout.Load();
    StepSplash(Tr("Applying the options"));
    ApplyOptions();
    StepSplash(Tr("Restoring the layout"));
    RestorePlacement();
}

void TfmMain::CreateExplorer()
{
    aDBExplorer->setVisible(bool(routes::CreateExplorer));
    if (!routes::CreateExplorer)
        return;
    m_explorer = routes::CreateExplorer(m_mdiStyle ? paExplorer : nullptr);
    if (m_mdiStyle) {
        Lay(paExplorer, Flush{m_explorer.get()});
        m_explorer->show();
    }
}

void TfmMain::ShowExplorer(bool shown)
{
    aDBExplorer->setChecked(shown);
    if (m_mdiStyle)
        spDBExplorer->SetOpen(shown && m_explorer);
    else if (m_explorer)
        shown ? m_explorer->Show() : m_explorer->hide();
}

QRect TfmMain::DefaultBounds() const
{
    const QRect workArea = screen()->availableGeometry();
    return workArea.adjusted(0, 0, -2, m_mdiStyle ? -2 : 0);
}

void TfmMain::RestorePlacement()
{
    const QRect workArea = screen()->availableGeometry();
    if (!FormStorage.RestoreFormPlacement()) {
        SetFrameBounds(*this, DefaultBounds());
        setWindowState(m_mdiStyle ? Qt::WindowMaximized : Qt::WindowNoState);
        // Now that the frame's widths are known, the frame takes the bounds exactly.
        WhenOnScreen(*this, [this] {
            if (windowState() == Qt::WindowNoState)
                SetFrameBounds(*this, DefaultBounds());
        });
    }
    // What was stored for the floating style leaves no room for child windows.
    constexpr int LeastMdiHeight = 150;
    if (m_mdiStyle && height() < LeastMdiHeight)
        resize(width(), workArea.bottom() - y());
    if (const int width = FormStorage.StoredValue("DBExplorerWidth").toInt(); m_mdiStyle && width > 0)
        spDBExplorer->SetControlSize(width);
    if (TSplitter* assistant = AssistantSplitter(m_explorer); assistant && m_mdiStyle) {
        if (const int height = FormStorage.StoredValue(AssistantHeightValue).toInt(); height >= LeastAssistantHeight)
            assistant->SetControlSize(height);
    }
    aDBExplorer->setChecked(FormStorage.StoredValue("DBExplorerVisible").toBool());
    if (m_mdiStyle)
        ShowExplorer(aDBExplorer->isChecked());
    FitStrip();
}

void TfmMain::FitStrip()
{
    if (!m_mdiStyle) {
        bmMain->Client()->setFixedHeight(0);
        setFixedHeight(bmMain->sizeHint().height());
    }
}

void TfmMain::ApplyOptions()
{
    TBaseForm::ApplyOptions();
    for (TBar* bar : bmMain->Bars())
        bar->setFloatable(Environment().Windows.FloatingBars);
    BuildExternalToolsMenu();
    TOraSQLMonitor::Instance().ApplyOptions();

    delete std::exchange(m_startPage, nullptr);
    if (m_mdiStyle && Environment().Preferences.ShowDesktopPanel) {
        m_startPage =
            CreateFrame<TDesktopPanelFrame>([this](const QString& name) { return FindCommand(name); }, paDesktop);
        paDesktop->addWidget(m_startPage);
    }
    UpdateStartPage();
}

void TfmMain::UpdateStartPage()
{
    if (!m_mdiStyle)
        return;
    // A closed window is told of before Qt frees its frame, which stays in the list until then. One that still asks
    // a question on its way out stays in view, and the page is looked at again once its frame is gone.
    // A frame whose own destructor has already run is still listed while its children go, and a window that serves
    // the GUI queue on its way out may bring us here then: such a frame is no longer a QMdiSubWindow, so the frames are
    // found by what they are now, not by the area's list.
    bool empty = true;
    for (QObject* child : maChildren->viewport()->children()) {
        auto* frame = qobject_cast<QMdiSubWindow*>(child);
        if (!frame)
            continue;
        const auto* form = dynamic_cast<const TKeshBaseForm*>(frame->widget());
        if (!form || !form->IsDestroying() || frame->isVisible())
            empty = false;
        if (form && form->IsDestroying())
            When(frame, &QObject::destroyed, [this] { QTimer::singleShot(0, this, [this] { UpdateStartPage(); }); });
    }
    paDesktop->setCurrentWidget(m_startPage && empty ? static_cast<QWidget*>(m_startPage) : maChildren);
}

void TfmMain::MergeChildMenu(TfmBaseChild* child)
{
    if (child && child->IsDestroying())
        child = nullptr;
    if (child == m_mergedChild)
        return;
    if (TBarManager* bars = m_mergedChild ? m_mergedChild->BarManager() : nullptr)
        UnmergeMainMenu(*bmMain, *bars);
    QObject::disconnect(m_mergedCaptionWatch);
    m_mergedChild = child;
    TBarManager* bars = child ? child->BarManager() : nullptr;
    if (!bars)
        return;
    MergeMainMenu(*bmMain, *bars, child->Caption());
    // Its caption stands in what it lends to the main menu's own sub-menus.
    m_mergedCaptionWatch = connect(child, &QWidget::windowTitleChanged, this, [this, child] {
        MergeChildMenu(nullptr);
        MergeChildMenu(child);
    });
}

void TfmMain::UpdateCaption()
{
    const TOraDatabase* database = dmGlobal().GetActiveDatabase();
    const bool named = database && (!m_mdiStyle || Environment().Windows.MDIChildState == TWindowState::wsNormal);
    SetCaption(Server().GetProductTitle()
               + (named ? Format(" - %s [%s]", database->Alias, database->Name) : QString()));
}

void TfmMain::PostEndOfStartUp(const QString& argument)
{
    constexpr int DelayMs = 300;
    // A window that starts minimized, or on a desktop that never shows it, still connects and opens its files.
    constexpr int LongestWaitMs = 10000;
    const auto posted = std::make_shared<bool>(false);
    const auto post = [this, argument, posted] {
        if (!std::exchange(*posted, true))
            QTimer::singleShot(DelayMs, this, Guarded([this, argument] { EndOfStartUp(argument); }));
    };
    // The explorer's first place in the floating style is taken from this window's frame.
    WhenOnScreen(*this, post);
    QTimer::singleShot(LongestWaitMs, this, post);
}

void TfmMain::EndOfStartUp(const QString& argument)
{
    FreeSplash();
    ShowExplorer(aDBExplorer->isChecked());
    for (const Handle<TOraDatabase>& database : Databases()) {
        if (database && database->AutoConnect)
            Explorer().ConnectDatabase(*database);
    }
    if (routes::AfterStartUp)
        routes::AfterStartUp();
    UpdateCaption();
    if (routes::OpenSQLScriptWindow && argument.endsWith(".sql", Qt::CaseInsensitive))
        routes::OpenSQLScriptWindow(argument, false);
    if (!argument.isEmpty() && isMinimized())
        showNormal();
}

void TfmMain::changeEvent(QEvent* event)
{
    TBaseForm::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !m_mdiStyle && m_explorer && isVisible())
        m_explorer->setVisible(!isMinimized() && aDBExplorer->isChecked());
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (routes::OpenSQLScriptWindow && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event)
{
    // A question about a file must not come up inside the drag.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            QTimer::singleShot(0, this, Guarded([url] { routes::OpenSQLScriptWindow(url.toLocalFile(), true); }));
    }
}

bool TfmMain::ConfirmExit()
{
    Option<bool>& asks = Environment().Confirmations.AppExit;
    if (!asks)
        return true;
    bool never = false;
    const ModalResult answer = ShowMessageBoxWithCheckBox(
        FormatLocalizedText("sQuit", "Are you sure you wish to quit %s?", Server().GetProductShortTitle()),
        MessageType::Confirmation, MessageButton::Ok | MessageButton::Cancel, {}, never,
        GetLocalizedText("sQuitWoQuestions", "Quit without confirmation"));
    asks = !never;
    return answer == ModalResult::Ok;
}

bool TfmMain::FormCloseQuery()
{
    if (const auto* explorer = dynamic_cast<const TfmBaseDBExplorer*>(m_explorer.get()); explorer && explorer->IsBusy())
        return false;
    if (const TBaseForm* child = WindowsManager().CurrentWindow()) {
        const bool maximized = m_mdiStyle && child->Shell()->isMaximized();
        Environment().Windows.MDIChildState = maximized ? TWindowState::wsMaximized : TWindowState::wsNormal;
    }
    if (m_endingSession) {
        // No close follows the end of a session: the windows stay, each saves its state for the next start, and the
        // settings are saved here.
        if (!WindowsManager().SaveDesktop() || !ReleaseDatabases(true))
            return false;
        RunReportingErrors([this] { SaveSettings(); });
        return true;
    }
    return ConfirmExit() && WindowsManager().CloseAll(true) && ReleaseDatabases(false);
}

bool TfmMain::EndSession()
{
    const QScopedValueRollback ending(m_endingSession, true);
    return CloseQuery();
}

void TfmMain::FormClose(CloseAction& action)
{
    constexpr int RestartWaitMs = 10'000;
    action = CloseAction::Hide;
    // An instance that is restarting saves the same settings meanwhile; after the wait they are saved regardless.
    TNamedLock restart(GetAppConsts().Program.RestartMutexName);
    RunReportingErrors([&] {
        if (restart.TryAcquire(RestartWaitMs))
            restart.Release();
    });
    RunReportingErrors([this] { SaveSettings(); });
    if (OnClosed)
        QTimer::singleShot(0, qApp, OnClosed);
}

void TfmMain::SaveSettings()
{
    GetOraAppSettings().LastMonitor = static_cast<int>(QApplication::screens().indexOf(screen()));
    GetOraAppSettings().SaveOrReport();
    FormStorage.SetStoredValue("DBExplorerVisible", aDBExplorer->isChecked());
    if (m_mdiStyle)
        FormStorage.SetStoredValue("DBExplorerWidth", spDBExplorer->ControlSize());
    if (const TSplitter* assistant = AssistantSplitter(m_explorer); assistant && m_mdiStyle)
        FormStorage.SetStoredValue(AssistantHeightValue, assistant->ControlSize());
    FormStorage.SaveFormPlacement();
    m_barLayout.Save();
}

void TfmMain::FormDestroy()
{
    for (const QPointer<TBaseForm>& child : WindowsManager().GetWindowsSnapshot()) {
        if (child)
            child->Destroy();
    }
    delete std::exchange(m_startPage, nullptr);
    m_explorer.reset();
    SetMainForm(nullptr);
    TBaseForm::FormDestroy();
}

} // namespace quillon
