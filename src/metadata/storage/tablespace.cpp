#include "metadata/storage/tablespace.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraTablespaces>();

constexpr int SmallestBlockSize = 2048;

} // namespace

TPropertySets TOraTableSpaceProperties::SingleSets() const
{
    QString sql;
    if (ServerVersion() >= Oracle10g)
        sql = "SELECT TABLESPACE_NAME, BLOCK_SIZE, INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, "
              "PCT_INCREASE, MIN_EXTLEN, STATUS, CONTENTS, LOGGING, FORCE_LOGGING, EXTENT_MANAGEMENT, "
              "ALLOCATION_TYPE,  SEGMENT_SPACE_MANAGEMENT, DEF_TAB_COMPRESSION, UT.BIGFILE, FLASHBACK_ON "
              "FROM SYS.USER_TABLESPACES UT, v$tablespace VT "
              "WHERE TABLESPACE_NAME = '%s' AND UT.TABLESPACE_NAME = VT.NAME";
    else if (ServerVersion() < Oracle9i)
        sql = "SELECT TABLESPACE_NAME, INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, PCT_INCREASE, "
              "MIN_EXTLEN, STATUS, CONTENTS, LOGGING, EXTENT_MANAGEMENT, ALLOCATION_TYPE "
              "FROM SYS.USER_TABLESPACES WHERE TABLESPACE_NAME = '%s'";
    else
        sql = "SELECT TABLESPACE_NAME, BLOCK_SIZE, INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, "
              "PCT_INCREASE, MIN_EXTLEN, STATUS, CONTENTS, LOGGING, EXTENT_MANAGEMENT, ALLOCATION_TYPE, "
              "SEGMENT_SPACE_MANAGEMENT FROM sys.USER_tablespaces WHERE tablespace_name = '%s'";
    return {{FormatSQL(sql, ItemName())}};
}

TPropertySets TOraTableSpaceProperties::BulkSets() const
{
    QString sql;
    if (ServerVersion() >= Oracle10g)
        sql = "SELECT tablespace_name, block_size, initial_extent, next_extent, min_extents, max_extents, "
              "pct_increase, min_extlen, status, contents, logging, force_logging, extent_management, "
              "allocation_type,  segment_space_management, def_tab_compression, UT.BIGFILE, FLASHBACK_ON "
              "FROM sys.USER_tablespaces UT, v$tablespace VT WHERE UT.TABLESPACE_NAME = VT.NAME "
              "ORDER BY tablespace_name";
    else if (ServerVersion() < Oracle9i)
        sql = "SELECT tablespace_name, initial_extent, next_extent, min_extents, max_extents, pct_increase, "
              "min_extlen, status, contents, logging, extent_management, allocation_type "
              "FROM SYS.USER_TABLESPACES ORDER BY tablespace_name";
    else
        sql = "SELECT tablespace_name, block_size, initial_extent, next_extent, min_extents, max_extents, "
              "pct_increase, min_extlen, status, contents, logging, extent_management, allocation_type, "
              "segment_space_management FROM sys.USER_tablespaces ORDER BY tablespace_name";
    const QString files = "SELECT tablespace_name, file_name, file_id, bytes, blocks, status, relative_fno, "
                          "autoextensible, maxbytes, maxblocks, increment_by, user_bytes, user_blocks";
    return {{.SQL = sql, .Name = "TABLESPACE_NAME"},
            {.SQL = Format("%0:s FROM SYS.DBA_DATA_FILES UNION ALL %0:s FROM SYS.DBA_TEMP_FILES "
                           "ORDER BY TABLESPACE_NAME, FILE_NAME, FILE_ID",
                           files),
             .Read = &TOraTableSpaceProperties::ReadFile,
             .Name = "TABLESPACE_NAME"}};
}

void TOraTableSpaceProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    ReadWord(Contents, row["CONTENTS"].trimmed(), {"PERMANENT", "TEMPORARY", "UNDO"});
    ReadWord(Status, row["STATUS"].trimmed(), {"", "ONLINE", "OFFLINE"});
    ReadWord(SegmentSpaceManagement, row["SEGMENT_SPACE_MANAGEMENT"].trimmed(), {"NONE", "AUTO", "MANUAL"});
    ReadWord(ExtentManagement, row["EXTENT_MANAGEMENT"].trimmed(), {"", "LOCAL", "DICTIONARY"});
    ReadWord(AllocationType, row["ALLOCATION_TYPE"].trimmed(), {"UNDEFINED", "USER", "SYSTEM", "UNIFORM"});
    if (row.Flag("BIGFILE"))
        FileKind = TablespaceFileKind::BigFile;
    if (!row.Has("BLOCK_SIZE"))
        BlockSize = "8192";
}

void TOraTablespace::MarkCompiled()
{
    TOraItem::MarkCompiled();
    if (!HasLoadedProperties())
        return;
    GetProperties().Files.Loaded = false;
    GetProperties().LoadFiles();
}

QStringList TOraTablespaces::GetPermanentNames()
{
    QStringList names;
    for (TOraTablespace& tablespace : EnsureRefreshed()) {
        if (tablespace.GetProperties().Contents == TablespaceContents::Permanent)
            names += tablespace.GetName();
    }
    return names;
}

QStringList TOraTablespaces::GetTemporaryNames()
{
    QStringList names;
    for (TOraTablespace& tablespace : EnsureRefreshed()) {
        const TOraTableSpaceProperties& details = tablespace.GetProperties();
        const bool usable = ServerVersion() < Oracle9i
                            || (details.BlockSize->toInt() % SmallestBlockSize == 0
                                && details.SegmentSpaceManagement == TablespaceSegmentSpace::Manual);
        if (details.Contents == TablespaceContents::Temporary && usable)
            names += tablespace.GetName();
    }
    return names;
}

TOraListQuery TOraTablespaces::BuildLoadSQL() const
{
    return {"SELECT TABLESPACE_NAME FROM SYS.USER_TABLESPACES ORDER BY TABLESPACE_NAME", "TABLESPACE_NAME"};
}

} // namespace quillon
