#include "exportlib/office/office_styles.h"

#include "exportlib/export_template.h"

namespace quillon {

QString OfficeValueName(const QString& enumerator)
{
    const auto capital = std::ranges::find_if(enumerator, [](QChar each) { return each.isUpper(); });
    return capital->toLower() + QStringView(capital + 1, enumerator.end()).toString();
}

void TOfficeCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    Font.Exchange(stored, section);
    stored.Value(section, "UseBackground", UseBackground);
    stored.Value(section, "BackgroundColor", BackgroundColor);
    stored.Value(section, "HorAlignment", Alignment, TMSCellAlignment::caJustify);
}

void TOfficeCellStyle::Paint(QPainter& painter, const QRect& box, TMSCellVerticalAligment vertical) const
{
    Font.PaintSample(painter, box, SampleAlignment(Alignment, vertical), UseBackground ? BackgroundColor : clWhite);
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

void TDocxCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    TOfficeCellStyle::Exchange(stored, section);
    stored.Value(section, "UseHighlight", UseHighlight);
    stored.Value(section, "HighlightColor", HighlightColor, TMSHighlightColor::hcBlack);
}

} // namespace quillon
