/*
 * Lists application contexts, reads their package, schema and access type, and writes the script
 * that creates them. The list comes from the objects view, the details from the context view,
 * either for one namespace or for many at once.
 */
#include "metadata/security/context.h"

#include "metadata/core/replacing_script.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraContexts>();

class TOraContextScript : public TOraReplacingScript<TOraContext> {
public:
    using TOraReplacingScript::TOraReplacingScript;

protected:
    void WriteDefinition(const QString& create) override
    {
        Line("%s CONTEXT %s\r\n  USING %s", create, GetScriptQualifiedName(), Properties().GetUsingText());
        // AccessType starts as ACCESSED LOCALLY and keeps that value when the view cannot tell the
        // type, so the script then has no access clause.
        if (!SameText(*Properties().AccessType, TOraContextProperties::AccessedLocally))
            LineIfSet("  %s", Properties().AccessType);
        // Added last, so that it ends the statement with or without the access line.
        Append(";");
    }
};

} // namespace

QString TOraContextProperties::GetUsingText() const
{
    // For a context of schema HR, a login as HR gets the package alone, while any other login gets
    // it with HR in front.
    return QuoteQualifiedName(Package, SameText(*Schema, GetDatabase().GetCurrentUserName()) ? QString() : *Schema);
}

bool TOraContextProperties::KnowsAccessType() const
{
    return GetDatabase().HasCatalogPrivileges && ServerVersion() > Oracle9i;
}

TPropertySets TOraContextProperties::GetPropertySetSQL() const
{
    // TYPE is asked for only where KnowsAccessType() holds; the other query must leave the column
    // out.
    if (KnowsAccessType())
        return {{FormatSQL("SELECT PACKAGE, SCHEMA, TYPE FROM DBA_CONTEXT WHERE NAMESPACE = '%s'", ItemName())}};
    return {{DictionarySQL("SELECT PACKAGE, SCHEMA FROM %s_CONTEXT WHERE NAMESPACE = '%s'", ItemName())}};
}

TPropertySets TOraContextProperties::GetBulkPropertySetSQL() const
{
    // The filter text ends in a space, so ORDER BY can follow it directly.
    const QString filter = SchemaFilter("WHERE SCHEMA IN (%s) ");
    return {
        {.SQL = KnowsAccessType()
                    ? Format("SELECT namespace, package, schema, type FROM dba_context %sORDER BY NAMESPACE", filter)
                    : DictionarySQL("SELECT namespace, package, schema FROM %s_context %sORDER BY namespace", filter),
         .Name = "NAMESPACE"}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraContext::CreateScriptGenerator()
{
    return std::make_unique<TOraContextScript>(*this);
}

TOraListQuery TOraContexts::BuildLoadSQL() const
{
    return {DictionarySQL("SELECT O.OBJECT_ID, O.OBJECT_NAME, O.OWNER OWNER, STATUS FROM SYS.%s_OBJECTS O "
                          "WHERE O.OBJECT_TYPE = 'CONTEXT' ORDER BY OWNER, OBJECT_NAME")};
}

} // namespace quillon
