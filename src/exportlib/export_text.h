#pragma once

// File names, markup and pictures as several formats need them.

#include "foundation/color.h"

#include <QString>

class QImage;

namespace quillon {

/// "report.txt" gives "report_24122026_1830.txt", in the order of the user's short formats.
QString AddDateTimeToFileName(const QString& fileName);
/// "index.html", 3 and 4 give "index0003.html".
QString AddNumberToFileName(const QString& fileName, int number, int digits);

/// A code unit that XML 1.0 can hold; the halves of a pair count.
bool IsXmlCharacter(char16_t code);
/// Writes &, <, > and the double quote as entities, and drops the characters that XML cannot hold.
QString EscapeMarkup(const QString& text);
/// Red, green and blue in six upper-case digits.
QString ColorToHex(TColor color);
/// With CR LF after every 76 characters.
QString ToBase64Lines(const QByteArray& bytes);
/// "bmp", "gif", "ico" or "jpeg", by the first bytes; empty for anything else.
QString PictureTypeExtension(const QByteArray& bytes);
/// A BMP, GIF, ICO or JPEG picture; a null image for anything else.
QImage LoadExportPicture(const QByteArray& bytes);

} // namespace quillon
