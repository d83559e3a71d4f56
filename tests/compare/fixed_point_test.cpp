/*
 * Checks that comparing two sample Oracle databases finds the right differences and writes a
 * script that removes them. Most tests change one or both sandboxes, compare them through one
 * shared fixture, and look at the script text. Many then run that script on the side that is to
 * change and compare again, where an empty second script proves that nothing was missed or left
 * half done. Other tests compare a few given objects on metadata that an earlier compare has
 * loaded, and read the resulting tree of items and its lists of differing properties. The
 * direction decides which side a script changes, so the same direction has to be used to make a
 * script and to run it.
 */
#include "compare/oracle/ora_compare.h"
#include "foundation/program_info.h"
#include "metadata/clusters/cluster.h"
#include "metadata/constraints/constraint.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "metadata/external/database_link.h"
#include "metadata/indexes/index.h"
#include "metadata/java/java.h"
#include "metadata/materialized_views/materialized_view_log.h"
#include "metadata/schemas/schema.h"
#include "metadata/security/user.h"
#include "metadata/storage/rollback_segment.h"
#include "metadata/storage/tablespace.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "metadata/views/view.h"
#include "platform/registry.h"
#include "platform/support/temporary_registry.h"

namespace quillon::test {
namespace {

/// Two sandbox databases with the same sample: ORCL is the source, ORCL2 the copy that a case changes.
struct TComparedPair {
    /// Both logged on as `user`, or the copy as `targetUser` where it is given.
    explicit TComparedPair(const QString& user = TSandboxDatabase::User, const QString& targetUser = {})
        : Source(Repository.Databases.Add()), Target(Repository.Databases.Add())
    {
        // The plain login has a password of its own, and other logins share one. It is a function
        // because the two sides may log on as different users, so it is asked once for each.
        const auto password = [](const QString& login) {
            return login == TSandboxDatabase::PlainUser ? TSandboxDatabase::PlainPassword : TSandboxDatabase::Password;
        };
        RegisterSandbox(Source, SourceSandbox, user, password(user));
        // Without a login of its own the copy uses the source's, so a test that passes nothing or
        // only `user` gets the same rights on both sides.
        const QString copyUser = targetUser.isEmpty() ? user : targetUser;
        RegisterSandbox(Target, TargetSandbox, copyUser, password(copyUser));
    }

    /// The script of a compare of SCOTT on both sides for a direction (0 changes the target, 1 the source).
    QStringList Compare(int direction, bool dropData = false)
    {
        // The schema list is put on both databases at each compare, not in the constructor, so a
        // test can set `Schemas` after it has made the pair. An empty list switches the
        // restriction off, which means all schemas and not none.
        for (TOraDatabase* database : {&Source, &Target}) {
            database->Disconnect();
            database->SchemasRestrictionList = Schemas;
            database->SchemasRestricted = !Schemas.isEmpty();
            database->ConnectOrThrow();
        }
        // Each call makes a new comparer, so options and items of an earlier compare do not leak
        // into the next one. Only the script outlives the call; a test that needs the items has to
        // make its own comparer.
        TOraDatabaseComparer comparer;
        comparer.SourceDatabase = &Source;
        comparer.TargetDatabase = &Target;
        comparer.Direction = direction;
        comparer.CompareServerTypes = ServerTypes;
        comparer.DropObjectsWithData = dropData;
        // The two branches set different handlers. `OnMatch` is handed on only in the first, so a
        // test that sets it must set `Configure` too, even if to a function that does nothing.
        if (Configure) {
            // A caller that sets the options runs the full compare, which loads and leaves out kind by kind.
            comparer.OnStart = [&](int) { Configure(*comparer.Options()); };
            comparer.OnMatch = OnMatch;
        } else {
            // Here both sides are loaded by the handler itself. The flag is the same one that went
            // into `CompareServerTypes`, so what is loaded and what is compared agree.
            comparer.OnRefresh = [this](TDatabaseComparer&) {
                RefreshCompareDatabase(Source, ServerTypes);
                RefreshCompareDatabase(Target, ServerTypes);
            };
        }
        comparer.Execute();
        return comparer.Script;
    }

    /// Runs a script one statement at a time; answers the statement that failed, with its error.
    QString Run(const QStringList& script, int direction)
    {
        // The database to run on is the one the script was written to change: the copy for 0, the
        // source for 1. A script made with one direction and run with the other would land on the
        // side that already has the wanted state.
        TOraDatabase& database = direction == 0 ? Target : Source;
        for (const QString& statement : script) {
            // A script list also holds blank entries between statements and entries that are just
            // comments, such as the note that a table holds data. For {"DROP TABLE SCOTT.OLD;",
            // "", "CREATE VIEW ..."} the first and third entries are run.
            if (statement.isEmpty() || statement.startsWith("--"))
                continue;
            // An error becomes the returned text, so a test that expects an empty string prints
            // both the statement and its message. The run stops there: earlier statements stay
            // applied and later ones are not tried.
            try {
                database.ExecScript(statement);
            } catch (const std::exception& error) {
                return statement + "\n" + error.what();
            }
        }
        // An empty answer means that each statement ran, or that there was none to run. Tests
        // therefore check separately that a script holds what they expect.
        return {};
    }

    // The order of these members matters. C++ initialises them as declared, whatever the
    // constructor's list says, and `Source` and `Target` are bound to what `Repository` adds, so
    // the repository has to come before them. On the way out the repository goes first, while both
    // sandboxes still exist.
    TSandboxDatabase SourceSandbox{"ORCL"};
    TSandboxDatabase TargetSandbox{"ORCL2"};
    TOraRepository Repository;
    TOraDatabase& Source;
    TOraDatabase& Target;
    // False leaves out the kinds that belong to the server and not to a schema, such as users,
    // roles, profiles and tablespaces. It is read anew in each `Compare`.
    bool ServerTypes = false;
    // Limits both sides to these schemas; a test that works in HR as well has to name it here or
    // clear the list.
    QStringList Schemas{"SCOTT"};
    /// Sets the run's options once they are made.
    std::function<void(TgvnCompareOptions&)> Configure;
    // Decides which object of the other side an object is paired with. It has an effect only
    // together with `Configure`.
    TMatchHandler OnMatch;
};

/// Runs `comparer` over one object of each side alone, in a direction (0 changes the target, 1 the source).
void ComparePairOnly(TOraDatabaseComparer& comparer, TComparedPair& pair, TMetaNamedItem* source,
                     TMetaNamedItem* target, int direction)
{
    // No refresh handler is set here, and the objects passed in come from loaded metadata, so the
    // tests first call `pair.Compare`, even where they throw its script away.
    comparer.SourceDatabase = &pair.Source;
    comparer.TargetDatabase = &pair.Target;
    comparer.Direction = direction;
    comparer.ComparePairs = true;
    // The two lists are matched by position and must be of one length; lists of different lengths
    // pair nothing.
    comparer.PairSourceObjects = {source};
    comparer.PairTargetObjects = {target};
    comparer.Execute();
}

/// The item of a kind that a compare lists as the one object of its collection, or null where it lists none so.
TgvnCompareItem* OnlyItemOfKind(TOraDatabaseComparer& comparer, int objectType)
{
    // Asks for exactly one object in the collection, so a kind with two or more gives null just as
    // a missing kind does. If two collections of the kind held one object each, the later one
    // would be returned.
    TgvnCompareItem* item = nullptr;
    for (const auto& collection : *comparer.DatabaseItem()->SubCollections()) {
        if (collection->ObjectType == objectType && collection->Count() == 1)
            item = &collection->Item(0);
    }
    return item;
}

/// A compare of the given objects alone, with the pair of the kind, found among the root's collections or those of
/// the pair of `owner`'s kind.
struct TGivenPair {
    // With no `ownerType` the item is sought among the root's collections. With one, the search
    // takes two steps: for type 53, owner type 2 and "BONUS_KEY" it first finds the pair of tables
    // and then, below it, the constraint whose target side has that name.
    TGivenPair(TComparedPair& pair, TMetaNamedItem* source, TMetaNamedItem* target, int type, int ownerType = 0,
               const QString& subName = {})
    {
        // A constructor cannot use the ASSERT macros of GoogleTest, as they return from a void
        // function. A null object is recorded as a failure here and the constructor goes on.
        EXPECT_TRUE(source && target);
        ComparePairOnly(Comparer, pair, source, target, 0);
        // The owner is taken without a name, which is enough because only one pair was given to
        // the compare.
        Item = Find(*Comparer.DatabaseItem()->SubCollections(), ownerType ? ownerType : type);
        if (Item && ownerType)
            Item = Find(*Item->SubCollections(), type, subName);
    }

    // An empty name takes the first item of the kind. A name is checked against side 1, the
    // target, so an object that exists only in the source is not found by name, and a pair whose
    // names differ has to be asked for by the target's.
    static TgvnCompareItem* Find(const TgvnCompareCollectionsList& collections, int type, const QString& name = {})
    {
        for (const auto& collection : collections) {
            // The kind is tested in the loop's condition, so a collection of another kind is left
            // at once, and the search goes on through later collections of the same kind.
            for (int index = 0; collection->ObjectType == type && index < collection->Count(); ++index) {
                TgvnCompareItem& item = collection->Item(index);
                if (name.isEmpty() || (item.NamedObject(1) && item.NamedObject(1)->GetName() == name))
                    return &item;
            }
        }
        return nullptr;
    }

    // Tells whether the compare listed the property as different. It is also false where no item
    // was found, so a false answer means equality only once `Item` is known to be set.
    bool Differs(int property) const
    {
        return Item && std::find(Item->DiffIds.begin(), Item->DiffIds.end(), property) != Item->DiffIds.end();
    }

    // `Item` points into the tree that this comparer holds, so it may be used only as long as this
    // object lives.
    TOraDatabaseComparer Comparer;
    TgvnCompareItem* Item = nullptr;
};

// Four rounds: two logins, each with the schemas named and with no restriction. HR.PAYROLL differs
// in the argument of its procedure, so the first script must contain the package, and after it has
// run the second compare must be empty for that login and schema list.
TEST(SchemaCompare, EverySchemaComparesToAFixedPointWhateverTheLogin)
{
    // A package of another schema that differs, with all schemas named and with none restricted.
    const QStringList named{"SYS", "SYSTEM", "SCOTT", "HR", "BLANK"};
    for (const char* user : {TSandboxDatabase::User, TSandboxDatabase::PlainUser}) {
        for (const QStringList& schemas : {named, QStringList()}) {
            SCOPED_TRACE(QString("%1, %2").arg(user, schemas.join(",")).toStdString());
            TComparedPair pair(user);
            pair.SourceSandbox.Execute("CREATE PACKAGE HR.PAYROLL AS\n  PROCEDURE RUN;\nEND;", "HR");
            pair.TargetSandbox.Execute("CREATE PACKAGE HR.PAYROLL AS\n  PROCEDURE RUN(N NUMBER);\nEND;", "HR");
            pair.Schemas = schemas;
            pair.ServerTypes = true;
            // With direction 0 the copy is changed, so its RUN(N NUMBER) gives way to the source's
            // RUN without arguments.
            const QStringList script = pair.Compare(0);
            EXPECT_TRUE(script.join("\n").contains("PACKAGE HR.PAYROLL")) << script.join("\n").toStdString();
            EXPECT_EQ(pair.Run(script, 0), QString());
            EXPECT_EQ(pair.Compare(0), QStringList());
        }
    }
}

// Each side has one unnamed check that the other lacks. With direction 0 the copy must lose LOSAL
// >= 0 and gain HISAL >= 0; with direction 1 the source goes the other way.
TEST(SchemaCompare, ChecksNamedByTheServerAreMatchedByTheirConditions)
{
    for (const int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        TComparedPair pair;
        pair.SourceSandbox.Execute("ALTER TABLE SCOTT.SALGRADE ADD CHECK (HISAL >= 0)");
        // A name used up before, so that the two checks have names of their own.
        pair.TargetSandbox.Execute("CREATE TABLE SCOTT.SPENT (N NUMBER CHECK (N > 0))");
        // Dropping the table leaves the used-up name as the sole trace, so the table itself does
        // not turn up as a difference in the script.
        pair.TargetSandbox.Execute("DROP TABLE SCOTT.SPENT");
        pair.TargetSandbox.Execute("ALTER TABLE SCOTT.SALGRADE ADD CHECK (LOSAL >= 0)");
        // The side that changes loses its check and takes the other's.
        const QString script = pair.Compare(direction).join("\n");
        // Only the prefix is looked for, because the rest of the name is made by the server and is
        // not known to the test.
        EXPECT_TRUE(script.contains("DROP CONSTRAINT SYS_C")) << script.toStdString();
        EXPECT_TRUE(script.contains(direction == 0 ? "CHECK (HISAL >= 0)" : "CHECK (LOSAL >= 0)"))
            << script.toStdString();
    }
}

// The same condition stands on both sides under two different server-made names. The scripts must
// be empty both ways, and the item of the pair must not report the name either.
TEST(SchemaCompare, SameChecksNamedByTheServerAreEqualWhateverTheirNames)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute("ALTER TABLE SCOTT.SALGRADE ADD CHECK (HISAL >= 0)");
    // A name used up before, so that the copy's check has a name of its own.
    pair.TargetSandbox.Execute("CREATE TABLE SCOTT.SPENT (N NUMBER CHECK (N > 0))");
    pair.TargetSandbox.Execute("DROP TABLE SCOTT.SPENT");
    pair.TargetSandbox.Execute("ALTER TABLE SCOTT.SALGRADE ADD CHECK (HISAL >= 0)");
    EXPECT_EQ(pair.Compare(0), QStringList());
    EXPECT_EQ(pair.Compare(1), QStringList());
    auto* source = pair.Source.Get<TOraTables>().FindLoadedItem("SALGRADE", "SCOTT");
    auto* target = pair.Target.Get<TOraTables>().FindLoadedItem("SALGRADE", "SCOTT");
    ASSERT_TRUE(source && target);
    TMetaNamedItem* check = nullptr;
    // The check's name is not known in advance, so it is found by its condition. The name found is
    // then used to pick out the pair, which is looked up by the target's name.
    for (TMetaNamedItem& constraint : target->GetConstraints()) {
        if (static_cast<TOraConstraintBase&>(constraint).GetProperties().SearchCondition.Get() == "HISAL >= 0")
            check = &constraint;
    }
    ASSERT_NE(check, nullptr);
    const TGivenPair checks(pair, source, target, 53, 2, check->GetName());
    ASSERT_NE(checks.Item, nullptr);
    ASSERT_NE(checks.Item->NamedObject(0), nullptr);
    // Makes sure that the names really differ. If they were the same by chance, the next line
    // would prove nothing about names being ignored.
    EXPECT_NE(checks.Item->NamedObject(0)->GetName(), check->GetName());
    // Property 119 is the name. It stays out of the differences here, although two named
    // constraints that are paired under different names do report it.
    EXPECT_FALSE(checks.Differs(119));
}

// The base for the other tests: two fresh sandboxes give no statement in either direction, so what
// a script holds elsewhere comes from the changes that its test made.
TEST(SchemaCompare, EqualSchemasGiveAnEmptyScript)
{
    TComparedPair pair;
    EXPECT_EQ(pair.Compare(0), QStringList());
    EXPECT_EQ(pair.Compare(1), QStringList());
}

TEST(SchemaCompare, ObjectsOfOneNameInTwoSchemasArePairedEachWithItsOwn)
{
    TComparedPair pair;
    pair.Schemas = {"SCOTT", "HR"};
    for (TSandboxDatabase* sandbox : {&pair.SourceSandbox, &pair.TargetSandbox})
        sandbox->Execute("CREATE TABLE SCOTT.TWICE (N NUMBER);\nCREATE TABLE HR.TWICE (M VARCHAR2(10), K NUMBER)");
    EXPECT_EQ(pair.Compare(0), QStringList());
    EXPECT_EQ(pair.Compare(1), QStringList());
}

// One difference between the two sides, given as SQL that the sandbox runs. `Kind` serves only to
// tell the rounds apart in a failure message.
struct TChange {
    const char* Kind;
    // Run on the target alone. With direction 0 the script has to undo it there, and with
    // direction 1 it has to repeat it in the source.
    const char* Copy;           ///< what is done to the copy
    // Null where the sample already has what the change needs. Otherwise it is run on both sides
    // before `Copy`, so that only `Copy` makes the difference. The loop over the server changes
    // does not read it.
    const char* Both = nullptr; ///< what is done to both first
};

// Each entry is run in both directions, so "a table only in the copy" tests a DROP TABLE with 0
// and a CREATE TABLE with 1. One text may hold several statements. An entry that alters or
// replaces something which the sample lacks needs its third text to make it first, as the entries
// for operators, dimensions and queues do.
const TChange Changes[] = {
    {"a column only in the copy", "ALTER TABLE SCOTT.EMP ADD (NICKNAME VARCHAR2(20))"},
    {"a column missing in the copy", "ALTER TABLE SCOTT.BONUS DROP COLUMN COMM"},
    {"a column of another type", "ALTER TABLE SCOTT.BONUS MODIFY (JOB VARCHAR2(20))"},
    {"a column with a default", "ALTER TABLE SCOTT.BONUS MODIFY (SAL DEFAULT 0)"},
    {"a check only in the copy", "ALTER TABLE SCOTT.SALGRADE ADD CONSTRAINT SAL_CK CHECK (LOSAL <= HISAL)"},
    {"a key only in the copy", "ALTER TABLE SCOTT.BONUS ADD CONSTRAINT BONUS_PK PRIMARY KEY (ENAME)"},
    {"an index only in the copy", "CREATE INDEX SCOTT.EMP_JOB_IX ON SCOTT.EMP (JOB)"},
    {"an index missing in the copy", "DROP INDEX SCOTT.EMP_ENAME_IX"},
    {"an index on other columns",
     "DROP INDEX SCOTT.EMP_ENAME_IX; CREATE INDEX SCOTT.EMP_ENAME_IX ON SCOTT.EMP (JOB, ENAME)"},
    {"a trigger missing in the copy", "DROP TRIGGER SCOTT.EMP_BI"},
    {"a view of another query", "CREATE OR REPLACE VIEW SCOTT.EMP_DEPT AS SELECT EMPNO, ENAME FROM SCOTT.EMP"},
    {"a view missing in the copy", "DROP VIEW SCOTT.DEPT_TOTALS"},
    {"a sequence with another increment", "ALTER SEQUENCE SCOTT.EMP_SEQ INCREMENT BY 5"},
    {"a sequence missing in the copy", "DROP SEQUENCE SCOTT.DOCUMENTS_SEQ"},
    {"a synonym missing in the copy", "DROP SYNONYM SCOTT.STAFF"},
    {"a synonym only in the copy", "CREATE SYNONYM SCOTT.WORKERS FOR SCOTT.DEPT"},
    {"a procedure of another body", "CREATE OR REPLACE PROCEDURE SCOTT.ARCHIVE_EMP IS\nBEGIN\n  NULL;\nEND;"},
    {"a function missing in the copy", "DROP FUNCTION SCOTT.ANNUAL_PAY"},
    {"a table only in the copy", "CREATE TABLE SCOTT.OLD (N NUMBER)"},
    {"a table missing in the copy", "DROP TABLE SCOTT.SALGRADE"},
    {"a trigger of another body",
     "CREATE OR REPLACE TRIGGER SCOTT.EMP_BI BEFORE INSERT ON SCOTT.EMP FOR EACH ROW\nBEGIN\n  NULL;\nEND;"},
    {"an object type only in the copy", "CREATE TYPE SCOTT.POINT_T AS OBJECT (X NUMBER, Y NUMBER);\n/"},
    {"an object type with a body only in the copy",
     "CREATE TYPE SCOTT.SHAPE_T AS OBJECT (N NUMBER, MEMBER FUNCTION AREA RETURN NUMBER);\n/\n"
     "CREATE TYPE BODY SCOTT.SHAPE_T AS\n  MEMBER FUNCTION AREA RETURN NUMBER IS BEGIN RETURN N; END;\nEND;\n/"},
    {"an object type body of another text",
     "CREATE OR REPLACE TYPE BODY SCOTT.SHAPE_T AS\n  MEMBER FUNCTION AREA RETURN NUMBER IS BEGIN RETURN 2 * N; END;\nEND;\n/",
     "CREATE TYPE SCOTT.SHAPE_T AS OBJECT (N NUMBER, MEMBER FUNCTION AREA RETURN NUMBER);\n/\n"
     "CREATE TYPE BODY SCOTT.SHAPE_T AS\n  MEMBER FUNCTION AREA RETURN NUMBER IS BEGIN RETURN N; END;\nEND;\n/"},
    {"a materialized view only in the copy",
     "CREATE MATERIALIZED VIEW SCOTT.DEPT_MV AS SELECT DEPTNO, DNAME FROM SCOTT.DEPT"},
    {"a materialized view log only in the copy", "CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH PRIMARY KEY"},
    {"a materialized view log of other keys",
     "DROP MATERIALIZED VIEW LOG ON SCOTT.DEPT; CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID, PRIMARY KEY",
     "CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID"},
    {"a cluster only in the copy", "CREATE CLUSTER SCOTT.DEPT_CLUSTER (DEPTNO NUMBER(2)) SIZE 512"},
    {"an array type only in the copy", "CREATE TYPE SCOTT.NAMES_T AS VARRAY (10) OF VARCHAR2(30);\n/"},
    {"a nested table type only in the copy", "CREATE TYPE SCOTT.NUMBERS_T AS TABLE OF NUMBER;\n/"},
    {"a library only in the copy", "CREATE LIBRARY SCOTT.MATHLIB AS '/usr/lib/libm.so'"},
    {"a database link only in the copy", "CREATE DATABASE LINK REMOTE USING 'ORCL'"},
    {"a package with a body only in the copy",
     "CREATE PACKAGE SCOTT.TOOLS AS\n  PROCEDURE RUN;\nEND;\n/\n"
     "CREATE PACKAGE BODY SCOTT.TOOLS AS\n  PROCEDURE RUN IS BEGIN NULL; END;\nEND;\n/"},
    {"a package body of another text",
     "CREATE OR REPLACE PACKAGE BODY SCOTT.EMP_ADMIN AS\n  PROCEDURE HIRE IS BEGIN NULL; END;\nEND;"},
    {"an operator only in the copy",
     "CREATE OPERATOR SCOTT.RESEMBLES BINDING (VARCHAR2, VARCHAR2) RETURN NUMBER USING SCOTT.ANNUAL_PAY"},
    {"an operator with one more binding",
     "ALTER OPERATOR SCOTT.EQ ADD BINDING (DATE) RETURN NUMBER USING SCOTT.ANNUAL_PAY",
     "CREATE OPERATOR SCOTT.EQ BINDING (NUMBER) RETURN NUMBER USING SCOTT.ANNUAL_PAY"},
    {"an index type only in the copy", "CREATE INDEXTYPE SCOTT.EQ_INDEX FOR SCOTT.EQ(NUMBER) USING SCOTT.EQ_IMPL",
     "CREATE OPERATOR SCOTT.EQ BINDING (NUMBER) RETURN NUMBER USING SCOTT.ANNUAL_PAY"},
    {"an index type and its operator only in the copy",
     "CREATE OPERATOR SCOTT.EQ BINDING (NUMBER) RETURN NUMBER USING SCOTT.ANNUAL_PAY;\n"
     "CREATE INDEXTYPE SCOTT.EQ_INDEX FOR SCOTT.EQ(NUMBER) USING SCOTT.EQ_IMPL"},
    {"an index type of another implementation",
     "CREATE OR REPLACE INDEXTYPE SCOTT.EQ_INDEX FOR SCOTT.EQ(NUMBER) USING SCOTT.EQ_IMPL2",
     "CREATE OPERATOR SCOTT.EQ BINDING (NUMBER) RETURN NUMBER USING SCOTT.ANNUAL_PAY;\n"
     "CREATE INDEXTYPE SCOTT.EQ_INDEX FOR SCOTT.EQ(NUMBER) USING SCOTT.EQ_IMPL"},
    {"a dimension only in the copy",
     "CREATE DIMENSION SCOTT.STAFF_DIM LEVEL EMPLOYEE IS SCOTT.EMP.EMPNO LEVEL DEPARTMENT IS SCOTT.DEPT.DEPTNO "
     "HIERARCHY STAFF (EMPLOYEE CHILD OF DEPARTMENT JOIN KEY SCOTT.EMP.DEPTNO REFERENCES DEPARTMENT) "
     "ATTRIBUTE DEPARTMENT DETERMINES SCOTT.DEPT.DNAME"},
    {"a dimension with one more level and hierarchy",
     "ALTER DIMENSION SCOTT.STAFF_DIM ADD LEVEL DEPARTMENT IS SCOTT.DEPT.DEPTNO;\n"
     "ALTER DIMENSION SCOTT.STAFF_DIM ADD HIERARCHY STAFF "
     "(EMPLOYEE CHILD OF DEPARTMENT JOIN KEY SCOTT.EMP.DEPTNO REFERENCES DEPARTMENT)",
     "CREATE DIMENSION SCOTT.STAFF_DIM LEVEL EMPLOYEE IS SCOTT.EMP.EMPNO"},
    {"a dimension level of another column",
     "DROP DIMENSION SCOTT.STAFF_DIM;\nCREATE DIMENSION SCOTT.STAFF_DIM LEVEL EMPLOYEE IS SCOTT.EMP.ENAME",
     "CREATE DIMENSION SCOTT.STAFF_DIM LEVEL EMPLOYEE IS SCOTT.EMP.EMPNO"},
    {"a queue and its table only in the copy",
     "BEGIN DBMS_AQADM.CREATE_QUEUE_TABLE(queue_table => 'SCOTT.MAIL_QT', queue_payload_type => 'RAW'); END;\n/\n"
     "BEGIN DBMS_AQADM.CREATE_QUEUE(queue_name => 'SCOTT.MAIL_Q', queue_table => 'SCOTT.MAIL_QT'); END;\n/"},
    {"a queue of other retries",
     "BEGIN DBMS_AQADM.ALTER_QUEUE(queue_name => 'SCOTT.MAIL_Q', max_retries => 7); END;\n/",
     "BEGIN DBMS_AQADM.CREATE_QUEUE_TABLE(queue_table => 'SCOTT.MAIL_QT', queue_payload_type => 'RAW'); END;\n/\n"
     "BEGIN DBMS_AQADM.CREATE_QUEUE(queue_name => 'SCOTT.MAIL_Q', queue_table => 'SCOTT.MAIL_QT'); END;\n/"},
    {"a table of other physical attributes", "ALTER TABLE SCOTT.BONUS PCTFREE 30"},
    {"a table that is temporary in the copy",
     "DROP TABLE SCOTT.NOTES; CREATE GLOBAL TEMPORARY TABLE SCOTT.NOTES (N NUMBER) ON COMMIT PRESERVE ROWS",
     "CREATE TABLE SCOTT.NOTES (N NUMBER)"},
    {"a table that is partitioned in the copy",
     "DROP TABLE SCOTT.LEDGER; CREATE TABLE SCOTT.LEDGER (N NUMBER) PARTITION BY RANGE (N) "
     "(PARTITION LOW VALUES LESS THAN (10), PARTITION HIGH VALUES LESS THAN (MAXVALUE))",
     "CREATE TABLE SCOTT.LEDGER (N NUMBER)"},
    {"a table and the table its key refers to only in the copy",
     "CREATE TABLE SCOTT.A_PARENT (ID NUMBER PRIMARY KEY);\n"
     "CREATE TABLE SCOTT.Z_CHILD (ID NUMBER PRIMARY KEY, P NUMBER REFERENCES SCOTT.A_PARENT)"},
    {"a view and the view it selects from only in the copy",
     "CREATE VIEW SCOTT.A_BASE AS SELECT EMPNO FROM SCOTT.EMP;\n"
     "CREATE VIEW SCOTT.Z_TOP AS SELECT EMPNO FROM SCOTT.A_BASE"},
    {"a procedure with another argument",
     "CREATE OR REPLACE PROCEDURE SCOTT.ARCHIVE_EMP(P_DAYS NUMBER) IS\nBEGIN\n  NULL;\nEND;"},
    {"a collection type of another kind", "CREATE OR REPLACE TYPE SCOTT.NAMES_T AS TABLE OF VARCHAR2(30);\n/",
     "CREATE TYPE SCOTT.NAMES_T AS VARRAY (10) OF VARCHAR2(30);\n/"},
};

// Differences in objects of the server, in rights and in the scheduler, run as SYS. The entries
// rely on what the sample holds, for instance that HR may select from SCOTT.DEPT and that BLANK
// has the roles CONNECT and RESOURCE. An entry here can have two texts only, since its loop does
// not run a third.
const TChange ServerChanges[] = {
    {"a user only in the copy", "CREATE USER NEWCOMER IDENTIFIED BY secret"},
    {"a role only in the copy", "CREATE ROLE AUDITORS"},
    {"a user of another profile", "ALTER USER BLANK ACCOUNT LOCK"},
    {"a profile only in the copy", "CREATE PROFILE APP_USERS LIMIT SESSIONS_PER_USER 2 IDLE_TIME 30"},
    {"a profile of another limit", "ALTER PROFILE \"DEFAULT\" LIMIT IDLE_TIME 30"},
    {"a directory only in the copy", "CREATE DIRECTORY DUMPS AS '/tmp/dumps'"},
    {"a directory of another path", "CREATE OR REPLACE DIRECTORY DATA_PUMP_DIR AS '/tmp/pump'"},
    {"a context only in the copy", "CREATE CONTEXT APP_CONTEXT USING SCOTT.EMP_ADMIN"},
    {"an object grant only in the copy", "GRANT SELECT ON SCOTT.DEPT TO BLANK"},
    {"an object grant with the grant option", "GRANT SELECT, UPDATE ON SCOTT.DEPT TO BLANK WITH GRANT OPTION"},
    {"an object grant to a role", "GRANT EXECUTE ON SCOTT.ANNUAL_PAY TO \"CONNECT\""},
    {"an object grant missing in the copy", "REVOKE SELECT ON SCOTT.DEPT FROM HR"},
    {"an object grant with one more privilege in the copy", "GRANT UPDATE ON SCOTT.DEPT TO HR"},
    {"an object grant that has the grant option in the copy", "GRANT SELECT ON SCOTT.DEPT TO HR WITH GRANT OPTION"},
    {"a column grant only in the copy", "GRANT UPDATE (DNAME) ON SCOTT.DEPT TO BLANK"},
    {"a system privilege only in the copy", "GRANT CREATE VIEW TO BLANK"},
    {"a system privilege missing in the copy", "REVOKE CREATE VIEW FROM HR"},
    {"a system privilege of a role only in the copy", "GRANT CREATE VIEW TO \"CONNECT\""},
    {"an admin option only in the copy", "GRANT CREATE SYNONYM TO HR WITH ADMIN OPTION"},
    {"a role grant only in the copy", "GRANT SELECT_CATALOG_ROLE TO BLANK"},
    {"a role grant missing in the copy", "REVOKE \"RESOURCE\" FROM BLANK"},
    {"a tablespace quota only in the copy", "ALTER USER BLANK QUOTA 10M ON USERS"},
    {"a tablespace quota of another size", "ALTER USER HR QUOTA 200M ON USERS"},
    {"a proxy only in the copy", "ALTER USER BLANK GRANT CONNECT THROUGH HR"},
    {"a role that is no default role in the copy", "ALTER USER BLANK DEFAULT ROLE NONE"},
    {"a role grant only in the copy that is no default role beside roles that stay default",
     "GRANT SELECT_CATALOG_ROLE TO BLANK; ALTER USER BLANK DEFAULT ROLE \"CONNECT\", \"RESOURCE\""},
    {"a role grant only in the copy that is no default role",
     "GRANT SELECT_CATALOG_ROLE TO BLANK; ALTER USER BLANK DEFAULT ROLE \"RESOURCE\""},
    {"a tablespace only in the copy", "CREATE TABLESPACE EXTRA DATAFILE '/data/extra01.dbf' SIZE 10M"},
    {"a tablespace of another logging", "ALTER TABLESPACE USERS NOLOGGING"},
    {"a consumer group only in the copy",
     "BEGIN DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA; "
     "DBMS_RESOURCE_MANAGER.CREATE_CONSUMER_GROUP(consumer_group => 'BATCH', comment => 'Night work'); "
     "DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA; END;\n/"},
    {"a resource plan and its group only in the copy",
     "BEGIN DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA; "
     "DBMS_RESOURCE_MANAGER.CREATE_CONSUMER_GROUP(consumer_group => 'BATCH', comment => 'Night work'); "
     "DBMS_RESOURCE_MANAGER.CREATE_PLAN(plan => 'NIGHT_PLAN', comment => 'Nights'); "
     "DBMS_RESOURCE_MANAGER.CREATE_PLAN_DIRECTIVE(plan => 'NIGHT_PLAN', group_or_subplan => 'BATCH', "
     "comment => 'All of it', cpu_p1 => 100); "
     "DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA; END;\n/"},
    {"a schedule only in the copy",
     "BEGIN DBMS_SCHEDULER.CREATE_SCHEDULE(schedule_name => 'SCOTT.WEEKLY', repeat_interval => 'FREQ=WEEKLY', "
     "comments => 'Once a week'); END;\n/"},
    {"a schedule of another interval",
     "BEGIN DBMS_SCHEDULER.SET_ATTRIBUTE(name => 'SCOTT.NIGHTLY', attribute => 'REPEAT_INTERVAL', "
     "value => 'FREQ=DAILY;BYHOUR=3'); END;\n/"},
    {"a program only in the copy",
     "BEGIN DBMS_SCHEDULER.CREATE_PROGRAM(program_name => 'SCOTT.ARCHIVE_PROGRAM', program_type => 'STORED_PROCEDURE', "
     "program_action => 'SCOTT.ARCHIVE_EMP', enabled => TRUE); END;\n/"},
    {"a program of another action",
     "BEGIN DBMS_SCHEDULER.SET_ATTRIBUTE(name => 'SCOTT.RAISE_PROGRAM', attribute => 'PROGRAM_ACTION', "
     "value => 'SCOTT.ARCHIVE_EMP'); END;\n/"},
    {"a job class only in the copy",
     "BEGIN DBMS_SCHEDULER.CREATE_JOB_CLASS(job_class_name => 'NIGHT_CLASS', log_history => 10); END;\n/"},
    {"a job class with a job only in the copy",
     "BEGIN DBMS_SCHEDULER.CREATE_JOB_CLASS(job_class_name => 'NIGHT_CLASS', log_history => 10); "
     "DBMS_SCHEDULER.CREATE_JOB(job_name => 'SCOTT.NIGHT_JOB', job_type => 'PLSQL_BLOCK', job_action => 'NULL;', "
     "job_class => 'NIGHT_CLASS', enabled => FALSE); END;\n/"},
    {"a job only in the copy",
     "BEGIN DBMS_SCHEDULER.CREATE_JOB(job_name => 'SCOTT.ARCHIVE_JOB', program_name => 'SCOTT.RAISE_PROGRAM', "
     "schedule_name => 'SCOTT.NIGHTLY', enabled => FALSE); END;\n/"},
    {"a job of another priority",
     "BEGIN DBMS_SCHEDULER.SET_ATTRIBUTE(name => 'SCOTT.RAISE_JOB', attribute => 'JOB_PRIORITY', value => 1); END;\n/"},
    {"a window group with a window only in the copy",
     "BEGIN DBMS_SCHEDULER.CREATE_WINDOW_GROUP(group_name => 'NIGHTS', window_list => NULL); "
     "DBMS_SCHEDULER.CREATE_WINDOW(window_name => 'LATE_WINDOW', resource_plan => 'DAY_PLAN', "
     "repeat_interval => 'FREQ=DAILY;BYHOUR=23', duration => INTERVAL '1' HOUR); "
     "DBMS_SCHEDULER.ADD_WINDOW_GROUP_MEMBER(group_name => 'NIGHTS', window_list => 'LATE_WINDOW'); "
     "END;\n/"},
    {"a window only in the copy",
     "BEGIN DBMS_SCHEDULER.CREATE_WINDOW(window_name => 'NIGHT_WINDOW', resource_plan => 'DAY_PLAN', "
     "repeat_interval => 'FREQ=DAILY;BYHOUR=22', duration => INTERVAL '4' HOUR); "
     "DBMS_SCHEDULER.ADD_WINDOW_GROUP_MEMBER(group_name => 'MAINTENANCE_WINDOWS', window_list => 'NIGHT_WINDOW'); "
     "END;\n/"},
    {"a resource plan and its subplan only in the copy",
     "BEGIN DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA; "
     "DBMS_RESOURCE_MANAGER.CREATE_PLAN(plan => 'Z_SUBPLAN', comment => 'Inner'); "
     "DBMS_RESOURCE_MANAGER.CREATE_PLAN(plan => 'NIGHT_PLAN', comment => 'Nights'); "
     "DBMS_RESOURCE_MANAGER.CREATE_PLAN_DIRECTIVE(plan => 'NIGHT_PLAN', group_or_subplan => 'Z_SUBPLAN', "
     "comment => 'All of it', cpu_p1 => 100); "
     "DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA; END;\n/"},
};

// For each change and direction the script must not be empty, must run without an error and must
// leave nothing for a second compare. This finds both a missed difference and a statement that
// does not bring about what it should.
TEST(SchemaCompare, ScriptOfEachChangeMakesASecondCompareFindNone)
{
    for (const TChange& change : Changes) {
        // Each direction gets a new pair, because running the script changes one of the sandboxes
        // for good.
        for (const int direction : {0, 1}) {
            SCOPED_TRACE(QString("%1, direction %2").arg(change.Kind).arg(direction).toStdString());
            TComparedPair pair;
            // This has to come before `Copy`, which may drop or alter what is made here, such as
            // the dimension STAFF_DIM.
            if (change.Both) {
                pair.SourceSandbox.Execute(change.Both);
                pair.TargetSandbox.Execute(change.Both);
            }
            pair.TargetSandbox.Execute(change.Copy);
            // Dropping data is allowed. Without that, "a table missing in the copy" with direction
            // 1 would keep SALGRADE because of its rows, and the second compare would still find
            // it.
            const QStringList script = pair.Compare(direction, true);
            // Kept as text before the script is run, so that a failure of the second compare shows
            // the script that led to it.
            const std::string shown = script.join("\n").toStdString();
            // A compare that overlooked the change would give an empty script, which runs without
            // error and is followed by another empty one. Only this check would notice.
            EXPECT_FALSE(script.isEmpty());
            EXPECT_EQ(pair.Run(script, direction), QString()) << shown;
            EXPECT_EQ(pair.Compare(direction, true), QStringList()) << shown;
        }
    }
}

// The same round trip as for the changes within a schema, with the server's kinds switched on. The
// flag has to be set before the first compare, because it steers both loading and comparing.
TEST(SchemaCompare, ScriptOfEachServerChangeMakesASecondCompareFindNone)
{
    for (const TChange& change : ServerChanges) {
        for (const int direction : {0, 1}) {
            SCOPED_TRACE(QString("%1, direction %2").arg(change.Kind).arg(direction).toStdString());
            TComparedPair pair;
            pair.ServerTypes = true;
            // The statement is run as SYS, since it makes or changes users, tablespaces, grants
            // and the like.
            pair.TargetSandbox.Execute(change.Copy, "SYS");
            const QStringList script = pair.Compare(direction, true);
            const std::string shown = script.join("\n").toStdString();
            EXPECT_FALSE(script.isEmpty());
            // The script itself runs through the pair's own logon and not as SYS, so it also has
            // to write names that hold for that user.
            EXPECT_EQ(pair.Run(script, direction), QString()) << shown;
            EXPECT_EQ(pair.Compare(direction, true), QStringList()) << shown;
        }
    }
}

// The names run against the alphabet: A_CHILD sorts before Z_PARENT, so the right order can come
// only from the foreign key.
TEST(SchemaCompare, TableIsCreatedAfterTheTableItsKeyRefersTo)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute(
        "CREATE TABLE SCOTT.Z_PARENT (ID NUMBER PRIMARY KEY);\n"
        "CREATE TABLE SCOTT.A_CHILD (ID NUMBER PRIMARY KEY, P NUMBER REFERENCES SCOTT.Z_PARENT)");
    const QStringList script = pair.Compare(0);
    const QString text = script.join("\n");
    // `indexOf` gives -1 for a text that is missing. The check makes sure that the child is there
    // before the positions are compared.
    ASSERT_GE(text.indexOf("CREATE TABLE SCOTT.A_CHILD"), 0) << text.toStdString();
    EXPECT_LT(text.indexOf("CREATE TABLE SCOTT.Z_PARENT"), text.indexOf("CREATE TABLE SCOTT.A_CHILD"))
        << text.toStdString();
    EXPECT_EQ(pair.Run(script, 0), QString());
    EXPECT_EQ(pair.Compare(0), QStringList());
}

// EMP already refers to DEPT, and the added column HEAD makes DEPT refer to EMP, so the two form a
// cycle. Both exist on each side and just get a new comment, which needs no order between them, so
// no note about a cycle may appear.
TEST(SchemaCompare, TablesThatReferToEachOtherAndOnlyChangeNeedNoCycleComment)
{
    TComparedPair pair;
    for (TSandboxDatabase* side : {&pair.SourceSandbox, &pair.TargetSandbox})
        side->Execute("ALTER TABLE SCOTT.DEPT ADD (HEAD NUMBER(4) REFERENCES SCOTT.EMP)");
    pair.SourceSandbox.Execute("COMMENT ON TABLE SCOTT.DEPT IS 'Departments';\n"
                               "COMMENT ON TABLE SCOTT.EMP IS 'Staff'");
    const QStringList script = pair.Compare(0);
    const QString text = script.join("\n");
    EXPECT_TRUE(text.contains("COMMENT ON TABLE SCOTT.DEPT IS 'Departments'")) << text.toStdString();
    EXPECT_TRUE(text.contains("COMMENT ON TABLE SCOTT.EMP IS 'Staff'")) << text.toStdString();
    // The note that the comparer writes for a cycle contains this word, so its absence shows that
    // the cycle was not reported.
    EXPECT_FALSE(text.contains("circular")) << text.toStdString();
    EXPECT_EQ(pair.Run(script, 0), QString());
    EXPECT_EQ(pair.Compare(0), QStringList());
}

// P and C refer to each other, so neither can be created or dropped before the other in the plain
// way. If the source has them the script creates them, and if only the copy has them it drops
// them; in both cases the note must stand before the object at which the cycle is broken.
TEST(SchemaCompare, ACycleOfTablesToCreateOrToDropIsBrokenWithACommentBeforeTheChosenObject)
{
    for (const bool creates : {true, false}) {
        TComparedPair pair;
        (creates ? pair.SourceSandbox : pair.TargetSandbox)
            .Execute("CREATE TABLE SCOTT.P (ID NUMBER PRIMARY KEY, C NUMBER);\n"
                     "CREATE TABLE SCOTT.C (ID NUMBER PRIMARY KEY, P NUMBER REFERENCES SCOTT.P);\n"
                     "ALTER TABLE SCOTT.P ADD CONSTRAINT P_C_FK FOREIGN KEY (C) REFERENCES SCOTT.C");
        const QStringList script = pair.Compare(0);
        // `indexOf` on the list looks for an entry that equals the whole text, so the note must be
        // an entry of its own and must be worded exactly like this.
        const qsizetype comment = script.indexOf("-- !!! The object has a circular dependency. Need correction script");
        // Each of the two tables to create waits for the other, so the one that breaks the cycle comes first.
        if (creates)
            ASSERT_EQ(comment, 0) << script.join("\n").toStdString();
        ASSERT_GE(comment, 0) << script.join("\n").toStdString();
        // A blank entry stands between two entries of a script. With the note at 0, entry 1 is
        // blank and entry 2 is the CREATE TABLE that the note belongs to, hence the step of two
        // and the check that the list is long enough.
        ASSERT_LT(comment + 2, script.size());
        EXPECT_TRUE(script[comment + 2].startsWith(creates ? "CREATE TABLE SCOTT." : "DROP TABLE SCOTT."))
            << script.join("\n").toStdString();
    }
}

// Two procedures call each other, but the copy already has one of them. A procedure that exists
// can be replaced first, so the cycle is resolved without a note.
TEST(SchemaCompare, ACycleOfAChangedAndANewProcedureIsBrokenAtTheChangedOneWithoutAComment)
{
    TComparedPair pair;
    // A_PING is first made without its call, because B_PONG does not exist yet. It is replaced
    // after B_PONG is there, and only that closes the cycle.
    pair.SourceSandbox.Execute("CREATE PROCEDURE SCOTT.A_PING(N NUMBER) IS\nBEGIN\n  NULL;\nEND;\n/\n"
                               "CREATE PROCEDURE SCOTT.B_PONG(N NUMBER) IS\nBEGIN\n  SCOTT.A_PING(N - 1);\nEND;\n/\n"
                               "CREATE OR REPLACE PROCEDURE SCOTT.A_PING(N NUMBER) IS\nBEGIN\n"
                               "  IF N > 0 THEN SCOTT.B_PONG(N); END IF;\nEND;\n/");
    // The copy has A_PING in its simple form, which makes it a changed object, while B_PONG is
    // missing and has to be created.
    pair.TargetSandbox.Execute("CREATE PROCEDURE SCOTT.A_PING(N NUMBER) IS\nBEGIN\n  NULL;\nEND;\n/");
    const QStringList script = pair.Compare(0);
    const QString text = script.join("\n");
    // Of two that wait for each other, the changed one goes first: it is no creation that needs correcting.
    EXPECT_FALSE(text.contains("circular")) << text.toStdString();
    EXPECT_LT(text.indexOf("PROCEDURE SCOTT.A_PING"), text.indexOf("PROCEDURE SCOTT.B_PONG")) << text.toStdString();
    EXPECT_EQ(pair.Run(script, 0), QString());
    EXPECT_EQ(pair.Compare(0), QStringList());
}

TEST(SchemaCompare, CommentsThatDifferOnlyInLineEndsAreEqual)
{
    // Either side may hold the CR LF; letter case still counts.
    for (const auto& [source, target, equal] : {std::tuple{"Staff\r\nof the firm", "Staff\nof the firm", true},
                                                std::tuple{"Staff\nof the firm", "Staff\r\nof the firm", true},
                                                std::tuple{"Staff\nof the firm", "Staff of the firm", false},
                                                std::tuple{"Staff\r\nof the firm", "staff\r\nof the firm", false}}) {
        // Of the four cases the first two differ in CR LF against LF and count as equal, whichever
        // side has which. A blank in place of the line end and a small letter in place of a
        // capital are real differences and must give a statement.
        TComparedPair pair;
        pair.SourceSandbox.Execute(QString("COMMENT ON TABLE SCOTT.EMP IS '%1'").arg(source));
        pair.TargetSandbox.Execute(QString("COMMENT ON TABLE SCOTT.EMP IS '%1'").arg(target));
        const QString script = pair.Compare(0).join("\n");
        EXPECT_EQ(script.isEmpty(), equal) << script.toStdString();
        if (!equal)
            EXPECT_TRUE(script.contains("COMMENT ON TABLE SCOTT.EMP")) << script.toStdString();
    }
}

// NEXTVAL moves the sequence of the source on, so the last numbers of the two sides differ. The
// new column gives the script one known statement, and the exact comparison then shows that
// nothing was added for the sequence.
TEST(SchemaCompare, LastNumberOfASequenceIsOnlyCompared)
{
    for (const int direction : {0, 1}) {
        TComparedPair pair;
        pair.SourceSandbox.Execute("ALTER TABLE SCOTT.EMP ADD (NICKNAME VARCHAR2(20));\n"
                                   "SELECT SCOTT.EMP_SEQ.NEXTVAL FROM DUAL");
        // The generated text may have CR LF within a statement. It is brought to LF so that the
        // expected text can be written in one form.
        const QString script = pair.Compare(direction).join("\n").replace("\r\n", "\n");
        if (direction == 0)
            EXPECT_EQ(script, "ALTER TABLE SCOTT.EMP\nADD\n(NICKNAME VARCHAR2(20));") << script.toStdString();
        else
            EXPECT_EQ(script, "ALTER TABLE SCOTT.EMP\nDROP COLUMN NICKNAME;") << script.toStdString();
    }
}

// Both EMP and DEPT differ, but only EMP is given to the comparer. The script must drop NICKNAME
// and say nothing of the column CODE in DEPT.
TEST(SchemaCompare, GivenPairsAloneAreCompared)
{
    TComparedPair pair;
    pair.TargetSandbox.Execute("ALTER TABLE SCOTT.EMP ADD (NICKNAME VARCHAR2(20));\n"
                               "ALTER TABLE SCOTT.DEPT ADD (CODE VARCHAR2(20))");
    // Run for its loading alone: `FindLoadedItem` below looks in what this compare has read.
    pair.Compare(0);
    TOraDatabaseComparer comparer;
    ComparePairOnly(comparer, pair, pair.Source.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT"),
                    pair.Target.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT"), 0);
    EXPECT_EQ(comparer.Script.join("\n").replace("\r\n", "\n"), "ALTER TABLE SCOTT.EMP\nDROP COLUMN NICKNAME;");

    // Lists of two lengths pair nothing, whichever of them is the longer.
    using Objects = decltype(comparer.PairSourceObjects);
    // One real object followed by a null. It serves as the longer target list in the first round;
    // the second round makes the source list longer in the same way.
    const Objects longer{comparer.PairTargetObjects[0], nullptr};
    for (const auto& [sources, targets] :
         {std::pair{comparer.PairSourceObjects, longer},
          std::pair{Objects{comparer.PairSourceObjects[0], nullptr}, comparer.PairTargetObjects}}) {
        // Set up by hand, since the helper puts exactly one object on each side and cannot make
        // lists of different lengths.
        TOraDatabaseComparer uneven;
        uneven.SourceDatabase = &pair.Source;
        uneven.TargetDatabase = &pair.Target;
        uneven.Direction = 0;
        uneven.ComparePairs = true;
        uneven.PairSourceObjects = sources;
        uneven.PairTargetObjects = targets;
        uneven.Execute();
        EXPECT_EQ(uneven.Script, QStringList());
    }
}

// Properties that hold a flag or an enumeration must be shown as words. Some values come from the
// sample or from a statement, and others are set in the loaded metadata, which spares a statement
// for each.
TEST(SchemaCompare, EnumerationsAreShownByTheirWords)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute("CREATE DATABASE LINK REMOTE CONNECT TO SCOTT IDENTIFIED BY tiger USING 'ORCL'");
    pair.Compare(0);
    // Looks up the kind by its number, then the property by its number, and asks it for the text
    // it would show. No comparer is needed for this, only a loaded object.
    const auto shown = [](int type, int property, TMetaObject& object) {
        return FindOraCompareKind(type)->Properties.at(property).Show(object);
    };
    auto* table = pair.Source.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT");
    ASSERT_NE(table, nullptr);
    QStringList types;
    // The words are collected first and then searched, so that the test does not depend on the
    // order of the constraints.
    for (TMetaNamedItem& constraint : table->GetConstraints())
        types += shown(53, 262, constraint);
    EXPECT_TRUE(types.contains("Primary Key") && types.contains("Referential Integrity"))
        << types.join(",").toStdString();
    TMetaNamedItem& index = table->GetIndexes().GetItem(0);
    EXPECT_EQ(shown(4, 261, index), "Not Forced");
    // Force is a choice about how the index is dropped and not something read from its definition,
    // so it is switched on directly in the loaded object.
    static_cast<TOraIndex&>(index).DropParameters.Force = true;
    EXPECT_EQ(shown(4, 261, index), "Force");
    auto* link = pair.Source.Get<TOraDatabaseLinks>().FindLoadedItem("REMOTE", "SCOTT");
    ASSERT_NE(link, nullptr);
    // The link was made with CONNECT TO and IDENTIFIED BY, that is with a user and a password of
    // its own, and this is the word for it.
    EXPECT_EQ(shown(25, 369, *link), "Fixed User");
    TMetaNamedItem* byName = table->GetIndexes().FindLoadedItem("EMP_ENAME_IX");
    ASSERT_NE(byName, nullptr);
    // Two properties tell whether the index is unique and write the same fact in different forms,
    // NONUNIQUE here and Non Unique for the next. The texts must not be made alike.
    EXPECT_EQ(shown(4, 13, *byName), "NONUNIQUE");
    EXPECT_EQ(shown(4, 276, *byName), "Non Unique");
    // Each yes-or-no property of an index shows its own flag.
    auto& flagged = static_cast<TOraIndex&>(*byName);
    using Flags = TOraIndexProperties;
    // Pairs each property number with the flag it should show, by pointer to member, so that one
    // loop can set the flags and read them back.
    const std::pair<int, Property<bool> Flags::*> flags[] = {{57, &Flags::Temporary},
                                                             {291, &Flags::Secondary},
                                                             {281, &Flags::JoinIndex},
                                                             {267, &Flags::Generated},
                                                             {277, &Flags::Reverse}};
    // In each round exactly one of the five flags is true, and all five properties are read: 25
    // checks in all. When Reverse is set, 277 must show Yes and the other four No, so a property
    // tied to the wrong flag is found.
    for (const auto& [set, member] : flags) {
        for (const auto& [property, other] : flags)
            flagged.GetProperties().*other = property == set;
        for (const auto& [property, other] : flags)
            EXPECT_EQ(shown(4, property, flagged), property == set ? "Yes" : "No") << set << " " << property;
    }
    // Not Null is shown as such, not as the column's nullability.
    EXPECT_EQ(shown(3, 28, *table->GetFields().FindLoadedItem("EMPNO")), "Yes");
    // COMM may be null, so its Not Null property says No. Showing the column's nullability instead
    // would turn both answers round.
    EXPECT_EQ(shown(3, 28, *table->GetFields().FindLoadedItem("COMM")), "No");
    EXPECT_EQ(shown(3, 190, *table->GetFields().FindLoadedItem("COMM")), "Standard");
}

// Covers a trigger on a schema, one on the database and those of a table. Each kind of event has
// its own property, and a property that does not apply to a trigger shows an empty text.
TEST(SchemaCompare, TriggerEventsAreShownByTheirWords)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute("CREATE TRIGGER SCOTT.WATCH AFTER AUDIT OR DROP ON SCOTT.SCHEMA\nBEGIN\n  NULL;\nEND;");
    pair.SourceSandbox.Execute("CREATE TRIGGER SCOTT.GREET AFTER LOGON ON DATABASE\nBEGIN\n  NULL;\nEND;");
    pair.SourceSandbox.Execute("ALTER TRIGGER SCOTT.GREET DISABLE");
    pair.Compare(0);
    TMetaNamedItem* trigger = pair.Source.Get<TOraDatabaseAndSchemaTriggers>().FindLoadedItem("WATCH", "SCOTT");
    TMetaNamedItem* greet = pair.Source.Get<TOraDatabaseAndSchemaTriggers>().FindLoadedItem("GREET", "SCOTT");
    ASSERT_TRUE(trigger && greet);
    // Kind 11 serves the triggers on a schema and on the database; those of a table are read
    // through kind 5 further down.
    const auto shownOf = [&](int property, TMetaNamedItem& of) {
        return FindOraCompareKind(11)->Properties.at(property).Show(of);
    };
    const auto shown = [&](int property) { return shownOf(property, *trigger); };
    // Each event word is followed by a blank, the last one too, so the blank at the end of the
    // expected text belongs to it.
    EXPECT_EQ(shown(300), "Audit Drop ");
    // Property 301 shows the row events of a table's trigger, Insert and Update below. A trigger
    // on AUDIT and DROP has none of them.
    EXPECT_EQ(shown(301), "");
    EXPECT_EQ(shown(292), "Enabled");
    EXPECT_EQ(shownOf(171, *greet), "Logon ");
    EXPECT_EQ(shownOf(292, *greet), "Disabled");
    auto* table = pair.Source.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT");
    ASSERT_TRUE(table && table->GetTriggers().Count() > 0);
    QStringList events;
    for (TMetaNamedItem& tableTrigger : table->GetTriggers())
        events += FindOraCompareKind(5)->Properties.at(301).Show(tableTrigger);
    // Sorted because the order in which the table lists its triggers does not matter here.
    events.sort();
    EXPECT_EQ(events, QStringList({"Insert ", "Update "}));
}

// The source logs on with the usual user and the copy with the plain one, and the account and the
// tablespace differ between them. Where one side cannot read the catalog, a difference may be
// missing knowledge, so no statement may be written for users or tablespaces.
TEST(SchemaCompare, UsersAndTablespacesAreLeftAloneWhereOneSideCannotReadTheCatalog)
{
    TComparedPair pair(TSandboxDatabase::User, TSandboxDatabase::PlainUser);
    pair.ServerTypes = true;
    pair.TargetSandbox.Execute("ALTER USER BLANK ACCOUNT LOCK; ALTER TABLESPACE USERS NOLOGGING", "SYS");
    pair.Compare(0);
    // Gives back the comparer on the heap, so that the tree of items lives on for the checks that
    // follow. As the function returns a value it cannot use ASSERT, so a missing object is
    // recorded with EXPECT.
    const auto pairOf = [&](auto* sourceObject, auto* targetObject, int direction = 0) {
        EXPECT_TRUE(sourceObject && targetObject);
        auto comparer = std::make_unique<TOraDatabaseComparer>();
        ComparePairOnly(*comparer, pair, sourceObject, targetObject, direction);
        return comparer;
    };
    const auto users = pairOf(pair.Source.Get<TOraUsers>().FindLoadedItem("BLANK"),
                              pair.Target.Get<TOraUsers>().FindLoadedItem("BLANK"));
    EXPECT_EQ(users->Script, QStringList());
    // The pair differs in everything, the name included, and shows nothing.
    TgvnCompareItem* compared = OnlyItemOfKind(*users, 35);
    ASSERT_NE(compared, nullptr);
    EXPECT_EQ(compared->Result, CompareResult::Different);
    EXPECT_NE(std::find(compared->DiffIds.begin(), compared->DiffIds.end(), 119), compared->DiffIds.end());
    // Starts with a text so that the check below can tell a value that was set to empty from one
    // that was not touched.
    QString shown = "unset";
    compared->CompareProperty(PropertyMode::Show, compared->Object(0), shown, 361, nullptr);
    EXPECT_EQ(shown, QString());
    // Both directions are tried, because the side that lacks the rights is the one changed in the
    // first and the one copied from in the second.
    for (const int direction : {0, 1}) {
        const auto tablespaces = pairOf(pair.Source.Get<TOraTablespaces>().FindLoadedItem("USERS"),
                                        pair.Target.Get<TOraTablespaces>().FindLoadedItem("USERS"), direction);
        EXPECT_EQ(tablespaces->Script, QStringList());
    }
}

// The property itself can show the stored password value, but the item of the compare must give an
// empty text for it, on either side.
TEST(SchemaCompare, APasswordIsNeverShown)
{
    TComparedPair pair;
    pair.ServerTypes = true;
    pair.Compare(0);
    TOraDatabaseComparer comparer;
    ComparePairOnly(comparer, pair, pair.Source.Get<TOraUsers>().FindLoadedItem("BLANK"),
                    pair.Target.Get<TOraUsers>().FindLoadedItem("BLANK"), 0);
    TgvnCompareItem* compared = OnlyItemOfKind(comparer, 35);
    ASSERT_NE(compared, nullptr);
    // The user holds one, which its own value shows.
    ASSERT_FALSE(FindOraCompareKind(35)->Properties.at(414).Show(*compared->Object(0)).isEmpty());
    // Both objects of the pair are asked. The text starts as "unset", so it has to be emptied by
    // the call and not just left alone.
    for (const int side : {0, 1}) {
        QString shown = "unset";
        compared->CompareProperty(PropertyMode::Show, compared->Object(side), shown, 414, nullptr);
        EXPECT_EQ(shown, QString()) << side;
    }
}

// An object that is listed but has no details must end the whole compare with an error. If it were
// just skipped, the script would be built on an incomplete picture of the copy.
TEST(SchemaCompare, ObjectWithoutItsDetailsEndsTheRun)
{
    // Listed by the dictionary, but gone from the view of its details.
    TComparedPair pair;
    // Makes the sandbox list an index type for which it has no details.
    pair.TargetSandbox.Execute("DECLARE OBJECT 'INDEXTYPE' SCOTT.GONE", "SYS");
    // The incomplete object is in the copy in both rounds, and reading it fails whichever side is
    // to be changed.
    for (const int direction : {0, 1}) {
        EXPECT_THAT([&] { pair.Compare(direction); },
                    testing::ThrowsMessage<EOraMetaException>("Empty property set exception"));
    }
}

// The server shortens long Java names in its own way, so the same class may have two short names.
// The name counts as equal when the long names agree: "Tools" on both sides must not be reported,
// "Tools" against "Other" must be.
TEST(SchemaCompare, JavaSourcesOfOneLongNameAreEqualInName)
{
    for (const auto& [longName, equal] : {std::pair{"Tools", true}, std::pair{"Other", false}}) {
        // Short names are made by each server; the long one is the class's.
        TComparedPair pair;
        pair.SourceSandbox.Execute("CREATE JAVA SOURCE NAMED SCOTT.\"/1a2b_Tools\" AS public class Tools {}");
        pair.TargetSandbox.Execute("CREATE JAVA SOURCE NAMED SCOTT.\"/9f8e_Tools\" AS public class Tools {}");
        // Tells each sandbox what to answer to the query that asks for the long name of its own
        // short name. Only the copy's answer varies between the rounds.
        pair.SourceSandbox.Answer("%longname('/1a2b_Tools')%", {"RES", "LNAME"}, {{"", "Tools"}});
        pair.TargetSandbox.Answer("%longname('/9f8e_Tools')%", {"RES", "LNAME"}, {{"", longName}});
        pair.Compare(0);
        auto* one = pair.Source.Get<TOraJavaSources>().FindLoadedItem("/1a2b_Tools", "SCOTT");
        auto* other = pair.Target.Get<TOraJavaSources>().FindLoadedItem("/9f8e_Tools", "SCOTT");
        ASSERT_TRUE(one && other);
        // A bulk load leaves the long names to a load of the one object.
        one->Refresh();
        // Both sides need this load of the single object. The long name that decides the
        // comparison is not there after the bulk load.
        other->Refresh();
        TOraDatabaseComparer comparer;
        ComparePairOnly(comparer, pair, one, other, 1);
        TgvnCompareItem* compared = OnlyItemOfKind(comparer, 29);
        ASSERT_NE(compared, nullptr);
        const bool nameDiffers =
            std::find(compared->DiffIds.begin(), compared->DiffIds.end(), 119) != compared->DiffIds.end();
        EXPECT_EQ(nameDiffers, !equal) << longName;
        QString shown;
        // What is shown as the name is the long one too, although `other` is stored under the
        // short name /9f8e_Tools.
        compared->CompareProperty(PropertyMode::Show, other, shown, 119, nullptr);
        EXPECT_EQ(shown, longName);
    }
}

// Copying the threshold from an index without one must write the default of 50 into the target,
// while a given value such as 20 is passed on unchanged.
TEST(SchemaCompare, PercentThresholdIsCopiedAndAnEmptyOneAsTheDefault)
{
    TComparedPair pair;
    pair.Compare(0);
    auto* table = pair.Source.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT");
    ASSERT_TRUE(table && table->GetIndexes().Count() > 0);
    auto& index = static_cast<TOraIndex&>(table->GetIndexes().GetItem(0));
    ASSERT_EQ(index.GetProperties().PctThreshold.Get(), QString());
    const TOraPropertyAccess& threshold = FindOraCompareKind(4)->Properties.at(280);
    auto* copy = pair.Target.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT");
    ASSERT_TRUE(copy && copy->GetIndexes().Count() > 0);
    auto& target = static_cast<TOraIndex&>(copy->GetIndexes().GetItem(0));
    // The target gets a value that is neither the default nor the one used later. The 50 that is
    // expected after the copy can then come only from the copy.
    target.GetProperties().PctThreshold = QString("30");
    threshold.Copy(index, target);
    EXPECT_EQ(target.GetProperties().PctThreshold.Get(), "50");
    // Takes back the pending change, so the second case starts again from the loaded values.
    target.DiscardChanges();
    // One that is given goes as it is.
    index.GetProperties().PctThreshold = QString("20");
    threshold.Copy(index, target);
    EXPECT_EQ(target.GetProperties().PctThreshold.Get(), "20");
    target.DiscardChanges();
    // Both objects are put back at the end, which leaves the loaded metadata of the pair without
    // pending changes.
    index.DiscardChanges();
}

// A password cannot be read back from the server, so a user made by a script gets a placeholder.
// The test covers the built-in one and the one from the setting, and checks that the real password
// is not in the script.
TEST(SchemaCompare, SynchronisedUserGetsThePlaceholderOfTheSetting)
{
    // A named object, so that it lasts through both rounds, including the one that writes the
    // setting.
    const TTemporaryRegistry store;
    // The empty case must come first. The second round writes the setting into the registry, and
    // after that the built-in text would no longer be used.
    for (const QString& placeholder : {QString(), QString("change_me_soon")}) {
        if (!placeholder.isEmpty())
            TRegistryKey(ProgramRegistryRoot).WriteString("PlaceholderPassword", placeholder);
        TComparedPair pair;
        pair.ServerTypes = true;
        pair.TargetSandbox.Execute("CREATE USER NEWCOMER IDENTIFIED BY secret", "SYS");
        // Direction 1 changes the source, which lacks NEWCOMER, so the script has to create the
        // user there.
        const QString script = pair.Compare(1).join("\n");
        const QString expected = placeholder.isEmpty() ? "reset_after_setup" : placeholder;
        EXPECT_TRUE(script.contains("CREATE USER NEWCOMER") && script.contains("IDENTIFIED BY \"" + expected + "\""))
            << script.toStdString();
        EXPECT_FALSE(script.contains("secret"));
    }
}

// The script must not drop a table with rows or a column with values unless the caller allows it.
// A table that is kept leaves a comment in the script, so that the reader sees why the sides still
// differ.
TEST(SchemaCompare, DataIsDroppedOnlyWhenChosen)
{
    TComparedPair pair;
    pair.TargetSandbox.Execute("DROP TABLE SCOTT.SALGRADE; ALTER TABLE SCOTT.EMP DROP COLUMN COMM");
    // Direction 1 makes the source like the copy: SALGRADE has rows and COMM has values there.
    const QStringList kept = pair.Compare(1);
    // The list must hold this text as an entry of its own. As it starts with two dashes, `Run`
    // would pass over it.
    EXPECT_TRUE(kept.contains("-- SCOTT.SALGRADE holds data and is not dropped")) << kept.join("\n").toStdString();
    EXPECT_FALSE(kept.join("\n").contains("DROP TABLE")) << kept.join("\n").toStdString();
    EXPECT_FALSE(kept.join("\n").contains("DROP COLUMN")) << kept.join("\n").toStdString();
    // The same pair is compared again with dropping allowed. The first script was not run, so the
    // differences are still there and now give both drops.
    const QString dropped = pair.Compare(1, true).join("\n");
    EXPECT_TRUE(dropped.contains("DROP TABLE SCOTT.SALGRADE")) << dropped.toStdString();
    EXPECT_TRUE(dropped.contains("DROP COLUMN COMM")) << dropped.toStdString();
}

// Three steps on one queue table that only the copy has: empty, it is dropped without being asked
// for; with a message in it, it is kept with a note; with dropping allowed, it goes again.
TEST(SchemaCompare, QueueTableWithMessagesIsDroppedOnlyWhenChosen)
{
    TComparedPair pair;
    pair.TargetSandbox.Execute(
        "BEGIN DBMS_AQADM.CREATE_QUEUE_TABLE(queue_table => 'SCOTT.MAIL_QT', queue_payload_type => 'RAW'); END;\n/");
    EXPECT_TRUE(pair.Compare(0).join("\n").contains("DROP_QUEUE_TABLE"));
    // The row is the one thing that changes between the compares, so it alone must turn the drop
    // into a note.
    pair.TargetSandbox.Execute("INSERT INTO SCOTT.MAIL_QT (MSGID) VALUES (HEXTORAW('01'))");
    const QStringList kept = pair.Compare(0);
    EXPECT_TRUE(kept.contains("-- SCOTT.MAIL_QT holds data and is not dropped")) << kept.join("\n").toStdString();
    EXPECT_FALSE(kept.join("\n").contains("DROP_QUEUE_TABLE")) << kept.join("\n").toStdString();
    EXPECT_TRUE(pair.Compare(0, true).join("\n").contains("DROP_QUEUE_TABLE"));
}

// View A selects from view B, which reverses the order of their names, and the copy has a table
// too many. The script must first drop OLD, then create B and then A.
TEST(SchemaCompare, ScriptDropsFirstAndCreatesWhatIsUsedBeforeItsUsers)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute("CREATE VIEW SCOTT.B AS SELECT EMPNO FROM SCOTT.EMP;\n"
                               "CREATE VIEW SCOTT.A AS SELECT EMPNO FROM SCOTT.B");
    pair.TargetSandbox.Execute("CREATE TABLE SCOTT.OLD (N NUMBER)");
    const QStringList script = pair.Compare(0);
    const QString text = script.join("\n");
    const auto at = [&](const char* statement) { return text.indexOf(statement); };
    // A missing text has the position -1, which is less than any other. This check keeps the
    // comparison that follows from passing for that reason.
    ASSERT_GE(at("DROP TABLE SCOTT.OLD"), 0) << text.toStdString();
    EXPECT_LT(at("DROP TABLE SCOTT.OLD"), at("CREATE VIEW SCOTT.B")) << text.toStdString();
    EXPECT_LT(at("CREATE VIEW SCOTT.B"), at("CREATE VIEW SCOTT.A")) << text.toStdString();
    // One blank entry between statements, none before the first.
    ASSERT_FALSE(script.isEmpty());
    EXPECT_FALSE(script.first().isEmpty());
    // Statements stand at even places and blanks at odd ones. Three statements fill 0, 2 and 4
    // with blanks at 1 and 3. The step of two visits the blanks only.
    for (int index = 1; index < script.size(); index += 2)
        EXPECT_TRUE(script[index].isEmpty()) << index;
    EXPECT_EQ(pair.Run(script, 0), QString());
    EXPECT_EQ(pair.Compare(0), QStringList());
}

/// The pair's script writes the first text before the second, runs cleanly, and leaves nothing more to do.
void ExpectCreatedBeforeAndApplied(TComparedPair& pair, const QString& first, const QString& then)
{
    // Shared by the tests about order. An ASSERT that fails here leaves this function only; the
    // test that called it goes on.
    const QStringList script = pair.Compare(0);
    const QString text = script.join("\n");
    const qsizetype at = text.indexOf(first);
    ASSERT_GE(at, 0) << text.toStdString();
    // A second text that is missing has the position -1, and as `at` is at least 0 the check then
    // fails. So this one line tests both that the text is there and that it comes later.
    EXPECT_LT(at, text.indexOf(then)) << text.toStdString();
    EXPECT_EQ(pair.Run(script, 0), QString());
    EXPECT_EQ(pair.Compare(0), QStringList());
}

// The view and the index have names that start with A, so sorting by name would not put the column
// first. Both need ZCOL, which only an ALTER of the existing table EMP adds, so the order must
// also hold between a changed object and new ones.
TEST(SchemaCompare, AViewOfANewColumnIsCreatedAfterTheColumnAndItsIndex)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute("ALTER TABLE SCOTT.EMP ADD (ZCOL NUMBER);\n"
                               "CREATE INDEX SCOTT.A_EMP_ZCOL_IX ON SCOTT.EMP (ZCOL);\n"
                               "CREATE VIEW SCOTT.A_ZCOL AS SELECT ZCOL FROM SCOTT.EMP");
    ExpectCreatedBeforeAndApplied(pair, "ZCOL NUMBER", "CREATE VIEW SCOTT.A_ZCOL");
}

// The trigger's body calls the function, and the trigger sorts before it by name. The order has to
// be taken from this use.
TEST(SchemaCompare, TriggerIsCreatedAfterTheFunctionItCalls)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute(
        "CREATE FUNCTION SCOTT.Z_BONUS(SAL NUMBER) RETURN NUMBER IS BEGIN RETURN SAL / 10; END;\n"
        "/\n"
        "CREATE TRIGGER SCOTT.A_EMP_BONUS BEFORE INSERT ON SCOTT.EMP FOR EACH ROW\n"
        "BEGIN :NEW.COMM := SCOTT.Z_BONUS(:NEW.SAL); END;\n"
        "/");
    ExpectCreatedBeforeAndApplied(pair, "CREATE FUNCTION SCOTT.Z_BONUS", "CREATE TRIGGER SCOTT.A_EMP_BONUS");
}

// One set of differences is compared again and again with different options. Four flags tell which
// statements must remain: the two new tables, the comment on DEPT and the drop of B_GONE. As each
// case states all four, it also shows what an option must not affect.
TEST(SchemaCompare, OptionsOfACallerChooseWhatIsComparedAndWritten)
{
    // The numbers of the kinds for tables and schemas, by which `FindOption` finds their options.
    constexpr int Tables = 2;
    constexpr int Schemas = 49;
    const auto tables = [](TgvnCompareOptions& options) -> TgvnCompareOptionsCollection& {
        return *options.FindOption(Tables);
    };
    // Finds the option for the comment property among those of the tables. It answers with a
    // reference and so cannot report a missing one by null; it throws instead.
    const auto comment = [&](TgvnCompareOptions& options) -> TgvnCompareOption& {
        for (TgvnCompareOption& option : tables(options).Options) {
            if (option.PropertyId == compare::PropertyComment)
                return option;
        }
        throw std::logic_error("tables have no comment option");
    };
    // Refuses A_NEW and leaves everything else to the usual match. `other` may be null, and then
    // there is no counterpart to look for.
    const auto skipA = [](TMetaNamedItem& object, TMetaNamedItemCollection* other, int, bool& accept,
                          bool& useDefault) -> TMetaNamedItem* {
        accept = object.GetName() != "A_NEW";
        useDefault = true;
        return other ? other->FindLoadedItem(object.GetName(), object.NameSpace()) : nullptr;
    };
    // A handler that answers by itself pairs the renamed table with the one that is gone.
    const auto renamed = [](TMetaNamedItem& object, TMetaNamedItemCollection* other, int, bool& accept,
                            bool& useDefault) -> TMetaNamedItem* {
        accept = true;
        // The names are listed both ways, so the pair is found whether the handler is asked about
        // the source's table or the copy's.
        const std::map<QString, QString> counterparts{{"A_NEW", "B_GONE"}, {"B_GONE", "A_NEW"}};
        const auto found = counterparts.find(object.GetName());
        // Only for these two names does the handler's own answer count. Tables outside the map,
        // such as EMP_X, still go through the default match and so are created as usual.
        useDefault = found == counterparts.end();
        return other && !useDefault ? other->FindLoadedItem(found->second, object.NameSpace()) : nullptr;
    };
    // The flags stand in the order in which the checks read them: A_NEW created, EMP_X created,
    // DEPT commented, B_GONE dropped. The match handler is last and may be left out.
    struct Case {
        const char* Shown;
        std::function<void(TgvnCompareOptions&)> Configure;
        bool CreatesA, CreatesEmpX, Comments, DropsGone;
        TMatchHandler OnMatch = {};
    };
    // Each option is tried alone. The filter "emp*" on tables fits EMP_X but not A_NEW, DEPT or
    // B_GONE, so of the four statements only the creation of EMP_X is left. Leaving out the schema
    // SCOTT removes all four, as each of the objects belongs to it.
    for (const Case& c : {
             Case{"as they start", [](TgvnCompareOptions&) {}, true, true, true, true},
             Case{"excluded name", [&](TgvnCompareOptions& o) { tables(o).Items = {"A_NEW"}; }, false, true, true,
                  true},
             Case{"excluded name in any case", [&](TgvnCompareOptions& o) { tables(o).Items = {"a_new"}; }, false, true,
                  true, true},
             Case{"excluded schema and name in any case",
                  [&](TgvnCompareOptions& o) { tables(o).Items = {"scott.a_new"}; }, false, true, true, true},
             Case{"excluded schema", [](TgvnCompareOptions& o) { o.FindOption(Schemas)->Items = {"SCOTT"}; }, false,
                  false, false, false},
             Case{"excluded schema in any case",
                  [](TgvnCompareOptions& o) { o.FindOption(Schemas)->Items = {"scott"}; }, false, false, false, false},
             Case{"filter", [&](TgvnCompareOptions& o) { tables(o).Filter.SetText("emp*"); }, false, true, false,
                  false},
             Case{"schema filter", [](TgvnCompareOptions& o) { o.FindOption(Schemas)->Filter.SetText("HR"); }, false,
                  false, false, false},
             Case{"no creation", [&](TgvnCompareOptions& o) { tables(o).GenerateCreateScripts = false; }, false, false,
                  true, true},
             Case{"no change", [&](TgvnCompareOptions& o) { tables(o).GenerateAlterScripts = false; }, true, true,
                  false, true},
             Case{"no drop", [&](TgvnCompareOptions& o) { tables(o).GenerateDropScripts = false; }, true, true, true,
                  false},
             Case{"kind disabled", [&](TgvnCompareOptions& o) { tables(o).Enabled = false; }, false, false, false,
                  false},
             Case{"not accepted by the match", [](TgvnCompareOptions&) {}, false, true, true, true, skipA},
             Case{"answered by the match", [](TgvnCompareOptions&) {}, false, true, true, false, renamed},
             // A property that is not compared, or only compared, writes nothing.
             Case{"comments not compared", [&](TgvnCompareOptions& o) { comment(o).Enabled = false; }, true, true,
                  false, true},
             Case{"comments only compared", [&](TgvnCompareOptions& o) { comment(o).CompareOnly = true; }, true, true,
                  false, true},
         }) {
        SCOPED_TRACE(c.Shown);
        TComparedPair pair;
        pair.SourceSandbox.Execute("CREATE TABLE SCOTT.A_NEW (N NUMBER);\n"
                                   "CREATE TABLE SCOTT.EMP_X (N NUMBER);\n"
                                   "COMMENT ON TABLE SCOTT.DEPT IS 'Departments'");
        pair.TargetSandbox.Execute("CREATE TABLE SCOTT.B_GONE (N NUMBER)");
        // Set in each case, even where the function does nothing, because the match handler is
        // passed on only when `Configure` is there.
        pair.Configure = c.Configure;
        pair.OnMatch = c.OnMatch;
        // Dropping is allowed in each case, so whether B_GONE is dropped depends on the options
        // alone and not on its data.
        const QString text = pair.Compare(0, true).join("\n");
        EXPECT_EQ(text.contains("CREATE TABLE SCOTT.A_NEW"), c.CreatesA) << text.toStdString();
        EXPECT_EQ(text.contains("CREATE TABLE SCOTT.EMP_X"), c.CreatesEmpX) << text.toStdString();
        EXPECT_EQ(text.contains("COMMENT ON TABLE SCOTT.DEPT"), c.Comments) << text.toStdString();
        EXPECT_EQ(text.contains("DROP TABLE SCOTT.B_GONE"), c.DropsGone) << text.toStdString();
        // The metadata of both sides is left without pending changes.
        for (TOraDatabase* database : {&pair.Source, &pair.Target}) {
            for (const auto& table : database->Get<TOraTables>())
                EXPECT_FALSE(table.HasModifications()) << table.GetName().toStdString();
        }
    }
}

// The source has a new object of each of four server kinds. Their statements must all be there
// when the kinds are asked for, and all be missing when they are not.
TEST(SchemaCompare, ObjectsOfTheServerAreComparedOnlyWhenAsked)
{
    for (const bool serverTypes : {false, true}) {
        SCOPED_TRACE(serverTypes);
        TComparedPair pair;
        pair.ServerTypes = serverTypes;
        pair.SourceSandbox.Execute("CREATE PROFILE APP_USERS LIMIT SESSIONS_PER_USER 2;\n"
                                   "CREATE ROLE AUDITORS;\nCREATE DIRECTORY DUMPS AS '/tmp/dumps';\n"
                                   "CREATE TABLESPACE EXTRA DATAFILE '/data/extra01.dbf' SIZE 10M",
                                   "SYS");
        const QString text = pair.Compare(0).join("\n");
        for (const char* statement :
             {"CREATE PROFILE APP_USERS", "CREATE ROLE AUDITORS", "CREATE DIRECTORY DUMPS", "CREATE TABLESPACE EXTRA"})
            EXPECT_EQ(text.contains(statement), serverTypes) << statement << "\n" << text.toStdString();
    }
}

// CLERK uses only WEB_USERS, yet all three new profiles must come before the user. The order
// therefore holds between the two kinds and not just between a user and its own profile.
TEST(SchemaCompare, EveryNewProfileIsCreatedBeforeTheUsers)
{
    TComparedPair pair;
    pair.ServerTypes = true;
    pair.SourceSandbox.Execute("CREATE PROFILE APP_USERS LIMIT SESSIONS_PER_USER 2;\n"
                               "CREATE PROFILE BATCH_USERS LIMIT IDLE_TIME 30;\n"
                               "CREATE PROFILE WEB_USERS LIMIT IDLE_TIME 10;\n"
                               "CREATE USER CLERK IDENTIFIED BY x PROFILE WEB_USERS",
                               "SYS");
    const QString text = pair.Compare(0).join("\n");
    const qsizetype user = text.indexOf("CREATE USER CLERK");
    // The user's position is the limit for the checks in the loop, so a script without the user
    // ends the test here.
    ASSERT_GE(user, 0) << text.toStdString();
    for (const char* profile : {"APP_USERS", "BATCH_USERS", "WEB_USERS"}) {
        const qsizetype at = text.indexOf(QString("CREATE PROFILE %1").arg(profile));
        // Needed beside the next check: a profile that is missing has the position -1 and would
        // count as coming before the user.
        EXPECT_GE(at, 0) << profile << "\n" << text.toStdString();
        EXPECT_LT(at, user) << profile;
    }
}

TEST(SchemaCompare, ALimitThatTheSourceServerDoesNotListGoesBackToItsDefault)
{
    // An older server lists fewer resources: the target's limit of one that it leaves out is not kept as it was,
    // and the limits that both list are sent as the source has them.
    TComparedPair pair;
    pair.ServerTypes = true;
    for (TSandboxDatabase* sandbox : {&pair.SourceSandbox, &pair.TargetSandbox})
        sandbox->Execute("CREATE PROFILE APP_USERS LIMIT SESSIONS_PER_USER 2 IDLE_TIME 30", "SYS");
    // Takes IDLE_TIME out of what the source lists for the profile. The copy still lists it with
    // 30.
    pair.SourceSandbox.Execute("DELETE FROM DBA_PROFILES WHERE PROFILE = 'APP_USERS' AND RESOURCE_NAME = 'IDLE_TIME'",
                               "SYS");
    const QString text = pair.Compare(0).join("\n");
    EXPECT_TRUE(text.contains("ALTER PROFILE APP_USERS LIMIT")) << text.toStdString();
    EXPECT_TRUE(text.contains("IDLE_TIME DEFAULT")) << text.toStdString();
    // The sessions limit is 2 on both sides and is sent all the same, because once the profile is
    // altered the limits that both list go with it.
    EXPECT_TRUE(text.contains("SESSIONS_PER_USER 2")) << text.toStdString();
}

// Maps the schema SCOTT of the source onto HR of the target. The new table and its index must be
// written for HR, in their own names as well as in the table that the index refers to.
TEST(SchemaCompare, SchemaToSchemaPairsAcrossSchemasAndCreatesInTheTarget)
{
    TComparedPair pair;
    // Both schemas have to be loaded, since one side of the mapping lies in each. The default list
    // names SCOTT only.
    pair.Schemas = {"SCOTT", "HR"};
    pair.SourceSandbox.Execute("CREATE TABLE SCOTT.A_NEW (N NUMBER);\nCREATE INDEX SCOTT.A_NEW_N ON SCOTT.A_NEW (N)");
    pair.Configure = [](TgvnCompareOptions& options) {
        options.SourceSchema = "SCOTT";
        options.TargetSchema = "HR";
    };
    const QString text = pair.Compare(0).join("\n");
    EXPECT_TRUE(text.contains("CREATE TABLE HR.A_NEW")) << text.toStdString();
    EXPECT_FALSE(text.contains("CREATE TABLE SCOTT.")) << text.toStdString();
    // Its index goes with it.
    EXPECT_TRUE(text.contains(QRegularExpression(R"(INDEX HR\.A_NEW_N ON\s+HR\.A_NEW\b)"))) << text.toStdString();
    // The pattern allows a line break after ON. A match would mean an index that was made in HR
    // but still points to a table in SCOTT.
    EXPECT_FALSE(text.contains(QRegularExpression(R"(ON\s+SCOTT\.)"))) << text.toStdString();
}

// ONLY_HERE lies in the target's SCOTT, which takes no part when SCOTT is mapped onto HR. It must
// not be dropped, even though the source's SCOTT has no such table.
TEST(SchemaCompare, SchemaToSchemaLeavesOutTheOtherSchemasWhenInvalidObjectsAreLeftOutToo)
{
    // Without a filter of names the objects of other schemas still stay out of the mapping of one onto the other.
    TComparedPair pair;
    pair.Schemas = {"SCOTT", "HR"};
    pair.SourceSandbox.Execute("CREATE TABLE SCOTT.A_NEW (N NUMBER)");
    pair.TargetSandbox.Execute("CREATE TABLE SCOTT.ONLY_HERE (N NUMBER)");
    pair.Configure = [](TgvnCompareOptions& options) {
        options.SourceSchema = "SCOTT";
        options.TargetSchema = "HR";
        // Set to true, this option leaves invalid objects out; it does not add them. It belongs to
        // the Oracle options, hence the cast from the general type that the handler receives.
        static_cast<TnewOraCompareOptions&>(options).CompareInvalid = true;
    };
    const QString text = pair.Compare(0).join("\n");
    EXPECT_TRUE(text.contains("CREATE TABLE HR.A_NEW")) << text.toStdString();
    EXPECT_FALSE(text.contains("ONLY_HERE")) << text.toStdString();
}

// Two cases in one: the SYS_C indexes have generated names that differ on each side, and DNAME_A
// and DNAME_B serve the same unique key. Neither may lead to a statement, although by name each of
// them exists on one side only.
TEST(SchemaCompare, IndexesOfKeysAndOfGeneratedNamesAreLeftToTheirKeys)
{
    // Each side names them its own way; the keys carry them, so no index of theirs is dropped or made.
    TComparedPair pair;
    pair.SourceSandbox.Execute(
        "CREATE INDEX SCOTT.SYS_C0091 ON SCOTT.EMP (JOB);\n"
        "CREATE UNIQUE INDEX SCOTT.DNAME_A ON SCOTT.DEPT (DNAME);\n"
        "ALTER TABLE SCOTT.DEPT ADD CONSTRAINT DEPT_DNAME_UK UNIQUE (DNAME) USING INDEX SCOTT.DNAME_A");
    pair.TargetSandbox.Execute(
        "CREATE INDEX SCOTT.SYS_C0077 ON SCOTT.EMP (JOB);\n"
        "CREATE UNIQUE INDEX SCOTT.DNAME_B ON SCOTT.DEPT (DNAME);\n"
        "ALTER TABLE SCOTT.DEPT ADD CONSTRAINT DEPT_DNAME_UK UNIQUE (DNAME) USING INDEX SCOTT.DNAME_B");
    const QString text = pair.Compare(0).join("\n");
    EXPECT_FALSE(text.contains("SYS_C00")) << text.toStdString();
    // The pattern covers plain and unique indexes, created or dropped, with any blanks or line
    // breaks between the words.
    EXPECT_FALSE(text.contains(QRegularExpression(R"((CREATE|DROP)\s+(UNIQUE\s+)?INDEX)"))) << text.toStdString();
}

// SYSLOG_IX shares its first letters with names like SYS_C0091 but is an ordinary index. It must
// be created, and the second compare must find it equal.
TEST(SchemaCompare, AnIndexWhoseNameOnlyBeginsLikeAGeneratedOneTakesPart)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute("CREATE INDEX SCOTT.SYSLOG_IX ON SCOTT.EMP (JOB)");
    const QStringList script = pair.Compare(0);
    EXPECT_TRUE(script.join("\n").contains(QRegularExpression(R"(CREATE\s+INDEX SCOTT.SYSLOG_IX)")))
        << script.join("\n").toStdString();
    EXPECT_EQ(pair.Run(script, 0), QString());
    EXPECT_EQ(pair.Compare(0), QStringList());
}

// Though the conditions are the same, one check has a chosen name and the other does not, so the
// two are treated as different objects. The copy ends up with an unnamed check, like the source.
TEST(SchemaCompare, ACheckNamedByTheServerDoesNotPairWithANamedCheckOfTheSameCondition)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute("ALTER TABLE SCOTT.SALGRADE ADD CHECK (HISAL >= 0)");
    pair.TargetSandbox.Execute("ALTER TABLE SCOTT.SALGRADE ADD CONSTRAINT SAL_HISAL_CK CHECK (HISAL >= 0)");
    // The named check goes, and one that the server names takes its place.
    const QStringList script = pair.Compare(0);
    const QString text = script.join("\n");
    EXPECT_TRUE(text.contains("DROP CONSTRAINT SAL_HISAL_CK")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(R"(ADD\s+CHECK\s*\(HISAL >= 0\))"))) << text.toStdString();
    EXPECT_EQ(pair.Run(script, 0), QString());
    EXPECT_EQ(pair.Compare(0), QStringList());
}

// Blanks and line ends around a condition do not count, but those inside it do: "  LOSAL <= HISAL
// " is equal and "LOSAL <=  HISAL" is not.
TEST(SchemaCompare, ChecksWhoseConditionsDifferOnlyInBlanksAroundThemAreEqual)
{
    TComparedPair pair;
    for (TSandboxDatabase* sandbox : {&pair.SourceSandbox, &pair.TargetSandbox})
        sandbox->Execute("ALTER TABLE SCOTT.SALGRADE ADD CONSTRAINT SAL_CK CHECK (LOSAL <= HISAL)");
    pair.Compare(0);
    // Gives null where the table is missing, so that the check below reports it before anything is
    // read through the pointer.
    const auto check = [](TOraDatabase& database) {
        auto* table = database.Get<TOraTables>().FindLoadedItem("SALGRADE", "SCOTT");
        return table ? static_cast<TOraConstraintBase*>(table->GetConstraints().FindLoadedItem("SAL_CK")) : nullptr;
    };
    TOraConstraintBase* source = check(pair.Source);
    TOraConstraintBase* target = check(pair.Target);
    ASSERT_TRUE(source && target);
    const TOraPropertyAccess& condition = FindOraCompareKind(53)->Properties.at(270);
    // The source's text begins with a blank and ends with a line end in each case, so both texts
    // have to be trimmed and not just the target's.
    source->GetProperties().SearchCondition = QString(" LOSAL <= HISAL\n");
    for (const auto& [text, equal] : {std::pair{"LOSAL <= HISAL", true},
                                      {"  LOSAL <= HISAL ", true},
                                      {"LOSAL < HISAL", false},
                                      {"LOSAL <=  HISAL", false}}) {
        target->GetProperties().SearchCondition = QString(text);
        // Asked both ways round, because the answer must not depend on which text has the extra
        // blanks.
        EXPECT_EQ(condition.Equal(*source, *target), equal) << text;
        EXPECT_EQ(condition.Equal(*target, *source), equal) << text;
    }
}

// Compares EMP with an object called emp, with case counting and without. The same option also
// decides whether copying the name changes it.
TEST(SchemaCompare, NamesThatDifferInLetterCaseDifferUnlessTheOptionsSayOtherwise)
{
    TComparedPair pair;
    pair.Compare(0);
    TOraDatabaseComparer comparer;
    ComparePairOnly(comparer, pair, pair.Source.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT"),
                    pair.Target.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT"), 1);
    TgvnCompareItem* item = nullptr;
    // Only one pair was compared, so the collection that is not empty holds it. Its first item
    // gives access to the comparing and copying of properties.
    for (const auto& collection : *comparer.DatabaseItem()->SubCollections())
        if (collection->Count() > 0)
            item = &collection->Item(0);
    ASSERT_NE(item, nullptr);
    // A table called emp is added to the target's metadata just for this test; nothing is created
    // in the sandbox.
    TemporaryItem lower(pair.Target.Get<TOraTables>().AddNewItem("emp", "SCOTT"));
    for (const bool caseSensitive : {true, false}) {
        comparer.Options()->CaseSensitive = caseSensitive;
        QString result;
        // In this mode the result is a text: "T" for equal and an empty one for different. With
        // case counting EMP and emp differ, without it they are equal.
        item->CompareProperty(PropertyMode::Compare, item->Object(0), result, compare::PropertyName, &*lower);
        EXPECT_EQ(result, caseSensitive ? "" : "T") << caseSensitive;
        // Either side may be the one in lower case.
        item->CompareProperty(PropertyMode::Compare, &*lower, result, compare::PropertyName, item->Object(0));
        EXPECT_EQ(result, caseSensitive ? "" : "T") << caseSensitive;
        // Copying writes only where the names count as different. With case counting emp becomes
        // EMP; without it the two are equal already and emp stays.
        item->CompareProperty(PropertyMode::Copy, item->Object(0), result, compare::PropertyName, &*lower);
        EXPECT_EQ(lower->GetName(), caseSensitive ? "EMP" : "emp") << caseSensitive;
        // The copy may have changed the name, and the next round needs it in lower case again.
        lower->SetName("emp");
    }
}

// A wide check of the texts shown for tables, columns, indexes, constraints, logs, users and
// tablespaces. Where the sample has no fitting value, the loaded object is changed in memory and
// then read.
TEST(SchemaCompare, ValuesAreShownAsTheirWordsAndTexts)
{
    TComparedPair pair;
    pair.ServerTypes = true;
    pair.SourceSandbox.Execute("CREATE BITMAP INDEX SCOTT.EMP_JOB_BX ON SCOTT.EMP (JOB);\n"
                               "ALTER TABLE SCOTT.SALGRADE ADD CONSTRAINT SAL_CK CHECK ( LOSAL <= HISAL );\n"
                               "CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP WITH ROWID (JOB, \"Mixed Case\")");
    pair.SourceSandbox.Execute("GRANT CREATE SYNONYM TO HR WITH ADMIN OPTION; ALTER USER HR QUOTA 10M ON USERS;\n"
                               "ALTER USER BLANK QUOTA UNLIMITED ON USERS; ALTER USER BLANK GRANT CONNECT THROUGH HR",
                               "SYS");
    pair.Compare(0);
    // Takes a pointer so that the result of a search can be passed straight in. A missing object
    // is recorded with its kind and property, and an empty text is returned in place of reading
    // through null.
    const auto shown = [](int type, int property, TMetaObject* object) {
        EXPECT_NE(object, nullptr) << type << "/" << property;
        return object ? FindOraCompareKind(type)->Properties.at(property).Show(*object) : QString();
    };
    auto* emp = pair.Source.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT");
    auto* salgrade = pair.Source.Get<TOraTables>().FindLoadedItem("SALGRADE", "SCOTT");
    ASSERT_TRUE(emp && salgrade);
    // EMP is an ordinary table with both flags off, which is shown as Transaction and Delete.
    // Switching both on must turn each of the words.
    EXPECT_EQ(shown(2, 256, emp), "Transaction");
    EXPECT_EQ(shown(2, 257, emp), "Delete");
    emp->GetProperties().SessionDuration = true;
    emp->GetProperties().OnCommitPreserve = true;
    EXPECT_EQ(shown(2, 256, emp), "Session");
    EXPECT_EQ(shown(2, 257, emp), "Preserve");
    // The flags were only set to be shown. They are taken back before more of the table is read.
    emp->DiscardChanges();
    // A column is of a standard type or of one that a user defined.
    auto* ename = dynamic_cast<TOraFieldBase*>(emp->GetFields().FindLoadedItem("ENAME"));
    ASSERT_NE(ename, nullptr);
    EXPECT_EQ(shown(3, 190, ename), "Standard");
    ename->UserDefinedType = true;
    EXPECT_EQ(shown(3, 190, ename), "User Defined");
    ename->DiscardChanges();
    TMetaNamedItem* bitmap = emp->GetIndexes().FindLoadedItem("EMP_JOB_BX");
    EXPECT_EQ(shown(4, 276, bitmap), "Bitmap");
    // The bitmap index is named as such by property 276 alone. Property 13 knows just unique or
    // not and still says NONUNIQUE.
    EXPECT_EQ(shown(4, 13, bitmap), "NONUNIQUE");
    EXPECT_EQ(shown(4, 276, emp->GetIndexes().FindLoadedItem("EMP_ENAME_IX")), "Non Unique");
    // A foreign key shows the columns it refers to; a condition is shown as it was written.
    for (TMetaNamedItem& key : emp->GetConstraints()) {
        // Only a foreign key has columns that it refers to, so the other constraints of EMP are
        // passed over.
        if (static_cast<TOraConstraintBase&>(key).GetProperties().ConstraintType == ConstraintKind::ForeignKey)
            EXPECT_EQ(shown(53, 47, &key), "DEPTNO");
    }
    auto* check = static_cast<TOraConstraintBase*>(salgrade->GetConstraints().FindLoadedItem("SAL_CK"));
    ASSERT_NE(check, nullptr);
    // The blanks stay when the condition is shown, although they are ignored when two conditions
    // are compared.
    check->GetProperties().SearchCondition = QString(" LOSAL <= HISAL ");
    EXPECT_EQ(shown(53, 270, check), " LOSAL <= HISAL ");
    // Lists are shown as comma texts.
    EXPECT_EQ(shown(34, 402, pair.Source.Get<TOraMaterializedViewLogs>().FindLoadedItem("EMP", "SCOTT")),
              "JOB,\"Mixed Case\"");
    auto* hr = pair.Source.Get<TOraUsers>().FindLoadedItem("HR");
    auto* blank = pair.Source.Get<TOraUsers>().FindLoadedItem("BLANK");
    ASSERT_TRUE(hr && blank);
    // HR needs more than one privilege, so that the loop meets the one with the admin option and
    // at least one without it.
    ASSERT_GT(hr->GetSysPrivileges().Count(), 1);
    for (TMetaNamedItem& privilege : hr->GetSysPrivileges())
        EXPECT_EQ(shown(173, 753, &privilege), privilege.GetName() == "CREATE SYNONYM" ? " WITH ADMIN OPTION" : "");
    // The quota is shown in bytes: 10M is 10 * 1024 * 1024 = 10485760. A quota without a limit is
    // shown as a word and not as a number.
    EXPECT_EQ(shown(175, 441, hr->GetTablespaceQuotas().FindLoadedItem("USERS")), "10485760");
    EXPECT_EQ(shown(175, 441, blank->GetTablespaceQuotas().FindLoadedItem("USERS")), "UNLIMITED");
    // BLANK allows connecting through HR, and the property shows the name of that proxy.
    EXPECT_EQ(shown(35, 359, blank), "HR");
    // A tablespace's kinds are shown by their words.
    auto* users = pair.Source.Get<TOraTablespaces>().FindLoadedItem("USERS");
    ASSERT_NE(users, nullptr);
    TOraTableSpaceProperties& space = users->GetProperties();
    space.ExtentManagement = TablespaceExtents::Local;
    space.AllocationType = TablespaceAllocation::Uniform;
    space.FileKind = TablespaceFileKind::BigFile;
    space.Contents = TablespaceContents::Undo;
    space.SegmentSpaceManagement = TablespaceSegmentSpace::Manual;
    // The five values were set just above and are read in the same order. Comparing them as one
    // list shows all of them at once when one is wrong.
    EXPECT_EQ(QStringList({shown(16, 342, users), shown(16, 339, users), shown(16, 338, users), shown(16, 2, users),
                           shown(16, 337, users)}),
              QStringList({"Local", "Uniform", "Big File", "Undo", "Manual"}));
    // The second round gives new values to three of the five, so that the other words are covered
    // too.
    space.ExtentManagement = TablespaceExtents::Dictionary;
    space.FileKind = TablespaceFileKind::SmallFile;
    space.Contents = TablespaceContents::Temporary;
    EXPECT_EQ(QStringList({shown(16, 342, users), shown(16, 338, users), shown(16, 2, users)}),
              QStringList({"Dictionary", "Small File", "Temporary"}));
}

// A column that one side lacks must make the table count as different, whichever side has it. DEPT
// was not touched and must stay equal, so the result cannot simply be Different for each table.
TEST(SchemaCompare, ATableWithAColumnOnOneSideOnlyDiffers)
{
    for (const bool inTarget : {false, true}) {
        SCOPED_TRACE(inTarget ? "the column in the target" : "the column in the source");
        TComparedPair pair;
        (inTarget ? pair.TargetSandbox : pair.SourceSandbox).Execute("ALTER TABLE EMP ADD EXTRA NUMBER");
        pair.Compare(0);
        // The result is read within the same expression, because the compare and the item it
        // points to are gone once that expression ends.
        const auto table = [&](const QString& name) {
            return TGivenPair(pair, pair.Source.Get<TOraTables>().FindLoadedItem(name, "SCOTT"),
                              pair.Target.Get<TOraTables>().FindLoadedItem(name, "SCOTT"), 2)
                .Item->Result;
        };
        EXPECT_EQ(table("EMP"), CompareResult::Different);
        EXPECT_EQ(table("DEPT"), CompareResult::Equal);
    }
}

// Flags that the server reports about an index are listed as differences and make the pair
// different, but no statement can set them, so the script stays empty.
TEST(SchemaCompare, IndexFlagsAreComparedAndGeneratedNamesOnlyListed)
{
    TComparedPair pair;
    pair.Compare(0);
    auto* source = pair.Source.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT");
    auto* target = pair.Target.Get<TOraTables>().FindLoadedItem("EMP", "SCOTT");
    ASSERT_TRUE(source && target);
    // The destination's own changes are undone before it is compared: the source is changed.
    auto* index = static_cast<TOraIndex*>(source->GetIndexes().FindLoadedItem("EMP_ENAME_IX"));
    ASSERT_NE(index, nullptr);
    // In each round one flag is set on the source and cleared at the end, so the next round
    // differs in its own flag only.
    for (const auto& [property, flag] :
         {std::pair{291, &TOraIndexProperties::Secondary}, std::pair{281, &TOraIndexProperties::JoinIndex},
          std::pair{267, &TOraIndexProperties::Generated}}) {
        SCOPED_TRACE(property);
        (index->GetProperties().*flag) = true;
        // The index is found below the pair of tables, so the owner's kind is given along with its
        // name.
        const TGivenPair given(pair, source, target, 4, 2, "EMP_ENAME_IX");
        ASSERT_NE(given.Item, nullptr);
        EXPECT_TRUE(given.Differs(property));
        EXPECT_EQ(given.Item->Result, CompareResult::Different);
        // What the server tells of an index is no clause of its statements.
        EXPECT_EQ(given.Comparer.Script, QStringList());
        (index->GetProperties().*flag) = false;
    }
}

// The key columns must differ in precision, scale, length or number. NUMBER(2) against NUMBER(4)
// and NUMBER(2) against NUMBER(2,1) both count, as does one more column.
TEST(SchemaCompare, ClusterKeysDifferInTheSizeOfAColumn)
{
    struct Case {
        const char* Source;
        const char* Target;
        bool Equal;
    };
    for (const auto& [source, key, equal] :
         {Case{"DEPTNO NUMBER(2)", "DEPTNO NUMBER(2)", true}, Case{"DEPTNO NUMBER(2)", "DEPTNO NUMBER(4)", false},
          Case{"DEPTNO NUMBER(2)", "DEPTNO NUMBER(2,1)", false}, Case{"CODE VARCHAR2(3)", "CODE VARCHAR2(5)", false},
          Case{"DEPTNO NUMBER(2)", "DEPTNO NUMBER(2), CODE VARCHAR2(3)", false}}) {
        SCOPED_TRACE(key);
        TComparedPair pair;
        pair.SourceSandbox.Execute(QString("CREATE CLUSTER SCOTT.DEPT_CLUSTER (%1) SIZE 512").arg(source));
        pair.TargetSandbox.Execute(QString("CREATE CLUSTER SCOTT.DEPT_CLUSTER (%1) SIZE 512").arg(key));
        pair.Compare(0);
        // A cluster stands directly below the root, so no owner's kind is needed here.
        const TGivenPair given(pair, pair.Source.Get<TOraClusters>().FindLoadedItem("DEPT_CLUSTER", "SCOTT"),
                               pair.Target.Get<TOraClusters>().FindLoadedItem("DEPT_CLUSTER", "SCOTT"), 22);
        ASSERT_NE(given.Item, nullptr);
        EXPECT_EQ(given.Differs(25), !equal);
        // The key is only compared: the cluster is not made again for it.
        EXPECT_EQ(given.Comparer.Script, QStringList());
    }
}

// Schemas appear in the tree but never lead to a statement. The test also fixes the order of the
// kinds, the counts of schemas on one side only and the list of schema names.
TEST(SchemaCompare, SchemasArePairedByNameAndWriteNothing)
{
    TComparedPair pair;
    // Without this the restriction to SCOTT would keep NEWCOMER out of sight.
    pair.Schemas = {};
    pair.TargetSandbox.Execute("CREATE USER NEWCOMER IDENTIFIED BY secret", "SYS");
    // Built here and not through `Compare`, because the test looks at the tree of items, which
    // `Compare` does not give back.
    TOraDatabaseComparer comparer;
    comparer.SourceDatabase = &pair.Source;
    comparer.TargetDatabase = &pair.Target;
    comparer.Direction = 0;
    comparer.CompareServerTypes = false;
    comparer.OnRefresh = [&](TDatabaseComparer&) {
        RefreshCompareDatabase(pair.Source, false);
        RefreshCompareDatabase(pair.Target, false);
    };
    // `Compare` would have connected both sides; as it has not been called yet, it is done here.
    for (TOraDatabase* database : {&pair.Source, &pair.Target})
        database->ConnectOrThrow();
    comparer.Execute();
    EXPECT_EQ(comparer.Script, QStringList());
    std::vector<int> order;
    const TgvnCompareItemsCollection* schemas = nullptr;
    for (const auto& collection : *comparer.DatabaseItem()->SubCollections()) {
        order.push_back(collection->ObjectType);
        if (collection->ObjectType == 49)
            schemas = collection.get();
    }
    // The exact order in which the kinds stand in the tree. A kind that is added, removed or moved
    // has to be changed here as well.
    EXPECT_EQ(order, (std::vector<int>{49, 2,  7,  8,  9,  11, 20, 21, 43, 22, 23, 34,  38,  25,  26,  24,  27,  28, 29,
                                       31, 46, 32, 12, 35, 52, 13, 14, 17, 15, 16, 155, 156, 157, 158, 161, 162, 163}));
    ASSERT_NE(schemas, nullptr);
    // NEWCOMER was created in the copy, which is side 1, and its schema is the only one without a
    // counterpart.
    EXPECT_EQ(schemas->OnlyInSide1Count, 1);
    EXPECT_EQ(schemas->OnlyInSide0Count, 0);
    // Both databases' schemas, each once, the first database's in its order.
    TOraDatabaseComparer loading;
    // This comparer has neither a refresh handler nor options of a caller, so it loads both sides
    // by itself. The list of names read below comes from that run.
    loading.SourceDatabase = &pair.Source;
    loading.TargetDatabase = &pair.Target;
    loading.CompareServerTypes = false;
    loading.Execute();
    const QStringList names = static_cast<TOraDatabaseItem*>(loading.DatabaseItem())->SchemaNames;
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.count("SCOTT"), 1);
    // NEWCOMER exists only in the second database and so comes after the names of the first.
    // Without it the list must equal the source's own list, which also rules out a name listed
    // twice.
    EXPECT_EQ(names.last(), "NEWCOMER");
    EXPECT_EQ(names.mid(0, names.size() - 1), pair.Source.Get<TOraSchemas>().GetNameList());
    // Nor is a schema made where it is missing.
    EXPECT_EQ(pair.Compare(1), QStringList());
}

// Java classes (30) and rollback segments (18) are missing from the order of kinds that a run
// compares, but the factory must still know their numbers. The objects are only added to the
// metadata, so no connection is made.
TEST(SchemaCompare, KindsThatNoRunComparesStillHaveTheirTypes)
{
    TOraRepository repository;
    TOraDatabase& database = repository.Databases.Add();
    const TOraComparerClassFactory factory;
    EXPECT_EQ(factory.GetObjectType(database.Get<TOraJavaClasses>().AddNewItem("Tools")), 30);
    EXPECT_EQ(factory.GetObjectType(database.Get<TOraRollbackSegments>().AddNewItem("RBS1")), 18);
    EXPECT_EQ(factory.GetObjectType(database.Get<TOraTables>().AddNewItem("T")), 2);
}

// A table has one primary key at most, so the two are paired even under different names. The names
// are reported as different, but not the names of their indexes. A unique key is paired by name,
// and for it the index's name does count.
TEST(SchemaCompare, PrimaryKeysPairWhateverTheirNamesAndTheNamesOfTheirIndexes)
{
    TComparedPair pair;
    pair.SourceSandbox.Execute("ALTER TABLE SCOTT.BONUS ADD CONSTRAINT BONUS_PK PRIMARY KEY (ENAME);\n"
                               "ALTER TABLE SCOTT.BONUS ADD CONSTRAINT BONUS_UK UNIQUE (JOB)");
    pair.TargetSandbox.Execute("ALTER TABLE SCOTT.BONUS ADD CONSTRAINT BONUS_KEY PRIMARY KEY (ENAME);\n"
                               "ALTER TABLE SCOTT.BONUS ADD CONSTRAINT BONUS_UK UNIQUE (JOB)");
    pair.Compare(0);
    auto* source = pair.Source.Get<TOraTables>().FindLoadedItem("BONUS", "SCOTT");
    auto* target = pair.Target.Get<TOraTables>().FindLoadedItem("BONUS", "SCOTT");
    ASSERT_TRUE(source && target);
    {
        // The lookup goes by the target's name, BONUS_KEY. Its counterpart in the source must then
        // be BONUS_PK.
        const TGivenPair keys(pair, source, target, 53, 2, "BONUS_KEY");
        ASSERT_NE(keys.Item, nullptr);
        ASSERT_NE(keys.Item->NamedObject(0), nullptr);
        EXPECT_EQ(keys.Item->NamedObject(0)->GetName(), "BONUS_PK");
        EXPECT_TRUE(keys.Differs(119));
        EXPECT_FALSE(keys.Differs(264));
    }
    // Another key is told apart by the name of its index.
    auto* unique = static_cast<TOraConstraintBase*>(source->GetConstraints().FindLoadedItem("BONUS_UK"));
    ASSERT_NE(unique, nullptr);
    const TGivenPair equal(pair, source, target, 53, 2, "BONUS_UK");
    EXPECT_FALSE(equal.Differs(264));
    // Changed in the loaded source only. It is the one thing that differs from the compare just
    // before, so it alone must bring up property 264.
    unique->GetProperties().IndexName = QString("BONUS_JOB_IX");
    const TGivenPair different(pair, source, target, 53, 2, "BONUS_UK");
    EXPECT_TRUE(different.Differs(264));
}

// Asks the collections directly whether they take an object. An invalid view is left out when the
// option says so, a valid one is still taken, and for users the validity does not matter.
TEST(SchemaCompare, InvalidObjectsAreLeftOutOnlyWhenAskedAndUsersNever)
{
    TComparedPair pair;
    pair.ServerTypes = true;
    // FORCE lets the view be created although the table it selects from does not exist, which
    // leaves it invalid.
    pair.SourceSandbox.Execute("CREATE FORCE VIEW SCOTT.BROKEN AS SELECT * FROM SCOTT.NOWHERE");
    pair.Compare(0);
    auto* view = pair.Source.Get<TOraViews>().FindLoadedItem("BROKEN", "SCOTT");
    auto* user = pair.Source.Get<TOraUsers>().FindLoadedItem("SCOTT");
    ASSERT_TRUE(view && user);
    ASSERT_FALSE(view->IsValid);
    TOraDatabaseComparer comparer;
    comparer.SourceDatabase = &pair.Source;
    comparer.TargetDatabase = &pair.Target;
    // With the pair mode on and both lists empty the run compares nothing, but it still builds the
    // options and the collections that the checks below need.
    comparer.ComparePairs = true;
    comparer.Execute();
    // Gives a reference to the collection of the kind, so a kind that is missing has to be
    // reported by an exception.
    const auto collection = [&](int type) -> TgvnCompareItemsCollection& {
        for (const auto& kind : *comparer.DatabaseItem()->SubCollections()) {
            if (kind->ObjectType == type)
                return *kind;
        }
        throw std::logic_error("no such kind");
    };
    auto& options = static_cast<TnewOraCompareOptions&>(*comparer.Options());
    EXPECT_TRUE(collection(7).IsObjectIncluded(*view));
    // Before this line the invalid view was taken; from here on it must not be.
    options.CompareInvalid = true;
    EXPECT_FALSE(collection(7).IsObjectIncluded(*view));
    EXPECT_TRUE(collection(7).IsObjectIncluded(*pair.Source.Get<TOraViews>().FindLoadedItem("EMP_DEPT", "SCOTT")));
    // Marked invalid in memory. The option is still on, so this shows that the collection of users
    // ignores it.
    user->IsValid = false;
    EXPECT_TRUE(collection(35).IsObjectIncluded(*user));
}

// Four rounds: the option off and on, with the invalid view on either side. If the source has it
// the script would create it, and if the copy has it the script would drop it; with the option on,
// neither may happen.
TEST(SchemaCompare, InvalidObjectsOfEitherSideAreLeftOutOfTheScriptWhenAsked)
{
    for (const bool leaveOut : {false, true}) {
        for (const int side : {0, 1}) {
            SCOPED_TRACE(QString("left out %1, side %2").arg(leaveOut).arg(side).toStdString());
            TComparedPair pair;
            (side == 0 ? pair.SourceSandbox : pair.TargetSandbox)
                .Execute("CREATE FORCE VIEW SCOTT.BROKEN AS SELECT * FROM SCOTT.NOWHERE");
            // The flag is captured by value and set in the options when the run starts, before the
            // objects are chosen.
            pair.Configure = [leaveOut](TgvnCompareOptions& options) {
                static_cast<TnewOraCompareOptions&>(options).CompareInvalid = leaveOut;
            };
            const QString text = pair.Compare(0, true).join("\n");
            EXPECT_EQ(text.contains(side == 0 ? "VIEW SCOTT.BROKEN" : "DROP VIEW SCOTT.BROKEN"), !leaveOut)
                << text.toStdString();
        }
    }
}

TEST(SchemaCompare, LeavingOutInvalidObjectsStillHonoursFiltersAndExcludedNames)
{
    // No object is invalid here, so leaving invalid objects out changes nothing: a key's index and a column's NOT
    // NULL check still go with their key and column, and a filter or an excluded name still holds.
    struct Case {
        // The two flags say whether A_NEW and EMP_X are to be created. They hold with the option
        // on and off, since each case is run both ways.
        const char* Shown;
        std::function<void(TgvnCompareOptionsCollection&)> Configure;
        bool CreatesA, CreatesEmpX;
    };
    for (const Case& c : {
             Case{"no filter", [](TgvnCompareOptionsCollection&) {}, true, true},
             Case{"filter", [](TgvnCompareOptionsCollection& tables) { tables.Filter.SetText("emp*"); }, false, true},
             Case{"excluded name", [](TgvnCompareOptionsCollection& tables) { tables.Items = {"A_NEW"}; }, false, true},
         }) {
        for (const bool leaveOut : {false, true}) {
            SCOPED_TRACE(QString("%1, invalid left out %2").arg(c.Shown).arg(leaveOut).toStdString());
            TComparedPair pair;
            // The primary key brings an index with it and NOT NULL a check. Both have to stay part
            // of the table's own statement, which the checks for INDEX and CHECK below make sure
            // of.
            pair.SourceSandbox.Execute("CREATE TABLE SCOTT.A_NEW (N NUMBER PRIMARY KEY, M NUMBER NOT NULL);\n"
                                       "CREATE TABLE SCOTT.EMP_X (N NUMBER)");
            pair.Configure = [&](TgvnCompareOptions& options) {
                // The option is set for the whole run, and the case then changes only the options
                // of the tables.
                static_cast<TnewOraCompareOptions&>(options).CompareInvalid = leaveOut;
                c.Configure(*options.FindOption(2));
            };
            const QStringList script = pair.Compare(0, true);
            const QString text = script.join("\n");
            EXPECT_EQ(text.contains("CREATE TABLE SCOTT.A_NEW"), c.CreatesA) << text.toStdString();
            EXPECT_EQ(text.contains("CREATE TABLE SCOTT.EMP_X"), c.CreatesEmpX) << text.toStdString();
            EXPECT_FALSE(text.contains("INDEX")) << text.toStdString();
            EXPECT_FALSE(text.contains("CHECK")) << text.toStdString();
            EXPECT_EQ(pair.Run(script, 0), QString());
        }
    }
}

// A connect descriptor is too long for a caption, so the service and the host are taken out of it:
// SERVICE_NAME orcl and HOST dbhost give "orcl on dbhost", followed by the schema. A plain name
// such as ORCL is used as it is.
TEST(SchemaCompare, SideOfAConnectDescriptorIsCaptionedByServiceHostAndSchema)
{
    TOraRepository repository;
    TOraDatabase& source = repository.Databases.Add();
    TOraDatabase& target = repository.Databases.Add();
    source.Name = "ORCL";
    target.Name = "(DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = dbhost)(PORT = 1521))\n"
                  "  (CONNECT_DATA = (SERVER = DEDICATED)(SERVICE_NAME = orcl)))";
    TnewOraCompareOptions options;
    options.SourceSchema = "SCOTT";
    options.TargetSchema = "HR";
    TOraDatabaseItem item(source, options, target);
    EXPECT_EQ(item.GetSideCaption(1), "orcl on dbhost.HR");
    EXPECT_EQ(item.GetSideCaption(0), "ORCL.SCOTT");
    // The item was made before this change and still shows it, so it reads the options each time a
    // caption is asked for. They therefore have to live as long as the item.
    options.TargetSchema.clear();
    EXPECT_EQ(item.GetSideCaption(1), "orcl on dbhost");
}

// Package and type each have a body in the copy. Dropping the specification takes the body with
// it, so a separate drop of the body is not needed and would come too late after it.
TEST(SchemaCompare, PackageAndBodyOnlyInTheCopyAreDroppedWhole)
{
    TComparedPair pair;
    pair.TargetSandbox.Execute(
        "CREATE PACKAGE SCOTT.TOOLS AS\n  PROCEDURE RUN;\nEND;\n/\n"
        "CREATE PACKAGE BODY SCOTT.TOOLS AS\n  PROCEDURE RUN IS BEGIN NULL; END;\nEND;\n/\n"
        "CREATE TYPE SCOTT.SHAPE_T AS OBJECT (N NUMBER, MEMBER FUNCTION AREA RETURN NUMBER);\n/\n"
        "CREATE TYPE BODY SCOTT.SHAPE_T AS\n"
        "  MEMBER FUNCTION AREA RETURN NUMBER IS BEGIN RETURN N; END;\nEND;\n/");
    const QStringList script = pair.Compare(0);
    const QString text = script.join("\n");
    // The server drops a body with its specification.
    EXPECT_TRUE(text.contains("DROP PACKAGE  SCOTT.TOOLS")) << text.toStdString();
    EXPECT_TRUE(text.contains("DROP TYPE SCOTT.SHAPE_T")) << text.toStdString();
    // The word must not appear anywhere in the script, which covers both the package body and the
    // type body.
    EXPECT_FALSE(text.contains("BODY")) << text.toStdString();
    EXPECT_EQ(pair.Run(script, 0), QString());
    // Asks the sandbox itself and not a second compare: no object of either name may be left,
    // neither specification nor body.
    EXPECT_EQ(
        pair.TargetSandbox.Column("SELECT OBJECT_TYPE FROM ALL_OBJECTS WHERE OBJECT_NAME IN ('TOOLS', 'SHAPE_T')"),
        QStringList());
}

// The user has both roles on each side, and only their being default roles differs. One ALTER USER
// must settle that.
TEST(SchemaCompare, DefaultRolesAreSetOnceWithoutGrantingTheRolesAgain)
{
    // Both roles of the user are default roles in the source only.
    for (const auto& [direction, statement] : {std::pair{0, "ALTER USER BLANK DEFAULT ROLE \"CONNECT\", \"RESOURCE\";"},
                                               std::pair{1, "ALTER USER BLANK DEFAULT ROLE NONE;"}}) {
        TComparedPair pair;
        pair.ServerTypes = true;
        pair.TargetSandbox.Execute("ALTER USER BLANK DEFAULT ROLE NONE", "SYS");
        // Compares the whole list, so a repeated statement, a GRANT or even a blank entry more
        // would fail the test.
        EXPECT_EQ(pair.Compare(direction), QStringList{statement}) << direction;
    }
}

// Nothing here fixes the order of the grants itself. The test takes the script of one direction,
// turns it round and expects the other direction to match it.
TEST(SchemaCompare, RightsAreRevokedInTheReverseOrderOfTheirGrants)
{
    // Only the copy holds the rights: one direction grants them, the other revokes them, last granted first.
    QStringList granted;
    QStringList revoked;
    // Direction 1 gives the three rights to the source, and direction 0 takes them from the copy.
    // Each has a new pair, so the starting point is the same.
    for (const int direction : {1, 0}) {
        TComparedPair pair;
        pair.ServerTypes = true;
        pair.TargetSandbox.Execute("GRANT CREATE VIEW TO BLANK; GRANT CREATE SYNONYM TO BLANK; "
                                   "GRANT SELECT_CATALOG_ROLE TO BLANK",
                                   "SYS");
        QStringList script = pair.Compare(direction);
        // Takes out the blank entries between the statements, so that three rights give three
        // entries.
        script.removeAll(QString());
        (direction == 1 ? granted : revoked) = script;
    }
    const std::string shown = (granted + QStringList{"--"} + revoked).join("\n").toStdString();
    ASSERT_EQ(granted.size(), 3) << shown;
    QStringList mirrored;
    for (const QString& grant : granted) {
        QString revoke = grant;
        // Putting each new entry in front reverses the order, and the two replacements turn "GRANT
        // CREATE VIEW TO BLANK" into "REVOKE CREATE VIEW FROM BLANK".
        mirrored.prepend(revoke.replace("GRANT ", "REVOKE ").replace(" TO ", " FROM "));
    }
    EXPECT_EQ(revoked, mirrored) << shown;
}

TEST(SchemaCompare, ATableThatIsTemporaryOnOneSideIsMadeAgain)
{
    // No ALTER makes a table temporary or ends it being so.
    for (const int direction : {0, 1}) {
        TComparedPair pair;
        pair.SourceSandbox.Execute("CREATE TABLE SCOTT.NOTES (N NUMBER)");
        pair.TargetSandbox.Execute("CREATE GLOBAL TEMPORARY TABLE SCOTT.NOTES (N NUMBER) ON COMMIT PRESERVE ROWS");
        const QString script = pair.Compare(direction).join("\n");
        // The drop has to be the first thing in the script, because the new table takes the same
        // name.
        EXPECT_TRUE(script.startsWith("DROP TABLE SCOTT.NOTES;")) << direction << script.toStdString();
        EXPECT_TRUE(
            script.contains(direction == 0 ? "CREATE TABLE SCOTT.NOTES" : "CREATE GLOBAL TEMPORARY TABLE SCOTT.NOTES"))
            << direction << script.toStdString();
        EXPECT_FALSE(script.contains("ALTER TABLE")) << direction << script.toStdString();
    }
}

TEST(SchemaCompare, AClusterOfAnotherKeyIsMadeAgainWhenItIsChanged)
{
    // The key alone is shown as a difference and changes nothing; with another change the cluster is made again, as
    // no ALTER changes its key.
    for (const auto& [copy, recreated] :
         {std::pair{"CREATE CLUSTER SCOTT.DEPT_CLUSTER (ID NUMBER(4)) SIZE 512 PCTFREE 30", true},
          {"CREATE CLUSTER SCOTT.DEPT_CLUSTER (ID NUMBER(4)) SIZE 512", false}}) {
        // Only the first copy also has another PCTFREE. That extra change is what makes the
        // cluster be dropped and created; the different key by itself leaves the script empty.
        TComparedPair pair;
        pair.SourceSandbox.Execute("CREATE CLUSTER SCOTT.DEPT_CLUSTER (DEPTNO NUMBER(2)) SIZE 512");
        pair.TargetSandbox.Execute(copy);
        const QString script = pair.Compare(0).join("\n");
        EXPECT_EQ(script.startsWith("DROP CLUSTER SCOTT.DEPT_CLUSTER;"), recreated) << copy << script.toStdString();
        EXPECT_EQ(script.contains("CREATE CLUSTER SCOTT.DEPT_CLUSTER"), recreated) << copy << script.toStdString();
        // Holds in both cases: the other PCTFREE must not be altered in place, as the cluster is
        // made again as a whole.
        EXPECT_FALSE(script.contains("ALTER CLUSTER")) << copy << script.toStdString();
    }
}

TEST(SchemaCompare, SchemaToSchemaWritesInTheSchemaOfTheSideThatChangesEitherWay)
{
    // A table only on one side is made in the other side's schema, with its index on it there; a table made again
    // for a change that no ALTER makes goes there as well.
    for (const int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        TComparedPair pair;
        pair.Schemas = {"SCOTT", "HR"};
        // Each table covers one path: NOTES is made again, A_NEW is new with its index, PAIRED
        // exists on both sides with different indexes, and A_REF refers to A_KEY within its
        // schema. The copy has the matching set in HR under names with B.
        pair.SourceSandbox.Execute("CREATE TABLE SCOTT.NOTES (N NUMBER);\nCREATE TABLE SCOTT.A_NEW (N NUMBER);\n"
                                   "CREATE INDEX SCOTT.A_NEW_N ON SCOTT.A_NEW (N);\n"
                                   "CREATE TABLE SCOTT.PAIRED (N NUMBER, M NUMBER);\n"
                                   "CREATE INDEX SCOTT.PAIRED_A ON SCOTT.PAIRED (N);\n"
                                   "CREATE TABLE SCOTT.A_KEY (K NUMBER PRIMARY KEY);\n"
                                   "CREATE TABLE SCOTT.A_REF (K NUMBER CONSTRAINT A_REF_FK REFERENCES SCOTT.A_KEY)");
        pair.TargetSandbox.Execute(
            "CREATE GLOBAL TEMPORARY TABLE HR.NOTES (N NUMBER) ON COMMIT PRESERVE ROWS;\n"
            "CREATE TABLE HR.B_NEW (N NUMBER);\nCREATE INDEX HR.B_NEW_N ON HR.B_NEW (N);\n"
            "CREATE TABLE HR.PAIRED (N NUMBER, M NUMBER);\nCREATE INDEX HR.PAIRED_B ON HR.PAIRED (M);\n"
            "CREATE TABLE HR.B_KEY (K NUMBER PRIMARY KEY);\n"
            "CREATE TABLE HR.B_REF (K NUMBER CONSTRAINT B_REF_FK REFERENCES HR.B_KEY)");
        pair.Configure = [](TgvnCompareOptions& options) {
            options.SourceSchema = "SCOTT";
            options.TargetSchema = "HR";
        };
        const QString text = pair.Compare(direction).join("\n");
        // With direction 0 the tables with A are created in HR, and with direction 1 those with B
        // in SCOTT. For 0 the first pattern reads INDEX HR.A_NEW_N ON HR.A_NEW, where the word
        // boundary at the end rules out a longer table name.
        const QString changed = direction == 0 ? "HR" : "SCOTT";
        const QString other = direction == 0 ? "SCOTT" : "HR";
        const QString table = direction == 0 ? "A_NEW" : "B_NEW";
        EXPECT_TRUE(text.contains("CREATE TABLE " + changed + "." + table)) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QString(R"(INDEX %1\.%2_N ON\s+%1\.%2\b)").arg(changed, table))))
            << text.toStdString();
        // No index may be made on a table of the schema it was copied from. The same is checked
        // below for foreign keys and for new tables.
        EXPECT_FALSE(text.contains(QRegularExpression(QString(R"(ON\s+%1\.)").arg(other)))) << text.toStdString();
        // So does an index that only one side's table of both has.
        EXPECT_TRUE(text.contains(QRegularExpression(
            QString(R"(INDEX %1\.PAIRED_%2 ON\s+%1\.PAIRED\b)").arg(changed, direction == 0 ? "A" : "B"))))
            << text.toStdString();
        // A key that refers to a table of the schema refers to it in the other schema too.
        EXPECT_TRUE(text.contains(
            QRegularExpression(QString(R"(REFERENCES\s+%1\.%2_KEY\b)").arg(changed, direction == 0 ? "A" : "B"))))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QString(R"(REFERENCES\s+%1\.)").arg(other))))
            << text.toStdString();
        // NOTES is temporary in the copy only, so the kind of table that is created depends on
        // which side is copied.
        const QString notes =
            (direction == 0 ? "CREATE TABLE " : "CREATE GLOBAL TEMPORARY TABLE ") + changed + ".NOTES";
        EXPECT_TRUE(text.contains(notes)) << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QString(R"(CREATE (GLOBAL TEMPORARY )?TABLE %1\.)").arg(other))))
            << text.toStdString();
    }
}

// A plan that switches to a subplan, and a window that runs by a schedule, need the other object
// to exist first. Both users sort before what they use, NIGHT_PLAN before Z_SUBPLAN and
// LATE_WINDOW before Z_LATE.
TEST(SchemaCompare, APlanIsMadeAfterItsSubplanAndAWindowAfterItsSchedule)
{
    TComparedPair pair;
    pair.ServerTypes = true;
    pair.SourceSandbox.Execute(
        "BEGIN DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA; "
        "DBMS_RESOURCE_MANAGER.CREATE_PLAN(plan => 'Z_SUBPLAN', comment => 'Inner'); "
        "DBMS_RESOURCE_MANAGER.CREATE_PLAN(plan => 'NIGHT_PLAN', comment => 'Nights'); "
        "DBMS_RESOURCE_MANAGER.CREATE_PLAN_DIRECTIVE(plan => 'NIGHT_PLAN', group_or_subplan => 'Z_SUBPLAN', "
        "comment => 'All of it', cpu_p1 => 100); "
        "DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA; END;\n/\n"
        "BEGIN DBMS_SCHEDULER.CREATE_SCHEDULE(schedule_name => 'SYS.Z_LATE', repeat_interval => 'FREQ=DAILY'); "
        "DBMS_SCHEDULER.CREATE_WINDOW(window_name => 'LATE_WINDOW', resource_plan => 'DAY_PLAN', "
        "schedule_name => 'SYS.Z_LATE', duration => INTERVAL '1' HOUR); "
        "DBMS_SCHEDULER.ADD_WINDOW_GROUP_MEMBER(group_name => 'MAINTENANCE_WINDOWS', window_list => 'LATE_WINDOW'); "
        "DBMS_SCHEDULER.CREATE_WINDOW(window_name => 'A_EARLY_WINDOW', resource_plan => 'NIGHT_PLAN', "
        "repeat_interval => 'FREQ=DAILY', duration => INTERVAL '1' HOUR); "
        "DBMS_SCHEDULER.ADD_WINDOW_GROUP_MEMBER(group_name => 'MAINTENANCE_WINDOWS', window_list => 'A_EARLY_WINDOW'); "
        "END;\n/",
        "SYS");
    const QString text = pair.Compare(0).join("\n");
    // Searches with a pattern that ignores case and blanks, so the test depends on the calls and
    // their names and not on how the script is laid out.
    const auto at = [&](const QString& pattern) {
        return text.indexOf(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
    };
    const qsizetype subplan = at(R"(CREATE_PLAN\s*\(\s*plan\s*=>\s*'Z_SUBPLAN')");
    const qsizetype plan = at(R"(CREATE_PLAN\s*\(\s*plan\s*=>\s*'NIGHT_PLAN')");
    // The schedule may be written with or without its owner SYS.
    const qsizetype schedule = at(R"(CREATE_SCHEDULE\s*\(\s*schedule_name\s*=>\s*'(SYS\.)?Z_LATE')");
    const qsizetype window = at(R"(CREATE_WINDOW\s*\(\s*window_name\s*=>\s*'LATE_WINDOW')");
    // A call that is not found has the position -1 and would seem to come first, so all four must
    // be there before their order is compared.
    ASSERT_TRUE(subplan >= 0 && plan >= 0 && schedule >= 0 && window >= 0) << text.toStdString();
    EXPECT_LT(subplan, plan) << text.toStdString();
    EXPECT_LT(schedule, window) << text.toStdString();
    // A window of a group comes after the plan it switches to.
    const qsizetype early = at(R"(CREATE_WINDOW\s*\(\s*window_name\s*=>\s*'A_EARLY_WINDOW')");
    ASSERT_GE(early, 0) << text.toStdString();
    EXPECT_LT(plan, early) << text.toStdString();
}

// The filter on schemas lets only HR through. The table of SCOTT must go, but a role belongs to no
// schema and must not be dropped from the compare because of it.
TEST(SchemaCompare, AFilterOfSchemasLeavesTheObjectsOfNoSchemaToTheirOwnFilters)
{
    TComparedPair pair;
    pair.ServerTypes = true;
    pair.SourceSandbox.Execute("CREATE ROLE AUDITORS", "SYS");
    pair.SourceSandbox.Execute("CREATE TABLE SCOTT.A_NEW (N NUMBER)");
    // 49 is the kind of the schemas; the filter is set there and not on the tables or the roles.
    pair.Configure = [](TgvnCompareOptions& options) { options.FindOption(49)->Filter.SetText("HR"); };
    const QString text = pair.Compare(0).join("\n");
    EXPECT_TRUE(text.contains("CREATE ROLE AUDITORS")) << text.toStdString();
    EXPECT_FALSE(text.contains("CREATE TABLE SCOTT.A_NEW")) << text.toStdString();
}

// The counterpart of the limit that the source does not list: here the copy leaves out IDLE_TIME.
// The source's 30 must be sent although there is no value in the copy to compare it with.
TEST(SchemaCompare, ALimitThatOnlyTheSourceServerListsIsSentAsTheSourceHasIt)
{
    TComparedPair pair;
    pair.ServerTypes = true;
    pair.SourceSandbox.Execute("CREATE PROFILE APP_USERS LIMIT SESSIONS_PER_USER 2 IDLE_TIME 30", "SYS");
    // The sessions limit differs as well, 3 against 2, so the profile has a plain difference
    // beside the resource that is not listed.
    pair.TargetSandbox.Execute("CREATE PROFILE APP_USERS LIMIT SESSIONS_PER_USER 3 IDLE_TIME 30", "SYS");
    pair.TargetSandbox.Execute("DELETE FROM DBA_PROFILES WHERE PROFILE = 'APP_USERS' AND RESOURCE_NAME = 'IDLE_TIME'",
                               "SYS");
    const QString text = pair.Compare(0).join("\n");
    EXPECT_TRUE(text.contains("ALTER PROFILE APP_USERS LIMIT")) << text.toStdString();
    EXPECT_TRUE(text.contains("IDLE_TIME 30")) << text.toStdString();
    EXPECT_TRUE(text.contains("SESSIONS_PER_USER 2")) << text.toStdString();
}

} // namespace
} // namespace quillon::test
