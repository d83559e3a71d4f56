// The main window paints itself first with the icons that were drawn at build time, in either window style, so that
// the start neither loads Qt Svg nor draws SVG.

#include "app/support/walk.h"

#include <QFile>

namespace quillon {
namespace {

using namespace test;

class FirstPaint : public TWalkTest {};

TEST_P(FirstPaint, DrawsNoIconFromSvg)
{
    window = CreateForm<TfmMain>();
    window->Show();
    Settle();
    int painted = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->grab().isNull())
            ++painted;
    }
    EXPECT_GT(painted, 0);
    QFile maps("/proc/self/maps");
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("/quillon_svg.so"));
    // The test sees it when it is loaded.
    Icon("db-table").pixmap(17);
    maps.seek(0);
    EXPECT_TRUE(maps.readAll().contains("/quillon_svg.so"));
}

INSTANTIATE_TEST_SUITE_P(Styles, FirstPaint, testing::Values(true, false), TWalkTest::StyleName);

} // namespace
} // namespace quillon
