#pragma once

// The numbers by which the editing component knows the editor's gutter bands, line markers and text marks.

namespace quillon::memo {

enum Band { BreakpointBand, LineNumberBand, BookmarkBand, LineStateBand, FoldingBand, BandCount };

/// A later one is drawn over an earlier one.
enum Marker {
    FirstBookmark = 0,
    Bag = 10,
    ChangedLine,
    SavedLine,
    HiddenLines,
    AvailableBreakpoint,
    Breakpoint,
    DisabledBreakpoint,
    ExecutionPoint,
    BreakpointLine,
    DisabledBreakpointLine,
    ExecutionLine,
    ErrorLine,
};

/// Each takes three indicators: for the colour of the text, its background and its underline.
enum Mark { LinkMark = 8, AliasMark = 11, VariableMark = 14, MisprintMark = 17, HotLinkMark = 20, SearchMark = 23 };
inline constexpr int IndicatorsOfMark = 3;
inline constexpr int StackMarkerIndicator = 26;
/// Colours lines under their text, each with a colour of its own.
inline constexpr int LineTintIndicator = 27;
/// Colours the text of the lines that a breakpoint, the execution point or an error marks.
inline constexpr int MarkedLineTextIndicator = 28;

} // namespace quillon::memo
