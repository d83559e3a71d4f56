#pragma once

#include "controls/editors/combo_boxes.h"
#include "controls/panels/dual_list.h"
#include "controls/tree/tree_list.h"
#include "editors/framework/object_editor.h"
#include "metadata/resources/consumer_group.h"

#include <QCheckBox>
#include <QGroupBox>

namespace quillon {

/// Creates a consumer group of the resource manager and says which users and roles may switch to it, and for which
/// users it is the first group.
class TfmConsumerGroupView : public TObjectEditor<TOraConsumerGroup> {
public:
    TfmConsumerGroupView();

    enum UserColumn { ColUserName, ColAdminOption, ColInitialGroup };

    CONTROL(TImageComboBox, cbCPUMethod, with::Disabled);
    CONTROL(QCheckBox, chMandatory, "&Mandatory", with::Disabled);
    CONTROL(QGroupBox, gbUsers, "Users");
    CONTROL(TExtraDualList, frmUsers);
    CONTROL(QGroupBox, gbRoles, "Roles");
    CONTROL(TExtraDualList, frmRoles);
    CONTROL(QGroupBox, gbStatistics, "Statistic");
    CONTROL(TTreeList, tlStatistics);

    /// The users who may switch, as the selected list holds them.
    TOraConsumerGroupUsers SelectedUsers() const;

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraConsumerGroup& group) override;
    void StoreItem(TOraConsumerGroup& group) override;
    QString GetNameWord() const override { return "CONSUMERGROUP"; }
    bool CanRename() const override { return false; }

    void FillLists(const QStringList& roles, const TOraConsumerGroupUsers& users);
};

} // namespace quillon
