/*
 * Lets the user edit a private copy of the application's settings, page by page, and hands it back
 * in one step. The constructor fills the copy and builds the pages on it, LoadOptions and
 * SaveOptions move values between the copy and the controls, and CommitOptions assigns the copy to
 * the global settings and has the open forms follow. Resetting touches just the copy as well, so
 * it takes effect with the next commit.
 */
#include "options/environment/environment_dialog.h"

#include "controls/core/widget_tree.h"
#include "foundation/kinds.h"
#include "foundation/messages.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"

#include <QFileInfo>

namespace quillon {

TfmOraOptions::TfmOraOptions()
{
    SetCaption("Environment Options");
    SetHelpContext(this, 11110);
    // Comes before the pages are built, since they are set up from the values in this copy.
    Settings.Assign(GetOraAppSettings());

    AddPreferencesPage();
    AddConfirmationsPage();
    AddWindowsPage();
    AddToolsPage();
    AddExplorerPage();
    AddObjectEditorsPage();
    AddSQLEditorPage();
    AddMonitorPage();
    AddAlertsPage();
    AddScriptPage();
    AddQueryBuilderPage();
    AddQueryBuilderStylePage();
    AddOutputPages();
    AddFontsPage();
    AddGridPage();
    AddDataOptionsPage();
    AddPrintDataPage();
    AddFormatsPage();
    AddAdvancedPage();
    AddColumnsPage();
    Lay(AddOptionsPage("tsLocalization", "Localization", 7000, "languages", 11117,
                       [this] { Settings.GetLocalization().Init(); }),
        Column{Grow{frmLanguages}});
    Lay(AddOptionsPage("tsShortcuts", "Global Shortcuts", 80000, "input-keyboard", 11119,
                       [this] { Settings.Preferences.GlobalShortCuts.Init(); }),
        Column{Grow{frmShortcuts}});
}

// Looks the code up in the lists and returns the index of the page named beside it: 30 leads to
// tsTableEditor, GridPageCode to tsGrid. A code in no list, or one whose page FindPage doesn't
// find, ends at 0, the first page.
int TfmOraOptions::GetPageIndexForCode(int code) const
{
    using enum CollectionKind;
    static const std::pair<const char*, QList<int>> pages[] = {
        // Tables, indexes, routines, views, and the keys, checks and triggers of a table.
        {"tsTableEditor", {1, 3, 8, 9, 30, 32, 39, 40, 42, 59, 69}},
        {"tsTools", {int(CollectionKind::Tools)}},
        {"tsAlerts", {int(DatabaseAlerts)}},
        {"tsSQLEditor", {int(SqlEditor)}},
        {"tsSQLScript", {int(SqlScript)}},
        {"tsQueryBuilder", {int(QueryBuilder)}},
        {"tsSQLMonitor", {int(SqlMonitor)}},
        {"tsDesigner", {int(Designer)}},
        {"tsGrid", {GridPageCode}},
    };
    for (const auto& [name, codes] : pages) {
        if (const TTabSheet* page = codes.contains(code) ? pcPages->FindPage(name) : nullptr)
            return page->PageIndex();
    }
    return 0;
}

void TfmOraOptions::LoadOptions()
{
    TfmOptionsDialog::LoadOptions();
    // The three frames keep bindings or loading of their own, so the base class's pass is followed
    // by theirs.
    frmDesigner->LoadOptions();
    frmLanguages->LoadOptions();
    frmShortcuts->LoadOptions();
}

void TfmOraOptions::SaveOptions()
{
    TfmOptionsDialog::SaveOptions();
    frmDesigner->Bindings.Store();
    frmLanguages->SaveOptions();
}

void TfmOraOptions::CommitOptions()
{
    TOraAppSettings& global = GetOraAppSettings();
    // Has to be asked before the assignment below, after which both sides would be equal.
    const bool languageChanged = !global.GetLocalization().SameAs(Settings.GetLocalization());
    EnforceEditorsLimit(); // by the old limit, so that lowering it closes nothing at once
    global.Assign(Settings);
    if (languageChanged) {
        dmGlobal().ApplyLanguage();
        // Fills the controls again from Settings once the new language is applied.
        LoadOptions();
    }
    ApplyOptionsToAllForms();

    const TBaseWindows& windows = global.GetWindowsOptions();
    // MDIStyle is the style the program runs with, NewMDIStyle the one chosen for the next start.
    // The exchange is reached only when they differ, and it lets the message appear once for this
    // dialog, however often it commits.
    if (*windows.MDIStyle != *windows.NewMDIStyle && !std::exchange(StyleChangeReported, true)) {
        ShowInformationBox(GetLocalizedText(
            "sEnvStyleChangedRestart",
            "Environment style has been changed. Changes will take effect after the application is restarted."));
    }
}

bool TfmOraOptions::ValidateOptions()
{
    // Stops at the first failure, so the user gets one message and is taken to one field.
    return CheckLanguageFolder() && CheckSQLLogFolder();
}

bool TfmOraOptions::CheckLanguageFolder()
{
    if (frmLanguages->IsFolderAcceptable())
        return true;
    Refuse(frmLanguages->MissingFolderMessage(), frmLanguages->edDefaultDir);
    return false;
}

bool TfmOraOptions::CheckSQLLogFolder()
{
    const QString file = edSQLLogFile->text();
    const QString folder = ExtractFilePath(file);
    // A missing folder counts only if logging is on and the name is new. A name that was already
    // in Settings passes even if its folder has vanished since, so it doesn't hold up changes to
    // other options.
    if (file.isEmpty() || file == *Tools.SQLMonitor.SQLLogFile || !chLogSQLEvents->isChecked()
        || QFileInfo(folder).isDir())
        return true;
    Refuse(FormatLocalizedText("sSQLMonLogDirectoryNotExistsFmt",
                               "The SQL monitor log file directory '%s' doesn't exist.", folder),
           edSQLLogFile);
    return false;
}

void TfmOraOptions::Refuse(const QString& message, QLineEdit* edit)
{
    ShowErrorBox(message);
    // The page comes first, so that the field is in view when it gets the focus.
    SelectPage(FindOwnerPage(edit));
    edit->selectAll();
    edit->setFocus();
}

void TfmOraOptions::ResetAllCategories()
{
    if (!ConfirmReset(GetLocalizedText("sResetEnvironmentOptions",
                                       "Environment options will be set to default values. Continue?")))
        return;
    // Init would also reset the style the program is running with, and CommitOptions would then
    // compare the new choice with a wrong one. The value is therefore kept aside and put back
    // after the loop.
    const bool styleInUse = Settings.GetWindowsOptions().MDIStyle;
    for (TSettingsGroup* group : std::initializer_list<TSettingsGroup*>{
             &Settings.GetEnvPreferences(), &Settings.GetConfirmations(), &Settings.GetWindowsOptions(),
             &Settings.GetFonts(), &Grid, &Settings.GetInfoDirectOptions(), &Tools, &Settings.GetLocalization(),
             &Settings.Preferences.GlobalShortCuts})
        group->Init();
    Settings.GetWindowsOptions().MDIStyle = styleInUse;
    LoadOptions();
}

QString TfmOraOptions::ResetCategoryQuestion() const
{
    return FormatLocalizedText("sResetEnvironmentCategory",
                               "Environment options in '%s' category will be set to default values. Proceed anyway?",
                               CurrentCategoryCaption());
}

} // namespace quillon
