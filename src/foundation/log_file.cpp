/*
 * Writes text logs in two ways. A TLogFile keeps its file open and locked, and before each line
 * drops old lines from the front when the limit would be passed; its mutex covers the file and the
 * limit. AppendToLogFile opens, locks and closes the file for each text, and empties it when it
 * grows too large. Both open through OpenLogFile, which makes the folder and sets the permissions.
 */
#include "foundation/log_file.h"

#include "foundation/charsets.h"
#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>

namespace quillon {
namespace {

constexpr qint64 Kilobyte = 1024;
constexpr qint64 CopyBlockSize = 256 * Kilobyte;
// Trimming frees more than one line needs, so that the file is not rewritten for every line.
constexpr qint64 SlackDivisor = 64;
constexpr qint64 SmallestSlack = 128;

std::unique_ptr<QFile> OpenLog(const QString& fileName)
{
    return OpenLogFile(fileName, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

/// Moves the whole lines among the last bytes of a file to its front and cuts it there.
void KeepTail(QFile& file, qint64 bytes)
{
    // Starts one byte early: when the tail begins exactly at a line, the line break before it is
    // found at once and that line is kept whole.
    qint64 from = file.size() - bytes - 1;
    file.seek(from);
    from += file.read(CopyBlockSize).indexOf('\n') + 1;
    qint64 to = 0;
    // Reading stays ahead of writing by the bytes dropped, so no block overwrites what is still to
    // be copied. With 0 bytes to keep, the loop is skipped and the file ends up empty.
    for (QByteArray block; bytes > 0 && file.seek(from + to) && !(block = file.read(CopyBlockSize)).isEmpty();) {
        if (!file.seek(to) || file.write(block) != block.size())
            return;
        to += block.size();
    }
    file.resize(to);
}

void Append(const QString& fileName, const QString& text, const TAppendLogOptions& options)
{
    const auto file = OpenLog(fileName);
    // Several windows and instances may share one log. Closing the file releases the lock.
    ::flock(file->handle(), LOCK_EX);
    // Read under the lock and before any emptying. A file that is empty by the time of writing
    // takes its encoding from the options instead.
    bool unicode = file->read(2) == CharsetPreamble(ctUnicode);
    if (options.MaxSizeKB > 0 && (file->size() + text.size()) / Kilobyte >= options.MaxSizeKB)
        file->resize(0);
    file->seek(file->size());
    if (file->size() == 0) {
        unicode = options.Unicode;
        if (unicode)
            WriteCharsetPreamble(*file, ctUnicode);
    }
    WriteToStream(*file, WideToCharsetText(text, unicode ? ctUnicode : ctUndefined));
}

} // namespace

std::unique_ptr<QFile> OpenLogFile(const QString& fileName, QIODevice::OpenMode mode)
{
    const QString folder = ExtractFilePath(fileName);
    if (!folder.isEmpty() && !QFileInfo::exists(folder)) {
        ForceDirectories(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A new file is the user's from its creation on; one that was there becomes so.
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(mode, QFile::ReadOwner | QFile::WriteOwner))
        throw EFileError(Tr("Cannot open file \"%s\". %s", fileName, file->errorString()));
    ::fchmod(file->handle(), S_IRUSR | S_IWUSR);
    return file;
}

TLogFile::TLogFile(const QString& fileName, qint64 maxSize)
{
    SetFileName(fileName);
    SetMaxSize(maxSize);
}

TLogFile::~TLogFile() = default;

void TLogFile::SetFileName(const QString& fileName)
{
    const std::scoped_lock lock(m_mutex);
    if (m_file && m_file->fileName() == fileName)
        return;
    // The old file is closed, and its lock released, before the new one is tried. If that throws,
    // the log stays without a file and WriteLine does nothing.
    m_file.reset();
    if (fileName.isEmpty())
        return;
    auto file = OpenLog(fileName);
    // Only a lock held elsewhere is refused; when locking fails for another reason, the log is
    // used without a lock.
    if (::flock(file->handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw EFileError(Tr("The file \"%s\" is being used by another process.", fileName));
    m_file = std::move(file);
}

void TLogFile::SetMaxSize(qint64 bytes)
{
    const std::scoped_lock lock(m_mutex);
    // 1 becomes 1024 and 1025 becomes 2048; a negative size becomes 0, which is no limit.
    m_maxSize = (std::max<qint64>(bytes, 0) + Kilobyte - 1) / Kilobyte * Kilobyte;
    if (m_file)
        MakeRoom(0);
}

void TLogFile::WriteLine(const QString& text)
{
    const QByteArray line = WideToCharsetText(QString(text + CrLf), ctUndefined);
    const std::scoped_lock lock(m_mutex);
    if (!m_file)
        return;
    MakeRoom(line.size());
    // Trimming leaves the position elsewhere, so the end is sought anew for each line.
    m_file->seek(m_file->size());
    m_file->write(line);
}

void TLogFile::MakeRoom(qint64 bytes)
{
    if (m_maxSize == 0 || m_file->size() == 0 || m_file->size() + bytes <= m_maxSize)
        return;
    // For a limit of 102400 bytes the slack is 1600, so a line of 100 bytes leaves at most 100700
    // of the old ones. Below 8 KB the smallest slack applies.
    const qint64 slack = std::max(m_maxSize / SlackDivisor, SmallestSlack);
    KeepTail(*m_file, std::max<qint64>(m_maxSize - slack - bytes, 0));
}

void AppendToLogFile(const QString& fileName, const QString& text, const TAppendLogOptions& options)
{
    if (TrimText(fileName).isEmpty())
        return;
    try {
        Append(fileName, text, options);
    } catch (const EFileError&) {
        if (options.Reraise)
            throw;
    }
}

} // namespace quillon
