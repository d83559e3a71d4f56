/*
 * Turns field values into tab-separated text and reads such text back record by record. Writing
 * goes from GetFieldDisplayText through EscapeValue, which guards "#" before EscapeText does the
 * quoting; reading undoes this in reverse, with ReadQuoted first and UnescapeValue after it. The
 * reader's methods share m_position: ReadPlain and ReadQuoted leave it at what ended the field,
 * and ReadRecord steps over that.
 */
#include "datagrid/frame/record_text.h"

#include "foundation/date_pattern.h"
#include "foundation/escapes.h"

namespace quillon {
namespace {

const TEscapeStyle& Escapes()
{
    static const TEscapeStyle style{
        .Prefix = "#$", .EscapeSet = TCharSet(QString(QChar(0))), .Quote = u'"', .ForceQuote = true};
    return style;
}

/// A "#" that would read as an escape, of character 0 or of itself, is written as the escape of "#".
constexpr QStringView EscapedHash = u"#$23";

bool StartsEscape(QStringView text, qsizetype at)
{
    const QStringView rest = text.sliced(at);
    return rest.startsWith(EscapedHash) || IsEscapeAt(text, at, Escapes());
}

QString EscapeValue(const QString& value)
{
    QString guarded;
    guarded.reserve(value.size());
    // A "#" that no reader would take for an escape stays as it is. The value #$23 becomes
    // #$23$23, in which UnescapeValue reads the first four characters as "#" and copies the rest.
    for (qsizetype at = 0; at < value.size(); ++at) {
        if (value[at] == u'#' && StartsEscape(value, at))
            guarded += EscapedHash;
        else
            guarded += value[at];
    }
    return EscapeText(guarded, Escapes());
}

QString UnescapeValue(QStringView text)
{
    QString value;
    value.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        if (text.sliced(at).startsWith(EscapedHash)) {
            value += u'#';
            at += EscapedHash.size();
        } else if (IsEscapeAt(text, at, Escapes())) {
            value += QChar(0);
            at += EscapedHash.size();
        } else {
            value += text[at++];
        }
    }
    return value;
}

} // namespace

QString GetFieldDisplayText(const TValue& value)
{
    if (const auto* moment = value.GetIf<TTimestamp>()) {
        static const TDateTimePattern usual;
        // The short form serves if reading it back gives an equal timestamp; a moment of which it
        // loses a part is written by ToString.
        const QString text = usual.Format(moment->Date, moment->Time());
        const auto read = ParseDateTime(text);
        return read && TTimestamp(read->Date, read->Time) == *moment ? text : moment->ToString();
    }
    QString text = value.ToString();
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

void AppendRecordText(QString& text, const QList<TValue>& values)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += u'\t';
        if (values[i].IsNull())
            continue;
        const QString value = GetFieldDisplayText(values[i]);
        // Two quotes tell an empty text, or one of spaces alone, from NULL, which adds nothing.
        text += value.isEmpty() ? QStringLiteral("\"\"") : EscapeValue(value);
    }
}

bool TRecordReader::AtFieldEnd() const
{
    return AtEnd() || m_text[m_position] == u'\t' || m_text[m_position] == u'\n'
           || m_text.sliced(m_position).startsWith(u"\r\n");
}

TValue TRecordReader::ReadPlain()
{
    const qsizetype start = m_position;
    while (!AtFieldEnd())
        ++m_position;
    return m_position == start ? TValue() : m_text.sliced(start, m_position - start).toString();
}

std::optional<QString> TRecordReader::ReadQuoted()
{
    QString value = QLatin1String("");
    while (true) {
        // For "a""b" the first pass takes a, meets a second quote, adds one quote to the value and
        // lets that second quote open the next stretch, which gives a"b. Without a closing quote
        // the position goes to the end of the text.
        const qsizetype start = m_position + 1, quote = m_text.indexOf(u'"', start);
        m_position = quote < 0 ? m_text.size() : quote + 1;
        if (quote < 0)
            return std::nullopt;
        value += m_text.sliced(start, quote - start);
        if (AtEnd() || m_text[m_position] != u'"')
            return value;
        value += u'"';
    }
}

std::optional<QList<TValue>> TRecordReader::ReadRecord()
{
    QList<TValue> values;
    bool wellFormed = true;
    for (bool more = true; more; ++m_position) {
        if (!AtEnd() && m_text[m_position] == u'"') {
            const std::optional<QString> quoted = ReadQuoted();
            // ReadPlain runs even if the record is already malformed, as it moves the position
            // past stray text to the separator.
            const bool nothingFollows = ReadPlain().IsNull();
            wellFormed = wellFormed && quoted && nothingFollows;
            values += UnescapeValue(quoted.value_or(QString()));
        } else {
            values += ReadPlain();
        }
        more = !AtEnd() && m_text[m_position] == u'\t';
        // The CR of a CRLF is passed here, and the loop's own step takes the tab or LF. At the end
        // of the text that step goes one past the size, hence the >= in AtEnd.
        m_position += !AtEnd() && m_text[m_position] == u'\r';
    }
    return wellFormed ? std::optional(values) : std::nullopt;
}

} // namespace quillon
