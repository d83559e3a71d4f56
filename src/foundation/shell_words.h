#pragma once

// Values written into the lines of generated shell scripts and batch files. A value that holds a line break could add
// lines of its own, so it is refused with EError wherever it would be written.

#include <QString>

namespace quillon {

enum class ScriptShell {
    Posix, ///< /bin/sh
    Cmd,   ///< the Windows command interpreter
};

/// The value as one word of the shell: as it stands when it holds only plain characters, otherwise in quotes. With
/// `keepVariables`, references such as $ORACLE_BASE, ${ORACLE_SID} or %ORACLE_HOME% are still expanded.
QString QuoteShellWord(const QString& value, ScriptShell shell, bool keepVariables = false);

/// The value as a part of a text that stands in double quotes already.
QString EscapeInDoubleQuotes(const QString& value, ScriptShell shell, bool keepVariables = false);

/// Throws EError naming the value when it holds a line break.
void RefuseLineBreaks(const QString& value, const QString& what);

} // namespace quillon
