#include "exportlib/office/office_styles.h"

#include "exportlib/export_template.h"

#include <QPainter>

namespace quillon {
namespace {

using enum TFontStyle;

constexpr int SampleMargin = 5;

void ExchangeFontStyle(TExportTemplate& stored, const char* section, const char* key, TExportFont& font,
                       TFontStyle style)
{
    bool isSet = font.Style.Contains(style);
    stored.Value(section, key, isSet);
    font.Style.Set(style, isSet);
}

} // namespace

QString OfficeValueName(const QString& enumerator)
{
    const auto capital = std::ranges::find_if(enumerator, [](QChar each) { return each.isUpper(); });
    return capital->toLower() + QStringView(capital + 1, enumerator.end()).toString();
}

void TOfficeCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    stored.Value(section, "FontName", Font.Name);
    stored.Value(section, "FontSize", Font.Size);
    stored.Value(section, "FontColor", Font.Color);
    ExchangeFontStyle(stored, section, "FontBold", Font, fsBold);
    ExchangeFontStyle(stored, section, "FontItalic", Font, fsItalic);
    ExchangeFontStyle(stored, section, "FontUnderline", Font, fsUnderline);
    stored.Value(section, "UseBackground", UseBackground);
    stored.Value(section, "BackgroundColor", BackgroundColor);
    stored.Value(section, "HorAlignment", Alignment, TMSCellAlignment::caJustify);
}

void TOfficeCellStyle::Paint(QPainter& painter, const QRect& box, Qt::Alignment vertical) const
{
    static constexpr Qt::AlignmentFlag Horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                       Qt::AlignJustify};
    TFont font;
    font.Name = Font.Name;
    font.Size = Font.Size;
    font.Style = Font.Style;
    painter.fillRect(box, (UseBackground ? BackgroundColor : clWhite).ToQColor());
    painter.setFont(font.ToQFont());
    painter.setPen(Font.Color.ToQColor());
    painter.drawText(box - (QMargins() + SampleMargin), vertical | Horizontal[static_cast<int>(Alignment)], "Aa Zz");
}

void TXlsxCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    TOfficeCellStyle::Exchange(stored, section);
    stored.Value(section, "VertAlignment", VerticalAligment, TMSCellVerticalAligment::cvaBottom);
    stored.Value(section, "UseBorder", UseBorder);
    stored.Value(section, "BorderStyle", Border.Style, TXlsxBorderStyle::xbsMediumDashDotDot);
    stored.Value(section, "BorderColor", Border.Color);
    stored.Value(section, "NumericFormat", NumericFormat);
}

void TXlsxCellStyle::PaintSample(QPainter& painter, const QRect& box) const
{
    static constexpr Qt::AlignmentFlag Vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    Paint(painter, box, Vertical[static_cast<int>(VerticalAligment)]);
}

void TDocxCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    TOfficeCellStyle::Exchange(stored, section);
    ExchangeFontStyle(stored, section, "FontStrikeOut", Font, fsStrikeOut);
    stored.Value(section, "UseHighlight", UseHighlight);
    stored.Value(section, "HighlightColor", HighlightColor, TMSHighlightColor::hcBlack);
}

} // namespace quillon
