#include "metadata/external/database_link.h"
#include "metadata/external/library.h"
#include "metadata/java/java.h"
#include "metadata/operators/index_type.h"
#include "metadata/operators/operator.h"
#include "metadata/support/metadata_test.h"

namespace quillon::test {
namespace {

using testing::Not;
using Extensions = TMetadataTest;

TEST_F(Extensions, WriteAnOperatorWithItsBindingsAndDropOneByForce)
{
    TOraOperator& resembles = *Database.Get<TOraOperators>().FindItem("RESEMBLES", "SYSTEM");
    EXPECT_EQ(resembles.GetCreateDDL(), "CREATE OPERATOR SYSTEM.RESEMBLES\r\n  BINDING\r\n"
                                        "  (VARCHAR2, NUMBER) RETURN NUMBER\r\n  USING SYSTEM.TEXT_DISTANCE,\r\n"
                                        "  (DATE) RETURN NUMBER\r\n  USING SYSTEM.DATE_DISTANCE;\r\n\r\n"
                                        "COMMENT ON OPERATOR SYSTEM.RESEMBLES IS 'How alike two values are';");
    TOraOperatorBinding& byDate = resembles.GetBindings()[1];
    byDate.Force = byDate.ToDrop = true;
    EXPECT_EQ(resembles.BuildAlterDDL(), "ALTER OPERATOR SYSTEM.RESEMBLES\r\n  DROP BINDING (DATE)FORCE;");
    // The definition is that of the operator once the binding is gone.
    EXPECT_THAT(resembles.GetCreateDDL(),
                testing::AllOf(Contains("  (VARCHAR2, NUMBER) RETURN NUMBER\r\n  USING SYSTEM.TEXT_DISTANCE;"),
                               testing::Not(Contains("(DATE)"))));
    byDate.ImplementationKind = BindingImplementation::IndexContext;
    byDate.ImplementationTypeSchema = "HR";
    byDate.ImplementationType = "TEXT_IDX_T";
    EXPECT_EQ(byDate.GetImplementationText(), "WITH INDEX CONTEXT, SCAN CONTEXT HR.TEXT_IDX_T ");
    // An ancillary binding names every binding of its primary operator.
    byDate.ImplementationKind = BindingImplementation::Ancillary;
    byDate.PrimaryOperator = "SYSTEM.RESEMBLES";
    EXPECT_EQ(byDate.GetImplementationText(), "ANCILLARY TO\r\n    SYSTEM.RESEMBLES (VARCHAR2, NUMBER), \r\n"
                                              "    SYSTEM.RESEMBLES (DATE)");
    byDate.PrimaryOperator = "SYSTEM.NO_SUCH_OPERATOR";
    EXPECT_EQ(byDate.GetImplementationText(), "");

    ReconnectTo("10.1");
    Database.Get<TOraOperators>().EnsureRefreshed();
    EXPECT_THAT(Database.Get<TOraOperators>().FindItem("RESEMBLES", "SYSTEM")->GetCreateDDL(),
                testing::Not(Contains("COMMENT ON")));
    EXPECT_THAT(Database.Get<TOraIndexTypes>().EnsureRefreshed().FindItem("FUZZY", "SYSTEM")->GetCreateDDL(),
                Contains("FOR\r\n  SYSTEM.RESEMBLES (VARCHAR2, NUMBER)\r\n  USING SYSTEM.FUZZY_IMPL;"));
    EXPECT_EQ(Sandbox.Count("operator_comments"), 0);
    EXPECT_EQ(Sandbox.Count("indextype_comments"), 0);
}

TEST_F(Extensions, AddABindingBeforeDroppingTheLastOnesOfAnOperator)
{
    // Dropping one of two bindings comes first; dropping them all must wait for the new one.
    for (const bool dropAll : {false, true}) {
        Reconnect();
        TOraOperator& resembles = *Database.Get<TOraOperators>().FindItem("RESEMBLES", "SYSTEM");
        TOraOperatorBinding& added = resembles.GetBindings().AddNewItem("3");
        added.GetProperties().ArgumentTypes = QStringList{"NUMBER"};
        added.ReturnType = "NUMBER";
        added.FunctionName = "SYSTEM.NUM_DISTANCE";
        resembles.GetBindings()[1].ToDrop = true;
        resembles.GetBindings()[0].ToDrop = dropAll;
        const QString alter = resembles.BuildAlterDDL();
        const qsizetype add = alter.indexOf("ADD BINDING (NUMBER)");
        const qsizetype drop = alter.indexOf("DROP BINDING (DATE)");
        ASSERT_GE(add, 0) << alter.toStdString();
        ASSERT_GE(drop, 0) << alter.toStdString();
        EXPECT_EQ(add < drop, dropAll) << alter.toStdString();
        EXPECT_EQ(alter.contains("DROP BINDING (VARCHAR2, NUMBER)"), dropAll) << alter.toStdString();
    }
}

TEST_F(Extensions, ComeBackToTheirFirstCommentAfterSeveralEdits)
{
    TOraOperator& resembles = *Database.Get<TOraOperators>().FindItem("RESEMBLES", "SYSTEM");
    resembles.SetComment("first");
    resembles.SetComment("second");
    EXPECT_EQ(resembles.BuildAlterDDL(), "COMMENT ON OPERATOR SYSTEM.RESEMBLES IS 'second';");
    resembles.DiscardChanges();
    EXPECT_EQ(resembles.GetComment(), "How alike two values are");
    EXPECT_FALSE(resembles.HasModifications());
}

TEST_F(Extensions, ReadTheCommentsOfAllOperatorsInOneQuery)
{
    TOraOperators& operators = Database.Get<TOraOperators>();
    operators.EnsureRefreshed();
    Sandbox.ClearJournal();
    for (TOraOperator& one : operators)
        one.GetCreateDDL();
    EXPECT_EQ(Sandbox.Count("OPERATOR_COMMENTS"), 0);
    EXPECT_EQ(operators.FindItem("RESEMBLES", "SYSTEM")->GetComment(), "How alike two values are");
    // The views of the comments of operators and index types came with release 10.2.
    Sandbox.Execute("COMMENT ON INDEXTYPE SYSTEM.FUZZY IS 'Near'");
    for (const auto& [release, read] : {std::pair{"10.1", false}, {"10.2", true}}) {
        ReconnectTo(release);
        EXPECT_EQ(Database.Get<TOraOperators>().FindItem("RESEMBLES", "SYSTEM")->GetComment().isEmpty(), !read)
            << release;
        EXPECT_EQ(Database.Get<TOraIndexTypes>().FindItem("FUZZY", "SYSTEM")->GetComment(), read ? "Near" : "")
            << release;
    }
}

TEST_F(Extensions, WriteAnIndexTypeWithEveryOperatorItSupports)
{
    Sandbox.Execute("INSERT INTO DBA_INDEXTYPE_OPERATORS VALUES ('SYSTEM', 'FUZZY', 'SYSTEM', 'RESEMBLES', 2)");
    EXPECT_EQ(Database.Get<TOraIndexTypes>().EnsureRefreshed().FindItem("FUZZY", "SYSTEM")->GetCreateDDL(),
              "CREATE INDEXTYPE SYSTEM.FUZZY FOR\r\n  SYSTEM.RESEMBLES (VARCHAR2, NUMBER),\r\n"
              "  SYSTEM.RESEMBLES (DATE)\r\n  USING SYSTEM.FUZZY_IMPL;");
}

TEST_F(Extensions, ReadABindingThatReturnsATypeOfAnotherSchemaThroughAnIndexContext)
{
    Sandbox.Execute("UPDATE DBA_OPBINDINGS SET RETURN_SCHEMA = 'HR', RETURN_TYPE = 'DIST_T', "
                    "IMPLEMENTATION_TYPE_SCHEMA = 'HR', IMPLEMENTATION_TYPE = 'TEXT_IDX_T' WHERE BINDING# = 2");
    EXPECT_THAT(Database.Get<TOraOperators>().FindItem("RESEMBLES", "SYSTEM")->GetCreateDDL(),
                Contains("  (DATE) RETURN HR.DIST_T\r\n  WITH INDEX CONTEXT, SCAN CONTEXT HR.TEXT_IDX_T \r\n"
                         "  USING SYSTEM.DATE_DISTANCE;"));
}

TEST_F(Extensions, DropAnIndexTypeByForceOnlyWhenAsked)
{
    TOraIndexType& type = *Database.Get<TOraIndexTypes>().FindItem("FUZZY", "SYSTEM");
    EXPECT_EQ(type.GetDropDDL(), "DROP INDEXTYPE SYSTEM.FUZZY;");
    type.Force = true;
    EXPECT_EQ(type.GetDropDDL(), "DROP INDEXTYPE SYSTEM.FUZZY FORCE;");
}

TEST_F(Extensions, ReadTheDependenciesOfAnOperatorOnlyFrom10g)
{
    for (const auto& [version, read] : {std::pair{"9.2", false}, {"10.0", true}}) {
        ReconnectTo(version);
        Database.Get<TOraOperators>().FindItem("RESEMBLES", "SYSTEM")->GetDependencies();
        EXPECT_EQ(Sandbox.Count("_DEPENDENCIES") > 0, read) << version;
        // An index type's are read on every server.
        Database.Get<TOraIndexTypes>().FindItem("FUZZY", "SYSTEM")->GetDependencies();
        EXPECT_GT(Sandbox.Count("_DEPENDENCIES"), 0) << version;
    }
}

TEST_F(Extensions, WriteALibraryWithItsAgentAndReplaceItWhenItsFileChanges)
{
    TOraLibrary& library = Database.Get<TOraLibraries>().EnsureRefreshed().AddNewItem("EXTLIB", "HR");
    library.FileSpec = "/u01/lib/ext.so";
    EXPECT_EQ(library.BuildAlterDDL(), "CREATE LIBRARY HR.EXTLIB\r\n  AS '/u01/lib/ext.so';");
    library.Agent = "AGENT_LINK";
    EXPECT_EQ(library.BuildAlterDDL(), "CREATE LIBRARY HR.EXTLIB\r\n  AS '/u01/lib/ext.so' AGENT 'AGENT_LINK';");
    TOraLibrary& loaded = Database.Get<TOraLibraries>()[0];
    loaded.FileSpec = "/usr/lib/libm.so.6";
    EXPECT_EQ(loaded.BuildAlterDDL(), "CREATE OR REPLACE LIBRARY SYSTEM.MATH_LIB\r\n  AS '/usr/lib/libm.so.6';");
}

TEST_F(Extensions, WriteASharedLinksCredentialsOnlyWhenBothAreGiven)
{
    TOraDatabaseLink& link = Database.Get<TOraDatabaseLinks>().EnsureRefreshed().AddNewItem("HQ", "SCOTT");
    link.ConnectKind = LinkConnectKind::ConnectedUser;
    link.Shared = true;
    link.AuthUser = "LINKER";
    link.AuthPassword = "secret";
    link.Host = "HQDB";
    EXPECT_EQ(link.BuildAlterDDL(), "CREATE SHARED DATABASE LINK HQ\r\n  AUTHENTICATED BY LINKER IDENTIFIED BY "
                                    "\"secret\"\r\n  USING 'HQDB';");
    link.AuthPassword = "";
    EXPECT_EQ(link.BuildAlterDDL(), "CREATE SHARED DATABASE LINK HQ\r\n  USING 'HQDB';");
    link.ConnectKind = LinkConnectKind::CurrentUser;
    EXPECT_EQ(link.BuildAlterDDL(), "CREATE SHARED DATABASE LINK HQ\r\n  CONNECT TO CURRENT_USER\r\n  USING 'HQDB';");
    link.Public = true;
    EXPECT_EQ(link.GetDropDDL(), "DROP PUBLIC DATABASE LINK HQ;");
}

TEST_F(Extensions, WriteJavaWithItsFlagsAndCompileAClassWithItsResolver)
{
    TOraJavaSource& source = Database.Get<TOraJavaSources>().EnsureRefreshed().AddNewItem("Hi", "SYSTEM");
    source.AndCompile = true;
    source.Force = false;
    source.GetProperties().Source = "public class Hi { String s = \"a;\r\n\r\n\r\nb\"; }";
    EXPECT_EQ(source.BuildAlterDDL(), "CREATE AND COMPILE NOFORCE JAVA SOURCE NAMED SYSTEM.Hi\r\n  AS\r\n"
                                      "public class Hi { String s = \"a;\r\n\r\n\r\nb\"; }\r\n/");
    TOraJavaSource& hello = Database.Get<TOraJavaSources>()[0];
    hello.GetProperties().Source = "class Hello {}";
    EXPECT_EQ(hello.BuildAlterDDL(),
              "CREATE OR REPLACE JAVA SOURCE NAMED SYSTEM.\"Hello\"\r\n  AS\r\nclass Hello {}\r\n/");

    auto& compiled = static_cast<TOraJavaClass&>(Database.Get<TOraJavaClasses>().EnsureRefreshed()[0]);
    compiled.GetProperties().Resolver = "((* PUBLIC))";
    EXPECT_EQ(compiled.GetCompileScript(),
              "ALTER JAVA CLASS SYSTEM.\"Hello\"\r\n  RESOLVER ((* PUBLIC))\r\n  COMPILE;\r\n");

    // A resource is loaded, never compiled.
    TOraJavaObject& resource = Database.Get<TOraJavaResources>().EnsureRefreshed()[0];
    resource.AndCompile = true;
    EXPECT_THAT(resource.GetCreateDDL().toStdString(), Not(testing::HasSubstr("COMPILE")));

    // Before 10g the server gives the source lines without their line breaks.
    ReconnectTo("9.2");
    EXPECT_EQ(*Database.Get<TOraJavaSources>().EnsureRefreshed()[0].GetProperties().Source,
              "public class Hello {\n\r\n  public static String greet() { return \"Hello; world\"; }\n\r\n}\r\n");
    ReconnectTo("10.0");
    EXPECT_EQ(*Database.Get<TOraJavaSources>().EnsureRefreshed()[0].GetProperties().Source,
              "public class Hello {\n  public static String greet() { return \"Hello; world\"; }\n}");
}

} // namespace
} // namespace quillon::test
