/*
 * Holds dependency pairs in one vector, sorted in descending order of the dependent's owner, name
 * and type. AddPair only appends, so Sort must run before FindLast and ExtractReferenced, whose
 * searches need equal keys side by side; LoadFromGraph does both steps. Link names take no part in
 * the key.
 */
#include "metadata/dependencies/dependency_pairs.h"

#include <algorithm>

namespace quillon {
namespace {

auto KeyOf(const TOraDependency& object)
{
    // A tuple of references, so it must not outlive the object.
    return std::tie(object.Owner, object.Name, object.Type);
}

} // namespace

void TPackedDepList::AddPair(const TOraDependency& dependent, const TOraDependency& referenced)
{
    m_pairs.push_back({dependent, referenced});
}

void TPackedDepList::Sort()
{
    // Stable, so that the pairs of one object keep the order in which they were added.
    std::stable_sort(m_pairs.begin(), m_pairs.end(), [](const auto& left, const auto& right) {
        return KeyOf(right.Dependent) < KeyOf(left.Dependent);
    });
}

int TPackedDepList::FindLast(const TOraDependency& dependent) const
{
    // The first pair past the object's, in descending order.
    const auto after =
        std::upper_bound(m_pairs.begin(), m_pairs.end(), dependent,
                         [](const auto& key, const auto& pair) { return KeyOf(pair.Dependent) < KeyOf(key); });
    if (after == m_pairs.begin() || KeyOf(std::prev(after)->Dependent) != KeyOf(dependent))
        return -1;
    // With dependents C, B, B, A, a search for B stops at position 3 and returns 2.
    return static_cast<int>(std::distance(m_pairs.begin(), after)) - 1;
}

void TPackedDepList::ExtractReferenced(const TOraDependency& dependent, std::vector<TOraDependency>& result,
                                       bool remove)
{
    int last = FindLast(dependent);
    int first = last;
    // Walks back from the last pair: for B in C, B, B, A it ends with first at 0, so the erase
    // below takes positions 1 and 2.
    for (; first >= 0 && KeyOf(m_pairs[first].Dependent) == KeyOf(dependent); --first)
        result.push_back(m_pairs[first].Referenced);
    if (remove && last >= 0)
        m_pairs.erase(m_pairs.begin() + first + 1, m_pairs.begin() + last + 1);
}

void TPackedDepList::LoadFromGraph(const TOraAllDependencies& graph)
{
    for (const TOraAllDependencies::TPair& pair : graph) {
        // Pairs with a nameless end are left out.
        if (!pair.Dependent.Name.isEmpty() && !pair.Referenced.Name.isEmpty())
            AddPair(pair.Dependent, pair.Referenced);
    }
    Sort();
}

} // namespace quillon
