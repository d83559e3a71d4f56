/*
 * Translates the colours of XLS formats to the file's palette and exchanges the formats with
 * export templates. Tables of keys tie each stored name to a member, and the Exchange methods hand
 * them to the template with the section to use. The tables are built on first use and then shared
 * by all formats. Cell and note formats have the font and alignment keys in common, and a field's
 * format adds its aggregate to those of a cell.
 */
#include "exportlib/xls/xls_format.h"

#include "exportlib/export_template.h"

namespace quillon {
namespace {

/// The places in the file's default palette, in the order of TxlsColor, then those that only the palette has.
constexpr int PaletteIndexes[] = {8,  60, 59, 58, 56, 18, 62, 63, 16, 53, 19, 11, 21, 12, 54, 23, 10, 52, 50,
                                  57, 49, 48, 20, 55, 14, 51, 13, 11, 15, 40, 61, 22, 45, 47, 43, 42, 41, 44,
                                  46, 9,  24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
constexpr int PaletteEntries = std::size(PaletteIndexes);
// Entries are looked up in both arrays, so a colour added to one needs its counterpart in the
// other.
static_assert(std::size(XlsDefaultPalette) == PaletteEntries);

// Goes from the entry to the file's index and from there to the colour: clrRed is entry 16, which
// holds index 10, and 10 - 8 = 2 is 0xFF0000.
int PaletteRgb(int entry)
{
    return XlsDefaultPalette[PaletteIndexes[entry] - XlsFirstPaletteIndex];
}

/// A colour of the palette is stored by the name of its colour; one that is not in the palette is black.
template <class Owner>
TIniKey<Owner> ColorKey(const char* key, std::function<TxlsColor&(Owner&)> reach)
{
    // One function reaches the colour for both directions. It needs a changeable owner, hence the
    // const_cast; storing only reads through it.
    return TIniKey<Owner>::template Through<QString>(
        key, [reach](const Owner& owner) { return ColorToString(XlsPaletteColor(reach(const_cast<Owner&>(owner)))); },
        [reach](Owner& owner, const QString& name) {
            // The first entry of that colour; one that only the palette has gives black.
            const int rgb = static_cast<int>(StringToColor(name).value_or(clBlack).ToRgb());
            // Entries 0 to 39 are the values of TxlsColor and can be cast. A match from 40 on has
            // no such value, and a search without a match ends at PaletteEntries; both give black.
            int entry = 0;
            while (entry < PaletteEntries && PaletteRgb(entry) != rgb)
                ++entry;
            reach(owner) =
                entry < static_cast<int>(TxlsColor::clrWhite) + 1 ? static_cast<TxlsColor>(entry) : TxlsColor::clrBlack;
        });
}

// Each style is a yes or no of its own, so loading one key leaves the other styles of the set as
// they are.
TIniKey<TxlsFont> StyleKey(const char* key, TxlsFontStyle style)
{
    return TIniKey<TxlsFont>::Through<bool>(
        key, [style](const TxlsFont& font) { return font.Style.Contains(style); },
        [style](TxlsFont& font, bool isSet) { font.Style.Set(style, isSet); });
}

/// What cell and note formats store alike.
const TIniKeys<TxlsFont>& FontKeys()
{
    // The key of an enumeration also names its last value, here and in the tables below; a value
    // added behind that one has to be named instead.
    static const TIniKeys<TxlsFont> value{
        {"FontName", &TxlsFont::Name},
        {"FontSize", &TxlsFont::Size},
        ColorKey<TxlsFont>("FontColor", [](TxlsFont& font) -> TxlsColor& { return font.Color; }),
        StyleKey("FontBold", TxlsFontStyle::xfsBold),
        StyleKey("FontItalic", TxlsFontStyle::xfsItalic),
        StyleKey("FontStrikeOut", TxlsFontStyle::xfsStrikeOut),
        {"FontUnderline", &TxlsFont::Underline, TxlsFontUnderline::fulDoubleAccounting},
    };
    return value;
}

const TIniKeys<TxlsAlignment>& AlignmentKeys()
{
    static const TIniKeys<TxlsAlignment> value{
        {"HorAlignment", &TxlsAlignment::Horizontal, TxlsHorizontalAlignment::halFill},
        {"VertAlignment", &TxlsAlignment::Vertical, TxlsVerticalAlignment::valJustify},
    };
    return value;
}

// Both tables go to the same section, so their key names must differ.
void ExchangeFontAndAlignment(TExportTemplate& stored, const char* section, TxlsFont& font, TxlsAlignment& alignment)
{
    stored.Keys(section, font, FontKeys());
    stored.Keys(section, alignment, AlignmentKeys());
}

/// A border is the key of its style and that of its colour.
TIniKeys<TxlsBorder> BorderKeys(const char* styleKey, const char* colorKey)
{
    return {{styleKey, &TxlsBorder::Style, TxlsBorderStyle::bstSlantedDashDot},
            ColorKey<TxlsBorder>(colorKey, [](TxlsBorder& border) -> TxlsColor& { return border.Color; })};
}

const auto& BorderKeyTables()
{
    // The pointers to members let TxlsFormat::Exchange handle the sides in one loop. The diagonal
    // borders have no keys and keep what they have.
    static const std::pair<TxlsBorder TxlsBorders::*, TIniKeys<TxlsBorder>> value[] = {
        {&TxlsBorders::Top, BorderKeys("BorderTop", "BorderTopColor")},
        {&TxlsBorders::Bottom, BorderKeys("BorderBottom", "BorderBottomColor")},
        {&TxlsBorders::Left, BorderKeys("BorderLeft", "BorderLeftColor")},
        {&TxlsBorders::Right, BorderKeys("BorderRight", "BorderRightColor")},
    };
    return value;
}

const TIniKeys<TxlsFill>& FillKeys()
{
    static const TIniKeys<TxlsFill> value{
        {"FillPattern", &TxlsFill::Pattern, TxlsPattern::ptThinThinSpots},
        ColorKey<TxlsFill>("FillBackground", [](TxlsFill& fill) -> TxlsColor& { return fill.Background; }),
        ColorKey<TxlsFill>("FillForeground", [](TxlsFill& fill) -> TxlsColor& { return fill.Foreground; }),
    };
    return value;
}

} // namespace

// The enumeration's order is the array's, so a colour inserted in one must be inserted at the same
// place in the other.
int XlsPaletteIndex(TxlsColor color)
{
    return PaletteIndexes[static_cast<int>(color)];
}

TColor XlsPaletteColor(TxlsColor color)
{
    const int rgb = PaletteRgb(static_cast<int>(color));
    // Shifts bind tighter than the mask: 0xFF6600 of clrOrange gives 255, 102 and 0.
    return TColor::FromRgb(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
}

bool TxlsFormat::IsDefault() const
{
    const TxlsBorder none{};
    // The names are bound in the order in which TxlsBorders declares its members. Only the styles
    // are compared, so a border without a line is default whatever its colour.
    const auto& [left, right, top, bottom, down, up] = Borders;
    return Font == TxlsFont{}
           && std::ranges::all_of(std::initializer_list<TxlsBorderStyle>{left.Style, right.Style, top.Style,
                                                                         bottom.Style, down.Style, up.Style},
                                  [&](TxlsBorderStyle style) { return style == none.Style; })
           && Fill == TxlsFill{.Foreground = TxlsColor::clrWhite} && Alignment == TxlsAlignment{} && !Wrap;
}

// The keys of all parts share the section, which is why each border has its side in its key names.
void TxlsFormat::Exchange(TExportTemplate& stored, const char* section)
{
    ExchangeFontAndAlignment(stored, section, Font, Alignment);
    for (const auto& [border, keys] : BorderKeyTables())
        stored.Keys(section, Borders.*border, keys);
    stored.Keys(section, Fill, FillKeys());
}

// This hides the function of the base, so the base is called by name for the keys of the look. The
// field's name is not among the keys; the caller has to know which field the section belongs to.
void TxlsFieldFormat::Exchange(TExportTemplate& stored, const char* section)
{
    static const TIniKeys<TxlsFieldFormat> Keys{
        {"Aggregate", &TxlsFieldFormat::Aggregate, TxlsAggregate::aggCount},
    };
    TxlsFormat::Exchange(stored, section);
    stored.Keys(section, *this, Keys);
}

void TxlsNoteFormat::Exchange(TExportTemplate& stored, const char* section)
{
    using N = TxlsNoteFormat;
    static const TIniKeys<N> Keys{
        {"BackgroundColor", &N::BackgroundColor},
        {"ForegroundColor", &N::ForegroundColor},
        {"FillType", &N::FillType, TxlsNoteFillType::nftGradient},
        {"Transparency", &N::Transparency},
        {"Orientation", &N::Orientation, TxlsOrientation::xlrClockWise},
        {"Gradient", &N::Gradient, TxlsNoteGradient::ngrFromCenter},
    };
    ExchangeFontAndAlignment(stored, section, Font, Alignment);
    stored.Keys(section, *this, Keys);
    // Done after the exchange because a template can hold any number: 150 becomes 100 and -5
    // becomes 0.
    Transparency = std::clamp(Transparency, 0, 100);
}

} // namespace quillon
