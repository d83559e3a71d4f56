// A new table made from its draft, as the new-table window describes it, without a window.

#include "metadata/support/metadata_test.h"
#include "metadata/tables/table_draft.h"

namespace quillon::test {
namespace {

using enum NewTableOrganization;

// Describes new tables as plain drafts and checks what is made from them: the script of
// NewTableScript, the item of MakeNewTable, and the problems or questions found in an unfinished
// draft. Each test takes a copy of the same SCOTT.T from Draft and changes the fields it is about.
// The organization and columns are in the draft itself, while storage and further keys come from a
// separate table item that the draft only points to, so that item must outlive it. Column leaves
// the length at 0 for types that need none.
TOraFieldInfo Column(const QString& name, OraDataType type, int length = 0)
{
    return {.Name = name, .DataType = type, .Length = length};
}

class NewTableDraft : public TMetadataTest {
protected:
    /// SCOTT.T with three columns whose key runs against their order.
    static TNewTableDraft Draft(NewTableOrganization organization = Regular)
    {
        // Designated initializers must keep the order in which TNewTableDraft declares its fields.
        // The result is returned by value, so a test can change it without affecting another.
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
    // The trailing space and line break are trimmed in the COMMENT statement, but the two spaces
    // inside stay.
    heap.Comment = "Kept  for a year \n";
    heap.Monitoring = true;
    const QString heapScript = NewTableScript(heap, Database);
    // LOGGING and NOROWDEPENDENCIES are expected although the draft does not set them: the script
    // writes these defaults out. The comment becomes a second statement behind the table.
    EXPECT_EQ(ScriptLines(heapScript),
              (QStringList{"CREATE TABLE SCOTT.T", "(", "A NUMBER,", "B VARCHAR2(20),", "\"C\" DATE,",
                           "CONSTRAINT T_PK", "PRIMARY KEY (", "\"C\",", "A) ENABLE VALIDATE", ")", "LOGGING",
                           "MONITORING", "NOROWDEPENDENCIES;", "COMMENT ON TABLE SCOTT.T IS 'Kept  for a year';"}));

    TNewTableDraft temporary = Draft(GlobalTemporary);
    // OnCommitPreserve is left alone here, so the PRESERVE ROWS below comes from the session's
    // duration by itself.
    temporary.SessionDuration = true;
    EXPECT_THAT(NewTableScript(temporary, Database),
                testing::AllOf(Contains("CREATE GLOBAL TEMPORARY TABLE SCOTT.T"), Contains("ON COMMIT PRESERVE ROWS")));
    // Without the session's duration, the choice on commit decides.
    temporary.SessionDuration = false;
    EXPECT_THAT(NewTableScript(temporary, Database), Contains("ON COMMIT DELETE ROWS"));
    temporary.OnCommitPreserve = true;
    EXPECT_THAT(NewTableScript(temporary, Database), Contains("ON COMMIT PRESERVE ROWS"));

    // The index's own columns and name win over those of the grid, and its default threshold is the server's.
    TNewTableDraft iot = Draft(IndexOrganized);
    iot.KeyName = "IGNORED";
    iot.IndexName = "T_IOT";
    iot.IndexColumns = {"A"};
    iot.PctThreshold = "DEFAULT";
    const QString iotScript = NewTableScript(iot, Database);
    // DEFAULT is written as the number 50. The key ends without ENABLE VALIDATE, unlike that of
    // the regular table, and IGNORED and column C are absent from it.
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
    // Names are trimmed, so " LOW " is written as LOW.
    partitioned.Partitions = {{.Name = " LOW ", .HighValue = "10"}, {.Name = "HIGH", .HighValue = "MAXVALUE"}};
    const QString partitionedScript = NewTableScript(partitioned, Database);
    // The twelve lines skipped are the CREATE line, the bracket, three columns, three lines of the
    // key, the closing bracket and three options. The key has no CONSTRAINT line here because the
    // draft gives it no name; naming it would shift the offset.
    EXPECT_THAT(ScriptLines(partitionedScript).mid(12),
                testing::ElementsAre("PARTITION BY RANGE (A)", "(", "PARTITION LOW", "VALUES LESS THAN (10),",
                                     "PARTITION HIGH", "VALUES LESS THAN (MAXVALUE)", ");"));

    TNewTableDraft composite = partitioned;
    composite.Composite = true;
    composite.SubpartitioningType = PartitionMethod::Hash;
    composite.SubpartitionKeys = {"B"};
    // Replaces both partitions of the copied draft. Hash subpartitions have no bounds, so their
    // names are enough.
    composite.Partitions = {
        {.Name = "WHOLE", .HighValue = "MAXVALUE", .Subpartitions = {{.Name = "S1"}, {.Name = "S2"}}}};
    EXPECT_THAT(
        NewTableScript(composite, Database).simplified(),
        Contains("PARTITION BY RANGE (A) SUBPARTITION BY HASH (B) ( PARTITION WHOLE VALUES LESS THAN (MAXVALUE) "
                 "( SUBPARTITION S1, SUBPARTITION S2 ) );"));

    TNewTableDraft external = Draft(External);
    // The key goes because an Oracle external table cannot enforce one.
    external.KeyColumns.clear();
    external.DefaultDirectory = "DATA_DIR";
    external.Locations = {"a.csv"};
    // Runs parallel to Locations, with one entry for each file.
    external.LocationDirectories = {""};
    EXPECT_THAT(NewTableScript(external, Database), Contains("ORGANIZATION EXTERNAL"));

    // The temporary and external scripts are checked by their fragments above and are not parsed
    // here.
    for (const QString& script : {heapScript, iotScript, partitionedScript, NewTableScript(composite, Database)})
        EXPECT_TRUE(IsValidOracleScript(script)) << script.toStdString();
    // Nothing of it reached the database's list.
    EXPECT_FALSE(Database.Get<TOraTables>().FindItem("T", "SCOTT"));
}

TEST_F(NewTableDraft, TheTableIsCreatedOnTheServerFromTheDraft)
{
    TOraTables& tables = Database.Get<TOraTables>();
    // Here the table goes into the database's own list, unlike in the tests that use
    // TOraDraftTables, because it is really going to be created.
    TOraTable& table = MakeNewTable(Draft(), tables);
    table.ApplyChanges();
    // Stops the test before the indexing below if nothing was executed.
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_THAT(Executed()[0], Contains("CREATE TABLE SCOTT.T"));
    EXPECT_THAT(Executed()[0], Contains("PRIMARY KEY ( \"C\", A)"));
    // Reads the table back, so the column names compared next come from the server and not from
    // the draft.
    table.Refresh();
    EXPECT_EQ(table.GetFields().GetNameList(), (QStringList{"A", "B", "C"}));
}

TEST_F(NewTableDraft, AProblemNamesThePageWhereItIs)
{
    // Change spoils or varies a complete draft, and KeyTypes is handed to FindNewTableProblem to
    // say whether column types in keys are checked. A case without Where expects no problem at
    // all.
    struct Case {
        const char* Title;
        std::function<void(TNewTableDraft&)> Change;
        bool KeyTypes;
        std::optional<TNewTableProblem::Place> Where;
        QString Message;
    };
    // The LOB cases depend on the key (C, A). Columns[2] is C, so making it a CLOB is a problem
    // that names C, but only with KeyTypes on; Columns[1] is B, which is outside the key.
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
             // KeyColumns still names C, now a CLOB. The case passes only because IndexColumns
             // replaces that key with A alone.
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
        // Has to stop the test on a mismatch, since *c.Where is read below whenever a problem was
        // found.
        ASSERT_EQ(problem.has_value(), c.Where.has_value()) << c.Title;
        if (!problem)
            continue;
        EXPECT_EQ(problem->Where, *c.Where) << c.Title;
        EXPECT_THAT(problem->Message, Contains(c.Message)) << c.Title;
    }
}

TEST_F(NewTableDraft, AnIncompleteOrganizationIsAQuestion)
{
    // Complete makes the smallest change that settles the question, and Asked is a part of the
    // question expected before it.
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
    // A list of its own keeps these trial tables out of the database's list.
    TOraDraftTables tables(Database);
    for (const Case& c : cases) {
        TNewTableDraft draft = Draft(c.Organization);
        {
            // The inner block ends this item before the second table, also named T, is added to
            // the same list.
            TemporaryItem table(MakeNewTable(draft, tables));
            EXPECT_THAT(IncompleteOrganizationQuestion(draft, *table), Contains(c.Asked));
        }
        c.Complete(draft);
        TemporaryItem table(MakeNewTable(draft, tables));
        // The same draft must now raise no question, which shows that Complete supplied everything
        // that was asked for.
        EXPECT_EQ(IncompleteOrganizationQuestion(draft, *table), "") << c.Asked;
    }
    TemporaryItem regular(MakeNewTable(Draft(), tables));
    EXPECT_EQ(IncompleteOrganizationQuestion(Draft(), *regular), "");
}

TEST_F(NewTableDraft, TakesTheStorageAndKeysThatItsPagesEditedAndEachOrganizationsOwnParts)
{
    TOraDraftTables tables(Database);
    // This item is never created on the server. It carries the storage and keys, and the drafts
    // below hold plain pointers to it, so it has to live until the end of the test.
    TemporaryItem parts(tables.AddNewItem("T", "SCOTT"));
    TOraTableProperties& storage = parts->GetProperties();
    storage.Tablespace = "USERS";
    storage.PhysicalAttributes.PctFree = "20";
    storage.Cache = true;
    storage.RowDependencies = true;
    // The overflow settings are present from the start, so the scripts of the other organizations
    // also show that they leave them out.
    storage.OverflowTablespace = "SYSAUX";
    storage.OverflowAttributes.PctFree = "30";
    // Returns the properties by reference so that the caller can complete them, as the foreign key
    // does with its referenced table. The two flags give the ENABLE VALIDATE in the expected
    // lines.
    const auto key = [&](const char* name, ConstraintKind kind, const char* column) -> TOraConstraintProperties& {
        TOraTableConstraint& constraint = parts->GetConstraints().AddNewItem(name, "SCOTT");
        constraint.GetProperties().ConstraintType = kind;
        constraint.GetProperties().Enabled = constraint.GetProperties().Validated = true;
        constraint.GetFields().AddColumn(column);
        return constraint.GetProperties();
    };
    key("T_UK", ConstraintKind::Unique, "B");
    TOraConstraintProperties& foreign = key("T_FK", ConstraintKind::ForeignKey, "A");
    foreign.ReferencedOwner = "HR";
    foreign.ReferencedTableName = "DEPARTMENTS";
    // Expected lines shared by several scripts. The primary key goes before them, which is why its
    // last line ends with a comma and the closing bracket of the table stands here.
    const QStringList keys{"CONSTRAINT T_UK",
                           "UNIQUE (",
                           "B) ENABLE VALIDATE,",
                           "CONSTRAINT T_FK",
                           "FOREIGN KEY (",
                           "A",
                           ")",
                           "REFERENCES HR.DEPARTMENTS ENABLE VALIDATE",
                           ")"};
    const QStringList columns{"CREATE TABLE SCOTT.T", "(", "A NUMBER,", "B VARCHAR2(20),", "\"C\" DATE,"};
    const QStringList primaryKey{"PRIMARY KEY (", "\"C\",", "A) ENABLE VALIDATE,"};

    TNewTableDraft heap = Draft();
    heap.Parts = &*parts;
    EXPECT_EQ(
        ScriptLines(NewTableScript(heap, Database)),
        (columns + primaryKey + keys
         + QStringList{"PCTFREE 20", "TABLESPACE USERS", "LOGGING", "CACHE", "NOMONITORING", "ROWDEPENDENCIES;"}));
    // A unique key of the pages counts among the columns that a key cannot hold; a foreign key does not.
    heap.Columns[1].DataType = OraDataType::Clob;
    // B is in no key of the draft itself; the problem arises from T_UK, found through Parts.
    EXPECT_TRUE(FindNewTableProblem(heap, true));
    heap.Columns[1].DataType = OraDataType::Varchar2;
    heap.Columns[0].DataType = OraDataType::Clob;
    // Narrowed to C so that A, now a CLOB, remains only in the foreign key. With A still in the
    // primary key there would be a problem.
    heap.KeyColumns = {"C"};
    EXPECT_FALSE(FindNewTableProblem(heap, true));

    // By reference to the key of the pages, each partition with the storage of its dialog.
    TNewTableDraft reference = Draft();
    reference.Parts = &*parts;
    reference.Partitioned = true;
    reference.PartitioningType = PartitionMethod::Reference;
    reference.PartitionKeys = {"T_FK"};
    // Only the storage of this partition is used: the script names it P1 from the draft, not
    // DIALOG. P2 points to no storage and is written without attributes.
    TOraPartition& partitionStorage = storage.GetPartitioning().Partitions.AddPartition("DIALOG");
    partitionStorage.Tablespace = "SYSAUX";
    partitionStorage.PhysicalAttributes.PctFree = "40";
    reference.Partitions = {{.Name = "P1", .Storage = &partitionStorage}, {.Name = "P2"}};
    // Skips 22 lines: five for the columns, three for the primary key, nine for the other keys,
    // and the five options before ROWDEPENDENCIES.
    EXPECT_THAT(ScriptLines(NewTableScript(reference, Database)).mid(22),
                testing::ElementsAre("ROWDEPENDENCIES", "PARTITION BY REFERENCE (T_FK)", "(", "PARTITION P1",
                                     "TABLESPACE SYSAUX", "PCTFREE 40,", "PARTITION P2", ");"));

    // An index-organized table has only its own key, and takes the overflow storage with an overflow column.
    TNewTableDraft iot = Draft(IndexOrganized);
    iot.Parts = &*parts;
    // T_UK and T_FK are missing although Parts holds them, and so is PCTFREE 20, while the
    // tablespace is kept.
    const QStringList iotHead =
        columns + QStringList{"PRIMARY KEY (", "\"C\",", "A)", ")ORGANIZATION INDEX", "TABLESPACE USERS"};
    EXPECT_EQ(ScriptLines(NewTableScript(iot, Database)), (iotHead + QStringList{"NOMONITORING", "ROWDEPENDENCIES;"}));
    // The overflow column alone switches the segment on: PCTFREE 30 and SYSAUX were in the storage
    // before but were not written.
    iot.OverflowColumn = "B";
    EXPECT_EQ(
        ScriptLines(NewTableScript(iot, Database)),
        (iotHead
         + QStringList{"INCLUDING B OVERFLOW", "PCTFREE 30", "TABLESPACE SYSAUX", "NOMONITORING", "ROWDEPENDENCIES;"}));

    TNewTableDraft clustered = Draft(Clustered);
    clustered.ClusterOwner = "SCOTT";
    clustered.ClusterName = "BY_REGION";
    // Oracle matches these columns to the cluster key by position, so their order has to be kept.
    // Behind them the script ends, with no LOGGING or other table options.
    clustered.ClusterColumns = {"C", "A"};
    EXPECT_EQ(ScriptLines(NewTableScript(clustered, Database)),
              (columns
               + QStringList{"PRIMARY KEY (", "\"C\",", "A) ENABLE VALIDATE", ")", "CLUSTER SCOTT.BY_REGION", "(",
                             "\"C\", A", ");"}));

    TNewTableDraft object = Draft();
    object.ObjectTable = true;
    object.ObjectTypeOwner = "SYSTEM";
    object.ObjectTypeName = "ADDRESS_T";
    // An object table takes its columns from its type, so the draft lists none and the script has
    // no column list.
    object.Columns.clear();
    object.KeyColumns.clear();
    EXPECT_EQ(ScriptLines(NewTableScript(object, Database)),
              (QStringList{"CREATE TABLE SCOTT.T", "OF SYSTEM.ADDRESS_T", "OBJECT IDENTIFIER IS SYSTEM GENERATED",
                           "LOGGING", "NOMONITORING", "NOROWDEPENDENCIES;"}));
}

} // namespace
} // namespace quillon::test
