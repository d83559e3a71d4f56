#pragma once

#include "dataset/value.h"

#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace quillon {

using TRow = std::vector<TValue>;
using TRowId = qint32;

/// Rows packed into large blocks, at about the size of their text. A row keeps its id until Clear().
///
/// A store of a few rows at a time, each read soon and whole, may keep them unpacked instead: their values then stay
/// as they came, and Unpacked() hands them out without a copy.
class TRowStore {
public:
    explicit TRowStore(bool unpacked = false) : m_unpacked(unpacked) {}

    TRowId Add(std::span<const TValue> row);
    /// Where a source holds a text as UTF-8, it may hand its bytes on in texts and leave the value NULL; the row is
    /// then kept as though it had held the decoded text. In a column that has a decoder, texts holds the bytes of the
    /// source's own form instead, and the row is kept as though it had held what the decoder makes of them.
    TRowId Add(std::span<const TValue> row, std::span<const std::optional<QByteArrayView>> texts);
    /// Add(), taking the values of the row, which comes back with what is left of them.
    TRowId Take(TRow& row, std::span<const std::optional<QByteArrayView>> texts);
    /// The room of the old content is not reused.
    void Replace(TRowId id, std::span<const TValue> row);
    /// A store of unpacked rows keeps their room, and that of their texts, for as many rows to come. The decoders stay.
    void Clear();
    /// The decoders of the columns whose values a source hands on in its own form, by column; null for the others.
    /// A packed store keeps those bytes as they come and decodes them each time they are read.
    void SetDecoders(std::vector<TValueDecoder> decoders) { m_decoders = std::move(decoders); }

    TRowId Count() const { return static_cast<TRowId>(m_unpacked ? m_unpackedCount : m_rows.size()); }
    TValue Value(TRowId id, int column) const;
    TRow Row(TRowId id, int columnCount) const;
    /// Row() into a row whose values it replaces, keeping its room.
    void ReadRow(TRowId id, int columnCount, TRow& row) const;
    /// The values of a row of a store that keeps them unpacked, valid until Replace() or Clear(); else null.
    const TRow* Unpacked(TRowId id) const { return m_unpacked ? &m_unpackedRows[UnpackedIndex(id)] : nullptr; }

private:
    const char* Pack(std::span<const TValue> row, std::span<const std::optional<QByteArrayView>> texts = {});
    void Append(const TValue& value);
    void AppendText(QStringView text);
    void AppendUtf8(QByteArrayView text);
    void AppendSourced(TValueDecoder decoder, QByteArrayView bytes);
    TValueDecoder DecoderOf(size_t column) const { return column < m_decoders.size() ? m_decoders[column] : nullptr; }
    TValue Take(const char*& at, int column) const;
    size_t UnpackedIndex(TRowId id) const;

    bool m_unpacked;
    std::vector<TValueDecoder> m_decoders;
    /// The first m_unpackedCount are rows; the others keep their room, and hold only texts, as room for texts.
    std::deque<TRow> m_unpackedRows;
    size_t m_unpackedCount = 0;
    /// Some unpacked row holds a value other than a text that owns memory, which Clear() lets go.
    bool m_keepsOwners = false;
    std::vector<const char*> m_rows;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::span<char> m_free;
    /// Large objects and long values, which are shared rather than copied.
    std::vector<TValue> m_shared;
    /// The row being packed, in the first m_packed bytes.
    std::string m_scratch;
    size_t m_packed = 0;
};

} // namespace quillon
