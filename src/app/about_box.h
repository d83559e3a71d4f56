#pragma once

// The box with the program's name, version and addresses, and the version texts that it and the splash show.

#include "shell/forms/base_form.h"

namespace quillon {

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

/// The logo, and the program's title in large type, as the splash and the about box show them.
void ShowProduct(QLabel& logo, QLabel& title);

/// The program's name, version and addresses.
FormPtr<TKeshBaseForm> CreateAboutBox();
/// Shows that box; true when it was closed with OK.
bool ShowAboutBox();

} // namespace quillon
