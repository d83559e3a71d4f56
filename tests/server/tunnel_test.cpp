/*
 * Runs the SSH tunnel against real servers on the loopback interface. A TListener hands each
 * connection to a function on its own thread; one listener starts sshd on the socket, another
 * plays the database service and returns what it gets in upper case. Bytes thus go from Exchange
 * to the tunnel's local port, through sshd to the service, and back the same way. The fixture
 * writes the keys, the sshd configuration and tnsnames.ora to a temporary folder, and a test that
 * needs other conditions changes these or the options before it connects.
 */
#include "foundation/format.h"
#include "foundation/support/scripted_messages.h"
#include "metadata/support/metadata_test.h"
#include "platform/runtime_folder.h"
#include "server/hooks.h"
#include "server/tunnel/ssh_session.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <future>
#include <list>
#include <thread>

#include <libssh/server.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon::test {
namespace {

// Port and address are put in network byte order. Port 0 lets the kernel choose a free one when
// the address is bound.
sockaddr_in Loopback(int port)
{
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)},
            .sin_zero = {}};
}

/// Serves each connection to a free port of 127.0.0.1 on a thread of its own.
class TListener {
public:
    // Binding, listening and reading back the chosen port are done before the thread starts. Port
    // is therefore valid once the constructor returns, and a client can connect even if the thread
    // has not reached accept yet, as the kernel queues it.
    explicit TListener(std::function<void(int socket)> serve)
    {
        sockaddr_in address = Loopback(0);
        socklen_t size = sizeof(address);
        auto* general = reinterpret_cast<sockaddr*>(&address);
        EXPECT_TRUE(::bind(m_socket, general, size) == 0 && ::listen(m_socket, 8) == 0
                    && ::getsockname(m_socket, general, &size) == 0);
        Port = ntohs(address.sin_port);
        m_thread = std::jthread([this, serve] {
            // The list belongs to the accepting thread. When accept fails, the loop ends and the
            // list joins its threads, so the listener is gone only after each serve function has
            // returned.
            std::list<std::jthread> connections;
            // Close-on-exec matters because some listeners start sshd: a child that inherited the
            // socket of another connection would hold it open, and the other side would not see
            // its end.
            for (int socket; (socket = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                connections.emplace_back([serve, socket] { serve(TFileDescriptor(socket)); });
        });
    }
    // Shutting the socket down wakes the thread that blocks in accept. Only then can the join that
    // follows, when m_thread is destroyed, come to an end.
    ~TListener() { ::shutdown(m_socket, SHUT_RDWR); }

    int Port;

private:
    // Must stay declared before m_thread: members are destroyed in reverse, so the thread is
    // joined while the socket it uses is still open.
    TFileDescriptor m_socket{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    std::jthread m_thread;
};

QByteArray Receive(int socket, qsizetype limit)
{
    QByteArray bytes(limit, Qt::Uninitialized);
    // A closed connection gives 0 and an error -1. Both leave an empty array, which is what the
    // reading loops stop at.
    bytes.truncate(::recv(socket, bytes.data(), static_cast<size_t>(limit), 0));
    return bytes;
}

// Without MSG_NOSIGNAL, writing to a connection that the other side has closed would raise SIGPIPE
// and end the whole test program.
void Send(int socket, const QByteArray& bytes)
{
    ::send(socket, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
}

/// Sends the bytes to a local port and reads until the other side closes; a slow reader takes little at a time.
QByteArray Exchange(int port, const QByteArray& request, bool slowly = false)
{
    const TFileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Also serves as the size of the receive buffer for a slow reader, so the buffer soon fills
    // and the data has to wait further up, in the tunnel.
    const int chunkSize = slowly ? 4096 : 65536;
    if (slowly)
        ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &chunkSize, sizeof(chunkSize));
    const sockaddr_in address = Loopback(port);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return "refused";
    // Sending has its own thread because the answer starts before the request is complete: with
    // large data, both directions would fill their buffers and each side would wait for the other.
    // Shutting down the sending half tells the service that the request has ended, upon which it
    // closes and the loop below finishes.
    const std::jthread sender([&] {
        Send(socket, request);
        ::shutdown(socket, SHUT_WR);
    });
    QByteArray answer;
    for (QByteArray chunk; !(chunk = Receive(socket, chunkSize)).isEmpty();) {
        answer += chunk;
        if (slowly)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return answer;
}

/// A registration that leads through OpenSSH's server, started for each connection, to a service that shouts back.
class Tunnel : public testing::Test {
protected:
    Tunnel()
    {
        // As root, the server insists on this empty folder.
        if (::geteuid() == 0)
            QDir().mkpath("/run/sshd");
        // The host key has no passphrase since sshd must read it unattended. The user's key has
        // one, so that the tests cover unlocking it; its public half is itself the list of
        // authorized keys.
        MakeKey("host");
        MakeKey("user", "open sesame");
        WriteBytes(
            Folder.filePath("sshd_config"),
            Format(
                "HostKey %s\nAuthorizedKeysFile %s\nStrictModes no\nUsePAM no\nPasswordAuthentication no\nLogLevel QUIET\n",
                Folder.filePath("host"), Folder.filePath("user.pub"))
                .toUtf8());
        qputenv("TNS_ADMIN", Folder.path().toUtf8());
        DefineService(Shouter.Port);

        RegisterSandbox(Database, Sandbox);
        Options.TunnelType = TTunnelType::ttSSH;
        Options.SSHHostName = "127.0.0.1";
        Options.SSHPort = Sshd.Port;
        Options.SSHUserName = ::getpwuid(::geteuid())->pw_name;
        Options.SSHUseKeyFile = true;
        Options.SSHKeyFile = Folder.filePath("user");
        Options.SSHPassword = "open sesame";
        Messages.Answers = {ModalResult::Yes};
        InstallServerHooks();
    }

    void MakeKey(const QString& name, const QString& passphrase = {})
    {
        // ssh-keygen asks before it overwrites a file, and a test makes the host key a second
        // time. A single round of key derivation (-a 1) keeps the tests quick.
        QFile::remove(Folder.filePath(name));
        RunProgram("ssh-keygen", {"-q", "-t", "ed25519", "-a", "1", "-N", passphrase, "-f", Folder.filePath(name)});
    }

    void DefineService(int port)
    {
        WriteBytes(Folder.filePath("tnsnames.ora"),
                   Format("ORCL = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = 127.0.0.1)(PORT = %d))"
                          " (CONNECT_DATA = (SERVICE_NAME = ORCL)))\n",
                          port)
                       .toUtf8());
    }

    void RunSshd(int socket) const
    {
        // With -i, sshd serves the one connection on its standard input and output and then exits.
        // Both are duplicates of the socket, which stay open over exec although the original is
        // marked close-on-exec. Waiting for the process keeps the listener's thread, and with it
        // the socket, in place until sshd is done.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, socket, STDOUT_FILENO);
        const QByteArray configuration = Folder.filePath("sshd_config").toUtf8();
        const char* arguments[] = {"/usr/sbin/sshd", "-i", "-f", configuration.constData(), nullptr};
        pid_t process = 0;
        const int error =
            posix_spawn(&process, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(error, 0);
        ::waitpid(process, nullptr, 0);
    }

    // The local port appears only within the connect string that the tunnel offers; without a
    // match the result is 0.
    static int PortOf(const ITunnel& tunnel)
    {
        return QRegularExpression(R"(HOST = LOCALHOST\)\(PORT = (\d+))")
            .match(tunnel.ConnectString())
            .captured(1)
            .toInt();
    }

    QString ConnectError()
    {
        EXPECT_FALSE(Database.Connect());
        return Database.LastConnectError;
    }

    // The order of these members counts. They are destroyed from the last to the first, so the
    // database lets go of its connections before Sshd and then Shouter wait for their threads, and
    // the folder with the keys and configuration goes last.
    QTemporaryDir Folder;
    TListener Shouter{[](int socket) {
        for (QByteArray chunk; !(chunk = Receive(socket, 65536)).isEmpty();)
            Send(socket, chunk.toUpper());
    }};
    TListener Sshd{[this](int socket) { RunSshd(socket); }};
    TScriptedMessages Messages;
    TSandboxDatabase Sandbox;
    TOraDatabase Database;
    TTunnelOptions& Options = Database.TunnelOptions;
};

/// The addresses, in the kernel's hexadecimal, on which a socket of this machine listens at the port.
QStringList ListeningAddresses(int port)
{
    QFile table("/proc/net/tcp");
    EXPECT_TRUE(table.open(QIODevice::ReadOnly));
    QStringList addresses;
    const QString listening = "0A";
    for (const QByteArray& line : table.readAll().split('\n').mid(1)) {
        const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        if (fields.size() > 3 && fields[3] == listening && fields[1].section(u':', 1).toInt(nullptr, 16) == port)
            addresses << fields[1].section(u':', 0, 0);
    }
    return addresses;
}

TEST_F(Tunnel, CarriesSeveralConnectionsBothWaysUntilItIsFreed)
{
    auto tunnel = OpenDatabaseTunnel(Database);
    const int port = PortOf(*tunnel);
    EXPECT_EQ(Exchange(port, "hello"), "HELLO");
    // Only programs of this machine reach the tunnel.
    EXPECT_EQ(ListeningAddresses(port), QStringList{"0100007F"});

    QByteArray large; // more than the windows of SSH hold
    // Running numbers make each stretch of the data different, so blocks lost, repeated or swapped
    // on the way show up in the comparison.
    for (int number = 0; large.size() < 6'000'000; ++number)
        large += "row " + QByteArray::number(number);
    auto first = std::async(std::launch::async, Exchange, port, large, false);
    // The extra byte in front shifts this stream against the first, so data that strayed between
    // the two connections would be noticed.
    auto second = std::async(std::launch::async, Exchange, port, "x" + large, false);
    // EXPECT_TRUE instead of EXPECT_EQ, which would print megabytes on failure.
    EXPECT_TRUE(first.get() == large.toUpper());
    EXPECT_TRUE(second.get() == "X" + large.toUpper());
    // What a slow reader has not taken yet waits for it.
    const QByteArray slow = Exchange(port, large, true);
    EXPECT_EQ(slow.size(), large.size());
    EXPECT_TRUE(slow == large.toUpper());

    tunnel.reset();
    EXPECT_EQ(Exchange(port, "hello"), "refused");
}

TEST_F(Tunnel, ClosesItsConnectionsWhenTheServerIsLost)
{
    // A promise takes a value once, so this listener is good for a single connection to sshd.
    std::promise<int> serverSocket;
    const TListener mortal([&](int socket) {
        serverSocket.set_value(socket);
        RunSshd(socket);
    });
    Options.SSHPort = mortal.Port;
    const auto tunnel = OpenDatabaseTunnel(Database);

    ::shutdown(serverSocket.get_future().get(), SHUT_RDWR);

    // What counts is that Exchange returns at all. Whether it is refused or gets an empty answer
    // depends on how far the tunnel has got in closing down.
    EXPECT_NE(Exchange(PortOf(*tunnel), "hello"), "HELLO");
}

TEST_F(Tunnel, ServesTheFirstConnectionAlsoWhenTheServiceHasClosedTheOneOpenedAhead)
{
    // The service drops the connection that the tunnel opens when it starts, as one does that times out idle ones.
    std::atomic<int> connections = 0;
    const TListener service([&](int socket) {
        if (connections++ == 0)
            return;
        for (QByteArray chunk; !(chunk = Receive(socket, 65536)).isEmpty();)
            Send(socket, chunk.toUpper());
    });
    DefineService(service.Port);
    const auto tunnel = OpenDatabaseTunnel(Database);
    // Waits up to a second, 100 times 10 ms, for the connection opened ahead to reach the service.
    for (int wait = 0; wait < 100 && connections == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Time for the tunnel to see the close, also on a busy machine.
    std::this_thread::sleep_for(std::chrono::seconds(2));

    EXPECT_EQ(Exchange(PortOf(*tunnel), "hello"), "HELLO");
}

TEST_F(Tunnel, AsksOnceAboutAnUnknownHostKeyAndRefusesAChangedOne)
{
    Messages.Answers = {ModalResult::No, ModalResult::Yes};
    // An empty error: declining the key is the user's own choice and is not reported as a failure.
    EXPECT_EQ(ConnectError(), "");
    // The fingerprint stands as the key's tools write it, on a line of its own after the key's type.
    const auto fingerprint = [&] {
        // The second field of the tool's line is the fingerprint. This is a function because the
        // host key is replaced further down.
        return RunProgram("ssh-keygen", {"-lf", Folder.filePath("host.pub")}).section(u' ', 1, 1) + "\r\n";
    };
    EXPECT_THAT(Messages.Texts().value(0), testing::AllOf(Contains(" " + fingerprint()), Contains("\r\nssh-")));

    // Only one Yes is left in the queue, so the second round succeeds only if the accepted key was
    // remembered.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(Database.Connect()) << Database.LastConnectError;
        EXPECT_THAT(Database.GetSession().Logon.LogonDatabase, Contains("LOCALHOST"));
        Database.Disconnect();
    }

    MakeKey("host");
    EXPECT_THAT(ConnectError(), testing::AllOf(Contains("has changed"), Contains(" " + fingerprint())));
    // Two messages are the question declined and the question accepted; a changed key is refused
    // without asking.
    EXPECT_EQ(Messages.Shown.size(), 2u);
}

TEST_F(Tunnel, SaysWhichStepFailed)
{
    // Each change makes an earlier step fail than the one before, so no option has to be put back:
    // reaching the service, login, reading the key, reaching the SSH server, finding the net
    // service, and finally the kind of tunnel.
    const int deadPort = 1;
    DefineService(deadPort);
    EXPECT_THAT(ConnectError(), Contains("cannot reach 127.0.0.1:1."));
    // The passphrase is the same, so this key can be read, but it is not the one in the server's
    // list.
    MakeKey("stranger", "open sesame");
    Options.SSHKeyFile = Folder.filePath("stranger");
    EXPECT_THAT(ConnectError(), Contains("refused the login"));
    Options.SSHPassword = "";
    EXPECT_THAT(ConnectError(), Contains("Cannot read the private key"));
    Options.SSHPort = deadPort;
    EXPECT_THAT(ConnectError(), Contains("Cannot connect to the SSH server"));
    Database.Name = "db:1521/pdb";
    EXPECT_EQ(ConnectError(),
              "Only TCP/IP net services that are defined in tnsnames.ora file can be forwarded via SSH");
    Options.TunnelType = TTunnelType::ttHTTP;
    EXPECT_THAT(ConnectError(), Contains("HTTP tunnel is not supported"));
}

/// An SSH server that only checks a password, offered by one method.
void CheckPassword(int socket, const QByteArray& hostKey, int method)
{
    ssh_bind bind = ssh_bind_new();
    ssh_session session = ssh_new();
    ssh_bind_options_set(bind, SSH_BIND_OPTIONS_HOSTKEY, hostKey.constData());
    // The session gets a duplicate because it closes its descriptor when freed, while the listener
    // still owns the original.
    if (ssh_bind_accept_fd(bind, session, ::dup(socket)) == SSH_OK && ssh_handle_key_exchange(session) == SSH_OK) {
        for (ssh_message message; (message = ssh_message_get(session)); ssh_message_free(message)) {
            const bool offered =
                ssh_message_type(message) == SSH_REQUEST_AUTH && ssh_message_subtype(message) == method;
            const char* prompt = "Password:";
            char echo = 0;
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            if (offered && method == SSH_AUTH_METHOD_INTERACTIVE && !ssh_message_auth_kbdint_is_response(message)) {
                // The interactive method takes two messages: the first is answered with the
                // prompt, and the password comes in the next. An echo of 0 asks the client not to
                // show what is typed.
                ssh_message_auth_interactive_request(message, "", "", 1, &prompt, &echo);
            } else if (offered
                       && qstrcmp("sécret", method == SSH_AUTH_METHOD_PASSWORD
                                                ? ssh_message_auth_password(message)
                                                : ssh_userauth_kbdint_getanswer(session, 0))
                              == 0) {
                ssh_message_auth_reply_success(message, 0);
            } else {
                // Anything else, a wrong password included, is refused with the one accepted
                // method named, so that the client knows what to try.
                ssh_message_auth_set_methods(message, method);
                ssh_message_reply_default(message);
            }
            QT_WARNING_POP
        }
    }
    ssh_free(session);
    ssh_bind_free(bind);
}

TEST_F(Tunnel, LogsInWithAPassword)
{
    Options.SSHUseKeyFile = false;
    for (const int method : {SSH_AUTH_METHOD_PASSWORD, SSH_AUTH_METHOD_INTERACTIVE}) {
        const TListener server([&](int socket) { CheckPassword(socket, Folder.filePath("host").toUtf8(), method); });
        Messages.Answers = {ModalResult::Yes};
        Options.SSHPort = server.Port;
        Options.SSHPassword = "wrong";
        EXPECT_THROW(OpenSshSession(Options), ETunnelError);
        // The server compares bytes, so the accented letter also checks that the password is sent
        // in UTF-8.
        Options.SSHPassword = "sécret";
        EXPECT_NO_THROW(OpenSshSession(Options));
    }
}

} // namespace
} // namespace quillon::test
