/*
 * Converts between the stored font settings and QFont. An empty family or a size of 0 is not
 * passed on, so that the QFont keeps its default there, and the colour takes no part in either
 * direction.
 */
#include "foundation/font.h"

#include <QFont>

namespace quillon {

std::function<void(TFont&)> TFont::Defaults(const QString& name, int size, TFontStyles style, TColor color)
{
    // The values are captured by copy, since the function runs after the arguments are gone.
    return [=](TFont& font) {
        font.Name = name;
        font.Size = size;
        font.Style = style;
        font.Color = color;
    };
}

QFont TFont::ToQFont() const
{
    QFont font;
    if (!Name->isEmpty())
        font.setFamilies({Name});
    if (Size > 0)
        font.setPointSize(Size);
    font.setBold(Style->Contains(TFontStyle::fsBold));
    font.setItalic(Style->Contains(TFontStyle::fsItalic));
    font.setUnderline(Style->Contains(TFontStyle::fsUnderline));
    font.setStrikeOut(Style->Contains(TFontStyle::fsStrikeOut));
    return font;
}

void TFont::SetQFont(const QFont& font)
{
    Name = font.family();
    // QFont answers -1 for a size set in pixels, which is stored as 0.
    Size = std::max(font.pointSize(), 0);
    Style->Set(TFontStyle::fsBold, font.bold());
    Style->Set(TFontStyle::fsItalic, font.italic());
    Style->Set(TFontStyle::fsUnderline, font.underline());
    Style->Set(TFontStyle::fsStrikeOut, font.strikeOut());
}

} // namespace quillon
