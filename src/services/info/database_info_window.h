#pragma once

#include "controls/panels/page_control.h"
#include "controls/tree/tree_list.h"
#include "services/info/database_info_model.h"
#include "shell/windows/tool_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace quillon {

class TSpinEdit;

/// What a registered database is: its version, NLS parameters, initialization parameters and a summary of the
/// instance. One parameter at a time is changed through ALTER SYSTEM or ALTER SESSION, by the Compile command.
class TfmDatabaseInfo : public TfmBaseDBDependTool {
public:
    TfmDatabaseInfo();

    CollectionKind GetObjectKind() const override { return CollectionKind::Databases; }
    QString GetObjectName() const override;
    void UpdateCaption() override;
    QString GetWindowListCaption() const override { return GetObjectName(); }
    bool CompileObject() override;

    /// The parameter whose new value is pending; empty when none is.
    QString EditedParameter() const { return IsModified() ? m_editedName : QString(); }

    CONTROL(TPageControl, pcInfo);
    CONTROL(TTabSheet, tsCommon, "Common Parameters");
    CONTROL(TTabSheet, tsInstance, "Instance Parameters");
    CONTROL(TTabSheet, tsExtended, "Extended Parameters");
    CONTROL(QLabel, imLogo);
    CONTROL(QLabel, laVersion, with::WordWrap);
    CONTROL(TTreeList, tlNLS);
    CONTROL(QLabel, laInstanceTitle);
    CONTROL(TTreeList, tlInstanceParameters);
    CONTROL(QGroupBox, gbDetails);
    CONTROL(QLineEdit, edCurrentValue, with::ReadOnly);
    CONTROL(QWidget, paNewValue);
    CONTROL(QLineEdit, edNewValue);
    CONTROL(QComboBox, cbNewValue);
    CONTROL(TSpinEdit, seNewValue, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    CONTROL(QLineEdit, edTypeName, with::ReadOnly);
    CONTROL(QLineEdit, edDefaultValue, with::ReadOnly);
    CONTROL(QLineEdit, edDescription, with::ReadOnly);
    CONTROL(QComboBox, cbScope);
    CONTROL(QComboBox, cbApply);
    CONTROL(QLabel, laExtendedTitle);
    CONTROL(TTreeList, tlExtended);
    COMMAND(aRefresh, "Refresh", "view-refresh", "F5");

protected:
    void DatabaseChanged() override { Reload(); }
    bool CanCompile() const override { return IsModified(); }
    TPageControl* GetPageControl() const override { return pcInfo; }

private:
    void Reload();
    void LoadNls();
    void LoadParameters();
    void LoadExtended();
    void FocusedParameterChanged();
    void ShowParameter(const QString& name);
    void ValueEdited(const QVariant& value);
    /// Asks about a pending value and applies or drops it; false when the apply failed and the window stays.
    bool ConfirmPendingChange();
    bool Apply();

    QString m_editedName;
    int m_editedType = 0;
    QVariant m_pending;
    bool m_showing = false;
};

/// Brings forward the database's window, or opens one.
void ShowDatabaseInfo(TOraDatabase& database);

} // namespace quillon
