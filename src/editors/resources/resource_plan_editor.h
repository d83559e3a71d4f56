#pragma once

#include "controls/panels/dual_list.h"
#include "controls/tree/tree_list.h"
#include "editors/framework/object_editor.h"
#include "metadata/resources/resource_plan.h"

#include <QCheckBox>
#include <QLineEdit>

namespace quillon {

/// How a server writes "no limit" in a directive: 0 from release 10, 1000000 in release 9, -1 before.
int UnlimitedDirectiveValue(int serverVersion);
/// A cell's number; a text that is none, such as "UNLIMITED", gives the server's unlimited value.
int DirectiveNumber(const QString& text, int serverVersion);

/// Creates a resource plan and edits its directives: what share of the processor, sessions, undo and time each consumer
/// group or sub-plan gets. A row of the options grid holds its directive as a value; the cells show and edit it.
class TfmResourcePlanView : public TObjectEditor<TOraResourcePlan> {
public:
    TfmResourcePlanView();

    enum DirectiveColumn {
        ColName,
        ColLevel1,
        ColLevel8 = ColLevel1 + 7,
        ColParallelDegree,
        ColActiveSessionPool,
        ColTimeout,
        ColUndoPool,
        ColMaxExecutionTime,
        ColSwitchGroup,
        ColSwitchTime,
        ColSwitchEstimate,
    };
    static constexpr char Unlimited[] = "UNLIMITED";
    static constexpr char NoGroup[] = "(none)";

    CONTROL(QLineEdit, edCPUMethod, with::Disabled);
    CONTROL(QLineEdit, edActiveSessionPool, with::Disabled);
    CONTROL(QLineEdit, edParallelDegree, with::Disabled);
    CONTROL(QLineEdit, edQueueing, with::Disabled);
    CONTROL(QCheckBox, chMandatory, "&Mandatory", with::Disabled);
    CONTROL(QCheckBox, chActive, "&Active");
    CONTROL(TExtraDualList, frmGroups);
    CONTROL(TTabSheet, tsOptions, "Directives &Options");
    CONTROL(TTreeList, tlOptions);
    CONTROL(TTabSheet, tsComments, "Directives Comments");
    CONTROL(TTreeList, tlComments);

    /// The directives as the grids describe them, in their order.
    TOraResourcePlanDirectives Directives() const;
    /// The sum of a level column.
    int LevelSum(int level) const;

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraResourcePlan& plan) override;
    void StoreItem(TOraResourcePlan& plan) override;
    void ValidateForm() override;
    void DatabaseChanged() override;
    QString GetNameWord() const override { return "RESOURCEPLAN"; }
    bool CanRename() const override { return false; }
    bool CanHaveSynonym() const override { return false; }

    int Version() const;
    void FillPicker(const TOraResourcePlanDirectives& directives);
    void AddRows(const TOraResourcePlanDirective& directive);
    void ShowDirective(TTreeNode& row);
    QString LimitText(int value) const;
    bool Validate(TTreeNode& row, int column, QVariant& value);
    void CellEdited(TTreeNode& row, int column);
    void ItemAdded(const QString& name, const TTreeNode& node);
    void ItemRemoved(const QString& name);
    void UpdateLevelCaptions();

    /// The directives of the plan as it was loaded.
    TOraResourcePlanDirectives m_stored;
};

} // namespace quillon
