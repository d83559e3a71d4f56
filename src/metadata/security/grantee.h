#pragma once

// What users and roles share: the system privileges and the roles granted to them.

#include "metadata/core/common_collections.h"
#include "metadata/grants/grants.h"

namespace quillon {

/// A system privilege or a role that a grantee holds; its name is the item's.
class TOraGrantedRight : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{.IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<bool> AdminOption{this, "ADMIN_OPTION=1"}; ///< the server's YES, decoded to 1

    QString GetAdminOptionText() const { return AdminOption ? " WITH ADMIN OPTION" : ""; }
};

class TOraSysPrivilege : public TOraGrantedRight {
public:
    using TOraGrantedRight::TOraGrantedRight;

    bool GetState() const { return AdminOption; }
    QString GetGrantStatement() const;
    QString GetRevokeStatement() const;
};

class TOraSysPrivileges : public TOraComparedCollection<TOraSysPrivilege> {
public:
    using TOraComparedCollection::TOraComparedCollection;

    QString GetGrantStatements() const;
    QString GetChangeStatements() const;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;
};

class TOraRoleGrant : public TOraGrantedRight {
public:
    struct TState {
        bool AdminOption = false;
        bool DefaultRole = false;
        bool operator==(const TState&) const = default;
    };
    using TOraGrantedRight::TOraGrantedRight;

    Property<bool> DefaultRole{this, "DEFAULT_ROLE=1"}; ///< means nothing when the grantee is a role

    TState GetState() const;
    QString GetGrantStatement() const;
    QString GetRevokeStatement() const;
};

class TOraRoleGrants : public TOraComparedCollection<TOraRoleGrant> {
public:
    using TOraComparedCollection::TOraComparedCollection;

    QString GetGrantStatements() const;
    QString GetChangeStatements() const;
    /// Whether the pending changes grant a default role or take the default status from one that stays.
    bool ChangesDefaultRoles() const;
    /// The list of a DEFAULT ROLE clause.
    QString GetDefaultRolesText() const;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;
};

/// A user or a role. Its lists are edited in place, or through a free-standing one: `TOraSysPrivileges list(user);`,
/// AddNewItem() for each privilege, then AssignSysPrivileges(list).
class TOraGrantee : public TOraCollectionItemBase, public IOraGrantee {
public:
    using TOraCollectionItemBase::TOraCollectionItemBase;

    TOraSysPrivileges& GetSysPrivileges() override { return m_sysPrivileges.Loaded(); }
    void AssignSysPrivileges(TOraSysPrivileges& source) override;
    TOraRoleGrants& GetRoleGrants() override { return m_roleGrants.Loaded(); }
    void AssignRoleGrants(TOraRoleGrants& source) override;
    /// Filled by a refresh, by LoadObjectGrants() and by the database's LoadAllGrants().
    TOraGrants& GetGrants() override { return m_grants; }
    TOraCollectionItemBase& GetGranteeItem() override { return *this; }

    /// The name as grants write it.
    QString GetGranteeName() const;
    /// The grants of the system privileges and of the roles, each under its heading when `withComments` is set.
    QStringList GetRightsDefinition(bool withComments);
    /// The statements for the pending changes of system privileges and roles.
    QStringList GetRightsChanges();

    void Assign(TMetaNamedItem& source) override;
    void ClearModifications() override;
    void DiscardChanges() override;
    void MarkCompiled() override;

protected:
    void ResetState() override;

private:
    SubItems<TOraSysPrivileges> m_sysPrivileges{this};
    SubItems<TOraRoleGrants> m_roleGrants{this};
    TOraGrants m_grants;
};

} // namespace quillon
