#pragma once

#include "controls/tree/tree_list.h"
#include "editors/extensions/operator_binding.h"
#include "editors/framework/object_editor.h"

#include <QToolButton>

namespace quillon {

/// Creates an operator and changes its bindings. A row holds its binding as a value; the columns only show it.
class TfmOperatorView : public TObjectEditor<TOraOperator> {
public:
    TfmOperatorView();

    enum BindingColumn { ColParameters, ColReturnType, ColImplementation, ColUsing, ColKind, ColIdentity };

    CONTROL(QLabel, laBindings, "Bindings:");
    CONTROL(QToolButton, buAddBind);
    CONTROL(QToolButton, buDeleteBind);
    CONTROL(TTreeList, tlBindings);
    CONTROL(TNavGroup, ngBindings, "Bindings");
    COMMAND(aAddBinding, "Add binding", "list-add", {}, "Add Binding");
    COMMAND(aDeleteBinding, "Delete binding", "list-remove", {}, "Delete Binding");

    QList<TOperatorBindingRow> Rows() const;
    /// A row for a binding that the dialog has described; it gets a number that no other binding has.
    void AddRow(TOperatorBindingRow row);

private:
    void LoadItem(TOraOperator& op) override;
    void StoreItem(TOraOperator& op) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    QString GetNameWord() const override { return "OPERATOR"; }
    bool CanRename() const override { return false; }
    bool CanHaveSynonym() const override { return false; }

    void ShowRow(const TOperatorBindingRow& row);
    void AddBinding();
    void DeleteBinding();

    /// The bindings that the operator had when it was loaded unchanged.
    QStringList m_known;
};

} // namespace quillon
