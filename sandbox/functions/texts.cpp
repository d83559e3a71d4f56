// The functions of text, bytes and LOBs.

#include "sandbox/engine/function.h"
#include "sandbox/values/error.h"
#include "sandbox/values/text.h"

namespace quillon::sandbox {
namespace {

using A = const TArguments&;

constexpr std::size_t NotFound = std::string::npos;

TValue Concatenate(A a)
{
    std::string text;
    for (const TValue& value : a.Values)
        text += value.Text;
    return text;
}

TValue Substring(std::string_view text, std::int64_t start, std::int64_t length)
{
    // Positions count characters from 1, and 0 is taken as 1. A negative start counts back from
    // the end: -3 in "HELLO" gives 5 - 3 = 2, which leaves "LLO".
    const std::int64_t first =
        start < 0 ? static_cast<std::int64_t>(CharacterCount(text)) + start : std::max<std::int64_t>(start - 1, 0);
    // A negative start that reaches beyond the beginning gives an empty value, not the whole text:
    // -9 in "HELLO" makes first -4.
    if (first < 0 || length < 1)
        return {};
    // Characters are turned into byte offsets so that none is cut in half. The second offset is
    // measured in what remains after the prefix is gone, which makes it relative to the start.
    text.remove_prefix(ByteOffset(text, first));
    return std::string(text.substr(0, ByteOffset(text, length)));
}

TValue SubBytes(A a)
{
    // The amount is argument 1 and the offset argument 2, the reverse of SUBSTR. The offset is
    // capped at the size because substr throws beyond it; an offset of 0 wraps to a huge unsigned
    // number, is capped too, and yields no bytes.
    const std::string_view bytes = a.Text(0);
    return TValue::OfBytes(
        std::string(bytes.substr(std::min<std::size_t>(a.Integer(2, 1) - 1, bytes.size()), a.Integer(1, INT16_MAX))));
}

TValue Instr(A a)
{
    // Searching code points rather than bytes makes the result a position in characters.
    const std::u32string text = ToCodePoints(a.Text(0)), sought = ToCodePoints(a.Text(1));
    const std::int64_t start = a.Integer(2, 1), step = start < 0 ? -1 : 1;
    std::int64_t occurrence = a.Integer(3, 1);
    // A negative start sets out that far from the end and walks backwards: in "ABCABC", "B" from
    // -1 is found at 5, still counted from the front. A start of 0 puts at on -1, so the loop does
    // not run and the result is 0.
    for (std::int64_t at = start < 0 ? std::ssize(text) + start : start - 1; at >= 0 && at < std::ssize(text);
         at += step)
        if (text.compare(at, sought.size(), sought) == 0 && --occurrence == 0)
            return at + 1;
    return 0;
}

template <bool Left, bool Right>
TValue Trim(A a)
{
    std::u32string text = ToCodePoints(a.Text(0));
    // The second argument is a set of characters, not a word: trimming "xyxA" on the left with
    // "xy" leaves "A".
    const std::u32string set = ToCodePoints(a.Text(1, " "));
    // When all characters are in the set, the search returns npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    if (Right)
        text.erase(text.find_last_not_of(set) + 1);
    if (Left)
        text.erase(0, text.find_first_not_of(set));
    return FromCodePoints(text);
}

template <bool Left>
TValue Pad(A a)
{
    // Bounds the memory that one call can ask for, at 67108864 characters.
    constexpr std::int64_t Longest = 1 << 26;
    const std::size_t width = std::clamp<std::int64_t>(a.Integer(1), 0, Longest);
    // A text longer than the width is cut on its right by both LPAD and RPAD: "HELLO" at width 3
    // becomes "HEL". A negative width has been clamped to 0 and gives an empty text.
    const std::u32string text = ToCodePoints(a.Text(0)).substr(0, width), filler = ToCodePoints(a.Text(2, " "));
    std::u32string padding;
    // The test for an empty filler comes first, as without it the remainder would divide by zero.
    // The filler repeats and may stop midway: "7" padded on the left to 4 with "ab" is "aba7".
    while (!filler.empty() && padding.size() + text.size() < width)
        padding += filler[padding.size() % filler.size()];
    return FromCodePoints(Left ? padding + text : text + padding);
}

TValue Replace(A a)
{
    std::string_view text = a.Text(0);
    const std::string_view sought = a.Text(1);
    std::string result;
    // The view shrinks past each match, so inserted text is not searched again: replacing "a" by
    // "aa" in "aa" ends with "aaaa". An empty sought text skips the loop, and the text comes back
    // whole.
    for (std::size_t at = 0; !sought.empty() && (at = text.find(sought)) != NotFound;
         text.remove_prefix(at + sought.size()))
        result.append(text.substr(0, at)).append(a.Text(2));
    return result.append(text);
}

TValue Translate(A a)
{
    const std::u32string from = ToCodePoints(a.Text(1)), to = ToCodePoints(a.Text(2));
    std::u32string result;
    // A character that has no counterpart in the third argument is dropped: "a-b" with "ab-" and
    // "xy" gives "xy". When a character is repeated in the second argument, its first place
    // counts.
    for (const char32_t c : ToCodePoints(a.Text(0)))
        if (const std::size_t at = from.find(c); at == NotFound || at < to.size())
            result += at == NotFound ? c : to[at];
    return FromCodePoints(result);
}

TValue Initcap(A a)
{
    std::string result;
    bool insideWord = false;
    for (const char32_t c : ToCodePoints(a.Text(0))) {
        const std::string letter = FromCodePoints({&c, 1});
        result += insideWord ? Lower(letter) : Upper(letter);
        // Characters outside ASCII count as part of a word, and testing them first keeps isalnum
        // within its valid range. Digits count too, so "2nd" keeps its small n.
        insideWord = c >= 0x80 || std::isalnum(static_cast<int>(c));
    }
    return result;
}

TValue Unistr(A a)
{
    constexpr char32_t HighSurrogate = 0xD800, LowSurrogate = 0xDC00, SurrogateMask = 0xFC00;
    std::u32string result;
    for (std::string_view text = a.Text(0); !text.empty();) {
        // Takes either one backslash of a doubled pair or the run of plain text up to the next
        // backslash. The result is 0 only at the start of an escape.
        const std::size_t plain = text.starts_with("\\\\") ? 1 : std::min(text.find('\\'), text.size());
        if (plain > 0) {
            result += ToCodePoints(text.substr(0, plain));
            // The comparison adds 1 for a doubled backslash, so that both are skipped though one
            // was copied.
            text.remove_prefix(plain + text.starts_with("\\\\"));
            continue;
        }
        // An escape takes five bytes: the backslash and four hexadecimal digits.
        if (text.size() < 5)
            throw EServerError(Ora::InvalidHex);
        const std::string bytes = FromHex(text.substr(1, 4));
        const char32_t unit = static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]);
        // A low surrogate that follows a high one is merged into it: D83D and then DE00 give 10000
        // + F400 + 200 = 1F600, in hexadecimal. An unpaired unit is added as it is.
        if ((unit & SurrogateMask) == LowSurrogate && !result.empty()
            && (result.back() & SurrogateMask) == HighSurrogate)
            result.back() = 0x10000 + ((result.back() - HighSurrogate) << 10) + (unit - LowSurrogate);
        else
            result += unit;
        text.remove_prefix(5);
    }
    return FromCodePoints(result);
}

template <bool Greatest>
TValue Extreme(A a)
{
    // Compares the stored text byte by byte. The table uses this for dates too, so their text has
    // to sort in order of time.
    return *std::max_element(a.Values.begin(), a.Values.end(), [](const TValue& l, const TValue& r) {
        return Greatest ? l.Text < r.Text : r.Text < l.Text;
    });
}

// Serves conversions that leave the value alone and differ only in the result type that the table
// declares.
TValue Same(A a)
{
    return a[0];
}

TValue Characters(A a)
{
    return CharacterCount(a.Text(0));
}

// Gives the size of the encoded text, so a character of several bytes counts more than once here
// and once in Characters.
TValue Bytes(A a)
{
    return a.Text(0).size();
}

// A name may appear more than once with different argument letters, as LENGTH does to count
// characters of a text but bytes of a raw value. DBMS_LOB.SUBSTR reads its amount before its
// offset, so it swaps the two when it calls Substring.
const TFunction functions[] = {
    {"||", "T:T*", Concatenate, TFunction::AcceptsNull},
    {"CONCAT", "T:TT", Concatenate, TFunction::AcceptsNull},
    {"LIKE", "?:TTt", [](A a) -> TValue { return IsLike(a.Text(0), a.Text(1), a.Count() > 2 ? a[2].Text[0] : '\0'); }},
    {"UPPER", "T:T", [](A a) -> TValue { return Upper(a.Text(0)); }},
    {"LOWER", "T:T", [](A a) -> TValue { return Lower(a.Text(0)); }},
    {"INITCAP", "T:T", Initcap},
    {"NLS_INITCAP", "T:T", Initcap},
    {"LENGTH", "N:T", Characters},
    {"LENGTH", "N:R", Bytes},
    {"LENGTHB", "N:T", Bytes},
    {"SUBSTR", "T:TNn", [](A a) { return Substring(a.Text(0), a.Integer(1), a.Integer(2, INT32_MAX)); }},
    {"INSTR", "N:TTnn", Instr},
    {"TRIM", "T:Tt", Trim<true, true>},
    {"LTRIM", "T:Tt", Trim<true, false>},
    {"RTRIM", "T:Tt", Trim<false, true>},
    {"LPAD", "T:TNt", Pad<true>},
    {"RPAD", "T:TNt", Pad<false>},
    {"REPLACE", "T:TTt", Replace, TFunction::AcceptsNull},
    {"TRANSLATE", "T:TTT", Translate},
    {"CHR", "T:N",
     [](A a) -> TValue { return FromCodePoints(std::u32string(1, static_cast<char32_t>(a.Integer(0) & 0x1FFFFF))); }},
    {"ASCII", "N:T", [](A a) -> TValue { return static_cast<int>(ToCodePoints(a.Text(0))[0]); }},
    {"UNISTR", "U:T", Unistr},
    {"TO_NCHAR", "U:T", Same},
    {"GREATEST", "T:T*", Extreme<true>},
    {"LEAST", "T:T*", Extreme<false>},
    {"GREATEST", "1:D*", Extreme<true>},
    {"LEAST", "1:D*", Extreme<false>},
    {"ROWIDTOCHAR", "T:T", Same},
    {"CHARTOROWID", "I:T", Same},
    {"HEXTORAW", "R:T", [](A a) { return TValue::OfBytes(FromHex(a.Text(0))); }},
    {"RAWTOHEX", "T:A", [](A a) -> TValue { return ToHex(a.Text(0)); }},
    {"UTL_RAW.CAST_TO_RAW", "R:T", [](A a) { return TValue::OfBytes(a[0].Text); }},
    {"UTL_RAW.CAST_TO_VARCHAR2", "T:R", [](A a) -> TValue { return a[0].Text; }},
    {"EMPTY_CLOB", "C:", [](A) { return TValue::OfLob(DataType::Clob, {}); }},
    {"EMPTY_BLOB", "B:", [](A) { return TValue::OfLob(DataType::Blob, {}); }},
    {"BFILENAME", "L:TT", [](A a) -> TValue { return a[0].Text + "/" + a[1].Text; }},
    {"TO_CLOB", "C:T", Same},
    {"TO_NCLOB", "C:T", Same},
    {"TO_BLOB", "B:R", Same},
    {"DBMS_LOB.GETLENGTH", "N:T", Characters},
    {"DBMS_LOB.GETLENGTH", "N:R", Bytes},
    {"DBMS_LOB.SUBSTR", "T:Tnn", [](A a) { return Substring(a.Text(0), a.Integer(2, 1), a.Integer(1, INT16_MAX)); }},
    {"DBMS_LOB.SUBSTR", "R:Rnn", SubBytes},
    {"DBMS_LOB.INSTR", "N:TTnn", Instr},
};

} // namespace

} // namespace quillon::sandbox
