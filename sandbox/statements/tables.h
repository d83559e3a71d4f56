#pragma once

// The parts of a table, for the handlers of tables and of the kinds that contain one.

#include "sandbox/statements/objects.h"

namespace quillon::sandbox {

struct TRelation;

/// A constraint as a statement defines it.
struct TConstraintDefinition {
    std::string Name;
    /// As in CONSTRAINT_TYPE.
    std::string Type;
    TNames Columns;
    std::string Condition;
    TNames ParentPath;
    TNames ParentColumns;
    /// Columns of DBA_CONSTRAINTS, and of DBA_INDEXES for the index of a key.
    TFields State;
    TFields Index;
    std::string IndexName;
    /// Where USING INDEX (CREATE ...) stands among the tokens; it is carried out once the table has its columns.
    std::optional<std::size_t> IndexStatement;
};
using TConstraintDefinitions = std::vector<TConstraintDefinition>;

// constraints.cpp

bool AtTableConstraint(const TTokens& tokens);
/// A constraint of the table, or, given its name, of a column. Nothing if none stands there.
std::optional<TConstraintDefinition> ReadConstraint(TStatement& statement, const std::string& column = {});
/// Keys first, so that foreign keys can refer to them. With `checkRows`, the rows that are there must keep them.
void AddConstraints(TStatement& statement, const TObjectName& table, TConstraintDefinitions constraints,
                    bool checkRows);
void DropConstraint(TStatement& statement, const TFields& constraint, bool cascade, bool keepIndex = false);
/// Reads and carries out a clause of ALTER TABLE or ALTER VIEW that is about a constraint; false if it is another.
bool AlterConstraint(TStatement& statement, const TObjectName& table);
/// The foreign keys of other tables that refer to this one.
std::vector<TFields> ForeignKeysTo(TStatement& statement, const TObjectName& table);
std::string NotNullCondition(const std::string& column);

// columns.cpp

/// Gives the column's row of DBA_TAB_COLS its name and place.
void InsertColumn(TStatement& statement, const TObjectName& table, const std::string& name, const TFields& description,
                  int position, int internalId);
/// The columns of a view or a table that is made from a query; `names` may be empty.
void InsertColumnsOf(TStatement& statement, const TObjectName& table, const TRelation& relation, const TNames& names);
/// Reads the definition of a new column, and enters it.
void AddColumn(TStatement& statement, const TObjectName& table, int position, int internalId,
               TConstraintDefinitions& constraints);
/// As AlterConstraint, for the clauses that add, change, rename and drop columns.
bool AlterColumns(TStatement& statement, const TObjectName& table);

// indexes.cpp

struct TIndexKey {
    /// A column's name, or an expression.
    std::string Text;
    bool IsColumn = true;
    bool Descending = false;
};
void CreateIndex(TStatement& statement, const TObjectName& name, const TObjectName& table,
                 const std::vector<TIndexKey>& keys, const TFields& fields);
/// Reads and carries out what follows CREATE [UNIQUE | BITMAP] INDEX.
TObjectName ReadIndex(TStatement& statement, bool unique, bool bitmap);

// partitions.cpp

/// Reads what follows PARTITION BY, for a table or a global index.
void ReadPartitioning(TStatement& statement, const TObjectName& name, const std::string& type);
/// Reads what follows LOCAL.
void ReadLocalPartitions(TStatement& statement, const TObjectName& index, const TObjectName& table);
/// As AlterConstraint, for the clauses that add, rename, move, change, empty and drop the partitions of a table or an
/// index. The local indexes of a table do not follow.
bool AlterPartitions(TStatement& statement, const TObjectName& name, const std::string& type);

// sequences.cpp

/// Reads the options and creates the sequence; gives its row of DBA_SEQUENCES.
TFields CreateSequence(TStatement& statement, const TObjectName& name);

// tables.cpp

/// Refuses a table that another session has changed and not yet committed.
void RequireIdle(TStatement& statement, const TTable& table);

/// Enters a table that has no columns yet.
void CreateEmptyTable(TStatement& statement, const TObjectName& name);
/// Reads a query, and gives a table that has no columns its columns and, if wanted, its rows.
void FillFromQuery(TStatement& statement, const TObjectName& name, const TNames& columns, bool withRows = true);
void DropTable(TStatement& statement, const TObjectName& name, bool cascadeConstraints);
/// The table as the dictionary has it now, in the middle of a statement that changes it.
TTablePointer Reloaded(TStatement& statement, const TObjectName& table);

} // namespace quillon::sandbox
