/*
 * Reads the editor settings of version 3.3 from the registry into private structs that mirror the
 * old layout, then copies them section by section into the current TEditorProperties.
 * MigrateEditorOptionsVer33 is the entry point: it checks that the takeover is still due, loads
 * each section through Read and hands it to the matching Migrate function. Colours differ in that
 * their styles are read one by one, each from its own subkey. Current options that no Migrate
 * function assigns keep the values they already have.
 */
#include "settings/editor/editor_migration.h"

#include "foundation/storing.h"
#include "settings/editor/editor_properties.h"

namespace quillon {
namespace {

QUILLON_ENUM(TEditorOptionVer33, queoAutoIndent, queoInsertMode, queoSyntaxHighlight, queoFindTextAtCursor,
             queoShowHyperlinks, queoShowLineNums);
QUILLON_ENUM(TAddEditorOptionVer33, queoDragDropEditing, queoGroupUndo, queoKeepCaretX, queoTrimTrailingSpaces);
// The order matters, because MigrateQuickCode uses these values as indexes into its table of
// TChangeCase.
QUILLON_ENUM(TEditorCodeCase, eccLower, eccUpper, eccFirstUpper);

// The strings name values of the old layout, so they must not follow a rename in TEditorGeneral.
// Types differ too: TabStops is a number here and a text there.
struct TEditorGeneralVer33 : TSettingsGroup {
    Option<EnumSet<TEditorOptionVer33>> Options{this, "Options"};
    Option<EnumSet<TAddEditorOptionVer33>> AdditionalOptions{this, "AdditionalOptions"};
    Option<bool> SmartTabs{this, "SmartTabs"};
    Option<int> TabStops{this, "TabStops"};
    Option<int> UndoLimit{this, "UndoLimit"};
    Option<int> CommentIndex{this, "CommentIndex"};
};

struct TEditorDisplayVer33 : TSettingsGroup {
    Option<bool> VisibleRightMargin{this, "VisibleRightMargin"};
    Option<bool> VisibleGutter{this, "VisibleGutter"};
    Option<int> RightMargin{this, "RightMargin"};
    Option<int> GutterWidth{this, "GutterWidth"};
    SubGroup<TFont> EditorFont{this, "EditorFont"};
};

struct TEditorColorAttributeVer33 : TSettingsGroup {
    Option<TColor> Background{this, "Background", clNone};
    Option<TColor> Foreground{this, "Foreground", clNone};
    Option<TFontStyles> Style{this, "Style"};
    Option<bool> UseDefForeground{this, "UseDefForeground"};
    Option<bool> UseDefBackground{this, "UseDefBackground"};
};

struct TEditorQuickCodeVer33 : TSettingsGroup {
    Option<bool> CodeComplSortFields{this, "CodeComplSortFields"};
    Option<bool> CodeCompletion{this, "CodeCompletion"};
    Option<bool> CodeParameters{this, "CodeParameters"};
    Option<bool> UseKeyboardTemplate{this, "UseKeyboardTemplate"};
    Option<int> CodeDelay{this, "CodeDelay"};
    Option<TEditorCodeCase> CodeCase{this, "CodeCase"};
    Option<TEditorQuickCodeSort> ListSort{this, "ListSort"};
};

// Each call starts from a fresh Group, so nothing read for one section or colour style can leak
// into the next.
template <class Group>
Group Read(const TRegistryKey& key)
{
    Group group;
    LoadFromRegistry(group, key);
    return group;
}

// Each test acts on an old flag that is set; a cleared one leaves the new option at the value it
// already has.
void MigrateGeneral(TEditorGeneral& general, const TEditorGeneralVer33& old)
{
    using enum TSyntaxMemoOption;
    using Old = TEditorOptionVer33;
    using OldAdditional = TAddEditorOptionVer33;

    if (old.Options->Contains(Old::queoAutoIndent))
        general.Options->Include(soAutoIndentMode);
    if (old.Options->Contains(Old::queoInsertMode))
        general.ReplaceMode = false;
    if (old.Options->Contains(Old::queoFindTextAtCursor))
        general.AdditionalOptions->Include(TAddEditorOption::queoFindTextAtCursor);
    if (old.Options->Contains(Old::queoShowHyperlinks))
        general.AdditionalOptions->Include(TAddEditorOption::queoShowHyperlinks);
    if (old.Options->Contains(Old::queoShowLineNums))
        general.ShowLineNumbers = true;
    if (old.AdditionalOptions->Contains(OldAdditional::queoDragDropEditing))
        general.Options->Include(soDragText);
    if (old.AdditionalOptions->Contains(OldAdditional::queoGroupUndo))
        general.Options->Include(soGroupUndo);
    if (old.AdditionalOptions->Contains(OldAdditional::queoKeepCaretX))
        general.Options->Include(soKeepCaretInText);
    // The meaning is reversed between the versions: the old flag asks for trimming, the new one
    // for keeping the blanks, so a set flag removes an option here instead of adding one.
    if (old.AdditionalOptions->Contains(OldAdditional::queoTrimTrailingSpaces))
        general.Options->Exclude(soKeepTrailingBlanks);
    if (old.SmartTabs)
        general.TabMode = TTabMode::tmSmartTab;
    // The new option is a text. An old 8 becomes "8", and an old 0 becomes "0", which
    // TEditorGeneral::TabWidth reads as 4.
    general.TabStops = QString::number(*old.TabStops);
    general.UndoLimit = old.UndoLimit;
    general.CommentIndex = old.CommentIndex;
}

void MigrateDisplay(TEditorDisplay& display, const TEditorDisplayVer33& old)
{
    display.VisibleRightMargin = old.VisibleRightMargin;
    display.VisibleGutter = old.VisibleGutter;
    display.RightMargin = old.RightMargin;
    display.GutterWidth = old.GutterWidth;
    display.EditorFont.Assign(old.EditorFont);
}

void MigrateColorAttributeVer33(TEditorColorAttribute& attribute, const TEditorColorAttributeVer33& old)
{
    attribute.BgColor = old.Background;
    attribute.Font.Color = old.Foreground;
    attribute.Font.Style = old.Style;
    attribute.UseDefForeground = old.UseDefForeground;
    attribute.UseDefBackground = old.UseDefBackground;
}

void MigrateColors(TEditorColors& colors, const TRegistryKey& key)
{
    // Each name serves twice, as the name of a member of TEditorColors and as the subkey that
    // holds its old values. Styles that are not listed stay as they are.
    const QStringList carriedOver{"StringAttri",  "KeyAttri",      "NumberAttri",   "SymbolAttri",
                                  "CommentAttri", "WrongAttri",    "LinkAttri",     "SelectedAttri",
                                  "DefaultAttri", "FunctionAttri", "DataTypeAttri", "VariableAttri"};
    for (const TStoredMember& member : colors.StoredMembers()) {
        // The test also guards the cast below it: a listed name must belong to a group that is a
        // TEditorColorAttribute, since static_cast checks nothing at run time.
        if (carriedOver.contains(member.Name))
            MigrateColorAttributeVer33(static_cast<TEditorColorAttribute&>(*member.AsGroup),
                                       Read<TEditorColorAttributeVer33>(key.SubKey(member.Name)));
    }
}

void MigrateQuickCode(TEditorQuickCode& quickCode, const TEditorQuickCodeVer33& old)
{
    quickCode.CodeComplSortFields = old.CodeComplSortFields;
    quickCode.CodeCompletion = old.CodeCompletion;
    quickCode.CodeParameters = old.CodeParameters;
    quickCode.UseKeyboardTemplate = old.UseKeyboardTemplate;
    quickCode.CodeDelay = old.CodeDelay;
    quickCode.ListSort = old.ListSort;

    // Indexed by TEditorCodeCase, so the order must match that enumeration: eccFirstUpper is 2 and
    // picks ccTitle. The old version had one case for the whole list, while now each style carries
    // its own, so the same value goes to all of them.
    constexpr TChangeCase Cases[] = {TChangeCase::ccLower, TChangeCase::ccUpper, TChangeCase::ccTitle};
    for (TEditorColorAttribute& attribute : quickCode.AttrCollection)
        attribute.ChangeCase = Cases[static_cast<int>(*old.CodeCase)];
}

} // namespace

void MigrateEditorOptionsVer33(TEditorProperties& editor, const TRegistryKey& settingsKey)
{
    const TRegistryKey key = settingsKey.SubKey("Preferences\\Editor");
    // When the old key is missing, the flag stays false, and a later call looks for the key again.
    if (editor.Ver4BeenRun || !key.Exists())
        return;
    MigrateGeneral(editor.General, Read<TEditorGeneralVer33>(key.SubKey("General")));
    MigrateDisplay(editor.Display, Read<TEditorDisplayVer33>(key.SubKey("Display")));
    MigrateColors(editor.Colors, key.SubKey("Colors"));
    MigrateQuickCode(editor.QuickCode, Read<TEditorQuickCodeVer33>(key.SubKey("QuickCode")));
    // Set last, so that an ERegistryError from one of the reads leaves the flag false and the next
    // call repeats the whole takeover.
    editor.Ver4BeenRun = true;
}

} // namespace quillon
