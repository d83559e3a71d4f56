/*
 * Puts the SQL editor window together and looks after what concerns it as a whole: its commands
 * and bars, when they are offered, the change of database and the closing. The constructor
 * connects commands and conditions; FormCreate then adds the result frame, restores the layout and
 * loads the queries. IsBusy is the shared gate: while tabs of a debugging run stand in for the
 * queries or the result frame is working, the database, the transaction and the data are not to be
 * touched. Changing the database and closing both settle pending grid edits first, then the
 * transaction, then the queries.
 */
#include "sqlwindow/window/base_editor.h"

#include "controls/icons.h"
#include "datagrid/frame/transfer_routes.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/file_names.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/prompts.h"
#include "settings/app_settings.h"
#include "shell/windows/host_list_window.h"
#include "sqleditor/editor_globals.h"

#include <QKeyEvent>

namespace quillon {
namespace {

/// False when the step failed on the server and the user wants to keep the changes.
bool RunOrDiscard(const std::function<bool()>& step)
{
    // Only errors of the database are turned into the question. Others are passed on to the
    // caller, so they are not mistaken for a refused commit or rollback.
    try {
        return step();
    } catch (const EError& error) {
        if (!IsDatabaseError(error))
            throw;
        // Yes gives true, so the caller goes on although the step has failed; any other answer
        // gives false and stops it.
        return ShowMessageBox(MessageOf(error) + CrLf + GetLocalizedText("sDiscardChangesS", "Discard changes?"),
                              MessageType::Error, YesNoButtons)
               == ModalResult::Yes;
    }
}

} // namespace

void MakeDropDownButton(QToolButton& button, QAction* action, QMenu* menu)
{
    button.setDefaultAction(action);
    button.setMenu(menu);
    // In this mode a click on the button runs the action, and only the arrow beside it opens the
    // menu.
    button.setPopupMode(QToolButton::MenuButtonPopup);
    button.setAutoRaise(true);
}

TfmBaseSQLEditor::TfmBaseSQLEditor()
{
    SetDefaultSize(1000, 680);
    // Taken from the option when the window is built. OfferSharedQueries compares the two again at
    // closing, to notice that the option has been switched on since.
    Queries.SameForAllDatabases = SQLEditorOptions().SameQueriesForAllDb;
    SetUpPanes();
    SetUpTabs();
    SetUpFiles();
    SetUpFavorites();
    SetUpTransactions();
    SetUpBars();
    SetUpStates();

    // On the log page the search runs in the log, on the others in the editor. The condition in
    // SetUpStates offers the command only on the Edit and log pages.
    WhenExecuted(aFindText, [this] { (Pages->ActivePage() == tsLogs ? frmLog : frmEdit)->sqlSearch->Execute(); });
    WhenExecuted(aSaveLog, [this] { frmLog->SaveTextToFile(); });
    WhenExecuted(aExportData, [this] { ResultFrame().ExportData(); });
    WhenExecuted(aExportAsInsert, [this] { ResultFrame().ExportAsInsertScript(); });
    WhenExecuted(aImportData, [this] { ResultFrame().aImportData->Execute(); });
    WhenExecuted(aVisualBuilder, [this] { RunQueryBuilder(); });
    // The database can be chosen in a combo box or from a button's menu; the command opens
    // whichever is in use.
    WhenExecuted(aSelectDB, [this] { icbDatabases->isVisible() ? icbDatabases->showPopup() : bbDBList->showMenu(); });
    // The switch belongs to the program and not to this window: it is flipped in the global
    // properties, copied to the settings, and then applied to the open frames, which is why
    // nothing of the window is captured.
    WhenExecuted(bbDisableAllCodeFeatures, [] {
        auto& disabled = GlobalEditorProperties().Display.DisableLexer;
        disabled = !disabled;
        GetOraAppSettings().GetToolOptions().SQLScript.DisableLexer = *disabled;
        ApplyEditorOptionsToAllFrames();
    });
}

void TfmBaseSQLEditor::SetUpBars()
{
    pmHistory->setIcon(Icon("tab-duplicate"));
    LinksOf(pmHistory).Add(
        {aNewQuery, aDeleteQuery, aClearHistory, aRenameQuery, NewGroup, aSaveHistory, aRestoreHistory});
    LinksOf(pmSave).Add(aSaveAs);
    MakeDropDownButton(*bbSaveFile, aSaveFile, pmSave);
    ToolBar->Links().Add({NewGroup,
                          aLoadFile,
                          bbSaveFile,
                          aSaveAllToFile,
                          NewGroup,
                          pmHistory,
                          NewGroup,
                          aAddToFavorites,
                          aSaveChangesToFavorite,
                          NewGroup,
                          bbResultsOnSameTab,
                          bbDisableAllCodeFeatures,
                          NewGroup,
                          aCommit,
                          aRollback,
                          NewGroup,
                          aFindText,
                          NewGroup,
                          aExportData,
                          aExportAsInsert,
                          aImportData,
                          NewGroup,
                          aVisualBuilder,
                          NewGroup,
                          aShowOptions,
                          aSQLHelp,
                          aDefaultSize});

    AddNavItem(ngGeneral, aVisualBuilder, 0);
    ngGeneral->AddItem(bbResultsOnSameTab, "nbiResultsOnEditTab", 1)->SetHiddenWhenDisabled(true);
    ngGeneral->AddItem(bbDisableAllCodeFeatures, "nbiDisableAllCodeFeatures", 2);
    ngGeneral->AddItem(aShowOptions)->SetCaption(Tr("SQL Editor options"));
    const std::pair<TNavGroup*, QList<QAction*>> groups[] = {
        {ngQueries,
         {aNewQuery, aRenameQuery, aDeleteQuery, aClearHistory, aSaveHistory, aRestoreHistory, aAddToFavorites,
          aSaveChangesToFavorite}},
        {ngEdit, {aFindText, aLoadFile, aSaveFile, aSaveAs, aSaveAllToFile}},
        {ngDataManagment, {aCommit, aRollback, aExportData, aExportAsInsert, aImportData}},
        {ngLog, {aFindText, aSaveLog, aClearLogs}},
    };
    for (const auto& [group, actions] : groups) {
        nbNavBar->AddGroup(group);
        for (QAction* action : actions)
            AddNavItem(group, action);
    }

    // The window has its own commands for files and favourites, which also keep the tab's file
    // name and link up to date, so those of the frame are hidden in the menu.
    for (QAction* own : {frmEdit->sqlLoadFromFile, frmEdit->sqlSaveToFile, frmEdit->sqlSaveAsFavorite})
        LinksOf(frmEdit->EditorMenu).SetLinkVisible(own, false);
    TBarLinks& logMenu = LinksOf(frmLog->EditorMenu);
    // The group must begin at the old first item before the insertion. Afterwards index 0 is
    // aClearLogs, and the separator would no longer fall between it and the editor's commands.
    logMenu.SetBeginGroup(logMenu[0].Item.data(), true);
    logMenu.Insert(0, aClearLogs);
}

void TfmBaseSQLEditor::SetUpStates()
{
    const auto onEditPage = [this] { return Pages->ActivePage() == tsEdit; };
    // Follows the frame's own action, but only when the window is idle and the result has rows.
    // The busy test comes first, so a working frame is not asked for anything more.
    const auto offers = [this](TAction* frameAction) {
        if (IsBusy() || !ResultFrame().ReturnsRows())
            return false;
        // The frame is not updated while its page is hidden.
        ResultFrame().FrameActions->Update();
        return frameAction->isEnabled();
    };
    aCompile->setVisible(false);
    EnableWhen({aNewQuery, aRenameQuery, aLoadFile, aVisualBuilder, aShowOptions, bbResultsOnSameTab},
               [this] { return !DebugTabs; });
    // A debugging run leaves room for its own commands.
    ShowWhen({aLoadFile, aShowOptions}, [this] { return !DebugTabs; });
    // An empty text makes no favourite.
    EnableWhen(aAddToFavorites, [this] { return !DebugTabs && !frmEdit->smmEdit->IsBlank(); });
    EnableWhen({aClearHistory, aSelectDB}, [this] { return !IsBusy(); });
    EnableWhen({aSaveHistory, aRestoreHistory},
               [this] { return !DebugTabs && !SQLEditorOptions().SQLEditorKeepContents; });
    EnableWhen(aDeleteQuery, [=, this] { return onEditPage() && !IsBusy(); });
    EnableWhen(aFindText, [=, this] { return onEditPage() || Pages->ActivePage() == tsLogs; });
    EnableWhen({aCommit, aRollback}, [this] { return !IsBusy() && HasOpenTransaction(); });
    EnableWhen({aExportData, aExportAsInsert}, [=, this] { return offers(ResultFrame().aExportData); });
    EnableWhen(aImportData, [=, this] { return offers(ResultFrame().aImportData); });
    // There may be no current query, for instance while none has been loaded, hence the null test
    // before the question.
    EnableWhen(aSaveChangesToFavorite, [this] { return CurrentQuery() && CurrentQuery()->IsFavorite(); });
    ShowWhen(aVisualBuilder, [this] { return !DebugTabs && ClassFactory().Has(WindowId::QueryBuilder); });
    // The routes are callables that may be empty; an empty one hides its command.
    ShowWhen(aExportPlan, [] { return bool(routes::ExportList); });
    // As the grid's own command, which is there only where the wizard is.
    ShowWhen(aExportAsInsert, [] { return bool(routes::StartExportAsSQLScript); });
    ShowWhen({ngGeneral, ngQueries}, [this] { return !DebugTabs; });
    ShowWhen(ngEdit, onEditPage);
    ShowWhen(ngLog, [this] { return Pages->ActivePage() == tsLogs; });
}

void TfmBaseSQLEditor::FormCreate()
{
    // The frame asks its window what it is for, which only works once that is whole.
    m_resultFrame = CreateFrame<TOraDataFrame>(tsResults);
    m_resultFrame->setObjectName("frmData");
    TfmBaseDBDependTool::FormCreate();
    SetObjectName(GetLocalizedText("sSQLEditor", "SQL Editor"));
    frmEdit->ContentTitle = GetLocalizedText("sContentOfSQLEditor", "Content of SQL editor");
    frmLog->ContentTitle = GetLocalizedText("sContentOfSQLLog", "Content of SQL log");
    // A layout that cannot be read is no reason to keep the editor from opening.
    IgnoringErrors([this] { PlanViews.RestoreLayout(GetPlanLayoutKey()); });
    ApplyResultsPlacement();
    LoadQueries(false);
    SetActiveControl(&Memo());
}

void TfmBaseSQLEditor::SetupHelpContext()
{
    const std::pair<QWidget*, int> contexts[] = {
        {this, 6100}, {tsEdit, 6120}, {tsDiagram, 6140}, {tsResults, 6160}, {tsLogs, 6170}};
    for (const auto& [control, context] : contexts)
        SetHelpContext(control, context);
}

void TfmBaseSQLEditor::ApplyGlobalShortcuts()
{
    TfmBaseDBDependTool::ApplyGlobalShortcuts();
    // Runs after the inherited step has handed out the shortcuts. If both commands hold the same
    // one, say Ctrl+D, bbResultsOnSameTab keeps it and aDefaultSize goes without.
    if (aDefaultSize->ShortCut() == bbResultsOnSameTab->ShortCut())
        aDefaultSize->SetShortCut(TShortCut::None);
}

void TfmBaseSQLEditor::ApplyOptions()
{
    TfmBaseDBDependTool::ApplyOptions();
    ResultFrame().ApplyOptions();
    ApplyResultsPlacement();
    // Saving and restoring by hand make sense only when the contents are not kept automatically;
    // SetUpStates disables the two on the same option.
    for (QAction* action : {aSaveHistory, aRestoreHistory})
        action->setVisible(!SQLEditorOptions().SQLEditorKeepContents);
    // A run pauses between results only with this option, so its mark must not outlive it.
    if (!SQLEditorOptions().ShowEachResult)
        ClearExecutionPoint();
}

void TfmBaseSQLEditor::UpdateCaption()
{
    const TOraDatabase* database = GetManagerDatabase();
    QString caption =
        FormatLocalizedText("sSQLEditorCaption", "SQL Editor - [%s]", database ? *database->Alias : QString());
    if (const TEditorQuery* query = CurrentQuery(); query && !query->Tab.FileName.isEmpty()) {
        caption += " - " + ShortenPath(query->Tab.FileName, CaptionRoom() - caption.size());
    }
    SetCaption(caption);
    // Line is -1 when no run is paused. Lines count from 0, so a pause on the first line still
    // counts as one to continue.
    SetBatchContinuation(m_executionPoint.Line >= 0);
    TfmBaseDBDependTool::UpdateCaption();
}

void TfmBaseSQLEditor::ObjectActionsUpdate()
{
    TfmBaseDBDependTool::ObjectActionsUpdate();
    UpdateNavBarGroupActions(ngDataManagment);
    // Where the results are is not stored in a flag here but read from the frame's parent. The
    // check mark shows the present placement, the caption the one that a click leads to.
    const bool underEditor = ResultFrame().parentWidget() == paResults;
    bbResultsOnSameTab->setChecked(underEditor);
    ngGeneral->ItemOf(bbResultsOnSameTab)
        ->SetCaption(underEditor ? Tr("Results on separate tab") : Tr("Results on Edit tab"));
    UpdateCodeFeaturesCaptions();
}

void TfmBaseSQLEditor::UpdateCodeFeaturesCaptions()
{
    const bool disabled = GlobalEditorProperties().Display.DisableLexer;
    bbDisableAllCodeFeatures->setChecked(disabled);
    // The text names what a click will do, the check mark what holds now: with the features
    // disabled, the button is checked and reads "Enable all code features".
    bbDisableAllCodeFeatures->setText(disabled
                                          ? GetLocalizedText("sEnableAllCodeFeatures", "Enable all code features")
                                          : GetLocalizedText("sDisableAllCodeFeatures", "Disable all code features"));
    bbDisableAllCodeFeatures->setToolTip(
        disabled ? GetLocalizedText("sEnableAllCodeFeaturesC", "Enable All Code Features")
                 : GetLocalizedText("sDisableAllCodeFeaturesC", "Disable All Code Features"));
}

bool TfmBaseSQLEditor::FormKeyDown(QKeyEvent& event)
{
    if (event.modifiers() == (Qt::ControlModifier | Qt::AltModifier)) {
        const int last = tcHistory->count() - 1, current = tcHistory->currentIndex();
        const QHash<int, int> targets{
            {Qt::Key_PageUp, 0}, {Qt::Key_PageDown, last}, {Qt::Key_Left, current - 1}, {Qt::Key_Right, current + 1}};
        if (targets.contains(event.key())) {
            // The clamp stops at the ends instead of wrapping round. With five tabs last is 4:
            // Right on tab 4 asks for 5 and stays at 4, Left on tab 0 asks for -1 and stays at 0.
            // The key counts as handled even then.
            tcHistory->setCurrentIndex(std::clamp(targets[event.key()], 0, last));
            return true;
        }
    }
    return TfmBaseDBDependTool::FormKeyDown(event);
}

bool TfmBaseSQLEditor::IsBusy() const
{
    // The frame is null until FormCreate has made it, and the conditions of the commands may ask
    // before that.
    return DebugTabs || (m_resultFrame && m_resultFrame->IsBusy());
}

void TfmBaseSQLEditor::RunQueryBuilder()
{
    // Null when no builder window could be had; then the text simply stays here.
    if (TfmBaseDBDepend* builder = OpenDBToolWindow(WindowId::QueryBuilder, GetManagerDatabase()))
        builder->ReceiveText(Memo().Text());
}

// Changing the database, and closing

void TfmBaseSQLEditor::SetManagerDatabase(TOraDatabase* database)
{
    // A busy window ignores the request without a message, since its run still needs the old
    // database.
    if (database == GetManagerDatabase() || IsBusy())
        return;
    // Nothing has been changed up to here, so the abort leaves the window on its old database with
    // its edits intact.
    if (!EnsureDatabaseActive(database) || !ResultFrame().ConfirmPostChanges(true))
        throw EAbort();
    try {
        AskEndTransaction();
    } catch (const EError& error) {
        // A database error, such as a lost connection, is shown and the change goes on, or the
        // window could never leave a dead server. Other exceptions pass through and the old
        // database stays.
        if (!IsDatabaseError(error))
            throw;
        ShowErrorBox(MessageOf(error));
    }
    // Shared queries stay open across databases, but favourites among them are closed. Otherwise
    // the queries are saved now, while Queries still points to the old database; those of the new
    // one are loaded further down.
    if (Queries.SameForAllDatabases)
        CloseFavoriteTabs();
    else
        SaveQueriesIfKept();
    ResultFrame().CloseData();
    HideResults();
    Pages->SetActivePage(tsEdit);

    TfmBaseDBDependTool::SetManagerDatabase(database);
    Queries.Database = database;
    frmEdit->SetDatabaseItem(database);
    ResultFrame().SetDatabase(database);
    // The flag spoke of the old database's transaction, which has been dealt with above.
    m_inTransaction = false;
    ResetMessagePane(true);
    HideErrorIcon();
    ClearMessages(true);
    if (!Queries.SameForAllDatabases)
        LoadQueries(false);
    LoadLogFile();
    PlanViews.SetDatabase(database);
    UpdateCaption();
}

bool TfmBaseSQLEditor::FormCloseQuery()
{
    // With CloseRequested set, the questions about edits, the transaction and shared queries are
    // all skipped. The queries are still saved, and the inherited check still has its say.
    if (!CloseRequested) {
        if (!ResultFrame().ConfirmPostChanges(true))
            return false;
        const auto endTransaction = [this] {
            AskEndTransaction();
            return true;
        };
        if (!RunOrDiscard(endTransaction))
            return false;
    }
    // Comes before the offer below, so the queries are already stored if the user cancels there
    // and the window stays open.
    SaveQueriesIfKept();
    return (CloseRequested || OfferSharedQueries()) && TfmBaseDBDependTool::FormCloseQuery();
}

bool TfmBaseSQLEditor::OfferSharedQueries()
{
    // The question arises only when this window still keeps queries per database while the option
    // already asks for shared ones.
    if (Queries.SameForAllDatabases || !SQLEditorOptions().SameQueriesForAllDb)
        return true;
    StoreTabText(false);
    // Works on a copy, so the window's own queries keep their place and settings whatever the
    // answer. The editor's text was stored just before, or the copy would lack the latest typing.
    TEditorQueries shared = Queries;
    shared.SameForAllDatabases = true;
    shared.FollowsFavorites = false;
    shared.OnQueryTextTooLarge = nullptr;
    // If either place exists, the shared store has been set up before and is not overwritten.
    if (shared.Location().Exists() || shared.Location(2).Exists())
        return true;
    const ModalResult answer = AskYesNoCancel(
        GetLocalizedText("sSaveCurrentQueriesForAllDb", "Copy current queries to query repository for all databases?"));
    // No creates the empty place, so the test above finds it next time and the question is not
    // repeated. Cancel creates nothing and returns false, which keeps the window open.
    if (answer == ModalResult::Yes)
        shared.Save(true, true);
    else if (answer == ModalResult::No)
        shared.Location(2).Create();
    return answer == ModalResult::Yes || answer == ModalResult::No;
}

void TfmBaseSQLEditor::FormClose(CloseAction& action)
{
    // Failing to store the layout must not stop the window from closing.
    IgnoringErrors([this] { PlanViews.StoreLayout(GetPlanLayoutKey()); });
    TfmBaseDBDependTool::FormClose(action);
}

} // namespace quillon
