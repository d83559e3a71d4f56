/*
 * Writes the rows of a data set as INSERT statements for one of six servers, and its fields as a
 * CREATE TABLE. WriteTableData() drives the work: FormatFieldValue() passes each literal to the
 * server's own Format method, and FinishBlock() adds comments and transactions before writing the
 * text in Charset. Large values can go to a BLOB file instead, with a reference in the script. A
 * value without a literal leaves through GiveUp(), which puts a marker in its place and gets the
 * table reported. Where the target is the native server, the Native hooks are asked first.
 */
#include "metadata/extract/extract_meta_data.h"

#include "dataset/data_set.h"
#include "foundation/escapes.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QBuffer>

#include <cmath>

namespace quillon {
namespace {

using enum TFieldType;
using enum TExtractServerKind;

// The limits for Oracle and InterBase are compared with characters, the one for DB2 with bytes.
constexpr qsizetype LongestOracleText = 4000;
constexpr qsizetype LongestDb2Bytes = 16336;
constexpr qsizetype LongestInterBaseText = 65536;
// The markers are complete quoted literals, so a statement that contains one can still be parsed.
const QString LobTooLong = QStringLiteral("'-- !!! LOB value is too long !!! --'");
const QString BlobTooLong = QStringLiteral("'-- BLOB string is too long --'");

bool IsOneOf(TFieldType type, std::initializer_list<TFieldType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool IsIntegerType(TFieldType type)
{
    return IsOneOf(type, {ftSmallint, ftInteger, ftWord, ftAutoInc, ftLargeint});
}

bool IsBlobType(TFieldType type)
{
    // Memos count as BLOB types here. A caller that writes them as text has to test for them first
    // or exclude them.
    return IsOneOf(type, {ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftOraBlob, ftOraClob, ftWideMemo});
}

QString Quoted(const QString& text)
{
    return QuoteStringLiteral(text);
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

/// The digits that the database gave; a binary floating-point number gets the shortest text that reads back the same.
QString NumberText(const TValue& value)
{
    // 0.1 is written as 0.1 and not with the digits of its binary form. Infinity and NaN have no
    // shortest form to look for and take the default conversion.
    if (const auto* number = value.GetIf<double>())
        return std::isfinite(*number) ? QString::number(*number, 'g', QLocale::FloatingPointShortest)
                                      : QString::number(*number);
    return value.ToString();
}

/// A whole number without fraction, else the number's text.
QString IntegralOrNumberText(const TValue& value)
{
    // 5.0 becomes 5 and 2.5 stays 2.5. The bound of 1e18 keeps the cast within the range of
    // qint64, which ends at about 9.2e18; larger numbers keep their floating-point text.
    if (const auto* number = value.GetIf<double>();
        number && std::isfinite(*number) && std::trunc(*number) == *number && std::fabs(*number) < 1e18)
        return QString::number(static_cast<qint64>(*number));
    return NumberText(value);
}

QString Pad(qint64 number, int width)
{
    // Pads 7 to 07 at width 2; a number that is longer than the width is not cut.
    return QString::number(number).rightJustified(width, u'0');
}

// A date and time taken apart for the literals of the servers. The time is held as seconds since
// midnight, so 50829 is 14:07:09.
struct TMoment {
    explicit TMoment(const TValue& value) : Stamp(value.ToTimestamp()) {}

    int Hour() const { return Stamp.Seconds / 3600; }
    int Minute() const { return Stamp.Seconds / 60 % 60; }
    int Second() const { return Stamp.Seconds % 60; }
    // Rounded down, so 999,999,999 nanoseconds are 999 milliseconds and do not carry into the next
    // second.
    int Millisecond() const { return Stamp.Nanoseconds / 1'000'000; }
    bool HasTime() const { return Stamp.Seconds != 0 || Stamp.Nanoseconds != 0; }
    /// A time without a day: the zero day of the day numbers.
    bool IsTimeOnly() const { return !Stamp.Date.isValid() || Stamp.Date == QDate(1899, 12, 30); }
    // The day before the zero day, which is -1 as a day number. MySQL's zero date is written for
    // it.
    bool IsMinusOne() const { return Stamp.Date == QDate(1899, 12, 29) && !HasTime(); }

    QString Ymd(QStringView separator = u"-") const
    {
        const QString between = separator.toString();
        return Pad(Stamp.Date.year(), 4) + between + Pad(Stamp.Date.month(), 2) + between + Pad(Stamp.Date.day(), 2);
    }
    QString Dmy() const
    {
        return Pad(Stamp.Date.day(), 2) + u'-' + Pad(Stamp.Date.month(), 2) + u'-' + Pad(Stamp.Date.year(), 4);
    }
    QString Hms() const { return Pad(Hour(), 2) + u':' + Pad(Minute(), 2) + u':' + Pad(Second(), 2); }
    QString HmsZ() const { return Hms() + u'.' + Pad(Millisecond(), 3); }
    /// "02:07:09 PM", with the nanoseconds after the seconds when asked for.
    QString Hms12(bool fraction = false) const
    {
        // The twelve-hour clock has no hour 0: midnight is 12 AM, noon 12 PM, and 14 becomes 02
        // PM.
        const int hour12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
        QString text = Pad(hour12, 2) + u':' + Pad(Minute(), 2) + u':' + Pad(Second(), 2);
        if (fraction)
            text += u'.' + Pad(Stamp.Nanoseconds, 9);
        return text + QString(Hour() < 12 ? " AM" : " PM");
    }

    TTimestamp Stamp;
};

QString DropZeroMilliseconds(QString text)
{
    // Only a fraction of exactly zero is dropped, so "14:07:09.120" keeps its digits.
    if (text.endsWith(u".000"))
        text.chop(4);
    return text;
}

enum class TextBytes { Utf8, Local, Utf16 };

/// The content of a BLOB or binary value, a text in the encoding asked for.
QByteArray BytesOf(const TValue& value, TextBytes encoding = TextBytes::Utf8)
{
    const TValue loaded = value.Loaded();
    if (const auto* text = loaded.GetIf<QString>()) {
        // These are the UTF-16 units in the machine's byte order, two bytes each. The constructor
        // copies them, so the result does not depend on the loaded text.
        if (encoding == TextBytes::Utf16)
            return QByteArray(reinterpret_cast<const char*>(text->utf16()), text->size() * 2);
        return encoding == TextBytes::Local ? text->toLocal8Bit() : text->toUtf8();
    }
    return loaded.ToBytes();
}

QString TextOf(const TValue& value)
{
    return value.Loaded().ToString();
}

/// The content of a BLOB value as characters: a text as it is, bytes one character each (not their hexadecimal text).
QString ContentText(const TValue& value)
{
    const TValue loaded = value.Loaded();
    if (const auto* text = loaded.GetIf<QString>())
        return *text;
    // Latin-1 maps the bytes 0 to 255 to the characters of the same codes, so none is lost or
    // merged.
    return QString::fromLatin1(loaded.ToBytes());
}

QString StripControlChars(QString text)
{
    // Tabs and line breaks are below 32 as well and become blanks. The length stays the same.
    for (QChar& character : text)
        if (character.unicode() < 32)
            character = u' ';
    return text;
}

/// A script that was written in the charset, as text.
QString ScriptText(const QByteArray& content, TCharsetType charset)
{
    // An undefined charset is read as Unicode, matching WriteScriptText(), which writes it as
    // UTF-16.
    return CharsetTextToWide(content, charset == ctUndefined ? ctUnicode : charset);
}

/// Stands for VARCHAR(n) when the field has a size, else INTEGER.
constexpr const char* VaryingOrInteger = nullptr;

/// The column types of the field types, by server in the order of TExtractServerKind. The texts whose type depends
/// on their size come first, from SizedTextType().
struct TColumnTypeRow {
    // Names is indexed by the numeric value of TExtractServerKind, so its order and that of the
    // enumeration have to change together. A name containing %d is filled with the field's size.
    std::initializer_list<TFieldType> Types;
    std::array<const char*, 6> Names;
};

// clang-format off
const TColumnTypeRow ColumnTypeRows[] = {
    //                                  DB2            InterBase           MS SQL           MySQL           Oracle       PostgreSQL
    {{ftFixedChar},                    {VaryingOrInteger,       VaryingOrInteger,   VaryingOrInteger, VaryingOrInteger, VaryingOrInteger,  VaryingOrInteger}},
    {{ftSmallint},                     {"SMALLINT",    "SMALLINT",         "SMALLINT",      "SMALLINT",     "NUMBER",     "SMALLINT"}},
    {{ftInteger, ftWord, ftAutoInc},   {"INTEGER",     "INTEGER",          "INT",           "INTEGER",      "NUMBER",     "INTEGER"}},
    {{ftLargeint},                     {"BIGINT",      VaryingOrInteger,   "BIGINT",        "BIGINT",       "NUMBER",     "BIGINT"}},
    {{ftBoolean},                      {"CHARACTER",   "INTEGER",          "CHAR(1)",       "INTEGER",      "CHAR",       "BOOLEAN"}},
    {{ftFloat},                        {"DOUBLE",      "DOUBLE PRECISION", "FLOAT",         "DOUBLE",       "NUMBER",     "DOUBLE PRECISION"}},
    {{ftCurrency, ftBCD, ftFMTBcd},    {"NUMERIC(24,4)", "NUMERIC (15,2)", "NUMERIC(15,2)", "FLOAT(15,2)",  "NUMBER",     "NUMERIC(20,4)"}},
    {{ftDate},                         {"DATE",        "DATE",             "DATETIME",      "DATE",         "DATE",       "DATE"}},
    {{ftTime},                         {"TIME",        "TIME",             "DATETIME",      "TIME",         "TIMESTAMP",  "TIME"}},
    {{ftDateTime},                     {"TIMESTAMP",   "TIMESTAMP",        "DATETIME",      "DATETIME",     "TIMESTAMP",  "TIMESTAMP"}},
    {{ftTimeStamp},                    {"TIMESTAMP",   VaryingOrInteger,   "TIMESTAMP",     "DATETIME",     "TIMESTAMP",  "TIMESTAMP"}},
    {{ftBytes},                        {"BLOB",        "BLOB",             "BINARY(%d)",    VaryingOrInteger, "BLOB",     "BYTEA"}},
    {{ftVarBytes},                     {"BLOB",        "BLOB",             "VARBINARY(%d)", VaryingOrInteger, "BLOB",     "BYTEA"}},
    {{ftBlob, ftOraBlob},              {"BLOB",        "BLOB",             "IMAGE",         "LONGBLOB",     "BLOB",       "BYTEA"}},
    {{ftGraphic},                      {"BLOB",        "BLOB",             "IMAGE",         "LONGBLOB",     "BLOB",       "TEXT"}},
    {{ftMemo},                         {"CLOB",        "BLOB",             "TEXT",          "LONGBLOB",     "CLOB",       "TEXT"}},
    {{ftOraClob},                      {"BLOB",        "BLOB",             "TEXT",          "LONGBLOB",     "BLOB",       "TEXT"}},
    {{ftFmtMemo},                      {"BLOB",        "BLOB",             "TEXT",          "LONGBLOB",     "BLOB",       "TEXT"}},
    {{ftWideMemo},                     {VaryingOrInteger, "BLOB",          "NTEXT",         "LONGBLOB",     VaryingOrInteger,      "TEXT"}},
    {{ftVariant},                      {"CLOB",        "BLOB",             "SQL_VARIANT",   "LONGBLOB",     "CLOB",       "TEXT"}},
    {{ftGuid},                         {VaryingOrInteger, VaryingOrInteger, "CHAR(%d)",     VaryingOrInteger, VaryingOrInteger,    "TEXT"}},
    {{ftWideString},                   {VaryingOrInteger,       VaryingOrInteger,            VaryingOrInteger,         VaryingOrInteger,        VaryingOrInteger,      "TEXT"}},
};
// clang-format on

/// The text types whose type depends on their size; nothing for the others.
std::optional<QString> SizedTextType(TExtractServerKind server, TFieldType type, int n)
{
    // ColumnType() asks here before it looks into the table, so what is returned here wins over
    // the table's row. A type that falls through its case is looked up there.
    const bool text = IsOneOf(type, {ftString, ftFixedChar, ftWideString});
    switch (server) {
    case eskOracle:
        // A size of 200 gives VARCHAR2(200), and 4001 gives CLOB.
        if (type == ftString || type == ftFixedChar)
            return n > 4000 ? QString("CLOB") : Format("VARCHAR2(%d)", n);
        if (type == ftWideString || type == ftWideMemo)
            return n > 0 && n <= 4000 ? Format("NVARCHAR2(%d)", n) : QString("NCLOB");
        break;
    case eskDB2:
        // The size is kept up to 5000 and capped there: 4000 gives VARCHAR(4000), 4500 gives
        // CLOB(4500) and 6000 gives CLOB(5000).
        if (text)
            return n <= 4000 ? Format("VARCHAR(%d)", n) : n <= 5000 ? Format("CLOB(%d)", n) : QString("CLOB(5000)");
        break;
    case eskInterBase:
        if (type == ftString || type == ftWideString)
            return n > 32765 ? QString("BLOB SUB_TYPE 1 SEGMENT SIZE 80 CHARACTER SET NONE") : Format("VARCHAR(%d)", n);
        break;
    case eskMSSQL:
        // The order of the tests matters, as 0 is also below 10. Size 0 gives TEXT, 5 gives
        // CHAR(5), 200 gives VARCHAR(200) and 9000 gives TEXT again.
        if (type == ftString)
            return n == 0      ? QString("TEXT")
                   : n < 10    ? Format("CHAR(%d)", n)
                   : n <= 8192 ? Format("VARCHAR(%d)", n)
                               : QString("TEXT");
        if (type == ftWideString)
            return n <= 4096 ? Format("NVARCHAR(%d)", n) : QString("NTEXT");
        break;
    case eskMySQL:
        if (type == ftString || type == ftWideString)
            return n > 65532 ? QString("TEXT") : Format("VARCHAR(%d)", n);
        break;
    case eskPostgreSQL:
        // Wide strings are not handled here and get TEXT from the table.
        if (type == ftString || type == ftFixedChar)
            return Format("VARCHAR(%d)", n);
        break;
    }
    return std::nullopt;
}

} // namespace

QString CommentSafe(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return text.replace(QStringLiteral("*/"), QStringLiteral("* /"));
}

// The state of one WriteTableData() call. Block collects finished statements, while Tuples holds
// the rows of a multi-row INSERT that has not been built yet. Both are emptied for each block.
// Rows counts through the whole table, and WroteReference stays set once a value has gone to the
// BLOB file.
struct TAbstractMetaData::TTableRun {
    QString InsertName;
    QString TableName;
    std::vector<TField*> Fields;
    QStringList ColumnNames;
    QString ColumnList;
    /// Of a statement of one row: what comes before and after the tuple.
    QString Prefix, Suffix;
    QString Block;
    QString Tuples;
    qint64 Rows = 0;
    qint64 BlockStart = 0;
    bool WroteReference = false;
};

TAbstractMetaData::TAbstractMetaData() = default;
TAbstractMetaData::~TAbstractMetaData() = default;

void TAbstractMetaData::SetBlobFileName(const QString& fileName)
{
    // The same name, whatever its case, keeps the open file, so the values of several tables can
    // share it.
    if (m_blobFile && fileName.toUpper() == m_blobFileName.toUpper())
        return;
    // An open file is given up here without a commit. CloseBlobFile() has to be called first if it
    // is to be kept.
    m_blobFile.reset();
    m_blobFileName = fileName;
    m_blobFile = std::make_unique<TBaseCompressedBlobFile>(fileName, CompressBlobFile, BlobCompressionLevel);
}

void TAbstractMetaData::CloseBlobFile()
{
    // The commit makes the file appear and has to come before the reset. Clearing the flag lets
    // the next file be announced by its own SET BLOBFILE statement.
    if (m_blobFile)
        m_blobFile->Commit();
    m_blobFile.reset();
    m_blobFileStatementWritten = false;
}

int TAbstractMetaData::GetServerVersion() const
{
    // The real version is known only when the script is for the connected kind of server. For the
    // others a fixed version is assumed, such as 50018 for MySQL, which passes the test for 32306
    // in QuoteIdentifier(), so names are quoted.
    if (m_serverKind == GetNativeServerKind())
        return GetNativeServerVersion();
    switch (m_serverKind) {
    case eskDB2:
        return 8020000;
    case eskInterBase:
        return 25000; // 2.5 as a currency value
    case eskMSSQL:
        return 9;
    case eskMySQL:
        return 50018;
    case eskOracle:
        return 9;
    case eskPostgreSQL:
        return 80100;
    }
    return 0;
}

bool TAbstractMetaData::OffersMultiRowInsert(TExtractServerKind kind)
{
    return kind == eskDB2 || kind == eskMSSQL || kind == eskMySQL || kind == eskPostgreSQL;
}

bool TAbstractMetaData::HasMultiRowInsert() const
{
    // The option alone is not enough: for Oracle and InterBase each row gets its own INSERT even
    // when it is set.
    return MultiRowInsert && OffersMultiRowInsert(m_serverKind);
}

QString TAbstractMetaData::QuoteIdentifier(const QString& name) const
{
    // Quotes a name part by part, so dbo.Orders becomes [dbo].[Orders] for SQL Server. A part that
    // already starts with the opening quote is left as it is.
    const auto quoteParts = [&](QChar open, QChar close) {
        QStringList parts;
        for (const QString& part : name.split(u'.', Qt::SkipEmptyParts))
            parts += part.startsWith(open) ? part : open + part + close;
        return parts.join(u'.');
    };
    switch (m_serverKind) {
    case eskMSSQL:
        return name.isEmpty() || name.startsWith(u'[') ? name : quoteParts(u'[', u']');
    case eskMySQL:
        return GetServerVersion() < 32306 || (name.startsWith(u'`') && name.endsWith(u'`')) ? name : u'`' + name + u'`';
    case eskPostgreSQL: {
        // Only the first point separates the schema, so sales.a.b becomes "sales"."a.b".
        const qsizetype point = name.indexOf(u'.');
        const auto quote = [](const QString& part) { return part.startsWith(u'"') ? part : u'"' + part + u'"'; };
        return point < 0 ? quote(name) : quote(name.left(point)) + u'.' + quote(name.mid(point + 1));
    }
    case eskInterBase: {
        // Existing quotes are removed first, so the rules below judge the bare name and do not
        // quote it twice. At least three characters are required, as two would be quotes around
        // nothing.
        QString bare = name;
        if (bare.size() >= 3 && bare.startsWith(u'"') && bare.endsWith(u'"'))
            bare = bare.mid(1, bare.size() - 2);
        // Below dialect 3 there are no quoted identifiers, and the name is written in upper case.
        if (GetSQLDialect() < 3)
            return bare.toUpper();
        const auto plain = [](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'$' || c == u'_';
        };
        // EMPLOYEE_1 passes unquoted. "1ST", "my col" and "Name" are quoted: the first does not
        // begin with A to Z, the second has a blank, and lower-case letters would be folded to
        // upper case without quotes.
        const bool needsQuotes = bare.isEmpty() || !(bare[0] >= u'A' && bare[0] <= u'Z')
                                 || (GetQuoteMixedCase() && GetIdentifierCaseFlag(bare))
                                 || !std::all_of(bare.begin(), bare.end(), plain);
        return needsQuotes ? QuoteStringLiteral(bare, u'"') : bare;
    }
    default:
        return quoteParts(u'"', u'"');
    }
}

QString TAbstractMetaData::JoinColumnNames(const QStringList& names) const
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString& name : names)
        quoted += QuoteIdentifiers ? QuoteIdentifier(name) : name;
    return quoted.join(u", ");
}

QString TAbstractMetaData::StatementTerminator() const
{
    // GO is a separator of batches and has to stand on a line of its own, hence the line break
    // before it.
    return m_serverKind == eskMSSQL ? CrLf + "GO" : QString(";");
}

QString TAbstractMetaData::StartTransactionStatement() const
{
    // The other servers get an empty text, which FinishBlock() takes to mean that no opening
    // statement is written.
    return m_serverKind == eskMSSQL        ? "BEGIN TRANSACTION" + StatementTerminator()
           : m_serverKind == eskPostgreSQL ? "BEGIN" + StatementTerminator()
                                           : QString();
}

QString TAbstractMetaData::CommitStatement() const
{
    return (m_serverKind == eskInterBase || m_serverKind == eskOracle ? "COMMIT WORK" : "COMMIT")
           + StatementTerminator();
}

QString TAbstractMetaData::Comment(const QString& text) const
{
    // The DB2 form ends with the line, so it depends on CommentSafe() having removed the line
    // breaks.
    return m_serverKind == eskDB2 ? "--" + CommentSafe(text) : "/* " + CommentSafe(text) + " */";
}

QString TAbstractMetaData::BuildInsert(const QString& tableName, const QString& columnList, const QString& values)
{
    // An empty text from the native form means that it has nothing special to offer, and the
    // general statement is built. A native form has to contain the values unchanged, because
    // WriteTableData() searches for its marker in the result.
    if (m_serverKind == GetNativeServerKind())
        if (QString native = BuildNativeInsert(tableName, columnList, values); !native.isEmpty())
            return native;
    return "INSERT INTO " + (QuoteIdentifiers ? QuoteIdentifier(tableName) : tableName) + CrLf + "  (" + columnList
           + ")" + CrLf + "VALUES " + values + StatementTerminator();
}

void TAbstractMetaData::WriteScriptText(const QString& text, QIODevice& stream) const
{
    if (text.isEmpty())
        return;
    // QString already holds UTF-16, so its units are written directly, two bytes each, without a
    // conversion.
    if (Charset == ctUndefined || Charset == ctUnicode)
        WriteToStream(stream, QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    else
        WriteToStream(stream, WideToCharsetText(text, Charset));
}

void TAbstractMetaData::OpenDataSet(TDataSet& dataSet)
{
    dataSet.Open();
}

bool TAbstractMetaData::IsEmptyOracleLob(const TField& field, const TValue& value) const
{
    // The distinction matters to Oracle alone, where an empty LOB is not the same as NULL. The
    // test is made before loading, so other fields cost nothing here.
    if (m_serverKind != eskOracle || (field.DataType != ftOraBlob && field.DataType != ftOraClob))
        return false;
    // Without converting a long text: both forms share their data.
    const TValue loaded = value.Loaded();
    if (const auto* text = loaded.GetIf<QString>())
        return text->isEmpty();
    return loaded.ToBytes().isEmpty();
}

bool TAbstractMetaData::WritesValueAsBinary(const TField& field) const
{
    // Decides which fields obey ExtractBlobs and BlobsToFile. Plain binary columns are treated
    // like BLOBs.
    return field.IsBlob() || field.DataType == ftBytes || field.DataType == ftVarBytes;
}

QString TAbstractMetaData::BlobReference(const TField& field, const TValue& value)
{
    if (!m_blobFile)
        return {};
    // The reader of the file takes a wide memo as UTF-16 and other texts in the locale's encoding, which Qt takes
    // to be UTF-8, as a large object writes itself: so that one streams into the file, however large it is.
    const auto* object = value.GetIf<TLargeObjectPtr>();
    if (object && *object && field.DataType != ftWideMemo)
        return m_blobFile->WriteBlob(**object, static_cast<int>(field.DataType)).Text();
    const TextBytes encoding = field.DataType == ftWideMemo ? TextBytes::Utf16 : TextBytes::Local;
    return m_blobFile->WriteBlob(BytesOf(value, encoding), static_cast<int>(field.DataType)).Text();
}

QString TAbstractMetaData::FormatFieldValue(const TField& field)
{
    const TValue& value = field.Value();
    QString text;
    try {
        // The field's own type is passed separately, because a format method may replace it, as
        // FormatMsSql() does for variants.
        text = FormatValue(field, value, field.DataType);
    } catch (const EConvertToNull&) {
        // The flag is read by FinishBlock(), which adds the table to NullConvertedTables. The text
        // written is the marker that GiveUp() left behind.
        m_tableHasNullConversions = true;
        text = m_lastMarker;
    }
    // The hook sees the literal before the line breaks are replaced for DB2.
    AfterFormatValue(field, text);
    // For DB2 a literal is closed at a line break and joined again, so 'a', a line feed and 'b' in
    // one text become 'a'||CHR(10)||'b'. Looking for the pair first keeps its carriage return from
    // staying behind inside the literal.
    if (m_serverKind == eskDB2) {
        if (text.contains(u"\r\n"))
            text.replace(QStringLiteral("\r\n"), QStringLiteral("'||CHR(13)||CHR(10)||'"));
        else
            text.replace(QStringLiteral("\n"), QStringLiteral("'||CHR(10)||'"));
    }
    return text;
}

QString TAbstractMetaData::FormatValue(const TField& field, const TValue& value, TFieldType type)
{
    // NULL is dealt with once here, so the methods below can rely on having a value.
    if (value.IsNull())
        return "NULL";
    switch (m_serverKind) {
    case eskOracle:
        return FormatOracle(field, value, type);
    case eskMSSQL:
        return FormatMsSql(field, value, type);
    case eskMySQL:
        return FormatMySql(field, value, type);
    case eskDB2:
        return FormatDb2(field, value, type);
    case eskInterBase:
        return FormatInterBase(field, value, type);
    case eskPostgreSQL:
        return FormatPostgreSql(field, value, type);
    }
    return "NULL";
}

void TAbstractMetaData::GiveUp(const QString& marker)
{
    // The marker is stored before the throw, as the exception carries no text. FormatFieldValue()
    // catches it and picks the marker up.
    m_lastMarker = marker;
    throw EConvertToNull();
}

QString TAbstractMetaData::ShortText(const TField& field, const TValue& value) const
{
    QString text = TextOf(value);
    // The test looks at the field's type and not at the one passed around, so memos keep their
    // line breaks and tabs.
    if (ReplaceControlChars && (field.DataType == ftString || field.DataType == ftFixedChar))
        text = StripControlChars(std::move(text));
    return text;
}

QString TAbstractMetaData::FormatOracle(const TField& field, const TValue& value, TFieldType type)
{
    const bool binary = IsOneOf(type, {ftBytes, ftVarBytes, ftBlob, ftGraphic, ftOraBlob});
    // A text that is plainly too long is refused before any conversion. Binary types are left out,
    // since their limit is tested on the hexadecimal length further down.
    if (!binary && !IsOneOf(type, {ftOraTimeStamp, ftOraInterval, ftADT, ftCursor, ftUnknown, ftVariant})) {
        if (const auto* text = value.GetIf<QString>(); text && text->size() > LongestOracleText)
            GiveUp(LobTooLong);
    }
    if (IsOneOf(type, {ftString, ftFixedChar, ftMemo, ftFmtMemo, ftWideString, ftWideMemo, ftFixedWideChar, ftGuid})) {
        QString text = ShortText(field, value);
        // Tested again on the converted text, because a large object is no QString above and shows
        // its length only after loading. 4000 characters pass, 4001 do not.
        if (text.size() > LongestOracleText)
            GiveUp(LobTooLong);
        return Quoted(text);
    }
    if (IsIntegerType(type))
        return value.ToString();
    // The letters fit the one-character column that ColumnTypeRows gives a boolean for Oracle.
    if (type == ftBoolean)
        return value.ToBool() ? "'Y'" : "'N'";
    if (IsOneOf(type, {ftFloat, ftCurrency, ftBCD, ftFMTBcd}))
        return NumberText(value);
    // Converted on demand, so a value that is no date never gets to ToTimestamp().
    const auto moment = [&] { return TMoment(value); };
    // The explicit mask makes the script independent of the session's date format. 5 March 2024 is
    // written as '05-03-2024'.
    if (type == ftDate)
        return "TO_DATE('" + moment().Dmy() + "','DD-MM-YYYY')";
    if (type == ftTime)
        return "TO_DATE('" + moment().Hms12() + "','HH:MI:SS AM')";
    // This test has to come before the next one, which takes timestamps as well but drops the
    // fraction. Half a second after 14:07:09 is written as 02:07:09.500000000 PM.
    if (type == ftTimeStamp && moment().Stamp.Nanoseconds != 0)
        return "TO_TIMESTAMP('" + moment().Dmy() + u' ' + moment().Hms12(true) + "','DD-MM-YYYY HH:MI:SS.FF AM')";
    if (type == ftDateTime || type == ftTimeStamp)
        return "TO_DATE('" + moment().Dmy() + u' ' + moment().Hms12() + "','DD-MM-YYYY HH:MI:SS AM')";
    if (binary) {
        const QByteArray bytes = BytesOf(value);
        // Each byte takes two hexadecimal digits, so 1999 bytes make 3998 characters and pass,
        // while 2000 make 4000 and are given up.
        if (bytes.size() * 2 >= LongestOracleText)
            GiveUp(BlobTooLong);
        return "HEXTORAW('" + Hex(bytes) + "')";
    }
    // An empty CLOB does not reach this point from WriteTableData(), which writes EMPTY_CLOB() for
    // it.
    if (type == ftOraClob) {
        const QString text = TextOf(value);
        if (text.size() > LongestOracleText)
            GiveUp(LobTooLong);
        return "TO_CLOB(" + Quoted(text) + ")";
    }
    // A value that this form cannot carry: NULL, and the table is reported.
    GiveUp("NULL");
}

QString TAbstractMetaData::FormatMsSql(const TField& field, const TValue& value, TFieldType type)
{
    bool variantDate = false;
    // A variant field says nothing about its content, so the type is taken from the value it
    // holds. What matches none of the tests is written as a wide string.
    if (type == ftVariant) {
        if (value.GetIf<qint64>())
            type = ftLargeint;
        else if (value.GetIf<double>() || value.GetIf<TDecimal>())
            type = ftFloat;
        else if (value.GetIf<bool>())
            type = ftBoolean;
        else if (value.GetIf<QByteArray>())
            type = ftVarBytes;
        else if (const auto* moment = value.GetIf<TTimestamp>()) {
            // A moment on the zero day counts as a time alone. The flag makes the end of the
            // method wrap the literal in a CAST, as the variant column would otherwise store a
            // character string.
            type = TMoment(value).IsTimeOnly() ? ftTime : ftDateTime;
            variantDate = moment != nullptr;
        } else
            type = ftWideString;
    }
    // The branches set the text and leave the return to the end, where a variant date is wrapped.
    // What no branch claims becomes an N'...' literal without trailing blanks.
    QString text;
    if (type == ftCurrency || type == ftFMTBcd)
        text = NumberText(value);
    else if (IsIntegerType(type) || type == ftFloat || type == ftBCD)
        text = TrimRight(NumberText(value));
    else if (type == ftBoolean)
        text = value.ToBool() ? "1" : "0";
    else if (type == ftDate)
        text = "'" + TMoment(value).Ymd(u"") + "'";
    else if (type == ftTime)
        text = "'" + TMoment(value).HmsZ() + "'";
    else if (type == ftDateTime || type == ftTimeStamp) {
        // The day is written without separators, which SQL Server reads the same way under each
        // language setting. 14:07:09 on 5 March 2024 gives '20240305 14:07:09', and midnight gives
        // '20240305'.
        const TMoment moment(value);
        text = "'" + (moment.HasTime() ? DropZeroMilliseconds(moment.Ymd(u"") + u' ' + moment.HmsZ()) : moment.Ymd(u""))
               + "'";
    } else if (IsOneOf(type, {ftBytes, ftVarBytes, ftBlob, ftGraphic, ftCursor, ftADT, ftOraBlob}))
        text = "0x" + Hex(BytesOf(value));
    else
        text = "N" + Quoted(TrimRight(ShortText(field, value)));
    return variantDate ? "CAST(" + text + " AS datetime)" : text;
}

QString TAbstractMetaData::FormatMySql(const TField& field, const TValue& value, TFieldType type)
{
    if (type == ftDate || type == ftTime || type == ftDateTime) {
        const TMoment moment(value);
        // Tested first, so that this day becomes MySQL's zero date and not a date in 1899. A value
        // on the zero day then gives its time alone.
        if (moment.IsMinusOne())
            return "'0000-00-00'";
        if (moment.IsTimeOnly())
            return "'" + moment.Hms() + "'";
        return "'" + (moment.HasTime() ? moment.Ymd() + u' ' + moment.Hms() : moment.Ymd()) + "'";
    }
    // These types lose a zero fraction, so 5.0 is written as 5.
    if (IsOneOf(type, {ftFloat, ftCurrency, ftBCD}))
        return IntegralOrNumberText(value);
    if (type == ftFMTBcd)
        return NumberText(value);
    // Has to come before the BLOB test, which includes ftWideMemo and would write the text as
    // hexadecimal digits.
    if (type == ftWideString || type == ftWideMemo)
        return BackslashEscape(TextOf(value), true);
    if (IsBlobType(type)) {
        const QByteArray bytes = BytesOf(value);
        // 0x without digits is no literal, so an empty value is written as an empty string.
        return bytes.isEmpty() ? QString("''") : "0x" + Hex(bytes);
    }
    if (IsIntegerType(type))
        return value.ToString();
    if (type == ftBoolean)
        return value.ToBool() ? "True" : "False";
    return BackslashEscape(ShortText(field, value), true);
}

QString TAbstractMetaData::FormatDb2(const TField& field, const TValue& value, TFieldType type)
{
    // DB2 has no literal here for these types, so NULL is written and the table is reported.
    if (IsOneOf(type, {ftUnknown, ftCursor, ftADT, ftVariant, ftGuid, ftOraTimeStamp, ftOraInterval}))
        GiveUp("NULL");
    if (IsIntegerType(type))
        return value.ToString();
    if (type == ftBoolean)
        return value.ToBool() ? "'Y'" : "'N'";
    if (IsOneOf(type, {ftFloat, ftCurrency, ftBCD, ftFMTBcd}))
        return NumberText(value);
    if (type == ftDate)
        return "'" + TMoment(value).Ymd() + "'";
    if (type == ftTime)
        return "'" + TMoment(value).Hms() + "'";
    if (type == ftDateTime || type == ftTimeStamp)
        return "'" + TMoment(value).Ymd() + u' ' + TMoment(value).Hms() + "'";
    // The three memo types are texts and go to the quoted form at the end. The remaining BLOB
    // types are written as bytes.
    const bool blob = IsBlobType(type) && type != ftMemo && type != ftFmtMemo && type != ftWideMemo;
    if (blob || type == ftBytes || type == ftVarBytes) {
        const QByteArray bytes = BytesOf(value);
        // Counted in bytes before they are turned into hexadecimal, which doubles their number:
        // 16335 bytes still pass and make 32670 digits.
        if (bytes.size() >= LongestDb2Bytes)
            GiveUp(BlobTooLong);
        if (!blob)
            return Quoted("(X'" + Hex(bytes) + "')");
        // The handler can say what kind of LOB the column is, and -1 means that it has not. Kinds
        // -1, 0 and 1 give BLOB, 2 gives CLOB and 3 DBCLOB; another number writes no function
        // name.
        int kind = -1;
        if (OnGetLobKind)
            OnGetLobKind(field, kind);
        const char* function = kind == -1 || kind == 0 || kind == 1 ? "BLOB"
                               : kind == 2                          ? "CLOB"
                               : kind == 3                          ? "DBCLOB"
                                                                    : "";
        return QString::fromLatin1(function) + "(X'" + Hex(bytes) + "')";
    }
    return Quoted(ShortText(field, value));
}

QString TAbstractMetaData::FormatInterBase(const TField& field, const TValue& value, TFieldType type)
{
    // A memo is quoted like a short text and has no length limit here, unlike the two types below.
    if (type == ftMemo)
        return Quoted(TextOf(value));
    if (type == ftBlob || type == ftFmtMemo) {
        // Bytes are taken as one character each, so the limit counts bytes for a binary value and
        // characters for a text.
        const QString text = ContentText(value);
        if (text.size() > LongestInterBaseText)
            GiveUp(BlobTooLong);
        QString escaped;
        escaped.reserve(text.size() + 2);
        // A quote is doubled, while the other special characters get a backslash: a line feed
        // becomes \n, a zero byte \0 and a backslash two of them. Other characters are copied
        // unchanged.
        for (const QChar c : text) {
            switch (c.unicode()) {
            case 0:
                escaped += u"\\0";
                break;
            case '\n':
                escaped += u"\\n";
                break;
            case '\r':
                escaped += u"\\r";
                break;
            case 26:
                escaped += u"\\Z";
                break;
            case '\'':
                escaped += u"''";
                break;
            case '"':
                escaped += u"\\\"";
                break;
            case '\\':
                escaped += u"\\\\";
                break;
            default:
                escaped += c;
            }
        }
        return u'\'' + escaped + u'\'';
    }
    // ftBlob, ftMemo and ftFmtMemo are BLOB types too but have returned above, so this line has to
    // stay below them. What is left is replaced by the marker.
    if (IsBlobType(type) || type == ftBytes || type == ftVarBytes)
        GiveUp("'-- Conversion is skipped for binary BLOB data --'");
    if (IsIntegerType(type))
        return value.ToString();
    if (type == ftBoolean)
        return value.ToBool() ? "1" : "0";
    if (type == ftFloat || type == ftCurrency)
        return IntegralOrNumberText(value);
    if (type == ftBCD)
        return NumberText(value);
    if (type == ftDate || type == ftTime || type == ftDateTime) {
        const TMoment moment(value);
        // A value on the zero day is written as its time, as in '14:07:09'. Otherwise the day is
        // written, followed by the time unless that is midnight.
        if (moment.IsTimeOnly())
            return "'" + moment.Hms() + "'";
        return "'" + (moment.HasTime() ? moment.Ymd() + u' ' + moment.Hms() : moment.Ymd()) + "'";
    }
    return Quoted(ShortText(field, value));
}

QString TAbstractMetaData::FormatPostgreSql(const TField& field, const TValue& value, TFieldType type)
{
    // Most branches set the bare text, and the list at the end decides whether it is quoted.
    // Integers, ftFloat and booleans are not in that list and stay bare.
    QString text;
    if (IsIntegerType(type) || type == ftFloat)
        text = NumberText(value);
    else if (IsOneOf(type, {ftCurrency, ftBCD, ftFMTBcd}))
        text = NumberText(value);
    else if (IsOneOf(type, {ftDate, ftTime, ftDateTime}) && !DatesAsText) {
        // With DatesAsText set, these types go to the last branch and are written as the value's
        // own text.
        const TMoment moment(value);
        text = type == ftDate   ? moment.Ymd()
               : type == ftTime ? DropZeroMilliseconds(moment.HmsZ())
                                : DropZeroMilliseconds(moment.Ymd() + u' ' + moment.HmsZ());
    } else if (IsOneOf(type, {ftBytes, ftVarBytes, ftBlob, ftGraphic, ftOraBlob, ftOraClob})) {
        const QByteArray bytes = BytesOf(value);
        text.reserve(bytes.size());
        for (const char byte : bytes) {
            const auto code = static_cast<unsigned char>(byte);
            // Printable ASCII passes except the quote (39) and the backslash (92). Other bytes
            // become two backslashes and three octal digits, so a quote is \\047 and a line feed
            // \\012. The padding matters, since a digit that follows would be taken for part of
            // the code.
            if ((code >= 32 && code <= 38) || (code >= 40 && code <= 91) || (code >= 93 && code <= 126))
                text += QChar(code);
            else
                text += QStringLiteral("\\\\") + QString::number(code, 8).rightJustified(3, u'0');
        }
    } else if (type == ftBoolean)
        text = value.ToBool() ? "True" : "False";
    else if (type == ftTimeStamp) {
        const TMoment moment(value);
        QString stamp = moment.Ymd() + u' ' + moment.Hms();
        // All nine digits are written, as 5,000,000 nanoseconds are .005000000 and would read as
        // half a second without the leading zeros.
        if (moment.Stamp.Nanoseconds != 0)
            stamp += u'.' + Pad(moment.Stamp.Nanoseconds, 9);
        // Left open by the form of the other servers, and quoted here so that the server reads it as a literal.
        return u'\'' + BackslashEscape(stamp, false) + u'\'';
    } else
        text = BackslashEscape(ShortText(field, value), false);
    // A type that is added above has to be entered here as well if its literal needs quotes.
    if (IsOneOf(type,
                {ftCurrency, ftBCD,      ftFMTBcd,  ftUnknown, ftString,   ftDate,         ftTime,      ftDateTime,
                 ftBytes,    ftVarBytes, ftBlob,    ftMemo,    ftGraphic,  ftFmtMemo,      ftFixedChar, ftWideString,
                 ftADT,      ftOraBlob,  ftOraClob, ftGuid,    ftWideMemo, ftFixedWideChar}))
        return u'\'' + text + u'\'';
    return text;
}

void TAbstractMetaData::WriteTableData(QIODevice& stream, TDataSet& dataSet, const QString& insertTableName,
                                       const QStringList& fieldNames, const QString& tableName)
{
    // The preamble belongs at the very beginning, so tables that are appended to the same stream
    // do not repeat it.
    if (stream.size() == 0 && stream.pos() == 0)
        WriteToStream(stream, CharsetPreamble(Charset));
    TTableRun run;
    run.TableName = tableName;
    run.InsertName = insertTableName.isEmpty() ? tableName : insertTableName;
    // The hook may change the name that the statements use. The events and the report of converted
    // tables keep the original one.
    AdjustTableName(tableName, run.InsertName);
    run.InsertName = run.InsertName.trimmed();
    Aborted = false;
    const bool forwardOnly = IsForwardOnly();
    const TControlsLock lock(dataSet);
    // A forward-only run cannot go back, and a closed data set has no place to return to, so in
    // both cases no bookmark is kept.
    const TBookmark bookmark = forwardOnly || !dataSet.Active() ? NoBookmark : dataSet.Bookmark();
    if (OnBeforeTableData)
        OnBeforeTableData(tableName);
    BeforeTableData(stream, dataSet, run.InsertName, tableName);
    // Shared by the three returns: a data set that did not open, an abort and the normal end. A
    // return added later has to call it too, so that the caller's position is restored and the
    // Before events get their After events.
    const auto finish = [&] {
        if (!forwardOnly && bookmark != NoBookmark)
            dataSet.GotoBookmark(bookmark);
        AfterTableData(stream, dataSet, run.InsertName, tableName);
        if (OnAfterTableData)
            OnAfterTableData(tableName);
    };
    if (!dataSet.Active())
        OpenDataSet(dataSet);
    // OpenDataSet() may leave the data set closed, and then nothing is written.
    if (!dataSet.Active()) {
        finish();
        return;
    }
    m_tableHasNullConversions = false;
    // A forward-only run begins at the current record.
    if (!forwardOnly)
        dataSet.First();

    // The columns and the text around a row's values are the same for every row.
    if (!fieldNames.isEmpty() && fieldNames.size() != dataSet.FieldCount()) {
        // A chosen name may come quoted, so [Name] and "Name" are looked up as Name. Names that
        // the data set does not have are skipped.
        for (QString name : fieldNames) {
            if (name.size() >= 2
                && ((name.startsWith(u'[') && name.endsWith(u']')) || (name.startsWith(u'"') && name.endsWith(u'"'))))
                name = name.mid(1, name.size() - 2);
            if (TField* field = dataSet.FindField(name))
                run.Fields.push_back(field);
        }
    } else {
        // With no names, or as many as there are fields, the visible fields are taken in the data
        // set's order.
        for (TField& field : dataSet.Fields())
            if (field.Visible)
                run.Fields.push_back(&field);
    }
    for (const TField* field : run.Fields)
        run.ColumnNames += field->FieldName;
    run.ColumnList = JoinColumnNames(run.ColumnNames);
    // The statement is built once with a control character in place of the values and cut there.
    // For T with the columns A and B, the prefix ends in "(A, B)", a line break and "VALUES ", and
    // the suffix is the terminator. Rows then only need their tuple put between the two.
    const QString marker = QStringLiteral("\x01");
    const QString sample = BuildInsert(run.InsertName, run.ColumnList, marker);
    const qsizetype at = sample.indexOf(marker);
    run.Prefix = sample.left(at);
    run.Suffix = sample.mid(at + 1);

    const bool multiRow = HasMultiRowInsert();
    // Each turn writes one block. An empty table does not enter the loop, so it leaves no block
    // and no comment.
    while (!dataSet.Eof()) {
        run.Block.clear();
        run.Tuples.clear();
        run.BlockStart = run.Rows;
        bool blockFull = false;
        while (!dataSet.Eof() && !blockFull) {
            // The handler is told how many rows are done and can set Aborted. The rows of the
            // unfinished block are then not written, as they have not reached FinishBlock().
            if (OnRecord)
                OnRecord(tableName, Aborted, run.Rows);
            if (Aborted) {
                finish();
                return;
            }
            // Multi-row tuples are collected apart from the finished statements, because the
            // INSERT around them is built when the block ends.
            QString& tuple = multiRow ? run.Tuples : run.Block;
            if (multiRow) {
                if (!run.Tuples.isEmpty())
                    tuple += u',';
                tuple += CrLf + "  (";
            } else {
                // Each statement is added as AppendStatement adds one: after a line break, and ending with one.
                if (!run.Block.isEmpty())
                    tuple += CrLf;
                tuple += run.Prefix;
                tuple += u'(';
            }
            bool first = true;
            for (TField* field : run.Fields) {
                if (!first)
                    tuple += u", ";
                first = false;
                // The order of the tests below counts. Binary fields are NULL when they are not
                // extracted, whatever they hold, and an empty LOB is recognised before the BLOB
                // file is considered. Only what is left is written as a literal.
                const TValue& value = field->Value();
                if (WritesValueAsBinary(*field) && !ExtractBlobs)
                    tuple += u"NULL";
                else if (value.IsNull())
                    tuple += u"NULL";
                else if (IsEmptyOracleLob(*field, value))
                    // No bytes, as a literal or a bind, would make the empty LOB a NULL.
                    tuple += field->DataType == ftOraClob ? u"EMPTY_CLOB()" : u"EMPTY_BLOB()";
                else if (WritesValueAsBinary(*field) && BlobsToFile) {
                    tuple += BlobReference(*field, value);
                    run.WroteReference = true;
                } else
                    tuple += FormatFieldValue(*field);
            }
            tuple += u')';
            ++run.Rows;
            if (!multiRow)
                tuple += run.Suffix + CrLf;
            // Has to run before Next(), since it reads the values of the row that was just
            // written.
            if (m_serverKind == eskMySQL)
                MySqlAutoIncFixUp(run);
            dataSet.Next();
            // With 100 records to a block, it is full after rows 100, 200 and so on. 0 puts the
            // whole table into one block.
            blockFull = RecordsInBlock != 0 && run.Rows % RecordsInBlock == 0;
        }
        FinishBlock(stream, run, dataSet.Eof());
    }
    finish();
}

void TAbstractMetaData::AppendStatement(QString& block, const QString& statement, bool blankLine)
{
    // A statement ends with a line break, so the one added here leaves an empty line between two
    // statements.
    if (!block.isEmpty())
        block += CrLf;
    if (blankLine)
        block += CrLf;
    block += statement + CrLf;
}

void TAbstractMetaData::MySqlAutoIncFixUp(TTableRun& run)
{
    for (qsizetype index = 0; index < qsizetype(run.Fields.size()); ++index) {
        const TField& field = *run.Fields[index];
        // MySQL generates a number when 0 is inserted into an AUTO_INCREMENT column. Only a real
        // zero needs the correction, so NULL and other numbers are passed over.
        if (field.DataType != ftAutoInc || field.IsNull() || field.Value().ToInteger() != 0)
            continue;
        // The pending tuples are written first, with the current row as the last of them, because
        // the UPDATE refers to the row just inserted and has to follow its INSERT.
        if (HasMultiRowInsert() && !run.Tuples.isEmpty()) {
            AppendStatement(run.Block, BuildInsert(run.InsertName, run.ColumnList, run.Tuples));
            run.Tuples.clear();
        }
        const QString column = QuoteIdentifier(field.FieldName);
        run.Block +=
            Format("UPDATE %s SET %s=0 WHERE %s=LAST_INSERT_ID();", QuoteIdentifier(run.InsertName), column, column)
            + CrLf;
        // A MySQL table has at most one AUTO_INCREMENT column, so the first that matches ends the
        // search.
        return;
    }
}

void TAbstractMetaData::FinishBlock(QIODevice& stream, TTableRun& run, bool lastBlock)
{
    // The tuples left in the block become one INSERT. They may be empty if the last row was
    // already written by MySqlAutoIncFixUp().
    if (HasMultiRowInsert() && !run.Tuples.isEmpty())
        AppendStatement(run.Block, BuildInsert(run.InsertName, run.ColumnList, run.Tuples));
    QString prefix;
    // The statement has to come before the first reference to the file. The flag belongs to the
    // object and not to the run, so later tables that use the same file do not repeat it.
    if (run.WroteReference && !m_blobFileStatementWritten) {
        if (IncludeComments)
            prefix +=
                Comment(GetLocalizedText("idsBlobFileOpening", "Opening the file containing data for BLOB fields"))
                + CrLf + CrLf;
        // Quotes in the file name are doubled, as the name stands in a quoted literal.
        prefix += Format("SET BLOBFILE '%s'", QString(m_blobFileName).replace(u'\'', QStringLiteral("''")))
                  + StatementTerminator() + CrLf + CrLf;
        m_blobFileStatementWritten = true;
    }
    // BlockStart counts the rows before the block, so 100 and 200 are shown as records 101 to 200.
    // With one record to a block the comment would outweigh the data and is left out.
    if (IncludeComments && RecordsInBlock > 1)
        prefix += Comment(Format(GetLocalizedText("idsDataBlockForTable", "Data for the '%s' table  (Records %d - %d)"),
                                 run.InsertName, run.BlockStart + 1, run.Rows))
                  + CrLf + CrLf;
    QString block = prefix + run.Block + CrLf + CrLf;
    // Oracle and InterBase open a transaction by themselves, so the table's last block ends with a
    // commit even when the option is off.
    const bool commit = CommitAfterBlock || (lastBlock && (m_serverKind == eskInterBase || m_serverKind == eskOracle));
    if (commit && !run.Block.isEmpty()) {
        const QString begin = StartTransactionStatement();
        const QString end = CommitStatement();
        // The block is trimmed first, so that exactly one empty line separates it from the opening
        // and closing statements.
        block = (begin.isEmpty() ? QString() : begin + CrLf + CrLf) + TrimText(block) + CrLf + CrLf + end + CrLf + CrLf;
    }
    // The flag stays set for the remaining blocks, so the list is searched to name a table once.
    if (m_tableHasNullConversions && !NullConvertedTables.contains(run.TableName))
        NullConvertedTables += run.TableName;
    // The breaks that separate blocks are not wanted after the last one.
    if (lastBlock)
        block = TrimRight(block);
    WriteScriptText(block, stream);
}

QStringList TAbstractMetaData::WriteTableDataToStrings(TDataSet& dataSet, const QString& insertTableName,
                                                       const QStringList& fieldNames, const QString& tableName)
{
    // The script passes through memory in its charset and is decoded with the same one, so the
    // lines hold what a file would.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    WriteTableData(buffer, dataSet, insertTableName, fieldNames, tableName);
    return SplitLines(ScriptText(buffer.data(), Charset));
}

QString TAbstractMetaData::ColumnType(const TFieldDef& field) const
{
    // Four sources are asked in turn: the native server, the types that depend on their size, the
    // table, and the fallback for the server.
    if (m_serverKind == GetNativeServerKind())
        if (QString native = NativeColumnType(field); !native.isEmpty())
            return native;
    const int n = field.Size;
    const int server = static_cast<int>(m_serverKind);
    if (std::optional<QString> text = SizedTextType(m_serverKind, field.DataType, n))
        return *text;
    for (const TColumnTypeRow& row : ColumnTypeRows) {
        if (!IsOneOf(field.DataType, row.Types))
            continue;
        const char* name = row.Names[server];
        // Before dialect 3, DATE held the time as well, and TIME and TIMESTAMP did not exist.
        if (m_serverKind == eskInterBase && GetSQLDialect() < 3
            && (field.DataType == ftTime || field.DataType == ftDateTime))
            name = "DATE";
        // A null name leaves the loop for the fallbacks at the end, which choose by server and
        // size.
        if (name == VaryingOrInteger)
            break;
        // For SQL Server, ftBytes of size 16 becomes BINARY(16). A name without a placeholder is
        // used as it is.
        return QString::fromLatin1(name).contains(u'%') ? Format(name, n) : QString::fromLatin1(name);
    }
    // A size of 20 gives VARCHAR(20), and a field without a size LONG.
    if (m_serverKind == eskOracle)
        return n < 1 ? QString("LONG") : Format("VARCHAR(%d)", n);
    // Reached by the types that have no row in the table. The four listed ones go on to VARCHAR or
    // INTEGER.
    if (m_serverKind == eskPostgreSQL
        && !IsOneOf(field.DataType, {ftUnknown, ftFixedWideChar, ftOraTimeStamp, ftOraInterval}))
        return "BYTEA";
    return n > 0 ? Format("VARCHAR(%d)", n) : QString("INTEGER");
}

QString TAbstractMetaData::BuildCreateTable(const TDataSet& dataSet, const QStringList& fieldNames,
                                            const QString& tableName, const QString& sql)
{
    if (m_serverKind == GetNativeServerKind())
        if (QString native = BuildNativeCreateTable(dataSet, fieldNames, tableName, sql); !native.isEmpty())
            return native;
    QString text = "CREATE TABLE " + (QuoteIdentifiers ? QuoteTableName(tableName) : tableName) + " (";
    bool first = true;
    for (const QString& name : fieldNames) {
        // A name that the data set does not know is left out.
        const TField* field = dataSet.FindField(name);
        if (!field)
            continue;
        text += (first ? QString() : QString(",")) + CrLf + "   " + (QuoteIdentifiers ? QuoteIdentifier(name) : name)
                + u' ' + ColumnType(*field);
        // Cleared after a column was really written, so a skipped first name does not leave a
        // comma at the start of the list.
        first = false;
    }
    return text + CrLf + ")" + StatementTerminator();
}

TMetaData::TMetaData() = default;
TMetaData::~TMetaData() = default;

void TMetaData::CheckDatabase() const
{
    // Thrown before anything is generated, so the caller does not get half a script.
    if (!m_database)
        throw EError(GetLocalizedText("SDatabaseNotSpecified", "Database to extract is not specified"));
}

QStringList TMetaData::ExtractToStrings()
{
    CheckDatabase();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    GenerateScript(buffer);
    return SplitLines(ScriptText(buffer.data(), Charset));
}

qint64 TMetaData::CountTableRows(const QString& tableName, qint64 limit, const QString& sql)
{
    qint64 count = -1;
    // The select list is replaced by a count: "select a from t where b = 1" is asked as "SELECT
    // COUNT(*) from t where b = 1". The search needs blanks around FROM, and a text without them
    // leaves the count at -1.
    if (const qsizetype from = sql.toUpper().indexOf(" FROM "); from >= 0) {
        try {
            count = QueryCount("SELECT COUNT(*) " + sql.mid(from + 1));
            // A limit of 100 makes 100 of 250 rows, while 0 or less means no limit.
            if (limit > 0 && limit < count)
                count = limit;
        } catch (const std::exception&) {
            // A failed count does not stop the extract; -1 tells the handler and the caller that
            // the number is unknown.
            count = -1;
        }
    }
    if (OnRecordCount)
        OnRecordCount(tableName, count);
    return count;
}

void TMetaData::DoStage(int stage) const
{
    if (OnStage)
        OnStage(stage);
}

} // namespace quillon
