#pragma once

// The engine's own texts in another language: the messages of the engine and the texts of its preview, from an
// engine language file (".frc") of the localization folder. Such a file is an INI file like the program's language
// files, whose [Message Strings] section gives each text under the identifier that the program's files give it. A
// text that the engine's file does not translate is the program's. The GUI thread loads a file; any thread reads.

#include "foundation/localized_text.h"

namespace quillon {

/// The engine's language file for the language of that index in the program's list of languages; "English.frc"
/// for an index that has no file of its own.
QString EngineLanguageFileName(int languageIndex);

/// Makes the file's texts the engine's. A file that is missing or cannot be read leaves the engine with the program's
/// texts; answers whether it was read.
bool LoadEngineLanguage(const QString& fileName);
/// The file whose texts the engine has; empty when it has none.
QString EngineLanguageFile();

/// The engine's text for an English one, and with its marks filled.
QString EngineTr(const QString& english);

QString EngineTrList(const QString& english, std::span<const TFormatArgument> arguments);

template <class First, class... Rest>
QString EngineTr(const QString& english, const First& first, const Rest&... rest)
{
    const std::array<TFormatArgument, 1 + sizeof...(Rest)> arguments{TFormatArgument(first), TFormatArgument(rest)...};
    return EngineTrList(english, arguments);
}

} // namespace quillon
