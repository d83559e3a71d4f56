/*
 * Turns a database object into a piece of SQL for the editor, and asks the user which statement is
 * wanted if there is a choice. GetInsertTextForObject is the way in: it answers directly for an
 * object that offers nothing or just its name, and otherwise runs the modal dialog. There the
 * focused node, the alias and the prefix together make the preview, and the preview's text is the
 * result, so nothing is generated a second time on OK.
 */
#include "sqleditor/dialogs/insert_dialog.h"

namespace quillon {
namespace {

constexpr int InsertHelp = 3030;

struct TStatementCaption {
    ObjectStatement Statement;
    const char* Caption;
    // Null for SQL keywords, which are shown untranslated; otherwise the name under which the
    // translation of the caption is looked up.
    const char* Identifier = nullptr;
};

constexpr TStatementCaption Captions[] = {
    {ObjectStatement::Name, "Name", "sName"},
    {ObjectStatement::Select, "SELECT"},
    {ObjectStatement::SelectInto, "SELECT INTO"},
    {ObjectStatement::ForSelect, "FOR SELECT"},
    {ObjectStatement::Insert, "INSERT"},
    {ObjectStatement::Update, "UPDATE"},
    {ObjectStatement::Delete, "DELETE"},
    {ObjectStatement::Execute, "EXECUTE"},
    {ObjectStatement::Create, "CREATE"},
    {ObjectStatement::Alter, "ALTER"},
    {ObjectStatement::Drop, "DROP"},
    {ObjectStatement::FieldsList, "Fields list", "sFieldsList"},
    {ObjectStatement::ParamsList, "Params list", "sParamsList"},
    {ObjectStatement::NameAndType, "Name and Type", "sNameAndType"},
    {ObjectStatement::ExecuteBlock, "EXECUTE BLOCK"},
};

} // namespace

TfmBaseInsert::TfmBaseInsert(const TExplorerObject& object, TOraDatabase* database) : m_texts(object)
{
    SetCaption("Insert to Editor:");
    SetDefaultSize(603, 460);
    tlStatement->SetColumns({{"tlcStatement", "Statement"}});
    Lay(this, Column{Grow{Panes{spSplitter,
                                {Grow{EditFrame},
                                 Column{Grow{tlStatement}, "Alias", edAlias, "Prefix for variable", edPrefix}}}},
                     frmOkCancel});
    spSplitter->setSizes({431, 172});
    EditFrame->SetDatabaseItem(database);

    const bool hasColumns = object.Kind == ObjectKind::Table || object.Kind == ObjectKind::View;
    edAlias->setEnabled(hasColumns);
    edPrefix->setEnabled(hasColumns || object.Kind == ObjectKind::Procedure || object.Kind == ObjectKind::Function);
    const QList<ObjectStatement> offered = GetStatementKinds(object);
    // The table drives the loop, so the nodes stand in its order, whatever the order of the
    // offered kinds.
    for (const auto& [statement, caption, identifier] : Captions) {
        if (offered.contains(statement))
            tlStatement->Add({identifier ? GetLocalizedText(identifier, caption) : caption}, ObjectKind::None,
                             statement);
    }

    When(tlStatement, &TTreeList::FocusedNodeChanged, [this] { UpdatePreview(); });
    When(tlStatement, &TTreeList::NodeActivated, [this] { SetModalResult(ModalResult::Ok); });
    WhenChanged({edAlias, edPrefix}, [this] { UpdatePreview(); });
    // Follows the connections, so that this change of focus can already fill the preview.
    tlStatement->SetFocusedNode(tlStatement->Node(0));
}

void TfmBaseInsert::FormShow()
{
    SetActiveControl(tlStatement);
}

void TfmBaseInsert::SetupHelpContext()
{
    SetHelpContext(this, InsertHelp);
}

// Each node was added with its ObjectStatement, which is why the data is dereferenced unchecked.
// The new text replaces whatever stood in the editor.
void TfmBaseInsert::UpdatePreview()
{
    EditFrame->SetEditorText({});
    if (const TTreeNode* node = tlStatement->FocusedNode()) {
        EditFrame->SetEditorText(
            m_texts.GenerateStatementText(*node->DataAs<ObjectStatement>(), edPrefix->text(), edAlias->text()));
    }
}

QString GetInsertTextForObject(const TExplorerObject& object, TOraDatabase* database)
{
    const QList<ObjectStatement> offered = GetStatementKinds(object);
    if (object.Kind == ObjectKind::None || offered.isEmpty())
        return {};
    // A single offer, the name, needs no question; a list of Name and Select, for instance, opens
    // the dialog.
    if (offered == QList{ObjectStatement::Name})
        return GetObjectSQLText(object, ObjectStatement::Name);
    const FormPtr<TfmBaseInsert> dialog = CreateForm<TfmBaseInsert>(object, database);
    return dialog->ShowModal() == ModalResult::Ok ? dialog->GetText() : QString();
}

} // namespace quillon
