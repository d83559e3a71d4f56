/*
 * Builds the profiler window and drives DBMS_PROFILER on the session of the window's database. Its
 * three grids form a chain: the focused run selects the units, and the focused unit selects the
 * lines and the source text. A focus move does not query at once but leaves a pending load that a
 * single-shot timer runs. All calls to the package go through `RunCall`, and the return codes of
 * start, pause and resume decide the state kept in `m_state`, which in turn decides which commands
 * are offered and whether a flush is sent. Before the runs are read, the package and then the
 * tables are checked, with an offer to create or rebuild the latter.
 */
#include "services/profiler/profiler_window.h"

#include "controls/core/busy_cursor.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "metadata/sequences/sequence.h"
#include "metadata/tables/table.h"
#include "metadata/types/object_type.h"
#include "metadata/units/package.h"
#include "oracle/query.h"
#include "oracle/script.h"
#include "services/database_tool.h"

#include <QMenu>

namespace quillon {
namespace {

using profiler::Call;
using ProfilerState = profiler::State;

constexpr int HelpContext = 9212;
constexpr auto SynchronisationDelay = std::chrono::milliseconds(100);
// Stands in for the text itself in the source page, both for a unit type without source and for a
// unit that the collection does not find.
const QString SourceNotAvailable = QStringLiteral("Source not available");

// `Items` is the collection that is searched, so one lookup serves package bodies, type bodies and
// packages alike.
template <class Items>
QString SourceIn(TOraDatabase& database, const QString& name, const QString& owner)
{
    auto* item = database.Get<Items>().FindItem(name, owner);
    return item ? item->GetProperties().GetSource() : SourceNotAvailable;
}

} // namespace

TfmPLSQLProfiler::TfmPLSQLProfiler()
{
    SetHelpContext(this, HelpContext);
    Lay(paClient, Flush{Panes{spRuns,
                              {Column{paRunsCapt, Grow{dgdRunning}}, Column{paUnitsCapt, Grow{dgdUnits}},
                               Grow{Column{paDataCapt, Grow{pcProfilerData}}}}}});
    Lay(pcProfilerData->AddPage(tsData), Flush{dgdData});
    Lay(pcProfilerData->AddPage(tsSource), Flush{smSource});
    pcProfilerData->setTabPosition(QTabWidget::South);
    for (TTreeList* grid : {dgdRunning, dgdUnits, dgdData}) {
        grid->SetReadOnly(true);
        grid->setRootIsDecorated(false);
    }
    smSource->SetReadOnly(true);
    // Single shot, since each focus move starts the timer anew and one load answers a whole series
    // of moves.
    tiSynh.setSingleShot(true);
    tiSynh.setInterval(SynchronisationDelay);

    AddCommands(ngGeneral, {aRefresh, aExecutionProfiling, aPause, aClearLog});
    auto* popup = new QMenu(this);
    LinksOf(popup).Add({aDeleteRuns});
    dgdRunning->SetPopupMenu(popup);
    aPause->setVisible(false);

    // Tests the pointer before the connection, because the window can be without a database when
    // the conditions are evaluated. The other conditions take a copy of this lambda, so it may go
    // out of scope with the constructor.
    const auto connected = [this] { return GetManagerDatabase() && GetManagerDatabase()->IsConnected(); };
    EnableWhen({aRefresh}, connected);
    EnableWhen({aExecutionProfiling}, [this, connected] { return connected() && m_packageFound; });
    EnableWhen({aPause}, [this] { return m_packageFound && m_state != ProfilerState::Stopped; });
    // The log can be cleared while the profiler is stopped or paused, but not while it runs.
    EnableWhen({aClearLog},
               [this, connected] { return connected() && m_packageFound && m_state != ProfilerState::Running; });
    EnableWhen({aDeleteRuns}, [this] { return dgdRunning->FocusedNode() != nullptr; });
    ShowWhen({aPause}, [this] { return m_state != ProfilerState::Stopped; });
    // The units and lines are loaded here directly rather than through the timer, in the order of
    // the chain: `LoadUnits` reads the focused run and `LoadLines` the focused run and unit.
    WhenExecuted(aRefresh, [this] {
        RefreshWindow();
        LoadUnits();
        LoadLines();
    });
    WhenExecuted(aExecutionProfiling, [this] { StartOrStop(); });
    WhenExecuted(aPause, [this] { PauseOrResume(); });
    WhenExecuted(aClearLog, [this] { ClearLog(); });
    WhenExecuted(aDeleteRuns, [this] { DeleteRun(); });
    When(dgdRunning, &TTreeList::FocusedNodeChanged, [this] { Schedule(Load::Units); });
    When(dgdUnits, &TTreeList::FocusedNodeChanged, [this] { Schedule(Load::Lines); });
    When(&tiSynh, &QTimer::timeout, [this] { RunPendingLoad(); });
    When(dgdUnits, &TTreeList::NodeActivated, [this] {
        pcProfilerData->SetActivePage(tsSource);
        ShowSource();
    });
    // The line number is read first, from the row that was activated. `GoToLine` comes last
    // because `ShowSource` replaces the whole text, and switching the page can call it a second
    // time through `OnPageChanged`; a caret set earlier would belong to the old text.
    When(dgdData, &TTreeList::NodeActivated, [this] {
        const int line = Value(*dgdData, "Line").toInt();
        ShowSource();
        pcProfilerData->SetActivePage(tsSource);
        GoToLine(line);
    });
    pcProfilerData->OnPageChanged.Subscribe(this, [this] {
        if (pcProfilerData->ActivePage() == tsSource)
            ShowSource();
    });
}

QString TfmPLSQLProfiler::GetObjectName() const
{
    return GetLocalizedText("sPLSQLProfiler", "PL/SQL Profiler");
}

// With a major version of 2 and a minor of 0 the name becomes "PL/SQL Profiler 2.0"; until a
// version has been read it stands alone.
void TfmPLSQLProfiler::UpdateCaption()
{
    SetCaption(m_version.isEmpty() ? GetObjectName() : GetObjectName() + " " + m_version);
    TfmBaseDBDependTool::UpdateCaption();
}

// The state belongs to the session on which the profiler was started. It is reset before the
// refresh, so that `FlushData` finds it stopped and sends no flush to a session where this window
// has started nothing.
void TfmPLSQLProfiler::DatabaseChanged()
{
    SetState(ProfilerState::Stopped);
    RefreshWindow();
}

// The flush goes first, so that data the package still holds in memory is in the tables before the
// runs are queried.
void TfmPLSQLProfiler::RefreshContents()
{
    FlushData();
    LoadRuns();
}

// The block assigns its result to `ret`, which is bound without a value and read back after the
// execution. A code that has a message is shown here, so callers only choose the next state from
// it: 0 is success, and everything else counts as failure.
qint64 TfmPLSQLProfiler::RunCall(Call call)
{
    TOracleQuery query(GetManagerDatabase()->GetSession(), profiler::CallBlock(call));
    query.Bind("ret", OracleType::Integer, TValue());
    query.Execute();
    const qint64 code = query.Variables.Get("ret").ToInteger();
    if (const std::optional<QString> message = profiler::ReturnCodeMessage(code))
        ShowErrorBox(*message);
    return code;
}

// Changes of the state go through here, so that the texts, the icon and the enabling of the
// commands follow it. Setting `m_state` directly would leave a button that says "Start" while the
// profiler runs.
void TfmPLSQLProfiler::SetState(ProfilerState state)
{
    m_state = state;
    aExecutionProfiling->setText(state == ProfilerState::Stopped ? "Start profiler" : "Stop profiler");
    aExecutionProfiling->setIcon(
        Icon(state == ProfilerState::Stopped ? "media-playback-start" : "media-playback-stop"));
    aPause->setText(state == ProfilerState::Paused ? "Resume profiler" : "Pause profiler");
    ObjectActionsUpdate();
}

void TfmPLSQLProfiler::StartOrStop()
{
    // Stopping also covers a paused profiler. The refresh has to come before the state changes,
    // because `FlushData` does nothing once the state is `Stopped`. The state is then `Stopped`
    // whatever code the stop call returns.
    if (m_state != ProfilerState::Stopped) {
        RefreshContents();
        SetState(ProfilerState::Stopped);
        RunCall(Call::Stop);
        return;
    }
    SetState(RunCall(Call::Start) == 0 ? ProfilerState::Running : ProfilerState::Stopped);
}

void TfmPLSQLProfiler::PauseOrResume()
{
    // The direction is taken from the state before the call. From `Running`, code 0 leads to
    // `Paused`; from `Paused`, code 0 leads back to `Running`; any other code ends in `Stopped`,
    // from where the user can start again.
    const bool pausing = m_state == ProfilerState::Running;
    const qint64 code = RunCall(pausing ? Call::Pause : Call::Resume);
    SetState(code != 0 ? ProfilerState::Stopped : pausing ? ProfilerState::Paused : ProfilerState::Running);
}

void TfmPLSQLProfiler::FlushData()
{
    if (m_state != ProfilerState::Stopped)
        RunCall(Call::Flush);
}

// Needs a database, which `LoadRuns` has tested before. Besides its answer it sets
// `m_packageFound`, on which the commands depend, and enables or disables the data and source
// pages.
bool TfmPLSQLProfiler::CheckProfilerPackage()
{
    TOraDatabase& database = *GetManagerDatabase();
    m_packageFound = database.Get<TOraPackages>().EnsureNamesRefreshed().FindLoadedItem("DBMS_PROFILER", "SYS");
    pcProfilerData->setEnabled(m_packageFound);
    ObjectActionsUpdate();
    if (!m_packageFound) {
        ShowErrorBox(GetLocalizedText("sPLSQLProfErrPckgNotFound",
                                      "The package DBMS_PROFILER is not found. To install this package run "
                                      "%ORACLE_HOME%/rdbms/admin/profload.sql script"));
        return false;
    }
    // A failed version check has already shown its message in `RunCall`. It leaves `m_version` as
    // it was and does not make the package count as missing.
    if (RunCall(Call::VersionCheck) == 0) {
        TOracleQuery version(database.GetSession(), profiler::VersionBlock);
        version.Bind("maj", OracleType::Integer, TValue()).Bind("min", OracleType::Integer, TValue()).Execute();
        m_version = Format("%s.%s", version.Variables.Get("maj").ToString(), version.Variables.Get("min").ToString());
        UpdateCaption();
    }
    return true;
}

// Looks in the current user's own schema only. `Missing` takes precedence over `Incorrect`: if one
// table lacks a column and another does not exist, the answer is `Missing`.
profiler::TablesCheck TfmPLSQLProfiler::CheckProfilerTables()
{
    TOraDatabase& database = *GetManagerDatabase();
    const QString user = database.GetCurrentUserName();
    TOraTables& tables = database.Get<TOraTables>();
    TOraSequences& sequences = database.Get<TOraSequences>();
    // Both lists are read again, so that tables created or dropped since the last check are taken
    // into account.
    tables.Refresh();
    sequences.Refresh();
    if (!sequences.FindLoadedItem(profiler::RunNumberSequence, user))
        return profiler::TablesCheck::Missing;
    for (const profiler::TProfilerTable& wanted : profiler::ProfilerTables()) {
        if (!tables.FindLoadedItem(wanted.Name, user))
            return profiler::TablesCheck::Missing;
    }
    // A second pass, so that the presence of all tables is settled before any column is looked at;
    // the lookup below can therefore be dereferenced without a test.
    for (const profiler::TProfilerTable& wanted : profiler::ProfilerTables()) {
        TOraTable& table = *tables.FindLoadedItem(wanted.Name, user);
        table.GetFields().Refresh();
        for (const QString& column : wanted.Columns) {
            if (!table.FindField(column))
                return profiler::TablesCheck::Incorrect;
        }
    }
    return profiler::TablesCheck::Present;
}

void TfmPLSQLProfiler::LoadRuns()
{
    TOraDatabase* database = GetManagerDatabase();
    // The order matters: `CheckProfilerPackage` dereferences the database and queries it, so it
    // may run only after the first two tests.
    if (!database || !database->IsConnected() || !CheckProfilerPackage())
        return;
    const profiler::TablesCheck check = CheckProfilerTables();
    if (check == profiler::TablesCheck::Present) {
        TOracleQuery query(database->GetSession(), profiler::RunsSQL);
        query.Execute();
        Fill(*dgdRunning, query);
        return;
    }
    const bool missing = check == profiler::TablesCheck::Missing;
    if (!ConfirmYesNo(missing ? GetLocalizedText("sCheckProfillerMetadataMissing",
                                                 "The profiler metadata structure is missing.  Rebuild?")
                              : GetLocalizedText("sCheckProfillerMetadataIncorrect",
                                                 "The profiler metadata structure is incorrect. Rebuild?")))
        return;
    // A script that fails ends the load without the message of success, and the grid keeps its
    // rows.
    try {
        database->ExecScript(missing ? profiler::CreateScript() : profiler::RebuildScript());
    } catch (const std::exception&) {
        return;
    }
    ShowInformationBox(GetLocalizedText("sCreateProfillerMetadataMsg",
                                        "The profiler metadata structure has been successfully created"));
}

// Starting a running timer begins its interval again, so holding an arrow key down in a grid
// queries once, after the last move.
void TfmPLSQLProfiler::Schedule(Load load)
{
    m_pending = load;
    tiSynh.start();
}

void TfmPLSQLProfiler::RunPendingLoad()
{
    tiSynh.stop();
    // The pending load is taken and reset in one step, so a second call finds `None` and does
    // nothing. Stopping the timer before it lets a direct caller run the load early without the
    // timer repeating it.
    const Load load = std::exchange(m_pending, Load::None);
    if (load == Load::Units)
        LoadUnits();
    else if (load == Load::Lines)
        LoadLines();
}

void TfmPLSQLProfiler::LoadUnits()
{
    // `RUN_ID` is read from the grid, not from a member; without a focused run it is empty and the
    // units are cleared.
    const QString run = Value(*dgdRunning, "RUN_ID");
    if (run.isEmpty() || !GetManagerDatabase()) {
        ClearGrid(*dgdUnits);
        return;
    }
    TOracleSession& session = GetManagerDatabase()->GetSession();
    TOracleQuery total(session, profiler::RunTotalSQL);
    total.Bind("RunId", OracleType::Integer, run.toLongLong()).Execute();
    // A run of nothing but the profiler's own unit sums to NULL, which counts as 0 and so as 1.
    double runTotal = total.Eof() ? -1 : total.FieldIsNull(0) ? 0 : total.Field(0).ToDouble();
    // The total bound below is therefore never 0: a run total of 0 or NULL is bound as 1, a
    // missing row as -1, and 12.5 as it is.
    if (runTotal == 0)
        runTotal = 1;
    TOracleQuery units(session, profiler::UnitsSQL);
    units.Bind("RunId", OracleType::Integer, run.toLongLong()).Bind("AbsTotalTime", OracleType::Float, runTotal);
    units.Execute();
    Fill(*dgdUnits, units);
}

void TfmPLSQLProfiler::LoadLines()
{
    const QString run = Value(*dgdRunning, "RUN_ID");
    const QString unit = Value(*dgdUnits, "UNIT_ID");
    if (run.isEmpty() || unit.isEmpty() || !GetManagerDatabase()) {
        ClearGrid(*dgdData);
        return;
    }
    // The unit's time is taken from the text in the units grid. The added 0.01 keeps the bound
    // value from being 0 for a unit with no measured time; an empty text converts to 0 and is
    // bound as 0.01.
    TOracleQuery lines(GetManagerDatabase()->GetSession(), profiler::LinesSQL);
    lines.Bind("RunID", OracleType::Integer, run.toLongLong())
        .Bind("UnitID", OracleType::Integer, unit.toLongLong())
        .Bind("SumUnitTime", OracleType::Float, Value(*dgdUnits, "Total time(sec)").toDouble() + 0.01);
    lines.Execute();
    Fill(*dgdData, lines);
    // The tints come from the rows just filled in, so a visible source has to be drawn again. A
    // hidden one waits until its page is opened.
    if (pcProfilerData->ActivePage() == tsSource)
        ShowSource();
}

QString TfmPLSQLProfiler::GetUnitSource() const
{
    TOraDatabase* database = GetManagerDatabase();
    const std::optional<QString> type = profiler::SourceTypeOf(Value(*dgdUnits, "Unit type"));
    if (!database || !dgdUnits->FocusedNode() || !type)
        return SourceNotAvailable;
    const QString name = Value(*dgdUnits, "Unit name");
    const QString owner = Value(*dgdUnits, "Unit owner");
    if (*type == "PACKAGE BODY")
        return SourceIn<TOraPackageBodies>(*database, name, owner);
    if (*type == "TYPE BODY")
        return SourceIn<TOraObjectTypeBodies>(*database, name, owner);
    // Takes every type word other than the two bodies, so a further word from `SourceTypeOf` with
    // a collection of its own needs a branch above.
    return SourceIn<TOraPackages>(*database, name, owner);
}

/// Profiler line n is editor line n - 1.
void TfmPLSQLProfiler::ShowSource()
{
    // Read-only is lifted just for the replacement of the text. The old tints are dropped before
    // any early return, so that those of the previous unit do not stay on the new text.
    smSource->SetReadOnly(false);
    smSource->SetText(GetUnitSource());
    smSource->SetReadOnly(true);
    smSource->ClearLineTints();
    const int lineColumn = ColumnOf(*dgdData, "Line");
    const int shareColumn = ColumnOf(*dgdData, "PRO_TOTALTIME");
    // Before its first fill the lines grid has no such columns; the source is then shown without
    // tints.
    if (lineColumn < 0 || shareColumn < 0)
        return;
    for (int index = 0; index < dgdData->Count(); ++index) {
        const TTreeNode& row = *dgdData->Node(index);
        if (const int line = row.Text(lineColumn).toInt(); line > 0)
            smSource->SetLineTint(line - 1, profiler::LineTint(row.Value(shareColumn).toInt()));
    }
}

void TfmPLSQLProfiler::GoToLine(int line)
{
    if (line > 0)
        smSource->SetCaret(0, line - 1);
}

void TfmPLSQLProfiler::DeleteRun()
{
    const QString run = Value(*dgdRunning, "RUN_ID");
    if (run.isEmpty())
        return;
    std::unique_ptr<TOracleScript> script = GetManagerDatabase()->CreateScript();
    script->Text = profiler::DeleteRunScript(run.toLongLong());
    script->Execute();
    // The reloaded grid focuses the row at the same index, which is the run after the deleted one,
    // or the last run if the deleted one was at the end.
    LoadRuns();
}

void TfmPLSQLProfiler::ClearLog()
{
    if (!ConfirmYesNo(GetLocalizedText("sSureClearProfilerData", "Are you sure you want to delete all profiler data?")))
        return;
    std::unique_ptr<TOracleScript> script = GetManagerDatabase()->CreateScript();
    script->Text = profiler::ClearScript();
    script->Execute();
    // All three grids are reloaded in the order of the chain. With no run left, `LoadUnits` and
    // `LoadLines` find an empty `RUN_ID` and clear their grids.
    LoadRuns();
    LoadUnits();
    LoadLines();
}

void TfmPLSQLProfiler::Fill(TTreeList& grid, TOracleQuery& query)
{
    const TUpdateLock lock(grid);
    const TTreeNode* focused = grid.FocusedNode();
    // The index is kept rather than the node, since `Clear` removes the nodes.
    const int focusedIndex = focused ? focused->Index() : 0;
    grid.Clear();
    std::vector<TColumnSpec> columns;
    // The columns are built in the order of the fields, hidden ones included. That lets the values
    // below use the field's number as the column's, and lets `Value` read keys such as `RUN_ID`
    // that the user does not see.
    for (const TFieldDef& field : query.Fields()) {
        const profiler::FieldShow show = profiler::ShowOf(field.FieldName);
        columns.push_back({.Name = field.FieldName,
                           .Caption = profiler::CaptionOf(field.FieldName),
                           .Width = show == profiler::FieldShow::Bar ? 0 : 90,
                           .Type = show == profiler::FieldShow::Bar ? Cell::Bar : Cell::Label,
                           .Visible = show != profiler::FieldShow::Hidden});
    }
    grid.SetColumns(columns);
    for (; !query.Eof(); query.Next()) {
        QVariantList values;
        for (int field = 0; field < query.FieldCount(); ++field)
            values << (columns[field].Type == Cell::Bar ? QVariant(query.Field(field).ToInteger())
                                                        : QVariant(query.Field(field).ToString()));
        grid.Add(values);
    }
    // A text wider than its column, as a run's date and time, widens the column rather than being cut. As the
    // header does when it fits its sections to their contents, the first thousand rows stand for all of them.
    constexpr int MeasuredRows = 1000;
    for (int column = 0; column < int(columns.size()); ++column) {
        if (!columns[column].Visible || columns[column].Type != Cell::Label)
            continue;
        int width = grid.columnWidth(column);
        for (int row = 0; row < std::min(grid.Count(), MeasuredRows); ++row)
            width = std::max(width, grid.sizeHintForIndex(grid.IndexOf(grid.Node(row), column)).width());
        grid.setColumnWidth(column, width);
    }
    // The focus returns to its old index or to the last row: with index 4 and four new rows,
    // min(4, 3) focuses row 3. An empty grid is left out, as the minimum would be -1.
    if (grid.Count() > 0)
        grid.SetFocusedNode(grid.Node(std::min(focusedIndex, grid.Count() - 1)));
}

// An empty lines grid has no tints to give, so a visible source is drawn again without them.
void TfmPLSQLProfiler::ClearGrid(TTreeList& grid)
{
    grid.Clear();
    if (&grid == dgdData && pcProfilerData->ActivePage() == tsSource)
        ShowSource();
}

int TfmPLSQLProfiler::ColumnOf(const TTreeList& grid, const QString& field)
{
    const std::vector<TTreeColumn*>& columns = grid.Columns();
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (columns[index]->objectName().compare(field, Qt::CaseInsensitive) == 0)
            return int(index);
    }
    return -1;
}

// No focused row and no such column both give an empty text, so callers need a single test for
// "nothing selected".
QString TfmPLSQLProfiler::Value(const TTreeList& grid, const QString& field)
{
    const TTreeNode* row = grid.FocusedNode();
    const int column = ColumnOf(grid, field);
    return row && column >= 0 ? row->Text(column) : QString();
}

void ShowPLSQLProfiler(TOraDatabase& database)
{
    ShowDatabaseTool<TfmPLSQLProfiler>(database);
}

} // namespace quillon
