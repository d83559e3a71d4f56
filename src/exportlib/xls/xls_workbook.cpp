/*
 * Builds the workbook stream of an XLS file while cells arrive one by one. Cell records and shared
 * texts go to two separate streams, while fonts, number formats and cell formats gather in lists
 * whose positions become the numbers that cells store. EndSheet closes the current sheet, keeping
 * its head in memory and the length of its part of the cell stream. Save comes last: it completes
 * the string table, works out where each sheet will start, and joins globals, texts and sheets
 * into the compound file. Formats must be registered before the cells that use them.
 */
#include "exportlib/xls/xls_workbook.h"

#include "exportlib/xls/biff_records.h"
#include "exportlib/xls/compound_output.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QtEndian>
#include <bit>

namespace quillon::xlsout {
namespace {

enum RecordId : quint16 {
    Formula = 0x06,
    CalcCount = 0x0C,
    CalcMode = 0x0D,
    Precision = 0x0E,
    RefMode = 0x0F,
    Delta = 0x10,
    Iteration = 0x11,
    Protect = 0x12,
    Password = 0x13,
    WindowProtect = 0x19,
    DateMode = 0x22,
    PrintHeaders = 0x2A,
    PrintGridlines = 0x2B,
    Backup = 0x40,
    SaveRecalc = 0x5F,
    WriteAccess = 0x5C,
    Guts = 0x80,
    GridSet = 0x82,
    HCenter = 0x83,
    VCenter = 0x84,
    HideObj = 0x8D,
    Palette = 0x92,
    FnGroupCount = 0x9C,
    BookBool = 0xDA,
    Dsf = 0x161,
    Prot4Rev = 0x1AF,
    RefreshAll = 0x1B7,
    Prot4RevPass = 0x1BC,
    Font = 0x31,
    Window1 = 0x3D,
    CodePage = 0x42,
    DefColWidth = 0x55,
    ColInfo = 0x7D,
    WsBool = 0x81,
    BoundSheet = 0x85,
    Country = 0x8C,
    Xf = 0xE0,
    Sst = 0xFC,
    LabelSst = 0xFD,
    Blank = 0x201,
    Number = 0x203,
    BoolErr = 0x205,
    DefaultRowHeight = 0x225,
    Window2 = 0x23E,
    Style = 0x293,
    NumberFormat = 0x41E,
    Selection = 0x1D,
    ExternSheet = 0x17,
    SupBook = 0x1AE,
    MsoDrawingGroup = 0xEB
};

// Font number 4 does not exist; the cell formats from 16 to 20 are the built-in number styles.
constexpr int RecordHeaderSize = 4, DefaultFonts = 4, FirstNumberFormat = 50, BuiltInFormats = 21, TwipsPerPoint = 20;
// Short texts are cut at 255 characters so that their count fits one byte. Column widths are
// written in 256ths of a character.
constexpr int MaxShortText = 255, WidthUnit = 256;
constexpr qint64 BlockSize = 256 * 1024;

// Length is the type of the count field, which differs between records; the count is in
// characters, not bytes.
template <class Length>
QByteArray Counted(const QString& text)
{
    const QString kept = text.left(MaxShortText);
    return Pack<Length>(kept.size()) + Characters(kept);
}

/// A page header or footer: one byte a character where that byte means the same in the file's code page as it does
/// to a reader of 8-bit texts, else UTF-16, so that no character is lost.
QByteArray PageText(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QString kept = text.left(MaxShortText);
    const bool isNarrow = std::ranges::all_of(
        kept, [](QChar each) { return each.unicode() < 0x80 || (each.unicode() >= 0xA0 && each.unicode() <= 0xFF); });
    // The zero byte marks one byte a character. Characters puts its own flag before the UTF-16
    // text, so none is added there. A euro sign, U+20AC, sends the whole text that way.
    return Words(kept.size()) + (isNarrow ? Pack<quint8>(0) + kept.toLatin1() : Characters(kept));
}

/// The style, cell and number formats that every workbook has, before those that its cells add.
QByteArray BuiltInCellFormats()
{
    const auto style = [](int font, int numberFormat = 0, int used = 0xF400) {
        return Record(Xf, Words(font, numberFormat, 0xFFF5, 0x20, used, 0, 0, 0, 0, 0x20C0));
    };
    // Fifteen style formats, then the default cell format as number 15, then the five number
    // styles as 16 to 20. That makes the 21 of BuiltInFormats; adding or dropping one here would
    // shift the number of each format that cells use.
    QByteArray records = style(0, 0, 0) + style(1).repeated(2) + style(2).repeated(2) + style(0).repeated(10);
    records += Record(Xf, Words(1, 0, 1, 0x20, 0, 0, 0, 0, 0, 0x20C0));
    for (const int numberFormat : {0x2B, 0x29, 0x2C, 0x2A, 0x09})
        records += style(0, numberFormat, 0);
    return records;
}

QByteArray StyleRecords()
{
    // Comma, Comma [0], Currency, Currency [0], Normal and Percent.
    static constexpr std::pair<int, int> Styles[] = {{16, 3}, {17, 6}, {18, 4}, {19, 7}, {0, 0}, {20, 5}};
    QByteArray records;
    // The first number of a pair is the position of a format in BuiltInCellFormats, so both lists
    // have to change together. The high bit marks the style as built in.
    for (const auto& [format, style] : Styles)
        records += Record(Style, Words(0x8000 | format) + Pack<quint8>(style, 0xFF));
    return records;
}

QByteArray PaletteRecord()
{
    QByteArray data = Words(std::size(XlsDefaultPalette));
    // Colours are kept as 0xRRGGBB and written red first with a zero byte after them: 0xFF8000
    // becomes FF 80 00 00.
    for (const int rgb : XlsDefaultPalette)
        data += Pack<quint8>(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF, 0);
    return Record(Palette, data);
}

QByteArray WriteAccessRecord()
{
    constexpr int Size = 112;
    const QByteArray name = "Kesh Zundel 4.10.2.2";
    // The padding counts the three bytes of length and flag, so the record body is 112 bytes in
    // all. leftJustified does not shorten, so a name above 109 characters would make it longer.
    return Record(WriteAccess, (Words(name.size()) + Pack<quint8>(0) + name).leftJustified(Size, ' '));
}

// The bytes serve also as the font's identity: RegisterFont compares whole records, so two fonts
// that are written alike share one number.
QByteArray FontRecord(const TxlsFont& font)
{
    using enum TxlsFontStyle;
    static constexpr int Underlines[] = {0, 1, 2, 0x21, 0x22};
    const int flags = (font.Style.Contains(xfsItalic) ? 0x02 : 0) | (font.Style.Contains(xfsStrikeOut) ? 0x08 : 0);
    // Sizes are in twips, so 10 points become 200.
    return Record(Font, Words(font.Size * TwipsPerPoint, flags, XlsPaletteIndex(font.Color),
                              font.Style.Contains(xfsBold) ? 700 : 400, font.Script)
                            + Pack<quint8>(Underlines[static_cast<int>(font.Underline)], 0, font.Charset, 0)
                            + Counted<quint8>(font.Name));
}

/// Without a font of its own, the cell takes that of the default cell format.
QByteArray FormatRecord(std::optional<int> font, int numberFormat, const TxlsFormat& format)
{
    constexpr int Locked = 1, DefaultFont = 1, FontUsed = 0x0800, AlignmentUsed = 0x1000, BordersUsed = 0x2000,
                  PatternUsed = 0x4000;
    const auto line = [](const TxlsBorder& border) { return static_cast<quint32>(border.Style); };
    // A side without a line gets colour 0 whatever colour it carries, so formats that differ just
    // there give equal bytes and share one entry.
    const auto color = [&](const TxlsBorder& border) { return line(border) ? XlsPaletteIndex(border.Color) : 0; };
    // The names are bound by position, so they must follow the order of the fields in the borders
    // type; a swap there would still compile.
    const auto& [left, right, top, bottom, down, up] = format.Borders;
    // The record has room for one diagonal line style and colour, shared by both directions; when
    // both are set, the falling one decides.
    const TxlsBorder& diagonal = line(down) ? down : up;
    // Horizontal alignment starts at bit 0, wrapping is bit 3, vertical starts at bit 4 and
    // rotation at bit 8. Horizontal 2, wrapped, vertical 1 gives 2 + 8 + 16 = 26.
    const int alignment = static_cast<int>(format.Alignment.Horizontal) | format.Wrap << 3
                          | static_cast<int>(format.Alignment.Vertical) << 4 | format.Rotation << 8;
    // The indent has four bits beside the flags in the same word, so it is masked to stay clear of
    // them, and it counts for left-aligned cells alone.
    const int indent = format.Alignment.Horizontal == TxlsHorizontalAlignment::halLeft ? format.Indent & 0xF : 0;
    const bool hasBorders = line(left) || line(right) || line(top) || line(bottom) || line(down) || line(up);
    const int used = PatternUsed | AlignmentUsed | (font ? FontUsed : 0) | (hasBorders ? BordersUsed : 0);
    return Record(Xf,
                  Words(font.value_or(DefaultFont), numberFormat, Locked, alignment, used | indent,
                        line(left) | line(right) << 4 | line(top) << 8 | line(bottom) << 12,
                        color(left) | color(right) << 7 | (line(down) > 0) << 14 | (line(up) > 0) << 15)
                      + Pack<quint32>(color(top) | color(bottom) << 7 | color(diagonal) << 14 | line(diagonal) << 21
                                      | static_cast<quint32>(format.Fill.Pattern) << 26)
                      + Words(XlsPaletteIndex(format.Fill.Background) | XlsPaletteIndex(format.Fill.Foreground) << 7));
}

// Gives the position of an equal item, adding it at the end when there is none. The lists only
// grow, so a number once handed out stays valid.
template <class T>
int IndexAdding(QList<T>& list, const T& item)
{
    if (!list.contains(item))
        list += item;
    return static_cast<int>(list.indexOf(item));
}

void Copy(QIODevice& source, qint64 count, TCompoundOutput& target)
{
    while (count > 0) {
        const QByteArray block = ReadFromStream(source, std::min(count, BlockSize));
        // An empty block while bytes are still due counts as a failure; without this check the
        // loop would never end. The source must already stand at the first byte to copy.
        RequireWritten(!block.isEmpty());
        target.Write(block);
        count -= block.size();
    }
}

} // namespace

// The string record starts with eight zero bytes, which hold the place of the two counts that Save
// fills in.
TWorkbookWriter::TWorkbookWriter() : m_stringRecord(2 * sizeof m_stringCount, 0)
{
    RequireWritten(m_cells.open() && m_strings.open());
}

int TWorkbookWriter::RegisterFormat(const QString& numberFormat, const TxlsFormat& format, bool withFont)
{
    const bool isGeneral = numberFormat.isEmpty() || numberFormat == GeneralFormat;
    // The general format is number 0 and needs no record. Others are numbered from 50, which
    // Globals repeats when it writes them.
    const int number = isGeneral ? 0 : FirstNumberFormat + IndexAdding(m_numberFormats, numberFormat);
    const qsizetype count = m_cellFormats.size();
    const int index =
        IndexAdding(m_cellFormats,
                    FormatRecord(withFont ? std::optional(RegisterFont(format.Font)) : std::nullopt, number, format));
    // The heights run parallel to the cell formats, so one is added only when the format is new.
    // Without a font of its own a format gets 0, which asks for no height.
    if (m_cellFormats.size() > count)
        m_formatHeights += withFont ? FontRowHeight(format.Font) : 0;
    return BuiltInFormats + index;
}

// The first font added gets number 5, although it is the fifth record after the four default ones.
int TWorkbookWriter::RegisterFont(const TxlsFont& font)
{
    // There is no font number 4.
    return DefaultFonts + 1 + IndexAdding(m_fonts, FontRecord(font));
}

// For finished records that are not cells, such as merged ranges: they join the current sheet but
// leave its extent and row heights alone.
void TWorkbookWriter::AddRecords(const QByteArray& records)
{
    WriteToStream(m_cells, records);
}

void TWorkbookWriter::AddCell(quint16 id, TCellPlace place, const QByteArray& value)
{
    // Built-in formats give a position below 0, for which the list returns 0. A row ends up as
    // high as the highest font among its cells asks for.
    if (const int height = m_formatHeights.value(place.Format - BuiltInFormats); height > 0)
        m_rowHeights[place.Row] = std::max(m_rowHeights.value(place.Row), height);
    if (m_extent.FirstRow < 0 || place.Row < m_extent.FirstRow)
        m_extent.FirstRow = place.Row;
    if (m_extent.FirstCol < 0 || place.Column < m_extent.FirstCol)
        m_extent.FirstCol = place.Column;
    m_extent.LastRow = std::max(m_extent.LastRow, place.Row);
    m_extent.LastCol = std::max(m_extent.LastCol, place.Column);
    WriteToStream(m_cells, Record(id, Words(place.Row, place.Column, place.Format) + value));
}

void TWorkbookWriter::AddBlank(TCellPlace place)
{
    AddCell(Blank, place, {});
}

void TWorkbookWriter::AddNumber(TCellPlace place, double number)
{
    AddCell(Number, place, Pack<quint64>(std::bit_cast<quint64>(number)));
}

void TWorkbookWriter::AddBoolean(TCellPlace place, bool value)
{
    // One word fills two fields: the value, and a zero that says it is a boolean and not an error
    // code.
    AddCell(BoolErr, place, Words(value));
}

// Covers the rows from firstRow to the one above the cell, in the cell's own column: from row 1
// with the cell in row 10, that is rows 1 to 9.
void TWorkbookWriter::AddAggregate(TCellPlace place, TxlsAggregate aggregate, int firstRow)
{
    AddAggregate(place, aggregate, firstRow, place.Row - 1, place.Column, place.Column);
}

void TWorkbookWriter::AddAggregate(TCellPlace place, TxlsAggregate aggregate, int firstRow, int lastRow,
                                   int firstColumn, int lastColumn)
{
    static constexpr int Functions[] = {0, 4, 5, 6, 7, 0};
    constexpr int CalculateOnLoad = 2, AreaToken = 0x25, FunctionToken = 0x42, Relative = 0xC000;
    const QByteArray tokens = Pack<quint8>(AreaToken)
                              + Words(firstRow, lastRow, Relative | firstColumn, Relative | lastColumn)
                              + Pack<quint8>(FunctionToken, 1) + Words(Functions[static_cast<int>(aggregate)]);
    // The stored result is 0; the flag has the reader work out the formula when it loads the file.
    AddCell(Formula, place, Pack<quint64>(0) + Words(CalculateOnLoad, 0, 0, tokens.size()) + tokens);
}

void TWorkbookWriter::AddText(TCellPlace place, QString text)
{
    constexpr qsizetype MaxSharedLength = 255, MaxShared = 100'000;
    // A line break is LF alone.
    text.replace(CrLf, "\n").replace('\r', '\n');
    // Measured after line breaks are made single characters, so a CR LF pair counts once.
    if (text.size() > MaxTextLength) {
        if (!AutoTruncate)
            throw EError(Tr("String too large!"));
        text.truncate(MaxTextLength);
    }
    ++m_stringCount;
    // Texts are looked up only while they are short and the table of known ones has room, which
    // bounds the memory it takes. Any other text gets an entry of its own, even if it was written
    // before.
    const bool isShared = text.size() <= MaxSharedLength && m_shared.size() < MaxShared;
    if (isShared) {
        if (const auto found = m_shared.constFind(text); found != m_shared.cend())
            return AddCell(LabelSst, place, Pack<quint32>(*found));
        m_shared.insert(text, m_uniqueCount);
    }
    AddCell(LabelSst, place, Pack<quint32>(m_uniqueCount++));
    // The first record of the table begins with its two counts; a record that holds no text yet is not closed.
    const qsizetype emptyRecord = m_strings.pos() == 0 ? 2 * sizeof m_stringCount : 0;
    // A text that does not fit beside the earlier ones starts a new record; the 3 bytes are its
    // length and flag. One too long for any record is split by the loop below.
    if (m_stringRecord.size() > emptyRecord && m_stringRecord.size() + 2 * text.size() + 3 > MaxRecordSize)
        CloseStringRecord();
    m_stringRecord += Words(text.size());
    for (QStringView rest = text;; CloseStringRecord()) {
        QStringView piece = rest.left((MaxRecordSize - m_stringRecord.size() - 1) / 2);
        // A surrogate pair is not parted between two records: its first half moves on to the next
        // piece.
        if (piece.size() < rest.size() && piece.back().isHighSurrogate())
            piece.chop(1);
        // Each piece brings its own flag byte, also after a break, while the length stands once
        // before the first. An empty text is written as length and flag.
        m_stringRecord += Characters(piece);
        rest = rest.sliced(piece.size());
        if (rest.isEmpty())
            return;
    }
}

void TWorkbookWriter::CloseStringRecord()
{
    // The position tells whether this is the first record of the table; Save relies on that record
    // being at the start of the stream.
    WriteToStream(m_strings, Record(m_strings.pos() == 0 ? Sst : Continue, m_stringRecord));
    m_stringRecord.clear();
}

void TWorkbookWriter::EndSheet(const TSheetSetup& setup)
{
    constexpr int SelectedWindow = 0x06B6, OtherWindow = 0x04B6, MaxWidth = 0xFFFF;
    constexpr double Step = 0.001;
    // The head can be made only now, because it states the extent of the cells, yet it stands
    // before them in the file. That is why it is kept apart from the cell stream.
    QByteArray head = BeginOf(TSubstream::Sheet) + Record(CalcMode, Words(1)) + Record(CalcCount, Words(100))
                      + Record(RefMode, Words(1)) + Record(Iteration, Words(0))
                      + Record(Delta, Pack<quint64>(std::bit_cast<quint64>(Step))) + Record(SaveRecalc, Words(1))
                      + Record(PrintHeaders, Words(0)) + Record(PrintGridlines, Words(0)) + Record(GridSet, Words(1))
                      + Record(Guts, QByteArray(8, 0)) + Record(DefColWidth, Words(setup.DefColWidth & 0xFFFF))
                      + Record(DefaultRowHeight, Words(1, static_cast<int>(setup.RowHeight * TwipsPerPoint)))
                      + Record(WsBool, Words(0x04C1)) + Record(PageHeader, PageText(setup.PageHeader))
                      + Record(PageFooter, PageText(setup.PageFooter)) + Record(HCenter, Words(0))
                      + Record(VCenter, Words(0));
    head += setup.Background;
    int column = setup.FirstColumn;
    for (const int width : setup.Widths) {
        const int characters = WrittenWidth(width, setup.DefColWidth);
        // A width of 10 characters is written as 2560. From 256 characters on the product would no
        // longer fit 16 bits, so the largest value stands in.
        head += Record(ColInfo, Words(column, column, characters >= WidthUnit ? MaxWidth : characters * WidthUnit,
                                      DefaultCellFormat, 0)
                                    + Pack<quint8>(0));
        ++column;
    }
    // A sheet without cells has all zeros.
    const TSheetExtent& used = m_extent.FirstRow >= 0 ? m_extent : TSheetExtent{0, -1, 0, -1};
    head +=
        Record(Dimensions, Pack<quint32>(used.FirstRow, used.LastRow + 1) + Words(used.FirstCol, used.LastCol + 1, 0));
    // The selection is the top-left cell.
    WriteToStream(m_cells,
                  Record(Window2, Words(m_sheets.isEmpty() ? SelectedWindow : OtherWindow, 0, 0, 0, 0, 0, 0, 0, 0))
                      + Record(Selection, Pack<quint8>(3) + Words(0, 0, 0, 1, 0, 0) + Pack<quint8>(0, 0, 0))
                      + setup.Objects + Record(Eof));
    // The length is taken after the closing records are written, so it includes the window,
    // selection, objects and end of the sheet.
    m_sheets += TSheet{setup.Title, head, m_cells.pos() - m_sheetStart};
    m_sheetStart = m_cells.pos();
    m_extent = {};
    m_rowHeights.clear();
}

// Gives the row height in twips that a font needs, or 0 where the default height will do.
int FontRowHeight(const TxlsFont& font)
{
    constexpr double PixelsPerPoint = 96.0 / 72;
    constexpr int TwipsPerPixel = 15;
    if (SameText(font.Name, "arial") && font.Size == 10 && font.Style.IsEmpty())
        return 0;
    // Without fonts, as high as the default row is for its font of 10 points.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return static_cast<int>(std::lround(font.Size * 25.5));
    QFont measured(font.Name);
    const int pixels = std::max(1, static_cast<int>(std::lround(font.Size * PixelsPerPoint)));
    measured.setPixelSize(pixels);
    measured.setBold(font.Style.Contains(TxlsFontStyle::xfsBold));
    measured.setItalic(font.Style.Contains(TxlsFontStyle::xfsItalic));
    const QFontMetrics metrics(measured);
    const int internal = std::max(0, metrics.height() - pixels);
    // With 13 pixels of size, a measured height of 16, descent 3 and no leading, internal is 3 and
    // the sum 6 + 16 - 3 - 3 + 1 = 17 pixels, or 255 twips.
    return (2 * std::max(internal, metrics.descent()) + metrics.height() + metrics.leading() - internal
            - metrics.descent() + 1)
           * TwipsPerPixel;
}

// Used for the column records and for placing pictures, so that both reckon with the same widths.
// A width of 0 means the default, and 2 applies when there is none.
int WrittenWidth(int width, int defColWidth)
{
    constexpr int LeastWidth = 2;
    return width > 0 ? width : defColWidth > 0 ? defColWidth : LeastWidth;
}

// firstSheet is the stream position of the first sheet. It fills fields of fixed size, so it does
// not change the length of the result, and Save can call this once to measure and once to write.
QByteArray TWorkbookWriter::Globals(qint64 firstSheet, const QByteArray& tail) const
{
    constexpr int CodePage1252 = 1252, FunctionGroups = 14;
    QByteArray records = BeginOf(TSubstream::Globals) + WriteAccessRecord() + Record(CodePage, Words(CodePage1252))
                         + Record(Dsf, Words(0)) + Record(FnGroupCount, Words(FunctionGroups))
                         + Record(WindowProtect, Words(0)) + Record(Protect, Words(0)) + Record(Password, Words(0))
                         + Record(Prot4Rev, Words(0)) + Record(Prot4RevPass, Words(0))
                         + Record(Window1, Words(120, 120, 23820, 15720, 0x38, 0, 0, 1, 600)) + Record(Backup, Words(0))
                         + Record(HideObj, Words(0)) + Record(DateMode, Words(0)) + Record(Precision, Words(1))
                         + Record(RefreshAll, Words(0)) + Record(BookBool, Words(0))
                         + FontRecord({}).repeated(DefaultFonts) + m_fonts.join();
    for (qsizetype index = 0; index < m_numberFormats.size(); ++index)
        records += Record(NumberFormat, Words(FirstNumberFormat + index) + Counted<quint16>(m_numberFormats[index]));
    records += BuiltInCellFormats() + m_cellFormats.join() + StyleRecords() + PaletteRecord();
    for (const TSheet& sheet : m_sheets) {
        records += Record(BoundSheet, Pack<quint32>(firstSheet) + Words(0) + Counted<quint8>(sheet.Title));
        // Each sheet starts where the one before it ends: a first sheet at 5000 with a head of 300
        // and cells of 700 bytes puts the second at 6000.
        firstSheet += sheet.Head.size() + sheet.CellBytes;
    }
    return records + Record(Country, Words(1, 1)) + tail;
}

// Ends the writer's work: it is meant to be called once, after EndSheet for the last sheet, as it
// closes the string table and leaves both streams read to their end.
void TWorkbookWriter::Save(QIODevice& target, bool withReferences, const QByteArray& drawingGroup)
{
    constexpr int InternalReferences = 0x0401;
    QByteArray tail;
    if (withReferences) {
        tail += Record(SupBook, Words(m_sheets.size(), InternalReferences));
        QByteArray references = Words(m_sheets.size());
        // One reference for each sheet, from that sheet to itself, so a reference has the same
        // number as its sheet.
        for (qsizetype sheet = 0; sheet < m_sheets.size(); ++sheet)
            references += Words(0, sheet, sheet);
        tail += Record(ExternSheet, references);
    }
    if (!drawingGroup.isEmpty())
        tail += SplitRecord(MsoDrawingGroup, drawingGroup, MaxPieceSize, MaxPieceSize);

    // Also writes the table when there are no texts: it then consists of the two counts, both 0.
    CloseStringRecord();
    const qint64 stringBytes = m_strings.pos();
    // Skips the first record's header to reach the two counts, which are known only now. Both
    // streams are then rewound for copying.
    RequireWritten(m_strings.seek(RecordHeaderSize));
    WriteToStream(m_strings, Pack<quint32>(m_stringCount, m_uniqueCount));
    RequireWritten(m_strings.seek(0) && m_cells.seek(0));

    TCompoundOutput output("Workbook");
    // The inner call measures the globals; adding the string table and the four bytes of the end
    // record gives the position of the first sheet.
    output.Write(Globals(Globals(0, tail).size() + stringBytes + RecordHeaderSize, tail));
    Copy(m_strings, stringBytes, output);
    output.Write(Record(Eof));
    // Must follow the same order as in Globals, since the positions written there assume it.
    for (const TSheet& sheet : m_sheets) {
        output.Write(sheet.Head);
        Copy(m_cells, sheet.CellBytes, output);
    }
    output.SaveTo(target);
}

} // namespace quillon::xlsout
