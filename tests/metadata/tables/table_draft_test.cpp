// A new table made from its draft, as the new-table window describes it, without a window.

#include "metadata/support/metadata_test.h"
#include "metadata/tables/table_draft.h"

namespace quillon::test {
namespace {

using enum NewTableOrganization;

TOraFieldInfo Column(const QString& name, OraDataType type, int length = 0)
{
    return {.Name = name, .DataType = type, .Length = length};
}

class NewTableDraft : public TMetadataTest {
protected:
    /// SCOTT.T with three columns whose key runs against their order.
    static TNewTableDraft Draft(NewTableOrganization organization = Regular)
    {
        return {.Name = "T",
                .Schema = "SCOTT",
                .Organization = organization,
                .Columns = {Column("A", OraDataType::Number), Column("B", OraDataType::Varchar2, 20),
                            Column("C", OraDataType::Date)},
                .KeyColumns = {"C", "A"}};
    }
};

TEST_F(NewTableDraft, TheScriptKeepsTheOrderOfTheKeyAndTheChoicesOfEachOrganization)
{
    TNewTableDraft heap = Draft();
    heap.KeyName = "T_PK";
    heap.Comment = "Kept  for a year \n";
    heap.Monitoring = true;
    const QString heapScript = NewTableScript(heap, Database);
    EXPECT_EQ(ScriptLines(heapScript),
              (QStringList{"CREATE TABLE SCOTT.T", "(", "A NUMBER,", "B VARCHAR2(20),", "\"C\" DATE,",
                           "CONSTRAINT T_PK", "PRIMARY KEY (", "\"C\",", "A) ENABLE VALIDATE", ")", "LOGGING",
                           "MONITORING", "NOROWDEPENDENCIES;", "COMMENT ON TABLE SCOTT.T IS 'Kept  for a year';"}));

    TNewTableDraft temporary = Draft(GlobalTemporary);
    temporary.SessionDuration = true;
    EXPECT_THAT(NewTableScript(temporary, Database),
                testing::AllOf(Contains("CREATE GLOBAL TEMPORARY TABLE SCOTT.T"), Contains("ON COMMIT PRESERVE ROWS")));

    // The index's own columns and name win over those of the grid, and its default threshold is the server's.
    TNewTableDraft iot = Draft(IndexOrganized);
    iot.KeyName = "IGNORED";
    iot.IndexName = "T_IOT";
    iot.IndexColumns = {"A"};
    iot.PctThreshold = "DEFAULT";
    const QString iotScript = NewTableScript(iot, Database);
    EXPECT_EQ(ScriptLines(iotScript),
              (QStringList{"CREATE TABLE SCOTT.T", "(", "A NUMBER,", "B VARCHAR2(20),", "\"C\" DATE,",
                           "CONSTRAINT T_IOT", "PRIMARY KEY (", "A)", ")ORGANIZATION INDEX", "PCTTHRESHOLD 50",
                           "NOMONITORING", "NOROWDEPENDENCIES;"}));
    // A name alone is enough for the index to take the key.
    iot.IndexColumns.clear();
    EXPECT_THAT(ScriptLines(NewTableScript(iot, Database)), testing::Contains("CONSTRAINT T_IOT"));

    TNewTableDraft partitioned = Draft();
    partitioned.Partitioned = true;
    partitioned.PartitionKeys = {"A"};
    partitioned.Partitions = {{.Name = " LOW ", .HighValue = "10"}, {.Name = "HIGH", .HighValue = "MAXVALUE"}};
    const QString partitionedScript = NewTableScript(partitioned, Database);
    EXPECT_THAT(ScriptLines(partitionedScript).mid(12),
                testing::ElementsAre("PARTITION BY RANGE (A)", "(", "PARTITION LOW", "VALUES LESS THAN (10),",
                                     "PARTITION HIGH", "VALUES LESS THAN (MAXVALUE)", ");"));

    TNewTableDraft composite = partitioned;
    composite.Composite = true;
    composite.SubpartitioningType = PartitionMethod::Hash;
    composite.SubpartitionKeys = {"B"};
    composite.Partitions = {
        {.Name = "WHOLE", .HighValue = "MAXVALUE", .Subpartitions = {{.Name = "S1"}, {.Name = "S2"}}}};
    EXPECT_THAT(
        NewTableScript(composite, Database).simplified(),
        Contains("PARTITION BY RANGE (A) SUBPARTITION BY HASH (B) ( PARTITION WHOLE VALUES LESS THAN (MAXVALUE) "
                 "( SUBPARTITION S1, SUBPARTITION S2 ) );"));

    TNewTableDraft external = Draft(External);
    external.KeyColumns.clear();
    external.DefaultDirectory = "DATA_DIR";
    external.Locations = {"a.csv"};
    external.LocationDirectories = {""};
    EXPECT_THAT(NewTableScript(external, Database), Contains("ORGANIZATION EXTERNAL"));

    for (const QString& script : {heapScript, iotScript, partitionedScript, NewTableScript(composite, Database)})
        EXPECT_TRUE(IsValidOracleScript(script)) << script.toStdString();
    // Nothing of it reached the database's list.
    EXPECT_FALSE(Database.Get<TOraTables>().FindItem("T", "SCOTT"));
}

TEST_F(NewTableDraft, TheTableIsCreatedOnTheServerFromTheDraft)
{
    TOraTables& tables = Database.Get<TOraTables>();
    TOraTable& table = MakeNewTable(Draft(), tables);
    table.ApplyChanges();
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_THAT(Executed()[0], Contains("CREATE TABLE SCOTT.T"));
    EXPECT_THAT(Executed()[0], Contains("PRIMARY KEY ( \"C\", A)"));
    table.Refresh();
    EXPECT_EQ(table.GetFields().GetNameList(), (QStringList{"A", "B", "C"}));
}

TEST_F(NewTableDraft, AProblemNamesThePageWhereItIs)
{
    struct Case {
        const char* Title;
        std::function<void(TNewTableDraft&)> Change;
        bool KeyTypes;
        std::optional<TNewTableProblem::Place> Where;
        QString Message;
    };
    const Case cases[] = {
        {"complete", [](TNewTableDraft&) {}, true, {}, {}},
        {"no name", [](TNewTableDraft& d) { d.Name = "  "; }, false, TNewTableProblem::Name,
         "Table name is not specified."},
        {"no columns", [](TNewTableDraft& d) { d.Columns.clear(); }, false, TNewTableProblem::Columns,
         "Table fields are not specified."},
        {"attributes stand for columns", [](TNewTableDraft& d) { std::swap(d.Columns, d.Attributes); }, true, {}, {}},
        {"a LOB in the key", [](TNewTableDraft& d) { d.Columns[2].DataType = OraDataType::Clob; }, true,
         TNewTableProblem::Columns, "C"},
        {"a LOB in the key is left to the creation",
         [](TNewTableDraft& d) { d.Columns[2].DataType = OraDataType::Clob; },
         false,
         {},
         {}},
        {"a LOB outside the key", [](TNewTableDraft& d) { d.Columns[1].DataType = OraDataType::Clob; }, true, {}, {}},
        {"the index's columns make the key of an index-organized table",
         [](TNewTableDraft& d) {
             d.Organization = IndexOrganized;
             d.Columns[2].DataType = OraDataType::Clob;
             d.IndexColumns = {"A"};
         },
         true,
         {},
         {}},
    };
    for (const Case& c : cases) {
        TNewTableDraft draft = Draft();
        c.Change(draft);
        const std::optional<TNewTableProblem> problem = FindNewTableProblem(draft, c.KeyTypes);
        ASSERT_EQ(problem.has_value(), c.Where.has_value()) << c.Title;
        if (!problem)
            continue;
        EXPECT_EQ(problem->Where, *c.Where) << c.Title;
        EXPECT_THAT(problem->Message, Contains(c.Message)) << c.Title;
    }
}

TEST_F(NewTableDraft, AnIncompleteOrganizationIsAQuestion)
{
    struct Case {
        NewTableOrganization Organization;
        std::function<void(TNewTableDraft&)> Complete;
        const char* Asked;
    };
    const Case cases[] = {
        {Clustered, [](TNewTableDraft& d) { d.ClusterName = "BY_REGION"; }, "claster is not specified"},
        {IndexOrganized, [](TNewTableDraft& d) { d.IndexName = "T_IOT"; }, "IOT characteristics"},
        {External,
         [](TNewTableDraft& d) {
             d.DefaultDirectory = "DATA_DIR";
             d.Locations = {"a.csv"};
         },
         "external characteristics"},
    };
    TOraDraftTables tables(Database);
    for (const Case& c : cases) {
        TNewTableDraft draft = Draft(c.Organization);
        {
            TemporaryItem table(MakeNewTable(draft, tables));
            EXPECT_THAT(IncompleteOrganizationQuestion(draft, *table), Contains(c.Asked));
        }
        c.Complete(draft);
        TemporaryItem table(MakeNewTable(draft, tables));
        EXPECT_EQ(IncompleteOrganizationQuestion(draft, *table), "") << c.Asked;
    }
    TemporaryItem regular(MakeNewTable(Draft(), tables));
    EXPECT_EQ(IncompleteOrganizationQuestion(Draft(), *regular), "");
}

} // namespace
} // namespace quillon::test
