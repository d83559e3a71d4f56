#include "metadata/security/user.h"

#include "metadata/kind.h"
#include "metadata/security/passwords.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraUsers>();

const QStringList& AccountStatusWords()
{
    static const QStringList value{"OPEN",
                                   "EXPIRED",
                                   "EXPIRED(GRACE)",
                                   "LOCKED(TIMED)",
                                   "LOCKED",
                                   "EXPIRED & LOCKED(TIMED)",
                                   "EXPIRED(GRACE) & LOCKED(TIMED)",
                                   "EXPIRED & LOCKED",
                                   "EXPIRED(GRACE) & LOCKED"};
    return value;
}

const TOraUserProxy* FindProxy(const QList<TOraUserProxy>& proxies, const QString& name)
{
    const auto found = std::find_if(proxies.begin(), proxies.end(), [&](const auto& one) { return one.Name == name; });
    return found == proxies.end() ? nullptr : &*found;
}

bool HasSameRoles(const TOraUserProxy& left, const TOraUserProxy& right)
{
    return std::is_permutation(left.Roles.begin(), left.Roles.end(), right.Roles.begin(), right.Roles.end());
}

class TOraUserScript : public TOraScript<TOraUser> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        if (!DDLOptions().GetProxyGrantsOnly())
            WriteCreateUser();
        if (!DDLOptions().GetOmitProxyGrants())
            LineIfSet("%s", Properties().GetProxyStatements(false));
        if (DDLOptions().GetProxyGrantsOnly())
            return;
        GetLines() += Item().GetRightsDefinition(DDLOptions().IncludeComments);
        LineIfSet(DDLOptions().IncludeComments ? "\r\n--Object Privileges\r\n%s" : "%s",
                  Item().GetGrants().GetGrantStatements());
    }

    void GenerateAlter() override
    {
        if (const QStringList clauses = Capture([this] { WriteChangedClauses(); }); !clauses.isEmpty()) {
            Line("ALTER USER %s", GetQualifiedName());
            GetLines() += clauses;
            Append(";");
        }
        LineIfSet("%s", Properties().GetProxyStatements(true));
        WriteObjectGrantChanges();
        GetLines() += Item().GetRightsChanges();
        if (const TOraRoleGrants& roles = Item().GetRoleGrants(); roles.ChangesDefaultRoles())
            Line("/\r\nALTER USER %s\r\nDEFAULT ROLE %s;", GetQualifiedName(), roles.GetDefaultRolesText());
    }

    void GenerateDrop() override { Line("DROP USER %s;", GetQualifiedName()); }
    QString GetTerminator() const override { return CrLf; }
    bool SeparateStatements() const override { return false; }

private:
    void WriteCreateUser()
    {
        Line("CREATE USER %s", GetScriptQualifiedName());
        const Indent indent(*this);
        Line("IDENTIFIED %s", Properties().GetIdentifiedClause());
        WriteSettings();
        for (const TOraUserTsQuota& quota : Item().GetTablespaceQuotas())
            Line("QUOTA %s ON %s", quota.GetQuotaText(), quota.GetQualifiedName());
        if (Item().ExpiresOnCreate())
            Line("PASSWORD EXPIRE");
        Append(";");
    }

    void WriteChangedClauses()
    {
        const Indent indent(*this);
        LineIfSet("IDENTIFIED %s", ChangedIdentification());
        WriteSettings();
        Item().GetTablespaceQuotas().ForEachDifference([this](const QString& name, auto*, const TOraUserTsQuota* now) {
            Line("QUOTA %s ON %s", now ? now->GetQuotaText() : "0", QuoteQualifiedName(name));
        });
        if (HasChangeCode(TOraUser::ExpirePasswordChange))
            Line("PASSWORD EXPIRE");
    }

    void WriteSettings()
    {
        const TOraUserProperties& user = Properties();
        for (const auto& [pattern, name] : {std::pair("DEFAULT TABLESPACE %s", &user.DefaultTablespace),
                                            {"TEMPORARY TABLESPACE %s", &user.TemporaryTablespace},
                                            {"PROFILE %s", &user.Profile}}) {
            // The profile DEFAULT is named by the keyword.
            if (IsWritingCreate() || name->IsChanged())
                LineIfSet(pattern, *name == u"DEFAULT" && name == &user.Profile ? **name : QuoteQualifiedName(*name));
        }
        if (IsWritingCreate() || user.AccountStatus.IsChanged())
            Line("ACCOUNT %s", user.GetAccountClause());
    }

    QString ChangedIdentification() const
    {
        const TOraUserProperties& user = Properties();
        if (user.Password.IsChanged() && !user.Password->isEmpty())
            return "BY " + QuotePassword(user.Password);
        const bool renamed = user.ExternalName.IsChanged() && !user.ExternalName->isEmpty()
                             && user.Authentication != UserAuthentication::Password;
        if (!renamed && !user.Authentication.IsChanged())
            return {};
        return user.Authentication == UserAuthentication::External && !renamed ? "EXTERNALLY"
                                                                               : user.GetIdentifiedClause();
    }

    void WriteObjectGrantChanges()
    {
        LineIfSet("%s", Item().GetGrants().GetChangeStatements());
        if (Item().GetSavedGrants().Count() == 0)
            return;
        LineIfSet("%s", Item().GetSavedGrants().GetRevokeStatements());
        LineIfSet("%s", Item().GetGrants().GetGrantStatements());
    }
};

} // namespace

QString TOraUserTsQuota::GetQuotaStatement(bool removed) const
{
    return Format("ALTER USER %s QUOTA %s ON %s;", GetParent()->GetQualifiedName(),
                  removed ? QString("0") : GetQuotaText(), QuoteQualifiedName(GetName()));
}

TOraListQuery TOraUserTsQuotas::BuildLoadSQL() const
{
    return CatalogQuery(*this, {FormatSQL("SELECT TABLESPACE_NAME, MAX_BYTES FROM sys.dba_ts_quotas "
                                          "where username = '%s'",
                                          ParentName()),
                                "TABLESPACE_NAME"});
}

TOraListQuery TOraUserTsQuotas::BuildBulkLoadSQL() const
{
    return CatalogQuery(*this, {.SQL = "SELECT TABLESPACE_NAME, MAX_BYTES, USERNAME FROM sys.dba_ts_quotas",
                                .Name = "TABLESPACE_NAME",
                                .ParentName = "USERNAME"});
}

QString TOraUserProperties::GetIdentifiedClause() const
{
    if (Authentication == UserAuthentication::Password)
        return "BY " + QuotePassword(Password);
    const QString word = Authentication == UserAuthentication::External ? "EXTERNALLY" : "GLOBALLY";
    return ExternalName->isEmpty() ? word : FormatSQL("%s AS '%s'", word, ExternalName);
}

QString TOraUserProperties::GetProxyStatements(bool changesOnly) const
{
    const QString user = GetItem().GetScriptName();
    const QList<TOraUserProxy> before = changesOnly ? Proxies.Original() : QList<TOraUserProxy>();
    QStringList statements;
    for (const TOraUserProxy& proxy : *Proxies) {
        if (const TOraUserProxy* old = FindProxy(before, proxy.Name); !old || !HasSameRoles(*old, proxy))
            statements +=
                Format("  ALTER USER %s\r\n    GRANT CONNECT THROUGH %s %s;", user, QuoteQualifiedName(proxy.Name),
                       proxy.Roles.isEmpty() ? QString() : Format("WITH ROLE %s", QuoteNameList(proxy.Roles)));
    }
    for (const TOraUserProxy& proxy : before) {
        if (!FindProxy(Proxies, proxy.Name))
            statements += Format("ALTER USER %s\r\n  REVOKE CONNECT THROUGH %s;", user, QuoteQualifiedName(proxy.Name));
    }
    return statements.join(CrLf);
}

TPropertySets TOraUserProperties::SingleSets() const
{
    TPropertySets sets{{.SQL = FormatSQL("SELECT * FROM sys.dba_users WHERE (USERNAME = '%s')", ItemName()),
                        .Need = ItemName() == PublicOwner ? Rows::Optional : Rows::Required}};
    if (ServerVersion() >= Oracle9i) {
        sets.push_back({FormatSQL("SELECT PROXY FROM PROXY_USERS WHERE CLIENT = '%s' ORDER BY CLIENT", ItemName()),
                        &TOraUserProperties::ReadProxy, Rows::Optional});
        sets.push_back(
            {FormatSQL("SELECT PROXY, ROLE FROM PROXY_ROLES WHERE CLIENT = '%s' ORDER BY CLIENT, PROXY", ItemName()),
             &TOraUserProperties::ReadProxyRole, Rows::Optional});
    }
    return sets;
}

TPropertySets TOraUserProperties::BulkSets() const
{
    TPropertySets sets{{.SQL = Format("SELECT USERNAME, PASSWORD, DEFAULT_TABLESPACE, TEMPORARY_TABLESPACE, PROFILE, "
                                      "ACCOUNT_STATUS, LOCK_DATE, EXPIRY_DATE, INITIAL_RSRC_CONSUMER_GROUP, "
                                      "EXTERNAL_NAME, CREATED FROM sys.dba_users %s order by username",
                                      SchemaFilter("WHERE USERNAME IN (%s) ")),
                        .Name = "USERNAME"}};
    if (ServerVersion() >= Oracle9i) {
        sets.push_back({.SQL = "SELECT CLIENT, PROXY FROM PROXY_USERS ORDER BY CLIENT",
                        .Read = &TOraUserProperties::ReadProxy,
                        .Name = "CLIENT"});
        sets.push_back({.SQL = "SELECT CLIENT, PROXY, ROLE FROM PROXY_ROLES ORDER BY CLIENT, PROXY",
                        .Read = &TOraUserProperties::ReadProxyRole,
                        .Name = "CLIENT"});
    }
    return sets;
}

void TOraUserProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    ReadWord(AccountStatus, row["ACCOUNT_STATUS"].toUpper(), AccountStatusWords());
    if (row["PASSWORD"] == u"GLOBAL")
        Authentication = UserAuthentication::Global;
    else if (row["PASSWORD"] == u"EXTERNAL")
        Authentication = UserAuthentication::External;
    else
        Password = GetPlaceholderPassword();
}

void TOraUserProperties::ReadProxy(const TOraRow& row)
{
    Proxies = *Proxies + QList<TOraUserProxy>{{row["PROXY"]}};
}

void TOraUserProperties::ReadProxyRole(const TOraRow& row)
{
    QList<TOraUserProxy> proxies = Proxies;
    for (TOraUserProxy& proxy : proxies) {
        if (proxy.Name == row["PROXY"])
            proxy.Roles += row["ROLE"];
    }
    Proxies = proxies;
}

void TOraUser::SnapshotGrants()
{
    if (GetGrants().Count() > 0)
        m_savedGrants = GetGrants();
}

std::unique_ptr<TOraScriptGeneratorBase> TOraUser::CreateScriptGenerator()
{
    return std::make_unique<TOraUserScript>(*this);
}

void TOraUser::ClearModifications()
{
    TOraGrantee::ClearModifications();
    m_quotas.Get().Commit();
    m_savedGrants.Clear();
}

TOraListQuery TOraUsers::BuildLoadSQL() const
{
    return {.SQL = GetDatabase().HasCatalogPrivileges
                       ? "(SELECT USER_ID, USERNAME, ACCOUNT_STATUS FROM SYS.DBA_USERS "
                         "UNION SELECT 1, 'PUBLIC', 'OPEN' FROM DUAL)ORDER BY USERNAME"
                       : "(SELECT USER_ID, USERNAME FROM SYS.ALL_USERS UNION SELECT 1, 'PUBLIC' FROM DUAL)"
                         "ORDER BY USERNAME",
            .Name = "USERNAME",
            .ObjectID = "USER_ID"};
}

void TOraUsers::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    TOraCatalogCollection::IteratorFetch(item, row);
    item.IsValid = !row.Has("ACCOUNT_STATUS") || row["ACCOUNT_STATUS"] == u"OPEN";
}

} // namespace quillon
