/*
 * Sends a small data set through an export writer into a file, reads that file back with the
 * import engine, and compares the rows that arrive with the ones that left. Source and destination
 * are separate in-memory data sets with the same two columns, so nothing but the file links them.
 * A writer needs its data set and target name before Execute(), and an engine its file, type, map
 * and destination before RunImport(). The calls that only list tables or fields need no
 * destination. All files lie in temporary folders that vanish when their test ends.
 */
#include "dataset/memory_data_set.h"
#include "exportlib/access/access_export.h"
#include "exportlib/dbf/dbf_export.h"
#include "exportlib/markup/xml_export.h"
#include "exportlib/office/docx_export.h"
#include "exportlib/office/odf_export.h"
#include "exportlib/office/xlsx_export.h"
#include "foundation/files.h"
#include "support/testing.h"
#include "transfer/import/import_engine.h"

#include <QTemporaryDir>

namespace quillon {
namespace {

using enum TFieldType;

// Rows() reads these columns by index, and the maps by number or letter count on ID coming first,
// so the order here matters.
QList<TFieldDef> Fields()
{
    return {{"ID", ftInteger}, {"NAME", ftWideString}};
}

// Gives the data as text, row by row, so that a whole result can be compared in one step; the
// integer 1 comes out as "1".
QList<QStringList> Rows(const TDataSet& data)
{
    QList<QStringList> rows;
    for (int row = 0; row < data.RecordCount(); ++row)
        rows << QStringList{data.ValueAt(row, 0).ToString(), data.ValueAt(row, 1).ToString()};
    return rows;
}

// What our writers produce comes back through the engine as it was, in universal mode.
TEST(ImportRoundTrip, FilesOfOurWritersComeBackWhole)
{
    struct Case {
        // Writer is a factory because each case needs a writer of another class, some of them with
        // settings of their own. SkipLines is the number of leading lines the reader drops: where
        // it is 1, the first data row still arrives, so one line precedes the data in those files.
        const char* Name;
        std::function<std::unique_ptr<TZundel4Text>()> Writer;
        TImportType Type;
        QStringList Map;
        int SkipLines;
    };
    // A map entry is destination field=source column. The three lists name the same two columns in
    // the ways the readers expect: by name, by number from 1, or by sheet letter from A.
    const QStringList byName{"ID=ID", "NAME=NAME"};
    const QStringList byNumber{"ID=1", "NAME=2"};
    const QStringList byLetter{"ID=A", "NAME=B"};
    const Case cases[] = {
        {"xml", [] { return std::make_unique<TZundel4XML>(); }, TImportType::itXML, byName, 0},
        {"dbf", [] { return std::make_unique<TZundel4DBF>(); }, TImportType::itDBF, byName, 0},
        {"docx", [] { return std::make_unique<TZundel4Docx>(); }, TImportType::itDocx, byNumber, 1},
        {"ods",
         [] {
             auto writer = std::make_unique<TZundel4ODS>();
             // Must equal the sheet name given to the engine below, or the reader would look for
             // another sheet.
             writer->SheetName = "Staff";
             return writer;
         },
         TImportType::itODS, byLetter, 1},
        {"odt",
         [] {
             auto writer = std::make_unique<TZundel4ODT>();
             writer->TableName = "Staff";
             return writer;
         },
         TImportType::itODT, byNumber, 1},
        {"xlsx", [] { return std::make_unique<TZundel4Xlsx>(); }, TImportType::itXlsx, byLetter, 1},
    };
    // The values hold what a format could mangle: both kinds of quote, a semicolon, the markup
    // characters < > &, and a letter outside ASCII.
    const QList<QStringList> expected{{"1", "Ann"}, {"2", "O'Brien \"Ob\""}, {"3", "a;b <c> & Käs"}};
    std::vector<TRow> rows;
    for (const QStringList& row : expected)
        rows.push_back({row[0].toInt(), row[1]});
    TMemoryDataSet source(Fields(), rows);
    const QTemporaryDir folder;
    for (const Case& test : cases) {
        const std::unique_ptr<TZundel4Text> writer = test.Writer();
        writer->DataSet = &source;
        writer->FileName = folder.filePath(QString("out.") + test.Name);
        writer->Execute();

        // A new destination and engine for each case keep rows and settings of one format out of
        // the next.
        TMemoryDataSet destination(Fields());
        TImportEngine engine;
        engine.ImportType = test.Type;
        engine.FileName = writer->FileName;
        engine.Map = test.Map;
        // One value serves all four settings, which spares a choice by type; for xml and dbf it is
        // 0.
        engine.DocxSkipLines = engine.ODSSkipLines = engine.ODTSkipLines = engine.XlsxSkipLines = test.SkipLines;
        engine.DocxTableNumber = 1;
        engine.ODSSheetName = engine.ODTSheetName = "Staff";
        engine.DataSet = &destination;
        // Both handlers fill one list, so an error reported through either of them fails the check
        // at the end, even if the rows came out right.
        QStringList errors;
        engine.OnImportError = [&](TFennick3& reader) { errors << reader.LastError(); };
        engine.OnImportErrorAdv = [&](TFennick3& reader) { errors << reader.LastError(); };
        try {
            engine.RunImport();
        } catch (const std::exception& error) {
            ADD_FAILURE() << test.Name << ": " << error.what();
            // A format that throws is noted as a failure and skipped, so the formats after it are
            // still tested.
            continue;
        }
        QList<QStringList> imported = Rows(destination);
        // The OpenDocument writers store every blank as a no-break space, and the readers keep what is stored.
        if (test.Type == TImportType::itODS || test.Type == TImportType::itODT)
            for (QStringList& row : imported)
                row.replaceInStrings(QChar(0xA0), QChar(u' '));
        EXPECT_EQ(imported, expected) << test.Name;
        EXPECT_TRUE(errors.isEmpty()) << test.Name << ": " << errors.join('\n').toStdString();
    }
}

// An Access database of our writer shows its tables and fields to the mapping pages, and imports whole.
TEST(ImportRoundTrip, AccessTablesAreListedAndImported)
{
    TMemoryDataSet source(Fields(), {{1, "Ann"}, {2, "O'Brien"}});
    const QTemporaryDir folder;
    TZundel4Access writer;
    writer.DataSet = &source;
    writer.DatabaseName = folder.filePath("staff.mdb");
    writer.TableName = "Staff";
    writer.Execute();

    TImportEngine engine;
    engine.ImportType = TImportType::itMDB;
    engine.FileName = writer.DatabaseName;
    QStringList tables;
    // Only the type and the file name are set so far; that is enough to list the tables.
    engine.GetAccessTableNames(&tables);
    // The comparison is exact, so the system tables that an Access file also holds must not be
    // listed.
    EXPECT_EQ(tables, QStringList{"Staff"});
    engine.AccessTableName = "Staff";
    QStringList fields;
    engine.GetAccessFieldNames(fields);
    EXPECT_EQ(fields, (QStringList{"ID", "NAME"}));

    TMemoryDataSet destination(Fields());
    engine.DataSet = &destination;
    engine.Map = QStringList{"ID=ID", "NAME=NAME"};
    engine.RunImport();
    EXPECT_EQ(Rows(destination), (QList<QStringList>{{"1", "Ann"}, {"2", "O'Brien"}}));
}

// A tab or a line break in an attribute would be read as a blank; the packet writes them as references.
TEST(ImportRoundTrip, TabsAndLineBreaksOfAnXmlPacketSurvive)
{
    TMemoryDataSet source(Fields(), {{1, "a\tb\r\nc\nd"}});
    const QTemporaryDir folder;
    TZundel4XML writer;
    writer.DataSet = &source;
    writer.FileName = folder.filePath("packet.xml");
    writer.Execute();
    // Looks at the file itself, because a round trip alone would not show how the characters were
    // stored: tab is 9, carriage return 13, line feed 10.
    EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(writer.FileName)).contains("a&#9;b&#13;&#10;c&#10;d"));
    for (const TImportType type : {TImportType::itXML, TImportType::itXMLDoc}) {
        TMemoryDataSet destination(Fields());
        TImportEngine engine;
        engine.ImportType = type;
        engine.FileName = writer.FileName;
        engine.XMLDocXPath = "/DATAPACKET/ROWDATA/ROW";
        engine.XMLDocSkipLines = 1;
        // The generic XML reader takes columns by number, and here ID is 3 and NAME is 4. The only
        // ROW arrives although one line is skipped, so that line is not the row.
        engine.Map = type == TImportType::itXML ? QStringList{"ID=ID", "NAME=NAME"} : QStringList{"ID=3", "NAME=4"};
        engine.DataSet = &destination;
        engine.RunImport();
        EXPECT_EQ(Rows(destination), (QList<QStringList>{{"1", "a\tb\r\nc\nd"}})) << EnumName(type);
    }
}

TEST(ImportRoundTrip, DbfFieldsAreListedInFileOrder)
{
    TMemoryDataSet source(Fields(), {{1, "Ann"}});
    const QTemporaryDir folder;
    TZundel4DBF writer;
    writer.DataSet = &source;
    writer.FileName = folder.filePath("staff.dbf");
    writer.Execute();
    TImportEngine engine;
    // No import type is set: the listing goes by the file name alone.
    engine.FileName = writer.FileName;
    QStringList names;
    engine.GetDBFFieldNames(&names);
    EXPECT_EQ(names, (QStringList{"ID", "NAME"}));
    // A null list has to be tolerated; the test passes if the call simply returns.
    engine.GetDBFFieldNames(nullptr);
}

} // namespace
} // namespace quillon
