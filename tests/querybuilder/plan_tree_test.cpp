/*
 * Drives a plan diagram widget, and the views that tie it to a grid and a list of values. Nodes go
 * in with AddNode, which takes a parent, or null for a root, and hands back a pointer; the layout
 * gives each node a Row and a Column, and ImageBox turns these into pixels. The tests read rows,
 * boxes, NodeAt and scroll bar values, and send mouse and help events to the viewport rather than
 * to the tree itself. Between BeginUpdate and EndUpdate nodes are just added, and rows are read
 * once the bracket is closed.
 */
#include "controls/bars/bar_links.h"
#include "controls/tree/tree_list.h"
#include "querybuilder/plan/plan_tree.h"
#include "querybuilder/plan/plan_views.h"
#include "support/testing.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

namespace quillon::test {
namespace {

// The left eight columns of pixels are opaque and the right eight transparent, so one picture
// shows both how a colour is darkened and how the background comes through.
QIcon SolidIcon(QColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter(&pixmap).fillRect(0, 0, 8, 16, color);
    return QIcon(pixmap);
}

TEST(PlanTree, LinesEndAtAnEmptyOneAndACutTextIsFittedWithDots)
{
    TPlanNode node;
    // A \r\n pair and a lone \r both end a line, while a lone \n stays inside it, as in EMP\n2.
    // The two \r in a row leave an empty line, which ends the list, so the word after them does
    // not appear.
    node.Text = "TABLE ACCESS\r\nFULL\rEMP\n2\r\rlost";
    EXPECT_EQ(node.Lines(), (QStringList{"TABLE ACCESS", "FULL", "EMP\n2"}));

    const QFontMetrics metrics(QFont("DejaVu Sans", 9));
    const int dots = metrics.horizontalAdvance("...");
    EXPECT_EQ(TPlanTree::FitLine(metrics, "INDEX", metrics.horizontalAdvance("INDEX")), "INDEX");
    EXPECT_EQ(TPlanTree::FitLine(metrics, "INDEX", dots - 1), "");
    EXPECT_EQ(TPlanTree::FitLine(metrics, "INDEX", dots), "...");
    // The room is the width of INDEX plus the dots, yet the X is dropped too: a text cut after
    // some letters must stay narrower than the room, whereas an uncut text may fill it exactly.
    const QString fitted = TPlanTree::FitLine(metrics, "INDEX RANGE SCAN", metrics.horizontalAdvance("INDEX") + dots);
    EXPECT_EQ(fitted, "INDE...");
    EXPECT_LT(metrics.horizontalAdvance(fitted), metrics.horizontalAdvance("INDEX") + dots);
}

TEST(PlanTree, ALaterRootMovesUpWithItsSubtreeAsFarAsEveryColumnHasRoom)
{
    // The first tree takes column 2 on rows 0 and 1. A second root with one child needs columns 0
    // and 1, which are free from row 1 on; with a grandchild it needs column 2 as well, so the
    // whole subtree starts at row 2.
    for (const auto& [deeper, expected] : {std::pair{false, 1}, std::pair{true, 2}}) {
        TPlanTree tree;
        tree.SetMode(TPlanMode::pmCompact);
        tree.BeginUpdate();
        TPlanNode* first = tree.AddNode(tree.AddNode(nullptr));
        tree.AddNode(first);
        tree.AddNode(first);
        TPlanNode* second = tree.AddNode(nullptr);
        TPlanNode* child = tree.AddNode(second);
        // Its column holds the second child of the first subtree on row 1.
        if (deeper)
            tree.AddNode(child);
        tree.EndUpdate();
        EXPECT_EQ(second->Row, expected) << deeper;
        EXPECT_EQ(child->Row, expected) << deeper;
    }
    // EndUpdate without a BeginUpdate before it is an error, not a call without effect.
    TPlanTree tree;
    EXPECT_THROW(tree.EndUpdate(), EPlanUpdate);
}

TEST(PlanTree, CompactModeMovesSiblingsIntoFreeRows)
{
    TPlanTree tree;
    TPlanNode* root = tree.AddNode(nullptr);
    TPlanNode* first = tree.AddNode(root);
    tree.AddNode(first);
    // A braced list is evaluated from left to right, so the nodes join the tree in the order
    // written: the second child of first, then the second and third child of root.
    const TPlanNode* nodes[] = {tree.AddNode(first), tree.AddNode(root), tree.AddNode(root)};
    const auto rows = [&] { return QList{nodes[0]->Row, nodes[1]->Row, nodes[2]->Row}; };
    EXPECT_EQ(rows(), (QList{1, 2, 3}));
    // The mode change lays the tree out again at once, and the node pointers stay valid. In column
    // 1 just row 0 is taken, by first, so its siblings move from rows 2 and 3 to rows 1 and 2.
    tree.SetMode(TPlanMode::pmCompact);
    EXPECT_EQ(rows(), (QList{1, 1, 2}));
    EXPECT_EQ(tree.NodeAt(tree.ImageBox(*first).center()), first);
    EXPECT_EQ(tree.NodeAt({1, 1}), nullptr);
    // Images of 16 pixels, 64 apart across and 32 down: the box of column c, row r starts at 80c + 64, 48r + 32.
    EXPECT_EQ(tree.ImageBox(*root), QRect(64, 32, 16, 16));
    EXPECT_EQ(tree.ImageBox(*nodes[2]), QRect(80 * nodes[2]->Column + 64, 48 * 2 + 32, 16, 16));
    // The range error is caught here as EPlanTree and elsewhere as EPlanHorRange, so a handler for
    // the general type covers it too.
    EXPECT_THROW(tree.SetHorRange(15), EPlanTree);
}

TEST(PlanTree, AClickOnAnyLineOfANodesTextFindsTheNodeAndBelowItNone)
{
    TPlanTree tree;
    tree.SetVertRange(96);
    const int line = tree.fontMetrics().height();
    for (const auto& [text, lines] :
         {std::pair{"SORT", 1}, std::pair{"TABLE ACCESS\rFULL", 2}, std::pair{"INDEX\rRANGE SCAN\rPK_EMP", 3}}) {
        TPlanNode* node = tree.AddNode(nullptr, text);
        // The text starts two pixels below the image, a line under the other.
        const QRect image = tree.ImageBox(*node);
        // QRect::bottom() is the last row inside the picture, hence 3 for a gap of two pixels: a
        // picture on rows 32 to 47 has its text start at 50.
        const int top = image.bottom() + 3;
        for (int k = 0; k < lines; ++k)
            EXPECT_EQ(tree.NodeAt({image.center().x(), top + k * line + line / 2}), node) << text << " line " << k;
        // The hit area ends with the node's own lines, not with the room the vertical range
        // leaves, so a one-line node is not found where a second line would be.
        EXPECT_EQ(tree.NodeAt({image.center().x(), top + lines * line + 2}), nullptr) << text;
    }
}

TEST(PlanTree, RangesAreCheckedBeforeTheyChange)
{
    TPlanTree tree;
    try {
        tree.SetHorRange(15);
        FAIL();
    } catch (const EPlanHorRange& error) {
        EXPECT_STREQ(error.what(), "Illegal horizontal range between plan nodes (15)");
    }
    EXPECT_EQ(tree.HorRange(), 64);
    EXPECT_THROW(tree.SetVertRange(1001), EPlanVertRange);
    EXPECT_EQ(tree.VertRange(), 32);
    // The bounds themselves are ranges of their own.
    for (const int range : {16, 1000}) {
        tree.SetHorRange(range);
        EXPECT_EQ(tree.HorRange(), range);
    }
    for (const int range : {8, 1000}) {
        tree.SetVertRange(range);
        EXPECT_EQ(tree.VertRange(), range);
    }
    EXPECT_THROW(tree.SetHorRange(1001), EPlanHorRange);
    EXPECT_THROW(tree.SetVertRange(7), EPlanVertRange);
    // A node can be selected in the tree that added it; another tree refuses it with an error.
    TPlanTree other;
    EXPECT_THROW(tree.SetSelectedNode(other.AddNode(nullptr)), EPlanSelection);
}

TEST(PlanTree, AClickSelectsAndOnEmptySpaceUnselectsAndAShortDragStillClicks)
{
    TPlanTree tree;
    tree.resize(400, 300);
    TPlanNode* root = tree.AddNode(nullptr, "SELECT STATEMENT", SolidIcon(QColor(200, 100, 50)));
    TPlanNode* child = tree.AddNode(root, "TABLE ACCESS");
    tree.show();
    QList<std::pair<TPlanNode*, bool>> events;
    tree.OnSelection.Subscribe([&](TPlanNode& node, bool selected) { events.append({&node, selected}); });

    QWidget& area = *tree.viewport();
    const QPoint onChild = tree.ImageBox(*child).center();
    QTest::mousePress(&area, Qt::LeftButton, {}, onChild);
    QTest::mouseMove(&area, onChild + QPoint(2, 0));
    QTest::mouseRelease(&area, Qt::LeftButton, {}, onChild + QPoint(2, 0));
    EXPECT_EQ(tree.SelectedNode(), child);
    QTest::mouseClick(&area, Qt::LeftButton, {}, {2, 2});
    EXPECT_EQ(tree.SelectedNode(), nullptr);
    // Unselecting reports the node that lost the selection, not a null one, and the press, move
    // and release together report one change.
    EXPECT_EQ(events, (QList<std::pair<TPlanNode*, bool>>{{child, true}, {child, false}}));

    // The selected picture is a third darker where it is opaque, and keeps the background elsewhere.
    const QImage image = tree.DarkenedImage(*root);
    // A third of the colour range is 255 / 3 = 85. Blue would come to 50 - 85 and is held at 0, so
    // the result is 115, 15, 0.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(200 - 85, 100 - 85, 0));
    EXPECT_EQ(image.pixelColor(12, 2), tree.palette().color(QPalette::Base));
}

TEST(PlanTree, ADragPansTheDiagramAndSelectsNothingAndTheHandKeepsItsPointPastTheEnd)
{
    TPlanTree tree;
    tree.resize(150, 120);
    TPlanNode* node = tree.AddNode(nullptr, "SELECT STATEMENT");
    // Ten nodes in a chain reach 80 * 9 + 64 + 16 = 800 pixels across, far more than the 150 of
    // the window, so there is something to pan.
    for (int depth = 0; depth < 9; ++depth)
        node = tree.AddNode(node, "NESTED LOOPS");
    tree.show();
    QWidget& area = *tree.viewport();
    QScrollBar& across = *tree.horizontalScrollBar();
    ASSERT_GT(across.maximum(), 100);
    // Three pixels already make a drag, which selects nothing when let go.
    const QPoint onRoot = tree.ImageBox(*tree.Node(0)).center();
    QTest::mousePress(&area, Qt::LeftButton, {}, onRoot);
    QTest::mouseMove(&area, onRoot - QPoint(3, 0));
    EXPECT_EQ(across.value(), 3);
    // Both moves are measured from the point of the press, so 13 pixels to the left scroll to 13
    // and not to 3 + 13.
    QTest::mouseMove(&area, onRoot - QPoint(13, 0));
    EXPECT_EQ(across.value(), 13);
    QTest::mouseRelease(&area, Qt::LeftButton, {}, onRoot - QPoint(13, 0));
    EXPECT_EQ(tree.SelectedNode(), nullptr);

    // Dragged 40 pixels past the end, the diagram comes back only once the mouse has come back those 40 pixels.
    across.setValue(0);
    const QPoint start(140, 10);
    const QPoint end = start - QPoint(across.maximum() + 40, 0);
    QTest::mousePress(&area, Qt::LeftButton, {}, start);
    QTest::mouseMove(&area, end);
    EXPECT_EQ(across.value(), across.maximum());
    QTest::mouseMove(&area, end + QPoint(20, 0));
    EXPECT_EQ(across.value(), across.maximum());
    // With a maximum of M the drag asked for M + 40. Coming back by 20 still asks for M + 20,
    // which is held at M, and coming back by 60 asks for M - 20.
    QTest::mouseMove(&area, end + QPoint(60, 0));
    EXPECT_EQ(across.value(), across.maximum() - 20);
    QTest::mouseRelease(&area, Qt::LeftButton, {}, end + QPoint(60, 0));
}

TEST(PlanTree, ATextThatIsCutShowsAllItsLinesInAHint)
{
    TPlanTree tree;
    tree.resize(400, 300);
    // Three lines do not fit in 48 - 4 pixels.
    tree.SetVertRange(48);
    TPlanNode* node = tree.AddNode(nullptr, "TABLE ACCESS\rFULL\rEMP & DEPT");
    TPlanNode* shortNode = tree.AddNode(nullptr, "SORT");
    tree.show();
    // The help event goes straight to the viewport, so no hovering time has to pass. The point is
    // on the picture, although the hint is about the text below it.
    const auto hintAt = [&](const TPlanNode& shown) {
        const QPoint point = tree.ImageBox(shown).center();
        QHelpEvent event(QEvent::ToolTip, point, tree.viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(tree.viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QString hint = hintAt(*node);
    EXPECT_TRUE(hint.contains("TABLE ACCESS<br>FULL<br>EMP &amp; DEPT")) << hint.toStdString();
    EXPECT_TRUE(hint.contains(tree.font().family())) << hint.toStdString();
    // The first node's hint may still be on screen, so the check is that the short text does not
    // show up, not that there is no hint.
    EXPECT_FALSE(hintAt(*shortNode).contains("SORT"));
}

TEST(PlanTree, MakeVisibleScrollsOnlyWhenTheNodeIsOutOfSight)
{
    TPlanTree tree;
    tree.resize(120, 100);
    tree.show();
    TPlanNode* node = tree.AddNode(nullptr);
    for (int depth = 0; depth < 9; ++depth)
        node = tree.AddNode(node);
    tree.MakeVisible(*node);
    // Column 9 starts at 80 * 9 + 64; the view ends half a range behind the picture.
    const int width = tree.viewport()->width();
    EXPECT_EQ(tree.horizontalScrollBar()->value(), 80 * 9 + 64 + 16 + 32 - width);
    // The window is 120 wide, so after the call above the view starts at 832 - 120 = 712 or later,
    // which cuts the picture of column 8 at 704. Going left, half a range is kept before the
    // picture: 704 - 32 = 672.
    tree.MakeVisible(*tree.Node(8));
    EXPECT_EQ(tree.horizontalScrollBar()->value(), 80 * 8 + 64 - 32);
    tree.MakeVisible(*tree.Node(8));
    EXPECT_EQ(tree.horizontalScrollBar()->value(), 80 * 8 + 64 - 32);
    // A node whose picture ends at the right edge is in sight already.
    const QRect box = tree.ImageBox(*node);
    tree.horizontalScrollBar()->setValue(box.left() + TPlanTree::NodeSize - width);
    tree.MakeVisible(*node);
    EXPECT_EQ(tree.horizontalScrollBar()->value(), box.left() + TPlanTree::NodeSize - width);
}

TEST(PlanTree, MakeVisibleBringsANodeBelowTheViewUpWithItsText)
{
    TPlanTree tree;
    tree.resize(400, 120);
    tree.show();
    TPlanNode* root = tree.AddNode(nullptr, "SELECT STATEMENT");
    for (int row = 0; row < 9; ++row)
        tree.AddNode(root, "TABLE ACCESS");
    const TPlanNode& last = *root->Children.back();
    tree.MakeVisible(last);
    // The text under the picture lies in the vertical range, which comes into sight with it.
    const QRect box = tree.ImageBox(last);
    // The ninth child is on row 8, so its picture starts at 48 * 8 + 32 = 416 and the view has to
    // end at 416 + 16 + 32 = 464.
    EXPECT_EQ(tree.verticalScrollBar()->value(),
              box.top() + TPlanTree::NodeSize + tree.VertRange() - tree.viewport()->height());
    tree.MakeVisible(*root);
    EXPECT_EQ(tree.verticalScrollBar()->value(), tree.ImageBox(*root).top());
    // A picture that ends at the bottom edge is in sight already.
    const int bottom = box.top() + TPlanTree::NodeSize - tree.viewport()->height();
    // Here the text is still below the view, but the picture alone decides whether the node is in
    // sight.
    tree.verticalScrollBar()->setValue(bottom);
    tree.MakeVisible(last);
    EXPECT_EQ(tree.verticalScrollBar()->value(), bottom);
}

TEST(PlanTree, AHandlerMayRefuseASelectionAndTheOldOneThenStays)
{
    TPlanTree tree;
    TPlanNode* root = tree.AddNode(nullptr, "SELECT STATEMENT");
    TPlanNode* child = tree.AddNode(root, "TABLE ACCESS");
    // The query is answered before anything changes: false keeps root selected and sends neither
    // an unselect event for root nor a select event for child.
    tree.OnSelectQuery = [&](const TPlanNode& node) { return &node != child; };
    QList<std::pair<TPlanNode*, bool>> events;
    tree.OnSelection.Subscribe([&](TPlanNode& node, bool selected) { events.append({&node, selected}); });
    tree.SetSelectedNode(root);
    tree.SetSelectedNode(child);
    EXPECT_EQ(tree.SelectedNode(), root);
    EXPECT_EQ(events, (QList<std::pair<TPlanNode*, bool>>{{root, true}}));
    // Unselecting is never asked.
    tree.SetSelectedNode(nullptr);
    EXPECT_EQ(tree.SelectedNode(), nullptr);
}

/// A plan of two steps in the grid, the diagram and the list of values.
struct TPlanViewsFixture {
    TTreeList Grid;
    TPlanTree Diagram;
    TTreeList Values;
    // Declared last because its initializer takes the three controls above, and members are
    // constructed in the order of their declaration.
    TPlanViews Views{Grid, Diagram, Values};

    TPlanViewsFixture()
    {
        // Values line up with PlanColumns() by position, so each column gets an entry, null where
        // the step has none. An empty cost becomes null too, which the diagram shows as 0.
        const auto step = [](qint64 id, qint64 parent, const QString& operation, const QString& cost) {
            TDiagramObject object;
            object.Id = id;
            object.ParentId = parent;
            for (const TPlanGridColumn& column : PlanColumns()) {
                const QString field = column.Field;
                object.Values.append(field == "OPERATION" ? QVariant(operation)
                                     : field == "COST"    ? (cost.isEmpty() ? QVariant() : QVariant(cost))
                                                          : QVariant());
            }
            return object;
        };
        Views.ShowPlan({step(0, -1, "SELECT STATEMENT", ""), step(1, 0, "TABLE ACCESS", "3")});
    }
    // A caption that is not found is reported as a failure, since the empty result alone would
    // pass for a property without a value, such as Options.
    QString Value(const QString& caption) const
    {
        for (const TTreeNode* property : Values.Nodes()) {
            if (property->Text(0) == caption)
                return property->Text(1);
        }
        ADD_FAILURE() << "no property " << caption.toStdString();
        return {};
    }
    bool Shown(const QString& caption) const
    {
        for (const TTreeColumn* column : Grid.Columns()) {
            if (column->Caption() == caption)
                return column->Visible();
        }
        ADD_FAILURE() << "no column " << caption.toStdString();
        return false;
    }
};

TEST(PlanViews, EachStepShowsItsCostAndTheSelectedOneItsValues)
{
    TPlanViewsFixture plan;
    ASSERT_EQ(plan.Diagram.Count(), 2);
    EXPECT_EQ(plan.Diagram.Node(0)->Lines(), (QStringList{"SELECT STATEMENT", "0"})) << "no cost reads as 0";
    EXPECT_EQ(plan.Diagram.Node(1)->Lines(), (QStringList{"TABLE ACCESS", "3"}));
    EXPECT_EQ(plan.Diagram.Node(1)->Parent, plan.Diagram.Node(0));
    // The selection in the diagram is the one trigger here: the list of values and the focused row
    // of the grid both follow it.
    plan.Diagram.SetSelectedNode(plan.Diagram.Node(1));
    EXPECT_EQ(plan.Value("Operation"), "TABLE ACCESS");
    EXPECT_EQ(plan.Value("Cost"), "3");
    EXPECT_EQ(plan.Value("Options"), "");
    ASSERT_NE(plan.Grid.FocusedNode(), nullptr);
    EXPECT_EQ(plan.Grid.FocusedNode()->Text(0), "TABLE ACCESS");
}

TEST(PlanViews, TheMenusButtonsHideAColumnOrABandAndShowItAgain)
{
    TPlanViewsFixture plan;
    QWidget columns;
    plan.Views.BuildColumnsMenu(&columns);
    // Looks a button up by its caption. The result is null when there is none, so callers assert
    // on it before they use it.
    const auto button = [](QWidget& menu, const QString& caption) -> QAction* {
        for (const TBarLink& link : LinksOf(&menu).All()) {
            if (link.Item && link.Item->text() == caption)
                return link.Item;
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    };
    QAction* options = button(columns, "Options");
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isChecked());
    options->trigger();
    EXPECT_FALSE(plan.Shown("Options"));
    EXPECT_TRUE(plan.Shown("Operation"));
    options->trigger();
    EXPECT_TRUE(plan.Shown("Options"));

    QWidget bands;
    plan.Views.BuildBandsMenu(&bands);
    QAction* cost = button(bands, "Cost");
    ASSERT_NE(cost, nullptr);
    cost->trigger();
    // One band button hides these columns together, while Options, outside the band, keeps its
    // state.
    for (const char* caption : {"Cost", "IO Cost", "Est. Rows"})
        EXPECT_FALSE(plan.Shown(caption)) << caption;
    EXPECT_TRUE(plan.Shown("Options"));
    cost->trigger();
    EXPECT_TRUE(plan.Shown("Est. Rows"));
}

} // namespace
} // namespace quillon::test
