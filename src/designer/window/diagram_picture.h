#pragma once

// A page of the designer as a picture file: a bitmap, a JPEG or GIF image, or a metafile that holds the bitmap.
// GUI thread.

#include <QString>

class QImage;

namespace quillon {

class TvDBDCustomModelPage;

inline const QString PictureFilter = "Bitmaps (*.bmp)|*.bmp|JPEG images (*.jpg,*.jpeg)|*.jpg;*.jpeg|GIF Images "
                                     "(*.gif)|*.gif|Windows Metafiles (*.emf)|*.emf|All Files (*.*)|*.*";

/// The extension of a filter of PictureFilter, counted from 1; "bmp" for the bitmaps and for all files.
QString PictureExtension(int filterIndex);
/// The file name with its extension replaced by that of the filter.
QString PictureFileName(const QString& fileName, int filterIndex);
/// 24 for a page of more than 4,000,000 units, else 32.
int PictureBitsPerPixel(qint64 width, qint64 height);

/// Draws the whole page at 100 percent into the file. Throws EInOutError with the "Not enough resources" message when
/// the picture cannot be made, and removes a file it left half written.
void SavePagePicture(TvDBDCustomModelPage* page, const QString& fileName, int filterIndex);

/// A GIF image of up to 256 colours, LZW-compressed. False when the device refuses the bytes.
bool WriteGif(const QImage& image, QIODevice& device);
/// An enhanced metafile that holds the image as one device-independent bitmap, at 96 pixels per inch.
bool WriteMetafile(const QImage& image, QIODevice& device);

} // namespace quillon
