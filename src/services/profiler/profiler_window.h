#pragma once

#include "controls/panels/page_control.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "services/profiler/profiler_model.h"
#include "shell/frames/title_panel.h"
#include "shell/windows/tool_window.h"
#include "sqleditor/memo/sql_memo.h"

#include <QTimer>

namespace quillon {

class TOracleQuery;

/// Drives DBMS_PROFILER on the session of a database and shows what it collected: the runs, the units of a run with
/// their share of its time, and a unit's lines with their times, also as tints of its source. It offers to create the
/// profiler's tables in the user's schema when they are missing or incomplete.
class TfmPLSQLProfiler : public TfmBaseDBDependTool {
public:
    TfmPLSQLProfiler();

    CollectionKind GetObjectKind() const override { return CollectionKind::Profiler; }
    QString GetObjectName() const override;
    void UpdateCaption() override;
    QString GetWindowListCaption() const override { return GetObjectName(); }

    profiler::State GetState() const { return m_state; }
    void LoadRuns();
    /// The source of the focused unit, or "Source not available".
    QString GetUnitSource() const;

    CONTROL(TSplitter, spRuns, Qt::Vertical);
    CONTROL(TTitlePanel, paRunsCapt, " Run-specific information  ");
    CONTROL(TTreeList, dgdRunning);
    CONTROL(TTitlePanel, paUnitsCapt, " Information about each library unit in a run ");
    CONTROL(TTreeList, dgdUnits);
    CONTROL(TTitlePanel, paDataCapt, " Data from all profiler runs");
    CONTROL(TPageControl, pcProfilerData);
    CONTROL(TTabSheet, tsData, "Data");
    CONTROL(TTabSheet, tsSource, "Source");
    CONTROL(TTreeList, dgdData);
    CONTROL(TSQLUniMemo, smSource);
    COMMAND(aRefresh, "Refresh", "view-refresh", "F5");
    COMMAND(aExecutionProfiling, "Start profiler", "media-playback-start");
    COMMAND(aPause, "Pause profiler", "media-playback-pause");
    COMMAND(aClearLog, "Clear log", "edit-clear-history");
    COMMAND(aDeleteRuns, "Delete", "edit-delete");

    /// Runs the load that a move in the runs or units asked for; the timer does so 100 ms after the last move.
    void RunPendingLoad();

protected:
    void RefreshContents() override;
    void DatabaseChanged() override;
    bool UsesAliasCaption() const override { return true; }

private:
    enum class Load { None, Units, Lines };

    void StartOrStop();
    void PauseOrResume();
    void FlushData();
    /// Runs a call and shows its return code; the code, or -2 after an error of the server.
    qint64 RunCall(profiler::Call call);
    void SetState(profiler::State state);
    bool CheckProfilerPackage();
    profiler::TablesCheck CheckProfilerTables();
    void LoadUnits();
    void LoadLines();
    void ShowSource();
    void GoToLine(int line);
    void DeleteRun();
    void ClearLog();
    void Schedule(Load load);
    /// Fills a grid with the rows of a query, a column for each field; the fields of keys are hidden.
    void Fill(TTreeList& grid, TOracleQuery& query);
    void ClearGrid(TTreeList& grid);
    /// The column of a field, in any case; -1 when the grid has none.
    static int ColumnOf(const TTreeList& grid, const QString& field);
    /// The focused row's value of a field; empty without one.
    static QString Value(const TTreeList& grid, const QString& field);

    profiler::State m_state = profiler::State::Stopped;
    Load m_pending = Load::None;
    QTimer tiSynh;
    QString m_version;
    bool m_packageFound = false;
};

/// Brings the database's profiler forward, or opens one.
void ShowPLSQLProfiler(TOraDatabase& database);

} // namespace quillon
