/*
 * Arranges the debugger's panels in two embedded main windows, one around the editor and one on
 * the debug page, and lets each panel move between them by menu or by dragging. Qt moves a panel
 * within one window; the event filter watches the same drag and handles only a drop on the other
 * window, through DropPlaceAt() and DropAt(). Menu, drop and restore all end in AddTo(), which
 * undocks a panel before it docks it again. Save() writes one record per panel, and Restore()
 * rebuilds the layout from the records, placing a panel only after the one it refers to.
 */
#include "sqlwindow/debugger/debug_docks.h"

#include "controls/bars/bar_links.h"
#include "foundation/localized_text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

namespace quillon {
namespace {

// These numbers are written to the stored layout, so changing them would misread layouts saved
// before. Tabbed is also what RecordOf() writes for a panel that stands directly at a site of the
// editor, where the kind already tells the side.
enum TDockType { Tabbed = 1, OnLeft = 2, OnTop = 3, OnRight = 4, OnBottom = 5 };
/// The first kind that names a panel; the panels follow in the order of `TPanel`.
constexpr int SharedKind = 5;

// Part of the stored keys and of the menus' object names, and indexed by panel number, so neither
// the texts nor their order may change freely.
constexpr std::array<const char*, TDebugDocks::PanelCount> PanelKeys{"Watches", "CallStack", "Breakpoint"};

// Used by Restore() for single values that are missing from a layout that is otherwise stored;
// DockDefault() does not read them.
struct TPanelDefaults {
    int Kind, Type, Index, Width, Height;
};
constexpr std::array<TPanelDefaults, TDebugDocks::PanelCount> PanelDefaults{{
    {0, 1, 0, 100, 200},
    {3, 2, 0, 200, 100},
    {3, 1, 1, 200, 100},
}};

// A default of 0 means that no size is imposed: Restore() skips it and the panels keep their own.
// The orientation says whether the size is a width or a height.
struct TSiteKey {
    TDebugDocks::TSite Site;
    const char* Key;
    int Default;
    Qt::Orientation Orientation;
};
constexpr std::array<TSiteKey, 3> EditorSites{{
    {TDebugDocks::dsLeft, "dsLeftWidth", 200, Qt::Horizontal},
    {TDebugDocks::dsRight, "dsRightWidth", 0, Qt::Horizontal},
    {TDebugDocks::dsTop, "dsTopHeight", 0, Qt::Vertical},
}};

// For the first panel and "Kind" this gives "WatchesDockKind".
QString Key(int panel, const char* value)
{
    return QString(PanelKeys[panel]) + "Dock" + value;
}

// Meant for the three sites of the editor; dsDebug would come out as the top area, so MoveTo()
// deals with it before calling this.
Qt::DockWidgetArea AreaOfSite(TDebugDocks::TSite site)
{
    switch (site) {
    case TDebugDocks::dsLeft:
        return Qt::LeftDockWidgetArea;
    case TDebugDocks::dsRight:
        return Qt::RightDockWidgetArea;
    default:
        return Qt::TopDockWidgetArea;
    }
}

/// The side of the debug page that a type names.
Qt::DockWidgetArea AreaOfType(int type)
{
    // Tabbed and unknown numbers from a stored layout end up at the top.
    switch (type) {
    case OnLeft:
        return Qt::LeftDockWidgetArea;
    case OnRight:
        return Qt::RightDockWidgetArea;
    case OnBottom:
        return Qt::BottomDockWidgetArea;
    default:
        return Qt::TopDockWidgetArea;
    }
}

// The inverse of AreaOfType() for the four sides.
int TypeOfArea(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea:
        return OnLeft;
    case Qt::RightDockWidgetArea:
        return OnRight;
    case Qt::BottomDockWidgetArea:
        return OnBottom;
    default:
        return OnTop;
    }
}

/// The side of `target` on which `panel` lies.
int SideOf(const QDockWidget& panel, const QDockWidget& target)
{
    // The larger distance between the centres decides. With the panel's centre at (300, 100) and
    // the target's at (100, 120) the offset is (200, -20), so the panel lies on the right. Equal
    // distances count as vertical, and equal centres as below.
    const QPoint offset = panel.geometry().center() - target.geometry().center();
    if (std::abs(offset.x()) > std::abs(offset.y()))
        return offset.x() < 0 ? OnLeft : OnRight;
    return offset.y() < 0 ? OnTop : OnBottom;
}

/// Its place in the tabs that it belongs to; -1 when it is in none.
int TabPosition(const QMainWindow& container, const QDockWidget& panel)
{
    // Qt offers no direct way from a dock widget to its tab, so the tab is found by its text. This
    // needs panel titles that differ from one another.
    for (const QTabBar* bar : container.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isHidden())
            continue;
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (bar->tabText(tab) == panel.windowTitle())
                return tab;
        }
    }
    return -1;
}

} // namespace

// The object is a child of the editor's window and goes with it. The filters must be in place
// before DockDefault() at the end, since that makes the first tab bar and the filter has to see it
// appear.
TDebugDocks::TDebugDocks(QMainWindow& editorSide, QMainWindow& debugPage,
                         const std::array<QDockWidget*, PanelCount>& panels)
    : QObject(&editorSide), m_editorSide(editorSide), m_debugPage(debugPage), m_panels(panels)
{
    for (QMainWindow* container : {&m_editorSide, &m_debugPage}) {
        // A QMainWindow is a top-level window by default, even with a parent; this flag lets it
        // sit inside another widget.
        container->setWindowFlags(Qt::Widget);
        container->setDockNestingEnabled(true);
        container->setDockOptions(container->dockOptions() & ~QMainWindow::AnimatedDocks);
        // Its own menu would hide panels, which have no way back then.
        container->setContextMenuPolicy(Qt::CustomContextMenu);
        container->installEventFilter(this);
    }
    for (int panel = 0; panel < PanelCount; ++panel) {
        // Movable alone means that a panel can be neither closed nor floated, so it stays in one
        // of the two windows.
        Panel(panel).setFeatures(QDockWidget::DockWidgetMovable);
        Panel(panel).installEventFilter(this);
        BuildMenu(TPanel(panel));
    }
    DockDefault();
}

void TDebugDocks::BuildMenu(TPanel panel)
{
    QDockWidget& dock = Panel(panel);
    QMenu* menu = m_menus[panel] = new QMenu(Tr("Dock"), &dock);
    menu->setObjectName("pmDock" + QString(PanelKeys[panel]));
    const std::pair<TSite, QString> places[] = {
        {dsLeft, Tr("Left of the Editor")},
        {dsRight, Tr("Right of the Editor")},
        {dsTop, Tr("Above the Editor")},
        {dsDebug, Tr("On the Debug Info Page")},
    };
    QList<std::pair<TSite, QAction*>> items;
    for (const auto& [site, caption] : places)
        items.append({site, LinksOf(menu).AddButton(caption, [this, &dock, site] { MoveTo(dock, site); })});
    // Worked out anew each time the menu opens. An item is disabled only when choosing it would
    // change nothing: the panel is docked at that site already, shares no tabs and is alone in its
    // area.
    connect(menu, &QMenu::aboutToShow, this, [this, &dock, items] {
        for (const auto& [site, item] : items)
            item->setEnabled(!IsDocked(dock) || SiteOf(dock) != site || !TabMates(dock).isEmpty()
                             || DockedIn(*ContainerOf(dock), ContainerOf(dock)->dockWidgetArea(&dock)).size() > 1);
    });
    dock.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&dock, &QWidget::customContextMenuRequested, menu,
            [menu, &dock](const QPoint& point) { menu->popup(dock.mapToGlobal(point)); });
}

// Where the panels are

int TDebugDocks::IndexOf(const QDockWidget& panel) const
{
    // Answers the size of the array for a dock widget that is not one of the panels, so callers
    // must pass only panels before they use the result as an index.
    return int(std::find(m_panels.begin(), m_panels.end(), &panel) - m_panels.begin());
}

QMainWindow* TDebugDocks::ContainerOf(const QDockWidget& panel) const
{
    // Null when the parent is not a main window. A panel that was removed from its window keeps it
    // as parent, so a container alone does not prove that the panel is docked; IsDocked() does.
    return qobject_cast<QMainWindow*>(panel.parentWidget());
}

bool TDebugDocks::IsDocked(const QDockWidget& panel) const
{
    const QMainWindow* container = ContainerOf(panel);
    return container && container->dockWidgetArea(const_cast<QDockWidget*>(&panel)) != Qt::NoDockWidgetArea;
}

TDebugDocks::TSite TDebugDocks::SiteOf(const QDockWidget& panel) const
{
    // Whatever is not in the editor's window counts as on the debug page, and an undocked panel
    // that still has the editor as parent counts as above it. The answer therefore means something
    // only after IsDocked().
    if (ContainerOf(panel) != &m_editorSide)
        return dsDebug;
    switch (m_editorSide.dockWidgetArea(const_cast<QDockWidget*>(&panel))) {
    case Qt::LeftDockWidgetArea:
        return dsLeft;
    case Qt::RightDockWidgetArea:
        return dsRight;
    default:
        return dsTop;
    }
}

QList<QDockWidget*> TDebugDocks::DockedIn(const QMainWindow& container, Qt::DockWidgetArea area) const
{
    // The result follows the order of the panel array and not that on screen; RecordOf() relies on
    // this to find the earliest panel first.
    QList<QDockWidget*> panels;
    for (QDockWidget* panel : m_panels) {
        if (ContainerOf(*panel) == &container && IsDocked(*panel) && container.dockWidgetArea(panel) == area)
            panels.append(panel);
    }
    return panels;
}

QList<QDockWidget*> TDebugDocks::TabMates(const QDockWidget& panel) const
{
    QList<QDockWidget*> mates;
    // Also keeps the next line from following a null container.
    if (!IsDocked(panel))
        return mates;
    const QList<QDockWidget*> tabbed = ContainerOf(panel)->tabifiedDockWidgets(const_cast<QDockWidget*>(&panel));
    for (QDockWidget* other : m_panels) {
        if (other != &panel && tabbed.contains(other))
            mates.append(other);
    }
    return mates;
}

// Moving

void TDebugDocks::Undock(QDockWidget& panel)
{
    // Removing hides the panel without deleting it, which is why AddTo() shows it again.
    if (IsDocked(panel))
        ContainerOf(panel)->removeDockWidget(&panel);
}

void TDebugDocks::AddTo(QDockWidget& panel, QMainWindow& container, Qt::DockWidgetArea area)
{
    // Any tabs or split that the panel belonged to are left here. What depends on its former place
    // must be read before this call, as MoveTo() and DockBeside() do.
    Undock(panel);
    // The editor keeps its bottom free, for the tabs of the queries beneath it.
    panel.setAllowedAreas(&container == &m_editorSide
                              ? Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::TopDockWidgetArea
                              : Qt::AllDockWidgetAreas);
    container.addDockWidget(area, &panel);
    panel.show();
}

void TDebugDocks::MoveTo(QDockWidget& panel, TSite site)
{
    // A panel that is on the page already keeps its side and only leaves its tabs or neighbours;
    // one that comes from the editor goes to the top.
    if (site == dsDebug)
        AddTo(panel, m_debugPage,
              IsDocked(panel) && ContainerOf(panel) == &m_debugPage ? m_debugPage.dockWidgetArea(&panel)
                                                                    : Qt::TopDockWidgetArea);
    else {
        const Qt::DockWidgetArea area = AreaOfSite(site);
        // Must be asked before the panel is added, as the area is never empty afterwards. Only the
        // first panel of an area gets a size: a third of the height above an editor 900 high is
        // 300, a quarter of a width of 1200 is also 300. Later ones share what is there.
        const bool wasEmpty = DockedIn(m_editorSide, area).isEmpty();
        AddTo(panel, m_editorSide, area);
        // Coming from the page, it would take as much of the editor as it had there.
        if (wasEmpty && area == Qt::TopDockWidgetArea)
            m_editorSide.resizeDocks({&panel}, {m_editorSide.height() / 3}, Qt::Vertical);
        else if (wasEmpty)
            m_editorSide.resizeDocks({&panel}, {m_editorSide.width() / 4}, Qt::Horizontal);
    }
}

// The target must be docked, since its container is used without a check. The panel first joins
// the target's area and is then split off or tabbed; a type that names no side makes tabs.
void TDebugDocks::DockBeside(QDockWidget& panel, QDockWidget& target, int type)
{
    QMainWindow& container = *ContainerOf(target);
    const bool targetInTabs = !TabMates(target).isEmpty();
    AddTo(panel, container, container.dockWidgetArea(&target));
    switch (type) {
    case OnRight:
    case OnBottom:
        container.splitDockWidget(&target, &panel, type == OnRight ? Qt::Horizontal : Qt::Vertical);
        break;
    case OnLeft:
    case OnTop:
        // Qt puts the second after the first; the target alone can follow the panel without leaving anything behind.
        if (targetInTabs)
            container.splitDockWidget(&target, &panel, type == OnLeft ? Qt::Horizontal : Qt::Vertical);
        else
            container.splitDockWidget(&panel, &target, type == OnLeft ? Qt::Horizontal : Qt::Vertical);
        break;
    default:
        container.tabifyDockWidget(&target, &panel);
    }
    panel.show();
}

std::optional<TDebugDocks::TDropPlace> TDebugDocks::DropPlaceAt(const QDockWidget& panel,
                                                                const QPoint& globalPoint) const
{
    QMainWindow* target = nullptr;
    for (QMainWindow* container : {&m_editorSide, &m_debugPage}) {
        if (container->isVisible() && container->rect().contains(container->mapFromGlobal(globalPoint)))
            target = container;
    }
    // Over its own window there is no place to offer, because Qt's own dragging covers that. The
    // same answer stands for a point outside both windows.
    if (!target || target == ContainerOf(panel))
        return std::nullopt;
    const QPoint point = target->mapFromGlobal(globalPoint);
    // A visible panel under the pointer wins over the edges and will share its place as tabs.
    for (QDockWidget* other : m_panels) {
        if (other != &panel && ContainerOf(*other) == target && other->isVisible() && other->geometry().contains(point))
            return TDropPlace{target, other, target->dockWidgetArea(other), other->geometry()};
    }
    const int width = target->width(), height = target->height();
    const int left = point.x(), right = width - point.x(), top = point.y(), bottom = height - point.y();
    // The editor keeps its bottom for the tabs of the queries.
    const int nearest = std::min({left, right, top, target == &m_editorSide ? height : bottom});
    if (nearest == left)
        return TDropPlace{target, nullptr, Qt::LeftDockWidgetArea, {0, 0, width / 4, height}};
    if (nearest == right)
        return TDropPlace{target, nullptr, Qt::RightDockWidgetArea, {width - width / 4, 0, width / 4, height}};
    if (nearest == top)
        return TDropPlace{target, nullptr, Qt::TopDockWidgetArea, {0, 0, width, height / 3}};
    return TDropPlace{target, nullptr, Qt::BottomDockWidgetArea, {0, height - height / 3, width, height / 3}};
}

bool TDebugDocks::DropAt(QDockWidget& panel, const QPoint& globalPoint)
{
    // The place is worked out again from the point instead of being taken from the mark, so it
    // fits the windows as they are when the drop is carried out.
    const std::optional<TDropPlace> place = DropPlaceAt(panel, globalPoint);
    if (!place)
        return false;
    // The editor goes through MoveTo() for its choice of size. The page is added to directly,
    // because MoveTo() would put a panel from the editor at the top whatever side was chosen.
    if (place->Onto)
        DockBeside(panel, *place->Onto, Tabbed);
    else if (place->Container == &m_editorSide)
        MoveTo(panel, place->Area == Qt::LeftDockWidgetArea    ? dsLeft
                      : place->Area == Qt::RightDockWidgetArea ? dsRight
                                                               : dsTop);
    else
        AddTo(panel, m_debugPage, place->Area);
    return true;
}

void TDebugDocks::ShowDropPlace(const std::optional<TDropPlace>& place)
{
    if (!place) {
        if (m_dropMark)
            m_dropMark->hide();
        return;
    }
    // The mark is a child of the window it is shown in, because the rectangle is in that window's
    // coordinates; a change of window needs a new mark.
    if (!m_dropMark || m_dropMark->parentWidget() != place->Container) {
        delete m_dropMark;
        m_dropMark = new QRubberBand(QRubberBand::Rectangle, place->Container);
    }
    m_dropMark->setGeometry(place->Rect);
    m_dropMark->show();
    m_dropMark->raise();
}

QDockWidget* TDebugDocks::PanelOfTab(const QTabBar& bar, const QPoint& point) const
{
    // Gives -1 beside the tabs, which then matches no panel.
    const int tab = bar.tabAt(point);
    for (QDockWidget* panel : m_panels) {
        if (tab >= 0 && ContainerOf(*panel) == bar.parent() && bar.tabText(tab) == panel->windowTitle())
            return panel;
    }
    return nullptr;
}

// Every path passes the event on, so Qt goes on with its own dragging and the content gets its
// mouse events; this filter only looks on.
bool TDebugDocks::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The event comes once the child is fully constructed. When a child is merely added, its
    // constructor may still be running and the cast to QTabBar would fail.
    if (type == QEvent::ChildPolished && qobject_cast<QTabBar*>(static_cast<QChildEvent*>(event)->child())) {
        // The tabs of panels that share a place are Qt's, made when they are needed.
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        return QObject::eventFilter(watched, event);
    }
    auto* panel = qobject_cast<QDockWidget*>(watched);
    const auto* tabs = qobject_cast<QTabBar*>(watched);
    if ((!panel && !tabs)
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove))
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress) {
        // Only the title and the tab drag; the content has its own uses of the mouse.
        const bool onTitle = panel && panel->widget() && mouse->position().y() < panel->widget()->geometry().top();
        // Each press forgets the former drag, so one whose release never arrived cannot go on with
        // the next movement.
        m_dragged = nullptr;
        if (mouse->button() == Qt::LeftButton)
            m_dragged = tabs ? PanelOfTab(*tabs, mouse->position().toPoint()) : onTitle ? panel : nullptr;
        m_pressPoint = point;
        return QObject::eventFilter(watched, event);
    }
    // A drag that began on a tab may go on at the panel, to which Qt hands it.
    QDockWidget* dragged = m_dragged;
    if (!dragged)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::MouseMove) {
        if (mouse->buttons() & Qt::LeftButton)
            ShowDropPlace(DropPlaceAt(*dragged, point));
    } else if (mouse->button() == Qt::LeftButton) {
        // Cleared before anything moves, so that later mouse events cannot continue a finished
        // drag.
        m_dragged = nullptr;
        ShowDropPlace(std::nullopt);
        // Keeps a click from moving a panel: from (100, 100) to (103, 104) is a length of 7, too
        // short where the drag distance is 10.
        if ((point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            // Qt ends its own drag inside the panel's main window first.
            QTimer::singleShot(0, this, [this, moved = QPointer(dragged), point] {
                if (moved)
                    DropAt(*moved, point);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

// The stored layout

void TDebugDocks::DockDefault()
{
    // All are undocked first, so that nothing of the former arrangement affects the new one. Then
    // the panels join a single group of tabs on the page, each next to one that is docked already,
    // and the call stack is brought to the front.
    for (QDockWidget* panel : m_panels)
        Undock(*panel);
    AddTo(Panel(CallStack), m_debugPage, Qt::TopDockWidgetArea);
    DockBeside(Panel(Watches), Panel(CallStack), Tabbed);
    DockBeside(Panel(Breakpoints), Panel(Watches), Tabbed);
    Panel(CallStack).raise();
}

TDebugDocks::TRecord TDebugDocks::RecordOf(const QDockWidget& panel) const
{
    const int self = IndexOf(panel);
    TRecord record{.Width = panel.width(), .Height = panel.height()};
    // Only the size is filled in; the rest keeps the defaults of the record.
    if (!IsDocked(panel))
        return record;
    QMainWindow& container = *ContainerOf(panel);
    const Qt::DockWidgetArea area = container.dockWidgetArea(const_cast<QDockWidget*>(&panel));
    const QList<QDockWidget*> mates = TabMates(panel);
    // A panel refers to one before it only, so that the layout can be built again in order.
    const auto earlier = [&](const QList<QDockWidget*>& panels) -> QDockWidget* {
        for (QDockWidget* other : panels) {
            if (IndexOf(*other) < self)
                return other;
        }
        return nullptr;
    };
    QList<QDockWidget*> beside;
    for (QDockWidget* other : DockedIn(container, area)) {
        if (other != &panel && !mates.contains(other))
            beside.append(other);
    }

    // Tabs come before neighbours, and a site is named only when there is no earlier panel to
    // refer to. The third panel tabbed with the second alone gets kind 5 + 1 = 6; tabbed with the
    // first as well, it gets 5. As references point only to lower indexes, they cannot form a
    // circle.
    if (QDockWidget* host = earlier(mates)) {
        record.Kind = SharedKind + IndexOf(*host);
        record.Type = Tabbed;
    } else if (QDockWidget* neighbour = earlier(beside)) {
        record.Kind = SharedKind + IndexOf(*neighbour);
        record.Type = SideOf(panel, *neighbour);
    } else {
        record.Kind = SiteOf(panel);
        // For the page the kind does not tell the side, so the type has to carry it.
        record.Type = &container == &m_debugPage ? TypeOfArea(area) : Tabbed;
    }

    if (!mates.isEmpty()) {
        // If no visible tab bar shows the panel, the number of mates with a lower index takes the
        // place of its tab position.
        const int tab = TabPosition(container, panel);
        record.Index = tab >= 0 ? tab : int(std::count_if(mates.begin(), mates.end(), [&](QDockWidget* other) {
            return IndexOf(*other) < self;
        }));
    } else {
        // Without tabs the index is the number of neighbours that start before it: by x in the top
        // and bottom areas, by y in the left and right ones.
        const bool across = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
        const auto position = [across](const QDockWidget* other) {
            return across ? other->geometry().x() : other->geometry().y();
        };
        record.Index = int(std::count_if(beside.begin(), beside.end(),
                                         [&](QDockWidget* other) { return position(other) < position(&panel); }));
    }
    return record;
}

// Also takes the reader, because an empty site writes back the size that is stored.
void TDebugDocks::Save(const TReader& read, const TWriter& write) const
{
    for (int panel = 0; panel < PanelCount; ++panel) {
        const TRecord record = RecordOf(Panel(panel));
        write(Key(panel, "Kind"), record.Kind);
        write(Key(panel, "Type"), record.Type);
        write(Key(panel, "Index"), record.Index);
        write(Key(panel, "Width"), record.Width);
        write(Key(panel, "Height"), record.Height);
    }
    for (const TSiteKey& site : EditorSites) {
        // An empty site keeps the size that it had, for the next panel that goes there.
        const QList<QDockWidget*> panels = DockedIn(m_editorSide, AreaOfSite(site.Site));
        int size = panels.isEmpty() ? read(site.Key, site.Default) : 0;
        // The largest panel decides: widths of 180 and 220 store 220.
        for (const QDockWidget* panel : panels)
            size = std::max(size, site.Orientation == Qt::Horizontal ? panel->width() : panel->height());
        write(site.Key, size);
    }
}

bool TDebugDocks::Restore(const TReader& read)
{
    constexpr int NotStored = -1;
    // Save() writes a kind for each panel, so the first one missing means that nothing was saved.
    // The layout is still untouched at this return.
    if (read(Key(Watches, "Kind"), NotStored) == NotStored)
        return false;
    std::array<TRecord, PanelCount> records;
    for (int panel = 0; panel < PanelCount; ++panel) {
        const TPanelDefaults& defaults = PanelDefaults[panel];
        records[panel] = {read(Key(panel, "Kind"), defaults.Kind), read(Key(panel, "Type"), defaults.Type),
                          read(Key(panel, "Index"), defaults.Index), read(Key(panel, "Width"), defaults.Width),
                          read(Key(panel, "Height"), defaults.Height)};
    }
    for (QDockWidget* panel : m_panels)
        Undock(*panel);

    // In the order of their indexes, so that those that share a place keep their order along it.
    std::array<int, PanelCount> order{Watches, Breakpoints, CallStack};
    std::stable_sort(order.begin(), order.end(),
                     [&](int one, int other) { return records[one].Index < records[other].Index; });
    std::array<bool, PanelCount> placed{};
    // Each pass places the panels whose host already stands. In a chain where one refers to the
    // next, at least one more is placed per pass, so as many passes as panels are enough.
    for (int pass = 0; pass < PanelCount; ++pass) {
        for (const int panel : order) {
            const TRecord& record = records[panel];
            // Kind 6 gives host 1, and a kind for a site gives a negative number. A host out of
            // range or equal to the panel itself counts as none, and the panel goes to a site or
            // to the page.
            const int host = record.Kind - SharedKind;
            if (placed[panel] || (host >= 0 && host < PanelCount && host != panel && !placed[host]))
                continue;
            if (host >= 0 && host < PanelCount && host != panel)
                DockBeside(Panel(panel), Panel(host), record.Type);
            else if (record.Kind >= dsLeft && record.Kind <= dsTop)
                AddTo(Panel(panel), m_editorSide, AreaOfSite(TSite(record.Kind)));
            else
                AddTo(Panel(panel), m_debugPage, AreaOfType(record.Type));
            placed[panel] = true;
        }
    }
    // Two panels that name each other as host are never placed. All are then undocked again, so
    // after this false, unlike the early one, no panel is docked until the caller docks them.
    if (std::find(placed.begin(), placed.end(), false) != placed.end()) {
        for (QDockWidget* panel : m_panels)
            Undock(*panel);
        return false;
    }

    OrderTabs(records);
    // Sizes come last, because each panel docked or split off divides the space again. The sizes
    // of the editor's sites follow those of the panels and so prevail.
    for (int panel = 0; panel < PanelCount; ++panel) {
        QMainWindow& container = *ContainerOf(Panel(panel));
        if (records[panel].Width > 0)
            container.resizeDocks({&Panel(panel)}, {records[panel].Width}, Qt::Horizontal);
        if (records[panel].Height > 0)
            container.resizeDocks({&Panel(panel)}, {records[panel].Height}, Qt::Vertical);
    }
    for (const TSiteKey& site : EditorSites) {
        const QList<QDockWidget*> panels = DockedIn(m_editorSide, AreaOfSite(site.Site));
        // A size of nothing would hide the panels that are there; theirs stand then.
        if (const int size = read(site.Key, site.Default); size > 0 && !panels.isEmpty())
            m_editorSide.resizeDocks(panels, QList<int>(panels.size(), size), site.Orientation);
    }
    return true;
}

void TDebugDocks::OrderTabs(const std::array<TRecord, PanelCount>& records)
{
    QList<QDockWidget*> done;
    for (QDockWidget* panel : m_panels) {
        // Each group of tabs is handled once, on meeting its first panel; the others are in `done`
        // by then.
        if (done.contains(panel) || TabMates(*panel).isEmpty())
            continue;
        QList<QDockWidget*> tabs = TabMates(*panel) << panel;
        std::stable_sort(tabs.begin(), tabs.end(), [&](QDockWidget* one, QDockWidget* other) {
            return records[IndexOf(*one)].Index < records[IndexOf(*other)].Index;
        });
        done += tabs;
        // Each one that is tabbed again goes to the end.
        for (int tab = 1; tab < tabs.size(); ++tab)
            ContainerOf(*panel)->tabifyDockWidget(tabs.first(), tabs[tab]);
        // The first tab of each group is in front after a restore; which one was in front is not
        // stored.
        tabs.first()->raise();
    }
}

} // namespace quillon
