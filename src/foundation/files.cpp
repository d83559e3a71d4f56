#include "foundation/files.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quillon {
namespace {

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

void CopyStream(QIODevice& from, QIODevice& to)
{
    constexpr qint64 BlockSize = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray block = from.read(BlockSize);
        if (block.isEmpty() && from.bytesAvailable() <= 0 && !from.atEnd())
            throw EFileError(Tr("Cannot read file \"%s\". %s", NameOf(from), from.errorString()));
        WriteToStream(to, block);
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
    const auto writeOver = [&](QIODevice& from) {
        if (!target.isOpen() && !target.open(QIODevice::ReadWrite))
            throw EFileError(Tr("Cannot write to file \"%s\". %s", fileName, target.errorString()));
        from.seek(0);
        target.seek(0);
        CopyStream(from, target);
        if (!target.flush() || !target.resize(target.pos()) || ::fsync(target.handle()) != 0)
            FailToWrite(target);
    };
    try {
        writeOver(content);
    } catch (const EFileError& error) {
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
    const qint64 written = m_failed ? -1 : QSaveFile::writeData(data, length);
    m_failed = m_failed || written != length;
    return written;
}

void TSafeFile::Commit()
{
    // commit() alone would put the file in place although its last buffer could not be written.
    const bool failed = m_failed || error() != QFileDevice::NoError || !isOpen() || !flush() || m_failed;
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
    if (!bytes.isEmpty() && stream.write(bytes.data(), bytes.size()) != bytes.size())
        FailToWrite(stream);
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
    const char* text = strerrordesc_np(code);
    return text ? QString::fromUtf8(text) : Tr("Unknown error!");
}

} // namespace quillon
