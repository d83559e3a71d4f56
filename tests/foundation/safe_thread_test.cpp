/*
 * Exercises worker threads and the queue through which they reach the GUI thread, with the test
 * itself standing in as that thread. Workers post calls, merge progress reports or block in
 * Synchronize, and these run when the test waits with WaitFor, WaitServingGuiQueue or an event
 * loop. A plain wait on a future serves nothing, and several tests use that to hold calls back
 * until a known moment. Other tests cover cancelling, destruction with work under way, and
 * TJobThread, which runs queued jobs one after another.
 */
#include "foundation/errors.h"
#include "foundation/safe_thread.h"
#include "foundation/support/scripted_messages.h"
#include "support/testing.h"

#include <QEventLoop>

#include <future>
#include <set>
#include <thread>

namespace quillon {
namespace {

TEST(SafeThread, DeliversReportsInOrderAndMergesProgress)
{
    QStringList seen;
    std::promise<void> queued;
    TTaskThread worker([&](TSafeThread& thread) {
        thread.Post([&] { seen += "start"; });
        // Reports with the same key replace one another while they wait, so of the thousand just
        // the last arrives, still between start and done.
        for (int row = 1; row <= 1000; ++row)
            thread.PostLatest(0, [&, row] { seen += QString::number(row); });
        thread.Post([&] { seen += "done"; });
        queued.set_value();
    });
    worker.OnTerminate = [&] { seen += IsGuiThread() ? "end" : "end on the wrong thread"; };
    worker.Resume();
    // This wait doesn't serve the queue, so everything piles up before the first call runs;
    // serving earlier could let other rows through.
    queued.get_future().wait();
    worker.WaitFor();
    EXPECT_EQ(seen, (QStringList{"start", "1000", "done", "end"}));
}

TEST(SafeThread, WaitingServesQuestionsAndHandsBackExceptions)
{
    test::TScriptedMessages messages;
    messages.Answers = {ModalResult::Yes};
    TTaskThread worker([](TSafeThread& thread) {
        EXPECT_TRUE(thread.Synchronize(IsGuiThread));
        EXPECT_TRUE(ConfirmYesNo("Commit?"));
        // The exception is thrown in the GUI thread, carried back into the worker and ends its
        // work there. Nobody catches it, so it is shown as a message.
        thread.Synchronize([] { throw EFileError("Disk full"); });
        ADD_FAILURE();
    });
    worker.Resume();
    worker.WaitFor();
    EXPECT_EQ(messages.Texts(), (QStringList{"Commit?", "Disk full"}));
}

TEST(SafeThread, EventLoopServesProgressAlsoInsideAModalCall)
{
    QEventLoop outer;
    QEventLoop modal;
    // Declared after the loops and so destroyed before them, since its calls refer to both.
    TTaskThread worker([&](TSafeThread& thread) {
        thread.Post([&] {
            modal.exec();
            outer.quit();
        });
        // The outer call is still running when this is due, so the inner loop has to deliver it;
        // otherwise the modal loop would not end.
        thread.PostLatest(0, [&] { modal.quit(); });
        // The hour is cut short when the worker is destroyed at the end of the test, and false
        // reports that.
        EXPECT_FALSE(thread.Sleep(std::chrono::hours(1)));
    });
    worker.Resume();
    EXPECT_EQ(outer.exec(), 0);
}

TEST(SafeThread, DestroyingItDropsItsCallsAndReleasesABlockedWorker)
{
    std::promise<void> started;
    bool aborted = false;
    TThreadPtr<> worker = std::make_unique<TTaskThread>([&](TSafeThread& thread) {
        thread.Post([] { ADD_FAILURE(); });
        started.set_value();
        try {
            // The GUI thread never serves this call. Destroying the worker releases the wait by
            // throwing EAbort here.
            thread.Synchronize([] { ADD_FAILURE(); });
        } catch (const EAbort&) {
            aborted = true;
        }
    });
    worker->OnTerminate = [] { ADD_FAILURE(); };
    worker->Resume();
    started.get_future().wait();
    worker.reset();
    // The flag is a plain bool, readable here because reset() returns after the worker has ended.
    EXPECT_TRUE(aborted);
    EXPECT_FALSE(CheckSynchronize());
}

TEST(SafeThread, TerminateEndsASuspendedWorkerSilently)
{
    const test::TScriptedMessages messages;
    TTaskThread worker([](TSafeThread& thread) {
        thread.Synchronize([&] { thread.Suspend(); });
        thread.WaitWhileSuspended();
        thread.CheckTerminated();
        ADD_FAILURE();
    });
    worker.Resume();
    WaitServingGuiQueue([&] { return worker.Suspended(); });
    // A zero timeout merely asks whether the worker has ended; a suspended one has not.
    EXPECT_FALSE(worker.WaitFor(std::chrono::milliseconds(0)));
    worker.Terminate();
    worker.WaitFor();
    EXPECT_TRUE(messages.Shown.empty());
}

TEST(SafeThread, TheWorkIsInterruptedOnceWhateverTheNumberOfCancels)
{
    // As a running query is broken off on the server: once, at the first Cancel, and never after the end.
    struct TCounting final : TSafeThread {
        explicit TCounting(bool endless) : Endless(endless) {}
        // The shutdown belongs in this destructor: once it returns, the members and overrides that
        // the running thread uses are gone, and the base class would come too late.
        ~TCounting() override { Shutdown(); }
        void Execute() override
        {
            while (Endless && !Terminated())
                Sleep(std::chrono::milliseconds(1));
        }
        void TerminateRequested() override { ++Interrupted; }
        const bool Endless;
        std::atomic<int> Interrupted = 0;
    } worker(true);
    worker.Resume();
    WaitServingGuiQueue([&] { return worker.Running(); });
    worker.Terminate();
    EXPECT_EQ(worker.Interrupted, 1);
    worker.Terminate();
    worker.WaitFor();
    EXPECT_EQ(worker.Interrupted, 1);

    TCounting ended(false);
    ended.Resume();
    ended.WaitFor();
    ended.Terminate();
    EXPECT_EQ(ended.Interrupted, 0);
}

TEST(SafeThread, AReleasedThreadFreesItself)
{
    auto captured = std::make_shared<int>();
    // The worker's function holds the one strong reference, so this expires when the thread object
    // is freed.
    const std::weak_ptr<int> alive = captured;
    bool ended = false;
    TThreadPtr<> worker = std::make_unique<TTaskThread>([captured = std::move(captured)](TSafeThread&) {});
    worker->OnTerminate = [&] { ended = true; };
    worker->Resume();
    FreeOnTerminate(std::move(worker));
    EXPECT_TRUE(WaitServingGuiQueue([&] { return alive.expired(); }, std::chrono::minutes(1)));
    EXPECT_TRUE(ended);
}

TEST(JobThread, RunsTheJobsInOrderOnOneThreadAndHandsEachEndWhatItThrew)
{
    test::TScriptedMessages messages;
    QStringList seen;
    std::set<std::thread::id> workers;
    auto job = [&](const QString& name, bool fails) {
        return [&, name, fails](TSafeThread& thread) {
            workers.insert(std::this_thread::get_id());
            thread.Post([&, name] { seen += name; });
            if (fails)
                throw EError(name + " failed");
        };
    };
    auto end = [&](const QString& name) {
        // The pointer is null for a job that ended normally.
        return [&, name](std::exception_ptr error) { seen += name + (error ? " failed" : " ended"); };
    };
    TJobThread worker;
    worker.Queue(job("first", false), end("first"));
    worker.Queue(job("second", true), end("second"));
    // With no end function to receive it, the exception of this job is shown as a message.
    worker.Queue(job("third", true));
    worker.Queue(job("fourth", false), end("fourth"));
    // The GUI thread has served nothing yet, so all four count, even those the worker may have
    // finished.
    EXPECT_EQ(worker.Pending(), 4);
    EXPECT_TRUE(WaitServingGuiQueue([&] { return worker.Pending() == 0; }, std::chrono::minutes(1)));
    EXPECT_EQ(seen,
              (QStringList{"first", "first ended", "second", "second failed", "third", "fourth", "fourth ended"}));
    EXPECT_EQ(messages.Texts(), QStringList{"third failed"});
    EXPECT_EQ(workers.size(), 1U);
    EXPECT_FALSE(workers.contains(std::this_thread::get_id()));
    EXPECT_TRUE(worker.Running());
}

TEST(JobThread, DestroyingItInterruptsTheRunningJobAndDropsTheRest)
{
    // The running job blocks as a server call would, until the interruption releases it.
    std::promise<void> started;
    std::promise<void> released;
    int interruptions = 0;
    auto worker = std::make_unique<TJobThread>();
    worker->OnInterrupt = [&] {
        ++interruptions;
        // A second call would throw, as a promise takes its value once.
        released.set_value();
    };
    worker->Queue(
        [&](TSafeThread&) {
            started.set_value();
            released.get_future().wait();
        },
        [](std::exception_ptr) { ADD_FAILURE(); });
    worker->Queue([](TSafeThread&) { ADD_FAILURE(); }, [](std::exception_ptr) { ADD_FAILURE(); });
    // Without this wait the first job might be dropped before it starts, and there would be
    // nothing to interrupt.
    started.get_future().wait();
    worker.reset();
    EXPECT_EQ(interruptions, 1);
    EXPECT_FALSE(CheckSynchronize());

    // An idle worker ends at once, and nothing is interrupted.
    TJobThread idle;
    idle.OnInterrupt = [] { ADD_FAILURE(); };
    idle.Queue([](TSafeThread&) {}, [](std::exception_ptr) {});
    EXPECT_TRUE(WaitServingGuiQueue([&] { return idle.Pending() == 0; }, std::chrono::minutes(1)));
}

TEST(Messages, WithoutAPresenterEveryQuestionIsCancelled)
{
    QString value = "old";
    // Without a window to show it in, the text goes to the error output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ConfirmYesNo("Drop table?"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Drop table?\n");
    // A cancelled input must leave the caller's value untouched.
    EXPECT_FALSE(InputQueryText("Rename", "Name", value));
    EXPECT_EQ(value, "old");
}

} // namespace
} // namespace quillon
