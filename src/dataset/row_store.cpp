#include "dataset/row_store.h"

#include "platform/memory.h"

#include <QStringEncoder>

#include <cstring>

namespace quillon {
namespace {

// A value is a tag and, unless that says it all, a length and so many bytes. The tag takes the low four bits of its
// byte; a length under LongLength, as most are, the high four, and any other follows it. Sourced bytes are those of a
// source's own form, which the decoder of their column reads.
enum Tag : char { Null, False, True, Integer, Float, Decimal, Moment, Text, Bytes, Shared, Sourced };
constexpr quint8 TagBits = 0x0F;
constexpr int LengthShift = 4;
constexpr size_t LongLength = 0x0F;

constexpr size_t SmallestBlock = 1024;
constexpr size_t LargestBlock = 256 * 1024;
constexpr size_t PreparedBlock = 64 * 1024;
constexpr qsizetype LongestPackedValue = 4000;
constexpr qint64 NoOffset = 10'000;

/// Seven bits a byte, with the sign in the lowest. Answers the end of what it wrote.
char* PutNumber(char* at, qint64 number)
{
    quint64 bits = static_cast<quint64>(number) << 1 ^ static_cast<quint64>(number >> 63);
    for (; bits >= 0x80; bits >>= 7)
        *at++ = static_cast<char>(bits | 0x80);
    *at++ = static_cast<char>(bits);
    return at;
}

/// The few numbers of one value, written without a string of their own.
class TNumbers {
public:
    TNumbers(std::initializer_list<qint64> numbers)
    {
        for (const qint64 number : numbers)
            m_end = PutNumber(m_end, number);
    }

    operator std::string_view() const { return {m_bytes.data(), m_end}; }

private:
    static constexpr int MostBytesPerNumber = 10;
    std::array<char, 4 * MostBytesPerNumber> m_bytes;
    char* m_end = m_bytes.data();
};

qint64 TakeNumber(const char*& at)
{
    quint64 bits = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<quint8>(*at++);
        bits |= quint64(byte & 0x7F) << shift;
        if (byte < 0x80)
            return static_cast<qint64>(bits >> 1 ^ -(bits & 1));
    }
}

/// The row being packed: its bytes are the first `Used` of `Bytes`, which only grows.
struct TPacking {
    std::string& Bytes;
    size_t& Used;

    char* Room(size_t size)
    {
        if (Used + size > Bytes.size())
            Bytes.resize(std::max(Bytes.size() * 2, Used + size));
        return Bytes.data() + Used;
    }

    void Put(Tag tag)
    {
        *Room(1) = tag;
        ++Used;
    }

    void Put(Tag tag, std::string_view content, std::string_view more = {})
    {
        constexpr size_t MostHeadBytes = 11;
        char* at = Room(MostHeadBytes + content.size() + more.size());
        const size_t length = content.size() + more.size();
        *at++ = static_cast<char>(tag | std::min(length, LongLength) << LengthShift);
        if (length >= LongLength)
            at = PutNumber(at, static_cast<qint64>(length));
        at = std::copy(content.begin(), content.end(), at);
        at = std::copy(more.begin(), more.end(), at);
        Used = at - Bytes.data();
    }
};

/// As QByteArrayView::isValidUtf8(), which looks at each byte in turn: plain ASCII, which most texts are, is passed
/// over eight bytes at a time, and only what follows the first other byte is left to it.
bool IsValidUtf8(QByteArrayView text)
{
    constexpr quint64 HighBits = 0x8080'8080'8080'8080;
    const char* at = text.data();
    const char* const end = at + text.size();
    for (quint64 word = 0; end - at >= qsizetype(sizeof(word)); at += sizeof(word)) {
        std::memcpy(&word, at, sizeof(word));
        if (word & HighBits)
            break;
    }
    while (at < end && static_cast<quint8>(*at) < 0x80)
        ++at;
    return at == end || QByteArrayView(at, end).isValidUtf8();
}

/// U+FEFF in UTF-8, which a decoder takes for a byte order mark.
bool StartsWithMark(std::string_view bytes)
{
    return bytes.size() >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF';
}

std::pair<Tag, std::string_view> TakeTagged(const char*& at)
{
    const auto head = static_cast<quint8>(*at++);
    const auto tag = static_cast<Tag>(head & TagBits);
    const size_t shortLength = head >> LengthShift;
    const size_t size = tag < Integer ? 0 : shortLength < LongLength ? shortLength : TakeNumber(at);
    return {tag, {std::exchange(at, at + size), size}};
}

TTimestamp MomentIn(const char* at)
{
    TTimestamp moment(QDate::fromJulianDay(TakeNumber(at)));
    moment.Seconds = static_cast<qint32>(TakeNumber(at));
    moment.Nanoseconds = static_cast<qint32>(TakeNumber(at));
    if (const qint64 offset = TakeNumber(at) + NoOffset; offset != NoOffset)
        moment.OffsetMinutes = static_cast<qint16>(offset);
    return moment;
}

/// Widens valid UTF-8 into `units`, which has room for as many units as there are bytes, and answers the end of what
/// it wrote; null at the first byte that does not belong to a well-formed sequence.
char16_t* DecodeWellFormedUtf8(QByteArrayView bytes, char16_t* units)
{
    const auto* at = reinterpret_cast<const quint8*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        const quint8 lead = *at++;
        if (lead < 0x80) {
            *units++ = lead;
            continue;
        }
        // The range of the byte after the lead excludes overlong forms, surrogates and what lies beyond U+10FFFF.
        int following = 0;
        char32_t code = 0;
        quint8 lowest = 0x80, highest = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            code = lead & 0x0F;
            lowest = lead == 0xE0 ? 0xA0 : 0x80;
            highest = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            code = lead & 0x07;
            lowest = lead == 0xF0 ? 0x90 : 0x80;
            highest = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return nullptr;
        }
        if (end - at < following)
            return nullptr;
        for (int i = 0; i < following; ++i) {
            const quint8 next = *at++;
            if (next < (i == 0 ? lowest : 0x80) || next > (i == 0 ? highest : 0xBF))
                return nullptr;
            code = code << 6 | (next & 0x3F);
        }
        if (code > 0xFFFF) {
            *units++ = static_cast<char16_t>(QChar::highSurrogate(code));
            *units++ = static_cast<char16_t>(QChar::lowSurrogate(code));
        } else {
            *units++ = static_cast<char16_t>(code);
        }
    }
    return units;
}

/// Gives the value the text that QString::fromUtf8() makes of the bytes. A text that it holds and nobody else's is
/// written over where it is large enough: plain ASCII, which most texts are, is widened in one pass, other well-formed
/// text decoded there too, and the rest, or a leading U+FEFF that the decoding drops, left to fromUtf8().
void SetDecoded(TValue& value, QByteArrayView bytes)
{
    QString* room = value.GetIf<QString>();
    if (room && room->isDetached() && room->capacity() >= bytes.size()) {
        room->resize(bytes.size());
        auto* units = reinterpret_cast<char16_t*>(room->data());
        bool ascii = true;
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            const auto byte = static_cast<quint8>(bytes[at]);
            ascii &= byte < 0x80;
            units[at] = byte;
        }
        if (ascii)
            return;
        if (const char16_t* end =
                StartsWithMark({bytes.data(), size_t(bytes.size())}) ? nullptr : DecodeWellFormedUtf8(bytes, units)) {
            room->truncate(end - units);
            return;
        }
    }
    value.SetMade([&] { return QString::fromUtf8(bytes); });
}

} // namespace

void TRowStore::Clear()
{
    if (!m_unpacked) {
        auto decoders = std::move(m_decoders);
        *this = TRowStore();
        m_decoders = std::move(decoders);
        return;
    }
    // A text stays as room for a text of the rows to come, and a value that owns nothing may stay too; any other
    // value, such as a large object, goes now.
    for (size_t id = 0; m_keepsOwners && id < m_unpackedCount; ++id) {
        for (TValue& value : m_unpackedRows[id])
            if (!value.OwnsNothing() && !value.GetIf<QString>())
                value = TValue();
    }
    m_keepsOwners = false;
    m_unpackedCount = 0;
}

size_t TRowStore::UnpackedIndex(TRowId id) const
{
    if (id < 0 || size_t(id) >= m_unpackedCount)
        throw std::out_of_range("No such row");
    return id;
}

TRowId TRowStore::Add(std::span<const TValue> row)
{
    return Add(row, {});
}

TRowId TRowStore::Add(std::span<const TValue> row, std::span<const std::optional<QByteArrayView>> texts)
{
    if (!m_unpacked) {
        m_rows.push_back(Pack(row, texts));
        return Count() - 1;
    }
    TRow copy(row.begin(), row.end());
    return Take(copy, texts);
}

TRowId TRowStore::Take(TRow& row, std::span<const std::optional<QByteArrayView>> texts)
{
    if (!m_unpacked)
        return Add(row, texts);
    if (m_unpackedCount == m_unpackedRows.size())
        m_unpackedRows.emplace_back();
    // The row goes where a row that was cleared kept its values, which it overwrites: a text as the same text as one
    // that was packed and taken again, in the room of the text before it.
    TRow& kept = m_unpackedRows[m_unpackedCount++];
    kept.resize(row.size());
    for (size_t column = 0; column < row.size(); ++column) {
        TValue& value = kept[column];
        if (column >= texts.size() || !texts[column])
            value = std::move(row[column]);
        else if (const TValueDecoder decoder = DecoderOf(column))
            value.SetMade([&] { return decoder(*texts[column]); });
        else
            SetDecoded(value, *texts[column]);
        m_keepsOwners |= !value.OwnsNothing() && !value.GetIf<QString>();
    }
    return Count() - 1;
}

void TRowStore::Replace(TRowId id, std::span<const TValue> row)
{
    if (m_unpacked) {
        m_unpackedRows[UnpackedIndex(id)].assign(row.begin(), row.end());
        m_keepsOwners = true;
    } else {
        m_rows.at(id) = Pack(row);
    }
}

const char* TRowStore::Pack(std::span<const TValue> row, std::span<const std::optional<QByteArrayView>> texts)
{
    m_packed = 0;
    for (size_t column = 0; column < row.size(); ++column) {
        if (column >= texts.size() || !texts[column])
            Append(row[column]);
        else if (const TValueDecoder decoder = DecoderOf(column))
            AppendSourced(decoder, *texts[column]);
        else
            AppendUtf8(*texts[column]);
    }
    if (m_packed > m_free.size()) {
        const size_t size = std::max(m_packed, std::clamp(m_rows.size() * 64, SmallestBlock, LargestBlock));
        m_free = {m_blocks.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get(), size};
        // The rows to come fill a large block, whose pages are then better had all at once.
        if (size >= PreparedBlock)
            PrepareForWriting(m_free.data(), size);
    }
    std::copy_n(m_scratch.begin(), m_packed, m_free.begin());
    return std::exchange(m_free, m_free.subspan(m_packed)).data();
}

void TRowStore::Append(const TValue& value)
{
    TPacking packing{m_scratch, m_packed};
    const auto* text = value.GetIf<QString>();
    const auto* bytes = value.GetIf<QByteArray>();
    if (value.IsNull()) {
        packing.Put(Null);
    } else if (text && text->size() <= LongestPackedValue) {
        AppendText(*text);
    } else if (const auto* whole = value.GetIf<qint64>()) {
        packing.Put(Integer, TNumbers{*whole});
    } else if (const auto* decimal = value.GetIf<TDecimal>()) {
        packing.Put(Decimal, TNumbers{decimal->Exponent() * 2 + decimal->IsNegative()}, decimal->Digits());
    } else if (const auto* moment = value.GetIf<TTimestamp>()) {
        packing.Put(Moment, TNumbers{moment->Date.toJulianDay(), moment->Seconds, moment->Nanoseconds,
                                     moment->OffsetMinutes ? *moment->OffsetMinutes - NoOffset : 0});
    } else if (const auto* number = value.GetIf<double>()) {
        packing.Put(Float, {reinterpret_cast<const char*>(number), sizeof(double)});
    } else if (const auto* flag = value.GetIf<bool>()) {
        packing.Put(*flag ? True : False);
    } else if (bytes && bytes->size() <= LongestPackedValue) {
        packing.Put(Bytes, {bytes->constData(), size_t(bytes->size())});
    } else {
        packing.Put(Shared, TNumbers{std::ssize(m_shared)});
        m_shared.push_back(value);
    }
}

void TRowStore::AppendText(QStringView text)
{
    std::array<char, LongestPackedValue * 3> utf8;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    TPacking{m_scratch, m_packed}.Put(Text, {utf8.data(), encoder.appendToBuffer(utf8.data(), text)});
}

void TRowStore::AppendUtf8(QByteArrayView text)
{
    // Only bytes that decode and encode to themselves are kept as they come; a leading U+FEFF would be dropped as a
    // byte order mark by the decoding, and a long text is shared as a value.
    const std::string_view bytes(text.data(), size_t(text.size()));
    if (text.size() <= LongestPackedValue && !StartsWithMark(bytes) && IsValidUtf8(text))
        return TPacking{m_scratch, m_packed}.Put(Text, bytes);
    Append(QString::fromUtf8(text));
}

void TRowStore::AppendSourced(TValueDecoder decoder, QByteArrayView bytes)
{
    if (bytes.size() > LongestPackedValue)
        return Append(decoder(bytes));
    TPacking{m_scratch, m_packed}.Put(Sourced, {bytes.data(), size_t(bytes.size())});
}

TValue TRowStore::Take(const char*& at, int column) const
{
    const auto [tag, content] = TakeTagged(at);
    const char* inside = content.data();
    switch (tag) {
    case False:
    case True:
        return tag == True;
    case Integer:
        return TakeNumber(inside);
    case Float: {
        double number = 0;
        std::memcpy(&number, inside, sizeof(number));
        return number;
    }
    case Decimal: {
        const qint64 exponentAndSign = TakeNumber(inside);
        return TDecimal::FromDigits(exponentAndSign & 1, {inside, at}, static_cast<int>(exponentAndSign >> 1));
    }
    case Moment:
        return MomentIn(inside);
    case Text:
        // A decoder would take a leading U+FEFF for a byte order mark.
        if (StartsWithMark(content))
            return QString::fromUtf8(std::string(" ").append(content)).sliced(1);
        return QString::fromUtf8(inside, std::ssize(content));
    case Bytes:
        return QByteArray(inside, std::ssize(content));
    case Shared:
        return m_shared[TakeNumber(inside)];
    case Sourced:
        return m_decoders[column](QByteArrayView(inside, std::ssize(content)));
    default:
        return {};
    }
}

TValue TRowStore::Value(TRowId id, int column) const
{
    if (m_unpacked) {
        const TRow& row = m_unpackedRows[UnpackedIndex(id)];
        return column < std::ssize(row) ? row[column] : TValue();
    }
    const char* at = m_rows.at(id);
    for (int skipped = 0; skipped < column; ++skipped)
        TakeTagged(at);
    return Take(at, column);
}

TRow TRowStore::Row(TRowId id, int columnCount) const
{
    TRow row;
    ReadRow(id, columnCount, row);
    return row;
}

void TRowStore::ReadRow(TRowId id, int columnCount, TRow& row) const
{
    if (m_unpacked) {
        row = m_unpackedRows[UnpackedIndex(id)];
        row.resize(columnCount);
        return;
    }
    row.clear();
    row.reserve(columnCount);
    const char* at = m_rows.at(id);
    for (int column = 0; column < columnCount; ++column)
        row.push_back(Take(at, column));
}

} // namespace quillon
