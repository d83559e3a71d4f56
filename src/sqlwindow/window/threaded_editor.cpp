/*
 * Splits a text into statements and runs them one after another in the result frame. StartRun puts
 * the run in m_run, and ContinueRun calls ExecuteStatement until a statement is left running; its
 * callback then goes through StatementFinished and takes up the loop again once the frame is idle.
 * While m_run is set the editor counts as busy, so success, failure, pause and cancelling all have
 * to end in FinishRun, which clears it. A pause keeps nothing but an execution point in the tab,
 * from which PrepareRun finds the statement to go on with.
 */
#include "sqlwindow/window/threaded_editor.h"

#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/captions.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "oracle/data_set.h"
#include "server/prompts.h"
#include "settings/tool_options.h"
#include "sqltext/script/ora_parser.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTime>

#include <set>

namespace quillon {
namespace {

/// A failure that came sooner is shown without its time.
constexpr int NotableTimeMs = 300;

QString WithTerminator(const QString& statement)
{
    // The semicolon goes in front of the trailing white space: "select 1\n" becomes "select 1;\n".
    // A text that already ends with one is returned as it came.
    const QString text = TrimRight(statement);
    return text.endsWith(u';') ? statement : text + u';' + statement.mid(text.size());
}

} // namespace

TfmThreadedSQLEditor::TfmThreadedSQLEditor()
{
    SetUpRunBars();
    bbSwitch->setChecked(true);
    // Each edit makes the parser's split out of date, which keeps aRunUnderCursor disabled until a
    // new split is there.
    frmEdit->OnChange.Subscribe(this, [this] { m_parser.TextChanged(); });

    WhenExecuted(aRunQuery, [this] { Run(UsesSelection()); });
    WhenExecuted(aRunSelected, [this] { Run(true); });
    WhenExecuted(aRunUnderCursor, [this] { RunUnderCursor(); });
    WhenExecuted(aExplainQuery, [this] { ExplainQuery(); });
    WhenExecuted(aResetExecPoint, [this] { ClearExecutionPoint(); });
    WhenExecuted(aCancel, [this] { CancelExecution(); });
    // The command only flips the option. The check mark is read back from the option in the
    // OnUpdate handler below, so it also follows a change made elsewhere.
    WhenExecuted(bbExplainOnExec, [] { SQLEditorOptions().ExplainQuery = !SQLEditorOptions().ExplainQuery; });

    const auto canRun = [this] { return GetManagerDatabase() && !IsBusy(); };
    EnableWhen({aRunQuery, aExplainQuery, aResetExecPoint}, canRun);
    // Only a split of the text as it stands is offered.
    EnableWhen(aRunUnderCursor, [=, this] { return canRun() && m_parser.IsUpToDate(); });
    EnableWhen(aRunSelected, [=, this] { return canRun() && Memo().HaveSelection(); });
    // This asks the frame and not m_run: a run can be set while no statement is running that could
    // be stopped.
    EnableWhen(aCancel, [this] { return ResultFrame().IsRunning(); });
    ShowWhen({TBarItem(bbRunQuery).Action, aCancel, aExplainQuery}, [this] { return !DebugTabs; });
    ObjectActions->OnUpdate.Subscribe(this, [this] { bbExplainOnExec->setChecked(SQLEditorOptions().ExplainQuery); });
}

void TfmThreadedSQLEditor::FormCreate()
{
    TfmBaseSQLEditor::FormCreate();
    ResultFrame().OnFetchedCountChanged.Subscribe(this, [this] { FollowFetchedCount(); });
}

void TfmThreadedSQLEditor::SetUpRunBars()
{
    LinksOf(pmRun).Add({aRunSelected, aRunUnderCursor, NewGroup, bbSwitch, bbExplainOnExec});
    MakeDropDownButton(*bbRunQuery, aRunQuery, pmRun);
    bbRunQuery->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TBarLinks& bar = ToolBar->Links();
    bar.Insert(bar.IndexOf(bbResultsOnSameTab), bbRunQuery, true);
    bar.InsertAfter(bbRunQuery, aCancel);
    bar.InsertAfter(aCancel, aExplainQuery);

    ngGeneral->AddItem(aRunQuery, "nbiExecute", 0);
    ngGeneral->AddItem(aCancel, "nbiCancel", 1)->SetHiddenWhenDisabled(true);
    ngGeneral->AddItem(aExplainQuery, "nbiExplain", 2);
    AddNavItem(ngGeneral, aRunSelected, 3);
    AddNavItem(ngGeneral, aRunUnderCursor, 4);

    TBarLinks& menu = LinksOf(frmEdit->EditorMenu);
    // The group mark has to be set while menu[0] is still the old first item. After the two
    // inserts it would fall on aRunQuery instead.
    menu.SetBeginGroup(menu[0].Item.data(), true);
    menu.Insert(0, aRunQuery);
    menu.Insert(1, aResetExecPoint);
}

void TfmThreadedSQLEditor::SetBatchContinuation(bool continuing)
{
    const auto setHint = [this](TAction* action, const QString& hint) {
        action->setToolTip(hint);
        // The navigation pane has its captions in sentence case: "Continue Batch Execution"
        // becomes "Continue batch execution".
        ngGeneral->ItemOf(action)->SetCaption(hint.left(1) + hint.mid(1).toLower());
    };
    setHint(aRunQuery, continuing ? GetLocalizedText("sContinueBatchExecution", "Continue Batch Execution")
                                  : GetLocalizedText("sExecute", "Execute"));
    setHint(aExplainQuery, continuing ? GetLocalizedText("sExplainNextQueryInBatch", "Explain Next Query in Batch")
                                      : GetLocalizedText("sExplainQuery", "Explain Query"));
}

bool TfmThreadedSQLEditor::FormCloseQuery()
{
    if (ResultFrame().IsRunning()) {
        if (!CloseRequested && !ConfirmYesNo(GetLocalizedText("sCancelExecution", "Cancel execution?")))
            return false;
        CancelExecution();
    }
    // Cancelling need not end the run at once. As long as m_run is set or the frame is busy the
    // form refuses to close, even after the user has confirmed, and the close has to be asked for
    // again.
    return !IsRunning() && !ResultFrame().IsBusy() && TfmBaseSQLEditor::FormCloseQuery();
}

void TfmThreadedSQLEditor::FormDestroy()
{
    // Dropping the run first makes a late callback harmless to it: the callbacks test m_run before
    // they touch the run.
    m_run.reset();
    TfmBaseSQLEditor::FormDestroy();
}

// Starting

int TfmThreadedSQLEditor::TRun::RankOf(qsizetype index) const
{
    const auto first = std::ranges::lower_bound(Statements, Statements[index]->Line, {}, &TBaseStatement::Line);
    return int(index - (first - Statements.begin())) + 1;
}

bool TfmThreadedSQLEditor::UsesSelection() const
{
    return Memo().HaveSelection() && SQLEditorOptions().ExecuteSelText;
}

TfmThreadedSQLEditor::TRun TfmThreadedSQLEditor::PrepareRun(bool selectedOnly) const
{
    const QString text = selectedOnly ? Memo().SelText() : Memo().Text();
    const TDocPos start = selectedOnly ? Memo().SelStartPos() : 0;
    TRun run{.Statements = SplitOraScript(text),
             .TabId = CurrentTabId(),
             .BaseLine = Memo().LineOf(start),
             .BaseColumn = Memo().ColumnOf(start),
             .OfSelection = selectedOnly,
             .Text = text};
    // Empty statements go before any rank is counted. Ranks taken at a pause and ranks compared
    // here then count the same statements.
    std::erase_if(run.Statements, [](const TStatementPtr& statement) { return statement->IsEmpty(); });

    const TExecutionPoint point = CurrentExecutionPoint();
    for (qsizetype index = 0; point.Line >= 0 && index < std::ssize(run.Statements); ++index) {
        if (std::pair(run.LineOf(index), run.RankOf(index)) > std::pair(point.Line, point.Done)) {
            run.Index = index;
            break;
        }
    }
    return run;
}

void TfmThreadedSQLEditor::Run(bool selectedOnly)
{
    StoreTabText(true);
    StartRun(PrepareRun(selectedOnly));
}

void TfmThreadedSQLEditor::RunText(const QString& text)
{
    // TabId stays 0, so a pause in such a run sets no execution point.
    StartRun({.Statements = SplitOraScript(text)});
}

void TfmThreadedSQLEditor::RunUnderCursor()
{
    if (IsBusy() || !m_parser.IsUpToDate())
        return;
    const TStatementPtr statement = m_parser.FindStatementAt(Memo().CaretOffset());
    // The split is checked again after the lookup: only when it still holds does an empty answer
    // mean that no statement is there. Otherwise the command ends without a message.
    if (!statement && m_parser.IsUpToDate())
        return ShowInformationBox(
            GetLocalizedText("sCantFindCurrentStatement", "Can't find a statement under cursor."));
    if (!statement)
        return;
    // Positions count from 1 and the end is included, while Select takes an offset from 0 and a
    // length: 11 to 20 becomes Select(10, 10). Running it as a selection also gives errors their
    // right place in the editor.
    Memo().Select(int(statement->StartPosition - 1), int(statement->EndPosition - statement->StartPosition + 1));
    Run(true);
}

void TfmThreadedSQLEditor::StartRun(TRun run)
{
    // The question about unposted changes comes last, so that it is not asked for a run that could
    // not start anyway.
    if (IsBusy() || !GetManagerDatabase() || !ResultFrame().ConfirmPostChanges(true))
        return;
    const bool fetchesAll = GetManagerDatabase()->LoadAllRowsMode && GetManagerDatabase()->AsyncQueryExecution;
    aCancel->setToolTip(fetchesAll ? GetLocalizedText("sStopExecOrFetch", "Stop Execution/Fetching")
                                   : GetLocalizedText("sStopQueryExec", "Stop Query Execution"));
    ngGeneral->ItemOf(aCancel)->SetCaption(fetchesAll ? GetLocalizedText("sStopExecOrFetch2", "Stop execution/fetching")
                                                      : GetLocalizedText("sStopQueryExec2", "Stop execution"));
    ClearMessages(false);
    HideErrorIcon();
    ResetMessagePane(false);
    m_run = std::move(run);
    ContinueRun();
}

// Statement by statement

void TfmThreadedSQLEditor::ContinueRun()
{
    try {
        // A false answer means that the callback will carry on later or that the run has already
        // been ended, so there is nothing to finish here. Cancelled is looked at before each
        // statement, which stops the script even if the statement at hand got through.
        while (m_run && !m_run->Cancelled && m_run->Index < std::ssize(m_run->Statements)) {
            if (!ExecuteStatement())
                return;
        }
    } catch (...) {
        // Without this an unexpected exception would leave m_run set, and the editor would stay
        // busy for good.
        FinishRun();
        throw;
    }
    FinishRun();
}

bool TfmThreadedSQLEditor::ExecuteStatement()
{
    TOraDataFrame& frame = ResultFrame();
    const TStatementPtr statement = m_run->Statements[m_run->Index];
    // The text for the log is kept in a member because the statement may finish in a callback,
    // long after this method has returned.
    m_logBlock = LogSeparator() + WithTerminator(statement->Text()) + CrLf + CrLf;
    const auto tick = [this] { ShowElapsed(); };
    const auto finished = [this](bool interrupted, const QString& errorText) {
        // The next statement waits until the frame is idle instead of starting straight from its
        // callback.
        if (m_run && StatementFinished(interrupted, errorText))
            ResultFrame().WhenIdle([this] { ContinueRun(); });
    };
    // Block goes back to -1, so rows fetched from now on cannot rewrite the message line of the
    // statement before.
    m_fetchedLine = {};
    try {
        // Index still points to the block that returned the results, so its text must not be
        // executed a second time.
        if (m_run->ShowsImplicitResults)
            return OpenImplicitResult();
        HideResults();
        frame.ErrorLine = 0;
        SetDataFrameQuery(frame, statement->Text());
        // A false answer skips this statement only; the run goes on with the next one.
        if (!frame.AskQueryParameters()) {
            ++m_run->Index;
            return true;
        }
        // The exchange stands last in the condition, so Explained is set by the first query that
        // reaches it. Statements before it that are no queries do not use up the one plan of a
        // run.
        if (statement->IsQuery() && SQLEditorOptions().ExplainQuery && !std::exchange(m_run->Explained, true))
            ExplainStatement(statement->Text());
        // The clock starts after the parameters and the plan, so the time shown is that of the
        // execution alone.
        m_elapsed.start();
        statement->IsQuery() ? frame.OpenQueryWithCallbacks(tick, finished)
                             : frame.ExecuteQueryWithCallback(tick, finished);
    } catch (const EError& error) {
        // Other errors go up to ContinueRun, which ends the run and throws them on. A database
        // error is handled as if the callback had reported it.
        if (!IsDatabaseError(error))
            throw;
        return StatementFinished(false, MessageOf(error));
    }
    // If the frame is not running after the call, the statement is done and is finished here.
    // Otherwise the answer is false and the callback takes over.
    return !frame.IsRunning() && StatementFinished(false, {});
}

bool TfmThreadedSQLEditor::OpenImplicitResult()
{
    TOraDataFrame& frame = ResultFrame();
    // The block's text was logged with its first message, so only the result line is logged for
    // each further result. Errors thrown below are caught in ExecuteStatement, which calls this
    // inside its try.
    m_logBlock.clear();
    m_elapsed.start();
    frame.OpenQueryWithCallbacks([this] { ShowElapsed(); },
                                 [this](bool interrupted, const QString& errorText) {
                                     if (m_run && StatementFinished(interrupted, errorText))
                                         ResultFrame().WhenIdle([this] { ContinueRun(); });
                                 });
    return !frame.IsRunning() && StatementFinished(false, {});
}

bool TfmThreadedSQLEditor::StatementFinished(bool interrupted, const QString& errorText)
{
    TOraDataFrame& frame = ResultFrame();
    // The old point goes whatever the outcome, so after a failure the next run starts from the
    // first statement. PauseRun sets a new point further on.
    ClearExecutionPoint();
    if (interrupted || !errorText.isEmpty()) {
        // An empty text tells ReportFailure that the user cancelled. The statements after the
        // failed one are not run.
        ReportFailure(interrupted ? QString() : errorText.trimmed());
        FinishRun();
        return false;
    }
    SetStatusText({});
    QString message = TrimTrailingLineBreaks(frame.GetResultMessage());
    // A warning adds to the message and shows the icon, but the run goes on.
    if (const auto warning = frame.qData().Warning()) {
        ShowErrorIcon();
        message += CrLf + TrimTrailingLineBreaks(MessageOf(*warning));
    }
    ShowMessageText(message);
    // This has to follow ShowMessageText, since the line is looked up in the pane's text.
    if (frame.ReturnsRows())
        NoteFetchedLine(TrimTrailingLineBreaks(frame.GetResultStatusText()));
    AddToLog(m_logBlock + Format("\r\n/* %s : \"%s\" */\r\n\r\n", GetLocalizedText("sResult", "Result"), message),
             true);
    if (!m_run->Kinds.contains(m_run->Current().Kind))
        m_run->Kinds.append(m_run->Current().Kind);

    // A block that returned results to the client shows them one after another, each where a query's rows go.
    if ((m_run->ShowsImplicitResults = frame.qData().HasImplicitResults())) {
        if (frame.ReturnsRows())
            PresentResults();
        // Index is left alone, so the next round of ContinueRun comes back to this statement and
        // opens its next result.
        return true;
    }
    if (frame.ReturnsRows()) {
        PresentResults();
        // There is no pause after the last statement: of three queries, the first and the second
        // pause. PauseRun clears m_run, so Index must not be advanced after it.
        if (SQLEditorOptions().ShowEachResult && m_run->Index + 1 < std::ssize(m_run->Statements)) {
            PauseRun();
            return false;
        }
    }
    ++m_run->Index;
    return true;
}

void TfmThreadedSQLEditor::NoteFetchedLine(const QString& text)
{
    // The search goes upwards from the end, so the newest of several equal lines is taken.
    for (QTextBlock block = mmMessage->document()->lastBlock(); block.isValid(); block = block.previous()) {
        if (block.text() == text) {
            m_fetchedLine = {block.blockNumber(), text};
            return;
        }
    }
}

void TfmThreadedSQLEditor::FollowFetchedCount()
{
    const QTextBlock block = mmMessage->document()->findBlockByNumber(m_fetchedLine.Block);
    // Unless the messages were cleared or another statement has run since.
    if (m_fetchedLine.Block < 0 || !block.isValid() || block.text() != m_fetchedLine.Text
        || !ResultFrame().ReturnsRows())
        return;
    const QString text = TrimTrailingLineBreaks(ResultFrame().GetResultStatusText());
    // Only the text of the line is replaced, not its break, so the block number stays valid. The
    // new text is remembered because the next call compares with it.
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    m_fetchedLine.Text = text;
}

void TfmThreadedSQLEditor::PresentResults()
{
    ShowResults();
    if (bbSwitch->isChecked() && tsResults->TabVisible())
        Pages->SetActivePage(tsResults);
    FocusActivePage();
}

void TfmThreadedSQLEditor::PauseRun()
{
    if (const int line = m_run->LineOf(m_run->Index); m_run->TabId != 0) {
        SetExecutionPoint({m_run->TabId, line, m_run->RankOf(m_run->Index)});
        // A selection stays, or the next run would go on beyond it.
        if (m_run->TabId == CurrentTabId() && !m_run->OfSelection)
            Memo().SetCaret(0, line);
    }
    // A pause is a complete end of the run. The next one splits the text anew, as it stands by
    // then.
    FinishRun();
}

void TfmThreadedSQLEditor::ReportFailure(const QString& errorText)
{
    TOraDataFrame& frame = ResultFrame();
    AddToLog(m_logBlock, false);
    frame.ReturnsRows() ? ShowResults() : HideResults();
    QStringList parts{TrimTrailingLineBreaks(frame.GetServerOutputText()),
                      errorText.isEmpty()
                          ? GetLocalizedText("sCanceledByUser", "Query execution was canceled by user request.")
                          : errorText};
    // Empty parts are dropped so that missing server output leaves no blank lines above the error.
    parts.removeAll(QString());
    ShowExecutionError(parts.join(CrLf + CrLf));
    if (m_elapsed.isValid() && m_elapsed.elapsed() >= NotableTimeMs)
        mmMessage->appendPlainText(u'(' + FormatElapsedTime(m_elapsed.elapsed()) + u')');
    // The user may have gone to another tab during the run, whose text must not be marked.
    if (m_run->TabId == CurrentTabId())
        MarkError();
    SetStatusText(JoinLinesWithBlanks(errorText));
}

void TfmThreadedSQLEditor::MarkError()
{
    const TOraDataFrame& frame = ResultFrame();
    int line = m_run->LineOf(m_run->Index), column = 0;
    if (frame.ErrorLine > 0) {
        line += frame.ErrorLine - 1;
        column = std::max(frame.ErrorColumn - 1, 0);
    }
    // On its first line the statement may have text before it, which the error's column leaves
    // out. For "a; b" selected from column 4, b has 3 characters before it; error column 1 gives 0
    // + 3 + 4 = 7. BaseColumn counts only on the first line of the text.
    if (frame.ErrorLine == 1) {
        const QStringView before = QStringView(m_run->Text).first(m_run->Current().StartPosition - 1);
        const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
        column += int(before.size() - lineStart) + (lineStart == 0 ? m_run->BaseColumn : 0);
    }
    Pages->SetActivePage(tsEdit);
    Memo().MarkErrorLine(line, column);
}

void TfmThreadedSQLEditor::FinishRun()
{
    // The run is taken out first: a second call finds nothing to do, and the work below no longer
    // sees the editor as running.
    const std::optional<TRun> run = std::exchange(m_run, std::nullopt);
    if (!run)
        return;
    m_elapsed.invalidate();
    NoteTransactionState();
    if (!SQLEditorOptions().RefreshDBExplorer || !GetManagerDatabase())
        return;
    // Several kinds of statements may change the same folder; the set has it refreshed once.
    // Statements that succeeded before a failure count too.
    std::set<CollectionKind> folders;
    for (const StatementKind kind : run->Kinds)
        folders.insert(GetStatementObjectKind(kind));
    folders.erase(CollectionKind::None);
    for (const CollectionKind folder : folders)
        Explorer().RefreshObjectKind(folder, *GetManagerDatabase());
}

bool TfmThreadedSQLEditor::CancelExecution()
{
    // The statement may get through before the break arrives; the rest of the script must not run then.
    if (m_run)
        m_run->Cancelled = true;
    return ResultFrame().CancelRun(false);
}

void TfmThreadedSQLEditor::ShowElapsed()
{
    // The time of day serves as a counter: 3,723,000 ms show as 01:02:03, and after 24 hours it
    // starts again from zero.
    SetStatusText(QTime(0, 0).addMSecs(int(m_elapsed.elapsed())).toString("hh:mm:ss"));
}

// Plans

void TfmThreadedSQLEditor::ExplainQuery()
{
    const TRun run = PrepareRun(UsesSelection());
    HideErrorIcon();
    ClearMessages(true);
    if (run.Statements.empty())
        return;
    // In a selection the first statement is explained, whatever the execution point says. Without
    // one it is the statement that the next run would start with.
    ExplainStatement(run.Statements[run.OfSelection ? 0 : run.Index]->Text());
    if (tsDiagram->TabVisible())
        Pages->SetActivePage(tsDiagram);
}

void TfmThreadedSQLEditor::ExplainStatement(const QString& text)
{
    // A run on the worker shows its own state.
    std::optional<TBusyCursor> busy;
    if (!m_run || !ResultFrame().IsAsyncEnabled())
        busy.emplace(true);
    if (BuildExplainPlan(text))
        tsDiagram->SetTabVisible(true);
    else
        ResetMessagePane(true);
}

} // namespace quillon
