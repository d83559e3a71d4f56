/*
 * Writes single rows of a query's result back to the table they came from. ForQuery() decides from
 * the SQL text and the table's description whether and in which columns that is possible.
 * Insert(), Update() and Delete() each work inside Atomically(); the latter two first lock the row
 * and compare it with the values once read, and a write ends by reading the row again. All steps
 * share m_query, so each Prepare() discards the result of the one before, which must have been
 * read by then. Rows are indexed by the query's columns, not the table's.
 */
#include "oracle/row_editor.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "oracle/scanning.h"
#include "sqltext/word_set.h"

#include <QRegularExpression>
#include <QSet>

namespace quillon {
namespace {

constexpr int ReturningNotSupported = 22816;
// One name serves every change, as Oracle moves a savepoint that is set again.
const QString SavepointName = QStringLiteral("QUILLON_POST");

bool IsName(const QString& token)
{
    return token.startsWith(u'"') || (!token.isEmpty() && token.front().isLetter());
}

// The name as the dictionary holds it: emp becomes EMP, while "Emp" only loses its quotes.
QString StoredName(const QString& token)
{
    return token.startsWith(u'"') ? UnquoteStringLiteral(token, u'"') : token.toUpper();
}

// An empty token counts as an end, as value() gives one past the last token.
bool EndsFromClause(const QString& token)
{
    return token.isEmpty() || IsOneOf(token, {"WHERE", "ORDER", "FOR", "OFFSET", "FETCH", "START", "CONNECT"});
}

struct TSimpleSelect {
    QString Table;
    /// The names that the select list gives to anything but the column of that name.
    QSet<QString> Aliases;
};

QSet<QString> AliasesIn(const QStringList& selectList)
{
    QSet<QString> aliases;
    QStringList item;
    for (const QString& token : selectList + QStringList{","}) {
        if (token != u",") {
            item += token;
            continue;
        }
        // A plain column has names at the even places and dots between them: e . ename has 3
        // tokens and gives no alias. With ename name there are 2, so NAME is an alias. The comma
        // added to the list closes the last item.
        bool plain = item.size() % 2 == 1;
        for (qsizetype i = 1; i < item.size(); i += 2)
            plain &= item[i] == u".";
        if (!plain && !item.isEmpty())
            aliases += StoredName(item.back());
        item.clear();
    }
    return aliases;
}

std::optional<TSimpleSelect> ReadSimpleSelect(const QString& sql)
{
    const QStringList tokens = OuterTokens(sql);
    // The expression must match a whole token, so a column such as FROM_DATE is not taken for the
    // clause.
    const qsizetype from = tokens.indexOf(QRegularExpression("FROM", QRegularExpression::CaseInsensitiveOption));
    const bool combined = std::any_of(tokens.begin(), tokens.end(), [](const QString& token) {
        return IsOneOf(token, {"UNION", "MINUS", "INTERSECT", "EXCEPT", "GROUP"});
    });
    if (from < 0 || combined || !IsWord(tokens.front(), "SELECT") || !IsName(tokens.value(from + 1)))
        return std::nullopt;

    qsizetype next = from + 1;
    QString table = tokens[next++];
    // Takes a separator and the name after it at each step, so scott.emp@prod is put together
    // whole, with owner and link.
    for (; tokens.value(next) == u"." || tokens.value(next) == u"@"; next += 2)
        table += tokens[next] + tokens.value(next + 1);
    // One table with at most an alias passes. In "emp, dept" the comma is neither an end nor a
    // name; in "emp JOIN dept" JOIN could be an alias, but dept after it ends nothing.
    if (!EndsFromClause(tokens.value(next)) && !(IsName(tokens[next]) && EndsFromClause(tokens.value(next + 1))))
        return std::nullopt;
    return TSimpleSelect{table, AliasesIn(tokens.mid(1, from - 1))};
}

} // namespace

std::unique_ptr<TRowEditor> TRowEditor::ForQuery(const TOracleQuery& query)
{
    const int rowIdColumn = query.FieldIndex("ROWID");
    const auto select = rowIdColumn < 0 ? std::nullopt : ReadSimpleSelect(query.SQL());
    if (!select || select->Aliases.contains("ROWID"))
        return nullptr;

    TOracleQuery table(query.Session(), "SELECT * FROM " + select->Table);
    table.Describe();
    QSet<QString> names;
    for (const TFieldDef& field : table.Fields())
        names += field.FieldName;
    // A column called ENAME that is really an expression must not be written to the table's ENAME.
    names -= select->Aliases;

    QList<int> columns;
    for (int column = 0; column < query.FieldCount(); ++column) {
        const TFieldDef& field = query.Fields()[column];
        // remove() succeeds once for each name, so of a column selected twice only the first can
        // be edited.
        if (names.remove(field.FieldName) && field.Family() != FieldFamily::Other
            && OracleTypeOf(field) != OracleType::BFile)
            columns += column;
    }
    return std::unique_ptr<TRowEditor>(new TRowEditor(query, select->Table, rowIdColumn, columns));
}

TRowEditor::TRowEditor(const TOracleQuery& query, QString table, int rowIdColumn, QList<int> columns)
    : m_query(query.Session()),
      m_fields(query.Fields()),
      m_table(std::move(table)),
      m_rowIdColumn(rowIdColumn),
      m_columns(std::move(columns))
{
    m_query.ReadBuffer = 1;
    // A commit with the statement itself would end the savepoint before the checks that follow;
    // Atomically() commits instead.
    m_query.AllowAutoCommit = false;
    // Lock() compares fetched values with those of the query, so both must come in the same form.
    m_query.TimestampsAsText = query.TimestampsAsText;
}

QString TRowEditor::NameOf(int column) const
{
    return QuoteStringLiteral(m_fields[column].FieldName, u'"');
}

TOracleQuery& TRowEditor::Prepare(const QString& sql, const TRow& row, const QList<int>& columns)
{
    m_query.SetSQL(sql);
    m_query.Variables.Clear();
    // Execute() binds only what the text names, so an INSERT is not disturbed by ROW_ID. The
    // others are named after their column: 3 becomes :V3, as the callers write it.
    m_query.Bind("ROW_ID", OracleType::String, row[m_rowIdColumn]);
    for (const int column : columns) {
        TOracleVariable& variable = m_query.Variables.Declare(Format("V%d", column), OracleTypeOf(m_fields[column]));
        variable.Value = row[column];
        variable.National = m_fields[column].National;
    }
    return m_query;
}

// Rolls back to the savepoint and not further, which keeps earlier uncommitted work of the session
// and gives up the row locks taken since.
void TRowEditor::Atomically(bool commit, const std::function<void()>& work)
{
    TOracleSession& session = m_query.Session();
    session.Savepoint(SavepointName);
    try {
        work();
    } catch (const EError&) {
        if (session.Connected())
            session.RollbackToSavepoint(SavepointName);
        throw;
    }
    if (commit)
        session.Commit();
}

void TRowEditor::Lock(const TRow& stored, const QList<int>& columns)
{
    // BLOBs are left out of the comparison. If nothing else remains, the row is still locked and
    // its existence checked, as ROWID is always selected.
    QList<int> compared = columns;
    compared.removeIf([this](int column) { return m_fields[column].IsBlob(); });
    QStringList names{"ROWID"};
    for (const int column : compared)
        names += NameOf(column);
    Prepare(Format("SELECT %s FROM %s WHERE ROWID = :ROW_ID FOR UPDATE NOWAIT", names.join(", "), m_table), stored, {});
    if (m_query.Execute().Eof())
        throw EError(Tr("Record has been deleted by another user"));
    // Starts at 1, as field 0 is the ROWID.
    for (int field = 1; const int column : compared) {
        if (CompareValues(m_query.Field(field++), stored[column]) != 0)
            throw EError(Tr("Record has been changed by another user"));
    }
}

void TRowEditor::Write(const QString& sql, TRow& row, const QList<int>& columns)
{
    try {
        // The ROWID is new after an INSERT and can change with an UPDATE, and Reread() looks for
        // the row by it. On the way without RETURNING, the row keeps the one it had.
        Prepare(sql + " RETURNING ROWID INTO :NEW_ROW_ID", row, columns)
            .Bind("NEW_ROW_ID", OracleType::String, {})
            .Execute();
        row[m_rowIdColumn] = m_query.Variables.Get("NEW_ROW_ID");
    } catch (const EOracleError& error) {
        // A view with an INSTEAD OF trigger, or a remote table.
        if (error.ErrorCode != ReturningNotSupported)
            throw;
        Prepare(sql, row, columns).Execute();
    }
    // Must come before Reread(), which runs m_query again and resets the count. The exception
    // makes Atomically() undo the change.
    if (m_query.RowsProcessed() != 1)
        throw EError(Tr("The server did not store the record."));
    Reread(row);
}

void TRowEditor::Insert(TRow& row, bool commit)
{
    QList<int> filled = m_columns;
    // A column left out gets its default from the server, which a bound NULL would override.
    filled.removeIf([&](int column) { return row[column].IsNull(); });
    QStringList names;
    QStringList values;
    for (const int column : filled) {
        names += NameOf(column);
        values += Format(":V%d", column);
    }
    // An INSERT must name at least one column, so an empty row asks for the default of the first.
    if (filled.isEmpty() && !m_columns.isEmpty()) {
        names += NameOf(m_columns.front());
        values += "DEFAULT";
    }
    Atomically(commit, [&] {
        Write(Format("INSERT INTO %s (%s) VALUES (%s)", m_table, names.join(", "), values.join(", ")), row, filled);
    });
}

void TRowEditor::Update(TRow& row, const TRow& stored, bool commit)
{
    QList<int> changed = m_columns;
    // Only changed columns are compared and written: another user's change to a different column
    // is no conflict, and Reread() brings it in.
    changed.removeIf([&](int column) { return row[column] == stored[column]; });
    if (changed.isEmpty())
        return;
    QStringList assignments;
    for (const int column : changed)
        assignments += Format("%s = :V%d", NameOf(column), column);
    Atomically(commit, [&] {
        // Locks by the ROWID of stored while Write() goes by that of row, so both must hold the
        // same one.
        Lock(stored, changed);
        Write(Format("UPDATE %s SET %s WHERE ROWID = :ROW_ID", m_table, assignments.join(", ")), row, changed);
    });
}

void TRowEditor::Delete(const TRow& stored, bool commit)
{
    Atomically(commit, [&] {
        // The ROWID of a deleted row is given out again, so the values must show that it is still the same row.
        Lock(stored, m_columns);
        if (Prepare(Format("DELETE FROM %s WHERE ROWID = :ROW_ID", m_table), stored, {}).Execute().RowsProcessed() != 1)
            throw EError(Tr("The server did not delete the record."));
    });
}

void TRowEditor::Reread(TRow& row)
{
    QStringList names{"ROWID"};
    for (const int column : m_columns)
        names += NameOf(column);
    // Fetches what defaults and triggers made of the values. If the row is not found, the values
    // stay as they were entered.
    if (Prepare(Format("SELECT %s FROM %s WHERE ROWID = :ROW_ID", names.join(", "), m_table), row, {}).Execute().Eof())
        return;
    for (int field = 1; const int column : m_columns)
        row[column] = m_query.Field(field++);
}

} // namespace quillon
