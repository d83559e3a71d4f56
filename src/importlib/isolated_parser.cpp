/*
 * Forks a child that runs the parser and sends its records through a pipe. A message is a qint64
 * size followed by a QDataStream block with a kind and a list of values. The child gathers records
 * into larger writes, and Next() takes them out one by one. Finished or Failed is the last
 * message; a pipe that ends before it means that the child died. The destructor kills and reaps
 * the child, however far it has come.
 */
#include "importlib/isolated_parser.h"

#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "importlib/import_messages.h"

#include <QDataStream>
#include <QtEndian>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon {
namespace {

enum MessageKind : quint8 { Record, Finished, Failed };

constexpr qsizetype BlockSize = 64 * 1024;
// The first number after the standard streams, so that closefrom can close all that follow.
constexpr int ChildPipe = STDERR_FILENO + 1;
constexpr rlim_t FurtherMemory = rlim_t(4) << 30;
/// A child that is stuck without using the processor is given up after this time.
constexpr int LongestSilenceMilliseconds = 10 * 60 * 1000;

[[noreturn]] void ThrowParserDied()
{
    throw EDamagedSource(Tr("Its content is damaged"));
}

// RLIMIT_AS counts the whole address space, including what the child got from its parent, so the
// allowance is added to the present size. The first number in statm is that size in pages: 50,000
// pages of 4096 bytes give 204,800,000 bytes plus the 4 GiB.
void LimitMemory()
{
    char text[64]{};
    const int file = open("/proc/self/statm", O_RDONLY);
    if (file >= 0 && read(file, text, sizeof text - 1) > 0) {
        const rlim_t bytes = strtoull(text, nullptr, 10) * sysconf(_SC_PAGESIZE) + FurtherMemory;
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
    }
    close(file);
}

/// Leaves the child its pipe and no other file, and lets it die quietly.
void Confine(int pipe)
{
    // The pipe must be moved before the rest is closed. The child's copy of the reading end goes
    // too, so a write fails once the parent has closed its own.
    dup2(pipe, ChildPipe);
    closefrom(ChildPipe + 1);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    // Handlers inherited from the program must not run in the child. With the default action
    // SIGPROF ends it when its time is used up, and SIGPIPE when nobody reads any more.
    for (const int number : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGPIPE, SIGPROF})
        signal(number, SIG_DFL);
    const rlimit noCore{};
    setrlimit(RLIMIT_CORE, &noCore);
    LimitMemory();
    // What the program does when it exits is not for the child, should the parser call exit().
    atexit([] { _exit(1); });
}

[[noreturn]] void RunChild(int pipe, const std::function<void(const TIsolatedParser::TSend&)>& parse, int seconds)
{
    Confine(pipe);
    // The timer counts processor time, so waiting for a full pipe costs nothing. Each message
    // starts it anew, and with no interval it fires once.
    const itimerval allowance{{}, {seconds, 0}};
    QByteArray pending;
    const auto send = [&](MessageKind kind, const QVariantList& values) {
        setitimer(ITIMER_PROF, &allowance, nullptr);
        QByteArray message;
        QDataStream(&message, QIODevice::WriteOnly) << quint8(kind) << values;
        const qint64 size = message.size();
        pending.append(reinterpret_cast<const char*>(&size), sizeof size).append(message);
        // Records wait until more than a block has gathered. The last message has a limit of 0 and
        // so flushes everything.
        while (pending.size() > (kind == Record ? BlockSize : 0)) {
            const ssize_t written = write(ChildPipe, pending.constData(), pending.size());
            if (written < 0 && errno != EINTR)
                _exit(1);
            pending.remove(0, std::max<ssize_t>(written, 0));
        }
    };
    setitimer(ITIMER_PROF, &allowance, nullptr);
    try {
        parse([&](const QVariantList& record) { send(Record, record); });
        send(Finished, {});
    } catch (const EError& error) {
        send(Failed, {error.Message()});
    } catch (...) {
        // Without a message the parent sees the pipe end and reports damaged content.
        _exit(1);
    }
    _exit(0);
}

} // namespace

TIsolatedParser::TIsolatedParser(const std::function<void(const TSend&)>& parse, int secondsPerRecord)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw EFileError(GetSystemErrorMessage(errno));
    m_child = fork();
    if (m_child == 0)
        RunChild(ends[1], parse, secondsPerRecord);
    // Kept because close() may change errno before a failed fork is reported.
    const int error = errno;
    // While the parent held this end open, reading would not see the end of the pipe after the
    // child's death.
    close(ends[1]);
    m_pipe = ends[0];
    if (m_child < 0) {
        close(m_pipe);
        throw EFileError(GetSystemErrorMessage(error));
    }
}

TIsolatedParser::~TIsolatedParser()
{
    close(m_pipe);
    kill(m_child, SIGKILL);
    while (waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// A read may bring several messages or part of one; what exceeds the size stays in m_received for
// the next call.
QByteArray TIsolatedParser::Receive(qsizetype size)
{
    while (m_received.size() < size) {
        char block[BlockSize];
        pollfd wait{m_pipe, POLLIN, 0};
        const int ready = poll(&wait, 1, LongestSilenceMilliseconds);
        // A timeout gives 0, just like the end of the pipe, so both count as a dead parser. Only
        // an interrupted call is tried again.
        const ssize_t count = ready > 0 ? read(m_pipe, block, sizeof block) : ready;
        if (count > 0)
            m_received.append(block, count);
        else if (count == 0 || errno != EINTR)
            ThrowParserDied();
    }
    const QByteArray bytes = m_received.first(size);
    m_received.remove(0, size);
    return bytes;
}

std::optional<QVariantList> TIsolatedParser::Next()
{
    if (m_hasEnded)
        return std::nullopt;
    const auto size = qFromUnaligned<qint64>(Receive(sizeof(qint64)).constData());
    // Even a message without values holds its kind, so a size of 0 cannot come from send.
    if (size <= 0)
        ThrowParserDied();
    quint8 kind = Failed;
    QVariantList values;
    QDataStream(Receive(size)) >> kind >> values;
    if (kind == Record)
        return values;
    // Set before the throw, so that a further call answers nothing instead of reading the pipe
    // again.
    m_hasEnded = true;
    if (kind != Finished)
        throw EDamagedSource(values.value(0).toString());
    return std::nullopt;
}

} // namespace quillon
