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
        if (!SameText(*Properties().AccessType, TOraContextProperties::AccessedLocally))
            LineIfSet("  %s", Properties().AccessType);
        Append(";");
    }
};

} // namespace

QString TOraContextProperties::GetUsingText() const
{
    return QuoteQualifiedName(Package, SameText(*Schema, GetDatabase().GetCurrentUserName()) ? QString() : *Schema);
}

QString TOraContextProperties::SelectText() const
{
    const bool hasType = GetDatabase().HasCatalogPrivileges && ServerVersion() > Oracle9i;
    return DictionarySQL("SELECT NAMESPACE, PACKAGE, SCHEMA%s FROM %s_CONTEXT", hasType ? ", TYPE" : "");
}

TPropertySets TOraContextProperties::GetPropertySetSQL() const
{
    return {{FormatSQL("%s WHERE NAMESPACE = '%s'", SelectText(), ItemName())}};
}

TPropertySets TOraContextProperties::GetBulkPropertySetSQL() const
{
    return {{.SQL = Format("%s %sORDER BY NAMESPACE", SelectText(), SchemaFilter("WHERE SCHEMA IN (%s) ")),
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
