/*
 * Keeps the edits as a row of steps, which m_current divides into done and undone ones. Record
 * discards the undone steps, then extends the newest step or adds another; Undo and Redo only move
 * m_current and hand out a step for the caller to apply. That pointer leads into m_steps, so it
 * must not be kept across a call that records, clears or lowers the limit. Whatever adds or
 * removes steps has to keep m_bytes and m_savePoint in line.
 */
#include "sqleditor/memo/undo_history.h"

namespace quillon {
namespace {

/// One character of UTF-8, or one line end.
bool IsOneCharacter(std::string_view bytes)
{
    if (bytes == "\r\n" || bytes.size() == 1)
        return true;
    const auto lead = static_cast<unsigned char>(bytes.empty() ? 0 : bytes[0]);
    // The lead byte tells the length: 0xE2 asks for three bytes, so two such characters, six
    // bytes, are refused. An empty text gives 0 and is refused too.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    return length > 1 && bytes.size() == length;
}

} // namespace

std::size_t TUndoHistory::BytesOf(const TChange& change)
{
    return sizeof(TChange) + change.Removed.capacity() + change.Inserted.capacity();
}

void TUndoHistory::SetLimit(int limit)
{
    m_limit = std::max(limit, 0);
    DropOldest();
}

void TUndoHistory::BeginGroup(TSelection selection)
{
    // Only the outermost group notes the selection. The step itself waits for the first change, so
    // an empty group leaves none.
    if (m_groupDepth++ == 0) {
        m_groupStarted = false;
        m_groupSelection = selection;
    }
}

void TUndoHistory::EndGroup()
{
    if (m_groupDepth > 0)
        --m_groupDepth;
}

bool TUndoHistory::Joins(int position, std::string_view removed, std::string_view inserted) const
{
    // Joining a step at the save point would change what that step holds, and no undo could then
    // stop at the saved text.
    if (m_current == 0 || AtSavePoint() || !m_steps[m_current - 1].Joinable)
        return false;
    const TChange& last = m_steps[m_current - 1].Changes.back();
    // Typing joins where the last text ended: after "ab" at 10 the next must be at 12.
    if (removed.empty() && last.Removed.empty())
        return position == last.Position + int(last.Inserted.size());
    if (!inserted.empty() || !last.Inserted.empty() || !IsOneCharacter(removed))
        return false;
    // Delete removes again at the same position; Backspace removes what ends where the last
    // removal began, as one byte at 7 after one at 8.
    return position == last.Position || position + int(removed.size()) == last.Position;
}

void TUndoHistory::Record(int position, std::string_view removed, std::string_view inserted, TSelection selection)
{
    // Comes first, as the code below takes the last step in the row for the newest done one.
    DropRedo();
    if (InGroup() ? m_groupStarted : Joins(position, removed, inserted)) {
        TStep& step = m_steps.back();
        TChange& last = step.Changes.back();
        const bool merged = !InGroup();
        if (merged) {
            // The size counts capacity, which may jump as a string grows, so the old size is taken
            // off before and the new one added after.
            m_bytes -= BytesOf(last);
            if (!inserted.empty())
                last.Inserted += inserted;
            else if (position == last.Position)
                last.Removed += removed;
            else {
                // Backspace goes leftwards: "b" removed at 8 and then "a" at 7 become "ab" at 7.
                last.Removed.insert(0, removed);
                last.Position = position;
            }
            m_bytes += BytesOf(last);
            return;
        }
        step.Changes.push_back({position, std::string(removed), std::string(inserted)});
        m_bytes += BytesOf(step.Changes.back());
        return;
    }
    TStep& step = m_steps.emplace_back();
    step.Before = step.After = InGroup() ? m_groupSelection : selection;
    step.Joinable = !InGroup();
    step.Changes.push_back({position, std::string(removed), std::string(inserted)});
    m_bytes += sizeof(TStep) + BytesOf(step.Changes.back());
    m_groupStarted = InGroup();
    m_current = m_steps.size();
    DropOldest();
}

void TUndoHistory::NoteSelectionAfter(TSelection selection)
{
    if (m_current > 0 && m_current == m_steps.size())
        m_steps.back().After = selection;
}

const TUndoHistory::TStep* TUndoHistory::Undo()
{
    if (!CanUndo())
        return nullptr;
    // A change recorded later in a group that is still open must begin a step of its own.
    m_groupStarted = false;
    return &m_steps[--m_current];
}

const TUndoHistory::TStep* TUndoHistory::Redo()
{
    if (!CanRedo())
        return nullptr;
    m_groupStarted = false;
    return &m_steps[m_current++];
}

void TUndoHistory::SetSavePoint()
{
    m_savePoint = std::ptrdiff_t(m_current);
}

void TUndoHistory::Clear()
{
    m_steps.clear();
    m_current = 0;
    m_savePoint = 0;
    m_groupStarted = false;
    m_bytes = 0;
}

void TUndoHistory::DropRedo()
{
    if (m_current == m_steps.size())
        return;
    for (auto step = m_steps.begin() + std::ptrdiff_t(m_current); step != m_steps.end(); ++step) {
        m_bytes -= sizeof(TStep);
        for (const TChange& change : step->Changes)
            m_bytes -= BytesOf(change);
    }
    m_steps.erase(m_steps.begin() + std::ptrdiff_t(m_current), m_steps.end());
    // Saved at 5 steps and undone to 3, a new change discards steps 4 and 5, and the saved text
    // with them.
    if (m_savePoint > std::ptrdiff_t(m_current))
        m_savePoint = -1;
}

void TUndoHistory::DropOldest()
{
    while (m_limit > 0 && m_steps.size() > std::size_t(m_limit)) {
        // Undone steps go from the newest end, so that what is left can still be redone in order.
        const bool oldest = m_current > 0;
        const TStep& dropped = oldest ? m_steps.front() : m_steps.back();
        m_bytes -= sizeof(TStep);
        for (const TChange& change : dropped.Changes)
            m_bytes -= BytesOf(change);
        if (!oldest) {
            m_steps.pop_back();
            if (m_savePoint > std::ptrdiff_t(m_steps.size()))
                m_savePoint = -1;
            continue;
        }
        m_steps.pop_front();
        --m_current;
        // The save point moves down with the row, from 5 to 4. At 0 it stood before the dropped
        // step, which can no longer be undone, so it is lost.
        m_savePoint = m_savePoint > 0 ? m_savePoint - 1 : -1;
    }
}

} // namespace quillon
