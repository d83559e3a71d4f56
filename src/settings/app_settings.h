#pragma once

#include "foundation/storing.h"
#include "settings/editor/key_templates.h"
#include "settings/object_templates.h"
#include "settings/preferences.h"

namespace quillon {

/// The root of the options tree. It belongs to the GUI thread; a worker gets a copy of the group that it needs.
class TBaseAppSettings : public TRegStoringPersistent {
public:
    TBaseAppSettings();
    ~TBaseAppSettings() override;

    SubGroup<TOraPreferences> Preferences{this, "Preferences"};
    SubGroup<TKeyTemplates> KeyTemplates{this, "KeyTemplates"};
    Option<bool> ShowTipsOnStartup{this, "ShowTipsOnStartup", true};
    Option<int> LastTip{this, "LastTip", 0};
    Option<bool> LangSelected{this, "LangSelected", false};
    /// The preferences of the first run have been confirmed.
    Option<bool> Ver3BeenRun{this, "Ver3BeenRun", false};
    /// The newest version of the program that saved the settings.
    Option<QString> Version{this, "Version"};
    Option<int> LastMonitor{this, "LastMonitor", -1};
    Option<QString> MetaDir{this, "MetaDir"};
    Option<QString> ExportDir{this, "ExportDir"};
    Option<QString> ScriptDir{this, "ScriptDir"};
    Option<QString> ImportDir{this, "ImportDir"};
    Option<QString> HTMLDir{this, "HTMLDir"};
    Option<QString> BackupDir{this, "BackupDir"};
    Option<QString> ReportDir{this, "ReportDir"};
    SubGroup<TBaseTemplates> ObjTemplates{this, "ObjTemplates"};
    Option<int> ReportDababaseCounter{this, "ReportDababaseCounter", 0};
    Option<int> ReportQueryCounter{this, "ReportQueryCounter", 0};

    /// Nothing was stored when Load ran: this is the user's first start.
    bool NoStoredSettings = true;
    /// Set by the start-up of an automation server, for which Save writes nothing.
    bool StartedForAutomation = false;

    /// Reads all but the editor's options, which are read when they are first asked for (GetEditorProperties) or
    /// before the settings are saved or copied; until then they hold their defaults.
    bool Load() override;
    /// One transaction.
    bool Save() override;
    /// Saves, and shows an error box when that fails. For the OK and Apply of dialogs.
    bool SaveOrReport();

    /// Resets the options; the last-used folders, the version and stored keyboard templates stay.
    void SetDefaults();
    void Assign(const TSettingsGroup& source) override;
    void RefreshQuickCodeCaptions();

    TOraToolOptions& GetToolOptions() { return Preferences.Environment.Tools; }
    TOraDBExplorerOptions& GetDBExplorerOptions() { return GetToolOptions().DBExplorer; }
    TOraConfirmations& GetConfirmations() { return Preferences.Environment.Confirmations; }
    TOraEnvPreferences& GetEnvPreferences() { return Preferences.Environment.Preferences; }
    TBaseWindows& GetWindowsOptions() { return Preferences.Environment.Windows; }
    TAppFonts& GetFonts() { return Preferences.Environment.Fonts; }
    TOraGridOptions& GetGridOptions() { return Preferences.Environment.Grid; }
    TAppLocalization& GetLocalization() { return Preferences.Environment.Localization; }
    TBaseInfoDirect& GetInfoDirectOptions() { return Preferences.Environment.InfoDirect; }
    TOraQueryBuilderOptions& GetQueryBuilderOptions() { return GetToolOptions().QueryBuilder; }
    TBaseVDDOptions& GetVDDOptions() { return GetToolOptions().VDD; }
    TBaseDataExportOptions& GetDataExportOptions() { return GetToolOptions().DataExport; }
    TBaseReportOptions& GetReportOptions() { return GetToolOptions().Reports; }
    TEditorProperties& GetEditorProperties();
    TAppearanceOptions& GetAppearanceOptions() { return Preferences.Appearance; }
    TExternalTools& GetExternalTools() { return Preferences.ExtTools; }
    TBaseSQLFormatterOptions& GetFormatterOptions() { return Preferences.Formatter; }

    QString GetTableNameTemplate() const { return ObjTemplates.Tables.Name; }
    QString GetFieldNameTemplate() const { return ObjTemplates.Tables.SubItems.FieldName; }
    QString GetReportNameTemplate() const { return ObjTemplates.Reports.Name; }
    QString GetFavoriteNameTemplate() const { return ObjTemplates.Favorites.Name; }

private:
    void ReadTree();
    /// Reads the editor's options when Load left them to be read; shows an error box when the store fails.
    void ReadEditorOptions();
    bool m_editorOptionsUnread = false;
    void ConvertStoredValue(const TSettingsGroup& group, const QString& name, QString& value) const;
};

class TOraAppSettings : public TBaseAppSettings {
public:
    TOraAppSettings();

    SubGroup<TOraTemplates> Templates{this, "Templates"};

    TOraTemplates& GetTemplates() { return Templates; }
    /// Leaves the source templates, which are edited in place and not on a copy.
    void Assign(const TSettingsGroup& source) override;
};

/// The settings of the process. They hold the defaults until the start-up loads them.
TOraAppSettings& GetOraAppSettings();

} // namespace quillon
