#pragma once

#include "foundation/messages.h"

#include <functional>

namespace quillon {

template <class Result, class... Args>
auto Guarded(std::function<Result(Args...)> handler)
{
    return [handler = std::move(handler)](Args... args) { RunReportingErrors([&] { handler(args...); }); };
}

/// A slot that keeps the handler's exceptions out of Qt: a silent abort is dropped and anything else is shown.
template <class Handler>
auto Guarded(Handler handler)
{
    return Guarded(std::function(std::move(handler)));
}

} // namespace quillon
