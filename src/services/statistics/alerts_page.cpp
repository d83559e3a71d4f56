// The Database Alerts page of the database statistics window, and the monitor that fills it: one check at a time runs
// on the window's alert worker, and its rows come back to the GUI thread, which alone keeps the list and the checks'
// state.

#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"
#include "foundation/date_pattern.h"
#include "foundation/files.h"
#include "foundation/format_settings.h"
#include "server/explorer_routes.h"
#include "services/statistics/statistics_window.h"
#include "settings/app_settings.h"

namespace quillon {
namespace {

constexpr int AnimationTicks = 9;
const QString AlertLogFilter = QStringLiteral("Any file (*.*)|*.*");

QIcon AlarmIcon(AlertSignificance significance)
{
    switch (significance) {
    case AlertSignificance::Critical:
        return Icon("dialog-error");
    case AlertSignificance::Warning:
        return Icon("dialog-warning");
    case AlertSignificance::Notice:
        return Icon("dialog-information");
    case AlertSignificance::Detail:
        break;
    }
    return {};
}

/// The date and time an alert was raised, in the system's short date and long time.
QString AlertTimestamp()
{
    const TFormatSettings& settings = TFormatSettings::System();
    return FormatDateTime(settings.ShortDateFormat + " " + settings.LongTimeFormat, QDateTime::currentDateTime(),
                          settings);
}

} // namespace

void TfmDatabaseStatistic::chEnableDatabaseAlertsPropertiesChange(bool on)
{
    aMonitorStart->setChecked(on);
    if (!on) {
        tiAlerts.stop();
        laNewAlert->hide();
        return;
    }
    if (!tiAlerts.isActive())
        tiAlerts.start(m_schedule.CheckInterval);
}

void TfmDatabaseStatistic::tiAlertsTimer()
{
    if (!chEnableDatabaseAlerts->isChecked() || !m_alertSession)
        return;
    if (IsCheckRunning()) {
        tiAlerts.start(m_schedule.CheckInterval);
        return;
    }
    const TAlertSchedule::TStep step = m_schedule.Tick(GetOraAppSettings().GetToolOptions().MonitoringAlerts);
    if (step.Start)
        StartCheck(*step.Start);
    tiAlerts.start(step.NextTick);
}

void TfmDatabaseStatistic::StartCheck(int check)
{
    auto rows = std::make_shared<QList<TAlertResultRow>>();
    TOracleSession* session = m_alertSession;
    const QString sql = AlertChecks().at(check).Sql;
    // One thread serves every check of the session: a thread each, started and ended every few seconds, would leave
    // memory behind in the allocator's arenas of threads that overlapped.
    if (!m_alertWorker) {
        m_alertWorker = std::make_unique<TJobThread>();
        // Closing the window, or turning it to another database, does not wait for a slow check to end by itself. A
        // session shared with the database may be in another thread's call, which is not the window's to break.
        if (session == &m_ownAlertSession)
            m_alertWorker->OnInterrupt = [session] { session->BreakExecution(); };
    }
    m_alertWorker->Queue(
        [rows, session, sql](TSafeThread&) {
            const TQueryRows result = ReadQueryRows(*session, sql);
            *rows = NamedRows(result.Fields, result.Rows);
        },
        // A check that fails, as one that the user lacks the rights for, raises nothing and the round goes on.
        [this, check, rows](const std::exception_ptr& error) { oqDBAlertThreadFinished(check, *rows, bool(error)); });
}

void TfmDatabaseStatistic::oqDBAlertThreadFinished(int check, const QList<TAlertResultRow>& rows, bool failed)
{
    if (!failed)
        AddAlerts(m_monitor.TakeResult(check, rows, AlertTimestamp()));
    m_schedule.Finished();
}

void TfmDatabaseStatistic::AddAlerts(const QList<TDatabaseAlert>& alerts)
{
    if (alerts.isEmpty())
        return;
    {
        const TUpdateLock lock(*tlDBAlerts);
        for (const TDatabaseAlert& alert : alerts)
            AddAlertRow(alert);
    }
    ShowNewAlert();
}

void TfmDatabaseStatistic::AddAlertRow(const TDatabaseAlert& alert)
{
    TTreeNode* node = tlDBAlerts->Add({alert.Message, alert.Check, alert.Value, SignificanceText(alert.Significance),
                                       int(alert.Significance), alert.Timestamp});
    node->SetImage(AlarmIcon(alert.Significance));
    for (const QString& detail : alert.Details)
        node->Add({detail, {}, {}, {}, int(AlertSignificance::Detail), {}});
    tlDBAlerts->SetExpanded(node);
}

QList<TDatabaseAlert> TfmDatabaseStatistic::Alerts() const
{
    QList<TDatabaseAlert> alerts;
    for (const TTreeNode* node : tlDBAlerts->Nodes()) {
        TDatabaseAlert alert{node->Text(5),          static_cast<AlertSignificance>(node->Value(4).toInt()),
                             node->Value(1).toInt(), node->Text(2),
                             node->Text(0),          {}};
        for (const TTreeNode* detail : node->Children())
            alert.Details << detail->Text(0);
        alerts << alert;
    }
    return alerts;
}

void TfmDatabaseStatistic::ShowNewAlert()
{
    laNewAlert->show();
    m_animationTicks = 0;
    tiAlertAnimation.start();
}

/// The label blinks nine times, then stays.
void TfmDatabaseStatistic::tiAlertAnimationTimer()
{
    laNewAlert->setVisible(!laNewAlert->isVisible());
    if (++m_animationTicks < AnimationTicks)
        return;
    QFont font = laNewAlert->font();
    font.setUnderline(false);
    laNewAlert->setFont(font);
    tiAlertAnimation.stop();
    laNewAlert->show();
    m_animationTicks = 0;
}

/// Leads from an alert to the page or tool that deals with it.
void TfmDatabaseStatistic::tlDBAlertsDblClick(TTreeNode* node)
{
    if (!node || node->Parent())
        return;
    switch (node->Value(1).toInt()) {
    case 2:
        if (routes::explorer::RecompileObjects)
            routes::explorer::RecompileObjects(*GetManagerDatabase(), {});
        break;
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        pcDatabaseStatistics->SetActivePage(tsSessions);
        break;
    case 5:
        pcDatabaseStatistics->SetActivePage(tsSGA);
        break;
    case 0:
    case 1:
    case 3:
        pcDatabaseStatistics->SetActivePage(tsStorage);
        break;
    default:
        break;
    }
}

void TfmDatabaseStatistic::aSaveAlertsExecute()
{
    const std::optional<QString> file =
        PromptSaveFile(this, {.Title = "Save alerts log data", .Filter = AlertLogFilter});
    if (file)
        WriteFileSafely(*file, WriteAlertLog(Alerts()));
}

void TfmDatabaseStatistic::aLoadAlertsExecute()
{
    const std::optional<QString> file = PromptOpenFile(this, {.Filter = AlertLogFilter});
    if (!file)
        return;
    const bool monitoring = tiAlerts.isActive();
    tiAlerts.stop();
    const QList<TDatabaseAlert> alerts = ReadAlertLog(ReadFileBytes(*file));
    {
        const TUpdateLock lock(*tlDBAlerts);
        tlDBAlerts->Clear();
        for (const TDatabaseAlert& alert : alerts)
            AddAlertRow(alert);
    }
    if (monitoring)
        tiAlerts.start(m_schedule.CheckInterval);
}

} // namespace quillon
