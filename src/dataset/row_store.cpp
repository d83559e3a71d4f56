#include "dataset/row_store.h"

#include <QStringEncoder>

#include <cstring>

namespace quillon {
namespace {

// A value is a tag and, unless that says it all, a length and so many bytes.
enum Tag : char { Null, False, True, Integer, Float, Decimal, Moment, Text, Bytes, Shared };

constexpr size_t SmallestBlock = 1024;
constexpr size_t LargestBlock = 256 * 1024;
constexpr qsizetype LongestPackedValue = 4000;
constexpr qint64 NoOffset = 10'000;

/// Seven bits a byte, with the sign in the lowest.
void AppendNumber(std::string& out, qint64 number)
{
    quint64 bits = static_cast<quint64>(number) << 1 ^ static_cast<quint64>(number >> 63);
    for (; bits >= 0x80; bits >>= 7)
        out += static_cast<char>(bits | 0x80);
    out += static_cast<char>(bits);
}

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

void AppendTagged(std::string& out, Tag tag, std::string_view content)
{
    out += tag;
    AppendNumber(out, std::ssize(content));
    out += content;
}

std::string Numbers(std::initializer_list<qint64> numbers)
{
    std::string bytes;
    for (const qint64 number : numbers)
        AppendNumber(bytes, number);
    return bytes;
}

std::pair<Tag, std::string_view> TakeTagged(const char*& at)
{
    const auto tag = static_cast<Tag>(*at++);
    const size_t size = tag < Integer ? 0 : TakeNumber(at);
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

} // namespace

TRowId TRowStore::Add(std::span<const TValue> row)
{
    m_rows.push_back(Pack(row));
    return Count() - 1;
}

void TRowStore::Replace(TRowId id, std::span<const TValue> row)
{
    m_rows.at(id) = Pack(row);
}

const char* TRowStore::Pack(std::span<const TValue> row)
{
    m_scratch.clear();
    for (const TValue& value : row)
        Append(value);
    if (m_scratch.size() > m_free.size()) {
        const size_t size = std::max(m_scratch.size(), std::clamp(m_rows.size() * 64, SmallestBlock, LargestBlock));
        m_free = {m_blocks.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get(), size};
    }
    std::copy(m_scratch.begin(), m_scratch.end(), m_free.begin());
    return std::exchange(m_free, m_free.subspan(m_scratch.size())).data();
}

void TRowStore::Append(const TValue& value)
{
    const auto* text = value.GetIf<QString>();
    const auto* bytes = value.GetIf<QByteArray>();
    if (value.IsNull()) {
        m_scratch += Null;
    } else if (text && text->size() <= LongestPackedValue) {
        std::array<char, LongestPackedValue * 3> utf8;
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        AppendTagged(m_scratch, Text, {utf8.data(), encoder.appendToBuffer(utf8.data(), *text)});
    } else if (const auto* whole = value.GetIf<qint64>()) {
        AppendTagged(m_scratch, Integer, Numbers({*whole}));
    } else if (const auto* decimal = value.GetIf<TDecimal>()) {
        AppendTagged(m_scratch, Decimal,
                     Numbers({decimal->Exponent() * 2 + decimal->IsNegative()}).append(decimal->Digits()));
    } else if (const auto* moment = value.GetIf<TTimestamp>()) {
        AppendTagged(m_scratch, Moment,
                     Numbers({moment->Date.toJulianDay(), moment->Seconds, moment->Nanoseconds,
                              moment->OffsetMinutes ? *moment->OffsetMinutes - NoOffset : 0}));
    } else if (const auto* number = value.GetIf<double>()) {
        AppendTagged(m_scratch, Float, {reinterpret_cast<const char*>(number), sizeof(double)});
    } else if (const auto* flag = value.GetIf<bool>()) {
        m_scratch += *flag ? True : False;
    } else if (bytes && bytes->size() <= LongestPackedValue) {
        AppendTagged(m_scratch, Bytes, {bytes->constData(), size_t(bytes->size())});
    } else {
        AppendTagged(m_scratch, Shared, Numbers({std::ssize(m_shared)}));
        m_shared.push_back(value);
    }
}

TValue TRowStore::Take(const char*& at) const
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
        if (content.starts_with("\xEF\xBB\xBF"))
            return QString::fromUtf8(std::string(" ").append(content)).sliced(1);
        return QString::fromUtf8(inside, std::ssize(content));
    case Bytes:
        return QByteArray(inside, std::ssize(content));
    case Shared:
        return m_shared[TakeNumber(inside)];
    default:
        return {};
    }
}

TValue TRowStore::Value(TRowId id, int column) const
{
    const char* at = m_rows.at(id);
    while (column-- > 0)
        TakeTagged(at);
    return Take(at);
}

TRow TRowStore::Row(TRowId id, int columnCount) const
{
    TRow row;
    row.reserve(columnCount);
    for (const char* at = m_rows.at(id); columnCount-- > 0;)
        row.push_back(Take(at));
    return row;
}

} // namespace quillon
