#pragma once

namespace quillon {

/// The program from its start to its end. Answers the exit code.
int ProgramMain(int argc, char** argv);

/// After the main window has closed, the program starts anew.
void RequestRestart();

} // namespace quillon
