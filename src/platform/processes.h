#pragma once

// Running other programs. The arguments are handed over as a list and no shell sees them.

#include "platform/errors.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <functional>

namespace quillon {

/// A program could not be started.
class EProcessError : public EError {
public:
    using EError::EError;
};

struct TProcessCommand {
    /// A path, or a name to look for in PATH.
    QString Program;
    QStringList Arguments{};
    /// Empty for the current one.
    QString WorkingFolder{};
    /// Variables to set in addition to this process's.
    QProcessEnvironment Environment{};
    /// The standard input, for RunProcess. Passwords go here: every user can read the arguments.
    QByteArray Input{};
};

struct TProcessResult {
    /// -1 when the program crashed or was stopped.
    int ExitCode = -1;
    /// Standard output and standard error as they came, read in the locale's encoding.
    QString Output;
};

/// Starts a program that may outlive this one, and answers its process id. Throws EProcessError.
qint64 StartProcess(const TProcessCommand& command);

/// The same, and tells `ended` the program's exit code (-1 when it crashed or was stopped) once it ends, on a thread
/// that waits for it alone. Nothing is told of a program that could not be started.
qint64 StartWatchedProcess(const TProcessCommand& command, std::function<void(int exitCode)> ended);

/// Lets a write past the user's file-size limit fail with an error, which a save reports as it reports a full disk,
/// instead of the signal that would end the program. Called once at start.
void IgnoreFileSizeLimitSignal();

/// Gives the memory that freed objects leave in the heap back to the system, as after closing windows; the allocator
/// keeps it otherwise for the process's next allocations.
void ReturnFreedMemory();

/// Runs a program to its end, or until `shouldStop`, which is asked several times a second, answers true. Throws
/// EProcessError.
TProcessResult RunProcess(const TProcessCommand& command, const std::function<bool()>& shouldStop = {});

} // namespace quillon
