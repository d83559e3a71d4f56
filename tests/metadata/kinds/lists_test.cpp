// What the lists of the catalog show: each column of each row against the objects made for it, and only the schemas
// that the registration names.

#include "metadata/dependencies/dependencies.h"
#include "metadata/dimensions/dimension.h"
#include "metadata/external/database_link.h"
#include "metadata/external/library.h"
#include "metadata/indexes/index.h"
#include "metadata/jobs/job.h"
#include "metadata/operators/operator.h"
#include "metadata/queues/queue.h"
#include "metadata/queues/queue_table.h"
#include "metadata/scheduler/job.h"
#include "metadata/scheduler/window.h"
#include "metadata/schemas/schema.h"
#include "metadata/security/profile.h"
#include "metadata/security/role.h"
#include "metadata/security/user.h"
#include "metadata/sequences/sequence.h"
#include "metadata/storage/redo_log_group.h"
#include "metadata/storage/rollback_segment.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "metadata/types/array_type.h"
#include "metadata/types/object_type.h"
#include "metadata/units/package.h"
#include "metadata/units/routine.h"

#include <QRegularExpression>

#include <functional>

namespace quillon::test {
namespace {

using testing::ElementsAre;
using RestrictedLists = TMetadataTest;
using PartLists = TMetadataTest;

QString YesNo(bool flag, const char* yes, const char* no)
{
    // The literals become a new QString, so callers can put the result straight into a column
    // list.
    return flag ? yes : no;
}

QString Valid(const TOraCollectionItemBase& item)
{
    return YesNo(item.IsValid, "valid", "invalid");
}

/// A collection of the database, its names listed or loaded in full.
template <class Items>
auto Top()
{
    // The collection is looked up when the case runs, not when the table of cases is built, as no
    // database exists at that time. Both branches give the same collection and differ in how much
    // of it is loaded before its rows are read.
    return [](TOraDatabase& database, bool inBulk) -> TOraCollectionBase& {
        Items& items = database.Get<Items>();
        return inBulk ? items.EnsureRefreshed() : items.EnsureNamesRefreshed();
    };
}

/// A sub-collection of one item, listed for that item alone or with those of all items of its kind.
template <class Items, class Parts>
auto Under(const char* name, const char* owner, Parts parts)
{
    // Everything is captured by copy because the returned function outlives this call. For name
    // and owner that copies the pointers, so they have to point to string literals or other text
    // that lives as long as the table of cases.
    return [=](TOraDatabase& database, bool inBulk) -> TOraCollectionBase& {
        Items& items = database.Get<Items>();
        // In bulk the parents are loaded in full before the lookup. By name nothing is loaded here
        // in advance, and FindItem is left to find the one parent.
        if (inBulk)
            items.EnsureRefreshed();
        typename Items::ItemType* item = items.FindItem(name, owner);
        // A parent that is not found ends the test with this message instead of a null dereference
        // in the line after it.
        if (!item)
            throw std::runtime_error("no parent");
        // The parts argument is a pointer to a member function such as &TOraTable::GetTriggers,
        // and std::invoke calls it on the item found.
        return std::invoke(parts, *item);
    };
}

// Declared ahead of the struct so that PrintTo can name it. GoogleTest finds PrintTo through the
// namespace of its argument and would otherwise print a failing case as raw bytes.
struct ListCase;
void PrintTo(const ListCase& test, std::ostream* out);

// One parameter of the Lists tests. Setup and AsHR make the objects, List opens the collection,
// Row turns each of its items into a line of text, and the lines must equal Expected, both when
// loaded by name and in bulk.
struct ListCase {
    // Also the source of the test's name, in which each run of other characters becomes one
    // underscore. Two cases therefore have to differ in more than punctuation.
    const char* Name;
    const char* Setup; ///< run as a DBA
    const char* AsHR;  ///< then run as HR
    // Called once for each way of loading, with inBulk false and then true, so it must fetch the
    // collection from the database it is given and keep nothing between calls.
    std::function<TOraCollectionBase&(TOraDatabase&, bool inBulk)> List;
    /// The columns of a row; empty for the items that the case did not make.
    std::function<QString(TOraCollectionItemBase&)> Row;
    // Has to be written in the order that QStringList::sort gives, because Rows sorts what it
    // finds but this list is compared as it stands. Capitals come before the underscore in that
    // order.
    QStringList Expected;
};

/// "OWNER.NAME" and the columns, for items whose name starts with "L_" or "BIN$" unless every item was made for the
/// case.
QString Made(const TOraCollectionItemBase& item, const QStringList& columns, bool all = false)
{
    // An object in the recycle bin ("BIN$...") is named so that it shows if a list takes it.
    if (!all && !item.GetName().startsWith(u"L_") && !item.GetName().startsWith(u"BIN$"))
        return {};
    // Items without a namespace show their bare name, as in "L_OPEN valid" for a user, against
    // "HR.L_ONE /lib/one.so valid" for a library.
    const QString name = item.NameSpace().isEmpty() ? item.GetName() : item.NameSpace() + u'.' + item.GetName();
    // An empty column still takes its separator: a window without a resource plan reads "L_IDLE
    // disabled closed" with two spaces. With no columns at all the row is the name alone, such as
    // "ALPHA.L_S".
    return (QStringList{name} + columns).join(u' ');
}

// The item type must be named at the call, since it cannot be deduced from a lambda. The cast to
// it is unchecked, so it has to be the class of the listed items or a base of it. The columns are
// computed before Made looks at the name, so the function also runs on items that the case did not
// make and must cope with them.
template <class Item>
std::function<QString(TOraCollectionItemBase&)> RowOf(std::function<QStringList(Item&)> columns)
{
    return [=](TOraCollectionItemBase& item) { return Made(item, columns(static_cast<Item&>(item))); };
}

/// The same for a list whose rows the case knows, the sample's among them; a row without columns is left out.
template <class Item>
std::function<QString(TOraCollectionItemBase&)> EachRowOf(std::function<QStringList(Item&)> columns)
{
    // An empty column list drops the row, while a list holding one empty string keeps it. All
    // other rows pass whatever their name, so Expected must include those of the sample data.
    return [=](TOraCollectionItemBase& item) {
        const QStringList row = columns(static_cast<Item&>(item));
        return row.isEmpty() ? QString() : Made(item, row, true);
    };
}

// Shared by three cases, each of which should show its own part: the triggers of L_T and L_V,
// those of L_T alone, and the two on a schema and the database. SCOTT.L_AWAY has another owner
// than its table, which tells the two owners apart. The closing UPDATE marks two triggers invalid,
// so that both outcomes of the status column occur.
const char* const TriggersSetup = R"(
CREATE TABLE HR.L_T (N NUMBER);
CREATE VIEW HR.L_V AS SELECT N FROM HR.L_T;
CREATE TRIGGER HR.L_ON BEFORE INSERT ON HR.L_T FOR EACH ROW BEGIN NULL; END;
/
CREATE TRIGGER HR.L_COMPOUND FOR INSERT ON HR.L_T COMPOUND TRIGGER
  BEFORE STATEMENT IS BEGIN NULL; END BEFORE STATEMENT;
END;
/
CREATE TRIGGER HR.L_OFF AFTER DELETE ON HR.L_T DISABLE BEGIN NULL; END;
/
CREATE TRIGGER SCOTT.L_AWAY BEFORE UPDATE ON HR.L_T BEGIN NULL; END;
/
CREATE TRIGGER HR.L_INSTEAD INSTEAD OF INSERT ON HR.L_V BEGIN NULL; END;
/
CREATE TRIGGER HR.L_SCHEMA AFTER CREATE ON HR.SCHEMA DISABLE BEGIN NULL; END;
/
CREATE TRIGGER SCOTT.L_LOGON AFTER LOGON ON DATABASE BEGIN NULL; END;
/
UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OWNER = 'SCOTT' AND OBJECT_NAME IN ('L_AWAY', 'L_LOGON');
)";

// L_RUN is declared twice and so gets the overload numbers 1 and 2, while L_STOP and L_GET stand
// alone and show -1. Only the second L_RUN has an argument B, by which the case on arguments
// recognises it.
const char* const PackageSetup = "CREATE PACKAGE HR.L_K AS PROCEDURE L_RUN (A NUMBER); "
                                 "PROCEDURE L_RUN (A VARCHAR2, B OUT DATE); FUNCTION L_GET RETURN NUMBER; "
                                 "PROCEDURE L_STOP; END;\n/\n";

const ListCase Cases[] = {
    {"the triggers of all tables and views",
     TriggersSetup,
     "",
     Top<TOraTableAndViewTriggers>(),
     RowOf<TOraTableAndViewTrigger>([](TOraTableAndViewTrigger& trigger) {
         // The owner of the parent is printed apart from the trigger's own: SCOTT.L_AWAY reads "on
         // HR.L_T".
         return QStringList{"on", *trigger.ParentOwner + u'.' + *trigger.ParentName, *trigger.BaseObjectTypeText,
                            YesNo(trigger.Enabled, "enabled", "disabled"), Valid(trigger)};
     }),
     {"HR.L_COMPOUND on HR.L_T TABLE enabled valid", "HR.L_INSTEAD on HR.L_V VIEW enabled valid",
      "HR.L_OFF on HR.L_T TABLE disabled valid", "HR.L_ON on HR.L_T TABLE enabled valid",
      "SCOTT.L_AWAY on HR.L_T TABLE enabled invalid"}},
    {"the triggers of a table",
     TriggersSetup,
     "",
     Under<TOraTables>("L_T", "HR", &TOraTable::GetTriggers),
     // The timing as the list of a table's triggers shows it; a compound trigger has none.
     RowOf<TOraTriggerBase>([](TOraTriggerBase& trigger) {
         // The brackets make an empty timing visible: the compound trigger ends in "[]", where a
         // bare empty column would leave no more than a trailing space.
         return QStringList{YesNo(trigger.Enabled, "enabled", "disabled"), Valid(trigger),
                            u'[' + trigger.GetProperties().GetTimingText() + u']'};
     }),
     {"HR.L_COMPOUND enabled valid []", "HR.L_OFF disabled valid [AFTER DELETE]",
      "HR.L_ON enabled valid [BEFORE INSERT FOR EACH ROW]", "SCOTT.L_AWAY enabled invalid [BEFORE UPDATE]"}},
    {"the triggers of schemas and the database",
     TriggersSetup,
     "",
     Top<TOraDatabaseAndSchemaTriggers>(),
     RowOf<TOraDatabaseAndSchemaTrigger>([](TOraDatabaseAndSchemaTrigger& trigger) {
         return QStringList{YesNo(trigger.Enabled, "enabled", "disabled"), Valid(trigger)};
     }),
     {"HR.L_SCHEMA disabled valid", "SCOTT.L_LOGON enabled invalid"}},

    // The list names a job by its number; "L_" stands in front of it here.
    {"the jobs in each state",
     R"(INSERT INTO DBA_JOBS (JOB, LOG_USER, PRIV_USER, SCHEMA_USER, LAST_DATE, NEXT_DATE, BROKEN, INTERVAL, WHAT)
        VALUES (901, 'HR', 'HR', 'HR', NULL, TO_DATE('2000-01-02 03:04:05', 'YYYY-MM-DD HH24:MI:SS'), 'Y', 'null', 'a;'),
               (902, 'SCOTT', 'SCOTT', 'SCOTT', TO_DATE('2001-02-03 04:05:06', 'YYYY-MM-DD HH24:MI:SS'),
                TO_DATE('2098-01-01 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'N', 'SYSDATE + 1', 'b;'),
               (903, 'HR', 'HR', 'HR', NULL, TO_DATE('2000-01-01 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'N', 'null', 'c;'),
               (904, 'SCOTT', 'SCOTT', 'SCOTT', NULL, TO_DATE('2000-01-01 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'N',
                'null', 'd;');
        INSERT INTO DBA_JOBS_RUNNING (SID, JOB, THIS_DATE)
        VALUES (17, 904, TO_DATE('2026-05-06 07:08:09', 'YYYY-MM-DD HH24:MI:SS'));)",
     "",
     Top<TOraJobs>(),
     [](TOraCollectionItemBase& item) {
         auto& job = static_cast<TOraJob&>(item);
         // Job names are bare numbers, which Made would filter out, so this case builds its rows
         // itself and knows its own jobs, 901 to 904, by their first two digits.
         if (!job.GetName().startsWith(u"90"))
             return QString();
         // The status is derived from several columns. Job 901 is flagged broken; 902 is due in
         // 2098 and so scheduled; 903 and 904 have the same past date, but 904 also has a row in
         // DBA_JOBS_RUNNING, which makes it running instead of pending. The next date is formatted
         // here, while the other two dates come as the job's own text, with "N/A" for a missing
         // one.
         return QStringList{job.GetName(),
                            job.Status,
                            job.LogUser,
                            job.What,
                            job.GetBrokenText(),
                            job.GetThisDateText(),
                            job.NextDate->toString("yyyy-MM-dd HH:mm:ss"),
                            job.GetLastDateText()}
             .join(u' ');
     },
     {"901 Broken HR a; True N/A 2000-01-02 03:04:05 N/A",
      "902 Schedule SCOTT b; False N/A 2098-01-01 00:00:00 02/03/2001 04:05:06",
      "903 Pending HR c; False N/A 2000-01-01 00:00:00 N/A",
      "904 Running SCOTT d; False 05/06/2026 07:08:09 2000-01-01 00:00:00 N/A"}},

    {"the database links",
     "CREATE PUBLIC DATABASE LINK L_PUB CONNECT TO SCOTT IDENTIFIED BY x USING 'HOST_P';",
     "CREATE DATABASE LINK L_CURRENT CONNECT TO CURRENT_USER USING 'HOST_C';",
     Top<TOraDatabaseLinks>(),
     RowOf<TOraDatabaseLink>([](TOraDatabaseLink& link) {
         // Indexed by the number of the enumerator, so the order must follow the enumeration. An
         // unknown number gives an empty text through value() and shows up as a mismatch rather
         // than an out-of-range access.
         static const QStringList kinds{"current", "connected", "fixed"};
         // A private link belongs to the user who creates it, which is why L_CURRENT is made as HR
         // and listed as HR.L_CURRENT. The public one is listed under PUBLIC.
         return QStringList{YesNo(link.Public, "public", "private"), link.User, link.Host,
                            kinds.value(int(*link.ConnectKind))};
     }),
     {"HR.L_CURRENT private CURRENT_USER HOST_C current", "PUBLIC.L_PUB public SCOTT HOST_P fixed"}},

    {"the libraries",
     "CREATE LIBRARY HR.L_ONE AS '/lib/one.so'; CREATE LIBRARY SCOTT.L_TWO AS '/lib/two.so'; "
     "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OWNER = 'SCOTT' AND OBJECT_NAME = 'L_TWO';",
     "",
     Top<TOraLibraries>(),
     RowOf<TOraLibrary>([](TOraLibrary& library) {
         return QStringList{library.FileSpec, Valid(library)};
     }),
     {"HR.L_ONE /lib/one.so valid", "SCOTT.L_TWO /lib/two.so invalid"}},

    {"the array types",
     "CREATE TYPE HR.L_TABLE AS TABLE OF NUMBER;\n/\nCREATE TYPE SCOTT.L_ARRAY AS VARRAY (3) OF NUMBER;\n/\n",
     "",
     Top<TOraArrayTypes>(),
     RowOf<TOraArrayType>([](TOraArrayType& type) {
         return QStringList{YesNo(type.CollectionKind == ArrayTypeKind::NestedTable, "table", "varray")};
     }),
     {"HR.L_TABLE table", "SCOTT.L_ARRAY varray"}},

    {"the indexes of all tables and clusters",
     "CREATE TABLE HR.L_T (N NUMBER); CREATE INDEX SCOTT.L_AWAY ON HR.L_T (N); "
     "CREATE CLUSTER HR.L_C (K NUMBER); CREATE INDEX HR.L_CLUSTERED ON CLUSTER HR.L_C;",
     "",
     Top<TOraAllIndexes>(),
     RowOf<TOraAllIndex>([](TOraAllIndex& index) {
         // The index and its table have different owners in SCOTT.L_AWAY, so a list that mixed
         // them up would not print "on HR.L_T".
         return QStringList{"on", *index.ParentOwner + u'.' + *index.ParentName,
                            YesNo(index.IsCluster, "cluster", "table")};
     }),
     {"HR.L_CLUSTERED on HR.L_C cluster", "SCOTT.L_AWAY on HR.L_T table"}},

    {"the users",
     "CREATE USER L_OPEN IDENTIFIED BY a; CREATE USER L_LOCKED IDENTIFIED BY b ACCOUNT LOCK;",
     "",
     Top<TOraUsers>(),
     RowOf<TOraUser>([](TOraUser& user) { return QStringList{Valid(user)}; }),
     {"L_LOCKED invalid", "L_OPEN valid"}},

    {"the roles",
     "CREATE ROLE L_PLAIN; CREATE ROLE L_SECRET IDENTIFIED BY x; CREATE ROLE L_OUTSIDE IDENTIFIED EXTERNALLY; "
     "CREATE ROLE L_APP IDENTIFIED USING HR.L_PKG;",
     "",
     Top<TOraRoles>(),
     RowOf<TOraRole>([](TOraRole& role) {
         // The order follows the enumeration behind IdentificationKind, as the number of the
         // enumerator is the index.
         static const QStringList kinds{"password", "externally", "globally", "none", "package"};
         // The dot is added for every role, so one without a package ends in a lone ".", as in
         // "L_PLAIN none .".
         return QStringList{kinds.value(int(*role.IdentificationKind)), *role.UsingSchema + u'.' + *role.UsingPackage};
     }),
     {"L_APP package HR.L_PKG", "L_OUTSIDE externally .", "L_PLAIN none .", "L_SECRET password ."}},

    {"the roles granted to a user",
     "CREATE USER U IDENTIFIED BY u; CREATE ROLE L_ADMIN; CREATE ROLE L_PLAIN; CREATE ROLE L_OFF; "
     "GRANT L_ADMIN TO U WITH ADMIN OPTION; GRANT L_PLAIN, L_OFF TO U; ALTER USER U DEFAULT ROLE L_ADMIN, L_PLAIN;",
     "",
     Under<TOraUsers>("U", "", &TOraUser::GetRoleGrants),
     RowOf<TOraRoleGrant>([](TOraRoleGrant& grant) {
         // A dash holds the place of an unset flag, so the two columns cannot be confused:
         // "L_PLAIN - default". L_OFF is granted but left out of the ALTER USER statement, and so
         // is not a default role.
         return QStringList{YesNo(grant.AdminOption, "admin", "-"), YesNo(grant.DefaultRole, "default", "-")};
     }),
     {"L_ADMIN admin default", "L_OFF - -", "L_PLAIN - default"}},

    {"the rollback segments",
     "CREATE PUBLIC ROLLBACK SEGMENT L_PUB TABLESPACE UNDOTBS1; CREATE ROLLBACK SEGMENT L_OWN TABLESPACE SYSTEM; "
     "ALTER ROLLBACK SEGMENT L_PUB ONLINE; UPDATE DBA_ROLLBACK_SEGS SET INITIAL_EXTENT = 1048576, "
     "NEXT_EXTENT = 2097152, MIN_EXTENTS = 2, MAX_EXTENTS = 100 WHERE SEGMENT_NAME = 'L_PUB';",
     "",
     Top<TOraRollbackSegments>(),
     RowOf<TOraRollbackSegment>([](TOraRollbackSegment& segment) {
         // The four numbers set for L_PUB all differ (1048576, 2097152, 2, 100), so two swapped
         // columns would show. L_OWN gets no values from the case and shows the ones a new segment
         // starts with.
         return QStringList{YesNo(segment.IsPublic, "public", "private"),
                            segment.Tablespace,
                            QString::number(segment.Initial),
                            QString::number(segment.Next),
                            QString::number(segment.MinExtents),
                            QString::number(segment.MaxExtents),
                            YesNo(segment.Online, "online", "offline")};
     }),
     {"L_OWN private SYSTEM 114688 57344 1 32765 offline", "L_PUB public UNDOTBS1 1048576 2097152 2 100 online"}},
    {"the system privileges of a user",
     "CREATE USER U IDENTIFIED BY u; GRANT CREATE VIEW TO U WITH ADMIN OPTION; GRANT CREATE TABLE TO U;",
     "",
     Under<TOraUsers>("U", "", &TOraUser::GetSysPrivileges),
     EachRowOf<TOraSysPrivilege>(
         [](TOraSysPrivilege& right) { return QStringList{YesNo(right.AdminOption, "admin", "-")}; }),
     {"CREATE TABLE -", "CREATE VIEW admin"}},

    {"the quotas of a user",
     "CREATE USER U IDENTIFIED BY u QUOTA 10485760 ON USERS QUOTA UNLIMITED ON SYSTEM;",
     "",
     Under<TOraUsers>("U", "", &TOraUser::GetTablespaceQuotas),
     EachRowOf<TOraUserTsQuota>([](TOraUserTsQuota& quota) { return QStringList{QString::number(quota.MaxBytes)}; }),
     {"SYSTEM -1", "USERS 10485760"}},

    {"the limits of a profile",
     "CREATE PROFILE L_P LIMIT SESSIONS_PER_USER 3 IDLE_TIME UNLIMITED;",
     "",
     Under<TOraProfiles>("L_P", "", &TOraProfile::GetResourceLimits),
     EachRowOf<TOraProfileProperty>([](TOraProfileProperty& limit) {
         // A limit left at DEFAULT gives no columns and is dropped by EachRowOf, which leaves the
         // two limits that the statement sets.
         return limit.Limit == u"DEFAULT" ? QStringList() : QStringList{limit.Limit};
     }),
     {"IDLE_TIME UNLIMITED", "SESSIONS_PER_USER 3"}},

    {"the schemas with their number of objects",
     "CREATE USER L_TWO IDENTIFIED BY a; CREATE TABLE L_TWO.A (N NUMBER); CREATE SEQUENCE L_TWO.S; "
     "CREATE USER L_NONE IDENTIFIED BY b;",
     "",
     [](TOraDatabase& database, bool inBulk) -> TOraCollectionBase& {
         // Set before the list is loaded, as the counts are wanted from that load. The table and
         // the sequence of L_TWO make 2, and L_NONE shows that a schema without objects is listed
         // with 0.
         database.RefreshObjectsCount = true;
         return Top<TOraSchemas>()(database, inBulk);
     },
     RowOf<TOraSchema>([](TOraSchema& schema) { return QStringList{QString::number(schema.ObjectsCount)}; }),
     {"L_NONE 0", "L_TWO 2"}},

    // The list names a group by its number.
    {"the redo log groups",
     "INSERT INTO V$LOG (GROUP#, THREAD#, SEQUENCE#, BYTES, STATUS) VALUES (4, 2, 7, 104857600, 'UNUSED');",
     "",
     Top<TOraRedoLogGroups>(),
     EachRowOf<TOraRedoLogGroup>([](TOraRedoLogGroup& group) {
         // Groups 1 to 3 belong to the sample data and the fourth is inserted by the case, with a
         // size, sequence and thread of its own. Its status is stored as "UNUSED" and shown as
         // "Unused".
         return QStringList{QString::number(group.Size), group.Status, group.Sequence, group.Thread};
     }),
     {"1 52428800 Inactive 40 1", "2 52428800 Current 41 1", "3 52428800 Inactive 39 1", "4 104857600 Unused 7 2"}},
    {"the procedures of a package, with their overloads",
     PackageSetup,
     "",
     Under<TOraPackages>("L_K", "HR", &TOraPackage::GetProcedures),
     EachRowOf<TOraPackageEntry>([](TOraPackageEntry& entry) { return QStringList{QString::number(entry.Overload)}; }),
     {"HR.L_RUN 1", "HR.L_RUN 2", "HR.L_STOP -1"}},
    {"the functions of a package",
     PackageSetup,
     "",
     Under<TOraPackages>("L_K", "HR", &TOraPackage::GetFunctions),
     EachRowOf<TOraPackageEntry>([](TOraPackageEntry& entry) { return QStringList{QString::number(entry.Overload)}; }),
     {"HR.L_GET -1"}},
    {"the arguments of an overload in a package",
     PackageSetup,
     "",
     [](TOraDatabase& database, bool inBulk) -> TOraCollectionBase& {
         // Arguments lie two levels below the package list, one more than Under can reach, so the
         // path is walked by hand. As in Under, only the bulk pass loads the packages in full
         // first.
         TOraPackages& packages = database.Get<TOraPackages>();
         if (inBulk)
             packages.EnsureRefreshed();
         // Overload 2 is the L_RUN with A VARCHAR2 and B OUT DATE. Taking the first one by mistake
         // would give a single row, with A as a NUMBER.
         TOraPackageEntry* entry = packages.FindItem("L_K", "HR")->GetProcedures().FindOverload("L_RUN", 2);
         if (!entry)
             throw std::runtime_error("no overload");
         return entry->GetArguments();
     },
     EachRowOf<TOraEntriesArgument>([](TOraEntriesArgument& argument) {
         // The arguments are called A and B, without the "L_" prefix, hence EachRowOf. Their
         // length is 0 because a parameter is declared without one.
         return QStringList{YesNo(argument.IsOut, "out", "in"), argument.DataType,
                            QString::number(argument.DataLength)};
     }),
     {"A in VARCHAR2 0", "B out DATE 0"}},

    {"the arguments of a procedure",
     "CREATE PROCEDURE HR.L_P (L_A IN NUMBER, L_B OUT VARCHAR2, L_C IN OUT DATE, L_D NUMBER := 1) IS "
     "BEGIN NULL; END;\n/\n",
     "",
     Under<TOraProcedures>("L_P", "HR", &TOraRoutine::GetArguments),
     RowOf<TOraArgumentBase>([](TOraArgumentBase& argument) {
         // The radix is 10 for numbers and empty for the other types, so the rows of L_B and L_C
         // end in a space that Expected has to keep. L_D is declared without a mode and counts as
         // IN.
         return QStringList{argument.Position, argument.InOut, argument.DataType, argument.Radix};
     }),
     {"L_A 1 IN NUMBER 10", "L_B 2 OUT VARCHAR2 ", "L_C 3 IN/OUT DATE ", "L_D 4 IN NUMBER 10"}},

    {"the attributes of an object type",
     "CREATE TYPE HR.L_O AS OBJECT (L_A NUMBER(5,2), L_B VARCHAR2(20), L_C DATE);\n/\n",
     "",
     Under<TOraObjectTypes>("L_O", "HR", &TOraObjectType::GetAttributes),
     RowOf<TOraObjectTypeAttribute>([](TOraObjectTypeAttribute& attribute) {
         // Length and precision exclude each other here: NUMBER(5,2) reads "0 5 2" and
         // VARCHAR2(20) reads "20 0 0".
         return QStringList{attribute.AttrTypeName, QString::number(attribute.Length),
                            QString::number(attribute.Precision), QString::number(attribute.Scale)};
     }),
     {"L_A NUMBER 0 5 2", "L_B VARCHAR2 20 0 0", "L_C DATE 0 0 0"}},

    {"the columns of an index",
     "CREATE TABLE HR.L_T (L_A NUMBER, L_B VARCHAR2(10), L_C NUMBER); "
     "CREATE INDEX HR.L_IX ON HR.L_T (L_C, L_A DESC, UPPER(L_B));",
     "",
     [](TOraDatabase& database, bool inBulk) -> TOraCollectionBase& {
         // The path goes from the table to its index and on to the fields of that index, again one
         // level more than Under covers.
         TOraTables& tables = database.Get<TOraTables>();
         if (inBulk)
             tables.EnsureRefreshed();
         return tables.FindItem("L_T", "HR")->GetIndexes().FindItem("L_IX", "HR")->GetFields();
     },
     EachRowOf<TOraIndexField>([](TOraIndexField& field) {
         // Oracle keeps a descending column as an expression, so L_A counts as one although it was
         // given as a plain column. UPPER(L_B) does not start with "L_", which is why the case
         // takes each row.
         return QStringList{YesNo(field.Ascending, "asc", "desc"), YesNo(field.IsExpression, "expression", "column")};
     }),
     {"L_A desc expression", "L_C asc column", "UPPER(L_B) asc expression"}},

    {"the levels of a dimension",
     "",
     "",
     Under<TOraDimensions>("STAFF_DIM", "SYSTEM", &TOraDimension::GetLevels),
     EachRowOf<TOraDimLevel>(
         [](TOraDimLevel& level) { return QStringList{*level.TableOwner + u'.' + *level.TableName}; }),
     {"DEPARTMENT SCOTT.DEPT", "EMPLOYEE SCOTT.EMP"}},

    {"the bindings of an operator",
     "",
     "",
     Under<TOraOperators>("RESEMBLES", "SYSTEM", &TOraOperator::GetBindings),
     EachRowOf<TOraOperatorBinding>([](TOraOperatorBinding& binding) {
         // The bindings come from the sample data, as the case has no setup, and are named by
         // their numbers 1 and 2.
         return QStringList{binding.ReturnType, binding.FunctionName};
     }),
     {"1 NUMBER SYSTEM.TEXT_DISTANCE", "2 NUMBER SYSTEM.DATE_DISTANCE"}},
    {"objects of schemas whose names are as long",
     "CREATE USER ALPHA IDENTIFIED BY a; CREATE USER OMEGA IDENTIFIED BY o; CREATE SEQUENCE ALPHA.L_S; "
     "CREATE SEQUENCE OMEGA.L_S; CREATE SEQUENCE SCOTT.L_S;",
     "",
     Top<TOraSequences>(),
     RowOf<TOraSequence>([](TOraSequence&) { return QStringList(); }),
     {"ALPHA.L_S", "OMEGA.L_S", "SCOTT.L_S"}},
    {"the scheduler's jobs of a class, in each state",
     "INSERT INTO DBA_SCHEDULER_JOB_CLASSES (JOB_CLASS_NAME) VALUES ('L_OTHER'); "
     "INSERT INTO DBA_SCHEDULER_JOBS (OWNER, JOB_NAME, JOB_SUBNAME, JOB_CLASS, JOB_TYPE, JOB_ACTION, ENABLED, STATE, "
     "RUN_COUNT, FAILURE_COUNT) VALUES "
     "('HR', 'L_RUNNING', NULL, 'DEFAULT_JOB_CLASS', 'PLSQL_BLOCK', 'a;', 'TRUE', 'RUNNING', 3, 0), "
     "('SCOTT', 'L_OFF', NULL, 'DEFAULT_JOB_CLASS', 'PLSQL_BLOCK', 'b;', 'FALSE', 'DISABLED', 0, 2), "
     "('SCOTT', 'L_BROKEN', NULL, 'DEFAULT_JOB_CLASS', 'PLSQL_BLOCK', 'c;', 'TRUE', 'BROKEN', 1, 5), "
     "('SCOTT', 'L_BROKEN', 'L_STEP', 'DEFAULT_JOB_CLASS', 'PLSQL_BLOCK', 'd;', 'TRUE', 'RUNNING', 0, 0), "
     "('HR', 'L_ELSEWHERE', NULL, 'L_OTHER', 'PLSQL_BLOCK', 'e;', 'TRUE', 'SCHEDULED', 0, 0);",
     "",
     Under<TOraSchedulerJobClasses>("DEFAULT_JOB_CLASS", "", &TOraSchedulerJobClass::GetJobs),
     RowOf<TOraSchedulerJob>([](TOraSchedulerJob& job) {
         // The order follows the enumeration behind the State property, whose number is the index.
         static const QStringList states{"disabled", "retry scheduled", "scheduled", "running",      "completed",
                                         "broken",   "failed",          "succeeded", "chain stalled"};
         TOraSchedulerJobProperties& details = job.GetProperties();
         // The owner is a column of its own because the rows of this list have no namespace in
         // front of the name. The two jobs missing from Expected matter as well: L_ELSEWHERE
         // belongs to another class, and the second L_BROKEN row, with action "d;", has a subname.
         // Its state and action would give it away if it were listed or mixed with the first.
         return QStringList{
             *job.SchedulerOwner, states.value(int(*details.State)), YesNo(details.Enabled, "enabled", "disabled"),
             details.JobAction,   QString::number(details.RunCount), QString::number(details.FailureCount)};
     }),
     {"L_BROKEN SCOTT broken enabled c; 1 5", "L_OFF SCOTT disabled disabled b; 0 2",
      "L_RUNNING HR running enabled a; 3 0"}},
    {"the queues and their tables",
     "CREATE TABLE HR.L_QT (MSGID RAW(16)); "
     "INSERT INTO DBA_QUEUE_TABLES (OWNER, QUEUE_TABLE, TYPE, RECIPIENTS) VALUES ('HR', 'L_QT', 'OBJECT', 'MULTIPLE'); "
     "DECLARE OBJECT 'QUEUE' HR.L_Q; DECLARE OBJECT 'QUEUE' HR.L_EQ; DECLARE OBJECT 'QUEUE' HR.\"BIN$Q\"; "
     "INSERT INTO DBA_QUEUES (OWNER, NAME, QUEUE_TABLE, QUEUE_TYPE, MAX_RETRIES) VALUES "
     "('HR', 'L_Q', 'L_QT', 'NORMAL_QUEUE', 7), ('HR', 'L_EQ', 'L_QT', 'EXCEPTION_QUEUE', 0), "
     "('HR', 'BIN$Q', 'L_QT', 'NORMAL_QUEUE', 5);",
     "",
     Top<TOraQueues>(),
     RowOf<TOraQueue>([](TOraQueue& queue) {
         // The setup also declares a queue named BIN$Q. Made lets such names through, so a list
         // that took it from the recycle bin would have one row too many.
         TOraQueueProperties& details = queue.GetProperties();
         return QStringList{details.QueueTable, details.QueueType, QString::number(details.MaxRetries)};
     }),
     {"HR.L_EQ L_QT EXCEPTION_QUEUE 0", "HR.L_Q L_QT NORMAL_QUEUE 7"}},
    {"the queue tables",
     "CREATE TABLE HR.L_QT (MSGID RAW(16)); CREATE TABLE SCOTT.L_PLAIN (N NUMBER); "
     "CREATE TABLE SCOTT.L_RAW (MSGID RAW(16)); CREATE TABLE SCOTT.\"BIN$QT\" (MSGID RAW(16)); "
     "INSERT INTO DBA_QUEUE_TABLES (OWNER, QUEUE_TABLE, TYPE, RECIPIENTS) VALUES ('HR', 'L_QT', 'OBJECT', 'MULTIPLE'), "
     "('SCOTT', 'L_RAW', 'RAW', 'SINGLE'), ('SCOTT', 'BIN$QT', 'RAW', 'SINGLE');",
     "",
     Top<TOraQueueTables>(),
     RowOf<TOraQueueTable>([](TOraQueueTable& table) {
         // The payload column comes from TYPE ('RAW' or 'OBJECT') and the consumers from
         // RECIPIENTS. The plain table L_PLAIN and the recycled BIN$QT must both stay out of the
         // list.
         TOraQueueTableProperties& details = table.GetProperties();
         return QStringList{YesNo(details.RawPayload, "raw", "typed"),
                            YesNo(details.MultipleConsumers, "multiple", "single")};
     }),
     {"HR.L_QT typed multiple", "SCOTT.L_RAW raw single"}},
    {"the windows of a group",
     "INSERT INTO DBA_SCHEDULER_WINDOW_GROUPS (WINDOW_GROUP_NAME, NUMBER_OF_WINDOWS) VALUES ('L_OTHER', 1); "
     "INSERT INTO DBA_SCHEDULER_WINDOWS (WINDOW_NAME, RESOURCE_PLAN, ENABLED, ACTIVE) VALUES "
     "('L_NIGHT', 'DAY_PLAN', 'TRUE', 'TRUE'), ('L_IDLE', NULL, 'FALSE', 'FALSE'), ('L_AWAY', NULL, 'TRUE', 'FALSE'), "
     "('L_FREE', NULL, 'TRUE', 'FALSE'); "
     "INSERT INTO DBA_SCHEDULER_WINGROUP_MEMBERS VALUES ('MAINTENANCE_WINDOWS', 'L_NIGHT'), "
     "('MAINTENANCE_WINDOWS', 'L_IDLE'), ('L_OTHER', 'L_AWAY');",
     "",
     Under<TOraSchedulerWindowGroups>("MAINTENANCE_WINDOWS", "", &TOraSchedulerWindowGroup::GetWindows),
     EachRowOf<TOraSchedulerWindow>([](TOraSchedulerWindow& window) {
         // WEEKEND_WINDOW is a member of the group in the sample data, so every row is taken.
         // L_AWAY, a member of another group, and L_FREE, a member of none, are there to show that
         // the list keeps to its own group.
         TOraSchedulerWindowProperties& details = window.GetProperties();
         return QStringList{details.ResourcePlan, YesNo(details.Enabled, "enabled", "disabled"),
                            YesNo(details.Active, "open", "closed")};
     }),
     {"L_IDLE  disabled closed", "L_NIGHT DAY_PLAN enabled open", "WEEKEND_WINDOW DAY_PLAN enabled closed"}},
};

void PrintTo(const ListCase& test, std::ostream* out)
{
    *out << test.Name;
}

// The parameter comes in through WithParamInterface because TMetadataTest already brings the
// GoogleTest fixture; TestWithParam would add a second one.
class Lists : public TMetadataTest, public testing::WithParamInterface<ListCase> {
protected:
    // Opens the case's collection in the way asked for and turns it into comparable text. An
    // exception from List, such as for a missing parent, passes through and fails the test.
    QStringList Rows(bool inBulk)
    {
        QStringList rows;
        for (TOraCollectionItemBase& item : GetParam().List(Database, inBulk)) {
            // An empty row stands for an item that the case does not claim, so it is skipped
            // rather than compared.
            if (const QString row = GetParam().Row(item); !row.isEmpty())
                rows += row;
        }
        // The order in which a collection holds its items is not under test, so it is evened out
        // here.
        rows.sort();
        return rows;
    }
};

// Makes the objects once and reads them twice, by name and in bulk. Both ways have to lead to the
// same rows, since they are compared with the same Expected.
TEST_P(Lists, ShowEachColumnAsTheObjectsWereMade)
{
    Sandbox.Execute(GetParam().Setup);
    // Reads the first character, so an unused AsHR must be an empty string and not a null pointer.
    // It runs after Setup and can build on what that made.
    if (*GetParam().AsHR)
        Sandbox.Execute(GetParam().AsHR, "HR");
    for (const bool inBulk : {false, true}) {
        // Each pass starts on its own connection, after the setup, so that the bulk pass does not
        // build on what the pass by name has read.
        Reconnect();
        // An expectation rather than an assertion, so a mismatch by name does not keep the bulk
        // pass from being checked.
        EXPECT_EQ(Rows(inBulk), GetParam().Expected) << (inBulk ? "in bulk" : "by name");
    }
}

// GoogleTest accepts only letters, digits and underscores in these names. "the users" becomes
// "the_users", and a comma with its space becomes a single underscore.
INSTANTIATE_TEST_SUITE_P(Kinds, Lists, testing::ValuesIn(Cases), [](const testing::TestParamInfo<ListCase>& info) {
    QString name = QString(info.param.Name);
    name.replace(QRegularExpression("\\W+"), "_");
    return name.toStdString();
});

/// An object in HR of each kind, beside those of the other schemas.
const char* const InHR = R"(
CREATE TABLE HR.L_T (N NUMBER);
CREATE MATERIALIZED VIEW LOG ON HR.L_T;
CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP;
CREATE LIBRARY HR.L_LIB AS '/lib/one.so';
CREATE TYPE HR.L_TABLE AS TABLE OF NUMBER;
/
CREATE TYPE HR.L_OBJECT AS OBJECT (N NUMBER, MEMBER FUNCTION F RETURN NUMBER);
/
CREATE TYPE BODY HR.L_OBJECT AS MEMBER FUNCTION F RETURN NUMBER IS BEGIN RETURN N; END; END;
/
CREATE CLUSTER HR.L_C (K NUMBER);
CREATE CLUSTER SCOTT.L_C (K NUMBER);
CREATE FUNCTION HR.L_F RETURN NUMBER IS BEGIN RETURN 1; END;
/
CREATE PROCEDURE HR.L_P IS BEGIN NULL; END;
/
CREATE PACKAGE HR.L_K AS PROCEDURE RUN; END;
/
CREATE PACKAGE BODY HR.L_K AS PROCEDURE RUN IS BEGIN NULL; END; END;
/
CREATE SYNONYM HR.L_S FOR HR.L_T;
CREATE MATERIALIZED VIEW HR.L_MV AS SELECT N FROM HR.L_T;
CREATE MATERIALIZED VIEW SCOTT.L_MV AS SELECT DEPTNO FROM SCOTT.DEPT;
DECLARE OBJECT 'DIMENSION' HR.L_DIM;
DECLARE OBJECT 'OPERATOR' HR.L_OP;
INSERT INTO DBA_OPBINDINGS (OWNER, OPERATOR_NAME, BINDING#, FUNCTION_NAME, RETURN_TYPE) VALUES
    ('HR', 'L_OP', 1, '"HR"."L_F"', 'NUMBER');
DECLARE OBJECT 'INDEXTYPE' HR.L_IT;
INSERT INTO DBA_INDEXTYPES (OWNER, INDEXTYPE_NAME, IMPLEMENTATION_SCHEMA, IMPLEMENTATION_NAME) VALUES
    ('HR', 'L_IT', 'HR', 'L_OBJECT');
DECLARE OBJECT 'JAVA SOURCE' HR."L_J";
DECLARE OBJECT 'JAVA CLASS' HR."L_J";
DECLARE OBJECT 'JAVA RESOURCE' HR."l.properties";
INSERT INTO DBA_SOURCE VALUES ('HR', 'L_J', 'JAVA SOURCE', 1, 'public class L_J {}');
CREATE TABLE HR.L_QT (MSGID RAW(16), USER_DATA BLOB);
INSERT INTO DBA_QUEUE_TABLES (OWNER, QUEUE_TABLE, SORT_ORDER, RECIPIENTS) VALUES ('HR', 'L_QT', 'ENQUEUE_TIME', 'SINGLE');
DECLARE OBJECT 'QUEUE' HR.L_Q;
INSERT INTO DBA_QUEUES (OWNER, NAME, QUEUE_TABLE) VALUES ('HR', 'L_Q', 'L_QT');
)";

// Lists every kind without a restriction first, then with HR as the one schema allowed, and
// expects exactly the HR part of the first result. That way no names have to be written out, and a
// new schema-level collection is covered as soon as GetCollections returns it.
TEST_F(RestrictedLists, HoldTheSchemasOfTheRegistrationOnly)
{
    Sandbox.Execute(InHR);
    // Run as HR because a private link belongs to its creator.
    Sandbox.Execute("CREATE DATABASE LINK L_LINK USING 'ELSEWHERE';", "HR");
    // One trigger for HR and one for SCOTT, so the kind that covers schemas and the database has
    // names on both sides of the restriction.
    Sandbox.Execute("CREATE TRIGGER HR.L_SCHEMA AFTER CREATE ON HR.SCHEMA BEGIN NULL; END;\n/\n"
                    "CREATE TRIGGER SCOTT.L_LOGON AFTER LOGON ON DATABASE BEGIN NULL; END;\n/\n");
    const auto listed = [this](bool inBulk) {
        std::map<QString, QStringList> names;
        for (TOraCollectionBase* collection : Database.GetCollections()) {
            // Kinds that do not live in a schema have no owner to restrict by.
            if (!collection->GetItemKind().IsSchemaLevel)
                continue;
            const TOraItemKind& kind = collection->GetItemKind();
            // The number of the collection is part of the key, so two collections with the same
            // caption stay apart. The lookup creates the entry at once, so a kind without any
            // items is still recorded, with an empty list.
            QStringList& list = names[QString("%1 (%2)").arg(kind.Caption).arg(int(kind.Collection))];
            for (TOraCollectionItemBase& item :
                 inBulk ? collection->EnsureRefreshed() : collection->EnsureNamesRefreshed())
                list += item.NameSpace() + u'.' + item.GetName();
            list.sort();
        }
        return names;
    };
    // Taken before the restriction is switched on, since it is the measure for everything below.
    const std::map<QString, QStringList> all = listed(false);
    QStringList oneSided;
    for (const auto& [kind, names] : all) {
        // A kind proves something only if it has names in HR and names elsewhere. With none in HR
        // an empty list would pass, and with none elsewhere an unrestricted list would. The second
        // pattern matches whatever does not start with "HR.".
        if (names.filter(QRegularExpression("^HR\\.")).isEmpty()
            || names.filter(QRegularExpression("^(?!HR\\.)")).isEmpty())
            oneSided += kind;
    }
    // Printing the kinds found tells which ones need another object in the setup, for instance
    // after a new collection is added.
    EXPECT_THAT(oneSided, ElementsAre()) << "kinds that show no restriction";
    // Both settings are made before Reconnect, so that the lists are read with the restriction in
    // force.
    Database.SchemasRestricted = true;
    Database.SchemasRestrictionList = QStringList{"HR"};
    for (const bool inBulk : {false, true}) {
        Reconnect();
        // The keys are the same as in the first listing because they come from the same
        // collections; at() would throw for one that is new. filter() keeps the order, so the
        // sorted lists can be compared directly.
        for (const auto& [kind, names] : listed(inBulk))
            EXPECT_EQ(names, all.at(kind).filter(QRegularExpression("^HR\\.")))
                << kind.toStdString() << (inBulk ? " in bulk" : "");
    }
}

// Reads three kinds of parts of one table, changes the table behind the program's back, refreshes
// the table alone and expects the parts to follow.
TEST_F(PartLists, AreReadAnewWhenTheirObjectIsRefreshed)
{
    TOraTable& table = *Database.Get<TOraTables>().FindItem("DEPT", "SCOTT");
    // Captures the table by reference and asks for its parts on each call, so the same function
    // serves before and after the refresh. The result has three strings: the made fields, the made
    // triggers and the objects that depend on the table.
    const auto parts = [&] {
        QStringList users;
        for (const TOraDependency& user : table.GetDependencies().GetUsedBy())
            users += user.Name;
        users.sort();
        // Leaves out what the sample data has, so the test does not depend on the columns and
        // dependents that DEPT starts with.
        const QRegularExpression made("^L_");
        return QStringList{table.GetFields().GetNameList().filter(made).join(u' '),
                           table.GetTriggers().GetNameList().filter(made).join(u' '), users.filter(made).join(u' ')};
    };
    // More than a check of the start: it makes the table load its parts. Without this call they
    // would be read for the first time after the change and be right even if Refresh left them
    // alone.
    EXPECT_THAT(parts(), ElementsAre("", "", ""));
    Sandbox.Execute("ALTER TABLE DEPT ADD (L_NOTE VARCHAR2(5)); CREATE VIEW L_DEPTS AS SELECT DEPTNO FROM DEPT; "
                    "CREATE TRIGGER L_DEPT_BI BEFORE INSERT ON DEPT BEGIN NULL; END;\n/\n");
    // Only the table is refreshed, none of its sub-collections.
    table.Refresh();
    // The trigger appears twice, as a trigger and as a dependent of the table. L_DEPTS sorts
    // before L_DEPT_BI because "S" comes before the underscore.
    EXPECT_THAT(parts(), ElementsAre("L_NOTE", "L_DEPT_BI", "L_DEPTS L_DEPT_BI"));
}

} // namespace
} // namespace quillon::test
