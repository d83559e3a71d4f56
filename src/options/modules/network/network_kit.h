#pragma once

// What the program asks of the network module, which alone links Qt Network. Plain data and an interface only: the
// module links none of the program's code.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace quillon::network {

/// The number of Qt Network's error for an address that is not a web address.
inline constexpr int ProtocolUnknownError = 301;

struct THttpRequest {
    QString Url;
    QByteArray UserAgent;
    /// The longest wait for a byte, in milliseconds.
    int SilenceLimit = 0;
    std::function<bool()> IsCancelled{};
    /// The length is 0 when the server sends none.
    std::function<void(qint64 received, qint64 length)> OnProgress{};
    /// Asks the user for a login to a host or a proxy; false when the user gives none.
    std::function<bool(const QString& host, QString& user, QString& password)> AskLogin{};
    /// Answers of AskLogin that are tried before the fetch gives up.
    int MostLogins = 0;
};

struct THttpAnswer {
    QByteArray Body;
    /// The HTTP status; 0 when there was no answer.
    int Status = 0;
    QString Reason;
    /// The number of a network error, 0 for none.
    int Error = 0;
    QString ErrorText;
};

class INetworkKit {
public:
    virtual ~INetworkKit() = default;
    /// Fetches an address through the system's proxy, blocking; a cancelled fetch answers what it has received.
    virtual THttpAnswer Get(const THttpRequest& request) = 0;
    /// Whether the machine has an address outside its own network.
    virtual bool IsOnline() = 0;
};

} // namespace quillon::network

#define QUILLON_NETWORK_KIT "org.kesh.Quillon.NetworkKit/1"
Q_DECLARE_INTERFACE(quillon::network::INetworkKit, QUILLON_NETWORK_KIT)
