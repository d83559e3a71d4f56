#pragma once

// What the handlers of DDL share.

#include "sandbox/engine/statement.h"

namespace quillon::sandbox {

/// Enters an object into DBA_OBJECTS and gives its number. Throws if the name is taken or the schema is missing.
std::int64_t CreateObject(TStatement& statement, const TObjectName& name, const std::string& type,
                          const TFields& more = {});
/// Its row of DBA_OBJECTS.
std::optional<TFields> FindObject(TStatement& statement, const TObjectName& name, const std::string& type);
/// Reads the name of the object that an ALTER or DROP is about, whose type is the statement's noun. Throws if there is
/// none.
TObjectName ExistingTarget(TStatement& statement);
/// Sets LAST_DDL_TIME, and whatever else is given.
void TouchObject(TStatement& statement, const TObjectName& name, const std::string& type, const TFields& changes = {});
/// Removes the rows of all views that are declared OF its type, and its indexes and triggers; its users become invalid.
void DropObject(TStatement& statement, const TObjectName& name, const std::string& type);
void RenameObject(TStatement& statement, const TObjectName& name, const std::string& type, const std::string& newName);
/// Removes the object's rows from one view.
void DeleteRowsOf(TStatement& statement, const std::string& view, const TObjectName& name, const std::string& type);

void AddDependency(TStatement& statement, const TObjectName& name, const std::string& type, const TObjectName& used);

struct TCompileError {
    int Line = 0;
    int Position = 0;
    std::string Text;
};
/// Sets an object's status and DBA_ERRORS, and the statement's warning.
void SetErrors(TStatement& statement, const TObjectName& name, const std::string& type,
               const std::vector<TCompileError>& errors);

/// Reads one attribute of a segment (PCTFREE, STORAGE, TABLESPACE, LOGGING, PARALLEL and so on) as the columns in which
/// the dictionary shows it; false if there is none.
bool ReadPhysicalAttribute(TTokens& tokens, TFields& fields);
TFields ReadPhysicalAttributes(TTokens& tokens);
TValue DefaultTablespace(TStatement& statement, const std::string& user);

TValue CurrentDate();
/// ALTER DATABASE on a data or temp file: RENAME FILE, RESIZE and AUTOEXTEND. False for another ALTER DATABASE.
bool AlterDatabaseFile(TStatement& statement);
/// Reads a string literal.
std::string ReadString(TTokens& tokens);
/// A size such as 10485760, 10M or 1 G (also K and T), in bytes.
std::int64_t ReadSize(TTokens& tokens);

inline TFields TableKey(const TObjectName& table)
{
    return {{"OWNER", table.Owner}, {"TABLE_NAME", table.Name}};
}

/// How the views of indexes and triggers name their table.
inline TFields OnTable(const TObjectName& table)
{
    return {{"TABLE_OWNER", table.Owner}, {"TABLE_NAME", table.Name}};
}

} // namespace quillon::sandbox
