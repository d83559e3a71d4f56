#pragma once

#include "datagrid/frame/base_data_frame.h"
#include "foundation/safe_thread.h"

#include <QPointer>
#include <QTimer>

namespace quillon {

class TGridView;
class TWaitingFrame;

enum class RunKind { Open, Execute, FetchRest };

/// Opens, runs or fetches one data set, which no other thread touches meanwhile.
class TBaseAsyncRunThread : public TSafeThread {
public:
    TBaseAsyncRunThread(std::shared_ptr<TDataSet> dataSet, RunKind kind) : DataSet(std::move(dataSet)), Kind(kind) {}

    /// Ends the call to the server that is going on. From any thread; it has to be repeated until the run is over.
    virtual void BreakExecution() = 0;

    const std::shared_ptr<TDataSet> DataSet;
    const RunKind Kind;
    /// Fetching pauses at this many rows.
    int RowsToLoad = 0;
    static constexpr int AllRows = std::numeric_limits<int>::max();
    /// On the GUI thread.
    std::function<void(int fetchedRows)> OnProgress;
    /// Empty after a success.
    QString ErrorText;

protected:
    virtual void Run() = 0;
    /// Until there are enough, or the thread is asked to end.
    void FetchRows();

private:
    void Execute() final;
};

/// A data frame whose statements run on a worker while an overlay offers to stop them. With asynchronous execution off
/// it works as its base does: the calls return when the run is over, throw its error, and call no callback.
class TThreadedDataFrame : public TBaseDataFrame {
public:
    /// About once a second.
    using TRunTick = std::function<void()>;
    /// Once. The error's text is empty after a success; without this callback it is shown.
    using TRunFinished = std::function<void(bool cancelled, const QString& errorText)>;

    ~TThreadedDataFrame() override;

    /// RefreshData and RerunQuery with callbacks. Both do nothing while the frame is busy.
    void OpenQueryWithCallbacks(TRunTick onTick, TRunFinished onFinished);
    void ExecuteQueryWithCallback(TRunTick onTick, TRunFinished onFinished);

    virtual bool IsAsyncEnabled() const = 0;
    bool IsRunning() const { return m_thread != nullptr; }
    /// Also while the view of rows that have just come is laid out and painted, before the run is said to be over.
    bool IsBusy() const override { return TBaseDataFrame::IsBusy() || IsRunning() || m_ending.IsPending(); }
    /// Breaks the run and waits for its end, some seconds at most. False when it goes on.
    bool CancelRun(bool ask);

    void OpenData(bool fetchAll) override;
    void ExecuteQuery() override;
    void RerunQuery() override;
    void CloseData() override;
    void SetGridMode(GridMode mode) override;
    void OpenDataSet(TGridLevel& level) override;

    TWaitingFrame* const frmWaiting;

protected:
    explicit TThreadedDataFrame(QWidget* parent);

    void FrameDestroy() override;
    void LoadRemainingRows() override;

    /// Not yet started. Null stands for the main data set.
    virtual TThreadPtr<TBaseAsyncRunThread> CreateRunThread(std::shared_ptr<TDataSet> detail, RunKind kind) = 0;
    /// Milliseconds after which opening is broken off; 0 or less for never.
    virtual int GetQueryTimeout() const = 0;
    /// After every run of the main data set, before the host hears of it.
    virtual void RunFinished(bool /*success*/) {}
    /// After a run failed: what the user must hear beside its error, such as that changes went with a lost session,
    /// whose transaction is then no longer offered to commit.
    virtual QString ForgetLostChanges() { return {}; }

    void RequireIdle() const;

private:
    /// RefreshData or RerunQuery; the callbacks are kept only for a run that goes on after the call.
    void StartWithCallbacks(void (TThreadedDataFrame::*start)(), TRunTick onTick, TRunFinished onFinished);
    void RunHere(const std::function<void()>& run);
    void LaunchRunThread(TThreadPtr<TBaseAsyncRunThread> thread, TGridLevel* level);
    int RowsToLoad(RunKind kind) const;
    void ShowRunningMessage();
    void ShowProgress(int fetchedRows);
    void TimerTick();
    void buCancelClick();
    void StartBreaking();
    void ThreadDone();
    void MainRunCompleted(RunKind kind, bool cancelled, QString errorText);
    void EndMainRun(bool cancelled, QString errorText, const TRunFinished& onFinished);
    void DetailOpenCompleted(TGridLevel& level, const QString& errorText);
    void BringHostToFront();

    /// The end of a run that has opened rows comes in turns of the event loop, so that none of them stalls it long:
    /// the view is built while it does not paint; the frame around the rows paints; the upper rows paint, then the
    /// lower; the run is over.
    class TEnding {
    public:
        explicit TEnding(QWidget& view);
        bool IsPending() const { return m_end != nullptr; }
        void Start(std::function<void()> end);
        /// Ends at once what is pending.
        void Finish();
        /// Drops what is pending, as the frame goes.
        void Drop();

    private:
        enum class Stage { Built, FramePainted, UpperRowsPainted, RowsPainted };

        void Step();
        /// The views of rows paint, all their lines or only the upper.
        void ShowRows(bool all = true);

        QWidget& m_view;
        QTimer m_turn;
        std::function<void()> m_end;
        Stage m_stage = Stage::Built;
        /// The views of rows, which paint a turn after the rest.
        std::vector<QPointer<TGridView>> m_rows;
    };

    TThreadPtr<TBaseAsyncRunThread> m_thread;
    QPointer<TGridLevel> m_runLevel;
    TRunTick m_onRunTick;
    TRunFinished m_onRunFinished;
    QTimer m_ticker;
    QTimer m_timeout;
    QTimer m_breaker;
    bool m_cancelRequested = false;
    bool m_gridLoading = false;
    /// The user has asked for all rows, so a large result does not change the mode.
    bool m_modeChosen = false;
    TEnding m_ending;
};

} // namespace quillon
