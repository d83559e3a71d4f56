#include "foundation/files.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quillon {
namespace {

std::atomic<bool> g_faultInstalled{false};
std::mutex g_faultMutex;
WriteFaultHook g_fault;

/// How many of the bytes at `offset` of `target` may be written now; when fewer, `reason` is why the rest fails, or 0
/// when it is to be asked for again.
qint64 WriteAllowance(const QString& target, qint64 offset, qint64 length, int& reason)
{
    reason = 0;
    if (!g_faultInstalled.load(std::memory_order_acquire))
        return length;
    WriteFaultHook hook;
    {
        const std::lock_guard lock(g_faultMutex);
        hook = g_fault;
    }
    if (!hook)
        return length;
    const qint64 allowed = std::clamp<qint64>(hook(target, offset, length, reason), 0, length);
    if (allowed == 0 && reason == 0)
        reason = EIO;
    return allowed;
}

/// Why a write to the open file `fd` failed. A write that the system cuts short sets no errno, and the file device
/// then tells "Unknown error", so the two usual causes are looked for.
int ReasonOfFailedWrite(int fd, int observed)
{
    if (observed != 0 && observed != EINTR)
        return observed;
    rlimit limit{};
    struct stat info {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && ::fstat(fd, &info) == 0
        && static_cast<rlim_t>(info.st_size) >= limit.rlim_cur)
        return EFBIG;
    struct statvfs space {};
    if (::fstatvfs(fd, &space) == 0 && space.f_bavail == 0)
        return ENOSPC;
    return 0;
}

QString WriteFailureText(int reason)
{
    return reason != 0 ? GetSystemErrorMessage(reason) : Tr("Only a part of the content could be written.");
}

QString NameOf(const QIODevice& stream)
{
    const auto* file = qobject_cast<const QFileDevice*>(&stream);
    return file ? file->fileName() : stream.objectName();
}

[[noreturn]] void FailToWrite(const QIODevice& stream)
{
    throw EFileError(Tr("Cannot write to file \"%s\". %s", NameOf(stream), stream.errorString()));
}

void Delete(const QString& path, bool isFolder)
{
    const bool deleted = isFolder ? QDir().rmdir(path) : QFile::remove(path);
    const int reason = errno;
    if (!deleted)
        throw EFileError(Tr("Cannot delete \"%s\". %s", path, GetSystemErrorMessage(reason)));
}

/// The copy of a file that is kept while the file is written over in place.
QString StagingFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/quillon/saving";
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

/// Where the new content is written first: beside the target, or, where its folder takes no new file but the target
/// may be written, in a folder of the user's.
QString StagingNameFor(const QString& fileName)
{
    const QFileInfo target(fileName);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    if (!target.exists() || ::access(folder.constData(), W_OK | X_OK) == 0 || !target.isWritable())
        return fileName;
    return StagingFolder() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + u'-' + target.fileName();
}

/// Copies the content over an unbuffered file from its start, through the fault hook of the tests.
void CopyOver(QIODevice& from, QFile& to, const QString& target)
{
    constexpr qint64 BlockSize = 1 << 20;
    qint64 offset = 0;
    while (!from.atEnd()) {
        const QByteArray block = from.read(BlockSize);
        if (block.isEmpty() && from.bytesAvailable() <= 0 && !from.atEnd())
            throw EFileError(Tr("Cannot read file \"%s\". %s", NameOf(from), from.errorString()));
        for (qint64 done = 0; done < block.size();) {
            const qint64 remaining = block.size() - done;
            int reason = 0;
            const qint64 allowed = WriteAllowance(target, offset, remaining, reason);
            errno = 0;
            const qint64 written = allowed > 0 ? to.write(block.constData() + done, allowed) : 0;
            const int observed = errno;
            if (written > 0) {
                done += written;
                offset += written;
            }
            if (written != allowed)
                reason = ReasonOfFailedWrite(to.handle(), observed);
            if (written != allowed || (allowed < remaining && reason != 0))
                throw EFileError(Tr("Cannot write to file \"%s\". %s", target, WriteFailureText(reason)));
        }
    }
}

} // namespace

void WriteOverInPlace(const QString& fileName, QIODevice& content)
{
    const QString backup = StagingFolder() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".old";
    if (!QFile::copy(fileName, backup))
        throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName,
                            Tr("Its folder takes no new file, and its old content could not be set aside.")));
    auto removeBackup = qScopeGuard([&] { QFile::remove(backup); });
    QFile target(fileName);
    bool touched = false;
    const auto writeOver = [&](QIODevice& from) {
        if (!target.isOpen() && !target.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName, target.errorString()));
        from.seek(0);
        target.seek(0);
        touched = true;
        CopyOver(from, target, fileName);
        errno = 0;
        if (!target.resize(target.pos()) || ::fsync(target.handle()) != 0)
            throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName,
                                GetSystemErrorMessage(ReasonOfFailedWrite(target.handle(), errno))));
    };
    try {
        writeOver(content);
    } catch (const EFileError& error) {
        // A file that could not even be opened still holds what it held.
        if (!touched)
            throw;
        QFile old(backup);
        try {
            if (!old.open(QIODevice::ReadOnly))
                throw EFileError(old.errorString());
            writeOver(old);
        } catch (const EFileError&) {
            removeBackup.dismiss();
            throw EFileError(error.Message() + u' ' + Tr("Its old content is kept in \"%s\".", backup));
        }
        throw EFileError(error.Message() + u' ' + Tr("The file keeps its old content."));
    }
}

TSafeFile::TSafeFile(const QString& fileName) : QSaveFile(StagingNameFor(fileName)), m_target(fileName)
{
    // The rename would put an ordinary file in the place of a device or a pipe.
    if (const QFileInfo target(fileName); target.exists() && !target.isFile())
        throw EFileError(Tr("Cannot create file \"%s\". %s", fileName, Tr("It is not an ordinary file.")));
    if (!open(QIODevice::WriteOnly))
        throw EFileError(Tr("Cannot create file \"%s\". %s", fileName, errorString()));
}

QString TSafeFile::fileName() const
{
    return m_target;
}

bool TSafeFile::IsStaged() const
{
    return QSaveFile::fileName() != m_target;
}

void TSafeFile::Write(QByteArrayView bytes)
{
    WriteToStream(*this, bytes);
}

qint64 TSafeFile::writeData(const char* data, qint64 length)
{
    // A short write sets no error, and commit() would then put the truncated file in place.
    if (m_failed)
        return -1;
    qint64 done = 0;
    while (done < length) {
        const qint64 remaining = length - done;
        int reason = 0;
        const qint64 allowed = WriteAllowance(m_target, m_offset, remaining, reason);
        errno = 0;
        const qint64 written = allowed > 0 ? QSaveFile::writeData(data + done, allowed) : 0;
        const int observed = errno;
        if (written > 0) {
            done += written;
            m_offset += written;
        }
        if (written != allowed) {
            Failed(ReasonOfFailedWrite(handle(), observed));
            break;
        }
        if (allowed < remaining && reason != 0) {
            Failed(reason);
            break;
        }
    }
    return done > 0 || length == 0 ? done : -1;
}

bool TSafeFile::Flush()
{
    errno = 0;
    if (flush())
        return true;
    Failed(ReasonOfFailedWrite(handle(), errno));
    return false;
}

void TSafeFile::Failed(int reason)
{
    if (!m_failed)
        setErrorString(WriteFailureText(reason));
    m_failed = true;
}

void TSafeFile::Commit()
{
    // commit() alone would put the file in place although its last buffer could not be written.
    const bool failed = m_failed || error() != QFileDevice::NoError || !isOpen() || !Flush();
    const QString reason = errorString();
    if (failed)
        cancelWriting();
    if (failed || !commit()) {
        m_failed = true;
        if (IsStaged())
            QFile::remove(QSaveFile::fileName());
        throw EFileError(Tr("Cannot write to file \"%s\". %s", m_target, failed ? reason : errorString()));
    }
    if (!IsStaged())
        return;
    QFile staged(QSaveFile::fileName());
    const auto removeStaged = qScopeGuard([&] { staged.remove(); });
    if (!staged.open(QIODevice::ReadOnly))
        throw EFileError(Tr("Cannot read file \"%s\". %s", staged.fileName(), staged.errorString()));
    try {
        WriteOverInPlace(m_target, staged);
    } catch (const EFileError&) {
        m_failed = true;
        throw;
    }
}

void WriteFileSafely(const QString& fileName, QByteArrayView content)
{
    TSafeFile file(fileName);
    file.Write(content);
    file.Commit();
}

std::unique_ptr<QFile> OpenFileStream(const QString& fileName, QIODevice::OpenMode mode)
{
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(mode))
        throw EFileError(Tr("Cannot open file \"%s\". %s", fileName, file->errorString()));
    return file;
}

QByteArray ReadFileBytes(const QString& fileName)
{
    const auto file = OpenFileStream(fileName);
    QByteArray content = file->readAll();
    if (file->error() != QFileDevice::NoError)
        throw EFileError(Tr("Cannot read file \"%s\". %s", fileName, file->errorString()));
    return content;
}

void WriteToStream(QIODevice& stream, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    errno = 0;
    if (stream.write(bytes.data(), bytes.size()) == bytes.size())
        return;
    const int observed = errno;
    // A safe file tells its own reason; of another file, a write cut short tells none.
    const auto* file = dynamic_cast<const QFileDevice*>(&stream);
    if (!file || dynamic_cast<const TSafeFile*>(&stream) || file->handle() < 0)
        FailToWrite(stream);
    throw EFileError(Tr("Cannot write to file \"%s\". %s", file->fileName(),
                        WriteFailureText(ReasonOfFailedWrite(file->handle(), observed))));
}

QByteArray ReadFromStream(QIODevice& stream, qint64 count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    const qint64 read = stream.read(bytes.data(), count);
    if (read < 0)
        throw EFileError(Tr("Cannot read file \"%s\". %s", NameOf(stream), stream.errorString()));
    bytes.truncate(read);
    return bytes;
}

void ForceDirectories(const QString& folder)
{
    if (folder.isEmpty() || QDir().mkpath(folder))
        return;
    const int reason = errno;
    throw EFileError(Tr("Cannot create folder \"%s\". %s", folder, GetSystemErrorMessage(reason)));
}

bool DeleteFolderContents(const QString& folder, bool removeFolder)
{
    // To QDir an empty name is the current folder.
    const QDir directory(folder);
    if (folder.isEmpty() || !directory.exists())
        return false;
    bool emptied = true;
    for (const QFileInfo& entry :
         directory.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.fileName().startsWith(u'.'))
            emptied = false;
        else if (entry.isDir() && !entry.isSymLink())
            emptied = DeleteFolderContents(entry.filePath(), true) && emptied;
        else
            Delete(entry.filePath(), false);
    }
    if (emptied && removeFolder)
        Delete(directory.absolutePath(), true);
    return emptied;
}

QStringList FindFiles(const QString& mask, QDir::Filters filters)
{
    const QFileInfo parts(mask);
    const QString names = parts.fileName() == u"*.*" ? QStringLiteral("*") : parts.fileName();
    return parts.dir().entryList({names}, filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

void FillListWithFiles(QStringList& list, const QString& mask, QDir::Filters filters)
{
    if (QStringList found = FindFiles(mask, filters); !found.isEmpty())
        list = std::move(found);
}

qint64 GetFileSize64(const QString& fileName)
{
    const QFileInfo file(fileName);
    return file.isFile() ? file.size() : -1;
}

QString GetSystemErrorMessage(int code)
{
    // The system's own text, "File too large", says nothing of the limit that a process may be given.
    if (code == EFBIG)
        return Tr("The file is larger than this process may write.");
    const char* text = strerrordesc_np(code);
    return text ? QString::fromUtf8(text) : Tr("Unknown error!");
}

void SetWriteFaultHook(WriteFaultHook hook)
{
    const std::lock_guard lock(g_faultMutex);
    g_faultInstalled.store(static_cast<bool>(hook), std::memory_order_release);
    g_fault = std::move(hook);
}

} // namespace quillon
