// The pages of the environment options below "Tools".

#include "options/environment/environment_dialog.h"

#include "foundation/format.h"
#include "services/alerts/alert_checks.h"

namespace quillon {
namespace {

/// Resets a group whose counters of stored queries must go on.
std::function<void()> KeepingQueryNames(TSettingsGroup& group, TOraSQLEditorOptions& editor)
{
    // The returned function keeps references to both arguments, so the settings must live as long
    // as the page that uses it.
    return [&group, &editor] {
        // The counter is copied out before Init and put back afterwards. If it stands at 7, it is
        // still 7 after the reset, while the other options of the group have been initialized
        // again.
        const int next = editor.NextTabRegName;
        group.Init();
        editor.NextTabRegName = next;
    };
}

} // namespace

// The options shown here sit directly in Tools, next to the groups that other pages edit, and this
// is why the page resets them one by one.
void TfmOraOptions::AddToolsPage()
{
    // The group holds the other tools' pages, and the print settings, which this one leaves alone.
    const auto reset = [this] {
        // The list names the five options that the page shows. An option added to the page has to
        // be added here too, or the reset will pass it over. The element type is spelled out
        // because the options hold different types and share only the base class.
        for (TOptionBase* option :
             std::initializer_list<TOptionBase*>{&Tools.ShowConnectedDBs, &Tools.AllowParams, &Tools.AddRowidToQuery,
                                                 &Tools.ActiveDatabaseFromDBExplorer, &Tools.SQLPlusConsolePath})
            option->Reset();
    };
    // The radio buttons map to a bool by position: the first caption, the database selected in DB
    // Explorer, stores true, and the second stores false.
    Lay(AddOptionsPage("tsTools", "Tools", 4001, "tools", 11114, reset),
        Column{
            New.Check("chShowConnectedDBs", "Show only connected databases in drop-down menu", Tools.ShowConnectedDBs),
            New.Check("chAllowParams", "Allow using parameters in query text", Tools.AllowParams),
            New.Check("chAddRowid", "Add ROWID to simple SELECT queries to make them updatable", Tools.AddRowidToQuery),
            New.Radio("rgActiveDatabase", "New tool form should be opened for",
                      {"Database currently selected in DB Explorer", "Database selected in currently focused form"},
                      FirstIsTrue(Tools.ActiveDatabaseFromDBExplorer)),
            Form{{"SQL*Plus console path", New.Make<TFileNameEdit>("edSQLPlusPath", Tools.SQLPlusConsolePath)}},
        });
}

// The detail lists of this page draw on one enumeration, TEnvTableDetails, but offer different
// parts of it. Their value lists therefore translate a position into an enumerator separately for
// each control.
void TfmOraOptions::AddExplorerPage()
{
    using enum TEnvTableDetails;
    // A reference to the settings object, not a copy. The reset lambda captures it and can still
    // use it after this method has returned, since the object itself belongs to Tools.
    auto& options = Tools.DBExplorer;
    // Procedures and functions offer the same three choices. "Arguments" is stored as tdFields,
    // the value that means fields for tables and views; the other two are tdComment and tdDDL.
    const auto routine = [this](const char* name, Option<TEnvTableDetails>& details) {
        return New.Combo(name, {"Arguments", "Description", "Definition"},
                         OneOf(details, {tdFields, tdComment, tdDDL}));
    };
    // Nine captions face nine values in the same order; for example index 7, "Description", is
    // tdComment. Adding a caption without its value, or in another place, would store the wrong
    // detail.
    auto* table = New.Radio("rgTableDetails", "Table details in SQL Assistant",
                            {"Fields", "Primary keys", "Unique keys", "Foreign keys", "Checks", "Indices", "Triggers",
                             "Description", "Definition"},
                            OneOf(options.TableDetails, {tdFields, tdPrimaryKeys, tdUnique, tdForeignKeys, tdChecks,
                                                         tdIndices, tdTriggers, tdComment, tdDDL}));
    table->SetColumns(2);
    // Views have no unique keys, checks or indices in this list, so the positions differ from
    // those for tables: index 2 is tdForeignKeys here but tdUnique there. Neither value list can
    // stand in for the other.
    auto* view =
        New.Combo("cbViewDetails", {"Fields", "Primary keys", "Foreign keys", "Triggers", "Description", "Definition"},
                  OneOf(options.ViewDetails, {tdFields, tdPrimaryKeys, tdForeignKeys, tdTriggers, tdComment, tdDDL}));
    // The reset initializes the whole DB Explorer group. In the layout, "Don't search in collapsed
    // nodes" is the inverse of its option, and the combo box for other objects passes its option
    // without a value list, so the order of its two captions must match the option's own values.
    Lay(AddOptionsPage("tsDBExplorer", "DB Explorer", 4100, "view-list-tree", 1111401, [&options] { options.Init(); }),
        Column{
            Form{
                {New.Check("chShowHosts", "Show hosts in DB Explorer", options.ShowHosts),
                 New.Check("chSortByAliases", "Sort by aliases", options.SortByAliases)},
                {New.Check("chTableSubobjs", "Show table subobjects", options.ShowTableSubobjs),
                 New.Check("chSearchByCategory", "Search by categories", options.SearchByCategory)},
                {New.Check("chViewSubobjs", "Show view subobjects", options.ShowViewSubobjs),
                 New.Check("chCaseSensitive", "Use case sensitive search", options.UseCaseSensitiveSearch)},
                {New.Check("chShowHint", "Show hint", options.ShowHint),
                 New.Check("chSkipCollapsed", "Don't search in collapsed nodes",
                           Inverted(options.SearchInCollapsedNodes))},
                {New.Check("chRenameInPlace", "Rename objects by editing in place", options.RenameInPlace),
                 New.Check("chAutoExpand", "Auto expand navigation pane", options.AutoExpandNavigationPane)},
            },
            New.Check("chRefreshOnShow", "Refresh object on showing in SQL Assistant",
                      options.RefreshOnShowInSQLAssistant),
            Row{"Recent objects count", New.Spin("seRecentCount", 1, 100, options.RecentCount)},
            Row{table, Group{"Other details in SQL Assistant",
                             Form{{"View details", view},
                                  {"Procedure details", routine("cbProcedureDetails", options.ProcedureDetails)},
                                  {"Function details", routine("cbFunctionDetails", options.FunctionDetails)},
                                  {"Other objects",
                                   New.Combo("cbObjDetails", {"Definition", "Description"}, options.ObjDetails)}}}},
        });
}

// The page edits two separate stores: the table editor's group in Tools, and the environment
// preferences for what applies to all editors and to synonyms.
void TfmOraOptions::AddObjectEditorsPage()
{
    auto& table = Tools.TableEditor;
    // Has to be a reference, because the boxes below are bound to the options inside it and write
    // to them later.
    auto& all = Settings.GetEnvPreferences();
    auto* synonym =
        New.Check("chAutocreateSynonym", "Create a synonym for the newly created object", all.AutocreateSynonym);
    auto* publicSynonym =
        New.Check("chPublicSynonym", "Create a public synonym for the newly created object", all.CreatePublicSynonym);
    // The reset given here initializes the table editor's group. The options in the environment
    // preferences lie outside that group and keep their values.
    Lay(AddOptionsPage("tsTableEditor", "Object Editors", 4200, "db-table", 1111402, [&table] { table.Init(); }),
        Column{
            Group{"All editors",
                  Column{New.Check("chFirstTab", "Always open on first tab", all.AlwaysOpenOnFirstTab),
                         New.Check("chQuoteLowCase", "Quote low case identifiers", all.QuoteLowCaseIdentifiers)}},
            Group{
                "Table Editor",
                Column{New.Check("chOpenFieldsTab", "Always open the Fields tab", table.OpenFieldsTab),
                       New.Check("chShowObjExplorer", "Show Object Explorer", table.ShowObjExplorer),
                       New.Check("chDoNotRecCount", "Do not retrieve record count for a table", table.DoNotRecCount)}},
            Group{"Synonyms", Column{synonym, publicSynonym}},
        });
}

// Most boxes belong to Tools.SQLEditor, while the transaction group at the bottom is bound to two
// options of Tools itself. The reset has to deal with both places.
void TfmOraOptions::AddSQLEditorPage()
{
    auto& options = Tools.SQLEditor;
    // Worded as the opposite of the option: checked means that SQLEditorKeepContents is false. The
    // box about logging only successful queries needs no such inversion, because
    // DontLogQueriesWithError already says the same as its caption.
    auto* forget = New.Check("chDontKeepContents", "Don't save queries automatically for the next session",
                             Inverted(options.SQLEditorKeepContents));
    auto* favorites = New.Check("chAlwaysSaveFavorite", "Always save changes in Favorite Queries before closing",
                                options.AlwaysSaveFavorite);
    // The page also shows the tools' choice on closing an editor in a transaction.
    const auto reset = [this, keepingNames = KeepingQueryNames(options, options)] {
        // Initializes the editor's group but preserves its counter for stored queries. The group
        // and the owner of the counter are the same object here, which is why it was passed twice.
        keepingNames();
        // This option and the next are members of Tools, so initializing the editor's group does
        // not reach them.
        Tools.DisableTransactConfirm.Reset();
        Tools.TransactDefaultAction.Reset();
    };
    Lay(AddOptionsPage("tsSQLEditor", "SQL Editor", 4300, "document-edit", 1111403, reset),
        Column{
            New.Check("chFetchAll", "&Fetch all data", options.FetchAll),
            New.Check("chExplainQuery", "&Explain query on execution", options.ExplainQuery),
            New.Check("chShowEachResult", "&Show result for each query", options.ShowEachResult),
            New.Check("chResultsOnSameTab", "Show results on Edit tab", options.QueryResultsOnSameTab),
            New.Check("chExecuteSelText", "Execute se&lected text separately", options.ExecuteSelText),
            New.Check("chLogSuccessOnly", "Write only successfully executed queries to database SQL log file",
                      options.DontLogQueriesWithError),
            forget,
            favorites,
            New.Check("chRefreshExplorer", "&Refresh DB Explorer upon successful DDL statement execution",
                      options.RefreshDBExplorer),
            New.Check("chSameQueries", "Same queries for all databases", options.SameQueriesForAllDb),
            New.Check("chEditorDBMSOutput", "Show DBMS output", options.DBMSOutput),
            Group{"Transaction confirmation",
                  Column{New.Check("chDisableTransactConfirm", "Disable transaction confirmation",
                                   Tools.DisableTransactConfirm),
                         Row{"Default action on closing the editor",
                             New.Combo("cbTransactAction", {"Commit", "Rollback"}, Tools.TransactDefaultAction),
                             Stretch{}}}},
        });
    // Saving favorites on closing is offered only while queries are kept for the next session.
    // With SQLEditorKeepContents true, the other box is unchecked and this one is enabled.
    EnableWhen(favorites, [forget] { return !forget->isChecked(); });
}

// The event log check box and the file edit are members of the dialog, so they are bound
// explicitly here; the remaining controls are made and bound in one step through New.
void TfmOraOptions::AddMonitorPage()
{
    using enum TSQLMonitorOperation;
    auto& options = Tools.SQLMonitor;
    // Seven captions are matched with seven set members by position, so the last box, "Show
    // non-SQL messages", stands for sqlmFetchRecord. Keep both lists in step when changing either.
    auto* operations =
        New.Checks("cgOperations", "Operations",
                   {"Connect", "Disconnect", "Start of transaction", "Commit", "Rollback", "Execute query",
                    "Show non-SQL messages"},
                   Members(options.SQLMonitorOperations, {sqlmConnect, sqlmDisconnect, sqlmBegin, sqlmCommit,
                                                          sqlmRollback, sqlmExecute, sqlmFetchRecord}));
    operations->SetColumns(2);
    auto* clear = New.Check("chClearSQLLog", "Clear log file when it is greater than (KB)", options.ClearSQLLog);
    // The size is in kilobytes, as the caption of the box beside it says. It cannot go below 1,
    // and the arrows change it by 10.
    auto* limit = New.Spin("seSQLLogLimit", 1, NoLimit, options.SQLLogLimit);
    limit->Increment = 10;
    Bind(chLogSQLEvents, options.LogSQLEvents);
    Bind(edSQLLogFile, options.SQLLogFile);
    // Choosing a log file that exists already is normal here, so the file dialog does not ask
    // whether to overwrite it.
    edSQLLogFile->Dialog.OverwritePrompt = false;
    Lay(AddOptionsPage("tsSQLMonitor", "SQL Monitor", 4350, "view-list-text", 1111404, [&options] { options.Init(); }),
        Column{
            operations,
            New.Check("chShowTime", "Show time of operation", options.ShowTime),
            New.Check("chMonitorOnTop", "Always show on top", options.OnTop),
            chLogSQLEvents,
            Indented{Column{edSQLLogFile, Row{clear, limit, Stretch{}}}},
        });
    // The file name and the clearing box have no use without logging to a file, so they follow
    // that box.
    EnableWhen({edSQLLogFile, clear}, chLogSQLEvents);
    // Needs both conditions. The clearing box can be disabled and still be checked, so a rule that
    // looked at it alone would leave the limit enabled while logging is off.
    EnableWhen(limit, [this, clear] { return chLogSQLEvents->isChecked() && clear->isChecked(); });
}

/// A check box for each alert check of the database statistics window, each standing for one character of the option.
void TfmOraOptions::AddAlertsPage()
{
    // All the boxes share this one string option. It is taken by reference, so that their getters,
    // their setters and the reset work on the stored value.
    Option<QString>& enabled = Tools.MonitoringAlerts;
    std::vector<TLayoutItem> columns[2];
    for (int check = 0; check < AlertCheckCount; ++check) {
        // The setter takes the current string, changes the character for its own check and assigns
        // the result. Boxes stored one after another therefore build on each other's changes and
        // do not overwrite them. The loop variable is captured by value, as it is gone when the
        // functions run.
        QCheckBox* box =
            New.Check(Format("chAlert%d", check), AlertChecks()[check].Caption,
                      {[&enabled, check] { return IsAlertCheckEnabled(enabled, check); },
                       [&enabled, check](bool on) { enabled = WithAlertCheckEnabled(enabled, check, on); }});
        // The first half goes to the left column and the rest to the right. The division rounds
        // down, so an odd number puts the extra box on the right: of 7 checks, 0 to 2 go left and
        // 3 to 6 go right.
        columns[check < AlertCheckCount / 2 ? 0 : 1].push_back(box);
    }
    Lay(AddOptionsPage("tsAlerts", "Database Alerts Settings", 4360, "dialog-warning", 11114041,
                       [&enabled] { enabled.Reset(); }),
        Column{Group{"Monitored alerts", Row{Column(columns[0]), Column(columns[1])}}});
}

// Some boxes stand for single members of one set of batch options, others for plain options of the
// group. "Abort script on error" is the inverse of its member: checking it removes
// bsoSkipErroneous from the set, and unchecking it adds it.
void TfmOraOptions::AddScriptPage()
{
    using enum TBaseScriptOption;
    auto& options = Tools.SQLScript;
    // The option that holds the set of flags. The boxes bound to it change one member at a time
    // and leave the others as they are.
    auto& batch = options.BatchOptions;
    // An Oracle script creates no registration, so the options to connect to and register the databases that a
    // script creates are kept in the settings but not shown.
    Lay(AddOptionsPage("tsSQLScript", "SQL Script", 4400, "text-x-script", 1111405, [&options] { options.Init(); }),
        Column{
            New.Check("chAbortOnError", "A&bort script on error",
                      {[&batch] { return !batch->Contains(bsoSkipErroneous); },
                       [&batch](bool abort) { batch->Set(bsoSkipErroneous, !abort); }}),
            New.Check("chRollbackOnAbort", "&Rollback on abort", MemberOf(batch, bsoRollbackOnError)),
            New.Check("chSkipUnknown", "Skip unknown statements", MemberOf(batch, bsoSkipUnknown)),
            New.Check("chAutostart", "Start transaction automatically if needed", MemberOf(batch, bsoAutostart)),
            New.Check("chParseSQL", "Show statements explorer", options.ParseSQL),
            New.Check("chMsgWhenDone", "Show message when done", options.MsgWhenDone),
            New.Check("chScriptSelText", "Execute se&lected text separately", options.ExecuteSelText),
            New.Check("chKeepErrors", "Don't clear error list on selected text execution",
                      options.NotClearErrorsOnExecSelText),
            New.Check("chScriptDisableLexer", "Disable all code features in SQL Script", options.DisableLexer),
            New.Check("chScriptDBMSOutput", "Show DBMS output", options.DBMSOutput),
        });
}

// The General and Tabs options are sets, shown as groups of boxes in which the position of a
// caption selects the member; the second tab box, for example, is qbtSelection.
void TfmOraOptions::AddQueryBuilderPage()
{
    using enum TQBOption;
    using enum TQBVisibleTab;
    auto& options = Tools.QueryBuilder;
    // Shared by the keyword and function formats. Both combo boxes pass their option without a
    // value list, so this order has to agree with the values that the options store.
    const QStringList formats{"As is", "Uppercase", "Lowercase", "First upper"};
    // Tools.QueryBuilder also holds the style, the palette and the icon option shown by
    // AddQueryBuilderStylePage. That page passes no reset of its own, so the reset of the group is
    // attached here.
    Lay(AddOptionsPage("tsQueryBuilder", "Query Builder", 4501, "db-view", 1111406, [&options] { options.Init(); }),
        Column{
            Row{New.Checks(
                    "cgQBGeneral", "General",
                    {"Select condition row", "Drag field name", "Hide selection when inactive", "Show field types"},
                    Members(options.General, {qboRowSelect, qboDragFieldName, qboHideSelection, qboShowFieldTypes})),
                New.Checks("cgQBTabs", "Visible tabs", {"Criteria", "Selection", "Group criteria", "Sorting"},
                           Members(options.Tabs, {qbtCriterions, qbtSelection, qbtGroupCriterions, qbtSorting}))},
            New.Check("chOnlySelect", "Allow SELECT queries only", options.OnlySelect),
            New.Check("chUnionAll", "Union all by default", options.UnionAllByDefault),
            New.Check("chAnsiJoin", "ANSI join", options.AnsiJoin),
            New.Check("chQBDBMSOutput", "Show DBMS output", options.DBMSOutput),
            Group{"Script format",
                  Form{{"Keywords format", New.Combo("cbKeywordsFormat", formats, options.ScriptFormat.KeywordsFormat)},
                       {"Functions format",
                        New.Combo("cbFunctionsFormat", formats, options.ScriptFormat.FunctionsFormat)}}},
        });
}

// The color rows are generated from a table, so a further color needs only an entry there, within
// the limits noted below. The style controls are written out by hand.
void TfmOraOptions::AddQueryBuilderStylePage()
{
    auto& style = Tools.QueryBuilder.Style;
    auto& palette = Tools.QueryBuilder.Palette;
    // The second member of the pair is a reference, so that a color control is bound to the option
    // in the palette and not to a copy in this local array.
    const std::pair<const char*, Option<TColor>&> colors[] = {
        {"Active condition row", palette.ActiveCondition},
        {"Condition text", palette.ConditionText},
        {"Condition item text", palette.ConditionItemText},
        {"Table client area", palette.TableClient},
        {"Active table caption", palette.ActiveCaption},
        {"Active table caption text", palette.ActiveCaptionText},
        {"Inactive table caption", palette.InactiveCaption},
        {"Inactive table caption text", palette.InactiveCaptionText},
        {"Field text", palette.ItemText},
        {"Selected field text", palette.SelectedItemText},
        {"Work space", palette.WorkSpace},
        {"Field", palette.Field},
        {"Operation", palette.Operation},
        {"Group", palette.Group},
        {"Predicate", palette.Predicate},
        {"Subquery", palette.SubQuery},
    };
    // Two colors share a row, so the 16 entries need 8 rows. The number of entries must stay even:
    // with 17 there would still be 8 rows, and the last entry, at index 16, would ask for rows[8],
    // past the end.
    std::vector<Form::Cells> rows(std::size(colors) / 2);
    // The counter selects the row and also forms the control name, from ccQBColor0 to ccQBColor15.
    // Inserting an entry in the middle renames the controls after it.
    for (size_t i = 0; const auto& [caption, color] : colors) {
        // An entry adds two cells, a caption and its color control, so a full row has four.
        // Entries 4 and 5 both land in row 2, side by side.
        rows[i / 2].emplace_back(caption);
        rows[i / 2].emplace_back(New.Color("ccQBColor" + QString::number(i), color));
        ++i;
    }
    Lay(AddOptionsPage("tsQBStyle", "Style && Color Palette", 4502, "color-management", 1111407),
        Column{
            Group{MakeControl<QGroupBox>(this, "gbQBColors", "Color palette"), Form(rows)},
            Form{
                {"Condition button style",
                 New.Combo("cbQBButtonStyle", {"3D-look", "Flat", "Raised"}, style.ButtonStyle), "Object border kind",
                 New.Combo("cbQBBorderKind", {"Bump", "Etched", "Raised", "Sunken"}, style.ObjectStyle.BorderKind)},
            },
            Form{
                {New.Check("chFlatObjects", "Flat objects", style.ObjectStyle.Flat),
                 New.Check("chFlatButtons", "Flat object's buttons", style.ObjectStyle.FlatButtons)},
                {New.Check("chXPTables", "XP tables style",
                           {[&style] { return *style.TableStyle == TQBTableStyle::qtsXPStyle; },
                            [&style](bool on) {
                                // The box reduces the table style to two values. A style other
                                // than qtsXPStyle loads as unchecked and is stored as qtsStandard.
                                style.TableStyle = on ? TQBTableStyle::qtsXPStyle : TQBTableStyle::qtsStandard;
                            }}),
                 New.Check("chUseIcons", "Show icons on tabs", Tools.QueryBuilder.UseIcons)},
            },
        });
}

// Adds three independent pages: the designer's, the one for printing metadata and the one for data
// export.
void TfmOraOptions::AddOutputPages()
{
    // The designer's options come in a ready-made frame that is a member of the dialog. Its
    // attribute information is hidden before the frame is placed on this page.
    frmDesigner->HideAttributeInformation();
    // The frame fills the page. Nothing here ties its controls to options; this method supplies
    // just the reset of the Tools.VDD group.
    Lay(AddOptionsPage("tsDesigner", "Visual Database Designer", 4600, "view-grid", 1111408,
                       [this] { Tools.VDD.Init(); }),
        Column{Grow{frmDesigner}});

    // Resets the paper size alone, because Tools.Reports also holds the choice of saved print
    // data, which is edited on the Print Data page and must not change from here.
    Lay(AddOptionsPage("tsPrintMetadata", "Print Metadata", 4700, "document-print", 1111410,
                       [this] { Tools.Reports.PaperSize.Reset(); }),
        Column{New.Radio("rgPaperSize", "Default paper size", {"A4 (210 x 297 mm)", "Letter (8 1/2 x 11 '')"},
                         Tools.Reports.PaperSize)});

    auto& formats = Tools.DataExport;
    // The format strings are plain text edits bound one to one, and the reset initializes the
    // entire export group, including the box for saving them automatically.
    Lay(AddOptionsPage("tsDataExport", "Data Export", 4802, "document-export", 1111411, [&formats] { formats.Init(); }),
        Column{
            Group{"Data formats", Form{{"Integer format", New.Edit("edIntegerFormat", formats.IntegerFormat)},
                                       {"Float format", New.Edit("edFloatFormat", formats.FloatFormat)},
                                       {"Date format", New.Edit("edDateFormat", formats.DateFormat)},
                                       {"Time format", New.Edit("edTimeFormat", formats.TimeFormat)},
                                       {"DateTime format", New.Edit("edDateTimeFormat", formats.DateTimeFormat)},
                                       {"Currency format", New.Edit("edCurrencyFormat", formats.CurrencyFormat)},
                                       {"Boolean True", New.Edit("edBooleanTrue", formats.BooleanTrue)},
                                       {"Boolean False", New.Edit("edBooleanFalse", formats.BooleanFalse)},
                                       {"Null string", New.Edit("edNullString", formats.NullString)}}},
            New.Check("chAutoSaveFormat", "Auto save format strings", formats.AutoSaveFormat),
        });
}

} // namespace quillon
