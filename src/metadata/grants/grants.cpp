/*
 * Holds what a grantee may do with an object or column as present and old privilege sets, and
 * turns them into GRANT and REVOKE statements. Edits go through Store(), which marks the grantee
 * as altered, while loading, Commit() and Revert() write the sets directly. The script of changes
 * is the difference between the two pairs of sets, so it must be taken before Commit() makes them
 * equal. The text of each statement comes from TOraGrant::Statement(), and the list joins the
 * statements of its entries.
 */
#include "metadata/grants/grants.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

// Statement() answers with an empty text when it has nothing to say; such texts are dropped here
// so that they leave no stray separators.
QString JoinStatements(QStringList statements, const QString& separator)
{
    statements.removeAll(QString());
    return statements.join(separator);
}

// Oracle wants the kind before the name for these three, as in GRANT READ ON DIRECTORY; tables,
// packages and the like go by name alone.
QString ObjectClause(const TOraCollectionItemBase& object)
{
    const CollectionKind kind = object.GetKind().Collection;
    const bool namesKind = kind == CollectionKind::JavaSources || kind == CollectionKind::JavaResources
                           || kind == CollectionKind::Directories;
    return namesKind ? object.GetObjectType() + u' ' + object.GetQualifiedName() : object.GetQualifiedName();
}

} // namespace

GrantKind TOraGrant::KindOf(Privilege privilege) const
{
    if (m_grantable.Has(privilege))
        return GrantKind::WithGrantOption;
    return m_privileges.Has(privilege) ? GrantKind::Granted : GrantKind::None;
}

void TOraGrant::Store(TOraPrivileges& set, TOraPrivileges value)
{
    // Setting a set to the value it has records nothing. Without a Grantee the value is stored,
    // but no item learns of the change.
    if (std::exchange(set, value) != value && Grantee)
        Grantee->AddModification(Change::Alter);
}

void TOraGrant::SetPrivilege(Privilege privilege, GrantKind kind)
{
    // Moves the privilege between the sets so that it never ends up in both; None takes it out of
    // both. SetPrivileges() and SetGrantablePrivileges() do not check this, so a caller that uses
    // them directly must keep the sets apart.
    const TOraPrivileges one{privilege};
    SetPrivileges(kind == GrantKind::Granted ? m_privileges | one : m_privileges - one);
    SetGrantablePrivileges(kind == GrantKind::WithGrantOption ? m_grantable | one : m_grantable - one);
}

void TOraGrant::LoadPrivilege(Privilege privilege, GrantKind kind)
{
    // Two grantors may have given the same privilege, one of them with the option.
    TOraPrivileges& set = kind == GrantKind::WithGrantOption ? m_grantable : m_privileges;
    set = set | TOraPrivileges{privilege};
    // The option wins in either order of rows: SELECT loaded plain and then with the option, or
    // the other way round, ends in m_grantable alone.
    m_privileges = m_privileges - m_grantable;
    // What was loaded is the state of the server, so it must not show as a change. Edits made to
    // this grant before the call would be committed with it.
    Commit();
}

void TOraGrant::Assign(const TOraGrant& source)
{
    *this = source;
    // Empty old sets make the change script grant everything. The grantee is copied from the
    // source as well, and nothing is recorded on it, so both are left to the caller.
    m_oldPrivileges = m_oldGrantable = {};
}

void TOraGrant::Commit()
{
    m_oldPrivileges = m_privileges;
    m_oldGrantable = m_grantable;
}

void TOraGrant::Revert()
{
    m_privileges = m_oldPrivileges;
    m_grantable = m_oldGrantable;
}

QString TOraGrant::GranteeText() const
{
    const QString name = Grantee ? Grantee->GetName() : GranteeName;
    // PUBLIC is a keyword in GRANT and REVOKE and would name an ordinary user if it were quoted.
    if (name == PublicOwner)
        return name;
    return Grantee ? Grantee->GetScriptName() : QuoteQualifiedName(name);
}

QString TOraGrant::Statement(const QString& pattern, TOraPrivileges set, bool withColumn) const
{
    if (set.IsEmpty() || !GrantedObject || GranteeText().isEmpty())
        return {};
    // A column list belongs to the one privilege before it, so it is repeated for each, as in
    // GRANT INSERT (SAL), UPDATE (SAL) ON EMP.
    const QString column = withColumn && !ColumnName.isEmpty() ? Format(" (%s)", QuoteQualifiedName(ColumnName)) : "";
    QStringList list;
    for (const Privilege privilege : set.Members())
        list += PrivilegeName(privilege) + column;
    return Format(pattern, list.join(", "), ObjectClause(*GrantedObject), GranteeText());
}

QStringList TOraGrant::Revokes(TOraPrivileges plain, TOraPrivileges grantable) const
{
    const QString pattern = "REVOKE %s ON %s FROM %s;";
    return {Statement(pattern, plain, false), Statement(pattern, grantable, false)};
}

QStringList TOraGrant::Grants(TOraPrivileges plain, TOraPrivileges grantable) const
{
    return {Statement("GRANT %s ON %s TO %s;", plain, true),
            Statement("GRANT %s ON %s TO %s WITH GRANT OPTION;", grantable, true)};
}

QString TOraGrant::GetGrantStatement() const
{
    return JoinStatements(Grants(m_privileges - m_grantable, m_grantable), " ");
}

QString TOraGrant::GetRevokeStatements() const
{
    return JoinStatements(Revokes(m_privileges, m_grantable), CrLf + CrLf);
}

QString TOraGrant::GetChangeStatements() const
{
    // A list of one knows nothing of the grantee's other columns. Where a REVOKE takes a privilege
    // from those too, only the script of the full list grants it again.
    TOraGrants alone;
    alone.Add() = *this;
    return alone.GetChangeStatements();
}

TOraGrant* TOraGrants::Find(const TOraCollectionItemBase& object, const QString& column)
{
    const auto found = std::find_if(begin(), end(), [&](const TOraGrant& grant) {
        return grant.GrantedObject == &object && grant.ColumnName == column;
    });
    return found == end() ? nullptr : &*found;
}

// A new entry has empty sets and is not modified until a privilege is set, so asking for one adds
// nothing to the script.
TOraGrant& TOraGrants::FindOrAdd(TOraCollectionItemBase& grantee, TOraCollectionItemBase& object, const QString& column)
{
    if (TOraGrant* grant = Find(object, column))
        return *grant;
    TOraGrant& grant = Add();
    grant.Grantee = &grantee;
    grant.GrantedObject = &object;
    grant.ColumnName = column;
    return grant;
}

int TOraGrants::FindByObjectName(const QString& name, int index, CollectionKind kind) const
{
    // To go through several matches, call again with the last result plus one. A negative index
    // gives -1 at once.
    for (; index >= 0 && index < Count(); ++index) {
        const TOraCollectionItemBase* object = m_grants[index].GrantedObject;
        if (object && object->GetFullName() == name
            && (kind == CollectionKind::None || object->GetKind().Collection == kind))
            return index;
    }
    return -1;
}

bool TOraGrants::ContainsGrant(const TOraCollectionItemBase& object, TOraPrivileges privileges,
                               TOraPrivileges grantable) const
{
    return std::any_of(begin(), end(), [&](const TOraGrant& grant) {
        // Both sets must be equal, not just contained, and the column is not compared.
        return grant.GrantedObject == &object && grant.m_privileges == privileges && grant.m_grantable == grantable;
    });
}

void TOraGrants::Commit()
{
    std::for_each(begin(), end(), std::mem_fn(&TOraGrant::Commit));
}

void TOraGrants::Revert()
{
    std::for_each(begin(), end(), std::mem_fn(&TOraGrant::Revert));
}

QString TOraGrants::GetGrantStatements() const
{
    QStringList statements;
    for (const TOraGrant& grant : m_grants)
        statements += grant.GetGrantStatement();
    return JoinStatements(statements, CrLf);
}

QString TOraGrants::GetRevokeStatements() const
{
    QStringList statements;
    for (const TOraGrant& grant : m_grants)
        statements += grant.GetRevokeStatements();
    return JoinStatements(statements, CrLf);
}

QString TOraGrants::GetChangeStatements() const
{
    // A REVOKE names no column: it takes the privilege from the table and all its columns, and a second one fails. So
    // each privilege is revoked once, all revokes come first, and what other columns are to keep is granted again.
    QStringList statements;
    QHash<std::pair<const void*, QString>, TOraPrivileges> revoked;
    for (const TOraGrant& grant : m_grants) {
        if (!grant.IsModified() || !grant.GrantedObject)
            continue;
        // The grantee is part of the key because the list of an object holds grants to several of
        // them. The entry is made even when nothing is due, so an empty hash further down means
        // that no grant was modified.
        TOraPrivileges& done = revoked[{grant.GrantedObject.Get(), grant.GranteeText()}];
        const TOraPrivileges due = (grant.Revoked() & grant.GrantedObject->GetApplicablePrivileges()) - done;
        // Divides what is due by how it was held: plain privileges first, the rest with the
        // option.
        statements += grant.Revokes(due & grant.m_oldPrivileges, due - grant.m_oldPrivileges);
        done = done | due;
    }
    if (revoked.isEmpty())
        return {};
    for (const TOraGrant& grant : m_grants) {
        if (!grant.GrantedObject)
            continue;
        const TOraPrivileges applicable = grant.GrantedObject->GetApplicablePrivileges();
        const TOraPrivileges lost = revoked.value({grant.GrantedObject.Get(), grant.GranteeText()});
        // What the server still has is the old set less `lost`; the remainder must be granted.
        // With UPDATE on SAL and COMM and the one on SAL removed, UPDATE is revoked once and COMM,
        // though unmodified, gets it back. When SELECT only loses its option, it is revoked and
        // granted again plain.
        statements += grant.Grants((grant.m_privileges - (grant.m_oldPrivileges - lost)) & applicable,
                                   (grant.m_grantable - (grant.m_oldGrantable - lost)) & applicable);
    }
    return JoinStatements(statements, CrLf);
}

} // namespace quillon
