#pragma once

#include "foundation/errors.h"

#include <functional>

namespace quillon {

class TZHttpException : public EError {
public:
    TZHttpException(const QString& text, int code) : EError("http: " + text), Code(code) {}

    /// The HTTP status, or the number of a network error.
    const int Code;
};

struct THttpWatch {
    std::function<bool()> IsCancelled{};
    /// The length is 0 when the server sends none.
    std::function<void(qint64 received, qint64 length)> OnProgress{};
};

namespace network {
class INetworkKit;
}

/// The network module, loaded at its first use. Throws EError when it cannot be loaded.
network::INetworkKit& NetworkKit();

/// Fetches an address through the system's proxy and asks the user for a login where one is wanted. It blocks, so it is
/// for a worker. A cancelled fetch answers what it has received. Throws TZHttpException.
QByteArray HttpGet(const QString& url, const THttpWatch& watch = {});

} // namespace quillon
