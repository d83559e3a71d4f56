/*
 * Lists the database users as schemas and tells which one is the connected user's.
 */
#include "metadata/schemas/schema.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraSchemas>();

} // namespace

bool TOraSchema::IsCurrentUserSchema() const
{
    return GetName() == GetDatabase().GetCurrentUserName();
}

TOraListQuery TOraSchemas::BuildLoadSQL() const
{
    // The outer join keeps users who own nothing, and NVL gives them 0, which HasObjects() reports
    // as empty. WHERE 1 = 1 lets the filter start with AND in both queries.
    const QString sql = GetDatabase().RefreshObjectsCount
                            ? "SELECT U.USERNAME, NVL(O.OBJECTS_COUNT, 0) OBJECTS_COUNT FROM SYS.ALL_USERS U, "
                              "(SELECT OWNER, COUNT(*) OBJECTS_COUNT FROM SYS.%s_OBJECTS GROUP BY OWNER) O "
                              "WHERE U.USERNAME = O.OWNER(+) %sORDER BY U.USERNAME"
                            : "SELECT U.USERNAME FROM SYS.ALL_USERS U WHERE 1 = 1 %sORDER BY U.USERNAME";
    return {.SQL = DictionarySQL(sql, SchemaFilter("AND U.USERNAME IN (%s) ")), .Name = "USERNAME"};
}

void TOraSchemas::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    // Reset before the base reads the row: without a count column the value stays -1, unknown, and
    // HasObjects() stays true.
    static_cast<TOraSchema&>(item).ObjectsCount = -1;
    TOraCollection::IteratorFetch(item, row);
}

} // namespace quillon
