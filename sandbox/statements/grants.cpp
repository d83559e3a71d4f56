/*
 * Turns GRANT and REVOKE into rows of the dictionary's privilege views. Both handlers call
 * ReadGrants, which reads the privileges, resolves them against an object after ON or as roles and
 * system privileges otherwise, and repeats the result for the grantees. What comes out is a list
 * of TGrant, each naming a view and the key of a row in it; Grant inserts those rows and Revoke
 * deletes them. Tokens are read from left to right, so the privileges are collected before it is
 * known whether they concern an object.
 */
#include "sandbox/statements/objects.h"

namespace quillon::sandbox {
namespace {

// A privilege as written, with the columns listed in parentheses after it; an empty list means
// that the privilege is not limited to columns.
struct TPrivilege {
    std::string Name;
    TNames Columns;
};

/// The row of a view that a grant makes, and the column that tells whether it may be passed on.
struct TGrant {
    std::string View;
    TFields Key;
    std::string OptionColumn;
    // Fields written only when the row is inserted. They stay out of Key so that a later GRANT or
    // REVOKE finds the row whatever they hold.
    TFields More;
};

// A name is made of the words up to a comma, a parenthesis, ON, TO or FROM. ON COMMIT is tested
// first because ON COMMIT REFRESH is itself a privilege: in "ON COMMIT REFRESH ON T" the first ON
// joins the name and the second ends it.
std::vector<TPrivilege> ReadPrivileges(TTokens& tokens)
{
    std::vector<TPrivilege> privileges;
    do {
        TNames words;
        while (!tokens.AtEnd() && (tokens.At("ON COMMIT") || !tokens.AtAny({",", "(", "ON", "TO", "FROM"})))
            words.push_back(tokens.Take().Text);
        privileges.push_back({Join(words, " "), tokens.At("(") ? tokens.NameList() : TNames()});
    } while (tokens.Accept(","));
    return privileges;
}

// The list serves ObjectGrants twice: ALL expands to it, and a privilege outside it is refused. A
// type not named here, such as PROCEDURE, gets the last list.
TNames PrivilegesOf(const std::string& type)
{
    if (type == "TABLE")
        return {"ALTER",         "DEBUG", "DELETE",     "FLASHBACK", "INDEX", "INSERT", "ON COMMIT REFRESH",
                "QUERY REWRITE", "READ",  "REFERENCES", "SELECT",    "UPDATE"};
    if (type == "VIEW")
        return {"DEBUG",         "DELETE", "FLASHBACK",  "INSERT", "MERGE VIEW", "ON COMMIT REFRESH",
                "QUERY REWRITE", "READ",   "REFERENCES", "SELECT", "UNDER",      "UPDATE"};
    if (type == "SEQUENCE")
        return {"ALTER", "SELECT"};
    if (type == "DIRECTORY")
        return {"EXECUTE", "READ", "WRITE"};
    return type == "TYPE" ? TNames{"DEBUG", "EXECUTE", "UNDER"} : TNames{"ALTER", "DEBUG", "EXECUTE"};
}

/// Reads what follows ON.
std::vector<TGrant> ObjectGrants(TStatement& statement, const std::vector<TPrivilege>& privileges)
{
    TTokens& tokens = statement.Tokens;
    std::string type = tokens.AcceptAny({"DIRECTORY", "JAVA SOURCE", "JAVA RESOURCE"});
    const TObjectName name =
        statement.Catalog.FollowSynonyms(tokens.Path(), type == "DIRECTORY" ? "SYS" : statement.Session.Schema);
    // DBA_OBJECTS is the fallback for a name to which the catalog gives no type.
    type = type.empty() ? statement.Catalog.TypeOf(name) : type;
    if (type.empty())
        type = statement.Dictionary.Find("DBA_OBJECTS", {{"OWNER", name.Owner}, {"OBJECT_NAME", name.Name}})
                   .value_or(TFields())
                   .Text("OBJECT_TYPE");
    if (!FindObject(statement, name, type))
        tokens.Fail(Ora::NoSuchTable);
    if (name.Owner != statement.Session.User)
        statement.Session.Require("GRANT ANY OBJECT PRIVILEGE");

    const TNames possible = PrivilegesOf(type);
    std::vector<TGrant> grants;
    for (const TPrivilege& privilege : privileges) {
        for (const std::string& one :
             IsOneOf(privilege.Name, {"ALL", "ALL PRIVILEGES"}) ? possible : TNames{privilege.Name}) {
            // A column list needs a table that FindTable knows, because each column is looked up
            // in it below.
            if (!Contains(possible, one) || (!privilege.Columns.empty() && !statement.Catalog.FindTable(name)))
                throw EServerError(Ora::InvalidPrivilege);
            const TFields key = TableKey(name).With({{"PRIVILEGE", one}});
            if (privilege.Columns.empty())
                grants.push_back({"DBA_TAB_PRIVS", key, "GRANTABLE", {{"GRANTOR", name.Owner}, {"TYPE", type}}});
            // With a column list there is one row for each column and none for the table: UPDATE
            // (A, B) gives two rows in DBA_COL_PRIVS.
            for (const std::string& column : privilege.Columns) {
                statement.Catalog.FindTable(name)->ColumnIndex(column);
                grants.push_back(
                    {"DBA_COL_PRIVS", key.With({{"COLUMN_NAME", column}}), "GRANTABLE", {{"GRANTOR", name.Owner}}});
            }
        }
    }
    return grants;
}

std::vector<TGrant> SystemGrants(TStatement& statement, const std::vector<TPrivilege>& privileges)
{
    std::vector<TGrant> grants;
    for (const auto& [name, columns] : privileges) {
        // Roles come first, so a name known as both is taken as a role. An unknown name of one
        // word is reported as a missing role, one of several words as an invalid privilege.
        if (statement.Dictionary.Has("DBA_ROLES", {{"ROLE", name}}))
            grants.push_back({"DBA_ROLE_PRIVS", {{"GRANTED_ROLE", name}}, "ADMIN_OPTION"});
        else if (statement.Dictionary.Has("SYSTEM_PRIVILEGE_MAP", {{"NAME", name}}))
            grants.push_back({"DBA_SYS_PRIVS", {{"PRIVILEGE", name}}, "ADMIN_OPTION"});
        else
            throw EServerError(name.find(' ') == std::string::npos ? Ora::NoSuchRole : Ora::InvalidPrivilege, {name});
        // Checked after the push because the view just chosen decides which privilege the session
        // needs.
        statement.Session.Require(grants.back().View == "DBA_ROLE_PRIVS" ? "GRANT ANY ROLE" : "GRANT ANY PRIVILEGE");
    }
    return grants;
}

/// Reads the statement up to its options: every grant for every grantee.
std::vector<TGrant> ReadGrants(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const std::vector<TPrivilege> privileges = ReadPrivileges(tokens);
    const std::vector<TGrant> grants =
        tokens.Accept("ON") ? ObjectGrants(statement, privileges) : SystemGrants(statement, privileges);
    tokens.Expect(statement.Verb == "GRANT" ? "TO" : "FROM");
    std::vector<TGrant> all;
    do {
        // A program unit takes roles, so the key is built anew and only the role's name is carried
        // over. The continue jumps to the loop's condition, so a comma after the unit is still
        // read.
        if (const std::string type = tokens.AcceptAny({"PROCEDURE", "FUNCTION", "PACKAGE"}); !type.empty()) {
            const TObjectName unit = statement.ObjectName();
            for (const TGrant& grant : grants)
                all.push_back({"DBA_CODE_ROLE_PRIVS",
                               {{"OWNER", unit.Owner},
                                {"OBJECT_NAME", unit.Name},
                                {"OBJECT_TYPE", type},
                                {"ROLE", grant.Key["GRANTED_ROLE"]}}});
            continue;
        }
        const std::string grantee = tokens.Take().Text;
        if (grantee != "PUBLIC" && !statement.Dictionary.Has("DBA_USERS", {{"USERNAME", grantee}})
            && !statement.Dictionary.Has("DBA_ROLES", {{"ROLE", grantee}}))
            throw EServerError(Ora::NoSuchGrantee, {grantee});
        // Set changes the copy just added, which leaves the shared list without a grantee for the
        // next round. Two privileges for three grantees give six entries.
        for (const TGrant& grant : grants)
            all.emplace_back(grant).Key.Set("GRANTEE", grantee);
    } while (tokens.Accept(","));
    return all;
}

void Grant(TStatement& statement)
{
    const std::vector<TGrant> grants = ReadGrants(statement);
    statement.Tokens.Accept("WITH HIERARCHY OPTION");
    const bool passedOn = !statement.Tokens.AcceptAny({"WITH GRANT OPTION", "WITH ADMIN OPTION"}).empty();
    statement.Tokens.ExpectEnd();
    for (const TGrant& grant : grants) {
        // A repeated grant adds no second row. The option is only switched on here: granting again
        // without it leaves YES in place.
        if (!statement.Dictionary.Has(grant.View, grant.Key))
            statement.Dictionary.Insert(grant.View, grant.Key.With(grant.More));
        if (passedOn)
            statement.Dictionary.Update(grant.View, grant.Key, {{grant.OptionColumn, "YES"}});
    }
}

void Revoke(TStatement& statement)
{
    // Has to be read before ReadGrants moves past the word. ALL expands to privileges that may
    // never have been granted, so a missing one is then no error.
    const bool all = statement.Tokens.At("ALL");
    const std::vector<TGrant> grants = ReadGrants(statement);
    statement.Tokens.AcceptAny({"CASCADE CONSTRAINTS", "FORCE"});
    statement.Tokens.ExpectEnd();
    for (const TGrant& grant : grants) {
        bool found = false;
        // A privilege on a table is revoked from all of its columns too.
        for (const std::string& view :
             grant.View == "DBA_TAB_PRIVS" ? TNames{grant.View, "DBA_COL_PRIVS"} : TNames{grant.View}) {
            // The key of a table grant has no COLUMN_NAME, so in DBA_COL_PRIVS it matches the rows
            // of whichever columns were granted.
            found |= statement.Dictionary.Has(view, grant.Key);
            statement.Dictionary.Delete(view, grant.Key);
        }
        if (!found && !all)
            throw EServerError(Ora::NotGranted);
    }
}

const TStatementHandler handlers[] = {{"GRANT", Grant}, {"REVOKE", Revoke}};

} // namespace

} // namespace quillon::sandbox
