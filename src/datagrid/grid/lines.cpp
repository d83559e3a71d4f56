/*
 * Turns the rows of a level into the lines of a view, with group headers and footers in between
 * when the level is grouped. Rebuild picks the rows, cuts them into nested runs of equal values
 * and lists the lines of the open groups; expanding or collapsing repeats only the last step. A
 * place counts within the view's own rows, while a row is the data set's index; RowAt and
 * PlaceOfRow translate between them.
 */
#include "datagrid/grid/lines.h"

#include "foundation/localized_text.h"

namespace quillon {

// The order matters: grouping reads the rows through m_subset, and m_summaries is keyed by group
// numbers, which go stale once m_groups is refilled. m_toggled is kept, so a group found again
// under the same path stays open or closed.
void TGridLines::Rebuild()
{
    m_subset.reset();
    if (m_key && !m_level.FollowsMaster)
        m_subset = m_level.RowsOfKey(*m_key);
    m_groups.clear();
    m_summaries.clear();
    if (m_level.Kind() == GridViewKind::Table && !m_level.Grouping().isEmpty())
        FindGroups(0, 0, RowCount(), {});
    ListLines();
}

int TGridLines::RowCount() const
{
    return !m_level.Data() ? 0 : m_subset ? static_cast<int>(m_subset->size()) : m_level.Data()->RecordCount();
}

// Only neighbours are compared, so the rows must already be sorted by the grouping columns. CLERK,
// CLERK, MANAGER from place 0 give the groups {First 0, Count 2} and {First 2, Count 1}. The
// recursion splits a group before the next one is added, which puts it ahead of those inside it.
void TGridLines::FindGroups(int depth, int first, int end, const QString& path)
{
    const TDataSet* data = m_level.Data();
    const int column = m_level.Grouping()[depth].Column;
    // A new record stays in the group in which it was begun.
    const auto isNew = [&](int place) { return data->BookmarkAt(RowAt(place)) == NoBookmark; };
    for (int start = first, next = first; start < end; start = next) {
        // A run that begins with a new record takes its value from the following row, if there is
        // one before end.
        const TValue value = data->ValueAt(RowAt(start + (isNew(start) && start + 1 < end)), column);
        for (++next; next < end && (isNew(next) || CompareValues(data->ValueAt(RowAt(next), column), value) == 0);)
            ++next;
        const QString groupPath = path + u'\n' + m_level.Columns()[column].DisplayText(value);
        m_groups.push_back({depth, start, next - start, groupPath});
        if (depth + 1 < m_level.Grouping().size())
            FindGroups(depth + 1, start, next, groupPath);
    }
}

void TGridLines::ListLines()
{
    m_lines.clear();
    const bool withFooters = m_level.HasSummaries(SummaryPlace::GroupFooter);
    std::vector<int> open;
    // Pops from the innermost group outwards, so a nested group's footer stands above its
    // parent's.
    const auto closeDownTo = [&](size_t depth) {
        for (; open.size() > depth; open.pop_back()) {
            if (withFooters)
                m_lines.push_back({TGridLine::GroupFooter, open.back()});
        }
    };
    for (int index = 0; index < std::ssize(m_groups); ++index) {
        const TGridGroup& group = m_groups[index];
        closeDownTo(group.Depth);
        // A parent is collapsed: a group of depth 1 needs one open group above it, but open is
        // empty.
        if (std::ssize(open) < group.Depth)
            continue;
        m_lines.push_back({TGridLine::GroupHeader, index});
        if (!IsExpanded(index))
            continue;
        open.push_back(index);
        // Only groups of the last grouping column list records; an outer group's rows appear
        // through its inner ones.
        for (int i = 0; group.Depth + 1 == m_level.Grouping().size() && i < group.Count; ++i)
            m_lines.push_back({TGridLine::Record, RowAt(group.First + i)});
    }
    closeDownTo(0);
}

TGridLine TGridLines::At(int line) const
{
    if (line < 0 || line >= Count())
        return {};
    return IsGrouped() ? m_lines[line] : TGridLine{TGridLine::Record, RowAt(line)};
}

int TGridLines::PlaceOfRow(int row) const
{
    if (!m_subset)
        return row < RowCount() ? row : -1;
    // The binary search needs m_subset in ascending order.
    const auto found = std::lower_bound(m_subset->begin(), m_subset->end(), row);
    return found != m_subset->end() && *found == row ? static_cast<int>(found - m_subset->begin()) : -1;
}

int TGridLines::LineOfRow(int row) const
{
    if (!IsGrouped())
        return PlaceOfRow(row);
    const auto found = std::find_if(m_lines.begin(), m_lines.end(), [row](TGridLine line) {
        return line.Type == TGridLine::Record && line.Index == row;
    });
    return found == m_lines.end() ? -1 : static_cast<int>(found - m_lines.begin());
}

void TGridLines::SetExpanded(int group, bool expanded)
{
    if (expanded == IsExpanded(group))
        return;
    // m_toggled holds the exceptions to m_allExpanded, so a change of state either removes the
    // path or adds it.
    if (!m_toggled.remove(Group(group).Path))
        m_toggled += Group(group).Path;
    ListLines();
}

void TGridLines::SetAllExpanded(bool expanded)
{
    m_allExpanded = expanded;
    m_toggled.clear();
    ListLines();
}

void TGridLines::Reveal(int row)
{
    const int place = PlaceOfRow(row);
    // SetExpanded relists the lines but leaves m_groups alone, so the indices hold. A row that is
    // not shown has place -1 and opens nothing.
    for (int index = 0; index < std::ssize(m_groups); ++index) {
        if (place >= m_groups[index].First && place < m_groups[index].First + m_groups[index].Count)
            SetExpanded(index, true);
    }
}

QString TGridLines::GroupCaption(int group)
{
    const int grouped = m_level.Grouping().value(Group(group).Depth).Column;
    // Indexed by the number of the SummaryKind, so the order here must match the enum's.
    const QString names[] = {{}, Tr("Sum"), Tr("Minimum"), Tr("Maximum"), Tr("Count"), Tr("Average")};
    QStringList summaries;
    for (const int column : m_level.ShowSummaries ? m_level.ColumnOrder() : QList<int>()) {
        const TGridColumn& shown = m_level.Columns()[column];
        if (const SummaryKind kind = shown.Summary(SummaryPlace::GroupHeader).Kind; kind != SummaryKind::None) {
            summaries += Format("%s %s = %s", shown.Caption, names[static_cast<int>(kind)],
                                SummaryText(group, column, SummaryPlace::GroupHeader));
        }
    }
    // A new record at the top of its group has no value there yet: the caption is the group's own.
    const TGridGroup& members = Group(group);
    const bool newFirst = members.Count > 1 && m_level.Data()->BookmarkAt(RowAt(members.First)) == NoBookmark;
    const TValue value = m_level.Data()->ValueAt(RowAt(members.First + (newFirst ? 1 : 0)), grouped);
    const QString caption = m_level.Columns()[grouped].Caption + ": " + m_level.CellText(value, grouped);
    return summaries.isEmpty() ? caption : caption + "  (" + summaries.join(", ") + u')';
}

// A text stays stored until Rebuild or ForgetSummaries, so changed values show only after one of
// these.
QString TGridLines::SummaryText(int group, int column, SummaryPlace place)
{
    const TGridColumn& shown = m_level.Columns()[column];
    const auto [entry, isNew] = m_summaries.try_emplace({group, column, place});
    if (isNew && shown.Summary(place).Kind != SummaryKind::None) {
        const TGridGroup rows = group < 0 ? TGridGroup{0, 0, RowCount()} : Group(group);
        TSummaryTotal total(shown.Summary(place).Kind);
        for (int i = 0; i < rows.Count; ++i)
            total.Add(m_level.Data()->ValueAt(RowAt(rows.First + i), column));
        entry->second = shown.SummaryText(place, total.Result());
    }
    return entry->second;
}

} // namespace quillon
