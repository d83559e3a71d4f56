/*
 * Runs CSV, fixed-width, DBF, HTML, XML and DOCX input through the import engines and compares
 * what reaches the destination with what the callbacks report. The Oracle fixture writes a file,
 * opens a query on a sandbox table, lets the engine run and then reads the table back with plain
 * SQL; some of its tests also capture the statements through the global monitor. A second fixture
 * calls the statement builder directly on an in-memory data set, so literals and conditions are
 * checked as text. The third drives the base engine over an in-memory data set and counts commit
 * requests and imported records. Google Test builds a new fixture object for every test, but
 * within one test the engine keeps its settings between runs, so loops must clear rows and lists
 * themselves.
 */
#include "dataset/memory_data_set.h"
#include "foundation/support/error_of.h"
#include "importlib/support/zip_builder.h"
#include "metadata/database/database.h"
#include "metadata/support/metadata_test.h"
#include "oracle/data_set.h"
#include "oracle/monitor.h"
#include "transfer/import/ora_import_engine.h"

#include <QFile>
#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;
using enum TFieldType;

// The file is closed when the local QFile goes out of scope, so the content is on disk before the
// caller hands the path to an engine. Writing to a name already in the folder replaces the old
// content, which lets repeated runs share "rows.csv". A failed open marks the test as failed but
// does not stop it.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

/// An engine on a table of the sandbox, with what it reported.
class TOraImportTest : public TMetadataTest {
protected:
    TOraImportTest()
    {
        Sandbox.Execute("CREATE TABLE IMPORTED (ID NUMBER(5) PRIMARY KEY, NAME VARCHAR2(20))");
        // The handlers set below capture this and append to the fixture's lists. Those lists are
        // not cleared by Run, so a test that runs more than once has to clear them or expect the
        // sum.
        Engine.Database = &Database;
        Engine.DestinationObjectName = "SCOTT.IMPORTED";
        Engine.ImportType = TImportType::itCSV;
        Engine.Delimiter = u';';
        // For CSV the number after the equals sign is the one-based position of the field in the
        // line, so "NAME=2" takes the text after the first delimiter.
        Engine.Map = QStringList{"ID=1", "NAME=2"};
        Engine.OnImportRecord = [this](TImportEngine&, const TImportRecord& record) { Records << record; };
        Engine.OnImportError = [this](TFennick3& reader) { Errors << reader.LastError(); };
        Engine.OnImportErrorAdv = [this](TFennick3& reader) { ValueErrors << reader.LastError(); };
    }

    // The table argument goes into the query as SQL text, so a mixed-case name must arrive with
    // its double quotes. It decides which fields the engine sees, while DestinationObjectName
    // decides which table the statements name; a test on another table sets both.
    void Run(const QByteArray& csv, const QString& table = "IMPORTED")
    {
        Engine.FileName = WriteFile(Folder, "rows.csv", csv);
        // The assignment destroys the data set of the previous run, and the engine is given a
        // plain pointer, so the pointer has to be set again before RunImport.
        DataSet = Database.OpenQueryDataSet("SELECT T.*, ROWID FROM " + table + " T");
        Engine.DataSet = DataSet.get();
        Engine.RunImport();
        Database.GetSession().Commit();
    }

    // Sorted by ID, because without an ORDER BY the server may return the rows in any order and
    // the list comparison would be unreliable.
    QList<QStringList> Imported() const { return Sandbox.Rows("SELECT ID, NAME FROM IMPORTED ORDER BY ID"); }

    QTemporaryDir Folder;
    TOraImportEngine Engine;
    std::unique_ptr<TOracleDataSet> DataSet;
    QList<TImportRecord> Records;
    // Takes the errors that cost a whole row, such as a value too long for its column. Errors
    // about a single value that is left out while its row goes on land in ValueErrors.
    QStringList Errors;
    QStringList ValueErrors;
};

TEST_F(TOraImportTest, ImportsTheSameRowsByStatementsAsByTheDataSet)
{
    for (const TImportModeType mode : {TImportModeType::imtSingleCommands, TImportModeType::imtUniversal}) {
        // The second mode imports the same IDs again, which the primary key would refuse if the
        // rows of the first were still there.
        Sandbox.Execute("DELETE FROM IMPORTED");
        Records.clear();
        Engine.ImportModeType = mode;
        // Skips the heading line "ID;NAME"; otherwise "ID" would be read as a value for the
        // numeric column.
        Engine.CSVSkipLines = 1;
        // The apostrophe must survive being written into a statement, and the quoted field must
        // keep its semicolon as data instead of being split into two fields.
        Run("ID;NAME\r\n1;Ann\r\n2;O'Brien\r\n3;\"a;b\"\r\n");
        const QList<QStringList> expected{{"1", "Ann"}, {"2", "O'Brien"}, {"3", "a;b"}};
        EXPECT_EQ(Imported(), expected) << EnumName(mode);
        EXPECT_EQ(Records.size(), 3) << EnumName(mode);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    }
}

TEST_F(TOraImportTest, ModesWithKeysMatchByAllKeyColumns)
{
    struct Case {
        TFennickMode Mode;
        QStringList Keys;
        QByteArray Rows;
        // Holds the expected reports, each an action code followed by the number of table rows it
        // touched. In the cases below 1 is an insert, 2 an update and 3 a delete, so {3, 2} means
        // that one line of the file deleted two rows. A line that changes nothing, such as
        // "7;Nobody" under qimUpdate, has no entry.
        QList<TImportRecord> Records;
        QList<QStringList> Table;
    };
    const Case cases[] = {
        // A row that matches nothing is inserted; one that matches two rows deletes both.
        {qimDeleteOrInsert, {"NAME"}, "9;Zoe\n0;Bob\n", {{1, 1}, {3, 2}}, {{"1", "Ann"}, {"9", "Zoe"}}},
        // Without a mapped key the condition matches nothing, so every row is inserted.
        {qimUpdateOrInsert, {"NOTE"}, "5;Eve\n", {{1, 1}}, {{"1", "Ann"}, {"2", "Bob"}, {"3", "Bob"}, {"5", "Eve"}}},
        {qimUpdate, {"ID"}, "2;Bert\n7;Nobody\n", {{2, 1}}, {{"1", "Ann"}, {"2", "Bert"}, {"3", "Bob"}}},
        // With two keys a row matches only where both agree; a row that shares one of them is left alone.
        {qimUpdate, {"ID", "NAME"}, "2;Ann\n3;Bob\n", {{2, 1}}, {{"1", "Ann"}, {"2", "Bob"}, {"3", "Bob"}}},
        {qimDeleteOrInsert,
         {"ID", "NAME"},
         "4;Bob\n2;Bob\n",
         {{1, 1}, {3, 1}},
         {{"1", "Ann"}, {"3", "Bob"}, {"4", "Bob"}}},
        // With every mapped column a key, a matched row still counts as updated.
        {qimUpdateOrInsert, {"ID"}, "1\n4\n", {{2, 1}, {1, 1}}, {{"1", "Ann"}, {"2", "Bob"}, {"3", "Bob"}, {"4", ""}}},
    };
    for (const Case& test : cases) {
        // The table is built anew for every case because this one needs a NOTE column, which no
        // map names, and because the cases change the rows they start from.
        Sandbox.Execute("DROP TABLE IMPORTED");
        Sandbox.Execute("CREATE TABLE IMPORTED (ID NUMBER(5) PRIMARY KEY, NAME VARCHAR2(20), NOTE VARCHAR2(9))");
        Sandbox.Execute("INSERT INTO IMPORTED (ID, NAME) VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Bob')");
        Records.clear();
        Errors.clear();
        Engine.ImportModeType = TImportModeType::imtSingleCommands;
        Engine.Options.ImportMode = test.Mode;
        Engine.Options.KeyColumns = test.Keys;
        // Rows without a semicolon hold an ID alone, so NAME is left out of the map. That makes
        // every mapped column a key and leaves the update nothing to assign.
        Engine.Map = test.Rows.contains(';') ? QStringList{"ID=1", "NAME=2"} : QStringList{"ID=1"};
        Run(test.Rows);
        EXPECT_EQ(Records, test.Records) << test.Rows.toStdString();
        EXPECT_EQ(Imported(), test.Table) << test.Rows.toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    }
}

TEST_F(TOraImportTest, EachRowIsOneInsertWithItsValuesAsLiterals)
{
    Sandbox.Execute("CREATE TABLE \"Other\" (ID NUMBER(5), NAME VARCHAR2(20))");
    QStringList inserts;
    // The monitor is set globally and its lambda refers to a local list, so it has to be taken off
    // before the test ends. Listening to the Before phase alone records a statement once, and does
    // so even when the server then refuses it.
    SetOracleMonitor([&](const TMonitorCall& call) {
        if (call.Phase == MonitorPhase::Before && call.SQL.startsWith("INSERT"))
            inserts << call.SQL;
    });
    Engine.ImportModeType = TImportModeType::imtSingleCommands;
    Run("1;O'Brien\n2;\n");
    // The same engine on another table and with other columns: the statements follow both.
    Engine.DestinationObjectName = "SCOTT.Other";
    // The map's order is turned round on purpose: the column list and the values must both follow
    // the map, giving ("NAME","ID") with ('x',3), and not the order of the table.
    Engine.Map = QStringList{"NAME=2", "ID=1"};
    // The query needs the quotes because the table was created with a mixed-case name. The engine
    // gets the bare "SCOTT.Other" and adds them itself, while the upper-case IMPORTED stays
    // unquoted in its statements.
    Run("3;x\n", "\"Other\"");
    SetOracleMonitor({});
    EXPECT_EQ(inserts, (QStringList{
                           R"(INSERT INTO SCOTT.IMPORTED ("ID","NAME") VALUES (1,'O''Brien'))",
                           R"(INSERT INTO SCOTT.IMPORTED ("ID","NAME") VALUES (2,''))",
                           R"(INSERT INTO SCOTT."Other" ("NAME","ID") VALUES ('x',3))",
                       }));
}

TEST_F(TOraImportTest, InsertNewSkipsOnlyRowsWhoseKeyExists)
{
    Sandbox.Execute("INSERT INTO IMPORTED VALUES (1, 'Ann')");
    Engine.ImportModeType = TImportModeType::imtSingleCommands;
    Engine.Options.ImportMode = qimInsertNew;
    Engine.Options.KeyColumns = QStringList{"ID"};
    // Three outcomes in one run: ID 1 exists, so its line is passed over with neither a record nor
    // an error; ID 2 is inserted; the third name has 34 characters for a column of 20, so the
    // server refuses that row.
    Run("1;Again\n2;Bob\n3;A name far too long for the column\n");
    EXPECT_EQ(Imported(), (QList<QStringList>{{"1", "Ann"}, {"2", "Bob"}}));
    EXPECT_EQ(Records, (QList<TImportRecord>{{1, 1}}));
    // A fatal check, since the lines below index the list and must not run when it is empty.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains("Line 3")) << Errors[0].toStdString();
    EXPECT_TRUE(Errors[0].contains("ORA-12899")) << Errors[0].toStdString();
}

TEST_F(TOraImportTest, LongValuesAreBoundAndNeverReplacedByAMarker)
{
    Sandbox.Execute("CREATE TABLE NOTES (ID NUMBER, BODY CLOB, SHORT VARCHAR2(10), DATA BLOB)");
    Engine.DestinationObjectName = "NOTES";
    Engine.ImportModeType = TImportModeType::imtSingleCommands;
    Engine.Map = QStringList{"ID=1", "BODY=2", "SHORT=3", "DATA=4"};
    // 5000 characters are more than a literal of 4000 can hold, so the value has to travel as a
    // bound variable.
    const QByteArray body(5000, 'x');
    // Written in hexadecimal, 1994 bytes are the longest literal; one more is bound.
    QStringList inserts;
    SetOracleMonitor([&](const TMonitorCall& call) {
        if (call.Phase == MonitorPhase::Before && call.SQL.startsWith("INSERT"))
            inserts << call.SQL;
    });
    // Row 1 binds a long BODY beside a short literal. Row 2 puts the long text into SHORT as well,
    // which takes 10 characters, so the server refuses it. Rows 3 and 4 leave BODY and SHORT empty
    // and differ by one byte of DATA: 1994 bytes make 3988 hexadecimal digits, and with the 12
    // characters of HEXTORAW('') that is exactly 4000.
    Run("1;" + body + ";ok\n2;" + body + ";" + body + "\n3;;;" + QByteArray(1994, 'y') + "\n4;;;"
            + QByteArray(1995, 'y') + "\n",
        "NOTES");
    EXPECT_EQ(Sandbox.Column("SELECT LENGTH(BODY) FROM NOTES WHERE ID = 1"), QStringList{"5000"});
    EXPECT_EQ(Sandbox.Column("SELECT SHORT FROM NOTES WHERE ID = 1"), QStringList{"ok"});
    EXPECT_EQ(Sandbox.Column("SELECT LENGTH(DATA) FROM NOTES WHERE ID > 2 ORDER BY ID"), (QStringList{"1994", "1995"}));
    SetOracleMonitor({});
    // Four statements for three stored rows: the monitor also saw the insert of row 2, which
    // failed afterwards and accounts for the single error below.
    ASSERT_EQ(inserts.size(), 4);
    // The byte 'y' is 79 in hexadecimal, so the literal of row 3 starts with repeated 79s. Row 4
    // must not contain HEXTORAW at all, as its value is bound.
    EXPECT_TRUE(inserts[2].contains("HEXTORAW('7979")) << inserts[2].left(80).toStdString();
    EXPECT_FALSE(inserts[3].contains("HEXTORAW(")) << inserts[3].left(80).toStdString();
    ASSERT_EQ(Errors.size(), 1) << Errors.join('\n').toStdString();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM NOTES WHERE BODY LIKE '%too long%'"), "0");
}

TEST_F(TOraImportTest, AKeyTextThatLooksLikeABoundNameIsMatchedAsText)
{
    // The long value is bound; the statement that deletes a matched row has only the key's text, which may hold
    // what reads like the name of that value. A server refuses a value bound to a name that its statement lacks.
    QList<qsizetype> deleteBinds;
    SetOracleMonitor([&](const TMonitorCall& call) {
        // A statement may come without a variable list, which counts as no binds.
        if (call.Phase == MonitorPhase::Before && call.SQL.startsWith("DELETE"))
            deleteBinds << (call.Variables ? call.Variables->Count() : 0);
    });
    Sandbox.Execute("CREATE TABLE NOTES (NAME VARCHAR2(20), BODY CLOB)");
    Engine.DestinationObjectName = "NOTES";
    Engine.ImportModeType = TImportModeType::imtSingleCommands;
    Engine.Options.ImportMode = qimDeleteOrInsert;
    Engine.Options.KeyColumns = QStringList{"NAME"};
    Engine.Map = QStringList{"NAME=1", "BODY=2"};
    const QByteArray body(5000, 'x');
    for (const QByteArray name : {"a:V1_b", "a:V10", "a:V1x"}) {
        SCOPED_TRACE(name.toStdString());
        // The first run finds no row with this name: its DELETE matches nothing and the row is
        // inserted with the bound body. The second run of the same line finds that row, deletes it
        // and inserts nothing, which also leaves the table empty for the next name.
        Run(name + ";" + body + "\n", "NOTES");
        EXPECT_EQ(Sandbox.Rows("SELECT NAME, LENGTH(BODY) FROM NOTES"),
                  (QList<QStringList>{{QString::fromLatin1(name), "5000"}}));
        Run(name + ";" + body + "\n", "NOTES");
        EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM NOTES"), "0");
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    }
    SetOracleMonitor({});
    // Three names with two runs each make six DELETE statements, and none of them may carry the
    // bound body.
    EXPECT_EQ(deleteBinds, (QList<qsizetype>{0, 0, 0, 0, 0, 0}));
}

TEST_F(TOraImportTest, DatesNumbersAndBytesReachTheServerAsTheyWereRead)
{
    Sandbox.Execute("CREATE TABLE EVENTS (ID NUMBER, AT DATE, PAY NUMBER(9,2), DATA RAW(10), CODE CHAR(3))");
    Engine.DestinationObjectName = "EVENTS";
    Engine.ImportModeType = TImportModeType::imtSingleCommands;
    Engine.Map = QStringList{"ID=1", "AT=2", "PAY=3", "DATA=4", "CODE=5"};
    // These formats describe the text in the file, not the session of the server. With them "1
    // 234,5" reads as 1234.5 and the first part of a date is its day.
    Engine.Formats.ShortDateFormat = "dd.mm.yyyy";
    Engine.Formats.DateSeparator = u'.';
    Engine.Formats.DecimalSeparator = u',';
    Engine.Formats.ThousandSeparator = u' ';
    // In the first line ABC goes into a RAW column as its bytes 41 42 43, and x is padded by the
    // server to the three characters of CHAR(3). The second line has a date and a number that
    // cannot be read, followed by two empty fields.
    Run("1;31.12.2009 14:05:09;1 234,5;ABC;x\n2;soon;lots;;\n", "EVENTS");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    // The date and the number that cannot be read are each logged; the row goes in without them.
    EXPECT_EQ(ValueErrors.size(), 2) << ValueErrors.join('\n').toStdString();
    EXPECT_EQ(Sandbox.Rows("SELECT ID, TO_CHAR(AT, 'YYYY-MM-DD HH24:MI:SS'), PAY, RAWTOHEX(DATA), CODE FROM EVENTS "
                           "ORDER BY ID"),
              (QList<QStringList>{{"1", "2009-12-31 14:05:09", "1234.5", "414243", "x  "}, {"2", "", "", "", ""}}));
}

TEST_F(TOraImportTest, AValueItsColumnCannotTakeIsLoggedAndTheRowGoesOnWithoutIt)
{
    Sandbox.Execute("CREATE TABLE FAULTS (ID NUMBER, N NUMBER, BORN DATE, AT DATE, SEEN DATE)");
    // The fields say how each value is written. A table's DATE column reads as a date-time, so a data set in memory
    // stands for columns of a date alone and of a time alone.
    TMemoryDataSet destination(
        {{"ID", ftInteger}, {"N", ftFloat}, {"BORN", ftDate}, {"AT", ftTime}, {"SEEN", ftDateTime}});
    destination.Open();
    // The test calls RunImport itself because Run would open a query on the table and put that in
    // place of this data set. Field types come from the data set in memory, while the statements
    // go to the real table FAULTS.
    Engine.DataSet = &destination;
    Engine.DestinationObjectName = "FAULTS";
    Engine.Formats.ShortDateFormat = "dd.mm.yyyy";
    Engine.Formats.DateSeparator = u'.';
    struct Case {
        QString Column;
        QByteArray Good;
        QByteArray Bad;
        QString Shown;
        QString Written;
        QString Message;
    };
    // For AT the input holds a date and a time, and the time alone is compared. The bad value for
    // SEEN has the right shape but names 31 February, so a check of the pattern would not be
    // enough to catch it.
    const Case cases[] = {
        {"N", "2.5", "x", "TO_CHAR(N)", "2.5", R"("x" is not valid floating point value.)"},
        {"BORN", "31.12.2009", "soon", "TO_CHAR(BORN, 'YYYY-MM-DD')", "2009-12-31", R"(Wrong date format "soon")"},
        {"AT", "31.12.2009 09:30", "half past nine", "TO_CHAR(AT, 'HH24:MI:SS')", "09:30:00",
         R"(Wrong date format "half past nine")"},
        {"SEEN", "31.12.2009 14:05:09", "31.02.2009 10:00", "TO_CHAR(SEEN, 'YYYY-MM-DD HH24:MI:SS')",
         "2009-12-31 14:05:09", R"(Wrong date format "31.02.2009 10:00")"},
    };
    // Both statement modes must treat a bad value alike, so the same four columns run through each
    // of them.
    for (const TImportModeType mode : {TImportModeType::imtSingleCommands, TImportModeType::imtBatchInsert}) {
        for (const Case& test : cases) {
            Sandbox.Execute("DELETE FROM FAULTS");
            Records.clear();
            ValueErrors.clear();
            Engine.ImportModeType = mode;
            Engine.Map = QStringList{"ID=1", test.Column + "=2"};
            Engine.FileName = WriteFile(Folder, "rows.csv", "1;" + test.Good + "\n2;" + test.Bad + "\n3;\n");
            Engine.RunImport();
            Database.GetSession().Commit();
            const QString what = EnumName(mode) + " " + test.Column;
            // The empty value is NULL without a word, as before.
            EXPECT_EQ(Sandbox.Rows("SELECT ID, " + test.Shown + " FROM FAULTS ORDER BY ID"),
                      (QList<QStringList>{{"1", test.Written}, {"2", ""}, {"3", ""}}))
                << what.toStdString();
            EXPECT_EQ(Records, (QList<TImportRecord>{{1, 1}, {1, 1}, {1, 1}})) << what.toStdString();
            EXPECT_EQ(ValueErrors.size(), 1) << what.toStdString();
            // The emptiness test comes first so that a missing message fails the check instead of
            // indexing an empty list. Comparing the end of the text leaves whatever precedes the
            // line number open.
            EXPECT_TRUE(!ValueErrors.isEmpty() && ValueErrors[0].endsWith(" - Line 2: " + test.Message))
                << what.toStdString() << ": " << ValueErrors.join('\n').toStdString();
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

TEST_F(TOraImportTest, ATruthValueIsWrittenAsYOrNAndAWholeNumberThatOnlyTheReaderTakesIsLogged)
{
    Sandbox.Execute("CREATE TABLE FLAGS (ID NUMBER, OK CHAR(1), K NUMBER)");
    TMemoryDataSet destination({{"ID", ftInteger}, {"OK", ftBoolean}, {"K", ftInteger}});
    destination.Open();
    Engine.DataSet = &destination;
    Engine.DestinationObjectName = "FLAGS";
    Engine.ImportModeType = TImportModeType::imtSingleCommands;
    Engine.Map = QStringList{"ID=1", "OK=2", "K=3"};
    Engine.FileName = WriteFile(Folder, "rows.csv", "1;True;5\n2;False;TRUE\n");
    Engine.RunImport();
    Database.GetSession().Commit();
    EXPECT_EQ(Sandbox.Rows("SELECT ID, OK, TO_CHAR(K) FROM FLAGS ORDER BY ID"),
              (QList<QStringList>{{"1", "Y", "5"}, {"2", "N", ""}}));
    ASSERT_EQ(ValueErrors.size(), 1);
    EXPECT_TRUE(ValueErrors[0].endsWith(R"( - Line 2: "TRUE" is not valid number value.)"))
        << ValueErrors[0].toStdString();
}

TEST_F(TOraImportTest, AMappedColumnThatTheDestinationLacksEndsTheRun)
{
    Engine.ImportModeType = TImportModeType::imtSingleCommands;
    Engine.Map = QStringList{"ID=1", "NAME=2"};
    // The query leaves out NAME although the map names it. This is an error of the setup rather
    // than of a row, so it is thrown out of RunImport instead of going to OnImportError.
    DataSet = Database.OpenQueryDataSet("SELECT ID, ROWID FROM IMPORTED");
    Engine.DataSet = DataSet.get();
    Engine.FileName = WriteFile(Folder, "rows.csv", "1;Ann\n");
    EXPECT_THAT(ErrorOf([&] { Engine.RunImport(); }),
                Contains("Column NAME is defined in the MAP is not found in the import destination"));
    // The run must stop before its first statement: the row had a usable ID and could otherwise
    // have been inserted without its name.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM IMPORTED"), "0");

    // A query has no table for the statements to name.
    Engine.DestinationObjectName.clear();
    DataSet = Database.OpenQueryDataSet("SELECT T.*, ROWID FROM IMPORTED T");
    Engine.DataSet = DataSet.get();
    EXPECT_THROW(Engine.RunImport(), EImportRunError);
    EXPECT_TRUE(Errors.isEmpty());
}

/// The statement of a row, built on a destination with fields of each kind.
class TStatementPartsTest : public testing::Test {
protected:
    TStatementPartsTest()
        : Destination({{"ID", ftInteger},
                       {"NAME", ftWideString},
                       {"BORN", ftDate},
                       {"SEEN", ftDateTime},
                       {"AT", ftTime},
                       {"DATA", ftBlob},
                       {"PAY", ftFloat}})
    {
        Engine.DataSet = &Destination;
        Engine.DestinationObjectName = "SCOTT.Mixed";
        Engine.Formats.ShortDateFormat = "dd.mm.yyyy";
        Engine.Formats.DateSeparator = u'.';
        Engine.Formats.DecimalSeparator = u',';
        Engine.Formats.ThousandSeparator = u' ';
    }

    // Puts the values straight into a row, so no file is read and no statement is sent; the
    // returned parts are plain text. The order of the pairs is the order of the columns in the
    // result.
    TImportStatementParts Build(const QList<std::pair<QString, QString>>& values)
    {
        TFennickRow row;
        for (const auto& [name, value] : values)
            row.Add(name).Value = value;
        return Engine.BuildStatementParts(row);
    }

    // Declared before the engine, which holds a pointer to it: members are destroyed in reverse
    // order, so the data set outlives the engine.
    TMemoryDataSet Destination;
    TOraImportEngine Engine;
};

TEST_F(TStatementPartsTest, WritesEachValueAsALiteralOfItsField)
{
    struct Case {
        QString Column;
        QString Value;
        QString Literal;
    };
    // The same kind of text gives different literals by field type: a ftDate drops the time, a
    // ftTime drops the date, and a ftDateTime keeps both. Times are written on the 12-hour clock,
    // so 14:05:09 becomes 02:05:09 pm and midnight 12:00:00 am. Text that cannot be read becomes
    // NULL, as do "2e" and "2e+", whose exponents have no digits. The bytes for DATA are given
    // with their length because the first one is zero and would end a C string.
    const Case cases[] = {
        {"NAME", "O'Brien", "'O''Brien'"},
        {"NAME", "", "''"},
        {"BORN", "31.12.2009", "TO_DATE('31-12-2009','DD-MM-YYYY')"},
        {"BORN", "soon", "NULL"},
        {"SEEN", "31.12.2009 14:05:09", "TO_DATE('31-12-2009 02:05:09 pm','DD-MM-YYYY HH:MI:SS A.M.')"},
        {"AT", "31.12.2009 09:30", "TO_DATE('09:30:00 am','HH:MI:SS A.M.')"},
        {"ID", "", "NULL"},
        {"ID", "seven", "NULL"},
        {"PAY", "1 234,5", "1234.5"},
        {"PAY", "-2,5e3", "-2.5e3"},
        {"PAY", "2e", "NULL"},
        {"PAY", "2e+", "NULL"},
        {"PAY", "+5", "+5"},
        {"PAY", "1e-3", "1e-3"},
        {"PAY", "1e+3", "1e+3"},
        // A date without its time is at midnight.
        {"SEEN", "31.12.2009", "TO_DATE('31-12-2009 12:00:00 am','DD-MM-YYYY HH:MI:SS A.M.')"},
        {"DATA", QString::fromLatin1("\x00\x1F\xAB", 3), "HEXTORAW('001FAB')"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Build({{test.Column, test.Value}}).Values, test.Literal) << test.Value.toStdString();

    // A literal holds 4000 characters at most, its doubled quotes included; a longer value is bound.
    const QString fits = QString(3992, u'x') + "'''";
    // 3992 letters, three quotes doubled to six and the two enclosing quotes make exactly 4000.
    EXPECT_EQ(Build({{"NAME", fits}}).Values.size(), 4000);
    // One letter more makes 4001, so the value may no longer appear as a quoted literal.
    const QString tooLong = QString(3993, u'x') + "'''";
    EXPECT_FALSE(Build({{"NAME", tooLong}}).Values.startsWith(u'\''));
}

TEST_F(TStatementPartsTest, KeyColumnsGoToTheConditionAndTheOthersToTheAssignments)
{
    Engine.Options.ImportMode = qimUpdate;
    // Written in lower case to show that a key finds its column in any letter case; the condition
    // still uses the destination's spelling "ID".
    Engine.Options.KeyColumns = QStringList{"id"};
    const TImportStatementParts parts = Build({{"ID", "7"}, {"NAME", "O'Brien"}});
    EXPECT_EQ(parts.Columns, "\"ID\",\"NAME\"");
    EXPECT_EQ(parts.Assignments, "\"NAME\" = 'O''Brien'");
    EXPECT_EQ(parts.Condition, "\"ID\" = 7");
    // The schema is all upper case and stays bare, while Mixed needs quotes, since Oracle folds
    // unquoted names to upper case.
    EXPECT_EQ(Engine.GetDestinationName(), "SCOTT.\"Mixed\"");
    // A map in another case names the destination's own columns.
    EXPECT_EQ(Build({{"id", "7"}, {"name", "x"}}).Columns, "\"ID\",\"NAME\"");

    // Rows are never matched by only some of their keys.
    TOraImportEngine other;
    other.DataSet = &Destination;
    other.Options.ImportMode = qimDelete;
    // The row below has no BORN. A condition on ID alone could delete rows that differ in the
    // missing key, so the builder gives "0 = 1", which is true for no row.
    other.Options.KeyColumns = QStringList{"ID", "BORN"};
    TFennickRow row;
    row.Add("ID").Value = "7";
    EXPECT_EQ(other.BuildStatementParts(row).Condition, "0 = 1");
}

/// The base engine over a data set in memory, which shows what the reader is told.
class TImportEngineTest : public testing::Test {
protected:
    TImportEngineTest() : Destination({{"ID", ftInteger}, {"NAME", ftWideString}})
    {
        Engine.ImportType = TImportType::itCSV;
        Engine.Delimiter = u',';
        Engine.Map = QStringList{"ID=1", "NAME=2"};
        Engine.DataSet = &Destination;
        // The base engine asks for commits through this callback; here the requests are merely
        // counted, as there is no session behind the data set.
        Engine.OnNeedCommit = [this](TFennick3&) { ++Commits; };
        Engine.OnImportRecord = [this](TImportEngine&, const TImportRecord&) { ++Imported; };
    }

    void Run(const QByteArray& content)
    {
        // Both counters start from zero at every run, so a test can compare the numbers of one run
        // without subtracting earlier ones.
        Commits = Imported = 0;
        Engine.FileName = WriteFile(Folder, "rows.csv", content);
        Engine.RunImport();
    }

    QTemporaryDir Folder;
    TMemoryDataSet Destination;
    TImportEngine Engine;
    int Commits = 0;
    int Imported = 0;
};

TEST_F(TImportEngineTest, AsksForCommitsByModeAndCommitType)
{
    struct Case {
        TImportModeType Mode;
        TCommitType Commit;
        int Commits;
    };
    const Case cases[] = {
        {TImportModeType::imtUniversal, TCommitType::ctCommitEachBlock, 3},
        {TImportModeType::imtUniversal, TCommitType::ctCommitWhenDone, 1},
        {TImportModeType::imtUniversal, TCommitType::ctCommitManually, 0},
        {TImportModeType::imtSingleCommands, TCommitType::ctCommitManually, 0},
        {TImportModeType::imtBatchInsert, TCommitType::ctCommitManually, 3},
        {TImportModeType::imtBatchInsert, TCommitType::ctCommitWhenDone, 3},
    };
    // With blocks of two, five rows ask for a commit after rows 2 and 4 and once more for the
    // remaining row, which gives the 3 in the table above. The batch cases expect that 3 under
    // both commit types listed for them.
    Engine.Options.CommitRecCount = 2;
    for (const Case& test : cases) {
        // Closing and opening again empties the data set in memory, so the record count below
        // belongs to this case alone.
        Destination.Close();
        Destination.Open();
        Engine.ImportModeType = test.Mode;
        Engine.Options.CommitType = test.Commit;
        Run("1,a\n2,b\n3,c\n4,d\n5,e\n");
        EXPECT_EQ(Commits, test.Commits) << EnumName(test.Mode) << " " << EnumName(test.Commit);
        // The statement modes leave the data set alone.
        EXPECT_EQ(Destination.RecordCount(), test.Mode == TImportModeType::imtUniversal ? 5 : 0);
    }
}

TEST_F(TImportEngineTest, ALimitCountsImportedRowsOnly)
{
    // A row without an ID is refused by the destination.
    Destination.Close();
    // The definitions are replaced while the data set is closed and take effect when it is opened
    // again.
    Destination.FieldDefs = {{.FieldName = "ID", .DataType = ftInteger, .Required = true}, {"NAME", ftWideString}};
    Destination.Open();
    Engine.Options.ImportAllRecords = false;
    Engine.Options.ImportRecCount = 2;
    // The first two lines have no readable number for the required ID and are refused. They do not
    // use up the limit of 2, so rows 1 and 2 still get in and row 3 is left out.
    Run("x,bad\ny,bad\n1,a\n2,b\n3,c\n");
    EXPECT_EQ(Destination.RecordCount(), 2);
    // ImportRecCount is still 2 here, and the run must ignore it once all records are asked for.
    Engine.Options.ImportAllRecords = true;
    Destination.Close();
    Destination.Open();
    Run("1,a\n2,b\n3,c\n");
    EXPECT_EQ(Destination.RecordCount(), 3);
}

TEST_F(TImportEngineTest, FixedWidthTextIgnoresTheDelimiterAndQuote)
{
    Engine.Map = QStringList{"ID=0;1", "NAME=1;4"};
    Engine.ImportType = TImportType::itTXT;
    Run("1,\"b\"\n");
    ASSERT_EQ(Destination.RecordCount(), 1);
    EXPECT_EQ(Destination.ValueAt(0, 1).ToString(), ",\"b\"");
    Engine.ImportType = TImportType::itCSV;
    // The same line read as CSV needs positions of fields again, and now the quotes are taken off,
    // leaving the bare letter.
    Engine.Map = QStringList{"ID=1", "NAME=2"};
    Destination.Close();
    Destination.Open();
    Run("1,\"b\"\n");
    EXPECT_EQ(Destination.ValueAt(0, 1).ToString(), "b");
}

TEST_F(TImportEngineTest, DoesNothingOnAClosedDataSet)
{
    bool called = false;
    Engine.OnBeforeImport = [&](TImportEngine&, TFennick3&) { called = true; };
    Destination.Close();
    // The run returns without an exception and without reaching OnBeforeImport, so a handler
    // cannot count on being called for every RunImport.
    Run("1,a\n");
    EXPECT_FALSE(called);
}

TEST_F(TImportEngineTest, FieldFormatsFollowTheVisibleDestinationFields)
{
    Engine.FieldFormats.Add("GONE");
    // A format names its field in any letter case, as a template written by hand may.
    Engine.FieldFormats.Add("name").CharCase = iccUpper;
    Engine.FieldFormats.Add("");
    Destination.FieldByName("ID").Visible = false;
    // Brings the formats into line with the fields that can be seen: the entries "GONE" and ""
    // name no field and are dropped, while "name" is kept with its settings for NAME. ID is hidden
    // and therefore missing from DestinationFields.
    Engine.LoadDestinationFields();
    EXPECT_EQ(Engine.DestinationFields, QStringList{"NAME"});
    ASSERT_EQ(Engine.FieldFormats.size(), 1);
    EXPECT_EQ(Engine.FieldFormats[0].CharCase, iccUpper);
}

TEST_F(TImportEngineTest, NormalizesNumbersByTheImportFormats)
{
    Engine.Formats.DecimalSeparator = u'.';
    Engine.Formats.ThousandSeparator = u' ';
    // The first pair states its type so that the plain brace lists after it can be deduced. "3,25"
    // shows that a comma is also taken as the decimal sign here, although the format names a
    // point.
    for (const auto& [text, number] : {std::pair{"1 234.5", "1234.5"}, {"3,25", "3.25"}, {"-7", "-7"}}) {
        // NormalizeNumberText rewrites its argument in place, so each text needs a copy that can
        // be changed.
        QString value = text;
        Engine.NormalizeNumberText(value);
        EXPECT_EQ(value, number) << text;
    }
}

TEST_F(TImportEngineTest, OnlyRowsThatChangeTheDestinationAreReported)
{
    // The row with ID 1 is already there, so the first line of the file must be passed over in
    // silence and the second is the one insert to be reported.
    Destination.AppendRecord({1, "a"});
    Engine.Options.ImportMode = qimInsertNew;
    Engine.Options.KeyColumns = QStringList{"ID"};
    QList<int> actions;
    // Replaces the handler of the fixture, so the Imported counter stays at zero in this test.
    Engine.OnImportRecord = [&](TImportEngine&, const TImportRecord& record) { actions << record.Action; };
    Run("1,a\n2,b\n");
    EXPECT_EQ(actions, QList<int>{int(ImportAction::Inserted)});
    EXPECT_EQ(Destination.RecordCount(), 2);
}

TEST_F(TImportEngineTest, ADbfTableGivesItsDeletedRecordsOnlyWhenAsked)
{
    // Three records of one character field, the second of them deleted.
    const QByteArray table =
        QByteArray("\x03\0\0\0\x03\0\0\0\x41\0\x03\0", 12).leftJustified(32, 0)
        + (QByteArray("NAME").leftJustified(11, 0) + 'C' + QByteArray(4, 0) + char(2)).leftJustified(32, 0) + "\r"
        + " a1*b2 c3\x1A";
    Engine.ImportType = TImportType::itDBF;
    // A DBF field is mapped by its name in the table, not by a position.
    Engine.Map = QStringList{"NAME=NAME"};
    // Each record in the bytes above is one mark followed by two characters: a blank marks a live
    // record and a star a deleted one. So "*b2" may appear only in the second pass. Both passes
    // read the same bytes.
    for (const auto& [skipsDeleted, rows] : {std::pair{true, "a1 c3"}, std::pair{false, "a1 b2 c3"}}) {
        Destination.Close();
        Destination.Open();
        Engine.DBFSkipDeleted = skipsDeleted;
        Engine.FileName = WriteFile(Folder, "t.dbf", table);
        Engine.RunImport();
        QStringList names;
        for (int row = 0; row < Destination.RecordCount(); ++row)
            names << Destination.ValueAt(row, 1).ToString();
        EXPECT_EQ(names.join(' '), rows) << skipsDeleted;
    }
}

TEST_F(TImportEngineTest, EachDocumentSourceReadsItsOwnTableAndSkipsItsOwnLines)
{
    const auto names = [this] {
        QStringList found;
        for (int row = 0; row < Destination.RecordCount(); ++row)
            found << Destination.ValueAt(row, 1).ToString();
        return found.join(' ');
    };
    // Opens the destination afresh, so the returned names come from this source alone. The other
    // settings of the engine stay as the previous source left them, which the later checks rely
    // on.
    const auto run = [&](TImportType type, const QString& file) {
        Destination.Close();
        Destination.Open();
        Engine.ImportType = type;
        Engine.FileName = file;
        Engine.RunImport();
        return names();
    };
    // The second table of a page, below the line skipped.
    Engine.Map = QStringList{"NAME=1"};
    // Tables are counted from one, so 2 passes over the table holding "no". The skipped line is
    // the heading row of the chosen table.
    Engine.HTMLTableNumber = 2;
    Engine.HTMLSkipLines = 1;
    EXPECT_EQ(run(TImportType::itHTML,
                  WriteFile(Folder, "t.html",
                            "<table><tr><td>no</td></tr></table>"
                            "<table><tr><td>head</td></tr><tr><td>a</td></tr><tr><td>b</td></tr></table>")),
              "a b");
    // The text of each node's sub-nodes as the location of its data.
    Engine.Map = QStringList{"NAME=3"};
    Engine.XMLDocXPath = QString("//i");
    Engine.XMLDocDataLocation = tlSubNodes;
    // Both i nodes still give a row with this setting at 1, as the expected "x y" shows.
    Engine.XMLDocSkipLines = 1;
    EXPECT_EQ(run(TImportType::itXMLDoc, WriteFile(Folder, "t.xml", "<r><i><n>x</n></i><i><n>y</n></i></r>")), "x y");
    // The second table of a document.
    const auto table = [](const QByteArray& text) {
        return "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>" + text + "</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
    };
    Engine.Map = QStringList{"NAME=1"};
    // The skip counts for HTML and XML are still 1 at this point. The chosen table has a single
    // row, so it would come out empty if either of them were applied to this source too.
    Engine.DocxTableNumber = 2;
    EXPECT_EQ(run(TImportType::itDocx,
                  WriteFile(Folder, "t.docx",
                            test::MakeZip({{"word/document.xml", "<w:document><w:body>" + table("first")
                                                                     + table("second") + "</w:body></w:document>"}}))),
              "second");
}

TEST_F(TImportEngineTest, AnXmlFieldTagWithBothNamesIsNamedByItsAttrName)
{
    Engine.FileName = WriteFile(Folder, "rows.xml",
                                "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                "<FIELD FieldName=\"OTHER\" attrname=\"ID\" fieldtype=\"i4\"/>"
                                "</FIELDS></METADATA><ROWDATA/></DATAPACKET>");
    QStringList names;
    // Reads the names from the file's metadata alone: FileName is enough, no import type is set
    // and ROWDATA may be empty.
    Engine.GetXMLFieldNames(&names);
    EXPECT_EQ(names, QStringList{"ID"});
}

TEST_F(TImportEngineTest, XmlFieldTagsNeedAName)
{
    Engine.FileName =
        WriteFile(Folder, "rows.xml",
                  "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                  "<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD FieldName=\"NAME\" fieldtype=\"string\"/>"
                  "</FIELDS></METADATA><ROWDATA/></DATAPACKET>");
    QStringList names;
    Engine.GetXMLFieldNames(&names);
    // Either attribute can name a field when the other is missing, and the names keep the order of
    // the tags.
    EXPECT_EQ(names, (QStringList{"ID", "NAME"}));

    Engine.FileName = WriteFile(Folder, "bad.xml",
                                "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                "<FIELD fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>");
    names.clear();
    try {
        Engine.GetXMLFieldNames(&names);
        // Reached when nothing was thrown. It records a failure without throwing, so the missing
        // error cannot pass unnoticed; the catch is written out because the message is checked as
        // well as the type.
        ADD_FAILURE() << "no error";
    } catch (const EError& error) {
        EXPECT_EQ(error.Message(), "Error reading XML file");
    }
}

} // namespace
} // namespace quillon
