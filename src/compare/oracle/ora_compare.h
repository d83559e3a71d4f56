#pragma once

#include "compare/model/compare_engine.h"
#include "foundation/kinds.h"

#include <map>

namespace quillon {

class TOraCollectionItemBase;
class TOraDatabase;

/// The Oracle compare options: every kind registered with its properties, and the parents of the sub-kinds.
class TnewOraCompareOptions : public TgvnCompareOptions {
public:
    TnewOraCompareOptions();

    bool CompareInvalid = false;
    /// Off: a table that holds rows, or a column that holds values, is never dropped by a script.
    bool DropObjectsWithData = false;

    void Assign(const TgvnCompareOptions& source) override;
    void LoadFromStorage(const TIniFile& storage, const QString& section) override;
    void SaveToStorage(TIniFile& storage, const QString& section) const override;
};

/// How one property of a kind is shown, compared and copied.
struct TOraPropertyAccess {
    std::function<QString(TMetaObject&)> Show;
    std::function<bool(TMetaObject&, TMetaObject&)> Equal;
    std::function<void(TMetaObject& source, TMetaObject& target)> Copy;
};

/// A kind of the Oracle compare: a row of the member table. Items and collections of every kind share one class,
/// which reads what differs from here.
struct TOraCompareKind {
    int ObjectType = 0;
    CollectionKind Collection = CollectionKind::None; ///< for a kind of the database; None for a sub-kind
    std::map<int, TOraPropertyAccess> Properties;
    /// A difference in one of these cannot be altered: the object is dropped and created again.
    std::vector<int> RecreatedBy;
    /// The sub-kinds and the collection of each in an owner object.
    struct TSubKind {
        int ObjectType;
        std::function<TMetaNamedItemCollection*(TMetaObject&)> Collection;
    };
    std::vector<TSubKind> SubKinds;
    /// A primary key pairs with the other table's primary key whatever the names (constraints).
    bool PairsPrimaryKeys = false;
    /// Objects with names that the server generated stay out (indexes).
    bool LeavesOutGeneratedNames = false;
    /// Objects that stand for another kind's and are compared there (the tables of queues).
    std::function<bool(TMetaNamedItem&)> LeavesOut;
    int CreateStage = 0;
    /// Off for schemas: a schema is a user, which is compared and made as one; a pair of schemas only shows which
    /// side lacks one.
    bool Scripted = true;
    /// Its drop may destroy data (tables, columns).
    bool HoldsData = false;
    /// A right of a user or role (a privilege, a role, a quota) is given and taken by statements of its own, apart
    /// from the change script of its owner.
    std::function<QString(TMetaObject&)> Grant;
    std::function<QString(TMetaObject&)> Revoke;
    /// A changed right is revoked before it is given again: an admin option is taken away no other way.
    bool RevokedOnChange = false;
    /// Its sub-objects are objects of the server apart from it, made after it by statements of their own (the jobs
    /// of a job class, the windows of a window group), and dropped before it where they go with it (jobs; a window
    /// outlives its group).
    bool CreatesSubObjects = false;
    bool DropsSubObjects = false;
    /// Compared only where both databases read the DBA views of the dictionary; elsewhere every property of it is
    /// shown empty and counts as different, and nothing of it is copied (users, tablespaces).
    bool ReadsCatalog = false;
    /// Readies the destination's database for the creation statement of an object copied from `source`, and gives
    /// back what undoes that.
    std::function<std::function<void()>(TMetaObject& object, TOraDatabase& source)> PrepareCreate;
};

/// The kind of an object type; null for a type that the Oracle compare does not serve.
const TOraCompareKind* FindOraCompareKind(int objectType);

class TOraCompareItem : public TgvnCompareItem {
public:
    TOraCompareItem(TgvnCompareItemsCollection& collection, const TOraCompareKind& kind)
        : TgvnCompareItem(&collection), m_kind(kind)
    {
    }

    const TOraCompareKind& Kind() const { return m_kind; }

    bool IsSystemObject() override;
    void ChangeSchemaReferences(TMetaNamedItem& object, const QString& oldSchema, const QString& newSchema) override;
    bool HasSubCollections() override { return true; }
    void CreateSubCollections() override;
    int GetCreateStage() override { return m_kind.CreateStage; }
    bool MustRecreate(int direction) override;
    bool ComparesProperty(int propertyId) const override;
    void AddDropScript(TMetaObject& object, int direction) override;
    void AddAlterScript(TMetaObject& object, int direction) override;
    void AddCreateScript(TMetaObject& object, int direction) override;
    void CompareProperty(PropertyMode mode, TMetaObject* source, QString& result, int propertyId,
                         TMetaObject* target) override;

private:
    bool HoldsData(TMetaObject& object);
    bool BothReadCatalog();
    /// The statements of the sub-objects of an object that is made or dropped.
    void AddSubObjectScripts(TMetaObject& object, int direction, ScriptKind kind);
    /// The default roles of a user whose role grant is given or changed, as the source's grantee has them.
    void AddDefaultRoles(TMetaObject& object, int direction, bool granted);

    const TOraCompareKind& m_kind;
};

class TOraCompareItemsCollection : public TgvnCompareItemsCollection {
public:
    TOraCompareItemsCollection(const TOraCompareKind& kind, TgvnCompareItem& ownerItem);

    bool IsObjectIncluded(TMetaNamedItem& object) override;
    bool IsComparableObject(TMetaNamedItem* object) override;
    bool NeedsFiltering() const override;
    bool IsSchemaItem(TMetaNamedItem& object) override;
    TMetaNamedItem* FindSpecialMatch(TMetaNamedItem& object, TMetaNamedItemCollection& other,
                                     const QString& schema) override;
    void RefreshCollection(TMetaNamedItemCollection& collection) override;

private:
    const TOraCompareKind& m_kind;
};

/// The root of an Oracle run: the two databases and their kinds in a fixed order.
class TOraDatabaseItem : public TgvnDatabaseItem {
public:
    TOraDatabaseItem(TOraDatabase& source, TgvnCompareOptions& options, TOraDatabase& target);

    QStringList SchemaNames;

    QString GetObjectName(int side) override;
    void CreateSubCollections() override;
    void AddOrderedScripts(int direction, const TgvnSortedItems& all, TgvnDepsCalculator& calculator) override;
    std::unique_ptr<TgvnDepsCalculator> CreateDepsCalculator() override;
    void BeforeFinalScript(int direction, const TgvnSortedItems& all) override;
    void PrepareCompare() override;
    QString GetSideCaption(int side) override;
};

class TOraDepsCalculator : public TgvnDepsCalculator {
public:
    using TgvnDepsCalculator::TgvnDepsCalculator;

    void LoadDependencies(TgvnDepsCalculatorItems& items, int side) override;
    TMetaObject* GetDependencyObject(TMetaObject* object) override;
};

class TOraComparerClassFactory : public TComparerClassFactory {
public:
    int GetObjectType(const TMetaObject& object) const override;
};

/// The compare of two Oracle databases. Installs the Oracle captions of the information tables.
class TOraDatabaseComparer : public TDatabaseComparer {
public:
    TOraDatabaseComparer();

    /// Given to the run's options when it starts.
    bool DropObjectsWithData = false;

protected:
    void CreateDatabaseItem() override;
    TComparerClassFactory& ClassFactory() override { return m_factory; }
    std::vector<int> CreateServerLevelTypes() override;

private:
    TOraComparerClassFactory m_factory;
};

/// Reloads what a compare of the database reads, kind by kind (Java sources included), telling `step` the caption of
/// each collection before it is read. Server-level kinds are only listed by name unless `serverTypes`.
void RefreshCompareDatabase(TOraDatabase& database, bool serverTypes,
                            const std::function<void(const QString& caption)>& step = {});

/// The connect-descriptor caption "service on host" of a database name, or nothing for a plain alias.
QString DescriptorCaption(const QString& databaseName);

} // namespace quillon
