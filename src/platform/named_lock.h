#pragma once

// Locks that all running instances of the user share by name. A process that ends, however it does, holds nothing.

#include <QString>

#include <memory>
#include <mutex>

namespace quillon {

class TFileDescriptor;

/// A lock that one thread of one process holds at a time. That thread may take it again, through this object or another
/// of the same name. An object belongs to one thread, and gives back what it holds when it is destroyed.
class TNamedLock {
public:
    static constexpr int Infinite = -1;

    explicit TNamedLock(QString name);
    ~TNamedLock();
    Q_DISABLE_COPY_MOVE(TNamedLock)

    /// False when the time ran out. Throws EError when the lock cannot be created.
    [[nodiscard]] bool TryAcquire(int timeoutMs = 0);
    /// Waits without limit.
    void Acquire();
    /// Undoes one acquisition of this object; does nothing when it has none.
    void Release();

    bool IsHeld() const { return m_count > 0; }

private:
    QString m_name;
    std::shared_ptr<TFileDescriptor> m_file;
    int m_count = 0;
};

/// Marks something as in use: any number of objects, in any process, hold units at once, and nobody ever waits. Any
/// thread may use it.
class TNamedSemaphore {
public:
    /// Throws EError when it cannot be created.
    explicit TNamedSemaphore(const QString& name);
    ~TNamedSemaphore();
    Q_DISABLE_COPY_MOVE(TNamedSemaphore)

    void Acquire();
    /// Does nothing when this object holds no unit.
    void Release();

    /// The units that this object holds.
    int Count() const;
    /// Whether another object of the same name, in this process or another, holds a unit.
    bool IsHeldByOthers() const;

private:
    std::unique_ptr<TFileDescriptor> m_file;
    mutable std::mutex m_mutex;
    int m_count = 0;
};

} // namespace quillon
