/*
 * Lists the parts of one object, shows the focused part's description in a memo below, and runs
 * commands that change the part on the server. LoadFrame sets the parent and must come first,
 * since GetDatabase throws without one; ReloadList then fills the rows and restores focus and
 * description. m_described is the part whose text the memo holds, m_descriptionSaved tells whether
 * that text still has to be written, and m_movingFocus marks focus changes made by the code
 * itself. Unsaved text is dealt with before the focus settles on another row or a command runs.
 * Rename, drop and duplicate go through ReloadList again, and the first two also update the
 * explorer.
 */
#include "editors/framework/sub_object_frame.h"

#include "controls/icons.h"
#include "editors/framework/action_captions.h"
#include "foundation/captions.h"
#include "foundation/text.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "server/explorer_interface.h"
#include "server/prompts.h"
#include "server/server.h"
#include "shell/windows/host_list_window.h"
#include "shell/windows/object_window.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int DescriptionHeight = 130;
constexpr int NameWidth = 170;

} // namespace

TSubObjFrame::TSubObjFrame(QWidget* parent) : TBaseFrame(parent)
{
    Lay(paDesc, Flush{Column{frmDescCapt, Grow{frmDesc}}});
    Lay(this, Flush{Panes{spDesc, {Grow{tlObjects}, paDesc}}});
    spDesc->SetControl(paDesc, DescriptionHeight);
    frmDescCapt->SetAlignment(Qt::AlignLeft);
    tlObjects->SetGridLines(true);
    tlObjects->SetPopupMenu(pmObjects);
    tlObjects->installEventFilter(this);
    // These start hidden, so a frame whose kind supports one of them has to make it visible.
    for (TAction* action : {aRename, aDuplicate, aReorder})
        action->setVisible(false);
    aExportMetadata->setVisible(bool(routes::ExportList));
    for (const QObject* named : std::initializer_list<QObject*>{aNew, aEdit, aRename, aDrop, aDuplicate, frmDescCapt})
        Localizer.Exclude(named);

    WhenCommand(aNew, [this] { NewItem(); });
    WhenCommand(aEdit, [this] { EditFocusedItem(); });
    WhenCommand(aRename, [this] { RenameFocusedItem(); });
    WhenCommand(aDrop, [this] { DropFocusedItem(); });
    WhenCommand(aReorder, [this] { ReorderItems(); });
    WhenCommand(aDuplicate, [this] { DuplicateFocusedItem(); });
    // Exporting changes nothing, so unlike the commands above it runs without settling an unsaved
    // description first.
    WhenExecuted(aExportMetadata, [this] { ExportList(); });
    When(tlObjects, &TTreeList::NodeActivated, [this] { aEdit->isVisible() && aEdit->Execute(); });
    When(tlObjects, &TTreeList::FocusedNodeChanged, [this] { tlObjectsFocusedNodeChanged(); });
    frmDesc->OnContentChanged.Subscribe(this, [this] { SetDescriptionSaved(false); });
}

void TSubObjFrame::SetColumns(const std::vector<TColumnSpec>& columns)
{
    // Name must stay first and Description last: FillList adds its values in that order, and
    // CommentColumn() takes the last column.
    std::vector<TColumnSpec> all{{"tlObjectsName", "Name", NameWidth}};
    all.insert(all.end(), columns.begin(), columns.end());
    all.push_back({"tlObjectsComment", "Description"});
    tlObjects->SetColumns(all);
}

void TSubObjFrame::FrameCreate()
{
    TBaseFrame::FrameCreate();
    // The icons and the menu depend on virtual methods of the subclass, which cannot be reached
    // from the base constructor, so they are set up here.
    aNew->setIcon(KindIcon(ItemKind(), KindAction::New));
    aEdit->setIcon(KindIcon(ItemKind(), KindAction::Edit));
    aDrop->setIcon(KindIcon(ItemKind(), KindAction::Drop));
    BuildPopupMenu();
}

TOraDatabase& TSubObjFrame::GetDatabase() const
{
    if (!m_parent.Database())
        throw EError("Wrong parameters: database is not assigned");
    return *m_parent.Database();
}

// The list

void TSubObjFrame::LoadFrame(const TExplorerObject& parent, bool reload)
{
    m_parent = parent;
    // This is settled before the list is loaded, because FillList and ShowFocusedDescription both
    // read it.
    m_descriptionAvailable = Server().KindHasComments(&GetDatabase(), GetSubObjectKind());
    paDesc->setVisible(m_descriptionAvailable);
    tlObjects->Column(CommentColumn()).SetVisible(m_descriptionAvailable);
    ReloadList(reload);
}

void TSubObjFrame::HideDescriptions()
{
    // LoadFrame works this flag out afresh, so the hiding lasts only until the next call of it.
    m_descriptionAvailable = false;
    paDesc->setVisible(false);
    tlObjects->Column(CommentColumn()).SetVisible(false);
}

TOraCollectionBase* TSubObjFrame::GetCollection() const
{
    TOraCollectionItemBase* parent = m_parent.FindMetaObject();
    return parent ? Server().GetSubObjectCollection(*parent, GetSubObjectKind()) : nullptr;
}

void TSubObjFrame::ReloadList(bool reload)
{
    const TBusyCursor busy(true);
    // Clearing and refilling the rows moves the focus. Without this flag each move would be taken
    // for the user's and could save or replace the description.
    const QScopedValueRollback moving(m_movingFocus, true);
    // The same place stays focused, or the last row when the list has become shorter.
    const int index = tlObjects->FocusedNode() ? tlObjects->FocusedNode()->Index() : 0;
    FillList(reload);
    // With row 4 focused and three rows left, min(4, 2) puts the focus on the last row.
    tlObjects->SetFocusedNode(tlObjects->Node(std::min(index, tlObjects->Count() - 1)));
    // Unsaved text stays in the memo as long as its part is still listed. Once that part is gone,
    // the memo turns to the focused row.
    if (m_descriptionSaved || !FindRow(m_described))
        ShowFocusedDescription();
    UpdateActionCaptions();
}

void TSubObjFrame::FillList(bool reload)
{
    TOraCollectionBase* items = GetCollection();
    if (items && reload)
        items->RefreshUnlessRecent();
    const TUpdateLock lock(*tlObjects);
    // The rows are cleared before the test for null, so that a parent without such a collection
    // does not show those of the previous one.
    tlObjects->Clear();
    if (!items)
        return;
    for (TOraCollectionItemBase& item : items->EnsureRefreshed()) {
        if (item.IsNew() || !IsListed(item))
            continue;
        // The subclass's values must match the columns given to SetColumns in number and order, as
        // the name goes in front and the comment behind.
        QVariantList values = GetRowValues(item);
        values.prepend(HasQualifiedNames() ? item.GetFullName() : item.GetName());
        values.append(m_descriptionAvailable ? JoinLinesWithBlanks(item.GetComment().trimmed()) : QString());
        // The row carries the object's identity rather than the item. Commands find the item again
        // through FindItem, so they do not depend on one that a refresh has replaced.
        const auto object = TExplorerObject::CreateFromItem(item);
        RowAdded(*tlObjects->Add(values, object.Kind, object), item);
    }
    ListFilled();
}

QString TSubObjFrame::GetFocusedName() const
{
    return tlObjects->FocusedNode() ? tlObjects->FocusedNode()->Text() : QString();
}

TExplorerObject TSubObjFrame::FocusedObject() const
{
    return tlObjects->FocusedNode() ? *tlObjects->FocusedNode()->DataAs<TExplorerObject>() : TExplorerObject();
}

TOraCollectionItemBase* TSubObjFrame::FindItem(const TExplorerObject& object) const
{
    // An empty name, as from FocusedObject() without a focused row, yields null without asking for
    // the collection.
    TOraCollectionBase* items = object.Name.isEmpty() ? nullptr : GetCollection();
    return items ? items->FindItem(object.Name, HasQualifiedNames() ? object.Owner : QString()) : nullptr;
}

TTreeNode* TSubObjFrame::FindRow(const TExplorerObject& object) const
{
    return tlObjects->FindNode([&](const TTreeNode& row) {
        const auto* listed = row.DataAs<TExplorerObject>();
        return listed->Name == object.Name && listed->Owner == object.Owner;
    });
}

// The description

void TSubObjFrame::SetDescriptionSaved(bool saved)
{
    // The event is raised only when the state really changes, so repeated typing reports once.
    if (std::exchange(m_descriptionSaved, saved) != saved)
        OnDescriptionSavedChanged();
}

bool TSubObjFrame::CanLeaveDescription()
{
    return m_descriptionSaved || (OnCanLeave ? OnCanLeave() : SaveFocusedDescription());
}

void TSubObjFrame::tlObjectsFocusedNodeChanged()
{
    if (m_movingFocus)
        return;
    const QScopedValueRollback moving(m_movingFocus, true);
    // The focus has already moved when this runs. If leaving is refused, it goes back to the row
    // the memo belongs to, and m_movingFocus keeps that step from starting the handler again.
    if (CanLeaveDescription())
        ShowFocusedDescription();
    else
        tlObjects->SetFocusedNode(FindRow(m_described));
    UpdateActionCaptions();
}

void TSubObjFrame::ShowFocusedDescription()
{
    m_described = FocusedObject();
    TOraCollectionItemBase* item = m_descriptionAvailable ? FindItem(m_described) : nullptr;
    frmDesc->LoadText(item ? WithCrLf(item->GetComment()) : QString());
    frmDesc->setEnabled(item != nullptr);
    frmDescCapt->SetTitle(GetSubObjectDescriptionCaption(GetSubObjectKind(), m_described.Name));
    // This comes last, because loading the text can report a content change, which marks the
    // description as unsaved.
    SetDescriptionSaved(true);
}

bool TSubObjFrame::SaveFocusedDescription()
{
    return m_descriptionSaved || RunReportingErrors([this] {
               // The text belongs to m_described and not to the focused row, which may already be
               // another one. An exception skips the remaining steps, so after a failure the text
               // still counts as unsaved.
               if (TOraCollectionItemBase* item = FindItem(m_described)) {
                   item->SetComment(frmDesc->GetText());
                   Apply(*item);
               }
               if (TTreeNode* row = FindRow(m_described))
                   row->SetValue(CommentColumn(), JoinLinesWithBlanks(TrimRight(frmDesc->GetText())));
               frmDesc->SetModified(false);
               SetDescriptionSaved(true);
           });
}

// Commands

QList<QAction*> TSubObjFrame::MenuCommands() const
{
    return {aNew, aEdit, aRename, aDrop, nullptr, aDuplicate, aReorder, nullptr, aExportMetadata};
}

QList<QAction*> TSubObjFrame::Commands() const
{
    QList<QAction*> actions = MenuCommands();
    actions.removeAll(nullptr);
    return actions;
}

void TSubObjFrame::BuildPopupMenu()
{
    pmObjects->setTitle(GetKindCaption(ItemKind()));
    for (QAction* action : MenuCommands()) {
        if (action)
            pmObjects->addAction(action);
        else
            pmObjects->addSeparator();
    }
}

void TSubObjFrame::WhenCommand(QAction* action, std::function<void()> handler)
{
    WhenExecuted(action, [this, action, handler = std::move(handler)] {
        if (!CanLeaveDescription())
            return;
        // OnCanLeave may allow leaving without saving. Loading the stored comment again discards
        // the abandoned text, so the command starts from a settled state.
        ShowFocusedDescription();
        handler();
        OnAfterAction(action);
    });
}

// The keys belong to the list alone: Delete in the description must not drop anything.
bool TSubObjFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tlObjects && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<QKeyEvent&>(*event);
        TAction* action = key.key() == Qt::Key_Insert ? aNew : key.key() == Qt::Key_Delete ? aDrop : nullptr;
        // The keypad modifier is ignored, so Insert and Delete work on the numeric keypad too.
        // With Shift, Ctrl or Alt the key goes on to the list.
        if (action && action->isVisible() && !(key.modifiers() & ~Qt::KeypadModifier) && action->Execute())
            return true;
    }
    return TBaseFrame::eventFilter(watched, event);
}

void TSubObjFrame::FrameActionsUpdate()
{
    const bool focused = tlObjects->FocusedNode() != nullptr;
    aNew->setEnabled(m_parent.Database() != nullptr);
    for (TAction* action : {aEdit, aRename, aDrop})
        action->setEnabled(focused);
    aDuplicate->setEnabled(focused && routes::ShowDuplicateWizard);
    aExportMetadata->setEnabled(tlObjects->Count() > 0);
}

void TSubObjFrame::Localize()
{
    UpdateActionCaptions();
}

void TSubObjFrame::UpdateActionCaptions()
{
    using enum ObjectAction;
    // An ampersand in an object name would otherwise be read as a hotkey mark in the caption.
    const QString name = EscapeHotkeys(GetFocusedName());
    for (const auto& [action, code] :
         {std::pair{aNew, New}, {aEdit, Edit}, {aRename, Rename}, {aDrop, Drop}, {aDuplicate, Duplicate}})
        action->setText(GetObjectActionCaption(code, ItemKind(), name));
}

void TSubObjFrame::NewItem()
{
    ClassFactory().CreateObject(ItemKind(), {.Database = GetDatabase(), .Schema = m_parent.Owner, .Parent = m_parent});
}

void TSubObjFrame::EditFocusedItem()
{
    ClassFactory().OpenEditor(FocusedObject());
}

void TSubObjFrame::Apply(TOraCollectionItemBase& item) const
{
    (AppliesThroughOwner() ? *item.GetOwnerObject() : item).ApplyChanges();
}

TObjectKey TSubObjFrame::ParentKey() const
{
    TObjectKey parent = m_parent;
    parent.SetDatabase(&GetDatabase());
    return parent;
}

void TSubObjFrame::RefreshParentInExplorer()
{
    const TObjectKey parent = ParentKey();
    Explorer().ScheduleObjectRefresh(
        {.Object = parent, .SubKind = GetSubObjectKind(), .Sender = FindOpenDBChildWindow(parent)});
}

bool TSubObjFrame::ChangeFocusedItem(const std::function<void(TOraCollectionItemBase&)>& change)
{
    TOraCollectionItemBase* item = FindFocusedItem();
    const bool applied = item && RunReportingErrors([&] {
                             change(*item);
                             Apply(*item);
                         });
    // This also happens after a failure: the item in memory may then hold a change that the server
    // refused, and must not be listed as if it were real.
    if (TOraCollectionBase* items = GetCollection())
        items->Invalidate();
    ReloadList();
    if (applied)
        RefreshParentInExplorer();
    return applied;
}

bool TSubObjFrame::CloseEditorOf(const TExplorerObject& object) const
{
    TObjectKey key = object;
    key.SetDatabase(&GetDatabase());
    TfmBaseChild* editor = FindOpenDBChildWindow(key);
    // Without an open editor there is nothing to close. If the editor refuses to close, the result
    // is false and the caller gives up its command.
    return !editor || editor->Shell()->close();
}

void TSubObjFrame::DuplicateFocusedItem()
{
    routes::ShowDuplicateWizard(FocusedObject());
    ReloadList(true);
}

void TSubObjFrame::DropFocusedItem()
{
    // The object is copied first, since the reload below moves the focus. The editor is asked to
    // close only after the user has confirmed.
    const TExplorerObject object = FocusedObject();
    if (!ConfirmObjectDrop(ItemKind(), false, GetFocusedName()) || !CloseEditorOf(object))
        return;
    const bool dropped = RunReportingErrors([&] {
        if (TOraCollectionItemBase* item = FindItem(object)) {
            // The owner is taken before the deletion, because the item must not be used
            // afterwards. It is the owner's ApplyChanges that carries out the drop.
            TMetaObject& owner = *item->GetOwnerObject();
            item->GetOwnerCollection().DeleteItem(item->Index(), true);
            owner.ApplyChanges();
        }
    });
    ReloadList();
    if (dropped) {
        Explorer().RemoveObjectNode(object);
        RefreshParentInExplorer();
    }
}

void TSubObjFrame::RenameFocusedItem()
{
    const TExplorerObject object = FocusedObject();
    QString name = object.Name;
    // Cancelling, a blank name and an unchanged name all end here, before the open editor is asked
    // to close.
    if (!InputQueryText(GetLocalizedText("sRenameObject", "Rename Object..."),
                        FormatLocalizedText("sRenameObjectPrompt", "Enter new name for the %s '%s':",
                                            GetKindSingularCaption(ItemKind()).toLower(), name),
                        name)
        || name.trimmed().isEmpty() || name == object.Name || !CloseEditorOf(object))
        return;
    TExplorerObject renamed = object;
    // The normalized name is kept, because the item and its row are looked up by it after the
    // rename.
    renamed.Name = Server().NormalizeNewName(name.trimmed(), &GetDatabase());
    if (!ChangeFocusedItem([&](TOraCollectionItemBase& item) { item.SetName(renamed.Name); }))
        return;
    Explorer().RemoveObjectNode(object);
    // ChangeFocusedItem has reloaded the list by now, so the item is found under its new name. Its
    // old explorer node was removed by the old name, which is why both objects are kept.
    if (TOraCollectionItemBase* item = FindItem(renamed)) {
        Explorer().AddObjectNode(*item);
        tlObjects->SetFocusedNode(FindRow(renamed));
    }
}

void TSubObjFrame::ExportList()
{
    routes::ExportList(*tlObjects, &GetDatabase(),
                       GetExportSubObjectsCaption(GetSubObjectKind(), m_parent.GetFullName()),
                       m_parent.GetFullName() + '_' + GetKindCaption(ItemKind()));
}

} // namespace quillon
