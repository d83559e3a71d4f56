/*
 * Checks the scripts that BuildDuplicateDefinition writes for a copy of a database object, either
 * as exact text or by the lines and fragments they must hold. The tests create the objects they
 * need through Sandbox, some call Reconnect before they work with Database, and then fill a
 * TDuplicateRequest with the source, the new name and the renames of what belongs to it. The tests
 * compare the script and do not execute it, and several go on to check that the source object and
 * the options of the database stayed as they were.
 */
#include "metadata/extract/ora_extract.h"

#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"

namespace quillon::test {
namespace {

using testing::AnyOf;
using testing::IsSupersetOf;
using testing::Not;
using Duplicates = TMetadataTest;

// The storage clauses that close the expected definition of DEPT2. The text ends with the
// semicolon of the CREATE TABLE, so whatever a test appends, such as grants or rows, has to begin
// with its own line break.
const QString TableStorage =
    "NOPARALLEL\r\nPCTFREE 10\r\nINITRANS 1\r\nSTORAGE (\r\n  INITIAL 65536\r\n  NEXT 1048576\r\n"
    "  MINEXTENTS 1\r\n  MAXEXTENTS 2147483645\r\n  BUFFER_POOL DEFAULT\r\n)\r\n"
    "TABLESPACE USERS\r\nNOCACHE\r\nMONITORING\r\nNOROWDEPENDENCIES;";

TEST_F(Duplicates, ATableKeepsOnlyTheSubObjectsGivenNewNamesWhateverTheOptionsOfTheDatabase)
{
    Sandbox.Execute("CREATE TRIGGER SCOTT.EMP_T BEFORE INSERT ON SCOTT.EMP FOR EACH ROW\nBEGIN\n  NULL;\nEND;\n/");
    Reconnect();
    TOraTable& source = *Database.Get<TOraTables>().FindItem("EMP", "SCOTT");
    // Taken while the options are still untouched, as the reference for the comparison near the
    // end. The options are reset before that comparison, so that both texts are built under the
    // same settings.
    const QString sourceDefinition = source.GetCreateDDL();
    // These settings go against the request: the copy must still get its foreign key, index and
    // trigger, and both values must read back unchanged after two builds.
    Database.DDLOptions.IncludeForeignKeys = false;
    Database.DDLOptions.TableWithoutSubobjects = true;
    // Into another schema the key follows the copy, as a table's references into its own schema do.
    TDuplicateRequest request{.SourceFullName = "SCOTT.EMP", .NewName = "EMP2", .NewSchema = "HR"};
    // The rename maps also choose what goes along: a sub-object with an entry is copied, one
    // without is left out. FK_DEPTNO maps to itself, so it is copied and keeps its name.
    request.IndexRenames = {{"EMP_ENAME_IX", "IX_COPY"}};
    request.ConstraintRenames = {{"PK_EMP", "PK_EMP2"}, {"FK_DEPTNO", "FK_DEPTNO"}};
    request.TriggerRenames = {{"EMP_T", "EMP2_T"}};
    const QString script = BuildDuplicateDefinition(Database, request);
    EXPECT_THAT(ScriptLines(script),
                IsSupersetOf({"CREATE TABLE HR.EMP2", "CONSTRAINT PK_EMP2", "CONSTRAINT FK_DEPTNO",
                              "REFERENCES HR.DEPT (", "CREATE  INDEX HR.IX_COPY ON", "CREATE TRIGGER HR.EMP2_T",
                              "ON HR.EMP2", "COMMENT ON COLUMN HR.EMP2.SAL IS 'Monthly salary';"}))
        << script;
    // PK_EMP is also the start of PK_EMP2, so the search is for the old name directly before a
    // line break. INSERT INTO must be missing because the request does not ask for the rows.
    EXPECT_THAT(script, Not(AnyOf(Contains("PK_EMP\r"), Contains("EMP_ENAME_IX"), Contains("EMP_T\r"),
                                  Contains("SCOTT.EMP\r"), Contains("INSERT INTO"))));

    // Left out, the others go; the source and the options of the database stay as they were.
    request.IndexRenames.clear();
    request.ConstraintRenames = {{"PK_EMP", "PK_EMP2"}};
    request.TriggerRenames.clear();
    const QString bare = BuildDuplicateDefinition(Database, request);
    EXPECT_THAT(bare, Not(AnyOf(Contains("FK_DEPTNO"), Contains("INDEX"), Contains("TRIGGER")))) << bare;
    // The closing parenthesis right after the primary key shows that it is the last entry of the
    // table's list, with no comma left behind by the omitted foreign key.
    EXPECT_THAT(bare, Contains("CONSTRAINT PK_EMP2\r\n  PRIMARY KEY (\r\n    EMPNO) ENABLE VALIDATE\r\n)\r\n")) << bare;
    EXPECT_FALSE(Database.DDLOptions.IncludeForeignKeys);
    EXPECT_TRUE(Database.DDLOptions.TableWithoutSubobjects);
    EXPECT_TRUE(Database.DDLOptions.IncludeComments);
    Database.DDLOptions = {};
    EXPECT_EQ(source.GetCreateDDL(), sourceDefinition);
    // A build gives text only: the new name must not turn up in the table list.
    EXPECT_EQ(Database.Get<TOraTables>().FindItem("EMP2", "HR"), nullptr);
}

TEST_F(Duplicates, ATableBringsItsRowsInOneStatementWithinTheDatabaseAndAsInsertsToAnother)
{
    Sandbox.Execute("GRANT SELECT ON SCOTT.DEPT TO HR");
    TDuplicateRequest request{.SourceFullName = "SCOTT.DEPT", .NewName = "DEPT2", .NewSchema = "SCOTT"};
    request.ConstraintRenames = {{"PK_DEPT", "PK_DEPT2"}};
    request.CopyData = true;
    const QString definition = "CREATE TABLE SCOTT.DEPT2\r\n(\r\n  DEPTNO NUMBER(2,0),\r\n  DNAME VARCHAR2(14),\r\n"
                               "  LOC VARCHAR2(13),\r\n  CONSTRAINT PK_DEPT2\r\n  PRIMARY KEY (\r\n    DEPTNO) "
                               "ENABLE VALIDATE\r\n)\r\n"
                               + TableStorage;
    // The request leaves IncludeGrants at its default, which brings the grants along. A grant on
    // one column and one on the whole table both name the copy, and they stand between the
    // definition and the rows.
    const QString grants = "\r\nGRANT UPDATE (LOC) ON SCOTT.DEPT2 TO HR;\r\nGRANT SELECT ON SCOTT.DEPT2 TO HR;";
    EXPECT_EQ(BuildDuplicateDefinition(Database, request),
              definition + grants + "\r\n\r\nINSERT INTO SCOTT.DEPT2\r\nSELECT * FROM SCOTT.DEPT;\r\nCOMMIT;");

    // For another database the rows cannot be selected from the source, so each becomes an INSERT
    // with literal values under a comment that counts them, and the end is COMMIT WORK instead of
    // COMMIT.
    request.SameDatabase = false;
    request.IncludeGrants = false;
    QString rows;
    for (const char* values : {"10, 'ACCOUNTING', 'LISBON'", "20, 'RESEARCH', 'TARTU'", "30, 'SALES', 'OSAKA'",
                               "40, 'OPERATIONS', 'HALIFAX'"})
        rows += QString("INSERT INTO SCOTT.DEPT2(DEPTNO, DNAME, LOC)\r\nVALUES (%1);\r\n\r\n").arg(values);
    // The list starts with an entry, so finding it empty afterwards proves that the call clears it
    // and does not merely add nothing.
    QStringList lost{"before"};
    EXPECT_EQ(BuildDuplicateDefinition(Database, request, &lost),
              definition + "\r\n\r\n/* Data for the 'SCOTT.DEPT2' table  (Records 1 - 4) */\r\n\r\n" + rows
                  + "COMMIT WORK;");
    EXPECT_EQ(lost, QStringList());
    request.CopyData = false;
    EXPECT_EQ(BuildDuplicateDefinition(Database, request), definition);
}

TEST_F(Duplicates, AViewsConstraintAndTriggersTakeNewNamesAndPointAtTheCopy)
{
    Sandbox.Execute("CREATE VIEW SCOTT.V_DEPT AS SELECT DEPTNO, DNAME FROM SCOTT.DEPT WHERE DEPTNO > 5 "
                    "WITH CHECK OPTION CONSTRAINT V_CHK;\n"
                    "CREATE TRIGGER SCOTT.V_DEPT_IOI INSTEAD OF INSERT ON SCOTT.V_DEPT FOR EACH ROW\n"
                    "BEGIN\n  INSERT INTO SCOTT.DEPT (DEPTNO, DNAME) VALUES (:NEW.DEPTNO, :NEW.DNAME);\nEND;\n/");
    Reconnect();
    // No renames are given, so the names inside the view get a suffix: V_CHK becomes V_CHK_NEW and
    // V_DEPT_IOI becomes V_DEPT_IOI_NEW. The ON clause of the trigger moves to V2, while its body,
    // which inserts into DEPT, stays as written.
    EXPECT_EQ(
        BuildDuplicateDefinition(
            Database,
            {.Kind = CollectionKind::Views, .SourceFullName = "SCOTT.V_DEPT", .NewName = "V2", .NewSchema = "SCOTT"}),
        "CREATE VIEW SCOTT.V2\r\n(\r\n  DEPTNO,\r\n  DNAME\r\n)\r\nAS\r\n  SELECT DEPTNO, DNAME FROM SCOTT.DEPT "
        "WHERE DEPTNO > 5\r\nWITH CHECK OPTION CONSTRAINT V_CHK_NEW;\r\n\r\nCREATE TRIGGER SCOTT.V_DEPT_IOI_NEW"
        "\r\n INSTEAD OF INSERT\r\n ON SCOTT.V2\r\nREFERENCING NEW AS NEW OLD AS OLD\r\nBEGIN\n  INSERT INTO "
        "SCOTT.DEPT (DEPTNO, DNAME) VALUES (:NEW.DEPTNO, :NEW.DNAME);\nEND;\r\n/");
    EXPECT_EQ(Database.Get<TOraViews>().FindItem("V_DEPT", "SCOTT")->GetProperties().CheckOptionConstraintName.Get(),
              "V_CHK");
    // Into another schema, its trigger goes along.
    const QString moved = BuildDuplicateDefinition(
        Database,
        {.Kind = CollectionKind::Views, .SourceFullName = "SCOTT.V_DEPT", .NewName = "V2", .NewSchema = "HR"});
    EXPECT_THAT(ScriptLines(moved), IsSupersetOf({"CREATE VIEW HR.V2", "CREATE TRIGGER HR.V_DEPT_IOI_NEW", "ON HR.V2"}))
        << moved;
    // SCOTT.V would match the old view as well as its trigger, while SCOTT.DEPT in the query may
    // remain.
    EXPECT_THAT(moved, Not(Contains("SCOTT.V")));
}

TEST_F(Duplicates, AnIndexOrTriggerOfTheDatabasesListIsCopiedOntoItsTable)
{
    Sandbox.Execute("CREATE TRIGGER SCOTT.EMP_T BEFORE INSERT ON SCOTT.EMP FOR EACH ROW\nBEGIN\n  NULL;\nEND;\n/");
    Reconnect();
    // NewName applies to the index alone, so the ON clause still names SCOTT.EMP.
    EXPECT_EQ(BuildDuplicateDefinition(Database, {.Kind = CollectionKind::Indexes,
                                                  .SourceFullName = "SCOTT.EMP_ENAME_IX",
                                                  .NewName = "IX2",
                                                  .NewSchema = "SCOTT"}),
              "CREATE  INDEX SCOTT.IX2 ON\r\nSCOTT.EMP\r\n(\r\n  ENAME ASC\r\n)\r\nPCTFREE 10\r\nINITRANS 2\r\nSTORAGE "
              "(\r\n  INITIAL 65536\r\n  NEXT 1048576\r\n  MINEXTENTS 1\r\n  MAXEXTENTS 2147483645\r\n  BUFFER_POOL "
              "DEFAULT\r\n)\r\nTABLESPACE USERS\r\nNOCOMPRESS\r\nNOPARALLEL\r\nLOGGING;");
    EXPECT_EQ(BuildDuplicateDefinition(Database, {.Kind = CollectionKind::Triggers,
                                                  .SourceFullName = "SCOTT.EMP_T",
                                                  .NewName = "EMP_T2",
                                                  .NewSchema = "SCOTT"}),
              "CREATE TRIGGER SCOTT.EMP_T2\r\n BEFORE INSERT\r\n ON SCOTT.EMP\r\nREFERENCING NEW AS NEW OLD AS OLD FOR "
              "EACH ROW\r\nBEGIN\n  NULL;\nEND;\r\n/");
    EXPECT_EQ(Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetIndexes().GetNameList(),
              (QStringList{"EMP_ENAME_IX", "PK_EMP"}));
}

TEST_F(Duplicates, FilesOfACopyAreNumberedAfterItInTheFoldersOfTheSourcesFiles)
{
    // Group 3 gets a second member in another folder. The copy keeps each member's folder and
    // numbers the files after group 4: /u01/oradata gets REDO41.LOG and C:\ora gets REDO42.LOG.
    Sandbox.Execute("ALTER DATABASE ADD LOGFILE MEMBER 'C:\\ora\\redo03b.log' TO GROUP 3", "SYS");
    EXPECT_EQ(BuildDuplicateDefinition(Database,
                                       {.Kind = CollectionKind::RedoLogGroups, .SourceFullName = "3", .NewName = "4"}),
              "ALTER DATABASE ADD LOGFILE GROUP 4\r\n  (\r\n    '/u01/oradata/REDO41.LOG',\r\n    'C:\\ora\\REDO42.LOG'"
              "\r\n  ) SIZE 50M;");
    EXPECT_EQ(BuildDuplicateDefinition(
                  Database, {.Kind = CollectionKind::Tablespaces, .SourceFullName = "USERS", .NewName = "DATA2"}),
              "CREATE TABLESPACE DATA2\r\n  DATAFILE\r\n  '/u01/oradata/DATA21.DBF' SIZE 100M AUTOEXTEND ON NEXT 10M "
              "MAXSIZE UNLIMITED\r\n  BLOCKSIZE 8K\r\n  LOGGING\r\n  DEFAULT\r\n  NOCOMPRESS\r\n  ONLINE\r\n  EXTENT "
              "MANAGEMENT LOCAL AUTOALLOCATE\r\n  SEGMENT SPACE MANAGEMENT AUTO\r\n  FLASHBACK OFF;");
}

TEST_F(Duplicates, AUnitIsRenamedWhereItsNameStandsWholeOutsideTextsAndComments)
{
    // P3 also stands where a plain text replacement would do damage: in P3_LOG, in 3P3, in
    // ordinary and q-quoted literals and in both kinds of comment. Only p3, P3.Y and the quoted
    // name after END mean the unit; they become P4 whatever their case, and the quotes go.
    Sandbox.Execute("CREATE PROCEDURE SCOTT.P3 IS\nBEGIN\n  INSERT INTO P3_LOG VALUES ('P3', 3); /* P3 */ p3; -- P3\n"
                    "  X := P3.Y + 3P3 || q'[it's P3]' || Nq'{P3's}' || q'!P3!';\nEND \"P3\";\n/\n"
                    "CREATE PROCEDURE SCOTT.BROKEN IS\nBEGIN\n  BROKEN('it''s;\nEND;\n/");
    const auto copy = [&](const char* source) {
        return BuildDuplicateDefinition(Database, {.Kind = CollectionKind::Procedures,
                                                   .SourceFullName = QString("SCOTT.") + source,
                                                   .NewName = "P4",
                                                   .NewSchema = "SCOTT"});
    };
    EXPECT_EQ(copy("P3"),
              "CREATE PROCEDURE SCOTT.P4 IS\nBEGIN\n  INSERT INTO P3_LOG VALUES ('P3', 3); /* P3 */ P4; -- P3\n"
              "  X := P4.Y + 3P3 || q'[it's P3]' || Nq'{P3's}' || q'!P3!';\nEND P4;\r\n/");
    // The server keeps the source of a unit that does not compile, and a literal may be left open to its end.
    const QString broken = copy("BROKEN");
    // The doubled quote in 'it''s closes nothing, so the literal runs on through END. The name in
    // front of it must still be replaced.
    EXPECT_TRUE(broken.startsWith("CREATE PROCEDURE SCOTT.P4 IS\nBEGIN\n  P4('it''s;\nEND;")) << broken;
    EXPECT_THAT([&] { BuildDuplicateDefinition(Database, {.SourceFullName = "SCOTT.NOTHING"}); },
                testing::ThrowsMessage<EError>(testing::Eq("Object 'SCOTT.NOTHING' not found in database 'ORCL'")));
}

} // namespace
} // namespace quillon::test
