/*
 * Builds, compares, hashes and prints the identity of a database object. Two helpers decide which
 * parts count: one tells whether the kind is named within its parent, the other which owner that
 * parent has. Captions, comparison and hashing all go through them, so a change to either changes
 * all three together. Searching for the object and splitting or joining its names is left to the
 * server object.
 */
#include "server/object_key.h"

#include "metadata/core/item.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "server/server.h"

namespace quillon {
namespace {

/// A column, constraint or package member is named within its parent; any other object within its owner.
bool IsNamedWithin(const TObjectKey& key)
{
    return Server().IsNamedByParent(key.Kind);
}

QString ParentOwnerOf(const TObjectKey& key)
{
    // A key may carry just its own owner: with Owner SCOTT and an empty ParentOwner, the parent is
    // taken to be SCOTT's.
    return key.ParentOwner.isEmpty() ? key.Owner : key.ParentOwner;
}

} // namespace

TObjectKey::TObjectKey(TOraDatabase* database, ObjectKind kind, QString name, QString owner)
    : Kind(kind), Name(std::move(name)), Owner(std::move(owner)), m_database(database)
{
}

TObjectKey TObjectKey::Of(const TOraCollectionItemBase& item)
{
    return TExplorerObjectMaker().KeyOf(item);
}

void TObjectKey::SetDatabase(TOraDatabase* database)
{
    m_database = database;
}

TObjectKey TObjectKey::WithDatabase(TOraDatabase* database) const
{
    TObjectKey key = *this;
    key.SetDatabase(database);
    return key;
}

void TObjectKey::SetParent(ObjectKind kind, const QString& name, const QString& owner)
{
    ParentKind = kind;
    ParentName = name;
    ParentOwner = owner;
}

QString TObjectKey::GetCaption() const
{
    return Server().BuildQualifiedName(Kind, IsNamedWithin(*this) ? ParentOwnerOf(*this) : Owner, Name, ParentName);
}

QString TObjectKey::GetFullName() const
{
    return Server().BuildQualifiedName(Kind, Owner, Name);
}

QString TObjectKey::GetQualifiedName() const
{
    // Kinds outside a schema drop their owner here, even when the key has one.
    const QString owner = IsSchemaObjectKind(Kind) ? Owner : QString();
    // A link's name has its own quoting, and the public owner is written as it is, without quotes.
    if (Kind == ObjectKind::DatabaseLink)
        return JoinNameParts(owner == PublicOwner ? owner : QuoteQualifiedName(owner), QuoteLinkName(Name));
    return QuoteQualifiedName(Name, owner);
}

QString TObjectKey::GetParentCaption() const
{
    return ParentName.isEmpty() ? QString() : GetParent().GetCaption();
}

TObjectKey TObjectKey::GetParent() const
{
    // A key made from typed text has a parent name but no parent kind, so the usual parent of its
    // kind stands in.
    return {m_database, ParentKind == ObjectKind::None ? Server().GetParentKind(Kind) : ParentKind, ParentName,
            ParentOwnerOf(*this)};
}

TOraCollectionItemBase* TObjectKey::FindMetaObject() const
{
    return Server().FindObjectByExplorerObject(*this);
}

bool TObjectKey::IsSameObject(const TObjectKey& other) const
{
    if (Name != other.Name || Database() != other.Database())
        return false;
    // One key of such a kind is enough to compare by parent, so the answer is the same whichever
    // of the two keys is asked.
    if (IsNamedWithin(*this) || IsNamedWithin(other))
        return ParentName == other.ParentName && ParentOwnerOf(*this) == ParentOwnerOf(other);
    return Owner == other.Owner;
}

size_t qHash(const TObjectKey& key, size_t seed)
{
    // Must use the parts that the comparison uses. A column with ParentOwner SCOTT equals one with
    // an empty ParentOwner and Owner SCOTT, and both hash SCOTT.
    if (IsNamedWithin(key))
        return qHashMulti(seed, int(key.Kind), key.Name, key.ParentName, ParentOwnerOf(key));
    return qHashMulti(seed, int(key.Kind), key.Name, key.Owner);
}

TObjectKey ParseTypedObjectName(TOraDatabase* database, const QString& typed, ObjectKind kind)
{
    // The schema serves twice, as the owner of the object and, when a parent is named, as the
    // owner of that parent.
    const TObjectNameParts parts = Server().GetObjectDisplayName(kind, typed);
    TObjectKey key(database, kind, parts.Name, parts.Schema);
    // A typed name does not tell whether the parent is a table or a view.
    if (!parts.ParentName.isEmpty())
        key.SetParent(ObjectKind::None, parts.ParentName, parts.Schema);
    return key;
}

} // namespace quillon
