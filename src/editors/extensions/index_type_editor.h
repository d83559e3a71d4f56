#pragma once

#include "controls/editors/combo_boxes.h"
#include "controls/panels/dual_list.h"
#include "editors/framework/object_editor.h"
#include "metadata/operators/index_type.h"
#include "sqleditor/frames/edit_frame.h"

#include <QGroupBox>

namespace quillon {

/// Creates a domain index type: the type that implements it, and the operators whose every binding it supports.
class TfmIndexTypeView : public TObjectEditor<TOraIndexType> {
public:
    TfmIndexTypeView();

    CONTROL(TImageComboBox, cbUsingSchema, with::Disabled);
    CONTROL(TEditFrame, frmUsing);
    CONTROL(QGroupBox, gbOperators, " For operators ");
    CONTROL(TImageComboBox, cbOperatorSchema);
    CONTROL(TExtraDualList, frmOperators);

    /// The supported bindings of the chosen operators: those that the type has, and all those of an operator that is
    /// new to it.
    TOraIndexTypeProperties::TBindings ChosenBindings(const TOraIndexTypeProperties::TBindings& current) const;

private:
    void LoadItem(TOraIndexType& type) override;
    void StoreItem(TOraIndexType& type) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    QString GetNameWord() const override { return "INDEXTYPE"; }
    bool CanRename() const override { return false; }
    bool CanHaveSynonym() const override { return false; }

    void FillOperators();
};

} // namespace quillon
