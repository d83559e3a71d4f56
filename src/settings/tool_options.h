/*
 * Forms a tree of settings groups, in which an option is given its group, a name and usually a
 * default right where it is declared. The Base structs hold the general options, and the TOra
 * structs derive from them to add options or to change an inherited default in their constructor.
 * TBaseToolOptions gathers the groups as named subgroups, and TOraToolOptions extends it at the
 * root, so a setting is reached from there through its subgroup. GetSQLPlusConsolePath is the one
 * getter here that may also write an option.
 */
#pragma once

// The options of the explorer, the editors and the tools.

#include "foundation/query_modes.h"
#include "settings/data_export_options.h"
#include "settings/designer_options.h"
#include "settings/normalizers.h"
#include "settings/query_builder_options.h"
#include "settings/report_options.h"
#include "sqltext/script/script_options.h"

namespace quillon {

/// What the SQL assistant shows of an object.
QUILLON_ENUM(TEnvTableDetails, tdFields, tdIndices, tdForeignKeys, tdStatus, tdComment, tdDDL, tdChecks, tdTriggers,
             tdRules, tdPrimaryKeys, tdUnique);
QUILLON_ENUM(TEnvObjDetails, odDDL, odComment);

// The quoted string is the name of the option within its group, independent of the C++ member.
// Renaming the member alone leaves that name as it was, while editing the string gives the option
// another name.
struct TBaseDBExplorerOptions : TSettingsGroup {
    Option<bool> ShowHosts{this, "ShowHosts", true};
    Option<bool> ShowTableSubobjs{this, "ShowTableSubobjs", false};
    // Takes one of the eleven TEnvTableDetails values. TOraDBExplorerOptions uses the same
    // enumeration for views, procedures and functions, so a change to it reaches four options.
    Option<TEnvTableDetails> TableDetails{this, "TableDetails", TEnvTableDetails::tdFields};
    Option<TEnvObjDetails> ObjDetails{this, "ObjDetails", TEnvObjDetails::odDDL};
    Option<bool> ShowDefPort{this, "ShowDefPort", false};
    Option<bool> ShowExplTabRootNode{this, "ShowExplTabRootNode", false};
    Option<int> RecentCount{this, "RecentCount", 10};
    Option<bool> RenameInPlace{this, "RenameInPlace", false};
    Option<bool> SortByAliases{this, "SortByAliases", false};
    Option<bool> RefreshOnShowInSQLAssistant{this, "RefreshOnShowInSQLAssistant", true};
    Option<bool> SearchByCategory{this, "SearchByCategory", false};
    Option<bool> UseCaseSensitiveSearch{this, "UseCaseSensitiveSearch", false};
    Option<bool> ShowHint{this, "ShowHint", true};
    Option<bool> AutoExpandNavigationPane{this, "AutoExpandNavigationPane", true};
    Option<bool> SearchInCollapsedNodes{this, "SearchInCollapsedNodes", true};
};

struct TOraDBExplorerOptions : TBaseDBExplorerOptions {
    // The base part is complete before this body runs, so the option already exists with a default
    // of true, and SetDefault turns that into false for Oracle. Declaring a second option of the
    // same name here would hide the base member instead of changing it.
    TOraDBExplorerOptions() { RefreshOnShowInSQLAssistant.SetDefault(false); }

    Option<bool> ShowViewSubobjs{this, "ShowViewSubobjs", false};
    Option<bool> ShowPackageSubobjs{this, "ShowPackageSubobjs", false};
    // Views, procedures and functions have their own choice, separate from TableDetails, and start
    // with the fields as tables do.
    Option<TEnvTableDetails> ViewDetails{this, "ViewDetails", TEnvTableDetails::tdFields};
    Option<TEnvTableDetails> ProcedureDetails{this, "ProcedureDetails", TEnvTableDetails::tdFields};
    Option<TEnvTableDetails> FunctionDetails{this, "FunctionDetails", TEnvTableDetails::tdFields};
};

struct TBaseTableEditorOptions : TSettingsGroup {
    Option<bool> OpenFieldsTab{this, "OpenFieldsTab", true};
    Option<bool> ShowObjExplorer{this, "ShowObjExplorer", true};
    Option<bool> DoNotRecCount{this, "DoNotRecCount", false};
};

struct TOraTableEditorOptions : TBaseTableEditorOptions {
    // Changes the inherited default from true to false; the other two options keep the defaults of
    // the base.
    TOraTableEditorOptions() { ShowObjExplorer.SetDefault(false); }
};

struct TBaseSQLEditorOptions : TSettingsGroup {
    Option<bool> AlwaysSaveFavorite{this, "AlwaysSaveFavorite", false};
    Option<bool> ExplainQuery{this, "ExplainQuery", false};
    Option<bool> FetchAll{this, "FetchAll", false};
    Option<bool> ShowEachResult{this, "ShowEachResult", true};
    Option<bool> QueryResultsOnSameTab{this, "QueryResultsOnSameTab", false};
    Option<bool> ShowStrPlan{this, "ShowStrPlan", false};
    // TBaseSQLScriptOptions has an option of the same name. The two belong to different groups,
    // SQLEditor and SQLScript, so setting one does not change the other.
    Option<bool> ExecuteSelText{this, "ExecuteSelText", true};
    Option<bool> DontLogQueriesWithError{this, "DontLogQueriesWithError", true};
    Option<bool> SQLEditorKeepContents{this, "SQLEditorKeepContents", true};
    /// Where the search for a free name of a stored query starts.
    Option<int> NextTabRegName{this, "NextTabRegName", 1};
    Option<bool> RefreshDBExplorer{this, "RefreshDBExplorer", false};
    Option<bool> SameQueriesForAllDb{this, "SameQueriesForAllDb", false};

    // Turns the negative option round for callers that ask whether to log. With the default of
    // true in DontLogQueriesWithError this returns false, so failed queries stay out of the log
    // until the user changes it.
    bool GetLogFailedQueries() const { return !DontLogQueriesWithError; }
};

struct TOraSQLEditorOptions : TBaseSQLEditorOptions {
    // Separate from the inherited SQLEditorKeepContents: the names differ, so both exist side by
    // side in this group, each with a default of true. Code has to read the one it means.
    Option<bool> KeepContents{this, "KeepContents", true};
    Option<bool> DBMSOutput{this, "DBMSOutput", true};
};

struct TBaseSQLScriptOptions : TSettingsGroup {
    Option<bool> ParseSQL{this, "ParseSQL", true};
    Option<bool> MsgWhenDone{this, "MsgWhenDone", true};
    Option<bool> ExecuteSelText{this, "ExecuteSelText", true};
    Option<bool> NotClearErrorsOnExecSelText{this, "NotClearErrorsOnExecSelText", true};
    // One option holds a whole TBaseScriptOptions value, with DefaultScriptOptions as its default,
    // where the neighbours hold a single flag.
    Option<TBaseScriptOptions> BatchOptions{this, "BatchOptions", DefaultScriptOptions};
    Option<bool> RegisterDatabases{this, "RegisterDatabases", true};
    Option<bool> DisableLexer{this, "DisableLexer", false};
};

struct TOraSQLScriptOptions : TBaseSQLScriptOptions {
    Option<bool> DBMSOutput{this, "DBMSOutput", true};
};

// The order matters, because TSQLMonitorOptions builds its default from raw bits. 0x3FF has the
// ten lowest bits set, 0 to 9, and sqlmExecute is the tenth enumerator, with the value 9. An
// operation inserted before it would push sqlmExecute out of that default, so new ones belong at
// the end.
QUILLON_ENUM(TSQLMonitorOperation, sqlmConnect, sqlmCreate, sqlmDrop, sqlmDialect, sqlmDisconnect, sqlmBegin,
             sqlmCommit, sqlmRollback, sqlmShow, sqlmExecute, sqlmCommitRetaining, sqlmRollbackRetaining, sqlmPrepare,
             sqlmFetchRecord, sqlmServiceOperations, sqlmGetRecCount, sqlmSavePoint);
using TSQLMonitorOperations = EnumSet<TSQLMonitorOperation>;

struct TSQLMonitorOptions : TSettingsGroup {
    /// By default those up to sqlmExecute.
    Option<TSQLMonitorOperations> SQLMonitorOperations{this, "SQLMonitorOperations",
                                                       TSQLMonitorOperations::FromBits(0x3FF)};
    Option<bool> ShowTime{this, "ShowTime", true};
    Option<bool> LogSQLEvents{this, "LogSQLEvents", false};
    Option<QString> SQLLogFile{this, "SQLLogFile"};
    Option<bool> ClearSQLLog{this, "ClearSQLLog", false};
    /// In KB.
    Option<int> SQLLogLimit{this, "SQLLogLimit", 50};
    Option<bool> OnTop{this, "OnTop", false};
};

// Differs from its base in nothing but the default of SQLMonitorOperations, which the constructor
// narrows from ten operations to six.
struct TOraSQLMonitorOptions : TSQLMonitorOptions {
    TOraSQLMonitorOptions();
};

/// The frame that compares two texts.
struct TDiffFrameOptions : TSettingsGroup {
    Option<bool> ScrollSynchronizing{this, "ScrollSynchronizing", true};
    Option<TColor> DiffLinesColor{this, "DiffLinesColor", TColor(0xFFFFCC)};
    Option<TColor> DiffFontColor{this, "DiffFontColor", clWhite};
    Option<TColor> AddedLinesColor{this, "AddedLinesColor", TColor(0xCCCCCC)};
    Option<TColor> AddedFontColor{this, "AddedFontColor", clBlack};
    Option<TColor> AdditionalLinesColor{this, "AdditionalLinesColor", TColor(0xCCFFFF)};
    Option<TColor> AdditionalFontColor{this, "AdditionalFontColor", clBlack};
    Option<TColor> DeletedLinesColor{this, "DeletedLinesColor", TColor(0x9999FF)};
    Option<TColor> DeletedFontColor{this, "DeletedFontColor", clWhite};
};

struct TBaseProjectOptions : TSettingsGroup {
    // The initializer runs whenever a group is constructed, so the default follows the documents
    // folder and product title found at that moment. It can call a function declared further down
    // because member initializers see the complete class.
    Option<QString, AsFolder> ProjectDir{this, "ProjectDir", DefaultProjectDir()};

    // Static, since it is called while the group is still being constructed and must not depend on
    // its members. The result ends with a slash.
    static QString DefaultProjectDir();
};

// Declares no options itself; TOraToolOptions holds it as the ObjEditors subgroup.
struct TOraObjEditorsOptions : TSettingsGroup {};

QUILLON_ENUM(TEncTransactConfirm, tcCommit, tcRollback);

// Although this is the base, its explorer, table editor, SQL editor, script and monitor subgroups
// are of the TOra types. Code that knows just TBaseToolOptions therefore already gets the Oracle
// defaults, for example false for RefreshOnShowInSQLAssistant.
struct TBaseToolOptions : TSettingsGroup {
    /// A new tool window opens for the explorer's database, not for that of the focused window.
    Option<bool> ActiveDatabaseFromDBExplorer{this, "ActiveDatabaseFromDBExplorer", false};
    SubGroup<TOraDBExplorerOptions> DBExplorer{this, "DBExplorer"};
    SubGroup<TOraTableEditorOptions> TableEditor{this, "TableEditor"};
    SubGroup<TOraSQLEditorOptions> SQLEditor{this, "SQLEditor"};
    SubGroup<TOraSQLScriptOptions> SQLScript{this, "SQLScript"};
    SubGroup<TOraSQLMonitorOptions> SQLMonitor{this, "SQLMonitor"};
    SubGroup<TDiffFrameOptions> DiffFrame{this, "DiffFrame"};
    SubGroup<TBaseDataExportOptions> DataExport{this, "DataExport"};
    SubGroup<TOraQueryBuilderOptions> QueryBuilder{this, "QueryBuilder"};
    SubGroup<TBaseVDDOptions> VDD{this, "VDD"};
    Option<int> HistItemNumInDepTree{this, "HistItemNumInDepTree", 20};
    SubGroup<TBaseReportOptions> Reports{this, "Reports"};
    Option<bool> ShowSubObjectsInDepTree{this, "ShowSubObjectsInDepTree", true};
    /// True for icons.
    Option<bool> SelectObjectViewStyle{this, "SelectObjectViewStyle", false};
    Option<bool> ShowConnectedDBs{this, "ShowConnectedDBs", false};
    Option<bool> AllowParams{this, "AllowParams", true};
    Option<bool> WordWrapDesc{this, "WordWrapDesc", false};
    /// A closing editor takes TransactDefaultAction without asking.
    Option<bool> DisableTransactConfirm{this, "DisableTransactConfirm", true};
    // Not the same option as ExpandDependencies in TOraToolOptions. Both start as true, but they
    // have different names and are set independently.
    Option<bool> ExpandDepends{this, "ExpandDepends", true};
    Option<bool> ShowEmptyDependencyCategories{this, "ShowEmptyDependencyCategories", false};
    Option<bool> DepTreeRootInView{this, "DepTreeRootInView", true};
    Option<TDependencyType> DepTreeViewStyle{this, "DepTreeViewStyle", TDependencyType::dtBoth};
    // Works together with DisableTransactConfirm. Since that is true by default and this is
    // tcCommit, an editor closed under the default settings commits its open transaction without a
    // question.
    Option<TEncTransactConfirm> TransactDefaultAction{this, "TransactDefaultAction", TEncTransactConfirm::tcCommit};
    Option<bool> ShowDepsFromOtherDB{this, "ShowDepsFromOtherDB", false};
    SubGroup<TBaseProjectOptions> Project{this, "Project"};
};

struct TOraToolOptions : TBaseToolOptions {
    Option<bool> ConnectedDBInMenus{this, "ConnectedDBInMenus", false};
    Option<bool> UseTransactions{this, "UseTransactions", false};
    Option<bool> FillServerLists{this, "FillServerLists", true};
    SubGroup<TOraObjEditorsOptions> ObjEditors{this, "ObjEditors"};
    Option<bool> ExpandDependencies{this, "ExpandDependencies", true};
    /// Add ROWID to simple queries, so that their results can be edited.
    Option<bool> AddRowidToQuery{this, "AddRowidToQuery", true};
    /// "1" or "0" for each database alert.
    Option<QString> MonitoringAlerts{this, "MonitoringAlerts", QString(255, u'1')};
    // Starts without a path and is filled by GetSQLPlusConsolePath when that finds a program. Read
    // it through that method, as the option itself may still be empty.
    Option<QString> SQLPlusConsolePath{this, "SQLPlusConsolePath"};
    Option<bool> AsyncExec{this, "AsyncExec", true};

    /// The stored path. While that is empty, the program of the Oracle home is stored, if the home has one.
    QString GetSQLPlusConsolePath(const QString& oracleHome = qEnvironmentVariable("ORACLE_HOME"));
};

} // namespace quillon
