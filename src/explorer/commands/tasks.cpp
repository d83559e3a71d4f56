/*
 * Registers the explorer's commands that start tools, run statements or write SQL text for the
 * focused or selected nodes, and fills the menus that offer them. The constructor adds the actions
 * once, by name, and settles there whether those that depend on a tool are visible; the predicates
 * given to Bind decide whether they are enabled. BuildTasksMenu works for the focused node: it
 * takes the names that TasksOf lists for the node's kind and links the actions found under them.
 * The name is the only tie between the two, so an action renamed in one place must be renamed in
 * the other.
 */
#include "explorer/commands/tasks.h"

#include "explorer/base_explorer.h"
#include "foundation/text.h"
#include "metadata/core/item.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "server/explorer_routes.h"
#include "server/server.h"
#include "server/sqlplus.h"
#include "server/statement_texts.h"
#include "shell/global_data.h"
#include "shell/windows/tool_window.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quillon {
namespace {

using enum ObjectKind;
namespace to = routes::explorer;

// Registration is met by a node that belongs to a database at all, Connection only by what
// GetConnectedDatabase returns. Backup and Extract ask for the first, so they stay enabled while
// the database is not connected.
enum class Needs { Registration, Connection };

/// A command that starts a tool on the focused node's database.
struct TToolCommand {
    const char* Name;
    TActionInfo Info;
    // Points at the route variable instead of copying its value: a call reads what the variable
    // holds at that moment, and the address serves to recognise a tool, as the test for ImportData
    // does.
    const TObjectsRoute* Route;
    /// The kinds of objects that it is for; none for the database as a whole.
    QList<ObjectKind> Kinds{};
    /// The main window's command that does the same for the active database.
    const char* MainCommand = "";
    Needs Need = Needs::Connection;
};

// Rows may share a route and differ in their kinds. GatherStatistics stands here four times:
// without kinds it is called with an empty list of objects, with Schema, Table or Index it gets
// the selection.
QList<TToolCommand> ToolCommands()
{
    // clang-format off
    return {
        {"aShowDatabaseInfo", {"Database Information", "dialog-information"}, &to::ShowDatabaseInfo, {}, "aShowDatabaseInfo"},
        {"aDatabaseStatistics", {"Database Statistics", "view-statistics"}, &to::ShowDatabaseStatistics, {}, "aDatabaseStatistics"},
        {"aExtractDB", {"Extract Database...", "document-export"}, &to::ExtractDatabase, {}, "aExtractMetaData", Needs::Registration},
        {"aHtmlReport", {"HTML Report...", "text-html"}, &to::ShowHtmlReport, {}, "aHTMLReport"},
        {"aSearchMetadata", {"Search in Metadata", "edit-find"}, &to::SearchMetadata, {}, "aFindMetadata"},
        {"aBackup", {"Backup Database", "document-save-all"}, &to::BackupDatabase, {}, "aBackupDatabase", Needs::Registration},
        {"aRestore", {"Restore Database", "document-revert"}, &to::RestoreDatabase, {}, "aRestoreDatabase", Needs::Registration},
        {"aJobManager", {"Job Manager", "view-calendar-tasks"}, &to::ShowJobManager, {}, "aJobManager"},
        {"aRecompileInvalidObjects", {"Recompile Invalid Objects", "run-build"}, &to::RecompileObjects, {}, "aRecompileInvalidObjects"},
        {"aEditTNS", {"Edit Local Naming Parameters", "network-server-database"}, &to::EditTnsNames, {}, "aTNSEditor", Needs::Registration},
        {"aEditSQLNET", {"Edit Profile Parameters", "network-server"}, &to::EditSqlNet, {}, "", Needs::Registration},
        {"aGatherDBStats", {"Gather Statistics for DB", "office-chart-bar"}, &to::GatherStatistics},
        {"aDeleteDBStats", {"Delete DB Statistics", "office-chart-bar+drop"}, &to::DeleteStatistics},
        {"aGatherSchemaStats", {"Gather Statistics for Schema", "office-chart-bar"}, &to::GatherStatistics, {Schema}},
        {"aDeleteSchemaStats", {"Delete Schema Statistics", "office-chart-bar+drop"}, &to::DeleteStatistics, {Schema}},
        {"aGatherTableStats", {"Gather Statistics for Table", "office-chart-bar"}, &to::GatherStatistics, {Table}},
        {"aDeleteTableStats", {"Delete Statistics", "office-chart-bar+drop"}, &to::DeleteStatistics, {Table}},
        {"aGatherIndexStats", {"Gather Statistics for Index", "office-chart-bar"}, &to::GatherStatistics, {Index}},
        {"aDeleteIndexStats", {"Delete Statistics", "office-chart-bar+drop"}, &to::DeleteStatistics, {Index}},
        {"aEnableDisableConstraints", {"Enable/Disable Constraints...", "object-locked"}, &to::EnableDisableConstraints, {Database, Table}},
        {"aTruncateTable", {"Truncate Table...", "db-table+drop"}, &to::Truncate, {Table}},
        {"aTruncateCluster", {"Truncate Cluster...", "db-cluster+drop"}, &to::Truncate, {Cluster}},
        {"aObjProps", {"Table Properties", "document-properties"}, &to::ShowTableProperties, {Table}},
        {"aExportData", {"Export Data...", "document-export"}, &to::ExportData, {Table, View}},
        {"aExportAsInsert", {"Export Data as SQL Script...", "text-x-script"}, &to::ExportAsInsert, {Table, View}},
        {"aImportData", {"Import Data...", "document-import"}, &to::ImportData, {Table, View}},
    };
    // clang-format on
}

/// The entries of "Tasks"; an empty name begins a group.
QStringList TasksOf(const TExplorerObject& object)
{
    // Only the command that changes the present state is offered: an enabled trigger gets
    // aDisableTrigger, a disabled one aEnableTrigger. Both actions are enabled for either state,
    // so the choice is made here alone.
    const QString toggle = object.IsEnabled ? "aDisableTrigger" : "aEnableTrigger";
    switch (object.Kind) {
    case Database:
        return {"aDatabaseStatistics",
                "aExtractDB",
                "",
                "aGatherDBStats",
                "aDeleteDBStats",
                "",
                "aGrantManager",
                "aPrintMetadata",
                "aHtmlReport",
                "aToDoList",
                "",
                "aBackup",
                "aRestore",
                "",
                "aJobManager",
                "aRecompileInvalidObjects",
                "aEnableDisableConstraints"};
    case Table:
        return {"aGatherTableStats", "aDeleteTableStats", "", "aTruncateTable", "aEnableDisableConstraints", "",
                "aDepTree"};
    case Index:
        return {"aGatherIndexStats", "aDeleteIndexStats", "", "aDepTree"};
    case Procedure:
    case Function:
        return {"aCompileWithDebugInfo", "aRecompileDependency", "aDebug"};
    case Trigger:
        return {toggle, "aCompileWithDebugInfo", "aRecompileDependency", "", "aDepTree"};
    case DatabaseTrigger:
        return {toggle, "", "aDepTree"};
    case Schema:
        return {"aGatherSchemaStats", "aDeleteSchemaStats", "", "aDepTree"};
    case Package:
    case PackageBody:
    case ObjectTypeBody:
    case ObjectType:
        return {"aCompileWithDebugInfo", "aRecompileDependency"};
    case Cluster:
        return {"aTruncateCluster", "", "aDepTree"};
    // A kind without a case has no tasks; BuildTasksMenu then adds nothing, and HideIfEmpty takes
    // the whole menu away.
    default:
        return {};
    }
}

// Sets the visibility both ways, so a menu hidden for one node comes back for the next. Links that
// are present but hidden count as none. Call it after the menu has been filled.
void HideIfEmpty(QMenu* menu)
{
    menu->menuAction()->setVisible(
        std::ranges::any_of(LinksOf(menu).All(), [](const TBarLink& link) { return link.Item->isVisible(); }));
}

// A database gives its name whatever statement is asked for. For other objects the text may be
// empty, and it must stay empty, because FillScriptMenus takes that as "no script".
QString GetNodeText(const TExplorerObject& object, ObjectStatement statement)
{
    if (object.Kind == Database)
        return *object.Database()->Name;
    const QString text = GetObjectSQLText(object, statement);
    // The comparison relies on the order in which ObjectStatement declares its values: Create and
    // what follows it count as scripts, what stands before it does not.
    const bool isScript = statement >= ObjectStatement::Create && !text.isEmpty();
    // Scripts end with a line break, so that text put after them starts on a new line. One that
    // already ends with a line feed is left alone, which avoids a blank line.
    return isScript && !text.endsWith(u'\n') ? text + CrLf : text;
}

// An object node gives "{caption: name}"; other nodes also name their database, as in
// "{host\database - caption: name}". The node must belong to a database, since the reference is
// taken for both forms; the action's "registered" condition sees to that.
QString GetUserItemText(const TTreeNode& node)
{
    const TOraDatabase& database = *ObjectOf(&node).Database();
    const QString item = GetKindSingularCaption(node.Kind()) + ": " + ObjectOf(&node).Name;
    return u'{' + (IsObjectNode(&node) ? item : Format("%s\\%s - %s", *database.Host, *database.Name, item)) + u'}';
}

} // namespace

// An argument without a name stands for the result of a function: its type goes to the result and
// it gets no variable. With an unnamed NUMBER and an argument P, the variables hold one entry for
// P, led by a colon, and the result is "NUMBER". For a procedure the result stays empty. The
// overload with three parameters then composes the block.
QString BuildDebugScript(const TExplorerObject& routine, const QList<TRoutineArgument>& arguments)
{
    QStringList variables;
    QString result;
    for (const TRoutineArgument& argument : arguments) {
        if (argument.Name.isEmpty())
            result = argument.Type;
        else
            variables << u':' + QuoteQualifiedName(argument.Name);
    }
    return BuildDebugScript(routine.GetQualifiedName(), variables, result);
}

// The menus are made before the body runs, because AddCreateFromTable links its actions into one
// of them at once. The other three stay empty until BuildTasksMenu is called.
TTaskCommands::TTaskCommands(TfmBaseDBExplorer& explorer)
    : TExplorerPart(explorer),
      bsiTasks(MakeControl<QMenu>(&explorer, "bsiTasks", "Tasks")),
      bsiCreateFromTable(MakeControl<QMenu>(&explorer, "bsiCreateFromTable", "Create From Table")),
      bsiScriptToNewSQLEditor(MakeControl<QMenu>(&explorer, "bsiScriptToNewSQLEditor", "Script to New SQL Editor")),
      bsiScriptToCipboard(MakeControl<QMenu>(&explorer, "bsiScriptToCipboard", "Script to Clipboard"))
{
    AddToolCommands();
    AddStatementCommands();
    AddCreateFromTable();
}

void TTaskCommands::AddToolCommands()
{
    // Availability is a plain value, read once at this point: a route that is set only after the
    // explorer was built leaves its action hidden. The enabled predicate is handed on as a
    // function instead, to be asked again as the focus moves.
    const auto add = [this](const char* name, const TActionInfo& info, bool available, auto enabled, auto handler) {
        TAction* action = Actions()->Add(name, info);
        action->setVisible(available);
        Bind(action, enabled, handler);
    };
    for (const TToolCommand& tool : ToolCommands()) {
        const std::function<void()> mainCommand = ClassFactory().Command(tool.MainCommand);
        // The tool is captured by copy, since the list it comes from is gone after the loop while
        // the action lives on. Both database branches yield a pointer that must not be null. A
        // tool without kinds accepts any node of such a database, and importing is refused for
        // internal objects although exporting them is not.
        const auto enabled = [this, tool] {
            const TExplorerObject& object = m_explorer.GetFocusedDescriptor();
            return (tool.Need == Needs::Connection ? m_explorer.GetConnectedDatabase() : object.Database())
                   && (tool.Kinds.isEmpty() || tool.Kinds.contains(object.Kind))
                   && !(tool.Route == &to::ImportData && IsInternalObject(object));
        };
        add(tool.Name, tool.Info, *tool.Route || mainCommand, enabled, [this, tool, mainCommand] {
            // The tool's own route takes precedence over the main window's command. An empty list
            // of objects tells it to work on the database as a whole.
            if (*tool.Route)
                return (*tool.Route)(*FocusedDatabase(),
                                     tool.Kinds.isEmpty() ? QList<TExplorerObject>() : m_explorer.GetSelectedObjects());
            // The main window's command takes no database and works on the active one, so the
            // focused database has to become active first.
            dmGlobal().SetActiveDatabase(FocusedDatabase());
            mainCommand();
        });
    }

    const auto connected = [this] { return m_explorer.GetConnectedDatabase() != nullptr; };
    const auto registered = [this] { return FocusedDatabase() != nullptr; };
    // Makes a predicate from a test of the kind. The inner lambda copies the function pointer,
    // because the parameter no longer exists when the action is updated. IsDatabaseObject comes
    // first, so the trait is asked only about nodes that show a database object.
    const auto having = [this](bool (*trait)(ObjectKind)) {
        return [this, trait] { return IsDatabaseObject(FocusedNode()) && trait(FocusedNode()->Kind()); };
    };
    add("aGrants", {"Grants for Object...", "db-privilege"}, bool(routes::ShowGrantManager), having(KindHasGrants),
        [this] { routes::ShowGrantManager(FocusedObject()); });
    // The kind None makes a descriptor that carries the database but no object, unlike aGrants,
    // which passes the focused object.
    add("aGrantManager", {"Grant Manager", "db-privilege"}, bool(routes::ShowGrantManager), connected, [this] {
        routes::ShowGrantManager({FocusedDatabase(), None});
    });
    add("aDepTree", {"Dependency Tree", "view-list-tree"}, bool(routes::ShowDependencyTree),
        having(KindHasDependencies), [this] { routes::ShowDependencyTree(FocusedObject()); });
    add("aPrintMetadata", {"Print Metadata", "document-print"}, ClassFactory().Has(WindowId::PrintMetadata), connected,
        [this] { OpenDBToolWindow(WindowId::PrintMetadata, FocusedDatabase()); });
    add("aToDoList", {"To-Do List", "view-task"}, ClassFactory().Has(WindowId::ToDo), registered,
        [this] { OpenDBToolWindow(WindowId::ToDo, FocusedDatabase()); });
    add("aRunSQLPlus", {"Run SQL*Plus", "dialog-scripts"}, true, registered, [this] { RunSQLPlus(FocusedDatabase()); });
    add("aCopyUserItemToClipboard", {"Copy User Item to Clipboard", "edit-copy", "Ctrl+C"}, true, registered,
        [this] { QGuiApplication::clipboard()->setText(GetUserItemText(*FocusedNode())); });
}

void TTaskCommands::AddStatementCommands()
{
    const auto onTrigger = [this] {
        return FocusedObject().Kind == Trigger || FocusedObject().Kind == DatabaseTrigger;
    };
    // Shared by compiling with debug info and by debugging: both want a focused object that is
    // valid. Only the focused one is tested here, not the rest of the selection.
    const auto onValid = [this] { return IsDatabaseObject(FocusedNode()) && FocusedObject().IsValid; };
    Bind(Actions()->Add("aEnableTrigger", {"Enable Trigger", "db-trigger+ok"}), onTrigger,
         [this] { SetSelectedTriggersState("ENABLE"); });
    Bind(Actions()->Add("aDisableTrigger", {"Disable Trigger", "db-trigger+disabled"}), onTrigger,
         [this] { SetSelectedTriggersState("DISABLE"); });
    Bind(Actions()->Add("aCompileWithDebugInfo", {"Compile with debug info", "run-build"}), onValid, [this] {
        QStringList statements;
        for (const TExplorerObject& object : m_explorer.GetSelectedObjects())
            statements << BuildCompileDebugStatements(object);
        RunScript(statements);
    });

    // Stays enabled for a valid object too, since RecompileDependency sorts out the selection
    // itself and shows a message when nothing is left.
    TAction* recompile = Actions()->Add("aRecompileDependency", {"Recompile dependency", "view-refresh"});
    recompile->setVisible(bool(to::RecompileObjects));
    Bind(
        recompile, [this] { return IsDatabaseObject(FocusedNode()); }, [this] { RecompileDependency(); });
    TAction* debug = Actions()->Add("aDebug", {"Debug", "debug-run"});
    debug->setVisible(bool(to::DebugScript));
    Bind(debug, onValid, [this] {
        to::DebugScript(FocusedObject(), BuildDebugScript(FocusedObject(), ReadRoutineArguments(FocusedObject())));
    });
}

void TTaskCommands::AddCreateFromTable()
{
    using enum ObjectStatement;
    // The kind says what is created, the statement what its text is built from: aCreateFuncCount
    // creates a Function from SelectInto, aCreateViewFromTable a View from Select.
    const std::tuple<const char*, const char*, ObjectKind, ObjectStatement> entries[] = {
        {"aCreateViewFromTable", "View", View, Select},
        {"aCreateProcSelectFromTable", "Select", Procedure, Select},
        {"aCreateProcInsertFromTable", "Insert", Procedure, Insert},
        {"aCreateProcUpdateFromTable", "Update", Procedure, Update},
        {"aCreateProcDeleteFromTable", "Delete", Procedure, Delete},
        {"aCreateFuncCount", "Return Count", Function, SelectInto},
        {"aCreateFuncCursor", "Cursor", Function, Cursor}};
    for (const auto& [name, caption, kind, statement] : entries) {
        TAction* action = Actions()->Add(name, {caption, KindIcon(kind, KindAction::New)});
        action->setVisible(ClassFactory().CanCreateObject(kind));
        LinksOf(bsiCreateFromTable).Add(action);
        Bind(
            action, [this] { return FocusedObject().Kind == Table; },
            [this, kind = kind, statement = statement] {
                // The new object belongs to the table's owner and gets no name yet; only its text
                // is prepared from the table.
                const TExplorerObject table = FocusedObject();
                ClassFactory().CreateObject(
                    kind,
                    {*table.Database(), table.Owner, {}, TStatementTexts(table).BuildTextFromTable(kind, statement)});
            });
    }
}

// Must run again whenever another node is focused, as the links of the previous one are replaced
// here. Hidden actions and names that Find does not know are skipped, disabled actions are kept.
void TTaskCommands::BuildTasksMenu()
{
    TBarLinks& links = LinksOf(bsiTasks);
    links.Clear();
    bool beginsGroup = false;
    for (const QString& name : TasksOf(FocusedObject())) {
        // The flag stays raised until an action is really added, so skipped entries leave no
        // doubled separators. If aBackup and aRestore are hidden, the empty names before and after
        // them both raise it, and aJobManager begins a single group.
        beginsGroup |= name.isEmpty();
        if (TAction* action = name.isEmpty() ? nullptr : Actions()->Find(name); action && action->isVisible())
            links.Add(action, std::exchange(beginsGroup, false));
    }
    // The script menus have to be filled before the loop below judges whether they are empty.
    FillScriptMenus();
    for (QMenu* menu : {bsiTasks, bsiCreateFromTable, bsiScriptToNewSQLEditor, bsiScriptToCipboard})
        HideIfEmpty(menu);
    // This menu keeps the links from the constructor, so being empty cannot hide it for other
    // kinds. The test stands after the loop, which would otherwise show the menu again.
    if (FocusedObject().Kind != Table)
        bsiCreateFromTable->menuAction()->setVisible(false);
}

void TTaskCommands::FillScriptMenus()
{
    using enum ObjectStatement;
    // Clearing comes before the early return; otherwise a folder or an unconnected database would
    // keep the entries of the node focused before.
    LinksOf(bsiScriptToNewSQLEditor).Clear();
    LinksOf(bsiScriptToCipboard).Clear();
    // A copy, because the buttons keep the object and are clicked later, when the focus may have
    // changed.
    const TExplorerObject object = FocusedObject();
    if (!m_explorer.GetConnectedDatabase() || IsFolderNode(FocusedNode()) || IsInternalObject(object))
        return;
    const std::pair<ObjectStatement, const char*> buttons[] = {
        {Name, "Name"},       {Select, "Select"}, {Insert, "Insert"}, {Update, "Update"}, {Delete, "Delete"},
        {Execute, "Execute"}, {Create, "Create"}, {Alter, "Alter"},   {Drop, "Drop"}};
    for (const auto& [statement, caption] : buttons) {
        if (!GetStatementKinds(object).contains(statement))
            continue;
        // Builds the text at the click, not while the menu is filled, so opening the menu costs no
        // scripts. The target is called only with text that is not empty; otherwise the error
        // leaves the clipboard and the editor as they were.
        const auto deliver = [object, statement = statement,
                              caption = caption](const std::function<void(const QString&)>& target) {
            const QString text = GetNodeText(object, statement);
            // Some kinds script only what has been changed, which leaves nothing to alter here.
            if (text.isEmpty())
                throw EError(FormatLocalizedText("sNoStatementScript", "There is no %s script of %s.",
                                                 Tr(caption).toLower(), object.GetCaption()));
            target(text);
        };
        LinksOf(bsiScriptToCipboard).AddButton(Tr(caption), [deliver] {
            deliver([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
        });
        // Without this route no button is added, and HideIfEmpty then hides the whole menu.
        if (to::AddQueryText)
            LinksOf(bsiScriptToNewSQLEditor).AddButton(Tr(caption), [deliver, object] {
                // Capturing by reference is enough for the inner lambda, as deliver calls its
                // target before it returns.
                deliver([&](const QString& text) { to::AddQueryText(*object.Database(), text); });
            });
    }
}

// Sends everything as one script to the focused node's database, which must exist. The statements
// are set apart by an empty line and bring their own terminators: "A;" and "B;" become "A;", a
// blank line and "B;".
void TTaskCommands::RunScript(const QStringList& statements)
{
    TOraDatabase& database = *FocusedDatabase();
    RunReportingErrors([&] { AskServer(database, [&] { database.ExecScript(statements.join("\r\n\r\n")); }); });
}

// The word goes into the statement as it is, giving for example "ALTER TRIGGER S.T DISABLE;".
// Other kinds in a mixed selection are dropped first, and nothing is run if no trigger remains.
void TTaskCommands::SetSelectedTriggersState(const QString& word)
{
    QList<TExplorerObject> triggers = m_explorer.GetSelectedObjects();
    triggers.removeIf(
        [](const TExplorerObject& object) { return object.Kind != Trigger && object.Kind != DatabaseTrigger; });
    QStringList statements;
    for (const TExplorerObject& trigger : triggers)
        statements << Format("ALTER TRIGGER %s %s;", trigger.GetQualifiedName(), word);
    if (triggers.isEmpty())
        return;
    RunScript(statements);

    // The first trigger's database stands for the whole selection; the return above ensures that
    // there is a first one. The nodes are refreshed because TasksOf picks its command from the
    // state they hold.
    TOraDatabase& database = *triggers.first().Database();
    for (const CollectionKind kind : {CollectionKind::Triggers, CollectionKind::DatabaseTriggers})
        m_explorer.Tree.RefreshLoadedKind(kind, database);
    // A trigger with a parent is also listed below that parent, whose own collection of triggers
    // needs a refresh besides the two above.
    for (const TExplorerObject& trigger : triggers) {
        if (!trigger.ParentName.isEmpty())
            m_explorer.ScheduleObjectRefresh({.Object = trigger.GetParent(), .SubKind = CollectionKind::Triggers});
    }
}

void TTaskCommands::RecompileDependency()
{
    QList<TExplorerObject> objects = m_explorer.GetSelectedObjects();
    // Keeps the invalid objects only. One without a meta object is dropped as well, since its
    // state cannot be told, and the null test has to precede the reading of IsValid.
    objects.removeIf([](const TExplorerObject& object) {
        const TOraCollectionItemBase* item = object.FindMetaObject();
        return !item || item->IsValid;
    });
    if (objects.isEmpty())
        return ShowPlainMessage(GetLocalizedText("sNoObjsForRecompile", "There are no objects to recompile!"));
    to::RecompileObjects(*objects.first().Database(), objects);
}

} // namespace quillon
