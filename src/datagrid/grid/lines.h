#pragma once

#include "datagrid/grid/level.h"

#include <QSet>

namespace quillon {

struct TGridLine {
    enum Kind : quint8 { Record, GroupHeader, GroupFooter };

    Kind Type = Record;
    /// The data set's row, or the group.
    int Index = -1;
};

struct TGridGroup {
    int Depth = 0;
    /// Its rows, as places among the rows of the view.
    int First = 0;
    int Count = 0;
    /// Names it from one rebuild to the next.
    QString Path;
};

/// What a view shows from top to bottom. Without grouping the lines are the rows, and cost nothing.
class TGridLines {
public:
    /// With a key, the view shows only the detail rows of that master row.
    TGridLines(TGridLevel& level, std::optional<TRow> key) : m_level(level), m_key(std::move(key)) {}

    void Rebuild();

    int Count() const { return IsGrouped() ? static_cast<int>(m_lines.size()) : RowCount(); }
    TGridLine At(int line) const;
    /// -1 for a row that is not shown.
    int LineOfRow(int row) const;

    int RowCount() const;
    int RowAt(int place) const { return m_subset ? (*m_subset)[place] : place; }

    bool IsGrouped() const { return !m_groups.empty(); }
    const TGridGroup& Group(int index) const { return m_groups.at(index); }
    bool IsExpanded(int group) const { return m_allExpanded != m_toggled.contains(Group(group).Path); }
    void SetExpanded(int group, bool expanded);
    void SetAllExpanded(bool expanded);
    /// Opens the groups that hold a row.
    void Reveal(int row);

    /// "JOB: CLERK (Count=4)".
    QString GroupCaption(int group);
    /// Of a group, or with -1 of all rows. It is worked out once.
    QString SummaryText(int group, int column, SummaryPlace place);
    void ForgetSummaries() { m_summaries.clear(); }

private:
    void FindGroups(int depth, int first, int end, const QString& path);
    void ListLines();
    int PlaceOfRow(int row) const;

    TGridLevel& m_level;
    std::optional<TRow> m_key;
    std::optional<std::vector<int>> m_subset;
    /// Each before those inside it.
    std::vector<TGridGroup> m_groups;
    std::vector<TGridLine> m_lines;
    bool m_allExpanded = false;
    QSet<QString> m_toggled;
    std::map<std::tuple<int, int, SummaryPlace>, QString> m_summaries;
};

} // namespace quillon
