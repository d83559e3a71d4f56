/*
 * Loads, compares and scripts objects that are stored as source text. A load collects the text
 * line by line in m_lines; once the source set is finished, AfterIterate moves the text to Source,
 * notes whether it is wrapped and qualifies the name in its header. Routines add their code roles
 * as a further set, which must come after the source because set 0 is treated specially. The
 * script classes then read these properties to write the CREATE statement and the role statements
 * around it.
 */
#include "metadata/units/source_unit.h"

#include "metadata/core/ora_meta.h"
#include "metadata/kind.h"
#include "sqltext/tokens/ora_tokenizer.h"

#include <QRegularExpression>

namespace quillon {
namespace {

// Filled by WriteRoles in the order role, object type, object name; both patterns must keep that
// order.
const QString GrantRole = QStringLiteral("GRANT %s TO %s %s;");
const QString RevokeRole = QStringLiteral("REVOKE %s FROM %s %s;");

/// The tokens of a text, with the white space inside comments left out and compound operators kept whole.
QStringList SignificantTokens(const QString& text)
{
    // Two tokens are joined when no space parts them and together they form one of these. So
    // "a:=b" and "a := b" both give a, :=, b, while ": =" stays two tokens and counts as
    // different.
    static const QStringList compounds{":=", "=>", "<=", ">=", "<>", "!=", "^=", "~=", "||", "**", "..", "<<", ">>"};
    QStringList result;
    TOraTokenizer tokens;
    for (tokens.SetText(text); !tokens.IsEndOfText(); tokens.NextToken()) {
        const TToken& token = tokens.Token();
        const QString word = token.Text.toString();
        if (token.Is(tkComment))
            result += word.simplified();
        else if (!result.isEmpty() && token.Spaces.isEmpty() && compounds.contains(result.last() + word))
            result.last() += word;
        else
            result += word;
    }
    return result;
}

} // namespace

bool IsSameSource(const QString& left, const QString& right)
{
    // Equal texts return at once; the tokenizer runs when they differ, to see whether spacing is
    // the whole difference.
    return left == right || SignificantTokens(left) == SignificantTokens(right);
}

QString TOraSourceProperties::GetQualifiedSource() const
{
    // The name follows the last word of the type, as in "package body".
    const QString keyword = GetItem().GetObjectType().section(u' ', -1);
    return TOraMeta::QualifySourceHeader(Source, keyword, QuoteQualifiedName(ItemOwner()));
}

void TOraSourceProperties::Assign(TOraCollectionItemPropertiesBase& source)
{
    // The cast gives null when the other properties hold no source; the remaining properties are
    // still assigned.
    if (const auto* unit = dynamic_cast<TOraSourceProperties*>(&source))
        SetSource(unit->Source);
    AssignProperties(source);
}

TPropertySets TOraSourceProperties::GetPropertySetSQL() const
{
    return {{TOraMeta::BuildSourceSQL(GetItem(), GetItem().GetObjectType()), &TOraSourceProperties::ReadLine}};
}

TPropertySets TOraSourceProperties::GetBulkPropertySetSQL() const
{
    return {{.SQL = TOraMeta::BuildBulkSourceSQL(GetItem(), GetItem().GetObjectType()),
             .Read = &TOraSourceProperties::ReadLine,
             .Name = "NAME"}};
}

void TOraSourceProperties::ReadLine(const TOraRow& row)
{
    // An evolved type has several dictionary objects of one name, and each joins every line.
    const QString objectID = row["OBJECT_ID"];
    // An item without an ID takes that of the first row. If the rows carry the IDs 10 and 12 for
    // the same three lines, the three with 10 are kept; without the test below the text would hold
    // each line twice.
    if (GetItem().GetObjectID().isEmpty())
        GetItem().SetObjectID(objectID);
    if (objectID == GetItem().GetObjectID())
        m_lines += row["TEXT"];
}

void TOraSourceProperties::AfterIterate(int set)
{
    // Later sets, such as the roles, must not get here: m_lines is empty by then, and Source would
    // be overwritten with nothing.
    if (set != 0)
        return;
    // Takes the lines and leaves m_lines empty, so the next load starts afresh. Source must be set
    // first, as the two steps below read it.
    Source = std::exchange(m_lines, {});
    // The keyword follows the unit's header, so a hit has a position above 0.
    Wrapped = TOraMeta::FindKeywordToken(Source, "WRAPPED") > 0;
    Source = GetQualifiedSource();
}

void TOraRoutineProperties::SetSource(const QString& text)
{
    // Text that differs in spacing alone leaves Source as it is, so reformatting does not replace
    // the loaded source.
    if (!IsSameSource(Source, text))
        Source = text;
}

TPropertySets TOraRoutineProperties::GetPropertySetSQL() const
{
    TPropertySets sets = TOraSourceProperties::GetPropertySetSQL();
    // The view of roles granted to code exists from Oracle 12c on. Rows are optional, since most
    // units have no such role.
    if (ServerVersion() >= Oracle12c)
        sets.push_back({DictionarySQL("select ROLE from %s_CODE_ROLE_PRIVS WHERE OWNER = '%s' AND OBJECT_NAME = '%s' "
                                      "AND OBJECT_TYPE = '%s'",
                                      ItemOwner(), ItemName(), GetItem().GetObjectType()),
                        &TOraRoutineProperties::ReadRole, Rows::Optional});
    return sets;
}

TPropertySets TOraRoutineProperties::GetBulkPropertySetSQL() const
{
    TPropertySets sets = TOraSourceProperties::GetBulkPropertySetSQL();
    // Ordered by owner and name, so the roles of one object arrive together.
    if (ServerVersion() >= Oracle12c)
        sets.push_back({.SQL = DictionarySQL("select OWNER, OBJECT_NAME, ROLE from %s_CODE_ROLE_PRIVS "
                                             "WHERE OBJECT_TYPE = '%s' ORDER BY OWNER, OBJECT_NAME",
                                             GetItem().GetObjectType()),
                        .Read = &TOraRoutineProperties::ReadRole,
                        .Name = "OBJECT_NAME"});
    return sets;
}

void TOraSourceScript::WriteSource(bool replace)
{
    // Needs an item whose properties derive from TOraSourceProperties; the cast does not check
    // this, and a null pointer is not handled.
    const auto& unit = static_cast<TOraSourceProperties&>(*Item().FindProperties());
    const QString source = TrimText(unit.GetQualifiedSource());
    if (source.isEmpty())
        return;
    // A semicolon is added unless the text ends with one or with a slash. Wrapped text is left
    // alone, as its encoded body must not gain a character.
    const bool ended = source.endsWith(u';') || source.endsWith(u'/') || unit.Wrapped;
    Line(CreateWord(replace || unit.ReplaceExisting) + m_gap + source + (ended ? "" : ";"));
}

QString TOraSourceScript::AppendTerminator(const QString& text) const
{
    // Only a slash on a line of its own ends a unit; the one that closes a comment does not.
    static const QRegularExpression slashLine(R"((^|\n)[ \t]*/$)");
    return text.isEmpty() || text.contains(slashLine) ? text : text + GetTerminator();
}

const TOraRoutineProperties& TOraRoutineScript::Properties() const
{
    return static_cast<TOraRoutineProperties&>(*Item().FindProperties());
}

void TOraRoutineScript::GenerateCreate()
{
    WriteSource(false);
    GenerateRoleGrants();
}

void TOraRoutineScript::GenerateAlter()
{
    const Property<QStringList>& roles = Properties().CodeRoles;
    // With the roles alone changed, the unit is not created again. Going from A, B to B, C grants
    // C and then revokes A; B appears in neither statement.
    if (HasChangeCode(TOraRoutineProperties::RolesChange) && !HasChangeCode(TOraSourceProperties::SourceChange)) {
        WriteRoles(GrantRole, roles, roles.Original());
        return WriteRoles(RevokeRole, roles.Original(), roles);
    }
    // Any other change rewrites the source: dropped roles are revoked first, and the grants follow
    // the new source. They cover the whole current list, not just the roles that were added.
    WriteRoles(RevokeRole, roles.Original(), roles);
    WriteSource(true);
    GenerateRoleGrants();
}

void TOraRoutineScript::GenerateRoleGrants()
{
    if (ServerVersion() <= Oracle12c || Properties().CodeRoles->isEmpty() || GetLines().isEmpty())
        return;
    // The unit must be closed before the first GRANT, or the server would read that statement as
    // part of the PL/SQL text. last() needs a line, which the check above ensures when WriteSource
    // wrote nothing.
    GetLines().last() = AppendTerminator(GetLines().last());
    WriteRoles(GrantRole, Properties().CodeRoles);
}

void TOraRoutineScript::WriteRoles(const QString& pattern, const QStringList& roles, const QStringList& except)
{
    for (const QString& role : roles) {
        // Skips roles that are also in the other list, whatever their case, so an unchanged role
        // yields no statement.
        if (!except.contains(role, Qt::CaseInsensitive))
            Line(pattern, QuoteQualifiedName(role), Item().GetObjectType(), GetScriptQualifiedName());
    }
}

} // namespace quillon
