/*
 * Cuts SQL text into tokens directly on the characters. TokenEnd finds where the token at an
 * offset stops, and OuterTokens walks a whole text by calling it again from each end. The offset
 * must lie inside the text; a token has at least one character, so the walk always gets on.
 */
#include "oracle/scanning.h"

#include "sqltext/word_set.h"

#include <algorithm>

namespace quillon {
namespace {

qsizetype EndOf(QStringView sql, QStringView closer, qsizetype from)
{
    // A literal or comment that is never closed runs to the end of the text.
    const qsizetype found = sql.indexOf(closer, from);
    return found < 0 ? sql.size() : found + closer.size();
}

} // namespace

bool IsWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_' || character == u'$' || character == u'#';
}

qsizetype TokenEnd(QStringView sql, qsizetype start)
{
    const QStringView rest = sql.sliced(start);
    if (rest.startsWith(u"--"))
        return EndOf(sql, u"\n", start);
    if (rest.startsWith(u"/*"))
        return EndOf(sql, u"*/", start + 2);
    if (rest.front() == u'\'' || rest.front() == u'"')
        return EndOf(sql, rest.first(1), start + 1);

    const qsizetype length = std::find_if_not(rest.begin(), rest.end(), IsWordCharacter) - rest.begin();
    // In q'[it's]' the word has length 1 and the bracket follows the quote, so the closer is "]'"
    // and the apostrophe inside is passed over. A delimiter that is no bracket closes itself, as
    // in q'!it's!'.
    if (length + 1 < rest.size() && rest[length] == u'\'' && IsOneOf(rest.first(length), {"Q", "NQ"})) {
        const qsizetype bracket = QStringView(u"([{<").indexOf(rest[length + 1]);
        const QChar closer[] = {bracket < 0 ? rest[length + 1] : QChar(u")]}>"[bracket]), u'\''};
        return EndOf(sql, QStringView(closer, 2), start + length + 2);
    }
    return start + std::max<qsizetype>(length, 1);
}

QStringList OuterTokens(QStringView sql)
{
    QStringList tokens;
    int depth = 0;
    for (qsizetype at = 0, end = 0; at < sql.size(); at = end) {
        end = TokenEnd(sql, at);
        const QStringView token = sql.sliced(at, end - at);
        // The depth is tested before this token changes it, so "a(b)c" gives "a", "(" and "c": the
        // opening parenthesis still counts as outside, the closing one as inside.
        if (depth == 0 && !token.front().isSpace() && !token.startsWith(u"--") && !token.startsWith(u"/*"))
            tokens += token.toString();
        depth += (token == u"(") - (token == u")");
    }
    return tokens;
}

} // namespace quillon
