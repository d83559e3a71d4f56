#pragma once

#include "foundation/checked_handle.h"
#include "foundation/kinds.h"

#include <QHashFunctions>
#include <QString>

#include <functional>

namespace quillon {

class TOraCollectionItemBase;
class TOraDatabase;

/// What the class of a metadata object tells of where its kind comes from.
enum class KindSource { Report, Constraint, Collection, Database, Nothing };

/// The identity of an object above the metadata layer: the explorer, the class factory, the windows and the routes
/// pass it on and find by it. The parts are as the dictionary has them, without quotes, and nothing is ever parsed out
/// of its texts: a caption, a title or a stored key is made from it where it is shown or stored. A value that stays
/// good across refreshes; GUI thread only, like the database that it names.
class TObjectKey {
public:
    TObjectKey() = default;
    TObjectKey(TOraDatabase* database, ObjectKind kind, QString name = {}, QString owner = {});
    /// The key of a metadata item, with its parent's.
    static TObjectKey Of(const TOraCollectionItemBase& item);

    /// Null when there is none, or when it has been unregistered.
    TOraDatabase* Database() const { return m_database; }
    void SetDatabase(TOraDatabase* database);
    /// The same object in another database.
    TObjectKey WithDatabase(TOraDatabase* database) const;
    void SetParent(ObjectKind kind, const QString& name, const QString& owner);
    bool IsEmpty() const { return Name.isEmpty(); }

    /// What windows are titled and stored by: "SCOTT.EMP", "ENAME on SCOTT.EMP", "USERS".
    QString GetCaption() const;
    /// OWNER.NAME for an object of a schema, else the name; never quoted. For messages.
    QString GetFullName() const;
    /// The same for SQL, quoted where needed.
    QString GetQualifiedName() const;
    /// Empty without a parent.
    QString GetParentCaption() const;
    TObjectKey GetParent() const;

    /// Null when the database has no such object. It may ask the server.
    TOraCollectionItemBase* FindMetaObject() const;

    /// The same object, whatever the kind, as the window of a primary key serves a unique one too. A column, a
    /// constraint or a package member is told by its name and its parent's owner and name; any other object by its
    /// owner and name, so that an index is the same whether it was reached through its table or through the list of
    /// the database's indexes.
    bool IsSameObject(const TObjectKey& other) const;
    /// The same kind and object.
    bool operator==(const TObjectKey& other) const { return Kind == other.Kind && IsSameObject(other); }

    ObjectKind Kind = ObjectKind::None;
    QString Name;  ///< for a script or its folder, the path; for a host, its name
    QString Owner; ///< for a favourite query, the path of its folder
    /// None also for an index or trigger that is meant as an entry of the database's list, not as a part of its table.
    ObjectKind ParentKind = ObjectKind::None;
    QString ParentName;
    QString ParentOwner;

private:
    Handle<TOraDatabase> m_database;
};

/// Equal keys hash alike; the database takes no part, so a key keeps its hash when its database is freed.
size_t qHash(const TObjectKey& key, size_t seed = 0);

/// A name that the user typed, or that SQL text holds: its parts may be quoted, and a sub-object's caption names its
/// parent ("ENAME on SCOTT.EMP"). The one place where a name is split into a key.
TObjectKey ParseTypedObjectName(TOraDatabase* database, const QString& typed, ObjectKind kind);

} // namespace quillon

template <>
struct std::hash<quillon::TObjectKey> {
    size_t operator()(const quillon::TObjectKey& key) const { return quillon::qHash(key); }
};
