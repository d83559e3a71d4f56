#pragma once

#include <QString>

#include <vector>

namespace quillon {

/// What an entry of a change list stands for.
enum class Change {
    None = 0,
    Create = 1,
    Drop = 2,
    Rename = 3,
    Alter = 4,
    LiteralSQL = 5,
    Applied = 7,  ///< a mark that empties the list
    Compiled = 8, ///< a mark that empties the list
    Unused = 9,
    Content = 10,
    Comment = 12,
};

struct TModifyEntry {
    Change Kind = Change::None;
    QString Name{};
    int Code = 0;  ///< which part was altered; each kind numbers its own from 100001
    QString SQL{}; ///< the statement of a LiteralSQL entry
};

/// The pending changes of one metadata object, in the order they were made.
class TModifyList {
public:
    virtual ~TModifyList() = default;

    /// The index of the new entry, or -1 when the list's rules refuse it.
    virtual int Add(TModifyEntry entry);
    void Delete(int index);
    void DeleteType(Change kind);
    void Clear() { m_entries.clear(); }

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    bool HasType(Change kind) const;
    bool HasChangeCode(int code) const;

    const TModifyEntry& operator[](int index) const { return m_entries.at(index); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<TModifyEntry> m_entries;
};

/// The ordinary list: it holds each change once, a pending create covers all alterations, and a drop replaces
/// everything before it.
class TOraModifyList : public TModifyList {
public:
    int Add(TModifyEntry entry) override;

private:
    bool Accepts(const TModifyEntry& entry) const;
};

/// A list that also takes repeated and nameless entries.
class TOraNoCheckModifyList : public TModifyList {
public:
    int Add(TModifyEntry entry) override;
};

} // namespace quillon
