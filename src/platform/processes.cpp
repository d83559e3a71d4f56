/*
 * Starts programs detached, under a watching thread, or to their end with the output collected.
 * Each way sets up its QProcess through Prepare and turns a failed start into EProcessError
 * through FailToStart. The remaining functions change the state of this process itself: its
 * reaction to a signal and its heap.
 */
#include "platform/processes.h"

#include <QProcess>

#include <csignal>
#include <future>
#include <memory>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLON_ADDRESS_SANITIZER 1
#include <sanitizer/allocator_interface.h>
#endif
#endif
#ifndef QUILLON_ADDRESS_SANITIZER
// Compilers without __has_feature arrive here too, so the macro always has a value to test.
#define QUILLON_ADDRESS_SANITIZER 0
#endif

#include <malloc.h>

namespace quillon {
namespace {

constexpr int StopPollIntervalMs = 100;

void Prepare(QProcess& process, const TProcessCommand& command)
{
    // The environment set here replaces the inherited one entirely, so it begins as a copy of
    // that; a variable of the command wins over one of the same name.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(command.Environment);
    process.setProcessEnvironment(environment);
    process.setProgram(command.Program);
    process.setArguments(command.Arguments);
    process.setWorkingDirectory(command.WorkingFolder);
}

[[noreturn]] void FailToStart(const QProcess& process)
{
    throw EProcessError("The program \"" + process.program() + "\" cannot be started: " + process.errorString());
}

} // namespace

qint64 StartProcess(const TProcessCommand& command)
{
    QProcess process;
    Prepare(process, command);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 id = 0;
    if (!process.startDetached(&id))
        FailToStart(process);
    return id;
}

qint64 StartWatchedProcess(const TProcessCommand& command, std::function<void(int exitCode)> ended)
{
    // Shared, as the thread may still be leaving set_value when the caller has gone on.
    const auto started = std::make_shared<std::promise<qint64>>();
    std::future<qint64> id = started->get_future();
    // The command is captured by copy because the detached thread outlives this call. `ended` must
    // not throw, as nothing on that thread would catch it.
    std::thread([command, ended = std::move(ended), started] {
        int exitCode = -1;
        {
            QProcess process;
            Prepare(process, command);
            process.setStandardInputFile(QProcess::nullDevice());
            // Like a detached program it writes where this one does, and no pipe fills up unread.
            process.setProcessChannelMode(QProcess::ForwardedChannels);
            process.start();
            if (!process.waitForStarted(-1)) {
                // Thrown and caught at once to carry the exception to the caller's thread; leaving
                // this thread it would end the program.
                try {
                    FailToStart(process);
                } catch (const EProcessError&) {
                    started->set_exception(std::current_exception());
                }
                return;
            }
            // Read before the wait, since QProcess forgets the id once the program has ended.
            started->set_value(process.processId());
            process.waitForFinished(-1);
            if (process.exitStatus() == QProcess::NormalExit)
                exitCode = process.exitCode();
        }
        ended(exitCode);
    }).detach();
    // Waits only for the start, and rethrows here the error of a start that failed.
    return id.get();
}

TProcessResult RunProcess(const TProcessCommand& command, const std::function<bool()>& shouldStop)
{
    QProcess process;
    Prepare(process, command);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        FailToStart(process);
    process.write(command.Input);
    // Takes effect after the pending input is written, so a program that reads to the end of its
    // input does not wait for more.
    process.closeWriteChannel();

    // Each wait also moves input and output along, so a program with much output is not held up by
    // a full pipe. The state is tested too because waitForFinished answers false for a program
    // that has already ended.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(StopPollIntervalMs)) {
        // After the kill the loop goes on until the program is really gone; its exit status then
        // gives -1.
        if (shouldStop && shouldStop())
            process.kill();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

void IgnoreFileSizeLimitSignal()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

void ReturnFreedMemory()
{
#if QUILLON_ADDRESS_SANITIZER
    // Under the sanitizer freed blocks wait in its quarantine, which only it can drain.
    __sanitizer_purge_allocator();
#else
    ::malloc_trim(0);
#endif
}

} // namespace quillon
