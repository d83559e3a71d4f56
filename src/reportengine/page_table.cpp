/*
 * Turns laid-out pages into a table by position. A first pass collects the left edges of all texts
 * of the report as columns; a second groups each page's texts by their top edges into rows and
 * fills the cells. Both passes leave out empty texts and round the same way, so each text finds
 * its column.
 */
#include "reportengine/page_table.h"

#include <map>
#include <set>

namespace quillon {

std::unique_ptr<TMemoryDataSet> PagesAsTable(const TPreparedReport& report)
{
    // Rounded to whole pixels, so texts at 9.8 and 10.2 share column 10; the set sorts them from
    // left to right.
    std::set<long> lefts;
    for (int page = 0; page < report.PageCount(); ++page)
        for (const TPreparedItem& item : report.Page(page).Items)
            if (!item.Text.isEmpty())
                lefts.insert(std::lround(item.Rect.left()));
    const std::vector<long> columns(lefts.begin(), lefts.end());

    std::vector<TRow> rows;
    std::vector<int> widths(columns.size(), 1);
    for (int page = 0; page < report.PageCount(); ++page) {
        std::map<long, std::vector<const TPreparedItem*>> lines;
        for (const TPreparedItem& item : report.Page(page).Items)
            if (!item.Text.isEmpty())
                lines[std::lround(item.Rect.top())].push_back(&item);
        for (const auto& [top, items] : lines) {
            TRow row(columns.size());
            for (const TPreparedItem* item : items) {
                const auto column = std::lower_bound(columns.begin(), columns.end(), std::lround(item->Rect.left()));
                const auto index = column - columns.begin();
                // Two texts of one line at the same left edge share the cell, joined by a blank.
                row[index] =
                    row[index].IsNull() ? TValue(item->Text) : TValue(row[index].ToString() + u' ' + item->Text);
                widths[index] = std::max(widths[index], int(row[index].ToString().size()));
            }
            rows.push_back(std::move(row));
        }
    }
    // Formats of fixed widths give each column the room of its longest text.
    QList<TFieldDef> fields;
    for (size_t column = 0; column < columns.size(); ++column)
        fields.append({.FieldName = QString("Column%1").arg(column + 1), .Size = widths[column]});
    auto table = std::make_unique<TMemoryDataSet>(fields, rows);
    table->First();
    return table;
}

} // namespace quillon
