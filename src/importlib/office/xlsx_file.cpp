/*
 * Loads a workbook from its package. LoadXML follows the relationships from the package's root to
 * the workbook and on to its sheets, prepares one TCellReader, and runs a TSheetLoader for each
 * sheet that it accepts. The loader reads the rows in batches into the sheet's grid and, if merged
 * ranges are to be filled, notes where the cells lie and fills the ranges once all rows are in.
 * Cell places count from 1 in the file and from 0 in the grid.
 */
#include "importlib/office/xlsx_file.h"

#include "importlib/office/xlsx_cells.h"
#include "importlib/office/xlsx_map.h"
#include "importlib/office/zip_archive.h"

#include <QDir>
#include <QHash>
#include <QRect>
#include <QSet>

using namespace std::string_view_literals;

namespace quillon {
namespace {

/// 12 for "rId12"; -1 when no number follows the first three characters.
int RelationshipNumber(const QString& id)
{
    // Tells "rId0" from a failed conversion, as toInt gives 0 for both.
    bool isNumber = false;
    const int number = id.mid(3).toInt(&isNumber);
    return isNumber ? number : -1;
}

struct TRelationship {
    /// Its last word: "worksheet", "sharedStrings".
    QString Type;
    // The path from the package's root, without a leading slash.
    QString Part;
};

/// The relationships of a part by their ids, with the parts that they name from the package's root.
QHash<QString, TRelationship> ReadRelationships(TZipArchive& package, const QString& part)
{
    // For "xl/workbook.xml" this gives "xl/_rels/workbook.xml.rels", and for the empty part, which
    // stands for the package itself, "_rels/.rels".
    const QString folder = part.contains(u'/') ? part.section(u'/', 0, -2) + u'/' : QString();
    const QString relationships = folder + "_rels/" + part.section(u'/', -1) + ".rels";
    QHash<QString, TRelationship> found;
    // No error: the callers then turn to the usual places.
    if (!package.Contains(relationships))
        return found;
    const xml::TTree tree = xlsx::ReadTree(package, relationships);
    for (const pugi::xml_node relationship : tree.Root().children("Relationship")) {
        const QString id = relationship.attribute("Id").value();
        const QString target = relationship.attribute("Target").value();
        // Of two relationships with one id the earlier one stays. External targets are no parts of
        // the package.
        if (target.isEmpty() || found.contains(id) || relationship.attribute("TargetMode").value() == "External"sv)
            continue;
        // A leading slash counts from the root, anything else from the part's folder. In "xl/",
        // both "styles.xml" and "/xl/styles.xml" give "xl/styles.xml".
        const QString path = target.startsWith(u'/') ? target.sliced(1) : QDir::cleanPath(folder + target);
        found.insert(id, {QString(relationship.attribute("Type").value()).section(u'/', -1), path});
    }
    return found;
}

/// The first part of the type that the relationships name, or the usual one.
QString PartOfType(const QHash<QString, TRelationship>& relationships, const QString& type, const QString& usual)
{
    for (const TRelationship& relationship : relationships)
        if (relationship.Type == type)
            return relationship.Part;
    return usual;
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
        // Lives longer than the batches, since the ranges mostly come behind the cells and can be
        // applied only when all rows are read.
        std::vector<QRect> merges;
        xlsx::ReadInBatches(package, part, {"worksheet", "sheetData"}, "row", [&](pugi::xml_node root) {
            for (const pugi::xml_node row : root.child("sheetData").children("row"))
                ReadRow(row);
            // Some programs write the ranges before the cells, and then every batch has them.
            merges.clear();
            // "B2:C3" gives left 2, top 2, right 3 and bottom 3, with both corners inside.
            for (const pugi::xml_node merge : root.child("mergeCells").children("mergeCell")) {
                const QString range = merge.attribute("ref").value();
                merges.emplace_back(PlaceOf(range.section(u':', 0, 0)), PlaceOf(range.section(u':', 1)));
            }
        });
        if (m_fillsMerges)
            FillMergedCells(merges);
    }

private:
    // The column is x and the row is y.
    static QPoint PlaceOf(QStringView reference) { return {ColumnOfCellRef(reference), RowOfCellRef(reference)}; }
    static bool IsInSheet(QPoint place) { return QRect(1, 1, LastSheetColumn, LastSheetRow).contains(place); }
    // The row fills the upper 32 bits and the column the lower ones, so no two places share a key.
    // Row 2, column 3 gives 8589934595.
    static quint64 PlaceKey(QPoint place) { return quint64(place.y()) << 32 | quint32(place.x()); }

    // A row without a number follows the last one, also across batches, because m_place outlives
    // them. The clamp keeps the added 1 from overflowing after an absurd row number.
    void ReadRow(pugi::xml_node row)
    {
        // A cell without a reference follows the one before it.
        m_place = {0, row.attribute("r").as_int(std::clamp(m_place.y(), 0, LastSheetRow) + 1)};
        for (const pugi::xml_node cell : row.children("c")) {
            m_reference = QLatin1String(cell.attribute("r").value());
            // After B3 a cell without a reference is C3. At the start of a row it gets column 1,
            // as the row begins at column 0.
            m_place = m_reference.isEmpty() ? m_place + QPoint(1, 0) : PlaceOf(m_reference);
            if (!IsInSheet(m_place))
                throw EDamagedSource(Tr("The cell %s lies outside the sheet", m_reference));
            const int col = m_place.x() - 1;
            const int line = m_place.y() - 1;
            // Only after the check above, or a stray reference would stretch the grid.
            m_grid.Cover(col, line);
            // Of two cells with one reference the earlier one stays, even when it is empty.
            if (m_grid.CellText(col, line).isEmpty() && !m_emptyCells.contains(PlaceKey(m_place))) {
                QString text = m_cells.GetCellValue(cell);
                // In the grid an empty cell looks like one that was not read yet, so it is noted
                // here.
                if (text.isEmpty())
                    m_emptyCells.insert(PlaceKey(m_place));
                else
                    m_grid.SetCellText(col, line, std::move(text));
            }
            // Empty cells count too, since a merged range gives them its text.
            if (m_fillsMerges)
                m_elements.emplace_back(m_place.y(), m_place.x());
        }
    }

    /// Only cells that the file has as elements are filled.
    void FillMergedCells(const std::vector<QRect>& merges)
    {
        // By row, then by column. The binary search below depends on it, and the file may list its
        // cells in another order.
        std::ranges::sort(m_elements);
        // One budget for all ranges, so that ranges lying over the same cells draw on it together.
        TExpansionBudget budget(std::ssize(m_elements), 4 * TExpansionBudget::CellCost);
        for (const QRect& merge : merges) {
            // Such a range has no first cell to take a text from. It is passed over, not treated
            // as damage.
            if (!IsInSheet(merge.topLeft()))
                continue;
            const QString text = m_grid.CellText(merge.left() - 1, merge.top() - 1);
            // Finds the first cell element at the range's left column of that row or behind it,
            // which may lie in a later row.
            const auto firstFrom = [&](int row) {
                return std::ranges::lower_bound(m_elements, std::pair(row, merge.left()));
            };
            for (auto at = firstFrom(merge.top()); at != m_elements.end() && at->first <= merge.bottom();) {
                budget.Spend(TExpansionBudget::CellCost / 4);
                const auto [row, col] = *at;
                if (col < merge.left() || col > merge.right()) {
                    // Left of the range the search goes on in the same row, right of it in the
                    // next. For columns 2 to 4, a cell in row 5, column 7 leads to row 6, and the
                    // rest of row 5 is not walked.
                    at = firstFrom(row + (col >= merge.left()));
                } else {
                    m_grid.SetCellText(col - 1, row - 1, text);
                    ++at;
                }
            }
        }
    }

    // The grid and the cell reader belong to the caller and must outlive the loader.
    TCellStore& m_grid;
    const xlsx::TCellReader& m_cells;
    bool m_fillsMerges;
    // The last cell's column and row, from 1. Column 0 means that the row has given no cell yet.
    QPoint m_place;
    QString m_reference;
    /// Row and column of every cell element.
    std::vector<std::pair<int, int>> m_elements;
    /// The cells read so far whose text is empty, which a later element of the same reference leaves so.
    QSet<quint64> m_emptyCells;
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
    // Two sheets can have the same id, as one without a numbered relationship takes its sheetId.
    // The earlier one is found.
    const auto found = std::ranges::find(*this, id, &TXlsxWorkSheet::SheetID);
    return found != end() ? &*found : nullptr;
}

void TXlsxFile::LoadXML(TZipArchive& package)
{
    // The package's relationships name the workbook, which is mostly, but not always, at its usual place.
    const QString workbookPart = PartOfType(ReadRelationships(package, {}), "officeDocument", "xl/workbook.xml");
    if (!package.Contains(workbookPart))
        throw EDamagedSource(Tr("No spreadsheets were found"));
    const xml::TTree tree = xlsx::ReadTree(package, workbookPart);
    const pugi::xml_node workbook = tree.Root();
    if (!xml::IsNamed(workbook, "workbook"))
        throw EDamagedSource(Tr("No spreadsheets were found"));
    const bool countsFrom1904 = workbook.child("workbookPr").attribute("date1904").as_bool();
    const QHash<QString, TRelationship> relationships = ReadRelationships(package, workbookPart);
    const QString folder = workbookPart.section(u'/', 0, -2);
    const xlsx::TCellParts cellParts{PartOfType(relationships, "sharedStrings", folder + "/sharedStrings.xml"),
                                     PartOfType(relationships, "styles", folder + "/styles.xml")};
    // One reader for all sheets, so the strings and styles are loaded once.
    const xlsx::TCellReader cells(package, cellParts, Workbook.Settings, countsFrom1904);

    for (const pugi::xml_node node : workbook.child("sheets").children("sheet")) {
        // A sheet without a state is visible. The state "veryHidden" passes neither test below, so
        // LoadHiddenSheet does not bring such a sheet in.
        const std::string_view state = node.attribute("state").as_string("visible");
        if (!node.attribute("name") || !(state == "visible" || (state == "hidden" && Workbook.LoadHiddenSheet)))
            continue;
        // The reference holds only until the next emplace_back, which may move the sheets. The
        // loader is done with it by then.
        TXlsxWorkSheet& sheet = Workbook.Sheets.emplace_back();
        sheet.Name = node.attribute("name").value();
        const QString id = node.attribute("r:id").value();
        // Without a sheetId the sheet's place among the loaded ones serves, so the second gets 2.
        const int sheetNumber = node.attribute("sheetId").as_int(int(Workbook.Sheets.size()));
        // "rId7" gives 7 whatever the sheetId, and an id without a number gives the sheetId.
        sheet.SheetID = RelationshipNumber(id) >= 0 ? RelationshipNumber(id) : sheetNumber;
        // A sheet without a relationship is found where such sheets usually are.
        const QString part = relationships.contains(id) ? relationships.value(id).Part
                                                        : Format("%s/worksheets/sheet%d.xml", folder, sheetNumber);
        if (!package.Contains(part))
            throw EDamagedSource(Tr("The workbook lacks the part %s of the sheet %s", part, sheet.Name));
        TSheetLoader(sheet.Grid, cells, Workbook.NeedFillMerge).Load(package, part);
    }
}

} // namespace quillon
