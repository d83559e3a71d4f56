#pragma once

// The window of the data export wizard, without knowing where the data comes from. It owns one engine for its whole
// life, writes every change of its pages straight into it, and runs a copy of it on a worker. GUI thread only.

#include "controls/editors/spin_edit.h"
#include "settings/data_export_options.h"
#include "shell/wizards/threaded_wizard.h"
#include "transfer/export/export_engine.h"
#include "transfer/export/export_progress_frame.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace quillon {

class TExportDataThread;

/// A page of options of some formats, usually a frame that edits the engine's objects in place. `Load` copies them
/// into its controls (after construction and after a template load), and `Store` writes what the page keeps in its
/// controls only (before a run, before a template save and before the field lists are rebuilt). Either may be empty.
struct TExportOptionPage {
    QWidget* Frame = nullptr;
    std::function<void()> Load;
    std::function<void()> Store;
    /// Runs when the page is shown for a format, to show the parts of that format.
    std::function<void(TAllowedExport type)> Show;
    /// Runs when the format changes to one of the page, which then starts on its first tabs.
    std::function<void()> ShowFirstTabs;
    /// Runs when the exported fields have changed, for a page that lists them.
    std::function<void()> FieldsChanged;
    /// Runs when the wizard comes to the page, to focus its list.
    std::function<void()> Enter;
    int HelpContext = 0;
};

class TfmCustomExport : public TfmThreadedWizard {
public:
    explicit TfmCustomExport(QWidget* parent = nullptr);
    ~TfmCustomExport() override;

    TExportEngine& Engine() { return *m_engine; }
    const TExportEngine& Engine() const { return *m_engine; }

    /// Loads the engine from a template and refreshes the controls; false when the file could not be read.
    virtual bool LoadFromTemplateFile(const QString& fileName);
    /// False when the file could not be written.
    virtual bool SaveToTemplateFile(const QString& fileName);
    /// The index is that of the front's list of formats, which has no item for aeSQL.
    virtual void SetExportType(int index);
    /// The front's text of the data, or of its structure only.
    virtual QString BuildSourceQuery(bool structureOnly) = 0;
    /// A data set on the text over a database, not yet open; the worker calls it with its own connection.
    virtual std::unique_ptr<TDataSet> CreateSourceDataSet(TOraDatabase& database, const QString& sql) = 0;
    /// Rebuilds the lists that show the exported fields (the XLS field formats and chart columns).
    virtual void FillXLSOptionsList();

    /// Copies the engine into every control; formats from the application's defaults unless `formatsFromEngine`.
    virtual void LoadControlsFromEngine(bool formatsFromEngine);
    /// Writes what the option pages keep in their controls into the engine.
    void StoreOptionPages();
    /// Puts a page of per-format options into `pcExportTypeOptions` for these formats; the form owns the frame.
    void AddOptionPage(std::initializer_list<TAllowedExport> types, const TExportOptionPage& page);
    /// The page of the format's options; null when it has none.
    QWidget* OptionFrame(TAllowedExport type) const;
    /// The front's list position of a type, and back; aeSQL has none.
    static int IndexOfExportType(TAllowedExport type);
    static TAllowedExport ExportTypeOfIndex(int index);

    /// Set by the front: the worker exports the engine's data set, a copy the front has prepared.
    bool UseSourceDataSet = false;
    /// Passed on unchanged to the opening of the data set.
    int Level = 0;

    /// Where a front adds its controls: below the welcome text, and beside the titles of header and footer.
    CONTROL(QWidget, paBegin);
    CONTROL(QWidget, paHeaderTools);
    CONTROL(QWidget, paFooterTools);
    /// The fields page, which a front fills and shows.
    TTabSheet* tsFields = nullptr;
    CONTROL(TTabSheet, tsFormats);
    CONTROL(TTabSheet, tsHeaderFooter);
    CONTROL(TTabSheet, tsExportTypeOptions);
    CONTROL(TTabSheet, tsOptions);
    CONTROL(TPageControl, pcExportTypeOptions);

    // Data formats.
    CONTROL(QLineEdit, edIntegerFormat);
    CONTROL(QLineEdit, edFloatFormat);
    CONTROL(QLineEdit, edDateFormat);
    CONTROL(QLineEdit, edTimeFormat);
    CONTROL(QLineEdit, edDateTimeFormat);
    CONTROL(QLineEdit, edCurrencyFormat);
    CONTROL(QLineEdit, edBooleanTrue);
    CONTROL(QLineEdit, edBooleanFalse);
    CONTROL(QLineEdit, edNullString);
    CONTROL(QLineEdit, edDecimalSeparator);
    CONTROL(QLineEdit, edThousandSeparator);
    CONTROL(QLineEdit, edDateSeparator);
    CONTROL(QLineEdit, edTimeSeparator);
    CONTROL(QLabel, laBooleanTrue, "Boolean True");
    CONTROL(QLabel, laBooleanFalse, "Boolean False");

    // Header and footer.
    CONTROL(QLabel, laHeader, "Header text");
    CONTROL(QLabel, laFooter, "Footer text");
    CONTROL(QPlainTextEdit, meHeader);
    CONTROL(QPlainTextEdit, meFooter);

    // General options.
    CONTROL(QCheckBox, chExportEmpty, "Export empty tables");
    CONTROL(TSpinEdit, edSkipRecCount, 0, 2147483647);
    CONTROL(QRadioButton, raExportAll, "Export all records");
    CONTROL(QRadioButton, raExportOnly, "Export only");
    CONTROL(TSpinEdit, edExportRecCount, 0, 2147483647);
    CONTROL(QLabel, laExportRecCount, "record(s)");
    CONTROL(QCheckBox, chShowFile, "Open files after export");
    CONTROL(QCheckBox, chPrintFile, "Print files after export");

    CONTROL(TExportProgressFrame, ExportProgressFrame);

protected:
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    bool HideFinishButton() const override { return false; }
    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;
    /// The worker's class; a front returns its own.
    virtual TThreadPtr<TExportDataThread> CreateExportThread();
    void aReadyExecute() override;
    void pcWizardChange() override;
    void FormCreate() override;

    /// Shows the pages of the current type.
    virtual void UpdateExportTypePages();
    virtual void raExportAllClick();

private:
    void LayPages();
    /// The pages of the formats' own options.
    void CreateOptionPages();
    void ConnectHandlers();
    /// The fields of ExportFormatTexts and of ExportFormatSeparators, in their order.
    std::array<QLineEdit*, std::size(ExportFormatTexts)> FormatTextEdits() const;
    std::array<QLineEdit*, std::size(ExportFormatSeparators)> SeparatorEdits() const;
    /// Stores a field's text into the engine's formats, and into the defaults when they follow the wizard.
    void FormatChanged(QLineEdit* edit, Option<QString> TExportFormats::*format);
    void SeparatorChanged(QLineEdit* edit, Option<QChar> TExportFormats::*separator);
    void LoadFormats(bool formatsFromEngine);

    std::unique_ptr<TExportEngine> m_engine;
    /// The pages of the formats, by type.
    struct TOptionSheet : TExportOptionPage {
        TTabSheet* Sheet = nullptr;
    };
    std::array<std::optional<TOptionSheet>, AllowedExportCount> m_optionPages;
    /// Stops the handlers while the controls are filled.
    bool m_loading = false;
};

} // namespace quillon
