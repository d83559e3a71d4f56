/*
 * Finds plain text or a regular expression within a range of a text, and gives each match together
 * with its finished replacement. The constructor compiles the expression, and whether one exists
 * decides between FindExpression and FindPlain in every later search. Find and FindAll first cut
 * the range to the text, which both helpers rely on. Positions in the results count from the start
 * of the whole text, not of the range.
 */
#include "foundation/text_search.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <algorithm>

namespace quillon {
namespace {

bool IsWordCharacterAt(const QString& text, qsizetype at)
{
    return at >= 0 && at < text.size() && (text[at].isLetterOrNumber() || QStringView(u"_$#").contains(text[at]));
}

// True when both neighbours of the position are word characters: at 3 in "foobar", but not in "foo
// bar". The ends of the text never split a word, because positions outside it hold no word
// character.
bool SplitsWord(const QString& text, qsizetype at)
{
    return IsWordCharacterAt(text, at - 1) && IsWordCharacterAt(text, at);
}

QString ExpandTemplate(QStringView pattern, const QRegularExpressionMatch& match)
{
    static constexpr QStringView Escapes = u"nrt\\$";
    static constexpr QStringView Escaped = u"\n\r\t\\$";
    QString text;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        const QChar character = pattern[at];
        const QChar next = at + 1 < pattern.size() ? pattern[at + 1] : QChar();
        // A group number is one digit, so "$12" is group 1 followed by "2". A group that took no
        // part in the match gives nothing. A lone "$" or "\" at the end is copied, as next is then
        // a null character.
        if ((character == u'$' || character == u'\\') && next.isDigit()) {
            text += match.capturedView(next.digitValue());
            ++at;
        } else if (character == u'\\' && Escapes.contains(next)) {
            text += Escaped[Escapes.indexOf(next)];
            ++at;
        } else {
            text += character;
        }
    }
    return text;
}

TTextRange Inside(const QString& text, TTextRange range)
{
    // The start is clamped first, so that it can bound the end from below. In a text of 10, {8, 5}
    // becomes {8, 2} and {20, 5} becomes {10, 0}.
    const qsizetype start = std::clamp<qsizetype>(range.Start, 0, text.size());
    return {start, std::clamp(range.End(), start, text.size()) - start};
}

Qt::CaseSensitivity SensitivityOf(const TSearchInfo& info)
{
    return info.Options.testFlag(SearchOption::CaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

QRegularExpression CompileRegularExpression(const QString& pattern, Qt::CaseSensitivity sensitivity)
{
    static constexpr QLatin1String AnyLineEnd("(*ANYCRLF)");
    auto options = QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    options.setFlag(QRegularExpression::CaseInsensitiveOption, sensitivity == Qt::CaseInsensitive);
    QRegularExpression expression(AnyLineEnd + pattern, options);
    // The offset counts the prefix of 10 characters too, so 13 is reported as 3, a place in what
    // the user typed.
    if (!expression.isValid())
        throw EConvertError(Tr("Error in the regular expression at offset %d: %s",
                               expression.patternErrorOffset() - AnyLineEnd.size(), expression.errorString()));
    return expression;
}

TSearchInfo& FindOptions()
{
    static TSearchInfo info;
    return info;
}

TSearchInfo& ReplaceOptions()
{
    static TSearchInfo info{.Options = SearchOption::PromptOnReplace};
    return info;
}

TTextSearcher::TTextSearcher(TSearchInfo info) : m_info(std::move(info))
{
    // An empty pattern would match at every position. Left uncompiled, it goes to FindPlain, which
    // finds nothing for it.
    if (m_info.Options.testFlag(SearchOption::RegularExpression) && !m_info.FindText.isEmpty())
        m_expression = CompileRegularExpression(m_info.FindText, SensitivityOf(m_info));
}

std::optional<TTextMatch> TTextSearcher::Find(const QString& text, TTextRange range, bool backward) const
{
    if (!m_expression)
        return FindPlain(text, Inside(text, range), backward);
    // Backward, all matches are collected and the last is taken. Forward, the list holds one at
    // most, so back() serves both.
    const std::vector<TTextMatch> matches = FindExpression(text, Inside(text, range), !backward);
    return matches.empty() ? std::nullopt : std::optional(matches.back());
}

std::vector<TTextMatch> TTextSearcher::FindAll(const QString& text, TTextRange range) const
{
    range = Inside(text, range);
    if (m_expression)
        return FindExpression(text, range, false);
    std::vector<TTextMatch> matches;
    while (const std::optional<TTextMatch> match = FindPlain(text, range, false)) {
        matches.push_back(*match);
        // The search goes on behind the match, so "aa" is found once in "aaa". A plain match is
        // never empty, which makes the loop end.
        range = {match->Range.End(), range.End() - match->Range.End()};
    }
    return matches;
}

std::optional<TTextMatch> TTextSearcher::FindPlain(const QString& text, TTextRange range, bool backward) const
{
    const QString& wanted = m_info.FindText;
    if (wanted.isEmpty())
        return std::nullopt;
    const QStringView part = QStringView(text).sliced(range.Start, range.Length);
    // This is negative when the wanted text is longer than the range, and the loop is then
    // skipped. That matters backward, where lastIndexOf would count a negative position from the
    // end.
    const qsizetype last = part.size() - wanted.size();
    for (qsizetype at = backward ? last : 0; at >= 0 && at <= last; at += backward ? -1 : 1) {
        at = backward ? part.lastIndexOf(wanted, at, SensitivityOf(m_info))
                      : part.indexOf(wanted, at, SensitivityOf(m_info));
        if (at < 0)
            break;
        // The word test looks at the whole text, so neighbours outside the range count as well.
        // Searching "concat cat" for the whole word "cat" rejects 3 and goes on to 7.
        const TTextRange found{range.Start + at, wanted.size()};
        if (!m_info.Options.testFlag(SearchOption::WholeWords)
            || (!SplitsWord(text, found.Start) && !SplitsWord(text, found.End())))
            return TTextMatch{found, m_info.ReplaceText};
    }
    return std::nullopt;
}

std::vector<TTextMatch> TTextSearcher::FindExpression(const QString& text, TTextRange range, bool onlyFirst) const
{
    const bool isTemplate = m_info.Options.testFlag(SearchOption::ReplaceWithTemplate);
    std::vector<TTextMatch> matches;
    // Cutting the text at the end keeps matches from reaching beyond the range. The front is
    // passed as an offset instead, so that "^" and lookbehind still see what precedes it and
    // positions need no shift.
    for (const QRegularExpressionMatch& match : m_expression->globalMatch(text.left(range.End()), range.Start)) {
        matches.push_back({{match.capturedStart(), match.capturedLength()},
                           isTemplate ? ExpandTemplate(m_info.ReplaceText, match) : m_info.ReplaceText});
        if (onlyFirst)
            break;
    }
    return matches;
}

} // namespace quillon
