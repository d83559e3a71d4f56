// Logging on and off, and the other calls on a whole connection.

#include "sandbox/engine/home.h"
#include "sandbox/oci/handles.h"

using namespace quillon::sandbox;

namespace {

constexpr ub4 SysdbaMode = 0x2;
constexpr ub4 SysoperMode = 0x4;
constexpr ub4 AuthenticateMode = 0x8;
constexpr ub4 PasswordCredentials = 1;

// Commit and rollback go the same way as any SQL text, with an empty set of variables. A missing
// session is thrown inside Guarded and so becomes a return code.
int RunStatement(TServiceHandle* service, TErrorHandle* error, const char* sql)
{
    return Guarded(error, [&] {
        TVariables none;
        service->Session().Execute(TSqlText(sql), none);
    });
}

/// Of a service context or of a server.
TServerHandle* ServerOf(THandle* handle)
{
    // A handle of another kind, or a null one, ends up as null, and so does a service to which no
    // server has been set. Callers have to test the result.
    const auto* service = dynamic_cast<TServiceHandle*>(handle);
    return service ? service->Server : dynamic_cast<TServerHandle*>(handle);
}

// The reference is to the pointer inside the server handle, so it must not be used after
// OCIServerDetach resets it.
const std::shared_ptr<TDatabase>& DatabaseOf(THandle* handle)
{
    const TServerHandle* server = ServerOf(handle);
    if (!server || !server->Database)
        throw EServerError(Ora::NotConnected);
    return server->Database;
}

int BeginSession(TServiceHandle* service, TErrorHandle* error, TUserHandle* user, ub4 mode,
                 const std::string* newPassword)
{
    using Role = TSession::Role;
    // When both bits are set, SYSDBA wins.
    const Role role = mode & SysdbaMode ? Role::Sysdba : mode & SysoperMode ? Role::Sysoper : Role::Normal;
    // Logging on comes before any change to the handles: if it throws, the stored password and the
    // service stay as they were.
    user->Session = TSession::LogOn(DatabaseOf(service), user->Name, user->Password, role, newPassword);
    if (newPassword)
        user->Password = *newPassword;
    // The user handle keeps the session alive, and the server handle only refers to it weakly.
    // That lets OCIBreak and OCIServerDetach find the session without prolonging its life.
    service->Server->Session = user->Session;
    service->User = user;
    // The session is already in place when a warning is reported, so the caller is logged on
    // although the result is not plain success.
    if (const auto& warning = user->Session->LogonWarning)
        return Report(error, *warning, SuccessWithInfo);
    return Success;
}

} // namespace

TSession& TServiceHandle::Session() const
{
    // Throws instead of returning null, so the calls of this interface have to use it inside
    // Guarded.
    if (!User || !User->Session)
        throw EServerError(Ora::NotConnected);
    return *User->Session;
}

extern "C" {

int OCIServerAttach(TServerHandle* server, TErrorHandle* error, const char* name, sb4 length, ub4)
{
    return Guarded(error, [&] { server->Database = Connect(TextOf(name, length)); });
}

int OCIServerDetach(TServerHandle* server, TErrorHandle*, ub4)
{
    // A session that is still connected is told of the loss before the server handle gives up its
    // share of the database.
    if (const auto session = server->Session.lock(); session && session->IsConnected())
        session->Lose();
    server->Database.reset();
    return Success;
}

int OCISessionBegin(TServiceHandle* service, TErrorHandle* error, TUserHandle* user, ub4 credentials, ub4 mode)
{
    return Guarded(error, [&] {
        // The server refuses a logon by password that gives none before it looks the user up.
        if (credentials == PasswordCredentials && user->Password.empty())
            throw EServerError(Ora::NullPassword);
        return BeginSession(service, error, user, mode, nullptr);
    });
}

int OCIPasswordChange(TServiceHandle* service, TErrorHandle* error, const char* name, ub4 nameLength,
                      const char* oldPassword, ub4 oldLength, const char* newPassword, ub4 newLength, ub4 mode)
{
    return Guarded(error, [&]() -> int {
        // Without OCI_AUTH the session of the service context changes its own password.
        TUserHandle* user = service ? service->User : nullptr;
        // Applies to both ways of changing a password. A first logon needs the user handle set on
        // the service beforehand through OCIAttrSet, as BeginSession sets it only after success.
        if (!user)
            throw EServerError(Ora::NotConnected);
        const std::string changed = TextOf(newPassword, newLength);
        if (!(mode & AuthenticateMode)) {
            // Logging on with the old password is what carries out the change. The session this
            // returns is dropped, and the one in the service context goes on.
            TSession::LogOn(DatabaseOf(service), service->Session().User, TextOf(oldPassword, oldLength),
                            TSession::Role::Normal, &changed);
            return Success;
        }
        // The old password is stored because BeginSession logs on with what the user handle holds;
        // once that succeeds, it puts the new one there.
        user->Name = TextOf(name, nameLength);
        user->Password = TextOf(oldPassword, oldLength);
        return BeginSession(service, error, user, mode, &changed);
    });
}

int OCISessionEnd(TServiceHandle* service, TErrorHandle* error, TUserHandle*, ub4)
{
    return Guarded(error, [&] { service->Session().LogOff(); });
}

int OCITransCommit(TServiceHandle* service, TErrorHandle* error, ub4)
{
    return RunStatement(service, error, "COMMIT");
}

int OCITransRollback(TServiceHandle* service, TErrorHandle* error, ub4)
{
    return RunStatement(service, error, "ROLLBACK");
}

int OCIPing(TServiceHandle* service, TErrorHandle* error, ub4)
{
    // The action is empty: the round trip is made for its own sake, and its failure becomes the
    // result.
    return Guarded(error, [&] { service->Session().RoundTrip([] {}); });
}

int OCIBreak(THandle* handle, TErrorHandle*)
{
    const TServerHandle* server = ServerOf(handle);
    if (!server)
        return InvalidHandle;
    // Taking a shared pointer keeps the session alive while it is interrupted. Without a session
    // there is nothing to stop, and the call still succeeds.
    if (const auto session = server->Session.lock())
        session->Break();
    return Success;
}

int OCIReset(THandle*, TErrorHandle*)
{
    return Success;
}

int OCIServerRelease(THandle* handle, TErrorHandle* error, char* buffer, ub4 size, ub1, ub4* version)
{
    return Guarded(error, [&] {
        TDatabase& database = *DatabaseOf(handle);
        // Held while both the text and the number of the version are read, so that they agree.
        const TLock lock(database);
        CopyTerminated("Oracle Database Sandbox Release " + database.VersionText() + " - Production", buffer, size);
        const auto [major, minor, update, patch, port] = database.Version;
        // The layout of the packed number changed with release 18. In hexadecimal, 19.3.0.0.0
        // gives 13030000 with the second part shifted by 16, and 11.2.0.4.0 gives 0B200400 with it
        // shifted by 20.
        Put(version, major >= 18 ? major << 24 | minor << 16 | update << 12 | patch << 4 | port
                                 : major << 24 | minor << 20 | update << 12 | patch << 8 | port);
    });
}

int OCIServerRelease2(THandle* handle, TErrorHandle* error, char* buffer, ub4 size, ub1 type, ub4* version, ub4)
{
    return OCIServerRelease(handle, error, buffer, size, type, version);
}

int OCIServerVersion(THandle* handle, TErrorHandle* error, char* buffer, ub4 size, ub1 type)
{
    // Passes null for the packed version, so Put has to accept a null target.
    return OCIServerRelease(handle, error, buffer, size, type, nullptr);
}

/// Nothing is ever stored in a context: only pools of sessions do that.
int OCIContextGetValue(THandle*, TErrorHandle*, ub1*, ub1, void** value)
{
    *value = nullptr;
    return Success;
}
}
