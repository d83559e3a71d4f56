/*
 * Checks the boxes, rows, relations, notes, adders, options and undo steps of a diagram against
 * metadata that each test makes up itself. A test fills the lists or events of a TDiagramHost with
 * tables, views, routines and foreign keys, adds boxes to its page through the model, and then
 * reads back what the boxes derived: lines, icons, captions, hints, places and flags. The order
 * matters, since a box reads its rows and relations from the host as it is added or refreshed, so
 * the metadata has to be there first. Options reach boxes through the page, and tests of mouse
 * input put a real window over that page and click in its viewport. Where a test runs a table of
 * steps on one host, each step starts from the state the one before it left; tables of cases build
 * a new host each time.
 */
#include "controls/support/window_testing.h"
#include "designer/engine/design_window.h"
#include "diagram_host.h"

#include <QPlainTextEdit>
#include <QTest>

namespace quillon {
namespace {

using test::TDiagramHost;

// Gives null both for no relation and for more than one, so the ASSERT_TRUE that follows a call
// also fails when a foreign key was read twice. The child itself is dereferenced at once and must
// not be null.
TvDBDRelation* OnlyRelation(TvDBDTable* child)
{
    return child->ChildRelations().size() == 1 ? child->ChildRelations().front() : nullptr;
}

/// Updates the relation as a change of its boxes does, which derives it again from their rows, and checks its kind.
void ExpectDerived(TvDBDRelation& relation, int relationType, bool partParent, bool oneToOne, const char* why)
{
    // The change of geometry is reported inside an update pair, and the derived values are read
    // after EndUpdate has closed it. Nothing is moved here, so any difference in the results comes
    // from the rows or fields changed beforehand.
    relation.BeginUpdate();
    relation.ChangedGeometry();
    relation.EndUpdate();
    // These lines are shared by all steps of several tests, so the failing line alone would not
    // tell the step; the text in why does. PartChild is not compared here: the test that varies it
    // checks it after the call.
    EXPECT_EQ(relation.RelationType(), relationType) << why;
    EXPECT_EQ(relation.PartParent(), partParent) << why;
    EXPECT_EQ(relation.OneToOne(), oneToOne) << why;
}

// One relation object is read in two notations. It is first seen in IDEF1X, the notation in force
// before any is set, and after the switch its Style() is an object of another class, so it has to
// be fetched and cast anew.
TEST(Relation, DerivesItsKindAndEndsFromTheKeysInBothNotations)
{
    TDiagramHost host;
    host.AddDeptEmp();
    host.Model.AddTable(host.Page, "DEPT", {20, 20});
    host.Model.AddTable(host.Page, "EMP", {300, 20});
    TvDBDTable* emp = host.Table("EMP");
    TvDBDTable* dept = host.Table("DEPT");
    ASSERT_TRUE(emp && dept);
    TvDBDRelation* relation = OnlyRelation(emp);
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->ParentBox(), dept);
    // The foreign key lies beside the primary key of EMP, which makes the relation
    // non-identifying: a dashed line, a child that is not dependent, and corners of width 0. An
    // identifying relation gives a solid line and corners of width 8, as the ASSIGNMENT test
    // shows.
    EXPECT_EQ(relation->Line()->PenStyle(), psDash) << "non-identifying";
    EXPECT_TRUE(relation->IsVisible());
    EXPECT_FALSE(emp->Dependent());
    EXPECT_EQ(emp->BodyBox()->CornerWidth(), 0) << "square corners";
    auto* idef1x = dynamic_cast<TvDBDRelationStyleIDEF1X*>(relation->Style());
    ASSERT_TRUE(idef1x);
    EXPECT_EQ(idef1x->Dot->BrushColor(), clWhite) << "a white dot at the optional child end";
    // The dot may sit just outside the box, so the rectangle is widened by 12 on each side. DEPT
    // starts at x 20 and EMP at x 300, so a dot drawn at the wrong end would still miss it.
    EXPECT_TRUE(emp->GetObjRect().Inflate(12, 12).Contains(idef1x->Dot->GetCenterAbs()));
    EXPECT_FALSE(idef1x->Diamond->IsVisible());
    // The second argument of FindRow is the kind of row: 0 for a column, 1 for a parameter. The
    // cast is needed because ForeignKey belongs to the rows of tables and views, not to the
    // general row class.
    auto* deptno = dynamic_cast<TvDBDBaseTableAttribute*>(emp->FindRow("DEPTNO", 0));
    ASSERT_TRUE(deptno);
    EXPECT_TRUE(deptno->ForeignKey());

    // The page holds options of its own. The notation set on the model gets there through Assign,
    // and Changed then makes the relation that already stands on the page take its new style. A
    // test that sets the notation before adding boxes does without Changed.
    host.Model.Options().SetNotation(mnIE);
    host.Page->Options().Assign(host.Model.Options());
    host.Page->Options().Changed();
    auto* ie = dynamic_cast<TvDBDRelationStyleIE*>(relation->Style());
    ASSERT_TRUE(ie);
    // The child end now says the same as the white dot did: a crow's foot for many, and a circle
    // instead of a bar because the foreign key may be null.
    EXPECT_TRUE(ie->CrowFoot->IsVisible());
    EXPECT_TRUE(ie->ChildCircle->IsVisible());
    EXPECT_FALSE(ie->ChildBar->IsVisible());
    EXPECT_TRUE(ie->ParentBar->IsVisible()) << "a bar at DEPT";
    EXPECT_TRUE(dept->GetObjRect().Inflate(20, 20).Contains(ie->ParentBar->GetPointAbs(0)));
}

// Two separate questions are asked of the columns. Whether the child's columns are in its primary
// key decides the line, solid or dashed; whether a column may be null decides the symbol at its
// own end, the child's columns for the child end and the referenced ones for the parent end.
TEST(Relation, IsOptionalAtAnEndWhereOneOfItsColumnsMayBeNull)
{
    // OneToOne is true in just one case and therefore defaults to false. It needs the keys of both
    // boxes: a child's whole key that refers to a merely unique column of the parent still counts
    // as many.
    struct TCase {
        const char* Why;
        QList<test::THostColumn> ChildColumns;
        QStringList Columns, RefColumns;
        TPenStyle Line;
        bool OptionalChild, OptionalParent;
        bool OneToOne = false;
    };
    // A host column lists its name, type, primary key flag, not null flag and unique flag in that
    // order, with flags left out being false. So {"PID", "NUMBER", false, true} is mandatory but
    // outside the key, while {"PID", "NUMBER"} may be null. One nullable column is enough: with
    // PID mandatory and PCODE not, the child end is optional.
    const QList<TCase> cases{
        {"a nullable foreign key",
         {{"ID", "NUMBER", true, true}, {"PID", "NUMBER"}},
         {"PID"},
         {"ID"},
         psDash,
         true,
         false},
        {"a mandatory foreign key outside the child's key",
         {{"ID", "NUMBER", true, true}, {"PID", "NUMBER", false, true}},
         {"PID"},
         {"ID"},
         psDash,
         false,
         false},
        {"a foreign key of two columns, the second nullable",
         {{"ID", "NUMBER", true, true}, {"PID", "NUMBER", false, true}, {"PCODE", "VARCHAR2(5)"}},
         {"PID", "PCODE"},
         {"ID", "CODE"},
         psDash,
         true,
         true},
        {"a foreign key that is the child's key",
         {{"PID", "NUMBER", true, true}},
         {"PID"},
         {"ID"},
         psSolid,
         false,
         false,
         true},
        {"the child's key on a unique column of the parent",
         {{"PCODE", "VARCHAR2(5)", true, true}},
         {"PCODE"},
         {"CODE"},
         psSolid,
         false,
         true},
        {"a mandatory foreign key on a nullable unique column of the parent",
         {{"ID", "NUMBER", true, true}, {"PCODE", "VARCHAR2(5)", false, true}},
         {"PCODE"},
         {"CODE"},
         psDash,
         false,
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        // A host for each case keeps the boxes and keys of one case out of the next, where
        // OnlyRelation would otherwise find more than one relation or an old one.
        TDiagramHost host;
        // The parent offers a mandatory key, ID, and a unique column that may be null, CODE. A
        // case makes the parent end optional merely by referring to CODE, so this table can stay
        // the same for all cases.
        host.Tables["PARENT"] = {{"ID", "NUMBER", true, true}, {"CODE", "VARCHAR2(5)", false, false, true}};
        host.Tables["CHILD"] = c.ChildColumns;
        host.ForeignKeys << test::THostForeignKey{"FK_CHILD", "CHILD", c.Columns, "PARENT", c.RefColumns};
        host.Model.AddTable(host.Page, "PARENT", {20, 20});
        host.Model.AddTable(host.Page, "CHILD", {300, 20});
        // The relation can be asked for once both its ends are on the page; the child is added
        // last here.
        TvDBDRelation* relation = OnlyRelation(host.Table("CHILD"));
        ASSERT_TRUE(relation);
        EXPECT_EQ(relation->Line()->PenStyle(), c.Line);
        auto* idef1x = dynamic_cast<TvDBDRelationStyleIDEF1X*>(relation->Style());
        ASSERT_TRUE(idef1x);
        // In IDEF1X the dot is there in either case and only its filling tells optional from
        // mandatory, whereas the parent end shows its diamond only when it is optional.
        EXPECT_EQ(idef1x->Dot->BrushColor(), c.OptionalChild ? clWhite : clBlack) << "white when optional";
        EXPECT_EQ(idef1x->Diamond->IsVisible(), c.OptionalParent);

        host.Model.Options().SetNotation(mnIE);
        host.Page->Options().Assign(host.Model.Options());
        host.Page->Options().Changed();
        auto* ie = dynamic_cast<TvDBDRelationStyleIE*>(relation->Style());
        ASSERT_TRUE(ie);
        // In IE a circle and a bar exclude each other at each end, so both are checked: a style
        // that showed the two together, or neither, would pass a check of the circle alone.
        EXPECT_EQ(ie->ChildCircle->IsVisible(), c.OptionalChild);
        EXPECT_EQ(ie->ChildBar->IsVisible(), !c.OptionalChild);
        EXPECT_EQ(ie->ParentCircle->IsVisible(), c.OptionalParent);
        EXPECT_EQ(ie->ParentBar->IsVisible(), !c.OptionalParent);
        EXPECT_EQ(ie->CrowFoot->IsVisible(), !c.OneToOne) << "many children unless both ends are keys";
        // The filling is checked whether or not the circle is shown in this case, since it does
        // not depend on the columns.
        for (TvDBDEllipseObject* circle : {ie->ChildCircle, ie->ParentCircle})
            EXPECT_EQ(circle->BrushColor(), clWhite) << "an open circle";
    }
}

// The hint has three parts separated by carriage returns: the name of the key, the parent with its
// columns, the child with its columns. Columns are joined by commas, and a name holding a space is
// put in quotes, so ORDER ID is quoted and LINE is not.
TEST(Relation, NamesBothEndsAndTheirColumnsAsACommaTextInItsHint)
{
    TDiagramHost host;
    host.Tables["ORDERS"] = {{"ORDER ID", "NUMBER", true, true}, {"LINE", "NUMBER", true, true}};
    // The child's columns have names of their own, so that each end is seen to name its own columns.
    host.Tables["ITEMS"] = {{"ITEM", "NUMBER", true, true}, {"ORDER NO", "NUMBER"}, {"LINE NO", "NUMBER"}};
    // The two column lists belong together by position: ORDER NO refers to ORDER ID and LINE NO to
    // LINE. The hint has to keep that order on both sides.
    host.ForeignKeys << test::THostForeignKey{
        "FK_ITEMS", "ITEMS", {"ORDER NO", "LINE NO"}, "ORDERS", {"ORDER ID", "LINE"}};
    host.Model.AddTable(host.Page, "ORDERS", {20, 20});
    host.Model.AddTable(host.Page, "ITEMS", {300, 20});
    TvDBDRelation* relation = OnlyRelation(host.Table("ITEMS"));
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->GetHint(),
              "FK_ITEMS\rParent: ORDERS(\"ORDER ID\",LINE)\rChild: ITEMS(\"ORDER NO\",\"LINE NO\")");
}

// Both foreign keys of ASSIGNMENT consist of columns of its primary key, so each relation is
// identifying and the box becomes dependent. The second half takes the keys away again and expects
// the derived state to go with them.
TEST(Relation, OfAKeyInsideThePrimaryKeyIsIdentifyingAndRoundsTheChild)
{
    TDiagramHost host;
    host.AddShowcase();
    host.Model.AddTable(host.Page, "PROJECT", {20, 20});
    host.Model.AddTable(host.Page, "EMP", {20, 300});
    host.Model.AddTable(host.Page, "ASSIGNMENT", {300, 20});
    TvDBDTable* assignment = host.Table("ASSIGNMENT");
    // The count is asserted first, because the loop over the relations would pass without checking
    // anything if the list were empty.
    ASSERT_EQ(assignment->ChildRelations().size(), 2u);
    for (TvDBDRelation* relation : assignment->ChildRelations()) {
        EXPECT_EQ(relation->RelationType(), 0) << relation->Name();
        EXPECT_EQ(relation->Line()->PenStyle(), psSolid);
        // Columns of a primary key are mandatory, so the child end cannot be optional here.
        EXPECT_FALSE(relation->PartChild());
    }
    EXPECT_TRUE(assignment->Dependent());
    EXPECT_EQ(assignment->BodyBox()->CornerWidth(), 8);
    // Both foreign keys flag their columns, not only the last one read.
    for (const char* column : {"PROJNO", "EMPNO"})
        EXPECT_TRUE(dynamic_cast<TvDBDBaseTableAttribute*>(assignment->FindRow(column, 0))->ForeignKey()) << column;
    // A column outside both keys must stay without the flag; otherwise flagging the whole box
    // would pass the loop above.
    EXPECT_FALSE(dynamic_cast<TvDBDBaseTableAttribute*>(assignment->FindRow("HOURS", 0))->ForeignKey());

    // Only the host's list changes at this point. The box learns of it through RefreshAll, which
    // must drop relations whose key is no longer there and then work out the dependent state
    // again.
    host.ForeignKeys.removeIf([](const test::THostForeignKey& fk) { return fk.Child == "ASSIGNMENT"; });
    assignment->RefreshAll();
    EXPECT_TRUE(assignment->ChildRelations().empty());
    EXPECT_FALSE(assignment->Dependent()) << "square again once no identifying relation is left";
}

// Tells what the relation derives from the rows as they are now, not as they were when the key was
// read. The steps build on each other and cannot be reordered: the step that deletes OTHER, for
// one, needs the step that renamed PID.
TEST(Relation, FollowsTheRowsOfItsBoxesAsTheyChange)
{
    // Each step changes the rows after the relation read them, then lays the relation out again.
    struct Step {
        const char* Why;
        // The change receives both boxes, since a step may alter the parent's row, which affects
        // PartParent, or the child's, which affects the other three values.
        std::function<void(TvDBDTable& parent, TvDBDTable& child)> Change;
        int RelationType;
        bool PartChild, PartParent, OneToOne;
    };
    // Gives null when the box has no row of that name or the row is of another class. The steps
    // use the result at once, so each name must exist at that moment: PID, for instance, is gone
    // between the renaming and the step that adds it again.
    auto attribute = [](TvDBDTable& box, const char* name) {
        return dynamic_cast<TvDBDBaseTableAttribute*>(box.FindRow(name, 0));
    };
    // Read the last values of a step as relation type, PartChild, PartParent, OneToOne. When PID
    // joins ID in the child's key the type becomes 0, but OneToOne stays false, as the key is ID
    // and PID together; once ID leaves, PID alone is the key and OneToOne turns true. After the
    // renaming no row matches PID, which counts as outside the key and optional: type 1, PartChild
    // true.
    const Step steps[] = {
        {"as read: a mandatory column beside the child's key", [](TvDBDTable&, TvDBDTable&) {}, 1, false, false, false},
        {"the column joins the child's key",
         [&](TvDBDTable&, TvDBDTable& c) { attribute(c, "PID")->SetPrimaryKey(true); }, 0, false, false, false},
        {"the child's own key column leaves it, so its key is the column alone",
         [&](TvDBDTable&, TvDBDTable& c) { attribute(c, "ID")->SetPrimaryKey(false); }, 0, false, false, true},
        {"the column may be empty", [&](TvDBDTable&, TvDBDTable& c) { attribute(c, "PID")->SetNotNull(false); }, 0,
         true, false, true},
        {"the parent's key may be empty", [&](TvDBDTable& p, TvDBDTable&) { attribute(p, "ID")->SetNotNull(false); }, 0,
         true, true, true},
        {"the column is renamed, so no row of the child is the key's",
         [&](TvDBDTable&, TvDBDTable& c) { attribute(c, "PID")->SetName("OTHER"); }, 1, true, true, false},
        {"a row of the old name comes back, mandatory and in the key",
         [](TvDBDTable&, TvDBDTable& c) {
             // The new row goes to the end and has no name yet, so it is reached through the last
             // index. The key is now OTHER and PID together, which is why OneToOne is still false
             // in this step although the type is back to 0.
             c.AddRow({});
             auto* row = dynamic_cast<TvDBDBaseTableAttribute*>(c.Row(c.RowCount() - 1));
             row->SetName("PID");
             row->SetNotNull(true);
             row->SetPrimaryKey(true);
         },
         0, false, true, false},
        {"the renamed row goes, so the new row is the key alone",
         [](TvDBDTable&, TvDBDTable& c) { c.DeleteRow(c.FindRow("OTHER", 0)->Index); }, 0, false, true, true},
        {"a second row of that name, of another kind, optional and outside the key",
         [](TvDBDTable&, TvDBDTable& c) {
             // This row keeps its initial flags, optional and outside the key. Being of kind 1, it
             // must not be taken for the column: the search for PID of kind 0 still meets the
             // first row exactly, and nothing derived changes.
             c.AddRow({});
             c.Row(c.RowCount() - 1)->SetName("PID");
             c.Row(c.RowCount() - 1)->SetAttrType(1);
         },
         0, false, true, true},
        {"the first row is of that kind too, so the last row of the name counts",
         [](TvDBDTable&, TvDBDTable& c) { c.FindExactRow("PID", 0)->SetAttrType(1); }, 1, true, true, true},
        {"the two rows of the name trade places",
         [](TvDBDTable&, TvDBDTable& c) {
             // Both rows bear the same name, so a search by name could reach only one of them;
             // their places are collected from the list instead. With no row of kind 0 left, the
             // last PID counts, so the exchange makes the key row count again and the type returns
             // from 1 to 0.
             std::vector<int> named;
             for (TvDBDCustomItem* row : c.Rows())
                 if (row->Name() == "PID")
                     named.push_back(row->Index);
             // An ASSERT inside the lambda leaves only the lambda. The loop would go on with the
             // rows not exchanged, and the values expected for this step would then fail as well.
             ASSERT_EQ(named.size(), 2u);
             c.ExchangeRows(named[0], named[1]);
         },
         0, false, true, true},
    };
    TDiagramHost host;
    host.Tables["P"] = {{"ID", "NUMBER", true, true}};
    host.Tables["C"] = {{"ID", "NUMBER", true, true}, {"PID", "NUMBER", false, true}};
    // The relation names its columns, and the rows are looked up by those names when it is
    // derived. That is why renaming, adding and deleting rows can change its kind without the key
    // itself being touched.
    host.ForeignKeys << test::THostForeignKey{"FK_C", "C", {"PID"}, "P", {"ID"}};
    host.Model.AddTable(host.Page, "P", {20, 20});
    host.Model.AddTable(host.Page, "C", {300, 20});
    TvDBDTable& parent = *host.Table("P");
    TvDBDTable& child = *host.Table("C");
    TvDBDRelation* relation = OnlyRelation(&child);
    ASSERT_TRUE(relation);
    for (const Step& step : steps) {
        step.Change(parent, child);
        ExpectDerived(*relation, step.RelationType, step.PartParent, step.OneToOne, step.Why);
        // The child has this one relation, so it is dependent exactly when the relation is
        // identifying. The check has to follow ExpectDerived, which is what derives the relation
        // again after the change.
        EXPECT_EQ(child.Dependent(), step.RelationType == 0) << step.Why;
        EXPECT_EQ(relation->PartChild(), step.PartChild) << step.Why;
    }
}

// The counterpart of the test above: here the rows stay as they are and the relation is pointed at
// other columns. Again the steps add up, so setting one side keeps the other side of the step
// before.
TEST(Relation, FollowsItsFieldsAsTheyChange)
{
    struct Step {
        const char* Why;
        std::function<void(TvDBDRelation&)> Change;
        int RelationType;
        bool PartParent, OneToOne;
    };
    // Values are relation type, PartParent and OneToOne. ID to ID joins the keys of both boxes:
    // type 0 and one-to-one. Putting PID back on the child's side gives type 1. CODE exists in no
    // row of the parent, and a missing row counts as one that may be null, so PartParent becomes
    // true.
    const Step steps[] = {
        {"as read: a column beside the child's key", [](TvDBDRelation&) {}, 1, false, false},
        {"both keys", [](TvDBDRelation& r) { r.SetFieldPairs({"ID"}, {"ID"}); }, 0, false, true},
        {"the child's column again", [](TvDBDRelation& r) { r.SetChildFieldNames({"PID"}); }, 1, false, false},
        {"a parent's field that no row has", [](TvDBDRelation& r) { r.SetParentFieldNames({"CODE"}); }, 1, true, false},
        {"the pair of keys added",
         [](TvDBDRelation& r) {
             // The lists are emptied first, so that ID to ID is the relation's one pair; the pair
             // left by the earlier steps, PID to CODE, would otherwise still take part.
             r.SetFieldPairs({}, {});
             r.AddFieldPair("ID", "ID");
         },
         0, false, true},
    };
    TDiagramHost host;
    host.Tables["P"] = {{"ID", "NUMBER", true, true}};
    host.Tables["C"] = {{"ID", "NUMBER", true, true}, {"PID", "NUMBER", false, true}};
    host.ForeignKeys << test::THostForeignKey{"FK_C", "C", {"PID"}, "P", {"ID"}};
    host.Model.AddTable(host.Page, "P", {20, 20});
    host.Model.AddTable(host.Page, "C", {300, 20});
    TvDBDRelation* relation = OnlyRelation(host.Table("C"));
    ASSERT_TRUE(relation);
    for (const Step& step : steps) {
        step.Change(*relation);
        ExpectDerived(*relation, step.RelationType, step.PartParent, step.OneToOne, step.Why);
    }
}

// Names of foreign key columns are compared with those of the rows without regard to case when the
// relation decides on one-to-one. FindRow itself is stricter and tells b from B.
TEST(Relation, BetweenTheKeysOfBothBoxesInAnyCaseHasNoCrowsFoot)
{
    struct Case {
        const char* Why;
        QStringList Columns, RefColumns;
        bool OneToOne;
    };
    // The second case names the column id at the child and Id at the parent, while both boxes call
    // it ID. The third is the counterexample: the parent's key is met, but PID is not the child's
    // key, so many children are possible.
    const Case cases[] = {
        {"the keys of both", {"ID"}, {"ID"}, true},
        {"the keys named in another case", {"id"}, {"Id"}, true},
        {"a column beside the child's key", {"PID"}, {"ID"}, false},
    };
    for (const Case& c : cases) {
        TDiagramHost host;
        host.Tables["P"] = {{"ID", "NUMBER", true, true}};
        host.Tables["C"] = {{"ID", "NUMBER", true, true}, {"PID", "NUMBER", false, true}};
        host.ForeignKeys << test::THostForeignKey{"FK_C", "C", c.Columns, "P", c.RefColumns};
        // The notation is on the page before the first box, so the relation is made in IE at once
        // and Changed is not needed.
        host.Model.Options().SetNotation(mnIE);
        host.Page->Options().Assign(host.Model.Options());
        host.Model.AddTable(host.Page, "P", {20, 20});
        host.Model.AddTable(host.Page, "C", {300, 20});
        TvDBDRelation* relation = OnlyRelation(host.Table("C"));
        ASSERT_TRUE(relation) << c.Why;
        EXPECT_EQ(relation->OneToOne(), c.OneToOne) << c.Why;
        auto* ie = dynamic_cast<TvDBDRelationStyleIE*>(relation->Style());
        ASSERT_TRUE(ie) << c.Why;
        // The visible result is checked beside OneToOne, since the style draws it on its own: the
        // flag could be right and the foot still be drawn.
        EXPECT_EQ(ie->CrowFoot->IsVisible(), !c.OneToOne) << c.Why;
    }
}

// The label goes below the longest horizontal segment, and on a tie below the first one. The test
// therefore builds an exact tie: a line of four points whose two horizontal segments have equal
// length.
TEST(Relation, PutsItsNameUnderTheFirstOfItsLongestHorizontalSegments)
{
    TDiagramHost host;
    host.AddDeptEmp();
    // The names are switched on before the boxes are added, so the relation has its label from its
    // first layout.
    host.Model.Options().SetDrawFKNames(true);
    host.Page->Options().Assign(host.Model.Options());
    host.Model.AddTable(host.Page, "DEPT", {20, 20});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {500, 60});
    TvDBDRelation* relation = OnlyRelation(emp);
    ASSERT_TRUE(relation);
    // Four points make three segments: horizontal, vertical, horizontal. The rest of the test
    // reads points 0 to 3 and moves segment 1, so any other route has to stop the test here.
    ASSERT_EQ(relation->PointCount(), 4);
    ASSERT_EQ(relation->GetPointAbs(0).y(), relation->GetPointAbs(1).y()) << "a horizontal Z";
    // The middle segment halfway, so that both horizontal segments are equally long.
    if ((relation->GetPointAbs(0).x() + relation->GetPointAbs(3).x()) % 2)
        emp->SetBasePoint(emp->GetBasePoint() + QPoint(1, 0));
    // The middle is a whole number only if the two ends add up to an even one, which is why the
    // box was shifted by a pixel if need be. With ends at 500 and 121 the sum 621 is odd; moved to
    // 501 it is 622, the middle is 311 and both segments are 190 long. The ends are read after the
    // shift, since it moves the line.
    const int from = relation->GetPointAbs(0).x(), to = relation->GetPointAbs(3).x();
    ASSERT_EQ((from + to) % 2, 0);
    // Segment 1 is the vertical one, so its new position is an x. Its two ends are points 1 and 2,
    // which the next check uses to prove the tie.
    relation->MoveSegment(1, (from + to) / 2);
    ASSERT_EQ(std::abs(relation->GetPointAbs(1).x() - from), std::abs(to - relation->GetPointAbs(2).x()));
    const TRectL label = relation->NameLabel()->GetObjRect();
    ASSERT_TRUE(relation->NameLabel()->IsVisible());
    // The centres are compared with a tolerance of one pixel, because both halvings drop the
    // remainder. The second horizontal segment lies half the line's width away, so the tolerance
    // cannot confuse the two.
    EXPECT_LE(std::abs((label.Left + label.Right) / 2 - (from + relation->GetPointAbs(1).x()) / 2), 1)
        << "under the segment that leaves the child";
    // The label hangs 4 below the line, measured from the y of the segment it belongs to.
    EXPECT_EQ(label.Top, relation->GetPointAbs(0).y() + 4);
}

// The order of drawing and the order of the rows in the database are told apart by a table that
// lists its key last. Afterwards the option is turned off and the same rows must change places,
// with the separator gone.
TEST(Box, PutsKeyRowsFirstAboveTheSeparator)
{
    TDiagramHost host;
    host.Tables["T"] = {{"NAME", "VARCHAR2(10)"}, {"ID", "NUMBER", true, true}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20});
    ASSERT_TRUE(table);
    auto* id = table->FindRow("ID", 0);
    auto* name = table->FindRow("NAME", 0);
    EXPECT_LT(id->GetObjRect().Top, name->GetObjRect().Top);
    ASSERT_TRUE(table->KeySeparator()->IsVisible());
    const int separator = table->KeySeparator()->GetPointAbs(0).y();
    // The separator may touch the rows but not cross them: it lies at or below the foot of the
    // last key row and at or above the top of the first other row.
    EXPECT_GE(separator, id->GetObjRect().Bottom);
    EXPECT_LE(separator, name->GetObjRect().Top);
    EXPECT_EQ(name->Text(), "NAME: VARCHAR2(10)");

    host.Page->Options().Assign(host.Model.Options());
    // The setter is enough to have the box laid out again; nothing here asks the box for it. The
    // cast is needed because the page hands out its options as the base class, which lacks this
    // setting.
    static_cast<TvDBDModelOptions&>(host.Page->Options()).SetDrawPKFirst(false);
    EXPECT_LT(name->GetObjRect().Top, id->GetObjRect().Top) << "database order";
    EXPECT_FALSE(table->KeySeparator()->IsVisible());
    // In database order a key row followed by another row leaves no gap where the separator would be: the rows
    // stand as those of a box without keys.
    host.Tables["K"] = {{"ID", "NUMBER", true, true}, {"NAME", "VARCHAR2(10)"}};
    host.Tables["U"] = {{"ID", "NUMBER"}, {"NAME", "VARCHAR2(10)"}};
    TvDBDTable* keyed = host.Model.AddTable(host.Page, "K", {300, 20});
    TvDBDTable* plain = host.Model.AddTable(host.Page, "U", {600, 20});
    ASSERT_TRUE(keyed && plain);
    // Measures from top to top of two neighbouring rows, which includes a possible gap between
    // them; comparing the heights of the rows would miss it.
    const auto step = [](TvDBDTable* box) {
        return box->FindRow("NAME", 0)->GetObjRect().Top - box->FindRow("ID", 0)->GetObjRect().Top;
    };
    EXPECT_EQ(step(keyed), step(plain));
    EXPECT_EQ(keyed->Height(), plain->Height());
}

// Each kind of box has a pen of its own, and the body, the key separator and the separator of the
// parameters must agree on it. Only the table has square corners here; it has no identifying
// relation, which would round it.
TEST(Box, EachKindDrawsItsBodyAndSeparatorInItsOwnLine)
{
    TDiagramHost host;
    host.Tables["T"] = {{"ID", "NUMBER", true, true}};
    host.Views["V"] = {{"ID", "NUMBER"}};
    host.Procs["P"] = {{"A", "NUMBER"}};
    host.Funcs["F"] = {{"A", "NUMBER"}};
    // The boxes are made while this list is being filled. They are checked for null in the loop,
    // where the name of the kind can be added to the message.
    const struct {
        const char* Kind;
        TvDBDBaseTable* Box;
        TPenStyle Pen;
        int Corner;
    } kinds[] = {
        {"table", host.Model.AddTable(host.Page, "T", {20, 20}), psSolid, 0},
        {"view", host.Model.AddView(host.Page, "V", {220, 20}), psDot, 10},
        {"procedure", host.Model.AddProc(host.Page, "P", {420, 20}), psDashDot, 10},
        {"function", host.Model.AddFunc(host.Page, "F", {620, 20}), psDashDotDot, 10},
    };
    for (const auto& kind : kinds) {
        ASSERT_TRUE(kind.Box) << kind.Kind;
        EXPECT_EQ(kind.Box->BodyBox()->PenStyle(), kind.Pen) << kind.Kind;
        EXPECT_EQ(kind.Box->BodyBox()->CornerWidth(), kind.Corner) << kind.Kind;
        EXPECT_EQ(kind.Box->KeySeparator()->PenStyle(), kind.Pen) << kind.Kind;
        // Boxes that are no routines fail this cast and so skip the check, as they have no
        // separator for parameters.
        if (auto* routine = dynamic_cast<TvDBDStoredProc*>(kind.Box))
            EXPECT_EQ(routine->ParamSeparator()->PenStyle(), kind.Pen) << kind.Kind;
    }
}

// The separator shows even if the keys or the other rows are missing, and the side without rows
// keeps an empty strip. The same three columns are used twice, once all as keys and once with
// none.
TEST(Box, LeavesAnEmptyAreaOnTheSideOfTheSeparatorThatHasNoRows)
{
    // Keys only: an empty area below the separator; no keys: an empty key area above it.
    for (const bool keys : {true, false}) {
        TDiagramHost host;
        host.Tables["T"] = {{"A", "NUMBER", keys, keys}, {"B", "NUMBER", keys, keys}, {"C", "NUMBER", keys, keys}};
        TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20});
        ASSERT_TRUE(table);
        ASSERT_TRUE(table->KeySeparator()->IsVisible());
        const int separator = table->KeySeparator()->GetPointAbs(0).y();
        const TRectL body = table->BodyBox()->GetObjRect();
        if (keys) {
            EXPECT_EQ(separator, table->FindRow("C", 0)->GetObjRect().Bottom);
            // The separator sits right at the foot of the last key row, C. Below it come the 16 of
            // the empty area and 5 more to the edge of the body, which makes 21.
            EXPECT_EQ(body.Bottom - separator, 21) << "16 empty, then the body's foot";
        } else {
            // Without keys the first row begins 4 below the separator, and the strip above it is
            // at least 16 high. Only a lower limit is given, as the distance is measured from the
            // edge of the body and includes its margin.
            EXPECT_EQ(table->FindRow("A", 0)->GetObjRect().Top - separator, 4);
            EXPECT_GE(separator - body.Top, 16);
        }
    }
}

// Selection changes three of the four colours: the caption's background and both text colours. The
// body keeps its own background, so the third expected value is taken from the colours read
// before.
TEST(Box, ShowsTheSelectionColoursWhileSelectedAndItsOwnAgainAfter)
{
    TDiagramHost host;
    host.Tables["T"] = {{"ID", "NUMBER", true, true}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20});
    ASSERT_TRUE(table);
    // Reads the live colours on each call, in the order caption background, caption text, body
    // background, body text. The list of expected colours uses the same order.
    auto colours = [&] {
        return std::vector<TColor>{table->CaptionBox()->BrushColor(), table->CaptionBox()->FontColor(),
                                   table->BodyBox()->BrushColor(), table->BodyBox()->FontColor()};
    };
    const std::vector<TColor> own = colours();
    TvDBDObjectAttr& selection = host.Page->Options().Style(vdbdSelected);
    // The selection gets a text colour of its own, and the two sets are then asserted to differ.
    // If they were equal, the test could not tell a selected box from one that never changed.
    selection.SetFont(TFontAttr{"Verdana", 10, clRed, 0});
    const std::vector<TColor> selected{selection.BackgroundColor(), selection.Font().Color, own[2],
                                       selection.Font().Color};
    ASSERT_NE(own, selected);

    table->SetSelected(true);
    EXPECT_EQ(colours(), selected);
    // The box has to return to the colours it had, although the style for the selection was
    // changed in the meantime.
    table->SetSelected(false);
    EXPECT_EQ(colours(), own);
}

// A box and its own rows are not selected together: selecting the box drops its rows from the
// selection. Rows of other boxes are not its concern and stay.
TEST(Box, SelectedTakesTheSelectionFromItsOwnRowsAndLeavesOtherBoxesRowsSelected)
{
    TDiagramHost host;
    host.Tables["T"] = {{"A"}, {"B"}, {"C"}};
    host.Tables["U"] = {{"A"}, {"B"}};
    TvDBDTable* t = host.Model.AddTable(host.Page, "T", {20, 20});
    TvDBDTable* u = host.Model.AddTable(host.Page, "U", {400, 20});
    for (TvDBDFloatObject* row : {t->FindRow("A", 0), t->FindRow("C", 0), u->FindRow("B", 0)})
        row->SetSelected(true);
    // The brush of the selection is used as evidence that a row was redrawn, not merely taken off
    // the list. The check on row C proves first that selected rows do take this colour.
    const TColor selectedBrush = host.Page->Options().Style(vdbdSelected).BackgroundColor();
    ASSERT_EQ(t->FindRow("C", 0)->BrushColor(), selectedBrush);

    t->SetSelected(true);
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_FALSE(t->FindRow(name, 0)->Selected()) << name;
        EXPECT_NE(t->FindRow(name, 0)->BrushColor(), selectedBrush) << name << " shows its own colour again";
    }
    EXPECT_TRUE(u->FindRow("B", 0)->Selected());
    // Two objects are left of the three rows and one box that were selected: the box T itself and
    // row B of the other table.
    EXPECT_EQ(host.Page->SelectionCount(), 2);
    EXPECT_TRUE(host.Page->Selection().Contains(t));
    EXPECT_TRUE(host.Page->Selection().Contains(u->FindRow("B", 0)));
}

TEST(Rows, ComposeTheirCaptionFromNameDomainOrTypeAndShownInformation)
{
    TDiagramHost host;
    host.Tables["T"] = {{"ID", "NUMBER", true, true}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20});
    ASSERT_TRUE(table);
    TvDBDCustomItem* row = table->FindRow("ID", 0);
    auto& options = static_cast<TvDBDModelOptions&>(host.Page->Options());
    // The information is switched off before the first caption is read, so that the step which
    // sets it can show that a hidden text leaves the caption alone.
    options.SetShowAttrInfo(false);
    EXPECT_EQ(row->Text(), "ID: NUMBER");
    // Each change in turn, from the caption before it: longer and shorter pieces, and ones the old caption begins with.
    const struct {
        const char* Change;
        std::function<void()> Make;
        const char* Caption;
    } steps[] = {
        {"longer type", [&] { row->SetDataType("NUMBER(10)"); }, "ID: NUMBER(10)"},
        {"shorter type", [&] { row->SetDataType("NUMB"); }, "ID: NUMB"},
        {"domain over type", [&] { row->SetDomain("MONEY"); }, "ID: MONEY"},
        {"information not shown", [&] { row->SetInfoText("key"); }, "ID: MONEY"},
        {"information shown", [&] { options.SetShowAttrInfo(true); }, "ID: MONEY key"},
        {"name the caption began with", [&] { row->SetName("I"); }, "I: MONEY key"},
        {"no domain", [&] { row->SetDomain(""); }, "I: NUMB key"},
        {"no type", [&] { row->SetDataType(""); }, "I key"},
        {"no information", [&] { row->SetInfoText(""); }, "I"},
        {"longer name", [&] { row->SetName("ID: NUMB"); }, "ID: NUMB"},
    };
    // The captions are not reset between steps, so each check also proves that nothing of the
    // caption before it is left over.
    for (const auto& step : steps) {
        step.Make();
        EXPECT_EQ(row->Text(), step.Caption) << step.Change;
    }
}

// Row objects are kept over a refresh as far as possible. Names found again keep their row, and a
// row whose column is gone may serve a new column.
TEST(Box, RefreshesItsRowsInTheHostsOrderReusingRows)
{
    TDiagramHost host;
    host.Tables["T"] = {{"A"}, {"B"}, {"C"}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20});
    static_cast<TvDBDModelOptions&>(host.Page->Options()).SetDrawPKFirst(false);
    // The addresses are remembered to tell a reused row from a new one of the same name. After the
    // first refresh the order is c, a, b, where b no longer shows B but the new column D.
    TvDBDCustomItem* a = table->Row(0);
    TvDBDCustomItem* b = table->Row(1);
    TvDBDCustomItem* c = table->Row(2);
    host.Tables["T"] = {{"C"}, {"A"}, {"D"}};
    table->RefreshRows();
    ASSERT_EQ(table->RowCount(), 3);
    EXPECT_EQ((std::vector{table->Row(0), table->Row(1), table->Row(2)}), (std::vector{c, a, b}));
    EXPECT_EQ(table->Row(2)->Name(), "D");
    // The order in the list and the order on the page are separate matters; this line checks that
    // the refresh also moved the rows.
    EXPECT_LT(table->Row(0)->GetObjRect().Top, table->Row(1)->GetObjRect().Top);

    // A column gone from the front takes its row with it.
    host.Tables["T"] = {{"A"}, {"D"}};
    table->RefreshRows();
    // One column fewer must give one row fewer. It is the row at the front that has to go, so A
    // and D keep the rows they had, though both move up by one.
    ASSERT_EQ(table->RowCount(), 2);
    EXPECT_EQ((std::vector{table->Row(0), table->Row(1)}), (std::vector{a, b}));
    EXPECT_EQ(table->Row(0)->Name(), "A");
    EXPECT_EQ(table->Row(1)->Name(), "D");
}

// A row that is reused must take over all of the new column, including its kind. The kind decides
// whether it is a parameter and what its hint says.
TEST(Box, RefreshedFromTheHostsMetadataARowTakesTheKindOfTheColumnItNowShows)
{
    TDiagramHost host;
    // The host knows the procedure but lists nothing for it, so the one row can come only from the
    // event set below.
    host.Procs["P"] = {};
    // A metadata column gives its name, domain, not null flag, type, auto increment flag,
    // parameter direction, kind and extra text. Values left out keep their defaults, which make
    // this entry an ordinary column.
    QList<TvDBDEntityColumn> columns{{"ID", {}, false, "NUMBER"}};
    // The list is captured by reference. Assigning a new one to columns and calling RefreshRows is
    // therefore all that is needed to simulate changed metadata.
    host.Model.GetEntityMetadata = [&](TvDBDCustomItemsList*, const QString&, TvDBDEntityMetadata& metadata) {
        metadata.Columns = {columns.begin(), columns.end()};
    };
    TvDBDStoredProc* proc = host.Model.AddProc(host.Page, "P", {20, 20});
    ASSERT_TRUE(proc);
    ASSERT_EQ(proc->RowCount(), 1);
    auto* row = dynamic_cast<TvDBDStoredProcAttribute*>(proc->Row(0));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->IsParameter());
    // The column gives way to an out parameter: the row shows the parameter, and back.
    columns = {{"P_OUT", {}, false, "VARCHAR2", false, ptOut, 1}};
    // The kind goes from 0 to 1 while the object stays the same, so the pointer taken at the
    // beginning may be used for the rest of the test.
    proc->RefreshRows();
    ASSERT_EQ(proc->RowCount(), 1);
    EXPECT_EQ(proc->Row(0), row) << "the row is reused";
    EXPECT_EQ(row->Name(), "P_OUT");
    EXPECT_TRUE(row->IsParameter());
    // The direction, Out, is the last line of the hint and belongs to the parameter alone; a row
    // that kept its old kind would lack it.
    EXPECT_EQ(row->GetHint(), "P_OUT\rType: VARCHAR2\rOut");
    columns = {{"TOTAL", {}, false, "DATE"}};
    proc->RefreshRows();
    // On the way back the direction of the former parameter must not linger, or the row would
    // still count as one.
    EXPECT_EQ(row->Name(), "TOTAL");
    EXPECT_FALSE(row->IsParameter());
    EXPECT_EQ(row->DataType(), "DATE");
}

// FindRow takes an exact match of name and kind first and otherwise falls back to the last row of
// that name. FindExactRow has no such fallback and gives null.
TEST(Box, FindsARowByNameAndKindOrElseTheLastOfThatName)
{
    TDiagramHost host;
    host.Tables["T"] = {{"A"}, {"B"}, {"C"}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20});
    TvDBDCustomItem* a = table->Row(0);
    TvDBDCustomItem* b1 = table->Row(1);
    TvDBDCustomItem* b2 = table->Row(2);
    // Read once before the changes, which the search then follows.
    EXPECT_EQ(table->FindRow("C", 0), b2);
    // There are now two rows named B, of kinds 1 and 2, so a search for B of kind 0 has no exact
    // match and must end at the second one. The names and kinds changed after the first search,
    // which is why the result of that search must not be kept.
    b1->SetAttrType(1);
    b2->SetName("B");
    b2->SetAttrType(2);
    EXPECT_EQ(table->FindRow("A", 0), a);
    EXPECT_EQ(table->FindRow("B", 1), b1);
    EXPECT_EQ(table->FindRow("B", 0), b2) << "no row of that kind: the last of that name";
    // Names are compared with their case, and the fallback does not loosen this: b finds neither
    // of the two rows named B.
    EXPECT_EQ(table->FindRow("b", 1), nullptr);
    EXPECT_EQ(table->FindRow("Z", 0), nullptr);
    EXPECT_EQ(table->FindExactRow("B", 2), b2);
    EXPECT_EQ(table->FindExactRow("B", 0), nullptr);
    // Rows put before the others, and rows freed from elsewhere, leave the others found as they are.
    table->InsertRow(0, {});
    EXPECT_EQ(table->FindRow("A", 0), a);
    EXPECT_EQ(table->FindExactRow("B", 2), b2);
    // The row is freed without asking the table, and the table has to notice. Three columns, one
    // row inserted and one freed leave three rows. The pointer a is not used again after this.
    TvDBDFloatObject::Free(a);
    ASSERT_EQ(table->RowCount(), 3);
    EXPECT_EQ(table->FindRow("A", 0), nullptr);
    // With the inserted row in front and A gone, the first B is back at index 1. The search must
    // give the right object whatever has happened to the places.
    EXPECT_EQ(table->FindRow("B", 1), b1);
}

// A caption of its own replaces the name only on display. Taking it away lets the name show again,
// which proves that the name was not overwritten.
TEST(Box, ShowsTheCaptionGivenOrElseItsName)
{
    TDiagramHost host;
    host.Tables["T"] = {{"A"}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20});
    table->SetCaptionText("Staff of the company");
    EXPECT_EQ(table->CaptionBox()->Text(), "Staff of the company");
    table->SetCaptionText({});
    EXPECT_EQ(table->CaptionBox()->Text(), "T");
}

// The columns of a foreign key may be spelt differently from the rows, so they are matched without
// regard to case. Each call gives the complete set of flagged columns rather than adding to the
// earlier one.
TEST(Box, FlagsTheColumnsOfItsForeignKeysWhateverTheirCase)
{
    TDiagramHost host;
    host.Tables["EMP"] = {{"EMPNO"}, {"DeptNo"}, {"MGR"}};
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {20, 20});
    // FindRow does compare case, so the rows are asked for here as the table spells them, DeptNo
    // for instance. The case only varies in the lists handed to SetForeignKeyFlags.
    auto flag = [&](const char* column) {
        return dynamic_cast<TvDBDBaseTableAttribute*>(emp->FindRow(column, 0))->ForeignKey();
    };
    emp->SetForeignKeyFlags({"DEPTNO", "mgr"});
    EXPECT_FALSE(flag("EMPNO"));
    EXPECT_TRUE(flag("DeptNo"));
    EXPECT_TRUE(flag("MGR"));
    emp->SetForeignKeyFlags({"deptno"});
    EXPECT_TRUE(flag("DeptNo"));
    EXPECT_FALSE(flag("MGR")) << "a column no key names any more is cleared";
}

// Two sizes that do not come from the rows: the smallest body, used when there are none, and a
// size given with AddTable, which later refreshes leave alone.
TEST(Box, WithoutRowsHasTheSmallestBodyAndKeepsASizeGivenByHand)
{
    TDiagramHost host;
    host.Tables["EMPTY"] = {};
    TvDBDTable* table = host.Model.AddTable(host.Page, "EMPTY", {20, 20});
    EXPECT_GE(table->BodyBox()->Width(), 60);
    EXPECT_EQ(table->BodyBox()->Height(), 45);
    host.Tables["BIG"] = {{"A"}, {"B"}};
    TvDBDTable* big = host.Model.AddTable(host.Page, "BIG", {400, 20}, 300, 200);
    EXPECT_EQ(big->SizeFrame()->Width(), 300);
    EXPECT_EQ(big->SizeFrame()->Height(), 200);
    // One more column makes the natural height larger, so the refresh has a reason to lay out the
    // box again; the width asked for must survive it.
    host.Tables["BIG"] << test::THostColumn{"C"};
    big->RefreshRows();
    EXPECT_EQ(big->SizeFrame()->Width(), 300) << "the size stays after a refresh";
}

// Covers the lookups that rows rely on for their annotations: tags for keys, search for a key by
// its columns, search by name, display names, and the mark for optional columns.
TEST(EntityMetadata, TagsColumnsByTheirKeys)
{
    TvDBDEntityMetadata metadata;
    // A tag gives the number of the key among keys of its sort, if there is more than one, and the
    // position of the column, if the key has several. A is the whole of the first foreign key and
    // second in the other one, hence (FK1)(FK2.2). The only index needs no number, so E gets (IE).
    metadata.ForeignKeys = {{"FK1", {"A"}}, {"FK2", {"B", "A"}}};
    metadata.UniqueKeys = {{"UK1", {"C", "B"}}, {"UK2", {"D"}}};
    metadata.Indexes = {{"IX", {"E"}}};
    metadata.PrimaryKey = std::make_unique<TvDBDEntityKey>(TvDBDEntityKey{"PK", {"X", "Y"}});
    for (const auto& [column, tags] :
         {std::pair{"A", "(FK1)(FK2.2)"}, {"B", "(FK2.1)(AK1.2)"}, {"D", "(AK2)"}, {"E", "(IE)"}, {"Z", ""}})
        EXPECT_EQ(metadata.KeyTags(column), tags) << column;
    // The order of the columns does not matter in this search, but the set must be the same: Y, X
    // finds the key on X, Y, while adding Z finds nothing, and an empty list finds nothing either.
    // The result points into the metadata and lives no longer than its keys.
    EXPECT_EQ(metadata.FindKeyByFields({"Y", "X"}), metadata.PrimaryKey.get());
    EXPECT_EQ(metadata.FindKeyByFields({"B", "C"}), &metadata.UniqueKeys[0]);
    EXPECT_EQ(metadata.FindKeyByFields({"X", "Y", "Z"}), nullptr);
    EXPECT_EQ(metadata.FindKeyByFields({}), nullptr);
    EXPECT_EQ(metadata.FindKeyByFields({"x", "y"}), nullptr) << "names compare with case";

    // A display name is for showing only. The key is still found under its real name, FK2, and a
    // key without a display name shows its real one.
    metadata.ForeignKeys[1].DisplayName = "Works in";
    EXPECT_EQ(metadata.FindForeignKey("FK2"), &metadata.ForeignKeys[1]);
    EXPECT_EQ(metadata.FindForeignKey("fk2"), nullptr);
    EXPECT_EQ(TvDBDEntityMetadata::KeyDisplayName(metadata.ForeignKeys[0]), "FK1");
    EXPECT_EQ(TvDBDEntityMetadata::KeyDisplayName(metadata.ForeignKeys[1]), "Works in");
    // The three columns stand for the three cases of the optional mark: a column that may be null,
    // a parameter, and a mandatory column. The kind, 1, is what makes P a parameter, so a search
    // for it as a column, kind 0, finds nothing.
    metadata.Columns = {{"A"}, {"P", {}, false, {}, false, ptIn, 1}, {"N", {}, true}};
    EXPECT_EQ(metadata.FindColumn("P", 0), nullptr) << "a parameter is not a column of the same name";
    EXPECT_EQ(metadata.FindColumn("P", 1), &metadata.Columns[1]);
    EXPECT_EQ(metadata.OptionalTag(metadata.Columns[0]), "") << "only when the holder flags optional columns";
    metadata.FlagOptional = true;
    EXPECT_EQ(metadata.OptionalTag(metadata.Columns[0]), "(O)");
    EXPECT_EQ(metadata.OptionalTag(metadata.Columns[1]), "") << "parameters are not tagged";
    EXPECT_EQ(metadata.OptionalTag(metadata.Columns[2]), "") << "nor mandatory columns";
}

// The metadata event answers for the whole table at once, and the rows take their flags, types,
// domain and annotations from that one answer.
TEST(EntityMetadata, GivesRowsTheirFlagsAndAnnotationsInOneCall)
{
    TDiagramHost host;
    host.Tables["T"] = {{"A"}, {"B"}, {"C"}, {"D"}};
    int calls = 0;
    // The answer mixes sources on purpose. A is a key column in the primary and the foreign key, B
    // is in the foreign key only, C carries a domain and counts up by itself, and D has an extra
    // text.
    host.Model.GetEntityMetadata = [&](TvDBDCustomItemsList*, const QString&, TvDBDEntityMetadata& metadata) {
        ++calls;
        metadata.Columns = {{"A", {}, true, "NUMBER"},
                            {"B", {}, false, "DATE"},
                            {"C", "MONEY", false, "NUMBER", true},
                            {"D", {}, false, "CHAR", false, ptIn, 0, " ext"}};
        metadata.PrimaryKey = std::make_unique<TvDBDEntityKey>(TvDBDEntityKey{"PK", {"A"}});
        metadata.ForeignKeys = {{"FK", {"A", "B"}, {}, "P", {"X", "Y"}}};
        metadata.UniqueKeys = {{"U1", {"C"}}, {"U2", {"D"}}};
        metadata.FlagOptional = true;
        metadata.Comment = "T";
    };
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20});
    ASSERT_TRUE(table);
    // Shows that the event was used at all; without it, the values below could not have come from
    // the host's bare list of names.
    EXPECT_GT(calls, 0);
    auto row = [&](const char* name) { return dynamic_cast<TvDBDBaseTableAttribute*>(table->FindRow(name, 0)); };
    // The annotation puts the optional mark first, then the tags, then the extra text just as
    // given. A is mandatory and has no (O). D is in the second unique key, which has one column,
    // so it gets (AK2) without a position, followed by its extra with the leading space the data
    // holds.
    EXPECT_EQ(row("A")->InfoText(), "(FK.1)");
    EXPECT_EQ(row("B")->InfoText(), "(O)(FK.2)") << "the second column of the only, two-column foreign key";
    EXPECT_EQ(row("D")->InfoText(), "(O)(AK2) ext") << "the second of two one-column unique keys, then the extra";
    EXPECT_TRUE(row("A")->PrimaryKey() && row("A")->NotNull() && row("A")->ForeignKey());
    EXPECT_TRUE(row("B")->ForeignKey());
    EXPECT_FALSE(row("B")->PrimaryKey());
    EXPECT_TRUE(row("C")->Unique() && row("C")->IsAutoInc());
    EXPECT_EQ(row("C")->Domain(), "MONEY");
    EXPECT_EQ(row("B")->DataType(), "DATE");
}

// ONE and MANY are alike, and their foreign keys both lie outside the primary key. What separates
// them is a unique key on PID of ONE, which limits each parent to one child at most. MANY also
// gets an identifying relation, to see how relations of both kinds share one child.
TEST(Relation, WhoseColumnsAreAKeyOfTheChildHasAtMostOneChildAndAnIdentifyingOneKeepsTheChildRounded)
{
    TDiagramHost host;
    host.Tables["P"] = {{"ID", "NUMBER", true, true}};
    host.Tables["Q"] = {{"ID", "NUMBER", true, true}};
    for (const char* child : {"ONE", "MANY"}) {
        host.Tables[child] = {{"ID", "NUMBER", true, true}, {"PID", "NUMBER"}};
        host.ForeignKeys << test::THostForeignKey{QString("FK_") + child, child, {"PID"}, "P", {"ID"}};
    }
    // MANY is also identified by Q, through its primary key.
    host.ForeignKeys << test::THostForeignKey{"FK_MANY_Q", "MANY", {"ID"}, "Q", {"ID"}};
    // Builds the answer for any table from the host's own lists, so both sources agree. The unique
    // key is added for ONE alone, and the primary key is ID for all four tables.
    host.Model.GetEntityMetadata = [&](TvDBDCustomItemsList*, const QString& name, TvDBDEntityMetadata& metadata) {
        for (const auto& column : host.Tables.value(name))
            metadata.Columns.push_back({column.Name, {}, column.NotNull, column.DataType});
        metadata.PrimaryKey = std::make_unique<TvDBDEntityKey>(TvDBDEntityKey{"PK_" + name, {"ID"}});
        for (const auto& fk : host.ForeignKeys)
            if (fk.Child == name)
                metadata.ForeignKeys.push_back({fk.Name, fk.Columns, {}, fk.Parent, fk.RefColumns});
        if (name == "ONE")
            metadata.UniqueKeys = {{"U_ONE", {"PID"}}};
    };
    for (const char* name : {"P", "Q", "ONE", "MANY"})
        host.Model.AddTable(host.Page, name, {20, 20});
    // MANY has two relations, so OnlyRelation cannot serve here. A name that is not found gives
    // null, which the assertion below rules out before the results are dereferenced.
    const auto relation = [&](const char* child, const char* name) -> TvDBDRelation* {
        for (TvDBDRelation* each : host.Table(child)->ChildRelations())
            if (each->DisplayName() == name)
                return each;
        return nullptr;
    };
    ASSERT_TRUE(relation("ONE", "FK_ONE") && relation("MANY", "FK_MANY") && relation("MANY", "FK_MANY_Q"));
    EXPECT_EQ(relation("ONE", "FK_ONE")->ChildCardinalityType(), 1) << "zero or one";
    // Both relations have the same line and ends, so the label Z is what tells zero or one from
    // any number in IDEF1X. Its text and whether it shows are checked separately.
    for (const auto& [child, name, label] : {std::tuple{"ONE", "FK_ONE", "Z"}, {"MANY", "FK_MANY", ""}}) {
        auto* idef1x = dynamic_cast<TvDBDRelationStyleIDEF1X*>(relation(child, name)->Style());
        ASSERT_TRUE(idef1x) << name;
        EXPECT_EQ(idef1x->CardinalityLabel->Text(), label) << name;
        EXPECT_EQ(idef1x->CardinalityLabel->IsVisible(), *label != 0) << name;
        EXPECT_LT(idef1x->CardinalityLabel->FontSize(), host.Page->Options().Style(vdbdRelation).Font().Size)
            << "the label is smaller than the relation's own text";
    }
    // The two relations of MANY differ in kind, since PID is outside the primary key and ID is in
    // it. ONE has only the first sort and stays square.
    EXPECT_EQ(relation("MANY", "FK_MANY")->ChildCardinalityType(), 0);
    EXPECT_EQ(relation("MANY", "FK_MANY")->RelationType(), 1);
    EXPECT_EQ(relation("MANY", "FK_MANY_Q")->RelationType(), 0);
    EXPECT_FALSE(host.Table("ONE")->Dependent());
    // Whichever of its relations is laid out last, the child of an identifying one stays rounded.
    for (const char* name : {"FK_MANY_Q", "FK_MANY"}) {
        // On the last pass the non-identifying relation is the one laid out last. If a relation
        // set the state of its child from its own kind alone, it would turn the box square at that
        // moment.
        relation("MANY", name)->BeginUpdate();
        relation("MANY", name)->ChangedGeometry();
        relation("MANY", name)->EndUpdate();
        EXPECT_TRUE(host.Table("MANY")->Dependent()) << name;
    }
    // Without its identifying relation the child is square again, though a relation of another kind is left.
    TvDBDFloatObject::Free(relation("MANY", "FK_MANY_Q"));
    // Freeing the relation has to take it off the child's list and settle the dependent state
    // again, without a refresh being called.
    ASSERT_EQ(host.Table("MANY")->ChildRelations().size(), 1u);
    EXPECT_FALSE(host.Table("MANY")->Dependent());
}

// Removing a box from the diagram hides it and keeps the object, which is why emp and relation may
// still be used afterwards and why one undo can bring them back.
TEST(Box, RemovedFromTheDiagramCannotBeSelectedUntilUndone)
{
    TDiagramHost host;
    host.AddDeptEmp();
    host.Model.AddTable(host.Page, "DEPT", {20, 20});
    host.Model.AddTable(host.Page, "EMP", {300, 20});
    TvDBDTable* emp = host.Table("EMP");
    TvDBDRelation* relation = OnlyRelation(emp);
    // Drops the steps made while the diagram was set up, so that the undo further down meets the
    // removal and not the adding of a box.
    host.Model.TruncateUndo(0);
    // A row and then its box are selected, so the removal has to clear the selection even though
    // it first went through a row.
    host.Page->Select(emp->Row(1));
    host.Page->Select(emp);
    host.Model.RemoveSelectedFromDiagram();
    EXPECT_FALSE(emp->IsVisible());
    EXPECT_FALSE(relation->IsVisible()) << "its relations go with it";
    EXPECT_EQ(host.Page->SelectionCount(), 0) << "neither the box nor its rows stay selected";
    // Selection is tried by three routes: everything on the page, a row directly, and a rectangle
    // that covers the place of the box. Each has to leave out what was removed.
    host.Page->SelectAll();
    EXPECT_FALSE(emp->Selected());
    host.Page->Select(emp->Row(0));
    EXPECT_FALSE(emp->Row(0)->Selected());
    host.Page->SelectInRect({0, 0, 2000, 2000});
    EXPECT_FALSE(emp->Selected());

    EXPECT_GE(host.Model.Undo(), 1);
    EXPECT_TRUE(emp->IsVisible());
    EXPECT_TRUE(relation->IsVisible());
    // The same call that had no effect while the box was hidden works again, which shows that the
    // refusal came from the removal and left nothing behind.
    host.Page->Select(emp->Row(0));
    EXPECT_TRUE(emp->Row(0)->Selected());

    // A row may be invisible for another reason, because its box shows only the caption. Such a
    // row can still be selected, so visibility of the row alone is not the test for it; the
    // selection is cleared first because this row was still in it.
    static_cast<TvDBDModelOptions&>(host.Page->Options()).SetShowOnlyNames(true);
    EXPECT_FALSE(emp->Row(0)->IsVisible());
    host.Page->ClearSelection();
    host.Page->Select(emp->Row(0));
    EXPECT_TRUE(emp->Row(0)->Selected()) << "the rows of a box that shows only its caption stay selectable";
}

// The box itself is not selected, only one of its rows. Hiding the box must therefore look at the
// rows as well and not stop when it finds itself unselected.
TEST(Box, HiddenLeavesNoneOfItsRowsSelected)
{
    TDiagramHost host;
    host.AddDeptEmp();
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 20});
    host.Page->Select(emp->Row(1));
    ASSERT_TRUE(emp->Row(1)->Selected());
    ASSERT_FALSE(emp->Selected());
    emp->SetVisible(false);
    EXPECT_FALSE(emp->Row(1)->Selected());
    EXPECT_EQ(host.Page->SelectionCount(), 0);
}

// The same table stands on two pages under one name. A recorded step has to go back to the box on
// its own page, and the box on the other page must not be touched.
TEST(Undo, ChangesTheBoxOfThePageOnWhichTheStepWasRecorded)
{
    TDiagramHost host;
    host.Tables["T"] = {{"A"}};
    TvDBDCustomModelPage* second = host.Model.CreatePage();
    TvDBDTable* first = host.Model.AddTable(host.Page, "T", {20, 20});
    TvDBDTable* other = host.Model.AddTable(second, "T", {500, 500});
    host.Model.TruncateUndo(0);
    // Setting the colour records a step by itself. After the undo the brush is the background of
    // the table style, the colour the box had from the start.
    other->SetBrushColor(clRed);
    host.Model.Undo();
    EXPECT_EQ(other->BrushColor(), host.Page->Options().Style(vdbdTable).BackgroundColor());
    // The places differ between the pages, so a step applied to the wrong box would be seen here
    // as a box that jumped.
    EXPECT_EQ(first->GetBasePoint(), QPoint(20, 20));
    EXPECT_EQ(other->GetBasePoint(), QPoint(500, 500));
}

// A box with a size given by hand has a place and a size rectangle, and the two have to move and
// be restored together.
TEST(Undo, RestoresAMovedBoxWithItsSizeRectangle)
{
    TDiagramHost host;
    host.Tables["T"] = {{"A"}, {"B"}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20}, 300, 200);
    host.Model.TruncateUndo(0);
    // Called before the move, so that the step records the box as it still stands at 20, 20.
    // Unlike the setter of the colour, the move is preceded here by this explicit call.
    table->CallChangeHook();
    table->SetBasePoint({100, 80});
    EXPECT_EQ(table->SizeRect().TopLeft(), QPoint(100, 80)) << "the size rectangle follows the box";
    host.Model.Undo();
    EXPECT_EQ(table->GetBasePoint(), QPoint(20, 20));
    // Place and size make up the rectangle: 20 + 300 gives 320 and 20 + 200 gives 220.
    EXPECT_EQ(table->SizeRect(), TRectL(20, 20, 320, 220));
}

// A step cannot rely on the object it was recorded for, which may have been freed and made again.
// It finds its box by page and name, so it still works on the new object.
TEST(Undo, AStepOfABoxMadeAgainSinceGoesToTheBoxOfThatNameOnItsPage)
{
    TDiagramHost host;
    host.AddDeptEmp();
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {20, 20});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {400, 20});
    host.Model.TruncateUndo(0);
    emp->CallChangeHook();
    emp->SetBasePoint({400, 300});
    // The box goes and comes back as a reload of the page makes it, outside the steps.
    TvDBDTable* again = nullptr;
    {
        // Keeps the freeing and adding out of the undo list. The pause ends with this block,
        // before Undo is called, and the step recorded earlier is still the latest one.
        const TUndoPause pause(&host.Model);
        TvDBDFloatObject::Free(emp);
        again = host.Model.AddTable(host.Page, "EMP", {400, 300});
    }
    ASSERT_TRUE(again && host.Model.CanUndo());
    host.Model.Undo();
    EXPECT_EQ(again->GetBasePoint(), QPoint(400, 20));
    // DEPT is the other candidate on the page. Neither its place nor its name may have changed,
    // which would happen if the step had fallen back to another box.
    EXPECT_EQ(dept->GetBasePoint(), QPoint(20, 20));
    EXPECT_EQ(dept->Name(), "DEPT");
}

// Follows a note through its life in a real window: placed by a click, taken away and returned by
// undo and redo, edited, edited again with a second line, and opened without a change.
TEST(Comment, ShowsItsDefaultTextAndIsEditedInPlace)
{
    TDiagramHost host;
    TvDBDesignWindow window;
    window.setObjectName("dwMain");
    // Another view port joins the page before the window does. The assertion after the window is
    // shown makes sure that the window's own port is still taken for the main one, which later
    // supplies the scaling.
    host.Page->AddViewPort(std::make_unique<TvDBDPageViewPort>(host.Page, 0, 0, 100, "dwNavigator"));
    window.SetModel(&host.Model);
    window.resize(640, 480);
    window.show();
    test::Settle();
    ASSERT_EQ(host.Page->MainViewPort()->Window, &window);

    host.Model.TruncateUndo(0);
    // The adder waits for a click in the window. The click with Shift must neither place a note
    // nor use up the adder, since the next plain click still needs it.
    host.Model.SetAdder(std::make_unique<TvDBDCommentAdder>(&host.Model));
    QTest::mouseClick(window.viewport(), Qt::LeftButton, Qt::ShiftModifier, {100, 100});
    test::Settle();
    EXPECT_EQ(host.Page->TopObjectCount(), 0) << "only a plain click places the note";
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, {100, 100});
    test::Settle();
    ASSERT_EQ(host.Page->TopObjectCount(), 1);
    auto* note = dynamic_cast<TvDBDComment*>(host.Page->TopObject(0));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->NoteText(), "Comment\r\nDouble click to edit");
    // The smallest note is 150 by 50, so the double clicks at 120, 120 are sure to land inside a
    // note placed at 100, 100.
    EXPECT_GE(note->CaptionBox()->Width(), 150);
    EXPECT_GE(note->CaptionBox()->Height(), 50);
    EXPECT_EQ(note->GetBasePoint(), QPoint(100, 100));
    // The adder is gone after one note, so further clicks select or edit and do not place more
    // notes.
    EXPECT_EQ(host.Model.Adder(), nullptr);
    ASSERT_TRUE(host.Model.CanUndo()) << "making the note is a step";
    // Undoing the creation hides the note and keeps the object, so the same pointer is good for
    // the redo and for the rest of the test.
    host.Model.Undo();
    EXPECT_FALSE(note->IsVisible()) << "undoing the tool takes the note away";
    host.Model.Redo();
    EXPECT_TRUE(note->IsVisible());

    QTest::mouseDClick(window.viewport(), Qt::LeftButton, {}, {120, 120});
    test::Settle();
    ASSERT_TRUE(note->Editor()->isVisible());
    {
        // The editor lies over the note's text, beside its icon.
        const TvDBDScalingSystem& scaling = host.Page->MainViewPort()->Scaling;
        // The note has its rectangles in page units, while the geometry of a widget is in pixels.
        // Both are brought to the pixels of the view before they are compared.
        const QRect noteOnScreen = scaling.ToDeviceRect(note->CaptionBox()->GetObjRect()).ToQRect();
        const QRect iconOnScreen = scaling.ToDeviceRect(note->CaptionBox()->GetIconRect()).ToQRect();
        const QRect edit = note->Editor()->geometry();
        // Without an icon the check to its right would say nothing, so an empty rectangle stops
        // the test first.
        ASSERT_GT(iconOnScreen.width(), 0);
        EXPECT_GE(edit.left(), iconOnScreen.right()) << "beside the icon";
        EXPECT_TRUE(noteOnScreen.contains(edit.topLeft())) << "inside the note";
    }
    // With all of the old text selected, the typing replaces it rather than adding to it.
    note->Editor()->selectAll();
    QTest::keyClicks(note->Editor(), "Hours per week");
    // The editing ends by clicking on an empty part of the page and giving the focus to the
    // window. Only then is the text taken over and the editor hidden, so the note is read after
    // this.
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, {500, 400});
    window.setFocus();
    test::Settle();
    EXPECT_FALSE(note->Editor()->isVisible());
    EXPECT_EQ(note->NoteText(), "Hours per week");

    // The whole typing counts as one step: a single undo returns to the default text, a single
    // redo to the new one.
    host.Model.Undo();
    EXPECT_EQ(note->NoteText(), "Comment\r\nDouble click to edit");
    host.Model.Redo();
    EXPECT_EQ(note->NoteText(), "Hours per week");

    // A second line keeps the note's own line ends.
    QTest::mouseDClick(window.viewport(), Qt::LeftButton, {}, {120, 120});
    test::Settle();
    ASSERT_TRUE(note->Editor()->isVisible());
    // The cursor is put at the end explicitly, so the new line is added after the text wherever
    // the double click left the cursor.
    note->Editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(note->Editor(), Qt::Key_Return);
    QTest::keyClicks(note->Editor(), "at most");
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, {500, 400});
    window.setFocus();
    test::Settle();
    // The editor itself separates lines with a bare line feed, while the note keeps a carriage
    // return and a line feed. The text must have been converted on its way back.
    EXPECT_EQ(note->NoteText(), "Hours per week\r\nat most");

    // Leaving the editor without a change is no step of its own.
    const int steps = host.Model.UndoCount();
    // The editor is opened and left exactly as in the edits before, only without typing. Comparing
    // the number of steps shows that an unchanged text adds none.
    QTest::mouseDClick(window.viewport(), Qt::LeftButton, {}, {120, 120});
    test::Settle();
    ASSERT_TRUE(note->Editor()->isVisible());
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, {500, 400});
    window.setFocus();
    test::Settle();
    EXPECT_FALSE(note->Editor()->isVisible());
    EXPECT_EQ(host.Model.UndoCount(), steps);
    EXPECT_EQ(note->NoteText(), "Hours per week\r\nat most");
}

// The width of a note comes from its longest line, and the icon takes part of that width. Both
// settings are tried, since room reckoned without the icon would cut off the last letters only
// when it is shown.
TEST(Comment, ALongLineHasRoomForAllItsLettersWithAndWithoutItsIcon)
{
    for (const bool icons : {true, false}) {
        TDiagramHost host;
        static_cast<TvDBDModelOptions&>(host.Page->Options()).SetShowEntIcons(icons);
        // The note is made directly, without the adder, so it has to be made visible and laid out
        // by hand.
        auto* note = TvDBDFloatObject::Create<TvDBDComment>(host.Page, nullptr);
        note->SetVisible(true);
        note->SetNoteText("The salaries of the managers are reviewed once a year, in the spring, by the board");
        note->RealignParts();
        TvDBDFloatObject* caption = note->CaptionBox();
        // The line must need more than the smallest width; otherwise the minimum would provide the
        // room and the reckoning would not be tested.
        ASSERT_GT(caption->Width(), 150) << "longer than the smallest note";
        // The text as it is drawn, in the note's own font.
        const int drawn = host.Model.MeasureText(caption->Font(), caption->Text()).width();
        EXPECT_GE(caption->TextRectL().Width(), drawn) << icons;
        // The text rectangle is relative to the caption, so its right edge can be compared with
        // the width directly. Together with the line before it, this means the text is neither
        // squeezed nor running out of the box.
        EXPECT_LE(caption->TextRectL().Right, caption->Width()) << icons;
    }
}

// Looks at the limits of a note: a long text, a size below the minimum, a text taken away, and
// changes of the page's options.
TEST(Comment, KeepsItsWholeTextAcrossUndoAndAtLeastItsSmallestSize)
{
    TDiagramHost host;
    auto* note = TvDBDFloatObject::Create<TvDBDComment>(host.Page, nullptr);
    note->SetVisible(true);
    const QString longText = QString("x").repeated(1500);
    note->SetNoteText(longText);
    host.Model.TruncateUndo(0);
    // The step is about the colour, but undoing it must leave the text whole. With 1500 letters, a
    // record that kept only a shortened text would be noticed.
    note->SetBrushColor(clAqua);
    host.Model.Undo();
    EXPECT_EQ(note->NoteText(), longText);

    // Asked for 100 by 30, the note takes 150 by 50, and the size rectangle itself is raised, not
    // just the drawing. At this smallest size the caption fills all of it.
    note->SetSizeRect({0, 0, 100, 30});
    note->RealignParts();
    EXPECT_EQ(note->SizeRect(), TRectL(0, 0, 150, 50)) << "the size asked for grows to the smallest one";
    EXPECT_EQ(note->CaptionBox()->Width(), 150);
    EXPECT_EQ(note->CaptionBox()->Height(), 50);
    note->SetSizeRect({0, 0, 300, 120});
    note->RealignParts();
    // Above the minimum the border of 4 on each side is taken off the caption: 300 gives 292 and
    // 120 gives 112.
    EXPECT_EQ(note->CaptionBox()->Width(), 300 - 8) << "a larger size leaves room for the sizing frame's border";
    EXPECT_EQ(note->CaptionBox()->Height(), 120 - 8);
    note->SetNoteText({});
    EXPECT_EQ(note->NoteText(), TvDBDComment::DefaultText());
    EXPECT_EQ(note->GetHint(), "Comment:\rComment\r\nDouble click to edit");
    // A note has no name in a database, so its unique identifier serves as one. This lets undo
    // steps, which look for boxes by name, tell notes apart.
    EXPECT_EQ(note->Name(), note->GUID()) << "two notes never share a name";

    auto& options = static_cast<TvDBDModelOptions&>(host.Page->Options());
    // Two colours are set on this note alone. Toggling the icons afterwards has nothing to do with
    // colours, yet it applies the options as a whole, so both go back to the style of comments.
    note->SetFontColor(clRed);
    note->CaptionBox()->SetBrushColor(clAqua);
    options.SetShowEntIcons(false);
    EXPECT_EQ(note->CaptionBox()->BrushColor(), options.Style(vdbdComment).BackgroundColor())
        << "a change of the page's options gives the note the look of its kind again";
    EXPECT_EQ(note->CaptionBox()->FontColor(), options.Style(vdbdComment).Font().Color);
    EXPECT_TRUE(note->CaptionBox()->Icon().isNull());
    options.SetShowEntIcons(true);
    // Equal cache keys mean that the two pixmaps share the same data, so the note shows the
    // picture from the options and not merely a similar one.
    EXPECT_EQ(note->CaptionBox()->Icon().cacheKey(), options.Icon(icComment).cacheKey());
}

// The clicks are made at page coordinates, which works because the window shows the page from its
// corner at full size. The first part runs on a server that relates tables only, the second on one
// that also accepts views.
TEST(Adder, MakesARelationFromTheFirstBoxClickedToTheSecond)
{
    TDiagramHost host;
    host.AddDeptEmp();
    host.Views["V"] = {{"X"}};
    host.Model.AddTable(host.Page, "DEPT", {20, 20});
    host.Model.AddTable(host.Page, "EMP", {300, 20});
    host.Model.AddView(host.Page, "V", {20, 300});
    QStringList hints;
    host.Model.OnHint = [&](const QString& text) { hints << text; };
    QString made;
    // Records what it was asked for and reports that nothing was created, so the page stays as it
    // is. The name arrives already filled with a suggestion made of both tables, EMP_DEPT.
    host.Model.CreateRelation = [&](bool& created, QString& name, TvDBDTable* pk, TvDBDTable* fk) {
        made = pk->Name() + ">" + fk->Name() + ":" + name;
        created = false;
    };
    TvDBDesignWindow window;
    window.SetModel(&host.Model);
    window.resize(640, 480);
    window.show();
    test::Settle();
    host.Model.SetAdder(std::make_unique<TvDBDRelationAdder>(&host.Model));
    TvDBDTable* emp = host.Table("EMP");
    const QPoint view = host.Model.FindView(host.Page, "V")->CaptionBox()->GetObjRect().TopLeft() + QPoint(5, 5);
    {
        // The message opens during the click, so the script that expects it has to exist
        // beforehand. It lives only for this block, and the clicks after it expect no message.
        test::TDialogScript dialogs;
        dialogs.ExpectMessage("Relation must begin and end at tables!");
        QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, view);
    }
    // A row is clicked rather than the caption, to show that any part of a table stands for it.
    // After the refused click on the view the adder is still at its first step, so this table
    // becomes the parent.
    const QPoint column = emp->Row(1)->GetObjRect().TopLeft() + QPoint(5, 3);
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, column);
    EXPECT_TRUE(emp->Row(1)->Selected()) << "the column stands for its table and is selected";
    const QPoint dept = host.Table("DEPT")->CaptionBox()->GetObjRect().TopLeft() + QPoint(5, 5);
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, dept);
    test::Settle();
    EXPECT_EQ(made, "EMP>DEPT:EMP_DEPT");
    EXPECT_EQ(host.Model.Adder(), nullptr);
    // The refused click added no hint, which confirms that the step did not advance. The last
    // entry clears the hint once the adder is done.
    EXPECT_EQ(hints, (QStringList{"Creating relation: Select parent table (Step 1 of 2)",
                                  "Creating relation: Select child table (Step 2 of 2)", ""}));

    // On the server that also relates views, the first box clicked, here the view, still comes first.
    host.Model.Server = dmsOracle;
    made.clear();
    // On this server the wider event is called, which takes boxes of either kind. Only the names
    // are noted, to see that the order of the clicks is kept.
    host.Model.CreateRelationEx = [&](bool& created, QString&, TvDBDCustomItemsList* first,
                                      TvDBDCustomItemsList* second) {
        made = first->Name() + ">" + second->Name();
        created = false;
    };
    host.Model.SetAdder(std::make_unique<TvDBDRelationAdder>(&host.Model));
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, view);
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, column);
    test::Settle();
    EXPECT_EQ(made, "V>EMP");
    EXPECT_EQ(host.Model.Adder(), nullptr);
}

// The server is the one that lets ordinary relations end at views, and even there a virtual
// relation must refuse them. The event counts its calls, so a relation asked for in spite of the
// refusal would show.
TEST(Adder, OfAVirtualRelationJoinsTablesOnlyAndClearsItsHintWhenFreed)
{
    TDiagramHost host;
    host.AddDeptEmp();
    host.Views["V"] = {{"X"}};
    host.Model.Server = dmsOracle;
    host.Model.AddTable(host.Page, "EMP", {20, 20});
    host.Model.AddView(host.Page, "V", {300, 20});
    QStringList hints;
    host.Model.OnHint = [&](const QString& text) { hints << text; };
    int asked = 0;
    host.Model.CreateVirtualRelation = [&](QString&, const QString&, QString&, QString&, QString&, QString&) {
        ++asked;
        return true;
    };
    TvDBDesignWindow window;
    window.SetModel(&host.Model);
    window.resize(640, 480);
    window.show();
    test::Settle();
    const QPoint emp = host.Table("EMP")->CaptionBox()->GetObjRect().TopLeft() + QPoint(5, 5);
    const QPoint view = host.Model.FindView(host.Page, "V")->CaptionBox()->GetObjRect().TopLeft() + QPoint(5, 5);
    // Taken after both boxes are on the page, as the measure for whether anything was added later.
    const int objects = host.Page->TopObjectCount();

    host.Model.SetAdder(std::make_unique<TvDBDVirtualRelationAdder>(&host.Model));
    // The one hint so far came from setting the adder. A click with Ctrl on a proper table must
    // not move it on to its second step.
    QTest::mouseClick(window.viewport(), Qt::LeftButton, Qt::ControlModifier, emp);
    EXPECT_EQ(hints.size(), 1) << "only a plain left click counts";
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, emp);
    {
        test::TDialogScript dialogs;
        dialogs.ExpectMessage("Relation must begin and end at tables!");
        // The table was accepted as the first end, so the view is refused as the second. This ends
        // the tool: no event, no new object, no adder, and the hint is cleared. A wrong first
        // click of the ordinary relation tool, by contrast, leaves it waiting.
        QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, view);
        test::Settle();
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(host.Page->TopObjectCount(), objects);
    EXPECT_EQ(host.Model.Adder(), nullptr);
    EXPECT_EQ(hints.last(), "");

    hints.clear();
    host.Model.SetAdder(std::make_unique<TvDBDRelationAdder>(&host.Model));
    // The adder belongs to the model, and setting another tool, or none, destroys it. It must
    // clear its own hint then, though no click ever reached it.
    host.Model.SetAdder(nullptr);
    EXPECT_EQ(hints, (QStringList{"Creating relation: Select parent table (Step 1 of 2)", ""}))
        << "another tool frees the waiting adder";
}

// Style and icon of a row follow from its flags and from the kind of its box. The test goes from a
// key column through the rows of a function and a procedure to the full table of key icons.
TEST(Rows, ComposeTheirStyleAndIconFromTheirFlags)
{
    TDiagramHost host;
    host.AddShowcase();
    auto& options = static_cast<TvDBDModelOptions&>(host.Page->Options());
    // Two styles apply to DEPTNO, and both set the background. The result shows their order: the
    // one applied last, the primary key's, wins.
    options.Style(vdbdNotNullField).SetBackgroundColor(clSilver);
    options.Style(vdbdPrimaryKey).SetBackgroundColor(clYellow);
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {20, 20});
    auto* deptno = dynamic_cast<TvDBDBaseTableAttribute*>(dept->FindRow("DEPTNO", 0));
    EXPECT_EQ(deptno->GetStyle().BackgroundColor(), clYellow) << "the primary key's overlay comes last";
    EXPECT_EQ(deptno->BrushColor(), clYellow);
    EXPECT_EQ(deptno->Icon().cacheKey(), options.Icon(icFieldPK).cacheKey());
    TvDBDStoredFunc* function = host.Model.AddFunc(host.Page, "GET_DNAME", {300, 300});
    // The function has its result as row 0 and one parameter after it, so index 0 is used for the
    // result below.
    ASSERT_EQ(function->RowCount(), 2);
    auto* result = dynamic_cast<TvDBDStoredProcAttribute*>(function->Row(0));
    EXPECT_EQ(result->ParamType, ptReturn);
    EXPECT_EQ(result->GetHint(), "RESULT\rType: VARCHAR2");
    EXPECT_EQ(result->FontStyle() & fsBold, 0) << "routine rows are never bold";
    EXPECT_TRUE(function->ParamSeparator()->IsVisible());
    // The line under the result goes with the rows when they are hidden and comes back with them.
    function->SetHideSubItems(true);
    EXPECT_FALSE(function->ParamSeparator()->IsVisible());
    EXPECT_FALSE(function->Row(0)->IsVisible());
    function->SetHideSubItems(false);
    EXPECT_TRUE(function->ParamSeparator()->IsVisible());
    EXPECT_TRUE(function->Row(0)->IsVisible());
    EXPECT_EQ(result->Icon().cacheKey(), options.Icon(icReturn).cacheKey());
    TvDBDStoredProc* procedure = host.Model.AddProc(host.Page, "RAISE_SALARY", {300, 500});
    ASSERT_EQ(procedure->RowCount(), 2);
    // Kind 1 asks for the parameter explicitly. As FindRow would also accept a row of another kind
    // with that name, the class is checked by the cast as well.
    auto* percent = dynamic_cast<TvDBDStoredProcAttribute*>(procedure->FindRow("P_PERCENT", 1));
    ASSERT_TRUE(percent);
    EXPECT_EQ(percent->GetHint(), "P_PERCENT\rType: NUMBER\rInout");
    EXPECT_EQ(percent->Icon().cacheKey(), options.Icon(icParamInOut).cacheKey());
    // The addresses are compared, not the contents: the rows of a routine use the very style
    // object of its kind, with nothing laid over it.
    EXPECT_EQ(&percent->GetStyle(), &options.Style(vdbdProcedure)) << "a routine's rows take its kind's style";
    EXPECT_EQ(&result->GetStyle(), &options.Style(vdbdFunction));
    // The parameters stand one under the other, without room between them.
    EXPECT_EQ(procedure->Row(1)->GetObjRect().Top, procedure->Row(0)->GetObjRect().Bottom);

    // Every mix of keys has its icon.
    auto* loc = dynamic_cast<TvDBDBaseTableAttribute*>(dept->FindRow("LOC", 0));
    // The unique flag changes the icon only of rows outside the primary key: primary with unique
    // looks like primary, and all three flags look like primary with foreign. Foreign with unique
    // does have an icon of its own.
    struct TKeys {
        bool Primary, Foreign, Unique;
        TvDBDIcon Icon;
    };
    for (const TKeys& keys : {TKeys{false, false, false, icField},
                              {true, false, false, icFieldPK},
                              {true, true, false, icFieldPFK},
                              {true, true, true, icFieldPFK},
                              {false, true, false, icFieldFK},
                              {false, true, true, icFieldUFK},
                              {false, false, true, icFieldUnique},
                              {true, false, true, icFieldPK}}) {
        // The same row goes through all the mixes. Each pass sets all three flags, so nothing of
        // the mix before it remains.
        loc->SetPrimaryKey(keys.Primary);
        loc->SetForeignKey(keys.Foreign);
        loc->SetUnique(keys.Unique);
        EXPECT_EQ(loc->Icon().cacheKey(), options.Icon(keys.Icon).cacheKey())
            << keys.Primary << keys.Foreign << keys.Unique;
    }
}

// Guards against two icons being drawn alike, which a user could not tell apart. Each picture is
// compared with all earlier ones, so each pair is looked at once.
TEST(Icons, EachOfTheFifteenIsAPictureOfItsOwn)
{
    std::vector<QImage> seen;
    for (int icon = 0; icon < IconCount; ++icon) {
        const QPixmap picture = DesignerIcon(TvDBDIcon(icon));
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(16, 16)) << icon;
        // All pictures are brought to one format first, so that a difference found is one of the
        // pixels.
        const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        for (size_t other = 0; other < seen.size(); ++other)
            EXPECT_NE(image, seen[other]) << icon << " looks like " << other;
        seen.push_back(image);
    }
}

// Several flags lay their styles over one another in a fixed order: not null, foreign key, unique,
// primary key. Each style gets a background of its own here, so the colour that remains names the
// last one applied.
TEST(Rows, OverlayTheStylesOfTheirFlagsInOrderAndTellThemInTheirHints)
{
    TDiagramHost host;
    host.Tables["P"] = {{"ID", "NUMBER", true, true}};
    host.Tables["C"] = {{"K", "NUMBER", true, true}, {"R", "NUMBER", false, true, true}, {"F", "DATE"}, {"U"}};
    // K becomes unique on top of being the key, and U gets the flag as its only one, which gives a
    // row with every overlay but the foreign key's and a row with a single overlay.
    host.Tables["C"][0].Unique = true;
    host.Tables["C"][3].Unique = true;
    host.ForeignKeys << test::THostForeignKey{"FK_R", "C", {"R"}, "P", {"ID"}}
                     << test::THostForeignKey{"FK_F", "C", {"F"}, "P", {"ID"}};
    auto& options = static_cast<TvDBDModelOptions&>(host.Page->Options());
    options.Style(vdbdNotNullField).SetBackgroundColor(clSilver);
    options.Style(vdbdForeignKey).SetBackgroundColor(clGreen);
    // Pen and font are changed for the foreign key alone. They should therefore shine through in
    // row R, although the unique style covers its background afterwards.
    options.Style(vdbdForeignKey).SetPenColor(clRed);
    TFontAttr font = options.Style(vdbdForeignKey).Font();
    font.Size = 12;
    font.Color = clBlue;
    options.Style(vdbdForeignKey).SetFont(font);
    options.Style(vdbdUniqueField).SetBackgroundColor(clYellow);
    options.Style(vdbdPrimaryKey).SetBackgroundColor(clAqua);
    host.Model.AddTable(host.Page, "P", {20, 20});
    TvDBDTable* table = host.Model.AddTable(host.Page, "C", {300, 20});
    auto row = [&](const char* name) { return dynamic_cast<TvDBDBaseTableAttribute*>(table->FindRow(name, 0)); };

    // R is mandatory, foreign and unique: silver, then green, then yellow. Red, size 12 and blue
    // come from the middle layer and are kept, since the unique style does not change them.
    const TvDBDObjectAttr& composed = row("R")->GetStyle();
    EXPECT_EQ(composed.BackgroundColor(), clYellow) << "the unique key's overlay comes after the foreign key's";
    EXPECT_EQ(composed.PenColor(), clRed);
    EXPECT_EQ(composed.Font().Size, 12);
    EXPECT_EQ(composed.Font().Color, clBlue);
    EXPECT_EQ(row("K")->GetStyle().BackgroundColor(), clAqua)
        << "the primary key's overlay comes after the unique key's";
    EXPECT_EQ(row("K")->BrushColor(), clAqua);
    // With one flag there is nothing to combine, so the row refers to the style of the options
    // directly; the addresses prove it.
    EXPECT_EQ(&row("F")->GetStyle(), &options.Style(vdbdForeignKey)) << "one flag takes its kind's style itself";
    EXPECT_EQ(&row("U")->GetStyle(), &options.Style(vdbdUniqueField));

    // The hint lists name, type and then the flags primary key, not null and unique. A foreign key
    // shows in the icon but has no line here, and U, which has no type, skips that line.
    const struct {
        const char* Row;
        TvDBDIcon Icon;
        const char* Hint;
    } rows[] = {
        {"K", icFieldPK, "K\rType: NUMBER\rPrimary key\rNot Null\rUnique"},
        {"R", icFieldUFK, "R\rType: NUMBER\rNot Null\rUnique"},
        {"F", icFieldFK, "F\rType: DATE"},
        {"U", icFieldUnique, "U\rUnique"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(row(r.Row)->Icon().cacheKey(), options.Icon(r.Icon).cacheKey()) << r.Row;
        EXPECT_EQ(row(r.Row)->GetHint(), r.Hint) << r.Row;
    }
    // A domain adds a line before the type and does not hide it, unlike in the caption, where the
    // domain takes the place of the type.
    row("F")->SetDomain("WHEN");
    EXPECT_EQ(row("F")->GetHint(), "F\rDomain: WHEN\rType: DATE");

    options.SetShowAttrIcons(false);
    for (const auto& r : rows)
        EXPECT_TRUE(row(r.Row)->Icon().isNull()) << r.Row;
}

// Assign copies most options but not all, and the exceptions are what this test pins down. Three
// sets are used: one to copy from, one without icons, and one with a table icon of its own.
TEST(DesignerOptions, CopyIconsOnceAndLeaveRowInformationToTheirSetters)
{
    TvDBDModelOptions source, fresh, kept;
    source.SetStandardIcons();
    source.SetNotation(mnIE);
    source.SetDrawPKFirst(false);
    source.SetShowAttrInfo(false);
    source.SetDragFieldName(true);
    // Any picture will do as the foreign icon, as long as its cache key can be recognised later.
    // It is set on the table icon because that one decides whether the whole set is taken.
    const QPixmap own = DesignerIcon(icView);
    kept.SetIcon(icTable, own);
    fresh.Assign(source);
    kept.Assign(source);
    EXPECT_EQ(fresh.Icon(icField).cacheKey(), source.Icon(icField).cacheKey()) << "options without icons take them";
    EXPECT_EQ(kept.Icon(icTable).cacheKey(), own.cacheKey()) << "options with a table icon keep their icons";
    // The icons are taken all together or not at all: the set that has its own table icon does not
    // get the missing ones filled in either.
    EXPECT_TRUE(kept.Icon(icField).isNull());
    for (const TvDBDModelOptions* o : {&fresh, &kept}) {
        // The source has these values set against the defaults, so a value that was copied differs
        // from one that was left alone. Row information is off in the source and still on in both
        // copies.
        EXPECT_EQ(o->Notation(), mnIE);
        EXPECT_FALSE(o->DrawPKFirst());
        EXPECT_TRUE(o->ShowAttrInfo()) << "not copied";
        EXPECT_FALSE(o->DragFieldName()) << "not copied";
    }

    source.SetShowAttrIcons(false);
    // With true passed, the choice about icons stays as set, but row information and the dragging
    // of field names do return to their defaults. Only the call with false also resets the icons
    // and the order of the keys.
    source.SetDefaults(true);
    EXPECT_FALSE(source.ShowAttrIcons()) << "the styles alone keep the display choices";
    EXPECT_TRUE(source.ShowAttrInfo());
    EXPECT_TRUE(source.BringFocusedToFront());
    EXPECT_FALSE(source.DragFieldName());
    source.SetDefaults(false);
    EXPECT_TRUE(source.ShowAttrIcons());
    EXPECT_TRUE(source.DrawPKFirst());
    EXPECT_EQ(source.Notation(), mnIE) << "the notation is not a default";
}

/// Every part of a box as it is drawn: its place and rectangles on the page, whether it shows, its text and its
/// points, in the order of the parts.
QStringList PartsOfBox(TvDBDCustomItemsList* box)
{
    // Texts are used instead of the parts themselves, so two states of one box can be compared
    // after the box has moved on, and a failure prints the part that differs.
    QStringList parts;
    const auto rect = [](const TRectL& r) {
        return QString("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    };
    parts << rect(box->GetObjRect());
    for (TvDBDFloatObject* part : box->Children()) {
        QString line = QString("%1 %2 %3 %4 %5 [%6]")
                           .arg(rect(part->GetObjRect()), rect(part->GetTextRect()), rect(part->GetIconRect()))
                           .arg(part->IsVisible())
                           .arg(part->FontSize())
                           .arg(part->Text());
        // Within this branch line is the polyline and hides the text of the same name outside it.
        // The points of a separator therefore come before the text of the part itself.
        if (auto* line = dynamic_cast<TvDBDPolyLineFloatObject*>(part))
            for (const QPoint& p : line->Points())
                parts << QString("(%1,%2)").arg(p.x()).arg(p.y());
        parts << line;
    }
    return parts;
}

// Two demands are made on a move: it must not lay out a box whose layout is still good, and it
// must not carry along a layout that has become outdated.
TEST(Boxes, MovedAfterAChangeStandAsLaidOutAnew)
{
    // A move alone keeps a box's layout; whatever the box is laid out from and changed since its last layout is laid
    // out with the next move.
    struct TCase {
        const char* Name;
        std::function<void(TDiagramHost&, TvDBDBaseTable*)> Change;
    } cases[] = {
        {"a larger font", [](TDiagramHost&, TvDBDBaseTable* box) { box->SetFontSize(box->FontSize() + 6); }},
        {"a caption longer than the name",
         [](TDiagramHost&, TvDBDBaseTable* box) { box->SetCaptionText("A caption far wider than the rows below it"); }},
        {"a size asked for",
         [](TDiagramHost&, TvDBDBaseTable* box) {
             // The rectangle starts at the present place of the box, so this case asks for a size
             // of 400 by 300 and no other position.
             const QPoint p = box->GetBasePoint();
             box->SetSizeRect({p.x(), p.y(), p.x() + 400, p.y() + 300});
         }},
        {"a longer row",
         [](TDiagramHost&, TvDBDBaseTable* box) { box->Row(0)->SetName("A_MUCH_LONGER_NAME_OF_A_ROW"); }},
        {"a larger row font", [](TDiagramHost&, TvDBDBaseTable* box) { box->Row(1)->SetFontSize(20); }},
        {"the information shown",
         [](TDiagramHost& host, TvDBDBaseTable*) {
             static_cast<TvDBDModelOptions&>(host.Page->Options()).SetShowAttrInfo(true);
         }},
        {"keys not drawn first",
         [](TDiagramHost& host, TvDBDBaseTable*) {
             static_cast<TvDBDModelOptions&>(host.Page->Options()).SetDrawPKFirst(false);
         }},
        {"the caption hidden", [](TDiagramHost&, TvDBDBaseTable* box) { box->CaptionBox()->SetVisible(false); }},
    };
    // Tables and procedures are both run through all the changes, since their rows and separators
    // are laid out differently.
    for (const bool procedure : {false, true})
        for (const TCase& c : cases) {
            TDiagramHost host;
            host.AddShowcase();
            TvDBDBaseTable* box =
                procedure ? static_cast<TvDBDBaseTable*>(host.Model.AddProc(host.Page, "RAISE_SALARY", {20, 20}))
                          : host.Model.AddTable(host.Page, "EMP", {20, 20});
            ASSERT_TRUE(box);
            box->SetBasePoint({60, 40});
            host.Page->Select(box);
            // The layout has to be current before the plain move; only then does the check after
            // the move say that moving alone did not spoil it.
            ASSERT_TRUE(box->LayoutCurrent()) << c.Name;
            const QStringList moved = PartsOfBox(box);
            box->SetBasePoint({140, 90});
            EXPECT_TRUE(box->LayoutCurrent()) << c.Name;
            // Within the sizing frame the caption stands 4 from the left and 4 from the top, and
            // the move must have taken it along.
            EXPECT_EQ(box->CaptionBox()->GetObjRect().TopLeft() - box->GetBasePoint(), QPoint(4, 4)) << c.Name;
            c.Change(host, box);
            box->SetBasePoint({300, 200});
            // Taken right after the change and the move, before anything asks for a layout. The
            // two calls of RealignParts then give the settled layout to compare with, so a move
            // that skipped the layout, or did half of it, is found out.
            const QStringList shown = PartsOfBox(box);
            box->RealignParts();
            box->RealignParts();
            EXPECT_EQ(shown, PartsOfBox(box)) << c.Name << (procedure ? ", a procedure" : ", a table");
            EXPECT_NE(shown, moved) << c.Name;
        }
}

// Switching the option rebuilds the look of all boxes at once. The selection made before it must
// survive, and the page must report that it changed.
TEST(DesignerOptions, ShowingOnlyNamesKeepsEveryBoxSelectedWithItsCaptionAlone)
{
    TDiagramHost host;
    host.AddDeptEmp();
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {20, 20});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 20});
    host.Page->SelectAll();
    int changes = 0;
    host.Model.OnChange = [&] { ++changes; };
    static_cast<TvDBDModelOptions&>(host.Page->Options()).SetShowOnlyNames(true);
    EXPECT_GT(changes, 0);
    for (TvDBDTable* box : {dept, emp}) {
        EXPECT_TRUE(box->Selected()) << box->Name().toStdString();
        EXPECT_TRUE(box->HideSubItems());
        EXPECT_FALSE(box->Row(0)->IsVisible());
        // Only the caption is left inside the frame, with 4 above it and 4 below.
        EXPECT_EQ(box->SizeFrame()->GetRect().Height(), box->CaptionBox()->GetRect().Height() + 8)
            << box->Name().toStdString();
    }
}

// The event offers key flags and a longer type for the column of a view, but it counts on one
// server only. Before that server is set, the row shows what the host itself lists.
TEST(Rows, OfAViewTakeKeyFlagsOnlyFromTheOracleEvent)
{
    TDiagramHost host;
    host.Views["V"] = {{"X", "NUMBER"}};
    host.Model.GetViewColumnParamsEx = [](const QString&, const QString&, bool& pk, bool& nn, QString& type, QString&,
                                          bool&, bool&) {
        pk = nn = true;
        type = "NUMBER(9)";
    };
    TvDBDView* view = host.Model.AddView(host.Page, "V", {20, 20});
    ASSERT_TRUE(view);
    auto* x = dynamic_cast<TvDBDBaseTableAttribute*>(view->FindRow("X", 0));
    EXPECT_FALSE(x->PrimaryKey() || x->NotNull());
    EXPECT_EQ(x->DataType(), "NUMBER");
    host.Model.Server = dmsOracle;
    // The row is refreshed by hand, because it read its values when the view was added, before the
    // server was changed.
    x->RefreshAttributes();
    EXPECT_TRUE(x->PrimaryKey() && x->NotNull());
    EXPECT_EQ(x->DataType(), "NUMBER(9)");
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

/// The host's page in a window of 800 by 600.
struct THostWindow {
    // The host is declared before the window, and members are destroyed in reverse order. So the
    // window goes first, while the model it shows still exists.
    test::TDiagramHost Host;
    TvDBDesignWindow Window;

    THostWindow()
    {
        Window.SetModel(&Host.Model);
        Window.resize(800, 600);
        Window.show();
        test::Settle();
    }

    // Mouse events have to be sent to the viewport, not to the window around it, and their
    // positions count from its corner.
    QWidget* View() { return Window.viewport(); }

    // Moves the pointer in four equal parts, as a hand would, instead of one jump. From 0, 0 to
    // 100, 40 it passes 25, 10 and 50, 20 and 75, 30. The last part multiplies by 4 and divides by
    // 4, so it arrives exactly at the target before the button is released.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(View(), Qt::LeftButton, keys, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(View(), from + (to - from) * step / 4);
        QTest::mouseRelease(View(), Qt::LeftButton, keys, to);
        test::Settle();
    }
};

// The frame can be gripped only while the box is selected here, so the box is selected first. Undo
// and redo are then run over one resize, and over a second one that starts from the result of the
// first.
TEST(Box, IsResizedByItsHandleAndTheResizeIsUndone)
{
    THostWindow window;
    window.Host.Tables["T"] = {{"A", "NUMBER"}, {"B", "NUMBER"}};
    TvDBDTable* table = window.Host.Model.AddTable(window.Host.Page, "T", {40, 40});
    window.Host.Page->Select(table);
    test::Settle();
    const TRectL before = table->SizeFrame()->GetRect();
    window.Host.Model.TruncateUndo(0);
    // A point 3 inside the bottom right corner, which lies within the border of 4 around the
    // caption and body.
    const QPoint handle = before.BottomRight() - QPoint(3, 3);
    QTest::mouseMove(window.View(), handle);
    // Hovering alone must already announce the resize, by the hit code and by the cursor, before a
    // button is pressed.
    EXPECT_EQ(window.Window.HitCode(), hcNWSE);
    EXPECT_EQ(window.View()->cursor().shape(), Qt::SizeFDiagCursor);
    window.Drag(handle, {340, 240});
    // The corner lands at 340, 240, the point where the button was released, although the handle
    // was gripped 3 short of the corner. The top left corner stays at 40, 40.
    EXPECT_EQ(table->SizeFrame()->GetRect(), TRectL(40, 40, 340, 240));
    EXPECT_EQ(table->GetBasePoint(), QPoint(40, 40));
    EXPECT_TRUE(table->Selected());
    // The count returned is 1, so the moves of the drag were gathered into a single step.
    EXPECT_EQ(window.Host.Model.Undo(), 1);
    EXPECT_EQ(table->SizeFrame()->GetRect(), before);
    EXPECT_EQ(window.Host.Model.Redo(), 1);
    EXPECT_EQ(table->SizeFrame()->GetRect(), TRectL(40, 40, 340, 240));
    // A second resize is undone to the size the first one gave.
    window.Drag(QPoint(340, 240) - QPoint(3, 3), {440, 340});
    EXPECT_EQ(table->SizeFrame()->GetRect(), TRectL(40, 40, 440, 340));
    EXPECT_EQ(window.Host.Model.Undo(), 1);
    EXPECT_EQ(table->SizeFrame()->GetRect(), TRectL(40, 40, 340, 240));
}

// An edge moves along one axis only, a corner along both. Each drag from an edge therefore also
// strays by 30 in the other direction, and the frame must not follow that part.
TEST(Box, IsResizedFromTheMiddleOfEachEdgeAcrossOrDownOnlyAndFromACornerBothWays)
{
    THostWindow window;
    window.Host.Tables["T"] = {{"A", "NUMBER"}, {"B", "NUMBER"}};
    TvDBDTable* table = window.Host.Model.AddTable(window.Host.Page, "T", {60, 60});
    window.Host.Page->Select(table);
    test::Settle();
    const TRectL r = table->SizeFrame()->GetRect();
    // The middles of the edges keep the grips well away from the corners, where the same border
    // would resize both ways.
    const int midX = r.Left + r.Width() / 2, midY = r.Top + r.Height() / 2;
    // The dragged edge follows the pointer onto the grid; the others stay.
    const struct {
        // Each entry has the point gripped, the cursor expected there, the target and the frame
        // afterwards. Dragging the top edge to y 20 gives a frame that begins at 20 with left,
        // right and bottom unchanged.
        QPoint Handle;
        Qt::CursorShape Cursor;
        QPoint To;
        TRectL After;
    } edges[] = {
        {{midX, r.Top + 2}, Qt::SplitVCursor, {midX + 30, 20}, {r.Left, 20, r.Right, r.Bottom}},
        {{r.Right - 3, midY}, Qt::SplitHCursor, {240, midY + 30}, {r.Left, r.Top, 240, r.Bottom}},
        {{midX, r.Bottom - 3}, Qt::SplitVCursor, {midX - 30, 230}, {r.Left, r.Top, r.Right, 230}},
        {{r.Left + 2, midY}, Qt::SplitHCursor, {30, midY - 30}, {30, r.Top, r.Right, r.Bottom}},
        // A corner other than the bottom right moves both of its edges.
        {{r.Left + 2, r.Top + 2}, Qt::SizeFDiagCursor, {20, 30}, {20, 30, r.Right, r.Bottom}},
        {{r.Right - 3, r.Top + 2}, Qt::SizeBDiagCursor, {240, 20}, {r.Left, 20, 240, r.Bottom}},
        {{r.Left + 2, r.Bottom - 3}, Qt::SizeBDiagCursor, {30, 230}, {30, r.Top, r.Right, 230}},
    };
    for (const auto& edge : edges) {
        QTest::mouseMove(window.View(), edge.Handle);
        EXPECT_EQ(window.View()->cursor().shape(), edge.Cursor) << edge.Handle.x() << "," << edge.Handle.y();
        window.Drag(edge.Handle, edge.To);
        EXPECT_EQ(table->SizeFrame()->GetRect(), edge.After) << edge.Handle.x() << "," << edge.Handle.y();
        // All handles were worked out from the first frame. Each resize is undone so that the next
        // grip meets its edge, and the assertion stops the loop if the frame did not come back.
        window.Host.Model.Undo();
        ASSERT_EQ(table->SizeFrame()->GetRect(), r);
    }
}

// A plain click selects one row and sets the start of a range, Shift selects from there to the row
// clicked, and Ctrl turns a single row on or off.
TEST(Box, SelectsRowsWithCtrlAndShiftClicks)
{
    THostWindow window;
    window.Host.Tables["T"] = {{"A"}, {"B"}, {"C"}, {"D"}};
    TvDBDTable* table = window.Host.Model.AddTable(window.Host.Page, "T", {40, 40});
    static_cast<TvDBDModelOptions&>(window.Host.Page->Options()).SetDrawPKFirst(false);
    // Works out the position from the row at the time of the click and aims 6 right and 3 down
    // from its corner, so that the click falls on the row and not on its edge.
    auto click = [&](int row, Qt::KeyboardModifiers keys) {
        QTest::mouseClick(window.View(), Qt::LeftButton, keys, table->Row(row)->GetObjRect().TopLeft() + QPoint(6, 3));
    };
    click(0, {});
    EXPECT_TRUE(table->Row(0)->Selected());
    // The range runs from row 0, clicked before, to row 2 and includes both ends. Row 1 is then
    // taken out of the middle with Ctrl, leaving 0 and 2.
    click(2, Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(table->Row(i)->Selected()) << i;
    click(1, Qt::ControlModifier);
    EXPECT_FALSE(table->Row(1)->Selected()) << "Ctrl toggles";
    click(3, {});
    EXPECT_EQ(window.Host.Page->SelectionCount(), 1) << "a plain click selects the row alone";
    // Row 3 was the last one clicked plainly, so the range goes upwards to row 1. Row 0 stays out,
    // which shows that the start of the first range has been forgotten.
    click(1, Qt::ShiftModifier);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(table->Row(i)->Selected()) << "a range upwards, row " << i;
    EXPECT_FALSE(table->Row(0)->Selected());
    click(3, {});
    // The point 700, 500 is far from the only box, so this is a click on the empty page, which
    // clears the selection.
    QTest::mouseClick(window.View(), Qt::LeftButton, {}, {700, 500});
    EXPECT_EQ(window.Host.Page->SelectionCount(), 0);
}

// A hidden object keeps its place on the page, so finding what lies under the pointer must take
// visibility into account, for rows and for whole boxes.
TEST(Box, TakesNoClickOnWhatItHides)
{
    THostWindow window;
    window.Host.Tables["T"] = {{"A"}, {"B"}, {"C"}, {"D"}};
    TvDBDTable* table = window.Host.Model.AddTable(window.Host.Page, "T", {40, 40});
    // Both points are taken while everything is shown, because they stand for where the row and
    // the caption were before they were hidden.
    const QPoint lastRow = table->Row(3)->GetObjRect().TopLeft() + QPoint(6, 3);
    const QPoint caption = table->CaptionBox()->GetObjRect().TopLeft() + QPoint(6, 3);
    table->SetHideSubItems(true);
    test::Settle();
    QTest::mouseClick(window.View(), Qt::LeftButton, {}, lastRow);
    EXPECT_FALSE(table->Row(3)->Selected()) << "a hidden row";
    EXPECT_EQ(window.Host.Page->SelectionCount(), 0);

    QTest::mouseClick(window.View(), Qt::LeftButton, {}, caption);
    ASSERT_TRUE(table->Selected()) << "the box itself still takes the click";
    table->SetVisible(false);
    QTest::mouseClick(window.View(), Qt::LeftButton, {}, caption);
    EXPECT_EQ(window.Host.Page->SelectionCount(), 0) << "a hidden box";
    // Being the focused object is a state apart from being selected, and a click at a hidden box
    // must not leave the box with it.
    EXPECT_EQ(window.Host.Page->FocusedObject(), nullptr);
}

// A relation needs both its ends in sight. The loop hides the parent and then the child, showing
// each again before the next, so each end is tried alone.
TEST(Box, HiddenAtEitherEndHidesItsRelationsUntilShownAgain)
{
    TDiagramHost host;
    host.AddDeptEmp();
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {20, 20});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 20});
    ASSERT_EQ(emp->ChildRelations().size(), 1u);
    TvDBDRelation* relation = emp->ChildRelations().front();
    ASSERT_TRUE(relation->IsVisible());
    for (TvDBDTable* box : {dept, emp}) {
        box->SetVisible(false);
        EXPECT_FALSE(relation->IsVisible()) << box->Name().toStdString();
        box->SetVisible(true);
        EXPECT_TRUE(relation->IsVisible()) << box->Name().toStdString();
    }
}

// Fitting covers the boxes that are shown and may shrink the page but not enlarge it. Both are
// tried with the same two boxes, first with the far one visible and then with it hidden.
TEST(Box, ZoomToFitShowsEveryTableAndNeverEnlargesBeyondFullSize)
{
    THostWindow window;
    // The page is made large enough to hold a box at 2400, 1500, which is far outside a window of
    // 800 by 600.
    window.Host.Page->Options().SetArea({0, 0, 6000, 6000});
    window.Host.Tables["T"] = {{"A", "NUMBER"}};
    window.Host.Tables["U"] = {{"B", "NUMBER"}};
    TvDBDTable* near = window.Host.Model.AddTable(window.Host.Page, "T", {40, 40});
    TvDBDTable* far = window.Host.Model.AddTable(window.Host.Page, "U", {2400, 1500});
    test::Settle();
    // In sight: its corner and its middle (the fitted zoom is rounded to the nearest, so the far edge may be a few
    // pixels beyond).
    const auto shown = [&](TvDBDTable* table) {
        // The rectangle is converted with the present scaling on each call, so the same helper can
        // be used before and after the zoom changes.
        const QRect r = window.Window.Scaling().ToDeviceRect(table->GetObjRect()).ToQRect();
        return window.View()->rect().contains(r.topLeft()) && window.View()->rect().contains(r.center());
    };
    ASSERT_FALSE(shown(far));
    window.Window.ZoomToFit();
    EXPECT_LT(window.Window.Zoom(), 100);
    EXPECT_TRUE(shown(near));
    EXPECT_TRUE(shown(far));

    far->SetVisible(false);
    // The zoom is lowered first, so that fitting has to raise it again. It must stop at 100,
    // although the one small box left would fit at a larger zoom, too.
    window.Window.SetZoom(30);
    window.Window.ZoomToFit();
    EXPECT_EQ(window.Window.Zoom(), 100) << "a small diagram is shown at full size";
    EXPECT_TRUE(shown(near));
}

// The event stands for the dialog in which a user would define the table. The adder supplies the
// place, and the name comes back from the event.
TEST(Adder, PutsANewTableWhereTheUserClicks)
{
    THostWindow window;
    window.Host.Model.CreateTable = [&](bool& created, QString& name) {
        // The table is entered in the host before the event reports success, because the box made
        // afterwards reads its columns from there.
        window.Host.Tables["NEW_TABLE"] = {{"ID", "NUMBER", true, true}};
        name = "NEW_TABLE";
        created = true;
    };
    window.Host.Model.TruncateUndo(0);
    window.Host.Model.SetAdder(std::make_unique<TvDBDTableAdder>(&window.Host.Model));
    QTest::mouseClick(window.View(), Qt::LeftButton, {}, {200, 150});
    test::Settle();
    TvDBDTable* table = window.Host.Table("NEW_TABLE");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetBasePoint(), QPoint(200, 150));
    EXPECT_TRUE(table->Selected());
    EXPECT_EQ(window.Host.Model.Adder(), nullptr);

    // The creation is one step: undone, the box is hidden; redone, it is shown where it was put.
    EXPECT_GT(window.Host.Model.Undo(), 0);
    EXPECT_FALSE(table->IsVisible());
    EXPECT_FALSE(window.Host.Model.CanUndo());
    EXPECT_GT(window.Host.Model.Redo(), 0);
    EXPECT_TRUE(table->IsVisible());
    EXPECT_EQ(table->GetBasePoint(), QPoint(200, 150));
}

// The new table is asked for through another box, so its place comes from the model's record of
// the last point and not from the box. The grid applies only if the page snaps to it.
TEST(Boxes, ANewTableFromABoxsMenuStandsWhereTheMenuOpenedOnTheGridWhenItSnaps)
{
    TDiagramHost host;
    host.AddDeptEmp();
    host.Model.AddTable(host.Page, "DEPT", {20, 20});
    int made = 0;
    host.Model.CreateTable = [&](bool& created, QString& name) {
        // The counter gives each table a new name, NEW_1 and then NEW_2, so the second pass does
        // not find the box of the first.
        name = QString("NEW_%1").arg(++made);
        host.Tables[name] = {{"ID", "NUMBER", true, true}};
        created = true;
    };
    for (const bool snap : {true, false}) {
        TvDBDModel::OptionsOf(host.Page).SetSnapToGrid(snap);
        // There is no mouse in this test, so the point where the menu opened is entered by hand.
        // It lies off the grid in both directions: 123 goes down to 120 and 47 up to 50, the
        // nearest multiples of 10.
        host.Model.LastPointL = {123, 47};
        host.Table("DEPT")->NewObject();
        // The counter was raised by the event during NewObject, so it now holds the number of the
        // table just made.
        TvDBDTable* table = host.Table(QString("NEW_%1").arg(made));
        ASSERT_TRUE(table) << snap;
        EXPECT_EQ(table->GetBasePoint(), snap ? QPoint(120, 50) : QPoint(123, 47)) << snap;
    }
}

} // namespace
} // namespace quillon
