/*
 * Reads profiles with their resource limits and writes the scripts that create or alter them.
 * Limits are kept by resource name, and a table of names converts between those and the enum. The
 * verify function can be held back as NULL in the main script and set afterwards by a statement of
 * its own.
 */
#include "metadata/security/profile.h"

#include "metadata/core/common_collections.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraProfiles>();

// The position in this list is the numeric value of ProfileResource, so both must keep the same
// order: SESSIONS_PER_USER is 0 and PASSWORD_VERIFY_FUNCTION is 15. A new resource goes at the
// same place in both.
const QStringList& ResourceWords()
{
    static const QStringList value{
        "SESSIONS_PER_USER",  "CPU_PER_SESSION",           "CPU_PER_CALL",           "CONNECT_TIME",
        "IDLE_TIME",          "LOGICAL_READS_PER_SESSION", "LOGICAL_READS_PER_CALL", "COMPOSITE_LIMIT",
        "PRIVATE_SGA",        "FAILED_LOGIN_ATTEMPTS",     "PASSWORD_LIFE_TIME",     "PASSWORD_REUSE_TIME",
        "PASSWORD_REUSE_MAX", "PASSWORD_LOCK_TIME",        "PASSWORD_GRACE_TIME",    "PASSWORD_VERIFY_FUNCTION"};
    return value;
}

class TOraProfileScript : public TOraScript<TOraProfile> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override { Line("CREATE PROFILE %s LIMIT\r\n  %s;", GetScriptQualifiedName(), Limits()); }
    void GenerateAlter() override { Line("ALTER PROFILE %s LIMIT\r\n  %s", GetQualifiedName(), Limits()); }

private:
    QString Limits() const { return Item().GetResourceLimits().GetLimitClauses().join("\r\n  "); }
};

} // namespace

QString ProfileResourceName(ProfileResource resource)
{
    // For Other, which is -1, value() returns an empty string instead of failing on the index.
    return ResourceWords().value(static_cast<int>(resource));
}

ProfileResource TOraProfileProperty::ResourceKind() const
{
    // A name that is not in the list gives -1, which is exactly Other, so limits unknown here
    // still load and keep their own names.
    return static_cast<ProfileResource>(ResourceWords().indexOf(GetName().toUpper()));
}

void TOraProfileProperties::SetLimit(ProfileResource resource, const QString& limit)
{
    // A null entry means that the profile does not have this limit yet.
    TOraProfileProperty* entry = FindByKind(resource);
    (entry ? *entry : AddNewItem(ProfileResourceName(resource))).Limit = limit;
}

QStringList TOraProfileProperties::GetLimitClauses() const
{
    QStringList clauses;
    for (const TOraProfileProperty& entry : *this) {
        // Only the verify function can be replaced by NULL, and only when the option asks for it,
        // so that the profile can be created before its function exists. The other limits keep
        // their values.
        const bool asNull = entry.ResourceKind() == ProfileResource::PasswordVerifyFunction
                            && GetDatabase().DDLOptions.NullVerifyFunction;
        clauses += Format("%s %s", entry.GetName(), asNull ? "NULL" : *entry.Limit);
    }
    return clauses;
}

TOraListQuery TOraProfileProperties::BuildLoadSQL() const
{
    return {FormatSQL("SELECT Resource_name, Resource_type, Limit from dba_profiles WHERE profile = '%s' "
                      "ORDER BY Resource_type",
                      ParentName()),
            "RESOURCE_NAME"};
}

TOraListQuery TOraProfileProperties::BuildBulkLoadSQL() const
{
    // The PROFILE column assigns each row to its profile when all limits are read in one query.
    return {.SQL = "SELECT profile, resource_name, resource_type, limit FROM dba_profiles "
                   "ORDER BY profile, Resource_type",
            .Name = "RESOURCE_NAME",
            .ParentName = "PROFILE"};
}

QString TOraProfile::GetVerifyFunctionScript()
{
    const TOraProfileProperty* entry = GetResourceLimits().FindByKind(ProfileResource::PasswordVerifyFunction);
    // These cases name no function, so nothing is left to set later. A limit of MY_VERIFY, by
    // contrast, yields an ALTER PROFILE statement with that name.
    if (!entry || entry->Limit == u"DEFAULT" || entry->Limit == u"NULL")
        return {};
    return Format("ALTER PROFILE %s LIMIT\r\n  %s %s;\r\n", GetQualifiedName(), entry->GetName(), entry->Limit);
}

std::unique_ptr<TOraScriptGeneratorBase> TOraProfile::CreateScriptGenerator()
{
    return std::make_unique<TOraProfileScript>(*this);
}

TOraListQuery TOraProfiles::BuildLoadSQL() const
{
    // The view has a row for each limit of a profile, so without DISTINCT a profile would be
    // listed many times.
    return CatalogQuery(*this, {"SELECT distinct profile FROM dba_profiles ORDER BY profile", "PROFILE"});
}

} // namespace quillon
