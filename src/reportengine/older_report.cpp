/*
 * Tells the newer engine's reports from others by looking for their root element near the start of
 * the bytes, and refuses an older report by throwing an error with its name.
 */
#include "reportengine/older_report.h"

#include "foundation/localized_text.h"
#include "reportengine/engine_language.h"
#include "reportengine/expression.h"

namespace quillon {

bool IsNewerReportContent(const QByteArray& content)
{
    // A byte order mark, an XML declaration, comments and white space may stand before the root.
    qsizetype at = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (at < content.size() && QChar::isSpace(uchar(content[at])))
            ++at;
        const bool declaration = content.mid(at, 2) == "<?";
        if (declaration || content.mid(at, 4) == "<!--") {
            const QByteArray close = declaration ? "?>" : "-->";
            const qsizetype end = content.indexOf(close, at);
            if (end < 0)
                return false;
            // Goes on behind the closed part, since several may follow one another; one that is
            // not closed ends the search with no.
            at = end + close.size();
            continue;
        }
        // Past the end mid gives an empty array, so empty content answers no.
        return content.mid(at, 11) == "<TfrxReport";
    }
}

void RefuseOlderReport(const QString& name)
{
    throw EReportError(EngineTr("\"%s\" is a report of the older report engine (.frf), whose format cannot be read "
                                "here. Open it where it was made and save it in the newer format (.fr3).",
                                name));
}

} // namespace quillon
