#pragma once

#include "foundation/format.h"

namespace quillon {

QString FormatSQLList(const QString& pattern, std::span<const TFormatArgument> arguments);

/// Format() for SQL: an argument whose mark stands between apostrophes, as in "WHERE OWNER = '%s'", gets its own
/// apostrophes doubled. So pass such values as they are.
template <class... Args>
QString FormatSQL(const QString& pattern, const Args&... args)
{
    const std::array<TFormatArgument, sizeof...(Args)> arguments{TFormatArgument(args)...};
    return FormatSQLList(pattern, arguments);
}

// The tidying of generated DDL. String literals, quoted identifiers, comments and Java sources are left untouched.

/// Leaves no two empty lines in a row, no line of blanks, and no ";" on a line of its own.
QString SqueezeBlankLines(const QString& text);
/// Puts exactly one empty line after every ";" but a final one.
QString SeparateStatementsByBlankLine(const QString& text);
QString FormatDDLText(const QString& text, bool separateStatements);

} // namespace quillon
