/*
 * Splits a logon text with one pattern, whose optional groups are empty when left out.
 */
#include "oracle/logon.h"

#include "foundation/text.h"

#include <QRegularExpression>

namespace quillon {

TOracleLogon TOracleLogon::Parse(const QString& text)
{
    static const QRegularExpression form(
        R"(^("[^"]*"|[^/@\s]*)(?:/("[^"]*"|[^@\s]*))?(?:@(.*?))?(?:\s+AS\s+(SYSDBA|SYSOPER))?$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    // Without "AS" the name looked up is just "ca", which is no option, so caNormal results. The
    // user name keeps its quotes.
    return {match.captured(1), UnquoteStringLiteral(match.captured(2), u'"'),
            UnquoteStringLiteral(match.captured(3), u'"'),
            EnumFromName<TConnectAsOption>(QString("ca" + match.captured(4))).value_or(TConnectAsOption::caNormal)};
}

} // namespace quillon
