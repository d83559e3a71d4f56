#pragma once

#include "foundation/event.h"
#include "foundation/safe_thread.h"
#include "options/feed/product_upgrader.h"

#include <QObject>

namespace quillon {

/// Fetches the feed on a worker, keeps the last answer, and offers the upgrades in it. GUI thread only.
class TKeshDirectUpdater : public QObject {
public:
    explicit TKeshDirectUpdater(TProductInfo product) : m_product(std::move(product)) {}

    Event<const TFeedPage&> OnNavigate;
    /// Why something failed; empty when a fetch starts.
    Event<const QString&> OnStatus;
    /// The bytes received, and the length or 0.
    Event<qint64, qint64> OnProgress;
    /// A download has ended; true when the upgrader runs and the program is to end.
    Event<bool> OnDone;

    /// Fetches the feed, and meanwhile shows the stored answer unless it has expired.
    void Start();
    /// Gives up the fetch and shows what is stored.
    void Cancel();

private:
    using TContents = QList<QByteArray>;

    /// The handler gets the bodies, or none after an error, which went to `OnStatus`.
    void Fetch(const QStringList& urls, std::function<void(const TContents&)> handler);
    void FetchDone(const TContents& contents);
    /// The stored answer when it is valid; else empty.
    QByteArray ValidAnswer();
    void Show(const QByteArray& answer);
    void CheckUpdates(const QByteArray& answer);
    void ReportingToStatus(const std::function<void()>& work);
    QString StoreFile() const;

    const TProductInfo m_product;
    QByteArray m_answer;
    TThreadPtr<TTaskThread> m_thread;
};

} // namespace quillon
