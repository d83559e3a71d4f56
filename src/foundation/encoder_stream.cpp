#include "foundation/encoder_stream.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <algorithm>
#include <limits>

namespace quillon {
namespace {

constexpr qint64 BlockSize = 64 * 1024;
constexpr qint64 LongestMark = 4;
constexpr qint64 Everything = std::numeric_limits<qint64>::max();

} // namespace

TEncoderStream::TEncoderStream(QIODevice& source, TCharsetType charset) : m_source(source)
{
    source.seek(0);
    qsizetype markLength = 0;
    m_converter = TTextConverter::ForContent(charset, ReadFromStream(source, LongestMark), markLength);
    m_boundaries.push_back({markLength, 0});
}

qint64 TEncoderStream::Size()
{
    const std::scoped_lock lock(m_mutex);
    LoadBlockAt(Everything);
    return m_boundaries.back().Character;
}

bool TEncoderStream::AtEnd()
{
    if (OnContinue && !OnContinue())
        return true;
    const std::scoped_lock lock(m_mutex);
    return !LoadBlockAt(m_position);
}

QString TEncoderStream::ReadText(qint64 count)
{
    const qint64 wanted = count > 0 ? count : Everything;
    QString text;
    // The handlers run outside the lock: they may wait for a thread that reads too.
    while (text.size() < wanted && (!OnContinue || OnContinue())) {
        const std::optional<qint64> bytes = AppendFromBlock(m_position + text.size(), wanted - text.size(), text);
        if (!bytes)
            break;
        if (OnProgress)
            OnProgress(*bytes);
    }
    m_position += text.size();
    return text;
}

QString TEncoderStream::ReadTextAt(qint64 offset, qint64 count)
{
    QString text;
    while (text.size() < count && AppendFromBlock(offset + text.size(), count - text.size(), text)) {
    }
    return text;
}

std::optional<qint64> TEncoderStream::AppendFromBlock(qint64 offset, qint64 count, QString& text)
{
    const std::scoped_lock lock(m_mutex);
    if (!LoadBlockAt(offset))
        return std::nullopt;
    const QStringView rest = QStringView(m_block).sliced(offset - m_boundaries[*m_blockIndex].Character);
    text += rest.first(std::min<qint64>(count, rest.size()));
    return m_boundaries[*m_blockIndex + 1].Byte;
}

bool TEncoderStream::LoadBlockAt(qint64 offset)
{
    while (!m_indexed && m_boundaries.back().Character <= offset)
        LoadBlock(m_boundaries.size() - 1);
    if (offset < 0 || offset >= m_boundaries.back().Character)
        return false;
    const auto next = std::ranges::upper_bound(m_boundaries, offset, {}, &TBoundary::Character);
    const auto index = static_cast<std::size_t>(next - m_boundaries.begin() - 1);
    if (m_blockIndex != index)
        LoadBlock(index);
    return true;
}

void TEncoderStream::LoadBlock(std::size_t index)
{
    const TBoundary start = m_boundaries[index];
    m_blockIndex.reset();
    m_source.seek(start.Byte);
    const QByteArray bytes = ReadFromStream(m_source, BlockSize);
    const bool isLast = bytes.size() < BlockSize;
    m_block = m_converter->Decode(bytes, !isLast);
    // A character that the block cuts off is read again with the next one.
    const TBoundary end{start.Byte + bytes.size() - m_converter->DropPendingBytes(), start.Character + m_block.size()};
    if (index + 1 == m_boundaries.size()) {
        m_boundaries.push_back(end);
        m_indexed = isLast;
    } else if (m_boundaries[index + 1].Character != end.Character) {
        throw EFileError(Tr("The file has been changed while it was being read."));
    }
    m_blockIndex = index;
}

} // namespace quillon
