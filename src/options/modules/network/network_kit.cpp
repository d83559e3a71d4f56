#include "options/modules/network/network_kit.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace quillon::network {
namespace {

static_assert(ProtocolUnknownError == QNetworkReply::ProtocolUnknownError);

constexpr int CancelPollTime = 50;

class TNetworkKit : public QObject, public INetworkKit {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLON_NETWORK_KIT)
    Q_INTERFACES(quillon::network::INetworkKit)

public:
    THttpAnswer Get(const THttpRequest& request) override
    {
        QNetworkAccessManager network;
        int logins = 0;
        const auto askLogin = [&](const QString& host, QAuthenticator& login) {
            QString user;
            QString password;
            if (request.AskLogin && logins++ < request.MostLogins && request.AskLogin(host, user, password)) {
                login.setUser(user);
                login.setPassword(password);
            }
        };
        QObject::connect(&network, &QNetworkAccessManager::authenticationRequired,
                         [&](QNetworkReply* reply, QAuthenticator* login) { askLogin(reply->url().host(), *login); });
        QObject::connect(
            &network, &QNetworkAccessManager::proxyAuthenticationRequired,
            [&](const QNetworkProxy& proxy, QAuthenticator* login) { askLogin(proxy.hostName(), *login); });

        QNetworkRequest address{QUrl(request.Url)};
        address.setHeader(QNetworkRequest::UserAgentHeader, request.UserAgent);
        address.setTransferTimeout(request.SilenceLimit);
        const std::unique_ptr<QNetworkReply> reply(network.get(address));
        const auto isCancelled = [&] { return request.IsCancelled && request.IsCancelled(); };

        QEventLoop loop;
        QTimer poll;
        poll.callOnTimeout([&] {
            if (isCancelled())
                loop.quit();
        });
        poll.start(CancelPollTime);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
            if (request.OnProgress)
                request.OnProgress(received, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        });
        loop.exec();

        THttpAnswer answer;
        answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.Reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        if (reply->error() != QNetworkReply::NoError && !isCancelled()) {
            answer.Error = reply->error();
            answer.ErrorText = reply->errorString();
        }
        answer.Body = reply->readAll();
        return answer;
    }

    bool IsOnline() override
    {
        const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
        return std::any_of(addresses.begin(), addresses.end(), [](const QHostAddress& one) { return one.isGlobal(); });
    }
};

} // namespace
} // namespace quillon::network

#include "network_kit.moc"
