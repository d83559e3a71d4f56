#pragma once

// The look and behaviour of the visual query builder. The builder's own model and control have classes named
// TQBScriptFormat, TQBPalette and TQBStyle; these groups end in "Options", so that no two libraries of the program
// define a class of the same name.

#include "foundation/option.h"

namespace quillon {

struct TQBPaletteOptions : TSettingsGroup {
    Option<TColor> ActiveCondition{this, "ActiveCondition", clBtnFace};
    Option<TColor> ConditionText{this, "ConditionText", clBlack};
    Option<TColor> ConditionItemText{this, "ConditionItemText", clNavy};
    Option<TColor> ProcClient{this, "ProcClient", clInfoBk};
    Option<TColor> TableClient{this, "TableClient", clWhite};
    Option<TColor> ItemText{this, "ItemText", clBlack};
    Option<TColor> SelectedItemText{this, "SelectedItemText", clWhite};
    Option<TColor> ActiveCaption{this, "ActiveCaption", clSilver};
    Option<TColor> InactiveCaption{this, "InactiveCaption", clBtnFace};
    Option<TColor> ActiveCaptionText{this, "ActiveCaptionText", clCaptionText};
    Option<TColor> SubQuery{this, "SubQuery", clNavy};
    Option<TColor> InactiveCaptionText{this, "InactiveCaptionText", clInactiveCaptionText};
    Option<TColor> WorkSpace{this, "WorkSpace", clBtnFace};
    Option<TColor> Field{this, "Field", clBlue};
    Option<TColor> Operation{this, "Operation", clRed};
    Option<TColor> Aggragate{this, "Aggragate", clBlack};
    Option<TColor> Predicate{this, "Predicate", clBlack};
    Option<TColor> Group{this, "Group", clGreen};
};

QUILLON_ENUM(TQBBorderKind, qbkBump, qbkEtched, qbkRaised, qbkSunken);
QUILLON_ENUM(TQBButtonStyleOption, qbsUltraFlat, qbs3DLook, qbsFlat);
QUILLON_ENUM(TQBTableStyle, qtsStandard, qtsXPStyle);

struct TQBObjectStyle : TSettingsGroup {
    Option<TQBBorderKind> BorderKind{this, "BorderKind", TQBBorderKind::qbkRaised};
    Option<bool> Flat{this, "Flat", true};
    Option<bool> FlatButtons{this, "FlatButtons", true};
};

struct TQBStyleOptions : TSettingsGroup {
    Option<TQBButtonStyleOption> ButtonStyle{this, "ButtonStyle", TQBButtonStyleOption::qbsFlat};
    SubGroup<TQBObjectStyle> ObjectStyle{this, "ObjectStyle"};
    Option<TQBTableStyle> TableStyle{this, "TableStyle", TQBTableStyle::qtsXPStyle};
    Option<bool> OldStyleLook{this, "OldStyleLook", false};
};

QUILLON_ENUM(TQBFormatModeOption, qfmAsIs, qfmUpperCase, qfmLowerCase, qfmFirstUpper);

struct TQBScriptFormatOptions : TSettingsGroup {
    Option<TQBFormatModeOption> KeywordsFormat{this, "KeywordsFormat", TQBFormatModeOption::qfmAsIs};
    Option<TQBFormatModeOption> FunctionsFormat{this, "FunctionsFormat", TQBFormatModeOption::qfmAsIs};
    Option<bool> AlwaysBracketConditions{this, "AlwaysBracketConditions", false};
};

QUILLON_ENUM(TQBOption, qboRowSelect, qboDragFieldName, qboHideSelection, qboShowFieldTypes, qboClearTabsOnTypeChange);
using TQBOptions = EnumSet<TQBOption>;
QUILLON_ENUM(TQBVisibleTab, qbtCriterions, qbtSelection, qbtGroupCriterions, qbtSorting, qbtData);
using TQBVisibleTabs = EnumSet<TQBVisibleTab>;

struct TBaseQueryBuilderOptions : TSettingsGroup {
    Option<TQBOptions> General{this, "General", {TQBOption::qboRowSelect}};
    SubGroup<TQBPaletteOptions> Palette{this, "Palette"};
    SubGroup<TQBScriptFormatOptions> ScriptFormat{this, "ScriptFormat"};
    SubGroup<TQBStyleOptions> Style{this, "Style",
                                    [](TQBStyleOptions& style) { style.ButtonStyle = TQBButtonStyleOption::qbsFlat; }};
    Option<TQBVisibleTabs> Tabs{this, "Tabs", TQBVisibleTabs::All() - TQBVisibleTabs{TQBVisibleTab::qbtData}};
    Option<bool> OnlySelect{this, "OnlySelect", false};
    Option<bool> UnionAllByDefault{this, "UnionAllByDefault", true};
    Option<bool> UseIcons{this, "UseIcons", false};
    Option<bool> ExplainQuery{this, "ExplainQuery", false};
};

struct TOraQueryBuilderOptions : TBaseQueryBuilderOptions {
    Option<bool> DBMSOutput{this, "DBMSOutput", true};
    Option<bool> AnsiJoin{this, "AnsiJoin", false};
};

} // namespace quillon
