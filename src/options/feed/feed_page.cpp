/*
 * Takes apart the raw bytes of a feed answer: its expiry date, its page with pictures, and its
 * list of downloads. The functions keep no state between calls, and each looks for its own markers
 * in the same bytes. The built-in page is returned as raw bytes too, so SplitFeedPage can read it
 * like an answer from the server.
 */
#include "options/feed/feed_page.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace quillon {
namespace {

constexpr char UpdatePartHeader[] = "Content-Type: application/x-quillon-update";

/// The first group of the pattern; a null text when it does not match.
QString Captured(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text).captured(1);
}

QByteArray DecodeBody(const QString& headers, QByteArray body)
{
    const QString encoding = Captured(headers, R"(Content-Transfer-Encoding:\s*(\S+))").toLower();
    if (encoding == "base64")
        return QByteArray::fromBase64(body);
    // A "=" at a line end is a soft break and must go before decoding: "caf=C3=", a line break and
    // "=A9" become "caf=C3=A9", then the bytes C3 A9. The caller has removed the carriage returns,
    // so the break is exactly "=\n".
    if (encoding == "quoted-printable")
        return QByteArray::fromPercentEncoding(body.replace("=\n", ""), '=');
    return body;
}

QString DecodeHtml(const QString& headers, const QByteArray& body)
{
    // A charset that Qt does not know gives an invalid decoder, and the body is then read as
    // UTF-8.
    QStringDecoder decoder(qPrintable(Captured(headers, R"(charset="?([\w-]+))")));
    return decoder.isValid() ? QString(decoder(body)) : QString::fromUtf8(body);
}

} // namespace

bool IsFeedExpired(const QByteArray& answer, const QDateTime& now)
{
    static const QRegularExpression header("X-Quillon-Content-Expire:([^\r\n]*)");
    const QRegularExpressionMatch match = header.match(QString::fromLatin1(answer));
    const QString value = match.captured(1).trimmed();
    // The value is empty for a missing header and for a blank one; hasMatch tells them apart.
    if (value.isEmpty())
        return !match.hasMatch();
    const QDate expiry = QDate::fromString(value, "d/M/yyyy");
    if (!expiry.isValid())
        throw EConvertError(Tr("'%s' is not a valid date", value));
    // The day comes first and is itself outside the valid time: with 3/4/2025 the answer expires
    // as soon as 3 April begins.
    return now > expiry.startOfDay();
}

TFeedPage SplitFeedPage(const QByteArray& answer)
{
    // Latin-1 maps each byte to one character, so toLatin1 below gives the bytes back. Without
    // carriage returns a blank line is always "\n\n".
    const QString text = QString::fromLatin1(answer).remove(u'\r');
    const QString boundary = Captured(text, R"(boundary="?([^"\n;]+))");
    TFeedPage page;
    // The piece before the first boundary holds the outer headers and is dropped. Without a
    // boundary the whole text is one part.
    for (const QString& part : boundary.isEmpty() ? QStringList{text} : text.split("--" + boundary).mid(1)) {
        const QString headers = part.section("\n\n", 0, 0);
        const QByteArray body = DecodeBody(headers, part.section("\n\n", 1).toLatin1());
        // The first HTML part with content becomes the page. A later one is kept as a resource if
        // it has a location; parts with neither are dropped.
        if (page.Html.isEmpty() && headers.contains("text/html", Qt::CaseInsensitive))
            page.Html = DecodeHtml(headers, body);
        else if (const QString location = Captured(headers, R"(Content-Location:\s*(\S+))"); !location.isEmpty())
            page.Resources.insert(location, body);
    }
    return page;
}

QList<TUpdateInfo> ReadUpdateRecords(const QByteArray& answer)
{
    // "=App|2.1|14.7|ADDR|x" gives title App, version 2.1, 14 megabytes and address ADDR. The
    // short "=App|ADDR|x" gives only ADDR.
    static const QRegularExpression record(R"(=([^\|]+)\|([^\|]+)\|([^\|]+)(?:\|([^\|]+)\|([^\|]+))?)");
    const qsizetype start = answer.indexOf(UpdatePartHeader);
    if (start < 0)
        throw EError(Tr("Invalid file format"));
    QList<TUpdateInfo> records;
    for (const QString& line : QString::fromLocal8Bit(answer.mid(start)).remove(u'\r').split(u'\n')) {
        const QRegularExpressionMatch fields = record.match(line);
        // Boundary and header lines can contain "=" and bars too, so they are passed over.
        if (!fields.hasMatch() || line.contains("----=") || line.contains("Content-", Qt::CaseInsensitive))
            continue;
        if (!fields.hasCaptured(5)) {
            records += TUpdateInfo{.URL = fields.captured(2)};
            continue;
        }
        bool isNumber = false;
        const QString size = fields.captured(3).section(u'.', 0, 0);
        const int megabytes = size.toInt(&isNumber);
        if (!isNumber)
            throw EConvertError(Tr("'%s' is not a valid integer value", size));
        records += TUpdateInfo{fields.captured(1), fields.captured(2), megabytes, fields.captured(4)};
    }
    return records;
}

QByteArray BuiltInFeedPage()
{
    return ReadFileBytes(":/options/KESHDIRECT.mht");
}

} // namespace quillon
