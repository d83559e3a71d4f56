#pragma once

#include "editors/framework/object_editor.h"
#include "editors/security/authentication_frame.h"
#include "metadata/security/role.h"

namespace quillon {

/// Creates a role and changes how it is identified.
class TfmRoleView : public TObjectEditor<TOraRole> {
public:
    TfmRoleView();

    CONTROL(TAuthenticationFrame, frmAuth);

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraRole& role) override;
    void StoreItem(TOraRole& role) override;
    void ValidateForm() override;
    void DatabaseChanged() override;
    bool CanHaveSynonym() const override { return false; }
    bool CanRename() const override { return false; }

    void FramePartChanged(QObject* sender);
    void FillPackages();
};

} // namespace quillon
