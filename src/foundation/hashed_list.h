#pragma once

#include "foundation/errors.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace quillon {

class EContainerException : public EError {
public:
    using EError::EError;
};

/// An ordered list of distinct objects, which it does not own, that finds, adds and removes one in constant time.
template <typename T>
class THashedList {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T* operator[](int index) const { return m_items[Checked(index)]; }
    const std::vector<T*>& Items() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    /// -1 when the item is absent.
    int IndexOf(const T* item) const { return m_indexes.value(item, -1); }

    bool Contains(const T* item) const { return m_indexes.contains(item); }

    /// The item's index, be it new or present already; -1 for null.
    int Add(T* item)
    {
        if (!item)
            return -1;
        if (const auto found = m_indexes.constFind(item); found != m_indexes.cend())
            return found.value();
        m_indexes.insert(item, Count());
        m_items.push_back(item);
        return Count() - 1;
    }

    /// The last item moves into the gap.
    void Delete(int index)
    {
        const T* deleted = (*this)[index];
        m_items[index] = m_items.back();
        m_indexes[m_items[index]] = index;
        m_indexes.remove(deleted);
        m_items.pop_back();
    }

    /// Deletes an item and answers the index it had; -1 when it is absent.
    int Remove(const T* item)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            Delete(index);
        return index;
    }

    /// The items between the two places shift by one.
    void Move(int from, int to)
    {
        const int low = std::min(Checked(from), Checked(to));
        const int high = std::max(from, to);
        const auto first = m_items.begin();
        std::rotate(first + low, first + (from < to ? low + 1 : high), first + high + 1);
        for (int index = low; index <= high; ++index)
            m_indexes[m_items[index]] = index;
    }

    void Clear()
    {
        m_items.clear();
        m_indexes.clear();
    }

private:
    int Checked(int index) const
    {
        if (index < 0 || index >= Count())
            throw EContainerException("Index out of bounds");
        return index;
    }

    std::vector<T*> m_items;
    QHash<const T*, int> m_indexes;
};

} // namespace quillon
