/*
 * Saves a diagram page as a file in one of two ways: the metafile filter records the drawing and
 * converts the recording, and other filters draw into an image whose depth depends on the page's
 * size.
 */
#include "designer/window/diagram_picture.h"

#include "designer/engine/model.h"
#include "designer/engine/printing.h"
#include "designer/window/metafile_device.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QPicture>

#include <QImage>

namespace quillon {
namespace {

constexpr int MetafileFilter = 4;

} // namespace

int PictureBitsPerPixel(qint64 width, qint64 height)
{
    // The limit itself still gets 32: 2000 by 2000 units is exactly 4,000,000, while 2001 by 2000
    // gives 24.
    return width * height > 4'000'000 ? 24 : 32;
}

void SavePagePicture(TvDBDCustomModelPage* page, const QString& fileName, int filterIndex)
{
    if (filterIndex == MetafileFilter) {
        QPicture picture;
        RenderToPicture(page, picture, 100, nullptr, {});
        WriteFileSafely(fileName, MetafileOfPicture(picture));
        return;
    }
    const TRectL extent = page->ContentBoundsL();
    QImage image;
    const QImage::Format format =
        PictureBitsPerPixel(extent.Width(), extent.Height()) == 24 ? QImage::Format_RGB888 : QImage::Format_RGB32;
    RenderToImage(page, image, 100, nullptr, {}, format);
    SavePicture(image, fileName, filterIndex);
}

} // namespace quillon
