/*
 * Holds the details of a table as properties, many of them bound to a dictionary column and some
 * to a change code. Loading fills them from the rows of several queries, the table's own through
 * ProcessRow() and the others through the private readers. The script generator of the table reads
 * them to write a definition, and asks them what has changed to write an ALTER. Storage, cluster
 * columns and partitioning are objects of their own inside it.
 */
#pragma once

#include "metadata/columns/column.h"
#include "metadata/partitions/partitioning.h"
#include "metadata/tables/access_parameters.h"

namespace quillon {

// The values are indexes into the words of GetObjectKindText(), so the order of both must match.
// Loading tells Relational from Object by whether the table has a type name.
enum class TableObjectKind : quint8 { Relational = 0, Object = 1, XmlType = 2 };
/// A loaded heap table has None, which writes no ORGANIZATION clause.
enum class TableOrganization : quint8 { None = 0, Heap = 1, Index = 2, External = 3, Cluster = 4 };
// CompressionWord() uses these values as indexes into its list.
enum class CompressionOption : quint8 { NotStated = 0, Compress = 1, NoCompress = 2 };

/// "COMPRESS", "NOCOMPRESS" or nothing.
QString CompressionWord(CompressionOption option);

/// The change codes of a table.
namespace table_change {
// The codes count up from the first, so RejectLimit is 100002 and RowMovement 100008. A code put
// in between would shift those after it.
enum : int {
    DefaultDirectory = 100001,
    RejectLimit,
    Locations,
    AccessParameters,
    Logging,
    Cache,
    Compression,
    RowMovement
};
}

// Each flag adds its clause to DROP TABLE. Purge makes the server bypass the recycle bin, after
// which the table cannot be flashed back.
struct TOraDropTableParameters : TOraDropItemParametersBase {
    bool CascadeConstraints = false;
    bool Purge = false;
};

/// The details of a table.
class TOraTableProperties : public TOraCollectionItemPropertiesBase {
public:
    explicit TOraTableProperties(TOraCollectionItemBase& item);

    // Has no column: ProcessRow() derives it from ObjectTypeName, and SetObjectTypeName() keeps
    // the two in step.
    Property<TableObjectKind> ObjectKind{this};
    Property<QString> ObjectTypeName{this, {.Column = "TABLE_TYPE", .Recorded = false}}; ///< see SetObjectTypeName()
    Property<QString> ObjectTypeOwner{this, {.Column = "TABLE_TYPE_OWNER", .Recorded = false}};
    Property<TableOrganization> Organization{this};
    // When the row names none, loading puts in the default tablespace of the database. For an
    // index-organized table it is that of the primary key's index.
    Property<QString> Tablespace{this, "TABLESPACE_NAME"};
    // For an index-organized table these describe the index of the primary key, where its rows
    // lie.
    TOraPhysicalAttributes PhysicalAttributes{this};
    TOraParallelParameters ParallelParameters{this};
    // True unless told otherwise; a null in the dictionary also counts as logging.
    Property<bool> Logging{this, {.Column = "LOGGING", .Code = table_change::Logging}, true};
    Property<bool> Cache{this, {.Column = "CACHE", .Code = table_change::Cache}};
    // No column fills it. What the server reports goes into PhysicalAttributes, while this is the
    // word that WriteCompression() puts into a script.
    Property<CompressionOption> Compression{this, {.Code = table_change::Compression}};
    Property<bool> RowMovement{this, {.Column = "ROW_MOVEMENT", .Code = table_change::RowMovement}};
    Property<bool> RowDependencies{this, "DEPENDENCIES"};
    Property<bool> Monitoring{this, "MONITORING"};

    Property<bool> Temporary{this, "TEMPORARY"};
    // True when the DURATION column holds SYS$SESSION. Either this or OnCommitPreserve makes the
    // script say ON COMMIT PRESERVE ROWS.
    Property<bool> SessionDuration{this, "DURATION=SYS$SESSION"};
    Property<bool> OnCommitPreserve{this}; ///< the choice for a new temporary table

    Property<QString> ClusterOwner{this, "CLUSTER_OWNER"};
    Property<QString> ClusterName{this, "CLUSTER_NAME"};
    // Not a property, so Assign() has to copy it by hand.
    TOraSimpleClusterColumns ClusterColumns{GetItem()};

    // An index-organized table. It has an overflow segment when any of these is set.
    Property<QString> PctThreshold{this};
    Property<QString> OverflowIncludingColumn{this};
    Property<QString> OverflowTablespace{this, {.Recorded = false}};
    TOraPhysicalAttributes OverflowAttributes{this};
    // Written when the table's own ParallelParameters are in the default mode, as the server takes
    // one degree for both.
    TOraParallelParameters OverflowParallelParameters{this};

    // An external table.
    Property<QString> ExternalType{this};
    Property<QString> AccessType{this};
    // Used in the definition, where SYS is left out; a change of the default directory is written
    // without an owner.
    Property<QString> DefaultDirectoryOwner{this};
    Property<QString> DefaultDirectory{this, {.Code = table_change::DefaultDirectory}};
    Property<QString> RejectLimit{this, {.Code = table_change::RejectLimit}};
    // Kept as the server's text; GetAccessParametersRecord() splits it up on demand.
    Property<QString> AccessParameters{this, {.Code = table_change::AccessParameters}};
    /// For each of the Locations its directory, which may be empty.
    Property<QStringList> LocationDirectories{this, {.Code = table_change::Locations}};
    // Goes with LocationDirectories by index, so both must be changed together. They share a
    // change code, and a change in either rewrites the whole LOCATION clause.
    Property<QStringList> Locations{this, {.Code = table_change::Locations}};

    Property<bool> Partitioned{this, "PARTITIONED"};
    // The names of those that the next change script empties or drops.
    Property<QStringList> TruncatePartitions{this, {.Copied = false}};
    // Like the other three lists it is not copied, so a copy of the table does not inherit a
    // pending removal.
    Property<QStringList> DropPartitions{this, {.Copied = false}};
    Property<QStringList> TruncateSubpartitions{this, {.Copied = false}};
    Property<QStringList> DropSubpartitions{this, {.Copied = false}};

    // What the server reports.
    Property<bool> Secondary{this, Reported("SECONDARY")};
    Property<bool> BackedUp{this, Reported("BACKED_UP")};
    Property<bool> UserStats{this, Reported("USER_STATS")};
    Property<bool> GlobalStats{this, Reported("GLOBAL_STATS")};
    Property<bool> Nested{this, Reported("NESTED")};
    Property<bool> TableLock{this, Reported("TABLE_LOCK")};
    Property<bool> SkipCorrupt{this, Reported("SKIP_CORRUPT")};
    // This and the other statistics date from LastAnalyzed; they are not live counts.
    Property<qint64> NumRows{this, Reported("NUM_ROWS")};
    Property<qint64> Blocks{this, Reported("BLOCKS")};
    Property<qint64> EmptyBlocks{this, Reported("EMPTY_BLOCKS")};
    Property<qint64> AvgSpace{this, Reported("AVG_SPACE")};
    Property<qint64> ChainCount{this, Reported("CHAIN_CNT")};
    Property<qint64> AvgRowLen{this, Reported("AVG_ROW_LEN")};
    Property<qint64> AvgSpaceFreelistBlocks{this, Reported("AVG_SPACE_FREELIST_BLOCKS")};
    Property<qint64> NumFreelistBlocks{this, Reported("NUM_FREELIST_BLOCKS")};
    Property<qint64> SampleSize{this, Reported("SAMPLE_SIZE")};
    Property<int> Instances{this, Reported("INSTANCES")};
    Property<QDateTime> LastAnalyzed{this, Reported("LAST_ANALYZED")};

    TOraPartitioning& GetPartitioning() { return m_partitioning; }
    QString GetObjectKindText() const;
    QString GetOrganizationText() const;
    /// Makes it an object table of that type.
    void SetObjectTypeName(const QString& name);
    // Decides whether a definition gets an OVERFLOW clause.
    bool HasOverflow() const;
    /// The entries of the LOCATION clause.
    QString GetLocationText() const;
    /// AccessParameters as separate settings; nothing when that text is empty.
    std::optional<TOraAccessParameters> GetAccessParametersRecord() const;

    // Both run at once, through the compile hook.
    void MergePartitions(const QStringList& partitions, const QString& target);
    // The target may be one of the merged subpartitions or a new name.
    void MergeSubpartitions(const QStringList& subpartitions, const QString& target);
    /// Forgets the partitions to empty or drop.
    void ResetPendingChanges();

    void Assign(TOraCollectionItemPropertiesBase& source) override;
    TPropertySets GetPropertySetSQL() const override { return BuildSets(ItemName()); }
    // An empty name stands for all tables in BuildSets().
    TPropertySets GetBulkPropertySetSQL() const override { return BuildSets({}); }
    void ProcessRow(const TOraRow& row) override;
    void AfterLoad() override;
    // Compression has to be derived from the partitions in a bulk load as well.
    void AfterBulkLoad() override { AfterLoad(); }

private:
    TPropertySets BuildSets(const QString& table) const;
    void ReadComment(const TOraRow& row);
    void ReadPartition(const TOraRow& row) { m_partitioning.ReadPartitionRow(row); }
    void ReadPartitionKey(const TOraRow& row) { m_partitioning.ReadKeyColumnRow(row); }
    void ReadKeyIndex(const TOraRow& row);
    void ReadOverflow(const TOraRow& row);
    void ReadExternal(const TOraRow& row);
    void ReadLocation(const TOraRow& row);
    // Called once per key column, so the order of the rows becomes the order of the key.
    void ReadClusterColumn(const TOraRow& row) { ClusterColumns.AddExisting(row["COLUMN_NAME"]); }
    void Merge(const QString& word, const QStringList& names, const QString& target);

    TOraPartitioning m_partitioning{this};
    // Set by ProcessRow() from the table's row. It spares the two queries on external tables where
    // the table cannot be one, and says nothing certain when true.
    bool m_mayBeExternal = false;
};

} // namespace quillon
