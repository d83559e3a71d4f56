/*
 * Fills a tree with the open windows, grouped by database, and gathers the wizards in a group of
 * their own. A window row keeps a guarded pointer to its window in the extras of its object, and
 * the actions find their target through the focused row. The rows are a snapshot: FillWindowsList
 * builds them anew, and the timer that FillLater starts runs it once after a burst of changes.
 */
#include "explorer/panels/windows_list.h"

#include "explorer/base_explorer.h"
#include "metadata/database/database.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"
#include "shell/wizards/wizard.h"

namespace quillon {

TWindowsList::TWindowsList(TfmBaseDBExplorer& explorer)
    : TExplorerPart(explorer),
      tlWindows(MakeControl<TTreeList>(&explorer, "tlWindows")),
      pmWindowList(MakeControl<QMenu>(&explorer, "pmWindowList"))
{
    // With no interval set, it fires once the event loop is free, and a new start replaces the
    // pending one.
    m_timer.setSingleShot(true);
    explorer.When(&m_timer, &QTimer::timeout, [this] { FillWindowsList(); });
    explorer.When(tlWindows, &TTreeList::NodeActivated, [this] { aBringToFront->Execute(); });
    explorer.When(tlWindows, &TTreeList::ContextPopup, [this] { pmWindowListPopup(); });
    tlWindows->SetPopupMenu(pmWindowList);
    tlWindows->OnCompare = [](const TTreeNode& a, const TTreeNode& b, int) {
        // False sorts before true, so groups come ahead of the windows that stand beside them at
        // the top; the caption decides the rest.
        const auto rank = [](const TTreeNode& node) {
            return std::pair(!ObjectOf(&node).Extras().Window.isNull(), node.Text());
        };
        return rank(a) < rank(b);
    };
    const auto isOnWindow = [this] { return FocusedWindow() != nullptr; };
    Bind(
        aBringToFront, [this] { return FocusedWindow() && FocusedWindow() != WindowsManager().CurrentWindow(); },
        [this] { WindowsManager().SetCurrentWindow(FocusedWindow()); });
    Bind(aCloseCurrent, isOnWindow, [this] { FocusedWindow()->Close(); });
    Bind(
        bbCloseDBWindows, [] { return WindowsManager().GetCount() > 0; }, [this] { CloseDatabaseWindows(); });
}

TBaseForm* TWindowsList::FocusedWindow() const
{
    return static_cast<TBaseForm*>(ObjectOf(tlWindows->FocusedNode()).Extras().Window.data());
}

void TWindowsList::CloseDatabaseWindows()
{
    // A row without a database, such as the group of background processes, makes the command act
    // on the active database.
    TOraDatabase* database = ObjectOf(tlWindows->FocusedNode()).Database();
    WindowsManager().CloseDatabaseWindows(database ? database : dmGlobal().GetActiveDatabase(), false);
}

void TWindowsList::pmWindowListPopup()
{
    TBarLinks& links = LinksOf(pmWindowList);
    links.Add({aBringToFront, aCloseCurrent, NewGroup, bbCloseDBWindows});
    for (const char* name :
         {"aCloseAll", "aCascade", "aTileHor", "aTileVert", "aMinimize", "aRestoreAll", "aSetDefaults"}) {
        if (TAction* action = MainForm() ? MainForm()->Actions()->Find(name) : nullptr)
            links.Add(action, action->objectName() == "aCascade");
    }
}

void TWindowsList::FillWindowsList()
{
    const QPointer<QWidget> focused = FocusedWindow();
    tlWindows->Clear();
    TTreeNode* background = tlWindows->Add({GetLocalizedText("sBackgroundProcesses", "Background Processes")});
    background->SetImage(Icon("system-run"));
    // The null entry puts windows without a database directly at the top.
    QHash<TOraDatabase*, TTreeNode*> groups{{nullptr, &tlWindows->Root()}};
    for (const QPointer<TBaseForm>& window : WindowsManager().GetWindowsSnapshot()) {
        const IManagedWindow& managed = ManagedWindowOf(*window);
        TExplorerObject object(managed.GetManagerDatabase(), ObjectKind::None);
        // A database met for the first time gets a null entry here. As group refers to that entry,
        // the node made below is remembered for the later windows of the same database.
        TTreeNode*& group = dynamic_cast<TfmWizard*>(window.data()) ? background : groups[object.Database()];
        if (!group)
            group = tlWindows->Add({*object.Database()->Alias}, ObjectKind::ConnectedDatabase, object);
        object.EditExtras().Window = window;
        group->Add({TWindowsManager::GetButtonCaption(*window, false)}, ObjectKind::None, object)
            ->SetImage(managed.GetImage());
    }
    tlWindows->SortBy(0);
    tlWindows->ExpandBranch();
    tlWindows->SetFocusedNode(tlWindows->FindNode(
        [&](const TTreeNode& node) { return !focused || ObjectOf(&node).Extras().Window == focused; }));
}

} // namespace quillon
