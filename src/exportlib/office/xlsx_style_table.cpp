/*
 * Gives each distinct cell style a number and writes the style part that the numbers refer to.
 * Fonts, fills, borders, number formats and cell formats each have a list of records, in which the
 * position is the id that the file uses; records are therefore only appended. The constructor
 * fills the places with a fixed meaning, Resolve() adds styles during the export, and ToXml()
 * comes last, as it writes what has gathered until then.
 */
#include "exportlib/office/xlsx_style_table.h"

#include "exportlib/export_text.h"
#include "foundation/format.h"

namespace quillon {
namespace {

// The lower ids belong to built-in formats. The first code of our own gets 164, the second 165.
constexpr int FirstCustomFormat = 164;

QString FontXml(const TExportFont& font)
{
    const auto flag = [&](TFontStyle style, const char* xml) { return font.Style.Contains(style) ? xml : ""; };
    return Format(
        R"(<font>%s%s%s<sz val="%d"/><color rgb="FF%s"/><name val="%s"/><charset val="1"/><family val="2"/></font>)",
        flag(TFontStyle::fsBold, "<b/>"), flag(TFontStyle::fsItalic, "<i/>"), flag(TFontStyle::fsUnderline, "<u/>"),
        font.Size, ColorToHex(font.Color), EscapeMarkup(font.Name));
}

// A solid pattern is painted in its foreground colour, so that is where the cell's background
// goes.
QString FillXml(TColor color)
{
    return Format(R"(<fill><patternFill patternType="solid"><fgColor rgb="FF%s"/></patternFill></fill>)",
                  ColorToHex(color));
}

QString BorderXml(const TXlsxBorder& border)
{
    const QString color =
        border.Color == clBlack ? R"(indexed="64")" : Format(R"(rgb="FF%s")", ColorToHex(border.Color));
    QString xml = "<border>";
    for (const char* side : {"left", "right", "top", "bottom"})
        xml += Format(R"(<%s style="%s"><color %s/></%s>)", side, XlsxBorderStyleName(border.Style), color, side);
    return xml + "<diagonal/></border>";
}

// The tables are indexed by the enum ordinals and must follow their order. Left and bottom give no
// attribute; with no wrapping either, the result is empty and CellFormatXml() writes no alignment.
QString AlignmentAttributes(const TXlsxCellStyle& style)
{
    static constexpr const char* Horizontal[] = {"", R"( horizontal="right")", R"( horizontal="center")",
                                                 R"( horizontal="justify")"};
    static constexpr const char* Vertical[] = {R"( vertical="top")", R"( vertical="center")", ""};
    return QString(Horizontal[static_cast<int>(style.Alignment)]) + Vertical[static_cast<int>(style.VerticalAligment)]
           + (style.WrapText ? R"( wrapText="1")" : "");
}

} // namespace

// Appends even when the key is known, so that the position is predictable; the key keeps pointing
// to its first record.
int TXlsxStyleTable::TRecords::Add(const QString& key, const QString& xml)
{
    Indexes.insert(key, Indexes.value(key, static_cast<int>(Items.size())));
    Items += xml;
    return static_cast<int>(Items.size()) - 1;
}

int TXlsxStyleTable::TRecords::IndexOf(const QString& xml)
{
    if (!Indexes.contains(xml)) {
        Indexes.insert(xml, static_cast<int>(Items.size()));
        Items += xml;
    }
    return Indexes[xml];
}

// Without records the whole element is left out, as happens to "numFmts" when no style has a
// number format.
QString TXlsxStyleTable::TRecords::ToXml(const char* element) const
{
    return Items.isEmpty() ? QString()
                           : Format(R"(<%s count="%d">%s</%s>)", element, Items.size(), Items.join(QString()), element);
}

TXlsxStyleTable::TXlsxStyleTable(const TXlsxCellStyle& header, const TXlsxCellStyle& footer,
                                 const TXlsxCellStyle& caption, const TXlsxCellStyle& data)
{
    // The format reserves the first two fills for these patterns, so colours start at 2. Fill 0
    // and border 0 also serve the styles that use neither.
    m_fills.IndexOf(R"(<fill><patternFill patternType="none"/></fill>)");
    m_fills.IndexOf(R"(<fill><patternFill patternType="gray125"/></fill>)");
    m_borders.IndexOf("<border><left/><right/><top/><bottom/><diagonal/></border>");
    const TXlsxCellStyle usual;
    // Stored in a different form than its key, so that a style with the usual font finds record 0.
    // It must be there before CellFormatXml() looks the font up in the next step.
    m_fonts.Add(FontXml(usual.Font), R"(<font><sz val="11"/><color theme="1"/><name val="Calibri"/><family val="2"/>)"
                                     R"(<charset val="1"/><scheme val="minor"/></font>)");
    m_cellFormats.Add(CellFormatXml(usual), R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)");
    // Added in the order of the constants Header, Footer, Caption and Data, at positions 1 to 4.
    // Equal styles still get a record each, or the later positions would shift.
    for (const TXlsxCellStyle* fixed : {&header, &footer, &caption, &data}) {
        const QString xml = CellFormatXml(*fixed);
        m_cellFormats.Add(xml, xml);
    }
}

// Equal styles give the same number; one that equals the usual style gives 0.
int TXlsxStyleTable::Resolve(const TXlsxCellStyle& style)
{
    return m_cellFormats.IndexOf(CellFormatXml(style));
}

// Also registers the font, fill, border and number format that it meets, so a call can add
// records. Each has its own list, so the order in which the arguments are evaluated does not
// matter.
QString TXlsxStyleTable::CellFormatXml(const TXlsxCellStyle& style)
{
    const int format =
        style.NumericFormat.isEmpty() ? 0 : FirstCustomFormat + m_numberFormats.IndexOf(style.NumericFormat);
    const QString alignment = AlignmentAttributes(style);
    return (Format(
        R"(<xf numFmtId="%d" fontId="%d" fillId="%d" borderId="%d" xfId="0"%s applyFont="1" applyFill="1" applyBorder="1"%s)",
        format, m_fonts.IndexOf(FontXml(style.Font)),
        style.UseBackground ? m_fills.IndexOf(FillXml(style.BackgroundColor)) : 0,
        style.UseBorder ? m_borders.IndexOf(BorderXml(style.Border)) : 0, format > 0 ? R"( applyNumberFormat="1")" : "",
        alignment.isEmpty() ? "/>" : Format(R"( applyAlignment="1"><alignment%s/></xf>)", alignment)));
}

QString TXlsxStyleTable::ToXml() const
{
    // The codes are kept bare and get their ids here, by the same sum as in CellFormatXml(): the
    // code at position 1 becomes 164 + 1 = 165.
    TRecords formats;
    for (const QString& code : m_numberFormats.Items)
        formats.Items += Format(R"(<numFmt numFmtId="%d" formatCode="%s"/>)", FirstCustomFormat + formats.Items.size(),
                                EscapeMarkup(code));
    // The schema prescribes this order of the elements.
    return Format(
        R"(<styleSheet xmlns="%s">%s%s%s%s<cellStyleXfs count="1">)"
        R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>%s)"
        R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles><dxfs count="0"/>)"
        R"(<tableStyles count="0" defaultTableStyle="TableStyleMedium9" defaultPivotStyle="PivotStyleLight16"/>)"
        "<colors/></styleSheet>",
        SpreadsheetNamespace, formats.ToXml("numFmts"), m_fonts.ToXml("fonts"), m_fills.ToXml("fills"),
        m_borders.ToXml("borders"), m_cellFormats.ToXml("cellXfs"));
}

} // namespace quillon
