/*
 * Builds and tears down a frame's tree of grid levels: a root over the frame's own data set, and
 * details that each run a query of their own. CreateLevels makes the root and then restores its
 * stored details; AddLevel enters a detail in m_infos, and Open gives it a data set that suits the
 * grid mode. The root has no entry in m_infos, so a failed lookup there stands for the root.
 * Levels are removed through DeleteLevel, which drops the entries of the whole subtree before the
 * level itself.
 */
#include "datagrid/frame/parts.h"

#include "datagrid/dialogs/add_grid_level.h"
#include "shell/windows/child_window.h"

#include <QTimer>

namespace quillon {
namespace {

// Takes the highest number at the end of the details' names plus one, so gaps are not filled:
// beside "View_0_0" and "View_0_2" the next is "View_0_3". An ending that is no number counts as
// 0, and the first detail gets 0.
QString FreeDetailName(const TGridLevel& master)
{
    int number = 0;
    for (const auto& detail : master.Details())
        number = std::max(number, detail->Name.section(u'_', -1).toInt() + 1);
    return Format("%s_%d", master.Name, number);
}

} // namespace

TFrameLevels::TFrameLevels(TBaseDataFrame& frame) : m_frame(frame)
{
    const auto hasSibling = [&frame](bool next) {
        const TGridLevel* level = frame.GetFocusedLevel();
        return level && (next ? level->Master()->Details().back() : level->Master()->Details().front()).get() != level;
    };
    frame.EnableWhen(frame.aNextTab, [=] { return hasSibling(true); });
    frame.EnableWhen(frame.aPrevTab, [=] { return hasSibling(false); });
    frame.WhenExecuted(frame.aNextTab, [&frame] { frame.dgData->SwitchTab(1); });
    frame.WhenExecuted(frame.aPrevTab, [&frame] { frame.dgData->SwitchTab(-1); });

    // Without grouping, a level can be expanded only if it has details and all rows are loaded.
    frame.EnableWhen({frame.aExpandAll, frame.aCollapseAll}, [&frame] {
        const TGridLevel* level = frame.GetFocusedLevel();
        return level && level->Kind() == GridViewKind::Table
               && (!level->Grouping().isEmpty() || (!level->Details().empty() && frame.IsLoadAllRows()));
    });
    frame.WhenExecuted(frame.aExpandAll, [&frame] { frame.dgData->FocusedView()->SetAllExpanded(true); });
    frame.WhenExecuted(frame.aCollapseAll, [&frame] { frame.dgData->FocusedView()->SetAllExpanded(false); });

    frame.EnableWhen(frame.aAddLevel, [&frame] {
        return frame.GetFocusedLevel() && frame.GetDatabase() && frame.GetRootLevel()->Kind() == GridViewKind::Table;
    });
    frame.WhenExecuted(frame.aAddLevel, [this] {
        m_frame.PostChanges();
        TGridLevel* master = m_frame.GetFocusedLevel();
        if (TLevelDefinition definition; RunDialog<TfmOraAddGridLevel>(m_frame, master, definition))
            AddLevel(*master, definition);
    });
    frame.EnableWhen(frame.aDeleteLevel,
                     [&frame] { return frame.GetFocusedLevel() && !frame.GetFocusedLevel()->IsTopLevel(); });
    frame.WhenExecuted(frame.aDeleteLevel, [this] {
        if (!m_frame.ConfirmPostChanges(true))
            return;
        // The view whose menu gave the command goes with the level.
        TGridLevel* level = m_frame.GetFocusedLevel();
        // The level is also the timer's context object, so the call is dropped if the level is
        // destroyed before it runs.
        QTimer::singleShot(0, level, Guarded([this, level] { DeleteLevel(*level); }));
    });
}

void TFrameLevels::CreateLevels()
{
    const QString name = "View_0";
    LocateStorage();
    const TfmBaseChild* host = m_frame.GetHostForm();
    TGridLevel& root = m_frame.dgData->Root().AddDetail(&m_frame.GetDataSet(), host ? host->GetObjectName() : QString(),
                                                        m_frame.FixedViewKind.value_or(StoredKind(name)));
    root.Name = name;
    m_frame.SetupLevel(root);
    for (const auto signal : {&TGridLevel::SortingChanged, &TGridLevel::FilterChanged}) {
        m_frame.When(&root, signal, [this, &root, signal] {
            // A requery is needed only where the server does the filtering or sorting; otherwise
            // the rows at hand suffice and just the panels change.
            if (signal == &TGridLevel::FilterChanged ? root.ServerFiltering : root.ServerSorting)
                m_frame.RequeryLater();
            m_frame.UpdateAllStatusPanels();
        });
    }
    if (m_gridKey.isEmpty())
        return m_frame.dgData->ViewOf(root)->ApplyBestFit();
    RestoreViewLayout(root);
    // The rows were queried before the stored sorting was known, so a server that sorts must be
    // asked again.
    if (root.ServerSorting && !root.Sorting().isEmpty())
        m_frame.RequeryLater();
    RestoreStoredLevels(root);
}

void TFrameLevels::ClearLevels()
{
    if (TGridLevel* root = m_frame.GetRootLevel()) {
        // The layouts are saved while the levels and their entries still exist, since DeleteLevel
        // removes both.
        RunReportingErrors([this] { SaveLayouts(); });
        DeleteLevel(*root);
    }
}

void TFrameLevels::AddLevel(TGridLevel& master, const TLevelDefinition& definition, const QString& storedName)
{
    const QString name = storedName.isEmpty() ? FreeDetailName(master) : storedName;
    TGridLevel& level = master.AddDetail(nullptr, definition.Caption, definition.Kind);
    level.Name = name;
    level.MasterKeyFieldNames = definition.MasterFields;
    level.DetailKeyFieldNames = definition.DetailFields;
    // A new entry goes to the end, which keeps masters before their details. The list never moves
    // its entries, so pointers from FindByLevel outlast later additions. Only a restored level,
    // which comes with a stored name, waits for a layout.
    m_infos.push_back({definition, &level, nullptr, !storedName.isEmpty()});
    try {
        Open(m_infos.back());
    } catch (...) {
        DeleteLevel(level);
        throw;
    }
}

void TFrameLevels::Open(TLevelInfo& info)
{
    TGridLevel& level = *info.Level;
    // With all rows loaded, the detail reads the rows of all masters once through Sql. Otherwise
    // it runs SqlPar, bound to the master's data set, for one master at a time.
    level.FollowsMaster = !m_frame.IsLoadAllRows();
    auto dataSet = level.FollowsMaster ? m_frame.CreateDetailDataSet(info.SqlPar, level.Master()->DataSet())
                                       : m_frame.CreateDetailDataSet(info.Sql, nullptr);
    HookDataSetEvents(m_frame, *dataSet);
    level.SetDataSet(dataSet.get());
    // This may release the data set of an earlier opening, so the level has to point to the new
    // one by now.
    info.DataSet = std::move(dataSet);
    if (level.FollowsMaster) {
        level.SetFilter({});
        level.SetSorting({});
    } else {
        level.SetFilter(TFilterCriteria(level.Filter()));
    }
    m_frame.OpenDataSet(level);
}

// The level must have an entry in m_infos, because the result of FindByLevel is used without a
// test.
void TFrameLevels::LevelOpened(TGridLevel& level)
{
    if (const int rowId = level.ColumnIndex("ROWID"); rowId >= 0 && !TableOf(level).isEmpty())
        level.Columns()[rowId].Visible = false;
    // The flag is cleared as it is read, so a later reopening, as after a change of mode, does not
    // put the stored layout over the current one.
    if (std::exchange(FindByLevel(level)->LayoutPending, false))
        RestoreViewLayout(level);
    // A hidden column cannot take a key: typing and the commands of the focused cell start on the first shown one.
    if (const QList<int> visible = level.VisibleColumns(); !visible.isEmpty() && !visible.contains(level.FocusedColumn))
        level.FocusedColumn = visible.first();
    level.LayoutChanged();
}

void TFrameLevels::RequeryDetails()
{
    // A master stands before its details, and nothing may be opened while a worker has it.
    m_frame.WhenIdle([this] {
        // Errors are caught for each detail, so one failing query does not keep the others from
        // opening.
        for (TLevelInfo& info : m_infos)
            RunReportingErrors([&] { Open(info); });
        if (TGridLevel* root = m_frame.GetRootLevel())
            emit root->DetailsChanged();
    });
}

void TFrameLevels::DeleteLevel(TGridLevel& level)
{
    // Forget walks the details of the level, so it has to run before they are destroyed.
    Forget(level);
    level.Master()->DeleteDetail(level);
    m_frame.Parts().Pages.Update();
}

void TFrameLevels::Forget(const TGridLevel& level)
{
    for (const auto& detail : level.Details())
        Forget(*detail);
    m_infos.remove_if([&](const TLevelInfo& info) { return info.Level == &level; });
}

TLevelInfo* TFrameLevels::FindByLevel(const TGridLevel& level)
{
    const auto found = std::find_if(m_infos.begin(), m_infos.end(), [&](const auto& i) { return i.Level == &level; });
    return found == m_infos.end() ? nullptr : &*found;
}

QString TFrameLevels::TableOf(const TGridLevel& level)
{
    const TLevelInfo* info = FindByLevel(level);
    return info ? info->TableName : m_frame.TableName();
}

} // namespace quillon
