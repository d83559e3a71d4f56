#pragma once

// Helpers for the sandbox's text, which is UTF-8 throughout.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::sandbox {

using TNames = std::vector<std::string>;

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices)
{
    return std::find(choices.begin(), choices.end(), text) != choices.end();
}

inline bool Contains(const TNames& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Upper(std::string_view text);
std::string Lower(std::string_view text);
std::string_view Trimmed(std::string_view text);
std::string Join(const TNames& parts, std::string_view separator);
TNames Split(std::string_view text, char separator);
std::string ZeroPadded(std::int64_t number, std::size_t width);
/// In double quotes, as both Oracle and SQLite write a name; a quote within it is doubled.
std::string Quoted(std::string_view name);
/// "OWNER"."NAME", each part as Quoted gives it.
std::string QuotedPath(const TNames& parts);

std::size_t CharacterCount(std::string_view text);
/// The position after so many characters, or the end.
std::size_t ByteOffset(std::string_view text, std::size_t characters);
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);

std::string ToHex(std::string_view bytes);
std::string FromHex(std::string_view digits);

/// SQL's LIKE, case-sensitive; `escape` is 0 for none.
bool IsLike(std::string_view text, std::string_view pattern, char escape = 0);

} // namespace quillon::sandbox
