/*
 * Writes a script as a chain of size-limited zlib volumes and unpacks such a chain into one file.
 * Bytes written to the stream pass through writeData to TWriter, which converts them if asked,
 * compresses them and starts a new volume whenever the current one is full. Each volume is a
 * complete zlib stream of its own, so the reader inflates them one after another and appends the
 * results. The writer must be ended with Commit, or its last volume is not kept.
 */
#include "foundation/compressed_volumes.h"

#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/safe_thread.h"
#include "foundation/text.h"
#include "foundation/text_converter.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <array>

#define ZLIB_CONST
#include <zlib.h>

namespace quillon {
namespace {

constexpr qint64 HeaderSize = 9;
constexpr qint64 BlockSize = 64 * 1024;

// Number 0 is the file itself; later volumes are numbered from 1.
QString VolumeName(const QString& fileName, int number)
{
    return number == 0 ? fileName : ChangeFileExt(fileName, Format(".ZSQ%d", number));
}

/// An existing later volume, whatever the case of its extension; empty when there is none.
QString FindVolume(const QString& fileName, int number)
{
    // The spelling that VolumeName writes comes first, so a volume just written is found before
    // one in another case.
    for (const char* extension : {".ZSQ", ".zsq", ".Zsq", ".ZSq", ".ZsQ", ".zSQ", ".zSq", ".zsQ"})
        if (QString name = ChangeFileExt(fileName, Format("%s%d", extension, number)); QFile::exists(name))
            return name;
    return {};
}

int ZlibLevel(CompressionLevel level)
{
    constexpr std::array Levels{Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION};
    // The table follows the order of CompressionLevel; a value beyond its end counts as the
    // maximum.
    return Levels[std::min<std::size_t>(static_cast<std::size_t>(level), Levels.size() - 1)];
}

/// Runs deflate or inflate over a block and writes all that comes out. Answers the last status.
int Pump(z_stream& stream, int (*step)(z_streamp, int), int flush, QByteArrayView input, QIODevice& target)
{
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::array<char, BlockSize> output;
    int status = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = output.size();
        status = step(&stream, flush);
        WriteToStream(target, {output.data(), BlockSize - stream.avail_out});
    } while (status == Z_OK && stream.avail_out == 0);
    return status;
}

} // namespace

class TCompressedFileStream::TWriter {
public:
    TWriter(CompressionLevel level, qint64 volumeSize, QString fileName)
        : m_level(level), m_volumeSize(volumeSize), m_fileName(std::move(fileName))
    {
        // The file comes first: if opening it throws, the destructor does not run, and there is no
        // compressor state yet to free.
        StartVolume();
        if (deflateInit(&m_stream, ZlibLevel(level)) != Z_OK)
            throw std::bad_alloc();
    }

    ~TWriter() { deflateEnd(&m_stream); }

    void ConvertTo(TCharsetType charset)
    {
        m_decoder.emplace(ctUnicode);
        m_encoder.emplace(charset);
    }

    void Write(QByteArrayView bytes)
    {
        if (m_encoder)
            Compress(m_encoder->Encode(m_decoder->Decode(bytes, true), true));
        else
            Compress(bytes);
    }

    void Commit()
    {
        // There is no open file when the last bytes filled a volume exactly; no empty volume is
        // added then.
        if (m_file)
            EndVolume();
        // A reader would take them for the rest of this script.
        for (QString stale; !(stale = FindVolume(m_fileName, m_volumeCount)).isEmpty(); ++m_volumeCount)
            if (QFile file(stale); !file.remove())
                throw EFileError(Tr("Cannot delete \"%s\". %s", stale, file.errorString()));
    }

private:
    // Splits the bytes over volumes. Input is taken as if it would not shrink, then a flush shows
    // the true size and usually frees room for more. With a volume size of 100000, Room starts at
    // 99764; if those bytes compress to a file of 30000, it is 69832 again.
    void Compress(QByteArrayView bytes)
    {
        while (!bytes.isEmpty()) {
            if (!m_file)
                StartVolume();
            // At least one byte is taken, so that a volume size too small for header and trailer
            // cannot stall the loop.
            const qsizetype count = std::min<qint64>({bytes.size(), BlockSize, std::max<qint64>(Room(), 1)});
            Pump(m_stream, deflate, Z_NO_FLUSH, bytes.first(count), *m_file);
            m_unflushed += count;
            bytes = bytes.sliced(count);
            if (Room() <= 0) {
                // Only flushing tells how much of the volume the bytes so far really take.
                Pump(m_stream, deflate, Z_SYNC_FLUSH, {}, *m_file);
                m_flushedAt = m_file->pos();
                m_unflushed = 0;
                // Ends the volume instead of filling its last bytes in tiny steps, each of which
                // would cost a flush.
                if (Room() <= SmallestRoom)
                    EndVolume();
            }
        }
    }

    /// How many more bytes fit the volume even when they cannot be compressed.
    qint64 Room() const
    {
        constexpr qint64 Trailer = 32;
        constexpr qint64 GrowthDivisor = 512;
        // Without a limit the room never shrinks, so Compress neither flushes nor starts a second
        // volume.
        if (m_volumeSize <= 0)
            return BlockSize;
        const qint64 free = m_volumeSize - Trailer - m_flushedAt;
        return free - free / GrowthDivisor - m_unflushed;
    }

    void StartVolume()
    {
        // The count moves on at once, so it is always the number of the next volume, where Commit
        // begins to look for stale ones.
        m_file = std::make_unique<TSafeFile>(VolumeName(m_fileName, m_volumeCount++));
        QByteArray header(HeaderSize, 0);
        header.front() = static_cast<char>(m_level);
        header.back() = static_cast<char>(m_volumeSize & 0xFF);
        m_file->Write(header);
        m_flushedAt = HeaderSize;
    }

    void EndVolume()
    {
        // The end of the zlib stream has to be in the file before the file is committed.
        Pump(m_stream, deflate, Z_FINISH, {}, *m_file);
        m_file->Commit();
        m_file.reset();
        // Keeps the level and the memory of the compressor for the next volume.
        deflateReset(&m_stream);
    }

    static constexpr qint64 SmallestRoom = 64;

    CompressionLevel m_level;
    qint64 m_volumeSize;
    QString m_fileName;
    int m_volumeCount = 0;
    std::unique_ptr<TSafeFile> m_file;
    // zlib's state points back to this structure, so it must stay at its address after
    // deflateInit.
    z_stream m_stream{};
    qint64 m_flushedAt = 0; // the volume's size at the last flush
    qint64 m_unflushed = 0; // the bytes given to the compressor since then
    std::optional<TTextConverter> m_decoder;
    std::optional<TTextConverter> m_encoder;
};

bool IsCompressedScriptName(const QString& fileName)
{
    return SameText(ExtractFileExt(fileName), u".zsql");
}

TCompressedFileStream::TCompressedFileStream(CompressionLevel level, qint64 volumeSize, const QString& fileName)
    : m_writer(std::make_unique<TWriter>(level, volumeSize, fileName))
{
    setObjectName(fileName);
    open(QIODevice::WriteOnly);
}

// Defined here, where TWriter is a complete type, as the unique_ptr requires.
TCompressedFileStream::~TCompressedFileStream() = default;

void TCompressedFileStream::ConvertTo(TCharsetType charset)
{
    m_writer->ConvertTo(charset);
}

void TCompressedFileStream::Commit()
{
    if (m_failed)
        throw EFileError(errorString());
    close();
    m_writer->Commit();
}

qint64 TCompressedFileStream::readData(char* /*data*/, qint64 /*count*/)
{
    return -1;
}

// QIODevice reports errors by value, so an EError is turned into -1 and its message kept for
// Commit. After a failure nothing more is written, since the stream would have a gap.
qint64 TCompressedFileStream::writeData(const char* data, qint64 count)
{
    try {
        if (!m_failed)
            m_writer->Write({data, count});
    } catch (const EError& error) {
        m_failed = true;
        setErrorString(error.Message());
    }
    return m_failed ? -1 : count;
}

TDecompressor::TDecompressor(QString fileName, const TSafeThread* owner, QString tempFileName)
    : m_fileName(std::move(fileName)), m_owner(owner), m_tempFileName(std::move(tempFileName))
{
}

QString TDecompressor::Decompress()
{
    QString targetName = m_tempFileName.isEmpty() ? MakeTempFileName("zsq", ".tmp") : m_tempFileName;
    const auto target = OpenFileStream(targetName, QIODevice::WriteOnly | QIODevice::Unbuffered);
    // Removes the partial file when a volume throws, even if the caller chose its name.
    auto discard = qScopeGuard([&] { target->remove(); });
    CopyVolume(m_fileName, *target);
    QString volume;
    // The first missing number ends the chain.
    for (int number = 1; !(volume = FindVolume(m_fileName, number)).isEmpty(); ++number)
        CopyVolume(volume, *target);
    discard.dismiss();
    return targetName;
}

void TDecompressor::CopyVolume(const QString& volume, QIODevice& target)
{
    const auto source = OpenFileStream(volume);
    if (OnProgress)
        OnProgress(volume, source->size(), -1);
    // A volume with no more than a header adds nothing and is not an error.
    if (source->size() <= HeaderSize)
        return;
    source->seek(HeaderSize);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw std::bad_alloc();
    const auto release = qScopeGuard([&] { inflateEnd(&stream); });
    for (int status = Z_OK; status != Z_STREAM_END;) {
        if (m_owner)
            m_owner->CheckTerminated();
        const QByteArray block = ReadFromStream(*source, BlockSize);
        status = Pump(stream, inflate, Z_NO_FLUSH, block, target);
        // An empty block means that the file ended before its zlib stream did. Z_BUF_ERROR only
        // says that a step found nothing to do, and the next block may go on.
        if (block.isEmpty() || (status != Z_OK && status != Z_BUF_ERROR && status != Z_STREAM_END))
            throw EFileError(Tr("The compressed file \"%s\" is damaged or incomplete.", volume));
        if (OnProgress)
            OnProgress(volume, source->size(), source->pos());
    }
}

} // namespace quillon
