/*
 * Keeps the active page in m_active and makes the tab bar and the page stack follow it, as the
 * connection by which QTabWidget switches pages itself is cut. A tab that the user picks arrives
 * in TabChosen, which puts the old tab back, has SetActivePage ask OnPageChanging and lets it
 * switch if nobody objects. Code that rearranges tabs raises m_arranging, so that the signals the
 * tab bar sends meanwhile are not taken for a choice. A sheet stores its own caption, icon and
 * visibility and pushes them to its tab through UpdateTab.
 */
#include "controls/panels/page_control.h"

#include "controls/core/guard.h"
#include "foundation/text.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>

namespace quillon {

void TTabSheet::SetCaption(const QString& caption)
{
    m_caption = caption;
    UpdateTab();
}

void TTabSheet::setIcon(const QIcon& icon)
{
    m_icon = icon;
    UpdateTab();
}

void TTabSheet::SetTabVisible(bool visible)
{
    if (std::exchange(m_tabVisible, visible) == visible)
        return;
    UpdateTab();
    TPageControl* pages = PageControl();
    if (visible || !pages || pages->ActivePage() != this)
        return;
    // A later page is preferred, then an earlier one. If no other tab is visible, this page stays
    // active without a tab.
    TTabSheet* next = pages->FindNextPage(this);
    if (TTabSheet* neighbour = next ? next : pages->FindNextPage(this, false)) {
        pages->SetActivePageSilently(neighbour);
        pages->OnPageChanged();
    }
}

TPageControl* TTabSheet::PageControl() const
{
    // insertTab puts a page into the stack inside the tab widget, so the control is the
    // grandparent. Before that there is no control to find here, and UpdateTab does nothing.
    return parent() ? qobject_cast<TPageControl*>(parent()->parent()) : nullptr;
}

int TTabSheet::PageIndex() const
{
    return PageControl() ? PageControl()->indexOf(this) : -1;
}

void TTabSheet::UpdateTab()
{
    if (TPageControl* pages = PageControl())
        pages->UpdateTab(*this);
}

TPageControl::TPageControl(QWidget* parent)
    : QTabWidget(parent), m_stack(findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
{
    // The inherited connection would show a page before anyone is asked.
    disconnect(tabBar(), SIGNAL(currentChanged(int)), this, nullptr);
    connect(tabBar(), &QTabBar::currentChanged, this, Guarded([this](int index) { TabChosen(index); }));
}

TPageControl::~TPageControl()
{
    // The base class still takes its tabs apart after m_active and the events are gone, so no
    // signal may reach TabChosen by then.
    disconnect(tabBar(), nullptr, this, nullptr);
}

TTabSheet* TPageControl::AddPage(TTabSheet* page, int index)
{
    const QScopedValueRollback arranging(m_arranging, true);
    // The index counts after the removal: with three pages, moving page 0 to index 2 puts it last.
    if (const int old = indexOf(page); old >= 0)
        removeTab(old);
    insertTab(index, page, page->Caption());
    UpdateTab(*page);
    // The active page stays unless its tab is hidden and the new one's is visible. The first page
    // added becomes active in either case.
    SetActivePageSilently(m_active && (m_active->TabVisible() || !page->TabVisible()) ? m_active.data() : page);
    return page;
}

TTabSheet* TPageControl::AddPage(const QString& name, const QString& caption)
{
    auto* page = new TTabSheet(this);
    page->setObjectName(name);
    page->SetCaption(caption);
    return AddPage(page);
}

void TPageControl::UpdateTab(TTabSheet& page)
{
    const QScopedValueRollback arranging(m_arranging, true);
    const int index = indexOf(&page);
    setTabText(index, page.Caption());
    setTabIcon(index, page.icon());
    // Hiding or showing a tab can make the tab bar choose another current one, so the active
    // page's tab is set again.
    if (isTabVisible(index) != page.TabVisible()) {
        setTabVisible(index, page.TabVisible());
        tabBar()->setCurrentIndex(indexOf(m_active));
    }
}

QList<TTabSheet*> TPageControl::Pages() const
{
    QList<TTabSheet*> pages;
    for (int i = 0; i < count(); ++i)
        pages.append(Page(i));
    return pages;
}

TTabSheet* TPageControl::Page(int index) const
{
    return qobject_cast<TTabSheet*>(widget(index));
}

TTabSheet* TPageControl::FindPage(const QString& name) const
{
    for (TTabSheet* page : Pages()) {
        if (SameText(page->objectName(), name))
            return page;
    }
    return nullptr;
}

TTabSheet* TPageControl::FindNextPage(const TTabSheet* from, bool forward) const
{
    const int step = forward ? 1 : -1;
    // From page 2 the search starts at 3 or at 1; from null it starts at 0 or at the last page.
    const int start = from ? indexOf(from) + step : forward ? 0 : count() - 1;
    for (int i = start; i >= 0 && i < count(); i += step) {
        if (Page(i)->TabVisible())
            return Page(i);
    }
    return nullptr;
}

bool TPageControl::SetActivePage(TTabSheet* page)
{
    // Choosing the active page again succeeds without events; null counts as refused.
    if (!page || page == m_active)
        return page != nullptr;
    bool allow = true;
    OnPageChanging(page, allow);
    if (!allow)
        return false;
    SetActivePageSilently(page);
    OnPageChanged();
    return true;
}

void TPageControl::SetActivePageSilently(TTabSheet* page)
{
    const QScopedValueRollback arranging(m_arranging, true);
    m_active = page;
    // The tab bar no longer drives the stack, so both must be set here.
    tabBar()->setCurrentIndex(indexOf(page));
    m_stack->setCurrentIndex(indexOf(page));
}

void TPageControl::TabChosen(int index)
{
    if (m_arranging || Page(index) == m_active)
        return;
    // A page that is gone cannot be kept, so nobody is asked and the change is just announced.
    if (indexOf(m_active) < 0) { // the active page has been removed
        SetActivePageSilently(Page(index));
        OnPageChanged();
        return;
    }
    // The tab bar has already moved. Going back first lets the handlers see the old page as
    // current, and a refusal leaves nothing to undo.
    SetActivePageSilently(m_active);
    SetActivePage(Page(index));
}

void TPageControl::SetTabsHidden(bool hidden)
{
    tabBar()->setHidden(hidden);
    setDocumentMode(hidden);
    updateGeometry();
}

QSize TPageControl::sizeHint() const
{
    return tabBar()->isHidden() ? m_stack->sizeHint() : QTabWidget::sizeHint();
}

QSize TPageControl::minimumSizeHint() const
{
    return tabBar()->isHidden() ? m_stack->minimumSizeHint() : QTabWidget::minimumSizeHint();
}

void TPageControl::keyPressEvent(QKeyEvent* event)
{
    const bool forward = event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown;
    const bool backward = event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp;
    if (tabBar()->isHidden() || !(event->modifiers() & Qt::ControlModifier) || !(forward || backward))
        return event->ignore();
    TTabSheet* next = FindNextPage(m_active, forward);
    // Past the last visible tab the search starts again from the other end. If the active tab is
    // the sole visible one, it finds itself and nothing changes.
    RunReportingErrors([&] { SetActivePage(next ? next : FindNextPage(nullptr, forward)); });
}

} // namespace quillon
