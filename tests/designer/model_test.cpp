/*
 * Checks the designer's model, its pages and their options against a test host that stands in for
 * the database. A test fills the host's tables, views and foreign keys, puts boxes on a page
 * through the model, and replaces the model's callbacks with lambdas that record what they are
 * asked. Commands that ask the user first get their answers from scripted messages. Changes to the
 * host's lists reach the page when it is refreshed or when a drop callback asks for it. The last
 * tests cover lookup on a page, styles, and the exchange of options with the environment.
 */
#include "../foundation/support/scripted_messages.h"
#include "designer/file/diagram_file.h"
#include "designer/model/environment_options.h"
#include "designer/model/model_page.h"
#include "diagram_host.h"
#include "settings/designer_options.h"

#include <QCryptographicHash>
#include <QMenu>
#include <QRegularExpression>

namespace quillon {
namespace {

using test::TDiagramHost;

// Collects the model's errors as "code text", for instance "-1 NOPE". The callback captures this
// object's address, so it must live as long as the model can still report; no test lets the model
// report after it is gone.
struct TErrors {
    QStringList List;
    explicit TErrors(TvDBDModel& model)
    {
        model.OnError = [this](int code, const QString& text) { List << QString("%1 %2").arg(code).arg(text); };
    }
};

// Two ways to fail give the same error: NOPE is unknown to the host, while EMP exists there but is
// missing from the list of names passed to ImportTable. DEPT, which is in both, then gets its box
// with a row for each of its three columns.
TEST(DesignerModel, AnUnknownNameGivesNoBoxAndOneError)
{
    TDiagramHost host;
    host.AddDeptEmp();
    TErrors errors(host.Model);
    EXPECT_FALSE(host.Model.AddTable(host.Page, "NOPE", {0, 0}));
    const QStringList names{"DEPT"};
    EXPECT_FALSE(host.Model.ImportTable(host.Page, "EMP", &names));
    EXPECT_EQ(errors.List, QStringList({"-1 NOPE", "-1 EMP"}));
    TvDBDTable* dept = host.Model.ImportTable(host.Page, "DEPT", &names);
    ASSERT_TRUE(dept);
    EXPECT_EQ(dept->RowCount(), 3);
    EXPECT_TRUE(dept->IsVisible());
}

// The handlers record the call and leave the flag and the name as they got them, so the test pins
// which callback each command reaches and not what follows from an answer.
TEST(DesignerModel, EachNewObjectCommandAsksTheHostForItsOwnKind)
{
    TDiagramHost host;
    QStringList asked;
    host.Model.CreateTable = [&](bool&, QString&) { asked << "table"; };
    host.Model.CreateView = [&](bool&, QString&) { asked << "view"; };
    host.Model.CreateProc = [&](bool&, QString&) { asked << "procedure"; };
    host.Model.CreateFunc = [&](bool&, QString&) { asked << "function"; };
    host.Model.NewTable(host.Page, {0, 0});
    host.Model.NewView(host.Page, {0, 0});
    host.Model.NewProc(host.Page, {0, 0});
    host.Model.NewFunc(host.Page, {0, 0});
    EXPECT_EQ(asked, (QStringList{"table", "view", "procedure", "function"}));
}

// Runs one unknown name through the four combinations of answer and return value. The name goes to
// the handler by reference, and what it leaves there is looked up again. The return value matters
// when the new name is unknown too: true keeps the model silent, false reports the error. With a
// known name a box comes either way.
TEST(DesignerModel, TheHostMayNameAnUnknownObjectAnewOrTakeTheCaseOnItself)
{
    struct TCase {
        const char* Answer; // the name the host leaves
        bool Dealt;
        const char* Box; // the box that comes, if any
        const char* Errors;
    } cases[] = {
        {"NOPE", true, nullptr, ""},
        {"NOPE", false, nullptr, "-1 NOPE"},
        {"DEPT", false, "DEPT", ""},
        {"DEPT", true, "DEPT", ""},
    };
    // Each case gets a new host, so the boxes and errors of one cannot leak into the next.
    for (const TCase& each : cases) {
        TDiagramHost host;
        host.AddDeptEmp();
        TErrors errors(host.Model);
        // Put on the page beforehand to tell a new box from a found one when the host answers
        // DEPT.
        TvDBDTable* before = host.Model.AddTable(host.Page, "DEPT", {0, 0});
        QStringList asked;
        host.Model.OnAskObjRenamed = [&](QString& name, TvDBDObjectType kind) {
            asked << QString("%1 %2").arg(name).arg(int(kind));
            name = each.Answer;
            return each.Dealt;
        };
        TvDBDTable* box = host.Model.AddTable(host.Page, "NOPE", {40, 50});
        // Asked exactly once, with the name as first given and the kind of object wanted; the
        // answer is not asked about in turn.
        EXPECT_EQ(asked, QStringList({QString("NOPE %1").arg(int(vdbdTable))}));
        EXPECT_EQ(errors.List.join(";"), each.Errors) << each.Answer << each.Dealt;
        ASSERT_EQ(bool(box), bool(each.Box));
        if (box) {
            EXPECT_EQ(box->Name(), each.Box);
            EXPECT_NE(box, before) << "a box of the new name even when one is on the page";
            EXPECT_EQ(box->GetBasePoint(), QPoint(40, 50));
        }
        asked.clear();
        // Asking for DEPT directly gives back the box already on the page, unlike the renamed case
        // above, which makes a second one. With two DEPT boxes present, the earlier one is
        // returned.
        EXPECT_EQ(host.Model.AddTable(host.Page, "DEPT", {0, 0}), before);
        EXPECT_TRUE(asked.isEmpty()) << "a name the database knows is not asked about";
    }
}

// Follows what the model passes to the callbacks that create and drop relations, then what it does
// with a virtual relation whose details the host has edited.
TEST(DesignerModel, ProposesRelationNamesFromTheEndsAndPassesTheKeysOwnerAsEndOne)
{
    TDiagramHost host;
    host.AddShowcase();
    host.Tables["ORDERS"] = {{"ORDER_ID", "NUMBER", true, true}};
    host.Tables["CUSTOMERS"] = {{"CUSTOMER_ID", "NUMBER", true, true}};
    TvDBDTable* orders = host.Model.AddTable(host.Page, "ORDERS", {0, 0});
    TvDBDTable* customers = host.Model.AddTable(host.Page, "CUSTOMERS", {300, 0});
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {0, 300});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 300});
    QStringList calls;
    host.Model.CreateRelation = [&](bool& created, QString& name, TvDBDTable* pk, TvDBDTable* fk) {
        calls << QString("create %1 %2 %3 %4").arg(name, pk->Name(), fk->Name()).arg(created);
    };
    // The first argument arrives as pk and the second as fk, and the proposed name joins them in
    // that order: ORDERS_CUSTOMERS. The handler leaves created false, so no relation comes back.
    EXPECT_FALSE(host.Model.DoCreateRelation(orders, customers));
    host.Model.DropRelation = [&](const QString& relation, const QString& pkTable, bool& refresh) {
        calls << QString("drop %1 %2 %3").arg(relation, pkTable).arg(refresh);
    };
    ASSERT_EQ(emp->ChildRelations().size(), 2u);
    // The table name handed over is EMP, the box that holds the relation among its child
    // relations, not DEPT at the other end.
    host.Model.DoDropRelation(emp->FindRelation("FK_DEPTNO"));
    EXPECT_EQ(calls, QStringList({"create ORDERS_CUSTOMERS ORDERS CUSTOMERS 0", "drop FK_DEPTNO EMP 0"}));

    TvDBDStoredFunc* function = host.Model.AddFunc(host.Page, "GET_DNAME", {600, 0});
    ASSERT_TRUE(function);
    EXPECT_EQ(host.Model.AddProc(host.Page, "GET_DNAME", {0, 0}), function) << "a function is a kind of procedure";

    // A virtual relation's columns are the names of the selected rows in the order of the box, each its text before
    // the colon.
    dept->FindRow("DEPTNO", 0)->SetSelected(true);
    // DEPTNO is selected before JOB on purpose. The list still comes out as "JOB, DEPTNO", which
    // shows that it follows the rows of the box and not the order of selection.
    emp->FindRow("DEPTNO", 0)->SetSelected(true);
    emp->FindRow("JOB", 0)->SetSelected(true);
    // All but pkTable can be rewritten by the host, and returning true lets the relation be made
    // from the values it leaves. The assignment to calls replaces the earlier entries and must
    // come before the edits, so that it keeps what the model proposed.
    host.Model.CreateVirtualRelation = [&](QString& relation, const QString& pkTable, QString& fields,
                                           QString& refDatabase, QString& refTable, QString& refFields) {
        calls = {relation, pkTable, fields, refDatabase, refTable, refFields};
        refDatabase = "SALES";
        fields = "DEPTNO";
        return true;
    };
    TvDBDVirtualRelation* virtualRelation = host.Model.DoCreateVirtualRelation(dept, emp);
    // Here fields holds the rows selected in EMP, the second argument, and refFields those
    // selected in DEPT. The referenced database is empty until the handler fills it.
    EXPECT_EQ(calls, QStringList({"vr_DEPT_EMP", "DEPT", "JOB, DEPTNO", "", "EMP", "DEPTNO"}));
    ASSERT_TRUE(virtualRelation);
    EXPECT_EQ(virtualRelation->Name(), "vr_DEPT_EMP");
    EXPECT_EQ(virtualRelation->RefDatabaseName, "SALES");
    // The handler cut "JOB, DEPTNO" down to "DEPTNO", so one column is left at each end; JOB must
    // not survive from the proposal.
    EXPECT_EQ(virtualRelation->ChildFieldNames(), QStringList({"DEPTNO"}));
    EXPECT_EQ(virtualRelation->ParentFieldNames(), QStringList({"DEPTNO"}));
    EXPECT_EQ(virtualRelation->ChildBox(), dept);
    EXPECT_EQ(virtualRelation->ParentBox(), emp);
    EXPECT_EQ(virtualRelation->Line()->PenStyle(), psDot) << "a virtual relation is drawn dotted";
}

// Guards both the cost and the result of connecting boxes when tables arrive before the parents of
// their keys. It counts how often relation names are read, pins the saved page by a digest, and
// lastly adds the one missing parent.
TEST(DesignerModel, ANewBoxReadsAgainOnlyTheBoxesWhoseKeysWaitedForIt)
{
    TDiagramHost host;
    constexpr int count = 60;
    // Pads the number to four digits, so 35 becomes T0035.
    const auto name = [](int i) { return QString("T%1").arg(i, 4, 10, QChar('0')); };
    for (int i = 0; i < count; ++i)
        host.Tables[name(i)] = {{"ID", "NUMBER", true, true}, {"P", "NUMBER"}, {"Q", "NUMBER"}};
    int key = 0;
    const auto addKey = [&](int child, const QString& column, int parent) {
        host.ForeignKeys << test::THostForeignKey{
            QString("FK%1").arg(++key), name(child), {column}, name(parent), {"ID"}};
    };
    // Gives 83 keys in a fixed pattern: 59 on P, 19 on Q to an earlier table and 5 on Q from a
    // table to itself. T0009, for example, points to T0003 through P (63 % 60) and to T0004
    // through Q.
    for (int i = 1; i < count; ++i) {
        addKey(i, "P", i * 7 % count);
        if (i % 3 == 0)
            addKey(i, "Q", i / 2);
        if (i % 11 == 0)
            addKey(i, "Q", i);
    }
    int reads = 0;
    // A copy of the host's own handler, taken before it is replaced. The counting lambda calls the
    // copy; calling the model's member there would call itself without end.
    const auto names = host.Model.GetRelationNames;
    host.Model.GetRelationNames = [&](const QString& table, QStringList& list) {
        ++reads;
        names(table, list);
    };
    // In an order that keeps many keys waiting for their parents; one parent never comes.
    for (int j = 0; j < count; ++j)
        if (const int i = j * 37 % count; i != 5)
            host.Model.AddTable(host.Page, name(i), {j * 10, j * 7});
    // At most 179 reads for 59 boxes. Reading every box on the page again for each new one would
    // take 1 + 2 + ... + 59 = 1770.
    EXPECT_LT(reads, 3 * count) << "not every box for every new one";
    // The page as a walk over every box for each new one made it, identifiers left out.
    const QByteArray file =
        QString::fromUtf8(SaveDiagramToBytes(host.Model)).remove(QRegularExpression(R"(GUID="[^"]*")")).toUtf8();
    // The digest covers all bytes left after the identifiers are cut out. A change to the tables,
    // keys, positions or order of adding above, or to the file format, changes it as well.
    EXPECT_EQ(QCryptographicHash::hash(file, QCryptographicHash::Md5).toHex(), "a1fd9ed90857f88fea43165fde66489e");

    // T0035 has one key, to T0005, since 35 * 7 % 60 is 5. The loop leaves out T0005: 37 shares no
    // factor with 60, so j * 37 % 60 meets each number once, and 5 falls at j = 5.
    TvDBDTable* waited = host.Table(name(35));
    ASSERT_TRUE(waited->ChildRelations().empty());
    host.Model.AddTable(host.Page, name(5), {0, 0});
    ASSERT_EQ(waited->ChildRelations().size(), 1u) << "the key to the table that came last";
    EXPECT_EQ(waited->ChildRelations().front()->ParentBox(), host.Table(name(5)));
}

// The new column list drops B, adds D and moves A from the first row to the second. The colour
// must therefore follow the column's name and not its position.
TEST(DesignerModel, RefreshingThePageFollowsTheColumnsAndKeepsAColourGivenByHand)
{
    TDiagramHost host;
    host.Tables["T"] = {{"A", "NUMBER"}, {"B", "NUMBER"}, {"C", "NUMBER"}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {0, 0});
    ASSERT_TRUE(table);
    table->Row(0)->SetBrushColor(clYellow);
    host.Tables["T"] = {{"C", "NUMBER"}, {"A", "NUMBER"}, {"D", "NUMBER"}};
    // Set here so that the last check means something: a refresh that suspends undo while it works
    // must put the flag back as it found it.
    host.Model.UndoSuspended = false;
    host.Model.RefreshCurrentPage();
    QStringList names;
    for (TvDBDCustomItem* row : table->Rows())
        names << row->Name();
    EXPECT_EQ(names, QStringList({"C", "A", "D"}));
    EXPECT_EQ(table->FindRow("A", 0)->BrushColor(), clYellow);
    EXPECT_FALSE(host.Model.UndoSuspended);
}

// Removing from the diagram hides the box and does not free it, which is why emp can still be used
// after the removal and after the undo. The host's table is not touched.
TEST(DesignerModel, RemovingABoxKeepsTheTableAndUndoBringsItBackWithItsRelations)
{
    TDiagramHost host;
    host.AddDeptEmp();
    host.Model.AddTable(host.Page, "DEPT", {0, 0});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 0});
    host.Page->Select(emp);
    host.Model.RemoveSelectedFromDiagram();
    EXPECT_FALSE(emp->IsVisible());
    EXPECT_EQ(host.Page->SelectionCount(), 0) << "a removed box is not selected";
    EXPECT_TRUE(host.Tables.contains("EMP"));
    // Selecting everything must pass over the hidden box, or a later command on the selection
    // would reach something the user cannot see.
    host.Page->SelectAll();
    EXPECT_FALSE(host.Page->Selection().Contains(emp));
    host.Model.Undo();
    EXPECT_TRUE(emp->IsVisible());
    // One relation, not two: undo shows the relation to DEPT again without adding another beside
    // it.
    ASSERT_EQ(emp->ChildRelations().size(), 1u);
    EXPECT_TRUE(emp->ChildRelations().front()->IsVisible());
}

// Puts EMP on two pages and drops it from the first. The handler does the dropping in the host's
// lists and asks for a refresh, and that takes the boxes off both pages.
TEST(DesignerModel, DroppingAsksThenTheTablesLeaveTheDatabaseAndEveryPage)
{
    TDiagramHost host;
    host.AddDeptEmp();
    host.Model.AddTable(host.Page, "DEPT", {0, 0});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 0});
    TvDBDCustomModelPage* second = host.Model.CreatePage();
    host.Model.AddTable(second, "EMP", {0, 0});
    std::vector<QStringList> dropped;
    host.Model.DropTables = [&](const std::vector<TvDBDBaseTable*>& boxes, bool& refresh) {
        QStringList names;
        for (TvDBDBaseTable* box : boxes) {
            names << box->Name();
            // Without this the refresh would still find EMP in the database and keep its boxes.
            host.Tables.remove(box->Name());
        }
        dropped.push_back(names);
        refresh = true;
    };
    host.Page->Select(emp);
    // The box and one of its rows are both selected, so the handler would see EMP twice if rows
    // were not traced back to their box and duplicates left out.
    emp->Row(1)->SetSelected(true);
    {
        test::TScriptedMessages messages;
        messages.Answers = {ModalResult::Cancel};
        host.Model.DropSelectedObjects();
        EXPECT_EQ(messages.Texts(), QStringList({"Are you sure you want to drop selected objects?"}));
    }
    // Cancel must stop the command before the host is called, with the selection left as it was
    // for the second attempt.
    EXPECT_TRUE(dropped.empty());
    {
        test::TScriptedMessages messages;
        messages.Answers = {ModalResult::Yes};
        host.Model.DropSelectedObjects();
    }
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0], QStringList({"EMP"})) << "a box and its row give the box once";
    // Looked up by name on each page; the emp pointer is not used again, as its box has left the
    // page.
    EXPECT_FALSE(host.Model.FindTable(host.Page, "EMP"));
    EXPECT_FALSE(host.Model.FindTable(second, "EMP"));
    EXPECT_TRUE(host.Model.FindTable(host.Page, "DEPT"));
}

// Only a view is selected, so DropTables must stay silent although DEPT is on both pages. The
// refresh the view handler asks for then compares each page with the host's lists, and whatever is
// still listed keeps its box.
TEST(DesignerModel, ADroppedViewLeavesEveryPageAndATableOfTheSameSelectionGoesByItsOwnKind)
{
    TDiagramHost host;
    host.AddShowcase();
    // A second view that stays in the database, to show that the refresh does not clear views as a
    // whole.
    host.Views["DEPT_NAMES"] = {{"DNAME", "VARCHAR2(14)"}};
    host.Model.AddTable(host.Page, "DEPT", {0, 0});
    host.Model.AddView(host.Page, "DEPT_NAMES", {0, 300});
    TvDBDView* view = host.Model.AddView(host.Page, "EMP_DETAILS", {300, 0});
    TvDBDCustomModelPage* second = host.Model.CreatePage();
    host.Model.AddView(second, "EMP_DETAILS", {0, 0});
    host.Model.AddTable(second, "DEPT", {300, 0});
    ASSERT_TRUE(view);
    QStringList tables, views;
    host.Model.DropTables = [&](const std::vector<TvDBDBaseTable*>& boxes, bool&) {
        for (TvDBDBaseTable* box : boxes)
            tables << box->Name();
    };
    host.Model.DropViews = [&](const std::vector<TvDBDBaseTable*>& boxes, bool& refresh) {
        for (TvDBDBaseTable* box : boxes) {
            views << box->Name();
            host.Views.remove(box->Name());
        }
        refresh = true;
    };
    host.Page->Select(view);
    test::TScriptedMessages messages;
    messages.Answers = {ModalResult::Yes};
    host.Model.DropSelectedObjects();
    EXPECT_EQ(views, QStringList({"EMP_DETAILS"}));
    EXPECT_TRUE(tables.isEmpty());
    EXPECT_FALSE(host.Model.FindView(host.Page, "EMP_DETAILS"));
    EXPECT_FALSE(host.Model.FindView(second, "EMP_DETAILS"));
    EXPECT_TRUE(host.Model.FindTable(host.Page, "DEPT")) << "a table still in the database stays";
    EXPECT_TRUE(host.Model.FindTable(second, "DEPT"));
    EXPECT_TRUE(host.Model.FindView(host.Page, "DEPT_NAMES")) << "nor does a view still in the database";
}

// One command calls two handlers that disagree: tables ask for a refresh and views decline. One
// request is enough, so EMP goes. DEPT is now listed as "dept" and must still count as present, or
// its box would be lost with EMP's.
TEST(DesignerModel, AnyDropHandlerAskingForARefreshResyncsAndTheListsMatchWithoutRegardToCase)
{
    TDiagramHost host;
    host.AddShowcase();
    host.Model.AddTable(host.Page, "DEPT", {0, 0});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 0});
    TvDBDView* view = host.Model.AddView(host.Page, "EMP_DETAILS", {0, 300});
    ASSERT_TRUE(emp && view);
    host.Model.DropTables = [&](const std::vector<TvDBDBaseTable*>& boxes, bool& refresh) {
        for (TvDBDBaseTable* box : boxes)
            host.Tables.remove(box->Name());
        // The database lists the table that is left in another letter case.
        host.Tables["dept"] = host.Tables.take("DEPT");
        refresh = true;
    };
    // Writes false explicitly and does not just leave the flag alone; a flag shared by both calls
    // would lose the tables' request here.
    host.Model.DropViews = [](const std::vector<TvDBDBaseTable*>&, bool& refresh) { refresh = false; };
    host.Page->Select(emp);
    host.Page->Select(view);
    test::TScriptedMessages messages;
    messages.Answers = {ModalResult::Yes};
    host.Model.DropSelectedObjects();
    EXPECT_FALSE(host.Model.FindTable(host.Page, "EMP")) << "the view handler's answer does not undo the tables'";
    EXPECT_TRUE(host.Model.FindTable(host.Page, "DEPT"));
    // The handler removed nothing from the host's views, so the view is still listed and its box
    // stays even though it was selected for dropping.
    EXPECT_TRUE(host.Model.FindView(host.Page, "EMP_DETAILS"));
}

// EMP is hidden while it is the selected box, then everything is selected. A drop must reach DEPT
// alone, since dropping acts on the database and a hidden box gives the user no sign that its
// table is included.
TEST(DesignerModel, AHiddenBoxIsNeverDropped)
{
    TDiagramHost host;
    host.AddDeptEmp();
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {0, 0});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 0});
    host.Page->Select(emp);
    host.Model.RemoveSelectedFromDiagram();
    host.Page->SelectAll();
    std::vector<QString> dropped;
    host.Model.DropTables = [&](const std::vector<TvDBDBaseTable*>& boxes, bool&) {
        for (TvDBDBaseTable* box : boxes)
            dropped.push_back(box->Name());
    };
    test::TScriptedMessages messages;
    messages.Answers = {ModalResult::Yes};
    host.Model.DropSelectedObjects();
    EXPECT_EQ(dropped, std::vector<QString>({"DEPT"}));
    (void)dept;
}

// Selecting everything takes in the relation between the two tables as well, which the test
// confirms first. The drop must skip it and still hand over both tables.
TEST(DesignerModel, DroppingTheWholePageDropsItsTablesAndPassesOverTheRelationsSelectedWithThem)
{
    TDiagramHost host;
    host.AddDeptEmp();
    host.Model.AddTable(host.Page, "DEPT", {0, 0});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 0});
    ASSERT_EQ(emp->ChildRelations().size(), 1u);
    host.Page->SelectAll();
    ASSERT_TRUE(emp->ChildRelations().front()->Selected());
    QStringList dropped;
    host.Model.DropTables = [&](const std::vector<TvDBDBaseTable*>& boxes, bool&) {
        for (TvDBDBaseTable* box : boxes)
            dropped << box->Name();
    };
    test::TScriptedMessages messages;
    messages.Answers = {ModalResult::Yes};
    host.Model.DropSelectedObjects();
    // Sorted because the order in which the boxes are handed over is not part of what is tested.
    dropped.sort();
    EXPECT_EQ(dropped, QStringList({"DEPT", "EMP"}));
}

// Builds the menu under different selections, then triggers its entries and records which
// callbacks they reach. The entries are used by position: 0 edit, 1 new, 2 drop, 3 the separator,
// 4 hide.
TEST(DesignerModel, AProcedureBoxFillsItsMenuCountingTheSelectedBoxesAndEachEntryDoesItsJob)
{
    TDiagramHost host;
    host.AddShowcase();
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {0, 0});
    TvDBDStoredProc* procedure = host.Model.AddProc(host.Page, "RAISE_SALARY", {300, 0});
    TvDBDStoredFunc* function = host.Model.AddFunc(host.Page, "GET_DNAME", {600, 0});
    ASSERT_TRUE(dept && procedure && function);
    const QString name = "\"RAISE_SALARY\"";
    const auto texts = [](const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << (action->isSeparator() ? "-" : action->text());
        return texts;
    };
    // The wording depends on how many boxes are selected, with a row counting for its table.
    // Exactly one gives the name of the box whose menu it is, even when the selected one is
    // another: DEPT and its row count as one, and the text names RAISE_SALARY. Three boxes, or
    // none, give the count.
    const struct {
        const char* Case;
        std::vector<TvDBDFloatObject*> Selected;
        QString Drop, Hide;
    } cases[] = {
        {"the box alone", {procedure}, "Drop Procedure " + name, "Hide Procedure " + name},
        {"a column row and its table", {dept, dept->Row(1)}, "Drop Procedure " + name, "Hide Procedure " + name},
        {"the box, a column row and a function",
         {procedure, dept->Row(0), function},
         "Drop 3 Selected Objects",
         "Remove 3 Selected Object"},
        {"nothing", {}, "Drop 0 Selected Objects", "Remove 0 Selected Object"},
    };
    for (const auto& c : cases) {
        host.Page->ClearSelection();
        for (TvDBDFloatObject* object : c.Selected)
            host.Page->Select(object);
        QMenu menu;
        procedure->FillPopupMenu(&menu, true);
        EXPECT_EQ(texts(menu), QStringList({"Edit Procedure " + name, "New Procedure...", c.Drop, "-", c.Hide}))
            << c.Case;
        // The first entry is the default one because true is passed; the menu built with false
        // below has no default.
        EXPECT_EQ(menu.defaultAction(), menu.actions().value(0)) << c.Case;
    }
    QMenu plain;
    procedure->FillPopupMenu(&plain, false);
    EXPECT_FALSE(plain.defaultAction());

    // A function box fills nothing and only becomes the model's active object.
    QMenu functionMenu;
    function->FillPopupMenu(&functionMenu, true);
    EXPECT_TRUE(functionMenu.actions().isEmpty());
    EXPECT_EQ(host.Model.PopupObject, function);

    QStringList asked;
    host.Model.EditProc = [&asked](const QString& object, bool&) { asked << "edit " + object; };
    host.Model.CreateProc = [&asked](bool&, QString&) { asked << "create"; };
    // Records the drop without asking for a refresh, so the box stays on the page for the entries
    // tried after it.
    host.Model.DropProcs = [&asked](const std::vector<TvDBDBaseTable*>& boxes, bool&) {
        for (TvDBDBaseTable* box : boxes)
            asked << "drop " + box->Name();
    };
    host.Page->ClearSelection();
    host.Page->Select(procedure);
    QMenu menu;
    procedure->FillPopupMenu(&menu, true);
    const QList<QAction*> entries = menu.actions();
    entries[0]->trigger();
    entries[1]->trigger();
    {
        // The drop entry asks for confirmation before it calls the host, so an answer must be
        // ready when it is triggered.
        test::TScriptedMessages messages;
        messages.Answers = {ModalResult::Yes};
        entries[2]->trigger();
    }
    EXPECT_EQ(asked, QStringList({"edit RAISE_SALARY", "create", "drop RAISE_SALARY"}));
    entries[4]->trigger();
    EXPECT_FALSE(procedure->IsVisible()) << "hidden from the diagram";
    host.Model.Undo();
    EXPECT_TRUE(procedure->IsVisible());

    // An entry chosen after its box is gone does nothing.
    TvDBDFloatObject::Free(procedure);
    // The actions belong to menu, which is still alive, so they outlast the box. Triggering one
    // must notice that the box is gone and not use it; the count stays at the three calls recorded
    // earlier.
    entries[0]->trigger();
    EXPECT_EQ(asked.size(), 3);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// Changes six options on the model and expects every one of them on the page after a single
// Assign. An option added to the class needs a line here to be covered.
TEST(ModelOptions, AreCopiedWholeToAPage)
{
    TDiagramHost host;
    TvDBDModelOptions& source = host.Model.Options();
    source.SetNotation(mnIE);
    source.SetShowAttrIcons(false);
    source.SetShowEntIcons(false);
    source.SetDrawPKFirst(false);
    source.SetShowOnlyNames(true);
    source.SetDrawFKNames(true);
    auto& page = static_cast<TvDBDModelOptions&>(host.Page->Options());
    page.Assign(source);
    EXPECT_EQ(page.Notation(), mnIE);
    EXPECT_FALSE(page.ShowAttrIcons());
    EXPECT_FALSE(page.ShowEntIcons());
    EXPECT_FALSE(page.DrawPKFirst());
    EXPECT_TRUE(page.ShowOnlyNames());
    EXPECT_TRUE(page.DrawFKNames());
}

// Lookup by name has to keep up with each change that can alter its answer: renaming, reordering
// and freeing. Two boxes share the name A, so the order of the page decides which is found.
TEST(ModelPage, FindsTheFirstBoxOfANameInThePagesOrderAfterRenamesMovesAndFrees)
{
    test::TDiagramHost host;
    TvDBDCustomModelPage* page = host.Page;
    // Creates the boxes straight on the page, without AddTable, which would need the host to know
    // the names and would return the existing box for the second A.
    const auto make = [&](const QString& name) {
        auto* table = TvDBDFloatObject::Create<TvDBDTable>(page, nullptr);
        table->SetName(name);
        return table;
    };
    TvDBDTable* first = make("A");
    TvDBDTable* renamed = make("B");
    TvDBDTable* second = make("A");
    EXPECT_EQ(host.Model.FindTable(page, "A"), first);
    EXPECT_FALSE(host.Model.FindView(page, "A")) << "of its class only";
    // The old name must stop matching and the new one start at once.
    renamed->SetName("C");
    EXPECT_FALSE(host.Model.FindTable(page, "B"));
    EXPECT_EQ(host.Model.FindTable(page, "C"), renamed);
    // Brought to the front, the second comes first in the page.
    page->Options().SetBringFocusedToFront(true);
    page->SetFocused(second);
    EXPECT_EQ(host.Model.FindTable(page, "A"), second);
    // Freeing the front box must uncover the other A and not leave the name empty or pointing at a
    // freed object.
    TvDBDFloatObject::Free(second);
    EXPECT_EQ(host.Model.FindTable(page, "A"), first);
    TvDBDFloatObject::Free(first);
    EXPECT_FALSE(host.Model.FindTable(page, "A"));
    EXPECT_EQ(host.Model.FindTable(page, "C"), renamed);
}

// The relation appears on the page by itself when EMP joins DEPT, as its foreign key finds its
// parent there. Freeing it must also take it out of the page's connector list, which would
// otherwise keep a dangling pointer.
TEST(ModelPage, KnowsItsConnectorsUntilTheyAreFreed)
{
    test::TDiagramHost host;
    host.AddDeptEmp();
    TvDBDCustomModelPage* page = host.Page;
    host.Model.AddTable(page, "DEPT", {0, 0});
    TvDBDTable* emp = host.Model.AddTable(page, "EMP", {300, 0});
    ASSERT_EQ(emp->ChildRelations().size(), 1u);
    TvDBDRelation* relation = emp->ChildRelations().front();
    EXPECT_EQ(page->Connectors().Items(), std::vector<TvDBDConnector*>{relation});
    TvDBDFloatObject::Free(relation);
    EXPECT_TRUE(page->Connectors().IsEmpty());
}

// The second argument asks for an exact letter case. "EM" fits both EMP and EMP_DETAILS and gives
// the table, while "emp_" rules out EMP by its underscore. An empty prefix finds nothing, although
// every name begins with it.
TEST(ModelPage, FindsBoxesByTheBeginningOfTheirNames)
{
    test::TDiagramHost host;
    test::BuildShowcase(host);
    auto* page = dynamic_cast<TvDBDModelPage*>(host.Page);
    ASSERT_TRUE(page) << "the designer's pages are its own class";
    EXPECT_EQ(page->FindObjectByPrefix("emp_", false), host.Model.FindView(page, "EMP_DETAILS"));
    EXPECT_EQ(page->FindObjectByPrefix("EM", true), host.Table("EMP"));
    EXPECT_EQ(page->FindObjectByPrefix("Emp_D", false), host.Model.FindView(page, "EMP_DETAILS")) << "in any case";
    EXPECT_FALSE(page->FindObjectByPrefix("em", true));
    EXPECT_FALSE(page->FindObjectByPrefix("DETAILS", false)) << "the name begins with the text, not only holds it";
    EXPECT_FALSE(page->FindObjectByPrefix("", false));
    EXPECT_FALSE(page->FindObjectByPrefix("FK_", false)) << "relations are never found";
}

// The argument of ResetStyles limits it to the selection: with true, EMP is reset and DEPT stays
// yellow; with false the whole page is done, rows included. The end checks that preparing the
// popup returns the model and notes the page in it.
TEST(ModelPage, ResettingStylesGivesBoxesAndRowsTheLookOfTheirKinds)
{
    test::TDiagramHost host;
    host.AddDeptEmp();
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {0, 0});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 0});
    const TColor kind = dept->BrushColor();
    dept->SetBrushColor(clYellow);
    dept->Row(0)->SetFontColor(clRed);
    emp->SetBrushColor(clYellow);
    auto* page = static_cast<TvDBDModelPage*>(host.Page);
    host.Page->Select(emp);
    page->ResetStyles(true);
    EXPECT_EQ(dept->BrushColor(), clYellow) << "only the selection";
    page->ResetStyles(false);
    // Compared with the row's own style, since rows have a kind of their own apart from the box
    // that holds them.
    EXPECT_EQ(dept->Row(0)->FontColor(), dept->Row(0)->GetStyle().Font().Color);
    EXPECT_NE(dept->Row(0)->FontColor(), clRed);
    EXPECT_EQ(page->PreparePopup(), &host.Model);
    EXPECT_EQ(host.Model.PopupPage.Get(), host.Page);
    (void)kind;
}

// Changes six looks on two boxes and two rows, then checks which of them return to the style of
// their kind. ApplyStyles does so when its first argument is true, ResetStyles(true) for the
// selected box.
TEST(ModelPage, AppliedOptionsGiveEveryBoxAndRowTheLookOfItsKindOnlyWhenAsked)
{
    test::TDiagramHost host;
    host.AddDeptEmp();
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {0, 0});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {300, 0});
    auto* page = static_cast<TvDBDModelPage*>(host.Page);
    const auto changeLooks = [&] {
        for (TvDBDFloatObject* object :
             std::initializer_list<TvDBDFloatObject*>{dept, emp, dept->Row(0), emp->Row(1)}) {
            object->SetBrushColor(clYellow);
            object->SetPenColor(clRed);
            object->SetFontColor(clBlue);
            object->SetFontName("Courier New");
            object->SetFontSize(object->FontSize() + 3);
            // Toggling bold, like adding to the size above, gives a different value whatever the
            // style started with. The fixed colours and font name could match a kind's own; the
            // comparison with the full list would then fail and show it.
            object->SetFontStyle(object->FontStyle() ^ fsBold);
        }
    };
    // Each look that differs from the one of the object's kind.
    const auto changed = [](TvDBDFloatObject* object) {
        const TvDBDObjectAttr& kind = object->GetStyle();
        QStringList looks;
        if (object->NormalBrushColor() != kind.BackgroundColor())
            looks << "brush";
        if (object->PenColor() != kind.PenColor())
            looks << "pen";
        if (object->NormalFontColor() != kind.Font().Color)
            looks << "font colour";
        if (object->FontName() != kind.Font().Name)
            looks << "font name";
        if (object->FontSize() != kind.Font().Size)
            looks << "font size";
        if (object->FontStyle() != kind.Font().Style)
            looks << "font style";
        return looks;
    };
    const QStringList all{"brush", "pen", "font colour", "font name", "font size", "font style"};
    changeLooks();
    page->ApplyStyles(false, false);
    // Guards the helper as well: all six differences must be seen here, or the empty lists
    // expected further down would prove nothing.
    EXPECT_EQ(changed(dept), all) << "without the check box the objects keep their looks";
    EXPECT_EQ(changed(emp->Row(1)), all);

    page->ApplyStyles(true, false);
    for (TvDBDFloatObject* object : std::initializer_list<TvDBDFloatObject*>{dept, emp, dept->Row(0), emp->Row(1)})
        EXPECT_EQ(changed(object), QStringList()) << object->GetName().toStdString();

    changeLooks();
    host.Page->Select(emp);
    page->ResetStyles(true);
    EXPECT_EQ(changed(emp), QStringList());
    EXPECT_EQ(changed(dept), all) << "only the selection";
}

// DEPT is not selected beforehand; arranging selects it. With a single box there is nothing to lay
// out, so its position must not be reset to some starting corner.
TEST(ModelPage, ArrangingOneBoxMovesNothingAndLeavesItSelected)
{
    test::TDiagramHost host;
    host.AddDeptEmp();
    TvDBDTable* dept = host.Model.AddTable(host.Page, "DEPT", {40, 60});
    host.Page->Arrange(nullptr);
    EXPECT_EQ(dept->GetBasePoint(), QPoint(40, 60));
    EXPECT_TRUE(host.Page->Selection().Contains(dept));
}

// Sends the options from the environment to a page and on into a fresh environment object,
// checking every value at both stops. A field forgotten in either direction keeps its default and
// fails. An option added to the environment needs a line in all three blocks.
TEST(EnvironmentOptions, ADiagramTakesEveryOptionOfTheEnvironmentAndGivesThemBack)
{
    // Every option away from its default, so that one left behind shows.
    TBaseVDDOptions environment;
    environment.ShowGrid = false;
    environment.SnapToGrid = false;
    // Width and height differ, as do the three colours below, so that two fields swapped in the
    // copying would show.
    environment.GridXSize = 15;
    environment.GridYSize = 25;
    environment.Notation = TVDDNotation::mnIE;
    environment.DrawPKFirst = false;
    environment.ShowEntIcons = false;
    environment.ShowAttrIcons = false;
    environment.DrawFKNames = true;
    environment.ShowOnlyNames = true;
    environment.ShowAttrInfo = false;
    environment.DrawPageBounds = false;
    // One kind of element stands for the styles; the others are not checked here.
    TVDDElementAttr& notes = environment.GetStyle(TVDDElement::vdbdComment);
    notes.Font.Name = "Courier";
    notes.Font.Size = 14;
    notes.Font.Color = TColor(0x00112233);
    notes.Font.Style = TFontStyles{TFontStyle::fsItalic};
    notes.BackgroundColor = TColor(0x00445566);
    notes.PenColor = TColor(0x00778899);

    TDiagramHost host;
    TvDBDModelOptions& options = TvDBDModel::OptionsOf(host.Page);
    AssignFromEnvironment(options, environment);
    // The same setting goes by ShowGrid in the environment and DrawGrid in the designer.
    EXPECT_FALSE(options.DrawGrid());
    EXPECT_FALSE(options.SnapToGrid());
    EXPECT_EQ(options.GridXSize(), 15);
    EXPECT_EQ(options.GridYSize(), 25);
    // Two separate enumerations share this name, one for the environment and one for the designer,
    // so the value is converted on the way and not merely copied.
    EXPECT_EQ(options.Notation(), mnIE);
    EXPECT_FALSE(options.DrawPKFirst());
    EXPECT_FALSE(options.ShowEntIcons());
    EXPECT_FALSE(options.ShowAttrIcons());
    EXPECT_TRUE(options.DrawFKNames());
    EXPECT_TRUE(options.ShowOnlyNames());
    EXPECT_FALSE(options.ShowAttrInfo());
    EXPECT_FALSE(options.DrawPageBounds());
    const TvDBDObjectAttr& note = options.Style(vdbdComment);
    EXPECT_EQ(note.Font().Name, "Courier");
    EXPECT_EQ(note.Font().Size, 14);
    EXPECT_EQ(note.Font().Color, TColor(0x00112233));
    // The environment keeps font styles as a set and the designer as bits, hence the comparison
    // through Bits() on the way back.
    EXPECT_EQ(note.Font().Style, fsItalic);
    EXPECT_EQ(note.BackgroundColor(), TColor(0x00445566));
    EXPECT_EQ(note.PenColor(), TColor(0x00778899));

    // Starts from defaults and takes its values from the page's options alone, so nothing of the
    // first environment object can hide a field that was not copied.
    TBaseVDDOptions back;
    AssignToEnvironment(back, options);
    EXPECT_FALSE(*back.ShowGrid);
    EXPECT_FALSE(*back.SnapToGrid);
    EXPECT_EQ(*back.GridXSize, 15);
    EXPECT_EQ(*back.GridYSize, 25);
    EXPECT_EQ(*back.Notation, TVDDNotation::mnIE);
    EXPECT_FALSE(*back.DrawPKFirst);
    EXPECT_FALSE(*back.ShowEntIcons);
    EXPECT_FALSE(*back.ShowAttrIcons);
    EXPECT_TRUE(*back.DrawFKNames);
    EXPECT_TRUE(*back.ShowOnlyNames);
    EXPECT_FALSE(*back.ShowAttrInfo);
    EXPECT_FALSE(*back.DrawPageBounds);
    const TVDDElementAttr& noteBack = back.GetStyle(TVDDElement::vdbdComment);
    EXPECT_EQ(*noteBack.Font.Name, "Courier");
    EXPECT_EQ(*noteBack.Font.Size, 14);
    EXPECT_EQ(*noteBack.Font.Color, TColor(0x00112233));
    EXPECT_EQ(noteBack.Font.Style->Bits(), fsItalic);
    EXPECT_EQ(*noteBack.BackgroundColor, TColor(0x00445566));
    EXPECT_EQ(*noteBack.PenColor, TColor(0x00778899));

    // And the other notation, both ways.
    environment.Notation = TVDDNotation::mnIDEF1x;
    AssignFromEnvironment(options, environment);
    EXPECT_EQ(options.Notation(), mnIDEF1x);
    AssignToEnvironment(back, options);
    EXPECT_EQ(*back.Notation, TVDDNotation::mnIDEF1x);
}

} // namespace
} // namespace quillon
