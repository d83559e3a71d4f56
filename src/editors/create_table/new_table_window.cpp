#include "editors/create_table/new_table_window.h"

#include "controls/core/widget_tree.h"
#include "controls/panels/nav_bar.h"
#include "foundation/messages.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "server/explorer_interface.h"
#include "shell/names.h"

namespace quillon {
namespace {

constexpr int HelpContext = 5420;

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
    FormStorage.AddStoredProperty(frame.tlField, "ColumnWidths");
    SetObjectName(NewTableCaption());
}

void TfmOraNewTable::FormCreate()
{
    TfmBaseDBDependTool::FormCreate();
    frmCreateTable->pcTableInfo->SetActivePage(frmCreateTable->tsTable);
}

void TfmOraNewTable::DatabaseChanged()
{
    TfmBaseDBDependTool::DatabaseChanged();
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
    return !m_created && frmCreateTable->CanBuildTable();
}

bool TfmOraNewTable::CompileObject()
{
    if (!frmCreateTable->ValidateTable(true))
        return false;
    m_created = frmCreateTable->CreateTable();
    if (!m_created)
        return false;
    TOraDatabase* database = GetManagerDatabase();
    if (database && database->IsConnected()) {
        LocateObjectByName(database, MakeQualifiedName(frmCreateTable->GetTableName(), frmCreateTable->GetSchemaName()),
                           ObjectKind::Table);
        Close();
    }
    return true;
}

bool TfmOraNewTable::FormCloseQuery()
{
    if (!TfmBaseDBDependTool::FormCloseQuery())
        return false;
    if (m_created || !frmCreateTable->CanBuildTable())
        return true;
    switch (AskYesNoCancel(GetLocalizedText("sSaveChanges", "Save changes?"))) {
    case ModalResult::Cancel:
        return false;
    case ModalResult::Yes:
        return CompileObject() || m_created;
    default:
        return true;
    }
}

void TfmOraNewTable::FormDestroy()
{
    TOraDatabase* database = GetManagerDatabase();
    if (m_openEditorAfterCreation && m_created && database && database->IsConnected()
        && ClassFactory().CanOpenEditor(ObjectKind::Table))
        OpenObjectEditorViaExplorer(database, frmCreateTable->GetTableName(), CollectionKind::Tables,
                                    frmCreateTable->GetSchemaName());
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
    const QString owner = schema.isEmpty() ? database.GetCurrentUserName() : schema;
    const QString name =
        MakeNewObjectName(database.Get<TOraTables>(), MakeQualifiedName("TABLE", owner), PreferBaseName);
    TfmOraNewTable* window = OpenForm<TfmOraNewTable>();
    window->SetManagerDatabase(&database);
    window->SetInitialName(name.contains(u'.') ? name : MakeQualifiedName(name, owner), true);
    window->Show();
    return window;
}

void ShowNewTableWindow(const TNewObjectRequest& request)
{
    ShowNewTableEditor(request.Database, request.Schema);
}

} // namespace quillon
