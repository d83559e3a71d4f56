#pragma once

#include "metadata/core/collection.h"

namespace quillon {

enum class ParameterModifiable { Immediate = 0, Deferred = 1, No = 2 };
enum class ParameterScope { System = 0, Session = 1 };
enum class ParameterApply { Memory = 0, SPFile = 1, Both = 2 };

class TOraInstanceParameterProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> Value{this, "VALUE"}; ///< an edited one is SQL, with the quotes that it needs
    Property<bool> IsDefault{this, Reported("ISDEFAULT=TRUE")};
    Property<bool> IsSessionModifiable{this, Reported("ISSES_MODIFIABLE=TRUE")};
    ParameterModifiable SystemModifiable = ParameterModifiable::Immediate;
    Property<int> ParamType{this, Reported("TYPE")};
    Property<QString> Description{this, Reported("DESCRIPTION")};
    // How a new value is set.
    ParameterScope Scope = ParameterScope::System;
    ParameterApply Apply = ParameterApply::Memory;

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    void ProcessRow(const TOraRow& row) override;
};

/// An initialization parameter. It is only read and altered.
class TOraInstanceParameter : public TOraItem<TOraInstanceParameterProperties> {
public:
    static constexpr TOraItemKind Kind{.IsSchemaLevel = false};
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraInstanceParameters : public TOraCollection<TOraInstanceParameter> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
