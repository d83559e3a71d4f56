// What the translator calls for conversions, comparisons and pseudo-columns. No statement can spell these names.

#include "sandbox/engine/function.h"
#include "sandbox/engine/session.h"
#include "sandbox/values/number.h"

namespace quillon::sandbox {
namespace {

using A = const TArguments&;

/// No sample has a tree this deep, so the walk must be going in a circle.
constexpr int DeepestHierarchy = 1000;

TValue ConvertValue(A a)
{
    TType from(static_cast<DataType>(a.Integer(1)));
    from.Scale = static_cast<int>(a.Integer(2));
    return Convert(std::move(a.Values[0]), from, static_cast<DataType>(a.Integer(3)), a.Session.Nls);
}

TValue Cast(A a)
{
    const auto size = [&](std::size_t index) {
        return a[index].IsNull() ? std::nullopt : std::optional(static_cast<int>(a.Integer(index)));
    };
    TType type(static_cast<DataType>(a.Integer(1)), *size(2));
    type.Precision = size(3);
    type.Scale = size(4);
    type.LengthInCharacters = true;
    TValue value = a[0];
    if (type.Length > 0)
        value.Text.resize(ByteOffset(value.Text, type.Length));
    FitToSize(value, type, {}, {}, {});
    return value;
}

TValue Depth(A a)
{
    if (a.Integer(0) > DeepestHierarchy)
        throw EServerError(Ora::ConnectByLoop);
    return a[0];
}

const TFunction functions[] = {
    {"$CONVERT", "A:AAAA", ConvertValue},
    {"$CAST", "A:AAAAA", Cast, TFunction::AcceptsNull},
    {"$COMPARE", "N:AA", [](A a) -> TValue { return CompareNumbers(a[0], a[1]); }},
    {"$DEPTH", "N:N", Depth},
    {"$ROW_KEY", "N:NT", [](A a) -> TValue { return 2 * ParseRowid(a.Integer(0), a.Text(1)); }},
};

} // namespace

} // namespace quillon::sandbox
