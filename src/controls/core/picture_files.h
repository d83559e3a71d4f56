#pragma once

// Pictures of diagrams as files: a bitmap, a JPEG or GIF image, or a metafile that holds the bitmap, chosen by the
// index of a filter of PictureFilter. GUI thread.

#include <QString>

class QIODevice;
class QImage;

namespace quillon {

inline const QString PictureFilter = "Bitmaps (*.bmp)|*.bmp|JPEG images (*.jpg,*.jpeg)|*.jpg;*.jpeg|GIF Images "
                                     "(*.gif)|*.gif|Windows Metafiles (*.emf)|*.emf|All Files (*.*)|*.*";

/// The extension of a filter of PictureFilter, counted from 1; "bmp" for the bitmaps and for all files.
QString PictureExtension(int filterIndex);
/// The file name with its extension replaced by that of the filter.
QString PictureFileName(const QString& fileName, int filterIndex);

/// Writes the image in the kind of the filter, replacing the file. Throws EFileError with the "Not enough resources"
/// message when it cannot be written, and removes a file it left half written.
void SavePicture(const QImage& image, const QString& fileName, int filterIndex);

/// A GIF image of up to 256 colours, LZW-compressed. False when the device refuses the bytes.
bool WriteGif(const QImage& image, QIODevice& device);
/// An enhanced metafile that holds the image as one device-independent bitmap, at 96 pixels per inch.
bool WriteMetafile(const QImage& image, QIODevice& device);

} // namespace quillon
