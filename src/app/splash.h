#pragma once

// The picture that is shown while the main window is being built, and the box with the program's name and version.
// Without a splash, the steps do nothing. GUI thread only.

#include "shell/forms/base_form.h"

namespace quillon {

/// How long the splash waits before it comes to the front again and lets itself be closed.
inline constexpr int SplashTimeoutMs = 20'000;

/// Shows the splash, or brings the one that is shown to the front.
void ShowSplash(int timeoutMs = SplashTimeoutMs);
/// The number of steps that fill the gauge.
void SetSplashProgressMax(int count);
/// Advances the gauge by one step and shows the text below it.
void StepSplash(const QString& text);
void SetSplashProgressText(const QString& text);
void FreeSplash();
/// The one that is shown, or null.
TKeshBaseForm* Splash();

/// The parts of the program's version, with its text.
struct TProgramVersion {
    unsigned Major = 0;
    unsigned Minor = 0;
    unsigned Release = 0;
    unsigned Build = 0;
    /// "major.minor.release.build".
    QString FileVersion;

    /// From "major.minor.release.build"; zeros for what is missing or not a number.
    static TProgramVersion Parse(const QString& text);
};

TProgramVersion GetProgramVersion();
/// The number under "Version:" in the splash: "major.minor.release" from build 100 on, else the whole file version.
QString VersionNumberText(const TProgramVersion& version);
/// The line of the about box: "title major.minor.release (build N)" from build 100 on, else "title (file version)".
QString AboutVersionText(const QString& title, const TProgramVersion& version);

/// The program's name, version and addresses.
FormPtr<TKeshBaseForm> CreateAboutBox();
/// Shows that box; true when it was closed with OK.
bool ShowAboutBox();

} // namespace quillon
