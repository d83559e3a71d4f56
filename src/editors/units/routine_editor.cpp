/*
 * Runs the procedure or function that is being edited and shows what it gave back. Execute builds
 * the call block, asks for the input values, sets a savepoint and hands the block to
 * `CursorDataFrame`, whose variables `FillResults` then lists. A cursor among them stays a single
 * row until the user opens it, and the same frame then shows its rows. Both kinds of run go
 * through `Run`, which brings background and immediate execution to one completion handler. The
 * transaction state is read again after a run, a commit or a rollback, and decides whether Commit
 * and Rollback are enabled.
 */
#include "editors/units/routine_editor.h"

#include "datagrid/params/input_params.h"
#include "editors/units/routine_call.h"
#include "foundation/ask_to_save.h"
#include "foundation/captions.h"
#include "metadata/units/routine.h"
#include "oracle/data_set.h"
#include "server/explorer_routes.h"
#include "settings/app_settings.h"

namespace quillon {
namespace {

constexpr char Savepoint[] = "KESH_PROCFUNC_EXEC";
constexpr int CursorGridHeight = 300;
constexpr int ValueColumn = 1;
enum HelpTopic { ProcedureParamsHelp = 5514, ResultHelp = 5516, FunctionParamsHelp = 5524 };

/// The data of a result row that stands for a cursor.
struct TCursorResult {
    // The full name with its colon, unlike the one shown in the row, as it is handed on as the
    // frame's `CursorVariable`.
    QString Variable;
};

/// The dialog lets the user choose any type for a value.
bool Fits(const TOracleVariable& input, OracleType declared)
{
    // Only a declared Integer or Float can be refused. For those, `1,5` passes because the comma
    // is read as a decimal point, while `abc` entered as a String does not. A null passes for any
    // type.
    bool isNumber = false;
    input.Value.ToString().replace(',', '.').toDouble(&isNumber);
    return isNumber || input.Value.IsNull() || input.Type == declared
           || (declared != OracleType::Integer && declared != OracleType::Float);
}

} // namespace

bool TRoutineDataFrame::IsAsyncEnabled() const
{
    return GetOraAppSettings().GetToolOptions().AsyncExec;
}

TfmExecView::TfmExecView(QWidget* parent) : TfmSimpleEditor(parent)
{
    Lay(AddLoadedPage(tsParams, [this] { FillParams(); }), Flush{tlParams});
    Lay(AddLoadedPage(tsResult, [] {}), Flush{Panes{spData, {Grow{tlResult}, CursorDataFrame}}});
    SetHelpContext(tsResult, ResultHelp);
    spData->SetControl(CursorDataFrame, CursorGridHeight);
    tlParams->SetGridLines(true);
    tlParams->SetColumns({{"tlObjectsName", "Name"},
                          {"tlObjectsType", "Data Type", 150},
                          {"tlcObjectDataLength", "Length", 65},
                          {"tlcObjectDataScale", "Scale", 55},
                          {"tlcObjectDataPrecision", "Precision", 75},
                          {"tlObjectsDefVal", "Default Value", 110},
                          {"tlObjectsOutput", "Output", 70}});
    SetUpResultList();
    nbNavBar->AddGroup(ngDataManagement);
    AddCommands(ngDataManagement, {aExecute, aCancelExec, aDebug, aCommit, aRollback});
    // The route may be empty, and then there is nothing for the command to call.
    aDebug->setVisible(bool(routes::explorer::DebugScript));
    ResetExecution();

    WhenExecuted(aExecute, [this] { aExecuteExecute(); });
    WhenExecuted(aCancelExec, [this] { CursorDataFrame->CancelRun(false); });
    WhenExecuted(aDebug, [this] { routes::explorer::DebugScript(GetExplorerObject(), BuildDebugScript(Routine())); });
    WhenExecuted(aCommit, [this] {
        CursorDataFrame->Commit();
        // The state is read back from the session instead of being assumed, so the buttons follow
        // what it reports.
        NoteTransaction();
    });
    WhenExecuted(aRollback, [this] {
        CursorDataFrame->Rollback();
        NoteTransaction();
    });
}

void TfmExecView::SetUpResultList()
{
    tlResult->SetGridLines(true);
    tlResult->SetColumns({{"tlcName", "Name", 220}, {"tlcValue", "Value", 0, Cell::Button}});
    // Only the rows of cursors carry data, so a plain value does not open for editing, and nothing
    // does during a run.
    tlResult->OnEditing = [this](const TTreeNode& row, int) { return row.Data.has_value() && !IsRunning(); };
    tlResult->OnValidate = [](TTreeNode&, int, QVariant&) { return false; };
    tlResult->OnGetCellStyle = [this](const TTreeNode& row, int column, TCellStyle& style) {
        // A cursor row, and a value that the server left null, are not data to read.
        if (column != ValueColumn || !(style.Text.isEmpty() || style.Text == u"Null" || row.Data.has_value()))
            return;
        style.Color = palette().color(QPalette::PlaceholderText);
        if (style.Text.isEmpty())
            style.Text = "Null";
    };
    // Serves both the button and the activation of a row. It does nothing during a run, because
    // the call and the rows of a cursor share one frame.
    const auto showCursor = [this](TTreeNode& row) {
        if (const auto* cursor = row.DataAs<TCursorResult>(); cursor && !IsRunning())
            ShowCursor(cursor->Variable);
    };
    tlResult->Column(ValueColumn).OnButtonClick = showCursor;
    When(tlResult, &TTreeList::NodeActivated, [showCursor](TTreeNode* row) { showCursor(*row); });
}

TOraRoutine& TfmExecView::Routine() const
{
    // The cast to a reference throws `std::bad_cast` if the edited object is not a routine.
    return dynamic_cast<TOraRoutine&>(RequireEditedObject());
}

void TfmExecView::LoadProperties(TOraCollectionItemBase& item)
{
    TfmSimpleEditor::LoadProperties(item);
    // The validity as of the last load. The actions and `ConfirmRun` go by this copy and not by
    // the item.
    m_valid = item.IsValid;
}

void TfmExecView::UpdateTabs()
{
    TfmSimpleEditor::UpdateTabs();
    tsParams->SetTabVisible(IsExistingObject());
    // A unit that the server does not have yet cannot be stepped through.
    aDebug->setVisible(bool(routes::explorer::DebugScript) && IsExistingObject());
}

void TfmExecView::FillParams()
{
    const TUpdateLock lock(*tlParams);
    tlParams->Clear();
    for (const TOraArgumentBase& argument : Routine().GetArguments()) {
        // A blank name marks the result of a function, as in `VariableNameOf`, and gets a caption
        // in its place.
        const QString name = argument.ArgumentName->trimmed();
        tlParams->Add({name.isEmpty() ? GetLocalizedText("sReturnValue", "Return Value") : name, *argument.DataType,
                       *argument.DataLength, *argument.DataScale, *argument.DataPrecision, *argument.DefaultValue,
                       *argument.InOut},
                      ObjectKind::Argument);
    }
}

void TfmExecView::ObjectActionsUpdate()
{
    TfmSimpleEditor::ObjectActionsUpdate();
    // Execute stays enabled with unsaved changes, since `ConfirmRun` deals with them first.
    // Compiling with debug information has no such step and works on the stored unit, so there
    // changes rule it out.
    const bool runnable = IsExistingObject() && m_valid && !IsRunning();
    aExecute->setEnabled(runnable);
    aDebug->setEnabled(runnable);
    aCompileWithDebugInfo->setEnabled(runnable && !IsModified());
    aCancelExec->setEnabled(CursorDataFrame->IsRunning());
    // Only a run in the background can be broken off.
    aCancelExec->setVisible(CursorDataFrame->IsRunning());
    aCommit->setEnabled(m_inTransaction && !IsRunning());
    aRollback->setEnabled(m_inTransaction && !IsRunning());
    UpdateNavBarGroupActions(ngDataManagement);
}

void TfmExecView::ApplyOptions()
{
    TfmSimpleEditor::ApplyOptions();
    CursorDataFrame->ApplyOptions();
}

// Leaving the object

bool TfmExecView::ConfirmLeaveObject(bool reload)
{
    // A run that is not given up keeps the user here before the base editor gets to ask anything.
    if (!CursorDataFrame->CancelRun(true) || !TfmSimpleEditor::ConfirmLeaveObject(reload))
        return false;
    // On a shared connection without background execution the transaction is not this window's
    // alone, so it is left open. With background execution it is finished even if the connection
    // is marked as shared. A reload never ends it, because the user stays with the object.
    const bool shared = GetManagerDatabase() && GetDatabase().SharedConnection && !CursorDataFrame->IsAsyncEnabled();
    if (!reload && !shared) {
        CursorDataFrame->FinishTransactionOnClose();
        NoteTransaction();
    }
    return true;
}

bool TfmExecView::FormCloseQuery()
{
    return CursorDataFrame->CancelRun(!CloseRequested) && TfmSimpleEditor::FormCloseQuery();
}

void TfmExecView::SetObjectKey(const TObjectKey& object)
{
    // Results belong to one routine, so another key clears them and the same key keeps them. The
    // comparison must come before the base call, after which the old key is no longer there to
    // compare with.
    if (object != GetObjectKey())
        ResetExecution();
    TfmSimpleEditor::SetObjectKey(object);
}

void TfmExecView::DatabaseChanged()
{
    TfmSimpleEditor::DatabaseChanged();
    // The old data is closed before the frame gets its new database. The flag is cleared because
    // it described a transaction of the former one.
    ResetExecution();
    CursorDataFrame->SetDatabase(GetManagerDatabase());
    m_inTransaction = false;
}

void TfmExecView::ResetExecution()
{
    CursorDataFrame->CloseData();
    CursorDataFrame->hide();
    tlResult->Clear();
    // The page is left before it is hidden, so that the user ends up on the source.
    if (Pages->ActivePage() == tsResult)
        Pages->SetActivePage(tsObject);
    tsResult->SetTabVisible(false);
}

// Running

bool TfmExecView::ConfirmRun()
{
    // An unchanged routine runs at once. For a changed one, compiling alone is not enough: Oracle
    // also stores a unit that has errors, so the save counts as done only if the unit is valid
    // afterwards.
    if (!IsModified())
        return true;
    return AskToSave(
        GetObjectKind() == CollectionKind::Functions
            ? GetLocalizedText("sFuncChangedSave", "The function has been changed. Apply changes before execution?")
            : GetLocalizedText("sProcChangedSave", "The procedure has been changed. Apply changes before execution?"),
        [this] { return CompileObject() && m_valid; });
}

bool TfmExecView::AskArguments(TOraRoutine& routine, TOracleVariables& variables)
{
    // The copy is cut down to what the dialog asks for, while `variables` keeps all arguments,
    // since outputs must be bound too.
    TOracleVariables inputs = variables;
    m_outVariables.clear();
    for (const TOraArgumentBase& argument : routine.GetArguments()) {
        // `IN OUT` meets both tests, so such an argument is asked for and also listed among the
        // results. A plain `OUT` is only listed, and a plain `IN` only asked for.
        if (argument.InOut->contains("OUT"))
            m_outVariables << VariableNameOf(argument);
        if (!argument.InOut->contains("IN"))
            inputs.Delete(VariableNameOf(argument));
    }
    const QString database = GetDatabase().Name;
    const QString kind = routine.GetKindCaption();
    TParamsHistory history = LoadParamsHistory(database, GetObjectName(), kind);
    if (!AskVariablesWithHistory(inputs, history))
        return false;
    for (const TOracleVariable& input : inputs) {
        // The lookup by name relies on `inputs` having come from `variables`. The whole entry is
        // replaced below, so a type chosen in the dialog is bound along with its value.
        TOracleVariable& variable = *variables.Find(input.Name);
        if (!Fits(input, variable.Type))
            throw EError(
                FormatLocalizedText("sIncorrectVariable", "The type of variable  [%s]  is incorrect", input.Name));
        variable = input;
    }
    // Reached only when all values have passed the check, so a refused set is not remembered. A
    // routine without inputs leaves no history.
    if (inputs.Count() > 0) {
        history.Touch(ParamValuesOf(inputs), QDateTime::currentDateTime());
        SaveParamsHistory(database, GetObjectName(), kind, history);
    }
    return true;
}

void TfmExecView::aExecuteExecute()
{
    // This comes first because it may compile the routine and so change its arguments. The block
    // and the variables below have to be built from the result.
    if (!ConfirmRun())
        return;
    const QString block = BuildCallBlock(Routine());
    TOracleVariables variables = DeclareArgumentVariables(Routine());
    if (!AskArguments(Routine(), variables))
        return;
    CursorDataFrame->CloseData();
    CursorDataFrame->hide();
    SetDataFrameQuery(*CursorDataFrame, block);
    CursorDataFrame->qData().Variables = variables;
    // Set before the run, so that the changes made by the call lie after it.
    CursorDataFrame->GetSession().Savepoint(Savepoint);
    Run(false, [this] { FillResults(); });
}

void TfmExecView::ShowCursor(const QString& variable)
{
    // One frame serves all cursor rows, so the rows shown before are closed before another
    // variable is chosen.
    CursorDataFrame->CloseData();
    CursorDataFrame->qData().CursorVariable = variable;
    CursorDataFrame->show();
    spData->SetOpen(true);
    // Reading the rows again would run the routine again.
    Run(true, [this] { CursorDataFrame->Navigator->Action(NavigatorButton::Refresh)->setVisible(false); });
}

void TfmExecView::Run(bool opensRows, std::function<void()> done)
{
    const auto showClock = [this](const QString& text) { sbStatus->SetPanelText(frmEdit->StatusTextPanel, text); };
    const auto tick = [this, showClock] { showClock(FormatElapsedTime(m_clock.elapsed())); };
    // Reached by the frame's callback, from the catch below or at the end of `Run`, and `done`
    // follows only if there is neither a cancel nor an error.
    const auto finished = [this, showClock, done = std::move(done)](bool cancelled, QString error) {
        showClock({});
        NoteTransaction();
        // An error that came with the cancel is more precise and is kept. The general text only
        // fills in for a missing one.
        if (cancelled && error.isEmpty())
            error = GetLocalizedText("sCanceledByUser", "Query execution was canceled by user request.");
        if (!error.isEmpty()) {
            // The panel is on the page of the source.
            Pages->SetActivePage(tsObject);
            return ShowMessageText(error);
        }
        ShowMessageText(FormatLocalizedText("sQueryOKProc", "Query OK (%s)", FormatElapsedTime(m_clock.elapsed())),
                        false);
        done();
    };

    // Restarted for each run, as both the ticking status text and the closing message read it.
    m_clock.start();
    try {
        if (opensRows)
            CursorDataFrame->OpenQueryWithCallbacks(tick, finished);
        else
            CursorDataFrame->ExecuteQueryWithCallback(tick, finished);
    } catch (const EError& error) {
        // Returning here keeps an immediate run that failed from being reported a second time as a
        // success.
        return finished(false, MessageOf(error));
    }
    // In the background the frame reports the end later. An immediate run is already over at this
    // point, and without this call its results would not be shown.
    if (!CursorDataFrame->IsAsyncEnabled())
        finished(false, {});
}

void TfmExecView::FillResults()
{
    const TOracleVariables& variables = CursorDataFrame->qData().Variables;
    tlResult->Clear();
    for (const TOracleVariable& variable : variables) {
        // Plain inputs are bound as well, but are not results. The names lose their colon in the
        // list, so `:P_TOTAL` is shown as `P_TOTAL`.
        if (!m_outVariables.contains(variable.Name))
            continue;
        if (variable.Type == OracleType::Cursor)
            tlResult->Add({variable.Name.mid(1), "<CURSOR>"}, ObjectKind::Argument, TCursorResult{variable.Name});
        else
            tlResult->Add({variable.Name.mid(1), variable.Value.ToString()}, ObjectKind::Argument);
    }
    // This counts all bound variables and not the rows added, so a routine with only inputs shows
    // an empty page, and one without arguments returns to the source.
    tsResult->SetTabVisible(variables.Count() > 0);
    Pages->SetActivePage(variables.Count() > 0 ? tsResult : tsObject);
}

void TfmExecView::NoteTransaction()
{
    // Cleared first, so that a session that cannot answer, for example after a lost connection,
    // counts as having no transaction.
    m_inTransaction = false;
    IgnoringErrors([this] { m_inTransaction = CursorDataFrame->IsInTransaction(); });
}

TfmProcView::TfmProcView()
{
    tsObject->SetCaption("P&rocedure");
    SetHelpContext(tsParams, ProcedureParamsHelp);
}

QString TfmProcView::GetSourceTemplate() const
{
    return GetOraAppSettings().GetTemplates().Procedures.Body;
}

TfmFuncView::TfmFuncView()
{
    tsObject->SetCaption("&Function");
    SetHelpContext(tsParams, FunctionParamsHelp);
}

QString TfmFuncView::GetSourceTemplate() const
{
    return GetOraAppSettings().GetTemplates().Functions.Body;
}

} // namespace quillon
