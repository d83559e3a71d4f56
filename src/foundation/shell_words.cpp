/*
 * Turns values into words or quoted parts of script lines, for the POSIX shell and for cmd.
 * QuoteShellWord first scans the value and picks the lightest form that works: bare, single
 * quotes, or double quotes by way of EscapeInDoubleQuotes. Both functions recognise variables
 * through VariableLength, so they agree on which signs are references and which are ordinary text.
 */
#include "foundation/shell_words.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"

namespace quillon {
namespace {

bool IsNameChar(QChar c, bool first)
{
    // The limit of 128 is needed because isLetter also accepts letters outside ASCII. A digit
    // cannot come first, so "$1" is no reference.
    return c == u'_' || (c.unicode() < 128 && (c.isLetter() || (!first && c.isDigit())));
}

/// The length of the variable reference that starts at `at` (0 when there is none): $NAME and ${NAME} for the POSIX
/// shell, %NAME% for cmd.
qsizetype VariableLength(const QString& value, qsizetype at, ScriptShell shell)
{
    const QChar sign = shell == ScriptShell::Posix ? u'$' : u'%';
    if (value[at] != sign || at + 1 >= value.size())
        return 0;
    qsizetype end = at + 1;
    const bool braced = shell == ScriptShell::Posix && value[end] == u'{';
    if (braced)
        ++end;
    const qsizetype nameStart = end;
    while (end < value.size() && IsNameChar(value[end], end == nameStart))
        ++end;
    if (end == nameStart)
        return 0;
    if (braced || shell == ScriptShell::Cmd) {
        // A form that needs a closing sign counts only when it is complete: "%TEMP%" gives 6, but
        // "${HOME" gives 0 and its "$" is then treated as text.
        if (end >= value.size() || value[end] != (braced ? u'}' : u'%'))
            return 0;
        ++end;
    }
    return end - at;
}

bool IsPlain(QChar c, ScriptShell shell)
{
    static const QString posix = QStringLiteral("_./:@+,=-");
    // The backslash is plain for cmd, so C:\temp needs no quotes there; the POSIX shell would take
    // it as an escape.
    static const QString cmd = QStringLiteral("_./:@+,=-\\#$~[]{}'");
    return (c.unicode() < 128 && c.isLetterOrNumber()) || (shell == ScriptShell::Posix ? posix : cmd).contains(c);
}

} // namespace

void RefuseLineBreaks(const QString& value, const QString& what)
{
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw EError(FormatLocalizedText("sValueHoldsLineBreak",
                                         "%s holds a line break, which a script line cannot hold.", what));
}

QString EscapeInDoubleQuotes(const QString& value, ScriptShell shell, bool keepVariables)
{
    RefuseLineBreaks(value, GetLocalizedText("sAValue", "A value"));
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (const qsizetype length = keepVariables ? VariableLength(value, i, shell) : 0) {
            escaped += value.mid(i, length);
            // The loop adds one more, so "$AB" with length 3 moves on by 2 here.
            i += length - 1;
        } else if (shell == ScriptShell::Posix) {
            // These four keep a special meaning inside POSIX double quotes.
            if (c == u'"' || c == u'\\' || c == u'`' || c == u'$')
                escaped += u'\\';
            escaped += c;
        } else if (c == u'"') {
            throw EError(FormatLocalizedText("sValueHoldsDoubleQuote",
                                             "%s holds a double quote, which a batch file line cannot hold.",
                                             GetLocalizedText("sAValue", "A value")));
        } else {
            // A batch file reads "%%" as one percent sign, so "50%" is written as "50%%".
            escaped += c == u'%' ? QStringLiteral("%%") : QString(c);
        }
    }
    return escaped;
}

QString QuoteShellWord(const QString& value, ScriptShell shell, bool keepVariables)
{
    RefuseLineBreaks(value, GetLocalizedText("sAValue", "A value"));
    // An empty value is not plain: without quotes the word would vanish from the command line.
    bool plain = !value.isEmpty(), variables = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (const qsizetype length = keepVariables ? VariableLength(value, i, shell) : 0) {
            variables = true;
            i += length - 1;
        } else if (!IsPlain(value[i], shell)) {
            plain = false;
        }
    }
    if (plain)
        return value;
    // Single quotes would stop the expansion of variables, so a value with references goes to the
    // double quotes below.
    if (shell == ScriptShell::Posix && !variables) {
        QString quoted = value;
        // A single quote cannot be escaped within single quotes, so each one closes the quotes,
        // adds an escaped quote and opens them again: it's becomes 'it'\''s'.
        return u'\'' + quoted.replace("'", "'\\''") + u'\'';
    }
    return u'"' + EscapeInDoubleQuotes(value, shell, keepVariables) + u'"';
}

} // namespace quillon
