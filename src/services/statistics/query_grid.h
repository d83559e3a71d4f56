#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

class TOracleSession;
class TTreeList;

/// The rows of a query as texts, with the names of its fields; NULL is the empty text.
struct TQueryRows {
    QStringList Fields;
    /// Whether each field holds numbers, which the grid aligns to the right.
    QList<bool> Numeric;
    QList<QStringList> Rows;

    /// The first field of that name in any case, or -1.
    int FieldIndex(const QString& name) const;
    QString Value(int row, const QString& field) const;
};

/// Runs a query and reads all of its rows. Errors go to the caller.
TQueryRows ReadQueryRows(TOracleSession& session, const QString& sql);

/// Shows rows in a grid whose columns are the fields, captioned with their names. With a group field, the rows stand
/// under a row for each value of it, all expanded, and the field itself is no column. The focused row stays where it
/// was while the grid still has it; the columns fit their content.
void ShowQueryRows(TTreeList& grid, const TQueryRows& rows, int groupField = -1);
/// Makes each column as wide as its widest text among the first rows.
void FitColumnsToContent(TTreeList& grid);

} // namespace quillon
