/*
 * Writes Access files through TDatabase and has outside readers check them: the mdbtools programs
 * and a JavaScript package run by node. The fixture's Write opens the file at one shared path,
 * adds rows and flushes them; Export and Read then start a program on that same path, so a Write
 * has to come first. One test walks the raw pages itself, and the last one checks which values,
 * columns and names are refused with an exception.
 */
#include "exportlib/access/jet_database.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "support/testing.h"

#include <QFile>
#include <QUrl>

namespace quillon::jet {
namespace {

using enum ColumnType;

// What one call hands to the next within a test is the file at path alone: Write closes its stream
// on return, and the helpers that read start a new process. The other members are constants.
class JetDatabase : public testing::Test {
protected:
    /// Opens the file anew, and adds the rows to the table, which is created when it is missing.
    void Write(const QString& name, const QList<TColumn>& columns, const QList<QList<TCellValue>>& rows)
    {
        // Declared before the database that works on it, so that it is destroyed after it.
        const auto file = OpenFileStream(path, QIODevice::ReadWrite);
        TDatabase database(*file);
        auto table = database.OpenTable(name);
        // The columns count only here. A Write to a table that exists may pass an empty list of
        // them.
        if (!table)
            table = database.CreateTable(name, columns);
        for (const auto& row : rows)
            table->AddRow(row);
        // Reached without rows too, so an empty list still creates the table. An exception from
        // CreateTable or AddRow skips it.
        table->Flush();
    }

    QString Export(const QString& table) const
    {
        // -Q leaves texts unquoted, -d sets the separator and -T the format of a moment. The
        // column names come out as the first line.
        return test::RunProgram("mdb-export", {"-Q", "-d", "|", "-T", "%F %T", path, table});
    }

    /// The table as a reader for JavaScript sees it: the column names, then a line per row.
    QString Read(const QString& table) const
    {
        // With -e there is no script file in process.argv, so the path is argv[1] and the table
        // argv[2]. A null becomes an empty text, a date its UTC form.
        const QString script =
            "import { readFileSync } from 'fs';\n"
            "import MDBReader from '"
            + ReaderModule
            + "';\n"
              "const table = new MDBReader(readFileSync(process.argv[1])).getTable(process.argv[2]);\n"
              "console.log(table.getColumnNames().join('|'));\n"
              "const text = (v) => v instanceof Date ? v.toISOString() : v === null ? '' : String(v);\n"
              "for (const row of table.getData())\n"
              "    console.log(Object.values(row).map(text).join('|'));\n";
        return test::RunProgram("node", {"--input-type=module", "-e", script, path, table});
    }

    const QString path = test::TempPath("out.mdb");
    /// A column of each type, a row with a value in each, and a memo that takes pages of its own.
    const QList<TColumn> everyType{{"I", Integer}, {"Name", Text, 10}, {"B", Boolean},  {"C", Currency},
                                   {"D", Double},  {"T", DateTime},    {"Notes", Memo}, {"N", Decimal, 28, 2}};
    // Two values have more decimals than their columns: 1.23456 is read back as 1.2346, and .785
    // at scale 2 as .79, away from zero. The decimal fills all 28 digits, 26 before the point. Day
    // 36526.5, counted from 30 December 1899, is noon on 1 January 2000.
    const QList<TCellValue> typedRow{QString("-7"),
                                     QString("Привет"),
                                     true,
                                     QString("1.23456"),
                                     0.5,
                                     36526.5,
                                     QString("short"),
                                     QString("-12345678901234567890123456.785")};
    // 11 characters 700 times are 7700, more than a page of 4096 bytes even at one byte each.
    const QString longMemo = QString("Ж0123456789").repeated(700);
    /// Installed into the build folder with the tests' other node packages.
    const QString ReaderModule =
        QUrl::fromLocalFile(test::BuildPath("npm/node_modules/mdb-reader/lib/node/index.js")).toString();
};

TEST_F(JetDatabase, EveryTypeIsReadByMdbtools)
{
    // A row may have fewer values than the table has columns: the empty one reads as nulls with a
    // Boolean of 0. The memos have 5, 100 and 7700 characters, to cover different ways of storing
    // them.
    Write("Result", everyType,
          {typedRow, {}, {{}, {}, false, {}, {}, {}, longMemo.left(100)}, {{}, {}, false, {}, {}, {}, longMemo}});

    EXPECT_EQ(Export("Result"), "I|Name|B|C|D|T|Notes|N\n"
                                "-7|Привет|1|1.2346|0.5|2000-01-01 12:00:00|short|-12345678901234567890123456.79\n"
                                "||0|||||\n||0||||"
                                    + longMemo.left(100) + "|\n||0||||" + longMemo + "|\n");
}

TEST_F(JetDatabase, AReaderForJavaScriptReadsEveryType)
{
    Write("Result", everyType, {typedRow, {{}, {}, false, {}, {}, {}, longMemo}});
    // A second Write to the same file, before either table is read: adding a table must leave the
    // first one whole.
    Write("Numbers", {{"N", Integer}}, {{QString("1")}, {QString("2")}});

    EXPECT_EQ(Read("Result"),
              "I|Name|B|C|D|T|Notes|N\n"
              "-7|Привет|true|1.2346|0.5|2000-01-01T12:00:00.000Z|short|-12345678901234567890123456.79\n"
              "||false||||"
                  + longMemo + "|\n");
    EXPECT_EQ(Read("Numbers"), "N\n1\n2\n");
}

TEST_F(JetDatabase, EveryTableNamesAMapOfItsUsedAndOneOfItsFreePages)
{
    Write("Result", everyType, {typedRow});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    constexpr int PageSize = 4096;
    // Reads up to four bytes, lowest first, so it starts at the last one: 59 06 00 00 in hex gives
    // 0x659, which is 1625. The cast to quint8 keeps a byte above 127 from turning negative.
    const auto number = [&](qsizetype at, int size) {
        quint32 value = 0;
        for (int byte = size - 1; byte >= 0; --byte)
            value = value << 8 | quint8(bytes[at + byte]);
        return value;
    };
    int tables = 0;
    for (qsizetype page = 0; page + PageSize <= bytes.size(); page += PageSize) {
        // The first page of a table's definition: its type, and the mark that begins a definition.
        if (bytes[page] != 2 || number(page + 12, 4) != 1625)
            continue;
        ++tables;
        // Two pointers of four bytes side by side. The low byte is a row and the upper three are a
        // page: 0x0501 means row 1 of page 5.
        for (const int pointerAt : {55, 59}) {
            const quint32 pointer = number(page + pointerAt, 4);
            const qsizetype mapPage = qsizetype(pointer >> 8) * PageSize;
            const quint32 row = pointer & 0xFF;
            // Stops the test when the page is not wholly in the file, as the checks after it index
            // into that page.
            ASSERT_LT(mapPage + PageSize, bytes.size() + 1) << page / PageSize << " at " << pointerAt;
            EXPECT_EQ(bytes[mapPage], 1) << "a data page";
            EXPECT_LT(row, number(mapPage + 12, 2)) << "the map's row is on its page";
        }
    }
    // One table was written here, so more than one shows that the database's own definitions were
    // checked as well, and that the loop did not pass by finding nothing.
    EXPECT_GT(tables, 1);
}

TEST_F(JetDatabase, AddsRowsAndWideTablesToItsOwnFiles)
{
    QList<QList<TCellValue>> rows;
    for (int i = 0; i < 2000; ++i)
        rows += QList<TCellValue>{QString::number(i)};
    Write("Numbers", {{"N", Integer}}, rows);
    QList<TColumn> wide;
    // The 255 names have 7285 characters together, so the table's definition cannot fit into one
    // page.
    for (int i = 0; i < 255; ++i)
        wide += TColumn{"A rather long column name " + QString::number(i), Text, 5};
    Write("Wide", wide, {QList<TCellValue>(255, QString("x"))});
    // Finds the table under another case of its name. No columns are given, and the list of tables
    // below must not show a third one.
    Write("NUMBERS", {}, {{QString("-1")}});

    EXPECT_EQ(test::RunProgram("mdb-tables", {path}).trimmed(), "Numbers Wide");
    // The line of names, 2000 rows and the one added later.
    EXPECT_EQ(Export("Numbers").count('\n'), 2002);
    EXPECT_TRUE(Export("Numbers").endsWith("\n1999\n-1\n"));
    EXPECT_TRUE(Export("Wide").endsWith("name 254\n" + QString("x|").repeated(254) + "x\n"));
    // The count that a table's definition holds, which readers show without reading the rows, adds up over runs.
    EXPECT_EQ(test::RunProgram("mdb-count", {path, "Numbers"}).trimmed(), "2001");
    EXPECT_EQ(test::RunProgram("mdb-count", {path, "Wide"}).trimmed(), "1");
}

TEST_F(JetDatabase, RefusesWhatDoesNotFit)
{
    // Each value is just past its column: one above the largest 32-bit integer, three characters
    // for two, and 99.96, which rounds to 100.0 and so needs four digits instead of three.
    // Currency takes no exponent.
    const std::pair<TColumn, QString> cases[] = {{{"A", Integer}, "2147483648"},
                                                 {{"B", Text, 2}, "abc"},
                                                 {{"C", Decimal, 3, 1}, "99.96"},
                                                 {{"D", Currency}, "1e5"}};
    // Each case has a table named after its own column, so no case reopens the table of another.
    for (const auto& [column, value] : cases)
        EXPECT_THROW(Write(column.Name, {column}, {{value}}), EConvertError) << value;
    EXPECT_THROW(Write("Twice", {{"a", Integer}, {"A", Integer}}, {}), EError);
    // Access holds 255 columns in a table, no more.
    QList<TColumn> tooWide;
    for (int i = 0; i < 256; ++i)
        tooWide += TColumn{"C" + QString::number(i), Integer};
    // No rows are passed here or in the checks below, so the refusal concerns the table itself and
    // not a value.
    EXPECT_THROW(Write("TooWide", tooWide, {}), EError);
    // A decimal holds up to 28 digits, a text up to 255 characters, a name up to 64.
    EXPECT_THROW(Write("Digits", {{"N", Decimal, 29, 0}}, {}), EError);
    EXPECT_NO_THROW(Write("Digits", {{"N", Decimal, 28, 0}}, {}));
    EXPECT_THROW(Write("Long", {{"T", Text, 256}}, {}), EError);
    EXPECT_THROW(Write("Named", {{QString(65, 'n'), Integer}}, {}), EError);
    EXPECT_NO_THROW(Write("Named", {{QString(64, 'n'), Text, 255}}, {}));

    // The names of the database's own tables are not for others.
    EXPECT_THROW(Write("MSysExport", {{"A", Integer}}, {}), EError);
    EXPECT_THROW(Write("msysexport", {{"A", Integer}}, {}), EError);

    // Comes last because it destroys the database. The file is longer than four pages, yet has
    // nothing of a database in it, and must be refused instead of written over as if it were new.
    test::WriteBytes(path, QByteArray(20'000, 'x'));
    EXPECT_THROW(Write("T", {{"A", Integer}}, {}), EError);
}

} // namespace
} // namespace quillon::jet
