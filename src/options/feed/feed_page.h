#pragma once

// Reading the answer of the news feed: a MIME document with the page, its pictures and a list of downloads.

#include <QDateTime>
#include <QHash>

namespace quillon {

/// An answer without the expiry header has expired, and one with an empty header never does. Throws EConvertError for
/// a value that is no date.
bool IsFeedExpired(const QByteArray& answer, const QDateTime& now = QDateTime::currentDateTime());

struct TFeedPage {
    QString Html;
    /// The other parts by their Content-Location.
    QHash<QString, QByteArray> Resources;
};

TFeedPage SplitFeedPage(const QByteArray& answer);

/// One download; a short record has only its address.
struct TUpdateInfo {
    QString Title{};
    QString Version{};
    int Megabytes = 0;
    QString URL{};
};

/// Throws EError when the answer has no list of downloads, or a size in it is no number.
QList<TUpdateInfo> ReadUpdateRecords(const QByteArray& answer);

/// The page that is shown when there is no valid answer.
QByteArray BuiltInFeedPage();

} // namespace quillon
