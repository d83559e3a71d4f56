/*
 * Runs one round of the feed: shows the stored answer, fetches a new one, stores it and offers an
 * upgrade. All steps share m_answer, which ValidAnswer judges anew at each use. Fetch downloads on
 * the single worker m_thread and passes the results to a handler on the GUI thread, both for the
 * feed and for a package.
 */
#include "options/feed/updater.h"

#include "foundation/date_pattern.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "options/feed/http_get.h"
#include "settings/app_settings.h"

#include <QPointer>

namespace quillon {

QString TKeshDirectUpdater::StoreFile() const
{
    return ConcatPath(m_product.Folder, m_product.StoreFileName);
}

void TKeshDirectUpdater::Start()
{
    OnStatus({});
    // The store is read only while no answer is in memory.
    if (m_answer.isEmpty() && QFile::exists(StoreFile()))
        ReportingToStatus([this] { m_answer = ReadFileBytes(StoreFile()); });
    if (const QByteArray stored = ValidAnswer(); !stored.isEmpty())
        Show(stored);
    Fetch({m_product.FeedURL}, [this](const TContents& contents) { FetchDone(contents); });
}

void TKeshDirectUpdater::Cancel()
{
    m_thread.reset();
    Show(ValidAnswer());
}

void TKeshDirectUpdater::Fetch(const QStringList& urls, std::function<void(const TContents&)> handler)
{
    // Shared by the worker, which fills it, and the handler, which reads it after the worker has
    // ended.
    const auto contents = std::make_shared<TContents>();
    m_thread = std::make_unique<TTaskThread>([this, urls, contents](TSafeThread& thread) {
        const THttpWatch watch{[&thread] { return thread.Terminated(); },
                               [this, &thread](qint64 received, qint64 length) {
                                   // Posted, because the subscribers touch widgets and this runs
                                   // on the worker.
                                   thread.PostLatest(0, [this, received, length] { OnProgress(received, length); });
                               }};
        for (const QString& url : urls) {
            thread.CheckTerminated();
            *contents += HttpGet(url, watch);
        }
    });
    m_thread->OnTerminate = [this, contents, handler = std::move(handler)] {
        // After an error the list is emptied, so a handler gets a body for each address or none at
        // all.
        if (const std::exception_ptr error = m_thread->TakeError()) {
            contents->clear();
            ReportingToStatus([&] { std::rethrow_exception(error); });
        }
        // Called directly, the handler could replace m_thread while that thread's own callback is
        // still running.
        PostToGui(this, [contents, handler] { handler(*contents); }); // it may start the next fetch
    };
    m_thread->Resume();
}

void TKeshDirectUpdater::FetchDone(const TContents& contents)
{
    if (!contents.isEmpty())
        GetOraAppSettings().GetInfoDirectOptions().LastUpdate = ToDayNumber(QDateTime::currentDateTime());
    // After a failed fetch value(0) is empty and the previous answer stays. If storing fails, the
    // new answer is still used from memory.
    if (!contents.value(0).isEmpty()) {
        m_answer = contents[0];
        ReportingToStatus([this] {
            ForceDirectories(m_product.Folder);
            WriteFileSafely(StoreFile(), m_answer);
        });
    }
    const QByteArray answer = ValidAnswer();
    Show(answer);
    if (!answer.isEmpty())
        CheckUpdates(answer);
}

QByteArray TKeshDirectUpdater::ValidAnswer()
{
    // Preset to true, so an answer with an unreadable date counts as expired.
    bool expired = true;
    ReportingToStatus([&] { expired = IsFeedExpired(m_answer); });
    return expired ? QByteArray() : m_answer;
}

void TKeshDirectUpdater::Show(const QByteArray& answer)
{
    OnNavigate(SplitFeedPage(answer.isEmpty() ? BuiltInFeedPage() : answer));
}

void TKeshDirectUpdater::CheckUpdates(const QByteArray& answer)
{
    QList<TUpdateInfo> records;
    ReportingToStatus([&] { records = ReadUpdateRecords(answer); });
    // The question below lets events run, and the updater may be destroyed before the user
    // answers.
    const QPointer<QObject> alive = this;
    for (const TUpdateInfo& record : std::as_const(records)) {
        if (!IsUpgradeFor(record, m_product))
            continue;
        const bool wanted = ConfirmYesNo(FormatLocalizedText(
            "sWantToUpgrade", "New %s version of the program is available. Do you want to upgrade?", record.Version));
        if (!alive)
            return;
        if (!wanted)
            continue;
        // The order of the addresses fixes the handler's indexes: files[0] is the package,
        // files[1] its signature.
        Fetch({record.URL, record.URL + ".sig"}, [this, alive](const TContents& files) {
            // RunUpgrade asks questions too, so it gets a copy of the product that outlives this
            // object.
            const bool terminate = !files.isEmpty() && RunUpgrade(files[0], files[1], TProductInfo(m_product));
            if (alive)
                OnDone(terminate);
        });
        // One upgrade per round, since a second Fetch would replace the running one; a declined
        // record lets the loop go on.
        return;
    }
}

void TKeshDirectUpdater::ReportingToStatus(const std::function<void()>& work)
{
    try {
        // When this throws, the caller's assignment has not happened and its preset value stands.
        // Only EError is caught.
        work();
    } catch (const EError& error) {
        OnStatus(error.Message());
    }
}

} // namespace quillon
