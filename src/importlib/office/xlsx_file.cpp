#include "importlib/office/xlsx_file.h"

#include "importlib/office/xlsx_cells.h"
#include "importlib/office/xlsx_map.h"
#include "importlib/office/zip_archive.h"

#include <QHash>
#include <QRect>

namespace quillon {
namespace {

/// 12 for "rId12"; -1 when no number follows the first three characters.
int RelationshipNumber(const QString& id)
{
    bool isNumber = false;
    const int number = id.mid(3).toInt(&isNumber);
    return isNumber ? number : -1;
}

QHash<int, QString> ReadSheetParts(TZipArchive& package)
{
    const xml::TTree tree(package.Read("xl/_rels/workbook.xml.rels"));
    QHash<int, QString> parts;
    for (const pugi::xml_node relationship : tree.Root().children("Relationship")) {
        const int number = RelationshipNumber(relationship.attribute("Id").value());
        const QString target = relationship.attribute("Target").value();
        if (!target.isEmpty() && !parts.contains(number))
            parts.insert(number, target.startsWith(u'/') ? target.sliced(1) : "xl/" + target);
    }
    return parts;
}

/// Fills the grid of one sheet.
class TSheetLoader {
public:
    TSheetLoader(TCellStore& grid, const xlsx::TCellReader& cells, bool fillsMerges)
        : m_grid(grid), m_cells(cells), m_fillsMerges(fillsMerges)
    {
        m_grid.Cover(0, 0);
    }

    void Load(TZipArchive& package, const QString& part)
    {
        std::vector<QRect> merges;
        xlsx::ReadInBatches(package, part, {"worksheet", "sheetData"}, "row", [&](pugi::xml_node root) {
            for (const pugi::xml_node row : root.child("sheetData").children("row"))
                ReadRow(row);
            // Some programs write the ranges before the cells, and then every batch has them.
            merges.clear();
            for (const pugi::xml_node merge : root.child("mergeCells").children("mergeCell")) {
                const QString range = merge.attribute("ref").value();
                merges.emplace_back(PlaceOf(range.section(u':', 0, 0)), PlaceOf(range.section(u':', 1)));
            }
        });
        if (m_fillsMerges)
            FillMergedCells(merges);
    }

private:
    static QPoint PlaceOf(QStringView reference) { return {ColumnOfCellRef(reference), RowOfCellRef(reference)}; }
    static bool IsInSheet(QPoint place) { return QRect(1, 1, LastSheetColumn, LastSheetRow).contains(place); }

    void ReadRow(pugi::xml_node row)
    {
        // A cell without a reference follows the one before it.
        m_place = {0, row.attribute("r").as_int(std::clamp(m_place.y(), 0, LastSheetRow) + 1)};
        for (const pugi::xml_node cell : row.children("c")) {
            m_reference = QLatin1String(cell.attribute("r").value());
            m_place = m_reference.isEmpty() ? m_place + QPoint(1, 0) : PlaceOf(m_reference);
            if (!IsInSheet(m_place))
                throw EDamagedSource(Tr("The cell %s lies outside the sheet", m_reference));
            const int col = m_place.x() - 1;
            const int line = m_place.y() - 1;
            m_grid.Cover(col, line);
            if (m_grid.CellText(col, line).isEmpty())
                m_grid.SetCellText(col, line, m_cells.GetCellValue(cell));
            if (m_fillsMerges)
                m_elements.emplace_back(m_place.y(), m_place.x());
        }
    }

    /// Only cells that the file has as elements are filled.
    void FillMergedCells(const std::vector<QRect>& merges)
    {
        std::ranges::sort(m_elements);
        TExpansionBudget budget(std::ssize(m_elements), 4 * TExpansionBudget::CellCost);
        for (const QRect& merge : merges) {
            if (!IsInSheet(merge.topLeft()))
                continue;
            const QString text = m_grid.CellText(merge.left() - 1, merge.top() - 1);
            const auto firstFrom = [&](int row) {
                return std::ranges::lower_bound(m_elements, std::pair(row, merge.left()));
            };
            for (auto at = firstFrom(merge.top()); at != m_elements.end() && at->first <= merge.bottom();) {
                budget.Spend(TExpansionBudget::CellCost / 4);
                const auto [row, col] = *at;
                if (col < merge.left() || col > merge.right()) {
                    at = firstFrom(row + (col >= merge.left()));
                } else {
                    m_grid.SetCellText(col - 1, row - 1, text);
                    ++at;
                }
            }
        }
    }

    TCellStore& m_grid;
    const xlsx::TCellReader& m_cells;
    bool m_fillsMerges;
    QPoint m_place;
    QString m_reference;
    /// Row and column of every cell element.
    std::vector<std::pair<int, int>> m_elements;
};

} // namespace

const TXlsxWorkSheet& TXlsxWorkSheetList::FirstSheet() const
{
    if (empty())
        throw EError("Sheets Count must be > 0!");
    return front();
}

const TXlsxWorkSheet* TXlsxWorkSheetList::SheetByName(const QString& name) const
{
    return name.isEmpty() ? &FirstSheet() : TSheetList::SheetByName(name);
}

const TXlsxWorkSheet* TXlsxWorkSheetList::SheetByID(int id) const
{
    const auto found = std::ranges::find(*this, id, &TXlsxWorkSheet::SheetID);
    return found != end() ? &*found : nullptr;
}

void TXlsxFile::LoadXML(TZipArchive& package)
{
    const xml::TTree tree(package.Read("xl/workbook.xml"));
    const pugi::xml_node workbook = tree.Root();
    if (!xml::IsNamed(workbook, "workbook"))
        throw EDamagedSource(Tr("No spreadsheets were found"));
    const bool countsFrom1904 = workbook.child("workbookPr").attribute("date1904").as_bool();
    const xlsx::TCellReader cells(package, Workbook.Settings, countsFrom1904);
    const QHash<int, QString> parts = ReadSheetParts(package);

    for (const pugi::xml_node node : workbook.child("sheets").children("sheet")) {
        const std::string_view state = node.attribute("state").as_string("visible");
        if (!node.attribute("name") || !(state == "visible" || (state == "hidden" && Workbook.LoadHiddenSheet)))
            continue;
        TXlsxWorkSheet& sheet = Workbook.Sheets.emplace_back();
        sheet.Name = node.attribute("name").value();
        sheet.SheetID = RelationshipNumber(node.attribute("r:id").as_string("rId0"));
        if (sheet.SheetID < 0)
            throw EError("Sheet ID must be >= 0!");
        TSheetLoader(sheet.Grid, cells, Workbook.NeedFillMerge).Load(package, parts.value(sheet.SheetID, sheet.Name));
    }
}

} // namespace quillon
