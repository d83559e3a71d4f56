/*
 * Opens an SSH session that is ready to carry a tunnel. OpenSshSession connects, has the server's
 * key checked against the known hosts, and logs in with a key file or a password; the helpers
 * report trouble by throwing, and the owning pointer then closes the session. The order matters:
 * the password must not leave before the server is known to be the right one.
 */
#include "server/tunnel/ssh_session.h"

#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "metadata/database/tunnel_options.h"
#include "server/tunnel/ssh_library.h"

#include <QFile>
#include <QScopeGuard>

#include <fcntl.h>

namespace quillon {
namespace {

// A long, because libssh reads this option through a pointer to long.
constexpr long TimeoutSeconds = 30;

QString UserKnownHostsFileName()
{
    return QDir::homePath() + "/.ssh/known_hosts";
}

QString ErrorOf(ssh_session session)
{
    return QString::fromUtf8(Ssh().ssh_get_error(session));
}

void Connect(ssh_session session, const TTunnelOptions& options)
{
    const QByteArray host = options.SSHHostName->trimmed().toUtf8();
    const QByteArray user = options.SSHUserName->toUtf8();
    const QByteArray ownHosts = QFile::encodeName(GetKnownHostsFileName());
    const QByteArray userHosts = QFile::encodeName(UserKnownHostsFileName());
    const int port = options.SSHPort;
    const int noDelay = 1;
    // The registration alone says where to connect; a configuration file could even run commands.
    const bool readConfiguration = false;
    // The values go to libssh as untyped pointers, so each variable must have the type that its
    // option expects. A null user makes libssh take the name of the local account. Accepted keys
    // are written to the file set as KNOWNHOSTS, which is why the program's own file stands there
    // and the user's is the global one.
    const std::pair<ssh_options_e, const void*> settings[] = {
        {SSH_OPTIONS_PROCESS_CONFIG, &readConfiguration},
        {SSH_OPTIONS_HOST, host.constData()},
        {SSH_OPTIONS_PORT, &port},
        {SSH_OPTIONS_USER, user.isEmpty() ? nullptr : user.constData()},
        {SSH_OPTIONS_TIMEOUT, &TimeoutSeconds},
        {SSH_OPTIONS_NODELAY, &noDelay},
        {SSH_OPTIONS_KNOWNHOSTS, ownHosts.constData()},
        {SSH_OPTIONS_GLOBAL_KNOWNHOSTS, userHosts.constData()},
    };
    const bool set = std::ranges::all_of(settings, [session](const auto& setting) {
        return Ssh().ssh_options_set(session, setting.first, setting.second) == SSH_OK;
    });
    if (!set || Ssh().ssh_connect(session) != SSH_OK)
        throw ETunnelError(
            Tr("Cannot connect to the SSH server %s:%d. %s", options.SSHHostName.Get(), port, ErrorOf(session)));
    // A program that we start must not keep the connection open.
    ::fcntl(Ssh().ssh_get_fd(session), F_SETFD, FD_CLOEXEC);
}

QString Fingerprint(ssh_session session)
{
    ssh_key key = nullptr;
    unsigned char* hash = nullptr;
    size_t length = 0;
    // Set up before the calls that fill the two pointers, so that both are released on the throw
    // as well.
    const auto release = qScopeGuard([&] {
        Ssh().ssh_clean_pubkey_hash(&hash);
        Ssh().ssh_key_free(key);
    });
    if (Ssh().ssh_get_server_publickey(session, &key) != SSH_OK
        || Ssh().ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK)
        throw ETunnelError(ErrorOf(session));
    // The 32 bytes of a SHA-256 hash make 44 Base64 characters, of which the last is padding.
    // Without it the 43 left look as OpenSSH prints them, so the user can compare.
    const QByteArray bytes(reinterpret_cast<const char*>(hash), static_cast<qsizetype>(length));
    return Format("%s SHA256:%s", Ssh().ssh_key_type_to_char(Ssh().ssh_key_type(key)),
                  QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals)));
}

void CheckHostKey(ssh_session session, const QString& host)
{
    switch (Ssh().ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK:
        return;
    case SSH_KNOWN_HOSTS_CHANGED:
    // The host is known, but with a key of another type. That is refused like a changed key, not
    // offered as a new one.
    case SSH_KNOWN_HOSTS_OTHER:
        throw ETunnelError(
            Tr("The key of the SSH server %s has changed, so somebody may be listening in. It is now\r\n%s\r\n"
               "If that is right, remove the server's line from %s or %s.",
               host, Fingerprint(session), GetKnownHostsFileName(), UserKnownHostsFileName()));
    case SSH_KNOWN_HOSTS_ERROR:
        throw ETunnelError(ErrorOf(session));
    // No known hosts file yet: the same question as for an unknown host.
    case SSH_KNOWN_HOSTS_NOT_FOUND:
    case SSH_KNOWN_HOSTS_UNKNOWN:
        break;
    }
    if (!ConfirmYesNo(
            Tr("The SSH server %s is not known yet. The fingerprint of its key is\r\n%s\r\nTrust this server?", host,
               Fingerprint(session))))
        throw EAbort();
    // The folder may not exist at the first tunnel, and the file could not be written then.
    ForceDirectories(GetConfigFolder());
    if (Ssh().ssh_session_update_known_hosts(session) != SSH_OK)
        throw ETunnelError(ErrorOf(session));
}

int LogInWithKey(ssh_session session, const TTunnelOptions& options)
{
    ssh_key key = nullptr;
    const auto release = qScopeGuard([&] { Ssh().ssh_key_free(key); });
    if (Ssh().ssh_pki_import_privkey_file(QFile::encodeName(options.SSHKeyFile).constData(),
                                          options.SSHPassword.toUtf8().constData(), nullptr, nullptr, &key)
        != SSH_OK) {
        throw ETunnelError(
            Tr("Cannot read the private key \"%s\". If it has a passphrase, enter that as the SSH password.",
               options.SSHKeyFile.Get()));
    }
    return Ssh().ssh_userauth_publickey(session, nullptr, key);
}

int LogInWithPassword(ssh_session session, const QByteArray& password)
{
    // A server that wants no proof lets the user in here. Otherwise this request is what makes it
    // name its methods, which ssh_userauth_list needs.
    int result = Ssh().ssh_userauth_none(session, nullptr);
    if (result != SSH_AUTH_DENIED)
        return result;
    if ((Ssh().ssh_userauth_list(session, nullptr) & SSH_AUTH_METHOD_PASSWORD) != 0)
        return Ssh().ssh_userauth_password(session, nullptr, password.constData());

    // Many servers ask for the password only in a dialogue. It answers the first question and no other.
    constexpr int MaxRounds = 5;
    bool answered = false;
    result = Ssh().ssh_userauth_kbdint(session, nullptr, nullptr);
    // A round may bring no question, only a text, and then just goes on. The limit stops a server
    // that never finishes; the result is then still SSH_AUTH_INFO, which the caller treats as a
    // refusal.
    for (int round = 0; result == SSH_AUTH_INFO && round < MaxRounds; ++round) {
        if (const int questions = Ssh().ssh_userauth_kbdint_getnprompts(session); questions > 0) {
            // exchange returns the old value: false at the first question, which is answered, and
            // true at a second, which ends the login.
            if (questions > 1 || std::exchange(answered, true))
                return SSH_AUTH_DENIED;
            Ssh().ssh_userauth_kbdint_setanswer(session, 0, password.constData());
        }
        // Sends the answer and fetches the next round or the verdict.
        result = Ssh().ssh_userauth_kbdint(session, nullptr, nullptr);
    }
    return result;
}

} // namespace

void TSshSessionCloser::operator()(ssh_session_struct* session) const
{
    // A session that never connected, or has lost its connection, is only freed.
    if (Ssh().ssh_is_connected(session))
        Ssh().ssh_disconnect(session);
    Ssh().ssh_free(session);
}

TSshSession OpenSshSession(const TTunnelOptions& options)
{
    TSshSession session(Ssh().ssh_new());
    if (!session)
        throw std::bad_alloc();
    Connect(session.get(), options);
    CheckHostKey(session.get(), options.SSHHostName);
    const int result = options.SSHUseKeyFile ? LogInWithKey(session.get(), options)
                                             : LogInWithPassword(session.get(), options.SSHPassword.toUtf8());
    // A partial success, where the server wants a further method, counts as a refusal too.
    if (result != SSH_AUTH_SUCCESS) {
        throw ETunnelError(Tr("The SSH server %s refused the login of \"%s\". %s", options.SSHHostName.Get(),
                              options.SSHUserName.Get(), ErrorOf(session.get())));
    }
    return session;
}

QString GetKnownHostsFileName()
{
    return GetConfigFolder() + "known_hosts";
}

} // namespace quillon
