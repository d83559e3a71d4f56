/*
 * Turns a logon into an attached server and a session, guards the calls made on it, and takes both
 * down again. Handles are allocated first, then LogOn() attaches and begins the session, and
 * m_open becomes true only as its last step. Two locks divide the work: m_mutex is held by whoever
 * uses the connection, while m_callMutex covers just the flag that tells Break() whether a call is
 * running. Failed statuses become exceptions in Check(), which also closes the connection to
 * further use when the error means it is lost.
 */
#include "oracle/oci/connection.h"

#include "foundation/localized_text.h"
#include "oracle/oci/statement.h"

#include <QScopeGuard>

namespace quillon::oci {

TOwned::TOwned(void* pointer, TFree free) : m_pointer(pointer, free)
{
    if (!pointer)
        throw EOracleClientError(Tr("The Oracle client is out of memory."));
}

// The status of the allocation is not looked at: after a failure the handle is still null, and the
// constructor of TOwned throws on that.
TOwned TOwned::Handle(const TOCILibrary& library, quint32 type)
{
    void* handle = nullptr;
    library.HandleAlloc(library.Environment(), &handle, type, 0, nullptr);
    return {handle, {&library, type, false}};
}

TOwned TOwned::Descriptor(const TOCILibrary& library, quint32 type)
{
    void* descriptor = nullptr;
    library.DescriptorAlloc(library.Environment(), &descriptor, type, 0, nullptr);
    return AdoptDescriptor(library, descriptor, type);
}

// Takes over a descriptor that already exists, so the caller must not free it as well.
TOwned TOwned::AdoptDescriptor(const TOCILibrary& library, void* descriptor, quint32 type)
{
    return {descriptor, {&library, type, true}};
}

void TOwned::TFree::operator()(void* pointer) const
{
    (IsDescriptor ? Library->DescriptorFree : Library->HandleFree)(pointer, Type);
}

TConnection::TConnection(const TOracleLogon& logon, int statementCacheSize, const std::optional<QString>& newPassword)
    : Library(TOCILibrary::ForHome(logon.OracleHome)),
      Error(TOwned::Handle(Library, handle::Error)),
      Service(TOwned::Handle(Library, handle::Service)),
      m_server(TOwned::Handle(Library, handle::Server)),
      m_session(TOwned::Handle(Library, handle::Session)),
      m_breakError(TOwned::Handle(Library, handle::Error))
{
    try {
        LogOn(logon, statementCacheSize, newPassword);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so a half-finished logon is
        // undone here. Close() looks at m_attached and m_loggedOn and undoes only what was
        // reached.
        Close();
        throw;
    }
}

TConnection::~TConnection()
{
    Close();
}

void TConnection::LogOn(const TOracleLogon& logon, int statementCacheSize, const std::optional<QString>& newPassword)
{
    const QByteArray database = logon.LogonDatabase.toUtf8();
    Check(Library.ServerAttach(m_server, Error, database, static_cast<qint32>(database.size()), mode::Default));
    m_attached = true;
    Check(Library.AttrSet(Service, handle::Service, m_server, 0, attribute::Server, Error));

    const bool external = logon.LogonUsername.isEmpty() && logon.LogonPassword.isEmpty();
    const QByteArray user = logon.LogonUsername.toUtf8();
    QByteArray password = logon.LogonPassword.toUtf8();
    // Indexed by the value of ConnectAs, so the order here must match that enumeration: 0 gives
    // Default, 1 SysDba, 2 SysOper.
    constexpr quint32 privileges[] = {mode::Default, mode::SysDba, mode::SysOper};
    const quint32 privilege = privileges[static_cast<int>(logon.ConnectAs)];
    if (newPassword && !external) {
        // The call that may change an expired password also begins a session, and only one without a statement cache:
        // that one ends, and the session that is kept begins with the new password.
        const QByteArray changed = newPassword->toUtf8();
        Check(Library.AttrSet(Service, handle::Service, m_session, 0, attribute::Session, Error));
        Check(Library.PasswordChange(Service, Error, user, user.size(), password, password.size(), changed,
                                     changed.size(), mode::Authenticate | privilege));
        Check(Library.SessionEnd(Service, Error, m_session, mode::Default));
        password = changed;
    }
    for (const auto& [text, name] : {std::pair(user, attribute::Username), std::pair(password, attribute::Password)}) {
        if (!external)
            Check(Library.AttrSet(m_session, handle::Session, text.constData(), text.size(), name, Error));
    }
    const quint32 cacheSize = statementCacheSize;
    // The mode is a sum of bits: SysDba with a statement cache gives 2 | 0x40 = 0x42. The new
    // password is ignored with external credentials, as the branch above is skipped.
    const Status status =
        Check(Library.SessionBegin(Service, Error, m_session, external ? ExternalCredentials : PasswordCredentials,
                                   privilege | (cacheSize ? mode::StatementCache : 0)));
    // Must come before the next call that uses the same error handle, which could replace the
    // warning.
    if (status == SuccessWithInfo)
        LogonWarning = LastError();
    m_loggedOn = true;
    Check(Library.AttrSet(Service, handle::Service, m_session, 0, attribute::Session, Error));
    if (cacheSize)
        Check(Library.AttrSet(Service, handle::Service, &cacheSize, 0, attribute::StatementCacheSize, Error));
    m_open = true;
}

TConnection::TLock TConnection::Lock()
{
    TLock lock(m_mutex);
    if (!m_open)
        throw EOracleError::NotConnected();
    return lock;
}

void TConnection::Close()
{
    // Can run twice, as after an explicit close and then in the destructor: the exchanged flags
    // make the second run skip the log-off. The statuses are not checked, since the server may
    // already be gone.
    const TLock lock(m_mutex);
    m_open = false;
    OnLost = nullptr;
    // Starts from begin() each time because the set shrinks meanwhile; the loop ends only if
    // Release() takes the statement out of it.
    while (!Statements.empty())
        (*Statements.begin())->Release();
    if (std::exchange(m_loggedOn, false))
        Library.SessionEnd(Service, Error, m_session, mode::Default);
    if (std::exchange(m_attached, false))
        Library.ServerDetach(m_server, Error, mode::Default);
}

// Does not take m_mutex, which the thread in the running call holds: waiting for it would delay
// the break until the call was over. It has its own error handle, as Error belongs to that call.
void TConnection::Break()
{
    // A break between two calls would end the next one.
    const std::lock_guard lock(m_callMutex);
    if (m_inCall)
        Library.Break(Service, m_breakError);
}

void TConnection::SetCallTimeout(quint32 milliseconds)
{
    const TLock lock = Lock();
    // An older client refuses the attribute, and then calls simply wait, as they always did.
    Library.AttrSet(Service, handle::Service, &milliseconds, 0, attribute::CallTimeout, Error);
}

bool TConnection::IdleFor(std::chrono::seconds time) const
{
    return std::chrono::steady_clock::now() - m_lastCall.load() >= time;
}

std::optional<EOracleError> TConnection::Ping()
{
    const TLock lock = Lock();
    // With OnLost set aside, Check() still marks the connection closed but notifies nobody.
    // Putting it back does not make up for that later, as m_open is then already false.
    const auto onLost = std::exchange(OnLost, nullptr);
    const auto restore = qScopeGuard([&] { OnLost = onLost; });
    try {
        Call([&] { return Library.Ping(Service, Error, mode::Default); });
        return std::nullopt;
    } catch (const EOracleError& error) {
        if (!error.IsConnectionLost())
            throw;
        return error;
    }
}

Status TConnection::Call(const std::function<Status()>& call)
{
    const auto setInCall = [this](bool inCall) {
        const std::lock_guard lock(m_callMutex);
        m_inCall = inCall;
    };
    setInCall(true);
    // Runs after Check(), also when that throws, so a failed call too resets the flag and restarts
    // the idle time.
    const auto reset = qScopeGuard([&] {
        setInCall(false);
        m_lastCall = std::chrono::steady_clock::now();
    });
    return Check(call());
}

Status TConnection::Check(Status status)
{
    if (status >= Success)
        return status;
    const EOracleError error =
        status == oci::Error ? LastError() : EOracleError(0, Tr("The Oracle client answered with status %d.", status));
    // The order matters: an ordinary error leaves m_open alone, and the exchange lets only the
    // first loss reach OnLost. During the logon m_open is still false, so a loss there is only
    // thrown.
    if (error.IsConnectionLost() && m_open.exchange(false) && OnLost)
        OnLost(error);
    throw error;
}

EOracleError TConnection::LastError() const
{
    // Zeroed, and one byte is held back from the client, so at most 8191 bytes are filled and the
    // text stays terminated.
    std::array<char, 8192> text{};
    qint32 code = 0;
    Library.ErrorGet(Error, 1, nullptr, &code, text.data(), text.size() - 1, handle::Error);
    return {code, QString::fromUtf8(text.data()).trimmed()};
}

} // namespace quillon::oci
