/*
 * Checks how procedures, functions, packages and types are read from the dictionary, scripted,
 * altered and compiled. Units are created in Sandbox with SQL, looked up in Database by name and
 * schema, and compared with the text of GetCreateDDL or BuildAlterDDL; for stored code that text
 * is the source with the schema put in. Names are looked up in capitals, since the server stores
 * unquoted names that way. Where rows are changed behind a loaded unit, Reconnect or ReconnectTo
 * comes before the next check, and some tests repeat it after a bulk load.
 */
#include "metadata/dependencies/dependencies.h"
#include "metadata/support/metadata_test.h"
#include "metadata/types/array_type.h"
#include "metadata/types/object_type.h"
#include "metadata/units/package.h"
#include "metadata/units/routine.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;
using ProgramUnits = TMetadataTest;

TEST_F(ProgramUnits, AreScriptedFromTheirSource)
{
    Sandbox.Execute("create procedure p is begin null; end;\n/\n");
    // On this release the roles granted to code must not even be asked for, which the count of
    // statements naming CODE_ROLE_PRIVS checks below.
    ReconnectTo("11.2");
    TOraProcedure& procedure = *Database.Get<TOraProcedures>().FindItem("P", "SCOTT");
    EXPECT_EQ(procedure.GetCreateDDL().simplified(), "CREATE procedure SCOTT.p is begin null; end; /");
    EXPECT_EQ(Sandbox.Count("CODE_ROLE_PRIVS"), 0);
    EXPECT_EQ(procedure.GetDropDDL(), "DROP PROCEDURE SCOTT.P\r\n/\r\n");
    // The source is given without a schema and with a comment after its end. The script adds the
    // schema before the name, keeps the comment, and must not put a second semicolon behind it.
    procedure.GetProperties().SetSource("procedure p is begin commit; end; /* done */");
    EXPECT_EQ(procedure.BuildAlterDDL().simplified(),
              "CREATE OR REPLACE procedure SCOTT.p is begin commit; end; /* done */ /");
    procedure.ApplyChanges();
    EXPECT_THAT(Sandbox.Value("SELECT TEXT FROM DBA_SOURCE WHERE NAME = 'P'"), Contains("commit"));
}

TEST_F(ProgramUnits, EndTheirSourceOnceWhateverItEndsWith)
{
    Sandbox.Execute("create procedure p is begin null; end;\n/\n");
    // Wrapped code has no end of its own that the server would take, so it gets none.
    const std::pair<const char*, const char*> cases[] = {
        {"procedure p is begin null; end", "CREATE procedure SCOTT.p is begin null; end; /"},
        {"procedure p is begin null; end;", "CREATE procedure SCOTT.p is begin null; end; /"},
        {"procedure p wrapped\na000000\n1f\nabcd", "CREATE procedure SCOTT.p wrapped a000000 1f abcd /"},
    };
    for (const auto& [source, written] : cases) {
        Sandbox.Execute(Format("UPDATE DBA_SOURCE SET TEXT = '%s' WHERE NAME = 'P'", source));
        Reconnect();
        EXPECT_EQ(Database.Get<TOraProcedures>().FindItem("P", "SCOTT")->GetCreateDDL().simplified(), written)
            << source;
    }
}

TEST_F(ProgramUnits, ShowTheSourceOfAnEvolvedTypeOnce)
{
    // Each earlier version of an evolved type is a dictionary object of its own name and kind.
    Sandbox.Execute("CREATE TYPE T_EVOLVED AS OBJECT (N NUMBER);\n/\n");
    // The row shares owner, name and kind with the type itself and differs in SUBOBJECT_NAME. If
    // the source were matched to objects by name and kind alone, it would be found twice and its
    // lines would be doubled.
    Sandbox.Execute("INSERT INTO DBA_OBJECTS (OWNER, OBJECT_NAME, SUBOBJECT_NAME, OBJECT_TYPE, OBJECT_ID, STATUS, "
                    "GENERATED) VALUES ('SCOTT', 'T_EVOLVED', '$VSN_1', 'TYPE', 99001, 'VALID', 'N')");
    for (const bool inBulk : {false, true}) {
        Reconnect();
        TOraObjectTypes& types = Database.Get<TOraObjectTypes>();
        if (inBulk)
            types.EnsureRefreshed();
        EXPECT_EQ(types.FindItem("T_EVOLVED", "SCOTT")->GetCreateDDL().simplified(),
                  "CREATE TYPE SCOTT.T_EVOLVED AS OBJECT (N NUMBER); /")
            << (inBulk ? "in bulk" : "alone");
    }
}

TEST(SourceComparison, DisregardsOnlyMeaninglessWhiteSpace)
{
    // White space between symbols does not count, nor do line breaks outside a comment or blanks
    // at a line's end. Inside a comment, a run of blanks equals a single one.
    EXPECT_TRUE(IsSameSource("x := f(1,2); -- a  b\n", "x:=f( 1,\r\n 2 );  -- a b"));
    // In these pairs white space carries meaning: inside a string or a quoted name, between two
    // words, at the line break that ends a comment (in "-- a b" the b is no longer code), and
    // inside the := sign. The last pair has no blanks at all; it makes sure that letters beyond
    // ASCII are told apart.
    for (const auto& [left, right] : {std::pair("x := 'a b'", "x := 'ab'"),
                                      {"ENDIF", "END IF"},
                                      {"\"a b\"", "\"a  b\""},
                                      {"-- a\nb", "-- a b"},
                                      {"x := 1", "x : = 1"},
                                      {"'é'", "'ж'"}})
        EXPECT_FALSE(IsSameSource(left, right)) << left;
}

TEST_F(ProgramUnits, RevokeRemovedRolesBeforeTheyAreCreatedAgain)
{
    Sandbox.Execute("create procedure p is begin null; end;\n/\n"
                    "INSERT INTO DBA_CODE_ROLE_PRIVS VALUES ('SCOTT', 'P', 'PROCEDURE', 'R1');");
    TOraProcedure& procedure = *Database.Get<TOraProcedures>().FindItem("P", "SCOTT");
    // R1 was loaded and R2 is new, so one role is to be revoked and one granted. While the source
    // is unchanged, the grant comes first.
    procedure.GetProperties().CodeRoles = QStringList{"R2"};
    EXPECT_THAT(ScriptLines(procedure.BuildAlterDDL()),
                ElementsAre("GRANT R2 TO PROCEDURE SCOTT.P;", "REVOKE R1 FROM PROCEDURE SCOTT.P;", "/"));
    // With a changed source the unit is created again between the two: the role no longer wanted
    // is revoked before that, and the new one is granted after it.
    procedure.GetProperties().SetSource("procedure p is begin commit; end;");
    EXPECT_EQ(procedure.BuildAlterDDL().simplified(),
              "REVOKE R1 FROM PROCEDURE SCOTT.P; CREATE OR REPLACE procedure SCOTT.p is begin commit; end; / "
              "GRANT R2 TO PROCEDURE SCOTT.P; /");
}

TEST_F(ProgramUnits, KeepTheArgumentsOfNamesakesApart)
{
    // Both schemas get a package of this name, with a different first argument filled in for %1.
    // RUN exists twice and F once in it, and a separate function F is created beside it.
    const QString package = "create package k as procedure run(%1 number); procedure run(b date, c out char); "
                            "function f(z number) return date; end;\n/\n";
    Sandbox.Execute(package.arg("a") + "create function f(x out char) return number is begin return 1; end;\n/\n");
    Sandbox.Execute(package.arg("other"), "HR");
    TOraPackage& k = *Database.Get<TOraPackages>().FindItem("K", "SCOTT");
    ASSERT_EQ(k.GetProcedures().Count(), 2);
    // Overloads are counted from 1, and -1 finds a routine that has no overload. The name A, and
    // not OTHER, shows that the arguments come from the package in SCOTT and not from its namesake
    // in HR.
    EXPECT_THAT(k.GetProcedures().FindOverload("RUN", 1)->GetArguments().GetNameList(), ElementsAre("A"));
    EXPECT_TRUE(k.GetProcedures().FindOverload("RUN", 2)->GetArguments()[1].IsOut);
    ASSERT_NE(k.GetFunctions().FindOverload("F", -1), nullptr);
    EXPECT_THAT(k.GetFunctions().FindOverload("F", -1)->GetArguments().GetNameList(), ElementsAre("Z"));

    // This is the function outside the package. It must have its own argument X and return NUMBER,
    // not the Z and the DATE of K.F. It is checked after a bulk load and again after a refresh of
    // its own.
    TOraFunction& f = *Database.Get<TOraFunctions>().EnsureRefreshed().FindItem("F", "SCOTT");
    EXPECT_EQ(f.GetArgumentNamesText(), "X");
    EXPECT_EQ(*f.GetProperties().ReturnType, "NUMBER");
    f.Refresh();
    EXPECT_EQ(*f.GetProperties().ReturnType, "NUMBER");
    // The return value comes first in the list, as an OUT entry without a name.
    EXPECT_EQ(f.GetArgumentsText(), "OUT NUMBER,\r\n  X OUT CHAR");
}

TEST_F(ProgramUnits, ListTheirArgumentsWithModeTypeAndDefault)
{
    Sandbox.Execute("create procedure q(a number default 5, b in out varchar2, c out date) is begin null; end;\n/\n");
    TOraProcedure& procedure = *Database.Get<TOraProcedures>().FindItem("Q", "SCOTT");
    EXPECT_EQ(procedure.GetArgumentsText(), "A IN NUMBER,\r\n  B IN/OUT VARCHAR2,\r\n  C OUT DATE");
    // The dictionary leaves an argument's default empty; where it is known, the text holds it.
    procedure.GetArguments()[0].DefaultValue = "5";
    EXPECT_EQ(procedure.GetArgumentsText(), "A IN NUMBER DEFAULT 5,\r\n  B IN/OUT VARCHAR2,\r\n  C OUT DATE");
    EXPECT_EQ(procedure.GetArgumentNamesText(), "A, B, C");
    // Lengths in characters came with release 9.
    for (const auto& [release, read] : {std::pair{"8.1.7", false}, {"9.0", true}}) {
        ReconnectTo(release);
        // Clears the record of statements so that the count below covers this load alone. The text
        // is the same on both releases; only the query for the lengths tells them apart.
        Sandbox.ClearJournal();
        EXPECT_EQ(Database.Get<TOraProcedures>().FindItem("Q", "SCOTT")->GetArgumentsText(),
                  "A IN NUMBER,\r\n  B IN/OUT VARCHAR2,\r\n  C OUT DATE");
        EXPECT_EQ(Sandbox.Journal().filter("PLS_TYPE, CHAR_LENGTH, CHAR_USED FROM SYS.ALL_ARGUMENTS").size(),
                  read ? 1 : 0)
            << release;
    }
}

TEST_F(ProgramUnits, AreFoundByTheTypeWordOfTheirDependencies)
{
    Sandbox.Execute("CREATE TYPE T_ARR AS VARRAY (10) OF VARCHAR2(30);\n/\n"
                    "create package k as procedure run; end;\n/\ncreate package body k as procedure run is begin "
                    "null; end; end;\n/\n");
    // The owner of ADDRESS_T is taken from the item itself, so the expected dependency does not
    // rest on a fixed schema.
    const auto* address = Database.Get<TOraObjectTypes>().FindItem("ADDRESS_T");
    ASSERT_TRUE(address);
    // Object and array types share the word TYPE, so both collections have to be considered for
    // it. A package and its body share their name and differ by the word alone. A dependency with
    // a link lies in another database and gives no item.
    const std::pair<TOraDependency, TOraCollectionItemBase*> cases[] = {
        {{"SCOTT", "T_ARR", "TYPE"}, Database.Get<TOraArrayTypes>().FindItem("T_ARR", "SCOTT")},
        {{address->NameSpace(), "ADDRESS_T", "TYPE"}, Database.Get<TOraObjectTypes>().FindItem("ADDRESS_T")},
        {{"SCOTT", "K", "PACKAGE"}, Database.Get<TOraPackages>().FindItem("K", "SCOTT")},
        {{"SCOTT", "K", "PACKAGE BODY"}, Database.Get<TOraPackageBodies>().FindItem("K", "SCOTT")},
        {{"SCOTT", "K", "PACKAGE", "REMOTE.LINK"}, nullptr},
    };
    for (const auto& [dependency, item] : cases) {
        EXPECT_EQ(dependency.FindMetaItem(Database), item) << dependency.Type.toStdString();
        // If an expected item were itself missing, null would equal null and the check above would
        // pass. This allows null only for the dependency that has a link.
        EXPECT_TRUE(item || !dependency.LinkName.isEmpty()) << dependency.Type.toStdString();
    }
}

TEST_F(ProgramUnits, ListEachObjectTypeOnceWithItsOwnStateAndNoCollectionTypeAmongThem)
{
    Sandbox.Execute("CREATE TYPE T_ONE AS OBJECT (N NUMBER);\n/\nCREATE TYPE T_TWO AS OBJECT (S VARCHAR2(5));\n/\n"
                    "CREATE TYPE T_LIST AS VARRAY (3) OF NUMBER;\n/\n");
    Reconnect();
    const QStringList names = Database.Get<TOraObjectTypes>().GetNameList("SCOTT");
    EXPECT_EQ(names.count("T_ONE"), 1);
    EXPECT_EQ(names.count("T_TWO"), 1);
    EXPECT_FALSE(names.contains("T_LIST"));
    // A set drops duplicates, so equal sizes mean that no name of the schema is listed twice,
    // whatever other types are there.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(", ").toStdString();
    // Each shows its own state.
    Sandbox.Execute("UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'T_TWO'");
    // The state has to be right after a load of the names alone as well as after a full one. T_ONE
    // must stay valid next to the invalid T_TWO, so the state of one type is not given to another.
    for (const bool inBulk : {false, true}) {
        Reconnect();
        TOraObjectTypes& types = Database.Get<TOraObjectTypes>();
        if (inBulk)
            types.EnsureRefreshed();
        else
            types.EnsureNamesRefreshed();
        EXPECT_TRUE(types.FindItem("T_ONE", "SCOTT")->IsValid) << inBulk;
        EXPECT_FALSE(types.FindItem("T_TWO", "SCOTT")->IsValid) << inBulk;
    }
}

TEST_F(ProgramUnits, IncludeTypes)
{
    Sandbox.Execute("CREATE TYPE T_ARR AS VARRAY (10) OF VARCHAR2(30);\n/\n");
    // An array type is written from its parts, with AS on a line of its own, and not from stored
    // source text.
    EXPECT_EQ(Database.Get<TOraArrayTypes>().FindItem("T_ARR", "SCOTT")->GetCreateDDL(),
              "CREATE TYPE SCOTT.T_ARR\r\nAS VARRAY (10) OF VARCHAR2(30)\r\n/\r\n");
    TOraObjectTypeAttributes& attributes = Database.Get<TOraObjectTypes>().FindItem("ADDRESS_T")->GetAttributes();
    EXPECT_THAT(attributes.GetNameList(), ElementsAre("STREET", "CITY"));
    EXPECT_EQ(*attributes[0].Length, 40);
}

TEST_F(ProgramUnits, WriteCollectionTypesFromTheirElements)
{
    TOraArrayTypes& types = Database.Get<TOraArrayTypes>();
    // Each case fills in the properties of a new type named T and gives the exact script expected
    // for them. Cases that leave the kind of collection alone come out as a VARRAY.
    const struct {
        const char* name;
        std::function<void(TOraArrayType&, TOraArrayTypeProperties&)> set;
        const char* written;
    } cases[] = {
        {"a nested table of another schema's type",
         [](TOraArrayType& type, TOraArrayTypeProperties& p) {
             type.CollectionKind = ArrayTypeKind::NestedTable;
             p.ElemTypeOwner = "HR";
             p.ElemTypeName = "ADDRESS_T";
         },
         "CREATE TYPE SCOTT.T\r\nAS TABLE OF HR.ADDRESS_T\r\n/\r\n"},
        {"references, an identifier and the longer word",
         [](TOraArrayType&, TOraArrayTypeProperties& p) {
             p.ElemTypeOwner = "SCOTT";
             // A type with an owner is written with its schema, after REF where that is set. The
             // other cases name no owner, and their element types stand alone.
             p.ElemTypeName = "ADDRESS_T";
             p.UpperBound = "5";
             p.IsRef = true;
             p.ArrayKind = ArrayWord::VaryingArray;
             p.OID = "19A57209ECB73F91E03400400B40BBE3";
         },
         "CREATE TYPE SCOTT.T\r\nOID '19A57209ECB73F91E03400400B40BBE3'\r\n"
         "AS VARYING ARRAY (5) OF REF SCOTT.ADDRESS_T\r\n/\r\n"},
        {"a built-in number",
         [](TOraArrayType&, TOraArrayTypeProperties& p) {
             p.ElemTypeName = "NUMBER";
             // Precision and scale go behind the name of the type, giving NUMBER(8,2).
             p.Precision = "8";
             p.Scale = "2";
             p.UpperBound = "3";
         },
         "CREATE TYPE SCOTT.T\r\nAS VARRAY (3) OF NUMBER(8,2)\r\n/\r\n"},
        {"a type that the server names with its precision",
         [](TOraArrayType&, TOraArrayTypeProperties& p) {
             // Here the precision is already part of the name, in the middle of it, so the name
             // must be written as it is with nothing added.
             p.ElemTypeName = "TIMESTAMP(3) WITH TIME ZONE";
             p.UpperBound = "4";
         },
         "CREATE TYPE SCOTT.T\r\nAS VARRAY (4) OF TIMESTAMP(3) WITH TIME ZONE\r\n/\r\n"},
    };
    for (const auto& test : cases) {
        TOraArrayType& type = types.AddNewItem("T", "SCOTT");
        test.set(type, type.GetProperties());
        EXPECT_EQ(type.GetCreateDDL(), test.written) << test.name;
        // Each case adds T in SCOTT again, so the one just checked has to go first.
        types.DeleteItem(type.Index(), false);
    }
}

TEST_F(ProgramUnits, ListTheTypesThatAreNeitherObjectsNorCollectionsApart)
{
    Sandbox.Execute("DECLARE OBJECT 'TYPE' SYS.XMLTYPE; "
                    "INSERT INTO DBA_TYPES (OWNER, TYPE_NAME, TYPECODE) VALUES ('SYS', 'XMLTYPE', 'OPAQUE');",
                    "SYS");
    // This collection takes what the other two leave over. ADDRESS_T, which is an object type,
    // must not appear in it, so the opaque type is the one entry.
    TOraTypes& types = Database.Get<TOraTypes>();
    types.EnsureNamesRefreshed();
    QStringList names;
    for (const TOraCollectionItemBase& type : types)
        names += type.NameSpace() + "." + type.GetName();
    EXPECT_THAT(names, ElementsAre("SYS.XMLTYPE"));
}

TEST_F(ProgramUnits, AreCompiledInTheWordsOfTheirKind)
{
    // A body has no kind of its own in ALTER: it is compiled through its package or type, with
    // BODY at the end. The type body also shows that the owner is written as given, here SYSTEM.
    Database.Get<TOraProcedures>().FindItem("RAISE_SALARY", "SCOTT")->Compile();
    Database.Get<TOraPackages>().FindItem("EMP_ADMIN", "SCOTT")->Compile();
    Database.Get<TOraPackageBodies>().FindItem("EMP_ADMIN", "SCOTT")->Compile();
    Database.Get<TOraObjectTypeBodies>().FindItem("ADDRESS_T", "SYSTEM")->Compile();
    EXPECT_THAT(Executed(),
                ElementsAre("ALTER PROCEDURE SCOTT.RAISE_SALARY COMPILE", "ALTER PACKAGE SCOTT.EMP_ADMIN COMPILE",
                            "ALTER PACKAGE SCOTT.EMP_ADMIN COMPILE BODY", "ALTER TYPE SYSTEM.ADDRESS_T COMPILE BODY"));
}

TEST_F(ProgramUnits, GrantTheirRolesOnlyAfterTheFirstReleaseThatReadsThem)
{
    // Release 12.0 has the roles of code, but its definitions leave them out.
    Sandbox.Execute("create procedure p is begin null; end;\n/\n"
                    "INSERT INTO DBA_CODE_ROLE_PRIVS VALUES ('SCOTT', 'P', 'PROCEDURE', 'R1');");
    for (const bool inBulk : {false, true}) {
        // The row is the same for both releases, and the role is read in both. What differs is the
        // script: 12.0 leaves the grant out and 12.1 writes it, whether the procedure was loaded
        // alone or in bulk.
        for (const auto& [release, granted] : {std::pair("12.0", false), {"12.1", true}}) {
            ReconnectTo(release);
            if (inBulk)
                Database.Get<TOraProcedures>().EnsureRefreshed();
            TOraProcedure& procedure = *Database.Get<TOraProcedures>().FindItem("P", "SCOTT");
            EXPECT_THAT(*procedure.GetProperties().CodeRoles, ElementsAre("R1")) << release << inBulk;
            EXPECT_EQ(procedure.GetCreateDDL().contains("GRANT R1 TO PROCEDURE SCOTT.P;"), granted) << release;
        }
    }
}

TEST_F(ProgramUnits, MatchTheNamesOfTheirRolesWhateverTheirCase)
{
    Sandbox.Execute("create procedure p is begin null; end;\n/\n"
                    "INSERT INTO DBA_CODE_ROLE_PRIVS VALUES ('SCOTT', 'P', 'PROCEDURE', 'R1');");
    TOraProcedure& procedure = *Database.Get<TOraProcedures>().FindItem("P", "SCOTT");
    // "r1" is the loaded R1 in another case, so it must be neither revoked nor granted again. R2
    // is the one real difference.
    procedure.GetProperties().CodeRoles = QStringList{"r1", "R2"};
    EXPECT_THAT(ScriptLines(procedure.BuildAlterDDL()), ElementsAre("GRANT R2 TO PROCEDURE SCOTT.P;", "/"));
}

} // namespace
} // namespace quillon::test
