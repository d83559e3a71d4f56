/*
 * Runs loading, copying, comparison and undo over the linked list of properties that each host
 * keeps. Properties append themselves on construction, and a host's operations walk the list and
 * call the virtual member functions. A group is both host and property, so the same calls descend
 * into its own list.
 */
#include "metadata/core/property.h"

#include "metadata/core/row.h"

#include <cstring>

namespace quillon {

void TPropertyHost::ReadProperties(const TOraRow& row)
{
    for (TPropertyBase* property = m_first; property; property = property->m_next)
        property->ReadMember(row);
}

// Members enrol base class first, so two lists run in step for as long as the other host is of the declaring class.

void TPropertyHost::AssignProperties(const TPropertyHost& source)
{
    const TPropertyBase* from = source.m_first;
    for (TPropertyBase* to = m_first; to && to->m_owner.Declares(source); to = to->m_next, from = from->m_next) {
        // A property that is not copied still moves both pointers on; otherwise later pairs would
        // be different members, and the static_cast in AssignMember() would be wrong.
        if (to->m_traits.Copied)
            to->AssignMember(*from);
    }
}

bool TPropertyHost::HasEqualProperties(const TPropertyHost& other) const
{
    const TPropertyBase* theirs = other.m_first;
    for (const TPropertyBase* ours = m_first; ours; ours = ours->m_next, theirs = theirs->m_next) {
        // Declares() is asked first because `theirs` may already be null when the other host is of
        // a base class.
        if (!ours->m_owner.Declares(other) || (ours->m_traits.Copied && !ours->EqualsMember(*theirs)))
            return false;
    }
    // Anything left over means that the other host has more properties, so the two are not equal.
    return theirs == nullptr;
}

bool TPropertyHost::HasChangedProperties() const
{
    for (const TPropertyBase* property = m_first; property; property = property->m_next) {
        if (property->m_traits.Recorded && property->IsChanged())
            return true;
    }
    return false;
}

void TPropertyHost::CommitProperties()
{
    for (TPropertyBase* property = m_first; property; property = property->m_next)
        property->CommitMember();
}

void TPropertyHost::RevertProperties()
{
    for (TPropertyBase* property = m_first; property; property = property->m_next)
        property->RevertMember();
}

TPropertyBase::TPropertyBase(TPropertyOwner owner, const TPropertyTraits& traits) : m_owner(owner), m_traits(traits)
{
    // Appending keeps the order of declaration, which the paired walks depend on. A property
    // without a host joins no list.
    if (TPropertyHost* host = owner.Host) {
        (host->m_last ? host->m_last->m_next : host->m_first) = this;
        host->m_last = this;
    }
}

void TPropertyBase::RecordChange()
{
    // A group's PropertyChanged() drops the member's code and comes back here with the group's
    // own, so the outer host sees one code for the whole group.
    if (m_owner.Host && m_traits.Recorded)
        m_owner.Host->PropertyChanged(m_traits.Code);
}

bool TPropertyBase::ReadColumn(const TOraRow& row, QString& value) const
{
    // The result tells whether the column exists; Property reads into a temporary and loads it
    // only on true.
    const int position = row.PositionOf(TColumnRef(m_traits.Column));
    value = row.Text(position);
    return position >= 0;
}

bool TPropertyBase::ReadColumn(const TOraRow& row, bool& value) const
{
    const char* column = m_traits.Column;
    // For "STATUS=VALID" the column is STATUS, and the value is true only if its trimmed text is
    // exactly VALID.
    const char* word = column ? std::strchr(column, '=') : nullptr;
    const int position = word ? row.PositionOfName(QByteArrayView(column, word)) : row.PositionOf(TColumnRef(column));
    value = word ? row.Text(position).trimmed() == QLatin1String(word + 1) : row.Flag(position);
    return position >= 0;
}

bool TPropertyBase::ReadColumn(const TOraRow& row, int& value) const
{
    value = static_cast<int>(row.Integer(m_traits.Column));
    return row.Has(m_traits.Column);
}

bool TPropertyBase::ReadColumn(const TOraRow& row, qint64& value) const
{
    value = row.Integer(m_traits.Column);
    return row.Has(m_traits.Column);
}

bool TPropertyBase::ReadColumn(const TOraRow& row, QDateTime& value) const
{
    value = row.DateTime(m_traits.Column);
    return row.Has(m_traits.Column);
}

TPropertiesBase::TPropertiesBase(TPropertyOwner owner, const TPropertyTraits& traits) : TPropertyBase(owner, traits) {}

void TPropertiesBase::ReadMember(const TOraRow& row)
{
    // A group with the flag cleared keeps its values here and is filled by a direct ReadRow()
    // call.
    if (ReadsHostRow)
        ReadRow(row);
}

bool TPropertiesBase::EqualsMember(const TPropertyBase& other) const
{
    return Equals(static_cast<const TPropertiesBase&>(other));
}

} // namespace quillon
