/*
 * Drives a text exporter over in-memory sources and compares the text, column settings, events and
 * errors of a run with exact expected values. The fixture holds one exporter for the clipboard and
 * one for text files. Most clipboard tests change a source or a setting and then call Text(),
 * which starts a complete new run. Settings and source pointers stay in the exporter between such
 * calls, so later steps of a test build on earlier ones and their order matters. The file tests
 * also cover streams, templates, replacing an existing file, and the shell calls that follow an
 * export.
 */
#include "dataset/support/counting_data_set.h"
#include "exportlib/support/export_test.h"
#include "exportlib/text/ascii_export.h"
#include "exportlib/text/clipboard_export.h"
#include "foundation/errors.h"
#include "foundation/support/scripted_messages.h"
#include "platform/desktop.h"

#include <QBuffer>
#include <QDir>
#include <QScopeGuard>

#include <tuple>

namespace quillon {
namespace {

// Lines is ready to export Numbers as soon as a test starts. File gets nothing from the
// constructor, so a test that uses it directly has to give it its source, and its formats where
// the output depends on them.
class ExportRun : public test::TExportTest {
protected:
    ExportRun()
    {
        Lines.Formats = Formats;
        Lines.Separator = u';';
        Lines.DataSet = &Numbers;
    }

    // Each CR LF becomes a bar, so a bar in an expected text is a line end and two bars in a row
    // mean an empty line follows. For example "N|1|" is a caption line and one record.
    std::string Text() { return Lines.ExportToText().replace("\r\n", "|").toStdString(); }

    /// The list becomes the source, the types of its columns guessed from its texts.
    void ExportGuessingTypesFrom(TListViewModel& list)
    {
        // The exporter goes on reading this same list in later runs: tests replace its Items and
        // call Text() again without setting the source anew.
        Lines.ListView = &list;
        Lines.ExportSource = TZundelSource::esListView;
        Lines.AutoCalcStrType = true;
    }

    TZundel4Clipboard Lines;
    TZundel4ASCII File;
};

// Skipping comes first, then the limit, then the row filter. Records 1 and 2 are skipped, and 3, 4
// and 5 use up the limit of three. Rejecting 4 does not let 6 in, which is why the text ends at 5.
TEST_F(ExportRun, SkipsLimitsAndRejectsRowsAndReportsThemInOrder)
{
    std::string events;
    Lines.SkipRecCount = 2;
    Lines.ExportRecCount = 3;
    Lines.OnBeginExport = [&] { events += "begin "; };
    Lines.OnSkippedRecord = [&](int n) { events += "s" + std::to_string(n) + ' '; };
    Lines.OnExportedRecord = [&](int n) { events += "e" + std::to_string(n) + ' '; };
    Lines.OnEndExport = [&] { events += "end"; };
    Lines.OnBeforeExportRow = [](TZundelRow& row, bool& accept) { accept = row[0].Text != "4"; };
    EXPECT_EQ(Text(), "N|3|5|");
    // Skipped records are numbered from 1 and exported ones from 0. The rejected row still uses up
    // number 1, so the exported numbers go from 0 to 2.
    EXPECT_EQ(events, "begin s1 s2 e0 e2 end");
    // The run must leave the controls of the data set enabled when it ends.
    EXPECT_FALSE(Numbers.ControlsDisabled());
}

// Abort() called while record 1 is reported lets that record stay in the text and stops before
// record 2. When OnStopExport answers that the run can continue, the same Abort() after each
// record has no effect and the limit of three is reached.
TEST_F(ExportRun, AnAbortEndsTheRunUnlessItIsTakenBack)
{
    Lines.ExportRecCount = 3;
    Lines.OnExportedRecord = [&](int) { Lines.Abort(); };
    EXPECT_EQ(Text(), "N|1|");
    EXPECT_TRUE(Lines.Aborted());
    Lines.OnStopExport = [](bool& canContinue) { canContinue = true; };
    EXPECT_EQ(Text(), "N|1|2|3|");
}

// An abort in OnBeginExport comes before the captions, so even the caption line is missing, and
// OnEndExport is not called.
TEST_F(ExportRun, AnAbortAtTheBeginningWritesNothingAndDoesNotEnd)
{
    bool ended = false;
    Lines.OnBeginExport = [&] { Lines.Abort(); };
    Lines.OnEndExport = [&] { ended = true; };
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(Lines.Aborted());
    EXPECT_FALSE(ended);

    // The aborted state belongs to one run. With the handler removed, the next run of the same
    // exporter starts afresh, writes the 25 records and clears Aborted().
    Lines.OnBeginExport = {};
    EXPECT_EQ(Text(), "N|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|");
    EXPECT_FALSE(Lines.Aborted());
    EXPECT_TRUE(ended);
}

TEST_F(ExportRun, AnEmptySourceHasItsCaptionsUnlessItMayNotBeEmpty)
{
    TMemoryDataSet empty({{"N", ftInteger}}, {});
    Lines.DataSet = &empty;
    Lines.Header = {"Head"};
    Lines.Footer = {"Foot"};
    // Header and footer are each followed by an empty line, and the caption line N stands between
    // them although there is no record.
    EXPECT_EQ(Text(), "Head||N|Foot||");
    Lines.ExportEmpty = false;
    try {
        Text();
        FAIL();
    } catch (const EError& error) {
        EXPECT_STREQ(error.what(), "Export source (DataSet) is empty");
    }
    Lines.DBGrid = nullptr;
    Lines.ExportSource = TZundelSource::esDBGrid;
    try {
        Text();
        FAIL();
    } catch (const EError& error) {
        EXPECT_STREQ(error.what(), "Export source (DBGrid) is not assigned");
    }
    // A grid that is assigned but has no data set behind it is refused as well, with the same
    // exception type.
    TDBGridModel view;
    Lines.DBGrid = &view;
    EXPECT_THROW(Text(), EError);
}

// The steps share one exporter, so SkipRecCount, ExportRecCount and AutoCalcStrType carry over
// from one block to the next unless they are set again.
TEST_F(ExportRun, TextSourcesCountTheirRowsFromTheSkippedOnes)
{
    TListViewModel list;
    list.Columns = {"A"};
    for (int item = 0; item < 10; ++item)
        list.Items.append({QString::number(item)});
    Lines.ListView = &list;
    Lines.ExportSource = TZundelSource::esListView;
    Lines.SkipRecCount = 3;
    Lines.ExportRecCount = 4;
    // The limit counts from the first record after the skipped ones: skipping 0, 1 and 2 and
    // taking four gives 3 to 6, not just 3.
    EXPECT_EQ(Text(), "A|3|4|5|6|");

    list.Items.resize(5);
    // Skipping more than the list holds is no error. The run lowers SkipRecCount itself to the 5
    // items there are, so the property has changed for later runs.
    Lines.SkipRecCount = 8;
    // A limit of 0 means no limit, as the grid at the end of this test shows by running to its
    // last row.
    Lines.ExportRecCount = 0;
    EXPECT_EQ(Text(), "A|");
    EXPECT_EQ(Lines.SkipRecCount, 5);
    EXPECT_EQ(Lines.Columns()[0].ColType, TZundelColType::ectString);
    Lines.AutoCalcStrType = true;
    // The items are still skipped in this run, yet the type comes out as integer, so guessing also
    // looks at items that are not exported.
    Text();
    EXPECT_EQ(Lines.Columns()[0].ColType, TZundelColType::ectInteger);
    // With no text to judge by, the column is reported as integer and not as string.
    list.Items.clear();
    Text();
    EXPECT_EQ(Lines.Columns()[0].ColType, TZundelColType::ectInteger);
    list.Items = {{"x"}};
    Text();
    EXPECT_EQ(Lines.Columns()[0].ColType, TZundelColType::ectString);
    // Each text is the list's sole item, so it alone decides the type. 5000000000 is above
    // 2147483647, the largest 32-bit integer, and therefore becomes a big integer.
    for (const auto& [text, type] : {std::pair{"13:05:07", TZundelColType::ectTime},
                                     {"2024-02-29 13:05:07", TZundelColType::ectDateTime},
                                     {"2024-02-29", TZundelColType::ectDate},
                                     {"1.5", TZundelColType::ectFloat},
                                     {"5000000000", TZundelColType::ectBigint}}) {
        list.Items = {{text}};
        Text();
        EXPECT_EQ(Lines.Columns()[0].ColType, type) << text;
    }
    Lines.AutoCalcStrType = false;

    TStringGridModel grid;
    grid.ColCount = 1;
    grid.RowCount = 11;
    grid.FixedRows = 1;
    for (int row = 0; row < grid.RowCount; ++row)
        grid.SetCellText(0, row, QString::number(row));
    Lines.StringGrid = &grid;
    Lines.ExportSource = TZundelSource::esStringGrid;
    Lines.CaptionRow = 0;
    Lines.SkipRecCount = 2;
    // Row 0 is fixed and supplies the caption. Skipping counts from the first row below it, so
    // rows 1 and 2 are left out and the text starts with 3.
    EXPECT_EQ(Text(), "0|3|4|5|6|7|8|9|10|");
}

TEST_F(ExportRun, ATextSourceWhoseTypesAreGuessedWritesEachValueInTheFormatOfItsType)
{
    TListViewModel list;
    list.Columns = {"A"};
    ExportGuessingTypesFrom(list);
    // The time of day is kept with the date, and the time format shows no seconds.
    for (const auto& [text, written] : {std::pair{"13:05:07", "A|13:05|"},
                                        {"2024-02-29 13:05:07", "A|02/29/2024 13:05:07|"},
                                        {"2024-02-29", "A|02/29/2024|"},
                                        {"1.5", "A|1.50|"},
                                        {"5000000000", "A|5,000,000,000|"}}) {
        list.Items = {{text}};
        EXPECT_EQ(Text(), written) << text;
    }
}

TEST_F(ExportRun, AListOrAGridWithNothingBelowItsCaptionsIsAnEmptySource)
{
    TListViewModel list;
    list.Columns = {"A"};
    TStringGridModel grid;
    grid.ColCount = 1;
    grid.RowCount = 1;
    grid.FixedRows = 1;
    grid.SetCellText(0, 0, "Caption");
    Lines.ListView = &list;
    Lines.StringGrid = &grid;
    Lines.CaptionRow = 0;
    const std::tuple<TZundelSource, const char*, std::string> cases[] = {
        {TZundelSource::esListView, "Export source (ListView) is empty", "A|"},
        {TZundelSource::esStringGrid, "Export source (StringGrid) is empty", "Caption|"},
    };
    // Each source is run twice: with ExportEmpty it yields its captions alone, without it the run
    // has to throw an error that names the source.
    for (const auto& [source, message, captions] : cases) {
        SCOPED_TRACE(message);
        Lines.ExportSource = source;
        Lines.ExportEmpty = true;
        EXPECT_EQ(Text(), captions);
        Lines.ExportEmpty = false;
        try {
            Text();
            // ADD_FAILURE lets the loop go on to the next source, whereas FAIL would return from
            // the test at once.
            ADD_FAILURE() << "an empty source was exported";
        } catch (const EError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    // One row below the captions is something to export.
    grid.RowCount = 2;
    grid.SetCellText(0, 1, "x");
    Lines.ExportSource = TZundelSource::esStringGrid;
    EXPECT_EQ(Text(), "Caption|x|");
}

// Values are asked for by record number, starting at 1. The handler for the next record can set a
// flag that ends the source, but the record for which it does so is still exported.
TEST_F(ExportRun, ACustomSourceAsksForEachFurtherRecord)
{
    TzuCustomSource4 custom;
    custom.AddColumn();
    TzuCustomColumn& second = custom.AddColumn();
    EXPECT_EQ(second.ColumnName(), "Column1");
    // Column names are unique without regard to case. "column0" clashes with "Column0", so the
    // renaming is ignored and the column keeps its name.
    custom.SetColumnName(second, "column0");
    EXPECT_EQ(second.ColumnName(), "Column1");
    custom.OnGetColumnValue = [](int recNo, const TzuCustomColumn& column) {
        return TValue(Format("%s.%d", column.ColumnName(), recNo));
    };
    Lines.CustomSource = &custom;
    Lines.ExportSource = TZundelSource::esCustom;
    Lines.ExportEmpty = false;
    // Without a handler for the next record the source has no records. Unlike an empty list or
    // data set, it does not raise an error although ExportEmpty is false.
    EXPECT_EQ(Text(), "Column0;Column1|");
    int asked = 0;
    custom.OnGetNextRecord = [&](int, bool& eof) {
        ++asked;
        eof = true;
    };
    EXPECT_EQ(Text(), "Column0;Column1|Column0.1;Column1.1|");
    // Once the source has said it has no more, it is not asked again.
    const int askedInARun = asked;
    custom.NextRecord();
    EXPECT_EQ(asked, askedInARun);
    // A column's caption heads it; its values are still asked for by its name.
    second.Caption = "Total";
    EXPECT_EQ(Text(), "Column0;Total|Column0.1;Column1.1|");
}

// Both exporters get the same settings, so differences between their columns come from the kind of
// export. The expected strings list name, caption, width and alignment, where 0 is left, 1 is
// centred and 2 is right.
TEST_F(ExportRun, TheColumnsTakeTheirNamesCaptionsWidthsAndAlignmentsFromTheSettings)
{
    TMemoryDataSet data({{"ID", ftInteger}, {"NAME", ftString, 500}, {"F", ftFloat}, {"B", ftBoolean}, {"HIDDEN"}},
                        {{1, "a", 1.5, true, "h"}});
    data.FieldByName("NAME").DisplayWidth = 500;
    data.FieldByName("HIDDEN").Visible = false;
    File.DataSet = Lines.DataSet = &data;
    File.Formats = Formats;
    File.OnlyVisibleFields = Lines.OnlyVisibleFields = true;
    // The order of this list is the order of the exported columns, and "NAME=Customer" renames a
    // column. Captions and alignments are then looked up by the new name, ignoring case, so
    // "customer=Who" finds Customer.
    File.ExportedFields = Lines.ExportedFields = {"HIDDEN=H", "NAME=Customer", "F", "B=Flag", "ID"};
    // Of two entries for one column, the first counts.
    File.Captions = Lines.Captions = {"customer=Who", "CUSTOMER=Other"};
    File.ColumnsAlign = Lines.ColumnsAlign = {"Customer=c", "customer=r", "Flag=right", "F=l"};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    File.ExportToStream(buffer);
    Text();

    const auto describe = [](const TZundelColumns& columns) {
        std::string text;
        for (const TZundelColumn& column : columns)
            text +=
                Format("%s/%s/%d/%d ", column.Name, column.Caption, column.Width, int(column.ColAlign)).toStdString();
        return text;
    };
    // The width of 500 is cut to 100. HIDDEN is dropped although it is listed, because only
    // visible fields are wanted. Flag keeps the caption B, since a new name does not change the
    // caption.
    EXPECT_EQ(describe(File.Columns()), "Customer/Who/100/1 F/F/29/0 Flag/B/10/2 ID/ID/13/2 ");
    // The clipboard text leaves the alignments at 0 in spite of ColumnsAlign.
    EXPECT_EQ(describe(Lines.Columns()), "Customer/Who/100/0 F/F/29/0 Flag/B/10/0 ID/ID/13/0 ");
    // Renaming affects the exported column only; the field in the data set keeps its name.
    EXPECT_EQ(data.FieldByName("NAME").FieldName, "NAME");

    // Without the setting a field that is not shown goes out like any other, listed or not.
    Lines.OnlyVisibleFields = false;
    Text();
    EXPECT_EQ(describe(Lines.Columns()), "H/HIDDEN/10/0 Customer/Who/100/0 F/F/29/0 Flag/B/10/0 ID/ID/13/0 ");
    Lines.ExportedFields.clear();
    Lines.Captions.clear();
    EXPECT_EQ(Text(), "ID;NAME;F;B;HIDDEN|1;a;1.50;true;h|");
    Lines.OnlyVisibleFields = true;
    EXPECT_EQ(Text(), "ID;NAME;F;B|1;a;1.50;true|");
}

TEST_F(ExportRun, ANumberColumnIsAsWideAsTheLongestNumberOfItsKindInItsFormat)
{
    TMemoryDataSet data({{"S", ftSmallint}, {"I", ftInteger}, {"L", ftLargeint}, {"F", ftFloat}, {"T", ftString, 3}},
                        {{1, 2, 3, 4.5, "t"}});
    File.DataSet = &data;
    File.Formats = Formats;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    File.ExportToStream(buffer);
    std::string widths;
    for (const TZundelColumn& column : File.Columns())
        widths += Format("%s:%d ", column.Name, column.Width).toStdString();
    // The digits of the type, a separator for each three of them and the fraction of the format.
    EXPECT_EQ(widths, "S:6 I:13 L:26 F:29 T:3 ");
}

// Fixed columns have to be measured before the first line can be written, so such a run reads the
// records one extra time and reports them through OnFetchedRecord. A separated run does not
// measure.
TEST_F(ExportRun, TheClipboardHasSeparatedValuesOrRightAlignedColumns)
{
    int fetched = 0;
    Lines.DataSet = &People;
    Lines.Header = {"Report"};
    Lines.OnFetchedRecord = [&](int) { ++fetched; };
    EXPECT_EQ(Text(), "Report||ID;NAME|1;Ann \"A\"|2;B;C|");
    Lines.ExportType = TQClipboardExportType::etFixed;
    // ID is 2 wide because of its caption, and NAME is 7 wide because of Ann "A". The columns
    // touch without a separator, so B;C gets four spaces in front of it.
    EXPECT_EQ(Text(), "Report||ID   NAME| 1Ann \"A\"| 2    B;C|");
    EXPECT_EQ(fetched, 2);
    Lines.ExportType = TQClipboardExportType::etSeparated;
    Lines.AllowCaptions = false;
    Lines.Header.clear();
    EXPECT_EQ(Text(), "1;Ann \"A\"|2;B;C|");
    // The count is still the 2 of the fixed run, which shows that neither separated run fetched
    // records for measuring.
    EXPECT_EQ(fetched, 2);
    // A title is the first line.
    Lines.Title = "People";
    EXPECT_EQ(Text(), "People|1;Ann \"A\"|2;B;C|");
}

// Row 9 holds the number 10, as rows count from 0. If measuring left the data set on another row,
// the single exported record would be the wrong one.
TEST_F(ExportRun, MeasuringKeepsTheCurrentRecord)
{
    Numbers.SetRow(9);
    Lines.ExportType = TQClipboardExportType::etFixed;
    Lines.GoToFirstRecord = false;
    Lines.CurrentRecordOnly = true;
    EXPECT_EQ(Text(), " N|10|");
    EXPECT_EQ(Numbers.Row(), 9);
}

TEST_F(ExportRun, MeasuringACustomSourceLeavesItsRecordsToExport)
{
    // Measuring reads the source to its end; going back to where it stood must take it out of its end again.
    TzuCustomSource4 custom;
    custom.AddColumn("N");
    // Records 1, 2 and 3 exist, since the end is announced at record 3. A source still at its end
    // after measuring would give the caption and no values.
    custom.OnGetNextRecord = [](int recNo, bool& eof) { eof = recNo == 3; };
    custom.OnGetColumnValue = [](int recNo, const TzuCustomColumn&) { return TValue(recNo * 10); };
    Lines.CustomSource = &custom;
    Lines.ExportSource = TZundelSource::esCustom;
    Lines.ExportType = TQClipboardExportType::etFixed;
    Lines.GoToFirstRecord = false;
    EXPECT_EQ(Text(), " N|10|20|30|");
}

TEST_F(ExportRun, AOneWayQueryIsReadAgainAfterItsRowsWereMeasured)
{
    // A query that reads its rows once, in batches, and reads them again when it is opened again.
    test::TCountingDataSet query(25, true);
    query.Open();
    Lines.DataSet = &query;
    Lines.ExportType = TQClipboardExportType::etFixed;
    std::string expected = " N|";
    // The width of 2 comes from the numbers of two digits, so the first nine lines need a leading
    // space. They can only be right if the whole query was read before line one was written.
    for (int n = 1; n <= 25; ++n)
        expected += (n < 10 ? " " : "") + std::to_string(n) + '|';
    EXPECT_EQ(Text(), expected);
}

TEST_F(ExportRun, ReadsEveryKindOfSource)
{
    TListViewModel list;
    list.Columns = {"A", "B"};
    // The last item has a text for the first column only. The missing second one is exported as an
    // empty value, so its line ends with the separator.
    list.Items = {{"1", "x"}, {"5000000000", "y"}, {"abc"}};
    ExportGuessingTypesFrom(list);
    Lines.SkipRecCount = 1;
    // Text and numbers can share a column: abc goes out as it is, and the number beside it still
    // gets its thousand separators.
    EXPECT_EQ(Text(), "A;B|5,000,000,000;y|abc;|");
    // A list has no current row: left where it is, it starts at its first.
    Lines.GoToFirstRecord = false;
    Lines.SkipRecCount = 0;
    EXPECT_EQ(Text(), "A;B|1;x|5,000,000,000;y|abc;|");
    Lines.SkipRecCount = 1;

    TStringGridModel grid;
    grid.ColCount = grid.RowCount = 4;
    grid.Row = 1;
    grid.SetCellText(2, 3, "last");
    Lines.StringGrid = &grid;
    Lines.ExportSource = TZundelSource::esStringGrid;
    Lines.GoToFirstRecord = false;
    // Grid columns are chosen by their index from 0, written alone or after "Field". The grid has
    // columns 0 to 3, so "Field4" matches nothing and is left out without an error.
    Lines.ExportedFields = {"2", "Field3", "Field4"};
    // Reading starts at the current row 1 and skips one, which leaves rows 2 and 3. Row 2 is empty
    // and still gives a line.
    EXPECT_EQ(Text(), "ColNo_2;ColNo_3|;|last;|");

    TDBGridModel view;
    view.DataSet = &People;
    view.Columns = {{"NAME", "Who"}, {"GONE", "Gone"}, {"ID", "No"}};
    Lines.DBGrid = &view;
    Lines.ExportSource = TZundelSource::esDBGrid;
    Lines.ExportedFields.clear();
    // The columns follow the grid's order and captions, not those of the data set. GONE has no
    // field behind it and is left out.
    EXPECT_EQ(Text(), "Who;No|B;C;2|");

    TzuCustomSource4 custom;
    custom.AddColumn();
    custom.AddColumn("column0");
    custom.OnGetNextRecord = [](int recNo, bool& eof) { eof = recNo == 2; };
    custom.OnGetColumnValue = [](int recNo, const TzuCustomColumn&) { return TValue(recNo); };
    Lines.CustomSource = &custom;
    Lines.ExportSource = TZundelSource::esCustom;
    EXPECT_EQ(Text(), "Column0;Column1|2;2|");
}

// A run that fails midway must not touch the file an earlier run wrote under the same name.
TEST_F(ExportRun, AFailureIsReportedAndLeavesTheOldFile)
{
    const std::string before = Run(File, People, "new/folder/out");
    File.OnExportedRecord = [](int) { throw EError("lost"); };
    EXPECT_THROW(Run(File, Numbers, "new/folder/out"), EError);
    EXPECT_EQ(Content("new/folder/out"), before);
    // Hidden files are counted too, so an unfinished file left beside the old one would be
    // noticed.
    EXPECT_EQ(QDir(Path("new/folder")).entryList(QDir::Files | QDir::Hidden).size(), 1);

    File.OnExportedRecord = {};
    // "out" is a file by now, so no folder of that name can be made to hold "below".
    EXPECT_THROW(Run(File, People, "new/folder/out/below"), EFileError);
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_THROW(File.ExportToStream(readOnly), EFileError);

    People.Close();
    try {
        Run(File, People);
        FAIL();
    } catch (const EError& error) {
        EXPECT_STREQ(error.what(), "Export source (DataSet) is closed");
    }
}

TEST_F(ExportRun, OpensTheFileThatWasWritten)
{
    QString opened;
    // The assignment inside the condition records the file name, and a name that is not empty
    // makes the handler report success.
    SetShellHandler([&](ShellVerb, const QString& file) { return !(opened = file).isEmpty(); });
    File.DataSet = &People;
    File.FileName = Path("report.txt");
    File.ShowFile = File.AppendDateTimeToFileName = true;
    File.Execute();
    CheckSynchronize();
    // The handler is taken away only after CheckSynchronize(), so a call that Execute() leaves
    // pending still reaches it.
    SetShellHandler({});
    // The date and time go into the name of the written file only. FileName keeps its value, so
    // repeated runs do not pile up suffixes.
    EXPECT_EQ(File.FileName, Path("report.txt"));
    EXPECT_TRUE(opened.startsWith(Path("report_")) && QFile::exists(opened));
}

TEST_F(ExportRun, AFileThatNoProgramOpensOrPrintsIsTold)
{
    SetShellHandler([](ShellVerb, const QString&) { return false; });
    // The guard resets the global handler on each way out, including the early return of a failed
    // ASSERT_EQ, so it cannot affect other tests.
    const auto restore = qScopeGuard([] { SetShellHandler({}); });
    File.DataSet = &People;
    File.FileName = Path("report.txt");
    for (const auto& [show, print, text] : {std::tuple{true, false, "No program on this computer could open \"%1\"."},
                                            {false, true, "No program on this computer could print \"%1\"."}}) {
        // A new recorder for each case keeps the two messages apart, and it has to live until
        // CheckSynchronize() has run.
        const test::TScriptedMessages messages;
        File.ShowFile = show;
        File.PrintFile = print;
        File.Execute();
        CheckSynchronize();
        EXPECT_EQ(messages.Texts(), QStringList{QString(text).arg(Path("report.txt"))});
        // This has to be an ASSERT, because the next line reads element 0 and must not run on an
        // empty list.
        ASSERT_EQ(messages.Shown.size(), 1);
        EXPECT_EQ(messages.Shown.at(0).Type, MessageType::Warning);
    }
}

TEST_F(ExportRun, ATemplateKeepsFieldsCaptionsAndSeparators)
{
    File.Formats = Formats;
    File.Formats.SetDecimalSeparator(u',');
    File.Formats.SetThousandSeparator(u'.');
    // The grouping marks in the format text are the new thousand separator, but the mark before
    // the decimals is a point even though the decimal separator is now a comma.
    EXPECT_EQ(File.Formats.FloatFormat(), "#.###.##0.00");
    File.ExportedFields = {"SUM=Total", "ID"};
    File.Captions = {"total=a=b"};
    File.CSVComma = u'\t';
    File.ExportRecCount = 1;
    File.SetExportType(TZundelASCIIType::etCSV);
    TIniFile saved, read;
    File.SaveTemplateToIni(saved);
    // Passing the template on as text checks the written form as well, not just the values held in
    // memory.
    read.SetText(saved.Text());
    EXPECT_EQ(read.ReadString("FIELDS", "field0"), "SUM=Total");
    // The tab is stored as its character code, #9, and has to be turned back into a tab on
    // loading.
    EXPECT_EQ(read.ReadString("ASCII", "Comma"), "#9");

    TZundel4ASCII loaded;
    loaded.LoadTemplateFromIni(read);
    Formats = loaded.Formats;
    // The caption entry splits at its first equals sign, so Total is headed a=b. The output starts
    // with the UTF-8 byte order mark, and numbers carry the decimal comma but no thousand
    // separators. 9007199254740993 is 2 to the power of 53 plus 1, which a double cannot hold, so
    // it must not pass through one.
    EXPECT_EQ(Run(loaded, Awkward), "\xEF\xBB\xBF\"a=b\"\t\"ID\"\r\n1234,5\t9007199254740993\r\n");
}

TEST_F(ExportRun, ATemplateReadsHandWrittenSectionsAndReplacesItsLists)
{
    TIniFile ini;
    ini.SetText("[GENERAL]\nAutocalcStrType=1\nCaptionRow=2\n[FIELDS]\nfield0=NAME\nother=ID=No\n"
                "[CAPTIONS]\nline0=ID=Number\nNAME=Who\n[FORMATS]\nDecimalSeparator=\n");
    File.LoadTemplateFromIni(ini);
    EXPECT_TRUE(File.AutoCalcStrType);
    EXPECT_EQ(File.CaptionRow, 2);
    // In this section the value is the entry and the key can be anything: "other=ID=No" yields
    // "ID=No".
    EXPECT_EQ(File.ExportedFields, QStringList({"NAME", "ID=No"}));
    // Captions are accepted in two forms: "line0=ID=Number" gives its value, while "NAME=Who" is
    // taken whole.
    EXPECT_EQ(File.Captions, QStringList({"ID=Number", "NAME=Who"}));
    // An empty value is a setting of its own, no separator, and does not mean that the old one
    // stays.
    EXPECT_EQ(File.Formats.DecimalSeparator(), QChar(0));

    File.ExportedFields = {"ID"};
    // The section already holds two entries, field0 and other. Saving must remove the second one,
    // or it would come back as a field on the next load.
    File.SaveTemplateToIni(ini);
    TIniFile expected;
    expected.WriteString("FIELDS", "field0", "ID");
    EXPECT_EQ(ini.ReadSection("FIELDS"), expected.ReadSection("FIELDS"));

    // A template without the alignments or widths of the columns leaves those that were set.
    File.ColumnsAlign = {"NAME=R"};
    File.ColumnsWidth = {"NAME=4"};
    TIniFile without;
    without.SetText("[ASCII]\nSpacing=2\n[ALIGN]\nline0=ID=C\n");
    File.LoadTemplateFromIni(without);
    EXPECT_EQ(File.ColumnsAlign, QStringList{"ID=C"});
    EXPECT_EQ(File.ColumnsWidth, QStringList{"NAME=4"});
}

TEST_F(ExportRun, AnAbortedExportIsNeitherShownNorPrinted)
{
    QStringList acted;
    SetShellHandler([&](ShellVerb, const QString& file) {
        acted += file;
        return true;
    });
    const auto restore = qScopeGuard([] { SetShellHandler({}); });
    File.DataSet = &People;
    File.FileName = Path("report.txt");
    File.ShowFile = File.PrintFile = true;
    File.OnExportedRecord = [&](int) { File.Abort(); };
    File.Execute();
    CheckSynchronize();
    EXPECT_EQ(acted, QStringList());
    File.OnExportedRecord = {};
    File.Execute();
    CheckSynchronize();
    // The same file is named twice because it is shown and printed. An earlier abort does not
    // suppress this for the next run.
    EXPECT_EQ(acted, QStringList({Path("report.txt"), Path("report.txt")}));
}

TEST_F(ExportRun, AGridColumnsOwnWidthIsTheWidthOfItsExportedColumn)
{
    TDBGridModel view;
    view.DataSet = &People;
    view.Columns = {{"NAME", "Who", 7}, {"ID", "No"}};
    File.DBGrid = &view;
    File.ExportSource = TZundelSource::esDBGrid;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    File.ExportToStream(buffer);
    QStringList widths;
    for (const TZundelColumn& column : File.Columns())
        widths += Format("%s=%d", column.Caption, column.Width);
    // Who takes the 7 set on the grid column. No has no width of its own and falls back to 13, the
    // width of an integer column.
    EXPECT_EQ(widths, QStringList({"Who=7", "No=13"}));
}

TEST_F(ExportRun, AListColumnOfTheTruthWordsIsGuessedBoolean)
{
    TListViewModel list;
    list.Columns = {"A"};
    ExportGuessingTypesFrom(list);
    Lines.Formats.SetBooleanTrue("Yes");
    Lines.Formats.SetBooleanFalse("No");
    // The guess compares with the words set in the formats and ignores case, so "no" matches "No"
    // and "YES" matches "Yes". Other words leave the column a string.
    for (const auto& [text, type] : {std::pair{"no", TZundelColType::ectBoolean},
                                     {"YES", TZundelColType::ectBoolean},
                                     {"maybe", TZundelColType::ectString}}) {
        list.Items = {{text}};
        Text();
        EXPECT_EQ(Lines.Columns()[0].ColType, type) << text;
    }
}

} // namespace
} // namespace quillon
