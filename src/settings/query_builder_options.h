#pragma once

// The look and behaviour of the visual query builder.

#include "foundation/option.h"

namespace quillon {

struct TQBPalette : TSettingsGroup {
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
QUILLON_ENUM(TQBButtonStyle, qbsUltraFlat, qbs3DLook, qbsFlat);
QUILLON_ENUM(TQBTableStyle, qtsStandard, qtsXPStyle);

struct TQBObjectStyle : TSettingsGroup {
    Option<TQBBorderKind> BorderKind{this, "BorderKind", TQBBorderKind::qbkRaised};
    Option<bool> Flat{this, "Flat", true};
    Option<bool> FlatButtons{this, "FlatButtons", true};
};

struct TQBStyle : TSettingsGroup {
    Option<TQBButtonStyle> ButtonStyle{this, "ButtonStyle", TQBButtonStyle::qbsUltraFlat};
    SubGroup<TQBObjectStyle> ObjectStyle{this, "ObjectStyle"};
    Option<TQBTableStyle> TableStyle{this, "TableStyle", TQBTableStyle::qtsXPStyle};
    Option<bool> OldStyleLook{this, "OldStyleLook", false};
};

QUILLON_ENUM(TQBFormatMode, qfmAsIs, qfmUpperCase, qfmLowerCase, qfmFirstUpper);

struct TQBScriptFormat : TSettingsGroup {
    Option<TQBFormatMode> KeywordsFormat{this, "KeywordsFormat", TQBFormatMode::qfmAsIs};
    Option<TQBFormatMode> FunctionsFormat{this, "FunctionsFormat", TQBFormatMode::qfmAsIs};
    Option<bool> AlwaysBracketConditions{this, "AlwaysBracketConditions", false};
};

QUILLON_ENUM(TQBOption, qboRowSelect, qboDragFieldName, qboHideSelection, qboShowFieldTypes, qboClearTabsOnTypeChange);
using TQBOptions = EnumSet<TQBOption>;
QUILLON_ENUM(TQBVisibleTab, qbtCriterions, qbtSelection, qbtGroupCriterions, qbtSorting, qbtData);
using TQBVisibleTabs = EnumSet<TQBVisibleTab>;

struct TBaseQueryBuilderOptions : TSettingsGroup {
    Option<TQBOptions> General{this, "General", {TQBOption::qboRowSelect}};
    SubGroup<TQBPalette> Palette{this, "Palette"};
    SubGroup<TQBScriptFormat> ScriptFormat{this, "ScriptFormat"};
    SubGroup<TQBStyle> Style{this, "Style", [](TQBStyle& style) { style.ButtonStyle = TQBButtonStyle::qbsFlat; }};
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
