/*
 * Keeps a document font's settings in a template, measures its characters and paints a sample of
 * it.
 */
#include "exportlib/export_font.h"

#include "exportlib/export_template.h"

#include <QGuiApplication>
#include <QPainter>

namespace quillon {

void TExportFont::Exchange(TExportTemplate& stored, const char* section)
{
    using enum TFontStyle;
    using F = TExportFont;
    /// A style is a Boolean key of its own.
    const auto styleKey = [](const char* key, TFontStyle style) {
        // The setter changes one member of the style set, so reading one key leaves the other
        // styles as they are.
        return TIniKey<F>::Through<bool>(
            key, [style](const F& font) { return font.Style.Contains(style); },
            [style](F& font, bool isSet) { font.Style.Set(style, isSet); });
    };
    static const TIniKeys<F> Keys{
        {"FontName", &F::Name},
        {"FontSize", &F::Size},
        {"FontColor", &F::Color},
        styleKey("FontBold", fsBold),
        styleKey("FontItalic", fsItalic),
        styleKey("FontUnderline", fsUnderline),
        styleKey("FontStrikeOut", fsStrikeOut),
    };
    stored.Keys(section, *this, Keys);
}

QList<int> TExportFont::Advances(const QString& characters) const
{
    constexpr int Estimate = 667;
    QList<int> widths(characters.size(), Estimate);
    // QFontMetrics needs a QGuiApplication; a process without one gets the estimate for each
    // character, about two thirds of an em.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return widths;
    QFont font(Name, -1, Style.Contains(TFontStyle::fsBold) ? QFont::Bold : QFont::Normal,
               Style.Contains(TFontStyle::fsItalic));
    // With an em of 1000 pixels, a width in pixels is already one in UnitsPerEm: 500 is half an
    // em, or 5 points at size 10.
    font.setPixelSize(UnitsPerEm);
    const QFontMetrics metrics(font);
    std::ranges::transform(characters, widths.begin(), [&](QChar each) { return metrics.horizontalAdvance(each); });
    return widths;
}

void TExportFont::PaintSample(QPainter& painter, const QRect& box, Qt::Alignment alignment, TColor background,
                              TColor highlight) const
{
    constexpr int Margin = 5;
    const QString sample = "Aa Zz";
    const QRect inside = box - (QMargins() + Margin);
    TFont font;
    font.Name = Name;
    font.Size = Size;
    font.Style = Style;
    painter.setFont(font.ToQFont());
    painter.setPen(Color.ToQColor());
    // The order matters: the background fills the box, the highlight goes over it, and the text is
    // drawn last so that neither covers it.
    painter.fillRect(box, background.ToQColor());
    // Cutting the text's rectangle to the box keeps the highlight of a large font from spilling
    // outside.
    if (highlight != clNone)
        painter.fillRect(painter.boundingRect(inside, alignment, sample) & box, highlight.ToQColor());
    painter.drawText(inside, alignment, sample);
}

} // namespace quillon
