#pragma once

#include "controls/editors/choice_groups.h"
#include "services/tables/table_tasks_sql.h"
#include "services/tables/table_tasks_wizard.h"

namespace quillon {

/// The Enable/Disable Constraints Wizard: the dictionary writes one ALTER TABLE for each check constraint, primary key
/// and foreign key of the chosen tables, and for each foreign key that refers to them. Modal; GUI thread.
class TfmOraEnableDisableConstraints : public TfmTableTasksWizard {
public:
    explicit TfmOraEnableDisableConstraints(QWidget* parent = nullptr);

    TConstraintsRequest Request() const;

    bool RunTasks() override;
    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;

    CONTROL(TRadioGroup, rgOperation, " Operation ", QStringList{"Enable constraints", "Disable constraints"});
    CONTROL(QGroupBox, gbTarget, " Target ");
    CONTROL(QCheckBox, chCheck, "Check constraints");
    CONTROL(QCheckBox, chPrimary, "Primary key");
    CONTROL(QCheckBox, chForeignKey, "Foreign keys");
    CONTROL(QCheckBox, chReference, "Foreign keys reference");

protected:
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;

private:
    /// At least one target stays checked.
    void TargetChanged(QCheckBox* changed);
    std::array<QCheckBox*, 4> Targets() const { return {chCheck, chPrimary, chForeignKey, chReference}; }
};

/// The wizard on the database. From the explorer it moves past the first page, and chooses the tables given.
void ShowEnableDisableConstraintsWizard(TOraDatabase* database, bool fromExplorer,
                                        const QList<TExplorerObject>& tables);
/// What that shows, not yet shown; for tests.
FormPtr<TfmOraEnableDisableConstraints> PrepareEnableDisableConstraintsWizard(TOraDatabase* database, bool fromExplorer,
                                                                              const QList<TExplorerObject>& tables);

} // namespace quillon
