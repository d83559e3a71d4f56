/*
 * Drives TDebugDocks with real Qt widgets: three dock panels that can sit around the editor or on
 * the debug page, each of the two being its own QMainWindow. The tests arrange panels by MoveTo,
 * DockBeside, menu or mouse and then compare the layout, described as text, with what is expected.
 * Save and Restore reach their settings only through callbacks on the map Stored, so a test can
 * inspect or edit what is stored between the two. Geometry is read after Settle, once the widgets
 * have taken their new places.
 */
#include "controls/support/driver.h"
#include "sqlwindow/debugger/debug_docks.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRubberBand>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace quillon::test {
namespace {

using Site = TDebugDocks::TSite;

/// The editor with its sides beside the debug page, as the window has them one above the other.
class DebugDocks : public testing::Test {
protected:
    DebugDocks()
    {
        // The stretch factors give the editor two thirds of the width and the page one third.
        auto* layout = new QHBoxLayout(&Host);
        layout->addWidget(EditorSide, 2);
        layout->addWidget(DebugPage, 1);
        EditorSide->setCentralWidget(new QLabel("editor"));
        // The titles must follow the order of TPanel, because Panel() uses the enum value as index
        // into Panels.
        int panel = 0;
        for (const char* title : {"Watches", "Call stack", "Breakpoints"}) {
            Panels[panel] = new QDockWidget(title, DebugPage);
            Panels[panel++]->setWidget(new QLabel(title));
        }
        Docks = new TDebugDocks(*EditorSide, *DebugPage, Panels);
        Host.resize(1200, 700);
        Host.show();
        Settle();
    }

    QDockWidget& Panel(TDebugDocks::TPanel panel) const { return *Panels[panel]; }

    /// Where each panel is, and the titles of those that share its tabs.
    QStringList Layout() const
    {
        Settle();
        QStringList places;
        for (QDockWidget* panel : Panels) {
            QStringList mates;
            for (QDockWidget* mate : Docks->ContainerOf(*panel)->tabifiedDockWidgets(panel))
                mates.append(mate->windowTitle());
            // Sorted so that the text does not depend on the order of the tabs, which Tabs()
            // checks separately.
            mates.sort();
            // A panel docked nowhere is shown as site 0. Otherwise the numbers are 1 for left, 2
            // for right, 3 for top and 4 for the page, so "Watches: 3 Breakpoints" means tabbed
            // with Breakpoints above the editor. A panel without mates leaves a trailing space,
            // which the expected texts contain.
            const bool docked = Docks->ContainerOf(*panel)->dockWidgetArea(panel) != Qt::NoDockWidgetArea;
            places.append(QString("%1: %2 ").arg(panel->windowTitle()).arg(docked ? Docks->SiteOf(*panel) : 0)
                          + mates.join(','));
        }
        return places;
    }

    /// The titles of the tabs in the order in which they are shown.
    QStringList Tabs(const QMainWindow& container) const
    {
        Settle();
        for (const QTabBar* bar : container.findChildren<QTabBar*>()) {
            // Hidden and empty bars are passed over, and the first bar that qualifies is the
            // answer. A container without visible tabs gives an empty list.
            if (bar->isVisible() && bar->count() > 0) {
                QStringList tabs;
                for (int tab = 0; tab < bar->count(); ++tab)
                    tabs.append(bar->tabText(tab));
                return tabs;
            }
        }
        return {};
    }

    void Save()
    {
        Settle();
        // The writer sets only the keys it is given, so any key that Save leaves out keeps its
        // earlier value in Stored.
        Docks->Save(Reader(), [this](const QString& key, int value) { Stored[key] = value; });
    }

    TDebugDocks::TReader Reader() const
    {
        // The map is read at each call, so later edits of Stored are seen. A missing key gives the
        // caller's default.
        return [this](const QString& key, int defaultValue) { return Stored.value(key, defaultValue); };
    }

    /// Saved, put back in the default layout, and restored.
    bool RoundTrip()
    {
        Save();
        // Without this step a Restore that did nothing would still seem to succeed, as the panels
        // would already be in place.
        Docks->DockDefault();
        Settle();
        return Docks->Restore(Reader());
    }

    // Declared before the two main windows, whose initialisers take its address as their parent.
    QWidget Host;
    QMainWindow* EditorSide = new QMainWindow(&Host);
    QMainWindow* DebugPage = new QMainWindow(&Host);
    std::array<QDockWidget*, TDebugDocks::PanelCount> Panels;
    TDebugDocks* Docks = nullptr;
    QMap<QString, int> Stored;
};

TEST_F(DebugDocks, StartInTabsOnTheDebugPageAndNeedAStoredLayoutToRestore)
{
    EXPECT_EQ(Layout(), (QStringList{"Watches: 4 Breakpoints,Call stack", "Call stack: 4 Breakpoints,Watches",
                                     "Breakpoints: 4 Call stack,Watches"}));
    // The tabs start with Call stack, although Watches comes first in Panels.
    EXPECT_EQ(Tabs(*DebugPage), (QStringList{"Call stack", "Watches", "Breakpoints"}));
    EXPECT_TRUE(Panel(TDebugDocks::CallStack).isVisible());
    EXPECT_FALSE(Docks->Restore(Reader()));
    for (QDockWidget* panel : Panels)
        EXPECT_FALSE(panel->features() & QDockWidget::DockWidgetFloatable);
}

TEST_F(DebugDocks, APanelBroughtBackToThePageAfterTheDefaultLayoutJoinsTheOthersSide)
{
    // Moving a panel away first makes DockDefault rebuild the page rather than leave it as it was
    // constructed.
    Docks->MoveTo(Panel(TDebugDocks::Watches), TDebugDocks::dsLeft);
    Docks->DockDefault();
    Settle();
    QDockWidget& breakpoints = Panel(TDebugDocks::Breakpoints);
    // Breakpoints leaves the page and returns while the other two stay, so it has to find their
    // dock area again and not open one of its own.
    Docks->MoveTo(breakpoints, TDebugDocks::dsLeft);
    Docks->MoveTo(breakpoints, TDebugDocks::dsDebug);
    Settle();
    for (const auto kind : {TDebugDocks::CallStack, TDebugDocks::Watches})
        EXPECT_EQ(DebugPage->dockWidgetArea(&breakpoints), DebugPage->dockWidgetArea(&Panel(kind))) << int(kind);
}

TEST_F(DebugDocks, StoreEachPanelByItsSiteOrByAnEarlierPanelItShares)
{
    Docks->MoveTo(Panel(TDebugDocks::Watches), TDebugDocks::dsLeft);
    Docks->MoveTo(Panel(TDebugDocks::CallStack), TDebugDocks::dsTop);
    // The last argument says how the panel is placed: 1 makes it a tab of its neighbour, 3 puts it
    // above and 4 to the right.
    Docks->DockBeside(Panel(TDebugDocks::Breakpoints), Panel(TDebugDocks::CallStack), 1);
    EditorSide->resizeDocks({&Panel(TDebugDocks::Watches)}, {260}, Qt::Horizontal);
    Save();

    EXPECT_EQ(Stored.value("WatchesDockKind"), 1);
    EXPECT_EQ(Stored.value("CallStackDockKind"), 3);
    // Kinds 1 to 4 are sites, and 5, 6 and 7 name a panel in the order of Panels. Breakpoints
    // shares the tabs of Call stack, so it stores 6 and not the site 3, with type 1 for a tab and
    // index 1 for the second tab.
    EXPECT_EQ(Stored.value("BreakpointDockKind"), 6);
    EXPECT_EQ(Stored.value("BreakpointDockType"), 1);
    EXPECT_EQ(Stored.value("BreakpointDockIndex"), 1);
    EXPECT_EQ(Stored.value("CallStackDockIndex"), 0);
    EXPECT_NEAR(Stored.value("dsLeftWidth"), 260, 10);
    EXPECT_EQ(Stored.value("WatchesDockWidth"), Stored.value("dsLeftWidth"));
    EXPECT_GT(Stored.value("dsTopHeight"), 0);
    // Nothing is on the right: what was stored stays for the next panel there.
    EXPECT_EQ(Stored.value("dsRightWidth"), 0);
    Stored["dsRightWidth"] = 333;
    Save();
    EXPECT_EQ(Stored.value("dsRightWidth"), 333);
}

TEST_F(DebugDocks, RestoreWhatWasStored)
{
    // The cases below start from the default layout, with all three panels in tabs on the page,
    // and list only the moves that lead away from it.
    const auto watches = [this] { return &Panel(TDebugDocks::Watches); };
    const auto callStack = [this] { return &Panel(TDebugDocks::CallStack); };
    const auto breakpoints = [this] { return &Panel(TDebugDocks::Breakpoints); };
    const struct {
        const char* Name;
        std::function<void()> Arrange;
        QStringList Expected;
    } cases[] = {
        {"on three sides",
         [&] {
             Docks->MoveTo(*watches(), TDebugDocks::dsRight);
             Docks->MoveTo(*callStack(), TDebugDocks::dsLeft);
             Docks->MoveTo(*breakpoints(), TDebugDocks::dsTop);
         },
         {"Watches: 2 ", "Call stack: 1 ", "Breakpoints: 3 "}},
        {"tabs above the editor and one on the page",
         [&] {
             Docks->MoveTo(*breakpoints(), TDebugDocks::dsTop);
             // Here the first panel of the array is docked beside the last, so the neighbour comes
             // later in the order in which panels are listed.
             Docks->DockBeside(*watches(), *breakpoints(), 1);
             Docks->MoveTo(*callStack(), TDebugDocks::dsDebug);
         },
         {"Watches: 3 Breakpoints", "Call stack: 4 ", "Breakpoints: 3 Watches"}},
        {"split beside each other on the left",
         [&] {
             Docks->MoveTo(*callStack(), TDebugDocks::dsLeft);
             Docks->DockBeside(*watches(), *callStack(), 5);
             Docks->DockBeside(*breakpoints(), *callStack(), 3);
         },
         {"Watches: 1 ", "Call stack: 1 ", "Breakpoints: 1 "}},
        {"tabs of two beside a third on the page",
         [&] {
             Docks->MoveTo(*watches(), TDebugDocks::dsDebug);
             Docks->DockBeside(*callStack(), *watches(), 4);
             Docks->DockBeside(*breakpoints(), *callStack(), 1);
         },
         {"Watches: 4 ", "Call stack: 4 Breakpoints", "Breakpoints: 4 Call stack"}},
    };
    for (const auto& [name, arrange, expected] : cases) {
        SCOPED_TRACE(name);
        Docks->DockDefault();
        arrange();
        // Checked before saving, so that a wrong arrangement is not mistaken for a fault of Save
        // or Restore.
        ASSERT_EQ(Layout(), expected);
        EXPECT_TRUE(RoundTrip());
        EXPECT_EQ(Layout(), expected);
        // A panel behind another tab may count as not visible, so a hidden one is accepted only if
        // it has tab mates.
        for (QDockWidget* panel : Panels)
            EXPECT_TRUE(panel->isVisibleTo(&Host) || !Docks->ContainerOf(*panel)->tabifiedDockWidgets(panel).isEmpty());
    }

    // Which side of its neighbour a split panel is on survives too.
    Docks->DockDefault();
    Docks->MoveTo(*callStack(), TDebugDocks::dsLeft);
    // Layout() would give the same text with Breakpoints above or below Call stack, so the
    // positions are compared. Both panels have the same parent, which makes their y values
    // comparable.
    Docks->DockBeside(*breakpoints(), *callStack(), 3);
    Settle();
    ASSERT_LT(breakpoints()->y(), callStack()->y());
    EXPECT_TRUE(RoundTrip());
    Settle();
    EXPECT_LT(breakpoints()->y(), callStack()->y());
}

TEST_F(DebugDocks, APanelAloneOnThePageComesBackOnItsSideOfThePage)
{
    QDockWidget& breakpoints = Panel(TDebugDocks::Breakpoints);
    for (const Qt::DockWidgetArea area :
         {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea}) {
        SCOPED_TRACE(int(area));
        Docks->DockDefault();
        Docks->MoveTo(Panel(TDebugDocks::Watches), TDebugDocks::dsLeft);
        Docks->MoveTo(Panel(TDebugDocks::CallStack), TDebugDocks::dsRight);
        Docks->MoveTo(breakpoints, TDebugDocks::dsDebug);
        // Docks the panel through Qt directly, past TDebugDocks, so Save has to find out the area
        // from the main window itself.
        DebugPage->addDockWidget(area, &breakpoints);
        Settle();
        ASSERT_EQ(DebugPage->dockWidgetArea(&breakpoints), area);
        EXPECT_TRUE(RoundTrip());
        EXPECT_EQ(DebugPage->dockWidgetArea(&breakpoints), area);
    }
}

TEST_F(DebugDocks, RestoreTheOrderOfTabsAndTheSizes)
{
    Docks->MoveTo(Panel(TDebugDocks::Breakpoints), TDebugDocks::dsDebug);
    Docks->DockBeside(Panel(TDebugDocks::CallStack), Panel(TDebugDocks::Breakpoints), 1);
    Docks->DockBeside(Panel(TDebugDocks::Watches), Panel(TDebugDocks::Breakpoints), 1);
    // The default order is Call stack, Watches, Breakpoints, so after the round trip this order
    // can only come from what was stored.
    ASSERT_EQ(Tabs(*DebugPage), (QStringList{"Breakpoints", "Call stack", "Watches"}));
    EXPECT_TRUE(RoundTrip());
    EXPECT_EQ(Tabs(*DebugPage), (QStringList{"Breakpoints", "Call stack", "Watches"}));

    Docks->MoveTo(Panel(TDebugDocks::Watches), TDebugDocks::dsRight);
    EditorSide->resizeDocks({&Panel(TDebugDocks::Watches)}, {310}, Qt::Horizontal);
    Save();
    Docks->DockDefault();
    Settle();
    ASSERT_TRUE(Docks->Restore(Reader()));
    Settle();
    EXPECT_NEAR(Panel(TDebugDocks::Watches).width(), 310, 10);

    // Only the stored number changes, and Restore runs over the present layout without DockDefault
    // in between. The panel must shrink from about 310 to 180.
    Stored["dsRightWidth"] = 180;
    ASSERT_TRUE(Docks->Restore(Reader()));
    Settle();
    EXPECT_NEAR(Panel(TDebugDocks::Watches).width(), 180, 10);
}

TEST_F(DebugDocks, PanelsSplitSideBySideComeBackAtTheirWidths)
{
    QDockWidget& callStack = Panel(TDebugDocks::CallStack);
    QDockWidget& watches = Panel(TDebugDocks::Watches);
    Docks->MoveTo(callStack, TDebugDocks::dsTop);
    Docks->DockBeside(watches, callStack, 4);
    Settle();
    ASSERT_LT(callStack.x(), watches.x());
    EditorSide->resizeDocks({&callStack}, {260}, Qt::Horizontal);
    Settle();
    // The sizes are measured, not assumed to be the 260 asked for, because Qt fits a requested
    // size to the room and limits of the docks.
    const int width = callStack.width();
    const int height = callStack.height();
    EXPECT_TRUE(RoundTrip());
    Settle();
    EXPECT_NEAR(callStack.width(), width, 10);
    EXPECT_NEAR(callStack.height(), height, 10);
}

TEST_F(DebugDocks, StoredLayoutsThatCannotBeBuiltFailOrFallBackToThePage)
{
    // Each waits for the other.
    Stored = {{"WatchesDockKind", 6}, {"CallStackDockKind", 5}, {"BreakpointDockKind", 4}};
    // Watches has kind 6, which is Call stack, and Call stack has kind 5, which is Watches.
    // Neither can be placed first, so Restore reports failure.
    EXPECT_FALSE(Docks->Restore(Reader()));

    // Unknown kinds and a panel that names itself go to the page; the defaults fill in what is missing.
    Stored = {{"WatchesDockKind", 99}, {"BreakpointDockKind", 7}, {"CallStackDockKind", 4}};
    // 99 is neither a site nor a panel, and 7 stored for Breakpoints is Breakpoints itself. Both
    // end up on the page, and Restore still succeeds.
    ASSERT_TRUE(Docks->Restore(Reader()));
    EXPECT_EQ(Docks->SiteOf(Panel(TDebugDocks::Watches)), TDebugDocks::dsDebug);
    EXPECT_EQ(Docks->SiteOf(Panel(TDebugDocks::Breakpoints)), TDebugDocks::dsDebug);

    // A stored size of nothing would hide the panels of the site.
    Stored = {{"WatchesDockKind", 3}, {"CallStackDockKind", 4}, {"BreakpointDockKind", 4}, {"dsTopHeight", 0}};
    ASSERT_TRUE(Docks->Restore(Reader()));
    Settle();
    EXPECT_EQ(Docks->SiteOf(Panel(TDebugDocks::Watches)), TDebugDocks::dsTop);
    EXPECT_GE(Panel(TDebugDocks::Watches).height(), 100);
}

TEST_F(DebugDocks, MoveBetweenTheTwoByMenuAndByDrag)
{
    QDockWidget& watches = Panel(TDebugDocks::Watches);
    QMenu& menu = *Docks->DockMenu(TDebugDocks::Watches);
    // The signal is sent by hand because the enabled state of the actions is read for the moment
    // of opening, without showing the menu.
    emit menu.aboutToShow();
    ASSERT_EQ(menu.actions().size(), 4);
    // Alone on the page it could still leave its tabs.
    EXPECT_TRUE(menu.actions()[3]->isEnabled());
    // The title opens it for the mouse.
    emit watches.customContextMenuRequested({10, 5});
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    // Action 0 docks on the left and action 3 on the page. Moving to another main window also
    // changes the panel's parent, and the action for the present site is then disabled.
    menu.actions()[0]->trigger();
    EXPECT_EQ(Docks->SiteOf(watches), TDebugDocks::dsLeft);
    EXPECT_EQ(watches.parentWidget(), EditorSide);
    emit menu.aboutToShow();
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    menu.actions()[3]->trigger();
    EXPECT_EQ(Docks->SiteOf(watches), TDebugDocks::dsDebug);

    const auto global = [](const QWidget& widget, QPoint point) { return widget.mapToGlobal(point); };
    const int middle = EditorSide->height() / 2;
    // Five pixels from the right edge of the editor count as its right side. Watches comes from
    // the page, so this is a drop between the two windows.
    EXPECT_TRUE(Docks->DropAt(watches, global(*EditorSide, {EditorSide->width() - 5, middle})));
    EXPECT_EQ(Docks->SiteOf(watches), TDebugDocks::dsRight);
    // Within its own main window the drag is Qt's.
    EXPECT_FALSE(Docks->DropAt(watches, global(*EditorSide, {5, middle})));
    EXPECT_FALSE(Docks->DropAt(watches, global(Host, {-50, -50})));
    Settle();
    QDockWidget& callStack = Panel(TDebugDocks::CallStack);
    // The centre of another panel means joining its tabs, not docking at an edge.
    EXPECT_TRUE(Docks->DropAt(watches, callStack.mapToGlobal(callStack.rect().center())));
    EXPECT_TRUE(Docks->ContainerOf(watches)->tabifiedDockWidgets(&watches).contains(&callStack));

    // A drag by the title that ends near the top of the editor.
    Settle();
    QDockWidget& breakpoints = Panel(TDebugDocks::Breakpoints);
    // Breakpoints may lie behind another tab, and its title has to be in front for the mouse
    // events.
    breakpoints.raise();
    Settle();
    // Half the distance to the top of the content lies within the title bar, whatever its height.
    const QPoint title(20, breakpoints.widget()->geometry().top() / 2);
    // QTest takes positions relative to the widget that gets the event, so the point in the editor
    // is converted to coordinates of the panel, even though it lies outside it.
    const QPoint target = breakpoints.mapFromGlobal(global(*EditorSide, {EditorSide->width() / 2, 5}));
    QTest::mousePress(&breakpoints, Qt::LeftButton, {}, title);
    // The first move goes 30 pixels, more than Qt's default start distance for a drag, and the
    // second carries the panel to its target.
    QTest::mouseMove(&breakpoints, title + QPoint(30, 0));
    QTest::mouseMove(&breakpoints, target);
    const auto marks = [this] {
        int shown = 0;
        // Counts the visible bands that lie at the top and span the full width of the editor, the
        // mark for the top site. There must be one during the drag and none after the release.
        for (const QRubberBand* mark : EditorSide->findChildren<QRubberBand*>())
            shown += mark->isVisible() && mark->geometry().top() == 0 && mark->width() == EditorSide->width();
        return shown;
    };
    EXPECT_EQ(marks(), 1);
    QTest::mouseRelease(&breakpoints, Qt::LeftButton, {}, target);
    EXPECT_EQ(marks(), 0);
    // The panel need not have moved by the time the release returns, so the test waits for the
    // site to change.
    ASSERT_TRUE(WaitFor([&] { return Docks->SiteOf(breakpoints) == TDebugDocks::dsTop; }));
    EXPECT_TRUE(breakpoints.isVisible());
    // A drag of a tab on the page, to the left of the editor.
    Docks->DockDefault();
    Settle();
    const QTabBar* bar = nullptr;
    // Picks the visible bar that holds all three panels and skips other tab bars among the page's
    // children.
    for (const QTabBar* candidate : DebugPage->findChildren<QTabBar*>())
        bar = candidate->isVisible() && candidate->count() == 3 ? candidate : bar;
    ASSERT_TRUE(bar);
    auto* tabs = const_cast<QTabBar*>(bar);
    // Tab 1 is Watches, as the default order is Call stack, Watches, Breakpoints.
    const QPoint tab = tabs->tabRect(1).center();
    const QPoint left = tabs->mapFromGlobal(global(*EditorSide, {5, middle}));
    QTest::mousePress(tabs, Qt::LeftButton, {}, tab);
    // Goes up and off the row of tabs, not along it, before heading for the editor.
    QTest::mouseMove(tabs, tab + QPoint(0, -30));
    QTest::mouseMove(tabs, left);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, left);
    ASSERT_TRUE(WaitFor([&] { return Docks->SiteOf(watches) == TDebugDocks::dsLeft; }));
    EXPECT_TRUE(watches.isVisible());

    // A press on the content is not a drag.
    breakpoints.raise();
    Settle();
    // The press is in the middle of the content and the release over the editor, so only the place
    // of the press keeps this from being a move.
    QTest::mousePress(&breakpoints, Qt::LeftButton, {}, breakpoints.widget()->geometry().center());
    QTest::mouseRelease(&breakpoints, Qt::LeftButton, {},
                        breakpoints.mapFromGlobal(EditorSide->mapToGlobal(EditorSide->rect().center())));
    Settle();
    EXPECT_EQ(Docks->SiteOf(breakpoints), TDebugDocks::dsDebug);
}

} // namespace
} // namespace quillon::test
