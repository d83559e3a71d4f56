#pragma once

#include "settings/app_localization.h"
#include "settings/environment_options.h"

#include <QRect>

namespace quillon {

class TBaseForm;

/// Lets the user choose the program's language, and translates the open windows. True on OK.
bool SelectLanguage();

/// The dialog for one entry of the language list; its file browser starts in the folder. True on OK.
bool AddLanguage(TAppLanguage& language, const QString& folder);
bool EditLanguage(TAppLanguage& language, const QString& folder);

/// Opens the editor in which the texts of the window and its frames are translated.
void LocalizeForm(TBaseForm& form);

/// Where the localization editor goes when it is maximised among floating windows: in the work area, below the main
/// window and, as the option says, beside the explorer. A null rectangle stands for a hidden window.
QRect ZoomedEditorBounds(TEnvZoomOptions zoom, const QRect& workArea, QRect mainWindow, QRect explorer);

/// The "name=value" entries of a text in which a line without a name continues the value above it.
QStringList JoinContinuationLines(const QString& text);

} // namespace quillon
