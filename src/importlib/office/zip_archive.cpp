/*
 * Lists the parts of a zip archive once, when it is opened, and later inflates single parts on
 * request. The constructor files the place of a part under a normalised key, and the lookups go
 * through KeyOf too, so both sides match. The reads share one archive handle with one current
 * part, so the receiver of the blocks must not read another part meanwhile. They also share one
 * expansion budget, and reading a part again spends from it again.
 */
#include "importlib/office/zip_archive.h"

#include "foundation/files.h"
#include "importlib/office/unzip_library.h"

#include <QDir>
#include <QFile>

namespace quillon {
namespace {

/// Tables of data shrink to about a twentieth.
constexpr int HighestCompression = 150;
constexpr int BlockSize = 128 * 1024;
// The array for a name has one byte more and starts zeroed, since a name that fills the buffer
// gets no terminator.
constexpr int LongestName = 1024;

/// Empty for a name that leads out of the package.
QString KeyOf(QString name)
{
    // Cleaning comes before the test, because it folds a/../b into b and so leaves .. only at the
    // front.
    name = QDir::cleanPath(name.replace(u'\\', u'/')).toLower();
    return name.startsWith(u'/') || name == ".." || name.startsWith("../") ? QString() : name;
}

const TUnzipLibrary& Unzip()
{
    return Loaded<TUnzipLibrary>();
}

} // namespace

TZipArchive::TZipArchive(const QString& fileName)
    : m_archive(Unzip().unzOpen64(QFile::encodeName(fileName).constData()), Unzip().unzClose),
      m_budget(GetFileSize64(fileName), HighestCompression)
{
    const TUnzipLibrary& unzip = Unzip();
    void* const archive = m_archive.get();
    int status = archive ? unzip.unzGoToFirstFile(archive) : UNZ_BADZIPFILE;
    while (status == UNZ_OK) {
        char name[LongestName + 1]{};
        unz64_file_pos place{};
        if (unzip.unzGetCurrentFileInfo64(archive, nullptr, name, LongestName, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzip.unzGetFilePos64(archive, &place) != UNZ_OK)
            break;
        if (const QString key = KeyOf(name); !key.isEmpty())
            m_parts.insert(key, {place.pos_in_zip_directory, place.num_of_file});
        status = unzip.unzGoToNextFile(archive);
    }
    // A failed open or a break out of the loop leaves another status, so a partial list is never
    // kept.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        throw EDamagedSource(Tr("It is not a zip archive, or the archive is damaged"));
}

bool TZipArchive::Contains(const QString& name) const
{
    return m_parts.contains(KeyOf(name));
}

QString TZipArchive::FindByPrefix(const QString& prefix) const
{
    const QString key = KeyOf(prefix);
    // The keys are sorted, so if one starts with the prefix, this finds it. The answer is the
    // lower-case key, not the spelling in the package.
    const auto found = m_parts.lowerBound(key);
    return !key.isEmpty() && found != m_parts.end() && found.key().startsWith(key) ? found.key() : QString();
}

QByteArray TZipArchive::Read(const QString& name)
{
    QByteArray content;
    Read(name, [&](QByteArrayView block) { content += block; });
    return content;
}

// Blocks go out before the part is checked as a whole, so a receiver may already hold data of a
// damaged part when the error comes.
void TZipArchive::Read(const QString& name, const std::function<void(QByteArrayView)>& take)
{
    const auto found = m_parts.constFind(KeyOf(name));
    if (found == m_parts.cend())
        throw EDamagedSource(Tr("The part %s is missing", name));

    const TUnzipLibrary& unzip = Unzip();
    void* const archive = m_archive.get();
    const unz64_file_pos place{found->Offset, found->Number};
    unz_file_info64 info{};
    bool isSound = unzip.unzGoToFilePos64(archive, &place) == UNZ_OK
                   && unzip.unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK
                   && unzip.unzOpenCurrentFile(archive) == UNZ_OK;
    QByteArray block(BlockSize, Qt::Uninitialized);
    quint64 total = 0;
    for (int count = 1; isSound && count > 0; total += count) {
        count = unzip.unzReadCurrentFile(archive, block.data(), BlockSize);
        isSound = count >= 0;
        if (count > 0) {
            m_budget.Spend(count);
            // The next block overwrites this buffer, so the receiver must copy what it keeps.
            take(QByteArrayView(block).first(count));
        }
    }
    // Closing compares the checksum, but only that of a part which was read to its declared end.
    if (!isSound || total != info.uncompressed_size || unzip.unzCloseCurrentFile(archive) != UNZ_OK)
        throw EDamagedSource(Tr("The part %s is damaged", name));
}

} // namespace quillon
