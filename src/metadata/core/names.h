#pragma once

// The quoting, joining and splitting of Oracle names. Every identifier in generated SQL passes through here.

#include <QString>

namespace quillon {

inline const QString PublicOwner = QStringLiteral("PUBLIC");

/// True for a reserved word, and for a name that does not start with A-Z or holds anything but A-Z, 0-9, "_", "$", "#".
bool IdentifierNeedsQuotes(const QString& name);
/// The same with lower-case letters counted as plain ones.
bool IdentifierNeedsQuotesAnyCase(const QString& name);

/// Whether the text is one identifier in double quotes.
bool IsQuotedIdentifier(QStringView text);
QString UnquoteIdentifier(const QString& text);
/// A name as the server stores it when it is written so in SQL: without its quotes, or else in capitals.
QString StoredIdentifier(const QString& written);

/// OWNER.NAME for names from the dictionary, each part quoted where it needs it. A part that is quoted already is
/// kept, and the owner PUBLIC is never quoted.
QString QuoteQualifiedName(const QString& name, const QString& owner = {});
/// The same for typed names: lower case alone is no reason for quotes, so the server folds such a name to upper case.
QString QuoteTypedName(const QString& name, const QString& owner = {});
/// The names joined by ", ", each through QuoteQualifiedName().
QString QuoteNameList(const QStringList& names);
/// A database link's name, which is quoted as a whole and only when it holds more than a plain name, "." and "@".
QString QuoteLinkName(const QString& link);
/// "OWNER.NAME" with both parts in double quotes, whether they need them or not.
QString QuoteOwnerAndName(const QString& qualifiedName);
/// The same from the parts as the dictionary has them; without an owner, only the name.
QString QuoteOwnerAndName(const QString& name, const QString& owner);

/// The non-empty parts joined by points; a qualifier without a name gives nothing.
QString JoinNameParts(const QString& first, const QString& second, const QString& third = {});
QString MakeQualifiedName(const QString& name, const QString& qualifier, const QString& separator = ".");
/// What follows the first separator; the whole text when there is none or nothing follows it. A separator inside
/// double quotes, as in "A.B".C, separates nothing. This is where qualified names are split.
QString ExtractNamePart(const QString& text, const QString& separator = ".");
/// What precedes the first separator; empty when there is none or nothing follows it.
QString ExtractQualifierPart(const QString& text, const QString& separator = ".");
/// Appends a value that is not empty, after the separator unless it is the first.
void AppendWideWithSeparator(QString& text, const QString& value, const QString& separator);

} // namespace quillon
