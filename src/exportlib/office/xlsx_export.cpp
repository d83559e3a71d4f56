/*
 * Turns each row into sheet XML as it arrives and spools it, with the texts going to a second
 * spool, while column widths and styles gather in memory. The package is put together only at the
 * end, because the widths and the string counts stand before the rows and strings in their parts.
 * BeginExport() makes the sheet and works out the style of each data cell, the row methods fill
 * it, FinishOutput() adds the footer and writes the package, and ReleaseOutput() drops the sheet.
 * Cells refer to styles and texts by number, so the order in which those are added must not change
 * afterwards.
 */
#include "exportlib/office/xlsx_export.h"

#include "dataset/decimal.h"
#include "exportlib/export_text.h"
#include "exportlib/office/open_xml.h"
#include "exportlib/office/xlsx_style_table.h"
#include "exportlib/office/zip_package.h"
#include "exportlib/spreadsheet_format.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"

#include <QRegularExpression>
#include <QStringBuilder>
#include <cmath>

namespace quillon {
namespace {

using namespace openxml;
using namespace Qt::StringLiterals;

// The limits of Excel. Text lengths count UTF-16 units, as QString does, so a character outside
// the basic plane counts as two.
constexpr int MaxTextLength = 32767, MaxRows = 1'048'576, MaxColumnWidth = 255, MaxSheetNameLength = 31;
// The size at which Widen() takes a character as one unit of width. It is a double so that
// dividing a whole font size by it keeps the fraction.
constexpr double DefaultFontSize = 11;
constexpr char DefaultSheetName[] = "sheet1";

/// Empty for a value that a number cell cannot hold.
QString NumberOf(const TValue& value, TZundelColType type)
{
    // The days are counted as if 1900 had a 29 February, so that those before March are one lower than ours, and
    // there are none before 1900.
    static const QDate firstDay(1900, 1, 1), firstCountedRight(1900, 3, 1);
    if (const auto* moment = value.GetIf<TTimestamp>()) {
        // A value of a time column on ZeroDate() is a bare time of day: it passes the check for
        // early dates and is not shifted by the day that 1900 lacks.
        const bool isTime = type == TZundelColType::ectTime && moment->Date == ZeroDate();
        if (!isTime && moment->Date < firstDay)
            return {};
        // 1 January 1900 is day 1 in the file but 2 in our count, hence the step down. From 1
        // March, day 61, both agree.
        const double day = value.ToDouble() - (!isTime && moment->Date < firstCountedRight ? 1 : 0);
        return QString::number(day, 'g', QLocale::FloatingPointShortest);
    }
    // Infinity and NaN have no form in a number cell, so they come back empty and WriteCell()
    // writes their text.
    const auto* real = value.GetIf<double>();
    return value.IsNumber() && (!real || std::isfinite(*real)) ? value.ToString() : QString();
}

/// The text of a cell as the format holds it: a carriage return and the characters that XML cannot hold are written as
/// "_x000D_", and a text that looks like such a code gets its underscore written so.
QString CellText(const QString& text)
{
    // Most texts hold nothing that is coded or escaped, and are written as they are.
    const auto isPlain = [](QChar each) {
        const char16_t code = each.unicode();
        return code != u'_' && code != u'\r' && code != u'&' && code != u'<' && code != u'>' && code != u'"'
               && IsXmlCharacter(code);
    };
    if (std::ranges::all_of(text, isPlain))
        return text;
    static const QRegularExpression code("_(x[0-9A-Fa-f]{4}_)");
    QString coded = text.contains("_x"_L1) ? QString(text).replace(code, "_x005F_\\1") : text;
    const auto needsCode = [](QChar each) { return each == u'\r' || !IsXmlCharacter(each.unicode()); };
    // Comes after the underscores are coded, since the codes written here would otherwise be taken
    // for text that looks like a code. U+000B becomes "_x000B_". Surrogates stay as they are,
    // being halves of one character.
    if (std::ranges::any_of(coded, needsCode)) {
        QString written;
        for (const QChar each : coded)
            written += needsCode(each) && !each.isSurrogate()
                           ? Format("_x%s_", QString::number(each.unicode(), 16).toUpper().rightJustified(4, u'0'))
                           : QString(each);
        coded = written;
    }
    return EscapeMarkup(coded);
}

// The name must be escaped already, as it goes into two parts unchanged. sheetPart is relative to
// "xl/", such as "worksheets/sheet1.xml": the relationship takes it so, the content type with the
// folder in front.
void AddWorkbook(TZipPackage& package, const QString& name, const QString& sheetPart)
{
    AddFrame(
        package, "xl/workbook.xml",
        Format(R"(<Application>Microsoft Excel</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>)"
               R"(<HeadingPairs><vt:vector size="2" baseType="variant">)"
               "<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>1</vt:i4></vt:variant>"
               R"(</vt:vector></HeadingPairs><TitlesOfParts><vt:vector size="1" baseType="lpstr">)"
               "<vt:lpstr>%s</vt:lpstr></vt:vector></TitlesOfParts><Company/><LinksUpToDate>false</LinksUpToDate>"
               "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged>"
               "<AppVersion>12.0000</AppVersion>",
               name),
        Override("xl/theme/theme1.xml", "theme") + Override("xl/styles.xml", "spreadsheetml.styles") + PackageTypes()
            + Override("xl/workbook.xml", "spreadsheetml.sheet.main")
            + Override("docProps/app.xml", "extended-properties")
            + Override("xl/" + sheetPart, "spreadsheetml.worksheet")
            + Override("xl/sharedStrings.xml", "spreadsheetml.sharedStrings") + CorePropertiesType(),
        "<dc:creator>User</dc:creator><cp:lastModifiedBy>User</cp:lastModifiedBy>"
            + CoreDates("2006-10-02T04:59:59Z", "2006-10-02T05:00:35Z"));
    // The id 1 of the worksheet is the "rId1" that the sheet element of the workbook refers to.
    AddRelationships(package, "xl/_rels/workbook.xml.rels",
                     Relationship(3, "styles", "styles.xml") + Relationship(1, "worksheet", sheetPart)
                         + Relationship(4, "sharedStrings", "sharedStrings.xml"));
    package.AddXml(
        "xl/workbook.xml",
        Format(R"(<workbook xmlns="%s" xmlns:r="%s"><fileVersion lastEdited="4" lowestEdited="4" rupBuild="4017"/>)"
               R"(<workbookPr defaultThemeVersion="123820"/><bookViews>)"
               R"(<workbookView xWindow="120" yWindow="105" windowWidth="14175" windowHeight="7365"/></bookViews>)"
               R"(<sheets><sheet name="%s" sheetId="1" r:id="rId1"/></sheets><calcPr calcId="122211"/>)"
               R"(<webPublishing codePage="1251"/></workbook>)",
               SpreadsheetNamespace, RelationshipsNamespace, name));
}

} // namespace

/// The rows and their texts, on disk until the widths and the styles are known.
class TZundel4Xlsx::TSheet {
public:
    // At least one column is kept, so that header and footer lines, which go into the first
    // column, have a place even when no column is exported.
    TSheet(int columnCount, const TZundel4XlsxOptions& options)
        : Styles(options.HeaderStyle, options.FooterStyle, options.CaptionRowStyle, options.DataStyle),
          Widths(std::max(columnCount, 1))
    {
        // Each start ends with the column's letters, and the row number is put right after it:
        // index 2 in row 7 gives "C7".
        for (int number = 1; number <= std::ssize(Widths); ++number)
            m_cellStarts += "<c r=\"" + ColumnNumberToLetters(number);
    }

    // The row is built in m_row and reaches the spool only with EndRow(), so each call needs its
    // counterpart before the next row starts.
    void StartRow(qsizetype cellCount)
    {
        // RowCount goes up first and is then the number of the current row, counted from 1. Row
        // 1,048,576 is still accepted, the next one throws.
        if (++RowCount > MaxRows)
            throw EError(Tr("A worksheet cannot hold more than %d rows.", MaxRows));
        // Both written over their last texts, which spares two strings a row.
        WriteWhole(RowCount, m_rowNumber);
        if (cellCount != m_spannedCells) {
            m_spannedCells = cellCount;
            m_cellCountText = QString::number(cellCount);
        }
        m_row.resize(0);
        m_row += "<row r=\""_L1 % m_rowNumber % "\" spans=\"1:"_L1 % m_cellCountText % "\">"_L1;
    }

    void AddNumber(int column, int style, QStringView number) { AddCell(column, style, "\"><v>"_L1, number); }
    /// A number's digits are written in place, as a count of strings is.
    void AddWhole(int column, int style, qint64 number)
    {
        WriteWhole(number, m_numberText);
        AddNumber(column, style, m_numberText);
    }
    // The number must be finite, which WriteCell() checks before it calls.
    void AddFraction(int column, int style, double number)
    {
        TDecimal::FromDouble(number).WriteText(m_numberText);
        AddNumber(column, style, m_numberText);
    }
    void AddBoolean(int column, int style, bool flag)
    {
        AddCell(column, style, "\" t=\"b\"><v>"_L1, QStringView(flag ? u"1" : u"0"));
    }

    /// The Base64 text of a binary value is marked as such.
    void AddText(int column, int style, const QString& text, bool isBinary = false)
    {
        // A cell without a value still carries its style, so that fills and borders have no gaps.
        // It refers to no string and is not counted in StringCount.
        if (text.isEmpty()) {
            m_row += m_cellStarts.at(column) % m_rowNumber % "\" s=\""_L1 % StyleNumber(style) % "\"/>"_L1;
            return;
        }
        // StringCount counts the cells that refer to a string, UniqueCount the strings written:
        // "Yes", "Yes", "No" give 3 and 2.
        ++StringCount;
        // Binary texts stay out because their markup differs from that of an equal plain text.
        // Once the table is full the lookup ends as well, and every later text gets an entry of
        // its own.
        const bool isShared = !isBinary && text.size() <= MaxSharedLength && m_shared.size() < MaxShared;
        if (isShared) {
            if (const auto found = m_shared.constFind(text); found != m_shared.cend())
                return AddCell(column, style, "\" t=\"s\"><v>"_L1, CountText(*found));
        }
        // In pieces, which spares a string for each.
        Strings.Write(isBinary ? u"<si><t dt:dt=\"bin.base64\" xml:space=\"preserve\">"
                               : u"<si><t xml:space=\"preserve\">");
        Strings.Write(CellText(text));
        Strings.Write(u"</t></si>");
        // Must precede the increment below: the table has to hold the same index, counted from 0,
        // that this cell gets.
        if (isShared)
            m_shared.insert(text, UniqueCount);
        AddCell(column, style, "\" t=\"s\"><v>"_L1, CountText(UniqueCount++));
    }

    void EndRow() { Rows.Write(m_row += "</row>"_L1); }

    // An estimate from the number of characters, with one unit to spare: 9 bold characters at size
    // 11 give 9.9, rounded up to 10, plus 1 is 11. A column only ever grows.
    void Widen(int column, const QString& text, const TExportFont& font)
    {
        constexpr double BoldFactor = 1.1;
        const double scale = font.Size / DefaultFontSize * (font.Style.Contains(TFontStyle::fsBold) ? BoldFactor : 1);
        Widths[column] = std::max(Widths[column], static_cast<int>(std::ceil(text.size() * scale)) + 1);
    }

    TSpooledText Rows, Strings;
    TXlsxStyleTable Styles;
    std::vector<int> Widths;
    int RowCount = 0;
    qint64 StringCount = 0, UniqueCount = 0;

private:
    /// The texts that are looked up to be written once, which stays within memory on large exports.
    static constexpr qsizetype MaxSharedLength = 255, MaxShared = 100'000;

    // The middle closes the style attribute, names the cell's type if it is not a number, and
    // opens the value. The value may be a view of a buffer that the next cell overwrites, as it is
    // copied into the row here.
    void AddCell(int column, int style, QLatin1String middle, QStringView value)
    {
        m_row +=
            m_cellStarts.at(column) % m_rowNumber % "\" s=\""_L1 % StyleNumber(style) % middle % value % "</v></c>"_L1;
    }

    /// The digits of a count of strings, written in place: most cells of a large sheet have one.
    QStringView CountText(qint64 count)
    {
        // Filled from the end, since division yields the last digit first: 305 gives 5, 0, 3. The
        // loop runs once even for 0. The view holds only until the next call, and the count must
        // not be negative.
        char16_t* const end = std::end(m_countDigits);
        char16_t* at = end;
        do {
            *--at = static_cast<char16_t>(u'0' + count % 10);
            count /= 10;
        } while (count > 0);
        return {at, end};
    }

    /// The text of a style's number, which a sheet of few styles writes in every cell.
    QString StyleNumber(int style)
    {
        if (style < 0)
            return QString::number(style);
        // Fills the gaps up to the number asked for, so that a style's number is also its position
        // in the list.
        while (std::ssize(m_styleNumbers) <= style)
            m_styleNumbers.push_back(QString::number(m_styleNumbers.size()));
        return m_styleNumbers[style];
    }

    QStringList m_cellStarts;
    std::vector<QString> m_styleNumbers;
    // Room for the 19 digits of the largest qint64.
    char16_t m_countDigits[20]{};
    QString m_row, m_rowNumber, m_cellCountText, m_numberText;
    // No row has this count, so the first StartRow() is sure to write the text.
    qsizetype m_spannedCells = -1;
    // From a text to its index among the written strings.
    QHash<QString, qint64> m_shared;
};

TZundel4Xlsx::TZundel4Xlsx()
{
    Offered.Include(OfferedSetting::ColumnsWidth);
}

TZundel4Xlsx::~TZundel4Xlsx() = default;

void TZundel4Xlsx::BeginExport()
{
    TZundel4FormatText::BeginExport();
    m_sheet = std::make_unique<TSheet>(Columns().Count(), XlsxOptions);
    m_dataRows = 0;
    m_dataStyles.clear();
    // Laid out row after row: with 3 row strips and 4 columns there are 12 entries, and column 2
    // of row 1 is entry 1 * 4 + 2 = 6. Strips by column need one row only.
    for (int row = 0; row < XlsxOptions.RowPeriod(); ++row) {
        for (const TZundelColumn& column : Columns()) {
            TXlsxCellStyle style = XlsxOptions.DataStyleAt(row, column.Index);
            const bool isStriped =
                !XlsxOptions.StripStylesList.isEmpty() && XlsxOptions.StripStyleType != TMSStripStyleType::ssNone;
            if (column.IsNumeric())
                style.NumericFormat = SpreadsheetFormatOf(column);
            // A column that is neither numeric nor striped has DataStyle unchanged, whose number
            // is fixed, so nothing needs resolving.
            m_dataStyles.emplace_back(style, column.IsNumeric() || isStriped ? m_sheet->Styles.Resolve(style)
                                                                             : int(TXlsxStyleTable::Data));
        }
    }
    for (const QString& line : Header)
        WriteTextRow({line}, XlsxOptions.HeaderStyle, TXlsxStyleTable::Header);
}

// The style serves only to measure the width; the look comes from styleIndex, so the two must
// belong together. There may be no more texts than the sheet has columns.
void TZundel4Xlsx::WriteTextRow(const QStringList& texts, const TXlsxCellStyle& style, int styleIndex)
{
    m_sheet->StartRow(texts.size());
    for (int column = 0; column < texts.size(); ++column) {
        m_sheet->AddText(column, styleIndex, texts[column]);
        m_sheet->Widen(column, texts[column], style.Font);
    }
    m_sheet->EndRow();
}

void TZundel4Xlsx::WriteCaptionRow()
{
    QStringList captions;
    for (const TZundelColumn& column : Columns())
        captions += column.Caption;
    WriteTextRow(captions, XlsxOptions.CaptionRowStyle, TXlsxStyleTable::Caption);
}

void TZundel4Xlsx::WriteDataRow()
{
    m_sheet->StartRow(Columns().Count());
    // Reads as (m_dataRows % period) * columns. With 3 row strips and 4 columns, the fifth data
    // row has 4 % 3 * 4 = 4 and uses entries 4 to 7. Header and caption rows do not count, so the
    // first data row gets the first strip. The strips must stay as BeginExport() found them.
    const qsizetype firstStyle = m_dataRows++ % XlsxOptions.RowPeriod() * Columns().Count();
    for (const TZundelCol& cell : ExportRow()) {
        const auto& [style, styleIndex] = m_dataStyles.at(firstStyle + cell.Index);
        if (!OnGetDataParams) {
            WriteCell(cell, style, styleIndex);
            continue;
        }
        // The handler works on a copy, so its changes touch this cell alone, and they are dropped
        // unless it sets useOwn.
        TXlsxCellStyle own = style;
        bool useOwn = false;
        OnGetDataParams(cell.Index + 1, m_sheet->RowCount, own, useOwn);
        WriteCell(cell, useOwn ? own : style, useOwn ? m_sheet->Styles.Resolve(own) : styleIndex);
    }
    m_sheet->EndRow();
}

// Tries the typed forms first and falls back to text, so a value that no typed cell can hold, such
// as a date before 1900 or a NaN, is still written.
void TZundel4Xlsx::WriteCell(const TZundelCol& cell, const TXlsxCellStyle& style, int styleIndex)
{
    const TZundelColumn& column = Columns()[cell.Index];
    // Measured on the displayed text, also for numbers, because that is closer to what the reader
    // sees than the stored digits.
    m_sheet->Widen(cell.Index, cell.Text, style.Font);
    if (cell.IsNull)
        return m_sheet->AddText(cell.Index, styleIndex, {});
    if (const auto* flag = cell.Value.GetIf<bool>(); flag && column.ColType == TZundelColType::ectBoolean)
        return m_sheet->AddBoolean(cell.Index, styleIndex, *flag);
    // As NumberOf() writes them.
    if (const auto* whole = cell.Value.GetIf<qint64>(); whole && column.IsNumeric())
        return m_sheet->AddWhole(cell.Index, styleIndex, *whole);
    if (const auto* real = cell.Value.GetIf<double>(); real && std::isfinite(*real) && column.IsNumeric())
        return m_sheet->AddFraction(cell.Index, styleIndex, *real);
    if (const QString number = column.IsNumeric() ? NumberOf(cell.Value, column.ColType) : QString(); !number.isEmpty())
        return m_sheet->AddNumber(cell.Index, styleIndex, number);
    const auto* bytes = cell.Value.GetIf<QByteArray>();
    const QString text = bytes ? ToBase64Lines(*bytes) : cell.Text;
    // The limit applies to the Base64 text too: 30,000 bytes make at least 40,000 characters. Past
    // this check, left() shortens a text only when AutoTruncateValue is set.
    if (text.size() > MaxTextLength && !AutoTruncateValue)
        throw EError(Tr("String too large!"));
    m_sheet->AddText(cell.Index, styleIndex, text.left(MaxTextLength), bytes != nullptr);
}

// Needs the final widths and row count, so it may be called only after the last row. It leaves the
// sheetData element open for the rows; FinishOutput() closes it behind them.
QString TZundel4Xlsx::SheetHead() const
{
    QString widths;
    for (const TZundelColumn& column : Columns()) {
        const int width = column.HasFixedWidth ? column.Width : m_sheet->Widths[column.Index];
        widths += Format(R"(<col min="%d" max="%d" width="%d" customWidth="1"/>)", column.Index + 1, column.Index + 1,
                         std::min(width, MaxColumnWidth));
    }
    // An empty sheet still gets a valid range, "A1:A1"; 3 columns and 10 rows give "A1:C10". The
    // cols element is left out when it would be empty, which the format does not allow.
    return Format(
        R"(<worksheet xmlns="%s"><dimension ref="A1:%s%d"/><sheetViews>)"
        R"(<sheetView rightToLeft="%d" tabSelected="1" workbookViewId="0"><selection/></sheetView></sheetViews>)"
        R"(<sheetFormatPr defaultRowHeight="15"/>%s<sheetData>)",
        SpreadsheetNamespace, ColumnNumberToLetters(std::max(Columns().Count(), 1)), std::max(m_sheet->RowCount, 1),
        RightToLeft ? 1 : 0, widths.isEmpty() ? QString() : Format("<cols>%s</cols>", widths));
}

void TZundel4Xlsx::FinishOutput()
{
    // The footer adds rows, strings and widths, so it has to come before any part is written.
    for (const QString& line : Footer)
        WriteTextRow({line}, XlsxOptions.FooterStyle, TXlsxStyleTable::Footer);

    // Excel refuses the forbidden characters in a sheet's name. The closing bracket comes first in
    // its class so that it stands for itself.
    static const QRegularExpression safeName(R"(\A[-\w]+\z)"), forbidden(R"([][\\/?*:])");
    const QString name =
        SheetName.isEmpty() ? DefaultSheetName : SheetName.left(MaxSheetNameLength).replace(forbidden, "_");
    // Only the part's name falls back: "My sheet" has a space and is stored as
    // "worksheets/sheet1.xml", while the tab keeps its name. Without the Unicode option \w matches
    // ASCII only, so other letters fall back too.
    const QString sheetPart = Format("worksheets/%s.xml", safeName.match(name).hasMatch() ? name : DefaultSheetName);
    TZipPackage package(Writer().Stream());
    // Escaped only now, so that the length limit and the replacement work on the real characters.
    AddWorkbook(package, EscapeMarkup(name), sheetPart);
    package.AddXml("xl/styles.xml", m_sheet->Styles.ToXml());
    package.AddXmlSideBySide(
        {{"xl/sharedStrings.xml",
          Format(R"(<sst xmlns="%s" xmlns:dt="uuid:C2F41010-65B3-11d1-A29F-00AA00C14882" count="%d" uniqueCount="%d">)",
                 SpreadsheetNamespace, m_sheet->StringCount, m_sheet->UniqueCount),
          m_sheet->Strings, "</sst>"},
         {"xl/" + sheetPart, SheetHead(), m_sheet->Rows,
          R"(</sheetData><printOptions/><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" )"
          R"(header="0.3" footer="0.3"/><headerFooter/></worksheet>)"}});
    package.Finish();
}

// Frees the spools and tables. Without a sheet this does nothing, so it may also follow a run that
// never made one.
void TZundel4Xlsx::ReleaseOutput()
{
    m_sheet.reset();
}

void TZundel4Xlsx::ExchangeTemplate(TExportTemplate& stored)
{
    static const TIniKeys<TZundel4Xlsx> Keys{
        {"AutoTruncateValue", &TZundel4Xlsx::AutoTruncateValue},
        {"AutoCalcColWidth", &TZundel4Xlsx::AutoCalcColWidth},
        {"RightToLeft", &TZundel4Xlsx::RightToLeft},
    };
    TZundel4FormatText::ExchangeTemplate(stored);
    stored.Keys("XLSX", *this, Keys);
}

} // namespace quillon
