#pragma once

#include "metadata/reports/report.h"
#include "reportengine/report.h"
#include "reports/preview/report_preview.h"
#include "shell/windows/database_window.h"

namespace quillon {

/// A report kept for a registered database, prepared and previewed: the report of the database's repository or of a
/// file of its report folder. It is edited in the report editor, saved back where it is kept, saved as a copy to a
/// file, and printed. GUI thread.
class TfmOraViewReport final : public TfmBaseDBDepend {
public:
    TfmOraViewReport();
    ~TfmOraViewReport() override;

    CollectionKind GetObjectKind() const override { return CollectionKind::Reports; }
    QString GetObjectName() const override { return m_name; }
    ReportType GetReportType() const { return m_type; }
    /// Shows the report of that name and type of the window's database; false when it could not be shown.
    bool OpenReport(const QString& name, ReportType type);
    const TReport& Report() const { return *m_report; }
    /// The database's section of report windows, then the report's name and its type: its own place for its state.
    QString GetFormStorageSection() const override;
    /// Null while no report is shown.
    TfmReportPreview* Preview() const { return m_preview; }
    /// Edits the report in the report editor; true when the user kept the changes, which then show.
    bool EditReport();
    /// Writes the report where it is kept; false, and still modified, when it could not be written.
    bool CompileObject() override;
    void SaveReportAs(const QString& fileName) const;
    /// A database without reports is refused; in another one the window shows its report of the same name, or its
    /// first.
    void SelectDatabaseFromBar(TOraDatabase* database) override;

    COMMAND(aRefresh, "Refresh", "view-refresh", "F5");
    COMMAND(aEditReport, "Edit Report", "document-edit");
    COMMAND(aSaveReportAs, "Save Report as...", "document-save-as");
    CONTROL(QLabel, paPreview, "");
    CONTROL(TNavGroup, ngReports, "Reports");
    /// Every report of the database; choosing one shows it.
    CONTROL(QComboBox, cbReports);

protected:
    bool HasSQLHelp() const override { return true; }
    void ShowSQLHelp() override;
    void UpdateCaption() override;
    void RefreshContents() override;
    void PrintWindow() override;
    void ObjectActionsUpdate() override;
    /// Wherever the wheel turns over the window, the preview scrolls.
    void wheelEvent(QWheelEvent* event) override;

private:
    TOraReport* Item() const;
    /// The engine's texts follow the program's language: its file of the active language from the localization
    /// folder, or the English one while no language is chosen.
    void SelectEngineLanguage();
    bool LoadAndShow();
    void ShowPrepared();
    void ShowLoadError(const QString& message);
    void FillReports();
    void SwitchTo(const QString& name, ReportType type);

    QString m_name;
    ReportType m_type = ReportType::Repository;
    std::shared_ptr<TReport> m_report = std::make_shared<TReport>();
    QPointer<TfmReportPreview> m_preview;
    bool m_reportLoaded = false;
};

/// Brings the window of that report of the database forward, or opens one; nothing when the database has no such
/// report.
TfmOraViewReport* OpenReportView(const QString& name, ReportType type, TOraDatabase& database);

} // namespace quillon
