#include "foundation/color.h"

#include <QColor>
#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Colors, AreBlueGreenRedAndHaveNames)
{
    EXPECT_EQ(StringToColor("$00993333")->ToQColor(), QColor(0x33, 0x33, 0x99));
    EXPECT_EQ(StringToColor("CLRED"), TColor::FromQColor(Qt::red));
    EXPECT_EQ(StringToColor("-16777211"), clWindow);
    EXPECT_EQ(StringToColor("clNothing"), std::nullopt);
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    EXPECT_EQ(ColorToString(TColor::FromRgb(1, 2, 0xAB)), "$00AB0201");
    EXPECT_FALSE(clNone.ToQColor().isValid());
}

} // namespace
} // namespace quillon
