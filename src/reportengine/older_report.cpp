#include "reportengine/older_report.h"

#include "foundation/localized_text.h"
#include "reportengine/expression.h"

namespace quillon {

TOlderReportReader OlderReportReader;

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
            at = end + close.size();
            continue;
        }
        return content.mid(at, 11) == "<TfrxReport";
    }
}

QByteArray ReadOlderReport(const QByteArray& content, const QString& name)
{
    if (!OlderReportReader)
        throw EReportError(Tr("\"%s\" is a report of the older report engine (.frf), whose format cannot be read here. "
                              "Open it where it was made and save it in the newer format (.fr3).",
                              name));
    try {
        return OlderReportReader(content);
    } catch (const EError& error) {
        throw EReportError(Tr("The older report \"%s\" cannot be read: %s", name, error.Message()));
    }
}

} // namespace quillon
