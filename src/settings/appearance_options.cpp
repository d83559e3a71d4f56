/*
 * Builds the five fixed schemes from a table and keeps them at the front of the scheme list.
 * AddBuiltInSchemes inserts an empty scheme per row, lets Fill spread the row over the scheme's
 * groups, then copies two menu flags from the owning options. RemoveBuiltInSchemes undoes this by
 * position, so the two must be called in pairs, with nothing inserted before the built-in schemes
 * in between.
 */
#include "settings/appearance_options.h"

#include "foundation/localized_text.h"

namespace quillon {
namespace {

using enum TBarManagerStyle;
using enum TLookAndFeelKind;
using enum TEditBorderStyle;
using enum TEditButtonStyle;
using enum TEditPopupBorderStyle;
using enum TSplitterHotZone;
using enum TNavBarStyle;

// One row holds just the values in which the built-in schemes differ. What Fill doesn't set, such
// as MenuAnimations or Shadow, keeps the default from its group's declaration.
struct TBuiltInScheme {
    const char* Identifier;
    const char* Name;
    TBarManagerStyle Bars;
    bool FlatCloseButton;
    TLookAndFeelKind Kind;
    TLookAndFeelKind TabKind;
    bool Native;
    TEditBorderStyle Border;
    bool HotTrack;
    TEditButtonStyle EditButtons;
    TEditPopupBorderStyle PopupBorder;
    TSplitterHotZone HotZone;
    TNavBarStyle NavBar;
    bool NavBarBorder;
};

// The row order is the index order that ActiveScheme refers to. The array takes its size from
// BuiltInSchemeCount: an extra row fails to compile, but a missing one compiles and leaves a row
// with null names.
constexpr TBuiltInScheme BuiltInSchemes[TAppearanceOptions::BuiltInSchemeCount] = {
    {"sOffice11Style", "Office 11 style", bmsOffice11, true, lfUltraFlat, lfUltraFlat, true, ebsUltraFlat, true,
     btsUltraFlat, epbsFlat, hzMedia9, nsOffice11, false},
    {"sOfficeXPStyle", "Office XP style", bmsFlat, true, lfFlat, lfUltraFlat, false, ebsFlat, false, btsFlat,
     epbsSingle, hzMedia8, nsSimple, false},
    {"sOffice2kStyle", "Office 2000 style", bmsEnhanced, false, lfStandard, lfStandard, false, ebs3D, false, bts3D,
     epbsFrame3D, hzSimple, nsSimple, true},
    {"sWinXPStyle", "Windows XP native style", bmsXP, false, lfStandard, lfStandard, true, ebs3D, false, bts3D,
     epbsFrame3D, hzXP, nsXP, true},
    {"sClassicStyle", "Classic style", bmsStandard, false, lfStandard, lfStandard, false, ebs3D, false, bts3D,
     epbsFrame3D, hzSimple, nsSimple, true},
};

// Sets the shared values through base class pointers, then those that belong to one group alone.
void Fill(TAppearanceScheme& scheme, const TBuiltInScheme& row)
{
    scheme.SchemeName = GetLocalizedText(row.Identifier, row.Name);
    scheme.BarOptions.BarStyle = row.Bars;
    scheme.BarOptions.FlatCloseButton = row.FlatCloseButton;
    for (auto* look : std::initializer_list<TAppearanceLookAndFeel*>{&scheme.TreeListOptions, &scheme.TabCtrlOptions,
                                                                     &scheme.ButtonOptions, &scheme.GroupBoxOptions}) {
        look->Kind = row.Kind;
        look->NativeStyle = row.Native;
    }
    // Must follow the loop, which has just given the tabs the common kind. Only the Office XP row
    // differs: its tabs are lfUltraFlat while the other groups stay lfFlat.
    scheme.TabCtrlOptions.Kind = row.TabKind;
    for (auto* control :
         std::initializer_list<TAppearanceCtrlOptions*>{&scheme.EditCtrlOptions, &scheme.CheckBoxOptions}) {
        control->BorderStyle = row.Border;
        control->HotTrack = row.HotTrack;
        control->NativeStyle = row.Native;
    }
    scheme.EditCtrlOptions.ButtonStyle = row.EditButtons;
    scheme.EditCtrlOptions.PopupBorderStyle = row.PopupBorder;
    // Group boxes are not TAppearanceCtrlOptions, so the second loop doesn't reach their border.
    scheme.GroupBoxOptions.BorderStyle = row.Border;
    scheme.SplitterOptions.HotZone = row.HotZone;
    scheme.NavBarOptions.Style = row.NavBar;
    scheme.NavBarOptions.Border = row.NavBarBorder;
}

} // namespace

void TAppearanceOptions::AddBuiltInSchemes()
{
    for (int index = 0; index < BuiltInSchemeCount; ++index) {
        // Inserting at index 0 to 4 pushes the schemes already in the list back, so a user's
        // scheme at 0 ends at 5.
        TAppearanceScheme& scheme = Schemes.Insert(index);
        Fill(scheme, BuiltInSchemes[index]);
        // These two flags come from the owner and not from the table. They are copies: a later
        // change in the owner doesn't reach the schemes through this code until they are added
        // again.
        scheme.BarOptions.ShowRecentlyFirst = ShowRecentlyFirst;
        scheme.BarOptions.ShowFullMenus = ShowFullMenus;
    }
}

void TAppearanceOptions::RemoveBuiltInSchemes()
{
    // Each deletion moves the next scheme to the front, so index 0 is right every time. The user's
    // first scheme goes from 5 to 0.
    for (int index = 0; index < BuiltInSchemeCount; ++index)
        Schemes.Delete(0);
}

void TAppearanceOptions::Init()
{
    // The base goes first, so that the flags copied into the new schemes are the ones it leaves
    // behind.
    TSettingsGroup::Init();
    AddBuiltInSchemes();
}

} // namespace quillon
