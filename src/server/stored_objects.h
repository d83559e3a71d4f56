#pragma once

#include "server/object_key.h"

#include <QHash>

#include <map>
#include <optional>

namespace quillon {

/// Finds the objects that windows and favourites are stored under: their captions, a form older than the keys, which
/// the store keeps. A stored caption is never split: it is compared with the captions that the keys of the database's
/// objects make, each kind read once. GUI thread only.
class TStoredObjects {
public:
    explicit TStoredObjects(TOraDatabase& database) : m_database(&database) {}

    /// Nothing when the database lists no object of the kind with that caption.
    std::optional<TObjectKey> Find(ObjectKind kind, const QString& caption);
    /// The captions of the objects of a kind that has a list of its own; empty for another, and while the database is
    /// not connected.
    const QHash<QString, TObjectKey>& Listed(ObjectKind kind);

private:
    /// A part of a table or view, whose caption ends in its parent's: "PK on SCOTT.EMP".
    std::optional<TObjectKey> FindPart(ObjectKind kind, const QString& caption);

    Handle<TOraDatabase> m_database;
    std::map<ObjectKind, QHash<QString, TObjectKey>> m_listed;
};

} // namespace quillon
