/*
 * Drives the SQL editor frame and its dialogs through key presses, mouse events and actions, then
 * compares the text, marks, status panels and stored settings that result. In test texts a bar
 * stands for the caret and square brackets for a selection: SetMarkedText puts such a text into
 * the editor, and MarkedText reads it back in the same notation. Modal dialogs are answered by a
 * TDialogScript, whose answers are queued before the key or command that opens the dialog and are
 * used in the order given. Options, key templates, the explorer and the routes are shared with the
 * program, so many tests put a changed one back, often through a scope guard. Where an action's
 * state matters, FrameActions->Update() is called before it is read.
 */
#include "foundation/files.h"
#include "foundation/registry_lists.h"
#include "platform/registry.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "settings/editor/editor_properties.h"
#include "shell/frames/waiting_frame.h"
#include "sqleditor/completion/key_templates.h"
#include "sqleditor/dialogs/find_dialogs.h"
#include "sqleditor/dialogs/insert_dialog.h"
#include "sqleditor/dialogs/key_templates_dialog.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/frames/ddl_frame.h"
#include "sqleditor/frames/editor_actions.h"
#include "sqleditor/frames/memo_frame.h"
#include "sqleditor/support/editor_window.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

namespace quillon::test {
namespace {

using Command = EditorCommand;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Lists what a user could pick, in menu order. Hidden actions and separators are left out, and the
// ampersand of an access key stays in the text, so expected lists say "&Copy".
QStringList Entries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (action->isVisible() && !action->isSeparator())
            entries << action->text();
    }
    return entries;
}

class EditFrame : public TEditFrameTest {
protected:
    // Sends the event straight to the viewport and returns the entries, so the menu is filled by
    // the time the call ends. The default of 200 lies over the text, while 2 lies over the gutter,
    // where a debugged text gets the breakpoint commands. The menu is hidden first, so that
    // repeated calls in a test each open it anew; it is left open for the test to look into.
    QStringList OpenMenu(int x = 200)
    {
        Frame.EditorMenu->hide();
        QContextMenuEvent event(QContextMenuEvent::Mouse, {x, 5}, Memo.mapToGlobal(QPoint(x, 5)));
        QCoreApplication::sendEvent(Memo.viewport(), &event);
        return Entries(*Frame.EditorMenu);
    }
};

// The panels read here are 1 for the position, 2 for the modified state, 3 for the typing mode, 4
// for the text's colouring and 5 for the encoding. Two frames then share one bar, and the one last
// active fills it.
TEST_F(EditFrame, StatusPanelsFollowTheEditorThatHasTheBar)
{
    TStatusBar& bar = *Window.sbMain;
    // The letter takes one UTF-16 unit and the emoji two, so End puts the caret at column 4 and
    // the typed character moves it to 5. A count by visible characters would show 4.
    Frame.SetEditorText("я😀");
    EXPECT_EQ(bar.PanelText(2), "");
    PressKeys(Memo, "End X Ins");
    EXPECT_EQ(QStringList({bar.PanelText(1), bar.PanelText(2), bar.PanelText(3), bar.PanelText(4), bar.PanelText(5)}),
              QStringList({"    1:    5", "Modified", "Overwrite", "Highlighting", "Unicode (UTF-8)"}));
    // Line, then column.
    PressKeys(Memo, "Return");
    EXPECT_EQ(bar.PanelText(1), "    2:    1");

    // The second frame is empty and unmodified, so taking over the bar clears the panel that the
    // first frame had set to "Modified".
    auto* other = CreateFrame<TEditFrame>(&Window);
    other->SetStatusBar(&bar);
    EXPECT_EQ(bar.PanelText(2), "");
    // Home changes no text; moving the caret in the first editor is enough to bring its own state
    // back to the bar.
    PressKeys(Memo, "Home");
    EXPECT_EQ(bar.PanelText(2), "Modified");
}

// The option sets the typing mode of editors that are already open, not just of those opened
// later, and the status bar follows it.
TEST_F(EditFrame, TheOverwriteOptionMakesTypingTakeThePlaceOfTheCharacterAfterTheCaret)
{
    // Resetting the option alone would leave the open frames in their last mode, so the guard
    // applies it as well.
    const QScopeGuard restore([this] {
        Options.General.ReplaceMode = false;
        ApplyEditorOptionsToAllFrames();
    });
    for (const bool overwrite : {true, false}) {
        Options.General.ReplaceMode = overwrite;
        ApplyEditorOptionsToAllFrames();
        SetMarkedText(Memo, "|abc");
        TypeText(Memo, "X");
        // Typing X before abc gives Xbc in overwrite mode, where it takes the place of the a, and
        // Xabc in insert mode. The caret stands after the X in both.
        EXPECT_EQ(MarkedText(Memo), overwrite ? "X|bc" : "X|abc");
        EXPECT_EQ(Window.sbMain->PanelText(3), overwrite ? "Overwrite" : "Insert");
    }
}

// Modified() compares with a saved point in the undo history, not with whether anything was ever
// typed. Undo and redo can therefore both reach that point and leave it again.
TEST_F(EditFrame, UndoingBackToTheSavedTextIsNoLongerAModification)
{
    TStatusBar& bar = *Window.sbMain;
    Frame.SetEditorText("select 1 from dual");
    PressKeys(Memo, "End X");
    EXPECT_TRUE(Frame.Modified());
    PressKeys(Memo, "Ctrl+Z");
    EXPECT_EQ(Memo.Text(), "select 1 from dual");
    EXPECT_FALSE(Frame.Modified());
    EXPECT_EQ(bar.PanelText(2), "");
    // Redo moves away from the saved point, so the text counts as modified once more.
    PressKeys(Memo, "Ctrl+Shift+Z");
    EXPECT_TRUE(Frame.Modified());

    // A host that takes the text as it stands, as after compiling it, makes that the text to come back to.
    Frame.SetModified(false);
    // PressKeys names keys, so Y types a small y, as X typed a small x above. The saved text is
    // now "select 1 from dualx", and undoing the y comes back to it.
    PressKeys(Memo, "Y");
    EXPECT_TRUE(Frame.Modified());
    PressKeys(Memo, "Ctrl+Z");
    EXPECT_EQ(Memo.Text(), "select 1 from dualx");
    EXPECT_FALSE(Frame.Modified());
    // This undo goes back past the new saved point. The text is again the one first loaded, yet it
    // counts as modified, since the saved point has moved on.
    PressKeys(Memo, "Ctrl+Z");
    EXPECT_TRUE(Frame.Modified());
}

// Disabling takes away the line numbers and greys the paper; enabling has to restore both from the
// options and not from what was last shown.
TEST_F(EditFrame, ADisabledEditorLooksDisabledAndComesBackAsItWas)
{
    Frame.SetEditorText("select 1 from dual -- note");
    // Colours are asked of the Scintilla component itself, which answers for a style number, so
    // the test sees what is drawn and not what the options say.
    const auto back = [&](int style) { return Memo.Send(TSQLUniMemo::SCI_STYLEGETBACK, style); };
    const auto fore = [&](int style) { return Memo.Send(TSQLUniMemo::SCI_STYLEGETFORE, style); };
    const int numbers = Memo.BandWidth(memo::LineNumberBand);
    const long paper = back(TSQLUniMemo::STYLE_DEFAULT), comment = fore(int(TEditorColor::Comment));
    // If the band had no width to begin with, the checks for 0 below would prove nothing.
    ASSERT_GT(numbers, 0);

    Frame.setEnabled(false);
    const QColor grey = Memo.palette().color(QPalette::Disabled, QPalette::Window);
    EXPECT_EQ(Memo.BandWidth(memo::LineNumberBand), 0);
    // Scintilla packs a colour with red in the lowest byte and blue in the third, the reverse of
    // QRgb, so the value expected is put together by hand.
    EXPECT_EQ(back(TSQLUniMemo::STYLE_DEFAULT), grey.red() | grey.green() << 8 | grey.blue() << 16);
    // The comment style has to take the grey paper too, or the comment would stand in a patch of
    // the old background.
    EXPECT_EQ(back(int(TEditorColor::Comment)), back(TSQLUniMemo::STYLE_DEFAULT));
    // New options reach a disabled editor, which shows them once it is enabled.
    Options.General.ShowLineNumbers = false;
    Frame.ApplyEditorProperties();
    EXPECT_EQ(Memo.BandWidth(memo::LineNumberBand), 0);
    // The option is turned on again before the frame is enabled, so that the width expected below
    // is the one read at the start.
    Options.General.ShowLineNumbers = true;
    Frame.ApplyEditorProperties();

    Frame.setEnabled(true);
    EXPECT_EQ(Memo.BandWidth(memo::LineNumberBand), numbers);
    EXPECT_EQ(back(TSQLUniMemo::STYLE_DEFAULT), paper);
    EXPECT_EQ(fore(int(TEditorColor::Comment)), comment);
}

// With SetHideSelection on, the selection is drawn while the editor has the focus and vanishes
// when it loses it. With it off, the selection is drawn in both states.
TEST_F(EditFrame, AHiddenSelectionShowsWhileTheEditorHasTheFocus)
{
    const QRgb selected = Options.Colors.SelectedAttri.BgColor->ToQColor().rgb();
    // Looks for the selection colour in a picture of the viewport, because the selection itself
    // stays set when it is merely not drawn. The masks drop the alpha byte, so only red, green and
    // blue are compared.
    const auto selectedPixels = [&] {
        const QImage picture = Memo.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                count += (picture.pixel(x, y) & 0xFFFFFF) == (selected & 0xFFFFFF);
        }
        return count;
    };
    Memo.SetText("select 1 from dual");
    // The text is 18 characters long, so all of it is selected.
    Memo.Select(0, 18);
    for (const bool hides : {false, true}) {
        SCOPED_TRACE(hides);
        Memo.SetHideSelection(hides);
        Ui.Focus("smmEdit");
        // The focus may arrive some time after it is asked for, and a picture taken too early
        // would show the unfocused state.
        ASSERT_TRUE(WaitFor([&] { return Memo.hasFocus(); }));
        EXPECT_GT(selectedPixels(), 0);
        Memo.clearFocus();
        EXPECT_EQ(selectedPixels() > 0, !hides);
    }
}

// One key both adds and removes comments; what stands in the selected text or on the lines decides
// which of the two it does.
TEST_F(EditFrame, TogglesCommentsInTheChosenStyle)
{
    // Style 0 wraps the text in a block comment and style 1 puts two dashes before lines. In the
    // third case the text already holds the end of a block comment, which would close a new one
    // too early, so nothing changes. In the fourth the dashes go and the blanks before them stay.
    // In the fifth the selection ends at the very start of the last line, so that line is not
    // commented, while the first gets its dashes before a comment it already has.
    const struct {
        int Style;
        const char* Before;
        const char* After;
    } cases[] = {{0, "|select 1", "|/*select 1*/"},
                 {0, "[/*select 1*/]", "[select 1]"},
                 {0, "|x */ y", "|x */ y"},
                 {1, "|  --select", "|  select"},
                 {1, "[a --b\r\nc\r\n]d", "[--a --b\r\n--c\r\n]d"},
                 // A selection that ends inside a line takes that line, whichever way the lines go.
                 {1, "[a\r\nb]c", "[--a\r\n--b]c"},
                 {1, "[--a\r\n  --b]c", "[a\r\n  b]c"},
                 {0, "[a\r\nb]c", "[/*a\r\nb*/]c"},
                 // An empty text has nothing to toggle.
                 {0, "|", "|"},
                 {1, "|", "|"}};
    for (const auto& [style, before, after] : cases) {
        // No options are applied between the cases, so the command has to follow the changed index
        // by itself.
        Options.General.CommentIndex = style;
        SetMarkedText(Memo, before);
        PressKeys(Memo, "Ctrl+/");
        EXPECT_EQ(MarkedText(Memo), after) << before;
    }
    // Toggled twice, a line comes back as it was, with the caret where it stood.
    for (const int style : {0, 1}) {
        Options.General.CommentIndex = style;
        // The caret stands inside the word on the middle line. The first toggle shifts it by the
        // comment signs, and the second has to take exactly that shift back.
        SetMarkedText(Memo, "a\r\nse|lect\r\nb");
        PressKeys(Memo, "Ctrl+/ Ctrl+/");
        EXPECT_EQ(MarkedText(Memo), "a\r\nse|lect\r\nb") << style;
    }
}

// Cancelling the picker is enough here, as the test is about whether it opens: one is queued for
// the editable editor and none for the read-only one.
TEST_F(EditFrame, TheLoadCommandAsksForAFileUnlessTheEditorIsReadOnly)
{
    // The script fails on a dialog that it does not expect, and on one that does not come.
    for (const bool readOnly : {false, true}) {
        Frame.SetReadOnly(readOnly);
        TPickerScript picker;
        if (!readOnly)
            picker.Cancel();
        Memo.ExecCommand(Command::Load);
    }
    Frame.SetReadOnly(false);
}

// The action disappears and comes back as soon as the read-only state changes; no update of the
// actions is asked for in between.
TEST_F(EditFrame, AReadOnlyEditorOffersNoFormatting)
{
    Frame.SetReadOnly(true);
    EXPECT_FALSE(Frame.sqlFormatSQL->isVisible());
    Frame.SetReadOnly(false);
    EXPECT_TRUE(Frame.sqlFormatSQL->isVisible());
}

// The second argument of GetBookmarkAction chooses between two actions for one number: with true
// it is the one that toggles the bookmark, as the trigger at the end shows. The one got with false
// stays enabled without the focus, even though bookmark 3 is not set yet.
TEST_F(EditFrame, TogglesBookmarksOnlyWhileTheEditorHasTheFocus)
{
    auto* other = new QLineEdit(&Window);
    other->show();
    other->setFocus();
    // The enabled states are worked out on request here, so the test does not hang on when the
    // event loop would get to them.
    Frame.FrameActions->Update();
    EXPECT_FALSE(Frame.GetBookmarkAction(3, true)->isEnabled());
    EXPECT_TRUE(Frame.GetBookmarkAction(3, false)->isEnabled());
    Memo.setFocus();
    Frame.FrameActions->Update();
    ASSERT_TRUE(Frame.GetBookmarkAction(3, true)->isEnabled());
    Frame.GetBookmarkAction(3, true)->trigger();
    EXPECT_TRUE(Memo.BookmarkExists(3));
}

TEST_F(EditFrame, GoesToALineInsideTheText)
{
    Frame.SetEditorText("a\nb\nc");
    for (const auto& [answer, line] : {std::pair{"99999", 2}, {"x", 2}, {"0", 0}}) {
        TDialogScript dialogs;
        dialogs.ExpectInput("Enter line number", answer);
        PressKeys(Memo, "Alt+G");
        EXPECT_EQ(Memo.CaretY(), line);
    }
}

// Covers replacing, the memory of the dialog's options and the stored histories in one run,
// because each later part builds on what the earlier dialogs left behind.
TEST_F(EditFrame, ReplacesWholeWordsAndRemembersOptionsAndHistory)
{
    Frame.SetEditorText("😀 emp Emp temp");
    TDialogScript dialogs;
    // Whole words spare the emp inside temp, and ignoring case takes in Emp, so two of the three
    // places are replaced. Origin 1 starts at the beginning of the text wherever the caret is.
    dialogs.Expect<TfmReplaceText>([](TDriver& ui) {
        ui.Type("cbFind", "emp").Type("cbReplace", "dept").Set("chWhole", true).Set("chCase", false);
        ui.Set("chPrompt", false).Set("rgOrigin", 1).Click("buAll");
    });
    // This answer is queued now and used by the second Ctrl+R. The whole-word box still has its
    // last choice, and ticking the regular expression box clears it, since the two exclude each
    // other.
    dialogs.Expect<TfmReplaceText>([](TDriver& ui) {
        EXPECT_TRUE(ui.IsChecked("chWhole"));
        EXPECT_FALSE(ui.IsEnabled("cbReplaceWithTempl"));
        ui.Set("chReg", true);
        EXPECT_FALSE(ui.IsChecked("chWhole"));
        ui.Press("Esc");
    });
    Ui.Press("Ctrl+R");
    // The emoji before the words takes two UTF-16 units, so replacements placed by a count of
    // whole characters would land one place too far left.
    EXPECT_EQ(Memo.Text(), "😀 dept dept temp");
    // The dialog of this Ctrl+R is left with Esc and changes nothing. The single undo then takes
    // back both replacements, so replacing all makes one undo step.
    PressKeys(Memo, "Ctrl+R Ctrl+Z");
    EXPECT_EQ(Memo.Text(), "😀 emp Emp temp");

    for (const char* text : {"temp", "emp"}) {
        dialogs.Expect<TfmFindText>(
            [text](TDriver& ui) { ui.Type("cbFind", text).Set("rgOrigin", 1).Click("buNext"); });
        PressKeys(Memo, "Ctrl+F");
    }
    // F3 repeats the last search without a dialog. That search had selected the first emp, and as
    // case is ignored the next match is Emp.
    PressKeys(Memo, "F3");
    EXPECT_EQ(MarkedText(Memo), "😀 emp [Emp] temp");
    // The history is kept under letters with the newest text at A, so the later search for emp
    // comes before the one for temp. Replacement texts have a key of their own.
    const TRegistryKey history(Server().GetMRURegistryKey() + "\\FindText");
    EXPECT_EQ(QStringList({history.ReadString("A"), history.ReadString("B")}), QStringList({"emp", "temp"}));
    EXPECT_EQ(TRegistryKey(Server().GetMRURegistryKey() + "\\ReplaceText").ReadString("A"), "dept");
}

// The find dialog is one form with two help topics, one when it is opened for the editor and one
// when it is opened through ShowFindTextDialog; the replace dialog has a third.
TEST_F(EditFrame, EachFindDialogOpensItsOwnHelpTopic)
{
    TDialogScript dialogs;
    // It need not be reset between the rounds: the three topics differ, so one left over from the
    // last round cannot pass for the next.
    int topic = 0;
    const auto answer = [&topic](TDriver& ui) {
        topic = HelpContextOf(&ui.Window());
        ui.Click("buCancel");
    };
    for (const auto& [show, expected] : {std::pair<std::function<void()>, int>{[] { ShowEditorFindDialog(); }, 16},
                                         {[] { ShowFindTextDialog(true); }, 919010},
                                         {[] { ShowReplaceTextDialog({}, false); }, 17}}) {
        // Topic 17 belongs to the replace dialog, and the other two are expected from the find
        // dialog, so the script is told which form will come.
        if (expected == 17)
            dialogs.Expect<TfmReplaceText>(answer);
        else
            dialogs.Expect<TfmFindText>(answer);
        show();
        EXPECT_EQ(topic, expected);
    }
}

// Without the box ticked the search leaves nothing to collect, so the command is unavailable. That
// round has to come first, as the markers of the other would still be there.
TEST_F(EditFrame, ASearchThatDropsMarkersLeavesOneAtEachMatchToComeBackTo)
{
    SetMarkedText(Memo, "|a emp b emp");
    for (const bool drops : {false, true}) {
        TDialogScript dialogs;
        dialogs.Expect<TfmFindText>([drops](TDriver& ui) {
            ui.Type("cbFind", "emp").Set("rgOrigin", 1).Set("chDropMarkers", drops).Click("buNext");
        });
        Memo.SetCaretPos(0);
        PressKeys(Memo, "Ctrl+F");
        EXPECT_EQ(Memo.IsCommandAvailable(Command::CollectMarker), drops) << drops;
    }
    // The caret is moved away to the end, so that its return can only come from the marker. The
    // first match covers offsets 2 to 5, and the marker stands at its start.
    Memo.SetCaretPos(Memo.EndPos());
    Memo.ExecCommand(Command::CollectMarker);
    EXPECT_EQ(Memo.CaretOffset(), 2);
}

// Direction 0 looks forward and 1 backward, with origin 0 starting at the caret. The words start
// at 0, 4 and 8. Backward from 11 finds the one at 8, and backward from 7 the one at 4, so a match
// that ends right at the caret counts.
TEST_F(EditFrame, FindsForwardOrBackwardFromTheCaretAsTheDialogSays)
{
    for (const auto& [direction, caret, found] :
         {std::tuple{0, 0, "[emp] emp emp"}, {1, 11, "emp emp [emp]"}, {1, 7, "emp [emp] emp"}}) {
        Frame.SetEditorText("emp emp emp");
        Memo.Select(caret);
        TDialogScript dialogs;
        dialogs.Expect<TfmFindText>([direction](TDriver& ui) {
            ui.Type("cbFind", "emp").Set("rgDirection", direction).Set("rgOrigin", 0).Click("buNext");
        });
        PressKeys(Memo, "Ctrl+F");
        EXPECT_EQ(MarkedText(Memo), found) << direction << caret;
    }
}

// The find and the replace dialogs are opened several times each, and each time they must show
// what was chosen when they were last accepted.
TEST_F(EditFrame, EachDialogOpensWithTheChoicesOfItsLastSearch)
{
    Frame.SetEditorText("emp Emp emp");
    Memo.Select(11);
    TDialogScript dialogs;
    // Searching backward from the end with case observed passes over the last emp and selects Emp
    // at offset 4.
    dialogs.Expect<TfmFindText>([](TDriver& ui) {
        ui.Type("cbFind", "Emp").Set("chCase", true).Set("chReg", true).Set("rgDirection", 1).Click("buNext");
    });
    dialogs.Expect<TfmFindText>([](TDriver& ui) {
        EXPECT_EQ(ui.Find<QComboBox>("cbFind").currentText(), "Emp");
        EXPECT_TRUE(ui.IsChecked("chCase"));
        EXPECT_TRUE(ui.IsChecked("chReg"));
        EXPECT_EQ(ui.Value("rgDirection").toInt(), 1);
        // All the choices are turned round before the search is accepted, so the third dialog
        // cannot pass by showing the first set again.
        ui.Set("rgDirection", 0).Set("chCase", false).Set("chReg", false).Set("chWhole", true).Click("buNext");
    });
    dialogs.Expect<TfmFindText>([](TDriver& ui) {
        EXPECT_FALSE(ui.IsChecked("chCase"));
        EXPECT_FALSE(ui.IsChecked("chReg"));
        EXPECT_TRUE(ui.IsChecked("chWhole"));
        EXPECT_EQ(ui.Value("rgDirection").toInt(), 0);
        ui.Press("Esc");
    });
    PressKeys(Memo, "Ctrl+F");
    EXPECT_EQ(MarkedText(Memo), "emp [Emp] emp");
    // Uses up the second and third answers: the second dialog searches with the new choices, and
    // the third is looked at and left with Esc.
    PressKeys(Memo, "Ctrl+F Ctrl+F");

    dialogs.Expect<TfmReplaceText>([](TDriver& ui) {
        ui.Type("cbFind", "emp").Type("cbReplace", "y").Set("chPrompt", false).Set("rgDirection", 1).Click("buAll");
    });
    dialogs.Expect<TfmReplaceText>([](TDriver& ui) {
        EXPECT_EQ(ui.Find<QComboBox>("cbReplace").currentText(), "y");
        EXPECT_FALSE(ui.IsChecked("chPrompt"));
        EXPECT_EQ(ui.Value("rgDirection").toInt(), 1);
        ui.Press("Esc");
    });
    PressKeys(Memo, "Ctrl+R Ctrl+R");
    EXPECT_EQ(Memo.Text(), "y y y");
    // The checks inside the answers run only if their dialogs open, so the test also makes sure
    // that none is left waiting.
    EXPECT_TRUE(dialogs.IsDone());
}

// Whole words leave out the start of "empty", and ignored case takes in EMP. The matches start at
// offsets 0, 6 and 10, the line end counting as one character, and each marks three characters.
TEST_F(EditFrame, ShowAllMarksEveryMatchSelectsTheFirstAndAnEditDropsTheMarks)
{
    SetMarkedText(Memo, "|emp x emp\nEMP empty");
    TDialogScript dialogs;
    dialogs.Expect<TfmFindText>(
        [](TDriver& ui) { ui.Type("cbFind", "emp").Set("chWhole", true).Set("rgOrigin", 1).Click("buAll"); });
    PressKeys(Memo, "Ctrl+F");
    EXPECT_EQ(MarkedText(Memo), "[emp] x emp\nEMP empty");
    // Asks for the mark at each offset in turn, so marks that reach too far or stop too short show
    // up as well as missing ones.
    const auto marked = [&] {
        QList<int> offsets;
        for (int offset = 0; offset < Memo.Text().size(); ++offset) {
            if (Memo.HasMarkAt(memo::SearchMark, Memo.PosOfOffset(offset)))
                offsets << offset;
        }
        return offsets;
    };
    EXPECT_EQ(marked(), QList<int>({0, 1, 2, 6, 7, 8, 10, 11, 12}));
    // The typed character is outside all the matches, yet it drops the marks of the whole text.
    PressKeys(Memo, "End X");
    EXPECT_EQ(marked(), QList<int>());
}

// After 1 to 15 are remembered, 1 has dropped out and the list runs from 15 down to 2. Remembering
// 5 again moves it to the top without a second entry, so the count stays at 14 and 2 is still
// last.
TEST_F(EditFrame, ASearchHistoryKeepsTheFourteenNewestTextsAndMovesAnOldOneUp)
{
    // Each text goes through a box of its own that is gone afterwards, so the list can only be
    // carried on by the history stored under the name.
    const auto remember = [](const QString& text) {
        THistoryBox box("TestHistory", nullptr);
        box.setEditText(text);
        box.Remember();
    };
    for (int number = 1; number <= 15; ++number)
        remember(QString::number(number));
    remember("5");
    const THistoryBox box("TestHistory", nullptr);
    ASSERT_EQ(box.count(), 14);
    EXPECT_EQ(box.itemText(0), "5");
    EXPECT_EQ(box.itemText(1), "15");
    EXPECT_EQ(box.itemText(13), "2");
    // Eight are shown at a time.
    EXPECT_EQ(box.maxVisibleItems(), 8);
}

// With the option to find the text at the cursor turned off, the dialog opens with origin 1. The
// rest checks the metadata page, which keeps the dialog open until a database is chosen.
TEST_F(EditFrame, TheFindDialogStartsFromTheOptionsOriginAndAsksForADatabase)
{
    // The search has somewhere to go that does nothing, so no other window can open from the
    // dialog.
    routes::OpenMetadataSearch = [](TOraDatabase&) {};
    GlobalEditorProperties().General.AdditionalOptions->Exclude(TAddEditorOption::queoFindTextAtCursor);
    TDialogScript dialogs;
    dialogs.Expect<TfmFindText>([](TDriver& ui) {
        EXPECT_EQ(ui.Value("rgOrigin").toInt(), 1);
        // The place of one option is noted before the page is changed and compared after coming
        // back, as the change must not shift the layout.
        const QPoint options = ui.Find("chCase").mapTo(&ui.Window(), QPoint());
        ui.OpenPage("tsFindInMetadata").Type("cbFind", "sal");
        ui.Find<QComboBox>("icbDatabases").setCurrentIndex(-1);
        // The message comes up while the find dialog is still open, so it needs a script of its
        // own inside the answer of the outer one.
        TDialogScript inner;
        inner.ExpectMessage("Please select a database");
        ui.Click("buNext");
        ASSERT_TRUE(ui.IsOpen());
        ui.OpenPage("tsSimpleText");
        EXPECT_EQ(ui.Find("chCase").mapTo(&ui.Window(), QPoint()), options);
        ui.Press("Esc");
    });
    EXPECT_FALSE(ShowEditorFindDialog());
}

// A selection from 0 to 5 runs into the second line and becomes the scope, with the origin fixed
// at 1. One from 0 to 2 stays in the first line, so the scope is the whole text and the origin can
// be chosen. Both dialogs have to follow this rule.
TEST_F(EditFrame, ASearchOfTheSelectedLinesCoversThemWholeAndASelectionInOneLineIsNoScope)
{
    // This option gives origin 0 for a search of the whole text; with it turned off the dialog
    // would open with 1.
    GlobalEditorProperties().General.AdditionalOptions->Include(TAddEditorOption::queoFindTextAtCursor);
    Frame.SetEditorText("emp\nemp\nemp");
    // Scope, then whether the origin can be chosen and which one it is.
    const auto shows = [](int scope, bool choosable, int origin) {
        return [=](TDriver& ui) {
            EXPECT_EQ(ui.Value("rgScope").toInt(), scope);
            EXPECT_EQ(ui.IsEnabled("rgOrigin"), choosable);
            EXPECT_EQ(ui.Value("rgOrigin").toInt(), origin);
            // Going back from the selected lines to the whole text has to free the origin again
            // while the dialog is open.
            if (scope == 1) {
                ui.Set("rgScope", 0);
                EXPECT_TRUE(ui.IsEnabled("rgOrigin"));
            }
            ui.Press("Esc");
        };
    };
    TDialogScript dialogs;
    for (const auto& [selected, scope, choosable, origin] : {std::tuple{5, 1, false, 1}, {2, 0, true, 0}}) {
        Memo.Select(0, selected);
        dialogs.Expect<TfmFindText>(shows(scope, choosable, origin));
        PressKeys(Memo, "Ctrl+F");
        Memo.Select(0, selected);
        dialogs.Expect<TfmReplaceText>(shows(scope, choosable, origin));
        PressKeys(Memo, "Ctrl+R");
        EXPECT_TRUE(dialogs.IsDone()) << selected;
    }
}

// The event passes on whether the text came from a selection, so that its receiver can tell a
// saved part from the whole.
TEST_F(EditFrame, SaveAsFavoriteTakesTheSelectionOrElseTheWholeText)
{
    // Stands in for the explorer and notes the texts it is given. It returns an object and not an
    // empty optional, which tells the frame that the query was added.
    struct : IExplorer {
        std::optional<TExplorerObject> AddFavoriteQuery(TOraDatabase&, const QString& sql) override
        {
            Texts << sql;
            return TExplorerObject{};
        }
        QStringList Texts;
    } explorer;
    SetExplorer(&explorer);
    // The explorer is a local object that the program holds by pointer. The guard is declared
    // after it and so runs before it is destroyed, which leaves no pointer to a dead object.
    const auto restore = qScopeGuard([] { SetExplorer(nullptr); });
    QList<bool> fromSelection;
    Frame.OnFavoriteQueryAdded.Subscribe(&Window,
                                         [&](const TExplorerObject&, bool selected) { fromSelection << selected; });
    Frame.SetEditorText("SELECT 1 FROM DUAL");
    // The first eight characters are "SELECT 1". The later Select(3) just places the caret, so the
    // second save takes the whole text and reports false.
    Memo.Select(0, 8);
    Frame.sqlSaveAsFavorite->Execute();
    Memo.Select(3);
    Frame.sqlSaveAsFavorite->Execute();
    EXPECT_EQ(explorer.Texts, (QStringList{"SELECT 1", "SELECT 1 FROM DUAL"}));
    EXPECT_EQ(fromSelection, (QList<bool>{true, false}));
    // Nor is it offered for a text of blanks alone.
    for (const auto& [text, offered] : {std::pair{" \n\t", false}, {"x", true}}) {
        Frame.SetEditorText(text);
        Frame.FrameActions->Update();
        EXPECT_EQ(Frame.sqlSaveAsFavorite->isEnabled(), offered) << text;
    }
}

// Ctrl+Return opens the object of a link, while the explorer command looks up the word at the
// caret whether or not it is marked as a link. The two reach the explorer by different methods and
// are noted apart.
TEST_F(EditFrame, ALinkOpensItsObjectAndFindInExplorerSelectsTheWordAtTheCaret)
{
    struct : IExplorer {
        bool OpenObjectByName(const QString& name, TOraDatabase&) override
        {
            Opened << name;
            return true;
        }
        // Owner and name are joined by a dot even when the owner is empty, so a word without a
        // schema is noted as ".EMP".
        void LocateObject(const TExplorerObject& object) override { Located << object.Owner + u'.' + object.Name; }
        QStringList Opened;
        QStringList Located;
    } explorer;
    SetExplorer(&explorer);
    const auto restore = qScopeGuard([] { SetExplorer(nullptr); });
    // The names of the database's objects are read when it is bound, as the options ask.
    Options.QuickCode.RefreshCodeComplitionsNames = true;
    // Unbinding first makes the next line a fresh binding, done with the option already on.
    Frame.SetDatabaseItem(nullptr);
    Frame.SetDatabaseItem(&Database);
    Frame.SetEditorText("select * from scott.emp");
    // Column 20 is the e of emp: "select * from " takes 14 characters and "scott." another 6.
    const TDocPos emp = Memo.PosOf(20, 0);
    // The link can be marked only once the object names are there, and they may arrive after the
    // text is set, so the test waits for the mark before it uses the key.
    ASSERT_TRUE(WaitFor([&] { return Memo.HasMarkAt(memo::LinkMark, emp); }));
    Memo.SetCaretPos(emp);
    PressKeys(Memo, "Ctrl+Return");
    EXPECT_EQ(explorer.Opened, QStringList({"SCOTT.EMP"}));
    // The schema written before the word is part of the name looked up.
    for (const QString text : {"select * from e|mp", "select * from scott.e|mp", "select * from scott . emp|",
                               "select * from sco|tt.emp", "select * from \"SCOTT\".\"E|mp\""}) {
        SetMarkedText(Memo, text);
        Memo.ExecCommand(Command::FindInExplorer);
    }
    // Unquoted words are raised to upper case and quoted ones keep theirs, which gives Emp in the
    // last case. Blanks round the dot do not part the schema from the name. With the caret in the
    // schema, that word alone is looked up, without an owner.
    EXPECT_EQ(explorer.Located, QStringList({".EMP", "SCOTT.EMP", "SCOTT.EMP", ".SCOTT", "SCOTT.Emp"}));
}

// The handler of the route is given just the database, so the text to look for travels in the
// shared find options.
TEST_F(EditFrame, HandsASearchInMetadataToItsWindow)
{
    TOraDatabase* searched = nullptr;
    routes::OpenMetadataSearch = [&](TOraDatabase& database) { searched = &database; };
    TDialogScript dialogs;
    dialogs.Expect<TfmFindText>(
        [](TDriver& ui) { ui.OpenPage("tsFindInMetadata").Type("cbFind", "sal").Click("buNext"); });
    // The result is false although a search was started: it is handed to another window, and the
    // editor has nothing to search for.
    EXPECT_FALSE(ShowEditorFindDialog());
    EXPECT_EQ(searched, &Database);
    EXPECT_EQ(FindOptions().FindText, "sal");
}

// Separators have no icon and are let through.
TEST_F(EditFrame, EveryQuickCodeCommandHasAnIcon)
{
    // The submenu is looked up after the context menu has been opened, as opening is what fills
    // it.
    OpenMenu();
    const QList<QAction*> actions = Ui.Find<QMenu>("QuickCodeItem").actions();
    // An empty submenu would pass the loop below without a single check.
    ASSERT_GT(actions.size(), 5);
    for (const QAction* action : actions)
        EXPECT_TRUE(action->isSeparator() || !action->icon().isNull()) << action->text().toStdString();
    Frame.EditorMenu->hide();
}

// The format action has a status tip of its own, "Format SQL", beside the shorter text and tool
// tip. The load and find actions show that texts of other commands arrive too.
TEST_F(EditFrame, CommandActionsTakeTheTextsOfTheirCommandUnlessTheyHaveTheirOwn)
{
    EXPECT_EQ(QStringList({Frame.sqlFormatSQL->text(), Frame.sqlFormatSQL->toolTip(), Frame.sqlFormatSQL->statusTip()}),
              QStringList({"Format", "Format", "Format SQL"}));
    EXPECT_EQ(Frame.sqlLoadFromFile->statusTip(), "Load text from file");
    EXPECT_EQ(Frame.sqlSearch->text(), "&Find...");
    // The tag holds the number of the command, which is what ties an action to the command it
    // runs.
    EXPECT_EQ(Frame.sqlSearch->Tag, int(Command::Search));
}

// Corrections for the word at the caret come first and in bold, followed by the usual commands.
// The same misprint stands a second time inside a string literal, where it must be left alone.
TEST_F(EditFrame, MenuOffersCorrectionsBookmarksAndKeys)
{
    SetMarkedText(Memo, "slee|ct 'sleect' form");
    Memo.SetBookmarkPos(7, 0);
    // The menu is opened twice on purpose: corrections added the first time must be gone before
    // new ones are put in, or the first two entries would not be as expected.
    OpenMenu();
    const QStringList entries = OpenMenu();
    EXPECT_EQ(entries.mid(0, 2), QStringList({"select", "Skip Misprint"}));
    EXPECT_TRUE(Frame.EditorMenu->actions().first()->font().bold());
    EXPECT_THAT(entries, testing::IsSupersetOf({"&Find...", "&Replace ...", "Search next", "Incremental Search"}));
    EXPECT_THAT(Entries(Ui.Find<QMenu>("GotoBookmarksItem")),
                ElementsAre("Goto Next Bookmark", "Goto Previous Bookmark", "Bookmark 7"));
    EXPECT_EQ(Frame.sqlFormatSQL->shortcut().toString(), "Ctrl+Shift+F");
    Frame.EditorMenu->hide();
    // The action carries its shortcut just while the menu is open, to be shown there; once the
    // menu is hidden the shortcut is gone from the action.
    EXPECT_TRUE(Frame.sqlFormatSQL->shortcut().isEmpty());

    // The correction can still be triggered after the menu is hidden. It replaces the word at the
    // caret and leaves the quoted one.
    Frame.EditorMenu->actions().first()->trigger();
    EXPECT_EQ(Memo.Text(), "select 'sleect' form");

    // Without the right to edit, the menu keeps Copy and loses Paste and the Quick Code submenu.
    Frame.SetReadOnly(true);
    EXPECT_THAT(OpenMenu(), testing::AllOf(Contains("&Copy"), Not(Contains("&Paste")), Not(Contains("Quick Code"))));
    Frame.EditorMenu->hide();
}

// Skipping needs the caret on a misprint, and skipping or correcting all needs one anywhere in the
// text. Adding to the dictionary and correcting by hand need just a word at the caret that is not
// a correct keyword.
TEST_F(EditFrame, MisprintCommandsAreEnabledOnlyWithSomethingToActOn)
{
    // The order here is the order of the flags in each case below. In the third case the caret is
    // on dual while sleect is elsewhere, so the first flag alone is false. In the fourth there is
    // no misprint at all, and the last two stay true for the word dual.
    const QList<TsqlCommandAction*> commands = {Frame.sqlSkip, Frame.sqlSkipAll, Frame.sqlCorrectAll,
                                                Frame.sqlAddToDictionary, Frame.sqlCorrectWith};
    struct Case {
        const char* Text;
        QList<bool> Enabled;
    };
    for (const auto& [text, enabled] : {Case{"sel|ect 1 from dual", {false, false, false, false, false}},
                                        Case{"slee|ct 1 from dual", {true, true, true, true, true}},
                                        Case{"sleect 1 from du|al", {false, true, true, true, true}},
                                        Case{"select 1 from du|al", {false, false, false, true, true}}}) {
        SetMarkedText(Memo, text);
        Frame.FrameActions->Update();
        QList<bool> states;
        for (const TsqlCommandAction* command : commands)
            states << command->isEnabled();
        EXPECT_EQ(states, enabled) << text;
    }

    SetMarkedText(Memo, "select 1 from du|al");
    // The key of a command that is disabled at this point must leave the text as it is.
    PressKeys(Memo, "Ctrl+Alt+End");
    EXPECT_EQ(Memo.Text(), "select 1 from dual");
    // With spell checking off, even the caret on a misprint offers nothing to skip.
    Options.AutoCorrection.Mode = TSpellCheckingMode::scmdNone;
    SetMarkedText(Memo, "slee|ct");
    Frame.FrameActions->Update();
    EXPECT_FALSE(Frame.sqlSkip->isEnabled());
}

// The word moves from being a misprint of another word to an entry under its own name, and the
// text is not touched by that.
TEST_F(EditFrame, AMisprintAddedToTheDictionaryIsAWordOfItsOwnThereAndNoLongerAMisprint)
{
    SetMarkedText(Memo, "slee|ct 1 from dual");
    Frame.FrameActions->Update();
    ASSERT_TRUE(Frame.sqlSkip->isEnabled());
    {
        TDialogScript dialogs;
        // The word is known as a misprint, so the program asks first; Yes lets the change go
        // ahead.
        dialogs.ExpectMessage("was found in the dictionary as misprint", ModalResult::Yes);
        Frame.sqlAddToDictionary->trigger();
    }
    Frame.FrameActions->Update();
    EXPECT_FALSE(Frame.sqlSkip->isEnabled());
    EXPECT_GE(Options.AutoCorrection.Substitutions.IndexOfName("sleect"), 0);
    EXPECT_EQ(Memo.Text(), "sleect 1 from dual");
}

// Checks the states of the three macro actions as well as what a macro does. While recording, stop
// is enabled and playback is not; afterwards it is the other way round.
TEST_F(EditFrame, RecordsAndPlaysAMacroOnlyWhileTheEditorIsInView)
{
    SetMarkedText(Memo, "|a\nb\nc");
    Frame.aMacroRecord->trigger();
    Frame.FrameActions->Update();
    EXPECT_TRUE(Frame.aMacroStop->isEnabled());
    EXPECT_FALSE(Frame.aMacroExecute->isEnabled());
    // Recording types x before a, then goes down and to the start of the line, which leaves the
    // caret before b. Playback does the same there, so the text becomes xa, xb, c with the caret
    // before c.
    PressKeys(Memo, "X Down Home");
    Frame.aMacroStop->trigger();
    Frame.FrameActions->Update();
    EXPECT_FALSE(Frame.aMacroStop->isEnabled());
    ASSERT_TRUE(Frame.aMacroExecute->isEnabled());
    Frame.aMacroExecute->trigger();
    EXPECT_EQ(Memo.Text(), "xa\nxb\nc");

    // A new recording replaces the last one.
    Frame.aMacroRecord->trigger();
    PressKeys(Memo, "Y");
    // Triggering the record action a second time ends the recording. The y was typed once by hand
    // and once by playback, which gives yyc; an x here would mean that the old macro was still in
    // use.
    Frame.aMacroRecord->trigger();
    Frame.aMacroExecute->trigger();
    EXPECT_EQ(Memo.Text(), "xa\nxb\nyyc");

    // A frame that is not in view must neither record nor play, even though a macro is there to be
    // played.
    Frame.hide();
    Frame.FrameActions->Update();
    EXPECT_FALSE(Frame.aMacroRecord->isEnabled());
    EXPECT_FALSE(Frame.aMacroExecute->isEnabled());
    Frame.show();
}

// Recording and stopping share one key, since the same key starts and ends a recording, so their
// tips differ in the name alone.
TEST_F(EditFrame, EachMacroButtonTellsTheKeyOfItsOwnCommand)
{
    EXPECT_EQ(QStringList({Frame.aMacroExecute->toolTip(), Frame.aMacroRecord->toolTip(), Frame.aMacroStop->toolTip()}),
              QStringList({"Playback Macro (Ctrl+Shift+P)", "Record Macro (Ctrl+Shift+R)",
                           "Stop Macro Recording (Ctrl+Shift+R)"}));
}

// A correction is taught once by the command and then used in two ways: while typing, and by the
// keys that correct the text at a stroke.
TEST_F(EditFrame, LearnsACorrectionAndAppliesItWhileTyping)
{
    SetMarkedText(Memo, "emq|");
    TDialogScript dialogs;
    dialogs.ExpectInput("Name", "emp").ExpectMessage("add this correction", ModalResult::Yes);
    Memo.ExecCommand(Command::CorrectWith);
    Options.AutoCorrection.Mode = TSpellCheckingMode::scmdAuto;
    Ui.Focus("smmEdit");
    // The typed EMQ is corrected when the comma ends it and keeps its capitals, giving EMP. The
    // one after the quote is inside a string literal and stays as typed.
    TypeText(Memo, " EMQ, 'emq '");
    EXPECT_EQ(MarkedText(Memo), "emp EMP, 'emq '|");

    SetMarkedText(Memo, "|emq Emq sleect");
    Memo.SetCaretPos(Memo.EndPos());
    // After both keys the two learned misprints are corrected, each in its own case, while sleect
    // at the caret stays.
    PressKeys(Memo, "Alt+End Alt+Home");
    EXPECT_EQ(Memo.Text(), "emp Emp sleect");

    // A correction longer than its misprint leaves the words after it in their places.
    SetMarkedText(Memo, "dpt|");
    dialogs.ExpectInput("Name", "dept_no").ExpectMessage("add this correction", ModalResult::Yes);
    Memo.ExecCommand(Command::CorrectWith);
    SetMarkedText(Memo, "|dpt, dpt from emq");
    // Each dpt grows from three characters to seven. The emq that began at offset 14 therefore has
    // to be corrected at 22, after two shifts of 4.
    PressKeys(Memo, "Alt+Home");
    EXPECT_EQ(Memo.Text(), "dept_no, dept_no from emp");
}

// Corrections are kept by the right word, with its misprints in a list below it. Teaching the same
// pair again must find the entry that is there and not add a second one.
TEST_F(EditFrame, AMisprintCorrectedTheSameWayTwiceIsListedOnceUnderItsWord)
{
    for (int time = 0; time < 2; ++time) {
        SetMarkedText(Memo, "emq|");
        TDialogScript dialogs;
        dialogs.ExpectInput("Name", "emp").ExpectMessage("add this correction", ModalResult::Yes);
        Memo.ExecCommand(Command::CorrectWith);
        EXPECT_TRUE(dialogs.IsDone()) << time;
    }
    // The lookup goes by emp, the word, and not by emq, the misprint.
    TSubstitution* word =
        Options.AutoCorrection.GetSubstitution(Options.AutoCorrection.Substitutions.IndexOfName("emp"));
    ASSERT_TRUE(word);
    QStringList misprints;
    for (TMisprint& misprint : word->Misprints)
        misprints << misprint.Name;
    EXPECT_EQ(misprints, QStringList{"emq"});
}

// Ticking the box in the question turns off the setting behind it. The second correction is then
// learned with the name alone asked for, and a further message would have no answer waiting.
TEST_F(EditFrame, ACorrectionAddedWithoutFurtherQuestionsAsksNoMore)
{
    Option<bool>& asks = GetOraAppSettings().GetConfirmations().AddToDictionary;
    // The value is copied when the guard is made, before the next line changes it, so the
    // program's own setting comes back afterwards.
    const auto restore = qScopeGuard([&, before = *asks] { asks = before; });
    asks = true;
    SetMarkedText(Memo, "emq|");
    {
        TDialogScript dialogs;
        dialogs.ExpectInput("Name", "emp").ExpectMessage("add this correction", [](TDriver& ui) {
            ui.Click("chBox").Click("buYes");
        });
        Memo.ExecCommand(Command::CorrectWith);
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_FALSE(*asks);
    SetMarkedText(Memo, "dpt|");
    {
        TDialogScript dialogs;
        dialogs.ExpectInput("Name", "dept");
        Memo.ExecCommand(Command::CorrectWith);
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_GE(Options.AutoCorrection.Substitutions.IndexOfName("dept"), 0);
}

// Three answers are told apart: a blank name changes nothing and brings no question, No replaces
// the word in the text without learning it, and the box takes effect with either answer.
TEST_F(EditFrame, CorrectWithLeavesTheWordWithoutANameLearnsNothingThatIsDeclinedAndHeedsTheBoxWhateverTheAnswer)
{
    Option<bool>& asks = GetOraAppSettings().GetConfirmations().AddToDictionary;
    const auto restore = qScopeGuard([&, before = *asks] { asks = before; });
    asks = true;
    SetMarkedText(Memo, "emq|");
    {
        TDialogScript dialogs;
        // Two blanks count as no name, so the script holds no message to follow this input.
        dialogs.ExpectInput("Name", "  ");
        Memo.ExecCommand(Command::CorrectWith);
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(Memo.Text(), "emq");
    {
        TDialogScript dialogs;
        dialogs.ExpectInput("Name", "emp").ExpectMessage("add this correction", [](TDriver& ui) {
            ui.Click("chBox").Click("buNo");
        });
        Memo.ExecCommand(Command::CorrectWith);
        EXPECT_TRUE(dialogs.IsDone());
    }
    // Declining concerns the dictionary alone. The text gets the name that was typed, while no
    // entry for emp is made.
    EXPECT_EQ(Memo.Text(), "emp");
    EXPECT_LT(Options.AutoCorrection.Substitutions.IndexOfName("emp"), 0);
    // "Add without confirmation" is taken with a No as well: the next correction is learnt unasked.
    EXPECT_FALSE(*asks);
}

// The list of variables holds one name in small letters, and both other spellings in the text must
// be marked by it. The name that is not listed and the keyword must stay unmarked.
TEST_F(EditFrame, TheVariablesAreMarkedInAnyCaseWhileTheOptionSeeksThem)
{
    Frame.Variables = {"v_total"};
    const QString text = "select V_TOTAL, v_Total, v_other from t";
    for (const bool seek : {true, false}) {
        Options.General.SeekVariables = seek;
        Frame.SetEditorText(text);
        // Brings the marks up to date at once, so the test need not wait for them to follow the
        // new text.
        Memo.UpdateMarks();
        for (const char* word : {"V_TOTAL", "v_Total"})
            EXPECT_EQ(Memo.HasMarkAt(memo::VariableMark, Memo.PosOfOffset(int(text.indexOf(word)) + 1)), seek)
                << word << seek;
        EXPECT_FALSE(Memo.HasMarkAt(memo::VariableMark, Memo.PosOfOffset(int(text.indexOf("v_other")) + 1)));
        EXPECT_FALSE(Memo.HasMarkAt(memo::VariableMark, Memo.PosOfOffset(1)));
    }
}

// Runs through the options for the case of a correction, then through the two reasons for leaving
// a known misprint alone: it is set to be ignored, or it belongs to more than one word.
TEST_F(EditFrame, TypingCorrectsOnlyAMisprintOfOneWordAndInTheCaseThatTheOptionsChoose)
{
    // Teaches through the same command that a user would call, so the word and its misprint are
    // stored as the program stores them.
    const auto learn = [&](const char* misprint, const char* word) {
        SetMarkedText(Memo, QString(misprint) + "|");
        TDialogScript dialogs;
        dialogs.ExpectInput("Name", word).ExpectMessage("add this correction", ModalResult::Yes);
        Memo.ExecCommand(Command::CorrectWith);
    };
    learn("emq", "emp");
    learn("dpt", "DEPT_NO");
    Options.AutoCorrection.Mode = TSpellCheckingMode::scmdAuto;
    Ui.Focus("smmEdit");
    // When the case is maintained, the typed word decides: Emq gives Emp, EMQ gives EMP, and Dpt
    // gives Dept_no although the word was taught as DEPT_NO. Asking for consistent case outranks
    // that, so EMQ gives emp as it was taught. With neither option the taught spelling is used as
    // well.
    const struct {
        bool Maintain;
        bool Consistent;
        const char* Typed;
        const char* Corrected;
    } cases[] = {{true, false, "Emq ", "Emp "},  {true, false, "EMQ ", "EMP "},     {true, true, "EMQ ", "emp "},
                 {false, false, "Emq ", "emp "}, {true, false, "Dpt ", "Dept_no "}, {true, false, "dpt ", "dept_no "}};
    for (const auto& [maintain, consistent, typed, corrected] : cases) {
        Options.AutoCorrection.MaintainCase = maintain;
        Options.AutoCorrection.CaseConsistancy = consistent;
        SetMarkedText(Memo, "|");
        TypeText(Memo, typed);
        EXPECT_EQ(Memo.Text(), corrected) << typed << maintain << consistent;
    }

    // A misprint that is to be ignored is left as typed.
    for (TSubstitution& word : Options.AutoCorrection.Substitutions)
        for (TMisprint& misprint : word.Misprints)
            misprint.Ignore = misprint.Name == "emq";
    // The list was changed in place, so the frame is told to take its options anew before anything
    // is typed.
    Frame.ApplyEditorProperties();
    SetMarkedText(Memo, "|");
    TypeText(Memo, "emq ");
    EXPECT_EQ(Memo.Text(), "emq ");
    for (TSubstitution& word : Options.AutoCorrection.Substitutions)
        for (TMisprint& misprint : word.Misprints)
            misprint.Ignore = false;
    Frame.ApplyEditorProperties();

    // Once it is a misprint of another word too, the user chooses.
    Options.AutoCorrection.Mode = TSpellCheckingMode::scmdHighlight;
    // From here emq stands for both emp and eme. Typing cannot tell which is meant, so the word
    // stays as it is.
    learn("emq", "eme");
    Options.AutoCorrection.Mode = TSpellCheckingMode::scmdAuto;
    SetMarkedText(Memo, "|");
    TypeText(Memo, "emq ");
    EXPECT_EQ(Memo.Text(), "emq ");
}

// Calls the expansion directly with a range and an item, apart from the typing that normally leads
// to it, and takes one rule at a time.
TEST_F(EditFrame, AKeyTemplateTakesTheIndentOfItsLineTheCaseChosenAndItsFirstCaret)
{
    TKeyTemplate item;
    item.OldStyle = false;
    item.Value = "begin\n  <caret>null;\nexception when others then <author>;\nend;<caret>";
    SetMarkedText(Memo, "    bg|");
    // The range from 4 to 6 holds the shortcut bg after four blanks. Those blanks are put before
    // each further line of the template, so its second line, indented by 2 itself, starts with 6.
    // The caret goes to the first of the two marks, and the second just disappears.
    ExpandKeyTemplate(Memo, 4, 6, item, TTemplateCase::AsIs, "log_it");
    EXPECT_EQ(MarkedText(Memo), "    begin\n      |null;\n    exception when others then log_it;\n    end;");

    // Line ends at the end of a template, of either kind and however many, are left out.
    item.Value = "commit;\r\n\n\r\n";
    SetMarkedText(Memo, "cm|");
    ExpandKeyTemplate(Memo, 0, 2, item, TTemplateCase::AsIs, {});
    EXPECT_EQ(MarkedText(Memo), "commit;|");

    // The case is the template's words', not the macros'.
    item.Value = "Select <author> From <caret>Dual";
    // With FirstUpper the first letter of the whole template is a capital and the words after it
    // are small. The author Ann looks the same in all four cases, since the case is not applied to
    // what a macro puts in.
    for (const auto& [letterCase, expanded] : {std::pair{TTemplateCase::AsIs, "Select Ann From |Dual"},
                                               {TTemplateCase::Upper, "SELECT Ann FROM |DUAL"},
                                               {TTemplateCase::Lower, "select Ann from |dual"},
                                               {TTemplateCase::FirstUpper, "Select Ann from |dual"}}) {
        SetMarkedText(Memo, "sf|");
        ExpandKeyTemplate(Memo, 0, 2, item, letterCase, "Ann");
        EXPECT_EQ(MarkedText(Memo), expanded) << int(letterCase);
    }

    // Without a login the author is the user of the system.
    const QByteArray user = qgetenv("USER");
    const auto restore = qScopeGuard([&] { qputenv("USER", user); });
    // A fixed name makes the result the same whoever runs the test. The empty login in the call
    // below is what makes the expansion turn to this variable.
    qputenv("USER", "os_user");
    item.Value = "-- <author>";
    SetMarkedText(Memo, "au|");
    ExpandKeyTemplate(Memo, 0, 2, item, TTemplateCase::AsIs, {});
    EXPECT_EQ(MarkedText(Memo), "-- os_user|");

    // An old-style template marks its caret with a bar.
    item.OldStyle = true;
    // In the old style the bar is no part of the text: it is taken out and the caret is put in its
    // place, before the comma.
    item.Value = "nvl(|, 0)";
    SetMarkedText(Memo, "nv|");
    ExpandKeyTemplate(Memo, 0, 2, item, TTemplateCase::AsIs, {});
    EXPECT_EQ(MarkedText(Memo), "nvl(|, 0)");
}

// Follows one breakpoint from the gutter menu through its dialog and then through being removed,
// set again, disabled and enabled.
TEST_F(EditFrame, EditsABreakpointFromTheGutterMenu)
{
    Frame.SetEditorText("null;");
    Frame.SetDebugMode(true);
    // The reference is read until the end of the test, also after the toggles, so the editor has
    // to go on using the same object for this line.
    const TBreakpoint& breakpoint = *Memo.AddBreakpoint(0, BreakpointState::Set);
    EXPECT_THAT(OpenMenu(), Contains("Debug"));
    // A click at 2 lands in the gutter, where the breakpoint commands come before all others. Over
    // the text they are found under Debug.
    EXPECT_THAT(OpenMenu(2).mid(0, 3), ElementsAre("Toggle Breakpoint", "Breakpoint Enabled", "Breakpoint Properties"));
    Frame.EditorMenu->hide();
    TDialogScript dialogs;
    dialogs.Expect("TfmBreakpointProps", [](TDriver& ui) {
        EXPECT_EQ(ui.Text("edLine"), "1");
        // The blanks round both expressions are typed on purpose; they have to be gone when the
        // values are stored.
        ui.Type("meCondition", " i > 1 ").Type("meEval", " i * 2 ").Set("sePasses", 3).Click("buOK");
    });
    Frame.sqlBreakpointProperties->Execute();
    EXPECT_EQ(breakpoint.Condition, "i > 1");
    EXPECT_EQ(breakpoint.EvaluateExpression, "i * 2");
    EXPECT_EQ(breakpoint.PassCount, 3);

    // One set again after it was taken away starts afresh.
    Memo.ToggleBreakpoint(0);
    // The first toggle took the breakpoint away and this one sets it again. The condition and the
    // pass count from the dialog must not come back with it.
    Memo.ToggleBreakpoint(0);
    EXPECT_EQ(breakpoint.State(), BreakpointState::Set);
    EXPECT_EQ(breakpoint.Condition, "");
    EXPECT_EQ(breakpoint.PassCount, 0);
    // Disabled and enabled again, it keeps them.
    Memo.GetBreakpoint(0)->Condition = "i > 2";
    Memo.ToggleBreakpointEnabled(0);
    Memo.ToggleBreakpointEnabled(0);
    EXPECT_EQ(breakpoint.Condition, "i > 2");
}

// The caret is on a misprint, but a click in the gutter is about the line and not the word. The
// same text clicked at the default place does offer the correction.
TEST_F(EditFrame, TheGutterMenuOfADebuggedTextOffersNoCorrections)
{
    SetMarkedText(Memo, "slee|ct 1 from dual");
    Frame.SetDebugMode(true);
    Memo.AddBreakpoint(0, BreakpointState::Set);
    const QStringList gutter = OpenMenu(2);
    EXPECT_EQ(gutter.value(0), "Toggle Breakpoint");
    EXPECT_THAT(gutter, testing::AllOf(Not(Contains("select")), Not(Contains("Skip Misprint"))));
    EXPECT_EQ(OpenMenu().mid(0, 2), QStringList({"select", "Skip Misprint"}));
    Frame.EditorMenu->hide();
}

// The search takes over the panel for plain status text and selects the match as the letters are
// typed. Esc ends it and leaves the panel empty.
TEST_F(EditFrame, TheStatusBarShowsTheTextOfAnIncrementalSearchWhileItLasts)
{
    Frame.SetEditorText("alpha beta");
    PressKeys(Memo, "Ctrl+I");
    TypeText(Memo, "be");
    EXPECT_EQ(Window.sbMain->PanelText(Frame.StatusTextPanel), "Search: be");
    EXPECT_EQ(MarkedText(Memo), "alpha [be]ta");
    PressKeys(Memo, "Esc");
    EXPECT_EQ(Window.sbMain->PanelText(Frame.StatusTextPanel), "");
}

TEST_F(EditFrame, TheInsertDialogOffersTheStatementsOfEachKindByTheirNames)
{
    // The procedure and the function are created first, each with a parameter, so that the dialog
    // finds something to describe when it is opened for them.
    Sandbox.Execute("CREATE PROCEDURE SCOTT.RAISE_SAL (pct NUMBER) AS BEGIN NULL; END;\n/\n"
                    "CREATE FUNCTION SCOTT.NET_SAL (sal NUMBER) RETURN NUMBER AS BEGIN RETURN sal; END;\n/\n");
    // The statements, then whether an alias and a prefix for variables can be given.
    const std::tuple<TExplorerObject, QStringList, bool, bool> cases[] = {
        {{&Database, ObjectKind::Table, "EMP", "SCOTT"},
         {"Name", "SELECT", "INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "Fields list"},
         true,
         true},
        {{&Database, ObjectKind::Procedure, "RAISE_SAL", "SCOTT"},
         {"Name", "EXECUTE", "CREATE", "DROP", "Params list"},
         false,
         true},
        {{&Database, ObjectKind::Function, "NET_SAL", "SCOTT"},
         {"Name", "EXECUTE", "CREATE", "DROP", "Params list"},
         false,
         true},
        {{&Database, ObjectKind::Sequence, "EMP_SEQ", "SCOTT"}, {"Name", "CREATE", "ALTER", "DROP"}, false, false},
    };
    // An alias makes sense for the columns of a table, and a prefix wherever there are columns or
    // parameters to name variables after. A sequence has neither, so both boxes are disabled.
    for (const auto& [object, statements, alias, prefix] : cases) {
        // The form is created directly and driven as it is, without being run as a modal dialog,
        // so no script has to answer it.
        const auto dialog = CreateForm<TfmBaseInsert>(object, &Database);
        TDriver ui(*dialog);
        EXPECT_EQ(ui.Find<TTreeList>("tlStatement").Texts(), statements) << object.Name.toStdString();
        EXPECT_EQ(ui.IsEnabled("edAlias"), alias) << object.Name.toStdString();
        EXPECT_EQ(ui.IsEnabled("edPrefix"), prefix) << object.Name.toStdString();
    }
}

TEST_F(EditFrame, AnObjectThatOffersOnlyItsNameOrNothingIsInsertedWithoutADialog)
{
    // A dialog would fail the test, since nothing answers it.
    EXPECT_EQ(GetInsertTextForObject({&Database, ObjectKind::Schema, "SCOTT"}, &Database), "SCOTT");
    // The folder's own name is not used: there is nothing in it to insert, and the result is an
    // empty text.
    EXPECT_EQ(GetInsertTextForObject({&Database, ObjectKind::FavoriteFolder, "Mine"}, &Database), "");
}

TEST_F(EditFrame, TheInsertDialogTakesAStatementThatIsOpenedInItsList)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmBaseInsert>([](TDriver& ui) {
        auto& list = ui.Find<TTreeList>("tlStatement");
        // Opening the first entry, "Name", accepts the dialog at once; no button is pressed. The
        // text returned is the name with its owner in front.
        emit list.NodeActivated(list.Node(0));
    });
    EXPECT_EQ(GetInsertTextForObject({&Database, ObjectKind::Table, "EMP", "SCOTT"}, &Database), "SCOTT.EMP");
}

// The preview is made while the frame has no title and falls back on the editor's, and the print
// comes after one is set, so both sources are seen with one text.
TEST_F(EditFrame, APrintedTextIsTitledWithTheFramesOwnTitleOrElseTheEditors)
{
    Frame.SetEditorText("SELECT 1 FROM DUAL");
    QStringList captions;
    const auto saved = PrintEditorReport;
    PrintEditorReport = [&](const QString&, const QString& caption, TOraDatabase*, bool) { captions << caption; };
    Memo.ExecCommand(EditorCommand::Preview);
    Frame.ContentTitle = "Content of SQL log";
    Memo.ExecCommand(EditorCommand::Print);
    PrintEditorReport = saved;
    EXPECT_EQ(captions, QStringList({"Content of SQL editor", "Content of SQL log"}));
}

TEST_F(EditFrame, APrefixTypedInTheInsertDialogNamesTheVariablesOfThePreview)
{
    QString preview;
    TDialogScript dialogs;
    dialogs.Expect<TfmBaseInsert>([&](TDriver& ui) {
        auto& list = ui.Find<TTreeList>("tlStatement");
        // Node 2 is the INSERT statement, as the check after it confirms. Its values are
        // variables, so the prefix p_ shows up in names such as :p_ENAME.
        list.SetFocusedNode(list.Node(2));
        ASSERT_EQ(list.Node(2)->Text(0), "INSERT");
        // The preview is an editor frame inside the dialog, and its text has to follow the prefix
        // at once. It is read before Cancel closes the dialog.
        preview = ui.Type("edPrefix", "p_").Find<TEditFrame>("EditFrame").GetEditorText();
        ui.Click("buCancel");
    });
    GetInsertTextForObject({&Database, ObjectKind::Table, "EMP", "SCOTT"}, &Database);
    EXPECT_THAT(preview.toStdString(), testing::HasSubstr(":p_ENAME"));
}

// The same table is dropped twice. The first dialog is cancelled and must leave the text alone,
// and the second inserts just what its preview showed.
TEST_F(EditFrame, InsertsThePreviewedStatementWhereATableIsDropped)
{
    Frame.SetEditorText("a b");
    const TObjectMimeData dragged({{&Database, ObjectKind::Table, "EMP", "SCOTT"}});
    // Sends the enter event before the drop, the order in which Qt delivers them to a widget. The
    // point is moved a little into the character at offset 2, so the drop falls just before the b.
    const auto drop = [&] {
        const QPoint point = Memo.PointOf(2) + QPoint(1, 3);
        QDragEnterEvent enter(point, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QDropEvent event(point, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Memo.viewport(), &enter);
        QCoreApplication::sendEvent(Memo.viewport(), &event);
    };
    QString preview;
    TDialogScript dialogs;
    dialogs.Expect<TfmBaseInsert>([](TDriver& ui) { ui.Click("buCancel"); });
    dialogs.Expect<TfmBaseInsert>([&](TDriver& ui) {
        auto& list = ui.Find<TTreeList>("tlStatement");
        EXPECT_THAT(list.Texts(),
                    ElementsAre("Name", "SELECT", "INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "Fields list"));
        list.SetFocusedNode(list.Node(1));
        // The alias is typed before the preview is read, so the columns in it carry the e. The
        // carriage returns are taken out so that the preview can be compared with the editor's
        // text.
        preview = ui.Type("edAlias", "e").Find<TEditFrame>("EditFrame").GetEditorText().remove(u'\r');
        ui.Click("buOK");
    });
    drop();
    // The dialog may open after the drop event has returned, so pending events are run before the
    // text is checked.
    Settle();
    EXPECT_EQ(Memo.Text(), "a b");
    drop();
    ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    EXPECT_THAT(preview.toStdString(), testing::HasSubstr("e.ENAME"));
    // The text "a b" is split at offset 2 with the statement put between, and nothing is added on
    // either side.
    EXPECT_EQ(Memo.Text(), "a " + preview + "b");
}

// The style comes last and has a default, so a list of templates can leave it out for the new
// style.
struct TTemplateSpec {
    QString Name;
    QString Value;
    bool OldStyle = false;
};

/// The program's key templates, made these; new-style unless said.
TKeyTemplates& OnlyTemplates(std::initializer_list<TTemplateSpec> specs)
{
    // This is the settings' own list and not a copy. A dialog opened later edits the same
    // templates, and the reference returned shows what it stored.
    TKeyTemplates& templates = GetOraAppSettings().KeyTemplates;
    templates.Clear();
    for (const TTemplateSpec& spec : specs) {
        TKeyTemplate& item = templates.Add();
        item.Name = spec.Name;
        item.OldStyle = spec.OldStyle;
        item.Value = spec.Value;
    }
    return templates;
}

TKeyTemplates& OnlyTemplate(const QString& name, const QString& value)
{
    return OnlyTemplates({{name, value}});
}

/// Focuses the row of the template editor's list that names the template.
void FocusTemplate(TTreeList& list, const QString& name)
{
    // The second column holds the shortcut name; the first holds the box that makes a template
    // active.
    list.SetFocusedNode(list.FindNode([&](const TTreeNode& node) { return node.Text(1) == name; }));
}

// Three templates show the rules for line ends: a new-style expansion is stored with one at its
// end, an old-style one without, and both have carriage return and line feed between their lines.
TEST_F(EditFrame, ATemplateEditorHandsBackEveryExpansionWithItsLinesEnded)
{
    // An old-style expansion is stored escaped, and the editor shows it as it expands.
    TKeyTemplates& templates = OnlyTemplates(
        {{"AA", "x\ny"}, {"BB", "a|\nb\r\n", true}, {"CC", "select <~22~>x<~22~><~0D~><~0A~>from dual", true}});
    TDialogScript dialogs;
    // The first template is focused when the dialog opens. In CC the escapes hold hexadecimal
    // character codes: 22 is the double quote, and 0D with 0A make the line end.
    dialogs.Expect("TfmKeyTemplate", [](TDriver& ui) {
        EXPECT_EQ(ui.Find<TSQLUniMemo>("smmExpansion").Text().remove(u'\r'), "x\ny\n");
        auto& list = ui.Find<TTreeList>("tlTemplates");
        FocusTemplate(list, "CC");
        EXPECT_EQ(ui.Find<TSQLUniMemo>("smmExpansion").Text().remove(u'\r'), "select \"x\"\nfrom dual");
        ui.Click("buOK");
    });
    ShowKeyTemplatesDialog();
    EXPECT_EQ(*templates.GetItem(0)->Value, "x\r\ny\r\n");
    EXPECT_EQ(*templates.GetItem(1)->Value, "a|\r\nb");
}

// Markers belong to the new style, so the button follows the focused template. Deleting depends on
// the list having the focus, since in the expansion the same key has text to delete.
TEST_F(EditFrame, TheTemplateEditorOffersMarkersAndDeleteOnlyWhereTheyApplyAndTakesAnUnchangedNameQuietly)
{
    OnlyTemplates({{"AA", "x"}, {"BB", "a|", true}, {"CC", "c", true}});
    TDialogScript dialogs;
    dialogs.Expect("TfmKeyTemplate", [](TDriver& ui) {
        auto& list = ui.Find<TTreeList>("tlTemplates");
        for (const auto& [name, markers] : {std::pair{"AA", true}, std::pair{"BB", false}}) {
            FocusTemplate(list, name);
            ui.Focus("tlTemplates");
            EXPECT_EQ(ui.IsEnabled("buMarker"), markers) << name;
            EXPECT_TRUE(ui.IsEnabled("aDelTemplate")) << name;
            ui.Focus("smmExpansion");
            EXPECT_FALSE(ui.IsEnabled("aDelTemplate")) << name;
        }
        // The name it had, in another case, is no name of another template.
        TDialogScript inner;
        // BB is still focused after the loop. The script expects no message about a name already
        // in use, so giving the template its own name in small letters must be accepted.
        inner.ExpectInput("Shortcut Name", "bb");
        ui.Click("aEditTemplate");
        EXPECT_TRUE(inner.IsDone());
        // The template after a deleted one takes the focus.
        list.SetFocusedNode(list.Node(0));
        inner.ExpectMessage("Remove template 'AA'?", ModalResult::Yes);
        ui.Focus("tlTemplates").Click("aDelTemplate");
        // AA was the first row, so BB has moved up into its place. The focus must not be lost, and
        // the check guards the next line against a null node.
        ASSERT_TRUE(list.FocusedNode());
        EXPECT_EQ(list.FocusedNode()->Text(1), "BB");
        ui.Click("buCancel");
    });
    ShowKeyTemplatesDialog();
    EXPECT_TRUE(dialogs.IsDone());
}

// The highest number present is 4 and the next is 5. Going by the last marker in the text would
// give 2, and counting the markers would give 3.
TEST_F(EditFrame, AMarkerIsNumberedAfterTheHighestOfTheExpansionWhateverTheirOrder)
{
    OnlyTemplates({{"AA", "<marker4> x <marker1>"}});
    TDialogScript dialogs;
    dialogs.Expect("TfmKeyTemplate", [](TDriver& ui) {
        ui.Click("buMarker");
        const QString text = ui.Find<TSQLUniMemo>("smmExpansion").Text();
        EXPECT_EQ(text.count("<marker5>"), 1) << text.toStdString();
        EXPECT_EQ(text.count("<marker"), 3) << text.toStdString();
        ui.Click("buCancel");
    });
    ShowKeyTemplatesDialog();
    EXPECT_TRUE(dialogs.IsDone());
}

// Adds a template by way of the dialog, loads it back from storage, then types its shortcut in the
// editor. The last part makes changes and cancels them.
TEST_F(EditFrame, ATemplateThatWasAddedIsStoredAndExpands)
{
    TDialogScript dialogs;
    dialogs.Expect("TfmKeyTemplate", [](TDriver& ui) {
        TDialogScript inner;
        // The first Add takes the name sf. The second gives the same name with blanks round it,
        // which are trimmed, so it is refused with the message.
        inner.ExpectInput("Shortcut Name", "sf").ExpectInput("Shortcut Name", " sf ");
        inner.ExpectMessage("Template with the same name already exists!");
        ui.Click("buAdd");
        ui.Find<TSQLUniMemo>("smmExpansion").InsertText("SELECT <marker4>\nFROM ");
        // The two buttons write the caret mark and marker 5 after the typed text, 5 because marker
        // 4 is already there.
        ui.Click("buCursorPosition").Click("buMarker").Click("buAdd").Click("buOK");
    });
    ShowKeyTemplatesDialog();
    // A second settings object reads what was stored, so the check does not rest on what the
    // program still holds in memory.
    TOraAppSettings restarted;
    restarted.Load();
    const TKeyTemplate& stored = *restarted.KeyTemplates.GetItem(restarted.KeyTemplates.Count() - 1);
    EXPECT_EQ(*stored.Name, "SF");
    EXPECT_EQ(*stored.Value, "SELECT <marker4>\r\nFROM <caret><marker5>\r\n");

    // The first sf expands when the space is typed and puts the caret after FROM. The next one
    // follows a dot and the last follows a quote, so both stay as typed. The space that set off
    // the expansion is not added to it.
    TypeText(Memo, "  sf x.sf 'sf ");
    EXPECT_EQ(MarkedText(Memo), "  SELECT \n  FROM x.sf 'sf |");
    PressKeys(Memo, "Esc");
    // Esc moves to the first marker, the place of marker 4. Two blanks, SELECT and one blank make
    // 9 characters before it.
    EXPECT_EQ(Memo.CaretOffset(), 9);
    // Without keyboard templates a space is a space.
    Options.QuickCode.UseKeyboardTemplate = false;
    Frame.ApplyEditorProperties();
    SetMarkedText(Memo, "|");
    TypeText(Memo, "sf ");
    EXPECT_EQ(MarkedText(Memo), "sf |");
    Options.QuickCode.UseKeyboardTemplate = true;
    Frame.ApplyEditorProperties();

    dialogs.Expect("TfmKeyTemplate", [](TDriver& ui) {
        TDialogScript inner;
        inner.ExpectInput("Shortcut Name", "zz").ExpectMessage("Remove template 'SF'?", ModalResult::Yes);
        ui.Click("buAdd");
        FocusTemplate(ui.Find<TTreeList>("tlTemplates"), "SF");
        // Cancel has to undo both the added zz and the deleted SF, so the last stored template is
        // SF as before.
        ui.Click("aDelTemplate").Click("buCancel");
    });
    ShowKeyTemplatesDialog();
    restarted.Load();
    EXPECT_EQ(*restarted.KeyTemplates.GetItem(restarted.KeyTemplates.Count() - 1)->Name, "SF");
}

// The Active box turns a template off as well as on again, and the case chosen for templates is kept.
TEST_F(EditFrame, ATemplatesActiveBoxAndTheCaseOfTemplatesAreStored)
{
    // Off comes first, so that the second round shows the template being turned on again from its
    // stored state.
    for (const bool active : {false, true}) {
        QString name;
        TDialogScript dialogs;
        dialogs.Expect("TfmKeyTemplate", [&](TDriver& ui) {
            TTreeNode& node = *ui.Find<TTreeList>("tlTemplates").Node(0);
            name = node.Text(1);
            node.SetValue(0, active);
            // The position in the list of cases is also the number of the TTemplateCase value,
            // which the comparison below relies on.
            ui.Set("rgCases", active ? 2 : 1);
            ui.Click("buOK");
        });
        ShowKeyTemplatesDialog();
        TOraAppSettings restarted;
        restarted.Load();
        // The template is looked up by name, because the dialog lists them sorted and its first
        // row need not be the first one stored.
        const auto stored =
            std::ranges::find(restarted.KeyTemplates, name, [](const TKeyTemplate& item) { return *item.Name; });
        ASSERT_NE(stored, restarted.KeyTemplates.end()) << name.toStdString();
        EXPECT_EQ(*stored->Active, active);
        EXPECT_EQ(*restarted.KeyTemplates.TemplateCase, TTemplateCase(active ? 2 : 1));
    }
}

// A bag of bookmarks offers them to toggle and to go to; the bag of a selection offers the editing commands.
TEST_F(EditFrame, AGutterBagOffersTheBookmarksItHoldsOrTheCommandsOfTheSelection)
{
    Memo.SetText("a\nb\nc\nd\ne");
    // Two bookmarks on one line are what turns its gutter sign into a bag; they stand at different
    // columns.
    Memo.SetBookmarkPos(4, Memo.LineStart(0));
    Memo.SetBookmarkPos(2, Memo.LineStart(0) + 1);
    ASSERT_TRUE(Memo.HasLineMarker(0, memo::Bag));
    // The bookmark band comes after those for breakpoints and line numbers, so their widths are
    // added up, and 2 more pixels lead into it.
    const int bookmarkBand = Memo.BandWidth(memo::BreakpointBand) + Memo.BandWidth(memo::LineNumberBand) + 2;
    const auto clickBag = [&](int line) {
        QTest::mouseClick(Memo.viewport(), Qt::LeftButton, {},
                          {bookmarkBand, Memo.PointOf(Memo.LineStart(line)).y() + 4});
        return Entries(*Frame.GutterBagMenu);
    };
    EXPECT_EQ(clickBag(0), QStringList({"Toggle Bookmarks", "Go to Bookmarks"}));
    QMenu& toggles = *Frame.GutterBagMenu->actions().at(0)->menu();
    // The bookmarks are listed by number and not in the order they were set, as 4 was set before
    // 2. Entry 1 below is therefore bookmark 4.
    EXPECT_EQ(Entries(toggles), QStringList({"Bookmark 2", "Bookmark 4"}));
    EXPECT_TRUE(toggles.actions().at(0)->isChecked() && toggles.actions().at(1)->isChecked());
    EXPECT_EQ(Entries(*Frame.GutterBagMenu->actions().at(1)->menu()),
              QStringList({"Goto Next Bookmark", "Goto Previous Bookmark", "Bookmark 2", "Bookmark 4"}));
    toggles.actions().at(1)->trigger();
    Frame.GutterBagMenu->hide();
    EXPECT_FALSE(Memo.BookmarkExists(4));
    EXPECT_TRUE(Memo.BookmarkExists(2));

    Memo.SelectPos(Memo.LineStart(1), Memo.LineStart(3) + 1);
    ASSERT_TRUE(Memo.HasLineMarker(2, memo::Bag));
    EXPECT_EQ(clickBag(2), QStringList({"Cu&t", "&Copy", "&Paste", "Selection Lower Case", "Selection Upper Case",
                                        "Selection Toggle Case", "Indent", "Unindent", "Toggle Comment"}));
    Frame.GutterBagMenu->hide();
}

// Both bookmarks of a line are named, each on a line of its own in the hint.
TEST_F(EditFrame, TheHintOfTheGutterNamesTheBookmarksOfTheLine)
{
    Memo.SetText("a\nb");
    Memo.SetBookmarkPos(3, Memo.LineStart(1));
    Memo.SetBookmarkPos(8, Memo.LineStart(1) + 1);
    Memo.SetBookmarkPos(5, Memo.LineStart(0));
    // Sends the tool tip event directly and does not wait for the mouse to rest. The hint is
    // hidden after it is read, so the next call cannot pick up the text of this one.
    const auto hintAt = [&](int x, int line) {
        const QPoint point(x, Memo.PointOf(Memo.LineStart(line)).y() + 4);
        QHelpEvent event(QEvent::ToolTip, point, Memo.viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(Memo.viewport(), &event);
        const QString hint = QToolTip::text();
        QToolTip::hideText();
        return hint;
    };
    const int bookmarkBand = Memo.BandWidth(memo::BreakpointBand) + Memo.BandWidth(memo::LineNumberBand) + 2;
    EXPECT_EQ(hintAt(bookmarkBand, 1), "Bookmark 3\nBookmark 8");
    EXPECT_EQ(hintAt(bookmarkBand, 0), "Bookmark 5");
}

// The text holds two misprints, sleect and form. Skipping them all changes no letter but removes
// both, so there is nothing left to skip or to correct.
TEST_F(EditFrame, SkipAllMisprintsUnmarksEveryMisprintOfTheTextAlsoWhereItComesAgain)
{
    SetMarkedText(Memo, "sleect * form dual|");
    Frame.FrameActions->Update();
    ASSERT_TRUE(Frame.sqlSkipAll->isEnabled());
    PressKeys(Memo, "Ctrl+Alt+End");
    EXPECT_EQ(Memo.Text(), "sleect * form dual");
    Frame.FrameActions->Update();
    EXPECT_FALSE(Frame.sqlSkipAll->isEnabled());
    EXPECT_FALSE(Frame.sqlCorrectAll->isEnabled());
    // The texts are set anew, each with one of the words added on a second line. The skipping
    // therefore goes by the word and not by its place.
    for (const QString& marked : {"sleect * form dual\nsle|ect", "sleect * form dual\nfo|rm"}) {
        SetMarkedText(Memo, marked);
        Frame.FrameActions->Update();
        EXPECT_FALSE(Frame.sqlSkip->isEnabled()) << marked.toStdString();
    }
    // A misprint that was not in the text then is still one.
    SetMarkedText(Memo, "sleect wehr|e");
    // The word wehre was not there when all were skipped, so it still counts, while sleect beside
    // it remains skipped.
    Frame.FrameActions->Update();
    EXPECT_TRUE(Frame.sqlSkip->isEnabled());
}

// Answering No must leave the one template of the user, and answering Yes must replace it by the
// defaults. Both rounds accept the dialog with OK.
TEST_F(EditFrame, TheTemplatesDialogResetsTheTemplatesToTheDefaultsOnlyWhenTheUserAgrees)
{
    TKeyTemplates& templates = GetOraAppSettings().KeyTemplates;
    templates.Clear();
    templates.Add().Name = "MINE";
    // The list is also stored, so that the dialog and the settings loaded later start from the
    // same single template.
    GetOraAppSettings().Save();
    TKeyTemplates defaults;
    defaults.LoadDefaults();
    // With more than one default, the result of a reset cannot be mistaken for the single template
    // that was there before.
    ASSERT_GT(defaults.Count(), 1);
    // No has to come first, because after Yes the user's template is gone.
    for (const auto answer : {ModalResult::No, ModalResult::Yes}) {
        QStringList listed;
        TDialogScript dialogs;
        dialogs.Expect("TfmKeyTemplate", [&](TDriver& ui) {
            TDialogScript inner;
            inner.ExpectMessage("Key templates will be set to default values. Proceed anyway?", answer);
            ui.Click("buDefaultReset");
            for (const TTreeNode* node : ui.Find<TTreeList>("tlTemplates").Nodes())
                listed << node->Text(1);
            ui.Click("buOK");
        });
        ShowKeyTemplatesDialog();
        TOraAppSettings restarted;
        restarted.Load();
        QStringList stored;
        for (const TKeyTemplate& item : restarted.KeyTemplates)
            stored << *item.Name;
        QStringList expected{"MINE"};
        if (answer == ModalResult::Yes) {
            expected.clear();
            for (const TKeyTemplate& item : defaults)
                expected << *item.Name;
        }
        // The stored list keeps the order of the defaults, so it is compared before the names are
        // sorted for the list in the dialog.
        EXPECT_EQ(stored, expected);
        // The dialog lists them by name.
        expected.sort();
        EXPECT_EQ(listed, expected);
    }
}

// What is inserted depends on the kind of object: columns give their names, a favorite its
// statement and a report its path. A script is different, as it replaces the whole text.
TEST_F(EditFrame, DroppedColumnsQueriesReportsAndScriptsInsertWhatTheyStandFor)
{
    TExplorerObject query(&Database, ObjectKind::FavoriteQuery, "Mine");
    query.EditExtras().SQL = "select 1\r\nfrom dual";
    using Case = std::pair<QList<TExplorerObject>, QString>;
    // The columns are joined by a comma without a blank, and Mixed is quoted because its case
    // would otherwise be lost. In each case the text goes in at the caret, which ends up behind
    // it.
    for (const auto& [objects, inserted] :
         {Case{{{&Database, ObjectKind::Field, "ENAME"}, {&Database, ObjectKind::Field, "Mixed"}},
               "x ENAME,\"Mixed\"|y"},
          Case{{query}, "x select 1\nfrom dual|y"},
          Case{{{&Database, ObjectKind::FileReport, "/reports/a.rep"}}, "x /reports/a.rep|y"}}) {
        SetMarkedText(Memo, "x |y");
        Frame.InsertDroppedObjects(objects);
        EXPECT_EQ(MarkedText(Memo), inserted);
    }

    const QTemporaryDir folder;
    const QString script = WriteBytes(folder.filePath("a.sql"), "select 2 from dual");
    SetMarkedText(Memo, "mine|");
    // Inserting a character makes the text a modified one, which is what brings up the question
    // before a script replaces it.
    Memo.InsertText("!");
    for (const auto answer : {ModalResult::No, ModalResult::Yes}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Replace the modified text by the script", answer);
        Frame.InsertDroppedObjects({{&Database, ObjectKind::LocalScript, script}});
        // The script may still be loading when the call returns, so the text is compared after
        // loading has ended.
        EXPECT_TRUE(WaitFor([&] { return !Frame.IsLoading(); }));
        EXPECT_EQ(Memo.Text(), answer == ModalResult::Yes ? "select 2 from dual" : "mine!");
    }
    // A read-only editor takes nothing.
    Frame.SetReadOnly(true);
    Frame.InsertDroppedObjects({query});
    EXPECT_EQ(Memo.Text(), "select 2 from dual");
    Frame.SetReadOnly(false);
}

// The Old style box turns a template into the old style as well as back, and a double click on a name renames it.
TEST_F(EditFrame, TheOldStyleBoxConvertsATemplateBothWaysAndADoubleClickRenamesIt)
{
    // The template starts in the new style. The first round makes it an old one and stores it, and
    // the second starts from that and turns it back.
    OnlyTemplate("AA", "select <caret>\r\nfrom t\r\n");
    using Case = std::tuple<bool, const char*, const char*, const char*>;
    // Going to the old style, the caret tag becomes a bar and the last line end is dropped when
    // stored. Going back, the bar becomes the tag again and the stored text ends with a line end,
    // although the editor shows none.
    for (const auto& [oldStyle, shown, name, stored] :
         {Case{true, "select |\nfrom t\n", "BB", "select |\r\nfrom t"},
          Case{false, "select <caret>\nfrom t", "CC", "select <caret>\r\nfrom t\r\n"}}) {
        TDialogScript dialogs;
        dialogs.Expect("TfmKeyTemplate", [&](TDriver& ui) {
            auto& list = ui.Find<TTreeList>("tlTemplates");
            list.SetFocusedNode(list.Node(0));
            ui.Set("chOldStyle", oldStyle);
            EXPECT_EQ(ui.Find<TSQLUniMemo>("smmExpansion").Text().remove(u'\r'), shown);
            TDialogScript inner;
            inner.ExpectInput("Shortcut Name", name);
            // Gives the list the signal of a double click on the name in column 1, which asks for
            // a new name as the edit command does.
            emit list.doubleClicked(list.model()->index(0, 1));
            ui.Click("buOK");
        });
        ShowKeyTemplatesDialog();
        TOraAppSettings restarted;
        restarted.Load();
        ASSERT_EQ(restarted.KeyTemplates.Count(), 1);
        const TKeyTemplate& saved = *restarted.KeyTemplates.GetItem(0);
        EXPECT_EQ(std::tuple(*saved.OldStyle, *saved.Name, *saved.Value),
                  std::tuple(oldStyle, QString(name), QString(stored)));
    }
}

// A hundred lines are enough for a second page. The line feed in the search text keeps the page
// tree's own /Type /Pages entry out of the count.
TEST_F(EditFrame, PrintsItsText)
{
    const QTemporaryDir folder;
    Frame.SetEditorText(QString("select 1 from dual;\n").repeated(100));
    PrintEditorTextToFile(Memo, "Title", folder.filePath("a.pdf"));
    EXPECT_GE(ReadFileBytes(folder.filePath("a.pdf")).count("/Type /Page\n"), 2);
}

// Goes through what the frame can show: the DDL of an object, a marked error, a waiting text with
// its Cancel button, and a failure to read.
TEST_F(EditFrame, DdlFrameShowsAnObjectOrWhyItCannot)
{
    QWidget panel;
    TBaseDDLFrame* frame = nullptr;
    TExplorerObject table(&Database, ObjectKind::Table, "EMP", "SCOTT");
    table.EditExtras().MarkLine = table.EditExtras().MarkColumn = 1;
    // The pointer is null at first and is filled in by the call, which is why the frame can be
    // used from the next line on.
    ShowDDLInPanel(frame, panel, false, false, table);
    EXPECT_THAT(frame->GetDDLText().toStdString(), testing::HasSubstr("CREATE TABLE SCOTT.EMP"));
    EXPECT_EQ(frame->frmEdit->smmEdit->ErrorLine(), 3);
    table.EditExtras().MarkLine = 0;
    // Without a line to mark, the mark of the last object has to go; the editor then reports -1.
    frame->ShowObjectDDL(table, false);
    EXPECT_EQ(frame->frmEdit->smmEdit->ErrorLine(), -1);
    // An empty object is no request to clear the frame: the DDL shown before stays.
    frame->ShowObjectDDL({}, false);
    EXPECT_THAT(frame->GetDDLText().toStdString(), testing::HasSubstr("CREATE TABLE SCOTT.EMP"));

    // Cancel on the waiting text stops what the owner gave, the last one given, and nothing once none is.
    QStringList stopped;
    frame->SetOnStop([&] { stopped << "first"; });
    frame->SetOnStop([&] { stopped << "second"; });
    // In the first round the handler given last is called and the earlier one is not. In the
    // second there is no handler, so the click adds nothing to the list.
    for (const bool none : {false, true}) {
        if (none)
            frame->SetOnStop(nullptr);
        frame->ShowWaiting("Searching...");
        frame->frmEdit->frmWaiting->buCancel->click();
    }
    EXPECT_EQ(stopped, QStringList{"second"});

    // The panel's word wrap stays on only where the caller wants it and it was on.
    TSQLUniMemo& memo = *frame->frmEdit->smmEdit;
    // Wrapping stays on only for on and wanted. The call can turn it off but never turns it on, as
    // the third case shows.
    for (const auto& [was, wanted, is] : {std::tuple{true, true, true}, {true, false, false}, {false, true, false}}) {
        memo.SetWordWrap(was);
        ShowDDLInPanel(frame, panel, wanted, false, table);
        EXPECT_EQ(memo.WordWrap(), is) << was << wanted;
    }

    Reconnect();
    // Reading from TABLES fails from here on with error 942. The frame has to show it as text
    // under a line that names the object, in place of the DDL it showed before.
    Sandbox.Fail("TABLES", 942);
    ShowDDLInPanel(frame, panel, false, true, table);
    EXPECT_THAT(frame->GetDDLText().toStdString(),
                testing::StartsWith("Can't refresh table 'SCOTT.EMP'.\r\nORA-00942"));
}

// The text is given back exactly as loaded, even with three kinds of line end mixed in it. The
// event is for changes made by the user, so loading does not raise it.
TEST_F(EditFrame, MemoFrameKeepsLineEndsAndTellsOnlyOfTheUsersChanges)
{
    auto* frame = CreateFrame<TMemoEditFrame>(&Window);
    int changes = 0;
    frame->OnContentChanged.Subscribe([&] { ++changes; });
    frame->LoadText("a\r\nb\nc\r");
    EXPECT_FALSE(frame->Modified());
    TypeText(*frame->Memo, "ssf ");
    EXPECT_EQ(frame->GetText(), "ssf a\r\nb\nc\r");
    // Four characters were typed, the blank included, and each raised the event once.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(frame->StatusBar->PanelText(2), "Modified");
    // Another value, or none, starts unmodified again.
    frame->LoadText("d");
    EXPECT_FALSE(frame->Modified());
    EXPECT_EQ(frame->StatusBar->PanelText(2), "");
    TypeText(*frame->Memo, "e");
    frame->Clear();
    EXPECT_FALSE(frame->Modified());
    EXPECT_EQ(frame->GetText(), "");

    frame->sqlWordWrap->Execute();
    frame->Release();
    // The new frame starts with word wrap on, so the choice was kept when the frame that made it
    // was released.
    EXPECT_TRUE(CreateFrame<TMemoEditFrame>(&Window)->GetWordWrap());
}

// Printing asks for something to be seen: blanks, tabs and line ends do not count, and a single
// letter does.
TEST_F(EditFrame, MemoFramePrintsOnlyVisibleTextAndOffersNoEditsWhenReadOnly)
{
    auto* frame = CreateFrame<TMemoEditFrame>(&Window);
    frame->LoadText(" \r\n\t\n");
    EXPECT_FALSE(frame->Memo->IsCommandAvailable(EditorCommand::PrintPlain));
    frame->LoadText("\nx");
    EXPECT_TRUE(frame->Memo->IsCommandAvailable(EditorCommand::PrintPlain));

    frame->SetReadOnly(true);
    frame->FrameActions->Update();
    // The commands that change the text are hidden and not just disabled, while Copy stays in
    // view.
    for (const TAction* action : {frame->sqlCut, frame->sqlPaste, frame->sqlLoadFromFile, frame->sqlReplace})
        EXPECT_FALSE(action->isVisible()) << action->objectName();
    EXPECT_TRUE(frame->sqlCopy->isVisible());
    // Panel 3 otherwise shows the typing mode, which has no meaning when nothing can be typed.
    EXPECT_EQ(frame->StatusBar->PanelText(3), "Read Only");
}

} // namespace
} // namespace quillon::test
