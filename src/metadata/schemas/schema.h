#pragma once

#include "metadata/core/collection.h"

namespace quillon {

/// A user seen as the owner of objects.
class TOraSchema : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "SCHEMA", .Collection = CollectionKind::Schemas, .IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    bool IsCurrentUserSchema() const;
    /// False only for a schema that was counted and found empty.
    bool HasObjects() const { return ObjectsCount != 0; }

    /// -1 unless the registration has RefreshObjectsCount set.
    Property<int> ObjectsCount{this, {.Column = "OBJECTS_COUNT", .Recorded = false}, -1};
};

/// The schemas that the registration shows.
class TOraSchemas : public TOraCollection<TOraSchema> {
public:
    using TOraCollection::TOraCollection;

    TOraSchema* FindSchema(const QString& name) { return FindItem(name); }
    TOraListQuery BuildLoadSQL() const override;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
};

} // namespace quillon
