#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/bars/bar_registry.h"
#include "controls/forms/form_storage.h"
#include "controls/kit.h"
#include "controls/panels/splitter.h"
#include "shell/forms/base_form.h"

#include <QMdiArea>
#include <QStackedWidget>

namespace quillon {

class TDesktopPanelFrame;
class TfmBaseChild;

/// The main window. In the MDI style it holds the explorer and the child windows; in the floating style it is only a
/// strip with the menu and the bars. Closing it ends the program.
class TfmMain : public TBaseForm {
public:
    TfmMain();

    /// Once the window has been painted: connects the databases that ask for it, and opens a script from the command
    /// line.
    void PostEndOfStartUp(const QString& argument);

    void UpdateCaption() override;
    void ApplyOptions() override;
    void ApplyGlobalShortcuts() override;

    /// What the end of the user's session asks: the windows stay open and save their states, and the settings are
    /// saved. False when a window or an explorer that holds a database refuses.
    bool EndSession();

    /// Runs when all is saved and closed.
    std::function<void()> OnClosed;

private:
    void FormCreate() override;
    bool FormCloseQuery() override;
    void FormClose(CloseAction& action) override;
    void FormDestroy() override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void CreateExplorer();
    void ShowExplorer(bool shown);
    /// The frame along the top of the work area in the floating style, over all of it in the MDI style.
    QRect DefaultBounds() const;
    void RestorePlacement();
    void FitStrip();
    void UpdateStartPage();
    /// The active child's menu joins the main menu, in place of the one that did before.
    void MergeChildMenu(TfmBaseChild* child);
    void EndOfStartUp(const QString& argument);
    bool ConfirmExit();
    void SaveSettings();

    // In main_window_menus.cpp.
    void ConnectCommands();
    /// An action of the window or of the explorer; null when there is none.
    QAction* FindCommand(const QString& name) const;
    /// A name that is empty begins a group.
    void AddCommands(TBarLinks& links, const QStringList& names);
    void BuildMenus();
    void BuildBars();
    void BuildExternalToolsMenu();
    void BuildAdditionalHelpMenu();
    void UpdateWindowsMenu();
    void UpdateRecentScripts();

    const bool m_mdiStyle;
    FormPtr<TKeshBaseForm> m_explorer;
    TDesktopPanelFrame* m_startPage = nullptr;
    QPointer<TfmBaseChild> m_mergedChild;
    QMetaObject::Connection m_mergedCaptionWatch;
    QList<QAction*> m_windowEntries;
    QList<TAction*> m_externalTools;
    bool m_endingSession = false;
    bool m_aboutShown = false;

    CONTROL(TBarManager, bmMain);
    CONTROL(TSplitter, spDBExplorer);
    CONTROL(QWidget, paExplorer);
    CONTROL(QStackedWidget, paDesktop);
    CONTROL(QMdiArea, maChildren);
    CONTROL(QMenu, bbDatabase, "&Database");
    CONTROL(QMenu, bbView, "&View");
    CONTROL(QMenu, bbToolbars, "&Toolbars");
    CONTROL(QMenu, bbTools, "&Tools");
    CONTROL(QMenu, pmRecentScripts, "Recent Scripts");
    CONTROL(QMenu, bbExternalTools, "External Tools");
    CONTROL(QMenu, bbServices, "&Services");
    CONTROL(QMenu, bbOptions, "&Options");
    CONTROL(QMenu, bbWindows, "&Windows");
    CONTROL(QMenu, bbClose, "Close");
    CONTROL(QMenu, bbHelp, "&Help");
    CONTROL(QMenu, bbAdditionalHelp, "Additional Help Files");

    COMMAND(aNewTable, "New Table...", "db-table+new");
    COMMAND(aDisconnectAll, "Disconnect from All Databases", "network-disconnect");
    COMMAND(aExit, "E&xit", "application-exit", "Alt+F4");
    COMMAND(aDBExplorer, "&DB Explorer", "view-list-tree", "F11", {}, true);
    COMMAND(aPrevWindow, "Previous Window", "go-previous", "Ctrl+F6");
    COMMAND(aNextWindow, "Next Window", "go-next", "F6");
    COMMAND(aCascade, "Cascade", "window-duplicate");
    COMMAND(aMinimize, "Minimize All", "window-minimize");
    COMMAND(aRestoreAll, "Restore All", "window-restore");
    COMMAND(aTileHor, "Tile Horizontal", "view-split-top-bottom");
    COMMAND(aTileVert, "Tile Vertical", "view-split-left-right");
    COMMAND(aSetDefaults, "Set Defaults to All Windows", "view-restore", "Ctrl+Alt+D");
    COMMAND(aCloseAll, "Close All", "document-close");
    COMMAND(aCloseDBWindows, "Close All Database Windows", "db-database+drop");
    COMMAND(aResetToolbars, "Reset All Toolbars and Menus", "configure-toolbars");
    COMMAND(aAbout, "&About...", "help-about");

    TFormStorage FormStorage{*this};
    TBarRegistry m_barLayout;
};

} // namespace quillon
