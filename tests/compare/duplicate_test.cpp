#include "metadata/database/database.h"
#include "metadata/extract/ora_extract.h"
#include "metadata/tables/table.h"
#include "shell/support/shell_test.h"
#include "sqleditor/script/ora_script.h"

namespace quillon::test {
namespace {

class Duplicate : public TShellTest {
protected:
    /// Runs the script on the database's session and answers the errors.
    static QStringList Run(TOraDatabase& database, const QString& script)
    {
        QStringList errors;
        TOraScript runner(database.GetSession());
        runner.OnError = [&](const TStatementPtr&, bool& stop, const std::exception& error) {
            errors += QString::fromUtf8(error.what());
            stop = false;
        };
        runner.Run(TScriptSource::FromText(script));
        database.GetSession().Commit();
        return errors;
    }
};

TEST_F(Duplicate, TableBesideItselfKeepsTheChosenSubObjectsAndCopiesItsRows)
{
    TDuplicateRequest request;
    request.SourceFullName = "SCOTT.EMP";
    request.NewName = "EMP_NEW";
    request.NewSchema = "SCOTT";
    request.IndexRenames = {{"EMP_ENAME_IX", "IX_COPY"}};
    request.ConstraintRenames = {{"PK_EMP", "PK_EMP_NEW"}, {"FK_DEPTNO", "FK_DEPTNO_NEW"}};
    request.CopyData = true;
    const QString script = BuildDuplicateDefinition(Database, request);
    EXPECT_FALSE(script.contains("TRIGGER")) << script;
    EXPECT_TRUE(script.contains("CONSTRAINT PK_EMP_NEW")) << script;
    EXPECT_TRUE(script.contains("INDEX SCOTT.IX_COPY ON")) << script;
    EXPECT_TRUE(script.endsWith("INSERT INTO SCOTT.EMP_NEW\r\nSELECT * FROM SCOTT.EMP;\r\nCOMMIT;")) << script;
    // The source stays as it was.
    EXPECT_EQ(Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetName(), "EMP");

    EXPECT_EQ(Run(Database, script), QStringList());
    EXPECT_EQ(Sandbox.Rows("SELECT * FROM SCOTT.EMP_NEW ORDER BY 1"),
              Sandbox.Rows("SELECT * FROM SCOTT.EMP ORDER BY 1"));
    EXPECT_EQ(Sandbox.Column("SELECT TRIGGER_NAME FROM DBA_TRIGGERS WHERE TABLE_NAME = 'EMP_NEW'", "SYS"),
              QStringList());
    EXPECT_EQ(Sandbox.Column("SELECT INDEX_NAME FROM DBA_INDEXES WHERE TABLE_NAME = 'EMP_NEW' ORDER BY 1", "SYS"),
              (QStringList{"IX_COPY", "PK_EMP_NEW"}));
}

TEST_F(Duplicate, TableToAnotherDatabaseBringsItsRowsAsInserts)
{
    TSandboxDatabase targetSandbox("ORCL2");
    targetSandbox.Execute("DROP TABLE SCOTT.DEPT CASCADE CONSTRAINTS", "SYS");
    TOraDatabase& target = Register("ORCL2", targetSandbox);
    TDuplicateRequest request;
    request.SourceFullName = "SCOTT.DEPT";
    request.NewName = "DEPT";
    request.NewSchema = "SCOTT";
    request.ConstraintRenames = {{"PK_DEPT", "PK_DEPT"}};
    request.CopyData = true;
    request.SameDatabase = false;
    const QString script = BuildDuplicateDefinition(Database, request);
    EXPECT_EQ(script.count("INSERT INTO SCOTT.DEPT("), 4) << script;
    target.ConnectOrThrow();
    EXPECT_EQ(Run(target, script), QStringList());
    EXPECT_EQ(targetSandbox.Rows("SELECT * FROM SCOTT.DEPT ORDER BY 1"),
              Sandbox.Rows("SELECT * FROM SCOTT.DEPT ORDER BY 1"));
}

TEST_F(Duplicate, ViewAndPackageIntoAnotherSchema)
{
    // A view that names its tables without their schema would not find them in another one.
    Sandbox.Execute("CREATE VIEW SCOTT.EMP_NAMES AS SELECT ENAME FROM SCOTT.EMP");
    for (const auto& [kind, name] :
         {std::pair{CollectionKind::Views, "EMP_NAMES"}, {CollectionKind::Packages, "EMP_ADMIN"}}) {
        TDuplicateRequest request;
        request.Kind = kind;
        request.SourceFullName = QString("SCOTT.") + name;
        request.NewName = name;
        request.NewSchema = "HR";
        const QString script = BuildDuplicateDefinition(Database, request);
        EXPECT_TRUE(script.contains(QString("HR.") + name)) << script;
        EXPECT_EQ(Run(Database, script), QStringList()) << script;
    }
    EXPECT_EQ(Sandbox.Column("SELECT OBJECT_TYPE FROM DBA_OBJECTS WHERE OWNER = 'HR' AND OBJECT_NAME IN "
                             "('EMP_NAMES', 'EMP_ADMIN') ORDER BY 1",
                             "SYS"),
              (QStringList{"PACKAGE", "VIEW"}));
}

TEST_F(Duplicate, RenamesAUnitOnlyWhereItsNameStandsWhole)
{
    Sandbox.Execute(
        "CREATE TABLE SCOTT.P3_LOG (NAME VARCHAR2(10), N NUMBER);\n"
        "CREATE PROCEDURE SCOTT.P3 IS\nBEGIN\n  INSERT INTO SCOTT.P3_LOG VALUES ('P3', 3); -- P3\nEND P3;\n/");
    TDuplicateRequest request;
    request.Kind = CollectionKind::Procedures;
    request.SourceFullName = "SCOTT.P3";
    request.NewName = "P3_NEW";
    request.NewSchema = "SCOTT";
    const QString script = BuildDuplicateDefinition(Database, request);
    EXPECT_TRUE(script.startsWith("CREATE PROCEDURE SCOTT.P3_NEW IS")) << script;
    EXPECT_TRUE(script.contains("INSERT INTO SCOTT.P3_LOG VALUES ('P3', 3); -- P3")) << script;
    EXPECT_TRUE(script.contains("END P3_NEW;")) << script;
    EXPECT_THROW(BuildDuplicateDefinition(Database, {.SourceFullName = "SCOTT.NOTHING"}), EError);
}

} // namespace
} // namespace quillon::test
