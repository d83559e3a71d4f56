/*
 * Ties a window to one database object and keeps its key, database, captions and selector in step.
 * Opening and choosing both lead to `SetObjectKey`, which hands an accepted key to `SwitchTo`;
 * that stores the old object's state, takes the new key and reloads the window. The database comes
 * from the window, not from `m_key`, so it must be set before the key. Paths by which the user
 * leaves an object first ask about unsaved changes, with separate questions for leaving and for
 * closing.
 */
#include "shell/windows/object_window.h"

#include "controls/icons.h"
#include "foundation/escapes.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "settings/app_settings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int BarSelectorWidth = 180;

QString NewCaption(const QString& kindCaption)
{
    return GetLocalizedText("sNew", "New") + ' ' + kindCaption;
}

} // namespace

TfmBaseDBDependObject::TfmBaseDBDependObject(QWidget* parent) : TfmBaseDBDepend(parent)
{
    for (const QObject* control : std::initializer_list<QObject*>{tlcObject, ngDatabase})
        Localizer.Exclude(control);
    ngDatabase->AddControl(tlcObject);
    // Schema groups carry no data and so cannot be chosen; `FillObjectList` stores an object in
    // the nodes that can.
    tlcObject->CanChoose = [](const TTreeNode& node) { return node.Data.has_value(); };
    tlcBarObject->Mirror(tlcObject);
    tlcBarObject->setMinimumWidth(BarSelectorWidth);
    ToolBar->Links().InsertAfter(bbDBList, tlcBarObject);
    AddCommands(ngGeneral, {aRefreshObject, aSaveDesc});

    WhenExecuted(aRefreshObject, [this] { aRefreshObjectExecute(); });
    WhenExecuted(aSaveDesc, [this] { SaveDescription(); });
    // The tree is filled anew at each opening; until then the box merely displays the text and
    // picture set by `SelectCurrentObject`.
    When(tlcObject, &TImageComboBox::PopupOpening, [this] { FillObjectList(); });
    When(tlcObject, &TTreeComboBox::NodeChosen, [this](TTreeNode* node) { icbObjectPropertiesChange(*node); });
}

void TfmBaseDBDependObject::ObjectActionsUpdate()
{
    TfmBaseDBDepend::ObjectActionsUpdate();
    aSaveDesc->setEnabled(HasUnsavedDescription());
    aRefreshObject->setEnabled(IsExistingObject());
    UpdateSelectorState();
}

bool TfmBaseDBDependObject::FormKeyDown(QKeyEvent& event)
{
    if (TfmBaseDBDepend::FormKeyDown(event))
        return true;
    // Compares the whole key combination, so F5 with Ctrl or Shift is left to others.
    if (event.keyCombination() != QKeyCombination(Qt::Key_F5) || !IsExistingObject() || IsRefreshing())
        return false;
    // The refresh may free the control that the key is on its way to.
    QMetaObject::invokeMethod(aRefreshObject, &QAction::trigger, Qt::QueuedConnection);
    return true;
}

void TfmBaseDBDependObject::aRefreshObjectExecute()
{
    if (IsExistingObject() && !IsRefreshing())
        ConfirmLeaveObject(true);
}

// The object

bool TfmBaseDBDependObject::OpenObjectByName(const TObjectKey& object)
{
    // Tells `SetManagerDatabase` that the key is about to be replaced, so the old object need not
    // exist in the new database.
    const QScopedValueRollback opening(Opening, true);
    return OpenObject(object);
}

bool TfmBaseDBDependObject::OpenObject(const TObjectKey& object)
{
    const QScopedValueRollback pending(PendingKey, object);
    SetObjectExists(true);
    // Must come before `SetObjectKey`, which compares the new key with one completed by the
    // window's current database.
    SetManagerDatabase(object.Database());
    SetObjectKey(object);
    // Still empty if `SetObjectKey` refused the object in a window that had none; such a window is
    // already due to close.
    if (m_key.IsEmpty())
        return false;
    if (!isVisible())
        Show();
    SetModified(false);
    SetDescriptionSaved(true);
    if (IsKindOfSetAOrB(m_key.Kind))
        Explorer().AddRecentObject(GetExplorerObject());
    return true;
}

void TfmBaseDBDependObject::StartNewObject(const QString&, TOraDatabase* database)
{
    SetManagerDatabase(database);
    SetObjectExists(false);
    SetDescriptionSaved(true);
    // Clears the key directly, as there is no object for `SwitchTo` to load. `GetEditedObject`
    // then answers null.
    TakeKey({});
    ApplyWindowMode();
    SetModified(false);
    if (!isVisible())
        Show();
}

TObjectKey TfmBaseDBDependObject::GetObjectKey() const
{
    TObjectKey key = m_key;
    // The window's database replaces whatever `m_key` holds, so a change of database carries the
    // key along.
    key.SetDatabase(GetManagerDatabase());
    return key;
}

void TfmBaseDBDependObject::SetObjectKey(const TObjectKey& object)
{
    if (object == GetObjectKey())
        return;
    const QScopedValueRollback pending(PendingKey, object);
    // Runs on each exit from here on, an exception included, so the selector shows the object that
    // the window really has.
    const auto showCurrent = qScopeGuard([this] { SelectCurrentObject(); });
    if (CanSelectObject(object)) {
        // A refused key leaves a window that has an object as it is. One that should show an
        // existing object but has none closes instead.
        SwitchTo(object);
    } else if (ObjectExists() && m_key.IsEmpty()) {
        CloseDeferred();
        QApplication::beep();
    }
}

void TfmBaseDBDependObject::ChangeObjectKeySilently(const TObjectKey& object)
{
    KeepingPlacement([&] { SetObjectKey(object); });
}

void TfmBaseDBDependObject::TakeKey(const TObjectKey& object)
{
    m_key = object;
    TfmBaseDBDepend::SetObjectName(object.IsEmpty() ? QString() : object.GetCaption());
}

void TfmBaseDBDependObject::SwitchTo(const TObjectKey& object)
{
    // Must precede `TakeKey`: the storage section contains the current object's name, so
    // afterwards the old values would land under the new object. A failure to save them does not
    // stop the switch.
    if (!m_key.IsEmpty() && LocateFormStorage()) {
        IgnoringErrors([this] { FormStorage.SaveValues(); });
        StoreIsActive(false);
    }
    TakeKey(object);
    SetModified(false);
    RefreshWindow();
}

void TfmBaseDBDependObject::SetObjectExists(bool exists)
{
    // Until the first call, `UpdateCaption` sets no caption of its own and the list of windows
    // gets an empty one.
    m_captionAllowed = true;
    TfmBaseDBDepend::SetObjectExists(exists);
    UpdateSelectorState();
}

TOraCollectionItemBase* TfmBaseDBDependObject::GetEditedObject(bool load) const
{
    // Null for a new object, and also when the lookup finds nothing, so callers must check.
    TOraCollectionItemBase* item = m_key.IsEmpty() ? nullptr : GetObjectKey().FindMetaObject();
    if (item && load)
        item->RefreshIfExpired();
    return item;
}

void TfmBaseDBDependObject::SetDescriptionSaved(bool saved)
{
    if (std::exchange(m_descriptionSaved, saved) != saved)
        UpdateModifiedState();
}

void TfmBaseDBDependObject::SetManagerDatabase(TOraDatabase* database)
{
    // Else the window would offer the old object's values for compiling in the other database.
    if (database && database != GetManagerDatabase() && !Opening && CanSelectOtherObject()) {
        // Both checks throw before the base class takes the database, so a refused change leaves
        // the window with its old one. A kind without a collection there skips the lookup.
        if (!EnsureDatabaseActive(database))
            throw EAbort();
        TObjectKey there = m_key;
        there.SetDatabase(database);
        if (Server().GetKindCollection(GetObjectKind(), database) && !there.FindMetaObject())
            throw EError(Tr("Unable to find object %s in the database '%s'.", GetObjectName(), *database->Alias));
    }
    TfmBaseDBDepend::SetManagerDatabase(database);
}

void TfmBaseDBDependObject::SelectDatabaseFromBar(TOraDatabase* database)
{
    if (ConfirmLeaveObject(false))
        TfmBaseDBDepend::SelectDatabaseFromBar(database);
}

void TfmBaseDBDependObject::ObjectChanged(const TObjectChange& change)
{
    if (!IsExistingObject() || !CanSelectObject(GetObjectKey()))
        return;
    // Follows a renamed schema even with unsaved input, since the old key would no longer find the
    // object. If OLD becomes NEW, a key with OLD as both owner and parent owner gets NEW in both.
    if (change.Kind() == CollectionKind::Schemas && !change.OldName.isEmpty()
        && (m_key.Owner == change.OldName || m_key.ParentOwner == change.OldName)) {
        TObjectKey renamed = m_key;
        for (QString* owner : {&renamed.Owner, &renamed.ParentOwner}) {
            if (*owner == change.OldName)
                *owner = change.Object.Name;
        }
        TakeKey(renamed);
        SelectCurrentObject();
    }
    // Read after the rename, so that the comparisons below use the new owner.
    const TObjectKey object = GetObjectKey();
    const bool itself = Server().IsSameWindowKind(change.Kind(), GetObjectKind()) && change.Names(object);
    const bool itsParent =
        change.SubKind == GetObjectKind() && !object.ParentName.isEmpty() && change.Names(object.GetParent());
    // Unsaved input is worth more than being up to date.
    if (change.Sender != this && (itself || itsParent) && !GetModifiedState())
        RefreshWindow();
}

// Captions and stored state

void TfmBaseDBDependObject::UpdateCaption()
{
    const TOraDatabase* database = GetManagerDatabase();
    // With the kind "Table", the name "EMP" and the alias "Sample", the caption is "Table - [EMP]"
    // under MDI and "Table - [EMP] - [Sample]" otherwise. An existing object whose name is still
    // empty keeps the former caption.
    if (m_captionAllowed && database && !KindCaption().isEmpty() && !(ObjectExists() && GetObjectName().isEmpty())) {
        const QString caption =
            ObjectExists() ? KindCaption() + Format(" - [%s]", GetCaptionName()) : NewCaption(KindCaption());
        SetCaption(WindowsManager().IsMdiEnvironment() ? caption : caption + Format(" - [%s]", *database->Alias));
    }
    TfmBaseDBDepend::UpdateCaption();
}

QString TfmBaseDBDependObject::GetWindowListCaption() const
{
    if (!m_captionAllowed)
        return {};
    return ObjectExists() ? GetObjectName() : NewCaption(KindCaption());
}

QString TfmBaseDBDependObject::GetFormStorageSection() const
{
    const QString section = TfmBaseDBDepend::GetFormStorageSection();
    // The stored form of a window's state is the caption of its key.
    return section.isEmpty() || m_key.IsEmpty() ? section : section + '\\' + EncodeRegistryKeyName(GetObjectName());
}

bool TfmBaseDBDependObject::CanRestoreSettings() const
{
    // A new object needs just a database; an existing one also needs a name that is not blank, as
    // its section is built from it.
    if (!GetManagerDatabase() || !ObjectExists())
        return GetManagerDatabase() != nullptr;
    return !GetObjectName().trimmed().isEmpty();
}

// The selector

bool TfmBaseDBDependObject::CanSelectOtherObject() const
{
    // Decides both whether the selector is shown and whether a change of database must find the
    // same object there.
    return IsKindOfSetAOrB(CollectionKindToObjectKind(GetObjectKind())) && ObjectExists() && !m_key.IsEmpty();
}

TOraCollectionBase* TfmBaseDBDependObject::GetKindCollection() const
{
    TOraCollectionBase* collection = Server().GetKindCollection(GetObjectKind(), GetManagerDatabase());
    return collection ? &collection->EnsureNamesRefreshed() : nullptr;
}

void TfmBaseDBDependObject::UpdateSelectorState()
{
    const bool selectable = CanSelectOtherObject();
    tlcObject->setVisible(selectable);
    // A widget on a toolbar is shown and hidden through its action, not by its own `setVisible`.
    TBarItem(tlcBarObject).Action->setVisible(selectable);
    ngDatabase->setVisible(ShowsSelectorGroup() && (selectable || CanChangeDatabase()));
    const QString caption =
        selectable ? GetLocalizedText("sObject", "Object") : GetLocalizedText("sDatabase", "Database");
    if (caption != ngDatabase->Caption())
        ngDatabase->SetCaption(caption);
}

void TfmBaseDBDependObject::SelectCurrentObject()
{
    tlcObject->SetDisplay(GetObjectName(), GetImage());
}

void TfmBaseDBDependObject::FillObjectList()
{
    const TBusyCursor busy(true);
    TOraCollectionBase* collection = GetKindCollection();
    TTreeList& tree = tlcObject->Tree();
    const TUpdateLock lock(tree);
    tree.Clear();
    if (!collection)
        return;

    const bool grouped = IsSchemaObjectKind(CollectionKindToObjectKind(GetObjectKind()));
    // Maps an owner to the node that takes its objects: a schema group, or the root when the kind
    // is not grouped.
    QHash<QString, TTreeNode*> schemas;
    // Every schema of the database is a group, in the order of its list; an owner that the list lacks goes where it
    // sorts.
    if (grouped) {
        for (const QString& schema : Server().GetSchemaNames(GetManagerDatabase())) {
            if (!schemas.contains(schema))
                schemas.insert(schema, tree.Add({schema}, ObjectKind::Schema));
        }
    }
    // Inserts before the first group that does not sort lower: with "APP" and "SYS" present, "HR"
    // passes "APP" and gets index 1.
    const auto addSchema = [&tree](const QString& owner) {
        int index = 0;
        while (index < tree.Root().Count() && tree.Root().Child(index)->Text() < owner)
            ++index;
        return tree.Root().Insert(index, {owner}, ObjectKind::Schema);
    };
    for (const TOraCollectionItemBase& item : *collection) {
        if (item.IsNew())
            continue;
        const auto object = TExplorerObject::CreateFromItem(item);
        // An owner not met before yields a null entry, filled through the reference. Nothing else
        // may be inserted into the hash while the reference is in use.
        TTreeNode*& schema = schemas[object.Owner];
        if (!schema)
            schema = grouped ? addSchema(object.Owner) : &tree.Root();
        // Under a group the owner is left out of the text, as the heading already gives it.
        TTreeNode* node = schema->Add({grouped ? object.Name : object.GetCaption()}, object.Kind, object);
        ObjectNodeAdded(*node, object);
        if (GetSelectedObjectName(*node).IsSameObject(GetObjectKey())) {
            tlcObject->SetCurrentNode(node);
            // Shows the full name in the closed box, where a grouped node's own text would lack
            // the owner.
            tlcObject->setItemText(0, GetObjectName());
        }
    }
}

TObjectKey TfmBaseDBDependObject::GetSelectedObjectName(const TTreeNode& node) const
{
    const auto* object = node.DataAs<TExplorerObject>();
    return object ? object->Key() : TObjectKey();
}

void TfmBaseDBDependObject::icbObjectPropertiesChange(const TTreeNode& node)
{
    const TObjectKey object = GetSelectedObjectName(node);
    // The question, and a compile, are about the object that is still open.
    SelectCurrentObject();
    // The selector already shows the open object again, so each of these ways out leaves it
    // correct: a group, the same object, or a refusal.
    if (object.IsEmpty() || object.IsSameObject(GetObjectKey()) || !ConfirmLeaveObject(false))
        return;
    const QScopedValueRollback changing(ChangingObject, true);
    const QScopedValueRollback opening(Opening, true);
    ChangeObjectKeySilently(object);
    SetDescriptionSaved(true);
}

// Unsaved changes

bool TfmBaseDBDependObject::SaveChanges()
{
    // Compiles first; if that fails, the description is not saved and the caller stays. With
    // nothing to save the answer is true.
    return (!IsModified() || CompileObject()) && (!HasUnsavedDescription() || SaveDescription());
}

bool TfmBaseDBDependObject::ConfirmLeaveObject(bool reload)
{
    if (!IsExistingObject())
        return true;
    if (GetModifiedState()) {
        const ModalResult answer = AskYesNoCancel(
            FormatLocalizedText("sObjectChangedFmt", "%s '%s' has been changed. Do you wish to save it right now?",
                                KindCaption(), GetObjectName()));
        // Yes answers with the outcome of saving and does not reload here; Cancel answers false.
        // No goes on and, on a refresh, drops the input by reloading.
        if (answer != ModalResult::No)
            return answer == ModalResult::Yes && SaveChanges();
    }
    if (reload && CanSelectObject(GetObjectKey())) {
        RefreshWindow();
        SetDescriptionSaved(true);
    }
    return true;
}

bool TfmBaseDBDependObject::FormCloseQuery()
{
    // No question when closing was already requested, confirmation is switched off or nothing is
    // modified, nor when there is no kind caption or database to name.
    if (CloseRequested || !GetOraAppSettings().GetConfirmations().SaveObject || !GetModifiedState()
        || KindCaption().isEmpty() || !GetManagerDatabase())
        return true;
    if (DropPending) {
        // Asks about the drop instead of about saving. No cancels the pending drop and keeps the
        // window open.
        DropPending = ConfirmYesNo(FormatLocalizedText(
            "sCloseDropObject", "The object '%s' is being modified! Drop the object nevertheless?", GetObjectName()));
        return DropPending;
    }
    const ModalResult answer = AskToSaveOnClose();
    // No must be confirmed once more, and Yes closes the window only if saving succeeds. Any other
    // answer keeps it open.
    return (answer == ModalResult::No && ConfirmDiscardOnClose()) || (answer == ModalResult::Yes && SaveChanges());
}

ModalResult TfmBaseDBDependObject::AskToSaveOnClose()
{
    QString question = GetLocalizedText("sSaveChanges", "Save changes?");
    // Gives, for example, "Table [EMP] - [Sample] has been changed. Save changes?".
    if (IsExistingObject())
        question = KindCaption()
                   + Format(" [%s] - [%s] %s. %s", GetObjectName(), *GetManagerDatabase()->Alias,
                            GetLocalizedText("sHasBeenChanged", "has been changed"), question);
    else
        Show(); // the question does not say which window it is about
    return AskToSaveChanges(question);
}

TfmBaseDBDependObject* FindOpenDBChildWindow(const TObjectKey& object,
                                             const std::function<bool(const TfmBaseDBDependObject&)>& accepts)
{
    // Answers the first match, or null. An empty `accepts` lets any window through, and a
    // minimised match is restored before it is returned.
    for (TBaseForm* form : WindowsManager().GetWindowsSnapshot()) {
        auto* window = dynamic_cast<TfmBaseDBDependObject*>(form);
        if (!window || (accepts && !accepts(*window)))
            continue;
        if (Server().IsSameWindowKind(window->GetObjectKind(), ObjectKindToCollectionKind(object.Kind))
            && window->IsBoundTo(object.Database()) && window->GetObjectKey().IsSameObject(object)) {
            if (window->Shell()->isMinimized())
                window->Shell()->showNormal();
            return window;
        }
    }
    return nullptr;
}

} // namespace quillon
