#pragma once

#include "editors/framework/object_editor.h"
#include "metadata/external/database_link.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace quillon {

/// Creates a database link, or makes it again with other values. Its name follows the remote database.
class TfmDBLinkView : public TObjectEditor<TOraDatabaseLink> {
public:
    TfmDBLinkView();

    CONTROL(QCheckBox, cbPublic, "Pu&blic DB link");
    CONTROL(QCheckBox, cbCurrentUser, "U&se CURRENT_USER");
    CONTROL(QCheckBox, cbShared, "Sh&ared DB link");
    CONTROL(QGroupBox, gbConnection, "Remote database connection");
    CONTROL(QLineEdit, edRemoteDatabase);
    CONTROL(QLineEdit, edUsername);
    CONTROL(QLineEdit, edPassword, with::Password);
    CONTROL(QGroupBox, gbAuthenticated, "Authenticated by");
    CONTROL(QLineEdit, edAuthSchema);
    CONTROL(QLineEdit, edAuthPassword, with::Password);

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraDatabaseLink& link) override;
    void StoreItem(TOraDatabaseLink& link) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void ApplyItem(TOraCollectionItemBase& item) override;
    void AfterObjectApplied(TOraCollectionItemBase& item) override;
    bool HasSchemaSelector() const override { return false; }
    bool CanRename() const override { return false; }

    /// Who the link belongs to: PUBLIC for a public one; SYS for a private one opened in SYS or PUBLIC.
    QString LinkOwner() const;
    void UpdateEnabled();

    QString m_openedSchema;
    /// Whether the user has been told that the new link went to another schema than the window's.
    bool m_moveTold = false;
};

} // namespace quillon
