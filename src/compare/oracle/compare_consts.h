#pragma once

#include "shell/compare_consts.h"

namespace quillon {

/// The captions of the Oracle compare's object types and properties; every other code goes to the base. Its English
/// texts also name the stored options, so they are storage names as well. Any thread may ask.
class TOraCompareConsts : public TBaseCompareConsts {
public:
    std::optional<TCompareCaption> GetObjectTypeInfo(int objectType) const override;
    std::optional<TCompareCaption> GetPropertyCaption(int propertyType) const override;

    static const TOraCompareConsts& Instance();
};

} // namespace quillon
