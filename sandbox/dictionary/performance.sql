-- The SQL area takes from the free memory of the shared pool and gives it back as statements come and go.
DECLARE VIEW X$SGASTAT (POOL, NAME, BYTES NUMBER, RATE = 0) ROWS VALUES
    (NULL, 'fixed_sga', 2217872, 0), (NULL, 'buffer_cache', 301989888, 0), (NULL, 'log_buffer', 5517312, 0),
    ('shared pool', 'free memory', 31457280, -1), ('shared pool', 'library cache', 41943040, 0),
    ('shared pool', 'dictionary cache', 12582912, 0), ('shared pool', 'sql area', 37748736, 1),
    ('shared pool', 'KGLH0', 10485760, 0), ('large pool', 'free memory', 16777216, 0),
    ('java pool', 'free memory', 25165824, 0);

DECLARE VIEW V$SGASTAT AS
SELECT POOL, NAME, BYTES + RATE * 4096 * MOD(DBMS_SANDBOX.WORKLOAD, 1024) BYTES FROM X$SGASTAT;

DECLARE VIEW V$SESSION (
    SADDR, SID NUMBER, SERIAL# NUMBER, AUDSID NUMBER, PADDR, USER# NUMBER, USERNAME, COMMAND = 0, LOCKWAIT,
    STATUS = 'INACTIVE', SERVER = 'DEDICATED', SCHEMANAME, OSUSER, PROCESS, MACHINE = 'sandbox', TERMINAL = 'pts/0',
    PROGRAM, TYPE = 'USER', SQL_ADDRESS, SQL_HASH_VALUE NUMBER, LOGON_TIME DATE, LAST_CALL_ET = 0,
    FAILOVER_TYPE = 'NONE', SQL_TRACE = 'DISABLED' SINCE 10)
KEY (SID)
ROWS (SADDR, SID, SERIAL#, PADDR, USERNAME, SCHEMANAME, OSUSER, PROCESS, PROGRAM, TYPE, STATUS, COMMAND, SQL_ADDRESS,
      SQL_HASH_VALUE, LOGON_TIME) VALUES
    ('00A1', 1, 1, '0B01', NULL, 'SYS', 'oracle', '1001', 'oracle@sandbox (PMON)', 'BACKGROUND', 'ACTIVE', 0, NULL,
     NULL, DATE '2024-01-15'),
    ('00A2', 2, 1, '0B02', NULL, 'SYS', 'oracle', '1002', 'oracle@sandbox (SMON)', 'BACKGROUND', 'ACTIVE', 0, NULL,
     NULL, DATE '2024-01-15'),
    ('00A3', 12, 345, '0B03', 'SCOTT', 'SCOTT', 'scott', '2012', 'sqlplus@desk', 'USER', 'ACTIVE', 3, '5E01',
     2219435361, DATE '2024-03-01'),
    ('00A4', 17, 91, '0B04', 'HR', 'HR', 'hr', '2017', 'JDBC Thin Client', 'USER', 'INACTIVE', 0, NULL, NULL,
     DATE '2024-03-02');

DECLARE VIEW V$LOCK (ADDR, KADDR, SID NUMBER, TYPE, ID1 NUMBER, ID2 NUMBER, LMODE NUMBER, REQUEST = 0, CTIME = 0,
                     BLOCK = 0);
