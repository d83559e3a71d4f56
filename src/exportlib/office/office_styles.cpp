/*
 * Escapes text for XML, maps the style enums of Office documents to the names written in them, and
 * exchanges cell styles with an export template. Each name function keeps its own list, ordered
 * like its enum, and leaves the lookup and the range check to one shared helper. The spreadsheet
 * and text cell styles both build on a common base, whose keys are exchanged before their own in
 * the same section.
 */
#include "exportlib/office/office_styles.h"

#include "exportlib/export_template.h"

namespace quillon {

namespace {

// Looks up a name by the ordinal of an enum value. The array's length is deduced, so the bound
// follows the list when names are added.
template <std::size_t Count>
QString NameOf(const char* const (&names)[Count], auto value)
{
    // A negative ordinal becomes a huge unsigned number here, so the single comparison below turns
    // away values on both sides of the range with an empty string.
    const auto index = static_cast<std::size_t>(value);
    return index < Count ? QString::fromLatin1(names[index]) : QString();
}

} // namespace

// Works in one pass over the UTF-16 units, so the ampersand of an entity just written is not
// escaped again: a<b&c becomes a&lt;b&amp;c. Without removeControls, control characters go through
// unchanged.
QString EscapeXmlText(const QString& text, bool removeControls)
{
    // Both kinds of quote are replaced, so the result fits in an attribute as well as between
    // tags.
    static constexpr std::pair<char16_t, const char*> Entities[] = {
        {u'"', "&quot;"}, {u'&', "&amp;"}, {u'\'', "&#39;"}, {u'<', "&lt;"}, {u'>', "&gt;"}};
    QString escaped;
    // This is only a starting size, since each entity is longer than the character it replaces.
    escaped.reserve(text.size());
    for (const QChar each : text) {
        // Surrogates lie below 0xFFFE, so the test that follows keeps both halves of a character
        // beyond U+FFFF.
        const char16_t code = each.unicode();
        // Nor can U+FFFE and U+FFFF stand in an XML file.
        if (removeControls && ((code < u' ' && code != u'\t' && code != u'\n' && code != u'\r') || code >= 0xFFFE))
            continue;
        const auto* entity = std::ranges::find_if(Entities, [&](const auto& pair) { return pair.first == code; });
        if (entity != std::end(Entities))
            escaped += QLatin1StringView(entity->second);
        else
            escaped += each;
    }
    return escaped;
}

QString HighlightColorName(TMSHighlightColor color)
{
    // Ordinal 0 has an empty name, which a caller can't tell from a value out of range. The others
    // count on from yellow at 1 to black at 15.
    static constexpr const char* Names[] = {
        "",         "yellow",    "green",       "cyan",    "magenta",    "blue",     "red",       "darkBlue",
        "darkCyan", "darkGreen", "darkMagenta", "darkRed", "darkYellow", "darkGray", "lightGray", "black"};
    return NameOf(Names, color);
}

QString CellAlignmentName(TMSCellAlignment alignment)
{
    // Ordinal 3 has no name here and gives an empty string, so a caller has to be ready for an
    // alignment without one.
    static constexpr const char* Names[] = {"left", "right", "center", ""};
    return NameOf(Names, alignment);
}

QString CellVerticalAlignmentName(TMSCellVerticalAligment alignment)
{
    // The middle position is called "center" here, unlike the "middle" of the OpenDocument styles.
    static constexpr const char* Names[] = {"top", "center", "bottom"};
    return NameOf(Names, alignment);
}

QString XlsxBorderStyleName(TXlsxBorderStyle style)
{
    // The order is that of the enum, not of line weight: "medium" stands at 8, after "thick" at 7.
    // The last entry, at 12, belongs to xbsMediumDashDotDot.
    static constexpr const char* Names[] = {
        "thin",   "dashed",       "dashDot",       "dashDotDot",   "dotted",          "hair", "double", "thick",
        "medium", "mediumDashed", "mediumDashDot", "slantDashDot", "mediumDashDotDot"};
    return NameOf(Names, style);
}

QString DocxBorderStyleName(TDocxBorderStyle style)
{
    // A name put in anywhere but at the end shifts all the later ones against their ordinals, so
    // the enum and this list have to change together.
    static constexpr const char* Names[] = {"single",
                                            "thick",
                                            "double",
                                            "hairline",
                                            "dot",
                                            "dashLargeGap",
                                            "dotDash",
                                            "dotDotDash",
                                            "triple",
                                            "thinThickSmallGap",
                                            "thickThinSmallGap",
                                            "thinThickThinSmallGap",
                                            "thinThickMediumGap",
                                            "thickThinMediumGap",
                                            "thinThickThinMediumGap",
                                            "thinThickLargeGap",
                                            "thickThinLargeGap",
                                            "thinThickThinLargeGap",
                                            "wave",
                                            "doubleWave",
                                            "dashSmallGap",
                                            "dashDotStroker",
                                            "emboss3D",
                                            "engrave3D"};
    return NameOf(Names, style);
}

void TOfficeCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    // The vertical alignment is not among these keys, because only the spreadsheet style adds one.
    static const TIniKeys<TOfficeCellStyle> Keys{
        {"UseBackground", &TOfficeCellStyle::UseBackground},
        {"BackgroundColor", &TOfficeCellStyle::BackgroundColor},
        {"HorAlignment", &TOfficeCellStyle::Alignment, TMSCellAlignment::caJustify},
    };
    Font.Exchange(stored, section);
    stored.Keys(section, *this, Keys);
}

void TOfficeCellStyle::Paint(QPainter& painter, const QRect& box, TMSCellVerticalAligment vertical) const
{
    // The base has no vertical alignment of its own, so the caller passes it in. A style without a
    // background is painted on white, whatever BackgroundColor holds.
    Font.PaintSample(painter, box, SampleAlignment(Alignment, vertical), UseBackground ? BackgroundColor : clWhite);
}

void TXlsxCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    using S = TXlsxCellStyle;
    // The border's style and colour are exchanged whether or not UseBorder is set, so switching
    // the border off does not lose them.
    static const TIniKeys<S> Keys{
        {"VertAlignment", &S::VerticalAligment, TMSCellVerticalAligment::cvaBottom},
        {"UseBorder", &S::UseBorder},
        {"BorderStyle", &S::Border, &TXlsxBorder::Style, TXlsxBorderStyle::xbsMediumDashDotDot},
        {"BorderColor", &S::Border, &TXlsxBorder::Color},
        {"NumericFormat", &S::NumericFormat},
    };
    // The base goes first and shares the section, so a key added here must not repeat one of its
    // names or one used by the font.
    TOfficeCellStyle::Exchange(stored, section);
    stored.Keys(section, *this, Keys);
}

void TDocxCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    // The highlight is an enum with a fixed set of colours, hence the last enumerator in its
    // entry, while BackgroundColor in the base is exchanged without such a limit.
    static const TIniKeys<TDocxCellStyle> Keys{
        {"UseHighlight", &TDocxCellStyle::UseHighlight},
        {"HighlightColor", &TDocxCellStyle::HighlightColor, TMSHighlightColor::hcBlack},
    };
    TOfficeCellStyle::Exchange(stored, section);
    stored.Keys(section, *this, Keys);
}

} // namespace quillon
