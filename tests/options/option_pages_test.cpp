/*
 * Checks that the controls of the environment and editor dialogs show the options that they stand
 * for and store them again. Tables bind each check box, choice and field to its option, and the
 * tests walk these tables instead of naming controls one by one. A test scripts what to do in a
 * dialog with `Expect`, then opens it with `RunDialog`; changes count after OK, and a further
 * dialog shows whether they were kept. `StoredValues` flattens the whole settings tree into a map,
 * so a test can also see that no other option has changed.
 */
#include "controls/editors/choice_groups.h"
#include "controls/editors/spin_edit.h"
#include "options/editor/editor_dialog.h"
#include "options/environment/environment_dialog.h"
#include "options/option_controls.h"
#include "options_test.h"

#include <ranges>
#include <span>

namespace quillon::test {
namespace {

using TStoredValues = QMap<QString, TOptionValue>;

/// Every option below a group, by its path as the store names it.
void CollectStoredValues(const TSettingsGroup& group, const QString& path, TStoredValues& values)
{
    // A member is an option or a group. A group adds its name and a backslash to the path of
    // everything below it, so a grid option ends up as "Preferences\Environment\Grid\StripyGrid".
    for (const TStoredMember& member : group.StoredMembers()) {
        const QString name = path + member.Name;
        if (member.AsOption)
            values[name] = member.AsOption->StoredValue(group);
        else if (member.AsGroup)
            CollectStoredValues(*member.AsGroup, name + u'\\', values);
    }
}

// Takes a copy of all values at this moment, which later changes of the settings do not touch. The
// path starts empty, so the names begin without a backslash.
TStoredValues StoredValues(const TSettingsGroup& group)
{
    TStoredValues values;
    CollectStoredValues(group, {}, values);
    return values;
}

/// A check box of an options dialog and the option that it shows.
struct TBoxBinding {
    // The object name of the check box in the dialog.
    const char* Box;
    /// Below "Preferences".
    const char* Option;
    /// The member of a set that the box stands for; 0 for a Boolean option.
    qint64 Member = 0;
    /// Whether the box says the opposite of its option.
    bool Inverted = false;
    /// A box that enables this one while ticked, or while clear with a "!" in front.
    const char* Needs = nullptr;

    // Works out from stored values whether the box should be ticked. With the value 5, the box of
    // member 4 is ticked, as 5 & 4 is not 0. An inverted box of member 1 is clear for the same
    // value, because its bit is set.
    bool ShownTicked(const TStoredValues& values) const
    {
        const QString path = QString("Preferences\\") + Option;
        // A path that is missing would read as 0 and pass for a clear option, so a misspelt row
        // has to fail here.
        EXPECT_TRUE(values.contains(path)) << path.toStdString();
        // Boolean options and sets are both stored as whole numbers. An option stored as text
        // would make `std::get` throw, so it cannot have a row in these tables.
        const qint64 value = std::get<qint64>(values.value(path, qint64(0)));
        return (Member ? (value & Member) != 0 : value != 0) != Inverted;
    }
};

// Left out, with tests of their own: the alert checks, which are stored as a text of characters, and the box of
// asynchronous queries, which shows as clear while the connection is shared.
const TBoxBinding EnvironmentBoxes[] = {
    {"chAutoScanLangs", "Environment\\Localization\\AutoScanLangs"},
    {"chAutoSelect", "Environment\\Grid\\GridColAutoSelect"},
    {"chHideSelection", "Environment\\Grid\\GridColHideSelection"},
    {"chWantReturns", "Environment\\Grid\\GridColMemoWantReturns"},
    {"chWantTabs", "Environment\\Grid\\GridColMemoWantTabs"},
    {"chGridMemoWrap", "Environment\\Grid\\GridColMemoWordWrap"},
    {"chPopupMemo", "Environment\\Grid\\ShowTextFields", 0, true},
    {"chUseCtrlInc", "Environment\\Grid\\UseCtrlInc"},
    {"chFastButtons", "Environment\\Grid\\GridColSpinFastButtons"},
    {"chCellHints", "Environment\\Grid\\GridCellHints"},
    {"chNextCellOnEnter", "Environment\\Grid\\GoToNextCellOnEnter"},
    {"chFocusOnCycle", "Environment\\Grid\\FocusCellOnCycle"},
    {"chNavigatorHints", "Environment\\Grid\\ShowNavigatorHints"},
    {"chFocusFirstCell", "Environment\\Grid\\FocusFirstCellOnNewRecord"},
    {"chColumnMRU", "Environment\\Grid\\ColumnMRUItemsList"},
    {"chBigMemo", "Environment\\Grid\\FVBigMemo"},
    {"chFormMemoWrap", "Environment\\Grid\\FormColMemoWordWrap"},
    {"chFormStringWrap", "Environment\\Grid\\FormColStringWordWrap"},
    {"chSeparateConnections", "Environment\\Grid\\SharedConnection", 0, true},
    {"chClientSort", "Environment\\Grid\\SQLSort", 0, true},
    {"chClientFilter", "Environment\\Grid\\SQLFilter", 0, true},
    {"chImmediateEditor", "Environment\\Grid\\ImmediateEditor"},
    {"chColumnAutoWidth", "Environment\\Grid\\ColumnAutoWidth"},
    {"chAlwaysShowEditor", "Environment\\Grid\\AlwaysShowEditor"},
    {"chStripyGrid", "Environment\\Grid\\StripyGrid"},
    {"chAutoSearch", "Environment\\Grid\\AutoSearch"},
    {"chInvertSelect", "Environment\\Grid\\InvertSelect"},
    {"chRowMultiSelect", "Environment\\Grid\\RowMultiSelect"},
    {"chCellAutoHeight", "Environment\\Grid\\CellAutoHeight"},
    {"chRestoreSorting", "Environment\\Grid\\DontRestoreSorting", 0, true},
    {"chRootGroupBy", "Environment\\Grid\\RootGroupByBox"},
    {"chRootIndicator", "Environment\\Grid\\RootIndicator"},
    {"chRootNavigator", "Environment\\Grid\\RootNavigator"},
    {"chRootNewItemRow", "Environment\\Grid\\RootNewItemRow"},
    {"chDetailGroupBy", "Environment\\Grid\\DetailGroupByBox"},
    {"chDetailIndicator", "Environment\\Grid\\DetailIndicator"},
    {"chDetailNavigator", "Environment\\Grid\\DetailNavigator"},
    {"chDetailNewItemRow", "Environment\\Grid\\DetailNewItemRow"},
    {"chHideDetailTabs", "Environment\\Grid\\HideDetailTabsForOne"},
    {"chAutoSaveFormat", "Environment\\Tools\\DataExport\\AutoSaveFormat"},
    {"chDrawPKFirst", "Environment\\Tools\\VDD\\DrawPKFirst"},
    {"chOnlyNames", "Environment\\Tools\\VDD\\ShowOnlyNames"},
    {"chEntIcons", "Environment\\Tools\\VDD\\ShowEntIcons"},
    {"chFKNames", "Environment\\Tools\\VDD\\DrawFKNames"},
    {"chAttrIcons", "Environment\\Tools\\VDD\\ShowAttrIcons"},
    {"chPageBounds", "Environment\\Tools\\VDD\\DrawPageBounds"},
    {"chShowGrid", "Environment\\Tools\\VDD\\ShowGrid"},
    {"chSnapToGrid", "Environment\\Tools\\VDD\\SnapToGrid"},
    {"chFlatObjects", "Environment\\Tools\\QueryBuilder\\Style\\ObjectStyle\\Flat"},
    {"chFlatButtons", "Environment\\Tools\\QueryBuilder\\Style\\ObjectStyle\\FlatButtons"},
    {"chXPTables", "Environment\\Tools\\QueryBuilder\\Style\\TableStyle"},
    {"chUseIcons", "Environment\\Tools\\QueryBuilder\\UseIcons"},
    {"chOnlySelect", "Environment\\Tools\\QueryBuilder\\OnlySelect"},
    {"chUnionAll", "Environment\\Tools\\QueryBuilder\\UnionAllByDefault"},
    {"chAnsiJoin", "Environment\\Tools\\QueryBuilder\\AnsiJoin"},
    {"chQBDBMSOutput", "Environment\\Tools\\QueryBuilder\\DBMSOutput"},
    {"chAbortOnError", "Environment\\Tools\\SQLScript\\BatchOptions", 1, true},
    {"chRollbackOnAbort", "Environment\\Tools\\SQLScript\\BatchOptions", 4},
    {"chSkipUnknown", "Environment\\Tools\\SQLScript\\BatchOptions", 2},
    {"chAutostart", "Environment\\Tools\\SQLScript\\BatchOptions", 8},
    {"chParseSQL", "Environment\\Tools\\SQLScript\\ParseSQL"},
    {"chMsgWhenDone", "Environment\\Tools\\SQLScript\\MsgWhenDone"},
    {"chScriptSelText", "Environment\\Tools\\SQLScript\\ExecuteSelText"},
    {"chKeepErrors", "Environment\\Tools\\SQLScript\\NotClearErrorsOnExecSelText"},
    {"chScriptDisableLexer", "Environment\\Tools\\SQLScript\\DisableLexer"},
    {"chScriptDBMSOutput", "Environment\\Tools\\SQLScript\\DBMSOutput"},
    {"chShowTime", "Environment\\Tools\\SQLMonitor\\ShowTime"},
    {"chMonitorOnTop", "Environment\\Tools\\SQLMonitor\\OnTop"},
    {"chLogSQLEvents", "Environment\\Tools\\SQLMonitor\\LogSQLEvents"},
    {"chClearSQLLog", "Environment\\Tools\\SQLMonitor\\ClearSQLLog", 0, false, "chLogSQLEvents"},
    {"chFetchAll", "Environment\\Tools\\SQLEditor\\FetchAll"},
    {"chExplainQuery", "Environment\\Tools\\SQLEditor\\ExplainQuery"},
    {"chShowEachResult", "Environment\\Tools\\SQLEditor\\ShowEachResult"},
    {"chResultsOnSameTab", "Environment\\Tools\\SQLEditor\\QueryResultsOnSameTab"},
    {"chExecuteSelText", "Environment\\Tools\\SQLEditor\\ExecuteSelText"},
    {"chLogSuccessOnly", "Environment\\Tools\\SQLEditor\\DontLogQueriesWithError"},
    {"chDontKeepContents", "Environment\\Tools\\SQLEditor\\SQLEditorKeepContents", 0, true},
    {"chAlwaysSaveFavorite", "Environment\\Tools\\SQLEditor\\AlwaysSaveFavorite", 0, false, "!chDontKeepContents"},
    {"chRefreshExplorer", "Environment\\Tools\\SQLEditor\\RefreshDBExplorer"},
    {"chSameQueries", "Environment\\Tools\\SQLEditor\\SameQueriesForAllDb"},
    {"chEditorDBMSOutput", "Environment\\Tools\\SQLEditor\\DBMSOutput"},
    {"chDisableTransactConfirm", "Environment\\Tools\\DisableTransactConfirm"},
    {"chFirstTab", "Environment\\Preferences\\AlwaysOpenOnFirstTab"},
    {"chQuoteLowCase", "Environment\\Preferences\\QuoteLowCaseIdentifiers"},
    {"chOpenFieldsTab", "Environment\\Tools\\TableEditor\\OpenFieldsTab"},
    {"chShowObjExplorer", "Environment\\Tools\\TableEditor\\ShowObjExplorer"},
    {"chDoNotRecCount", "Environment\\Tools\\TableEditor\\DoNotRecCount"},
    {"chAutocreateSynonym", "Environment\\Preferences\\AutocreateSynonym"},
    {"chPublicSynonym", "Environment\\Preferences\\CreatePublicSynonym"},
    {"chShowHosts", "Environment\\Tools\\DBExplorer\\ShowHosts"},
    {"chSortByAliases", "Environment\\Tools\\DBExplorer\\SortByAliases"},
    {"chTableSubobjs", "Environment\\Tools\\DBExplorer\\ShowTableSubobjs"},
    {"chSearchByCategory", "Environment\\Tools\\DBExplorer\\SearchByCategory"},
    {"chViewSubobjs", "Environment\\Tools\\DBExplorer\\ShowViewSubobjs"},
    {"chCaseSensitive", "Environment\\Tools\\DBExplorer\\UseCaseSensitiveSearch"},
    {"chShowHint", "Environment\\Tools\\DBExplorer\\ShowHint"},
    {"chSkipCollapsed", "Environment\\Tools\\DBExplorer\\SearchInCollapsedNodes", 0, true},
    {"chRenameInPlace", "Environment\\Tools\\DBExplorer\\RenameInPlace"},
    {"chAutoExpand", "Environment\\Tools\\DBExplorer\\AutoExpandNavigationPane"},
    {"chRefreshOnShow", "Environment\\Tools\\DBExplorer\\RefreshOnShowInSQLAssistant"},
    {"chShowConnectedDBs", "Environment\\Tools\\ShowConnectedDBs"},
    {"chAllowParams", "Environment\\Tools\\AllowParams"},
    {"chAddRowid", "Environment\\Tools\\AddRowidToQuery"},
    {"chFloatingBars", "Environment\\Windows\\FloatingBars"},
    {"chEditorsRestricted", "Environment\\Windows\\EditorsRestricted"},
    {"chSaveObject", "Environment\\Confirmations\\SaveObject"},
    {"chDropObject", "Environment\\Confirmations\\DropObject"},
    {"chAppExit", "Environment\\Confirmations\\AppExit"},
    {"chConfirmCommit", "Environment\\Confirmations\\TranConfirmations", 1},
    {"chConfirmRollback", "Environment\\Confirmations\\TranConfirmations", 2},
    {"chDeletingRecords", "Environment\\Confirmations\\DeletingRecords"},
    {"chAddToDictionary", "Environment\\Confirmations\\AddToDictionary"},
    {"chRemoveMisprint", "Environment\\Confirmations\\RemoveMisprint"},
    {"chShowCompileWindow", "Environment\\Confirmations\\ShowCompileWindow"},
    {"chShowSplash", "Environment\\Preferences\\ShowSplash"},
    {"chSaveDesktop", "Environment\\Preferences\\SaveDesktop"},
    {"chNotRestoreDesktop", "Environment\\Preferences\\NotRestoreDesktopIfNoRefresh", 0, false, "chSaveDesktop"},
    {"chSingleInstance", "Environment\\Preferences\\MultiInstances", 0, true},
    {"chShowDesktopPanel", "Environment\\Preferences\\ShowDesktopPanel"},
};

// The boxes of the styles have a test of their own.
const TBoxBinding EditorBoxes[] = {
    {"chConsistency", "Editor2\\AutoCorrection\\CaseConsistancy"},
    {"chMaintain", "Editor2\\AutoCorrection\\MaintainCase"},
    {"chIgnore", "Editor2\\AutoCorrection\\IgnoreCase"},
    {"chCodeCompletion", "Editor2\\QuickCode\\CodeCompletion"},
    {"chCodeParameters", "Editor2\\QuickCode\\CodeParameters"},
    {"chKeyTemplates", "Editor2\\QuickCode\\UseKeyboardTemplate"},
    {"chAcceptBySpace", "Editor2\\QuickCode\\AcceptBySpace"},
    {"chSortFields", "Editor2\\QuickCode\\CodeComplSortFields"},
    {"chInfoHint", "Editor2\\QuickCode\\ShowInfoHint"},
    {"chRefreshNames", "Editor2\\QuickCode\\RefreshCodeComplitionsNames"},
    {"chGutter", "Editor2\\Display\\VisibleGutter"},
    {"chLineState", "Editor2\\Display\\DisplayLineState"},
    {"chRightMargin", "Editor2\\Display\\VisibleRightMargin"},
    {"chDisableLexer", "Editor2\\Display\\DisableLexer"},
    {"chAutoIndent", "Editor2\\General\\Options", 256},
    {"chInsertMode", "Editor2\\General\\ReplaceMode", 0, true},
    {"chCaretInText", "Editor2\\General\\Options", 16},
    {"chLineNumbers", "Editor2\\General\\ShowLineNumbers"},
    {"chTrailingBlanks", "Editor2\\General\\Options", 65536},
    {"chCodeFolding", "Editor2\\General\\CodeFolding"},
    {"chDragText", "Editor2\\General\\Options", 8192},
    {"chFindAtCursor", "Editor2\\General\\AdditionalOptions", 1},
    {"chHideSelection", "Editor2\\General\\Options", 64},
    {"chHyperlinks", "Editor2\\General\\AdditionalOptions", 2},
    {"chGroupUndo", "Editor2\\General\\Options", 1024},
    {"chResolveAliases", "Editor2\\General\\ResolveAliases"},
    {"chUndoAfterSave", "Editor2\\General\\Options", 1048576},
    {"chSeekVariables", "Editor2\\General\\SeekVariables"},
    {"chDontAddBOM", "Editor2\\General\\DontAddBOM"},
    {"chAutoGutter", "Editor2\\General\\OptionsEx", 1},
};

/// Ticks or clears every box of the table, those that depend on another first.
void TickBoxes(TDriver& ui, const std::function<bool(const TBoxBinding&)>& ticked,
               std::span<const TBoxBinding> boxes = EnvironmentBoxes)
{
    // A box that depends on another can be set only while it is enabled, so this pass first gives
    // the other box the value that enables it. That value is temporary: the second pass sets the
    // other box to its own.
    for (const TBoxBinding& box : boxes) {
        if (!box.Needs)
            continue;
        // `clear` also serves as a number that skips the mark. For "!chDontKeepContents" it is
        // true, so the name starts one character later and that box is cleared; for
        // "chSaveDesktop" it is false, and the box is ticked.
        const bool clear = box.Needs[0] == '!';
        ui.Set(box.Needs + clear, !clear).Set(box.Box, ticked(box));
    }
    // This pass has to come second, since it may disable a box that was just set. A box named in
    // `Needs` must have a row without `Needs`, or it would keep its temporary value.
    for (const TBoxBinding& box : boxes) {
        if (!box.Needs)
            ui.Set(box.Box, ticked(box));
    }
}

// Gives the name of the nearest tab sheet around the control, or an empty name when there is none.
// With sheets inside sheets it is the inner one.
QString PageOf(QWidget& control)
{
    for (QWidget* parent = control.parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<TTabSheet*>(parent))
            return parent->objectName();
    }
    return {};
}

/// Each box is shown from the option of its row and stores it; no other option changes but those named.
template <class Dialog>
void ExpectEachBoxShowsAndStoresItsOption(TDialogScript& dialogs, TOraAppSettings& settings,
                                          std::span<const TBoxBinding> boxes, QSet<QString> bound)
{
    // Compares every box of the open dialog with the given values; `when` tells in a failure which
    // of the dialogs it was.
    const auto shown = [boxes](TDriver& ui, const TStoredValues& values, const QString& when) {
        for (const TBoxBinding& box : boxes)
            EXPECT_EQ(ui.IsChecked(box.Box), box.ShownTicked(values)) << box.Box << " " << when.toStdString();
    };
    // Taken before the first dialog opens. It serves both as what that dialog has to show and as
    // what the options without a row have to keep.
    const TStoredValues defaults = StoredValues(settings);
    // `Expect` only stores the steps, and they run inside `RunDialog` below. They hold references
    // to local variables, so the dialog has to run before this function returns.
    dialogs.Expect<Dialog>([&](TDriver& ui) {
        shown(ui, defaults, "from the defaults");
        ui.Click("buCancel");
    });
    RunDialog<Dialog>();

    // Each box is ticked in one round and cleared in the other, and its neighbours always differ from it.
    bound << "Version";
    // The options of the table are left out of the comparison with the defaults. Several boxes can
    // share one of them, such as the four of `BatchOptions`, so each is checked through its boxes
    // instead.
    for (const TBoxBinding& box : boxes)
        bound << QString("Preferences\\") + box.Option;
    for (const int round : {0, 1}) {
        // The distance from the start of the table is the row's index: round 0 ticks rows 0, 2, 4
        // and round 1 ticks rows 1, 3, 5. This works only for a reference into that same table, so
        // the row must not be copied on its way here.
        const auto ticked = [round, boxes](const TBoxBinding& box) { return (&box - boxes.data() + round) % 2 == 0; };
        dialogs.Expect<Dialog>([&](TDriver& ui) {
            TickBoxes(ui, ticked, boxes);
            ui.Click("buOK");
        });
        RunDialog<Dialog>();
        const TStoredValues stored = StoredValues(settings);
        // This holds for boxes that ended up disabled too. `chLogSQLEvents` and `chClearSQLLog`
        // are neighbours, so in one round the second is ticked while the first is clear, and its
        // tick still has to be stored.
        for (const TBoxBinding& box : boxes)
            EXPECT_EQ(box.ShownTicked(stored), ticked(box)) << box.Box << " in round " << round;
        // A box that also writes an option outside the table shows up here, as that option no
        // longer has its default.
        for (const auto& [path, value] : stored.asKeyValueRange()) {
            if (!bound.contains(path))
                EXPECT_TRUE(value == defaults.value(path)) << path.toStdString() << " in round " << round;
        }
        // A new dialog has to show what the last one stored; it is cancelled, so that it changes
        // nothing for the next round.
        dialogs.Expect<Dialog>([&](TDriver& ui) {
            shown(ui, stored, "after round " + QString::number(round));
            ui.Click("buCancel");
        });
        RunDialog<Dialog>();
    }
}

TEST_F(TOptionsTest, EachBoxOfTheEnvironmentOptionsShowsAndStoresItsOwnOption)
{
    // Ticking the box of separate connections ticks the one of asynchronous queries too.
    ExpectEachBoxShowsAndStoresItsOption<TfmOraOptions>(Dialogs, Settings, EnvironmentBoxes,
                                                        {"Preferences\\Environment\\Grid\\AsyncQueryExecution"});
}

TEST_F(TOptionsTest, EachBoxOfTheEditorOptionsShowsAndStoresItsOwnOption)
{
    // No option besides those of the rows may change here.
    ExpectEachBoxShowsAndStoresItsOption<TfmOraEditorOptions>(Dialogs, Settings, EditorBoxes, {});
}

// Gives the place of the value in the list, or -1 when it is not there. The list is written in the
// order of the control's items, so the place is the item's index: `grcSometimes` in {grcAlways,
// grcNever, grcSometimes} gives 2.
template <class T>
int PositionOf(T value, std::initializer_list<T> values)
{
    const auto found = std::ranges::find(values, value);
    return found == values.end() ? -1 : int(found - values.begin());
}

/// A choice of the environment options: a radio group, a fixed combo box, a group of check boxes that are one value
/// together (the items are then masks), or radio buttons apart (no control; the items are their names). `Held` tells
/// which item the options hold.
struct TChoiceBinding {
    // An object name, or an empty text for radio buttons apart. It is never null, as the methods
    // read its first character.
    const char* Control;
    QVariantList Items;
    // Reads the settings at each call and gives an index into `Items`, or -1 when no item applies,
    // so it can be compared with what `Shown` gives.
    std::function<int(TOraAppSettings&)> Held;

    int Count() const { return int(Items.size()); }

    // Picks an item by its value: the text of a radio group or combo box, or the mask of a check
    // group. Radio buttons apart have no common control, so the button that the item names is
    // clicked.
    void Choose(TDriver& ui, int item) const
    {
        if (*Control)
            ui.Set(Control, Items[item]);
        else
            ui.Click(Items[item].toString());
    }

    // The counterpart of `Choose`: it reads the index of the chosen item back from the dialog, in
    // whatever way the kind of control allows.
    int Shown(TDriver& ui) const
    {
        if (!*Control) {
            // The first button that is checked counts. When none is, the result is -1, the same as
            // `Held` gives for options that fit no item.
            for (int item = 0; item < Count(); ++item) {
                if (ui.IsChecked(Items[item].toString()))
                    return item;
            }
            return -1;
        }
        QWidget& control = ui.Find(Control);
        if (const auto* radios = qobject_cast<TRadioGroup*>(&control))
            return radios->ItemIndex();
        // The mask of the ticked boxes is looked up among the items. With the items 0, 1, 2 and 3,
        // both boxes ticked make the mask 3 and so the index 3.
        if (const auto* checks = qobject_cast<TCheckGroup*>(&control))
            return int(Items.indexOf(QVariant(int(checks->Mask()))));
        // Whatever is left is taken for a combo box, so a further kind of control needs a branch
        // before this line.
        return qobject_cast<QComboBox*>(&control)->currentIndex();
    }
};

/// The choices of the environment options, in the order of their pages.
std::vector<TChoiceBinding> EnvironmentChoices()
{
    using enum TEnvTableDetails;
    using enum TGetRecordsCountMode;
    using enum TcxSpinEditButtonsPosition;
    using enum TcxGridLines;
    using S = TOraAppSettings;
    // Fits only a control whose items stand in the order of the enumeration. Where they do not,
    // the rows below list the values for `PositionOf`.
    const auto ordinal = [](auto option) { return static_cast<int>(*option); };
    // For a Boolean option with two items, where the first one stands for true.
    const auto first = [](bool held) { return held ? 0 : 1; };
    // The items of procedures and functions are the same, so both rows share this list.
    const QVariantList details{"Arguments", "Description", "Definition"};
    const QVariantList formats{"As is", "Uppercase", "Lowercase", "First upper"};
    // Where the items stand in the order of the values, an item's index is the value's ordinal.
    return {
        {"rgZoomOptions",
         {"Full screen", "Restricted by Main Form", "Restricted by Main Form and DB Explorer",
          "Justified by Main Form and DB Explorer"},
         [=](S& s) { return ordinal(s.GetWindowsOptions().ZoomOptions); }},
        {"rgBarType",
         {"Toolbar", "Navigation bar", "Both"},
         [=](S& s) { return ordinal(s.GetWindowsOptions().BarType); }},
        {"",
         {"rbSaveLayout", "rbFitWidths"},
         [](S& s) { return s.GetGridOptions().SaveGridView() ? 0
                           : s.GetGridOptions().FitWidths()  ? 1
                                                             : -1; }},
        {"", {"rbSelectAll", "rbSelectOnly"}, [=](S& s) { return first(s.GetGridOptions().SelectAll); }},
        {"rgRecordsCount",
         {"Always retrieve", "Never retrieve", "Retrieve for quick queries"},
         [](S& s) {
             // The values follow the three items from top to bottom, so "Retrieve for quick
             // queries" is `grcSometimes` with the index 2.
             return PositionOf(*s.GetGridOptions().GetRecordsCountMode, {grcAlways, grcNever, grcSometimes});
         }},
        {"rgGridMode",
         {"Load all rows *", "Load visible rows *"},
         [=](S& s) { return first(s.GetGridOptions().LoadAllRowsMode); }},
        {"rgCellButtons",
         {"On cell editor activation", "For focused record", "Always"},
         [=](S& s) { return ordinal(s.GetGridOptions().ShowEditButtons); }},
        {"cgGridLines",
         {0, 1, 2, 3},
         [](S& s) {
             // The order is that of the masks: none is 0, horizontal lines are 1, vertical ones 2
             // and both 3. Swapping two values here would swap the check boxes in the test.
             return PositionOf(*s.GetGridOptions().GridLines, {glNone, glHorizontal, glVertical, glBoth});
         }},
        {"rgCardLayout",
         {"Horizontal", "Vertical"},
         [=](S& s) { return ordinal(s.GetGridOptions().CardLayoutDirection); }},
        {"rgDetailTabs", {"Top", "Left"}, [=](S& s) { return first(s.GetGridOptions().DetailTabsOnTop); }},
        {"rgSpinButtons",
         {"Vertical", "Horizontal / left and right", "Horizontal / right"},
         [](S& s) {
             return PositionOf(*s.GetGridOptions().GridColSpinButtonPos, {sbpVert, sbpHorzLeftRight, sbpHorzRight});
         }},
        {"rgActiveDatabase",
         {"Database currently selected in DB Explorer", "Database selected in currently focused form"},
         [=](S& s) { return first(s.GetToolOptions().ActiveDatabaseFromDBExplorer); }},
        {"rgTableDetails",
         {"Fields", "Primary keys", "Unique keys", "Foreign keys", "Checks", "Indices", "Triggers", "Description",
          "Definition"},
         [](S& s) {
             // Each value stands at the place of its item, from `tdFields` for "Fields" at 0 to
             // `tdDDL` for "Definition" at 8.
             return PositionOf(
                 *s.GetToolOptions().DBExplorer.TableDetails,
                 {tdFields, tdPrimaryKeys, tdUnique, tdForeignKeys, tdChecks, tdIndices, tdTriggers, tdComment, tdDDL});
         }},
        {"cbViewDetails",
         {"Fields", "Primary keys", "Foreign keys", "Triggers", "Description", "Definition"},
         [](S& s) {
             // A view has fewer items than a table, so the same value has another index here:
             // `tdTriggers` is 3, while it is 6 in the list of tables.
             return PositionOf(*s.GetToolOptions().DBExplorer.ViewDetails,
                               {tdFields, tdPrimaryKeys, tdForeignKeys, tdTriggers, tdComment, tdDDL});
         }},
        {"cbProcedureDetails", details,
         [](S& s) {
             // "Arguments" is the name that the dialog gives to `tdFields` for a procedure.
             return PositionOf(*s.GetToolOptions().DBExplorer.ProcedureDetails, {tdFields, tdComment, tdDDL});
         }},
        {"cbFunctionDetails", details,
         [](S& s) {
             return PositionOf(*s.GetToolOptions().DBExplorer.FunctionDetails, {tdFields, tdComment, tdDDL});
         }},
        {"cbObjDetails",
         {"Definition", "Description"},
         [=](S& s) { return ordinal(s.GetToolOptions().DBExplorer.ObjDetails); }},
        {"cbTransactAction",
         {"Commit", "Rollback"},
         [=](S& s) { return ordinal(s.GetToolOptions().TransactDefaultAction); }},
        {"cbKeywordsFormat", formats,
         [=](S& s) { return ordinal(s.GetToolOptions().QueryBuilder.ScriptFormat.KeywordsFormat); }},
        {"cbFunctionsFormat", formats,
         [=](S& s) { return ordinal(s.GetToolOptions().QueryBuilder.ScriptFormat.FunctionsFormat); }},
        {"cbQBButtonStyle",
         {"3D-look", "Flat", "Raised"},
         [=](S& s) { return ordinal(s.GetToolOptions().QueryBuilder.Style.ButtonStyle); }},
        {"cbQBBorderKind",
         {"Bump", "Etched", "Raised", "Sunken"},
         [=](S& s) { return ordinal(s.GetToolOptions().QueryBuilder.Style.ObjectStyle.BorderKind); }},
        {"rgPaperSize",
         {"A4 (210 x 297 mm)", "Letter (8 1/2 x 11 '')"},
         [=](S& s) { return ordinal(s.GetReportOptions().PaperSize); }},
    };
}

TEST_F(TOptionsTest, ResettingACategoryGivesEachOfItsBoxesAndChoicesItsDefault)
{
    const std::vector<TChoiceBinding> choices = EnvironmentChoices();
    // The style of the windows is set before the defaults are read. With floating windows the zoom
    // can be chosen, so this test can change it as well.
    Settings.GetWindowsOptions().MDIStyle = false;
    Settings.GetWindowsOptions().NewMDIStyle = false;
    const TStoredValues defaults = StoredValues(Settings);
    // Holds one index for each choice, in the order of `choices`; the loops below use the same
    // index for both lists.
    QList<int> defaultChoices;
    for (const TChoiceBinding& choice : choices)
        defaultChoices << choice.Held(Settings);

    // Filled while the first dialog runs and read through a reference, so `onResetPage` knows the
    // resets done so far, and the second dialog checks the same pages.
    QSet<QString> resetPages;
    const auto onResetPage = [&](TDriver& ui, const char* control) {
        // A choice without a control has no widget to look up, so the page of `rbSaveLayout`
        // stands for it.
        return resetPages.contains(PageOf(ui.Find(*control ? control : "rbSaveLayout")));
    };
    // What the dialog shows and what the options hold are the defaults, on every page that was reset.
    const auto expectDefaults = [&](TDriver& ui, const QString& when) {
        // Read anew at each call, because this runs twice: in the first dialog after the resets,
        // and in the second one after OK has stored them.
        const TStoredValues stored = StoredValues(Settings);
        for (const TBoxBinding& box : EnvironmentBoxes) {
            // A page that was not reset still has the opposite values given below, so its controls
            // are left out.
            if (!onResetPage(ui, box.Box))
                continue;
            EXPECT_EQ(ui.IsChecked(box.Box), box.ShownTicked(defaults)) << box.Box << when.toStdString();
            EXPECT_EQ(box.ShownTicked(stored), box.ShownTicked(defaults)) << box.Box << when.toStdString();
        }
        for (size_t index = 0; index < choices.size(); ++index) {
            if (!onResetPage(ui, choices[index].Control))
                continue;
            EXPECT_EQ(choices[index].Shown(ui), defaultChoices[index]) << choices[index].Control << when.toStdString();
            EXPECT_EQ(choices[index].Held(Settings), defaultChoices[index])
                << choices[index].Control << when.toStdString();
        }
    };
    Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
        // Every box gets the opposite of its default, so a reset that does nothing cannot pass.
        TickBoxes(ui, [&](const TBoxBinding& box) { return !box.ShownTicked(defaults); });
        // Every choice moves to the item after its default and wraps at the end: the default 2 of
        // three items becomes (2 + 1) % 3 = 0. A default of -1 becomes 0, so the item is valid in
        // that case too.
        for (size_t index = 0; index < choices.size(); ++index)
            choices[index].Choose(ui, (defaultChoices[index] + 1) % choices[index].Count());
        // Collects the pages from the controls of both tables, each page once. A page without any
        // control from the tables is not visited.
        QStringList pages;
        for (const TBoxBinding& box : EnvironmentBoxes) {
            if (const QString page = PageOf(ui.Find(box.Box)); !pages.contains(page))
                pages << page;
        }
        for (const TChoiceBinding& choice : choices) {
            if (const QString page = PageOf(ui.Find(*choice.Control ? choice.Control : "rbSaveLayout"));
                !pages.contains(page))
                pages << page;
        }
        for (const QString& page : pages) {
            // A page that offers no reset is passed over, and nothing is expected of its controls.
            if (!ui.OpenPage(page).IsEnabled("aResetCurrent"))
                continue;
            resetPages << page;
            // Each reset asks for a confirmation, so the answer has to be scripted before every
            // click.
            Dialogs.ExpectMessage("category", ModalResult::Yes);
            ui.Click("aResetCurrent");
        }
        // Still inside the dialog: its controls have to show the defaults before OK is clicked.
        expectDefaults(ui, " after the resets");
        // The Windows page chooses the default style for the next start.
        Dialogs.ExpectMessage("Environment style has been changed.");
        ui.Click("buOK");
    });
    RunDialog<TfmOraOptions>();
    // When no page can be reset, the checks above have nothing to compare and would pass. This
    // lower bound makes such a run fail.
    EXPECT_GE(resetPages.size(), 10);
    // A second dialog shows whether OK kept the defaults, or whether the values chosen before the
    // resets came back.
    Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
        expectDefaults(ui, " after OK");
        ui.Click("buCancel");
    });
    RunDialog<TfmOraOptions>();
}

TEST_F(TOptionsTest, ResettingTheSQLEditorPageKeepsTheNumberingOfStoredQueries)
{
    TOraSQLEditorOptions& editor = Settings.GetToolOptions().SQLEditor;
    // Both options belong to the SQL editor and get values of their own. The reset has to give the
    // one its default and leave the other alone.
    editor.NextTabRegName = 7;
    editor.FetchAll = true;
    Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
        ui.OpenPage("tsSQLEditor");
        Dialogs.ExpectMessage("category", ModalResult::Yes);
        ui.Click("aResetCurrent");
        ui.Click("buOK");
    });
    RunDialog<TfmOraOptions>();
    // Shows that the reset really took place. Without it, a kept number would prove nothing.
    EXPECT_FALSE(*editor.FetchAll) << "the page was reset";
    EXPECT_EQ(*editor.NextTabRegName, 7) << "the next stored query takes no name already given";
    // The number has to be kept in what `Stored` gives too, and not only in the settings that the
    // test holds.
    EXPECT_EQ(*Stored().GetToolOptions().SQLEditor.NextTabRegName, 7);
}

TEST_F(TOptionsTest, EachChoiceOfTheEnvironmentOptionsShowsAndStoresTheValueItNames)
{
    const std::vector<TChoiceBinding> choices = EnvironmentChoices();
    // The zoom is chosen for floating windows.
    Settings.GetWindowsOptions().MDIStyle = false;
    Settings.GetWindowsOptions().NewMDIStyle = false;

    // Each round chooses the next item of each control, and shows what the round before stored.
    const int rounds = std::ranges::max(choices | std::views::transform(&TChoiceBinding::Count));
    // There is one dialog more than there are items in the longest choice. With nine items in
    // `rgTableDetails` that makes ten: the first nine choose, and the last one only checks.
    for (int round = 0; round <= rounds; ++round) {
        Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
            for (const TChoiceBinding& choice : choices) {
                // Read before anything is chosen for this control, so it is still what the round
                // before stored.
                const int held = choice.Held(Settings);
                EXPECT_EQ(choice.Shown(ui), held) << choice.Control << " in round " << round;
                // Round 3 expects the item chosen in round 2, which is 2 % 2 = 0 for a choice of
                // two items and 2 for one of three. Shorter choices start again from their first
                // item, so each item of each choice is stored at least once.
                if (round > 0)
                    EXPECT_EQ(held, (round - 1) % choice.Count()) << choice.Control << " in round " << round;
                // The last round leaves the controls alone, as no dialog follows that could check
                // them.
                if (round < rounds)
                    choice.Choose(ui, round % choice.Count());
            }
            ui.Click("buOK");
        });
        RunDialog<TfmOraOptions>();
    }
}

/// What the store holds, as text.
QString TextOf(const TOptionValue& value)
{
    // Numbers become plain text, so that spin edits and line edits can be compared in the same
    // way. A value that is neither a whole number nor a real one has to be a text, or the last
    // line throws.
    if (const auto* number = std::get_if<qint64>(&value))
        return QString::number(*number);
    if (const auto* real = std::get_if<double>(&value))
        return QString::number(*real);
    return std::get<QString>(value);
}

/// A spin edit or a line edit of the environment options and the option that it shows.
struct TFieldBinding {
    // The object name of the edit in the dialog. It also serves as the key of the expected values
    // and as the start of the text that is typed.
    const char* Field;
    /// Below "Preferences\Environment".
    const char* Option;
    /// The bounds of a spin edit; none for a text.
    qint64 Least = 0, Most = 0;
    /// What enables the field: controls and the values that they are given first.
    std::vector<std::pair<const char*, QVariant>> Needs = {};

    // Gives the option's present value as text. It takes a new snapshot at each call, so it
    // follows what the last OK stored. A path that is not in the store fails the test instead of
    // passing as an empty text.
    QString Held(TOraAppSettings& settings) const
    {
        const QString path = QString("Preferences\\Environment\\") + Option;
        const TStoredValues values = StoredValues(settings);
        EXPECT_TRUE(values.contains(path)) << path.toStdString();
        return TextOf(values.value(path, QString()));
    }
};

TEST_F(TOptionsTest, EachFieldOfTheEnvironmentOptionsShowsAndStoresItsOwnOption)
{
    // A row with bounds is a spin edit, and one without them a text. The bounds are those that the
    // edit itself has to keep, so a changed limit in the dialog needs a change here.
    const TFieldBinding fields[] = {
        {"seEditorsCount", "Windows\\EditorsCount", 1, 1000, {{"chEditorsRestricted", true}}},
        {"seRecentCount", "Tools\\DBExplorer\\RecentCount", 1, 100},
        {"seSQLLogLimit",
         "Tools\\SQLMonitor\\SQLLogLimit",
         1,
         NoLimit,
         {{"chLogSQLEvents", true}, {"chClearSQLLog", true}}},
        {"seGridX", "Tools\\VDD\\GridXSize", 2, 200},
        {"seGridY", "Tools\\VDD\\GridYSize", 2, 200},
        {"seCellMaxLines", "Grid\\CellTextMaxLineCount", 0, NoLimit, {{"chCellAutoHeight", true}}},
        {"seLimitRecords", "Grid\\LimitRecords", 1, NoLimit},
        {"seSwitchToGridMode", "Grid\\SwitchToGridModeRecs", 1, NoLimit},
        {"seStrFldsWidth", "Grid\\StrFldsWidth", 0, 5000},
        {"seQuickQueryLatency", "Grid\\QuickQueryLatency", 10, 100000, {{"rgRecordsCount", 2}}},
        {"seCardWidth", "Grid\\CardWidth", 50, 3000},
        {"seMemoLines", "Grid\\FVMemoLines", 2, 1000},
        {"seSpinInc", "Grid\\GridColSpinInc", 1, 1000},
        {"seSpinLargeInc", "Grid\\GridColSpinLargeInc", 1, 10000},
        {"edSQLPlusPath", "Tools\\SQLPlusConsolePath"},
        {"edNullText", "Grid\\NullText"},
        {"cbIntFormat", "Grid\\IntFormat"},
        {"cbFloatFormat", "Grid\\FloatFormat"},
        {"cbDateTimeFormat", "Grid\\DateTimeFormat"},
        {"cbDateFormat", "Grid\\DateFormat"},
        {"cbTimeFormat", "Grid\\TimeFormat"},
        {"edIntegerFormat", "Tools\\DataExport\\IntegerFormat"},
        {"edFloatFormat", "Tools\\DataExport\\FloatFormat"},
        {"edDateFormat", "Tools\\DataExport\\DateFormat"},
        {"edTimeFormat", "Tools\\DataExport\\TimeFormat"},
        {"edDateTimeFormat", "Tools\\DataExport\\DateTimeFormat"},
        {"edCurrencyFormat", "Tools\\DataExport\\CurrencyFormat"},
        {"edBooleanTrue", "Tools\\DataExport\\BooleanTrue"},
        {"edBooleanFalse", "Tools\\DataExport\\BooleanFalse"},
        {"edNullString", "Tools\\DataExport\\NullString"},
    };
    // A spin edit is read through its number and any other field through its text. Both results
    // have the form that `Held` gives.
    const auto shown = [](TDriver& ui, const TFieldBinding& field) {
        if (auto* spin = dynamic_cast<TSpinEdit*>(&ui.Find(field.Field)))
            return QString::number(spin->Value());
        return ui.Text(field.Field);
    };
    // A spin edit is given a value below its least, then above its greatest, and holds the bound; a text its own.
    const auto typed = [](const TFieldBinding& field, int round) -> std::pair<QString, QString> {
        // Equal bounds mark a text. Its value is made of the field's name and the round, such as
        // "edNullText0" and then "edNullText1", so two fields that were mixed up, or a value left
        // from the round before, would be noticed.
        if (field.Least == field.Most)
            return {Format("%s%d", field.Field, round), Format("%s%d", field.Field, round)};
        // For `seGridX`, with the bounds 2 and 200, round 0 types 1 and expects 2, and round 1
        // types 201 and expects 200.
        return round == 0 ? std::pair{QString::number(field.Least - 1), QString::number(field.Least)}
                          : std::pair{QString::number(field.Most + 1), QString::number(field.Most)};
    };
    // Lives across the rounds: a dialog writes what each field should keep, and the next dialog
    // compares the options with it.
    QMap<QString, QString> given;
    // Rounds 0 and 1 type and store; round 2 only checks what round 1 left and is cancelled.
    for (const int round : {0, 1, 2}) {
        Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
            for (const TFieldBinding& field : fields) {
                // Read before the field is changed. In round 0 it is the default, which the dialog
                // has to show as well.
                const QString held = field.Held(Settings);
                EXPECT_EQ(shown(ui, field), held) << field.Field << " in round " << round;
                if (round > 0)
                    EXPECT_EQ(held, given[field.Field]) << field.Field << " in round " << round;
                if (round == 2)
                    continue;
                // A disabled field takes no input, so what it depends on is set first, in the
                // order of the list. `seSQLLogLimit` needs two boxes, and the second can be ticked
                // only after the first.
                for (const auto& [control, needed] : field.Needs)
                    ui.Set(control, needed);
                // `text` is what goes into the field and `kept` what should be stored. They differ
                // for a spin edit, where the value lies outside the bounds on purpose.
                const auto [text, kept] = typed(field, round);
                given[field.Field] = kept;
                ui.Set(field.Field, text);
            }
            ui.Click(round == 2 ? "buCancel" : "buOK");
        });
        RunDialog<TfmOraOptions>();
    }
}

TEST_F(TOptionsTest, ABoxOfOfferedFormatsKeepsWhatIsTypedWithoutCompletingIt)
{
    // The first format begins with the character that is typed below. A combo box that completes
    // its text would turn "#" into "#,##0".
    Settings.GetGridOptions().IntFormats = QStringList{"#,##0", "0.00"};
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        ui.OpenPage("tsFormats");
        // The character is typed as by a user, since setting the text as a whole would not bring
        // up a completion.
        ui.Type("cbIntFormat", "#");
        EXPECT_EQ(ui.Find<QComboBox>("cbIntFormat").currentText(), "#");
        ui.Click("buCancel");
    });
    RunDialog<TfmOraOptions>();
}

/// A box that only counts while another says so is enabled with it, and not without it.
TEST_F(TOptionsTest, EachFieldThatDependsOnAnotherIsEnabledOnlyWhileItApplies)
{
    // One pair of controls: the field has to be enabled with the one value of the control and
    // disabled with the other. A control with several disabling values gets a row for each, as the
    // latency does for the modes 0 and 1.
    struct TDependency {
        const char* Field;
        const char* Control;
        QVariant Enabling, Disabling;
        /// What else must hold first.
        std::vector<std::pair<const char*, QVariant>> Given = {};
    };
    // `chDontKeepContents` works the other way round from the other boxes: its dependent box is
    // enabled while it is clear. The limit of the SQL log has two rows, as it needs two boxes;
    // each row keeps one ticked and switches the other.
    const TDependency dependencies[] = {
        {"seEditorsCount", "chEditorsRestricted", true, false},
        {"rgZoomOptions", "rgEnvironmentStyle", 1, 0},
        {"chNotRestoreDesktop", "chSaveDesktop", true, false},
        {"seCellMaxLines", "chCellAutoHeight", true, false},
        {"chRestoreSorting", "rbSaveLayout", true, false},
        {"seMemoLines", "chBigMemo", true, false},
        // Only the third of the three modes has a latency.
        {"seQuickQueryLatency", "rgRecordsCount", 2, 0},
        {"seQuickQueryLatency", "rgRecordsCount", 2, 1},
        {"seLimitRecords", "rbSelectOnly", true, false},
        {"chAsyncExecution", "chSeparateConnections", true, false},
        {"chAlwaysSaveFavorite", "chDontKeepContents", false, true},
        {"seSQLLogLimit", "chClearSQLLog", true, false, {{"chLogSQLEvents", true}}},
        {"seSQLLogLimit", "chLogSQLEvents", true, false, {{"chClearSQLLog", true}}},
    };
    Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
        for (const TDependency& dependency : dependencies) {
            // These come before the control is switched, so that the control alone decides whether
            // the field is enabled.
            for (const auto& [control, value] : dependency.Given)
                ui.Set(control, value);
            // A radio button is turned off by choosing its sibling.
            const bool isRadio = dynamic_cast<QRadioButton*>(&ui.Find(dependency.Control));
            // Qt does not let the checked button of an exclusive group be cleared directly. So
            // `rbSaveLayout` is turned off through `rbFitWidths`, and `rbSelectOnly` through
            // `rbSelectAll`; a further radio button in the table needs its sibling named here. The
            // comparison goes through `QString`, so it compares the names and not the pointers.
            if (isRadio && !dependency.Disabling.toBool())
                ui.Set(dependency.Control == QString("rbSaveLayout") ? "rbFitWidths" : "rbSelectAll", true);
            else
                ui.Set(dependency.Control, dependency.Disabling);
            // The disabling value comes first and the enabling one second, in the same open
            // dialog. The field therefore has to follow the control at once, whatever state the
            // dialog started with.
            EXPECT_FALSE(ui.IsEnabled(dependency.Field)) << dependency.Field << " without " << dependency.Control;
            ui.Set(dependency.Control, dependency.Enabling);
            EXPECT_TRUE(ui.IsEnabled(dependency.Field)) << dependency.Field << " with " << dependency.Control;
        }
        // Only the state of the controls matters here, so nothing is stored.
        ui.Click("buCancel");
    });
    RunDialog<TfmOraOptions>();
}

} // namespace
} // namespace quillon::test
