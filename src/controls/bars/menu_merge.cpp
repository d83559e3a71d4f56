/*
 * Moves the entries of a child window's main menu into the main window's and takes them back
 * again. Entries without a counterpart are lent as they are, while a sub-menu with a matching
 * caption is reached through a new entry owned by the child. That ownership is how unmerging later
 * recognizes what has to go.
 */
#include "controls/bars/menu_merge.h"

#include "foundation/captions.h"

#include <QMenu>
#include <QMenuBar>

namespace quillon {
namespace {

QMenu* FindMenuSubItem(const TBarLinks& menu, const QString& caption)
{
    for (const TBarLink& link : menu.All()) {
        if (link.Item && link.Item->menu()
            && StripHotkey(link.Item->text()).compare(StripHotkey(caption), Qt::CaseInsensitive) == 0)
            return link.Item->menu();
    }
    return nullptr;
}

// Walks up the parents, starting with the item itself; a null item belongs to nobody.
bool BelongsTo(const QObject* item, const QObject* owner)
{
    for (; item; item = item->parent()) {
        if (item == owner)
            return true;
    }
    return false;
}

/// An entry of the main menu's sub-menu that opens the child's sub-menu under a caption of its own; the child's bars
/// own it, and it shows and enables itself as the child's entry does.
QAction* LentSubMenu(TBarManager& child, const TBarLink& link, const QString& caption)
{
    QAction* original = link.Item;
    auto* entry = new QAction(original->icon(), caption, &child);
    // Both entries open the same menu; `setMenu` does not take ownership, so deleting this entry
    // leaves the menu alone.
    entry->setMenu(original->menu());
    const auto follow = [entry, original, shown = link.Visible] {
        entry->setVisible(shown && original->isVisible());
        entry->setEnabled(original->isEnabled());
    };
    follow();
    // With `entry` as the context, the connection ends when the entry is deleted.
    QObject::connect(original, &QAction::changed, entry, follow);
    return entry;
}

} // namespace

void MergeMainMenu(TBarManager& main, TBarManager& child, const QString& childCaption)
{
    if (!main.menuWidget() || !child.menuWidget())
        return;
    TBarLinks& top = main.MainMenu();
    const QList<TBarLink> lent = child.MainMenu().All();
    QWidget* bar = main.menuWidget();
    const bool updating = bar->updatesEnabled();
    bar->setUpdatesEnabled(false);
    // Going backwards keeps each inserted entry's place unaffected by those that follow: x, y lent
    // to A, B, C gives A, B, y, C and then A, x, B, y, C.
    for (auto index = lent.size() - 1; index >= 0; --index) {
        const TBarLink& link = lent[index];
        if (!link.Item)
            continue;
        if (QMenu* same = link.Item->menu() ? FindMenuSubItem(top, link.Item->text()) : nullptr) {
            LinksOf(same).Add(LentSubMenu(child, link, EscapeHotkeys(childCaption) + " " + link.Item->text()), true);
        } else {
            top.Insert(int(index) + 1, link.Item.data(), link.BeginGroup);
            top.SetLinkVisible(link.Item.data(), link.Visible);
        }
    }
    child.menuWidget()->hide();
    bar->setUpdatesEnabled(updating);
}

void UnmergeMainMenu(TBarManager& main, TBarManager& child)
{
    if (!main.menuWidget() || !child.menuWidget())
        return;
    TBarLinks& top = main.MainMenu();
    const TBarLinks& lent = child.MainMenu();
    // Loops over a copy, because entries are removed from the menu on the way.
    for (const TBarLink& link : QList<TBarLink>(top.All())) {
        if (!link.Item)
            continue;
        // The first test finds entries lent as they are, whoever owns them; the second finds
        // whatever else the child owns.
        if (lent.Contains(link.Item.data()) || BelongsTo(link.Item, &child)) {
            top.Remove(link.Item.data());
            continue;
        }
        if (QMenu* menu = link.Item->menu()) {
            TBarLinks& links = LinksOf(menu);
            for (const TBarLink& entry : QList<TBarLink>(links.All())) {
                if (entry.Item && BelongsTo(entry.Item, &child)) {
                    links.Remove(entry.Item.data());
                    // Later, as its menu may be the one that is running.
                    entry.Item->deleteLater();
                }
            }
        }
    }
    child.menuWidget()->show();
}

} // namespace quillon
