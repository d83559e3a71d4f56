#include "exportlib/xls/xls_format.h"

#include "exportlib/export_template.h"

namespace quillon {
namespace {

constexpr int PaletteIndexes[] = {8,  60, 59, 58, 56, 18, 62, 63, 16, 53, 19, 17, 21, 12, 54, 23, 10, 52, 50, 57,
                                  49, 48, 20, 55, 14, 51, 13, 11, 15, 40, 61, 22, 45, 47, 43, 42, 41, 44, 46, 9};
/// As 0xRRGGBB, in the order of TxlsColor.
constexpr int PaletteColors[] = {0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
                                 0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
                                 0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
                                 0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
                                 0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF};

void ExchangeColor(TExportTemplate& stored, const char* section, const char* key, TxlsColor& color)
{
    QString name = ColorToString(XlsPaletteColor(color));
    stored.Value(section, key, name);
    const auto* found =
        std::ranges::find(PaletteColors, static_cast<int>(StringToColor(name).value_or(clBlack).ToRgb()));
    color = found == std::end(PaletteColors) ? TxlsColor::clrBlack : static_cast<TxlsColor>(found - PaletteColors);
}

/// What cell and note formats store alike.
void ExchangeFontAndAlignment(TExportTemplate& stored, const char* section, TxlsFont& font, TxlsAlignment& alignment)
{
    using enum TxlsFontStyle;
    stored.Value(section, "FontName", font.Name);
    stored.Value(section, "FontSize", font.Size);
    ExchangeColor(stored, section, "FontColor", font.Color);
    for (const auto& [style, key] :
         {std::pair{xfsBold, "FontBold"}, {xfsItalic, "FontItalic"}, {xfsStrikeOut, "FontStrikeOut"}}) {
        bool isSet = font.Style.Contains(style);
        stored.Value(section, key, isSet);
        font.Style.Set(style, isSet);
    }
    stored.Value(section, "FontUnderline", font.Underline, TxlsFontUnderline::fulDoubleAccounting);
    stored.Value(section, "HorAlignment", alignment.Horizontal, TxlsHorizontalAlignment::halFill);
    stored.Value(section, "VertAlignment", alignment.Vertical, TxlsVerticalAlignment::valJustify);
}
} // namespace

int XlsPaletteIndex(TxlsColor color)
{
    return PaletteIndexes[static_cast<int>(color)];
}

TColor XlsPaletteColor(TxlsColor color)
{
    const int rgb = PaletteColors[static_cast<int>(color)];
    return TColor::FromRgb(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
}

void TxlsFormat::Exchange(TExportTemplate& stored, const char* section)
{
    ExchangeFontAndAlignment(stored, section, Font, Alignment);
    for (const auto& [border, key] : {std::pair{&Borders.Top, "BorderTop"},
                                      {&Borders.Bottom, "BorderBottom"},
                                      {&Borders.Left, "BorderLeft"},
                                      {&Borders.Right, "BorderRight"}}) {
        stored.Value(section, key, border->Style, TxlsBorderStyle::bstSlantedDashDot);
        ExchangeColor(stored, section, QByteArray(key).append("Color").constData(), border->Color);
    }
    stored.Value(section, "FillPattern", Fill.Pattern, TxlsPattern::ptThinThinSpots);
    ExchangeColor(stored, section, "FillBackground", Fill.Background);
    ExchangeColor(stored, section, "FillForeground", Fill.Foreground);
}

void TxlsFieldFormat::Exchange(TExportTemplate& stored, const char* section)
{
    TxlsFormat::Exchange(stored, section);
    stored.Value(section, "Aggregate", Aggregate, TxlsAggregate::aggCount);
}

void TxlsNoteFormat::Exchange(TExportTemplate& stored, const char* section)
{
    ExchangeFontAndAlignment(stored, section, Font, Alignment);
    stored.Value(section, "BackgroundColor", BackgroundColor);
    stored.Value(section, "ForegroundColor", ForegroundColor);
    stored.Value(section, "FillType", FillType, TxlsNoteFillType::nftGradient);
    stored.Value(section, "Transparency", Transparency);
    Transparency = std::clamp(Transparency, 0, 100);
    stored.Value(section, "Orientation", Orientation, TxlsOrientation::xlrClockWise);
    stored.Value(section, "Gradient", Gradient, TxlsNoteGradient::ngrFromCenter);
}

} // namespace quillon
