#include "metadata/core/names.h"

#include "foundation/text.h"
#include "sqltext/reserved_words.h"

#include <algorithm>

namespace quillon {
namespace {

enum class LowerCase { NeedsQuotes, IsPlain };

bool IsLetter(QChar character, LowerCase lowerCase)
{
    return (character >= u'A' && character <= u'Z')
           || (lowerCase == LowerCase::IsPlain && character >= u'a' && character <= u'z');
}

bool IsNameCharacter(QChar character, LowerCase lowerCase)
{
    return IsLetter(character, lowerCase) || (character >= u'0' && character <= u'9')
           || QStringView(u"_$#").contains(character);
}

bool NeedsQuotes(const QString& name, LowerCase lowerCase)
{
    if (name.isEmpty())
        return false;
    return !IsLetter(name[0], lowerCase) || !std::all_of(name.begin(), name.end(), [=](QChar character) {
        return IsNameCharacter(character, lowerCase);
    }) || OraReservedWords().Contains(name);
}

QString Quoted(const QString& name)
{
    return name.isEmpty() || IsQuotedIdentifier(name) ? name : QuoteStringLiteral(name, u'"');
}

QString Qualify(const QString& name, const QString& owner, LowerCase lowerCase)
{
    const auto quote = [=](const QString& part) { return NeedsQuotes(part, lowerCase) ? Quoted(part) : part; };
    return JoinNameParts(owner == PublicOwner ? owner : quote(owner), quote(name));
}

/// The first separator outside double quotes, as a quoted part may hold one; -1 when there is none or nothing
/// follows it.
qsizetype SeparatorPosition(const QString& text, const QString& separator)
{
    bool quoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'"')
            quoted = !quoted;
        else if (!quoted && QStringView(text).sliced(at).startsWith(separator))
            return at + separator.size() < text.size() ? at : -1;
    }
    return -1;
}

} // namespace

bool IdentifierNeedsQuotes(const QString& name)
{
    return NeedsQuotes(name, LowerCase::NeedsQuotes);
}

bool IdentifierNeedsQuotesAnyCase(const QString& name)
{
    return NeedsQuotes(name, LowerCase::IsPlain);
}

bool IsQuotedIdentifier(QStringView text)
{
    if (text.size() < 3 || text.front() != u'"' || text.back() != u'"')
        return false;
    return !text.mid(1).chopped(1).toString().remove(QStringLiteral("\"\"")).contains(u'"');
}

QString UnquoteIdentifier(const QString& text)
{
    return IsQuotedIdentifier(text) ? UnquoteStringLiteral(text, u'"') : text;
}

QString StoredIdentifier(const QString& written)
{
    return IsQuotedIdentifier(written) ? UnquoteIdentifier(written) : written.toUpper();
}

QString QuoteQualifiedName(const QString& name, const QString& owner)
{
    return Qualify(name, owner, LowerCase::NeedsQuotes);
}

QString QuoteTypedName(const QString& name, const QString& owner)
{
    return Qualify(name, owner, LowerCase::IsPlain);
}

QString QuoteNameList(const QStringList& names)
{
    QString list;
    for (const QString& name : names)
        AppendWideWithSeparator(list, QuoteQualifiedName(name), ", ");
    return list;
}

QString QuoteLinkName(const QString& link)
{
    const bool plain = std::all_of(link.begin(), link.end(), [](QChar character) {
        return IsNameCharacter(character, LowerCase::IsPlain) || character == u'.' || character == u'@';
    });
    return plain ? link : Quoted(link);
}

QString QuoteOwnerAndName(const QString& qualifiedName)
{
    if (IsQuotedIdentifier(qualifiedName))
        return qualifiedName;
    // A point inside a quoted owner separates nothing.
    const qsizetype ownerEnd = qualifiedName.startsWith(u'"') ? qualifiedName.indexOf(u'"', 1) : 0;
    const qsizetype point = qualifiedName.indexOf(u'.', std::max<qsizetype>(ownerEnd, 0));
    if (point < 0)
        return Quoted(qualifiedName);
    return JoinNameParts(Quoted(qualifiedName.left(point)), Quoted(qualifiedName.mid(point + 1)));
}

QString QuoteOwnerAndName(const QString& name, const QString& owner)
{
    return owner.isEmpty() ? Quoted(name) : JoinNameParts(Quoted(owner), Quoted(name));
}

QString JoinNameParts(const QString& first, const QString& second, const QString& third)
{
    if (first.isEmpty() || (second.isEmpty() && third.isEmpty()))
        return second;
    QString name = first;
    AppendWideWithSeparator(name, second, ".");
    AppendWideWithSeparator(name, third, ".");
    return name;
}

QString MakeQualifiedName(const QString& name, const QString& qualifier, const QString& separator)
{
    return name.isEmpty() || qualifier.isEmpty() ? name : qualifier + separator + name;
}

QString ExtractNamePart(const QString& text, const QString& separator)
{
    const qsizetype position = SeparatorPosition(text, separator);
    return position < 0 ? text : text.mid(position + separator.size());
}

QString ExtractQualifierPart(const QString& text, const QString& separator)
{
    return text.left(std::max<qsizetype>(SeparatorPosition(text, separator), 0));
}

void AppendWideWithSeparator(QString& text, const QString& value, const QString& separator)
{
    if (!value.isEmpty())
        text += text.isEmpty() ? value : separator + value;
}

} // namespace quillon
