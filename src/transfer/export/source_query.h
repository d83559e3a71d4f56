#pragma once

// The source of an export that runs a query of its own: the SELECT of a table or the caller's text, and the Oracle data
// set on it. The wizards call these on the GUI thread, their workers on their own connection.

#include "dataset/field_def.h"
#include "oracle/variables.h"
#include "server/object_key.h"

#include <memory>

namespace quillon {

class TDataSet;
class TOraDatabase;

/// The SELECT of the table, or else the caller's query; for the structure only, a query that returns no rows (a query
/// that the parser cannot restrict stays as it is). A query that names the table in quotes asks for its names as they
/// are; otherwise a part is quoted where the server would read it otherwise.
QString BuildOraSourceQuery(const TObjectKey& table, const QString& queryText, bool structureOnly);
/// Whether the caller's variables hold a cursor, whose rows a block then gives.
bool HasCursorVariable(const TOracleVariables& variables);
/// A data set on the text over the database, not yet open, with the caller's variables where the options allow them;
/// a block with a cursor variable gives the rows of its first one.
std::unique_ptr<TDataSet> CreateOraSourceDataSet(TOraDatabase& database, const QString& sql,
                                                 const TOracleVariables& variables);
/// The fields that the query gives, asked of the server without running the query: none for a statement that gives
/// no rows. Throws EError when the server refuses the text.
QList<TFieldDef> DescribeOraSourceQuery(TOraDatabase& database, const QString& sql, const TOracleVariables& variables);
/// Opens the data set for one pass: forward only, fetching as it goes.
void OpenOraSourceDataSet(TDataSet& dataSet);

} // namespace quillon
