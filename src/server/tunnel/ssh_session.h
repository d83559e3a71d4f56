#pragma once

#include "foundation/errors.h"

#include <memory>

struct ssh_session_struct;

namespace quillon {

class TTunnelOptions;

/// A tunnel could not be opened.
class ETunnelError : public EError {
public:
    using EError::EError;
};

struct TSshSessionCloser {
    void operator()(ssh_session_struct* session) const;
};
using TSshSession = std::unique_ptr<ssh_session_struct, TSshSessionCloser>;

/// Connects, checks the host's key and only then logs in. An unknown key needs the user's yes, without which EAbort is
/// thrown; a changed one is refused. With a key file, the password is its passphrase.
TSshSession OpenSshSession(const TTunnelOptions& options);

/// Where accepted host keys are kept. The user's ~/.ssh/known_hosts is read too, and never written.
QString GetKnownHostsFileName();

} // namespace quillon
