/*
 * Drives the windows of the import one by one, without the wizard: the progress frame takes
 * hand-made messages, and the replacement, range and loading windows are opened through their own
 * functions. The frame keeps its counts between messages, so the tests send runs in the order
 * state, total, rows, end, and look at the labels in between. Modal dialogs are worked by a script
 * that has to be queued before the call that opens them, since the call gives back the outcome of
 * the closed dialog. The range tests compare the text or the fields of a range before and after
 * the editor. The gallery test checks no values and saves pictures.
 */
#include "controls/support/gallery.h"
#include "controls/support/window_testing.h"
#include "importlib/xls/map_row.h"
#include "support/testing.h"
#include "transfer/import/import_dialogs.h"
#include "transfer/import/import_progress_frame.h"

namespace quillon {
namespace {

using namespace test;
using Code = ImportProgressCode;
using State = ImportRunState;

// A state travels as the number of its enum value, in the same place of the message where a total
// or a row count goes.
TImportProgressMessage StateMessage(State state)
{
    return {Code::State, static_cast<qint64>(state)};
}

class ImportProgressFrame : public testing::Test {
protected:
    // Calls the frame's handler directly, message by message in the order of the list, so the
    // labels can be checked as soon as it returns.
    void Send(std::initializer_list<TImportProgressMessage> messages)
    {
        for (const TImportProgressMessage& message : messages)
            Frame.HandleImportProgress(message);
    }
    // Opens a run: the state comes first and the total second. A total of 0 means that it is
    // unknown, and the frame then hides its bar.
    void Start(qint64 total = 0) { Send({StateMessage(State::Preparing), {Code::Total, total}}); }

    // An empty log still splits into one empty line, so a count of 1 says little until the text of
    // that line is checked too.
    QStringList LogLines() const { return Frame.mmLog->toPlainText().split('\n'); }

    TImportProgressFrame Frame;
};

TEST_F(ImportProgressFrame, CountsTheRowsAndShowsTheEnd)
{
    Start(200);
    EXPECT_EQ(Frame.paInfo->text(), "Importing data...");
    EXPECT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].endsWith(" - Importing data...")) << LogLines()[0].toStdString();
    // A record message carries a kind and a count: kind 1 adds to the inserted rows, 2 to the
    // updated and 3 to the deleted. Here 40 and 5 come before the commit, so 45 rows are
    // committed, and 50 processed of 200 put the bar at 25.
    Send({{Code::Processed, 50}, {Code::Record, 0, {}, {1, 40}}, {Code::Record, 0, {}, {2, 5}}, {Code::Commit}});
    // These come after the commit: 2 + 3 give 5 deleted and 5 + 1 give 6 updated, while the
    // committed count has to stay at 45.
    Send({{Code::Record, 0, {}, {3, 2}}, {Code::Record, 0, {}, {3, 3}}, {Code::Record, 0, {}, {2, 1}}});
    EXPECT_EQ(Frame.laDeletedValue->text(), "5");
    EXPECT_EQ(Frame.laUpdatedValue->text(), "6");
    EXPECT_EQ(Frame.prbImport->value(), 25);
    EXPECT_EQ(Frame.laProcessedValue->text(), "50");
    EXPECT_EQ(Frame.laInsertedValue->text(), "40");
    EXPECT_EQ(Frame.laCommitedValue->text(), "45");
    // The end takes in what was still waiting, 40 + 6 + 5 = 51, and fills the bar although 50 of
    // the 200 rows were reported.
    Send({StateMessage(State::Finished), {Code::End}});
    EXPECT_EQ(Frame.paInfo->text(), "Import finished successfully!");
    EXPECT_EQ(Frame.laCommitedValue->text(), "51");
    EXPECT_EQ(Frame.prbImport->value(), 100);

    // The next run counts from nothing.
    Start(100);
    Send({{Code::Processed, 10}, {Code::Record, 0, {}, {1, 4}}});
    EXPECT_EQ(Frame.laProcessedValue->text(), "10");
    EXPECT_EQ(Frame.prbImport->value(), 10);
    EXPECT_EQ(Frame.laInsertedValue->text(), "4");
    EXPECT_EQ(Frame.laUpdatedValue->text(), "0");
    EXPECT_EQ(Frame.laCommitedValue->text(), "0"); // until a commit
}

TEST_F(ImportProgressFrame, AnyErrorMakesTheEndOneWithErrors)
{
    // Errors of values only, and a failure that arrives after the end.
    for (const Code late : {Code::AdvancedError, Code::Error}) {
        // Both rounds use the same frame, so the count of 1 in the second round also shows that a
        // start clears the errors of the first.
        Start();
        if (late == Code::AdvancedError)
            Send({{Code::AdvancedError, 0, "10:00:00:000 - Line 2: bad date\r\nmore"}});
        Send({StateMessage(State::Finished), {Code::End}});
        // The caption already tells of success when this error comes, and has to be taken back.
        if (late == Code::Error) {
            EXPECT_EQ(Frame.paInfo->text(), "Import finished successfully!");
            Send({{Code::Error, 0, "Failed: lost connection"}});
        }
        EXPECT_EQ(Frame.paInfo->text(), "Import finished with errors");
        EXPECT_EQ(Frame.laErrorsValue->text(), "1");
        EXPECT_EQ(Frame.ErrorCount(), 1);
        const QString errorLine =
            late == Code::AdvancedError ? "10:00:00:000 - Line 2: bad date" : "Failed: lost connection";
        // The log takes the first line of an error only.
        EXPECT_TRUE(LogLines().contains(errorLine)) << Frame.mmLog->toPlainText().toStdString();
        EXPECT_FALSE(LogLines().contains("more")) << Frame.mmLog->toPlainText().toStdString();
    }
    // The errors of a run are not those of the next one.
    Start();
    EXPECT_EQ(Frame.laErrorsValue->text(), "0");
    Send({StateMessage(State::Finished), {Code::End}});
    EXPECT_EQ(Frame.paInfo->text(), "Import finished successfully!");
    EXPECT_EQ(Frame.ErrorCount(), 0);
}

TEST_F(ImportProgressFrame, AStoppedRunKeepsItsBarAndAnUnknownTotalHidesIt)
{
    Start(200);
    // 20 of 200 is 10 percent. An interrupted run leaves the bar there, where a finished one would
    // fill it.
    Send({{Code::Processed, 20}, StateMessage(State::Interrupted), {Code::End}});
    EXPECT_EQ(Frame.paInfo->text(), "Interrupted by user!");
    EXPECT_EQ(Frame.prbImport->value(), 10);

    Start(0);
    EXPECT_TRUE(Frame.prbImport->isHidden());
    EXPECT_EQ(Frame.laProcessedValue->text(), "0");
}

TEST(ImportReplacementDialog, AddsWithOkOnlyOnceThereIsATextToFind)
{
    // The scripts are used in the order they are queued, one for each dialog. The first call
    // passes empty texts and gets the title for adding, the second passes the filled ones and gets
    // the title for editing.
    TDialogScript dialogs;
    dialogs.Expect<TfmImportReplacement>([](TDriver& ui) {
        EXPECT_EQ(ui.Window().windowTitle(), "Add Replacement");
        EXPECT_EQ(ui.FocusedName(), "edTextToFind");
        EXPECT_FALSE(ui.IsEnabled("bOK"));
        ui.Type("edTextToFind", "Mr").Type("edReplaceWith", "Mister").Set("chIgnoreCase", true);
        EXPECT_TRUE(ui.IsEnabled("bOK"));
        ui.Click("bOK");
    });
    dialogs.Expect<TfmImportReplacement>([](TDriver& ui) {
        EXPECT_EQ(ui.Window().windowTitle(), "Edit Replacement");
        // What is typed before Cancel is dropped: the call gives false and the caller's text stays
        // "Mister".
        ui.Type("edReplaceWith", "Sir").Click("bCancel");
    });
    QString find;
    QString replace;
    bool ignoreCase = false;
    ASSERT_TRUE(EditReplacement(find, replace, ignoreCase));
    EXPECT_EQ(find, "Mr");
    EXPECT_EQ(replace, "Mister");
    EXPECT_TRUE(ignoreCase);
    EXPECT_FALSE(EditReplacement(find, replace, ignoreCase));
    EXPECT_EQ(replace, "Mister");
}

TEST(ImportRangeEditor, GivesTheRangeOfWhatIsChosen)
{
    // A range goes into the editor as Text and comes out as Result with nothing but OK pressed, so
    // reading the range into the controls and writing it back must undo each other.
    struct Case {
        QString Text;
        QString Result;
    };
    const Case cases[] = {
        {"A1-A1000;", "A1-A1000;"},         // rows of the whole format are kept
        {"B2-COLFINISH;", "B2-COLFINISH;"}, // an open end keeps its direction
        {"C5-C5;", "C5;"},                  // equal ends are a cell
        {"[S]3-ROWFINISH;", "[S]3-ROWFINISH;"},
        {"COLFINISH-B10;", "COLFINISH-B10;"}, // up from the end of the data, to a given row
        {"B2-COLSTART;", "B2-COLSTART;"},     // up from a given row, to the start of the data
        {"[:2]A1-A5;", "[:2]A1-A5;"},         // a sheet given by its number
    };
    for (const Case& test : cases) {
        TMapRow row;
        row.SetText(test.Text);
        // The first item is used below, so a text that parses into none or several ranges has to
        // stop the test here.
        ASSERT_EQ(row.Items.size(), 1) << test.Text.toStdString();
        TDialogScript dialogs;
        dialogs.Expect<TfmImportXLSRangeEdit>([](TDriver& ui) { ui.Click("bOk"); });
        ASSERT_TRUE(EditXLSRange(row.Items[0], {"S", "T"}));
        EXPECT_EQ(row.Items[0].AsText(), test.Result) << test.Text.toStdString();
    }
}

TEST(ImportRangeEditor, ColumnRangeOfEqualRowsBecomesACell)
{
    // Columns count from 1, so this is column A from row 2 to row 9.
    TMapRange range{.Col1 = 1, .Row1 = 2, .Col2 = 1, .Row2 = 9};
    TDialogScript dialogs;
    // The finish row now equals the start row. A2 to A2 is one cell, and a cell has no direction,
    // so the old one must go.
    dialogs.Expect<TfmImportXLSRangeEdit>([](TDriver& ui) { ui.Set("edFinishRow", 2).Click("bOk"); });
    ASSERT_TRUE(EditXLSRange(range, {}));
    EXPECT_EQ(range.RangeType(), TMapRange::Shape::Cell);
    EXPECT_EQ(range.Direction, TMapRange::Way::None);
}

TEST(ImportRangeEditor, RowsGivenFromTheHigherToTheLowerRunUp)
{
    // With both rows given, their order decides the direction and the text keeps that order: 9 and
    // 2 give "A9-A2;", descending.
    for (const auto& [from, to, way] :
         {std::tuple{9, 2, TMapRange::Way::Descending}, std::tuple{2, 9, TMapRange::Way::Ascending}}) {
        TMapRange range{.Col1 = 1, .Row1 = 2, .Col2 = 1, .Row2 = 9};
        TDialogScript dialogs;
        dialogs.Expect<TfmImportXLSRangeEdit>(
            [&](TDriver& ui) { ui.Set("edStartRow", from).Set("edFinishRow", to).Click("bOk"); });
        ASSERT_TRUE(EditXLSRange(range, {}));
        EXPECT_EQ(range.Direction, way) << from;
        EXPECT_EQ(range.AsText(), Format("A%d-A%d;", from, to));
    }
}

TEST(ImportRangeEditor, AnEndAtTheDataTakesTheChosenDirection)
{
    // From the start of the data to row 5, or from row 5 to the end of the data, up or down as chosen.
    for (const bool startAtData : {true, false})
        for (const int direction : {0, 1}) {
            TMapRange range{.Col1 = 1, .Row1 = 2, .Col2 = 1, .Row2 = 9};
            TDialogScript dialogs;
            // With one end at the data there are no two rows to compare, so the direction comes
            // from the radio group, where 0 is ascending and 1 descending.
            dialogs.Expect<TfmImportXLSRangeEdit>([&](TDriver& ui) {
                ui.Click(startAtData ? "rbStartData" : "rbFinishData");
                ui.Set(startAtData ? "edFinishRow" : "edStartRow", 5).Set("rgDirection", direction).Click("bOk");
            });
            ASSERT_TRUE(EditXLSRange(range, {}));
            EXPECT_EQ(range.Direction, direction == 1 ? TMapRange::Way::Descending : TMapRange::Way::Ascending)
                << startAtData << direction;
        }
}

TEST(ImportRangeEditor, AnEmptyColumnKeepsTheDialogOpen)
{
    TMapRange range{.Col1 = 1, .Row1 = 2, .Col2 = 1, .Row2 = 9};
    TDialogScript dialogs;
    dialogs.Expect<TfmImportXLSRangeEdit>([](TDriver& ui) {
        // Index -1 leaves the box without a choice. OK must then refuse, show the message and put
        // the focus on that box; the script ends with Cancel because the dialog is still open.
        ui.Find<QComboBox>("cbCol").setCurrentIndex(-1);
        ui.Click("bOk");
        EXPECT_TRUE(ui.IsOpen());
        EXPECT_EQ(ui.FocusedName(), "cbCol");
        ui.Click("bCancel");
    });
    dialogs.ExpectMessage("Col is empty");
    EXPECT_FALSE(EditXLSRange(range, {}));
    EXPECT_EQ(range.Row2, 9);
}

TEST(ImportRangeEditor, ShowsTheControlsOfTheRangeType)
{
    // The editor is shown without a modal call, so its controls can be checked between one step
    // and the next. The list holds the names of the sheets.
    const FormPtr<TfmImportXLSRangeEdit> editor = CreateForm<TfmImportXLSRangeEdit>(QStringList{"S"});
    editor->Show();
    TDriver ui(*editor);
    ui.Set("cbRangeType", "Row");
    EXPECT_EQ(ui.Text("laColRowCell"), "Row");
    EXPECT_EQ(ui.Text("rbStartColRow"), "Start Col");
    EXPECT_EQ(editor->rgDirection->Items(), (QStringList{"Right", "Left"}));
    // For a row the fixed part is a number and the ends are columns, so the column box and the
    // cell box make way for the row box and the column boxes.
    EXPECT_TRUE(ui.IsShown("edRow") && ui.IsShown("cbStartCol") && !ui.IsShown("cbCol") && !ui.IsShown("edCell"));
    EXPECT_FALSE(ui.IsEnabled("cbStartCol"));
    ui.Click("rbStartColRow");
    EXPECT_TRUE(ui.IsEnabled("cbStartCol"));
    EXPECT_FALSE(ui.IsEnabled("edSheetName"));
    ui.Click("rbCustomSheet").Click("rbSheetName");
    EXPECT_TRUE(ui.IsEnabled("edSheetName"));

    ui.Set("cbRangeType", "Cell");
    EXPECT_TRUE(ui.IsShown("edCell"));
    // A cell has no ends and no direction, so those choices are disabled, and the custom sheet
    // choice with them.
    EXPECT_FALSE(ui.IsEnabled("rbStartData") || ui.IsEnabled("rbCustomSheet") || ui.IsEnabled("rgDirection"));
}

TEST(ImportLoadingWindow, ShortensTheFileNameInTheMiddle)
{
    // The long folder name makes the path too wide for its label. Both ends must survive, the root
    // folders and the file name, with the ellipsis character between them.
    const QString name = "/home/user/" + QString(200, 'x') + "/staff.csv";
    const FormPtr<TfmFennick3Loading> window = ShowLoadingForm(nullptr, name);
    EXPECT_EQ(window->laLoading_01->text(), "Loading...");
    const QString shown = window->pbLoadingInfo->text();
    EXPECT_TRUE(shown.startsWith("/home/") && shown.endsWith("staff.csv") && shown.contains(QChar(0x2026)))
        << shown.toStdString();
}

TEST(GalleryForms, ImportWindows)
{
    // The picture shows a run under way, 4 rows of 10, with one error. The error text brings its
    // own time stamp.
    TImportProgressFrame frame;
    frame.HandleImportProgress(StateMessage(State::Preparing));
    frame.HandleImportProgress({Code::Total, 10});
    frame.HandleImportProgress({Code::Processed, 4});
    frame.HandleImportProgress({Code::Error, 0, "12:00:01:002 - Line 3: ORA-00001: unique constraint violated"});
    frame.resize(520, 360);
    SavePicture(frame, "transfer-import-progress");
    SavePages(*CreateForm<TfmImportXLSRangeEdit>(QStringList{"Orders"}), "transfer-import-range");
    SavePages(*CreateForm<TfmImportReplacement>(), "transfer-import-replacement");
    SavePicture(*ShowLoadingForm(nullptr, "/home/user/imports/2026/staff of the northern branch.csv"),
                "transfer-import-loading");
}

TEST(ImportRangeEditor, ARowRangeTakesItsStartAndFinishColumns)
{
    // A row range from C to F of row 4; one with its start at the data runs to F, one with its finish at the data from
    // C.
    for (const auto& [start, finish, text] : {std::tuple{true, true, "C4-F4;"}, std::tuple{false, true, "ROWSTART-F4;"},
                                              std::tuple{true, false, "C4-ROWFINISH;"}}) {
        // The range starts as a column range, so the editor has to drop its rows and build a row
        // range from the new controls.
        TMapRange range{.Col1 = 1, .Row1 = 2, .Col2 = 1, .Row2 = 9};
        TDialogScript dialogs;
        dialogs.Expect<TfmImportXLSRangeEdit>([&](TDriver& ui) {
            ui.Set("cbRangeType", "Row").Set("edRow", 4);
            // The radio buttons go first because a column box is disabled until its end is set to
            // a given column.
            ui.Click(start ? "rbStartColRow" : "rbStartData").Click(finish ? "rbFinishColRow" : "rbFinishData");
            if (start)
                ui.Set("cbStartCol", "C");
            if (finish)
                ui.Set("cbFinishCol", "F");
            ui.Click("bOk");
        });
        ASSERT_TRUE(EditXLSRange(range, {}));
        EXPECT_EQ(range.AsText(), QString(text)) << start << finish;
    }
}

} // namespace
} // namespace quillon
