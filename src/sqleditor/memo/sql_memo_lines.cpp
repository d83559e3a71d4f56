/*
 * Keeps the error line, the execution line and the breakpoints as line numbers and draws them as
 * markers. The setters store a number and redraw at once. During an edit, FollowChange only shifts
 * the numbers, change by change, and ChangesDone redraws when all of them are in. Breakpoints can
 * be reached and seen in debug mode alone, though they are stored and moved outside it too.
 * Tooltips over the bands at the left are answered here as well.
 */
#include "foundation/localized_text.h"
#include "sqleditor/memo/sql_memo.h"

#include <QHelpEvent>
#include <QToolTip>

namespace quillon {

void TSQLUniMemo::SetErrorLine(int line)
{
    m_errorLine = line;
    m_errorLineShown = line >= 0;
    ShowLineMarks();
}

// Leaves the line number alone, so a highlight hidden by an edit can be shown again where the line
// is now.
void TSQLUniMemo::SetErrorLineShown(bool value)
{
    m_errorLineShown = value;
    ShowLineMarks();
}

// A line past the end marks the last one: 12 in a text of 10 lines becomes 9. A negative line
// clears the mark and leaves the caret.
void TSQLUniMemo::MarkErrorLine(int line, int column)
{
    if (line >= 0)
        SetCaret(column, line);
    SetErrorLine(std::min(line, LineCount() - 1));
}

void TSQLUniMemo::SetExecutionLine(int line)
{
    m_executionLine = line;
    ShowLineMarks();
}

void TSQLUniMemo::ShowExecutionLine(int line, int column)
{
    if (line >= 0 && column >= 0)
        SetCaret(column, line);
    SetExecutionLine(line);
}

void TSQLUniMemo::ShowLineMarks()
{
    const auto lines = [](int line) { return line < 0 ? QList<int>() : QList<int>{line}; };
    ShowMarkerOn(memo::ErrorLine, lines(ErrorLineShown() ? m_errorLine : -1));
    ShowMarkerOn(memo::ExecutionLine, lines(m_executionLine));
    ShowMarkerOn(memo::ExecutionPoint, lines(m_executionLine));
}

// Leaving debug mode keeps the breakpoints, so they are shown again when it returns.
void TSQLUniMemo::SetDebugMode(bool value)
{
    m_debugMode = value;
    SetBreakpointBandVisible(value);
    ShowBreakpoints();
}

// A breakpoint already on the line is returned as it is, without taking on `state`. The pointer
// survives later additions, as the list holds pointers, but not ClearBreakpoints. Redrawing for
// each of 1000 available ones would visit 1 + 2 + ... + 1000, about 500,000 entries, hence the
// single marker for those.
TBreakpoint* TSQLUniMemo::AddBreakpoint(int line, BreakpointState state)
{
    if (!m_debugMode || GetBreakpoint(line))
        return GetBreakpoint(line);
    TBreakpoint& added = *m_breakpoints.emplace_back(std::make_unique<TBreakpoint>());
    added.Line = line;
    added.SetState(state);
    // The debugger adds one for every line of a unit.
    if (state > BreakpointState::Available)
        ShowBreakpoints();
    else
        Send(SCI_MARKERADD, line, memo::AvailableBreakpoint);
    return &added;
}

TBreakpoint* TSQLUniMemo::GetBreakpoint(int line) const
{
    const auto found = std::ranges::find(m_breakpoints, line, &TBreakpoint::Line);
    return m_debugMode && found != m_breakpoints.end() ? found->get() : nullptr;
}

void TSQLUniMemo::ClearBreakpoints()
{
    if (!m_debugMode)
        return;
    m_breakpoints.clear();
    ShowBreakpoints();
}

// Needs a breakpoint on the line, if only an available one. Available becomes set; set or disabled
// becomes available again, so the object outlives its "deletion".
void TSQLUniMemo::ToggleBreakpoint(int line)
{
    TBreakpoint* breakpoint = GetBreakpoint(line);
    if (!breakpoint)
        return;
    const bool setting = breakpoint->State() == BreakpointState::Available;
    bool accept = true;
    (setting ? OnSetBreakpoint : OnDeleteBreakpoint)(*breakpoint, accept);
    // The handler may have cleared or replaced the breakpoint; comparing the pointers finds that
    // out without touching an object that may be gone.
    if (!accept || GetBreakpoint(line) != breakpoint)
        return;
    breakpoint->SetState(setting ? BreakpointState::Set : BreakpointState::Available);
    ShowBreakpoints();
    OnSetBreakpointStyle(*breakpoint);
}

void TSQLUniMemo::ToggleBreakpointEnabled(int line)
{
    TBreakpoint* breakpoint = GetBreakpoint(line);
    // Relies on the order of the states: Available lies below Set, and Disabled must not.
    if (!breakpoint || breakpoint->State() < BreakpointState::Set)
        return;
    breakpoint->SetState(breakpoint->State() == BreakpointState::Set ? BreakpointState::Disabled
                                                                     : BreakpointState::Set);
    ShowBreakpoints();
    OnSetBreakpointStyle(*breakpoint);
}

// Draws from scratch what the list holds. Outside debug mode the line lists stay empty, which
// removes the markers, and a breakpoint whose line was deleted has line -1 and is passed over.
void TSQLUniMemo::ShowBreakpoints()
{
    QMap<BreakpointState, QList<int>> lines;
    for (const auto& breakpoint : m_breakpoints) {
        if (m_debugMode && breakpoint->Line >= 0)
            lines[std::max(breakpoint->State(), BreakpointState::Available)] << breakpoint->Line;
    }
    // AddBreakpoint sets this marker directly, past ShowMarkerOn, so it is also deleted directly
    // once no available breakpoint is left.
    if (lines[BreakpointState::Available].isEmpty())
        Send(SCI_MARKERDELETEALL, memo::AvailableBreakpoint);
    ShowMarkerOn(memo::AvailableBreakpoint, lines[BreakpointState::Available]);
    ShowMarkerOn(memo::Breakpoint, lines[BreakpointState::Set]);
    ShowMarkerOn(memo::BreakpointLine, lines[BreakpointState::Set]);
    ShowMarkerOn(memo::DisabledBreakpoint, lines[BreakpointState::Disabled]);
    ShowMarkerOn(memo::DisabledBreakpointLine, lines[BreakpointState::Disabled]);
}

void TSQLUniMemo::FollowChange(const TTextChange& change)
{
    TSyntaxMemo::FollowChange(change);
    m_errorLineShown = false;
    if (change.IsWholeText())
        m_errorLine = -1;
    // An edit that keeps the number of lines, such as typing a word, moves no line.
    if (change.LineDelta == 0)
        return;
    if (m_errorLine >= 0)
        m_errorLine = change.FollowLine(m_errorLine);
    m_executionLine = change.FollowLine(m_executionLine);
    for (const auto& breakpoint : m_breakpoints)
        breakpoint->Line = change.FollowLine(breakpoint->Line);
}

void TSQLUniMemo::ChangesDone(const std::vector<TTextChange>& changes)
{
    TSyntaxMemo::ChangesDone(changes);
    // The hot link holds places from before the edit.
    SetHotLink(-1);
    ShowLineMarks();
    if (!m_breakpoints.empty())
        ShowBreakpoints();
}

QString TSQLUniMemo::GutterHint(QPoint point) const
{
    const int line = LineOf(PosAtPoint(point));
    // The bands lie side by side, so their widths add up. If they were 16, 40 and 16 wide, x = 10
    // would give the breakpoint's condition, x = 60 the bookmarks and x = 80 nothing.
    if (point.x() < BandWidth(memo::BreakpointBand))
        return GetBreakpoint(line) ? GetBreakpoint(line)->Condition : QString();
    QStringList hints;
    if (point.x() < BandWidth(memo::BreakpointBand) + BandWidth(memo::LineNumberBand) + BandWidth(memo::BookmarkBand)) {
        for (const int number : BookmarksOnLine(line))
            hints << Tr("Bookmark %d", number);
    }
    return hints.join(u'\n');
}

bool TSQLUniMemo::viewportEvent(QEvent* event)
{
    // An empty hint hides a tooltip that is still showing.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), GutterHint(help->pos()), viewport());
        return true;
    }
    if (event->type() == QEvent::Leave && m_hotLink)
        SetHotLink(-1);
    return TSyntaxMemo::viewportEvent(event);
}

} // namespace quillon
