#include "controls/core/built_in_images.h"
#include "controls/drawn_icons.h"
#include "controls/icons.h"

#include "support/testing.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QResource>

namespace quillon {
namespace {

/// A line of the list of the icons that are drawn at build time: a name, its sides, and "selected" where it is drawn
/// for a selected row too.
struct TListedIcon {
    QString Name;
    QList<int> Sides;
    bool Selected = false;
};

/// The lines of the list, in words: those that name a picture of the resources, or those of the icons.
QList<QStringList> ListedLines(bool resources)
{
    QList<QStringList> lines;
    for (const QByteArray& line : test::ReadBytes(test::SourcePath("src/app/first_paint_icons.txt")).split('\n')) {
        const QStringList words = QString::fromUtf8(line).split(' ', Qt::SkipEmptyParts);
        if (!words.isEmpty() && !words[0].startsWith('#') && words[0].startsWith(":/") == resources)
            lines << words;
    }
    return lines;
}

QList<TListedIcon> ListedIcons()
{
    QList<TListedIcon> icons;
    for (QStringList words : ListedLines(false)) {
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

/// Qt's own pictures that the first paint shows are stored ready to show: the pixmap made of the copy is the pixmap
/// made of the picture, pixel for pixel, and reading the copy decodes nothing.
TEST(DrawnIcons, ShowQtsPicturesAsTheirFilesDo)
{
    const QList<QStringList> pictures = ListedLines(true);
    ASSERT_FALSE(pictures.isEmpty());
    for (const QStringList& words : pictures) {
        const QString& path = words[0];
        QImageReader reader(path, "png");
        const QImage decoded = reader.read();
        ASSERT_FALSE(decoded.isNull()) << path;
        const QImage copy = ReadDrawnPicture(DrawnCopyPath(path));
        ASSERT_FALSE(copy.isNull()) << path;
        const QImage read = ReadBuiltInImage(path);
        EXPECT_EQ(read.constBits(), copy.constBits()) << path << " is decoded";
        EXPECT_EQ(QPixmap::fromImage(read).toImage(), QPixmap::fromImage(decoded).toImage()) << path;
        EXPECT_EQ(QPixmap::fromImage(copy).toImage(), QPixmap::fromImage(decoded).toImage()) << path;
    }
}

/// A drawn picture is shown from where the program embeds it, and a change to it leaves the embedded one alone.
TEST(DrawnIcons, ShowTheEmbeddedPixelsInPlace)
{
    const QString path = DrawnIconPath("view-refresh", 16, QIcon::Normal);
    const QResource resource(path);
    ASSERT_TRUE(resource.isValid());
    QImage picture = ReadDrawnPicture(path);
    ASSERT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_GE(picture.constBits(), resource.data());
    EXPECT_LT(picture.constBits(), resource.data() + resource.size());
    const QImage before = picture.copy();
    picture.fill(Qt::red);
    EXPECT_EQ(ReadDrawnPicture(path), before);
    EXPECT_TRUE(ReadDrawnPicture(":/drawn-icons/no-such-icon.argb").isNull());
}

} // namespace
} // namespace quillon
