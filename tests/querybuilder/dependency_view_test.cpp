/*
 * Checks how a dependency diagram is laid out, painted and operated with the mouse. The layout
 * tests build a small graph from strings such as "A>B" and give each box a size that depends only
 * on its name, so that coordinates can be worked out by hand. The view tests go through the widget
 * instead: dependencies are added, a root is selected, and then boxes, pixels, signals or scroll
 * positions are compared. A layout refers to items owned by the graph or the view, so these have
 * to outlive it. Selecting a root requires its item to have been added first.
 */
#include "controls/support/gallery.h"
#include "querybuilder/deptree/dependency_view.h"
#include "support/testing.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QTest>

using namespace quillon;
using namespace quillon::test;

namespace {

// Replaces font metrics in the layout tests: 10 pixels a character but at least 50, and 20 high.
// One-letter names thus give boxes of 50 by 20, the size behind the coordinates expected below.
QSize FixedBox(const TDepItem& item)
{
    return {std::max(50, int(item.Name.size()) * 10), 20};
}

// A graph for the layout tests, with picture 0 for each item. The items belong to the table in
// here, and layouts made from it point at them, so keep the graph alive as long as its layouts.
struct TGraph {
    TDepItemTable Items;

    /// "A>B" means that A depends on B.
    explicit TGraph(std::initializer_list<const char*> edges)
    {
        // An edge needs a '>' with a name on both sides, since both ends are read unchecked.
        // FindOrAdd lets a name recur: in "A>R", "B>R" both edges end at the same R. One call per
        // edge serves both directions, as the tests lay out dependents from it too.
        for (const QString edge : edges) {
            const QStringList ends = edge.split('>');
            Items.FindOrAdd(ends[0], 0)->AddDependsOn(Items.FindOrAdd(ends[1], 0));
        }
    }
    // The name must occur in one of the edges: Find gives null for an unknown one, and it is
    // dereferenced here.
    TDepItem& operator[](const char* name) const { return *Items.Find(name, 0); }

    // Marks the item as root only while the layout is made, so one graph can be laid out from
    // several roots in turn. The mark is gone on return; a test that asks for connectors as the
    // view would must set it again.
    TDepLayout Layout(const char* root, TDependencyType style) const
    {
        (*this)[root].IsRoot = true;
        TDepLayout layout = LayOutDependencies((*this)[root], style, FixedBox);
        (*this)[root].IsRoot = false;
        return layout;
    }
};

// Writes the boxes in layout order as name, mark and parent, so a whole tree compares as one list.
// "C+<B" is a repeat of C linked to B, "A!<A" a cycle box, and a plain "R" has no parent, its
// index being negative. A cycle mark takes precedence over a repeat mark.
QStringList Describe(const TDepLayout& layout)
{
    QStringList boxes;
    for (const TDepBox& box : layout.Boxes)
        boxes << box.Item->Name
                     + (box.IsCycle    ? "!"
                        : box.IsRepeat ? "+"
                                       : "")
                     + (box.Parent >= 0 ? "<" + layout.Boxes[box.Parent].Item->Name : QString());
    return boxes;
}

TEST(DependencyLayout, CyclesAndRepeatsAreCutOncePerSide)
{
    // A self-dependency: the box once, linked to a red cycle box of the same item.
    TGraph self{"A>A"};
    // In a one-sided layout the root is its own parent, hence "A<A" for the plain first box. The
    // second box is where the walk meets A again and stops.
    EXPECT_EQ(Describe(self.Layout("A", TDependencyType::dtDependOn)), (QStringList{"A<A", "A!<A"}));
    const TDepLayout cycle = self.Layout("A", TDependencyType::dtDependOn);
    ASSERT_EQ(cycle.CutSigns().size(), 1);
    // QRect::right() is the last column inside the box, so one more is the first column outside
    // it. The sign runs 5 pixels on from there.
    EXPECT_EQ(cycle.CutSigns()[0].From.x(), cycle.Boxes[1].Rect.right() + 1);
    EXPECT_EQ(cycle.CutSigns()[0].End.x(), cycle.Boxes[1].Rect.right() + 6);

    // C is reached from A and from B: expanded under A, a repeat under B only when it has dependents of its own.
    TGraph shared{"A>R", "B>R", "C>A", "C>B", "D>C"};
    // D appears once, below the first C. The second C is cut and marked, because expanding it
    // would repeat D.
    EXPECT_EQ(Describe(shared.Layout("R", TDependencyType::dtDependent)),
              (QStringList{"R<R", "A<R", "C<A", "D<C", "B<R", "C+<B"}));
    TGraph leaf{"A>R", "B>R", "C>A", "C>B"};
    // Without D there is nothing to leave out below the second C, so it carries no mark.
    EXPECT_EQ(Describe(leaf.Layout("R", TDependencyType::dtDependent)),
              (QStringList{"R<R", "A<R", "C<A", "B<R", "C<B"}));
}

// With one-letter names the columns can be followed by hand: left boxes from 10 to 60, a gap of
// 20, the root from 80 to 130, another gap, and right boxes from 150.
TEST(DependencyLayout, BothSidesAreCentredOnOneRoot)
{
    TGraph graph{"A>R", "B>R", "R>X", "R>Y", "R>Z"};
    const TDepLayout layout = graph.Layout("R", TDependencyType::dtBoth);
    // A two-sided layout holds the root twice, once ahead of each side and without a parent. Boxes
    // 1 to 3 are what R depends on, 5 and 6 its dependents.
    EXPECT_EQ(Describe(layout), (QStringList{"R", "X<R", "Y<R", "Z<R", "R", "A<R", "B<R"}));
    const QRect root = layout.Boxes[0].Rect;
    EXPECT_EQ(layout.Boxes[4].Rect, root);
    for (int i : {1, 2, 3})
        EXPECT_EQ(layout.Boxes[i].Rect.left(), root.right() + 1 + 20);
    for (int i : {5, 6})
        EXPECT_EQ(layout.Boxes[i].Rect.right() + 1, root.left() - 20);
    // Three right boxes of 20 with gaps of 10 make a band of 80, two on the left 50: both centred on the root.
    EXPECT_EQ(root.top(), 10 + (80 - 20) / 2);
    // The left band of 50 is centred on the root's middle at 50, so it starts at 25, which is 15
    // above the root's top of 40.
    EXPECT_EQ(layout.Boxes[5].Rect.top(), root.top() - 15);
    EXPECT_EQ(layout.Boxes[1].Rect.top(), 10);
    const int left = std::ranges::min(layout.Boxes, {}, [](const TDepBox& box) { return box.Rect.left(); }).Rect.left();
    EXPECT_EQ(left, 10);
    // Every arrow points right, into the object that is depended on.
    for (const TDepConnector& connector : layout.Connectors(TDependencyType::dtBoth)) {
        ASSERT_EQ(connector.Line.size(), 4);
        EXPECT_LT(connector.Line.first().x(), connector.End.x());
    }
}

TEST(DependencyLayout, TheTallerSideStartsAtTheMarginWhicheverSideItIs)
{
    // Three boxes of 20 with gaps of 10 make a band of 80 beside a band of 20 on the other side.
    TGraph tallerRight{"R>X", "R>Y", "R>Z", "A>R"};
    TGraph tallerLeft{"A>R", "B>R", "C>R", "R>X"};
    // The same expectations hold for both graphs: the band of 80 fills 10 to 90 and the root, 20
    // high, starts at 40. The flag only tells in a failure message which side was the taller.
    for (TGraph* graph : {&tallerRight, &tallerLeft}) {
        const TDepLayout layout = graph->Layout("R", TDependencyType::dtBoth);
        const auto top = [](const TDepBox& box) { return box.Rect.top(); };
        const auto bottom = [](const TDepBox& box) { return box.Rect.bottom(); };
        const bool left = graph == &tallerLeft;
        EXPECT_EQ(std::ranges::min(layout.Boxes, {}, top).Rect.top(), 10) << left;
        EXPECT_EQ(std::ranges::max(layout.Boxes, {}, bottom).Rect.bottom() + 1, 10 + 80) << left;
        EXPECT_EQ(layout.Boxes[layout.Root].Rect.top(), 10 + 30) << left;
    }
}

// A root with no real parent still yields a connector, the first in the list. It has no line, and
// whether it has an arrow head depends on the side shown.
TEST(DependencyLayout, TheRootOfOneSideLinksToItself)
{
    TGraph lonely{"R>X"};
    const TDepLayout dependents = lonely.Layout("R", TDependencyType::dtDependent);
    // Layout() has already cleared the mark, so it is put back while the connectors are computed.
    lonely["R"].IsRoot = true;
    const QList<TDepConnector> connectors = dependents.Connectors(TDependencyType::dtDependent);
    lonely["R"].IsRoot = false;
    ASSERT_EQ(connectors.size(), 1);
    EXPECT_TRUE(connectors[0].Line.isEmpty());
    EXPECT_TRUE(connectors[0].Arrow);
    // The arrow ends at the middle of the root's left edge, 10 being half of the box height of 20.
    // That is where lines from dependents would arrive.
    EXPECT_EQ(connectors[0].End, QPoint(dependents.Boxes[0].Rect.left(), dependents.Boxes[0].Rect.top() + 10));

    const TDepLayout dependsOn = lonely.Layout("R", TDependencyType::dtDependOn);
    lonely["R"].IsRoot = true;
    EXPECT_FALSE(dependsOn.Connectors(TDependencyType::dtDependOn)[0].Arrow);
    lonely["R"].IsRoot = false;
}

TEST(DependencyView, ItemsRootsBoxesAndPainting)
{
    TImgObjDepTreeView view;
    view.resize(300, 200);
    EXPECT_EQ(view.GetDiagramSize(), QSize(10, 10));
    view.AddDependency("SCOTT.DEPT", 1, "SCOTT.EMP", 1);
    // The same pair added again must not create a second link: the count below stays at 2, for
    // SCOTT.DEPT and X.
    view.AddDependency("SCOTT.DEPT", 1, "SCOTT.EMP", 1);
    view.AddDependency("SCOTT.EMP", 1, "A_VERY_LONG_VIEW_NAME_OF_SCOTT", 2);
    view.AddDependency("X", 3, "SCOTT.EMP", 1);
    EXPECT_EQ(view.FindItem("SCOTT.EMP", 1)->DependsOn.size(), 2);
    // An object is identified by name and picture together, so the right name with picture 2 finds
    // nothing. A failed selection leaves the root as it was, none here and SCOTT.EMP after
    // "MISSING" below.
    EXPECT_FALSE(view.SelectRoot("SCOTT.EMP", 2));
    EXPECT_EQ(view.RootItem(), nullptr);
    EXPECT_TRUE(view.SelectRoot("SCOTT.EMP", 1));
    EXPECT_TRUE(view.FindItem("SCOTT.EMP", 1)->IsRoot);
    EXPECT_FALSE(view.SelectRoot("MISSING", 1));
    EXPECT_EQ(view.RootItem(), view.FindItem("SCOTT.EMP", 1));

    const QList<TDepBox>& boxes = view.Layout().Boxes;
    // Three other objects plus the root twice, as no style has been set and both sides are shown.
    // With one side only, further down, the root counts once and three boxes remain.
    ASSERT_EQ(boxes.size(), 5);
    const auto box = [&](const QString& name) {
        // The result is dereferenced unchecked, so ask only for names in the diagram. For the root
        // this gives the first of its two boxes.
        return *std::ranges::find_if(boxes, [&](const TDepBox& b) { return b.Item->Name == name; });
    };
    EXPECT_EQ(box("X").Rect.width(), 50);
    EXPECT_GE(box("X").Rect.height(), 20);
    EXPECT_GT(box("A_VERY_LONG_VIEW_NAME_OF_SCOTT").Rect.width(), 50);

    QPicture picture;
    QPainter painter(&picture);
    const QSize size = view.GetDiagramSize();
    EXPECT_TRUE(view.PaintTo(painter, QPoint(), QRect(QPoint(), size)));
    // PaintTo returns whether the sheet had anything to show. This one starts 100 pixels beyond
    // the diagram's right edge and so stays empty.
    EXPECT_FALSE(view.PaintTo(painter, QPoint(size.width() + 100, 0), QRect(0, 0, 100, 100)));
    // A sheet between the root and a box it is linked to shows the line between them.
    const QRect root = box("SCOTT.EMP").Rect;
    const QRect dept = box("SCOTT.DEPT").Rect;
    const QRect left = dept.right() < root.left() ? dept : root;
    const QRect right = left == dept ? root : dept;
    // The strip keeps a column clear of both boxes, so only the connecting line can make PaintTo
    // return true. Which box is on the left was determined above rather than assumed.
    const QRect gap(QPoint(left.right() + 2, 0), QPoint(right.left() - 2, size.height()));
    ASSERT_GT(gap.width(), 2);
    EXPECT_TRUE(view.PaintTo(painter, gap.topLeft(), QRect(QPoint(), gap.size())));
    painter.end();

    view.SetViewStyle(TDependencyType::dtDependOn);
    EXPECT_EQ(view.Layout().Boxes.size(), 3);
    view.Clear();
    EXPECT_EQ(view.RootItem(), nullptr);
    EXPECT_TRUE(view.Layout().Boxes.isEmpty());
    EXPECT_EQ(view.FindItem("SCOTT.EMP", 1), nullptr);
}

// V depends on T and T on V, so the boxes from left to right are V, T and V again, the last one
// cut.
TEST(DependencyView, ARootInACycleShowsBlueThenPlainThenRed)
{
    TImgObjDepTreeView view;
    view.AddDependency("T", 0, "V", 0);
    view.AddDependency("V", 0, "T", 0);
    view.SetViewStyle(TDependencyType::dtDependOn);
    ASSERT_TRUE(view.SelectRoot("V", 0));
    const QList<TDepBox>& boxes = view.Layout().Boxes;
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_LT(boxes[0].Rect.left(), boxes[1].Rect.left());
    EXPECT_LT(boxes[1].Rect.left(), boxes[2].Rect.left());
    EXPECT_EQ(boxes[2].Item->Name, "V");
    EXPECT_TRUE(boxes[2].IsCycle);
    EXPECT_EQ(view.Layout().CutSigns().size(), 1);

    QImage image(view.GetDiagramSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.PaintTo(painter, QPoint(), image.rect());
    painter.end();
    // Painting started at the diagram's origin, so box coordinates are also pixel coordinates. The
    // sample is taken 2 pixels in from the corner to read the fill and not the outline.
    const auto inside = [&](int box) { return image.pixelColor(boxes[box].Rect.topLeft() + QPoint(2, 2)); };
    EXPECT_EQ(inside(0), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(inside(1), view.palette().color(QPalette::Base));
    // The last box shows the same item as the root, yet must not get the root's blue: being a
    // cycle box decides its colour.
    EXPECT_EQ(inside(2), QColor(0xFF, 0xFF, 0xE1));
}

TEST(DependencyView, ReportsClicksAndPansWithTheHandWithinTheRange)
{
    TImgObjDepTreeView view;
    // Thirty dependents make the diagram much taller than the view, which the panning and
    // scrolling checks below need.
    for (int i = 0; i < 30; ++i)
        view.AddDependency("ROOT", 0, QString("DEPENDENT_%1").arg(i), 0);
    view.resize(200, 150);
    view.show();
    ASSERT_TRUE(view.SelectRoot("ROOT", 0));
    ASSERT_TRUE(view.CanPan());
    TDepItem* clicked = nullptr;
    QObject::connect(&view, &TDepTreeView::ItemClicked, [&](TDepItem* item) { clicked = item; });
    QWidget* port = view.viewport();
    const QRect first = std::ranges::find_if(view.Layout().Boxes, [](const TDepBox& box) {
                            return box.Item->Name == "DEPENDENT_0";
                        })->Rect;
    // Diagram coordinates serve directly as viewport positions here because nothing has been
    // scrolled yet.
    QTest::mouseClick(port, Qt::LeftButton, {}, first.center());
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->Name, "DEPENDENT_0");
    // A double click names the box under it, whichever it is; on an empty place none.
    TDepItem* opened = nullptr;
    QObject::connect(&view, &TDepTreeView::ItemDoubleClicked, [&](TDepItem* item) { opened = item; });
    for (const TDepBox& box : view.Layout().Boxes) {
        opened = nullptr;
        QTest::mouseDClick(port, Qt::LeftButton, {}, box.Rect.center());
        EXPECT_EQ(opened, box.Item) << box.Item->Name.toStdString();
    }
    opened = nullptr;
    QTest::mouseDClick(port, Qt::LeftButton, {}, QPoint(first.right() + 5, 5));
    EXPECT_EQ(opened, nullptr);
    // A menu asked for over a box tells its object while it is handled; over an empty place none.
    QStringList menus;
    QObject::connect(&view, &TDepTreeView::ContextPopup, [&](QPoint at) {
        // PopupItem is read inside the handler because it is null again once the event has been
        // handled. sendEvent returns only after that, so the list is complete when compared.
        menus << QString("%1,%2 %3").arg(at.x()).arg(at.y()).arg(view.PopupItem() ? view.PopupItem()->Name : "-");
    });
    for (const QPoint at : {first.center(), QPoint(first.right() + 5, 5)}) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, port->mapToGlobal(at));
        QCoreApplication::sendEvent(port, &menu);
    }
    EXPECT_EQ(menus, QStringList({QString("%1,%2 DEPENDENT_0").arg(first.center().x()).arg(first.center().y()),
                                  QString("%1,5 -").arg(first.right() + 5)}));
    EXPECT_EQ(view.PopupItem(), nullptr) << "only while the menu is asked for";

    // From an empty place the hand drags the view; far beyond the end it stops there, and dragging back first
    // works off what went beyond.
    const QPoint empty(first.right() + 5, 5);
    ASSERT_EQ(view.Layout().BoxAt(empty), -1);
    QTest::mousePress(port, Qt::LeftButton, {}, empty);
    QTest::mouseMove(port, empty - QPoint(0, 5000));
    const int bottom = view.verticalScrollBar()->maximum();
    EXPECT_EQ(view.verticalScrollBar()->value(), bottom);
    // The scroll position follows the distance from the press, limited to the range. At 4990 the
    // hand is still far beyond the end, so moving back by 10 changes nothing; only a distance of
    // bottom - 10 brings the value to bottom - 10.
    QTest::mouseMove(port, empty - QPoint(0, 4990));
    EXPECT_EQ(view.verticalScrollBar()->value(), bottom);
    QTest::mouseMove(port, empty - QPoint(0, bottom - 10));
    EXPECT_EQ(view.verticalScrollBar()->value(), bottom - 10);
    QTest::mouseRelease(port, Qt::LeftButton, {}, empty);
    // Dragging from an empty place is not reported as a click, so the item noted earlier is still
    // there.
    EXPECT_EQ(clicked->Name, "DEPENDENT_0");

    // A press on one box and a release on another is no click.
    view.verticalScrollBar()->setValue(0);
    const auto centre = [&](const QString& name) {
        // Turns a box centre into a viewport position: ToDiagram of the viewport's corner is the
        // scrolled distance, which is subtracted. Scrolled down by 40, a centre at 100 would be
        // clicked at 60.
        return view.ToDiagram(QPoint()) * -1 + std::ranges::find_if(view.Layout().Boxes, [&](const TDepBox& box) {
                                                   return box.Item->Name == name;
                                               })->Rect.center();
    };
    clicked = nullptr;
    QTest::mousePress(port, Qt::LeftButton, {}, centre("DEPENDENT_1"));
    QTest::mouseRelease(port, Qt::LeftButton, {}, centre("DEPENDENT_2"));
    EXPECT_EQ(clicked, nullptr);

    // A diagram laid out again is shown from its start, wherever the view had been scrolled.
    view.verticalScrollBar()->setValue(bottom);
    view.SetViewStyle(TDependencyType::dtDependent);
    // Without a remaining range the value would be 0 anyway and the next check would prove
    // nothing.
    ASSERT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
}

// Produces a picture to look at and compares nothing itself. SCOTT.EMP and SCOTT.BONUS depend on
// each other, which gives the cycle; SCOTT.REPORTS is reached through two objects and has a
// dependent of its own, which makes its second box a repeat.
TEST(GalleryDependencyView, BothSidesWithACycleAndARepeat)
{
    TImgObjDepTreeView view;
    view.resize(640, 300);
    for (const auto& [object, dependent] :
         std::initializer_list<std::pair<const char*, const char*>>{{"SCOTT.EMP", "SCOTT.EMP_VIEW"},
                                                                    {"SCOTT.EMP", "SCOTT.PAY_PKG"},
                                                                    {"SCOTT.EMP_VIEW", "SCOTT.REPORTS"},
                                                                    {"SCOTT.PAY_PKG", "SCOTT.REPORTS"},
                                                                    {"SCOTT.REPORTS", "SCOTT.AUDIT_TRG"},
                                                                    {"SCOTT.DEPT", "SCOTT.EMP"},
                                                                    {"SCOTT.BONUS", "SCOTT.EMP"},
                                                                    {"SCOTT.EMP", "SCOTT.BONUS"}})
        view.AddDependency(object, 0, dependent, 0);
    view.SelectRoot("SCOTT.EMP", 0);
    SavePicture(view, "querybuilder-dependency-tree");
}

TEST(DependencyView, AClickOnAnyBoxReportsItsObjectTheRootAmongThemInEveryStyle)
{
    for (const TDependencyType style :
         {TDependencyType::dtDependent, TDependencyType::dtDependOn, TDependencyType::dtBoth}) {
        TImgObjDepTreeView view;
        view.AddDependency("ROOT", 0, "A_VIEW", 0);
        view.AddDependency("B_TABLE", 0, "ROOT", 0);
        view.SetViewStyle(style);
        view.resize(600, 300);
        view.show();
        ASSERT_TRUE(view.SelectRoot("ROOT", 0));
        TDepItem* clicked = nullptr;
        QObject::connect(&view, &TDepTreeView::ItemClicked, [&](TDepItem* item) { clicked = item; });
        // A one-sided style shows the root and one neighbour; both sides give four boxes, the root
        // counted twice.
        ASSERT_GE(view.Layout().Boxes.size(), 2u);
        for (const TDepBox& box : view.Layout().Boxes) {
            // Cleared for each box, so that a click that reports nothing cannot pass on the item
            // of the previous one.
            clicked = nullptr;
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.Rect.center());
            ASSERT_NE(clicked, nullptr) << int(style) << " " << box.Item->Name.toStdString();
            EXPECT_EQ(clicked->Name, box.Item->Name) << int(style);
        }
    }
}

TEST(DependencyLayout, ACutSignStandsOutsideItsBoxOnTheSideAwayFromItsParent)
{
    TGraph self{"A>A"};
    for (const TDependencyType style : {TDependencyType::dtDependOn, TDependencyType::dtDependent}) {
        const TDepLayout layout = self.Layout("A", style);
        ASSERT_EQ(layout.CutSigns().size(), 1);
        const TDepCutSign sign = layout.CutSigns()[0];
        const QRect cut = layout.Boxes[1].Rect;
        ASSERT_TRUE(layout.Boxes[1].IsCycle);
        // The parent lies to the right of a dependent and to the left of what is depended on.
        const bool parentAtRight = style == TDependencyType::dtDependent;
        // The two sides differ by one because QRect::left() is already the box's edge, while
        // right() is its last inner column. From either edge the sign extends 5 pixels outwards.
        EXPECT_EQ(sign.From.x(), parentAtRight ? cut.left() : cut.right() + 1) << int(style);
        EXPECT_EQ(sign.End.x(), parentAtRight ? cut.left() - 5 : cut.right() + 6) << int(style);
        EXPECT_EQ(sign.From.y(), cut.top() + cut.height() / 2);
    }
}

// Items are looked up by name and picture. Rename returns the item, or null when the new name is
// taken under the same picture, and then both items stay where they were. A successful rename
// keeps the same object, so pointers to it remain valid.
TEST(DependencyItems, ARenameOntoATakenNameIsRefusedAndLosesNoItem)
{
    TDepItemTable items;
    TDepItem* a = items.Add("A", 0);
    TDepItem* b = items.Add("B", 0);
    TDepItem* other = items.Add("A", 1);
    EXPECT_EQ(items.Rename("A", 0, "B"), nullptr);
    EXPECT_EQ(items.Find("A", 0), a);
    EXPECT_EQ(items.Find("B", 0), b);
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Rename("B", 0, "C"), b);
    EXPECT_EQ(items.Find("C", 0), b);
    EXPECT_EQ(items.Find("B", 0), nullptr);
    // Another picture is another object: the name taken under one is free under the other.
    EXPECT_EQ(items.Rename("A", 1, "C"), other);
    EXPECT_EQ(items.Find("C", 1), other);
    EXPECT_EQ(items.Count(), 3);
}

} // namespace

TEST(DependencyView, WithRootInViewTheViewScrollsToShowTheRoot)
{
    for (const bool rootInView : {false, true}) {
        TImgObjDepTreeView view;
        // Set before the root is selected, since the selection lays the diagram out and decides
        // where the view is scrolled to.
        view.RootInView = rootInView;
        view.resize(120, 60);
        view.show();
        for (const char* name : {"A_LONG_NAME_OF_ONE_VIEW", "A_LONG_NAME_OF_ANOTHER", "A_THIRD_LONG_NAME_HERE"})
            view.AddDependency(name, 2, "SCOTT.EMPLOYEES_OF_THE_COMPANY", 1);
        ASSERT_TRUE(view.SelectRoot("SCOTT.EMPLOYEES_OF_THE_COMPANY", 1));
        const QRect root = view.Layout().Boxes[view.Layout().Root].Rect;
        const QSize shown = view.viewport()->size();
        // The long names to the left push the root out of a view this narrow. If it fitted
        // unscrolled, the two settings could not be told apart.
        ASSERT_GT(root.right(), shown.width());
        // The visible part in diagram coordinates, which start at 0 where the scroll bars do.
        // Without the setting it stays at the origin and misses the root's lower right corner;
        // with it, the view has moved and includes that corner.
        const QRect seen(QPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value()), shown);
        EXPECT_EQ(seen.contains(root.bottomRight()), rootInView);
        EXPECT_EQ(seen.topLeft().isNull(), !rootInView);
    }
}
