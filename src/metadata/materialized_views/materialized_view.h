/*
 * Describes a materialized view as an item with three layers of detail: the query and its refresh,
 * the container table, and that table's index. The enums keep None at zero for "nothing stated",
 * for which the script writes no clause. Most details arrive through the private readers that
 * BuildSets attaches to its queries, while partitioning and the fields are loaded when first asked
 * for. Code that needs either must go through its getter.
 */
#pragma once

#include "metadata/tables/table_properties.h"
#include "metadata/views/view.h"

namespace quillon {

// The order matters twice: the values index lists of words when reading and writing, and "at least
// Fast" is the test for a view that is refreshed at all.
enum class MViewRefreshMethod : quint8 { None, Never, Fast, Complete, Force };
// The values index word lists too. Periodic has no word of its own in the script, which writes
// START WITH and NEXT for it.
enum class MViewRefreshMode : quint8 { None, OnCommit, OnDemand, Periodic };
enum class MViewRefreshBy : quint8 { None, PrimaryKey, RowId };
enum class MViewConstraints : quint8 { None, Enforced, Trusted };
// Default writes a DEFAULT clause without a name; Named writes nothing while the name is empty.
enum class RollbackSegmentChoice : quint8 { None, Default, Named };
enum class MViewRewrite : quint8 { None, Disable, Enable };
// None means that no choice is known and gives no USING clause, whereas NoIndex states the absence
// of an index.
enum class MViewIndexUsage : quint8 { None, NoIndex, Index };

/// The REFRESH clause.
class TOraMaterializedViewRefreshOptions : public TPropertiesBase {
public:
    using TPropertiesBase::TPropertiesBase;

    // Set by ReadRow and not bound to a column, because the dictionary's mode can overrule its
    // method.
    Property<MViewRefreshMethod> RefreshMethod{this};
    Property<MViewRefreshMode> RefreshMode{this};
    Property<QString> StartWith{this}; ///< an expression, as is NextDate
    Property<QString> NextDate{this, {.Column = "NEXT", .Trimmed = true}};
    Property<MViewRefreshBy> RefreshBy{this};
    // None leaves the USING ... CONSTRAINTS clause out.
    Property<MViewConstraints> ConstraintsUsage{this};
    // Derived on loading from whether MasterRollbackSegment is empty.
    Property<RollbackSegmentChoice> MasterRollbackSegmentKind{this};
    Property<QString> MasterRollbackSegment{this, "MASTER_ROLLBACK_SEG"};
    // Written in a CREATE alone, as is the name below.
    Property<RollbackSegmentChoice> LocalRollbackSegmentKind{this};
    Property<QString> LocalRollbackSegment{this};

    void ReadRow(const TOraRow& row) override;
};

struct TOraDropMaterializedViewParameters : TOraDropItemParametersBase {
    // Adds PRESERVE TABLE to the DROP statement, which keeps the container table.
    bool PreserveTable = false;
};

/// The details of a materialized view, with those of the table that holds its rows and of that table's index.
class TOraMaterializedViewProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> Query{this};
    // The rows are in a table that existed before the view, so a CREATE writes no storage clause
    // and sets the table's options by ALTER afterwards.
    Property<bool> Prebuilt{this};
    Property<bool> Updatable{this};
    Property<MViewRewrite> QueryRewrite{this};
    TOraMaterializedViewRefreshOptions RefreshOptions{this};

    Property<QString> ContainerTableName{this, {.Recorded = false}};
    // Stays None for an ordinary table; loading sets nothing but Index.
    Property<TableOrganization> Organization{this};
    Property<QString> Tablespace{this};
    TOraPhysicalAttributes PhysicalAttributes{this};
    TOraParallelParameters ParallelParameters{this};
    // True by default, and also when the dictionary has a null.
    Property<bool> Logging{this, nullptr, true};
    Property<bool> Cache{this};
    // Follows PhysicalAttributes.Compress on loading. Code that writes both must avoid stating
    // compression twice.
    Property<CompressionOption> Compression{this};
    // Its original value decides whether GetPartitioning loads anything.
    Property<bool> Partitioned{this};
    Property<QString> ClusterOwner{this};
    // Empty for a table outside a cluster. The script tests this to choose between a CLUSTER
    // clause and the table's own options.
    Property<QString> ClusterName{this};
    // Bound to the item and not to this object, which is why Assign copies it separately.
    TOraSimpleClusterColumns ClusterColumns{GetItem()};

    Property<MViewIndexUsage> IndexUsage{this};
    Property<QString> IndexName{this, {.Recorded = false}};
    Property<QString> IndexTablespace{this};
    TOraPhysicalAttributes IndexAttributes{this};

    /// Loaded on first use.
    TOraPartitioning& GetPartitioning();

    void Assign(TOraCollectionItemPropertiesBase& source) override;
    TPropertySets GetPropertySetSQL() const override { return BuildSets(false); }
    TPropertySets GetBulkPropertySetSQL() const override { return BuildSets(true); }

private:
    // True builds the queries for the views of the filtered schemas, false for this item alone;
    // the readers are the same.
    TPropertySets BuildSets(bool ofAll) const;
    void ReadSnapshotRow(const TOraRow& row);
    void ReadMViewRow(const TOraRow& row);
    void ReadTableRow(const TOraRow& row);
    void ReadIndexRow(const TOraRow& row);
    void ReadComment(const TOraRow& row);
    // Each row adds one column of the cluster key.
    void ReadClusterColumn(const TOraRow& row) { ClusterColumns.AddExisting(row["COLUMN_NAME"]); }

    // Use GetPartitioning even within the class: this member may not have been loaded yet.
    TOraPartitioning m_partitioning{this};
};

class TOraMaterializedView : public TOraItem<TOraMaterializedViewProperties> {
public:
    static constexpr TOraItemKind Kind{.Caption = "MATERIALIZED VIEW",
                                       .Collection = CollectionKind::MaterializedViews,
                                       .Privileges = {Privilege::Delete, Privilege::Flashback, Privilege::Insert,
                                                      Privilege::Select, Privilege::Update},
                                       .SupportsDependencies = true,
                                       .HasValidityStatus = true,
                                       .HasComment = true};
    using TOraItem::TOraItem;

    // Read when the DROP is written, so it must be set before the script is generated.
    TOraDropMaterializedViewParameters DropParameters;

    /// The columns of the query, as those of a view; loaded in full on first use.
    TOraViewFields& GetFields() { return m_fields.Loaded(); }

    // "SNAPSHOT" on servers older than 9i.
    QString GetObjectType() const override;
    /// Empty while the name holds "{", as the placeholder of a template does.
    QString BuildAlterDDL() override { return GetName().contains(u'{') ? QString() : TOraItem::BuildAlterDDL(); }
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    // Not filled until GetFields is called.
    SubItems<TOraViewFields> m_fields{this};
};

class TOraMaterializedViews : public TOraCollection<TOraMaterializedView> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

/// Reads the attributes of a segment that belongs to a materialized view or log, whose CREATE refuses INITRANS 1.
void ReadSnapshotAttributes(TOraPhysicalAttributes& attributes, const TOraRow& row);

} // namespace quillon
