#pragma once

#include "oracle/errors.h"
#include "oracle/logon.h"
#include "oracle/oci/library.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace quillon::oci {

/// Owns a handle or a descriptor.
class TOwned {
public:
    TOwned() = default;
    static TOwned Handle(const TOCILibrary& library, quint32 type);
    static TOwned Descriptor(const TOCILibrary& library, quint32 type);
    static TOwned AdoptDescriptor(const TOCILibrary& library, void* descriptor, quint32 type);

    operator void*() const { return m_pointer.get(); }

private:
    struct TFree {
        void operator()(void* pointer) const;

        const TOCILibrary* Library;
        quint32 Type;
        bool IsDescriptor;
    };

    TOwned(void* pointer, TFree free);

    std::unique_ptr<void, TFree> m_pointer{nullptr, TFree{}};
};

class TStatement;

/// The handles of one logon. Statements and LOBs share it, so that they stay safe to use, and merely fail, after the
/// session has logged off. Whoever calls the client holds Lock(); only Break() goes past it.
class TConnection {
public:
    using TLock = std::unique_lock<std::recursive_mutex>;

    /// Logs on; with a new password, changes the password (expired or not) on the way. Throws EOracleError or
    /// EOracleClientError.
    TConnection(const TOracleLogon& logon, int statementCacheSize, const std::optional<QString>& newPassword = {});
    ~TConnection();

    /// Throws ORA-03114 when the connection is no longer open.
    [[nodiscard]] TLock Lock();
    [[nodiscard]] TLock LockEvenIfClosed() { return TLock(m_mutex); }
    bool IsOpen() const { return m_open; }
    /// Releases the statements and logs off. The server commits what is still pending.
    void Close();
    /// From any thread: ends the call that is running, if there is one.
    void Break();
    /// Each call to the server then ends with ORA-03156 after so many milliseconds; 0 for no limit. A client before
    /// 18.1 knows no such limit.
    void SetCallTimeout(quint32 milliseconds);
    /// Whether no call has gone to the server for that long.
    bool IdleFor(std::chrono::seconds time) const;
    /// Asks the server whether the connection still stands; the error, and closed, when it is lost. Tells nobody.
    std::optional<EOracleError> Ping();

    /// Throws the error of a call that failed, and answers any other status.
    Status Check(Status status);
    /// Makes a call that goes to the server and can be broken, and checks it.
    Status Call(const std::function<Status()>& call);
    /// The error or warning of the last call.
    EOracleError LastError() const;

    template <class T>
    T Attribute(void* handle, quint32 handleType, quint32 attribute)
    {
        T value{};
        Check(Library.AttrGet(handle, handleType, &value, nullptr, attribute, Error));
        return value;
    }

    const TOCILibrary& Library;
    const TOwned Error;
    const TOwned Service;
    /// Runs once, on the thread whose call found the connection lost.
    std::function<void(const EOracleError&)> OnLost;
    /// The statements that must be released before the log-off.
    std::unordered_set<TStatement*> Statements;
    /// What the server warned of at the logon, such as a password that will soon expire (ORA-28002).
    std::optional<EOracleError> LogonWarning;

private:
    void LogOn(const TOracleLogon& logon, int statementCacheSize, const std::optional<QString>& newPassword);

    const TOwned m_server;
    const TOwned m_session;
    const TOwned m_breakError;
    std::recursive_mutex m_mutex;
    std::mutex m_callMutex;
    bool m_inCall = false;
    bool m_attached = false;
    bool m_loggedOn = false;
    std::atomic<bool> m_open = false;
    std::atomic<std::chrono::steady_clock::time_point> m_lastCall = std::chrono::steady_clock::now();
};

using TConnectionPtr = std::shared_ptr<TConnection>;

} // namespace quillon::oci
