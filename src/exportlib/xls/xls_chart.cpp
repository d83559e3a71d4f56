/*
 * Turns a chart description into the records that place and draw it on a sheet. ChartAnchor works
 * out the cells that the chart covers, ChartShape and ChartObject make its drawing shape and
 * object record, and ChartSubstream writes the chart itself, from its opening record to Eof.
 * Within the substream, groups are nested by Begin and End records, and the meaning of a record
 * depends on the group it stands in. Begin and End must therefore stay paired when records are
 * added or moved, also where they are written by different statements.
 */
#include "exportlib/xls/xls_chart.h"

#include "exportlib/xls/biff_records.h"

namespace quillon::xlsout {
namespace {

enum ChartRecord : quint16 {
    Protect = 0x12,
    PrintSize = 0x33,
    HCenter = 0x83,
    VCenter = 0x84,
    Scl = 0xA0,
    Setup = 0xA1,
    Units = 0x1001,
    Chart = 0x1002,
    Series = 0x1003,
    DataFormat = 0x1006,
    LineFormat = 0x1007,
    AreaFormat = 0x100A,
    SeriesText = 0x100D,
    ChartFormat = 0x1014,
    Legend = 0x1015,
    Bar = 0x1017,
    Line = 0x1018,
    Pie = 0x1019,
    Area = 0x101A,
    Axis = 0x101D,
    Tick = 0x101E,
    ValueRange = 0x101F,
    CatSerRange = 0x1020,
    AxisLineFormat = 0x1021,
    DefaultText = 0x1024,
    Text = 0x1025,
    FontX = 0x1026,
    ObjectLink = 0x1027,
    Frame = 0x1032,
    Begin = 0x1033,
    End = 0x1034,
    PlotArea = 0x1035,
    Chart3d = 0x103A,
    Radar = 0x103E,
    Surface = 0x103F,
    RadarArea = 0x1040,
    AxisParent = 0x1041,
    SerToCrt = 0x1045,
    ShtProps = 0x1044,
    AxesUsed = 0x1046,
    Pos = 0x104F,
    Ai = 0x1051,
    BarShape3d = 0x105F,
    Fbi = 0x1060,
    AxcExt = 0x1062,
    PlotGrowth = 0x1064,
    SiIndex = 0x1065
};

// The largest length that fits the one-byte count in TitleText.
constexpr int MaxTitle = 255;

// The colour is passed twice, as a 32-bit value and as a palette index, and both go into the
// record.
QByteArray Lines(quint32 color, int pattern, int weight, int flags, int colorIndex)
{
    return Record(LineFormat, Pack<quint32>(color) + Words(pattern, weight, flags, colorIndex));
}

QByteArray Areas(quint32 foreground, quint32 background, int pattern, int flags, int foreIndex, int backIndex)
{
    return Record(AreaFormat, Pack<quint32>(foreground, background) + Words(pattern, flags, foreIndex, backIndex));
}

QByteArray Position(int topLeft, int bottomRight, int x1, int y1, int x2, int y2)
{
    return Record(Pos, Words(topLeft, bottomRight) + Pack<quint32>(x1, y1, x2, y2));
}

// The byte count of the formula stands before it. An empty formula gives a count of 0, which is
// how Literal makes a link that refers to no cells.
QByteArray Link(int id, int referenceType, const QByteArray& formula = {})
{
    return Record(Ai, Pack<quint8>(id, referenceType) + Words(0, 0, formula.size()) + formula);
}

QByteArray Literal(int id)
{
    constexpr int LiteralReference = 1;
    return Link(id, LiteralReference);
}

/// A 3-D area reference to the range, which counts from 1.
QByteArray Reference(int id, int sheet, const TxlsDataRange& range)
{
    // The record counts from 0 and puts both rows before both columns: rows 2 to 5 of column 3
    // become 1, 4, 2, 2.
    constexpr int Worksheet = 2, Area3d = 0x3B;
    return Link(id, Worksheet,
                Pack<quint8>(Area3d) + Words(sheet, range.Row1 - 1, range.Row2 - 1, range.Col1 - 1, range.Col2 - 1));
}

// The count is in UTF-16 units, not in bytes: "Sales" gives 5, followed by the flag byte and 10
// bytes of text. A longer title is cut without notice.
QByteArray TitleText(const QString& title)
{
    const QString kept = title.left(MaxTitle);
    return Record(SeriesText, Words(0) + Pack<quint8>(kept.size()) + Characters(kept));
}

// Gives the record alone; the caller must follow it with a group that holds at least its position
// and link.
QByteArray TextRecord()
{
    return Record(Text,
                  Pack<quint8>(2, 2) + Words(1) + Pack<quint32>(0, 1643, 82, 714, 397) + Words(0x81, 77, 0x3D20, 0));
}

QByteArray TickRecord()
{
    return Record(Tick, Pack<quint8>(2, 0, 3, 1) + Pack<quint32>(0) + QByteArray(16, 0) + Words(0x23, 77, 0));
}

// Leaves its group open, so that the caller can add to it and must write the End.
QByteArray TextGroup()
{
    return TextRecord() + Record(Begin) + Position(2, 2, 0, 0, 0, 0) + Record(FontX, Words(0)) + Literal(0);
}

// A flat style and its 3-D counterpart share one record here; the Chart3d record that
// ChartSubstream adds later tells them apart. Columns and bars also share a record and differ in
// its last word.
QByteArray ChartType(TxlsChartStyle style)
{
    using enum TxlsChartStyle;
    switch (style) {
    case xcsColumn:
    case xcsColumn3d:
        return Record(Bar, Words(0, 150, 0));
    case xcsBar:
    case xcsBar3d:
        return Record(Bar, Words(0, 150, 1));
    case xcsLine:
    case xcsLineMark:
    case xcsLine3d:
        return Record(Line, Words(0));
    case xcsPie:
    case xcsPie3d:
        return Record(Pie, Words(0, 0, 1));
    case xcsArea:
    case xcsArea3d:
        return Record(Area, Words(0));
    case xcsSurface:
    case xcsSurface3d:
        return Record(Surface, Words(0));
    case xcsRadar:
        return Record(Radar, Words(0));
    case xcsRadarArea:
        // Leaves the switch for the return below, so that the function ends in a return whatever
        // the value.
        break;
    }
    return Record(RadarArea, Words(0));
}

// A new 3-D style has to be listed here as well as in ChartType, or it is written without its
// Chart3d record.
bool IsThreeDimensional(TxlsChartStyle style)
{
    using enum TxlsChartStyle;
    return style == xcsColumn3d || style == xcsBar3d || style == xcsLine3d || style == xcsPie3d || style == xcsArea3d
           || style == xcsSurface3d;
}

} // namespace

// A custom position counts cells from 1 and is shifted to 0, so X1 = 2 gives column 1. An
// automatic one is measured from the extent of the data, and its far corner is the near one plus
// the width and height in cells. The offsets within the cells stay 0, so the chart begins and ends
// on cell borders.
TxlsAnchor ChartAnchor(const TxlsChart& chart, const TSheetExtent& extent)
{
    // Negative values are raised to 0 before the cast, which would turn -1 into 65535.
    const auto at = [](int value) { return static_cast<quint16>(std::max(value, 0)); };
    if (chart.Position.PositionType == TxlsChartPositionType::cptCustom) {
        const TxlsChartCustomPosition& box = chart.Position.CustomPosition;
        return {.Col1 = at(box.X1 - 1), .Row1 = at(box.Y1 - 1), .Col2 = at(box.X2 - 1), .Row2 = at(box.Y2 - 1)};
    }
    const TxlsChartAutoPosition& box = chart.Position.AutoPosition;
    int firstRow = 0, firstCol = 0;
    if (box.Placement == TxlsChartPlacement::cpBottom) {
        // LastRow 10 with Top 1 gives row 12. The 1 is added after the limit, so even a large
        // negative Top leaves the chart at row 1 or below.
        firstRow = std::max(extent.LastRow + box.Top, 0) + 1;
        firstCol = std::max(extent.FirstCol + box.Left, 0);
    } else {
        // Beside the data, Top counts from the first row of the sheet and not from the extent,
        // while Left counts from the last column: LastCol 4 with Left 1 gives column 6.
        firstRow = std::max(box.Top, 0);
        firstCol = std::max(extent.LastCol + box.Left, 0) + 1;
    }
    return {.Col1 = at(firstCol),
            .Row1 = at(firstRow),
            .Col2 = at(firstCol + box.Width),
            .Row2 = at(firstRow + box.Height)};
}

// The client data record is empty and stands last, because the object's own data goes into the
// separate record that ChartObject makes. The size of the result is part of the shapeBytes that
// SheetDrawingHead needs.
QByteArray ChartShape(quint32 shapeId, const TxlsAnchor& anchor)
{
    constexpr int HostControl = 201, HasAnchorAndType = 0x0A00;
    return MsoContainer(SpContainer, 0,
                        MsoShape(HostControl, shapeId, HasAnchorAndType)
                            + MsoProperties({{0x007F, 0x01040104},
                                             {0x00BF, 0x00080008},
                                             {0x0181, 0x0800004E},
                                             {0x0183, 0x0800004D},
                                             {0x01BF, 0x00100010},
                                             {0x01C0, 0x0800004D},
                                             {0x01FF, 0x00080008},
                                             {0x023F, 0x00020000},
                                             {0x03BF, 0x00080000}})
                            + MsoAnchor(0, anchor) + MsoEmpty(ClientData));
}

QByteArray ChartObject(int objectId)
{
    constexpr int CommonData = 0x15, ChartObjectType = 5, Locked = 0x0011;
    // The 18 is the length of the common data: three words and twelve zero bytes. The two zero
    // words after it form an empty entry that ends the list.
    return Record(Obj, Words(CommonData, 18, ChartObjectType, objectId, Locked) + QByteArray(12, 0) + Words(0, 0));
}

// The ranges in series belong to the entries of chart.Series by position, and all series share the
// one range of categories. The parts are written in a set order: page setup, the chart's frame,
// the series, the axes, the plot area with chart type and legend, and last the title.
QByteArray ChartSubstream(const TxlsChart& chart, int sheet, const QList<TxlsDataRange>& series,
                          const TxlsDataRange& categories)
{
    QByteArray records = BeginOf(TSubstream::Chart) + Record(PageHeader) + Record(PageFooter)
                         + Record(HCenter, Words(0)) + Record(VCenter, Words(0))
                         + Record(Setup, Words(0, 18, 1, 1, 1, 0x003B, 0, 2208) + Pack<quint64>(0, 0) + Words(1))
                         + Record(PrintSize, Words(3));
    for (const auto& [height, scale] : {std::pair{240, 0}, {200, 1}, {200, 0}})
        records += Record(Fbi, Words(5685, 4380, height, scale, 0));
    // The Begin after the Chart record stays open until the End just before Dimensions; the
    // frame's own group is closed at once.
    records += Record(Protect, Words(0)) + Record(Units, Words(0))
               + Record(Chart, Pack<quint32>(0x0000F000, 0, 0x00EFFFE8, 0x00B27FD0)) + Record(Begin)
               + Record(Scl, Words(1, 1)) + Record(PlotGrowth, Pack<quint32>(0x00010000, 0x00010000))
               + Record(Frame, Words(0, 2)) + Record(Begin) + Lines(0, 0, 0xFFFF, 9, 77)
               + Areas(0xFFFFFF, 0, 1, 1, 78, 77) + Record(End);

    for (qsizetype index = 0; index < chart.Series.Count(); ++index) {
        const TxlsChartSeries& each = chart.Series[index];
        records += Record(Series, Words(1, 1, 13, 13, 1, 0)) + Record(Begin) + Literal(0);
        // An untitled series gets no text record at all, rather than an empty one.
        if (!each.Title.isEmpty())
            records += TitleText(each.Title);
        // If there are fewer ranges than series, value() answers a default range instead of
        // failing. The group of the DataFormat record stays open so that the colours can go into
        // it.
        records += Reference(1, sheet, series.value(index)) + Reference(2, sheet, categories) + Literal(3)
                   + Record(DataFormat, Words(0xFFFF, index, index, 0)) + Record(Begin) + Record(BarShape3d, Words(0));
        // With automatic colours neither record is written and the choice is left to the reader.
        // Otherwise the series colour reaches the file only as a palette index; the two greys are
        // the same for every series.
        if (!chart.AutoColor)
            records += Lines(0, 0, 0, 0, 8) + Areas(0xA0A0A0, 0x909090, 1, 0, XlsPaletteIndex(each.Color), 8);
        // The first End closes the data format, the second the series.
        records += Record(End) + Record(SerToCrt, Words(0)) + Record(End);
    }

    records += Record(ShtProps, Words(0x000A) + Pack<quint8>(0, 0));
    for (const int text : {2, 3})
        records += Record(DefaultText, Words(text)) + TextGroup() + Record(End);
    // This group takes in both axes, the plot area and the chart format, so it is closed only
    // after the legend.
    records += Record(AxesUsed, Words(1)) + Record(AxisParent, Words(0) + Pack<quint32>(490, 895, 2606, 2456))
               + Record(Begin) + Position(2, 2, 129, 719, 2968, 3105);
    // The first word of an Axis record tells the category axis, 0, from the value axis, 1, and
    // each has its own kind of range record. Both are written for every style, pies included.
    records += Record(Axis, Words(0) + QByteArray(16, 0)) + Record(Begin) + Record(CatSerRange, Words(1, 1, 1, 1))
               + Record(AxcExt, Words(0, 0, 1, 0, 1, 0, 0, 0, 0x00EF)) + TickRecord() + Record(End);
    records += Record(Axis, Words(1) + QByteArray(16, 0)) + Record(Begin)
               + Record(ValueRange, QByteArray(40, 0) + Words(0x001F)) + TickRecord() + Record(AxisLineFormat, Words(1))
               + Lines(0, 0, 0xFFFF, 9, 77) + Record(End);
    records += Record(PlotArea) + Record(Frame, Words(0, 3)) + Record(Begin) + Lines(0x808080, 0, 0, 0, 23)
               + Areas(0xC0C0C0, 0, 1, 0, 22, 79) + Record(End);

    const bool isPie = chart.Style == TxlsChartStyle::xcsPie || chart.Style == TxlsChartStyle::xcsPie3d;
    // The group opened here also holds the 3-D settings and the legend, which is why they come
    // before its End.
    records +=
        Record(ChartFormat, QByteArray(16, 0) + Words(isPie ? 1 : 0, 0)) + Record(Begin) + ChartType(chart.Style);
    if (IsThreeDimensional(chart.Style))
        records += Record(Chart3d, Words(20, 15, 30, 100, 100, 150, 0x0015));
    // The placement is written as the number of its enumerator, so the values of that enum are
    // part of the file format. The legend's text has a group inside the legend's group, hence the
    // two End records.
    if (chart.ShowLegend)
        records += Record(Legend, Pack<quint32>(3239, 1947, 710, 333)
                                      + Pack<quint8>(static_cast<int>(chart.LegendPlacement), 1) + Words(0x001F))
                   + Record(Begin) + Position(5, 2, 3239, 1947, 0, 0) + TextRecord() + Record(Begin)
                   + Position(2, 2, 0, 0, 0, 0) + Literal(0) + Record(End) + Record(End);
    // Closes the chart format and then the axis group, which leaves only the chart's group open.
    records += Record(End) + Record(End);

    // Written directly in the chart's group; the ObjectLink record ties the text to the chart as
    // its title.
    if (!chart.Title.isEmpty())
        records += TextRecord() + Record(Begin) + Position(2, 2, 0, 0, 52, 22) + Record(FontX, Words(0)) + Literal(0)
                   + TitleText(chart.Title) + Record(ObjectLink, Words(1, 0, 0)) + Record(End);
    records += Record(End) + Record(Dimensions, Pack<quint32>(0, 13) + Words(0, 1, 0));
    // No cell values follow these index records: the numbers of the series are found only through
    // the ranges that Reference wrote.
    for (const int index : {1, 2, 3})
        records += Record(SiIndex, Words(index));
    return records + Record(Eof);
}

} // namespace quillon::xlsout
