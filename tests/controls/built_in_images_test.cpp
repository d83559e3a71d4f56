/*
 * Compares the pictures that CreateApplicationStyle gives for the two tool bar extension buttons
 * and the clear button of a line edit with those of Qt's own style of the same name, pixel by
 * pixel, in both layout directions. The second test reads the memory map of its own process to see
 * whether showing such controls has loaded an image format plugin, so it depends on Linux.
 */
#include "controls/core/built_in_images.h"

#include "support/testing.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>

#include <memory>

namespace quillon {
namespace {

// Sizes are compared first, because the loop walks the sizes of Qt's icon and would pass without a
// single comparison if that list were empty. A failed ASSERT ends this helper but not the test
// that called it.
void ExpectSameIcons(const QIcon& ours, const QIcon& qts, const QString& what)
{
    ASSERT_EQ(ours.availableSizes(), qts.availableSizes()) << what;
    ASSERT_FALSE(qts.availableSizes().isEmpty()) << what;
    for (const QSize& size : qts.availableSizes()) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
            EXPECT_EQ(ours.pixmap(size, mode).toImage(), qts.pixmap(size, mode).toImage()) << what << " " << mode;
    }
}

TEST(BuiltInImages, TheApplicationStyleGivesTheStandardPicturesOfQtsStyle)
{
    for (const QString base : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> qts(QStyleFactory::create(base));
        const std::unique_ptr<QStyle> ours(CreateApplicationStyle(base));
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            for (const QStyle::StandardPixmap icon :
                 {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                  QStyle::SP_LineEditClearButton}) {
                const QString what = QString("%1 %2 %3").arg(base).arg(icon).arg(direction);
                ExpectSameIcons(ours->standardIcon(icon, &option), qts->standardIcon(icon, &option), what);
                EXPECT_EQ(ours->standardPixmap(icon, &option).toImage(), qts->standardPixmap(icon, &option).toImage())
                    << what;
            }
        }
        // Every bar asks for the extension button's icon: all share the pictures read the first time.
        for (const QStyle::StandardPixmap icon :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
            EXPECT_EQ(ours->standardIcon(icon).cacheKey(), ours->standardIcon(icon).cacheKey()) << base << icon;
        // Without an option, the application's direction counts.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        ExpectSameIcons(ours->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
                        qts->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), base);
        // The direction belongs to the one QApplication, so it is put back for the next base style
        // and for later tests.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
}

TEST(BuiltInImages, ABarAndAnEditWithAClearButtonLoadNoImagePlugin)
{
    QWidget window;
    auto* bar = new QToolBar(&window);
    auto* edit = new QLineEdit(&window);
    edit->setClearButtonEnabled(true);
    edit->setText("text");
    window.show();
    window.grab();
    QFile maps("/proc/self/maps");
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("/imageformats/"));
    // Read by name alone, a picture loads them.
    EXPECT_FALSE(QImage(":/qt-project.org/styles/commonstyle/images/cleartext-16.png").isNull());
    // The first readAll left the position at the end, so the map is read again from its start.
    // Finding the string now shows that the search above could have found a loaded plugin.
    maps.seek(0);
    EXPECT_TRUE(maps.readAll().contains("/imageformats/")) << "the test sees no plugin";
    EXPECT_NE(bar, nullptr);
}

} // namespace
} // namespace quillon
