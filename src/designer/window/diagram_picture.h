#pragma once

// A page of the designer as a picture file (controls/core/picture_files.h). GUI thread.

#include "controls/core/picture_files.h"

namespace quillon {

class TvDBDCustomModelPage;

/// 24 for a page of more than 4,000,000 units, else 32.
int PictureBitsPerPixel(qint64 width, qint64 height);

/// Draws the whole page at 100 percent into the file: a metafile keeps lines, shapes and texts as they are, the other
/// kinds are bitmaps. Throws EFileError with the "Not enough resources" message when
/// the picture cannot be made, and removes a file it left half written.
void SavePagePicture(TvDBDCustomModelPage* page, const QString& fileName, int filterIndex);

} // namespace quillon
