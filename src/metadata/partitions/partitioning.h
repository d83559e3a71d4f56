#pragma once

#include "metadata/core/collection.h"
#include "metadata/physical/physical_attributes.h"

namespace quillon {

class TOraPartitioning;

/// Subpartitions are of the first three only.
enum class PartitionMethod : quint8 { Range = 0, Hash = 1, List = 2, Reference = 3, System = 4 };

/// What a partition and a subpartition have in common. An edit of either is a change of the partitioned object.
class IOraPartition : public TOraCollectionItemBase {
public:
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<QString> HighValue{this}; ///< the bounds or values, as SQL
    Property<QString> Tablespace{this};
    TOraPhysicalAttributes PhysicalAttributes{this};

    /// The table, index or materialized view.
    TOraCollectionItemBase& GetPartitionedObject() const;
    virtual const TOraPartitioning& GetPartitioning() const = 0;

    void SetName(const QString& name) override;
    void PropertyChanged(int changeCode) override;

protected:
    /// The VALUES part of a CREATE; empty where the method or a local index has none.
    QString ValuesClause(PartitionMethod method) const;
};

class TOraSubPartition : public IOraPartition {
public:
    static constexpr TOraItemKind Kind{.Caption = "SUBPARTITION", .IsSchemaLevel = false};
    using IOraPartition::IOraPartition;

    const TOraPartitioning& GetPartitioning() const override;
    QString GetClause() const;
};

class TOraSubPartitions : public TOraCollection<TOraSubPartition> {
public:
    using TOraCollection::TOraCollection;

    /// Appends one that is still to be added.
    TOraSubPartition& AddSubPartition(const QString& name = {});
};

class TOraPartition : public IOraPartition {
public:
    static constexpr TOraItemKind Kind{.Caption = "PARTITION", .IsSchemaLevel = false};
    using IOraPartition::IOraPartition;

    Property<bool> HasSubpartitions{this};

    TOraSubPartitions& GetSubPartitions() { return m_subPartitions.Get(); }
    const TOraPartitioning& GetPartitioning() const override;
    /// The clause that creates the partition or, with `modify`, its name and the attributes that were changed.
    QString GetClause(TOraScriptGeneratorBase& generator, bool modify = false);
    /// Drops it on the server at once, through the compile hook. It stays in its collection.
    void DropPartition();

private:
    SubItems<TOraSubPartitions> m_subPartitions{this};
};

class TOraPartitions : public TOraCollection<TOraPartition> {
public:
    TOraPartitions(TOraCollectionItemBase& object, TOraPartitioning& partitioning)
        : TOraCollection(object), Partitioning(partitioning)
    {
    }

    /// Appends one that is still to be added.
    TOraPartition& AddPartition(const QString& name = {});

    TOraPartitioning& Partitioning;
};

/// How a table, index or materialized view is partitioned. It is a member of that object's properties, and is copied,
/// applied and undone with them.
class TOraPartitioning : public TPropertiesBase {
public:
    template <class Properties>
    explicit TOraPartitioning(Properties* owner) : TPropertiesBase(owner), Partitions(owner->GetItem(), *this)
    {
        ReadsHostRow = false;
    }

    TOraPartitions Partitions;
    Property<QStringList> KeyColumns{this};
    Property<QStringList> SubKeyColumns{this};
    Property<PartitionMethod> PartitioningType{this};
    Property<PartitionMethod> SubpartitioningType{this};
    Property<bool> Local{this, "LOCALITY=LOCAL"};
    Property<bool> Global{this, "LOCALITY=GLOBAL"};
    Property<QString> ReferenceConstraint{this, "REF_PTN_CONSTRAINT_NAME"};
    Property<QString> Interval{this, "INTERVAL"};

    QString GetTypeName() const;
    QString GetSubpartitionTypeName() const;
    QString GetKeyColumnsText() const;
    QString GetSubpartitionClause() const;
    /// The clause of a CREATE; empty when the object is not partitioned.
    QString GetClause(TOraScriptGeneratorBase& generator) const;

    /// Makes the partitions as they are now the state against which the next change script is written.
    void SavePartitions();

    void Assign(const TPropertiesBase& source) override;
    bool IsChanged() const override;

    /// Reads the partitions and keys of an existing object, unless that has been done.
    void EnsureLoaded();
    // For a bulk load: the queries of the partitions and of the keys, with OWNER and NAME, and their readers. Without
    // a name they are for all objects of the kind.
    QString BuildPartitionsSQL(const QString& owner = {}, const QString& name = {}) const;
    QString BuildKeyColumnsSQL(const QString& owner = {}, const QString& name = {}) const;
    void ReadPartitionRow(const TOraRow& row);
    void ReadKeyColumnRow(const TOraRow& row);

protected:
    void CommitMember() override;
    void RevertMember() override;

private:
    TOraCollectionItemBase& Object() const { return *Partitions.GetParent(); }
    bool IsOfIndex() const;

    bool m_loaded = false;
};

} // namespace quillon
