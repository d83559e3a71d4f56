/*
 * Builds locks and marks of use on the kernel's file locks, which end when the open file is
 * closed. TNamedLock takes an exclusive flock and shares its descriptor among the thread's objects
 * of the same name. TNamedSemaphore keeps a shared lock on a descriptor of its own, so it can ask
 * whether a lock of another object stands in the way.
 */
#include "platform/named_lock.h"

#include "platform/runtime_folder.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace quillon {
namespace {

/// The system has no timed wait for a file lock.
constexpr int PollIntervalMs = 5;

// The pointers are weak, so the table itself holds no lock: an expired entry means that this
// thread has given it back.
QHash<QString, std::weak_ptr<TFileDescriptor>>& LocksOfThisThread()
{
    thread_local QHash<QString, std::weak_ptr<TFileDescriptor>> locks;
    return locks;
}

bool WaitForFileLock(int file, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A negative timeout blocks inside flock. Otherwise each round only tries, and a timeout of 0
    // ends after one failed try.
    while (::flock(file, timeoutMs < 0 ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            ThrowSystemError("A lock cannot be taken");
        if (deadline.hasExpired())
            return false;
        QThread::msleep(PollIntervalMs);
    }
    return true;
}

/// These locks belong to the open file and not to the process, and they can be tested without being taken.
short ControlLock(int file, int command, short type)
{
    // The zeroed fields matter: the F_OFD commands demand an l_pid of 0, and an l_len of 0 covers
    // the whole file.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (::fcntl(file, command, &lock) != 0)
        ThrowSystemError("A lock cannot be used");
    return lock.l_type;
}

} // namespace

TNamedLock::TNamedLock(QString name) : m_name(std::move(name)) {}

TNamedLock::~TNamedLock()
{
    while (IsHeld())
        Release();
}

bool TNamedLock::TryAcquire(int timeoutMs)
{
    // A second flock through a newly opened file would make the thread wait for itself, so a lock
    // it already holds is shared instead.
    auto file = LocksOfThisThread().value(m_name).lock();
    if (!file) {
        file = std::make_shared<TFileDescriptor>(OpenRuntimeFile(m_name, ".lock"));
        if (!WaitForFileLock(*file, timeoutMs))
            return false;
        LocksOfThisThread().insert(m_name, file);
    }
    m_file = std::move(file);
    ++m_count;
    return true;
}

void TNamedLock::Acquire()
{
    std::ignore = TryAcquire(Infinite);
}

void TNamedLock::Release()
{
    if (m_count == 0 || --m_count > 0)
        return;
    // Closing alone would leave it locked while a child process that is just starting shares the file.
    if (m_file.use_count() == 1)
        ::flock(*m_file, LOCK_UN);
    // While another object of this thread shares the file, only this reference goes and the lock
    // stays.
    m_file.reset();
}

TNamedSemaphore::TNamedSemaphore(const QString& name)
    : m_file(std::make_unique<TFileDescriptor>(OpenRuntimeFile(name, ".users")))
{
}

TNamedSemaphore::~TNamedSemaphore() = default;

void TNamedSemaphore::Acquire()
{
    const std::lock_guard lock(m_mutex);
    // The kernel keeps one lock however many units there are, so m_count tracks them, and it rises
    // only once the lock has succeeded.
    ControlLock(*m_file, F_OFD_SETLK, F_RDLCK);
    ++m_count;
}

void TNamedSemaphore::Release()
{
    const std::lock_guard lock(m_mutex);
    if (m_count > 0 && --m_count == 0)
        ControlLock(*m_file, F_OFD_SETLK, F_UNLCK);
}

int TNamedSemaphore::Count() const
{
    const std::lock_guard lock(m_mutex);
    return m_count;
}

bool TNamedSemaphore::IsHeldByOthers() const
{
    // Asks whether a write lock would fit. This object's own lock never conflicts with that, so a
    // conflict comes from another one.
    return ControlLock(*m_file, F_OFD_GETLK, F_WRLCK) != F_UNLCK;
}

} // namespace quillon
