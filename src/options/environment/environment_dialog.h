/*
 * Declares the environment dialog, which owns a full copy of the application's settings and gives
 * its pages and embedded frames references into that copy. Callers open it by page code, while
 * loading, checking, saving and committing are overrides that the base dialog drives.
 */
#pragma once

#include "controls/editors/button_edit.h"
#include "options/environment/designer_options_frame.h"
#include "options/environment/shortcuts_frame.h"
#include "options/languages/languages_frame.h"
#include "options/options_dialog.h"
#include "settings/app_settings.h"

namespace quillon {

/// "Environment Options". Its pages are in general_pages.cpp, tool_pages.cpp and grid_pages.cpp.
class TfmOraOptions : public TfmOptionsDialog {
public:
    /// The page code of the data grids; the other codes are those of the collection kinds.
    static constexpr int GridPageCode = 1001;

    TfmOraOptions();

    // A code without a page opens the dialog at its first page.
    bool ExecuteAtPageCode(int code) { return ExecuteAtPage(GetPageIndexForCode(code)); }
    int GetPageIndexForCode(int code) const;

private:
    void AddPreferencesPage();
    void AddConfirmationsPage();
    void AddWindowsPage();
    void AddFontsPage();
    TLayoutItem FontEditor(const QString& name, const QString& title, Option<QString>& family, Option<int>& size,
                           int largest, QWidget* sample);

    void AddToolsPage();
    void AddExplorerPage();
    void AddObjectEditorsPage();
    void AddSQLEditorPage();
    void AddMonitorPage();
    void AddAlertsPage();
    void AddScriptPage();
    void AddQueryBuilderPage();
    void AddQueryBuilderStylePage();
    void AddOutputPages();

    void AddGridPage();
    void AddDataOptionsPage();
    void AddPrintDataPage();
    void AddFormatsPage();
    void AddAdvancedPage();
    void AddColumnsPage();

    void LoadOptions() override;
    void SaveOptions() override;
    bool ValidateOptions() override;
    void CommitOptions() override;
    void ResetAllCategories() override;
    QString ResetCategoryQuestion() const override;
    bool CheckLanguageFolder();
    bool CheckSQLLogFolder();
    void Refuse(const QString& message, QLineEdit* edit);

    // Must stay ahead of the members below: Tools, Grid and the three frames are initialised in
    // order of declaration and take references into it.
    TOraAppSettings Settings;
    TOraToolOptions& Tools = Settings.GetToolOptions();
    TOraGridOptions& Grid = Settings.GetGridOptions();
    // Set by CommitOptions once the restart message has been shown; a new dialog starts again with
    // false.
    bool StyleChangeReported = false;

    // These two are members because CheckSQLLogFolder reads them; controls that one page alone
    // needs are made inside its method.
    CONTROL(QCheckBox, chLogSQLEvents, "Log SQL Monitor events to file");
    CONTROL(TFileNameEdit, edSQLLogFile, FileDialogKind::Save, "Log files (*.log)|*.log|All files (*.*)|*.*", "log");
    CONTROL(TVDBDOptionsFrame, frmDesigner, Tools.VDD);
    CONTROL(TLanguagesFrame, frmLanguages, Settings.GetLocalization());
    CONTROL(TShortcutsFrame, frmShortcuts, Settings.Preferences.GlobalShortCuts);
};

} // namespace quillon
