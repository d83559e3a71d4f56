/*
 * Checks the writers that turn rows and database objects into SQL scripts. The first tests give
 * TMemoryDataSet rows to a TAbstractMetaData and compare literals, column types, quoting, blocks
 * and commits for each kind of server; a writer whose kind is not set writes for Oracle. Large
 * values can go to a side file, which has to be named before the rows are written and closed
 * before a TBaseCompressedBlobFile reads the values back through the references in the script. The
 * later tests derive from OracleExtract: they create objects in Sandbox, fill the lists and
 * switches of a TOraMetaData, run it over Database and look at the script and at what the handlers
 * heard.
 */
#include "dataset/memory_data_set.h"
#include "foundation/charsets.h"
#include "foundation/text.h"
#include "metadata/extract/blob_file.h"
#include "metadata/extract/extract_meta_data.h"
#include "metadata/extract/ora_extract.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "oracle/errors.h"
#include "support/testing.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

using enum TFieldType;
using enum TExtractServerKind;
using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::Not;

/// The text that the writer gives for the rows, without its byte-order mark.
QString Written(TAbstractMetaData& writer, TDataSet& rows, const QStringList& fieldNames = {},
                const QString& table = "T")
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The third argument is the name to show in the comments above the blocks. Left empty, as
    // here, the comments show the table name instead.
    writer.WriteTableData(buffer, rows, {}, fieldNames, table);
    const QByteArray bytes = buffer.data();
    // The mark is expected even when there are no rows, in which case nothing follows it and the
    // result is an empty string. A failed check is only recorded, and the helper goes on to decode
    // the bytes.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Two bytes of mark are skipped and the rest is counted in UTF-16 units: 16 bytes give (16 -
    // 2) / 2 = 7 units.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// Formats a single value as the given server writes it. A set of one field and one row is opened,
// so that the field has a current record to read from, and both the set and the writer are new for
// each call, so no setting carries over from one case to the next.
QString ValueOf(TExtractServerKind kind, const TFieldDef& field, const TValue& value,
                const std::function<void(TAbstractMetaData&)>& setUp = {})
{
    TMemoryDataSet rows({field}, {{value}});
    rows.Open();
    TAbstractMetaData writer;
    writer.SetServerKind(kind);
    // The extra set-up runs after the server kind is chosen and just before the formatting, so
    // what it sets has the last word. An empty function is skipped.
    if (setUp)
        setUp(writer);
    return writer.FormatFieldValue(rows.Field(0));
}

TEST(ExtractValues, EachServerHasItsOwnLiterals)
{
    const TTimestamp afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    // 120 million nanoseconds are .12 of a second. Oracle needs TO_TIMESTAMP for this value, with
    // nine digits after the point, while a timestamp without a fraction is written with TO_DATE.
    // The hour is midnight, which the twelve-hour clock shows as 12 AM.
    TTimestamp fraction(QDate(2024, 3, 5), QTime(0, 0, 1));
    fraction.Nanoseconds = 120'000'000;
    // A number of 38 digits is more than a double can hold, so its text must come from the decimal
    // itself. A double gives about 17 digits: 1234567890.123456789 is expected as
    // 1234567890.1234567.
    const TDecimal long38 = *TDecimal::Parse(u"12345678901234567890123456789012345678");
    struct Case {
        TExtractServerKind Kind;
        TFieldDef Field;
        TValue Value;
        QString Text;
    };
    // The field type decides the form as much as the value does: the same afternoon is a date with
    // its time for ftDateTime and the day alone for ftDate. SQL Server drops the time at midnight
    // and the spaces at the end of a text. PostgreSQL writes special bytes in octal behind two
    // backslashes, so the quote, byte 39, becomes 047. A quote inside a text is doubled for every
    // server here whose case has one.
    for (const Case& c : {
             Case{
                 eskOracle, {"D", ftDateTime}, afternoon, "TO_DATE('05-03-2024 02:07:09 PM','DD-MM-YYYY HH:MI:SS AM')"},
             Case{eskOracle, {"D", ftDate}, afternoon, "TO_DATE('05-03-2024','DD-MM-YYYY')"},
             Case{eskOracle,
                  {"D", ftTimeStamp},
                  afternoon,
                  "TO_DATE('05-03-2024 02:07:09 PM','DD-MM-YYYY HH:MI:SS AM')"},
             Case{eskOracle,
                  {"D", ftTimeStamp},
                  fraction,
                  "TO_TIMESTAMP('05-03-2024 12:00:01.120000000 AM','DD-MM-YYYY HH:MI:SS.FF AM')"},
             Case{eskOracle, {"N", ftFMTBcd}, long38, "12345678901234567890123456789012345678"},
             Case{eskOracle, {"N", ftFloat}, 0.1, "0.1"},
             Case{eskOracle, {"N", ftFloat}, 1234567890.123456789, "1234567890.1234567"},
             Case{eskOracle, {"S", ftString}, "O'Brien", "'O''Brien'"},
             Case{eskOracle, {"S", ftWideString}, "Ωμέγα", "'Ωμέγα'"},
             Case{eskOracle, {"B", ftBoolean}, true, "'Y'"},
             Case{eskOracle, {"R", ftVarBytes}, QByteArray("\x01\xAB", 2), "HEXTORAW('01AB')"},
             Case{eskOracle, {"C", ftOraClob}, "it's", "TO_CLOB('it''s')"},
             Case{eskOracle, {"S", ftString}, TValue(), "NULL"},
             Case{eskMSSQL, {"D", ftDateTime}, TTimestamp(QDate(2024, 3, 5)), "'20240305'"},
             Case{eskMSSQL, {"D", ftDateTime}, afternoon, "'20240305 14:07:09'"},
             Case{eskMSSQL, {"S", ftString}, "a'b  ", "N'a''b'"},
             Case{eskMSSQL, {"B", ftBoolean}, false, "0"},
             Case{eskMSSQL, {"R", ftVarBytes}, QByteArray("\x0F", 1), "0x0F"},
             // A variant takes the literal of the value it holds.
             Case{eskMSSQL, {"V", ftVariant}, qint64(5000000000), "5000000000"},
             Case{eskMSSQL, {"V", ftVariant}, 2.5, "2.5"},
             Case{eskMSSQL, {"V", ftVariant}, *TDecimal::Parse(u"12345.25"), "12345.25"},
             Case{eskMSSQL, {"V", ftVariant}, true, "1"},
             Case{eskMSSQL, {"V", ftVariant}, QByteArray("\x0F", 1), "0x0F"},
             Case{eskMSSQL, {"V", ftVariant}, afternoon, "CAST('20240305 14:07:09' AS datetime)"},
             Case{eskMSSQL, {"V", ftVariant}, "a'b", "N'a''b'"},
             Case{eskMySQL, {"D", ftDateTime}, afternoon, "'2024-03-05 14:07:09'"},
             Case{eskMySQL, {"D", ftDate}, TTimestamp(QDate(2024, 3, 5)), "'2024-03-05'"},
             Case{eskMySQL, {"N", ftFloat}, 3.0, "3"},
             Case{eskMySQL, {"S", ftWideString}, "a\nb'\\", "'a\\nb''\\\\'"},
             Case{eskMySQL, {"B", ftBoolean}, true, "True"},
             Case{eskDB2, {"D", ftDateTime}, afternoon, "'2024-03-05 14:07:09'"},
             Case{eskDB2, {"S", ftString}, "a\nb", "'a'||CHR(10)||'b'"},
             Case{eskInterBase, {"B", ftBoolean}, true, "1"},
             Case{eskInterBase, {"N", ftFloat}, 2.5, "2.5"},
             Case{eskPostgreSQL, {"D", ftDateTime}, afternoon, "'2024-03-05 14:07:09'"},
             Case{eskPostgreSQL, {"D", ftTimeStamp}, fraction, "'2024-03-05 00:00:01.120000000'"},
             Case{eskPostgreSQL, {"N", ftBCD}, *TDecimal::Parse(u"1.5"), "'1.5'"},
             Case{eskPostgreSQL, {"R", ftVarBytes}, QByteArray("a'\x01", 3), "'a\\\\047\\\\001'"},
         })
        EXPECT_EQ(ValueOf(c.Kind, c.Field, c.Value), c.Text) << c.Text.toStdString();
}

TEST(ExtractValues, EachServerWritesEachKindOfValueInItsOwnForm)
{
    const TTimestamp afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    const TTimestamp day(QDate(2024, 3, 5));
    // The ftTime cases carry their time on the date 1899-12-30, and only the time is written. A
    // variant has no field type to tell it apart, so there the date itself must mark the value as
    // a time: this one is written as '14:07:09.000', the afternoon of a real day with its date.
    const TTimestamp time(QDate(1899, 12, 30), QTime(14, 7, 9));
    TTimestamp fraction(QDate(2024, 3, 5), QTime(0, 0, 1));
    fraction.Nanoseconds = 120'000'000;
    const QByteArray ab("AB");
    // Makes a set-up function whose handler answers with a fixed kind. The DB2 cases expect 1 to
    // give BLOB, 2 CLOB, 3 DBCLOB and 4 the hex literal in bare parentheses; without a handler the
    // answer is BLOB too. The kind is captured by value because the handler is called after this
    // function has returned.
    const auto lobKind = [](int kind) {
        return [kind](TAbstractMetaData& writer) {
            writer.OnGetLobKind = [kind](const TField&, int& chosen) { chosen = kind; };
        };
    };
    // With this switch each control character of an ftString becomes one space, so a, \x01, tab, b
    // turns into a, two spaces, b. The ftWideString case keeps its \x01 even so.
    const auto controls = [](TAbstractMetaData& writer) { writer.ReplaceControlChars = true; };
    struct Case {
        TExtractServerKind Kind;
        TFieldDef Field;
        TValue Value;
        QString Text;
        std::function<void(TAbstractMetaData&)> SetUp = {};
    };
    // Several cases sit on a limit or an odd value. Oracle replaces a text of 4001 characters by a
    // marker, and InterBase writes 65536 characters but not 65537. A MySQL BLOB without bytes is
    // '' because 0x with no digits behind it is not a hex literal. The day before 1899-12-30
    // becomes MySQL's zero date. The array with the embedded zero byte needs its length of 10
    // spelled out, or it would end after the first character; its last byte, E9, comes out as the
    // character U+00E9.
    for (const Case& c : {
             Case{eskOracle, {"T", ftTime}, time, "TO_DATE('02:07:09 PM','HH:MI:SS AM')"},
             Case{eskOracle,
                  {"T", ftTime},
                  TTimestamp(QDate(1899, 12, 30), QTime(0, 5, 0)),
                  "TO_DATE('12:05:00 AM','HH:MI:SS AM')"},
             Case{eskOracle, {"N", ftInteger}, 42, "42"},
             Case{eskOracle, {"M", ftMemo}, QString(4001, u'x'), "'-- !!! LOB value is too long !!! --'"},
             Case{eskOracle, {"C", ftOraClob}, QString(4001, u'x'), "'-- !!! LOB value is too long !!! --'"},
             Case{eskOracle, {"K", ftCursor}, 1, "NULL"},
             Case{eskOracle, {"S", ftString}, "a\x01\tb", "'a  b'", controls},
             Case{eskOracle, {"S", ftWideString}, "a\x01b", "'a\x01b'", controls},
             Case{eskMSSQL, {"D", ftDate}, day, "'20240305'"},
             Case{eskMSSQL, {"T", ftTime}, time, "'14:07:09.000'"},
             Case{eskMSSQL, {"D", ftDateTime}, fraction, "'20240305 00:00:01.120'"},
             Case{eskMSSQL, {"N", ftCurrency}, 12.5, "12.5"},
             Case{eskMSSQL, {"N", ftInteger}, 7, "7"},
             Case{eskMSSQL, {"V", ftVariant}, time, "CAST('14:07:09.000' AS datetime)"},
             Case{eskMySQL, {"D", ftDate}, TTimestamp(QDate(1899, 12, 29)), "'0000-00-00'"},
             Case{eskMySQL, {"T", ftTime}, time, "'14:07:09'"},
             Case{eskMySQL, {"N", ftCurrency}, 2.5, "2.5"},
             Case{eskMySQL, {"N", ftFMTBcd}, *TDecimal::Parse(u"12.25"), "12.25"},
             Case{eskMySQL, {"B", ftBlob}, ab, "0x4142"},
             Case{eskMySQL, {"B", ftBlob}, QByteArray(), "''"},
             Case{eskMySQL, {"M", ftMemo}, "hi", "0x6869"},
             Case{eskMySQL, {"N", ftInteger}, 5, "5"},
             Case{eskMySQL, {"S", ftString}, "a'b\\", "'a''b\\\\'"},
             Case{eskDB2, {"B", ftBoolean}, false, "'N'"},
             Case{eskDB2, {"N", ftFloat}, 2.5, "2.5"},
             Case{eskDB2, {"N", ftInteger}, 7, "7"},
             Case{eskDB2, {"D", ftDate}, afternoon, "'2024-03-05'"},
             Case{eskDB2, {"T", ftTime}, time, "'14:07:09'"},
             Case{eskDB2, {"B", ftBlob}, ab, "BLOB(X'4142')"},
             Case{eskDB2, {"B", ftBlob}, ab, "BLOB(X'4142')", lobKind(1)},
             Case{eskDB2, {"B", ftBlob}, ab, "CLOB(X'4142')", lobKind(2)},
             Case{eskDB2, {"B", ftBlob}, ab, "DBCLOB(X'4142')", lobKind(3)},
             Case{eskDB2, {"B", ftBlob}, ab, "(X'4142')", lobKind(4)},
             Case{eskDB2, {"R", ftVarBytes}, ab, "'(X''4142'')'"},
             Case{eskDB2, {"M", ftMemo}, "hi", "'hi'"},
             Case{eskDB2, {"G", ftGuid}, "{0}", "NULL"},
             Case{eskDB2, {"S", ftString}, "a\r\nb", "'a'||CHR(13)||CHR(10)||'b'"},
             Case{eskInterBase, {"M", ftMemo}, "it's", "'it''s'"},
             // The bytes of a BLOB, and a memo's text, as characters.
             Case{eskInterBase,
                  {"B", ftBlob},
                  QByteArray("a\0b\n\r\x1A'\"\\\xE9", 10),
                  "'a\\0b\\n\\r\\Z''\\\"\\\\\u00E9'"},
             Case{eskInterBase, {"B", ftFmtMemo}, "a\nb", "'a\\nb'"},
             Case{eskInterBase, {"B", ftFmtMemo}, QString(65536, u'x'), "'" + QString(65536, u'x') + "'"},
             Case{eskInterBase, {"B", ftBlob}, QString(65537, u'x'), "'-- BLOB string is too long --'"},
             Case{eskInterBase, {"W", ftWideMemo}, "w", "'-- Conversion is skipped for binary BLOB data --'"},
             Case{eskInterBase, {"R", ftVarBytes}, ab, "'-- Conversion is skipped for binary BLOB data --'"},
             Case{eskInterBase, {"N", ftInteger}, 7, "7"},
             Case{eskInterBase, {"B", ftBoolean}, false, "0"},
             Case{eskInterBase, {"N", ftCurrency}, 3.0, "3"},
             Case{eskInterBase, {"N", ftBCD}, *TDecimal::Parse(u"1.25"), "1.25"},
             Case{eskInterBase, {"D", ftDate}, day, "'2024-03-05'"},
             Case{eskInterBase, {"T", ftTime}, time, "'14:07:09'"},
             Case{eskInterBase, {"D", ftDateTime}, afternoon, "'2024-03-05 14:07:09'"},
             Case{eskInterBase, {"S", ftWideString}, "x'y", "'x''y'"},
             Case{eskPostgreSQL, {"D", ftDate}, afternoon, "'2024-03-05'"},
             Case{eskPostgreSQL, {"T", ftTime}, time, "'14:07:09'"},
             Case{eskPostgreSQL, {"D", ftDateTime}, fraction, "'2024-03-05 00:00:01.120'"},
             Case{eskPostgreSQL, {"B", ftBoolean}, true, "True"},
             Case{eskPostgreSQL, {"N", ftInteger}, 5, "5"},
             Case{eskPostgreSQL, {"N", ftFloat}, 2.5, "2.5"},
             Case{eskPostgreSQL, {"N", ftCurrency}, 2.5, "'2.5'"},
             Case{eskPostgreSQL, {"S", ftString}, "a'b\n", "'a''b\\n'"},
             Case{eskPostgreSQL, {"B", ftBlob}, QByteArray("~\x7F\\", 3), "'~\\\\177\\\\134'"},
         })
        EXPECT_EQ(ValueOf(c.Kind, c.Field, c.Value, c.SetUp), c.Text) << int(c.Kind) << " " << c.Text.toStdString();
}

TEST(ExtractCreateTable, EachServerHasItsColumnTypeForEachFieldTypeAndSize)
{
    struct Case {
        TExtractServerKind Kind;
        TFieldType Type;
        int Size;
        QString Column;
    };
    // Sizes come in pairs around the limits: for DB2 4000 is still VARCHAR and 4001 is CLOB, and
    // the size given to a CLOB stops at 5000, so 5001 gives CLOB(5000). SQL Server uses CHAR up to
    // 9 and VARCHAR from 10 to 8192. Where a server has no column type for a field type, the size
    // often decides: PostgreSQL turns ftOraInterval into INTEGER without a size and into
    // VARCHAR(5) with size 5. Oracle's ftGuid without a size gives LONG instead.
    for (const Case& c : {
             Case{eskDB2, ftString, 4000, "VARCHAR(4000)"},
             Case{eskDB2, ftString, 4001, "CLOB(4001)"},
             Case{eskDB2, ftFixedChar, 5000, "CLOB(5000)"},
             Case{eskDB2, ftWideString, 5001, "CLOB(5000)"},
             Case{eskDB2, ftBoolean, 0, "CHARACTER"},
             Case{eskDB2, ftCurrency, 0, "NUMERIC(24,4)"},
             Case{eskDB2, ftMemo, 0, "CLOB"},
             Case{eskDB2, ftOraClob, 0, "BLOB"},
             Case{eskDB2, ftWideMemo, 0, "INTEGER"},
             Case{eskDB2, ftWideMemo, 8, "VARCHAR(8)"},
             Case{eskInterBase, ftString, 32765, "VARCHAR(32765)"},
             Case{eskInterBase, ftWideString, 32766, "BLOB SUB_TYPE 1 SEGMENT SIZE 80 CHARACTER SET NONE"},
             Case{eskInterBase, ftFixedChar, 0, "INTEGER"},
             Case{eskInterBase, ftFixedChar, 5, "VARCHAR(5)"},
             Case{eskInterBase, ftLargeint, 0, "INTEGER"},
             Case{eskInterBase, ftTimeStamp, 0, "INTEGER"},
             Case{eskInterBase, ftCurrency, 0, "NUMERIC (15,2)"},
             Case{eskInterBase, ftTime, 0, "TIME"},
             Case{eskMSSQL, ftString, 0, "TEXT"},
             Case{eskMSSQL, ftString, 9, "CHAR(9)"},
             Case{eskMSSQL, ftString, 10, "VARCHAR(10)"},
             Case{eskMSSQL, ftString, 8192, "VARCHAR(8192)"},
             Case{eskMSSQL, ftString, 8193, "TEXT"},
             Case{eskMSSQL, ftWideString, 4096, "NVARCHAR(4096)"},
             Case{eskMSSQL, ftWideString, 4097, "NTEXT"},
             Case{eskMSSQL, ftFixedChar, 0, "INTEGER"},
             Case{eskMSSQL, ftBytes, 16, "BINARY(16)"},
             Case{eskMSSQL, ftVarBytes, 16, "VARBINARY(16)"},
             Case{eskMSSQL, ftGuid, 38, "CHAR(38)"},
             Case{eskMSSQL, ftVariant, 0, "SQL_VARIANT"},
             Case{eskMSSQL, ftWideMemo, 0, "NTEXT"},
             Case{eskMySQL, ftString, 65532, "VARCHAR(65532)"},
             Case{eskMySQL, ftWideString, 65533, "TEXT"},
             Case{eskMySQL, ftBytes, 16, "VARCHAR(16)"},
             Case{eskMySQL, ftCurrency, 0, "FLOAT(15,2)"},
             Case{eskMySQL, ftTimeStamp, 0, "DATETIME"},
             Case{eskOracle, ftString, 4000, "VARCHAR2(4000)"},
             Case{eskOracle, ftFixedChar, 4001, "CLOB"},
             Case{eskOracle, ftWideString, 4000, "NVARCHAR2(4000)"},
             Case{eskOracle, ftWideString, 0, "NCLOB"},
             Case{eskOracle, ftWideString, 4001, "NCLOB"},
             Case{eskOracle, ftWideMemo, 100, "NVARCHAR2(100)"},
             Case{eskOracle, ftBoolean, 0, "CHAR"},
             Case{eskOracle, ftTime, 0, "TIMESTAMP"},
             Case{eskOracle, ftGuid, 38, "VARCHAR(38)"},
             Case{eskOracle, ftGuid, 1, "VARCHAR(1)"},
             Case{eskOracle, ftGuid, 0, "LONG"},
             Case{eskPostgreSQL, ftString, 20, "VARCHAR(20)"},
             Case{eskPostgreSQL, ftWideString, 20, "TEXT"},
             Case{eskPostgreSQL, ftBoolean, 0, "BOOLEAN"},
             Case{eskPostgreSQL, ftCurrency, 0, "NUMERIC(20,4)"},
             Case{eskPostgreSQL, ftBlob, 0, "BYTEA"},
             Case{eskPostgreSQL, ftGraphic, 0, "TEXT"},
             Case{eskPostgreSQL, ftOraInterval, 0, "INTEGER"},
             Case{eskPostgreSQL, ftOraInterval, 5, "VARCHAR(5)"},
             Case{eskPostgreSQL, ftCursor, 0, "BYTEA"},
         }) {
        TAbstractMetaData writer;
        writer.SetServerKind(c.Kind);
        EXPECT_EQ(writer.ColumnType({"F", c.Type, c.Size}), c.Column)
            << int(c.Kind) << " " << int(c.Type) << " " << c.Size;
    }
}

TEST(ExtractValues, TheRowsOfAnOpenSourceAreWrittenAndItsCurrentRowStays)
{
    TMemoryDataSet rows({{"ID", ftInteger}}, {{1}, {2}, {3}});
    rows.Open();
    // The set now stands on its second row. The writer has to start from the first row all the
    // same, and to come back here afterwards; RecNo counts from 1.
    rows.MoveBy(1);
    TAbstractMetaData writer;
    const QString text = Written(writer, rows);
    EXPECT_TRUE(text.contains("(1)") && text.contains("(2)") && text.contains("(3)")) << text.toStdString();
    EXPECT_EQ(rows.RecNo(), 2);
}

TEST(ExtractValues, AClosedSourceIsOpenedForItsRows)
{
    TMemoryDataSet rows({{"ID", ftInteger}});
    rows.Close();
    // The only record is appended in AfterOpen, so it exists only if the writer opens the set
    // itself. The cast holds because the handler is attached to a TMemoryDataSet.
    rows.AfterOpen.Subscribe([](TDataSet& opened) { static_cast<TMemoryDataSet&>(opened).AppendRecord({7}); });
    TAbstractMetaData writer;
    EXPECT_EQ(Written(writer, rows),
              "/* Data for the 'T' table  (Records 1 - 1) */\r\n\r\nINSERT INTO \"T\"\r\n  (\"ID\")"
              "\r\nVALUES (7);\r\n\r\nCOMMIT WORK;");
}

TEST(ExtractValues, ABinaryValueIsWrittenOnlyWhereBinaryValuesAreExtracted)
{
    TMemoryDataSet rows({{"ID", ftInteger}, {"RAWS", ftVarBytes}}, {{1, QByteArray("ab")}});
    TAbstractMetaData writer;
    const QString without = Written(writer, rows);
    EXPECT_TRUE(without.contains("VALUES (1, NULL);")) << without.toStdString();
    // The same writer and rows are used again, so the switch is the only difference between the
    // two texts. The bytes of "ab" are then expected as their hex digits, 6162.
    writer.ExtractBlobs = true;
    const QString with = Written(writer, rows);
    EXPECT_TRUE(with.contains("6162")) << with.toStdString();
}

TEST(ExtractValues, LostValuesGetMarkersAndListTheirTable)
{
    // The first row loses a value in three ways: 4001 characters are too long for a text, 2000
    // bytes are too long for a binary value, and an interval has no literal and becomes NULL. The
    // second row holds a short text and nulls, which lose nothing.
    TMemoryDataSet rows({{"ID", ftInteger}, {"LONGTEXT", ftString}, {"RAWS", ftVarBytes}, {"SPAN", ftOraInterval}},
                        {{1, QString(4001, u'x'), QByteArray(2000, 'a'), "+01 00:00:00"}, {2, "short", {}, {}}});
    TAbstractMetaData writer;
    writer.ExtractBlobs = true;
    const QString text = Written(writer, rows, {}, "SCOTT.T");
    EXPECT_TRUE(text.contains("(1, '-- !!! LOB value is too long !!! --', '-- BLOB string is too long --', NULL)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("(2, 'short', NULL, NULL)")) << text.toStdString();
    // The table is listed once, although three of its values were lost.
    EXPECT_EQ(writer.NullConvertedTables, QStringList{"SCOTT.T"});

    // A non-null interval alone is a lost value too; a null one is not.
    TMemoryDataSet spans({{"SPAN", ftOraInterval}}, {{TValue()}});
    // This check needs a writer of its own, because the list of the first one already names a
    // table.
    TAbstractMetaData clean;
    Written(clean, spans);
    EXPECT_TRUE(clean.NullConvertedTables.isEmpty());
}

TEST(ExtractValues, LongValuesGiveWayToTheMarkerFromEachServersLimit)
{
    const QString marker = "'-- BLOB string is too long --'";
    struct Case {
        TExtractServerKind Kind;
        TFieldType Type;
        qsizetype Size;
        bool Lost;
    };
    // Each server is tried with the last size that fits and the first that does not. A byte takes
    // two hex digits, so 1999 bytes make 3998 digits, while 2000 bytes would make 4000.
    for (const Case& c : {Case{eskDB2, ftVarBytes, 16335, false}, Case{eskDB2, ftVarBytes, 16336, true},
                          Case{eskDB2, ftBlob, 16335, false}, Case{eskDB2, ftBlob, 16336, true},
                          Case{eskOracle, ftVarBytes, 1999, false}, Case{eskOracle, ftVarBytes, 2000, true}}) {
        TMemoryDataSet rows({{"ID", ftInteger}, {"V", c.Type}}, {{1, QByteArray(c.Size, 'a')}});
        TAbstractMetaData writer;
        writer.SetServerKind(c.Kind);
        writer.ExtractBlobs = true;
        const QString text = Written(writer, rows);
        EXPECT_EQ(text.contains(marker), c.Lost) << int(c.Kind) << " " << c.Size;
        // 6161 is the hex form of two of the bytes, so finding it shows that the value itself was
        // written. The marker, the value and the list of tables must agree in each case.
        EXPECT_EQ(text.contains("6161"), !c.Lost) << int(c.Kind) << " " << c.Size;
        EXPECT_EQ(writer.NullConvertedTables.isEmpty(), !c.Lost) << int(c.Kind) << " " << c.Size;
    }
}

TEST(ExtractBlocks, CommentsCountRowsAndOracleCommitsAtTheEnd)
{
    std::vector<TRow> values;
    // At the default block size of 500, 1001 rows make three blocks: 1 to 500, 501 to 1000, and
    // one with row 1001 alone. The last block shows that a short rest gets its heading as well.
    for (int row = 1; row <= 1001; ++row)
        values.push_back({row});
    TMemoryDataSet rows({{"N", ftInteger}}, values);
    TAbstractMetaData oracle;
    const QString text = Written(oracle, rows);
    EXPECT_EQ(text.count("/* Data for the 'T' table  (Records "), 3);
    EXPECT_TRUE(text.contains("(Records 1 - 500) */\r\n\r\nINSERT INTO \"T\"\r\n  (\"N\")\r\nVALUES (1);\r\n"));
    // Each statement ends its line and the next follows a blank one; a block ends with two more line breaks.
    EXPECT_TRUE(text.contains("VALUES (1);\r\n\r\nINSERT INTO \"T\"\r\n  (\"N\")\r\nVALUES (2);\r\n\r\n"));
    EXPECT_TRUE(text.contains("VALUES (500);\r\n\r\n\r\n/* Data for the 'T' table  (Records 501 - 1000) */\r\n\r\n"));
    EXPECT_TRUE(text.contains("(Records 1001 - 1001)"));
    // Oracle gets one commit for the whole table when no commit after each block is asked for. The
    // blank line in front of it is the one that follows every statement.
    EXPECT_EQ(text.count("COMMIT WORK;"), 1);
    EXPECT_TRUE(text.endsWith("VALUES (1001);\r\n\r\nCOMMIT WORK;")) << text.right(60).toStdString();
    // A commit after each block ends every one of them, the last one too, and only once.
    TAbstractMetaData everyBlock;
    everyBlock.CommitAfterBlock = true;
    const QString committed = Written(everyBlock, rows);
    EXPECT_EQ(committed.count("COMMIT WORK;"), 3);
    EXPECT_TRUE(
        committed.contains("VALUES (500);\r\n\r\nCOMMIT WORK;\r\n\r\n/* Data for the 'T' table  (Records 501 - "))
        << committed.mid(committed.indexOf("VALUES (500);"), 120).toStdString();
    EXPECT_TRUE(committed.endsWith("VALUES (1001);\r\n\r\nCOMMIT WORK;"));

    TAbstractMetaData mySql;
    mySql.SetServerKind(eskMySQL);
    // A block size of zero puts all rows in one run without headings. MySQL gets no commit by
    // itself, so the text ends with the last statement and has no trailing line break.
    mySql.RecordsInBlock = 0;
    const QString my = Written(mySql, rows);
    EXPECT_FALSE(my.contains("/*"));
    EXPECT_FALSE(my.contains("COMMIT"));
    EXPECT_TRUE(my.endsWith("VALUES (1001);"));

    TMemoryDataSet empty({{"N", ftInteger}});
    TAbstractMetaData writer;
    // Without rows there is no heading, no statement and no commit, just the byte-order mark that
    // Written takes off.
    EXPECT_EQ(Written(writer, empty), QString());
}

TEST(ExtractBlocks, OnlyBlocksOfMoreThanOneRowAreHeadedByTheirRows)
{
    TMemoryDataSet rows({{"N", ftInteger}}, {{1}, {2}, {3}});
    // It is the block size that decides about headings, not the rows a block ends up with: with
    // size 2 the third row is alone in its block and is still headed as 3 - 3, while size 1 gives
    // no headings. Size 0 means no blocks at all.
    for (const auto& [size, heads] : {std::pair{0, QStringList{}},
                                      {1, QStringList{}},
                                      {2, QStringList{"(Records 1 - 2)", "(Records 3 - 3)"}},
                                      {3, QStringList{"(Records 1 - 3)"}}}) {
        TAbstractMetaData writer;
        writer.RecordsInBlock = size;
        const QString text = Written(writer, rows);
        QStringList found;
        for (const QString& line : SplitLines(text))
            if (line.startsWith("/* Data for the 'T' table  "))
                found += line.mid(27, line.size() - 30);
        EXPECT_EQ(found, heads) << size;
        EXPECT_EQ(text.count("INSERT INTO"), 3) << size;
    }
}

TEST(ExtractBlocks, TheCharsetOfTheFileEncodesTheWholeScript)
{
    TMemoryDataSet rows({{"NAME", ftWideString, 20}}, {{"Größe Ω"}});
    rows.Open();
    // The text to compare with comes from a writer with the default charset, read back by Written.
    TAbstractMetaData reference;
    reference.IncludeComments = false;
    const QString expected = Written(reference, rows);
    ASSERT_THAT(expected, Contains("'Größe Ω'"));
    for (const TCharsetType charset : {ctUnicode, ctUtf8}) {
        TAbstractMetaData writer;
        writer.IncludeComments = false;
        writer.Charset = charset;
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        writer.WriteTableData(buffer, rows, {}, {}, "T");
        const QByteArray bytes = buffer.data();
        // The mark is 2 bytes long for UTF-16 and 3 bytes for UTF-8, so it is cut off below by its
        // own size and not by a fixed number.
        const QByteArray mark = charset == ctUnicode ? "\xFF\xFE" : "\xEF\xBB\xBF";
        EXPECT_TRUE(bytes.startsWith(mark)) << int(charset);
        // Decoding everything after the mark in one charset must give the whole script again. A
        // statement or a name written in another encoding would come out as different characters
        // here.
        EXPECT_EQ(CharsetTextToWide(bytes.mid(mark.size()), charset), expected) << int(charset);
    }
}

TEST(ExtractBlocks, EachServerHasItsOwnCommentAndCommit)
{
    TMemoryDataSet rows({{"N", ftInteger}}, {{1}});
    // The commit after each block is switched on so that there is a commit to compare. The single
    // row gets a heading because the block size is still the default and not 1. DB2 opens its
    // comment with two hyphens and has no closing sign, so there the line break ends it.
    for (const auto& [kind, comment, commit] :
         {std::tuple{eskDB2, "--Data for the 'T' table  (Records 1 - 1)\r\n", "COMMIT;"},
          {eskInterBase, "/* Data for the 'T' table  (Records 1 - 1) */\r\n", "COMMIT WORK;"},
          {eskPostgreSQL, "/* Data for the 'T' table  (Records 1 - 1) */\r\n", "COMMIT;"}}) {
        TAbstractMetaData writer;
        writer.SetServerKind(kind);
        writer.CommitAfterBlock = true;
        const QString text = Written(writer, rows);
        EXPECT_TRUE(text.contains(comment)) << int(kind) << text.toStdString();
        EXPECT_TRUE(text.endsWith(commit)) << int(kind) << text.toStdString();
    }
}

TEST(ExtractBlocks, EachServerQuotesNamesAndOpensItsTransactionInItsOwnWords)
{
    struct Case {
        TExtractServerKind Kind;
        QString Name, Quoted;
    };
    // Servers differ in how they split a name at its points. SQL Server takes a..b as two parts
    // and drops the empty one between them; PostgreSQL splits at the first point only, so a.b.c
    // becomes "a"."b.c"; MySQL does not split. Names that come in quotes are not quoted a second
    // time. InterBase quotes only where it must: upper-case letters, digits, _ and $ go plain, and
    // even lose quotes they came with, while lower case, a leading digit or a space needs them.
    for (const Case& c : {
             Case{eskMSSQL, "dbo.T", "[dbo].[T]"},
             Case{eskMSSQL, "[x y]", "[x y]"},
             Case{eskMSSQL, "a..b", "[a].[b]"},
             Case{eskMySQL, "T", "`T`"},
             Case{eskMySQL, "`T`", "`T`"},
             Case{eskMySQL, "db.T", "`db.T`"},
             Case{eskPostgreSQL, "s.T", "\"s\".\"T\""},
             Case{eskPostgreSQL, "\"s\".T", "\"s\".\"T\""},
             Case{eskPostgreSQL, "a.b.c", "\"a\".\"b.c\""},
             Case{eskInterBase, "EMP_1$", "EMP_1$"},
             Case{eskInterBase, "\"EMP\"", "EMP"},
             Case{eskInterBase, "\"A\"", "A"},
             Case{eskInterBase, "Emp", "\"Emp\""},
             Case{eskInterBase, "1A", "\"1A\""},
             Case{eskInterBase, "A B", "\"A B\""},
             Case{eskOracle, "s.T", "\"s\".\"T\""},
             Case{eskDB2, "\"s\".T", "\"s\".\"T\""},
         }) {
        TAbstractMetaData writer;
        writer.SetServerKind(c.Kind);
        EXPECT_EQ(writer.QuoteIdentifier(c.Name), c.Quoted) << int(c.Kind) << " " << c.Name.toStdString();
    }

    TMemoryDataSet rows({{"N", ftInteger}}, {{1}});
    // SQL Server ends each statement with GO on a line of its own instead of a semicolon. It and
    // PostgreSQL open a transaction before the first heading, while the MySQL script starts with
    // the heading and has only the commit. Both ends of the text are compared, so nothing may
    // stand before or after them.
    for (const auto& [kind, begin, end] :
         {std::tuple{eskMSSQL, "BEGIN TRANSACTION\r\nGO\r\n\r\n/* Data", "VALUES (1)\r\nGO\r\n\r\nCOMMIT\r\nGO"},
          {eskPostgreSQL, "BEGIN;\r\n\r\n/* Data", "VALUES (1);\r\n\r\nCOMMIT;"},
          {eskMySQL, "/* Data", "VALUES (1);\r\n\r\nCOMMIT;"}}) {
        TAbstractMetaData writer;
        writer.SetServerKind(kind);
        writer.CommitAfterBlock = true;
        const QString text = Written(writer, rows);
        EXPECT_TRUE(text.startsWith(begin) && text.endsWith(end)) << int(kind) << " " << text.toStdString();
    }
}

TEST(ExtractBlocks, ColumnsFollowTheFieldNamesEvenInMultiRowInserts)
{
    TMemoryDataSet rows({{"A", ftInteger}, {"B", ftString}, {"C", ftInteger}}, {{1, "x", 10}, {2, "y", 20}});
    TAbstractMetaData writer;
    writer.SetServerKind(eskPostgreSQL);
    writer.MultiRowInsert = true;
    writer.IncludeComments = false;
    // "Z" and "Y" are no fields, and the others come in an order of their own.
    const QString text = Written(writer, rows, {"[C]", "Z", "\"A\"", "Y"});
    // The names came in foreign quoting, [C] and "A". They are matched to the fields without it
    // and quoted anew for PostgreSQL. B was not asked for, so the row 1, x, 10 is written as (10,
    // 1).
    EXPECT_EQ(text, "INSERT INTO \"T\"\r\n  (\"C\", \"A\")\r\nVALUES \r\n  (10, 1),\r\n  (20, 2);")
        << text.toStdString();
}

TEST(ExtractBlocks, MySqlKeepsAZeroAutoIncrementByItsOwnColumn)
{
    // ID is the second field of the set but the first column asked for, so the writer must find
    // the counting column by its field and not by its position in either list.
    TMemoryDataSet rows({{"NAME", ftString}, {"ID", ftAutoInc}}, {{"zero", 0}, {"one", 1}});
    TAbstractMetaData writer;
    writer.SetServerKind(eskMySQL);
    writer.IncludeComments = false;
    const QString text = Written(writer, rows, {"ID", "NAME", "NONE"});
    // MySQL by default takes a zero in such a column as a request for the next number. The UPDATE
    // turns the number it gave back into zero, and it has to follow its INSERT at once, because
    // the next row that gets a number changes LAST_INSERT_ID().
    EXPECT_EQ(text, "INSERT INTO `T`\r\n  (`ID`, `NAME`)\r\nVALUES (0, 'zero');\r\n"
                    "UPDATE `T` SET `ID`=0 WHERE `ID`=LAST_INSERT_ID();\r\n\r\n"
                    "INSERT INTO `T`\r\n  (`ID`, `NAME`)\r\nVALUES (1, 'one');")
        << text;

    // In one INSERT of many rows, the rows up to the zero are written first.
    TMemoryDataSet more({{"NAME", ftString}, {"ID", ftAutoInc}}, {{"one", 1}, {"zero", 0}, {"two", 2}});
    writer.MultiRowInsert = true;
    // The zero ends the INSERT it stands in: the first two rows share one statement, the UPDATE
    // follows, and the third row opens a new INSERT.
    EXPECT_EQ(Written(writer, more, {"ID", "NAME", "NONE"}),
              "INSERT INTO `T`\r\n  (`ID`, `NAME`)\r\nVALUES \r\n  (1, 'one'),\r\n  (0, 'zero');\r\n"
              "UPDATE `T` SET `ID`=0 WHERE `ID`=LAST_INSERT_ID();\r\n\r\n"
              "INSERT INTO `T`\r\n  (`ID`, `NAME`)\r\nVALUES \r\n  (2, 'two');");
}

TEST(ExtractBlocks, AHandlerStopsTheRowsWithTheBlocksSoFarAndHearsTheEnd)
{
    TMemoryDataSet rows({{"N", ftInteger}}, {{1}, {2}, {3}, {4}});
    // The set stands on its third row before the writing starts. It must be there again
    // afterwards, although the handler breaks the writing off.
    rows.MoveBy(2);
    TAbstractMetaData writer;
    writer.RecordsInBlock = 2;
    writer.IncludeComments = false;
    QStringList heard;
    writer.OnBeforeTableData = [&](const QString& table) { heard += "before " + table; };
    // The handler hears the number of rows done so far, from 0 before the first row. It asks for
    // the stop at 3, when the third row is counted but its block of two is not complete.
    writer.OnRecord = [&](const QString& table, bool& abort, qint64 written) {
        heard += QString("row %1 of %2").arg(written).arg(table);
        abort = written == 3;
    };
    writer.OnAfterTableData = [&](const QString& table) { heard += "after " + table; };
    // The block with rows 1 and 2 is in the file, row 3 is not, and no commit follows. The handler
    // for the end of the table is still called, so a caller can close there what it opened at the
    // start.
    EXPECT_EQ(Written(writer, rows), "INSERT INTO \"T\"\r\n  (\"N\")\r\nVALUES (1);\r\n\r\nINSERT INTO \"T\"\r\n"
                                     "  (\"N\")\r\nVALUES (2);\r\n\r\n\r\n");
    EXPECT_THAT(heard, ElementsAre("before T", "row 0 of T", "row 1 of T", "row 2 of T", "row 3 of T", "after T"));
    EXPECT_TRUE(writer.Aborted);
    EXPECT_EQ(rows.RecNo(), 3);
}

TEST(ExtractBlocks, NamesCannotEndTheirComment)
{
    TMemoryDataSet rows({{"N", ftInteger}}, {{1}});
    TAbstractMetaData writer;
    writer.QuoteIdentifiers = false;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The third argument is shown in the heading, while the last one names the table of the
    // INSERT. This name holds an end of comment, an opening of one and a line break.
    writer.WriteTableData(buffer, rows, "X */ DROP TABLE Y; /*\nZ", {}, "T");
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data().constData() + 2));
    const QString comment = text.section("\r\n", 0, 0);
    EXPECT_EQ(comment, "/* Data for the 'X * / DROP TABLE Y; /* Z' table  (Records 1 - 1) */") << text.toStdString();
}

TEST(ExtractBlobs, ReferencesPointIntoTheFileWhichTheScriptNamesOnce)
{
    QTemporaryDir folder;
    for (const bool compress : {false, true}) {
        TMemoryDataSet rows({{"ID", ftInteger}, {"DATA", ftOraBlob}, {"NOTE", ftOraClob}},
                            {{1, QByteArray("abc"), "Ω"}, {2, TValue(), "x"}});
        TAbstractMetaData writer;
        writer.ExtractBlobs = writer.BlobsToFile = true;
        writer.CompressBlobFile = compress;
        writer.BlobCompressionLevel = 6;
        // One of the names holds a quote, which must be doubled in the literal after SET BLOBFILE.
        const QString fileName = folder.filePath(compress ? "it's.blo" : "plain.blo");
        writer.SetBlobFileName(fileName);
        const QString text = Written(writer, rows);
        // The file is closed before the reader opens it, so that everything the writer still holds
        // is in it.
        writer.CloseBlobFile();
        EXPECT_EQ(text.count("SET BLOBFILE"), 1);
        EXPECT_TRUE(text.startsWith("/* Opening the file containing data for BLOB fields */\r\n\r\nSET BLOBFILE '"
                                    + QString(fileName).replace("'", "''") + "';\r\n\r\n"))
            << text.toStdString();
        // A reference gives the offset and the size in hex and then the field type. In the plain
        // file the first value starts at 0 and has 3 bytes. In the compressed one it starts at
        // 0x26, which is 38 bytes in, and the size is left open, as it depends on the packing.
        const QString first = compress ? ":h00000026_" : ":h00000000_00000003_30";
        EXPECT_TRUE(text.contains("VALUES (1, " + first)) << text.toStdString();
        EXPECT_TRUE(text.contains("VALUES (2, NULL, :h")) << text.toStdString();

        const TBaseCompressedBlobFile reader(fileName);
        // Cuts out what stands between the ID and the closing parenthesis of the first row: two
        // references with a comma and a space between them.
        const QString tuple = text.section("VALUES (1, ", 1).section(")", 0, 0);
        const auto blob = TBlobReference::Parse(tuple.section(", ", 0, 0));
        const auto clob = TBlobReference::Parse(tuple.section(", ", 1, 1));
        ASSERT_TRUE(blob && clob) << tuple.toStdString();
        EXPECT_EQ(reader.ReadBlob(*blob), QByteArray("abc"));
        // The type at the end of the reference tells text from bytes: 31 for the CLOB here,
        // against the 30 of the BLOB above.
        EXPECT_EQ(clob->FieldType, 31);
        EXPECT_EQ(reader.ReadBlob(*clob), QString("Ω").toLocal8Bit());
    }
}

TEST(ExtractBlobs, EachSideFileIsNamedOnceBeforeItsFirstReference)
{
    QTemporaryDir folder;
    TMemoryDataSet rows({{"DATA", ftOraBlob}}, {{QByteArray("a")}, {QByteArray("b")}, {QByteArray("c")}});
    TAbstractMetaData writer;
    writer.ExtractBlobs = writer.BlobsToFile = true;
    writer.RecordsInBlock = 2;
    const QString first = folder.filePath("first.blo");
    writer.SetBlobFileName(first);
    // Two blocks of one table, then another table into the same file, which naming it again keeps open.
    const QString script = Written(writer, rows);
    EXPECT_EQ(script.count("SET BLOBFILE"), 1);
    writer.SetBlobFileName(first);
    TMemoryDataSet others({{"DATA", ftOraBlob}}, {{QByteArray("x")}, {QByteArray("y")}});
    EXPECT_EQ(Written(writer, others).count("SET BLOBFILE"), 0);
    writer.CloseBlobFile();
    const TBaseCompressedBlobFile reader(first);
    QList<QByteArray> values;
    // Each piece behind a VALUES ( begins with its reference, which ends at the closing
    // parenthesis. The text in front of the first one is skipped by mid(1).
    for (const QString& statement : script.split("VALUES (").mid(1))
        values += reader.ReadBlob(*TBlobReference::Parse(statement.section(u')', 0, 0)));
    // These values are read after a second table was added to the same file, so the earlier
    // offsets must still hold.
    EXPECT_EQ(values, (QList<QByteArray>{"a", "b", "c"}));
    // The next extract has a file of its own, which its script names again.
    writer.SetBlobFileName(folder.filePath("second.blo"));
    const QString next = Written(writer, rows);
    EXPECT_EQ(next.count("SET BLOBFILE"), 1);
    EXPECT_TRUE(next.contains("second.blo")) << next.toStdString();
    writer.CloseBlobFile();
}

TEST(ExtractBlobs, EachKindOfLargeValueKeepsItsBytes)
{
    QTemporaryDir folder;
    const QString text = "Größe Ω";
    // An empty array and an empty string are values, unlike TValue(), which the other tests use
    // for a null.
    TMemoryDataSet rows({{"W", ftWideMemo}, {"M", ftMemo}, {"B", ftOraBlob}, {"C", ftOraClob}},
                        {{text, text, QByteArray(), QString()}});
    TAbstractMetaData writer;
    writer.ExtractBlobs = writer.BlobsToFile = true;
    writer.IncludeComments = false;
    const QString fileName = folder.filePath("kinds.blo");
    writer.SetBlobFileName(fileName);
    const QString script = Written(writer, rows);
    writer.CloseBlobFile();
    // An empty Oracle LOB is no NULL, and each kind has its own empty value.
    const QStringList values = script.section("VALUES (", 1).section(");", 0, 0).split(", ");
    // The empty LOBs take a function call in place of a reference, so the side file holds nothing
    // for them. The two memos still point into the file.
    ASSERT_EQ(values.size(), 4) << script.toStdString();
    EXPECT_EQ(values.mid(2), QStringList({"EMPTY_BLOB()", "EMPTY_CLOB()"}));
    const TBaseCompressedBlobFile reader(fileName);
    // The reader takes a wide memo as UTF-16 and any other text in the locale's encoding.
    EXPECT_EQ(reader.ReadBlob(*TBlobReference::Parse(values[0])),
              QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    EXPECT_EQ(reader.ReadBlob(*TBlobReference::Parse(values[1])), text.toLocal8Bit());
}

/// A large object that writes itself in pieces, as one of the server does.
class TPiecewiseObject : public ILargeObject {
public:
    // The piece size must be above zero, since CopyTo moves on by it.
    TPiecewiseObject(QByteArray bytes, qsizetype piece) : m_bytes(std::move(bytes)), m_piece(piece) {}
    bool IsText() const override { return false; }
    qint64 Size() const override { return m_bytes.size(); }
    void CopyTo(QIODevice& target) const override
    {
        // The last piece is cut to what is left: 300,000 bytes in pieces of 7,000 make 42 full
        // writes and one of 6,000. An empty array causes no write at all.
        for (qsizetype at = 0; at < m_bytes.size(); at += m_piece)
            target.write(m_bytes.mid(at, m_piece));
    }

private:
    QByteArray m_bytes;
    qsizetype m_piece;
};

/// A text that the server hands over as a large object, in UTF-8.
class TTextObject : public ILargeObject {
public:
    explicit TTextObject(QString text) : m_text(std::move(text)) {}
    bool IsText() const override { return true; }
    // Counts UTF-16 units and not the bytes that CopyTo writes. "Größe Ω" has a size of 7 but
    // streams 10 bytes, so the length in the file can only come from what was written.
    qint64 Size() const override { return m_text.size(); }
    void CopyTo(QIODevice& target) const override { target.write(m_text.toUtf8()); }

private:
    QString m_text;
};

TEST(ExtractBlobs, AWideMemoThatTheServerStreamsIsWrittenAsUtf16)
{
    QTemporaryDir folder;
    const QString text = "Größe Ω";
    const TLargeObjectPtr object = std::make_shared<TTextObject>(text);
    // Both fields share one object. CopyTo is const and keeps no position, so it can be streamed
    // once for each of them.
    TMemoryDataSet rows({{"W", ftWideMemo}, {"C", ftOraClob}}, {{object, object}});
    TAbstractMetaData writer;
    writer.ExtractBlobs = writer.BlobsToFile = true;
    const QString fileName = folder.filePath("wide.blo");
    writer.SetBlobFileName(fileName);
    const QStringList values = Written(writer, rows).section("VALUES (", 1).section(");", 0, 0).split(", ");
    writer.CloseBlobFile();
    ASSERT_EQ(values.size(), 2);
    const TBaseCompressedBlobFile reader(fileName);
    // The 10 bytes of UTF-8 must arrive as 14 bytes, two for each of the 7 units, because the
    // reader takes a wide memo as UTF-16.
    EXPECT_EQ(reader.ReadBlob(*TBlobReference::Parse(values[0])),
              QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    // The CLOB keeps the bytes as the object streamed them. A CLOB given as a plain string goes
    // through the locale's encoding instead, as the tests above show.
    EXPECT_EQ(reader.ReadBlob(*TBlobReference::Parse(values[1])), text.toUtf8());
}

TEST(ExtractBlobs, ALargeObjectStreamsIntoTheFile)
{
    QTemporaryDir folder;
    // Bytes that do not compress, so that the packed stream too fills several buffers.
    QByteArray bytes(300'000, Qt::Uninitialized);
    // A simple generator with a fixed start, so the bytes are the same on each run. Unsigned
    // arithmetic wraps around by definition, and the byte is taken from bits 16 to 23 because the
    // low bits of such a generator repeat after few steps.
    quint32 state = 1;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 16);
    }
    // In small pieces, or in one that is larger than a buffer.
    for (const auto& [compress, piece] : {std::pair{false, 7000}, {true, 7000}, {true, 300'000}}) {
        const QString fileName = folder.filePath(Format("%s%d.blo", compress ? "packed" : "plain", piece));
        // The short value after the long one is found only if the streaming counted each byte it
        // wrote, packed or not, as its offset depends on that.
        TMemoryDataSet rows({{"DATA", ftOraBlob}},
                            {{TLargeObjectPtr(std::make_shared<TPiecewiseObject>(bytes, piece))}, {QByteArray("abc")}});
        TAbstractMetaData writer;
        writer.ExtractBlobs = writer.BlobsToFile = true;
        writer.CompressBlobFile = compress;
        writer.BlobCompressionLevel = 1;
        writer.SetBlobFileName(fileName);
        const QString text = Written(writer, rows);
        writer.CloseBlobFile();
        const TBaseCompressedBlobFile reader(fileName);
        QList<QByteArray> values;
        for (const QString& statement : text.split("VALUES (").mid(1))
            values += reader.ReadBlob(*TBlobReference::Parse(statement.section(u')', 0, 0)));
        EXPECT_EQ(values, (QList<QByteArray>{bytes, "abc"})) << compress << piece;
    }
}

TEST(ExtractCreateTable, ColumnTypesOfTheServer)
{
    TMemoryDataSet rows({{"ID", ftInteger}, {"NAME", ftString, 20}, {"AT", ftDateTime}, {"PIC", ftOraBlob}});
    rows.Open();
    TAbstractMetaData writer;
    writer.SetServerKind(eskMySQL);
    EXPECT_EQ(writer.BuildCreateTable(rows, {"ID", "NAME", "AT", "PIC"}, "T"),
              "CREATE TABLE `T` (\r\n   `ID` INTEGER,\r\n   `NAME` VARCHAR(20),\r\n   `AT` DATETIME,\r\n   `PIC` "
              "LONGBLOB\r\n);");
    // The writer changes from one server to another between the calls, and nothing of the MySQL
    // form may stay behind. Only the columns that are asked for appear, here one of the four
    // fields.
    writer.SetServerKind(eskMSSQL);
    EXPECT_EQ(writer.BuildCreateTable(rows, {"NAME"}, "dbo.T"),
              "CREATE TABLE [dbo].[T] (\r\n   [NAME] VARCHAR(20)\r\n)\r\nGO");
}

TEST(ExtractCreateTable, AnOutsideDatabaseRunsTheScriptOfItsDialect)
{
    TMemoryDataSet rows({{"ID", ftInteger}, {"NAME", ftString, 20}, {"PRICE", ftFMTBcd}, {"AT", ftDateTime}},
                        {{1, "O'Brien", *TDecimal::Parse(u"12345.25"), TTimestamp(QDate(2024, 3, 5))},
                         {2, TValue(), TValue(), TValue()}});
    rows.Open();
    TAbstractMetaData writer;
    // The script is written for PostgreSQL and run by sqlite3, which understands the double-quoted
    // names and the BEGIN and COMMIT of that dialect. The sqlite3 program has to be present on the
    // machine, or the test fails.
    writer.SetServerKind(eskPostgreSQL);
    writer.CommitAfterBlock = true;
    writer.Charset = ctUtf8;
    const QString create = writer.BuildCreateTable(rows, {"ID", "NAME", "PRICE", "AT"}, "T");
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    writer.WriteTableData(buffer, rows, {}, {}, "T");
    // mid(3) takes off the UTF-8 mark. It belongs at the start of a file and would otherwise stand
    // in the middle of the script, between the CREATE TABLE and the first statement after it.
    const QByteArray script = create.toUtf8() + "\n" + buffer.data().mid(3) + "\nSELECT * FROM T ORDER BY 1;\n";
    // sqlite3 prints a null as nothing, so the second row is its ID followed by three separators.
    EXPECT_EQ(RunProgram("sqlite3", {"-separator", "|", ":memory:"}, script),
              "1|O'Brien|12345.25|2024-03-05 00:00:00\n2|||\n");
}

} // namespace
} // namespace quillon::test

namespace quillon::test {
namespace {

TEST(ExtractBlobs, AReferenceIsSplitAtItsUnderscoresSoOffsetsBeyondFourGiBReadBack)
{
    struct Case {
        QString Text;
        qint64 Offset;
        qint64 Size;
        int FieldType;
    };
    // The offset and the size are hex and the type is decimal. 0x140000000 has nine digits and is
    // 5 GiB, so a reader that cut out eight characters would go wrong. The colon in front may be
    // missing, and so may the type, which then is BlobFieldType.
    for (const Case& c : {
             Case{":h00000026_00000003_15", 0x26, 3, 15},
             Case{":h140000000_00000003_15", 0x140000000, 3, 15},
             Case{"h000000ABCDEF_123456789_31", 0xABCDEF, 0x123456789, 31},
             Case{":h00000000_00000003", 0, 3, TBlobReference::BlobFieldType},
         }) {
        const std::optional<TBlobReference> reference = TBlobReference::Parse(c.Text);
        // Stops the test here when the text was not understood, as the lines below dereference the
        // result.
        ASSERT_TRUE(reference) << c.Text.toStdString();
        EXPECT_EQ(reference->Offset, c.Offset) << c.Text.toStdString();
        EXPECT_EQ(reference->Size, c.Size) << c.Text.toStdString();
        EXPECT_EQ(reference->FieldType, c.FieldType) << c.Text.toStdString();
        EXPECT_EQ(TBlobReference::Parse(reference->Text())->Offset, c.Offset);
    }
    // Numbers are padded to at least eight digits and simply grow longer when they need more.
    EXPECT_EQ((TBlobReference{0x140000000, 3, 15}.Text()), ":h140000000_00000003_15");
    // An offset of seven digits is refused.
    EXPECT_FALSE(TBlobReference::Parse(":h0000026_00000003_15"));

    // A file with a hole before the value: the value 5 GiB in is read from there.
    QTemporaryDir folder;
    const QString fileName = folder.filePath("large.blo");
    {
        // The inner block ends the life of the file object, which closes it and writes out its
        // buffer before the reader opens the same file.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Seeking beyond the end and then writing leaves a gap that reads as zeros. File systems
        // with sparse files store no data for it, so the test needs little space there.
        ASSERT_TRUE(file.seek(0x140000000));
        file.write("abc");
    }
    const TBaseCompressedBlobFile reader(fileName);
    EXPECT_EQ(reader.ReadBlob(*TBlobReference::Parse(":h140000000_00000003_15")), QByteArray("abc"));
}

// Runs a TOraMetaData over the sandbox database of the base fixture. A test prepares the extractor
// by itself and hands it to Extract by reference, so that its lists, flags and counters can be
// looked at after the run.
class OracleExtract : public TMetadataTest {
protected:
    QString Extract(TOraMetaData& extractor) { return GeneratedScript(extractor, Database); }

    /// Makes the view with the statements and extracts it alone, without comments, with its drops when asked.
    QString ExtractMaterializedView(const QString& statements, const QString& view, bool drops = false)
    {
        Sandbox.Execute(statements);
        Reconnect();
        Database.DDLOptions.IncludeComments = false;
        TOraMetaData extractor;
        extractor.Names(CollectionKind::MaterializedViews) = {view};
        extractor.GenerateDropStatements = drops;
        return Extract(extractor);
    }
};

TEST_F(OracleExtract, DropsFromTheLastListedAndGrantsProxiesOnceAllUsersExist)
{
    Sandbox.Execute("CREATE SEQUENCE S1; CREATE SEQUENCE S2; CREATE USER BOB IDENTIFIED BY x;"
                    "INSERT INTO PROXY_USERS (PROXY, CLIENT) VALUES ('HR', 'BOB');");
    TOraMetaData extractor;
    extractor.Names(CollectionKind::Sequences) = {"SCOTT.S1", "SCOTT.S2"};
    extractor.Names(CollectionKind::Users) = {"BOB"};
    extractor.GenerateDropStatements = true;
    const QString script = Extract(extractor);
    // Gives a position in the script, or -1 when the text is missing. The order of the statements
    // is checked by comparing positions, which is why the last drop is first checked to be there
    // at all.
    const auto at = [&](const char* text) { return script.indexOf(text); };
    EXPECT_GE(at("DROP SEQUENCE SCOTT.S2"), 0) << script.toStdString();
    EXPECT_GT(at("DROP SEQUENCE SCOTT.S1"), at("DROP SEQUENCE SCOTT.S2"));
    EXPECT_GT(at("CREATE SEQUENCE SCOTT.S1"), at("DROP SEQUENCE SCOTT.S1"));
    // The grant names HR as the way in for BOB, so it can only run when BOB exists. The count
    // below makes sure that it is not written a second time with the definition of the user.
    EXPECT_GT(at("GRANT CONNECT THROUGH HR"), at("CREATE USER BOB"));
    EXPECT_EQ(script.count("GRANT CONNECT THROUGH HR"), 1);
}

TEST_F(OracleExtract, ReportsEachDropAndEachDefinitionAsItIsWritten)
{
    Sandbox.Execute("CREATE SEQUENCE S1; CREATE SEQUENCE S2;");
    TOraMetaData extractor;
    extractor.Names(CollectionKind::Sequences) = {"SCOTT.S1", "SCOTT.S2"};
    extractor.GenerateDropStatements = true;
    QStringList progress, extracted;
    extractor.OnObjectProgress = [&](const QString& name, bool&) { progress << name; };
    extractor.OnObjectExtracted = [&](const QString& name) { extracted << name; };
    QList<int> stages;
    extractor.OnStage = [&](int stage) { stages << stage; };
    Extract(extractor);
    // Drops go through the list from its end and definitions from its start, so two sequences are
    // heard as S2, S1, S1, S2. Both handlers hear the same names in the same order.
    const QStringList expected{"SCOTT.S2", "SCOTT.S1", "SCOTT.S1", "SCOTT.S2"};
    EXPECT_EQ(extracted, expected);
    EXPECT_EQ(progress, expected);
    // The drops come first, and the run says once, at its end, that it is complete.
    ASSERT_FALSE(stages.isEmpty());
    EXPECT_EQ(stages.first(), 3);
    EXPECT_EQ(stages.last(), 2);
    EXPECT_EQ(stages.count(2), 1);
}

TEST_F(OracleExtract, HeadsEachStatementWithItsKindAndNameOnlyWithComments)
{
    Sandbox.Execute("CREATE SEQUENCE S1; CREATE USER BOB IDENTIFIED BY x;"
                    "INSERT INTO PROXY_USERS (PROXY, CLIENT) VALUES ('HR', 'BOB');");
    for (const bool comments : {true, false}) {
        // The headings follow the option of the database. The same texts are looked for with the
        // option on and off, so each must appear exactly when it is on.
        Database.DDLOptions.IncludeComments = comments;
        TOraMetaData extractor;
        extractor.Names(CollectionKind::Sequences) = {"SCOTT.S1"};
        extractor.Names(CollectionKind::Users) = {"BOB"};
        extractor.GenerateDropStatements = true;
        const QString script = Extract(extractor);
        for (const char* header : {"--\r\n-- Drop definition for SEQUENCE SCOTT.S1:\r\n--\r\n\r\nDROP SEQUENCE",
                                   "--\r\n-- Definition for SEQUENCE SCOTT.S1:\r\n--\r\n\r\nCREATE SEQUENCE",
                                   "--\r\n-- Definition for USER BOB:\r\n--\r\n\r\nCREATE USER BOB",
                                   "--\r\n-- Grants for USER BOB\r\n--\r\n\r\n"})
            EXPECT_EQ(script.contains(header), comments) << header << "\n" << script.toStdString();
        // Looks for a comment line of any heading after the start of the script, so a kind of
        // heading that is not in the list above would be noticed too.
        EXPECT_EQ(script.contains("\r\n--\r\n"), comments);
    }
}

TEST_F(OracleExtract, ListsTheObjectsOfTheServerOnlyWithRightsToTheCatalogAndUnlessSkipped)
{
    using enum CollectionKind;
    Sandbox.Execute("CREATE SEQUENCE S1;");
    // Gives one flag for each of the six kinds, in the order of the loop below, telling whether
    // anything was listed. The database has to be set before the names are collected.
    const auto listed = [&](bool skipServerObjects) {
        TOraMetaData extractor;
        extractor.SkipServerObjects = skipServerObjects;
        extractor.SetDatabase(&Database);
        extractor.CollectAllNames();
        QList<bool> found;
        for (const CollectionKind kind : {Profiles, Roles, Users, Tablespaces, RollbackSegments, Directories})
            found += !extractor.Names(kind).isEmpty();
        // Checked on every call: neither skipping the objects of the server nor missing rights may
        // cost the objects of the schemas.
        EXPECT_FALSE(extractor.Names(Sequences).isEmpty());
        return found;
    };
    EXPECT_EQ(listed(false), QList<bool>({true, true, true, true, true, true}));
    EXPECT_EQ(listed(true), QList<bool>({false, false, false, false, false, false}));
    ReconnectAsPlainUser();
    // The last flag is the one for directories. They are still listed for a user without rights to
    // the catalog, while the other five lists stay empty.
    EXPECT_EQ(listed(false), QList<bool>({false, false, false, false, false, true}));
}

TEST_F(OracleExtract, WritesTheRowsOfADataTableThatItsConditionLeaves)
{
    Sandbox.Execute(
        "CREATE TABLE D (ID NUMBER, NAME VARCHAR2(10));"
        "INSERT INTO D VALUES (1, 'one'); INSERT INTO D VALUES (2, 'two'); INSERT INTO D VALUES (3, 'three');");
    for (const bool deleteFirst : {false, true}) {
        TOraMetaData extractor;
        extractor.IncludeComments = false;
        extractor.DataTables = {{"SCOTT.D"}};
        // The blanks around the condition must do no harm. It leaves the rows 2 and 3, so two
        // INSERT statements are expected and the first row must not appear.
        extractor.DataConditions = {{"SCOTT.D", " ID > 1 "}};
        extractor.TableRenames = {{"SCOTT.D", "D2"}};
        extractor.DeleteExistingRecords = deleteFirst;
        const QString script = Extract(extractor);
        EXPECT_EQ(script.contains("DELETE FROM SCOTT.D;\r\n\r\nINSERT INTO D2"), deleteFirst) << script.toStdString();
        EXPECT_EQ(script.count("DELETE FROM"), deleteFirst ? 1 : 0);
        EXPECT_EQ(script.count("INSERT INTO D2"), 2);
        EXPECT_THAT(script,
                    AllOf(Contains("VALUES (2, 'two');"), Contains("VALUES (3, 'three');"), Not(Contains("'one'"))));
    }
}

TEST_F(OracleExtract, WritesOnlyTheColumnsThatAScriptCanCarry)
{
    // Only ID and NAME can be carried by the script. The BLOB, LONG RAW and UROWID columns must be
    // left out of the column list altogether and not be written as NULL.
    Sandbox.Execute("CREATE TABLE D (ID NUMBER, B BLOB, L LONG RAW, U UROWID, NAME VARCHAR2(10));"
                    "INSERT INTO D (ID, NAME) VALUES (1, 'one');");
    TOraMetaData extractor;
    extractor.IncludeComments = false;
    extractor.DataTables = {{"SCOTT.D"}};
    const QString script = Extract(extractor);
    EXPECT_THAT(script, Contains("INSERT INTO SCOTT.D"));
    EXPECT_THAT(script, AllOf(Contains("(ID, \"NAME\")"), Contains("VALUES (1, 'one');"))) << script.toStdString();
}

TEST_F(OracleExtract, CountsTheRowsOfADataTableWithinItsConditionAndLimit)
{
    Sandbox.Execute("CREATE TABLE D (ID NUMBER); INSERT INTO D VALUES (1); INSERT INTO D VALUES (2); "
                    "INSERT INTO D VALUES (3);");
    struct Case {
        qint64 Limit;
        QString Condition;
        qint64 Count;
    };
    // A limit of 0 means that no limit is set at all. The others lie below, at and above the three
    // rows, and the count is the smaller of limit and rows: 2 gives 2, 5 gives 3. With ID > 1 two
    // rows are left, which a limit of 1 cuts to 1, so the condition works before the limit.
    for (const Case& c : {Case{0, "", 3}, Case{1, "", 1}, Case{2, "", 2}, Case{3, "", 3}, Case{5, "", 3},
                          Case{0, "ID > 1", 2}, Case{1, "ID > 1", 1}}) {
        TOraMetaData extractor;
        extractor.DataTables = {{"SCOTT.D"}};
        if (c.Limit > 0)
            extractor.RowLimits = {{"SCOTT.D", c.Limit}};
        if (!c.Condition.isEmpty())
            extractor.DataConditions = {{"SCOTT.D", c.Condition}};
        QList<std::pair<QString, qint64>> counted;
        // Collects every call. The whole list is compared, so the count must be told once for the
        // table, and it has to be the number after the condition and the limit.
        extractor.OnRecordCount = [&](const QString& table, qint64 count) { counted.append({table, count}); };
        const QString script = Extract(extractor);
        EXPECT_EQ(counted, (QList<std::pair<QString, qint64>>{{"SCOTT.D", c.Count}}))
            << c.Limit << " " << c.Condition.toStdString();
        // And as many rows are written.
        EXPECT_EQ(script.count("INSERT INTO"), c.Count) << c.Limit << " " << c.Condition.toStdString();
    }
}

TEST_F(OracleExtract, GivesProfilesTheirVerifyFunctionsAfterTheFunctions)
{
    // The profile names a function that the script creates only later. The profile is therefore
    // written without it, and an ALTER PROFILE adds it once the function exists.
    Sandbox.Execute("INSERT INTO DBA_PROFILES VALUES ('P', 'PASSWORD_VERIFY_FUNCTION', 'PASSWORD', 'CHECKER');"
                    "CREATE FUNCTION CHECKER RETURN NUMBER IS BEGIN RETURN 1; END;");
    TOraMetaData extractor;
    extractor.Names(CollectionKind::Profiles) = {"P"};
    extractor.Names(CollectionKind::Functions) = {"SCOTT.CHECKER"};
    const QString script = Extract(extractor);
    const qsizetype create = script.indexOf("CREATE PROFILE P");
    const qsizetype function = script.indexOf("FUNCTION SCOTT.CHECKER");
    const qsizetype alter = script.indexOf("ALTER PROFILE P LIMIT");
    EXPECT_GE(create, 0) << script.toStdString();
    EXPECT_GT(function, create);
    EXPECT_GT(alter, function);
    // simplified() turns each run of white space into one blank, so the line breaks of the
    // statement do not matter here.
    EXPECT_TRUE(script.mid(alter).simplified().startsWith("ALTER PROFILE P LIMIT PASSWORD_VERIFY_FUNCTION CHECKER;"))
        << script.toStdString();
}

TEST_F(OracleExtract, LeavesTheDefinitionOptionsAsTheyWere)
{
    using Proxies = TOraExtractDefinitionProperties::Proxies;
    Sandbox.Execute("CREATE SEQUENCE S1;");
    // A reference and not a copy, so the checks at the end read the live options of the database.
    TOraExtractDefinitionProperties& options = Database.DDLOptions;
    // Foreign keys, constraints of views, verify functions and proxy grants are things that the
    // extractor writes in a part of the script of their own. Whatever it does with these options
    // during a run, the values of the caller must be back when it ends.
    options.IncludeForeignKeys = options.IncludeViewConstraints = false;
    options.NullVerifyFunction = true;
    options.ProxyGrants = Proxies::Omitted;
    TOraMetaData extractor;
    extractor.Names(CollectionKind::Sequences) = {"SCOTT.S1"};
    EXPECT_THAT(Extract(extractor), Contains("CREATE SEQUENCE SCOTT.S1"));
    EXPECT_FALSE(options.IncludeForeignKeys || options.IncludeViewConstraints);
    EXPECT_TRUE(options.NullVerifyFunction);
    EXPECT_EQ(options.ProxyGrants, Proxies::Omitted);
}

TEST_F(OracleExtract, AFilterListsOnlyItsSchemasObjectsAndClearingEmptiesEveryList)
{
    using enum CollectionKind;
    TOraMetaData extractor;
    extractor.SetDatabase(&Database);
    // Setting the filter fills the lists at once; neither CollectAllNames nor a run is needed.
    extractor.SetSchemaFilter("HR");
    QStringList listed;
    for (const CollectionKind kind : TOraMetaData::ListedKinds())
        listed += extractor.Names(kind);
    EXPECT_THAT(listed, ElementsAre("HR.EMPLOYEES_SEQ", "HR.ASSIGNMENTS", "HR.COUNTRIES", "HR.DEPARTMENTS",
                                    "HR.EMPLOYEES", "HR.JOBS", "HR.LOCATIONS", "HR.PROJECTS", "HR.EMPLOYEE_DIRECTORY"));
    // The same filter again keeps what the caller made of the lists.
    extractor.Names(Sequences).clear();
    extractor.SetSchemaFilter("HR");
    EXPECT_TRUE(extractor.Names(Sequences).isEmpty());
    // Another filter does build the lists anew: the sequences that were cleared are filled again,
    // and the tables of HR are gone.
    extractor.SetSchemaFilter("SCOTT");
    EXPECT_TRUE(extractor.Names(Sequences).contains("SCOTT.EMP_SEQ"));
    EXPECT_FALSE(extractor.Names(Tables).contains("HR.JOBS"));

    extractor.DataTables = {{"SCOTT.DEPT"}};
    // Clearing must reach the tables whose rows are to be written as well, which are kept apart
    // from the lists of names.
    extractor.ClearLists();
    EXPECT_TRUE(extractor.DataTables.isEmpty());
    for (const CollectionKind kind : TOraMetaData::ListedKinds())
        EXPECT_TRUE(extractor.Names(kind).isEmpty()) << int(kind);
}

TEST_F(OracleExtract, CountsTheWorkAheadFromItsListsAndSwitches)
{
    using enum CollectionKind;
    struct Case {
        bool Drops;
        bool Grants;
        // The sum of the parts: 5 for the four objects and the data table, 4 more with drops, one
        // for each of those objects, and 3 more with object grants. Both switches together give 5
        // + 4 + 3 = 12.
        qint64 Total;
    };
    // Two sequences, a role and a user count, with the one data table; the tablespace and the index do not.
    for (const Case& c : {Case{false, false, 5}, Case{true, false, 9}, Case{false, true, 8}, Case{true, true, 12}}) {
        TOraMetaData extractor;
        extractor.Names(Sequences) = {"SCOTT.EMP_SEQ", "HR.EMPLOYEES_SEQ"};
        extractor.Names(Roles) = {"HR_READER"};
        extractor.Names(Users) = {"HR"};
        extractor.Names(Tablespaces) = {"USERS"};
        extractor.Names(Indexes) = {"SCOTT.EMP_ENAME_IX"};
        extractor.DataTables = {{"SCOTT.DEPT"}};
        extractor.GenerateDropStatements = c.Drops;
        extractor.GenerateObjectGrants = c.Grants;
        QList<qint64> totals;
        // The totals are collected in a list and compared with a list of one, so the maximum must
        // be told exactly once for a run.
        extractor.OnProgressMax = [&](qint64 total) { totals += total; };
        Extract(extractor);
        EXPECT_EQ(totals, QList<qint64>{c.Total}) << c.Drops << c.Grants;
    }
}

TEST_F(OracleExtract, TakesTheRowsOfEveryTableWhenAllDataIsAsked)
{
    Sandbox.Execute("CREATE TABLE ONE_ROW (N NUMBER); INSERT INTO ONE_ROW VALUES (42);");
    Reconnect();
    QStringList tables;
    // Takes the full names from the database's own table list, in its order. The tables that the
    // extractor wrote must be the same ones in the same order.
    for (TOraCollectionItemBase& table : Database.Get<TOraTables>().EnsureRefreshed())
        tables += table.NameSpace() + "." + table.GetName();
    TOraMetaData extractor;
    extractor.IncludeComments = false;
    extractor.ExtractAllData = true;
    // An entry of the caller that names no table. It must give way to the full list, or it would
    // turn up in the comparison below.
    extractor.DataTables = {{"SCOTT.NOTHING"}};
    const QString script = Extract(extractor);
    QStringList written;
    for (const TDataTable& table : extractor.DataTables)
        written += table.TableName;
    EXPECT_EQ(written, tables);
    EXPECT_THAT(script,
                AllOf(Contains("INSERT INTO SCOTT.ONE_ROW(N)\r\nVALUES (42);"), Contains("INSERT INTO HR.JOBS(")));
}

TEST_F(OracleExtract, EndsWithTheObjectGrantsOfTheListedRolesAndUsersThatHaveAny)
{
    Database.DDLOptions.IncludeComments = false;
    TOraMetaData extractor;
    // DBA and SCOTT have no object grants to show, so no heading may appear for them. The other
    // two are expected in the order of their lists, roles before users.
    extractor.Names(CollectionKind::Roles) = {"HR_READER", "DBA"};
    extractor.Names(CollectionKind::Users) = {"SCOTT", "HR"};
    for (const bool grants : {false, true}) {
        extractor.GenerateObjectGrants = grants;
        const QString script = Extract(extractor);
        // The headings of this part are there even though the comments of the definitions are
        // switched off. Grants on whole objects, on a column and with the grant option all appear.
        const QString section = "\r\n-- HR_READER Object Privileges\r\nGRANT SELECT ON HR.DEPARTMENTS TO HR_READER;\r\n"
                                "GRANT SELECT ON HR.EMPLOYEES TO HR_READER;\r\n\r\n-- HR Object Privileges\r\n"
                                "GRANT EXECUTE ON SCOTT.EMP_ADMIN TO HR WITH GRANT OPTION;\r\n"
                                "GRANT UPDATE (LOC) ON SCOTT.DEPT TO HR;\r\nGRANT SELECT ON SCOTT.DEPT TO HR;";
        // The part has to follow the last grant of the user definitions directly and to end the
        // script. The same extractor runs twice, first without and then with the switch, so its
        // lists must survive a run.
        EXPECT_EQ(script.endsWith("GRANT \"RESOURCE\" TO HR;\r\n\r\n" + section), grants) << script.right(600);
        EXPECT_EQ(script.contains("Object Privileges"), grants);
    }
}

TEST_F(OracleExtract, LeavesOutWhatTheServerMakesWithAnotherObject)
{
    using enum CollectionKind;
    Sandbox.Execute("CREATE MATERIALIZED VIEW LOG ON EMP; CREATE MATERIALIZED VIEW MV AS SELECT * FROM DEPT;"
                    "CREATE SYNONYM SYSTEM.HELLO_SYN FOR SYSTEM.\"Hello\";");
    Reconnect();
    Database.DDLOptions.IncludeComments = false;
    const auto heads = [&](bool viewListed, bool drops) {
        TOraMetaData extractor;
        // Several of these names belong to something else: PK_EMP to a key, MV to a materialized
        // view, MLOG$_EMP to a log and HELLO_SYN to a class. They are listed all the same, and it
        // is up to the extractor to leave them out.
        extractor.Names(Indexes) = {"SCOTT.PK_EMP", "SCOTT.EMP_ENAME_IX"};
        extractor.Names(Tables) = {"SCOTT.MV", "SCOTT.MLOG$_EMP"};
        extractor.Names(Synonyms) = {"SYSTEM.HELLO_SYN", "SCOTT.STAFF"};
        if (viewListed)
            extractor.Names(MaterializedViews) = {"SCOTT.MV"};
        extractor.GenerateDropStatements = drops;
        QStringList found;
        // Keeps the first line of each CREATE and DROP, which is enough to see what is written and
        // in which order.
        for (const QString& line : ScriptLines(Extract(extractor)))
            if (line.startsWith("CREATE") || line.startsWith("DROP"))
                found += line;
        return found;
    };
    // A key's index comes with the key, a Java class's synonym with the class; a materialized view's container table
    // comes with the view when that is written too, and a log's table always with its log.
    EXPECT_THAT(heads(false, false), ElementsAre("CREATE SYNONYM SCOTT.STAFF FOR SCOTT.EMP;", "CREATE TABLE SCOTT.MV",
                                                 "CREATE  INDEX SCOTT.EMP_ENAME_IX ON"));
    // The table MV is now gone because its view is listed, and the drops leave out the same
    // objects as the definitions.
    EXPECT_THAT(heads(true, true),
                ElementsAre("DROP MATERIALIZED VIEW SCOTT.MV;", "DROP INDEX SCOTT.EMP_ENAME_IX;",
                            "DROP SYNONYM SCOTT.STAFF;", "CREATE SYNONYM SCOTT.STAFF FOR SCOTT.EMP;",
                            "CREATE MATERIALIZED VIEW SCOTT.MV", "CREATE  INDEX SCOTT.EMP_ENAME_IX ON"));
}

TEST_F(OracleExtract, CreatesTheTableOfExportedRowsFromTheTableOrViewTheyComeFrom)
{
    TOraMetaData writer;
    writer.SetDatabase(&Database);
    TMemoryDataSet rows({{"DEPTNO", ftInteger}, {"DNAME", ftString, 14}});
    // Takes the table first, then the query and the fields, and returns the script line by line,
    // so the tests can compare its beginning without the storage clauses behind it.
    const auto lines = [&](const QString& table, const QString& sql, const QStringList& fields = {"DEPTNO", "DNAME"}) {
        return ScriptLines(writer.BuildCreateTable(rows, fields, table, sql));
    };
    // The query's table, under the name that the rows go to, without its keys, indexes and triggers.
    const QStringList copied = lines("HR.DEPT_COPY", "select deptno, dname from dept");
    // All three columns of DEPT are there, LOC too, although only two fields were asked for: a
    // copy of the query's table takes the table whole. The NOT NULL of DEPTNO stays, even though
    // the key goes.
    EXPECT_THAT(copied.mid(0, 6), ElementsAre("CREATE TABLE HR.DEPT_COPY", "(", "DEPTNO NUMBER(2,0) NOT NULL,",
                                              "DNAME VARCHAR2(14),", "LOC VARCHAR2(13)", ")"));
    EXPECT_THAT(copied.join(" "), Not(AnyOf(Contains("CONSTRAINT"), Contains("INDEX"))));
    // The name in the query may be qualified with its schema or quoted; both lead to the same
    // table.
    EXPECT_EQ(lines("SCOTT.DEPT", "SELECT * FROM SCOTT.DEPT").mid(0, 6),
              lines("SCOTT.DEPT", "SELECT * FROM \"DEPT\"").mid(0, 6));
    // Another table than the query's: only the chosen columns, without their defaults.
    EXPECT_THAT(lines("SCOTT.DOCUMENTS", "SELECT * FROM NEW_DOCS", {"ID", "LANGUAGE"}).mid(0, 5),
                ElementsAre("CREATE TABLE SCOTT.NEW_DOCS", "(", "ID NUMBER(10,0) NOT NULL,",
                            "\"LANGUAGE\" CHAR(2) DEFAULT NULL NOT NULL", ")"));
    // A view's columns.
    EXPECT_EQ(writer.BuildCreateTable(rows, {"EMPNO", "DNAME"}, "SCOTT.EMP_DEPT", ""),
              "CREATE TABLE SCOTT.EMP_DEPT\r\n(\r\n  EMPNO NUMBER(4,0),\r\n  DNAME VARCHAR2(14)\r\n)\r\nNOCACHE\r\n"
              "NOMONITORING\r\nNOROWDEPENDENCIES;");
    EXPECT_TRUE(Database.DDLOptions.IncludeComments);
    // Writing the definition under another name must leave neither that name in the table list nor
    // a changed option behind.
    EXPECT_THAT(Database.Get<TOraTables>().GetNameList("SCOTT"), Not(testing::Contains("NEW_DOCS")));

    // Of neither, the types that the server described.
    const auto described = [](const char* name, TFieldType type, int native, int precision, int scale, int size = 0) {
        // Describes a field as the server reports it: the field type alone is not enough for an
        // Oracle column, so the native type, precision and scale are set as well.
        TFieldDef field{name, type, size};
        field.NativeType = native;
        field.Precision = precision;
        field.Scale = scale;
        return field;
    };
    // The native type tells apart what the field type does not: three ftTimeStamp fields with 187,
    // 188 and 232 give a plain timestamp, one with a time zone and one with the local time zone.
    // In the same way ftFloat gives NUMBER, BINARY_FLOAT or BINARY_DOUBLE. A NUMBER without a
    // scale leaves it out, so 5 and 0 give NUMBER(5), and without a precision it stands bare. A
    // timestamp writes its scale even when it is 0.
    TMemoryDataSet typed({described("N", ftFMTBcd, 2, 7, 2), described("M", ftFMTBcd, 2, 5, 0),
                          described("FLAG", ftFMTBcd, 2, 1, 0), described("F", ftFloat, 2, 0, 0),
                          described("D", ftDateTime, 12, 0, 0), described("T", ftTimeStamp, 187, 0, 6),
                          described("TZ", ftTimeStamp, 188, 0, 3), described("LTZ", ftTimeStamp, 232, 0, 0),
                          described("R", ftVarBytes, 23, 0, 0, 16), described("BF", ftFloat, 100, 0, 0),
                          described("BD", ftFloat, 101, 0, 0), described("S", ftString, 1, 0, 0, 30)});
    EXPECT_EQ(
        writer.BuildCreateTable(typed, {"N", "M", "FLAG", "F", "D", "T", "TZ", "LTZ", "R", "BF", "BD", "S"}, "X",
                                "SELECT 1 FROM DUAL"),
        "CREATE TABLE X (\r\n   N NUMBER(7,2),\r\n   M NUMBER(5),\r\n   FLAG NUMBER(1),\r\n   F NUMBER,\r\n   D DATE,\r\n"
        "   T TIMESTAMP(6),\r\n   TZ TIMESTAMP(3) WITH TIME ZONE,\r\n   LTZ TIMESTAMP(0) WITH LOCAL TIME ZONE,"
        "\r\n   R RAW(16),\r\n   BF BINARY_FLOAT,\r\n   BD BINARY_DOUBLE,\r\n   S VARCHAR2(30)\r\n);");
}

TEST_F(OracleExtract, SkipsTheRowsOfATableWhoseTypesCannotBeReadAndAsksAboutOtherErrors)
{
    Sandbox.Execute("CREATE TABLE BAD (N NUMBER); INSERT INTO BAD VALUES (1);"
                    "CREATE TABLE ONE (N NUMBER); INSERT INTO ONE VALUES (7);");
    const auto run = [&](int code, const std::function<void(const QString&, bool&)>& onError) {
        // The error is set for the query on BAD alone, so the rows of ONE can show whether the run
        // went on.
        Sandbox.Fail("SELECT N FROM SCOTT.BAD", code, "it went wrong", 1);
        TOraMetaData extractor;
        extractor.IncludeComments = false;
        extractor.DataTables = {{"SCOTT.BAD"}, {"SCOTT.ONE"}};
        // The handler is attached only when there is one, since a run without a handler must
        // behave differently from one whose handler does nothing.
        if (onError)
            extractor.OnExtractError = [&](const QString& table, bool& abort, const std::exception&) {
                onError(table, abort);
            };
        return Extract(extractor);
    };
    QStringList asked;
    const auto note = [&](const QString& table, bool&) { asked += table; };
    const QString rowsOfOne = "INSERT INTO SCOTT.ONE(N)\r\nVALUES (7);\r\n\r\nCOMMIT WORK;";
    // Inconsistent types and a missing expression leave a note in the script, and the next table follows.
    for (const int code : {932, 936}) {
        const QString script = run(code, note);
        // Oracle error numbers have five digits, so 932 is shown as ORA-00932. The note is a
        // comment in the script and gives the message and the table that was skipped.
        EXPECT_TRUE(
            script.startsWith("\r\n/* There were some errors while extracting data\r\nORA-00" + QString::number(code)))
            << script;
        EXPECT_THAT(script, Contains("it went wrong \r\nThe table data for the `SCOTT.BAD` were skipped */\r\n\r\n"
                                     + rowsOfOne));
    }
    // The handler heard of both errors as well; the note is written in addition.
    EXPECT_THAT(asked, ElementsAre("SCOTT.BAD", "SCOTT.BAD"));
    // Another error is the handler's to judge, and without one ends the run.
    asked.clear();
    // The handler leaves abort as it is, so the run goes on to ONE. For this error nothing in the
    // script tells of the rows that are missing.
    EXPECT_EQ(run(1031, note), rowsOfOne + "\r\n\r\n");
    EXPECT_THAT(asked, ElementsAre("SCOTT.BAD"));
    // With abort set the run ends in an exception of its own. Without any handler the error of the
    // server itself comes through, as the next line expects.
    EXPECT_THROW(run(1031, [](const QString&, bool& abort) { abort = true; }), EOraExtractionAbort);
    EXPECT_THROW(run(1031, {}), EOracleError);
}

/// The first lines of the statements of a script, in their order.
QStringList Heads(const QString& script)
{
    QStringList heads;
    for (const QString& line : ScriptLines(script)) {
        // Goes by lines and not by statements: a DROP CONSTRAINT on a line of its own below an
        // ALTER counts as a further head. Lines such as INSERT or GRANT are left out.
        if (line.startsWith("CREATE") || line.startsWith("DROP") || line.startsWith("ALTER"))
            heads += line;
    }
    return heads;
}

TEST_F(OracleExtract, WritesWhatAnObjectUsesBeforeItUnlessTheOrderIsLeftAlone)
{
    using enum CollectionKind;
    Sandbox.Execute("CREATE VIEW V_BASE AS SELECT DEPTNO FROM DEPT; CREATE VIEW V_TOP AS SELECT * FROM V_BASE;");
    Reconnect();
    Database.DDLOptions.IncludeComments = false;
    for (const bool sorted : {true, false}) {
        TOraMetaData extractor;
        extractor.CalculateDependencies = sorted;
        extractor.Names(Synonyms) = {"SCOTT.STAFF"};
        extractor.Names(Tables) = {"SCOTT.EMP"};
        // V_TOP reads from V_BASE but is listed before it, so only sorting can put them in an
        // order that runs.
        extractor.Names(Views) = {"SCOTT.V_TOP", "SCOTT.V_BASE"};
        // What comes along with the table: its index and triggers, and the statement that switches
        // off a trigger that is disabled in the database.
        const QStringList table{"CREATE TABLE SCOTT.EMP", "CREATE  INDEX SCOTT.EMP_ENAME_IX ON",
                                "CREATE TRIGGER SCOTT.EMP_BI", "CREATE TRIGGER SCOTT.EMP_SAL_AUDIT",
                                "ALTER TRIGGER SCOTT.EMP_SAL_AUDIT DISABLE;"};
        const QStringList synonym{"CREATE SYNONYM SCOTT.STAFF FOR SCOTT.EMP;"};
        const QStringList base{"CREATE VIEW SCOTT.V_BASE"}, top{"CREATE VIEW SCOTT.V_TOP"};
        // This ALTER TABLE comes after everything else in both runs, apart from the table it
        // belongs to.
        const QStringList keys{"ALTER TABLE SCOTT.EMP"};
        // Sorted, the table comes before its synonym and the base view before the one above it.
        // Unsorted, the kinds follow one another as synonyms, tables and views, and the names
        // within a kind stay as they were listed.
        EXPECT_EQ(Heads(Extract(extractor)),
                  sorted ? table + synonym + base + top + keys : synonym + table + top + base + keys)
            << sorted;
    }
}

TEST_F(OracleExtract, WritesTheKeysOfViewsAfterTheDataAndDropsTheirForeignKeysFirst)
{
    using enum CollectionKind;
    Sandbox.Execute("CREATE VIEW V (DEPTNO, DNAME, CONSTRAINT V_PK PRIMARY KEY (DEPTNO) RELY DISABLE NOVALIDATE, "
                    "CONSTRAINT V_FK FOREIGN KEY (DEPTNO) REFERENCES DEPT DISABLE NOVALIDATE) "
                    "AS SELECT DEPTNO, DNAME FROM DEPT;");
    Reconnect();
    Database.DDLOptions.IncludeComments = false;
    TOraMetaData extractor;
    extractor.IncludeComments = false;
    extractor.Names(Views) = {"SCOTT.V"};
    extractor.DataTables = {{"SCOTT.SALGRADE"}};
    extractor.GenerateDropStatements = true;
    const QString script = Extract(extractor);
    // The first two heads are one statement, the ALTER VIEW and its DROP CONSTRAINT on the next
    // line. The foreign key goes first so that the views can then be dropped in any order.
    EXPECT_THAT(Heads(script),
                ElementsAre("ALTER VIEW SCOTT.V", "DROP CONSTRAINT V_FK;", "DROP VIEW SCOTT.V;", "CREATE VIEW SCOTT.V",
                            "ALTER VIEW SCOTT.V", "ALTER VIEW SCOTT.V", "ALTER VIEW SCOTT.V"))
        << script;
    const qsizetype data = script.indexOf("INSERT INTO SCOTT.SALGRADE");
    EXPECT_GT(script.indexOf("ADD CONSTRAINT V_PK"), data);
    EXPECT_GT(script.indexOf("ADD CONSTRAINT V_FK"), script.indexOf("ADD CONSTRAINT V_PK"));
    EXPECT_LT(script.indexOf("DROP CONSTRAINT V_FK"), script.indexOf("DROP VIEW SCOTT.V"));
    // The primary key is named once, where it is added. It has no drop of its own, since it goes
    // with the view, and it is not repeated in the CREATE VIEW.
    EXPECT_EQ(script.count("V_PK"), 1);
}

TEST_F(OracleExtract, DropsTheForeignKeysOfAMaterializedViewsTableFirstAndAddsThemAfterIt)
{
    const QString script = ExtractMaterializedView("CREATE MATERIALIZED VIEW MV AS SELECT DEPTNO FROM DEPT; "
                                                   "ALTER TABLE MV ADD CONSTRAINT MV_FK FOREIGN KEY (DEPTNO) "
                                                   "REFERENCES DEPT;",
                                                   "SCOTT.MV", true);
    const qsizetype drop = script.indexOf("DROP CONSTRAINT MV_FK");
    // The drop has to be found first: a missing text gives -1, which would also pass as lying
    // before the drop of the view.
    EXPECT_GE(drop, 0) << script;
    EXPECT_LT(drop, script.indexOf("DROP MATERIALIZED VIEW SCOTT.MV"));
    EXPECT_GT(script.indexOf("ADD CONSTRAINT MV_FK"), script.indexOf("CREATE MATERIALIZED VIEW SCOTT.MV")) << script;
}

TEST_F(OracleExtract, WritesAPrebuiltTableBeforeItsMaterializedView)
{
    // Only the view is listed for the extract. Its prebuilt table has the same name and has to be
    // brought in by the extractor, since the view cannot be created without it.
    const QString script = ExtractMaterializedView(
        "CREATE TABLE M (DEPTNO NUMBER(2)); CREATE MATERIALIZED VIEW M ON PREBUILT TABLE AS SELECT DEPTNO FROM DEPT;",
        "SCOTT.M");
    // The table options of a view on a prebuilt table follow it in statements of their own.
    EXPECT_THAT(Heads(script), ElementsAre("CREATE TABLE SCOTT.M", "CREATE MATERIALIZED VIEW SCOTT.M",
                                           "ALTER MATERIALIZED VIEW SCOTT.M", "ALTER MATERIALIZED VIEW SCOTT.M",
                                           "ALTER MATERIALIZED VIEW SCOTT.M"));
}

TEST_F(OracleExtract, StartsWithTheCallersTextAndTakesTheChosenColumnsOfATable)
{
    Database.DDLOptions.IncludeComments = false;
    TOraMetaData extractor;
    extractor.IncludeComments = false;
    // The handler writes to the stream of the script through the extractor itself. Its text must
    // come before all else in the script.
    extractor.OnBeforeExtract = [&](QIODevice& stream) { extractor.WriteScriptText("SET DEFINE OFF\r\n", stream); };
    extractor.DataTables = {{"SCOTT.DEPT", {"DNAME"}}, {"SCOTT.NOT_THERE"}};
    // The second table gives this error when its rows are read. No handler for errors is attached,
    // and yet the run must finish, unlike the run with error 1031 above, which ends in an
    // exception.
    Sandbox.Fail("FROM SCOTT.NOT_THERE", 6564);
    const QString script = Extract(extractor);
    EXPECT_TRUE(script.startsWith("SET DEFINE OFF\r\nINSERT INTO SCOTT.DEPT(DNAME)\r\nVALUES ('ACCOUNTING');"))
        << script;
    // The four statements are the four rows of DEPT; the table that is not there adds none.
    EXPECT_EQ(script.count("INSERT INTO"), 4);

    // All the objects of the database go into the lists when asked.
    TOraMetaData all;
    all.ExtractAllMetadata = true;
    Extract(all);
    EXPECT_THAT(all.Names(CollectionKind::Sequences), testing::IsSupersetOf({"SCOTT.EMP_SEQ", "HR.EMPLOYEES_SEQ"}));
}

TEST_F(OracleExtract, AHandlerStopsTheRunAtTheObjectItIsToldOf)
{
    using enum CollectionKind;
    Sandbox.Execute("CREATE SEQUENCE S1; CREATE SEQUENCE S2; CREATE SEQUENCE S3;");
    Database.DDLOptions.IncludeComments = false;
    const auto run = [&](bool drops) {
        TOraMetaData extractor;
        extractor.Names(Sequences) = {"SCOTT.S1", "SCOTT.S2", "SCOTT.S3"};
        extractor.Names(Functions) = {"SCOTT.ANNUAL_PAY"};
        extractor.GenerateDropStatements = drops;
        // Asks for the stop at one name only, whether it is heard for a drop or for a definition.
        extractor.OnObjectProgress = [&](const QString& name, bool& abort) { abort = name == "SCOTT.S2"; };
        const QStringList heads = Heads(Extract(extractor));
        // The run returns normally after a stop that was asked for here, and the flag is what
        // tells the caller that the script is not complete.
        EXPECT_TRUE(extractor.Aborted);
        return heads;
    };
    // A drop is told of once it is written; the objects in the order of their dependencies are written only when all
    // of them are known.
    EXPECT_THAT(run(true), ElementsAre("DROP SEQUENCE SCOTT.S3;", "DROP SEQUENCE SCOTT.S2;"));
    // Nothing at all is written in this run, not even S1, which is listed before the name that the
    // handler stops at.
    EXPECT_THAT(run(false), ElementsAre());
}

} // namespace
} // namespace quillon::test
