#pragma once

// What the query builder's windows make of a text without widgets: the guard against DELETE and UPDATE without
// WHERE, the editor's text without its terminators, the entries of the SQL log, and the texts that turn a query into
// a stored procedure. Any thread.

#include <QDateTime>
#include <QString>

#include <functional>

namespace quillon {

/// Which statements of a text change every row of their table.
struct TUnfilteredDML {
    bool Delete = false;
    bool Update = false;
};
/// Reads the words of the text: DELETE ... FROM and UPDATE ... SET count until any WHERE follows, wherever it stands.
TUnfilteredDML FindUnfilteredDML(const QString& text);
/// Asks about each of them; false unless the user agrees to all.
bool ConfirmUnfilteredDML(const QString& text);

/// The text trimmed at the right without its trailing terminators; a terminator that begins with a letter stays when
/// it ends a word.
QString TrimStatementTerminators(const QString& text, const QString& terminator = QStringLiteral(";"));

/// The entry of the SQL log for a statement, with its terminator.
QString SQLLogEntry(const QString& text, const QDateTime& when, const QString& terminator = QStringLiteral(";"));

/// Whether the first word of a name met in SQL text makes it a statement, whose columns are not looked up.
bool IsStatementText(const QString& text);

/// The owner and the name of a name met in SQL text, split at its first period.
struct TSplitTableName {
    QString Schema;
    QString Name;
};
TSplitTableName SplitTableName(const QString& text);

/// The stub of a stored procedure that runs the query: each line of it indented, and the template's parameters.
QString ProcedureTemplate(const QString& owner, const QString& name, const QString& sql);
/// PROCEDURE1, PROCEDURE2, ...: the first that `exists` does not know.
QString NewProcedureName(const std::function<bool(const QString&)>& exists);

/// The stored form of a splitter's pane: its size, with bit 0x8000 when it is closed.
struct TPaneSize {
    int Size = 0;
    bool Open = true;
};
/// A size at or above the limit opens at a third of it.
TPaneSize ReadPaneSize(int stored, int limit);
int StorePaneSize(const TPaneSize& pane);

} // namespace quillon
