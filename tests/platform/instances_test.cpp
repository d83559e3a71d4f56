/*
 * Checks the locks, semaphores and message channels that running instances share by name. What one
 * holder has is looked at from another thread or process, because a lock lets its own thread in
 * again. Child processes take something, freeze while holding it and are then killed, to show what
 * remains of their hold.
 */
#include "platform/errors.h"
#include "platform/instance_channel.h"
#include "platform/named_lock.h"
#include "platform/runtime_folder.h"
#include "platform/support/child_process.h"
#include "support/testing.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <future>

namespace quillon {
namespace {

using test::TChildProcess;

// Tries the lock on a new thread, as the calling thread would get a lock it already has. get()
// waits for the answer, so the captured name stays valid.
bool IsFreeForAnotherThread(const QString& name)
{
    return std::async(std::launch::async, [&] { return TNamedLock(name).TryAcquire(); }).get();
}

TEST(NamedLock, IsRecursiveOnItsThreadAndExcludesTheOthers)
{
    TNamedLock outer("a/../b");
    outer.Acquire();
    outer.Acquire();
    EXPECT_TRUE(TNamedLock("a/../b").TryAcquire());
    EXPECT_TRUE(IsFreeForAnotherThread("b"));
    // Two were taken, so the first release still leaves the lock held, and the second frees it.
    outer.Release();
    EXPECT_FALSE(IsFreeForAnotherThread("a/../b"));
    outer.Release();
    EXPECT_TRUE(IsFreeForAnotherThread("a/../b"));
}

TEST(NamedLock, ItsFileLiesInAFolderOnlyTheUserCanEnter)
{
    TNamedLock lock("Private");
    ASSERT_TRUE(lock.TryAcquire());
    const QFileInfo folder(QFileInfo(RuntimePath("Private", ".lock")).absolutePath());
    ASSERT_TRUE(folder.isDir());
    // Qt reports the current user's rights beside the owner's, so the user bits are masked out.
    // What is left must be the owner's three rights and none for group or others.
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(NamedLock, AKilledProcessHoldsNothing)
{
    TChildProcess other([] {
        TNamedLock lock("Lock");
        lock.Acquire();
        TNamedSemaphore users("Database");
        users.Acquire();
        TChildProcess::Freeze();
    });
    // Until the child has frozen it may not hold the lock yet, and the attempts below would prove
    // nothing.
    ASSERT_TRUE(other.Froze());

    TNamedLock lock("Lock");
    const TNamedSemaphore users("Database");
    EXPECT_FALSE(lock.TryAcquire(20));
    EXPECT_TRUE(users.IsHeldByOthers());
    other.Kill();
    EXPECT_TRUE(lock.TryAcquire());
    EXPECT_FALSE(users.IsHeldByOthers());
}

TEST(NamedSemaphore, IsHeldUntilItsLastUnitIsGivenBack)
{
    TNamedSemaphore first("Database");
    const TNamedSemaphore second("Database");
    // A release with nothing held must not count. If it took the count to -1, two acquires and one
    // release would end at 0, and the second semaphore would see it as free too early.
    first.Release();
    first.Acquire();
    first.Acquire();
    EXPECT_FALSE(first.IsHeldByOthers());
    first.Release();
    EXPECT_TRUE(second.IsHeldByOthers());
    first.Release();
    EXPECT_FALSE(second.IsHeldByOthers());
}

TEST(InstanceChannel, ReachesEveryOtherListenerOfItsName)
{
    QByteArrayList received;
    TInstanceChannel sender("Sync", [](const QByteArray&) { ADD_FAILURE(); });
    const TInstanceChannel stranger("Other", [](const QByteArray&) { ADD_FAILURE(); });
    const TInstanceChannel listener("Sync", [&](const QByteArray& message) { received += message; });

    ASSERT_EQ(sender.Broadcast("changed"), 1);
    ASSERT_EQ(sender.Broadcast(), 1);
    // The callbacks run from the event loop, so nothing has arrived before events are processed.
    while (received.size() < 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(received, (QByteArrayList{"changed", ""}));

    // The longest message arrives whole; one longer is refused.
    const QByteArray longest(TInstanceChannel::MaxMessageSize, 'x');
    ASSERT_EQ(sender.Broadcast(longest), 1);
    while (received.size() < 3)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(received.last() == longest);
    EXPECT_THROW(sender.Broadcast(longest + 'x'), EError);
}

TEST(InstanceChannel, IsNotHeldUpByAHungOrKilledInstance)
{
    TChildProcess hung([] {
        const TInstanceChannel channel("Sync", [](const QByteArray&) {});
        TChildProcess::Freeze();
    });
    ASSERT_TRUE(hung.Froze());

    TInstanceChannel sender("Sync");
    EXPECT_EQ(sender.Broadcast(), 1);
    // The frozen child reads nothing, so its queue fills up. Broadcast must then return 0 instead
    // of waiting, which ends the loop.
    while (sender.Broadcast("until its queue is full") > 0) {
    }
    hung.Kill();
    EXPECT_EQ(sender.Broadcast(), 0);
}

} // namespace
} // namespace quillon
