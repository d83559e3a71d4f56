/*
 * Carries search matches, counted in UTF-16 units, over to the byte positions of the memo to
 * highlight or replace them, and runs the incremental search. That search lives in m_incSearch:
 * StartIncSearch fills it, HandleIncSearchKey changes its text and searches again, and
 * StopIncSearch empties it.
 */
#include "sqleditor/memo/syntax_memo.h"

#include <QKeyEvent>

namespace quillon {

TTextRange TSyntaxMemo::SearchSelection() const
{
    const int start = SelStart();
    return {start, GetSelEnd() - start};
}

void TSyntaxMemo::SelectMatch(TTextRange range, bool dropMarker)
{
    Select(int(range.Start), int(range.Length));
    if (dropMarker)
        DropMarker(SelStartPos());
}

namespace {

/// The places of ascending matches, found in one pass.
std::vector<std::pair<TDocPos, TDocPos>> PlacesOf(const TMemoText& memo, std::span<const TTextMatch> matches)
{
    // Each start is counted on from the end of the match before, so matches must not overlap:
    // after one over units 3 to 5, one at 10 is reached by counting 5 units on.
    std::vector<std::pair<TDocPos, TDocPos>> places;
    qsizetype offset = 0;
    TDocPos end = 0;
    for (const TTextMatch& match : matches) {
        const TDocPos start = memo.PosOfOffset(match.Range.Start - offset, end);
        end = memo.PosOfOffset(match.Range.Length, start);
        offset = match.Range.End();
        places.emplace_back(start, end);
    }
    return places;
}

} // namespace

void TSyntaxMemo::HighlightMatches(std::span<const TTextMatch> matches)
{
    PaintMark(memo::SearchMark, 0, EndPos(), false);
    for (const auto& [start, end] : PlacesOf(*this, matches))
        PaintMark(memo::SearchMark, start, end);
    m_hasSearchMarks = !matches.empty();
}

void TSyntaxMemo::ReplaceMatches(std::span<const TTextMatch> matches)
{
    const TEdit edit(*this);
    int shift = 0;
    auto match = matches.begin();
    // The distance between the new end and the old one shifts what follows: replacing bytes 2 to 5
    // by five bytes returns 7 and gives a shift of 2.
    for (const auto& [start, end] : PlacesOf(*this, matches))
        shift = ReplaceRange(start + shift, end + shift, (match++)->Replacement) - end;
}

void TSyntaxMemo::StartIncSearch()
{
    m_incSearch = TIncSearch{{}, CaretPos()};
    OnIncSearchChange(IncSearchState::Started, {});
}

void TSyntaxMemo::StopIncSearch()
{
    if (std::exchange(m_incSearch, std::nullopt))
        OnIncSearchChange(IncSearchState::Stopped, {});
}

// Needs a running search, and returns false for a key it does not use.
bool TSyntaxMemo::HandleIncSearchKey(const QKeyEvent& event)
{
    const QString typed = event.text();
    if (event.key() == Qt::Key_Escape || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        StopIncSearch();
        return true;
    }
    if (event.key() == Qt::Key_Backspace)
        m_incSearch->Text.chop(1);
    else if (!typed.isEmpty() && typed[0].isPrint() && !event.modifiers().testFlag(Qt::ControlModifier))
        m_incSearch->Text += typed;
    else
        return false;
    // Starts from the origin again, not from the last match, so a shortened text finds its earlier
    // match.
    FindIncrementally(m_incSearch->Origin);
    return true;
}

void TSyntaxMemo::FindIncrementally(TDocPos from)
{
    const QString text = m_incSearch->Text;
    const QByteArray bytes = text.toUtf8();
    const auto find = [&](TDocPos start, TDocPos end) {
        Send(SCI_SETTARGETRANGE, start, end);
        return SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData()) >= 0;
    };
    Send(SCI_SETSEARCHFLAGS, FindOptions().Options.testFlag(SearchOption::CaseSensitive) ? SCFIND_MATCHCASE : 0);
    const TDocPos limit = FindOptions().Backward ? 0 : EndPos();
    // The second try wraps round: forward from 0 to the end, backward from the end to 0. A target
    // whose start lies behind its end makes Scintilla search backwards.
    if (find(from, limit) || find(EndPos() - limit, limit))
        SelectPos(Send(SCI_GETTARGETSTART), Send(SCI_GETTARGETEND));
    OnIncSearchChange(IncSearchState::Changed, text);
}

} // namespace quillon
