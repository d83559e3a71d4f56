#pragma once

#include "compare/model/compare_options.h"
#include "foundation/checked_handle.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace quillon {

class TMetaDatabase;
class TMetaNamedItem;
class TMetaNamedItemCollection;
class TMetaObject;
class TgvnCompareItem;
class TgvnCompareItemsCollection;
class TgvnDatabaseItem;
class TgvnDepsCalculator;

// The product-neutral schema compare: pairs the objects of two databases kind by kind, asks each pair for the
// statements that make the destination of a direction like its source, and orders all statements by dependencies.
// Side 0 is the first database, side 1 the second; direction d changes side 1 - d to match side d. A run lives on one
// worker thread and changes the metadata of both databases only in memory, restoring each pair after its statements.

enum class CompareResult : std::uint8_t { Equal = 0, Different = 1, OnlyInSide0 = 2, OnlyInSide1 = 3, NotCompared = 4 };
enum class PropertyMode { Show = 0, Compare = 1, Copy = 2 };

struct TgvnBaseScript {
    QString Text;
    TgvnCompareItem* Owner = nullptr;
};

struct TgvnItemScript : TgvnBaseScript {
    ScriptKind Kind = ScriptKind::Create;
    int Phase = 1; ///< 0 to 7
    bool Emitted = false;
    int Stage = 0;
};

/// The statements of one item for one direction. A text that is empty after trimming is not added.
class TgvnItemScriptList {
public:
    explicit TgvnItemScriptList(TgvnCompareItem& owner) : m_owner(owner) {}

    void AddScript(const QString& text, ScriptKind kind, int phase, int stage);
    void InsertScript(int index, const QString& text, ScriptKind kind, int phase, int stage);
    int Count() const { return static_cast<int>(m_scripts.size()); }
    bool IsEmpty() const { return m_scripts.empty(); }
    TgvnItemScript& operator[](int index) const { return *m_scripts[index]; }
    bool HasPhase(int phase) const { return (m_phases >> phase) & 1; }

private:
    TgvnCompareItem& m_owner;
    std::vector<std::unique_ptr<TgvnItemScript>> m_scripts;
    unsigned m_phases = 0;
};

/// The collections of an item's sub-kinds, or of the root's kinds.
class TgvnCompareCollectionsList {
public:
    explicit TgvnCompareCollectionsList(TgvnCompareItem& owner) : m_owner(owner) {}

    TgvnCompareItemsCollection& AddCollection(std::unique_ptr<TgvnCompareItemsCollection> collection,
                                              TMetaNamedItemCollection* side0, TMetaNamedItemCollection* side1);
    void Clear() { m_collections.clear(); }
    int Count() const { return static_cast<int>(m_collections.size()); }
    TgvnCompareItemsCollection& Items(int index) const { return *m_collections[index]; }
    auto begin() const { return m_collections.begin(); }
    auto end() const { return m_collections.end(); }
    TgvnCompareItem& Owner() const { return m_owner; }

private:
    TgvnCompareItem& m_owner;
    std::vector<std::unique_ptr<TgvnCompareItemsCollection>> m_collections;
};

/// One pair of objects of one kind.
class TgvnCompareItem {
public:
    explicit TgvnCompareItem(TgvnCompareItemsCollection* collection);
    TgvnCompareItem(const TgvnCompareItem&) = delete;
    TgvnCompareItem& operator=(const TgvnCompareItem&) = delete;
    virtual ~TgvnCompareItem();

    std::array<std::unique_ptr<TgvnItemScriptList>, 2> Scripts;
    CompareResult Result = CompareResult::NotCompared;
    std::vector<int> DiffIds;
    int PendingCount = 0;
    bool Excluded = false;

    TMetaObject* Object(int side) const { return m_objects[side].Get(); }
    TMetaNamedItem* NamedObject(int side) const;
    void SetObject(int side, TMetaObject* object);
    TgvnCompareItemsCollection* Collection() const { return m_collection; }
    TgvnCompareCollectionsList* SubCollections() const { return m_subCollections.get(); }
    TgvnDatabaseItem& GetDatabaseItem();
    /// The options of the item's kind; null for the root.
    TgvnCompareOptionsCollection* KindOption();

    virtual QString GetObjectDDL(int side);
    virtual int GetCreatePhase() { return 1; }
    virtual int GetCreateStage() { return 0; }
    virtual int GetDropStage() { return 0; }
    virtual int GetAlterStage() { return 0; }
    virtual void AddDropScript(TMetaObject& object, int direction);
    virtual void AddAlterScript(TMetaObject& object, int direction);
    virtual void AddCopyScript(TMetaNamedItemCollection& destination, TMetaNamedItem& source, const QString& schema,
                               int direction);
    virtual void AddCreateScript(TMetaObject& object, int direction);
    virtual QString GetObjectName(int side);
    virtual int GetObjectCount() { return 1; }
    virtual bool IsSystemObject();
    virtual bool MustRecreate(int /*direction*/) { return false; }
    virtual void AfterCompare() {}
    virtual void AfterScript(int /*direction*/) {}
    virtual void MarkCircularDependency(int direction);
    virtual TMetaNamedItem& NewObject(TMetaNamedItemCollection& collection);
    virtual void ChangeSchemaReferences(TMetaNamedItem& /*object*/, const QString& /*oldSchema*/,
                                        const QString& /*newSchema*/)
    {
    }
    virtual void BeforeCompare(int /*direction*/) {}
    virtual bool CanCompareSubCollection(TgvnCompareItemsCollection& /*collection*/) { return true; }
    virtual bool IsExcluded() { return Excluded; }
    virtual bool HasSubCollections() = 0;
    virtual void CreateSubCollections();
    /// Show: Result is the display text of source's value. Compare: "T" when equal. Copy: source's value into target.
    virtual void CompareProperty(PropertyMode mode, TMetaObject* source, QString& result, int propertyId,
                                 TMetaObject* target);

    /// Whether the item can read the property at all; one that it cannot is left out of the comparison.
    virtual bool ComparesProperty(int propertyId) const;
    bool IsPropertyEqual(int propertyId);
    void CopyProperty(int propertyId, int direction);
    /// The statements of a pair whose objects both exist.
    void BuildScripts(int direction);
    bool HasScripts(int direction) const { return !Scripts[direction]->IsEmpty(); }
    /// The first script's kind, or Create when there is none.
    ScriptKind FirstScriptKind(int direction) const;

private:
    TgvnCompareItemsCollection* m_collection;
    std::array<Handle<TMetaObject>, 2> m_objects;
    std::unique_ptr<TgvnCompareCollectionsList> m_subCollections;
    TgvnDatabaseItem* m_databaseItem = nullptr;
};

/// The pairing hook: answers the counterpart of `object` in `other`.
using TMatchHandler = std::function<TMetaNamedItem*(TMetaNamedItem& object, TMetaNamedItemCollection* other,
                                                    int searchedSide, bool& accept, bool& useDefault)>;

/// The items of one kind.
class TgvnCompareItemsCollection {
public:
    using TItemFactory = std::function<std::unique_ptr<TgvnCompareItem>(TgvnCompareItemsCollection&)>;

    TgvnCompareItemsCollection(TItemFactory createItem, TgvnCompareItem& ownerItem);
    TgvnCompareItemsCollection(const TgvnCompareItemsCollection&) = delete;
    TgvnCompareItemsCollection& operator=(const TgvnCompareItemsCollection&) = delete;
    virtual ~TgvnCompareItemsCollection() = default;

    int OnlyInSide0Count = 0;
    int OnlyInSide1Count = 0;
    int DifferentCount = 0;
    int ObjectType = 0;
    TMatchHandler OnMatch;
    bool DirectionSet = false;
    int Direction = 1;

    int Count() const { return static_cast<int>(m_items.size()); }
    TgvnCompareItem& Item(int index) const { return *m_items[index]; }
    TgvnCompareItem& OwnerItem() const { return m_ownerItem; }
    TgvnDatabaseItem& GetDatabaseItem() const;
    TgvnCompareOptionsCollection* KindOption() const;
    bool IsKindEnabled() const;

    void SetMetaCollections(TMetaNamedItemCollection* side0, TMetaNamedItemCollection* side1);
    TMetaNamedItemCollection* GetMetaCollection(int side) const { return m_metaCollections[side].Get(); }
    TMetaNamedItemCollection* GetDestMetaCollection(int direction) const { return GetMetaCollection(1 - direction); }
    bool AreAllExcluded() const;
    int CountObjects() const;
    void Reset();

    virtual TMetaNamedItem* FindSpecialMatch(TMetaNamedItem& /*object*/, TMetaNamedItemCollection& /*other*/,
                                             const QString& /*schema*/)
    {
        return nullptr;
    }
    virtual bool IsObjectIncluded(TMetaNamedItem& object);
    virtual bool IsComparableObject(TMetaNamedItem* /*object*/) { return true; }
    virtual bool NeedsFiltering() const;
    virtual bool IsItemExcluded(TgvnCompareItem& item) { return item.IsExcluded(); }
    virtual bool IsSchemaItem(TMetaNamedItem& object) = 0;
    virtual void RefreshCollection(TMetaNamedItemCollection& collection);
    virtual TgvnCompareItem& AddItem(TMetaNamedItem* side0, TMetaNamedItem* side1);
    /// Loads both sides and pairs them.
    virtual void Compare();

    void LoadSide(int side);
    void Pair();
    void BuildScripts();
    void BuildDirectionScripts(int direction);

private:
    TMetaNamedItem* FindCounterpart(TMetaNamedItem& object, int searchedSide);
    void LeaveOut(int side, const std::function<bool(TMetaNamedItem&)>& leftOut);

    TItemFactory m_createItem;
    TgvnCompareItem& m_ownerItem;
    std::array<Handle<TMetaNamedItemCollection>, 2> m_metaCollections;
    std::vector<std::unique_ptr<TgvnCompareItem>> m_items;
};

/// Items found by either of their objects, in the order they were added.
class TgvnSortedItems {
public:
    void Add(TgvnCompareItem& item);
    int IndexOfObject(int side, const TMetaObject* object) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    TgvnCompareItem& Items(int index) const { return *m_items[index]; }
    void Clear();

private:
    std::vector<TgvnCompareItem*> m_items;
    std::array<QHash<const TMetaObject*, int>, 2> m_byObject;
};

/// The root item: the two databases, the run's options, and the final script of each direction.
class TgvnDatabaseItem : public TgvnCompareItem {
public:
    TgvnDatabaseItem(TMetaDatabase& side0, TgvnCompareOptions& options, TMetaDatabase& side1);

    TgvnCompareOptions& Options() const { return *m_options; }
    void SetOptions(TgvnCompareOptions& options) { m_options = &options; }
    std::array<std::vector<TgvnBaseScript>, 2> FinalScripts;
    std::function<void(int objectType)> OnCollectionScript;

    QString GetObjectName(int side) override;
    int GetObjectCount() override;
    bool HasSubCollections() override { return true; }
    bool IsSystemObject() override { return false; }

    virtual void AfterCompareAll() {}
    TgvnCompareItem* FindItemByObject(const TgvnSortedItems& sorted, TMetaObject& object);
    virtual QString GetObjectPath(TMetaObject& object);
    virtual void AddOrderedScripts(int direction, const TgvnSortedItems& all, TgvnDepsCalculator& calculator) = 0;
    virtual std::unique_ptr<TgvnDepsCalculator> CreateDepsCalculator() = 0;
    virtual void AfterFinalScript(int /*direction*/, const TgvnSortedItems& /*all*/) {}
    virtual void BeforeFinalScript(int /*direction*/, const TgvnSortedItems& /*all*/) {}
    virtual void PrepareCompare() {}
    virtual QString GetSideCaption(int side);
    virtual void AfterScriptsBuilt() {}

    void CompareAll(const std::vector<int>& typeFilter, const std::function<void(const QString&)>& progress);
    void BuildItemScripts(const std::vector<int>& typeFilter = {});
    void BuildFinalScript(int direction, TgvnDepsCalculator& calculator);
    /// Every item of the enabled kinds, each followed at once by those of its sub-collections.
    void CollectItems(const TgvnCompareCollectionsList& collections, TgvnSortedItems& sorted);
    void EmitPhase(const TgvnSortedItems& all, int phase, int direction);
    void EmitStage(int direction, int stage);
    void Emit(TgvnItemScript& script, int direction);

private:
    TgvnCompareOptions* m_options;
    std::vector<TgvnItemScript*> m_stagedScripts;
};

/// Dependent depends on Referenced.
struct TgvnDepsCalculatorItem {
    TMetaObject* Dependent = nullptr;
    TMetaObject* Referenced = nullptr;
    int DependentType = 0;
    int ReferencedType = 0;
};

/// The dependencies among the objects of one side, found by either end. Deleting moves the last entry into the gap.
class TgvnDepsCalculatorItems {
public:
    void AddDependency(TMetaObject* dependent, int dependentType, int referencedType, TMetaObject* referenced);
    const TgvnDepsCalculatorItem* FindDependent(const TMetaObject* object) const;
    int FindReferenced(const TMetaObject* object) const;
    void DeleteAt(int index);
    /// Deletes every entry whose Referenced is the object, telling `before` each one first; answers how many.
    int DeleteReferencing(const TMetaObject* object, const std::function<void(const TgvnDepsCalculatorItem&)>& before);
    int Count() const { return static_cast<int>(m_items.size()); }
    const TgvnDepsCalculatorItem& operator[](int index) const { return m_items[index]; }

private:
    static void Forget(std::unordered_multimap<const TMetaObject*, int>& index, const TMetaObject* key, int at);

    std::vector<TgvnDepsCalculatorItem> m_items;
    std::unordered_multimap<const TMetaObject*, int> m_byDependent;
    std::unordered_multimap<const TMetaObject*, int> m_byReferenced;
};

/// Orders the items of a run so that an object comes after what it needs.
class TgvnDepsCalculator {
public:
    explicit TgvnDepsCalculator(TgvnDatabaseItem& databaseItem) : m_databaseItem(databaseItem) {}
    virtual ~TgvnDepsCalculator() = default;

    virtual void LoadDependencies(TgvnDepsCalculatorItems& items, int side) = 0;
    /// The object that stands for this one in the dependencies: the table of a column, for instance.
    virtual TMetaObject* GetDependencyObject(TMetaObject* object) { return object; }
    virtual TgvnCompareItem* PickCycleBreaker(const std::vector<TgvnCompareItem*>& remaining, int direction);

    void Calculate(int direction);
    void Calculate(int direction, const TgvnDepsCalculatorItems& deps0, const TgvnDepsCalculatorItems& deps1);
    const TgvnSortedItems& GetOrderedItems(int direction) const { return m_ordered[direction]; }
    TgvnDatabaseItem& DatabaseItem() const { return m_databaseItem; }

private:
    void Order(int direction, const TgvnSortedItems& all, TgvnDepsCalculatorItems sourceDeps,
               TgvnDepsCalculatorItems destDeps);

    TgvnDatabaseItem& m_databaseItem;
    std::array<TgvnSortedItems, 2> m_ordered;
};

/// Maps a metadata object to its object type.
class TComparerClassFactory {
public:
    virtual ~TComparerClassFactory() = default;
    virtual int GetObjectType(const TMetaObject& object) const = 0;
};

/// The driver of one run: made, given its databases and events, executed once, freed.
class TDatabaseComparer {
public:
    TDatabaseComparer() = default;
    TDatabaseComparer(const TDatabaseComparer&) = delete;
    TDatabaseComparer& operator=(const TDatabaseComparer&) = delete;
    virtual ~TDatabaseComparer() = default;

    TMetaDatabase* SourceDatabase = nullptr;
    TMetaDatabase* TargetDatabase = nullptr;
    bool CompareServerTypes = true;
    int Direction = 1;
    bool ComparePairs = false;
    std::vector<TMetaNamedItem*> PairSourceObjects;
    std::vector<TMetaNamedItem*> PairTargetObjects;
    /// One entry per statement, with an empty entry between two statements.
    QStringList Script;

    std::function<void(int collectionCount)> OnStart;
    std::function<void(TDatabaseComparer&)> OnConnectSource;
    std::function<void(TDatabaseComparer&)> OnConnectTarget;
    std::function<void(TDatabaseComparer&, const QString&)> OnProgressText;
    std::function<void(TDatabaseComparer&)> OnAfterItemScripts;
    std::function<void(TDatabaseComparer&)> OnRefresh;
    std::function<void(TDatabaseComparer&)> OnBeforeItemScripts;
    std::function<void(int objectType)> OnCollectionScript;
    TMatchHandler OnMatch;

    /// Runs the whole compare; throws what the metadata layer or a handler throws.
    void Execute();
    TgvnDatabaseItem* DatabaseItem() const { return m_databaseItem.get(); }
    TgvnCompareOptions* Options() const { return m_options.get(); }
    const std::vector<int>& ServerTypes();
    void DisableServerTypes();

protected:
    virtual void CreateDatabaseItem() = 0;
    virtual void CompareCollections();
    virtual void Compare();
    virtual TComparerClassFactory& ClassFactory() = 0;
    virtual std::vector<int> CreateServerLevelTypes() { return {}; }

    std::unique_ptr<TgvnCompareOptions> m_options;
    std::unique_ptr<TgvnDatabaseItem> m_databaseItem;

private:
    void PairGiven(TgvnCompareItemsCollection& collection);

    std::optional<std::vector<int>> m_serverTypes;
};

} // namespace quillon
