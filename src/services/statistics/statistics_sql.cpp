/*
 * Holds the Oracle statements behind the pages of the statistics window, as literals that are used
 * as they stand or filled by Format. The quoted aliases name the result columns, and column
 * positions matter too, since the grid pages name their group field by index. SegmentsSQL and
 * ExtentsSQL are a pair whose segment names and row order must agree. The statements for the
 * system hit ratios return raw counters beside a percentage of the totals, and the counters are
 * what DynamicHitRatio needs to work out an interval.
 */
#include "services/statistics/statistics_sql.h"

namespace quillon::statistics {

// The class is a sum of bits, so the mixed classes have entries of their own: 40 is 32 + 8 and 72
// is 64 + 8. A sum without an entry appears as its number. Class is the third column, which the
// grid page names as group field 2.
const char* const SystemStatisticsSQL =
    "SELECT name \"Name\", value \"Value\", decode(class,1,'User',2,'Redo',4,'Enqueue',8,'Cache',16,'OS', "
    "32,'RAC',64,'SQL',128,'Debug',40,'RAC & Cache',72,'SQL & Cache', to_char(class)) \"Class\" FROM V$SYSSTAT "
    "ORDER BY class, name";

// "%0:s" names the first argument by index, so a single dictionary prefix fills both places.
// Objects without statistics are left out. Sorting column 1 downwards puts "Table" before "Index",
// and that column is the page's group field 0.
const char* const LastAnalyzeStatsSQL =
    "SELECT 'Table' \"Object Type\", owner \"Owner\", Table_name \"Name\", LAST_ANALYZED \"Last Analyzed\" FROM "
    "%0:s_TABLES WHERE LAST_ANALYZED is not null UNION ALL SELECT 'Index', owner, index_name, LAST_ANALYZED FROM "
    "%0:s_INDEXES WHERE LAST_ANALYZED is not null ORDER BY 1 DESC, 2, 3";

const char* const WaitEventsSQL =
    "SELECT InitCap(event) \"Events\", total_waits \"Total Waits\", ROUND((time_waited / 100), 2) \"Time "
    "Wait(s)\", total_timeouts \"Total Timeouts\", ROUND((average_wait / 100), 2) \"Average Wait(s)\" FROM "
    "sys.v_$system_event WHERE event NOT IN ('lock element cleanup', 'pmon timer', 'rdbms ipc message', 'smon "
    "timer', 'SQL*Net message from client', 'SQL*Net break/reset to client','dispatcher timer','Null event', "
    "'parallel query dequeue wait','parallel query idle wait - Slaves', 'pipe get','PL/SQL lock timer','slave "
    "wait','virtual circuit status', 'WMON goes to sleep') AND event NOT LIKE 'DFS' AND event NOT LIKE 'KXFX'";

// The outer join keeps latches that no process holds at the moment; their pid is null. An inner
// join would reduce the list to the few latches that are held.
const char* const LatchesSQL =
    "SELECT InitCap(LN.name) \"Name\", lh.pid, l.immediate_gets \"Immediate Gets\", l.immediate_misses "
    "\"Immediate Misses\", l.gets \"Gets\", l.misses \"Misses\", l.sleeps \"Sleeps\" FROM v$latch l, "
    "v$latchholder lh, v$latchname LN WHERE l.latch# = LN.latch# AND l.addr = lh.laddr (+) ORDER BY 1";

// Data files and temp files need separate branches, because dba_free_space does not cover temp
// files. In the first branch the outer join keeps a tablespace without free space: nvl makes its
// free size 0, while its fragmentation index stays null and is therefore not painted. A file that
// cannot extend itself counts its present size towards the maximum. Both branches must return the
// same eight columns in the same order, and the last ORDER BY sorts the whole union.
const char* const TablespacesSQL =
    "SELECT a.tablespace_name \"Tablespace\", ROUND(a.bytes_alloc / 1024 / 1024, 2) \"Alloc Size(Mb)\", "
    "ROUND(nvl(b.bytes_free, 0) / 1024 / 1024, 2) \"Free Size(Mb)\", ROUND((a.bytes_alloc - nvl(b.bytes_free, "
    "0)) / 1024 / 1024, 2) \"Used Size(Mb)\", ROUND((nvl(b.bytes_free, 0) / a.bytes_alloc) * 100,2) \"Pct "
    "Free\", 100 - ROUND((nvl(b.bytes_free, 0) / a.bytes_alloc) * 100,0) \"Pct Used\", ROUND(maxbytes/1048576,2) "
    "\"Max (Mb)\", ROUND(SQRT(mb/sb)+(100/SQRT(SQRT(cb))), 2) \"Free Space Frag Index\" FROM (SELECT "
    "f.tablespace_name, SUM(f.bytes) bytes_alloc, SUM(decode(f.autoextensible, 'YES',f.maxbytes,'NO', f.bytes)) "
    "maxbytes FROM dba_data_files f group by tablespace_name) a, (SELECT f.tablespace_name, MAX(f.blocks) mb, "
    "SUM(f.blocks) sb, COUNT(f.blocks) cb, SUM(f.bytes) bytes_free FROM dba_free_space f group by "
    "tablespace_name) b WHERE a.tablespace_name = b.tablespace_name (+) UNION ALL SELECT h.tablespace_name "
    "\"Tablespace\", ROUND(SUM(h.bytes_free + h.bytes_used) / 1048576, 2) \"Alloc Size(Mb)\", "
    "ROUND(SUM((h.bytes_free + h.bytes_used) - NVL(p.bytes_used, 0))/ 1048576, 2) \"Free Size(Mb)\", "
    "ROUND(SUM(NVL(p.bytes_used, 0))/ 1048576, 2) \"Used Size(Mb)\", ROUND((SUM((h.bytes_free + h.bytes_used) - "
    "NVL(p.bytes_used, 0))/ SUM(h.bytes_used + h.bytes_free)) * 100,2) \"Pct Free\", 100 - "
    "ROUND((SUM((h.bytes_free + h.bytes_used) - NVL(p.bytes_used, 0))/ SUM(h.bytes_used + h.bytes_free)) * "
    "100,2) \"Pct Used\", ROUND(f.maxbytes / 1048576, 2) \"Max (Mb)\", "
    "ROUND(SQRT(MAX(f.blocks)/SUM(f.BLOCKS))+(100/SQRT(SQRT(COUNT(f.blocks)))), 2) \"Free Space Frag Index\" "
    "FROM sys.v_$TEMP_SPACE_HEADER h, sys.v_$Temp_extent_pool p, dba_temp_files f WHERE p.file_id(+) = h.file_id "
    "and p.tablespace_name(+) = h.tablespace_name and f.file_id = h.file_id and f.tablespace_name = "
    "h.tablespace_name GROUP BY h.tablespace_name, f.maxbytes ORDER BY 1";

// Takes the minimum of extents, the type pattern and the tablespace, in this order. The sort by
// type, owner and name must stay in line with ExtentsSQL, as must the "name:partition" form, or
// FragmentCounts does not find the extents. The efficacy compares the next extent with the whole
// segment: 65536 bytes against 1048576 give 6, which IsExtentEfficacyPoor reports. A segment
// without a next extent has a null efficacy.
const char* const SegmentsSQL =
    "SELECT owner \"Owner\", DECODE(partition_name, null, segment_name, segment_name || ':' || partition_name) "
    "\"Segment Name\", INITCAP(segment_type) \"Segment Type\",bytes \"Size(b)\",initial_extent \"Initial "
    "Extent\", next_extent \"Next Extent\", PCT_INCREASE \"Pct Increase\", extents \"Extents\", max_extents "
    "\"Max Extents\", ROUND(100 * NEXT_EXTENT / BYTES) \"Extent Efficacy\" FROM dba_segments WHERE extents > %s "
    "and segment_type like %s and tablespace_name = %s ORDER BY 3, 1, 2";

// Takes the tablespace before the type pattern. It has no minimum of extents, so it also returns
// extents of segments that SegmentsSQL leaves out, which FragmentCounts passes over. Within a
// segment the rows must come by ascending block, because a run is found by comparing each extent
// with the one before.
const char* const ExtentsSQL =
    "SELECT owner, DECODE(partition_name, NULL, segment_name, segment_name || ':' || partition_name) "
    "segment_name, File_ID, Block_ID, Blocks FROM DBA_EXTENTS WHERE Tablespace_Name = %s AND segment_type like "
    "%s order by segment_type,1,2,4,5";

// The columns are those of the server's own view, so their number and order can differ between
// releases.
const char* const ControlFilesSQL = "SELECT * from v$ControlFile";

// The record size cancels out of the percentage but not out of the free bytes: with 50 of 200
// records of 100 bytes used, the used share is 25 percent and 15000 bytes are free.
const char* const ControlFileSectionsSQL =
    "SELECT INITCAP(type) \"Type\", record_size \"Record Size\", records_total \"Records total\", records_used "
    "\"Records used\", Round(((record_size*records_used)/(records_total*record_size)*100), 2)  \"Used Size\", "
    "record_size * (records_total - records_used) \"Free Size\" FROM v$controlfile_record_section ORDER BY TYPE";

// The join repeats a data file for each of its free extents, so the file size is taken with MAX
// and the free space with SUM. A 100 MB file with free extents of 10 and 20 MB has 30 MB free and
// 70 MB used. The outer join keeps full files, whose missing free bytes count as 0. The temp
// branch fills the storage columns with zeros to match the column list. Data files come first,
// then temp files, each with the largest used size on top.
const char* const DataFilesSQL =
    "SELECT SUBSTR(d.file_name,1,80) \"Datafile name\", 'Datafile' \"File Type\", t.status \"Status\", "
    "ROUND((MAX(d.bytes)/1024/1024)-(SUM(decode(f.bytes, NULL,0, f.bytes)) /1024/1024),2) \"Used MB\", "
    "ROUND(SUM(decode(f.bytes, NULL,0, f.bytes)) /1024/1024,2) \"Free MB\", ROUND(((MAX(d.bytes) - "
    "SUM(decode(f.bytes, NULL,0, f.bytes))) / (MAX(d.bytes)) * 100), 2) \"Used Size\", t.initial_extent "
    "\"Initial Extent\", t.next_extent \"Next Extent\", t.min_extents \"Min Extents\", t.max_extents \"Max "
    "Extents\", t.pct_increase \"Pct Increase\", t.tablespace_name  \"Tablespace\" FROM DBA_FREE_SPACE f, "
    "DBA_DATA_FILES d, DBA_TABLESPACES t WHERE t.tablespace_name = d.tablespace_name AND f.tablespace_name(+) = "
    "d.tablespace_name AND f.file_id(+) = d.file_id GROUP BY t.tablespace_name, d.file_name, t.initial_extent, "
    "t.next_extent, t.min_extents, t.max_extents, t.pct_increase, t.status UNION ALL SELECT t.file_name, "
    "'Tempfile', t.status, ROUND(SUM(NVL(h.bytes_used, 0))/ 1048576, 2), ROUND(SUM((h.bytes_free + h.bytes_used) "
    "- NVL(p.bytes_used, 0)) / 1048576, 2),ROUND((SUM(h.bytes_used) / (SUM(h.bytes_free) + SUM(h.bytes_used)) * "
    "100) , 2), 0, 0, 0, 0, 0, h.tablespace_name FROM sys.V_$TEMP_SPACE_HEADER h, sys.V_$TEMP_EXTENT_POOL p, "
    "sys.DBA_TEMP_FILES t WHERE p.file_id(+) = h.file_id AND p.tablespace_name(+) = h.tablespace_name AND "
    "h.file_id = t.file_id AND h.tablespace_name = t.tablespace_name GROUP BY h.tablespace_name, t.status, "
    "t.file_name ORDER BY 2, 4 DESC";

// v$rollstat knows a segment by number and dba_rollback_segs by name; v$rollname links the two.
// The inner joins drop segments that have no running statistics. The busiest segments, by active
// transactions, come first.
const char* const RbsActivitySQL =
    "SELECT r.segment_name \"Segment Name\", r.tablespace_name \"Tablespace Name\", r.status \"Status\", s.xacts "
    "\"Xacts\", ROUND((s.rssize / 1024 / 1024), 2) \"Size\",s.gets \"Gets\", s.waits \"Wats\",s.extents "
    "\"Extents\",s.writes \"Writes\",s.shrinks \"Shrinks\", ROUND((s.optsize / 1024 / 1024), 2) \"Optimal Size\" "
    "FROM SYS.dba_rollback_segs r, SYS.v_$rollstat s, SYS.v_$rollname n WHERE s.usn = n.usn AND r.segment_name = "
    "n.NAME ORDER BY 4 DESC";

// Areas outside a pool are found by name with a null pool, the others by their pool, so each
// branch labels its row with the column that identifies it. The buffer cache is listed under two
// names, and whichever the server reports is shown. GROUP BY makes a missing area yield no row
// instead of a null sum.
const char* const SgaMemorySQL =
    "SELECT INITCAP(name) \"SGA Area\", sum(bytes) \"Total Size\" FROM v$sgastat WHERE pool is null and name in "
    "('db_block_buffers','buffer_cache') GROUP BY name UNION ALL SELECT INITCAP(pool) \"SGA Area\", SUM(bytes) "
    "FROM v$sgastat WHERE pool = 'shared pool' GROUP BY POOL UNION ALL SELECT INITCAP(pool) \"SGA Area\", "
    "sum(bytes) FROM v$sgastat WHERE pool = 'large pool' GROUP BY POOL UNION ALL SELECT INITCAP(pool) \"SGA "
    "Area\", sum(bytes) FROM v$sgastat WHERE pool = 'java pool' GROUP BY POOL UNION ALL SELECT INITCAP(name) "
    "\"SGA Area\", sum(bytes) FROM v$sgastat WHERE pool is null and name = 'log_buffer' GROUP BY NAME UNION ALL "
    "SELECT INITCAP(name) \"SGA Area\", sum(bytes) FROM v$sgastat WHERE pool is null and name = 'fixed_sga' "
    "GROUP BY name";

// Four components get a row each and the rest is summed as miscellaneous. Both name lists must
// stay equal: a name in the first list alone would be counted twice, and one in the second alone
// would vanish from the chart's total.
const char* const SharedPoolMemorySQL =
    "SELECT INITCAP(name) \"Name\", sum(bytes) \"Total Size\" FROM v$sgastat WHERE pool ='shared pool' and name "
    "in ('library cache', 'dictionary cache','free memory','sql area') GROUP BY name UNION ALL SELECT "
    "'miscellaneous', sum(bytes) FROM v$sgastat WHERE pool = 'shared pool' and  name not in ('library cache', "
    "'dictionary cache','free memory','sql area') GROUP BY pool";

const char* const SgaSummarySQL = "SELECT * FROM v$sga";

// The view gives its ratios as fractions, which are shown as whole percentages: 0.987 becomes 99.
const char* const LibraryCacheSQL =
    "SELECT namespace \"Namesoace\", gets \"Gets\", gethits \"Get Hits\", ROUND(gethitratio*100,0) \"Get Hit "
    "Ratio\", pins \"Pins\", pinhits \"Pin Hits\", ROUND(PINHITRATIO*100,0) \"Pin Hit Ratio\", reloads "
    "\"Reloads\", invalidations \"Invalidations\" FROM v$librarycache ORDER BY 1";

// Shows the raw counters per cache; DictionaryCacheRatioSQL sums gets and misses over the same
// view.
const char* const DictionaryCacheSQL =
    "SELECT type \"Type\", parameter \"Parameter\", count \"Count\", usage \"Usage\", fixed \"Fixed\", gets "
    "\"Gets\", getmisses \"Get Misses\", scans \"Scans\", scanmisses \"Scan Misses\", scancompletes \"Scan "
    "Completes\", modifications \"Modifications\", flushes \"Flushes\" FROM v$rowcache ORDER BY 1";

// v$sesstat has one row per session and statistic, so it is joined twice, once for CPU and once
// for UGA memory. The statistics are looked up by name because their numbers differ between
// releases. A command code that the list does not contain gives null. CPU time is in hundredths of
// a second, and within a user the session with the most CPU time comes first.
const char* const ProcessSQL =
    "SELECT s.username, s.sid, s.serial#, s.status, decode(s.lockwait, NULL, 'NO', 'YES') \"Lock wait\", "
    "s.machine, s.type, DECODE(s.command, 1,'Create Table',2,'Insert',3,'Select', 4, 'Create Cluster', 5,'Alter "
    "Cluster',6,'Update', 7,'Delete', 8,'Drop Cluster', 9,'Create Index', 10,'Drop INdex', 11, 'ALter Index', "
    "12,'Drop Table', 13,'Create Sequence', 14,'ALter Sequence', 15,'ALter Table', 16,'Drop Sequence', 17, "
    "'Grant', 18,'Revoke',19,'Create Synonym',20,'Drop Synonym',21, 'Create View', 22,'Drop View',23,'Validate "
    "Index',24, 'Create Procedure',25,'Alter Procedure', 26,'Lock Table',27, 'No Operation', 28,'Rename', "
    "29,'Comment',30,'Audit', 31, 'NoAudit',32,'Create Database Link',33,'Drop Database Link', 34,'Create "
    "Database',35,'Alter Database',36,'Create Rollback Segment', 37,'Alter Rollback Segment',38,'Drop Rollback "
    "Segment',39, 'Create Tablespace', 40,'ALter Tablespace',41,'Drop TAblespace',42, 'ALter Sessions',43,'ALter "
    "User', 44,'Commit',45,'Rollback',46, 'Savepoint',47,'PL/SQL Execute',48, 'Set Transaction',49, 'ALter "
    "System switch Log',50,'Explain Plan', 51,'Create User',52, 'Create Role',53,'Drop User',54,'Drop Role',55, "
    "'Set Role',56, 'Create Schema',57,'Create Control File',58,'ALter Tracing', 59,'Create Trigger',60,'Alter "
    "Trigger',61,'Drop Trigger',62, 'Analyze Table',63,'Analyze Index',64,'Analyze Cluster',65, 'Create "
    "Profile',66,'Drop Profile',67,'Alter Profile',68, 'Drop Procedure',69,'Drop Procedure',70,'Alter Resource "
    "Cost',71, 'Create Snapshot Log',72,'ALter Snapshot Log',73,'Drop Snapshot Log', 74,'Create "
    "Snapshot',75,'Alter Snapshot',76,'Drop Snapshot',79, 'ALter Role',85,'Truncate Table',86,'Truncate "
    "Cluster',88, 'Alter View',91,'Create Function',92,'ALter Function',93, 'Drop Function',94,'Create "
    "Package',95,'ALter Package',96, 'Drop Package',97,'Create Package Body',98,'ALter Package Body',99, 'Drop "
    "Package Body') command, ct.value cpu_time, ut.value \"UGA memory\" FROM v$session s, v$sesstat ct, "
    "v$statname cn,v$sesstat ut, v$statname un WHERE s.sid = ct.sid AND s.sid = ut.sid AND ct.statistic# = "
    "cn.statistic# AND ut.statistic# = un.statistic# AND cn.name = 'CPU used by this session' AND un.name = "
    "'session uga memory' ORDER BY username, ct.value DESC";

// A session qualifies by CPU, physical reads or block gets, each above 100. The brackets matter,
// since AND binds tighter than OR and would otherwise apply the joins to one of the conditions
// alone. Sessions without a user name are left out.
const char* const TopSessionsSQL =
    "SELECT i.SID FROM v$sesstat t, v$statname n, v$session s, v$sess_io i WHERE s.username is not null AND "
    "(t.value > 100 or i.physical_reads > 100 or i.block_gets > 100) AND s.sid = i.sid AND i.sid = t.sid AND "
    "t.statistic# = n.statistic# AND n.name = 'CPU used by this session'";

// Each SUM(DECODE(...)) picks one statistic out of the rows of v$sysstat, so three rows become
// three columns of a single row. The percentage follows the formula that DynamicHitRatio uses
// while the counters stand still: 900 and 100 gets with 50 physical reads give 95.
const char* const BufferCacheRatioSQL =
    "SELECT SUM(DECODE(name,'consistent gets',value,0)) \"Consistent Gets\", SUM(DECODE(name,'db block "
    "gets',value,0)) \"DB Block Gets\", SUM(DECODE(name,'physical reads',value,0)) \"Physical Reads\", "
    "ROUND((SUM(DECODE(name,'consistent gets',value,0))+ SUM(DECODE(name,'db block gets',value,0))- "
    "SUM(DECODE(name,'physical reads',value,0))) /(SUM(DECODE (name,'consistent gets',value,0))+ "
    "SUM(DECODE(name,'db block gets',value,0)))*100,2) \"Hit Ratio\" FROM v$sysstat";

// Sums over all dictionary caches: 50 misses in 1000 gets give 95.
const char* const DictionaryCacheRatioSQL =
    "SELECT SUM(gets) \"Gets\", SUM(getmisses) \"Get Misses\", ROUND(100-(SUM(getmisses)/SUM(gets)*100),2) \"Hit "
    "Ratio\" FROM V$ROWCACHE";

// Pins count as executions and reloads as cache misses, the names that THitRatioCounters uses.
// DECODE answers 0 pins with a ratio of 0 and so avoids the division.
const char* const LibraryCacheRatioSQL =
    "SELECT SUM(Pins) \"Executions\", SUM(Reloads) \"Cache Misses\", "
    "ROUND(DECODE(SUM(Pins),0,0,((SUM(Pins)-SUM(Reloads))/SUM(Pins))*100),2) \"Hit Ratio\" FROM V$LIBRARYCACHE";

// The names in the DECODE calls and in the WHERE list must agree, or a counter is summed as 0.
// With 990 sorts in memory and 10 on disk the ratio is 99.
const char* const SortsRatioSQL =
    "SELECT SUM (DECODE (name, 'sorts (memory)', value, 0)) \"Memory Sorts\", SUM (DECODE (name, 'sorts (disk)', "
    "value, 0)) \"Disk Sorts\", ROUND(SUM(DECODE(name,'sorts (memory)',value,0))/(SUM(DECODE(name,'sorts "
    "(memory)',value,0))+SUM(DECODE(name,'sorts (disk)',value,0)))*100,2) \"Hit Ratio\" FROM v$sysstat WHERE "
    "name IN('sorts (memory)', 'sorts (disk)')";

// The percentage is the share of parses: 100 parses and 300 executions give 25.
const char* const ExecuteParseRatioSQL =
    "SELECT SUM (DECODE (name, 'execute count', value, 0)) \"Execute Count\", SUM (DECODE (name, 'parse count "
    "(total)', value, 0)) \"Parse Count\", ROUND(SUM(DECODE(name,'parse count "
    "(total)',value,0))/(SUM(DECODE(name, 'parse count (total)',value,0))+SUM(DECODE(name,'execute count', "
    "value,0)))*100,2) \"Hit Ratio\" FROM v$sysstat WHERE name IN('execute count','parse count (total)')";

// The condition on the gets keeps a zero divisor out, so a session that has read nothing yet
// returns no row.
const char* const SessionHitRatioSQL =
    "SELECT username, terminal, consistent_gets \"Consistent gets\", block_gets \"Block gets\", physical_reads "
    "\"Physical reads\", ROUND(100*(consistent_gets + block_gets - physical_reads)/ (consistent_gets + "
    "block_gets),2) \"Hit Ratio\" FROM V$SESSION, V$SESS_IO WHERE V$SESSION.SID = V$SESS_IO.SID AND "
    "(consistent_gets + block_gets) > 0 AND V$SESSION.SID = %s";

// Background processes have no user name and show the name from v$bgprocess instead. The outer
// joins keep sessions that are no background process or have no current statement.
// ProcessDetailQuery cuts the two PGA columns out by their exact text, so a change of their
// spelling or spacing must be made there too.
const char* const ProcessDetailSQL =
    "SELECT P.SPID \"O.S. PID\", decode(s.username,NULL, bg.name, s.username) \"DB User\", S.OSUSER \"O.S. "
    "User\", s.logon_time \"Login time\", S.SERVER \"Server type\", S.MACHINE \"O.S. Machine\", S.TERMINAL "
    "\"O.S. Terminal\", S.PROGRAM \"O.S. Program\", decode(p.latchwait,NULL,'NO','YES') \"Latch wait\", "
    "s.last_call_et \"Elapsed time activity\", s.failover_type \"TAF Type\", p.PGA_ALLOC_MEM \"PGA alloc\", "
    "p.pga_used_mem \"PGA used\", q.sql_text FROM V$SESSION S, V$PROCESS P, V$BGPROCESS BG, v$sqlarea q WHERE "
    "S.paddr = P.addr and BG.paddr (+) = S.paddr and s.sql_address = q.address(+) and s.sql_hash_value = "
    "q.hash_value(+) and s.sid = %s";

// Lock modes without a name in the list appear as numbers. The inner join on id1 leaves only locks
// whose first identifier is an object's number. The hint makes the server join in the order of the
// FROM list, starting from the locks.
const char* const AllLocksSQL =
    "SELECT /*+ ORDERED */ l.type \"Type\", DECODE(l.lmode, 0, 'None', 1, 'Null', 2, 'Row-S (SS)', 3, 'Row-X "
    "(SX)', 4, 'Share', 5, 'S/Row-X (SSX)', 6, 'Exclusive', TO_CHAR (l.lmode)) \"Lock mode\", DECODE(l.request, "
    "0, 'None', 1, 'Null', 2, 'Row-S (SS)', 3, 'Row-X (SX)', 4, 'Share', 5, 'S/Row-X (SSX)', 6, 'Exclusive', "
    "TO_CHAR (l.request)) \"Request\", l.CTIME \"CTime\", o.owner || '.' || o.object_name \"Object name\", "
    "o.object_type \"Object type\", l.id1 \"Lock ID1\", l.id2 \"Lock ID2\", DECODE(l.block, 0, NULL, 1 "
    ",'blocker', TO_CHAR(l.block)) \"Block\"FROM v$lock l, v$session s, dba_objects o WHERE l.sid = s.sid AND "
    "l.id1 = o.object_id AND s.sid = %s";

// Undo segment, slot and sequence number together identify the transaction that holds the lock.
// The session is chosen by session_id, which takes the SID.
const char* const LockedObjectsSQL =
    "SELECT lo.XIDUSN \"Undo segment number\", lo.XIDSLOT \"Slot number\", lo.XIDSQN \"Sequence number\", DECODE "
    "(lo.locked_mode, 0, 'None', 1, 'Null', 2, 'Row-S (SS)', 3, 'Row-X (SX)', 4, 'Share', 5, 'S/Row-X (SSX)', 6, "
    "'Exclusive', TO_CHAR (lo.locked_mode)) \"Lock mode\", o.owner || '.' || o.object_name \"Object name\", "
    "o.object_type \"Object type\", s.program \"Program\" FROM v$locked_object lo, dba_objects o, v$session s "
    "WHERE o.object_id = lo.object_id AND session_id = %s AND s.PROCESS = lo.process";

// V$ACCESS lists the objects that a session currently has locked in the library cache, one row per
// object.
const char* const LibraryCacheLocksSQL =
    "SELECT a.owner || '.' || a.object \"ObjectName\", a.type FROM V$ACCESS a, V$session s WHERE a.sid = s.sid "
    "AND a.sid = %s ORDER BY type";

} // namespace quillon::statistics
