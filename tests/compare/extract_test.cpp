/*
 * Builds Oracle scripts from a sandbox database and tests them in two ways. One fixture runs the
 * script in a second, emptied sandbox and then compares definitions and rows of both sides, so
 * that a fault in writing or in reading back shows up as a difference. The other fixture goes by
 * the generated text: its tests set up an extractor, generate and look for statements, their order
 * or their absence. In both, names and options have to be set on the extractor before the script
 * is generated, and its result flags are read afterwards.
 */
#include "compare/oracle/ora_compare.h"
#include "metadata/database/database.h"
#include "metadata/extract/ora_extract.h"
#include "shell/support/shell_test.h"
#include "sqleditor/script/ora_script.h"

#include "dataset/memory_data_set.h"
#include "oracle/errors.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

// Limits both the extraction and the comparison. The SQL texts of the constructor and of
// ExpectSameRows spell out the same two names, so a change here has to be made there too.
const QStringList Schemas = {"SCOTT", "HR"};

/// Extracts SCOTT and HR with their rows from ORCL and runs the script into ORCL2, emptied of both schemas first.
class ExtractRoundTrip : public TShellTest {
protected:
    // Row 1 of EDGES fills the plain columns and leaves the LOBs NULL, row 2 has the LOBs and NULL
    // in the rest. Thus each column but the key travels once with a value and once without. The
    // note in row 1 holds a quote and a comment end, which the script must carry as plain text.
    ExtractRoundTrip() : Target(Register("ORCL2", TargetSandbox))
    {
        // Values that a script easily gets wrong: 38 digits, fractions, NULLs, long and non-Latin LOBs.
        Sandbox.Execute("CREATE TABLE SCOTT.EDGES (ID NUMBER(3) PRIMARY KEY, BIG NUMBER(38), REAL_VALUE NUMBER, "
                        "WHEN_DONE DATE, STAMP TIMESTAMP(6), NOTE VARCHAR2(40), LONG_TEXT CLOB, DATA BLOB);\n"
                        "INSERT INTO SCOTT.EDGES VALUES (1, 12345678901234567890123456789012345678, 0.1, "
                        "TO_DATE('2024-03-05 14:07:09','YYYY-MM-DD HH24:MI:SS'), "
                        "TIMESTAMP '2024-03-05 00:00:00.000001', 'it''s */ here', NULL, NULL);\n"
                        "INSERT INTO SCOTT.EDGES (ID) VALUES (2)");
        // Two hex digits make one byte, so the 9000 digits stand for a BLOB of 4500 bytes.
        Sandbox.Execute("UPDATE SCOTT.EDGES SET LONG_TEXT = RPAD('Ω', 9000, 'ж'), DATA = HEXTORAW('"
                        + QString(9000, u'A') + "') WHERE ID = 2");
        // The statements are gathered first and run together, so the list is complete before the
        // first object goes. It comes in no set order: CASCADE CONSTRAINTS lets a table go while
        // another still refers to it, and FORCE does the same for a type in use. A row TABLE,
        // SCOTT, EMP becomes DROP TABLE "SCOTT"."EMP" CASCADE CONSTRAINTS; with quotes that keep
        // names of mixed case intact.
        QStringList drops;
        for (const QStringList& row : TargetSandbox.Rows(
                 "SELECT OBJECT_TYPE, OWNER, OBJECT_NAME FROM DBA_OBJECTS WHERE OWNER IN ('SCOTT', 'HR') "
                 "AND OBJECT_TYPE IN ('TABLE', 'VIEW', 'SEQUENCE', 'PROCEDURE', 'FUNCTION', 'PACKAGE', 'SYNONYM', "
                 "'TYPE')",
                 "SYS"))
            drops += Format("DROP %s \"%s\".\"%s\"%s;", row[0], row[1], row[2],
                            row[0] == "TABLE"  ? " CASCADE CONSTRAINTS"
                            : row[0] == "TYPE" ? " FORCE"
                                               : "");
        TargetSandbox.Execute(drops.join("\n"), "SYS");
    }

    /// The script of both schemas, with the BLOB file beside it.
    QString Extract(bool compress)
    {
        TOraMetaData extractor;
        extractor.SetDatabase(&Database);
        // The schema filter takes one schema at a time, so the names of each are added up here,
        // outside the extractor, before the filter moves on.
        std::map<CollectionKind, QStringList> names;
        for (const QString& schema : Schemas) {
            extractor.SetSchemaFilter(schema);
            for (const CollectionKind kind : TOraMetaData::ListedKinds())
                names[kind] += extractor.Names(kind);
        }
        // Puts the joined lists back in place of those of the last schema. This has to come before
        // DataTables is filled from TableNames below, or rows would be asked for from an
        // incomplete list.
        for (const auto& [kind, list] : names)
            extractor.Names(kind) = list;
        for (const QString& table : extractor.TableNames)
            extractor.DataTables.append({table});
        // BLOBs go to a file of their own in Folder. RunInTarget gives the same directory to the
        // script it runs, which is how the BLOB file is found again.
        extractor.ExtractBlobs = extractor.BlobsToFile = true;
        extractor.CompressBlobFile = compress;
        extractor.BlobCompressionLevel = 6;
        extractor.SetBlobFileName(Folder.filePath("extract.blo"));
        const QString fileName = Folder.filePath("extract.sql");
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        extractor.GenerateScript(file);
        EXPECT_TRUE(extractor.NullConvertedTables.isEmpty()) << extractor.NullConvertedTables.join(", ");
        EXPECT_FALSE(extractor.Aborted);
        file.close();
        return fileName;
    }

    // Runs the whole script and returns the messages of the statements that failed, so an empty
    // list means success. The commit at the end makes the rows visible to the separate queries of
    // ExpectSameRows.
    QStringList RunInTarget(const QString& fileName)
    {
        Target.ConnectOrThrow();
        QStringList errors;
        TOraScript script(Target.GetSession());
        script.Folder = Folder.path();
        // Clearing stop lets the run go on after an error, so a failing test shows all the
        // messages and not just the first.
        script.OnError = [&](const TStatementPtr&, bool& stop, const std::exception& error) {
            // SCOTT.ARCHIVE_EMP is invalid in the source too.
            if (const QString message = QString::fromUtf8(error.what()); !message.startsWith("ORA-24344"))
                errors += message;
            stop = false;
        };
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The charset has to match what Extract wrote: it leaves the extractor's charset at its
        // default, which the first test checks to be UTF-16 by its byte order mark.
        script.Run(TScriptSource::FromStream(file, ctUnicode));
        Target.GetSession().Commit();
        return errors;
    }

    // Returns the statements that would level the two databases; an empty list means equal
    // definitions. Rows are not looked at here, that is left to ExpectSameRows.
    QStringList Differences()
    {
        // Both sides get the same restriction. With only one restricted, the other schemas of the
        // second would be reported as differences.
        for (TOraDatabase* database : {&Database, &Target}) {
            database->SchemasRestrictionList = Schemas;
            database->SchemasRestricted = true;
        }
        TOraDatabaseComparer comparer;
        comparer.SourceDatabase = &Database;
        comparer.TargetDatabase = &Target;
        comparer.CompareServerTypes = false;
        comparer.Direction = 0;
        // Both databases are refreshed because a test calls this method before and after the
        // script has run, and the target has changed in between.
        comparer.OnRefresh = [&](TDatabaseComparer&) {
            RefreshCompareDatabase(Database, false);
            RefreshCompareDatabase(Target, false);
        };
        comparer.Execute();
        QStringList script = comparer.Script;
        // Blank lines are layout, not differences, and would keep the list from being empty for
        // equal databases.
        script.removeAll(QString());
        return script;
    }

    // Takes the table list from the source, so a table that did not arrive in the target is
    // noticed too. The rows are compared in sequence, hence the same sorting by the first column
    // on both sides.
    void ExpectSameRows()
    {
        for (const QStringList& table : Sandbox.Rows(
                 "SELECT OWNER, TABLE_NAME FROM DBA_TABLES WHERE OWNER IN ('SCOTT', 'HR') ORDER BY 1, 2", "SYS")) {
            const QString query = Format("SELECT * FROM \"%s\".\"%s\" ORDER BY 1", table[0], table[1]);
            EXPECT_EQ(TargetSandbox.Rows(query, "SYS"), Sandbox.Rows(query, "SYS")) << query;
        }
    }

    // Has to stay above Target: members are initialised in the order of their declaration, and the
    // constructor hands this sandbox to Register to get the reference.
    TSandboxDatabase TargetSandbox{"ORCL2"};
    TOraDatabase& Target;
    // Holds the script and the BLOB file. The directory is deleted with the fixture, and as
    // GoogleTest makes a new fixture for each test, no test finds the files of another.
    QTemporaryDir Folder;
};

TEST_F(ExtractRoundTrip, SchemasAndRowsArriveWhole)
{
    const QString script = Extract(false);
    const QByteArray bytes = ReadBytes(script);
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Skips the two bytes of the mark; what follows is plain UTF-16.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2));
    // Tables come without their foreign keys, which follow the rows.
    const qsizetype rows = text.indexOf("INSERT INTO SCOTT.EMP");
    const qsizetype foreignKey = text.indexOf("CONSTRAINT FK_DEPTNO");
    // A text that is not found has the position -1, and any foreign key would lie after that. The
    // insert must therefore be there before the order means anything.
    ASSERT_GE(rows, 0) << text;
    EXPECT_LT(text.indexOf("CREATE TABLE SCOTT.EMP"), rows);
    EXPECT_GT(foreignKey, rows) << text;
    EXPECT_LT(text.indexOf("CREATE TABLE SCOTT.DEPT"), text.indexOf("CREATE VIEW SCOTT.EMP_DEPT"));
    EXPECT_EQ(text.count("SET BLOBFILE"), 1);
    EXPECT_TRUE(text.contains("COMMIT WORK;"));

    // Proves that the comparison sees the emptied target as different. Without this, the empty
    // result after the run could also come from a comparer that finds nothing at all.
    ASSERT_FALSE(Differences().isEmpty());
    EXPECT_EQ(RunInTarget(script), QStringList());
    EXPECT_EQ(Differences(), QStringList());
    ExpectSameRows();
}

// RunInTarget is told nothing of the compression, so the run has to recognise it from the script
// or the BLOB file. The check of the file's first bytes makes sure that the compressed form was
// really written.
TEST_F(ExtractRoundTrip, CompressedBlobFileGivesTheSameRows)
{
    const QString script = Extract(true);
    EXPECT_TRUE(ReadBytes(Folder.filePath("extract.blo")).startsWith("{34d7f581-8dc8-4f03-8e44-b733c447a01b}"));
    EXPECT_EQ(RunInTarget(script), QStringList());
    ExpectSameRows();
}

// Checks the text alone and runs nothing in a second database. Each test brings its own extractor,
// passed by reference, so that flags such as Aborted can be read after the run.
class ExtractData : public TShellTest {
protected:
    QString Extract(TOraMetaData& extractor) { return GeneratedScript(extractor, Database); }
};

TEST_F(ExtractData, AFailedTableIsCommentedAndLoggedAndLeavesNoDelete)
{
    // Inconsistent types and a missing expression are errors of the data: the run goes on.
    for (const int error : {932, 936}) {
        SCOPED_TRACE(error);
        Sandbox.Fail("SELECT%FROM SCOTT.DEPT%", error);
        TOraMetaData extractor;
        extractor.DataTables = {{"SCOTT.DEPT"}, {"SCOTT.SALGRADE"}};
        // With this option a DELETE precedes a table's rows. For the table that fails it must be
        // missing, or the script would empty the target's table and put nothing back; SALGRADE,
        // which comes after it, keeps its own.
        extractor.DeleteExistingRecords = true;
        QStringList logged;
        extractor.OnExtractError = [&](const QString& table, bool&, const std::exception&) { logged += table; };
        const QString text = Extract(extractor);
        EXPECT_FALSE(text.contains("DELETE FROM SCOTT.DEPT")) << text;
        EXPECT_TRUE(text.contains("/* There were some errors while extracting data")) << text;
        EXPECT_TRUE(text.contains("The table data for the `SCOTT.DEPT` were skipped */")) << text;
        EXPECT_TRUE(text.contains("DELETE FROM SCOTT.SALGRADE;")) << text;
        EXPECT_EQ(logged, QStringList{"SCOTT.DEPT"});
        Reconnect();
    }
}

TEST_F(ExtractData, AnyOtherErrorEndsTheRunAndTheOptionsComeBack)
{
    // ORA-01031, missing privileges, is not an error of the data and has to leave the run as an
    // exception.
    Sandbox.Fail("SELECT%FROM SCOTT.DEPT%", 1031);
    // A copy, not a reference: the values are compared after the exception to see that options
    // changed for the run were put back on this way out too.
    const TOraExtractDefinitionProperties before = Database.DDLOptions;
    TOraMetaData extractor;
    extractor.TableNames = {"SCOTT.DEPT"};
    extractor.DataTables = {{"SCOTT.DEPT"}};
    EXPECT_THROW(Extract(extractor), EOracleError);
    EXPECT_EQ(Database.DDLOptions.IncludeForeignKeys, before.IncludeForeignKeys);
    EXPECT_EQ(Database.DDLOptions.IncludeViewConstraints, before.IncludeViewConstraints);
    EXPECT_EQ(Database.DDLOptions.NullVerifyFunction, before.NullVerifyFunction);
    EXPECT_EQ(Database.IdentifierQuotingMode, false);
}

TEST_F(ExtractData, ARowLimitKeepsAConditionWhole)
{
    TOraMetaData extractor;
    extractor.DataTables = {{"SCOTT.EMP"}};
    // AND binds tighter than OR. Without the brackets the limit would hold for department 20
    // alone, and all rows of department 10 would come as well. So the test checks the statement
    // sent to the server besides the two rows in the script.
    extractor.DataConditions.insert("SCOTT.EMP", "DEPTNO = 10 OR DEPTNO = 20");
    extractor.RowLimits.insert("SCOTT.EMP", 2);
    const QString text = Extract(extractor);
    EXPECT_EQ(text.count("INSERT INTO SCOTT.EMP("), 2) << text;
    EXPECT_EQ(Sandbox.Count("%WHERE (DEPTNO = 10 OR DEPTNO = 20) and ROWNUM <= 2"), 1);
}

TEST_F(ExtractData, WithoutLobsTheRowsLeaveOutOnlyTheLobColumnsAndATableThatIsGoneIsPassedOver)
{
    Sandbox.Execute("CREATE TABLE SCOTT.NOTES (ID NUMBER, TITLE VARCHAR2(10), BODY CLOB); "
                    "INSERT INTO SCOTT.NOTES VALUES (1, 'first', 'long text')");
    TOraMetaData extractor;
    extractor.ExtractBlobs = false;
    // The missing table stands first, so the rows of NOTES also show that the run went on past it.
    extractor.DataTables = {{"SCOTT.NOWHERE"}, {"SCOTT.NOTES"}};
    const QString text = Extract(extractor);
    EXPECT_EQ(text.count("INSERT INTO SCOTT.NOTES("), 1) << text;
    EXPECT_TRUE(text.contains("'first'")) << text;
    EXPECT_FALSE(text.contains("long text")) << text;
    EXPECT_FALSE(text.contains("NOWHERE")) << text;
}

TEST_F(ExtractData, TablesCarryTheirGrantsOnlyWhenAskedFor)
{
    Sandbox.Execute("GRANT SELECT ON SCOTT.DEPT TO HR");
    // Comparing with the flag covers both directions: the grant must be there with true and absent
    // with false.
    for (const bool grants : {false, true}) {
        TOraMetaData extractor;
        extractor.TableNames = {"SCOTT.DEPT"};
        extractor.IncludeObjectGrants = grants;
        EXPECT_EQ(Extract(extractor).contains("GRANT SELECT ON SCOTT.DEPT TO HR"), grants);
        Reconnect();
    }
}

TEST_F(ExtractData, ViewsAndSequencesLeaveTheirGrantsToTheGrantees)
{
    // Of the kinds written in the order of their dependencies only tables bring their grants along.
    Sandbox.Execute("CREATE VIEW SCOTT.DEPT_NAMES AS SELECT DNAME FROM SCOTT.DEPT;\n"
                    "GRANT SELECT ON SCOTT.DEPT_NAMES TO HR;\nGRANT SELECT ON SCOTT.EMP_SEQ TO HR");
    TOraMetaData extractor;
    extractor.Names(CollectionKind::Views) = {"SCOTT.DEPT_NAMES"};
    extractor.Names(CollectionKind::Sequences) = {"SCOTT.EMP_SEQ"};
    extractor.IncludeObjectGrants = true;
    const QString text = Extract(extractor);
    EXPECT_TRUE(text.contains("CREATE VIEW SCOTT.DEPT_NAMES")) << text;
    EXPECT_FALSE(text.contains("GRANT SELECT ON SCOTT.DEPT_NAMES")) << text;
    EXPECT_FALSE(text.contains("GRANT SELECT ON SCOTT.EMP_SEQ")) << text;
}

TEST_F(ExtractData, DependenciesBringAViewAfterTheViewItSelectsFrom)
{
    Sandbox.Execute("CREATE VIEW SCOTT.B AS SELECT EMPNO FROM SCOTT.EMP;\n"
                    "CREATE VIEW SCOTT.A AS SELECT EMPNO FROM SCOTT.B");
    for (const bool dependencies : {true, false}) {
        SCOPED_TRACE(dependencies);
        TOraMetaData extractor;
        // The list names A first although A selects from B. Only a calculated order can bring B to
        // the front, so the two rounds must give opposite results.
        extractor.Names(CollectionKind::Views) = {"SCOTT.A", "SCOTT.B"};
        extractor.CalculateDependencies = dependencies;
        const QString text = Extract(extractor);
        const qsizetype a = text.indexOf("CREATE VIEW SCOTT.A");
        const qsizetype b = text.indexOf("CREATE VIEW SCOTT.B");
        ASSERT_GE(a, 0) << text;
        ASSERT_GE(b, 0) << text;
        // Without the calculation the list's order stands.
        EXPECT_EQ(b < a, dependencies) << text;
        Reconnect();
    }
}

// The expected order is: drop the foreign key, drop the view, create the table, create the view on
// it, add the foreign key again. The positions below check this step by step.
TEST_F(ExtractData, AMaterializedViewComesWithItsPrebuiltTableAndItsTablesForeignKeys)
{
    Sandbox.Execute("CREATE TABLE SCOTT.M (DEPTNO NUMBER(2));\n"
                    "ALTER TABLE SCOTT.M ADD CONSTRAINT M_DEPT_FK FOREIGN KEY (DEPTNO) REFERENCES SCOTT.DEPT;\n"
                    "CREATE MATERIALIZED VIEW SCOTT.M ON PREBUILT TABLE AS SELECT DEPTNO FROM SCOTT.DEPT");
    TOraMetaData extractor;
    extractor.Names(CollectionKind::MaterializedViews) = {"SCOTT.M"};
    // The container is listed as a table too, as a whole database lists it; it is made and dropped with the view.
    extractor.TableNames = {"SCOTT.M"};
    extractor.GenerateDropStatements = true;
    const QString text = Extract(extractor);
    const qsizetype dropKey = text.indexOf("M_DEPT_FK");
    const qsizetype dropView = text.indexOf("DROP MATERIALIZED VIEW SCOTT.M");
    ASSERT_GE(dropKey, 0) << text;
    EXPECT_LT(dropKey, dropView) << text;
    EXPECT_FALSE(text.contains("DROP TABLE SCOTT.M")) << text;
    const qsizetype view = text.indexOf("CREATE MATERIALIZED VIEW SCOTT.M");
    // Searches backwards from the view, since a prebuilt table has to exist before the view is
    // created on it. The count further down makes sure that being listed twice, as table and as
    // view, does not create it twice.
    const qsizetype table = text.lastIndexOf("CREATE TABLE SCOTT.M", view);
    ASSERT_GE(view, 0) << text;
    EXPECT_GT(table, dropView) << text;
    EXPECT_EQ(text.count("CREATE TABLE SCOTT.M"), 1) << text;
    EXPECT_GT(text.indexOf("M_DEPT_FK", view), view) << text;
}

TEST_F(ExtractData, KindsWrittenAtOnceCarryTheirGrantsWhenAskedForAndBackingIndexesComeWithTheirKeys)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW SCOTT.DEPT_COPY AS SELECT * FROM SCOTT.DEPT;\n"
                    "GRANT SELECT ON SCOTT.DEPT_COPY TO HR;\n"
                    "CREATE INDEX SCOTT.DEPT_LOC_IX ON SCOTT.DEPT (LOC)");
    for (const bool grants : {false, true}) {
        TOraMetaData extractor;
        extractor.Names(CollectionKind::MaterializedViews) = {"SCOTT.DEPT_COPY"};
        // PK_DEPT belongs to the primary key of DEPT and would clash with the index that the key
        // makes itself. DEPT_LOC_IX is an ordinary index and has to be written.
        extractor.Names(CollectionKind::Indexes) = {"SCOTT.PK_DEPT", "SCOTT.DEPT_LOC_IX"};
        extractor.IncludeObjectGrants = grants;
        const QString text = Extract(extractor);
        EXPECT_EQ(text.contains("GRANT SELECT ON SCOTT.DEPT_COPY TO HR"), grants) << text;
        EXPECT_TRUE(text.contains("INDEX SCOTT.DEPT_LOC_IX")) << text;
        EXPECT_FALSE(text.contains("PK_DEPT")) << text;
        Reconnect();
    }
}

TEST_F(ExtractData, ASynonymOfAJavaClassIsLeftToTheClass)
{
    Sandbox.Execute("CREATE SYNONYM SCOTT.HELLO_SYN FOR SYSTEM.\"Hello\";\n"
                    "CREATE SYNONYM SCOTT.DEPT_SYN FOR SCOTT.DEPT");
    TOraMetaData extractor;
    // HELLO_SYN points to a Java class and must appear neither in a DROP nor in a CREATE, while
    // the synonym of a table beside it gets both.
    extractor.Names(CollectionKind::Synonyms) = {"SCOTT.HELLO_SYN", "SCOTT.DEPT_SYN"};
    extractor.GenerateDropStatements = true;
    const QString text = Extract(extractor);
    EXPECT_TRUE(text.contains("DROP SYNONYM SCOTT.DEPT_SYN;")) << text;
    EXPECT_TRUE(text.contains("CREATE SYNONYM SCOTT.DEPT_SYN")) << text;
    EXPECT_FALSE(text.contains("HELLO_SYN")) << text;
}

TEST_F(ExtractData, CreateTableOfAnExportTakesTheTableOrTheChosenColumns)
{
    TOraMetaData extractor;
    extractor.SetDatabase(&Database);
    // Has just two columns. HIREDATE and DNAME, expected below, are not among them and can only
    // come from the definitions in the database.
    TMemoryDataSet rows({{"EMPNO", TFieldType::ftInteger}, {"ENAME"}});
    rows.Open();
    // The query's own table gives its definition, without its indexes, keys of other tables and triggers.
    const QString whole = extractor.BuildCreateTable(rows, {"EMPNO", "ENAME"}, "SCOTT.EMP", "select * from SCOTT.EMP");
    EXPECT_TRUE(whole.startsWith("CREATE TABLE SCOTT.EMP")) << whole;
    EXPECT_TRUE(whole.contains("HIREDATE")) << whole;
    EXPECT_FALSE(whole.contains("TRIGGER")) << whole;
    EXPECT_FALSE(whole.contains("CONSTRAINT")) << whole;
    // The caller's table under another name keeps only the chosen columns.
    const QString part =
        extractor.BuildCreateTable(rows, {"EMPNO", "ENAME"}, "SCOTT.EMP", "select * from SCOTT.EMP_COPY");
    // The new table is named after the one in the query, SCOTT.EMP_COPY, and not after the table
    // argument.
    EXPECT_TRUE(part.startsWith("CREATE TABLE SCOTT.EMP_COPY")) << part;
    EXPECT_TRUE(part.contains("ENAME")) << part;
    EXPECT_FALSE(part.contains("HIREDATE")) << part;
    // A view's columns make a table.
    const QString view = extractor.BuildCreateTable(rows, {}, "SCOTT.EMP_DEPT", "select * from SCOTT.EMP_DEPT");
    EXPECT_TRUE(view.startsWith("CREATE TABLE SCOTT.EMP_DEPT")) << view;
    EXPECT_TRUE(view.contains("DNAME")) << view;
    // Nothing of the database: the generic form.
    EXPECT_EQ(extractor.BuildCreateTable(rows, {"EMPNO"}, "NOWHERE", "select 1 from dual"),
              "CREATE TABLE NOWHERE (\r\n   EMPNO NUMBER\r\n);");
}

TEST_F(ExtractData, CreateTableOfAQueryKeepsTheDescribedTypesAndQuotesSchemaAndTableApart)
{
    TOraMetaData extractor;
    extractor.SetDatabase(&Database);
    // Columns as the server describes them: number 2 with precision and scale, date 12, timestamp 187.
    TMemoryDataSet rows(
        {{.FieldName = "SAL", .DataType = TFieldType::ftFMTBcd, .Precision = 7, .Scale = 2, .NativeType = 2},
         {.FieldName = "EMPNO", .DataType = TFieldType::ftInteger, .Precision = 4, .NativeType = 2},
         {.FieldName = "HIREDATE", .DataType = TFieldType::ftDateTime, .NativeType = 12},
         {.FieldName = "CHANGED", .DataType = TFieldType::ftTimeStamp, .Scale = 6, .NativeType = 187}});
    rows.Open();
    // Precision 7 with scale 2 gives NUMBER(7,2), precision 4 without a scale NUMBER(4), and for a
    // timestamp the scale 6 stands for the fractional digits. In the test above, EMPNO carries no
    // such details and becomes a bare NUMBER.
    EXPECT_EQ(
        extractor.BuildCreateTable(rows, {"SAL", "EMPNO", "HIREDATE", "CHANGED"}, "HR.NOWHERE", "select 1 from dual"),
        "CREATE TABLE HR.NOWHERE (\r\n   SAL NUMBER(7,2),\r\n   EMPNO NUMBER(4),\r\n   HIREDATE DATE,\r\n"
        "   CHANGED TIMESTAMP(6)\r\n);");
    // A part that needs quotes gets them alone.
    const QString mixed = extractor.BuildCreateTable(rows, {"SAL"}, "HR.Mixed Case", "select 1 from dual");
    // Quoted as a whole, HR.Mixed Case would be a single name with a dot in it and no longer a
    // table of HR.
    EXPECT_TRUE(mixed.startsWith("CREATE TABLE HR.\"Mixed Case\" (")) << mixed;
}

TEST_F(ExtractData, AProfileGetsItsVerifyFunctionAtTheEnd)
{
    Sandbox.Execute("INSERT INTO DBA_PROFILES VALUES ('P', 'PASSWORD_VERIFY_FUNCTION', 'PASSWORD', 'CHECKER')", "SYS");
    TOraMetaData extractor;
    extractor.Names(CollectionKind::Profiles) = {"P"};
    extractor.TableNames = {"SCOTT.DEPT"};
    const QString text = Extract(extractor);
    // Oracle refuses a profile whose verify function does not exist yet. It is therefore created
    // with NULL and altered once the other objects are in place.
    const qsizetype create = text.indexOf("PASSWORD_VERIFY_FUNCTION NULL");
    const qsizetype alter = text.indexOf("ALTER PROFILE P LIMIT");
    EXPECT_GE(create, 0) << text;
    EXPECT_GT(alter, text.indexOf("CREATE TABLE SCOTT.DEPT")) << text;
    EXPECT_TRUE(text.contains("PASSWORD_VERIFY_FUNCTION CHECKER;")) << text;
}

TEST_F(ExtractData, StoppingInATableEndsTheRunBeforeItsBlockAndTheForeignKeys)
{
    TOraMetaData extractor;
    extractor.TableNames = {"SCOTT.DEPT", "SCOTT.EMP"};
    extractor.DataTables = {{"SCOTT.DEPT"}, {"SCOTT.EMP"}};
    // Called with the running count of rows. The third row of EMP ends the run; the four rows of
    // DEPT are already written, the rows of EMP read until then are left out. Foreign keys follow
    // all the rows, so none is reached.
    extractor.OnRecord = [](const QString& table, bool& abort, qint64 rows) {
        abort = table == "SCOTT.EMP" && rows == 3;
    };
    const QString text = Extract(extractor);
    EXPECT_TRUE(extractor.Aborted);
    EXPECT_EQ(text.count("INSERT INTO SCOTT.DEPT("), 4);
    EXPECT_FALSE(text.contains("INSERT INTO SCOTT.EMP(")) << text;
    EXPECT_FALSE(text.contains("FOREIGN KEY")) << text;
}

TEST_F(ExtractData, TheWholeScriptIsInTheChosenCharset)
{
    TOraMetaData extractor;
    extractor.SetDatabase(&Database);
    extractor.Charset = ctUtf8;
    extractor.TableNames = {"SCOTT.DOCUMENTS"};
    extractor.DataTables = {{"SCOTT.DOCUMENTS"}};
    // A buffer of its own instead of Extract, as the test needs the raw bytes with their mark.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    extractor.GenerateScript(buffer);
    const QByteArray bytes = buffer.data();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(text.contains("CREATE TABLE SCOTT.DOCUMENTS")) << text.left(200);
    EXPECT_TRUE(text.contains("'Годовой отчёт'")) << text;
    // The word CREATE as UTF-16 would have a zero after each letter, which betrays a part written
    // in another charset. The length 11, six letters and five zeros, has to be given, as the text
    // would otherwise end at the first zero.
    EXPECT_FALSE(bytes.contains(QByteArray("C\0R\0E\0A\0T\0E", 11)));
}

TEST_F(ExtractData, NamesCannotLeaveTheirComments)
{
    // A name that a comment would end at: in a "--" header a line break, in a block comment "*/".
    Sandbox.Execute("CREATE TABLE SCOTT.\"A\nDROP TABLE SCOTT.EMP;\" (N NUMBER);\n"
                    "CREATE TABLE SCOTT.\"B*/DROP TABLE SCOTT.DEPT;/*\" (N NUMBER)");
    // The failure makes the run write its block comment about skipped rows, which is where the
    // second name could do harm.
    Sandbox.Fail("SELECT%FROM SCOTT.\"B%", 932);
    Database.DDLOptions.IncludeComments = true;
    TOraMetaData extractor;
    // Names in the lists are unquoted, and the first dot parts schema and table: the dot in
    // SCOTT.EMP further on belongs to the table's name, as the expected header shows.
    extractor.TableNames = {"SCOTT.A\nDROP TABLE SCOTT.EMP;"};
    extractor.DataTables = {{"SCOTT.B*/DROP TABLE SCOTT.DEPT;/*"}};
    const QString text = Extract(extractor);
    EXPECT_TRUE(text.contains("-- Definition for TABLE SCOTT.\"A DROP TABLE SCOTT.EMP;\":")) << text;
    EXPECT_TRUE(text.contains("were skipped */")) << text;
    // Splits at the script's own line ends, CR LF. The single line feed inside the quoted name of
    // the CREATE statement is part of that name and does not count as a new line here.
    for (const QString& line : text.split("\r\n"))
        EXPECT_FALSE(line.startsWith("DROP TABLE")) << text;
    // Nothing but the header comments and the table's own statements is left to run.
    EXPECT_FALSE(text.contains("DROP TABLE SCOTT.DEPT;/*\"")) << text;
}

} // namespace
} // namespace quillon::test
