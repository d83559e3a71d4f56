#pragma once

#include "metadata/core/collection.h"

namespace quillon {

/// A library of external procedures. Its file comes with the list.
class TOraLibrary : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{.Caption = "LIBRARY",
                                       .Collection = CollectionKind::Libraries,
                                       .Privileges = {Privilege::Execute},
                                       .SupportsDependencies = true,
                                       .HasValidityStatus = true};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<bool> ReplaceExisting{this, {.Recorded = false}};
    Property<QString> FileSpec{this, "FILE_SPEC"};
    Property<QString> Agent{this}; ///< a database link; may be empty

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraLibraries : public TOraCollection<TOraLibrary> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
