#pragma once

#include "metadata/core/collection.h"

namespace quillon {

/// The details of a sequence. Its numbers are texts, as they can have 28 digits.
class TOraSequenceProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> MinValue{this, "MIN_VALUE"};
    Property<QString> MaxValue{this, "MAX_VALUE"};
    Property<QString> IncrementBy{this, "INCREMENT_BY"};
    Property<bool> Cycle{this, "CYCLE_FLAG"};
    Property<bool> Order{this, "ORDER_FLAG"};
    Property<QString> CacheSize{this, {.Column = "CACHE_SIZE", .Trimmed = true}};
    Property<QString> LastNumber{this, {.Column = "LAST_NUMBER", .Recorded = false}};
    Property<QString> StartWith{this, "LAST_NUMBER"};
    Property<bool> Keep{this, "KEEP_VALUE"};
    Property<bool> SessionScoped{this, "SESSION_FLAG"};

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;

private:
    QString SelectList() const;
};

class TOraSequence : public TOraItem<TOraSequenceProperties> {
public:
    static constexpr TOraItemKind Kind{.Caption = "SEQUENCE",
                                       .Collection = CollectionKind::Sequences,
                                       .Privileges = {Privilege::Alter, Privilege::Select},
                                       .SupportsDependencies = true};
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraSequences : public TOraCollection<TOraSequence> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override { return BuildNamesListSQL({"SEQUENCE"}); }
};

} // namespace quillon
