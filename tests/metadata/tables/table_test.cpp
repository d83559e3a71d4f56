/*
 * Checks the SQL text that table objects produce and read back, against a sandboxed database whose
 * dictionary and release the tests can change. Most tests run DDL in the sandbox, look the table
 * up in SCOTT's schema, change a property and compare either the generated script or the
 * statements that reached the server. Dictionary data is cached, so a test that changes the
 * sandbox behind a loaded object reconnects or refreshes before it looks again. The last part
 * feeds external-table access parameters straight to their parser, without a database.
 */
#include "metadata/tables/table.h"

#include "metadata/columns/field_info.h"
#include "metadata/partitions/segments.h"
#include "metadata/support/metadata_test.h"
#include "metadata/views/view.h"

namespace quillon::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Not;

// The fixture keeps the common path short: Table() finds an object, Apply() sends its changes. Two
// matchers with similar names are in use: the bare Contains looks for a substring in a text, while
// testing::Contains looks for an element in a list. Mixing them up changes what a test proves.
class Tables : public TMetadataTest {
protected:
    // Storage clauses would add lines to every expected script, so they are off by default. A test
    // about tablespaces, PCTFREE or degrees switches them on for itself, and those that loop over
    // releases do so after every reconnect.
    Tables() { Database.ShowStorageParameters = false; }

    // The lookup is repeated on every call, so after a refresh or reconnect the caller gets the
    // present object and not an old reference. The result is dereferenced unchecked: the table
    // must exist in SCOTT, and a table of another schema has to be fetched by hand, as the copy of
    // HR.EMPLOYEES is.
    TOraTable& Table(const QString& name) { return *Database.Get<TOraTables>().FindItem(name, "SCOTT"); }

    /// Applies the changes and answers the statements that the server received.
    QStringList Apply(TMetaObject& object)
    {
        // The journal also holds what the set-up and earlier calls sent. Emptying it first makes
        // the answer the statements of this one call, which lets tests compare the whole list with
        // ElementsAre and so notice a superfluous statement too.
        Sandbox.ClearJournal();
        object.ApplyChanges();
        return Executed();
    }
};

// The whole definition is compared line by line, so an extra CREATE INDEX for T_PK would fail the
// test. PARALLEL is given without a degree and therefore leaves no line, while NOMONITORING comes
// back as stated.
TEST_F(Tables, WriteTheirDefinitionWithoutTheIndexOfTheKey)
{
    // The comment holds a quote, doubled in the SQL. The dictionary stores It's with a single one,
    // so the script has to double it again on the way out.
    Sandbox.Execute(R"(CREATE TABLE T (ID NUMBER(10), NAME VARCHAR2(20 CHAR), CONSTRAINT T_PK PRIMARY KEY (ID))
                       PARALLEL NOMONITORING; COMMENT ON TABLE T IS 'It''s';)");
    ReconnectTo("11.2");
    const QStringList expected{"CREATE TABLE SCOTT.T",
                               "(",
                               "ID NUMBER(10,0),",
                               "\"NAME\" VARCHAR2(20 CHAR),",
                               "CONSTRAINT T_PK",
                               "PRIMARY KEY (",
                               "ID) ENABLE VALIDATE",
                               ")",
                               "NOCACHE",
                               "NOMONITORING",
                               "NOROWDEPENDENCIES;",
                               "COMMENT ON TABLE SCOTT.T IS 'It''s';"};
    EXPECT_EQ(ScriptLines(Table("T").GetCreateDDL()), expected);
    // The first comparison used a table that was looked up on its own; this one follows a refresh
    // of the whole collection. Both ways of loading must give the same text, and neither may leave
    // the object marked as modified.
    Reconnect();
    Database.Get<TOraTables>().Refresh();
    EXPECT_EQ(ScriptLines(Table("T").GetCreateDDL()), expected);
    EXPECT_FALSE(Table("T").HasModifications());
}

// Leaving out an index because its name equals the key's is not enough: the owner counts as well.
// SCOTT.T_PK and HR.T_PK share a name, and dropping the second from the script would lose a real
// index on NAME.
TEST_F(Tables, WriteAnIndexOfAnotherSchemaThatBearsTheNameOfTheirKey)
{
    // The key's own index stays out; one that HR made under the same name is no part of the key.
    Sandbox.Execute("CREATE TABLE T (ID NUMBER(10), NAME VARCHAR2(20), CONSTRAINT T_PK PRIMARY KEY (ID)); "
                    "CREATE INDEX HR.T_PK ON SCOTT.T (NAME)");
    // The raw text is compared here, with its line ends and indentation, because ScriptLines would
    // hide the blank line that separates the index from the table.
    EXPECT_THAT(Table("T").GetCreateDDL().toStdString(),
                testing::EndsWith("NOROWDEPENDENCIES;\r\n\r\nCREATE  INDEX HR.T_PK ON\r\nSCOTT.T\r\n(\r\n  "
                                  "\"NAME\" ASC\r\n)\r\nNOCOMPRESS;"));
}

TEST_F(Tables, LeaveOutWhatTheOptionsExclude)
{
    // This first look proves that all three names are in the full script. Without it the later
    // Not(Contains(...)) checks would also pass for a table that had no such parts.
    EXPECT_THAT(Table("EMP").GetCreateDDL(),
                AllOf(Contains("FK_DEPTNO"), Contains("EMP_ENAME_IX"), Contains("EMP_BI")));
    // The options are set on the database and take effect at the next GetCreateDDL without
    // reloading the table. The key and the column comment belong to the table itself and stay; the
    // foreign key, the index and the trigger go.
    Database.DDLOptions.IncludeForeignKeys = false;
    Database.DDLOptions.TableWithoutSubobjects = true;
    EXPECT_THAT(Table("EMP").GetCreateDDL(),
                AllOf(Contains("PK_EMP"), Contains("Monthly salary"), Not(Contains("FK_DEPTNO")),
                      Not(Contains("EMP_ENAME_IX")), Not(Contains("EMP_BI"))));
    // Each drop parameter stands on its own.
    for (const auto& [cascade, purge, lines] :
         {std::tuple{false, false, QStringList{"DROP TABLE SCOTT.EMP;"}},
          {true, false, {"DROP TABLE SCOTT.EMP", "CASCADE CONSTRAINTS;"}},
          {false, true, {"DROP TABLE SCOTT.EMP", "PURGE;"}},
          {true, true, {"DROP TABLE SCOTT.EMP", "CASCADE CONSTRAINTS", "PURGE;"}}}) {
        // Both flags are set in every round, because the object keeps them from one round to the
        // next. The four combinations show that PURGE is not tied to CASCADE CONSTRAINTS and that
        // it comes last when both are given.
        Table("EMP").DropParameters.CascadeConstraints = cascade;
        Table("EMP").DropParameters.Purge = purge;
        EXPECT_EQ(ScriptLines(Table("EMP").GetDropDDL()), lines) << cascade << purge;
    }
}

TEST_F(Tables, ACopyIsOfTheKindOfItsSource)
{
    Sandbox.Execute("CREATE TABLE IOT (ID NUMBER, CONSTRAINT IOT_PK PRIMARY KEY (ID)) ORGANIZATION INDEX");
    TOraTable& source = Table("IOT");
    ASSERT_EQ(source.TableKind.Structure, TableStructure::IndexOrganized);
    const TemporaryItem copy(Database.Get<TOraTables>().AddNewItem("IOT2", "SCOTT"));
    // Assign has to carry over TableKind as well as the columns and constraints. Were the copy
    // left as an ordinary table, its script would lack ORGANIZATION INDEX and create a heap table
    // under the new name.
    copy->Assign(source);
    EXPECT_EQ(copy->TableKind, source.TableKind);
    EXPECT_THAT(copy->GetCreateDDL(), Contains("ORGANIZATION INDEX"));
}

// In an index-organized table the primary key is part of the structure, so the writer puts it
// last, directly before the bracket that closes the list. IOT_PK is declared before IOT_CK here
// and still comes after it in the script.
TEST_F(Tables, CloseTheColumnListOfAnIndexOrganizedTableWithTheKey)
{
    Sandbox.Execute("CREATE TABLE IOT (ID NUMBER, V VARCHAR2(9), CONSTRAINT IOT_PK PRIMARY KEY (ID), "
                    "CONSTRAINT IOT_CK CHECK (ID > 0) DISABLE) ORGANIZATION INDEX PCTTHRESHOLD 20");
    // The closing bracket and ORGANIZATION INDEX share one line, and the check ends with a comma
    // because the key follows it. DISABLE was given alone and comes back as DISABLE NOVALIDATE,
    // since in Oracle disabling a constraint implies that its rows are not validated.
    EXPECT_EQ(
        ScriptLines(Table("IOT").GetCreateDDL()),
        (QStringList{"CREATE TABLE SCOTT.IOT", "(", "ID NUMBER,", "V VARCHAR2(9),", "CONSTRAINT IOT_CK",
                     "CHECK (ID > 0) DISABLE NOVALIDATE,", "CONSTRAINT IOT_PK", "PRIMARY KEY (", "ID)",
                     ")ORGANIZATION INDEX", "PCTTHRESHOLD 20", "NOPARALLEL", "MONITORING", "NOROWDEPENDENCIES;"}));

    // A draft without a key has nothing to end the list with. The test settles that no line
    // consists of a lone bracket, as it would if the ordinary table ending were written in
    // addition to the one for index organization.
    TOraTable& keyless = Database.Get<TOraTables>().AddNewItem("KEYLESS", "SCOTT");
    keyless.GetProperties().Organization = TableOrganization::Index;
    keyless.GetFields().AddNewItem("ID").DataType = OraDataType::Number;
    EXPECT_THAT(ScriptLines(keyless.GetCreateDDL()), Not(testing::Contains(")")));
}

// A table and its overflow segment have separate parallel settings, but the statement can state
// one degree. The table's own setting has precedence, and the overflow's is used when the table
// leaves the matter at its default.
TEST_F(Tables, StateOnlyOneDegreeForAnIndexOrganizedTableAndItsOverflow)
{
    Sandbox.Execute("CREATE TABLE IOT (N NUMBER PRIMARY KEY, V VARCHAR2(99)) ORGANIZATION INDEX TABLESPACE USERS "
                    "INCLUDING V OVERFLOW TABLESPACE ARCHIVE");
    Database.ShowStorageParameters = true;
    TOraTableProperties& table = Table("IOT").GetProperties();
    table.OverflowParallelParameters.Mode = ParallelMode::Parallel;
    table.OverflowParallelParameters.Degree = "4";
    // With the table at Default the overflow's degree of 4 is the one to be written, and the count
    // of 1 shows that it is not repeated for the second segment.
    table.ParallelParameters.Mode = ParallelMode::Default;
    EXPECT_EQ(Table("IOT").GetCreateDDL().count("PARALLEL 4"), 1);
    // NOPARALLEL on the table is a statement of its own, not the absence of one, so it displaces
    // the degree of 4 that the overflow still holds.
    table.ParallelParameters.Mode = ParallelMode::NoParallel;
    const QString script = Table("IOT").GetCreateDDL();
    // The character class [^;]* lets the pattern skip attribute lines but not run past the end of
    // the statement. It thus proves that USERS stands before the overflow clause and ARCHIVE after
    // it, within the same CREATE TABLE.
    EXPECT_THAT(script, AllOf(Contains("NOPARALLEL"), Not(Contains("PARALLEL 4"))));
    // The rows past the threshold lie apart, from the column on that starts them.
    EXPECT_TRUE(script.contains(QRegularExpression("\\)ORGANIZATION INDEX\\r\\n[^;]*\\r\\nTABLESPACE USERS\\r\\n"
                                                   "INCLUDING V OVERFLOW\\r\\n[^;]*\\r\\nTABLESPACE ARCHIVE\\r\\n")))
        << script;
}

// An object table takes its columns from the type, so the script names the type instead of a
// column list. Without a primary key its identifier is stated as system generated; once a key is
// added, that clause is left out.
TEST_F(Tables, WriteAnObjectTableUnderItsTypeWithAnIdentifierOnlyWithoutAKey)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("OT", "SCOTT");
    table.GetProperties().SetObjectTypeName("T_PERSON");
    table.GetProperties().ObjectTypeOwner = "SCOTT";
    const QString withoutKey = table.GetCreateDDL();
    EXPECT_TRUE(withoutKey.startsWith("CREATE TABLE SCOTT.OT\r\n  OF SCOTT.T_PERSON\r\n"
                                      "  OBJECT IDENTIFIER IS SYSTEM GENERATED\r\n"))
        << withoutKey;
    TOraTableConstraint& key = table.GetConstraints().AddNewItem("OT_PK");
    key.GetProperties().ConstraintType = ConstraintKind::PrimaryKey;
    key.GetFields().AddNewItem("ID");
    const QString withKey = table.GetCreateDDL();
    EXPECT_THAT(withKey, AllOf(Contains("  CONSTRAINT OT_PK"), Not(Contains("OBJECT IDENTIFIER"))));
}

TEST_F(Tables, WriteAnIndexOrganizedObjectTableIdentifiedByItsKey)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("OT", "SCOTT");
    table.GetProperties().SetObjectTypeName("T_PERSON");
    table.GetProperties().ObjectTypeOwner = "SCOTT";
    // The draft was not loaded from a server, so both descriptions of its structure are set by
    // hand: the organization among the properties and the kind on the table itself.
    table.GetProperties().Organization = TableOrganization::Index;
    table.TableKind.Structure = TableStructure::IndexOrganized;
    TOraTableConstraint& key = table.GetConstraints().AddNewItem("OT_PK");
    key.GetProperties().ConstraintType = ConstraintKind::PrimaryKey;
    // Compression of the key's index is held by the constraint but written among the table's
    // attributes: an index-organized table is its own key index. That is why COMPRESS 1 appears
    // after ORGANIZATION INDEX and not inside the constraint.
    key.GetProperties().IndexCompression = true;
    key.GetFields().AddNewItem("ID");
    const QString script = table.GetCreateDDL();
    EXPECT_EQ(ScriptLines(script),
              (QStringList{"CREATE TABLE SCOTT.OT", "OF SCOTT.T_PERSON", "(", "CONSTRAINT OT_PK", "PRIMARY KEY (",
                           "ID)", ")", "OBJECT IDENTIFIER IS PRIMARY KEY", "ORGANIZATION INDEX", "COMPRESS 1",
                           "NOMONITORING", "NOROWDEPENDENCIES;"}));
}

// Scripted is a side effect of building the definition. It tells which constraints the text
// already covers, so the set of flagged names has to match what was really written: neither a part
// excluded by the options nor one that was flagged by an earlier script may distort it.
TEST_F(Tables, MarkTheConstraintsThatTheirDefinitionWrites)
{
    Sandbox.Execute("CREATE TABLE T (N NUMBER CONSTRAINT T_NN NOT NULL, M NUMBER CONSTRAINT T_FK REFERENCES DEPT, "
                    "CONSTRAINT T_CK CHECK (N > 0))");
    TOraTableConstraints& constraints = Table("T").GetConstraints();
    // The names are collected afresh at every call, because the flags change as scripts are built.
    const auto scripted = [&] {
        QStringList names;
        for (TOraTableConstraint& constraint : constraints) {
            if (constraint.GetProperties().Scripted)
                names += constraint.GetName();
        }
        return names;
    };
    EXPECT_THAT(scripted(), testing::IsEmpty());
    // The NOT NULL stands in the column, so its name needs a statement after the table, even when one was written
    // before.
    constraints.FindItem("T_NN")->GetCreateDDL();
    // With foreign keys excluded, T_FK must stay unflagged. T_NN counts as written, since its
    // ALTER TABLE follows the table in the same script, and the count of 1 shows that it is not
    // put in the column list as well.
    Database.DDLOptions.IncludeForeignKeys = false;
    const QString ddl = Table("T").GetCreateDDL();
    EXPECT_EQ(ddl.count("T_NN"), 1) << ddl;
    EXPECT_THAT(ddl, Contains("ADD CONSTRAINT T_NN"));
    EXPECT_THAT(scripted(), testing::UnorderedElementsAre("T_CK", "T_NN"));

    // A disabled NOT NULL leaves the column nullable, so the list keeps it as a check.
    Sandbox.Execute("CREATE TABLE D (N NUMBER CONSTRAINT D_NN NOT NULL DISABLE)");
    Database.Get<TOraTables>().Refresh();
    EXPECT_EQ(ScriptLines(Table("D").GetCreateDDL()).mid(0, 6),
              (QStringList{"CREATE TABLE SCOTT.D", "(", "N NUMBER,", "CONSTRAINT D_NN",
                           "CHECK (\"N\" IS NOT NULL) DISABLE NOVALIDATE", ")"}));
}

// A check is taken for a column's NOT NULL when its whole condition says just that and the column
// really is NOT NULL. The four checks try the borders: OR and AND carry more than one condition,
// and NC_M concerns a column that is still declared nullable.
TEST_F(Tables, WriteEveryCheckThatSaysMoreThanTheNotNullOfAColumn)
{
    // NC_N has blanks inside its brackets, so a comparison of the raw condition with a fixed text
    // would miss it. N is NOT NULL in its own right, which makes the check redundant in the list
    // but not its name.
    Sandbox.Execute("CREATE TABLE NC (N NUMBER NOT NULL, M NUMBER, CONSTRAINT NC_OR CHECK (N IS NOT NULL OR M > 0), "
                    "CONSTRAINT NC_AND CHECK (N IS NOT NULL AND M IS NOT NULL), "
                    "CONSTRAINT NC_M CHECK (M IS NOT NULL), CONSTRAINT NC_N CHECK ( N IS NOT NULL ))");
    const QString ddl = Table("NC").GetCreateDDL();
    for (const char* clause : {"CONSTRAINT NC_OR\r\n  CHECK (N IS NOT NULL OR M > 0)",
                               "CONSTRAINT NC_AND\r\n  CHECK (N IS NOT NULL AND M IS NOT NULL)",
                               "CONSTRAINT NC_M\r\n  CHECK (M IS NOT NULL)"})
        EXPECT_THAT(ddl, Contains(clause)) << ddl.toStdString();
    // The column's own NOT NULL says the last, which follows the table under its name.
    EXPECT_THAT(ddl,
                AllOf(Not(Contains("  CONSTRAINT NC_N")), Contains("ALTER TABLE SCOTT.NC\r\nADD CONSTRAINT NC_N")));
}

// Two paths are tried in each release: changing a table that exists and creating a new one. The
// border lies between 9.0 and 9.0.1, so a comparison of the first two parts of the version would
// not be enough.
TEST_F(Tables, StateTheCompressionChosenForThemFromTheReleaseThatHasIt)
{
    Sandbox.Execute("CREATE TABLE Z (N NUMBER);");
    for (const auto& [version, stated] :
         {std::pair{"8.1.7", false}, {"9.0", false}, {"9.0.1", true}, {"9.2", true}, {"10.2", true}, {"19", true}}) {
        ReconnectTo(version);
        TOraTable& existing = Table("Z");
        existing.GetProperties().Compression = CompressionOption::Compress;
        // For the changed table a substring is sought; for the draft below, contains works on a
        // list of lines and demands one that is exactly NOCOMPRESS.
        EXPECT_EQ(existing.BuildAlterDDL().contains("COMPRESS"), stated) << version;
        TemporaryItem draft(Database.Get<TOraTables>().AddNewItem("NEW_Z", "SCOTT"));
        draft->GetFields().AddNewItem("N").DataType = OraDataType::Number;
        draft->GetProperties().Compression = CompressionOption::NoCompress;
        EXPECT_EQ(ScriptLines(draft->GetCreateDDL()).contains("NOCOMPRESS"), stated) << version;
    }
}

TEST_F(Tables, StateTheirRowDependenciesFromTheFirstReleaseThatHasThem)
{
    Sandbox.Execute("CREATE TABLE Z (N NUMBER);");
    for (const auto& [version, stated] : {std::pair{"8.1.7", false}, {"9.0", true}, {"11.2", true}}) {
        ReconnectTo(version);
        // The clause closes the statement, so the last line tells whether it was written. When it
        // is left out for 8.1.7, the statement has to end with another clause and its semicolon.
        EXPECT_EQ(ScriptLines(Table("Z").GetCreateDDL()).last() == "NOROWDEPENDENCIES;", stated) << version;
    }
}

TEST_F(Tables, StateTheParallelDegreeThatTheServerGives)
{
    Sandbox.Execute("CREATE TABLE P (N NUMBER);");
    // The dictionary delivers the degree as text padded on the left to ten characters, so the
    // reader has to trim it before comparing. Both 1 and 0 mean no parallelism, 4 is kept as a
    // number, and DEFAULT leads to no clause at all, which the empty string stands for here.
    const std::pair<const char*, const char*> cases[] = {
        {"         1", "NOPARALLEL"}, {"         0", "NOPARALLEL"}, {"         4", "PARALLEL 4"}, {"   DEFAULT", ""}};
    for (const auto& [degree, clause] : cases) {
        // The value is planted in the dictionary directly, because the padded forms cannot be
        // produced through CREATE TABLE. The reconnect afterwards makes the table be read again.
        Sandbox.Execute(Format("UPDATE DBA_TABLES SET DEGREE = '%s' WHERE TABLE_NAME = 'P'", degree));
        Reconnect();
        // Filtering by the bare word catches NOPARALLEL as well as PARALLEL 4, so the comparison
        // also fails when a second, contradictory line is written.
        const QStringList parallel = ScriptLines(Table("P").GetCreateDDL()).filter(QRegularExpression("PARALLEL"));
        EXPECT_EQ(parallel, *clause ? QStringList{clause} : QStringList()) << degree;
    }
}

TEST_F(Tables, StateParallelWithoutADegreeWhenTheDegreeIsTheDefault)
{
    Database.ShowStorageParameters = true;
    TOraParallelParameters& parallel = Table("EMP").GetProperties().ParallelParameters;
    parallel.Mode = ParallelMode::Parallel;
    // The mode says that the table is parallel, and the degree is free text beside it. The word
    // default in lower case has to be recognised and dropped; a number is written behind PARALLEL.
    for (const auto& [degree, line] : {std::pair("default", "PARALLEL"), {"4", "PARALLEL 4"}}) {
        parallel.Degree = degree;
        EXPECT_THAT(ScriptLines(Table("EMP").GetCreateDDL()), testing::Contains(line)) << degree;
    }
}

TEST_F(Tables, AFullLoadCanBeCancelledAfterTheColumnsOfTheIndexes)
{
    TOraTables& tables = Database.Get<TOraTables>();
    // The callback watches the journal instead of counting its own calls. As soon as a query on
    // the index columns has been sent it asks for the cancellation, so the test does not depend on
    // how many progress steps a load has.
    tables.OnRefreshProgress = [&](int, bool& cancel) { cancel = Sandbox.Count("_IND_COLUMNS") > 0; };
    tables.Refresh();
    // An aborted load must not pass for a complete one, hence the two separate answers. That no
    // query for constraint columns was sent shows that the request is heeded before the next stage
    // and not just at the end.
    EXPECT_TRUE(tables.IsLoadAborted());
    EXPECT_FALSE(tables.IsRefreshed());
    EXPECT_EQ(Sandbox.Count("_CONS_COLUMNS"), 0);
}

// The kind is worked out from several dictionary columns, some of which are null for certain
// tables. The statements create one table of each awkward sort, and the final UPDATE removes the
// buffer pool of the temporary one to bring about the case described below.
TEST_F(Tables, AreListedWithTheirKind)
{
    Sandbox.Execute(
        R"(CREATE TABLE IOT (N NUMBER PRIMARY KEY) ORGANIZATION INDEX OVERFLOW PARTITION BY HASH (N) PARTITIONS 2;
        CREATE GLOBAL TEMPORARY TABLE TMP (N NUMBER);
        CREATE TABLE EXT (N NUMBER) ORGANIZATION EXTERNAL (DEFAULT DIRECTORY D LOCATION ('a'));
        CREATE MATERIALIZED VIEW LOG ON EMP; CREATE MATERIALIZED VIEW MV AS SELECT * FROM DEPT;
        UPDATE DBA_TABLES SET BUFFER_POOL = NULL WHERE TABLE_NAME = 'TMP';)");
    // A temporary table has no segment, so no buffer pool either, and is not taken as external for that.
    EXPECT_EQ(Table("IOT").TableKind, (TTableKind{TableStructure::IndexOrganized, true}));
    EXPECT_EQ(Table("TMP").TableKind, TTableKind{TableStructure::Temporary});
    EXPECT_EQ(Table("EXT").TableKind, TTableKind{TableStructure::External});
    // The state flag marks tables that the server keeps for itself, here the container of a
    // materialized view and the log on EMP. EMP is the counter-example: having a log does not make
    // it a system table.
    EXPECT_TRUE(Table("MV").GetStateFlag() && Table("MLOG$_EMP").GetStateFlag() && !Table("EMP").GetStateFlag());
    // A copy is the server's as its source is, and its definition says so.
    TemporaryItem copy(Database.Get<TOraTables>().AddNewItem());
    // The new item has no name of its own, so everything in its definition comes from Assign.
    // Comparing both scripts in full proves that the name and the system flag are taken over along
    // with the columns.
    copy->Assign(Table("MLOG$_EMP"));
    const QString definition = copy->GetCreateDDL();
    EXPECT_TRUE(definition.startsWith("-- This is a system object")) << definition;
    EXPECT_EQ(definition, Table("MLOG$_EMP").GetCreateDDL());
    EXPECT_THAT(Database.Get<TOraTables>().GetNameList("SCOTT"), Not(testing::Contains(Contains("SYS_IOT_OVER"))));
}

TEST_F(Tables, DescribeTheirOrganizationAndStorageInWords)
{
    TOraTableProperties& table = Table("EMP").GetProperties();
    // The lambda reads the same properties object each time, so the following blocks only change
    // fields and ask again. The four words come in a fixed order: organization, kind of object,
    // buffer pool, parallel mode.
    const auto words = [&] {
        return QStringList{table.GetOrganizationText(), table.GetObjectKindText(),
                           table.PhysicalAttributes.Storage.GetBufferPoolText(),
                           table.ParallelParameters.GetParallelText()};
    };
    // A table that states no organization is read as such.
    EXPECT_EQ(words(), (QStringList{"none", "relational", "default", "no parallel"}));
    table.Organization = TableOrganization::Index;
    table.ObjectKind = TableObjectKind::Object;
    table.PhysicalAttributes.Storage.Pool = BufferPool::Keep;
    table.ParallelParameters.Mode = ParallelMode::Parallel;
    EXPECT_EQ(words(), (QStringList{"index", "object", "keep", "parallel"}));
    table.Organization = TableOrganization::External;
    table.ObjectKind = TableObjectKind::XmlType;
    table.PhysicalAttributes.Storage.Pool = BufferPool::Recycle;
    table.ParallelParameters.Mode = ParallelMode::Default;
    EXPECT_EQ(words(), (QStringList{"external", "XML type", "recycle", "default"}));
    table.Organization = TableOrganization::Cluster;
    table.PhysicalAttributes.Storage.Pool = BufferPool::None;
    // A clustered table has no word for its organization and yields an empty text. The parallel
    // mode was not touched since the last check, so the comparison stops after three words.
    EXPECT_EQ(words().mid(0, 3), (QStringList{"", "XML type", "none"}));
    table.Organization = TableOrganization::Heap;
    EXPECT_EQ(table.GetOrganizationText(), "heap");
}

// One column goes through its whole life: added, renamed, changed and dropped. Every step builds
// on the state that the step before left on the server, so the order of the blocks matters.
TEST_F(Tables, AddRenameChangeAndDropAColumn)
{
    TOraTableField& note = Table("DEPT").GetFields().AddNewItem("NOTE");
    note.DataType = OraDataType::Varchar2;
    note.Length = 50;
    note.Nullable = true;
    EXPECT_THAT(ScriptLines(note.BuildAlterDDL()),
                ElementsAre("ALTER TABLE SCOTT.DEPT", "ADD", "(NOTE VARCHAR2(50));"));
    // Applying turns the draft into a column that the server knows. From then on a new name is a
    // RENAME of NOTE, where before it would simply have altered the ADD clause.
    note.ApplyChanges();
    note.SetName("REMARK");
    EXPECT_THAT(ScriptLines(note.BuildAlterDDL()),
                ElementsAre("ALTER TABLE SCOTT.DEPT", "RENAME COLUMN NOTE TO REMARK;"));
    note.SetDefaultValue("'abc'");
    note.SetComment("It's");
    // Three changes are pending at once and the rename has to go first, because the MODIFY and the
    // comment after it already use the name REMARK. The earlier call to BuildAlterDDL only showed
    // the text and changed nothing on the server.
    EXPECT_THAT(Apply(Table("DEPT")), ElementsAre("ALTER TABLE SCOTT.DEPT RENAME COLUMN NOTE TO REMARK",
                                                  "ALTER TABLE SCOTT.DEPT MODIFY (REMARK VARCHAR2(50) DEFAULT 'abc')",
                                                  "COMMENT ON COLUMN SCOTT.DEPT.REMARK IS 'It''s'"));
    // Positions start at zero, so 3 is the fourth column, the one added above behind the three of
    // DEPT. The deletion is merely noted; the DROP COLUMN is sent by Apply.
    Table("DEPT").GetFields().DeleteItem(3, true);
    EXPECT_THAT(Apply(Table("DEPT")), ElementsAre("ALTER TABLE SCOTT.DEPT DROP COLUMN REMARK"));
}

TEST_F(Tables, RenameAColumnFromTheFirstReleaseThatCan)
{
    // In 9.2 a new name alone yields no statement at all. The border is 10.0, and the entries for
    // 9.2 and 10.0 on either side of it would reveal a comparison that is off by one release.
    for (const auto& [release, statements] : std::initializer_list<std::pair<QString, QStringList>>{
             {"9.2", {}},
             {"10.0", {"ALTER TABLE SCOTT.DEPT", "RENAME COLUMN LOC TO PLACE;"}},
             {"10.1", {"ALTER TABLE SCOTT.DEPT", "RENAME COLUMN LOC TO PLACE;"}},
         }) {
        SCOPED_TRACE(release.toStdString());
        ReconnectTo(release);
        TOraTableField& column = *Table("DEPT").GetFields().FindItem("LOC");
        column.SetName("PLACE");
        EXPECT_EQ(ScriptLines(column.BuildAlterDDL()), statements);
    }
    // Where the name cannot change, a change of the column goes to it by the name that the server knows.
    for (const auto& [release, name] : {std::pair{"9.2", "LOC"}, {"10.0", "PLACE"}}) {
        ReconnectTo(release);
        TOraTableField& column = *Table("DEPT").GetFields().FindItem("LOC");
        column.SetName("PLACE");
        column.Length = 20;
        EXPECT_THAT(ScriptLines(column.BuildAlterDDL()), testing::Contains(Format("(%s VARCHAR2(20));", name)))
            << release;
    }
}

// A table of cases where each entry names a column, one change to it and the single statement that
// must result. Parts of the definition that did not change are left out, which keeps a default or
// NOT NULL from being restated needlessly.
TEST_F(Tables, ModifyAColumnInEachDirection)
{
    Sandbox.Execute("CREATE TABLE M (REQ VARCHAR2(10) NOT NULL, OPT NUMBER(5,2), DEF VARCHAR2(5) DEFAULT 'x', "
                    "RAWS RAW(8), WHEN DATE, DOC BFILE)");
    struct Case {
        const char* Column;
        std::function<void(TOraTableField&)> Change;
        QString Statement;
    };
    // The type goes with every change but that of a raw or large column's nullability, which the server refuses.
    const Case cases[] = {
        {"REQ", [](TOraTableField& f) { f.Nullable = true; }, "ALTER TABLE SCOTT.M MODIFY (REQ VARCHAR2(10) NULL)"},
        {"OPT", [](TOraTableField& f) { f.Nullable = false; }, "ALTER TABLE SCOTT.M MODIFY (OPT NUMBER(5,2) NOT NULL)"},
        {"OPT", [](TOraTableField& f) { f.SetDefaultValue("0"); },
         "ALTER TABLE SCOTT.M MODIFY (OPT NUMBER(5,2) DEFAULT 0)"},
        // A default taken away, whether cleared, left as blanks or copied from a column without one, is written
        // as DEFAULT NULL: leaving the clause out would keep the old default.
        {"DEF", [](TOraTableField& f) { f.SetDefaultValue(""); },
         "ALTER TABLE SCOTT.M MODIFY (DEF VARCHAR2(5) DEFAULT NULL)"},
        {"DEF", [](TOraTableField& f) { f.SetDefaultValue(" \r\n "); },
         "ALTER TABLE SCOTT.M MODIFY (DEF VARCHAR2(5) DEFAULT NULL)"},
        {"DEF", [](TOraTableField& f) { f.DefaultValue = QString(); },
         "ALTER TABLE SCOTT.M MODIFY (DEF VARCHAR2(5) DEFAULT NULL)"},
        {"DEF", [](TOraTableField& f) { f.SetDefaultValue("'y'"); },
         "ALTER TABLE SCOTT.M MODIFY (DEF VARCHAR2(5) DEFAULT 'y')"},
        {"REQ", [](TOraTableField& f) { f.Length = 20; }, "ALTER TABLE SCOTT.M MODIFY (REQ VARCHAR2(20))"},
        {"REQ", [](TOraTableField& f) { f.Length = 5; }, "ALTER TABLE SCOTT.M MODIFY (REQ VARCHAR2(5))"},
        {"OPT", [](TOraTableField& f) { f.Precision = 9; }, "ALTER TABLE SCOTT.M MODIFY (OPT NUMBER(9,2))"},
        {"OPT", [](TOraTableField& f) { f.Scale = 0; }, "ALTER TABLE SCOTT.M MODIFY (OPT NUMBER(5,0))"},
        {"RAWS", [](TOraTableField& f) { f.Length = 16; }, "ALTER TABLE SCOTT.M MODIFY (RAWS RAW(16))"},
        {"RAWS", [](TOraTableField& f) { f.Nullable = false; }, "ALTER TABLE SCOTT.M MODIFY (RAWS NOT NULL)"},
        {"DOC", [](TOraTableField& f) { f.Nullable = false; }, "ALTER TABLE SCOTT.M MODIFY (DOC NOT NULL)"},
        {"RAWS", [](TOraTableField& f) { f.SetDefaultValue("'00'"); },
         "ALTER TABLE SCOTT.M MODIFY (RAWS RAW(8) DEFAULT '00')"},
        {"RAWS",
         [](TOraTableField& f) {
             // Nullability alone would be written without the type for a RAW column. Together with
             // a new length the type has to appear, so the statement reads RAW(16) NOT NULL and
             // both changes travel in one MODIFY.
             f.Nullable = false;
             f.Length = 16;
         },
         "ALTER TABLE SCOTT.M MODIFY (RAWS RAW(16) NOT NULL)"},
        {"WHEN", [](TOraTableField& f) { f.DataType = OraDataType::Timestamp; },
         "ALTER TABLE SCOTT.M MODIFY (\"WHEN\" TIMESTAMP(0))"},
        {"REQ",
         [](TOraTableField& f) {
             // The default has to stand before NULL or NOT NULL in the clause, whatever the order
             // in which the two properties were set.
             f.Nullable = true;
             f.SetDefaultValue("'n'");
         },
         "ALTER TABLE SCOTT.M MODIFY (REQ VARCHAR2(10) DEFAULT 'n' NULL)"},
    };
    for (const auto& [column, change, statement] : cases) {
        TOraTableField& field = *Table("M").FindField(column);
        change(field);
        // ElementsAre with one entry demands exactly one statement: a change must not be split up
        // or draw a second statement after it.
        EXPECT_THAT(Apply(Table("M")), ElementsAre(statement)) << statement.toStdString();
        Table("M").DiscardChanges();
        // Apply really alters the table in the sandbox, so the next case would otherwise start
        // from a changed column. For example, REQ would already be nullable when its length is
        // tested. The table is therefore rebuilt with its original columns and the collection read
        // again.
        Sandbox.Execute("DROP TABLE M; CREATE TABLE M (REQ VARCHAR2(10) NOT NULL, OPT NUMBER(5,2), "
                        "DEF VARCHAR2(5) DEFAULT 'x', RAWS RAW(8), WHEN DATE, DOC BFILE)");
        Database.Get<TOraTables>().Refresh();
    }
}

// Turning a field into the editor's record and back must be lossless, or merely opening the editor
// and confirming would alter the column. The three columns stand for a default from a sequence, an
// identity, and a plain default with NOT NULL.
TEST_F(Tables, AColumnGoesToItsEditorAndBackUnchanged)
{
    Sandbox.Execute("CREATE SEQUENCE S; CREATE TABLE T (A NUMBER DEFAULT S.NEXTVAL, "
                    "B NUMBER GENERATED BY DEFAULT AS IDENTITY, C VARCHAR2(9) DEFAULT 'x' NOT NULL)");
    const int version = Database.ServerVersion;
    for (TOraTableField& field : Table("T").GetFields()) {
        // The release is passed along so that the conversion back follows what the connected
        // server supports.
        AssignInfoToField(field, FieldToInfo(field), version);
        EXPECT_FALSE(field.HasModifications()) << field.GetName();
    }
    // A new comment of an identity is all that changes of it.
    TOraTableField& identity = *Table("T").FindField("B");
    TOraFieldInfo commented = FieldToInfo(identity);
    commented.Comment = "Key";
    AssignInfoToField(identity, commented, version);
    // The script is compared whole. An identity clause or MODIFY beside the comment would mean
    // that the round trip had disturbed some other property.
    EXPECT_EQ(identity.BuildAlterDDL(), "COMMENT ON COLUMN SCOTT.T.B IS 'Key';");
    Table("T").DiscardChanges();
    // A number from a sequence is no identity of the column.
    EXPECT_TRUE(Table("T").FindField("A")->AutoIncrement && !Table("T").FindField("A")->Identity);
    // Made an identity in the editor, it gives up its default, which an identity cannot have.
    TOraTableField& numbered = *Table("T").FindField("A");
    // The default S.NEXTVAL is still in the record when the identity flags are set. The assignment
    // has to drop it, since Oracle does not accept a DEFAULT clause on an identity column.
    TOraFieldInfo made = FieldToInfo(numbered);
    made.Identity = made.ManualIdentity = true;
    AssignInfoToField(numbered, made, version);
    EXPECT_EQ(FieldToInfo(numbered).DefaultValue, "");
    EXPECT_THAT(numbered.BuildAlterDDL().toStdString(), Not(testing::HasSubstr("DEFAULT S.NEXTVAL")));
    Table("T").DiscardChanges();
    // A default that was taken away is shown as none.
    TOraTableField& text = *Table("T").FindField("C");
    // The field still differs from the server, but not from the record made out of it.
    // IsFieldChanged compares with the record, so an editor opened on this field would start out
    // unchanged.
    text.SetDefaultValue("");
    EXPECT_EQ(FieldToInfo(text).DefaultValue, "");
    EXPECT_FALSE(IsFieldChanged(text, FieldToInfo(text)));
}

TEST_F(Tables, TakeANewDefaultByItsCaseOnlyInsideQuotes)
{
    // The sequence name is quoted and in lower case, which makes "s" and "S" two different
    // objects. NEXTVAL stands outside the quotes, where case has no meaning, so nextval is the
    // same default while "S".NEXTVAL is a new one.
    Sandbox.Execute(R"(CREATE SEQUENCE "s"; CREATE TABLE Q (A NUMBER DEFAULT "s".NEXTVAL))");
    TOraTableField& field = *Table("Q").FindField("A");
    field.SetDefaultValue(R"("s".nextval)");
    EXPECT_FALSE(field.HasModifications());
    field.SetDefaultValue(R"("S".NEXTVAL)");
    EXPECT_THAT(field.BuildAlterDDL(), Contains(R"(DEFAULT "S".NEXTVAL)"));
}

TEST_F(Tables, DropAPartBeforeItsNameIsUsedAgain)
{
    // The three pending changes are of different kinds: a table option, a dropped column and an
    // added one. JOB has to be dropped before it can be added again, since a table cannot hold two
    // columns of one name; the option goes in between.
    Table("BONUS").GetProperties().Cache = true;
    Table("BONUS").GetFields().DeleteItem(1, true);
    Table("BONUS").GetFields().AddNewItem("JOB").DataType = OraDataType::Date;
    EXPECT_THAT(Apply(Table("BONUS")),
                ElementsAre(Contains("DROP COLUMN JOB"), Contains("CACHE"), Contains("ADD (JOB DATE")));
}

TEST_F(Tables, CompareDefaultsByTheirQuotedText)
{
    Sandbox.Execute("CREATE TABLE T (S VARCHAR2(9) DEFAULT lower('abc'))");
    TOraTableField& field = *Table("T").FindField("S");
    // Outside quotes the case of LOWER does not matter, so this is no change. Inside them it does:
    // 'ABC' is another value than 'abc' and has to be written, with the function name spelled as
    // it was typed.
    field.SetDefaultValue("LOWER('abc')");
    EXPECT_FALSE(field.HasModifications());
    field.SetDefaultValue("lower('ABC')");
    EXPECT_THAT(field.BuildAlterDDL(), Contains("DEFAULT lower('ABC')"));
    field.SetDefaultValue("");
    EXPECT_THAT(field.BuildAlterDDL(), Contains("DEFAULT NULL"));
    field.DiscardChanges();
    // After this statement the dictionary may well hold the word NULL as the default. On reading,
    // that is turned into an empty text, so a column whose default was taken away looks like one
    // without a default.
    Sandbox.Execute("ALTER TABLE T MODIFY (S DEFAULT NULL)");
    field.Refresh();
    EXPECT_EQ(*field.DefaultValue, "");
}

TEST_F(Tables, MakeAColumnUniqueInItsModify)
{
    Sandbox.Execute("CREATE TABLE U (CODE NUMBER)");
    TOraTableFields& fields = Table("U").GetFields();
    // The flags for keys over a single column are loaded by a separate call. It has to come before
    // the change: Unique is compared with what was loaded, and the difference is what puts UNIQUE
    // into the MODIFY.
    fields.LoadSingleColumnKeyFlags();
    fields[0].Unique = true;
    EXPECT_THAT(Table("U").BuildAlterDDL().simplified(), Contains("MODIFY (CODE NUMBER UNIQUE)"));
}

TEST_F(Tables, ModifyOnlyWhatTheServerTakesAgain)
{
    Sandbox.Execute(R"(CREATE TABLE T (ID NUMBER(5) GENERATED BY DEFAULT AS IDENTITY, NOTES CLOB,
                       CODE NUMBER CONSTRAINT A_CK CHECK (CODE > 0) CONSTRAINT B_UK UNIQUE))");
    // CODE has a check constraint as well as a unique key, and the check sorts first by name. The
    // flag must come from the key, and loading it must not make the table count as modified.
    TOraTableFields& fields = Table("T").GetFields();
    fields.LoadSingleColumnKeyFlags();
    ASSERT_TRUE(fields[2].Unique && !fields[0].Unique && !Table("T").HasModifications());
    fields[0].Precision = 9;
    fields[1].Nullable = false;
    fields[2].Unique = false;
    // Each column shows another rule. The identity has to be repeated with the new precision, the
    // CLOB is changed by its nullability alone without a type, and losing uniqueness takes a
    // statement of its own, DROP UNIQUE with the column, after the MODIFY.
    EXPECT_EQ(Table("T").BuildAlterDDL().simplified(),
              "ALTER TABLE SCOTT.T MODIFY (ID NUMBER(9,0) GENERATED BY DEFAULT AS IDENTITY); "
              "ALTER TABLE SCOTT.T MODIFY (NOTES NOT NULL); ALTER TABLE SCOTT.T MODIFY (CODE NUMBER); "
              "ALTER TABLE SCOTT.T DROP UNIQUE ( CODE );");
    // A column is unique by a key of its own, not by one that it shares.
    Sandbox.Execute("CREATE TABLE PAIR (A NUMBER, B NUMBER, D NUMBER CONSTRAINT D_UK UNIQUE, "
                    "CONSTRAINT B_D_UK UNIQUE (D, A), CONSTRAINT PAIR_UK UNIQUE (A, B))");
    Database.Get<TOraTables>().Refresh();
    // A and B are unique only as a pair, so neither is flagged. D has a key of its own, D_UK, and
    // is also the first column of B_D_UK, which must not confuse the reader or be dropped along
    // with it.
    TOraTableFields& pair = Table("PAIR").GetFields();
    pair.LoadSingleColumnKeyFlags();
    EXPECT_FALSE(pair[0].Unique || pair[1].Unique);
    // Taking the flag away drops the column's own key and no other.
    ASSERT_TRUE(pair[2].Unique);
    pair[2].Unique = false;
    EXPECT_EQ(Table("PAIR").BuildAlterDDL().simplified(),
              "ALTER TABLE SCOTT.PAIR MODIFY (D NUMBER); ALTER TABLE SCOTT.PAIR DROP UNIQUE ( D );");
    Table("PAIR").DiscardChanges();
    // A key that the server has is not stated again, where it would make a second one.
    Table("T").DiscardChanges();
    fields.LoadSingleColumnKeyFlags();
    ASSERT_TRUE(fields[2].Unique);
    // Although Unique is true, the definition text stays free of UNIQUE because the flag equals
    // what the server has. The same holds for the MODIFY that changes just the nullability.
    EXPECT_EQ(fields[2].GetDefinitionText(), "CODE NUMBER");
    fields[2].Nullable = false;
    EXPECT_EQ(Table("T").BuildAlterDDL().simplified(), "ALTER TABLE SCOTT.T MODIFY (CODE NUMBER NOT NULL);");
}

TEST_F(Tables, GetASequenceAndATriggerForAutoIncrementBeforeRelease12)
{
    ReconnectTo("11.2");
    TOraTableField& field = Table("BONUS").GetFields().AddNewItem("ID");
    field.DataType = OraDataType::Number;
    field.AutoIncrement = true;
    // The three statements depend on each other: the trigger needs both the column and the
    // sequence. Their names are built from table and column, BONUS and ID giving SQ_BONUS_ID and
    // TBIUR_BONUS_ID. The column is NOT NULL because Nullable was not set on the new field.
    EXPECT_THAT(Apply(field), ElementsAre("ALTER TABLE SCOTT.BONUS ADD (ID NUMBER NOT NULL)",
                                          R"(CREATE SEQUENCE "SCOTT"."SQ_BONUS_ID")",
                                          Contains(R"("TBIUR_BONUS_ID" BEFORE INSERT OR UPDATE ON SCOTT.BONUS)")));
}

TEST_F(Tables, NumberAnAutoIncrementColumnByASequenceBefore12AndAsAnIdentityAfter12)
{
    // Release 12.0 itself has neither.
    Sandbox.Execute("CREATE TABLE T (ID NUMBER GENERATED BY DEFAULT AS IDENTITY)");
    // Every entry holds the release, whether the existing identity is recognised as
    // auto-increment, and the first three script lines joined with a bar. The identity is created
    // in the sandbox once and then seen through the eyes of each release.
    for (const auto& [release, loaded, added] : std::initializer_list<std::tuple<const char*, bool, const char*>>{
             {"11.2", false, "ALTER TABLE SCOTT.BONUS|ADD|(ID NUMBER NOT NULL);"},
             {"12.0", false, "ALTER TABLE SCOTT.BONUS|ADD|(ID NUMBER NOT NULL);"},
             {"12.1", true, "ALTER TABLE SCOTT.BONUS|ADD|(ID NUMBER GENERATED BY DEFAULT AS IDENTITY NOT NULL);"}}) {
        SCOPED_TRACE(release);
        ReconnectTo(release);
        EXPECT_EQ(Table("T").FindField("ID")->AutoIncrement, loaded);
        TOraTableField& field = Table("BONUS").GetFields().AddNewItem("ID");
        field.DataType = OraDataType::Number;
        field.AutoIncrement = true;
        // Identity is requested in all three rounds, also where the release has none. The writer,
        // not the caller, has to leave the clause out for 11.2 and 12.0.
        field.Identity = true;
        const QStringList statements = ScriptLines(field.BuildAlterDDL());
        EXPECT_EQ(statements.mid(0, 3).join('|'), added);
        // The size is tested first because a script of three lines has no fourth to look at. The
        // expected value is true for 11.2 alone, so 12.0 is checked for having no sequence and
        // 12.1 for having the identity instead.
        EXPECT_EQ(statements.size() > 3 && statements[3].startsWith("CREATE SEQUENCE"), QString(release) == u"11.2");
        // The same rule is tried on the path that creates a whole table, since it writes its
        // columns through CREATE TABLE and not through ADD.
        TemporaryItem table(Database.Get<TOraTables>().AddNewItem("COUNTED", "SCOTT"));
        TOraTableField& counted = table->GetFields().AddNewItem("ID");
        counted.DataType = OraDataType::Number;
        counted.AutoIncrement = true;
        EXPECT_EQ(table->GetCreateDDL().contains("CREATE SEQUENCE"), QString(release) == u"11.2");
    }
}

TEST_F(Tables, AreCreatedWithTheSequenceAndTriggerOfAnAutoIncrementColumnBeforeRelease12)
{
    ReconnectTo("11.2");
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("COUNTED", "SCOTT");
    TOraTableField& field = table.GetFields().AddNewItem("ID");
    field.DataType = OraDataType::Number;
    field.AutoIncrement = true;
    // The table comes first, because the trigger is created on it. The helper objects are part of
    // applying the table itself, so no separate call for the field is needed.
    EXPECT_THAT(Apply(table),
                ElementsAre(Contains("CREATE TABLE SCOTT.COUNTED"), R"(CREATE SEQUENCE "SCOTT"."SQ_COUNTED_ID")",
                            Contains(R"("TBIUR_COUNTED_ID" BEFORE INSERT OR UPDATE ON SCOTT.COUNTED)")));
}

TEST_F(Tables, KeepTheSequenceAndTriggerOfAnAutoIncrementColumnWhenItIsModified)
{
    ReconnectTo("11.2");
    TOraTableField& field = Table("BONUS").GetFields().AddNewItem("ID");
    field.DataType = OraDataType::Number;
    field.AutoIncrement = true;
    EXPECT_THAT(Apply(field), testing::Contains(R"(CREATE SEQUENCE "SCOTT"."SQ_BONUS_ID")"));
    // AutoIncrement is still set from the first Apply, and the change concerns nullability alone.
    // Creating the sequence and trigger a second time would fail on their existing names, so just
    // the MODIFY may be sent.
    field.Nullable = true;
    EXPECT_THAT(Apply(field), ElementsAre("ALTER TABLE SCOTT.BONUS MODIFY (ID NUMBER NULL)"));
}

// The options arrive as one text of names and values, as the dictionary stores them, and are
// rewritten as SQL words. CACHE_SIZE 20 becomes CACHE 20 but 0 becomes NOCACHE; a CYCLE_FLAG or
// ORDER_FLAG of N writes nothing; KEEP_VALUE N gives NOKEEP. Without options the brackets are left
// out as well.
TEST_F(Tables, WriteTheIdentityOptionsOneALineFromIncrementOn)
{
    TOraTableField& field = Table("BONUS").GetFields().AddNewItem("ID");
    field.DataType = OraDataType::Number;
    field.AutoIncrement = true;
    field.Identity = true;
    field.GeneratedAlways = true;
    for (
        const auto& [stored, written] : std::initializer_list<std::pair<QString, QString>>{
            {"START WITH: 1, INCREMENT BY: 1, MAX_VALUE: 999, MIN_VALUE: 1, CYCLE_FLAG: N, CACHE_SIZE: 20, "
             "ORDER_FLAG: N",
             "ID NUMBER GENERATED ALWAYS AS IDENTITY(\r\n        START WITH 1 \r\nINCREMENT BY 1 \r\nMAXVALUE 999 "
             "\r\nMINVALUE 1  \r\nCACHE 20\r\n) NOT NULL"},
            {"START WITH: 5, INCREMENT BY: 2, MAX_VALUE: 9, MIN_VALUE: 1, CYCLE_FLAG: Y, CACHE_SIZE: 0, ORDER_FLAG: Y, "
             "SCALE_FLAG: N, EXTEND_FLAG: N, KEEP_VALUE: N",
             "ID NUMBER GENERATED ALWAYS AS IDENTITY(\r\n        START WITH 5 \r\nINCREMENT BY 2 \r\nMAXVALUE 9 "
             "\r\nMINVALUE 1 \r\nCYCLE \r\nNOCACHE \r\nORDER   NOKEEP\r\n) NOT NULL"},
            {"", "ID NUMBER GENERATED ALWAYS AS IDENTITY NOT NULL"}}) {
        field.IdentityOptions = stored;
        // The text is compared with its blanks and line breaks, even the doubled blanks where an
        // option was left out. Tidying up the spacing in the writer will therefore fail here.
        EXPECT_EQ(field.GetDefinitionText(), written) << stored;
    }
}

TEST_F(Tables, WriteEachKindOfDefaultAndIdentityOfAColumn)
{
    // Set is applied to a column that already has the default 'n', so every case shows what
    // becomes of that default: written plainly, used as the expression of a virtual column, or
    // suppressed by an identity.
    struct Case {
        std::function<void(TOraTableField&)> Set;
        QString Definition;
    };
    const Case cases[] = {
        {[](TOraTableField&) {}, "NOTE VARCHAR2(5) DEFAULT 'n'"},
        {[](TOraTableField& f) { f.DefaultOnNull = true; }, "NOTE VARCHAR2(5) DEFAULT ON NULL 'n'"},
        {[](TOraTableField& f) { f.Virtual = true; }, "NOTE VARCHAR2(5) AS ('n') VIRTUAL"},
        {[](TOraTableField& f) { f.Nullable = false; }, "NOTE VARCHAR2(5) DEFAULT 'n' NOT NULL"},
        {[](TOraTableField& f) { f.AutoIncrement = f.Identity = true; },
         "NOTE VARCHAR2(5) GENERATED BY DEFAULT AS IDENTITY"},
        {[](TOraTableField& f) { f.AutoIncrement = f.Identity = f.DefaultOnNull = true; },
         "NOTE VARCHAR2(5) GENERATED BY DEFAULT ON NULL AS IDENTITY"},
        {[](TOraTableField& f) { f.AutoIncrement = f.Identity = f.GeneratedAlways = f.DefaultOnNull = true; },
         "NOTE VARCHAR2(5) GENERATED ALWAYS AS IDENTITY"},
    };
    // In the last case GeneratedAlways and DefaultOnNull are both set, and ALWAYS wins, because ON
    // NULL belongs to BY DEFAULT. DiscardChanges takes the added column away at the end of each
    // round, so NOTE can be added anew.
    for (const auto& [set, definition] : cases) {
        TOraTableField& field = Table("BONUS").GetFields().AddNewItem("NOTE");
        field.DataType = OraDataType::Varchar2;
        field.Length = 5;
        field.Nullable = true;
        field.SetDefaultValue("'n'");
        set(field);
        EXPECT_EQ(field.GetDefinitionText(), definition);
        Table("BONUS").DiscardChanges();
    }
}

TEST_F(Tables, WriteEveryChangedOptionOnce)
{
    Sandbox.Execute("CREATE TABLE T (N NUMBER) ENABLE ROW MOVEMENT");
    Database.ShowStorageParameters = true;
    TOraTableProperties& table = Table("T").GetProperties();
    // Changes are grouped by the statement that can carry them: the tablespace needs a MOVE,
    // PCTFREE is a physical attribute, and logging, cache and row movement share one ALTER TABLE.
    // The tablespace name contains a blank and so has to be quoted.
    table.Tablespace = "my space";
    table.PhysicalAttributes.PctFree = "20";
    table.Logging = false;
    table.Cache = true;
    table.RowMovement = false;
    EXPECT_THAT(Apply(Table("T")),
                ElementsAre(R"(ALTER TABLE SCOTT.T MOVE TABLESPACE "my space")", "ALTER TABLE SCOTT.T PCTFREE 20",
                            "ALTER TABLE SCOTT.T NOLOGGING CACHE DISABLE ROW MOVEMENT"));
    // After the first Apply the written values are the new starting point. Just NOCACHE follows,
    // which shows that the earlier changes are no longer pending.
    Table("T").GetProperties().Cache = false;
    EXPECT_THAT(Apply(Table("T")), ElementsAre("ALTER TABLE SCOTT.T NOCACHE"));
    // And back again.
    Table("T").GetProperties().Logging = true;
    Table("T").GetProperties().RowMovement = true;
    EXPECT_THAT(Apply(Table("T")), ElementsAre("ALTER TABLE SCOTT.T LOGGING ENABLE ROW MOVEMENT"));
}

TEST_F(Tables, WriteTheirCompressionInTheWordsOfTheirServer)
{
    const struct {
        const char* Version;
        const char* Clause;
        const char* Line;
    } cases[] = {
        {"19", "COMPRESS FOR OLTP", "COMPRESS FOR OLTP"},
        {"19", "COMPRESS", "COMPRESS BASIC"},
        {"11.2", "COMPRESS FOR OLTP", "COMPRESS FOR ALL OPERATIONS"},
        {"11.2", "COMPRESS", "COMPRESS FOR DIRECT_LOAD OPERATIONS"},
        {"12.0", "COMPRESS FOR OLTP", "COMPRESS FOR ALL OPERATIONS"},
        {"11.0", "COMPRESS FOR OLTP", "COMPRESS"},
        {"10.2", "COMPRESS", "COMPRESS"},
        {"10.1", "COMPRESS", "COMPRESS"},
    };
    for (const auto& c : cases) {
        ReconnectTo(c.Version);
        // The switch is set after the reconnect and before the script is built. The table is then
        // created and the collection refreshed, since it has to be read with the columns of the
        // release just connected to.
        Database.ShowStorageParameters = true;
        Sandbox.Execute(QString("CREATE TABLE CT (N NUMBER) %1").arg(c.Clause));
        Database.Get<TOraTables>().Refresh();
        EXPECT_THAT(ScriptLines(Table("CT").GetCreateDDL()), testing::Contains(c.Line)) << c.Version << " " << c.Clause;
        Sandbox.Execute("DROP TABLE CT");
    }
    Sandbox.Execute("CREATE TABLE CT (N NUMBER) COMPRESS");
    Database.Get<TOraTables>().Refresh();
    Table("CT").GetProperties().PhysicalAttributes.Compress = false;
    EXPECT_THAT(Apply(Table("CT")), ElementsAre("ALTER TABLE SCOTT.CT NOCOMPRESS"));
}

TEST_F(Tables, AreReadAsTheirReleaseHasThem)
{
    Sandbox.Execute("CREATE TABLE Z (N NUMBER) COMPRESS; "
                    "CREATE TABLE EXT (N NUMBER) ORGANIZATION EXTERNAL (DEFAULT DIRECTORY D LOCATION ('a'))");
    // Materialized views have their own view from 10.0, external tables come with 9.0, and the compression of a
    // table is read after 10.0.
    struct Case {
        const char* Release;
        const char* Views;
        bool Compressed;
    };
    // The entries sit on both sides of each border, such as 10.0 and 10.1 for compression. Z is
    // compressed in the sandbox throughout; what varies is whether the release lets it be read.
    for (const Case& test : {Case{"9.0", "ALL_SNAPSHOTS", false}, Case{"9.2", "ALL_SNAPSHOTS", false},
                             Case{"10.0", "ALL_MVIEWS", false}, Case{"10.1", "ALL_MVIEWS", true}}) {
        SCOPED_TRACE(test.Release);
        ReconnectTo(test.Release);
        Database.ShowStorageParameters = true;
        EXPECT_EQ(ScriptLines(Table("Z").GetCreateDDL()).contains("COMPRESS"), test.Compressed);
        // Exactly one query may join the view of materialized views, and it must be the one that
        // this release has. The count relies on the journal starting afresh with each reconnect,
        // or the second round with ALL_SNAPSHOTS would find two.
        EXPECT_EQ(Sandbox.Journal().filter(Format("_ALL_TABLES T, SYS.%s AMV ", test.Views)).size(), 1);
        EXPECT_THAT(Table("EXT").GetCreateDDL(), Contains("ORGANIZATION EXTERNAL"));
    }
}

TEST_F(Tables, ReadTheirColumnsWithWhatTheirReleaseHas)
{
    Sandbox.Execute("CREATE TABLE W (S VARCHAR2(20 CHAR))");
    // Lengths in characters from 9.0 and their semantics from 10.0; all columns with the virtual ones after 11.0,
    // and identities after 12.0.
    struct Case {
        const char* Release;
        bool Characters, Semantics, Virtual, Identity;
    };
    for (const Case& test : {Case{"8.1.7", false, false, false, false}, Case{"9.0", true, false, false, false},
                             Case{"10.0", true, true, false, false}, Case{"11.0", true, true, false, false},
                             Case{"11.1", true, true, true, false}, Case{"12.0", true, true, true, false},
                             Case{"12.1", true, true, true, true}}) {
        SCOPED_TRACE(test.Release);
        ReconnectTo(test.Release);
        // Looking the column up is what makes the columns load, so the journal may be read only
        // after this line.
        const TOraTableField& column = *Table("W").FindField("S");
        const QStringList queries = Sandbox.Journal().filter("COL.COLUMN_ID is not Null");
        ASSERT_FALSE(queries.isEmpty());
        const QString& sql = queries.first();
        EXPECT_EQ(sql.contains(", COL.CHAR_LENGTH, COL.CHAR_USED"), test.Characters);
        EXPECT_EQ(column.CharSemantics, test.Semantics);
        // From 11.1 on the columns come from the view that also lists virtual and hidden ones,
        // before that from the narrower one. The two checks together make sure that one of the
        // views is used and not both.
        EXPECT_EQ(sql.contains("_TAB_COLS COL, ") && sql.contains(", COL.VIRTUAL_COLUMN"), test.Virtual);
        EXPECT_EQ(sql.contains("_TAB_COLUMNS COL, "), !test.Virtual);
        EXPECT_EQ(sql.contains(", COL.DEFAULT_ON_NULL, COL.IDENTITY_COLUMN, ")
                      && sql.contains("_TAB_IDENTITY_COLS ITC"),
                  test.Identity);
    }
}

TEST_F(Tables, AreCopiedIntoAnotherSchemaWithTheirParts)
{
    TOraTable& copy = Database.Get<TOraTables>().AddNewItem();
    // Assign brings the name and schema of the source along, so the copy is HR.EMPLOYEES until the
    // next two lines. The order matters: renaming first would be undone by the assignment.
    copy.Assign(*Database.Get<TOraTables>().FindItem("EMPLOYEES", "HR"));
    copy.SetName("STAFF2");
    copy.SetNameSpace("BLANK");
    const QString script = copy.BuildAlterDDL();
    // The new name has to reach every part: the table, the key that refers to the table itself,
    // its index and its triggers. The index keeps its own name EMPLOYEES_NAME_IX, which is why the
    // old table name is sought only at the end of a line.
    EXPECT_THAT(script, AllOf(Contains("CREATE TABLE BLANK.STAFF2"), Contains("REFERENCES BLANK.STAFF2"),
                              Contains("INDEX BLANK.EMPLOYEES_NAME_IX ON\r\nBLANK.STAFF2"),
                              Contains(" ON BLANK.STAFF2"), Not(Contains("HR.")), Not(Contains("EMPLOYEES\r"))));
    EXPECT_EQ(script.count("COMMENT ON TABLE"), 1);
}

TEST_F(Tables, ANewTableRenamedTakesItsOwnReferencesAlong)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("NODE", "SCOTT");
    table.GetFields().AddNewItem("UP").DataType = OraDataType::Number;
    // Builds a foreign key on the column UP to a table called NODE in the given schema and returns
    // its properties, so that the test can see them change after the rename.
    const auto reference = [&](const QString& name, const QString& owner) -> TOraConstraintProperties& {
        TOraTableConstraint& key = table.GetConstraints().AddNewItem(name);
        key.GetProperties().ConstraintType = ConstraintKind::ForeignKey;
        key.GetProperties().ReferencedOwner = owner;
        key.GetProperties().ReferencedTableName = "NODE";
        key.GetFields().AddNewItem("UP");
        return key.GetProperties();
    };
    const TOraConstraintProperties& own = reference("NODE_UP_FK", "SCOTT");
    const TOraConstraintProperties& other = reference("NODE_HR_FK", "HR");
    // The references are compared by owner and name together. SCOTT.NODE is the table itself and
    // becomes TREE; HR.NODE merely has the same name and must stay.
    table.SetName("TREE");
    EXPECT_EQ(*own.ReferencedTableName, "TREE");
    EXPECT_EQ(*other.ReferencedTableName, "NODE");
}

TEST_F(Tables, AddSwitchAndDropConstraints)
{
    // The table and its columns need quotes, so the test also covers quoting in each place where a
    // statement names them, including the column list that is read from a text.
    TOraTableConstraint& key = Table("Mixed Case").GetConstraints().AddNewItem("MIXED_UK");
    key.GetProperties().ConstraintType = ConstraintKind::Unique;
    key.GetProperties().Enabled = key.GetProperties().Rely = true;
    key.GetFields().LoadFromColumnList(R"("Id", "Some Text")");
    const QString head = R"(ALTER TABLE SCOTT."Mixed Case" )";
    // RELY goes into a second statement once the key exists. Validated was left at its default,
    // which gives ENABLE NOVALIDATE, and the unique key is addressed by its columns and not by its
    // name.
    EXPECT_THAT(Apply(key),
                ElementsAre(head + R"(ADD CONSTRAINT MIXED_UK UNIQUE ( "Id", "Some Text") ENABLE NOVALIDATE)",
                            head + R"(MODIFY UNIQUE ( "Id", "Some Text" ) RELY)"));

    TOraTableConstraint& reference = *Table("EMP").GetConstraints().FindItem("FK_DEPTNO");
    EXPECT_THAT(reference.GetReferencedFields().GetNames(), ElementsAre("DEPTNO"));
    // Only what was switched is written: a DISABLE with the unchanged VALIDATE would lock the rows.
    reference.GetProperties().Enabled = false;
    EXPECT_THAT(Apply(reference), ElementsAre("ALTER TABLE SCOTT.EMP MODIFY CONSTRAINT FK_DEPTNO DISABLE"));
    // Every Apply makes the present state the one to compare with, so the blocks build on each
    // other. The key is disabled at this point, and switching it on without validation has to name
    // both words, since ENABLE alone would validate the rows.
    reference.GetProperties().Enabled = true;
    reference.GetProperties().Validated = false;
    EXPECT_THAT(Apply(reference), ElementsAre("ALTER TABLE SCOTT.EMP MODIFY CONSTRAINT FK_DEPTNO ENABLE NOVALIDATE"));
    reference.GetProperties().Rely = true;
    EXPECT_THAT(Apply(reference), ElementsAre("ALTER TABLE SCOTT.EMP MODIFY CONSTRAINT FK_DEPTNO RELY"));
    // Two changes are made at once and share a single MODIFY. Enabled is unchanged by now and
    // therefore does not appear in it.
    reference.GetProperties().Rely = false;
    reference.GetProperties().Validated = true;
    EXPECT_THAT(Apply(reference), ElementsAre("ALTER TABLE SCOTT.EMP MODIFY CONSTRAINT FK_DEPTNO NORELY VALIDATE"));
    EXPECT_EQ(reference.GetDropDDL().simplified(), "ALTER TABLE SCOTT.EMP DROP CONSTRAINT FK_DEPTNO;");
    EXPECT_EQ(Table("EMP").GetConstraints().FindPrimaryKey()->GetDropDDL().simplified(),
              "ALTER TABLE SCOTT.EMP DROP PRIMARY KEY;");
    // A constraint that the server has goes by the name it has there.
    Sandbox.Execute(R"(CREATE TABLE L (N NUMBER CONSTRAINT "lower_ck" CHECK (N > 0)))");
    Database.Get<TOraTables>().Refresh();
    TOraTableConstraint& lower = *Table("L").GetConstraints().FindItem("lower_ck");
    EXPECT_EQ(lower.GetDropDDL().simplified(), R"(ALTER TABLE SCOTT.L DROP CONSTRAINT "lower_ck";)");
    // A pending new name and another change meet here. The MODIFY must use "lower_ck", the name on
    // the server, because LATER_CK does not exist there.
    lower.GetProperties().Enabled = false;
    lower.SetName("LATER_CK");
    EXPECT_EQ(lower.BuildAlterDDL().simplified(), R"(ALTER TABLE SCOTT.L MODIFY CONSTRAINT "lower_ck" DISABLE;)");
}

TEST_F(Tables, AddAReliedOnConstraintAndThenRelyOnItWhereItCanBeNamedAgain)
{
    Sandbox.Execute("CREATE TABLE P (A NUMBER, B NUMBER, CONSTRAINT P_PK PRIMARY KEY (A, B));"
                    "CREATE TABLE KID (X NUMBER, Y NUMBER, CONSTRAINT KID_FK FOREIGN KEY (X, Y) REFERENCES P (A, B))");
    // The referenced columns come in the order of the key.
    TOraTableConstraint& reference = *Table("KID").GetConstraints().FindItem("KID_FK");
    EXPECT_THAT(reference.GetReferencedFields().GetNames(), ElementsAre("A", "B"));
    EXPECT_THAT(reference.GetCreateDDL().simplified(), Contains("FOREIGN KEY ( X, Y ) REFERENCES SCOTT.P ( A, B )"));

    // Adds a check that is enabled and relied on under the given name and returns what was sent.
    // An empty name leaves the naming to the server.
    const auto check = [&](const QString& name) {
        TOraTableConstraint& constraint = Table("KID").GetConstraints().AddNewItem(name);
        constraint.GetProperties().ConstraintType = ConstraintKind::Check;
        constraint.GetProperties().SearchCondition = "X > 0";
        constraint.GetProperties().Enabled = constraint.GetProperties().Rely = true;
        return Apply(constraint);
    };
    const QString head = "ALTER TABLE SCOTT.KID ";
    EXPECT_THAT(check("KID_CK"), ElementsAre(head + "ADD CONSTRAINT KID_CK CHECK (X > 0) ENABLE NOVALIDATE",
                                             head + "MODIFY CONSTRAINT KID_CK RELY"));
    // Without a name there is nothing that a second statement could refer to, so RELY has to be
    // part of the ADD. The named check above gets it by a MODIFY afterwards.
    EXPECT_THAT(check(""), ElementsAre(head + "ADD CHECK (X > 0) RELY ENABLE NOVALIDATE"));
}

TEST_F(Tables, NameTheIndexOfAKeyWithItsUniquenessAndTheOrderOfEachColumn)
{
    Sandbox.Execute("CREATE TABLE K (A NUMBER, B NUMBER, CONSTRAINT K_PK PRIMARY KEY (A, B) "
                    "USING INDEX (CREATE UNIQUE INDEX K_IX ON K (A, B DESC)))");
    QStringList keys;
    // The text of every constraint is collected, and ElementsAre with one matcher also proves that
    // the table has just the one key. The index's own name, its uniqueness and the direction of
    // each column must survive, since K_IX is not what the server would make by itself.
    for (TOraTableConstraint& key : Table("K").GetConstraints())
        keys += key.GetCreateDDL();
    EXPECT_THAT(keys, ElementsAre(Contains("USING INDEX\r\n(CREATE UNIQUE INDEX K_IX ON K\r\n(A ASC,\r\nB DESC))")));
}

TEST_F(Tables, ReadTheDeleteRuleAndTheStatesOfAForeignKeyBack)
{
    // The references name no columns, so they point to the primary key of P and the script has to
    // supply ID. Each key has another delete rule or state; the first states none of the latter
    // and comes back as ENABLE VALIDATE.
    Sandbox.Execute("CREATE TABLE P (ID NUMBER CONSTRAINT P_PK PRIMARY KEY); "
                    "CREATE TABLE C (A NUMBER CONSTRAINT C_A_FK REFERENCES P ON DELETE SET NULL, "
                    "B NUMBER CONSTRAINT C_B_FK REFERENCES P ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED, "
                    "D NUMBER CONSTRAINT C_D_FK REFERENCES P DEFERRABLE INITIALLY IMMEDIATE DISABLE NOVALIDATE)");
    for (const auto& [name, clause] : std::initializer_list<std::pair<QString, QString>>{
             {"C_A_FK", "REFERENCES SCOTT.P ( ID ) ON DELETE SET NULL ENABLE VALIDATE;"},
             {"C_B_FK", "REFERENCES SCOTT.P ( ID ) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED ENABLE VALIDATE;"},
             {"C_D_FK", "REFERENCES SCOTT.P ( ID ) DEFERRABLE INITIALLY IMMEDIATE DISABLE NOVALIDATE;"}}) {
        TOraTableConstraint& key = *Table("C").GetConstraints().FindItem(name);
        EXPECT_THAT(key.GetCreateDDL().simplified(), Contains(clause)) << name.toStdString();
    }
}

TEST_F(Tables, KeepTheOrderOfTheColumnsOfTheirKeysLoadedAloneOrInBulk)
{
    // Each key names its columns in an order that is neither the table's nor the alphabet's.
    Sandbox.Execute("CREATE TABLE K (A NUMBER, B NUMBER, C NUMBER, CONSTRAINT K_PK PRIMARY KEY (C, A), "
                    "CONSTRAINT K_UK UNIQUE (B, A)); "
                    "CREATE TABLE R (X NUMBER, Y NUMBER, CONSTRAINT R_FK FOREIGN KEY (Y, X) REFERENCES K (C, A))");
    // Reads the key's columns in the order in which the collection holds them. A key that is not
    // found gives an empty list, so the comparison fails with a message and not with a crash.
    const auto columns = [this](const QString& table, const QString& name) {
        QStringList names;
        if (TOraTableConstraint* key = Table(table).GetConstraints().FindItem(name)) {
            for (const TOraConstraintField& column : key->GetFields())
                names += column.GetName();
        }
        return names;
    };
    const auto referenced = [this] {
        QStringList names;
        for (const TOraConstraintReferencedField& column :
             Table("R").GetConstraints().FindItem("R_FK")->GetReferencedFields())
            names += column.GetName();
        return names;
    };
    // The two rounds take different loading paths: on demand for a single table, and for the whole
    // collection ahead of the first look. The reconnect empties the cache, so the second round
    // cannot profit from what the first one read.
    for (const bool inBulk : {false, true}) {
        SCOPED_TRACE(inBulk ? "in bulk" : "one by one");
        Reconnect();
        if (inBulk)
            Database.Get<TOraTables>().EnsureRefreshed();
        EXPECT_EQ(columns("K", "K_PK"), QStringList({"C", "A"}));
        EXPECT_EQ(columns("K", "K_UK"), QStringList({"B", "A"}));
        EXPECT_EQ(columns("R", "R_FK"), QStringList({"Y", "X"}));
        EXPECT_EQ(referenced(), QStringList({"C", "A"}));
    }
}

TEST_F(Tables, KnowTheIndexOfTheirKeyFromRelease9)
{
    // Release 8 names no index of a key, which then bears the key's name.
    Sandbox.Execute(
        "CREATE TABLE K (N NUMBER, CONSTRAINT K_PK PRIMARY KEY (N) USING INDEX (CREATE INDEX K_IX ON K (N)))");
    // The index is named K_IX and the key K_PK to tell the two sources apart. In 8.1.7 the link is
    // not available, so each side falls back on its own name: the key gives K_PK as its index, and
    // the index gives K_IX as its constraint.
    for (const auto& [release, index] : {std::pair{"8.1.7", "K_PK"}, {"9.0", "K_IX"}}) {
        SCOPED_TRACE(release);
        ReconnectTo(release);
        const bool since9 = QString(release) == u"9.0";
        EXPECT_EQ(*Table("K").GetConstraints().FindItem("K_PK")->GetProperties().IndexName, index);
        // The index knows the key that it enforces, and the lengths of its columns in characters.
        ASSERT_EQ(Table("K").GetIndexes().Count(), 1);
        EXPECT_EQ(*Table("K").GetIndexes()[0].GetProperties().ConstraintName, since9 ? "K_PK" : "K_IX");
        EXPECT_EQ(Sandbox.Journal().filter("I.COLUMN_LENGTH, I.CHAR_LENGTH, I.DESCEND").size(), since9 ? 1 : 0);
    }
}

TEST_F(Tables, AConstraintReadAgainAloneTakesItsStateAndColumnsFromTheServer)
{
    Sandbox.Execute("CREATE TABLE P (ID NUMBER, K NUMBER, CONSTRAINT P_PK PRIMARY KEY (ID, K)); "
                    "CREATE TABLE C (A NUMBER, B NUMBER, CONSTRAINT C_FK FOREIGN KEY (A, B) REFERENCES P)");
    TOraTableConstraint& key = *Table("C").GetConstraints().FindItem("C_FK");
    EXPECT_THAT(key.GetCreateDDL().simplified(), Contains("REFERENCES SCOTT.P ( ID, K ) ENABLE VALIDATE;"));
    // The change is made past the loaded object, which still says ENABLE VALIDATE. Refresh has to
    // replace the state and also rebuild both column lists without doubling or losing a column.
    Sandbox.Execute("ALTER TABLE C DISABLE NOVALIDATE CONSTRAINT C_FK");
    Sandbox.ClearJournal();
    key.Refresh();
    EXPECT_THAT(key.GetCreateDDL().simplified(),
                Contains("FOREIGN KEY ( A, B ) REFERENCES SCOTT.P ( ID, K ) DISABLE NOVALIDATE;"));
    // By the constraint's own name, without reading the others of its table.
    const QStringList queries = Sandbox.Journal();
    EXPECT_FALSE(queries.isEmpty());
    // Every query has to carry the constraint's name as a filter. One that read all constraints of
    // C would return the right state too, but at the cost of the whole table.
    for (const QString& query : queries)
        EXPECT_THAT(query, Contains("'C_FK'"));
}

TEST_F(Tables, StateRelyAndTheDeleteRuleOnlyWhereTheServerTakesThem)
{
    Sandbox.Execute("CREATE TABLE P (ID NUMBER CONSTRAINT P_PK PRIMARY KEY); "
                    "CREATE TABLE T (N NUMBER CONSTRAINT T_NN NOT NULL DEFERRABLE, M NUMBER CONSTRAINT T_MM NOT NULL); "
                    "CREATE VIEW V (ID, CONSTRAINT V_FK FOREIGN KEY (ID) REFERENCES P DISABLE NOVALIDATE) "
                    "AS select id from p");
    // A NOT NULL that can be deferred is a check like any other; one that cannot takes no RELY.
    for (const auto& [name, relies] : {std::pair{"T_NN", true}, {"T_MM", false}}) {
        // Both constraints are given RELY, and the result differs by the deferrable one alone.
        // Since T_MM still yields a MODIFY, the test proves that just the word is left out and not
        // the statement. Discarding afterwards keeps the second script free of the first change.
        TOraTableConstraint& check = *Table("T").GetConstraints().FindItem(name);
        check.GetProperties().Rely = true;
        const QString script = check.BuildAlterDDL().simplified();
        EXPECT_THAT(script, Contains(Format("ALTER TABLE SCOTT.T MODIFY CONSTRAINT %s", name))) << name;
        EXPECT_EQ(script.contains("RELY"), relies) << name;
        check.DiscardChanges();
    }
    // The rows of a view are not deleted, so its key has no delete rule.
    TOraViewConstraint& reference =
        *Database.Get<TOraViews>().FindItem("V", "SCOTT")->GetConstraints().FindItem("V_FK");
    // The rule is set on purpose, against what the view allows, to show that the writer leaves it
    // out and does not rely on it being unset.
    reference.GetProperties().DeleteRule = OnDelete::Cascade;
    EXPECT_THAT(reference.GetClauseText(), AllOf(Contains("REFERENCES SCOTT.P"), Not(Contains("ON DELETE"))));
}

TEST_F(Tables, MoveOnlyToANamedTablespaceAndNameAnExceptionsTableOnlyForRowsThatExist)
{
    Sandbox.Execute("CREATE TABLE T (N NUMBER) TABLESPACE USERS");
    Database.ShowStorageParameters = true;
    // An emptied tablespace does differ from USERS, but a MOVE needs a target. The difference must
    // therefore not lead to a statement with a missing name.
    Table("T").GetProperties().Tablespace = "";
    EXPECT_THAT(Table("T").BuildAlterDDL(), Not(Contains("MOVE")));
    Table("T").DiscardChanges();

    const auto addCheck = [](TOraTable& table) -> TOraTableConstraint& {
        TOraTableConstraint& check = table.GetConstraints().AddNewItem("T_CK");
        check.GetProperties().ConstraintType = ConstraintKind::Check;
        check.GetProperties().SearchCondition = "N > 0";
        check.GetProperties().ExceptionsTable = "EXC";
        return check;
    };
    EXPECT_THAT(addCheck(Table("T")).BuildAlterDDL(), Contains("EXCEPTIONS INTO EXC"));
    // The same check is added to a table that has yet to be created. It has no rows that could
    // violate the condition, so the exceptions table is dropped from the text while the check
    // itself stays.
    TOraTable& fresh = Database.Get<TOraTables>().AddNewItem("FRESH", "SCOTT");
    fresh.GetFields().AddNewItem("N").DataType = OraDataType::Number;
    addCheck(fresh);
    EXPECT_THAT(fresh.BuildAlterDDL(), AllOf(Contains("T_CK"), Not(Contains("EXCEPTIONS"))));
}

TEST(ConstraintNames, AreToldFromThoseThatAServerMakesUp)
{
    // The patterns are anchored at the start of the name: PK1 matches but EMP_PK1 does not.
    // SYS_IOT_TOP_ has to be followed by a number, so SYS_IOT_TOP_X counts as a name that somebody
    // chose.
    for (const char* name : {"SYS_C0012345", "PK1", "SQL", "SYS_IOT_TOP_73542"})
        EXPECT_TRUE(TOraConstraintProperties::HasGeneratedNamePattern(name)) << name;
    for (const char* name : {"PK_EMP", "SYS_IOT_TOP_X", "EMP_PK1"})
        EXPECT_FALSE(TOraConstraintProperties::HasGeneratedNamePattern(name)) << name;
    // Hidden columns are told by SYS_NC and what follows it. The end of the name, _OID$, digits,
    // or N and digits are accepted, while _ROWINFO$ and an X are not, so a plain test for the
    // prefix would be too broad.
    for (const char* name : {"SYS_NC_OID$", "SYS_NC", "SYS_NCN0001$", "SYS_NC00012$"})
        EXPECT_TRUE(TOraConstraintFields::IsHiddenSystemColumn(name)) << name;
    for (const char* name : {"SYS_NC_ROWINFO$", "SYS_NCX1", "SYS_N1"})
        EXPECT_FALSE(TOraConstraintFields::IsHiddenSystemColumn(name)) << name;
}

TEST_F(Tables, WriteAServerNamedCheckThatNamesNoColumn)
{
    // The check has no name and mentions no column, so it can neither be tied to N nor be taken
    // for a NOT NULL. It must still reach the script, because otherwise the copy would lack it.
    Sandbox.Execute("CREATE TABLE K (N NUMBER, CHECK (1 = 1))");
    EXPECT_THAT(Table("K").GetCreateDDL(), Contains("CHECK (1 = 1)"));
}

TEST_F(Tables, AHiddenSystemColumnAddedToAConstraintIsFlaggedAtOnce)
{
    // The columns are added by hand and not read from the server. AddColumn has to set the flag
    // itself, by the pattern of the name, and EMPNO shows that an ordinary column stays unflagged.
    TOraTableConstraint& key = Table("EMP").GetConstraints().AddNewItem("EMP_OID");
    TOraConstraintFields& columns = key.GetFields();
    EXPECT_TRUE(columns.AddColumn("SYS_NC_OID$").GetStateFlag());
    EXPECT_TRUE(columns.AddColumn("SYS_NC00012$").GetStateFlag());
    EXPECT_FALSE(columns.AddColumn("EMPNO").GetStateFlag());
}

TEST_F(Tables, WriteAHashPartitionsTablespaceOneStepIn)
{
    // Where a range or list partition's tablespace stands two steps in, under its bounds.
    Sandbox.Execute("CREATE TABLE H (N NUMBER) PARTITION BY HASH (N) (PARTITION H1 TABLESPACE USERS, PARTITION H2)");
    const QString ddl = Table("H").GetCreateDDL();
    // The indentation is the point here, so the raw text is compared. H2 states no tablespace and
    // is still written with one, because the script gives the place where the partition actually
    // lies.
    EXPECT_TRUE(ddl.contains(
        "PARTITION BY HASH (N)\r\n(\r\n  PARTITION H1\r\n  TABLESPACE USERS,\r\n  PARTITION H2\r\n  TABLESPACE USERS\r\n)"))
        << ddl;
}

TEST_F(Tables, ArePartitionedOnlyByAKeyAndIntoPartitions)
{
    // Partitioned is true in all three rounds, so the flag alone does not decide. The clause needs
    // a key column and at least one partition; lacking either, it would be invalid SQL and is left
    // out entirely.
    for (const auto& [keys, partitions, clause] : {std::tuple{QStringList{"N"}, QStringList{"P1"}, true},
                                                   {QStringList{}, QStringList{"P1"}, false},
                                                   {QStringList{"N"}, QStringList{}, false}}) {
        TemporaryItem table(Database.Get<TOraTables>().AddNewItem("PT", "SCOTT"));
        table->GetFields().AddNewItem("N").DataType = OraDataType::Number;
        table->GetProperties().Partitioned = true;
        TOraPartitioning& partitioning = table->GetProperties().GetPartitioning();
        partitioning.PartitioningType = PartitionMethod::Range;
        partitioning.KeyColumns = keys;
        for (const QString& name : partitions)
            partitioning.Partitions.AddPartition(name).HighValue = "MAXVALUE";
        const QString script = table->GetCreateDDL();
        EXPECT_EQ(script.contains("PARTITION BY"), clause) << script;
        EXPECT_EQ(script.contains("PARTITION BY RANGE (N)\r\n(\r\n  PARTITION P1\r\n    VALUES LESS THAN (MAXVALUE)"),
                  clause)
            << script;
    }
}

TEST_F(Tables, WithoutASegmentLieInTheDefaultTablespaceAndKeepTheirLogging)
{
    Sandbox.Execute("CREATE TABLE PT (N NUMBER) PARTITION BY HASH (N) PARTITIONS 2");
    // The table as a whole has no segment, just its two partitions have, and the dictionary leaves
    // the tablespace and logging of the table empty. The reader fills them in; an empty logging
    // column must not be taken for NOLOGGING.
    const TOraTableProperties& table = Table("PT").GetProperties();
    ASSERT_FALSE(Database.GetDefaultTablespace().isEmpty());
    EXPECT_EQ(*table.Tablespace, Database.GetDefaultTablespace());
    EXPECT_TRUE(table.Logging);
}

TEST_F(Tables, WriteTheCompressionOfEachPartition)
{
    Sandbox.Execute("CREATE TABLE Z (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (10) COMPRESS, "
                    "PARTITION P2 VALUES LESS THAN (20) NOCOMPRESS)");
    const QString ddl = Table("Z").GetCreateDDL();
    // The script is cut at P2 so that each half can be searched for its own setting. The word
    // boundary keeps COMPRESS from matching inside NOCOMPRESS, and the lookbehind in the second
    // pattern says the same explicitly.
    const qsizetype second = ddl.indexOf("PARTITION P2");
    ASSERT_GT(second, 0) << ddl;
    EXPECT_TRUE(ddl.left(second).contains(QRegularExpression("PARTITION P1\\b[^;]*\\bCOMPRESS\\b"))) << ddl;
    EXPECT_FALSE(ddl.mid(second).contains(QRegularExpression("(?<!NO)COMPRESS\\b"))) << ddl;
    // The table as a whole is compressed only when each of its partitions is.
    EXPECT_FALSE(Table("Z").GetProperties().PhysicalAttributes.Compress);
    Sandbox.Execute("CREATE TABLE Y (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (10) COMPRESS, "
                    "PARTITION P2 VALUES LESS THAN (20) COMPRESS)");
    Database.Get<TOraTables>().Refresh();
    EXPECT_TRUE(Table("Y").GetProperties().PhysicalAttributes.Compress);
}

TEST_F(Tables, WriteTheSubpartitionsOfAPartitionInOneColumn)
{
    Sandbox.Execute("CREATE TABLE C (N NUMBER, K CHAR(1)) PARTITION BY RANGE (N) SUBPARTITION BY LIST (K) "
                    "(PARTITION P1 VALUES LESS THAN (10) TABLESPACE USERS "
                    "(SUBPARTITION S1 VALUES ('a'), SUBPARTITION \"s 2\" VALUES (DEFAULT)))");
    const QString ddl = Table("C").GetCreateDDL();
    // The tablespace and physical attributes belong to the partition and come before its
    // subpartitions. S1 names no tablespace and is written with USERS, which it takes from P1.
    EXPECT_THAT(ddl, Contains("PARTITION BY RANGE (N)\r\nSUBPARTITION BY LIST (K)\r\n(\r\n  PARTITION P1\r\n"
                              "    VALUES LESS THAN (10)\r\n    TABLESPACE USERS\r\n    PCTFREE 10\r\n"));
    EXPECT_TRUE(ddl.endsWith("    )\r\n    (\r\n    SUBPARTITION S1 VALUES ('a')\r\n    TABLESPACE USERS,\r\n"
                             "    SUBPARTITION \"s 2\" VALUES (DEFAULT)\r\n    TABLESPACE USERS\r\n    )\r\n);"))
        << ddl;
}

TEST_F(Tables, ReadTheirPartitionsWithTheColumnsOfTheirRelease)
{
    Sandbox.Execute("CREATE TABLE Z (N NUMBER, K CHAR(1)) PARTITION BY RANGE (N) SUBPARTITION BY LIST (K) "
                    "(PARTITION P1 VALUES LESS THAN (10) COMPRESS (SUBPARTITION S1 VALUES ('a')))");
    // Bounds of subpartitions from 9.2, the compression of a segment after 10.0, its kind, the reference key and
    // the interval after 11.0.
    struct Case {
        const char* Release;
        bool SubBound, Compression, Kind, Reference;
    };
    for (const Case& test : {Case{"9.0", false, false, false, false}, Case{"9.2", true, false, false, false},
                             Case{"10.0", true, false, false, false}, Case{"10.1", true, true, false, false},
                             Case{"11.0", true, true, false, false}, Case{"11.1", true, true, true, true}}) {
        SCOPED_TRACE(test.Release);
        // Building the definition triggers the queries, so it stands before the look at the
        // journal. The same table is read in every round, and what the release cannot tell has to
        // be missing from the query and from the script alike.
        ReconnectTo(test.Release);
        const QString ddl = Table("Z").GetCreateDDL();
        const QStringList queries = Sandbox.Journal().filter("_TAB_SUBPARTITIONS TS");
        ASSERT_FALSE(queries.isEmpty());
        const QString& sql = queries.first();
        EXPECT_EQ(sql.contains(", TS.HIGH_VALUE SUB_HIGH_VALUE, "), test.SubBound);
        EXPECT_EQ(sql.contains(", TP.COMPRESSION, TS.COMPRESSION SUB_COMPRESSION"), test.Compression);
        EXPECT_EQ(sql.contains(", TP.COMPRESS_FOR, TS.COMPRESS_FOR SUB_COMPRESS_FOR "), test.Kind);
        EXPECT_EQ(sql.contains(", PT.REF_PTN_CONSTRAINT_NAME, PT.INTERVAL, "), test.Reference);
        // Without the bound of the subpartition the line for S1 cannot be complete. In 9.0 the
        // text VALUES ('a') must therefore be absent, even though the sandbox holds the value.
        EXPECT_EQ(ddl.contains("SUBPARTITION S1 VALUES ('a')"), test.SubBound) << ddl;
        EXPECT_EQ(ddl.contains(QRegularExpression("PARTITION P1\\b[^;]*\\bCOMPRESS\\b")), test.Compression) << ddl;
    }
}

TEST_F(Tables, ArePartitionedByReferenceThroughTheNameOfTheirKey)
{
    TemporaryItem table(Database.Get<TOraTables>().AddNewItem("CHILD", "SCOTT"));
    table->GetFields().AddNewItem("UP").DataType = OraDataType::Number;
    table->GetProperties().Partitioned = true;
    TOraPartitioning& partitioning = table->GetProperties().GetPartitioning();
    // Partitioning by reference has no key columns; the named foreign key takes their place. The
    // list of key columns is empty here and must not suppress the clause, as it does for a range.
    // The name has a blank and small letters and is quoted.
    partitioning.PartitioningType = PartitionMethod::Reference;
    partitioning.ReferenceConstraint = "Up Key";
    partitioning.Partitions.AddPartition("P1");
    EXPECT_THAT(table->GetCreateDDL(), Contains("PARTITION BY REFERENCE (\"Up Key\")\r\n(\r\n  PARTITION P1"));
}

TEST_F(Tables, WriteTheSubpartitionsOfListPartitions)
{
    // The mirror image of the range and list combination above: list values stand directly in
    // brackets, range bounds behind LESS THAN, and each level has to use the wording of its own
    // method and not that of the other.
    Sandbox.Execute("CREATE TABLE L (N NUMBER, K CHAR(1)) PARTITION BY LIST (K) SUBPARTITION BY RANGE (N) "
                    "(PARTITION PA VALUES ('a') (SUBPARTITION S1 VALUES LESS THAN (10), "
                    "SUBPARTITION S2 VALUES LESS THAN (MAXVALUE)))");
    EXPECT_THAT(Table("L").GetCreateDDL().simplified(),
                Contains("PARTITION BY LIST (K) SUBPARTITION BY RANGE (N) ( PARTITION PA VALUES ('a')"));
    EXPECT_THAT(Table("L").GetCreateDDL().simplified(),
                Contains("( SUBPARTITION S1 VALUES LESS THAN (10) TABLESPACE USERS, "
                         "SUBPARTITION S2 VALUES LESS THAN (MAXVALUE) TABLESPACE USERS ) );"));
}

TEST_F(Tables, MoveAPartitionOnlineOnlyWhereTheReleaseCan)
{
    Sandbox.Execute("CREATE TABLE T (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (10))");
    // The expected line is the last of the MOVE statement and ends in a semicolon, so ONLINE
    // cannot slip in unnoticed for 11.2. Nothing is executed, which lets both rounds start with P1
    // in its first tablespace.
    for (const auto& [version, moved] :
         {std::pair("11.2", "TABLESPACE ARCHIVE;"), {"12.1.0.2", "TABLESPACE ARCHIVE ONLINE;"}}) {
        ReconnectTo(version);
        TOraPartitioning& partitioning = Table("T").GetProperties().GetPartitioning();
        partitioning.SavePartitions();
        partitioning.Partitions[0].Tablespace = "ARCHIVE";
        EXPECT_THAT(ScriptLines(Table("T").BuildAlterDDL()), testing::Contains(moved)) << version;
    }
}

TEST_F(Tables, PartitionedBySystemListTheirPartitions)
{
    Sandbox.Execute("CREATE TABLE S (N NUMBER) PARTITION BY SYSTEM (PARTITION P1, PARTITION P2)");
    // System partitioning has neither a key nor bounds, yet its partitions have to be listed. The
    // rule that a clause needs key columns does not apply to it.
    EXPECT_THAT(Table("S").GetCreateDDL().simplified(), Contains("PARTITION BY SYSTEM ( PARTITION P1"));
}

TEST_F(Tables, MaintainTheirOwnPartitions)
{
    // The template is used twice, with another name for the first partition each time, to give HR
    // a table T of its own. Reading by table name without the owner would bring four partitions
    // instead of two.
    const QString create = "CREATE TABLE T (N NUMBER) PARTITION BY RANGE (N) (PARTITION %s VALUES LESS THAN (10), "
                           "PARTITION \"p 2\" VALUES LESS THAN (20))";
    Sandbox.Execute(Format(create, "P1") + "; CREATE INDEX T_IX ON T (N) LOCAL");
    Sandbox.Execute(Format(create, "FOREIGN_PART"), "HR");
    TOraPartitioning& partitioning = Table("T").GetProperties().GetPartitioning();
    ASSERT_EQ(partitioning.Partitions.Count(), 2);
    partitioning.SavePartitions();
    partitioning.Partitions[0].SetName("P_OLD");
    EXPECT_THAT(ScriptLines(Table("T").BuildAlterDDL()),
                ElementsAre("ALTER TABLE SCOTT.T", "RENAME PARTITION P1 TO P_OLD;"));
    // Discarding has to reach down into the partitions: the old name is back at once, without
    // reading the table again.
    Table("T").DiscardChanges();
    EXPECT_EQ(partitioning.Partitions[0].GetName(), "P1");

    // Five kinds of change are collected before a single Apply. Partitions are altered first, then
    // moved, added and truncated, and the column comes last. The second partition needs its quotes
    // each time, while the new name p3 is written as it was typed.
    partitioning.Partitions[0].PhysicalAttributes.PctFree = "30";
    partitioning.Partitions[1].Tablespace = "ARCHIVE";
    partitioning.Partitions.AddPartition("p3").HighValue = "30";
    Table("T").GetProperties().TruncatePartitions = QStringList{"P1", "p 2"};
    Table("T").GetFields()[0].Precision = 9;
    EXPECT_THAT(Apply(Table("T")), ElementsAre("ALTER TABLE SCOTT.T MODIFY PARTITION P1 PCTFREE 30",
                                               R"(ALTER TABLE SCOTT.T MOVE PARTITION "p 2" TABLESPACE ARCHIVE ONLINE)",
                                               "ALTER TABLE SCOTT.T ADD PARTITION p3 VALUES LESS THAN (30)",
                                               R"(ALTER TABLE SCOTT.T TRUNCATE PARTITIONS P1, "p 2" UPDATE INDEXES)",
                                               "ALTER TABLE SCOTT.T MODIFY (N NUMBER(9,0))"));
    // The list of partitions to truncate is a one-time order. Had it stayed after the Apply, this
    // harmless change would empty the partitions again.
    Table("T").GetProperties().Cache = true;
    EXPECT_THAT(Apply(Table("T")), ElementsAre("ALTER TABLE SCOTT.T CACHE"));

    Sandbox.ClearJournal();
    // Tells the sandbox to accept the MERGE statements. The calls below send their statements at
    // once, without ApplyChanges, which is why the journal is cleared by hand and read through
    // Executed().
    Sandbox.Accept("MERGE");
    partitioning.Partitions[1].DropPartition();
    Table("T").GetIndexes()[0].GetProperties().GetPartitioning().Partitions[0].DropPartition();
    // The name "a;b" contains a semicolon, so the names have to be passed on as a list and quoted
    // one by one. Splitting the text at semicolons would tear it apart.
    Table("T").GetProperties().MergePartitions({"a;b", "P3"}, "merged");
    // Into one of the merged ones, the name is the server's; another is typed.
    Table("T").GetProperties().MergeSubpartitions({"S1", "s 2"}, "s 2");
    Table("T").GetProperties().MergeSubpartitions({"S3", "S4"}, "s5");
    EXPECT_THAT(Executed(), ElementsAre(R"(ALTER TABLE SCOTT.T DROP PARTITION "p 2" UPDATE INDEXES)",
                                        "ALTER INDEX SCOTT.T_IX DROP PARTITION P1",
                                        R"(ALTER TABLE SCOTT.T MERGE PARTITIONS "a;b", P3 INTO PARTITION merged)",
                                        R"(ALTER TABLE SCOTT.T MERGE SUBPARTITIONS S1, "s 2" INTO SUBPARTITION "s 2")",
                                        "ALTER TABLE SCOTT.T MERGE SUBPARTITIONS S3, S4 INTO SUBPARTITION s5"));
}

TEST_F(Tables, TruncateOneOrManyPartitionsInTheirOwnWords)
{
    Sandbox.Execute("CREATE TABLE T (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (10), "
                    "PARTITION P2 VALUES LESS THAN (20))");
    // The word is singular for one name and plural for several. The rounds share one table, and
    // the exact list shows that P1 from the first round is not truncated again on its own.
    for (const auto& [names, statement] : std::initializer_list<std::pair<QStringList, QString>>{
             {{"P1"}, "ALTER TABLE SCOTT.T TRUNCATE PARTITION P1 UPDATE INDEXES"},
             {{"P1", "P2"}, "ALTER TABLE SCOTT.T TRUNCATE PARTITIONS P1, P2 UPDATE INDEXES"}}) {
        Table("T").GetProperties().TruncatePartitions = names;
        EXPECT_THAT(Apply(Table("T")), ElementsAre(statement));
    }
    // The first release after 10.0 is the first to keep the indexes whole, and the first after 12.0 the first to
    // drop several at once and to move a partition online.
    for (const auto& [version, truncated, after12] : {std::tuple{"9.2", false, false},
                                                      {"10.0", false, false},
                                                      {"10.1", true, false},
                                                      {"11.2", true, false},
                                                      {"12.0", true, false},
                                                      {"12.1.0.2", true, true}}) {
        ReconnectTo(version);
        Table("T").GetProperties().TruncatePartitions = QStringList{"P1"};
        // The plural DROP PARTITIONS is used here even for a single name, and releases that lack
        // it must not receive that form. The script is just built and not applied, so P1 and P2
        // are there for every release.
        Table("T").GetProperties().DropPartitions = QStringList{"P2"};
        Table("T").GetProperties().GetPartitioning().Partitions[0].Tablespace = "SYSTEM";
        const QString script = Table("T").BuildAlterDDL();
        EXPECT_EQ(script.contains("TRUNCATE PARTITION P1 UPDATE INDEXES"), truncated) << version;
        EXPECT_EQ(script.contains("DROP PARTITIONS P2 UPDATE INDEXES"), after12) << version;
        EXPECT_THAT(script, Contains(after12 ? "MOVE PARTITION P1\r\n  TABLESPACE SYSTEM ONLINE;"
                                             : "MOVE PARTITION P1\r\n  TABLESPACE SYSTEM;"))
            << version;
        Table("T").DiscardChanges();
    }
}

TEST_F(Tables, DropAPartitionKeepingTheIndexesOnlyWhereTheReleaseCan)
{
    Sandbox.Execute(
        "CREATE TABLE T (N NUMBER) PARTITION BY RANGE (N) "
        "(PARTITION P1 VALUES LESS THAN (10), PARTITION P2 VALUES LESS THAN (20), PARTITION P3 VALUES LESS THAN (30))");
    // Each drops the first partition left.
    for (const auto& [release, statement] : {std::pair{"11.2", "ALTER TABLE SCOTT.T DROP PARTITION P1"},
                                             {"12.0", "ALTER TABLE SCOTT.T DROP PARTITION P2"},
                                             {"12.1", "ALTER TABLE SCOTT.T DROP PARTITION P3 UPDATE INDEXES"}}) {
        ReconnectTo(release);
        // DropPartition acts on the server immediately and the table is not rebuilt between
        // rounds. That is why the release 12.0 round finds P2 in first place and the last one P3.
        Table("T").GetProperties().GetPartitioning().Partitions[0].DropPartition();
        EXPECT_THAT(Executed(), ElementsAre(statement)) << release;
    }
}

TEST_F(Tables, HaveSegmentsThatOnlyADbaCanList)
{
    // The canned answer is tied to a query on dba_segments with the quote doubled, so it is given
    // only if the tablespace name is escaped. The row then has to be turned from its text into the
    // matching kind of segment.
    Sandbox.Answer("dba_segments%'it''s'", {"OWNER", "OBJECTNAME", "OBJECTTYPE", "OBJECT_TYPE"},
                   {{"SCOTT", "T:P1", "Table Partition", "TABLE PARTITION"}});
    TOraSegmentObjectList segments;
    segments.LoadForTablespace("it's", Database);
    ReconnectAsPlainUser();
    // A plain user cannot read the DBA view, so this load adds nothing. The one row still there
    // comes from the first load and shows that the attempt neither fails nor empties the list.
    segments.LoadForTablespace("USERS", Database);
    ASSERT_EQ(segments.size(), 1);
    EXPECT_EQ(segments[0].ObjectName, "T:P1");
    EXPECT_EQ(segments[0].ObjectKind, SegmentKind::TablePartition);
}

TEST_F(Tables, ReadAndChangeTheirExternalSource)
{
    Sandbox.Execute(R"(CREATE TABLE T (N NUMBER) ORGANIZATION EXTERNAL (DEFAULT DIRECTORY D ACCESS PARAMETERS (
        RECORDS DELIMITED BY NEWLINE SKIP 1 FIELDS TERMINATED BY ';' MISSING FIELD VALUES ARE NULL) LOCATION ('a')))");
    TOraTableProperties& table = Table("T").GetProperties();
    // The parsed record is optional: an external table has one, which value() insists on, and EMP
    // below has none. Settings that the text does not mention come back with their defaults, such
    // as DEFAULT for trimming.
    const TOraAccessParameters record = table.GetAccessParametersRecord().value();
    EXPECT_THAT(
        (QStringList{record.RecordKind, record.RecordValue, record.Skip, record.FieldsTerminatedBy, record.Trim}),
        ElementsAre("DELIMITED BY NEWLINE", "", "1", "';'", "DEFAULT"));
    EXPECT_TRUE(record.MissingFieldValuesAreNull);
    EXPECT_FALSE(Table("EMP").GetProperties().GetAccessParametersRecord());

    // Both changes are put into one ALTER TABLE. The file a keeps its old directory D as a prefix
    // because the default has moved away from it, while the new file b' has no directory of its
    // own and relies on the default. Its quote is doubled.
    table.DefaultDirectory = "new dir";
    table.Locations = QStringList{"a", "b'"};
    EXPECT_THAT(Apply(Table("T")),
                ElementsAre(R"(ALTER TABLE SCOTT.T DEFAULT DIRECTORY "new dir" LOCATION( D:'a', 'b''' ))"));
    // The same file in another directory is another source.
    table.LocationDirectories = QStringList{"E", "new dir"};
    EXPECT_THAT(Apply(Table("T")), ElementsAre(R"(ALTER TABLE SCOTT.T LOCATION( E:'a', "new dir":'b''' ))"));
    // Access parameters are replaced as a whole and not merged with the old ones. The reject limit
    // joins the same statement, and the locations are unchanged by now and stay out.
    table.AccessParameters = "RECORDS FIXED 20";
    table.RejectLimit = "UNLIMITED";
    EXPECT_THAT(Apply(Table("T")),
                ElementsAre("ALTER TABLE SCOTT.T ACCESS PARAMETERS( RECORDS FIXED 20 ) REJECT LIMIT UNLIMITED"));
}

TEST(AccessParameters, AreSplitIntoSettingsAndFields)
{
    // The text is built to mislead a simple scanner: SKIP 9 and NOTRIM stand in comments, a
    // bracket is a quoted terminator, and a field mask holds a comma. The result must show skip 0
    // and LRTRIM, and the quoted bracket must not open the field list.
    const TOraAccessParameters record = ParseAccessParameters(R"(records fixed 80 -- SKIP 9
        characterset UTF8 data is big endian /* NOTRIM */ PREPROCESSOR x:'y' load when (a != 'x y') and b = 1
        badfile LOGS:'t.bad' skip 0 fields terminated by '(' optionally enclosed by '"' and "'" lrtrim
        reject rows with all null fields
        (a (5:10) CHAR(10) NULLIF a = 'x', "b c" POSITION(+2:9) DECIMAL(7,2),
         d CHAR DATE_FORMAT DATE MASK "dd, mm" TERMINATED BY ',' DEFAULTIF (1:2) != 'z'))");
    EXPECT_THAT((QStringList{record.RecordKind, record.RecordValue, record.CharacterSet, record.DataEndian,
                             record.LoadWhen, record.BadFile, record.Skip, record.FieldsTerminatedBy,
                             record.EnclosedStart, record.EnclosedEnd, record.Trim}),
                ElementsAre("FIXED", "80", "UTF8", "BIG", "( a != 'x y' ) and b = 1", "LOGS:'t.bad'", "0", "'('",
                            "'\"'", "\"'\"", "LRTRIM"));
    EXPECT_TRUE(record.OptionallyEnclosed && record.RejectRowsWithAllNullFields && !record.MissingFieldValuesAreNull);

    QStringList fields;
    for (const TOraAccessParametersField& field : record.Fields) {
        // Each field is flattened into one line: name, then position kind with start and end, type
        // with size and precision, terminator, date type and mask, and the two conditions. For a,
        // (5:10) gives 0 5 10; the position +2:9 gives kind 1 with 2 and 9, the plus sign being
        // dropped.
        fields += Format("%s|%d %s %s|%s %d %d|%s|%s %s|%s|%s", field.Name, field.PositionKind, field.PositionStart,
                         field.PositionEnd, field.TypeName, field.Size, field.Precision, field.TerminatedBy,
                         field.DateType, field.DateMask, field.NullIf, field.DefaultIf);
    }
    EXPECT_THAT(fields, ElementsAre("a|0 5 10|CHAR 10 0|| |a = 'x'|", "\"b c\"|1 2 9|DECIMAL 7 2|| ||",
                                    "d|0  |CHAR 0 0|','|DATE \"dd, mm\"||( 1 : 2 ) != 'z'"));
    // The text breaks off inside the position of b. The parser has to stop at the end of the input
    // and still deliver both fields, as may happen while somebody is typing.
    EXPECT_EQ(ParseAccessParameters("FIELDS (a, b (1:").Fields.size(), 2);

    // A comment may stand between any two words.
    const TOraAccessParameters commented = ParseAccessParameters(
        "records /* a */ fixed 80 fields -- all\n terminated by ',' (a /* one */ CHAR(5), -- next\n b)");
    // The comments sit between a keyword and its value, between a name and its type, and in front
    // of a name. Each would shift the following words by one if it were taken for a word itself.
    EXPECT_THAT((QStringList{commented.RecordKind, commented.RecordValue, commented.FieldsTerminatedBy}),
                ElementsAre("FIXED", "80", "','"));
    ASSERT_EQ(commented.Fields.size(), 2);
    EXPECT_EQ(commented.Fields[0].Name, "a");
    EXPECT_EQ(commented.Fields[0].TypeName, "CHAR");
    EXPECT_EQ(commented.Fields[0].Size, 5);
    EXPECT_EQ(commented.Fields[1].Name, "b");
}

TEST(AccessParameters, KeepEachSettingAsWrittenAndTheRestAtItsDefault)
{
    using Record = TOraAccessParameters;
    // Each entry pairs a text with a pointer to the member to look at, so one loop can check any
    // setting. The same text appears several times where it fills more than one member, as with
    // the log file, read size and date cache.
    const std::tuple<const char*, QString Record::*, const char*> cases[] = {
        {"records delimited by newline", &Record::RecordKind, "DELIMITED BY NEWLINE"},
        {"records delimited by newline", &Record::RecordValue, ""},
        {"records delimited by '|'", &Record::RecordKind, "DELIMITED BY"},
        {"records delimited by '|'", &Record::RecordValue, "'|'"},
        {"records variable 2", &Record::RecordValue, "2"},
        {"skip 5", &Record::Skip, "5"},
        {"logfile 'x.log' readsize 4096 date_cache 0 skip 1", &Record::ReadSize, "4096"},
        {"logfile 'x.log' readsize 4096 date_cache 0 skip 1", &Record::DateCache, "0"},
        {"logfile 'x.log' readsize 4096 date_cache 0 skip 1", &Record::Skip, "1"},
        {"skip 1", &Record::DateCache, ""},
        {"missing field values are null", &Record::Trim, "DEFAULT"},
        {"notrim", &Record::Trim, "NOTRIM"},
        {"data is little endian", &Record::DataEndian, "LITTLE"},
        {"string sizes are in characters", &Record::StringSize, "CHARACTERS"},
        {"byte order mark uncheck", &Record::ByteOrderMark, "UNCHECK"},
        {"discardfile d:'x.dsc' logfile 'x.log'", &Record::DiscardFile, "d:'x.dsc'"},
        {"discardfile d:'x.dsc' logfile 'x.log'", &Record::LogFile, "'x.log'"},
        // A value goes to the editor whole, however long.
        {"fields terminated by '123456789012345678901234567890'", &Record::FieldsTerminatedBy,
         "'123456789012345678901234567890'"},
        {"fields terminated by ','", &Record::Skip, "0"},
    };
    // Keywords are given in small letters and come back in capitals, while quoted values keep
    // their spelling. Entries such as skip 1 with an empty DateCache show that a setting which is
    // not mentioned keeps its default.
    for (const auto& [text, setting, value] : cases)
        EXPECT_EQ(ParseAccessParameters(text).*setting, value) << text;

    // The end of the list is not a part of the last field's condition.
    const TOraAccessParameters record = ParseAccessParameters("fields (a char nullif a = 'x', b nullif b = 1)");
    ASSERT_EQ(record.Fields.size(), 2);
    EXPECT_EQ(record.Fields[0].NullIf, "a = 'x'");
    EXPECT_EQ(record.Fields[1].NullIf, "b = 1");
    EXPECT_EQ(record.Fields[0].TypeName, "CHAR");
}

} // namespace
} // namespace quillon::test
