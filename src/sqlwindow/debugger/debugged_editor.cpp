/*
 * Runs a PL/SQL block under the debugger in the SQL editor window and gives the window back to the
 * queries afterwards. StartDebugging swaps the query tabs for debug tabs, creates the debugger and
 * hooks its callbacks; a pause then comes in through ShowPausedFrame, which fills the call stack
 * and goes to the last frame. EndDebugging undoes the swap and starts a timer whose handler,
 * FreeDebugger, destroys the debugger. So m_debugger can outlive the run for a moment, and
 * IsDebugging and m_debugger have to be tested separately.
 */
#include "sqlwindow/debugger/debugged_editor.h"

#include "datagrid/params/input_params.h"
#include "foundation/passwords.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "shell/windows/windows_manager.h"
#include "sqltext/script/ora_parser.h"

namespace quillon {
namespace {

/// One window of the process debugs at a time.
bool debuggerIsRunning = false;

} // namespace

TfmDebuggedSQLditor::TfmDebuggedSQLditor()
{
    SetUpPanels();
    SetUpDebugCommands();
    // No interval is set here, so the timer fires as soon as control is back in the event loop.
    // EndDebugging can thus be called from a callback of the debugger without destroying the
    // object that is still calling.
    tiStopDebugging->setSingleShot(true);
    When(tiStopDebugging, &QTimer::timeout, [this] { FreeDebugger(); });
}

void TfmDebuggedSQLditor::SetUpDebugCommands()
{
    nbNavBar->AddGroup(ngDebug, 2);
    const QList<QAction*> commands{aStartDebug, aBreak,          aContinue,         aStepOver,    aTraceInto,
                                   aTraceOut,   aRunToException, aToggleBreakpoint, aClearWatches};
    for (QAction* action : commands) {
        ToolBar->Links().Insert(ToolBar->Links().IndexOf(aShowOptions), action,
                                action == aStartDebug || action == aBreak);
        AddNavItem(ngDebug, action)->SetHiddenWhenDisabled(false);
        // Start shows outside a run and the others during one: while debugging, true != true hides
        // Start and true != false shows the rest.
        ShowWhen(action, [=, this] { return IsDebugging() != (action == aStartDebug); });
    }
    aBreak->SecondaryShortCuts.append(KeySequenceToShortCut(QKeySequence("Shift+Esc")));

    WhenExecuted(aStartDebug, [this] { StartDebugging(Memo().Text(), nullptr); });
    WhenExecuted(aBreak, [this] { m_debugger->AbortExecution(); });
    const std::pair<TAction*, void (TPLSQLDebugger::*)()> steps[] = {
        {aContinue, &TPLSQLDebugger::Continue},
        {aStepOver, &TPLSQLDebugger::StepOver},
        {aTraceInto, &TPLSQLDebugger::TraceInto},
        {aTraceOut, &TPLSQLDebugger::TraceOut},
        {aRunToException, &TPLSQLDebugger::RunToException},
    };
    for (const auto& [action, step] : steps) {
        WhenExecuted(action, [this, step = step] {
            std::invoke(step, *m_debugger);
            ShowExecutionLine();
        });
        EnableWhen(action, [this] { return IsPaused(); });
    }
    EnableWhen(aStartDebug, [this] { return GetManagerDatabase() && !IsBusy() && !m_debugger; });
    EnableWhen(aBreak, [this] { return IsDebugging() && m_debugger; });
}

void TfmDebuggedSQLditor::ApplyGlobalShortcuts()
{
    TfmThreadedSQLEditor::ApplyGlobalShortcuts();
    // By default the list gives both the same key, which could then never start the debugger.
    if (aStartDebug->ShortCut() == aRunQuery->ShortCut())
        aStartDebug->SetShortCut(aContinue->ShortCut());
}

// Starting

void TfmDebuggedSQLditor::StartProgramUnitDebug(const QString& block, const TOracleVariables& arguments)
{
    // The address is never null, so Start gets true even for an empty argument list; the
    // aStartDebug command passes nullptr and gets false.
    StartDebugging(block, &arguments);
}

void TfmDebuggedSQLditor::StartDebugging(const QString& text, const TOracleVariables* arguments)
{
    const TStatementList statements = SplitOraScript(text);
    if (statements.empty())
        return;
    // Both refusals come before the first change, so a throw here leaves the tabs and the flag as
    // they were.
    if (debuggerIsRunning)
        throw EError(GetLocalizedText("sDebugRunning", "The debugger is already running"));
    if (IsBusy() || m_debugger)
        throw EError(Tr("The query is still running."));
    debuggerIsRunning = true;
    WindowsManager().DisableExplorerAction();
    StoreTabText(true);
    ClearExecutionPoint();
    m_savedTabId = CurrentTabId();
    DebugTabs.emplace();
    frmEdit->SetReadOnly(true);
    frmEdit->SetDebugMode(true);
    Pages->SetActivePage(tsEdit);
    AddDebugPage({}, GetLocalizedText("sDebugTab", "Debug Tab"), text);
    ClearMessages(false);
    HideErrorIcon();
    LogDebugMessage(GetLocalizedText("sStartingDebug", "Starting debug..."));

    try {
        const TBusyCursor busy(true);
        m_debugger = std::make_unique<TPLSQLDebugger>(GetManagerDatabase()->GetSession());
        m_debugger->OnPaused = [this] { ShowPausedFrame(); };
        // What fails while the run is aborted is of no news to the user, who asked for it.
        m_debugger->OnError = [this](int errorCode, const QString& message) {
            if (errorCode != 0)
                ReportDebugError(message);
        };
        m_debugger->OnTargetFinished = [this] { EndDebugging(); };
        // Blank lines stand for what precedes the block, so that the server counts lines as the editor does.
        const TBaseStatement& block = *statements.front();
        m_debugger->Prepare(QString(u'\n').repeated(block.Line - 1) + block.Text());
        if (!BindTargetVariables(block.Text(), arguments))
            return EndDebugging();
        m_debugger->Start(arguments != nullptr);
        // A plain search, so a mention in a comment counts too. FreeDebugger runs this text unless
        // an error, an abort or the closing of the window has emptied it.
        m_textToRepeat = text.contains("DBMS_OUTPUT", Qt::CaseInsensitive) ? text : QString();
    } catch (const EError& error) {
        ReportDebugError(MessageOf(error));
        EndDebugging();
    }
}

bool TfmDebuggedSQLditor::BindTargetVariables(const QString& block, const TOracleVariables* arguments)
{
    TOracleVariables& variables = m_debugger->TargetVariables();
    for (const QString& name : FindVariables(block)) {
        const TOracleVariable* argument = arguments ? arguments->Find(name) : nullptr;
        variables.Declare(name, argument ? argument->Type : OracleType::Integer);
    }
    // Restore comes before the question and Save only after it is confirmed, so a cancelled
    // question does not reach the saved values.
    m_savedValues.Restore(variables);
    if (!AskQueryVariables(variables))
        return false;
    m_savedValues.Save(variables);
    return true;
}

// Stopping at a line

void TfmDebuggedSQLditor::ShowDebugUI()
{
    tsDebugInfo->SetTabVisible(true);
    pcMessage->SetTabsHidden(false);
    pcMessage->SetActivePage(tsDebugInfo);
    RestoreDockLayout();
    dpCallStack->raise();
    spMessage->SetOpen(true);
    ReapplyBreakpoints();
}

void TfmDebuggedSQLditor::ShowPausedFrame()
{
    if (!tsDebugInfo->TabVisible())
        ShowDebugUI();
    const QList<TProgramInfo> frames = m_debugger->Frames();
    tlCallStack->Clear();
    TPlace place;
    for (const TProgramInfo& frame : frames) {
        place = {{frame.ObjectID, Server().KindOfObjectTypeName(frame.ObjectType), frame.Owner, frame.Name},
                 frame.Line};
        tlCallStack->Add({frame.StackText}, ObjectKind::None, place);
    }
    if (!frames.isEmpty())
        GoToPlace(tlCallStack->Nodes().back());
    // Needed after GoToPlace too, which may return early or find the tab already open, with the
    // marker still on the previous line.
    ShowExecutionLine();
    RefreshWatches();
}

void TfmDebuggedSQLditor::ShowExecutionLine()
{
    m_lastQuickWatchWord.clear();
    const bool here =
        IsPaused() && !m_debugger->Frames().isEmpty() && m_debugger->Frames().last().ObjectID == CurrentPage().UnitID;
    Memo().SetExecutionLine(here ? m_debugger->Frames().last().Line - 1 : -1);
}

void TfmDebuggedSQLditor::TabShown()
{
    if (IsDebugging()) {
        ShowExecutionLine();
        RefreshBreakpointRows();
    }
}

// Ending

void TfmDebuggedSQLditor::LogDebugMessage(const QString& text)
{
    frmLog->smmEdit->AppendText(MaskPasswords(SplitLines(text).join(CrLf)) + CrLf + " " + CrLf);
}

void TfmDebuggedSQLditor::ReportDebugError(const QString& message)
{
    m_textToRepeat.clear();
    LogDebugMessage(message);
    Pages->SetActivePage(tsLogs);
    // The log may be long: its end comes into sight, and the message pane says it too.
    frmLog->smmEdit->SetCaretPos(frmLog->smmEdit->EndPos());
    ShowErrorIcon();
    ShowMessageText(message);
}

void TfmDebuggedSQLditor::EndDebugging()
{
    if (!IsDebugging())
        return;
    if (m_debugger && m_debugger->WasAborted())
        m_textToRepeat.clear();
    // Without a pause the layout was not restored in this run, nor m_savedMessageHeight set, so
    // there is nothing to store or put back.
    if (tsDebugInfo->TabVisible())
        SaveDockLayout();
    // Must follow the save, or the default would be stored. It also brings panels docked around
    // the editor back to the debug page, so that they disappear with it.
    m_docks->DockDefault();
    pcMessage->SetActivePage(tsMessage);
    tsDebugInfo->SetTabVisible(false);
    pcMessage->SetTabsHidden(true);
    spMessage->SetOpen(!mmMessage->document()->isEmpty());
    tlCallStack->Clear();
    LogDebugMessage(GetLocalizedText("sEndingDebug", "Ending debug..."));

    Memo().ClearBreakpoints();
    frmEdit->SetDebugMode(false);
    frmEdit->SetReadOnly(false);
    DebugTabs.reset();
    m_pages.clear();
    FillTabs(m_savedTabId);
    RefreshWatches();
    debuggerIsRunning = false;
    WindowsManager().EnableExplorerAction();
    tiStopDebugging->start();
}

void TfmDebuggedSQLditor::FreeDebugger()
{
    // Its sessions go first, or the second run would wait for their locks.
    m_debugger.reset();
    if (const QString text = std::exchange(m_textToRepeat, {}); !text.isEmpty())
        RunText(text);
}

bool TfmDebuggedSQLditor::FormCloseQuery()
{
    if (IsDebugging()) {
        if (!CloseRequested
            && !ConfirmYesNo(GetLocalizedText("sCloseQueryDebug", "Debugging is still in progress. Terminate?")))
            return false;
        m_debugger.reset();
        EndDebugging();
    }
    // EndDebugging has started the timer, and without a debugger it could not see an abort.
    // Emptied here, the text is not run by FreeDebugger in a closing window.
    m_textToRepeat.clear();
    return TfmThreadedSQLEditor::FormCloseQuery();
}

void TfmDebuggedSQLditor::FormDestroy()
{
    // EndDebugging returns at once if the run is over; otherwise it clears debuggerIsRunning,
    // without which no window could debug again.
    m_debugger.reset();
    EndDebugging();
    TfmThreadedSQLEditor::FormDestroy();
}

} // namespace quillon
