/*
 * Keeps an object's pending changes in a vector and decides which entries are worth storing. The
 * two derived lists override Add, filter by kind and what is already pending, and pass accepted
 * entries down to the base Add, which alone appends. A result of -1 means the entry was not
 * stored, though it may still have emptied the list.
 */
#include "metadata/model/modify_list.h"

#include <algorithm>

namespace quillon {
namespace {

bool IsMark(Change kind)
{
    return kind == Change::Applied || kind == Change::Compiled;
}

bool MayFollowCreate(Change kind)
{
    return kind == Change::LiteralSQL || kind == Change::Comment;
}

} // namespace

int TModifyList::Add(TModifyEntry entry)
{
    m_entries.push_back(std::move(entry));
    return Count() - 1;
}

void TModifyList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_entries.erase(m_entries.begin() + index);
}

void TModifyList::DeleteType(Change kind)
{
    std::erase_if(m_entries, [kind](const TModifyEntry& entry) { return entry.Kind == kind; });
}

bool TModifyList::HasType(Change kind) const
{
    return std::any_of(begin(), end(), [kind](const TModifyEntry& entry) { return entry.Kind == kind; });
}

bool TModifyList::HasChangeCode(int code) const
{
    return std::any_of(begin(), end(), [code](const TModifyEntry& entry) { return entry.Code == code; });
}

int TOraModifyList::Add(TModifyEntry entry)
{
    // Judged before the list is cleared, since the answer depends on what is pending. With a
    // Create pending, a named Drop is refused and the list still emptied, so the two cancel out;
    // with just an Alter pending, the Drop becomes the single entry at index 0.
    const bool accepted = Accepts(entry);
    if (entry.Kind == Change::Drop || IsMark(entry.Kind))
        Clear();
    return accepted ? TModifyList::Add(std::move(entry)) : -1;
}

bool TOraModifyList::Accepts(const TModifyEntry& entry) const
{
    const Change kind = entry.Kind;
    if (kind == Change::None || kind == Change::Unused || IsMark(kind))
        return false;
    if (kind == Change::LiteralSQL)
        return true;
    if (HasType(Change::Create) && !MayFollowCreate(kind))
        return false;
    if (entry.Name.isEmpty() && kind != Change::Create && kind != Change::Comment)
        return false;
    if (kind == Change::Drop)
        return true;
    // Content counts as the same change whatever its name or code; other kinds must match in name
    // and code as well.
    return std::none_of(begin(), end(), [&](const TModifyEntry& held) {
        return held.Kind == kind && (kind == Change::Content || (held.Name == entry.Name && held.Code == entry.Code));
    });
}

int TOraNoCheckModifyList::Add(TModifyEntry entry)
{
    if (IsMark(entry.Kind)) {
        Clear();
        return -1;
    }
    if (HasType(Change::Create) && entry.Kind != Change::Drop && !MayFollowCreate(entry.Kind))
        return -1;
    return TModifyList::Add(std::move(entry));
}

} // namespace quillon
