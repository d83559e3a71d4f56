/*
 * Writes the GRANT and REVOKE statements for the system privileges and roles of a user or role,
 * and keeps those lists in step with edits to the grantee. The full definition grants each right
 * held, while the change script covers just the differences from the last committed state.
 * ClearModifications() commits that state, so it must run only once the changes need no further
 * script. Object grants are kept in a separate list, which is copied, committed and reverted along
 * with the grantee.
 */
#include "metadata/security/grantee.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const QString ResourceManagerPrivilege = QStringLiteral("ADMINISTER RESOURCE MANAGER");
// Maps a privilege's name in the dictionary to the one that DBMS_AQADM takes, such as DEQUEUE ANY
// QUEUE to DEQUEUE_ANY. Test with contains() first: a lookup of a missing key yields an empty
// string, not an error.
const QHash<QString, QString>& QueuePrivileges()
{
    static const QHash<QString, QString> value{
        {"DEQUEUE ANY QUEUE", "DEQUEUE_ANY"}, {"ENQUEUE ANY QUEUE", "ENQUEUE_ANY"}, {"MANAGE ANY QUEUE", "MANAGE_ANY"}};
    return value;
}

// The cast is unchecked, so a list of rights must have a TOraGrantee as its parent, including a
// free-standing list.
QString NameOf(const TOraCollectionItemBase* grantee)
{
    return static_cast<const TOraGrantee*>(grantee)->GetGranteeName();
}

// The slash on its own line makes SQL*Plus run the block; a semicolon alone does not end PL/SQL
// there.
QString Block(const QString& body)
{
    return "\r\nBEGIN\r\n" + body + "\r\nEND;\r\n/\r\n";
}

QString RevokePrivilege(const QString& privilege, const QString& grantee)
{
    // Oracle manages this privilege through a package, not by plain GRANT and REVOKE, and the
    // package spells it with underscores.
    if (privilege == ResourceManagerPrivilege)
        return Block(FormatSQL("  SYS.DBMS_RESOURCE_MANAGER_PRIVS.REVOKE_SYSTEM_PRIVILEGE(\r\n"
                               "    PRIVILEGE_NAME => 'ADMINISTER_RESOURCE_MANAGER',\r\n"
                               "    REVOKEE_NAME   => '%s');",
                               grantee));
    if (QueuePrivileges().contains(privilege))
        return Block(FormatSQL("  SYS.DBMS_AQADM.REVOKE_SYSTEM_PRIVILEGE(\r\n"
                               "    PRIVILEGE => '%s',\r\n"
                               "    GRANTEE   => '%s');\r\nCOMMIT;",
                               QueuePrivileges()[privilege], grantee));
    // A system privilege is a phrase of keywords, so it goes in unquoted, whereas RevokeRole()
    // quotes the role as an identifier.
    return Format("REVOKE %s FROM %s;", privilege, grantee);
}

QString RevokeRole(const QString& role, const QString& grantee)
{
    return Format("REVOKE %s FROM %s;", QuoteQualifiedName(role), grantee);
}

template <class Rights>
QString GrantStatements(const Rights& rights)
{
    // Stays empty when there are no rights, which lets GetRightsDefinition() leave out the heading
    // too.
    QString text;
    for (const auto& right : rights)
        AppendWideWithSeparator(text, right.GetGrantStatement(), CrLf);
    return text;
}

/// An option cannot be taken away but by a revoke, so a changed right is revoked and granted again.
template <class Rights, class Revoke>
QString ChangeStatements(const Rights& rights, Revoke revoke)
{
    // An added right has no earlier state and yields a grant; a removed one has no current item
    // and yields a revoke. A changed one yields both, and the revoke must come first, or it would
    // take away the new grant.
    QStringList statements;
    rights.ForEachDifference([&](const QString& name, const auto* before, const auto* now) {
        if (before)
            statements += revoke(name, NameOf(rights.GetParent()));
        if (now)
            statements += now->GetGrantStatement();
    });
    return statements.join(CrLf);
}

} // namespace

QString TOraSysPrivilege::GetGrantStatement() const
{
    const QString grantee = NameOf(GetParent());
    // Written without quotes in the calls below, as PL/SQL expects a BOOLEAN literal there.
    const char* admin = AdminOption ? "TRUE" : "FALSE";
    if (GetName() == ResourceManagerPrivilege)
        return Block(FormatSQL("  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SYSTEM_PRIVILEGE(\r\n"
                               "    GRANTEE_NAME   => '%s',\r\n"
                               "    PRIVILEGE_NAME => 'ADMINISTER_RESOURCE_MANAGER',\r\n"
                               "    ADMIN_OPTION   => %s);",
                               grantee, admin));
    if (QueuePrivileges().contains(GetName()))
        return Block(FormatSQL("  SYS.DBMS_AQADM.GRANT_SYSTEM_PRIVILEGE(\r\n"
                               "    PRIVILEGE    => '%s',\r\n"
                               "    GRANTEE      => '%s',\r\n"
                               "    ADMIN_OPTION => %s);",
                               QueuePrivileges()[GetName()], grantee, admin));
    // The option text brings its own leading space, so nothing separates the last two
    // placeholders.
    return Format("GRANT %s TO %s%s;", GetName(), grantee, GetAdminOptionText());
}

QString TOraSysPrivilege::GetRevokeStatement() const
{
    return RevokePrivilege(GetName(), NameOf(GetParent()));
}

QString TOraSysPrivileges::GetGrantStatements() const
{
    return GrantStatements(*this);
}

QString TOraSysPrivileges::GetChangeStatements() const
{
    // The function takes names, not an item, because a removed privilege no longer has an item to
    // ask for its GetRevokeStatement().
    return ChangeStatements(*this, RevokePrivilege);
}

TOraListQuery TOraSysPrivileges::BuildLoadSQL() const
{
    return CatalogQuery(*this, {FormatSQL("SELECT privilege, decode(admin_option ,'YES',1,0) admin_option "
                                          "FROM sys.dba_sys_privs WHERE grantee='%s'",
                                          ParentName()),
                                "PRIVILEGE"});
}

TOraListQuery TOraSysPrivileges::BuildBulkLoadSQL() const
{
    // The extra GRANTEE column tells which parent a row belongs to, and the sort keeps the rows of
    // one grantee together.
    return CatalogQuery(*this, {.SQL = "SELECT privilege, decode(admin_option ,'YES',1,0) admin_option, grantee "
                                       "FROM sys.dba_sys_privs ORDER BY grantee",
                                .Name = "PRIVILEGE",
                                .ParentName = "GRANTEE"});
}

TOraRoleGrant::TState TOraRoleGrant::GetState() const
{
    // The default flag counts only for users. For a role as grantee it is forced to false, so a
    // difference in that flag alone causes no revoke and grant; for a user it does.
    return {AdminOption, DefaultRole && GetParent()->GetKind().Collection == CollectionKind::Users};
}

QString TOraRoleGrant::GetGrantStatement() const
{
    return Format("GRANT %s TO %s%s;", GetQualifiedName(), NameOf(GetParent()), GetAdminOptionText());
}

QString TOraRoleGrants::GetGrantStatements() const
{
    return GrantStatements(*this);
}

QString TOraRoleGrant::GetRevokeStatement() const
{
    return RevokeRole(GetName(), NameOf(GetParent()));
}

QString TOraRoleGrants::GetChangeStatements() const
{
    return ChangeStatements(*this, RevokeRole);
}

bool TOraRoleGrants::ChangesDefaultRoles() const
{
    bool changes = false;
    ForEachDifference([&](const QString&, const TState* before, const TOraRoleGrant* now) {
        // A removed role does not count, as its item is null. A role that is default now counts,
        // even if only its admin option changed, since it is revoked and granted again. So does
        // one that was default and no longer is.
        changes |= now && (now->DefaultRole || (before && before->DefaultRole));
    });
    return changes;
}

QString TOraRoleGrants::GetDefaultRolesText() const
{
    QStringList roles;
    for (const TOraRoleGrant& role : *this) {
        if (role.DefaultRole)
            roles += role.GetName();
    }
    // NONE is a keyword and must stay unquoted; an empty list would leave the clause without an
    // operand.
    return roles.isEmpty() ? "NONE" : QuoteNameList(roles);
}

TOraListQuery TOraRoleGrants::BuildLoadSQL() const
{
    return CatalogQuery(*this, {FormatSQL("SELECT granted_role, Decode(admin_option,'YES',1,0) admin_option, "
                                          "Decode(default_role,'YES',1,0) default_role FROM sys.dba_role_privs "
                                          "WHERE grantee='%s' ORDER BY granted_role",
                                          ParentName()),
                                "GRANTED_ROLE"});
}

TOraListQuery TOraRoleGrants::BuildBulkLoadSQL() const
{
    return CatalogQuery(*this, {.SQL = "SELECT granted_role, Decode(admin_option,'YES',1,0) admin_option, "
                                       "Decode(default_role,'YES',1,0) default_role, grantee "
                                       "FROM sys.dba_role_privs ORDER BY grantee, granted_role",
                                .Name = "GRANTED_ROLE",
                                .ParentName = "GRANTEE"});
}

void TOraGrantee::AssignSysPrivileges(TOraSysPrivileges& source)
{
    m_sysPrivileges.Get().Assign(source);
    // Marks the grantee itself as altered, since the edit was made in a list beneath it;
    // DiscardChanges() relies on HasModifications() to decide on a reload.
    AddModification(Change::Alter);
}

void TOraGrantee::AssignRoleGrants(TOraRoleGrants& source)
{
    m_roleGrants.Get().Assign(source);
    AddModification(Change::Alter);
}

QString TOraGrantee::GetGranteeName() const
{
    // PUBLIC is written as it stands, without going through GetScriptName() as other names do.
    return GetName() == PublicOwner ? PublicOwner : GetScriptName();
}

QStringList TOraGrantee::GetRightsDefinition(bool withComments)
{
    QStringList lines;
    for (const auto& [heading, grants] : {std::pair("\r\n--System Privileges", GetSysPrivileges().GetGrantStatements()),
                                          std::pair("\r\n--Roles", GetRoleGrants().GetGrantStatements())}) {
        if (!grants.isEmpty())
            lines += withComments ? QStringList{heading, grants} : QStringList{grants};
    }
    return lines;
}

QStringList TOraGrantee::GetRightsChanges()
{
    QStringList statements{GetSysPrivileges().GetChangeStatements(), GetRoleGrants().GetChangeStatements()};
    // A list without differences gives an empty string, and a null QString compares equal to it,
    // so both kinds are dropped here.
    statements.removeAll(QString());
    return statements;
}

void TOraGrantee::Assign(TMetaNamedItem& source)
{
    TOraCollectionItemBase::Assign(source);
    auto* grantee = dynamic_cast<TOraGrantee*>(&source);
    // Other kinds of source have no object grants to copy. Assigning a grantee to itself must stop
    // here, or Clear() would empty the very list that is about to be copied.
    if (!grantee || grantee == this)
        return;
    m_grants.Clear();
    for (const TOraGrant& grant : grantee->m_grants) {
        TOraGrant& copy = m_grants.Add();
        copy.Assign(grant);
        // Set after the copy, so that the grant names this grantee and not the source.
        copy.Grantee = this;
    }
}

void TOraGrantee::ClearModifications()
{
    TOraCollectionItemBase::ClearModifications();
    // The current rights become the baseline that the next GetRightsChanges() compares with.
    m_sysPrivileges.Get().Commit();
    m_roleGrants.Get().Commit();
    m_grants.Commit();
}

void TOraGrantee::DiscardChanges()
{
    // A removed entry is known only to the server.
    const bool reload = HasModifications() && !IsNew();
    // The reload flag is worked out before this call, while the pending modifications can still be
    // seen. A new grantee is not on the server, so there is nothing to reload for it.
    TOraCollectionItemBase::DiscardChanges();
    m_grants.Revert();
    if (reload)
        InvalidateSubCollections();
}

void TOraGrantee::MarkCompiled()
{
    TOraCollectionItemBase::MarkCompiled();
    if (GetDatabase().HasCatalogPrivileges)
        LoadObjectGrants();
}

void TOraGrantee::ResetState()
{
    // Must come first, as it decides whether the refresh goes on; for an unreadable grantee
    // neither the base reset nor the object grants are attempted.
    MarkIfUnreadable(*this);
    if (InsufficientPrivileges)
        return;
    TOraCollectionItemBase::ResetState();
    LoadObjectGrants();
}

} // namespace quillon
