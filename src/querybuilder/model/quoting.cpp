/*
 * Puts names into quote characters and takes them out again. EnsureQuoted looks for quotes already
 * there and leaves the rest to QuoteName, whose doubling UnquoteName undoes when both quotes are
 * the same character.
 */
#include "querybuilder/model/quoting.h"

namespace quillon {

QString QuoteName(const QString& text, QChar open, QChar close)
{
    if (open != close)
        return open + text + close;
    QString inner = text;
    inner.replace(QString(open), QString(2, open));
    return open + inner + open;
}

QString EnsureQuoted(const QString& text, QChar open, QChar close)
{
    if (!text.isEmpty() && text.front() == open && text.back() == close)
        return text;
    return QuoteName(text, open, close);
}

QString UnquoteName(const QString& text, QChar open, QChar close)
{
    if (text.size() <= 1 || text.front() != open)
        return text;
    if (open != close)
        return text.back() == close ? text.sliced(1, text.size() - 2) : text;
    QString result;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != open) {
            result += text[i];
            continue;
        }
        // With the double quote, "A""B"C yields A"B: the pair at index 2 gives one quote, the
        // single one at index 5 ends the name.
        if (i + 1 < text.size() && text[i + 1] == open) {
            result += open;
            ++i;
            continue;
        }
        return result;
    }
    // No closing quote: the text after the opening one.
    return result;
}

} // namespace quillon
