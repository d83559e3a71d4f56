#pragma once

#include "foundation/errors.h"

#include <functional>

namespace quillon::test {

/// The message of the error that the work throws; empty when it throws none.
inline QString ErrorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const EError& error) {
        return error.Message();
    }
    return {};
}

} // namespace quillon::test
