#pragma once

#include "controls/editors/spin_edit.h"
#include "controls/panels/page_control.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "foundation/safe_thread.h"
#include "oracle/session.h"
#include "services/alerts/alert_monitor.h"
#include "services/modules/charts/chart_kit.h"
#include "services/statistics/query_data_grid.h"
#include "services/statistics/query_grid.h"
#include "services/statistics/statistics_model.h"
#include "shell/windows/tool_window.h"
#include "sqleditor/memo/sql_memo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include <QSet>

namespace quillon {

/// A red label that underlines while it is pointed at, and answers a click.
class TAlertLabel : public QLabel {
    Q_OBJECT

public:
    explicit TAlertLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void Clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetUnderlined(bool underlined);
};

/// The refresh interval in seconds: its buttons step no lower than `Lowest`, while a typed value is taken as it is,
/// 0 included.
class TRefreshIntervalEdit : public TSpinEdit {
public:
    static constexpr qint64 Lowest = 10;

    using TSpinEdit::TSpinEdit;

    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
};

/// The figures of a running instance, read from its V$ and dictionary views on eight pages, and a monitor that checks
/// the database for alert conditions in the background. The visible page is read again on Refresh, on a page change
/// and by the auto refresh timer. Lives on the GUI thread; only the alert checks run on a worker of their own.
class TfmDatabaseStatistic : public TfmBaseDBDependTool {
public:
    TfmDatabaseStatistic();
    ~TfmDatabaseStatistic() override;

    CollectionKind GetObjectKind() const override { return CollectionKind::DatabaseStatistics; }
    QString GetObjectName() const override;
    QString GetWindowListCaption() const override { return GetObjectName(); }
    void UpdateCaption() override;

    /// What the page refresh, the Refresh command and the auto refresh timer run.
    void RefreshCurrentPage();
    /// The alerts as the page lists them.
    QList<TDatabaseAlert> Alerts() const;
    /// For tests: the SID and SERIAL# of the focused session, and the top sessions.
    std::pair<QString, QString> FocusedSession() const { return m_focusedSession; }
    const QSet<QString>& TopSessions() const { return m_topSessions; }
    /// For tests, which cannot wait 96 seconds for a round of checks.
    TAlertSchedule& AlertSchedule() { return m_schedule; }
    bool IsCheckRunning() const { return m_alertWorker && m_alertWorker->Pending() > 0; }

    CONTROL(TPageControl, pcDatabaseStatistics);
    CONTROL(TTabSheet, tsSystemStatistics, "System Statistics");
    CONTROL(TTabSheet, tsLastAnalyze, "Last Analyze Stats");
    CONTROL(TTabSheet, tsSessions, "Sessions");
    CONTROL(TTabSheet, tsStorage, "Storage");
    CONTROL(TTabSheet, tsSGA, "SGA");
    CONTROL(TTabSheet, tsWaitEvents, "Wait Events");
    CONTROL(TTabSheet, tsLatches, "Latches");
    CONTROL(TTabSheet, tsDatabaseAlerts, "Database Alerts");
    CONTROL(TQueryDataGrid, dgSystemStatistics);
    CONTROL(TQueryDataGrid, dgLastAnalyze);
    CONTROL(TQueryDataGrid, dgWaitEvents);
    CONTROL(TQueryDataGrid, dgLatches);

    // Sessions.
    CONTROL(TQueryDataGrid, dgdProcess);
    CONTROL(TSplitter, spDetails, Qt::Vertical);
    CONTROL(TPageControl, pcDetails);
    CONTROL(TTabSheet, tsHitRatios, "Hit Ratios");
    CONTROL(TTabSheet, tsProcess, "Process");
    CONTROL(TTabSheet, tsLocks, "Locks");
    CONTROL(TTreeList, tlHitRatios);
    CONTROL(TTreeList, tlSessionHitRatio);
    charts::ILineChart* const chvHitRatios = CreateHitRatioChart("chvHitRatios");
    charts::IPieChart* const chvCpu = CreatePieChart("chvCpu", {.Title = "CPU Usage by Sessions", .Size = 0.5});
    CONTROL(TTreeList, tlProcessDetail);
    CONTROL(TSQLUniMemo, meTopSQL);
    CONTROL(TTreeList, tlAllLocks);
    CONTROL(TTreeList, tlLockedObjects);
    CONTROL(TTreeList, tlLibraryLocks);

    // Storage.
    CONTROL(TPageControl, pcStorage);
    CONTROL(TTabSheet, tsTablespace, " Tablespace ");
    CONTROL(TTabSheet, tsControlFiles, " Control Files ");
    CONTROL(TTabSheet, tsDataFiles, " Data Files ");
    CONTROL(TTabSheet, tsRbsActivity, "RBS Activity");
    CONTROL(TTreeList, tlTablespaces);
    CONTROL(TSplitter, spSegments, Qt::Vertical);
    CONTROL(QGroupBox, gbSegments, " Segments");
    CONTROL(TSpinEdit, seExtentFilter, 0, std::numeric_limits<int>::max());
    CONTROL(QComboBox, cbSegmentType);
    CONTROL(TTreeList, tlSegments);
    CONTROL(TTreeList, tlControlFiles);
    CONTROL(TTreeList, tlControlFileSections);
    CONTROL(TTreeList, tlDataFiles);
    CONTROL(TTreeList, tlRbsActivity);

    // SGA.
    CONTROL(TPageControl, pcSga);
    CONTROL(TTabSheet, tsSummarySga, "Summary SGA");
    CONTROL(TTabSheet, tsLibraryCache, "Library Cache");
    CONTROL(TTabSheet, tsDictionaryCache, "Data Dictionary Cache");
    charts::IPieChart* const chvSgaMemory = CreatePieChart("chvSgaMemory", {.Size = 0.6, .Turnable = true});
    charts::IPieChart* const chvSharedPool = CreatePieChart("chvSharedPool", {.Size = 0.6, .Turnable = true});
    CONTROL(TQueryDataGrid, dgSgaMemory);
    CONTROL(TQueryDataGrid, dgSharedPool);
    CONTROL(TQueryDataGrid, dgSgaSummary);
    CONTROL(TQueryDataGrid, dgLibraryCache);
    CONTROL(TQueryDataGrid, dgDictionaryCache);

    // Database alerts.
    CONTROL(TTreeList, tlDBAlerts);

    // The navigation bar and the toolbar.
    CONTROL(TNavGroup, ngRefreshOptions, "Refresh Options");
    CONTROL(TNavGroup, ngSession, "Session");
    CONTROL(TNavGroup, ngTablespace, "Tablespace");
    CONTROL(TNavGroup, ngDatabaseAlerts, "Database Alerts");
    CONTROL(QWidget, paRefreshOptions);
    CONTROL(TRefreshIntervalEdit, seAutoRefresh, 0, std::numeric_limits<int>::max());
    CONTROL(QCheckBox, chEnableDatabaseAlerts, "Monitor database alerts");
    CONTROL(TAlertLabel, laNewAlert, "A new alert has occured");
    CONTROL(TSpinEdit, edAutorefresh, 0, std::numeric_limits<int>::max());
    COMMAND(aRefresh, "Refresh", "view-refresh", "F5");
    COMMAND(aKillSession, "Kill session", "process-stop");
    COMMAND(aDisconnectSession, "Disconnect session", "network-disconnect");
    COMMAND(aStartTrace, "Set SQL Trace", "debug-run");
    COMMAND(aCoalesce, "Coalesce", "merge");
    COMMAND(aClearLog, "Clear log", "edit-clear-history");
    COMMAND(aLoadAlerts, "Load alerts", "document-open");
    COMMAND(aSaveAlerts, "Save alerts", "document-save");
    COMMAND(aMonitorStart, .Caption = "Monitor database alerts", .Icon = "view-visible", .Checkable = true);

    QTimer tiRefresh;
    QTimer tiSwitcher;
    QTimer tiAlerts;
    QTimer tiAlertAnimation;

protected:
    void DatabaseChanged() override;
    TPageControl* GetPageControl() const override { return pcDatabaseStatistics; }
    bool CanCompile() const override { return false; }
    void FormDestroy() override;
    void ObjectActionsUpdate() override;

private:
    charts::ILineChart* CreateHitRatioChart(const char* name);
    charts::IPieChart* CreatePieChart(const char* name, const charts::TPieChartSpec& spec);
    void LayPages();
    void LaySessions();
    void LayStorage();
    void LaySga();
    void ConnectCommands();
    void ResetStatistics();
    void PrepareAlertSession();
    void ReleaseAlertSession();
    TOracleSession& Session() const;
    void pcDatabaseStatisticsChange();

    // Refresh setting.
    void SetRefreshInterval(int seconds);
    void tiRefreshTimerTimer();

    // Sessions.
    void RefreshSessions();
    void dgdProcessFocusedRecordChanged();
    void tiSwitcherTimer();
    void RefreshDetailPage();
    void LoadSystemHitRatios();
    void LoadSessionHitRatio();
    void LoadProcessDetail();
    void LoadCpuChart();
    void LoadLocks(const QString& sid);
    void RunSessionStatement(const QString& statement);
    void aStartTraceExecute();

    // Storage and SGA.
    void RefreshStorage();
    void LoadTablespaces();
    void tlTablespacesFocusedNodeChanged();
    void LoadSegments();
    void LoadControlFiles();
    void LoadDataFiles();
    void LoadRbsActivity();
    void aCoalesceExecute();
    void RefreshSga();
    void FillPie(charts::IPieChart& chart, const TDataSet& rows);

    // Alerts.
    void chEnableDatabaseAlertsPropertiesChange(bool on);
    void tiAlertsTimer();
    void StartCheck(int check);
    void oqDBAlertThreadFinished(int check, const QList<TAlertResultRow>& rows, bool failed);
    void AddAlerts(const QList<TDatabaseAlert>& alerts);
    void AddAlertRow(const TDatabaseAlert& alert);
    void ShowNewAlert();
    void tiAlertAnimationTimer();
    void tlDBAlertsDblClick(TTreeNode* node);
    void aSaveAlertsExecute();
    void aLoadAlertsExecute();

    bool m_autoRefreshTick = false;
    QString m_selectedTablespace;
    std::pair<QString, QString> m_focusedSession;
    QSet<QString> m_topSessions;
    statistics::THitRatioCounters m_previousSample;
    QElapsedTimer m_startTick;

    TOracleSession m_ownAlertSession;
    Handle<TOracleSession> m_alertSession;
    TAlertMonitor m_monitor;
    TAlertSchedule m_schedule;
    TThreadPtr<TJobThread> m_alertWorker; // for the alert session's life
    int m_animationTicks = 0;
};

/// The charts module, loaded at its first use. Throws EError when it cannot be loaded.
charts::IChartKit& ChartKit();

/// Brings forward the database's window, or opens one.
void ShowDatabaseStatistics(TOraDatabase& database);

} // namespace quillon
