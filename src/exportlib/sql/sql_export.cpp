/*
 * Writes table rows as an SQL script, either with an INSERT for each row or with one statement for
 * all. BeginExport prepares the dialect, the quoted table name and the column list, which the row
 * methods then reuse, and writes what precedes the data. WriteDataRow adds the rows, whose cells
 * GetExportColText turns into literals, and FinishOutput closes an open statement, the identity
 * switch and the transaction, in that order. m_insertIsOpen carries the state of the single
 * statement from row to row and tells FinishOutput whether there is one to end.
 */
#include "exportlib/sql/sql_export.h"

#include "exportlib/export_source.h"
#include "foundation/text.h"

#include <QRegularExpression>

namespace quillon {
namespace {

using enum TZundelScriptType;

constexpr int ModernInterBaseDialect = 3;

// Decides whether a text may go into the script without quotes. It takes 12, 12. and -.5e3, but
// not an empty text, 1,234 or NaN.
bool IsSqlNumber(const QString& text)
{
    static const QRegularExpression number(R"(\A[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?\z)");
    return number.match(text).hasMatch();
}

QString OracleDateLiteral(const TTimestamp& moment)
{
    // Here nn stands for the minutes, which Oracle's mask calls mi. The invariant settings keep
    // the user's date separators out, so that the text matches the mask. Fractions of a second are
    // dropped.
    static const TDateTimePattern pattern(u"dd.mm.yyyy hh:nn:ss", TFormatSettings::Invariant());
    return Format("TO_DATE('%s','dd.mm.yyyy hh24:mi:ss')", pattern.Format(moment.Date, moment.Time()));
}

} // namespace

void TZundel4SQL::Loaded()
{
    Formats.SetNULLString("null");
    Formats.SetThousandSeparator({});
    Formats.SetDecimalSeparator(u'.');
}

void TZundel4SQL::BeginExport()
{
    TZundel4FormatTextSQL::BeginExport();
    // IsModern can be false for qstIB alone; the other types ignore IBDialect. The dialect must be
    // set before the first name is quoted below.
    m_dialect = {CustomScriptType, CustomScriptType != qstIB || IBDialect == ModernInterBaseDialect};
    m_table = m_dialect.QuoteTableName(TableName);
    QStringList names;
    for (const TZundelColumn& column : Columns())
        names += m_dialect.QuoteName(column.Name);
    m_columnList = names.join(',');
    // Reset here so that a second export with the same object begins its own INSERT.
    m_insertIsOpen = false;

    Writer().WriteSignature();
    Writer().WriteLines(Header);
    WriteTransactionStart();
    if (CreateTable)
        WriteTableDefinition();
    // Comes after the table's definition, since SQL Server accepts the switch only for a table
    // that exists.
    WriteIdentitySwitch("ON");
}

QString TZundel4SQL::Terminator() const
{
    // GO is a batch separator and must have a line to itself, hence the line break before it.
    return CustomScriptType == qstAnsi ? QString(StatementTerm) : CustomScriptType == qstMS ? "\r\nGO" : ";";
}

QString TZundel4SQL::CommitText() const
{
    // An empty CommitStatement stays empty, which FinishOutput takes as no commit. Otherwise a
    // missing semicolon is added, whatever StatementTerm is.
    if (CustomScriptType == qstAnsi)
        return CommitStatement.isEmpty() || CommitStatement.endsWith(';') ? CommitStatement
                                                                          : QString(CommitStatement + ';');
    return (CustomScriptType == qstIB || CustomScriptType == qstOra ? "COMMIT WORK" : "COMMIT") + Terminator();
}

void TZundel4SQL::WriteTransactionStart()
{
    // Just these two types get an explicit start, and only when FinishOutput will write the commit
    // that ends it.
    if (CommitAfterScript && (CustomScriptType == qstMS || CustomScriptType == qstPg))
        WriteStatement((CustomScriptType == qstMS ? "BEGIN TRANSACTION" : "BEGIN") + Terminator());
}

void TZundel4SQL::WriteIdentitySwitch(const char* state)
{
    if (IdentityInsert && CustomScriptType == qstMS && !TableName.isEmpty())
        WriteStatement(Format("SET IDENTITY_INSERT %s %s%s", m_table, state, Terminator()));
}

void TZundel4SQL::WriteTableDefinition()
{
    QString ddl;
    if (!TableName.isEmpty()) {
        QStringList lines;
        for (const TZundelColumn& column : Columns())
            lines += Format("  %s  %s", m_dialect.QuoteName(column.Name), m_dialect.ColumnType(column));
        ddl = Format("CREATE TABLE %s(\r\n%s);\r\n", m_table, lines.join(",\r\n"));
        // InterBase needs the new table committed before rows can go into it.
        if (CustomScriptType == qstIB)
            ddl += CommitText() + CrLf;
    }
    // The handler gets the text even when TableName is empty, and may replace it; if it leaves the
    // text empty, nothing is written.
    Raise(OnGetTableDefinition, ddl);
    if (!ddl.isEmpty())
        WriteStatement(ddl);
}

void TZundel4SQL::WriteDataRow()
{
    const QString values = GetDataRow(u",");
    // CommitRecCount has no effect here, as a commit can't stand inside a single statement.
    if (MultipleInsert)
        return WriteRowOfMultipleInsert(values);
    WriteStatement(Format("INSERT INTO %s\r\n  (%s)\r\nVALUES(%s)%s", m_table, m_columnList, values, Terminator()));
    // The counter doesn't yet include this row, hence the 1: with CommitRecCount 100, the first
    // commit follows when the counter is 99.
    if (CommitRecCount > 0 && (RecordCounter() + 1) % CommitRecCount == 0) {
        WriteStatement(CommitText());
        // The commit has ended the transaction, so the rows that follow need a new one.
        WriteTransactionStart();
    }
}

void TZundel4SQL::WriteRowOfMultipleInsert(const QString& values)
{
    // The head waits for the first row, since a statement without rows would not run.
    const bool isFirst = !std::exchange(m_insertIsOpen, true);
    if (CustomScriptType == qstOra) {
        // Each row leaves its line open, because what follows depends on whether another row
        // comes. For a later row the empty WriteLn merely ends that line, as INSERT ALL has no
        // separators.
        Writer().WriteLn(isFirst ? "INSERT ALL" : "");
        Writer().Write(Format("  INTO %s (%s) VALUES (%s)", m_table, m_columnList, values));
        return;
    }
    // InterBase's VALUES takes a single row, so the rows become SELECTs joined by UNION ALL.
    // RDB$DATABASE serves as the source because it holds exactly one row.
    const bool selects = CustomScriptType == qstIB;
    if (isFirst)
        Writer().Write(Format("INSERT INTO %s\r\n  (%s)\r\n%s", m_table, m_columnList, selects ? "" : "VALUES\r\n"));
    else
        Writer().WriteLn(selects ? " UNION ALL" : ",");
    Writer().Write(Format(selects ? "  SELECT %s FROM RDB$DATABASE" : "  (%s)", values));
}

void TZundel4SQL::FinishOutput()
{
    // Without rows no statement was begun, and none is ended. Oracle's INSERT ALL requires a
    // closing query, and DUAL with its one row makes the inserts run once.
    if (m_insertIsOpen)
        Writer().WriteLn((CustomScriptType == qstOra ? "\r\nSELECT * FROM DUAL" : "") + Terminator());
    WriteIdentitySwitch("OFF");
    if (CommitAfterScript && !CommitText().isEmpty())
        Writer().WriteLn(CommitText());
    Writer().WriteLines(Footer);
}

QString TZundel4SQL::GetExportColText(const TZundelCol& cell) const
{
    const TZundelColumn& column = Columns()[cell.Index];
    // When the source has no fields, a null value isn't caught here but goes by its column's type
    // and text like any other.
    if (cell.Value.IsNull() && Source().HasFields())
        return CustomScriptType == qstAnsi && !Formats.NULLString().isEmpty() ? Formats.NULLString() : "null";
    if (column.IsNumber())
        return NumberLiteral(cell);
    if (column.IsBinary())
        return m_dialect.BinaryLiteral(cell.Value.ToBytes());
    if (column.ColType == TZundelColType::ectBoolean) {
        const QString text = cell.Text.trimmed();
        // Whatever matches neither spelling counts as false, an empty text included. The result
        // has no quotes, so the formats' boolean texts must be valid SQL as they are.
        return SameText(text, "True") || SameText(text, Formats.BooleanTrue()) ? Formats.BooleanTrue()
                                                                               : Formats.BooleanFalse();
    }
    if (const auto* moment = cell.Value.GetIf<TTimestamp>(); moment && CustomScriptType == qstOra)
        return OracleDateLiteral(*moment);
    return m_dialect.TextLiteral(cell.Text);
}

QString TZundel4SQL::NumberLiteral(const TZundelCol& cell) const
{
    // A plain text is not written with the formats' separators, and equal separators cannot be told apart.
    if (cell.Value.IsNumber() && !Formats.KeepOriginalFormat
        && Formats.ThousandSeparator() != Formats.DecimalSeparator()) {
        // Grouping goes first, since it may itself be the point: 1.234,5 turns into 1234,5 and
        // then 1234.5. In the other order the new point would be lost.
        const QString cleaned =
            QString(cell.Text).remove(Formats.ThousandSeparator()).replace(Formats.DecimalSeparator(), u'.');
        if (IsSqlNumber(cleaned))
            return cleaned;
    }
    // Reached also when the formatted text has extras such as a currency sign; the value's own
    // text is then tried. What is still no number is quoted as a text.
    const QString plain = cell.Value.IsNumber() ? cell.Value.ToString() : cell.Text;
    return IsSqlNumber(plain) ? plain : m_dialect.TextLiteral(cell.Text);
}

void TZundel4SQL::ExchangeTemplate(TExportTemplate& stored)
{
    using S = TZundel4SQL;
    static const TIniKeys<S> Keys{
        {"CommitAfterScript", &S::CommitAfterScript},
        {"CreateTable", &S::CreateTable},
        {"IdentityInsert", &S::IdentityInsert},
        // An empty terminator keeps the one there is.
        TIniKey<S>::Through<QString>(
            "StatementTerm", [](const S& sql) { return QString(sql.StatementTerm); },
            [](S& sql, const QString& text) {
                // Of a longer text only the first character counts.
                if (!text.isEmpty())
                    sql.StatementTerm = text[0];
            }),
        {"CommitRecCount", &S::CommitRecCount},
        {"CommitStatement", &S::CommitStatement},
        {"TableName", &S::TableName},
        {"CustomScriptType", &S::CustomScriptType, qstPg},
        {"IBDialect", &S::IBDialect},
        {"MultipleInsert", &S::MultipleInsert},
    };
    TZundel4FormatTextSQL::ExchangeTemplate(stored);
    stored.Keys("SQL", *this, Keys);
}

} // namespace quillon
