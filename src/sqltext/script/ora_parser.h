#pragma once

#include "sqltext/script/base_parser.h"

namespace quillon {

/// The splitter of Oracle scripts, which cuts them where SQL*Plus does. A statement ends at a semicolon or at a line
/// that holds only a slash; PL/SQL and Java end only at the slash. A SQL*Plus command is its line, and so is a
/// statement whose first word is unknown unless a semicolon ends it first.
class TOraParser : public TBaseParser {
public:
    /// The characters read at a time. The statements do not depend on it.
    qsizetype ChunkSize = 102400;

    /// The indexes of the statements, ordered by group, object name and kind.
    std::vector<qsizetype> SortedIndex() const;

protected:
    void Split(const TScriptSource& source) override;
};

/// The statements of an Oracle script that is at hand as a text.
TStatementList SplitOraScript(const QString& script);

} // namespace quillon
