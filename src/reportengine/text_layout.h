#pragma once

// How the text of an object stands in its rectangle. The preparer measures and cuts texts by it, and the page paints
// them by it, so that what was measured is what prints.

#include "reportengine/report.h"

class QTextDocument;

namespace quillon {

/// Room inside a text object beside its text, and above and below it.
inline constexpr double TextGap = 2;
inline constexpr double TextGapY = 1;

/// Lays a rich text out in the document, in the object's font and at the object's width.
void LayOutRichText(QTextDocument& document, const TReportObject& object, const QString& html);

} // namespace quillon
