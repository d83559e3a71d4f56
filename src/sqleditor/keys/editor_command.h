/*
 * Numbers the editor's commands and gives them the arithmetic that the dispatching code uses.
 * Related commands sit in blocks of consecutive numbers, so `IsBetween` can test for a whole
 * group, `operator-` gives a place within a block, and `operator+` goes from one form of a move to
 * another. Order and gaps therefore matter as much as the names.
 */
#pragma once

namespace quillon {

// clang-format off
/// What an editor can be told to do. The numbers are stored in the key schemes. Each move has a form that selects (plus
/// 100) and one that selects a column (plus 200). The commands above 1000 are the application's.
enum class EditorCommand : int {
    /// The answer to a key that begins a shortcut of two keys.
    Prefix = -1,
    None = 0,
    // The three runs of moves must keep the same order, as a form is found by adding its offset:
    // WordLeft is 5, SelWordLeft 105 and ColWordLeft 205.
    Left = 1, Right, Up, Down, WordLeft, WordRight, LineStart, LineEnd, PageUp, PageDown, PageLeft, PageRight,
    PageTop, PageBottom, TextStart, TextEnd, GotoXY, FirstChar, LastChar, LeftUp,
    SelLeft = 101, SelRight, SelUp, SelDown, SelWordLeft, SelWordRight, SelLineStart, SelLineEnd, SelPageUp,
    SelPageDown, SelPageLeft, SelPageRight, SelPageTop, SelPageBottom, SelTextStart, SelTextEnd, SelGotoXY,
    SelFirstChar, SelLastChar, SelLeftUp, ColLeft = 201, ColRight, ColUp, ColDown, ColWordLeft, ColWordRight,
    ColLineStart, ColLineEnd, ColPageUp, ColPageDown, ColPageLeft, ColPageRight, ColPageTop, ColPageBottom,
    ColTextStart, ColTextEnd, ColGotoXY, ColFirstChar, ColLastChar, ColLeftUp,
    Copy = 301, Cut, Paste, Undo, Redo, SelectAll, ClearSelection, CopyAsRTF,
    // `TSyntaxMemo::RunScroll` uses the distance from ScrollUp as an index into its table of
    // steps, so this order is tied to that table.
    ScrollUp = 311, ScrollDown, ScrollLeft, ScrollRight, ScrollPageUp, ScrollPageDown, ScrollPageLeft,
    ScrollPageRight, ScrollToBegin, ScrollToEnd, ScrollToLeft, ScrollToRight,
    BackDeleteChar = 331, DeleteChar, DeleteWord, BackDeleteWord, DeleteToLineBegin, DeleteToLineEnd, DeleteLine,
    ClearAll, NewLine, BreakLine, InsertChar, InsertString, Indent = 350, Unindent, Tab, InsertTabChar,
    WordUpperCase = 360, WordLowerCase, WordToggleCase, WordTitleCase,
    UpperCase = 365, LowerCase, ToggleCase, TitleCase, InsertMode = 371, OverwriteMode, ToggleInsertMode,
    // NormalSelection, ColumnSelection and LineSelection are turned into a selection mode by their
    // distance from the first.
    NormalSelection, ColumnSelection, LineSelection, GotoBookmark0 = 401, GotoBookmark1, GotoBookmark2, GotoBookmark3,
    GotoBookmark4, GotoBookmark5, GotoBookmark6, GotoBookmark7, GotoBookmark8, GotoBookmark9, ToggleBookmark0,
    ToggleBookmark1, ToggleBookmark2, ToggleBookmark3, ToggleBookmark4, ToggleBookmark5, ToggleBookmark6,
    ToggleBookmark7, ToggleBookmark8, ToggleBookmark9, NextBookmark = 423, PreviousBookmark,
    DropMarker = 430, CollectMarker, SwapMarker, JumpToBracket,
    ToggleCollapse = 520, Collapse, Expand, FullCollapse, FullExpand, CollapseSelection, ToggleCollapseNearest,
    CollapseInSelection, ExpandInSelection, ShowNonPrinted = 530, ToggleWordWrap, ToggleFolding,
    IncrementalSearch = 550, CommentLines = 560, UncommentLines, SortAscending, SortDescending, GotoLine,
    RecordMacro = 570, PlayMacro = 573, PrintPlain = 630, SelectCharacter = 703,
    Load = 1001, Save, CodeTemplate, Print, Preview, Properties, KeywordHelp, Format, CodeCompletion, CodeParameters,
    ToggleComment, Search, SearchNext, Replace, SkipMisprint, SkipAllMisprints, CorrectAllMisprints, SaveAsFavorite,
    ToggleBreakpoint, BreakpointEnabled, BreakpointProperties, AddToDictionary, CorrectWith,
    FindInExplorer = 1963, InsertParameters = 1988, LastExtra = 2000,
};
// clang-format on

inline constexpr int BookmarkCount = 10;

// The sum need not be a named command: Left + 100 is SelLeft, while Left + 30 is the unnamed 31.
constexpr EditorCommand operator+(EditorCommand command, int offset)
{
    return static_cast<EditorCommand>(static_cast<int>(command) + offset);
}

constexpr int operator-(EditorCommand a, EditorCommand b)
{
    return static_cast<int>(a) - static_cast<int>(b);
}

// Both ends count, and so do unnamed numbers between them: BackDeleteChar to TitleCase covers 331
// to 368, 345 included.
constexpr bool IsBetween(EditorCommand command, EditorCommand first, EditorCommand last)
{
    return command >= first && command <= last;
}

} // namespace quillon
