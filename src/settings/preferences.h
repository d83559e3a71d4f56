#pragma once

#include "foundation/shortcuts.h"
#include "settings/appearance_options.h"
#include "settings/editor/editor_properties.h"
#include "settings/environment_options.h"
#include "settings/global_shortcuts.h"
#include "sqltext/format/format_options.h"

namespace quillon {

/// A program of the user's in the Tools menu.
struct TExtTool : TSettingsGroup {
    Option<QString> Name{this, "Name"};
    Option<QString> ProgramFile{this, "ProgramFile"};
    Option<QString> Params{this, "Params"};
    Option<QString> WorkDir{this, "WorkDir"};
    Option<TShortCut> ShortCut{this, "ShortCut"};
};

struct TExternalTools : TSettingsGroup {
    SubGroup<Collection<TExtTool>> Items{this, "Items"};
};

struct TPluginTools : TSettingsGroup {
    Option<QString> ActivePluginName{this, "ActivePluginName"};
};

struct TBaseSQLFormatterOptions : TSettingsGroup {
    quillon::Option<TCaseWord> CaseReservedWord{this, "CaseReservedWord", TCaseWord::cwDefault};
    quillon::Option<TCaseWord> CaseIdentifier{this, "CaseIdentifier", TCaseWord::cwDefault};
    quillon::Option<TInLineOptions> OptionInLine{this, "OptionInLine"};
    quillon::Option<TOrAndOption> OptionOrAnd{this, "OptionOrAnd", TOrAndOption::opOrAndRight};
    quillon::Option<TCRLFFirstElementOptions> OptionCRLFFirstElement{this, "OptionCRLFFirstElement"};
    quillon::Option<TOptions> Option{this, "Option", {TOption::opFormatSubQuery, TOption::opFormatQuery}};
    quillon::Option<int> ListIndent{this, "ListIndent", 2};

    /// These options for the formatter, with the right margin and the tab width of an editor.
    TSQLFormatOptions ToFormatOptions(const TEditorProperties& editor) const;
};

struct TBasePreferences : TSettingsGroup {
    SubGroup<TEditorProperties> Editor2{this, "Editor2"};
    SubGroup<TOraEnvironment> Environment{this, "Environment"};
    SubGroup<TAppearanceOptions> Appearance{this, "Appearance"};
    SubGroup<TExternalTools> ExtTools{this, "ExtTools"};
    SubGroup<TPluginTools> PluginTools{this, "PluginTools"};
    SubGroup<TBaseSQLFormatterOptions> Formatter{this, "Formatter"};
    SubGroup<TGlobalShortcuts> GlobalShortCuts{this, "GlobalShortCuts"};

    /// Without the editor's options while `LeavesEditorOut` is set: so the start reads the rest without them.
    QList<TStoredMember> StoredMembers() const override;
    bool LeavesEditorOut = false;
};

struct TOraPreferences : TBasePreferences {
    TOraPreferences();
};

} // namespace quillon
