#pragma once

#include "metadata/core/collection.h"

#include <unordered_map>

namespace quillon {

/// Brings collections in line with the rows of a list query: an item that is listed again is kept and moved to its
/// row's place, a new row makes an item, and an item without a row is freed unless it is still to be created.
class TOraRefreshingIterator : public TOraQueryIteratorBase {
public:
    /// Finds the collection that a row of a bulk query belongs to; null skips the row.
    using TRouter = std::function<TOraCollectionBase*(const TOraRow&)>;

    /// `collection` is the one being loaded, which hears of the progress.
    explicit TOraRefreshingIterator(TOraCollectionBase& collection);
    ~TOraRefreshingIterator() override;

    void Load();
    /// Fills the sub-collections of one kind of the collection's items by their BuildBulkLoadSQL().
    void LoadSubCollections(const std::vector<TOraCollectionBase*>& collections);
    /// Fills any collections from one query, such as the column lists of the indexes of all tables. Those that get no
    /// row end up empty; all then have their names loaded.
    void LoadMany(const TOraListQuery& query, const std::vector<TOraCollectionBase*>& collections, TRouter route);

private:
    class TMerge;

    void ProcessRow(const TOraRow& row) override;

    TOraCollectionBase& m_collection;
    TOraListQuery m_query;
    bool m_columnsResolved = false;
    TRouter m_route;
    std::unordered_map<TOraCollectionBase*, std::unique_ptr<TMerge>> m_merges;
    TMerge* m_current = nullptr;
};

/// Loads properties objects by their property sets: of one item, of a collection, or of the sub-items of a collection.
/// An item with pending changes is left out of a bulk load, and an item whose load fails stays unloaded.
class TOraPropertySetIterator : public TOraQueryIteratorBase {
public:
    explicit TOraPropertySetIterator(TOraDatabase& database) : TOraQueryIteratorBase(database) {}
    explicit TOraPropertySetIterator(TOraCollectionBase& collection);

    void LoadItem(TOraCollectionItemBase& item);
    void LoadCollection();
    /// Loads the items of sub-collections that were listed in bulk, which then count as fully loaded.
    void LoadSubCollections(const std::vector<TOraCollectionBase*>& collections);

private:
    using TItems = std::vector<TOraCollectionItemBase*>;
    using TSetsOf = TPropertySets (TOraCollectionItemPropertiesBase::*)() const;
    using TFinder = std::function<TOraCollectionItemBase*(const TPropertySet&, const TOraRow&)>;

    static bool BeginLoad(TOraCollectionItemBase& item);
    static void EndLoad(TOraCollectionItemBase& item, bool loaded);
    void LoadInBulk(TItems items, TSetsOf setsOf, const TFinder& find);
    /// Answers the items that got rows.
    TItems RunBulkSet(const TPropertySet& set, int index, const TFinder& find);
    void ProcessRow(const TOraRow& row) override { m_readRow(row); }

    TOraCollectionBase* m_collection = nullptr;
    TRowHandler m_readRow;
};

} // namespace quillon
