/*
 * Opens a table or the user's query in the frame's Oracle session, and keeps the row total, bind
 * variables, error place and transaction state that go with it. OpenTableData builds the SQL from
 * the grid's root level and SetQueryText takes it from the user; both leave the sent text in
 * m_query and m_data, and the text to count in m_countBaseSQL. ExecuteQuery and RerunQuery go
 * through BeginRun, which prepares the session before the base class takes over. A run thread
 * shares the session and the data, so several methods test IsRunning or call RequireIdle before
 * they touch them.
 */
#include "datagrid/oracle/ora_data_frame.h"

#include "datagrid/frame/levels.h"
#include "datagrid/oracle/frame_session.h"
#include "datagrid/oracle/grid_sql.h"
#include "datagrid/oracle/record_counter.h"
#include "datagrid/params/input_params.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/materialized_views/materialized_view.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "sqltext/select_parser.h"

namespace quillon {
namespace {

// In milliseconds. Used when the database's timeout is too small to be halved.
constexpr int UsualCountLimit = 10'000;

} // namespace

TOraDataFrame::TOraDataFrame(QWidget* parent)
    : TThreadedDataFrame(parent),
      m_session(std::make_shared<TFrameSession>()),
      m_data(std::make_shared<TOracleDataSet>(&m_session->Get())),
      m_counter(std::make_unique<TRecordCounter>())
{
    setObjectName("OraDataFrame");
    // A total that is known by now wins over the count. With an offset of 100 and 5 rows fetched,
    // a count of 95 becomes 105; with nothing fetched the count stands as it is.
    m_counter->OnCounted = [this](int count) {
        // The other session does not see what this one has inserted.
        if (Counts.TotalCount < 0)
            SetTotalCount(std::max(count, Counts.FetchedCount > 0 ? Counts.LimitOffset + Counts.FetchedCount : 0));
    };
}

TOraDataFrame::~TOraDataFrame() = default;

void TOraDataFrame::FrameDestroy()
{
    m_counter->Stop();
    TThreadedDataFrame::FrameDestroy();
    // A run thread may still hold the session. It is then left bound, and lives until its last
    // owner lets go.
    const bool leftToThread = m_session.use_count() > 1;
    if (!leftToThread)
        RunReportingErrors([this] { m_session->Bind(nullptr, false); });
}

TOraDatabase& TOraDataFrame::RequireDatabase() const
{
    if (!GetDatabase())
        throw EError(Tr("No database is selected."));
    return *GetDatabase();
}

int TOraDataFrame::ServerVersion() const
{
    return GetDatabase() ? *GetDatabase()->ServerVersion : 0;
}

void TOraDataFrame::SetDatabase(TOraDatabase* database)
{
    // Null takes no short cut: without a database the closing and unbinding below run again.
    if (database && database == GetDatabase())
        return;
    // The order matters. The data is closed while the old database is still set, and
    // IsAsyncEnabled below must already read the setting of the new one.
    CloseData();
    TThreadedDataFrame::SetDatabase(database);
    ChangesPosted = false;
    m_hasRowId.reset();
    RunReportingErrors([&] { m_session->Bind(database, database && database->SharedConnection && !IsAsyncEnabled()); });
    m_data->SetSession(&m_session->Get());
}

void TOraDataFrame::SetTable(const TObjectKey& table)
{
    m_hasRowId.reset();
    TThreadedDataFrame::SetTable(table);
}

TObjectKey TOraDataFrame::TableOfThisDatabase() const
{
    TObjectKey table = Table();
    table.SetDatabase(GetDatabase());
    return table;
}

TDataSet& TOraDataFrame::GetDataSet() const
{
    return *m_data;
}

QString TOraDataFrame::GetQueryText() const
{
    return m_query.SQL;
}

void TOraDataFrame::SetQueryText(const QString& text)
{
    RequireIdle();
    // Until AskQueryParameters has asked for the new text's variables, ClearQueryParams answers
    // true without a dialog.
    m_paramsAsked = false;
    const QString sql = TrimTrailingLineBreaks(text);
    // The whole result is kept, not just its SQL, because RunFinished needs it to find an error's
    // place in the user's own text.
    m_query = GetOraAppSettings().GetToolOptions().AddRowidToQuery && !sql.isEmpty()
                  ? AddRowIdToSelect(GetDatabase(), sql)
                  : TRowIdSelect{sql};
    m_data->SetSQL(m_query.SQL);
    m_countBaseSQL = m_query.SQL;
}

TOracleSession& TOraDataFrame::GetSession()
{
    PrepareDataSet(*m_data);
    m_session->Get().LogOn();
    return m_session->Get();
}

bool TOraDataFrame::IsAsyncEnabled() const
{
    return GetDatabase() ? *GetDatabase()->AsyncQueryExecution
                         : *GetOraAppSettings().GetGridOptions().AsyncQueryExecution;
}

bool TOraDataFrame::IsTableHost() const
{
    // Materialized views are filtered and sorted on the server like tables, but
    // SupportsRecordLimit leaves them to the base class.
    return TBaseDataFrame::SupportsRecordLimit() || GetHostObjectKind() == CollectionKind::MaterializedViews;
}

bool TOraDataFrame::SupportsRecordLimit() const
{
    return TBaseDataFrame::SupportsRecordLimit() && ServerVersion() > Oracle12c;
}

bool TOraDataFrame::UsesServerOutput() const
{
    const TOraToolOptions& tools = GetOraAppSettings().GetToolOptions();
    return IsQueryHost()
           && (GetHostObjectKind() == CollectionKind::SqlEditor ? *tools.SQLEditor.DBMSOutput
                                                                : *tools.QueryBuilder.DBMSOutput);
}

QString TOraDataFrame::GetServerOutputText() const
{
    return IsRunning() ? QString() : m_session->ServerOutput;
}

qint64 TOraDataFrame::GetRecordCountInfo() const
{
    // During a run the data set is left alone, since another thread may be filling it. Afterwards
    // an open set gives its rows, and a statement without a result gives the rows it processed,
    // such as 7 for an update of 7 rows.
    return IsRunning() ? 0 : m_data->Active() ? m_data->RecordCount() : m_data->RowsProcessed();
}

int TOraDataFrame::GetQueryTimeout() const
{
    return RequireDatabase().QueryExecutionTimeout;
}

TOraFieldBase* TOraDataFrame::FindColumn(const QString& name) const
{
    // Without a table, or while the database is not connected, the answer is null and the server
    // is not asked.
    TOraCollectionBase* columns = Table().IsEmpty() || !GetDatabase() || !GetDatabase()->IsConnected()
                                      ? nullptr
                                      : Server().GetTableColumns(TableOfThisDatabase());
    return columns ? dynamic_cast<TOraFieldBase*>(columns->FindLoadedItem(name)) : nullptr;
}

bool TOraDataFrame::TableHasRowId()
{
    TOraDatabase& database = RequireDatabase();
    // The two branches treat missing metadata in opposite ways: an unknown view has no ROWID,
    // while anything else that is not found as a table is taken to have one.
    if (GetHostObjectKind() == CollectionKind::Views) {
        auto* view = dynamic_cast<TOraView*>(TableOfThisDatabase().FindMetaObject());
        return view && IsUpdatableSelect(&database, view->GetProperties().QueryText);
    }
    const auto* table = dynamic_cast<const TOraTable*>(TableOfThisDatabase().FindMetaObject());
    return !table
           || (table->TableKind.Structure != TableStructure::External
               && table->TableKind.Structure != TableStructure::Clustered);
}

void TOraDataFrame::OpenTableData(bool fetchAll)
{
    RequireDatabase().ConnectOrThrow();
    // Looked up once and kept for every later page and refresh. SetTable and SetDatabase drop the
    // answer.
    if (!m_hasRowId)
        m_hasRowId = TableHasRowId();
    const QString name = QuoteOwnerAndName(Table().Name, Table().Owner);
    // Oracle takes no further column after a bare asterisk, so the form with ROWID qualifies it
    // with the table's name.
    QString sql = *m_hasRowId ? Format("SELECT %s.*, ROWID FROM %s", name, name) : "SELECT * FROM " + name;

    const TGridLevel* root = GetRootLevel();
    const QString where = root && root->ServerFiltering ? BuildFilterSQL(*root, ServerVersion()) : QString();
    // A total belongs to one filter. A changed text stops the count of the old rows and forgets
    // their total; the same text, as on the next page, keeps both. The order is not compared,
    // because it changes no total.
    if (std::exchange(m_serverFilterText, where) != where) {
        m_counter->Stop();
        Counts.TotalCount = TRecordCounts::Unknown;
    }
    if (!where.isEmpty())
        sql += " WHERE " + where;
    if (const QString order = root && root->ServerSorting ? BuildOrderBy(*root) : QString(); !order.isEmpty())
        sql += " ORDER BY " + order;
    // Taken before the paging clause, so that a count or a full export covers all rows of the
    // filter.
    m_countBaseSQL = sql;
    // An offset of 200 and a count of 100 fetch rows 201 to 300.
    if (!fetchAll)
        sql += Format(" OFFSET %d ROWS FETCH FIRST %d ROWS ONLY", Counts.LimitOffset, Counts.LimitCount);
    // Replaces the whole record, so nothing of an earlier SetQueryText is left for RunFinished to
    // work with.
    m_query = {sql};
    m_data->SetSQL(sql);
    ExecuteQuery();
}

void TOraDataFrame::PrepareDataSet(TOracleDataSet& dataSet)
{
    // The session is not prepared again under a running thread; a data set that is made meanwhile
    // only gets its CommitOnPost. ChangesPosted must be checked before Prepare, while Connected
    // still tells about the old connection.
    if (!IsRunning()) {
        ChangesPosted &= m_session->Connected();
        m_session->Prepare(RequireDatabase(), UsesServerOutput());
    }
    dataSet.CommitOnPost = RequireDatabase().AutoCommit;
}

void TOraDataFrame::BeginRun()
{
    RequireIdle();
    // The results of the last run are cleared first, so that they do not stay on show if the
    // preparation throws.
    ErrorLine = ErrorColumn = 0;
    m_session->ServerOutput.clear();
    PrepareDataSet(*m_data);
}

void TOraDataFrame::ExecuteQuery()
{
    BeginRun();
    TThreadedDataFrame::ExecuteQuery();
}

void TOraDataFrame::RerunQuery()
{
    BeginRun();
    TThreadedDataFrame::RerunQuery();
}

void TOraDataFrame::CloseData()
{
    TThreadedDataFrame::CloseData();
    m_counter->Stop();
    Counts.TotalCount = TRecordCounts::Unknown;
}

void TOraDataFrame::DoOpenDataSet(TDataSet& dataSet)
{
    // Only the main data set is checked, and only when all its rows are loaded at once and no
    // total is known. A page or a detail opens without a count.
    const bool mayBeHuge = &dataSet == m_data.get() && IsLoadAllRows() && !IsPaged() && Counts.TotalCount < 0;
    if (mayBeHuge) {
        StartCount();
        m_counter->Wait();
        // Only a timeout raises the question. After a count that failed, the query is simply
        // opened and can report its own error.
        if (m_counter->TimedOut()
            && !ConfirmYesNo(
                GetLocalizedText("sHugeQuery", "The query may take a long time to execute. Proceed anyway?")))
            throw EError(GetLocalizedText("sCanceledByUser", "Query execution was canceled by user request."));
    }
    m_session->Run([&] { TThreadedDataFrame::DoOpenDataSet(dataSet); });
}

void TOraDataFrame::ExecuteDataSet()
{
    m_session->Run([this] { m_session->Execute(*m_data); });
}

TThreadPtr<TBaseAsyncRunThread> TOraDataFrame::CreateRunThread(std::shared_ptr<TDataSet> detail, RunKind kind)
{
    // The thread gets shared pointers, so it can outlast the frame. FrameDestroy relies on this
    // when it looks at the use count.
    return std::make_unique<TOraAsyncRunThread>(m_session, detail ? detail : m_data, kind);
}

void TOraDataFrame::RunFinished(bool success)
{
    // The server reports a place in the sent text, where an added ROWID can have shifted the
    // columns.
    const TErrorPlace place = PlaceInUsersText({m_data->ErrorLine(), m_data->ErrorPosition()}, m_query);
    ErrorLine = place.Line;
    ErrorColumn = place.Column;

    // What the grid added may be what the server refused. Dropping it opens the table again.
    TGridLevel* root = success || m_data->Active() || IsDestroying() ? nullptr : GetRootLevel();
    // The root is null after a success, with data still open or during destruction, so filter and
    // order survive those cases. One that the grid applies by itself was not sent, and is kept
    // too.
    if (root && root->ServerFiltering && !root->Filter().IsEmpty())
        root->SetFilter({});
    if (root && root->ServerSorting && !root->Sorting().isEmpty())
        root->SetSorting({});
}

void TOraDataFrame::StartCount()
{
    // A timeout of 0 or 1 would halve to 0 and end the count at once, so it takes the usual limit.
    const int limit = GetQueryTimeout() > 1 ? GetQueryTimeout() / 2 : UsualCountLimit;
    m_counter->Start(m_session->Get(), m_countBaseSQL, m_data->Variables, std::chrono::milliseconds(limit));
}

void TOraDataFrame::CountRecords()
{
    // A count that has timed out is not tried again until Stop clears the mark, as CloseData and a
    // changed filter do.
    if (!m_counter->Running() && !m_counter->TimedOut())
        StartCount();
}

bool TOraDataFrame::IsCounting() const
{
    return m_counter->Running();
}

void TOraDataFrame::UpdateReadOnlyState()
{
    if (GetHostObjectKind() != CollectionKind::MaterializedViews)
        return;
    // If the metadata is not found, ReadOnly stays as it was.
    if (auto* view = dynamic_cast<TOraMaterializedView*>(TableOfThisDatabase().FindMetaObject()))
        m_data->ReadOnly = !view->GetProperties().Updatable;
}

std::shared_ptr<TDataSet> TOraDataFrame::CreateDetailDataSet(const QString& sql, TDataSet* master)
{
    // Uses the frame's session, so details see the changes that are not committed yet.
    auto dataSet = std::make_shared<TOracleDataSet>(&m_session->Get(), sql);
    PrepareDataSet(*dataSet);
    dataSet->QueryAllRecords = master != nullptr;
    dataSet->SetMaster(master, MasterParamPrefix);
    return dataSet;
}

bool TOraDataFrame::AskQueryParameters()
{
    if (IsBusy())
        return false;
    TOracleVariables& variables = m_data->Variables;
    // Cleared even when parameters are switched off, so that no values of an earlier query stay
    // behind.
    variables.Clear();
    if (!GetOraAppSettings().GetToolOptions().AllowParams)
        return true;
    // Integer is only a start: the dialog writes back the type that the user picks in the row.
    for (const QString& name : FindVariables(GetQueryText()))
        variables.Declare(name, OracleType::Integer);
    SavedParamValues.Restore(variables);
    // On Cancel the saved values stay those of the last confirmed dialog.
    if (!AskQueryVariables(variables))
        return false;
    SavedParamValues.Save(variables);
    m_paramsAsked = true;
    return true;
}

bool TOraDataFrame::ClearQueryParams()
{
    const TGridLevel* level = GetFocusedLevel();
    // True means go on. The dialog comes up only for a focused top level whose variables were
    // asked for before, and then its Cancel gives false.
    return !m_paramsAsked || !level || !level->IsTopLevel() || AskQueryParameters();
}

TQueryParams TOraDataFrame::GetQueryParams() const
{
    const auto* data = dynamic_cast<const TOracleDataSet*>(GetFocusedDataSet());
    return data ? data->Variables : TQueryParams();
}

QString TOraDataFrame::GetExportSQL(bool allRecords) const
{
    const TGridLevel* level = GetFocusedLevel();
    const auto* data = level ? dynamic_cast<const TOracleDataSet*>(level->Data()) : nullptr;
    if (!data)
        return {};
    // Only the top level has a text without paging; a detail exports the SQL it was opened with.
    const QString sql = allRecords && level->IsTopLevel() ? m_countBaseSQL : data->SQL();
    if (level->ServerFiltering && level->ServerSorting)
        return sql;
    // What the server already does is in the text. Only the filter or order that the grid applies
    // by itself is put in here, so with server filtering and local sorting just the order is set.
    TOraSelectParser parser(sql);
    const QString where = level->ServerFiltering ? QString() : BuildFilterSQL(*level, ServerVersion());
    if (!where.isEmpty())
        parser.SetWhereText(where);
    if (const QString order = level->ServerSorting ? QString() : BuildOrderBy(*level); !order.isEmpty())
        parser.SetOrderText(order);
    return parser.BuildSQL();
}

bool TOraDataFrame::UsesTransactionPrompt() const
{
    return GetDatabase() && !GetDatabase()->AutoCommit;
}

bool TOraDataFrame::IsInTransaction()
{
    try {
        // IsRunning comes first, so that the session is not asked while a thread uses it.
        return !IsRunning() && m_session->Connected() && m_session->Get().InTransaction();
    } catch (const EOracleError&) {
        // The next run logs on again.
        return false;
    }
}

QString TOraDataFrame::ForgetLostChanges()
{
    // The flag is cleared as it is read, so a loss is told once. While the session is connected
    // the flag is not touched.
    if (m_session->Connected() || !std::exchange(ChangesPosted, false))
        return {};
    return Tr("The connection was lost, and the changes with it.");
}

bool TOraDataFrame::IsSessionConnected() const
{
    return m_session->Connected();
}

void TOraDataFrame::Commit()
{
    RequireIdle();
    // Throws once for the same loss; the next Commit finds the flag cleared and goes on.
    if (!m_session->Connected() && UsesTransactionPrompt() && std::exchange(ChangesPosted, false))
        throw EError(Tr("The connection was lost, and the changes with it."));
    if (m_session->Connected() && m_session->Get().InTransaction())
        m_session->Get().Commit();
    TThreadedDataFrame::Commit();
}

void TOraDataFrame::Rollback()
{
    RequireIdle();
    // Without a connection there is nothing to send, as the server rolls back a lost session by
    // itself. The base class is told in either case.
    if (m_session->Connected() && m_session->Get().InTransaction())
        m_session->Get().Rollback();
    TThreadedDataFrame::Rollback();
}

void TOraDataFrame::CommitOnClose()
{
    // A session that rolls back on disconnect must not have its changes committed on the way out.
    if (m_session->Connected() && !m_session->Get().RollbackOnDisconnect)
        TThreadedDataFrame::CommitOnClose();
}

void TOraDataFrame::FinishTransaction()
{
    // With AutoCommit on, what is left is committed. Otherwise it is rolled back, so the user must
    // have been asked before this.
    UsesTransactionPrompt() || !GetDatabase() ? Rollback() : Commit();
}

} // namespace quillon
