/*
 * Tests a tree list widget and its model with googletest and Qt's test tools, from bulk updates
 * through selection, check boxes, cell editing, sorting and searching to a second list that
 * mirrors one node's children. A test builds nodes, acts through the public calls or through
 * simulated keys and clicks, and compares the outcome with a compact text outline or with what the
 * view lays out or paints. Two fixtures attach Qt's model tester, so a wrong row signal ends the
 * run even where no expectation looks for it. Update locks live in inner braces, because the
 * held-back rows are announced when the lock is destroyed and the checks after the brace rely on
 * that.
 */
#include "controls/tree/tree_list.h"

#include "controls/tree/tree_search.h"
#include "support/testing.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace quillon {
namespace {

// Walks the nodes themselves depth first and puts children in parentheses after their parent, so a
// with child a1 followed by a bare b gives "a(a1) b". It does not ask the model, so it also sees
// nodes that no row signal has announced yet. A parent without children gives an empty string.
QString Outline(const TTreeNode& parent)
{
    QStringList texts;
    for (const TTreeNode* node : parent.Children())
        texts.append(node->Count() ? node->Text() + '(' + Outline(*node) + ')' : node->Text());
    return texts.join(' ');
}

// googletest builds a new fixture for each test, so nodes, columns and handlers do not carry over
// from one test to the next.
class TreeList : public testing::Test {
protected:
    // The list must have a size and be shown, since many tests ask for cell rectangles, click into
    // the viewport or grab its picture.
    TreeList()
    {
        list.SetMultiSelect(true);
        list.resize(500, 300);
        list.show();
    }

    // Splits at each single space, so two spaces in a row add a node with an empty text. The test
    // of the child search relies on this for its third child.
    void Fill(const QString& texts)
    {
        for (const QString& text : texts.split(' '))
            list.Add({text});
    }

    // The point is in viewport coordinates, as simulated clicks and NodeAt expect. The node must
    // be laid out: below a closed branch the rectangle is empty and the centre means nothing.
    QPoint Centre(const TTreeNode* node, int column = 0)
    {
        return list.visualRect(list.IndexOf(node, column)).center();
    }

    TTreeList list;
    // Declared after the list because its initialiser asks the list for its model, and members are
    // built in order of declaration. In Fatal mode an inconsistent index, count or signal aborts
    // the run at the change that caused it.
    QAbstractItemModelTester tester{list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(TreeList, AnUpdateAnnouncesItsRowsTogetherAndKeepsFocusAndExpansion)
{
    TTreeNode* a = list.Add({"a"});
    TTreeNode* child = a->Add({"a1"});
    // Focusing a1 also opens its parent a, which the last expectation of this test relies on, as
    // nothing else expands a.
    list.SetFocusedNode(child);
    int announcements = 0;
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, [&] { ++announcements; });
    {
        // From here to the closing brace new nodes exist in the tree but are not yet rows of the
        // view.
        const TUpdateLock lock(list);
        TTreeNode* b = list.Add({"b"});
        b->Add({"b2"});
        b->Insert(0, {"b1"});
        // Expands b while its row is still unannounced, so the wish has to be remembered and
        // carried out when the lock ends.
        list.SetExpanded(b);
        list.Add({"c"});
    }
    // Four nodes went in below two parents, b and c under the root and b1 and b2 under b. The
    // model may report that with two insertions, not with one for each node.
    EXPECT_EQ(announcements, 2);
    EXPECT_EQ(Outline(list.Root()), "a(a1) b(b1 b2) c");
    EXPECT_EQ(list.FocusedNode(), child);
    EXPECT_TRUE(list.IsExpanded(a) && list.IsExpanded(list.Node(1)));
}

TEST_F(TreeList, AnExpansionWithinAnUpdateMayBeTakenBackInIt)
{
    {
        const TUpdateLock lock(list);
        Fill("a b");
        for (TTreeNode* node : list.Nodes())
            node->Add({node->Text() + '1'});
        list.SetExpanded(list.Node(0));
        list.SetExpanded(list.Node(1));
        // Takes back an expansion that has not reached the view yet. Both the answer inside the
        // lock and the state after it must follow the latest call.
        list.SetExpanded(list.Node(0), false);
        EXPECT_FALSE(list.IsExpanded(list.Node(0)));
        EXPECT_TRUE(list.IsExpanded(list.Node(1)));
    }
    EXPECT_FALSE(list.IsExpanded(list.Node(0)));
    EXPECT_TRUE(list.IsExpanded(list.Node(1)));
}

TEST_F(TreeList, NodesMayBeMovedAndDeletedInsideAnUpdate)
{
    {
        const TUpdateLock lock(list);
        Fill("a b c d");
        // Add returns the new node, so the calls chain downwards and give a b(b1(b2)) c d.
        list.Node(1)->Add({"b1"})->Add({"b2"});
        // The expansion of b1 is still pending when its parent b is deleted on the next line, so
        // the remembered wish has to go with the node.
        list.SetExpanded(list.Node(1)->Child(0));
        list.Node(1)->Delete();
        // With b gone the list is a c d, so index 2 is d and the result is c d(a).
        list.Node(0)->MoveTo(list.Node(2));
        // Asks d to move below its own child a, which would cut both off from the root. The move
        // has no effect and the list stays c d(a).
        list.Node(1)->MoveTo(list.Node(1)->Child(0));
        // A null target means the end of the top level, so c goes behind d and the outline becomes
        // d(a) c.
        list.Node(0)->MoveTo(nullptr);
    }
    EXPECT_EQ(Outline(list.Root()), "d(a) c");
    // Previous follows the order in which the tree is read and not the siblings: before c comes a,
    // the child of d, and not d itself.
    EXPECT_EQ(list.Node(1)->Previous()->Text(), "a");
}

TEST_F(TreeList, ANodeFindsItsChildByAnyColumnKnowsItsAncestorsAndShowsANewKind)
{
    list.SetColumns({{"name", "Name"}, {"kind", "Kind"}});
    TTreeNode* owner = list.Add({"HR"});
    TTreeNode* table = owner->Add({"EMP", "table"});
    TTreeNode* column = table->Add({"ID", "column"});
    owner->Add({"DEPT", "view"});
    EXPECT_EQ(owner->FindChild("EMP"), table);
    EXPECT_EQ(owner->FindChild("table", 1), table);
    // The text must stand in the column asked for: EMP is in column 0, while column 1 of that
    // child holds "table".
    EXPECT_EQ(owner->FindChild("EMP", 1), nullptr);
    EXPECT_EQ(owner->FindChild("JOBS"), nullptr);
    EXPECT_TRUE(table->IsBelow(owner));
    // IsBelow holds at any depth, here two levels down, and only in one direction, as the next
    // check shows.
    EXPECT_TRUE(column->IsBelow(owner));
    EXPECT_FALSE(owner->IsBelow(table));

    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    table->SetKind(ObjectKind::View);
    EXPECT_EQ(table->Kind(), ObjectKind::View);
    // A new kind has to be reported as changed data, or the view would go on painting the old
    // picture. The number of signals is left open.
    EXPECT_GE(changed.count(), 1);
}

TEST_F(TreeList, AnExpansionWithinAnUpdateIsDroppedOnlyWithItsNode)
{
    {
        const TUpdateLock lock(list);
        Fill("a b c d");
        // Gives each top node two levels, as in a(a1(a2)), so that expansions can be set on the
        // first level and on the second.
        for (TTreeNode* node : list.Nodes())
            node->Add({node->Text() + '1'})->Add({node->Text() + '2'});
        // Marks a1, b, c1 and d. After b and c are deleted a1 and d must still be marked, while
        // the marks of b and of c1, which lies one level below a deleted node, must be gone.
        for (TTreeNode* node : {list.Node(0)->Child(0), list.Node(1), list.Node(2)->Child(0), list.Node(3)})
            list.SetExpanded(node);
        // b and c go in one piece.
        list.Root().DeleteChildrenIf([](const TTreeNode& node) { return node.Text() == "b" || node.Text() == "c"; });
        // Expansion belongs to each node by itself: a1 counts as expanded although its parent a is
        // closed.
        EXPECT_FALSE(list.IsExpanded(list.Node(0)));
        EXPECT_TRUE(list.IsExpanded(list.Node(0)->Child(0)));
        // Index 1 is d now, since b and c no longer stand before it.
        EXPECT_TRUE(list.IsExpanded(list.Node(1)));
    }
    EXPECT_EQ(Outline(list.Root()), "a(a1(a2)) d(d1(d2))");
    EXPECT_TRUE(list.IsExpanded(list.Node(0)->Child(0)));
    EXPECT_TRUE(list.IsExpanded(list.Node(1)));
}

TEST_F(TreeList, TellsWhetherANodeIsAmongARangeOfChildren)
{
    Fill("a b c");
    TTreeNode* b1 = list.Node(1)->Add({"b1"});
    const TTreeNode* root = &list.Root();
    // Both ends of the range count, and a node is also among the children when one of its
    // ancestors is. So b1 lies in root 1-1 through its parent b, but not in root 0-0. A node is
    // not among its own children, and a range longer than the list of children does no harm.
    const struct {
        const TTreeNode* Node;
        const TTreeNode* Parent;
        int First, Last;
        bool Among;
    } cases[] = {
        {list.Node(1), root, 1, 2, true}, {list.Node(0), root, 1, 2, false}, {b1, root, 1, 1, true},
        {b1, root, 0, 0, false},          {b1, list.Node(1), 0, 0, true},    {list.Node(1), list.Node(1), 0, 0, false},
        {b1, list.Node(0), 0, 5, false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.Node->IsAmongChildren(each.Parent, each.First, each.Last), each.Among)
            << each.Node->Text().toStdString() << " " << each.First << "-" << each.Last;
}

TEST_F(TreeList, TellsOfTheNewFocusOnlyOnceTheDeletedNodeIsGone)
{
    Fill("a b");
    list.SetFocusedNode(list.Node(0));
    QStringList seen;
    // The handler reads the whole tree at the moment of the signal. Were the signal sent before
    // the removal, the first entry would still contain a, and a receiver could reach a node that
    // is about to go.
    QObject::connect(&list, &TTreeList::FocusedNodeChanged, [&] { seen.append(Outline(list.Root())); });
    list.Node(0)->Delete();
    list.Clear();
    // Deleting a leaves "b", and clearing the list leaves nothing, which is again reported once.
    EXPECT_EQ(seen, QStringList({"b", ""}));
}

TEST_F(TreeList, DeletesAScatteredSelectionOfSeveralLevels)
{
    Fill("a b c d e");
    TTreeNode* b1 = list.Node(1)->Add({"b1"});
    TTreeNode* c1 = list.Node(2)->Add({"c1"});
    list.Node(2)->Add({"c2"});
    // The nodes are handed over out of order, and both b and its child b1 are among them. The
    // texts still come back in tree order, and the deletion must not touch b1 a second time after
    // b has taken it along.
    list.SetSelectedNodes({list.Node(3), c1, b1, list.Node(1)});
    EXPECT_EQ(GetSelectedNodesText(list), "b,b1,c1,d");
    list.DeleteSelection();
    EXPECT_EQ(Outline(list.Root()), "a c(c2) e");
    // The focus has to end on a node that survived. It lands on c, whose child c1 was deleted and
    // whose child c2 remains.
    EXPECT_EQ(list.FocusedNode()->Text(), "c");
}

TEST_F(TreeList, AfterDeletingAllTheChildrenOfABranchFocusesTheBranch)
{
    Fill("a b");
    TTreeNode* a1 = list.Node(0)->Add({"a1"});
    list.Node(0)->Add({"a2"});
    list.SetSelectedNodes({a1, list.Node(0)->Child(1)});
    list.DeleteSelection();
    EXPECT_EQ(Outline(list.Root()), "a b");
    ASSERT_TRUE(list.FocusedNode());
    // With no sibling left below a, the focus goes up to a itself and not on to b.
    EXPECT_EQ(list.FocusedNode()->Text(), "a");
}

TEST_F(TreeList, FindsTheFirstNodeInTheOrderShownOrNone)
{
    TTreeNode* a = list.Add({"a"});
    a->Add({"a1"})->Add({"match"});
    list.Add({"match"});
    // Each pair holds a wanted text and the text of the parent of the node found: empty for a node
    // of the top level and "-" for no find. "match" occurs twice, and the one below a1 comes first
    // because the search goes into closed branches before it reaches later siblings.
    for (const auto& [wanted, found] : {std::pair<QString, QString>{"match", "a1"}, {"a", ""}, {"none", "-"}}) {
        const TTreeNode* node = list.FindNode([&](const TTreeNode& each) { return each.Text() == wanted; });
        EXPECT_EQ(node ? (node->Parent() ? node->Parent()->Text() : QString()) : QString("-"), found) << wanted;
    }
}

TEST_F(TreeList, SortsNumbersByValueAndStaysSorted)
{
    list.SetColumns({{"name", "Name"}, {"size", "Size"}});
    TTreeNode* ten = list.Add({"b", 10});
    list.Add({"C", 9});
    list.Add({"a", 100});
    list.SetFocusedNode(ten);
    list.SortBy(0);
    // Texts sort without regard to case. By character code the capital C would come first.
    EXPECT_EQ(Outline(list.Root()), "a b C");
    list.SortBy(1, Qt::DescendingOrder);
    {
        const TUpdateLock lock(list);
        // No sort call follows. The row has to find its place by the current order when the lock
        // ends, here 50 between 100 and 10.
        list.Add({"d", 50});
    }
    // The sizes run 100, 50, 10, 9. Compared as texts they would run 9, 50, 100, 10 and give C d a
    // b.
    EXPECT_EQ(Outline(list.Root()), "a d b C");
    // The focused node was selected before the sorting, and the selection stays with the node and
    // not with its row number.
    EXPECT_EQ(list.SelectedNodes(), TTreeNode::List{ten});
}

TEST_F(TreeList, FillsANodeWhenItOpensUnlessTheOwnerRefuses)
{
    Fill("full empty refused");
    // Runs when a node is about to open. It may add the children at that point, and returning
    // false keeps the node closed.
    list.OnExpanding = [](TTreeNode& node) {
        if (node.Text() == "full")
            node.Add({"child"});
        return node.Text() != "refused";
    };
    for (TTreeNode* node : list.Nodes()) {
        // Announces children that do not exist yet, so that the node can be opened and the handler
        // gets its chance to fill it.
        node->SetHasChildren(true);
        list.SetFocusedNode(node);
        QTest::keyClick(&list, Qt::Key_Right);
    }
    // The point can only be found if the child has been laid out, so this also proves that the
    // first node was opened.
    EXPECT_EQ(list.NodeAt(Centre(list.Node(0)->Child(0)))->Text(), "child");
    // The handler allowed the opening but added nothing, so the promise of children is withdrawn.
    // After a refusal, as for the third node, the promise stays and opening can be tried again.
    EXPECT_FALSE(list.Node(1)->HasChildren());
    EXPECT_TRUE(list.Node(2)->HasChildren());
    EXPECT_FALSE(list.IsExpanded(list.Node(2)));
}

TEST_F(TreeList, ACommandSpeaksOfTheNodeUnderTheMouseOrElseOfTheFocusedOne)
{
    Fill("a b c");
    list.SetFocusedNode(list.Node(0));
    // The cursor is placed in screen coordinates, hence the mapping from the viewport.
    QCursor::setPos(list.viewport()->mapToGlobal(Centre(list.Node(2))));
    EXPECT_EQ(list.NodeAtCursorOrFocused(), list.Node(2));
    // Below the last row, or away from the list.
    QCursor::setPos(list.viewport()->mapToGlobal(QPoint(5, list.viewport()->height() - 2)));
    EXPECT_EQ(list.NodeAtCursorOrFocused(), list.Node(0));
    QCursor::setPos(list.mapToGlobal(QPoint(-50, -50)));
    EXPECT_EQ(list.NodeAtCursorOrFocused(), list.Node(0));
}

TEST_F(TreeList, ACommandOfThePopupMenuSpeaksOfTheRowWhereTheMenuOpened)
{
    Fill("a b c");
    QMenu menu;
    QAction* command = menu.addAction("command");
    TTreeNode* subject = nullptr;
    // The node is asked for while the command runs, as a real menu command would do, and not when
    // the menu opens.
    QObject::connect(command, &QAction::triggered, [&] { subject = list.NodeAtCursorOrFocused(); });
    list.SetPopupMenu(&menu);
    const QPoint opened = Centre(list.Node(0));
    QContextMenuEvent event(QContextMenuEvent::Mouse, opened, list.viewport()->mapToGlobal(opened));
    QApplication::sendEvent(list.viewport(), &event);
    // The item chosen lies above another row; the menu has hidden by the time its command runs.
    QCursor::setPos(list.viewport()->mapToGlobal(Centre(list.Node(2))));
    menu.hide();
    command->trigger();
    EXPECT_EQ(subject, list.Node(0));
    // The row of the menu must outlast the hiding of the menu, because the command runs after it.
    // Once the pending events have been handled that row must be given up.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.NodeAtCursorOrFocused(), list.Node(2)) << "once the command is over the mouse counts again";
}

TEST_F(TreeList, CascadingCheckBoxesFollowEachOther)
{
    list.SetCheckBoxes(CheckBoxes::Cascading);
    TTreeNode* parent = list.Add({"p"});
    TTreeNode* first = parent->Add({"1"});
    parent->Add({"2"});
    list.SetFocusedNode(first);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(parent->CheckState(), Qt::PartiallyChecked);
    // Toggling a partly checked parent ticks everything below it. That gives three checked nodes,
    // the parent and both children.
    list.ToggleCheck(*parent);
    EXPECT_EQ(list.CheckedNodes().size(), 3u);
}

TEST_F(TreeList, SpaceInAnEditableCellLeavesTheRowsCheckBoxAlone)
{
    list.SetColumns({{"n", "N"}, {"t", "T", 0, Cell::Text}});
    list.SetCheckBoxes(CheckBoxes::Independent);
    TTreeNode* node = list.Add({"x", "y"});
    list.SetFocusedNode(node, 1);
    // Column 1 can be edited, so the key belongs to the cell there. In column 0, which has no
    // editor, the same key ticks the row.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_FALSE(node->Checked());
    list.SetFocusedNode(node, 0);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(node->Checked());
}

TEST_F(TreeList, ALockedListKeepsItsCheckBoxesAsTheyAre)
{
    list.SetCheckBoxes(CheckBoxes::Independent);
    TTreeNode* ticked = list.Add({"ticked"});
    TTreeNode* clear = list.Add({"clear"});
    ticked->SetChecked(true);
    // The locked round comes first and must leave both boxes as they were. The same key then turns
    // both in the unlocked round, which shows that the key did reach the list.
    for (const bool locked : {true, false}) {
        list.SetReadOnly(locked);
        for (TTreeNode* node : {ticked, clear}) {
            const bool before = node->Checked();
            list.SetFocusedNode(node);
            QTest::keyClick(&list, Qt::Key_Space);
            EXPECT_EQ(node->Checked(), locked ? before : !before) << node->Text() << " locked " << locked;
        }
    }
}

TEST_F(TreeList, ARowsPictureStandsInItsFirstColumnOrAfterALeadingCheckColumn)
{
    QPixmap pixels(16, 16);
    pixels.fill(Qt::red);
    const QIcon picture(pixels);
    for (const bool leadingCheck : {false, true}) {
        SCOPED_TRACE(leadingCheck ? "after a check column" : "in the first column");
        // The second round starts without rows, so row 0 below is the node added in that round.
        list.Clear();
        if (leadingCheck)
            list.SetColumns({{"on", "On", 30, Cell::Check}, {"name", "Name", 0, Cell::Text}});
        else
            list.SetColumns({{"name", "Name", 0, Cell::Text}, {"on", "On", 60, Cell::Check}});
        TTreeNode* node = leadingCheck ? list.Add({true, "row"}) : list.Add({"row", true});
        node->SetImage(picture);
        // The picture belongs to the first column unless that is a check column. Then it moves to
        // the column after it, and no other column may offer a decoration.
        const int named = leadingCheck ? 1 : 0;
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(list.model()->index(0, column).data(Qt::DecorationRole).isValid(), column == named) << column;
    }
}

TEST_F(TreeList, ACheckColumnShowsTruthValuesAndTheThreeStatesOfANumber)
{
    list.SetColumns({{"name", "Name", 0, Cell::Text}, {"on", "On", 60, Cell::Check}});
    const QVariant values[] = {true, false, 0, 1, 2, QVariant()};
    for (const QVariant& value : values)
        list.Add({"row", value});
    // Stands in step with the values above. Numbers are read as Qt numbers its check states, 0
    // unchecked, 1 partly, 2 checked, while the truth value true means fully checked and not 1. An
    // empty value yields no state, so no box is shown.
    const QVariant states[] = {Qt::Checked,          Qt::Unchecked, Qt::Unchecked,
                               Qt::PartiallyChecked, Qt::Checked,   QVariant()};
    for (int row = 0; row < std::ssize(values); ++row) {
        const QVariant shown = list.model()->index(row, 1).data(Qt::CheckStateRole);
        EXPECT_EQ(shown.isValid(), states[row].isValid()) << row;
        if (shown.isValid())
            EXPECT_EQ(shown.toInt(), states[row].toInt()) << row;
    }
}

TEST_F(TreeList, ACheckColumnDrawsItsBoxInTheMiddleOfTheCell)
{
    list.SetColumns({{"name", "Name", 80, Cell::Text}, {"on", "On", 160, Cell::Check}});
    // The two rows differ only in their tick, so the pixels in which their pictures differ must
    // belong to the box.
    TTreeNode* ticked = list.Add({"row", true});
    TTreeNode* clear = list.Add({"row", false});
    const auto cell = [&](const TTreeNode* node) {
        const QRect rect = list.visualRect(list.IndexOf(node, 1));
        return std::pair{rect, list.viewport()->grab(rect).toImage()};
    };
    const auto [rect, on] = cell(ticked);
    const QImage off = cell(clear).second;
    ASSERT_EQ(on.size(), off.size());
    // Grows into the smallest rectangle around all differing pixels, each joined as a rectangle of
    // one pixel.
    QRect differing;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (on.pixel(x, y) != off.pixel(x, y))
                differing |= QRect(x, y, 1, 1);
    ASSERT_FALSE(differing.isEmpty()) << "a ticked and a clear box look alike";
    // The grabbed picture is measured in device pixels and the cell in logical ones. For a cell
    // 160 wide the centre has to come out between 77 and 83, whatever the screen's scale.
    const int scale = int(on.devicePixelRatio());
    EXPECT_NEAR(differing.center().x() / scale, rect.width() / 2, 3) << "the box stands off the middle";
    // The text column beside it draws no box of its own.
    const QRect name = list.visualRect(list.IndexOf(ticked, 0));
    EXPECT_EQ(list.viewport()->grab(name).toImage(),
              list.viewport()->grab(list.visualRect(list.IndexOf(clear, 0))).toImage());
}

TEST_F(TreeList, EditsOnlyWhatColumnAndOwnerAllow)
{
    list.SetColumns({{"name", "Name", 0, Cell::Text}, {"on", "On", 60, Cell::Check}});
    TTreeNode* open = list.Add({"open", false});
    TTreeNode* locked = list.Add({"locked", false});
    // Called before a cell is changed by editor or by click. Refusing here keeps the second check
    // box at false although it is clicked just like the first.
    list.OnEditing = [&](const TTreeNode& node, int) { return &node != locked; };
    list.OnValidate = [](TTreeNode&, int, QVariant& value) { return value != "bad"; };
    for (const TTreeNode* node : {open, locked})
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(node, 1));
    EXPECT_EQ(list.Texts(1), QStringList({"true", "false"}));

    // Typing replaces the old text, so the first round posts "good". In the second OnValidate
    // refuses "bad", and the cell still holds "good".
    for (const char* typed : {"good", "bad"}) {
        list.EditCell(open);
        QTest::keyClicks(list.indexWidget(list.currentIndex()), typed);
        list.PostEditor();
        EXPECT_EQ(open->Text(), "good");
    }
    list.EditCell(locked);
    // A refused cell gets no editor at all, so no widget stands at the current index.
    EXPECT_EQ(list.indexWidget(list.currentIndex()), nullptr);
}

TEST_F(TreeList, AnEditorMayStartFromAnotherValueThanItsCellShows)
{
    list.SetColumns({{"name", "Name", 0, Cell::Text}});
    TTreeNode* node = list.Add({"SCOTT.EMP"});
    // The editor starts from the part behind the dot, EMP out of SCOTT.EMP, while the cell goes on
    // showing the whole name.
    list.OnGetEditValue = [](const TTreeNode& shown, int) { return QVariant(shown.Text().section(u'.', 1)); };
    QVariant posted;
    // Keeps the value offered and then refuses it, so the node's own text stays SCOTT.EMP for the
    // second attempt.
    list.OnValidate = [&](TTreeNode&, int, QVariant& value) { return posted = value, false; };
    list.EditCell(node);
    auto* editor = qobject_cast<QLineEdit*>(list.indexWidget(list.currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "EMP");
    // Left as it started, it changes nothing.
    list.PostEditor();
    // An untouched editor must be compared with the value it started from. Compared with the cell,
    // EMP would pass for a change of SCOTT.EMP and would cut off the owner's name.
    EXPECT_FALSE(posted.isValid());
    list.EditCell(node);
    QTest::keyClicks(list.indexWidget(list.currentIndex()), "X");
    list.PostEditor();
    EXPECT_EQ(posted, "X");
}

TEST_F(TreeList, AnEditorThatWasOnlyOpenedKeepsAValueItCannotShow)
{
    list.SetColumns({{"type", "Type", 0, Cell::Combo, {"A", "B"}}, {"size", "Size", 0, Cell::Integer}});
    // Neither editor can show its value: "OTHER" is not in the combo's list, and an integer editor
    // has no sign for an empty value. Writing back what the editors display would lose both.
    const QVariantList values{"OTHER", {}};
    TTreeNode* node = list.Add(values);
    for (const int column : {0, 1}) {
        list.EditCell(node, column);
        ASSERT_NE(list.indexWidget(list.currentIndex()), nullptr);
        list.PostEditor();
    }
    EXPECT_EQ(node->Values(), values);
}

TEST_F(TreeList, TypingOnACellReplacesItsValue)
{
    list.SetColumns({{"name", "Name", 0, Cell::Text}, {"size", "Size", 0, Cell::Integer}});
    TTreeNode* node = list.Add({"FIELD1", 10});
    for (const int column : {0, 1}) {
        list.setCurrentIndex(list.IndexOf(node, column));
        // The keys go to the list and not to an editor, so the first one has to open the editor
        // and also count as input. The old value is replaced: 10 becomes 7 and not 107.
        QTest::keyClicks(&list, "7");
        ASSERT_NE(list.indexWidget(list.currentIndex()), nullptr);
        list.PostEditor();
    }
    EXPECT_EQ(node->Text(0), "7");
    EXPECT_EQ(node->Value(1).toInt(), 7);
}

TEST_F(TreeList, TypingOnAListCellChoosesTheItemThatStartsWithTheText)
{
    list.SetColumns({{"type", "Type", 0, Cell::Combo, {"BLOB", "CHAR", "NCHAR", "NUMBER", "VARCHAR2"}}});
    TTreeNode* node = list.Add({"VARCHAR2"});
    // An owner that rebuilds the grid with each value would end the search at its first letter.
    int posted = 0;
    QObject::connect(&list, &TTreeList::Edited, [&posted] { ++posted; });
    list.setCurrentIndex(list.IndexOf(node, 0));
    QTest::keyClick(&list, Qt::Key_N);
    // N alone fits NCHAR as well as NUMBER. The remaining letters go to the editor that the first
    // key opened and must extend that search; a new search for U would find nothing.
    QTest::keyClicks(list.indexWidget(list.currentIndex()), "UMBER");
    QCoreApplication::processEvents();
    // Choosing an item while typing must not post it. The value is reported once, when the editor
    // is posted.
    EXPECT_EQ(posted, 0);
    list.PostEditor();
    EXPECT_EQ(node->Text(), "NUMBER");
    EXPECT_EQ(posted, 1);
}

TEST_F(TreeList, TabGoesToTheNextEditableCell)
{
    list.SetColumns({{"a", "A", 0, Cell::Text}, {"b", "B"}, {"c", "C", 0, Cell::Text}});
    Fill("x y");
    list.EditCell(list.Node(0));
    for (const char* typed : {"1", "2"}) {
        QTest::keyClicks(list.indexWidget(list.currentIndex()), typed);
        // The first Tab goes from column a to c, since b has no editor, and the second from c to
        // column a of the next row.
        QTest::keyClick(list.indexWidget(list.currentIndex()), Qt::Key_Tab);
    }
    EXPECT_EQ(list.Node(0)->Values(), QVariantList({"1", {}, "2"}));
    EXPECT_EQ(list.currentIndex(), list.IndexOf(list.Node(1), 0));
    // The check does not depend on whether Tab opened an editor in the new cell: the key goes to
    // the editor if there is one and otherwise to the list.
    QWidget* editor = list.indexWidget(list.currentIndex());
    QTest::keyClick(editor ? editor : &list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(list.currentIndex(), list.IndexOf(list.Node(0), 2));
}

TEST_F(TreeList, TheArrowsPassOverCellsThatCannotBeEditedAndAReadOnlyColumnIsNotEdited)
{
    list.SetColumns(
        {{"a", "A", 0, Cell::Text}, {"b", "B"}, {"c", "C", 0, Cell::Text, {}, {}, true}, {"d", "D", 0, Cell::Text}});
    Fill("x y");
    // Column c has a text editor, but the last field of its specification makes it read-only. The
    // arrow therefore goes from column 0 to 3 and back, past b and c.
    EXPECT_FALSE(list.CanEdit(*list.Node(0), 2));
    list.SetFocusedNode(list.Node(0), 0);
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(list.currentIndex(), list.IndexOf(list.Node(0), 3));
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_EQ(list.currentIndex(), list.IndexOf(list.Node(0), 0));
}

TEST_F(TreeList, EnterActivatesTheNodeWhereSomeoneListensAndPassesOverAHiddenColumnInTheRow)
{
    list.SetColumns({{"a", "A", 0, Cell::Text}, {"b", "B", 0, Cell::Text}, {"c", "C", 0, Cell::Text}});
    Fill("x y");
    std::vector<TTreeNode*> activated;
    QObject::connect(&list, &TTreeList::NodeActivated, [&](TTreeNode* node) { activated.push_back(node); });
    list.SetFocusedNode(list.Node(1), 0);
    // The cell could be edited, but with a listener connected and cell movement off, Enter
    // activates the node.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(activated, std::vector<TTreeNode*>{list.Node(1)});

    list.SetEnterMovesToNextCell(true);
    list.Column(1).SetVisible(false);
    list.SetFocusedNode(list.Node(0), 0);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.currentIndex(), list.IndexOf(list.Node(0), 2));
    // Once Enter moves between cells it no longer activates, so only the first press was counted.
    EXPECT_EQ(activated.size(), 1U);
}

TEST_F(TreeList, EnterCanGoFromCellToCellAsInASheet)
{
    list.SetColumns({{"k", "K"}, {"a", "A", 0, Cell::Text}, {"b", "B", 0, Cell::Text}});
    Fill("x y");
    list.SetEnterMovesToNextCell(true);
    int activated = 0;
    QObject::connect(&list, &TTreeList::NodeActivated, [&] { ++activated; });
    list.EditCell(list.Node(0), 1);
    QTest::keyClicks(list.indexWidget(list.currentIndex()), "1");
    QTest::keyClick(list.indexWidget(list.currentIndex()), Qt::Key_Return);
    // Lets pending events run before the posted value and the new position are read.
    QApplication::processEvents();
    EXPECT_EQ(list.Node(0)->Text(1), "1");
    EXPECT_EQ(list.currentIndex(), list.IndexOf(list.Node(0), 2));
    // From the last column to the first cell of the next row that can be edited.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.currentIndex(), list.IndexOf(list.Node(1), 1));
    EXPECT_EQ(activated, 0);
    list.SetFocusedNode(list.Node(1), 2);
    QTest::keyClick(&list, Qt::Key_Return);
    // In the last cell of the last row there is nowhere further to go, so the position stays.
    EXPECT_EQ(list.currentIndex(), list.IndexOf(list.Node(1), 2));
    // A hidden column is passed over.
    list.Column(1).SetVisible(false);
    list.SetFocusedNode(list.Node(0), 2);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.currentIndex(), list.IndexOf(list.Node(1), 2));
}

TEST_F(TreeList, ContextMenuActsOnTheRowWhereItWasOpened)
{
    Fill("a b c");
    QString subject;
    QObject::connect(&list, &TTreeView::ContextPopup, [&] { subject = GetSelectedNodesText(list); });
    // A click inside the selection keeps all of it, a click on another row selects just that row,
    // and a click below the rows selects nothing. In the last case NodeAt gives null, and the
    // focus has to be gone too.
    for (const auto& [position, expected] :
         {std::pair{Centre(list.Node(1)), "a,b"}, {Centre(list.Node(2)), "c"}, {QPoint(50, 250), ""}}) {
        // Restores the selection of a and b, since the previous round may have changed it.
        list.SetSelectedNodes({list.Node(0), list.Node(1)});
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, position);
        QApplication::sendEvent(list.viewport(), &event);
        EXPECT_EQ(subject, expected);
        EXPECT_EQ(list.FocusedNode(), list.NodeAt(position));
    }
}

TEST_F(TreeList, StoresOnlyTheWidthsThatTheUserChose)
{
    list.SetColumns({{"name", "Name"}, {"size", "Size", 70}});
    EXPECT_EQ(list.columnWidth(0) + list.columnWidth(1), list.viewport()->width());
    // The widths so far come from the specification and from filling the viewport, so there is
    // nothing to store.
    EXPECT_EQ(list.ColumnWidths(), "");
    list.setColumnWidth(1, 123);
    TTreeList other;
    // The widths arrive before the columns and must wait for them. An entry for an unknown column
    // and one without a value are passed over.
    other.SetColumnWidths(list.ColumnWidths() + ";gone=5;junk");
    other.SetColumns({{"size", "Size", 70}, {"name", "Name"}});
    // Widths are kept by column name. The chosen 123 belonged to column 1 of the first list and
    // reappears at column 0 here, where "size" now stands.
    EXPECT_EQ(other.columnWidth(0), 123);
}

TEST_F(TreeList, AFixedFirstColumnStaysInSightWhenTheOthersAreScrolled)
{
    std::vector<TColumnSpec> columns{{"tlcName", "Name", 120}};
    // With the first column the widths add up to 120 + 6 * 150 = 1020, about twice the width of
    // the list, so there is enough to scroll.
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        columns.push_back({name, name, 150});
    list.SetColumns(columns);
    list.SetFixedFirstColumn(true);
    TTreeNode* group = list.Add({"Users"});
    TTreeNode* scott = group->Add({"SCOTT", "1", "2", "3", "4", "5", "6"});
    TTreeNode* hr = group->Add({"HR"});
    list.expandAll();
    // The focus rests on another row, so the row of SCOTT is pictured without it, and the click
    // further down has a focus to change.
    list.SetFocusedNode(hr);
    const QRect row = list.visualRect(list.IndexOf(scott, 0));
    // Only 100 pixels wide, so it stays inside the fixed column of 120 and does not include its
    // right edge.
    const QRect strip(0, row.top(), 100, row.height());
    const auto shown = [&] { return list.viewport()->grab(strip).toImage(); };
    const auto header = [&] { return list.header()->viewport()->grab({0, 0, 100, list.header()->height()}).toImage(); };
    const QImage unscrolled = shown(), unscrolledHeader = header();

    list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
    ASSERT_GT(list.horizontalScrollBar()->value(), 120);
    EXPECT_EQ(shown(), unscrolled);
    EXPECT_EQ(header(), unscrolledHeader);
    const QPoint left(5, row.center().y());
    // Finding a cell by its position must agree with the painting: the left edge belongs to column
    // 0 however far the others are scrolled.
    EXPECT_EQ(list.indexAt(left), list.IndexOf(scott, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, left);
    EXPECT_EQ(list.FocusedNode(), scott);
    list.scrollTo(list.IndexOf(scott, 1));
    // Scrolling to column 1 has to stop where the fixed column ends. At position 0 the cell would
    // lie hidden beneath it.
    EXPECT_EQ(list.columnViewportPosition(1), list.columnWidth(0));

    // The scrollTo above moved the view back, so it is scrolled to the end again before the column
    // is released.
    list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
    list.SetFixedFirstColumn(false);
    EXPECT_NE(list.indexAt(left).column(), 0);
    EXPECT_NE(shown(), unscrolled);
    EXPECT_NE(header(), unscrolledHeader);
}

TEST_F(TreeList, IsSearchedFromTheFocusedNodeIntoClosedBranches)
{
    TTreeNode* first = list.Add({"EMP"});
    TTreeNode* second = list.Add({"EMP folder"})->Add({"OLD_EMP"});
    TTreeSearch search(list);
    // Lets only nodes without children count as finds. "EMP folder" contains the text too but is
    // passed over, and the search goes on inside it.
    search.CanFind = [](const TTreeNode& node) { return !node.HasChildren(); };
    ASSERT_TRUE(search.Engine.Search({.FindText = "emp"}));
    EXPECT_EQ(list.FocusedNode(), first);
    ASSERT_TRUE(search.Engine.FindNext());
    EXPECT_EQ(list.FocusedNode(), second);
    // The second find lies in a closed branch, which has to open so that the focused node can be
    // seen.
    EXPECT_TRUE(list.IsExpanded(second->Parent()));
}

TEST_F(TreeList, IsNotSearchedInHiddenNodes)
{
    TTreeNode* hidden = list.Add({"EMP"});
    // A shown child of a hidden node is hidden with it.
    hidden->Add({"EMP_CHILD"});
    TTreeNode* shown = list.Add({"OLD_EMP"});
    list.SetNodeVisible(hidden, false);
    TTreeSearch search(list);
    // Both "EMP" and "EMP_CHILD" would match earlier, but one is hidden and the other lies below
    // it.
    ASSERT_TRUE(search.Engine.Search({.FindText = "emp"}));
    EXPECT_EQ(list.FocusedNode(), shown);
}

TEST_F(TreeList, SearchesTheTextThatTheFirstColumnHoldsNow)
{
    const QString longName = "A_NAME_THAT_IS_LONGER_THAN_MOST_OF_THE_OTHERS";
    TTreeNode* node = list.Add({"EMP", "DEPT"});
    const auto contains = [&](const QString& part, int column = 0) {
        return node->TextContains(part, Qt::CaseInsensitive, column);
    };
    EXPECT_TRUE(contains("em"));
    EXPECT_FALSE(contains("dept"));
    EXPECT_TRUE(contains("dept", 1));
    EXPECT_FALSE(node->TextContains(u"em", Qt::CaseSensitive));

    // Whatever the search keeps of a text has to be renewed by each way of changing it: SetText
    // here, then SetValue with a number, then SetValues.
    node->SetText(longName);
    EXPECT_FALSE(contains("emp"));
    EXPECT_TRUE(contains("most_of"));
    // Asks for the last three letters, which would be missing if only the beginning of a long text
    // were searched.
    EXPECT_TRUE(contains(longName.right(3)));
    node->SetValue(0, 12345);
    EXPECT_TRUE(contains("234"));
    node->SetValues({"SALGRADE"});
    EXPECT_TRUE(contains("grade"));
    // The new list of values is shorter, so the old text of column 1 has to be gone with it.
    EXPECT_FALSE(contains("dept", 1));
    node->SetValue(1, "BONUS");
    // A change in column 1 must not disturb what is searched for column 0.
    EXPECT_TRUE(contains("sal"));
    EXPECT_FALSE(contains("bonus"));
    EXPECT_TRUE(contains(""));
    EXPECT_FALSE(list.Add({})->TextContains(u"x", Qt::CaseInsensitive));
}

TEST_F(TreeList, KeepsTheValuesAsTheyWereGivenWhateverTheirCount)
{
    TTreeNode* node = list.Add({});
    EXPECT_EQ(node->Values(), QVariantList());
    node->SetValues({QVariant()});
    EXPECT_EQ(node->Values(), QVariantList({QVariant()})) << "one empty value is not none";
    // Writing beyond the end lengthens the list: column 1 is filled with an empty value and the
    // count becomes three.
    node->SetValue(2, 7);
    EXPECT_EQ(node->Values(), QVariantList({{}, {}, 7}));
    node->SetValues({"EMP", "DEPT", "BONUS"});
    // Going from three values to one must not leave the old second and third behind.
    node->SetValues({"SALGRADE"});
    EXPECT_EQ(node->Values(), QVariantList({"SALGRADE"}));
    EXPECT_EQ(node->Value(1), QVariant());
    // A column outside the values, negative ones included, reads as an empty value.
    EXPECT_EQ(node->Value(-1), QVariant());
    node->SetValues({});
    EXPECT_EQ(node->Values(), QVariantList());
    node->SetValue(1, "DEPT");
    EXPECT_EQ(node->Values(), QVariantList({{}, "DEPT"}));

    TTreeNode* single = list.Root().InsertValue(0, 42, ObjectKind::Table);
    EXPECT_EQ(list.Node(0), single);
    EXPECT_EQ(single->Values(), QVariantList{QVariant(42)});
    EXPECT_EQ(single->Text(), "42");
    // Image falls back to the picture of the kind, while OwnImage tells only of a picture set on
    // the node itself.
    EXPECT_FALSE(single->Image().isNull()) << "the picture of its kind";
    EXPECT_TRUE(single->OwnImage().isNull());
}

TEST_F(TreeList, FindsTheChildToSearchEitherWayAndPassesNoBranch)
{
    // The double space makes child 2 an empty text. The children are 0 EMP, 1 DEPT, 2 empty, 3
    // BONUS, 4 SALGRADE, 5 EMP_HIST, 6 1234 and 7 PROJ.
    Fill("EMP DEPT  BONUS SALGRADE EMP_HIST 1234 PROJ");
    list.Node(6)->SetValue(0, 5678);
    list.Node(4)->Add({"inner"});
    // So many that a search reads the copy of the texts.
    constexpr int Count = 300;
    while (list.Count() < Count)
        list.Add({"X"});
    const TTreeNode& root = list.Root();
    // The range stops at 5, just short of the branch at 4. One step further and the branch would
    // be the answer.
    ASSERT_EQ(root.FindChildForSearch(Count - 1, 5, u"none", Qt::CaseInsensitive), -1);
    // The search runs from From to To, both included, in either direction. It stops at the first
    // child that contains the text or that has children, since a match may lie inside. So "emp"
    // from 1 to 7 gives the branch 4 and not 5. An end outside the children gives -1, and "PDEPT"
    // must not be found across the border between EMP and DEPT.
    const struct {
        int From, To;
        const char* Part;
        int Found;
    } cases[] = {
        {0, 7, "emp", 0},       {1, 7, "emp", 4},   {1, 3, "emp", -1},   {5, 7, "emp", 5},      {7, 0, "emp", 5},
        {3, 0, "emp", 0},       {1, 3, "tb", -1},   {0, 3, "PDEPT", -1}, {3, 0, "PDEPT", -1},   {0, 7, "grade", 4},
        {5, 7, "67", 6},        {5, 7, "1234", -1}, {7, 5, "", 7},       {Count, 0, "emp", -1}, {0, Count, "emp", -1},
        {0, 7, "SALGRADEX", 4}, {7, 0, "hist", 5},  {7, 0, "dept", 4},
    };
    for (const auto& [from, to, part, found] : cases)
        EXPECT_EQ(root.FindChildForSearch(from, to, QString(part), Qt::CaseInsensitive), found)
            << from << " " << to << " " << part;
    EXPECT_EQ(root.FindChildForSearch(0, 3, u"Emp", Qt::CaseSensitive), -1);

    // What was read stays true through changes of the children and their texts.
    list.Node(2)->SetText("TEMP");
    // Child 2 was empty before and now reads TEMP, so it is found ahead of the branch at 4.
    EXPECT_EQ(root.FindChildForSearch(1, 7, u"emp", Qt::CaseInsensitive), 2);
    list.Node(3)->Add({"inner"});
    EXPECT_EQ(root.FindChildForSearch(7, 0, u"none", Qt::CaseInsensitive), 4);
    // BONUS has become a branch, so from 2 onwards it stops the search at 3. Coming from behind,
    // SALGRADE at 4 was still met first.
    EXPECT_EQ(root.FindChildForSearch(2, 7, u"none", Qt::CaseInsensitive), 3);
    list.Node(3)->DeleteChildren();
    list.Node(4)->Delete();
    // BONUS is no branch any more and SALGRADE is gone, so EMP_HIST has moved from 5 to 4.
    EXPECT_EQ(root.FindChildForSearch(3, 6, u"emp", Qt::CaseInsensitive), 4);
    list.Root().Insert(3, {"EMPTY"});
    EXPECT_EQ(root.FindChildForSearch(1, 6, u"empt", Qt::CaseInsensitive), 3);
    list.Node(0)->MoveTo(nullptr);
    // EMP went to the end of the list, which puts DEPT at 0 and TEMP at 1.
    EXPECT_EQ(root.FindChildForSearch(0, 6, u"emp", Qt::CaseInsensitive), 1);
    list.Node(1)->SetValues({"DEPT"});
    list.Root().SortChildren([](const TTreeNode& a, const TTreeNode& b) { return a.Text() < b.Text(); });
    EXPECT_EQ(list.Texts().first(8),
              (QStringList{"5678", "BONUS", "DEPT", "DEPT", "EMP", "EMPTY", "EMP_HIST", "PROJ"}));
    // After the sorting EMP, EMPTY and EMP_HIST stand at 4, 5 and 6, so the two directions meet
    // different ones first.
    EXPECT_EQ(root.FindChildForSearch(7, 0, u"emp", Qt::CaseInsensitive), 6);
    EXPECT_EQ(root.FindChildForSearch(0, 7, u"emp", Qt::CaseInsensitive), 4);
    EXPECT_EQ(root.FindChildForSearch(5, 0, u"hist", Qt::CaseInsensitive), -1);
}

TEST_F(TreeList, FindsTheChildToSearchAmongManyBackward)
{
    {
        const TUpdateLock lock(list);
        // The texts run from T0000 to T0999, so the number in a text equals the child's index.
        for (int i = 0; i < 1000; ++i)
            list.Add({QString("T%1").arg(i, 4, 10, QChar('0'))});
    }
    const TTreeNode& root = list.Root();
    // Texts that run into each other give no find.
    EXPECT_EQ(root.FindChildForSearch(999, 0, u"9T", Qt::CaseInsensitive), -1);
    // T0009 followed by T0010 would contain "9T" if the texts were searched without a border
    // between them.
    EXPECT_EQ(root.FindChildForSearch(0, 999, u"9T", Qt::CaseInsensitive), -1);
    EXPECT_EQ(root.FindChildForSearch(999, 0, u"t0001", Qt::CaseInsensitive), 1);
    // From the end, T0900 is the first text with two zeros side by side.
    EXPECT_EQ(root.FindChildForSearch(999, 0, u"00", Qt::CaseInsensitive), 900);
    EXPECT_EQ(root.FindChildForSearch(899, 0, u"9", Qt::CaseInsensitive), 899);
    EXPECT_EQ(root.FindChildForSearch(100, 999, u"T07", Qt::CaseInsensitive), 700);
    list.Node(500)->Add({"inner"});
    // The branch at 500 now lies on the way and stops the search. Starting below it, the same text
    // is found at 1 again.
    EXPECT_EQ(root.FindChildForSearch(999, 0, u"t0001", Qt::CaseInsensitive), 500);
    EXPECT_EQ(root.FindChildForSearch(499, 0, u"t0001", Qt::CaseInsensitive), 1);
}

TEST_F(TreeList, GivesTheNodesOfAnEmptiedListAndOfAnEmptiedBranchToNewOnes)
{
    // Later rounds build on whatever the clearing left behind, so a leftover link or text from an
    // earlier round would show up in them.
    for (int round = 0; round < 3; ++round) {
        TTreeNode* folder = list.Add({"folder"});
        for (int i = 0; i < 1000; ++i)
            folder->Add({QString::number(i)})->Add({"below"});
        // The condition must see each node's index from before the deletion. Then 0, 3, up to 999
        // go, 334 in all, and 666 remain with "1" in front. Indexes that shifted during the
        // deletion would pick other nodes.
        folder->DeleteChildrenIf([](const TTreeNode& node) { return node.Index() % 3 == 0; });
        EXPECT_EQ(folder->Count(), 666);
        EXPECT_EQ(folder->Child(0)->Text(), "1");
        // Closing the gaps must keep the links between a moved-up child and its own children true.
        EXPECT_EQ(folder->Child(0)->Child(0)->Parent(), folder->Child(0));
        folder->DeleteChildren();
        folder->Add({"again"});
        EXPECT_EQ(Outline(list.Root()), "folder(again)");
        list.Clear();
    }
}

/// A list that mirrors the children of the source's node "a", which lies below "r" beside "b".
class TreeListMirror : public testing::Test {
public:
    TreeListMirror()
    {
        for (TTreeList* each : {&source, &mirror}) {
            each->SetMultiSelect(true);
            each->resize(300, 300);
            each->show();
        }
        r = source.Add({"r"});
        a = r->Add({"a"});
        for (const char* text : {"a1", "a2", "a3"})
            a->Add({text}, ObjectKind::Table, std::string(text) + " data");
        // A grandchild that the mirror must not show, as it lists one level only.
        a->Child(1)->Add({"x"});
        b = r->Add({"b"});
        b->Add({"b1"});
        // The columns have to come before the call of Mirror, because giving the list columns of
        // its own ends the mirroring.
        mirror.SetColumns({{"tlcName", "Name"}});
        mirror.Mirror(*a);
    }

    // Reads through the model's indexes, so it tells what has been announced to the view, while
    // Outline tells what the tree holds.
    QString Shown()
    {
        QStringList texts;
        QAbstractItemModel& model = *mirror.model();
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, 0).data().toString());
        return texts.join(' ');
    }

    /// A case of a table: a change made to the lists, and what the mirror shows after it.
    struct TChange {
        const char* Change;
        // Takes the fixture as its argument, so the cases need no captures and see the nodes as
        // they are when the case runs.
        std::function<void(TreeListMirror&)> Make;
        const char* Shown = "";
    };

    // Stands before the mirror and is therefore destroyed after it, so the mirrored nodes outlive
    // the list that shows them at the end of a test.
    TTreeList source;
    TTreeList mirror;
    QAbstractItemModelTester tester{mirror.model(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    TTreeNode* r;
    TTreeNode* a;
    TTreeNode* b;
};

TEST_F(TreeListMirror, ShowsTheVeryChildrenOfTheNodeWithoutTheirOwn)
{
    EXPECT_EQ(Shown(), "a1 a2 a3");
    EXPECT_EQ(mirror.Count(), 3);
    // These are the same node pointers and not copies, so data and pictures come straight from the
    // source.
    EXPECT_EQ(mirror.Nodes(), a->Children());
    EXPECT_EQ(mirror.AllNodes(), a->Children());
    EXPECT_EQ(*mirror.Node(2)->DataAs<std::string>(), "a3 data");
    EXPECT_EQ(mirror.model()->index(1, 0).data(Qt::DecorationRole).isValid(), true);
    EXPECT_EQ(mirror.model()->headerData(0, Qt::Horizontal).toString(), "Name");
    const QModelIndex a2 = mirror.IndexOf(a->Child(1));
    EXPECT_EQ(a2.row(), 1);
    EXPECT_FALSE(a2.parent().isValid());
    // In the source a2 has the child x, but in the mirror it is a leaf and has no rows.
    EXPECT_FALSE(mirror.model()->hasChildren(a2));
    EXPECT_EQ(mirror.model()->rowCount(a2), 0);
    // The mirrored node itself, its sibling, its parent and a grandchild have no place in the
    // mirror and must give an invalid index.
    for (const TTreeNode* outside : {a, b, r, a->Child(1)->Child(0)})
        EXPECT_FALSE(mirror.IndexOf(outside).isValid()) << outside->Text();
    EXPECT_EQ(mirror.FindNode([](const TTreeNode& node) { return node.Text() == "x" || node.Text() == "a3"; }),
              a->Child(2));
    EXPECT_TRUE(mirror.IsNodeVisible(a->Child(0)));

    const TTreeNode* styled = nullptr;
    mirror.OnGetCellStyle = [&](const TTreeNode& node, int, TCellStyle& style) {
        styled = &node;
        EXPECT_EQ(style.Text, node.Text());
    };
    // Painting calls the style handler with the source's own nodes, and the last one painted is
    // a3.
    mirror.grab();
    EXPECT_EQ(styled, a->Child(2));
}

TEST_F(TreeListMirror, FollowsTheChangesOfTheChildrenAndKeepsItsSelectionOnTheirNodes)
{
    const TChange cases[] = {
        {"insert", [](auto& t) { t.a->Insert(0, {"new"}); }, "new a1 a2 a3"},
        {"append in an update",
         [](auto& t) {
             const TUpdateLock lock(t.source);
             t.a->Add({"z1"});
             t.a->Add({"z2"});
             EXPECT_EQ(t.Shown(), "a1 a2 a3") << "until the update ends";
         },
         "a1 a2 a3 z1 z2"},
        {"delete", [](auto& t) { t.a->Child(0)->Delete(); }, "a2 a3"},
        {"delete scattered", [](auto& t) { t.a->DeleteChildrenIf([](const auto& n) { return n.Index() != 1; }); },
         "a2"},
        {"move among", [](auto& t) { t.a->Child(2)->MoveTo(t.a, 0); }, "a3 a1 a2"},
        {"move in", [](auto& t) { t.b->Child(0)->MoveTo(t.a, 1); }, "a1 b1 a2 a3"},
        {"move out", [](auto& t) { t.a->Child(0)->MoveTo(t.b); }, "a2 a3"},
        {"move the node", [](auto& t) { t.a->MoveTo(nullptr); }, "a1 a2 a3"},
        {"sort", [](auto& t) { t.a->SortChildren([](const auto& x, const auto& y) { return x.Text() > y.Text(); }); },
         "a3 a2 a1"},
        {"text", [](auto& t) { t.a->Child(2)->SetText("A3"); }, "a1 a2 A3"},
        {"reset",
         [](auto& t) {
             t.source.SetColumns({{"tlcName", "Name"}});
         },
         "a1 a2 a3"},
        {"below a child", [](auto& t) { t.a->Child(1)->Add({"y"}); }, "a1 a2 a3"},
        {"elsewhere", [](auto& t) { t.b->DeleteChildren(); }, "a1 a2 a3"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Change);
        // Brings the tree back to the same start for each case. One case moves a to the top level,
        // and others change the children of a or b.
        a->MoveTo(r, 0);
        a->DeleteChildren();
        b->DeleteChildren();
        for (const char* text : {"a1", "a2", "a3"})
            a->Add({text});
        b->Add({"b1"});
        mirror.Mirror(*a);
        TTreeNode* a2 = a->Child(1);
        mirror.SetSelectedNodes({a2});
        QList<int> changedRows;
        const QMetaObject::Connection counting =
            QObject::connect(mirror.model(), &QAbstractItemModel::dataChanged,
                             [&](const QModelIndex& top) { changedRows.append(top.row()); });

        // The selection has to follow the node: after "insert" a2 stands in row 2 instead of 1 and
        // must still be the selected one.
        each.Make(*this);
        QObject::disconnect(counting);
        EXPECT_EQ(Shown(), each.Shown);
        EXPECT_EQ(mirror.Texts(), QString(each.Shown).split(' '));
        const bool kept = a2->Parent() == a;
        EXPECT_EQ(mirror.SelectedNodes(), kept ? TTreeNode::List{a2} : TTreeNode::List{});
        // The view has heard of every row: it lays out the last one where the mouse finds it.
        const QModelIndex last = mirror.IndexOf(mirror.Node(mirror.Count() - 1));
        EXPECT_EQ(mirror.indexAt(mirror.visualRect(last).center()), last);
        // A changed text is reported once and for its own row. The other cases do not check this
        // signal.
        if (QString(each.Change) == "text")
            EXPECT_EQ(changedRows, QList<int>{2});
    }
}

TEST_F(TreeListMirror, StartedWithinAnUpdateShowsTheAppendedChildrenAsTheyAreAnnounced)
{
    int reports = 0;
    QObject::connect(&mirror, &TTreeList::SelectionChanged, [&] { ++reports; });
    {
        const TUpdateLock lock(source);
        a->Add({"a4"});
        // At this moment a4 is in the tree but not announced, so the mirror starts with three
        // rows.
        mirror.Mirror(*a);
        EXPECT_EQ(Shown(), "a1 a2 a3");
        TTreeNode* a5 = a->Add({"a5"});
        // The view can select only rows it knows. This call therefore makes the waiting a4 and a5
        // known at once, while the later a6 waits for the end of the update.
        mirror.SetSelectedNodes({a5});
        EXPECT_EQ(Shown(), "a1 a2 a3 a4 a5") << "a node handed to the view is announced";
        EXPECT_EQ(reports, 0) << "not within the update";
        a->Add({"a6"});
    }
    EXPECT_EQ(Shown(), "a1 a2 a3 a4 a5 a6");
    // The change of selection is held back during the update and then reported a single time.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(GetSelectedNodesText(mirror), "a5");
}

TEST_F(TreeListMirror, EndsEmptyWhenTheNodeGoesAndHearsNoMoreOfItsList)
{
    const TChange cases[] = {
        {"the node", [](auto& t) { t.a->Delete(); }},
        {"an ancestor", [](auto& t) { t.r->Delete(); }},
        {"the node in an update",
         [](auto& t) {
             const TUpdateLock lock(t.source);
             t.a->Child(0)->Delete();
             t.r->DeleteChildrenIf([](const auto& n) { return n.Text() == "a"; });
         }},
        {"the list cleared", [](auto& t) { t.source.Clear(); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Change);
        source.Clear();
        r = source.Add({"r"});
        a = r->Add({"a"});
        a->Add({"a1"});
        a->Add({"a2"});
        b = r->Add({"b"});
        mirror.Mirror(*a);
        mirror.SetFocusedNode(a->Child(1));
        QList<const TTreeNode*> focused;
        const QMetaObject::Connection following =
            QObject::connect(&mirror, &TTreeList::FocusedNodeChanged, [&](const TTreeNode* node) {
                // The receiver must hear of the lost focus only after the source's update is over,
                // when the tree can be read again.
                EXPECT_FALSE(static_cast<TTreeModel*>(source.model())->IsUpdating());
                focused.append(node);
            });
        each.Make(*this);
        QObject::disconnect(following);
        EXPECT_FALSE(mirror.IsMirror());
        EXPECT_EQ(Shown(), "");
        EXPECT_EQ(mirror.Count(), 0);
        EXPECT_EQ(mirror.FocusedNode(), nullptr);
        EXPECT_TRUE(mirror.SelectedNodes().empty());
        // Losing the node is told once, with null, even where several deletions take place in one
        // update.
        EXPECT_EQ(focused, QList<const TTreeNode*>{nullptr});
        // What follows in the source list no longer reaches the mirror.
        source.Add({"later"})->Add({"later1"});
        EXPECT_EQ(mirror.Count(), 0);
        // Painting after the end would reach a deleted node if the view still held on to one.
        mirror.grab();
    }

    a = source.Add({"again"});
    a->Add({"again1"});
    mirror.Mirror(*a);
    {
        // This list dies at the closing brace while it is being mirrored, so its destruction has
        // to end the mirroring as well.
        const auto gone = std::make_unique<TTreeList>();
        gone->Add({"other"})->Add({"other1"});
        mirror.Mirror(*gone->Node(0));
        EXPECT_EQ(Shown(), "other1");
    }
    EXPECT_FALSE(mirror.IsMirror());
    EXPECT_EQ(Shown(), "");
    // The mirror left this node when it turned to the other list, so a child added here must not
    // reach it.
    a->Add({"again2"});
    EXPECT_EQ(a->Count(), 2);
}

TEST_F(TreeListMirror, EndsWhenTheListGetsNodesOrColumnsOfItsOwn)
{
    const TChange cases[] = {
        {"add", [](auto& t) { t.mirror.Add({"own"}); }, "own"},
        {"add to the root", [](auto& t) { t.mirror.Root().Add({"own"}); }, "own"},
        {"clear", [](auto& t) { t.mirror.Clear(); }},
        {"columns",
         [](auto& t) {
             t.mirror.SetColumns({{"tlcOther", "Other"}});
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Change);
        mirror.Mirror(*a);
        mirror.SetSelectedNodes({a->Child(0)});
        each.Make(*this);
        EXPECT_FALSE(mirror.IsMirror());
        EXPECT_EQ(Shown(), each.Shown);
        // Adding to the mirror or clearing it must leave the mirrored children in the source
        // untouched.
        EXPECT_EQ(Outline(*a), "a1 a2(x) a3");
        a->Add({"a4"});
        EXPECT_EQ(Shown(), each.Shown);
        // Takes a4 away again, so the next case starts from a1 a2 a3.
        a->Child(3)->Delete();
        mirror.Clear();
    }
}

TEST_F(TreeListMirror, DragsAndActivatesTheNodesOfTheSource)
{
    mirror.setDragEnabled(true);
    mirror.SetSelectedNodes({a->Child(0), a->Child(2)});
    EXPECT_EQ(GetSelectedNodesText(mirror), "a1,a3");
    // The caller owns the drag data, hence the unique_ptr.
    const std::unique_ptr<QMimeData> dragged(mirror.CreateDragData());
    EXPECT_EQ(dragged->text(), "a1,a3");
    TTreeNode* activated = nullptr;
    QObject::connect(&mirror, &TTreeList::NodeActivated, [&](TTreeNode* node) { activated = node; });
    const QPoint place = mirror.visualRect(mirror.IndexOf(a->Child(1))).center();
    QTest::mouseDClick(mirror.viewport(), Qt::LeftButton, {}, place);
    EXPECT_EQ(activated, a->Child(1));
}

TEST_F(TreeList, AClickReplacesTheSelectionAndAControlClickAddsToIt)
{
    Fill("a b c");
    const auto selected = [&] {
        QStringList texts;
        for (const TTreeNode* node : list.SelectedNodes())
            texts.append(node->Text());
        // Sorted by text, so the checks do not depend on the order in which the selection is
        // returned.
        texts.sort();
        return texts.join(' ');
    };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(list.Node(0)));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(list.Node(1)));
    EXPECT_EQ(selected(), "b");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, Centre(list.Node(2)));
    EXPECT_EQ(selected(), "b c");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(list.Node(0)));
    EXPECT_EQ(selected(), "a");
}

TEST(LargeTreeList, FillsSortsSelectsAndThinsOutAHundredThousandRows)
{
    constexpr int Rows = 100000;
    TTreeList list;
    list.SetMultiSelect(true);
    list.show();
    int painted = 0;
    list.OnGetCellStyle = [&](const TTreeNode&, int, TCellStyle&) { ++painted; };
    {
        const TUpdateLock lock(list);
        // Adds the values from 100000 down to 1, so the sorting has to reverse the whole list.
        for (int row = Rows; row > 0; --row)
            list.Add({row}, ObjectKind::Table);
    }
    list.SortBy(0);
    // After sorting, index 0 holds 1, so the even indexes hold the odd values. The 50000 even
    // values remain, the last of them 100000.
    list.Root().DeleteChildrenIf([](const TTreeNode& node) { return node.Index() % 2 == 0; });
    list.selectAll();
    list.grab();
    EXPECT_EQ(list.SelectionCount(), Rows / 2);
    EXPECT_EQ(list.SelectedNodes().back()->Value(), Rows);
    // The style handler may run only for about as many rows as fit in sight. Fewer than 1000 calls
    // show that the painting does not go through the whole list.
    EXPECT_LT(painted, Rows / 100);
}

TEST_F(TreeList, ACascadingTickAndUntickReachEveryDescendantAndTheAncestorsFollow)
{
    list.SetCheckBoxes(CheckBoxes::Cascading);
    TTreeNode* top = list.Add({"top"});
    TTreeNode* branch = top->Add({"branch"});
    TTreeNode* leaf1 = branch->Add({"leaf1"});
    TTreeNode* leaf2 = branch->Add({"leaf2"});
    TTreeNode* other = top->Add({"other"});
    // Lists only fully checked nodes, in tree order. A partly checked parent is left out, as after
    // the untick of branch, when "other" stands alone.
    const auto ticked = [&] {
        QStringList texts;
        for (const TTreeNode* node : list.CheckedNodes())
            texts.append(node->Text());
        return texts.join(' ');
    };
    struct TStep {
        TTreeNode* Clicked;
        const char* Ticked;
        Qt::CheckState Top;
    };
    // The steps build on each other. A click on a fully checked node clears it and all below, and
    // a click on a partly checked or clear one ticks them all. Parents then follow from their
    // children: ticking leaf1 makes branch partial, and leaf2 completes branch but not yet top.
    for (const auto& [clicked, expected, topState] : {TStep{top, "top branch leaf1 leaf2 other", Qt::Checked},
                                                      {branch, "other", Qt::PartiallyChecked},
                                                      {top, "top branch leaf1 leaf2 other", Qt::Checked},
                                                      {top, "", Qt::Unchecked},
                                                      // Ticked and unticked from below, one leaf at a time.
                                                      {leaf1, "leaf1", Qt::PartiallyChecked},
                                                      {leaf2, "branch leaf1 leaf2", Qt::PartiallyChecked},
                                                      {other, "top branch leaf1 leaf2 other", Qt::Checked},
                                                      {other, "branch leaf1 leaf2", Qt::PartiallyChecked},
                                                      {leaf1, "leaf2", Qt::PartiallyChecked},
                                                      {leaf2, "", Qt::Unchecked}}) {
        list.ToggleCheck(*clicked);
        EXPECT_EQ(ticked(), expected) << "after a click on " << clicked->Text();
        EXPECT_EQ(top->CheckState(), topState) << "after a click on " << clicked->Text();
    }
}

TEST_F(TreeList, AClickOnAHeadingSortsByItsColumnAndTheNextClickTurnsTheOrder)
{
    list.SetColumns({{"name", "Name"}, {"size", "Size"}});
    list.SetSortable(true);
    TTreeNode* pair = list.Add({"p", 5});
    pair->Add({"y", 2});
    pair->Add({"x", 1});
    list.Add({"b", 10});
    list.Add({"a", 100});
    const auto click = [&](int column) {
        // A point inside the section, in the coordinates of the header's viewport, which receives
        // the click.
        const QPoint heading(list.header()->sectionViewportPosition(column) + 5, list.header()->height() / 2);
        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, heading);
    };
    // The first click on another column starts ascending, and a repeated one turns the order.
    // Sizes 5, 10, 100 give p b a, and the children of p are sorted by the same column. The last
    // click shows that column 1 starts ascending again.
    for (const auto& [column, outline] :
         {std::pair{1, "p(x y) b a"}, {1, "a b p(y x)"}, {0, "a b p(x y)"}, {0, "p(y x) b a"}, {1, "p(x y) b a"}}) {
        click(column);
        EXPECT_EQ(Outline(list.Root()), outline) << "column " << column;
    }
}

TEST_F(TreeList, AnOrderOfItsOwnSortsBothWays)
{
    list.SetColumns({{"name", "Name"}});
    list.SetSortable(true);
    // By length, then by text.
    list.OnCompare = [](const TTreeNode& a, const TTreeNode& b, int column) {
        const QString first = a.Text(column), second = b.Text(column);
        return std::pair(first.size(), first) < std::pair(second.size(), second);
    };
    for (const char* name : {"ccc", "b", "aa", "a"})
        list.Add({name});
    const auto click = [&] {
        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, QPoint(5, list.header()->height() / 2));
    };
    click();
    EXPECT_EQ(Outline(list.Root()), "a b aa ccc");
    // The descending order comes from the same handler, which knows nothing of the direction, and
    // is the exact reverse.
    click();
    EXPECT_EQ(Outline(list.Root()), "ccc aa b a");
}

} // namespace
} // namespace quillon
