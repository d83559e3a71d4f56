/*
 * Reads the tables of a Word document into rows of cells, one entry for each grid column. LoadXML
 * walks all w:tbl elements with a single TTableReader, so the tables share one budget for the
 * cells that spans add. Rows are built from top to bottom, because a vertically merged cell copies
 * from the finished row above. Runs supply the text, and a picture replaces the content of its
 * cell.
 */
#include "importlib/office/docx_file.h"

#include "importlib/import_text.h"
#include "importlib/office/zip_archive.h"
#include "importlib/xml/xml_tree.h"

namespace quillon {
namespace {

/// The children of that name, also those that content controls and custom markup wrap.
template <class TTake>
void ForEachChild(pugi::xml_node parent, std::string_view name, const TTake& take)
{
    // Wrappers are entered in place, so the children keep their document order.
    for (const pugi::xml_node child : parent) {
        if (xml::IsNamed(child, name))
            take(child);
        else if (xml::IsNamed(child, "w:sdt"))
            ForEachChild(child.child("w:sdtContent"), name, take);
        else if (xml::IsNamed(child, "w:customXml"))
            ForEachChild(child, name, take);
    }
}

/// Turns table elements into rows of texts.
class TTableReader {
public:
    TTableReader(TZipArchive& package, qint64 partSize, bool fillsMerges)
        : m_package(package), m_budget(partSize, 4), m_fillsMerges(fillsMerges)
    {
    }

    TDocxTable ReadTable(pugi::xml_node node)
    {
        TDocxTable table;
        // The first row has none above it: value(-1) answers an empty row.
        ForEachChild(node, "w:tr",
                     [&](pugi::xml_node row) { table.Rows << ReadRow(row, table.Rows.value(table.Rows.size() - 1)); });
        return table;
    }

private:
    TDocxRow ReadRow(pugi::xml_node node, const TDocxRow& above)
    {
        TDocxRow row;
        ForEachChild(node, "w:tc", [&](pugi::xml_node element) {
            TDocxCol cell;
            // Only the cell's own paragraphs are read. A nested table stands beside them and
            // becomes an entry of its own in LoadXML.
            ForEachChild(element, "w:p", [&](pugi::xml_node paragraph) {
                m_startsParagraph = true;
                ReadRuns(paragraph, cell);
            });
            const pugi::xml_node properties = element.child("w:tcPr");
            const pugi::xml_node merge = properties.child("w:vMerge");
            // A w:vMerge other than "restart" continues the cell above, also when it has no value.
            // Spans are already laid out in the row, so its size is the grid column. As the row
            // above was filled in the same way, the text travels down through the whole block; if
            // that row is too short, the cell keeps its own content.
            if (m_fillsMerges && merge && std::string_view(merge.attribute("w:val").value()) != "restart")
                cell = above.Cols.value(row.Cols.size(), cell);
            row.Cols << cell;

            // A missing span reads as 0 and counts as 1. A span of 3 adds two more entries, so the
            // next cell lands in its true grid column.
            const int span = std::max(properties.child("w:gridSpan").attribute("w:val").as_int(), 1);
            // Charged before the copies are made, since a few characters in the file can ask for a
            // huge span.
            m_budget.Spend((span - 1) * TExpansionBudget::CellCost);
            row.Cols.insert(row.Cols.size(), span - 1, m_fillsMerges ? cell : TDocxCol());
        });
        return row;
    }

    /// Runs may stand in links, insertions and other wrappers; those that were deleted or moved away do not count.
    void ReadRuns(pugi::xml_node parent, TDocxCol& cell)
    {
        for (const pugi::xml_node child : parent) {
            if (xml::IsNamed(child, "w:r"))
                ReadRun(child, cell);
            else if (!xml::IsNamed(child, "w:del") && !xml::IsNamed(child, "w:moveFrom"))
                ReadRuns(child, cell);
        }
    }

    void ReadRun(pugi::xml_node run, TDocxCol& cell)
    {
        for (const pugi::xml_node child : run) {
            if (xml::IsNamed(child, "w:t"))
                Append(cell, xml::TextOf(child));
            else if (xml::IsNamed(child, "w:tab"))
                Append(cell, "\t");
            else if (xml::IsNamed(child, "w:br") && !child.attribute("w:type"))
                Append(cell, "\r");
            else if (xml::IsNamed(child, "w:drawing") && !run.child("w:t"))
                ReadPicture(child.child("wp:inline").child("wp:docPr").attribute("name").value(), cell);
        }
    }

    void Append(TDocxCol& cell, const QString& text)
    {
        // The break is put before the first text of a paragraph and only if the cell has text
        // already. "a", an empty paragraph and "b" thus give "a", one break and "b".
        if (std::exchange(m_startsParagraph, false) && !cell.Text.isEmpty())
            cell.Text += u'\r';
        cell.Text += text;
    }

    void ReadPicture(const QString& name, TDocxCol& cell)
    {
        // The point after the name keeps "image1" from finding "image10.png".
        const QString part = m_package.FindByPrefix("word/media/" + name + u'.');
        // The assignment drops text read earlier in the cell, as the Base64 must stand alone to be
        // decoded.
        if (!name.isEmpty() && part.startsWith("word/media/"))
            cell = {TextToBase64(m_package.Read(part)), true};
    }

    TZipArchive& m_package;
    TExpansionBudget m_budget;
    bool m_fillsMerges;
    bool m_startsParagraph = false;
};

} // namespace

void TDocxFile::LoadXML(TZipArchive& package)
{
    QByteArray content = package.Read("word/document.xml");
    // Takes the size before the content is moved into the tree.
    TTableReader reader(package, content.size(), NeedFillMerge);
    const xml::TTree tree(std::move(content));
    for (const pugi::xpath_node& table : tree.Document().select_nodes("/descendant::w:tbl"))
        Tables << reader.ReadTable(table.node());
}

} // namespace quillon
