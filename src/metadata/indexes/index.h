#pragma once

#include "metadata/partitions/partitioning.h"
#include "metadata/sub_objects/all_sub_objects.h"
#include "metadata/tables/table_properties.h"

namespace quillon {

/// A key of an index: a column, or an expression, whose text is then the name.
class TOraIndexField : public TOraColumnBase {
public:
    using TOraColumnBase::TOraColumnBase;

    Property<bool> Ascending{this, "DESCEND=ASC", true};
    Property<bool> IsExpression{this};
    /// The expression is just a column, as the dictionary shows a descending one; the name is without its quotes.
    Property<bool> IsColumnExpression{this, {.Recorded = false}};
    Property<int> ColumnLength{this, Reported("COLUMN_LENGTH")};
    Property<int> CharLength{this, Reported("CHAR_LENGTH")};

    QString GetSortText() const { return Ascending ? "ASC" : ""; }
    /// The quoted name or the expression.
    QString GetKeyText() const;
};

class TOraIndexFields : public TOraCollection<TOraIndexField, TOraColumnsBase> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
    void IteratorDone() override;
};

enum class IndexUniqueness : quint8 { NotStated = 0, Unique = 1, NonUnique = 2 };
enum class IndexSort : quint8 { NotStated = 0, Sort = 1, NoSort = 2 };

struct TOraDropIndexParameters : TOraDropItemParametersBase {
    bool Force = false;
};

/// The details of an index.
class TOraIndexProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> IndexType{this, {.Column = "INDEX_TYPE", .Trimmed = true}}; ///< the dictionary's, without "/REV"
    Property<bool> Reverse{this};
    /// The table or cluster; while they are empty, the one whose collection holds the index.
    Property<QString> TableOwner{this, "TABLE_OWNER"};
    Property<QString> TableName{this, "TABLE_NAME"};
    Property<QString> TableType{this, "TABLE_TYPE"};
    Property<IndexUniqueness> Uniqueness{this};
    Property<CompressionOption> Compression{this};
    Property<QString> PrefixLength{this, {.Column = "PREFIX_LENGTH", .Trimmed = true}};
    Property<QString> PctThreshold{this, "PCT_THRESHOLD"};
    Property<QString> IncludeColumn{this, "INCLUDE_COLUMN"};
    Property<bool> Partitioned{this, "PARTITIONED"};
    Property<bool> Temporary{this, "TEMPORARY"};
    Property<bool> Logging{this, "LOGGING", true};
    Property<bool> Invisible{this, "VISIBILITY=INVISIBLE"};
    Property<IndexSort> SortOption{this};
    Property<QString> Tablespace{this, "TABLESPACE_NAME"};
    TOraPhysicalAttributes PhysicalAttributes{this};
    TOraParallelParameters ParallelParameters{this};
    Property<QString> Description{this};

    // A domain index.
    Property<QString> IndexTypeOwner{this, "ITYP_OWNER"};
    Property<QString> IndexTypeName{this, "ITYP_NAME"};
    Property<QString> Parameters{this, "PARAMETERS"};

    // What the server reports.
    Property<QString> ConstraintName{this, Reported("CONSTRAINT_NAME")}; ///< its own name when it enforces none
    Property<QString> Status{this, Reported("STATUS")};
    Property<QString> DomainIndexStatus{this, Reported("DOMIDX_STATUS")};
    Property<QString> DomainIndexOpStatus{this, Reported("DOMIDX_OPSTATUS")};
    Property<QString> FunctionIndexStatus{this, Reported("FUNCIDX_STATUS")};
    Property<QString> Duration{this, Reported("DURATION")};
    Property<QString> PctDirectAccess{this, Reported("PCT_DIRECT_ACCESS")};
    Property<QString> BLevel{this, Reported("BLEVEL")};
    Property<QString> LeafBlocks{this, Reported("LEAF_BLOCKS")};
    Property<QString> DistinctKeys{this, Reported("DISTINCT_KEYS")};
    Property<QString> AvgLeafBlocksPerKey{this, Reported("AVG_LEAF_BLOCKS_PER_KEY")};
    Property<QString> AvgDataBlocksPerKey{this, Reported("AVG_DATA_BLOCKS_PER_KEY")};
    Property<QString> ClusteringFactor{this, Reported("CLUSTERING_FACTOR")};
    Property<QString> NumRowsText{this, Reported("NUM_ROWS")};
    Property<qint64> NumRows{this, Reported("NUM_ROWS")};
    Property<qint64> SampleSize{this, Reported("SAMPLE_SIZE")};
    Property<QDateTime> LastAnalyzed{this, Reported("LAST_ANALYZED")};
    Property<int> Instances{this, Reported("INSTANCES")};
    Property<bool> Generated{this, Reported("GENERATED")};
    Property<bool> GlobalStats{this, Reported("GLOBAL_STATS")};
    Property<bool> UserStats{this, Reported("USER_STATS")};
    Property<bool> Secondary{this, Reported("SECONDARY")};
    Property<bool> JoinIndex{this, Reported("JOIN_INDEX")};

    /// Loaded on first use.
    TOraPartitioning& GetPartitioning();
    bool IsUnique() const { return Uniqueness == IndexUniqueness::Unique; }
    /// Whether it enforces a primary or unique key of its table.
    bool IsConstraintIndex() const;

    void Assign(TOraCollectionItemPropertiesBase& source) override;
    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    TPropertySets GetSubItemBulkSQL() const override;
    void ProcessRow(const TOraRow& row) override;

private:
    TPropertySets BuildSets(const QString& condition) const;

    TOraPartitioning m_partitioning{this};
};

class TOraIndex : public TOraItem<TOraIndexProperties> {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "INDEX", .Collection = CollectionKind::Indexes, .SupportsDependencies = true};
    using TOraItem::TOraItem;

    TOraDropIndexParameters DropParameters;

    TOraIndexFields& GetFields() { return m_fields.Loaded(); }
    /// Whether it comes into being with its table, so that a script must not create it again.
    bool IsImplicit();

    void SetNameSpace(const QString& nameSpace) override;
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    friend class TOraIndexes;

    SubItems<TOraIndexFields> m_fields{this};
};

/// The indexes of one table or cluster.
class TOraIndexes : public TOraCollection<TOraIndex> {
public:
    using TOraCollection::TOraCollection;

    /// A stage of the full load of tables or clusters: the columns of all their indexes, in one query.
    static void LoadAllColumns(TOraCollectionBase& parents);

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;

private:
    TOraListQuery BuildListSQL(const QString& condition) const;
};

class TOraAllIndex : public TOraAllSubObject {
public:
    static constexpr TOraItemKind Kind = TOraIndex::Kind;
    using TOraAllSubObject::TOraAllSubObject;

    Property<bool> IsCluster{this, Reported("IS_CLUSTER=1")};

    TOraIndex* FindIndexItem() { return static_cast<TOraIndex*>(FindSubObjectItem()); }

protected:
    CollectionKind GetHolderKind() const override
    {
        return IsCluster ? CollectionKind::Clusters : CollectionKind::Tables;
    }
};

/// The indexes of the whole database, but for those of object tables.
class TOraAllIndexes : public TOraCollection<TOraAllIndex, TOraAllSubObjects> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
