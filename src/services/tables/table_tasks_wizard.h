#pragma once

#include "controls/panels/dual_list.h"
#include "server/explorer_object.h"
#include "services/wizards/service_wizard.h"

namespace quillon {

/// The twin wizards that turn chosen tables or clusters of one schema into a change script: the database on the first
/// page, the schema and the objects on the second, the options on the last. The run happens on the GUI thread through
/// the database's "Changing Metadata" window; there is no worker. Modal.
class TfmTableTasksWizard : public TfmOraCommonServiceWizard {
public:
    explicit TfmTableTasksWizard(QWidget* parent = nullptr);

    /// Lists the registered databases with this one chosen (else the first), and its schemas when it is connected.
    void SetDatabase(TOraDatabase* database);
    /// Refills the available objects for the schema; the previous choice is lost. Nothing without a database.
    void RefreshObjectList();
    /// Chooses the schema with exactly this name; false when it is not offered.
    bool SelectSchema(const QString& schema);
    /// Chooses the objects of the first node's schema, in list order; nodes of other schemas are left out. With one
    /// node the wizard moves on to the options.
    void PreselectObjects(const QList<TExplorerObject>& objects);
    /// Whether the wizard may move on from the page it shows.
    bool NextAllowed() const { return CanGoNext(); }
    void Next() { aNextExecute(); }
    void Back() { aBackExecute(); }
    /// Builds the script and hands it to the "Changing Metadata" window; false when it failed or was cancelled.
    virtual bool RunTasks() = 0;

    const TServiceConsts* GetServiceConsts() const override { return nullptr; }
    TProgressFrame* GetProgressFrame() const override { return nullptr; }

    CONTROL(QLabel, laSchema, "Sc&hema");
    CONTROL(QComboBox, cbSchema);
    CONTROL(TExtraDualList, frmTableStatsObjects);

protected:
    /// What the dual list holds: tables, or clusters.
    virtual ObjectKind ListedKind() const { return ObjectKind::Table; }
    /// The close-after box of the last page.
    virtual bool CloseAfterSuccess() const { return cbCloseWizard->isChecked(); }
    /// The template dialogs' filter and the extension that it offers.
    void SetTemplateFilter(const QString& filter, const QString& extension);
    /// Loads the chosen objects of a template from `Object%d` and `ObjectsCount`; empty names are skipped.
    void LoadTemplateObjects(const class TIniFile& ini);
    void SaveTemplateObjects(class TIniFile& ini) const;

    bool CanGoNext() const override;
    void aNextExecute() override;
    void aBackExecute() override;
    void pcWizardChange() override;
    void StartWork() override;
    /// Runs at once: a run asks nothing before it, the "Changing Metadata" window asks.
    void aReadyExecute() override { StartWork(); }
    TThreadPtr<TWizardThread> CreateWorkThread() override { return nullptr; }
    void FormClose(CloseAction& action) override;

    /// Set while the wizard fills its lists itself, so that their change handlers keep still.
    bool Filling = false;
};

} // namespace quillon
