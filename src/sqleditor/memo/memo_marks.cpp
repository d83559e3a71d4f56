/*
 * Keeps the marks of the memo in step with its text. Bookmarks and stack markers are byte
 * positions in m_bookmarks and m_markers, and what is seen of them are Scintilla markers and
 * indicators drawn from these. An edit passes through BeforeDeletion while the old text still
 * stands, FollowChange moves the kept positions once it has happened, and ChangesDone redraws when
 * the whole edit is over. CaretMoved then adjusts what depends on the caret and the selection.
 */
#include "sqleditor/memo/syntax_memo.h"

namespace quillon {
namespace {

using Command = EditorCommand;

/// A larger insertion gets its line state on this many lines only.
constexpr int MostMarkedLines = 5000;

} // namespace

// Returns false for a command that is none of its own. Bookmark numbers are the distance to the
// first command of a run, so those commands must stay consecutive: GotoBookmark3 - GotoBookmark0
// gives 3.
bool TSyntaxMemo::RunNavigation(EditorCommand command)
{
    if (IsBetween(command, Command::GotoBookmark0, Command::GotoBookmark9)) {
        if (BookmarkExists(command - Command::GotoBookmark0))
            SetCaretPos(BookmarkPos(command - Command::GotoBookmark0));
    } else if (IsBetween(command, Command::ToggleBookmark0, Command::ToggleBookmark9)) {
        const int number = command - Command::ToggleBookmark0;
        const bool isHere = BookmarksOnLine(CaretY()).contains(number);
        SetBookmarkPos(number, isHere ? -1 : CaretPos());
        if (!isHere)
            OnMarkSet(CaretPos(), number);
    } else if (command == Command::NextBookmark || command == Command::PreviousBookmark) {
        GotoNeighbourBookmark(command == Command::NextBookmark);
    } else if (command == Command::DropMarker) {
        DropMarker(CaretPos());
        OnMarkSet(CaretPos(), -1);
    } else if (command == Command::CollectMarker || command == Command::SwapMarker) {
        // The target is taken before the caret position is pushed; the other way round, a swap
        // would only get the caret's own position back.
        const TDocPos target = m_markers.takeLast();
        if (command == Command::SwapMarker)
            m_markers << CaretPos();
        ShowStackMarkers();
        SetCaretPos(target);
    } else if (command == Command::JumpToBracket) {
        if (const TDocPos other = BracketAtCaret() < 0 ? -1 : Send(SCI_BRACEMATCH, BracketAtCaret()); other >= 0)
            SetCaretPos(other);
    } else if (command == Command::GotoLine) {
        if (OnGetLineNumber)
            GotoLine(OnGetLineNumber(CaretY() + 1, LineCount()) - 1);
    } else if (command == Command::IncrementalSearch) {
        StartIncSearch();
    } else {
        return false;
    }
    return true;
}

void TSyntaxMemo::GotoNeighbourBookmark(bool next)
{
    // Next: the lowest number after the caret, else bookmark 0. Previous: the highest number before it, else none.
    const TDocPos caret = CaretPos();
    // Bookmarks are tried by number, not by distance: with the caret at 50, bookmark 1 at 200 and
    // bookmark 2 at 80, next goes to 200.
    for (int step = 0; step < BookmarkCount; ++step) {
        const int number = next ? step : BookmarkCount - 1 - step;
        if (BookmarkExists(number) && (next ? m_bookmarks[number] > caret : m_bookmarks[number] < caret))
            return SetCaretPos(m_bookmarks[number]);
    }
    if (next && BookmarkExists(0))
        SetCaretPos(m_bookmarks[0]);
}

void TSyntaxMemo::SetBookmarkPos(int number, TDocPos position)
{
    // A position of -1 passes through min unchanged and so clears the bookmark; one behind the
    // text is drawn back to its end.
    m_bookmarks.at(number) = std::min(position, EndPos());
    ShowBookmarks();
}

QList<int> TSyntaxMemo::BookmarksOnLine(int line) const
{
    QList<int> numbers;
    for (int number = 0; number < BookmarkCount; ++number) {
        if (BookmarkExists(number) && LineOf(BookmarkPos(number)) == line)
            numbers << number;
    }
    return numbers;
}

int TSyntaxMemo::SelectionBagLine() const
{
    const auto [first, last] = SelectedLines();
    return last > first ? (first + last) / 2 : -1;
}

void TSyntaxMemo::ShowBookmarks()
{
    m_selectionBagLine = SelectionBagLine();
    QList<int> bags;
    if (m_selectionBagLine >= 0)
        bags << m_selectionBagLine;
    for (int number = 0; number < BookmarkCount; ++number) {
        QList<int> lines;
        if (BookmarkExists(number)) {
            const int line = LineOf(BookmarkPos(number));
            if (!bags.contains(line))
                (BookmarksOnLine(line).size() > 1 ? bags : lines) << line;
        }
        ShowMarkerOn(memo::Marker(memo::FirstBookmark + number), lines);
    }
    ShowMarkerOn(memo::Bag, bags);
}

// Makes the given lines the ones that carry the marker. They must not repeat, because their number
// is compared with the count of the last call; if it is equal and the lines carry the marker
// already, nothing is sent or repainted.
void TSyntaxMemo::ShowMarkerOn(memo::Marker marker, const QList<int>& lines)
{
    qsizetype& count = m_markerCounts[marker];
    if (count == lines.size() && std::ranges::all_of(lines, [&](int line) { return HasLineMarker(line, marker); }))
        return;
    count = lines.size();
    Send(SCI_MARKERDELETEALL, marker);
    for (const int line : lines)
        Send(SCI_MARKERADD, line, marker);
    if (std::ranges::any_of(m_lineMarkColors, [marker](const auto& mark) { return mark.first == marker; })) {
        ShowMarkedLineText();
        ShowCurrentLine();
    }
}

// Paints the text colour of marked lines anew, as an indicator whose value is the colour. Clearing
// and filling both act on the current indicator, so that is chosen first.
void TSyntaxMemo::ShowMarkedLineText()
{
    Send(SCI_SETINDICATORCURRENT, memo::MarkedLineTextIndicator);
    if (std::exchange(m_hasMarkedLineText, false))
        Send(SCI_INDICATORCLEARRANGE, 0, EndPos());
    // A later mark is drawn over an earlier one, so it is painted last.
    for (const auto& [marker, colors] : m_lineMarkColors) {
        // The count may only be too high, once lines went with their markers.
        if (!colors.Text.isValid() || m_markerCounts.value(marker) == 0)
            continue;
        for (int line = 0; (line = Send(SCI_MARKERNEXT, line, 1 << marker)) >= 0; ++line) {
            const TDocPos start = Send(SCI_POSITIONFROMLINE, line);
            Send(SCI_SETINDICATORVALUE, SC_INDICVALUEBIT | TColor::FromQColor(colors.Text).Value);
            Send(SCI_INDICATORFILLRANGE, start, Send(SCI_GETLINEENDPOSITION, line) - start);
            m_hasMarkedLineText = true;
        }
    }
}

// Reads the text colour back from the painted indicator and the background from the markers, where
// the last entry with a valid colour wins. A marked line without characters has nothing painted
// and so gives no text colour.
TSyntaxMemo::MarkedLineColors TSyntaxMemo::MarkedLineColorsOf(int line) const
{
    MarkedLineColors shown;
    const int value = Send(SCI_INDICATORVALUEAT, memo::MarkedLineTextIndicator, Send(SCI_POSITIONFROMLINE, line));
    // A painted value has SC_INDICVALUEBIT set, so even black, whose colour bits are 0, differs
    // from no colour.
    if (value != 0)
        shown.Text = TColor(value & SC_INDICVALUEMASK).ToQColor();
    for (const auto& [marker, colors] : m_lineMarkColors) {
        if (HasLineMarker(line, marker) && colors.Background.isValid())
            shown.Background = colors.Background;
    }
    return shown;
}

void TSyntaxMemo::ShowCurrentLine()
{
    // The component draws the current line over any line background, which would hide the mark of that line.
    const int marks = Send(SCI_MARKERGET, LineOf(CaretPos()));
    const bool marked = std::ranges::any_of(m_lineMarkColors, [marks](const auto& mark) {
        return (marks >> mark.first & 1) != 0 && mark.second.Background.isValid();
    });
    Send(SCI_SETCARETLINEVISIBLE, m_currentLineEnabled && !m_plain && isEnabled() && !marked);
}

// Tints the line up to the start of the next, line break included; an invalid colour only removes
// the tint. The colour is the indicator's value, so one indicator serves lines of different
// colours.
void TSyntaxMemo::SetLineTint(int line, const QColor& color)
{
    Send(SCI_INDICSETSTYLE, memo::LineTintIndicator, INDIC_FULLBOX);
    Send(SCI_INDICSETFLAGS, memo::LineTintIndicator, SC_INDICFLAG_VALUEBEFORE);
    Send(SCI_INDICSETUNDER, memo::LineTintIndicator, true);
    Send(SCI_INDICSETALPHA, memo::LineTintIndicator, 255);
    Send(SCI_INDICSETOUTLINEALPHA, memo::LineTintIndicator, 255);
    Send(SCI_SETINDICATORCURRENT, memo::LineTintIndicator);
    const TDocPos start = Send(SCI_POSITIONFROMLINE, line);
    const TDocPos length = Send(SCI_POSITIONFROMLINE, line + 1) - start;
    if (start < 0 || length <= 0)
        return;
    Send(SCI_INDICATORCLEARRANGE, start, length);
    if (!color.isValid())
        return;
    Send(SCI_SETINDICATORVALUE, SC_INDICVALUEBIT | TColor::FromQColor(color).Value);
    Send(SCI_INDICATORFILLRANGE, start, length);
}

QColor TSyntaxMemo::LineTint(int line) const
{
    const int value = Send(SCI_INDICATORVALUEAT, memo::LineTintIndicator, Send(SCI_POSITIONFROMLINE, line));
    if (value == 0)
        return {};
    // Red sits in the low byte: 0x0080FF gives red 255, green 128, blue 0.
    const int bgr = value & SC_INDICVALUEMASK;
    return QColor(bgr & 0xFF, bgr >> 8 & 0xFF, bgr >> 16 & 0xFF);
}

void TSyntaxMemo::ClearLineTints()
{
    Send(SCI_SETINDICATORCURRENT, memo::LineTintIndicator);
    Send(SCI_INDICATORCLEARRANGE, 0, Send(SCI_GETLENGTH));
}

void TSyntaxMemo::DropMarker(TDocPos position)
{
    m_markers << position;
    ShowStackMarkers();
}

void TSyntaxMemo::ShowStackMarkers()
{
    Send(SCI_SETINDICATORCURRENT, memo::StackMarkerIndicator);
    Send(SCI_INDICATORCLEARRANGE, 0, EndPos());
    // A marker covers one byte, so one at the very end is shown on the last byte: in a text of 10
    // bytes, position 10 is drawn at 9.
    for (const TDocPos position : m_markers)
        Send(SCI_INDICATORFILLRANGE, std::max(0, std::min(position, EndPos() - 1)), 1);
}

// A mark consists of IndicatorsOfMark indicators numbered on from its own value, which are filled
// or cleared together.
void TSyntaxMemo::PaintMark(memo::Mark mark, TDocPos start, TDocPos end, bool on)
{
    for (int part = 0; part < memo::IndicatorsOfMark; ++part) {
        Send(SCI_SETINDICATORCURRENT, mark + part);
        Send(on ? SCI_INDICATORFILLRANGE : SCI_INDICATORCLEARRANGE, start, end - start);
    }
}

void TSyntaxMemo::FollowChange(const TTextChange& change)
{
    // No position can be followed into a replaced text. The counts are emptied along with the
    // markers, or ShowMarkerOn would compare with markers that are gone.
    if (change.IsWholeText()) {
        m_bookmarks.fill(-1);
        m_markers.clear();
        m_markerCounts.clear();
        Send(SCI_MARKERDELETEALL, -1);
        return;
    }
    for (TDocPos& place : m_bookmarks) {
        // A bookmark at the start of a line goes down with it.
        const bool pushed = place == change.Position && change.AtLineStart && change.LineDelta > 0;
        place = pushed ? place + change.Bytes : change.Follow(place);
    }
    for (TDocPos& place : m_markers)
        place = change.Follow(place);
}

void TSyntaxMemo::BeforeDeletion(TDocPos start, TDocPos end)
{
    // The component moves the marks of deleted lines onto the line that stays, one more each time, so that line would
    // gather the changed-line marks of every deletion. It gets its own mark once the change is done.
    const int mask = 1 << memo::ChangedLine | 1 << memo::SavedLine;
    const int last = LineOf(end);
    for (int line = LineOf(start) + 1; (line = Send(SCI_MARKERNEXT, line, mask)) >= 0 && line <= last; ++line) {
        Send(SCI_MARKERDELETE, line, memo::ChangedLine);
        Send(SCI_MARKERDELETE, line, memo::SavedLine);
    }
}

void TSyntaxMemo::ChangesDone(const std::vector<TTextChange>& changes)
{
    for (const TTextChange& change : changes) {
        if (change.IsWholeText() || BandWidth(memo::LineStateBand) == 0)
            continue;
        const int last = change.Line + std::clamp(change.LineDelta, 0, MostMarkedLines);
        for (int line = change.Line; line <= last; ++line) {
            if (!HasLineMarker(line, memo::ChangedLine)) {
                Send(SCI_MARKERDELETE, line, memo::SavedLine);
                Send(SCI_MARKERADD, line, memo::ChangedLine);
            }
        }
    }
    if (std::exchange(m_hasSearchMarks, false))
        PaintMark(memo::SearchMark, 0, EndPos(), false);
    if (!m_markers.isEmpty())
        ShowStackMarkers();
    ShowBookmarks();
    ShowMarkedLineText();
    if (QString::number(LineCount()).size() != m_lineNumberDigits)
        SizeGutter();
}

void TSyntaxMemo::MarkSaved()
{
    if (!m_general.Options->Contains(TSyntaxMemoOption::soUndoAfterSave))
        ClearUndo();
    SetSavePoint();
    // The saved marks are set before the changed ones are deleted, since those tell which lines to
    // mark.
    for (int line = 0; (line = Send(SCI_MARKERNEXT, line, 1 << memo::ChangedLine)) >= 0; ++line)
        Send(SCI_MARKERADD, line, memo::SavedLine);
    Send(SCI_MARKERDELETEALL, memo::ChangedLine);
}

TDocPos TSyntaxMemo::BracketAtCaret() const
{
    for (const TDocPos position : {CaretPos(), CaretPos() - 1}) {
        if (position >= 0
            && std::string_view("()[]").find(char(Send(SCI_GETCHARAT, position))) != std::string_view::npos)
            return position;
    }
    return -1;
}

// Finds the partner by counting depth: from the first bracket of (a(b)) it runs 1, 2, 1, 0 and
// stops at the last. Only brackets of the same style count, so one styled as a comment does not
// close one styled as code.
void TSyntaxMemo::MarkMatchingBracket()
{
    const TDocPos bracket = BracketAtCaret();
    TDocPos other = -1;
    if (bracket >= 0) {
        // The component would search the whole text for the partner of a bracket that has just been opened.
        constexpr int Reach = 20000;
        const int own = Send(SCI_GETCHARAT, bracket);
        const int partner = own == '(' ? ')' : own == ')' ? '(' : own == '[' ? ']' : '[';
        const int step = partner > own ? 1 : -1;
        const int style = Send(SCI_GETSTYLEAT, bracket);
        const TDocPos start = std::max(0, bracket - Reach);
        // Text behind SCI_GETENDSTYLED has no current style to compare, so the search does not go
        // beyond it.
        const std::string_view near = Bytes(start, std::min(bracket + Reach, Send(SCI_GETENDSTYLED)));
        for (int at = bracket - start, depth = 0; other < 0 && at >= 0 && at < int(near.size()); at += step) {
            if ((near[at] == own || near[at] == partner) && Send(SCI_GETSTYLEAT, start + at) == style
                && (depth += near[at] == own ? 1 : -1) == 0)
                other = start + at;
        }
    }
    Send(SCI_BRACEHIGHLIGHT, other < 0 ? -1 : bracket, other);
}

void TSyntaxMemo::CaretMoved()
{
    ShowCurrentLine();
    if (SelectionBagLine() != m_selectionBagLine)
        ShowBookmarks();
}

} // namespace quillon
