#pragma once

// The queries of a detail level, made from the links to its master.

#include "datagrid/frame/levels.h"

namespace quillon {

class TOraDatabase;

/// ":bind_DEPTNO", in quotes where the column's name needs them. Throws for a name that holds a double quote.
QString MasterParamName(const QString& masterField);
/// "DEPTNO = :bind_DEPTNO AND ...".
QString BuildLinkConditions(const TLevelDefinition& level);
/// Sets Sql and SqlPar from the table and the links.
void BuildTableQueries(TLevelDefinition& level);
/// Throws when a variable names no field of the master, or the server refuses the query.
void CheckParamQuery(TOraDatabase& database, const QString& sql, const TGridLevel& master);

struct TForeignKeyLinks {
    QString Name;
    QStringList MasterFields;
    QStringList DetailFields;
};

/// The foreign keys of one table to another; both are OWNER.NAME.
QList<TForeignKeyLinks> FindForeignKeys(TOraDatabase& database, const QString& detailTable, const QString& masterTable);

} // namespace quillon
