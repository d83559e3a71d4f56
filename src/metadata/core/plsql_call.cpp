/*
 * Assembles PL/SQL text with CRLF line ends: PackageCall() writes single calls, and
 * AnonymousBlock() wraps one or more of them. Argument values are inserted as they stand, so plain
 * text has to pass through LiteralOrNull() first.
 */
#include "metadata/core/plsql_call.h"

#include "foundation/text.h"

namespace quillon {

QString PackageCall(const QString& procedure, const TNamedArguments& arguments, qsizetype width)
{
    for (const auto& argument : arguments)
        width = std::max(width, argument.first.size());
    QStringList lines;
    for (const auto& [name, value] : arguments)
        lines += "    " + name.leftJustified(width) + "  => " + value;
    return "  " + procedure + "(\r\n" + lines.join(",\r\n") + "\r\n  );\r\n";
}

QString AnonymousBlock(const QString& calls)
{
    return "begin\r\n" + calls + "end;\r\n/\r\n";
}

QString BooleanLiteral(bool value)
{
    return value ? "TRUE" : "FALSE";
}

QString LiteralOrNull(const QString& text)
{
    return text.isEmpty() ? "NULL" : QuoteStringLiteral(text);
}

} // namespace quillon
