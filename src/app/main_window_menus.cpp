// The commands, menus and bars of the main window.

#include "app/main_window.h"

#include "app/about_box.h"
#include "app/tool_commands.h"
#include "app/window_lists.h"
#include "foundation/captions.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "metadata/database/repository.h"
#include "platform/processes.h"
#include "server/class_factory.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"

#include <QFileIconProvider>
#include <QProcess>

namespace quillon {
namespace {

/// The buttons that stand for actions of the explorer.
const QHash<QString, QString>& ExplorerCommands()
{
    // Maps a name from the menu lists to the object name of the explorer's action. aWindowList
    // maps to itself, because being a key here is what sends FindCommand to the explorer instead
    // of to this window's own actions.
    static const QHash<QString, QString> value{
        {"bbRegisterDB", "aRegisterDB"},        {"bbUnregisterDB", "aUnregisterDb"},
        {"bbRegManager", "aRegisterDBManager"}, {"bbUnregisterHost", "aUnregisterHost"},
        {"bbRegInfo", "aRegistrationInfo"},     {"bbConnect", "aConnectToDb"},
        {"bbDisconnect", "aDisconnectFromDB"},  {"bbDBAssistant", "aToggleSQLA"},
        {"aWindowList", "aWindowList"},
    };
    return value;
}

// A path that is not found as given, such as a bare command name, also goes on to StartProcess.
// Only EProcessError ends in a message box here; other exceptions pass to the caller.
void RunExternalTool(const TExtTool& tool)
{
    try {
        // A document, which only the program of its kind can open.
        if (QFileInfo(tool.ProgramFile).exists() && !QFileInfo(tool.ProgramFile).isExecutable())
            return void(OpenOnDesktop(tool.ProgramFile));
        // The parameters are split like a command line, so -f "my file" becomes two arguments, -f
        // and my file.
        StartProcess({tool.ProgramFile, QProcess::splitCommand(*tool.Params), tool.WorkDir});
    } catch (const EProcessError& error) {
        ShowErrorBox(GetLocalizedText("sCannotStartExternalTool", "Cannot start the tool."), error.Message());
    }
}

void OpenRecentScript(const QString& fileName)
{
    // The file may have gone since the menu was filled, so it is looked for at the click, and the
    // exception keeps the script window from opening.
    if (!QFileInfo::exists(fileName))
        throw EError(FormatLocalizedText("sFileNotExist", "The file '%s' does not exist.", fileName));
    routes::OpenSQLScriptWindow(fileName, true);
}

} // namespace

// Runs after CreateExplorer, since aWindowList is looked up in the explorer, and before
// BuildMenus, since AddCommands silently leaves out a name that it cannot find.
void TfmMain::ConnectCommands()
{
    AddToolCommands(*this);
    const std::pair<TAction*, void (TWindowsManager::*)()> arrangements[] = {
        {aPrevWindow, &TWindowsManager::ActivatePreviousWindow},
        {aNextWindow, &TWindowsManager::ActivateNextWindow},
        {aCascade, &TWindowsManager::Cascade},
        {aMinimize, &TWindowsManager::MinimizeAll},
        {aRestoreAll, &TWindowsManager::RestoreAll},
        {aTileHor, &TWindowsManager::TileHorizontally},
        {aTileVert, &TWindowsManager::TileVertically},
        {aSetDefaults, &TWindowsManager::SetDefaultLayout},
    };
    const auto hasWindows = [] { return WindowsManager().GetCount() > 0; };
    for (const auto& [action, arrange] : arrangements) {
        // The member pointer is copied into the handler, because the table is a local that is gone
        // by the time the command runs.
        WhenExecuted(action, [arrange = arrange] { (WindowsManager().*arrange)(); });
        EnableWhen(action, hasWindows);
    }
    EnableWhen({aCloseAll, aCloseDBWindows}, hasWindows);
    // Null when there is no explorer.
    if (QAction* windowList = FindCommand("aWindowList"))
        EnableWhen(windowList, hasWindows);
    WhenExecuted(aCloseAll, [] { WindowsManager().CloseAll(false); });
    WhenExecuted(aCloseDBWindows, [] { WindowsManager().CloseDatabaseWindows(dmGlobal().GetActiveDatabase(), false); });
    WhenExecuted(aResetToolbars, [this] {
        m_barLayout.RestoreDesigned();
        WindowsManager().ResendWindowButtons();
    });
    WhenExecuted(aExit, [this] { Close(); });
    WhenExecuted(aAbout, [this] {
        // Another way in, such as the taskbar, must not stack a second box on the first.
        if (m_aboutShown)
            return;
        Show();
        // The flag is put back even if the box throws; otherwise the command would do nothing for
        // the rest of the run.
        const QScopedValueRollback shown(m_aboutShown, true);
        ShowAboutBox();
        UpdateCaption();
    });

    aNewTable->setVisible(ClassFactory().CanCreateObject(ObjectKind::Table));
    // The active database is dereferenced here without a test, so the enabling rule below has to
    // go on asking for one.
    WhenExecuted(aNewTable, [] { ClassFactory().CreateObject(ObjectKind::Table, {*dmGlobal().GetActiveDatabase()}); });
    EnableWhen(aNewTable,
               [] { return dmGlobal().GetActiveDatabase() && dmGlobal().GetActiveDatabase()->IsConnected(); });
    EnableWhen(aDisconnectAll, [] { return dmGlobal().GetDatabases().AnyConnected(); });
}

// A name of the explorer is not searched for among the window's actions, even when there is no
// explorer: bbConnect gives the explorer's aConnectToDb or null. Callers have to expect null.
QAction* TfmMain::FindCommand(const QString& name) const
{
    if (!ExplorerCommands().contains(name))
        return Actions()->Find(name);
    return m_explorer ? m_explorer->findChild<TAction*>(ExplorerCommands()[name]) : nullptr;
}

// An empty name only sets a flag, which the next command found uses up. With "a", "", "x", "", "b"
// and no command x, b begins one group and no empty group is left. The flag does not carry over to
// the next call, and an empty name at the end adds nothing.
void TfmMain::AddCommands(TBarLinks& links, const QStringList& names)
{
    bool beginsGroup = false;
    for (const QString& name : names) {
        beginsGroup |= name.isEmpty();
        if (QAction* action = name.isEmpty() ? nullptr : FindCommand(name))
            links.Add(action, std::exchange(beginsGroup, false));
    }
}

void TfmMain::ApplyGlobalShortcuts()
{
    // The base class goes first, so that a shortcut it may give to aNewObject is cleared below. Qt
    // triggers neither of two actions that share a shortcut in the same window.
    TBaseForm::ApplyGlobalShortcuts();
    // Its shortcut belongs to the explorer's command of the same name, which knows the node under it.
    if (TAction* newObject = Actions()->Find("aNewObject"))
        newObject->SetShortCut(TShortCut::None);
}

// The order of the calls is the order of the entries, which is why a sub-menu is added between two
// AddCommands calls. Parts that change while the program runs are refreshed when their menu is
// about to show.
void TfmMain::BuildMenus()
{
    // The explorer's actions are added to this window as well, so that their shortcuts work while
    // it has the focus. The cast holds because FindCommand searches the explorer for a TAction.
    // The keys come in no fixed order, which does not matter here.
    for (const QString& name : ExplorerCommands().keys()) {
        if (auto* action = static_cast<TAction*>(FindCommand(name))) {
            action->List()->UpdatedWhileHidden = true;
            addAction(action);
        }
    }
    bmMain->MainMenu().Add({bbDatabase, bbView, bbTools, bbServices, bbOptions, bbWindows, bbHelp});
    AddCommands(LinksOf(bbDatabase),
                {"bbRegisterDB", "bbRegManager", "bbUnregisterDB", "bbUnregisterHost", "bbRegInfo", "", "bbConnect",
                 "bbDisconnect", "aDisconnectAll", "", "aCreateDB", "", "aNewObject", "aDuplObject", "", "aExit"});
    AddCommands(LinksOf(bbView), {"aDBExplorer", "bbDBAssistant"});
    LinksOf(bbView).Add(bbToolbars);
    AddCommands(LinksOf(bbView), {"aToDo"});

    AddCommands(LinksOf(bbTools), {"aSQLEditor", "aNewSQLEditor", "aQueryBuilder", "aNewQueryBuilder", "",
                                   "aSQLMonitor", "aSQLScript", "aNewSQLScript"});
    if (routes::GetRecentScripts)
        LinksOf(bbTools).Add(pmRecentScripts);
    AddCommands(LinksOf(bbTools), {"aTNSEditor", "aClientChecker", "", "aFindMetadata", "aExtractMetaData",
                                   "aDBCompare", "aPrintMetadata", "aHTMLReport", "aReportDesigner", "aDepTree",
                                   "aInstanceManager", "", "aGrantManager", "", "aVisualDD"});
    // Still empty at this point: BuildExternalToolsMenu fills and enables it when FormCreate
    // reaches ApplyOptions.
    LinksOf(bbTools).Add(bbExternalTools, true);
    AddCommands(LinksOf(bbServices),
                {"aShowDatabaseInfo", "aDatabaseStatistics", "aPLSQLProfiler", "aAdvancedStatsExpert", "aTKProfWizard",
                 "", "aBackupDatabase", "aRestoreDatabase", "aFlashback", "", "aJobManager", "aTruncate",
                 "aRecompileInvalidObjects", "aEnableDisableConstraints", "", "aRunSQLPlus"});
    AddCommands(LinksOf(bbOptions), {"aEnvOpt", "aEditorOpt", "aVisualOptions", "aFindOption", "aExtTools", "",
                                     "aKeyTempl", "aTemplates", "", "aSaveSettings", "", "aSelectLanguage"});

    AddCommands(LinksOf(bbWindows), {"aWindowList"});
    LinksOf(bbWindows).Add({NewGroup, aCascade, aMinimize, aRestoreAll, aTileHor, aTileVert, aSetDefaults, NewGroup,
                            aResetToolbars, NewGroup, aCloseAll, aCloseDBWindows, bbClose, NewGroup, aPrevWindow,
                            aNextWindow});
    AddCommands(LinksOf(bbHelp), {"aTipOfTheDay", "aWhatsNew", "aContents"});
    // Called between the two lists because it adds its own sub-menu to the Help menu at this
    // place.
    BuildAdditionalHelpMenu();
    AddCommands(LinksOf(bbHelp), {"", "aDownloads", "", "aHomePage", "aBugReports", "", "aAbout"});

    When(bbWindows, &QMenu::aboutToShow, [this] { UpdateWindowsMenu(); });
    When(bbHelp, &QMenu::aboutToShow, [this] {
        if (QAction* homePage = FindCommand("aHomePage"))
            homePage->setText(FormatLocalizedText("sHomePage", "%s home page", Server().GetProductShortTitle()));
    });
    When(bbTools, &QMenu::aboutToShow, [this] { UpdateRecentScripts(); });
}

// Has to run before FormCreate loads the bar layout, so that the bars are there to be restored.
// The first text of each row becomes the bar's object name, by which the toggles below are found,
// so the two tables have to agree.
void TfmMain::BuildBars()
{
    const std::tuple<const char*, QString, QStringList> bars[] = {
        {"Database", Tr("Database"), {"bbRegisterDB", "bbUnregisterDB"}},
        {"Options", Tr("Options"), {"aEnvOpt", "aEditorOpt", "aVisualOptions", "", "aKeyTempl"}},
        {"Tools",
         Tr("Tools"),
         {"aSQLEditor", "aNewSQLEditor", "", "aQueryBuilder", "aNewQueryBuilder", "", "aSQLScript", "aNewSQLScript", "",
          "aExtractMetaData", "aPrintMetadata", "aHTMLReport", "aDepTree", "", "aVisualDD", "", "aGrantManager"}},
        {"Services",
         Tr("Services"),
         {"aShowDatabaseInfo", "aDatabaseStatistics", "aPLSQLProfiler", "", "aBackupDatabase", "aRestoreDatabase", "",
          "aJobManager"}},
        {"Windows",
         Tr("Windows"),
         {"aCascade", "aTileHor", "aTileVert", "aSetDefaults", "aCloseAll", "", "aPrevWindow", "aNextWindow"}},
    };
    for (const auto& [name, caption, commands] : bars) {
        // A bar is made only when at least one of its commands exists and is visible. Without an
        // explorer, for example, both commands of the Database bar are null and that bar is left
        // out.
        const auto isShown = [this](const QString& command) {
            return FindCommand(command) && FindCommand(command)->isVisible();
        };
        if (std::any_of(commands.begin(), commands.end(), isShown))
            AddCommands(bmMain->AddBar(name, caption)->Links(), commands);
    }
    new TWindowsBar(*bmMain->AddBar("WindowsBar", Tr("Windows Bar"), Qt::BottomToolBarArea));
    const QHash<QString, QString> toggles{{"Database", "bbDatabaseTB"}, {"Tools", "bbToolsTB"},
                                          {"Services", "bbService"},    {"Windows", "bbNavigationTB"},
                                          {"Options", "bbOptionsTB"},   {"WindowsBar", "bWindowsBar"}};
    for (TBar* bar : bmMain->Bars()) {
        // The bottom belongs to the windows bar.
        if (bar->objectName() != "WindowsBar")
            bar->setAllowedAreas(Qt::TopToolBarArea | Qt::LeftToolBarArea | Qt::RightToolBarArea);
        // A bar that is missing from the table gets an empty object name here.
        bar->toggleViewAction()->setObjectName(toggles.value(bar->objectName()));
        LinksOf(bbToolbars).Add(bar->toggleViewAction());
        // Queued, so that FitStrip measures the bars after the change is complete and not in the
        // middle of it. Showing, hiding, docking and floating a bar can all alter the height of
        // the strip in the floating style.
        connect(bar, &QToolBar::visibilityChanged, this, &TfmMain::FitStrip, Qt::QueuedConnection);
        connect(bar, &QToolBar::topLevelChanged, this, &TfmMain::FitStrip, Qt::QueuedConnection);
    }
}

void TfmMain::BuildExternalToolsMenu()
{
    // ApplyOptions comes here again after each change, so the former actions go first; a deleted
    // QAction leaves its menus by itself. Emptying the list also restarts the numbering below at
    // bbExtTool1.
    qDeleteAll(std::exchange(m_externalTools, {}));
    for (const TExtTool& tool : GetOraAppSettings().GetExternalTools().Items) {
        TAction* action = Actions()->Add(Format("bbExtTool%d", m_externalTools.size() + 1),
                                         {tool.Name, QFileIconProvider().icon(QFileInfo(tool.ProgramFile))});
        action->SetShortCut(tool.ShortCut);
        // A tool without a program stays in the menu but cannot be chosen.
        action->setEnabled(!tool.ProgramFile->isEmpty());
        // The handler keeps its own copy of the tool, as the list in the settings may change
        // before the click.
        WhenExecuted(action, [tool] { RunExternalTool(tool); });
        LinksOf(bbExternalTools).Add(action);
        m_externalTools += action;
    }
    bbExternalTools->setEnabled(!m_externalTools.isEmpty());
}

void TfmMain::BuildAdditionalHelpMenu()
{
    const QString folder = GetApplicationDir() + "Additional Help Files/";
    // The caption ends at the first dot, so Setup.en.htm is shown as Setup. The button is already
    // counted when its object name is made, so the first one is miAddHelp0.
    for (const QString& file : FindFiles(folder + "*.htm"))
        LinksOf(bbAdditionalHelp)
            .AddButton(file.section(u'.', 0, 0), [path = folder + file] { OpenOnDesktop(path); })
            ->setObjectName(Format("miAddHelp%d", LinksOf(bbAdditionalHelp).Count() - 1));
    bbAdditionalHelp->setEnabled(LinksOf(bbAdditionalHelp).Count() > 0);
    LinksOf(bbHelp).Add(bbAdditionalHelp);
}

// Runs each time the Windows menu is about to show. The former entries are taken out before new
// ones are added, or they would pile up with each opening.
void TfmMain::UpdateWindowsMenu()
{
    for (QAction* entry : std::exchange(m_windowEntries, {})) {
        LinksOf(bbWindows).Remove(entry);
        // The action that stands for a sub-menu belongs to its QMenu, so the menu is deleted and
        // takes the action with it. A plain entry is deleted itself.
        delete (entry->menu() ? static_cast<QObject*>(entry->menu()) : entry);
    }
    m_windowEntries = AddWindowEntries(LinksOf(bbWindows));
    FillCloseMenu(LinksOf(bbClose));
    bbClose->setEnabled(LinksOf(bbClose).Count() > 0);
}

void TfmMain::UpdateRecentScripts()
{
    TBarLinks& links = LinksOf(pmRecentScripts);
    links.Clear();
    // Without a route the list is empty and the sub-menu is disabled. Only the caption is escaped,
    // so that an ampersand in a path is shown and not taken for a hotkey; the handler keeps the
    // real file name.
    for (const QString& fileName : routes::GetRecentScripts ? routes::GetRecentScripts() : QStringList())
        links.AddButton(EscapeHotkeys(fileName), [fileName] { OpenRecentScript(fileName); });
    pmRecentScripts->setEnabled(links.Count() > 0);
}

} // namespace quillon
