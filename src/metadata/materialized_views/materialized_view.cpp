/*
 * Reads materialized views from the dictionary. BuildLoadSQL lists them by owner and name;
 * BuildSets then gives the queries for the details, each paired with the function that reads its
 * rows. The readers fill one properties object between them, and the same queries serve a single
 * view or a bulk load, since just the condition differs. Refresh settings go through
 * TOraMaterializedViewRefreshOptions, and partitioning stays out of these queries until
 * GetPartitioning asks for it.
 */
#include "metadata/materialized_views/materialized_view.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

// Registers the collection while the program's static objects are initialized, so nothing needs to
// call into this file first.
const TKindRegistration Registration = RegisterKind<TOraMaterializedViews>();

} // namespace

void ReadSnapshotAttributes(TOraPhysicalAttributes& attributes, const TOraRow& row)
{
    attributes.ReadRow(row);
    // Must follow ReadRow, which brings in the dictionary's value: "1" becomes "2", while a value
    // such as "4" stays as read.
    if (attributes.IniTrans == u"1")
        attributes.IniTrans = "2";
}

void TOraMaterializedViewRefreshOptions::ReadRow(const TOraRow& row)
{
    // The position of each word equals the value of its enumerator: "FAST" is at 2, and so is
    // MViewRefreshMethod::Fast. Both lists must change together with the enums.
    static const QStringList methods{"", "NEVER", "FAST", "COMPLETE", "FORCE"};
    static const QStringList modes{"", "COMMIT", "DEMAND", "PERIODIC"};
    ReadProperties(row);
    // A word not in the list gives -1, which is raised to 0 and so becomes None instead of an
    // invalid enumerator.
    RefreshMethod = static_cast<MViewRefreshMethod>(std::max<qsizetype>(methods.indexOf(row["TYPE"].trimmed()), 0));
    // The mode is read for Fast, Complete and Force alone; with None or Never, RefreshMode keeps
    // the value it had.
    if (const QString mode = row["REFRESH_MODE"].trimmed(); *RefreshMethod >= MViewRefreshMethod::Fast) {
        RefreshMode = static_cast<MViewRefreshMode>(std::max<qsizetype>(modes.indexOf(mode), 0));
        // "NEVER" is not among the modes, so RefreshMode has just become None; here the word
        // overrides the method as well. TYPE "FORCE" with mode "NEVER" ends as Never.
        if (mode == u"NEVER")
            RefreshMethod = MViewRefreshMethod::Never;
    }
    // START_WITH_STR was made by TO_CHAR in the snapshot query with this same format mask. A
    // change to one mask needs the same change to the other. A null date leaves StartWith as it
    // was.
    if (!row.IsNull("START_WITH_STR"))
        StartWith = FormatSQL("TO_DATE('%s', 'MM.DD.RRRR HH24:MI:SS')", row["START_WITH_STR"]);
    // Needs the segment's name, which ReadProperties has filled above. Default never comes from
    // here: a loaded view has either a named segment or none.
    MasterRollbackSegmentKind =
        MasterRollbackSegment->isEmpty() ? RollbackSegmentChoice::None : RollbackSegmentChoice::Named;
    // Whatever is not "ROWID", a null included, counts as matching by primary key.
    RefreshBy = row["REFRESH_METHOD"] == u"ROWID" ? MViewRefreshBy::RowId : MViewRefreshBy::PrimaryKey;
}

TOraPartitioning& TOraMaterializedViewProperties::GetPartitioning()
{
    // The original value decides, so marking a view as partitioned in memory does not cause a
    // load. The caller gets the same object either way.
    if (Partitioned.Original())
        m_partitioning.EnsureLoaded();
    return m_partitioning;
}

// A source of another type skips the cast's block and has just its common properties assigned.
void TOraMaterializedViewProperties::Assign(TOraCollectionItemPropertiesBase& source)
{
    if (auto* view = dynamic_cast<TOraMaterializedViewProperties*>(&source)) {
        // Called for its effect: it loads the source's partitioning, where there is any, before
        // AssignProperties runs.
        view->GetPartitioning();
        // The columns are built on the item and not on this properties object, so they are
        // assigned here by hand.
        ClusterColumns.Assign(view->ClusterColumns);
    }
    AssignProperties(source);
}

TPropertySets TOraMaterializedViewProperties::BuildSets(bool ofAll) const
{
    using Self = TOraMaterializedViewProperties;
    TPropertySets sets;
    // The query's mark takes the condition on its two columns that name the view.
    const auto add = [&](const QString& sql, TRowReader read, const char* owner, const char* name) {
        // For one view this gives, say, "OWNER = 'HR' AND NAME = 'SALES_MV'". For a bulk load it
        // gives "NAME IS NOT NULL" followed by the schema filter, so the condition is never empty
        // after WHERE or AND. The doubled percent sign leaves a mark for SchemaFilter to fill.
        const QString condition =
            ofAll ? Format("%s IS NOT NULL %s", name, SchemaFilter(Format("AND %s IN (%%s)", owner)))
                  : FormatSQL("%s = '%s' AND %s = '%s'", owner, ItemOwner(), name, ItemName());
        // The list is empty just for the first query, so the snapshot row is required and the rest
        // are optional: a view without an index or a comment still loads. Keep the snapshot query
        // first.
        sets.push_back({DictionarySQL(sql, condition), std::move(read), sets.empty() ? Rows::Required : Rows::Optional,
                        owner, name});
    };
    add("SELECT S.*, TO_CHAR(S.START_WITH, 'MM.DD.RRRR HH24:MI:SS') START_WITH_STR FROM SYS.%s_SNAPSHOTS S WHERE %s",
        &Self::ReadSnapshotRow, "OWNER", "NAME");
    add("SELECT * FROM SYS.%s_MVIEWS WHERE %s", &Self::ReadMViewRow, "OWNER", "MVIEW_NAME");
    // The container's name need not be the view's.
    const QString containers =
        "(SELECT OWNER MVIEW_OWNER, NAME MVIEW_NAME, TABLE_NAME CONTAINER FROM SYS.%s_SNAPSHOTS) S";
    // The join goes through the container's name, while the columns MVIEW_OWNER and MVIEW_NAME
    // keep the view's own, by which a bulk load can tell whose row it is.
    add("SELECT S.*, T.* FROM " + containers
            + ", SYS.%s_ALL_TABLES T WHERE T.OWNER = MVIEW_OWNER AND T.TABLE_NAME = CONTAINER AND %s",
        &Self::ReadTableRow, "MVIEW_OWNER", "MVIEW_NAME");
    add("SELECT S.*, I.* FROM " + containers
            + ", SYS.%s_INDEXES I WHERE I.TABLE_OWNER = MVIEW_OWNER AND I.TABLE_NAME = CONTAINER AND %s "
              "ORDER BY MVIEW_OWNER, MVIEW_NAME, I.INDEX_NAME",
        &Self::ReadIndexRow, "MVIEW_OWNER", "MVIEW_NAME");
    // Before 10g the comment is kept on the table that bears the view's name; WriteComment in the
    // script follows the same split.
    if (ServerVersion() >= Oracle10g)
        add("SELECT * FROM SYS.%s_MVIEW_COMMENTS WHERE %s", &Self::ReadComment, "OWNER", "MVIEW_NAME");
    else
        add("SELECT * FROM SYS.%s_TAB_COMMENTS WHERE TABLE_TYPE = 'TABLE' AND %s", &Self::ReadComment, "OWNER",
            "TABLE_NAME");
    // A bulk load cannot know beforehand which views are clustered, so it always asks for the
    // columns. For one view the query is added if ClusterName holds a name at the time of the
    // call.
    if (ofAll || !ClusterName->isEmpty()) {
        sets.push_back(
            {ofAll ? ClusterColumns.BuildKeyColumnsSQL() : ClusterColumns.BuildKeyColumnsSQL(ItemOwner(), ItemName()),
             &Self::ReadClusterColumn, Rows::Optional, "OWNER", "TABLE_NAME"});
    }
    return sets;
}

void TOraMaterializedViewProperties::ReadSnapshotRow(const TOraRow& row)
{
    Prebuilt = row.Flag("PREBUILT");
    ContainerTableName = row["TABLE_NAME"];
    Query = row["QUERY"];
    RefreshOptions.ReadRow(row);
}

void TOraMaterializedViewProperties::ReadMViewRow(const TOraRow& row)
{
    Updatable = row.Flag("UPDATABLE");
    QueryRewrite = row.Flag("REWRITE_ENABLED") ? MViewRewrite::Enable : MViewRewrite::Disable;
    // On older releases IndexUsage stays as it was, and ReadIndexRow can then turn None into
    // Index.
    if (ServerVersion() >= Oracle9i)
        IndexUsage = row.Flag("USE_NO_INDEX") ? MViewIndexUsage::NoIndex : MViewIndexUsage::Index;
}

void TOraMaterializedViewProperties::ReadTableRow(const TOraRow& row)
{
    Tablespace = row["TABLESPACE_NAME"];
    ClusterOwner = row["CLUSTER_OWNER"];
    ClusterName = row["CLUSTER_NAME"];
    Partitioned = row.Flag("PARTITIONED");
    Cache = row.Flag("CACHE");
    // A null, which the dictionary shows for a partitioned table, counts as LOGGING.
    Logging = row.Flag("LOGGING") || row.IsNull("LOGGING");
    // An ordinary table leaves Organization untouched, so its script gets no ORGANIZATION clause.
    if (!row["IOT_TYPE"].trimmed().isEmpty())
        Organization = TableOrganization::Index;
    ReadSnapshotAttributes(PhysicalAttributes, row);
    ParallelParameters.ReadRow(row);
    if (ServerVersion() >= Oracle10g && !row.IsNull("COMPRESSION")) {
        PhysicalAttributes.ReadCompression(row, ServerVersion());
        // The setting is now held twice, here and in the physical attributes; the script takes
        // care to write it once.
        Compression = PhysicalAttributes.Compress ? CompressionOption::Compress : CompressionOption::NoCompress;
    }
}

void TOraMaterializedViewProperties::ReadIndexRow(const TOraRow& row)
{
    // A view made USING NO INDEX may have been given indexes since.
    if (IndexUsage == MViewIndexUsage::None)
        IndexUsage = MViewIndexUsage::Index;
    IndexName = row["INDEX_NAME"];
    IndexTablespace = row["TABLESPACE_NAME"];
    ReadSnapshotAttributes(IndexAttributes, row);
}

void TOraMaterializedViewProperties::ReadComment(const TOraRow& row)
{
    GetItem().SetComment(row["COMMENTS"]);
}

QString TOraMaterializedView::GetObjectType() const
{
    // Releases before 9i call the object a snapshot in their statements.
    return ServerVersion() < Oracle9i ? "SNAPSHOT" : TOraItem::GetObjectType();
}

TOraListQuery TOraMaterializedViews::BuildLoadSQL() const
{
    // The object's row supplies the id and the status. A SYSDBA connection reads through the
    // database's own dictionary prefix, others through the ALL views.
    const TOraDatabase& database = GetDatabase();
    // Release 8 lists a materialized view only as its table.
    return {.SQL = FormatSQL(
                "SELECT O.OBJECT_ID, S.OWNER, S.NAME, O.STATUS FROM SYS.%0:s_SNAPSHOTS S, SYS.%0:s_OBJECTS O "
                "WHERE S.OWNER = O.OWNER AND S.NAME = O.OBJECT_NAME AND TRIM(O.OBJECT_TYPE) = '%1:s' "
                "%2:sORDER BY S.OWNER, S.NAME",
                database.ConnectAs == TConnectAsOption::caSYSDBA ? database.GetDictionaryPrefix() : "ALL",
                ServerVersion() >= Oracle9i ? "MATERIALIZED VIEW" : "TABLE", SchemaFilter("AND S.OWNER IN (%s) ")),
            .Name = "NAME"};
}

} // namespace quillon
