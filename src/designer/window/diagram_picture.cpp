#include "designer/window/diagram_picture.h"

#include "designer/engine/model.h"
#include "designer/engine/printing.h"

#include <QImage>

namespace quillon {

int PictureBitsPerPixel(qint64 width, qint64 height)
{
    return width * height > 4'000'000 ? 24 : 32;
}

void SavePagePicture(TvDBDCustomModelPage* page, const QString& fileName, int filterIndex)
{
    const TRectL extent = page->ContentBoundsL();
    QImage image;
    const QImage::Format format =
        PictureBitsPerPixel(extent.Width(), extent.Height()) == 24 ? QImage::Format_RGB888 : QImage::Format_RGB32;
    RenderToImage(page, image, 100, nullptr, {}, format);
    SavePicture(image, fileName, filterIndex);
}

} // namespace quillon
