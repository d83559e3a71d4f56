// DBMS_STATS. The calls check what they name as the server does, and make the statistics table; the statistics
// themselves are not kept.

#include "sandbox/engine/procedure.h"
#include "sandbox/statements/objects.h"
#include "sandbox/values/text.h"

namespace quillon::sandbox {
namespace {

/// An object name passed as a text: as it stands in double quotes, else in upper case.
std::string NameArgument(const TInvocation& call, const std::string& parameter)
{
    // "Orders" in double quotes gives Orders, while orders without them gives ORDERS. The length
    // test keeps a single quote character from counting as both the opening and the closing one.
    const std::string text = call.Text(parameter);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    std::string upper = text;
    // The cast is needed because toupper is undefined for negative values, which a plain char can
    // hold for bytes beyond ASCII.
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string OwnerArgument(const TInvocation& call, const std::string& parameter)
{
    // A missing and a null owner both mean the session's schema, which is used as it stands,
    // without the change of case.
    return call.Has(parameter) && !call.In(parameter).IsNull() ? NameArgument(call, parameter)
                                                               : call.Statement.Session.Schema;
}

[[noreturn]] void Refuse(const std::string& text)
{
    // The number is passed in its positive form and the text carries its own ORA prefix. As this
    // never returns, the checks need no return after it.
    throw EServerError(20000, "ORA-20000: " + text);
}

void CheckSchema(const TInvocation& call, const std::string& owner)
{
    // The owner must already be in its dictionary form, as OwnerArgument gives it, because it is
    // compared as it stands.
    if (!call.Statement.Dictionary.Has("DBA_USERS", {{"USERNAME", owner}}))
        Refuse("Unable to analyze SCHEMA \"" + owner + "\", insufficient privileges or does not exist");
}

void CheckObject(const TInvocation& call, const char* view, const char* nameColumn, const char* kind,
                 const std::string& nameParameter)
{
    // The view must have an OWNER column. The name's column is passed in because it differs:
    // TABLE_NAME for tables, INDEX_NAME for indexes.
    const std::string owner = OwnerArgument(call, "OWNNAME");
    const std::string name = NameArgument(call, nameParameter);
    if (!call.Statement.Dictionary.Has(view, {{"OWNER", owner}, {nameColumn, name}}))
        Refuse(std::string("Unable to analyze ") + kind + " \"" + owner + "\".\"" + name
               + "\", insufficient privileges or does not exist");
}

/// The user statistics table that a call names must exist.
void CheckStatTable(const TInvocation& call, bool required)
{
    // Not passed and null are the same here. Only exports and imports require the table; the other
    // operations accept its absence and return.
    if (!call.Has("STATTAB") || call.In("STATTAB").IsNull()) {
        if (required)
            Refuse("Unable to open statistics table: no table given");
        return;
    }
    // Without STATOWN the table is sought in the session's schema, not in the one that OWNNAME
    // names.
    const std::string owner = OwnerArgument(call, "STATOWN");
    const std::string name = NameArgument(call, "STATTAB");
    if (!call.Statement.Dictionary.Has("DBA_TABLES", {{"OWNER", owner}, {"TABLE_NAME", name}}))
        Refuse("Unable to open statistics table \"" + owner + "\".\"" + name + "\"");
}

void CreateStatTable(TInvocation& call)
{
    const std::string owner = OwnerArgument(call, "OWNNAME");
    const std::string name = NameArgument(call, "STATTAB");
    // The name is checked against tables only, and before the statement is built.
    if (call.Statement.Dictionary.Has("DBA_TABLES", {{"OWNER", owner}, {"TABLE_NAME", name}}))
        throw EServerError(Ora::NameInUse);
    // Both names are already in their dictionary form, so double quotes keep them exactly: a name
    // given as "Stats" stays in mixed case.
    std::string sql = "CREATE TABLE \"" + owner + "\".\"" + name
                      + "\" (STATID VARCHAR2(30), TYPE CHAR(1), VERSION NUMBER, FLAGS NUMBER, C1 VARCHAR2(30), "
                        "C2 VARCHAR2(30), C3 VARCHAR2(30), C4 VARCHAR2(30), C5 VARCHAR2(30)";
    // This adds the columns N1 to N12; the parenthesis opened above is closed after the last
    // columns below.
    for (int i = 1; i <= 12; ++i)
        sql += ", N" + std::to_string(i) + " NUMBER";
    sql += ", D1 DATE, R1 RAW(32), R2 RAW(32), CH1 VARCHAR2(1000))";
    call.Statement.Session.Run(sql);
}

// Statistics tells only Export and Import from the rest, for they need a statistics table.
enum class Operation { Gather, Delete, Export, Import };

/// The check of a call's target, by the call's name.
void CheckTarget(TInvocation& call, const std::string& target)
{
    // SYSTEM and DATABASE match no branch, as they name no object to look up.
    if (target == "SCHEMA")
        CheckSchema(call, OwnerArgument(call, "OWNNAME"));
    else if (target == "TABLE")
        CheckObject(call, "DBA_TABLES", "TABLE_NAME", "TABLE", "TABNAME");
    else if (target == "INDEX")
        CheckObject(call, "DBA_INDEXES", "INDEX_NAME", "INDEX", "INDNAME");
}

std::function<void(TInvocation&)> Statistics(Operation operation, std::string target)
{
    // Both values are captured by copy, because the function is kept in the table long after the
    // loop that made it has ended. The target is checked first, so its error is the one raised
    // when the statistics table is missing too.
    return [operation, target](TInvocation& call) {
        CheckTarget(call, target);
        CheckStatTable(call, operation == Operation::Export || operation == Operation::Import);
    };
}

// These lists must stay above the table of procedures at the end. Objects of one file are
// initialized in the order of their definitions, and MakeProcedures reads the strings while that
// table is being initialized.
const std::string SystemArguments = "GATHERING_MODE INTERVAL STATTAB STATID STATOWN";
const std::string DatabaseArguments = "ESTIMATE_PERCENT BLOCK_SAMPLE METHOD_OPT DEGREE GRANULARITY CASCADE STATTAB "
                                      "STATID OPTIONS OBJLIST STATOWN GATHER_SYS NO_INVALIDATE FORCE";
const std::string SchemaArguments = "OWNNAME ESTIMATE_PERCENT BLOCK_SAMPLE METHOD_OPT DEGREE GRANULARITY CASCADE "
                                    "STATTAB STATID OPTIONS OBJLIST STATOWN NO_INVALIDATE FORCE";
const std::string TableArguments = "OWNNAME TABNAME PARTNAME ESTIMATE_PERCENT BLOCK_SAMPLE METHOD_OPT DEGREE "
                                   "GRANULARITY CASCADE STATTAB STATID STATOWN NO_INVALIDATE FORCE";
const std::string IndexArguments = "OWNNAME INDNAME PARTNAME ESTIMATE_PERCENT STATTAB STATID STATOWN DEGREE "
                                   "GRANULARITY NO_INVALIDATE FORCE";

/// The twenty calls of four operations on five targets, and the call that makes the statistics table.
std::vector<TProcedure> MakeProcedures()
{
    const std::pair<const char*, Operation> operations[] = {{"GATHER", Operation::Gather},
                                                            {"DELETE", Operation::Delete},
                                                            {"EXPORT", Operation::Export},
                                                            {"IMPORT", Operation::Import}};
    // The targets point to the argument lists instead of copying them; each list serves all four
    // operations.
    const std::pair<const char*, const std::string*> targets[] = {{"SYSTEM", &SystemArguments},
                                                                  {"DATABASE", &DatabaseArguments},
                                                                  {"SCHEMA", &SchemaArguments},
                                                                  {"TABLE", &TableArguments},
                                                                  {"INDEX", &IndexArguments}};
    std::vector<TProcedure> procedures;
    procedures.emplace_back("DBMS_STATS.CREATE_STAT_TABLE", "OWNNAME STATTAB TBLSPACE GLOBAL_TEMPORARY",
                            CreateStatTable);
    // Every operation is combined with every target: GATHER and TABLE give
    // DBMS_STATS.GATHER_TABLE_STATS with the arguments of TABLE.
    for (const auto& [operationName, operation] : operations)
        for (const auto& [target, arguments] : targets)
            procedures.emplace_back(std::string("DBMS_STATS.") + operationName + "_" + target + "_STATS", *arguments,
                                    Statistics(operation, target));
    return procedures;
}

// This is built once at start-up and must remain the last definition that depends on the lists
// above.
const std::vector<TProcedure> procedures = MakeProcedures();

} // namespace
} // namespace quillon::sandbox
