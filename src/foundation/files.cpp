#include "foundation/files.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

/// Writes the content over an open file from its start, cuts the file after it and puts it on disk.
void WriteOver(QIODevice& from, QFile& target, const QString& fileName)
{
    from.seek(0);
    target.seek(0);
    CopyOver(from, target, fileName);
    errno = 0;
    if (!target.resize(target.pos()) || ::fsync(target.handle()) != 0)
        throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName,
                            GetSystemErrorMessage(ReasonOfFailedWrite(target.handle(), errno))));
}

/// The old content of a file that is written over in place is set aside as "<id>.old" in the staging folder, and
/// "<id>.target" names the file. The writer holds a lock on the latter until the write is over: one that nobody holds
/// tells of a write that was cut short by a kill or a crash, whose old content is to be put back.
constexpr QLatin1StringView SetAsideSuffix(".old");
constexpr QLatin1StringView JournalSuffix(".target");

/// The name under which a file is recorded: its real path, so that any of its names finds it.
QString RecordedName(const QString& fileName)
{
    const QFileInfo file(fileName);
    const QString real = file.canonicalFilePath();
    return real.isEmpty() ? file.absoluteFilePath() : real;
}

bool SyncFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0;
}

/// The record of a write over a file, from before the file is touched until it is whole again.
class TWriteRecord {
public:
    /// Sets the file's old content aside; throws, with the file untouched, when that fails.
    explicit TWriteRecord(const QString& fileName)
        : m_base(StagingFolder() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        const QString setAside = m_base + SetAsideSuffix;
        if (!QFile::copy(fileName, setAside) || !SyncFile(setAside)) {
            QFile::remove(setAside);
            throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName,
                                Tr("Its folder takes no new file, and its old content could not be set aside.")));
        }
        const QByteArray name = QFile::encodeName(RecordedName(fileName));
        m_journal = ::open(QFile::encodeName(m_base + JournalSuffix).constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_journal < 0 || ::flock(m_journal, LOCK_EX) != 0
            || ::write(m_journal, name.constData(), name.size()) != name.size() || ::fsync(m_journal) != 0) {
            const int reason = errno;
            Remove(true);
            throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName,
                                Tr("Its old content could not be set aside: %s", GetSystemErrorMessage(reason))));
        }
    }
    ~TWriteRecord() { Remove(!m_keepSetAside); }
    Q_DISABLE_COPY_MOVE(TWriteRecord)

    QString SetAsideName() const { return m_base + SetAsideSuffix; }
    /// The old content stays where it is, and the user is told of it; it is not put back later.
    void KeepSetAside() { m_keepSetAside = true; }

private:
    void Remove(bool setAsideToo)
    {
        // The record goes first: the old content is not to be put back once it may be gone.
        QFile::remove(m_base + JournalSuffix);
        if (m_journal >= 0)
            ::close(std::exchange(m_journal, -1));
        if (setAsideToo)
            QFile::remove(m_base + SetAsideSuffix);
    }

    const QString m_base;
    int m_journal = -1;
    bool m_keepSetAside = false;
};

} // namespace

QStringList UndoInterruptedWrites(const QString& fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/quillon/saving";
    const QString only = fileName.isEmpty() ? QString() : RecordedName(fileName);
    QStringList notices;
    for (const QString& entry : QDir(folder).entryList({u'*' + JournalSuffix}, QDir::Files | QDir::Hidden)) {
        const QString base = folder + u'/' + entry.chopped(JournalSuffix.size());
        const int journal = ::open(QFile::encodeName(base + JournalSuffix).constData(), O_RDONLY | O_CLOEXEC);
        if (journal < 0)
            continue;
        const auto closeJournal = qScopeGuard([journal] { ::close(journal); });
        // A write that goes on holds its record; one that ended in the meantime has removed it.
        struct stat state {};
        if (::flock(journal, LOCK_EX | LOCK_NB) != 0 || ::fstat(journal, &state) != 0 || state.st_nlink == 0)
            continue;
        QFile record;
        if (!record.open(journal, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            continue;
        const QString target = QFile::decodeName(record.readAll());
        const QString setAside = base + SetAsideSuffix;
        // The file is touched only once its name is on disk: a record without one tells of a file that never was.
        if (target.isEmpty()) {
            QFile::remove(base + JournalSuffix);
            QFile::remove(setAside);
            continue;
        }
        if (!only.isEmpty() && target != only)
            continue;
        const auto removeRecord = qScopeGuard([&] { QFile::remove(base + JournalSuffix); });
        QFile old(setAside);
        if (!old.exists())
            continue;
        try {
            QFile file(target);
            if (!old.open(QIODevice::ReadOnly))
                throw EFileError(Tr("Cannot read file \"%s\". %s", setAside, old.errorString()));
            if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
                throw EFileError(Tr("Cannot write to file \"%s\". %s", target, file.errorString()));
            WriteOver(old, file, target);
            old.remove();
            notices.append(
                Tr("The writing of \"%s\" was cut short; the file has been given back its old content.", target));
        } catch (const EFileError& error) {
            notices.append(Tr("The writing of \"%s\" was cut short, and its old content could not be put back. %s "
                              "The old content is kept in \"%s\".",
                              target, error.Message(), setAside));
        }
    }
    return notices;
}

void WriteOverInPlace(const QString& fileName, QIODevice& content)
{
    // A write over this file that was cut short is undone first, so that its old content is what is set aside now.
    for (const QString& notice : UndoInterruptedWrites(fileName))
        ShowWarningBox(notice);
    QFile target(fileName);
    // A file that cannot even be opened still holds what it held.
    if (!target.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName, target.errorString()));
    TWriteRecord record(fileName);
    try {
        WriteOver(content, target, fileName);
    } catch (const EFileError& error) {
        QFile old(record.SetAsideName());
        try {
            if (!old.open(QIODevice::ReadOnly))
                throw EFileError(old.errorString());
            WriteOver(old, target, fileName);
        } catch (const EFileError&) {
            record.KeepSetAside();
            throw EFileError(error.Message() + u' ' + Tr("Its old content is kept in \"%s\".", record.SetAsideName()));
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

namespace {

/// A file of a batch, written but not yet in place.
struct TStagedFile {
    QString Target; ///< as the caller named it
    QString Final;  ///< the file that is replaced: the target, or the file that its link leads to
    QString Staged; ///< beside Final, or in a folder of the user's when Final's folder takes no new file
    bool InPlace = false;
};

[[noreturn]] void FailToStage(const QString& target, int reason)
{
    throw EFileError(Tr("Cannot write to file \"%s\". %s", target, WriteFailureText(reason)));
}

/// The file that a link leads to, as the rename is to replace it and not the link; the name itself when it is no link
/// or its links go round.
QString FileBehindLinks(const QString& fileName)
{
    QFileInfo file(fileName);
    if (!file.isSymLink())
        return fileName;
    for (int depth = 128; --depth > 0;) {
        file.setFile(file.symLinkTarget());
        if (!file.isSymLink())
            return file.filePath();
    }
    return fileName;
}

/// Writes the content to a new file beside its target, with the target's permissions, through the fault hook of the
/// tests; nothing is put on disk yet. Throws with the new file removed.
TStagedFile StageFile(const QString& fileName, QByteArrayView content)
{
    TStagedFile file{.Target = fileName, .Final = FileBehindLinks(fileName)};
    const QFileInfo target(file.Final);
    const bool exists = target.exists();
    // The rename would put an ordinary file in the place of a device or a pipe.
    if (exists && !target.isFile())
        throw EFileError(Tr("Cannot create file \"%s\". %s", fileName, Tr("It is not an ordinary file.")));
    const QString staging = StagingNameFor(file.Final);
    file.InPlace = staging != file.Final;
    if (exists && !file.InPlace && !target.isWritable())
        throw EFileError(Tr("Cannot create file \"%s\". %s", fileName, GetSystemErrorMessage(EACCES)));
    struct stat old {};
    const bool keepMode = exists && ::stat(QFile::encodeName(file.Final).constData(), &old) == 0;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        file.Staged = file.InPlace ? staging : file.Final + u'.' + QUuid::createUuid().toString(QUuid::Id128).left(8);
        fd = ::open(QFile::encodeName(file.Staged).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    file.InPlace ? 0600 : 0666);
        if (fd < 0 && (errno != EEXIST || file.InPlace))
            break;
    }
    if (fd < 0) {
        const int reason = errno;
        throw EFileError(Tr("Cannot create file \"%s\". %s", fileName, GetSystemErrorMessage(reason)));
    }
    const auto fail = [&](int reason) {
        ::close(fd);
        ::unlink(QFile::encodeName(file.Staged).constData());
        FailToStage(fileName, reason);
    };
    if (keepMode && !file.InPlace && ::fchmod(fd, old.st_mode & 07777) != 0)
        fail(errno);
    for (qint64 done = 0; done < content.size();) {
        const qint64 remaining = content.size() - done;
        int reason = 0;
        const qint64 allowed = WriteAllowance(fileName, done, remaining, reason);
        errno = 0;
        const qint64 written = allowed > 0 ? ::write(fd, content.data() + done, allowed) : 0;
        const int observed = errno;
        if (written < 0 && observed == EINTR)
            continue;
        if (written < 0 || (written == 0 && allowed > 0))
            fail(ReasonOfFailedWrite(fd, written < 0 ? observed : 0));
        done += written;
        // A write cut short is tried again, and then tells why.
        if (written == allowed && allowed < remaining && reason != 0)
            fail(reason);
    }
    // The disk gets the content beside the making of the next files, so that the sync of the commit finds little left
    // to wait for; it is that sync which tells of a failure.
    if (!file.InPlace)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (::close(fd) != 0) {
        const int reason = errno;
        ::unlink(QFile::encodeName(file.Staged).constData());
        FailToStage(fileName, reason);
    }
    return file;
}

bool SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

/// Puts the staged files on disk; the name of the first that fails and why, or an empty name. Each file is synced by
/// itself rather than the whole file system at once, which would wait on every other writer of the disk as well.
std::pair<QString, int> SyncStaged(const std::vector<TStagedFile>& files)
{
    for (const TStagedFile& file : files) {
        // Written over in place, a file goes to disk there.
        if (file.InPlace)
            continue;
        const int fd = ::open(QFile::encodeName(file.Staged).constData(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        const int reason = errno;
        if (fd >= 0)
            ::close(fd);
        if (!synced)
            return {file.Target, reason};
    }
    return {};
}

} // namespace

struct TSafeFileBatch::TState {
    std::mutex Mutex;
    std::vector<TStagedFile> Files;
    QString Failure; ///< the first save's that failed
    bool Closed = false;

    /// Takes the files away, once; the batch takes no more saves.
    std::vector<TStagedFile> Close()
    {
        const std::lock_guard lock(Mutex);
        Closed = true;
        return std::exchange(Files, {});
    }
};

namespace {

void RemoveStaged(const std::vector<TStagedFile>& files, size_t from = 0)
{
    for (size_t n = from; n < files.size(); ++n)
        ::unlink(QFile::encodeName(files[n].Staged).constData());
}

} // namespace

TSafeFileBatch::TSafeFileBatch() : m_state(std::make_unique<TState>()) {}

TSafeFileBatch::~TSafeFileBatch()
{
    Abandon();
}

void TSafeFileBatch::Save(const QString& fileName, QByteArrayView content)
{
    {
        const std::lock_guard lock(m_state->Mutex);
        if (m_state->Closed)
            throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName,
                                Tr("The files saved with it have already been put in place or given up.")));
    }
    try {
        TStagedFile file = StageFile(fileName, content);
        const std::lock_guard lock(m_state->Mutex);
        if (m_state->Closed) {
            RemoveStaged({file});
            throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName,
                                Tr("The files saved with it have already been put in place or given up.")));
        }
        m_state->Files.push_back(std::move(file));
    } catch (const EFileError& error) {
        const std::lock_guard lock(m_state->Mutex);
        if (m_state->Failure.isEmpty())
            m_state->Failure = error.Message();
        throw;
    }
}

void TSafeFileBatch::Abandon()
{
    RemoveStaged(m_state->Close());
}

void TSafeFileBatch::Commit()
{
    QString failure;
    {
        const std::lock_guard lock(m_state->Mutex);
        if (m_state->Closed && m_state->Failure.isEmpty())
            m_state->Failure = Tr("The files of this save have already been put in place or given up.");
        failure = m_state->Failure;
    }
    const std::vector<TStagedFile> files = m_state->Close();
    if (!failure.isEmpty()) {
        RemoveStaged(files);
        throw EFileError(failure);
    }
    if (const auto [name, reason] = SyncStaged(files); !name.isEmpty()) {
        RemoveStaged(files);
        m_state->Failure = Tr("Cannot write to file \"%s\". %s", name, GetSystemErrorMessage(reason));
        throw EFileError(m_state->Failure);
    }
    // In the order of the saves, so that a page that links to others is in place only once they are.
    QStringList folders;
    const auto syncFolders = [&] {
        bool synced = true;
        for (const QString& folder : folders)
            synced = SyncFolder(folder) && synced;
        return synced;
    };
    for (size_t n = 0; n < files.size(); ++n) {
        const TStagedFile& file = files[n];
        QString reason;
        if (file.InPlace) {
            QFile staged(file.Staged);
            try {
                if (!staged.open(QIODevice::ReadOnly))
                    throw EFileError(Tr("Cannot read file \"%s\". %s", staged.fileName(), staged.errorString()));
                WriteOverInPlace(file.Final, staged);
            } catch (const EFileError& error) {
                reason = error.Message();
            }
            staged.remove();
        } else if (::rename(QFile::encodeName(file.Staged).constData(), QFile::encodeName(file.Final).constData())
                   != 0) {
            reason = Tr("Cannot write to file \"%s\". %s", file.Target, GetSystemErrorMessage(errno));
        } else if (const QString folder = QFileInfo(file.Final).absolutePath(); !folders.contains(folder)) {
            folders.append(folder);
        }
        if (!reason.isEmpty()) {
            RemoveStaged(files, n);
            syncFolders();
            m_state->Failure = reason + u' '
                               + Tr("%d of the %d files saved together are new; the others keep their old content.",
                                    int(n), int(files.size()));
            throw EFileError(m_state->Failure);
        }
    }
    if (!syncFolders()) {
        m_state->Failure =
            Tr("The %d files are in place, but their folders could not be put on disk.", int(files.size()));
        throw EFileError(m_state->Failure);
    }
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
