/*
 * Lays HTML out at the object's width, at least 1 pixel, so that lines have a width to break at.
 */
#include "reportengine/text_layout.h"

#include <QTextDocument>

namespace quillon {

void LayOutRichText(QTextDocument& document, const TReportObject& object, const QString& html)
{
    document.setDefaultFont(object.Font.ToQFont());
    document.setHtml(html);
    document.setTextWidth(std::max(1.0, object.Rect.width()));
}

} // namespace quillon
