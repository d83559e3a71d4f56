#pragma once

// A setting that is one character, such as a delimiter, as it is stored and typed.

#include <QString>

namespace quillon {

/// A character from "!" to code 127 as itself, any other as "#" and its decimal code.
QString CharToSettingText(QChar character);

/// The reverse. "#" before something that is no number gives the null character; any other text gives the default.
QChar SettingTextToChar(QStringView text, QChar defaultCharacter = {});

} // namespace quillon
