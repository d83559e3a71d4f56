#include "settings/app_settings.h"

#include "foundation/escapes.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "settings/editor/editor_migration.h"
#include "settings/versions.h"

#include <QScopeGuard>

namespace quillon {

TBaseAppSettings::TBaseAppSettings()
{
    SetRegistryPath(ProgramRegistryRoot);
}

TBaseAppSettings::~TBaseAppSettings() = default;

bool TBaseAppSettings::Load()
{
    TAppearanceOptions& appearance = Preferences.Appearance;
    TEditorColorCollection& completionStyles = Preferences.Editor2.QuickCode.AttrCollection;
    const TEditorColorCollection knownStyles = completionStyles;
    appearance.Schemes.Clear();

    const bool loaded = Attempt([this] { ReadTree(); });

    completionStyles.AddMissingByTag(knownStyles);
    RefreshQuickCodeCaptions();
    appearance.AddBuiltInSchemes();
    if (!appearance.GetActiveScheme())
        appearance.ActiveScheme = 0;
    return loaded && Attempt([this] { MigrateEditorOptionsVer33(Preferences.Editor2, TRegistryKey(RegistryPath())); });
}

bool TBaseAppSettings::Save()
{
    if (StartedForAutomation)
        return true;

    TAppearanceOptions& appearance = Preferences.Appearance;
    appearance.RemoveBuiltInSchemes();
    const auto restoreSchemes = qScopeGuard([&] { appearance.AddBuiltInSchemes(); });
    for (TAppearanceScheme& scheme : appearance.Schemes) {
        scheme.BarOptions.ShowRecentlyFirst = appearance.ShowRecentlyFirst;
        scheme.BarOptions.ShowFullMenus = appearance.ShowFullMenus;
    }
    if (CompareVersionTexts(Version, GetAppFileVersion()) < 0)
        Version = GetAppFileVersion();
    return TRegStoringPersistent::Save();
}

bool TBaseAppSettings::SaveOrReport()
{
    if (Save())
        return true;
    ShowErrorBox(Tr("The options could not be saved.") + "\n" + LastError());
    return false;
}

void TBaseAppSettings::SetDefaults()
{
    Preferences.Init();
    ObjTemplates.Init();
    Attempt([this] { KeyTemplates.LoadDefaults(); });
    for (TOptionBase* option :
         std::initializer_list<TOptionBase*>{&KeyTemplates.TemplateCase, &ShowTipsOnStartup, &LastTip, &LangSelected,
                                             &Ver3BeenRun, &ReportDababaseCounter, &ReportQueryCounter, &LastMonitor})
        option->Reset();
    NoStoredSettings = true;
}

void TBaseAppSettings::Assign(const TSettingsGroup& source)
{
    TRegStoringPersistent::Assign(source);
    if (const auto* other = dynamic_cast<const TBaseAppSettings*>(&source))
        NoStoredSettings = other->NoStoredSettings;
}

void TBaseAppSettings::ReadTree()
{
    const TRegistryKey key(RegistryPath());
    NoStoredSettings = !key.Exists();
    if (NoStoredSettings) {
        Preferences.Editor2.AutoCorrection.Init();
        KeyTemplates.LoadDefaults();
    }
    LoadFromRegistry(*this, key, std::bind_front(&TBaseAppSettings::ConvertStoredValue, this));
}

void TBaseAppSettings::ConvertStoredValue(const TSettingsGroup& group, const QString& name, QString& value) const
{
    if (ReadStringHook)
        ReadStringHook(group, name, value);
    if (name == u"Value" && dynamic_cast<const TKeyTemplate*>(&group))
        value = UnescapeStoredText(value);
}

TOraAppSettings::TOraAppSettings() = default;

void TOraAppSettings::Assign(const TSettingsGroup& source)
{
    const TOraTemplates kept = Templates;
    TBaseAppSettings::Assign(source);
    Templates = kept;
}

TOraAppSettings& GetOraAppSettings()
{
    static TOraAppSettings settings;
    return settings;
}

} // namespace quillon
