// The reading of object grants from the dictionary: of one grantee, and of a whole database.

#include "metadata/grants/grants.h"
#include "metadata/kind.h"

#include <QSet>

namespace quillon {
namespace {

// The order counts in FindGrantedObject(), which takes the first type that finds an object.
// GranteeSQL() uses the same list as its filter on OBJECT_TYPE, where a partner such as PACKAGE
// BODY is absent, so a package joins its privilege rows once.
const QStringList& GrantableTypes()
{
    static const QStringList value{"TABLE",    "VIEW",     "SEQUENCE",          "PACKAGE",   "PROCEDURE",
                                   "FUNCTION", "SNAPSHOT", "MATERIALIZED VIEW", "DIRECTORY", "LIBRARY",
                                   "TYPE",     "OPERATOR", "INDEXTYPE"};
    return value;
}

/// Reads the PRIVILEGE and GRANTABLE of a row; nothing for a privilege that the object's kind does not have.
std::optional<std::pair<Privilege, GrantKind>> DecodeGrantRow(const TOraRow& row, const TOraCollectionItemBase& object)
{
    const std::optional<Privilege> privilege = PrivilegeFromName(row["PRIVILEGE"]);
    // A privilege name that is not known and one that does not fit the object end alike: the
    // callers skip the row before they add an entry, so an object with no other rows gets no empty
    // grant.
    if (!privilege || !object.GetApplicablePrivileges().Has(*privilege))
        return {};
    return std::pair(*privilege, row["GRANTABLE"] == u"YES" ? GrantKind::WithGrantOption : GrantKind::Granted);
}

// The object grants of a user, read through the DBA views when it may, else through its own; %1:s is the
// dictionary prefix.
const QString UserGrantsSQL =
    "SELECT O.OBJECT_TYPE, PP.* FROM %1:s_OBJECTS O, (SELECT P.GRANTEE, P.OWNER, P.TABLE_NAME, NULL COLUMN_NAME, "
    "P.PRIVILEGE, P.GRANTABLE FROM DBA_TAB_PRIVS P, %1:s_USERS R WHERE P.GRANTEE = R.USERNAME(+) and "
    "P.GRANTEE = '%0:s' UNION SELECT P.GRANTEE, P.OWNER, P.TABLE_NAME, P.COLUMN_NAME, P.PRIVILEGE, P.GRANTABLE "
    "FROM DBA_COL_PRIVS P, %1:s_USERS R WHERE P.GRANTEE = R.USERNAME(+) AND P.GRANTEE =  '%0:s' ) PP "
    "WHERE O.OWNER = PP.OWNER AND O.OBJECT_NAME = PP.TABLE_NAME AND O.OBJECT_TYPE IN (%2:s) "
    "ORDER BY O.OBJECT_TYPE, PP.OWNER, PP.TABLE_NAME, PP.COLUMN_NAME, PP.PRIVILEGE";

// Unlike the query for users, this one joins DBA_ROLES without (+), so a name that is no role
// gives no rows. It reads the DBA views whatever the rights of the session are.
const QString RoleGrantsSQL =
    "SELECT O.OBJECT_TYPE, PP.* FROM DBA_OBJECTS O, (SELECT P.GRANTEE, P.OWNER, P.TABLE_NAME, NULL COLUMN_NAME, "
    "P.PRIVILEGE, P.GRANTABLE FROM DBA_TAB_PRIVS P, DBA_ROLES R WHERE P.GRANTEE = R.ROLE AND P.GRANTEE = '%0:s' "
    "UNION SELECT P.GRANTEE, P.OWNER, P.TABLE_NAME, P.COLUMN_NAME, P.PRIVILEGE, P.GRANTABLE FROM DBA_COL_PRIVS P, "
    "DBA_ROLES R WHERE P.GRANTEE = R.ROLE AND P.GRANTEE =  '%0:s' ) PP WHERE O.OWNER = PP.OWNER AND "
    "O.OBJECT_NAME = PP.TABLE_NAME AND O.OBJECT_TYPE IN (%2:s) "
    "ORDER BY O.OBJECT_TYPE, PP.OWNER, PP.TABLE_NAME, PP.COLUMN_NAME, PP.PRIVILEGE";

QString GranteeSQL(const TOraCollectionItemBase& grantee)
{
    const TOraDatabase& database = grantee.GetDatabase();
    QStringList types;
    for (const QString& type : GrantableTypes())
        types += QuoteStringLiteral(type);
    QString sql = RoleGrantsSQL;
    if (grantee.GetKind().Collection != CollectionKind::Roles) {
        sql = UserGrantsSQL;
        // QString::replace() changes `sql` in place. The two names also stand inside the shared
        // text for users, so a change of the view names there must be matched here.
        if (!database.HasCatalogPrivileges)
            sql.replace("DBA_TAB_PRIVS", "USER_TAB_PRIVS").replace("DBA_COL_PRIVS", "USER_COL_PRIVS");
    }
    return FormatSQL(sql, grantee.GetOriginalName(), database.GetDictionaryPrefix(), types.join(", "));
}

/// The object that a row of the privilege views names; those do not tell its type.
TOraCollectionItemBase* FindGrantedObject(TOraDatabase& database, const QString& name, const QString& owner)
{
    // A materialized view has a table of its own name, and all directories belong to SYS.
    if (TOraCollectionItemBase* view = database.FindObjectByType(name, owner, "MATERIALIZED VIEW"))
        return view;
    for (const QString& type : GrantableTypes()) {
        // Without this test, a grant on SCOTT.X could be taken for one on a directory X.
        if (type == u"DIRECTORY" && owner != u"SYS")
            continue;
        if (TOraCollectionItemBase* object = database.FindObjectByType(name, owner, type))
            return object;
    }
    return nullptr;
}

// Users and roles share one name space in Oracle, so the order of the two lookups does not change
// the result. Null means that neither has the name; the grant then keeps it as text in
// GranteeName.
TOraCollectionItemBase* FindGrantee(TOraDatabase& database, const QString& name)
{
    TOraCollectionItemBase* user = database.FindObject(CollectionKind::Users, name);
    return user ? user : database.FindObject(CollectionKind::Roles, name);
}

// LoadAllGrants() adds to the lists of the objects without looking for entries already there, so a
// second run would double them if this did not come first.
void ClearObjectGrants(TOraDatabase& database)
{
    for (const CollectionKind kind : TKindRegistration::Kinds()) {
        for (TOraCollectionItemBase& item : *database.GetCollection(kind))
            item.ClearObjectGrants();
    }
}

// Gives each grantee that has an item its own copy of the grants found on the objects. An entry
// that the grantee already holds for the same object and column stays as it is, with its unsaved
// edits. A copy brings equal old and present sets along, so it does not count as modified.
void CopyToGrantees(const std::vector<const TOraGrant*>& grants)
{
    QSet<std::pair<const void*, std::pair<const void*, QString>>> held;
    QSet<const void*> seen;
    for (const TOraGrant* grant : grants) {
        // The cast of a null Grantee gives null too, so grants to names without an item are passed
        // over here and stay on the object alone.
        auto* grantee = dynamic_cast<IOraGrantee*>(grant->Grantee.Get());
        if (!grantee)
            continue;
        TOraGrants& list = grantee->GetGrants();
        // The list of a grantee is read once, before the first copy goes into it. Copies are not
        // entered in `held`; that is enough because the caller's sorted rows give one grant for
        // each grantee, object and column.
        if (!seen.contains(grantee)) {
            seen += grantee;
            for (const TOraGrant& known : list)
                held += {grantee, {known.GrantedObject.Get(), known.ColumnName}};
        }
        if (!held.contains({grantee, {grant->GrantedObject.Get(), grant->ColumnName}}))
            list.Add() = *grant;
    }
}

} // namespace

void TOraGrants::LoadForGrantee(TOraCollectionItemBase& grantee)
{
    TOraDatabase& database = grantee.GetDatabase();
    // The rows go into a local list, so a query that throws leaves the present one untouched. The
    // move at the end destroys the former entries, and with them the references that others hold
    // to them.
    TOraGrants loaded;
    TOraGrant* current = nullptr;
    database.ForEachRow(GranteeSQL(grantee), [&](const TOraRow& row) {
        const QString type = row["OBJECT_TYPE"];
        const QString name = row["TABLE_NAME"];
        TOraCollectionItemBase* object = database.FindObjectByType(name, row["OWNER"], type);
        const auto decoded = object ? DecodeGrantRow(row, *object) : std::nullopt;
        if (!decoded)
            return;
        // The query sorts by object and column, so the rows of one entry are neighbours and
        // comparing with the last entry is enough. SELECT and INSERT on SCOTT.EMP give one entry;
        // UPDATE on its column SAL starts a second.
        if (!current || current->GrantedObject != object || current->ColumnName != row["COLUMN_NAME"]) {
            current = &loaded.Add();
            current->Grantee = &grantee;
            current->GrantedObject = object;
            current->ColumnName = row["COLUMN_NAME"];
        }
        current->LoadPrivilege(decoded->first, decoded->second);
    });
    *this = std::move(loaded);
}

void TOraDatabase::LoadAllGrants()
{
    ClearObjectGrants(*this);
    std::vector<const TOraGrant*> grants;
    TOraGrant* current = nullptr;
    // GRANTOR is not read below, but it keeps rows apart in the UNION: a privilege given by two
    // grantors comes twice, and LoadPrivilege() merges the two. The USER views tell just of grants
    // in which the session's user is owner, grantor or grantee.
    const QString sql = Format(
        "SELECT OWNER, TABLE_NAME, PRIVILEGE, GRANTEE, GRANTABLE, GRANTOR, COLUMN_NAME FROM %0:s_COL_PRIVS UNION "
        "SELECT OWNER, TABLE_NAME, PRIVILEGE, GRANTEE, GRANTABLE, GRANTOR, '' FROM %0:s_TAB_PRIVS "
        "ORDER BY OWNER, TABLE_NAME, GRANTEE, COLUMN_NAME",
        HasCatalogPrivileges ? "DBA" : "USER");
    ForEachRow(sql, [&](const TOraRow& row) {
        TOraCollectionItemBase* object = FindGrantedObject(*this, row["TABLE_NAME"], row["OWNER"]);
        const auto decoded = object ? DecodeGrantRow(row, *object) : std::nullopt;
        if (!decoded)
            return;
        // The name is compared, not the item: two grantees without an item both have a null
        // Grantee and would otherwise run together in one entry.
        if (!current || current->GrantedObject != object || current->GranteeName != row["GRANTEE"]
            || current->ColumnName != row["COLUMN_NAME"]) {
            current = &object->GetObjectGrants()->Add();
            current->GranteeName = row["GRANTEE"];
            current->Grantee = FindGrantee(*this, current->GranteeName);
            current->GrantedObject = object;
            current->ColumnName = row["COLUMN_NAME"];
            // The pointer stays good while further rows are added, since the list is a deque that
            // grows at its end.
            grants.push_back(current);
        }
        current->LoadPrivilege(decoded->first, decoded->second);
    });
    // Copying has to wait for the last row, because a grant gathers its privileges over several
    // rows and a copy does not follow later changes.
    CopyToGrantees(grants);
}

} // namespace quillon
