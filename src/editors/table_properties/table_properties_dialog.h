#pragma once

#include "controls/panels/page_control.h"
#include "editors/storage/physical_attributes_frame.h"
#include "editors/table_properties/external_props_frame.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

class IOraPartition;
class TOraCollectionItemBase;
class TOraPartition;
class TOraSubPartition;
class TOraTable;

/// The storage of one existing table, or of one partition or subpartition. For a table it applies the changes on OK;
/// for a partition it does so when it was given an object to apply. GUI thread.
class TfmTableProp : public TfmDialog {
public:
    TfmTableProp();

    void SetDatabase(TOraDatabase& database);
    void LoadTable(TOraTable& table);
    void LoadPartition(IOraPartition& partition, StorageRestriction mode, TOraCollectionItemBase* objectToApply,
                       bool isNew);
    /// The partition or subpartition being edited; null after a failed apply.
    IOraPartition* EditedPartition() const { return m_partition; }

    CONTROL(QWidget, paPartName);
    CONTROL(QLineEdit, edPartitionName);
    CONTROL(QLineEdit, edPartitionValue);
    CONTROL(TPageControl, pcTableProp);
    CONTROL(TTabSheet, tsPhysical, "Physical attributes");
    CONTROL(TTabSheet, tsOverflow, "Overflow attributes");
    CONTROL(TTabSheet, tsIndexOrganized, "Index-Organized");
    CONTROL(TPhysicalAttrFrame, frmTableProp);
    CONTROL(TPhysicalAttrFrame, frmOverflowProp);
    CONTROL(QComboBox, cbOverflowColumn);
    CONTROL(QComboBox, cbPCTThreshold, QStringList{"DEFAULT"}, with::Editable);
    CONTROL(TSpinButton, sbPCTThreshold);
    CONTROL(TExternalPropsFrame, frmExternal, with::Hidden);
    CONTROL(TOkCancelFrame, OkCancelFrame);

private:
    QString GetFormIdent() const override { return "fmTableProp"; }
    bool FormCloseQuery() override;
    void BaseActionsUpdate() override;
    /// Enables the frame's controls for a kind of segment: 1 temporary, else the organization code.
    void ApplySegmentKind(int kind);
    void StoreTable(TOraTable& table);
    void StorePartition(IOraPartition& partition);
    bool NeedsNameAndValues() const;

    Handle<TOraDatabase> m_database;
    TOraTable* m_table = nullptr;
    IOraPartition* m_partition = nullptr;
    TOraCollectionItemBase* m_objectToApply = nullptr;
};

/// Edits the storage of a table and applies it. False when the dialog was cancelled; throws `EAbort` when there is no
/// such table.
bool ShowTableProperties(const QString& owner, const QString& name, TOraDatabase& database);
/// `partition` is null afterwards when the apply failed, which has been shown.
ModalResult ShowPartitionProperties(TOraDatabase& database, TOraPartition*& partition, StorageRestriction mode,
                                    TOraCollectionItemBase* objectToApply, bool isNew);
ModalResult ShowSubpartitionProperties(TOraDatabase& database, TOraSubPartition*& subpartition, StorageRestriction mode,
                                       TOraCollectionItemBase* objectToApply, bool isNew);

} // namespace quillon
