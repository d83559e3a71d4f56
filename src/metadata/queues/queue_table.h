/*
 * Describes a queue table as an item with loaded properties, a script generator and a collection
 * that lists it. Single and bulk loads share the queries built by Sets and differ only in the
 * condition they pass, one table's owner and name or a filter on schemas.
 */
#pragma once

#include "metadata/core/collection.h"
#include "metadata/physical/physical_attributes.h"

namespace quillon {

/// Of an existing queue table only the storage and the comment can be changed.
class TOraQueueTableProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    // The form COLUMN=VALUE makes the flag true when the column holds that value.
    Property<bool> RawPayload{this, Reported("TYPE=RAW")};
    // Properties reported with nullptr have no column to be read from directly; ProcessRow or
    // ReadTableStorageRow assigns them.
    Property<QString> PayloadTypeOwner{this, Reported(nullptr)};
    Property<QString> PayloadTypeName{this, Reported(nullptr)};
    Property<QString> SortList{this, Reported(nullptr)}; ///< as SORT_LIST takes it, such as "PRIORITY,ENQ_TIME"
    Property<QString> Compatible{this, Reported("COMPATIBLE")};
    Property<int> PrimaryInstance{this, Reported("PRIMARY_INSTANCE")};
    Property<int> SecondaryInstance{this, Reported("SECONDARY_INSTANCE")};
    Property<bool> MultipleConsumers{this, Reported("RECIPIENTS=MULTIPLE")};
    Property<bool> MessageGrouping{this, Reported(nullptr)};
    Property<bool> Secure{this, Reported("SECURE")};
    TOraPhysicalAttributes PhysicalAttributes{this};
    TOraParallelParameters ParallelParameters{this};
    Property<QString> Tablespace{this, Reported(nullptr)};

    TPropertySets GetPropertySetSQL() const override;
    // The filter has to use the alias Q, as both queries in Sets do.
    TPropertySets GetBulkPropertySetSQL() const override { return Sets(SchemaFilter("AND Q.OWNER IN (%s)")); }
    void ProcessRow(const TOraRow& row) override;

private:
    TPropertySets Sets(const QString& conditions) const;
    // Handed to the second query in Sets as its row reader, in place of ProcessRow.
    void ReadTableStorageRow(const TOraRow& row);
};

class TOraQueueTable : public TOraItem<TOraQueueTableProperties> {
public:
    // ObjectType differs from the caption because the dictionary knows a queue table as a TABLE.
    static constexpr TOraItemKind Kind{
        .Caption = "QUEUE TABLE", .Collection = CollectionKind::QueueTables, .ObjectType = "TABLE", .HasComment = true};
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraQueueTables : public TOraCollection<TOraQueueTable> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
