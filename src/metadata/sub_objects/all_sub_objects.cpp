#include "metadata/sub_objects/all_sub_objects.h"

#include "metadata/kind.h"

namespace quillon {

TOraCollectionItemBase* TOraAllSubObject::FindHolder()
{
    return GetDatabase().FindObject(GetHolderKind(), ParentName, ParentOwner);
}

TOraCollectionItemBase* TOraAllSubObject::FindSubObjectItem()
{
    TOraCollectionItemBase* holder = FindHolder();
    TOraCollectionBase* items = holder ? holder->GetSubCollection(GetKind().Collection) : nullptr;
    if (!items)
        return nullptr;
    if (items->IsNamesRefreshed() && !items->FindLoadedItem(GetName(), NameSpace()))
        items->Invalidate();
    return items->FindItem(GetName(), NameSpace());
}

QString TOraAllSubObject::GetCreateDDL()
{
    TOraCollectionItemBase* item = FindSubObjectItem();
    return item ? item->GetCreateDDL() : QString();
}

QString TOraAllSubObject::GetDropDDL()
{
    // The real item has the options of the statement.
    TOraCollectionItemBase* item = FindSubObjectItem();
    return item ? item->GetDropDDL() : Format("DROP %s %s;\r\n", GetKindCaption(), GetQualifiedName());
}

void TOraAllSubObjects::ReplaceParent(const QString& oldName, const QString& oldOwner, const QString& newName,
                                      const QString& newOwner)
{
    for (TOraAllSubObject& entry : *this) {
        if (entry.ParentName == oldName && entry.ParentOwner == oldOwner) {
            entry.ParentName.Load(newName);
            entry.ParentOwner.Load(newOwner);
        }
    }
}

void TOraAllSubObjects::DeleteItem(int index, bool dropped)
{
    const TOraCollectionItemBase* item = dropped ? GetItem(index).FindSubObjectItem() : nullptr;
    TOraCollectionBase* holdersList = item ? &item->GetOwnerCollection() : nullptr;
    TOraCollection::DeleteItem(index, dropped);
    if (holdersList)
        holdersList->Invalidate();
}

} // namespace quillon
