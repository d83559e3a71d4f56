/*
 * Recognises a compound file by its first bytes and extracts one of its streams through libgsf.
 * The library is initialised once, before its first use, and the objects it returns are released
 * by Owned. Its memory input refers to the caller's content without copying it, but the bytes
 * returned are a copy that does not depend on it.
 */
#include "importlib/xls/compound_file.h"

#include "importlib/xls/biff_record.h"
#include "importlib/xls/gsf_reading.h"

#include <memory>
#include <mutex>

namespace quillon::biff {
namespace {

template <class T>
auto Owned(T* object)
{
    // The object may be null; unique_ptr does not call its deleter then.
    return std::unique_ptr<T, void (*)(gpointer)>(object, Loaded<TGsfReading>().g_object_unref);
}

} // namespace

bool IsCompoundFile(const QByteArray& content)
{
    return content.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

std::optional<QByteArray> ReadCompoundStream(const QByteArray& content, const QByteArray& name)
{
    const TGsfReading& gsf = Loaded<TGsfReading>();
    static std::once_flag prepared;
    std::call_once(prepared, gsf.gsf_init);

    const auto file =
        Owned(gsf.gsf_input_memory_new(reinterpret_cast<const guint8*>(content.data()), content.size(), false));
    const auto storage = Owned(gsf.gsf_infile_msole_new(file.get(), nullptr));
    if (!storage)
        ThrowInvalidFile();
    for (int index = 0; index < gsf.gsf_infile_num_children(storage.get()); ++index) {
        if (QByteArrayView(name).compare(gsf.gsf_infile_name_by_index(storage.get(), index), Qt::CaseInsensitive) != 0)
            continue;
        const auto stream = Owned(gsf.gsf_infile_child_by_index(storage.get(), index));
        const qint64 size = stream ? gsf.gsf_input_size(stream.get()) : 0;
        // An empty stream counts as damage, and a size beyond that of the whole file is refused
        // before memory is reserved for it.
        if (size <= 0 || size > content.size())
            ThrowInvalidFile();
        QByteArray bytes(size, Qt::Uninitialized);
        if (!gsf.gsf_input_read(stream.get(), size, reinterpret_cast<guint8*>(bytes.data())))
            ThrowInvalidFile();
        return bytes;
    }
    return std::nullopt;
}

} // namespace quillon::biff
