#pragma once

// What a sheet of an XLS workbook carries besides the exported rows: hyperlinks, notes, extra cells, merged ranges,
// charts over the exported columns, and pictures placed over cells. The items live with the export component, which a
// wizard edits on the GUI thread before the run; the run only reads them. Rows and columns are counted from 1 unless
// said otherwise.

#include "dataset/value.h"
#include "exportlib/xls/xls_format.h"

#include <QDateTime>

namespace quillon {

class TExportTemplate;

/// A list of items whose new entries take their defaults from the list.
template <class Item>
class TxlsCollection {
public:
    virtual ~TxlsCollection() = default;

    Item& Add()
    {
        m_items.append(NewItem());
        return m_items.back();
    }
    void Delete(qsizetype index) { m_items.removeAt(index); }
    void Clear() { m_items.clear(); }
    qsizetype Count() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    Item& operator[](qsizetype index) { return m_items[index]; }
    const Item& operator[](qsizetype index) const { return m_items[index]; }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

protected:
    virtual Item NewItem() const { return Item(); }

    QList<Item> m_items;
};

// Hyperlinks, notes, extra cells and merged ranges.

enum class TxlsHyperlinkStyle { hlsURL, hlsLocalFile };

struct TxlsHyperlink {
    bool IsValid() const;
    QString DisplayName() const { return Title; }
    void Exchange(TExportTemplate& stored, const char* section);

    quint16 Col = 0;
    /// Of the cell that shows the title.
    TxlsFormat Format;
    quint16 Row = 0;
    TxlsHyperlinkStyle Style = TxlsHyperlinkStyle::hlsURL;
    /// A URL, or the path of a file.
    QString Target;
    /// The cell's text.
    QString Title;
    QString ScreenTip;
};

struct TxlsNote {
    /// Not in column 256, which leaves no room for the box.
    bool IsValid() const;
    /// Trimmed, with LF between the lines.
    QString Text() const;
    void Exchange(TExportTemplate& stored, const char* section);

    quint16 Row = 0, Col = 0;
    QStringList Lines;
    TxlsNoteFormat Format;
};

/// A list whose new items take their format from a member of the options.
template <class Item, auto FormatOfNew>
class TxlsFormattedItems : public TxlsCollection<Item> {
public:
    explicit TxlsFormattedItems(const TXLSOptions* options = nullptr) : m_options(options) {}
    TxlsFormattedItems(const TxlsFormattedItems&) = default;
    /// Keeps the options that new items take their format from.
    TxlsFormattedItems& operator=(const TxlsFormattedItems& other)
    {
        this->m_items = other.m_items;
        return *this;
    }

protected:
    Item NewItem() const override
    {
        Item item;
        if (m_options)
            item.Format = m_options->*FormatOfNew;
        return item;
    }

private:
    const TXLSOptions* m_options;
};

using TxlsHyperlinks = TxlsFormattedItems<TxlsHyperlink, &TXLSOptions::HyperlinkFormat>;
using TxlsNotes = TxlsFormattedItems<TxlsNote, &TXLSOptions::NoteFormat>;

enum class TxlsCellType { ctBoolean, ctDateTime, ctNumeric, ctString };

/// A cell with a typed value of its own. It keeps one value of each type, and shows the one of its current type.
class TxlsCell {
public:
    TxlsCell();

    bool IsValid() const { return Col >= 1 && Row >= 1; }
    QString DisplayName() const;
    void Exchange(TExportTemplate& stored, const char* section);

    TxlsCellType CellType() const { return m_cellType; }
    void SetCellType(TxlsCellType type) { m_cellType = type; }
    /// Of the current type.
    TValue Value() const;
    /// Converted to the current type; a value that cannot be converted resets it.
    void SetValue(const TValue& value);
    /// False, now, 0 or empty.
    void ResetValue();

    bool BooleanValue() const { return m_boolean; }
    const QDateTime& DateTimeValue() const { return m_dateTime; }
    double NumericValue() const { return m_number; }
    const QString& StringValue() const { return m_string; }

    quint16 Col = 0;
    /// In the foundation's format language; the host's short date and long time by default.
    QString DateTimeFormat;
    TxlsFormat Format;
    QString NumericFormat = "###,###,#0.00";
    quint16 Row = 0;

private:
    TxlsCellType m_cellType = TxlsCellType::ctString;
    bool m_boolean = false;
    QDateTime m_dateTime;
    double m_number = 0;
    QString m_string;
};

using TxlsCells = TxlsCollection<TxlsCell>;

struct TxlsMergedCells {
    bool IsValid() const { return FirstCol && FirstRow && LastCol && LastRow; }
    QString DisplayName() const;
    void Exchange(TExportTemplate& stored, const char* section);

    quint16 FirstCol = 0, FirstRow = 0, LastCol = 0, LastRow = 0;
};

using TxlsMergedCellList = TxlsCollection<TxlsMergedCells>;

// Charts.

enum class TxlsRangeType { rtColumn, rtCustom };

struct TxlsDataRange {
    bool operator==(const TxlsDataRange&) const = default;

    quint8 Col1 = 0, Col2 = 0;
    quint16 Row1 = 0, Row2 = 0;
};

struct TxlsChartSeries {
    QString DisplayName() const { return Title; }
    void Exchange(TExportTemplate& stored, const char* section);

    TxlsColor Color = TxlsColor::clrAqua;
    /// The name of an exported column.
    QString DataColumn;
    TxlsDataRange DataRange;
    TxlsRangeType DataRangeType = TxlsRangeType::rtColumn;
    QString Title;
};

using TxlsChartSeriesList = TxlsCollection<TxlsChartSeries>;

enum class TxlsChartPlacement { cpBottom, cpRight };
enum class TxlsChartPositionType { cptAuto, cptCustom };
enum class TxlsChartLegendPlacement { clpBottom, clpCorner, clpTop, clpRight, clpLeft };
enum class TxlsChartStyle {
    xcsColumn,
    xcsColumn3d,
    xcsBar,
    xcsBar3d,
    xcsLine,
    xcsLineMark,
    xcsLine3d,
    xcsPie,
    xcsPie3d,
    xcsArea,
    xcsArea3d,
    xcsSurface,
    xcsSurface3d,
    xcsRadar,
    xcsRadarArea
};

/// Beside what the sheet holds, in rows and columns.
struct TxlsChartAutoPosition {
    TxlsChartPlacement Placement = TxlsChartPlacement::cpBottom;
    int Height = 10, Left = 0, Top = 0, Width = 5;
};

/// The corners of the box.
struct TxlsChartCustomPosition {
    quint8 X1 = 0, X2 = 0;
    quint16 Y1 = 0, Y2 = 0;
};

struct TxlsChartPosition {
    TxlsChartAutoPosition AutoPosition;
    TxlsChartCustomPosition CustomPosition;
    TxlsChartPositionType PositionType = TxlsChartPositionType::cptAuto;
};

struct TxlsChart {
    QString DisplayName() const { return Title; }
    /// Replaces the series with those of the sections named after this one.
    void Exchange(TExportTemplate& stored, const char* section);

    bool AutoColor = true;
    TxlsDataRange CategoryLabels;
    TxlsRangeType CategoryLabelsType = TxlsRangeType::rtColumn;
    QString CategoryLabelsColumn;
    TxlsChartLegendPlacement LegendPlacement = TxlsChartLegendPlacement::clpRight;
    TxlsChartPosition Position;
    TxlsChartSeriesList Series;
    bool ShowLegend = true;
    TxlsChartStyle Style = TxlsChartStyle::xcsColumn;
    QString Title;
};

using TxlsCharts = TxlsCollection<TxlsChart>;

// Pictures and images.

/// A picture file, known by the kind that its extension names.
class TxlsGraphic {
public:
    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName);
    /// WMF 1, EMF 2, JPEG 3, PNG 4, GIF 5, BMP 6, ICO 7, else 0.
    int GraphicKind() const { return m_kind; }

private:
    QString m_fileName;
    int m_kind = 0;
};

/// A picture that images of every sheet show by its name.
class TxlsPicture : public TxlsGraphic {
public:
    const QString& Name() const { return m_name; }
    QString DisplayName() const { return m_name; }
    /// In pixels; 0 when the file is missing or unreadable.
    QSize PictureSize() const;

private:
    friend class TxlsPictures;
    QString m_name;
};

/// Names its pictures uniquely, ignoring case.
class TxlsPictures : public TxlsCollection<TxlsPicture> {
public:
    /// Throws EError for an empty name or one that another picture has.
    void SetName(qsizetype index, const QString& name);
    /// -1 when none has the name.
    qsizetype IndexOfName(const QString& name) const;

protected:
    TxlsPicture NewItem() const override;
};

/// A picture placed over cells at its own size, scaled.
struct TxlsImage {
    QString DisplayName() const { return Title; }

    /// Of the top-left corner, from 0.
    quint16 Col = 0;
    /// The name of one of the pictures.
    QString PictureName;
    /// Of the top-left corner, from 0.
    quint16 Row = 0;
    QString Title;
    /// In percent, 0 to 1000.
    int Zoom = 100;
};

/// Titles its new images uniquely.
class TxlsImages : public TxlsCollection<TxlsImage> {
protected:
    TxlsImage NewItem() const override;
};

/// The picture kind of the drawing format, by the extension: EMF 2, WMF 3, JPEG 5, PNG and GIF 6, BMP 7, else 0.
int GetPictureKind(const QString& fileName);

} // namespace quillon
