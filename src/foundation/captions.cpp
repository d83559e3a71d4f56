/*
 * Turns raw names, durations and long texts into what the interface shows, with functions that
 * keep no state beyond compiled regular expressions. The caller's strings stay as they were, since
 * the work is done on copies. The two functions that change case remove trailing dots first and
 * only then look at single characters.
 */
#include "foundation/captions.h"

#include "foundation/date_pattern.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillon {
namespace {

bool IsWordBoundary(const QString& text, qsizetype position)
{
    return position < 0 || position >= text.size() || QStringView(u"\t\n\r ,.").contains(text[position]);
}

} // namespace

QString FormatElapsedTime(qint64 milliseconds)
{
    constexpr qint64 Second = 1000;
    constexpr qint64 Minute = 60 * Second;
    if (milliseconds < Second)
        return FormatLocalizedText("sMillisecondsShort", "%d ms", milliseconds);
    if (milliseconds < Minute)
        return FormatLocalizedText("sSecondsShort", "%.3f sec", static_cast<double>(milliseconds) / Second);
    // 90,000,000 ms give 1 day and a rest of 3,600,000 ms, shown as 01:00:00. The rest is below a
    // day, so it fits both an int and a QTime.
    const qint64 days = milliseconds / MillisecondsPerDay;
    const QString time =
        QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds % MillisecondsPerDay)).toString(u"hh:mm:ss");
    return days > 0 ? FormatLocalizedText("sNDays", "%d days", days) + u' ' + time : time;
}

QString FormatElapsedSeconds(qint64 seconds)
{
    return QString("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

QString JoinLinesWithBlanks(const QString& text)
{
    static const QRegularExpression lineBreaks("[\\r\\n]+");
    return QString(text).replace(lineBreaks, " ");
}

QString RemoveTrailingDots(QString text)
{
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString RemoveQuotes(const QString& text, QChar quote)
{
    // The length check keeps a lone quote, which is both the first and the last character, from
    // passing as a pair.
    return text.size() >= 2 && text.startsWith(quote) && text.endsWith(quote) ? text.sliced(1, text.size() - 2) : text;
}

QString StripHotkey(const QString& caption)
{
    // A doubled mark is matched as one and leaves its second "&", so "Save && &Exit" becomes "Save
    // & Exit".
    static const QRegularExpression mark("&(&?)");
    return QString(caption).replace(mark, "\\1");
}

QString EscapeHotkeys(QString text)
{
    return text.replace(u'&', "&&");
}

QString LowerCaseOutsideQuotes(const QString& name)
{
    QString result = RemoveTrailingDots(name);
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0x7F; }))
        return result;
    // Null outside quotes, else the character that ends the quoted part. An opening quote without
    // an end keeps the case of everything after it.
    QChar closing;
    for (qsizetype at = 0; at < result.size(); ++at) {
        const QChar character = result[at];
        if (!closing.isNull())
            closing = character == closing ? QChar() : closing;
        else if (QStringView(u"\"'[").contains(character))
            closing = character == u'[' ? QChar(u']') : character;
        else if (at > 0)
            result[at] = character.toLower();
    }
    return result;
}

QString ExtractSchemaPrefix(const QString& name)
{
    return name.contains(u'.') ? TrimText(name.section(u'.', 0, 0)) : QString();
}

QString RemoveSchemaPrefix(const QString& name)
{
    return TrimText(name.mid(name.indexOf(u'.') + 1));
}

QString ShortenWithEllipsis(const QString& text, qsizetype start, qsizetype end)
{
    QString trimmed = TrimText(text);
    // One character beyond the end is let through, since a cut there would put three dots in place
    // of one character.
    if (trimmed.size() <= end + 1)
        return trimmed;
    // With 3 and 8, "alpha beta gamma" has a blank at 5 and becomes "alpha ..."; with 6 and 8 it
    // has none in reach and becomes "alpha be...".
    for (qsizetype at = std::max<qsizetype>(start, 0); at < end; ++at)
        if (trimmed.at(at) <= u' ')
            return trimmed.left(at) + " ...";
    return trimmed.left(end) + "...";
}

QString MakeNavItemCaption(const QString& text, const QStringList& keepCaseWords)
{
    QString caption = RemoveTrailingDots(text.toLower());
    if (caption.startsWith(u'&'))
        caption.remove(0, 1);
    // Blanks that a caption begins with stay, and the sentence begins after them.
    const qsizetype first =
        std::find_if(caption.begin(), caption.end(), [](QChar c) { return !c.isSpace(); }) - caption.begin();
    caption = caption.left(first + 1).toUpper() + caption.mid(first + 1);
    // A match of whole words takes the phrase's own case, so "SQL" restores "sql" but leaves
    // "mysql" alone.
    for (const QString& phrase : keepCaseWords)
        for (qsizetype at = 0; (at = caption.indexOf(phrase, at, Qt::CaseInsensitive)) >= 0; ++at)
            if (IsWordBoundary(caption, at - 1) && IsWordBoundary(caption, at + phrase.size()))
                caption.replace(at, phrase.size(), phrase);
    return caption;
}

qint64 ProgressStep(qint64 size)
{
    // The number of digits less one: 1,000,000 bytes give 6 and a step of 166,666. A size of one
    // digit gives 0, which must not become the divisor.
    const qsizetype logarithm = QByteArray::number(size).size() - 1;
    return logarithm > 0 ? size / logarithm : size;
}

} // namespace quillon
