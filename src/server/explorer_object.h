#pragma once

#include "foundation/checked_handle.h"
#include "foundation/kinds.h"
#include "metadata/database/tunnel_options.h"

#include <QMetaType>
#include <QPointer>
#include <QWidget>

namespace quillon {

class TOraCollectionItemBase;
class TOraDatabase;

/// Names an object, or whatever else an explorer node stands for, without holding it: a value that stays good across
/// refreshes. Names are as the dictionary has them, without quotes.
class TExplorerObject {
public:
    static constexpr int LocalStorage = -1;
    static constexpr unsigned PartitionedTable = 8;
    static constexpr unsigned ObjectTable = 16;
    static constexpr unsigned NestedTable = 32;

    TExplorerObject() = default;
    TExplorerObject(TOraDatabase* database, ObjectKind kind, QString name = {}, QString owner = {});
    static TExplorerObject CreateFromItem(const TOraCollectionItemBase& item);
    /// From a caption or a full name, whose parts may be quoted.
    static TExplorerObject CreateByName(TOraDatabase* database, const QString& fullName, ObjectKind kind);
    static TExplorerObject CreateForHost(const QString& host, TDBConnectionType connectionType, int port = 0);

    /// Null when there is none, or when it has been unregistered.
    TOraDatabase* Database() const { return m_database; }
    void SetDatabase(TOraDatabase* database);
    void SetParent(ObjectKind kind, const QString& name, const QString& owner);
    /// Takes the name, and the other parts that the text gives, from a caption or a full name.
    void SetObjectName(const QString& fullName);

    /// What windows are called and found by: "SCOTT.EMP", "ENAME on SCOTT.EMP", "USERS".
    QString GetCaption() const;
    /// OWNER.NAME for an object of a schema, else the name; never quoted.
    QString GetFullName() const;
    /// The same for SQL, quoted where needed.
    QString GetQualifiedName() const;
    /// Empty without a parent.
    QString GetParentCaption() const;
    TExplorerObject GetParent() const;

    /// Null when the database has no such object. It may ask the server.
    TOraCollectionItemBase* FindMetaObject() const;

    ObjectKind Kind = ObjectKind::None;
    QString Name;  ///< for a script or its folder, the path; for a host, its name
    QString Owner; ///< for a favourite query, the path of its folder
    /// None also for an index or trigger that is meant as an entry of the database's list, not as a part of its table.
    ObjectKind ParentKind = ObjectKind::None;
    QString ParentName;
    QString ParentOwner;
    QString DisplayName; ///< where the node shows another text than the name

    bool IsValid = true;
    bool IsEnabled = true;
    unsigned TableFlags = 0; ///< a TableStructure, plus the flags above

    // A host.
    TDBConnectionType ConnectionType = TDBConnectionType::dbctDirect;
    int Port = 0;

    // A favourite query.
    QString SQL;
    int StorageID = LocalStorage; ///< its row in the database's table; 0 until it has one

    /// A place to mark in the object's text, counted from 1; 0 for none.
    int MarkLine = 0;
    int MarkColumn = 0;
    /// For the explorer's own use.
    int State = 0;
    /// An entry of the window list.
    QPointer<QWidget> Window;

private:
    Handle<TOraDatabase> m_database;
};

using TOraExplorerObject = TExplorerObject;

// The texts of a descriptor that is made from a name.
QString GetQualifiedObjectName(TOraDatabase* database, const QString& name, ObjectKind kind);
QString GetObjectFullName(TOraDatabase* database, const QString& name, ObjectKind kind);
QString GetExplorerObjectCaption(TOraDatabase* database, const QString& name, ObjectKind kind);

} // namespace quillon

Q_DECLARE_METATYPE(quillon::TExplorerObject)
