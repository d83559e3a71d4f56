#pragma once

// The parts of a script that are ruled by lines and not by tokens: SQL*Plus commands and the slash that ends a block.

#include <QStringView>

namespace quillon {

enum class ScriptCommand {
    None,
    Remark, ///< REM: the rest of the line is free text
    Prompt, ///< PROMPT: likewise, but a semicolon ends it
    Other,
};

/// The SQL*Plus command that a word starts when it stands first in a statement. SET counts as one.
ScriptCommand ScriptCommandOf(QStringView firstWord);

/// The offset of the line feed at or after an offset, or the size of the text.
qsizetype FindLineEnd(QStringView text, qsizetype offset);

/// Whether a slash stands at the offset, first on its line and with a line break, a tab or nothing after it.
bool IsSlashLine(QStringView text, qsizetype offset);

/// The offset of the next such slash, or the size of the text.
qsizetype FindSlashLine(QStringView text, qsizetype offset);

} // namespace quillon
