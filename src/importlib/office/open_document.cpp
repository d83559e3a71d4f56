/*
 * Reads the tables of OpenDocument spreadsheets and texts from content.xml into grids of cell
 * texts. ReadTables starts a TTableWalk for each table that is not a sub-table, and all of them
 * charge one budget, so repeated cells cannot grow without limit. A walk keeps the current column
 * and row while it goes through the elements. Sub-tables get a walk of their own, whose grid is
 * then copied into the outer one. The two file classes differ in their rules and in the message
 * for a file without tables.
 */
#include "importlib/office/open_document.h"

#include "importlib/office/zip_archive.h"
#include "importlib/xml/xml_tree.h"

namespace quillon {
namespace {

using xml::IsNamed;

struct TTableRules {
    /// Trailing empty rows are dropped, and sub-tables are not read.
    bool IsSpreadsheet;
    // Every cell of a merged block gets the text, not just its first one.
    bool ExpandsMerges;
};

// A missing, zero or negative count becomes 1, and a huge one is cut to the number of rows in a
// sheet.
int CountOf(pugi::xml_node node, const char* attribute)
{
    return std::clamp(node.attribute(attribute).as_int(1), 1, LastSheetRow);
}

bool IsSubTable(pugi::xml_node node)
{
    return IsNamed(node, "table:table") && node.attribute("table:is-sub-table");
}

/// Puts the cells of one table element into a grid.
class TTableWalk {
public:
    TTableWalk(pugi::xml_node table, TTableRules rules, TExpansionBudget& budget) : m_rules(rules), m_budget(budget)
    {
        Table.Name = table.attribute("table:name").value();
        ReadRows(table);
    }

    TOpenDocumentTable Table;

private:
    /// Rows may stand in groups.
    void ReadRows(pugi::xml_node parent)
    {
        for (const pugi::xml_node node : parent) {
            if (IsNamed(node, "table:table-row"))
                ReadRow(node);
            else if (std::string_view(node.name()).starts_with("table:table-"))
                ReadRows(node);
        }
    }

    void ReadRow(pugi::xml_node row)
    {
        const int copies = CountOf(row, "table:number-rows-repeated");
        m_col = 0;
        // The row after all copies. ReadSubTable may move it further down before the row ends.
        m_nextRow = std::min(m_row + copies, LastSheetRow);
        bool followsSubTable = false;
        for (const pugi::xml_node cell : row) {
            const bool isCovered = IsNamed(cell, "table:covered-table-cell");
            // Covered cells take up columns, except after a sub-table, whose full width has been
            // counted already. The flag holds until the next real cell: a sub-table of three
            // columns with two covered cells after it moves on by three, not five.
            if (IsNamed(cell, "table:table-cell") || (isCovered && !followsSubTable)) {
                const pugi::xml_node subTable = m_rules.IsSpreadsheet ? pugi::xml_node() : cell.find_child(IsSubTable);
                followsSubTable = !subTable.empty();
                Advance(subTable ? ReadSubTable(subTable) : ReadCell(cell, copies));
            }
        }
        m_row = m_nextRow;
        // A text table counts its empty rows as well. In a spreadsheet the row count grows only
        // where Put stores a text.
        if (!m_rules.IsSpreadsheet)
            Table.Grid.RowCount = std::max(Table.Grid.RowCount, m_row);
    }

    void Advance(int columns)
    {
        m_col = std::min(m_col + columns, LastSheetColumn);
        Table.Grid.ColCount = std::max(Table.Grid.ColCount, m_col);
    }

    /// Answers the columns that it takes.
    int ReadCell(pugi::xml_node cell, int copies)
    {
        const int repeats = CountOf(cell, "table:number-columns-repeated");
        QStringList paragraphs;
        ReadParagraphs(cell, paragraphs);
        const QString text = paragraphs.join(CrLf);
        // An empty cell only moves the column on. It stores nothing and costs no budget, even when
        // it is repeated up to the end of the sheet.
        if (text.isEmpty())
            return repeats;

        // Repetition and span both ask for copies, and the larger one wins. A cell that spans 3
        // rows and 2 columns is put 6 times when merges are expanded.
        const int rows = std::max(copies, m_rules.ExpandsMerges ? CountOf(cell, "table:number-rows-spanned") : 1);
        const int cols = std::max(repeats, m_rules.ExpandsMerges ? CountOf(cell, "table:number-columns-spanned") : 1);
        // Both factors can reach 1,048,576, so the product needs 64 bits. It is charged before any
        // cell is stored.
        m_budget.Spend(qint64(rows) * cols * TExpansionBudget::CellCost);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                Put(col, row, text);
        // The span is not counted here, because the covered cells that follow bring their own
        // columns.
        return repeats;
    }

    // The inner grid is complete, deeper sub-tables included, before its cells are copied to the
    // current position. The copies are charged again.
    int ReadSubTable(pugi::xml_node node)
    {
        const TCellStore inner = TTableWalk(node, m_rules, m_budget).Table.Grid;
        inner.VisitAll([this](int col, int row, const QString& text) {
            m_budget.Spend(TExpansionBudget::CellCost);
            Put(col, row, text);
        });
        Table.IsComplex = true;
        // The outer row grows to the height of its sub-table but never shrinks: from row 2, four
        // inner rows move the next row from 3 to 6.
        m_nextRow = std::clamp(m_row + inner.RowCount, m_nextRow, LastSheetRow);
        // An empty sub-table still takes up the column of its cell.
        return std::max(inner.ColCount, 1);
    }

    void Put(int colOffset, int rowOffset, const QString& text)
    {
        const int col = m_col + colOffset;
        const int row = m_row + rowOffset;
        // Positions of empty cells are cut at the limits elsewhere, but a text beyond them is an
        // error, so that no content is lost unnoticed.
        if (col >= LastSheetColumn || row >= LastSheetRow)
            throw EDamagedSource(Tr("The table %s is too large", Table.Name));
        Table.Grid.Cover(col, row);
        Table.Grid.SetCellText(col, row, text);
    }

    /// The cell's own paragraphs, also those in lists: not those of notes, drawings or other tables.
    void ReadParagraphs(pugi::xml_node parent, QStringList& paragraphs)
    {
        for (const pugi::xml_node node : parent) {
            // An empty paragraph is added too, so blank lines within a cell are kept.
            if (IsNamed(node, "text:p") || IsNamed(node, "text:h"))
                ReadText(node, paragraphs.emplace_back());
            else if (std::string_view(node.name()).starts_with("text:"))
                ReadParagraphs(node, paragraphs);
        }
    }

    void ReadText(pugi::xml_node parent, QString& text)
    {
        for (const pugi::xml_node node : parent) {
            if (xml::IsText(node)) {
                // Blanks with a line break only indent the file.
                if (const QString piece = node.value(); !piece.contains(u'\n') || !piece.trimmed().isEmpty())
                    text += piece;
            } else if (IsNamed(node, "text:s")) {
                // Charged before the string is built, because one short element can ask for over a
                // million blanks.
                m_budget.Spend(CountOf(node, "text:c") * qint64(sizeof(QChar)));
                text += QString(CountOf(node, "text:c"), u' ');
            } else if (IsNamed(node, "text:tab")) {
                text += u'\t';
            } else if (IsNamed(node, "text:line-break")) {
                text += CrLf;
            } else if (std::string_view(node.name()).starts_with("text:") && !IsNamed(node, "text:note")) {
                // A foot or end note is shown apart from the text that cites it.
                ReadText(node, text);
            }
        }
    }

    TTableRules m_rules;
    TExpansionBudget& m_budget;
    int m_col = 0;
    int m_row = 0;
    int m_nextRow = 0;
};

TSheetList<TOpenDocumentTable> ReadTables(TZipArchive& package, TTableRules rules, const QString& noneFound)
{
    QByteArray content = package.Read("content.xml");
    TExpansionBudget budget(content.size(), 16);
    // Blanks must survive parsing, since ReadText decides which of them are content: a single
    // blank between two spans is, an indented line break is not.
    const xml::TTree tree(std::move(content), xml::KeepAllBlanks);
    TSheetList<TOpenDocumentTable> tables;
    for (const pugi::xpath_node& table : tree.Document().select_nodes("/descendant::table:table"))
        if (!IsSubTable(table.node()))
            tables.push_back(TTableWalk(table.node(), rules, budget).Table);
    if (tables.empty())
        throw EError(noneFound);
    return tables;
}

} // namespace

void TODSFile::LoadXML(TZipArchive& package)
{
    // The option is stated in the negative and the rule in the positive, hence the negation.
    Workbook.Sheets = ReadTables(package, {true, !Workbook.NotExpandMergedValue}, "No spreadsheets were found");
}

void TODTFile::LoadXML(TZipArchive& package)
{
    // A text document keeps its empty rows, reads sub-tables and leaves merged texts in their
    // first cell.
    Workbook.Sheets = ReadTables(package, {false, false}, "No tables were found");
}

} // namespace quillon
