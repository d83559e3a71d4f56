/*
 * Builds the statistics window, connects its commands and timers, and keeps the visible page up to
 * date. Choosing a database runs DatabaseChanged, which clears old figures, renews the session for
 * the alert checks and restarts the refresh timer. Timer ticks, the refresh command and page
 * changes then meet in RefreshCurrentPage, which reads the active page alone. The flag
 * m_autoRefreshTick tells a timer refresh from one that the user caused. The alert worker may use
 * a session in the background, so it is ended before that session is given up.
 */
#include "services/statistics/statistics_window.h"

#include "controls/icons.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "metadata/database/database.h"
#include "platform/program_module.h"
#include "services/database_tool.h"
#include "services/statistics/statistics_sql.h"

#include <QMenu>

namespace quillon {
namespace {

constexpr int HelpContext = 10300;
constexpr int InitialRefreshSeconds = 30;
constexpr auto DetailDelay = std::chrono::milliseconds(1000);

/// A page that shows one query in a grid, and the field that groups its rows.
struct TGridPage {
    // Pointers to members let one constant table serve any window; the methods resolve them with
    // this->*.
    TTabSheet* const TfmDatabaseStatistic::*Page;
    TQueryDataGrid* const TfmDatabaseStatistic::*Grid;
    int HelpContext;
    // A function and not a text, because the Last Analyze page needs the database's dictionary
    // prefix.
    QString (*Sql)(const TOraDatabase& database);
    // Index of the field from 0; -1 stays for pages without a group field.
    int GroupField = -1;
};

// This table drives the layout, the popup menu and the refresh of its pages. A new entry also
// needs a place in the AddPage list of LayPages, and one in DatabaseChanged if it reads catalog
// views.
const TGridPage GridPages[] = {
    {&TfmDatabaseStatistic::tsSystemStatistics, &TfmDatabaseStatistic::dgSystemStatistics, 10320,
     [](const TOraDatabase&) { return QString(statistics::SystemStatisticsSQL); }, 2},
    {&TfmDatabaseStatistic::tsLastAnalyze, &TfmDatabaseStatistic::dgLastAnalyze, 10330,
     [](const TOraDatabase& database) {
         return Format(statistics::LastAnalyzeStatsSQL, database.GetDictionaryPrefix());
     },
     0},
    {&TfmDatabaseStatistic::tsWaitEvents, &TfmDatabaseStatistic::dgWaitEvents, 10370,
     [](const TOraDatabase&) { return QString(statistics::WaitEventsSQL); }},
    {&TfmDatabaseStatistic::tsLatches, &TfmDatabaseStatistic::dgLatches, 10380,
     [](const TOraDatabase&) { return QString(statistics::LatchesSQL); }},
};

} // namespace

void TRefreshIntervalEdit::stepBy(int steps)
{
    // Steps stop at Lowest, not at the spin box's own minimum, so the arrows cannot reach the
    // values below it.
    SetValue(std::clamp(Value() + steps * Increment, Lowest, Maximum()));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TRefreshIntervalEdit::stepEnabled() const
{
    StepEnabled enabled = TSpinEdit::stepEnabled();
    // The base class allows a step down as far as its own minimum. Without this the down arrow
    // would stay active at Lowest, where stepBy no longer moves.
    enabled.setFlag(StepDownEnabled, enabled.testFlag(StepDownEnabled) && Value() > Lowest);
    return enabled;
}

TAlertLabel::TAlertLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setStyleSheet("color: red");
    setCursor(Qt::PointingHandCursor);
}

void TAlertLabel::SetUnderlined(bool underlined)
{
    // font() gives a constant reference, so a copy is changed and set back.
    QFont underlinedFont = font();
    underlinedFont.setUnderline(underlined);
    setFont(underlinedFont);
}

void TAlertLabel::enterEvent(QEnterEvent* event)
{
    SetUnderlined(true);
    QLabel::enterEvent(event);
}

void TAlertLabel::leaveEvent(QEvent* event)
{
    SetUnderlined(false);
    QLabel::leaveEvent(event);
}

void TAlertLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the event before Clicked is sent, as the receiver switches the page.
    QLabel::mouseReleaseEvent(event);
    emit Clicked();
}

TfmDatabaseStatistic::TfmDatabaseStatistic()
{
    SetHelpContext(this, HelpContext);
    LayPages();
    ConnectCommands();
    tiRefresh.setObjectName("tiRefresh");
    tiSwitcher.setSingleShot(true);
    tiSwitcher.setInterval(DetailDelay);
    tiAlerts.setSingleShot(true);
    tiAlertAnimation.setInterval(800);
    laNewAlert->hide();
    // The handlers are connected by now, so setting a value can already start tiRefresh. Without a
    // database its ticks end at the first test of RefreshCurrentPage.
    seAutoRefresh->SetValue(InitialRefreshSeconds);
    edAutorefresh->SetValue(InitialRefreshSeconds);
    m_startTick.start();
}

TfmDatabaseStatistic::~TfmDatabaseStatistic() = default;

QString TfmDatabaseStatistic::GetObjectName() const
{
    return GetLocalizedText("sDatabaseStatistics", "Database Statistics");
}

void TfmDatabaseStatistic::UpdateCaption()
{
    SetCaption(GetObjectName());
    TfmBaseDBDependTool::UpdateCaption();
}

void TfmDatabaseStatistic::LayPages()
{
    Lay(paClient, Flush{pcDatabaseStatistics});
    // The order of this list is the order in which the pages are added.
    for (TTabSheet* page :
         {tsSystemStatistics, tsLastAnalyze, tsSessions, tsStorage, tsSGA, tsWaitEvents, tsLatches, tsDatabaseAlerts})
        pcDatabaseStatistics->AddPage(page);
    for (const TGridPage& grid : GridPages) {
        Lay(this->*grid.Page, Flush{this->*grid.Grid});
        SetHelpContext(this->*grid.Page, grid.HelpContext);
    }
    LaySessions();
    LayStorage();
    LaySga();
    Lay(tsDatabaseAlerts, Flush{tlDBAlerts});
    SetHelpContext(tsSessions, 10340);
    SetHelpContext(tsStorage, 10350);
    SetHelpContext(tsSGA, 10360);
    SetHelpContext(tsDatabaseAlerts, 10390);
    // Has to follow the Lay calls above: findChildren finds only trees that already sit below
    // paClient.
    for (TTreeList* tree : paClient->findChildren<TTreeList*>())
        tree->SetReadOnly(true);

    // The style handler below reads the significance from column 4, so inserting a column before
    // it means changing that index too.
    tlDBAlerts->SetColumns({{"tlcAlert", "Alert"},
                            {"tlcCheck", "Check", 0, Cell::Integer, {}, {}, true, false},
                            {"tlcValue", "Value", 0, Cell::Label, {}, {}, true, false},
                            {"tlcSignificance", "Significance", 90},
                            {"tlcSignificanceValue", "Significance value", 0, Cell::Integer, {}, {}, true, false},
                            {"tlcTimestamp", "Timestamp", 150}});
    tlDBAlerts->setRootIsDecorated(false);
    tlDBAlerts->OnGetCellStyle = [](const TTreeNode& node, int, TCellStyle& style) {
        // The hidden number decides the colour, not the text shown as Significance. A notice, like
        // a number outside the enum, leaves the background alone.
        switch (static_cast<AlertSignificance>(node.Value(4).toInt())) {
        case AlertSignificance::Critical:
            style.Background = QColor(248, 150, 150);
            break;
        case AlertSignificance::Warning:
            style.Background = QColor(255, 251, 128);
            break;
        case AlertSignificance::Detail:
            style.Background = QColor(245, 250, 210);
            break;
        case AlertSignificance::Notice:
            break;
        }
    };

    Lay(paRefreshOptions,
        Column{"Autorefresh every", Row{seAutoRefresh, "(sec)", Stretch{}}, chEnableDatabaseAlerts, laNewAlert});
    ngRefreshOptions->AddControl(paRefreshOptions);
    for (TNavGroup* group : {ngRefreshOptions, ngSession, ngTablespace, ngDatabaseAlerts})
        nbNavBar->AddGroup(group);
    edAutorefresh->setMaximumWidth(100);
    edAutorefresh->setToolTip("Autorefresh");
}

void TfmDatabaseStatistic::ConnectCommands()
{
    AddCommands(ngGeneral, {aRefresh});
    AddCommands(ngSession, {aKillSession, aDisconnectSession, aStartTrace});
    AddCommands(ngTablespace, {aCoalesce});
    AddCommands(ngDatabaseAlerts, {aClearLog, aLoadAlerts, aSaveAlerts});
    LinksOf(ToolBar).InsertAfter(aDisconnectSession, edAutorefresh);
    LinksOf(ToolBar).InsertAfter(aStartTrace, aMonitorStart);

    auto* popup = new QMenu(this);
    // One menu serves the tablespace tree, the process grid and the grid pages; the conditions
    // below depend on the active page.
    LinksOf(popup).Add({aRefresh, NewGroup, aKillSession, aDisconnectSession, aStartTrace, NewGroup, aCoalesce});
    tlTablespaces->SetPopupMenu(popup);
    dgdProcess->SetPopupMenu(popup);
    for (const TGridPage& page : GridPages)
        (this->*page.Grid)->SetPopupMenu(popup);

    // The conditions are evaluated long after this method has returned, so they capture this
    // helper by value.
    const auto on = [this](const TTabSheet* page) { return pcDatabaseStatistics->ActivePage() == page; };
    // Both the SID and the serial number are needed, as the statement functions throw for an empty
    // text.
    const auto session = [this] { return !m_focusedSession.first.isEmpty() && !m_focusedSession.second.isEmpty(); };
    ShowWhen({aKillSession, aDisconnectSession, aStartTrace}, [this, on] { return on(tsSessions); });
    EnableWhen({aKillSession, aDisconnectSession, aStartTrace}, session);
    ShowWhen({aCoalesce}, [this, on] { return on(tsStorage) && pcStorage->ActivePage() == tsTablespace; });
    EnableWhen({aCoalesce}, [this] { return tlTablespaces->FocusedNode() != nullptr; });
    ShowWhen({aClearLog, aLoadAlerts, aSaveAlerts}, [this, on] { return on(tsDatabaseAlerts); });
    EnableWhen({aRefresh}, [this] { return GetManagerDatabase() != nullptr; });

    WhenExecuted(aRefresh, [this] {
        // Marks the refresh as the user's, after earlier timer ticks have set the flag.
        m_autoRefreshTick = false;
        RefreshCurrentPage();
    });
    WhenExecuted(aKillSession, [this] {
        // The statement is built first, so a value that is no number throws before
        // RunSessionStatement is entered.
        RunSessionStatement(statistics::KillSessionStatement(m_focusedSession.first, m_focusedSession.second));
    });
    WhenExecuted(aDisconnectSession, [this] {
        RunSessionStatement(statistics::DisconnectSessionStatement(m_focusedSession.first, m_focusedSession.second));
    });
    WhenExecuted(aStartTrace, [this] { aStartTraceExecute(); });
    WhenExecuted(aCoalesce, [this] { aCoalesceExecute(); });
    WhenExecuted(aClearLog, [this] { tlDBAlerts->Clear(); });
    WhenExecuted(aSaveAlerts, [this] { aSaveAlertsExecute(); });
    WhenExecuted(aLoadAlerts, [this] { aLoadAlertsExecute(); });
    // The command just sets the check box, whose toggled handler does the work, so both ways of
    // switching the alerts take one path.
    WhenExecuted(aMonitorStart, [this] { chEnableDatabaseAlerts->setChecked(aMonitorStart->isChecked()); });

    pcDatabaseStatistics->OnPageChanged.Subscribe(this, [this] { pcDatabaseStatisticsChange(); });
    pcDetails->OnPageChanged.Subscribe(this, [this] {
        // Inner pages can change while no database is chosen, and Session() would then dereference
        // a null pointer. The storage and SGA pages have the same test.
        if (GetManagerDatabase())
            RefreshDetailPage();
    });
    pcStorage->OnPageChanged.Subscribe(this, [this] {
        if (GetManagerDatabase())
            RefreshStorage();
    });
    pcSga->OnPageChanged.Subscribe(this, [this] {
        if (GetManagerDatabase())
            RefreshSga();
    });
    dgdProcess->Data().OnChange.Subscribe(this, [this](DataChange change) {
        // Other kinds of change do not move the focus to another session and are ignored.
        if (change == DataChange::Position || change == DataChange::Rows)
            dgdProcessFocusedRecordChanged();
    });
    When(tlTablespaces, &TTreeList::FocusedNodeChanged, [this] { tlTablespacesFocusedNodeChanged(); });
    // A new filter value runs the same handler as a new tablespace, so the segments are read by
    // one piece of code.
    When(seExtentFilter, &TSpinEdit::ValueChanged, [this] { tlTablespacesFocusedNodeChanged(); });
    When(cbSegmentType, &QComboBox::currentIndexChanged, [this] { tlTablespacesFocusedNodeChanged(); });
    When(&tiSwitcher, &QTimer::timeout, [this] { tiSwitcherTimer(); });
    When(&tiRefresh, &QTimer::timeout, [this] { tiRefreshTimerTimer(); });
    // seAutoRefresh holds the interval that counts; SetRefreshInterval copies it to the toolbar
    // editor.
    When(seAutoRefresh, &TSpinEdit::ValueChanged, [this] { SetRefreshInterval(int(seAutoRefresh->Value())); });
    // A typed interval counts when it is entered; a step of the editor's buttons at once.
    const auto takeToolbarInterval = [this] {
        // A text that is no number leaves the interval as it is, and the call below writes the old
        // value back into the editor.
        if (const std::optional<int> seconds = statistics::ToolbarRefreshInterval(edAutorefresh->text()))
            seAutoRefresh->SetValue(*seconds);
        // Needed although seAutoRefresh has a handler of its own: with 10 set and 5 typed, the
        // value stays 10, no change is signalled, and the editor would go on showing 5.
        SetRefreshInterval(int(seAutoRefresh->Value()));
    };
    When(edAutorefresh, &QAbstractSpinBox::editingFinished, takeToolbarInterval);
    When(edAutorefresh, &TSpinEdit::ValueChanged, [this, takeToolbarInterval] {
        // While the user types, the line edit counts as modified and the value waits for
        // editingFinished; otherwise typing 30 would apply the 3 first. Text set by the program
        // clears that mark. The line edit is looked up as a child because lineEdit() is protected.
        if (!edAutorefresh->findChild<QLineEdit*>()->isModified())
            takeToolbarInterval();
    });
    When(chEnableDatabaseAlerts, &QCheckBox::toggled, [this](bool on) { chEnableDatabaseAlertsPropertiesChange(on); });
    When(&tiAlerts, &QTimer::timeout, [this] { tiAlertsTimer(); });
    When(&tiAlertAnimation, &QTimer::timeout, [this] { tiAlertAnimationTimer(); });
    // Opening the page also ends the blinking and hides the label, in pcDatabaseStatisticsChange.
    When(laNewAlert, &TAlertLabel::Clicked, [this] { pcDatabaseStatistics->SetActivePage(tsDatabaseAlerts); });
    When(tlDBAlerts, &TTreeList::NodeActivated, [this](TTreeNode* node) { tlDBAlertsDblClick(node); });
}

void TfmDatabaseStatistic::ObjectActionsUpdate()
{
    // The base class goes first, so that the groups below are updated from the current state of
    // the actions.
    TfmBaseDBDependTool::ObjectActionsUpdate();
    // A maximized window has no size to restore: the command leaves the bars.
    aDefaultSize->setVisible(aDefaultSize->isEnabled());
    for (TNavGroup* group : {ngSession, ngTablespace, ngDatabaseAlerts})
        UpdateNavBarGroupActions(group);
}

void TfmDatabaseStatistic::SetRefreshInterval(int seconds)
{
    {
        // Without the blocker the editor's ValueChanged would call takeToolbarInterval, which
        // calls this method again.
        const QSignalBlocker blocker(edAutorefresh);
        edAutorefresh->SetValue(seconds);
    }
    tiRefresh.setInterval(std::chrono::seconds(seconds));
    // Zero has to stop the timer, since a QTimer with interval 0 fires whenever the event loop is
    // idle. A start also restarts the count, so the next tick is a full interval away.
    seconds != 0 ? tiRefresh.start() : tiRefresh.stop();
}

void TfmDatabaseStatistic::tiRefreshTimerTimer()
{
    // Set before the refresh, so that the page code can tell this run from a manual one.
    m_autoRefreshTick = true;
    RefreshCurrentPage();
}

void TfmDatabaseStatistic::DatabaseChanged()
{
    m_autoRefreshTick = false;
    ResetStatistics();
    // False without a database, which hides the catalog pages as well. Last Analyze and Database
    // Alerts are not in the list below and keep their tabs.
    const bool catalog = GetManagerDatabase() && GetManagerDatabase()->HasCatalogPrivileges;
    for (TTabSheet* page : {tsSystemStatistics, tsSessions, tsStorage, tsSGA, tsWaitEvents, tsLatches})
        page->SetTabVisible(catalog);
    // Comes before the early return, so that the old database's session is given up even when no
    // new one follows.
    ReleaseAlertSession();
    if (!GetManagerDatabase())
        return;
    PrepareAlertSession();
    // Restarts the count, as the page is read right below.
    SetRefreshInterval(int(seAutoRefresh->Value()));
    RefreshCurrentPage();
}

charts::IPieChart* TfmDatabaseStatistic::CreatePieChart(const char* name, const charts::TPieChartSpec& spec)
{
    charts::IPieChart* chart = ChartKit().CreatePieChart(spec, Unplaced());
    chart->Widget()->setObjectName(name);
    return chart;
}

void TfmDatabaseStatistic::ResetStatistics()
{
    chvHitRatios->Clear();
    for (charts::IPieChart* chart : {chvCpu, chvSgaMemory, chvSharedPool})
        chart->Clear();
    m_topSessions.clear();
    m_focusedSession = {};
    // A previous sample from another database would make the next difference meaningless.
    m_previousSample = {};
    for (TQueryDataGrid* grid : paClient->findChildren<TQueryDataGrid*>())
        grid->Close();
}

/// With SharedConnection the checks run on the database's own session; else on one of the window's, which logs on
/// as the database's does.
void TfmDatabaseStatistic::PrepareAlertSession()
{
    // The caller has checked that a database is set.
    TOraDatabase& database = *GetManagerDatabase();
    if (database.SharedConnection) {
        // Points to a session that belongs to the database; ReleaseAlertSession drops the pointer
        // and does not log it off.
        m_alertSession = &database.GetSession();
        return;
    }
    m_alertSession = &m_ownAlertSession;
    // The logon data must be in place before LogOn uses it.
    m_ownAlertSession.AssignLogon(database.GetSession());
    m_ownAlertSession.LogOn();
}

void TfmDatabaseStatistic::ReleaseAlertSession()
{
    // Waits for a check that is running, which uses the session.
    m_alertWorker.reset();
    m_alertSession = nullptr;
    m_ownAlertSession.LogOff();
}

void TfmDatabaseStatistic::FormDestroy()
{
    // The timers stop first, so that no tick starts new work while the window is taken apart.
    tiAlerts.stop();
    tiRefresh.stop();
    // The grid outlives the members that its painting reads.
    dgdProcess->Grid().Context().OnRowBackground = nullptr;
    ReleaseAlertSession();
    TfmBaseDBDependTool::FormDestroy();
}

TOracleSession& TfmDatabaseStatistic::Session() const
{
    // Requires a database; callers test GetManagerDatabase() first.
    return GetManagerDatabase()->GetSession();
}

void TfmDatabaseStatistic::pcDatabaseStatisticsChange()
{
    m_autoRefreshTick = false;
    if (pcDatabaseStatistics->ActivePage() == tsDatabaseAlerts) {
        // The user now sees the alerts, so the notice has done its work. The tick count starts
        // from 0 for the next alert.
        tiAlertAnimation.stop();
        m_animationTicks = 0;
        laNewAlert->hide();
    }
    if (GetManagerDatabase())
        RefreshCurrentPage();
}

void TfmDatabaseStatistic::RefreshCurrentPage()
{
    // The refresh timer keeps running without a database, so this test is what ends such a tick.
    if (!GetManagerDatabase())
        return;
    const TTabSheet* page = pcDatabaseStatistics->ActivePage();
    if (page == tsSessions)
        RefreshSessions();
    else if (page == tsStorage)
        RefreshStorage();
    else if (page == tsSGA)
        RefreshSga();
    // Pages with a method of their own are not in the table, so at most one of the two parts reads
    // data. The alerts page has neither and is left as it is.
    for (const TGridPage& grid : GridPages) {
        if (page == this->*grid.Page)
            (this->*grid.Grid)->Show(Session(), grid.Sql(*GetManagerDatabase()), grid.GroupField);
    }
}

void ShowDatabaseStatistics(TOraDatabase& database)
{
    ShowDatabaseTool<TfmDatabaseStatistic>(database);
}

charts::IChartKit& ChartKit()
{
    // The chart kit comes from the program module named "charts", so this code depends on its
    // interface alone.
    return ProgramModuleAs<charts::IChartKit>("charts");
}

} // namespace quillon
