/*
 * Sets up the editing component and carries out editor commands on it. `ExecCommand` is the way
 * in: it checks availability, records the command while a macro is being recorded, offers it to
 * `OnExecuteCommand`, and otherwise passes it to `Run`. `Run` sends moves to `Move` and tries the
 * other groups in turn until one returns true. `m_commandDepth` tells commands given from outside
 * from those started by another command.
 */
#include "sqleditor/memo/syntax_memo.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

using enum EditorCommand;
using Sci = QsciScintillaBase;

constexpr int SelectingOffset = SelLeft - Left;

/// A move as the component knows it: plain, selecting, and selecting a column (0 where it has none).
struct TNativeMove {
    EditorCommand Move;
    unsigned Messages[3];
};

constexpr TNativeMove NativeMoves[] = {
    {Left, {Sci::SCI_CHARLEFT, Sci::SCI_CHARLEFTEXTEND, Sci::SCI_CHARLEFTRECTEXTEND}},
    {LeftUp, {Sci::SCI_CHARLEFT, Sci::SCI_CHARLEFTEXTEND, 0}},
    {Right, {Sci::SCI_CHARRIGHT, Sci::SCI_CHARRIGHTEXTEND, Sci::SCI_CHARRIGHTRECTEXTEND}},
    {Up, {Sci::SCI_LINEUP, Sci::SCI_LINEUPEXTEND, Sci::SCI_LINEUPRECTEXTEND}},
    {Down, {Sci::SCI_LINEDOWN, Sci::SCI_LINEDOWNEXTEND, Sci::SCI_LINEDOWNRECTEXTEND}},
    {WordLeft, {Sci::SCI_WORDLEFT, Sci::SCI_WORDLEFTEXTEND, 0}},
    {WordRight, {Sci::SCI_WORDRIGHT, Sci::SCI_WORDRIGHTEXTEND, 0}},
    {LineStart, {Sci::SCI_HOME, Sci::SCI_HOMEEXTEND, Sci::SCI_HOMERECTEXTEND}},
    {LineEnd, {Sci::SCI_LINEEND, Sci::SCI_LINEENDEXTEND, Sci::SCI_LINEENDRECTEXTEND}},
    {PageUp, {Sci::SCI_PAGEUP, Sci::SCI_PAGEUPEXTEND, Sci::SCI_PAGEUPRECTEXTEND}},
    {PageDown, {Sci::SCI_PAGEDOWN, Sci::SCI_PAGEDOWNEXTEND, Sci::SCI_PAGEDOWNRECTEXTEND}},
    {TextStart, {Sci::SCI_DOCUMENTSTART, Sci::SCI_DOCUMENTSTARTEXTEND, 0}},
    {TextEnd, {Sci::SCI_DOCUMENTEND, Sci::SCI_DOCUMENTENDEXTEND, 0}},
};

enum MoveForm { Moving, Selecting, SelectingColumn };

// SelectAll lies between Redo and ClearSelection and leaves the text alone, so the first range
// stops short of it.
bool ChangesText(EditorCommand command)
{
    return IsBetween(command, Cut, Redo) || command == ClearSelection || IsBetween(command, BackDeleteChar, TitleCase)
           || IsBetween(command, CommentLines, SortDescending) || command == EditorCommand::Format;
}

} // namespace

TSyntaxMemo::TSyntaxMemo(QWidget* parent) : TMemoText(parent)
{
    m_bookmarks.fill(-1);
    // Drops the component's own key bindings, which would otherwise act beside the key schemes.
    Send(SCI_CLEARALLCMDKEYS);
    Send(SCI_USEPOPUP, false);
    // Starts at the least width and lets tracking widen it to the longest line shown, so there is
    // no empty space to scroll through.
    Send(SCI_SETSCROLLWIDTH, 1);
    Send(SCI_SETSCROLLWIDTHTRACKING, true);
    Send(SCI_SETADDITIONALSELECTIONTYPING, true);
    Send(SCI_SETMULTIPASTE, SC_MULTIPASTE_EACH);
    Send(SCI_SETRECTANGULARSELECTIONMODIFIER, SCMOD_ALT);
    Send(SCI_SETVISIBLEPOLICY, VISIBLE_SLOP, 3);
    Send(SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_SHOW | SC_AUTOMATICFOLD_CHANGE);
    Send(SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
    static const TEditorProperties defaults;
    ApplyProperties(defaults);
}

bool TSyntaxMemo::IsCommandAvailable(EditorCommand command) const
{
    if (command <= None || (ReadOnly() && ChangesText(command)) || (OnCheckCommand && !OnCheckCommand(command)))
        return false;
    switch (command) {
    case Copy:
    case Cut:
    case CopyAsRTF:
        return HaveSelection();
    case EditorCommand::Undo:
        return CanUndo();
    case EditorCommand::Redo:
        return CanRedo();
    case CollectMarker:
    case SwapMarker:
        return !m_markers.isEmpty();
    case PlayMacro:
        return HasMacro();
    default:
        return true;
    }
}

bool TSyntaxMemo::ExecCommand(EditorCommand command, const QVariant& data)
{
    if (!IsCommandAvailable(command))
        return false;
    // Commands started by another command are left out, as they run again with it on playback.
    // RecordMacro is left out so that ending the recording is no step.
    if (m_recording && m_commandDepth == 0 && command != RecordMacro)
        m_macro.append({command, data});
    {
        // The depth is restored at the end of this block, also on an exception, so `Settle` runs
        // at the caller's depth.
        const QScopedValueRollback nested(m_commandDepth, m_commandDepth + 1);
        bool handled = false;
        OnExecuteCommand(command, handled);
        if (!handled)
            Run(command, data);
    }
    Settle();
    return true;
}

void TSyntaxMemo::Run(EditorCommand command, const QVariant& data)
{
    if (command <= ColLeftUp)
        Move(command, data);
    else if (command == RecordMacro || command == PlayMacro)
        RunMacro(command);
    else if (!RunEdit(command, data) && !RunScroll(command) && !RunMode(command) && !RunFolding(command)
             && !RunNavigation(command))
        ExecuteCommand(command, data);
}

void TSyntaxMemo::RunMacro(EditorCommand command)
{
    if (command == PlayMacro) {
        const TEdit edit(*this);
        // Walks a copy of the list, so a step that changes `m_macro` cannot upset the loop. The
        // steps run at a depth above 0 and are not recorded again.
        for (const TMacroStep& step : QList(m_macro))
            ExecCommand(step.Command, step.Data);
        return;
    }
    m_recording = !m_recording;
    if (m_recording)
        m_macro.clear();
    OnMacroChange();
}

void TSyntaxMemo::Move(EditorCommand command, const QVariant& data)
{
    // SelRight is 102: 102 / 100 gives Selecting, and 102 - 100 gives Right.
    int form = (command - None) / SelectingOffset;
    const EditorCommand move = command + -form * SelectingOffset;
    // The selection mode then overrides the form: column mode turns Selecting into
    // SelectingColumn, and with `msNone` every move is plain.
    if (form == Selecting && SelectMode == TSyntSelectionMode::msColumn)
        form = SelectingColumn;
    else if (SelectMode == TSyntSelectionMode::msNone)
        form = Moving;

    if (form == Selecting && SelectMode == TSyntSelectionMode::msLine) {
        const TDocPos anchor = Send(SCI_GETANCHOR);
        const TDocPos target = MoveTarget(move, data);
        const bool partOfLine = target > anchor && target != LineStart(LineOf(target));
        Send(SCI_SETSEL, LineStart(LineOf(anchor)), LineStart(LineOf(target) + (partOfLine ? 1 : 0)));
        return;
    }
    const auto* native = std::ranges::find(NativeMoves, move, &TNativeMove::Move);
    // A message of 0 means that the component has no such form, as for WordLeft with a column; the
    // target is then worked out below.
    if (native != std::end(NativeMoves) && native->Messages[form] != 0) {
        Send(native->Messages[form]);
        return;
    }
    // Read before `MoveTarget`, which may empty the selection and move the caret.
    const TDocPos anchor = Send(Send(SCI_SELECTIONISRECTANGLE) ? SCI_GETRECTANGULARSELECTIONANCHOR : SCI_GETANCHOR);
    const TDocPos target = MoveTarget(move, data);
    SelectPos(form == Moving ? target : anchor, target);
    if (form == SelectingColumn) {
        Send(SCI_SETRECTANGULARSELECTIONANCHOR, anchor);
        Send(SCI_SETRECTANGULARSELECTIONCARET, target);
    }
}

int TSyntaxMemo::PageColumns() const
{
    // One limit of 1 prevents a division by zero, the other keeps a page at one column or more.
    // 800 pixels at 8 each make 100 columns.
    const int width = int(SendScintilla(SCI_TEXTWIDTH, static_cast<uintptr_t>(STYLE_DEFAULT), "0"));
    return std::max(1, viewport()->width() / std::max(1, width));
}

TDocPos TSyntaxMemo::MoveTarget(EditorCommand move, const QVariant& data)
{
    const int line = CaretY();
    const int top = Send(SCI_GETFIRSTVISIBLELINE);
    switch (move) {
    case PageLeft:
        return PosOf(std::max(0, CaretX() - PageColumns()), line);
    case PageRight:
        return PosOf(CaretX() + PageColumns(), line);
    case PageTop:
        return PosOf(CaretX(), Send(SCI_DOCLINEFROMVISIBLE, top));
    case PageBottom:
        return PosOf(CaretX(), Send(SCI_DOCLINEFROMVISIBLE, top + Send(SCI_LINESONSCREEN) - 1));
    case FirstChar:
        return Send(SCI_GETLINEINDENTPOSITION, line);
    case LastChar:
        // In a blank line nothing is found, and npos + 1 wraps to 0, the start of the line. For
        // "ab" and two blanks the offset is 1 + 1 = 2.
        return LineStart(line) + TDocPos(Bytes(LineStart(line), LineEnd(line)).find_last_not_of(" \t") + 1);
    case GotoXY:
        return data.isValid() ? PosOf(data.toPoint().x(), data.toPoint().y()) : CaretPos();
    default:
        Send(SCI_SETEMPTYSELECTION, CaretPos());
        if (const auto* native = std::ranges::find(NativeMoves, move, &TNativeMove::Move);
            native != std::end(NativeMoves))
            Send(native->Messages[Moving]);
        return CaretPos();
    }
}

bool TSyntaxMemo::RunScroll(EditorCommand command)
{
    if (!IsBetween(command, ScrollUp, ScrollToRight))
        return false;
    const int rows = Send(SCI_LINESONSCREEN);
    const int columns = PageColumns();
    // Columns and lines, in the order of the commands.
    const QPoint steps[] = {{0, -1},       {0, 1},       {-1, 0},           {1, 0},          {0, -rows}, {0, rows},
                            {-columns, 0}, {columns, 0}, {0, -LineCount()}, {0, LineCount()}};
    // These two come last in the range and have no entry in `steps`, so they must be caught before
    // the lookup.
    if (command == ScrollToLeft)
        Send(SCI_SETXOFFSET, 0);
    else if (command == ScrollToRight)
        Send(SCI_SETXOFFSET, std::max(0, Send(SCI_GETSCROLLWIDTH) - viewport()->width() / 2));
    else
        Send(SCI_LINESCROLL, steps[command - ScrollUp].x(), steps[command - ScrollUp].y());
    return true;
}

bool TSyntaxMemo::RunMode(EditorCommand command)
{
    if (IsBetween(command, InsertMode, ToggleInsertMode)) {
        SetReplaceMode(command == ToggleInsertMode ? !ReplaceMode() : command == OverwriteMode);
    } else if (IsBetween(command, NormalSelection, LineSelection)) {
        SelectMode = static_cast<TSyntSelectionMode>(int(TSyntSelectionMode::msNormal) + (command - NormalSelection));
    } else if (command == ShowNonPrinted) {
        const bool show = !Send(SCI_GETVIEWEOL);
        Send(SCI_SETVIEWEOL, show);
        Send(SCI_SETVIEWWS, show ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE);
    } else if (command == ToggleWordWrap) {
        SetWordWrap(!WordWrap());
    } else if (command == ToggleFolding) {
        SetCodeFolding(!m_general.CodeFolding);
    } else {
        return false;
    }
    return true;
}

void TSyntaxMemo::SetCodeFolding(bool on)
{
    m_general.CodeFolding = on;
    // Expands everything, so no text stays hidden once folding is switched off.
    RunFolding(FullExpand);
    SizeGutter();
}

void TSyntaxMemo::Fold(int line, int action)
{
    // The marker tells lines hidden by CollapseSelection from a fold, so they are shown by hand.
    // With the marker on 4 and 5 to 7 hidden, `last` ends at 7, and 4 to 7 are shown.
    if (!HasLineMarker(line, memo::HiddenLines)) {
        if (Send(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG)
            Send(SCI_FOLDLINE, line, action);
    } else if (action != SC_FOLDACTION_CONTRACT) {
        int last = line;
        while (last + 1 < LineCount() && !Send(SCI_GETLINEVISIBLE, last + 1))
            ++last;
        Send(SCI_SHOWLINES, line, last);
        Send(SCI_MARKERDELETE, line, memo::HiddenLines);
    }
}

bool TSyntaxMemo::RunFolding(EditorCommand command)
{
    if (!IsBetween(command, ToggleCollapse, ExpandInSelection))
        return false;
    const auto [first, last] = SelectedLines();
    // Fold levels come from styling, so the text must be styled through the selection before they
    // are read.
    Send(SCI_COLOURISE, Send(SCI_GETENDSTYLED), LineStart(last + 1));
    int line = CaretY();
    switch (command) {
    case FullExpand:
        // A marker left behind would make `Fold` take the line for a collapsed one.
        Send(SCI_MARKERDELETEALL, memo::HiddenLines);
        Send(SCI_FOLDALL, SC_FOLDACTION_EXPAND);
        break;
    case FullCollapse:
        Send(SCI_FOLDALL, SC_FOLDACTION_CONTRACT);
        break;
    case CollapseSelection:
        if (last > first) {
            Send(SCI_SETEMPTYSELECTION, LineEnd(first));
            Send(SCI_HIDELINES, first + 1, last);
            Send(SCI_MARKERADD, first, memo::HiddenLines);
        }
        break;
    case CollapseInSelection:
    case ExpandInSelection:
        for (line = first; line <= last; ++line)
            Fold(line, command == CollapseInSelection ? SC_FOLDACTION_CONTRACT : SC_FOLDACTION_EXPAND);
        break;
    case ToggleCollapseNearest:
        if (!(Send(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG) && Send(SCI_GETFOLDPARENT, line) >= 0)
            line = Send(SCI_GETFOLDPARENT, line);
        [[fallthrough]];
    case ToggleCollapse:
        Fold(line, SC_FOLDACTION_TOGGLE);
        break;
    default:
        Fold(line, command == Collapse ? SC_FOLDACTION_CONTRACT : SC_FOLDACTION_EXPAND);
    }
    return true;
}

} // namespace quillon
