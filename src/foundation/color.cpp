/*
 * Translates stored colours to and from Qt colours, RGB numbers and text. One table serves every
 * lookup by name or by value, and a desktop colour finds there both its palette role and a fixed
 * light value. ToQColor prefers the live palette and falls back to ToRgb, which never asks the
 * palette and so gives the same result on every desktop.
 */
#include "foundation/color.h"
#include "foundation/text.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace quillon {
namespace {

// LightRgb is in the order RRGGBB, unlike Color, which is 00BBGGRR. Plain colours leave it at its
// default, which is not their real value.
struct TNamedColor {
    const char* Name;
    TColor Color;
    /// For a colour of the desktop: its role, unless it is a grey that suits every palette, and its light RGB value.
    QPalette::ColorRole Role = QPalette::NoRole;
    QRgb LightRgb = 0xFFFFFF;
};

constexpr TNamedColor NamedColors[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar, QPalette::Midlight, 0xC8C8C8},
    {"clBackground", clBackground, QPalette::Dark, 0x3A6EA5},
    {"clActiveCaption", clActiveCaption, QPalette::Highlight, 0x3874D8},
    {"clInactiveCaption", clInactiveCaption, QPalette::Mid, 0xBFCDDB},
    {"clMenu", clMenu, QPalette::Window, 0xF0F0F0},
    {"clWindow", clWindow, QPalette::Base, 0xFFFFFF},
    {"clWindowFrame", clWindowFrame, QPalette::Shadow, 0x646464},
    {"clMenuText", clMenuText, QPalette::WindowText, 0x000000},
    {"clWindowText", clWindowText, QPalette::Text, 0x000000},
    {"clCaptionText", clCaptionText, QPalette::HighlightedText, 0xFFFFFF},
    {"clActiveBorder", clActiveBorder, QPalette::Mid, 0xB4B4B4},
    {"clInactiveBorder", clInactiveBorder, QPalette::Window, 0xF4F7FC},
    {"clAppWorkSpace", clAppWorkSpace, QPalette::Dark, 0xABABAB},
    {"clHighlight", clHighlight, QPalette::Highlight, 0x3874D8},
    {"clHighlightText", clHighlightText, QPalette::HighlightedText, 0xFFFFFF},
    {"clBtnFace", clBtnFace, QPalette::Button, 0xF0F0F0},
    {"clBtnShadow", clBtnShadow, QPalette::Dark, 0xA0A0A0},
    {"clGrayText", clGrayText, QPalette::NoRole, 0x808080},
    {"clBtnText", clBtnText, QPalette::ButtonText, 0x000000},
    {"clInactiveCaptionText", clInactiveCaptionText, QPalette::NoRole, 0xA0A8B4},
    {"clBtnHighlight", clBtnHighlight, QPalette::Light, 0xFFFFFF},
    {"cl3DDkShadow", cl3DDkShadow, QPalette::Shadow, 0x696969},
    {"cl3DLight", cl3DLight, QPalette::Midlight, 0xE3E3E3},
    {"clInfoText", clInfoText, QPalette::ToolTipText, 0x000000},
    {"clInfoBk", clInfoBk, QPalette::ToolTipBase, 0xFFFFE1},
    {"clHotLight", clHotLight, QPalette::Link, 0x0066CC},
};

// Null when the table has no such value, which is normal for a colour the user has mixed.
const TNamedColor* FindNamed(TColor color)
{
    for (const TNamedColor& named : NamedColors) {
        if (named.Color == color)
            return &named;
    }
    return nullptr;
}

} // namespace

TColor TColor::FromQColor(const QColor& color)
{
    return color.isValid() ? FromRgb(color.red(), color.green(), color.blue()) : clNone;
}

QColor TColor::ToQColor() const
{
    // Both have a non-zero top byte and a table entry, so ToRgb would turn them into white.
    if (*this == clNone || *this == clDefault)
        return {};
    const TNamedColor* named = IsSystem() ? FindNamed(*this) : nullptr;
    // The palette needs a QGuiApplication. Without one, as in a console program, the light value
    // is used, and likewise for the greys without a role.
    if (named && named->Role != QPalette::NoRole && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Active, named->Role);
    return QColor::fromRgb(ToRgb());
}

quint32 TColor::ToRgb() const
{
    // The test of the top byte keeps plain colours away from the table: clBlack is listed there
    // too, and would come out as the default 0xFFFFFF.
    if (const TNamedColor* named = Value >> 24 != 0 ? FindNamed(*this) : nullptr)
        return named->LightRgb;
    // Swaps red and blue: clMaroon, 0x000080, becomes 0x800000.
    return (Value & 0xFF) << 16 | (Value & 0xFF00) | (Value >> 16 & 0xFF);
}

QString ColorToString(TColor color)
{
    if (const TNamedColor* named = FindNamed(color))
        return named->Name;
    // Padding gives eight digits, so 0x123456 is written as "$00123456" and StringToColor reads it
    // back.
    return '$' + QString::number(color.Value, 16).toUpper().rightJustified(8, '0');
}

std::optional<TColor> StringToColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const TNamedColor& named : NamedColors) {
        if (SameText(trimmed, QLatin1String(named.Name)))
            return named.Color;
    }
    bool ok = false;
    // Decimal numbers are read as signed 64-bit, because desktop colours may be written as
    // negative 32-bit numbers: -16777211 becomes 0xFF000005, which is clWindow.
    const qint64 number = trimmed.startsWith('$') ? trimmed.mid(1).toUInt(&ok, 16) : trimmed.toLongLong(&ok);
    return ok ? std::optional(TColor(static_cast<quint32>(number))) : std::nullopt;
}

} // namespace quillon
