#include "metadata/security/role.h"

#include "metadata/kind.h"
#include "metadata/security/passwords.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraRoles>();

const QString RolesSQL =
    QStringLiteral("SELECT dr.ROLE, PASSWORD_REQUIRED, ar.SCHEMA USINGSCHEMA, ar.PACKAGE USINGPACKAGE "
                   "FROM SYS.DBA_ROLES dr, dba_application_roles ar where dr.ROLE = ar.ROLE(+)");

class TOraRoleScript : public TOraScript<TOraRole> {
public:
    explicit TOraRoleScript(TOraRole& role) : TOraScript(role) {}

protected:
    void GenerateCreate() override
    {
        Line("CREATE ROLE %s%s;", GetScriptQualifiedName(), Item().GetIdentifiedClause());
        GetLines() += Item().GetRightsDefinition(DDLOptions().IncludeComments);
    }

    void GenerateAlter() override
    {
        if (Item().HasChangedProperties())
            Line(Item().GetIdentificationScript());
        GetLines() += Item().GetRightsChanges();
        LineIfSet("%s", Item().GetGrants().GetChangeStatements());
    }

    bool SeparateStatements() const override { return false; }
};

} // namespace

QString TOraRole::GetUsingText() const
{
    return QuoteQualifiedName(UsingPackage, UsingSchema);
}

QString TOraRole::GetIdentifiedClause() const
{
    // "NOT" stands in the first place, before IDENTIFIED; the other methods leave it empty.
    const auto clause = [](const QString& before, const QString& after) {
        return Format("\r\n  %s IDENTIFIED %s", before, after);
    };
    switch (IdentificationKind) {
    case RoleIdentification::Password:
        return clause({}, Password->isEmpty() ? "BY /* password */" : "BY " + QuotePassword(Password));
    case RoleIdentification::Externally:
        return clause({}, "EXTERNALLY");
    case RoleIdentification::Globally:
        return clause({}, "GLOBALLY");
    case RoleIdentification::Package:
        return Format("\r\n  IDENTIFIED USING %s", GetUsingText());
    case RoleIdentification::NotIdentified:
        break;
    }
    return clause("NOT", {});
}

QString TOraRole::GetIdentificationScript() const
{
    return Format("ALTER ROLE %s%s;", GetQualifiedName(), GetIdentifiedClause());
}

void TOraRole::ReadIdentification(const TOraRow& row)
{
    static const QHash<QString, RoleIdentification> kinds{{"GLOBAL", RoleIdentification::Globally},
                                                          {"EXTERNAL", RoleIdentification::Externally},
                                                          {"NO", RoleIdentification::NotIdentified}};
    ReadProperties(row);
    IdentificationKind.Load(kinds.value(PasswordRequired, UsingPackage->isEmpty() ? RoleIdentification::Password
                                                                                  : RoleIdentification::Package));
}

std::unique_ptr<TOraScriptGeneratorBase> TOraRole::CreateScriptGenerator()
{
    return std::make_unique<TOraRoleScript>(*this);
}

void TOraRole::ResetState()
{
    TOraGrantee::ResetState();
    if (!InsufficientPrivileges)
        GetDatabase().ForEachRow(RolesSQL + FormatSQL(" and dr.ROLE = '%s'", GetName()),
                                 [this](const TOraRow& row) { ReadIdentification(row); });
}

TOraListQuery TOraRoles::BuildLoadSQL() const
{
    return CatalogQuery(*this, {RolesSQL + " ORDER BY ROLE", "ROLE"});
}

void TOraRoles::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    static_cast<TOraRole&>(item).ReadIdentification(row);
}

} // namespace quillon
