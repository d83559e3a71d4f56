#pragma once

#include "metadata/core/collection.h"

namespace quillon {

struct TOraDropSynonymParameters : TOraDropItemParametersBase {
    bool Force = false;
};

/// What a synonym stands for.
class TOraSynonymProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> TargetOwner{this, "TABLE_OWNER"};
    Property<QString> TargetName{this, "TABLE_NAME"};
    Property<QString> DBLink{this, "DB_LINK"};
    Property<bool> OrReplace{this, {.Copied = false}};
    Property<bool> IsPublic{this};
    TOraDropSynonymParameters DropParameters;

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    void ProcessRow(const TOraRow& row) override;
};

class TOraSynonym : public TOraItem<TOraSynonymProperties> {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "SYNONYM", .Collection = CollectionKind::Synonyms, .SupportsDependencies = true};
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraSynonyms : public TOraCollection<TOraSynonym> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override { return BuildNamesListSQL({"SYNONYM"}); }
    /// Whether any synonym that the login can see stands for the object.
    bool HasSynonymsFor(const QString& name, const QString& owner) const;
};

} // namespace quillon
