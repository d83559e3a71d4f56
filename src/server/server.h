#pragma once

#include "server/base_server.h"
#include "server/explorer_object.h"

#include <memory>

namespace quillon {

class TMetaObject;
class TOraCollectionBase;
class TOraRepository;

/// What a caption or a full name consists of, without quotes.
struct TObjectNameParts {
    QString Schema{};
    QString Name{};
    QString ParentName{};
    bool operator==(const TObjectNameParts&) const = default;
};

/// The server object: what the windows know of Oracle's kinds and names, and how they find an object. Whatever takes a
/// database runs on that database's thread; the repository and the current database belong to the GUI thread. The
/// captions and sets of kinds that need no database are in foundation/kinds.h.
class TOraServer : public TBaseServer {
public:
    // The registered databases (server.cpp).

    std::unique_ptr<TOraRepository> CreateRepository() const;
    /// Makes it the repository of the process, gives it its key, and logs the changes that are applied in it.
    void AttachRepository(TOraRepository& repository);
    /// Completes the registrations that were just loaded.
    void AfterRepositoryLoaded();
    /// Null until one is attached.
    TOraRepository* Repository() const { return m_repository; }
    /// In their stored order.
    QList<TOraDatabase*> Databases() const;
    TOraDatabase* GetCurrentDatabase() const { return m_currentDatabase; }
    void SetCurrentDatabase(TOraDatabase* database);

    /// A registration with the default data options that is in no repository.
    std::unique_ptr<TOraDatabase> CreateDatabase() const;
    void ApplyDefaultDatabaseOptions(TOraDatabase& database) const;
    /// Fills in the folders and log files that are empty. It creates none of them.
    void SetDefaultFolders(TOraDatabase& database) const;
    QString GetDefaultPortText() const { return "1521"; }

    // Kinds (server_kinds.cpp).

    /// The kinds below a database, in the order of their folders.
    QList<ObjectKind> CollectChildKinds(const TOraDatabase& database) const;
    /// The kinds that have a folder below an object.
    QList<ObjectKind> GetSubObjectKinds(ObjectKind parent) const;
    /// The kinds that the metadata search walks.
    QList<ObjectKind> GetSearchKinds(const TOraDatabase& database) const;
    /// The usual parent of a sub-object; None for other kinds.
    ObjectKind GetParentKind(ObjectKind kind) const;
    /// Columns, constraints and package members, whose captions name their parent.
    bool IsNamedByParent(ObjectKind kind) const;
    /// With `subObjects`: whether the options give objects of the kind their sub-object folders.
    bool IsKindShownInExplorer(ObjectKind kind, bool subObjects) const;
    bool KindHasComments(const TOraDatabase* database, CollectionKind kind) const;
    bool IsSameWindowKind(CollectionKind first, CollectionKind second) const;
    bool IsMultiEditKind(ObjectKind kind) const { return kind != ObjectKind::Field; }
    bool IsTableKind(ObjectKind kind) const { return kind == ObjectKind::Table; }
    bool CanDuplicateKind(ObjectKind kind) const;
    bool CanEditNode(const TExplorerObject& object) const;
    bool CanDropNode(const TExplorerObject& object) const { return CanEditNode(object); }
    bool CanCreateInNode(const TExplorerObject& object) const;
    /// By the dictionary's OBJECT_TYPE word; None for another.
    ObjectKind KindOfObjectTypeName(const QString& typeWord) const;
    ObjectKind GetObjectKind(const TMetaObject& object) const { return GetObjectKind(object, GetKindSource(object)); }
    /// It takes casts to find, so that a loop over many objects of one class asks it once.
    KindSource GetKindSource(const TMetaObject& object) const;
    /// `source` is the object's own.
    ObjectKind GetObjectKind(const TMetaObject& object, KindSource source) const;

    // Names (server_names.cpp).

    /// The caption of an object; see TExplorerObject::GetCaption.
    QString BuildQualifiedName(ObjectKind kind, const QString& schema, const QString& name,
                               const QString& parentName = {}) const;
    /// The parts of a name that the user typed (see ParseTypedObjectName). The case of the parts is kept.
    TObjectNameParts GetObjectDisplayName(ObjectKind kind, const QString& typed) const;
    QString GetObjectCaption(const TOraCollectionItemBase& item) const;
    /// A typed, possibly qualified name for SQL, quoted where needed.
    QString ParseObjectName(const QString& name, const TOraDatabase* database) const;
    /// Upper case where the database, by default the current one, folds typed names.
    QString NormalizeNewName(const QString& name, const TOraDatabase* database = nullptr) const;
    /// The program's own table of reports.
    bool IsInternalObjectName(const QString& name) const;
    /// Throws for a name that the connection could not carry and that therefore arrived damaged.
    void CheckUnicodeName(const TOraCollectionItemBase& item) const;

    // Objects (server_objects.cpp). Each answers null, or nothing, without a connected database or such an object.

    TOraCollectionBase* GetKindCollection(CollectionKind kind, TOraDatabase* database, bool refresh = false) const;
    TOraCollectionBase* GetSubObjectCollection(TOraCollectionItemBase& item, CollectionKind kind) const;
    /// Without an owner, the object of the connected user is preferred.
    TOraCollectionItemBase* FindObjectByExplorerObject(const TObjectKey& key) const;
    /// The loaded columns of a table, or else of a view, of that owner and name.
    TOraCollectionBase* GetTableColumns(const TObjectKey& table) const;
    QStringList GetSchemaNames(TOraDatabase* database) const;
    QString GetCurrentSchema(const TOraDatabase* database) const;
    /// Whether a word of SQL text names an object whose name is loaded. It never asks the server.
    bool IsKnownObjectName(TOraDatabase* database, const QString& word) const;
    /// The CREATE script; the object is read first when `refresh` is set or it never was.
    QString GetObjectDDL(const TObjectKey& object, bool refresh) const;

    // The windows that are stored for a database (server_desktop.cpp).

    /// Reopens those that were open when the desktop was saved. One that fails is reported, and the rest still open.
    void RestoreDesktop(TOraDatabase& database) const;
    /// Forgets those of objects that no longer exist, as far as the loaded names tell.
    void PurgeWindowSettings(TOraDatabase& database) const;

    // The dialect.

    QString GetCommitText() const { return "COMMIT;"; }
    QString GetRollbackText() const { return "ROLLBACK;"; }
    QString GetStatementTerminator() const { return ";"; }
    QString AppendStatementTerminator(const QString& statement) const;

private:
    Handle<TOraRepository> m_repository;
    Handle<TOraDatabase> m_currentDatabase;
};

TOraServer& Server();

/// A typed "A"."b" as A.b; unbalanced quotes stay.
QString UnquoteName(const QString& name);

/// Reads an object again. When it was dropped or renamed meanwhile, answers the one that now has its name, or throws.
TOraCollectionItemBase& ReloadMetaObject(TOraCollectionItemBase& item);

} // namespace quillon
