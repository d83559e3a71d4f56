/*
 * Describes the tool commands in one table and turns its rows into actions of a window. A row
 * gives the action's name, its caption and icon, what it needs to be enabled, and for some
 * commands a handler. The helpers that make handlers answer an empty one when the window, route,
 * address or help topic behind it is absent. AddToolCommands prefers a handler registered under
 * the row's name, falls back on the row's own, and hides the action when both are empty. Windows
 * and routes must thus be registered before it runs, as a later registration does not bring a
 * hidden command back.
 */
#include "app/tool_commands.h"

#include "controls/kit.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "metadata/database/repository.h"
#include "server/app_consts.h"
#include "server/class_factory.h"
#include "server/sqlplus.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "shell/windows/tool_window.h"
#include "shell/windows/windows_manager.h"

namespace quillon {
namespace {

using THandler = std::function<void()>;

// Decides whether a command is enabled, not whether it is visible. AnyConnection and Connection
// differ when the active database is offline while another is connected: the first is met, the
// second is not.
enum class Needs { Nothing, Registration, AnyConnection, Connection, Catalog, Languages };

struct TToolCommand {
    // The key to a registered handler, and the name by which other code such as the start page
    // looks for the action. Renaming aSQLScript here alone would drop its link there.
    const char* Name;
    TActionInfo Info;
    Needs Need = Needs::Nothing;
    /// For a command that its folder does not register by name.
    THandler Handler{};
};

// Can be null, so whoever uses the result has to allow for that.
TOraDatabase* ActiveDatabase()
{
    return dmGlobal().GetActiveDatabase();
}

// Asked again whenever the enabling rule of an action is weighed, so it reads the present state
// and keeps nothing.
bool IsMet(Needs need)
{
    switch (need) {
    case Needs::Registration:
        return dmGlobal().GetDatabases().Count() > 0;
    case Needs::AnyConnection:
        return dmGlobal().GetDatabases().AnyConnected();
    case Needs::Connection:
    case Needs::Catalog: {
        // The rules of the commands are weighed often, and finding the active database walks the registrations.
        const TOraDatabase* database = ActiveDatabase();
        // The null test has to come first. Catalog asks for the connection and the privileges: an
        // active database that is connected without them meets Connection but not Catalog.
        return database && database->IsConnected() && (need == Needs::Connection || database->HasCatalogPrivileges);
    }
    case Needs::Languages:
        return !GetOraAppSettings().Preferences.Environment.Localization.Languages.IsEmpty();
    // Nothing ends here, and is met at any time.
    default:
        return true;
    }
}

// An empty handler stands for "not available". The handler is built before the test is looked at,
// so making one must have no effect of its own; what it does belongs in its body, which runs when
// the command is used.
THandler If(bool available, THandler handler)
{
    return available ? std::move(handler) : nullptr;
}

THandler Tool(WindowId tool, ToolWindowReuse reuse = ToolWindowReuse::SameDatabase)
{
    // Whether the window exists is settled while the table is built, but it is opened when the
    // command runs. By then this call has long returned, so the parameters are captured by copy.
    return If(ClassFactory().Has(tool), [=] { OpenDBToolWindow(tool, nullptr, reuse); });
}

THandler Dialog(WindowId dialog)
{
    // The dialog is created when the command runs, not with the table, so building the table opens
    // and allocates no dialog.
    return If(ClassFactory().Has(dialog), [=] { ClassFactory().Create(dialog)->ShowModal(); });
}

THandler Script(bool inNewWindow)
{
    // The route itself is not captured, as it is no local variable: the handler calls whatever the
    // route holds at that time. It must be set before the table is built, or the command is
    // hidden.
    return If(bool(routes::OpenSQLScriptWindow), [=] { routes::OpenSQLScriptWindow({}, inNewWindow); });
}

THandler WebPage(const QString& address)
{
    // The address is copied into the handler, which outlives the reference. An empty address hides
    // the command, so a product without a FAQ page has no FAQ entry.
    return If(!address.isEmpty(), [address] { OpenOnDesktop(address); });
}

THandler HelpTopic(int context)
{
    // The topic's file is looked for while the table is built, so a help topic that is not
    // installed by then leaves its command hidden.
    return If(!FindHelpTopicFile(context).isEmpty(), [context] { ShowHelpTopic(context); });
}

/// The list belongs to a registration, so it opens without a connection too.
void ShowToDoList()
{
    OpenToolWindowOfKind(WindowId::ToDo, ActiveDatabase(),
                         IsMet(Needs::AnyConnection) ? ToolWindowReuse::SameDatabase : ToolWindowReuse::AnyDatabase);
}

// Built anew at each call, as the handlers depend on what is registered at that moment. A row
// without a handler, such as aNewObject, relies on a command registered under its name and is
// hidden if there is none.
QList<TToolCommand> ToolCommands()
{
    using enum Needs;
    constexpr int ContentsTopic = 1000;
    constexpr int WhatsNewTopic = 1100;
    const TBaseManagerConsts& product = GetAppConsts().Program;
    return {
        {"aNewObject", {"New Object...", "document-new"}, Connection},
        {"aDuplObject", {"Duplicate Object...", "edit-duplicate"}, Connection},
        {"aCreateDB", {"Create Database", "db-database+new"}},
        {"aToDo",
         {"To-Do List", "view-task", "Ctrl+Shift+T"},
         Registration,
         If(ClassFactory().Has(WindowId::ToDo), ShowToDoList)},

        {"aSQLEditor", {"Show SQL Editor", "document-edit", "F12"}, AnyConnection, Tool(WindowId::SqlEditor)},
        {"aNewSQLEditor",
         {"New SQL Editor", "document-edit+new", "Shift+F12"},
         AnyConnection,
         Tool(WindowId::SqlEditor, ToolWindowReuse::None)},
        {"aQueryBuilder", {"Show Query Builder", "db-view"}, Connection, Tool(WindowId::QueryBuilder)},
        {"aNewQueryBuilder",
         {"New Query Builder", "db-view+new"},
         Connection,
         Tool(WindowId::QueryBuilder, ToolWindowReuse::None)},
        {"aSQLMonitor", {"SQL Monitor", "view-list-text", "Ctrl+Shift+M"}},
        {"aSQLScript", {"SQL Script", "text-x-script", "Ctrl+Shift+S"}, Nothing, Script(false)},
        {"aNewSQLScript", {"New SQL Script", "text-x-script+new", "Shift+F9"}, Nothing, Script(true)},
        {"aTNSEditor", {"Edit Local Naming Parameters", "network-server-database"}},
        {"aClientChecker", {"Client Checker...", "checkmark"}},
        {"aFindMetadata", {"Search in Metadata...", "edit-find", "Ctrl+Alt+F"}, AnyConnection},
        {"aExtractMetaData", {"Extract Database", "document-export"}, Registration},
        {"aDBCompare", {"Compare Databases", "view-split-left-right"}},
        {"aPrintMetadata", {"Print Metadata", "document-print"}, Connection, Tool(WindowId::PrintMetadata)},
        {"aHTMLReport", {"HTML Report", "text-html"}, Connection},
        {"aReportDesigner", {"Report Designer", "view-preview"}},
        {"aDepTree", {"Dependency Tree", "view-list-tree"}, Connection},
        {"aInstanceManager", {"Instance Manager", "network-server"}},
        {"aGrantManager", {"Grant Manager", "db-privilege"}, Connection},
        {"aVisualDD", {"Visual Database Designer", "view-grid"}, Connection, Tool(WindowId::Designer)},

        {"aShowDatabaseInfo", {"Database Information", "dialog-information"}, Connection},
        {"aDatabaseStatistics", {"Database Statistics", "view-statistics"}, Connection},
        {"aPLSQLProfiler", {"PL/SQL Profiler", "chronometer"}, Connection},
        {"aAdvancedStatsExpert", {"Advanced Statistics Wizard", "office-chart-bar"}},
        {"aTKProfWizard", {"TKProf Wizard...", "tools-wizard"}, Connection},
        {"aBackupDatabase", {"Backup Database", "document-save-all"}},
        {"aRestoreDatabase", {"Restore Database", "document-revert"}},
        {"aFlashback", {"Flashback", "view-history"}, Connection},
        {"aJobManager", {"Job Manager", "view-calendar-tasks"}, Catalog},
        {"aTruncate", {"Truncate Table/Cluster...", "db-table+drop"}},
        {"aRecompileInvalidObjects", {"Recompile Invalid Objects", "run-build"}, Connection},
        {"aEnableDisableConstraints", {"Enable/Disable Constraints...", "object-locked"}},
        {"aRunSQLPlus", {"Run SQLPlus", "dialog-scripts"}, Nothing, [] { RunSQLPlus(ActiveDatabase()); }},

        {"aEnvOpt",
         {"Environment Options...", "configure"},
         Nothing,
         If(bool(routes::ShowEnvironmentOptions), [] { routes::ShowEnvironmentOptions(-1); })},
        {"aEditorOpt", {"Editor Options...", "format-text-code"}, Nothing, Dialog(WindowId::EditorOptionsDialog)},
        {"aVisualOptions", {"Visual Options...", "color-management"}},
        {"aFindOption", {"Find Option...", "edit-find"}},
        {"aExtTools", {"External Tools...", "system-run"}},
        {"aKeyTempl", {"Keyboard Templates...", "input-keyboard"}},
        {"aTemplates", {"Object Templates...", "document-new-from-template"}},
        {"aSaveSettings", {"Save Settings...", "document-save"}},
        {"aSelectLanguage", {"Select Program Language...", "languages"}, Languages},

        {"aTipOfTheDay", {"Tip of the Day", "help-hint"}},
        {"aWhatsNew", {"What's New", "help-whatsthis"}, Nothing, HelpTopic(WhatsNewTopic)},
        {"aContents", {"&Contents", "help-contents"}, Nothing, HelpTopic(ContentsTopic)},
        {"aDownloads", {"Download User's Manuals and Languages", "download"}, Nothing, WebPage(product.DownloadURL)},
        {"aHomePage", {"Quillon Home Page", "go-home"}, Nothing, WebPage(product.HomePageURL)},
        {"aBugReports", {"Send Bug Reports", "tools-report-bug"}, Nothing, WebPage(product.BugReportURL)},
        {"aOnlineDocs", {"Online Documentation", "globe"}, Nothing, WebPage(product.DocumentationURL)},
        {"aFAQ", {"FAQ", "question"}, Nothing, WebPage(product.FaqURL)},
    };
}

} // namespace

void AddToolCommands(TControlHost& window)
{
    for (const auto& [name, info, need, builtIn] : ToolCommands()) {
        // Added even when it turns out to have no handler, so that a search by name finds a hidden
        // action rather than none.
        TAction* action = window.Actions()->Add(name, info);
        // Comes before the row's own handler: a command registered as aSQLEditor would replace the
        // one that the table makes with Tool.
        const THandler registered = ClassFactory().Command(name);
        if (!registered && !builtIn) {
            action->setVisible(false);
            continue;
        }
        window.WhenExecuted(action, registered ? registered : builtIn);
        // `need` is copied because the table is a temporary that is gone after the loop, while the
        // rule is asked for as long as the action is in use.
        window.EnableWhen(action, [need = need] { return IsMet(need); });
    }
}

} // namespace quillon
