/*
 * Fills the list with the segments that one tablespace stores. A single query over the DBA views
 * joins each segment to its object, and AddSegment turns every row into an entry. A load replaces
 * the list, while AddSegment alone extends it.
 */
#include "metadata/partitions/segments.h"

#include "metadata/kind.h"

namespace quillon {

void TOraSegmentObjectList::LoadForTablespace(const QString& tablespace, TOraDatabase& database)
{
    if (!database.HasCatalogPrivileges)
        return;
    clear();
    // A partitioned object has a row of DBA_OBJECTS for each partition, so the name alone would repeat its segments.
    database.ForEachRow(
        FormatSQL("SELECT dse.owner, decode(partition_name, null, segment_name, segment_name || ':' || partition_name) "
                  "objectname, INITCAP(segment_type) objecttype, dob.created, dob.last_ddl_time, dob.object_type "
                  "FROM dba_segments dse, dba_objects dob WHERE dob.owner (+) = dse.owner "
                  "and dob.object_name (+) = dse.segment_name "
                  "and nvl(dob.subobject_name (+), ' ') = nvl(dse.partition_name, ' ') and tablespace_name = '%s'",
                  tablespace),
        [this](const TOraRow& row) { AddSegment(row); });
}

void TOraSegmentObjectList::AddSegment(const TOraRow& row)
{
    // A word's position is the number of its SegmentKind, so both must keep the same order.
    static const QStringList kindNames{"INDEX PARTITION", "TABLE PARTITION",   "TABLE",     "CLUSTER", "INDEX",
                                       "ROLLBACK",        "DEFERRED ROLLBACK", "TEMPORARY", "CACHE",   "LOBSEGMENT",
                                       "LOBINDEX",        "MATERIALIZED VIEW"};
    // A type that is not listed, or the null of a segment without a matching object, gives -1 and
    // so ends as 0, IndexPartition; TABLE gives 2.
    const auto kind = static_cast<SegmentKind>(std::max<qsizetype>(kindNames.indexOf(row["OBJECT_TYPE"]), 0));
    append({row["OWNER"], row["OBJECTNAME"], kind, row["OBJECTTYPE"], row["CREATED"], row["LAST_DDL_TIME"]});
}

} // namespace quillon
