#include "controls/core/picture_files.h"
#include "support/testing.h"

#include <QBuffer>
#include <QFile>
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

TEST(PictureFiles, APictureIsSavedInTheKindOfItsFilterAndReadsBackAsItWas)
{
    // Three colours in blocks, with more than a byte's worth of codes for the GIF's compression.
    QImage image(64, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           (x / 8 + y / 5) % 3 == 0 ? qRgb(255, 0, 0)
                           : (x + y) % 2            ? qRgb(0, 0, 255)
                                                    : qRgb(255, 255, 255));
    const struct {
        int Filter;
        const char* Extension;
        bool Exact;
    } cases[] = {{1, "bmp", true}, {2, "jpg", false}, {3, "gif", true}, {5, "bmp", true}};
    for (const auto& [filter, extension, exact] : cases) {
        SCOPED_TRACE(filter);
        const QString file = PictureFileName(test::TempPath("picture.old"), filter);
        EXPECT_TRUE(file.endsWith(QString(".") + extension));
        SavePicture(image, file, filter);
        const QImage read(file);
        ASSERT_EQ(read.size(), image.size());
        if (exact)
            EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image);
    }
    // A noisy picture of 256 colours fills the compression's table several times over.
    QImage noisy(160, 120, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            const int index = int(seed >> 16) & 0xFF;
            noisy.setPixel(x, y, qRgb(index, 255 - index, index * 7 % 256));
        }
    const QString gif = PictureFileName(test::TempPath("noisy"), 3);
    SavePicture(noisy, gif, 3);
    EXPECT_EQ(QImage(gif).convertToFormat(QImage::Format_RGB32), noisy);

    const QString metafile = PictureFileName(test::TempPath("picture"), 4);
    EXPECT_TRUE(metafile.endsWith(".emf"));
    SavePicture(image, metafile, 4);
    QFile written(metafile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().mid(40, 4), " EMF");
}

} // namespace
} // namespace quillon
