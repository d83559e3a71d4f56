/*
 * Handles UTF-8 text as plain bytes and finds the characters by telling continuation bytes from
 * the others. CharacterCount, ByteOffset and IsLike work on the bytes in place, while a change of
 * case beyond ASCII goes through ToCodePoints and back through FromCodePoints. The decoding
 * expects well-formed text. The rest splits, joins, quotes and pads strings and turns bytes into
 * hex digits and back.
 */
#include "sandbox/values/text.h"

#include "sandbox/values/error.h"

#include <charconv>
#include <clocale>
#include <cwctype>

namespace quillon::sandbox {
namespace {

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::string ChangeCase(std::string_view text, bool upper)
{
    // ASCII text needs no decoding: the cases of a letter differ in a single bit, which is flipped
    // for letters of the other case.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; })) {
        std::string result(text);
        const char first = upper ? 'a' : 'A';
        for (char& c : result)
            if (c >= first && c < first + 26)
                c ^= 'a' ^ 'A';
        return result;
    }
    // Made once and kept for the life of the process, so the result does not hang on the program's
    // own locale. If it cannot be made, text beyond ASCII comes back unchanged.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    std::u32string codePoints = ToCodePoints(text);
    if (unicode)
        for (char32_t& c : codePoints)
            c = upper ? towupper_l(c, unicode) : towlower_l(c, unicode);
    return FromCodePoints(codePoints);
}

} // namespace

std::string Upper(std::string_view text)
{
    return ChangeCase(text, true);
}

std::string Lower(std::string_view text)
{
    return ChangeCase(text, false);
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Join(const TNames& parts, std::string_view separator)
{
    std::string result;
    for (const std::string& part : parts) {
        // Tells the first part by its address, not by an empty result, so an empty first part
        // still gets its separator.
        if (&part != parts.data())
            result += separator;
        result += part;
    }
    return result;
}

// Empty text gives no parts, and a separator at the end adds none: "a,,b," gives "a", "" and "b".
TNames Split(std::string_view text, char separator)
{
    TNames parts;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

std::string ZeroPadded(std::int64_t number, std::size_t width)
{
    std::string digits = std::to_string(number);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string Quoted(std::string_view name)
{
    std::string quoted(1, '"');
    for (const char letter : name)
        quoted.append(letter == '"' ? 2 : 1, letter);
    return quoted.append(1, '"');
}

std::string QuotedPath(const TNames& parts)
{
    std::string path;
    for (const std::string& part : parts)
        path.append(path.empty() ? "" : ".").append(Quoted(part));
    return path;
}

std::size_t CharacterCount(std::string_view text)
{
    // Each character has exactly one byte that is not a continuation.
    return text.size() - std::count_if(text.begin(), text.end(), IsContinuation);
}

std::size_t ByteOffset(std::string_view text, std::size_t characters)
{
    std::size_t at = 0;
    // Steps over a lead byte and then its continuations, so a step moves at least one byte and
    // does not stop inside a character.
    for (; characters > 0 && at < text.size(); --characters)
        do
            ++at;
        while (at < text.size() && IsContinuation(text[at]));
    return at;
}

std::u32string ToCodePoints(std::string_view text)
{
    std::u32string result;
    for (const unsigned char byte : text) {
        // A continuation adds six bits to the code point begun before it: C3 leaves 3, and A9
        // makes that 3 * 64 + 0x29, which is E9.
        if (IsContinuation(static_cast<char>(byte)) && !result.empty())
            result.back() = result.back() << 6 | (byte & 0x3F);
        else
            result += byte & (byte < 0x80 ? 0x7F : byte < 0xE0 ? 0x1F : byte < 0xF0 ? 0x0F : 0x07);
    }
    return result;
}

std::string FromCodePoints(std::u32string_view codePoints)
{
    constexpr unsigned Leads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string result;
    for (const char32_t c : codePoints) {
        // The count of following bytes picks the lead's mark and the shift: E9 needs one, so it
        // becomes C3 A9.
        int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        result += static_cast<char>(Leads[following] | c >> 6 * following);
        while (following-- > 0)
            result += static_cast<char>(0x80 | (c >> 6 * following & 0x3F));
    }
    return result;
}

std::string ToHex(std::string_view bytes)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string result;
    for (const unsigned char byte : bytes)
        result.append({Digits[byte >> 4], Digits[byte & 0xF]});
    return result;
}

std::string FromHex(std::string_view digits)
{
    std::string bytes;
    while (!digits.empty()) {
        // With an odd number of digits the first byte takes one digit alone, so "ABC" is read as
        // 0A BC; after that the count is even.
        const std::size_t width = 2 - digits.size() % 2;
        unsigned byte = 0;
        // Comparing the end also catches a bad second digit, as in "1G", where from_chars succeeds
        // after the first.
        if (std::from_chars(digits.data(), digits.data() + width, byte, 16).ptr != digits.data() + width)
            throw EServerError(Ora::InvalidHex);
        bytes += static_cast<char>(byte);
        digits.remove_prefix(width);
    }
    return bytes;
}

// Matches without recursion by remembering the last "%" alone: a later one can take up whatever an
// earlier one might. For "abcbd" and "a%bd" the first "b" fails at "c", so the "%" grows until the
// second "b" fits.
bool IsLike(std::string_view text, std::string_view pattern, char escape)
{
    std::size_t t = 0, p = 0, retryText = 0, retryPattern = std::string_view::npos;
    while (t < text.size()) {
        const bool more = p < pattern.size();
        // An escape at the very end of the pattern has nothing to escape and stands for itself.
        const bool escaped = more && escape && pattern[p] == escape && p + 1 < pattern.size();
        if (more && !escaped && pattern[p] == '%') {
            retryPattern = ++p;
            retryText = t;
        } else if (more && !escaped && pattern[p] == '_') {
            t += ByteOffset(text.substr(t), 1);
            ++p;
        } else if (more && pattern[p + escaped] == text[t]) {
            ++t;
            p += 1 + escaped;
        } else if (retryPattern != std::string_view::npos) {
            // The "%" takes one more whole character, and the pattern starts again just after it.
            t = retryText += ByteOffset(text.substr(retryText), 1);
            p = retryPattern;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may hold nothing but "%".
    return pattern.find_first_not_of('%', p) == std::string_view::npos;
}

} // namespace quillon::sandbox
