/*
 * Puts drops and renames of objects into the metadata collections and settles the editor windows
 * they affect. The class that closes windows works in two phases: Ask collects the windows that
 * agree, and Close shuts them once the server has done its part. DropObjects runs both phases
 * around the recorded deletions, so a failure in between can still undo what is pending. The
 * remaining functions decide what may be renamed, how a typed name is read and which other lists a
 * change touches.
 */
#include "explorer/commands/object_changes.h"

#include "explorer/tree/nodes.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/reports/report.h"
#include "metadata/sub_objects/all_sub_objects.h"
#include "server/prompts.h"
#include "server/server.h"
#include "shell/windows/object_window.h"

namespace quillon {
namespace {

// The cheap tests come first, so the report list is consulted for internal tables alone. One
// report of the repository type is enough for a yes.
bool HoldsReports(const TExplorerObject& object)
{
    return object.Kind == ObjectKind::Table && IsInternalObject(object)
           && std::ranges::any_of(object.Database()->Get<TOraReports>().EnsureNamesRefreshed(),
                                  [](const TOraReport& report) { return report.Type == ReportType::Repository; });
}

bool ShowsObjectOrPart(const TfmBaseChild& window, const TExplorerObject& object)
{
    if (window.GetManagerDatabase() != object.Database())
        return false;
    // The reports repository takes every report of its database along.
    const CollectionKind kind = window.GetObjectKind();
    if (object.Kind == ObjectKind::Table && IsInternalObject(object)
        && (kind == CollectionKind::Reports || kind == CollectionKind::ReportDesigner))
        return true;
    // A window that is no object editor, or an editor whose key is still empty, shows nothing that
    // the change could affect.
    const auto* editor = dynamic_cast<const TfmBaseDBDependObject*>(&window);
    if (!editor || editor->GetObjectKey().IsEmpty())
        return false;
    // For a window of the object's own kind the keys decide, and the test for parts below is not
    // reached.
    if (Server().IsSameWindowKind(window.GetObjectKind(), ObjectKindToCollectionKind(object.Kind)))
        return editor->GetObjectKey().IsSameObject(object);
    // What is left is an editor of a part, such as an index of the table. It counts if its kind
    // can occur under the object and its key names the object as parent.
    const TObjectKey shown = editor->GetObjectKey();
    return Server().GetSubObjectKinds(object.Kind).contains(CollectionKindToObjectKind(editor->GetObjectKind()))
           && !shown.ParentName.isEmpty() && shown.GetParent().IsSameObject(object);
}

void ClearDropPending(const QList<QPointer<TfmBaseChild>>& windows)
{
    // A window destroyed in the meantime reads as null from its QPointer, and the cast passes that
    // null on, so it is skipped.
    for (TfmBaseChild* window : windows) {
        if (auto* editor = dynamic_cast<TfmBaseDBDependObject*>(window))
            editor->DropPending = false;
    }
}

} // namespace

QList<TExplorerObject> ConfirmDropObjects(QList<TExplorerObject> objects)
{
    // Stays true only if every object got the warning about reports, which then stands in for the
    // general question. With a reports table and an ordinary table, the first brings the warning
    // and what remains brings the general question too.
    bool warnedOfAll = true;
    objects.removeIf([&](const TExplorerObject& object) {
        // The assignment yields false, so this both notes an object without a warning and keeps it
        // in the list.
        if (!HoldsReports(object))
            return warnedOfAll = false;
        const QString warning = FormatLocalizedText(
            "sReportTableNotEmpty",
            "'%s' table is the reports repository and not empty.\r\nAll reports from '%s' table will be lost if you drop "
            "this table.\r\nDrop this table anyway?",
            object.Name, object.Name);
        return ShowMessageBox(warning, MessageType::Warning, YesNoButtons) != ModalResult::Yes;
    });
    if (objects.isEmpty() || warnedOfAll)
        return objects;
    // A selection of mixed kinds is asked about under None, since no single kind would describe
    // it.
    const ObjectKind kind = BaseObjectKind(objects.first().Kind);
    const bool alike =
        std::ranges::all_of(objects, [kind](const auto& object) { return BaseObjectKind(object.Kind) == kind; });
    if (!ConfirmObjectDrop(alike ? kind : ObjectKind::None, objects.size() > 1, objects.first().GetCaption()))
        objects.clear();
    return objects;
}

TObjectWindowsClosing::~TObjectWindowsClosing()
{
    // Whatever agreed but was not closed stays open and must lose its mark. After Close the list
    // is empty and nothing happens here.
    for (const TAgreed& agreed : m_agreed)
        ClearDropPending(agreed.Windows);
}

bool TObjectWindowsClosing::Ask(const TExplorerObject& object, bool forDrop)
{
    // A window that agreed for an earlier object is not asked twice, for instance an index editor
    // when both the table and that index are dropped.
    const auto isAsked = [this](const TfmBaseChild* window) {
        return std::ranges::any_of(m_agreed,
                                   [window](const TAgreed& agreed) { return agreed.Windows.contains(window); });
    };
    TAgreed asked{object, {}};
    // MayClose can let other windows go while this loop runs. The snapshot holds them by QPointer,
    // so those turn null and are passed over.
    for (const QPointer<TBaseForm>& form : WindowsManager().GetWindowsSnapshot()) {
        auto* window = dynamic_cast<TfmBaseChild*>(form.data());
        if (!window || isAsked(window) || !ShowsObjectOrPart(*window, object))
            continue;
        // The mark is set before MayClose, so the editor already has it while it decides.
        if (auto* editor = dynamic_cast<TfmBaseDBDependObject*>(window))
            editor->DropPending = forDrop;
        // Listed before it is asked, so that a refusal clears this window's mark along with the
        // others. Windows that agreed for earlier objects keep theirs.
        asked.Windows << window;
        if (!window->MayClose()) {
            ClearDropPending(asked.Windows);
            return false;
        }
    }
    // Recorded even without windows; a filter given to Close is then called for this object as
    // well.
    m_agreed << asked;
    return true;
}

void TObjectWindowsClosing::Close(const std::function<bool(const TExplorerObject& object)>& filter)
{
    // The member is emptied before the first window closes, so the destructor has nothing left to
    // clear.
    for (const TAgreed& agreed : std::exchange(m_agreed, {})) {
        if (filter && !filter(agreed.Object)) {
            ClearDropPending(agreed.Windows);
            continue;
        }
        // Each QPointer is read when its turn comes, so a window that went away with an earlier
        // one is null by then.
        for (TfmBaseChild* window : agreed.Windows) {
            if (window)
                window->CloseAgreed();
        }
    }
}

QList<TExplorerObject> DropObjects(const QList<TExplorerObject>& objects)
{
    // All questions come first: a window that saves on closing would apply the drops recorded so far.
    TObjectWindowsClosing windows;
    QList<TExplorerObject> dropped = objects;
    dropped.removeIf([&](const TExplorerObject& object) { return !windows.Ask(object, true); });

    // A drop is a pending change of whatever holds the object: the database, or a table.
    QList<Handle<TMetaObject>> holders;
    // Remembered for the failure path, where these lists have to be read again.
    QList<Handle<TOraCollectionBase>> touched;
    try {
        for (const TExplorerObject& object : dropped) {
            // An object that is no longer found needs no statement, yet it stays in the answer as
            // dropped.
            const TOraCollectionItemBase* item = object.FindMetaObject();
            if (!item)
                continue;
            TOraCollectionBase& items = item->GetOwnerCollection();
            if (!touched.contains(&items))
                touched << &items;
            // Each holder is listed once, so three columns of one table go to the server in a
            // single ApplyChanges. It is listed before the deletion, so an error from DeleteItem
            // finds it in the list too.
            if (!holders.contains(&items.GetOwnerObject()))
                holders << &items.GetOwnerObject();
            items.DeleteItem(item->Index(), true);
        }
        for (const Handle<TMetaObject>& holder : holders)
            holder->ApplyChanges();
        windows.Close();
    } catch (...) {
        // Pending deletions have to go first, or a later ApplyChanges of the same holder would
        // send them again.
        for (TMetaObject* holder : holders) {
            if (holder)
                holder->DiscardChanges();
        }
        // The names are read again before the filter below looks objects up, so that it judges by
        // what the server still has. Errors here are swallowed to let the original one pass on.
        for (TOraCollectionBase* items : touched) {
            if (items)
                IgnoringErrors([items] { items->RefreshNames(); });
        }
        // The drops that the server made before the failure stand.
        windows.Close([](const TExplorerObject& object) { return object.FindMetaObject() == nullptr; });
        throw;
    }
    return dropped;
}

QList<CollectionKind> GetDependentKinds(const TExplorerObject& object)
{
    using enum CollectionKind;
    const CollectionKind own = ObjectKindToCollectionKind(object.Kind);
    switch (own) {
    case Tables:
        return IsInternalObject(object) ? QList{Indexes, Triggers, Reports}
                                        : QList{Indexes, Triggers, MaterializedViewLogs};
    case Views:
        return {Triggers};
    // Each of these is kept in a table of its own on the server, so the table and index lists
    // change with it.
    case MaterializedViews:
    case MaterializedViewLogs:
    case QueueTables:
        return {Tables, Indexes};
    // Indexes can disappear together with the column, key or cluster they serve.
    case Fields:
    case Keys:
    case Clusters:
        return {Indexes};
    case Packages:
        return {PackageBodies};
    case ObjectTypes:
        return {ObjectTypeBodies};
    case Users:
        return {Schemas};
    default:
        // An index or trigger that was taken from its table is in the database's list too.
        return object.ParentKind == ObjectKind::None ? QList<CollectionKind>() : QList{own};
    }
}

bool CanRenameObject(const TExplorerObject& object)
{
    const TOraDatabase* database = object.Database();
    return database && database->IsConnected() && !IsInternalObject(object) && Server().CanEditNode(object)
           && database->CanRenameObjectKind(ObjectKindToCollectionKind(object.Kind),
                                            object.Owner == database->GetCurrentUserName());
}

QString ParseNewName(const TExplorerObject& object, const QString& typed)
{
    // Report names are not identifiers of the server, so neither quotes nor case are touched.
    if (IsReportKind(object.Kind))
        return typed;
    return IsQuotedIdentifier(typed) ? UnquoteName(typed) : Server().NormalizeNewName(typed, object.Database());
}

void RenameMetaObject(const TExplorerObject& object, const QString& name)
{
    TOraCollectionItemBase* item = object.FindMetaObject();
    // An entry of a list of all sub-objects merely points to the real item, which is the one to
    // rename. The null test below covers both a missing entry and a missing item.
    if (auto* entry = dynamic_cast<TOraAllSubObject*>(item))
        item = entry->FindSubObjectItem();
    if (!item)
        throw EError(
            Tr("%s '%s' is not found in the database.", GetKindSingularCaption(object.Kind), object.GetCaption()));
    // A named local, because the quoting must last through both SetName and ApplyChanges.
    const TOraDatabase::StrictQuoting quoting(*object.Database());
    item->SetName(name);
    item->ApplyChanges();
}

} // namespace quillon
