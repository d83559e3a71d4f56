#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/panels/dual_list.h"
#include "server/explorer_object.h"
#include "services/gather_stats/stats_frames.h"
#include "services/wizards/service_wizard.h"

namespace quillon {

/// The Advanced Statistics Wizard: the database, the target and the operation, then the objects, then the DBMS_STATS
/// options of the target; the run is one block of the statistics service. GUI thread.
class TfmGatheringStatistics : public TfmOraProgressServiceWizard {
public:
    explicit TfmGatheringStatistics(QWidget* parent = nullptr);
    ~TfmGatheringStatistics() override;

    /// Chooses the database in the list, without connecting it.
    void SetDatabase(TOraDatabase* database);
    /// The chosen target; a list without "System" starts at Database.
    StatsTarget Target() const;
    void SetTarget(StatsTarget target);
    StatsOperation Operation() const { return StatsOperation(cbStatsOperation->currentIndex()); }
    void SetOperation(StatsOperation operation) { cbStatsOperation->setCurrentIndex(int(operation)); }
    TfrmOraCommonStat* OptionsFrame() const { return m_optionsFrame; }
    /// Chooses these objects of the target (Schema, Table or Index) on the object page; names of another schema than
    /// the given one, and names that are not offered, are left out.
    void PresetObjects(const QList<TExplorerObject>& objects, const QString& schema);
    /// What the service gets, read from the pages.
    TGatherStatsRequest Request() const;
    /// The Next step from the first page, which connects the database.
    void GoToOptions();
    /// The Back step, which disconnects a database that the wizard connected when it leads to the first page.
    void GoBackStep() { aBackExecute(); }
    /// Whether the chosen statistics table exists among the tables that the database has loaded, or a run of this
    /// wizard has made it.
    bool StatTableExists(const TGatherStatsOptions& options) const;
    /// A run has made this statistics table.
    void NoteMadeStatTable(const QString& owner, const QString& name) { m_madeStatTables.insert({owner, name}); }
    /// When a connect fails: true raises its error, false leaves it to the database's own message.
    bool RaiseConnectErrors = false;

    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;
    const TServiceConsts* GetServiceConsts() const override;

    CONTROL(TRadioGroup, rgStatsTarget, " Get statistics for ",
            QStringList{"System", "Database", "Schema", "Table", "Index"});
    CONTROL(QLabel, laStatsOperation, "&Stats operation");
    CONTROL(QComboBox, cbStatsOperation);
    CONTROL(TPageControl, pcSelectStatsObject);
    CONTROL(TTabSheet, tsSchema, "Schemas");
    CONTROL(TExtraDualList, frmSchemaStatsObjects);
    CONTROL(TTabSheet, tsTable, "Tables");
    CONTROL(QLabel, laTableSchema, "Sc&hema");
    CONTROL(QComboBox, cbTableSchema);
    CONTROL(TExtraDualList, frmTableStatsObjects);
    CONTROL(TTabSheet, tsIndex, "Indexes");
    CONTROL(QLabel, laIndexSchema, "Sc&hema");
    CONTROL(QComboBox, cbIndexSchema);
    CONTROL(TExtraDualList, frmIndexStatsObjects);
    CONTROL(TTabSheet, tsOptions);

protected:
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    bool CanGoNext() const override;
    void aNextExecute() override;
    void aBackExecute() override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;
    void FormClose(CloseAction& action) override;

private:
    /// Connects the chosen database; false when that failed.
    bool OpenChosenDatabase(bool raiseErrors);
    void CreateOptionsFrame();
    void DropOptionsFrame();
    void FillObjectLists();
    void FillSchemaObjects(TExtraDualList& picker, const QComboBox& schema, bool indexes);
    TExtraDualList* ActivePicker() const;
    TTabSheet* TargetPage() const;
    void TargetChanged();
    /// Enables Next as the page allows.
    void UpdateNext();
    /// The pickers with the keys of their count and of their names in a template.
    std::array<std::tuple<TExtraDualList*, const char*, const char*>, 3> TemplatePickers() const;

    TfrmOraCommonStat* m_optionsFrame = nullptr;
    bool m_listsFilled = false;
    /// The chosen database refused to connect: Next waits for another choice in the list.
    bool m_connectFailed = false;
    /// The statistics tables, by owner and name, that runs of this wizard have made.
    QSet<std::pair<QString, QString>> m_madeStatTables;
};

/// Opens the wizard on the database (the active one when null) with nothing preset.
void ShowGatherStatisticsWizard(TOraDatabase* database);
/// Opens the wizard for an operation on the whole database, or on the given schemas, tables or indexes.
void OpenStatisticsWizard(TOraDatabase& database, StatsOperation operation, const QList<TExplorerObject>& objects);

using TStatisticsRunResult = TServiceRunResult;
/// Mode 0 runs a template without showing the wizard; other modes show it modally, with the templates only for 10.
TStatisticsRunResult RunGatherStatisticsWizard(TOraDatabase* database, int mode, const QString& templateFileName);

} // namespace quillon
