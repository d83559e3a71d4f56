#pragma once

// Handing files and addresses to the desktop's programs. Any thread may call these; none waits for the program.
// The desktop's opener may start and only then find that no program takes the file; its exit tells, and a report
// given to the call hears of it.

#include <QString>

#include <functional>

namespace quillon {

/// Told once whether the file was opened or printed: false when nothing could be started, at once on the caller's
/// thread, or when the opener or the printing ends with an error, on a thread of its own.
using TShellReport = std::function<void(bool done)>;

/// Opens a file, a folder, or a web or mail address with its associated program. With parameters, `file` is a program
/// and gets them split at blanks, where double quotes group; it is done once started. False when nothing was started.
bool ShellOpen(const QString& file, const QString& parameters = {}, TShellReport report = {});

/// Prints a file on the default printer: plain text and PDF directly, documents through the office suite. False when no
/// installed program can.
bool ShellPrint(const QString& file, TShellReport report = {});

enum class ShellVerb { Open, Print };

/// Takes the place of the desktop, for tests; an empty function restores it.
using TShellHandler = std::function<bool(ShellVerb verb, const QString& file)>;
void SetShellHandler(TShellHandler handler);

} // namespace quillon
