#include "options/feed/http_get.h"

#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

namespace quillon {
namespace {

constexpr int MostLogins = 3;
constexpr int HighestSuccess = 299;
constexpr int CancelPollTime = 50;
constexpr int SilenceLimit = 60'000;

void AskLogin(const QString& host, QAuthenticator& login)
{
    const QString caption = Tr("Login to %s", host);
    QString user;
    if (!InputQueryText(caption, Tr("User name"), user))
        return;
    login.setUser(user);
    login.setPassword(InputBoxText(caption, Tr("Password"), {}, true));
}

} // namespace

QByteArray HttpGet(const QString& url, const THttpWatch& watch)
{
    const QUrl address(url);
    if (address.scheme() != "http" && address.scheme() != "https")
        throw TZHttpException(Tr("'%s' is not a web address", url), QNetworkReply::ProtocolUnknownError);

    QNetworkAccessManager network;
    int logins = 0;
    QObject::connect(&network, &QNetworkAccessManager::authenticationRequired,
                     [&](QNetworkReply* reply, QAuthenticator* login) {
                         if (logins++ < MostLogins)
                             AskLogin(reply->url().host(), *login);
                     });
    QObject::connect(&network, &QNetworkAccessManager::proxyAuthenticationRequired,
                     [&](const QNetworkProxy& proxy, QAuthenticator* login) {
                         if (logins++ < MostLogins)
                             AskLogin(proxy.hostName(), *login);
                     });

    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Kesh");
    request.setTransferTimeout(SilenceLimit);
    const std::unique_ptr<QNetworkReply> reply(network.get(request));
    const auto isCancelled = [&] { return watch.IsCancelled && watch.IsCancelled(); };

    QEventLoop loop;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (isCancelled())
            loop.quit();
    });
    poll.start(CancelPollTime);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (watch.OnProgress)
            watch.OnProgress(received, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    loop.exec();

    if (const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        status > HighestSuccess) {
        throw TZHttpException(
            Format("%d %s", status, reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()), status);
    }
    if (reply->error() != QNetworkReply::NoError && !isCancelled())
        throw TZHttpException(reply->errorString(), reply->error());
    return reply->readAll();
}

} // namespace quillon
