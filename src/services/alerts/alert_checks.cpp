/*
 * Keeps a fixed table of database health checks and the rules for ranking their results.
 * AlertChecks holds an Oracle query for each check, with the texts and limits that go with it;
 * SignificanceOf turns a check's number and value into a rank, and SignificanceText puts the rank
 * into words. IsAlertCheckEnabled and WithAlertCheckEnabled read and change a string with one
 * character per check. A check is known by its place, counted from 0, so the table, the case
 * labels and such strings must keep the same order.
 */
#include "services/alerts/alert_checks.h"

#include <cmath>

namespace quillon {

// The table is a function-local static: it is built at the first call, once even when threads race
// for it, and callers share it by reference until the program ends. A check added at the end
// leaves the earlier numbers alone; one put in the middle moves all later ones, and SignificanceOf
// would then rank the wrong checks.
const std::array<TAlertCheck, AlertCheckCount>& AlertChecks()
{
    using enum AlertCheckKind;
    // Entries are filled by position. A Count entry has a message with %d, then a template whose
    // braces name columns of its query: {OBJ_NAME} is the alias obj_name, which Oracle returns in
    // upper case. A Ratio entry has a limit as text in that sixth place, then the wording of the
    // rule, the column with the value and a test that is true when the value is too low or too
    // high. A Condition entry leaves the single message empty and lists one per column. Many
    // queries carry their own copy of the list of built-in schemas, so a schema to be ignored must
    // be added to each.
    static const std::array<TAlertCheck, AlertCheckCount> checks{{
        {"Tablespaces low on free space", Count,
         "SELECT tablespace_name FROM   (SELECT tablespace_name, ROUND((100 * sum_free_blocks /     "
         "sum_alloc_blocks), 2 ) pct_free    FROM       (SELECT tablespace_name, SUM(blocks) "
         "sum_alloc_blocks,          NVL(SUM(bytes), 0) total_space        FROM dba_data_files GROUP BY "
         "tablespace_name),       (SELECT dt.tablespace_name ts_name, NVL(SUM(bytes), 0) AS          "
         "total_free_space, NVL(SUM(blocks), 0) AS sum_free_blocks        FROM dba_free_space dfs, "
         "dba_tablespaces dt          WHERE dfs.tablespace_name(+) = dt.tablespace_name          GROUP BY "
         "dt.tablespace_name)     WHERE tablespace_name = ts_name) WHERE pct_free < 10 UNION ALL SELECT "
         "tablespace_name FROM   (SELECT dt.tablespace_name, (100 - (NVL(tn.bytes / dtf.bytes     * 100, 0))) "
         "pct_free    FROM sys.dba_tablespaces dt,      (SELECT tablespace_name, SUM (bytes) bytes       FROM "
         "dba_temp_files GROUP BY tablespace_name) dtf,      (SELECT tablespace_name, SUM (bytes_cached) "
         "bytes       FROM sys.v_$temp_extent_pool GROUP BY tablespace_name) tn    WHERE dt.tablespace_name = "
         "dtf.tablespace_name(+)      AND dt.tablespace_name = tn.tablespace_name(+)      AND "
         "dt.extent_management LIKE 'LOCAL'      AND dt.contents LIKE 'TEMPORARY') WHERE pct_free < 10",
         "sLowFreeSizeTs", "%d tablespaces have less than 10 per cent of free size", "{TABLESPACE_NAME}"},
        {"Segments near their extent limits", Count,
         "SELECT tablespace_name FROM dba_segments ds WHERE (MAX_EXTENTS > 0 AND EXTENTS = MAX_EXTENTS) OR   "
         "(MAX_EXTENTS - 2 = EXTENTS AND MAX_EXTENTS > 0) OR   (NEXT_EXTENT > (SELECT MAX(BYTES)   FROM "
         "SYS.DBA_FREE_SPACE dfs WHERE ds.TABLESPACE_NAME = dfs.TABLESPACE_NAME))",
         "sLowFreeSizeObjects", "%d objects have less than 10 per cent of free size", "{TABLESPACE_NAME}"},
        {"Invalid objects", Count,
         "SELECT owner || '.' || object_name obj_name   FROM dba_objects   WHERE STATUS <> 'VALID'", "sInvalidObjects",
         "%d invalid object(s)", "{OBJ_NAME}"},
        {"Indexes in the tablespace of their table", Count,
         "SELECT table_owner || '.' || di.table_name || ' -> ' || DI.OWNER || '.' || DI.Index_name obj_name   "
         " FROM dba_indexes di, dba_tables dt    WHERE (table_owner = dt.owner) AND (di.table_name = "
         "dt.table_name) AND     (di.tablespace_name = dt.tablespace_name) and (di.tablespace_name NOT IN     "
         "('SYS', 'SYSTEM', 'OUTLN', 'XDB'))",
         "sTblAndIndInSameTs", "%d table(s) and index(-es) are stored in the same tablespace", "{OBJ_NAME}"},
        {"Locks",
         Condition,
         "SELECT   locked_objects, ses_blocks FROM   (SELECT COUNT(*) locked_objects    FROM   "
         "SYS.V_$LOCKED_OBJECT),   (SELECT count(*) ses_blocks    FROM SYS.V_$SESSION    WHERE LOCKWAIT IS "
         "NOT NULL)",
         {},
         {},
         "0",
         "sMustBeEqual",
         "Must be equal to %s",
         {},
         {},
         {{"LOCKED_OBJECTS", "sLockedObjs", "%s object(s) is/are locked"},
          {"SES_BLOCKS", "sLockedSes", "%s session(s) is/are locked"}}},
        {"Free shared pool", Ratio,
         "SELECT percent_shared_pool_free FROM   (SELECT ROUND (100 * (free_bytes / (shared_pool_size + 1)), "
         "2)      percent_shared_pool_free    FROM      (SELECT SUM (bytes) free_bytes       FROM "
         "sys.v_$sgastat       WHERE name = 'free memory' AND pool = 'shared pool'),      (SELECT VALUE "
         "shared_pool_size       FROM sys.v_$parameter       WHERE name = 'shared_pool_size'))",
         "sPercSharedPoolFree", "Free Shared Pool percentage is too small - %s%%", "20%", "sMustBeLarger",
         "Must be larger than %s", "PERCENT_SHARED_POOL_FREE", [](double v) { return std::abs(v) < 100 && v < 15; }},
        {"Parse execute ratio", Ratio,
         "SELECT 100 * (ROUND((pe_ratio_num / pe_ratio_den), 4)) pe_ratio FROM   (SELECT (a.VALUE - b.VALUE) "
         "pe_ratio_num,      DECODE (a.VALUE, 0, 1, a.VALUE)  pe_ratio_den    FROM sys.v_$sysstat a, "
         "sys.v_$sysstat b    WHERE a.name = 'execute count' AND b.name = 'parse count (total)')",
         "sParseExecuteRatio", "The Parse Execute Ratio value is too small - %s%%", "90%", "sMustBeLarger",
         "Must be larger than %s", "PE_RATIO", [](double v) { return v < 90; }},
        {"Buffer cache hit ratio", Ratio,
         "SELECT 100 - 100 * (ROUND((bc_hit_ratio_num / bc_hit_ratio_den ), 4)) bc_hit_ratio FROM   (SELECT "
         "(SUM (DECODE (name, 'physical reads', VALUE, 0)) -      SUM (DECODE (name, 'physical reads direct', "
         "VALUE, 0)) -      SUM (DECODE (name, 'physical reads direct (lob)', VALUE, 0)) ) bc_hit_ratio_num,  "
         "    SUM (DECODE (name, 'session logical reads', VALUE, 1) ) bc_hit_ratio_den    FROM  "
         "SYS.V_$SYSSTAT    WHERE NAME IN ('session logical reads',  'physical reads direct (lob)',     "
         "'physical reads', 'physical reads direct'))",
         "sBufferCacheHitRatio", "The Buffer Cache Hit Ratio value is too small - %s%%", "90%", "sMustBeLarger",
         "Must be larger than %s", "BC_HIT_RATIO", [](double v) { return v < 95; }},
        {"Data dictionary cache hit ratio", Ratio,
         "SELECT   100 - 100 * (ROUND((ddc_hit_ratio_num / ddc_hit_ratio_den), 4)) ddc_hit_ratio FROM   "
         "(SELECT SUM (getmisses) ddc_hit_ratio_num,     (SUM(gets) + SUM(getmisses)) ddc_hit_ratio_den    "
         "FROM sys.v_$rowcache)",
         "sDataDictionaryCache", "The Data Dictionary Cache Hit Ratio value is too small - %s%%", "90%",
         "sMustBeLarger", "Must be larger than %s", "DDC_HIT_RATIO", [](double v) { return v < 90; }},
        {"Top I/O sessions", Ratio,
         "SELECT SID, USERNAME, ROUND(100 * TOTAL_USER_IO/TOTAL_IO,2) IOHOG FROM   (SELECT b.SID SID,      "
         "nvl(b.USERNAME,p.NAME) USERNAME,      sum(VALUE) TOTAL_USER_IO    FROM sys.V_$STATNAME c,      "
         "sys.V_$SESSTAT a,      sys.V_$SESSION b,      sys.v_$bgprocess p    WHERE b.TYPE = 'USER' AND "
         "a.STATISTIC#=c.STATISTIC# AND       p.paddr (+) = b.paddr AND       b.SID=a.SID AND       c.NAME IN "
         "('physical reads', 'physical writes')    GROUP BY b.SID, nvl(b.USERNAME,p.name)    ORDER BY 3 "
         "DESC),   (SELECT sum(value) TOTAL_IO    FROM sys.V_$STATNAME c,      sys.V_$SESSTAT a    WHERE "
         "a.STATISTIC#=c.STATISTIC# AND      c.NAME in ('physical reads', 'physical writes')) WHERE ROWNUM < 6",
         "sTopIOHog", "The Top I/O Hog value is too large - %s%% for user %s", "40%", "sMustBeLess",
         "Must be less than %s", "IOHOG", [](double v) { return v > 40; }},
        {"Waiting sessions",
         Condition,
         "SELECT sessions_waiting FROM   (SELECT count(*) sessions_waiting    FROM sys.v_$session_wait    "
         "WHERE event NOT IN      ('lock element cleanup',       'pmon timer',       'rdbms ipc message',     "
         "  'smon timer',       'SQL*Net message from client',       'SQL*Net break/reset to client',       "
         "'SQL*Net message to client',       'dispatcher timer',       'Null event',       'parallel query "
         "dequeue wait',       'parallel query idle wait - Slaves',       'pipe get',       'PL/SQL lock "
         "timer',       'slave wait',       'virtual circuit status',       'WMON goes to sleep'))",
         {},
         {},
         "0",
         "sMustBeEqual",
         "Must be equal to %s",
         {},
         {},
         {{"SESSIONS_WAITING", "sSessionWaiting", "%s session(s) is/are waiting"}}},
        {"CPU parse ratio", Ratio,
         "SELECT 100 * (ROUND((cpup_ratio_num / cpup_ratio_den), 4)) cpup_ratio FROM   (SELECT pc.value "
         "cpup_ratio_num,      DECODE(ec.value, 0, 1, ec.value) cpup_ratio_den    FROM sys.v_$sysstat ec, "
         "sys.v_$sysstat pc    WHERE ec.name='CPU used by this session' AND pc.name='parse time cpu')",
         "sCPUParseRatio", "The CPU Parse Ratio value is too large - %s%%", "5%", "sMustBeLess", "Must be less than %s",
         "CPUP_RATIO", [](double v) { return v > 5; }},
        {"Users with SYSTEM as default tablespace", Count,
         "select distinct username from dba_users where DEFAULT_TABLESPACE = 'SYSTEM' AND NOT USERNAME in "
         "('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') ",
         "sUsersSystemTbsp", "%d users with SYSTEM as default tablespace", "{USERNAME}"},
        {"Users with a missing default tablespace", Count,
         "select distinct username from dba_users, dba_tablespaces where DEFAULT_TABLESPACE = "
         "TABLESPACE_NAME(+) and TABLESPACE_NAME is null",
         "sUsersNoexDefTbsp", "%d users with a non-existent default tablespace", "{USERNAME}"},
        {"Users with a missing temporary tablespace", Count,
         "select distinct username from dba_users, dba_tablespaces where TEMPORARY_TABLESPACE = "
         "TABLESPACE_NAME(+) and TABLESPACE_NAME is null",
         "sUsersNoexTmpTbsp", "%d users with a non-existent temporary tablespace", "{USERNAME}"},
        {"Tables without primary or unique key", Count,
         "select dt.owner || '.' || dt.table_name tab_name from dba_tables dt, (select distinct owner, "
         "table_name from dba_constraints where CONSTRAINT_TYPE in ('P', 'U')) dc where (dt.owner = "
         "dc.owner(+)) and (dt.table_name = dc.table_name(+)) and (dc.table_name is null) and dt.OWNER not in "
         "('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') ",
         "sTablesWithNoPrim", "%d tables with no primary or unique key", "{TAB_NAME}"},
        {"Partitioned tables without partitioned indexes", Count,
         "select owner || '.' || dt.table_name tab_name from (select owner, TABLE_NAME from dba_tables where "
         "PARTITIONED = 'YES') dt, (select distinct table_owner, TABLE_NAME from dba_indexes where "
         "PARTITIOned = 'YES') di where dt.owner = di.table_owner(+) and dt.TABLE_NAME = di.TABLE_NAME(+) and "
         "di.TABLE_NAME is null",
         "sPartTblWithNopartInd", "%d partitioned tables with nonpartitioned indexes", "{TAB_NAME}"},
        {"Rows larger than the block", Count,
         "select t.owner, t.table_name, c.ddl_row_length FROM (SELECT c.owner, c.table_name, "
         "CEIL(SUM(DECODE(c.data_type, 'DATE', 7 + 1, 'RAW', c.data_length + DECODE(SIGN(c.data_length - "
         "250), 1, 3, 1), 'NUMBER', NVL(c.data_precision, DATA_LENGTH) + 1, 'FLOAT', NVL(c.data_precision, "
         "DATA_LENGTH) + 1, 'UROWID', 10 + 1, 'ROWID', 10 + 1, 'CHAR', c.char_length + "
         "DECODE(SIGN(c.char_length - 250), 1, 3, 1), 'VARCHAR', c.char_length + DECODE(SIGN(c.char_length - "
         "250), 1, 3, 1), 'VARCHAR2', c.char_length + DECODE(SIGN(c.char_length - 250), 1, 3, 1), 'NCHAR', "
         "c.char_length + DECODE(SIGN(c.char_length - 250), 1, 3, 1), 'NVARCHAR', c.char_length + "
         "DECODE(SIGN(c.char_length - 250), 1, 3, 1), 'NVARCHAR2', c.char_length + DECODE(SIGN(c.char_length "
         "- 250), 1, 3, 1), NVL(DATA_LENGTH, 0) + 1))) ddl_row_length FROM dba_tab_columns C group by "
         "c.owner, c.table_name) c, dba_All_tables t, DBA_TABLESPACES TS, v$parameter p where t.owner = "
         "c.owner and c.table_name = t.table_name and lower(p.name) = 'db_block_size' and not (((t.pct_free "
         "is not null) and (t.PCT_FREE = 0)) and ((t.pct_used is not null) and (t.PCT_USED = 0)) and "
         "t.CLUSTER_NAME IS NULL and t.IOT_TYPE IS NULL) and t.owner not in "
         "('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC')  AND "
         "DDL_ROW_LENGTH IS NOT NULL AND T.TABLESPACE_NAME = TS.TABLESPACE_NAME(+) AND DDL_ROW_LENGTH > "
         "NVL(TS.BLOCK_SIZE, to_number(p.value))",
         "sTblWithBigRowSize", "%d tables with row size > tablespace block size", "{OWNER}.{TABLE_NAME}"},
        {"Foreign keys with mismatched columns", Count,
         "select dt.table_name, dc.owner, dc.constraint_name, dt.column_name, dt.data_type || ' ' || "
         "decode(dt.data_type, 'NUMBER', decode(dt.data_precision, null, null, '(' || "
         "to_char(dt.data_precision) || ',' || to_char(dt.data_scale) || ')'), 'DATE', null, 'BLOB', NULL, "
         "'CLOB', NULL, 'NCLOB', null, 'BFILE', null, 'ROWID', null, 'LONG', NULL, 'LONG RAW', NULL, '(' || "
         "to_char(dt.data_length) || ')') datatype, rc.owner rowner, rc.constraint_name rconstraint_name, "
         "rc.table_name rtable_name, rt.column_name rcolumn_name, rt.data_type || ' ' || decode(rt.data_type, "
         "'NUMBER', decode( rt.data_precision, null, null, '(' || to_char(rt.data_precision) || ',' || "
         "to_char(rt.data_scale) || ')'), 'DATE',null,'BLOB',NULL,'CLOB',NULL,'NCLOB',null,'BFILE',null, "
         "'ROWID', null, 'LONG', NULL, 'LONG RAW', NULL, '(' || to_char(rt.data_length) || ')') rdatatype "
         "from dba_constraints dco, dba_tab_columns dt, dba_cons_columns dc, dba_tab_columns rt, "
         "dba_cons_columns rc where dco.constraint_type = 'R' and dco.owner not  in "
         "('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC')  and dc.owner = "
         "dco.r_owner and dc.constraint_name = dco.r_constraint_name and dt.owner = dc.owner and "
         "dt.table_name = dc.table_name and dt.column_name = dc.column_name and rc.owner = dco.owner and "
         "rc.constraint_name = dco.constraint_name and rc.table_name = dco.table_name and rt.owner = rc.owner "
         "and rt.table_name = rc.table_name and rt.column_name = rc.column_name and rc.position = dc.position "
         "and (nvl(dt.data_type, 0) <> nvl(rt.data_type, 0) or nvl(dt.data_precision, 0) <> "
         "nvl(rt.data_precision, 0) or nvl(dt.data_scale, 0) <> nvl(rt.data_scale, 0) or nvl(dt.data_length, "
         "0) <> nvl(rt.data_length, 0))",
         "sFKNonmatchColumns", "%d FK Constraints with nonmatching column definitions",
         "{OWNER}.{TABLE_NAME}.{CONSTRAINT_NAME}"},
        {"Foreign keys without a usable index", Count,
         "Select c.owner, c.constraint_name, c.table_name, cc.column_name, c.status FROM dba_constraints c, "
         "dba_cons_columns cc WHERE c.constraint_type = 'R' and c.owner not  in "
         "('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC')  AND c.owner = "
         "cc.owner AND c.constraint_name = cc.constraint_name AND NOT EXISTS (SELECT 'x' FROM dba_ind_columns "
         "ic WHERE cc.owner = ic.table_owner AND cc.table_name = ic.table_name AND cc.column_name = "
         "ic.column_name AND cc.position = ic.column_position AND NOT EXISTS ( SELECT owner, index_name FROM "
         "dba_indexes i WHERE i.table_owner = c.owner AND i.index_Name = ic.index_name AND i.owner = "
         "ic.index_owner AND (i.status = 'UNUSABLE' OR i.partitioned = 'YES' AND EXISTS (SELECT 'x' FROM "
         "dba_ind_partitions ip WHERE status = 'UNUSABLE' AND ip.index_owner = i.owner AND ip.index_Name = "
         "i.index_name UNION ALL SELECT 'x' FROM dba_ind_subpartitions isp WHERE status = 'UNUSABLE' AND "
         "isp.index_owner = i.owner AND isp.index_Name = i.index_name)))) ORDER BY 1, 2",
         "sFKWithoutIndexes", "%d FK with no matching indexes (or an unusable one)",
         "{OWNER}.{TABLE_NAME}.{CONSTRAINT_NAME}"},
        {"Mixed-case names", Count,
         "Select 'User' object, username from dba_users where username <> upper(username) union all select "
         "'Column', owner || '.' || table_name || '.' || column_name from dba_tab_columns where  column_name "
         "<> upper(column_name) and owner not in ('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') union all "
         "select 'Materialized View', owner || '.' || name from dba_snapshots where name <> upper(name) and "
         "owner not in ('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') union all "
         "select 'Constraint', c.owner || '.' || c.constraint_name from dba_constraints c where "
         "c.constraint_name <> upper(c.constraint_name) and c.owner not in "
         "('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') union all "
         "select INITCAP(object_type), owner || '.' || object_name from dba_objects where object_name <> "
         "upper(object_name) and object_type not in ('JAVA CLASS','JAVA SOURCE', 'JAVA RESOURCE','JAVA "
         "DATA','XML SCHEMA') and generated = 'N' and owner not  in "
         "('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') minus select "
         "o1.object_type, o1.owner || '.' || o1.object_name from dba_objects o1, dba_objects o2 where "
         "o1.owner = 'PUBLIC' and o1.object_name = o2.object_name and o1.object_type = 'SYNONYM' and "
         "o2.object_type = 'JAVA CLASS' order by 1",
         "sObjectWithMixCaseNames", "%d objects with Mixed-Case Names", "{OBJECT}: {USERNAME}"},
        {"Tables not analysed", Count,
         "select distinct owner, table_name from DBA_all_tables t where num_rows is null and owner not in "
         "('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') order by 1",
         "sWithNonAnalyzedTbls", "%d objects with Tables not Analyzed", "{OWNER}.{TABLE_NAME}"},
        {"Table partitions not analysed", Count,
         "select distinct table_owner, table_name from dba_tab_partitions where num_rows is null and "
         "table_owner not  in ('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') order by 1",
         "sWithNonAnalyzedParts", "%d objects with Table Partitions not Analyzed", "{TABLE_OWNER}.{TABLE_NAME}"},
        {"Indexes not analysed", Count,
         "select owner, index_name from DBA_indexes i where leaf_blocks is null and owner not in "
         "('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') and index_type "
         "<> 'LOB' order by 1",
         "sWithNonAnalyzedIndxs", "%d objects with Indexes not Analyzed", "{OWNER}.{INDEX_NAME}"},
        {"Index partitions not analysed", Count,
         "SELECT distinct ip.index_owner, ip.INDEX_NAME FROM DBA_IND_PARTITIONS ip, DBA_INDEXES i WHERE "
         "ip.leaf_blocks IS NULL and ip.index_owner not in ('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') AND "
         "ip.index_owner = i.owner AND ip.index_name = i.index_name AND i.index_type <> 'LOB'",
         "sWithNonAnalyzedIndParts", "%d objects with Indices Partitions not Analyzed", "{INDEX_OWNER}.{INDEX_NAME}"},
        {"Granted tables without synonyms", Count,
         "select owner, table_name, grantee, privilege FROM dba_tab_privs where (owner, table_name) in "
         "(select p.owner, p.table_name from (Select owner, table_name from dba_tab_privs where 1 = 1 and "
         "owner not in ('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') minus Select "
         "table_owner, table_name from dba_synonyms where owner = 'PUBLIC' and db_link is null) p minus "
         "Select table_owner, table_name from dba_synonyms where owner <> 'PUBLIC' and db_link is null)",
         "sObjectsWithoutSyns", "%d objects with grants but no corresponding synonyms", "{OWNER}.{TABLE_NAME}"},
        {"Package bodies without package", Count,
         "select pb.owner, pb.object_name from dba_objects pb where pb.object_type = 'PACKAGE BODY' and "
         "pb.owner not  in ('SYS','SYSTEM','SYSMAN','EXFSYS','WMSYS', "
         "'OLAPSYS','OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC')  and not exists "
         "(select 1 from dba_objects p where p.object_type = 'PACKAGE' and p.owner = pb.owner and "
         "p.object_name = pb.object_name) order by 1,2",
         "sPackageWithoutBody", "%d package body without package", "{OWNER}.{OBJECT_NAME}"},
        {"Public synonyms to missing objects", Count,
         "select s.owner, s.synonym_name, s.table_owner, s.table_name from sys.DBA_synonyms s where not "
         "exists (select 'x' from sys.dba_objects o where o.owner = s.table_owner and   o.object_name = "
         "s.table_name) and db_link is null and s.owner = 'PUBLIC' order by 1",
         "sPublicSynWithoutObjects", "%d public synonyms pointing to nonexistent objects",
         "{OWNER}.{SYNONYM_NAME} -> {TABLE_OWNER}.{TABLE_NAME}"},
        {"Private synonyms to missing objects", Count,
         "select s.owner, s.synonym_name, s.table_owner, s.table_name from  sys.dba_synonyms s where not "
         "exists (select 'x' from sys.DBA_objects o where o.owner = s.table_owner and o.object_name = "
         "s.table_name) and db_link is null and s.owner <> 'PUBLIC' order by 1",
         "sPrivateSynWithoutObjects", "%d private synonyms pointing to nonexistent objects",
         "{OWNER}.{SYNONYM_NAME} -> {TABLE_OWNER}.{TABLE_NAME}"},
        {"Roles granted to nobody", Count,
         "select role from dba_roles r where role not in "
         "('CONNECT','RESOURCE','DBA','SELECT_CATALOG_ROLE','EXECUTE_CATALOG_ROLE','DELETE_CATALOG_ROLE','EXP_FULL_DATABASE','WM_ADMIN_ROLE','IMP_FULL_DATABASE','RECOVERY_CATALOG_OWNER','AQ_ADMINISTRATOR_ROLE','AQ_USER_ROLE','GLOBAL_AQ_USER_ROLE','OEM_MONITOR','HS_ADMIN_ROLE') "
         "and not exists (Select 1 from dba_role_privs p where p.granted_role = r.role)",
         "sRolesWithoutGranted", "%d roles that are not granted to any user", "{ROLE}"},
        {"Profiles assigned to nobody", Count,
         "select distinct profile from dba_profiles minus Select distinct profile from dba_users",
         "sProfilesWithoutGranted", "%d profiles that are not granted to any user", "{PROFILE}"},
        {"Built-in users not expired and locked", Count,
         "select username from dba_users where (account_status <> 'EXPIRED & LOCKED') and username  in "
         "('EXFSYS','WMSYS','OLAPSYS', 'OUTLN','DBSNMP','ORDSYS','ORDPLUGINS','MDSYS', "
         "'CTXSYS','AURORA$ORB$UNAUTHENTICATED','XDB','FLOWS_030000', 'FLOWS_FILES','PUBLIC') order by 1",
         "sNotExpiredBuildIn", "%d build in users are not expired and locked", "{USERNAME}"},
    }};
    return checks;
}

// Five checks are ranked by their value; for the others the value is ignored. The test in
// AlertChecks is not consulted, so a value that gives no cause for an alert still gets a rank: 99
// for check 7 is Notice.
AlertSignificance SignificanceOf(int check, double value)
{
    using enum AlertSignificance;
    // The checks whose significance follows their value; the thresholds are those of the value's own direction.
    const auto below = [value](double critical, double warning) {
        // The critical limit must be the lower one, as it is asked first. Limits are strict: with
        // below(10, 15), 9.9 is Critical, 10 is Warning and 15 is Notice. A NaN fails both
        // comparisons and ends as Notice.
        return value < critical ? Critical : value < warning ? Warning : Notice;
    };
    const auto above = [value](double critical, double warning) {
        // For values that are bad when high, so here the critical limit must be the larger one.
        // With above(20, 15), 21 is Critical, 20 is Warning and 15 is Notice.
        return value > critical ? Critical : value > warning ? Warning : Notice;
    };
    // The labels are places in the AlertChecks table: 0 is the tablespaces low on free space, 5
    // the free shared pool, 11 the CPU parse ratio and 31 the built-in users. The compiler cannot
    // tell when the two drift apart, so count again after a change to the table.
    switch (check) {
    case 5:
        // Free shared pool in per cent of its configured size. The query adds 1 to the size, so
        // that a size of 0 does not divide by zero. With 50,000,000 bytes free and a size of 0 the
        // result is 5,000,000,000, which the check's test drops by asking for an absolute value
        // under 100. With 12,000,000 free of 100,000,000 it is 12, a Warning.
        return below(10, 15);
    case 7:
        // Buffer cache hit ratio: 100 less the share of logical reads that went to disk, without
        // direct reads, which bypass the cache. The DECODE in the divisor adds 1 for each of the
        // three other statistics, which keeps it above zero. With 1,000 physical, 200 direct, no
        // direct LOB and 10,000 logical reads, 800 / 10,003 rounds to 0.08 and the ratio is 92.
        // The check's test is true, as 92 is under 95, but the rank is only Notice, as it is not
        // under 90.
        return below(75, 90);
    case 8:
        // Data dictionary cache: 850 gets and 150 misses give 150 / 1,000, a ratio of 85. The test
        // is true for anything under 90, yet 85 is not under 85, so this is a Notice; 84.99 is a
        // Warning.
        return below(75, 85);
    case 9:
        // One session's share in the reads and writes of all. The query sorts in a subquery and
        // cuts to five rows outside it, because ROWNUM is counted before an ORDER BY of the same
        // level. A session with 700 of 1,000 has 70, a Warning; one with 500 has 50, over the
        // test's 40 but only a Notice. This check's message takes two values, the share and the
        // user.
        return above(75, 65);
    case 11:
        // Parsing time in per cent of the CPU time used; DECODE turns a divisor of 0 into 1. With
        // 36 of 200 the value is 18, a Warning. With 20 of 200 it is 10, which is over the test's
        // 5 but stays a Notice.
        return above(20, 15);
    // A full tablespace has no row in dba_free_space. The outer join and NVL turn that into 0 per
    // cent free, where a plain join would drop the very tablespace that matters most. Temporary
    // tablespaces come from the second half of the union, which goes by the bytes cached in the
    // extent pool.
    case 0:
    // Besides the extent counts, the query compares the next extent with the largest single free
    // piece, not with the total: 100 MB free in pieces of 10 MB cannot hold an extent of 64 MB.
    case 1:
    case 2:
    case 26:
    // The query compares with the one text EXPIRED & LOCKED, so an account that is only LOCKED is
    // listed as well. Its list names the accounts to look at, unlike the lists elsewhere, which
    // name owners to leave out.
    case 31:
        return Critical;
    case 12:
    // The row length is estimated from the column definitions, not from stored data. A DATE adds 7
    // + 1 = 8 bytes; a character column adds its length plus 1, or plus 3 when longer than 250, so
    // 250 gives 251 and 300 gives 303. The sum is compared with the block size of the tablespace,
    // or with db_block_size when the table names no tablespace, as a partitioned one does.
    case 17:
    // A union takes its column names from the first SELECT, so USERNAME in this check's template
    // also holds the names of columns, constraints and other objects. A new branch needs the same
    // two columns in the same order.
    case 20:
    // Checks 21 to 24 look for missing statistics: num_rows is null for a table or partition,
    // leaf_blocks for an index. Null is not 0, so an empty table that was analysed is not listed.
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    // A role granted only to another role is not listed, since dba_role_privs holds grants to
    // roles as well as to users.
    case 29:
    case 30:
        return Notice;
    // Also the answer for a number outside the table. Among the checks that end here are locks,
    // waiting sessions and foreign keys without a usable index. The query of the last goes column
    // by column and wants the index column in the same position: for a key on (A, B), an index on
    // (A, B, C) serves, but one on (B, A) does not, nor one that is UNUSABLE or has an unusable
    // partition.
    default:
        return Warning;
    }
}

QString SignificanceText(AlertSignificance significance)
{
    switch (significance) {
    case AlertSignificance::Critical:
        return "Critical";
    case AlertSignificance::Warning:
        return "Warning";
    case AlertSignificance::Notice:
        return "Notice";
    // Detail has no word and gets the empty string below. With no default label, a compiler that
    // checks enum switches can point out a rank added later.
    case AlertSignificance::Detail:
        break;
    }
    return {};
}

// Only '1' means on, and a string too short to reach the check means off, so an empty string turns
// every check off. In "011" checks 1 and 2 are on, while 0 and 3 are off. The size is tested
// first, as reading past the end of a QString is not allowed. The caller has to pass a number of 0
// or more.
bool IsAlertCheckEnabled(const QString& enabledChecks, int check)
{
    return check < enabledChecks.size() && enabledChecks[check] == u'1';
}

// Changes its own copy, so the caller's string stays as it was and the result has to be stored.
// The number must be 0 or more here too.
QString WithAlertCheckEnabled(QString enabledChecks, int check, bool enabled)
{
    // Fills up with '0' on the right, so that the write below stays inside the string: "1" with
    // check 3 becomes "1000" and, when enabled, "1001". The added places read as off, as they did
    // while missing. Switching off a check beyond the end lengthens the string too.
    if (enabledChecks.size() <= check)
        enabledChecks = enabledChecks.leftJustified(check + 1, u'0');
    enabledChecks[check] = enabled ? u'1' : u'0';
    return enabledChecks;
}

} // namespace quillon
