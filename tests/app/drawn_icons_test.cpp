#include "controls/drawn_icons.h"
#include "controls/icons.h"

#include "support/testing.h"

#include <QFile>

namespace quillon {
namespace {

/// A line of the list of the icons that are drawn at build time: a name, its sides, and "selected" where it is drawn
/// for a selected row too.
struct TListedIcon {
    QString Name;
    QList<int> Sides;
    bool Selected = false;
};

QList<TListedIcon> ListedIcons()
{
    QList<TListedIcon> icons;
    for (const QByteArray& line : test::ReadBytes(test::SourcePath("src/app/first_paint_icons.txt")).split('\n')) {
        QStringList words = QString::fromUtf8(line).split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words[0].startsWith('#'))
            continue;
        TListedIcon& icon = icons.emplace_back();
        icon.Name = words.takeFirst();
        icon.Selected = words.removeAll("selected") > 0;
        for (const QString& word : words)
            icon.Sides += word.toInt();
    }
    return icons;
}

TEST(DrawnIcons, ShowEveryPixelAsTheirSvgDrawsIt)
{
    const QList<TListedIcon> icons = ListedIcons();
    ASSERT_GT(icons.size(), 10);
    for (const auto& [name, sides, selected] : icons) {
        for (const int side : sides) {
            for (const int ratio : {1, 2}) {
                const int pixels = side * ratio;
                const QString what = QString("%1 at %2 pixels").arg(name).arg(pixels);
                EXPECT_TRUE(QFile::exists(DrawnIconPath(name, pixels, QIcon::Normal))) << what;
                EXPECT_EQ(QFile::exists(DrawnIconPath(name, pixels, QIcon::Selected)), selected) << what;
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled, QIcon::Selected}) {
                    const QImage shown = Icon(name).pixmap(QSize(side, side), ratio, mode).toImage();
                    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                              DrawIconFromSvg(name, pixels, mode))
                        << what << " in mode " << mode;
                }
            }
        }
    }
}

} // namespace
} // namespace quillon
