/*
 * Keeps the display settings of a diagram model or of one of its pages and reports changes to the
 * page. Setters of fonts, colours, grid size and page bounds compare first and notify on a real
 * difference. A style reports through OnChange, which SetDefaults ties to Changed, and Changed
 * passes the news to the page. SetDefaults and Assign stay quiet themselves, so their caller
 * decides when to notify. The size of a printed page is a cache, filled by preparing a print job.
 */
#include "designer/engine/options.h"

#include "designer/engine/model.h"
#include "designer/engine/printing.h"
#include "foundation/errors.h"

#include <QDateTime>

namespace quillon {

QString ObjectTypeName(TvDBDObjectType type)
{
    static const char* const names[] = {"Page",          "Relation",     "Table",       "View",       "Function",
                                        "Procedure",     "Selected",     "Field",       "PrimaryKey", "ForeignKey",
                                        "AutoIncrement", "NotNullField", "UniqueField", "Comment"};
    // The table follows the order of TvDBDObjectType, so a new type needs its name at the same
    // position. A value past the end becomes its number: 14 gives "14".
    return type < ObjectTypeCount ? QString(names[type]) : QString::number(int(type));
}

void TvDBDObjectAttr::SetFont(const TFontAttr& font)
{
    if (font == m_font)
        return;
    m_font = font;
    Changed();
}

void TvDBDObjectAttr::SetBackgroundColor(TColor color)
{
    if (color == m_background)
        return;
    m_background = color;
    Changed();
}

void TvDBDObjectAttr::SetPenColor(TColor color)
{
    if (color == m_pen)
        return;
    m_pen = color;
    Changed();
}

void TvDBDObjectAttr::CopyFrom(const TvDBDObjectAttr& other)
{
    m_font = other.m_font;
    m_background = other.m_background;
    m_pen = other.m_pen;
}

TvDBDCustomModelOptions::TvDBDCustomModelOptions(TvDBDCustomModelPage* page) : m_page(page)
{
    // The class is named because a virtual call from a constructor cannot reach an override in a
    // derived class.
    TvDBDCustomModelOptions::SetDefaults(false);
}

void TvDBDCustomModelOptions::SetDefaults(bool stylesOnly)
{
    m_hideSelection = false;
    for (int i = 0; i < ObjectTypeCount; ++i) {
        const auto type = TvDBDObjectType(i);
        auto& style = m_styles[i];
        // Detached while the defaults are set, or the setters would make the page take options
        // that are half reset.
        style.OnChange = nullptr;
        const bool pale = type == vdbdSelected || type == vdbdComment;
        const bool bold = type == vdbdTable || type == vdbdView || type == vdbdFunction || type == vdbdProcedure
                          || type == vdbdPrimaryKey || type == vdbdUniqueField;
        style.SetBackgroundColor(pale ? TColor(0xC0FFFF) : clWhite);
        style.SetPenColor(clBlack);
        style.SetFont(TFontAttr{"Verdana", 10, clBlack, quint8(bold ? fsBold : 0)});
        // The selection style stays without a callback, so changing it does not notify the page.
        if (type != vdbdSelected)
            style.OnChange = [this] { Changed(); };
    }
    // A reset of the styles alone keeps grid, snapping, page bounds and the cached page size; the
    // hidden selection and the area are reset either way.
    if (!stylesOnly) {
        m_drawGrid = true;
        m_snapToGrid = true;
        m_gridX = 10;
        m_gridY = 10;
        m_drawPageBounds = true;
        m_printerWidth = m_printerHeight = 0;
    }
    m_area = {0, 0, 10000, 10000};
}

void TvDBDCustomModelOptions::Assign(const TvDBDCustomModelOptions& source)
{
    m_hideSelection = source.m_hideSelection;
    m_bringToFront = source.m_bringToFront;
    m_drawGrid = source.m_drawGrid;
    m_snapToGrid = source.m_snapToGrid;
    m_gridX = source.m_gridX;
    m_gridY = source.m_gridY;
    m_drawPageBounds = source.m_drawPageBounds;
    // CopyFrom leaves the callback in place, so a style goes on reporting to its own options and
    // not to the source's.
    for (int i = 0; i < ObjectTypeCount; ++i)
        m_styles[i].CopyFrom(source.m_styles[i]);
    m_area = source.m_area;
}

void TvDBDCustomModelOptions::SetDrawGrid(bool value)
{
    if (value == m_drawGrid)
        return;
    m_drawGrid = value;
    Changed();
}

void TvDBDCustomModelOptions::SetDrawPageBounds(bool value)
{
    if (value == m_drawPageBounds)
        return;
    m_drawPageBounds = value;
    Changed();
}

namespace {

void CheckGridSize(int value, const char* name)
{
    if (value < 0)
        throw EError(QString("%1 must be >=0").arg(name));
    if (value > 200)
        throw EError(QString("%1 must be <=200").arg(name));
}

} // namespace

void TvDBDCustomModelOptions::SetGridXSize(int value)
{
    // Throws before anything is stored, so a refused size leaves the old one in force; 0 and 200
    // both pass.
    CheckGridSize(value, "GridXSize");
    if (value == m_gridX)
        return;
    m_gridX = value;
    Changed();
}

void TvDBDCustomModelOptions::SetGridYSize(int value)
{
    CheckGridSize(value, "GridYSize");
    if (value == m_gridY)
        return;
    m_gridY = value;
    Changed();
}

void TvDBDCustomModelOptions::Changed()
{
    if (m_page)
        m_page->OptionsChanged();
}

bool TvDBDCustomModelOptions::RefreshPrinterPageSize(bool force, bool silent)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A size that is not known yet, as on a page without objects, is asked for again at once.
    if (!force && m_printerWidth != 0 && m_printerHeight != 0 && now - m_lastPrinterQuery <= 1000)
        return false;
    const int oldWidth = m_printerWidth, oldHeight = m_printerHeight;
    m_lastPrinterQuery = now;
    // Cleared first, so a job that cannot be prepared leaves (0, 0), which also lets the next call
    // ask again at once. Losing a known size counts as a change.
    m_printerWidth = m_printerHeight = 0;
    if (m_page && TDiagramPrinter::Available()) {
        try {
            TvDBDPrintJob job(m_page, false, false);
            if (job.Prepare(m_page->PrintOptions(), true)) {
                m_printerWidth = job.CellWidthL;
                m_printerHeight = job.CellHeightL;
            }
        } catch (const EError&) {
            if (!silent)
                throw;
        }
    }
    return m_printerWidth != oldWidth || m_printerHeight != oldHeight;
}

} // namespace quillon
