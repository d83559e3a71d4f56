// The part of the XLS export that writes what a sheet carries besides its rows: extra and merged cells, hyperlinks,
// and the drawing with note boxes, pictures and charts; also the background picture and the workbook's drawing group.

#include "exportlib/export_font.h"
#include "exportlib/spreadsheet_format.h"
#include "exportlib/xls/biff_records.h"
#include "exportlib/xls/xls_export.h"
#include "exportlib/xls/xls_workbook.h"
#include "foundation/text.h"

#include <QFileInfo>
#include <QImage>
#include <cmath>

namespace quillon {
namespace {

using namespace xlsout;

enum SheetRecord : quint16 {
    Note = 0x1C,
    Bitmap = 0xE9,
    MergedRanges = 0xE5,
    MsoDrawing = 0xEC,
    Txo = 0x1B6,
    HLink = 0x1B8,
    HLinkTooltip = 0x800
};

// A range takes eight bytes after the two-byte count, so 1027 of them make 2 + 1027 * 8 = 8218
// bytes of record data.
constexpr int MaxRangesPerRecord = 1027, MaxRows = 65536, MaxColumns = 256;
/// The text of a note, and the characters that one record holds after its flag byte.
constexpr int MaxNoteLength = 32767, MaxCharactersPerRecord = (MaxRecordSize - 1) / 2;
/// A spreadsheet counts a 29 February 1900, so its earlier days are one behind.
constexpr int FirstAgreedDay = 61;
/// A sheet's columns are 8 characters wide unless they are the export's.
/// In characters: the most that a column is measured with.
constexpr int MaxWidth = 255;

const QByteArray StandardLink = QByteArray::fromHex("D0C9EA79F9BACE118C8200AA004BA90B");
const QByteArray UrlMoniker = QByteArray::fromHex("E0C9EA79F9BACE118C8200AA004BA90B");
const QByteArray FileMoniker = QByteArray::fromHex("0303000000000000C000000000000046");

// Packs a cell into one key for the sets of taken cells: row 2, column 3 gives 0x00020003. Both
// count from 0, and the column must stay below 65536 or it would run into the row's bits.
quint32 Place(int row, int column)
{
    return static_cast<quint32>(row) << 16 | static_cast<quint32>(column);
}

/// Of text or a picture: common data, then what the kind needs.
QByteArray ObjectRecord(int type, int objectId, const QByteArray& more)
{
    // The 18 is the length of what follows it in the common data: three words for type, objectId
    // and Locked, then the 12 zero bytes. The two zero words at the end close the list of parts.
    constexpr int CommonData = 0x15, Locked = 0x0011;
    return Record(Obj, Words(CommonData, 18, type, objectId, Locked) + QByteArray(12, 0) + more + Words(0, 0));
}

QList<TmsoProperty> NoteFill(const TxlsNoteFormat& format)
{
    // Transparency is a percentage turned into an opacity in 65536ths: 50 gives 65537 - 32800 =
    // 32737. At 100 the sum is -63, which the lower bound turns into 0 before the cast to
    // unsigned.
    const auto opacity = [&](QList<TmsoProperty>& properties) {
        if (format.Transparency > 0)
            properties.append(
                TmsoProperty{0x0182, static_cast<quint32>(std::max(0, 65537 - format.Transparency * 656))});
    };
    QList<TmsoProperty> properties{};
    if (format.FillType == TxlsNoteFillType::nftSolid) {
        properties.append(TmsoProperty{0x0181, format.ForegroundColor.Value});
        opacity(properties);
        return properties;
    }
    using enum TxlsNoteGradient;
    const int type = format.Gradient == ngrFromCorner ? 5 : format.Gradient == ngrFromCenter ? 6 : 7;
    properties.append(TmsoProperty{0x0180, static_cast<quint32>(type)});
    properties.append(TmsoProperty{0x0181, format.ForegroundColor.Value});
    opacity(properties);
    properties.append(TmsoProperty{0x0183, format.BackgroundColor.Value});
    // Read by the numeric value of the gradient, so the entries must keep the order of
    // TxlsNoteGradient, and a new gradient needs an entry here.
    static constexpr quint32 Angles[] = {0, 0xFFA60000, 0xFF790000, 0xFFD30000, 0xFFD30000, 0xFFD30000};
    if (format.Gradient != ngrHorizontal)
        properties.append(TmsoProperty{0x018B, Angles[static_cast<int>(format.Gradient)]});
    properties.append(TmsoProperty{0x018C, 100});
    if (format.Gradient == ngrFromCenter)
        for (const quint16 id : {0x018D, 0x018E, 0x018F, 0x0190})
            properties.append(TmsoProperty{id, 0x8000});
    properties.append(TmsoProperty{0x0196, 0x009D0000});
    return properties;
}

/// The box stands right of the note's cell, a row higher.
TxlsAnchor NoteAnchor(const TxlsNote& note)
{
    // Note rows and columns count from 1, anchors from 0. A note in row 5 (4 from 0) gets a box
    // from row 3 to row 8, while rows 1 and 2 start at the top. The unchanged Col already names
    // the column to the right.
    const quint16 row = note.Row >= 3 ? note.Row - 2 : 0;
    return {.Col1 = note.Col,
            .Row1 = row,
            .Col2 = static_cast<quint16>(note.Col + 2),
            .Row2 = static_cast<quint16>(row + 5)};
}

int TextOptions(const TxlsAlignment& alignment)
{
    // Both tables are read by enum value. Their bits do not overlap, so the two choices can be
    // joined: entries 2 and 1 give 0x0004 | 0x0020 = 0x0024.
    static constexpr int Across[] = {0x0002, 0x0002, 0x0004, 0x0006, 0x0008};
    static constexpr int Down[] = {0x0010, 0x0020, 0x0030, 0x0040};
    return Across[static_cast<int>(alignment.Horizontal)] | Down[static_cast<int>(alignment.Vertical)];
}

/// A piece of the drawing and the records that follow its MSODRAWING.
struct TPiece {
    // Shape holds bare drawing bytes, which WriteSheetDrawing still has to wrap in a record;
    // Records holds finished records, headers included.
    QByteArray Shape, Records;
};

/// Pixels of the digit zero in Arial 10 at 96 dots an inch, by which the width of a column is known.
int DigitWidth()
{
    constexpr double PixelsPerPoint = 96.0 / 72;
    const TExportFont font{.Name = "Arial", .Size = 10};
    // Ten points are 13.33 pixels, so an advance of half an em gives 6.67, rounded to 7. The lower
    // bound keeps the digit at one pixel when no advance is found.
    return std::max(1, static_cast<int>(std::lround(font.Advances("0").value(0) * 10 * PixelsPerPoint / UnitsPerEm)));
}

} // namespace

// The place counts from 0, as the keys do. The answer covers link cells too, and is right only
// after PrepareExtraCells has filled the set.
bool TZundel4XLS::IsTakenByExtraCell(const xlsout::TCellPlace& place) const
{
    return !m_extraCells.isEmpty() && m_extraCells.contains(Place(place.Row, place.Column));
}

void TZundel4XLS::PrepareExtraCells()
{
    // A cell holds one record, so the cells of links and extra cells take the place of what the sheet would hold.
    m_extraCells.clear();
    // The link cells are also kept as a set of their own, because WriteExtraCells must tell them
    // from the extra cells: where both want one cell, the link wins.
    m_linkCells.clear();
    for (const TxlsCell& cell : Cells)
        if (cell.IsValid())
            m_extraCells.insert(Place(cell.Row - 1, cell.Col - 1));
    for (const TxlsHyperlink& link : Hyperlinks)
        if (link.IsValid())
            m_linkCells.insert(Place(link.Row - 1, link.Col - 1));
    m_extraCells.unite(m_linkCells);
}

void TZundel4XLS::PreparePictures()
{
    // Everything that the sheets' drawings add up is reset here, so this has to run before the
    // first sheet is written and not between sheets.
    m_storedPictures.clear();
    m_blipIndexes.clear();
    m_drawings.clear();
    m_hasCharts = false;
    for (const TxlsPicture& picture : Pictures) {
        std::optional<TStoredPicture> stored = StorePicture(picture.FileName());
        // Runs parallel to Pictures and holds numbers counted from 1, or -1 for a picture that
        // could not be stored. With three pictures of which the second fails, the list is 1, -1,
        // 2. The number is taken before the picture is appended.
        m_blipIndexes += stored ? static_cast<int>(m_storedPictures.size()) + 1 : -1;
        if (stored)
            m_storedPictures += std::move(*stored);
    }
}

// Adds to the sheet in two ways: cells and merged ranges go straight into the workbook's cell
// stream, while links, drawing and background are left in the setup for EndSheet to place. It must
// therefore run before EndSheet, with setup.Widths already filled.
void TZundel4XLS::WriteSheetTail(xlsout::TSheetSetup& setup)
{
    WriteExtraCells();
    WriteMergedCells();
    for (const TxlsHyperlink& link : Hyperlinks)
        if (link.IsValid())
            m_book->AddText({link.Row - 1, link.Col - 1, CellFormat({}, link.Format)}, link.Title);
    for (const TxlsHyperlink& link : Hyperlinks)
        if (link.IsValid())
            setup.Objects += WriteHyperlink(link);
    // Comes after the cells, since AddCell raises row heights and widens the sheet's extent, and
    // the anchors of pictures and charts are worked out from these.
    setup.Objects += WriteSheetDrawing(setup.Widths);
    setup.Background = WriteBackground();
}

void TZundel4XLS::WriteExtraCells()
{
    for (const TxlsCell& cell : Cells) {
        // The cell of a valid link is skipped, as WriteSheetTail writes the link's title there and
        // a second record would claim the same cell.
        if (!cell.IsValid() || m_linkCells.contains(Place(cell.Row - 1, cell.Col - 1)))
            continue;
        const auto at = [&](const QString& numberFormat) {
            return TCellPlace{cell.Row - 1, cell.Col - 1, CellFormat(numberFormat, cell.Format)};
        };
        switch (cell.CellType()) {
        case TxlsCellType::ctBoolean:
            m_book->AddBoolean(at({}), cell.BooleanValue());
            break;
        case TxlsCellType::ctDateTime: {
            const double day = TValue(cell.DateTimeValue()).ToDouble();
            // Day 60 is written as 59, while 61 and later days stay as they are.
            m_book->AddNumber(at(SpreadsheetMomentFormat(cell.DateTimeFormat)), day >= FirstAgreedDay ? day : day - 1);
            break;
        }
        case TxlsCellType::ctNumeric:
            m_book->AddNumber(at(cell.NumericFormat), cell.NumericValue());
            break;
        case TxlsCellType::ctString:
            // An empty text becomes a blank cell, which keeps its format without taking an entry
            // in the string table.
            if (cell.StringValue().isEmpty())
                m_book->AddBlank(at({}));
            else
                m_book->AddText(at({}), cell.StringValue());
            break;
        }
    }
}

void TZundel4XLS::WriteMergedCells()
{
    // Valid ranges are gathered first, because each record starts with its own count: 2000 of them
    // give one record of 1027 and one of 973. Without valid ranges no record is written.
    QList<const TxlsMergedCells*> ranges;
    for (const TxlsMergedCells& range : MergedCells)
        if (range.IsValid())
            ranges += &range;
    // One record holds as many ranges as fit; the rest follow in more records.
    for (qsizetype first = 0; first < ranges.size(); first += MaxRangesPerRecord) {
        const auto chunk = ranges.mid(first, MaxRangesPerRecord);
        QByteArray data = Words(chunk.size());
        for (const TxlsMergedCells* range : chunk)
            data += Words(range->FirstRow - 1, range->LastRow - 1, range->FirstCol - 1, range->LastCol - 1);
        m_book->AddRecords(Record(MergedRanges, data));
    }
}

QByteArray TZundel4XLS::WriteHyperlink(const TxlsHyperlink& link) const
{
    constexpr int Monikers = 0x17;
    const QByteArray cell = Words(link.Row - 1, link.Row - 1, link.Col - 1, link.Col - 1);
    // The title's length counts characters, its closing zero included; the URL's length below
    // counts bytes.
    QByteArray data = cell + StandardLink + Pack<quint32>(2, Monikers, link.Title.size() + 1) + ZeroEnded(link.Title);
    if (link.Style == TxlsHyperlinkStyle::hlsURL) {
        // A target of 10 characters gives 22 bytes: 20 for the text and 2 for the closing zero.
        data += UrlMoniker + Pack<quint32>(2 * link.Target.size() + 2) + ZeroEnded(link.Target);
    } else {
        // There are no short names of files here: the field holds the path itself, when the file is there.
        const QByteArray path = QFileInfo::exists(link.Target) ? link.Target.toLatin1() : QByteArray();
        // The wide path is stored without its closing zero, so that is cut off again; the lengths
        // written before it mark its end.
        QByteArray wide = ZeroEnded(link.Target);
        wide.chop(2);
        // The outer length covers the inner length field (4 bytes), the word 3 (2 bytes) and the
        // path: 10 characters make 20 bytes of path and an outer length of 26.
        data += FileMoniker + Words(0) + Pack<quint32>(path.size() + 1) + path + QByteArray(1, 0)
                + QByteArray::fromHex("FFFFADDE") + QByteArray(20, 0) + Pack<quint32>(6 + wide.size(), wide.size())
                + Words(3) + wide;
    }
    // A link too long for one record is left out, as the format cannot continue it.
    if (data.size() > MaxRecordSize)
        return {};
    QByteArray records = Record(HLink, data);
    // The tip's record holds its own id and the cell range (10 bytes), then the text and a closing
    // zero of 2 bytes. A tip that does not fit is dropped and the link stays.
    if (!link.ScreenTip.isEmpty() && 10 + 2 * link.ScreenTip.size() + 2 <= MaxRecordSize)
        records += Record(HLinkTooltip, Words(HLinkTooltip) + cell + ZeroEnded(link.ScreenTip));
    return records;
}

// Finds the cells that a column's data took on the sheet, for charts that name a column instead of
// a range. An unknown column, or one with no rows written, gives a default range. Extents count
// from 0, the result from 1.
TxlsDataRange TZundel4XLS::ColumnRange(const QString& name) const
{
    const int index = Columns().IndexOfName(name);
    if (index < 0 || index >= m_columnExtents.size() || m_columnExtents[index].FirstRow < 0)
        return {};
    const TSheetExtent& extent = m_columnExtents[index];
    return {.Col1 = static_cast<quint8>(extent.FirstCol + 1),
            .Col2 = static_cast<quint8>(extent.LastCol + 1),
            .Row1 = static_cast<quint16>(extent.FirstRow + 1),
            .Row2 = static_cast<quint16>(extent.LastRow + 1)};
}

// Walks right and then down from the image's cell, taking off the size of each column and row
// until the picture is used up. Where that happens is the lower right corner, given as a cell and
// an offset into it.
xlsout::TxlsAnchor TZundel4XLS::ImageAnchor(const TxlsImage& image, const QList<int>& widths) const
{
    const qsizetype picture = Pictures.IndexOfName(image.PictureName);
    if (picture < 0)
        return {};
    const QSize size = Pictures[picture].PictureSize();
    // Zoom is a percentage held between 0 and 1000: 150 pixels at 50 become 75.
    const int zoom = std::clamp(image.Zoom, 0, 1000);
    const auto scaled = [&](int pixels) { return static_cast<int>(std::nearbyint(pixels * zoom / 100.0)); };
    const int digit = DigitWidth();
    const auto columnWidth = [&](int column) {
        const int index = column - StartDataCol;
        const int characters = index >= 0 && index < widths.size()
                                   ? std::min(WrittenWidth(widths[index], DefColWidth), MaxWidth)
                                   : WrittenWidth(0, DefColWidth);
        // Eight characters at 7 pixels a digit make 9 * 7 + 1 = 64 pixels.
        return (characters + 1) * digit + 1;
    };
    TxlsAnchor anchor{.Col1 = image.Col, .Row1 = image.Row};

    int column = image.Col, width = 0;
    for (int rest = scaled(size.width());; ++column) {
        width = columnWidth(column);
        rest -= width;
        // A picture that exactly fills a column ends at offset 0 of the next one. At the sheet's
        // last column the walk stops with the rest not negative, and the offset becomes the full
        // 1024.
        if (rest < 0 || column + 1 >= MaxColumns) {
            anchor.Col2 = static_cast<quint16>(column);
            // The offset is in 1024ths of the column. With columns of 64 pixels, a picture of 100
            // leaves 36, then -28, so it ends (64 - 28) * 1024 / 64 = 576 into the second column.
            anchor.Col2Offset = static_cast<quint16>(std::nearbyint((width + std::min(rest, 0)) * 1024.0 / width));
            break;
        }
    }
    const int defaultHeight = static_cast<int>(DefRowHeight * 20);
    int row = image.Row, height = defaultHeight;
    // Rows are measured in twips, 15 to a pixel at 96 dots an inch. A height of 100 pixels is
    // 1500; five rows of 255 leave 225, which gives an offset of 226 in 256ths of the sixth row.
    for (int rest = scaled(size.height()) * 15;; ++row) {
        height = m_book->RowHeight(row) > 0 ? m_book->RowHeight(row) : defaultHeight;
        rest -= height;
        if (rest < 0 || row + 1 >= MaxRows) {
            anchor.Row2 = static_cast<quint16>(row);
            anchor.Row2Offset = static_cast<quint16>(std::nearbyint((height + std::min(rest, 0)) * 256.0 / height));
            break;
        }
    }
    return anchor;
}

// Numbers notes, images and charts in one sequence from 1 and gathers their pieces before writing,
// because the head of the first record has to state the size of all shapes together.
QByteArray TZundel4XLS::WriteSheetDrawing(const QList<int>& widths)
{
    constexpr int TextBox = 202, PictureFrame = 75, HasAnchorAndType = 0x0A00;
    constexpr int CommentObject = 25, PictureObject = 8, ClipboardFormat = 0x07, PictureOptions = 0x08, NoteData = 0x0D;
    // Drawings are numbered by those already stored, so a sheet without shapes, which returns
    // before storing one, uses up no number.
    const int drawingId = static_cast<int>(m_drawings.size()) + 1;
    QList<TPiece> pieces;
    QByteArray notes;
    int shape = 0;

    for (const TxlsNote& note : Notes) {
        if (!note.IsValid())
            continue;
        const int objectId = ++shape;
        const QString text = note.Text().left(MaxNoteLength);
        QList<TmsoProperty> properties{
            {0x0080, static_cast<quint32>(objectId)}, {0x007D, 1}, {0x00BF, 0x00080008}, {0x0158, 0}};
        properties += NoteFill(note.Format);
        properties.append(
            QList<TmsoProperty>{{0x01BF, 0x00110010}, {0x0201, 0}, {0x023F, 0x00030003}, {0x03BF, 0x000A0002}});
        // The text box has to follow the object record, so it goes out as a piece of its own. The
        // container before it still counts its bytes, which is why the size is passed on its own.
        const QByteArray textBox = MsoEmpty(ClientTextbox);
        const QByteArray box =
            MsoContainer(SpContainer, 0,
                         MsoShape(TextBox, ShapeId(drawingId, objectId - 1), HasAnchorAndType)
                             + MsoProperties(properties) + MsoAnchor(3, NoteAnchor(note)) + MsoEmpty(ClientData),
                         textBox.size());
        pieces.append(TPiece{box, ObjectRecord(CommentObject, objectId, Words(NoteData, 22) + QByteArray(22, 0))});
        // A note without text has no text records.
        const int runs = text.isEmpty() ? 0 : 16;
        QByteArray textRecords = Record(Txo, Words(TextOptions(note.Format.Alignment), note.Format.Orientation)
                                                 + QByteArray(6, 0) + Words(text.size(), runs) + QByteArray(4, 0));
        // A long text goes on in further records, each of which says again that its characters are wide.
        for (qsizetype at = 0; at < text.size(); at += MaxCharactersPerRecord)
            textRecords += Record(Continue, Characters(QStringView(text).sliced(at).left(MaxCharactersPerRecord)));
        if (!text.isEmpty())
            textRecords += Record(Continue, Words(0, m_book->RegisterFont(note.Format.Font)) + QByteArray(4, 0)
                                                + Words(text.size(), 0) + QByteArray(4, 0));
        pieces.append(TPiece{textBox, textRecords});
        // An empty author follows.
        notes += Record(Note, Words(note.Row - 1, note.Col - 1, 0, objectId) + Words(0) + Pack<quint8>(0, 0));
    }

    for (const TxlsImage& image : Images) {
        const int objectId = ++shape;
        const qsizetype picture = Pictures.IndexOfName(image.PictureName);
        // An unknown picture name and a picture that could not be stored both come out as -1, and
        // then no reference is counted.
        const int blip = picture < 0 ? -1 : m_blipIndexes.value(picture, -1);
        if (blip > 0)
            ++m_storedPictures[blip - 1].References;
        const QByteArray frame = MsoContainer(SpContainer, 0,
                                              MsoShape(PictureFrame, ShapeId(drawingId, objectId - 1), HasAnchorAndType)
                                                  + MsoProperties({{0x007F, 0x00800000},
                                                                   {0x4104, static_cast<quint32>(blip)},
                                                                   {0xC105, 0, image.Title},
                                                                   {0x01BF, 0x00010000},
                                                                   {0x033F, 0x00100000},
                                                                   {0xC380, 0, image.Title},
                                                                   {0x03BF, 0x00080000}})
                                                  + MsoAnchor(2, ImageAnchor(image, widths)) + MsoEmpty(ClientData));
        const bool isBitmap = blip > 0 && m_storedPictures[blip - 1].Kind == 7;
        pieces.append(
            TPiece{frame, ObjectRecord(PictureObject, objectId,
                                       Words(ClipboardFormat, 2, isBitmap ? 9 : 0xFFFF, PictureOptions, 2, 0))});
    }

    for (const TxlsChart& chart : Charts) {
        const int objectId = ++shape;
        QList<TxlsDataRange> series;
        for (const TxlsChartSeries& each : chart.Series)
            series += each.DataRangeType == TxlsRangeType::rtCustom ? each.DataRange : ColumnRange(each.DataColumn);
        const TxlsDataRange categories = chart.CategoryLabelsType == TxlsRangeType::rtCustom
                                             ? chart.CategoryLabels
                                             : ColumnRange(chart.CategoryLabelsColumn);
        // The chart is placed by the extent of the current sheet, which EndSheet resets.
        pieces.append(TPiece{ChartShape(ShapeId(drawingId, objectId - 1), ChartAnchor(chart, m_book->Extent())),
                             ChartObject(objectId) + ChartSubstream(chart, m_book->SheetCount(), series, categories)});
        m_hasCharts = true;
    }

    if (shape == 0)
        return {};
    m_drawings += {drawingId, shape};
    qint64 shapeBytes = 0;
    for (const TPiece& piece : pieces)
        shapeBytes += piece.Shape.size();
    QByteArray records;
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        // The head belongs to the first piece alone; the later ones carry the same drawing on,
        // each broken off by the object or text records of its shape.
        const QByteArray head = index == 0 ? SheetDrawingHead(drawingId, shape, shapeBytes) : QByteArray();
        records += SplitRecord(MsoDrawing, head + pieces[index].Shape) + pieces[index].Records;
    }
    return records + notes;
}

QByteArray TZundel4XLS::WriteBackground() const
{
    constexpr int FirstSize = 8200, ContinueSize = 8212, CoreHeader = 12;
    static constexpr int Taken[] = {1, 2, 3, 5, 6, 7};
    // A file that is missing, of another kind or unreadable leaves the sheet without a background;
    // no error is raised.
    if (Background.FileName().isEmpty() || !std::ranges::count(Taken, Background.GraphicKind())
        || !QFileInfo(Background.FileName()).isFile())
        return {};
    const QImage image = QImage(Background.FileName()).convertToFormat(QImage::Format_RGB888);
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF)
        return {};
    // Rows from the bottom, blue before green and red, each filled to four bytes.
    const int stride = (image.width() * 3 + 3) / 4 * 4;
    // Filled with zeros, so the bytes that pad a row need no writing: 5 pixels take 15 bytes in a
    // row of 16.
    QByteArray pixels(qsizetype{stride} * image.height(), 0);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(image.height() - 1 - y);
        char* target = pixels.data() + qsizetype{y} * stride;
        for (int x = 0; x < image.width(); ++x) {
            target[3 * x] = static_cast<char>(line[3 * x + 2]);
            target[3 * x + 1] = static_cast<char>(line[3 * x + 1]);
            target[3 * x + 2] = static_cast<char>(line[3 * x]);
        }
    }
    // CoreHeader counts itself (4 bytes) and the four words for width, height, planes and bits (8
    // bytes), so the length before it is that of the pixels plus 12.
    const QByteArray data = Words(9, 1) + Pack<quint32>(pixels.size() + CoreHeader, CoreHeader)
                            + Words(image.width(), image.height(), 1, 24) + pixels;
    constexpr int HeaderSize = 20;
    // The first record may hold 8220 bytes, header included; the smaller of the two sizes is taken
    // for a picture that needs less.
    return SplitRecord(Bitmap, data, std::min<int>(data.size(), FirstSize + HeaderSize), ContinueSize);
}

// To be called after the last sheet, when the drawings and the reference counts of the pictures
// are complete. The qualified name is needed, since this method hides the function of the same
// name.
QByteArray TZundel4XLS::DrawingGroup() const
{
    return m_drawings.isEmpty() ? QByteArray() : xlsout::DrawingGroup(m_drawings, m_storedPictures);
}

} // namespace quillon
