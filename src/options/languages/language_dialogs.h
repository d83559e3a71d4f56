#pragma once

#include "settings/app_localization.h"

namespace quillon {

class TBaseForm;

/// Lets the user choose the program's language, and translates the open windows. True on OK.
bool SelectLanguage();

/// The dialog for one entry of the language list; its file browser starts in the folder. True on OK.
bool AddLanguage(TAppLanguage& language, const QString& folder);
bool EditLanguage(TAppLanguage& language, const QString& folder);

/// Opens the editor in which the texts of the window and its frames are translated.
void LocalizeForm(TBaseForm& form);

/// The "name=value" entries of a text in which a line without a name continues the value above it.
QStringList JoinContinuationLines(const QString& text);

} // namespace quillon
