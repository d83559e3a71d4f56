#pragma once

// The little that the access layer reads of a statement. It sees a text as the server does, where the tokenizers of
// sqltext also know scripts and join dotted names.

#include <QStringList>

namespace quillon {

bool IsWordCharacter(QChar character);

/// The end of the word, literal, quoted name, comment or other character that begins there.
qsizetype TokenEnd(QStringView sql, qsizetype start);

/// The tokens without blanks and comments, and with only "(" for whatever stands in parentheses.
QStringList OuterTokens(QStringView sql);

} // namespace quillon
