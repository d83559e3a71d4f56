// How the server object joins and splits names.

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/reports/report.h"
#include "server/server.h"

namespace quillon {
namespace {

// Captions are keys of windows and of stored settings, so this is never translated.
const QString ParentSeparator = QStringLiteral(" on ");

/// What stands before and after the first separator outside double quotes; without one, all is the second part.
std::pair<QString, QString> SplitOutsideQuotes(const QString& text, QStringView separator)
{
    // A doubled quote inside a quoted name flips the flag twice and so changes nothing. For
    // example, "A.B".C splits into "A.B" and C.
    bool quoted = false;
    // The bound and the test for position > 0 demand text on both sides of the separator: neither
    // ".A" nor "A." is split, and each comes back whole as the second part.
    for (qsizetype position = 0; position + separator.size() < text.size(); ++position) {
        if (text[position] == u'"')
            quoted = !quoted;
        else if (!quoted && position > 0 && QStringView(text).sliced(position).startsWith(separator))
            return {text.left(position), text.mid(position + separator.size())};
    }
    return {{}, text};
}

} // namespace

QString TOraServer::BuildQualifiedName(ObjectKind kind, const QString& schema, const QString& name,
                                       const QString& parentName) const
{
    // The schema goes with the parent here, giving "name on schema.parent", the form
    // GetObjectDisplayName takes apart again.
    if (IsNamedByParent(kind) && !parentName.isEmpty())
        return name + ParentSeparator + JoinNameParts(schema, parentName);
    return IsSchemaObjectKind(kind) ? JoinNameParts(schema, name) : name;
}

TObjectNameParts TOraServer::GetObjectDisplayName(ObjectKind kind, const QString& caption) const
{
    if (IsNamedByParent(kind)) {
        // Without a separator the first part is empty, and the caption is read below like that of
        // any other kind.
        if (const auto [name, parent] = SplitOutsideQuotes(caption, ParentSeparator); !name.isEmpty()) {
            const auto [schema, parentName] = SplitOutsideQuotes(parent, u".");
            return {UnquoteIdentifier(schema), UnquoteIdentifier(name), UnquoteIdentifier(parentName)};
        }
    }
    // A dot in the name of an object outside schemas is part of the name. None is let through to
    // the split, since IsKnownObjectName passes words whose kind is not known.
    if (kind != ObjectKind::None && !IsSchemaObjectKind(kind))
        return {.Name = UnquoteIdentifier(caption)};
    const auto [schema, name] = SplitOutsideQuotes(caption, u".");
    return {UnquoteIdentifier(schema), UnquoteIdentifier(name)};
}

QString TOraServer::GetObjectCaption(const TOraCollectionItemBase& item) const
{
    return TObjectKey::Of(item).GetCaption();
}

QString TOraServer::ParseObjectName(const QString& name, const TOraDatabase* database) const
{
    // Works from left to right: a.b.c gives a and b.c, then b and c, and each part is quoted by
    // itself. PublicOwner is passed on without quoting.
    const auto [first, rest] = SplitOutsideQuotes(name.trimmed(), u".");
    if (!first.isEmpty())
        return (first == PublicOwner ? first : ParseObjectName(first, database)) + u'.'
               + ParseObjectName(rest, database);
    return database ? database->QuoteScriptName(rest) : QuoteTypedName(rest);
}

QString TOraServer::NormalizeNewName(const QString& name, const TOraDatabase* database) const
{
    // A missing database means the current one. If there is none either, the name is returned as
    // typed.
    database = database ? database : GetCurrentDatabase();
    return database && database->UpperIdent && !IsQuotedIdentifier(name) ? name.toUpper() : name;
}

bool TOraServer::IsInternalObjectName(const QString& name) const
{
    const auto [owner, object] = SplitOutsideQuotes(name, u".");
    return (owner.isEmpty() || SameText(owner, PublicOwner))
           && (object.contains("ORAQREPORTS", Qt::CaseInsensitive)
               || object.contains(ReportTableName, Qt::CaseInsensitive));
}

void TOraServer::CheckUnicodeName(const TOraCollectionItemBase& item) const
{
    // Qt puts this character where text could not be decoded, so the real name is lost and could
    // not be sent back to the server.
    if (item.GetFullName().contains(QChar::ReplacementCharacter))
        throw EError(GetLocalizedText("sUnicodeNameErr", "Unfortunately unicode object names are not supported"));
}

QString TOraServer::AppendStatementTerminator(const QString& statement) const
{
    const QString text = TrimRight(statement);
    // Text that already ends with the terminator gets no second one, and empty text stays empty
    // instead of becoming a lone terminator.
    return text.isEmpty() || text.endsWith(GetStatementTerminator()) ? text : text + GetStatementTerminator();
}

// The result is for display or comparison only: "A.B".C becomes A.B.C, which can no longer be
// split correctly.
QString UnquoteName(const QString& name)
{
    const auto [first, rest] = SplitOutsideQuotes(name, u".");
    return first.isEmpty() ? UnquoteIdentifier(rest) : UnquoteIdentifier(first) + u'.' + UnquoteName(rest);
}

} // namespace quillon
