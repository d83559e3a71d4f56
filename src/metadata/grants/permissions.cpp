/*
 * Reads in one dictionary query which privileges users and roles hold on an object and on its
 * columns, and replaces the item's list with them, one record for each row whose privilege is
 * known.
 */
#include "metadata/grants/permissions.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

/// The table and column privileges of the grantees that one view of users or roles tells of.
QString PrivilegeBranches(const QString& prefix, const QString& grantees, const QString& join, bool isRole)
{
    // The NULL column marks a privilege on the whole object. ISROLE is a constant of each branch,
    // so the reader needs no lookup to tell the two apart.
    return Format("SELECT P.GRANTEE, P.OWNER, NULL COLUMN_NAME, P.TABLE_NAME, P.PRIVILEGE, P.GRANTABLE, %3:d ISROLE "
                  "FROM %0:s_TAB_PRIVS P, %0:s_%1:s R WHERE P.GRANTEE = %2:s UNION "
                  "SELECT P.GRANTEE, P.OWNER, P.COLUMN_NAME, P.TABLE_NAME, P.PRIVILEGE, P.GRANTABLE, %3:d ISROLE "
                  "FROM %0:s_COL_PRIVS P, %0:s_%1:s R WHERE P.GRANTEE = %2:s",
                  prefix, grantees, join, isRole ? 1 : 0);
}

} // namespace

void TOraItemWithGrants::LoadPermissions()
{
    // The list is emptied before the query runs, so it stays empty if that throws.
    m_permissions.clear();
    TOraDatabase& database = m_item.GetDatabase();
    QString branches =
        PrivilegeBranches(database.HasCatalogPrivileges ? "DBA" : "USER", "USERS", "R.USERNAME(+)", false);
    // The roles are read from DBA views alone, so a session without catalog privileges gets just
    // the first branch.
    if (database.HasCatalogPrivileges)
        branches += " UNION " + PrivilegeBranches("DBA", "ROLES", "R.ROLE", true);
    // An object of no schema, such as a directory, is owned by SYS in the dictionary. Sorting by
    // ISROLE puts the rows of the users branch first.
    const QString sql =
        m_item.DictionarySQL("SELECT PP.* FROM %s_OBJECTS O, (%s) PP "
                             "WHERE O.OWNER = PP.OWNER AND O.OBJECT_NAME = PP.TABLE_NAME "
                             "AND O.OBJECT_TYPE = '%s' AND O.OWNER = '%s'  AND O.OBJECT_NAME = '%s' "
                             "ORDER BY PP.ISROLE, PP.OWNER, PP.COLUMN_NAME, PP.PRIVILEGE",
                             branches, m_item.GetObjectType(),
                             m_item.NameSpace().isEmpty() ? "SYS" : m_item.NameSpace(), m_item.GetOriginalName());
    database.ForEachRow(sql, [this](const TOraRow& row) {
        // Unlike the loading of grants, this does not ask whether the privilege applies to the
        // object's kind.
        if (const std::optional<Privilege> privilege = PrivilegeFromName(row["PRIVILEGE"])) {
            m_permissions.push_back({*privilege,
                                     row["GRANTABLE"] == u"YES" ? GrantKind::WithGrantOption : GrantKind::Granted,
                                     row["COLUMN_NAME"], row["GRANTEE"], row.Integer("ISROLE") == 1});
        }
    });
}

} // namespace quillon
