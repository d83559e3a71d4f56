#include "controls/core/busy_cursor.h"
#include "datagrid/frame/parts.h"
#include "settings/app_settings.h"
#include "shell/windows/child_window.h"

#include <QScopedValueRollback>
#include <QTimer>

namespace quillon {
namespace {

const QString GridModeValue = QStringLiteral("GridMode");
/// By GridMode.
const QStringList& GridModeNames()
{
    static const QStringList value = {"Load All Rows", "Load Visible Rows", "Default"};
    return value;
}

} // namespace

void TBaseDataFrame::RefreshData()
{
    if (IsBusy())
        return;
    CloseData();
    m_transactionPrompt = UsesTransactionPrompt();
    StaticOptions.Load(m_database);
    LoadGridMode();
    ResetRecordLimit();
    if (m_tableName.isEmpty())
        ExecuteQuery();
    else
        OpenData(StaticOptions.SelectAll);
}

void TBaseDataFrame::OpenData(bool fetchAll)
{
    if (m_building)
        return;
    PostChanges();
    if (!GetRootLevel()) {
        m_transactionPrompt = UsesTransactionPrompt();
        LoadGridMode();
        ResetRecordLimit();
    }
    m_fetchAll = fetchAll;
    if (fetchAll)
        Counts.LimitOffset = 0;
    OpenTableData(!IsPaged());
}

void TBaseDataFrame::ResetRecordLimit()
{
    Counts.LimitEnabled = !StaticOptions.SelectAll && SupportsRecordLimit();
    Counts.LimitOffset = 0;
    if (Counts.LimitCount == 0)
        Counts.LimitCount = std::max(StaticOptions.LimitRecords, 1);
    RecordLimitEdit->SetValue(Counts.LimitCount);
}

void TBaseDataFrame::ExecuteQuery()
{
    const TBusyCursor busy(true);
    BeforeExecute();
    try {
        DoOpenDataSet(GetDataSet());
    } catch (...) {
        GetDataSet().Close();
        StopTiming();
        throw;
    }
    StopTiming();
    AfterExecute();
}

void TBaseDataFrame::RerunQuery()
{
    const TBusyCursor busy(true);
    CloseForRefresh();
    StartTiming();
    const auto stop = qScopeGuard([this] { StopTiming(); });
    ExecuteDataSet();
}

void TBaseDataFrame::ReopenData()
{
    if (IsBusy() || !ReturnsRows())
        return;
    PostChanges();
    m_rowAfterOpen = GetDataSet().Row();
    Counts.TotalCount = TRecordCounts::Unknown;
    if (m_tableName.isEmpty())
        ExecuteQuery();
    else
        OpenData(m_fetchAll);
}

void TBaseDataFrame::RequeryLater()
{
    if (std::exchange(m_requeryQueued, true))
        return;
    const auto requery = [this] {
        if (!std::exchange(m_requeryQueued, false))
            return;
        Counts.LimitOffset = 0;
        OpenData(m_fetchAll);
    };
    QTimer::singleShot(0, this, Guarded([this, requery] { WhenIdle(requery); }));
}

void TBaseDataFrame::RefreshAllDataSets()
{
    if (IsBusy())
        return;
    const TBusyCursor busy(true);
    for (const TGridLevel* level : dgData->Levels()) {
        if (TDataSet* data = level->Data()) {
            data->Refresh();
            if (IsLoadAllRows())
                data->FetchAll();
        }
    }
}

void TBaseDataFrame::DoOpenDataSet(TDataSet& dataSet)
{
    const TControlsLock lock(dataSet);
    dataSet.Open();
    if (IsLoadAllRows())
        dataSet.FetchAll();
}

void TBaseDataFrame::LoadRemainingRows()
{
    const TBusyCursor busy(true);
    const TControlsLock lock(GetDataSet());
    GetDataSet().FetchAll();
}

void TBaseDataFrame::OpenDataSet(TGridLevel& level)
{
    const TBusyCursor busy(true);
    DoOpenDataSet(*level.DataSet());
    AfterOpenDataSet(level);
}

void TBaseDataFrame::AfterOpenDataSet(TGridLevel& level)
{
    SetupLevel(level);
    m_parts->Levels.LevelOpened(level);
    m_parts->Pages.Update();
}

void TBaseDataFrame::BeforeExecute()
{
    if (!GetRootLevel())
        LoadGridMode();
    GetDataSet().Close();
    GetDataSet().ReadOnly = false;
    Counts.FetchedCount = 0;
    StartTiming();
}

void TBaseDataFrame::StartTiming()
{
    m_executing = true;
    m_sinceStart.start();
    UpdateAllStatusPanels();
}

void TBaseDataFrame::StopTiming()
{
    if (m_sinceStart.isValid())
        m_executeTime = m_sinceStart.elapsed();
    m_sinceStart.invalidate();
    m_executing = false;
    UpdateAllStatusPanels();
}

void TBaseDataFrame::AfterExecute()
{
    BuildAfterExecute();
    BecameIdle();
}

void TBaseDataFrame::BuildAfterExecute()
{
    {
        const QScopedValueRollback building(m_building, true);
        AfterOpen();
    }
    FollowRows();
    if (Counts.TotalCount < 0 && !GetOraAppSettings().GetToolOptions().TableEditor.DoNotRecCount)
        CountRecords();
    m_parts->Pages.Update();
}

void TBaseDataFrame::AfterOpen()
{
    UpdateReadOnlyState();
    if (TGridLevel* root = GetRootLevel())
        SetupLevel(*root);
    else
        m_parts->Levels.CreateLevels();
    if (const int row = std::exchange(m_rowAfterOpen, 0); row > 0)
        GetDataSet().SetRow(row);
}

void TBaseDataFrame::CloseData()
{
    m_requeryQueued = false;
    m_whenIdle.clear();
    // An editor in a detail must not outlive its level, and what it holds is not posted.
    dgData->CancelEditors();
    m_parts->Levels.ClearLevels();
    GetDataSet().Close();
    GetDataSet().SetFilter({});
    Counts.FetchedCount = 0;
    Counts.TotalCount = TRecordCounts::Unknown;
}

void TBaseDataFrame::CloseForRefresh()
{
    CloseData();
    m_transactionPrompt = UsesTransactionPrompt();
    ChangesPosted = true;
}

bool TBaseDataFrame::IsLoadAllRows() const
{
    return m_gridMode == GridMode::LoadAllRows || (m_gridMode == GridMode::Default && StaticOptions.LoadAllRowsMode);
}

void TBaseDataFrame::LoadGridMode()
{
    const TfmBaseChild* host = GetHostForm();
    if (!host || host->FormStorage.Key.isEmpty())
        return;
    IgnoringErrors([&] {
        const qsizetype stored = GridModeNames().indexOf(host->FormStorage.ReadString(GridModeValue));
        m_gridMode = stored < 0 ? GridMode::Default : static_cast<GridMode>(stored);
    });
}

void TBaseDataFrame::StoreGridMode(GridMode mode)
{
    m_gridMode = mode;
    if (const TfmBaseChild* host = GetHostForm())
        IgnoringErrors([&] { host->FormStorage.WriteString(GridModeValue, GridModeNames()[static_cast<int>(mode)]); });
}

void TBaseDataFrame::SetGridMode(GridMode mode)
{
    PostChanges();
    const bool loadedAll = IsLoadAllRows();
    StoreGridMode(mode);
    if (IsLoadAllRows() == loadedAll || !ReturnsRows())
        return;
    SetupLevel(*GetRootLevel());
    if (!GetRootLevel()->AllowSorting)
        GetRootLevel()->SetSorting({});
    if (IsLoadAllRows() && !GetDataSet().AllFetched())
        LoadRemainingRows();
    m_parts->Levels.RequeryDetails();
    UpdateAllStatusPanels();
}

} // namespace quillon
