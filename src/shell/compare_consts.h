#pragma once

#include "foundation/kinds.h"

#include <algorithm>
#include <optional>
#include <span>

namespace quillon {

/// What the schema compare calls a type of object or a property.
struct TCompareCaption {
    const char* Ident;
    const char* DefaultText;
    /// Of a type: the folder whose picture it has.
    ObjectKind ImageIndex = ObjectKind::None;
    /// Tells apart two types with the same caption.
    const char* SubName = "";

    QString Text() const;
    ObjectKind Kind() const { return ObjectKindFromTreeImageIndex(ImageIndex); }
};

/// A line of a table of captions, which lists its codes in ascending order.
struct TCodedCaption {
    int Code;
    TCompareCaption Caption;
};

/// Whether a table of captions lists each code once, in ascending order, as FindCompareCaption needs.
constexpr bool IsOrderedByCode(std::span<const TCodedCaption> table)
{
    return std::adjacent_find(
               table.begin(), table.end(),
               [](const TCodedCaption& before, const TCodedCaption& after) { return before.Code >= after.Code; })
           == table.end();
}

/// The caption of a code in a table ordered by code, or nothing.
std::optional<TCompareCaption> FindCompareCaption(std::span<const TCodedCaption> table, int code);

/// The captions of the compare's codes that are not special to Oracle. Any thread may ask.
class TBaseCompareConsts {
public:
    virtual ~TBaseCompareConsts() = default;

    virtual std::optional<TCompareCaption> GetObjectTypeInfo(int objectType) const;
    virtual std::optional<TCompareCaption> GetPropertyCaption(int propertyType) const;
};

// These throw EError for a code that has no caption.
TCompareCaption GetCompareObjectType(const TBaseCompareConsts& consts, int objectType);
TCompareCaption GetComparePropertyCaption(const TBaseCompareConsts& consts, int propertyType);

} // namespace quillon
