#pragma once

#include "foundation/option.h"

class QFont;

namespace quillon {

QUILLON_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut);
using TFontStyles = EnumSet<TFontStyle>;

/// A font with its colour, as it is stored: `SubGroup<TFont> Font{this, "Font", TFont::Defaults("Arial", 10)};`.
struct TFont : TSettingsGroup {
    Option<int> Charset{this, "Charset", 1};
    Option<TColor> Color{this, "Color", clWindowText};
    /// The family; empty for the desktop's.
    Option<QString> Name{this, "Name"};
    /// In points; 0 for the desktop's.
    Option<int> Size{this, "Size"};
    Option<TFontStyles> Style{this, "Style"};

    static std::function<void(TFont&)> Defaults(const QString& name, int size, TFontStyles style = {},
                                                TColor color = clWindowText);

    QFont ToQFont() const;
    /// Takes the family, size and style; the colour stays.
    void SetQFont(const QFont& font);
};

} // namespace quillon
