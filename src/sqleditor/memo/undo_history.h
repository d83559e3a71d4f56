#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon {

/// The editor's undo and redo, in steps of changes, with the save point. It holds bytes and places of the text and
/// knows no editor. A limit of 0 keeps every step; any other drops the oldest steps beyond it.
class TUndoHistory {
public:
    /// The anchor and the caret.
    using TSelection = std::pair<int, int>;

    struct TChange {
        int Position = 0;
        std::string Removed;
        std::string Inserted;
    };

    struct TStep {
        std::vector<TChange> Changes;
        TSelection Before;
        TSelection After;
        /// A bare change outside a group, which a next one of its kind may join: typing, one Backspace or Delete.
        bool Joinable = false;
    };

    int Limit() const { return m_limit; }
    void SetLimit(int limit);

    /// The changes recorded until the matching end are one step. Groups nest.
    void BeginGroup(TSelection selection);
    void EndGroup();
    bool InGroup() const { return m_groupDepth > 0; }
    /// Records a change that is about to be made; `selection` is the one before it.
    void Record(int position, std::string_view removed, std::string_view inserted, TSelection selection);
    /// The selection that a redo of the newest step gives; the editor tells it once the step is over.
    void NoteSelectionAfter(TSelection selection);

    bool CanUndo() const { return m_current > 0; }
    bool CanRedo() const { return m_current < m_steps.size(); }
    /// The step to take back, whose changes are to be reversed last first; null when there is none.
    const TStep* Undo();
    /// The step to make again, first change first; null when there is none.
    const TStep* Redo();

    /// The text as it is now counts as saved.
    void SetSavePoint();
    bool AtSavePoint() const { return m_savePoint == std::ptrdiff_t(m_current); }
    /// Forgets every step; the text as it is counts as saved.
    void Clear();

    std::size_t StepCount() const { return m_steps.size(); }
    /// What the steps hold, with their own cost.
    std::size_t Bytes() const { return m_bytes; }

private:
    bool Joins(int position, std::string_view removed, std::string_view inserted) const;
    void DropRedo();
    void DropOldest();
    static std::size_t BytesOf(const TChange& change);

    std::deque<TStep> m_steps;
    /// The steps before it are done; those from it on are undone.
    std::size_t m_current = 0;
    /// The number of done steps at the save point; -1 when no undo or redo can come back to it.
    std::ptrdiff_t m_savePoint = 0;
    int m_limit = 0;
    int m_groupDepth = 0;
    /// Whether the open group has begun its step.
    bool m_groupStarted = false;
    TSelection m_groupSelection;
    std::size_t m_bytes = 0;
};

} // namespace quillon
