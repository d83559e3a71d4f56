/*
 * Trims, quotes, splits and joins text for the other units. Trimming and comma texts share one
 * notion of a blank, IsBlank(), while WithoutFinalSemicolon() and TrimTrailingLineBreaks() use
 * their own. ToCommaText() and FromCommaText() are a pair: what the first writes the second reads
 * back, including empty items.
 */
#include "foundation/text.h"

#include <algorithm>
#include <charconv>

namespace quillon {
namespace {

// Every character up to U+0020 counts, so tabs, line breaks and control characters do too; a
// no-break space does not.
bool IsBlank(QChar character)
{
    return character <= u' ';
}

QStringView WithoutLeadingBlanks(QStringView text)
{
    return {std::find_if_not(text.begin(), text.end(), IsBlank), text.end()};
}

/// Takes one item of a comma text off the front of the text.
QString TakeCommaItem(QStringView& text)
{
    QString item;
    const bool quoted = text.startsWith(u'"');
    // Starts at 1 behind an opening quote, otherwise at 0.
    qsizetype at = quoted;
    for (; at < text.size(); ++at) {
        if (!quoted && (IsBlank(text[at]) || text[at] == u','))
            break;
        // The step past a quote decides: a second quote there is added as one character, anything
        // else ends the item. From "a""b",c this takes a"b and leaves ,c. Without a closing quote
        // the item runs to the end.
        if (quoted && text[at] == u'"' && (++at == text.size() || text[at] != u'"'))
            break;
        item += text[at];
    }
    text = WithoutLeadingBlanks(text.sliced(at));
    return item;
}

} // namespace

QString QuoteStringLiteral(const QString& text, QChar quote)
{
    QString quoted;
    AppendQuoted(quoted, text, quote);
    return quoted;
}

void AppendQuoted(QString& to, QStringView text, QChar quote)
{
    // Counted first, so that the characters are written in place into a string of the right size.
    const qsizetype quotes = std::count(text.begin(), text.end(), quote);
    const qsizetype start = to.size();
    // Two more for the outer quotes: it's takes 4 + 1 + 2 = 7 characters. `text` must not be a
    // view into `to`, whose characters may move here.
    to.resize(start + text.size() + quotes + 2);
    QChar* out = to.data() + start;
    *out++ = quote;
    if (quotes == 0) {
        out = std::copy(text.begin(), text.end(), out);
    } else {
        for (const QChar each : text) {
            *out++ = each;
            if (each == quote)
                *out++ = quote;
        }
    }
    *out = quote;
}

void WriteWhole(qint64 number, QString& text)
{
    // The longest qint64 has 20 characters with its sign, so to_chars() cannot run out of room.
    char digits[24];
    const char* const end = std::to_chars(digits, std::end(digits), number).ptr;
    text.resize(end - digits);
    QChar* out = text.data();
    for (const char* digit = digits; digit != end; ++digit)
        *out++ = QLatin1Char(*digit);
}

QString UnquoteStringLiteral(const QString& text, QChar quote)
{
    // The length is checked because a single quote character both starts and ends its text.
    if (text.size() < 2 || !text.startsWith(quote) || !text.endsWith(quote))
        return text;
    return text.sliced(1, text.size() - 2).replace(QString(2, quote), quote);
}

QString TrimText(QStringView text)
{
    return TrimmedView(text).toString();
}

QStringView TrimmedView(QStringView text)
{
    text = WithoutLeadingBlanks(text);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

QString TrimLeft(QStringView text)
{
    return WithoutLeadingBlanks(text).toString();
}

QString TrimRight(QStringView text)
{
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text.toString();
}

QString WithoutFinalSemicolon(QStringView text)
{
    text = text.trimmed();
    // Blanks before the semicolon stay: "a ;" gives "a ".
    if (text.endsWith(u';'))
        text.chop(1);
    return text.toString();
}

QString TrimTrailingLineBreaks(QStringView text)
{
    while (!text.isEmpty() && QStringView(u" \t\r\n").contains(text.back()))
        text.chop(1);
    return text.toString();
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    while (!text.isEmpty()) {
        const auto* end = std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
        lines += QStringView(text.begin(), end).toString();
        text = {end, text.end()};
        // CR LF is skipped as one line end, so it makes no empty line between. At the end of the
        // text mid() gives an empty view, which ends the loop.
        text = text.mid(text.startsWith(u"\r\n") ? 2 : 1);
    }
    return lines;
}

QString FirstLine(QStringView text)
{
    return QStringView(text.begin(),
                       std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; }))
        .toString();
}

QString JoinLines(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : lines.join(CrLf) + CrLf;
}

QString WithCrLf(QString text)
{
    // CR LF is first reduced to LF; otherwise its LF would be replaced too and give CR CR LF.
    return text.replace(CrLf, "\n").replace(u'\n', CrLf);
}

QString ToCommaText(const QStringList& items)
{
    // Joined plainly, a single empty item would give an empty text, which reads back as no items.
    if (items == QStringList{QString()})
        return "\"\"";
    QStringList written;
    for (const QString& item : items) {
        const bool needsQuotes =
            std::any_of(item.begin(), item.end(), [](QChar c) { return IsBlank(c) || c == u',' || c == u'"'; });
        written += needsQuotes ? QuoteStringLiteral(item, u'"') : item;
    }
    return written.join(u',');
}

QStringList FromCommaText(QStringView text)
{
    QStringList items;
    text = WithoutLeadingBlanks(text);
    while (!text.isEmpty()) {
        items += TakeCommaItem(text);
        if (text.startsWith(u',')) {
            text = WithoutLeadingBlanks(text.sliced(1));
            // A comma at the end announces one more item, which the loop would not see: "a," is
            // "a" and an empty item.
            if (text.isEmpty())
                items += QString();
        }
    }
    return items;
}

} // namespace quillon
