#pragma once

#include "controls/panels/dual_list.h"
#include "controls/tree/tree_list.h"
#include "editors/framework/object_editor.h"
#include "editors/security/authentication_frame.h"
#include "metadata/security/user.h"

namespace quillon {

/// Reads a quota as the user typed it: "UNLIMITED" in any letter case, or a whole number of bytes; nothing otherwise.
std::optional<qint64> ParseQuota(const QString& text);

/// Creates and alters a user: how it logs in, its profile and account, its tablespaces and quotas, and the users who
/// may connect through it.
class TfmUserView : public TObjectEditor<TOraUser> {
public:
    TfmUserView();

    enum { ColTablespace, ColQuota, ColCalculator };

    CONTROL(QLabel, laCreatedOn);
    CONTROL(TAuthenticationFrame, frmAuth);
    CONTROL(TImageComboBox, cbProfile);
    CONTROL(QCheckBox, chLocked, "L&ock account now");
    CONTROL(TTabSheet, tsTablespace, "&Tablespace");
    CONTROL(QGroupBox, gbDefault, "Default tablespace");
    CONTROL(TImageComboBox, cbDefault);
    CONTROL(QComboBox, cbDefaultQuota, with::Editable, QStringList{"UNLIMITED"});
    CONTROL(QGroupBox, gbTemporary, "Temporary tablespace");
    CONTROL(TImageComboBox, cbTemporary);
    CONTROL(QComboBox, cbTemporaryQuota, with::Editable, QStringList{"UNLIMITED"});
    CONTROL(TTabSheet, tsQuotas, "&Quotas");
    CONTROL(TTreeList, tlQuotas);
    CONTROL(TTabSheet, tsProxy, "Proxy U&sers");
    CONTROL(QGroupBox, gbProxyUsers, "Proxy users");
    CONTROL(TExtraDualList, frmUsers);
    CONTROL(QGroupBox, gbProxyRoles, "Proxy user roles");
    CONTROL(TExtraDualList, frmRoles);

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraUser& user) override;
    void StoreItem(TOraUser& user) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    bool CanHaveSynonym() const override { return false; }
    bool CanRename() const override { return false; }

    /// The pages are filled when first shown after a load; until then the user's tablespaces are left alone.
    void FillTablespacePage();
    void FillQuotasPage();
    void LoadQuotas();
    TTreeNode* QuotaRow(const QString& tablespace, bool add);
    void TablespaceChosen(QComboBox& tablespace, QComboBox& quota);
    void QuotaTyped(QComboBox& tablespace, QComboBox& quota);
    void QuotaCellEdited(TTreeNode& row);
    void StoreQuotas(TOraUser& user) const;
    /// Lists the database's users and roles as proxies, and selects those of `user` (none for a new user).
    void LoadProxies(TOraUser* user);
    void ProxyFocused();
    void ProxyRolesChanged();
    void ProxyUsersChanged();

    bool m_tablespacesFilled = false;
    bool m_quotasFilled = false;
    bool m_proxiesLoaded = false;
    bool m_showingProxy = false;
    QMap<QString, QStringList> m_proxyRoles;
};

} // namespace quillon
