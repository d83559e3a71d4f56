#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/panels/dual_list.h"
#include "editors/framework/object_editor.h"
#include "editors/storage/physical_attributes_frame.h"
#include "metadata/materialized_views/materialized_view_log.h"

namespace quillon {

/// Creates the materialized view log of a master table, and adds to what an existing one records.
class TfmMaterializedViewLogView : public TObjectEditor<TOraMaterializedViewLog> {
public:
    TfmMaterializedViewLogView();

    CONTROL(QComboBox, cbMasterTable);
    CONTROL(QLineEdit, edLogTable, with::Disabled);
    CONTROL(TRadioGroup, rgLogging, " Logging ", QStringList{"Logging", "Nologging"});
    CONTROL(TRadioGroup, rgCache, " Cache ", QStringList{"&Cache", "Noc&ache"});
    CONTROL(QCheckBox, chWithObjectID, "With object ID");
    CONTROL(QCheckBox, chWithRowID, "With ROWID");
    CONTROL(QCheckBox, chWithPrimaryKey, "With primary key");
    CONTROL(QCheckBox, chWithFilterColumns, "With filter columns");
    CONTROL(QCheckBox, chWithSeq, "With sequence");
    CONTROL(TExtraDualList, frmFilterColumns);
    /// In the order of `LogNewValues`.
    CONTROL(TRadioGroup, gbNewValues, " New values ", QStringList{"Default", "Inclulding", "Excluding"});
    CONTROL(TTabSheet, tsStorage, "Storage");
    CONTROL(TRadioGroup, rgStorage, "Storage", QStringList{"Do not define storage options", "Define storage options"});
    CONTROL(TPhysicalAttrFrame, frmPhysicalAttr);

private:
    void LoadItem(TOraMaterializedViewLog& log) override;
    void StoreItem(TOraMaterializedViewLog& log) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    bool CanCompile() const override;
    /// A log that other objects depend on is left as it is.
    void ApplyItem(TOraCollectionItemBase& item) override;
    bool CanRename() const override { return false; }
    /// Unsaved changes are not let go unasked, whichever page is shown.
    bool IsPropertiesPageActive() const override { return true; }
    QString GetNameWord() const override { return "MATERIALIZED_LOG_VIEW"; }
    QString GetEnteredName() const override { return edName->text(); }

    bool Since9i() const;
    void FillMasterTables();
    void MasterTableChanged();
    void UpdateStorageControls();
    void UpdateFilterControls();
};

} // namespace quillon
