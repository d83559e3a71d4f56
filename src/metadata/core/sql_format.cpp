/*
 * Fills SQL patterns with arguments and tidies the layout of generated DDL. For the tidying, a
 * scanner divides the script into plain code and protected stretches; RewriteCode() sends only the
 * plain code through Squeeze() or Separate() and copies the rest as it is. Both rewriters thus see
 * fragments of a script, not whole statements. FormatDDLText() squeezes first and separates on
 * request.
 */
#include "metadata/core/sql_format.h"

#include "foundation/text.h"
#include "oracle/scanning.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillon {
namespace {

/// Finds the stretches of a script that tidying must leave alone.
class TProtectedTextScanner {
public:
    // The scanner keeps a reference to the text and views into it, so the text must outlive it
    // unchanged.
    explicit TProtectedTextScanner(const QString& text) : m_text(text) {}

    /// The start and end of the next stretch; both are the text's length when there is none.
    std::pair<qsizetype, qsizetype> Next()
    {
        // Each step passes at least one character, so the loop ends. The start is taken anew
        // before every step, which leaves the plain tokens passed on the way out of the stretch.
        while (m_position < m_text.size()) {
            const qsizetype start = m_position;
            if (Step())
                return {start, m_position};
        }
        return {m_text.size(), m_text.size()};
    }

private:
    /// Passes one token and answers whether it is protected.
    bool Step()
    {
        const QStringView rest = QStringView(m_text).mid(m_position);
        // A doubled apostrophe needs no case of its own: 'it''s' is read as 'it' and 's', two
        // protected stretches with nothing between them.
        if (rest[0] == u'\'' || rest[0] == u'"')
            return SkipPast(rest.left(1), 1);
        // The line end belongs to the comment: whatever were joined to its line would become a comment too.
        if (rest.startsWith(u"--"))
            return SkipPast(u"\n", 2);
        if (rest.startsWith(u"/*"))
            return SkipPast(u"*/", 2);
        // Words are taken whole, so the Q that ends a longer word is not mistaken for the start of
        // a q-literal.
        if (IsWordCharacter(rest[0]))
            return StepWord(rest);
        // A header that ends before its AS has no Java body, and an AS in a later statement must
        // not start one.
        if (rest[0] == u';')
            m_inJavaHeader = false;
        ++m_position;
        return false;
    }

    bool StepWord(QStringView rest)
    {
        const QStringView word = rest.left(std::find_if_not(rest.begin(), rest.end(), IsWordCharacter) - rest.begin());
        const QStringView previous = std::exchange(m_previousWord, word);
        m_position += word.size();
        rest = rest.mid(word.size());
        // In a q-literal an apostrophe may stand alone, so the closer is the delimiter plus an
        // apostrophe: q'[it's]' ends at ]' and q'!it's!' at !'. An opening bracket is closed by
        // its partner, any other delimiter by itself.
        if (rest.size() > 1 && rest[0] == u'\'' && (SameText(word, u"Q") || SameText(word, u"NQ"))) {
            const qsizetype bracket = QStringView(u"([{<").indexOf(rest[1]);
            return SkipPast(QString(bracket < 0 ? rest[1] : QChar(u")]}>"[bracket])) + u'\'', 2);
        }
        if (SameText(word, u"SOURCE") && SameText(previous, u"JAVA"))
            m_inJavaHeader = true;
        // Between JAVA SOURCE and AS the header is still plain code; the Java text is protected
        // from the AS onward.
        if (!m_inJavaHeader || !SameText(word, u"AS"))
            return false;
        // Java text holds semicolons of its own, so only a line with nothing but a slash ends it.
        // The line end after the slash stays outside the stretch; without such a line the rest of
        // the text is protected.
        static const QRegularExpression slashLine(R"(\n/[ \t]*(?=\r?\n|$))");
        const QRegularExpressionMatch end = slashLine.match(m_text, m_position);
        m_position = end.hasMatch() ? end.capturedEnd() : m_text.size();
        m_inJavaHeader = false;
        return true;
    }

    // A stretch that is never closed runs to the end of the text. The answer is always true, so
    // that callers can return it as their own.
    bool SkipPast(QStringView closer, qsizetype openerLength)
    {
        const qsizetype found = m_text.indexOf(closer, m_position + openerLength);
        m_position = found < 0 ? m_text.size() : found + closer.size();
        return true;
    }

    const QString& m_text;
    qsizetype m_position = 0;
    QStringView m_previousWord;
    bool m_inJavaHeader = false;
};

/// Rewrites each stretch of plain code; `rewrite` is told whether the stretch ends the text.
QString RewriteCode(const QString& text, QString (*rewrite)(QString code, bool isLast))
{
    QString result;
    TProtectedTextScanner scanner(text);
    for (qsizetype position = 0; position < text.size();) {
        const auto [start, end] = scanner.Next();
        // The code is last only when no protected stretch follows it; a script that ends in a
        // comment has no last piece.
        result += rewrite(text.mid(position, start - position), start == text.size());
        result += QStringView(text).mid(start, end - start);
        position = end;
    }
    return result;
}

QString Squeeze(QString code, bool)
{
    static const std::pair<QString, QString> replacements[] = {
        {"\r\n\r\n\r\n", "\r\n\r\n"}, {"\r\n \r\n", "\r\n"}, {"\r\n  \r\n", "\r\n"},
        {"\r\n    \r\n", "\r\n"},     {"\r\n;", ";"},        {"\r\n  ;", ";"},
    };
    // One replacement can make room for another: four line ends in a row become three in the first
    // pass and two in the second. Every replacement shortens the text, so an unchanged length
    // means that nothing was replaced.
    for (qsizetype length = -1; length != code.size();) {
        length = code.size();
        for (const auto& [from, to] : replacements)
            code.replace(from, to);
    }
    return code;
}

QString Separate(QString code, bool isLast)
{
    static const QRegularExpression inner(R"(;[ \r\n]*)");
    if (!code.contains(u';'))
        return code;
    // The final semicolon is set aside, so "A;B;" gets an empty line after A; and none after B;.
    // Only the very last character is tested, so the text should come trimmed, as FormatScript()
    // passes it.
    if (isLast && code.endsWith(u';'))
        return code.chopped(1).replace(inner, ";\r\n\r\n") + u';';
    return code.replace(inner, ";\r\n\r\n");
}

} // namespace

QString FormatSQLList(const QString& pattern, std::span<const TFormatArgument> arguments)
{
    static const QRegularExpression markOrQuote(R"('|%%|%(?:(\d+):)?([-\d.]*[a-zA-Z]))");
    QString result;
    qsizetype position = 0;
    std::size_t next = 0;
    bool inLiteral = false;
    for (const QRegularExpressionMatch& match : markOrQuote.globalMatch(pattern)) {
        result += QStringView(pattern).mid(position, match.capturedStart() - position);
        position = match.capturedEnd();
        // An apostrophe or %% leaves the second group empty. Either gives one character, and an
        // apostrophe also turns the literal state over, so a doubled one inside a literal leaves
        // it as it was.
        if (match.capturedLength(2) == 0) {
            result += pattern[match.capturedStart()];
            inLiteral ^= pattern[match.capturedStart()] == u'\'';
            continue;
        }
        // An explicit index, counted from 0, also moves the marks that follow: after "%1:s" a
        // plain "%s" takes argument 2.
        if (match.capturedLength(1) > 0)
            next = match.capturedView(1).toUInt();
        // The offset is held to the argument count, since subspan() must not start beyond the end.
        const QString value =
            FormatList(QString(u'%' + match.captured(2)), arguments.subspan(std::min(next++, arguments.size())));
        // The pattern already has the outer apostrophes, so those of the quoted value are cut off:
        // O'Neil goes in as O''Neil.
        result += inLiteral ? QuoteStringLiteral(value).mid(1).chopped(1) : value;
    }
    return result += QStringView(pattern).mid(position);
}

QString SqueezeBlankLines(const QString& text)
{
    return RewriteCode(text, Squeeze);
}

QString SeparateStatementsByBlankLine(const QString& text)
{
    return RewriteCode(text, Separate);
}

QString FormatDDLText(const QString& text, bool separateStatements)
{
    const QString squeezed = SqueezeBlankLines(text);
    return separateStatements ? SeparateStatementsByBlankLine(squeezed) : squeezed;
}

} // namespace quillon
