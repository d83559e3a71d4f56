/*
 * Ties the script editor to its statement tree, its message list and the thread that runs the
 * script. An edit starts a delay, after which StartParse makes a new parser thread; its callbacks
 * fill the explorer through ParseFinished. Choosing a node in the tree or the message list leads
 * to SelectStatement, which marks the statement in the editor. IsRunning decides who owns the
 * progress bar, the status text and the file commands. Closing first stops a run, then asks about
 * unsaved text, and the threads end before the form is torn down.
 */
#include "sqleditor/script/script_window.h"

#include "foundation/captions.h"
#include "foundation/file_names.h"
#include "server/class_factory.h"
#include "server/explorer_routes.h"
#include "settings/app_settings.h"
#include "shell/frames/waiting_frame.h"
#include "shell/global_data.h"
#include "sqleditor/script/error_dialog.h"
#include "sqleditor/script/statement_tree.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>

namespace quillon {
namespace {

constexpr int ParseDelayMs = 3000;
constexpr int MessagesHeight = 130;
constexpr int ProgressPanel = 7;

TOraSQLScriptOptions& ScriptOptions()
{
    return GetOraAppSettings().GetToolOptions().SQLScript;
}

QList<TfmOraSQLScript*> ScriptWindows()
{
    QList<TfmOraSQLScript*> windows;
    for (TKeshBaseForm* form : AllForms()) {
        if (auto* window = dynamic_cast<TfmOraSQLScript*>(form))
            windows += window;
    }
    return windows;
}

} // namespace

// The waiting frame is made over the explorer tree and is shown there for as long as a parse
// lasts.
TfmOraSQLScript::TfmOraSQLScript() : frmParseWait(CreateFrame<TWaitingFrame>(false, tlExplorer))
{
    LayOut();
    ReadLastFolder();
    ConnectFileCommands();
    ConnectRunCommands();

    m_parseDelay.setSingleShot(true);
    When(&m_parseDelay, &QTimer::timeout, [this] { StartParse(); });
    // Each change restarts the single-shot timer, so a parse begins 3000 ms after the last
    // keystroke, not during typing.
    frmEdit->OnChange.Subscribe(this, [this] { m_parseDelay.start(ParseDelayMs); });
    When(tlExplorer, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) {
        // While the delay is running the text has changed since the parse, so the positions in the
        // tree may be out of date and nothing is selected. StartPosition counts from 1: a
        // statement from 11 to 40 is selected from offset 10 to 40.
        if (const auto* statement = node ? node->DataAs<TStatementPtr>() : nullptr;
            statement && !m_parseDelay.isActive())
            SelectStatement((*statement)->StartPosition - 1, (*statement)->EndPosition);
    });
    When(tlExplorer, &TTreeList::NodeActivated, [this](TTreeNode* node) {
        if (node && !node->HasChildren())
            frmEdit->smmEdit->setFocus();
    });
    // Moving through the list only selects the statement; activating a row also moves the focus or
    // opens the error dialog.
    When(tlMessages, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) { ShowMessage(node, false); });
    When(tlMessages, &TTreeList::NodeActivated, [this](TTreeNode* node) { ShowMessage(node, true); });

    WhenExecuted(aViewExplorer, [this] {
        ScriptOptions().ParseSQL = !ScriptOptions().ParseSQL;
        ApplyOptions();
    });
    WhenExecuted(bbDisableAllCodeFeatures, [this] {
        ScriptOptions().DisableLexer = !ScriptOptions().DisableLexer;
        ApplyOptions();
    });
    WhenClicked(buReturn, [this] {
        // Unchanged text closes the window at once; otherwise a save that fails or is declined
        // keeps it open.
        if (!GetModifiedState() || Save(false))
            PostClose();
    });
    WhenExecuted(aResults, [this] {
        m_logsResults = !m_logsResults;
        ApplyOptions();
    });
    WhenExecuted(aClearResults, [this] { frmRes->SetEditorText({}); });
    WhenExecuted(aClearMessages, [this] { tlMessages->Clear(); });
    // FocusedNode is not tested here because the rule below enables the action only while there is
    // one.
    WhenExecuted(aCopyCurrent, [this] { QApplication::clipboard()->setText(tlMessages->FocusedNode()->Text(1)); });
    WhenExecuted(aCopyAll, [this] { CopyMessages(tlMessages->Nodes()); });
    EnableWhen(aCopyCurrent, [this] { return tlMessages->FocusedNode() != nullptr; });
    EnableWhen({aCopyAll, aClearMessages}, [this] { return tlMessages->Count() > 0; });
    ShowWhen({aSaveResults, aClearResults}, [this] { return m_logsResults; });
    EnableWhen(aSaveSharedScriptAs, [] { return false; });
    ShowWhen(aSaveSharedScriptAs, [] { return false; });
}

TfmOraSQLScript::~TfmOraSQLScript() = default;

void TfmOraSQLScript::LayOut()
{
    Lay(paClient, Flush{Column{Grow{Pages}, Row{Stretch{}, buReturn}, stScript}});
    Lay(Pages->AddPage(tsScript), Flush{Panes{spMessages, {Grow{frmEdit}, tlMessages}}});
    Lay(Pages->AddPage(tsResults), Flush{frmRes});
    spMessages->SetControl(tlMessages, MessagesHeight);
    // The message pane starts closed, so the editor has the whole height until there is something
    // to show.
    spMessages->SetOpen(false);
    tlMessages->SetColumns({{"tlMessagesStatement", "Statement #", 110}, {"tlMessagesMessage", "Message"}});
    tlMessages->SetPopupMenu(BuildActionsPopupMenu(this, {aCopyCurrent, aCopyAll, NewGroup, aClearMessages}));
    tlExplorer->SetColumns({{"tcExplorer", "Statements"}});
    tlExplorer->setHeaderHidden(true);
    frmEdit->SetStatusBar(stScript);
    frmEdit->ContentTitle = GetLocalizedText("sContentOfSQLScript", "Content of SQL script");
    frmRes->SetReadOnly(true);
    frmEdit->SavingStatus = Tr("Saving messages to file...");
    stScript->SetPanelControl(ProgressPanel, pbProgress);
    pbProgress->setToolTip(Tr("Parsing Progress"));
    pbProgress->setRange(0, 100);
    // The status text beside it needs the room more.
    pbProgress->setMaximumWidth(pbProgress->fontMetrics().horizontalAdvance(u'0') * 12);
    pbProgress->hide();
    frmParseWait->setObjectName("frmParseWait");

    ngDatabase->SetCaption("Destination");
    AddCommands(ngGeneral, {aExecute, aCancelExecution, aExecuteFromFile, aNew, aOpen, aSave, aSaveAs, aViewExplorer,
                            aResults, aSaveResults, aClearResults, aShowOptions});
    LinksOf(pmRun).Add(
        {aExecute, aExecuteSelected, aExecuteUnderCursor, aExecuteFromCursor, NewGroup, aExecuteFromFile});
    pmRun->setIcon(Icon("system-run"));
    pmReopenScripts->setIcon(Icon("document-open-recent"));
    bm->AddBar("ScriptBar", "Script")->Links().Add({pmRun, pmReopenScripts, NewGroup, bbDisableAllCodeFeatures});
    nbNavBar->AddGroup(ngExplorer);
    ngExplorer->AddControl(tlExplorer, true);
    setAcceptDrops(true);
    SetActiveControl(frmEdit->smmEdit);
}

void TfmOraSQLScript::SetupHelpContext()
{
    constexpr int ScriptHelp = 9130;
    SetHelpContext(this, ScriptHelp);
}

QString TfmOraSQLScript::GetObjectName() const
{
    return FileName().isEmpty() ? GetLocalizedText("sUntitled", "Untitled") : FileName();
}

void TfmOraSQLScript::UpdateCaption()
{
    const QString format = GetLocalizedText("sSQLScriptCaption", "SQL Script [%s]");
    constexpr auto Progress = "%s - %s%%";
    // The path gives up its middle folders first; while a run shows its progress, that needs room too.
    const qsizetype room =
        CaptionRoom() - Format(format, "").size() - (IsRunning() ? Format(Progress, "", 100).size() : 0);
    // With the English caption, "SQL Script []" takes 13 characters and " - 100%" another 7, so of
    // a room of 80 the path gets 67, or 60 during a run. An unsaved script shows its placeholder
    // name unshortened.
    const QString caption = Format(format, FileName().isEmpty() ? GetObjectName() : ShortenPath(FileName(), room));
    SetCaption(IsRunning() ? Format(Progress, caption, m_percent) : caption);
    // The windows bar takes the caption from here, so it is set first.
    TfmBaseDBDependTool::UpdateCaption();
    // A floating toolbar is narrow: it names the file alone.
    if (TBar* bar = GetCaptionBar(); bar && !FileName().isEmpty())
        bar->SetCaption(Format(format, QFileInfo(FileName()).fileName()));
}

void TfmOraSQLScript::ApplyOptions()
{
    TfmBaseDBDependTool::ApplyOptions();
    ngExplorer->setVisible(ScriptOptions().ParseSQL);
    aViewExplorer->setText(ScriptOptions().ParseSQL ? Tr("Hide Explorer") : Tr("Show Explorer"));
    aResults->setText(m_logsResults ? Tr("Disable Result Log") : Tr("Enable Result Log"));
    frmEdit->SetCodeFeaturesDisabled(ScriptOptions().DisableLexer);
    bbDisableAllCodeFeatures->setText(ScriptOptions().DisableLexer ? Tr("Enable all code features")
                                                                   : Tr("Disable all code features"));
    bbDisableAllCodeFeatures->setToolTip(ScriptOptions().DisableLexer ? Tr("Enable All Code Features")
                                                                      : Tr("Disable All Code Features"));
    tsResults->SetTabVisible(m_logsResults);
    // Every call parses anew, even when the text is the same, because the explorer may just have
    // been switched on. With the explorer off StartParse returns early.
    StartParse();
}

void TfmOraSQLScript::ObjectActionsUpdate()
{
    TfmBaseDBDependTool::ObjectActionsUpdate();
    // File commands need an editor that is neither loading nor running; the run commands need a
    // database as well. Only cancelling is tied to a run in progress.
    const bool idle = !IsRunning() && !frmEdit->IsLoading();
    for (QAction* action : {aNew, aOpen, aSave, aSaveAs})
        action->setEnabled(idle);
    for (QAction* action : {aExecute, aExecuteSelected, aExecuteUnderCursor, aExecuteFromCursor, aExecuteFromFile})
        action->setEnabled(idle && GetManagerDatabase());
    pmReopenScripts->setEnabled(idle);
    aCancelExecution->setEnabled(IsRunning());
}

void TfmOraSQLScript::DatabaseChanged()
{
    TfmBaseDBDependTool::DatabaseChanged();
    // A run in progress keeps its session when another database is chosen. An error while the old
    // session ends is reported and does not keep the editor from getting the new database.
    if (!IsRunning())
        RunReportingErrors([this] { EndLastSession(); });
    frmEdit->SetDatabaseItem(GetManagerDatabase());
}

void TfmOraSQLScript::StartParse()
{
    // A parse asked for directly, as by ApplyOptions, makes a pending delayed one needless.
    m_parseDelay.stop();
    if (!ScriptOptions().ParseSQL)
        return;
    // A text that is still loading would be parsed in part, so the attempt is put off by another
    // 3000 ms, as often as needed.
    if (frmEdit->IsLoading())
        return m_parseDelay.start(ParseDelayMs);
    // Marks the count as unknown until ParseFinished sets it, which tells a parse under way from a
    // script with 0 statements.
    m_parsedStatements = -1;
    // The assignment destroys the thread of an earlier parse, so the window holds one parser at a
    // time. The new one works on its own copy of the text and is not disturbed by further typing.
    m_parser = std::make_unique<TOraParserThread>(frmEdit->GetEditorText());
    // During a run the progress bar belongs to the run, so the parse works silently and shows just
    // the waiting frame.
    m_parser->ReportsProgress = !IsRunning();
    m_parser->OnProgress = [this](int percent) { ShowParseProgress(percent); };
    m_parser->OnParsed = [this](std::shared_ptr<const TOraStatementsTree> tree) { ParseFinished(std::move(tree)); };
    m_parser->SetLowPriority();
    frmParseWait->ShowWaiting(Tr("Parsing script..."));
    if (m_parser->ReportsProgress)
        ShowParsing();
    // Last, since the thread reads the callbacks and flags set above once it runs.
    m_parser->Resume();
}

void TfmOraSQLScript::ShowParsing()
{
    pbProgress->setValue(0);
    pbProgress->show();
    ShowStatus(Tr("Parsing script..."));
    m_sinceParse.start();
}

void TfmOraSQLScript::ShowParseProgress(int percent)
{
    pbProgress->setValue(percent);
    if (frmParseWait->Shown())
        frmParseWait->ShowWaiting(Tr("Parsing script (%d%%)...", percent));
}

void TfmOraSQLScript::ParseFinished(std::shared_ptr<const TOraStatementsTree> tree)
{
    // The count is taken before the tree is moved away in the next step.
    m_parsedStatements = tree->Count();
    TOraStatementsTree::Show(std::move(tree), *tlExplorer);
    frmParseWait->HideWaiting();
    // A run may have started during the parse, or the parse may have begun silently during a run.
    // In both cases the bar and the status text are not this parse's to change, and m_sinceParse
    // was not started for a silent one.
    if (IsRunning() || !m_parser->ReportsProgress)
        return;
    pbProgress->setValue(pbProgress->maximum());
    pbProgress->hide();
    ShowStatus(Tr("Parsed") + "! " + FormatElapsedTime(m_sinceParse.elapsed()));
}

void TfmOraSQLScript::ShowStatus(const QString& text)
{
    // The panel has room for one line, so of a message with several lines only the first is shown.
    stScript->SetPanelText(frmEdit->StatusTextPanel, text.section(u'\n', 0, 0));
}

void TfmOraSQLScript::SelectStatement(qint64 start, qint64 end)
{
    Pages->setCurrentWidget(tsScript);
    TSQLUniMemo& memo = *frmEdit->smmEdit;
    const auto isBlank = [](const QString& text) {
        return std::ranges::all_of(text, [](QChar c) { return c == u' ' || c == u'\t'; });
    };
    // The statement's lines are taken whole where it has them to itself.
    TDocPos from = memo.PosOfOffset(start);
    // The end is searched from the start already found, so the offset passed is the length: 10 to
    // 40 gives 30.
    TDocPos to = memo.PosOfOffset(end - start, from);
    // With "  commit; -- done" the two leading spaces join the selection, but the end stays behind
    // the semicolon, because the rest of the line is not blank. A second statement on the same
    // line is likewise left out.
    if (const TDocPos lineStart = memo.LineStart(memo.LineOf(from)); isBlank(memo.TextRange(lineStart, from)))
        from = lineStart;
    if (const TDocPos lineEnd = memo.LineEnd(memo.LineOf(to)); isBlank(memo.TextRange(to, lineEnd)))
        to = lineEnd;
    memo.SelectPos(from, to);
    // Read back from the editor after selecting, so that a later comparison uses the editor's own
    // form of the selection.
    m_ownSelection = {memo.SelStart(), memo.GetSelEnd()};
}

void TfmOraSQLScript::ShowMessage(const TTreeNode* node, bool activated)
{
    const auto* message = node ? node->DataAs<TScriptMessage>() : nullptr;
    // Number 0 means that no statement is to blame, so there is no place to go to.
    if (!message || message->Number == 0)
        return;
    // The statements of a file have no number in the list; past the first many rows they keep no text either.
    if (node->Text(0).isEmpty()) {
        // Such a position refers to the file and not to the text in the editor, so nothing is
        // selected there; a dialog shows the statement, provided its SQL was kept.
        if (activated && !message->SQL.isEmpty())
            RunDialog<TfmScriptErrorSQL>(*message, GetManagerDatabase());
        return;
    }
    SelectStatement(message->Start, message->End);
    if (activated)
        frmEdit->smmEdit->setFocus();
}

void TfmOraSQLScript::CopyMessages(const TTreeNode::List& nodes) const
{
    QStringList lines;
    // Column 1 holds the message; the statement numbers of column 0 are left out.
    for (const TTreeNode* node : nodes)
        lines += node->Text(1);
    QApplication::clipboard()->setText(lines.join(u'\n'));
}

bool TfmOraSQLScript::FormCloseQuery()
{
    // A cancelled run has half a second to end; one that goes on keeps the window open.
    constexpr std::chrono::milliseconds Step(100);
    constexpr int Steps = 5;
    // Whoever opened the window as a dependent one may refuse first, before the user is asked
    // anything.
    if (m_dependent.OnCloseQuery && !m_dependent.OnCloseQuery())
        return false;
    if (IsRunning()) {
        Show();
        if (!ConfirmOkCancel(Tr("Cancel execution?")))
            return false;
        m_cancelled = true;
        // RunFinished must not act on a window that is about to close, so for the wait the end of
        // the thread does no more than stop the timer.
        m_batch->OnTerminate = [this] { m_progressTimer.stop(); };
        for (int step = 0; step < Steps && IsRunning(); ++step) {
            // Repeated in each round, because a break that arrives between two statements has no
            // effect.
            m_batch->Stop();
            m_batch->WaitFor(Step);
        }
        if (IsRunning()) {
            // The window stays open, so the normal handling of the end is put back for when the
            // run does stop.
            m_batch->OnTerminate = [this] { RunFinished(); };
            return false;
        }
        // RunFinished was bypassed, so the editor is released here. This matters when the user
        // cancels the question about saving and goes on working.
        frmEdit->frmWaiting->HideWaiting();
        frmEdit->SetReadOnly(false);
    }
    return ConfirmSave() && TfmBaseDBDependTool::FormCloseQuery();
}

void TfmOraSQLScript::SetDependentOptions(TOpenAsDependentOptions options)
{
    m_dependent = std::move(options);
    constexpr int NarrowestReturn = 75;
    buReturn->setText(m_dependent.ReturnButtonCaption);
    const int width = buReturn->fontMetrics().horizontalAdvance(m_dependent.ReturnButtonCaption);
    // A caption 100 pixels wide gives a button of at least 120; one of 50 would give 60, so the
    // lower bound of 75 applies.
    buReturn->setMinimumWidth(std::max(NarrowestReturn, width + width / 5));
    buReturn->setHidden(m_dependent.ReturnButtonCaption.isEmpty());
}

void TfmOraSQLScript::FormClose(CloseAction& action)
{
    // An error while the session ends is reported, but the window goes on closing, and the folder
    // and the owner's OnClose still get their turn.
    RunReportingErrors([this] { EndLastSession(); });
    StoreLastFolder();
    if (m_dependent.OnClose)
        m_dependent.OnClose();
    TfmBaseDBDependTool::FormClose(action);
}

void TfmOraSQLScript::FormDestroy()
{
    // The callbacks of both threads capture this window, so the threads go before the base class
    // takes the form apart. The timer is stopped ahead of the batch thread.
    m_progressTimer.stop();
    m_batch.reset();
    m_parser.reset();
    TfmBaseDBDependTool::FormDestroy();
}

// Returns a window for the file, reusing one where it can. With no file name, and no new window
// asked for, even a window with a run in progress will do, as nothing is loaded into it.
TfmOraSQLScript* OpenSQLScriptWindow(const QString& fileName, bool inNewWindow, TOraDatabase* database)
{
    TfmOraSQLScript* found = nullptr;
    for (TfmOraSQLScript* window : ScriptWindows()) {
        // A window that already has the file wins even when a new one is asked for. It is only
        // brought up, so the text is not loaded again and unsaved changes stay.
        if (!fileName.isEmpty() && window->FileName() == fileName) {
            window->Show();
            return window;
        }
        // The search goes on after a match, so the last suitable window is taken, unless a later
        // one has the file itself.
        if (!inNewWindow && (fileName.isEmpty() || !window->IsRunning()))
            found = window;
    }
    if (!found) {
        found = OpenForm<TfmOraSQLScript>();
        // The active database is the fallback for a new window only; a reused one keeps its own
        // unless the caller names another.
        database = database ? database : dmGlobal().GetActiveDatabase();
    }
    // A database that is not connected is not handed over, and a window with a run in progress
    // keeps the one it has.
    if (database && database->IsConnected() && !found->IsRunning())
        found->SetManagerDatabase(database);
    found->Show();
    if (!fileName.isEmpty())
        found->LoadFile(fileName);
    return found;
}

bool CloseSQLScriptWindowsOfFile(const QString& fileName)
{
    const auto windows = ScriptWindows();
    // Windows of other files count as done without being closed. The first one that refuses to
    // close ends the search with false, leaving later ones open; with no window of the file the
    // result is true.
    return std::all_of(windows.begin(), windows.end(),
                       [&](auto* window) { return window->FileName() != fileName || window->Close(); });
}

void RegisterScriptWindow()
{
    ClassFactory().Register<TfmOraSQLScript>(WindowId::SqlScript);
    routes::OpenSQLScriptWindow = [](const QString& fileName, bool inNewWindow) {
        OpenSQLScriptWindow(fileName, inNewWindow);
    };
    // From the explorer a script gets a window of its own, unless one already shows that file.
    routes::explorer::OpenScript = [](const QString& fileName, TOraDatabase* database) {
        OpenSQLScriptWindow(fileName, true, database);
    };
    routes::explorer::CloseScript = CloseSQLScriptWindowsOfFile;
    routes::GetRecentScripts = RecentScripts;
}

} // namespace quillon
