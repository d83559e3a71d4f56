/*
 * Turns a stored caption back into an object key. Find sends a kind with a list of its own to
 * Listed, which fills a hash per kind at the first request, and a part to FindPart, which walks
 * the lists of its possible parents through the same cache.
 */
#include "server/stored_objects.h"

#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "server/server.h"

namespace quillon {

std::optional<TObjectKey> TStoredObjects::Find(ObjectKind kind, const QString& caption)
{
    if (!m_database)
        return std::nullopt;
    if (Server().IsNamedByParent(kind))
        return FindPart(kind, caption);
    const QHash<QString, TObjectKey>& listed = Listed(kind);
    const auto found = listed.constFind(caption);
    return found == listed.cend() ? std::nullopt : std::optional(*found);
}

const QHash<QString, TObjectKey>& TStoredObjects::Listed(ObjectKind kind)
{
    // A std::map leaves its nodes in place, so the reference handed out stays valid while other
    // kinds are added.
    const auto [place, added] = m_listed.try_emplace(kind);
    // A disconnected database is not asked.
    TOraCollectionBase* items = added && m_database && m_database->IsConnected()
                                    ? m_database->GetCollection(ObjectKindToCollectionKind(kind))
                                    : nullptr;
    if (items) {
        for (const TOraCollectionItemBase& item : items->EnsureNamesRefreshed()) {
            const TObjectKey key = TObjectKey::Of(item);
            place->second.insert(key.GetCaption(), key);
        }
    }
    return place->second;
}

std::optional<TObjectKey> TStoredObjects::FindPart(ObjectKind kind, const QString& caption)
{
    // A column may be a view's too.
    QList<ObjectKind> parentKinds{Server().GetParentKind(kind)};
    if (kind == ObjectKind::Field)
        parentKinds << ObjectKind::View;
    for (const ObjectKind parentKind : parentKinds) {
        for (const TObjectKey& parent : Listed(parentKind)) {
            const QString ending = Server().BuildQualifiedName(kind, parent.Owner, QString(), parent.Name);
            // The caption must be longer than the ending, so a part without a name is not looked
            // up.
            if (caption.size() <= ending.size() || !caption.endsWith(ending))
                continue;
            TObjectKey key(m_database, kind, caption.chopped(ending.size()), parent.Owner);
            key.SetParent(parent.Kind, parent.Name, parent.Owner);
            // A matching ending is no proof yet; when the parent lacks such a part, the search
            // goes on.
            if (key.FindMetaObject())
                return key;
        }
    }
    return std::nullopt;
}

} // namespace quillon
