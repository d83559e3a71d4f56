/*
 * Makes reading of the catalog depend on the login's privileges: without them, items are marked
 * and both property sets and list queries come back empty.
 */
#include "metadata/core/common_collections.h"

#include "metadata/database/database.h"

namespace quillon {

void MarkIfUnreadable(TOraCollectionItemBase& item)
{
    // Assigned either way, so the mark also goes away once the privileges are there.
    item.InsufficientPrivileges = !item.GetDatabase().HasCatalogPrivileges;
}

TPropertySets TOraCatalogProperties::GetPropertySetSQL() const
{
    return GetDatabase().HasCatalogPrivileges ? SingleSets() : TPropertySets();
}

TPropertySets TOraCatalogProperties::GetBulkPropertySetSQL() const
{
    return GetDatabase().HasCatalogPrivileges ? BulkSets() : TPropertySets();
}

TOraListQuery CatalogQuery(const TOraCollectionBase& collection, TOraListQuery query)
{
    return collection.GetDatabase().HasCatalogPrivileges ? query : TOraListQuery();
}

} // namespace quillon
