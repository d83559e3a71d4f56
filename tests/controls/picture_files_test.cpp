#include "controls/core/picture_files.h"
#include "support/testing.h"

#include <QBuffer>
#include <QImage>

namespace quillon {
namespace {

TEST(PictureFiles, AMetafileKeepsTheTopOfThePictureAtTheTop)
{
    // A bitmap in a metafile is stored from its bottom row up, each pixel blue first.
    QImage image(1, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(200, 0, 0));
    image.setPixel(0, 1, qRgb(0, 0, 100));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteMetafile(image, buffer));
    constexpr int Bits = 88 + 80 + 40; // after the header, the bitmap record and its header
    const QByteArray bytes = buffer.data();
    ASSERT_GE(bytes.size(), Bits + 8);
    EXPECT_EQ(quint8(bytes[Bits]), 100);         // the bottom row first
    EXPECT_EQ(quint8(bytes[Bits + 4 + 2]), 200); // then the top row's red
}

} // namespace
} // namespace quillon
