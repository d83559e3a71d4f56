/*
 * Drives the text importer over small files and checks what reaches the table, list or grid, along
 * with the events, the commits, the error log, the converted values and the saved options. Rows
 * are compared as one text, with a bar between fields and a blank between rows. A test sets
 * options, calls Use or Prepare, then Execute. Where it runs the same importer again, the rows,
 * options and subscriptions of the earlier run are still there. Field formats and the script
 * engine are also tested directly, without a file.
 */
#include "foundation/ini_file.h"
#include "foundation/program_info.h"
#include "importlib/support/import_test.h"
#include "importlib/text/text_importer.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace quillon::test {
namespace {

using enum TFieldType;

// GoogleTest builds the fixture anew for each test, so nothing passes from one test to another.
// Within a test, its table, importer and commit list are shared by all runs.
class Import : public testing::Test {
protected:
    // Points the shared importer at a new file and maps the sources to the table's first columns
    // in order. It may be called repeatedly in a test: it puts back the file, the data set and the
    // map, but keeps the rows already in m_table, which the update tests fill beforehand.
    void Use(const QByteArray& lines, const QStringList& sources = {"1", "2"})
    {
        Prepare(m_importer, TempFile("rows.csv", lines), m_table, sources);
    }

    void SetUp() override
    {
        m_importer.Comma = u';';
        // Notes how many rows were imported when a commit was asked for. {2, 4, 5} thus means
        // three requests, after the second, fourth and fifth imported row.
        m_importer.OnNeedCommit.Subscribe([this] { m_commits << m_importer.ImportedRecs(); });
    }

    // Makes the table itself reject a row, as a database would, by throwing just before the post.
    // The subscription stays for all later runs of the test.
    void Refuse(int id)
    {
        m_table.BeforePost.Subscribe([id](TDataSet& table) {
            if (table.Field(0).AsInteger() == id)
                throw EError("refused");
        });
    }

    /// The columns K and V under their captions, holding a|one and b|two.
    static void FillKeyValueCells(TStringGridModel& cells)
    {
        // Cover takes the highest column and row index, not counts: this makes two columns and
        // three rows, the captions included.
        cells.Cover(1, 2);
        cells.ColStrings(0).AssignFrom({"K", "a", "b"});
        cells.ColStrings(1).AssignFrom({"V", "one", "two"});
    }

    /// Reads the two fields of each line, separated by semicolons, with the grid's captions in its first row.
    static void PrepareForGrid(TFennick3ASCII& importer, const QString& file, TDataSet& table, TStringGridModel& cells)
    {
        Prepare(importer, file, table, {"1", "2"});
        importer.Comma = u';';
        importer.StringGrid = &cells;
        // Row 0 names the columns, so that the map and the keys can speak of K and V, and the data
        // begins at row 1.
        importer.GridCaptionRow = 0;
    }

    /// The rows where the import wrote them: the list's items, the grid's cells below their captions, else the table.
    static QString RowsWritten(TFennickDestination destination, const TDataSet& table, const TListViewModel& list,
                               const TStringGridModel& cells)
    {
        // The two loops run for the list and the string grid alone. For a data set or a DB grid
        // nothing is collected, and the rows are read from the table, which a DB grid writes
        // through to.
        QStringList found;
        for (const QStringList& item : destination == qidListView ? list.Items : QList<QStringList>())
            found << item.join('|');
        for (int row = 1; destination == qidStringGrid && row < cells.RowCount; ++row)
            found << cells.CellText(0, row) + '|' + cells.CellText(1, row);
        return found.isEmpty() ? RowsOf(table) : found.join(' ');
    }

    // Declared before the importer, which points to it, so that it is destroyed after the
    // importer.
    TMemoryDataSet m_table{{{"ID", ftInteger}, {"NAME"}}};
    TFennick3ASCII m_importer;
    QList<int> m_commits;
};

// Runs the same four rows against a|one and b|two in each mode. The key A finds a, as keys match
// in any letter case, and an update writes the key too, giving A|new. Without duplicates d|two is
// dropped, because b already has the value two, while e|TWO stays, because that comparison heeds
// letter case. Insert-all ignores AllowDuplicates: d|two goes in although it is false.
TEST_F(Import, EveryModeDoesTheSameAtEveryDestination)
{
    struct Case {
        TFennickMode Mode;
        bool AllowDuplicates;
        QString Rows;
    };
    // The quotes around x;y keep its semicolon from splitting the field.
    const QString file = TempFile("rows.csv", "A;new\nc;\"x;y\"\nd;two\ne;TWO");
    for (const auto& [mode, allowDuplicates, rows] : {
             Case{qimInsertAll, false, "a|one b|two A|new c|x;y d|two e|TWO"},
             Case{qimInsertNew, true, "a|one b|two c|x;y d|two e|TWO"},
             Case{qimInsertNew, false, "a|one b|two c|x;y e|TWO"},
             Case{qimUpdate, true, "A|new b|two"},
             Case{qimUpdateOrInsert, false, "A|new b|two c|x;y e|TWO"},
             Case{qimDelete, true, "b|two"},
             Case{qimDeleteOrInsert, false, "b|two c|x;y e|TWO"},
         }) {
        // Table, list and grid are built anew for each run, as every mode but the plain inserts
        // changes or removes the rows it starts from.
        for (const TFennickDestination destination : {qidDataSet, qidDBGrid, qidListView, qidStringGrid}) {
            TMemoryDataSet table({{"K"}, {"V"}}, {{"a", "one"}, {"b", "two"}});
            TDBGridModel grid;
            grid.DataSet = &table;
            // The grid's columns stand in the reverse order of the table's fields, so a writer
            // that went by position instead of by name would swap K and V.
            grid.Columns = {{"V", "v"}, {"K", "k"}};
            TListViewModel list;
            list.Columns = {"K", "V"};
            list.Items = {{"a", "one"}, {"b", "two"}};
            TStringGridModel cells;
            FillKeyValueCells(cells);

            TFennick3ASCII importer;
            PrepareForGrid(importer, file, table, cells);
            importer.ImportDestination = destination;
            importer.DBGrid = &grid;
            importer.ListView = &list;
            importer.ImportMode = mode;
            importer.AllowDuplicates = allowDuplicates;
            importer.KeyColumns = {"K"};
            int posts = 0;
            importer.OnAfterPost.Subscribe([&](TFennickRow&) { ++posts; });
            importer.Execute();

            EXPECT_EQ(RowsWritten(destination, table, list, cells), rows) << int(mode) << " " << int(destination);
            // Rows that a mode skips count too: a plain update changes one row of the four, yet
            // reports four posts and four imported rows.
            EXPECT_EQ(posts, 4);
            EXPECT_EQ(importer.ImportedRecs(), 4);
        }
    }
}

// The map fills ID and NAME only. The constant for NAME replaces the a and b read from the file,
// KIND gets its constant, and N starts at the generator's own value and grows by the step: 10,
// then 10 + 5 = 15.
TEST_F(Import, ConstantsAndCountersFillTheColumnsThatTheMapLeavesOut)
{
    TMemoryDataSet table({{"ID", ftInteger}, {"NAME"}, {"KIND"}, {"N", ftInteger}});
    Prepare(m_importer, TempFile("rows.csv", "1;a\n2;b"), table, {"1", "2"});
    // A format of a column that the destination lacks, as a template of another table has, is passed over.
    // A format names its column in any letter case.
    m_importer.FieldFormats = {{.FieldName = "KIND", .ConstantValue = "c"},
                               {.FieldName = "N", .GeneratorValue = 10, .GeneratorStep = 5},
                               {.FieldName = "GONE", .ConstantValue = "g"},
                               {.FieldName = "name", .ConstantValue = "z"}};
    m_importer.Execute();
    EXPECT_EQ(RowsOf(table), "1|z|c|10 2|z|c|15");
}

TEST_F(Import, KeyColumnsAreNamedInAnyLetterCase)
{
    // A row that only repeats the other columns of a row already there is a duplicate, whatever its key.
    TMemoryDataSet table({{"K"}, {"V"}}, {{"a", "one"}, {"b", "two"}});
    // With k taken for K, a;new is skipped for its key. The key c is new, but its value two
    // repeats that of b, so the row is dropped as a duplicate. Only d;three is left to add.
    Prepare(m_importer, TempFile("rows.csv", "a;new\nc;two\nd;three"), table, {"1", "2"});
    m_importer.ImportMode = qimInsertNew;
    m_importer.AllowDuplicates = false;
    m_importer.KeyColumns = {"k"};
    m_importer.Execute();
    EXPECT_EQ(RowsOf(table), "a|one b|two d|three");
}

// The key text 1,000 must be converted to the field's integer 1000 before the lookup. Compared as
// it is written, it would miss the row already there, and a second one would be inserted.
TEST_F(Import, KeysAreReadByTheFormatsOfTheRun)
{
    m_table.AppendRecord({1000, "old"});
    Use("id;name\n1,000;new\n2;\"a;b\"");
    // Passes over the captions of the file, which would otherwise be read as a row and count
    // towards the imported ones.
    m_importer.SkipFirstRows = 1;
    m_importer.ImportMode = qimUpdateOrInsert;
    m_importer.KeyColumns = {"id"};
    EXPECT_TRUE(m_importer.Execute());
    EXPECT_EQ(RowsOf(m_table), "1000|new 2|a;b");
    // One commit for the whole run, after both the updated and the inserted row.
    EXPECT_EQ(m_commits, QList{2});
}

// Two kinds of failure are told apart. A row that the table refuses is lost, whereas a value that
// does not convert is left null, shown as a dash, and its row is still posted. Both get a line in
// the log, and the run goes on.
TEST_F(Import, GoesOnAfterARefusedRowAndABadValueAndLogsBoth)
{
    Use("1;a\n2;b\nx;c");
    Refuse(2);
    m_importer.ErrorLog = true;
    m_importer.RewriteErrorLogFile = false;
    m_importer.Execute();
    EXPECT_EQ(RowsOf(m_table), "1|a -|c");
    EXPECT_EQ(m_importer.ErrorCount(), 1);
    // The run switches the table's controls off. They must be on again afterwards, also when rows
    // have failed.
    EXPECT_FALSE(m_table.ControlsDisabled());
    EXPECT_THAT(ReadBytes(GetDataFolder() + "error.log").toStdString(),
                testing::MatchesRegex(".* - Import process started\r\n\r\n[0-9:]{12} - Line 2: refused\r\n"
                                      "[0-9:]{12} - Line 3: \"x\" is not valid integer value.\r\n\r\n"
                                      ".* - Import process finished\r\n1 error\\(s\\) found\r\n\r\n"));
    // It holds the rejected values, so it is the user's alone, as the other logs are.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(GetDataFolder() + "error.log").constData(), &info), 0);
    // Read and write for the owner, nothing for group and others. The mask removes the bits that
    // tell the file type.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // RewriteErrorLogFile is still false, so this run adds its text after that of the first, and
    // the word is found twice.
    m_importer.Execute();
    EXPECT_EQ(ReadBytes(GetDataFolder() + "error.log").count("started"), 2);

    // Rewritten, the log holds this run alone, however long the old one was.
    WriteBytes(GetDataFolder() + "error.log", QByteArray(10'000, '#'));
    m_importer.RewriteErrorLogFile = true;
    m_importer.Execute();
    const QByteArray rewritten = ReadBytes(GetDataFolder() + "error.log");
    EXPECT_EQ(rewritten.count("started"), 1);
    // Writing over the old file without cutting it would leave number signs behind the new text,
    // since the 10,000 of them are far longer than it.
    EXPECT_FALSE(rewritten.contains('#'));
    EXPECT_TRUE(rewritten.endsWith("1 error(s) found\r\n\r\n"));
}

// Commits come after every CommitRecCount counted rows, and once more at the end if rows are still
// uncommitted. CommitAfterDone puts a single one at the end instead.
TEST_F(Import, CommitsAndStopsByTheCountedRows)
{
    struct Case {
        QByteArray Lines;
        int Limit;
        bool AfterDone;
        QList<int> Commits;
        /// While the errors are logged, a failed row counts as well.
        bool Logged = false;
    };
    // Subscribed once, before the loop, and in force for all cases: a row with the ID 9 fails in
    // each of them.
    Refuse(9);
    m_importer.CommitRecCount = 2;
    // Makes the rows that hold only a semicolon vanish from the count. In the fourth case the
    // commits are therefore at 2 and 3, not at 2 and 4.
    m_importer.ImportEmptyRows = false;
    // Five rows give 2, 4 and a last commit at 5, while four rows need none at the end. Unlogged,
    // the failed 9 does not count, so a limit of 3 still imports 1, 2 and 3. Logged, it does: 9
    // and 1 fill the first pair with one row imported, 9 and 2 the second, and 3 is left for the
    // end, giving {1, 2, 3}. With a limit of 3 that run stops at the second 9, giving {1, 1}.
    for (const auto& [lines, limit, afterDone, commits, logged] :
         {Case{"1\n2\n3\n4\n5", 0, false, {2, 4, 5}}, Case{"1\n2\n3\n4", 0, false, {2, 4}},
          Case{"1\n2\n3", 0, true, {3}}, Case{"1\n2\n3\n;", 0, false, {2, 3}}, Case{"9\n1\n2\n3\n4", 3, false, {2, 3}},
          Case{";\n1\n2", 1, false, {1}}, Case{"9\n1\n9\n2\n3", 0, false, {1, 2, 3}, true},
          Case{"9\n1\n9\n2\n3", 3, false, {1, 1}, true}}) {
        Use(lines);
        // The importer goes on using the same list, so it is emptied for each case. The table is
        // not, as only the commits are compared here.
        m_commits.clear();
        m_importer.ErrorLog = logged;
        m_importer.ImportRecCount = limit;
        m_importer.CommitAfterDone = afterDone;
        m_importer.Execute();
        EXPECT_EQ(m_commits, commits) << lines.data();
    }
    // Without a count, Commit When Done commits once at the end, and otherwise nothing is committed.
    m_importer.ErrorLog = false;
    m_importer.CommitRecCount = 0;
    m_importer.ImportRecCount = 0;
    for (const bool afterDone : {true, false}) {
        Use("1\n2\n3");
        m_commits.clear();
        m_importer.CommitAfterDone = afterDone;
        m_importer.Execute();
        if (afterDone) {
            EXPECT_EQ(m_commits, QList<int>{3});
        } else {
            EXPECT_TRUE(m_commits.isEmpty());
        }
    }
}

// The record event comes after the row is written and counted, so a cancelled run keeps the rows
// written so far. They are left uncommitted, though CommitAfterDone or a count might have asked
// for it.
TEST_F(Import, CancelStopsWithoutACommitUnlessTheHostGoesOn)
{
    Use("1\n2\n3");
    m_importer.OnImportRecord.Subscribe([this] { m_importer.Cancel(); });
    // Cancel is asked for at each row, and the host overrules it at the first. At the second row
    // the count is 2, goOn becomes false, and row 3 is not reached.
    m_importer.OnImportCancel.Subscribe([this](bool& goOn) { goOn = m_importer.ImportedRecs() == 1; });
    m_importer.Execute();
    EXPECT_EQ(RowsOf(m_table), "1| 2|");
    EXPECT_TRUE(m_commits.isEmpty());
}

// A cancel must end the run it was called in and leave no trace in the importer. Otherwise the
// second run would stop at once or after its first row.
TEST_F(Import, ACancelledRunStopsAtEveryDestinationAndTheNextOneGoesWhole)
{
    Use("1\n2\n3");
    bool cancels = true;
    m_importer.OnImportRecord.Subscribe([&] {
        if (cancels)
            m_importer.Cancel();
    });
    m_importer.Execute();
    EXPECT_EQ(RowsOf(m_table), "1|");
    cancels = false;
    m_importer.Execute();
    // The first 1 is from the cancelled run, the other three rows from the whole one.
    EXPECT_EQ(RowsOf(m_table), "1| 1| 2| 3|");

    QStringList seen;
    // The record handler no longer cancels, so here the run is stopped from within the event that
    // hands the row to the host. It must not see the second row.
    m_importer.ImportDestination = qidUserDefined;
    m_importer.OnUserDefinedImport.Subscribe([&](TFennickRow& row) {
        seen << row.Items[0].Value;
        m_importer.Cancel();
    });
    m_importer.Execute();
    EXPECT_EQ(seen, QStringList{"1"});
}

// Leaving an empty row out must not shift the line numbers in messages: the bad x stands in the
// third line of the file, although it is the second row imported.
TEST_F(Import, AnEmptyRowThatIsLeftOutStillTakesItsLine)
{
    Use("1;a\n;\nx;b\n;");
    m_importer.ImportEmptyRows = false;
    m_importer.Execute();
    EXPECT_EQ(RowsOf(m_table), "1|a -|b");
    EXPECT_THAT(m_importer.LastError(), Contains("Line 3: \"x\""));
    // The file has four lines, and after the run the number stands one past the last of them.
    EXPECT_EQ(m_importer.CurrentLine(), 5);
}

// The host's 50 is kept, although the file has just three rows, so the importer does not replace
// it by a count of its own.
TEST_F(Import, TheHostMayTellHowManyRowsToExpect)
{
    Use("1\n2\n3");
    m_importer.OnGetTotalRecCount.Subscribe([this] { m_importer.TotalRecCount = 50; });
    m_importer.Execute();
    EXPECT_EQ(m_importer.TotalRecCount, 50);
    // A limit on the rows also bounds the expected total, which brings the host's 50 down to 10.
    m_importer.ImportRecCount = 10;
    m_importer.Execute();
    EXPECT_EQ(m_importer.TotalRecCount, 10);
}

// The folder is removed first, because one left by an earlier run would hide a failure to make it.
// Both logs and the folder of inside it have to be made.
TEST_F(Import, ALogInAFolderOfItsOwnEndsWithItsVerdict)
{
    // A name with a folder is taken as it stands, and a missing folder is made.
    QDir(TempPath("logs")).removeRecursively();
    const QString log = TempPath("logs/of/import.log");
    Use("1;a\n2;b");
    m_importer.ErrorLog = true;
    m_importer.ErrorLogFileName = log;
    m_importer.Execute();
    EXPECT_THAT(ReadBytes(log).toStdString(),
                testing::MatchesRegex(".* - Import process started\r\n\r\n.* - Import process finished\r\n"
                                      "No error found\r\n\r\n"));
}

// An error before the first row is no row error: it ends the run and leaves Execute. What was
// opened must still be closed, so the end event comes once and the log gets its last lines.
TEST_F(Import, TheHostHearsTheEndOfARunThatFailedAndTheLogGetsItsVerdict)
{
    const QString log = TempPath("failed.log");
    Use("1;a\n2;b");
    m_importer.ErrorLog = true;
    m_importer.ErrorLogFileName = log;
    m_importer.OnBeforeImport.Subscribe([] { throw EError("not now"); });
    int ends = 0;
    m_importer.OnAfterImport.Subscribe([&] { ++ends; });
    EXPECT_THROW(m_importer.Execute(), EError);
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(ReadBytes(log).toStdString(), testing::HasSubstr(" - Import process finished\r\n"));
}

// The host has two ways to refuse. Setting accept to false drops the row without an error, as for
// ID 1. Throwing from the field check rejects just the value: row 2 is written with a null NAME,
// and the message is kept with its line.
TEST_F(Import, HostMayRefuseRowsAndValuesOrTakeTheRowsItself)
{
    Use("1;a\n2;b");
    m_importer.OnBeforePost.Subscribe(
        [](TFennickRow& row, bool& accept) { accept = row.ColByName("ID")->Value != "1"; });
    m_importer.OnImportCheckField.Subscribe([](TField&, const QString& text) {
        if (text == "b")
            throw EError("no b");
    });
    m_importer.Execute();
    EXPECT_EQ(RowsOf(m_table), "2|-");
    EXPECT_THAT(m_importer.LastError(), Contains("Line 2: no b"));

    QStringList seen;
    m_importer.ImportDestination = qidUserDefined;
    // With a destination of the host's own, a map may name a column that exists nowhere, here ANY
    // with the second field of the file.
    m_importer.Map = {"ANY=2"};
    m_importer.OnUserDefinedImport.Subscribe([&](TFennickRow& row) { seen << row.Items[0].Value; });
    m_importer.Execute();
    // The b arrives although the field check above is still subscribed and would refuse it.
    EXPECT_EQ(seen, QStringList({"a", "b"}));
    // Rows handed to the host are not counted as imported, as the importer has written none.
    EXPECT_EQ(m_importer.ImportedRecs(), 0);
}

// The importer looks up the key and opens the table for an edit or for a new record, and the
// handler fills and posts it. Row 1 is found and edited, row 2 is inserted. The capitals prove
// that the values are the handler's and not the importer's.
TEST_F(Import, AHostThatWritesTheRowsGetsTheModesStepAndWritesTheValues)
{
    m_table.AppendRecord({1, "x"});
    Use("1;a\n2;b");
    m_importer.ImportMode = qimUpdateOrInsert;
    m_importer.KeyColumns = {"ID"};
    m_importer.HostWritesRows = true;
    m_importer.OnAfterPost.Subscribe([this](TFennickRow& row) {
        // The handler relies on the record that the importer has opened and leaves the table alone
        // where there is none.
        if (!m_table.IsEditing())
            return;
        m_table.FieldByName("ID").SetValue(row.ColByName("ID")->Value.toInt());
        m_table.FieldByName("NAME").SetValue(row.ColByName("NAME")->Value.toUpper());
        m_table.Post();
    });
    m_importer.Execute();
    EXPECT_EQ(RowsOf(m_table), "1|A 2|B");
}

TEST_F(Import, AKeyThatTheMapLeavesOutFailsEveryRowOfADBGrid)
{
    // A data set finds no row by it, so every row is new; a grid's rows fail.
    TMemoryDataSet table({{"K"}, {"V"}}, {{"a", "one"}});
    TDBGridModel grid;
    grid.DataSet = &table;
    grid.Columns = {{"K", "k"}, {"V", "v"}};
    Prepare(m_importer, TempFile("rows.csv", "a;new"), table, {"1"});
    // Replaces the map made by Prepare, so K, though it is the key, has no source in the file.
    m_importer.Map = {"V=2"};
    m_importer.DBGrid = &grid;
    m_importer.ImportMode = qimUpdateOrInsert;
    m_importer.KeyColumns = {"K"};
    m_importer.Execute();
    EXPECT_EQ(RowsOf(table), "a|one -|new");
    m_importer.ImportDestination = qidDBGrid;
    m_importer.Execute();
    // The text is the same as before: the failed row of the second run has added nothing.
    EXPECT_EQ(RowsOf(table), "a|one -|new");
    EXPECT_THAT(m_importer.LastError(), Contains("Line 1: A key column is missing from the map"));
}

// Each case breaks one setting of a working importer and expects Execute to throw the exact
// message for it. The checks have to come before the first write, or the table would not be empty
// at the end.
TEST_F(Import, FaultySettingsAreRefusedBeforeAnythingChanges)
{
    using Case = std::pair<std::function<void()>, QString>;
    for (const auto& [spoil, message] : {
             Case{[&] { m_importer.DataSet = nullptr; }, "DataSet is not defined"},
             Case{[&] { m_importer.SetFileName("/no.csv"); }, "File /no.csv does not exist"},
             Case{[&] { m_importer.Map.clear(); }, "Map is empty"},
             Case{[&] { m_importer.Map = {"X=1"}; },
                  "Column X is defined in the MAP is not found in the import destination"},
             Case{[&] { m_importer.Map = {"ID=A"}; }, "Missing definition of map"},
             Case{[&] { m_importer.ImportMode = qimUpdate; }, "Key columns are not defined"},
             Case{[&] { m_importer.KeyColumns = {"X"}; }, "Key column X is not found in the import destination"},
             // The destinations other than a data set, without what they write into; each case sets its own.
             Case{[&] { m_importer.ImportDestination = qidDBGrid; }, "DBGrid is not defined"},
             Case{[&] { m_importer.ImportDestination = qidListView; }, "ListView is not defined"},
             Case{[&] { m_importer.ImportDestination = qidStringGrid; }, "StrinGrid is not defined"},
         }) {
        // Prepares the importer again before each fault, so that a missing file, data set or map
        // of an earlier case does not hide the fault under test.
        Use("1;a");
        spoil();
        EXPECT_EQ(ErrorOf([&] { m_importer.Execute(); }), message);
    }
    // Checked once, after all the cases, as a row written by any of them would still be there.
    EXPECT_TRUE(m_table.IsEmpty());
}

// Calls the conversion directly, without a file or a table, so that a text and its field type
// alone decide the result.
TEST_F(Import, ConvertsTextsByFieldType)
{
    struct Case {
        TFieldType Type;
        QString Text;
        QString Value;
    };
    // Separators that differ from the usual ones show that the settings are heeded. The point is
    // still taken as a decimal sign and the blank as a thousand separator, as 1 234.5 shows.
    m_importer.Formats.DecimalSeparator = u',';
    m_importer.Formats.ThousandSeparator = u'\'';
    m_importer.Formats.DateSeparator = u'.';
    m_importer.Formats.ShortDateFormat = "dd.mm.yyyy";
    // The BCD case has 23 digits, more than a double can hold, so it must not pass through one.
    // Currency is rounded to four decimals, 1,23456 to 1.2346. An integer may be written as 1.0 or
    // 1E3 but not as 1,5, and must fit 32 bits, or 64 for ftLargeint. A blank is null for a number
    // but stays a blank in ftFixedChar. The plain number 40179 is read as days since 1899-12-30,
    // which gives 2010-01-01.
    for (const auto& [type, text, expected] : {
             Case{ftFloat, "1'234,5", "1234.5"},
             Case{ftFloat, "1 234.5", "1234.5"},
             Case{ftFMTBcd, "12345678901234567890,123", "12345678901234567890.123"},
             Case{ftCurrency, "1,23456", "1.2346"},
             Case{ftCurrency, "abc", "\"abc\" is not valid currency value."},
             Case{ftInteger, "TRUE", "1"},
             Case{ftInteger, "1,5", "\"1,5\" is not valid integer value."},
             Case{ftInteger, "3000000000", "\"3000000000\" is not valid integer value."},
             Case{ftLargeint, "3000000000", "3000000000"},
             // Plain digits take a short way; every other form of a whole number reads as it did.
             Case{ftInteger, "0", "0"},
             Case{ftInteger, "-0", "0"},
             Case{ftInteger, "007", "7"},
             Case{ftInteger, "-2147483648", "-2147483648"},
             Case{ftInteger, "2147483647", "2147483647"},
             Case{ftInteger, "2147483648", "\"2147483648\" is not valid integer value."},
             Case{ftLargeint, "999999999999999999", "999999999999999999"},
             Case{ftLargeint, "-9223372036854775808", "-9223372036854775808"},
             Case{ftLargeint, "9223372036854775808", "\"9223372036854775808\" is not valid integer value."},
             Case{ftInteger, "1.0", "1"},
             Case{ftInteger, "1E3", "1000"},
             Case{ftInteger, "+5", "5"},
             Case{ftInteger, " 12 ", "12"},
             Case{ftFloat, " 12.5 ", "12.5"},
             Case{ftFMTBcd, "\t1.25 ", "1.25"},
             Case{ftInteger, "1'000", "1000"},
             Case{ftInteger, "-", "\"-\" is not valid integer value."},
             Case{ftInteger, "--1", "\"--1\" is not valid integer value."},
             Case{ftInteger, "1-", "\"1-\" is not valid integer value."},
             Case{ftInteger, "١٢", "\"١٢\" is not valid integer value."},
             Case{ftInteger, " ", "NULL"},
             Case{ftWideString, " null ", "NULL"},
             Case{ftFixedChar, " ", " "},
             // The texts of true and false are known in any letter case, also in a number field.
             Case{ftBoolean, "TRUE", "True"},
             Case{ftBoolean, "true", "True"},
             Case{ftBoolean, "FALSE", "False"},
             Case{ftBoolean, "fAlse", "False"},
             Case{ftInteger, "FALSE", "0"},
             Case{ftInteger, "true", "1"},
             Case{ftBoolean, "maybe", "The value \"maybe\" is not a boolean value"},
             Case{ftDate, "07.03.2019", "2019-03-07"},
             // The short date format reads the beginning of a text that holds more.
             Case{ftDate, "07.03.2019 (Thu)", "2019-03-07"},
             Case{ftDateTime, "2019-03-07T10:20:30", "2019-03-07 10:20:30"},
             Case{ftOraTimeStamp, "2019-03-07 10:20:30.123456", "2019-03-07 10:20:30.123456"},
             Case{ftDateTime, "40179", "2010-01-01"},
             Case{ftDate, "soon", "Wrong date format \"soon\""},
             Case{ftCursor, "x", "Unknown field type"},
             Case{ftGraphic, "x", "Unknown field type"},
         }) {
        TValue value;
        const QString error = ErrorOf([&, type = type, text = text] { value = m_importer.ConvertValue(text, type); });
        // Brings the three outcomes into one text to compare: the message if the conversion threw,
        // NULL for a null value, else the value itself.
        EXPECT_EQ(!error.isEmpty() ? error : value.IsNull() ? "NULL" : value.ToString(), expected) << text;
    }
    // Where both separators are one sign, it is the decimal separator.
    m_importer.Formats.ThousandSeparator = u',';
    // Were the comma taken as the thousand separator first, it would be dropped and 1,5 would
    // become 15.
    for (const TFieldType type : {ftFloat, ftFMTBcd, ftCurrency})
        EXPECT_EQ(m_importer.ConvertValue("1,5", type).ToString(), "1.5") << int(type);
}

// Each case sets two or more rules that would give another result in another order, or a single
// rule at its edge.
TEST(FieldFormat, AppliesItsRulesInOrder)
{
    struct Case {
        TFennickFieldFormat Rules;
        QString Text;
        QString Value;
    };
    // The third member tells whether letter case is ignored: true makes it find the A of Ab, while
    // false, further down, turns Aa into A_.
    const TFennickReplacements noA{{"a", "_", true}};
    // A default ends the work, so N/A keeps its A. A constant gets the letter case but no
    // replacements: a becomes A, not an underscore. Replacements come before added quotes, which
    // is why the quote a survives in a_b]. Quotes are removed before the letter case is set, and
    // just one on each side, even if the other is missing. #13#10 stands for a line break. The low
    // quotation mark is byte 84 hex in code page 1252, and that byte is ä in the DOS code pages
    // 437 and 850.
    for (const auto& [format, text, value] : {
             Case{{.NullValue = "''", .DefaultValue = "N/A", .Replacements = noA}, "", "N/A"},
             Case{{.NullValue = "none", .DefaultValue = "''"}, "NONE", ""},
             Case{{.ConstantValue = "a", .CharCase = iccUpper, .Replacements = noA}, "x", "A"},
             // Two quotes stand for the empty text, as a constant as well as a default.
             Case{{.ConstantValue = "''"}, "x", ""},
             Case{{.LeftQuote = "a", .RightQuote = "]", .QuoteAction = qaAdd, .Replacements = noA}, "Ab", "a_b]"},
             Case{{.LeftQuote = "[", .RightQuote = "]", .QuoteAction = qaRemove, .CharCase = iccUpperFirst},
                  "[aBC",
                  "Abc"},
             Case{{.LeftQuote = "<<", .RightQuote = "]", .QuoteAction = qaRemove}, "<<a]]", "a]"},
             Case{{.CharCase = iccUpperFirstWord, .Replacements = {{"#13#10", " "}}}, "hello\r\nwORLD", "Hello WORLD"},
             Case{{.Replacements = {{"a", "_", false}}}, "Aa", "A_"},
             // A replacement that has nothing to find changes nothing.
             Case{{.Replacements = {{"", "_", false}, {"b", "c", false}}}, "ab", "ac"},
             Case{{.Functions = ifShortFileName}, "x", "in.csv"},
             Case{{.Functions = ifLongFileName}, "x", "/data/in.csv"},
             // Without a null value of its own, a column has no nulls to give the default to.
             Case{{.DefaultValue = "N/A"}, "", ""},
             Case{{.NullValue = "none", .DefaultValue = "N/A"}, "", ""},
             Case{{.CharSet = icsAnsi}, "„", "ä"},
             Case{{.CharCase = iccLower}, "AbÇ", "abç"},
         })
        EXPECT_EQ(format.Apply(text, {}, "/data/in.csv"), value) << text;
}

// A tab or a line break starts no new word, so two and four stay small, while three is raised
// after two blanks.
TEST(FieldFormat, AWordBeginsOnlyAfterABlank)
{
    const TFennickFieldFormat format{.CharCase = iccUpperFirstWord};
    EXPECT_EQ(format.Apply("one\ttwo  three\nfour", {}, {}), "One\ttwo  Three\nfour");
}

// The input x is ignored and the current moment put in its place. As that differs from run to run,
// only its shape is compared.
TEST(FieldFormat, TheMomentOfTheRunIsWrittenByItsFormats)
{
    TFormatSettings settings = TFormatSettings::Invariant();
    settings.ShortDateFormat = "yyyy-mm-dd";
    // Deliberately without seconds, unlike the long format: the patterns for ifTime and ifDateTime
    // ask for seconds, so they fail if the short time format is used.
    settings.ShortTimeFormat = "hh:nn";
    settings.LongTimeFormat = "hh:nn:ss";
    using Case = std::pair<TFennickFunctions, const char*>;
    for (const auto& [function, pattern] :
         {Case{ifDate, "^[0-9]{4}-[0-9]{2}-[0-9]{2}$"}, Case{ifTime, "^[0-9]{2}:[0-9]{2}:[0-9]{2}$"},
          Case{ifDateTime, "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$"}})
        EXPECT_THAT(TFennickFieldFormat{.Functions = function}.Apply("x", settings, "").toStdString(),
                    testing::MatchesRegex(pattern))
            << int(function);
}

// Saves the options of one importer and loads them into another, going through the plain text of
// the INI file, so that whatever the text cannot carry is found missing.
TEST_F(Import, SavedOptionsRunInANewReader)
{
    Use("ann  x\nbob\ty", {});
    // Five columns from position 0. The first line gives ann and two blanks, which are trimmed. In
    // the second, bob takes three columns and the tab has to fill at least the other two, or the y
    // would be part of the name.
    m_importer.Map = {"NAME=0;5"};
    m_importer.Comma = {};
    m_importer.Encoding = ctCp1252;
    m_importer.AutoTrimValue = true;
    m_importer.Formats.ThousandSeparator = u' ';
    m_importer.Formats.NullValues = {"n/a", "-"};
    m_importer.FieldFormats = {{.FieldName = "ID", .GeneratorValue = 100, .GeneratorStep = 5},
                               {.FieldName = "NAME", .CharCase = iccUpper, .Replacements = {{" \r\n", "é"}}}};
    TIniFile saved;
    m_importer.SaveOptions(saved);
    // Both values are joined and compared at once. An absent separator is stored as a code, not as
    // an empty entry.
    EXPECT_EQ(saved.ReadString("ASCII_OPTIONS", "Comma") + saved.ReadString("ASCII_OPTIONS", "Encoding"), "#061");
    // The hex form of a blank, a carriage return and a line feed. It keeps characters that a line
    // of an INI file would lose or break at.
    EXPECT_EQ(saved.ReadString("REPLACEMENTS_NAME_0", "TextToFindHex"), "200d0a");

    TIniFile read;
    read.SetText(saved.Text());
    TFennick3ASCII other;
    // The new reader is given a table but no file name, map or separator. That Execute finds the
    // file and its columns shows that these came with the options.
    other.DataSet = &m_table;
    other.AddType = qatAppend;
    other.LoadOptions(read);
    EXPECT_EQ(other.FieldFormats, m_importer.FieldFormats);
    EXPECT_EQ(other.Formats.NullValues, m_importer.Formats.NullValues);
    EXPECT_EQ(other.Formats.ThousandSeparator, u' ');
    EXPECT_EQ(other.Encoding, ctCp1252);
    other.Execute();
    // The counter restarts from the stored 100 with a step of 5. The replacement finds nothing in
    // either name, and the letter case is applied after trimming.
    EXPECT_EQ(RowsOf(m_table), "100|ANN 105|BOB");
}

TEST_F(Import, AReplacementWhoseStoredHexFormIsDamagedKeepsItsPlainText)
{
    m_importer.FieldFormats = {{.FieldName = "NAME", .Replacements = {{"ab", "c"}}}};
    TIniFile saved;
    m_importer.SaveOptions(saved);
    // The z is no hex digit. The entry is then ignored as a whole, its valid beginning 41
    // included, and the plain text ab beside it is used.
    saved.WriteString("REPLACEMENTS_NAME_0", "TextToFindHex", "41zz");
    TFennick3ASCII other;
    other.LoadOptions(saved);
    EXPECT_EQ(other.FieldFormats, m_importer.FieldFormats);
}

// The engine returns the script it was given, so the table shows what the importer put in place of
// each flag. The angle brackets make its quoting visible.
TEST_F(Import, ScriptsGetTheirInputAsALiteralAndMayFailTheRow)
{
    struct TEcho : TFennick3ScriptEngine {
        TValue RunScript(const QString& script) override
        {
            // The thrown message is empty. What went wrong is told by GetLastError, as with an
            // engine that keeps its own error state.
            return script.contains("boom") ? throw EError("") : script.trimmed();
        }
        TScriptErrorMsg GetLastError() const override { return {.Message = "broken"}; }
        QString QuoteText(const QString& text) const override { return u'<' + text + u'>'; }
    } engine;
    Use("1,000;a\n2;boom\nquit();c");
    m_importer.ScriptEngine = &engine;
    m_importer.FieldFormats = {{.FieldName = "ID", .Script = {"%ID%"}}, {.FieldName = "NAME", .Script = {"f(%NAME%)"}}};
    // A script error alone leaves the decision to the host. Setting fail makes the importer give
    // up the whole row, so the row with boom is missing below.
    m_importer.OnScriptExecuteError.Subscribe(
        [](const TScriptErrorMsg&, const QString&, bool& fail, QString&) { fail = true; });
    m_importer.Execute();
    // 1,000 reaches the script as the bare number 1000. The text quit() is no number, so it is
    // quoted instead of being run, and the quoted text is then refused by the integer field, which
    // stays null.
    EXPECT_EQ(RowsOf(m_table), "1000|f(<a>) -|f(<c>)");
    EXPECT_THAT(m_importer.LastError(), Contains("Line 3: \"<quit()>\""));

    // Where the host writes the rows, a column has no field, so a script gets its value as a text.
    QStringList seen;
    Use("7;x");
    m_importer.ImportDestination = qidUserDefined;
    m_importer.FieldFormats = {{.FieldName = "ID", .Script = {"%ID%"}}};
    m_importer.OnUserDefinedImport.Subscribe([&](TFennickRow& row) { seen << row.Items[0].Value; });
    m_importer.Execute();
    EXPECT_EQ(seen, QStringList{"<7>"});
}

// Decides when an input may stand in a script without quotes. A text that merely looks like a
// number or an expression must not become part of the code.
TEST(ScriptEngine, OnlyNumbersAndMomentsOfTheirFieldsStandBareInAScript)
{
    struct TEcho : TFennick3ScriptEngine {
        TValue RunScript(const QString& script) override { return script; }
        TScriptErrorMsg GetLastError() const override { return {}; }
        QString QuoteText(const QString& text) const override { return u'<' + text + u'>'; }
    } engine;
    engine.Settings = TFormatSettings::Invariant();
    engine.Settings.ShortDateFormat = "yyyy-mm-dd";
    engine.Settings.LongTimeFormat = "hh:nn:ss";
    engine.Settings.ThousandSeparator = u' ';
    // The script consists of nothing but the flag, so the echoed result is exactly the literal
    // that replaced it.
    engine.Script = engine.InputValueFlag = "%V%";
    struct Case {
        TFieldType Type;
        QString Input;
        QString Literal;
    };
    // The field's type decides together with the text: the same moment is bare for ftDateTime but
    // quoted for ftWideString, and also a date of type ftDate is quoted. 1 234,5 is written as
    // 1234.5, whereas 1+1 is quoted, or it would be calculated. An empty input gives an empty text
    // without quotes.
    for (const auto& [type, input, literal] : {
             Case{ftDateTime, "2019-03-07 10:20:30", "2019-03-07 10:20:30"},
             Case{ftWideString, "2019-03-07 10:20:30", "<2019-03-07 10:20:30>"},
             Case{ftDate, "2019-03-07", "<2019-03-07>"},
             Case{ftDateTime, "soon", "<soon>"},
             Case{ftFloat, "1 234,5", "1234.5"},
             Case{ftInteger, "1+1", "<1+1>"},
             Case{ftWideString, "", ""},
         }) {
        engine.DataType = type;
        engine.InputValue = input;
        ASSERT_TRUE(engine.Execute()) << input;
        EXPECT_EQ(engine.Result.ToString(), literal) << input;
    }
}

// Inserting puts each record before the current one and makes it current. With 2|b current, 7 goes
// before 2 and 8 before 7, so the rows of the file come out in reverse order. Appending keeps
// their order at the end.
TEST_F(Import, ANewRecordIsAppendedOrInsertedAtTheCurrentOne)
{
    const QString file = TempFile("rows.csv", "7;x\n8;y");
    for (const auto& [addType, rows] :
         {std::pair{qatAppend, "1|a 2|b 7|x 8|y"}, std::pair{qatInsert, "1|a 8|y 7|x 2|b"}}) {
        for (const TFennickDestination destination : {qidDataSet, qidDBGrid}) {
            TMemoryDataSet table({{"ID", ftInteger}, {"NAME"}}, {{1, "a"}, {2, "b"}});
            // Makes 2|b the current record, on which the place of the inserted rows depends.
            table.Last();
            TDBGridModel grid;
            grid.DataSet = &table;
            grid.Columns = {{"ID", "id"}, {"NAME", "name"}};
            TFennick3ASCII importer;
            Prepare(importer, file, table, {"1", "2"});
            importer.Comma = u';';
            importer.AddType = addType;
            importer.ImportDestination = destination;
            importer.DBGrid = &grid;
            importer.Execute();
            EXPECT_EQ(RowsOf(table), rows) << int(addType) << " " << int(destination);
        }
    }
}

// The map speaks of the titles that a user sees, in any letter case, and the importer goes from
// title to field. Who stands first in the grid but writes NAME, the second field.
TEST_F(Import, ADBGridsColumnsAreNamedByTheirTitlesAndWriteTheirFields)
{
    TMemoryDataSet table({{"ID", ftInteger}, {"NAME"}});
    TDBGridModel grid;
    grid.DataSet = &table;
    grid.Columns = {{"NAME", "Who"}, {"ID", "Number"}};
    // Sets just the file, not Use, so the importer gets no data set of its own and has to reach
    // the table through the grid.
    m_importer.SetFileName(TempFile("rows.csv", "7;x\n8;y"));
    m_importer.ImportDestination = qidDBGrid;
    m_importer.DBGrid = &grid;
    m_importer.AddType = qatAppend;
    m_importer.Map = {"Number=1", "who=2"};
    m_importer.Execute();
    EXPECT_EQ(RowsOf(table), "7|x 8|y");
    EXPECT_EQ(m_importer.ErrorCount(), 0);
}

// GridStartRow counts the caption row as 0, and -1 means below the last row.
TEST_F(Import, AStringGridTakesItsNewRowsFromTheStartRow)
{
    struct Case {
        TFennickMode Mode;
        int StartRow;
        QString Rows;
    };
    const QString file = TempFile("rows.csv", "c;three\na;ONE\nd;four");
    // Insert-all from row 1 overwrites a and b with the first two rows of the file. From row 5 it
    // leaves rows 3 and 4 empty. With keys, a is updated in its place, and c and d need new rows.
    // The last case adds nothing, yet the grid has been extended to row 5 beforehand, which leaves
    // three empty rows.
    for (const auto& [mode, startRow, rows] : {
             Case{qimInsertAll, -1, "K|V a|one b|two c|three a|ONE d|four"},
             Case{qimInsertAll, 1, "K|V c|three a|ONE d|four"},
             Case{qimInsertAll, 5, "K|V a|one b|two | | c|three a|ONE d|four"},
             Case{qimUpdateOrInsert, -1, "K|V a|ONE b|two c|three d|four"},
             // A start row that holds data is no spare row: new rows go below the last one.
             Case{qimUpdateOrInsert, 1, "K|V a|ONE b|two c|three d|four"},
             // The start row beyond the grid is made, and the first new row fills it.
             Case{qimUpdateOrInsert, 5, "K|V a|ONE b|two | | c|three d|four"},
             Case{qimUpdate, 5, "K|V a|ONE b|two | | |"},
         }) {
        // Receives no rows here. It gives Prepare the names K and V for the map.
        TMemoryDataSet table({{"K"}, {"V"}});
        TStringGridModel cells;
        FillKeyValueCells(cells);
        TFennick3ASCII importer;
        PrepareForGrid(importer, file, table, cells);
        importer.ImportDestination = qidStringGrid;
        importer.GridStartRow = startRow;
        importer.ImportMode = mode;
        importer.KeyColumns = {"K"};
        importer.Execute();
        QStringList found;
        // Starts at 0, unlike RowsWritten, so that the captions are seen to be left alone.
        for (int row = 0; row < cells.RowCount; ++row)
            found << cells.CellText(0, row) + '|' + cells.CellText(1, row);
        EXPECT_EQ(found.join(' '), rows) << int(mode) << " " << startRow;
    }
}

// The key c stands last, so a search that looked only at the first or current row would miss it.
// Its row is deleted and the x of the file is not written. The key d is not found, so its row is
// added.
TEST_F(Import, DeletesTheRowOfItsKeyWhereverItStandsAndAddsBelowTheRest)
{
    const QString file = TempFile("rows.csv", "c;x\nd;four");
    for (const TFennickDestination destination : {qidDataSet, qidDBGrid, qidListView, qidStringGrid}) {
        TMemoryDataSet table({{"K"}, {"V"}}, {{"a", "one"}, {"b", "two"}, {"c", "three"}});
        TDBGridModel grid;
        grid.DataSet = &table;
        grid.Columns = {{"K", "k"}, {"V", "v"}};
        TListViewModel list;
        list.Columns = {"K", "V"};
        list.Items = {{"a", "one"}, {"b", "two"}, {"c", "three"}};
        TStringGridModel cells;
        cells.Cover(1, 3);
        cells.ColStrings(0).AssignFrom({"K", "a", "b", "c"});
        cells.ColStrings(1).AssignFrom({"V", "one", "two", "three"});

        TFennick3ASCII importer;
        PrepareForGrid(importer, file, table, cells);
        importer.ImportDestination = destination;
        importer.DBGrid = &grid;
        importer.ListView = &list;
        // The start row is no spare row once a row above it is gone: it holds b then.
        importer.GridStartRow = 2;
        importer.ImportMode = qimDeleteOrInsert;
        importer.KeyColumns = {"K"};
        importer.Execute();

        EXPECT_EQ(RowsWritten(destination, table, list, cells), "a|one b|two d|four") << int(destination);
    }
}

// The captions are needed to find the columns, but they may be overwritten by the first row of
// data once that is done. A start row above them is refused.
TEST_F(Import, AGridsStartRowMayBeItsCaptionRowButNotAbove)
{
    TStringGridModel cells;
    cells.Cover(1, 1);
    cells.ColStrings(0).AssignFrom({"", "ID"});
    cells.ColStrings(1).AssignFrom({"", "NAME"});
    Use("7;x");
    m_importer.ImportDestination = qidStringGrid;
    m_importer.StringGrid = &cells;
    m_importer.GridCaptionRow = 1;
    m_importer.GridStartRow = 0;
    EXPECT_EQ(ErrorOf([&] { m_importer.Execute(); }), "GridCaptionRow cannot be greater than GridStartRow");
    // Start row and caption row are now the same, so 7 and x replace ID and NAME in row 1.
    m_importer.GridStartRow = 1;
    m_importer.Execute();
    EXPECT_EQ(cells.CellText(0, 1) + '|' + cells.CellText(1, 1), "7|x");

    // The first row, which holds the captions, may be the start row too.
    TStringGridModel top;
    top.Cover(1, 0);
    top.ColStrings(0).AssignFrom({"ID"});
    top.ColStrings(1).AssignFrom({"NAME"});
    m_importer.StringGrid = &top;
    m_importer.GridCaptionRow = 0;
    m_importer.GridStartRow = 0;
    m_importer.Execute();
    // The count of 1 shows that the row was written over the captions and not added below them.
    EXPECT_EQ(top.CellText(0, 0) + '|' + top.CellText(1, 0) + '|' + QString::number(top.RowCount), "7|x|1");
}

// The first two sections are equal, and the rule they hold turns a into aa. Applied twice it would
// give aaaa. The third looks for a capital A and finds none in the result.
TEST_F(Import, ATemplatesRepeatedReplacementIsTakenOnce)
{
    TIniFile ini;
    ini.SetText("[REPLACEMENTS_NAME_0]\nTextToFind=a\nReplaceWith=aa\n\n"
                "[REPLACEMENTS_NAME_1]\nTextToFind=a\nReplaceWith=aa\n\n"
                "[REPLACEMENTS_NAME_2]\nTextToFind=A\nReplaceWith=aa\n");
    m_importer.DataSet = &m_table;
    m_importer.LoadOptions(ini);
    // The three sections name the same column, so they make one format with several replacements,
    // not three formats.
    ASSERT_EQ(m_importer.FieldFormats.size(), 1);
    EXPECT_EQ(m_importer.FieldFormats[0].FieldName, "NAME");
    // Comes after LoadOptions, which resets what the template does not hold.
    Use("1;a");
    m_importer.Execute();
    EXPECT_EQ(RowsOf(m_table), "1|aa");
}

// The script returns a number, not a text. Were it written as 1234.5 and read back by the formats
// below, the point would be taken for a thousand separator, giving 12345.
TEST_F(Import, AScriptsNumberReachesItsFieldWhateverTheSeparators)
{
    struct TNumber : TFennick3ScriptEngine {
        TValue RunScript(const QString&) override { return 1234.5; }
        TScriptErrorMsg GetLastError() const override { return {}; }
        QString QuoteText(const QString& text) const override { return text; }
    } engine;
    TMemoryDataSet table({{"ID", ftInteger}, {"AMOUNT", ftFloat}});
    Prepare(m_importer, TempFile("rows.csv", "1;x"), table, {"1", "2"});
    m_importer.Formats.DecimalSeparator = u',';
    m_importer.Formats.ThousandSeparator = u'.';
    m_importer.ScriptEngine = &engine;
    m_importer.FieldFormats = {{.FieldName = "AMOUNT", .Script = {"sum()"}}};
    m_importer.Execute();
    EXPECT_EQ(RowsOf(table), "1|1234.5");
}

TEST_F(Import, ATemplateLeavesNothingOfTheSettingsBeforeIt)
{
    // What a template lacks takes its default, not the value that the reader had.
    m_importer.DataSet = &m_table;
    m_importer.ImportDestination = qidListView;
    m_importer.ImportMode = qimUpdate;
    m_importer.GridCaptionRow = 0;
    m_importer.GridStartRow = 4;
    m_importer.ImportEmptyRows = false;
    m_importer.AutoTrimValue = true;
    // An empty template, so every setting made above has to fall back to its default.
    m_importer.LoadOptions(TIniFile());
    EXPECT_EQ(m_importer.ImportDestination, qidDataSet);
    EXPECT_EQ(m_importer.ImportMode, qimInsertAll);
    EXPECT_EQ(m_importer.GridCaptionRow, -1);
    EXPECT_EQ(m_importer.GridStartRow, -1);
    EXPECT_TRUE(m_importer.ImportEmptyRows);
    EXPECT_FALSE(m_importer.AutoTrimValue);

    // A rule that was removed before the template was saved again does not come back with it.
    TIniFile saved;
    m_importer.FieldFormats = {{.FieldName = "NAME", .CharCase = iccUpper, .Replacements = {{"a", "b"}}}};
    m_importer.SaveOptions(saved);
    m_importer.FieldFormats.clear();
    m_importer.SaveOptions(saved);
    // A rule that is not in the template, set to make sure that loading clears the list and does
    // not just leave it empty.
    m_importer.FieldFormats = {{.FieldName = "ID", .ConstantValue = "1"}};
    m_importer.LoadOptions(saved);
    EXPECT_TRUE(m_importer.FieldFormats.isEmpty());

    // Nor does a map line.
    m_importer.Map = {"ID=1", "NAME=2"};
    m_importer.SaveOptions(saved);
    m_importer.Map = {"NAME=1"};
    // Saves one line over the earlier two. If the store kept the old second line, loading would
    // bring back two.
    m_importer.SaveOptions(saved);
    m_importer.LoadOptions(saved);
    EXPECT_EQ(m_importer.Map, QStringList{"NAME=1"});
}

// Sets the options to values at the end of their range, where a limit drawn too low while loading
// would turn them into another choice.
TEST_F(Import, TheLastChoiceOfEveryStoredOptionComesBack)
{
    m_importer.ImportDestination = qidUserDefined;
    m_importer.ImportMode = qimDeleteOrInsert;
    m_importer.FieldFormats = {{.FieldName = "name",
                                .QuoteAction = qaRemove,
                                .CharCase = iccUpperFirstWord,
                                .CharSet = icsOem,
                                .Replacements = {{"a", "b"}},
                                .Functions = ifShortFileName}};
    TIniFile saved;
    m_importer.SaveOptions(saved);
    // The replacements of a column are kept under its name in capitals.
    EXPECT_THAT(saved.Text().toStdString(), testing::HasSubstr("[REPLACEMENTS_NAME_0]\r\nTextToFind=a\r\n"));
    TFennick3ASCII other;
    other.ImportDestination = qidUserDefined;
    other.LoadOptions(saved);
    EXPECT_EQ(other.ImportDestination, qidUserDefined);
    // A new importer starts in another mode, so this one can only have come from the stored
    // options.
    EXPECT_EQ(other.ImportMode, qimDeleteOrInsert);
    EXPECT_EQ(other.FieldFormats, m_importer.FieldFormats);
}

TEST_F(Import, AStoredTextThatDiffersFromItsHexFormOnlyInLetterCaseAndAnEmptySeparatorKeepTheirOwn)
{
    TIniFile ini;
    // 414243 is the hex form of ABC, which differs from abc only in letter case, so the plain abc
    // is kept. 79 is y, which is another text than x, so there the hex form wins. The separator's
    // entry exists but is empty, and the comma set below stays.
    ini.SetText("[BASE_FORMATS]\nDecimalSeparator=\n\n"
                "[REPLACEMENTS_NAME_0]\nTextToFind=abc\nTextToFindHex=414243\nReplaceWith=x\nReplaceWithHex=79\n");
    m_importer.DataSet = &m_table;
    m_importer.Formats.DecimalSeparator = u',';
    m_importer.LoadOptions(ini);
    EXPECT_EQ(m_importer.Formats.DecimalSeparator, u',');
    ASSERT_EQ(m_importer.FieldFormats.size(), 1);
    EXPECT_EQ(m_importer.FieldFormats[0].Replacements, TFennickReplacements({{"abc", "y"}}));
}

// Runs one importer against a grid and then a list, to check that captions are not taken for data
// and that a new row is complete.
TEST_F(Import, GridsAndListsKeepTheirCaptionsAndTheirShape)
{
    TMemoryDataSet table({{"K"}, {"V"}});
    TStringGridModel cells;
    cells.Cover(1, 1);
    cells.ColStrings(0).AssignFrom({"K", "a"});
    cells.ColStrings(1).AssignFrom({"V", "one"});
    TListViewModel list;
    list.Columns = {"K", "V"};
    TFennick3ASCII importer;
    Prepare(importer, TempFile("rows.csv", "K;new"), table, {"1", "2"});
    importer.Comma = u';';
    importer.StringGrid = &cells;
    importer.ListView = &list;
    importer.GridCaptionRow = 0;
    importer.ImportMode = qimUpdateOrInsert;
    importer.KeyColumns = {"K"};

    // A key like a caption is no row of the grid's.
    importer.ImportDestination = qidStringGrid;
    importer.Execute();
    QStringList found;
    // Includes row 0, where a key lookup that began too early would have replaced the caption V by
    // new.
    for (int row = 0; row < cells.RowCount; ++row)
        found << cells.CellText(0, row) + '|' + cells.CellText(1, row);
    EXPECT_EQ(found.join(' '), "K|V a|one K|new");
    // A column is a number below the grid's count.
    importer.Map = {"2=1"};
    EXPECT_EQ(ErrorOf([&] { importer.Execute(); }),
              "Column 2 is defined in the MAP is not found in the import destination");

    // A new item has a sub-item for every column, also for those that the map leaves out.
    importer.ImportDestination = qidListView;
    importer.Map = {"K=1"};
    // The list is empty at first, so update-or-insert finds no K and adds an item. V has no source
    // and gets an empty text, which keeps the item as long as the list has columns.
    importer.Execute();
    EXPECT_EQ(list.Items, QList<QStringList>{QStringList({"K", ""})});
}

// NAME has to pass over the caption Name, which stands before it and would be the first hit if
// letter case were ignored.
TEST_F(Import, AGridsColumnIsTheOneWhoseCaptionIsTheNameInItsLetterCase)
{
    // Unlike a table's fields, a grid's captions are texts of their own: "NAME" and "Name" are two columns.
    TMemoryDataSet table({{"K"}});
    TStringGridModel cells;
    cells.Cover(2, 0);
    cells.ColStrings(0).AssignFrom({"Id"});
    cells.ColStrings(1).AssignFrom({"Name"});
    cells.ColStrings(2).AssignFrom({"NAME"});
    TFennick3ASCII importer;
    Prepare(importer, TempFile("rows.csv", "x"), table, {"1"});
    importer.ImportDestination = qidStringGrid;
    importer.StringGrid = &cells;
    importer.GridCaptionRow = 0;
    importer.Map = {"NAME=1"};
    importer.Execute();
    ASSERT_EQ(cells.RowCount, 2);
    EXPECT_EQ(cells.CellText(1, 1) + '|' + cells.CellText(2, 1), "|x");
    // Equal to neither caption in its letter case, so the run is refused and no column is chosen
    // by likeness.
    importer.Map = {"name=1"};
    EXPECT_EQ(ErrorOf([&] { importer.Execute(); }),
              "Column name is defined in the MAP is not found in the import destination");
}

TEST_F(Import, AGridsColumnsAreNumberedFromNought)
{
    TMemoryDataSet table({{"K"}});
    // Also where the grid has captions.
    TStringGridModel cells;
    cells.Cover(1, 0);
    cells.ColStrings(0).AssignFrom({"K"});
    cells.ColStrings(1).AssignFrom({"V"});
    TFennick3ASCII importer;
    Prepare(importer, TempFile("rows.csv", "a;b"), table, {"1"});
    importer.Comma = u';';
    importer.ImportDestination = qidStringGrid;
    importer.StringGrid = &cells;
    importer.GridCaptionRow = 0;
    // The left side counts the grid's columns from 0, the right side the file's fields from 1.
    // Column 0 takes the second field, b, and column 1 the first, a.
    importer.Map = {"0=2", "1=1"};
    importer.Execute();
    ASSERT_EQ(cells.RowCount, 2);
    EXPECT_EQ(cells.CellText(0, 1) + '|' + cells.CellText(1, 1), "b|a");
}

// The handler gets the values for the lookup and may change them, but what is written remains the
// row's own. xold is looked up as old, finds 7|old and makes it 9|xold. The second row then looks
// for old, which no longer exists, and a plain update adds nothing.
TEST_F(Import, TheHostMayChangeTheKeysThatARowIsLookedUpBy)
{
    m_table.AppendRecord({7, "old"});
    Use("9;xold\n8;old");
    m_importer.ImportMode = qimUpdate;
    m_importer.KeyColumns = {"NAME"};
    m_importer.OnDestinationLocate.Subscribe([](TFennickRow&, QStringList& fields, TRow& values) {
        EXPECT_EQ(fields, QStringList{"NAME"});
        values[0] = values[0].ToString().remove(u'x');
    });
    m_importer.Execute();
    EXPECT_EQ(RowsOf(m_table), "9|xold");

    // The lookup of a duplicate is no lookup by the keys, which the host hears of.
    QList<QStringList> lookups;
    // The first handler expects the key NAME and would fail with the key ID that is set below.
    m_importer.OnDestinationLocate.Clear();
    m_importer.OnDestinationLocate.Subscribe([&](TFennickRow&, QStringList& fields, TRow&) { lookups << fields; });
    m_importer.ImportMode = qimInsertNew;
    m_importer.KeyColumns = {"ID"};
    m_importer.AllowDuplicates = false;
    Use("5;new");
    m_importer.Execute();
    // One call for the one row. The search for a duplicate among the other columns takes place as
    // well, but is not reported.
    EXPECT_EQ(lookups, QList<QStringList>{{"ID"}});
}

// The text x cannot be a value of the integer key. For a data set this means that no such row
// exists, and a new one is added with a null ID. For a DB grid it is an error that costs the row.
TEST_F(Import, AKeyThatItsFieldCannotHoldFindsNoRowOfADataSetButFailsTheRowOfADBGrid)
{
    for (const auto& [destination, rows, errors] :
         {std::tuple{qidDataSet, "1|a -|b", 0}, std::tuple{qidDBGrid, "1|a", 1}}) {
        TMemoryDataSet table({{"ID", ftInteger}, {"NAME"}}, {{1, "a"}});
        TDBGridModel grid;
        grid.DataSet = &table;
        grid.Columns = {{"ID", "ID"}, {"NAME", "NAME"}};
        // The importer outlives the table and grid of each turn, so it is given the new ones
        // before it runs again.
        Prepare(m_importer, TempFile("rows.csv", "x;b"), table, {"1", "2"});
        m_importer.DBGrid = &grid;
        m_importer.ErrorLog = true;
        m_importer.ImportDestination = destination;
        m_importer.ImportMode = qimUpdateOrInsert;
        m_importer.KeyColumns = {"ID"};
        m_importer.Execute();
        EXPECT_EQ(RowsOf(table), rows) << int(destination);
        // The unreadable ID that the data set run leaves null does not count as an error. In the
        // DB grid run the whole row fails and counts as one.
        EXPECT_EQ(m_importer.ErrorCount(), errors) << int(destination);
    }
}

} // namespace
} // namespace quillon::test
