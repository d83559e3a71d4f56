/*
 * Checks the link between a designer model and an Oracle database: reading schemas into boxes and
 * relations on a page, answering the model's questions about columns and keys, and dropping the
 * tables behind boxes. Setup runs as SQL through the sandbox or goes straight into a view's
 * constraint collection, and results are read back from the page, the model, the collections or
 * the server. The fixture ties one model, one page and one host to the test database. The drop
 * tests refresh the table names after creating tables, because those statements run outside the
 * collections.
 */
#include "designer/model/boxes.h"
#include "designer/model/relations.h"
#include "designer/oracle/designer_host.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "server/database_lists.h"

namespace quillon {
namespace {

class DesignerHost : public test::TMetadataTest {
protected:
    DesignerHost()
    {
        Page = Model.CreatePage();
        Model.SetCurrentPage(Page);
        Host.SetDatabase(&Database);
    }

    // Walks the page's top objects and keeps those that cast to the common table box type, so
    // views are listed with tables and other objects are skipped. Sorting makes the result
    // independent of the order in which boxes were placed.
    QStringList BoxNames() const
    {
        QStringList names;
        for (int i = 0; i < Page->TopObjectCount(); ++i)
            if (auto* box = dynamic_cast<TvDBDBaseTable*>(Page->TopObject(i)))
                names << box->Name();
        names.sort();
        return names;
    }

    // Must be declared before Host, which is constructed from it: members are built in declaration
    // order and destroyed in reverse, so the model outlives the host.
    TvDBDModel Model;
    // Has no value until the constructor body runs. It points at the page that the model created,
    // and the fixture does not delete it.
    TvDBDCustomModelPage* Page;
    TOraDesignerHost Host{Model};
};

TEST_F(DesignerHost, ReverseEngineeringBringsTablesViewsAndForeignKeysOfTheSchemaArranged)
{
    ASSERT_TRUE(Host.ReverseEngineer(Page, {"SCOTT"}));
    // Two of these eight, DEPT_TOTALS and EMP_DEPT, are views. The order is that of a
    // case-sensitive sort, which puts "Mixed Case" between the names starting with E and S.
    EXPECT_EQ(BoxNames(), QStringList({"SCOTT.BONUS", "SCOTT.DEPT", "SCOTT.DEPT_TOTALS", "SCOTT.DOCUMENTS", "SCOTT.EMP",
                                       "SCOTT.EMP_DEPT", "SCOTT.Mixed Case", "SCOTT.SALGRADE"}));
    EXPECT_EQ(Page->Name(), FormatDatabaseCaption(&Database));

    TvDBDTable* emp = Model.FindTable(Page, "SCOTT.EMP");
    ASSERT_TRUE(emp);
    // Has to stop the test on failure, because calling front() on an empty list is undefined.
    ASSERT_EQ(emp->ChildRelations().size(), 1u);
    const TvDBDRelation* key = emp->ChildRelations().front();
    EXPECT_EQ(key->ParentBox(), Model.FindTable(Page, "SCOTT.DEPT"));
    EXPECT_EQ(key->ChildFieldNames(), QStringList({"DEPTNO"}));
    EXPECT_EQ(key->DisplayName(), "FK_DEPTNO");
    // DOCUMENTS refers to EMP, which came before it, and EMP to DEPT, which came after it.
    EXPECT_EQ(Model.FindTable(Page, "SCOTT.DOCUMENTS")->ChildRelations().size(), 1u);

    std::vector<TRectL> boxes;
    for (int i = 0; i < Page->TopObjectCount(); ++i)
        if (auto* box = dynamic_cast<TvDBDBaseTable*>(Page->TopObject(i)))
            boxes.push_back(box->GetObjRect());
    // Compares each pair of boxes once by starting b after a; the eight boxes expected above give
    // 8 * 7 / 2 = 28 comparisons.
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].Intersects(boxes[b])) << a << " " << b;

    // The collections hold every schema again.
    EXPECT_TRUE(Database.Get<TOraTables>().FindItem("EMPLOYEES", "HR"));
}

TEST_F(DesignerHost, ReverseEngineeringLeavesOutLogAndContainerTables)
{
    // This is an ordinary table with no materialized view log behind it, so its name is what must
    // get it left out.
    Sandbox.Execute("CREATE TABLE \"MLOG$_EMP\" (X NUMBER)");
    // Oracle stores the rows of a materialized view in a table of the same name, so DEPT_COPY also
    // turns up among the tables.
    Sandbox.Execute("CREATE MATERIALIZED VIEW DEPT_COPY AS SELECT * FROM DEPT");
    ASSERT_TRUE(Host.ReverseEngineer(Page, {"SCOTT"}));
    const QStringList boxes = BoxNames();
    EXPECT_TRUE(boxes.contains("SCOTT.EMP"));
    EXPECT_FALSE(boxes.contains("SCOTT.MLOG$_EMP")) << "a materialized view log's table";
    EXPECT_FALSE(boxes.contains("SCOTT.DEPT_COPY")) << "a materialized view's container table";
}

TEST_F(DesignerHost, ColumnsTellTheirTypeNullabilityAndKeys)
{
    struct Case {
        QString Table, Column, DataType;
        bool PrimaryKey, NotNull;
    };
    // B is declared without NOT NULL, but being part of the primary key makes it mandatory, which
    // is why its case expects NotNull to be true. C is outside the key and stays nullable.
    Sandbox.Execute("CREATE TABLE PAIRS (A NUMBER(4) NOT NULL, B VARCHAR2(10), C DATE, CONSTRAINT PAIRS_PK PRIMARY "
                    "KEY (A, B))");
    for (const Case& test :
         {Case{"SCOTT.EMP", "EMPNO", "NUMBER(4,0)", true, true},
          Case{"SCOTT.EMP", "ENAME", "VARCHAR2(10)", false, false},
          Case{"SCOTT.PAIRS", "B", "VARCHAR2(10)", true, true}, Case{"SCOTT.PAIRS", "C", "DATE", false, false}}) {
        bool primaryKey = false, notNull = false, autoInc = false, unique = false;
        // The domain starts non-empty so that the isEmpty check below passes only if the call has
        // cleared it.
        QString dataType, domain = "x";
        Model.GetTableColumnParams(test.Table, test.Column, primaryKey, notNull, dataType, domain, autoInc, unique);
        EXPECT_EQ(dataType, test.DataType) << test.Column;
        EXPECT_EQ(primaryKey, test.PrimaryKey) << test.Column;
        EXPECT_EQ(notNull, test.NotNull) << test.Column;
        EXPECT_TRUE(domain.isEmpty());
    }
    // A table that is not there leaves everything as the model set it.
    bool primaryKey = true, notNull = true, autoInc = false, unique = false;
    // The marker text and the two flags set to true differ from what a blank answer would give, so
    // a call that reset its outputs for an unknown table would be noticed.
    QString dataType = "kept", domain;
    Model.GetTableColumnParams("SCOTT.NOPE", "A", primaryKey, notNull, dataType, domain, autoInc, unique);
    EXPECT_EQ(dataType, "kept");
    EXPECT_TRUE(primaryKey && notNull);
}

TEST_F(DesignerHost, ListsLeaveOutLogAndContainerTablesAndForeignKeysNameWhatTheyReference)
{
    Sandbox.Execute("CREATE TABLE \"MLOG$_EMP\" (X NUMBER)");
    Sandbox.Execute("CREATE MATERIALIZED VIEW DEPT_COPY AS SELECT * FROM DEPT");
    QStringList tables, views;
    // Loads the names again after the two statements above. With an older list, the checks for
    // absence could pass simply because the new tables had not been read yet.
    Database.Get<TOraTables>().RefreshNames();
    Model.GetTablesList(tables);
    Model.GetViewsList(views);
    EXPECT_TRUE(tables.contains("SCOTT.EMP"));
    EXPECT_TRUE(tables.contains("HR.EMPLOYEES"));
    EXPECT_FALSE(tables.contains("SCOTT.MLOG$_EMP"));
    EXPECT_FALSE(tables.contains("SCOTT.DEPT_COPY")) << "a materialized view's container table";
    EXPECT_TRUE(views.contains("SCOTT.EMP_DEPT"));

    QStringList keys;
    Model.GetRelationNames("HR.EMPLOYEES", keys);
    // The order in which the keys are returned is not part of what is tested.
    keys.sort();
    EXPECT_EQ(keys, QStringList({"HR.EMPLOYEES_DEPARTMENT_FK", "HR.EMPLOYEES_JOB_FK", "HR.EMPLOYEES_MANAGER_FK"}));
    bool found = false;
    QString parent, display;
    QStringList fields, refFields;
    TvDBDDBObjectType type = otTable;
    // The key is asked for by its schema-qualified name, and the parent comes back qualified too,
    // while the display name is the bare constraint name.
    Model.GetRelationParamsEx("HR.EMPLOYEES_JOB_FK", "HR.EMPLOYEES", found, parent, fields, refFields, display, type);
    EXPECT_TRUE(found);
    EXPECT_EQ(parent, "HR.JOBS");
    EXPECT_EQ(fields, QStringList({"JOB_ID"}));
    EXPECT_EQ(refFields, QStringList({"JOB_ID"}));
    EXPECT_EQ(display, "EMPLOYEES_JOB_FK");
}

TEST_F(DesignerHost, ABatchReadsTheDetailsOfATableOnce)
{
    Host.BeginRefreshBatch();
    QStringList columns;
    Model.GetTableColsList("SCOTT.EMP", columns);
    // Columns added meanwhile are seen only by the next batch.
    Sandbox.Execute("ALTER TABLE EMP ADD (NOTE VARCHAR2(20))");
    // Discards the collection's own copy of the columns, so that if NOTE stays hidden it is the
    // open batch that hides it and not a stale collection.
    Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetSubCollection(CollectionKind::Fields)->Invalidate();
    QStringList again;
    Model.GetTableColsList("SCOTT.EMP", again);
    Host.EndRefreshBatch();
    EXPECT_TRUE(columns.contains("ENAME"));
    EXPECT_FALSE(columns.contains("NOTE"));
}

TEST_F(DesignerHost, ABatchAsksTheServerNothingMoreAfterTheFirstQuestionsOfATable)
{
    Sandbox.Execute("CREATE TABLE PAIRS (A NUMBER NOT NULL, B NUMBER, CONSTRAINT PAIRS_PK PRIMARY KEY (A, B), "
                    "CONSTRAINT PAIRS_FK FOREIGN KEY (A) REFERENCES DEPT (DEPTNO))");
    Reconnect();
    Host.BeginRefreshBatch();
    // One round puts four questions to the model: the column list, the parameters of A and of B,
    // and the relation names. Both columns must report the primary key, since the key spans them.
    const auto ask = [this] {
        QStringList columns, keys;
        Model.GetTableColsList("SCOTT.PAIRS", columns);
        for (const QString& column : columns) {
            bool primaryKey = false, notNull = false, autoInc = false, unique = false;
            QString dataType, domain;
            Model.GetTableColumnParams("SCOTT.PAIRS", column, primaryKey, notNull, dataType, domain, autoInc, unique);
            EXPECT_TRUE(primaryKey) << column.toStdString();
        }
        Model.GetRelationNames("SCOTT.PAIRS", keys);
        EXPECT_EQ(keys, QStringList({"SCOTT.PAIRS_FK"}));
        // Also guards the loop above, which would check nothing if the column list came back
        // empty.
        EXPECT_EQ(columns, QStringList({"A", "B"}));
    };
    ask();
    // The first round may query the server, so the count is taken after it. The eleven rounds that
    // follow must leave the number unchanged.
    const int statements = Sandbox.Count();
    for (int round = 1; round < 12; ++round)
        ask();
    EXPECT_EQ(Sandbox.Count(), statements);
    Host.EndRefreshBatch();
}

TEST_F(DesignerHost, AViewsForeignKeyToATableTurnsTheRelationToATablesOneAndItsKeyMarksItsColumns)
{
    TOraView* view = Host.FindView("SCOTT.EMP_DEPT");
    ASSERT_TRUE(view);
    // Fills the view's constraint collection in memory instead of running DDL. The owner and the
    // referenced owner are both SCOTT, so callers pass bare names; a primary key passes an empty
    // target and no referenced columns.
    const auto add = [view](const QString& name, ConstraintKind kind, const QString& columns, const QString& target,
                            const QString& refColumns) {
        TOraViewConstraint& key = view->GetConstraints().AddNewItem(name, "SCOTT");
        TOraConstraintProperties& properties = key.GetProperties();
        properties.ConstraintType = kind;
        properties.ReferencedOwner = "SCOTT";
        properties.ReferencedTableName = target;
        key.GetFields().LoadFromColumnList(columns);
        key.GetReferencedFields().LoadFromColumnList(refColumns);
    };
    add("EMP_DEPT_PK", ConstraintKind::PrimaryKey, "EMPNO", {}, {});
    add("EMP_DEPT_EMP", ConstraintKind::ForeignKey, "EMPNO", "EMP", "EMPNO");
    // The column and the one it references have different names, so returning DNAME in place of
    // DEPTNO would fail the check of the referenced fields.
    add("EMP_DEPT_TOTALS", ConstraintKind::ForeignKey, "DNAME", "DEPT_TOTALS", "DEPTNO");

    QStringList keys;
    Model.GetViewRelationNames("SCOTT.EMP_DEPT", keys);
    // The primary key added above must not appear, as it is not a relation.
    EXPECT_EQ(keys, QStringList({"SCOTT.EMP_DEPT_EMP", "SCOTT.EMP_DEPT_TOTALS"}));
    const struct {
        const char* Key;
        const char* Parent;
        TvDBDDBObjectType Type;
        const char* RefColumn;
    } cases[] = {
        {"SCOTT.EMP_DEPT_EMP", "SCOTT.EMP", otTable, "EMPNO"},
        {"SCOTT.EMP_DEPT_TOTALS", "SCOTT.DEPT_TOTALS", otView, "DEPTNO"},
    };
    for (const auto& c : cases) {
        bool found = false;
        QString parent, display;
        QStringList fields, refFields;
        // Starts as a view, so the case that references EMP passes only if the call changes the
        // type to otTable.
        TvDBDDBObjectType type = otView;
        Model.GetRelationParamsEx(c.Key, "SCOTT.EMP_DEPT", found, parent, fields, refFields, display, type);
        EXPECT_TRUE(found) << c.Key;
        EXPECT_EQ(parent, c.Parent) << c.Key;
        EXPECT_EQ(type, c.Type) << c.Key;
        EXPECT_EQ(refFields, QStringList({c.RefColumn})) << c.Key;
        // Skips the six characters of "SCOTT.", so "SCOTT.EMP_DEPT_EMP" must be displayed as
        // "EMP_DEPT_EMP".
        EXPECT_EQ(display, QString(c.Key).mid(6)) << c.Key;
    }
    bool found = false;
    QString parent = "kept", display;
    QStringList fields, refFields;
    TvDBDDBObjectType type = otView;
    Model.GetRelationParamsEx("SCOTT.NO_SUCH_KEY", "SCOTT.EMP_DEPT", found, parent, fields, refFields, display, type);
    EXPECT_FALSE(found);
    EXPECT_EQ(parent, "kept");
    EXPECT_EQ(display, "SCOTT.NO_SUCH_KEY") << "the display name starts as the key's name";

    for (const auto& [column, key] : {std::pair{"EMPNO", true}, {"ENAME", false}}) {
        // Starts at the opposite of the expected answer, so the call has to write the flag in both
        // cases: to true for EMPNO and to false for ENAME.
        bool primaryKey = !key, notNull = false, autoInc = false, unique = false;
        QString dataType, domain;
        Model.GetViewColumnParamsEx("SCOTT.EMP_DEPT", column, primaryKey, notNull, dataType, domain, autoInc, unique);
        EXPECT_EQ(primaryKey, key) << column;
        EXPECT_FALSE(dataType.isEmpty()) << column;
    }
}

TEST(DesignerHostFilter, QuotesEachSchemaAndDoublesInnerQuotes)
{
    // The quote inside a"b is doubled, as Oracle's quoted identifiers require, and the quoted
    // names are joined by a comma and a space.
    EXPECT_EQ(TOraDesignerHost::SchemaFilter({"HR", "a\"b"}), "\"HR\", \"a\"\"b\"");
}

TEST_F(DesignerHost, StoppingTheReadAddsNothingAndGivesTheCollectionsAllSchemasBack)
{
    EXPECT_FALSE(Host.ReverseEngineer(Page, {"HR"}, [](int, int) { return false; }));
    EXPECT_EQ(Page->TopObjectCount(), 0);
    // SCOTT was not among the schemas asked for, so finding its table shows that the restriction
    // to HR is lifted even when the read is stopped.
    EXPECT_TRUE(Database.Get<TOraTables>().FindItem("EMP", "SCOTT"));
}

TEST_F(DesignerHost, DroppingBoxesDropsTheirTablesInOneApply)
{
    Sandbox.Execute("CREATE TABLE GONE1 (X NUMBER)");
    Sandbox.Execute("CREATE TABLE GONE2 (X NUMBER)");
    Database.Get<TOraTables>().RefreshNames();
    TvDBDTable* a = Model.AddTable(Page, "SCOTT.GONE1", {0, 0});
    TvDBDTable* b = Model.AddTable(Page, "SCOTT.GONE2", {300, 0});
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(Host.DropObjects(CollectionKind::Tables, {a, b}));
    // Asks the server itself, while the next check covers the collection; a drop has to show in
    // both.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE TABLE_NAME LIKE 'GONE%'"), "0");
    EXPECT_FALSE(Database.Get<TOraTables>().FindItem("GONE1", "SCOTT"));
}

TEST_F(DesignerHost, ATableWhoseEditorStaysOpenIsNotDropped)
{
    Sandbox.Execute("CREATE TABLE KEPT1 (X NUMBER)");
    Sandbox.Execute("CREATE TABLE GONE3 (X NUMBER)");
    Database.Get<TOraTables>().RefreshNames();
    TvDBDTable* kept = Model.AddTable(Page, "SCOTT.KEPT1", {0, 0});
    TvDBDTable* gone = Model.AddTable(Page, "SCOTT.GONE3", {300, 0});
    ASSERT_TRUE(kept && gone);
    QStringList asked;
    // The callback is asked about each table, and false keeps that one without ending the run:
    // KEPT1 is refused, GONE3 is still dropped, and the result is true.
    EXPECT_TRUE(Host.DropObjects(CollectionKind::Tables, {kept, gone}, [&](TOraCollectionItemBase& item) {
        asked << item.GetName();
        return item.GetName() != "KEPT1";
    }));
    EXPECT_EQ(asked, QStringList({"KEPT1", "GONE3"}));
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE TABLE_NAME = 'KEPT1'"), "1");
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE TABLE_NAME = 'GONE3'"), "0");
    // With its only table refused, the call has dropped nothing and returns false.
    EXPECT_FALSE(Host.DropObjects(CollectionKind::Tables, {kept}, [](TOraCollectionItemBase&) { return false; }))
        << "nothing dropped";
}

TEST_F(DesignerHost, StoppingWhileTheTablesAreReadReadsNoViews)
{
    // Counts the calls, which tells a read that ends at the first refusal from one that carries on
    // and asks again.
    int asked = 0;
    EXPECT_FALSE(Host.ReverseEngineer(Page, {"SCOTT"}, [&](int, int) {
        ++asked;
        return false;
    }));
    EXPECT_EQ(asked, 1) << "nothing is read, or asked, after the answer that stops";
    EXPECT_EQ(Page->TopObjectCount(), 0);
}

TEST_F(DesignerHost, TheProgressOfReverseEngineeringEndsAtItsTotal)
{
    QList<std::pair<int, int>> steps;
    ASSERT_TRUE(Host.ReverseEngineer(Page, {"SCOTT"}, [&](int done, int total) {
        // Calls that report nothing done yet are not recorded, but they still get true so that the
        // read goes on.
        if (done > 0)
            steps << std::pair(done, total);
        return true;
    }));
    // Stops here if no progress was recorded, since back() below needs at least one step.
    ASSERT_FALSE(steps.isEmpty());
    // Each step is compared with the total reported alongside it, so the total may change between
    // calls.
    for (const auto& [done, total] : steps)
        EXPECT_LE(done, total);
    EXPECT_EQ(steps.back().first, steps.back().second) << "the bar is full at the end";
}

} // namespace
} // namespace quillon
