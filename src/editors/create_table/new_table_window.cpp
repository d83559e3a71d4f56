/*
 * Puts the create-table frame into a tool window and into a modal dialog, and tells the explorer
 * about the table once it exists. Both hosts give the frame a database first and a SCHEMA.NAME
 * second, leave validation and creation to it, and record success in m_created, after which their
 * own close queries ask nothing. The window creates in CompileObject, closes itself, and opens the
 * table's editor only in FormDestroy. The dialog creates inside its close query, so a failed
 * creation keeps it open.
 */
#include "editors/create_table/new_table_window.h"

#include "controls/core/widget_tree.h"
#include "controls/panels/nav_bar.h"
#include "foundation/messages.h"
#include "foundation/registry_lists.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/names.h"

namespace quillon {
namespace {

constexpr int HelpContext = 5420;
constexpr int ButtonsHelpContext = 5422;
constexpr char WidthsValue[] = "ColWidths";

QString NewTableCaption()
{
    return GetLocalizedText("sNewTableCapt", "New Table");
}

} // namespace

TfmOraNewTable::TfmOraNewTable()
{
    SetHelpContext(this, HelpContext);
    setMinimumSize(650, 376);
    Lay(paClient, Flush{frmCreateTable});
    AddCommands(ngGeneral, {aCompile});
    for (TNavGroup* group : {ngFields, ngPartitions, ngForeignKeys, ngUniqueKeys})
        nbNavBar->AddGroup(group);
    TfrmOraCreateTable& frame = *frmCreateTable;
    AddCommands(ngFields, {frame.aNewField, frame.aEditField, frame.aDeleteField});
    AddCommands(ngPartitions,
                {frame.aNewPartition, frame.aEditPartition, frame.aDeletePartition, frame.aNewSubpartition});
    AddCommands(ngForeignKeys, {frame.aNewFK, frame.aEditFK, frame.aDeleteFK});
    AddCommands(ngUniqueKeys, {frame.aNewKey, frame.aEditKey, frame.aDeleteKey});
    // A command of a row shows only while there is one to act on.
    for (const auto& [group, actions] : std::initializer_list<std::pair<TNavGroup*, QList<QAction*>>>{
             {ngFields, {frame.aNewField, frame.aEditField, frame.aDeleteField}},
             {ngForeignKeys, {frame.aEditFK, frame.aDeleteFK}},
             {ngUniqueKeys, {frame.aEditKey, frame.aDeleteKey}}}) {
        // The partition commands and the New commands of foreign and unique keys are not listed
        // above, so they keep the bar's default behaviour while disabled.
        for (QAction* action : actions) {
            if (TNavItem* item = group->ItemOf(action))
                item->SetHiddenWhenDisabled(true);
        }
    }
    SetObjectName(NewTableCaption());
}

void TfmOraNewTable::FormCreate()
{
    TfmBaseDBDependTool::FormCreate();
    frmCreateTable->pcTableInfo->SetActivePage(frmCreateTable->tsTable);
}

// Reading and writing the widths both build their key here, so a change of the path applies to the
// two alike and loses the widths stored under the old one.
QString TfmOraNewTable::ListKey() const
{
    return TRegistryKey(GetFormStorageKey()).SubKey(GetFormStorageSection()).SubKey("ListView").Path();
}

void TfmOraNewTable::ReloadFormSettings()
{
    TfmBaseDBDependTool::ReloadFormSettings();
    IgnoringErrors([this] {
        // The fallback holds one zero for each grid column, and a zero leaves a column as it is,
        // so without stored widths the grid keeps its own.
        frmCreateTable->SetColumnWidths(
            ReadIntArrayFromRegistry(ListKey(), WidthsValue, QList<int>(frmCreateTable->GetGridColumnCount(), 0)));
    });
}

void TfmOraNewTable::SaveWindowState()
{
    IgnoringErrors([this] { WriteIntArrayToRegistry(ListKey(), WidthsValue, frmCreateTable->GetColumnWidths()); });
    TfmBaseDBDependTool::SaveWindowState();
}

void TfmOraNewTable::DatabaseChanged()
{
    TfmBaseDBDependTool::DatabaseChanged();
    // Without a manager database the frame keeps the one it had; only the caption drops the name.
    if (GetManagerDatabase())
        frmCreateTable->SetDatabase(GetManagerDatabase());
    UpdateCaption();
}

void TfmOraNewTable::UpdateCaption()
{
    TfmBaseDBDependTool::UpdateCaption();
    const TOraDatabase* database = GetManagerDatabase();
    SetCaption(database ? NewTableCaption() + " - [" + GetItemCaption(*database) + "]" : NewTableCaption());
}

void TfmOraNewTable::SetInitialName(const QString& name, bool openEditorAfterCreation)
{
    m_openEditorAfterCreation = openEditorAfterCreation;
    frmCreateTable->SetInitialName(name);
}

bool TfmOraNewTable::IsModified() const
{
    // A form that cannot yet be built counts as unmodified, however much was typed. After the
    // creation the filled form no longer counts either.
    return !m_created && frmCreateTable->CanBuildTable();
}

bool TfmOraNewTable::CompileObject()
{
    if (!frmCreateTable->ValidateTable(true))
        return false;
    // The flag must be set before Close below, because the close query that follows reads it to
    // skip its question.
    m_created = frmCreateTable->CreateTable();
    if (!m_created)
        return false;
    TOraDatabase* database = GetManagerDatabase();
    if (database && database->IsConnected()) {
        // A folder of tables that the tree has read already learns of the new one only so.
        if (TOraTable* table =
                database->Get<TOraTables>().FindItem(frmCreateTable->GetTableName(), frmCreateTable->GetSchemaName()))
            Explorer().AddObjectNode(*table);
        Explorer().LocateObject(
            TObjectKey(database, ObjectKind::Table, frmCreateTable->GetTableName(), frmCreateTable->GetSchemaName()));
        // When the question on closing led here, that close goes on by itself.
        if (!m_asking)
            Close();
    }
    return true;
}

bool TfmOraNewTable::FormCloseQuery()
{
    // The base class may refuse the close first; its refusal needs no question about the table.
    if (!TfmBaseDBDependTool::FormCloseQuery())
        return false;
    // A close that the program asked for itself, and the one after the creation, ask nothing.
    if (CloseRequested || m_created || !frmCreateTable->CanBuildTable())
        return true;
    switch (AskYesNoCancel(GetLocalizedText("sSaveChanges", "Save changes?"))) {
    case ModalResult::Cancel:
        return false;
    case ModalResult::Yes: {
        // CompileObject would otherwise call Close from inside this very close. The flag falls
        // back when the scope ends, also after a failed creation, so a later compile closes the
        // window again.
        const QScopedValueRollback asking(m_asking, true);
        return CompileObject() || m_created;
    }
    default:
        return true;
    }
}

void TfmOraNewTable::FormDestroy()
{
    TOraDatabase* database = GetManagerDatabase();
    // Waiting until the window goes keeps the editor from opening when the table was never
    // created. The name and schema are read from the frame's controls, so this has to run while
    // the frame still exists.
    if (m_openEditorAfterCreation && m_created && database && database->IsConnected()
        && ClassFactory().CanOpenEditor(ObjectKind::Table))
        OpenObjectEditorViaExplorer(
            {database, ObjectKind::Table, frmCreateTable->GetTableName(), frmCreateTable->GetSchemaName()});
    TfmBaseDBDependTool::FormDestroy();
}

void TfmOraNewTable::ObjectActionsUpdate()
{
    TfmBaseDBDependTool::ObjectActionsUpdate();
    TfrmOraCreateTable& frame = *frmCreateTable;
    ngFields->setVisible(frame.pcTableInfo->ActivePage() == frame.tsFields);
    ngPartitions->setVisible(frame.IsPartitioningPageActive());
    ngForeignKeys->setVisible(frame.pcTableInfo->ActivePage() == frame.tsForeignKeys);
    ngUniqueKeys->setVisible(frame.pcTableInfo->ActivePage() == frame.tsUniqueKeys);
}

TfmOraNewTable* ShowNewTableEditor(TOraDatabase& database, const QString& schema)
{
    // With no schema given and the user SCOTT, the proposal is made for SCOTT; if TABLE1 is taken
    // there, it is TABLE2.
    const QString owner = schema.isEmpty() ? database.GetCurrentUserName() : schema;
    // "TABLE" and the lowest number from 1 that no table of the schema has, as the frame proposes on a change of
    // schema.
    const QString name = MakeNewObjectName(database.Get<TOraTables>(), MakeQualifiedName("TABLE", owner));
    TfmOraNewTable* window = OpenForm<TfmOraNewTable>();
    window->SetManagerDatabase(&database);
    // The frame expects SCHEMA.NAME, so a name without a dot gets the owner: TABLE2 becomes
    // SCOTT.TABLE2. A name that has a dot is taken as qualified already.
    window->SetInitialName(name.contains(u'.') ? name : MakeQualifiedName(name, owner), true);
    window->Show();
    return window;
}

void ShowNewTableWindow(const TNewObjectRequest& request)
{
    ShowNewTableEditor(request.Database, request.Schema);
}

// The dialog

TfmOraNewTableModal::TfmOraNewTableModal()
{
    SetHelpContext(this, HelpContext);
    SetHelpContext(OkCancelFrame, ButtonsHelpContext);
    setMinimumSize(480, 450);
    Lay(this, Column{Grow{frmCreateTable}, OkCancelFrame});
    // The button must not end the dialog by itself. Its click runs aReady, which sets the Ok
    // result, and the close query then does the creation.
    SetButtonResult(OkCancelFrame->buOK, ModalResult::None);
    WhenClicked(OkCancelFrame->buOK, [this] { aReady->Execute(); });
    WhenExecuted(aReady, [this] { SetModalResult(ModalResult::Ok); });
    // This check runs without messages, since it only decides whether OK is enabled; the close
    // query repeats it with messages.
    EnableWhen({aReady, OkCancelFrame->buOK}, [this] { return frmCreateTable->ValidateTable(false); });
    frmCreateTable->pcTableInfo->SetActivePage(frmCreateTable->tsTable);
    UpdateCaption();
}

void TfmOraNewTableModal::UpdateCaption()
{
    SetCaption(m_database ? NewTableCaption() + " - [" + *m_database->Alias + "]" : NewTableCaption());
}

void TfmOraNewTableModal::FormShow()
{
    TfmDialog::FormShow();
    frmCreateTable->edTable->setFocus();
}

bool TfmOraNewTableModal::FormCloseQuery()
{
    if (m_created)
        return true;
    // The creation runs only after a validation that shows its faults. A failure of either returns
    // false, and the user can correct the form and press OK again.
    if (GetModalResult() == ModalResult::Ok)
        return (m_created = frmCreateTable->ValidateTable(true) && frmCreateTable->CreateTable());
    // On a cancel, a table that would not validate is dropped without a question, as there is
    // nothing complete to save.
    if (!frmCreateTable->ValidateTable(false))
        return true;
    switch (AskYesNoCancel(GetLocalizedText("sSaveChanges", "Save changes?"))) {
    case ModalResult::Cancel:
        return false;
    case ModalResult::Yes:
        if (!(m_created = frmCreateTable->CreateTable()))
            return false;
        // The dialog was being cancelled, so its result is changed to Ok; otherwise Execute would
        // report false although the table exists.
        SetModalResult(ModalResult::Ok);
        return true;
    default:
        return true;
    }
}

bool TfmOraNewTableModal::Execute(TOraDatabase& database, QString& name)
{
    if (m_database != &database) {
        m_database = &database;
        frmCreateTable->SetDatabase(&database);
    }
    // The proposal is written into the caller's `name` before the dialog shows and stays there
    // after a cancel, so only the return value tells whether a table was created.
    if (name.isEmpty()) {
        const QString owner = database.GetCurrentUserName();
        name = MakeQualifiedName(database.Get<TOraTables>().MakeFreshName("TABLE", owner), owner);
    }
    frmCreateTable->SetInitialName(name);
    UpdateCaption();
    if (ShowModal() != ModalResult::Ok || !m_created)
        return false;
    name = MakeQualifiedName(frmCreateTable->GetTableName(), frmCreateTable->GetSchemaName());
    // A table that the collection already knows gets a single node. When the look-up finds
    // nothing, the whole folder of tables is refreshed instead.
    if (TOraTable* table =
            database.Get<TOraTables>().FindItem(frmCreateTable->GetTableName(), frmCreateTable->GetSchemaName()))
        Explorer().AddObjectNode(*table);
    else
        Explorer().RefreshObjectKind(CollectionKind::Tables, database);
    return true;
}

bool ShowNewTableDialog(TOraDatabase& database, QString& name)
{
    TfmOraNewTableModal dialog;
    // The options' name of new tables follows the database's rule of case, as a typed name does.
    const QString base =
        name.isEmpty() ? Server().NormalizeNewName(*GetOraAppSettings().ObjTemplates.Tables.Name, &database) : name;
    // The database's tables are consulted for a given name as well, so the dialog may open with
    // another name than the caller passed.
    name = MakeNewObjectName(database.Get<TOraTables>(), base, PreferBaseName);
    return dialog.Execute(database, name);
}

} // namespace quillon
