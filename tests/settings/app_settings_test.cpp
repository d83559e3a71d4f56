/*
 * Checks how the program's options travel between memory and the registry: what a first save
 * writes, what a load makes of absent, spoilt, contradictory or older values, and what copying and
 * resetting leave alone. The tests share a fixture that gives each of them its own store and
 * settings object. They usually write through the object or straight into the store, then load the
 * same object again or a second one that stands for the next program start. Editor options are
 * read from the store on first use and not during the load, so the order of accesses matters in
 * several tests. Version texts are compared and converted at the side.
 */
#include "controls/support/test_language.h"
#include "foundation/program_info.h"
#include "foundation/support/scripted_messages.h"
#include "platform/support/temporary_registry.h"
#include "settings/app_settings.h"
#include "settings/versions.h"
#include "support/testing.h"

#include <QScopeGuard>

#include <cstring>

namespace quillon {
namespace {

// GoogleTest makes a new fixture object for each test, so no test sees values another one stored,
// and a test that needs something in the store has to write it itself.
class AppSettings : public testing::Test {
protected:
    // Paths are relative to the program's own root key. With the default argument the root itself
    // is meant, which is where values such as Version and ScriptDir lie.
    static TRegistryKey Key(const QString& path = {}) { return TRegistryKey(ProgramRegistryRoot).SubKey(path); }

    // Stands for the next start of the program: a second object with nothing but defaults reads
    // what the store holds now. The fixture's own settings object takes no part, so the two can be
    // compared afterwards.
    static std::unique_ptr<TOraAppSettings> Restart()
    {
        // Handed out by unique_ptr, so in a test that uses the result within one expression the
        // object lives just to the end of that statement.
        auto started = std::make_unique<TOraAppSettings>();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so works in
        // void functions only. A failed load is recorded and the object is still returned.
        EXPECT_TRUE(started->Load());
        return started;
    }

    /// A text stored under a group of the environment options.
    struct TStoredText {
        // A path below Environment, which may go down more than one level, as in Tools\DBExplorer.
        const char* Group;
        const char* Name;
        const char* Text;
    };
    // Meant for options that are stored as text: booleans as True or False, enumerations by the
    // name of the value. Numbers have to be checked with ReadInteger instead.
    static void ExpectEnvironmentTexts(std::initializer_list<TStoredText> texts)
    {
        // All entries are checked even after a mismatch, and the group and name in the message
        // tell the rows apart, since most of them expect the same few texts.
        for (const auto& [group, name, text] : texts)
            EXPECT_EQ(Key(QString("Preferences\\Environment\\") + group).ReadString(name), text)
                << group << " " << name;
    }

    // Declared before the settings on purpose: members are constructed in this order and destroyed
    // in reverse, so the temporary store is in place before the settings object is made and
    // outlasts it.
    TTemporaryRegistry store;
    TOraAppSettings settings;
};

// A full round trip from an empty store: load, save, inspect the raw keys, then load into a second
// object and compare it with the first.
TEST_F(AppSettings, FreshSettingsAreStoredUnderTheirNames)
{
    // Loading from an empty store counts as success. That nothing was found is told by
    // NoStoredSettings alone, so callers must not take the return value for it.
    ASSERT_TRUE(settings.Load());
    EXPECT_TRUE(settings.NoStoredSettings);
    ASSERT_TRUE(settings.Save());

    // 120 is 0x78, the code of F9 without any modifier, the same number the table further down
    // gives for RunQuery.
    EXPECT_EQ(Key("Preferences\\GlobalShortCuts\\RunQuery").ReadInteger("ShortCut"), 120);
    // The commands of the debugger that runs on its own are not the program's; their slots are not written.
    const QStringList shortcuts = Key("Preferences\\GlobalShortCuts").SubKeyNames();
    // The eight are the names in the loop below. The count and the list belong together: another
    // command that is left unwritten has to change both.
    EXPECT_EQ(shortcuts.size(), TGlobalShortcuts::Count - 8);
    for (const char* absent :
         {"DebugObject", "StepOver", "ToggleBreakpoint", "Pause", "Reset", "RunToCursor", "Run", "AddWatchFromEdit"})
        EXPECT_FALSE(shortcuts.contains(absent)) << absent;
    // Names are matched whole, so EditorStepOver being stored does not contradict the absence of
    // StepOver above.
    EXPECT_TRUE(shortcuts.contains("EditorStepOver"));
    // Key codes with 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt.
    const std::pair<const char*, int> keys[] = {{"WindowList", 0xC030},
                                                {"NextWindow", 0x0075},
                                                {"PrevWindow", 0x4075},
                                                {"SetWinDef", 0xC044},
                                                {"ConnectToDB", 0x6043},
                                                {"DisconnectFromDB", 0x6044},
                                                {"RegisterDB", 0xA052},
                                                {"UnregisterDB", 0xA055},
                                                {"RefreshObj", 0x0074},
                                                {"FindObj", 0x4046},
                                                {"FindNextObj", 0x0072},
                                                {"NewObject", 0x404E},
                                                {"EditObject", 0x404F},
                                                {"DropObject", 0x202E},
                                                {"RenameObject", 0x4052},
                                                {"NewSubFolder", 0x6053},
                                                {"SQLEditor", 0x007B},
                                                {"NewSQLEditor", 0x207B},
                                                {"SQLMonitor", 0x604D},
                                                {"SQLScript", 0x6053},
                                                {"NewSQLScript", 0x2078},
                                                {"FindMetadata", 0xC046},
                                                {"ToDo", 0x6054},
                                                {"DBExplorer", 0x007A},
                                                {"NewQuery", 0x404E},
                                                {"DeleteQuery", 0xA02E},
                                                {"ClearHistory", 0x602E},
                                                {"RenameQuery", 0x4071},
                                                {"VisualBuilder", 0xC042},
                                                {"RunQuery", 0x0078},
                                                {"RunSelected", 0x8078},
                                                {"RunUnderCursor", 0xC078},
                                                {"Commit", 0xC043},
                                                {"Rollback", 0xC052},
                                                {"ExportAsInsert", 0xC049},
                                                {"ExportData", 0x6045},
                                                {"ImportData", 0x4049},
                                                {"SetToNull", 0x6030},
                                                {"EditBlob", 0x4042},
                                                {"QFilterEquals", 0x4051},
                                                {"CopyCell", 0x402D},
                                                {"PasteCell", 0x202D},
                                                {"CopyAll", 0x6043},
                                                {"PasteRecs", 0x6056},
                                                {"BestFit", 0xC057},
                                                {"Compile", 0x4078},
                                                {"EditorStartDebug", 0x0078},
                                                {"EditorBreakDebug", 0x2074},
                                                {"EditorTraceInto", 0x007A},
                                                {"EditorStepOver", 0x0079},
                                                {"EditorToggleBreakpoint", 0x4044},
                                                {"EditorRunToException", 0x2077},
                                                {"EditorTraceOut", 0x207A},
                                                {"EditorContinue", 0x0074},
                                                {"EditorEnableBreakpoint", 0x4020},
                                                {"EditorDeleteBreakpoint", 0x402E},
                                                {"EditorClearWatches", 0x6041},
                                                {"EditorDeleteWatch", 0x602E}};
    // For example 0x404E is 0x4000 + 0x4E, Ctrl+N, and 0xC030 is 0x8000 + 0x4000 + 0x30,
    // Ctrl+Alt+0. The same key may serve several commands, as Ctrl+N does for NewObject and
    // NewQuery, so the check goes by command and does not ask for distinct keys.
    for (const auto& [command, key] : keys)
        EXPECT_EQ(Key(QString("Preferences\\GlobalShortCuts\\") + command).ReadInteger("ShortCut"), key) << command;
    EXPECT_EQ(Key("Preferences\\Environment\\Grid").ReadInteger("SwitchToGridModeRecs"), 10000);
    // The first entry names std::pair to fix the element type for the whole list; the others are
    // braced values converted to it.
    for (const auto& [name, number] : {std::pair{"LimitRecords", 1000},
                                       {"StrFldsWidth", 0},
                                       {"CardWidth", 200},
                                       {"FVMemoLines", 10},
                                       {"QuickQueryLatency", 800}})
        EXPECT_EQ(Key("Preferences\\Environment\\Grid").ReadInteger(name), number) << name;
    // Enumerations are stored under the names of their values, not as numbers, so renaming such a
    // value in the code changes the stored format.
    for (const auto& [name, text] : {std::pair{"NullText", "Null"},
                                     {"RowMultiSelect", "True"},
                                     {"DontRestoreSorting", "True"},
                                     {"ShowEditButtons", "gsebNever"},
                                     {"UpdateMode", "upWhereAll"},
                                     {"LoadAllRowsMode", "False"}})
        EXPECT_EQ(Key("Preferences\\Environment\\Grid").ReadString(name), text) << name;
    EXPECT_EQ(Key("Preferences\\Environment\\Grid").ReadString("SQLSort"), "True");
    EXPECT_EQ(Key("Preferences\\Environment\\Grid").ReadString("SQLFilter"), "True");
    EXPECT_EQ(Key("Preferences\\Environment\\Windows").ReadString("ZoomOptions"), "zooMainInspector");
    // The transaction confirmations have a key of their own and are stored as numbers, unlike the
    // confirmations beside them, which are stored as True or False.
    EXPECT_EQ(Key("Preferences\\Environment\\Confirmations\\TranConfirmations").ReadInteger("etcTranRollback"), 1);
    // A new object of each kind starts from its own skeleton, whole: so many lines, the last without a line end.
    struct Skeleton {
        const char* Kind;
        const char* Start;
        // The number of line ends plus one. It is a qsizetype to match what QString::count
        // returns, so the comparison mixes no integer types.
        qsizetype Lines;
        const char* LastLine;
    };
    for (const auto& [kind, start, lines, lastLine] :
         {Skeleton{"Procedures", "PROCEDURE [Schema].[Name]\r\n  (param1", 10, "\r\nEND;"},
          {"Functions", "FUNCTION [Schema].[Name]\r\n", 11, "\r\nEND;"},
          {"ObjectTypeTemplate", "TYPE [Schema].[Name] AS OBJECT\r\n", 12, "\r\n)"},
          {"ObjectTypeBodyTemplate", "TYPE BODY [Schema].[Name]\r\n", 25, "\r\nEND;"},
          {"PackageTemplate", "PACKAGE [Schema].[Name]\r\n", 15, "\r\nEND;"},
          {"PackageBodyTemplate", "PACKAGE BODY [Schema].[Name]\r\n", 14, "\r\n  END;\r\nEND;"},
          {"JavaSourceTemplate", "import java.awt.*;\r\n", 28, "\r\n}"},
          {"TriggerTemplate", "DECLARE\r\n", 8, "\r\nEND;"}}) {
        // Read back from the store and not from the object, so the check also covers that the line
        // ends survive being written.
        const QString body = Key(QString("Templates\\") + kind).ReadString("Body");
        EXPECT_TRUE(body.startsWith(start)) << kind;
        // The ten lines of the procedure skeleton have nine line ends between them. A line end
        // after the last line would count as an eleventh line.
        EXPECT_EQ(body.count(u"\r\n") + 1, lines) << kind;
        EXPECT_TRUE(body.endsWith(lastLine)) << kind;
        // Every line ends as the text of a generated script does.
        EXPECT_EQ(body.count(u'\n'), body.count(u"\r\n")) << kind;
        // Each CR LF pair holds exactly one of either character, so equal counts here and above
        // mean that no carriage return or line feed stands alone.
        EXPECT_EQ(body.count(u'\r'), body.count(u"\r\n")) << kind;
    }
    // The built-in schemes exist in memory but have no keys in the store, so the list of subkeys
    // stays empty until the user adds a scheme.
    EXPECT_EQ(Key("Preferences\\Appearance\\Schemes").SubKeyNames(), QStringList());
    EXPECT_TRUE(Key("Preferences\\Environment\\Tools\\ObjEditors").Exists());

    // The save above has filled the store, so this start must no longer report it as empty.
    const auto next = Restart();
    EXPECT_FALSE(next->NoStoredSettings);
    EXPECT_FALSE(next->GetEditorProperties().Ver4BeenRun);
    // Closes the circle: what was written and read again equals the settings that were saved. The
    // editor options of the second object were read by the call just before, as they are not read
    // by the load.
    EXPECT_TRUE(next->SameAs(settings));
}

// Nothing is loaded first, so what is stored here comes straight from the constructor. Defaults
// that came into being just during a load would be absent.
TEST_F(AppSettings, FreshToolAndGridOptionsAreStoredWithTheirDefaults)
{
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Key("Preferences\\Environment\\Tools").ReadInteger("HistItemNumInDepTree"), 20);
    EXPECT_EQ(Key("Preferences\\Environment\\InfoDirect").ReadInteger("PollInterval"), 7);
    // Colours as 0xBBGGRR.
    for (const auto& [name, color] : {std::pair{"DiffLinesColor", 0xFFFFCC},
                                      {"DiffFontColor", 0xFFFFFF},
                                      {"AddedLinesColor", 0xCCCCCC},
                                      {"AddedFontColor", 0x000000},
                                      {"AdditionalLinesColor", 0xCCFFFF},
                                      {"AdditionalFontColor", 0x000000},
                                      {"DeletedLinesColor", 0x9999FF},
                                      {"DeletedFontColor", 0xFFFFFF}})
        EXPECT_EQ(Key("Preferences\\Environment\\Tools\\DiffFrame").ReadInteger(name), color) << name;
    // The backslash in a group leads to a deeper key, so QueryBuilder is a subkey of Tools.
    ExpectEnvironmentTexts({{"Grid", "GridColMemoWantTabs", "False"},
                            {"Grid", "GridColMemoWantReturns", "True"},
                            {"Grid", "GridColSpinButtonPos", "sbpVert"},
                            {"Tools\\QueryBuilder", "UnionAllByDefault", "True"},
                            {"Tools\\QueryBuilder", "OnlySelect", "False"},
                            {"Tools\\QueryBuilder", "UseIcons", "False"}});
    // A real number as its eight bytes.
    for (const auto& [name, number] : {std::pair{"GridColSpinInc", 1.0}, {"GridColSpinLargeInc", 10.0}}) {
        // A real number has no integer or text form in the store; it is written as the raw bytes
        // of a double.
        const QByteArray stored = Key("Preferences\\Environment\\Grid").ReadBinary(name);
        double read = 0;
        // Must be fatal: with fewer bytes than a double has, the copy below would read past the
        // end of the array.
        ASSERT_EQ(stored.size(), qsizetype(sizeof read)) << name;
        // Copied and not read through a cast pointer, since the bytes of the array are not a
        // double object and need not be aligned like one.
        std::memcpy(&read, stored.data(), sizeof read);
        // Exact equality is right here, because the bytes are taken over unchanged and no
        // arithmetic is done on them.
        EXPECT_EQ(read, number) << name;
    }
}

// A change to a default that users meet on the first start shows up here. As above, the settings
// are saved without a load, so the constructor is the source of the values.
TEST_F(AppSettings, FreshEnvironmentOptionsAskBeforeEveryActionAndStoreTheirDefaults)
{
    ASSERT_TRUE(settings.Save());
    // Every confirmation is asked until the user turns it off; the other options as a first start finds them.
    ExpectEnvironmentTexts({{"Confirmations", "SaveObject", "True"},
                            {"Confirmations", "ExitEditor", "True"},
                            {"Confirmations", "DropObject", "True"},
                            {"Confirmations", "AppExit", "True"},
                            {"Confirmations", "SuccessCompile", "True"},
                            {"Confirmations", "DeletingRecords", "True"},
                            {"Confirmations", "AddToDictionary", "True"},
                            {"Confirmations", "RemoveMisprint", "True"},
                            {"Confirmations", "ShowCompileWindow", "True"},
                            {"Preferences", "ShowSplash", "True"},
                            {"Preferences", "SaveDesktop", "True"},
                            {"Preferences", "NotRestoreDesktopIfNoRefresh", "True"},
                            {"Preferences", "MultiInstances", "True"},
                            {"Preferences", "ShowDesktopPanel", "True"},
                            {"Preferences", "AlwaysOpenOnFirstTab", "True"},
                            {"Windows", "MDIStyle", "True"},
                            {"Windows", "NewMDIStyle", "True"},
                            {"Windows", "EditorsRestricted", "False"},
                            {"Windows", "BarType", "qubtBoth"},
                            {"Windows", "FloatingBars", "True"},
                            {"Windows", "MDIChildState", "wsMaximized"},
                            {"Tools", "ActiveDatabaseFromDBExplorer", "False"},
                            {"Tools", "ShowSubObjectsInDepTree", "True"},
                            {"Tools", "ShowConnectedDBs", "False"},
                            {"Tools", "AllowParams", "True"},
                            {"Tools", "DisableTransactConfirm", "True"},
                            {"Tools", "TransactDefaultAction", "tcCommit"},
                            {"Tools", "ConnectedDBInMenus", "False"},
                            {"Tools", "UseTransactions", "False"},
                            {"Tools", "FillServerLists", "True"},
                            {"Tools", "ExpandDependencies", "True"},
                            {"Tools", "AddRowidToQuery", "True"},
                            {"Tools", "AsyncExec", "True"},
                            {"Tools\\DBExplorer", "ShowHosts", "True"},
                            {"Tools\\DBExplorer", "ShowTableSubobjs", "False"},
                            {"Tools\\DBExplorer", "TableDetails", "tdFields"},
                            {"Tools\\DBExplorer", "ObjDetails", "odDDL"},
                            {"Tools\\DBExplorer", "RenameInPlace", "False"},
                            {"Tools\\DBExplorer", "SearchInCollapsedNodes", "True"}});
    EXPECT_EQ(Key("Preferences\\Environment\\Windows").ReadInteger("EditorsCount"), 10);
    EXPECT_EQ(Key("Preferences\\Environment\\Tools\\DBExplorer").ReadInteger("RecentCount"), 10);
    EXPECT_EQ(Key("Preferences\\Environment\\Confirmations\\TranConfirmations").ReadInteger("etcTranCommit"), 1);
}

TEST_F(AppSettings, EveryAlertIsMonitoredAtFirstInAStoredTextOf255Ones)
{
    ASSERT_TRUE(settings.Save());
    // One character for each alert, a 1 where it is monitored. Both the length of 255 and the
    // characters are part of the stored format.
    EXPECT_EQ(Key("Preferences\\Environment\\Tools").ReadString("MonitoringAlerts"), QString(255, u'1'));
}

TEST_F(AppSettings, APollIntervalIsReadWithinADayCount)
{
    // None polls at every start.
    for (const auto& [stored, read] : {std::pair{0, 0}, {-3, 0}, {255, 255}, {300, 255}, {30, 30}}) {
        // Written straight into the store, since the point is how loading treats a number that is
        // out of range. The result is held between 0 and 255: -3 becomes 0, 300 becomes 255, and
        // 30 passes unchanged.
        Key("Preferences\\Environment\\InfoDirect").WriteInteger("PollInterval", stored);
        // The loaded object is a temporary, but it lives until the whole comparison has been
        // evaluated, so reading the option through it is valid.
        EXPECT_EQ(*Restart()->GetInfoDirectOptions().PollInterval, read) << stored;
    }
}

TEST_F(AppSettings, AStoreWithoutSettingsGivesBackTheDefaultMisprintsAndKeyboardTemplates)
{
    // The lists are emptied and the mode is changed first. Otherwise the defaults set by the
    // constructor would satisfy the checks even if the load did nothing.
    settings.GetEditorProperties().AutoCorrection.Substitutions.Clear();
    settings.GetEditorProperties().AutoCorrection.Mode = TSpellCheckingMode::scmdNone;
    settings.KeyTemplates.Clear();
    ASSERT_TRUE(settings.Load());
    // Confirms that the load took the path for an empty store, on which the checks below depend.
    ASSERT_TRUE(settings.NoStoredSettings);
    const TEditorAutoCorrection& correction = settings.GetEditorProperties().AutoCorrection;
    // IndexOfName gives a negative number for a name that is not in the list, so zero or more
    // means that the entry is back.
    EXPECT_GE(correction.Substitutions.IndexOfName("select"), 0);
    EXPECT_EQ(*correction.Mode, TSpellCheckingMode::scmdHighlight);
    EXPECT_GT(settings.KeyTemplates.Count(), 0);
}

TEST_F(AppSettings, ASpoiltValueTakesItsDefaultAndTheRestIsKept)
{
    // Three of these four changes must come through the damage done below, while
    // SwitchToGridModeRecs is the one that gets spoilt.
    settings.GetGridOptions().LimitRecords = 77;
    settings.GetGridOptions().SwitchToGridModeRecs = 5;
    settings.GetGridOptions().SetFitWidths(true);
    settings.GetExternalTools().Items.Add().ShortCut = TextToShortCut("Ctrl+F1");
    ASSERT_TRUE(settings.Save());
    // Text where a number belongs. The value cannot be read, so the default of 10000 must come
    // back, not the 5 that was saved.
    Key("Preferences\\Environment\\Grid").WriteString("SwitchToGridModeRecs", "many");
    // A number where the name of an enumeration value is expected. This option was not changed
    // before, so its default is also what the saved object holds.
    Key("Preferences\\Environment\\Tools\\DBExplorer").WriteInteger("TableDetails", 11);

    const auto next = Restart();
    EXPECT_EQ(*next->GetGridOptions().SwitchToGridModeRecs, 10000);
    // Puts the one lost value back to its default in the saved object as well. After that a single
    // SameAs proves that all other options, the limit of 77 and the added tool among them, were
    // read undamaged.
    settings.GetGridOptions().SwitchToGridModeRecs.Reset();
    EXPECT_TRUE(next->SameAs(settings));
}

TEST_F(AppSettings, OptionsThatRuleEachOtherOutAreLoadedInStep)
{
    // Stored by hand or by an earlier version, both on: the saved layout wins.
    Key("Preferences\\Environment\\Grid").Write({{"FitWidths", QString("True")}, {"SaveGridView", QString("True")}});
    const auto loaded = Restart();
    // The first of each pair is FitWidths, which is switched off during loading, while
    // SaveGridView stays on.
    EXPECT_EQ(std::pair(loaded->GetGridOptions().FitWidths(), loaded->GetGridOptions().SaveGridView()),
              std::pair(false, true));
}

TEST_F(AppSettings, OnlyTheUsersSchemesAreStored)
{
    // The reference stays in use after the load further down, which fills the same object anew and
    // does not replace it.
    TAppearanceOptions& appearance = settings.GetAppearanceOptions();
    // Goes behind the five built-in schemes and so gets index 5, which the next line makes the
    // active one.
    appearance.Schemes.Add().SchemeName = "Mine";
    appearance.ActiveScheme = 5;
    appearance.ShowRecentlyFirst = true;
    appearance.ShowFullMenus = false;
    ASSERT_TRUE(settings.Save());
    // Stored schemes are numbered from zero among themselves: the scheme at index 5 in memory is
    // Item0 in the store.
    EXPECT_EQ(Key("Preferences\\Appearance\\Schemes").SubKeyNames(), QStringList{"Item0"});
    EXPECT_EQ(*appearance.Schemes[4].SchemeName, "Classic style");

    ASSERT_TRUE(settings.Load());
    // Five built-in schemes and one stored. Loading into an object that already has the user's
    // scheme must not add it a second time.
    EXPECT_EQ(appearance.Schemes.Count(), 6);
    EXPECT_EQ(*appearance.GetActiveScheme()->SchemeName, "Mine");
    // The two menu settings were set on the appearance options, and the scheme in use has to
    // follow them.
    EXPECT_TRUE(appearance.GetActiveScheme()->BarOptions.ShowRecentlyFirst);
    EXPECT_FALSE(appearance.GetActiveScheme()->BarOptions.ShowFullMenus);

    // With six schemes the valid indexes run from 0 to 5, so these are the nearest numbers outside
    // on either side. Both fall back to the first scheme.
    for (const int outside : {6, -1}) {
        Key("Preferences\\Appearance").WriteInteger("ActiveScheme", outside);
        EXPECT_EQ(*Restart()->GetAppearanceOptions().ActiveScheme, 0);
    }
}

TEST_F(AppSettings, TheBuiltInSchemesLookAsTheirNamesSay)
{
    settings.GetAppearanceOptions().ShowRecentlyFirst = true;
    settings.GetAppearanceOptions().ShowFullMenus = false;
    ASSERT_TRUE(settings.Save());
    const auto loaded = Restart();
    TAppearanceOptions& appearance = loaded->GetAppearanceOptions();
    // One row describes a whole scheme, and some fields stand for several options: Native for six
    // kinds of controls, Border for three, Kind for three, HotTrack for two. A scheme that treated
    // one of these controls differently would need a field of its own, as the tabs have with
    // TabKind.
    struct Look {
        const char* Name;
        bool FlatClose, Native, HotTrack, NavBarBorder;
        TSplitterHotZone HotZone;
        TBarManagerStyle Bars;
        TLookAndFeelKind Kind, TabKind;
        TEditBorderStyle Border;
        TEditButtonStyle EditButtons;
        TEditPopupBorderStyle PopupBorder;
        TNavBarStyle NavBar;
    };
    using enum TBarManagerStyle;
    using enum TLookAndFeelKind;
    using enum TEditBorderStyle;
    using enum TEditButtonStyle;
    using enum TEditPopupBorderStyle;
    using enum TNavBarStyle;
    // Filled by position, in the order of the fields. The XP row, for instance, starts with a flat
    // close button and then false for native style, hot tracking and the border of the navigation
    // bar.
    const Look looks[] = {{"Office 11 style", true, true, true, false, TSplitterHotZone::hzMedia9, bmsOffice11,
                           lfUltraFlat, lfUltraFlat, ebsUltraFlat, btsUltraFlat, epbsFlat, nsOffice11},
                          {"Office XP style", true, false, false, false, TSplitterHotZone::hzMedia8, bmsFlat, lfFlat,
                           lfUltraFlat, ebsFlat, btsFlat, epbsSingle, nsSimple},
                          {"Office 2000 style", false, false, false, true, TSplitterHotZone::hzSimple, bmsEnhanced,
                           lfStandard, lfStandard, ebs3D, bts3D, epbsFrame3D, nsSimple},
                          {"Windows XP native style", false, true, false, true, TSplitterHotZone::hzXP, bmsXP,
                           lfStandard, lfStandard, ebs3D, bts3D, epbsFrame3D, nsXP},
                          {"Classic style", false, false, false, true, TSplitterHotZone::hzSimple, bmsStandard,
                           lfStandard, lfStandard, ebs3D, bts3D, epbsFrame3D, nsSimple}};
    // Fatal on purpose, because the loop uses the positions of this table as indexes into the
    // schemes. The order of the table is the order of the schemes.
    ASSERT_EQ(appearance.Schemes.Count(), std::ssize(looks));
    for (int index = 0; index < std::ssize(looks); ++index) {
        const TAppearanceScheme& scheme = appearance.Schemes[index];
        const Look& look = looks[index];
        EXPECT_EQ(*scheme.SchemeName, look.Name);
        // Both arrays must keep the same order: the close button, six native styles, two hot track
        // flags, the border. On a mismatch the position of the differing value tells which option
        // is meant.
        const std::array shown{*scheme.BarOptions.FlatCloseButton,  *scheme.TreeListOptions.NativeStyle,
                               *scheme.TabCtrlOptions.NativeStyle,  *scheme.ButtonOptions.NativeStyle,
                               *scheme.GroupBoxOptions.NativeStyle, *scheme.EditCtrlOptions.NativeStyle,
                               *scheme.CheckBoxOptions.NativeStyle, *scheme.EditCtrlOptions.HotTrack,
                               *scheme.CheckBoxOptions.HotTrack,    *scheme.NavBarOptions.Border};
        const std::array expected{look.FlatClose, look.Native, look.Native,   look.Native,   look.Native,
                                  look.Native,    look.Native, look.HotTrack, look.HotTrack, look.NavBarBorder};
        EXPECT_EQ(shown, expected) << look.Name;
        EXPECT_EQ(*scheme.SplitterOptions.HotZone, look.HotZone) << look.Name;
        EXPECT_EQ(*scheme.BarOptions.BarStyle, look.Bars) << look.Name;
        // The extra parentheses are needed: the preprocessor does not see braces as a group, so
        // the commas within them would split the arguments of the macro.
        EXPECT_EQ((std::array{*scheme.TreeListOptions.Kind, *scheme.ButtonOptions.Kind, *scheme.GroupBoxOptions.Kind}),
                  (std::array{look.Kind, look.Kind, look.Kind}))
            << look.Name;
        // Kept apart from the other kinds because the two can differ: Office XP has lfFlat
        // controls but lfUltraFlat tabs.
        EXPECT_EQ(*scheme.TabCtrlOptions.Kind, look.TabKind) << look.Name;
        EXPECT_EQ((std::array{*scheme.EditCtrlOptions.BorderStyle, *scheme.CheckBoxOptions.BorderStyle,
                              *scheme.GroupBoxOptions.BorderStyle}),
                  (std::array{look.Border, look.Border, look.Border}))
            << look.Name;
        EXPECT_EQ(std::pair(*scheme.EditCtrlOptions.ButtonStyle, *scheme.EditCtrlOptions.PopupBorderStyle),
                  std::pair(look.EditButtons, look.PopupBorder))
            << look.Name;
        EXPECT_EQ(*scheme.NavBarOptions.Style, look.NavBar) << look.Name;
        // The menus of every scheme behave as the appearance options say.
        EXPECT_EQ(std::pair(*scheme.BarOptions.ShowRecentlyFirst, *scheme.BarOptions.ShowFullMenus),
                  std::pair(true, false))
            << look.Name;
    }
}

TEST_F(AppSettings, TheNewerVersionIsKept)
{
    const QString current = GetAppFileVersion();
    for (const auto& [stored, kept] :
         {std::pair<QString, QString>{"", current}, {"0.9.0.100", current}, {"99.0.0.1", "99.0.0.1"}}) {
        settings.Version = stored;
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(Key().ReadString("Version"), kept);
    }
    EXPECT_LT(CompareVersionTexts("3.6.0.100", "4.0.0.1"), 0);
    EXPECT_GT(CompareVersionTexts("3.10", "3.9.5"), 0);
    // Only a group of three digits or more that ends the text shifts the number.
    for (const auto& [text, number] : std::initializer_list<std::pair<QString, quint64>>{
             {"3.6.0.1", 3060001U},
             {"v3.6", 3060000U},
             {"3.6.0.12", 3060012U},
             {"3.6.0.100", 3060000100U},
             {"3.6.100", 3060010000U},
             {"3.6.100.1", 3070001U},
             {"3.6.0.100b", 3060100U},
         })
        EXPECT_EQ(VersionTextToNumber(text), number) << text;
}

TEST_F(AppSettings, AnAutomationServerWritesNothing)
{
    settings.StartedForAutomation = true;
    // Takes over the values of an object that was not started for automation. The flag must
    // survive this, or the save below would write.
    settings.Assign(TOraAppSettings());
    // Writing nothing is reported as success, so a caller cannot tell from the result whether
    // anything was stored.
    EXPECT_TRUE(settings.Save());
    // Not even the root key may be created.
    EXPECT_FALSE(Key().Exists());
}

TEST_F(AppSettings, AFailingStoreIsReportedAndLeavesTheOptionsWhole)
{
    // The path of the store leads through a plain file as if it were a directory, so the store
    // cannot be opened or created there.
    TRegistry unusable(test::WriteBytes(test::TempPath("file"), "x") + "/store.db");
    // The redirection happens at once, when the capture is initialised; the body of the lambda
    // runs on leaving the scope. The guard is declared after the unusable store and so is
    // destroyed before it, which puts the former store back while both still exist.
    const auto restore = qScopeGuard(
        [previous = TRegistry::RedirectCurrentUser(&unusable)] { TRegistry::RedirectCurrentUser(previous); });
    // Collects the messages, so that the test can read their texts.
    test::TScriptedMessages messages;

    EXPECT_FALSE(settings.Load());
    EXPECT_FALSE(settings.SaveOrReport());
    // Exactly one message for both failures together, and it must name the store that could not be
    // used.
    EXPECT_THAT(messages.Texts(), testing::ElementsAre(test::Contains("store.db")));
    // The built-in schemes are still there after the failed load, so the program can go on with
    // usable options.
    EXPECT_EQ(settings.GetAppearanceOptions().Schemes.Count(), 5);
}

// Covers which parts are carried over by Assign and which are put back by SetDefaults. The object
// templates are touched by neither.
TEST_F(AppSettings, ACopyIsCommittedWithoutTheSourceTemplates)
{
    TOraAppSettings copy;
    copy.GetDBExplorerOptions().ShowPackageSubobjs = true;
    copy.Preferences.GlobalShortCuts.GetItem(29)->ShortCut = TShortCut::None;
    copy.GetGridOptions().SetIntFormat("000");
    // An empty list is a choice of the user too. It has to arrive empty and must not be filled up
    // with the defaults on the way.
    copy.KeyTemplates.Clear();
    copy.ScriptDir = "/scripts";
    // Changed in the target alone. The text is still there at the end, which shows that neither
    // the copy nor the reset replaced it.
    settings.Templates.Procedures.Body = "edited";

    settings.Assign(copy);
    EXPECT_TRUE(settings.Preferences.SameAs(copy.Preferences));
    EXPECT_TRUE(settings.KeyTemplates.IsEmpty());

    // From here on all values are moved away from their defaults, so that the reset has something
    // to undo.
    settings.ShowTipsOnStartup = false;
    settings.LastTip = 7;
    settings.LangSelected = true;
    settings.Ver3BeenRun = true;
    settings.ReportDababaseCounter = 3;
    settings.ReportQueryCounter = 4;
    settings.LastMonitor = 1;
    settings.SetDefaults();
    // The tips start again from the first, the language and the first preferences are asked for again, report names
    // count from the start, and the main window opens on the primary monitor.
    EXPECT_EQ(std::tuple(*settings.ShowTipsOnStartup, *settings.LastTip, *settings.LangSelected, *settings.Ver3BeenRun,
                         *settings.ReportDababaseCounter, *settings.ReportQueryCounter, *settings.LastMonitor),
              std::tuple(true, 0, false, false, 0, 0, -1));
    EXPECT_TRUE(settings.Preferences.SameAs(TOraPreferences()));
    // The counterpart of the line above: the copy was changed, so the comparison must also be able
    // to say no.
    EXPECT_FALSE(settings.Preferences.SameAs(copy.Preferences));
    EXPECT_EQ(*settings.Templates.Procedures.Body, "edited");
    // The directory was set in the copy alone, so it came over with Assign, and the reset has left
    // it as it was.
    EXPECT_EQ(*settings.ScriptDir, "/scripts");
}

TEST_F(AppSettings, EditorOptionsAreReadOnFirstUseAndNeverLostBeforeIt)
{
    settings.GetEditorProperties().QuickCode.CodeDelay = 300;
    settings.GetEditorProperties().General.TabStops = "8";
    ASSERT_TRUE(settings.Save());
    // Used to change the store behind the back of objects that are already loaded, which reveals
    // when the options are really read.
    const TRegistryKey quickCode = Key("Preferences\\Editor2\\QuickCode");

    // Loading leaves them in the store until they are asked for.
    auto started = Restart();
    // Written after the load has finished. Reading 400 and not 300 below proves that the load had
    // not yet fetched the editor options.
    quickCode.WriteInteger("CodeDelay", 400);
    EXPECT_EQ(*started->GetEditorProperties().QuickCode.CodeDelay, 400);
    EXPECT_EQ(*started->GetEditorProperties().General.TabStops, "8");

    // Saving or copying settings whose editor options are still unread keeps those of the store.
    started = Restart();
    // Touches the grid alone, so the editor options are still unread when the save comes. Writing
    // the defaults in their place would lose the 400.
    started->GetGridOptions().LimitRecords = 77;
    ASSERT_TRUE(started->Save());
    const auto saved = Restart();
    EXPECT_EQ(*saved->GetGridOptions().LimitRecords, 77);
    EXPECT_EQ(*saved->GetEditorProperties().QuickCode.CodeDelay, 400);
    TOraAppSettings copy;
    // The source is a temporary that is gone after this statement, so the copy cannot put off the
    // reading by leaning on the source later.
    copy.Assign(*Restart());
    EXPECT_EQ(*copy.GetEditorProperties().QuickCode.CodeDelay, 400);
    // Settings that take a copy before reading their own keep the copy's.
    copy.GetEditorProperties().QuickCode.CodeDelay = 500;
    started = Restart();
    // The store still holds 400 and this object has not read it yet. The assigned 500 must count
    // as read, or the first use would overwrite it with the stored value.
    started->Assign(copy);
    EXPECT_EQ(*started->GetEditorProperties().QuickCode.CodeDelay, 500);

    // Defaults taken before the first use are what is saved.
    started = Restart();
    started->SetDefaults();
    // The default, not the 400 in the store: after a reset, the first use must no longer fetch the
    // stored options.
    EXPECT_EQ(*started->GetEditorProperties().QuickCode.CodeDelay, 2000);
    ASSERT_TRUE(started->Save());
    EXPECT_EQ(quickCode.ReadInteger("CodeDelay"), 2000);
}

TEST_F(AppSettings, KeyboardTemplatesAreUnescapedAndCanBeRestored)
{
    // Only the expansion is unescaped: a name keeps even a sequence that stands for a quote.
    Key("KeyTemplates\\Item0")
        .Write({{"Name", QString("A<~41~><~22~>")}, {"Value", QString("\"a\"<~0D~><~0A~>\"b\"")}});
    ASSERT_TRUE(settings.Load());
    // A single stored template replaces the whole default list; the two are not merged.
    ASSERT_EQ(settings.KeyTemplates.Count(), 1);
    // Unescaped, <~41~> would be the letter A and <~22~> a double quote, as the numbers are
    // hexadecimal character codes. In the name they stay as they were typed.
    EXPECT_EQ(*settings.KeyTemplates[0].Name, "A<~41~><~22~>");
    // In the expansion, 0D and 0A have become a carriage return and a line feed, and the plain
    // quotes are untouched.
    EXPECT_EQ(*settings.KeyTemplates[0].Value, "\"a\"\r\n\"b\"");

    // With a template in the store this leaves everything as it is: the next start still finds the
    // one template.
    TKeyTemplates::RestoreDefaults();
    EXPECT_EQ(Restart()->KeyTemplates.Count(), 1);
    // The stored templates must be removed first for the defaults to come back.
    TKeyTemplates::DeleteStored();
    TKeyTemplates::RestoreDefaults();
    ASSERT_TRUE(settings.Load());
    EXPECT_TRUE(settings.KeyTemplates.SameAs(TKeyTemplates()));
}

TEST_F(AppSettings, AHookThatReadsTheStoreBeforeTheSettingsStillSeesEveryText)
{
    Key().WriteString("ScriptDir", "/scripts");
    // The item is written in its escaped form, to show that a hook does not get in the way of the
    // unescaping.
    Key("KeyTemplates\\Item0").Write({{"Name", QString("t")}, {"Value", QString("a<~0D~><~0A~>b")}});
    QStringList seen;
    // The hook gets the value by reference and may change what the settings receive. It keeps a
    // reference to a local list, while the settings belong to the fixture and live longer, so
    // nothing may be loaded after the body of the test has ended.
    settings.ReadStringHook = [&](const TSettingsGroup&, const QString& name, QString& value) {
        seen += name;
        if (name == u"ScriptDir")
            value += "/mine";
    };
    ASSERT_TRUE(settings.Load());
    // The addition made by the hook arrives in the option, behind the stored text.
    EXPECT_EQ(*settings.ScriptDir, "/scripts/mine");
    // The hook is also called for texts inside collections, not just for the options directly
    // under the root.
    EXPECT_TRUE(seen.contains("Value"));
    ASSERT_EQ(settings.KeyTemplates.Count(), 1);
    EXPECT_EQ(*settings.KeyTemplates[0].Value, "a\r\nb");
}

TEST_F(AppSettings, CompletionStylesThatTheStoreLacksComeBack)
{
    // A store that knows one completion style alone, given by its tag and letter case without any
    // caption.
    Key("Preferences\\Editor2\\QuickCode\\AttrCollection\\Item0")
        .Write({{"Tag", 200}, {"ChangeCase", QString("ccLower")}});
    ASSERT_TRUE(settings.Load());

    const TEditorColorCollection& styles = settings.GetEditorProperties().QuickCode.AttrCollection;
    // One style for each completion kind and two more, although one alone was stored.
    EXPECT_EQ(styles.Count(), GetCompletionKinds().size() + 2);
    // The caption was not in the store, so it was supplied when the styles were completed.
    EXPECT_EQ(styles[0].DisplayName, "SQL keywords");
    // Filling up the list must not overwrite the stored style: its lower case is kept.
    EXPECT_EQ(*styles.FindByKind(ObjectKind::SqlKeyword)->ChangeCase, TChangeCase::ccLower);
    for (const ObjectKind kind :
         {ObjectKind::Table, ObjectKind::TableField, ObjectKind::Package, ObjectKind::SqlFunction})
        EXPECT_NE(styles.FindByKind(kind), nullptr) << KindCode(kind);
}

TEST_F(AppSettings, CompletionStylesAreNamedInTheLanguageChosenLater)
{
    ASSERT_TRUE(settings.Save());
    // Asking for the caption also makes the object read its editor options, so calling this on an
    // object ends its unread state.
    const auto captionOf = [](TOraAppSettings& read) {
        return read.GetEditorProperties().QuickCode.AttrCollection.FindByKind(ObjectKind::SqlKeyword)->DisplayName;
    };
    // Options already read, options still in the store, and options of settings that were never stored.
    auto used = Restart();
    // Makes sure that these options have been read, with their English captions, before the
    // language changes.
    EXPECT_EQ(captionOf(*used), "SQL keywords");
    auto unread = Restart();
    TOraAppSettings fresh;

    const test::TTestLanguage language("sSQLKeyWords=Mots-clés SQL\n");
    // The three objects cover different states, and after the refresh each of them must show the
    // new caption, whether its options were read before or not.
    for (TOraAppSettings* read : {used.get(), unread.get(), &fresh}) {
        read->RefreshQuickCodeCaptions();
        EXPECT_EQ(captionOf(*read), "Mots-clés SQL");
    }
}

TEST_F(AppSettings, OldEditorOptionsAreTakenOverOnce)
{
    // The former key of the editor options. The present ones are under Editor2, which is absent
    // from the store in this test.
    const TRegistryKey old = Key("Preferences\\Editor");
    old.SubKey("General").Write({{"TabStops", 8}, {"SmartTabs", QString("True")}});
    // Stored with the opposite sense: trimming trailing spaces then means that the present option
    // for keeping trailing blanks is off.
    old.SubKey("General\\AdditionalOptions").WriteBool("queoTrimTrailingSpaces", true);
    old.SubKey("Display\\EditorFont").WriteString("Name", "Courier");
    // Colours are 0xBBGGRR, so 0x0000FF is pure red.
    old.SubKey("Colors\\KeyAttri").WriteInteger("Foreground", 0x0000FF);
    // The same red for the exception colour, which is not taken over, as the check below shows.
    old.SubKey("Colors\\ExceptionAttri").WriteInteger("Foreground", 0x0000FF);
    old.SubKey("QuickCode").Write({{"CodeCase", QString("eccFirstUpper")}, {"CodeDelay", 300}});
    ASSERT_TRUE(settings.Load());

    TEditorProperties& editor = settings.GetEditorProperties();
    // The old number 8 has become a text, the form in which tab stops are kept now.
    EXPECT_EQ(*editor.General.TabStops, "8");
    EXPECT_EQ(*editor.General.TabMode, TTabMode::tmSmartTab);
    EXPECT_FALSE(editor.General.Options->Contains(TSyntaxMemoOption::soKeepTrailingBlanks));
    EXPECT_EQ(*editor.Display.EditorFont.Name, "Courier");
    EXPECT_EQ(*editor.Colors.KeyAttri.Font.Color, clRed);
    // The old key gave just the foreground, so the background stays without a colour.
    EXPECT_EQ(*editor.Colors.KeyAttri.BgColor, clNone);
    EXPECT_NE(*editor.Colors.ExceptionAttri.Font.Color, clRed);
    EXPECT_EQ(*editor.QuickCode.CodeDelay, 300);
    // The one old letter case, first letter upper, is now a setting of each completion style; the
    // fourth is taken as a sample.
    EXPECT_EQ(*editor.QuickCode.AttrCollection[3].ChangeCase, TChangeCase::ccTitle);

    // Puts the editor options back to their defaults. The old keys are still in the store with a
    // delay of 300, so the 2000 read after the next start shows that they are not taken over
    // again.
    editor.Init();
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(*Restart()->GetEditorProperties().QuickCode.CodeDelay, 2000);
}

TEST_F(AppSettings, EachOldEditorOptionLandsInItsOwnNewPlace)
{
    const TRegistryKey old = Key("Preferences\\Editor");
    // Insert mode is the opposite of the present ReplaceMode, so true here has to turn into false
    // there.
    old.SubKey("General\\Options").WriteBool("queoInsertMode", true);
    old.SubKey("Display").Write({{"RightMargin", 100}, {"GutterWidth", 45}});
    old.SubKey("Colors\\VariableAttri").WriteInteger("Foreground", 0x0000FF);
    old.SubKey("QuickCode").WriteString("CodeCase", "eccUpper");
    // Set against the expected result, so that the false checked below can only come from the
    // load.
    settings.GetEditorProperties().General.ReplaceMode = true;
    ASSERT_TRUE(settings.Load());

    const TEditorProperties& editor = settings.GetEditorProperties();
    EXPECT_FALSE(editor.General.ReplaceMode);
    EXPECT_EQ(std::pair(*editor.Display.RightMargin, *editor.Display.GutterWidth), std::pair(100, 45));
    EXPECT_EQ(*editor.Colors.VariableAttri.Font.Color, clRed);
    EXPECT_EQ(*editor.QuickCode.AttrCollection[0].ChangeCase, TChangeCase::ccUpper);
}

TEST_F(AppSettings, EachOldEditorFlagAddsOnlyItsOwnNewOption)
{
    using enum TSyntaxMemoOption;
    using Set = EnumSet<TSyntaxMemoOption>;
    using AddSet = EnumSet<TAddEditorOption>;
    // One old flag and the complete state expected from it. Since whole sets are compared, an
    // option switched on by mistake fails as well as one left off.
    struct Case {
        const char* group;
        const char* flag;
        Set options;
        AddSet additional;
        bool lineNumbers;
    };
    const Case cases[] = {
        {"Options", "queoAutoIndent", Set{soAutoIndentMode}, {}, false},
        {"Options", "queoSyntaxHighlight", {}, {}, false},
        {"Options", "queoFindTextAtCursor", {}, AddSet{TAddEditorOption::queoFindTextAtCursor}, false},
        {"Options", "queoShowHyperlinks", {}, AddSet{TAddEditorOption::queoShowHyperlinks}, false},
        {"Options", "queoShowLineNums", {}, {}, true},
        {"AdditionalOptions", "queoDragDropEditing", Set{soDragText}, {}, false},
        {"AdditionalOptions", "queoGroupUndo", Set{soGroupUndo}, {}, false},
        {"AdditionalOptions", "queoKeepCaretX", Set{soKeepCaretInText}, {}, false},
    };
    // The new options are stored all off, so that each flag's addition shows.
    ASSERT_TRUE(settings.Load());
    TEditorGeneral& stored = settings.GetEditorProperties().General;
    // Assigned by way of a reference into the settings, so the save below stores exactly this
    // empty state.
    stored.Options = Set{};
    stored.AdditionalOptions = AddSet{};
    stored.ShowLineNumbers = false;
    ASSERT_TRUE(settings.Save());
    // The loop depends on this: the present options are stored now, yet the old flags must still
    // be taken over at each start that follows.
    ASSERT_FALSE(settings.GetEditorProperties().Ver4BeenRun);

    for (const Case& c : cases) {
        const TRegistryKey flags = Key("Preferences\\Editor\\General").SubKey(c.group);
        // One flag is on at a time, and it is switched off again at the end of the round, so what
        // is read belongs to this flag alone.
        flags.WriteBool(c.flag, true);
        // A new object for each case, because an object that has read its editor options would not
        // look at the changed flag again.
        const auto read = Restart();
        const TEditorGeneral& general = read->GetEditorProperties().General;
        EXPECT_EQ(*general.Options, c.options) << c.flag;
        EXPECT_EQ(*general.AdditionalOptions, c.additional) << c.flag;
        EXPECT_EQ(*general.ShowLineNumbers, c.lineNumbers) << c.flag;
        flags.WriteBool(c.flag, false);
    }
}

// Needs neither store nor settings, so it runs without the fixture.
TEST(Versions, TheSameVersionComparesEqualWhateverElseItsTextHolds)
{
    EXPECT_EQ(CompareVersionTexts("3.6.0.100", "3.6.0.100"), 0);
    // A leading letter is skipped and absent groups count as zero, so both texts stand for
    // 3.6.0.0.
    EXPECT_EQ(CompareVersionTexts("v3.6", "3.6.0.0"), 0);
    EXPECT_LT(CompareVersionTexts("3.6", "3.6.0.1"), 0);
}

} // namespace
} // namespace quillon
