#pragma once

#include "metadata/core/script_generator.h"

namespace quillon {

/// The generator of a kind that is altered by creating it again. The item has a flag `ReplaceExisting`.
template <class ItemClass>
class TOraReplacingScript : public TOraScript<ItemClass> {
public:
    using TOraScript<ItemClass>::TOraScript;

protected:
    /// `create` is "CREATE" or "CREATE OR REPLACE".
    virtual void WriteDefinition(const QString& create) = 0;

    void GenerateCreate() final { WriteDefinition(this->CreateWord(this->Item().ReplaceExisting)); }
    void GenerateAlter() final { WriteDefinition(this->CreateWord(true)); }
};

} // namespace quillon
