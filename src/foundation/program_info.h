#pragma once

// The program's folders, version and help, and facts about the system. Every folder ends with "/".

#include <QString>

namespace quillon {

inline constexpr char ProductTitle[] = "Quillon for Oracle";
/// The key of the settings store below which the program keeps everything.
inline constexpr char ProgramRegistryRoot[] = "\\Software\\Kesh\\Quillon for Oracle";

/// The folder of the executable: for what is installed with the program and only read.
QString GetApplicationDir();
/// For what the program writes on its own account (logs, reports, scripts, languages). It may not exist yet.
QString GetDataFolder();
/// For the settings and the key of the stored passwords. It may not exist yet.
QString GetConfigFolder();
/// The folder of a product in the maker's data folder.
QString GetProductCommonDataFolder(const QString& productTitle);
QString GetDocumentsFolder();
QString GetTempFolder();

/// "major.minor.release.build".
QString GetAppFileVersion();

/// The help follows the language: with the language file "german.lng" it is the folder "Help_german/" where that is
/// installed, else "Help/". Empty for the built-in texts.
void SetHelpLanguage(const QString& languageFileName);
/// The page "hs<context>.htm" of the installed help; empty when there is none.
QString FindHelpTopicFile(int context);
/// Opens that page, if there is one.
void ShowHelpTopic(int context);

/// The name and version of the operating system, with " x64" on a 64-bit one.
QString GetWindowsVersionText();

enum class ExecutableMachine { NotLoadable = 0, Intel386 = 1, Other = 2 };

/// The processor that a program or library was built for.
ExecutableMachine GetExecutableMachine(const QString& fileName);

} // namespace quillon
