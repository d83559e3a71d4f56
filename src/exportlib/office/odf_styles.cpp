/*
 * Turns cell and paragraph styles into fragments of OpenDocument XML, exchanges them with an
 * export template and paints their samples. The functions that return attributes start them with a
 * blank, so their results can be joined straight onto an element or onto one another. Exchange
 * runs from the base type to the derived one within a single section of the template.
 */
#include "exportlib/office/odf_styles.h"

#include "exportlib/export_template.h"
#include "exportlib/export_text.h"
#include "foundation/format.h"

namespace quillon {

QString ColorToODF(TColor color)
{
    return '#' + ColorToHex(color).toLower();
}

// The caller sets the size of one unit of width. Style none ignores width and colour, while a
// solid border of width 0 still gives a full value that starts with 0cm.
QString TODFBorder::ToText(double centimetresPerUnit) const
{
    if (BorderStyle == TODFBorderStyle::bsODFNone)
        return "none";
    const int width = std::clamp(BorderWidth, 0, MaxWidth);
    // Four decimals are printed and the last is cut off, so the size is truncated, not rounded:
    // width 1 at 0.0176 cm gives 0.0176, then 0.017.
    const QString size = width == 0 ? "0" : QString::number(width * centimetresPerUnit, 'f', 4).chopped(1);
    return Format("%scm solid %s", size, ColorToODF(BorderColor));
}

QString TODSParagraphStyle::TextProperties(const QString& more) const
{
    static constexpr std::pair<TFontStyle, const char*> Effects[] = {
        {TFontStyle::fsItalic, R"( fo:font-style="italic")"},
        {TFontStyle::fsBold, R"( fo:font-weight="bold")"},
        {TFontStyle::fsUnderline, R"( style:text-underline-style="solid" style:text-underline-width="auto")"
                                  R"( style:text-underline-color="font-color")"},
        {TFontStyle::fsStrikeOut, R"( style:text-line-through-style="solid")"},
    };
    // The font name is free text and must be escaped to stand inside the quotes. The element is
    // left open here so that the effects and the caller's attributes can still be added.
    QString xml = Format(R"(<style:text-properties style:font-name="%s" fo:font-size="%dpt" fo:color="%s")",
                         EscapeMarkup(Font.Name), Font.Size, ColorToODF(Font.Color));
    for (const auto& [style, attributes] : Effects)
        if (Font.Style.Contains(style))
            xml += attributes;
    return xml + more + "/>";
}

QString TODSParagraphStyle::ParagraphProperties(const QString& more) const
{
    // The ordinal of the alignment is the index, so the order must follow the enum, where right
    // comes before center: taODFRight is 1 and gives "end".
    static constexpr const char* Names[] = {"start", "end", "center", "justify"};
    return Format(R"(<style:paragraph-properties fo:text-align="%s"%s/>)", Names[static_cast<int>(Alignment)], more);
}

QString TODSParagraphStyle::BackgroundAttribute() const
{
    // Without a background the attribute is left out altogether, not written as white.
    return AllowBackground ? Format(R"( fo:background-color="%s")", ColorToODF(BackgroundColor)) : QString();
}

QString TODSParagraphStyle::VerticalAlignText() const
{
    static constexpr const char* Names[] = {"top", "middle", "bottom"};
    return Names[static_cast<int>(VerticalAligment)];
}

QString TODSParagraphStyle::CellAttributes() const
{
    return Format(R"( style:vertical-align="%s"%s)", VerticalAlignText(), BackgroundAttribute());
}

void TODSParagraphStyle::Exchange(TExportTemplate& stored, const char* section)
{
    // Member pointers let one table, built on the first call, serve every object. The enum entries
    // also name their last enumerator, so they need a change when the enum grows at its end.
    static const TIniKeys<TODSParagraphStyle> Keys{
        {"AllowBackground", &TODSParagraphStyle::AllowBackground},
        {"BackgroundColor", &TODSParagraphStyle::BackgroundColor},
        {"HorAlignment", &TODSParagraphStyle::Alignment, TODFTextAlignment::taODFJustify},
        {"VertAlignment", &TODSParagraphStyle::VerticalAligment, TODFTextVerticalAligment::taODFBottom},
    };
    Font.Exchange(stored, section);
    stored.Keys(section, *this, Keys);
}

void TODSParagraphStyle::Paint(QPainter& painter, const QRect& box, TColor highlight) const
{
    Font.PaintSample(painter, box, SampleAlignment(Alignment, VerticalAligment),
                     AllowBackground ? BackgroundColor : clWhite, highlight);
}

void TODSCellParagraphStyle::Exchange(TExportTemplate& stored, const char* section)
{
    using S = TODSCellParagraphStyle;
    // Two member pointers in a row reach a field inside the nested Border.
    static const TIniKeys<S> Keys{
        {"BorderStyle", &S::Border, &TODFBorder::BorderStyle, TODFBorderStyle::bsODFSolid},
        {"BorderWidth", &S::Border, &TODFBorder::BorderWidth},
        {"BorderColor", &S::Border, &TODFBorder::BorderColor},
        {"UseDataStyleBorder", &S::UseDataStyleBorder},
    };
    // This hides the base function, so it has to be called by name, or the font, background and
    // alignments would be skipped.
    TODSParagraphStyle::Exchange(stored, section);
    stored.Keys(section, *this, Keys);
    // The key table gives no bounds for the width, so it is brought into 0 to MaxWidth afterwards:
    // 25 becomes 10.
    Border.BorderWidth = std::clamp(Border.BorderWidth, 0, TODFBorder::MaxWidth);
}

void TODTCellParagraphStyle::Exchange(TExportTemplate& stored, const char* section)
{
    static const TIniKeys<TODTCellParagraphStyle> Keys{
        {"AllowHighlight", &TODTCellParagraphStyle::AllowHighlight},
        {"HighlightColor", &TODTCellParagraphStyle::HighlightColor},
    };
    TODSParagraphStyle::Exchange(stored, section);
    stored.Keys(section, *this, Keys);
}

} // namespace quillon
