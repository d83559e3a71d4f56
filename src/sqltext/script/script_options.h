/*
 * Defines the switches of a script run and their default set, which lacks bsoSkipErroneous, so a
 * failure stops the run unless a handler decides otherwise.
 */
#pragma once

#include "foundation/enum_set.h"

namespace quillon {

QUILLON_ENUM(TBaseScriptOption, bsoSkipErroneous, bsoSkipUnknown, bsoRollbackOnError, bsoAutostart, bsoAutoConnect);
using TBaseScriptOptions = EnumSet<TBaseScriptOption>;

inline constexpr TBaseScriptOptions DefaultScriptOptions{
    TBaseScriptOption::bsoRollbackOnError, TBaseScriptOption::bsoAutostart, TBaseScriptOption::bsoAutoConnect};

} // namespace quillon
