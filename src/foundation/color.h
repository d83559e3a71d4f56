#pragma once

#include <QString>

#include <optional>

class QColor;

namespace quillon {

/// A colour as it is stored: 00BBGGRR, or one of the "cl" constants that stand for a colour of the desktop's palette.
struct TColor {
    constexpr TColor() = default;
    constexpr explicit TColor(quint32 value) : Value(value) {}

    static constexpr TColor FromRgb(int red, int green, int blue) { return TColor(red | green << 8 | blue << 16); }
    /// An invalid colour gives clNone.
    static TColor FromQColor(const QColor& color);

    /// A colour of the desktop is looked up in the application's palette; clNone and clDefault give an invalid colour.
    QColor ToQColor() const;
    /// 0xRRGGBB, for files; a colour of the desktop counts as it is on a light one.
    quint32 ToRgb() const;
    constexpr bool IsSystem() const { return Value >> 24 == 0xFF; }

    friend constexpr bool operator==(TColor a, TColor b) { return a.Value == b.Value; }

    quint32 Value = 0;
};

inline constexpr TColor clBlack{0x000000}, clMaroon{0x000080}, clGreen{0x008000}, clOlive{0x008080}, clNavy{0x800000},
    clPurple{0x800080}, clTeal{0x808000}, clGray{0x808080}, clSilver{0xC0C0C0}, clRed{0x0000FF}, clLime{0x00FF00},
    clYellow{0x00FFFF}, clBlue{0xFF0000}, clFuchsia{0xFF00FF}, clAqua{0xFFFF00}, clWhite{0xFFFFFF},
    clMoneyGreen{0xC0DCC0}, clSkyBlue{0xF0CAA6}, clCream{0xF0FBFF}, clMedGray{0xA4A0A0};

inline constexpr TColor clNone{0x1FFFFFFF}, clDefault{0x20000000};

inline constexpr TColor clScrollBar{0xFF000000}, clBackground{0xFF000001}, clActiveCaption{0xFF000002},
    clInactiveCaption{0xFF000003}, clMenu{0xFF000004}, clWindow{0xFF000005}, clWindowFrame{0xFF000006},
    clMenuText{0xFF000007}, clWindowText{0xFF000008}, clCaptionText{0xFF000009}, clActiveBorder{0xFF00000A},
    clInactiveBorder{0xFF00000B}, clAppWorkSpace{0xFF00000C}, clHighlight{0xFF00000D}, clHighlightText{0xFF00000E},
    clBtnFace{0xFF00000F}, clBtnShadow{0xFF000010}, clGrayText{0xFF000011}, clBtnText{0xFF000012},
    clInactiveCaptionText{0xFF000013}, clBtnHighlight{0xFF000014}, cl3DDkShadow{0xFF000015}, cl3DLight{0xFF000016},
    clInfoText{0xFF000017}, clInfoBk{0xFF000018}, clHotLight{0xFF00001A};

/// The colour's name ("clBlack"), or "$" and eight hexadecimal digits.
QString ColorToString(TColor color);
/// Reads a name in any case, "$" and hexadecimal digits, or a decimal number.
std::optional<TColor> StringToColor(const QString& text);

} // namespace quillon
