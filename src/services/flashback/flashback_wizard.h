#pragma once

#include "controls/editors/choice_groups.h"
#include "services/flashback/flashback_service.h"
#include "services/wizards/service_wizard.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace quillon {

class TOraDataFrame;

/// The Flashback Wizard: a dropped table out of the recycle bin, or a table's rows as they were at an SCN, a restore
/// point or a time, shown before the run. The run is the flashback service on the worker. GUI thread.
class TfmOraFlashbackWizard : public TfmOraProgressServiceWizard {
public:
    explicit TfmOraFlashbackWizard(QWidget* parent = nullptr);
    ~TfmOraFlashbackWizard() override;

    /// Chooses the database and checks what it offers; null only fills the list.
    void SetDatabase(TOraDatabase* database);
    int FlashbackLevel() const { return m_level; }
    bool IsBeforeDrop() const { return rgFlashBackTarget->ItemIndex() == 0; }
    /// The point chosen on the settings page.
    TFlashbackChoice Choice() const;
    /// The chosen table, quoted and qualified.
    QString ChosenTable() const;
    TOraDataFrame* PreviewFrame() const { return m_preview; }
    /// The query of the preview, empty without one.
    QString PreviewQuery() const { return m_previewQuery; }
    /// The enabled triggers of the chosen table, qualified.
    QStringList EnabledTriggers() const;

    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;
    const TServiceConsts* GetServiceConsts() const override { return &ServiceConstsOf(ServiceKind::Flashback); }

    CONTROL(TRadioGroup, rgFlashBackTarget, " Flashback ", QStringList{"Table to before drop state", "Table data"});
    CONTROL(QLineEdit, edCurrentSCN);
    CONTROL(QComboBox, cbSchema);
    CONTROL(QComboBox, cbTableName);
    CONTROL(QLineEdit, edScnToFlashback);
    CONTROL(QRadioButton, rbScn, "SCN");
    CONTROL(QRadioButton, rbRestorPoint, "Restore point");
    CONTROL(QRadioButton, rbKeshRestorePoint, "Kesh Quillon restore point");
    CONTROL(QRadioButton, rbTimestamp, "Timestamp");
    CONTROL(QTreeWidget, tlScnData);
    CONTROL(QLabel, laTimestampToFlashback, "Timestamp point");
    CONTROL(QDateTimeEdit, deTimestampToFlashback);
    CONTROL(QLabel, laTimeBefore, "Before current timestamp");
    CONTROL(QLabel, laMDay, "Day");
    CONTROL(QSpinBox, seMDay);
    CONTROL(QLabel, laHour, "Hour");
    CONTROL(QSpinBox, seHour);
    CONTROL(QLabel, laMin, "Min");
    CONTROL(QSpinBox, seMin);
    CONTROL(QLineEdit, edTimeBefore);
    CONTROL(TTabSheet, tsBrowsingData);
    CONTROL(QCheckBox, chEnableTrigger, "Enable triggers");
    CONTROL(TTabSheet, tsFlashbackBeforeDrop);
    CONTROL(QTreeWidget, tlRecycleBin);
    CONTROL(QLineEdit, edRecycleBin);
    CONTROL(QLineEdit, edRenameTo);

    /// Deletes the focused restore point of the list.
    void DeletePoint();

protected:
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    bool CanGoNext() const override;
    void aNextExecute() override;
    void aBackExecute() override;
    void pcWizardChange() override;
    void FormClose(CloseAction& action) override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;

private:
    /// On the GUI thread, for the worker: the statement, the query and the triggers.
    void PrepareService(TOraFlashbackService& flashback) const;
    void UpdateNextButton();
    void CheckFlashbackSupport();
    void OperationChanged();
    void DatabaseChanged();
    void FillSchemas();
    void FillTables();
    void LoadPoints();
    void LoadRecycleBin();
    void PointChanged();
    void TimeChanged();
    void OpenPreview();
    void DropPreview();
    FlashbackPoint CheckedPoint() const;
    void SetCheckedPoint(FlashbackPoint point);

    int m_level = 0;
    QString m_currentScn;
    TOraDataFrame* m_preview = nullptr;
    QString m_previewQuery;
    /// The date of the timestamp point, chosen by the user or a template, rather than the edit's start value.
    bool m_dateChosen = false;
};

void ShowFlashbackWizard(TOraDatabase* database);

} // namespace quillon
