/*
 * Converts text to and from the bytes of one encoding by driving an ICU converter, with a faster
 * route for plain UTF-8. The constructors and factories turn a charset, code page, name or the
 * first bytes of some content into an open converter, which the object owns and closes. Decode and
 * Encode share ConvertAll, which feeds the input in steps and enlarges the output. The converter
 * remembers a cut-off character between calls, so the blocks of one content must come in order,
 * the last one without moreToCome.
 */
#include "foundation/text_converter.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unicode/ucnv.h>

namespace quillon {
namespace {

/// Room for what earlier blocks left in the converter.
constexpr qsizetype PendingRoom = 16;
/// The library counts in 32 bits.
constexpr qsizetype LargestStep = 1 << 28;

UConverter* Open(const QByteArray& name)
{
    // To the library an empty name is the default encoding, and a path is a converter file.
    if (name.isEmpty() || name.contains('/'))
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.constData(), &status);
    // Characters that a non-UTF encoding lacks come out as "?" instead of ICU's own substitute.
    // The UTF encodings can write every character and keep their setting.
    if (converter && !QByteArrayView(ucnv_getName(converter, &status)).startsWith("UTF"))
        ucnv_setSubstString(converter, u"?", 1, &status);
    return converter;
}

UConverter* OpenCharset(TCharsetType charset)
{
    const bool isSystem = charset == ctUndefined || charset == ctAscii;
    UConverter* converter = Open(GetCharsetEncodingName(isSystem ? GetWindowsDefaultCharset() : charset));
    if (!converter)
        throw EConvertError(GetLocalizedText("sEncNotAvailable", "Encoding is not available"));
    return converter;
}

/// Runs one direction of a converter over all of its input, enlarging the output until it fits.
template <typename Output, typename Unit, typename Source, typename Convert>
Output ConvertAll(const Source* source, qsizetype count, bool flush, Convert convert)
{
    static constexpr Source Nothing{};
    // An empty view may have a null pointer, which ICU refuses even when there is no input. The
    // call is still needed then, because a flush can bring out what an earlier block left.
    source = source ? source : &Nothing;
    const Source* const end = source + count;
    Output output;
    qsizetype written = 0;
    UErrorCode status = U_ZERO_ERROR;
    do {
        // With 100 units left, step is 100 and room 166. The largest step, 268435456, gives a room
        // of 402653200, which still fits in 32 bits.
        const qsizetype step = std::min<qsizetype>(end - source, LargestStep);
        const qsizetype room = step + step / 2 + PendingRoom;
        output.resize(written + room);
        Unit* const start = reinterpret_cast<Unit*>(output.data());
        Unit* target = start + written;
        status = U_ZERO_ERROR;
        // ICU moves target and source on as far as it got. After an overflow it keeps the surplus
        // in the converter, and the next turn fetches it even if step is then 0. The flush waits
        // for the last step, because a character may span two steps.
        convert(&target, target + room, &source, source + step, flush && source + step == end, &status);
        written = target - start;
    } while (status == U_BUFFER_OVERFLOW_ERROR || (U_SUCCESS(status) && source != end));
    if (U_FAILURE(status))
        throw EConvertError(Tr("The text cannot be converted: %s", u_errorName(status)));
    output.truncate(written);
    return output;
}

/// Well-formed UTF-8 has one decoding, which this finds without the library's work at every byte. Nothing for anything
/// else: a broken sequence, a character that the end cuts off, and a byte-order mark, which are left to the library.
std::optional<QString> DecodeWellFormedUtf8(QByteArrayView bytes)
{
    constexpr quint64 HighBits = 0x8080'8080'8080'8080;
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    // UTF-16 never needs more units than UTF-8 has bytes: sequences of 1, 2 or 3 bytes give one
    // unit, those of 4 give two. So out never runs ahead of in, and the wide stores below stay
    // within the text.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = in + bytes.size();
    while (in < end) {
#if defined(__SSE2__)
        if (end - in >= 16) {
            const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            // The mask gathers the top bit of each byte, so 0 means sixteen ASCII characters.
            // Interleaving them with zero bytes widens 0x41 to 0x0041.
            if (_mm_movemask_epi8(sixteen) == 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(sixteen, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(sixteen, zero));
                in += 16;
                out += 16;
                continue;
            }
        }
#endif
        if (quint64 eight = 0; end - in >= 8 && (std::memcpy(&eight, in, 8), !(eight & HighBits))) {
            out = std::copy(in, in + 8, out);
            in += 8;
            continue;
        }
        const uchar lead = *in;
        if (lead < 0x80) {
            *out++ = lead;
            ++in;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || end - in < length)
            return std::nullopt;
        // The mask keeps the payload of the lead byte. For E2 82 AC the length is 3 and the mask
        // 0x0F, so code grows from 0x2 to 0x82 and then to 0x20AC.
        char32_t code = lead & (0x7F >> length);
        for (int index = 1; index < length; ++index) {
            if ((in[index] & 0xC0) != 0x80)
                return std::nullopt;
            code = code << 6 | (in[index] & 0x3F);
        }
        // Least turns down a value written in more bytes than it needs, such as E0 80 80 for 0.
        // U+FEFF is turned down wherever it stands, not just at the start.
        if (code < Least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF || code == 0xFEFF)
            return std::nullopt;
        if (QChar::requiresSurrogates(code)) {
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
        } else {
            *out++ = static_cast<char16_t>(code);
        }
        in += length;
    }
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return text;
}

} // namespace

TTextConverter::TTextConverter(UConverter* converter)
    : m_converter(converter, ucnv_close), m_isUtf8(ucnv_getType(converter) == UCNV_UTF8)
{
}

TTextConverter::TTextConverter(TCharsetType charset) : TTextConverter(OpenCharset(charset)) {}

std::optional<TTextConverter> TTextConverter::ForCodePage(int codePage)
{
    const QByteArray number = QByteArray::number(codePage);
    // The first name that opens wins. For 1252 the later candidates are "windows-1252" and
    // "cp1252". An empty name is passed over, because Open refuses it.
    for (const QByteArray& name : std::initializer_list<QByteArray>{
             GetCharsetEncodingName(FindCharsetByCodePage(codePage)), "windows-" + number, "cp" + number})
        if (auto converter = ForName(name))
            return converter;
    return std::nullopt;
}

std::optional<TTextConverter> TTextConverter::ForName(const QByteArray& name)
{
    UConverter* converter = Open(name);
    return converter ? std::optional(TTextConverter(converter)) : std::nullopt;
}

TTextConverter TTextConverter::ForContent(TCharsetType charset, QByteArrayView start, qsizetype& markLength)
{
    if ((charset == ctUnicode || charset == ctUtf16) && start.startsWith("\xFE\xFF")) {
        markLength = 2;
        return TTextConverter(Open("UTF-16BE"));
    }
    TTextConverter converter(charset);
    // The converter itself tells how its encoding writes the mark; in UTF-8 that is EF BB BF, so
    // markLength becomes 3. An encoding without U+FEFF yields the single byte "?", and the test
    // for more than one byte keeps content that starts with a question mark from losing it.
    const QByteArray mark = converter.Encode(u"\uFEFF");
    markLength = mark.size() > 1 && start.startsWith(mark) ? mark.size() : 0;
    return converter;
}

QString TTextConverter::Decode(QByteArrayView bytes, bool moreToCome)
{
    // The library's result is the same, as long as it holds no bytes of a character from an earlier block.
    UErrorCode pendingStatus = U_ZERO_ERROR;
    if (m_isUtf8 && ucnv_toUCountPending(m_converter.get(), &pendingStatus) == 0) {
        if (std::optional<QString> text = DecodeWellFormedUtf8(bytes))
            return *std::move(text);
    }
    return ConvertAll<QString, UChar>(
        bytes.data(), bytes.size(), !moreToCome,
        [this](auto target, auto targetEnd, auto source, auto sourceEnd, bool flush, UErrorCode* status) {
            ucnv_toUnicode(m_converter.get(), target, targetEnd, source, sourceEnd, nullptr, flush, status);
        });
}

QByteArray TTextConverter::Encode(QStringView text, bool moreToCome)
{
    return ConvertAll<QByteArray, char>(
        text.utf16(), text.size(), !moreToCome,
        [this](auto target, auto targetEnd, auto source, auto sourceEnd, bool flush, UErrorCode* status) {
            ucnv_fromUnicode(m_converter.get(), target, targetEnd, source, sourceEnd, nullptr, flush, status);
        });
}

int TTextConverter::DropPendingBytes()
{
    UErrorCode status = U_ZERO_ERROR;
    // The count is read before the reset, which clears it. ICU answers a failure with a negative
    // number, which becomes 0 here.
    const int pending = ucnv_toUCountPending(m_converter.get(), &status);
    ucnv_resetToUnicode(m_converter.get());
    return std::max(pending, 0);
}

QByteArray CanonicalEncodingName(const char* name)
{
    // Alias 0 is the converter's main name, so "latin1" and "ISO-8859-1" give the same result. For
    // an unknown name ICU returns null, which becomes an empty array. The name itself must not be
    // null.
    UErrorCode status = U_ZERO_ERROR;
    return *name ? ucnv_getAlias(name, 0, &status) : "";
}

} // namespace quillon
