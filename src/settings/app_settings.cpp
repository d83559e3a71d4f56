/*
 * Loads, saves, resets and copies the options tree, which is kept in the registry. Load reads the
 * tree without the editor's options and sets m_editorOptionsUnread; ReadEditorOptions fetches them
 * later, when the editor, Save or Assign needs them. Both reads pass stored values through
 * ConvertStoredValue. Built-in appearance schemes are in the list while the program runs but are
 * taken out for the time of a save.
 */
#include "settings/app_settings.h"

#include "foundation/escapes.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "settings/editor/editor_migration.h"
#include "settings/versions.h"

#include <QScopeGuard>

namespace quillon {
namespace {

/// The name under which a group is stored in its owner.
const char* MemberName(const TSettingsGroup& owner, const TSettingsGroup& member)
{
    // The match is by address, so the member must be a direct subgroup of the owner; anything else
    // reaches Q_UNREACHABLE, which is undefined behaviour.
    for (const TStoredMember& stored : owner.StoredMembers()) {
        if (stored.AsGroup == &member)
            return stored.Name;
    }
    Q_UNREACHABLE();
    return nullptr;
}

} // namespace

TBaseAppSettings::TBaseAppSettings()
{
    SetRegistryPath(ProgramRegistryRoot);
}

TBaseAppSettings::~TBaseAppSettings() = default;

bool TBaseAppSettings::Load()
{
    TAppearanceOptions& appearance = Preferences.Appearance;
    appearance.Schemes.Clear();

    // The editor's options are most of what is stored, and the start's windows need none of them.
    Preferences.LeavesEditorOut = true;
    const bool loaded = Attempt([this] { ReadTree(); });
    Preferences.LeavesEditorOut = false;
    // Only a successful load from an existing store leaves something to read later. On a first
    // start or after a failure no later read is due, so the captions are refreshed at once.
    m_editorOptionsUnread = loaded && !NoStoredSettings;
    if (!m_editorOptionsUnread)
        RefreshQuickCodeCaptions();

    appearance.AddBuiltInSchemes();
    // Checked only after the built-in schemes are in the list, since the active one may be among
    // them.
    if (!appearance.GetActiveScheme())
        appearance.ActiveScheme = 0;
    return loaded;
}

void TBaseAppSettings::ReadEditorOptions()
{
    // The flag is cleared before the read, so a failed read is reported once and not repeated on
    // each access.
    if (!std::exchange(m_editorOptionsUnread, false))
        return;
    TEditorProperties& editor = Preferences.Editor2;
    TEditorColorCollection& completionStyles = editor.QuickCode.AttrCollection;
    // Copied before the load changes the collection, so that styles whose tag the store lacks can
    // be put back afterwards.
    const TEditorColorCollection knownStyles = completionStyles;
    const TRegistryKey key(RegistryPath());
    const bool read = Attempt([&] {
        LoadFromRegistry(editor, key.SubKey(MemberName(*this, Preferences)).SubKey(MemberName(Preferences, editor)),
                         std::bind_front(&TBaseAppSettings::ConvertStoredValue, this));
        MigrateEditorOptionsVer33(editor, key);
    });
    completionStyles.AddMissingByTag(knownStyles);
    editor.QuickCode.RefreshCaptions();
    if (!read)
        ShowErrorBox(Tr("The settings could not be read."), LastError());
}

TEditorProperties& TBaseAppSettings::GetEditorProperties()
{
    ReadEditorOptions();
    return Preferences.Editor2;
}

void TBaseAppSettings::RefreshQuickCodeCaptions()
{
    // Options still to be read get their captions when they are read.
    if (!m_editorOptionsUnread)
        Preferences.Editor2.QuickCode.RefreshCaptions();
}

bool TBaseAppSettings::Save()
{
    if (StartedForAutomation)
        return true;
    // Must come before the write: unread options still hold defaults, which would replace the
    // user's stored ones.
    ReadEditorOptions();

    TAppearanceOptions& appearance = Preferences.Appearance;
    appearance.RemoveBuiltInSchemes();
    // Puts the built-in schemes back on every way out, including a failed save.
    const auto restoreSchemes = qScopeGuard([&] { appearance.AddBuiltInSchemes(); });
    for (TAppearanceScheme& scheme : appearance.Schemes) {
        scheme.BarOptions.ShowRecentlyFirst = appearance.ShowRecentlyFirst;
        scheme.BarOptions.ShowFullMenus = appearance.ShowFullMenus;
    }
    // The stored version only rises: with 3.2 stored, a 3.1 program leaves 3.2 in place.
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
    // Drops a pending read, which would otherwise bring the stored editor options back over the
    // defaults.
    m_editorOptionsUnread = false;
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
    const auto* other = dynamic_cast<const TBaseAppSettings*>(&source);
    // A copy takes what the store holds, so the source reads what it has left unread; only the reading changes it.
    if (other)
        const_cast<TBaseAppSettings*>(other)->ReadEditorOptions();
    TRegStoringPersistent::Assign(source);
    if (other) {
        NoStoredSettings = other->NoStoredSettings;
        // The editor options now come from the source; a pending read of this object's own would
        // overwrite them.
        m_editorOptionsUnread = false;
    }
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
    // Runs after the hook, so the hook sees the text still escaped.
    if (name == u"Value" && dynamic_cast<const TKeyTemplate*>(&group))
        value = UnescapeStoredText(value);
}

TOraAppSettings::TOraAppSettings() = default;

void TOraAppSettings::Assign(const TSettingsGroup& source)
{
    // The base call copies the whole tree, so the templates are set aside first and put back after
    // it.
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
