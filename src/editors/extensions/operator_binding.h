#pragma once

// One binding of an operator as its editor holds it, and the dialog that describes a new one.

#include "controls/editors/combo_boxes.h"
#include "controls/panels/dual_list.h"
#include "metadata/operators/operator.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quillon {

/// A row of the operator editor's bindings: what a binding says, without the item that may not exist yet.
struct TOperatorBindingRow {
    QString Name{}; ///< the binding's number, which names it among the operator's bindings
    QStringList ArgumentTypes{};
    QString ReturnType{};   ///< NUMBER, or SCHEMA.TYPE
    QString FunctionName{}; ///< as SQL writes it
    BindingImplementation Kind = BindingImplementation::Function;
    QString PrimaryOperator{}; ///< OWNER.NAME, for an ancillary binding
    QString ScanContextSchema{};
    QString ScanContextType{};

    bool operator==(const TOperatorBindingRow&) const = default;

    static TOperatorBindingRow Of(TOraOperatorBinding& binding);
    void StoreInto(TOraOperatorBinding& binding) const;
    /// The text of the "Ancillary/Context" column.
    QString ImplementationText() const;
};

/// "Add Operator Binding": argument and return types, the implementing function, and whether the binding is plain,
/// ancillary to another operator or has a scan context. It only fills the row.
class TfmOperatorBind : public TfmDialog {
public:
    TfmOperatorBind(TOraDatabase& database, const QString& operatorName);

    CONTROL(QGroupBox, gbArguments, " Argument types ");
    CONTROL(TImageComboBox, cbTypeSchema);
    CONTROL(TExtraDualList, frmArguments);
    CONTROL(TImageComboBox, cbReturnType, with::Editable);
    CONTROL(QGroupBox, gbImplementation, " Implementation ");
    CONTROL(TImageComboBox, cbImpSchema);
    CONTROL(QLineEdit, edFuncName);
    CONTROL(QPushButton, btSelectObject, "Select object");
    CONTROL(QGroupBox, gbImplementationType, " Implementation type ");
    CONTROL(QRadioButton, rbDefault, "&Default");
    CONTROL(QRadioButton, rbAncillary, "&Ancillary");
    CONTROL(QRadioButton, rbContext, "&Context");
    CONTROL(TImageComboBox, cbAncSchema);
    CONTROL(TImageComboBox, cbAncName);
    CONTROL(TImageComboBox, cbScanSchema);
    CONTROL(TImageComboBox, cbScanContext);
    CONTROL(TOkCancelFrame, OkCancelFrame);

    /// The binding as the form describes it; its name is left to the caller.
    TOperatorBindingRow GetRow() const;

private:
    QString GetFormIdent() const override { return "fmOperatorBind"; }
    bool FormCloseQuery() override;
    void FillTypes();
    void FillAncillaryOperators();
    void FillScanContexts();
    void SelectFunction();
    void UpdateKind();

    TOraDatabase& m_database;
    QString m_operatorName;
    bool m_returnTypesFilled = false;
};

/// True on OK, with the row filled.
bool ShowOperatorBindDialog(TOperatorBindingRow& row, TOraDatabase& database, const QString& operatorName);

} // namespace quillon
