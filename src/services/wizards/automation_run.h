#pragma once

// A service wizard run for another program: silently from a template, or shown modally. GUI thread.

#include <QString>

#include <functional>

namespace quillon {

class TfmServiceWizard;
class TOraDatabase;

/// What a run for another program answers.
struct TServiceRunResult {
    /// The progress log, with the message of a failure appended after a blank line.
    QString Log;
    bool Succeeded = false;
    /// The template that the wizard saved last; empty when it saved none.
    QString SavedTemplateFileName;
};

/// The runner of one service: Mode 0 runs the template without showing the wizard and waits for the worker; other
/// modes show the wizard modally, with its templates only for 10. The database may be null.
using TServiceRunner = TServiceRunResult (*)(TOraDatabase* database, int mode, const QString& templateFileName);

/// Drives a wizard that the caller has made: `bindDatabase` gives it the database (and may throw, which counts as a
/// failure of the run), then the template is loaded when one is named, then the wizard runs as the mode says.
/// An exception is appended to the log; in the interactive modes it is also shown.
TServiceRunResult RunServiceForAutomation(TfmServiceWizard& wizard, int mode, const QString& templateFileName,
                                          const std::function<void()>& bindDatabase);

} // namespace quillon
