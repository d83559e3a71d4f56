/*
 * Ties items to the collection that owns them and manages their names. Name changes made here end
 * in the collection's Rekey(), which updates its look-up table together with the fields, so that
 * the two stay in step.
 */
#include "metadata/model/meta_item.h"

#include "metadata/model/meta_collection.h"

namespace quillon {

TMetaObject* TMetaItem::GetOwnerObject() const
{
    return &m_collection.GetOwnerObject();
}

int TMetaItem::Index() const
{
    return m_collection.IndexOf(*this);
}

void TMetaItem::Free()
{
    // Destroys this object, so nothing may touch the item after the call.
    m_collection.DeleteItem(Index(), false);
}

TMetaNamedItem::TMetaNamedItem(TMetaNamedItemCollection& collection) : TMetaItem(collection) {}

TMetaNamedItemCollection& TMetaNamedItem::GetOwnerCollection() const
{
    return static_cast<TMetaNamedItemCollection&>(TMetaItem::GetOwnerCollection());
}

void TMetaNamedItem::SetName(const QString& name)
{
    if (name == m_name)
        return;
    // A to B records a rename with A as the original, B to C keeps A, and C back to A deletes the
    // entry. A first name, a new item or a running load makes no rename.
    if (!m_name.isEmpty() && !IsWithinNew() && !IsLoading()) {
        if (name == RenamedFrom()) {
            ChangeList().DeleteType(Change::Rename);
            SetRenamedFrom({});
        } else if (!IsRenamed()) {
            AddModification(Change::Rename);
            SetRenamedFrom(m_name);
        }
    }
    GetOwnerCollection().Rekey(*this, name, m_nameSpace);
}

void TMetaNamedItem::SetNameSpace(const QString& nameSpace)
{
    GetOwnerCollection().Rekey(*this, m_name, nameSpace);
}

QString TMetaNamedItem::GetFullName() const
{
    return m_nameSpace.isEmpty() || !GetOwnerCollection().UsesNameSpaces() ? m_name : m_nameSpace + u'.' + m_name;
}

void TMetaNamedItem::Assign(TMetaNamedItem& source)
{
    SetName(source.GetName());
    // Not the virtual setter: the sub-objects that it would move are about to be copied with schemas of their own.
    TMetaNamedItem::SetNameSpace(source.NameSpace());
    SetComment(source.GetComment());
    SetStateFlag(source.GetStateFlag());
}

void TMetaNamedItem::ClearModifications()
{
    SetRenamedFrom({});
    TMetaItem::ClearModifications();
}

void TMetaNamedItem::DiscardChanges()
{
    if (IsRenamed()) {
        // A copy, because the next line empties the string that RenamedFrom() refers to.
        const QString original = RenamedFrom();
        SetRenamedFrom({});
        GetOwnerCollection().Rekey(*this, original, m_nameSpace);
    }
    TMetaItem::DiscardChanges();
}

} // namespace quillon
