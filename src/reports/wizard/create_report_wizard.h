#pragma once

#include "metadata/reports/report.h"
#include "reports/wizard/report_builder.h"
#include "shell/wizards/wizard.h"

#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

namespace quillon {

class TOraDatabase;

/// The create report wizard: the bands of a new report, a query for each data band from the query builder, a style
/// and the page; the report is stored for the database, in its repository or as a file of its report folder. It
/// can also take a report from a file instead. GUI thread.
class TfmOraCreateReport final : public TfmWizard {
public:
    TfmOraCreateReport();

    /// Shows the wizard for the database with a name for the report that it does not have yet; true once the report
    /// is stored.
    bool Execute(TOraDatabase* database, const QString& name, ReportType type);

    TReportBuilder& Builder() { return m_builder; }
    TOraDatabase* Database() const { return m_database; }
    QString ReportName() const { return edReportName->text(); }
    ReportType ChosenType() const { return rbSaveDB->isChecked() ? ReportType::Repository : ReportType::File; }
    bool OpenAfterwards() const { return chOpenReport->isChecked(); }
    /// The explorer then shows the repository's table.
    bool RepositoryCreated() const { return m_repositoryCreated; }

    /// The text of a data band's query, which the user edits; false when the user does not accept it. The query
    /// builder unless it is replaced.
    std::function<bool(TOraDatabase& database, QString& sql)> EditQuerySQL;
    /// Edits the query of the band of the report list that is selected.
    void EditBand();

    CONTROL(TTabSheet, tsBands);
    CONTROL(TTabSheet, tsReportDesign);
    CONTROL(QLabel, laDatabase, "&Database");
    CONTROL(QComboBox, icbDatabases);
    CONTROL(QGroupBox, rgCreateType, " Report creation method ");
    CONTROL(QRadioButton, rbNewReport, "&New report");
    CONTROL(QRadioButton, rbImportReport, "&Import from file...");
    CONTROL(QRadioButton, rbSaveDB, "Save to &database");
    CONTROL(QRadioButton, rbSaveFile, "Save to &file (*.fr3)");
    CONTROL(QLabel, laReportName, "Report &name");
    CONTROL(QLineEdit, edReportName);
    CONTROL(QLabel, laAvailable, "Available Bands");
    CONTROL(QListWidget, tlBands);
    CONTROL(QLabel, laReportBands, "Report Bands");
    CONTROL(QListWidget, tlReports);
    COMMAND(aMoveToReport, "Add to Report", "go-next");
    COMMAND(aMoveAllToReport, "Add all to Report", "go-last");
    COMMAND(aMoveToAvailable, "Remove from Report", "go-previous");
    COMMAND(aMoveAllToAvailable, "Remove all from Report", "go-first");
    COMMAND(aEdit, "Edit band...", "document-edit");
    COMMAND(aSimple, "Simple");
    COMMAND(aVertLines, "Vertical");
    COMMAND(aHorLines, "Horizontal");
    COMMAND(aGrid, "Grid");
    COMMAND(aFrame, "Vertical strip");
    COMMAND(aStrip, "Horizontal strip");
    CONTROL(QCheckBox, chOpenReport, "Open the report after the wizard has finished");
    CONTROL(QLabel, laSize, "Paper &size");
    CONTROL(QComboBox, cbSize);
    CONTROL(QLabel, laWidth, "Width, mm");
    CONTROL(QLineEdit, edWidth);
    CONTROL(QLabel, laHeight, "Height, mm");
    CONTROL(QLineEdit, edHeight);
    CONTROL(QRadioButton, rbPortrait, "&Portrait");
    CONTROL(QRadioButton, rbLandscape, "&Landscape");
    /// A sheet turned as the radio buttons say.
    CONTROL(QLabel, imOrientation);
    CONTROL(TPageControl, pcOptions);
    CONTROL(TTabSheet, tsPaper, "Paper");
    CONTROL(TTabSheet, tsMargins, "Margins");
    CONTROL(TTabSheet, tsOptions, "Options");
    CONTROL(QLabel, laLeft, "Left, mm");
    CONTROL(QLineEdit, edLeft);
    CONTROL(QLabel, laTop, "Top, mm");
    CONTROL(QLineEdit, edTop);
    CONTROL(QLabel, laRight, "Right, mm");
    CONTROL(QLineEdit, edRight);
    CONTROL(QLabel, laBottom, "Bottom, mm");
    CONTROL(QLineEdit, edBottom);
    /// The margins of the page stay while it is checked.
    CONTROL(QCheckBox, chStretch, "Stretch to print area");
    CONTROL(QLabel, laNumber, "Number");
    CONTROL(QSpinBox, seNumber);
    CONTROL(QLabel, laGap, "Gap, mm");
    CONTROL(QLineEdit, edGap);
    CONTROL(QCheckBox, chPrint, "Print to previous page");
    CONTROL(QCheckBox, chPass, "Two-pass report");
    CONTROL(QCheckBox, chNumbering, "Page numbering");

protected:
    void aNextExecute() override;
    void aReadyExecute() override;
    void pcWizardChange() override;
    bool FormCloseQuery() override;
    void BaseActionsUpdate() override;

private:
    void FillDatabases();
    void ShowPaperSize();
    void ShowOrientation();
    /// The margins, columns and gap as the report's page has them.
    void ShowPageOptions();
    void ShowBands();
    std::vector<int> SelectedCodes(QListWidget& list) const;
    void MoveToReport(bool all);
    void MoveToAvailable(bool all);
    bool ImportReport();
    /// Refuses a name that the chosen storage cannot take.
    bool CheckName();
    void SaveOptionChanged();
    TReportDatabase DatabaseComponent() const;
    QStringList QueryFields(const QString& sql) const;
    void ChooseStyle(TReportStyle style);

    TOraDatabase* m_database = nullptr;
    TReportBuilder m_builder;
    bool m_imported = false;
    bool m_repositoryCreated = false;
};

/// Runs the wizard for the database; with `open` the new report opens in the report view window when the user left
/// that box checked. True when a report was stored.
bool RunCreateReportWizard(TOraDatabase* database, bool open);

} // namespace quillon
