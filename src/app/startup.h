#pragma once

namespace quillon {

/// The program from its start to its end. Answers the exit code.
int ProgramMain(int argc, char** argv);

/// Tells the user when the settings store was found damaged as it was opened, and what took its place.
void ReportDamagedSettings();

/// After the main window has closed, the program starts anew.
void RequestRestart();

} // namespace quillon
