/*
 * Declares an Oracle directory, its collection and the properties that hold its server path, which
 * are read by separate queries for one directory or many.
 */
#pragma once

#include "metadata/core/common_collections.h"

namespace quillon {

class TOraDirectoryProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> Path{this, "DIRECTORY_PATH"}; ///< on the server

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
};

class TOraDirectory : public TOraItem<TOraDirectoryProperties> {
public:
    // Oracle directories do not belong to a schema, hence IsSchemaLevel is false, though the
    // dictionary views show an owner for them.
    static constexpr TOraItemKind Kind{.Caption = "DIRECTORY",
                                       .Collection = CollectionKind::Directories,
                                       .Privileges = {Privilege::Read, Privilege::Write},
                                       .IsSchemaLevel = false};
    using TOraItem::TOraItem;

    // A plain member and not a Property, so it has no original value to compare with.
    bool ReplaceExisting = false;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraDirectories : public TOraObjectsOfType<TOraDirectory> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

} // namespace quillon
