#pragma once

#include "controls/kit.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QListWidget>

namespace quillon {

/// The welcome at the first start: the style of the windows, their bars, and the language.
class TfmEnvPrefs : public TfmDialog {
public:
    TfmEnvPrefs();

private:
    void DrawBarStyle();

    CONTROL(QLabel, laCapt);
    CONTROL(QLabel, laHint, "Choose the program's environment, language preferences and bar style for child forms.");
    CONTROL(TRadioGroup, rgEnvStyle, "Environment style",
            QStringList{"&MDI environment (all windows inside the main window)", "&Floating windows environment"});
    CONTROL(QRadioButton, rbNavBar, "Navigation bar");
    CONTROL(QRadioButton, rbToolBar, "Toolbar");
    CONTROL(QRadioButton, rbBothBars, "Both");
    CONTROL(QLabel, imWindow);
    CONTROL(QListWidget, lbLangs);
    CONTROL(TOkCancelFrame, frmButtons);
};

/// Shows that dialog and stores the answer. After Cancel it comes again at the next start.
void AskFirstRunPreferences();

} // namespace quillon
