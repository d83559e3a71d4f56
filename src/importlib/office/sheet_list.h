#pragma once

#include "foundation/cell_store.h"
#include "foundation/text.h"

#include <algorithm>
#include <vector>

namespace quillon {

/// The sheets or tables of a document, in its order.
template <class TSheet>
class TSheetList : public std::vector<TSheet> {
public:
    /// The first of that name in any case, or null.
    const TSheet* SheetByName(const QString& name) const
    {
        const auto found = std::ranges::find_if(*this, [&](const TSheet& sheet) { return SameText(sheet.Name, name); });
        return found != this->end() ? &*found : nullptr;
    }
};

} // namespace quillon
