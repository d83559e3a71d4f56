/*
 * Exercises the diagram engine without tables: scaling and grid, page options, connector routing
 * and dragging, undo, parts inside boxes, hit tests, page handling, painting into an image and the
 * wrapping of hints. A small fixture holds a model with one current page and creates shown
 * rectangles and connectors on it, which the tests then move, restyle, free or paint. Creating and
 * changing objects may record undo steps, so tests that count steps first empty the list with
 * TruncateUndo(0). Painting tests end the painter before they read pixels.
 */
#include <set>

#include "controls/support/window_testing.h"
#include "designer/engine/connector.h"
#include "designer/engine/design_window.h"
#include "designer/engine/model.h"
#include "designer/engine/shapes.h"
#include "support/testing.h"

namespace quillon {
namespace {

/// A page of plain rectangles, as the engine knows them.
struct TEnginePage {
    // Has to be declared before Page, because members are initialised in this order and Page is
    // created by the model.
    TvDBDCustomModel Model;
    TvDBDCustomModelPage* Page;

    TEnginePage() : Page(Model.CreatePage()) { Model.SetCurrentPage(Page); }

    // The size goes into the object's own rectangle, which starts at (0, 0), and the place into
    // its base point: {300, 40, 400, 140} becomes a 100 by 100 rectangle at (300, 40). New objects
    // start hidden, hence the last call; a hidden one is not hit.
    TvDBDRectObject* Rect(const TRectL& r)
    {
        auto* object = TvDBDFloatObject::Create<TvDBDRectObject>(Page, nullptr);
        object->SetRect({0, 0, r.Width(), r.Height()});
        object->SetBasePoint(r.TopLeft());
        object->SetVisible(true);
        return object;
    }

    // Passing the same object twice makes a self-connection. The connector is a top-level object
    // of the page like the boxes, so it takes an index among them.
    TvDBDConnector* Connect(TvDBDFloatObject* begin, TvDBDFloatObject* end)
    {
        auto* connector = TvDBDFloatObject::Create<TvDBDConnector>(Page, nullptr);
        connector->SetBeginObject(begin);
        connector->SetEndObject(end);
        connector->SetVisible(true);
        return connector;
    }
};

// Collects the points in page coordinates, so that they compare directly with the places of the
// boxes.
QPolygon PathOf(const TvDBDConnector* c)
{
    QPolygon path;
    for (int i = 0; i < c->PointCount(); ++i)
        path << c->GetPointAbs(i);
    return path;
}

// A step is oblique when both coordinates change: (0, 0) to (0, 5) passes, (0, 0) to (3, 5) does
// not. Repeated points pass too, as does a path of fewer than two points, so callers check the
// length separately where it matters.
bool IsOrthogonal(const QPolygon& path)
{
    for (int i = 0; i + 1 < path.size(); ++i)
        if (path[i].x() != path[i + 1].x() && path[i].y() != path[i + 1].y())
            return false;
    return true;
}

TEST(Scaling, RoundsHalvesToTheEvenNeighbourAndSnapsToTheGrid)
{
    EXPECT_EQ(Nearest(2.5), 2);
    EXPECT_EQ(Nearest(3.5), 4);
    EXPECT_EQ(Nearest(-2.5), -2);
    // The fields are the zoom in percent and the offset of the view. 10 units at 150 % are 15
    // pixels; less the offsets 10 and 20 that gives (5, -5), and the way back adds the offsets
    // before dividing by 1.5.
    TvDBDScalingSystem scaling{150, 10, 20};
    EXPECT_EQ(scaling.ToDevice({10, 10}), QPoint(5, -5));
    EXPECT_EQ(scaling.ToLogical({5, -5}), QPoint(10, 10));
    EXPECT_EQ(TvDBDScalingSystem{0}.Unscale(7), 7) << "a zoom of 0 divides nothing";

    TEnginePage page;
    // Snapping does not follow Nearest: 15 is halfway and goes down to 10 although 20 is the even
    // multiple, and -16 goes to -10. Code that needs the same grid point must therefore call the
    // page's snap instead of rounding itself.
    for (const auto& [value, snapped] : {std::pair{15, 10}, {16, 20}, {-16, -10}, {20, 20}, {-15, -10}})
        EXPECT_EQ(page.Page->SnapX(value), snapped) << value;
    // A grid step of 0 switches snapping off for its axis, which also avoids a division by zero;
    // the flag set next switches it off for both.
    page.Page->Options().SetGridXSize(0);
    EXPECT_EQ(page.Page->SnapX(17), 17);
    page.Page->Options().SetSnapToGrid(false);
    EXPECT_EQ(page.Page->SnapY(17), 17);
}

TEST(Options, RefuseGridSizesOutsideTheirRangeAndCopyEverySetting)
{
    TvDBDCustomModelOptions options;
    EXPECT_EQ(options.AreaL(), TRectL(0, 0, 10000, 10000));
    EXPECT_TRUE(options.DrawGrid() && options.SnapToGrid() && options.DrawPageBounds());
    // The exception is caught by hand because its message is compared too. ADD_FAILURE is what
    // fails the test if nothing is thrown. The limit itself is allowed: 201 is refused, 200 is
    // kept.
    try {
        options.SetGridXSize(201);
        ADD_FAILURE();
    } catch (const EError& error) {
        EXPECT_EQ(QString(error.what()), "GridXSize must be <=200");
    }
    EXPECT_THROW(options.SetGridYSize(-1), EError);
    options.SetGridXSize(200);
    EXPECT_EQ(options.GridXSize(), 200);
    options.SetArea({0, 0, 500, 600});
    // Every setting a page takes from its model, each away from its default and the grid steps unlike each other.
    options.SetGridYSize(20);
    options.SetDrawGrid(false);
    options.SetSnapToGrid(false);
    options.SetDrawPageBounds(false);
    options.SetHideSelection(true);
    options.SetBringFocusedToFront(true);
    TvDBDCustomModelOptions copy;
    copy.Assign(options);
    EXPECT_EQ(copy.AreaL(), TRectL(0, 0, 500, 600));
    EXPECT_EQ(std::pair(copy.GridXSize(), copy.GridYSize()), std::pair(200, 20));
    EXPECT_FALSE(copy.DrawGrid() || copy.SnapToGrid() || copy.DrawPageBounds());
    EXPECT_TRUE(copy.HideSelection() && copy.BringFocusedToFront());
}

TEST(Options, StartEachKindInItsDefaultLook)
{
    // Boxes, routines and key columns are bold; the selection and notes pale yellow; all else plain black on white.
    const std::set<TvDBDObjectType> bold{vdbdTable,     vdbdView,       vdbdFunction,
                                         vdbdProcedure, vdbdPrimaryKey, vdbdUniqueField};
    const TvDBDCustomModelOptions options;
    // Runs over all object types, so a newly added one is held to the plain look until it is
    // listed among the bold or pale ones.
    for (int i = 0; i < ObjectTypeCount; ++i) {
        const auto type = TvDBDObjectType(i);
        const TvDBDObjectAttr& style = options.Style(type);
        const std::string name = ObjectTypeName(type).toStdString();
        const bool pale = type == vdbdSelected || type == vdbdComment;
        EXPECT_EQ(style.BackgroundColor(), pale ? TColor(0xC0FFFF) : clWhite) << name;
        EXPECT_EQ(style.PenColor(), clBlack) << name;
        EXPECT_EQ(style.Font().Name, "Verdana") << name;
        EXPECT_EQ(style.Font().Size, 10) << name;
        EXPECT_EQ(style.Font().Color, clBlack) << name;
        EXPECT_EQ(style.Font().Style, bold.count(type) ? fsBold : 0) << name;
    }
}

/// A rectangle that keeps the change bits of its updates.
class TRecordingRect : public TvDBDRectObject {
    DIAGRAM_CLASS(TRecordingRect)
public:
    using TvDBDRectObject::TvDBDRectObject;
    quint8 Changes = 0;
    void DoUpdate(quint8 changes, bool& parentChanged) override
    {
        // The bits are gathered with OR, since one change may lead to more than one update. They
        // stay until a test clears them, and the inherited update still runs so that the object
        // behaves as usual.
        Changes |= changes;
        TvDBDRectObject::DoUpdate(changes, parentChanged);
    }
};

TEST(Options, TellThePageOfEveryStyleChangeButTheSelectionLooks)
{
    TEnginePage page;
    auto* rect = TvDBDFloatObject::Create<TRecordingRect>(page.Page, nullptr);
    rect->SetVisible(true);
    TvDBDCustomModelOptions& options = page.Page->Options();
    // Clears the recorded bits, makes the change and answers whether the options bit arrived;
    // other bits are ignored. A result of zero means that the page did not tell its objects.
    const auto changes = [&](const std::function<void()>& change) {
        rect->Changes = 0;
        change();
        return rect->Changes & TvDBDFloatObject::chOptions;
    };
    TFontAttr bigger = options.Style(vdbdSelected).Font();
    bigger.Size = 14;
    EXPECT_FALSE(changes([&] { options.Style(vdbdSelected).SetFont(bigger); })) << "the selection's font";
    EXPECT_FALSE(changes([&] { options.Style(vdbdSelected).SetBackgroundColor(clRed); }));
    EXPECT_TRUE(changes([&] { options.Style(vdbdTable).SetFont(bigger); }));
    EXPECT_TRUE(changes([&] { options.Style(vdbdComment).SetBackgroundColor(clRed); }));
    EXPECT_TRUE(changes([&] { options.Style(vdbdField).SetPenColor(clRed); }));
    // Relies on the line before, which made the pen red already: setting the same value again must
    // stay silent.
    EXPECT_FALSE(changes([&] { options.Style(vdbdField).SetPenColor(clRed); })) << "unchanged";
    EXPECT_TRUE(changes([&] { options.SetGridXSize(20); }));
    EXPECT_TRUE(changes([&] { options.SetGridYSize(20); }));
    EXPECT_FALSE(changes([&] { options.SetSnapToGrid(false); })) << "stored directly";
    // A page works with options of its own, so a change to those of the model does not reach
    // objects on a page that already exists.
    EXPECT_FALSE(changes([&] { page.Model.Options().Style(vdbdTable).SetFont(bigger); })) << "the model's own";
}

TEST(Options, AssignedOptionsCarryTheColoursAndFontOfEveryStyle)
{
    TvDBDCustomModelOptions source;
    for (const TvDBDObjectType kind : {vdbdTable, vdbdRelation, vdbdComment}) {
        // Adding the kind to a different base for each slot makes every colour unique, so a copy
        // that mixed up two styles, or pen and background, would show.
        TvDBDObjectAttr& style = source.Style(kind);
        style.SetPenColor(TColor(0x000010 + kind));
        style.SetBackgroundColor(TColor(0x001000 + kind));
        style.SetFont(TFontAttr{"Courier New", 12 + kind, TColor(0x100000 + kind), fsBold});
    }
    TvDBDCustomModelOptions copy;
    copy.Assign(source);
    for (const TvDBDObjectType kind : {vdbdTable, vdbdRelation, vdbdComment}) {
        EXPECT_EQ(copy.Style(kind).PenColor(), TColor(0x000010 + kind)) << kind;
        EXPECT_EQ(copy.Style(kind).BackgroundColor(), TColor(0x001000 + kind)) << kind;
        EXPECT_EQ(copy.Style(kind).Font(), source.Style(kind).Font()) << kind;
    }
}

TEST(FloatObject, KeepsUnchangedValuesSilentAndGrowsTheAreaNearItsEdges)
{
    TEnginePage page;
    TvDBDRectObject* rect = page.Rect({100, 100, 200, 150});
    // Drops the steps recorded while the rectangle was made, so that a count of 0 afterwards
    // speaks for the setter alone.
    page.Model.TruncateUndo(0);
    rect->SetBrushColor(rect->BrushColor());
    EXPECT_EQ(page.Model.UndoCount(), 0);
    // Negative widths become 0. The pen style then has to say that nothing is drawn, because Qt
    // draws a solid pen of width 0 as a line one pixel wide.
    rect->SetPenWidth(-3);
    EXPECT_EQ(rect->PenWidth(), 0);
    EXPECT_EQ(rect->ScaledPen().style(), Qt::NoPen);

    page.Page->Options().SetArea({0, 0, 1000, 1000});
    // The rectangle is 100 wide, so its right edge lies at 1001 here and at 1003 in the next step.
    // Once it is too far out the area grows to 200 units past that edge: 1003 + 200 = 1203. The
    // slack keeps small overshoots from changing the area.
    rect->SetBasePoint({901, 500});
    EXPECT_EQ(page.Page->Options().AreaL().Right, 1000) << "1 unit beyond the edge is within 2 of it";
    rect->SetBasePoint({903, 500});
    EXPECT_EQ(page.Page->Options().AreaL().Right, 903 + 100 + 200);
    rect->SetBasePoint({10, 10});
    EXPECT_EQ(page.Page->Options().AreaL(), TRectL(0, 0, 1203, 1000)) << "the area never shrinks";
    // The bottom edge alike.
    rect->SetBasePoint({10, 951});
    EXPECT_EQ(page.Page->Options().AreaL().Bottom, 1000);
    rect->SetBasePoint({10, 953});
    EXPECT_EQ(page.Page->Options().AreaL(), TRectL(0, 0, 1203, 953 + 50 + 200));
}

TEST(Connector, RoutesBetweenBoxesAsAZOrALoop)
{
    TEnginePage page;
    {
        // Side by side with overlapping heights: a horizontal Z with its middle at the snapped midpoint.
        TvDBDConnector* c = page.Connect(page.Rect({0, 0, 100, 100}), page.Rect({300, 40, 400, 140}));
        // The path leaves the middle of the right side at y = 50 and enters the middle of the left
        // side at y = 90, turning at x = (100 + 300) / 2 = 200.
        EXPECT_EQ(PathOf(c), QPolygon({QPoint(100, 50), QPoint(200, 50), QPoint(200, 90), QPoint(300, 90)}));
    }
    {
        // Overlapping boxes: down from the begin box, across to the right of the end box, and into it.
        TvDBDConnector* c = page.Connect(page.Rect({1000, 0, 1100, 100}), page.Rect({1050, 50, 1150, 150}));
        const QPolygon path = PathOf(c);
        ASSERT_EQ(path.size(), 5);
        EXPECT_EQ(path[0], QPoint(1050, 100));
        EXPECT_GE(path[1].y() - path[0].y(), 20);
        EXPECT_GE(path[2].x() - 1150, 20);
        EXPECT_EQ(path[4], QPoint(1150, 100));
        EXPECT_TRUE(IsOrthogonal(path));
    }
    {
        // Diagonal with equal distances: a vertical Z.
        TvDBDConnector* c = page.Connect(page.Rect({2000, 0, 2100, 100}), page.Rect({2200, 200, 2300, 300}));
        const QPolygon path = PathOf(c);
        ASSERT_EQ(path.size(), 4);
        EXPECT_EQ(path[0], QPoint(2050, 100));
        EXPECT_EQ(path[3], QPoint(2250, 200));
        EXPECT_EQ(path[1].y(), path[2].y());
    }
}

TEST(Connector, PlacesEveryPointOfARouteOnTheGridOrNotAtAll)
{
    struct Case {
        int Grid;
        bool Snap;
        TRectL Begin, End;
        QPolygon Path;
    };
    // In the first pair the end box has its middle at y = 87, snapped to 90, and the turn at 201.5
    // goes to 200, or to 201 without snapping. The side of a box is never snapped, so x = 303
    // stays. With a grid of 15 the lower leg ends at 120, exactly 20 below the box, while the
    // right one goes on to 180, since 165 would be only 15 away.
    const Case cases[] = {
        // Overlapping heights: a horizontal Z, its ends and middle on the grid when it snaps.
        {10, true, {0, 0, 100, 100}, {303, 37, 403, 137}, {{100, 50}, {200, 50}, {200, 90}, {303, 90}}},
        {10, false, {0, 0, 100, 100}, {303, 37, 403, 137}, {{100, 50}, {201, 50}, {201, 87}, {303, 87}}},
        // Overlapping boxes: the loop's legs are 20 units, grown by whole grid steps until they reach 20.
        {10, true, {0, 0, 100, 100}, {50, 50, 150, 150}, {{50, 100}, {50, 120}, {170, 120}, {170, 100}, {150, 100}}},
        {15, true, {0, 0, 100, 100}, {50, 50, 150, 150}, {{45, 100}, {45, 120}, {180, 120}, {180, 105}, {150, 105}}},
        {15, false, {0, 0, 100, 100}, {50, 53, 150, 153}, {{50, 100}, {50, 120}, {170, 120}, {170, 103}, {150, 103}}},
    };
    for (const Case& c : cases) {
        TEnginePage page;
        page.Page->Options().SetGridXSize(c.Grid);
        page.Page->Options().SetGridYSize(c.Grid);
        page.Page->Options().SetSnapToGrid(c.Snap);
        EXPECT_EQ(PathOf(page.Connect(page.Rect(c.Begin), page.Rect(c.End))), c.Path) << c.Grid << " " << c.Snap;
    }
}

TEST(Connector, DraggedBackOverItsBeginBoxLeavesItFromTheBottomAtThePointer)
{
    TEnginePage page;
    // Far apart diagonally, wider than high: a horizontal Z from the right side to the left side.
    TvDBDConnector* c = page.Connect(page.Rect({0, 0, 100, 100}), page.Rect({300, 200, 400, 300}));
    ASSERT_EQ(PathOf(c), QPolygon({QPoint(100, 50), QPoint(200, 50), QPoint(200, 250), QPoint(300, 250)}));
    // A segment is named by the index of its first point, and the value is the new x of a vertical
    // one or the new y of a horizontal one. At x = 60 the middle segment stands over the begin
    // box, so the old first segment is dropped and the path starts on the bottom at 60 / 100 = 0.6
    // of its width.
    c->MoveSegment(1, 60);
    EXPECT_EQ(PathOf(c), QPolygon({QPoint(60, 100), QPoint(60, 250), QPoint(300, 250)}));
    EXPECT_EQ(c->BeginSide(), sdBottom);
    EXPECT_DOUBLE_EQ(c->BeginRatio(), 0.6);
    EXPECT_EQ(c->EndSide(), sdLeft);

    // With the end box above, the path leaves the top instead.
    TvDBDConnector* up = page.Connect(page.Rect({1000, 200, 1100, 300}), page.Rect({1300, 0, 1400, 100}));
    ASSERT_EQ(PathOf(up), QPolygon({QPoint(1100, 250), QPoint(1200, 250), QPoint(1200, 50), QPoint(1300, 50)}));
    up->MoveSegment(1, 1060);
    EXPECT_EQ(PathOf(up), QPolygon({QPoint(1060, 200), QPoint(1060, 50), QPoint(1300, 50)}));
    EXPECT_EQ(up->BeginSide(), sdTop);
    EXPECT_DOUBLE_EQ(up->BeginRatio(), 0.6);
}

TEST(Connector, DragsAHorizontalSegmentPastTheBoxOntoItsBottom)
{
    TEnginePage page;
    TvDBDConnector* c = page.Connect(page.Rect({0, 0, 100, 100}), page.Rect({300, 40, 400, 140}));
    const QPolygon routed = PathOf(c);
    // Four points make segments 0 to 2, so both 3 and -1 name none. Such a call must leave the
    // path alone instead of reading past the points.
    c->MoveSegment(routed.size() - 1, 120);
    c->MoveSegment(-1, 120);
    EXPECT_EQ(PathOf(c), routed) << "no such segment";
    // Inside the height of the box the start slides along the right side, to 80 / 100 = 0.8, and
    // the next point follows. At 150, below the bottom edge at 100, the path needs a new first
    // segment from the bottom, and the ratio goes back to the middle.
    c->MoveSegment(0, 80);
    EXPECT_EQ(PathOf(c), QPolygon({QPoint(100, 80), QPoint(200, 80), QPoint(200, 90), QPoint(300, 90)}));
    EXPECT_DOUBLE_EQ(c->BeginRatio(), 0.8);
    c->MoveSegment(0, 150);
    EXPECT_EQ(PathOf(c),
              QPolygon({QPoint(50, 100), QPoint(50, 150), QPoint(200, 150), QPoint(200, 90), QPoint(300, 90)}))
        << "below the box the path leaves its bottom at the middle";
    EXPECT_EQ(c->BeginSide(), sdBottom);
    EXPECT_DOUBLE_EQ(c->BeginRatio(), 0.5);
}

TEST(Connector, FollowsAMovedBoxAndStaysOrthogonal)
{
    TEnginePage page;
    TvDBDRectObject* a = page.Rect({0, 0, 100, 100});
    TvDBDRectObject* b = page.Rect({300, 0, 400, 100});
    TvDBDConnector* c = page.Connect(a, b);
    // The stops take the box below its starting place, then past the end box on the other side,
    // and last to where the two overlap, so several kinds of route are built one after another
    // from the same connector.
    for (const QPoint& to : {QPoint(0, 60), QPoint(20, 300), QPoint(500, 400), QPoint(280, -10)}) {
        a->SetBasePoint(to);
        const QPolygon path = PathOf(c);
        EXPECT_TRUE(IsOrthogonal(path)) << to.x() << "," << to.y();
        // The ends lie exactly on the edges of the boxes. Growing the rectangle by one unit lets
        // them count as contained whichever edges Contains includes.
        EXPECT_TRUE(a->GetObjRect().Inflate(1, 1).Contains(path.first())) << "the path starts at the box";
        EXPECT_TRUE(b->GetObjRect().Inflate(1, 1).Contains(path.last()));
    }
}

TEST(Connector, DragsASegmentPastTheBoxOntoAnotherSide)
{
    TEnginePage page;
    TvDBDRectObject* a = page.Rect({0, 0, 100, 100});
    page.Rect({40, 300, 140, 400});
    // The second rectangle was not kept in a variable; it is top object 1, being the second one
    // created on an otherwise empty page.
    TvDBDConnector* c = page.Connect(a, page.Page->TopObject(1));
    // A vertical Z: its first segment leaves the bottom of A.
    ASSERT_EQ(c->PointCount(), 4);
    ASSERT_EQ(c->BeginSide(), sdBottom);
    c->MoveSegment(0, 80);
    EXPECT_DOUBLE_EQ(c->BeginRatio(), 0.8) << "inside the box the segment slides along its side";
    // The box ends at x = 100, so 150 lies beyond it and the path can no longer leave downwards
    // from there. It gets one more point at its start and leaves the right side instead.
    c->MoveSegment(0, 150);
    const QPolygon path = PathOf(c);
    EXPECT_EQ(path.first(), QPoint(100, 50)) << "past the edge the path leaves the right side at its middle";
    EXPECT_EQ(c->BeginSide(), sdRight);
    EXPECT_TRUE(IsOrthogonal(path));
    EXPECT_LE(c->PointCount(), c->MaxPoints());
}

TEST(Connector, MergesPointsLeftCloserThanThreeUnitsByADragWithTheirNeighbour)
{
    struct Case {
        int Segment, Value;
        QPolygon Path;
    };
    // A horizontal Z from (100, 50) over x = 200 to (300, 90).
    const Case cases[] = {
        {2, 52, {{100, 52}, {300, 52}}},
        {2, 51, {{100, 51}, {300, 51}}},
        {2, 53, {{100, 50}, {200, 50}, {200, 53}, {300, 53}}},
        {0, 88, {{100, 88}, {300, 88}}},
        {0, 87, {{100, 87}, {200, 87}, {200, 90}, {300, 90}}},
    };
    for (const Case& c : cases) {
        TEnginePage page;
        TvDBDConnector* connector = page.Connect(page.Rect({0, 0, 100, 100}), page.Rect({300, 40, 400, 140}));
        ASSERT_EQ(PathOf(connector), QPolygon({QPoint(100, 50), QPoint(200, 50), QPoint(200, 90), QPoint(300, 90)}));
        // Dragging segment 2 to 52 leaves a middle piece of 2 units between y = 50 and 52, so the
        // points merge into a straight line at the dragged height. At 53 the piece is 3 long and
        // stays. From the other end 88 is 2 short of 90 and merges, while 87 does not.
        connector->MoveSegment(c.Segment, c.Value);
        EXPECT_EQ(PathOf(connector), c.Path) << c.Segment << " to " << c.Value;
    }
}

TEST(Connector, RefusesADragPastAnEndBoxOnceThePathHasSixPoints)
{
    TEnginePage page;
    TvDBDConnector* c = page.Connect(page.Rect({0, 0, 100, 100}), page.Rect({300, 300, 400, 400}));
    ASSERT_EQ(PathOf(c), QPolygon({QPoint(50, 100), QPoint(50, 200), QPoint(350, 200), QPoint(350, 300)}));
    // Past the right of the begin box, then past the right of the end box: a point more at each end.
    c->MoveSegment(0, 150);
    // The last segment has index 3 and no longer 2, because the drag before it added a point at
    // the front.
    c->MoveSegment(3, 450);
    const QPolygon six = PathOf(c);
    ASSERT_EQ(six, QPolygon({QPoint(100, 50), QPoint(150, 50), QPoint(150, 200), QPoint(450, 200), QPoint(450, 350),
                             QPoint(400, 350)}));
    // Segment 0 now leaves the right side of the begin box and 150 is below that box; segment 4
    // enters the right side of the end box and 450 is below that one. Either drag would need a
    // seventh point, so the whole drag is dropped and no part of the path changes.
    for (const auto& [segment, value] : {std::pair{0, 150}, {4, 450}}) {
        c->MoveSegment(segment, value);
        EXPECT_EQ(PathOf(c), six) << "segment " << segment << " below its box";
    }
}

TEST(Connector, RefusesADragThatLeavesItsFirstOrLastSegmentShorterThanTwenty)
{
    // A horizontal Z from (100, 50) over x = 200 to (300, 90); its middle segment is dragged.
    for (const auto& [value, moves] :
         {std::pair{120, true}, {119, false}, {280, true}, {281, false}, {110, false}, {290, false}}) {
        TEnginePage page;
        TvDBDConnector* c = page.Connect(page.Rect({0, 0, 100, 100}), page.Rect({300, 40, 400, 140}));
        const QPolygon before = PathOf(c);
        ASSERT_EQ(before, QPolygon({QPoint(100, 50), QPoint(200, 50), QPoint(200, 90), QPoint(300, 90)}));
        // The first leg is value - 100 long and the last 300 - value. At 120 and 280 the short one
        // is exactly 20 and the drag goes through; at 119 and 281 it is 19 and the path stays as
        // it was. The values 110 and 290 lie outside both boxes, so it is the leg and not the box
        // that refuses them.
        c->MoveSegment(1, value);
        if (moves)
            EXPECT_EQ(PathOf(c), QPolygon({QPoint(100, 50), QPoint(value, 50), QPoint(value, 90), QPoint(300, 90)}))
                << value;
        else
            EXPECT_EQ(PathOf(c), before) << value;
    }
}

TEST(Connector, KeepsASelfConnectionOnFourPointsAtLeast)
{
    TEnginePage page;
    TvDBDRectObject* a = page.Rect({100, 100, 200, 200});
    TvDBDConnector* c = page.Connect(a, a);
    EXPECT_GE(c->PointCount(), 4);
    // A path of three points is refused for a connector whose two ends are the same object, even
    // though its segments are orthogonal.
    EXPECT_FALSE(c->IsRouteValid(QPolygon({QPoint(150, 200), QPoint(150, 240), QPoint(200, 240)})));
}

TEST(Connector, LosesItsEndsWhenTheirObjectsGo)
{
    TEnginePage page;
    TvDBDRectObject* a = page.Rect({0, 0, 100, 100});
    TvDBDConnector* c = page.Connect(a, page.Rect({300, 0, 400, 100}));
    // The connector outlives its box, so its pointer to the freed object has to be cleared;
    // otherwise the next route would read freed memory. The other end stays connected.
    TvDBDFloatObject::Free(a);
    EXPECT_EQ(c->BeginObject(), nullptr);
    EXPECT_NE(c->EndObject(), nullptr);
}

TEST(Page, SelectsInsideARectangleOnlyAndBringsTheFocusedToFront)
{
    TEnginePage page;
    TvDBDRectObject* inside = page.Rect({10, 10, 50, 50});
    TvDBDRectObject* sticksOut = page.Rect({60, 10, 101, 50});
    page.Page->SelectInRect({0, 0, 101, 100});
    EXPECT_TRUE(inside->Selected());
    EXPECT_FALSE(sticksOut->Selected()) << "its right edge is not inside";

    page.Page->SetFocused(sticksOut);
    EXPECT_EQ(page.Page->TopObject(0), inside) << "off by default";
    page.Page->Options().SetBringFocusedToFront(true);
    // The focus moves away first, since sticksOut has held it from before the option was set.
    // Focusing it again then is a real change and brings it to index 0.
    page.Page->SetFocused(inside);
    page.Page->SetFocused(sticksOut);
    EXPECT_EQ(page.Page->TopObject(0), sticksOut);
    // The new rectangle starts at the end of the list, behind sticksOut and inside. Exchanging it
    // with the front object would put inside before sticksOut; the test asks for a shift that
    // keeps their order.
    TvDBDRectObject* third = page.Rect({200, 200, 250, 250});
    page.Page->SetFocused(third);
    EXPECT_EQ(page.Page->TopObjects().Items(), (std::vector<TvDBDFloatObject*>{third, sticksOut, inside}))
        << "the objects before it shift back by one";
}

TEST(Page, MovesTheLastObjectIntoTheGapOfARemovedOne)
{
    TEnginePage page;
    std::vector<TvDBDRectObject*> rects;
    for (int i = 0; i < 4; ++i)
        rects.push_back(page.Rect({i * 100, 0, i * 100 + 50, 50}));
    // The list of four becomes 0, 3, 2. An index is therefore not a lasting name for an object,
    // and a loop that counts up while freeing would skip the one moved into the gap.
    TvDBDFloatObject::Free(rects[1]);
    ASSERT_EQ(page.Page->TopObjectCount(), 3);
    EXPECT_EQ(page.Page->TopObject(1), rects[3]);
}

TEST(Undo, ExchangesStatesBothWaysAndGroupsCommands)
{
    TEnginePage page;
    TvDBDRectObject* rect = page.Rect({0, 0, 100, 100});
    page.Model.TruncateUndo(0);
    const TColor first = rect->BrushColor();
    rect->SetBrushColor(clRed);
    rect->SetBrushColor(clBlue);
    // Undo and Redo answer how many object changes they carried out: 1 for a single step, the size
    // of the group for a group, 0 when there was nothing left to apply it to.
    EXPECT_EQ(page.Model.Undo(), 1);
    EXPECT_EQ(rect->BrushColor(), clRed);
    EXPECT_EQ(page.Model.Undo(), 1);
    EXPECT_EQ(rect->BrushColor(), first);
    EXPECT_EQ(page.Model.Redo(), 1);
    EXPECT_EQ(page.Model.Redo(), 1);
    EXPECT_EQ(rect->BrushColor(), clBlue);

    // The undo leaves one step to redo, without which the check for discarded redo steps would
    // prove nothing.
    page.Model.Undo();
    rect->SetPenColor(clGreen);
    EXPECT_FALSE(page.Model.CanRedo()) << "a new step discards the redo steps";

    TvDBDRectObject* other = page.Rect({200, 0, 300, 100});
    page.Model.TruncateUndo(0);
    // Changes made until the group is switched off are undone in one call. The two font colours
    // that follow are outside it, so they take an undo each before the group is reached.
    page.Model.SetUndoGroup(true);
    rect->SetBrushColor(clYellow);
    other->SetBrushColor(clYellow);
    page.Model.SetUndoGroup(false);
    rect->SetFontColor(clRed);
    other->SetFontColor(clRed);
    EXPECT_EQ(page.Model.Undo(), 1) << "ungrouped steps go one at a time";
    EXPECT_EQ(page.Model.Undo(), 1);
    EXPECT_EQ(page.Model.Undo(), 2) << "the group goes at once";
    EXPECT_NE(other->BrushColor(), clYellow);

    // Two groups one after the other come back one group at a time.
    page.Model.TruncateUndo(0);
    for (TColor color : {clLime, clNavy}) {
        page.Model.SetUndoGroup(true);
        rect->SetBrushColor(color);
        other->SetBrushColor(color);
        page.Model.SetUndoGroup(false);
    }
    // Neighbouring groups must not run together, in either direction. The first redo brings back
    // lime on both rectangles and stops before navy.
    EXPECT_EQ(page.Model.Undo(), 2);
    EXPECT_EQ(page.Model.Undo(), 2);
    EXPECT_EQ(page.Model.Redo(), 2) << "the first group only";
    EXPECT_EQ(rect->BrushColor(), clLime);
    EXPECT_EQ(other->BrushColor(), clLime);
    EXPECT_EQ(page.Model.Redo(), 2);
    EXPECT_EQ(other->BrushColor(), clNavy);
    EXPECT_FALSE(page.Model.CanRedo());

    // Grouping turned on again while it is on goes on with the same group.
    page.Model.TruncateUndo(0);
    page.Model.SetUndoGroup(true);
    rect->SetBrushColor(clAqua);
    page.Model.SetUndoGroup(true);
    other->SetBrushColor(clAqua);
    page.Model.SetUndoGroup(false);
    EXPECT_EQ(page.Model.Undo(), 2);
}

TEST(Undo, SkipsTheStepsOfObjectsThatAreGone)
{
    TEnginePage page;
    TvDBDRectObject* gone = page.Rect({0, 0, 100, 100});
    TvDBDRectObject* kept = page.Rect({200, 0, 300, 100});
    page.Model.TruncateUndo(0);
    kept->SetBrushColor(clRed);
    gone->SetBrushColor(clRed);
    // The step of the freed object stays in the list. Undoing it changes nothing and answers 0,
    // yet it uses up that call, so the step of the other rectangle needs a second one. Redo meets
    // them the other way round: 1, then 0.
    TvDBDFloatObject::Free(gone);
    EXPECT_EQ(page.Model.Undo(), 0);
    EXPECT_EQ(page.Model.Undo(), 1);
    EXPECT_EQ(kept->BrushColor(), clWhite);
    EXPECT_EQ(page.Model.Redo(), 1);
    EXPECT_EQ(page.Model.Redo(), 0);
}

TEST(Shapes, AnswerHitCodesOfTheirHandlesAndSegments)
{
    TEnginePage page;
    auto* frame = TvDBDFloatObject::Create<TvDBDResizeRectObject>(page.Page, nullptr);
    frame->SetBorderWidth(8);
    frame->SetRect({0, 0, 100, 60});
    frame->SetVisible(true);
    int index = -1;
    // The handles reach in from the border of the 100 by 60 frame: (1, 1) is in the top left
    // corner, (99, 30) in the middle of the right side, and the centre belongs to none. The index
    // tells which handle was hit, the code which way it resizes.
    EXPECT_EQ(frame->HitHandle({1, 1}, index), hcNWSE);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(frame->HitHandle({99, 30}, index), hcLeftRight);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(frame->HitHandle({50, 30}, index), hcNone);

    TvDBDConnector* c = page.Connect(page.Rect({200, 0, 300, 100}), page.Rect({500, 200, 600, 300}));
    TvDBDFloatObject* hit = nullptr;
    const QPolygon path = PathOf(c);
    // The midpoint of the middle segment is far from both corners, so 3 units off it can only hit
    // that segment, while 30 units off in both directions misses the path. The expected code
    // follows from whether the segment is vertical.
    const QPoint onVertical = (path[1] + path[2]) / 2;
    EXPECT_EQ(c->HitTest(nullptr, onVertical + QPoint(3, 0), hit), path[1].x() == path[2].x() ? hcLeftRight : hcUpDown);
    EXPECT_EQ(hit, c);
    EXPECT_EQ(c->HitTest(nullptr, onVertical + QPoint(30, 30), hit), hcNone);

    auto* autoSized = TvDBDFloatObject::Create<TvDBDRectObject>(page.Page, nullptr);
    autoSized->DoAutoSize();
    EXPECT_EQ(autoSized->RectL(), TRectL(0, 0, 2, 2)) << "no icon, border 1, no text";

    // An oblique segment is hit up to the tolerance beyond its ends too.
    auto* slant = TvDBDFloatObject::Create<TvDBDPolyLineFloatObject>(page.Page, nullptr);
    slant->AddPoint({1000, 1000});
    slant->AddPoint({1020, 1010});
    // The point (997, 1000) is 3 units before the start and still counts, (996, 1000) is 4 away.
    // At x = 1010 the line passes y = 1005, so the other two points are about 1.8 and 3.6 units
    // from it. An answer of -1 means no segment.
    for (const auto& [point, segment] :
         {std::pair{QPoint(997, 1000), 0}, {QPoint(996, 1000), -1}, {QPoint(1010, 1007), 0}, {QPoint(1010, 1009), -1}})
        EXPECT_EQ(slant->FindSegment(point, 3), segment) << point.x() << "," << point.y();
}

TEST(Shapes, RepaintTheirOutlinesWithAMarginThatGrowsWithTheZoom)
{
    TEnginePage page;
    auto* polygon = TvDBDFloatObject::Create<TvDBDPolygonObject>(page.Page, nullptr);
    for (const QPoint& p : {QPoint(10, 10), QPoint(30, 10), QPoint(20, 30)})
        polygon->AddPoint(p);
    auto* ellipse = TvDBDFloatObject::Create<TvDBDEllipseObject>(page.Page, nullptr);
    ellipse->SetCenter({100, 100});
    ellipse->SetRadiusX(10);
    ellipse->SetRadiusY(5);
    auto* dot = TvDBDFloatObject::Create<TvDBDPolyLineFloatObject>(page.Page, nullptr);
    dot->AddPoint({50, 50});
    TvDBDScalingSystem at100, at400;
    at400.Zoom = 400;
    // Half a unit of pen, one pixel at least, around the device rectangle and its last pixel.
    EXPECT_EQ(polygon->GetRegion(at100), QRegion(QRect(QPoint(9, 9), QPoint(31, 31))));
    // At 400 % the polygon spans 40 to 120 and half a unit of pen is 2 pixels, giving 38 to 122.
    // At 100 % half a pixel is too little, so 1 is used and 10 to 30 becomes 9 to 31. A rectangle
    // built from two points in Qt includes both of them.
    EXPECT_EQ(polygon->GetRegion(at400), QRegion(QRect(QPoint(38, 38), QPoint(122, 122))));
    EXPECT_EQ(ellipse->GetRegion(at400), QRegion(QRect(QPoint(358, 378), QPoint(442, 422))));
    EXPECT_EQ(dot->GetRegion(at100), QRegion(49, 49, 3, 3));
    EXPECT_EQ(dot->GetRegion(at400), QRegion(198, 198, 5, 5));
}

TEST(Shapes, ClampTheirCornersByTheOtherSideAndFillInsideTheirBorder)
{
    TEnginePage page;
    TvDBDRectObject* rect = page.Rect({0, 0, 100, 40});
    // Each corner size is limited by the opposite dimension of the 100 by 40 rectangle: 60 is cut
    // to the height of 40, and 150 to the width of 100.
    rect->SetCornerWidth(60);
    rect->SetCornerHeight(150);
    EXPECT_EQ(rect->CornerWidth(), 40) << "no more than the height";
    EXPECT_EQ(rect->CornerHeight(), 100) << "no more than the width";
    rect->SetCornerHeight(-5);
    EXPECT_EQ(rect->CornerHeight(), 0);
    EXPECT_EQ(rect->UpdateCount(), 0) << "every setter closes its bracket";
    // The fill is the scaled rectangle less the scaled border on each side. At 200 % a border of 3
    // takes 6 pixels from each side of 200 by 80, leaving 188 by 68. At 25 % a border of 1 would
    // vanish but still takes one pixel, leaving 23 by 8, while a border of 0 takes none.
    for (const auto& [border, zoom, fill] : {std::tuple{1, 100, QRect(1, 1, 98, 38)},
                                             {0, 100, QRect(0, 0, 100, 40)},
                                             {3, 200, QRect(6, 6, 188, 68)},
                                             {1, 25, QRect(1, 1, 23, 8)}}) {
        rect->SetBorderWidth(border);
        TvDBDScalingSystem scaling;
        scaling.Zoom = zoom;
        EXPECT_EQ(rect->GetFillRegion(scaling), QRegion(fill)) << border << " at " << zoom;
    }
}

TEST(FloatObject, RecordsNoStepForAPartChangedInsideItsBoxsUpdateAndIsNotSeenUntilShown)
{
    TEnginePage page;
    auto* box = TvDBDFloatObject::Create<TvDBDComplexFloatObject>(page.Page, nullptr);
    // Given the box as its parent, the part is not a top-level object. The extent of the box is
    // made up from its shown parts, so it stays empty until this one is visible.
    auto* part = TvDBDFloatObject::Create<TvDBDRectObject>(page.Page, box);
    part->SetRect({0, 0, 50, 20});
    EXPECT_EQ(box->ObjRectL(), TRectL()) << "no child shown";
    TvDBDFloatObject* hit = nullptr;
    EXPECT_EQ(page.Page->HitTest(nullptr, {10, 10}, hit), hcNone) << "not shown";
    part->SetVisible(true);
    box->SetVisible(true);
    EXPECT_EQ(box->ObjRectL(), TRectL(0, 0, 50, 20));
    EXPECT_EQ(page.Page->HitTest(nullptr, {10, 10}, hit), hcBody);
    EXPECT_EQ(hit, part);

    page.Model.TruncateUndo(0);
    // Inside the bracket of the box the part records nothing of its own; a step there would be
    // undone apart from the change of the box. The same kind of setter outside a bracket records a
    // step.
    box->BeginUpdate();
    part->SetFontSize(14);
    part->SetBrushColor(clRed);
    box->EndUpdate();
    EXPECT_EQ(page.Model.UndoCount(), 0) << "the box's own change records the step";
    part->SetFontSize(16);
    EXPECT_EQ(page.Model.UndoCount(), 1);
    box->BeginUpdate();
    part->SetVisible(false);
    box->EndUpdate();
    EXPECT_EQ(page.Model.UndoCount(), 2) << "showing and hiding always record";
}

TEST(FloatObject, ABoxInsideItsUpdateAnswersTheBoundsOfItsPartsAsTheyAreNow)
{
    TEnginePage page;
    auto* box = TvDBDFloatObject::Create<TvDBDComplexFloatObject>(page.Page, nullptr);
    auto* wide = TvDBDFloatObject::Create<TvDBDRectObject>(page.Page, box);
    auto* tall = TvDBDFloatObject::Create<TvDBDRectObject>(page.Page, box);
    wide->SetRect({0, 0, 80, 20});
    tall->SetRect({0, 0, 30, 50});
    // Placed at (10, 10), the tall part reaches from 10 to 40 across and from 10 to 60 down.
    // Together with the wide one at the origin, 80 by 20, the box comes to 80 by 60.
    tall->SetRelativeBasePoint({10, 10});
    wide->SetVisible(true);
    tall->SetVisible(true);
    box->SetBasePoint({100, 200});
    box->SetVisible(true);
    EXPECT_EQ(box->ObjRectL(), TRectL(0, 0, 80, 60));
    // The extent is asked for while the update is still open, so it cannot wait for EndUpdate to
    // be worked out. Otherwise code that changes a part and then lays out or saves the box would
    // use the old size.
    box->BeginUpdate();
    wide->SetWidth(120);
    EXPECT_EQ(box->Width(), 120) << "a part that grew";
    EXPECT_EQ(box->GetObjRect(), TRectL(100, 200, 220, 260));
    tall->SetVisible(false);
    EXPECT_EQ(box->Height(), 20) << "a part hidden";
    TvDBDUndoRecord record;
    box->SaveState(record);
    EXPECT_EQ(record.Right, 120);
    EXPECT_EQ(record.Bottom, 20);
    tall->SetVisible(true);
    // The part now spans -10 to 20 across, so the left edge of the box goes below its base point:
    // its own rectangle starts at -10 and the one on the page at 100 - 10 = 90.
    tall->SetRelativeBasePoint({-10, 0});
    box->EndUpdate();
    EXPECT_EQ(box->ObjRectL(), TRectL(-10, 0, 120, 50));
    EXPECT_EQ(box->GetObjRect(), TRectL(90, 200, 220, 250)) << "after the update as inside it";
    // A state restored inside an update keeps the extent it restores, as it would after each part's change.
    box->BeginUpdate();
    // Growing the part to 200 would widen the box if the extent were worked out anew. The restored
    // record says 120 and has to win, or an undo would depend on the order in which box and parts
    // are restored.
    wide->SetWidth(200);
    record.X = 100;
    record.Y = 200;
    record.Visible = true;
    box->RestoreState(record);
    EXPECT_EQ(box->ObjRectL().Right, 120);
    EXPECT_EQ(box->ObjRectL().Bottom, 20);
    box->EndUpdate();
}

/// A rectangle that counts the closes of its editor window.
class TEditedRect : public TvDBDRectObject {
    DIAGRAM_CLASS(TEditedRect)
public:
    using TvDBDRectObject::TvDBDRectObject;
    int Closes = 0;
    void EditorClose() override
    {
        // Counts first and then lets the base class do its own work, so that the hook behaves as
        // it does for an ordinary object.
        ++Closes;
        TvDBDRectObject::EditorClose();
    }
};

TEST(FloatObject, HearsTheFirstCloseOfItsEditorOnlyAndNoneOnceFreed)
{
    TEnginePage page;
    auto* edited = TvDBDFloatObject::Create<TEditedRect>(page.Page, nullptr);
    auto* freed = TvDBDFloatObject::Create<TEditedRect>(page.Page, nullptr);
    QWidget editor, other;
    // Each object watches a window of its own, so that one can be freed while its window is still
    // open.
    edited->HookEditorClose(&editor);
    freed->HookEditorClose(&other);
    editor.show();
    other.show();
    test::Settle();
    EXPECT_EQ(edited->Closes, 0) << "showing is no close";
    editor.close();
    EXPECT_EQ(edited->Closes, 1);
    EXPECT_FALSE(editor.isVisible()) << "the window closes as it would";
    editor.show();
    editor.close();
    EXPECT_EQ(edited->Closes, 1) << "the hook ends with the first close";
    // Nothing is asserted after this. The test passes by getting through the last close, which
    // would call a freed object if the hook had outlived it.
    TvDBDFloatObject::Free(freed);
    other.close(); // nothing calls into the freed object
}

// The points are rounded before they become pixels. At 75 % 7.5 points become 8 and 8 * 96 / 72 =
// 10.67 gives 11, where an unrounded 7.5 would give 10. At 5 % the half point rounds to 0, yet the
// answer is 1, since a Qt font needs a pixel size above zero.
TEST(FloatObject, ScalesItsFontInWholePointsAndMeasuresTextsByTheirLines)
{
    TEnginePage page;
    TvDBDRectObject* rect = page.Rect({0, 0, 100, 100});
    // A 10 point font: the points scaled and rounded as a length, then 96 pixels an inch.
    for (const auto& [zoom, pixels] : {std::pair{100, 13}, {75, 11}, {50, 7}, {25, 3}, {150, 20}, {5, 1}})
        EXPECT_EQ(rect->ScaledFont(zoom).pixelSize(), pixels) << zoom;

    EXPECT_EQ(rect->MeasureText(), QSize(0, 0)) << "no text";
    rect->SetText("W");
    // The size of a single line is the unit for the checks below, so its height must not be 0, or
    // any multiple of it would match.
    const QSize one = rect->MeasureText();
    ASSERT_GT(one.height(), 0);
    // A carriage return with a line feed counts as one break, and each of the two alone as one as
    // well.
    for (const char* text : {"W\r\nW\r\n", "W\nW", "W\rW\r"}) {
        rect->SetText(text);
        EXPECT_EQ(rect->MeasureText(), QSize(one.width(), 2 * one.height())) << "a final break starts no line";
    }
    rect->SetText("W\r\n\r\nWW");
    EXPECT_EQ(rect->MeasureText().height(), 3 * one.height()) << "an empty line between two";
}

TEST(Model, MakesTheNeighbourOfADeletedPageCurrentAndFindsObjectsOnAnyPage)
{
    TvDBDCustomModel model;
    TvDBDCustomModelPage* first = model.CreatePage();
    TvDBDCustomModelPage* second = model.CreatePage();
    TvDBDCustomModelPage* third = model.CreatePage();
    // Inserts at index 1 and gives first, inserted, second, third. The next two moves take the
    // page out and put it in at the target index: first inserted, second, third, first, then
    // third, inserted, second, first.
    TvDBDCustomModelPage* inserted = model.CreatePage(1);
    ASSERT_EQ(model.Page(1), inserted);
    EXPECT_EQ(inserted->Name(), "New page");
    int changes = 0;
    model.OnPagesSetChanged = [&changes] { ++changes; };
    model.MovePage(0, 3);
    model.MovePage(2, 0);
    EXPECT_EQ(changes, 2);
    ASSERT_EQ((std::vector{model.Page(0), model.Page(1), model.Page(2), model.Page(3)}),
              (std::vector{third, inserted, second, first}));
    model.MovePage(3, 0);
    model.MovePage(1, 3);
    ASSERT_EQ(model.Page(1), inserted);
    // The callback refers to a local variable declared after the model, which is therefore gone
    // before the model is destroyed. Clearing it makes sure it is not called then.
    model.OnPagesSetChanged = nullptr;
    model.SetCurrentPage(inserted);
    // The order is first, inserted, second, third at this point. Deleting the current page passes
    // the role to the page that takes its index; only when the last one goes does the page before
    // it step in.
    model.DeletePage(inserted);
    EXPECT_EQ(model.CurrentPage(), second) << "the page after it";
    model.SetCurrentPage(third);
    model.DeletePage(third);
    EXPECT_EQ(model.CurrentPage(), second) << "the page before the last";

    auto named = [](TvDBDCustomModelPage* page, const QString& text) {
        auto* object = TvDBDFloatObject::Create<TvDBDRectObject>(page, nullptr);
        object->SetText(text);
        object->SetVisible(true);
        return object;
    };
    named(second, "Orders");
    TvDBDRectObject* customers = named(first, "Customers");
    TvDBDRectObject* other = named(second, "Other");
    // This selection sits on a page without a match for the search below, to show that a
    // successful search clears it there as well.
    other->SetSelected(true);
    EXPECT_FALSE(model.LocateObject("", false));
    // Part of a text is enough, and case is ignored. With the second argument true the same text
    // no longer finds this object.
    EXPECT_TRUE(model.LocateObject("CUST", false));
    EXPECT_TRUE(customers->Selected());
    EXPECT_FALSE(other->Selected()) << "every page's selection is cleared";
    EXPECT_EQ(model.CurrentPage(), first) << "the current page had no match";
    EXPECT_FALSE(model.LocateObject("CUST", true));
    // A match on the current page keeps it current, whichever page matched last.
    named(model.Page(0), "Ordinal");
    named(model.Page(1), "Ordered");
    model.SetCurrentPage(model.Page(0));
    EXPECT_TRUE(model.LocateObject("ord", false));
    EXPECT_EQ(model.CurrentPage(), model.Page(0));
    // The other page holds both "Orders" and "Ordered", and both contain the text, yet just one
    // object is selected: a search takes one match on each page.
    EXPECT_EQ(model.Page(1)->SelectionCount(), 1) << "the other page's match is selected too";

    model.DeletePage(first);
    model.DeletePage(second);
    EXPECT_EQ(model.CurrentPage(), nullptr);
    EXPECT_EQ(model.PageCount(), 0);
}

TEST(Page, MovesTheSelectedBoxesWithTheConnectorsBetweenThemOnly)
{
    TEnginePage page;
    TvDBDRectObject* a = page.Rect({0, 0, 100, 100});
    TvDBDRectObject* b = page.Rect({300, 0, 400, 100});
    TvDBDRectObject* c = page.Rect({600, 0, 700, 100});
    TvDBDConnector* ab = page.Connect(a, b);
    page.Connect(b, c);
    page.Connect(c, a);
    auto* part = TvDBDFloatObject::Create<TvDBDRectObject>(page.Page, nullptr);
    part->SetVisible(true);
    auto* box = TvDBDFloatObject::Create<TvDBDComplexFloatObject>(page.Page, nullptr);
    auto* row = TvDBDFloatObject::Create<TvDBDRectObject>(page.Page, box);
    // The row cannot be dragged itself, so selecting it stands for moving the box around it. The
    // box appears in the result although it was never selected.
    row->SetDraggable(false);
    row->SetVisible(true);
    box->SetVisible(true);
    for (TvDBDFloatObject* selected : std::initializer_list<TvDBDFloatObject*>{a, b, row})
        selected->SetSelected(true);
    // The connectors come after the boxes. Those with one end outside the selection are left out,
    // as moving them whole would tear them from the box that stays; they follow their moved end by
    // a new route.
    EXPECT_EQ(page.Page->GetMovableSelection(), (std::vector<TvDBDFloatObject*>{a, b, box, ab}))
        << "a row moves its box; of the connectors only the one with both ends selected";
    (void)part;
}

TEST(Page, DrawsTheGridOnlyWhereItsStepsAreFivePixelsAtLeast)
{
    TEnginePage page;
    page.Page->Options().SetDrawPageBounds(false);
    // The limit concerns the distance on screen: 10 units at 50 % are 5 pixels and are drawn, at
    // 45 % 4.5 and are not. The vertical step stays 10 throughout, so the rows with 4 and 0 show
    // that one axis too fine is enough to leave out the whole grid.
    for (const auto& [zoom, grid, drawn] : {std::tuple{100, 10, true},
                                            {50, 10, true},
                                            {45, 10, false},
                                            {5, 10, false},
                                            {100, 4, false},
                                            {100, 0, false}}) {
        page.Page->Options().SetGridXSize(grid);
        page.Page->Options().SetGridYSize(10);
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TvDBDScalingSystem scaling;
        scaling.Zoom = zoom;
        page.Page->PaintPage(painter, QRegion(image.rect()), scaling, nullptr, 1);
        painter.end();
        // Counts pure black pixels, which works because the page bounds are switched off and no
        // objects stand on the page. An image of 60 by 60 with a step of 10 holds 6 * 6 = 36 dots.
        int dots = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dots += image.pixelColor(x, y) == QColor(Qt::black);
        EXPECT_EQ(dots > 0, drawn) << zoom << "% grid " << grid;
        if (zoom == 100 && grid == 10)
            EXPECT_EQ(dots, 36) << "a dot every 10 pixels across and down";
    }
}

TEST(Shapes, FrameARectangleOnItsEdgesAndLeaveOutTopLevelOnesTooLowToSee)
{
    TEnginePage page;
    TvDBDRectObject* framed = page.Rect({10, 10, 30, 20});
    framed->SetBrushColor(clRed);
    // Only 4 units high, this one is left out when painted, so the pixel at (20, 42) stays white
    // although its brush is red.
    TvDBDRectObject* low = page.Rect({10, 40, 30, 44});
    low->SetBrushColor(clRed);
    TvDBDRectObject* cornered = page.Rect({40, 10, 80, 40});
    // Only the corner width is set and the corner height stays 0, so nothing is rounded and the
    // outermost corner pixels must be black.
    cornered->SetCornerWidth(12);
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.Page->Options().SetDrawGrid(false);
    page.Page->PaintPage(painter, QRegion(image.rect()), TvDBDScalingSystem{}, nullptr, 1);
    painter.end();
    const QColor black(Qt::black), red(Qt::red), white(Qt::white);
    // The frame includes the right and bottom edge: (30, 20) is black and (31, 15) white, so 10 to
    // 30 covers 21 pixels. The fill begins one pixel further in, at 11, and ends at 29.
    for (const auto& [x, y, colour] : std::initializer_list<std::tuple<int, int, QColor>>{{10, 10, black},
                                                                                          {30, 20, black},
                                                                                          {30, 10, black},
                                                                                          {20, 20, black},
                                                                                          {31, 15, white},
                                                                                          {20, 21, white},
                                                                                          {11, 11, red},
                                                                                          {29, 19, red},
                                                                                          {20, 42, white},
                                                                                          {40, 10, black},
                                                                                          {80, 40, black}})
        EXPECT_EQ(image.pixelColor(x, y), colour) << x << "," << y;
}

TEST(Shapes, DrawAPathToItsLastPixelAndCarryItsDashesAcrossCorners)
{
    TEnginePage page;
    auto line = [&](std::initializer_list<QPoint> points, TPenStyle style) {
        auto* object = TvDBDFloatObject::Create<TvDBDPolyLineFloatObject>(page.Page, nullptr);
        for (const QPoint& p : points)
            object->AddPoint(p);
        object->SetPenStyle(style);
        object->SetVisible(true);
        return object;
    };
    line({{10, 10}, {20, 10}, {20, 20}}, psSolid);
    // The first leg is 12 long: a dash up to 48, then 4 of the 8 units of gap. The other 4 lie
    // below the corner, so (52, 12), at 14 along the path, is blank, and (52, 20), at 22, falls
    // into the next dash, which runs from 16 to 24.
    line({{40, 10}, {52, 10}, {52, 60}}, psDash);
    // Both values of the last PaintPage argument must give the same pixels, so a change to one way
    // of drawing has to be matched in the other.
    for (const int mode : {1, 0}) {
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page.Page->Options().SetDrawGrid(false);
        page.Page->PaintPage(painter, QRegion(image.rect()), TvDBDScalingSystem{}, nullptr, mode);
        painter.end();
        const auto ink = [&](int x, int y) { return image.pixelColor(x, y) != QColor(Qt::white); };
        EXPECT_TRUE(ink(10, 10) && ink(20, 10) && ink(20, 20)) << "both ends and the corner, mode " << mode;
        EXPECT_FALSE(ink(20, 21)) << mode;
        // Dashes of 8 and gaps of 8: 8 on along the first 12 units, then the gap goes on round the corner.
        for (int x = 40; x < 48; ++x)
            EXPECT_TRUE(ink(x, 10)) << x << " mode " << mode;
        for (int x = 48; x < 52; ++x)
            EXPECT_FALSE(ink(x, 10)) << x << " mode " << mode;
        EXPECT_FALSE(ink(52, 12)) << "the gap carried across the corner, mode " << mode;
        EXPECT_TRUE(ink(52, 20)) << mode;
    }
}

TEST(Shapes, ShowATextTooSmallToReadOnScreenAsACheckerboardOfItsColour)
{
    TEnginePage page;
    TvDBDRectObject* rect = page.Rect({0, 0, 400, 100});
    rect->SetText("SOME TEXT");
    // The text area fills the rectangle, so the text begins near its left edge and the block of
    // pixels checked below lies well inside the text.
    rect->SetTextRect({0, 0, 400, 100});
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TvDBDScalingSystem scaling;
    // At 20 % a 10 point font comes to 2 points, about 3 pixels, which is below what can be read.
    // The offset of 3 units becomes 0.6, rounded to 1 pixel, and that is the 1 taken from x in the
    // check.
    scaling.Zoom = 20;
    page.Page->PaintPage(painter, QRegion(image.rect()), scaling, nullptr, 1);
    painter.end();
    // The text starts 3 units, 1 pixel at 20 %, right of the rectangle; its even rows begin with a pixel of colour.
    for (int y = 4; y < 12; ++y)
        for (int x = 10; x < 20; ++x)
            EXPECT_EQ(image.pixelColor(x, y), QColor((x - 1 + y) % 2 ? Qt::white : Qt::black)) << x << "," << y;
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

TEST(DesignWindow, BreaksAHintAtBlanksIntoLinesNoWiderThanItsWidth)
{
    const QFontMetrics metrics(QFont("Sans", 9));
    const QString hint = "FK_ORDER_ITEMS\nParent: ORDERS(ORDER_ID,LINE_NO,SHIP_DATE) and some more words to wrap "
                         "around the end\nChild: A_VERY_LONG_SINGLE_WORD_THAT_IS_WIDER_THAN_THE_HINT_ITSELF x";
    const QString wrapped = WrapHintText(hint, metrics, 200);
    // Turning the breaks back into blanks in both texts must make them equal, so no character is
    // lost or added and no word is split. Copies are used because replace changes the string it is
    // called on.
    EXPECT_EQ(QString(wrapped).replace('\n', ' '), QString(hint).replace('\n', ' ')) << "only blanks become breaks";
    const QStringList lines = wrapped.split('\n');
    EXPECT_GT(lines.size(), 4);
    EXPECT_EQ(lines.front(), "FK_ORDER_ITEMS");
    // Two checks hold the lines between them: none is too wide unless it is a single word, and
    // none was broken too early. The second leaves out lines that end at a break of the hint
    // itself, since those are kept however short the line is.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (metrics.horizontalAdvance(line) > 200)
            EXPECT_FALSE(line.contains(' ')) << "a wide line is one word: " << line;
        // A line and the next one's first word would not have fitted together.
        if (i + 1 < lines.size() && !hint.contains(line + '\n'))
            EXPECT_GT(metrics.horizontalAdvance(line + ' ' + lines[i + 1].section(' ', 0, 0)), 200) << line;
    }
    EXPECT_TRUE(lines.contains("A_VERY_LONG_SINGLE_WORD_THAT_IS_WIDER_THAN_THE_HINT_ITSELF"));
    EXPECT_EQ(WrapHintText("short", metrics, 200), "short");
}

} // namespace
} // namespace quillon
