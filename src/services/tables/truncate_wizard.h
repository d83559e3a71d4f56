#pragma once

#include "controls/editors/choice_groups.h"
#include "services/tables/table_tasks_sql.h"
#include "services/tables/table_tasks_wizard.h"

namespace quillon {

/// The Truncate Wizard: empties chosen tables or clusters of one schema with one TRUNCATE each. Modal; GUI thread.
class TfmOraTruncateTables : public TfmTableTasksWizard {
public:
    explicit TfmOraTruncateTables(QWidget* parent = nullptr);

    /// "TABLE" or "CLUSTER".
    QString ObjectType() const { return cbObjectType->currentData().toString(); }
    /// Chooses the type by its object kind; false for a kind that cannot be truncated.
    bool SetObjectKind(ObjectKind kind);
    /// What the options and the chosen objects of the pages ask for.
    TTruncateRequest Request() const;
    /// The table or cluster of the editor, chosen on the objects page, without the list being refreshed twice.
    void ChooseObject(ObjectKind kind, const QString& schema, const QString& name);
    void PreselectFromExplorer(const QList<TExplorerObject>& objects);

    bool RunTasks() override;
    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;

    CONTROL(QLabel, laObjectType, "&Object type");
    CONTROL(QComboBox, cbObjectType);
    CONTROL(TRadioGroup, rgMatViewLogOpt, " Materialized view log options ", QStringList{"None", "Preserve", "Purge"});
    CONTROL(TRadioGroup, rgStorage, " Storage ", QStringList{"Drop", "Reuse"});
    CONTROL(QCheckBox, chCloseSuccess, "Close the Wizard after successful completion");

protected:
    ObjectKind ListedKind() const override;
    bool CloseAfterSuccess() const override { return chCloseSuccess->isChecked(); }
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
};

/// The wizard on the database, with the objects of the explorer's nodes chosen when there are any.
void ShowTruncateWizard(TOraDatabase* database, const QList<TExplorerObject>& objects);
/// The wizard on the objects page with the editor's table or cluster chosen.
void ShowTruncateWizardFor(const TExplorerObject& object);
/// What the two show, not yet shown; for tests.
FormPtr<TfmOraTruncateTables> PrepareTruncateWizard(TOraDatabase* database, const QList<TExplorerObject>& objects);
FormPtr<TfmOraTruncateTables> PrepareTruncateWizardFor(const TExplorerObject& object);

} // namespace quillon
