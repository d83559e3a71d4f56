/*
 * Runs the text of a query window against its database and shows what comes back: rows in a grid
 * on the result page, a plan on the plan page. ExecuteQuery guards and logs the text, StartRun
 * splits it and hands it to the data frame with a tick and an end callback, and RunFinished brings
 * up the page and tells the listener. The data frame is made at the first run, serves later runs
 * and goes when its transaction has ended. Code that switches pages sets m_changingPage for the
 * time of the switch.
 */
#include "querybuilder/frame/query_builder_frame.h"

#include "controls/panels/status_bar.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/localized_text.h"
#include "foundation/log_file.h"
#include "foundation/messages.h"
#include "foundation/passwords.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "querybuilder/frame/query_text.h"
#include "server/prompts.h"
#include "server/server.h"
#include "sqltext/script/ora_parser.h"

#include <QScopedValueRollback>
#include <QTime>

namespace quillon {

// Running

void TQueryBuilderFrame::CreateResultFrame()
{
    m_resultFrame = CreateFrame<TOraDataFrame>(tsResult);
    m_resultFrame->setObjectName("frmResult");
    tsResult->layout()->addWidget(m_resultFrame);
    m_resultFrame->SetDatabase(m_database);
    m_resultFrame->ApplyOptions();
}

void TQueryBuilderFrame::FreeResultFrame()
{
    if (!m_resultFrame)
        return;
    // The member is already null when Release runs, so code called from there finds no frame
    // instead of one that is going away.
    std::exchange(m_resultFrame, nullptr)->Release();
    tsResult->SetTabVisible(false);
}

void TQueryBuilderFrame::ShowResult(bool visible)
{
    if (visible) {
        tsResult->SetTabVisible(true);
        const QScopedValueRollback changing(m_changingPage, true);
        Pages->SetActivePage(tsResult);
        return;
    }
    // Hiding the result page must not leave the user on it, so another page is made active first:
    // the builder if the run came from there and its page can be activated, otherwise the editor.
    if (!IsEditActive() && !IsBuilderActive()) {
        const QScopedValueRollback changing(m_changingPage, true);
        if (!m_ranFromBuilder || !Pages->SetActivePage(tsBuilder))
            Pages->SetActivePage(tsEdit);
    }
    tsResult->SetTabVisible(false);
    m_ranFromBuilder = false;
}

// True means that a run was started, even if it then ended in a database error; false means that
// nothing ran.
bool TQueryBuilderFrame::ExecuteQuery()
{
    if (!m_database)
        return false;
    const bool fromBuilder = IsBuilderActive();
    const QString text = TrimRight(GetCurrentSQL());
    if (!ConfirmUnfilteredDML(text))
        return false;
    m_ranFromBuilder = fromBuilder;
    LogSQL(text);
    const QScopedValueRollback executing(m_executing, true);
    if (m_resultFrame)
        m_resultFrame->CloseData();
    else
        CreateResultFrame();
    if (!m_resultFrame->ConfirmPostChanges(true))
        return false;
    return StartRun(text);
}

bool TQueryBuilderFrame::StartRun(const QString& text)
{
    TOraDataFrame& frame = *m_resultFrame;
    const TStatementList statements = SplitOraScript(text);
    const bool single = statements.size() == 1;
    // A lone statement goes over as the parser's own text of it, several as the whole script. Two
    // SELECTs therefore count as a script, not as a query, and take the ExecuteQueryWithCallback
    // path.
    SetDataFrameQuery(frame, single ? statements.front()->SqlText() : text);
    if (!frame.AskQueryParameters())
        return false;
    const bool query = single && statements.front()->IsQuery();
    aCancel->setToolTip(m_database->LoadAllRowsMode && m_database->AsyncQueryExecution
                            ? GetLocalizedText("sStopExecOrFetch", "Stop Execution/Fetching")
                            : GetLocalizedText("sStopQueryExec", "Stop Query Execution"));
    const auto finished = [this](bool cancelled, const QString& errorText) { RunFinished(cancelled, errorText); };
    m_runTime.start();
    // Elapsed time is shown as a time of day counted from midnight: 65000 ms gives 00:01:05, and
    // after 24 hours it starts again at zero.
    const auto tick = [this] { ShowStatusText(QTime(0, 0).addMSecs(int(m_runTime.elapsed())).toString("hh:mm:ss")); };
    ShowResult(false);
    // ShowResult(false) has just cleared the flag, so it is set again here from the page that is
    // now active.
    m_ranFromBuilder = IsBuilderActive();
    try {
        query ? frame.OpenQueryWithCallbacks(tick, finished) : frame.ExecuteQueryWithCallback(tick, finished);
    } catch (const EError& error) {
        // A database error counts as a finished run and reaches the listener through RunFinished;
        // any other error goes on to the caller.
        if (!IsDatabaseError(error))
            throw;
        RunFinished(false, MessageOf(error));
        return true;
    }
    if (!frame.IsRunning())
        RunFinished(false, {});
    return true;
}

void TQueryBuilderFrame::RunFinished(bool cancelled, const QString& errorText)
{
    if (!m_resultFrame)
        return;
    ShowStatusText({});
    PagesPageChanging(nullptr);
    const bool rows = m_resultFrame->ReturnsRows() && errorText.isEmpty() && !cancelled;
    if (rows) {
        tsResult->SetTabVisible(true);
        const QScopedValueRollback changing(m_changingPage, true);
        Pages->SetActivePage(tsResult);
    }
    UpdateResultShortcuts();
    if (OnExecuted)
        OnExecuted(cancelled, errorText);
}

void TQueryBuilderFrame::ShowStatusText(const QString& text)
{
    if (TStatusBar* bar = frmEdit->CurrentStatusBar())
        bar->SetPanelText(frmEdit->StatusTextPanel, text);
}

void TQueryBuilderFrame::LogSQL(const QString& text) const
{
    if (!m_database || !m_database->SQLLog || m_database->SQLLogFile->isEmpty())
        return;
    TAppendLogOptions options;
    options.Unicode = m_database->SQLLogIsUnicode;
    IgnoringErrors([&] {
        AppendToLogFile(
            m_database->SQLLogFile,
            MaskPasswords(SQLLogEntry(text, QDateTime::currentDateTime(), Server().GetStatementTerminator())), options);
    });
}

// Transactions

bool TQueryBuilderFrame::ConfirmPostChanges()
{
    return !m_resultFrame || m_resultFrame->ConfirmPostChanges(true);
}

bool TQueryBuilderFrame::InTransaction() const
{
    return m_resultFrame && m_resultFrame->IsInTransaction();
}

bool TQueryBuilderFrame::EndTransaction(bool commit)
{
    if (!m_resultFrame)
        return false;
    TOraDataFrame& frame = *m_resultFrame;
    // Edits still in the grid are settled first, since a commit covers only what has been posted
    // to the server.
    if (commit)
        frame.ConfirmPostChanges(false);
    else
        frame.CancelChanges();
    try {
        commit ? frame.Commit() : frame.Rollback();
    } catch (const EError& error) {
        // The grid keeps the rows and the transaction, so that the user can try again or go the other way.
        ShowErrorBox(MessageOf(error));
        return false;
    }
    frame.CloseData();
    ShowResult(false);
    // The local reference must not be used from here on. The page is hidden before this call, so
    // that no visible page loses its grid.
    FreeResultFrame();
    LogSQL(commit ? Server().GetCommitText() : Server().GetRollbackText());
    if (OnTransactionEnded)
        OnTransactionEnded();
    return true;
}

bool TQueryBuilderFrame::CommitTransaction()
{
    return EndTransaction(true);
}

bool TQueryBuilderFrame::RollbackTransaction()
{
    return EndTransaction(false);
}

void TQueryBuilderFrame::CancelResultChanges()
{
    if (m_resultFrame)
        m_resultFrame->CancelChanges();
}

void TQueryBuilderFrame::ConfirmTransactionEnd()
{
    if (!m_database || !m_database->IsConnected() || !InTransaction())
        return;
    const QWidget* form = window();
    const std::optional<bool> commit = AskTransactionEnd(form ? form->windowTitle() : QString());
    // No answer means neither commit nor rollback, and EAbort stops whatever the caller was about
    // to do.
    if (!commit)
        throw EAbort();
    *commit ? CommitTransaction() : RollbackTransaction();
}

// Plans

bool TQueryBuilderFrame::ShowQueryPlan()
{
    m_ranFromBuilder = IsBuilderActive();
    const QString text = IsBuilderActive() ? TrimTrailingLineBreaks(TrimRight(m_builder->GetSQL()))
                         : IsEditActive()  ? TrimTrailingLineBreaks(GetEditorSQL())
                                           : QString();
    LogSQL(text);
    // The plan page is hidden before the attempt, so that a failed one does not leave the previous
    // plan on view.
    tsPlan->SetTabVisible(false);
    const bool explained = !text.isEmpty() && ExplainQuery(text);
    if (explained) {
        tsPlan->SetTabVisible(true);
        const QScopedValueRollback changing(m_changingPage, true);
        Pages->SetActivePage(tsPlan);
    }
    return explained;
}

} // namespace quillon
