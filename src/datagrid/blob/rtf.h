#pragma once

// RTF with fonts, sizes, colours, bold, italic, underline, alignment, indents and bullets. Whatever else a document
// holds, such as pictures and tables, is passed over, and is gone once the document is written.

#include <QString>

class QTextDocument;

namespace quillon {

/// The document's lengths are pixels, and this many of them make a point.
inline constexpr double PixelsPerPoint = 4.0 / 3;

/// Each character of the source stands for one byte.
void ReadRtf(QStringView source, QTextDocument& document);
/// Plain ASCII.
QString WriteRtf(const QTextDocument& document);

} // namespace quillon
