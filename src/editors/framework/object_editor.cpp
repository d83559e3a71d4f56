#include "editors/framework/object_editor.h"

#include "controls/core/control_value.h"
#include "controls/core/widget_tree.h"
#include "editors/framework/routes.h"
#include "editors/permissions/permissions_frame.h"
#include "editors/units/routine_call.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/core/sql_format.h"
#include "metadata/dependencies/dependencies.h"
#include "metadata/sub_objects/all_sub_objects.h"
#include "querybuilder/oracle/help_contexts.h"
#include "server/prompts.h"
#include "server/server.h"
#include "settings/app_settings.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int PermissionsHelp = 13;
constexpr int LongestDatabaseCaption = 20;
constexpr char SqlReference[] = "https://docs.oracle.com/en/database/oracle/oracle-database/19/sqlrf/%s.html";

/// The item as the server has it after its script ran. The server may have folded or unquoted the typed name.
TOraCollectionItemBase& ReloadApplied(TOraCollectionItemBase& item)
{
    const Handle<TOraCollectionBase> collection = &item.GetOwnerCollection();
    const QString name = item.GetName();
    const QString owner = item.NameSpace();
    try {
        return ReloadMetaObject(item);
    } catch (const EError&) {
        const QString stored = StoredIdentifier(name);
        if (auto* found = collection && stored != name ? collection->FindItem(stored, owner) : nullptr)
            return *found;
        throw;
    }
}

} // namespace

TfmDBObject::TfmDBObject(QWidget* parent) : TfmBaseDBObject(parent)
{
    Pages->AddPage(tsPermissions)->SetTabVisible(false);
    SetHelpContext(tsPermissions, PermissionsHelp);
    PageLoaders[tsPermissions] = [this] { CreatePermissionsFrame(); };
    aPrint->setVisible(bool(routes::PrintObjectMetadata));

    WhenChanged(cbSchema, [this] { RenewProposedName(); });
    WhenExecuted(aCompileWithDebugInfo, [this] { aCompileWithDebugInfoExecute(); });
    WhenExecuted(aRecompileDep, [this] { routes::RecompileDependencies(GetExplorerObject(), true); });
}

void TfmDBObject::SetupHelpContext()
{
    // A context that differs from the container's was set on the control itself.
    const auto hasOwn = [](const QWidget* control) {
        return HelpContextOf(control) != 0 && HelpContextOf(control) != HelpContextOf(control->parentWidget());
    };
    const int kind = KindCode(GetObjectKind());
    const bool pageHasOwn = hasOwn(tsObject);
    if (!hasOwn(this))
        SetHelpContext(this, GetObjectEditorHelpContext(kind));
    if (!pageHasOwn)
        SetHelpContext(tsObject, GetObjectTabHelpContext(kind));
    TfmBaseDBObject::SetupHelpContext();
}

void TfmDBObject::AddCompileCommands()
{
    AddCommands(ngGeneral, {aCompileWithDebugInfo});
    AddNavItem(ngGeneral, aRecompileDep);
}

void TfmDBObject::ClearOnDeleteKey(const QList<QComboBox*>& combos)
{
    for (QComboBox* combo : combos) {
        m_clearedOnDelete << combo;
        combo->installEventFilter(this);
    }
}

bool TfmDBObject::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (key->key() == Qt::Key_Delete && !key->modifiers().testFlag(Qt::ShiftModifier) && combo
            && m_clearedOnDelete.contains(combo) && !combo->isEditable()) {
            combo->setCurrentIndex(-1);
            return true;
        }
    }
    return TfmBaseDBObject::eventFilter(watched, event);
}

TOraDatabase& TfmDBObject::GetDatabase() const
{
    if (!GetManagerDatabase())
        throw EError(Tr("The window has no database."));
    return *GetManagerDatabase();
}

TOraCollectionItemBase* TfmDBObject::GetEditedObject(bool load) const
{
    TOraCollectionItemBase* item = TfmBaseDBObject::GetEditedObject(false);
    if (auto* entry = dynamic_cast<TOraAllSubObject*>(item))
        item = entry->FindSubObjectItem();
    if (item && load)
        item->RefreshIfExpired();
    return item;
}

QString TfmDBObject::GetSchemaName() const
{
    const QString selected = GetSelectedSchema();
    return selected.isEmpty() ? GetDatabase().GetCurrentUserName() : selected;
}

QString TfmDBObject::GetComboSchema(const QComboBox& combo) const
{
    return combo.currentIndex() == 0 ? GetSchemaName() : combo.currentText();
}

void TfmDBObject::UpdateTabs()
{
    TfmBaseDBObject::UpdateTabs();
    const TOraCollectionItemBase* item = IsExistingObject() ? GetEditedObject() : nullptr;
    edName->setEnabled(!item || CanRename());
    tsPermissions->SetTabVisible(item && !item->GetApplicablePrivileges().IsEmpty()
                                 && GetDatabase().HasCatalogPrivileges);
    aRecompileDep->setVisible(item && !item->IsValid && routes::RecompileDependencies);
}

void TfmDBObject::ObjectActionsUpdate()
{
    TfmBaseDBObject::ObjectActionsUpdate();
    aCompileWithDebugInfo->setEnabled(IsExistingObject() && !IsModified());
}

int TfmDBObject::GetInitialPageIndex() const
{
    return GetOraAppSettings().GetEnvPreferences().AlwaysOpenOnFirstTab || !IsExistingObject() ? 0 : -1;
}

QString TfmDBObject::GetItemCaption(const TOraDatabase& database) const
{
    const QString caption = TfmBaseDBObject::GetItemCaption(database);
    return caption.size() > LongestDatabaseCaption ? *database.Alias : caption;
}

void TfmDBObject::CreatePermissionsFrame()
{
    if (!m_permissionsFrame) {
        m_permissionsFrame = MakeControl<TPermissionsFrame>(this, "PermissionsFrame");
        Lay(tsPermissions, Flush{m_permissionsFrame});
    }
    m_permissionsFrame->LoadPermissions(GetExplorerObject());
}

// A new object

void TfmDBObject::StartNew(const TNewObjectRequest& request)
{
    WhileLoading([&] {
        SetManagerDatabase(&request.Database);
        if (!request.Schema.isEmpty())
            SelectSchema(request.Schema);
        InitNewObject(request);
        m_proposedName = QString();
        RenewProposedName();
        UpdateTabs();
    });
    StartNewObject(edName->text(), &request.Database);
    LoadActivePage();
    if (edName->isEnabled()) {
        edName->setFocus();
        edName->selectAll();
    }
}

TOraCollectionBase& TfmDBObject::GetTargetCollection() const
{
    TOraCollectionBase* collection = GetDatabase().GetCollection(GetObjectKind());
    if (!collection)
        RaiseNotImplemented();
    return *collection;
}

QString TfmDBObject::GetNameWord() const
{
    return QString(GetTargetCollection().GetItemKind().Caption).replace(' ', '_');
}

QString TfmDBObject::ProposeName() const
{
    TOraCollectionBase& collection = GetTargetCollection();
    return collection.MakeFreshName(GetNameWord(), collection.UsesNameSpaces() ? GetSchemaName() : QString());
}

void TfmDBObject::RenewProposedName()
{
    if (IsExistingObject() || edName->text() != m_proposedName)
        return;
    m_proposedName = ProposeName();
    edName->setText(*m_proposedName);
}

QString TfmDBObject::GetEnteredName() const
{
    if (IsExistingObject() && edName->text() == GetShortObjectName())
        return edName->text();
    return Server().NormalizeNewName(edName->text().trimmed(), &GetDatabase());
}

TOraCollectionItemBase& TfmDBObject::AddNewItem() const
{
    TOraCollectionBase& collection = GetTargetCollection().EnsureNamesRefreshed();
    return collection.AddNewItem(GetEnteredName(), collection.UsesNameSpaces() ? GetSchemaName() : QString());
}

QString TfmDBObject::BuildNewObjectDDL()
{
    const TemporaryItem draft(AddNewItem());
    StoreProperties(*draft);
    StoreDescription(*draft);
    return draft->BuildAlterDDL();
}

// Applying

void TfmDBObject::Require(bool valid, QWidget* control, const QString& caption)
{
    if (valid)
        return;
    for (QWidget* parent = control; parent; parent = parent->parentWidget()) {
        if (auto* page = qobject_cast<TTabSheet*>(parent))
            page->PageControl()->SetActivePage(page);
    }
    control->setFocus();
    const QLabel* label = LabelOf(control);
    RaiseInvalidInputError(caption.isEmpty() && label ? label->text() : caption);
}

void TfmDBObject::RefuseIfInUse()
{
    if (!IsExistingObject() || TOraDependencies::Load(RequireEditedObject(), {}).GetUsedBy().empty())
        return;
    ShowPlainMessage(GetLocalizedText("sHasDependObjects", "Object has dependencies"));
    throw EAbort();
}

void TfmDBObject::RequireText(QWidget* control, const QString& caption)
{
    Require(!ControlValue(control, QMetaType::fromType<QString>()).toString().trimmed().isEmpty(), control, caption);
}

void TfmDBObject::ValidateForm()
{
    RequireText(edName);
}

bool TfmDBObject::CompileObject()
{
    bool wasNew = false;
    const bool applied = RunReportingErrors([&] {
        ValidateForm();
        wasNew = !IsExistingObject() || NamesAnotherObject();
        const TExplorerObject old = wasNew ? TExplorerObject() : GetExplorerObject();
        ObjectApplied(wasNew ? CreateObject() : AlterObject(), old);
    });
    if (applied && wasNew)
        RunReportingErrors([this] { OfferSynonym(); });
    return applied;
}

TOraCollectionItemBase& TfmDBObject::CreateObject()
{
    TemporaryItem draft(AddNewItem());
    StoreProperties(*draft);
    StoreDescription(*draft);
    ApplyItem(*draft);
    TOraCollectionBase& collection = draft->GetOwnerCollection();
    // CREATE OR REPLACE may have met an object that is listed already.
    TMetaNamedItem* item = collection.FindDuplicateName(*draft);
    if (!item)
        item = &collection.MoveItemToSortedPlace(draft.Keep());
    return ReloadAppliedItem(static_cast<TOraCollectionItemBase&>(*item));
}

TOraCollectionItemBase& TfmDBObject::AlterObject()
{
    const Handle<TOraCollectionItemBase> item = &RequireEditedObject();
    // The item is shared with all other windows, so no half-stored form may stay in it.
    auto discard = qScopeGuard([&] {
        if (item)
            item->DiscardChanges();
    });
    if (GetEnteredName() != item->GetName())
        item->SetName(GetEnteredName());
    StoreProperties(*item);
    StoreDescription(*item);
    ApplyItem(*item);
    discard.dismiss();
    if (!item)
        return RequireEditedObject();
    item->GetOwnerCollection().MoveItemToSortedPlace(*item);
    return ReloadAppliedItem(*item);
}

TOraCollectionItemBase& TfmDBObject::ReloadAppliedItem(TOraCollectionItemBase& item)
{
    // A failed reload frees the item.
    const QString owner = item.NameSpace();
    const QString name = item.GetName();
    try {
        return ReloadApplied(item);
    } catch (const EError&) {
        ObjectNotReloaded(owner, name);
        throw;
    }
}

void TfmDBObject::ObjectApplied(TOraCollectionItemBase& applied, const TExplorerObject& old)
{
    const TObjectKey key = TObjectKey::Of(applied);
    const bool existed = old.Kind != ObjectKind::None;
    const bool renamed = existed && !key.IsSameObject(GetObjectKey());
    const QString oldName = renamed ? GetObjectKey().Name : QString();
    SetObjectExists(true);
    if (key.IsSameObject(GetObjectKey())) {
        RefreshWindow();
    } else {
        const QScopedValueRollback changing(ChangingObject, true);
        ChangeObjectKeySilently(key);
    }

    const Handle<TOraCollectionItemBase> item = &RequireEditedObject();
    const TExplorerObject object = TExplorerObject::CreateFromItem(*item);
    if (renamed)
        Explorer().RemoveObjectNode(old);
    if (existed && !renamed)
        Explorer().UpdateObjectNode(*item);
    else
        Explorer().AddObjectNode(*item);
    Explorer().ScheduleObjectRefresh({.Object = object.Key(), .OldName = oldName, .Sender = this});
    if (!object.ParentName.isEmpty())
        Explorer().ScheduleObjectRefresh({.Object = object.GetParent(), .SubKind = GetObjectKind(), .Sender = this});
    Explorer().AddRecentObject(object);
    AfterObjectApplied(*item);
}

bool TfmDBObject::CanHaveSynonym() const
{
    using enum CollectionKind;
    static constexpr CollectionKind Without[]{Synonyms, Libraries, Operators, DatabaseTriggers, Dimensions};
    return HasSchemaSelector() && !IsKindOfSetA(CollectionKindToObjectKind(GetObjectKind()))
           && std::ranges::find(Without, GetObjectKind()) == std::end(Without);
}

void TfmDBObject::OfferSynonym()
{
    const auto& preferences = GetOraAppSettings().GetEnvPreferences();
    if (!preferences.AutocreateSynonym || !CanHaveSynonym() || !routes::ShowNewSynonymFor)
        return;
    const TExplorerObject object = GetExplorerObject();
    const QString count = GetDatabase().QueryText(
        FormatSQL("SELECT Count(*) ISEXISTS FROM SYS.ALL_SYNONYMS WHERE   TABLE_OWNER = '%s' AND   TABLE_NAME = '%s'",
                  object.Owner, object.Name));
    if (count.toInt() == 0)
        routes::ShowNewSynonymFor(object, preferences.CreatePublicSynonym);
}

// Other commands

void TfmDBObject::aCompileWithDebugInfoExecute()
{
    const QString script = BuildCompileDebugStatements(GetExplorerObject()).join(CrLf + CrLf);
    // The compile dialog has shown what went wrong.
    IgnoringErrors([&] { GetDatabase().ExecScript(script); });
    if (!GetModifiedState())
        RefreshWindow();
}

void TfmDBObject::PrintWindow()
{
    routes::PrintObjectMetadata(GetExplorerObject());
}

QString TfmDBObject::GetSQLHelpKeyword() const
{
    static const QStringList Statements{"CLUSTER",
                                        "CONTEXT",
                                        "DATABASE LINK",
                                        "DIMENSION",
                                        "DIRECTORY",
                                        "FUNCTION",
                                        "INDEX",
                                        "INDEXTYPE",
                                        "LIBRARY",
                                        "MATERIALIZED VIEW",
                                        "MATERIALIZED VIEW LOG",
                                        "OPERATOR",
                                        "PACKAGE",
                                        "PACKAGE BODY",
                                        "PROCEDURE",
                                        "PROFILE",
                                        "ROLE",
                                        "ROLLBACK SEGMENT",
                                        "SEQUENCE",
                                        "SYNONYM",
                                        "TABLE",
                                        "TABLESPACE",
                                        "TRIGGER",
                                        "TYPE",
                                        "TYPE BODY",
                                        "USER",
                                        "VIEW"};
    const TOraCollectionBase* collection = GetDatabase().GetCollection(GetObjectKind());
    const QString word = collection ? collection->GetItemKind().Caption : "";
    return Statements.contains(word) ? "CREATE " + word : "index";
}

void TfmDBObject::ShowSQLHelp()
{
    OpenOnDesktop(Format(SqlReference, GetSQLHelpKeyword().replace(' ', '-')));
}

void SetEnabledWithLabels(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
        if (QLabel* label = LabelOf(control))
            label->setEnabled(enabled);
    }
}

bool FillComboFromCollection(QComboBox& combo, TOraCollectionBase& collection, const QString& owner,
                             const QString& selectName, bool addDefault)
{
    QStringList names = collection.GetNameList(owner);
    if (addDefault)
        names.prepend(GetLocalizedText("sDefaultBr", "< Default >"));
    const int index = int(names.indexOf(selectName));
    combo.clear();
    combo.addItems(names);
    combo.setCurrentIndex(std::max(index, 0));
    return index >= 0;
}

TObjectKey FindEditorKey(const TObjectKey& object)
{
    const TOraCollectionItemBase* item = object.FindMetaObject();
    if (!item)
        return {};
    Server().CheckUnicodeName(*item);
    return TObjectKey::Of(*item);
}

} // namespace quillon
