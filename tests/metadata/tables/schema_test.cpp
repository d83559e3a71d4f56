// A schema with every form of table, view and their parts: loaded both ways, created again, and judged by a grammar.

#include "metadata/clusters/cluster.h"
#include "metadata/materialized_views/materialized_view.h"
#include "metadata/materialized_views/materialized_view_log.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"

namespace quillon::test {
namespace {

// Builds a schema from SQL constants, loads it back through the metadata collections as DDL text,
// and judges that text. Definitions reconnects, walks the collections in an order in which the
// objects can be created, and returns their scripts. The tests compare bulk with single loading,
// look for expected fragments, recreate a dropped schema from its own text, compare query counts,
// and edit loaded objects in memory to parse their ALTER and DROP scripts. Owner filters what
// Definitions returns, so it must stay equal to the BLANK written inside the SQL.
const QString Owner = "BLANK";

// The names are in the order in which the objects can be created.
const QString OfAllVersions = R"sql(
CREATE CLUSTER BY_REGION (Z_REGION NUMBER(4), A_CODE VARCHAR2(3)) SIZE 512;
CREATE INDEX BY_REGION_IX ON CLUSTER BY_REGION;
CREATE CLUSTER HASHED (ID NUMBER(6)) SINGLE TABLE HASHKEYS 101 HASH IS MOD(ID, 101);
CREATE TABLE "A it's" ("Id" NUMBER(5,-2) CONSTRAINT "Key 'a'" PRIMARY KEY, "b c" VARCHAR2(9) DEFAULT 'x;  y' NOT NULL,
                       "ORDER" DATE CONSTRAINT "named nn" NOT NULL, CHECK ("b c" <> ';'));
CREATE INDEX "ix one" ON "A it's" ("b c" DESC, "ORDER") COMPRESS 1;
COMMENT ON TABLE "A it's" IS 'It''s;  here';
COMMENT ON COLUMN "A it's"."b c" IS 'Two''s';
CREATE TABLE B_CHILD (ID NUMBER, A NUMBER, B NUMBER, UP NUMBER(5,-2), BODY CLOB,
    CONSTRAINT B_FK FOREIGN KEY (UP) REFERENCES "A it's" ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONSTRAINT B_CK CHECK (A > 0) DISABLE) PCTFREE 5 CACHE PARALLEL 4 ENABLE ROW MOVEMENT;
CREATE INDEX B_FK ON B_CHILD (UP) REVERSE;
CREATE INDEX B_SUM ON B_CHILD ("A"+"B");
CREATE BITMAP INDEX B_BITS ON B_CHILD (ABS(A));
CREATE TRIGGER "b 'trigger'" BEFORE INSERT OR UPDATE OF A ON B_CHILD FOR EACH ROW WHEN (NEW.A > 0)
BEGIN
  :NEW.B := 1; -- one
END;
/
ALTER TRIGGER "b 'trigger'" DISABLE;
CREATE TABLE C_CLUSTERED (CODE VARCHAR2(3), REGION NUMBER(4)) CLUSTER BY_REGION (REGION, CODE);
CREATE TABLE D_IOT (ID NUMBER, V VARCHAR2(9), W VARCHAR2(9), CONSTRAINT D_A_PK PRIMARY KEY (ID),
    CONSTRAINT D_Z_CK CHECK (ID > 0)) ORGANIZATION INDEX PCTTHRESHOLD 20 INCLUDING V OVERFLOW TABLESPACE USERS;
CREATE GLOBAL TEMPORARY TABLE E_TEMP (N NUMBER) ON COMMIT PRESERVE ROWS;
CREATE TABLE F_RANGE (N NUMBER, K NUMBER) PARTITION BY RANGE (N)
    (PARTITION "p;1" VALUES LESS THAN (10), PARTITION P2 VALUES LESS THAN (MAXVALUE));
CREATE BITMAP INDEX F_LOCAL ON F_RANGE (K) LOCAL;
CREATE INDEX F_GLOBAL ON F_RANGE (N, K) GLOBAL PARTITION BY RANGE (N)
    (PARTITION G1 VALUES LESS THAN (5), PARTITION G2 VALUES LESS THAN (MAXVALUE));
CREATE VIEW "a view" ("x y") AS select 'WITH READ ONLY
  kept' from B_CHILD
    where A > 0
with check option constraint "my check";
COMMENT ON COLUMN "a view"."x y" IS 'Of a view';
CREATE TRIGGER V_INSTEAD INSTEAD OF DELETE ON "a view" BEGIN NULL; END;
/
CREATE MATERIALIZED VIEW LOG ON "A it's" WITH ROWID, PRIMARY KEY ("b c") INCLUDING NEW VALUES;
CREATE MATERIALIZED VIEW M_SUM REFRESH COMPLETE ON DEMAND ENABLE QUERY REWRITE AS SELECT A, B FROM B_CHILD;
CREATE TRIGGER ON_DDL AFTER CREATE OR NOAUDIT ON BLANK.SCHEMA BEGIN NULL; END;
/
)sql";

// Run this after OfAllVersions, because M_PARTS selects from B_CHILD. The quoted semicolon and the
// doubled quote in a file name must survive both splitting and quoting. The first location names
// no directory, so the loaded text has to spell out the default one: "my dir":'it''s.csv'.
const QString Since9i = R"sql(
CREATE TABLE G_EXTERNAL (N NUMBER) ORGANIZATION EXTERNAL (TYPE ORACLE_LOADER DEFAULT DIRECTORY "my dir"
    ACCESS PARAMETERS (RECORDS DELIMITED BY NEWLINE SKIP 1 FIELDS TERMINATED BY ';' MISSING FIELD VALUES ARE NULL)
    LOCATION ('it''s.csv', OTHER:'b.csv')) REJECT LIMIT UNLIMITED;
CREATE TABLE H_COMPOSITE (N NUMBER, K CHAR(1), CONSTRAINT H_UK UNIQUE (N) USING INDEX (CREATE INDEX "h ix" ON H_COMPOSITE (N, K)))
    PARTITION BY RANGE (N) SUBPARTITION BY LIST (K)
    (PARTITION P1 VALUES LESS THAN (10) (SUBPARTITION S1 VALUES ('a'), SUBPARTITION "s 2" VALUES (DEFAULT)));
CREATE MATERIALIZED VIEW M_PARTS PARTITION BY HASH (A) (PARTITION H1, PARTITION H2) AS SELECT A FROM B_CHILD;
)sql";

// The trigger names sort against their dependency: I_A_SECOND comes first by name but FOLLOWS
// I_Z_FIRST, which must already exist. A listing in name order would give a script that cannot be
// run.
const QString Since12c = R"sql(
CREATE TABLE I_MODERN (ID NUMBER GENERATED ALWAYS AS IDENTITY (START WITH 5), S VARCHAR2(20 CHAR) DEFAULT ON NULL 'n',
                       TWICE NUMBER AS (ID * 2) VIRTUAL, T TIMESTAMP(3) WITH TIME ZONE);
CREATE INDEX I_HIDDEN ON I_MODERN (S) INVISIBLE;
CREATE TRIGGER I_Z_FIRST BEFORE INSERT ON I_MODERN FOR EACH ROW BEGIN NULL; END;
/
CREATE TRIGGER I_A_SECOND BEFORE INSERT ON I_MODERN FOR EACH ROW FOLLOWS I_Z_FIRST BEGIN NULL; END;
/
)sql";

class TableSchema : public TMetadataTest {
protected:
    /// The definitions of the schema's objects, in an order in which they can be run.
    QStringList Definitions(bool inBulk)
    {
        using enum CollectionKind;
        // The tests compare one call with the next, so each starts from a new connection. Objects
        // already filled by the single pass would otherwise make the bulk pass prove nothing.
        Reconnect();
        QStringList scripts;
        // Dependencies fix this order: C_CLUSTERED needs the cluster BY_REGION, "a view" needs
        // B_CHILD, and M_SUM reads B_CHILD too. Indexes and triggers of tables have no kind here,
        // since they arrive within the DDL of their table.
        for (const CollectionKind kind :
             {Clusters, Tables, Views, MaterializedViewLogs, MaterializedViews, DatabaseTriggers}) {
            TOraCollectionBase& collection = *Database.GetCollection(kind);
            // The bulk way loads the whole collection in advance. The other way loads names, and
            // each item then fetches its details when its DDL is asked for.
            for (TOraCollectionItemBase& item :
                 inBulk ? collection.EnsureRefreshed() : collection.EnsureNamesRefreshed()) {
                // The collections also hold other schemas. This filter is why the result is empty
                // once the user has been dropped and made anew.
                if (item.NameSpace() != Owner || item.GetStateFlag())
                    continue;
                scripts += item.GetCreateDDL();
                if (kind == Clusters) {
                    // Unlike a table, a cluster does not bring its indexes in its own script. They
                    // follow it directly, before any table that is stored in the cluster.
                    for (TOraIndex& index : static_cast<TOraCluster&>(item).GetIndexes())
                        scripts += index.GetCreateDDL();
                }
            }
        }
        return scripts;
    }

    // The fixture's default server has to understand the 12c syntax, as all three scripts run at
    // once.
    void CreateAll() { Sandbox.Execute(OfAllVersions + Since9i + Since12c, Owner); }
};

TEST_F(TableSchema, IsTheSameInBulkOnEveryVersion)
{
    Sandbox.Execute(OfAllVersions, Owner);
    // The versions must rise, because the loop never clears the schema: what Since9i adds under
    // 9.2 is still loaded under 12.1.0.2. Each script is run only after reconnecting to a version
    // that knows its syntax.
    const std::pair<const char*, QString> versions[] = {{"8.1.7", ""}, {"9.2", Since9i},       {"10.2", ""},
                                                        {"11.2", ""},  {"12.1.0.2", Since12c}, {"19", ""}};
    for (const auto& [version, additions] : versions) {
        ReconnectTo(version);
        Sandbox.Execute(additions, Owner);
        const QStringList singly = Definitions(false);
        // Thirteen is what OfAllVersions alone gives: two clusters and one cluster index, six
        // tables, one view, one log, one materialized view and one schema trigger. Without this
        // floor, two empty lists would compare as equal.
        EXPECT_GE(singly.size(), 13) << version;
        // Joining the lists makes their order count as well as their content.
        EXPECT_EQ(Definitions(true).join('\n').toStdString(), singly.join('\n').toStdString()) << version;
    }
}

TEST_F(TableSchema, KeepsWhatMakesEachObjectWhatItIs)
{
    CreateAll();
    // Storage clauses would stand between the parts that the fragments below expect side by side,
    // such as the column list and COMPRESS 1.
    Database.ShowStorageParameters = false;
    const QString all = Definitions(true).join('\n');
    // This folds whitespace inside literals too, so the default 'x;  y' with two spaces is looked
    // for as 'x; y' with one.
    const QString flat = all.simplified();
    // Several fragments differ from the SQL that made them, because they show what the catalog
    // keeps. The named NOT NULL returns as CHECK ("ORDER" IS NOT NULL), the reference to "A it's"
    // gains its key column "Id", and D_A_PK is written behind the check constraint.
    for (const char* part : {
             R"x("Id" NUMBER(5,-2), "b c" VARCHAR2(9) DEFAULT 'x; y' NOT NULL)x",
             R"x(ADD CONSTRAINT "named nn" CHECK ("ORDER" IS NOT NULL))x",
             R"x(( ("b c") DESC, "ORDER" ASC ) COMPRESS 1;)x",
             R"x(REFERENCES BLANK."A it's" ( "Id" ) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED ENABLE VALIDATE)x",
             "CHECK (A > 0) DISABLE NOVALIDATE",
             "PARALLEL 4 CACHE MONITORING ENABLE ROW MOVEMENT NOROWDEPENDENCIES;",
             "CREATE INDEX BLANK.B_FK ON BLANK.B_CHILD ( UP ASC ) NOCOMPRESS REVERSE;",
             R"x(("A"+"B") ASC)x",
             "CREATE BITMAP INDEX BLANK.B_BITS ON BLANK.B_CHILD ( ABS(A) ASC );",
             "BEFORE INSERT OR UPDATE OF A ON",
             "CLUSTER BLANK.BY_REGION ( REGION, CODE );",
             "ENABLE VALIDATE, CONSTRAINT D_A_PK PRIMARY KEY ( ID) )ORGANIZATION INDEX PCTTHRESHOLD 20",
             "ON COMMIT PRESERVE ROWS",
             R"x(( K ASC ) LOCAL ( PARTITION "p;1" TABLESPACE)x",
             "GLOBAL PARTITION BY RANGE (N) ( PARTITION G1 VALUES LESS THAN (5)",
             R"x(LOCATION( "my dir":'it''s.csv', OTHER:'b.csv' ) ) REJECT LIMIT UNLIMITED)x",
             R"x((CREATE INDEX BLANK."h ix" ON BLANK.H_COMPOSITE (N ASC, K ASC)))x",
             R"x(SUBPARTITION "s 2" VALUES (DEFAULT))x",
             "PARTITION BY HASH (A) ( PARTITION H1",
             "ID NUMBER GENERATED ALWAYS AS IDENTITY( START WITH 5 INCREMENT BY 1",
             R"x(where A > 0 WITH CHECK OPTION CONSTRAINT "my check";)x",
             R"x(WITH ROWID, PRIMARY KEY ("b c") INCLUDING NEW VALUES)x",
             "AFTER CREATE OR NOAUDIT ON BLANK.SCHEMA",
         })
        EXPECT_TRUE(flat.contains(part)) << part;
    // This needs the unfolded text, since the line break and both spaces belong to the literal.
    // Its words also look like the closing clause of a view and must not be taken for one.
    EXPECT_THAT(all, Contains("'WITH READ ONLY\n  kept'"));
    // The index is written inside the USING INDEX of H_UK. A second statement among the table's
    // indexes would create it twice and fail.
    EXPECT_EQ(all.count("\"h ix\""), 1);
    EXPECT_LT(all.indexOf("TRIGGER BLANK.I_Z_FIRST"), all.indexOf("TRIGGER BLANK.I_A_SECOND"));
}

TEST_F(TableSchema, IsTheSameAfterBeingCreatedAgain)
{
    CreateAll();
    // The first text is loaded in bulk and the last one singly, so the final comparison spans both
    // ways of loading.
    const QString first = Definitions(true).join("\r\n");
    Sandbox.Execute("DROP USER BLANK CASCADE; CREATE USER BLANK IDENTIFIED BY blank;");
    // Proves that whatever is compared at the end came from the script and is no remnant of the
    // first schema.
    ASSERT_THAT(Definitions(false), testing::IsEmpty());
    // This has to follow the call above, which reconnects and so would lose the session setting.
    // The view's query says B_CHILD without an owner, and that name must resolve in BLANK.
    Database.ExecSQL("ALTER SESSION SET CURRENT_SCHEMA = BLANK");
    Database.ExecScript(first);
    EXPECT_EQ(Definitions(false).join("\r\n").toStdString(), first.toStdString());
}

TEST_F(TableSchema, OfTheSampleIsTheSameAfterBeingCreatedAgain)
{
    const auto definitions = [&] {
        Reconnect();
        // The foreign keys come last, as an extract writes them.
        Database.DDLOptions.IncludeForeignKeys = false;
        // The loops below have no owner filter of their own, so they depend on these restricted
        // loads to keep other schemas out.
        Database.Get<TOraTables>().RefreshRestrictedToSchemas({"HR"});
        Database.Get<TOraViews>().RefreshRestrictedToSchemas({"HR"});
        QStringList scripts;
        // Foreign keys wait until every table exists, because tables can refer to each other in a
        // circle, as EMPLOYEES and DEPARTMENTS do. Views are added behind them for the same
        // reason: they may read any table.
        QStringList later;
        for (TOraTable& table : Database.Get<TOraTables>()) {
            scripts += table.GetCreateDDL();
            for (TOraTableConstraint& constraint : table.GetConstraints()) {
                if (constraint.GetConstraintType() == ConstraintKind::ForeignKey)
                    later += constraint.GetCreateDDL();
            }
        }
        for (TOraView& view : Database.Get<TOraViews>())
            later += view.GetCreateDDL();
        return (scripts + later).join("\r\n");
    };
    const QString first = definitions();
    Sandbox.Execute("DROP USER HR CASCADE; CREATE USER HR IDENTIFIED BY hr;");
    ASSERT_EQ(definitions(), "");
    // Set after the check above, because definitions() reconnects. Unqualified names in the views
    // must resolve in HR.
    Database.ExecSQL("ALTER SESSION SET CURRENT_SCHEMA = HR");
    Database.ExecScript(first);
    EXPECT_EQ(definitions().toStdString(), first.toStdString());
    // Two texts that both lacked the foreign keys would still be equal; this name shows that they
    // were collected.
    EXPECT_THAT(first, Contains("EMPLOYEES_MANAGER_FK"));
}

TEST_F(TableSchema, LoadsWithoutCatalogRights)
{
    const auto definition = [&] {
        return Database.Get<TOraTables>().EnsureRefreshed().FindItem("EMPLOYEES", "HR")->GetCreateDDL();
    };
    const QString asDba = definition();
    ReconnectAsPlainUser();
    // The element type is spelled out because the three pointers differ in type and no common one
    // could be deduced.
    for (TOraCollectionBase* collection : std::initializer_list<TOraCollectionBase*>{
             &Database.Get<TOraViews>(), &Database.Get<TOraAllIndexes>(), &Database.Get<TOraTableAndViewTriggers>()})
        EXPECT_FALSE(collection->EnsureRefreshed().IsEmpty());
    // The text must be identical, not merely present: a part that a plain user's load left out
    // would show here.
    EXPECT_EQ(definition(), asDba);
}

TEST_F(TableSchema, TakesAsManyQueriesForAThousandTablesAsForTen)
{
    const auto queriesOfFullLoad = [&](const QString& schema, int tables) {
        Sandbox.AddTables(schema, tables);
        Reconnect();
        // The text is thrown away. Asking for it makes any detail that the bulk load missed send
        // its own query, which raises the count.
        for (TOraTable& table : Database.Get<TOraTables>().EnsureRefreshed())
            table.GetCreateDDL();
        return Sandbox.Count();
    };
    const int few = queriesOfFullLoad("HR", 10);
    EXPECT_LT(few, 25);
    // Equality rules out work per table: a single query for each would add about a thousand. The
    // fixed ceiling above keeps the shared number itself small.
    EXPECT_EQ(queriesOfFullLoad("BLANK", 1000), few);
}

TEST_F(TableSchema, IsCreatedAlteredAndDroppedInValidSQL)
{
    // Each entry has a pattern for text that the grammar cannot parse, the reason, and in some
    // cases a substitute that keeps the rest of the statement parseable: "my dir": becomes D:. The
    // lookbehinds tie a pattern to one object or clause, so the same words elsewhere are still
    // judged. They also rely on the line breaks of the generated scripts.
    const QList<TGrammarGap> gaps{
        {R"("my dir":)", "It knows no quoted directory before a file of an external table.", "D:"},
        {R"((?<=PRIMARY KEY|ADD) \("b c"\))", "It knows no quoted filter column of a log.", " (B)"},
        {R"(INCLUDING NEW VALUES)", "It wants the clause only after a column list of its own."},
        {R"((?s)(?<=NOCOMPRESS\r\n)PARTITION BY HASH.*\n\))", "It knows no partitioned materialized view."},
        {R"(EXCEPTIONS INTO \w+)", "It knows the clause after ENABLE CONSTRAINT, but not after MODIFY CONSTRAINT."},
        {R"((?<=D_IOT\r\n)(PCTTHRESHOLD|INCLUDING) \w+)", "It knows neither in ALTER TABLE.", "NOLOGGING"},
        {R"((?<=D_IOT) OVERFLOW)", "It cannot alter an overflow segment."},
        {R"((?<=MODIFY PARTITION P2)\s+PCTFREE 1)", "It knows no attributes in MODIFY PARTITION.",
         " UNUSABLE LOCAL INDEXES"},
        {R"(MODIFY DEFAULT ATTRIBUTES FOR PARTITION \w+)", "It does not know the clause."},
        {R"((?<=ADD SUBPARTITION S3 VALUES))", "It can add only range subpartitions.", " LESS THAN"},
        {R"((?s)(?<=ALTER TABLE BLANK.G_EXTERNAL)[^;]*)", "It knows no ALTER of an external table.", " NOPARALLEL"},
        {R"((?<=NOMONITORING\r\n) *NOROWDEPENDENCIES)", "It knows the option for relational tables only."},
        {R"((?<=M_SUM\r\n)NOCOMPRESS\r\n|LOGGING(?=\s+NOCACHE;))",
         "It takes one option in the ALTER of a materialized view or log."},
    };
    CreateAll();
    // Taken before the edits, because Definitions reconnects and reloads. It also fills the
    // collections in which the lookups below find their items.
    QStringList scripts = Definitions(true);
    const auto table = [&](const char* name) -> TOraTable& {
        return *Database.Get<TOraTables>().FindItem(name, Owner);
    };

    // The edits from here on stay in memory and are never applied. They only have to give scripts
    // of valid form, so values that a server would turn down for their meaning are acceptable.
    TOraTable& child = table("B_CHILD");
    child.SetName("renamed");
    child.SetComment("It's");
    child.GetProperties().Tablespace = "OTHER";
    child.GetProperties().PhysicalAttributes.Storage.Next = "2M";
    child.GetProperties().Compression = CompressionOption::Compress;
    child.GetProperties().Logging = child.GetProperties().Cache = child.GetProperties().RowMovement = false;
    // Position 0 is ID, which no key, check, index or trigger of the table uses. The remaining
    // columns are then found by name, since their positions have shifted.
    child.GetFields().DeleteItem(0, true);
    child.FindField("B")->SetName("C");
    child.FindField("A")->Nullable = false;
    child.GetFields().AddNewItem("D").DataType = OraDataType::Date;
    // Enabling alters something only for a constraint that was created disabled, as B_CK was. The
    // exceptions table adds the EXCEPTIONS INTO clause, which has an entry among the gaps.
    child.GetConstraints()[0].GetProperties().Enabled = true;
    child.GetConstraints()[0].GetProperties().ExceptionsTable = "BAD_ROWS";
    child.GetIndexes()[1].GetProperties().PhysicalAttributes.PctFree = "1";
    child.GetIndexes()[1].GetProperties().Invisible = true;
    child.GetTriggers()[0].SetName("T");
    // The threshold moves from 20 to 30 and the included column from V to W, so both clauses must
    // appear in the ALTER.
    table("D_IOT").GetProperties().PctThreshold = "30";
    table("D_IOT").GetProperties().OverflowIncludingColumn = "W";
    table("D_IOT").GetProperties().OverflowAttributes.PctFree = "1";
    table("G_EXTERNAL").GetProperties().Locations = QStringList{"x"};
    table("G_EXTERNAL").GetProperties().RejectLimit = "5";
    TOraPartitions& ranges = table("F_RANGE").GetProperties().GetPartitioning().Partitions;
    ranges[0].SetName("FIRST");
    ranges[0].Tablespace = "OTHER";
    ranges[1].PhysicalAttributes.PctFree = "1";
    ranges.AddPartition("P3").HighValue = "99";
    // P2 is truncated and dropped although its PCTFREE has just changed, which puts all these
    // clauses into one script.
    table("F_RANGE").GetProperties().TruncatePartitions = table("F_RANGE").GetProperties().DropPartitions =
        QStringList{"P2"};
    TOraPartition& composite = table("H_COMPOSITE").GetProperties().GetPartitioning().Partitions[0];
    composite.PhysicalAttributes.PctFree = "1";
    composite.GetSubPartitions()[0].SetName("S0");
    composite.GetSubPartitions()[0].Tablespace = "OTHER";
    // HighValue is SQL text, so a character bound brings its own quotes, whereas the 99 of P3 has
    // none.
    composite.GetSubPartitions().AddSubPartition("S3").HighValue = "'z'";
    Database.Get<TOraTables>().AddNewItem("XML", Owner).GetProperties().ObjectKind = TableObjectKind::XmlType;
    Database.Get<TOraTables>().AddNewItem("OBJECTS", Owner).GetProperties().SetObjectTypeName("T_PERSON");
    TOraCluster& cluster = *Database.Get<TOraClusters>().FindItem("BY_REGION", Owner);
    cluster.GetProperties().KeySize = "1024";
    cluster.DropParameters.IncludingTables = cluster.DropParameters.CascadeConstraints = true;
    Database.Get<TOraViews>().FindItem("a view", Owner)->GetProperties().Force = true;
    Database.Get<TOraMaterializedViews>().FindItem("M_SUM", Owner)->GetProperties().Cache = true;
    Database.Get<TOraMaterializedViewLogs>().FindItem("A it's", Owner)->GetProperties().Sequence = true;

    using enum CollectionKind;
    // The collections are walked as they stand, without a refresh, because the edits live in their
    // items. HasModifications leaves out the objects that were not touched.
    for (const CollectionKind kind : {Clusters, Tables, Views, MaterializedViews, MaterializedViewLogs}) {
        for (TOraCollectionItemBase& item : *Database.GetCollection(kind)) {
            if (item.HasModifications())
                scripts << item.BuildAlterDDL() << item.GetDropDDL();
        }
    }
    // Parts are dropped here without having been edited. This table is chosen for its names with
    // spaces and quotes, which each DROP has to quote correctly.
    for (TOraCollectionBase* parts : table("A it's").GetSubCollections()) {
        for (TOraCollectionItemBase& part : *parts)
            scripts += part.GetDropDDL();
    }
    for (const QString& script : scripts)
        EXPECT_TRUE(IsValidOracleScript(script, gaps));
}

} // namespace
} // namespace quillon::test
