#pragma once

// The parts of a script that are ruled by lines and not by tokens: SQL*Plus commands and the slash that ends a block.

#include <QStringView>

namespace quillon {

enum class ScriptCommand {
    None,
    Remark,     ///< REM: the rest of the line is free text
    Prompt,     ///< PROMPT: likewise, shown as it stands
    Connect,    ///< CONNECT
    Disconnect, ///< DISCONNECT
    Exit,       ///< EXIT or QUIT
    Execute,    ///< EXEC or EXECUTE, a call in a block of its own
    Other,      ///< one that only SQL*Plus itself carries out
};

/// The SQL*Plus command that a word starts when it stands first in a statement, also in the shortest form that SQL*Plus
/// accepts. SET counts as one; "@", "@@", "!" and "$" start one.
ScriptCommand ScriptCommandOf(QStringView firstWord);
/// The same, knowing the word after it: SET is SQL before CONSTRAINT, CONSTRAINTS, ROLE, TRANSACTION and BLOBFILE.
ScriptCommand ScriptCommandOf(QStringView firstWord, QStringView nextWord);

/// The offset of the line feed at or after an offset, or the size of the text.
qsizetype FindLineEnd(QStringView text, qsizetype offset);

/// Whether a slash stands at the offset with nothing but blanks before and after it on its line.
bool IsSlashLine(QStringView text, qsizetype offset);

/// The offset of the next such slash, or the size of the text.
qsizetype FindSlashLine(QStringView text, qsizetype offset);

/// Whether the line of the offset holds nothing but blanks and one character, which stands at the offset.
bool IsLoneCharacterLine(QStringView text, qsizetype offset);

/// Whether a hyphen at the offset ends its line, with or without a blank before it, and a line follows: SQL*Plus then
/// joins the next line to this one, without the hyphen and the line break and with nothing in their place.
bool IsLineContinuation(QStringView text, qsizetype offset);

/// The end of what a continuation at the offset removes: just after the line break that follows the hyphen.
qsizetype ContinuationEnd(QStringView text, qsizetype offset);

/// Where a command that starts at the offset ends: the end of its line, or of the last line that the one before
/// continues with a hyphen at its end. The size of the text when the text ends first. The remark continues no line.
qsizetype FindCommandEnd(QStringView text, qsizetype offset, ScriptCommand command);

/// A command's text on one line: each hyphen that continues a line, and the line break after it, become a blank.
QString JoinCommandLines(QStringView command);

/// The end of a command's text: before the semicolon that ends its line, if any, else before the line break.
qsizetype TrimCommandEnd(QStringView text, qsizetype start, qsizetype end);

} // namespace quillon
