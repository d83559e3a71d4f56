#pragma once

// The options of a diagram model and of each of its pages: grid, snapping, page bounds, the page area and one style per
// kind of diagram object. The model owns one set; every page owns a copy made when the page is created. GUI thread.

#include "designer/engine/geometry.h"
#include "foundation/color.h"

#include <QString>

#include <array>
#include <functional>

namespace quillon {

class TvDBDCustomModel;
class TvDBDCustomModelPage;

enum TvDBDObjectType : quint8 {
    vdbdPage,
    vdbdRelation,
    vdbdTable,
    vdbdView,
    vdbdFunction,
    vdbdProcedure,
    vdbdSelected,
    vdbdField,
    vdbdPrimaryKey,
    vdbdForeignKey,
    vdbdAutoIncrement,
    vdbdNotNullField,
    vdbdUniqueField,
    vdbdComment,
};
inline constexpr int ObjectTypeCount = vdbdComment + 1;

/// The name of a style element of the diagram file: "Page", "Relation", ...
QString ObjectTypeName(TvDBDObjectType type);

/// Font styles as the diagram file and the undo records keep them: bit 0 bold, 1 italic, 2 underline, 3 strike-out.
enum TFontStyleBit : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

/// A font as diagram objects keep it. The size is in points; the name stays as stored even when the system lacks it.
struct TFontAttr {
    QString Name = "Verdana";
    int Size = 10;
    TColor Color = clBlack;
    quint8 Style = 0;
    friend bool operator==(const TFontAttr&, const TFontAttr&) = default;
};

/// The display attributes of one kind of diagram object. A change of any of them reaches the owner through OnChange.
class TvDBDObjectAttr {
public:
    const TFontAttr& Font() const { return m_font; }
    TColor BackgroundColor() const { return m_background; }
    TColor PenColor() const { return m_pen; }
    void SetFont(const TFontAttr& font);
    void SetBackgroundColor(TColor color);
    void SetPenColor(TColor color);
    /// Copies the three values without raising OnChange.
    void CopyFrom(const TvDBDObjectAttr& other);

    std::function<void()> OnChange;

private:
    void Changed() const
    {
        if (OnChange)
            OnChange();
    }

    TFontAttr m_font;
    TColor m_background = clWhite;
    TColor m_pen = clBlack;
};

class TvDBDCustomModelOptions {
public:
    explicit TvDBDCustomModelOptions(TvDBDCustomModelPage* page = nullptr);
    virtual ~TvDBDCustomModelOptions() = default;
    TvDBDCustomModelOptions(const TvDBDCustomModelOptions&) = delete;
    TvDBDCustomModelOptions& operator=(const TvDBDCustomModelOptions&) = delete;

    /// Part of the second phase of construction, which the owner runs: defaults, then a copy of the model's options.
    virtual void SetDefaults(bool stylesOnly);
    /// Copies everything but the cached printer page size, without notification.
    virtual void Assign(const TvDBDCustomModelOptions& source);

    TvDBDCustomModelPage* Page() const { return m_page; }
    TvDBDObjectAttr& Style(TvDBDObjectType type) { return m_styles[type]; }
    const TvDBDObjectAttr& Style(TvDBDObjectType type) const { return m_styles[type]; }

    bool DrawGrid() const { return m_drawGrid; }
    bool SnapToGrid() const { return m_snapToGrid; }
    int GridXSize() const { return m_gridX; }
    int GridYSize() const { return m_gridY; }
    bool DrawPageBounds() const { return m_drawPageBounds; }
    bool HideSelection() const { return m_hideSelection; }
    bool BringFocusedToFront() const { return m_bringToFront; }
    const TRectL& AreaL() const { return m_area; }

    void SetDrawGrid(bool value);
    void SetDrawPageBounds(bool value);
    /// Throws "GridXSize must be >=0" or "GridXSize must be <=200" outside 0 to 200.
    void SetGridXSize(int value);
    void SetGridYSize(int value);
    void SetSnapToGrid(bool value) { m_snapToGrid = value; }
    void SetHideSelection(bool value) { m_hideSelection = value; }
    void SetBringFocusedToFront(bool value) { m_bringToFront = value; }
    /// Stores the area without notification.
    void SetArea(const TRectL& area) { m_area = area; }

    /// The size of one printed page in logical units; (0, 0) until a printer answered.
    int PrinterPageWidthL() const { return m_printerWidth; }
    int PrinterPageHeightL() const { return m_printerHeight; }
    /// Asks the print job for the page size, at most once a second while it is known, unless forced; answers whether
    /// it changed.
    bool RefreshPrinterPageSize(bool force, bool silent);

    /// Tells the owning page, when there is one, that its objects must take the options again.
    void Changed();

protected:
    TvDBDCustomModelPage* m_page;

private:
    std::array<TvDBDObjectAttr, ObjectTypeCount> m_styles;
    bool m_hideSelection = false;
    bool m_drawGrid = true;
    bool m_snapToGrid = true;
    int m_gridX = 10;
    int m_gridY = 10;
    bool m_drawPageBounds = true;
    int m_printerWidth = 0;
    int m_printerHeight = 0;
    qint64 m_lastPrinterQuery = 0;
    TRectL m_area{0, 0, 10000, 10000};
    bool m_bringToFront = false;
};

} // namespace quillon
