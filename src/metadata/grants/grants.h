#pragma once

#include "metadata/core/item.h"

#include <deque>

namespace quillon {

enum class GrantKind { None = 0, Granted = 1, WithGrantOption = 2 };

/// The privileges of one grantee on one object, or on one of its columns. A privilege is in at most one of the two
/// sets. Setting them records a change on the grantee, whose script writes the difference to the old sets.
class TOraGrant {
public:
    Handle<TOraCollectionItemBase> Grantee;
    /// Names the grantee where there is no item for it.
    QString GranteeName;
    Handle<TOraCollectionItemBase> GrantedObject;
    QString ColumnName;

    TOraPrivileges Privileges() const { return m_privileges; }
    TOraPrivileges GrantablePrivileges() const { return m_grantable; }
    TOraPrivileges OldPrivileges() const { return m_oldPrivileges; }
    TOraPrivileges OldGrantablePrivileges() const { return m_oldGrantable; }
    GrantKind KindOf(Privilege privilege) const;
    bool IsModified() const { return m_privileges != m_oldPrivileges || m_grantable != m_oldGrantable; }

    void SetPrivileges(TOraPrivileges privileges) { Store(m_privileges, privileges); }
    void SetGrantablePrivileges(TOraPrivileges privileges) { Store(m_grantable, privileges); }
    void SetPrivilege(Privilege privilege, GrantKind kind);
    /// Adds a privilege that the server holds.
    void LoadPrivilege(Privilege privilege, GrantKind kind);
    /// Copies a grant, which then counts as wholly new.
    void Assign(const TOraGrant& source);
    void Commit();
    void Revert();

    QString GetGrantStatement() const;
    QString GetRevokeStatements() const;
    /// The revokes, then the grants, that turn the old sets into the present ones.
    QString GetChangeStatements() const;

private:
    friend class TOraGrants;

    void Store(TOraPrivileges& set, TOraPrivileges value);
    QString GranteeText() const;
    QString Statement(const QString& pattern, TOraPrivileges set, bool withColumn) const;
    QStringList Revokes(TOraPrivileges plain, TOraPrivileges grantable) const;
    QStringList Grants(TOraPrivileges plain, TOraPrivileges grantable) const;
    /// What the change statements revoke.
    TOraPrivileges Revoked() const { return (m_oldPrivileges - m_privileges) | (m_oldGrantable - m_grantable); }

    TOraPrivileges m_privileges;
    TOraPrivileges m_grantable;
    TOraPrivileges m_oldPrivileges;
    TOraPrivileges m_oldGrantable;
};

/// The object grants that a user or role holds, or those made on one object. A grant keeps its address until Clear().
class TOraGrants {
public:
    int Count() const { return static_cast<int>(m_grants.size()); }
    TOraGrant& GetItem(int index) { return m_grants.at(index); }
    auto begin() { return m_grants.begin(); }
    auto end() { return m_grants.end(); }
    auto begin() const { return m_grants.begin(); }
    auto end() const { return m_grants.end(); }

    TOraGrant& Add() { return m_grants.emplace_back(); }
    void Clear() { m_grants.clear(); }
    TOraGrant* Find(const TOraCollectionItemBase& object, const QString& column = {});
    /// The grant for an editor to change; an empty one is added when the grantee has none.
    TOraGrant& FindOrAdd(TOraCollectionItemBase& grantee, TOraCollectionItemBase& object, const QString& column = {});
    /// Searches from `index` for an object's full name, of one kind unless that is None; -1 when there is none.
    int FindByObjectName(const QString& name, int index = 0, CollectionKind kind = CollectionKind::None) const;
    bool ContainsGrant(const TOraCollectionItemBase& object, TOraPrivileges privileges, TOraPrivileges grantable) const;

    /// Replaces the list by what the server has granted to a user or role.
    void LoadForGrantee(TOraCollectionItemBase& grantee);
    /// For the grantee's ClearModifications() and DiscardChanges().
    void Commit();
    void Revert();

    QString GetGrantStatements() const;
    QString GetRevokeStatements() const;
    QString GetChangeStatements() const;

private:
    std::deque<TOraGrant> m_grants;
};

class TOraRoleGrants;
class TOraSysPrivileges;

/// A user or a role.
class IOraGrantee {
public:
    virtual TOraSysPrivileges& GetSysPrivileges() = 0;
    /// Merges an edited list into the grantee's.
    virtual void AssignSysPrivileges(TOraSysPrivileges& source) = 0;
    virtual TOraRoleGrants& GetRoleGrants() = 0;
    virtual void AssignRoleGrants(TOraRoleGrants& source) = 0;
    virtual TOraGrants& GetGrants() = 0;
    /// The item itself, which has the name and is refreshed and applied.
    virtual TOraCollectionItemBase& GetGranteeItem() = 0;

    void LoadObjectGrants() { GetGrants().LoadForGrantee(GetGranteeItem()); }

protected:
    ~IOraGrantee() = default;
};

} // namespace quillon
