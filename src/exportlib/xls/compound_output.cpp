/*
 * Builds a compound file through libgsf in a temporary file and then copies it to a device. The
 * constructor stacks three outputs, the file sink, the storage and its one stream, and Write
 * appends to the stream. SaveTo closes the stream and the storage, so it must come after the last
 * Write.
 */
#include "exportlib/xls/compound_output.h"

#include "exportlib/xls/gsf_writing.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QFile>
#include <mutex>

namespace quillon::xlsout {
namespace {

constexpr qint64 BlockSize = 256 * 1024;

GsfOutput* Output(const auto& owner)
{
    return static_cast<GsfOutput*>(owner.get());
}

} // namespace

void RequireWritten(bool succeeded)
{
    if (!succeeded)
        throw EFileError(Tr("Error writing output file"));
}

void TCompoundOutput::TRelease::operator()(void* output) const
{
    const TGsfWriting& gsf = Loaded<TGsfWriting>();
    // SaveTo closes two of the outputs itself; the check keeps them from being closed again here.
    if (!gsf.gsf_output_is_closed(static_cast<GsfOutput*>(output)))
        gsf.gsf_output_close(static_cast<GsfOutput*>(output));
    gsf.g_object_unref(output);
}

TCompoundOutput::TCompoundOutput(const char* streamName)
{
    const TGsfWriting& gsf = Loaded<TGsfWriting>();
    static std::once_flag prepared;
    std::call_once(prepared, gsf.gsf_init);
    RequireWritten(m_file != nullptr);
    // The last argument keeps libgsf from closing the file, which m_file owns and SaveTo still has
    // to read.
    m_sink.reset(gsf.gsf_output_stdio_new_FILE(streamName, m_file.get(), true));
    m_storage.reset(gsf.gsf_outfile_msole_new(Output(m_sink)));
    m_stream.reset(gsf.gsf_outfile_new_child(static_cast<GsfOutfile*>(m_storage.get()), streamName, false));
}

void TCompoundOutput::Write(const QByteArray& bytes)
{
    const TGsfWriting& gsf = Loaded<TGsfWriting>();
    RequireWritten(
        gsf.gsf_output_write(Output(m_stream), bytes.size(), reinterpret_cast<const guint8*>(bytes.constData())));
}

void TCompoundOutput::SaveTo(QIODevice& target)
{
    const TGsfWriting& gsf = Loaded<TGsfWriting>();
    // The stream is closed before the storage that contains it, since the storage completes its
    // directory on closing.
    RequireWritten(gsf.gsf_output_close(Output(m_stream)) && gsf.gsf_output_close(Output(m_storage)));
    // Flushing brings out write errors that buffering has held back.
    RequireWritten(std::fflush(m_file.get()) == 0 && !std::ferror(m_file.get()));
    QFile source;
    RequireWritten(source.open(m_file.get(), QIODevice::ReadOnly) && source.seek(0));
    for (QByteArray block; !(block = ReadFromStream(source, BlockSize)).isEmpty();)
        WriteToStream(target, block);
}

} // namespace quillon::xlsout
