#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/panels/dual_list.h"
#include "controls/panels/status_bar.h"
#include "editors/units/compiled_object_editor.h"
#include "metadata/triggers/trigger.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon {

/// What the editors of table, view, schema and database triggers share: the timing, the body, which is a block or the
/// call of a procedure, and its WHEN condition.
class TfmOraBaseTrigger : public TfmDBCompileObject {
public:
    explicit TfmOraBaseTrigger(QWidget* parent = nullptr);

    CONTROL(QCheckBox, chDisabled, "Disabled");
    CONTROL(QGroupBox, gbTriggerType, "Trigger type");
    CONTROL(QRadioButton, rbBefore, "&Before");
    CONTROL(QRadioButton, rbAfter, "&After");
    CONTROL(QRadioButton, rbInsteadOf, "&Instead of");
    CONTROL(QWidget, paTriggerInfo);
    CONTROL(QWidget, paAdditional);
    CONTROL(TPageControl, pcBody);
    CONTROL(TTabSheet, tsBody, "Body");
    CONTROL(QRadioButton, rbUsePLSQL, "Use PL/SQL Block ");
    CONTROL(QRadioButton, rbUseProc, "Use existing procedure ");
    CONTROL(TEditFrame, frmDef);
    CONTROL(TTabSheet, tsWhen, "When");
    CONTROL(TEditFrame, frmWhen);
    CONTROL(TStatusBar, stEditor, EditFrameStatusPanels);

protected:
    void DatabaseChanged() override;
    bool CanHaveSynonym() const override { return false; }
    bool CanRename() const override { return false; }

    QString GetBodyTemplate(bool procedureCall) const;
    bool IsBodyEdited() const { return m_bodyEdited; }
    void SetBodyEdited(bool edited) { m_bodyEdited = edited; }
    /// Shows the kind of body a loaded trigger has, as the one a switch starts from.
    void ShowBodyKind(bool procedureCall);

private:
    void BodyKindClicked(QRadioButton* clicked);

    bool m_bodyEdited = false;
    QRadioButton* m_bodyKind = nullptr;
};

/// Creates and changes the triggers of tables and views.
class TfmTableTriggerView : public TObjectEditor<TOraTriggerBase, TfmOraBaseTrigger> {
public:
    TfmTableTriggerView();

    CONTROL(TImageComboBox, cbTableSchema);
    CONTROL(TImageComboBox, cbTable);
    CONTROL(TImageComboBox, cbFollowSchema);
    CONTROL(TImageComboBox, cbFollowTrigger);
    CONTROL(QRadioButton, rbCompound, "&Compound");
    CONTROL(QGroupBox, gbReferences, " References ");
    CONTROL(QLineEdit, edRefNew);
    CONTROL(QLineEdit, edRefOld);
    CONTROL(QLineEdit, edRefParent);
    CONTROL(QGroupBox, gbEvents, " On Event ");
    CONTROL(QCheckBox, chInsert, "Insert");
    CONTROL(QCheckBox, chUpdate, "Update");
    CONTROL(QCheckBox, chDelete, "Delete");
    CONTROL(TRadioGroup, rgForEach, " For each ", QStringList{"&Row", "&Statement"});
    CONTROL(TRadioGroup, rgTriggerOn, " Trigger on ", QStringList{"Table", "View"});
    CONTROL(QLabel, laFields, "Fields: ");
    CONTROL(TExtraDualList, dlFields);

    enum ForEach { EachRow = 0, EachStatement = 1 };
    enum TriggerOn { OnTable = 0, OnView = 1 };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraTriggerBase& trigger) override;
    void StoreItem(TOraTriggerBase& trigger) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    QString ProposeName() const override;
    TOraCollectionBase& GetTargetCollection() const override;
    void ApplyItem(TOraCollectionItemBase& item) override;
    void AfterObjectApplied(TOraCollectionItemBase& item) override;
    bool HasSchemaSelector() const override { return true; }

    bool IsView() const { return rgTriggerOn->ItemIndex() == OnView; }
    QString GetTableSchema() const;
    TOraCollectionItemBase* FindTarget() const;
    void SetTriggerTarget();
    void SetTypeRadios(TriggerTiming timing);
    void OptionsChanged();
    void FillFieldList();
    void FillFollowTriggers();
};

} // namespace quillon
