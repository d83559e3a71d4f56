#pragma once

#include "dataset/value.h"

#include <optional>
#include <span>
#include <vector>

namespace quillon {

using TRow = std::vector<TValue>;
using TRowId = qint32;

/// Rows packed into large blocks, at about the size of their text. A row keeps its id until Clear().
class TRowStore {
public:
    TRowId Add(std::span<const TValue> row);
    /// Where a source holds a text as UTF-8, it may hand its bytes on in texts and leave the value NULL; the row is
    /// then kept as though it had held the decoded text.
    TRowId Add(std::span<const TValue> row, std::span<const std::optional<QByteArrayView>> texts);
    /// The room of the old content is not reused.
    void Replace(TRowId id, std::span<const TValue> row);
    void Clear() { *this = {}; }

    TRowId Count() const { return static_cast<TRowId>(m_rows.size()); }
    TValue Value(TRowId id, int column) const;
    TRow Row(TRowId id, int columnCount) const;

private:
    const char* Pack(std::span<const TValue> row, std::span<const std::optional<QByteArrayView>> texts = {});
    void Append(const TValue& value);
    void AppendText(QStringView text);
    void AppendUtf8(QByteArrayView text);
    TValue Take(const char*& at) const;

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
