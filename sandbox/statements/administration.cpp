// Directories, libraries, contexts, database links, profiles, rollback segments and redo log groups.

#include "sandbox/statements/objects.h"

namespace quillon::sandbox {
namespace {

/// These kinds belong to SYS, whoever makes them.
TObjectName InstanceName(TStatement& statement)
{
    // The privilege is checked before the name is read, so a user without it learns nothing about
    // the object. Any verb but DROP asks for the CREATE ANY privilege.
    statement.Session.Require((statement.Verb == "DROP" ? "DROP ANY " : "CREATE ANY ") + statement.Noun);
    return {"SYS", statement.Tokens.Name()};
}

void Remove(TStatement& statement, const TObjectName& name)
{
    // Create calls this too, for OR REPLACE, so it goes by the noun and never by the verb.
    if (!FindObject(statement, name, statement.Noun))
        throw EServerError(Ora::NoSuchObject, {name.Name});
    DropObject(statement, name, statement.Noun);
    // CreateContext writes this row under the namespace alone, and it is found again by that key.
    if (statement.Noun == "CONTEXT")
        statement.Dictionary.Delete("DBA_CONTEXT", {{"NAMESPACE", name.Name}});
}

void Create(TStatement& statement, const TObjectName& name, const std::string& view, const TFields& row)
{
    // The callers have read all their clauses by now, so leftover text fails here, before the
    // dictionary is touched.
    statement.Tokens.ExpectEnd();
    // The object is looked up first because Remove throws when there is nothing to remove, while
    // OR REPLACE has to work for a new name as well. Without OR REPLACE nothing is removed, and
    // CreateObject meets whatever is there.
    if (statement.Has("OR REPLACE") && FindObject(statement, name, statement.Noun))
        Remove(statement, name);
    CreateObject(statement, name, statement.Noun);
    statement.Dictionary.Insert(view, row);
}

void CreateDirectory(TStatement& statement)
{
    const TObjectName name = InstanceName(statement);
    statement.Tokens.Expect("AS");
    // The path is read while the arguments are built, that is, before Create checks for the end of
    // the statement.
    Create(statement, name, "DBA_DIRECTORIES",
           {{"DIRECTORY_NAME", name.Name}, {"DIRECTORY_PATH", ReadString(statement.Tokens)}});
}

void CreateLibrary(TStatement& statement)
{
    const TObjectName name = statement.TargetName();
    // Neither word is required, so the result is not looked at.
    statement.Tokens.AcceptAny({"AS", "IS"});
    const std::string file = ReadString(statement.Tokens);
    if (statement.Tokens.Accept("AGENT"))
        ReadString(statement.Tokens);
    Create(statement, name, "DBA_LIBRARIES", {{"OWNER", name.Owner}, {"LIBRARY_NAME", name.Name}, {"FILE_SPEC", file}});
}

void CreateContext(TStatement& statement)
{
    const TObjectName name = InstanceName(statement);
    statement.Tokens.Expect("USING");
    const TObjectName package = statement.ObjectName();
    // An empty text means that none of the clauses was given, and the row then says ACCESSED
    // LOCALLY.
    const std::string type =
        statement.Tokens.AcceptAny({"ACCESSED GLOBALLY", "INITIALIZED EXTERNALLY", "INITIALIZED GLOBALLY"});
    Create(statement, name, "DBA_CONTEXT",
           {{"NAMESPACE", name.Name},
            {"SCHEMA", package.Owner},
            {"PACKAGE", package.Name},
            {"TYPE", type.empty() ? "ACCESSED LOCALLY" : type}});
}

/// Throws unless the row is there, or is not, as the statement needs it.
void RequireRow(TStatement& statement, const std::string& view, const TFields& key, const std::string& name)
{
    const bool exists = statement.Dictionary.Has(view, key);
    // Both sides are equal in the two bad cases: CREATE with a row that exists gives NameInUse,
    // and ALTER or DROP without a row gives NoSuchObject. CREATE without a row and DROP with one
    // pass.
    if (exists == (statement.Verb == "CREATE"))
        throw exists ? EServerError(Ora::NameInUse) : EServerError(Ora::NoSuchObject, {name});
}

// Reads the name of a link and gives its key, after checking that the row exists or not as the
// verb needs. CREATE and DROP share it, so both find a link under the same owner and the same
// spelling.
TFields LinkKey(TStatement& statement)
{
    // A link name may have several parts, such as SALES.WORLD, which are kept as one text.
    const std::string name = Join(statement.Tokens.Path(), ".");
    const TFields key{{"OWNER", statement.Has("PUBLIC") ? "PUBLIC" : statement.Session.User}, {"DB_LINK", name}};
    RequireRow(statement, "DBA_DB_LINKS", key, name);
    return key;
}

void CreateLink(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    // The key is also the beginning of the new row; the clauses below add to it.
    TFields row = LinkKey(statement);
    if (tokens.Accept("CONNECT TO"))
        row.Set("USERNAME", tokens.Take().Text);
    // Whatever stands between the user name and USING, such as the password, is passed over and
    // not stored.
    tokens.TextUntil({"USING"});
    if (tokens.Accept("USING"))
        row.Set("HOST", ReadString(tokens));
    statement.Dictionary.Insert("DBA_DB_LINKS", row);
}

TFields ProfileKey(TStatement& statement)
{
    // The verb is part of the privilege, so this one line covers CREATE, ALTER and DROP PROFILE.
    statement.Session.Require(statement.Verb + " PROFILE");
    const std::string name = statement.Tokens.Take().Text;
    RequireRow(statement, "DBA_PROFILES", {{"PROFILE", name}}, name);
    return {{"PROFILE", name}};
}

// Handles CREATE and ALTER alike: a new profile first gets a full set of rows, and then both verbs
// update the limits that the statement names.
void WriteProfile(TStatement& statement)
{
    const TFields key = ProfileKey(statement);
    if (statement.Verb == "CREATE") {
        // The rows of the DEFAULT profile serve as the list of resources. Each is copied under the
        // new name with the limit DEFAULT, so the updates below find a row to change. For example,
        // LIMIT SESSIONS_PER_USER 5 changes one copy to 5 and leaves the others at DEFAULT.
        for (const TFields& limit : statement.Dictionary.Select("DBA_PROFILES", {{"PROFILE", "DEFAULT"}}))
            statement.Dictionary.Insert("DBA_PROFILES", limit.With(key).With({{"LIMIT", "DEFAULT"}}));
    }
    for (statement.Tokens.Expect("LIMIT"); !statement.Tokens.AtEnd();) {
        // The resource name has to be taken before its value, so the two reads stay in separate
        // statements.
        const TFields limit = key.With({{"RESOURCE_NAME", statement.Tokens.Name()}});
        statement.Dictionary.Update("DBA_PROFILES", limit, {{"LIMIT", statement.Tokens.Take().Text}});
    }
}

/// A segment is made offline, as on a server; its storage clause is accepted but not kept.
void WriteRollbackSegment(TStatement& statement)
{
    statement.Session.Require(statement.Verb + " ROLLBACK SEGMENT");
    TTokens& tokens = statement.Tokens;
    const std::string name = tokens.Name();
    const TFields key{{"SEGMENT_NAME", name}};
    // This also guards the insert, the update and the delete below, which do no checks of their
    // own.
    RequireRow(statement, "DBA_ROLLBACK_SEGS", key, name);
    if (statement.Verb == "DROP") {
        statement.Dictionary.Delete("DBA_ROLLBACK_SEGS", key);
        return;
    }
    if (statement.Verb == "CREATE") {
        TFields row = key.With({{"STATUS", "OFFLINE"},
                                {"SEGMENT_ID", statement.Dictionary.Select("DBA_ROLLBACK_SEGS", {}).size()},
                                {"OWNER", statement.Has("PUBLIC") ? "PUBLIC" : "SYS"}});
        if (tokens.Accept("TABLESPACE"))
            row.Set("TABLESPACE_NAME", tokens.Name());
        statement.Dictionary.Insert("DBA_ROLLBACK_SEGS", row);
    } else if (const std::string status = tokens.AcceptAny({"ONLINE", "OFFLINE"}); !status.empty()) {
        statement.Dictionary.Update("DBA_ROLLBACK_SEGS", key, {{"STATUS", status}});
    }
    if (tokens.Accept("STORAGE"))
        tokens.Parenthesized();
    tokens.ExpectEnd();
}

/// The files of tablespaces, and the members and groups of the online redo log: ADD LOGFILE GROUP, ADD and DROP LOGFILE
/// MEMBER, DROP LOGFILE GROUP.
void AlterDatabase(TStatement& statement)
{
    statement.Session.Require("ALTER DATABASE");
    // Clauses about the files of tablespaces are tried first; a true result means that the
    // statement is done.
    if (AlterDatabaseFile(statement))
        return;
    TTokens& tokens = statement.Tokens;
    // Both views are keyed by the number of the group, so the text of the token becomes an integer
    // here, in one place.
    const auto groupKey = [](const std::string& group) { return TFields{{"GROUP#", std::stoll(group)}}; };
    if (tokens.Accept("ADD LOGFILE GROUP")) {
        const std::string group = tokens.Take().Text;
        if (statement.Dictionary.Has("V$LOG", groupKey(group)))
            throw EServerError(Ora::NameInUse);
        // The members are collected first, because the row of the group holds their count and is
        // written before their own rows. Two files give MEMBERS 2 and two rows in V$LOGFILE.
        std::vector<std::string> members;
        tokens.Expect("(");
        do
            members.push_back(ReadString(tokens));
        while (tokens.Accept(","));
        tokens.Expect(")");
        tokens.Expect("SIZE");
        const std::int64_t bytes = ReadSize(tokens);
        tokens.Accept("REUSE");
        statement.Dictionary.Insert(
            "V$LOG", groupKey(group).With(
                         {{"SEQUENCE#", 0}, {"BYTES", bytes}, {"MEMBERS", members.size()}, {"STATUS", "UNUSED"}}));
        for (const std::string& member : members)
            statement.Dictionary.Insert("V$LOGFILE", groupKey(group).With({{"MEMBER", member}}));
    } else if (tokens.Accept("ADD LOGFILE MEMBER")) {
        const std::string member = ReadString(tokens);
        tokens.Accept("REUSE");
        tokens.Expect("TO GROUP");
        const std::string group = tokens.Take().Text;
        // The group has to exist already, or the new member would point to a group that V$LOG does
        // not have.
        if (!statement.Dictionary.Has("V$LOG", groupKey(group)))
            throw EServerError(Ora::NoSuchObject, {group});
        statement.Dictionary.Insert("V$LOGFILE", groupKey(group).With({{"MEMBER", member}}));
    } else if (tokens.Accept("DROP LOGFILE MEMBER")) {
        const std::string member = ReadString(tokens);
        if (!statement.Dictionary.Has("V$LOGFILE", {{"MEMBER", member}}))
            throw EServerError(Ora::NoSuchObject, {member});
        statement.Dictionary.Delete("V$LOGFILE", {{"MEMBER", member}});
    } else {
        // This is the last form known here, so Expect rather than Accept turns any other clause
        // into an error.
        tokens.Expect("DROP LOGFILE GROUP");
        const std::string group = tokens.Take().Text;
        // The members carry the number of their group, so the same key removes them and then the
        // group.
        statement.Dictionary.Delete("V$LOGFILE", groupKey(group));
        statement.Dictionary.Delete("V$LOG", groupKey(group));
    }
    tokens.ExpectEnd();
}

// For directories and contexts, which belong to SYS. A library has an owner of its own and is
// dropped by TargetName instead.
void DropOfInstance(TStatement& statement)
{
    Remove(statement, InstanceName(statement));
}

// Functions that stand here under several verbs tell them apart by statement.Verb, so a new entry
// for one of them needs a look at its branches.
const TStatementHandler handlers[] = {
    {"CREATE DIRECTORY", CreateDirectory},
    {"DROP DIRECTORY", DropOfInstance},
    {"CREATE CONTEXT", CreateContext},
    {"DROP CONTEXT", DropOfInstance},
    {"CREATE LIBRARY", CreateLibrary},
    {"DROP LIBRARY", [](TStatement& statement) { Remove(statement, statement.TargetName()); }},
    {"CREATE DATABASE LINK", CreateLink},
    {"DROP DATABASE LINK",
     [](TStatement& statement) { statement.Dictionary.Delete("DBA_DB_LINKS", LinkKey(statement)); }},
    {"CREATE PROFILE", WriteProfile},
    {"ALTER PROFILE", WriteProfile},
    {"DROP PROFILE", [](TStatement& statement) { statement.Dictionary.Delete("DBA_PROFILES", ProfileKey(statement)); }},
    {"CREATE ROLLBACK SEGMENT", WriteRollbackSegment},
    {"ALTER ROLLBACK SEGMENT", WriteRollbackSegment},
    {"DROP ROLLBACK SEGMENT", WriteRollbackSegment},
    {"ALTER DATABASE", AlterDatabase},
};

} // namespace
} // namespace quillon::sandbox
