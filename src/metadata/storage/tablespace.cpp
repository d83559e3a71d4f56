#include "metadata/storage/tablespace.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraTablespaces>();

constexpr int SmallestBlockSize = 2048;

} // namespace

QString TOraTableSpaceProperties::DetailsSQL(const QString& condition) const
{
    const QString columns = QString("TABLESPACE_NAME, INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, "
                                    "PCT_INCREASE, MIN_EXTLEN, STATUS, CONTENTS, LOGGING, EXTENT_MANAGEMENT, "
                                    "ALLOCATION_TYPE")
                            + (ServerVersion() >= Oracle9i ? ", BLOCK_SIZE, SEGMENT_SPACE_MANAGEMENT" : "");
    if (ServerVersion() < Oracle10g)
        return Format("SELECT %s FROM SYS.USER_TABLESPACES %s ORDER BY TABLESPACE_NAME", columns,
                      condition.isEmpty() ? condition : "WHERE " + condition);
    return Format("SELECT %s, FORCE_LOGGING, DEF_TAB_COMPRESSION, UT.BIGFILE, FLASHBACK_ON "
                  "FROM SYS.USER_TABLESPACES UT, v$tablespace VT WHERE UT.TABLESPACE_NAME = VT.NAME %s "
                  "ORDER BY TABLESPACE_NAME",
                  columns, condition.isEmpty() ? condition : "AND " + condition);
}

TPropertySets TOraTableSpaceProperties::SingleSets() const
{
    return {{DetailsSQL(FormatSQL("TABLESPACE_NAME = '%s'", ItemName()))}};
}

TPropertySets TOraTableSpaceProperties::BulkSets() const
{
    return {{.SQL = DetailsSQL({}), .Name = "TABLESPACE_NAME"},
            {.SQL = Format("%0:s FROM SYS.DBA_DATA_FILES UNION ALL %0:s FROM SYS.DBA_TEMP_FILES "
                           "ORDER BY TABLESPACE_NAME, FILE_ID",
                           "SELECT tablespace_name, file_name, file_id, bytes, autoextensible, maxbytes, increment_by"),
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
