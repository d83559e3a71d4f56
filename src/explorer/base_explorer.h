#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/bars/bar_registry.h"
#include "controls/forms/form_storage.h"
#include "controls/panels/nav_pane.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_search.h"
#include "explorer/panels/assistant.h"
#include "explorer/panels/search_panel.h"
#include "explorer/panels/tabs.h"
#include "explorer/tree/database_tree.h"
#include "metadata/database/manager_database.h"
#include "server/explorer_interface.h"
#include "shell/forms/base_form.h"

#include <QTimer>

namespace quillon {

class TWaitingFrame;

/// The explorer as a view: the tree with its tabs, the search panel and the SQL Assistant, kept in step with the
/// databases. The commands on its nodes come with `TfmDBExplorer`.
class TfmBaseDBExplorer : public TBaseForm, public IExplorer, public IDatabaseExplorerLink {
public:
    /// With a parent it is a part of the main window; without, a window of its own.
    explicit TfmBaseDBExplorer(QWidget* parent);
    ~TfmBaseDBExplorer() override;

    CONTROL(TBarManager, bmDBExplorer);
    CONTROL(TNavPane, NavBar);
    CONTROL(TTreeList, MainTree);
    CONTROL(TSplitter, spBottom, Qt::Vertical);
    CONTROL(TAssistantFrame, paAssistant);
    TBar* const ToolBar = bmDBExplorer->AddBar("ToolBar", "Tool Bar");

    COMMAND(aRefresh, "Refresh", "view-refresh", "F5");
    COMMAND(aFind, "Find Object...", "edit-find", "Ctrl+F");
    COMMAND(aFindNext, "Find Next Object", "go-down-search", "F3");
    COMMAND(aResize, "Resize", {}, "F7");
    COMMAND(aToggleSQLA, "View SQL Assistant", "view-split-top-bottom", "Ctrl+A", {}, true);
    COMMAND(aToggleToolbar, "View Tool Bar", {}, "Ctrl+T", {}, true);
    COMMAND(aShowHosts, .Caption = "Show &Hosts", .Checkable = true);
    COMMAND(aSortByAlias, .Caption = "Sort by Aliases", .Checkable = true);
    COMMAND(aHideDisconnected, .Caption = "Hide Disconnected Databases", .Checkable = true);
    COMMAND(aHideEmptySchemas, .Caption = "Hide Empty Schemas", .Checkable = true);
    COMMAND(aShowTblSubObjs, .Caption = "Show Table &Subobjects", .Checkable = true);
    COMMAND(aShowViewSubObjs, .Caption = "Show View Subobjects", .Checkable = true);
    COMMAND(aShowPackageSubObjs, .Caption = "Show Package Subobjects", .Checkable = true);

    TFormStorage FormStorage{*this};
    TDatabaseTree Tree{*MainTree};
    TExplorerTabs Tabs{*this};
    TSearchPanel Search{*this};

    /// Null while the windows list is shown.
    TTreeNode* GetFocusedTreeNode() const;
    const TExplorerObject& GetFocusedDescriptor() const { return ObjectOf(GetFocusedTreeNode()); }
    /// They have one parent. Without a selection, the focused node.
    TTreeNode::List GetSelectedNodes() const;
    /// Turns to all databases when the active tab does not show the node. Nothing happens for null.
    void FocusNode(TTreeNode* node);
    /// The focused node's database if that is connected.
    TOraDatabase* GetConnectedDatabase() const;

    /// A refresh is running, or the user is being asked something: nodes must not be taken away now.
    bool IsBusy() const;
    /// Runs the work behind the waiting panel, or with an empty text without it.
    void WhileWaiting(const QString& text, const std::function<void()>& work);
    /// Removes the node of an object that the database no longer has, says so, and closes its editor.
    void ReportUnavailable(TExplorerObject object);
    void UpdateAssistant();
    void SetHideDisconnected(bool hide);

    /// Registers the explorer with a database that it has connected, until `UnlinkDatabase` or its end.
    void LinkDatabase(TOraDatabase& database);
    void UnlinkDatabase(TOraDatabase& database);
    bool CanReleaseDatabase(TManagerDatabase& /*database*/) override { return true; }
    /// Its node exists and shows it connected.
    bool IsDatabaseConnectedInTree(const TManagerDatabase& database) const override;

    QWidget* ExplorerWindow() override { return this; }
    TOraDatabase* GetSelectedDatabase() override;
    QList<TExplorerObject> GetSelectedObjects() override;
    void AddObjectNode(TOraCollectionItemBase& item) override;
    void UpdateObjectNode(TOraCollectionItemBase& item) override;
    void RemoveObjectNode(const TExplorerObject& object) override;
    void RefreshObjectKind(CollectionKind kind, TOraDatabase& database) override;
    void ScheduleObjectRefresh(const TObjectChange& change) override;
    void RepaintDatabase(TOraDatabase& database) override { Tree.UpdateDatabaseNode(database); }
    void LocateObject(const TExplorerObject& object) override;
    void WindowsChanged() override { Tabs.WindowsChanged(); }
    void RepositoryReloaded() override { Tree.RebuildDatabaseNodes(); }
    void ApplyOptions() override;
    void ApplyBarsSettings() override { m_barLayout.RestoreDesigned(); }

    void UpdateCaption() override;
    void LocalizerLanguageChanged() override;
    QSize minimumSizeHint() const override;
    void setVisible(bool visible) override;
    /// As a window of its own: below the main window at its left edge, down to the bottom of the screen.
    void SetDefaultBounds();

protected:
    void FormCreate() override;
    void FormDestroy() override;
    void BaseActionsUpdate() override;
    void SetupHelpContext() override;
    bool CanCloseByCtrlW() const override { return false; }

private:
    void ConnectViewOptions();
    void FocusedNodeChanged();
    void ApplySelectionRule();
    void aRefreshExecute();
    void aResizeExecute();
    void BroadcastPendingChanges();
    void VerifyObject(const TExplorerObject& object);
    void UnlinkDatabases();

    TBarRegistry m_barLayout;
    TTreeSearch m_finder{*MainTree};
    TWaitingFrame* frmWaiting;
    QTimer ChangeTimer;
    QTimer m_changesTimer;
    QList<TObjectChange> m_pendingChanges;
    QList<Handle<TOraDatabase>> m_linkedDatabases;
    bool RefreshBusy = false;
    /// As a window, it has been given its place.
    bool m_placed = false;
    /// Where its default place put it (the frame's corner and the window's size), while it is still there: it follows
    /// the main window until it is moved or resized.
    struct TDefaultPlace {
        QPoint Corner;
        QSize Size;
    };
    std::optional<TDefaultPlace> m_defaultPlace;
    bool m_followsMain = false;
};

} // namespace quillon
