/*
 * Supplies the queries and type rules behind the database information window. A numeric type code
 * goes through ParameterTypeOf to find its label and editor, and the value from that editor goes
 * through ParameterValueText with the same code to become statement text. The table and the switch
 * must therefore agree on the codes. NlsParametersSQL and SplitNlsRows are a pair too: the query
 * marks the borders between groups and the function cuts there.
 */
#include "services/info/database_info_model.h"

#include <array>

namespace quillon {
namespace {

// Handed out by reference for unknown codes, so it has to live as long as the table does.
const TParameterType NoType{0, {}, ParameterEditor::None};
const std::array<TParameterType, 6> ParameterTypes{{
    {1, "Boolean", ParameterEditor::YesNo},
    {2, "String", ParameterEditor::Text},
    {3, "Integer", ParameterEditor::Integer},
    {4, "Parameter file", ParameterEditor::Text},
    {5, "Reserved", ParameterEditor::None},
    {6, "Big integer", ParameterEditor::Integer},
}};

// The inline views are joined without conditions and each is meant to give one row, so the result
// is one wide row; a view without a row would empty it all. Sizes kept as parameter text become
// megabytes by their last letter: '512K' gives 0.5, '64M' gives 64, and a plain 8388608 counts as
// bytes and gives 8.
const char* const ExtendedSQL =
    "SELECT instance_name \"Instance Name\", version \"Version\", startup_time \"Startup Time\", host_name \"Host "
    "Name\", archiver \"Archiver\", parallel \"Parallel\", database_role \"Database Role\", open_resetlogs \"Open "
    "Resetlogs\", controlfile_type \"Controlfile Type\", current_sessions \"Current Sessions\", current_locks "
    "\"Current Locks\", blocked_sessions \"Blocked Sessions\", log_mode \"Log Mode\", optimizer_mode \"Optimizer "
    "Mode\", created \"Created\", (db_size_in_mb - db_caches) \"SGA Size in Mb\", db_caches \"DB Caches\", "
    "fixed_size_in_mb \"Fixed SGA Size in Mb\", log_buffer_size_in_mb \"Log Buffer Size in Mb\", "
    "shared_pool_size_in_mb \"Shared Pool in Mb\", large_pool_size_in_mb \"Large Pool in Mb\", java_pool_size_in_mb "
    "\"Java Pool in Mb\", cache_advice \"Cache Advice\" FROM (select instance_name, version, host_name, "
    "startup_time,archiver, parallel FROM sys.v_$instance), (SELECT log_mode, created, database_role, open_resetlogs, "
    "controlfile_type FROM sys.v_$database), (SELECT count(*) current_sessions FROM sys.v_$session), (SELECT "
    "count(*) blocked_sessions FROM sys.v_$session WHERE lockwait is not null), (SELECT value optimizer_mode FROM "
    "sys.v_$parameter WHERE name = 'optimizer_mode'), (SELECT count(*) current_locks FROM v$lock l, sys.dba_objects "
    "o, v$session s WHERE l.sid = s.sid and l.id1 = o.object_id), (SELECT round(max(a.bytes) / 1048576.0, 2) "
    "db_size_in_mb FROM sys.v_$sgastat a WHERE (a.name = 'db_block_buffers' or a.name = 'buffer_cache')), (SELECT "
    "nvl(sum(decode(substr(upper(b.value), - 1, 1), 'K', round((replace (upper(b.value), 'K', '') / 1024), 2), 'M', "
    "replace(upper(b.value), 'M', ''), 'B', round((replace(upper(b.value), 'B', '') / 1048576.0), 2), "
    "round((b.value / 1048576.0), 2))), 0) db_caches FROM sys.v_$parameter b WHERE b.name like '%k_cache_size'), "
    "(SELECT round(sum(b.bytes) / 1048576.0, 2) fixed_size_in_mb FROM sys.v_$sgastat b WHERE b.name = "
    "'fixed_sga'), (SELECT round(sum(c.bytes) / 1048576.0, 2) log_buffer_size_in_mb FROM sys.v_$sgastat c WHERE "
    "c.name = 'log_buffer'), (SELECT sum(decode(substr(upper(d.value), - 1, 1), 'K', round((replace( upper(d.value), "
    "'K', '') / 1024), 2), 'M', replace(upper(d.value), 'M', ''), 'B', round((replace(upper(d.value), 'B', '') / "
    "1048576.0), 2), round((d.value / 1048576.0), 2))) shared_pool_size_in_mb FROM sys.v_$parameter d WHERE d.name "
    "= 'shared_pool_size'), (SELECT sum(decode(substr(upper(e.value), - 1, 1), 'K', round((replace(upper(e.value), "
    "'K', '') / 1024), 2), 'M', replace(upper(e.value), 'M', ''), 'B', round((replace(upper(e.value), 'B', '') / "
    "1048576.0), 2), round((e.value / 1048576.0), 2))) large_pool_size_in_mb FROM sys.v_$parameter e WHERE e.name "
    "= 'large_pool_size'), (SELECT sum(decode(substr(upper(f.value), - 1, 1), 'K', round((replace( upper(f.value), "
    "'K', '') / 1024), 2), 'M', replace(upper(f.value), 'M', ''), 'B', round((replace(upper(f.value), 'B', '') / "
    "1048576.0), 2), round((f.value / 1048576.0), 2))) java_pool_size_in_mb FROM sys.v_$parameter f WHERE f.name = "
    "'java_pool_size'), (SELECT nvl(max(value), 'OFF') cache_advice FROM sys.v_$parameter WHERE name = "
    "'db_cache_advice')";

} // namespace

// UNION ALL matters here: a plain UNION would fold the two DUMMY rows into one and lose a border.
// SplitNlsRows counts on the rows arriving in the order of the branches.
const char* const NlsParametersSQL =
    "SELECT parameter, value FROM nls_instance_parameters WHERE NOT value IS NULL UNION ALL SELECT DISTINCT 'DUMMY', "
    "'DUMMY' FROM dual UNION ALL SELECT parameter, value FROM nls_database_parameters WHERE NOT Value IS NULL UNION "
    "ALL SELECT DISTINCT 'DUMMY', 'DUMMY' FROM dual UNION ALL SELECT parameter, value FROM nls_session_parameters "
    "WHERE NOT Value IS NULL";

const TParameterType& ParameterTypeOf(int code)
{
    for (const TParameterType& type : ParameterTypes) {
        if (type.Code == code)
            return type;
    }
    return NoType;
}

std::optional<QString> ParameterValueText(int typeCode, const QVariant& pending)
{
    // Types 3 and 6 go through 64 bits, so 8589934592 keeps all its digits. Code 5 and unknown
    // codes give no value, and the window then sends no statement.
    switch (typeCode) {
    case 1:
        return pending.toBool() ? "TRUE" : "FALSE";
    case 2:
    case 4:
        return pending.toString();
    case 3:
    case 6:
        return QString::number(pending.toLongLong());
    default:
        return std::nullopt;
    }
}

TNlsGroups SplitNlsRows(const QList<QStringList>& rows)
{
    TNlsGroups groups;
    std::size_t group = 0;
    for (const QStringList& row : rows) {
        // Rows A, DUMMY, DUMMY, B put A in the first group, leave the second empty and put B in
        // the third. The index stops at the last group, so a further DUMMY cannot run past the
        // array.
        if (row.value(0) == "DUMMY")
            group = std::min(group + 1, groups.size() - 1);
        else
            groups[group] << row;
    }
    return groups;
}

QString ExtendedSummarySQL(int serverVersion)
{
    QString sql = ExtendedSQL;
    // The column is named in the outer list and in the inner view, and both have to go, as the
    // outer name cannot be resolved without the inner one.
    if (serverVersion < 90000)
        sql.remove("database_role \"Database Role\",").remove("database_role,");
    return sql;
}

} // namespace quillon
