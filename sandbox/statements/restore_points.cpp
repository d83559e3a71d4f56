/*
 * Creates a restore point as a row of V$RESTORE_POINT, refusing a name that is already there.
 */
#include "sandbox/engine/statement.h"

namespace quillon::sandbox {
namespace {

void CreateRestorePoint(TStatement& statement)
{
    constexpr int AlreadyExists = 38778;
    const std::string name = statement.ObjectName().Name;
    if (statement.Dictionary.Find("V$RESTORE_POINT", {{"NAME", name}}))
        throw EServerError(AlreadyExists, "Restore point '" + name + "' already exists.");
    // The SCN is derived from the transaction counter: 5000 is recorded as 5.
    statement.Dictionary.Insert("V$RESTORE_POINT",
                                {{"NAME", name}, {"SCN", statement.Session.Database.LastTransaction / 1000}});
}

const TStatementHandler create{"CREATE RESTORE POINT", CreateRestorePoint};

} // namespace

} // namespace quillon::sandbox
