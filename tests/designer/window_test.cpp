/*
 * Sends mouse, key and wheel events to a shown design window and checks what becomes of the
 * objects on its page, the zoom, the scroll position and the undo steps. Each test that uses
 * TWindowPage gets its own model, page and window, places boxes at known coordinates and then acts
 * through the fixture's helpers. At a zoom of 100 with the view at the origin, a pixel of the view
 * is a unit of the page, so tests use one set of numbers for both. After scrolling or zooming they
 * differ, and the expected values are converted. Repaints are read after Settle.
 */
#include "controls/support/window_testing.h"
#include "designer/engine/connector.h"
#include "designer/engine/design_window.h"
#include "diagram_host.h"

#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace quillon {
namespace {

/// A design window of 600 by 400 on a page of rectangles.
struct TWindowPage {
    // Declared first because Page is created from it and the window shows it. Members are
    // destroyed in reverse order, so the window goes before the model it points to.
    TvDBDCustomModel Model;
    TvDBDCustomModelPage* Page;
    TvDBDesignWindow Window;

    TWindowPage() : Page(Model.CreatePage())
    {
        Model.SetCurrentPage(Page);
        // Named before the model is set, because a window finds its view port on a page by this
        // name.
        Window.setObjectName("dwMain");
        Window.SetModel(&Model);
        // The frame is added on both sides so that the viewport itself measures 600 by 400, the
        // size on which the coordinates in the tests rest.
        Window.resize(600 + 2 * Window.frameWidth(), 400 + 2 * Window.frameWidth());
        // Hidden bars take no room from the viewport. Their ranges and page steps still work, and
        // the scrolling tests read them.
        Window.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Window.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Window.show();
        Window.activateWindow();
        Window.setFocus();
        test::Settle();
    }

    // The window is a scroll area, so mouse and wheel events belong to its viewport, while keys
    // are sent to the window.
    QWidget* View() { return Window.viewport(); }

    TvDBDRectObject* Rect(const TRectL& r)
    {
        auto* object = TvDBDFloatObject::Create<TvDBDRectObject>(Page, nullptr);
        // The rectangle holds the size alone and starts at 0, 0; the base point gives the place.
        // For {33, 27, 133, 87} that is a box of 100 by 60 at 33, 27, so GetBasePoint later
        // returns the corner the test passed in.
        object->SetRect({0, 0, r.Width(), r.Height()});
        object->SetBasePoint(r.TopLeft());
        object->SetVisible(true);
        return object;
    }

    /// A shown connector from one box to another.
    TvDBDConnector* Connect(TvDBDRectObject* from, TvDBDRectObject* to)
    {
        auto* connector = TvDBDFloatObject::Create<TvDBDConnector>(Page, nullptr);
        connector->SetBeginObject(from);
        connector->SetEndObject(to);
        connector->SetVisible(true);
        return connector;
    }

    /// Two boxes side by side, a little apart in height, and the connector between them, whose vertical middle
    /// segment a test drags.
    struct TLinkedBoxes {
        // Tests unpack this struct by position, as in auto [a, b, connector], so the order of the
        // fields matters.
        TvDBDRectObject* From;
        TvDBDRectObject* To;
        TvDBDConnector* Connector;
    };
    TLinkedBoxes LinkedBoxes()
    {
        // The centres of the boxes are at heights 70 and 90, and the gap between them runs from
        // 120 to 320. Tests grab the middle segment at a height of 75, between those two centres.
        TvDBDRectObject* from = Rect({20, 20, 120, 120});
        TvDBDRectObject* to = Rect({320, 40, 420, 140});
        return {from, to, Connect(from, to)};
    }

    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        // The press alone starts nothing. The moves after it cover a quarter of the way each, for
        // example 75, 90, 105 and 120 on the way from 60 to 120, and the last one already reaches
        // the point of release.
        QTest::mousePress(View(), Qt::LeftButton, keys, from);
        // Moves in steps, as a hand does.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(View(), from + (to - from) * step / 4);
        QTest::mouseRelease(View(), Qt::LeftButton, keys, to);
        test::Settle();
    }

    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers keys)
    {
        // The position is given twice, in the viewport and on the screen. The pixel delta stays
        // empty, and the angle delta carries the turn: 120 is one notch, positive away from the
        // user.
        QWheelEvent event(at, View()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, keys, Qt::NoScrollPhase, false);
        // The event is handled before sendEvent returns, so the new zoom or position can be read
        // at once, and the event may live on the stack.
        QApplication::sendEvent(View(), &event);
    }
};

TEST(DesignWindow, DragsARubberBandSelectionOntoTheGridAndUndoesItInOneStep)
{
    TWindowPage page;
    TvDBDRectObject* a = page.Rect({33, 27, 133, 87});
    TvDBDRectObject* b = page.Rect({263, 41, 343, 101});
    TvDBDRectObject* c = page.Rect({101, 200, 181, 260});
    TvDBDConnector* connector = page.Connect(a, b);
    // Throws away the steps made by building the page, so that the drag below is the one step to
    // undo.
    page.Model.TruncateUndo(0);
    const std::vector<QPoint> before{a->GetBasePoint(), b->GetBasePoint(), c->GetBasePoint()};

    // Starts beside the boxes and so draws a rubber band, which takes in all three; a drag from
    // inside a selected box moves the selection instead.
    page.Drag({5, 5}, {590, 390});
    EXPECT_TRUE(a->Selected() && b->Selected() && c->Selected());
    EXPECT_EQ(page.Window.Mode(), TvDBDesignWindow::dmIdle);

    page.Drag({60, 50}, {117, 93});
    // The frame around the whole selection is put on the grid, not each box. The third box lies 68
    // to the right of the first and keeps that distance, so it ends up off the grid itself.
    const TRectL bounds = a->GetObjRect().United(b->GetObjRect()).United(c->GetObjRect());
    EXPECT_EQ(bounds.Left % 10, 0);
    EXPECT_EQ(bounds.Top % 10, 0);
    EXPECT_NE(a->GetBasePoint(), before[0]);
    // The connector has to follow its boxes and still run in horizontal and vertical pieces.
    for (int i = 0; i + 1 < connector->PointCount(); ++i) {
        const QPoint p = connector->GetPoint(i), q = connector->GetPoint(i + 1);
        EXPECT_TRUE(p.x() == q.x() || p.y() == q.y()) << "segment " << i;
    }
    EXPECT_EQ(a->GetBasePoint() - before[0], c->GetBasePoint() - before[2]) << "they moved together";

    // Undo returns the number of changes it took back: three boxes moved, all in one step.
    EXPECT_EQ(page.Model.Undo(), 3);
    EXPECT_EQ((std::vector{a->GetBasePoint(), b->GetBasePoint(), c->GetBasePoint()}), before);
    EXPECT_FALSE(page.Model.CanUndo());
}

TEST(DesignWindow, ADragIsOneStepAndAChangeAfterItIsAStepOfItsOwn)
{
    TWindowPage page;
    TvDBDRectObject* dragged = page.Rect({40, 40, 140, 100});
    TvDBDRectObject* other = page.Rect({300, 40, 400, 100});
    page.Model.TruncateUndo(0);
    const QPoint start = dragged->GetBasePoint();
    const TColor colour = other->BrushColor();
    page.Drag({60, 60}, {120, 130});
    const QPoint moved = dragged->GetBasePoint();
    ASSERT_NE(moved, start);
    // Comes straight after the drag, with nothing in between that closes the step, to see that it
    // is not added to the drag's own.
    other->SetBrushColor(clRed);

    // The newest step goes first. A result of 1 shows that the colour was undone alone.
    EXPECT_EQ(page.Model.Undo(), 1);
    EXPECT_EQ(other->BrushColor(), colour);
    EXPECT_EQ(dragged->GetBasePoint(), moved) << "the drag stays until its own step is undone";
    EXPECT_EQ(page.Model.Undo(), 1);
    EXPECT_EQ(dragged->GetBasePoint(), start);
}

TEST(DesignWindow, SelectsByARubberBandDrawnFromAnyCorner)
{
    for (const auto& [from, to] : {std::pair{QPoint(5, 5), QPoint(300, 200)},
                                   {QPoint(300, 200), QPoint(5, 5)},
                                   {QPoint(300, 5), QPoint(5, 200)},
                                   {QPoint(5, 200), QPoint(300, 5)}}) {
        // The band is drawn towards each of the four corners in turn, so its width or height is
        // negative in three of the cases and has to be turned around before boxes are compared
        // with it.
        TWindowPage page;
        TvDBDRectObject* inside = page.Rect({40, 40, 140, 100});
        TvDBDRectObject* outside = page.Rect({400, 40, 500, 100});
        page.Drag(from, to);
        EXPECT_TRUE(inside->Selected()) << from.x() << "," << from.y();
        EXPECT_FALSE(outside->Selected()) << from.x() << "," << from.y();
    }
}

TEST(DesignWindow, DraggedBoxesStartFromTheGridPointNearestTheirCornerAndAHalfStepGoesOn)
{
    // The default grid is 10 by 10; each box is dragged 20 to the right and 30 down.
    for (const auto& [left, movedTo] : {std::pair{34, 50}, {35, 60}, {36, 60}, {40, 60}}) {
        TWindowPage page;
        TvDBDRectObject* box = page.Rect({left, left, left + 80, left + 60});
        // The grab point is 20 inside the corner, so the pointer holds the box without touching
        // its edge.
        page.Drag({left + 20, left + 20}, {left + 40, left + 50});
        // A corner at 34 counts from 30 and ends at 30 + 20 = 50 across and 30 + 30 = 60 down. At
        // 35, half a step, it counts from 40 and ends at 60 and 70.
        EXPECT_EQ(box->GetBasePoint(), QPoint(movedTo, movedTo + 10)) << left;
    }
}

TEST(DesignWindow, StartsARubberBandOnlyBeyondFourPixels)
{
    TWindowPage page;
    QTest::mousePress(page.View(), Qt::LeftButton, {}, {100, 100});
    // Four pixels on both axes are still no drag, although the diagonal is longer than five: each
    // axis is measured by itself.
    QTest::mouseMove(page.View(), {104, 104});
    EXPECT_EQ(page.Window.Mode(), TvDBDesignWindow::dmIdle);
    // Five pixels on one axis are enough, even with no movement on the other.
    QTest::mouseMove(page.View(), {105, 100});
    EXPECT_EQ(page.Window.Mode(), TvDBDesignWindow::dmRubberBand);
    QTest::mouseRelease(page.View(), Qt::LeftButton, {}, {105, 100});
    EXPECT_EQ(page.Window.Mode(), TvDBDesignWindow::dmIdle);
}

TEST(DesignWindow, AZoomOutsideNewBoundsIsBroughtToThemAndOneInsideStays)
{
    TWindowPage page;
    page.Window.SetZoom(200);
    page.Window.SetZoomMax(300);
    EXPECT_EQ(page.Window.Zoom(), 200);
    // Lowering the upper bound below the present zoom pulls the zoom down with it.
    page.Window.SetZoomMax(50);
    EXPECT_EQ(page.Window.Zoom(), 50);
    // SetZoom returns the zoom that was really set, here the bound of 50 and not the 80 asked for.
    EXPECT_EQ(page.Window.SetZoom(80), 50);
    page.Window.SetZoomMin(10);
    EXPECT_EQ(page.Window.Zoom(), 50);
    // The upper bound is raised first to make room for a lower bound of 60, which then lifts the
    // zoom from 50.
    page.Window.SetZoomMax(300);
    page.Window.SetZoomMin(60);
    EXPECT_EQ(page.Window.Zoom(), 60);
}

TEST(DesignWindow, ZoomsAroundThePointerWithCtrlAndTheWheel)
{
    TWindowPage page;
    const QPoint pointer(300, 200);
    // The point of the page under the pointer. Every step of the wheel has to scroll as well, so
    // that this point stays where it is on the screen.
    const QPoint logical = page.Window.Scaling().ToLogical(pointer);
    std::vector<int> zooms;
    for (int i = 0; i < 4; ++i) {
        page.Wheel(pointer, 120, Qt::ControlModifier);
        zooms.push_back(page.Window.Zoom());
        EXPECT_EQ(page.Window.Scaling().ToDevice(logical), pointer) << "at " << zooms.back();
    }
    // Steps inwards grow with the zoom: 10 at 100 and 110, then 40 at 120 and 160.
    EXPECT_EQ(zooms, (std::vector{110, 120, 160, 200}));
    // Steps outwards mirror those inwards, so their limits lie higher: 151 goes back to 111 and
    // 481 to 401, while 150 and 480 still take the smaller step. From 6 a step of 10 would pass
    // the minimum, so it ends at 5.
    for (const auto& [from, to] :
         {std::pair{100, 90}, {160, 120}, {500, 420}, {6, 5}, {480, 440}, {481, 401}, {150, 140}, {151, 111}}) {
        page.Window.SetZoom(from);
        page.Wheel(pointer, -120, Qt::ControlModifier);
        EXPECT_EQ(page.Window.Zoom(), to) << from;
    }
    // The limits of the steps inwards: 110 still goes up by 10 and 111 by 40, 400 by 40 and 401 by
    // 80.
    for (const auto& [from, to] : {std::pair{400, 440}, {401, 481}, {110, 120}, {111, 151}}) {
        page.Window.SetZoom(from);
        page.Wheel(pointer, 120, Qt::ControlModifier);
        EXPECT_EQ(page.Window.Zoom(), to) << "in from " << from;
    }
    page.Window.SetZoom(1);
    EXPECT_EQ(page.Window.Zoom(), 5) << "never below the minimum";
    // The upper bound has a limit of its own, and a larger value is cut down to it.
    page.Window.SetZoomMax(20000);
    EXPECT_EQ(page.Window.ZoomMax(), 10000);
    page.Window.SetZoom(100);
    page.Wheel(pointer, -120, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page.Window.Zoom(), 100) << "other modifiers do nothing";
}

TEST(DesignWindow, MovesTheSelectionWithTheArrowKeysOrScrollsWithoutOne)
{
    TWindowPage page;
    // An area larger than the window gives the view something to scroll. The scroll bars are
    // brought up to date after it, before anything scrolls.
    page.Page->Options().SetArea({0, 0, 3000, 3000});
    page.Window.UpdateScrollBars();
    TvDBDRectObject* rect = page.Rect({100, 100, 200, 150});
    QTest::keyClick(&page.Window, Qt::Key_Right);
    EXPECT_EQ(page.Window.XOrg(), 40) << "nothing selected: the view scrolls";
    page.Window.SetXOrg(0);
    page.Page->Select(rect);
    // Now that a box is selected, the same key moves the box instead of the view. Shift held with
    // an arrow makes no difference here: both keys move by one grid step of 10.
    QTest::keyClick(&page.Window, Qt::Key_Right);
    QTest::keyClick(&page.Window, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(rect->GetBasePoint(), QPoint(110, 110));
    page.Page->Options().SetSnapToGrid(false);
    QTest::keyClick(&page.Window, Qt::Key_Left);
    EXPECT_EQ(rect->GetBasePoint(), QPoint(100, 110)) << "10 units without snapping";
    // Puts the box against the top edge of the area, where a key upwards has nowhere to go.
    rect->SetBasePoint({0, 0});
    QTest::keyClick(&page.Window, Qt::Key_Up);
    EXPECT_EQ(rect->GetBasePoint(), QPoint(0, 0)) << "the area stops it";

    page.Page->ClearSelection();
    TvDBDRectObject* other = page.Rect({300, 300, 350, 350});
    // Ctrl+A selects everything only without Shift.
    QTest::keyClick(&page.Window, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page.Page->SelectionCount(), 0);
    QTest::keyClick(&page.Window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(rect->Selected() && other->Selected());
    page.Model.TruncateUndo(0);
    const QPoint at = rect->GetBasePoint(), otherAt = other->GetBasePoint();
    QTest::keyClick(&page.Window, Qt::Key_Right);
    // Two boxes were moved by one key, so one undo takes back two changes.
    EXPECT_EQ(page.Model.Undo(), 2) << "a keyboard move is one step";
    EXPECT_EQ(rect->GetBasePoint(), at);
    EXPECT_EQ(other->GetBasePoint(), otherAt);
    EXPECT_EQ(page.Model.Redo(), 2);
    EXPECT_EQ(rect->GetBasePoint(), at + QPoint(10, 0));
}

TEST(DesignWindow, DraggingABoxPastAnEdgeScrollsTheViewOnThatAxisAndTheBoxFollows)
{
    // Past the right edge only, and past the bottom edge only.
    for (const auto& [edge, across] : {std::pair{QPoint(597, 130), QPoint(1, 0)}, {QPoint(150, 397), QPoint(0, 1)}}) {
        TWindowPage page;
        page.Page->Options().SetArea({0, 0, 3000, 3000});
        page.Window.UpdateScrollBars();
        TvDBDRectObject* rect = page.Rect({100, 100, 200, 160});
        // Inside the box, so the press takes hold of it.
        const QPoint from(150, 130);
        QTest::mousePress(page.View(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(page.View(), from + (edge - from) * step / 4);
        // No more moves are sent from here on. The cursor rests near the edge with the button
        // down, and the scrolling has to go on by itself while the wait below runs the event loop.
        QCursor::setPos(page.View()->mapToGlobal(edge));
        const auto scrolled = [&] { return QPoint(page.Window.XOrg(), page.Window.YOrg()); };
        // The product with across picks the one coordinate under test: (1, 0) leaves XOrg, (0, 1)
        // leaves YOrg. The wait ends at 80 pixels or gives up after five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QPoint::dotProduct(scrolled(), across) >= 80; }, 5000));
        // Read while the button is still down. The view may scroll on a little until the release,
        // which is why the box is compared with "at least" below.
        const QPoint by = scrolled();
        QTest::mouseRelease(page.View(), Qt::LeftButton, {}, edge);
        test::Settle();
        EXPECT_EQ(QPoint::dotProduct(by, QPoint(1, 1) - across), 0) << "the other axis stays";
        // The box went as far as the pointer over the window and on with the scrolled view.
        const QPoint moved = rect->GetBasePoint() - QPoint(100, 100);
        // To the right, the pointer went 597 - 150 = 447. With 80 scrolled the box must have moved
        // at least 447 + 80 - 10 = 517, where the 10 allows for snapping to the grid.
        EXPECT_GE(QPoint::dotProduct(moved, across), QPoint::dotProduct(edge - from + by, across) - 10);
    }
}

TEST(DesignWindow, ShowsTheCursorOfWhatIsUnderThePointer)
{
    TWindowPage page;
    TvDBDRectObject* a = page.Rect({20, 20, 120, 120});
    TvDBDRectObject* b = page.Rect({320, 220, 420, 320});
    TvDBDConnector* connector = page.Connect(a, b);
    const QPoint p1 = connector->GetPointAbs(1), p2 = connector->GetPointAbs(2);
    // The expected hit code and cursor are taken from the route itself, so the test holds
    // whichever way the middle segment runs.
    const bool vertical = p1.x() == p2.x();
    QTest::mouseMove(page.View(), (p1 + p2) / 2);
    EXPECT_EQ(page.Window.HitCode(), vertical ? hcLeftRight : hcUpDown);
    EXPECT_EQ(page.View()->cursor().shape(), vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    QTest::mouseMove(page.View(), {70, 70});
    EXPECT_EQ(page.Window.HitCode(), hcBody);
    EXPECT_EQ(page.View()->cursor().shape(), Qt::ArrowCursor);
    // The cursor changes with the mode at once, without waiting for the mouse to move.
    page.Window.SetMode(TvDBDesignWindow::dmCreateTable);
    EXPECT_EQ(page.View()->cursor().shape(), Qt::BitmapCursor) << "the tools have cursors of their own";
    page.Window.CancelMode();
    EXPECT_EQ(page.Window.Mode(), TvDBDesignWindow::dmIdle);
}

TEST(DesignWindow, DragsASegmentWithTheMouse)
{
    TWindowPage page;
    const auto [a, b, connector] = page.LinkedBoxes();
    // Four points make three segments; the middle one runs from point 1 to point 2, and it is the
    // one dragged.
    ASSERT_EQ(connector->PointCount(), 4);
    const int x = connector->GetPointAbs(1).x();
    page.Drag({x, 75}, {x + 60, 75});
    // Both ends of the segment must move by the same amount, or it would no longer be vertical.
    EXPECT_EQ(connector->GetPointAbs(1).x(), x + 60);
    EXPECT_EQ(connector->GetPointAbs(2).x(), x + 60);
    EXPECT_EQ(a->GetBasePoint(), QPoint(20, 20)) << "a connector is never dragged itself";
}

TEST(DesignWindow, AReadOnlyWindowMovesNeitherABoxNorASegmentByTheMouse)
{
    TWindowPage page;
    const auto [a, b, connector] = page.LinkedBoxes();
    ASSERT_EQ(connector->PointCount(), 4);
    const int x = connector->GetPointAbs(1).x();
    page.Window.ReadOnly = true;
    // Selected beforehand, so that read-only is the one thing that keeps the drag from moving the
    // box.
    page.Page->Select(a);
    page.Drag({70, 70}, {170, 270});
    EXPECT_EQ(a->GetBasePoint(), QPoint(20, 20));
    EXPECT_NE(page.Window.Mode(), TvDBDesignWindow::dmDrag);
    page.Drag({x, 75}, {x + 60, 75});
    EXPECT_EQ(connector->GetPointAbs(1).x(), x);
    QTest::mouseMove(page.View(), {x, 80});
    // The window still knows that a segment is under the pointer; it just does not show the cursor
    // that would invite a drag.
    EXPECT_EQ(page.Window.HitCode(), hcLeftRight);
    EXPECT_EQ(page.View()->cursor().shape(), Qt::ArrowCursor) << "no arrows offer a drag";

    page.Window.ReadOnly = false;
    // The same drags are repeated with editing allowed. Had they missed the box or the segment,
    // the checks above would have passed for the wrong reason.
    page.Drag({x, 75}, {x + 60, 75});
    EXPECT_EQ(connector->GetPointAbs(1).x(), x + 60) << "the same drags move them in a window that may edit";
    page.Page->Select(a);
    page.Drag({70, 70}, {170, 270});
    EXPECT_EQ(a->GetBasePoint(), QPoint(120, 220));
}

TEST(DesignWindow, TheAreaStopsAKeyboardMoveAtEachOfItsEdges)
{
    struct Case {
        Qt::Key Key;
        TRectL Box;
        QPoint Moved;
    };
    // The first four boxes touch an edge and must stay. The last two are 10 short of it and move
    // exactly up to it: 890 + 10 = 900, and the right side of the box is then at 1000.
    const Case cases[] = {
        {Qt::Key_Left, {0, 100, 100, 150}, {0, 100}},       {Qt::Key_Up, {100, 0, 200, 50}, {100, 0}},
        {Qt::Key_Right, {900, 100, 1000, 150}, {900, 100}}, {Qt::Key_Down, {100, 950, 200, 1000}, {100, 950}},
        {Qt::Key_Right, {890, 100, 990, 150}, {900, 100}},  {Qt::Key_Down, {100, 940, 200, 990}, {100, 950}},
    };
    for (const Case& c : cases) {
        TWindowPage page;
        page.Page->Options().SetArea({0, 0, 1000, 1000});
        page.Window.UpdateScrollBars();
        TvDBDRectObject* rect = page.Rect(c.Box);
        page.Page->Select(rect);
        QTest::keyClick(&page.Window, c.Key);
        EXPECT_EQ(rect->GetBasePoint(), c.Moved) << c.Key << " from " << c.Box.Left << "," << c.Box.Top;
        // The area must not grow to make room for a box pushed against its edge.
        EXPECT_EQ(page.Page->Options().AreaL(), TRectL(0, 0, 1000, 1000));
    }
}

TEST(DesignWindow, ScrollsToTheEndsAndByPagesWithTheKeysOfEachAxis)
{
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QPoint From;
        // A function and not a fixed point, because the ends and page steps come from the scroll
        // bars of a window that does not exist yet when the table is built.
        QPoint (*To)(QScrollBar* h, QScrollBar* v);
    };
    // Home, End and the page keys work down the page, and with Shift across it. Ctrl with a page
    // key goes to the corner on both axes, while Ctrl+End does nothing. Each start is off the
    // origin on an axis that has to keep its place.
    const Case cases[] = {
        {Qt::Key_End, {}, {300, 0}, [](QScrollBar*, QScrollBar* v) { return QPoint(300, v->maximum()); }},
        {Qt::Key_End,
         Qt::ShiftModifier,
         {0, 300},
         [](QScrollBar* h, QScrollBar*) { return QPoint(h->maximum(), 300); }},
        {Qt::Key_Home, {}, {300, 500}, [](QScrollBar*, QScrollBar*) { return QPoint(300, 0); }},
        {Qt::Key_Home, Qt::ShiftModifier, {300, 500}, [](QScrollBar*, QScrollBar*) { return QPoint(0, 500); }},
        {Qt::Key_PageDown, {}, {300, 500}, [](QScrollBar*, QScrollBar* v) { return QPoint(300, 500 + v->pageStep()); }},
        {Qt::Key_PageDown,
         Qt::ShiftModifier,
         {300, 500},
         [](QScrollBar* h, QScrollBar*) { return QPoint(300 + h->pageStep(), 500); }},
        {Qt::Key_PageUp,
         Qt::ShiftModifier,
         {900, 500},
         [](QScrollBar* h, QScrollBar*) { return QPoint(900 - h->pageStep(), 500); }},
        {Qt::Key_PageDown,
         Qt::ControlModifier,
         {300, 500},
         [](QScrollBar* h, QScrollBar* v) { return QPoint(h->maximum(), v->maximum()); }},
        {Qt::Key_PageUp, Qt::ControlModifier, {300, 500}, [](QScrollBar*, QScrollBar*) { return QPoint(0, 0); }},
        {Qt::Key_End, Qt::ControlModifier, {300, 500}, [](QScrollBar*, QScrollBar*) { return QPoint(300, 500); }},
    };
    for (const Case& c : cases) {
        TWindowPage page;
        page.Page->Options().SetArea({0, 0, 3000, 3000});
        page.Window.UpdateScrollBars();
        page.Window.SetXOrg(c.From.x());
        page.Window.SetYOrg(c.From.y());
        QTest::keyClick(&page.Window, c.Key, c.Modifiers);
        const QPoint to = c.To(page.Window.horizontalScrollBar(), page.Window.verticalScrollBar());
        // Makes sure the range is wide enough for starts such as 900; a position cut off at the
        // end of the bar would blur the comparison.
        EXPECT_GT(page.Window.horizontalScrollBar()->maximum(), 1000);
        EXPECT_EQ(QPoint(page.Window.XOrg(), page.Window.YOrg()), to) << c.Key << " " << c.Modifiers.toInt();
    }
}

TEST(DesignWindow, ZoomsToFitTheBoxesAndTheirMarginNeverAbove100)
{
    TWindowPage page;
    auto* box = TvDBDFloatObject::Create<TvDBDComplexFloatObject>(page.Page, nullptr);
    // Made as a child of the box, so the extent of the box comes from this part: 100 to 480 across
    // and 100 to 150 down.
    auto* part = TvDBDFloatObject::Create<TvDBDRectObject>(page.Page, box);
    part->SetRect({0, 0, 380, 50});
    part->SetBasePoint({100, 100});
    part->SetVisible(true);
    box->SetVisible(true);
    page.Rect({1000, 1000, 1100, 1100}); // not a box
    EXPECT_EQ(page.Window.ContentBounds(), TRectL(100, 100, 500, 170)) << "20 pixels beyond its right and bottom";
    // The content is 400 by 70 units in a view of 600 by 400, so the width decides and the zoom
    // that fits is near 150. Lying above 100, it shows below that ZoomToFit holds back.
    ASSERT_GT(page.Window.FitZoom(), 100);
    ASSERT_LT(page.Window.FitZoom(), 200);
    page.Window.ZoomToFit();
    EXPECT_EQ(page.Window.Zoom(), 100) << "a small diagram is fitted at 100% at most";
    EXPECT_EQ(QPoint(page.Window.XOrg(), page.Window.YOrg()), QPoint(100, 100));
    page.Window.SetZoom(200);
    // The margin stays 20 pixels, which at 200 % is 10 units: 480 + 10 = 490 and 150 + 10 = 160.
    EXPECT_EQ(page.Window.ContentBounds(), TRectL(100, 100, 490, 160)) << "the margin is in pixels";
    page.Window.SetZoom(100);
    page.Window.ZoomToRect(page.Window.ContentBounds(), false);
    EXPECT_GT(page.Window.Zoom(), 100) << "a zoom rectangle is not held to 100%";
}

TEST(DesignWindow, AClickBesideTheObjectsClearsTheSelectionUnlessShiftIsHeld)
{
    TWindowPage page;
    TvDBDRectObject* rect = page.Rect({20, 20, 120, 120});
    page.Page->Select(rect);
    QTest::mouseClick(page.View(), Qt::LeftButton, Qt::ShiftModifier, {400, 300});
    test::Settle();
    EXPECT_TRUE(rect->Selected());
    QTest::mouseClick(page.View(), Qt::LeftButton, {}, {400, 300});
    test::Settle();
    EXPECT_FALSE(rect->Selected());
}

TEST(DesignWindow, AZoomedAndScrolledViewKnowsWhatIsInSight)
{
    TWindowPage page;
    page.Page->Options().SetArea({0, 0, 3000, 3000});
    page.Window.UpdateScrollBars();
    // The zoom comes first, because the scroll positions set next are in pixels of the zoomed
    // view: 400 pixels at 200 % are 200 units of the page.
    page.Window.SetZoom(200);
    page.Window.SetXOrg(400);
    page.Window.SetYOrg(300);
    const TRectL visible = page.Window.GetVisibleRectL();
    EXPECT_EQ(visible.TopLeft(), QPoint(200, 150)) << "the origin in units of the page";
    EXPECT_EQ(visible.Width(), page.View()->width() / 2);
}

TEST(DesignWindow, TheWheelScrollsBySixthsOfTheWindowDownOrAcrossWithShift)
{
    TWindowPage page;
    page.Page->Options().SetArea({0, 0, 3000, 3000});
    page.Window.UpdateScrollBars();
    page.Wheel({300, 200}, -120, {});
    // One notch moves by a sixth of the window's height, in whole pixels, and the notch back
    // returns exactly to 0.
    EXPECT_EQ(QPoint(page.Window.XOrg(), page.Window.YOrg()), QPoint(0, page.Window.height() / 6));
    page.Wheel({300, 200}, 120, {});
    EXPECT_EQ(page.Window.YOrg(), 0);
    page.Wheel({300, 200}, -120, Qt::ShiftModifier);
    EXPECT_EQ(QPoint(page.Window.XOrg(), page.Window.YOrg()), QPoint(page.Window.width() / 6, 0));
}

TEST(DesignWindow, KeepsItsLeastZoomAtOneAndFitsNoRectangleOfTenPixelsOrLess)
{
    TWindowPage page;
    for (int least : {0, -3}) {
        page.Window.SetZoomMin(least);
        EXPECT_EQ(page.Window.ZoomMin(), 1) << least;
    }
    // Here the longer side is exactly 10, once across and once down. Such a rectangle leaves the
    // zoom as it was.
    for (const TRectL& tiny : {TRectL(100, 100, 110, 102), TRectL(100, 100, 102, 110)}) {
        page.Window.ZoomToRect(tiny, false);
        EXPECT_EQ(page.Window.Zoom(), 100) << "too small to zoom to: " << tiny.Width() << " by " << tiny.Height();
    }
    // One side above 10 is enough. Fitting 12 units into 600 pixels would take about 5000 %, and
    // the result is held to the largest zoom allowed.
    page.Window.ZoomToRect({100, 100, 112, 102}, false);
    EXPECT_EQ(page.Window.Zoom(), page.Window.ZoomMax());
}

TEST(DesignWindow, StartsDraggingASelectedBoxOnlyBeyondFourUnits)
{
    TWindowPage page;
    TvDBDRectObject* rect = page.Rect({100, 100, 200, 160});
    page.Page->Select(rect);
    // Four units on either axis, or on both at once and backwards, are still taken for an unsteady
    // click. Each round ends with a release, so that the next one starts from a fresh press.
    for (const QPoint& by : {QPoint(4, 0), QPoint(0, 4), QPoint(-4, -4)}) {
        QTest::mousePress(page.View(), Qt::LeftButton, {}, {150, 130});
        QTest::mouseMove(page.View(), QPoint(150, 130) + by);
        EXPECT_EQ(page.Window.Mode(), TvDBDesignWindow::dmIdle) << by.x() << "," << by.y();
        QTest::mouseRelease(page.View(), Qt::LeftButton, {}, QPoint(150, 130) + by);
    }
    QTest::mousePress(page.View(), Qt::LeftButton, {}, {150, 130});
    QTest::mouseMove(page.View(), {155, 130});
    EXPECT_EQ(page.Window.Mode(), TvDBDesignWindow::dmDrag);
    QTest::mouseRelease(page.View(), Qt::LeftButton, {}, {155, 130});
}

TEST(DesignWindow, AFoundBoxLessThanEightUnitsInSightIsScrolledTo)
{
    // How far the box reaches into the main view, and where that view then starts.
    for (const auto& [inside, scrolled] : {std::pair{4, true}, {-4, true}, {20, false}}) {
        TWindowPage page;
        page.Page->Options().SetArea({0, 0, 3000, 3000});
        page.Window.UpdateScrollBars();
        // Whether a found object is in sight is judged by the page's main view, which here is that
        // of the second window. The test therefore measures and reads this window and not the
        // first.
        TvDBDesignWindow main;
        main.setObjectName("dwSecond");
        main.SetModel(&page.Model);
        main.resize(page.Window.size());
        main.show();
        test::Settle();
        ASSERT_EQ(page.Page->MainViewPort()->Window, &main) << "the second window is the main view";
        const TRectL visible = main.GetVisibleRectL();
        // Places the box by the right edge of the view: 4 leaves a strip of four units in sight,
        // and -4 puts it just outside.
        page.Rect({visible.Right - inside, 100, visible.Right - inside + 100, 150})->SetText("EDGE");
        ASSERT_TRUE(page.Model.LocateObject("edge", false));
        // The view then starts 50 units left of the box. If it ended at 600, a box reaching in by
        // 4 would begin at 596 and the view would scroll to 546. With 20 in sight nothing moves.
        EXPECT_EQ(main.XOrg(), scrolled ? visible.Right - inside - 50 : 0) << inside;
    }
}

TEST(DesignWindow, RepaintsOnlyTheOutlinesWhileABoxIsDragged)
{
    TWindowPage page;
    for (int i = 0; i < 20; ++i)
        page.Rect({20 + (i % 5) * 110, 20 + (i / 5) * 90, 110 + (i % 5) * 110, 90 + (i / 5) * 90});
    // The first box made, at 20, 20, which the press at 50, 50 takes hold of.
    TvDBDRectObject* moved = static_cast<TvDBDRectObject*>(page.Page->TopObject(0));
    page.Page->Select(moved);
    test::Settle();
    QTest::mousePress(page.View(), Qt::LeftButton, {}, {50, 50});
    QTest::mouseMove(page.View(), {60, 60});
    QTest::mouseMove(page.View(), {90, 80});
    ASSERT_EQ(page.Window.Mode(), TvDBDesignWindow::dmDrag);
    test::Settle();
    // Cleared once the drag is running and its first paints are done, so that it records the next
    // move alone.
    page.Window.LastPaintedRegion = {};
    QTest::mouseMove(page.View(), {130, 120});
    test::Settle();
    ASSERT_FALSE(page.Window.LastPaintedRegion.isEmpty());
    const QRect painted = page.Window.LastPaintedRegion.boundingRect();
    // Adds up the pieces of the region. The rectangle around them would count the untouched inside
    // of the outlines too and say little about how much was painted.
    qint64 area = 0;
    for (const QRect& r : page.Window.LastPaintedRegion)
        area += qint64(r.width()) * r.height();
    EXPECT_LT(area, 600 * 400 / 10) << "only the frames of the outlines";
    EXPECT_TRUE(painted.intersects(QRect(60, 60, 100, 80)));
    QTest::mouseRelease(page.View(), Qt::LeftButton, {}, {130, 120});
}

TEST(DesignWindow, RepaintsAroundAMovedBoxAndAllOfItselfWhenAPageUpdateEnds)
{
    TWindowPage page;
    TvDBDRectObject* box = page.Rect({20, 20, 120, 80});
    page.Rect({300, 200, 400, 260});
    // Records what one change repaints: it clears the region, makes the change, waits for the
    // paint and returns what was collected.
    const auto painted = [&](const std::function<void()>& change) {
        page.Window.LastPaintedRegion = {};
        change();
        test::Settle();
        return page.Window.LastPaintedRegion;
    };
    const QRegion moved = painted([&] { box->SetBasePoint({40, 30}); });
    // From 20, 20 and 120 by 70 in size, this covers the old place of the box and the new one at
    // 40, 30 together.
    EXPECT_TRUE(moved.boundingRect().intersects(QRect(20, 20, 120, 70)));
    EXPECT_NE(moved.boundingRect(), page.View()->rect()) << "the old and the new place only";
    // Inside the page's update nothing is repainted piece by piece; its end repaints the whole view.
    page.Page->BeginUpdate();
    EXPECT_TRUE(painted([&] { box->SetBasePoint({200, 100}); }).isEmpty());
    const QRegion ended = painted([&] { page.Page->EndUpdate(); });
    EXPECT_EQ(ended.boundingRect(), page.View()->rect());
    // The move inside the update did take effect; it was just not painted until the end.
    EXPECT_EQ(box->GetBasePoint(), QPoint(200, 100));
}

TEST(DesignWindow, AFoundObjectOutOfSightScrollsEveryWindowOfItsPageToIt)
{
    TWindowPage page;
    TvDBDesignWindow second;
    second.setObjectName("dwSecond");
    second.SetModel(&page.Model);
    second.resize(page.Window.size());
    second.show();
    test::Settle();
    ASSERT_EQ(page.Page->ViewPortCount(), 2);
    ASSERT_EQ(page.Page->ViewPort(1)->Window, &second) << "the second window's view tells what is in sight";
    // Gives the two windows different zooms, so that the same place on the page is a different
    // scroll position in each.
    page.Window.SetZoom(50);
    EXPECT_EQ(second.Zoom(), 100) << "each window keeps its own zoom";

    page.Rect({100, 100, 200, 150})->SetText("NEAR");
    page.Rect({3000, 2000, 3100, 2050})->SetText("FAR");
    ASSERT_TRUE(page.Model.LocateObject("far", false));
    EXPECT_EQ(QPoint(second.XOrg(), second.YOrg()), QPoint(2950, 1950)) << "50 units left of and above it";
    // Both windows show the same corner of the page. At 50 % the 2950 and 1950 units are 1475 and
    // 975 pixels.
    EXPECT_EQ(QPoint(page.Window.XOrg(), page.Window.YOrg()), QPoint(1475, 975)) << "in the first window's pixels";
    ASSERT_TRUE(page.Model.LocateObject("FA", true));
    EXPECT_EQ(second.XOrg(), 2950) << "in sight already";
    ASSERT_TRUE(page.Model.LocateObject("near", false));
    // The same distance of 50 is kept on the way back: 100 - 50 = 50 on both axes.
    EXPECT_EQ(QPoint(second.XOrg(), second.YOrg()), QPoint(50, 50));
}

TEST(DesignWindow, KeepsAZoomReadFromAFileInsideItsRange)
{
    TvDBDCustomModel model;
    TvDBDCustomModelPage* page = model.CreatePage();
    // The view port belongs to the page once it is added. It carries zeros, its zoom among them,
    // and the name by which the window will find it.
    page->AddViewPort(std::make_unique<TvDBDPageViewPort>(page, 0, 0, 0, "dwMain"));
    TvDBDesignWindow window;
    window.setObjectName("dwMain");
    window.SetModel(&model);
    // The page becomes current after the window has its model, so the window has to take up the
    // view port at this moment. The zoom of 0 stored there is lifted to the window's minimum of 5.
    model.SetCurrentPage(page);
    EXPECT_EQ(window.ViewPort(), page->ViewPort(0)) << "bound by the window's name";
    EXPECT_EQ(window.Zoom(), 5);
}

} // namespace
} // namespace quillon
