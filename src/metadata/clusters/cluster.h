/*
 * Describes a cluster as a metadata item, with its properties, key columns, indexes and the
 * options for dropping it. TOraClusters lists the clusters by name, and a TOraCluster gets its
 * columns and indexes through SubItems when GetFields or GetIndexes asks for them.
 */
#pragma once

#include "metadata/indexes/index.h"

namespace quillon {

using TOraClusterField = TOraFieldBase;

/// The key columns of a cluster.
class TOraClusterFields : public TOraFieldsBase {
public:
    using TOraFieldsBase::TOraFieldsBase;

    // Fetches the columns of many clusters with one query, limited to clusters by a subquery and
    // to schemas by a filter.
    TOraListQuery BuildBulkLoadSQL() const override;
};

struct TOraDropClusterParameters : TOraDropItemParametersBase {
    bool CascadeConstraints = false;
    // CascadeConstraints has no effect on the script unless this is set.
    bool IncludingTables = false;
};

/// The details of a cluster.
class TOraClusterProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    TOraPhysicalAttributes PhysicalAttributes{this};
    TOraParallelParameters ParallelParameters{this};
    Property<QString> Tablespace{this, "TABLESPACE_NAME"};
    // Kept as text, so that an empty value can leave out the SIZE clause.
    Property<QString> KeySize{this, "KEY_SIZE"};
    Property<QString> AvgBlocksPerKey{this, Reported("AVG_BLOCKS_PER_KEY")};
    Property<QString> HashKeys{this, {.Column = "HASHKEYS", .Trimmed = true}}; ///< empty for an index cluster
    Property<QString> HashExpression{this, {.Column = "HASH_EXPRESSION", .Trimmed = true}};
    Property<int> Instances{this, Reported("INSTANCES")};
    Property<bool> Cache{this, "CACHE"};
    Property<bool> SingleTable{this, "SINGLE_TABLE"};
    Property<bool> Dependencies{this, "DEPENDENCIES"};
    Property<QString> Description{this};

    TPropertySets GetPropertySetSQL() const override;
    // The same query as for one cluster, with a filter on schemas in place of the owner and name.
    TPropertySets GetBulkPropertySetSQL() const override { return BuildSets(SchemaFilter("AND CLA.OWNER IN (%s)")); }
    void ProcessRow(const TOraRow& row) override;

private:
    TPropertySets BuildSets(const QString& condition) const;
};

class TOraCluster : public TOraItem<TOraClusterProperties> {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "CLUSTER", .Collection = CollectionKind::Clusters, .SupportsDependencies = true};
    using TOraItem::TOraItem;

    // Read when the DROP is generated, so it has to be set before.
    TOraDropClusterParameters DropParameters;

    TOraClusterFields& GetFields() { return m_fields.Loaded(); }
    /// They are no part of the cluster's definition.
    TOraIndexes& GetIndexes() { return m_indexes.Loaded(); }

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    SubItems<TOraClusterFields> m_fields{this};
    SubItems<TOraIndexes> m_indexes{this};
};

class TOraClusters : public TOraCollection<TOraCluster> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override { return BuildNamesListSQL({"CLUSTER"}); }

protected:
    void LoadItems() override;
};

} // namespace quillon
