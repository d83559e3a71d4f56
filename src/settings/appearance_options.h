/*
 * Declares the options as nested groups, where each option names its owner, its stored name and
 * its default. A TAppearanceScheme gathers nine such groups, and TAppearanceOptions holds the list
 * of schemes with the index of the active one. The constructor fills the front of the list with
 * the built-in schemes, and Init does so again after the base class has done its part. Groups with
 * common options share a base, through which the built-in values are set in one loop.
 */
#pragma once

// The schemes for the look of bars, menus and controls. A new group has the values of the first built-in scheme.

#include "foundation/option.h"

namespace quillon {

QUILLON_ENUM(TBarManagerStyle, bmsStandard, bmsEnhanced, bmsFlat, bmsXP, bmsOffice11, bmsUseLookAndFeel);
QUILLON_ENUM(TMenuAnimations, maNone, maRandom, maUnfold, maSlide, maFade);
QUILLON_ENUM(TLookAndFeelKind, lfFlat, lfStandard, lfUltraFlat, lfOffice11);
QUILLON_ENUM(TEditBorderStyle, ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11);
QUILLON_ENUM(TEditButtonStyle, btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat, btsOffice11);
QUILLON_ENUM(TEditButtonTransparency, ebtNone, ebtInactive, ebtAlways, ebtHideInactive, ebtHideUnselected);
// Used as a set: an edit control starts with all four edges.
QUILLON_ENUM(TEditEdge, bLeft, bTop, bRight, bBottom);
QUILLON_ENUM(TEditPopupBorderStyle, epbsDefault, epbsSingle, epbsFrame3D, epbsFlat);
// Used as a set, so that one side, both or neither can be slanted.
QUILLON_ENUM(TTabSlantPosition, spLeft, spRight);
QUILLON_ENUM(TTabSlantKind, skCutCorner, skSlant);
QUILLON_ENUM(TSplitterHotZone, hzXP, hzMedia8, hzMedia9, hzSimple, hzNone);
QUILLON_ENUM(TNavBarStyle, nsXP, nsSimple, nsAdvanced, nsOffice11);

// The defaults of BarStyle and FlatCloseButton repeat the first row of the built-in table, so a
// change to one needs the same change in the other.
struct TAppearanceBarOptions : TSettingsGroup {
    Option<TBarManagerStyle> BarStyle{this, "BarStyle", TBarManagerStyle::bmsOffice11};
    Option<TMenuAnimations> MenuAnimations{this, "MenuAnimations", TMenuAnimations::maNone};
    Option<bool> SunkenBorder{this, "SunkenBorder", false};
    // In a built-in scheme this and ShowFullMenus are overwritten with the values of
    // TAppearanceOptions.
    Option<bool> ShowRecentlyFirst{this, "ShowRecentlyFirst", false};
    Option<bool> UseF10{this, "UseF10", true};
    Option<bool> ShowFullMenus{this, "ShowFullMenus", true};
    Option<bool> FlatCloseButton{this, "FlatCloseButton", true};
    Option<bool> FadedImages{this, "FadedImages", true};
};

/// What trees, tabs, buttons and group boxes have in common.
struct TAppearanceLookAndFeel : TSettingsGroup {
    // A built-in scheme gives this one value to trees, buttons and group boxes, while tabs have a
    // value of their own.
    Option<TLookAndFeelKind> Kind{this, "Kind", TLookAndFeelKind::lfUltraFlat};
    Option<bool> NativeStyle{this, "NativeStyle", true};
};

// Neither option here is part of the built-in table, so the built-in schemes all have these
// defaults.
struct TAppearanceTreeListOptions : TAppearanceLookAndFeel {
    Option<bool> HideSelection{this, "HideSelection", false};
    Option<bool> HideFocus{this, "HideFocus", true};
};

// The common part of edit controls and check boxes. The built-in schemes give both the same
// border, hot tracking and native style.
struct TAppearanceCtrlOptions : TSettingsGroup {
    Option<TColor> BorderColor{this, "BorderColor", clWindowFrame};
    Option<TEditBorderStyle> BorderStyle{this, "BorderStyle", TEditBorderStyle::ebsUltraFlat};
    Option<bool> HotTrack{this, "HotTrack", true};
    // Separate from the option of the same name in TAppearanceLookAndFeel, as the two bases are
    // unrelated. The built-in schemes set both from one value.
    Option<bool> NativeStyle{this, "NativeStyle", true};
    Option<bool> Autosize{this, "Autosize", true};
    Option<bool> Shadow{this, "Shadow", false};
    Option<bool> TransparentBorder{this, "TransparentBorder", false};
};

// Adds what only an edit control with buttons or a popup needs. The button and popup border styles
// come from the built-in table, the transparency and the edges don't.
struct TAppearanceEditCtrlOptions : TAppearanceCtrlOptions {
    Option<TEditButtonStyle> ButtonStyle{this, "ButtonStyle", TEditButtonStyle::btsUltraFlat};
    Option<TEditButtonTransparency> ButtonTransparency{this, "ButtonTransparency", TEditButtonTransparency::ebtNone};
    Option<EnumSet<TEditEdge>> Edges{this, "Edges", EnumSet<TEditEdge>::All()};
    Option<TEditPopupBorderStyle> PopupBorderStyle{this, "PopupBorderStyle", TEditPopupBorderStyle::epbsFlat};
};

// Adds nothing, but gives check boxes a type of their own beside the edit controls.
struct TAppearanceCheckBoxOptions : TAppearanceCtrlOptions {};

struct TAppearanceTabCtrlOptions : TAppearanceLookAndFeel {
    Option<bool> Multiline{this, "Multiline", false};
    // Not the HotTrack of the edit controls: no built-in scheme sets this one, so it is false in
    // all of them.
    Option<bool> HotTrack{this, "HotTrack", false};
    Option<bool> Slants{this, "Slants", false};
    Option<EnumSet<TTabSlantPosition>> SlantPositions{this, "SlantPositions", {TTabSlantPosition::spLeft}};
    Option<TTabSlantKind> SlantKind{this, "SlantKind", TTabSlantKind::skSlant};
};

struct TAppearanceButtonOptions : TAppearanceLookAndFeel {};

struct TAppearanceGroupBoxOptions : TAppearanceLookAndFeel {
    Option<bool> Shadow{this, "Shadow", false};
    // Takes the border styles of the edit controls, and in a built-in scheme the same value as
    // they have.
    Option<TEditBorderStyle> BorderStyle{this, "BorderStyle", TEditBorderStyle::ebsUltraFlat};
};

struct TAppearanceSplitterOptions : TSettingsGroup {
    Option<TSplitterHotZone> HotZone{this, "HotZone", TSplitterHotZone::hzMedia9};
    Option<bool> HotZoneDrag{this, "HotZoneDrag", true};
};

struct TAppearanceNavBarOptions : TSettingsGroup {
    Option<bool> Border{this, "Border", false};
    Option<TNavBarStyle> Style{this, "Style", TNavBarStyle::nsOffice11};
};

// A complete look. A scheme made without a table row has the defaults of its groups, which look
// like the first built-in scheme but have no name.
struct TAppearanceScheme : TSettingsGroup {
    /// Empty for the custom scheme, which has not been saved under a name.
    Option<QString> SchemeName{this, "SchemeName"};
    SubGroup<TAppearanceBarOptions> BarOptions{this, "BarOptions"};
    SubGroup<TAppearanceTreeListOptions> TreeListOptions{this, "TreeListOptions"};
    SubGroup<TAppearanceEditCtrlOptions> EditCtrlOptions{this, "EditCtrlOptions"};
    SubGroup<TAppearanceCheckBoxOptions> CheckBoxOptions{this, "CheckBoxOptions"};
    SubGroup<TAppearanceTabCtrlOptions> TabCtrlOptions{this, "TabCtrlOptions"};
    SubGroup<TAppearanceButtonOptions> ButtonOptions{this, "ButtonOptions"};
    SubGroup<TAppearanceGroupBoxOptions> GroupBoxOptions{this, "GroupBoxOptions"};
    SubGroup<TAppearanceSplitterOptions> SplitterOptions{this, "SplitterOptions"};
    SubGroup<TAppearanceNavBarOptions> NavBarOptions{this, "NavBarOptions"};

    /// For the page that edits the schemes; not stored.
    bool Deleted = false;
};

using TAppearanceSchemes = Collection<TAppearanceScheme>;

// ShowFullMenus and ShowRecentlyFirst serve as the source for the built-in schemes, which take
// them over when they are added.
struct TAppearanceOptions : TSettingsGroup {
    // Sizes the table of built-in schemes and bounds the loops that add and remove them, so it
    // must equal the number of rows.
    static constexpr int BuiltInSchemeCount = 5;

    // The body runs after all members are initialised, so the flags declared below Schemes can
    // already be read here.
    TAppearanceOptions() { AddBuiltInSchemes(); }

    /// The built-in schemes, then the user's. Only the user's are stored.
    SubGroup<TAppearanceSchemes> Schemes{this, "Schemes"};
    // Counts the built-in schemes too: 0 to 4 are built in, and 5 is the user's first.
    Option<int> ActiveScheme{this, "ActiveScheme", 0};
    Option<bool> ShowFullMenus{this, "ShowFullMenus", true};
    Option<bool> ShowRecentlyFirst{this, "ShowRecentlyFirst", false};

    /// Null when ActiveScheme is outside the list. Loading, saving and assigning the settings replace the schemes.
    const TAppearanceScheme* GetActiveScheme() const { return Schemes.GetItem(ActiveScheme); }

    // Doesn't look for schemes added earlier: a second call without a removal gives a second set.
    void AddBuiltInSchemes();
    // Deletes by position and not by name, so the built-in schemes must be in the list and at its
    // front. Otherwise the user's schemes would go.
    void RemoveBuiltInSchemes();
    void Init() override;
};

/// Whether the desktop runs the theme that the first scheme imitates, which no Linux desktop does.
constexpr bool UseNativeLookAndFeel()
{
    // A constant, so a condition on it can be decided while compiling.
    return false;
}

} // namespace quillon
