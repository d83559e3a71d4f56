#include "sandbox/engine/statement.h"
#include "sandbox/sql/syntax.h"
#include "sandbox/statements/objects.h"

namespace quillon::sandbox {
namespace {

/// After "FLASHBACK TABLE". The sandbox keeps neither dropped tables nor old rows: a table out of the recycle bin
/// leaves the bin but does not come back, and a table turned back to an SCN or a time keeps the rows it has. The
/// statement is checked as the server checks it, and answered as the server answers it.
void FlashbackTable(TStatement& statement)
{
    constexpr int NotInRecycleBin = 38305;
    const std::size_t offset = statement.Tokens.Peek().Offset;
    const TObjectName name = statement.ObjectName();
    statement.Tokens.Expect("TO");
    if (statement.Tokens.Accept("BEFORE DROP")) {
        if (statement.Tokens.Accept("RENAME TO"))
            statement.Tokens.Name();
        statement.Tokens.ExpectEnd();
        const TFields key{{"OWNER", name.Owner}, {"ORIGINAL_NAME", name.Name}};
        if (!statement.Dictionary.Has("DBA_RECYCLEBIN", key))
            throw EServerError(NotInRecycleBin, "object not in RECYCLE BIN");
        statement.Dictionary.Delete("DBA_RECYCLEBIN", key);
        return;
    }
    if (statement.Tokens.AcceptAny({"SCN", "TIMESTAMP"}).empty())
        throw EServerError(Ora::MissingKeyword);
    statement.Evaluate(ParseValue(statement.Tokens));
    statement.Tokens.AcceptAny({"ENABLE TRIGGERS", "DISABLE TRIGGERS"});
    statement.Tokens.ExpectEnd();
    if (!FindObject(statement, name, "TABLE"))
        throw EServerError(Ora::NoSuchTable, {name.Name}, offset);
}

/// After "DROP RESTORE POINT".
void DropRestorePoint(TStatement& statement)
{
    constexpr int NoSuchRestorePoint = 38780;
    const std::string name = statement.ObjectName().Name;
    statement.Tokens.ExpectEnd();
    if (!statement.Dictionary.Has("V$RESTORE_POINT", {{"NAME", name}}))
        throw EServerError(NoSuchRestorePoint, "Restore point '" + name + "' does not exist.");
    statement.Dictionary.Delete("V$RESTORE_POINT", {{"NAME", name}});
}

const TStatementHandler handlers[] = {{"FLASHBACK TABLE", FlashbackTable}, {"DROP RESTORE POINT", DropRestorePoint}};

} // namespace

} // namespace quillon::sandbox
