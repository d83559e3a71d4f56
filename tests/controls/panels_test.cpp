/*
 * Checks the panel widgets: the dual list, navigation bar and pane, splitter, status bar, page
 * control, elided label and wizard panel. The tests build the widget itself, work it through its
 * methods or through simulated clicks, keys and drags, and read back its state. Signals are
 * counted or recorded where a change must be told once or not at all. Geometry is read after the
 * widget has been shown and, where its layout needs it, after events have run. Fill,
 * TShownSplitter and PaneButton hold the set-up and look-up that several tests share.
 */
#include "controls/icons.h"
#include "controls/panels/dual_list.h"
#include "controls/panels/nav_bar.h"
#include "controls/panels/nav_pane.h"
#include "controls/panels/splitter.h"
#include "controls/panels/status_bar.h"
#include "controls/support/driver.h"

#include "support/testing.h"

#include "controls/panels/elided_label.h"
#include "controls/panels/page_control.h"
#include "controls/panels/wizard_info_panel.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace quillon {
namespace {

// Gives each item its caption in capitals as data, so that "d" carries "D" and a test can see
// whether the data moved with the row.
void Fill(TExtraDualList& list, const QStringList& captions)
{
    // Held until the function returns, so the list is locked while all the items go in.
    const TUpdateLock lock(list);
    for (const QString& caption : captions)
        list.AddAvailableItem(caption, ObjectKind::Table, caption.toUpper());
}

TEST(DualList, MovesItemsWithTheirDataAndPutsThemBackInPlace)
{
    TExtraDualList list;
    Fill(list, {"a", "b", "c", "d"});
    QStringList events;
    QObject::connect(&list, &TExtraDualList::ItemAdded, [&](const QString& caption) { events.append('+' + caption); });
    QObject::connect(&list, &TExtraDualList::ItemRemoved,
                     [&](const QString& caption) { events.append('-' + caption); });

    EXPECT_TRUE(list.SelectItemByCaption("d"));
    // The item has left the available side, so a second request finds nothing to move.
    EXPECT_FALSE(list.SelectItemByCaption("d"));
    list.Available().SetSelectedNodes({list.Available().Node(0), list.Available().Node(1)});
    list.findChild<QToolButton*>("buAddSelected")->click();
    // "d" was chosen first, and "a" and "b" are appended behind it in their own order: the chosen
    // side keeps the order of choosing.
    EXPECT_EQ(list.Selected().Texts(), QStringList({"d", "a", "b"}));
    EXPECT_EQ(*list.Selected().Node(0)->DataAs<QString>(), "D");
    EXPECT_EQ(list.Available().FocusedNode()->Text(), "c");

    list.findChild<QToolButton*>("buRemoveAll")->click();
    // The way back ignores the order of choosing (d, a, b) and restores the order in which the
    // items were added.
    EXPECT_EQ(list.Available().Texts(), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(events.join(""), "+d+a+b-d-a-b");
    EXPECT_FALSE(list.findChild<QToolButton*>("buRemoveAll")->isEnabled());
}

TEST(DualList, KeepsAnItemsPictureBothWaysAndTellsOfARowMovedAmongTheChosen)
{
    TExtraDualList list;
    Fill(list, {"a", "b"});
    // Copies of one QIcon share a cacheKey, so equal keys below mean that the very same picture
    // came along.
    const QIcon picture = Icon("arrow-right");
    list.Available().Node(0)->SetImage(picture);
    list.SelectAll();
    EXPECT_EQ(list.Selected().Node(0)->OwnImage().cacheKey(), picture.cacheKey());
    list.DeselectAll();
    EXPECT_EQ(list.Available().Node(0)->OwnImage().cacheKey(), picture.cacheKey());

    list.SelectAll();
    int changes = 0;
    // Connected after SelectAll, so the count holds nothing but the move of the row.
    QObject::connect(&list, &TExtraDualList::Changed, [&] { ++changes; });
    list.Selected().SetFocusedNode(list.Selected().Node(0));
    list.Selected().MoveFocusedNode(1);
    EXPECT_EQ(list.SelectedCaptions(), QStringList({"b", "a"}));
    EXPECT_EQ(changes, 1);
}

TEST(DualList, TakesTheSelectionGivenInItsOrder)
{
    TExtraDualList list;
    Fill(list, {"a", "b", "c", "d"});
    // The cases run on one list, each starting from the selection the last one left: {a, b} is
    // replaced as a whole by {c, d}, then only the order changes, then fewer items remain, then
    // none.
    for (const QStringList& chosen : {QStringList{"a", "b"}, {"c", "d"}, {"d", "c"}, {"b"}, {}}) {
        list.SetSelectedCaptions(chosen);
        EXPECT_EQ(list.SelectedCaptions(), chosen);
        EXPECT_EQ(list.AvailableCaptions().size(), 4 - chosen.size());
    }
}

TEST(DualList, TellsOfNoChangeWhenGivenTheSelectionItHolds)
{
    TExtraDualList list;
    Fill(list, {"a", "b", "c"});
    list.SetSelectedCaptions({"c", "a"});
    int changes = 0;
    QObject::connect(&list, &TExtraDualList::Changed, [&] { ++changes; });
    // The same captions in the same order are no change. The call after this one has the same
    // captions in another order, and that is one.
    list.SetSelectedCaptions({"c", "a"});
    EXPECT_EQ(changes, 0);
    list.SetSelectedCaptions({"a", "c"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.SelectedCaptions(), QStringList({"a", "c"}));
}

TEST(DualList, OfTwoItemsOfOneCaptionTheFirstIsChosenFirst)
{
    TExtraDualList list;
    list.AddAvailableItem("a", ObjectKind::Table, QString("first"));
    list.AddAvailableItem("b", ObjectKind::Table, QString("other"));
    list.AddAvailableItem("a", ObjectKind::Table, QString("second"));
    // Captions need not be unique. The data tells the two items "a" apart: the first request takes
    // "first", the second "second".
    for (const char* data : {"first", "second"}) {
        ASSERT_TRUE(list.SelectItemByCaption("a"));
        EXPECT_EQ(*list.Selected().Nodes().back()->DataAs<QString>(), data);
    }
    ASSERT_TRUE(list.DeselectItemByCaption("a"));
    // Taking back "a" moved the first row of that caption, so "second" is now at the top.
    EXPECT_EQ(*list.Selected().Node(0)->DataAs<QString>(), "second");
}

TEST(DualList, OffersEachButtonOnlyWhereItHasSomethingToMove)
{
    TExtraDualList list;
    Fill(list, {"a", "b"});
    // Writes the four buttons as digits, 1 for enabled, in the order add all, add selected, remove
    // selected, remove all. "1001" means that both sides hold items but no row is selected.
    const auto enabled = [&] {
        QString states;
        for (const char* name : {"buAddAll", "buAddSelected", "buRemoveSelected", "buRemoveAll"})
            states += list.findChild<QToolButton*>(name)->isEnabled() ? '1' : '0';
        return states;
    };
    list.Available().clearSelection();
    EXPECT_EQ(enabled(), "1000");
    list.Available().SetSelectedNodes({list.Available().Node(0)});
    EXPECT_EQ(enabled(), "1100");
    list.findChild<QToolButton*>("buAddSelected")->click();
    // A move leaves a neighbouring row focused, so both selections are cleared to see the state
    // without one.
    list.Available().clearSelection();
    list.Selected().clearSelection();
    EXPECT_EQ(enabled(), "1001");
    list.Selected().SetSelectedNodes({list.Selected().Node(0)});
    EXPECT_EQ(enabled(), "1011");
}

TEST(DualList, TheRowThatTakesThePlaceOfTheMovedOneIsFocusedSoThatTheKeyMayBePressedAgain)
{
    struct TCase {
        const char* Button;
        int Row;
        const char* Focused;
    };
    // From a, b, c, d: moving row 1 brings "c" to its place, and moving row 0 brings "b". Row 3 is
    // the last, nothing follows it, and the focus goes back to "c". Removing follows the same
    // rule.
    for (const auto& [button, row, focused] : {TCase{"buAddSelected", 1, "c"},
                                               {"buAddSelected", 0, "b"},
                                               {"buAddSelected", 3, "c"},
                                               {"buRemoveSelected", 1, "c"},
                                               {"buRemoveSelected", 3, "c"}}) {
        TExtraDualList list;
        Fill(list, {"a", "b", "c", "d"});
        const bool adds = QString(button) == "buAddSelected";
        // To remove rows there must be chosen ones, so all four go over first, in the same order.
        if (!adds)
            list.SelectAll();
        TTreeList& from = adds ? list.Available() : list.Selected();
        from.SetSelectedNodes({from.Node(row)});
        list.findChild<QToolButton*>(button)->click();
        // Stops here if no row has the focus, as the next line reads the node.
        ASSERT_TRUE(from.FocusedNode()) << button << row;
        EXPECT_EQ(from.FocusedNode()->Text(), focused) << button << row;
    }
}

TEST(DualList, TakesChosenItemsFromTheStartEmptiesBothSidesAndNamesItsButtons)
{
    TExtraDualList list;
    Fill(list, {"a", "c"});
    // Added third, after "a" and "c". Once given back it stands behind them, so the place comes
    // from the order of adding and not from the alphabet.
    list.AddSelectedItem("b", ObjectKind::Table, QString("B"));
    EXPECT_EQ(list.SelectedCaptions(), QStringList{"b"});
    EXPECT_EQ(list.AvailableCaptions(), (QStringList{"a", "c"}));
    // A chosen item given back goes among the others in the order they were all added.
    list.findChild<QToolButton*>("buRemoveAll")->click();
    EXPECT_EQ(list.AvailableCaptions(), (QStringList{"a", "c", "b"}));

    list.SelectItemByCaption("a");
    list.Clear();
    EXPECT_EQ(list.AvailableCaptions(), QStringList());
    EXPECT_EQ(list.SelectedCaptions(), QStringList());

    // The captions go in the order add, add all, remove, remove all, which is not the order in
    // which the test above reads the buttons. The last one ends as the tool tip of buRemoveAll.
    const QStringList captions{"Add", "Add all", "Remove", "Remove all"};
    list.SetButtonCaptions(captions);
    EXPECT_EQ(list.ButtonCaptions(), captions);
    EXPECT_EQ(list.findChild<QToolButton*>("buRemoveAll")->toolTip(), "Remove all");
}

TEST(DualList, ChangesNothingWhileReadOnly)
{
    TExtraDualList list;
    Fill(list, {"a"});
    // Set after Fill, since a read-only list refuses new items too: AddAvailableItem then gives
    // null.
    list.SetReadOnly(true);
    EXPECT_EQ(list.AddAvailableItem("b"), nullptr);
    EXPECT_FALSE(list.SelectItemByCaption("a"));
    list.SelectAll();
    EXPECT_EQ(list.AvailableCaptions(), QStringList{"a"});
}

TEST(DualList, ChoosesAmongFiftyThousandItemsInOneChange)
{
    QStringList all;
    QStringList wanted;
    for (int number = 0; number < 50000; ++number) {
        all.append(QString::number(number));
        // The odd numbers, each put in front of the others: 49999, 49997 and so on down to 1,
        // which makes 25000 captions in reverse order.
        if (number % 2)
            wanted.prepend(all.last());
    }
    TExtraDualList list;
    list.show();
    Fill(list, all);
    // With everything chosen, the call under test has to send 25000 items back and also turn round
    // the order of the rest.
    list.SelectAll();
    int changes = 0;
    QObject::connect(&list, &TExtraDualList::Changed, [&] { ++changes; });
    list.SetSelectedCaptions(wanted);
    // Compared inside EXPECT_TRUE, so a failure does not print two lists of 25000 captions.
    EXPECT_TRUE(list.Selected().Texts() == wanted);
    EXPECT_EQ(list.Available().Count(), 25000);
    EXPECT_EQ(changes, 1);
}

TEST(NavBar, LinksFollowAndRunTheirActions)
{
    QAction action("&Compile");
    TNavBar bar;
    TNavGroup* group = bar.AddGroup("ngGeneral", "General", {&action});
    bar.show();
    TNavItem* link = group->ItemOf(&action);
    action.setEnabled(false);
    EXPECT_FALSE(link->isEnabled());
    // Until now the disabled link was still shown; from here on it goes while its action is
    // disabled and returns with it.
    link->SetHiddenWhenDisabled(true);
    EXPECT_EQ(group->VisibleItemCount(), 0);
    action.setEnabled(true);
    EXPECT_EQ(group->VisibleItemCount(), 1);
    group->SetExpanded(false);
    EXPECT_FALSE(link->isVisible());
    group->SetExpanded(true);

    // The handler clears the group while the click on its link is still being handled, so the link
    // has to last until the click is done. The test does not touch the link afterwards.
    QObject::connect(&action, &QAction::triggered, [&] { group->ClearItems(); });
    link->click();
    EXPECT_TRUE(group->Items().isEmpty());
}

TEST(NavBar, AGroupThatKeepsRoomHoldsTheGroupsBelowInPlace)
{
    QAction run("Run"), explain("Explain"), hidden("Hidden"), always("Always");
    TNavBar bar;
    TNavGroup* general = bar.AddGroup("ngGeneral", "General", {&run, &explain, &hidden, &always});
    TNavGroup* below = bar.AddGroup("ngObjects", "Objects");
    auto* list = new QWidget;
    // This control lies in the group below, so its position tells whether that group was pushed up
    // or down.
    below->AddControl(list, true);
    for (TNavItem* link : general->Items())
        link->SetHiddenWhenDisabled(true);
    // An action that is not shown takes no room either way.
    hidden.setVisible(false);
    general->SetKeepsRoom(true);
    bar.resize(200, 400);
    bar.show();
    // Lets the layout settle first, then gives the control's top left corner in the bar's
    // coordinates.
    const auto place = [&] {
        test::Settle();
        return list->mapTo(&bar, QPoint());
    };
    const QPoint start = place();
    // Each of them alone, and all at once, so that no link is shown.
    for (const QList<QAction*>& disabled : QList<QList<QAction*>>{{&run}, {&explain}, {&run, &explain, &always}}) {
        for (QAction* action : disabled)
            action->setEnabled(false);
        // Three of the four links can show, as "Hidden" is out of the count. The cases leave 2, 2
        // and 0 of them, while the group below stays where it was.
        EXPECT_EQ(general->VisibleItemCount(), 3 - disabled.size());
        EXPECT_EQ(place(), start);
        for (QAction* action : disabled)
            action->setEnabled(true);
    }
    EXPECT_EQ(place(), start);
    // Room is kept for links that are merely disabled. A link whose action is shown for the first
    // time needs room of its own and pushes the next group down.
    hidden.setVisible(true);
    EXPECT_GT(place().y(), start.y());
}

TEST(NavBar, ALinkAddedToAGroupThatKeepsRoomComesRightBelowTheShownOnes)
{
    // Of two groups alike but for the room: the new link takes the same place in both, the room staying below it.
    QAction run("Run"), explain("Explain"), later("Later");
    QList<int> tops;
    for (const bool keeps : {false, true}) {
        TNavBar bar;
        TNavGroup* general = bar.AddGroup("ngGeneral", "General", {&run, &explain});
        for (TNavItem* link : general->Items())
            link->SetHiddenWhenDisabled(true);
        general->SetKeepsRoom(keeps);
        bar.resize(200, 400);
        bar.show();
        // Run is now the only link shown. Without kept room the next link comes right below it;
        // with kept room it must do the same, and the empty space left by Explain moves below the
        // new link.
        explain.setEnabled(false);
        test::Settle();
        TNavItem* added = general->AddItem(&later, "nliLater");
        test::Settle();
        tops += added->mapTo(&bar, QPoint()).y();
        EXPECT_EQ(general->Items().last(), added) << keeps;
        // Both rounds share the actions, so the second bar has to start with Explain enabled.
        explain.setEnabled(true);
    }
    EXPECT_EQ(tops[1], tops[0]);
}

TEST(NavBar, AtItsUsualWidthTheLinksKeepTheirRoomWhenTheGroupsScroll)
{
    QAction link("Disable all code features");
    QList<QAction*> more;
    for (int index = 0; index < 30; ++index)
        more << new QAction(QString("Link %1").arg(index), &link);
    // The usual room is that of thirteen lines of the bar's font, as a bar that does not scroll gives it.
    TNavBar still;
    TNavGroup* alone = still.AddGroup("ngGeneral", "General", {&link});
    still.resize(13 * still.fontMetrics().height(), 400);
    still.show();
    TNavBar scrolled;
    TNavGroup* first = scrolled.AddGroup("ngGeneral", "General", {&link});
    scrolled.AddGroup("ngMore", "More", more);
    // At 200 high the 31 links cannot fit, so the bar must scroll. The width is the one the bar
    // asks for itself, and that has to include room for the scroll bar.
    scrolled.resize(scrolled.sizeHint().width(), 200);
    scrolled.show();
    test::Settle();
    // The comparison means something only if one bar scrolls and the other does not.
    ASSERT_FALSE(still.verticalScrollBar()->isVisible());
    ASSERT_TRUE(scrolled.verticalScrollBar()->isVisible());
    EXPECT_GE(first->ItemOf(&link)->width(), alone->ItemOf(&link)->width());
}

TEST(NavPane, FallsBackToTheFirstVisibleGroup)
{
    TNavPane pane;
    const QWidgetList groups{new QWidget, new QWidget, new QWidget};
    for (QWidget* group : groups)
        pane.AddGroup(group, "R&D");
    pane.show();
    EXPECT_EQ(pane.ActiveGroup(), groups[0]);
    // Hiding the active group hands its role to the next visible one; removing that one hands it
    // on to the third.
    pane.SetGroupVisible(groups[0], false);
    EXPECT_EQ(pane.ActiveGroup(), groups[1]);
    pane.RemoveGroup(groups[1]);
    EXPECT_TRUE(groups[2]->isVisible());
    // The caption comes back as it was given, with no doubled ampersand.
    EXPECT_EQ(pane.Caption(groups[2]), "R&D");
}

TEST(NavPane, RemovingAGroupTwiceOrAControlThatIsNoGroupChangesNothing)
{
    TNavPane pane;
    auto* kept = new QWidget;
    auto* removed = new QWidget;
    pane.AddGroup(kept, "Kept");
    pane.AddGroup(removed, "Removed");
    QWidget stranger;
    pane.RemoveGroup(removed);
    pane.RemoveGroup(removed);
    pane.RemoveGroup(&stranger);
    EXPECT_EQ(pane.Groups(), QWidgetList{kept});
    EXPECT_EQ(pane.Caption(kept), "Kept");
}

/// A splitter of two panes shown at 600 by 300, whose control is 150 across.
struct TShownSplitter : TSplitter {
    enum TPane { First, Second };
    QWidget* const Control = new QWidget;

    // Panes are numbered in the order they are added, so the control becomes pane 0, or pane 1
    // when a plain widget goes in before it.
    explicit TShownSplitter(TPane controlPane = First)
    {
        if (controlPane == Second)
            addWidget(new QWidget);
        addWidget(Control);
        if (controlPane == First)
            addWidget(new QWidget);
        // Comes after addWidget, so the control is already one of the splitter's panes when it is
        // named.
        SetControl(Control, 150);
        resize(600, 300);
        show();
    }
};

TEST(Splitter, ClosesOnAClickAndReopensAtItsSize)
{
    TShownSplitter splitter;
    EXPECT_EQ(splitter.sizes()[0], 150);
    // Without a position QTest clicks the middle of the handle, where the hot zone is. Handle 1 is
    // the one between panes 0 and 1.
    QTest::mouseClick(splitter.handle(1), Qt::LeftButton);
    EXPECT_FALSE(splitter.IsOpen());
    // Resized while closed: the control must not come back by itself, and must reopen at 150 and
    // not at a share of the new width.
    splitter.resize(800, 300);
    EXPECT_EQ(splitter.sizes()[0], 0);
    QTest::mouseClick(splitter.handle(1), Qt::LeftButton);
    EXPECT_EQ(splitter.sizes()[0], 150);
}

TEST(Splitter, ADragFromTheHotZoneMovesTheHandleOnlyWhenItMayAndTellsOfIt)
{
    for (const bool drags : {true, false}) {
        TSplitter splitter;
        auto* control = new QWidget;
        splitter.addWidget(control);
        splitter.addWidget(new QWidget);
        splitter.SetControl(control, 150);
        splitter.SetHotZoneDrags(drags);
        splitter.resize(600, 300);
        splitter.show();
        int moves = 0;
        QObject::connect(&splitter, &TSplitter::Moved, [&] { ++moves; });
        QSplitterHandle* handle = splitter.handle(1);
        const QPoint zone = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, zone);
        // A move with the left button held names it among the buttons but has no button of its
        // own. The first move is 5 down and 0 across, the second goes on to 60 across.
        QMouseEvent move(QEvent::MouseMove, QPointF(zone + QPoint(0, 5)),
                         handle->mapToGlobal(QPointF(zone + QPoint(0, 5))), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &move);
        QMouseEvent drag(QEvent::MouseMove, QPointF(zone + QPoint(60, 5)),
                         handle->mapToGlobal(QPointF(zone + QPoint(60, 5))), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &drag);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, zone + QPoint(60, 5));
        EXPECT_EQ(splitter.sizes()[0] > 150, drags) << drags;
        EXPECT_EQ(moves, int(drags)) << drags;
        // A press that has travelled is a drag and not a click, so letting go in the hot zone must
        // not close the control, even where the drag moved nothing.
        EXPECT_TRUE(splitter.IsOpen()) << drags;
        QTest::mouseClick(handle, Qt::LeftButton, {}, zone);
        EXPECT_FALSE(splitter.IsOpen()) << drags;
        // Closing by a click is not told as a move, so the count stays at 1 or 0.
        EXPECT_EQ(moves, int(drags)) << drags;
    }
}

TEST(StatusMessage, ShowsItsTextForAsLongAsItLivesAndPutsTheOldOneBack)
{
    TStatusBar bar({-1, 0});
    bar.SetPanelText(1, "Parsed! 5 ms");
    {
        const TStatusMessage saving(&bar, 1, "Saving results to file...");
        EXPECT_EQ(bar.PanelText(1), "Saving results to file...");
    }
    EXPECT_EQ(bar.PanelText(1), "Parsed! 5 ms");
    {
        // An empty message leaves the panel's text alone, and a null bar is allowed, so a caller
        // need not check for either.
        const TStatusMessage nothing(&bar, 1, {});
        const TStatusMessage noBar(nullptr, 1, "ignored");
        EXPECT_EQ(bar.PanelText(1), "Parsed! 5 ms");
    }
    EXPECT_EQ(bar.PanelText(1), "Parsed! 5 ms");
}

TEST(StatusBar, APanelTextTakesItsColourAndTheNextTextWithoutOneTheUsualColour)
{
    TStatusBar bar({-1, 0});
    const QList<QLabel*> labels = bar.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    const QColor usual = labels[1]->palette().color(QPalette::WindowText);
    // If the usual colour were red, the cases below could not tell the two apart.
    ASSERT_NE(usual, QColor(Qt::red));
    // An invalid QColor() asks for the usual colour. Coloured and plain texts alternate, so a
    // colour left over from the text before would show up at "Done" and "Done again".
    for (const auto& [text, color, shown] : {std::tuple{"Failed", QColor(Qt::red), QColor(Qt::red)},
                                             {"Done", QColor(), usual},
                                             {"Failed again", QColor(Qt::red), QColor(Qt::red)},
                                             {"Warning", QColor(Qt::darkYellow), QColor(Qt::darkYellow)},
                                             {"Done again", QColor(), usual}}) {
        bar.SetPanelText(1, text, color);
        EXPECT_EQ(labels[1]->palette().color(QPalette::WindowText), shown) << text;
        EXPECT_EQ(labels[0]->palette().color(QPalette::WindowText), usual) << "the other panel after " << text;
    }
}

TEST(StatusBar, AControlTakesThePlaceOfAPanelsText)
{
    TStatusBar bar({100, -1});
    bar.show();
    bar.SetPanelText(0, "Compiling");
    auto* progress = new QProgressBar;
    bar.SetPanelControl(0, progress);
    // The bar has panels 0 and 1, so 5 names none. The control has the bar as its parent and is
    // freed with it whether or not a panel takes it.
    bar.SetPanelControl(5, new QProgressBar(&bar));
    QApplication::processEvents();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(bar.isAncestorOf(progress));
    const QList<QLabel*> labels = bar.findChildren<QLabel*>();
    // Panel 0 shows the progress bar instead of its label, which leaves the label of panel 1 as
    // the one visible.
    EXPECT_EQ(std::ranges::count_if(labels, [](const QLabel* label) { return label->isVisible(); }), 1);
}

TEST(StatusBar, ThePanelThatTakesTheRoomLeftCutsALongTextWithAnEllipsisAndHintsTheWholeOfIt)
{
    TStatusBar bar({-1, 0});
    bar.resize(160, 24);
    bar.show();
    const QList<QLabel*> labels = bar.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    // 98 characters, far too many for a bar 160 wide.
    const QString longText = "Done with errors! " + QString(80, u'x');
    bar.SetPanelText(0, "1: 1");
    bar.SetPanelText(1, longText);
    QApplication::processEvents();
    // The panel still answers with the whole text; only its label holds the cut one.
    EXPECT_EQ(bar.PanelText(1), longText);
    EXPECT_TRUE(labels[1]->text().endsWith(QChar(0x2026))) << labels[1]->text().toStdString();
    // Less its last character, the ellipsis, the label's text must be the beginning of the whole
    // text.
    EXPECT_TRUE(longText.startsWith(labels[1]->text().chopped(1))) << labels[1]->text().toStdString();
    EXPECT_LE(labels[1]->fontMetrics().horizontalAdvance(labels[1]->text()), labels[1]->contentsRect().width());
    EXPECT_EQ(labels[1]->toolTip(), longText);
    EXPECT_EQ(labels[0]->text(), "1: 1");

    // A wider bar shows the whole text again, and a short text needs no hint.
    bar.resize(2000, 24);
    QApplication::processEvents();
    EXPECT_EQ(labels[1]->text(), longText);
    EXPECT_EQ(labels[1]->toolTip(), "");
    bar.resize(160, 24);
    bar.SetPanelText(1, "Parsed! 5 ms");
    QApplication::processEvents();
    EXPECT_EQ(labels[1]->text(), "Parsed! 5 ms");
    EXPECT_EQ(labels[1]->toolTip(), "");
}

TEST(NavBar, AClosedGroupThatFillsGivesItsRoomBack)
{
    TNavBar bar;
    TNavGroup* filled = bar.AddGroup("ngObjects", "Objects");
    // The second argument makes the control fill the room left in the bar; the label added next
    // takes just what it needs.
    filled->AddControl(new QWidget, true);
    filled->AddControl(new QLabel("3 objects"));
    TNavGroup* below = bar.AddGroup("ngGeneral", "General");
    bar.resize(200, 600);
    bar.show();
    test::Settle();
    // Proves that the open group really took most of the 600, or the checks after closing would
    // hold for no reason.
    EXPECT_GT(filled->height(), 300);
    filled->SetExpanded(false);
    test::Settle();
    EXPECT_LE(filled->height(), filled->sizeHint().height());
    // The next group has moved up into the upper half, so the closed group holds no empty room.
    EXPECT_LT(below->y(), 300);
}

/// The button of a group, or "More".
TNavButton* PaneButton(const TNavPane& pane, const QString& caption)
{
    for (TNavButton* button : pane.findChildren<TNavButton*>()) {
        // The heading shows the active group's caption as well but cannot be checked, and that
        // tells it from the group's button. "More" is let through by its name.
        if (button->text() == caption && (button->isCheckable() || caption == "More"))
            return button;
    }
    return nullptr;
}

TEST(NavPane, ShowsTheButtonsUpToItsLimitAndOffersTheOtherVisibleGroupsUnderMore)
{
    TNavPane pane;
    const QWidgetList groups{new QWidget, new QWidget, new QWidget, new QWidget};
    // The number of groups already in the pane is the index of the next widget: 0 for "Tables" up
    // to 3 for "Users".
    for (const char* caption : {"Tables", "Views", "Synonyms", "Users"})
        pane.AddGroup(groups[pane.Groups().size()], caption);
    pane.SetGroupVisible(groups[2], false);
    // Of the three visible groups two get a button and "Users" is left for the menu. "Synonyms" is
    // hidden and must appear in neither.
    pane.SetButtonLimit(2);
    pane.show();
    QStringList buttons;
    for (const TNavButton* button : pane.findChildren<TNavButton*>()) {
        if (button->isVisible() && button->isCheckable())
            buttons.append(button->text());
    }
    EXPECT_EQ(buttons, QStringList({"Tables", "Views"}));
    TNavButton* more = PaneButton(pane, "More");
    ASSERT_TRUE(more && more->isVisible());

    more->click();
    auto* menu = pane.findChild<QMenu*>();
    ASSERT_TRUE(menu);
    QStringList offered;
    for (const QAction* action : menu->actions())
        offered.append(action->text());
    EXPECT_EQ(offered, QStringList({"Users"}));
    menu->close();

    // Now all three visible groups have a button, and "More" has nothing to offer.
    pane.SetButtonLimit(3);
    EXPECT_FALSE(PaneButton(pane, "More")->isVisible());
}

TEST(NavPane, TellsOfANewActiveGroupOnlyOnce)
{
    TNavPane pane;
    auto* first = new QWidget;
    auto* second = new QWidget;
    pane.AddGroup(first, "First");
    pane.AddGroup(second, "Second");
    QWidgetList told;
    // Connected after the groups were added, so the first group's becoming active is not recorded.
    QObject::connect(&pane, &TNavPane::ActiveGroupChanged, [&](QWidget* group) { told.append(group); });
    pane.SetActiveGroup(second);
    pane.SetActiveGroup(second);
    // A click on the button of the group that is already active must be as silent as the repeated
    // call.
    PaneButton(pane, "Second")->click();
    EXPECT_EQ(told, QWidgetList({second}));
    // The heading shows the active group, an ampersand as it is.
    pane.SetCaption(second, "R&D");
    // Without a name findChild gives the first button of the pane, the heading. The doubled
    // ampersand makes the button draw a single one.
    EXPECT_EQ(pane.findChild<TNavButton*>()->text(), "R&&D");
    pane.SetActiveGroup(first);
    EXPECT_EQ(pane.findChild<TNavButton*>()->text(), "First");
}

TEST(NavPane, TheHeadingAndTheActiveGroupsButtonAreWrittenInBold)
{
    TNavPane pane;
    auto* first = new QWidget;
    auto* second = new QWidget;
    pane.AddGroup(first, "Materialized views");
    pane.AddGroup(second, "Other");
    pane.SetActiveGroup(first);
    TNavButton* tab = PaneButton(pane, "Materialized views");
    const auto* heading = pane.findChild<TNavButton*>();
    ASSERT_TRUE(tab && heading && heading != tab);
    ASSERT_EQ(heading->text(), tab->text());
    // Taken while the group is active and its button bold, to be compared with the same button
    // once another group is active.
    const int activeWidth = tab->sizeHint().width();
    EXPECT_EQ(heading->sizeHint().width(), activeWidth);
    pane.SetActiveGroup(second);
    // The bold caption takes more room than the plain one of the same words.
    EXPECT_LT(tab->sizeHint().width(), activeWidth);
}

TEST(Splitter, ReopensAtTheSizeItWasLastDraggedToAndNotAtNothing)
{
    TShownSplitter splitter;
    QSplitterHandle* handle = splitter.handle(1);
    // Beside the hot zone in the middle of the handle.
    const auto drag = [&](int x) {
        const QPoint from(0, 5);
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        for (const QPoint to : {from + QPoint(0, 5), QPoint(x - handle->x(), 10)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(handle, &move);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(x - handle->x(), 10));
    };
    drag(250);
    EXPECT_EQ(splitter.sizes()[0], 250);
    EXPECT_EQ(splitter.ControlSize(), 250);
    // Far beyond the left edge, which closes the control.
    drag(-100);
    EXPECT_EQ(splitter.sizes()[0], 0);
    EXPECT_FALSE(splitter.IsOpen());
    QTest::mouseClick(handle, Qt::LeftButton, {}, handle->rect().center());
    EXPECT_TRUE(splitter.IsOpen());
    // Neither the 0 of the last drag nor the first 150 is used: the last size above nothing
    // counts.
    EXPECT_EQ(splitter.sizes()[0], 250);
}

TEST(Splitter, ADragLeavesEachPaneThatDoesNotCloseAtLeastItsLeast)
{
    // Without a control that opens and closes, and with one: no other pane is dragged away.
    for (const bool withControl : {false, true}) {
        SCOPED_TRACE(withControl);
        TSplitter splitter;
        auto* first = new QWidget;
        auto* second = new QWidget;
        // Both panes need 120, so at 600 wide the handle has to stop well short of the 590 the
        // drag aims at.
        first->setMinimumWidth(120);
        second->setMinimumWidth(120);
        splitter.addWidget(first);
        splitter.addWidget(second);
        if (withControl)
            splitter.SetControl(first, 150);
        splitter.resize(600, 300);
        splitter.show();
        QSplitterHandle* handle = splitter.handle(1);
        // Beside the hot zone, on to the far end of the splitter.
        const QPoint from(0, 5), to(590 - handle->x(), 10);
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        for (const QPoint place : {from + QPoint(0, 5), to}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(place), handle->mapToGlobal(QPointF(place)), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(handle, &move);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        // The second pane is not the control in either round, so it stops at its least width and
        // is not folded away.
        EXPECT_EQ(splitter.sizes()[1], 120);
        EXPECT_GT(splitter.sizes()[0], 120);
    }
}

TEST(PageControl, CtrlTabTurnsToTheNextShownPageAndComesRoundAtTheEnd)
{
    TPageControl pages;
    TTabSheet* first = pages.AddPage("tsFirst", "First");
    TTabSheet* second = pages.AddPage("tsSecond", "Second");
    TTabSheet* third = pages.AddPage("tsThird", "Third");
    second->SetTabVisible(false);
    pages.show();
    // The steps build on each other. The second page is hidden, so Ctrl+Tab goes from the first to
    // the third and then round to the first; Ctrl+Shift+Tab goes round the other way to the third,
    // and Ctrl+PageUp steps back to the first. Without Ctrl neither PageDown nor Tab turns the
    // page.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TTabSheet* Then;
    } steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, third},
        {Qt::Key_Tab, Qt::ControlModifier, first},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, third},
        {Qt::Key_PageUp, Qt::ControlModifier, first},
        {Qt::Key_PageDown, Qt::NoModifier, first},
        {Qt::Key_Tab, Qt::NoModifier, first},
    };
    for (const auto& [key, modifiers, then] : steps) {
        QTest::keyClick(&pages, key, modifiers);
        EXPECT_EQ(pages.ActivePage(), then) << QKeySequence(key | modifiers).toString().toStdString();
    }
    // The pages of a wizard turn by its buttons only.
    pages.SetTabsHidden(true);
    QTest::keyClick(&pages, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages.ActivePage(), first);
}

TEST(ElidedLabel, CutsItsTextAgainWhenItsFontGrows)
{
    TElidedLabel label;
    label.SetFullText("Connected to ORCL as SCOTT");
    // Four pixels more than the text needs, so it fits whole and has no hint.
    label.resize(label.fontMetrics().horizontalAdvance(label.FullText()) + 4, 20);
    label.show();
    EXPECT_EQ(label.text(), label.FullText());
    EXPECT_EQ(label.toolTip(), "");
    QFont larger = label.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    // The label keeps its size, so the change of font alone has to make it cut the text again.
    label.setFont(larger);
    EXPECT_NE(label.text(), label.FullText());
    EXPECT_EQ(label.toolTip(), label.FullText());
}

TEST(WizardInfoPanel, ShowsTheCommentOfThePageItIsAt)
{
    TWizardInfoPanel panel;
    panel.SetCaption("Export");
    panel.SetComments({"Choose the tables.", "Choose the file."});
    // The second label of the panel holds the comment. It is looked up anew for each check.
    const auto comment = [&] { return panel.findChildren<QLabel*>().value(1)->text(); };
    EXPECT_EQ(comment(), "Choose the tables.");
    panel.SetPageIndex(1);
    EXPECT_EQ(comment(), "Choose the file.");
    // There are two comments, so index 2 is past the end and gives an empty text, not the last
    // comment.
    panel.SetPageIndex(2);
    EXPECT_EQ(comment(), "");
}

TEST(NavBar, PutsALinkAtItsPlaceAmongTheOthers)
{
    QAction first("First"), second("Second"), between("Between"), last("Last");
    TNavBar bar;
    TNavGroup* group = bar.AddGroup("ngGeneral", "General", {&first, &second});
    group->AddItem(&between, "niBetween", 1);
    // A place beyond the end means the end: with three links there, 10 makes this one the fourth.
    group->AddItem(&last, "niLast", 10);
    QStringList captions;
    for (const TNavItem* item : group->Items())
        captions.append(item->text());
    EXPECT_EQ(captions, QStringList({"First", "Between", "Second", "Last"}));

    bar.AddGroup("ngObjects", "Objects");
    // Place 0 puts "Favourites" before "General" and "Objects"; place 1 then puts "Recent" between
    // "Favourites" and "General".
    bar.AddGroup(new TNavGroup("Favourites"), 0);
    bar.AddGroup(new TNavGroup("Recent"), 1);
    QStringList groups;
    for (const TNavGroup* each : bar.Groups())
        groups.append(each->Caption());
    EXPECT_EQ(groups, QStringList({"Favourites", "Recent", "General", "Objects"}));
}

TEST(Splitter, GivesAControlThatIsShownAgainItsSizeAndHasItsHotZoneOnEitherSide)
{
    TShownSplitter splitter(TShownSplitter::Second);
    QWidget* control = splitter.Control;
    EXPECT_EQ(splitter.sizes()[1], 150);
    control->hide();
    // The splitter grows while the control is hidden, and the control must still come back at 150
    // and not at a share of 800.
    splitter.resize(800, 300);
    control->show();
    EXPECT_EQ(splitter.sizes()[1], 150);
    QTest::mouseClick(splitter.handle(1), Qt::LeftButton);
    EXPECT_FALSE(splitter.IsOpen());
    EXPECT_EQ(splitter.sizes()[1], 0);

    splitter.SetOpen(true);
    // The same click that closed the control above now has to leave it open.
    splitter.SetHotZonesAllowed(false);
    QTest::mouseClick(splitter.handle(1), Qt::LeftButton);
    EXPECT_TRUE(splitter.IsOpen());
}

TEST(PageControl, AVisiblePageAddedBesideAHiddenActiveOneTakesItsPlace)
{
    TPageControl pages;
    TTabSheet* first = pages.AddPage("tsFirst", "First");
    first->SetTabVisible(false);
    // A hidden page stays active as long as there is no visible one to take over.
    EXPECT_EQ(pages.ActivePage(), first);
    TTabSheet* second = pages.AddPage("tsSecond", "Second");
    EXPECT_EQ(pages.ActivePage(), second);
    EXPECT_EQ(pages.currentWidget(), second);
}

TEST(PageControl, APageAddedBesideTheActiveOneTakesItsPlaceOnlyWhenOnlyTheNewOneIsShown)
{
    // Whether the active page and the added one are shown, and whether the added one becomes active.
    const std::tuple<bool, bool, bool> cases[]{
        {true, true, false}, {true, false, false}, {false, false, false}, {false, true, true}};
    // A visible active page keeps its place whatever is added, and a hidden one gives way only to
    // a visible page. With both hidden the first stays.
    for (const auto& [activeShown, addedShown, takesOver] : cases) {
        SCOPED_TRACE(testing::Message() << activeShown << " " << addedShown);
        TPageControl pages;
        TTabSheet* first = pages.AddPage("tsFirst", "First");
        first->SetTabVisible(activeShown);
        auto* added = new TTabSheet(&pages);
        added->setObjectName("tsAdded");
        // Set before the page joins the control, so AddPage already finds it shown or hidden when
        // it settles which page is active.
        added->SetTabVisible(addedShown);
        pages.AddPage(added);
        TTabSheet* expected = takesOver ? added : first;
        EXPECT_EQ(pages.ActivePage(), expected);
        EXPECT_EQ(pages.currentWidget(), expected);
    }
}

TEST(PageControl, APageMadeBeforeItsControlBringsItsTabsLook)
{
    TPageControl pages;
    pages.AddPage("tsFirst", "First");
    QPixmap pixels(16, 16);
    pixels.fill(Qt::red);
    // The page has no control yet, so caption, icon and visibility must be kept by the page and
    // handed to the tab when it is added.
    auto* made = new TTabSheet;
    made->SetCaption("Made");
    made->setIcon(QIcon(pixels));
    made->SetTabVisible(false);
    pages.AddPage(made);
    // PageIndex is asked after AddPage, when the page has a place among the tabs.
    EXPECT_EQ(pages.tabText(made->PageIndex()), "Made");
    EXPECT_FALSE(pages.tabIcon(made->PageIndex()).isNull());
    EXPECT_FALSE(pages.isTabVisible(made->PageIndex()));
    EXPECT_TRUE(pages.isTabVisible(0));
}

TEST(NavBar, ALinkKeepsACaptionOfItsOwnWhenItsActionChanges)
{
    QAction action("&Compile");
    TNavBar bar;
    TNavItem* link = bar.AddGroup("ngGeneral", "General", {&action})->ItemOf(&action);
    link->SetCaption("Compile all");
    action.setText("Compile &Debug");
    EXPECT_EQ(link->text(), "Compile all");
    // An empty caption gives up the link's own one. The link then shows the action's present text,
    // "Compile &Debug", and not the one it began with.
    link->SetCaption({});
    EXPECT_EQ(link->text(), "Compile &Debug");
}

} // namespace
} // namespace quillon
