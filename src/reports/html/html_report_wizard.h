#pragma once

// The HTML report wizard: a connected database and an output folder, the kinds and schemas to document, a style sheet
// (built-in or edited, with a preview), the running head and foot and the size of the DDL, then a run on a worker with
// the database's own copy. Its settings go to and come from template files. GUI thread.

#include "controls/editors/button_edit.h"
#include "controls/editors/file_dialogs.h"
#include "controls/panels/dual_list.h"
#include "reports/html/ora_html_report.h"
#include "shell/wizards/threaded_wizard.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <optional>

class QsciScintilla;

namespace quillon {

/// Where a database's site goes unless the user types another folder: its own setting, else the program's, else the
/// data folder's "HTMLReport/"; then the alias made safe for a file name, unless the folder already ends with it.
QString DefaultHTMLReportFolder(const TOraDatabase& database);
/// "host/database - alias".
QString DefaultHTMLReportHeader(const TOraDatabase& database);
/// The program and its site, and the time of the run.
QString DefaultHTMLReportFooter(const QDateTime& now);

/// The worker of the wizard: documents its copy of the database with what the wizard gathered.
class TOraHTMLReportThread : public TWizardThread {
public:
    using TWizardThread::TWizardThread;

    QString Header;
    QString Footer;
    QString Folder;
    int DDLFontSize = 1;
    THTMLKinds Kinds;
    QStringList Schemas;
    /// The user's style sheet; the default one when none was edited.
    std::optional<QStringList> StyleSheet;
    TEditorColors Colors;
    /// The wizard opens the site after a run that succeeded.
    bool ShowReport = false;
    /// How long the run waits for the desktop's answer on opening the site; one that comes later is told apart.
    std::chrono::milliseconds OpenerWait{};

private:
    void Execute() override;
    /// Hands the file to the desktop and waits a while for its answer.
    bool OpenedOnDesktop(const QString& file) const;
};

class TfmOraHTMLReportWizard : public TfmThreadedWizard {
public:
    explicit TfmOraHTMLReportWizard(QWidget* parent = nullptr);

    void SetWizardDatabase(TOraDatabase* database) override;
    TOraDatabase* SourceDatabase() const;
    /// The kinds in the chosen list.
    THTMLKinds GetReportedObjectTypes() const;
    /// The index of the chosen style sheet: 0 "Custom", then the built-in ones.
    void ChooseStyleSheet(int index);
    /// The style sheet's text from a file, as an edit of it; written back exactly.
    void LoadStyleSheet(const QString& fileName);
    void SaveStyleSheet(const QString& fileName) const;

    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;

    /// That of the runs.
    std::chrono::milliseconds OpenerWait = std::chrono::seconds(5);

    CONTROL(QLabel, laSourceDB, "Source &database");
    CONTROL(QComboBox, cbSourceDB);
    CONTROL(QLabel, laPath, "Output directory");
    CONTROL(TDirectoryEdit, edPath);

    CONTROL(TTabSheet, tsObjects);
    CONTROL(TExtraDualList, dlObjects);
    CONTROL(TTabSheet, tsSchemas);
    CONTROL(TExtraDualList, dlSchemas);

    CONTROL(TTabSheet, tsCSS);
    CONTROL(QTabWidget, pcCSSEditor);
    CONTROL(QWidget, tsCSSPreview);
    CONTROL(QLabel, laCSSTemplate, "Template");
    CONTROL(QComboBox, cbCSSTemplate);
    CONTROL(QTextBrowser, wbHTMLReport);
    CONTROL(QWidget, tsCSSText);
    QsciScintilla* const CSSFrame;
    CONTROL(QToolButton, buOpenCSS, with::Image("document-open"), with::Hint("Open a style sheet"));
    CONTROL(QToolButton, buSaveCSS, with::Image("document-save-as"), with::Hint("Save the style sheet"));
    /// A template choice applies when the choice has rested this long, so that the wheel can pass over choices.
    CONTROL(QTimer, tiChangeTemplate);
    TFileDialogOptions dlgOpenCSS;
    TFileDialogOptions dlgSaveCSS;

    CONTROL(TTabSheet, tsHeaders);
    CONTROL(QLabel, laHeader, "Report header");
    CONTROL(QPlainTextEdit, mmHeader);
    CONTROL(QLabel, laFooter, "Report footer");
    CONTROL(QPlainTextEdit, mmFooter);
    CONTROL(QLabel, laDDLFontSize, "DDL font size");
    CONTROL(QLabel, laSmall, "small");
    CONTROL(QSlider, tbDDLFontSize);
    CONTROL(QLabel, laLarge, "large");
    CONTROL(QLabel, laSizeNote, "(size display also depends on browser settings)");

    CONTROL(QCheckBox, chShowReport, "Show report after generating");
    CONTROL(TProgressFrame, ProgressFrame);

protected:
    QString GetFormIdent() const override { return "fmOraHTMLReportWizard"; }
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    bool CanGoNext() const override;
    void aNextExecute() override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;
    void WorkFinished() override;

private:
    void FillDatabases();
    void FillKindsAndSchemas();
    /// Writes the style sheet and a sample page beside it, and shows the page.
    void ShowPreview();
    QString CSSText() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// The text of the style sheet follows the template choice until the user edits it.
    bool m_cssFollowsEdits = false;
    bool m_cssEdited = false;
    QTemporaryDir m_previewFolder;
};

/// Opens a new wizard on the database, or on the active one.
void ShowHTMLReportWizard(TOraDatabase* database);

} // namespace quillon
