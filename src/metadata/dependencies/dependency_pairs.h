#pragma once

#include "metadata/dependencies/dependencies.h"

namespace quillon {

/// The whole database's dependencies as pairs sorted by the dependent object, so that what one object uses is found by
/// binary search. Objects are named by owner, name and type, so that the list serves any copy of the database.
class TPackedDepList {
public:
    void AddPair(const TOraDependency& dependent, const TOraDependency& referenced);
    /// By the dependent object, descending; the pairs of one object lie together.
    void Sort();
    /// The index of the last pair of the object; -1 when it has none.
    int FindLast(const TOraDependency& dependent) const;
    /// Appends what the object uses, from its last pair backwards; with `remove` its pairs leave the list.
    void ExtractReferenced(const TOraDependency& dependent, std::vector<TOraDependency>& result, bool remove);
    /// The pairs of the graph, then sorted.
    void LoadFromGraph(const TOraAllDependencies& graph);

    int Count() const { return static_cast<int>(m_pairs.size()); }

private:
    std::vector<TOraAllDependencies::TPair> m_pairs;
};

} // namespace quillon
