#pragma once

// Handing files and addresses to the desktop's programs. Any thread may call these; none waits for the program.

#include <QString>

#include <functional>

namespace quillon {

/// Opens a file, a folder, or a web or mail address with its associated program. With parameters, `file` is a program
/// and gets them split at blanks, where double quotes group. False when nothing was started.
bool ShellOpen(const QString& file, const QString& parameters = {});

/// Prints a file on the default printer: plain text and PDF directly, documents through the office suite. False when no
/// installed program can.
bool ShellPrint(const QString& file);

enum class ShellVerb { Open, Print };

/// Takes the place of the desktop, for tests; an empty function restores it.
using TShellHandler = std::function<bool(ShellVerb verb, const QString& file)>;
void SetShellHandler(TShellHandler handler);

} // namespace quillon
