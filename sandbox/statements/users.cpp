// Users and roles.

#include "sandbox/statements/tables.h"

namespace quillon::sandbox {
namespace {

constexpr std::int64_t BlockSize = 8192;

// Users and roles share one set of names, so both views are searched. The error follows what is
// being created, not which view holds the name.
std::string NewName(TStatement& statement)
{
    statement.Session.Require("CREATE " + statement.Noun);
    const std::string name = statement.Tokens.Name();
    if (statement.Dictionary.Has("DBA_USERS", {{"USERNAME", name}})
        || statement.Dictionary.Has("DBA_ROLES", {{"ROLE", name}}))
        throw EServerError(statement.Noun == "USER" ? Ora::UserNameInUse : Ora::RoleNameInUse, {name});
    return name;
}

std::string ExistingName(TStatement& statement)
{
    const std::string name = statement.Tokens.Take().Text;
    const bool user = statement.Noun == "USER";
    // A user may alter itself without a privilege. Otherwise the verb gives the privilege: ALTER
    // USER or DROP USER for a user, ALTER ANY ROLE or DROP ANY ROLE for a role.
    if (!user || statement.Verb != "ALTER" || name != statement.Session.User)
        statement.Session.Require(statement.Verb + (user ? " USER" : " ANY ROLE"));
    if (!statement.Dictionary.Has(user ? "DBA_USERS" : "DBA_ROLES", {{user ? "USERNAME" : "ROLE", name}}))
        throw EServerError(user ? Ora::NoSuchUser : Ora::NoSuchRole, {name});
    return name;
}

/// A password keeps its case without quotes.
std::string ReadPassword(TTokens& tokens)
{
    const std::size_t start = tokens.Position();
    const TToken& token = tokens.Take();
    // An unquoted password is cut from the source text, from its first token on, and not taken
    // from the token's Text.
    return token.Kind == TokenKind::QuotedName ? token.Text : tokens.TextSince(start);
}

TNames ReadRoles(TTokens& tokens)
{
    TNames roles;
    do
        roles.push_back(tokens.Take().Text);
    while (tokens.Accept(","));
    return roles;
}

// Gives the fields to merge into the row of a user; ReadRoleClauses takes only AUTHENTICATION_TYPE
// from them.
TFields ReadIdentification(TTokens& tokens, const std::string& user)
{
    if (const std::string way = tokens.AcceptAny({"EXTERNALLY", "GLOBALLY"}); !way.empty()) {
        // Cutting two letters turns EXTERNALLY into EXTERNAL and GLOBALLY into GLOBAL.
        const std::string kind = way.substr(0, way.size() - 2);
        return {{"PASSWORD", kind},
                {"AUTHENTICATION_TYPE", kind},
                {"EXTERNAL_NAME", tokens.Accept("AS") ? ReadString(tokens) : ""}};
    }
    tokens.Expect("BY");
    // After VALUES stands a finished verifier, which is kept as written. A password is turned into
    // one together with the user's name.
    const std::string verifier =
        tokens.Accept("VALUES") ? ReadString(tokens) : PasswordVerifier(user, ReadPassword(tokens));
    if (tokens.Accept("REPLACE"))
        ReadPassword(tokens);
    // The empty EXPIRY_DATE undoes an earlier expiry, so the order of clauses counts: IDENTIFIED
    // BY and then PASSWORD EXPIRE leaves the user expired, the other way round does not.
    return {{"PASSWORD", verifier}, {"AUTHENTICATION_TYPE", "PASSWORD"}, {"EXTERNAL_NAME", {}}, {"EXPIRY_DATE", {}}};
}

void ReadQuota(TStatement& statement, const std::string& user)
{
    const std::int64_t bytes = statement.Tokens.Accept("UNLIMITED") ? -1 : statement.Tokens.Integer();
    statement.Tokens.Expect("ON");
    const TFields key{{"USERNAME", user}, {"TABLESPACE_NAME", statement.Tokens.Name()}};
    // The old row goes first, so a new quota replaces it, and a quota of 0 leaves no row at all.
    statement.Dictionary.Delete("DBA_TS_QUOTAS", key);
    // 1048576 bytes give 128 blocks, and a rest below one block is dropped. Unlimited stays -1 in
    // both columns, as dividing it would give 0.
    if (bytes != 0)
        statement.Dictionary.Insert(
            "DBA_TS_QUOTAS", key.With({{"MAX_BYTES", bytes}, {"MAX_BLOCKS", bytes < 0 ? bytes : bytes / BlockSize}}));
}

void ReadDefaultRoles(TStatement& statement, const std::string& user)
{
    const std::string which = statement.Tokens.AcceptAny({"ALL EXCEPT", "ALL", "NONE"});
    const bool all = which.starts_with("ALL");
    // Sets all granted roles one way, then the listed ones the other way. ALL EXCEPT R gives YES
    // to all and then NO to R; a bare list gives NO to all and then YES to its roles.
    statement.Dictionary.Update("DBA_ROLE_PRIVS", {{"GRANTEE", user}}, {{"DEFAULT_ROLE", all ? "YES" : "NO"}});
    for (const std::string& role : IsOneOf(which, {"ALL", "NONE"}) ? TNames() : ReadRoles(statement.Tokens))
        statement.Dictionary.Update("DBA_ROLE_PRIVS", {{"GRANTEE", user}, {"GRANTED_ROLE", role}},
                                    {{"DEFAULT_ROLE", all ? "NO" : "YES"}});
}

void ReadProxy(TStatement& statement, const std::string& user, bool grants)
{
    TTokens& tokens = statement.Tokens;
    const TFields key{{"CLIENT", user}, {"PROXY", tokens.Name()}};
    // Both views are cleared for a grant too, so a second grant replaces the first instead of
    // adding to it. A revoke is done after this.
    for (const char* view : {"PROXY_USERS", "PROXY_ROLES"})
        statement.Dictionary.Delete(view, key);
    if (!grants)
        return;
    const std::string with = tokens.AcceptAny({"WITH ROLE ALL EXCEPT", "WITH ROLE", "WITH NO ROLES"});
    for (const std::string& role : with.starts_with("WITH ROLE") ? ReadRoles(tokens) : TNames())
        statement.Dictionary.Insert("PROXY_ROLES", key.With({{"ROLE", role}}));
    // PROXY_ROLES lists allowed roles after WITH ROLE but forbidden ones after WITH ROLE ALL
    // EXCEPT; this text tells the two apart.
    const char* flags = with.empty()              ? "PROXY MAY ACTIVATE ALL CLIENT ROLES"
                        : with == "WITH ROLE"     ? "PROXY MAY ACTIVATE ROLE"
                        : with == "WITH NO ROLES" ? "NO CLIENT ROLES MAY BE ACTIVATED"
                                                  : "PROXY MAY NOT ACTIVATE ROLE";
    statement.Dictionary.Insert(
        "PROXY_USERS",
        key.With({{"FLAGS", flags}, {"AUTHENTICATION", tokens.Accept("AUTHENTICATION REQUIRED") ? "YES" : "NO"}}));
}

void ReadUserClauses(TStatement& statement, const std::string& user)
{
    TTokens& tokens = statement.Tokens;
    // Changes to the user gather in this copy and reach DBA_USERS once, at the end, while quotas,
    // default roles and proxies are written as they are read. The row has to be there already:
    // CreateUser inserts it first, and ExistingName looks for it.
    TFields row = *statement.Dictionary.Find("DBA_USERS", {{"USERNAME", user}});
    while (!tokens.AtEnd()) {
        if (tokens.Accept("IDENTIFIED"))
            row = row.With(ReadIdentification(tokens, user));
        else if (const std::string kind = tokens.AcceptAny({"DEFAULT TABLESPACE", "TEMPORARY TABLESPACE"});
                 !kind.empty())
            row.Set(Join(Split(kind, ' '), "_"), tokens.Name());
        else if (tokens.Accept("PROFILE"))
            row.Set("PROFILE", tokens.Take().Text);
        else if (tokens.Accept("QUOTA"))
            ReadQuota(statement, user);
        else if (tokens.Accept("DEFAULT ROLE"))
            ReadDefaultRoles(statement, user);
        else if (tokens.Accept("PASSWORD EXPIRE"))
            row.Set("EXPIRY_DATE", CurrentDate());
        else if (const std::string lock = tokens.AcceptAny({"ACCOUNT LOCK", "ACCOUNT UNLOCK"}); !lock.empty())
            row.Set("LOCK_DATE", lock == "ACCOUNT LOCK" ? CurrentDate() : TValue());
        else if (tokens.Accept("ENABLE EDITIONS"))
            row.Set("EDITIONS_ENABLED", "Y");
        else if (const std::string proxy = tokens.AcceptAny({"GRANT CONNECT THROUGH", "REVOKE CONNECT THROUGH"});
                 !proxy.empty())
            ReadProxy(statement, user, proxy.starts_with("GRANT"));
        else
            tokens.Fail(Ora::InvalidOption);
    }
    // Worked out after the last clause, from the dates alone, so ACCOUNT LOCK and PASSWORD EXPIRE
    // give EXPIRED & LOCKED in either order.
    const bool expired = !row["EXPIRY_DATE"].IsNull(), locked = !row["LOCK_DATE"].IsNull();
    row.Set("ACCOUNT_STATUS", expired && locked ? "EXPIRED & LOCKED"
                              : expired         ? "EXPIRED"
                              : locked          ? "LOCKED"
                                                : "OPEN");
    statement.Dictionary.Update("DBA_USERS", {{"USERNAME", user}}, row);
}

void CreateUser(TStatement& statement)
{
    const std::string name = NewName(statement);
    statement.Dictionary.Insert("DBA_USERS", {{"USERNAME", name}, {"USER_ID", statement.Dictionary.NextNumber()}});
    ReadUserClauses(statement, name);
}

void ReadRoleClauses(TStatement& statement, const std::string& role)
{
    TTokens& tokens = statement.Tokens;
    std::string kind = "NONE";
    // Cleared first, so that a role changed to a password or to NOT IDENTIFIED loses its package.
    statement.Dictionary.Delete("DBA_APPLICATION_ROLES", {{"ROLE", role}});
    if (tokens.Accept("IDENTIFIED USING")) {
        const TObjectName package = statement.ObjectName();
        statement.Dictionary.Insert("DBA_APPLICATION_ROLES",
                                    {{"ROLE", role}, {"SCHEMA", package.Owner}, {"PACKAGE", package.Name}});
        kind = "APPLICATION";
    } else if (!tokens.Accept("NOT IDENTIFIED") && tokens.Accept("IDENTIFIED")) {
        kind = ReadIdentification(tokens, role).Text("AUTHENTICATION_TYPE");
    }
    tokens.ExpectEnd(Ora::InvalidOption);
    // NONE gives NO, PASSWORD and APPLICATION give YES, and EXTERNAL or GLOBAL stand in the column
    // as they are.
    statement.Dictionary.Update("DBA_ROLES", {{"ROLE", role}},
                                {{"AUTHENTICATION_TYPE", kind},
                                 {"PASSWORD_REQUIRED", kind == "NONE"                               ? "NO"
                                                       : IsOneOf(kind, {"PASSWORD", "APPLICATION"}) ? "YES"
                                                                                                    : kind}});
}

void CreateRole(TStatement& statement)
{
    const std::string name = NewName(statement);
    statement.Dictionary.Insert("DBA_ROLES", {{"ROLE", name}, {"ROLE_ID", statement.Dictionary.NextNumber()}});
    ReadRoleClauses(statement, name);
}

void Drop(TStatement& statement)
{
    const std::string name = ExistingName(statement);
    const bool cascade = statement.Tokens.Accept("CASCADE");
    statement.Tokens.ExpectEnd();
    for (const TFields& row : statement.Dictionary.Select("DBA_OBJECTS", {{"OWNER", name}})) {
        // Without CASCADE the first object found stops the statement before anything is dropped.
        if (!cascade)
            throw EServerError(Ora::CascadeNeeded, {name});
        const TObjectName object{name, row.Text("OBJECT_NAME")};
        const std::string type = row.Text("OBJECT_TYPE");
        // The rows were selected before the first drop, so a table may be gone by its turn;
        // DropTable gets only one that is still there.
        type == "TABLE" && FindObject(statement, object, type) ? DropTable(statement, object, true)
                                                               : DropObject(statement, object, type);
    }
    // The user or role goes last, as an object whose owner and name are both its own name.
    DropObject(statement, {name, name}, statement.Noun);
    // These rows hold the name as grantee or as granted role, not as owner.
    for (const char* view : {"DBA_TAB_PRIVS", "DBA_COL_PRIVS"})
        statement.Dictionary.Delete(view, {{"GRANTEE", name}});
    statement.Dictionary.Delete("DBA_ROLE_PRIVS", {{"GRANTED_ROLE", name}});
}

const TStatementHandler handlers[] = {
    {"CREATE USER", CreateUser},
    {"ALTER USER", [](TStatement& statement) { ReadUserClauses(statement, ExistingName(statement)); }},
    {"DROP USER", Drop},
    {"CREATE ROLE", CreateRole},
    {"ALTER ROLE", [](TStatement& statement) { ReadRoleClauses(statement, ExistingName(statement)); }},
    {"DROP ROLE", Drop},
};

} // namespace

} // namespace quillon::sandbox
