#pragma once

// Collections that many kinds list in the same way.

#include "metadata/core/collection.h"

namespace quillon {

/// Lists the rows of the objects view that have the item's type.
template <class Item>
class TOraObjectsOfType : public TOraCollection<Item> {
public:
    using TOraCollection<Item>::TOraCollection;

    TOraListQuery BuildLoadSQL() const override
    {
        return this->BuildNamesListSQL({Item::Kind.ObjectType ? Item::Kind.ObjectType : Item::Kind.Caption});
    }
};

} // namespace quillon
