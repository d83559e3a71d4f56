#include "options/environment/environment_dialog.h"
#include "options_test.h"

namespace quillon::test {
namespace {

using TStoredValues = QMap<QString, TOptionValue>;

/// Every option below a group, by its path as the store names it.
void CollectStoredValues(const TSettingsGroup& group, const QString& path, TStoredValues& values)
{
    for (const TStoredMember& member : group.StoredMembers()) {
        const QString name = path + member.Name;
        if (member.AsOption)
            values[name] = member.AsOption->StoredValue(group);
        else if (member.AsGroup)
            CollectStoredValues(*member.AsGroup, name + u'\\', values);
    }
}

TStoredValues StoredValues(const TSettingsGroup& group)
{
    TStoredValues values;
    CollectStoredValues(group, {}, values);
    return values;
}

/// A check box of the environment options and the option that it shows.
struct TBoxBinding {
    const char* Box;
    /// Below "Preferences\Environment".
    const char* Option;
    /// The member of a set that the box stands for; 0 for a Boolean option.
    qint64 Member = 0;
    /// Whether the box says the opposite of its option.
    bool Inverted = false;
    /// A box that enables this one while ticked, or while clear with a "!" in front.
    const char* Needs = nullptr;

    bool ShownTicked(const TStoredValues& values) const
    {
        const QString path = QString("Preferences\\Environment\\") + Option;
        EXPECT_TRUE(values.contains(path)) << path.toStdString();
        const qint64 value = std::get<qint64>(values.value(path, qint64(0)));
        return (Member ? (value & Member) != 0 : value != 0) != Inverted;
    }
};

// Left out, with tests of their own: the alert checks, which are stored as a text of characters, and the box of
// asynchronous queries, which shows as clear while the connection is shared.
const TBoxBinding EnvironmentBoxes[] = {
    {"chAutoScanLangs", "Localization\\AutoScanLangs"},
    {"chAutoSelect", "Grid\\GridColAutoSelect"},
    {"chHideSelection", "Grid\\GridColHideSelection"},
    {"chWantReturns", "Grid\\GridColMemoWantReturns"},
    {"chWantTabs", "Grid\\GridColMemoWantTabs"},
    {"chGridMemoWrap", "Grid\\GridColMemoWordWrap"},
    {"chPopupMemo", "Grid\\ShowTextFields", 0, true},
    {"chUseCtrlInc", "Grid\\UseCtrlInc"},
    {"chFastButtons", "Grid\\GridColSpinFastButtons"},
    {"chCellHints", "Grid\\GridCellHints"},
    {"chNextCellOnEnter", "Grid\\GoToNextCellOnEnter"},
    {"chFocusOnCycle", "Grid\\FocusCellOnCycle"},
    {"chNavigatorHints", "Grid\\ShowNavigatorHints"},
    {"chFocusFirstCell", "Grid\\FocusFirstCellOnNewRecord"},
    {"chColumnMRU", "Grid\\ColumnMRUItemsList"},
    {"chBigMemo", "Grid\\FVBigMemo"},
    {"chFormMemoWrap", "Grid\\FormColMemoWordWrap"},
    {"chFormStringWrap", "Grid\\FormColStringWordWrap"},
    {"chSeparateConnections", "Grid\\SharedConnection", 0, true},
    {"chClientSort", "Grid\\SQLSort", 0, true},
    {"chClientFilter", "Grid\\SQLFilter", 0, true},
    {"chImmediateEditor", "Grid\\ImmediateEditor"},
    {"chColumnAutoWidth", "Grid\\ColumnAutoWidth"},
    {"chAlwaysShowEditor", "Grid\\AlwaysShowEditor"},
    {"chStripyGrid", "Grid\\StripyGrid"},
    {"chAutoSearch", "Grid\\AutoSearch"},
    {"chInvertSelect", "Grid\\InvertSelect"},
    {"chRowMultiSelect", "Grid\\RowMultiSelect"},
    {"chCellAutoHeight", "Grid\\CellAutoHeight"},
    {"chRestoreSorting", "Grid\\DontRestoreSorting", 0, true},
    {"chRootGroupBy", "Grid\\RootGroupByBox"},
    {"chRootIndicator", "Grid\\RootIndicator"},
    {"chRootNavigator", "Grid\\RootNavigator"},
    {"chRootNewItemRow", "Grid\\RootNewItemRow"},
    {"chDetailGroupBy", "Grid\\DetailGroupByBox"},
    {"chDetailIndicator", "Grid\\DetailIndicator"},
    {"chDetailNavigator", "Grid\\DetailNavigator"},
    {"chDetailNewItemRow", "Grid\\DetailNewItemRow"},
    {"chHideDetailTabs", "Grid\\HideDetailTabsForOne"},
    {"chAutoSaveFormat", "Tools\\DataExport\\AutoSaveFormat"},
    {"chDrawPKFirst", "Tools\\VDD\\DrawPKFirst"},
    {"chOnlyNames", "Tools\\VDD\\ShowOnlyNames"},
    {"chEntIcons", "Tools\\VDD\\ShowEntIcons"},
    {"chFKNames", "Tools\\VDD\\DrawFKNames"},
    {"chAttrIcons", "Tools\\VDD\\ShowAttrIcons"},
    {"chPageBounds", "Tools\\VDD\\DrawPageBounds"},
    {"chShowGrid", "Tools\\VDD\\ShowGrid"},
    {"chSnapToGrid", "Tools\\VDD\\SnapToGrid"},
    {"chFlatObjects", "Tools\\QueryBuilder\\Style\\ObjectStyle\\Flat"},
    {"chFlatButtons", "Tools\\QueryBuilder\\Style\\ObjectStyle\\FlatButtons"},
    {"chXPTables", "Tools\\QueryBuilder\\Style\\TableStyle"},
    {"chUseIcons", "Tools\\QueryBuilder\\UseIcons"},
    {"chOnlySelect", "Tools\\QueryBuilder\\OnlySelect"},
    {"chUnionAll", "Tools\\QueryBuilder\\UnionAllByDefault"},
    {"chAnsiJoin", "Tools\\QueryBuilder\\AnsiJoin"},
    {"chQBDBMSOutput", "Tools\\QueryBuilder\\DBMSOutput"},
    {"chAbortOnError", "Tools\\SQLScript\\BatchOptions", 1, true},
    {"chRollbackOnAbort", "Tools\\SQLScript\\BatchOptions", 4},
    {"chSkipUnknown", "Tools\\SQLScript\\BatchOptions", 2},
    {"chAutostart", "Tools\\SQLScript\\BatchOptions", 8},
    {"chParseSQL", "Tools\\SQLScript\\ParseSQL"},
    {"chMsgWhenDone", "Tools\\SQLScript\\MsgWhenDone"},
    {"chScriptSelText", "Tools\\SQLScript\\ExecuteSelText"},
    {"chKeepErrors", "Tools\\SQLScript\\NotClearErrorsOnExecSelText"},
    {"chScriptDisableLexer", "Tools\\SQLScript\\DisableLexer"},
    {"chScriptDBMSOutput", "Tools\\SQLScript\\DBMSOutput"},
    {"chShowTime", "Tools\\SQLMonitor\\ShowTime"},
    {"chMonitorOnTop", "Tools\\SQLMonitor\\OnTop"},
    {"chLogSQLEvents", "Tools\\SQLMonitor\\LogSQLEvents"},
    {"chClearSQLLog", "Tools\\SQLMonitor\\ClearSQLLog", 0, false, "chLogSQLEvents"},
    {"chFetchAll", "Tools\\SQLEditor\\FetchAll"},
    {"chExplainQuery", "Tools\\SQLEditor\\ExplainQuery"},
    {"chShowEachResult", "Tools\\SQLEditor\\ShowEachResult"},
    {"chResultsOnSameTab", "Tools\\SQLEditor\\QueryResultsOnSameTab"},
    {"chExecuteSelText", "Tools\\SQLEditor\\ExecuteSelText"},
    {"chLogSuccessOnly", "Tools\\SQLEditor\\DontLogQueriesWithError"},
    {"chDontKeepContents", "Tools\\SQLEditor\\SQLEditorKeepContents", 0, true},
    {"chAlwaysSaveFavorite", "Tools\\SQLEditor\\AlwaysSaveFavorite", 0, false, "!chDontKeepContents"},
    {"chRefreshExplorer", "Tools\\SQLEditor\\RefreshDBExplorer"},
    {"chSameQueries", "Tools\\SQLEditor\\SameQueriesForAllDb"},
    {"chEditorDBMSOutput", "Tools\\SQLEditor\\DBMSOutput"},
    {"chDisableTransactConfirm", "Tools\\DisableTransactConfirm"},
    {"chFirstTab", "Preferences\\AlwaysOpenOnFirstTab"},
    {"chQuoteLowCase", "Preferences\\QuoteLowCaseIdentifiers"},
    {"chOpenFieldsTab", "Tools\\TableEditor\\OpenFieldsTab"},
    {"chShowObjExplorer", "Tools\\TableEditor\\ShowObjExplorer"},
    {"chDoNotRecCount", "Tools\\TableEditor\\DoNotRecCount"},
    {"chAutocreateSynonym", "Preferences\\AutocreateSynonym"},
    {"chPublicSynonym", "Preferences\\CreatePublicSynonym"},
    {"chShowHosts", "Tools\\DBExplorer\\ShowHosts"},
    {"chSortByAliases", "Tools\\DBExplorer\\SortByAliases"},
    {"chTableSubobjs", "Tools\\DBExplorer\\ShowTableSubobjs"},
    {"chSearchByCategory", "Tools\\DBExplorer\\SearchByCategory"},
    {"chViewSubobjs", "Tools\\DBExplorer\\ShowViewSubobjs"},
    {"chCaseSensitive", "Tools\\DBExplorer\\UseCaseSensitiveSearch"},
    {"chShowHint", "Tools\\DBExplorer\\ShowHint"},
    {"chSkipCollapsed", "Tools\\DBExplorer\\SearchInCollapsedNodes", 0, true},
    {"chRenameInPlace", "Tools\\DBExplorer\\RenameInPlace"},
    {"chAutoExpand", "Tools\\DBExplorer\\AutoExpandNavigationPane"},
    {"chRefreshOnShow", "Tools\\DBExplorer\\RefreshOnShowInSQLAssistant"},
    {"chShowConnectedDBs", "Tools\\ShowConnectedDBs"},
    {"chAllowParams", "Tools\\AllowParams"},
    {"chAddRowid", "Tools\\AddRowidToQuery"},
    {"chFloatingBars", "Windows\\FloatingBars"},
    {"chEditorsRestricted", "Windows\\EditorsRestricted"},
    {"chSaveObject", "Confirmations\\SaveObject"},
    {"chDropObject", "Confirmations\\DropObject"},
    {"chAppExit", "Confirmations\\AppExit"},
    {"chConfirmCommit", "Confirmations\\TranConfirmations", 1},
    {"chConfirmRollback", "Confirmations\\TranConfirmations", 2},
    {"chDeletingRecords", "Confirmations\\DeletingRecords"},
    {"chAddToDictionary", "Confirmations\\AddToDictionary"},
    {"chRemoveMisprint", "Confirmations\\RemoveMisprint"},
    {"chShowCompileWindow", "Confirmations\\ShowCompileWindow"},
    {"chShowSplash", "Preferences\\ShowSplash"},
    {"chSaveDesktop", "Preferences\\SaveDesktop"},
    {"chNotRestoreDesktop", "Preferences\\NotRestoreDesktopIfNoRefresh", 0, false, "chSaveDesktop"},
    {"chSingleInstance", "Preferences\\MultiInstances", 0, true},
    {"chShowDesktopPanel", "Preferences\\ShowDesktopPanel"},
};

TEST_F(TOptionsTest, EachBoxOfTheEnvironmentOptionsShowsAndStoresItsOwnOption)
{
    const auto shown = [](TDriver& ui, const TStoredValues& values, const QString& when) {
        for (const TBoxBinding& box : EnvironmentBoxes)
            EXPECT_EQ(ui.IsChecked(box.Box), box.ShownTicked(values)) << box.Box << " " << when.toStdString();
    };
    const TStoredValues defaults = StoredValues(Settings);
    Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
        shown(ui, defaults, "from the defaults");
        ui.Click("buCancel");
    });
    RunDialog<TfmOraOptions>();

    // Each box is ticked in one round and cleared in the other, and its neighbours always differ from it.
    QSet<QString> bound{"Version", "Preferences\\Environment\\Grid\\AsyncQueryExecution"};
    for (const TBoxBinding& box : EnvironmentBoxes)
        bound << QString("Preferences\\Environment\\") + box.Option;
    for (const int round : {0, 1}) {
        const auto ticked = [round](const TBoxBinding& box) { return (&box - EnvironmentBoxes + round) % 2 == 0; };
        Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
            for (const TBoxBinding& box : EnvironmentBoxes) {
                if (!box.Needs)
                    continue;
                const bool clear = box.Needs[0] == '!';
                ui.Set(box.Needs + clear, !clear).Set(box.Box, ticked(box));
            }
            for (const TBoxBinding& box : EnvironmentBoxes) {
                if (!box.Needs)
                    ui.Set(box.Box, ticked(box));
            }
            ui.Click("buOK");
        });
        RunDialog<TfmOraOptions>();
        const TStoredValues stored = StoredValues(Settings);
        for (const TBoxBinding& box : EnvironmentBoxes)
            EXPECT_EQ(box.ShownTicked(stored), ticked(box)) << box.Box << " in round " << round;
        for (const auto& [path, value] : stored.asKeyValueRange()) {
            if (!bound.contains(path))
                EXPECT_TRUE(value == defaults.value(path)) << path.toStdString() << " in round " << round;
        }
        Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
            shown(ui, stored, "after round " + QString::number(round));
            ui.Click("buCancel");
        });
        RunDialog<TfmOraOptions>();
    }
}

} // namespace
} // namespace quillon::test
