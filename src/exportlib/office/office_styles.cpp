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
    Font.PaintSample(painter, box, SampleAlignment(Alignment, vertical), UseBackground ? BackgroundColor : clWhite);
}

void TXlsxCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    using S = TXlsxCellStyle;
    static const TIniKeys<S> Keys{
        {"VertAlignment", &S::VerticalAligment, TMSCellVerticalAligment::cvaBottom},
        {"UseBorder", &S::UseBorder},
        {"BorderStyle", &S::Border, &TXlsxBorder::Style, TXlsxBorderStyle::xbsMediumDashDotDot},
        {"BorderColor", &S::Border, &TXlsxBorder::Color},
        {"NumericFormat", &S::NumericFormat},
    };
    TOfficeCellStyle::Exchange(stored, section);
    stored.Keys(section, *this, Keys);
}

void TDocxCellStyle::Exchange(TExportTemplate& stored, const char* section)
{
    static const TIniKeys<TDocxCellStyle> Keys{
        {"UseHighlight", &TDocxCellStyle::UseHighlight},
        {"HighlightColor", &TDocxCellStyle::HighlightColor, TMSHighlightColor::hcBlack},
    };
    TOfficeCellStyle::Exchange(stored, section);
    stored.Keys(section, *this, Keys);
}

} // namespace quillon
