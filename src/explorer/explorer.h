#pragma once

#include "explorer/base_explorer.h"
#include "explorer/commands/connections.h"
#include "explorer/commands/drag_drop.h"
#include "explorer/commands/favorites.h"
#include "explorer/commands/objects.h"
#include "explorer/commands/registrations.h"
#include "explorer/commands/scripts.h"
#include "explorer/commands/tasks.h"

namespace quillon {

/// The database explorer: the view with its commands. It decides which of them a click, a key or a menu means.
class TfmDBExplorer : public TfmBaseDBExplorer {
public:
    explicit TfmDBExplorer(QWidget* parent = nullptr);

    TConnectionCommands Connections{*this};
    TRegistrationCommands Registrations{*this};
    TObjectCommands Objects{*this};
    TFavoriteCommands FavoriteItems{*this};
    TScriptCommands Scripts{*this};
    TTaskCommands Tasks{*this};
    TExplorerDragDrop DragDrop{*this, FavoriteItems, Scripts};

    /// The context menu of the focused node, filled anew.
    QMenu* PrepareNodeMenu();

    bool ConnectDatabase(TOraDatabase& database) override { return Connections.ConnectDatabase(database, true); }
    bool DisconnectDatabase(TOraDatabase& database) override { return Connections.DisconnectDatabase(database); }
    TOraDatabase* RegisterDatabase(const TOraDatabase& registration, bool showSettings) override;
    bool UnregisterDatabase(TOraDatabase& database) override
    {
        return Registrations.UnregisterDatabase(database, false);
    }
    bool ExecuteObjectAction(const TExplorerObject& object) override { return Objects.ExecuteObjectAction(object); }
    bool OpenObjectByName(const QString& name, TOraDatabase& database) override;
    std::optional<TExplorerObject> AddFavoriteQuery(TOraDatabase& database, const QString& sql) override;
    void AddRecentObject(const TExplorerObject& object) override { Objects.AddRecent(object); }

protected:
    void BaseActionsUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void FillDatabasesMenu();
    void FillCreateMenu();
    void FillToolsMenu();
    void AddDatabaseItems(TBarLinks& links);
    void AddOperationItems(TBarLinks& links);
    void AddFavoriteItems(TBarLinks& links);
    void AddScriptItems(TBarLinks& links);
    /// Those that are enabled.
    void AddEnabled(TBarLinks& links, const QList<QAction*>& actions);
    /// Those that the program has, enabled or not, or only the enabled ones; in a group of their own or in the last.
    void AddShown(TBarLinks& links, const QList<QAction*>& actions, bool alsoDisabled = true, bool ownGroup = true);
    TAction* Command(const char* name) const { return Actions()->Find(name); }

    void NodeActivated(TTreeNode& node);
    bool TreeKeyDown(const QKeyEvent& event);
    bool CanRenameNode(const TTreeNode& node) const;
    void ApplyInPlaceRename(TTreeNode& node, const QString& text);
    void ConnectAssistant();
    void aEditObjectsExecute();
    void aDropObjectsExecute();
    void aAddObjectsExecute();
    /// What "Add Objects" of the assistant creates, and in what.
    std::pair<ObjectKind, TExplorerObject> GetAssistantAddition() const;

    COMMAND_IN(paAssistant->Actions(), aAddObjects, "Add Objects", "list-add");
    COMMAND_IN(paAssistant->Actions(), aEditObjects, "Edit Objects", "document-edit");
    COMMAND_IN(paAssistant->Actions(), aDropObjects, .Caption = "Drop Objects", .Icon = "edit-delete",
               .Shortcut = "Shift+Del", .FocusOnly = true);
    CONTROL(QMenu, pmNode);
    CONTROL(QMenu, pmAssistant);
    CONTROL(QMenu, pmCreate, "Create", with::Image("document-new"));
    CONTROL(QMenu, bsiDBs, "Databases", with::Image("db-database"));
    CONTROL(QMenu, bsiViewMode, "View Mode", with::Image("configure"));
    CONTROL(QMenu, bsiTabs, "Tabs");
    CONTROL(QMenu, bsiTools);
    CONTROL(QMenu, bbDataManipulations, "Data Manipulation");
};

} // namespace quillon
