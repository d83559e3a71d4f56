#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/editors/combo_boxes.h"
#include "editors/framework/object_editor.h"
#include "metadata/security/context.h"

namespace quillon {

/// Creates and replaces an application context: the package that sets it, and how it is accessed.
class TfmContextView : public TObjectEditor<TOraContext> {
public:
    TfmContextView();

    CONTROL(TImageComboBox, cbPackageSchema, with::Editable);
    CONTROL(TImageComboBox, cbPackageName, with::Editable);
    CONTROL(TRadioGroup, rgContextType, " Context type ",
            QStringList{"Accessed locally", "Accessed globally", "Initialized externally", "Initialized globally"});
    CONTROL(QCheckBox, chReplaceIfExists, "Replace if exists", with::Hidden);

private:
    void LoadItem(TOraContext& context) override;
    void StoreItem(TOraContext& context) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void AfterObjectApplied(TOraCollectionItemBase& item) override;
    bool HasDependencies() const override { return false; }
    bool CanHaveSynonym() const override { return false; }
    bool CanRename() const override { return false; }

    void FillSchemas();
    void FillPackages();
};

} // namespace quillon
