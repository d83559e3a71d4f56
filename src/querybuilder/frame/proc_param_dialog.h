#pragma once

// The dialog in which the user gives the value of a stored procedure's parameter in a diagram: a value in an editor
// that suits the parameter's type, NULL, or none, which binds the parameter by its name. GUI thread.

#include "dataset/field_def.h"
#include "shell/dialogs/dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace quillon {

struct TQBListItem;

/// The editor that a parameter's type takes.
enum class ParamEditorKind { Integer, Boolean, Decimal, Currency, Date, Time, DateTime, Text };
ParamEditorKind ParamEditorKindOf(TFieldType type);

class TfmSQLBuilderProcParam : public TfmDialog {
public:
    /// On OK `value` becomes the answer: invalid for "Undefined", null for "Null".
    TfmSQLBuilderProcParam(const TQBListItem& parameter, QVariant& value);

    ParamEditorKind EditorKind() const { return m_kind; }
    /// What the editor holds now, as the parameter would take it.
    QVariant EditorValue() const;

    CONTROL(QLabel, laParamName, "Name:");
    CONTROL(QLabel, laName);
    CONTROL(QLabel, laValue, "&Value:");
    CONTROL(QCheckBox, cbUndefined, "Undefined");
    CONTROL(QCheckBox, cbNull, "Null");
    CONTROL(QPushButton, buOK, "OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buCancel, "Cancel", with::Result(ModalResult::Cancel));

protected:
    QString GetFormIdent() const override { return "fmSQLBuilderProcParam"; }
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void ShowValue(const QVariant& value);
    void ClearEditor();
    void EditorChanged();

    QVariant& m_value;
    ParamEditorKind m_kind;
    QPointer<QWidget> m_editor;
    bool m_updating = false;
};

/// Shows the dialog for the parameter; true on OK with the new value.
bool ShowProcParamDialog(const TQBListItem& parameter, QVariant& value);

} // namespace quillon
