#pragma once

#include "metadata/grants/grants.h"

namespace quillon {

/// One privilege that someone holds on an object.
struct TOraPermissionRec {
    Privilege PrivilegeIndex = Privilege::Alter;
    GrantKind Kind = GrantKind::Granted;
    QString ColumnName{}; ///< empty for a privilege on the whole object
    QString GranteeName{};
    bool IsRole = false;
};

/// The privileges on an object, seen from the object. They are changed through the grantee's TOraGrants.
class IOraItemWithGrants {
public:
    virtual void LoadPermissions() = 0;
    virtual const std::vector<TOraPermissionRec>& GetPermissions() const = 0;
    virtual TOraPrivileges GetApplicablePrivileges() const = 0;

protected:
    ~IOraItemWithGrants() = default;
};

/// The companion that TOraCollectionItemBase::GetItemWithGrants() gives an item of a grantable kind.
class TOraItemWithGrants final : public IOraItemWithGrants {
public:
    explicit TOraItemWithGrants(TOraCollectionItemBase& item) : m_item(item) {}

    void LoadPermissions() override;
    const std::vector<TOraPermissionRec>& GetPermissions() const override { return m_permissions; }
    TOraPrivileges GetApplicablePrivileges() const override { return m_item.GetApplicablePrivileges(); }

private:
    TOraCollectionItemBase& m_item;
    std::vector<TOraPermissionRec> m_permissions;
};

} // namespace quillon
