#pragma once

#include "sandbox/values/value.h"

#include <span>

namespace quillon::sandbox {

class TSession;

/// The arguments of a function, converted to the types of its signature.
struct TArguments {
    std::size_t Count() const { return Values.size(); }
    const TValue& operator[](std::size_t index) const { return Values[index]; }
    std::string_view Text(std::size_t index, std::string_view otherwise = {}) const
    {
        return index < Count() ? std::string_view(Values[index].Text) : otherwise;
    }
    std::int64_t Integer(std::size_t index, std::int64_t otherwise = 0) const
    {
        return index < Count() ? Values[index].ToInteger() : otherwise;
    }

    TSession& Session;
    std::span<TValue> Values;
};

/// An object of this type at namespace scope makes a function of SQL known; that of a package is named "PACKAGE.NAME".
/// Of several with one name, the one whose parameters need the fewest conversions is taken.
///
/// A signature is the result, a colon and the parameters, one letter each: T text, N number, D date or timestamp, R raw
/// or BLOB, Y and S the intervals, A anything. A small letter is optional, and "*" repeats the last. A result may also
/// be M timestamp, Z timestamp with time zone, U national text, C CLOB, B BLOB, L BFILE, F double, I ROWID, ? boolean,
/// or 1 for the type of the first argument.
class TFunction {
public:
    enum Trait {
        /// Else a NULL argument gives NULL.
        AcceptsNull = 1,
        /// Is called for every row, even with the same arguments.
        Volatile = 2,
    };
    using TBody = TValue (*)(const TArguments&);

    TFunction(std::string_view name, std::string_view signature, TBody body, int traits = 0);

    /// Null if there is no function of that name. Throws if the arguments fit none.
    static const TFunction* Find(const std::string& name, const std::vector<TType>& arguments, std::size_t offset);
    static bool Exists(const std::string& name);
    /// What SQLite calls: the first value is a function's number.
    static TValue Call(TSession& session, std::span<TValue> values);

    /// The type to which an argument is converted.
    TType ParameterType(std::size_t index, const TType& argument) const;
    TType ResultType(const std::vector<TType>& arguments) const;
    /// The call in SQLite's SQL.
    std::string Sql(const std::vector<std::string>& arguments) const;

private:
    bool Takes(std::size_t count) const;

    char m_result;
    std::string_view m_parameters;
    TBody m_body;
    int m_traits;
    std::size_t m_number;
};

} // namespace quillon::sandbox
