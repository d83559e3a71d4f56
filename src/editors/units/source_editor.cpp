/*
 * Edits a unit as one source text together with the roles granted to its code. A change of the
 * text by the user updates the name and schema from its header and then sets or clears the
 * modified flag; changes during a load are ignored. Loading remembers the object and its roles, so
 * that a reload can keep the caret in place and an undo can be recognised as a return to the
 * loaded state. Role changes stay in `m_grantedRoles` until `StoreProperties` writes them along
 * with the text.
 */
#include "editors/units/source_editor.h"

#include "metadata/core/names.h"
#include "metadata/core/ora_meta.h"
#include "metadata/database/dictionary_lists.h"
#include "metadata/units/source_unit.h"

#include <QRegularExpression>

namespace quillon {
namespace {

constexpr int ProgramRolesHelp = 35;
constexpr int GrantedColumn = 1;

/// A pasted script begins with the words that the unit's own script supplies.
QString WithoutCreate(QString source)
{
    // `CREATE OR REPLACE PROCEDURE P` becomes `PROCEDURE P`. The pattern is tied to the start of
    // the text, so a CREATE further down is left alone.
    static const QRegularExpression create(R"(^\s*CREATE\s+(OR\s+REPLACE\s+)?)",
                                           QRegularExpression::CaseInsensitiveOption);
    return source.remove(create);
}

} // namespace

QString FillSourceTemplate(const QString& schema, const QString& name, QString text)
{
    return text.replace("[Schema]", schema).replace("[Name]", name);
}

TfmSimpleEditor::TfmSimpleEditor(QWidget* parent) : TfmDBCompileObject(parent)
{
    Lay(paObject, Flush{Column{WithErrorPanel(frmEdit), sbStatus}});
    Lay(AddPropertiesPage(tsProgramRoles), Flush{tlProgramRoles});
    SetHelpContext(tsProgramRoles, ProgramRolesHelp);
    frmEdit->SetStatusBar(sbStatus);
    tlProgramRoles->SetColumns({{"tcRole", "Role", 260}, {"tcGranted", "Granted", 80, Cell::Check}});
    tlProgramRoles->SetPopupMenu(pmGrants);
    LinksOf(pmGrants).Add({aGrant, aRevoke, NewGroup, aGrantAll, aRevokeAll});
    SetPageCommands(tsProgramRoles, {aGrant, aRevoke, aGrantAll, aRevokeAll});
    PageLoaders[tsProgramRoles] = [this] { FillProgramRoles(); };
    AddCompileCommands();

    WhenChanged(frmEdit->smmEdit, [this] {
        if (IsLoading())
            return;
        // The answer is ignored here: while a header is half typed, the form simply keeps its
        // former name.
        FollowHeader();
        SetModified(!IsUndoneToLoadedState());
    });
    // The check box has already changed when this signal arrives, so its value is passed as it is.
    // Activating a row has changed nothing yet, so the handler after it passes the opposite.
    When(tlProgramRoles, &TTreeList::Edited,
         [this](TTreeNode* row) { SetGranted({row}, row->Value(GrantedColumn).toBool()); });
    When(tlProgramRoles, &TTreeList::NodeActivated,
         [this](TTreeNode* row) { SetGranted({row}, !row->Value(GrantedColumn).toBool()); });
    WhenExecuted(aGrant, [this] { SetGranted(RowsUnderCursor(), true); });
    WhenExecuted(aRevoke, [this] { SetGranted(RowsUnderCursor(), false); });
    WhenExecuted(aGrantAll, [this] { SetGranted(tlProgramRoles->Nodes(), true); });
    WhenExecuted(aRevokeAll, [this] { SetGranted(tlProgramRoles->Nodes(), false); });
}

void TfmSimpleEditor::DatabaseChanged()
{
    TfmDBCompileObject::DatabaseChanged();
    frmEdit->SetDatabaseItem(GetManagerDatabase());
}

void TfmSimpleEditor::UpdateTabs()
{
    TfmDBCompileObject::UpdateTabs();
    // Both fields follow the header of the source, so they are not open to typing.
    edName->setEnabled(false);
    cbSchema->setEnabled(false);
    tsProgramRoles->SetTabVisible(HasProgramRoles());
}

void TfmSimpleEditor::ObjectShown(const TExplorerObject& object)
{
    if (object.Extras().MarkLine > 0) {
        Pages->SetActivePage(tsObject);
        frmEdit->smmEdit->SetCaret(std::max(object.Extras().MarkColumn - 1, 0), object.Extras().MarkLine - 1);
    }
    if (Pages->ActivePage() == tsObject)
        frmEdit->smmEdit->setFocus();
}

// The source

QString TfmSimpleEditor::GetKindKeyword() const
{
    return QString(GetTargetCollection().GetItemKind().Caption).section(' ', -1);
}

bool TfmSimpleEditor::FollowHeader()
{
    const TNameInSource header = FindNameAfterKeyword(GetSourceText(), GetKindKeyword());
    // In a header whose name is still missing, as in `procedure (`, the parenthesis comes where
    // the name should be and must not be taken for one.
    if (header.BareName.isEmpty() || header.BareName == u"(")
        return false;
    // A header without an owner leaves the chosen schema as it is.
    if (!header.Owner.isEmpty())
        SelectSchema(StoredIdentifier(header.Owner));
    edName->setText(StoredIdentifier(header.BareName));
    return true;
}

bool TfmSimpleEditor::NamesAnotherObject() const
{
    const TExplorerObject object = GetExplorerObject();
    // One difference is enough, as the same name under another owner is another object too.
    return GetEnteredName() != object.Name || GetSchemaName() != object.Owner;
}

void TfmSimpleEditor::ValidateForm()
{
    // Reads the header once more, so the name and schema are those of the text as it stands now.
    Require(FollowHeader(), frmEdit->smmEdit, Tr("Object name"));
}

void TfmSimpleEditor::InitNewObject(const TNewObjectRequest& request)
{
    SetSourceText(FillSourceTemplate(QuoteQualifiedName(GetSchemaName()), ProposeName(),
                                     request.Text.isEmpty() ? GetSourceTemplate() : request.Text));
    // The name is taken from the finished text, so the form also agrees with a text that came with
    // the request and names its object itself.
    FollowHeader();
    frmEdit->smmEdit->setFocus();
}

QString TfmSimpleEditor::ReadSource(TOraCollectionItemBase& item) const
{
    return dynamic_cast<TOraSourceProperties&>(*item.FindProperties()).GetSource();
}

void TfmSimpleEditor::WriteSource(TOraCollectionItemBase& item, const QString& source) const
{
    dynamic_cast<TOraSourceProperties&>(*item.FindProperties()).SetSource(WithoutCreate(source));
}

void TfmSimpleEditor::LoadProperties(TOraCollectionItemBase& item)
{
    TSQLUniMemo& memo = *frmEdit->smmEdit;
    // Compiling in the middle of a long text must not throw the user back to its top.
    if (const QString source = ReadSource(item); source != GetSourceText()) {
        const QPoint caret(memo.CaretX(), memo.CaretY());
        const int top = memo.Send(TSQLUniMemo::SCI_GETFIRSTVISIBLELINE);
        SetSourceText(source);
        // `m_loadedObject` still stands for the former text here, as it is updated only further
        // down. In the text of a different object the old place would mean nothing.
        if (m_loadedObject == TObjectKey::Of(item)) {
            memo.Send(TSQLUniMemo::SCI_SETFIRSTVISIBLELINE, top);
            memo.SetCaret(caret.x(), caret.y());
        }
    }
    frmEdit->SetModified(false);
    frmEdit->ContentTitle = item.GetFullName();
    m_loadedObject = TObjectKey::Of(item);
    // Only routines have these roles. For other units both lists are empty, and the cast in
    // `StoreProperties` skips them in the same way.
    const auto* routine = dynamic_cast<TOraRoutineProperties*>(item.FindProperties());
    m_grantedRoles = routine ? *routine->CodeRoles : QStringList();
    m_loadedRoles = m_grantedRoles;
    // This comes last because it may move the caret to an error, and restoring the old place
    // afterwards would undo that.
    ShowCompileError(item, &memo);
}

void TfmSimpleEditor::StoreProperties(TOraCollectionItemBase& item)
{
    WriteSource(item, GetSourceText());
    // Where the page of roles is not offered, the roles of the item stay untouched.
    if (auto* routine = dynamic_cast<TOraRoutineProperties*>(item.FindProperties()); routine && HasProgramRoles())
        routine->CodeRoles = m_grantedRoles;
}

// Program roles

bool TfmSimpleEditor::IsUndoneToLoadedState() const
{
    // A text set by the program leaves nothing to redo, and stays a change to compile.
    const TSQLUniMemo& memo = *frmEdit->smmEdit;
    return IsExistingObject() && !memo.Modified() && memo.CanRedo() && m_grantedRoles == m_loadedRoles;
}

bool TfmSimpleEditor::HasProgramRoles() const
{
    const TOraDatabase& database = GetDatabase();
    // Without catalog privileges, roles are offered only in the user's own schema.
    return TakesProgramRoles() && database.ServerVersion > Oracle12c
           && (database.HasCatalogPrivileges || GetSchemaName() == database.GetCurrentUserName());
}

void TfmSimpleEditor::FillProgramRoles()
{
    // The roles of the unit are added to those of its schema, so that one missing from the
    // schema's list can still be seen and revoked.
    QStringList roles = GetGrantedRoles(GetDatabase(), GetSchemaName()) + m_grantedRoles;
    roles.removeDuplicates();
    const TUpdateLock lock(*tlProgramRoles);
    tlProgramRoles->Clear();
    for (const QString& role : std::as_const(roles))
        tlProgramRoles->Add({role, m_grantedRoles.contains(role)}, ObjectKind::Role);
}

TTreeNode::List TfmSimpleEditor::RowsUnderCursor() const
{
    TTreeNode* row = tlProgramRoles->NodeAtCursorOrFocused();
    // Without a row there is nothing to act on, and `SetGranted` does nothing with an empty list.
    if (!row)
        return {};
    // A row of a selection speaks for all of it.
    const TTreeNode::List selected = tlProgramRoles->SelectedNodes();
    tlProgramRoles->scrollTo(tlProgramRoles->IndexOf(row));
    return std::ranges::find(selected, row) != selected.end() ? selected : TTreeNode::List{row};
}

void TfmSimpleEditor::SetGranted(const TTreeNode::List& rows, bool granted)
{
    for (TTreeNode* row : rows) {
        row->SetValue(GrantedColumn, granted);
        // A row that already is as wanted changes neither the list nor the modified flag. With two
        // of five roles granted, Grant All adds the other three, and a second Grant All leaves
        // everything as it is.
        if (m_grantedRoles.contains(row->Text()) == granted)
            continue;
        if (granted)
            m_grantedRoles << row->Text();
        else
            m_grantedRoles.removeAll(row->Text());
        SetModified(true);
    }
}

} // namespace quillon
