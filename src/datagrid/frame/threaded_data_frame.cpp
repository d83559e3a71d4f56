/*
 * Runs a frame's statements on a worker thread and brings the outcome back to the view. The
 * methods that open, execute or fetch create a thread and hand it to LaunchRunThread; its end
 * arrives in ThreadDone, which passes a detail level to DetailOpenCompleted and the main data set
 * to MainRunCompleted. Rows that have opened go through TEnding, which spreads the painting over
 * several turns before EndMainRun tells the host. m_thread holds the one run in progress, and the
 * timers, the cancelling and IsRunning depend on it.
 */
#include "datagrid/frame/threaded_data_frame.h"

#include "controls/core/widget_tree.h"
#include "datagrid/frame/parts.h"
#include "datagrid/grid/view.h"
#include "foundation/text.h"
#include "shell/frames/waiting_frame.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr auto TickInterval = 1s;
// The pause between two breaks, and also the longest that CancelRun waits before it looks again.
constexpr auto BreakInterval = 100ms;
constexpr auto LongestCancel = 7s;
/// How long a fetch may take to end by itself, which keeps its cursor open.
constexpr auto FetchGrace = 2s;
constexpr int AllRows = TBaseAsyncRunThread::AllRows;

} // namespace

void TBaseAsyncRunThread::Execute()
{
    // An error of the worker crosses to the GUI thread as text. ThreadDone takes an empty text for
    // success, so what Run throws must carry a message.
    try {
        Run();
    } catch (const std::exception& error) {
        ErrorText = SplitLines(MessageOf(error)).join(CrLf);
    }
}

void TBaseAsyncRunThread::FetchRows()
{
    // The row count is taken here, on the worker, and sent along, so the progress call need not
    // touch the data set. Terminate ends the loop without an error, which lets the rows fetched so
    // far pass as a success.
    while (DataSet->RecordCount() < RowsToLoad && !Terminated() && DataSet->FetchMore())
        PostLatest(0, [this, rows = DataSet->RecordCount()] { OnProgress(rows); });
}

TThreadedDataFrame::TEnding::TEnding(QWidget& view) : m_view(view)
{
    // A timer, unlike a queued call, lets the events that have come meanwhile be served first, painting among them.
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    QObject::connect(&m_turn, &QTimer::timeout, Guarded([this] { Step(); }));
}

void TThreadedDataFrame::TEnding::Start(std::function<void()> end)
{
    m_end = std::move(end);
    m_stage = Stage::Built;
    // The timer fires when the event loop runs again, so whatever the caller builds right after
    // Start is built with painting off.
    m_view.setUpdatesEnabled(false);
    m_turn.start();
}

void TThreadedDataFrame::TEnding::Step()
{
    switch (m_stage) {
    case Stage::Built:
        // The frame around the rows paints in one turn, and the rows, whose texts cost the most, in the next.
        m_stage = Stage::FramePainted;
        m_rows.clear();
        for (TGridView* view : m_view.findChildren<TGridView*>()) {
            // Rows are frozen one view at a time before the whole is released, because enabling a
            // parent also enables the children that were not disabled themselves.
            view->setUpdatesEnabled(false);
            m_rows.emplace_back(view);
        }
        m_view.setUpdatesEnabled(true);
        return m_turn.start();
    case Stage::FramePainted:
        m_stage = Stage::UpperRowsPainted;
        for (const QPointer<TGridView>& view : m_rows)
            if (view)
                view->HoldLowerLines();
        ShowRows(false);
        return m_turn.start();
    case Stage::UpperRowsPainted:
        m_stage = Stage::RowsPainted;
        ShowRows();
        return m_turn.start();
    case Stage::RowsPainted:
        return Finish();
    }
}

void TThreadedDataFrame::TEnding::ShowRows(bool all)
{
    // A view may be destroyed between two turns, hence the guarded pointers. Showing all lines
    // also empties the list, so the call undoes whichever stage was reached and does nothing when
    // repeated.
    for (const QPointer<TGridView>& view : m_rows) {
        if (!view)
            continue;
        view->setUpdatesEnabled(true);
        if (all)
            view->ShowLowerLines();
    }
    if (all)
        m_rows.clear();
}

void TThreadedDataFrame::TEnding::Finish()
{
    if (!IsPending())
        return;
    m_turn.stop();
    m_view.setUpdatesEnabled(true);
    ShowRows();
    // m_end is emptied before the call, so IsPending is already false inside it and the callback
    // may start another run.
    std::exchange(m_end, nullptr)();
}

void TThreadedDataFrame::TEnding::Drop()
{
    m_turn.stop();
    m_view.setUpdatesEnabled(true);
    ShowRows();
    m_end = nullptr;
}

TThreadedDataFrame::TThreadedDataFrame(QWidget* parent)
    : TBaseDataFrame(parent), frmWaiting(CreateFrame<TWaitingFrame>(true, Pages)), m_ending(*dgData)
{
    frmWaiting->setObjectName("frmWaiting");
    frmWaiting->OnCancel = [this] { buCancelClick(); };
    m_timeout.setSingleShot(true);
    When(&m_ticker, &QTimer::timeout, [this] { TimerTick(); });
    When(&m_timeout, &QTimer::timeout, [this] { StartBreaking(); });
    When(&m_breaker, &QTimer::timeout, [this] { m_thread->BreakExecution(); });
}

TThreadedDataFrame::~TThreadedDataFrame() = default;

void TThreadedDataFrame::FrameDestroy()
{
    // The callback is replaced by one that does nothing rather than by null, because EndMainRun
    // shows an error box when there is none. OnProgress is replaced in the same way below, as the
    // call posted by FetchRows does not check it.
    m_onRunFinished = [](bool, const QString&) {};
    m_ending.Drop();
    if (CancelRun(false))
        return TBaseDataFrame::FrameDestroy();
    // The server does not answer. The thread keeps its data set and session alive until it does.
    m_thread->OnProgress = [](int) {};
    m_thread->OnTerminate = nullptr;
    FreeOnTerminate(std::move(m_thread));
}

void TThreadedDataFrame::RequireIdle() const
{
    if (IsBusy())
        throw EError(Tr("Asynchronous query execution is in progress"));
}

void TThreadedDataFrame::OpenQueryWithCallbacks(TRunTick onTick, TRunFinished onFinished)
{
    StartWithCallbacks(&TThreadedDataFrame::RefreshData, std::move(onTick), std::move(onFinished));
}

void TThreadedDataFrame::ExecuteQueryWithCallback(TRunTick onTick, TRunFinished onFinished)
{
    StartWithCallbacks(&TThreadedDataFrame::RerunQuery, std::move(onTick), std::move(onFinished));
}

void TThreadedDataFrame::StartWithCallbacks(void (TThreadedDataFrame::*start)(), TRunTick onTick,
                                            TRunFinished onFinished)
{
    if (IsBusy())
        return;
    (this->*start)();
    // A run that ended within the call, as with asynchronous execution off, must not leave
    // callbacks behind for a later run to pick up.
    if (IsRunning()) {
        m_onRunTick = std::move(onTick);
        m_onRunFinished = std::move(onFinished);
    }
}

void TThreadedDataFrame::OpenData(bool fetchAll)
{
    RequireIdle();
    TBaseDataFrame::OpenData(fetchAll);
}

void TThreadedDataFrame::RunHere(const std::function<void()>& run)
{
    try {
        run();
    } catch (...) {
        RunFinished(false);
        throw;
    }
    // This stands outside the try, so an error thrown by RunFinished itself does not lead to a
    // second call with false.
    RunFinished(true);
}

void TThreadedDataFrame::ExecuteQuery()
{
    RequireIdle();
    if (!IsAsyncEnabled())
        return RunHere([this] { TBaseDataFrame::ExecuteQuery(); });
    auto thread = CreateRunThread(nullptr, RunKind::Open);
    BeforeExecute();
    LaunchRunThread(std::move(thread), GetRootLevel());
}

void TThreadedDataFrame::RerunQuery()
{
    RequireIdle();
    if (!IsAsyncEnabled())
        return RunHere([this] { TBaseDataFrame::RerunQuery(); });
    // The thread is created before the present data is closed, so a failure to create it leaves
    // that data in place.
    auto thread = CreateRunThread(nullptr, RunKind::Execute);
    CloseForRefresh();
    LaunchRunThread(std::move(thread), nullptr);
}

void TThreadedDataFrame::LoadRemainingRows()
{
    if (IsAsyncEnabled())
        LaunchRunThread(CreateRunThread(nullptr, RunKind::FetchRest), GetRootLevel());
    else
        TBaseDataFrame::LoadRemainingRows();
}

void TThreadedDataFrame::OpenDataSet(TGridLevel& level)
{
    if (!IsAsyncEnabled() || !IsLoadAllRows())
        return TBaseDataFrame::OpenDataSet(level);
    // The opening may have to wait for another run. By then the level may have been deleted or
    // opened already, so both are checked again.
    WhenIdle([this, level = QPointer(&level)] {
        if (level && !level->Data())
            LaunchRunThread(CreateRunThread(Parts().Levels.FindByLevel(*level)->DataSet, RunKind::Open), level);
    });
}

void TThreadedDataFrame::CloseData()
{
    // The run that is ending ends before its rows go.
    m_ending.Finish();
    if (IsRunning()) {
        // The run is being stopped: there is nothing left to cancel.
        frmWaiting->ShowWaiting(GetLocalizedText("sPleaseWait", "Please wait..."));
        frmWaiting->buCancel->hide();
        // Serving the GUI queue inside CancelRun lets ThreadDone clear m_thread. If the run still
        // goes on, RequireIdle throws, and the base does not close a data set that the worker is
        // using.
        if (!CancelRun(false)) {
            ShowRunningMessage();
            RequireIdle();
        }
    }
    TBaseDataFrame::CloseData();
}

void TThreadedDataFrame::SetGridMode(GridMode mode)
{
    WhenIdle([this, mode] {
        m_modeChosen = true;
        TBaseDataFrame::SetGridMode(mode);
    });
}

// With SwitchToGridModeRecs at 1000 and a result of 5000 rows, the worker stops once it has at
// least 1000, and MainRunCompleted finds rows left over and turns to LoadVisibleRows. A detail, a
// mode the user chose or LoadAllRowsMode lifts that bound. At 0, FetchRows fetches nothing.
int TThreadedDataFrame::RowsToLoad(RunKind kind) const
{
    if (kind == RunKind::FetchRest)
        return AllRows;
    if (!IsLoadAllRows())
        return 0;
    const bool detail = m_runLevel && !m_runLevel->IsTopLevel();
    return StaticOptions.LoadAllRowsMode || m_modeChosen || detail ? AllRows : StaticOptions.SwitchToGridModeRecs;
}

void TThreadedDataFrame::LaunchRunThread(TThreadPtr<TBaseAsyncRunThread> thread, TGridLevel* level)
{
    // RowsToLoad reads m_runLevel, so it is set first. The level is suspended, the controls are
    // detached and the callbacks are in place before Resume, since from then on the data set
    // belongs to the worker; ThreadDone reverses this.
    m_runLevel = level;
    m_cancelRequested = m_gridLoading = false;
    if (level)
        level->SetSuspended(true);
    thread->DataSet->DisableControls();
    thread->RowsToLoad = RowsToLoad(thread->Kind);
    thread->OnProgress = [this](int rows) { ShowProgress(rows); };
    thread->OnTerminate = [this] { ThreadDone(); };
    m_thread = std::move(thread);
    if (!level || level->IsTopLevel())
        StartTiming();
    if (m_thread->Kind == RunKind::Open && GetQueryTimeout() > 0)
        m_timeout.start(GetQueryTimeout());
    m_ticker.start(TickInterval);
    m_thread->Resume();
    ShowRunningMessage();
}

void TThreadedDataFrame::ShowRunningMessage()
{
    frmWaiting->SetCancelEnabled(true);
    frmWaiting->ShowWaiting(GetLocalizedText("sQueryExecuting", "A query is being executed now.") + u' '
                            + FormatLocalizedText("sPressCancelToStop",
                                                  "Press the %s button to stop the query execution",
                                                  GetLocalizedText("sCancel", "Cancel")));
    frmWaiting->buCancel->setText(Tr("Stop"));
    frmWaiting->buCancel->setToolTip(IsLoadAllRows() ? GetLocalizedText("sStopExecOrFetch", "Stop Execution/Fetching")
                                                     : GetLocalizedText("sStopQueryExec", "Stop Query Execution"));
}

void TThreadedDataFrame::ShowProgress(int fetchedRows)
{
    // From the first progress on, buCancelClick keeps the rows instead of discarding them.
    m_gridLoading = true;
    frmWaiting->laMessage->setText(
        FormatLocalizedText("sLoadingRecords", "Loading please wait...\r%s rows fetched", QString::number(fetchedRows))
            .replace(u'\r', u'\n'));
    if (m_executing)
        Counts.FetchedCount = fetchedRows;
    UpdateAllStatusPanels();
}

void TThreadedDataFrame::TimerTick()
{
    UpdateAllStatusPanels();
    if (m_onRunTick)
        IgnoringErrors(m_onRunTick);
}

void TThreadedDataFrame::buCancelClick()
{
    if (!IsRunning())
        return;
    // Before rows arrive, a click marks the run as cancelled and breaks it at once. Afterwards the
    // worker gets two seconds to stop between fetches; m_cancelRequested stays false, so the rows
    // are shown.
    m_thread->Terminate();
    // The rows that have come are worth showing.
    if (m_gridLoading)
        return m_timeout.start(FetchGrace);
    m_cancelRequested = true;
    StartBreaking();
}

void TThreadedDataFrame::StartBreaking()
{
    // The first break comes at once and the next ones every 100 ms until ThreadDone stops the
    // timer. After a query timeout m_cancelRequested is still false, so the resulting error is
    // reported as a failure and not as a cancellation.
    m_breaker.start(BreakInterval);
    m_thread->BreakExecution();
}

bool TThreadedDataFrame::CancelRun(bool ask)
{
    if (IsRunning() && ask && !ConfirmYesNo(GetLocalizedText("sCancelExecution", "Cancel execution?")))
        return false;
    const TBusyCursor busy(true);
    // In 7 s at 100 ms a pass this makes about 70 attempts. The wait has to serve the GUI queue,
    // because ThreadDone clears m_thread there. The flag is set anew in each pass, as
    // LaunchRunThread resets it if another run starts meanwhile. An error from the break itself
    // ends the attempts.
    for (const QDeadlineTimer deadline(LongestCancel); IsRunning() && !deadline.hasExpired();) {
        m_cancelRequested = true;
        m_thread->Terminate();
        if (!RunReportingErrors([this] { m_thread->BreakExecution(); }))
            break;
        WaitServingGuiQueue([this] { return !IsRunning(); }, BreakInterval);
    }
    return !IsRunning();
}

void TThreadedDataFrame::ThreadDone()
{
    // The timeout and the breaker call into m_thread, so they stop before it is given up.
    for (QTimer* timer : {&m_ticker, &m_timeout, &m_breaker})
        timer->stop();
    // Moving the thread out makes IsRunning false for all that follows, and the local keeps its
    // error and data set alive. The level is copied because the next launch overwrites m_runLevel.
    const TThreadPtr<TBaseAsyncRunThread> thread = std::move(m_thread);
    const QPointer<TGridLevel> level = m_runLevel;
    const bool failed = !thread->ErrorText.isEmpty();
    // A statement that got through has had its effect, and must not pass for cancelled.
    const bool cancelled = m_cancelRequested && (failed || thread->Kind == RunKind::Open);
    if (failed || cancelled)
        thread->DataSet->Close();
    frmWaiting->HideWaiting();
    // The two steps are caught separately, so an error in attaching the controls does not leave
    // the level suspended.
    RunReportingErrors([&] { thread->DataSet->EnableControls(); });
    if (level)
        RunReportingErrors([&] { level->SetSuspended(false); });
    if (level && !level->IsTopLevel())
        DetailOpenCompleted(*level, cancelled ? QString() : thread->ErrorText);
    else
        MainRunCompleted(thread->Kind, cancelled, thread->ErrorText);
}

void TThreadedDataFrame::MainRunCompleted(RunKind kind, bool cancelled, QString errorText)
{
    StopTiming();
    m_onRunTick = nullptr;
    const TRunFinished onFinished = std::exchange(m_onRunFinished, nullptr);
    const bool opened = !cancelled && errorText.isEmpty() && kind != RunKind::Execute;
    if (!opened)
        return EndMainRun(cancelled, errorText, onFinished);
    try {
        // Rows are left when the worker stopped at its bound or was asked to end. SetGridMode
        // would not do here: it waits for the frame to be idle and sets m_modeChosen, as if the
        // user had decided.
        if (IsLoadAllRows() && !GetDataSet().AllFetched()) {
            StoreGridMode(GridMode::LoadVisibleRows);
            Parts().Levels.RequeryDetails();
        }
        // The host hears of the run when its view is ready.
        m_ending.Start([this, onFinished] { EndMainRun(false, {}, onFinished); });
        BuildAfterExecute();
    } catch (const std::exception& error) {
        // Dropping the pending end before calling EndMainRun directly keeps the host from being
        // told twice.
        m_ending.Drop();
        EndMainRun(false, MessageOf(error), onFinished);
    }
}

void TThreadedDataFrame::EndMainRun(bool cancelled, QString errorText, const TRunFinished& onFinished)
{
    // RunFinished comes before the host's callback, so a derived frame has settled its state by
    // then. The error goes to the callback if there is one and to a message box otherwise; a
    // cancelled run shows no box.
    BecameIdle();
    RunFinished(!cancelled && errorText.isEmpty());
    if (!errorText.isEmpty())
        if (const QString lost = ForgetLostChanges(); !lost.isEmpty())
            errorText += "\n\n" + lost;
    if (!cancelled && !errorText.isEmpty() && !IsDestroying())
        BringHostToFront();
    if (onFinished)
        onFinished(cancelled, errorText);
    else if (!cancelled && !errorText.isEmpty())
        ShowErrorBox(errorText);
}

void TThreadedDataFrame::DetailOpenCompleted(TGridLevel& level, const QString& errorText)
{
    // The message box lets events through while it is open, and the level may be gone when it
    // closes. A cancelled opening arrives with an empty text, so there is no question and the
    // level stays without data.
    const QPointer<TGridLevel> alive = &level;
    if (level.Data()) {
        AfterOpenDataSet(level);
    } else if (!errorText.isEmpty()) {
        const QString question = FormatLocalizedText(
            "sErrorOnOpenSubLevel", "Error on opening data of child level '%s':\r\n%s\r\nDelete the level?",
            level.Caption(), errorText);
        if (ShowMessageBox(question, MessageType::Error, OkCancelButtons) == ModalResult::Ok && alive)
            Parts().Levels.DeleteLevel(level);
    }
    // Comes last, so openings that wait for an idle frame start after this level is settled.
    BecameIdle();
}

void TThreadedDataFrame::BringHostToFront()
{
    // The enclosing tab page, if it is visible, is made active before the window is raised, so an
    // error appears over the frame it belongs to.
    if (auto* page = FindEnclosing<TTabSheet>(this); page && page->TabVisible() && page->PageControl())
        page->PageControl()->SetActivePageSilently(page);
    window()->raise();
}

} // namespace quillon
