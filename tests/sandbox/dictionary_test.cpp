/*
 * Runs SQL against a fresh sandbox database and compares what comes back as text: rows as
 * "a,b;c,d", an empty string for a statement without a cursor, or the error's number. Most tests
 * hand Play a list of steps that share one session, so a later query on a dictionary view sees
 * what the earlier statements left, and moving or removing a step changes the outcomes after it.
 * Tests that need a second user, the database object or the described columns create their own
 * database. They declare it before the clients, because a client logs on in its constructor.
 */
#include "client.h"

#include <gtest/gtest.h>

namespace quillon::sandbox {
namespace {

// The names come from the store's own declarations, so a newly declared view is covered without a
// change here. Only the absence of an error is checked: a view without rows gives an empty string
// and passes.
TEST(SandboxDictionary, EveryViewAnswersInEveryForm)
{
    const TSandboxDatabase database;
    // The first client is SCOTT, by the constructor's default, and reads the views through their
    // SYS names. The second is HR, so that the ALL and USER forms are also tried by another user.
    TTestClient dba, plain("hr", "hr");
    TDatabase& server = dba.Session->Database;
    for (const TRow& declared : server.Store.Rows("SELECT name FROM declarations")) {
        const std::string name = declared[0].Text;
        // On an error the client returns the message up to its first colon, such as "ORA-00942",
        // so the prefix is enough to tell an error from rows.
        EXPECT_FALSE(dba("select * from sys." + name).starts_with("ORA-")) << name << dba.LastError;
        if (server.Dictionary.FindView(name)->HasAllForms) {
            // Dropping the first three characters leaves the part that the forms share:
            // "DBA_TABLES" gives "_TABLES", and so "ALL_TABLES" and "USER_TABLES". The inner
            // parentheses matter, since the literal and the form are both plain character
            // pointers, which cannot be added to each other; the string from substr has to join
            // first.
            for (const char* form : {"ALL", "USER"})
                EXPECT_FALSE(plain("select * from " + (form + name.substr(3))).starts_with("ORA-"))
                    << name << plain.LastError;
        }
    }
}

// HR sees DEPT of SCOTT but not EMP, and the errors differ accordingly. Reading EMP gives
// ORA-00942, as if it did not exist, while changing or dropping the visible DEPT gives ORA-01031
// for the lacking privilege. The USER form has no OWNER column, hence ORA-00904.
TEST(SandboxDictionary, ShowsAUserWhatIsTheirs)
{
    TSandboxDatabase database;
    TTestClient plain("hr", "hr");
    Play(plain, {
                    {"select * from dba_tables", "ORA-00942"},
                    {"select * from v$instance", "ORA-00942"},
                    {"select * from scott.emp", "ORA-00942"},
                    {"delete from scott.dept", "ORA-01031"},
                    {"drop table scott.dept", "ORA-01031"},
                    {"select table_name from all_all_tables where owner = 'SCOTT'", "DEPT"},
                    {"select owner from user_tables", "ORA-00904"},
                    {"select sequence_name from user_sequences", "EMPLOYEES_SEQ"},
                });
    // The session opened before stays in use, so the change of version must reach clients that are
    // already logged on. In the older version a column can be missing from a view that stays
    // (ORA-00904), or the whole view can be missing (ORA-00942). The four-part number is reported
    // with a fifth part, as "9.2.0.8.0".
    database.SetVersion("9.2.0.8");
    Play(plain, {
                    {"select value from nls_database_parameters where parameter = 'NLS_RDBMS_VERSION'", "9.2.0.8.0"},
                    {"select keep_value from all_sequences", "ORA-00904"},
                    {"select * from all_tab_identity_cols", "ORA-00942"},
                });
}

TEST(SandboxDictionary, DescribesItsTextColumnsAsWideAsTheServerDoes)
{
    TSandboxDatabase database;
    TTestClient client;
    // A name is 128 characters, a flag as wide as its values; a comment, a line of source or a file's name is wider. A
    // choice between literals is as wide as the longest.
    const TResult result = client.Run(
        "select t.table_name, t.partitioned, c.comments, s.text, f.file_name, decode(t.iot_type, null, 'NO', 'YES'), "
        "nvl2(t.cluster_name, 'Y', 'N') from dba_tables t, dba_tab_comments c, dba_source s, dba_data_files f");
    // Only the description of the columns is needed, so the cursor is never advanced. That also
    // spares the query the product of its five unjoined views.
    TNames described;
    for (const TResultColumn& column : result.Cursor->Columns)
        described.push_back(column.Type.Name() + " " + std::to_string(column.Type.ByteLength()));
    // The last two columns show the rule for literals: 'NO' and 'YES' give a width of 3, while 'Y'
    // and 'N' are equally long and give CHAR 1.
    EXPECT_EQ(Join(described, ", "),
              "VARCHAR2 128, VARCHAR2 3, VARCHAR2 4000, VARCHAR2 4000, VARCHAR2 513, VARCHAR2 3, CHAR 1");

    // What is written to it must fit, as on the server.
    database.Execute(QString("INSERT INTO DBA_LIBRARIES (OWNER, LIBRARY_NAME, FILE_SPEC) VALUES ('SCOTT', 'L', '/%1');")
                         .arg(QString(1500, 'x')));
    // One character over the limit of 128 is enough to be refused. The insert before it is the
    // counterpart: a slash and 1500 letters make 1501 characters, which the wider FILE_SPEC has to
    // take, and an exception there would fail the test.
    EXPECT_THROW(
        database.Execute(
            QString("INSERT INTO DBA_LIBRARIES (OWNER, LIBRARY_NAME) VALUES ('SCOTT', '%1');").arg(QString(129, 'L'))),
        EServerError);
}

TEST(SandboxDictionary, DescribesItsFlagsAndCodesAsWideAsTheServerDoes)
{
    TSandboxDatabase database;
    TTestClient client;
    // Gives the byte widths of a query's columns in the order of its select list, separated by
    // spaces, so that one short string checks a whole view.
    const auto described = [&](const std::string& sql) {
        TNames widths;
        // The result is kept in a variable because the loop walks the columns of its cursor.
        // Before C++23, a temporary result inside the loop's range expression would be destroyed
        // before the first pass.
        const TResult result = client.Run(sql);
        for (const TResultColumn& column : result.Cursor->Columns)
            widths.push_back(std::to_string(column.Type.ByteLength()));
        return Join(widths, " ");
    };
    EXPECT_EQ(
        described("select table_name, cluster_name, partitioned, iot_type, temporary, nested, buffer_pool, status, "
                  "logging, degree, cache, tablespace_name from dba_all_tables"),
        "128 128 3 12 1 3 7 8 3 10 5 30");
    EXPECT_EQ(described("select index_name, index_type, uniqueness, status, partitioned, visibility from dba_indexes"),
              "128 27 9 8 3 9");
    // The widths are those of the longest values: "DISABLED" has 8 characters, "NOT DEFERRABLE"
    // 14, "NOT VALIDATED" 13 and "GENERATED NAME" 14.
    EXPECT_EQ(described("select constraint_name, constraint_type, status, deferrable, validated, generated "
                        "from dba_constraints"),
              "128 1 8 14 13 14");
    EXPECT_EQ(described("select column_name, descend from dba_ind_columns"), "128 4");

    // The default values still fit, and a value wider than its flag is refused, as on the server.
    database.Execute("CREATE TABLE SCOTT.WIDE (N NUMBER)");
    // The defaults are padded on the left to the widths described above: nine spaces and "1" fill
    // the 10 of DEGREE, and four spaces and "N" fill the 5 of CACHE. A width narrowed below these
    // would make CREATE TABLE itself fail.
    EXPECT_EQ(database.Value("SELECT DEGREE || '|' || CACHE || '|' || TEMPORARY FROM DBA_TABLES WHERE TABLE_NAME = "
                             "'WIDE'"),
              "         1|    N|N");
    // TEMPORARY is one character wide, so the two characters of 'NO' do not fit.
    EXPECT_THROW(database.Execute("INSERT INTO DBA_TABLES (OWNER, TABLE_NAME, TEMPORARY) VALUES ('SCOTT', 'T', 'NO')"),
                 EServerError);
}

// Takes one table through its life. The rows inserted on the way decide which changes are allowed:
// a NOT NULL column without a default is refused while a row exists (ORA-01758), and with the
// default 7 it is accepted, which makes the computed column 14. Narrowing A to one character works
// because its only value is 'x', but C holds a 7 and cannot become a date (ORA-01439).
TEST(SandboxDictionary, FollowsTheChangesOfATable)
{
    // The length of a number is reported as 22 whatever its precision, so ID, declared as
    // number(5), shows 22 as well.
    const std::string columns =
        "select column_name, data_type, data_length, nullable from user_tab_columns where table_name = 'T' order by column_id";
    // No department is numbered 7, so the foreign key is refused until it is added with
    // NOVALIDATE, and it must be disabled before 8 can be inserted. That second row takes the
    // default 'x' again, which is why the unique index on A fails with ORA-01452. Indexes and
    // comments must follow the table when it is renamed to U; the NORMAL index listed there
    // belongs to the primary key. Once DEPT is dropped, its own entry and that of PK_DEPT are
    // gone, so the single INVALID is the view EMP_DEPT, which then answers ORA-04063.
    Play({
        {"create table t (id number(5) generated by default as identity primary key, a varchar2(3 char) default 'x', b date check (b is not null)) pctfree 5 storage (initial 1M) nologging",
         ""},
        {"select pct_free, initial_extent, logging, tablespace_name from user_tables where table_name = 'T'",
         "5,1048576,NO,USERS"},
        {"insert into t (b) values (date '2024-01-01')", ""},
        {"alter table t add (c number not null)", "ORA-01758"},
        {"alter table t add (c number default 7 not null, d as (c * 2)) modify (a varchar2(1))", ""},
        {"alter table t rename column b to e", ""},
        {"select * from t", "1,x,2024-01-01 00:00:00,7,14"},
        {"alter table t drop (d, e)", ""},
        {"alter table t modify c null", ""},
        {"alter table t modify c date", "ORA-01439"},
        {columns, "ID,NUMBER,22,N;A,VARCHAR2,1,Y;C,NUMBER,22,Y"},
        {"alter table t add constraint t_fk foreign key (c) references dept", "ORA-02298"},
        {"alter table t add constraint t_fk foreign key (c) references dept enable novalidate", ""},
        {"alter table t disable constraint t_fk", ""},
        {"insert into t (c) values (8)", ""},
        {"create unique index t_ix on t (a)", "ORA-01452"},
        {"create index t_ix on t (upper(a), c desc)", ""},
        {"comment on column t.a is 'note'", ""},
        {"rename t to u", ""},
        {"select index_type from user_indexes where table_name = 'U' order by 1", "FUNCTION-BASED NORMAL;NORMAL"},
        {"select comments from user_col_comments where table_name = 'U' and column_name = 'A'", "note"},
        {"create table u (x number)", "ORA-00955"},
        {"create table v (x number, x date)", "ORA-00957"},
        {"create table r (p rowid, q urowid, s urowid(100))", ""},
        {"select column_name || ' ' || data_type || ' ' || data_length from user_tab_columns where table_name = 'R' "
         "order by column_id",
         "P ROWID 10;Q UROWID 4000;S UROWID 100"},
        {"drop table r", ""},
        {"create table v as select ename, sal from emp where empno = 1003", ""},
        {"select * from v", "TANAKA,5650.5"},
        {"drop table dept", "ORA-02449"},
        {"drop table dept cascade constraints", ""},
        {"select status from user_objects where object_name in ('EMP_DEPT', 'DEPT', 'PK_DEPT')", "INVALID"},
        {"select * from emp_dept", "ORA-04063"},
    });
}

// ARCHIVE_EMP starts out invalid because it names a table that does not exist yet. Creating
// EMP_ARCHIVE, with the columns of EMP but no rows since 1 = 0 is never true, and then compiling
// again clears its errors and records both tables as its dependencies.
TEST(SandboxDictionary, DescribesAndChecksProgramUnits)
{
    // A procedure with an unknown identifier is still created without an error; the message goes
    // to USER_ERRORS. The stored source begins at "procedure", and the owner's prefix is replaced
    // by as many spaces: "scott." has six characters, which with the space before it makes the
    // seven spaces in front of "p". The columns on that line therefore stay where they were typed.
    Play({
        {"select object_name from dba_objects where status = 'INVALID' and object_type = 'PROCEDURE'", "ARCHIVE_EMP"},
        {"select line, position from user_errors where name = 'ARCHIVE_EMP'", "3,15"},
        {"create table emp_archive as select * from emp where 1 = 0", ""},
        {"alter procedure archive_emp compile debug", ""},
        {"select count(*) from user_errors where name = 'ARCHIVE_EMP'", "0"},
        {"select referenced_name from user_dependencies where name = 'ARCHIVE_EMP' order by 1", "EMP;EMP_ARCHIVE"},
        {"select overload, position, data_type from all_arguments where package_name = 'EMP_ADMIN' and object_name = 'DISMISS'",
         "1,1,NUMBER;2,1,VARCHAR2"},
        {"create or replace procedure scott.p is\nbegin\n  nope;\nend;", ""},
        {"select text from user_source where name = 'P' and line = 1", "procedure       p is\n"},
        {"select text from user_errors where name = 'P'", "PLS-00201: identifier 'NOPE' must be declared"},
        {"select trigger_type, triggering_event, status from user_triggers where trigger_name = 'EMP_SAL_AUDIT'",
         "AFTER EACH ROW,UPDATE,DISABLED"},
        {"create type point as object (x number(5), label varchar2(9), member function norm return number) not final;",
         ""},
        {"select attributes, methods, final from user_types where type_name = 'POINT'", "2,1,NO"},
        {"drop package emp_admin", ""},
        {"select count(*) from user_source where name = 'EMP_ADMIN'", "0"},
    });
}

// Null values read as empty text, so "POINTS,,POINT" is a collection whose elements are no
// references, and "DEPT,,," is a relational table without a row type. POINTS sorts before
// POINT_REFS because "S" comes before the underscore in ASCII.
TEST(SandboxDictionary, TellsReferencesObjectTablesAndCompression)
{
    // A table declared without a compression clause must read the same as one with NOCOMPRESS. An
    // index keeps its own setting: PACKED_IX stays ENABLED after its table is altered to
    // NOCOMPRESS, and PLAIN_IX stays DISABLED after its table is compressed.
    Play({
        {"create type point as object (x number)", ""},
        {"create type link as object (target ref point, weight number)", ""},
        {"create type point_refs as table of ref point", ""},
        {"create type points as table of point", ""},
        {"create type point_ref_list as varray(3) of ref point", ""},
        {"select type_name, elem_type_mod, elem_type_name from user_coll_types order by 1",
         "POINTS,,POINT;POINT_REFS,REF,POINT;POINT_REF_LIST,REF,POINT"},
        {"select attr_name, attr_type_mod from user_type_attrs where type_name = 'LINK' order by attr_no",
         "TARGET,REF;WEIGHT,"},
        // An object table is told from a relational one by the type of its rows.
        {"create table point_rows of point", ""},
        {"select table_name, object_id_type, table_type_owner, table_type from user_all_tables "
         "where table_name in ('POINT_ROWS', 'DEPT') order by 1",
         "DEPT,,,;POINT_ROWS,SYSTEM GENERATED,SCOTT,POINT"},
        {"select count(*) from all_all_tables where owner = 'SCOTT' and table_type is not null", "1"},
        {"create table packed (n number) compress", ""},
        {"create table loose (n number) nocompress", ""},
        {"create table plain (n number)", ""},
        {"create index packed_ix on packed (n) compress", ""},
        {"create index plain_ix on plain (n)", ""},
        {"select table_name, compression from user_tables where table_name in ('PACKED', 'LOOSE', 'PLAIN') order by 1",
         "LOOSE,DISABLED;PACKED,ENABLED;PLAIN,DISABLED"},
        {"alter table packed nocompress", ""},
        {"alter table plain compress", ""},
        {"select table_name, compression from user_tables where table_name in ('PACKED', 'PLAIN') order by 1",
         "PACKED,DISABLED;PLAIN,ENABLED"},
        {"select index_name, compression from user_indexes where index_name like 'P%_IX' order by 1",
         "PACKED_IX,ENABLED;PLAIN_IX,DISABLED"},
    });
}

// The call that creates a directive does not say whether its target is a plan or a group, so the
// type has to come from what the name refers to. The inner plan is created in lower case and
// referred to in upper case, which also checks that the two names meet.
TEST(SandboxDictionary, TellsADirectiveToASubplanFromOneToAGroup)
{
    Play({
        {"begin dbms_resource_manager.create_pending_area; "
         "dbms_resource_manager.create_plan(plan => 'inner_plan', comment => 'Inner'); "
         "dbms_resource_manager.create_plan(plan => 'OUTER_PLAN', comment => 'Outer'); "
         "dbms_resource_manager.create_plan_directive(plan => 'OUTER_PLAN', group_or_subplan => 'INNER_PLAN', "
         "comment => 'Half', cpu_p1 => 50); "
         "dbms_resource_manager.create_plan_directive(plan => 'OUTER_PLAN', group_or_subplan => 'REPORTING', "
         "comment => 'Rest', cpu_p1 => 50); "
         "dbms_resource_manager.submit_pending_area; end;",
         ""},
        {"select group_or_subplan, type, cpu_p1 from dba_rsrc_plan_directives where plan = 'OUTER_PLAN' order by 1",
         "INNER_PLAN,PLAN,50;REPORTING,CONSUMER_GROUP,50"},
        {"select distinct type from dba_rsrc_plan_directives where plan = 'DAY_PLAN'", "CONSUMER_GROUP"},
    });
}

// Quoted Java names keep their case, so "Greeter" and "Tool" sort before "x.txt", and a class
// takes its name from its file, without folder or extension. The apostrophe in the Java comment
// must not open a string literal. In the expected source each semicolon is the separator between
// rows, following the line break that ends a stored line.
TEST(SandboxDictionary, KeepsJavaOperatorsIndexTypesAndDimensions)
{
    // Bindings are numbered from 1 and keep their numbers: the index type starts with 1 and 2,
    // loses 2, then regains it while losing 1, so 2 is left. An unqualified function is stored
    // under the current user, as "SCOTT"."NEAR_F". The only binding of an operator cannot be
    // dropped (ORA-29806). In the dimension, LOC is held by the hierarchy, so dropping it needs
    // CASCADE, which takes the hierarchy along. EMP, DEPT and the added SITE then make the three
    // levels.
    Play({
        {"create and compile java source named \"Greeter\" as\npublic class Greeter {\n  // don't\n}", ""},
        {"select text from user_source where name = 'Greeter' order by line",
         "public class Greeter {\n;  // don't\n;}"},
        {"create java resource named \"x.txt\" using bfile (nowhere, 'x.txt')", "ORA-22288"},
        {"create directory jdir as '/srv/java'", ""},
        {"create java resource named \"x.txt\" using bfile (jdir, 'x.txt')", ""},
        {"create or replace java class using bfile (jdir, 'lib/Tool.class')", ""},
        {"select object_name from user_objects where object_type like 'JAVA%' order by 1", "Greeter;Tool;x.txt"},
        {"drop java resource \"x.txt\"", ""},
        {"create operator near binding (number, varchar2) return number using near_f, (date) return number "
         "using dates.near_d",
         ""},
        {"select binding#, function_name from user_opbindings order by 1",
         "1,\"SCOTT\".\"NEAR_F\";2,\"DATES\".\"NEAR_D\""},
        {"alter operator near add binding (date) return number using f", "ORA-29802"},
        {"create operator score binding (number) return number ancillary to near (date) using score_f", ""},
        {"select primop_name, primop_bind# from user_opancillary", "NEAR,2"},
        {"create indextype near_index for near (number, varchar2), near(date) using near_impl", ""},
        {"select operator_name, binding# from user_indextype_operators order by 2", "NEAR,1;NEAR,2"},
        {"alter indextype near_index drop near (date), near (number, varchar2)", "ORA-00905"},
        {"alter indextype near_index drop near (date)", ""},
        {"alter indextype near_index add near (date), drop near (number, varchar2)", ""},
        {"select binding# from user_indextype_operators", "2"},
        {"comment on indextype near_index is 'by distance'", ""},
        {"select i.implementation_name, c.comments, (select count(*) from user_indextype_operators) "
         "from user_indextypes i, user_indextype_comments c",
         "NEAR_IMPL,by distance,1"},
        {"alter operator near drop binding (number, varchar2)", ""},
        {"alter operator score drop binding (number)", "ORA-29806"},
        {"drop operator near force", ""},
        {"select count(*) from user_opbindings", "1"},
        {"create dimension staff level emp is (emp.empno) level dept is dept.deptno level loc is (dept.loc) "
         "hierarchy h (emp child of dept child of loc join key (emp.deptno) references dept) "
         "attribute dept determines (dept.dname)",
         ""},
        {"select child_level_name, parent_level_name from dba_dim_child_of where owner = 'SCOTT' order by position",
         "EMP,DEPT;DEPT,LOC"},
        {"select level_name, child_join_column from dba_dim_join_key where owner = 'SCOTT'", "DEPT,DEPTNO"},
        {"alter dimension staff drop level loc", "ORA-30359"},
        {"alter dimension staff drop level loc cascade add level site is (dept.loc)", ""},
        {"select count(*), (select count(*) from dba_dim_levels where owner = 'SCOTT') from dba_dim_hierarchies where owner = 'SCOTT'",
         "0,3"},
        {"drop dimension staff", ""},
        {"select count(*) from dba_dim_levels where owner = 'SCOTT'", "0"},
    });
}

TEST(SandboxDictionary, KeepsUsersAndGrants)
{
    const TSandboxDatabase database;
    TTestClient dba;
    Play(dba, {{"create user ann identified by Secret quota 1M on users", ""},
               {"grant hr_reader, create session to ann with admin option", ""},
               {"grant select, update (sal) on emp to ann with grant option", ""},
               {"grant select on emp to nobody", "ORA-01917"}});
    // The password is compared with its case, although it was given without quotes. The exception
    // comes from the client's constructor, which logs on.
    EXPECT_THROW(TTestClient("ann", "secret"), EServerError);
    TTestClient ann("ann", "Secret");
    // The count needs both grants: the role opens HR's table and the object grant opens SCOTT's.
    // With no join condition, 140 is the product of the two row counts. The grant of SELECT covers
    // the whole table, so only SAL is listed among the column privileges.
    Play(ann, {{"select count(*) from hr.employees, scott.emp", "140"},
               {"select column_name, grantable from user_col_privs", "SAL,YES"}});
    // REVOKE ALL has already taken SELECT away, so revoking it again finds nothing (ORA-01927). HR
    // still owns objects and can be dropped only with CASCADE, which must clear its columns from
    // the dictionary too.
    Play(dba, {{"revoke all on emp from ann", ""},
               {"revoke select on emp from ann", "ORA-01927"},
               {"drop user hr", "ORA-01922"},
               {"drop user hr cascade", ""},
               {"select count(*) from dba_tab_columns where owner = 'HR'", "0"}});
    // This session was opened before the revoke, so privileges must be looked up anew for a
    // statement and not remembered from the logon.
    EXPECT_EQ(ann("select * from scott.emp"), "ORA-00942");
}

// The template is applied to both partitions, and the local index follows the table, which gives
// OLD_N, OLD_O, NEW_N and NEW_O. OLD has its own PCTFREE of 1, while NEW falls back to 10. High
// values keep the text in which they were written.
TEST(SandboxDictionary, KeepsTheOrganizationOfTables)
{
    // INCLUDING is stored as the position of the column, so V, the second one, gives 2. HASHKEYS
    // is what makes the cluster a HASH cluster, and it cannot be dropped while the table CT is in
    // it (ORA-00951). After the materialized view is dropped, its name must no longer answer as a
    // table either.
    Play({
        {"create table p (d date, r char(1)) partition by range (d) subpartition by list (r) subpartition template (subpartition n values ('N'), subpartition o values (default)) "
         "(partition old values less than (date '2020-01-01') pctfree 1, partition new values less than (maxvalue))",
         ""},
        {"select partition_name, high_value, pct_free from user_tab_partitions where table_name = 'P'",
         "OLD,date '2020-01-01',1;NEW,maxvalue,10"},
        {"create index p_ix on p (d) local", ""},
        {"select subpartition_name from user_ind_subpartitions where index_name = 'P_IX'", "OLD_N;OLD_O;NEW_N;NEW_O"},
        {"select column_name from all_part_key_columns where name = 'P' and object_type = 'TABLE      '", "D"},
        {"create table i (k number primary key, v date) organization index including v overflow", ""},
        {"select index_type, include_column from user_indexes where table_name = 'I'", "IOT - TOP,2"},
        {"create table x (a number) organization external (default directory d access parameters (fields terminated by ',') location ('a.csv')) reject limit 5",
         ""},
        {"select reject_limit, access_parameters from user_external_tables where table_name = 'X'",
         "5,fields terminated by ','"},
        {"create cluster c (k number(2)) size 512 hashkeys 10", ""},
        {"create table ct (n number(2)) cluster c (n)", ""},
        {"select cluster_type, key_size from user_clusters where cluster_name = 'C'", "HASH,512"},
        {"drop cluster c", "ORA-00951"},
        {"create materialized view log on dept with rowid, primary key (loc) including new values", ""},
        {"select log_table, rowids, filter_columns from user_mview_logs where master = 'DEPT'", "MLOG$_DEPT,YES,YES"},
        {"create materialized view m refresh complete on commit enable query rewrite as select loc from dept where deptno = 10",
         ""},
        {"select loc, refresh_method, refresh_mode, rewrite_enabled from m, user_mviews where mview_name = 'M'",
         "LISBON,COMPLETE,COMMIT,Y"},
        {"drop materialized view m", ""},
        {"select * from m", "ORA-00942"},
    });
}

TEST(SandboxDictionary, KeepsQueueTablesTheirQueuesAndSubscribers)
{
    const TSandboxDatabase database;
    TTestClient dba;
    // The subscriber is added as 's1' but stored and removed as 'S1'. Its rule is kept apart and
    // found through its name, with the doubled quotes reduced to x = 'a'. The queue table cannot
    // be dropped while it has a queue; with FORCE it takes along the queue and the tables whose
    // names contain its own.
    Play(dba, {{"begin sys.dbms_aqadm.create_queue_table(queue_table => 'HR.QT', queue_payload_type => 'RAW', "
                "multiple_consumers => TRUE, comment => 'Mail'); end;",
                ""},
               {"select recipients, user_comment from dba_queue_tables where queue_table = 'QT'", "MULTIPLE,Mail"},
               {"begin sys.dbms_aqadm.create_queue(queue_name => 'HR.Q', queue_table => 'HR.QT'); end;", ""},
               {"declare a sys.aq$_agent; begin a := sys.aq$_agent('s1', '', 0); "
                "sys.dbms_aqadm.add_subscriber(queue_name => 'HR.Q', subscriber => a, rule => 'x = ''a'''); end;",
                ""},
               {"select s.name, r.rule_condition from hr.aq$_qt_s s, dba_rules r where r.rule_name = s.rule_name",
                "S1,x = 'a'"},
               {"declare a sys.aq$_agent; begin a := sys.aq$_agent('S1', '', 0); "
                "sys.dbms_aqadm.remove_subscriber(queue_name => 'HR.Q', subscriber => a); end;",
                ""},
               {"select count(*) from hr.aq$_qt_s", "0"},
               {"begin sys.dbms_aqadm.drop_queue_table(queue_table => 'HR.QT'); end;", "ORA-00955"},
               {"begin sys.dbms_aqadm.drop_queue_table(queue_table => 'HR.QT', force => TRUE); end;", ""},
               {"select count(*) from dba_queues where owner = 'HR'", "0"},
               {"select count(*) from dba_tables where owner = 'HR' and table_name like '%QT%'", "0"}});
}

TEST(SandboxDictionary, KeepsTheEventsLoggingAndQueueOfAJob)
{
    const TSandboxDatabase database;
    TTestClient dba;
    // The queue specification is split into owner, queue and agent, without the space after the
    // comma. The two event flags are added up into one number and read back as a list of names.
    // That list contains a comma itself, so the five selected columns print as six parts.
    Play(dba, {{"begin dbms_scheduler.create_job(job_name => 'J', job_type => 'PLSQL_BLOCK', job_action => 'null;', "
                "queue_spec => 'SYSTEM.ORDERS_Q, BILLING'); "
                "dbms_scheduler.set_attribute(name => 'J', attribute => 'raise_events', "
                "value => sys.dbms_scheduler.job_started + sys.dbms_scheduler.job_failed); "
                "dbms_scheduler.set_attribute(name => 'J', attribute => 'logging_level', "
                "value => dbms_scheduler.logging_full); end;",
                ""},
               {"select event_queue_owner, event_queue_name, event_queue_agent, raise_events, logging_level "
                "from dba_scheduler_jobs where job_name = 'J'",
                "SYSTEM,ORDERS_Q,BILLING,JOB_STARTED,JOB_FAILED,FULL"}});
}

} // namespace
} // namespace quillon::sandbox
