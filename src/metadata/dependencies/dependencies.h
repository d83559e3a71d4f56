#pragma once

#include "foundation/kinds.h"

#include <QString>

#include <functional>
#include <vector>

namespace quillon {

class TOraCollectionItemBase;
class TOraDatabase;

/// The kind of the objects of a dictionary type word; None for a word that no kind has.
CollectionKind TypeWordToCollectionKind(const QString& typeWord);

/// An object at one end of a dependency.
struct TOraDependency {
    QString Owner{}; ///< for a FOREIGN KEY, the name of the table that has it
    QString Name{};
    QString Type{};
    QString LinkName{}; ///< the database link of a remote object; for an INDEX, the name of its table

    /// Null when the database has no such object, or does not show it.
    TOraCollectionItemBase* FindMetaItem(TOraDatabase& database) const;
    bool operator==(const TOraDependency&) const = default;
};

/// What an object uses and what uses it. Beside the dictionary's dependencies these are the owning user, and for a
/// table the tables it references, its indexes, and the referencing tables followed by their foreign keys.
class TOraDependencies {
public:
    static TOraDependencies Load(const TOraCollectionItemBase& item, const std::function<void(int)>& onProgress);
    static int EstimateCount(const TOraCollectionItemBase& item);

    const std::vector<TOraDependency>& GetUses() const { return m_uses; }
    const std::vector<TOraDependency>& GetUsedBy() const { return m_usedBy; }
    /// Whether there is an entry other than the owning user, which every schema object has.
    bool HasRecordedDependencies() const;

private:
    std::vector<TOraDependency> m_uses;
    std::vector<TOraDependency> m_usedBy;
};

/// The dependencies of all schemas that a database shows.
class TOraAllDependencies {
public:
    struct TPair {
        TOraDependency Dependent;
        TOraDependency Referenced;
    };

    /// Unless `raw`, what an index or a table's or view's trigger uses counts as used by its table or view.
    /// `onProgress` is told the number of rows so far, and may end the load by throwing.
    TOraAllDependencies(TOraDatabase& database, bool raw, const std::function<void(int)>& onProgress = {});

    int GetCount() const { return static_cast<int>(m_pairs.size()); }
    const TOraDependency& GetDependent(int index) const { return m_pairs.at(index).Dependent; }
    const TOraDependency& GetReferenced(int index) const { return m_pairs.at(index).Referenced; }
    auto begin() const { return m_pairs.begin(); }
    auto end() const { return m_pairs.end(); }

private:
    void MoveToTables(TOraDatabase& database);

    std::vector<TPair> m_pairs;
};

} // namespace quillon
