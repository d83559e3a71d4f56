/*
 * Wires the shared builder frame into a tool window: the constructor connects commands, visibility
 * rules and callbacks, and SetManagerDatabase then binds a database, resets the query and sets up
 * the object list. A run starts in ExecuteQuery and comes back through the frame's OnExecuted
 * callback to ExecutionFinished, which fills the message panel; plans report through the same
 * panel. The window number goes into the keys for the window's state and contents, while bars and
 * plan layout use keys without it. Closing stops a run first, then settles edited rows and the
 * transaction, and only then saves.
 */
#include "querybuilder/windows/builder_window.h"

#include "controls/core/busy_cursor.h"
#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "datagrid/print/print_preview.h"
#include "foundation/escapes.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "platform/registry.h"
#include "querybuilder/frame/query_text.h"
#include "querybuilder/print/print_preview.h"
#include "server/prompts.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/windows/host_list_window.h"
#include "shell/windows/windows_manager.h"

namespace quillon {
namespace {

constexpr int DefaultMessageHeight = 100;

/// A page of the builder as the print preview sees it: the extent of its boxes, painted as its work area paints them.
class TPrintableQueryPage : public IPrintableDiagram {
public:
    explicit TPrintableQueryPage(TCustomQueryBuilder& page) : m_page(page) {}

    QSize DiagramSize() const override
    {
        const QRect extent = m_page.Diagram().Extent();
        // The size is counted from the origin and adds 10 after the last box: an extent whose
        // right and bottom are 400 and 300 gives 410 by 310. An empty diagram gives a default
        // QSize, which Qt treats as empty, instead of a tiny sheet made of the margin alone.
        return extent.isEmpty() ? QSize() : QSize(extent.right() + 10, extent.bottom() + 10);
    }
    QFont DiagramFont() const override { return m_page.WorkArea()->font(); }
    bool PaintDiagram(QPainter& painter, QPoint origin, const QRect& area) const override
    {
        return m_page.WorkArea()->PaintDiagram(painter, origin, area);
    }

private:
    // Only a reference, so the page must outlive this object. The preview command builds it as a
    // temporary that lasts until the modal call returns.
    TCustomQueryBuilder& m_page;
};

} // namespace

TfmOraSQLBuilder::TfmOraSQLBuilder()
{
    // Counts the other builder windows open at this moment: the first gets 0, and one opened while
    // two exist gets 2. A form that is already gone reads as null from its QPointer, fails the
    // cast and is not counted.
    for (const QPointer<TBaseForm>& form : WindowsManager().GetWindowsSnapshot()) {
        if (form != this && dynamic_cast<TfmOraSQLBuilder*>(form.data()))
            ++m_windowNumber;
    }
    SetObjectName(GetLocalizedText("sSQLBuilder", "Visual Query Builder"));
    // The key is built from the database passed in, not from the window's current one, so it stays
    // right while the window changes from one database to another.
    frmBuilder->StorageKey = [this](const TOraDatabase& database) {
        return GetFormStorageKey() + u'\\' + SectionOf(database);
    };
    // GetBuilderName reads the window number, so this has to come after the count above.
    frmBuilder->SetRegistrySubKey(GetBuilderName());
    frmBuilder->frmEdit->SetStatusBar(stEditor);
    // Without this, the message of an earlier run would stay in sight after its transaction was
    // committed or rolled back.
    frmBuilder->OnTransactionEnded = [this] { ShowMessage(false, {}, false); };
    frmBuilder->OnQueryFileChanged = [this] { UpdateCaption(); };
    // The window's own command runs the query and reports it in the message panel.
    frmBuilder->aRunQuery->setShortcut({});

    m_objectList = std::make_unique<TObjectListController>(*tlObjects, *pmView);
    tlObjects->SetColumns({{"tlObjectsName", "Name"}});
    tlObjects->setHeaderHidden(true);
    When(tlObjects, &TTreeList::NodeActivated, [this] { frmBuilder->AddTables(m_objectList->SelectedObjects()); });

    ErrorImage->setPixmap(Icon("message-warning").pixmap(32));
    ErrorImage->setAlignment(Qt::AlignTop);
    Lay(paMessage, Flush{Row{ErrorImage, Grow{mmMessage}}});
    Lay(paClient, Flush{Column{Grow{Panes{spMessage, {Grow{frmBuilder}, paMessage}}}, stEditor}});
    spMessage->SetControl(paMessage, DefaultMessageHeight);
    spMessage->SetOpen(false);
    // A stored layout that cannot be read must not keep the window from opening, so errors end
    // here.
    IgnoringErrors([this] { frmBuilder->RestorePlanLayout(PlanLayoutKey()); });
    SetUpBars();

    WhenExecuted(aExecuteQuery, [this] { ExecuteQuery(); });
    WhenExecuted(aExplainQuery, [this] { ExplainQuery(); });
    WhenExecuted(aCreateView, [this] { CreateView(); });
    WhenExecuted(aCreateProc, [this] { CreateProcedure(); });
    // QAction emits triggered when the user activates it but not on setChecked(), so ApplyOptions
    // can set the check mark without writing the option back.
    When(bbExplainOnExec, &QAction::triggered,
         [](bool on) { GetOraAppSettings().GetQueryBuilderOptions().ExplainQuery = on; });
    WhenExecuted(aExportPlan,
                 [this] { routes::ExportList(*frmBuilder->tlPlan, GetManagerDatabase(), Tr("Query Plan"), "plan"); });
    WhenExecuted(aPrintSetup, [this] { ExecutePrintOptionsDialog(PrintOptions, false, false, false); });
    // The options are passed by reference and changed in place, so what the user sets in the
    // preview also holds for the print setup command and the next preview of this window.
    WhenExecuted(aPrintPreview, [this] {
        if (TCustomQueryBuilder* page = frmBuilder->Builder().CurrentPage(); page && page->WorkArea())
            ShowDiagramPrintPreview(TPrintableQueryPage(*page), PrintOptions);
    });
    EnableWhen(aPrintPreview, [this] {
        const TCustomQueryBuilder* page = frmBuilder->Builder().CurrentPage();
        return page && page->WorkArea() && page->Parser().Tables->Count() > 0;
    });
    EnableWhen({aExecuteQuery, aExplainQuery}, [this] { return frmBuilder->CanRunQuery(); });
    // An Oracle view cannot select from a procedure.
    EnableWhen(aCreateView, [this] {
        return frmBuilder->IsSelectQuery() && frmBuilder->HasTables() && !frmBuilder->HasProcedure();
    });
    EnableWhen(aCreateProc, [this] { return frmBuilder->CanRunQuery(); });
    // The two commands share one rule: if either kind cannot be created, both are hidden.
    ShowWhen({aCreateView, aCreateProc}, [] {
        return ClassFactory().CanCreateObject(ObjectKind::View)
               && ClassFactory().CanCreateObject(ObjectKind::Procedure);
    });
    // The route is a function that may be unset. Hiding the command then keeps the handler above
    // from calling an empty one.
    ShowWhen(aExportPlan, [] { return bool(routes::ExportList); });
    ShowWhen(nbgBuilder, [this] { return frmBuilder->GetActivePageKind() == QueryPageKind::Builder; });
    ShowWhen(nbgEdit, [this] { return frmBuilder->GetActivePageKind() == QueryPageKind::Edit; });
    ShowWhen(nbgData, [this] { return frmBuilder->ResultFrame() != nullptr; });
    // The group shows only while the result page is in front with its grid tab active. A print
    // command switches that inner tab to the print page, after which the condition no longer
    // holds.
    ShowWhen(nbgPrint, [this] {
        const TOraDataFrame* result = frmBuilder->ResultFrame();
        return result && frmBuilder->Pages->ActivePage() == frmBuilder->tsResult
               && result->Pages->ActivePage() == result->tsGrid;
    });
    // Pairs each item with the object name of an action inside the print preview. The names are
    // looked up at run time, so renaming an action there makes its item do nothing, without a
    // compile error.
    const std::pair<TAction*, const char*> printCommands[]{{nbiPageSetup, "aPageSetup"},
                                                           {nbiPrint, "aPrintDialog"},
                                                           {nbiLoadReport, "aFileLoad"},
                                                           {nbiSaveReport, "aFileSave"}};
    for (const auto& [item, command] : printCommands)
        WhenExecuted(item, [this, command = QString::fromLatin1(command)] { RunResultPrintCommand(command); });
}

TfmOraSQLBuilder::~TfmOraSQLBuilder() = default;

// Fills the toolbar, the navigation bar and the plan menu with commands of this window and of the
// frame. The same command objects appear in several places, so the enabling rules need to be set
// only once.
void TfmOraSQLBuilder::SetUpBars()
{
    TOraQueryBuilderFrame& frame = *frmBuilder;
    ToolBar->Links().Add({NewGroup,
                          frame.aClearQuery,
                          NewGroup,
                          frame.aLoadQuery,
                          frame.aSaveQuery,
                          NewGroup,
                          aExecuteQuery,
                          aExplainQuery,
                          frame.aCancel,
                          NewGroup,
                          aCreateView,
                          aCreateProc,
                          NewGroup,
                          frame.aCommitTransaction,
                          frame.aRollbackTransaction,
                          NewGroup,
                          frame.aExportData,
                          frame.aExportAsInsert,
                          NewGroup,
                          pmView});
    pmView->setIcon(Icon("view-list-details"));
    nbNavBar->AddGroup(ngObjects);
    nbNavBar->AddGroup(nbgBuilder);
    nbNavBar->AddGroup(nbgEdit);
    nbNavBar->AddGroup(nbgData);
    ngObjects->AddControl(tlObjects, true);
    AddCommands(ngGeneral, {aExecuteQuery, aExplainQuery, frame.aCancel, frame.aClearQuery, aCreateView, aCreateProc,
                            aPrintPreview, aPrintSetup});
    // Commands come and go with the query; the object list below must stay under the mouse meanwhile.
    ngGeneral->SetKeepsRoom(true);
    AddCommands(nbgBuilder, {frame.aLoadDiagram, frame.aSaveDiagram});
    AddCommands(nbgEdit, {frame.aLoadSQL, frame.aSaveSQL});
    AddCommands(nbgData,
                {frame.aCommitTransaction, frame.aRollbackTransaction, frame.aExportData, frame.aExportAsInsert});
    nbNavBar->AddGroup(nbgPrint);
    AddCommands(nbgPrint, {nbiPageSetup, nbiPrint, nbiLoadReport, nbiSaveReport});
    LinksOf(pmPlan).Add({aExportPlan, bbExplainOnExec, NewGroup, bsiVisiblePlanBands, bsiVisiblePlanColumns});
    frame.tlPlan->SetPopupMenu(pmPlan);
    // Both submenus are built again on each opening, because the plan's bands and columns can be
    // changed between two openings.
    When(pmPlan, &QMenu::aboutToShow, [this] {
        frmBuilder->PlanViews.BuildBandsMenu(bsiVisiblePlanBands);
        frmBuilder->PlanViews.BuildColumnsMenu(bsiVisiblePlanColumns);
    });
}

// Does nothing when there is no result, when the print page cannot be activated, or when the
// preview or the action is not found by name. The lookup follows the page switch, so a preview
// that only comes into being with the page is found too.
void TfmOraSQLBuilder::RunResultPrintCommand(const QString& command)
{
    TOraDataFrame* result = frmBuilder->ResultFrame();
    if (!result || !result->Pages->SetActivePage(result->tsPrint))
        return;
    const auto* preview = result->findChild<TfmDataPrnPrvw*>("PrintPreview");
    if (QAction* action = preview ? preview->findChild<QAction*>(command) : nullptr)
        action->trigger();
}

void TfmOraSQLBuilder::SetupHelpContext()
{
    TfmBaseDBDependTool::SetupHelpContext();
    SetHelpContext(this, 6200);
}

QString TfmOraSQLBuilder::GetBuilderName() const
{
    return m_windowNumber > 0 ? "SQLBuilder" + QString::number(m_windowNumber) : QStringLiteral("SQLBuilder");
}

QString TfmOraSQLBuilder::SectionOf(const TOraDatabase& database) const
{
    // The alias becomes one level of a registry path, where a raw backslash would start another
    // level, hence the encoding. If the encoding leaves plain letters alone, the alias ORCL in a
    // window numbered 1 gives ORCL\DBTools\SQLBuilder1.
    return EncodeRegistryKeyName(database.Alias) + "\\DBTools\\" + GetBuilderName();
}

// The section follows the current database, so it changes with SetManagerDatabase; without a
// database it is an empty string.
QString TfmOraSQLBuilder::GetFormStorageSection() const
{
    const TOraDatabase* database = GetManagerDatabase();
    return database ? SectionOf(*database) : QString();
}

QString TfmOraSQLBuilder::GetBarsStorageKey() const
{
    return Server().GetBarsRegistryKey() + "\\SQLBuilder";
}

TRegistryKey TfmOraSQLBuilder::PlanLayoutKey() const
{
    // Holds neither alias nor window number, so builder windows share it. FormClose writes it, and
    // the window closed last decides the plan layout that the next one starts with.
    return TRegistryKey(Server().GetToolsRegistryKey() + "\\SQLBuilder");
}

// Pending rows and the transaction belong to the old connection, so they are settled while the
// frame is still bound to it; only then do the base, the frame and the object list take the new
// database. The same database again, or a running query, makes the call do nothing.
void TfmOraSQLBuilder::SetManagerDatabase(TOraDatabase* database)
{
    if (database == GetManagerDatabase() || frmBuilder->IsExecuting())
        return;
    try {
        if (!frmBuilder->ConfirmPostChanges())
            return;
    } catch (const EError& error) {
        if (!IsDatabaseError(error))
            throw;
        ShowErrorBox(MessageOf(error));
    }
    // This can end in EAbort, which FormCloseQuery catches. Here it passes to the caller, and the
    // window keeps its old database because the base has not been told yet.
    frmBuilder->ConfirmTransactionEnd();
    TfmBaseDBDependTool::SetManagerDatabase(database);
    // A window opened as a new one starts empty instead of taking the stored contents of its section.
    frmBuilder->ResetQuery(OpenedAsNew);
    frmBuilder->SetDatabase(GetManagerDatabase());
    // The method runs again on each change of database, so the kinds of the previous round are
    // removed before they are added.
    m_objectList->ClearKinds();
    m_objectList->AddKind(ObjectKind::Table);
    m_objectList->AddKind(ObjectKind::View);
    m_objectList->SetDatabase(GetManagerDatabase());
    // With fewer than two kinds there is nothing to choose between, so the menu is hidden.
    pmView->menuAction()->setVisible(m_objectList->KindCount() > 1);
    UpdateCaption();
}

// Text of nothing but white space is dropped, which leaves the query already in the window alone.
void TfmOraSQLBuilder::ReceiveText(const QString& text)
{
    if (!text.trimmed().isEmpty())
        frmBuilder->LoadQueryText(text);
}

// Names the file of the page in sight: the diagram's file on the Builder page, otherwise the
// editor's. With no file the alias stands in, so ORCL gives "Query Builder - [ORCL]" with the
// default text.
void TfmOraSQLBuilder::UpdateCaption()
{
    QString name = frmBuilder->GetActivePageKind() == QueryPageKind::Builder ? frmBuilder->DiagramFileName()
                                                                             : frmBuilder->frmEdit->FileName;
    if (name.isEmpty() && GetManagerDatabase())
        name = GetManagerDatabase()->Alias;
    SetCaption(FormatLocalizedText("sQueryBuilderCaption", "Query Builder - [%s]", name));
    TfmBaseDBDependTool::UpdateCaption();
}

void TfmOraSQLBuilder::ApplyOptions()
{
    TfmBaseDBDependTool::ApplyOptions();
    frmBuilder->ApplyOptions();
    const TOraQueryBuilderOptions& options = GetOraAppSettings().GetQueryBuilderOptions();
    frmBuilder->Builder().SetOnlySelect(options.OnlySelect);
    bbExplainOnExec->setChecked(options.ExplainQuery);
}

void TfmOraSQLBuilder::ObjectChanged(const TObjectChange& change)
{
    TfmBaseDBDependTool::ObjectChanged(change);
    // Both tests are needed: changes in other databases, and changes to other kinds of object in
    // this one, do not alter what the list shows.
    if (change.Database() == GetManagerDatabase()
        && (change.Kind() == CollectionKind::Tables || change.Kind() == CollectionKind::Views))
        m_objectList->Fill();
}

bool TfmOraSQLBuilder::CompileObject()
{
    // Nothing is sent: the answer says whether the query of the page in sight can run.
    return frmBuilder->GetActivePageKind() != QueryPageKind::Other && frmBuilder->CanRunQuery();
}

void TfmOraSQLBuilder::ReloadFormSettings()
{
    TfmBaseDBDependTool::ReloadFormSettings();
    m_objectList->ReadState(FormStorage);
}

void TfmOraSQLBuilder::SaveWindowState()
{
    // The reverse order of ReloadFormSettings: the list puts its state into FormStorage first, so
    // that it is there when the base saves.
    m_objectList->WriteState(FormStorage);
    TfmBaseDBDependTool::SaveWindowState();
}

void TfmOraSQLBuilder::FormShow()
{
    TfmBaseDBDependTool::FormShow();
    mmMessage->clear();
}

// Posting edited rows adds work to the transaction, so the rows are settled before
// ConfirmTransactionEnd asks about it. Each refusal on the way keeps the window open.
bool TfmOraSQLBuilder::FormCloseQuery()
{
    // A running query must stop first; the user is asked unless the program closes the window.
    if (TOraDataFrame* frame = frmBuilder->ResultFrame(); frame && frame->IsRunning() && !frame->CancelRun(true))
        return false;
    // An accepted cancel does not have to mean that the run has ended, so the window stays as long
    // as the frame counts as executing.
    if (frmBuilder->IsExecuting())
        return false;
    try {
        if (!frmBuilder->ConfirmPostChanges())
            return false;
    } catch (const EError& error) {
        if (!IsDatabaseError(error))
            throw;
        // When rows cannot be posted, any answer but Yes keeps the window open. Yes drops the
        // edits, and errors of that step are ignored so that a broken connection cannot block the
        // closing.
        if (ShowMessageBox(MessageOf(error) + CrLf + GetLocalizedText("sDiscardChangesS", "Discard changes?"),
                           MessageType::Error, YesNoButtons)
            != ModalResult::Yes)
            return false;
        IgnoringErrors([this] { frmBuilder->CancelResultChanges(); });
    }
    try {
        // EAbort here means that the question was broken off, and it becomes a plain refusal to
        // close. Other errors pass to the caller.
        frmBuilder->ConfirmTransactionEnd();
    } catch (const EAbort&) {
        return false;
    }
    return TfmBaseDBDependTool::FormCloseQuery();
}

void TfmOraSQLBuilder::FormClose(CloseAction& action)
{
    TfmBaseDBDependTool::FormClose(action);
    // The contents are stored under a section made from the database, so without one there is no
    // place for them. The plan layout below has a key of its own and is saved in either case.
    if (GetManagerDatabase())
        frmBuilder->SaveContents();
    IgnoringErrors([this] { frmBuilder->SavePlanLayout(PlanLayoutKey()); });
}

// Runs and plans

void TfmOraSQLBuilder::ShowMessage(bool visible, const QString& text, bool isError)
{
    // Runs for hiding calls as well, so the error mark of an earlier run disappears with the next
    // message, even an empty one.
    frmBuilder->frmEdit->smmEdit->ClearErrorLine();
    paMessage->setVisible(visible);
    mmMessage->setPlainText(text);
    ErrorImage->setVisible(visible && isError);
    // The splitter is only opened here, not closed: a panel that the user has closed comes back
    // with the next message, while a hiding call leaves the splitter as it is.
    if (visible)
        spMessage->SetOpen(true);
}

void TfmOraSQLBuilder::ExecuteQuery()
{
    // Empties the text but keeps an open panel open, so the layout does not jump between two runs.
    ShowMessage(spMessage->IsOpen(), {}, false);
    if (TNavItem* cancel = ngGeneral->ItemOf(frmBuilder->aCancel); cancel && GetManagerDatabase()) {
        const TOraDatabase& database = *GetManagerDatabase();
        // With both settings on, rows go on being fetched in the background after the statement
        // itself has run, so the Cancel caption names both things it can stop.
        SetNavItemOwnCaption(cancel, database.LoadAllRowsMode && database.AsyncQueryExecution
                                         ? GetLocalizedText("sStopExecOrFetch2", "Stop execution/fetching")
                                         : GetLocalizedText("sStopQueryExec2", "Stop execution"));
    }
    // Assigned before the run starts, so that a run which already ends inside the call below is
    // reported too.
    frmBuilder->OnExecuted = [this](bool cancelled, const QString& errorText) {
        ExecutionFinished(cancelled, errorText);
    };
    try {
        // The plan is fetched only when the frame returns true, and its errors are dropped: the
        // panel should tell about the run, not about a failed plan.
        if (frmBuilder->ExecuteQuery() && GetOraAppSettings().GetQueryBuilderOptions().ExplainQuery)
            IgnoringErrors([this] { frmBuilder->ShowQueryPlan(); });
    } catch (const EError& error) {
        // EAbort is the silent exception for a step that was broken off, so it goes on to the
        // caller instead of appearing as an error.
        if (dynamic_cast<const EAbort*>(&error))
            throw;
        ShowMessage(true, MessageOf(error), true);
    }
}

void TfmOraSQLBuilder::ExecutionFinished(bool cancelled, const QString& errorText)
{
    const TOraDataFrame* frame = frmBuilder->ResultFrame();
    const QString output = frame ? TrimTrailingLineBreaks(frame->GetServerOutputText()) : QString();
    // Puts the server output first and a blank line after it: "done" and "Canceled" become "done",
    // an empty line, "Canceled". The success branch does without this helper, because
    // GetExecutionMessage already adds the output and it would appear twice.
    const auto withOutput = [&output](const QString& text) {
        return output.isEmpty() ? text : output + CrLf + CrLf + text;
    };
    // Tested before the error text, since a cancelled run can carry one as well; that text then
    // replaces the standard wording.
    if (cancelled)
        ShowMessage(true,
                    withOutput(errorText.isEmpty() ? GetLocalizedText("sCanceledByUser",
                                                                      "Query execution was canceled by user request.")
                                                   : errorText),
                    true);
    else if (!errorText.isEmpty())
        ShowMessage(true, withOutput(errorText.trimmed()), true);
    else
        ShowMessage(true, GetExecutionMessage(), false);
}

QString TfmOraSQLBuilder::GetExecutionMessage() const
{
    const TOraDataFrame* frame = frmBuilder->ResultFrame();
    if (!frame)
        return {};
    const QString time = frame->GetElapsedTimeText();
    QString text;
    // With 3 fetched rows and a time of "0.05 s", the default text reads "3 rows returned (0.05
    // s)", and with none "Empty set (0.05 s)". Statements without rows report the affected count
    // instead.
    if (frame->ReturnsRows())
        text = frame->Counts.FetchedCount > 0
                   ? FormatLocalizedText("sRowsReturned", "%d rows returned (%s)", frame->Counts.FetchedCount, time)
                   : FormatLocalizedText("sEmptySet", "Empty set (%s)", time);
    else
        text = FormatLocalizedText("sQueryOK", "Query OK, %d rows affected (%s)", frame->GetRecordCountInfo(), time);
    const QString output = TrimTrailingLineBreaks(frame->GetServerOutputText());
    return output.isEmpty() ? text : output + CrLf + CrLf + text;
}

void TfmOraSQLBuilder::ExplainQuery()
{
    try {
        // Lives only inside the try block, so it is destroyed before the handler shows an error.
        const TBusyCursor busy(true);
        frmBuilder->ShowQueryPlan();
        ShowMessage(false, {}, false);
    } catch (const EError& error) {
        if (dynamic_cast<const EAbort*>(&error))
            throw;
        ShowMessage(true, MessageOf(error), true);
    }
}

// Views and procedures

void TfmOraSQLBuilder::CreateView()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    // Takes the SQL from the visual builder, while ProcedureText takes the frame's current SQL.
    // That fits the enabling rules: a view needs a select with tables, a procedure any query that
    // can run.
    ClassFactory().CreateObject(ObjectKind::View,
                                {*database, database->GetCurrentUserName(), {}, frmBuilder->Builder().GetSQL()});
}

QString TfmOraSQLBuilder::ProcedureText() const
{
    // The window must have a database here, since the pointer is used at once; CreateProcedure
    // checks it before calling.
    TOraDatabase* database = GetManagerDatabase();
    const QString owner = database->GetCurrentUserName();
    // The check for taken names looks only among the current user's procedures, so a procedure of
    // the same name under another owner does not count.
    const QString name = NewProcedureName(
        [&](const QString& candidate) { return database->FindObject(CollectionKind::Procedures, candidate, owner); });
    return ProcedureTemplate(QuoteQualifiedName(owner), name, frmBuilder->GetCurrentSQL());
}

void TfmOraSQLBuilder::CreateProcedure()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    ClassFactory().CreateObject(ObjectKind::Procedure,
                                {*database, database->GetCurrentUserName(), {}, ProcedureText()});
}

} // namespace quillon
