/*
 * Exports small data sets to dBASE, Access and OpenDocument files and checks the results, either
 * byte by byte or through Python readers and the mdb command line tools. A test fills a data set,
 * sets up an exporter, lets Run or Execute write into the fixture's temporary folder, and compares
 * what a script prints with the expected text. Both suite names stand for the same fixture, which
 * is built anew for each test, so equal file names in different tests do not meet. Within a test a
 * second dBASE export replaces the file, while an Access export adds to the database that is
 * there.
 */
#include "exportlib/access/access_export.h"
#include "exportlib/dbf/dbf_export.h"
#include "exportlib/office/odf_export.h"
#include "exportlib/support/export_test.h"

#include <QtEndian>

namespace quillon {
namespace {

using OpenDocument = test::TExportTest;
using TableFormats = test::TExportTest;

// The start of a script, to which a test appends its own lines. It leaves the table cells of "out"
// in the list cells, row after row, so an index is the row times the number of columns plus the
// column.
const QString ReadCells = "from odf import opendocument, table, teletype\n"
                          "cells = opendocument.load('out').getElementsByType(table.TableCell)\n";

// Awkward has five columns, so cells 0 to 4 are captions, cells 6, 7 and 8 are the text, the sum
// and the day of the first record, and every fifth cell starts a row. The text's last character, a
// control character that XML cannot hold, is missing from the result. The ampersand in the sheet's
// name must be escaped for the file to load.
TEST_F(OpenDocument, ASheetHasTypedCellsAndStrips)
{
    TZundel4ODS exporter;
    exporter.SheetName = "R&D";
    exporter.ODSOptions.StripStyle = TODFStripStyleType::sstRow;
    exporter.ODSOptions.StripStylesList.resize(2);
    Run(exporter, Awkward);
    EXPECT_EQ(Python(ReadCells
                     + "print(teletype.extractText(cells[6]).replace('\\xa0', ' '), cells[7].getAttribute('value'),\n"
                       "  cells[8].getAttribute('datevalue'), *[c.getAttribute('stylename') for c in cells[::5]])"),
              "'\",<&>\\ Жук 😀 1234.5 1850-03-04T00:00:00 CaptionRow StripStyle1 StripStyle2");
}

// Strips are chosen by column but the list of them is empty, so the cells fall back to the data
// style. Ender marks the last column and Layer the last row; the last cell, "B;C", is both.
TEST_F(OpenDocument, ATextTableIsClosedOnItsLastRowAndColumn)
{
    TZundel4ODT exporter;
    exporter.ODTOptions.StripStyle = TODFStripStyleType::sstColumn;
    Run(exporter, People);
    EXPECT_EQ(Python(ReadCells + "print(*[c.getAttribute('stylename') for c in cells], cells[5])"),
              "CaptionCellRow EnderCaptionCellRow DataCellStyle EnderDataCellStyle LayerDataCellStyle "
              "LayerEnderDataCellStyle B;C");
    // The argument is the length of one unit of width in centimetres. The result is cut after
    // three decimals and not rounded: 0.0176 gives 0.017 and not 0.018.
    EXPECT_EQ(exporter.ODTOptions.Border.ToText(0.0176), "0.017cm solid #000000");
    // A border of no width is written as a plain 0, and one of no style as none.
    TODFBorder border = exporter.ODTOptions.Border;
    border.BorderWidth = 0;
    EXPECT_EQ(border.ToText(0.0176), "0cm solid #000000");
    border.BorderStyle = TODFBorderStyle::bsODFNone;
    EXPECT_EQ(border.ToText(0.0176), "none");
}

// Strips repeat over the rows: with two of them, three rows take strips 1, 2 and 1, so the last
// row needs the Layer forms of strip 1. With no records the caption row is itself the last one,
// and without captions too there is no edge left to define.
TEST_F(OpenDocument, ATextDefinesTheEdgedCellStylesThatItsRowsUse)
{
    TMemoryDataSet three({{"A", ftInteger}}, {{1}, {2}, {3}});
    TMemoryDataSet none({{"A", ftInteger}, {"B", ftInteger}}, {});
    const struct {
        TDataSet* Data;
        TODFStripStyleType Strips;
        int StripCount;
        bool Captions;
        const char* Defined;
        // Cases that leave out the border get a solid one; the last case alone names its own.
        TODFBorderStyle Border = TODFBorderStyle::bsODFSolid;
    } cases[] = {
        {&People, TODFStripStyleType::sstNone, 0, true,
         "EnderCaptionCellRow LayerDataCellStyle LayerEnderDataCellStyle EnderDataCellStyle"},
        {&none, TODFStripStyleType::sstNone, 0, true, "LayerCaptionCellRow LayerEnderCaptionCellRow"},
        {&none, TODFStripStyleType::sstNone, 0, false, ""},
        {&three, TODFStripStyleType::sstRow, 2, true,
         "EnderStripCellStyle1 EnderStripCellStyle2 LayerStripCellStyle1 LayerEnderStripCellStyle1 "
         "EnderCaptionCellRow"},
        {&People, TODFStripStyleType::sstRow, 3, false,
         "EnderStripCellStyle1 LayerStripCellStyle2 LayerEnderStripCellStyle2"},
        {&People, TODFStripStyleType::sstColumn, 3, true,
         "LayerStripCellStyle1 LayerStripCellStyle2 EnderStripCellStyle2 LayerEnderStripCellStyle2 "
         "EnderCaptionCellRow"},
        // Without a solid border no cell needs an edge.
        {&People, TODFStripStyleType::sstRow, 2, true, "", TODFBorderStyle::bsODFNone},
    };
    for (const auto& [data, strips, stripCount, captions, defined, border] : cases) {
        TZundel4ODT exporter;
        exporter.ODTOptions.Border.BorderStyle = border;
        exporter.ODTOptions.StripStyle = strips;
        exporter.ODTOptions.StripStylesList.resize(stripCount);
        exporter.AllowCaptions = captions;
        Run(exporter, *data);
        // Every style that a cell names is defined in both parts, and the edged forms are those that the rows use.
        EXPECT_EQ(
            Python("import zipfile, re\nz = zipfile.ZipFile('out')\n"
                   "c, s = (z.read(n).decode() for n in ('content.xml', 'styles.xml'))\n"
                   "d = lambda x: re.findall('style:name=\"([^\"]*)\" style:family=\"table-cell\"', x)\n"
                   "used = set(re.findall('<table:table-cell table:style-name=\"([^\"]*)\"', c))\n"
                   "print(used <= set(d(c)), d(c) == d(s), ' '.join(n for n in d(c) if 'Layer' in n or 'Ender' in n))"),
            QString("True True %1").arg(defined).trimmed().toStdString())
            << defined;
    }
}

// A field name has at most ten characters in capitals, so "customer_name" would become CUSTOMER_N,
// which the first column already has, and gets CUSTOMER~1 instead. "Käse" is cut to the three
// characters of its column.
TEST_F(TableFormats, DBaseHoldsValuesAndMemosUnderUniqueNames)
{
    TMemoryDataSet data(
        {{"CUSTOMER_N", ftInteger},
         {"customer_name", ftString, 3},
         {"DAY", ftDate},
         {"NOTE", ftOraClob},
         {"SUM", ftFMTBcd}},
        {{42, "Käse", QDate(1850, 3, 4), QString(600, 'x'), 123456789012.3456}, {TValue(), "", TValue(), "é", -1}});
    TZundel4DBF exporter;
    const std::string content = Run(exporter, data, "out.dbf");
    EXPECT_TRUE(content.starts_with('\x83') && content.ends_with('\x1A'));
    // The first byte of the memo file is the low byte of the next free block. The text of 600
    // characters with two end marks takes 602 bytes, so blocks 1 and 2; "é" takes block 3, and 4
    // is free.
    EXPECT_EQ(Content("out.dbt").at(0), 4);
    EXPECT_EQ(
        Python(
            "import dbfread\nt = dbfread.DBF('out.dbf', encoding='cp1252')\nprint(*[f.name + ':' + f.type for f in t.fields])\n"
            "for r in t: print(*[len(v) if len(str(v)) > 99 else v for v in r.values()], sep='|')"),
        "CUSTOMER_N:N CUSTOMER~1:C DAY:D NOTE:M SUM:N\n42|Käs|1850-03-04|600|123456789012.35\nNone||None|é|-1.0");

    // A value that does not fit leaves its row out, and the run goes on.
    exporter.ColumnsPrecision = {"SUM=10,2"};
    Run(exporter, data, "out.dbf");
    EXPECT_EQ(Python("import dbfread\nprint([r['SUM'] for r in dbfread.DBF('out.dbf', encoding='cp1252')])"), "[-1.0]");
}

// Byte 29 of the header names the code page. The script is told the encoding outright, so the byte
// needs its own check. The letter é tells the code pages apart: it is E9, 82 and 8E in the three
// of them.
TEST_F(TableFormats, ADBaseTableNamesTheCodePageOfItsTextsAndGivesAColumnOfNoKnownTypeFiftyCharacters)
{
    TMemoryDataSet data{{{"NAME", ftString, 10}, {"ODD", ftUnknown}}, {{QString("Caf\u00E9"), QString("x")}}};
    TZundel4DBF exporter;
    for (const auto& [encoding, driver, python, text] : {std::tuple{ExportEncoding::Ansi, 0x03, "cp1252", "Caf\xE9"},
                                                         {ExportEncoding::Oem, 0x01, "cp437", "Caf\x82"},
                                                         {ExportEncoding::Macintosh, 0x04, "mac_roman", "Caf\x8E"}}) {
        exporter.Encoding = encoding;
        const std::string content = Run(exporter, data, "out.dbf");
        EXPECT_EQ(content.at(29), driver) << python;
        EXPECT_NE(content.find(text), std::string::npos) << python;
        EXPECT_EQ(Python(Format("import dbfread\nt = dbfread.DBF('out.dbf', encoding='%s')\n"
                                "print(*[f'{f.name}:{f.type}{f.length}' for f in t.fields], *list(t)[0].values())",
                                python)),
                  "NAME:C10 ODD:C50 Café x")
            << python;
    }
}

// Run would set a data set as the source, so this test fills in the exporter and executes it
// itself. ColumnsLength names its column by the caption in the list.
TEST_F(TableFormats, AListsTextColumnHasTheLengthGivenForItOrTheLongestFieldsOne)
{
    TListViewModel list;
    list.Columns = {"A", "B"};
    list.Items = {{"x", "y"}};
    TZundel4DBF exporter;
    exporter.ListView = &list;
    exporter.ExportSource = TZundelSource::esListView;
    exporter.ColumnsLength = {"B=20"};
    exporter.FileName = Path("out.dbf");
    exporter.Execute();
    // A column without a length has 255, of which a dBase field holds 254.
    EXPECT_EQ(Python("import dbfread\nprint(*[f.name + ':' + str(f.length) for f in dbfread.DBF('out.dbf').fields])"),
              "A:254 B:20");
}

// A block has 512 bytes. A text of 510 characters and its two marks fill one block exactly, so
// block 2 is next; one character more makes 513 bytes and needs a second block. In the same way
// 1022 fills two blocks and 1023 needs a third.
TEST_F(TableFormats, ADBaseMemoTakesTheBlocksItFillsWithItsTwoEndMarks)
{
    // The memo file's first four bytes give the next free block; block 0 is its header.
    const std::pair<int, int> cases[] = {{1, 2}, {510, 2}, {511, 3}, {1022, 3}, {1023, 4}};
    for (const auto& [length, nextBlock] : cases) {
        TMemoryDataSet data({{"NOTE", ftOraClob}}, {{QString(length, 'x')}});
        TZundel4DBF exporter;
        Run(exporter, data, "out.dbf");
        const QByteArray memos = QByteArray::fromStdString(Content("out.dbt"));
        EXPECT_EQ(qFromLittleEndian<quint32>(memos.constData()), quint32(nextBlock)) << length;
        // The file is filled up to the end of the last block, header block included, so its size
        // is the next free block times 512. The memo starts at byte 512, which puts its end marks
        // at 512 plus its length.
        EXPECT_EQ(memos.size(), nextBlock * 512) << length;
        EXPECT_EQ(memos.mid(512 + length, 2), "\x1A\x1A") << length;
    }
}

// The width is the number of digits plus two, for the sign and the point: 5 + 2 = 7 for the first
// column. The scale of -2 adds two zeros to the second, so 3 + 2 + 2 = 7, with no decimals.
TEST_F(TableFormats, ADBaseNumberOfTheColumnsPrecisionHasRoomForItsSignAndPoint)
{
    // NUMBER(5,2) holds -999.99, seven characters; a negative scale adds its zeros to the digits.
    TMemoryDataSet data({{.FieldName = "AMOUNT", .DataType = ftFMTBcd, .Precision = 5, .Scale = 2},
                         {.FieldName = "ROUNDED", .DataType = ftFMTBcd, .Precision = 3, .Scale = -2}},
                        {{"-999.99", "-99900"}});
    TZundel4DBF exporter;
    const QByteArray content = QByteArray::fromStdString(Run(exporter, data, "out.dbf"));
    // A field descriptor has 32 bytes: the name in the first 11, padded with zero bytes that are
    // removed here, then the type at 11, the width at 16 and the decimals at 17. The header's own
    // 32 bytes come first, so the descriptors start at 32 and 64.
    const auto field = [&](int at) {
        return Format("%s:%s:%d:%d", QString::fromLatin1(content.mid(at, 11).replace('\0', "")),
                      QString(QChar(content[at + 11])), int(quint8(content[at + 16])), int(quint8(content[at + 17])))
            .toStdString();
    };
    EXPECT_EQ(field(32), "AMOUNT:N:7:2");
    EXPECT_EQ(field(64), "ROUNDED:N:7:0");
    EXPECT_EQ(content.mid(32 * 3 + 1).toStdString(), " -999.99 -99900\x1A");
}

TEST_F(TableFormats, DBaseFieldsAndRecordsHaveTheirFixedLayout)
{
    TMemoryDataSet data(
        {{"ID", ftInteger}, {"BIG", ftLargeint}, {"DAY", ftDate}, {"OK", ftBoolean}, {"PRICE", ftFloat}},
        {{42, 5000000000, QDate(2024, 2, 29), true, 1234.5}, {TValue(), TValue(), TValue(), false}});
    TZundel4DBF exporter;
    // The name is in small letters while the column is PRICE, and the width and decimals still
    // reach the field.
    exporter.ColumnsPrecision = {"price=10,2"};
    const QByteArray content = QByteArray::fromStdString(Run(exporter, data, "out.dbf"));
    const QDate today = QDate::currentDate();
    // Reads a number stored with its lowest byte first, by starting at the highest one: the bytes
    // 2 and 1 give 1 * 256 + 2 = 258. The cast keeps a byte above 127 from counting as negative.
    const auto number = [&](int at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value * 256 + quint8(content[at + i]);
        return int(value);
    };
    EXPECT_EQ(content[0], 0x03);
    EXPECT_EQ(QDate(2000 + content[1], content[2], content[3]), today);
    // Bytes 4 to 7 count the records, 8 and 9 give the length of the header, and 10 and 11 that of
    // a record with its flag: 1 + 11 + 20 + 8 + 1 + 10 = 51. Reading four bytes at 10 also demands
    // that the two bytes after the length are zero.
    EXPECT_EQ(number(4, 4), 2);
    EXPECT_EQ(number(8, 2), 32 * 6 + 1);
    EXPECT_EQ(number(10, 4), 1 + 11 + 20 + 8 + 1 + 10);

    std::string fields;
    for (int at = 32; at < 32 * 6; at += 32)
        fields += Format("%s:%s:%d:%d:%d ", QString::fromLatin1(content.mid(at, 11).replace('\0', "")),
                         QString(QChar(content[at + 11])), number(at + 12, 4), number(at + 16, 1), number(at + 17, 1))
                      .toStdString();
    // The third number is the field's offset in the record, the sum of the widths before it
    // without counting the flag: 0, 11, 31, 39 and 40.
    EXPECT_EQ(fields, "ID:N:0:11:0 BIG:N:11:20:0 DAY:D:31:8:0 OK:L:39:1:0 PRICE:N:40:10:2 ");
    EXPECT_EQ(content.mid(32 * 6, 1), "\r");
    // Numbers are aligned to the right and missing values are blanks over the whole width of the
    // field. The false of the second record is a value, so it is written as F.
    EXPECT_EQ(content.mid(32 * 6 + 1).toStdString(), "          42          500000000020240229T   1234.50"
                                                     "                                        F          \x1A");
}

TEST_F(TableFormats, ADBaseNumberTakesTheSizeItIsGivenOrTheDefaultOne)
{
    // A size of 0 is none, and a value that fills its field with all its decimals keeps them.
    TMemoryDataSet data({{"A", ftFloat}, {"B", ftFloat}}, {{1.5, 12345.6}});
    TZundel4DBF exporter;
    exporter.ColumnsPrecision = {"A=0,0", "B=8,2"};
    const QByteArray content = QByteArray::fromStdString(Run(exporter, data, "out.dbf"));
    EXPECT_EQ(int(quint8(content[32 + 16])), 20);
    EXPECT_EQ(int(quint8(content[32 + 17])), 4);
    EXPECT_EQ(int(quint8(content[64 + 16])), 8);
    EXPECT_EQ(int(quint8(content[64 + 17])), 2);
    EXPECT_EQ(content.mid(32 * 3 + 1).toStdString(), "               1.500012345.60\x1A");
}

// The emoji takes two units of a QString. After "abcd" one of the five places is left, which
// cannot hold both, so it is filled with a blank.
TEST_F(TableFormats, ADBaseTextIsNotCutThroughACharacter)
{
    // The field ends before a character whose two halves it has no room for, and not with half of it.
    TMemoryDataSet data({{"T", ftString, 5}}, {{QString::fromUtf8("abcd\xF0\x9F\x98\x80")}});
    TZundel4DBF exporter;
    const QByteArray content = QByteArray::fromStdString(Run(exporter, data, "out.dbf"));
    EXPECT_EQ(content.mid(32 * 2 + 1).toStdString(), " abcd \x1A");
}

// The first record ends its second field without a blank, as 300 letters are cut to 254; the blank
// after them is the flag of the next record. In that record 253 letters leave one place to pad.
TEST_F(TableFormats, ADBaseTextFieldHoldsTheLongestTextTheFormatHasRoomFor)
{
    // A character field holds 254 characters: a longer column gets that many, and a longer value is cut to them.
    TMemoryDataSet data({{"WIDE", ftString, 300}, {"FREE", ftString}},
                        {{QString(254, 'a'), QString(300, 'b')}, {QString(255, 'c'), QString(253, 'd')}});
    TZundel4DBF exporter;
    const QByteArray content = QByteArray::fromStdString(Run(exporter, data, "out.dbf"));
    EXPECT_EQ(int(quint8(content[32 + 16])), 254);
    EXPECT_EQ(int(quint8(content[64 + 16])), 254);
    EXPECT_EQ(content.mid(32 * 3 + 1).toStdString(), " " + std::string(254, 'a') + std::string(254, 'b') + " "
                                                         + std::string(254, 'c') + std::string(253, 'd') + " \x1A");
}

// Record numbers in the message count from 0, so the second row is reported as 1. A refused row
// does not stop the run: the row after it is written in both formats. 2.25 keeps both its decimals
// in a column given one, as its four characters fit the width.
TEST_F(TableFormats, ARowWhoseValueDoesNotFitIsLeftOutAndTold)
{
    TMemoryDataSet data({{"N", ftFloat}}, {{1.5}, {123456.7}, {2.25}});
    QStringList rejected;
    const auto tell = [&](int recNo, const QString& reason) { rejected << Format("%d %s", recNo, reason); };

    TZundel4DBF dbf;
    dbf.ColumnsPrecision = {"N=4,1"};
    dbf.OnRejectedRecord = tell;
    Run(dbf, data, "out.dbf");
    EXPECT_EQ(rejected, QStringList{"1 The number 123456.7 does not fit the dBASE column \"N\"."});
    EXPECT_EQ(Python("import dbfread\nprint([r['N'] for r in dbfread.DBF('out.dbf')])"), "[1.5, 2.25]");

    // The callback appends to a list that both exporters share, so the list is emptied before the
    // second one runs. 1.5e300 has far more digits than an Access decimal can hold.
    rejected.clear();
    TMemoryDataSet decimals({{"D", ftFMTBcd}}, {{1.5}, {1.5e300}, {2.25}});
    TZundel4Access access;
    access.OnRejectedRecord = tell;
    access.DataSet = &decimals;
    access.DatabaseName = Path("out.mdb");
    access.Execute();
    EXPECT_EQ(rejected, QStringList{"1 A value does not fit the Access column \"D\"."});
    EXPECT_EQ(Python("import os\nos.system('mdb-export -H -Q out.mdb ExportResult')"), "1.5000000000\n2.2500000000");
}

// The first run creates the table, and the second adds one record with the fields in another
// order. Its values still reach the right columns, because they are matched by name, and the
// columns that were not exported stay empty.
TEST_F(TableFormats, AccessTablesAreCreatedAndAddedTo)
{
    TZundel4Access exporter;
    // The reader knows no emoji and no day before 1900.
    TMemoryDataSet data(Awkward.Definitions(),
                        {{9007199254740993, "'Жук", 1234.5, QDate(2008, 1, 1), QByteArray("\0\xFF", 2)}, {2, "a\nb"}});
    exporter.DataSet = &data;
    exporter.DatabaseName = Path("out.mdb");
    exporter.Execute();
    exporter.ExportedFields = {"SUM", "ID"};
    exporter.ExportRecCount = 1;
    exporter.Execute();
    // The table has no column NAME, so this export has to throw. The output read afterwards has
    // the three rows of the runs before and nothing of this one.
    exporter.DataSet = &People;
    exporter.ExportedFields.clear();
    EXPECT_THROW(exporter.Execute(), EError);
    EXPECT_EQ(Python("import os\nos.system('mdb-export -H -Q -d \"|\" -T %F out.mdb ExportResult')"),
              "9007199254740993|'Жук|1234.5000000000|2008-01-01|00FF\n2|a\nb|||\n"
              "9007199254740993||1234.5000000000||");
}

// The caption names the target column, so the second run asks for "n" while the table has N.
// Matching without regard to case puts its two rows under the first two instead of failing.
TEST_F(TableFormats, RowsGoIntoTheColumnsOfAnAccessTableWhateverTheCaseOfTheirNames)
{
    TZundel4Access exporter;
    exporter.DataSet = &Numbers;
    exporter.DatabaseName = Path("out.mdb");
    exporter.ExportRecCount = 2;
    exporter.Execute();
    exporter.Captions = {"N=n"};
    exporter.Execute();
    EXPECT_EQ(Python("import os\nos.system('mdb-export -H out.mdb ExportResult')"), "1\n2\n1\n2");
}

// A text longer than 255 becomes a memo, an empty caption becomes FIELD followed by the column's
// index counted from 0, and a decimal without a precision gets 28 and 10. The brackets around the
// table's name are not part of it, and the last script finds the table as Orders.
TEST_F(TableFormats, AccessColumnsTakeTheirNamesAndTypesFromTheExportedColumns)
{
    TMemoryDataSet data({{"A", ftString, 50},
                         {"B", ftString, 300},
                         {"C", ftInteger},
                         {"P", ftFMTBcd, 0, 12, 2},
                         {"Q", ftFMTBcd},
                         {"D", ftDateTime}},
                        {{"a", "b", 1, 1.5, 2.5, QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 250))}});
    TZundel4Access exporter;
    exporter.DataSet = &data;
    exporter.Captions = {"C=", "P=Price"};
    exporter.DateTimeAsNvarchar = true;
    exporter.TableName = "[Orders]";
    exporter.DatabaseName = Path("out.mdb");
    exporter.AppendDateTimeToDatabaseName = true;
    exporter.Execute();
    // The date and time go into the name of the file alone, and the property keeps what was set,
    // so a second run would not add a stamp to a stamp. The file is then renamed, as its stamp is
    // not known beforehand and the scripts need a fixed name.
    EXPECT_EQ(exporter.DatabaseName, Path("out.mdb"));
    const QStringList written = QDir(Folder.path()).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    ASSERT_TRUE(written[0].startsWith("out_") && written[0].endsWith(".mdb"));
    QFile::rename(Path(written[0]), Path("out.mdb"));
    EXPECT_EQ(Python("import os\nos.system('mdb-schema --no-relations out.mdb | grep -v \"^--\"')"),
              "CREATE TABLE [Orders]\n (\n\t[A]\t\t\tText (50), \n\t[B]\t\t\tMemo/Hyperlink (255), \n"
              "\t[FIELD2]\t\t\tLong Integer, \n\t[Price]\t\t\tNumeric (12, 2), \n\t[Q]\t\t\tNumeric (28, 10), \n"
              "\t[D]\t\t\tText (40)\n);");
    // A timestamp's text is longer than twenty characters.
    EXPECT_EQ(Python("import os\nos.system('mdb-export -H -d \"|\" out.mdb Orders')"),
              "\"a\"|\"b\"|1|1.50|2.5000000000|\"2024-02-29 13:05:07.25\"");
}

// A Long Integer has 32 bits, so the 64-bit column becomes a decimal of 19 digits. The value
// 9007199254740993 is 2 to the 53rd plus 1, which a double cannot hold: reading it back whole
// shows that it was not stored through one.
TEST_F(TableFormats, AccessColumnsTakeTheTypeOfTheirFieldsKind)
{
    TMemoryDataSet data({{"S", ftSmallint},
                         {"W", ftWord},
                         {"M", ftCurrency},
                         {"F", ftFloat},
                         {"B", ftBoolean},
                         {"L", ftLargeint},
                         {"T", ftTimeStamp}},
                        {{-7, 7, 12.25, 0.5, true, 9007199254740993, QDateTime(QDate(2024, 2, 29), QTime(13, 5))}});
    TZundel4Access exporter;
    exporter.DataSet = &data;
    exporter.Formats = Formats;
    exporter.TableName = "Kinds";
    exporter.DatabaseName = Path("out.mdb");
    exporter.Execute();
    // The pattern for the bracket passes through C++, Python and the shell, which is why it has
    // four backslashes here; grep receives one and looks for a plain bracket.
    EXPECT_EQ(Python("import os\nos.system('mdb-schema --no-relations out.mdb | grep \"\\\\[\" | grep -v TABLE')"),
              "[S]\t\t\tLong Integer, \n\t[W]\t\t\tLong Integer, \n\t[M]\t\t\tCurrency, \n\t[F]\t\t\tDouble, \n"
              "\t[B]\t\t\tBoolean NOT NULL, \n\t[L]\t\t\tNumeric (19, 0), \n\t[T]\t\t\tDateTime");
    EXPECT_EQ(Python("import os\nos.system('mdb-export -H -d \"|\" out.mdb Kinds')"),
              "-7|7|12.2500|0.5|1|9007199254740993|\"02/29/24 13:05:00\"");
}

// The widths are digits plus two: 7, then 3 + 2 zeros + 2 = 7, then 4 + 2 = 6. The values are
// numbers here, and those narrower than their field get a blank in front.
TEST_F(TableFormats, DBaseNumbersOfAKnownPrecisionGetRoomForTheirSignAndPoint)
{
    // NUMBER(5,2), NUMBER(3,-2) and NUMBER(4): the widest negative value of each is written whole.
    TMemoryDataSet data({{.FieldName = "A", .DataType = ftFMTBcd, .Precision = 5, .Scale = 2},
                         {.FieldName = "B", .DataType = ftFMTBcd, .Precision = 3, .Scale = -2},
                         {.FieldName = "C", .DataType = ftFMTBcd, .Precision = 4}},
                        {{-999.99, -99900, -9999}});
    TZundel4DBF exporter;
    const QByteArray content = QByteArray::fromStdString(Run(exporter, data, "out.dbf"));
    QStringList fields;
    for (int at = 32; at < 32 * 4; at += 32)
        fields += Format("%d,%d", int(quint8(content[at + 16])), int(quint8(content[at + 17])));
    EXPECT_EQ(fields, QStringList({"7,2", "7,0", "6,0"}));
    // The header's length is read from its two bytes, low byte first, so the record is found where
    // the file itself says it starts.
    const int headerSize = quint8(content[8]) | quint8(content[9]) << 8;
    EXPECT_EQ(content.mid(headerSize, 1 + 7 + 7 + 6).toStdString(), " -999.99 -99900 -9999");
}

// With three decimals 12345.6 would need nine characters and the field has five, so it is rounded
// to 12346. As text the time stamp has 19 characters in a field of 25, which gives the six blanks
// before the number.
TEST_F(TableFormats, DBaseFieldsTakeTheirLayoutsAtTheirBounds)
{
    // A text of one character has a field of one; a number that fits only without its decimals loses them.
    TMemoryDataSet data({{"C", ftString, 1}, {"AT", ftDateTime}, {"N", ftFloat}},
                        {{"x", TTimestamp(QDate(2024, 2, 29), QTime(13, 5, 7)), 12345.6}});
    for (const auto& [timeAsText, fields, record] :
         {std::tuple{false, "C:C:1:0 AT:D:8:0 N:N:5:3 ", " x2024022912346"},
          std::tuple{true, "C:C:1:0 AT:C:25:0 N:N:5:3 ", " x2024-02-29 13:05:07      12346"}}) {
        TZundel4DBF exporter;
        exporter.ColumnsPrecision = {"N=5,3"};
        exporter.ExportTimeAsStr = timeAsText;
        const QByteArray content = QByteArray::fromStdString(Run(exporter, data, "out.dbf"));
        std::string found;
        for (int at = 32; at < 32 * 4; at += 32)
            found +=
                Format("%s:%s:%d:%d ", QString::fromLatin1(content.mid(at, 11).replace('\0', "")),
                       QString(QChar(content[at + 11])), int(quint8(content[at + 16])), int(quint8(content[at + 17])))
                    .toStdString();
        EXPECT_EQ(found, fields);
        EXPECT_EQ(content.mid(32 * 4 + 1).toStdString(), record + std::string("\x1A"));
    }
}

TEST_F(TableFormats, AccessColumnsAndValuesAtTheirBounds)
{
    // A text holds 255 characters, a decimal 28 digits; a truth value whose text was changed keeps its value.
    TMemoryDataSet data({{"T", ftString, 255},
                         {"M", ftString, 256},
                         {.FieldName = "P", .DataType = ftFMTBcd, .Precision = 38, .Scale = 2},
                         {.FieldName = "S", .DataType = ftFMTBcd, .Precision = 4, .Scale = 4},
                         {"B", ftBoolean}},
                        {{QString(255, 'x'), "m", 1.5, 0.1234, true}, {"y", "z", TValue(), TValue(), false}});
    TZundel4Access exporter;
    exporter.DataSet = &data;
    // The column index counts from 0, so 4 is the column B. The changed words do not reach the
    // table, which stores 1 and 0.
    exporter.OnGetExportText = [](int column, QString& text) {
        if (column == 4)
            text = text == "True" ? "ja" : "nein";
    };
    // This name begins and ends with a bracket, but the two are not a pair, so it must be kept
    // whole, unlike "[Orders]" above.
    exporter.TableName = "[x] and [y]";
    exporter.DatabaseName = Path("out.mdb");
    exporter.Execute();
    EXPECT_EQ(Python("import os\nos.system('mdb-schema --no-relations out.mdb | grep -v \"^--\"')"),
              "CREATE TABLE [[x] and [y]]\n (\n\t[T]\t\t\tText (255), \n\t[M]\t\t\tMemo/Hyperlink (255), \n"
              "\t[P]\t\t\tNumeric (28, 2), \n\t[S]\t\t\tNumeric (4, 4), \n\t[B]\t\t\tBoolean NOT NULL\n);");
    // The arguments go to the program as a list, without a shell, so the blanks and brackets in
    // the name need no quoting. The long text is replaced for a short comparison, which works only
    // if all 255 letters are there.
    EXPECT_EQ(Python("import subprocess as s\n"
                     "t = s.check_output(['mdb-export', '-H', '-d', '|', 'out.mdb', '[x] and [y]'], text=True)\n"
                     "print(t.replace('x' * 255, '255 x'))"),
              "\"255 x\"|\"m\"|1.50|0.1234|1\n\"y\"|\"z\"|||0");
}

// A carriage return with a line feed is one line end, not two, so the first text has two
// paragraphs and no empty one between them. The script skips the two caption cells. Infinity and
// NaN have no form as a float value, so in a sheet their cells are of type string.
TEST_F(OpenDocument, EachLineOfATextIsAParagraphWhateverItsLineEnd)
{
    TMemoryDataSet notes({{"NOTE", ftString, 10}, {"F", ftFloat}},
                         {{QString("a\r\nb"), 1.5},
                          {QString("c\rd"), std::numeric_limits<double>::infinity()},
                          {QString("e\nf"), std::numeric_limits<double>::quiet_NaN()}});
    const QString read = ReadCells
                         + "from odf import text\n"
                           "for c in cells[2:]: print(c.getAttribute('valuetype'),"
                           " *[teletype.extractText(p) for p in c.getElementsByType(text.P)], sep='|')";
    // A value that is no number is no float cell of a sheet; a document's table has texts only.
    TZundel4ODS sheet;
    Run(sheet, notes);
    EXPECT_EQ(Python(read), "string|a|b\nfloat|1.50\nstring|c|d\nstring|INF\nstring|e|f\nstring|NAN");
    TZundel4ODT document;
    Run(document, notes);
    EXPECT_EQ(Python(read), "string|a|b\nstring|1.50\nstring|c|d\nstring|INF\nstring|e|f\nstring|NAN");
}

// The script looks at the raw XML, because a library that reads the text would turn the elements
// back into blanks. In "in  ner" the first blank stays plain and the second becomes an element;
// two blanks at the start become one element with a count of 2.
TEST_F(OpenDocument, BlanksAReaderWouldDropAreWrittenAsSpaces)
{
    // A reader keeps one plain blank between words and drops the rest, and any at either end of a paragraph.
    TMemoryDataSet texts(
        {{"T", ftString, 10}},
        {{QString("  lead")}, {QString("in  ner")}, {QString("end ")}, {QString(" ")}, {QString("a\tb")}});
    const QString read = "import re, zipfile\n"
                         "x = zipfile.ZipFile('out').read('content.xml').decode()\n"
                         "print(*re.findall(r'<text:p[^>]*>(.*?)</text:p>', x), sep='|')";
    const std::string expected = R"(<text:s text:c="2"/>lead|in <text:s/>ner|end<text:s/>|<text:s/>|a<text:tab/>b)";
    TZundel4ODS sheet;
    sheet.AllowCaptions = false;
    Run(sheet, texts);
    EXPECT_EQ(Python(read), expected);
    TZundel4ODT document;
    document.AllowCaptions = false;
    Run(document, texts);
    EXPECT_EQ(Python(read), expected);
}

TEST_F(OpenDocument, HeaderAndFooterLinesAndTimesKeepTheirTextsAndValues)
{
    // 30 December 1899 is day zero of this kind of date, so the value is a time alone. The sheet
    // shows it by its format as 13:05 and keeps the seconds in the cell's value.
    TMemoryDataSet times({{"AT", ftTime}}, {{TTimestamp(QDate(1899, 12, 30), QTime(13, 5, 7))}});
    const QString read =
        ReadCells
        + "from odf import text\n"
          "d = opendocument.load('out')\n"
          "print(*[teletype.extractText(p) for p in d.getElementsByType(text.P)], sep='|')\n"
          "print(*[c.getAttribute('timevalue') for c in cells if c.getAttribute('valuetype') == 'time'])";
    // A sheet holds the lines of the header, and of the footer, in one cell each; a document has a paragraph for each.
    TZundel4ODS sheet;
    sheet.AllowCaptions = false;
    sheet.Header = {"Top <1>", "Top & 2"};
    sheet.Footer = {"End"};
    Run(sheet, times);
    EXPECT_EQ(Python(read), "Top <1>|Top & 2|13:05|End\nPT13H05M07S");
    TZundel4ODT document;
    document.AllowCaptions = false;
    document.Header = {"Top <1>", "Top & 2"};
    document.Footer = {"End", "Last"};
    Run(document, times);
    // A document's table has no cells of type time, so the script's second line is empty and is
    // trimmed away.
    EXPECT_EQ(Python(read), "Top <1>|Top & 2|13:05|End|Last");
}

// Both styles are given a colour, but highlighting is allowed for the header alone, so the footer
// has no background. The footer's style is defined although the document has no footer lines. The
// colour's lowest byte is red, which turns 0x336699 into #996633.
TEST_F(OpenDocument, ATextsHighlightedStyleHasItsHighlightBehindTheLetters)
{
    TZundel4ODT document;
    document.Header = {"Top"};
    document.ODTOptions.HeaderStyle.AllowHighlight = true;
    document.ODTOptions.HeaderStyle.HighlightColor = TColor(0x336699);
    document.ODTOptions.FooterStyle.HighlightColor = TColor(0x112233);
    Run(document, People);
    EXPECT_EQ(Python("from odf import opendocument, style\n"
                     "for s in opendocument.load('out').getElementsByType(style.Style):\n"
                     "    if s.getAttribute('name') in ('Header', 'Footer'):\n"
                     "        t = s.getElementsByType(style.TextProperties)[0]\n"
                     "        print(s.getAttribute('name'), t.getAttribute('backgroundcolor'))"),
              "Header #996633\nFooter None");
}

TEST_F(TableFormats, AccessPagesFilledToTheirEndKeepEveryRow)
{
    std::vector<TRow> rows;
    // Rows of many lengths, on many pages, each filled up to its last row.
    for (int number = 1; number <= 3000; ++number)
        rows.push_back({number, QString(number * 7 % 40, QChar(u'a' + number % 26))});
    TMemoryDataSet data({{"ID", ftInteger}, {"T", ftString, 40}}, rows);
    TZundel4Access exporter;
    exporter.DataSet = &data;
    exporter.DatabaseName = Path("out.mdb");
    exporter.Execute();
    EXPECT_EQ(Python("import subprocess as s\n"
                     "rows = [r.split('|') for r in s.check_output(['mdb-export', '-H', '-Q', '-d', '|', 'out.mdb',"
                     " 'ExportResult'], text=True).splitlines()]\n"
                     "print(len(rows), all(len(t) == int(i) * 7 % 40 and set(t) <= {chr(97 + int(i) % 26)}"
                     " for i, t in rows))"),
              "3000 True");
}

// The header has all four styles and the footer one. None for the footer's other attributes shows
// that a style that is not chosen is left out of the file.
TEST_F(OpenDocument, AStylesBoldItalicUnderlineAndStrikeOutReachItsTextProperties)
{
    TZundel4ODT document;
    document.Header = {"Top"};
    document.Footer = {"End"};
    document.ODTOptions.HeaderStyle.Font.Style = {TFontStyle::fsItalic, TFontStyle::fsBold, TFontStyle::fsUnderline,
                                                  TFontStyle::fsStrikeOut};
    document.ODTOptions.FooterStyle.Font.Style = {TFontStyle::fsBold};
    Run(document, People);
    EXPECT_EQ(Python("from odf import opendocument, style\n"
                     "for s in opendocument.load('out').getElementsByType(style.Style):\n"
                     "    if s.getAttribute('name') in ('Header', 'Footer'):\n"
                     "        t = s.getElementsByType(style.TextProperties)[0]\n"
                     "        print(s.getAttribute('name'), t.getAttribute('fontstyle'), t.getAttribute('fontweight'),"
                     " t.getAttribute('textunderlinestyle'), t.getAttribute('textlinethroughstyle'))"),
              "Header italic bold solid solid\nFooter None bold None None");
}

// A column of times follows the same switch as one of dates and times: a date field of eight
// characters without it, or a text field of 25 with it.
TEST_F(TableFormats, ADBaseTimeColumnIsADateOrATextAsTheDateTimeColumns)
{
    TMemoryDataSet data({{"AT", ftTime}}, {{TTimestamp(QDate(1899, 12, 30), QTime(13, 5, 7))}});
    for (const auto& [timeAsText, field] : {std::pair{false, "D:8"}, {true, "C:25"}}) {
        TZundel4DBF exporter;
        exporter.ExportTimeAsStr = timeAsText;
        const QByteArray content = QByteArray::fromStdString(Run(exporter, data, "out.dbf"));
        EXPECT_EQ(Format("%s:%d", QString(QChar(content[32 + 11])), int(quint8(content[32 + 16]))).toStdString(),
                  field);
    }
}

// The steps build on each other: a failed export must leave no file behind, the next one creates
// the database and its table, and the last ones run with both permissions off. An unknown table
// then fails with its name in the message, while the existing one still takes rows.
TEST_F(TableFormats, AnAccessExportThatMayNotCreateFailsWhereTheDatabaseOrTheTableIsMissing)
{
    TZundel4Access exporter;
    exporter.DataSet = &Numbers;
    exporter.DatabaseName = Path("out.mdb");
    exporter.AutoCreateDatabase = false;
    EXPECT_THROW(exporter.Execute(), EError);
    EXPECT_FALSE(QFile::exists(Path("out.mdb")));

    exporter.AutoCreateDatabase = true;
    exporter.Execute();
    exporter.AutoCreateDatabase = false;
    exporter.AutoCreateTable = false;
    exporter.TableName = "Other";
    try {
        exporter.Execute();
        FAIL();
    } catch (const EError& error) {
        EXPECT_STREQ(error.what(), "The database has no table \"Other\".");
    }
    exporter.TableName = "ExportResult";
    exporter.Execute();
    // The list of tables proves that "Other" was not created by the failed export. The 25 numbers
    // were written twice, so 50 lines are counted.
    EXPECT_EQ(Python("import os\nos.system('mdb-tables -1 out.mdb; mdb-export -H out.mdb ExportResult | wc -l')"),
              "ExportResult\n" + std::to_string(2 * Numbers.RecordCount()));
}

TEST_F(TableFormats, ADBaseLogicalFieldTakesTheChosenWordsForTrueAndFalseAsWellAsTheUsualOnes)
{
    TMemoryDataSet flags({{"F", ftBoolean}}, {{true}, {false}, {TValue()}});
    for (const auto& [yes, no] : {std::pair{"true", "false"}, {"Ja", "Nein"}}) {
        TZundel4DBF exporter;
        // Run copies the fixture's formats into the exporter, so they have to be changed before it
        // is called.
        Formats.SetBooleanTrue(yes);
        Formats.SetBooleanFalse(no);
        const QByteArray content = QByteArray::fromStdString(Run(exporter, flags, "out.dbf"));
        const int headerSize = quint8(content[8]) | quint8(content[9]) << 8;
        // Each record is a flag and one character: T, F, and a blank for the missing value. The
        // chosen words are not written to the file, so the content is the same for both pairs.
        EXPECT_EQ(content.mid(headerSize).toStdString(), std::string(" T F  \x1A")) << yes;
    }
}

} // namespace
} // namespace quillon
