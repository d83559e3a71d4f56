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
    tlcObject->CanChoose = [](const TTreeNode& node) { return node.Data.has_value(); };
    tlcBarObject->Mirror(tlcObject);
    tlcBarObject->setMinimumWidth(BarSelectorWidth);
    ToolBar->Links().InsertAfter(bbDBList, tlcBarObject);
    AddCommands(ngGeneral, {aRefreshObject, aSaveDesc});

    WhenExecuted(aRefreshObject, [this] { aRefreshObjectExecute(); });
    WhenExecuted(aSaveDesc, [this] { SaveDescription(); });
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

bool TfmBaseDBDependObject::OpenObjectByName(const QString& name, TOraDatabase* database)
{
    const QScopedValueRollback opening(Opening, true);
    return OpenObject(name, database);
}

bool TfmBaseDBDependObject::OpenObject(const QString& name, TOraDatabase* database)
{
    const QScopedValueRollback pending(PendingName, name);
    SetObjectExists(true);
    SetManagerDatabase(database);
    SetObjectName(name);
    if (GetObjectName().isEmpty())
        return false;
    if (!isVisible())
        Show();
    SetModified(false);
    SetDescriptionSaved(true);
    if (const TExplorerObject object = GetExplorerObject(); IsKindOfSetAOrB(object.Kind))
        Explorer().AddRecentObject(object);
    return true;
}

void TfmBaseDBDependObject::StartNewObject(const QString&, TOraDatabase* database)
{
    SetManagerDatabase(database);
    SetObjectExists(false);
    SetDescriptionSaved(true);
    SetObjectName({});
    ApplyWindowMode();
    SetModified(false);
    if (!isVisible())
        Show();
}

void TfmBaseDBDependObject::SetObjectName(const QString& name)
{
    if (name == GetObjectName())
        return;
    const QScopedValueRollback pending(PendingName, name);
    const auto showCurrent = qScopeGuard([this] { SelectCurrentObject(); });
    if (CanSelectObject(name)) {
        SwitchTo(name);
    } else if (ObjectExists() && GetObjectName().isEmpty()) {
        CloseDeferred();
        QApplication::beep();
    }
}

void TfmBaseDBDependObject::SwitchTo(const QString& name)
{
    if (!GetObjectName().isEmpty() && LocateFormStorage()) {
        IgnoringErrors([this] { FormStorage.SaveValues(); });
        StoreIsActive(false);
    }
    TfmBaseDBDepend::SetObjectName(name);
    SetModified(false);
    RefreshWindow();
}

void TfmBaseDBDependObject::SetObjectExists(bool exists)
{
    m_captionAllowed = true;
    TfmBaseDBDepend::SetObjectExists(exists);
    UpdateSelectorState();
}

TExplorerObject TfmBaseDBDependObject::GetExplorerObject() const
{
    return TExplorerObject::CreateByName(GetManagerDatabase(), GetObjectName(),
                                         CollectionKindToObjectKind(GetObjectKind()));
}

TOraCollectionItemBase* TfmBaseDBDependObject::GetEditedObject(bool load) const
{
    TOraCollectionItemBase* item = GetObjectName().isEmpty() ? nullptr : GetExplorerObject().FindMetaObject();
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
        if (!EnsureDatabaseActive(database))
            throw EAbort();
        if (Server().GetKindCollection(GetObjectKind(), database)
            && !Server().FindObjectByKindAndName(GetObjectKind(), database, GetObjectName()))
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
    if (!IsExistingObject() || !CanSelectObject(GetObjectName()))
        return;
    TExplorerObject object = GetExplorerObject();
    if (change.Kind == CollectionKind::Schemas && !change.OldName.isEmpty() && object.Owner == change.OldName) {
        object.Owner = change.Name;
        TfmBaseDBDepend::SetObjectName(object.GetCaption());
        SelectCurrentObject();
    }
    const bool itself = change.Name == GetObjectName() && Server().IsSameWindowKind(change.Kind, GetObjectKind());
    const bool itsParent = change.SubKind == GetObjectKind() && change.Name == object.GetParentCaption();
    // Unsaved input is worth more than being up to date.
    if (change.Sender != this && (itself || itsParent) && !GetModifiedState())
        RefreshWindow();
}

// Captions and stored state

void TfmBaseDBDependObject::UpdateCaption()
{
    const TOraDatabase* database = GetManagerDatabase();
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
    return section.isEmpty() || GetObjectName().isEmpty() ? section
                                                          : section + '\\' + EncodeRegistryKeyName(GetObjectName());
}

bool TfmBaseDBDependObject::CanRestoreSettings() const
{
    if (!GetManagerDatabase() || !ObjectExists())
        return GetManagerDatabase() != nullptr;
    return !GetObjectName().trimmed().isEmpty();
}

// The selector

bool TfmBaseDBDependObject::CanSelectOtherObject() const
{
    return IsKindOfSetAOrB(CollectionKindToObjectKind(GetObjectKind())) && ObjectExists() && !GetObjectName().isEmpty();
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
    QHash<QString, TTreeNode*> schemas;
    for (const TOraCollectionItemBase& item : *collection) {
        if (item.IsNew())
            continue;
        const auto object = TExplorerObject::CreateFromItem(item);
        TTreeNode*& schema = schemas[object.Owner];
        if (!schema)
            schema = grouped ? tree.Add({object.Owner}, ObjectKind::Schema) : &tree.Root();
        TTreeNode* node = schema->Add({grouped ? object.Name : object.GetCaption()}, object.Kind, object);
        ObjectNodeAdded(*node, object);
        if (GetSelectedObjectName(*node) == GetObjectName()) {
            tlcObject->SetCurrentNode(node);
            tlcObject->setItemText(0, GetObjectName());
        }
    }
    if (grouped)
        tree.Root().SortChildren([](const TTreeNode& a, const TTreeNode& b) { return a.Text() < b.Text(); });
}

QString TfmBaseDBDependObject::GetSelectedObjectName(const TTreeNode& node) const
{
    const auto* object = node.DataAs<TExplorerObject>();
    return object ? object->GetCaption() : node.Text();
}

void TfmBaseDBDependObject::icbObjectPropertiesChange(const TTreeNode& node)
{
    const QString name = GetSelectedObjectName(node);
    // The question, and a compile, are about the object that is still open.
    SelectCurrentObject();
    if (name == GetObjectName() || !ConfirmLeaveObject(false))
        return;
    const QScopedValueRollback changing(ChangingObject, true);
    const QScopedValueRollback opening(Opening, true);
    ChangeObjectNameSilently(name);
    SetDescriptionSaved(true);
}

// Unsaved changes

bool TfmBaseDBDependObject::SaveChanges()
{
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
        if (answer != ModalResult::No)
            return answer == ModalResult::Yes && SaveChanges();
    }
    if (reload && CanSelectObject(GetObjectName())) {
        RefreshWindow();
        SetDescriptionSaved(true);
    }
    return true;
}

bool TfmBaseDBDependObject::FormCloseQuery()
{
    if (CloseRequested || !GetOraAppSettings().GetConfirmations().SaveObject || !GetModifiedState()
        || KindCaption().isEmpty() || !GetManagerDatabase())
        return true;
    if (DropPending) {
        DropPending = ConfirmYesNo(FormatLocalizedText(
            "sCloseDropObject", "The object '%s' is being modified! Drop the object nevertheless?", GetObjectName()));
        return DropPending;
    }
    const ModalResult answer = AskToSaveOnClose();
    return answer == ModalResult::No || (answer == ModalResult::Yes && SaveChanges());
}

ModalResult TfmBaseDBDependObject::AskToSaveOnClose()
{
    QString question = GetLocalizedText("sSaveChanges", "Save changes?");
    if (IsExistingObject())
        question = KindCaption()
                   + Format(" [%s] - [%s] %s. %s", GetObjectName(), *GetManagerDatabase()->Alias,
                            GetLocalizedText("sHasBeenChanged", "has been changed"), question);
    else
        Show(); // the question does not say which window it is about
    return AskToSaveChanges(question);
}

} // namespace quillon
