/*
 * Holds the built-in editor commands as constant tables, one per category, and registers them with
 * their default shortcuts, captions and descriptions. A second table binds each row table to its
 * category caption. AddBuiltIn() walks the categories and their rows, looks up the texts, splits
 * the shortcut text and calls Add once for each shortcut. The tables hold untranslated English
 * text, and the translation takes place during that walk. Adding a command to an existing category
 * therefore takes one new row, while a new category also needs an entry in the list of categories.
 */
#include "foundation/localized_text.h"
#include "sqleditor/keys/commands.h"

#include <span>

namespace quillon {
namespace {

using enum EditorCommand;

// One command as the tables write it. Rows are filled by position and all fields but the first are
// plain strings, so two swapped texts still compile and show up only as a wrong caption or
// shortcut. Each row names its enumerator, so the place of a row in a table has no bearing on the
// command's numeric value, on which the range test in TMemoEditFrame::IsCommandAllowed() depends.
struct TRow {
    // The same command may be passed to Add several times, once for each of its shortcuts, so it
    // is no unique key for the calls that AddBuiltIn() makes.
    EditorCommand Command;
    /// A semicolon separates shortcuts, and a blank the two keys of one.
    const char* Keys;
    // The key under which the caption is looked up. It is an ordinary string that the compiler
    // cannot check, so it has to be kept letter for letter, even where it ends in the middle of a
    // word, as in "idsMoveCursorAndSelectToBottomOfPag".
    const char* Identifier;
    // English caption, handed to the lookup together with the identifier. An ampersand marks the
    // mnemonic letter in the way Qt menus expect: "Cu&t" makes it the t.
    const char* Caption;
    // A longer English text. How it is translated depends on the next field.
    const char* Description;
    // Null, the value when a row leaves it out, sends the description through Tr() with the
    // English text as its source. Otherwise the description is looked up by this identifier, as
    // the caption is. In the first table, Left gives one and Right does not, so the two
    // descriptions take different ways to their translation.
    const char* DescriptionIdentifier = nullptr;
};

// clang-format off
constexpr TRow CursorMovingCommands[] = {
    {Left, "Left", "idsLeft", "&Left", "Move cursor left one char", "idsMoveCursorLeftOneChar"},
    {Right, "Right", "idsRight", "Right", "Move cursor right one char"},
    {Up, "Up", "idsUp", "Up", "Move cursor up one line"},
    {Down, "Down", "idsDown", "Down", "Move cursor down one line"},
    {WordLeft, "Ctrl+Left", "idsWordLeft", "Word Left", "Move cursor left one word"},
    {WordRight, "Ctrl+Right", "idsWordRight", "Word Right", "Move cursor right one word"},
    {LineStart, "Home;Ctrl+Q S", "idsBeginOfLine", "Begin of Line", "Move cursor to beginning of line"},
    {LineEnd, "End;Ctrl+Q D", "idsEndOfLine", "End of Line", "Move cursor to end of line"},
    {PageUp, "PgUp", "idsPageUp", "Page Up", "Move cursor up one page"},
    {PageDown, "PgDn", "idsPageDown", "Page Down", "Move cursor down one page"},
    {PageLeft, "", "idsPageLeft", "Page Left", "Move cursor left one page"},
    {PageRight, "", "idsPageRight", "Page Right", "Move cursor right one page"},
    {PageTop, "Ctrl+PgUp", "idsTopOfPage", "Top of Page", "Move cursor to top of page"},
    {PageBottom, "Ctrl+PgDn", "idsBottomOfPage", "Bottom of Page", "Move cursor to bottom of page"},
    {TextStart, "Ctrl+Home;Ctrl+Q R", "idsBeginOfText", "Begin of Text", "Move cursor to beginning of text"},
    {TextEnd, "Ctrl+End;Ctrl+Q C", "idsEndOfText", "End of Text", "Move cursor to end of text"},
    {FirstChar, "", "idsFirstChar", "First Char", "Move cursor to first char of line"},
    {LastChar, "", "idsLastChar", "Last Char", "Move cursor to last char of line"},
    {LeftUp, "", "idsLeftUp", "Left Up", "Move cursor left, and up at line start"},
    {GotoXY, "", "idsMoveCursorToSpecifiedPosition", "Go to Position", "Move cursor to a given position"},
};

// Three groups: plain selection, column selection, and SelectAll. The default keys build on those
// of the cursor commands: Shift selects text and Alt+Shift selects a column, so "PgUp" becomes
// "Shift+PgUp" and "Alt+Shift+PgUp", and "Ctrl+Home" becomes "Ctrl+Shift+Home" and
// "Ctrl+Alt+Shift+Home". Column selection by words breaks the pattern and has no keys. The two-key
// alternatives such as "Ctrl+Q S" have no selecting counterpart either.
constexpr TRow TextSelectionCommands[] = {
    {SelLeft, "Shift+Left", "idsMoveCursorAndSelectLeftOneChar", "Select Left", "Select left one char"},
    {SelRight, "Shift+Right", "idsMoveCursorAndSelectRightOneChar", "Select Right", "Select right one char"},
    {SelUp, "Shift+Up", "idsMoveCursorAndSelectUpOneLine", "Select Up", "Select up one line"},
    {SelDown, "Shift+Down", "idsMoveCursorAndSelectDownOneLine", "Select Down", "Select down one line"},
    {SelWordLeft, "Ctrl+Shift+Left", "idsMoveCursorAndSelectLeftOneWord", "Select Word Left", "Select left one word"},
    {SelWordRight, "Ctrl+Shift+Right", "idsMoveCursorAndSelectRightOneWord", "Select Word Right", "Select right one word"},
    {SelLineStart, "Shift+Home", "idsMoveCursorAndSelectToBeginningOf", "Select Begin of Line", "Select to beginning of line"},
    {SelLineEnd, "Shift+End", "idsMoveCursorAndSelectToEndOfLine", "Select End of Line", "Select to end of line"},
    {SelPageUp, "Shift+PgUp", "idsMoveCursorAndSelectUpOnePage", "Select Page Up", "Select up one page"},
    {SelPageDown, "Shift+PgDn", "idsMoveCursorAndSelectDownOnePage", "Select Page Down", "Select down one page"},
    {SelPageLeft, "", "idsMoveCursorAndSelectRightOnePage", "Select Page Left", "Select left one page"},
    {SelPageRight, "", "idsMoveCursorAndSelectLeftOnePage", "Select Page Right", "Select right one page"},
    {SelPageTop, "Ctrl+Shift+PgUp", "idsMoveCursorAndSelectToTopOfPage", "Select Top of Page", "Select to top of page"},
    {SelPageBottom, "Ctrl+Shift+PgDn", "idsMoveCursorAndSelectToBottomOfPag", "Select Bottom of Page", "Select to bottom of page"},
    {SelTextStart, "Ctrl+Shift+Home", "idsMoveCursorAndSelectToAbsoluteBeg", "Select Begin of Text", "Select to beginning of text"},
    {SelTextEnd, "Ctrl+Shift+End", "idsMoveCursorAndSelectToAbsoluteEnd", "Select End of Text", "Select to end of text"},
    {SelFirstChar, "", "idsMoveCursorAndSelectToFirstCharOf", "Select First Char", "Select to first char of line"},
    {SelLastChar, "", "idsMoveCursorAndSelectToLastCharOfL", "Select Last Char", "Select to last char of line"},
    {SelLeftUp, "", "idsMoveCursorAndSelectLeftAndUpAtLi", "Select Left Up", "Select left, and up at line start"},
    {SelGotoXY, "", "idsMoveCursorToSpecifiedPositionAnd", "Select Go to Position", "Select to a given position"},
    {ColLeft, "Alt+Shift+Left", "idsMoveCursorAndColumnSelectLeftOne", "Column Select Left", "Select a column left one char"},
    {ColRight, "Alt+Shift+Right", "idsMoveCursorAndColumnSelectRightOn", "Column Select Right", "Select a column right one char"},
    {ColUp, "Alt+Shift+Up", "idsMoveCursorAndColumnSelectUpOneLi", "Column Select Up", "Select a column up one line"},
    {ColDown, "Alt+Shift+Down", "idsMoveCursorAndColumnSelectDownOne", "Column Select Down", "Select a column down one line"},
    {ColWordLeft, "", "idsMoveCursorAndColumnSelectLeftWord", "Column Select Word Left", "Select a column left one word"},
    {ColWordRight, "", "idsMoveCursorAndColumnSelectRightWord", "Column Select Word Right", "Select a column right one word"},
    {ColLineStart, "Alt+Shift+Home", "idsMoveCursorAndColumnSelectToBegin", "Column Select Begin of Line", "Select a column to beginning of line"},
    {ColLineEnd, "Alt+Shift+End", "idsMoveCursorAndColumnSelectToEndOf", "Column Select End of Line", "Select a column to end of line"},
    {ColPageUp, "Alt+Shift+PgUp", "idsMoveCursorAndColumnSelectUpOnePa", "Column Select Page Up", "Select a column up one page"},
    {ColPageDown, "Alt+Shift+PgDn", "idsMoveCursorAndColumnSelectDownOne_1", "Column Select Page Down", "Select a column down one page"},
    {ColPageLeft, "", "idsMoveCursorAndColumnSelectRightOn_2", "Column Select Page Left", "Select a column left one page"},
    {ColPageRight, "", "idsMoveCursorAndColumnSelectLeftOne_2", "Column Select Page Right", "Select a column right one page"},
    {ColPageTop, "Ctrl+Alt+Shift+PgUp", "idsMoveCursorAndColumnSelectToTopOf", "Column Select Top of Page", "Select a column to top of page"},
    {ColPageBottom, "Ctrl+Alt+Shift+PgDn", "idsMoveCursorAndColumnSelectToBotto", "Column Select Bottom of Page", "Select a column to bottom of page"},
    {ColTextStart, "Ctrl+Alt+Shift+Home", "idsMoveCursorAndColumnSelectToBeg", "Column Select Begin of Text", "Select a column to beginning of text"},
    {ColTextEnd, "Ctrl+Alt+Shift+End", "idsMoveCursorAndColumnSelectToEnd", "Column Select End of Text", "Select a column to end of text"},
    {ColFirstChar, "", "idsMoveCursorAndColumnSelectToFirst", "Column Select First Char", "Select a column to first char of line"},
    {ColLastChar, "", "idsMoveCursorAndColumnSelectToLastC", "Column Select Last Char", "Select a column to last char of line"},
    {ColLeftUp, "", "idsMoveCursorAndColumnSelectLeftAnd", "Column Select Left Up", "Select a column left, and up at line start"},
    {ColGotoXY, "", "idsMoveCursorToSpecifiedPositionCol", "Column Select Go to Position", "Select a column to a given position"},
    {SelectAll, "Ctrl+A", "idsSelectAll", "Select &All", "Select entire contents of editor, cursor to end"},
};

// Only scrolling by one line has default keys. The other ten rows still reach Add, each with the
// keys made from an empty text, so they are registered commands even though no default shortcut
// leads to them.
constexpr TRow PageScrollingCommands[] = {
    {ScrollUp, "Ctrl+Up", "idsScrollUp", "Scroll Up", "Scroll up one line"},
    {ScrollDown, "Ctrl+Down", "idsScrollDown", "Scroll Down", "Scroll down one line"},
    {ScrollLeft, "", "idsScrollLeft", "Scroll Left", "Scroll left one char"},
    {ScrollRight, "", "idsScrollRight", "Scroll Right", "Scroll right one char"},
    {ScrollPageUp, "", "idsScrollPageUp", "Scroll Page Up", "Scroll up one page"},
    {ScrollPageDown, "", "idsScrollPageDown", "Scroll Page Down", "Scroll down one page"},
    {ScrollPageLeft, "", "idsScrollPageLeft", "Scroll Page Left", "Scroll left one page"},
    {ScrollPageRight, "", "idsScrollPageRight", "Scroll Page Right", "Scroll right one page"},
    {ScrollToBegin, "", "idsScrollToBegin", "Scroll to Begin", "Scroll to the first line"},
    {ScrollToEnd, "", "idsScrollToEnd", "Scroll to End", "Scroll to the last line"},
    {ScrollToLeft, "", "idsScrollToLeft", "Scroll to Left", "Scroll to the left edge"},
    {ScrollToRight, "", "idsScrollToRight", "Scroll to Right", "Scroll to the right edge"},
};

// InsertMode and OverwriteMode each choose a fixed state, while ToggleInsertMode switches between
// them and is the one on the Ins key. The three selection modes share the first key Ctrl+O and
// differ in the second, a bare letter. No row uses Ctrl+O by itself, which would also be the
// beginning of these three. ToggleWordWrap is the command behind the word wrap action of
// TMemoEditFrame.
constexpr TRow EditorModesCommands[] = {
    {InsertMode, "", "idsInsertMode", "Insert Mode", "Typing inserts"},
    {OverwriteMode, "", "idsOverwriteMode", "Overwrite Mode", "Typing overwrites"},
    {ToggleInsertMode, "Ins", "idsToggleInsertMode", "Toggle Insert Mode", "Switch between insert and overwrite"},
    {NormalSelection, "Ctrl+O N", "idsNormalSelection", "Normal Selection", "Select running text"},
    {ColumnSelection, "Ctrl+O C", "idsColumnSelection", "Column Selection", "Select columns"},
    {LineSelection, "Ctrl+O L", "idsLineSelection", "Line Selection", "Select whole lines"},
    {ShowNonPrinted, "", "idsShowNonPrinted", "Show Non-Printed", "Show or hide blanks and line ends"},
    {ToggleWordWrap, "", "idsToggleWordWrap", "Word Wrap", "Wrap long lines"},
};

// The first two rows act on the current word, the other four on the selection. Alt+Down and Alt+Up
// are two shortcuts of the same toggle, so the direction of the arrow does not choose between
// lower and upper case.
constexpr TRow CaseCommands[] = {
    {WordToggleCase, "Alt+Down;Alt+Up", "idsWordToggleCase", "Word Toggle Case", "Toggle the case of the current word"},
    {WordTitleCase, "", "idsWordTitleCase", "Word Title Case", "Capitalize the current word"},
    {UpperCase, "", "idsSelectionUpperCase", "Selection Upper Case", "Make the selection upper case"},
    {LowerCase, "", "idsSelectionLowerCase", "Selection Lower Case", "Make the selection lower case"},
    {ToggleCase, "", "idsSelectionToggleCase", "Selection Toggle Case", "Toggle the case of the selection"},
    {TitleCase, "", "idsSelectionTitleCase", "Selection Title Case", "Capitalize the selected words"},
};

// Six of the commands begin with Ctrl+G, and here the second key is pressed with Ctrl as well.
// Some of those second keys are shortcuts by themselves: Ctrl+C alone is Copy, but after Ctrl+G it
// belongs to ToggleCollapse. As in the other tables, no row takes the bare first key.
constexpr TRow FoldingCommands[] = {
    {ToggleFolding, "Ctrl+G Ctrl+T", "idsToggleFolding", "Toggle Folding", "Switch code folding on or off"},
    {ToggleCollapse, "Ctrl+G Ctrl+C", "idsToggleCollapse", "Toggle Collapse", "Collapse or expand the block of this line"},
    {Collapse, "Ctrl+G Ctrl+F", "idsCollapse", "Collapse", "Collapse the block of this line"},
    {Expand, "Ctrl+G Ctrl+E", "idsExpand", "Expand", "Expand the block of this line"},
    {FullCollapse, "Ctrl+G Ctrl+M", "idsFullCollapse", "Full Collapse", "Collapse all blocks"},
    {FullExpand, "Ctrl+G Ctrl+P", "idsFullExpand", "Full Expand", "Expand all blocks"},
    {CollapseSelection, "", "idsCollapseSelection", "Collapse Selection", "Hide the selected lines"},
    {ToggleCollapseNearest, "Ctrl+=", "idsToggleCollapseNearest", "Toggle Collapse Nearest", "Collapse or expand the enclosing block"},
    {CollapseInSelection, "", "idsCollapseInSelection", "Collapse in Selection", "Collapse the selected blocks"},
    {ExpandInSelection, "", "idsExpandInSelection", "Expand in Selection", "Expand the selected blocks"},
};

// Each digit has two commands, one that goes to the bookmark and one that toggles it. For 3 these
// are Ctrl+3 or Ctrl+Q 3, and Ctrl+Shift+3 or Ctrl+K 3. Both rows have the same identifier and
// caption, "Bookmark 3", so only the description tells them apart in a list. The first key Ctrl+Q
// is shared with the cursor commands, which take S, D, R and C as the second key; this table adds
// the digits and P, so a new shortcut after Ctrl+Q has to avoid all of these.
constexpr TRow TextNavigationCommands[] = {
    {GotoBookmark0, "Ctrl+0;Ctrl+Q 0", "idsBookmark0", "Bookmark 0", "Go to bookmark 0"},
    {GotoBookmark1, "Ctrl+1;Ctrl+Q 1", "idsBookmark1", "Bookmark 1", "Go to bookmark 1"},
    {GotoBookmark2, "Ctrl+2;Ctrl+Q 2", "idsBookmark2", "Bookmark 2", "Go to bookmark 2"},
    {GotoBookmark3, "Ctrl+3;Ctrl+Q 3", "idsBookmark3", "Bookmark 3", "Go to bookmark 3"},
    {GotoBookmark4, "Ctrl+4;Ctrl+Q 4", "idsBookmark4", "Bookmark 4", "Go to bookmark 4"},
    {GotoBookmark5, "Ctrl+5;Ctrl+Q 5", "idsBookmark5", "Bookmark 5", "Go to bookmark 5"},
    {GotoBookmark6, "Ctrl+6;Ctrl+Q 6", "idsBookmark6", "Bookmark 6", "Go to bookmark 6"},
    {GotoBookmark7, "Ctrl+7;Ctrl+Q 7", "idsBookmark7", "Bookmark 7", "Go to bookmark 7"},
    {GotoBookmark8, "Ctrl+8;Ctrl+Q 8", "idsBookmark8", "Bookmark 8", "Go to bookmark 8"},
    {GotoBookmark9, "Ctrl+9;Ctrl+Q 9", "idsBookmark9", "Bookmark 9", "Go to bookmark 9"},
    {NextBookmark, "", "idsGotoNextBookmark", "Goto Next Bookmark", "Goto next bookmark", "idsGotoNextBookmarkLow"},
    {PreviousBookmark, "Ctrl+Q P", "idsGotoPreviousBookmark", "Goto Previous Bookmark", "Goto previous bookmark", "idsGotoPreviousBookmarkLow"},
    {ToggleBookmark0, "Ctrl+Shift+0;Ctrl+K 0", "idsBookmark0", "Bookmark 0", "Toggle bookmark 0"},
    {ToggleBookmark1, "Ctrl+Shift+1;Ctrl+K 1", "idsBookmark1", "Bookmark 1", "Toggle bookmark 1"},
    {ToggleBookmark2, "Ctrl+Shift+2;Ctrl+K 2", "idsBookmark2", "Bookmark 2", "Toggle bookmark 2"},
    {ToggleBookmark3, "Ctrl+Shift+3;Ctrl+K 3", "idsBookmark3", "Bookmark 3", "Toggle bookmark 3"},
    {ToggleBookmark4, "Ctrl+Shift+4;Ctrl+K 4", "idsBookmark4", "Bookmark 4", "Toggle bookmark 4"},
    {ToggleBookmark5, "Ctrl+Shift+5;Ctrl+K 5", "idsBookmark5", "Bookmark 5", "Toggle bookmark 5"},
    {ToggleBookmark6, "Ctrl+Shift+6;Ctrl+K 6", "idsBookmark6", "Bookmark 6", "Toggle bookmark 6"},
    {ToggleBookmark7, "Ctrl+Shift+7;Ctrl+K 7", "idsBookmark7", "Bookmark 7", "Toggle bookmark 7"},
    {ToggleBookmark8, "Ctrl+Shift+8;Ctrl+K 8", "idsBookmark8", "Bookmark 8", "Toggle bookmark 8"},
    {ToggleBookmark9, "Ctrl+Shift+9;Ctrl+K 9", "idsBookmark9", "Bookmark 9", "Toggle bookmark 9"},
    {DropMarker, "F2", "idsDropMarker", "Drop Marker", "Push Marker on Stack"},
    {CollectMarker, "Esc", "idsCollectMarker", "Collect Marker", "Pop Marker from Stack"},
    {SwapMarker, "Shift+Esc", "idsSwapMarker", "Swap Marker", "Swap the cursor and the last marker"},
    {JumpToBracket, "Ctrl+Shift+B", "idsJumpToMatchingBracket", "Jump to Matching Bracket", "Go to the other bracket of the pair"},
    {GotoLine, "Alt+G", "idsGoToLineNumber", "Go to Line Number", "Go to a line by its number"},
};

// Shift+Tab unindents, but its opposite is not on Tab: that key belongs to the Tab command among
// the editing commands, and Indent has Ctrl+Shift+I. SelectCharacter is also the bound that
// TMemoEditFrame::IsCommandAllowed() compares with; what counts there is its place in the
// enumeration, not in this table.
constexpr TRow QuickCodeCommands[] = {
    {Indent, "Ctrl+Shift+I", "idsIndent", "Indent", "Indent the selected lines"},
    {Unindent, "Shift+Tab;Ctrl+Shift+U", "idsUnindent", "Unindent", "Unindent the selected lines"},
    {ToggleComment, "Ctrl+/", "idsToggleComment", "Toggle Comment", "Comment/Uncomment selected lines", "idsCommentUncomment"},
    {CodeTemplate, "Ctrl+J", "idsCodeTemplate", "Code Template", "Insert code template (or show templates list)", "idsInsertCodeTemplate"},
    {Format, "Ctrl+Shift+F", "idsFormat", "Format", "Format SQL", "idsFormatSQL"},
    {CodeCompletion, "Ctrl+Space", "idsCodeCompletion", "Code Completion", "Show code completion", "idsShowCodeCompletion"},
    {CodeParameters, "Ctrl+Shift+Space", "idsCodeParameters", "Code Parameters", "Show code parameters", "idsShowCodeParameters"},
    {SelectCharacter, "Ctrl+Alt+Space", "idsSelCharacter", "Select Character", "Insert a character from a table"},
};

// Several commands have both a letter shortcut and an older style one, such as Ctrl+C and Ctrl+Ins
// for Copy. The BkSp key serves four commands, told apart by the modifiers alone: plain or with
// Shift it deletes a char, with Ctrl a word, with Alt it undoes and with Alt+Shift it redoes.
// Shift+BkSp and Shift+Enter are listed explicitly, so holding Shift while typing leads to the
// same command as the bare key.
constexpr TRow EditingCommands[] = {
    {Copy, "Ctrl+C;Ctrl+Ins", "idsCopy", "&Copy", "Copy selection to clipboard"},
    {Cut, "Ctrl+X;Shift+Del", "idsCuT", "Cu&t", "Cut selection to clipboard"},
    {Paste, "Ctrl+V;Shift+Ins", "idsPaste", "&Paste", "Paste clipboard to current position"},
    {Undo, "Ctrl+Z;Alt+BkSp", "idsUndo", "&Undo", "Perform undo if available"},
    {Redo, "Ctrl+Shift+Z;Alt+Shift+BkSp", "idsRedo", "&Redo", "Perform redo if available"},
    {ClearSelection, "", "idsDelete", "Delete", "Delete the selection"},
    {CopyAsRTF, "", "idsCopyAsRTF", "Copy as RTF", "Copy selection with its colors"},
    {BackDeleteChar, "BkSp;Shift+BkSp", "idsBackDeleteChar", "Back Delete Char", "Delete the char before the cursor"},
    {DeleteChar, "Del", "idsDeleteChar", "Delete Char", "Delete the char at the cursor"},
    {DeleteWord, "Ctrl+T", "idsDeleteWord", "Delete Word", "Delete to the next word"},
    {BackDeleteWord, "Ctrl+BkSp", "idsBackDeleteWord", "Back Delete Word", "Delete to the start of the word"},
    {DeleteToLineBegin, "Ctrl+B", "idsDeleteToLineBegin", "Delete to Line Begin", "Delete to the beginning of the line"},
    {DeleteToLineEnd, "Ctrl+Shift+Y", "idsDeleteToLineEnd", "Delete to Line End", "Delete to the end of the line"},
    {DeleteLine, "Ctrl+Y", "idsDeleteLine", "Delete Line", "Delete the current line"},
    {ClearAll, "", "idsClearAll", "Clear All", "Delete everything"},
    {NewLine, "Enter;Shift+Enter;Ctrl+M", "idsNewLine", "New Line", "Break the line and move to the new one"},
    {BreakLine, "", "idsBreakLineAtCurrentPositionLeaveC", "Break Line", "Break the line and leave the cursor"},
    {InsertChar, "", "idsInsertACharacterAtCurrentPositio", "Insert Char", "Insert a character at the cursor"},
    {InsertString, "", "idsInsertAWholeStringDataPChar", "Insert String", "Insert a text at the cursor"},
    {Tab, "Tab", "idsTabKey", "Tab Key", "Go to the next tab stop"},
    {InsertTabChar, "Ctrl+Alt+I", "idsInsertTabChar", "Insert Tab Char", "Insert a tab character"},
};

// In the last three rows one identifier serves both caption and description, so the two cannot be
// translated differently. "idsSearch" is also the identifier of this table's category, so a new
// translation of it changes the category, the caption and the description together.
constexpr TRow SearchCommands[] = {
    {IncrementalSearch, "Ctrl+I", "idsIncrementalSearch", "Incremental Search", "Search while typing"},
    {Search, "Ctrl+F", "idsSearch", "Search", "Search", "idsSearch"},
    {SearchNext, "F3", "idsSearchNext", "Search next", "Search next", "idsSearchNext"},
    {Replace, "Ctrl+R", "idsReplace", "Replace", "Replace", "idsReplace"},
};

// Recording is started and stopped by the same command, so there is no separate row for stopping.
constexpr TRow MacroCommands[] = {
    {PlayMacro, "Ctrl+Shift+P", "idsPlayMacro", "Play Macro", "Play the recorded macro"},
    {RecordMacro, "Ctrl+Shift+R", "idsStartMacroRecording", "Record Macro", "Start or stop macro recording"},
};

// Neither command has a default shortcut, yet each still results in one call of Add.
constexpr TRow SortingCommands[] = {
    {SortAscending, "", "idsAscendingSort", "Ascending Sort", "Sort the selected lines from A to Z"},
    {SortDescending, "", "idsDescendingSort", "Descending Sort", "Sort the selected lines from Z to A"},
};

// Each row names a description identifier, so none of these descriptions goes through Tr(). Load
// and Save are the commands that TEditorHostFrame offers as actions. Print is a different command
// from PrintPlain, which TMemoEditFrame uses for its own printing and which has no row in these
// tables.
constexpr TRow OtherCommands[] = {
    {Load, "Ctrl+L", "idsLoad", "Load...", "Load text from file", "idsLoadTextFromFile"},
    {Save, "Ctrl+S", "idsSave", "Save...", "Save text to file", "idsSaveTextToFile"},
    {SaveAsFavorite, "Ctrl+Shift+Q", "idsSaveAsFavorite", "Add to Favorite Queries", "Save text as Favorite", "idsSaveTextAsFavorite"},
    {Print, "", "idsPrint", "Print...", "Print text", "idsPrintText"},
    {Preview, "", "idsPreview", "Preview...", "Preview print", "idsPreviewPrint"},
    {Properties, "", "idsProperties", "Properties", "Editor properties", "idsEditorProperties"},
    {KeywordHelp, "Ctrl+F1", "idsOriginalHelp", "Original Help", "Original help", "idsOriginalHelpLow"},
};

// Caption and description mostly differ only in their capitals, as in "Skip Misprint" and "Skip
// misprint". They still need two identifiers, because each is looked up as a text of its own.
constexpr TRow AutoCorrectionCommands[] = {
    {AddToDictionary, "", "idsMisprintAddToDictionary", "Add To Dictionary", "Add to dictionary", "idsMisprintAddToDictionaryLow"},
    {SkipMisprint, "Alt+End", "idsSkipMsp", "Skip Misprint", "Skip misprint", "idsSkipMspLow"},
    {SkipAllMisprints, "Ctrl+Alt+End", "idsSkipAllMsp", "Skip All Misprints", "Skip all misprints", "idsSkipAllMspLow"},
    {CorrectAllMisprints, "Alt+Home", "idsCorrectAll", "Correct All Misprints", "Correct all misprints", "idsCorrectAllLow"},
    {CorrectWith, "", "idsMisprintCorrectWith", "Correct With", "Correct with", "idsMisprintCorrectWithLow"},
};

// F5 and Shift+F5 act on a breakpoint in two ways: the first toggles it, the second concerns its
// enabled state. That second row uses one identifier for both texts, while its neighbours have one
// for each.
constexpr TRow DebugCommands[] = {
    {ToggleBreakpoint, "F5", "idsToggleBreakpoint", "Toggle Breakpoint", "Toggle breakpoint", "idsToggleBreakpointLow"},
    {BreakpointEnabled, "Shift+F5", "idsBreakpointEnabled", "Enabled", "Enabled", "idsBreakpointEnabled"},
    {BreakpointProperties, "", "idsBreakpointProperties", "Breakpoint Properties", "Breakpoint properties", "idsBreakpointPropertiesLow"},
};
// clang-format on

struct TCategory {
    // Looked up in the same way as the identifier of a command, and may be equal to one.
    const char* Identifier;
    const char* Caption;
    // A view of one of the tables above, without a copy. It stays valid because those tables have
    // static storage, and it takes its length from the array, so a longer table needs no change
    // here.
    std::span<const TRow> Rows;
};

// The order here is the order in which the categories are handed to Add. A row table that is not
// listed compiles but is never registered, since AddBuiltIn() reaches the rows through this list
// alone.
constexpr TCategory Categories[] = {
    {"idsCursorMoving", "Cursor moving", CursorMovingCommands},
    {"idsTextSelection", "Text selection", TextSelectionCommands},
    {"idsPageScrolling", "Page scrolling", PageScrollingCommands},
    {"idsEditorModes", "Editor modes", EditorModesCommands},
    {"idsCase", "Case", CaseCommands},
    {"idsFolding", "Folding", FoldingCommands},
    {"idsTextNavigation", "Text navigation", TextNavigationCommands},
    {"idsQuickCode", "Quick Code", QuickCodeCommands},
    {"idsEditing", "Editing", EditingCommands},
    {"idsSearch", "Search", SearchCommands},
    {"idsMacro", "Macro", MacroCommands},
    {"idsSorting", "Sorting", SortingCommands},
    {"idsOther", "Other", OtherCommands},
    {"idsAutoCorrection", "Auto Correction", AutoCorrectionCommands},
    {"idsDebug", "Debug", DebugCommands},
};

} // namespace

// Registers every row of every category. The texts are looked up while this runs, so Add receives
// them in the language that holds at that moment. Nothing is cleared or compared first: a second
// call would pass all the commands to Add again.
void TsqlCommands::AddBuiltIn()
{
    for (const TCategory& category : Categories) {
        // Looked up once for each category and then passed with all of its rows, so they share
        // exactly the same category text.
        const QString categoryCaption = GetLocalizedText(category.Identifier, category.Caption);
        for (const TRow& row : category.Rows) {
            const QString caption = GetLocalizedText(row.Identifier, row.Caption);
            // The null test chooses between the two ways of translation. For ToggleComment the
            // text is looked up under "idsCommentUncomment"; for Indent, which has no such
            // identifier, Tr() gets "Indent the selected lines".
            const QString description = row.DescriptionIdentifier
                                            ? GetLocalizedText(row.DescriptionIdentifier, row.Description)
                                            : Tr(row.Description);
            // One call of Add for each shortcut: "Home;Ctrl+Q S" gives "Home" and "Ctrl+Q S",
            // whose blank is left for TextToKeys() to deal with. By default split() keeps empty
            // parts, so an empty text still gives one part and a command without keys is
            // registered once. Skipping empty parts would lose those commands altogether. For the
            // same reason a trailing semicolon in a row would add one more call with empty keys.
            for (const QString& keys : QString(row.Keys).split(u';'))
                Add(row.Command, caption, TextToKeys(keys), categoryCaption, description);
        }
    }
}

} // namespace quillon
