#pragma once

// Making the rows of a query editable.

#include <QString>

namespace quillon {

class TOraDatabase;

/// A statement and where text was inserted into it. Positions are in `SQL` and count from 1; 0 for no insertion.
struct TRowIdSelect {
    QString SQL;
    qsizetype PrefixInsertPos = 0;
    qsizetype PrefixInsertLen = 0;
    qsizetype RowIdInsertPos = 0;
    qsizetype RowIdInsertLen = 0;
};

/// Whether each row of the query is one row of one table. A connected database is asked whether that source has row
/// identifiers; without one, the text alone decides.
bool IsUpdatableSelect(TOraDatabase* database, const QString& sql);

/// The statement with CR LF line ends and, if it is updatable and lacks it, with ROWID as its last column.
TRowIdSelect AddRowIdToSelect(TOraDatabase* database, const QString& sql);

} // namespace quillon
