/*
 * Declares the environment options as nested groups, each option with its default value.
 * TBaseEnvironment gathers the groups, and TOraEnvironment adds the localization to them. The
 * string beside each option or group is the name it is stored under, so changing one cuts the
 * option off from values saved earlier.
 */
#pragma once

// The options of the environment as a whole.

#include "settings/app_fonts.h"
#include "settings/app_localization.h"
#include "settings/grid_options.h"
#include "settings/tool_options.h"

namespace quillon {

struct TBaseEnvPreferences : TSettingsGroup {
    Option<bool> ShowSplash{this, "ShowSplash", true};
    /// Reopen a database's windows when connecting to it.
    Option<bool> SaveDesktop{this, "SaveDesktop", true};
    Option<bool> NotRestoreDesktopIfNoRefresh{this, "NotRestoreDesktopIfNoRefresh", true};
    Option<bool> MultiInstances{this, "MultiInstances", true};
    Option<bool> ShowDesktopPanel{this, "ShowDesktopPanel", true};
};

// Derived rather than nested, so these options share one group with those of TBaseEnvPreferences,
// and their names must not clash with the names there.
struct TOraEnvPreferences : TBaseEnvPreferences {
    Option<bool> AlwaysOpenOnFirstTab{this, "AlwaysOpenOnFirstTab", true};
    Option<bool> AutocreateSynonym{this, "AutocreateSynonym", false};
    Option<bool> CreatePublicSynonym{this, "CreatePublicSynonym", false};
    Option<bool> QuoteLowCaseIdentifiers{this, "QuoteLowCaseIdentifiers", false};
};

QUILLON_ENUM(TEnvTranConfirm, etcTranCommit, etcTranRollback);

/// What the user is asked about first.
struct TBaseConfirmations : TSettingsGroup {
    Option<bool> SaveObject{this, "SaveObject", true};
    Option<bool> ExitEditor{this, "ExitEditor", true};
    Option<bool> DropObject{this, "DropObject", true};
    Option<bool> AppExit{this, "AppExit", true};
    Option<bool> SuccessCompile{this, "SuccessCompile", true};
    Option<bool> DeletingRecords{this, "DeletingRecords", true};
    Option<bool> AddToDictionary{this, "AddToDictionary", true};
    Option<bool> RemoveMisprint{this, "RemoveMisprint", true};
    // One option holds the answer for both ways to end a transaction; by default both are in the
    // set.
    Option<EnumSet<TEnvTranConfirm>> TranConfirmations{this, "TranConfirmations", EnumSet<TEnvTranConfirm>::All()};
};

struct TOraConfirmations : TBaseConfirmations {
    /// Show the DDL before it runs.
    Option<bool> ShowCompileWindow{this, "ShowCompileWindow", true};
};

/// The area that a maximised floating window takes.
QUILLON_ENUM(TEnvZoomOptions, zooFullScreen, zooMainForm, zooMainInspector, zooJustified);
QUILLON_ENUM(TEnvBarType, qubtTool, qubtNav, qubtBoth);
QUILLON_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized);

struct TBaseWindows : TSettingsGroup {
    /// The style in use; the start-up takes it from NewMDIStyle, which is the one that the user edits.
    Option<bool> MDIStyle{this, "MDIStyle", true};
    Option<bool> NewMDIStyle{this, "NewMDIStyle", true};
    Option<bool> EditorsRestricted{this, "EditorsRestricted", false};
    // Kept apart from EditorsRestricted, so the number survives while the restriction is off.
    Option<int> EditorsCount{this, "EditorsCount", 10};
    Option<TEnvZoomOptions> ZoomOptions{this, "ZoomOptions", TEnvZoomOptions::zooMainInspector};
    Option<TEnvBarType> BarType{this, "BarType", TEnvBarType::qubtBoth};
    Option<bool> FloatingBars{this, "FloatingBars", true};
    Option<TWindowState> MDIChildState{this, "MDIChildState", TWindowState::wsMaximized};
};

/// The update and news feed.
struct TBaseInfoDirect : TSettingsGroup {
    // Limits the days to 0 to 255: -5 becomes 0, 300 becomes 255, and 7 stays 7. It has to stand
    // above PollInterval, because a template argument in a member's type sees only the names
    // declared before it.
    static int AsPollInterval(int days) { return std::clamp(days, 0, 255); }

    Option<bool> AutoPoll{this, "AutoPoll", true};
    /// In days.
    Option<int, AsPollInterval> PollInterval{this, "PollInterval", 7};
    /// A day number.
    Option<double> LastUpdate{this, "LastUpdate", 0};
};

struct TBaseDataViewOptions : TSettingsGroup {
    Option<bool> BlobMemoWordWrap{this, "BlobMemoWordWrap", false};
};

// Has no options of its own, but gives the group PrintPreview its place in TBaseEnvironment.
struct TBasePrintPreview : TSettingsGroup {};

// Preferences, Confirmations, Tools and Grid already use the TOra types here, so code that holds a
// TBaseEnvironment reaches their additional options without a cast.
struct TBaseEnvironment : TSettingsGroup {
    SubGroup<TOraEnvPreferences> Preferences{this, "Preferences"};
    SubGroup<TOraConfirmations> Confirmations{this, "Confirmations"};
    SubGroup<TBaseWindows> Windows{this, "Windows"};
    SubGroup<TOraToolOptions> Tools{this, "Tools"};
    SubGroup<TAppFonts> Fonts{this, "Fonts"};
    SubGroup<TOraGridOptions> Grid{this, "Grid"};
    SubGroup<TBaseInfoDirect> InfoDirect{this, "InfoDirect"};
    SubGroup<TBaseDataViewOptions> DataView{this, "DataView"};
    SubGroup<TBasePrintPreview> PrintPreview{this, "PrintPreview"};
};

struct TOraEnvironment : TBaseEnvironment {
    SubGroup<TAppLocalization> Localization{this, "Localization"};
};

} // namespace quillon
