#pragma once

#include "explorer/explorer_part.h"
#include "explorer/panels/windows_list.h"
#include "explorer/tree/nodes.h"

#include <list>

namespace quillon {

/// A branch of the tree that has a page of its own.
struct TTabItem {
    struct TStep {
        /// A kind folder is found by its kind alone, since its caption depends on the language.
        QString Text;
        ObjectKind Kind;
    };

    QString Name;
    /// From the top of the tree down to the root of the branch.
    QList<TStep> Path;
    QWidget* Group = nullptr;
    TNodeRef Focus{};

    /// Empty for the tab of a host.
    QString DBAlias() const;
};

/// The pages of the explorer: all databases, the open windows, and the user's tabs. A tab holds no copy of its branch:
/// the one tree moves to its page and is rooted there, so a change shows everywhere.
class TExplorerTabs : public TExplorerPart {
public:
    explicit TExplorerTabs(TfmBaseDBExplorer& explorer);

    COMMAND(aNewTab, "New Tab from Here...", "tab-new");
    COMMAND(aRenameTab, "Rename Current Tab...", "edit-rename");
    COMMAND(aDeleteTab, "Delete Current Tab", "tab-close");
    COMMAND(aWindowList, "Window List", "view-list-details");

    void LoadTabs();
    void SaveTabs() const;
    /// Asks for the name when none is given.
    void NewTabFromNode(const TTreeNode& node, QString name = {});

    bool ShowsWindows() const;
    /// Whether the active page has the node.
    bool Shows(const TTreeNode& node) const;
    void ShowAllDatabases();
    /// The node whose children a tab shows; null on the other pages.
    TTreeNode* GetRootNode() const;
    /// Reads what the active tab shows, if that is still to be done.
    void LoadActiveTab();

    void ObjectRenamed(const TExplorerObject& object, const QString& newName);
    void DatabaseRenamed(const QString& oldAlias, const TOraDatabase& database);
    void HostRenamed(const QString& oldCaption, const QString& newCaption);
    void DeleteTabsOfDatabase(const QString& alias);
    void WindowsChanged();
    void Recaption();

private:
    QWidget* AddPage(const QString& name, const QString& caption, const QIcon& image);
    TTabItem* GetActiveTab() const;
    void AddTab(TTabItem tab);
    void RenameActiveTab();
    void DeleteTab(const TTabItem& tab);
    void ActiveGroupChanged();
    /// Roots the tree as the active page demands.
    void RefillTab();
    void HideTabsOfHiddenDatabases();
    void ShowOnly(TTreeNode* parent, const TTreeNode::Predicate& shown);
    /// The node that the path leads to, or the last one on the way; `steps` is then the number of those left.
    TTreeNode* FindNodeByPath(const TTabItem& tab, bool load, qsizetype& steps);
    void OfferToDeleteActiveTab();

    TWindowsList m_windows;
    QWidget* nbgAllDB;
    QWidget* nbgWindowsList;
    std::list<TTabItem> m_tabs;
    /// The page that holds the tree now.
    QPointer<QWidget> m_treePage;
    TNodeRef m_mainFocus;
    QList<TNodeRef> m_hiddenRows;
    bool m_rootIsMissing = false;
};

} // namespace quillon
