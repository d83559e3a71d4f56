#pragma once

#include "dataset/data_set.h"
#include "oracle/query.h"

#include <deque>

namespace quillon {

class TRowEditor;

enum class FetchAction {
    Continue,
    /// Opening ends here; further rows are fetched when they are asked for.
    Pause,
    /// No further rows are fetched.
    Stop,
};

/// The rows of a query, or of the cursor variable of a PL/SQL block. A query of one table that selects ROWID can be
/// edited; as its last column, the ROWID is then no field. Fetching reads no LOB, only its locator.
class TOracleDataSet : public TDataSet {
public:
    explicit TOracleDataSet(TOracleSession* session = nullptr, QString sql = {});
    ~TOracleDataSet() override;

    TOracleSession* Session() const { return m_session; }
    /// Both close the data set.
    void SetSession(TOracleSession* session);
    void SetSQL(const QString& sql);
    const QString& SQL() const { return m_sql; }

    /// Runs the statement without opening the data set.
    void ExecSQL();
    /// Of the last statement: the rows that it changed, and what the server remarked.
    qint64 RowsProcessed() const { return m_rowsProcessed; }
    const std::optional<EOracleError>& Warning() const { return m_warning; }
    /// The last statement was a block that returned results to the client (DBMS_SQL.RETURN_RESULT), and not all of them
    /// have been opened: the next Open() takes the first of those left, in place of running the statement again.
    bool HasImplicitResults() const { return !m_implicitResults.empty(); }
    /// Where the last statement failed, from 1; 0 when it did not, or the server does not say.
    int ErrorLine() const { return m_errorLine; }
    int ErrorPosition() const { return m_errorPosition; }

    bool CanModify() const override { return TDataSet::CanModify() && m_editor; }

    /// Makes this a detail: each variable takes the value of the master's field of the same name, and the rows are read
    /// again when those change. Null ends that. The variables' names may begin with a prefix.
    void SetMaster(TDataSet* master, const QString& prefix = {});

    TOracleVariables Variables;
    /// The cursor variable whose rows are wanted. Opening takes the result set that ExecSQL() left in it, and runs the
    /// statement only when that has been taken. Empty for the first one of a new run.
    QString CursorVariable;
    /// Opening fetches all rows, rather than the first batch.
    bool QueryAllRecords = false;
    int ReadBuffer = 500;
    /// Fetching takes the next batches of rows from the server while it stores the one before: for a run that wants
    /// all. Each call of FetchMore() then stores the batches that come in about a tenth of a second.
    bool FetchAhead = false;
    /// Every post and delete is committed, as is the case too when the session commits automatically.
    bool CommitOnPost = false;
    /// Runs after each row, on the thread that fetches.
    std::function<FetchAction(int fetchedRows)> AfterFetchRecord;

protected:
    QList<TFieldDef> InternalOpen() override;
    void InternalOpened() override;
    void InternalClose() override;
    bool InternalRefresh() override;
    bool InternalFetch() override;
    void InternalPost(TRow& values, const TRow* stored) override;
    void InternalDelete(const TRow& stored) override;

private:
    std::unique_ptr<TOracleQuery> NewQuery() const;
    std::unique_ptr<TOracleQuery> Run();
    std::unique_ptr<TOracleQuery> OpenCursor();
    std::unique_ptr<TOracleQuery> TakeImplicitResult();
    bool Commits() const;
    bool TakeMasterValues();

    Handle<TOracleSession> m_session;
    Handle<TDataSet> m_master;
    QString m_masterPrefix;
    QString m_sql;
    std::unique_ptr<TOracleQuery> m_cursor;
    std::deque<std::unique_ptr<TOracleQuery>> m_implicitResults;
    std::unique_ptr<TRowEditor> m_editor;
    /// The row on which the cursor stands has been taken; moving on may call the server.
    bool m_rowTaken = false;
    bool m_paused = false;
    int m_fetchedRows = 0;
    qint64 m_rowsProcessed = 0;
    std::optional<EOracleError> m_warning;
    int m_errorLine = 0;
    int m_errorPosition = 0;
};

} // namespace quillon
