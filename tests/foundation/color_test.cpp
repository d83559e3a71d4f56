/*
 * Checks colours kept as one number with blue in the high byte and red in the low one, and their
 * conversion to and from QColor and the text of settings. System colours have 0xFF in the top byte
 * and a small number below. A table of names is run in both directions, because a changed name or
 * value would misread stored settings.
 */
#include "foundation/color.h"

#include <QColor>
#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Colors, AreBlueGreenRedAndHaveNames)
{
    // Blue 99, green 33, red 33; QColor takes them in the opposite order.
    EXPECT_EQ(StringToColor("$00993333")->ToQColor(), QColor(0x33, 0x33, 0x99));
    EXPECT_EQ(StringToColor("CLRED"), TColor::FromQColor(Qt::red));
    // An invalid QColor and clNone stand for each other, here and in the last check.
    EXPECT_EQ(TColor::FromQColor(QColor()), clNone);
    // As 32 bits this is 0xFF000005, the system colour of number 5.
    EXPECT_EQ(StringToColor("-16777211"), clWindow);
    EXPECT_EQ(StringToColor("clNothing"), std::nullopt);
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    EXPECT_EQ(ColorToString(TColor::FromRgb(1, 2, 0xAB)), "$00AB0201");
    EXPECT_FALSE(clNone.ToQColor().isValid());
}

TEST(Colors, EachNamedColourIsStoredAndReadByTheNameThatSettingsFilesHold)
{
    const std::pair<const char*, quint32> named[] = {
        {"clBlack", 0x000000},      {"clMaroon", 0x000080},   {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},       {"clPurple", 0x800080},   {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},      {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},  {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
        {"clNone", 0x1FFFFFFF},     {"clDefault", 0x20000000}};
    // The colours of the system, by the number of each.
    const char* const system[] = {
        "clScrollBar",    "clBackground",     "clActiveCaption", "clInactiveCaption", "clMenu",
        "clWindow",       "clWindowFrame",    "clMenuText",      "clWindowText",      "clCaptionText",
        "clActiveBorder", "clInactiveBorder", "clAppWorkSpace",  "clHighlight",       "clHighlightText",
        "clBtnFace",      "clBtnShadow",      "clGrayText",      "clBtnText",         "clInactiveCaptionText",
        "clBtnHighlight", "cl3DDkShadow",     "cl3DLight",       "clInfoText",        "clInfoBk"};
    std::vector<std::pair<QString, TColor>> cases;
    for (const auto& [name, value] : named)
        cases.emplace_back(name, TColor(value));
    // The place in the array is the number, so the order of the names matters: clBtnFace, at 15,
    // is 0xFF00000F.
    for (quint32 number = 0; number < std::size(system); ++number)
        cases.emplace_back(system[number], TColor(0xFF000000 + number));
    // Added by hand because number 0x19 between clInfoBk and this one has no name; the last check
    // shows that it is written in hex.
    cases.emplace_back("clHotLight", TColor(0xFF00001A));
    for (const auto& [name, color] : cases) {
        EXPECT_EQ(ColorToString(color), name);
        EXPECT_EQ(StringToColor(name), color) << name.toStdString();
    }
    EXPECT_EQ(ColorToString(TColor(0xFF000019)), "$FF000019");
}

} // namespace
} // namespace quillon
