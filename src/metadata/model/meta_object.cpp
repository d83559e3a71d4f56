/*
 * Tracks the pending changes of a metadata object, turns them into a script, runs it, and then
 * forgets or undoes them. The changes live in a record that exists only once something has been
 * edited. Whether an object is within something new or loading, and which database it has, is
 * asked up the chain of owners. ApplyChanges() goes through RunChangeScript() to MarkCompiled() on
 * success and to RevertChanges() on failure.
 */
#include "metadata/model/meta_object.h"

#include "foundation/gui_queue.h"
#include "foundation/text.h"
#include "metadata/database/hooks.h"
#include "metadata/database/repository.h"
#include "metadata/model/meta_collection.h"

#include <QScopeGuard>

#include <optional>

namespace quillon {

// Made by Pending() at the first edit, together with its list; a null m_pending means that nothing
// is pending.
struct TMetaObject::TPending {
    std::unique_ptr<TModifyList> Changes;
    std::optional<QString> OriginalComment;
    /// The name before a rename, which the object has as long as it is edited.
    QString OriginalName;
    /// The collections that lack an item which is still on the server.
    std::vector<Handle<TMetaCollection>> DroppedFrom;
    /// Set while the list is a stand-in for a script: whether the object is new, whatever that list says.
    std::optional<bool> IsNew;
};

// Both are defined here because destroying m_pending needs the complete TPending.
TMetaObject::TMetaObject() = default;
TMetaObject::~TMetaObject() = default;

TMetaDatabase* TMetaObject::GetOwnerDatabase()
{
    TMetaObject* owner = GetOwnerObject();
    return owner ? owner->GetOwnerDatabase() : nullptr;
}

QString TMetaObject::GetComment()
{
    return m_comment ? *m_comment : QString();
}

void TMetaObject::SetComment(const QString& comment)
{
    if (comment == GetComment())
        return;
    // Going from "a" to "b" to "c" keeps "a". The optional tells an original comment that was
    // empty from none recorded.
    if (!IsLoading() && !Pending().OriginalComment)
        Pending().OriginalComment = GetComment();
    StoreComment(comment);
    AddModification(Change::Comment);
}

void TMetaObject::StoreComment(const QString& comment)
{
    if (comment.isEmpty())
        m_comment.reset();
    else if (m_comment)
        *m_comment = comment;
    else
        m_comment = std::make_unique<QString>(comment);
}

const QString& TMetaObject::RenamedFrom() const
{
    static const QString none;
    return m_pending ? m_pending->OriginalName : none;
}

void TMetaObject::SetRenamedFrom(const QString& name)
{
    // Clearing the name must not create a record where nothing is pending.
    if (!name.isEmpty() || m_pending)
        Pending().OriginalName = name;
}

const TModifyList& TMetaObject::GetChanges() const
{
    static const TModifyList none;
    return m_pending ? *m_pending->Changes : none;
}

bool TMetaObject::IsNew() const
{
    return m_pending && m_pending->IsNew.value_or(m_pending->Changes->HasType(Change::Create));
}

bool TMetaObject::IsWithinNew() const
{
    const TMetaObject* owner = GetOwnerObject();
    return IsNew() || (owner && owner->IsWithinNew());
}

bool TMetaObject::IsLoading() const
{
    const TMetaObject* owner = GetOwnerObject();
    // While an owner loads, setters on its parts record nothing either.
    return m_loadDepth > 0 || (owner && owner->IsLoading());
}

std::unique_ptr<TModifyList> TMetaObject::CreateModifyList() const
{
    return std::make_unique<TOraModifyList>();
}

TMetaObject::TPending& TMetaObject::Pending()
{
    if (!m_pending) {
        m_pending = std::make_unique<TPending>();
        m_pending->Changes = CreateModifyList();
    }
    return *m_pending;
}

TModifyList& TMetaObject::ChangeList()
{
    return *Pending().Changes;
}

void TMetaObject::RegisterChange(Change kind, int code, const QString& name)
{
    // Without a name of its own, an entry goes under the one that the server knows, even after a
    // pending rename.
    if (!ReadOnly && !IsLoading())
        ChangeList().Add({kind, name.isEmpty() ? GetOriginalName() : name, code});
}

int TMetaObject::AddSQLChange(const QString& sql)
{
    return ReadOnly ? -1 : ChangeList().Add({Change::LiteralSQL, GetOriginalName(), 0, sql});
}

void TMetaObject::DeleteChange(int index)
{
    ChangeList().Delete(index);
}

void TMetaObject::RecordDrop(TMetaCollection& collection, const QString& dropScript)
{
    if (!dropScript.isEmpty())
        AddSQLChange(dropScript);
    // Noted even without a script, so that DiscardChanges() can mark the collection as not loaded
    // and a later read brings the item back.
    Pending().DroppedFrom.emplace_back(&collection);
}

void TMetaObject::ClearModifications()
{
    m_pending.reset();
}

void TMetaObject::DiscardChanges()
{
    if (m_pending) {
        if (m_pending->OriginalComment && !IsNew())
            StoreComment(*m_pending->OriginalComment);
        for (TMetaCollection* collection : m_pending->DroppedFrom) {
            if (collection)
                collection->Invalidate();
        }
    }
    m_pending.reset();
}

void TMetaObject::ApplyChanges()
{
    if (!HasModifications())
        return;
    TMetaDatabase* database = GetOwnerDatabase();
    const Handle<TMetaRepository> repository = database ? database->GetRepository() : nullptr;
    // The script may be shown in a dialog, whose event loop can free this object.
    const Handle<TMetaObject> self = this;
    QString script;
    try {
        bool allowed = true;
        if (repository)
            repository->OnBeforeApply(*this, allowed);
        // A refusal leaves by an exception before any of the script has run.
        if (!allowed)
            throw ETransactionRollback();
        script = self->RunChangeScript();
    } catch (const std::exception& error) {
        if (self && repository)
            repository->OnApplyError(*this, error);
        if (self)
            RevertChanges();
        throw;
    }
    // The later steps test `self` again, since the one before may have freed the object.
    // OnAfterApply() gets the saved script, because the changes behind it are cleared by then.
    if (self)
        MarkCompiled();
    if (self && MetadataHooks().RepaintExplorerObject && IsGuiThread())
        MetadataHooks().RepaintExplorerObject(*this);
    if (self && repository)
        repository->OnAfterApply(*this, script);
}

QString TMetaObject::RunChangeScript()
{
    const QString script = BuildAlterDDL();
    TMetaDatabase* database = GetOwnerDatabase();
    // Without a database the script is returned but not run.
    return database ? database->ExecScript(script) : script;
}

void TMetaObject::MarkCompiled()
{
    ClearModifications();
    SetRefreshed(false);
}

void TMetaObject::RevertChanges()
{
    // A new object has no state on the server to go back to, so it keeps its changes after a
    // failure.
    if (IsNew())
        return;
    DiscardChanges();
    SetRefreshed(false);
}

QString TMetaObject::BuildAlterDDL()
{
    QStringList statements;
    for (const TModifyEntry& entry : GetChanges()) {
        if (const QString sql = TrimText(entry.SQL); !sql.isEmpty())
            statements += sql;
    }
    return statements.join(CrLf + CrLf);
}

QString TMetaObject::ScriptOf(Change kind)
{
    // Scripts one kind of change as if it were the only one. The real record is set aside, and the
    // guard puts it back even after an exception. IsNew() is asked first, since it would be false
    // once m_pending is moved out, and the answer is then pinned: a lone Create entry would make
    // an existing object look new.
    const bool isNew = IsNew();
    std::unique_ptr<TPending> pending = std::move(m_pending);
    const auto restore = qScopeGuard([&] { m_pending = std::move(pending); });
    Pending().IsNew = isNew;
    // The script names the object as the server knows it.
    if (pending)
        Pending().OriginalName = pending->OriginalName;
    ChangeList().TModifyList::Add({kind, GetOriginalName()});
    return BuildAlterDDL();
}

void TMetaObject::Refresh()
{
    if (IsWithinNew() || IsLoading())
        return;
    DiscardChanges();
    // The stamp returns only after ResetState(), so a read that throws leaves the object marked as
    // unread.
    SetRefreshed(false);
    ResetState();
    SetRefreshed(true);
}

void TMetaObject::RefreshUnlessRecent()
{
    // Goes by the stamp alone: unlike RefreshIfExpired(), it is not held back by pending edits,
    // which Refresh() discards.
    if (!m_refreshed.IsWithin(GetRefreshInterval()))
        Refresh();
}

void TMetaObject::RefreshIfExpired()
{
    // Reading would undo the edits, and what was edited has been read.
    if (!IsRefreshed() && !HasModifications())
        Refresh();
}

} // namespace quillon
