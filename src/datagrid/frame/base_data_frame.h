#pragma once

#include "datagrid/frame/frame_controls.h"
#include "datagrid/frame/record_counts.h"
#include "foundation/event.h"
#include "foundation/kinds.h"
#include "foundation/messages.h"
#include "oracle/variables.h"
#include "server/object_key.h"

#include <QElapsedTimer>

namespace quillon {

class TfmBaseChild;
class TFrameLevels;
class TOraDatabase;
class TOraFieldBase;
struct TDataFrameParts;

enum class GridMode { LoadAllRows = 0, LoadVisibleRows = 1, Default = 2 };

/// The data options of the frame's database, as they were when the data was last refreshed.
struct TDataStaticOptions {
    /// Without a database, the global ones.
    void Load(const TOraDatabase* database);

    bool SQLFilter = false;
    bool SelectAll = false;
    bool SQLSort = false;
    bool LoadAllRowsMode = false;
    bool DontRestoreSorting = true;
    int LimitRecords = 0;
    int SwitchToGridModeRecs = 0;
};

using TQueryParams = TOracleVariables;

/// Shows the rows of a table or query as a grid, a form, a print preview and a BLOB editor. This class opens and closes
/// the data and is the front for its host; the commands are the work of its parts (parts.h). GUI thread only.
class TBaseDataFrame : public TDataFrameControls {
public:
    ~TBaseDataFrame() override;

    // What it shows.
    TOraDatabase* GetDatabase() const { return m_database; }
    virtual void SetDatabase(TOraDatabase* database);
    /// OWNER.NAME without quotes; empty for a free query.
    /// The table, view or materialized view whose rows the frame shows; empty for a query.
    const TObjectKey& Table() const { return m_table; }
    virtual void SetTable(const TObjectKey& table);
    /// OWNER.NAME of the table, for what is shown and stored; empty for a query.
    const QString& TableName() const { return m_tableName; }
    /// Nobody may touch it while the frame is busy.
    virtual TDataSet& GetDataSet() const = 0;
    virtual QString GetQueryText() const = 0;
    virtual void SetQueryText(const QString& text) = 0;
    /// The table after the query's first FROM, into which an import goes.
    QString QueryTableName;
    /// A host may decide between table and cards; otherwise the stored layout does.
    std::optional<GridViewKind> FixedViewKind;

    // Opening (base_data_frame_opening.cpp).
    /// Opens the table or the query anew, with its stored layout.
    virtual void RefreshData();
    /// Opens the current page of the table, or all of its rows. The layout stays.
    virtual void OpenData(bool fetchAll);
    /// Opens the query. The layout stays.
    virtual void ExecuteQuery();
    /// Runs a statement that gives no rows.
    virtual void RerunQuery();
    /// Reads the rows again, and returns to the same record.
    void ReopenData();
    void RefreshAllDataSets();
    /// Saves the layout, and drops what was not posted.
    virtual void CloseData();
    virtual bool IsBusy() const { return m_building; }
    /// Asks for the values of the query's bind variables; false stops the run.
    virtual bool AskQueryParameters() = 0;
    bool ReturnsRows() const { return GetRootLevel() && GetRootLevel()->Data(); }
    /// "14 rows fetched (3 ms)" and the like; and the same after what the server printed.
    QString GetResultStatusText() const;
    /// The count of the rows fetched changed after the run that opened them, as when the rest is fetched.
    Event<> OnFetchedCountChanged;
    QString GetResultMessage() const;
    QString GetElapsedTimeText() const;
    virtual QString GetServerOutputText() const { return {}; }
    /// The rows that the last statement changed.
    virtual qint64 GetRecordCountInfo() const = 0;

    GridMode GetStoredGridMode() const { return m_gridMode; }
    bool IsLoadAllRows() const;
    virtual void SetGridMode(GridMode mode);

    // Changes and transactions (base_data_frame_transactions.cpp).
    /// False when the user cancels or a post fails; the record is then still being edited.
    bool ConfirmPostChanges(bool ask);
    /// Throws when a post fails.
    void PostChanges();
    void CancelChanges();
    bool HasPendingChanges() const;
    /// May ask the server.
    virtual bool IsInTransaction() = 0;
    /// Both throw when the server refuses.
    virtual void Commit() { ChangesPosted = false; }
    virtual void Rollback() { ChangesPosted = false; }
    virtual void CommitOnClose();
    bool NeedsTransactionPrompt();
    void AskFinishTransaction();
    void FinishTransactionOnClose();
    /// Since the last commit or rollback.
    bool ChangesPosted = false;

    /// After the global options have changed.
    virtual void ApplyOptions();
    void ExportData() { aExportData->Execute(); }
    void ExportAsInsertScript() { aExportAsInsert->Execute(); }

    TDataStaticOptions StaticOptions;
    TRecordCounts Counts;

    // For its parts.
    TfmBaseChild* GetHostForm() const;
    CollectionKind GetHostObjectKind() const;
    /// The SQL editor and the query builder.
    bool IsQueryHost() const;
    TGridLevel* GetRootLevel() const;
    /// These three are null while there is no data or a worker has it.
    TGridLevel* GetFocusedLevel() const;
    TDataSet* GetFocusedDataSet() const;
    TField* GetFocusedField() const;
    TDataFrameParts& Parts() const { return *m_parts; }
    /// The formats and switches that follow from the options and the grid mode.
    void SetupLevel(TGridLevel& level);
    void UpdateAllStatusPanels();
    /// The record limit cuts the data.
    bool IsPaged() const { return Counts.LimitEnabled && !m_fetchAll; }
    /// From the first page, once the current event has returned.
    void RequeryLater();
    /// Runs the work when the frame is no longer busy, which may be at once.
    void WhenIdle(std::function<void()> work);
    /// Fetches the rest of the main data set, on a worker where the frame has one, and then runs the work.
    void FetchAllThen(std::function<void()> work);

    virtual bool UsesServerFiltering() const = 0;
    virtual bool UsesServerSorting() const = 0;
    virtual bool SupportsRecordLimit() const;
    /// The total is still being counted.
    virtual bool IsCounting() const { return false; }
    /// Null for a free query, or an unknown column.
    virtual TOraFieldBase* FindColumn(const QString& name) const = 0;
    /// With a master, the variables of the query follow its current record.
    virtual std::shared_ptr<TDataSet> CreateDetailDataSet(const QString& sql, TDataSet* master) = 0;
    /// Opens the data set of a detail level, now or later.
    virtual void OpenDataSet(TGridLevel& level);
    /// The query of the focused level, with its filter and order; for all records, or for the page that is shown.
    virtual QString GetExportSQL(bool allRecords) const = 0;
    virtual TQueryParams GetQueryParams() const = 0;
    /// Before an export: the values of the query's bind variables are asked for again. False when the user gives up.
    virtual bool ClearQueryParams() { return true; }

protected:
    explicit TBaseDataFrame(QWidget* parent);

    void FrameCreate() override;
    void FrameDestroy() override;
    void Localize() override;

    /// Sets the query for the table's current page and calls ExecuteQuery.
    virtual void OpenTableData(bool fetchAll) = 0;
    virtual void DoOpenDataSet(TDataSet& dataSet);
    virtual void ExecuteDataSet() = 0;
    virtual void LoadRemainingRows();
    /// The total is not known from the rows; the answer goes to SetTotalCount.
    virtual void CountRecords() = 0;
    virtual void UpdateReadOnlyState() {}
    virtual void FinishTransaction() = 0;
    virtual bool UsesTransactionPrompt() const = 0;

    void BeforeExecute();
    void StartTiming();
    void StopTiming();
    /// Builds the levels on the open data set, or lets them follow it; then BecameIdle().
    void AfterExecute();
    /// AfterExecute() up to BecameIdle(), for a caller that lets the view be laid out and painted in between.
    void BuildAfterExecute();
    void AfterOpenDataSet(TGridLevel& level);
    void CloseForRefresh();
    void StoreGridMode(GridMode mode);
    void SetTotalCount(int count);
    void BecameIdle();

    bool m_executing = false;

private:
    void LoadGridMode();
    void ResetRecordLimit();
    void SetupFieldDisplay(TField& field) const;
    void AfterOpen();
    /// `edited`: rows went or came by an edit, not by a fetch, so a short page tells nothing of the total.
    void FollowRows(bool edited = false);
    void FocusedViewChanged();

    Handle<TOraDatabase> m_database;
    TObjectKey m_table;
    QString m_tableName;
    std::unique_ptr<TDataFrameParts> m_parts;
    GridMode m_gridMode = GridMode::Default;
    bool m_building = false;
    bool m_fetchAll = false;
    bool m_requeryQueued = false;
    bool m_transactionPrompt = false;
    int m_rowAfterOpen = 0;
    QElapsedTimer m_sinceStart;
    qint64 m_executeTime = 0;
    /// The count of the rows fetched that the status bar gave last after a run.
    int m_shownFetchedCount = 0;
    std::vector<std::function<void()>> m_whenIdle;
};

/// Sets the text of a free query, which is opened with RefreshData or run with RerunQuery.
void SetDataFrameQuery(TBaseDataFrame& frame, const QString& text);

/// Asks "Commit transaction?" ("Rollback transaction?") with OK, the default, and Cancel while the transaction
/// confirmations option holds the kind, with a check box that takes the kind out of the option whatever the answer.
/// Every window asks it so, for the command that the user chose. True when the transaction is to end: without the
/// question, or on OK.
bool ConfirmTransactionEnd(bool commit);

/// How a window's open transaction ends before the window closes or leaves its database: as the tools options say when
/// they ask for no question, else as the user answers "<caption>: Commit transaction?" with Commit, Rollback or
/// Cancel. True commits, false rolls back; none when the user cancels.
std::optional<bool> AskTransactionEnd(const QString& caption);

} // namespace quillon
