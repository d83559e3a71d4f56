#pragma once

#include "metadata/core/collection.h"
#include "metadata/physical/physical_attributes.h"

namespace quillon {

enum class LogNewValues : quint8 { NotStated = 0, Including = 1, Excluding = 2 };

/// The details of a materialized view log, with the storage of its log table.
class TOraMaterializedViewLogProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    TOraPhysicalAttributes PhysicalAttributes{this};
    TOraParallelParameters ParallelParameters{this};
    Property<QString> Tablespace{this, "TABLESPACE_NAME"};
    Property<bool> Logging{this, "LOGGING", true};
    Property<bool> Cache{this, "CACHE"};
    Property<QString> LogTable{this, {.Column = "LOG_TABLE", .Trimmed = true}};
    Property<LogNewValues> NewValues{this};

    // What is logged. The server can add to it, but takes nothing away.
    Property<bool> PrimaryKey{this, "PRIMARY_KEY"};
    Property<bool> RowID{this, "ROWIDS"};
    Property<bool> Sequence{this, "SEQUENCE"};
    Property<bool> ObjectID{this, "OBJECT_ID"};
    Property<QStringList> FilterColumns{this}; ///< without those of the primary key

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override { return BuildSets(SchemaFilter("AND L.LOG_OWNER IN (%s) ")); }
    void ProcessRow(const TOraRow& row) override;

private:
    TPropertySets BuildSets(const QString& condition) const;
    void ReadFilterColumn(const TOraRow& row);
};

/// A log bears the owner and the name of its master table.
class TOraMaterializedViewLog : public TOraItem<TOraMaterializedViewLogProperties> {
public:
    static constexpr TOraItemKind Kind{.Caption = "MATERIALIZED VIEW LOG",
                                       .Collection = CollectionKind::MaterializedViewLogs,
                                       .SupportsDependencies = true};
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraMaterializedViewLogs : public TOraCollection<TOraMaterializedViewLog> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
