#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/panels/dual_list.h"
#include "metadata/constraints/constraint.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

class TOraDatabase;
class TOraTable;

/// Describes a unique key of a table that is still to be created. It fills the constraint and runs nothing.
class TfmAddUniqueKey : public TfmDialog {
public:
    TfmAddUniqueKey(TOraDatabase& database, TOraTableConstraint& constraint, const QStringList& columnNames);

    CONTROL(QLineEdit, edName);
    CONTROL(QCheckBox, chSystemNamed, "S&ystem named");
    CONTROL(QGroupBox, gbKeyFields, " Key fields ");
    CONTROL(TExtraDualList, dlKeyFields);
    /// What a subclass adds between the key fields and the buttons.
    CONTROL(QWidget, paMore);
    CONTROL(TOkCancelFrame, OkCancelFrame);

protected:
    QString GetFormIdent() const override { return "fmAddUniqueKey"; }
    bool FormCloseQuery() override;
    /// Throws the invalid-entry error of the last failed check, with the focus on its control.
    virtual void Check();
    virtual void Store();
    /// Focuses the control and remembers the caption, when the condition fails.
    void Expect(bool valid, QWidget* control, const QString& caption);

    TOraDatabase& m_database;
    TOraTableConstraint& m_constraint;

private:
    QString m_failed;
};

/// Describes a foreign key of a table that is still to be created.
class TfmAddFKModal : public TfmAddUniqueKey {
public:
    TfmAddFKModal(TOraDatabase& database, TOraTableConstraint& constraint, const QStringList& columnNames);

    CONTROL(QGroupBox, gbRefFields, " Referenced fields ");
    CONTROL(QComboBox, cbRefSchema);
    CONTROL(QComboBox, cbRefTable);
    CONTROL(TExtraDualList, dlRefFields);
    CONTROL(TRadioGroup, rgDeleteRule, " Delete r&ule ", QStringList{"None", "Set Null", "Delete cascade"});

private:
    QString GetFormIdent() const override { return "fmAddFKModal"; }
    void Check() override;
    void Store() override;
    void Load();
    void FillTables();
    void FillReferencedFields();
};

/// Each answers true on OK. A new constraint is made in the table in either case; the caller frees it on Cancel.
bool ShowAddForeignKeyDialog(TOraDatabase& database, const QString& name, TOraTable& table,
                             TOraTableConstraint*& constraint, const QStringList& columnNames);
bool ShowEditForeignKeyDialog(TOraDatabase& database, TOraTableConstraint& constraint, const QStringList& columnNames);
bool ShowAddUniqueKeyDialog(TOraDatabase& database, const QString& name, TOraTable& table,
                            TOraTableConstraint*& constraint, const QStringList& columnNames);
bool ShowEditUniqueKeyDialog(TOraDatabase& database, TOraTableConstraint& constraint, const QStringList& columnNames);

} // namespace quillon
