#pragma once

// Reading, writing and listing files. A failure throws EFileError with the file's name and the system's reason.

#include <QByteArray>
#include <QDir>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;

namespace quillon {

/// A file that is written beside its target and replaces it on Commit, so that a failed or abandoned write leaves the
/// old content. The target's permissions are kept and a symbolic link is followed. Where the folder takes no new file
/// but the target may be written, as an Oracle home's network/admin often is, the new content is written in a folder
/// of the user's first and then over the target, whose old content is set aside until the new one is on disk and put
/// back on any failure. Every file that the program saves goes through this class.
class TSafeFile final : public QSaveFile {
public:
    explicit TSafeFile(const QString& fileName);

    /// The target, also while the content goes elsewhere first.
    QString fileName() const override;
    void Write(QByteArrayView bytes);
    /// Also throws when an earlier write failed, even one whose error was caught, and then keeps the old content.
    void Commit();

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool IsStaged() const;
    bool Flush();
    void Failed(int reason);

    QString m_target;
    qint64 m_offset = 0;
    bool m_failed = false;
};

/// Writes the content over the file itself, for a file whose folder takes no new one or that has other names. The old
/// content is set aside until the new one is on disk, and put back on any failure; a write over the file that was cut
/// short before is undone first, and the user told.
void WriteOverInPlace(const QString& fileName, QIODevice& content);

/// Puts back the old content of the files whose writing over in place was cut short by a kill or a crash, in this or
/// another process: of every such file, or of `fileName` only. Writes that go on are left alone. Answers a message for
/// each file, to be shown to the user.
QStringList UndoInterruptedWrites(const QString& fileName = {});

void WriteFileSafely(const QString& fileName, QByteArrayView content);

/// Saves the many files of one run, such as the pages of a generated site, with the guarantees of WriteFileSafely for
/// each, but puts them on disk at once instead of one by one. Save() writes a file beside its target only; Commit()
/// puts every such file on disk, then in place in the order of the saves, and then their folders' entries on disk.
/// Until Commit() reaches the first of them, the old files stay as they were: a failed save, a failure of Commit()
/// before the first file is in place, and a batch dropped without Commit() remove what was written and keep them. A
/// failure once files are being put in place leaves those before it new and the others old, and is thrown too.
/// Save() may be called on several threads at once; Commit() and the destructor on one, once the saves are over.
class TSafeFileBatch final {
public:
    TSafeFileBatch();
    ~TSafeFileBatch();
    Q_DISABLE_COPY_MOVE(TSafeFileBatch)

    /// Throws when the file cannot be written, and then Commit() throws too.
    void Save(const QString& fileName, QByteArrayView content);
    void Commit();
    /// Removes what was saved; the old files stay.
    void Abandon();

private:
    struct TState;
    std::unique_ptr<TState> m_state;
};

std::unique_ptr<QFile> OpenFileStream(const QString& fileName, QIODevice::OpenMode mode = QIODevice::ReadOnly);
QByteArray ReadFileBytes(const QString& fileName);

/// Writes all of the bytes or throws.
void WriteToStream(QIODevice& stream, QByteArrayView bytes);
/// Reads up to count bytes; empty at the end of the stream.
QByteArray ReadFromStream(QIODevice& stream, qint64 count);

/// Creates a folder with its missing parents.
void ForceDirectories(const QString& folder);

/// Deletes the entries whose name does not start with a dot, sub-folders included; a symbolic link is deleted, never
/// followed. False when something is left.
bool DeleteFolderContents(const QString& folder, bool removeFolder = false);

/// The sorted names, without their folder, that match a mask such as "/reports/*.fr3". Case is ignored, and "*.*"
/// matches every entry.
QStringList FindFiles(const QString& mask, QDir::Filters filters = QDir::Files);
/// Replaces the list by FindFiles, unless nothing matches.
void FillListWithFiles(QStringList& list, const QString& mask, QDir::Filters filters = QDir::Files);

/// -1 when there is no such file.
qint64 GetFileSize64(const QString& fileName);

/// The system's text for an errno value.
QString GetSystemErrorMessage(int code);

/// For tests: stands in the way of every write of TSafeFile and of WriteOverInPlace, as a full disk, the file-size
/// limit or a kill in the middle of a save would. Before each write it is given the target's name, the offset in the
/// file and the length, and answers how many of the bytes go through now. When fewer, the write fails with the errno
/// that it puts in `error`; left at 0, the rest is asked for again. An empty hook takes it away. The tests' support
/// `foundation/support/write_faults.h` makes one.
using WriteFaultHook = std::function<qint64(const QString& target, qint64 offset, qint64 length, int& error)>;
void SetWriteFaultHook(WriteFaultHook hook);

} // namespace quillon
