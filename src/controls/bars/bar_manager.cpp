/*
 * Builds a window's toolbars and moves their button lists between three forms: live links, links
 * by item name, and a stored layout. The design is captured before the first change and is what a
 * reset goes back to. Both customizing and resetting go through SetLinks, which finds items by
 * name among the available ones. The set of customized bar names decides which bars have their
 * links saved and which a reset has to touch.
 */
#include "controls/bars/bar_manager.h"

#include "controls/bars/customize_dialog.h"
#include "controls/forms/base_form.h"
#include "foundation/localized_text.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace quillon {

TBar::TBar(QWidget* parent) : QToolBar(parent)
{
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
    setIconSize({side, side});
}

TNamedLinks NamedLinksOf(TBar& bar)
{
    TNamedLinks links;
    for (const TBarLink& link : bar.Links().All()) {
        if (const QString name = link.Item ? BarItemName(link.Item) : QString(); !name.isEmpty())
            links.append({name, link.BeginGroup});
    }
    return links;
}

TBarManager::TBarManager(QWidget* parent) : QMainWindow(parent)
{
    // QMainWindow makes itself a top-level window even with a parent; this flag turns it back into
    // an embedded child.
    if (parent)
        setWindowFlags(Qt::Widget);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCentralWidget(new QWidget(this));
}

TBarLinks& TBarManager::MainMenu()
{
    menuBar()->setObjectName("MainMenu");
    return LinksOf(menuBar());
}

TBar* TBarManager::AddBar(const QString& name, const QString& caption, Qt::ToolBarArea area, bool newRow)
{
    auto* bar = new TBar(this);
    // The name identifies the bar in `saveState`, in the links of a layout and in m_customized, so
    // it has to be unique within the manager and stay the same between runs.
    bar->setObjectName(name);
    bar->SetCaption(caption);
    // The break goes in first, so that the bar added after it starts the new row.
    if (newRow)
        addToolBarBreak(area);
    addToolBar(area, bar);
    return bar;
}

QList<TBar*> TBarManager::Bars() const
{
    // A search through all levels would also find the bars of a manager nested in the client area.
    return findChildren<TBar*>(Qt::FindDirectChildrenOnly);
}

int TBarManager::CountDockedBars(Qt::ToolBarArea area) const
{
    return int(std::ranges::count_if(
        Bars(), [&](TBar* bar) { return bar->Visible() && !bar->isFloating() && toolBarArea(bar) == area; }));
}

const TBarLayout& TBarManager::CaptureDesign()
{
    if (m_design)
        return *m_design;
    m_design = TBarLayout{saveState()};
    for (TBar* bar : Bars()) {
        if (!bar->AllowCustomizing)
            continue;
        m_design->Links[bar->objectName()] = NamedLinksOf(*bar);
        // Remembered apart from the bars, so that a designed button the user has removed
        // everywhere can still be offered and put back. The guarded pointers turn null when an
        // item is destroyed.
        for (const TBarLink& link : bar->Links().All())
            m_designedItems.append(link.Item);
    }
    return *m_design;
}

TBarLayout TBarManager::UserLayout() const
{
    TBarLayout layout{saveState()};
    for (TBar* bar : Bars()) {
        // A bar without changes is left out, so that it follows the design when the layout is
        // applied later.
        if (m_customized.contains(bar->objectName()))
            layout.Links[bar->objectName()] = NamedLinksOf(*bar);
    }
    return layout;
}

void TBarManager::ApplyLayout(const TBarLayout& layout)
{
    // Has to come before the first change, or the applied layout itself would become the design.
    CaptureDesign();
    restoreState(layout.Placement);
    for (TBar* bar : Bars()) {
        if (layout.Links.contains(bar->objectName()) && bar->AllowCustomizing)
            CustomizeBar(*bar, layout.Links[bar->objectName()]);
        else
            ResetBar(*bar);
    }
}

QList<QAction*> TBarManager::AvailableItems()
{
    CaptureDesign();
    QList<QAction*> candidates(m_designedItems.begin(), m_designedItems.end());
    for (TBar* bar : Bars()) {
        for (const TBarLink& link : bar->AllowCustomizing ? bar->Links().All() : QList<TBarLink>())
            candidates.append(link.Item);
    }
    if (const auto* host = FindEnclosing<TControlHost>(this)) {
        for (const auto* list : host->findChildren<TActionList*>(Qt::FindDirectChildrenOnly)) {
            for (TAction* action : list->Actions()) {
                if (!action->text().isEmpty())
                    candidates.append(action);
            }
        }
    }

    QList<QAction*> items;
    // Starting with the empty name shuts out nameless items by the same test that drops
    // duplicates. Of several items with one name the first stays, so designed items win over those
    // found on bars or in action lists.
    QSet<QString> names{QString()};
    for (QAction* item : std::as_const(candidates)) {
        if (item && !names.contains(BarItemName(item))) {
            names.insert(BarItemName(item));
            items.append(item);
        }
    }
    return items;
}

void TBarManager::SetLinks(TBar& bar, const TNamedLinks& links)
{
    QHash<QString, QAction*> items;
    for (QAction* item : AvailableItems())
        items[BarItemName(item)] = item;

    const TBarLinks& current = bar.Links();
    QList<TBarLink> result;
    bool beginGroup = false;
    for (const TNamedLink& link : links) {
        // The mark of an item that no longer exists passes to the next one found: from Open, Gone
        // (begins a group), Save come Open and Save, with Save beginning the group.
        beginGroup |= link.BeginGroup;
        if (QAction* item = items.value(link.Item)) {
            // An item already on the bar keeps its visibility; a new one starts visible.
            const int index = current.IndexOf(item);
            result.append({item, std::exchange(beginGroup, false), index < 0 || current[index].Visible});
        }
    }
    // Entries that were made at run time are not the user's to arrange.
    for (const TBarLink& link : current.All()) {
        if (link.Item && BarItemName(link.Item).isEmpty())
            result.append(link);
    }
    bar.Links().Assign(result);
}

void TBarManager::CustomizeBar(TBar& bar, const TNamedLinks& links)
{
    // SetLinks captures the design through AvailableItems before it assigns anything, so even the
    // first customizing leaves the original to return to.
    SetLinks(bar, links);
    m_customized.insert(bar.objectName());
}

void TBarManager::ResetBar(TBar& bar)
{
    // A bar that was not customized is left as it is, with whatever the program has done to its
    // links.
    if (m_customized.remove(bar.objectName()))
        SetLinks(bar, CaptureDesign().Links.value(bar.objectName()));
}

void TBarManager::ShowCustomizeDialog()
{
    // The dialog works on a current bar from its first moment, so it needs at least one to choose.
    if (std::ranges::any_of(Bars(), &TBar::AllowCustomizing))
        RunDialog<TfmCustomizeBars>(*this);
}

QMenu* TBarManager::createPopupMenu()
{
    auto* menu = new QMenu(this);
    TBarLinks& links = LinksOf(menu);
    for (TBar* bar : Bars()) {
        if (bar->AllowClose)
            links.Add(bar->toggleViewAction());
    }
    // The menu frees itself on closing, so the dialog does not run inside it.
    const auto customize = [this] {
        QMetaObject::invokeMethod(this, Guarded([this] { ShowCustomizeDialog(); }), Qt::QueuedConnection);
    };
    if (std::ranges::any_of(Bars(), &TBar::AllowCustomizing))
        links.AddButton(GetLocalizedText("sCustomize", "Customize..."), customize, {}, true);
    return menu;
}

} // namespace quillon
