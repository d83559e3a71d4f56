#pragma once

#include "metadata/core/collection.h"

namespace quillon {

class TOraContextProperties : public TOraCollectionItemPropertiesBase {
public:
    static constexpr char AccessedLocally[] = "ACCESSED LOCALLY";
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> Package{this, "PACKAGE"};
    Property<QString> Schema{this, "SCHEMA"};
    Property<QString> AccessType{this, "TYPE", AccessedLocally};

    /// The package, with its schema unless that is the connected user's.
    QString GetUsingText() const;

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;

private:
    /// Only the DBA view tells how a context is accessed, and only from release 10.
    bool KnowsAccessType() const;
};

/// An application context.
class TOraContext : public TOraItem<TOraContextProperties> {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "CONTEXT", .Collection = CollectionKind::Contexts, .IsSchemaLevel = false};
    using TOraItem::TOraItem;

    bool ReplaceExisting = false;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraContexts : public TOraCollection<TOraContext> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
