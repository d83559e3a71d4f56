#pragma once

// Calls of the server's packages, for the kinds that have no DDL statements.

#include <QList>
#include <QString>

namespace quillon {

/// The name of a parameter and an SQL expression for it.
using TNamedArguments = QList<std::pair<QString, QString>>;

/// A call with one argument to a line and the arrows lined up, indented for a block.
/// The names are padded to the longest of them, or to `width` where that is wider.
QString PackageCall(const QString& procedure, const TNamedArguments& arguments, qsizetype width = 0);
/// An anonymous block with its closing slash.
QString AnonymousBlock(const QString& calls);
inline QString CallBlock(const QString& procedure, const TNamedArguments& arguments)
{
    return AnonymousBlock(PackageCall(procedure, arguments));
}

QString BooleanLiteral(bool value);
/// The text as a literal, or NULL for an empty one.
QString LiteralOrNull(const QString& text);

} // namespace quillon
