#pragma once

#include "datagrid/frame/threaded_data_frame.h"
#include "datagrid/params/saved_param_values.h"
#include "server/rowid_select.h"

namespace quillon {

class TFrameSession;
class TOracleDataSet;
class TOracleSession;
class TRecordCounter;

/// The data frame of an Oracle database: its session, the query of a table, counting, bind variables and transactions.
class TOraDataFrame : public TThreadedDataFrame {
public:
    explicit TOraDataFrame(QWidget* parent = nullptr);
    ~TOraDataFrame() override;

    /// Closes the data and the frame's own session; ask about the transaction first.
    void SetDatabase(TOraDatabase* database) override;
    void SetTable(const TObjectKey& table) override;
    TDataSet& GetDataSet() const override;
    /// The main data set, for its variables and its warning.
    TOracleDataSet& qData() const { return *m_data; }
    /// With the ROWID that was added to make the rows editable.
    QString GetQueryText() const override;
    void SetQueryText(const QString& text) override;
    /// Connects it first. For statements that must share the frame's transaction; not while the frame is busy.
    TOracleSession& GetSession();

    void ExecuteQuery() override;
    void RerunQuery() override;
    void CloseData() override;
    bool AskQueryParameters() override;
    bool IsAsyncEnabled() const override;
    QString GetServerOutputText() const override;
    qint64 GetRecordCountInfo() const override;

    bool IsInTransaction() override;
    QString ForgetLostChanges() override;
    /// Whether the frame's own session is logged on; it does not log on.
    bool IsSessionConnected() const;
    void Commit() override;
    void Rollback() override;
    void CommitOnClose() override;

    /// Where in the user's text the last statement failed, from 1; 0 when it did not.
    int ErrorLine = 0;
    int ErrorColumn = 0;
    TSavedParamValues SavedParamValues;

    bool UsesServerFiltering() const override
    {
        return StaticOptions.SQLFilter && !TableName().isEmpty() && IsTableHost();
    }
    bool UsesServerSorting() const override { return StaticOptions.SQLSort && !TableName().isEmpty() && IsTableHost(); }
    bool SupportsRecordLimit() const override;
    bool IsCounting() const override;
    TOraFieldBase* FindColumn(const QString& name) const override;
    std::shared_ptr<TDataSet> CreateDetailDataSet(const QString& sql, TDataSet* master) override;
    QString GetExportSQL(bool allRecords) const override;
    TQueryParams GetQueryParams() const override;
    /// Offers the values last entered, when the variables of the main query were asked for by AskQueryParameters.
    bool ClearQueryParams() override;

protected:
    void FrameDestroy() override;
    void OpenTableData(bool fetchAll) override;
    void DoOpenDataSet(TDataSet& dataSet) override;
    void ExecuteDataSet() override;
    void CountRecords() override;
    void UpdateReadOnlyState() override;
    void FinishTransaction() override;
    bool UsesTransactionPrompt() const override;
    TThreadPtr<TBaseAsyncRunThread> CreateRunThread(std::shared_ptr<TDataSet> detail, RunKind kind) override;
    int GetQueryTimeout() const override;
    void RunFinished(bool success) override;

private:
    /// The frame's table in the database that the frame is bound to now.
    TObjectKey TableOfThisDatabase() const;
    TOraDatabase& RequireDatabase() const;
    int ServerVersion() const;
    bool IsTableHost() const;
    bool UsesServerOutput() const;
    bool TableHasRowId();
    void PrepareDataSet(TOracleDataSet& dataSet);
    void BeginRun();
    void StartCount();

    std::shared_ptr<TFrameSession> m_session;
    std::shared_ptr<TOracleDataSet> m_data;
    std::unique_ptr<TRecordCounter> m_counter;
    TRowIdSelect m_query;
    /// The query without its paging clause.
    QString m_countBaseSQL;
    QString m_serverFilterText;
    std::optional<bool> m_hasRowId;
    /// The variables of the query were declared from its text and asked for, not set by the host.
    bool m_paramsAsked = false;
};

} // namespace quillon
