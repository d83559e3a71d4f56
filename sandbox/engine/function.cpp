/*
 * Keeps a process-wide registry of SQL functions, chooses the one that fits a call and runs it.
 * Constructing a TFunction stores a copy whose index becomes its number. Find weighs the
 * candidates of a name by the conversions that ParameterType asks for, Sql writes the chosen
 * number into the generated call, and Call reads it back from its first value to reach the body.
 */
#include "sandbox/engine/function.h"

#include "sandbox/values/error.h"
#include "sandbox/values/text.h"

#include <map>

namespace quillon::sandbox {
namespace {

struct TRegistry {
    // Numbers are positions in this vector, so entries are only appended: moving one would send
    // calls already generated to another function.
    std::vector<TFunction> All;
    std::multimap<std::string, std::size_t> ByName;
};

TRegistry& Registry()
{
    // Built on first use, so function objects in several source files can register themselves in
    // whatever order those files are initialized.
    static TRegistry registry;
    return registry;
}

TType TypeOfLetter(char letter)
{
    static const std::map<char, DataType> types = {
        {'T', DataType::Varchar},    {'U', DataType::Varchar},   {'N', DataType::Number},
        {'D', DataType::Date},       {'R', DataType::Raw},       {'Y', DataType::IntervalYm},
        {'S', DataType::IntervalDs}, {'M', DataType::Timestamp}, {'Z', DataType::TimestampTz},
        {'C', DataType::Clob},       {'B', DataType::Blob},      {'F', DataType::BinaryDouble},
        {'I', DataType::Rowid},      {'L', DataType::Bfile},     {'?', DataType::Boolean},
        {'A', DataType::Unknown}};
    // Folding the case lets the small letter of an optional parameter find its type; a letter
    // outside the table throws std::out_of_range.
    TType type = types.at(static_cast<char>(std::toupper(letter)));
    type.National = type.LengthInCharacters = letter == 'U';
    return type;
}

/// Text is more likely meant as a number than as anything else, and any other conversion is a last resort.
int ConversionCost(const TType& from, const TType& to)
{
    return from.GetFamily() != Family::Text ? 10 : to.GetFamily() == Family::Number ? 1 : 2;
}

} // namespace

// "N:Tn" gives the result 'N' and the parameters "Tn". The parameters stay a view into the
// signature, so its characters must outlive the registered copy. The number is read before
// push_back and thus equals the copy's index.
TFunction::TFunction(std::string_view name, std::string_view signature, TBody body, int traits)
    : m_result(signature.front()),
      m_parameters(signature.substr(2)),
      m_body(body),
      m_traits(traits),
      m_number(Registry().All.size())
{
    Registry().All.push_back(*this);
    Registry().ByName.emplace(name, m_number);
}

bool TFunction::Exists(const std::string& name)
{
    return Registry().ByName.contains(name);
}

const TFunction* TFunction::Find(const std::string& name, const std::vector<TType>& arguments, std::size_t offset)
{
    const TFunction* best = nullptr;
    int bestCost = 0;
    const auto [first, end] = Registry().ByName.equal_range(name);
    for (auto entry = first; entry != end; ++entry) {
        const TFunction& candidate = Registry().All[entry->second];
        if (!candidate.Takes(arguments.size()))
            continue;
        int cost = 0;
        for (std::size_t index = 0; index < arguments.size(); ++index)
            if (const TType& given = arguments[index];
                given.Kind != DataType::Unknown && candidate.ParameterType(index, given).Kind != given.Kind)
                cost += ConversionCost(given, candidate.ParameterType(index, given));
        // The strict comparison keeps the earliest registered of equals. A text argument costs 1
        // against "N" and 2 against "D", so the number version wins.
        if (!best || cost < bestCost) {
            best = &candidate;
            bestCost = cost;
        }
    }
    if (!best && first != end)
        throw EServerError(Ora::ArgumentCount, {}, offset);
    return best;
}

TValue TFunction::Call(TSession& session, std::span<TValue> values)
{
    const TFunction& function = Registry().All[values[0].Integer];
    values = values.subspan(1);
    if (!(function.m_traits & AcceptsNull)
        && std::any_of(values.begin(), values.end(), [](const TValue& value) { return value.IsNull(); }))
        return {};
    return function.m_body({session, values});
}

bool TFunction::Takes(std::size_t count) const
{
    // Small letters and "*" are not counted: "Tn*" takes one argument or more, "Tn" one or two.
    const std::size_t required =
        std::count_if(m_parameters.begin(), m_parameters.end(), [](char c) { return std::isupper(c); });
    return count >= required && (count <= m_parameters.size() || m_parameters.ends_with('*'));
}

TType TFunction::ParameterType(std::size_t index, const TType& argument) const
{
    // An index past the end falls back on the last letter, not on the "*": for "TN*" index 5
    // becomes min(5, 3 - 1 - 1) = 1, which is N.
    const TType wanted =
        TypeOfLetter(m_parameters[std::min(index, m_parameters.size() - 1 - m_parameters.ends_with('*'))]);
    const bool fits = wanted.Kind == DataType::Unknown
                      || (wanted.GetFamily() == argument.GetFamily() && wanted.GetFamily() != Family::Other);
    // A function sees a local timestamp as it is in the session's time zone.
    if (fits && argument.Kind == DataType::TimestampLtz && wanted.GetFamily() == Family::Date) {
        TType local = argument;
        local.Kind = DataType::Timestamp;
        return local;
    }
    return fits ? argument : wanted;
}

TType TFunction::ResultType(const std::vector<TType>& arguments) const
{
    if (m_result == '1')
        return ParameterType(0, arguments.front());
    if (m_result == 'N'
        && std::any_of(arguments.begin(), arguments.end(), [](const TType& type) { return type.IsBinaryNumber(); }))
        return DataType::BinaryDouble;
    return TypeOfLetter(m_result);
}

std::string TFunction::Sql(const std::vector<std::string>& arguments) const
{
    return (m_traits & Volatile ? "call_anew(" : "call(") + std::to_string(m_number) + (arguments.empty() ? "" : ", ")
           + Join(arguments, ", ") + ")";
}

} // namespace quillon::sandbox
