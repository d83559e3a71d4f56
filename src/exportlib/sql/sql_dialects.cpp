/*
 * Spells names, column types and values in one SQL dialect, which Type and IsModern select. The
 * helpers hold the quote characters and a table of type names, and the TScriptDialect methods
 * combine them without keeping anything between calls, so they may run in any order once the two
 * fields are set. Type also serves as an index into the arrays of type names, so these must keep
 * the order of TZundelScriptType.
 */
#include "exportlib/sql/sql_dialects.h"

#include "foundation/text.h"

#include <QRegularExpression>

namespace quillon {
namespace {

using enum TZundelScriptType;
using enum TFieldType;

/// Stands for VARCHAR of the column's length, or the dialect's large type when that is too long.
constexpr const char* Varying = nullptr;

// Names is indexed by TZundelScriptType, so entry 3 belongs to qstMS. A "%d" in a name gives way
// to the column's length.
struct TTypeRow {
    std::vector<TFieldType> Fields;
    std::array<const char*, 7> Names;
};

const auto& TypeRows()
{
    static const TTypeRow value[] = {
        {{ftSmallint}, {"SMALLINT", "SMALLINT", "SMALLINT", "SMALLINT", "SMALLINT", "NUMBER", "SMALLINT"}},
        {{ftInteger, ftWord, ftAutoInc}, {"INTEGER", "INTEGER", "INTEGER", "INT", "INTEGER", "NUMBER", "INTEGER"}},
        {{ftLargeint}, {"INTEGER", "BIGINT", "INTEGER", "BIGINT", "BIGINT", "NUMBER", "BIGINT"}},
        {{ftBoolean}, {"BOOLEAN", "BOOLEAN", "BOOLEAN", "CHAR(1)", "BOOLEAN", "CHAR(1)", "BOOLEAN"}},
        {{ftFloat}, {"FLOAT", "FLOAT", "DOUBLE PRECISION", "FLOAT", "DOUBLE", "NUMBER", "DOUBLE PRECISION"}},
        {{ftCurrency, ftBCD, ftFMTBcd},
         {"DOUBLE PRECISION", "NUMERIC(24,4)", "NUMERIC (15,2)", "NUMERIC(15,2)", "FLOAT(15,2)", "NUMBER",
          "NUMERIC(20,4)"}},
        {{ftDate}, {"DATE", "DATE", "DATE", "DATETIME", "DATE", "DATE", "DATE"}},
        {{ftTime}, {"TIME", "TIME", "TIME", "DATETIME", "TIME", "TIMESTAMP", "TIME"}},
        {{ftDateTime}, {"TIMESTAMP", "TIMESTAMP", "TIMESTAMP", "DATETIME", "DATETIME", "TIMESTAMP", "TIMESTAMP"}},
        {{ftTimeStamp, ftOraTimeStamp},
         {"TIMESTAMP", "TIMESTAMP", Varying, "TIMESTAMP", "DATETIME", "TIMESTAMP", "TIMESTAMP"}},
        {{ftMemo, ftFmtMemo, ftOraClob}, {"TEXT", "CLOB", "BLOB", "TEXT", "LONGBLOB", "CLOB", "TEXT"}},
        {{ftBlob, ftOraBlob}, {"TEXT", "BLOB", "BLOB", "IMAGE", "LONGBLOB", "BLOB", "BYTEA"}},
        {{ftGraphic}, {"TEXT", "BLOB", "BLOB", "IMAGE", "LONGBLOB", "BLOB", "TEXT"}},
        {{ftBytes}, {"TEXT", "BLOB", "BLOB", "BINARY(%d)", Varying, "BLOB", "BYTEA"}},
        {{ftVarBytes}, {"TEXT", "BLOB", "BLOB", "VARBINARY(%d)", Varying, "BLOB", "BYTEA"}},
        {{ftVariant}, {"TEXT", "CLOB", "BLOB", "SQL_VARIANT", "LONGBLOB", "CLOB", "TEXT"}},
        {{ftWideString}, {Varying, "CLOB", Varying, "NVARCHAR(%d)", Varying, "NVARCHAR2(%d)", "TEXT"}},
        {{ftGuid}, {Varying, Varying, Varying, "NCHAR(%d)", Varying, Varying, "TEXT"}},
        {{ftADT}, {Varying, Varying, Varying, Varying, Varying, Varying, "TEXT"}},
        {{ftCursor}, {Varying, Varying, Varying, Varying, Varying, Varying, "BYTEA"}},
    };
    return value;
}

constexpr const char* LargeTypes[] = {"TEXT", "CLOB", "BLOB", "TEXT", "TEXT", "CLOB", "TEXT"};
/// By TZundelColType, for the sources that have no fields.
constexpr TFieldType ImpliedFieldTypes[] = {ftInteger,  ftLargeint, ftFloat,   ftCurrency, ftDate, ftTime,
                                            ftDateTime, ftString,   ftBoolean, ftUnknown,  ftBCD};

// Limits on a column's length, themselves included: a plain text of 254 becomes VARCHAR(254),
// while one of 255 takes the large type, except in qstMy, where it is still VARCHAR(255).
constexpr int MaxVarchar = 254, MaxMyVarchar = 2047, MaxMsNationalVarchar = 8000, MaxOracleNationalVarchar = 2000;
// These count raw bytes, not the hex digits, which are twice as many.
constexpr qsizetype MaxDb2Bytes = 16335, MaxInterBaseBytes = 65536, MaxOracleBytes = 3999;
// The text brings its own quotes, so it can stand in a list of values as a string literal.
constexpr char BlobTooLong[] = "'-- BLOB string is too long --'";

std::pair<QChar, QChar> QuotesOf(TZundelScriptType type)
{
    return type == qstMS ? std::pair(u'[', u']') : type == qstMy ? std::pair(u'`', u'`') : std::pair(u'"', u'"');
}

/// The length of the well-formed quoted name that the text begins with, or 0.
qsizetype QuotedLength(QStringView text, TZundelScriptType type)
{
    const auto [open, close] = QuotesOf(type);
    if (!text.startsWith(open))
        return 0;
    // A doubled closing quote belongs to the name, so the search skips both characters. In
    // "a""b".c the quote at 2 is followed by another, the search resumes at 4, and the one at 5
    // ends the name: the length is 6.
    for (qsizetype at = text.indexOf(close, 1); at >= 0; at = text.indexOf(close, at + 2))
        if (!text.mid(at + 1).startsWith(close))
            return at + 1;
    return 0;
}

QString PostgresByteaLiteral(const QByteArray& bytes)
{
    QString text;
    // Unsigned, since a byte above 127 would be negative where char is signed, and its octal
    // digits would be wrong.
    for (const uchar byte : bytes) {
        // Octal digits are padded to three, so a digit that follows in the data can't be read as
        // part of the code: byte 10 gives two backslashes and 012.
        if (byte < ' ' || byte > '~' || byte == '\'' || byte == '\\')
            text += "\\\\" + QString::number(byte, 8).rightJustified(3, '0');
        else
            text += QChar(byte);
    }
    return '\'' + text + '\'';
}

} // namespace

QString TScriptDialect::QuoteName(const QString& name) const
{
    static const QRegularExpression plainName(R"(\A[A-Za-z][\w$]*\z)");
    // An empty name has a quoted length of 0, which equals its size, so it is returned empty. An
    // older dialect still gets quotes around a name that isn't plain, such as one with a blank.
    if (QuotedLength(name, Type) == name.size() || (!IsModern && plainName.match(name).hasMatch()))
        return name;
    const auto [open, close] = QuotesOf(Type);
    // Doubling the closing quote is enough, since the opening one has no meaning inside a name:
    // a]b becomes [a]]b] in qstMS.
    return open + QString(name).replace(close, QString(2, close)) + close;
}

QString TScriptDialect::QuoteTableName(const QString& name) const
{
    const qsizetype quoted = QuotedLength(name, Type);
    // The search starts behind a quoted first part, so periods within its quotes don't cut the
    // name.
    const qsizetype period = name.indexOf('.', quoted);
    // In qstMy an unquoted db.t is one name with a period in it; the cut is made there only when
    // the period directly follows a quoted part.
    if (period < 0 || (Type == qstMy && period != quoted))
        return QuoteName(name);
    const QString rest = name.mid(period + 1);
    // With a.b.c, qstPg gives "a"."b.c", as the rest is taken as one name; the other dialects cut
    // again and give "a"."b"."c".
    return QuoteName(name.left(period)) + '.' + (Type == qstPg ? QuoteName(rest) : QuoteTableName(rest));
}

QString TScriptDialect::ColumnType(const TZundelColumn& column) const
{
    const TFieldType field =
        column.FieldType != ftUnknown ? column.FieldType : ImpliedFieldTypes[static_cast<int>(column.ColType)];
    const auto fits = [&](int limit) { return column.Length >= 1 && column.Length <= limit; };
    if (!IsModern && (field == ftTime || field == ftDateTime))
        return "DATE";
    // The checks for wide strings must come before the table, whose names for these two dialects
    // would take any length, 0 included.
    if (field == ftWideString && Type == qstMS && !fits(MaxMsNationalVarchar))
        return "NTEXT";
    if (field == ftWideString && Type == qstOra && !fits(MaxOracleNationalVarchar))
        return "CLOB";

    const int dialect = static_cast<int>(Type);
    // A Varying entry doesn't end the loop, but its field type is in no other row, so it reaches
    // the return below, as do types without a row, such as ftString.
    for (const auto& [fields, names] : TypeRows())
        if (std::ranges::count(fields, field) > 0 && names[dialect] != Varying)
            return QString(names[dialect]).replace("%d", QString::number(column.Length));
    // A length of 0 or less doesn't fit either, so a text column of unknown length gets the large
    // type.
    return fits(Type == qstMy ? MaxMyVarchar : MaxVarchar) ? Format("VARCHAR(%d)", column.Length) : LargeTypes[dialect];
}

QString TScriptDialect::TextLiteral(const QString& text) const
{
    // MySQL by default reads a backslash in a string as an escape, so a single one would change
    // the value.
    return QuoteStringLiteral(Type == qstMy ? QString(text).replace("\\", "\\\\") : text);
}

QString TScriptDialect::BinaryLiteral(const QByteArray& bytes) const
{
    const auto hex = [&] { return QString::fromLatin1(bytes.toHex().toUpper()); };
    switch (Type) {
    case qstDB2:
        return bytes.size() > MaxDb2Bytes ? BlobTooLong : Format("BLOB(X'%s')", hex());
    case qstIB:
        return bytes.size() > MaxInterBaseBytes ? BlobTooLong : Format("X'%s'", hex());
    case qstMS:
        return "0x" + hex();
    case qstMy:
        // Without digits, 0x is no literal in MySQL, so an empty value becomes an empty string.
        return bytes.isEmpty() ? "''" : Format("0x%s", hex());
    case qstOra:
        // Exactly 4000 bytes pass this check and get the other message below; 3999 are still
        // written as hex.
        if (bytes.size() > MaxOracleBytes + 1)
            return "'-- !!! LOB value is too long !!! --'";
        return bytes.size() > MaxOracleBytes ? BlobTooLong : Format("HEXTORAW('%s')", hex());
    case qstPg:
        return PostgresByteaLiteral(bytes);
    default:
        return TextLiteral(hex());
    }
}

} // namespace quillon
