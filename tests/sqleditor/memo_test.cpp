/*
 * Drives the SQL editor widget, its lexer, its key tables and its name normaliser, and compares
 * the text, marks, styles and stored settings that result. Most cases are written as marked text,
 * where | is the caret and [ ] the selection: SetMarkedText loads it, commands or keys act on it,
 * and MarkedText reads it back. The fixture gives each test a fresh widget, so options, bookmarks
 * and read-only mode carry over between the cases of one test but not between tests. The
 * clipboard, the find options and the registry lie outside the fixture. The lexer tests need no
 * widget and pass the state of one line on to the next.
 */
#include "controls/support/window_testing.h"
#include "foundation/text_search.h"
#include "platform/registry.h"
#include "sqleditor/keys/key_mapping.h"
#include "sqleditor/memo/sql_memo.h"
#include "sqleditor/support/editor_testing.h"
#include "sqleditor/syntax/sql_lexer.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QTest>

namespace quillon::test {
namespace {

using Command = EditorCommand;

// googletest builds a new object of this class for each test, so a test starts with an empty
// history and default options, and has to reset only what its own cases change.
class Memo : public testing::Test {
protected:
    Memo()
    {
        memo.SetAnalyzer(&analyzer);
        // Several tests turn text positions into points, click there or read the scroll offset, so
        // the widget needs a real size and has to be shown.
        memo.resize(600, 300);
        memo.show();
    }

    // Declared before the memo and so destroyed after it: the memo is handed a pointer to the
    // analyzer and must not outlive it.
    TSQLUniSyn analyzer;
    // In front of :: the language looks up only namespaces, types and templates, so memo::LinkMark
    // in a test still finds the namespace although this member bears the same name.
    TSQLUniMemo memo;
};

// Each row is one chain of commands run on one text, and the marked result checks text, caret and
// selection together. In "ab |cd ef", DeleteWord takes "cd " with its blank, and BackDeleteWord
// then takes "ab ", which leaves "|ef".
TEST_F(Memo, EditingCommandsDoWhatTheirNamesSay)
{
    // Some rows depend on widths. With the caret in column 1, Tab adds three blanks to reach
    // column 4, and InsertTabChar then adds a real tab. Upper case turns "straße" into the longer
    // "STRASSE", and the selection has to grow with it. In "a|bc\ndef", ColDown and ColRight span
    // column 1 to 2 on both lines, so just b and e change. In the macro row the second RecordMacro
    // ends the recording, and playing it changes b and moves on to c.
    const struct {
        const char* Before;
        // Run in this order without a reset in between, so a later command sees the caret,
        // selection and selection mode that the earlier one left.
        QList<Command> Commands;
        const char* After;
    } cases[] = {
        {"😀é|x", {Command::Left, Command::SelLeft}, "[😀]éx"},
        {"  ab| cd  ", {Command::FirstChar, Command::SelLastChar}, "  [ab cd]  "},
        {"ab |cd ef", {Command::DeleteWord, Command::BackDeleteWord}, "|ef"},
        {"a\nb|c\nd", {Command::DeleteLine}, "a\n|d"},
        {"ab|cd", {Command::DeleteToLineEnd, Command::Undo, Command::Redo}, "ab|"},
        {"  a|b\r\n", {Command::NewLine}, "  a\r\n  |b\r\n"},
        // Within the indent, the new line takes only the blanks before the caret.
        {" | ab", {Command::NewLine}, " \n | ab"},
        {"a|b", {Command::BreakLine}, "a|\nb"},
        {"a|", {Command::Tab, Command::InsertTabChar}, "a   \t|"},
        {"[a\nb\n]c", {Command::Tab, Command::Indent, Command::Unindent}, "[    a\n    b]\nc"},
        // An empty line takes no blanks.
        {"[a\n\nb]", {Command::Indent}, "[    a\n\n    b]"},
        {"x Жу|к", {Command::WordToggleCase}, "x жУ|К"},
        {"[straße eins]", {Command::UpperCase, Command::TitleCase}, "[Strasse Eins]"},
        // Without a selection, the word at the caret changes.
        {"x ab|c d", {Command::UpperCase}, "x AB|C d"},
        {"x AB|C d", {Command::LowerCase}, "x ab|c d"},
        {"[b\nC\na]", {Command::SortDescending}, "[C\nb\na]"},
        {"b|\na\n", {Command::SortAscending}, "[a\nb]\n"},
        {"[b\nC\na]", {Command::SortAscending}, "[a\nb\nC]"},
        // Lines that differ only in case keep their order, both ways.
        {"[b\nB\na\nA]", {Command::SortAscending}, "[a\nA\nb\nB]"},
        {"[a\nB\nb\nA]", {Command::SortDescending}, "[B\nb\na\nA]"},
        {"a|bc\ndef", {Command::ColDown, Command::ColRight, Command::UpperCase, Command::TextStart}, "|aBc\ndEf"},
        {"a|bc\ndef", {Command::ColTextEnd, Command::DeleteChar, Command::TextStart}, "|a\nd"},
        {"a|b\ncd\nef", {Command::LineSelection, Command::SelDown}, "[ab\ncd\n]ef"},
        {"|(a ')' (b))", {Command::JumpToBracket}, "(a ')' (b)|)"},
        {"a|bc", {Command::DropMarker, Command::TextEnd, Command::SwapMarker, Command::CollectMarker}, "abc|"},
        {"[ab]c", {Command::Cut, Command::TextEnd, Command::Paste}, "cab|"},
        {"|a\nb\nc",
         {Command::RecordMacro, Command::WordUpperCase, Command::Down, Command::RecordMacro, Command::PlayMacro},
         "A\nB\n|c"},
    };
    for (const auto& [before, commands, after] : cases) {
        SetMarkedText(memo, before);
        // Rows with LineSelection or the column moves change the mode, so each row puts the normal
        // one back before it starts.
        memo.SelectMode = TSyntSelectionMode::msNormal;
        // The jump between brackets has to pass over the ')' inside quotes, which takes lexed
        // text. Finishing the analysis here keeps the result from depending on timing.
        memo.CompleteAnalysis();
        for (const Command command : commands)
            EXPECT_TRUE(memo.ExecCommand(command)) << before;
        EXPECT_EQ(MarkedText(memo), after);
    }
}

// A smart tab reaches the start of the next word of the line above, and past its last word a plain tab stop.
TEST_F(Memo, ASmartTabLinesTheCaretUpWithTheNextWordAbove)
{
    // Only the tab mode differs from the defaults, so the plain tab stops below are four columns
    // apart.
    TEditorProperties options;
    options.General.TabMode = TTabMode::tmSmartTab;
    memo.ApplyProperties(options);
    // The words of "  select  a,  b" start in columns 2, 10 and 14. From column 2, after "xy", the
    // caret goes to 10, which takes eight blanks; from 11 it goes to 14. From 15 no word start is
    // left, so it goes to the plain stop at 16. With no line above, the plain stop is 4.
    const std::pair<const char*, const char*> cases[] = {
        {"  select  a,  b\n|", "  select  a,  b\n  |"},
        {"  select  a,  b\nxy|", "  select  a,  b\nxy        |"},
        {"  select  a,  b\nxy    |", "  select  a,  b\nxy        |"},
        {"  select  a,  b\nxyzuvwxyzab|", "  select  a,  b\nxyzuvwxyzab   |"},
        {"  select  a,  b\nxyzuvwxyzabcdef|", "  select  a,  b\nxyzuvwxyzabcdef |"},
        {"|", "    |"},
    };
    for (const auto& [before, after] : cases) {
        SetMarkedText(memo, before);
        EXPECT_TRUE(memo.ExecCommand(Command::Tab)) << before;
        EXPECT_EQ(MarkedText(memo), after);
    }
    // In the mode of tab characters the key puts one in.
    options.General.TabMode = TTabMode::tmTabChar;
    memo.ApplyProperties(options);
    SetMarkedText(memo, "ab|c");
    EXPECT_TRUE(memo.ExecCommand(Command::Tab));
    EXPECT_EQ(MarkedText(memo), "ab\t|c");
    // In the mode of a dialog's field the key leaves the text alone.
    options.General.TabMode = TTabMode::tmDialog;
    memo.ApplyProperties(options);
    SetMarkedText(memo, "ab|c");
    memo.ExecCommand(Command::Tab);
    EXPECT_EQ(MarkedText(memo), "ab|c");
}

// Tries three ways to change the text: the undo command, an insertion and a replacement. A refused
// undo must not use up its step either, so after read-only mode ends the same step still takes
// "abx" back to "ab".
TEST_F(Memo, AReadOnlyTextTakesNoEditAndNoUndo)
{
    SetMarkedText(memo, "ab|");
    TypeText(memo, "x");
    memo.SetReadOnly(true);
    memo.ExecCommand(Command::Undo);
    memo.InsertText("y");
    memo.ReplaceRange(0, 1, "z");
    EXPECT_EQ(memo.Text(), "abx");
    memo.SetReadOnly(false);
    memo.ExecCommand(Command::Undo);
    EXPECT_EQ(memo.Text(), "ab") << "the step stays to be undone";
}

TEST_F(Memo, UndoAndRedoBringBackTheTextAndSelectionOfEachStep)
{
    using Edit = std::function<void(TSQLUniMemo&)>;
    // Both helpers return an edit that runs later, so the edit captures its text or commands by
    // value; a reference would point to an argument that is gone by then.
    const auto type = [](const QString& text) { return [text](TSQLUniMemo& memo) { TypeText(memo, text); }; };
    const auto run = [](QList<Command> commands) {
        return [commands](TSQLUniMemo& memo) {
            for (const Command command : commands)
                memo.ExecCommand(command);
        };
    };
    // Before and Undone hold the selection as well as the text. Typing x over "[ab]c" and undoing
    // it must give "[ab]c" again, selection included.
    const struct {
        const char* Before;
        QList<Edit> Edits;
        // How many undos run before Undone is compared. The redo afterwards goes on until nothing
        // is left, so Redone is the state after all the edits, whatever this number is.
        int Undos;
        const char* Undone;
        const char* Redone;
    } cases[] = {
        // A run of typing is one step, as a move elsewhere ends it.
        {"|", {type("select 1")}, 1, "|", "select 1|"},
        {"ab|", {type("x"), run({Command::LineStart}), type("y")}, 1, "|abx", "y|abx"},
        {"ab|", {type("x"), run({Command::LineStart}), type("y")}, 2, "ab|", "y|abx"},
        {"abc😀|", {run({Command::BackDeleteChar, Command::BackDeleteChar})}, 1, "abc😀|", "ab|"},
        {"aéb|", {run({Command::BackDeleteChar, Command::BackDeleteChar})}, 1, "aéb|", "a|"},
        {"|abc", {run({Command::DeleteChar, Command::DeleteChar})}, 1, "|abc", "|c"},
        // Typing over a selection, a cut and a paste are a step each.
        {"[ab]c", {type("x")}, 1, "[ab]c", "x|c"},
        {"[ab]c", {run({Command::Cut, Command::TextEnd, Command::Paste})}, 1, "c|", "cab|"},
        {"[ab]c", {run({Command::Cut, Command::TextEnd, Command::Paste})}, 2, "[ab]c", "cab|"},
        {"a|b", {run({Command::NewLine, Command::DeleteLine})}, 2, "a|b", "a\n|"},
        // Replacing every match, and the edits of one scope.
        {"a-b-c|",
         {[](TSQLUniMemo& memo) {
             // Both places count in the text as it was before any replacement. The second dash is
             // given at 3, although it stands at 4 once the first has become "++". The result is
             // "a++bc", and one undo takes back both.
             const TTextMatch matches[] = {{{1, 1}, "++"}, {{3, 1}, ""}};
             memo.Searchable().ReplaceMatches(matches);
         }},
         1,
         "a-b-c|",
         "a++bc|"},
        {"|x",
         {[](TSQLUniMemo& memo) {
             // Edits made while this object lives count as one step. It needs a name, as an
             // unnamed temporary would be destroyed at the end of its own statement, before the
             // first insertion.
             const TMemoText::TEdit edit(memo);
             memo.InsertText("é ");
             // The caret moves between the two insertions. In the typing rows above a move ends
             // the step, but inside the scope it does not.
             memo.SetCaretPos(memo.EndPos());
             memo.InsertText(" ü");
         }},
         1,
         "|x",
         "é x ü|"},
        {"[abc]", {run({Command::UpperCase, Command::LowerCase})}, 1, "[ABC]", "[abc]"},
    };
    for (const auto& [before, edits, undos, undone, redone] : cases) {
        SetMarkedText(memo, before);
        for (const Edit& edit : edits)
            edit(memo);
        // Each undo has to report success, so a row that expects more steps than the history holds
        // fails here and not just at the comparison of the text.
        for (int step = 0; step < undos; ++step)
            EXPECT_TRUE(memo.ExecCommand(Command::Undo)) << before;
        EXPECT_EQ(MarkedText(memo), undone) << before;
        // Redo runs until none is left; a row with two undos therefore also shows that both steps
        // come back in their order.
        while (memo.CanRedo())
            memo.ExecCommand(Command::Redo);
        EXPECT_EQ(MarkedText(memo), redone) << before;
    }

    // What is typed after an undo leaves nothing to redo.
    SetMarkedText(memo, "ab|");
    TypeText(memo, "x");
    memo.ExecCommand(Command::Undo);
    // At this point the undone x could still be redone. Typing y starts another branch and drops
    // it, and one more undo leads to "ab" and not to "abx".
    TypeText(memo, "y");
    EXPECT_FALSE(memo.IsCommandAvailable(Command::Redo));
    memo.ExecCommand(Command::Undo);
    EXPECT_EQ(MarkedText(memo), "ab|");

    // A text appended to a log is no step, and what is typed after it is one.
    SetMarkedText(memo, "ab|");
    // The caret stays behind "ab" while the text grows at its end, so the x typed next makes
    // "abx\nlog". Undoing it leaves the log line in place and nothing more to undo.
    memo.AppendText("\nlog");
    TypeText(memo, "x");
    memo.ExecCommand(Command::Undo);
    EXPECT_EQ(MarkedText(memo), "ab|\nlog");
    EXPECT_FALSE(memo.CanUndo());
}

TEST_F(Memo, TheUndoLimitDropsTheOldestStepsAndTheModifiedFlagFollowsTheSavePoint)
{
    // Inserts the digits 0, 1, 2 and so on at the caret. Each call of InsertText is a step of its
    // own, so the argument is also the number of steps added.
    const auto edit = [this](int times) {
        for (int step = 0; step < times; ++step)
            memo.InsertText(QString::number(step));
    };
    // Undoes all there is and returns the number of steps. The caller thus learns how many the
    // limit kept, and the memo is left at the oldest state that can still be reached.
    const auto undoAll = [this] {
        int steps = 0;
        for (; memo.CanUndo(); ++steps)
            memo.Undo();
        return steps;
    };
    TEditorProperties options;
    options.General.UndoLimit = 3;
    memo.ApplyProperties(options);
    // Setting a text starts a new history and counts as saved. Five insertions before the x give
    // "01234x"; with a limit of 3 the undo stops at "01x", which is not the saved "x", so the text
    // remains modified.
    memo.SetText("x");
    edit(5);
    EXPECT_EQ(undoAll(), 3);
    EXPECT_EQ(memo.Text(), "01x");
    EXPECT_TRUE(memo.Modified());
    while (memo.CanRedo())
        memo.Redo();
    EXPECT_EQ(memo.Text(), "01234x");

    // 0 keeps every step; the save point is where an undo or a redo makes the text unmodified again.
    memo.SetUndoLimit(0);
    memo.SetText("x");
    edit(50);
    // The save point lies after step 50. One undo leaves it and one redo comes back to it, and the
    // flag follows both ways.
    memo.SetSavePoint();
    memo.Undo();
    EXPECT_TRUE(memo.Modified());
    memo.Redo();
    EXPECT_FALSE(memo.Modified());
    EXPECT_EQ(undoAll(), 50);
    EXPECT_EQ(memo.Text(), "x");

    // A save point that was dropped, or that an edit after an undo left behind, is not reached again.
    memo.SetUndoLimit(2);
    edit(1);
    memo.SetSavePoint();
    // Three steps follow the save but the limit keeps two. Undoing both still leaves the first of
    // the three in the text, so the saved state is out of reach and the text stays modified.
    edit(3);
    EXPECT_EQ(undoAll(), 2);
    EXPECT_TRUE(memo.Modified());
    memo.SetText("ab");
    EXPECT_FALSE(memo.Modified());
    edit(1);
    memo.SetSavePoint();
    memo.Undo();
    // This insertion gives the same text as the saved one, "0ab", yet the memo counts as modified.
    // The flag follows the place in the history and does not compare texts.
    edit(1);
    EXPECT_TRUE(memo.Modified());
    // Back at "ab", which is where SetText left it unmodified. The later save moved the save point
    // away from here, so the flag stays set.
    memo.Undo();
    EXPECT_TRUE(memo.Modified());

    // A save point whose steps before it were dropped is still where the text is unmodified again.
    memo.SetUndoLimit(3);
    memo.SetText("x");
    edit(1);
    memo.SetSavePoint();
    const QString saved = memo.Text();
    // Four steps against a limit of 3: the one dropped is the step before the save. The three that
    // are left lead back exactly to the saved text.
    edit(3);
    for (int step = 0; step < 3; ++step) {
        // Checked before each undo, so the flag must not clear early on the way back.
        EXPECT_TRUE(memo.Modified()) << step;
        memo.Undo();
    }
    EXPECT_EQ(memo.Text(), saved);
    EXPECT_FALSE(memo.Modified());

    // Saved after an undo, the text is unmodified again once an edit after the save is undone.
    memo.SetUndoLimit(0);
    memo.SetText("x");
    edit(2);
    // After this undo the saved text is "0x". The insertion that follows makes "00x" and drops the
    // step that could have been redone, and undoing it leads back to the save point.
    memo.Undo();
    memo.SetSavePoint();
    edit(1);
    EXPECT_TRUE(memo.Modified());
    memo.Undo();
    EXPECT_FALSE(memo.Modified());
}

// A document carries its undo steps and its save point along with its text. "first!" is still
// modified when it comes back, and one undo makes it "first", unmodified.
TEST_F(Memo, AnotherTextTakesItsOwnHistoryAlongAndAComposedTextIsOneStep)
{
    memo.SetText("first");
    memo.InsertText("!");
    // Kept so that the first text can be put back after the memo has shown another.
    const TMemoText::TDocument first = memo.Document();
    // nullptr gives the memo another document, one without steps to undo.
    memo.SetDocument(nullptr);
    EXPECT_FALSE(memo.CanUndo());
    memo.InsertText("second");
    memo.SetDocument(first);
    EXPECT_TRUE(memo.Modified());
    memo.Undo();
    EXPECT_EQ(memo.Text(), "first");
    EXPECT_FALSE(memo.Modified());

    // The input method shows its composition in place; only what it gives stays.
    SetMarkedText(memo, "a|");
    // An input method sends its unfinished text as preedit. "k" and "ka" are shown one after the
    // other, and neither may stay in the text or become a step.
    for (const QString& shown : {u"k"_qs, u"ka"_qs}) {
        QInputMethodEvent composing(shown, {});
        QCoreApplication::sendEvent(&memo, &composing);
    }
    QInputMethodEvent done;
    // Only the commit string enters the text. It replaces the preedit shown so far, so the result
    // is "aか" and one undo removes it whole.
    done.setCommitString(u"か"_qs);
    QCoreApplication::sendEvent(&memo, &done);
    EXPECT_EQ(memo.Text(), u"aか"_qs);
    memo.Undo();
    EXPECT_EQ(MarkedText(memo), "a|");
    memo.Redo();
    EXPECT_EQ(memo.Text(), u"aか"_qs);
}

// Guards the command table as a whole. A command added to it changes the counts at the end, and
// one that the memo does not handle itself turns up in the list of those passed on.
TEST_F(Memo, KnowsEveryCommandBelowTheApplications)
{
    QList<Command> passedOn;
    // Collects the commands that the memo hands to its owner. SelectCharacter is expected to be
    // the only one among those that are run here.
    memo.OnExtraCommand.Subscribe([&](Command command, const QVariant&) { passedOn << command; });
    QSet<int> ids;
    for (const TsqlCommand& entry : EditorCommands()) {
        // A command with several key combinations has one entry for each, so the 210 entries hold
        // 176 different commands; the set counts each once.
        ids << int(entry.Map.CommandID);
        EXPECT_FALSE(entry.Map.Keys.contains(TShortCut::None)) << entry.Caption.toStdString();
        // Loaded anew for each entry, since the command before may have changed or deleted the
        // text or moved the selection.
        SetMarkedText(memo, "begin\n  [a;\n  b];\nend;");
        // Commands from Load on belong to the application, so the memo is not asked to run them.
        if (entry.Map.CommandID < Command::Load)
            memo.ExecCommand(entry.Map.CommandID);
    }
    EXPECT_EQ(passedOn, QList{Command::SelectCharacter});
    EXPECT_EQ(ids.size(), 176);
    EXPECT_EQ(EditorCommands().Count(), 210);
}

// Offsets count UTF-16 units: the byte order mark is 0, я is 1, the emoji takes 2 and 3, the null
// character is 4 and z is 5.
TEST_F(Memo, CountsOffsetsInUtf16AndKeepsEveryCharacter)
{
    // The literal knows its own length, so the null character does not cut it short. The byte
    // order mark must come back as text and not be taken off as a file's mark.
    const QString text = QChar(QChar::ByteOrderMark) + u"я😀\0z\r\nb"_qs;
    memo.SetText(text);
    EXPECT_EQ(memo.Text(), text);
    // The second argument is a length: four units from 2 on end at 6, where the caret stands too.
    // A selection made in bytes or whole characters would end elsewhere.
    memo.Select(2, 4);
    EXPECT_EQ(memo.SelText(), u"😀\0z"_qs);
    EXPECT_EQ(std::tuple(memo.SelStart(), memo.GetSelEnd(), memo.CaretX()), std::tuple(2, 6, 6));
}

TEST_F(Memo, TypesOverwritesAndReportsEachChangeAtOnce)
{
    QList<int> counts;
    SetMarkedText(memo, "|xyz");
    // Subscribed after the text is loaded, so loading adds nothing to the list.
    memo.OnTextChanged.Subscribe([&](const TTextChange& change) { counts << change.Count; });
    TypeText(memo, "a😀");
    // Backspace takes away the whole emoji, reported once as -2 and not as two changes of one
    // unit. Ins changes the mode but no text, so it adds no entry.
    PressKeys(memo, "Backspace Ins");
    EXPECT_EQ(counts, QList({1, 2, -2}));
    // In overwrite mode b takes the place of x and y stays, which gives "ab|yz".
    TypeText(memo, "b");
    EXPECT_EQ(MarkedText(memo), "ab|yz");
    memo.SetReadOnly(true);
    TypeText(memo, "c");
    PressKeys(memo, "Ctrl+Y Ctrl+Z");
    EXPECT_EQ(memo.Text(), "abyz");
}

// The first part runs each command twice on the same text, editable and then read-only, so it
// shows that the command does change this text when it may. Without that, a command that does
// nothing would pass the read-only check.
TEST_F(Memo, AReadOnlyTextRefusesEveryCommandThatWouldChangeItButStillMovesAndSelects)
{
    // Puts "p" on the clipboard, so that the paste below is sure to change the text.
    SetMarkedText(memo, "[p]");
    memo.ExecCommand(Command::Copy);
    // Paste comes first, while the clipboard holds another text than the selection.
    const Command edits[] = {Command::Paste,          Command::Cut,           Command::ClearSelection,
                             Command::BackDeleteChar, Command::DeleteLine,    Command::InsertTabChar,
                             Command::NewLine,        Command::Indent,        Command::UpperCase,
                             Command::TitleCase,      Command::SortAscending, Command::SortDescending};
    for (const Command command : edits) {
        for (const bool readOnly : {false, true}) {
            // The lines stand in the order b, a, c, which is sorted neither way, so both sorts
            // have something to change.
            SetMarkedText(memo, "z\n[b\na\nc]\n");
            memo.SetReadOnly(readOnly);
            EXPECT_EQ(memo.IsCommandAvailable(command), !readOnly) << int(command);
            memo.ExecCommand(command);
            // The text must be unchanged exactly when the memo is read-only, so one comparison
            // covers both passes.
            EXPECT_EQ(memo.Text() == "z\nb\na\nc\n", readOnly) << int(command) << " " << memo.Text();
            memo.SetReadOnly(false);
        }
    }
    SetMarkedText(memo, "ab |cd");
    memo.SetReadOnly(true);
    // Moving, selecting and copying remain available in a read-only text. The clipboard must hold
    // the new selection "cd" and not what the edits before left there.
    EXPECT_TRUE(memo.ExecCommand(Command::SelWordRight));
    EXPECT_TRUE(memo.ExecCommand(Command::Copy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "cd");
    memo.SetReadOnly(false);
}

// The caret starts in the middle of the text in nearly all rows, so a move too far or in the wrong
// direction gives another result. A move by words to the right takes the blank along: "ab |cd ef"
// becomes "ab [cd ]ef".
TEST_F(Memo, EachSelectingMoveSelectsFromTheCaretToWhereItsMoveGoes)
{
    const struct {
        const char* Before;
        Command Move;
        const char* After;
    } cases[] = {
        {"ab c|d ef", Command::SelLeft, "ab [c]d ef"},          {"ab c|d ef", Command::SelRight, "ab c[d] ef"},
        {"ab cd| ef", Command::SelWordLeft, "ab [cd] ef"},      {"ab |cd ef", Command::SelWordRight, "ab [cd ]ef"},
        {"ab c|d ef", Command::SelLineStart, "[ab c]d ef"},     {"ab c|d ef", Command::SelLineEnd, "ab c[d ef]"},
        {"ab\nc|d\nef", Command::SelUp, "a[b\nc]d\nef"},        {"ab\nc|d\nef", Command::SelDown, "ab\nc[d\ne]f"},
        {"ab\nc|d\nef", Command::SelTextStart, "[ab\nc]d\nef"}, {"ab\nc|d\nef", Command::SelTextEnd, "ab\nc[d\nef]"},
    };
    for (const auto& [before, move, after] : cases) {
        SetMarkedText(memo, before);
        // Part of each row's start, so that the selection grows in normal mode and not in column
        // or line mode.
        memo.SelectMode = TSyntSelectionMode::msNormal;
        EXPECT_TRUE(memo.ExecCommand(move)) << before;
        EXPECT_EQ(MarkedText(memo), after) << before << " " << int(move);
    }
}

// The place is counted within the caret's line: 2 in "cde", though it is 5 from the start of the
// text.
TEST_F(Memo, AnInputMethodIsHandedTheLineOfTheCaretAndItsPlaceThere)
{
    SetMarkedText(memo, "ab\ncd|e\nf");
    // Asked through the base class, as Qt does; the virtual call still reaches the memo's answer.
    const QWidget& widget = memo;
    EXPECT_EQ(widget.inputMethodQuery(Qt::ImSurroundingText).toString(), "cde");
    EXPECT_EQ(widget.inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
}

TEST_F(Memo, InsertedTextTakesThePlaceOfTheSelectionInOneStep)
{
    // The type has a name because the list in the loop needs an element type, which braces alone
    // do not give.
    struct Case {
        const char* Text;
        // The two ends of the selection as UTF-16 offsets. The caret may lie before the anchor,
        // and 3 to 1 must give the same result as 1 to 3.
        int Anchor, Caret;
        const char* Inserted;
        const char* Result;
        int CaretAfter;
    };
    for (const auto& [text, anchor, caret, inserted, result, caretAfter] : {
             Case{"abcd", 1, 3, "XY", "aXYd", 3},
             Case{"abcd", 3, 1, "XY", "aXYd", 3},
             Case{"abcd", 2, 2, "XY", "abXYcd", 4},
             Case{"ab\r\ncd\r\nef", 1, 8, "-", "a-ef", 2},
             Case{"abcd", 0, 4, "", "", 0},
         }) {
        SCOPED_TRACE(text);
        memo.SetText(text);
        // In "ab\r\ncd\r\nef" the offsets 1 to 8 cover b, both line ends and cd, so "-" leaves
        // "a-ef" with the caret at 2. With an empty insertion the selection is just deleted, still
        // as one step.
        memo.SelectPos(memo.PosOfOffset(anchor), memo.PosOfOffset(caret));
        memo.InsertText(inserted);
        EXPECT_EQ(memo.Text(), result);
        EXPECT_EQ(memo.CaretOffset(), caretAfter);
        // One undo has to bring back the replaced text and remove the new one together.
        memo.ExecCommand(Command::Undo);
        EXPECT_EQ(memo.Text(), text);
    }
}

TEST_F(Memo, StylesTokensAcrossLinesAndFoldsBlocks)
{
    memo.SetText(
        "begin\n  x := q'[it's\n]' || nvl(:b, 1.5e3); /* a\nb */ if a then\n  null;\n  end if;\nend;\nselect 1;");
    QStringList styles;
    for (const TSyntToken& token : memo.LineTokens(2))
        styles << token.Text + u'=' + GetEditorColorName(token.Style);
    // A superset is enough: blanks and signs between the tokens may appear in the list without
    // failing the test.
    EXPECT_THAT(styles, testing::IsSupersetOf(
                            {"]'=String", "nvl=SQL function", ":b=SQL variable", "1.5e3=Number", "/* a=Comment"}));
    EXPECT_TRUE(memo.IsCommentAt(memo.PosOf(0, 3)));
    EXPECT_FALSE(memo.IsInsideCommentOrString(memo.PosOf(4, 3)));

    // Only the lines that open a block, here the block and the comment, can be folded.
    QList<int> headers;
    for (int line = 0; line < memo.LineCount(); ++line) {
        if (memo.Send(TSQLUniMemo::SCI_GETFOLDLEVEL, line) & TSQLUniMemo::SC_FOLDLEVELHEADERFLAG)
            headers << line;
    }
    EXPECT_EQ(headers, QList<int>({0, 2}));
    memo.ExecCommand(Command::Collapse);
    EXPECT_FALSE(memo.Send(TSQLUniMemo::SCI_GETLINEVISIBLE, 6));
    EXPECT_TRUE(memo.Send(TSQLUniMemo::SCI_GETLINEVISIBLE, 7));
    // Going to a hidden line has to open the block around it, or the caret would stand where
    // nothing is shown.
    memo.GotoLine(4);
    EXPECT_TRUE(memo.Send(TSQLUniMemo::SCI_GETLINEVISIBLE, 4));

    // Without an analyzer there are no tokens to find, at the start of the text or elsewhere.
    memo.SetAnalyzer(nullptr);
    EXPECT_FALSE(memo.TokenAt(0));
}

// The columns count characters, so a tab is one. In "\tselect 1\t\t" the first character is in
// column 1 and the place after the last one is column 9. An empty line gives 0 for both.
TEST_F(Memo, TheFirstAndLastCharacterCommandsPassOverBlanksAndTabs)
{
    for (const auto& [line, first, last] : {std::tuple{"select 1", 0, 8},
                                            {"  select 1  ", 2, 10},
                                            {"\tselect 1\t\t", 1, 9},
                                            {" \t select 1 \t ", 3, 11},
                                            {"", 0, 0}}) {
        SCOPED_TRACE(testing::PrintToString(line));
        // The tested line stands between two others, so a command that strays past blanks onto a
        // neighbour shows up in the caret's line.
        memo.SetText(QString("before\n") + line + "\nafter");
        memo.SetCaret(1, 1);
        memo.ExecCommand(Command::LastChar);
        EXPECT_EQ(memo.CaretY(), 1);
        EXPECT_EQ(memo.CaretX(), last);
        memo.ExecCommand(Command::FirstChar);
        EXPECT_EQ(memo.CaretX(), first);
    }
}

TEST_F(Memo, CollapsingASelectionHidesItsLinesBelowTheFirstAndFullExpandShowsThemAgain)
{
    memo.SetText("l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7");
    // Lists the visible lines anew at each call, so each check below sees the whole text and not
    // just the lines it expects to change.
    const auto shown = [&] {
        QList<int> lines;
        for (int line = 0; line < memo.LineCount(); ++line) {
            if (memo.Send(TSQLUniMemo::SCI_GETLINEVISIBLE, line))
                lines += line;
        }
        return lines;
    };
    // From the start of the third line into the sixth.
    memo.SelectPos(memo.PosOf(0, 2), memo.PosOf(1, 5));
    memo.ExecCommand(Command::CollapseSelection);
    EXPECT_EQ(shown(), (QList{0, 1, 2, 6, 7}));
    EXPECT_EQ(memo.Text(), "l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7");
    // On the line of its box, Collapse leaves them hidden, and a toggle, as a click on the box, shows them.
    memo.SetCaret(0, 2);
    memo.ExecCommand(Command::Collapse);
    EXPECT_EQ(shown(), (QList{0, 1, 2, 6, 7}));
    memo.ExecCommand(Command::ToggleCollapse);
    EXPECT_EQ(shown(), (QList{0, 1, 2, 3, 4, 5, 6, 7}));
    // Once its lines are shown again the box must go too, or it would offer to open nothing.
    EXPECT_FALSE(memo.HasLineMarker(2, memo::HiddenLines));
    memo.SelectPos(memo.PosOf(0, 2), memo.PosOf(1, 5));
    memo.ExecCommand(Command::CollapseSelection);
    memo.ExecCommand(Command::FullExpand);
    EXPECT_EQ(shown(), (QList{0, 1, 2, 3, 4, 5, 6, 7}));
    // A selection within one line hides nothing.
    memo.SelectPos(memo.PosOf(0, 4), memo.PosOf(2, 4));
    memo.ExecCommand(Command::CollapseSelection);
    EXPECT_EQ(shown().size(), 8);
}

TEST_F(Memo, EachToggleCommandTurnsItsModeOnAndOffAgain)
{
    const struct {
        Command Toggle;
        // Reads the present state from the widget, not from the options, so it shows what the
        // command really did.
        std::function<bool()> IsOn;
    } toggles[] = {
        {Command::ToggleWordWrap, [&] { return memo.WordWrap(); }},
        {Command::ToggleInsertMode, [&] { return memo.ReplaceMode(); }},
        {Command::ShowNonPrinted,
         [&] {
             const bool whiteSpace = memo.Send(TSQLUniMemo::SCI_GETVIEWWS) != TSQLUniMemo::SCWS_INVISIBLE;
             // The command shows blanks and line ends together. Each reading checks that the two
             // agree, so a command that switches just one of them fails here.
             EXPECT_EQ(memo.Send(TSQLUniMemo::SCI_GETVIEWEOL) != 0, whiteSpace);
             return whiteSpace;
         }},
        {Command::ToggleFolding, [&] { return memo.BandWidth(memo::FoldingBand) > 0; }},
    };
    // Gives the folding band a block to show.
    memo.SetText("begin\n  null;\nend;");
    for (const auto& [toggle, isOn] : toggles) {
        SCOPED_TRACE(int(toggle));
        const bool before = isOn();
        // Starts from whatever the default is: the first pass expects the opposite and the second
        // expects the default back, so no row needs to know it.
        for (const bool on : {!before, before}) {
            EXPECT_TRUE(memo.ExecCommand(toggle));
            EXPECT_EQ(isOn(), on);
        }
    }
}

TEST_F(Memo, TheRightMarginFollowsTheOptions)
{
    TEditorProperties options;
    // The column 0 in the list stands for a hidden line. The margin stays at 100 while hidden, and
    // the last row shows it again at another column.
    for (const auto& [visible, margin, column] : {std::tuple{true, 100, 100}, {false, 100, 0}, {true, 60, 60}}) {
        options.Display.VisibleRightMargin = visible;
        options.Display.RightMargin = margin;
        memo.ApplyProperties(options);
        const bool shown = memo.Send(TSQLUniMemo::SCI_GETEDGEMODE) != TSQLUniMemo::EDGE_NONE;
        EXPECT_EQ(shown ? memo.Send(TSQLUniMemo::SCI_GETEDGECOLUMN) : 0, column) << visible << margin;
    }
}

TEST_F(Memo, AReplacedOrFormattedTextShowsItsFirstLetters)
{
    // Reports whether the view really scrolled. The asserts on it keep the checks for offset 0
    // from passing merely because nothing had moved.
    const auto scrolledRight = [&] {
        memo.SetText("select " + QString(400, u'x') + " from t");
        memo.SetCaretPos(memo.EndPos());
        // The view scrolls while events are handled, so its offset is read after that.
        QApplication::processEvents();
        return memo.Send(TSQLUniMemo::SCI_GETXOFFSET) > 0;
    };
    ASSERT_TRUE(scrolledRight());
    memo.SetText("select 1 from dual");
    QApplication::processEvents();
    EXPECT_EQ(memo.Send(TSQLUniMemo::SCI_GETXOFFSET), 0);

    ASSERT_TRUE(scrolledRight());
    // The caret goes to the start before formatting, and the long line would still be wider than
    // the view; the offset has to come back to 0 all the same.
    memo.SetCaretPos(0);
    memo.ExecCommand(Command::Format);
    QApplication::processEvents();
    EXPECT_EQ(memo.Send(TSQLUniMemo::SCI_GETXOFFSET), 0);
}

TEST(SqlLexer, FoldsNoSqlPlusCommandTogetherWithTheStatementAfterIt)
{
    // Returns the lines after which the fold level is higher than before them, which are those
    // that open something to fold. The state goes from line to line as in the editor.
    const auto headers = [](const QString& script) {
        QList<int> lines;
        TLexState state;
        std::vector<TLexToken> tokens;
        // Split at the line feed, so the lexer gets each line without its end.
        const QStringList split = script.split(u'\n');
        for (int line = 0; line < split.size(); ++line) {
            const int before = state.FoldLevel();
            state = LexLine(split[line].toStdString(), state, tokens);
            if (state.FoldLevel() > before)
                lines << line;
        }
        return lines;
    };
    const std::pair<QString, QList<int>> cases[] = {
        {"set define off\nbegin\n  null;\nend;\n/", {1}},
        {"@@tables.sql\nselect 1\nfrom dual;", {1}},
        {"whenever sqlerror exit failure\nexec p\ninsert into t\nvalues (1);", {2}},
        {"column a format a10 -\n  heading 'A'\nselect 1\nfrom dual;", {0, 2}},
        {"column a format a10\t-\n  heading 'A'\nselect 1\nfrom dual;", {0, 2}},
        {"set transaction\n  read only;\nselect 1 from dual;", {0}},
        {"select a\nfrom t\nstart with a = 1;", {0}},
        // Signs inside a statement start no command.
        {"select a * 2, b @ c\nfrom t;", {0}},
        // A bracket or END too many leaves the blocks after it as they are.
        {"select 1);\nbegin\n  null;\nend;", {1}},
        {"end;\nbegin\n  null;\nend;", {1}},
    };
    for (const auto& [script, expected] : cases)
        EXPECT_EQ(headers(script), expected) << script.toStdString();
}

TEST(SqlLexer, TheEndOfABlockClosesItAndOpensNothing)
{
    // In "end if", "end loop" and "end case" the second word also begins a block elsewhere. If it
    // counted here too, the level would end above that of a fresh state.
    for (const char* script :
         {"begin\n  if a then\n    null;\n  end if;\nend;", "begin\n  loop\n    exit;\n  end loop;\nend;",
          "begin\n  case x\n    when 1 then null;\n  end case;\nend;"}) {
        TLexState state;
        std::vector<TLexToken> tokens;
        for (const QString& line : QString(script).split(u'\n'))
            state = LexLine(line.toStdString(), state, tokens);
        EXPECT_EQ(state.FoldLevel(), TLexState().FoldLevel()) << script;
    }
}

TEST_F(Memo, DrawsObjectNamesAsLinksAndOpensThemWithoutMovingTheCaret)
{
    // Given in lower case, while the link reports "SCOTT.EMP": names are matched without regard to
    // case and handed on in upper case.
    analyzer.SetLinkNames({"scott.emp"});
    QStringList opened;
    memo.OnLink.Subscribe([&](const QString& name, TDocPos) { opened << name; });
    TypeText(memo, "select * from scott.emp -- scott.emp");
    // Column 21 is the m of the first emp and 34 the m of the one in the comment, so the two
    // checks differ just in where the name stands.
    const TDocPos emp = memo.PosOf(21, 0);
    // The links are drawn some time after the typing, so the test waits for the first. By then the
    // line has been examined, and the missing mark in the comment means something.
    ASSERT_TRUE(WaitFor([&] { return memo.HasMarkAt(memo::LinkMark, emp); }));
    EXPECT_FALSE(memo.HasMarkAt(memo::LinkMark, memo.PosOf(34, 0)));
    // A link takes the look of a link alone, not that of the mark after it.
    EXPECT_FALSE(memo.HasMarkAt(memo::AliasMark, emp));

    // Ctrl+click on the name opens it, and on "select" it opens nothing. Neither may move the
    // caret from the end of the text. The small offset puts the click inside the character and not
    // on its edge.
    for (const TDocPos place : {emp, 1})
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, Qt::ControlModifier, memo.PointOf(place) + QPoint(2, 4));
    EXPECT_EQ(memo.CaretPos(), memo.EndPos());
    memo.SetCaretPos(emp);
    // The second entry in the list comes from the keyboard: the command takes the name that the
    // caret is on.
    PressKeys(memo, "Ctrl+Return");
    EXPECT_EQ(opened, QStringList({"SCOTT.EMP", "SCOTT.EMP"}));

    // A click without Ctrl, or with another button, only places the caret.
    memo.SetCaretPos(memo.EndPos());
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, memo.PointOf(emp) + QPoint(2, 4));
    EXPECT_NE(memo.CaretPos(), memo.EndPos());
    QTest::mouseClick(memo.viewport(), Qt::MiddleButton, Qt::ControlModifier, memo.PointOf(emp) + QPoint(2, 4));
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(Memo, ADoubleClickInTheGutterGoesToItsLineAndTellsOfTheDoubleClick)
{
    memo.SetText("select ename\nfrom emp");
    QList<std::pair<int, bool>> clicks;
    memo.OnGutterClick.Subscribe([&](memo::Band, int line, bool doubleClick) {
        clicks.push_back({line, doubleClick});
    });
    const QPoint numbers(memo.BandWidth(memo::BreakpointBand) + 2, memo.PointOf(memo.LineStart(1)).y() + 4);
    QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, numbers);
    EXPECT_EQ(MarkedText(memo), "select ename\n|from emp");
    // Only the last report is compared, since a double click may be preceded by the report of its
    // first click.
    EXPECT_EQ(clicks.back(), std::pair(1, true));
}

TEST_F(Memo, KeepsItsOwnKeysFromTheWindowsShortcutsAndLeavesItTheFileKeys)
{
    analyzer.SetLinkNames({"scott.emp"});
    TypeText(memo, "select * from scott.emp");
    const TDocPos emp = memo.PosOf(21, 0);
    ASSERT_TRUE(WaitFor([&] { return memo.HasMarkAt(memo::LinkMark, emp); }));
    // Qt sends ShortcutOverride before it looks for a shortcut of the window. A widget that
    // accepts it gets the key itself, so acceptance means that the memo claims the key.
    const auto claims = [&](const char* key) {
        const QKeySequence sequence(key);
        QKeyEvent event(QEvent::ShortcutOverride, sequence[0].key(), sequence[0].keyboardModifiers());
        // A new event counts as accepted, so the flag is cleared first; otherwise each key would
        // seem claimed.
        event.setAccepted(false);
        QCoreApplication::sendEvent(&memo, &event);
        return event.isAccepted();
    };
    // The caret is on "select", not on a link, so Ctrl+Return is left to the window here and
    // claimed further down. Ctrl+Q is claimed as the first key of two-key commands; Ctrl+O begins
    // some too, yet stays with the window.
    memo.SetCaretPos(1);
    for (const auto& [key, claimed] : {std::pair{"Ctrl+Z", true},
                                       {"Ctrl+Y", true},
                                       {"Home", true},
                                       {"Ctrl+Q", true},
                                       {"Ctrl+S", false},
                                       {"Ctrl+L", false},
                                       {"F2", false},
                                       {"Ctrl+O", false},
                                       {"Ctrl+Alt+F12", false},
                                       {"Ctrl+Return", false}})
        EXPECT_EQ(claims(key), claimed) << key;
    // Ctrl+Return opens the object whose name the caret is on.
    memo.SetCaretPos(emp);
    EXPECT_TRUE(claims("Ctrl+Return"));
}

TEST_F(Memo, AStyleThatChangesTheCaseShowsItsWordsInThatCaseWhileItIsEnabled)
{
    using enum TChangeCase;
    for (const auto& [change, enabled, shown] : {std::tuple{ccUpper, true, int(TSQLUniMemo::SC_CASE_UPPER)},
                                                 {ccLower, true, int(TSQLUniMemo::SC_CASE_LOWER)},
                                                 {ccNone, true, int(TSQLUniMemo::SC_CASE_MIXED)},
                                                 {ccUpper, false, int(TSQLUniMemo::SC_CASE_MIXED)}}) {
        // Fresh options for each row, so that just the keyword style differs from the defaults;
        // the check on the string style shows that the change stays with its own style.
        TEditorProperties options;
        options.Colors.KeyAttri.ChangeCase = change;
        options.Colors.KeyAttri.Enabled = enabled;
        memo.ApplyProperties(options);
        EXPECT_EQ(memo.Send(TSQLUniMemo::SCI_STYLEGETCASE, int(TEditorColor::Keyword)), shown)
            << int(change) << enabled;
        EXPECT_EQ(memo.Send(TSQLUniMemo::SCI_STYLEGETCASE, int(TEditorColor::String)), int(TSQLUniMemo::SC_CASE_MIXED));
    }
}

TEST_F(Memo, AKeywordIsNoLinkThoughAnObjectHasItsName)
{
    analyzer.SetLinkNames({"scott.emp", "level"});
    TypeText(memo, "select level from scott.emp");
    // Waits for the link on emp, in column 25. Once the line has its links, the missing one on
    // "level" in column 8 shows a decision and not a delay.
    ASSERT_TRUE(WaitFor([&] { return memo.HasMarkAt(memo::LinkMark, memo.PosOf(25, 0)); }));
    EXPECT_FALSE(memo.HasMarkAt(memo::LinkMark, memo.PosOf(8, 0)));
}

TEST_F(Memo, ARightClickInTheSelectionKeepsItAndOneBesideItMovesTheCaret)
{
    SetMarkedText(memo, "select [a from] t");
    // Press and release are sent one after the other, as a real click does, both at a place just
    // inside the character.
    const auto rightClick = [&](TDocPos place) {
        QTest::mousePress(memo.viewport(), Qt::RightButton, {}, memo.PointOf(place) + QPoint(2, 4));
        QTest::mouseRelease(memo.viewport(), Qt::RightButton, {}, memo.PointOf(place) + QPoint(2, 4));
    };
    // Position 9 is the f of "from", inside the selection, which a context menu needs to keep.
    // Position 2 is outside it, so the selection goes and the caret moves there.
    rightClick(9);
    EXPECT_EQ(memo.SelText(), "a from");
    rightClick(2);
    EXPECT_EQ(MarkedText(memo), "se|lect a from t");
}

TEST_F(Memo, ABackgroundOnlyStyleLeavesTheTextItsColour)
{
    TEditorProperties options;
    TEditorColorAttribute& comment = options.Colors.CommentAttri;
    // The style's own colours count only while it does not use the default ones, so both switches
    // are turned off.
    comment.UseDefForeground = false;
    comment.UseDefBackground = false;
    comment.Font.Color = clRed;
    comment.BgColor = clYellow;
    const auto style = [&](int message) { return memo.Send(message, int(TEditorColor::Comment)); };
    // clNone in the list means that the text is expected in the default colour. The yellow
    // background is expected in both rows.
    for (const auto& [format, text] : {std::pair{TFormatType::ftColor, clRed}, {TFormatType::ftBackGround, clNone}}) {
        comment.FormatType = format;
        memo.ApplyProperties(options);
        const long plain = memo.Send(TSQLUniMemo::SCI_STYLEGETFORE, TSQLUniMemo::STYLE_DEFAULT);
        EXPECT_EQ(style(TSQLUniMemo::SCI_STYLEGETFORE), text == clNone ? plain : long(text.Value)) << int(format);
        EXPECT_EQ(style(TSQLUniMemo::SCI_STYLEGETBACK), long(clYellow.Value)) << int(format);
    }
}

// The first nvl is followed by a comma and is a plain name; the second has its bracket and is a
// function. Both styles must appear, which a lookup by name alone cannot give.
TEST_F(Memo, AFunctionNameIsAFunctionOnlyBeforeItsBracketAndPseudoColumnsAreKeywords)
{
    memo.SetText("select nvl, nvl(a, 1), rownum from t");
    QStringList styles;
    for (const TSyntToken& token : memo.LineTokens(0))
        styles << token.Text + u'=' + GetEditorColorName(token.Style);
    EXPECT_THAT(styles, testing::IsSupersetOf({"nvl=Default", "nvl=SQL function", "rownum=SQL keyword"}))
        << styles.join(' ').toStdString();
}

// Parts without quotes go to upper case, while quoted parts keep their case and lose the quotes,
// and a doubled quote becomes one: "a""b".c gives a"b.C. A text that is no complete name, with an
// empty part or a stray quote, comes back unchanged.
TEST(EditorNames, AreNormalisedAsTheServerStoresThem)
{
    for (const auto& [text, name] : {std::pair{"scott.\"Emp\"", "SCOTT.Emp"},
                                     {"e", "E"},
                                     {"\"a\"\"b\".c", "a\"b.C"},
                                     {"scott.", "scott."},
                                     {".emp", ".emp"},
                                     {"a.\"b", "a.\"b"},
                                     {"a\"b\"", "a\"b\""}})
        EXPECT_EQ(NormalizeIdentifier(text, TServerType::sqlOracle), name);
    // For SQL Server the brackets quote, and a part without them keeps its case.
    EXPECT_EQ(NormalizeIdentifier("[a b].c", TServerType::sqlMSSQL2K), "a b.c");
}

TEST_F(Memo, BookmarksTakeTwoKeysAndSurviveEditsAndFormatting)
{
    SetMarkedText(memo, "select a\nfrom t\nwh|ere x = 1");
    PressKeys(memo, "Ctrl+K 1 Ctrl+Home Return Ctrl+K Z Ctrl+1");
    EXPECT_EQ(MarkedText(memo), "\nselect a\nfrom t\nwh|ere x = 1");
    EXPECT_TRUE(memo.HasLineMarker(3, memo::Marker(1)));

    const QString before = memo.Text();
    memo.ExecCommand(Command::Format);
    // Makes sure that formatting did change the text; otherwise the bookmark would have had
    // nothing to survive.
    EXPECT_NE(memo.Text(), before);
    EXPECT_EQ(memo.LineOf(memo.BookmarkPos(1)), 3);
    memo.ExecCommand(Command::Undo);
    EXPECT_EQ(memo.Text(), before);

    // The same keys on the bookmark's line take it away; on another line they move it there.
    memo.SetCaret(0, 3);
    PressKeys(memo, "Ctrl+K 1");
    EXPECT_FALSE(memo.BookmarkExists(1));
    EXPECT_FALSE(memo.HasLineMarker(3, memo::Marker(1)));
    PressKeys(memo, "Ctrl+K 1");
    memo.SetCaret(0, 1);
    PressKeys(memo, "Ctrl+K 1");
    EXPECT_EQ(memo.LineOf(memo.BookmarkPos(1)), 1);
    EXPECT_FALSE(memo.HasLineMarker(3, memo::Marker(1)));
}

TEST_F(Memo, ABookmarkWhereTheFormattedTextStartsStaysThere)
{
    // The whole text, or a selection.
    for (const int line : {0, 1}) {
        // On the second pass the bookmark sits where the formatted selection begins. Text replaced
        // there could carry it to the end of the new text, so line and column are both compared.
        memo.SetText("select a from t where x = 1;\nselect b from u where y = 2;\n");
        memo.SetBookmarkPos(2, memo.LineStart(line));
        if (line > 0)
            memo.SelectPos(memo.LineStart(line), memo.EndPos());
        memo.ExecCommand(Command::Format);
        EXPECT_NE(memo.Text(), "select a from t where x = 1;\nselect b from u where y = 2;\n");
        ASSERT_TRUE(memo.BookmarkExists(2)) << line;
        EXPECT_EQ(std::pair(memo.LineOf(memo.BookmarkPos(2)), memo.ColumnOf(memo.BookmarkPos(2))), std::pair(line, 0))
            << line;
    }
}

TEST_F(Memo, GoesToTheNextAndPreviousBookmarkByNumber)
{
    memo.SetText("l0\nl1\nl2\nl3\nl4\nl5");
    // Each call starts from column 0 of the given line, so the results do not depend on the jump
    // before.
    const auto lineAfter = [this](int line, Command command) {
        memo.SetCaret(0, line);
        memo.ExecCommand(command);
        return memo.CaretY();
    };
    // Bookmark 3 on line 1, 5 on line 4, 7 on line 2; none is 0.
    memo.SetBookmarkPos(3, memo.LineStart(1));
    memo.SetBookmarkPos(5, memo.LineStart(4));
    memo.SetBookmarkPos(7, memo.LineStart(2));
    EXPECT_EQ(lineAfter(0, Command::NextBookmark), 1);
    // The lowest number after the caret, not the nearest line.
    EXPECT_EQ(lineAfter(1, Command::NextBookmark), 4);
    EXPECT_EQ(lineAfter(5, Command::NextBookmark), 5);
    EXPECT_EQ(lineAfter(5, Command::PreviousBookmark), 2);
    // From a bookmark, the previous one is another.
    EXPECT_EQ(lineAfter(2, Command::PreviousBookmark), 1);
    EXPECT_EQ(lineAfter(0, Command::PreviousBookmark), 0);
    memo.SetBookmarkPos(0, memo.LineStart(3));
    EXPECT_EQ(lineAfter(5, Command::NextBookmark), 3);
}

TEST_F(Memo, ASelectionOfLinesHasItsBagOnItsMiddleLineAndCollapsesTheBlocksInIt)
{
    memo.SetText("begin\n  a;\nend;\nbegin\n  b;\nend;\nx");
    memo.SelectPos(memo.LineStart(0), memo.LineStart(5));
    EXPECT_TRUE(memo.HasLineMarker(2, memo::Bag));
    EXPECT_FALSE(memo.HasLineMarker(4, memo::Bag));
    memo.ExecCommand(Command::CollapseInSelection);
    EXPECT_FALSE(memo.Send(TSQLUniMemo::SCI_GETLINEVISIBLE, 1));
    EXPECT_FALSE(memo.Send(TSQLUniMemo::SCI_GETLINEVISIBLE, 4));
    memo.ExecCommand(Command::ExpandInSelection);
    EXPECT_TRUE(memo.Send(TSQLUniMemo::SCI_GETLINEVISIBLE, 1));
    EXPECT_TRUE(memo.Send(TSQLUniMemo::SCI_GETLINEVISIBLE, 4));
}

TEST_F(Memo, BookmarksThatAnEditBringsOntoOneLineShareABag)
{
    memo.SetText("a\nb");
    memo.SetBookmarkPos(1, memo.LineStart(0));
    memo.SetBookmarkPos(2, memo.LineStart(1));
    EXPECT_FALSE(memo.HasLineMarker(0, memo::Bag));
    memo.SetCaretPos(memo.LineEnd(0));
    memo.ExecCommand(Command::DeleteChar);
    ASSERT_EQ(memo.LineCount(), 1);
    EXPECT_TRUE(memo.HasLineMarker(0, memo::Bag));
    EXPECT_FALSE(memo.HasLineMarker(0, memo::Marker(memo::FirstBookmark + 2)));
}

TEST_F(Memo, FormattingALongLineShowsTheStartOfTheShortOnes)
{
    // A line somewhat wider than the view: the caret at its end scrolls the view by part of a line only, so that
    // after formatting the caret, at the end of the short first line, is still in sight.
    SetMarkedText(memo, "|select e.ename, d.dname from scott.emp e join scott.dept d on d.deptno = e.deptno");
    // Where the first character is drawn while the view is not scrolled. The checks below measure
    // the scrolling against it.
    const int home = memo.PointOf(0).x();
    const int overflow = 20 * memo.fontMetrics().averageCharWidth();
    // The first difference is the part of the widget outside the viewport. Adding the end of the
    // line less the overflow makes the view narrower than the text by about 20 average characters.
    memo.resize(memo.width() - memo.viewport()->width() + memo.PointOf(memo.EndPos()).x() - overflow, memo.height());
    // The new size has to take effect before the caret moves, as the scrolling depends on the
    // width of the view.
    Settle();
    memo.SetCaretPos(memo.EndPos());
    ASSERT_LT(memo.PointOf(0).x(), home) << "the view does not follow the caret to the end of the line";

    memo.ExecCommand(Command::Format);
    ASSERT_GT(memo.LineCount(), 1);
    // The view must be back at its left edge, and the caret must lie between that edge and the
    // right one.
    EXPECT_EQ(memo.PointOf(0).x(), home);
    EXPECT_GE(memo.PointOf(memo.CaretPos()).x(), home);
    EXPECT_LT(memo.PointOf(memo.CaretPos()).x(), memo.viewport()->width());
}

TEST_F(Memo, BreakpointsAndTheExecutionLineFollowEdits)
{
    memo.SetText("a\nb\nc\nd");
    // Breakpoints need debug mode: before it is on, nothing is added and nullptr comes back.
    EXPECT_EQ(memo.AddBreakpoint(1, BreakpointState::Available), nullptr);
    memo.SetDebugMode(true);
    const TBreakpoint* breakpoint = memo.AddBreakpoint(2, BreakpointState::Available);
    bool allowed = false;
    // std::exchange returns the old value, so the first request is refused and each later one
    // accepted. The first F5 therefore leaves the breakpoint Available; the next sets it and
    // Shift+F5 disables it.
    memo.OnSetBreakpoint.Subscribe([&](TBreakpoint&, bool& accept) { accept = std::exchange(allowed, true); });
    // The caret goes to the place shown, the first column too.
    memo.SetCaret(1, 0);
    memo.ShowExecutionLine(3, 0);
    EXPECT_EQ(std::pair(memo.CaretX(), memo.CaretY()), std::pair(0, 3));
    memo.MarkErrorLine(2, 0);
    EXPECT_EQ(std::pair(memo.CaretX(), memo.CaretY()), std::pair(0, 2));
    // Puts the caret in column 1, behind the c. Return then adds a line below it, so the execution
    // line goes from 3 to 4 while the breakpoint and the error line stay on 2.
    memo.MarkErrorLine(2, 1);
    PressKeys(memo, "F5");
    EXPECT_EQ(breakpoint->State(), BreakpointState::Available);
    PressKeys(memo, "F5 Shift+F5 Return");
    EXPECT_EQ(breakpoint->State(), BreakpointState::Disabled);
    EXPECT_EQ(std::tuple(breakpoint->Line, memo.ExecutionLine(), memo.ErrorLine()), std::tuple(2, 4, 2));
    // Ctrl+Y deletes the first line, and all three marks move up by one.
    PressKeys(memo, "Ctrl+Home Ctrl+Y");
    EXPECT_EQ(std::tuple(breakpoint->Line, memo.ExecutionLine(), memo.ErrorLine()), std::tuple(1, 3, 1));
    EXPECT_TRUE(memo.HasLineMarker(1, memo::DisabledBreakpoint));
}

TEST_F(Memo, AnEditHidesTheErrorLineWhichFollowsTheTextUntilShownAgain)
{
    memo.SetText("a\nb\nc\nd\ne\nf");
    memo.MarkErrorLine(4, 0);
    EXPECT_TRUE(memo.ErrorLineShown());
    EXPECT_TRUE(memo.HasLineMarker(4, memo::ErrorLine));

    memo.SetCaret(0, 0);
    // Selects three whole lines and deletes them, so the error line goes from 4 to 1. It is
    // tracked even while hidden, which is why it can be shown again in the right place.
    PressKeys(memo, "Shift+Down Shift+Down Shift+Down Delete");
    EXPECT_EQ(memo.ErrorLine(), 1) << "three lines above it went";
    EXPECT_FALSE(memo.ErrorLineShown());
    EXPECT_FALSE(memo.HasLineMarker(1, memo::ErrorLine));
    memo.SetErrorLineShown(true);
    EXPECT_TRUE(memo.HasLineMarker(1, memo::ErrorLine));

    // A changed line keeps its place; a deleted one or a new text has no error line to show.
    memo.InsertText("x");
    memo.SetErrorLineShown(true);
    EXPECT_TRUE(memo.HasLineMarker(1, memo::ErrorLine));
    memo.SetCaret(0, 1);
    // This deletes the error line itself. Its number becomes -1, and there is nothing left to
    // follow.
    PressKeys(memo, "Shift+Down Delete");
    EXPECT_EQ(memo.ErrorLine(), -1);
    memo.MarkErrorLine(0, 0);
    memo.SetText("g");
    // Asking to show the line again must not bring back the number it had in the text before.
    memo.SetErrorLineShown(true);
    EXPECT_EQ(memo.ErrorLine(), -1);
    EXPECT_FALSE(memo.HasLineMarker(0, memo::ErrorLine));
}

TEST_F(Memo, LinesTakeTheTintsGivenThemAndLoseThemAllAtOnce)
{
    memo.SetText("a\nb\nc\nd");
    memo.SetLineTint(1, QColor(255, 127, 127));
    memo.SetLineTint(2, Qt::black);
    memo.SetLineTint(3, Qt::red);
    memo.SetLineTint(3, QColor());
    EXPECT_EQ(QList<QColor>({memo.LineTint(0), memo.LineTint(1), memo.LineTint(2), memo.LineTint(3)}),
              QList<QColor>({QColor(), QColor(255, 127, 127), QColor(Qt::black), QColor()}));
    memo.ClearLineTints();
    EXPECT_EQ(memo.LineTint(1), QColor());
}

TEST_F(Memo, MarkedLinesTakeTheTextAndBackgroundColoursOfTheirOptions)
{
    using Colors = TSyntaxMemo::MarkedLineColors;
    // An invalid QColor in either half means that the line has no colour of its own there.
    const auto colorsOf = [this](int line) {
        const Colors shown = memo.MarkedLineColorsOf(line);
        return std::pair(shown.Text, shown.Background);
    };
    const auto pair = [](TColor text, TColor background) { return std::pair(text.ToQColor(), background.ToQColor()); };
    TEditorProperties options;
    // With the default foreground the error line changes just its background, so its text colour
    // is expected to be invalid below.
    options.Colors.ExceptionAttri.UseDefForeground = true;
    memo.ApplyProperties(options);
    memo.SetText("a\nb := 1;\nc\nd\ne");
    memo.SetDebugMode(true);
    memo.AddBreakpoint(1, BreakpointState::Set);
    memo.AddBreakpoint(2, BreakpointState::Disabled);
    memo.ShowExecutionLine(3, 0);
    memo.MarkErrorLine(4, 0);
    // The colours of the lines are brought up to date while events are handled, here and after
    // each change below.
    QApplication::processEvents();

    // A reference, so colours changed in the options further down are seen through it as well.
    const TEditorColors& colors = options.Colors;
    EXPECT_EQ(colorsOf(0), std::pair(QColor(), QColor()));
    EXPECT_EQ(colorsOf(1), pair(colors.BreakpointAttri.Font.Color, colors.BreakpointAttri.BgColor));
    EXPECT_EQ(colorsOf(2), pair(colors.DisabledBreakpointAttri.Font.Color, colors.DisabledBreakpointAttri.BgColor));
    EXPECT_EQ(colorsOf(3), pair(colors.DebugAttri.Font.Color, colors.DebugAttri.BgColor));
    EXPECT_EQ(colorsOf(4), std::pair(QColor(), colors.ExceptionAttri.BgColor->ToQColor()));
    // The whole text of a line takes the colour, over its highlighting; the current line would hide the mark.
    const int colon = memo.Text().indexOf(':');
    // The value of the indicator holds the text colour together with a flag bit, so it is masked
    // before the comparison.
    EXPECT_EQ(memo.Send(TSQLUniMemo::SCI_INDICATORVALUEAT, memo::MarkedLineTextIndicator, colon)
                  & TSQLUniMemo::SC_INDICVALUEMASK,
              int(colors.BreakpointAttri.Font.Color->Value));
    EXPECT_FALSE(memo.Send(TSQLUniMemo::SCI_GETCARETLINEVISIBLE));

    // Where the caret stands; the execution line over a breakpoint; a new colour at once; edits followed.
    memo.SetCaret(0, 0);
    memo.ShowExecutionLine(1, -1);
    options.Colors.DebugAttri.BgColor = TColor::FromRgb(1, 2, 3);
    memo.ApplyProperties(options);
    QApplication::processEvents();
    EXPECT_TRUE(memo.Send(TSQLUniMemo::SCI_GETCARETLINEVISIBLE));
    EXPECT_EQ(colorsOf(1), pair(colors.DebugAttri.Font.Color, TColor::FromRgb(1, 2, 3)));
    memo.SetCaret(0, 1);
    memo.InsertText("x\n");
    QApplication::processEvents();
    EXPECT_EQ(colorsOf(1).second, QColor());
    EXPECT_EQ(colorsOf(2), pair(colors.DebugAttri.Font.Color, TColor::FromRgb(1, 2, 3)));
    EXPECT_EQ(colorsOf(5), std::pair(QColor(), QColor())) << "an edit clears the error line";
    // An error that the server placed beyond the text marks its last line.
    memo.MarkErrorLine(memo.LineCount() + 3, 0);
    QApplication::processEvents();
    EXPECT_EQ(colorsOf(memo.LineCount() - 1).second, colors.ExceptionAttri.BgColor->ToQColor());
}

// The line below a misprint, a link or another mark is drawn as its style's bottom border says.
TEST_F(Memo, AMarkIsUnderlinedAsItsBottomBorderSays)
{
    const auto underline = [this](memo::Mark mark) {
        // A mark uses IndicatorsOfMark indicators in a row from its own number on, and the last of
        // them draws the underline.
        const int indicator = mark + memo::IndicatorsOfMark - 1;
        return std::pair(memo.Send(TSQLUniMemo::SCI_INDICGETSTYLE, indicator),
                         memo.Send(TSQLUniMemo::SCI_INDICGETFORE, indicator));
    };
    TEditorProperties options;
    options.Colors.LinkAttri.BorderTypeBottom = TBorderLineType::blDot;
    // Scintilla keeps red in the lowest byte, so the colour 1, 2, 3 is read back as 0x030201.
    options.Colors.LinkAttri.BorderColorBottom = TColor::FromRgb(1, 2, 3);
    options.Colors.VariableAttri.BorderTypeBottom = TBorderLineType::blSolid;
    memo.ApplyProperties(options);
    // By default a misprint has a red wavy line.
    EXPECT_EQ(underline(memo::MisprintMark), std::pair(int(TSQLUniMemo::INDIC_SQUIGGLE), 0x2B2BC0));
    EXPECT_EQ(underline(memo::LinkMark), std::pair(int(TSQLUniMemo::INDIC_DOTS), 0x030201));
    EXPECT_EQ(underline(memo::VariableMark).first, TSQLUniMemo::INDIC_PLAIN);
    EXPECT_EQ(underline(memo::SearchMark).first, TSQLUniMemo::INDIC_HIDDEN);
}

// Without the gutter the text starts at the left edge; the gutter comes back with its line numbers.
TEST_F(Memo, TheGutterOptionHidesAndShowsTheLineNumbers)
{
    TEditorProperties options;
    memo.SetText("a\nb");
    memo.ApplyProperties(options);
    // Remembered before the gutter is hidden, so that it has to come back at the same width and
    // not merely be visible.
    const int numbers = memo.BandWidth(memo::LineNumberBand);
    ASSERT_GT(numbers, 0);
    options.Display.VisibleGutter = false;
    memo.ApplyProperties(options);
    EXPECT_EQ(memo.BandWidth(memo::LineNumberBand), 0);
    options.Display.VisibleGutter = true;
    memo.ApplyProperties(options);
    EXPECT_EQ(memo.BandWidth(memo::LineNumberBand), numbers);
}

TEST_F(Memo, SearchesWhileTypingAndCopiesAsRtf)
{
    memo.SetText("alpha Бета beta begin");
    PressKeys(memo, "Ctrl+I");
    TypeText(memo, "BE");
    PressKeys(memo, "Ctrl+I Esc");
    EXPECT_EQ(MarkedText(memo), "alpha Бета beta [be]gin");
    // Past the last match it goes on from the start.
    SetMarkedText(memo, "beta alpha|");
    PressKeys(memo, "Ctrl+I");
    TypeText(memo, "BE");
    PressKeys(memo, "Esc");
    EXPECT_EQ(MarkedText(memo), "[be]ta alpha");
    memo.SetText("alpha Бета beta begin");
    memo.ExecCommand(Command::SelectAll);
    memo.ExecCommand(Command::CopyAsRTF);
    // RTF writes Б as its code in decimal, 1041, with ? for readers that cannot show it. The
    // keyword is bold and the last thing before the closing brace.
    EXPECT_THAT(QGuiApplication::clipboard()->mimeData()->data("text/rtf").toStdString(),
                testing::AllOf(testing::HasSubstr("\\u1041?"), testing::HasSubstr("\\b begin}")));
    // The braces of the text are escaped.
    memo.SetText("x = {}");
    memo.ExecCommand(Command::SelectAll);
    memo.ExecCommand(Command::CopyAsRTF);
    EXPECT_THAT(QGuiApplication::clipboard()->mimeData()->data("text/rtf").toStdString(), testing::HasSubstr("\\{\\}"));
    // A tab is the word for one.
    memo.SetText("x\ty");
    memo.ExecCommand(Command::SelectAll);
    memo.ExecCommand(Command::CopyAsRTF);
    EXPECT_THAT(QGuiApplication::clipboard()->mimeData()->data("text/rtf").toStdString(), testing::HasSubstr("\\tab "));
    // A line end is a paragraph's, whether it was CR LF or LF.
    for (const char* text : {"x\r\ny", "x\ny"}) {
        memo.SetText(text);
        memo.ExecCommand(Command::SelectAll);
        memo.ExecCommand(Command::CopyAsRTF);
        // Both kinds of line end give \par and a line feed, and no carriage return may be left
        // over from CR LF.
        EXPECT_THAT(QGuiApplication::clipboard()->mimeData()->data("text/rtf").toStdString(),
                    testing::AllOf(testing::HasSubstr("x\\par\ny"), testing::Not(testing::HasSubstr("\r"))))
            << text;
    }
}

TEST_F(Memo, AnIncrementalSearchFollowsTheSearchOptionsAndBackspaceTakesBackALetter)
{
    // The find options are shared by the whole program, so they are kept and put back by the
    // guard, also when the test ends early. Later tests would otherwise search with the last
    // settings used here.
    const TSearchInfo kept = FindOptions();
    const auto restore = qScopeGuard([&] { FindOptions() = kept; });
    const auto search = [&](const char* before, const char* typed, const char* keys = "") {
        SetMarkedText(memo, before);
        PressKeys(memo, "Ctrl+I");
        TypeText(memo, typed);
        if (*keys)
            PressKeys(memo, keys);
        PressKeys(memo, "Esc");
        return MarkedText(memo);
    };
    FindOptions() = {};
    // Typing b selects the first letter of the text, and the a moves the match on to "ba".
    // Backspace goes back to the earlier match, "[b]x", and does not just shorten the later one.
    EXPECT_EQ(search("|bx be ba", "ba", "Backspace"), "[b]x be ba");
    EXPECT_EQ(search("|BETA beta", "be"), "[BE]TA beta");
    FindOptions().Options = SearchOption::CaseSensitive;
    // With case taken into account BETA no longer matches. The options are reset before the next
    // search, so that backward is tried alone.
    EXPECT_EQ(search("|BETA beta", "be"), "BETA [be]ta");
    FindOptions() = {};
    FindOptions().Backward = true;
    EXPECT_EQ(search("beta beta beta|", "be"), "beta beta [be]ta");
}

TEST_F(Memo, EachDefaultKeyOfACommandGivesItInTheListAndInTheDefaultScheme)
{
    // Scheme 0 is the default one. Each pair is looked up there and in the list of commands, so
    // the two cannot drift apart for these keys.
    const TKeyMapping mapping;
    const TKeyMappingScheme& scheme = mapping.GetScheme(0);
    // A key of each group, the second and third keys of a command, and the second key of each two-key shortcut.
    for (const auto& [keys, command] : std::initializer_list<std::pair<const char*, Command>>{
             {"Left", Command::Left},
             {"Home", Command::LineStart},
             {"Ctrl+Q S", Command::LineStart},
             {"Ctrl+Q C", Command::TextEnd},
             {"Ctrl+Shift+PgDn", Command::SelPageBottom},
             {"Ctrl+Alt+Shift+End", Command::ColTextEnd},
             {"Ctrl+A", Command::SelectAll},
             {"Ctrl+Down", Command::ScrollDown},
             {"Ins", Command::ToggleInsertMode},
             {"Ctrl+O N", Command::NormalSelection},
             {"Ctrl+O C", Command::ColumnSelection},
             {"Ctrl+O L", Command::LineSelection},
             {"Alt+Up", Command::WordToggleCase},
             {"Ctrl+G Ctrl+T", Command::ToggleFolding},
             {"Ctrl+G Ctrl+P", Command::FullExpand},
             {"Ctrl+=", Command::ToggleCollapseNearest},
             {"Ctrl+Q 7", Command::GotoBookmark7},
             {"Ctrl+Q P", Command::PreviousBookmark},
             {"Ctrl+Shift+0", Command::ToggleBookmark0},
             {"Ctrl+K 9", Command::ToggleBookmark9},
             {"Shift+Esc", Command::SwapMarker},
             {"Alt+G", Command::GotoLine},
             {"Ctrl+Shift+U", Command::Unindent},
             {"Ctrl+/", Command::ToggleComment},
             {"Ctrl+Alt+Space", Command::SelectCharacter},
             {"Shift+Ins", Command::Paste},
             {"Alt+Shift+BkSp", Command::Redo},
             {"Ctrl+M", Command::NewLine},
             {"Ctrl+Alt+I", Command::InsertTabChar},
             {"Ctrl+R", Command::Replace},
             {"Ctrl+Shift+R", Command::RecordMacro},
             {"Ctrl+Shift+Q", Command::SaveAsFavorite},
             {"Ctrl+F1", Command::KeywordHelp},
             {"Alt+Home", Command::CorrectAllMisprints},
             {"Shift+F5", Command::BreakpointEnabled},
             {"Ctrl+O", Command::Prefix},
             {"Ctrl+Alt+F12", Command::None},
         }) {
        // Ctrl+O alone gives Prefix, which says that a second key is to come, while keys that
        // nobody uses give None.
        EXPECT_EQ(EditorCommands().FindCommand(TextToKeys(keys)), command) << keys;
        EXPECT_EQ(scheme.FindCommand(TextToKeys(keys)), command) << keys;
    }
    // The entries of a command with two keys follow one another, from the first entry of the list on.
    const int home = EditorCommands().IndexOfCommand(Command::LineStart, 0);
    EXPECT_EQ(EditorCommands().Find(Command::LineStart)->Map.Keys, TextToKeys("Home"));
    EXPECT_EQ(EditorCommands().IndexOfCommand(Command::LineStart, home + 1), home + 1);
    EXPECT_EQ(EditorCommands().IndexOfCommand(Command::LineStart, home + 2), -1);
    EXPECT_EQ(EditorCommands().IndexOfCommand(Command::Left, 0), 0);
    ASSERT_NE(EditorCommands().Find(Command::Left), nullptr);
    EXPECT_EQ(EditorCommands().Find(Command::Left)->Map.Keys, TextToKeys("Left"));
}

TEST_F(Memo, AUserSchemeRefusesTheKeysOfTheFirstAndTheLastCommandAsOfAnyOther)
{
    TKeyMapping mapping;
    // Each of these tests has its own key, so the schemes that one stores are not loaded by
    // another.
    mapping.RegKey = "\\Test\\FirstAndLast";
    TKeyMappingScheme& scheme = mapping.AddScheme("Mine");
    scheme.AssignScheme(mapping.GetScheme(0), false);
    // Searched from the end, as the last commands in the scheme may have no keys, and an empty
    // combination could not be refused.
    const auto lastWithKeys = std::ranges::find_if(scheme.Maps().rbegin(), scheme.Maps().rend(),
                                                   [](const TKeyMap& map) { return !map.Keys.isEmpty(); });
    ASSERT_FALSE(scheme.Maps().front().Keys.isEmpty());
    // The braces copy both maps, so what is compared does not depend on what the scheme does with
    // its own list.
    for (const TKeyMap& taken : {scheme.Maps().front(), *lastWithKeys}) {
        try {
            scheme.AddKeyMap(Command::Print, taken.Keys);
            // Reached only when the call above did not throw, that is, when taken keys were given
            // out twice.
            ADD_FAILURE() << int(taken.CommandID);
        } catch (const EKeysExists& error) {
            EXPECT_EQ(error.CommandID, taken.CommandID);
        }
    }
    EXPECT_NE(scheme.GetKeyMap(0), nullptr);
    // Valid indexes run from 0 to the size less one; the size itself and -1 give nullptr.
    EXPECT_EQ(scheme.GetKeyMap(int(scheme.Maps().size())), nullptr);
    EXPECT_EQ(scheme.GetKeyMap(-1), nullptr);
}

TEST_F(Memo, AUserSchemeRefusesTakenKeysAndIsActiveAfterARestart)
{
    TKeyMapping mapping;
    mapping.RegKey = "\\Test\\KeyMapping";
    TKeyMappingScheme& scheme = mapping.AddScheme({});
    scheme.AssignScheme(mapping.GetScheme(0), false);
    scheme.Name = "Mine";
    try {
        scheme.AddKeyMap(Command::Print, TextToKeys("Ctrl+Shift+F"));
        ADD_FAILURE();
    } catch (const EKeysExists& error) {
        EXPECT_STREQ(error.what(), "This key combination already exists");
        // The exception names the command that already has the keys, so a caller can tell the user
        // which one it is.
        EXPECT_EQ(error.CommandID, Command::Format);
    }
    // Left loses all its default keys first, so the new combination is the only one that can be
    // found after the restart.
    scheme.DeleteCommandMaps(Command::Left);
    scheme.AddKeyMap(Command::Left, TextToKeys("Ctrl+Alt+Q"));
    scheme.SaveScheme();
    mapping.SetActiveScheme(scheme);
    // The first part of the path is the number of the scheme and the second that of the key map in
    // it, each with its command and keys as integers.
    const TRegistryKey first = TRegistryKey(mapping.RegKey).SubKey("1\\1");
    EXPECT_EQ(std::pair(first.ReadInteger("CommandID"), first.ReadInteger("Key1")), std::pair(2, 0x27));

    // A second mapping on the same registry key stands for the program started again:
    // ResetToDefault loads the stored schemes and makes the stored one active.
    TKeyMapping restarted;
    restarted.RegKey = mapping.RegKey;
    restarted.ResetToDefault();
    EXPECT_EQ(restarted.ActiveScheme().Name, "Mine");
    EXPECT_EQ(restarted.ShortcutText(Command::Left), "Ctrl+Alt+Q");
    memo.SetKeyMapping(&restarted);
    EXPECT_EQ(memo.CommandForShortcut(TextToShortCut("Ctrl+Alt+Q")), Command::Left);
    // On a Croatian keyboard AltGr+Q types a character, and Windows reports AltGr as Ctrl+Alt. The
    // shortcut must give way there, or that character could not be typed.
    EXPECT_EQ(memo.CommandForShortcut(TextToShortCut("Ctrl+Alt+Q"), QLocale::Croatian), Command::None);
    // The memo outlives this local mapping, so it has to let go of the pointer before the test
    // ends.
    memo.SetKeyMapping(nullptr);
    // A command that the list does not hold has no keys, in the list's scheme as in the user's.
    EXPECT_EQ(memo.ShortcutText(Command::None), "");
    EXPECT_EQ(restarted.ShortcutText(Command::None), "");

    // Deletes the active scheme, so the stored choice must go back to the default one.
    restarted.DeleteScheme(1);
    EXPECT_EQ(TRegistryKey(mapping.RegKey).ReadString("ActiveScheme"), "Default");
}

TEST_F(Memo, AStoredSchemeWithoutANameIsDroppedUnlessItIsTheActiveOne)
{
    TKeyMapping mapping;
    mapping.RegKey = "\\Test\\Nameless";
    // This scheme gets number 1 and the nameless one number 2, which is the key looked for further
    // down.
    mapping.AddScheme("Named").SaveScheme();
    TKeyMappingScheme& nameless = mapping.AddScheme({});
    nameless.AddKeyMap(Command::Left, TextToKeys("Ctrl+Alt+Q"));
    nameless.SaveScheme();
    const auto names = [](const TKeyMapping& schemes) {
        QStringList list;
        for (int index = 0; index < schemes.SchemeCount(); ++index)
            list << schemes.GetScheme(index).Name;
        return list;
    };

    TKeyMapping restarted;
    restarted.RegKey = mapping.RegKey;
    restarted.ResetToDefault();
    EXPECT_EQ(names(restarted), QStringList({"Default", "Named"}));
    // Loading does more than skip the nameless scheme: it also removes its key from the registry.
    EXPECT_FALSE(TRegistryKey(mapping.RegKey).SubKey("2").Exists());

    // Has to be stored once more, as the loading above deleted it. This time it is made active
    // before the next load, and that keeps it.
    nameless.SaveScheme();
    mapping.SetActiveScheme(nameless);
    restarted.ResetToDefault();
    EXPECT_EQ(names(restarted), QStringList({"Default", "Named", ""}));
    EXPECT_EQ(restarted.ShortcutText(Command::Left), "Ctrl+Alt+Q");

    // A numbered key that holds no scheme at all is passed over.
    TRegistryKey(mapping.RegKey).SubKey("9").WriteInteger("Other", 1);
    restarted.ResetToDefault();
    EXPECT_EQ(names(restarted), QStringList({"Default", "Named", ""}));
}

TEST_F(Memo, AStoredSchemeThatGivesKeysTwiceLoadsWithTheirFirstUseAndFixedKeysStay)
{
    TKeyMapping mapping;
    mapping.RegKey = "\\Test\\KeysTwice";
    TKeyMappingScheme& scheme = mapping.AddScheme("Twice");
    scheme.AddKeyMap(Command::Left, TextToKeys("Ctrl+Alt+Q"));
    scheme.AddKeyMap(Command::Right, TextToKeys("Ctrl+Alt+W"));
    // The last argument marks the keys as fixed by the program, which is what both deletions below
    // have to respect.
    scheme.AddKeyMap(Command::Up, TextToKeys("Ctrl+Alt+E"), true);
    // Keys that the program fixes are not the user's to delete.
    EXPECT_FALSE(scheme.DeleteCommandMaps(Command::Up));
    EXPECT_FALSE(scheme.DeleteKeyMap(scheme.FindCommandKeyMap(Command::Up)));
    EXPECT_GE(scheme.FindCommandKeyMap(Command::Up), 0);
    scheme.SaveScheme();
    mapping.SetActiveScheme(scheme);
    // As another version of the program may have stored them: the second map takes the keys of the first.
    const TRegistryKey first = TRegistryKey(mapping.RegKey).SubKey("1\\1");
    const TRegistryKey second = TRegistryKey(mapping.RegKey).SubKey("1\\2");
    // Gives the map of Right the keys of Left directly in the registry, since AddKeyMap would
    // refuse them. Loading must not fail over this: Left keeps Ctrl+Alt+Q, the later map is
    // dropped, and Right ends up without keys.
    second.WriteInteger("Shift1", first.ReadInteger("Shift1"));
    second.WriteInteger("Key1", first.ReadInteger("Key1"));

    TKeyMapping restarted;
    restarted.RegKey = mapping.RegKey;
    restarted.ResetToDefault();
    EXPECT_EQ(restarted.ActiveScheme().Name, "Twice");
    EXPECT_EQ(restarted.ShortcutText(Command::Left), "Ctrl+Alt+Q");
    EXPECT_EQ(restarted.ShortcutText(Command::Right), "");
}

} // namespace
} // namespace quillon::test
