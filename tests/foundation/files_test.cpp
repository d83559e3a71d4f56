/*
 * Checks saving, deleting, naming and logging of files, above all that a save which fails or is
 * killed keeps the old content. A save normally prepares its data apart from the target and puts
 * it in place at the commit; where the folder takes no new file, the target is written over after
 * its old content was set aside in the cache folder. Failures are provoked by size limits, by
 * write faults at a chosen byte, and by child processes that freeze and are killed. After a
 * failure the tests look at the target, at what else lies in its folder, and often at the message.
 */
#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/log_file.h"
#include "foundation/program_info.h"
#include "platform/processes.h"
#include "platform/support/child_process.h"
#include "support/error_of.h"
#include "support/scripted_messages.h"
#include "support/testing.h"
#include "support/write_faults.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {
namespace {

using namespace test;

TEST(SafeFile, ReplacesTheTargetOfALinkAndKeepsItsPermissions)
{
    const QString target = WriteBytes(TempPath("safe/script.sql"), "old");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto permissions = QFile::permissions(target);
    const QString link = TempPath("link.sql");
    ASSERT_TRUE(QFile::link(target, link));

    // The temporary object ends without a commit, which drops what was written.
    TSafeFile(link).Write("abandoned");
    EXPECT_EQ(ReadBytes(target), "old");

    WriteFileSafely(link, "new");
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFile::permissions(target), permissions);
    // Nothing of the save's own may stay beside the target, after the dropped save or after the
    // finished one.
    EXPECT_EQ(FindFiles(TempPath("safe/*.*")), QStringList{"script.sql"});
}

TEST(SafeFile, AFailedWriteThrowsAndKeepsTheOldContent)
{
    const QString target = WriteBytes(TempPath("full.sql"), "old");
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // Only the soft limit is lowered. The hard one stays, so that the original can be set again
    // below; until then the limit holds for the whole process.
    const rlimit tiny{100, original.rlim_max};
    // As the program does at start; the default action of the signal would end the test.
    IgnoreFileSizeLimitSignal();
    setrlimit(RLIMIT_FSIZE, &tiny);
    // The small size fits into the device's buffer and fails only when that is flushed, the large
    // one while it is being written. Both must give the same message.
    for (const qsizetype size : {200, 200'000})
        EXPECT_THAT(ErrorOf([&] { WriteFileSafely(target, QByteArray(size, 'x')); }),
                    Contains("The file is larger than this process may write."))
            << size;
    for (const qsizetype size : {200, 200'000}) {
        // A caller that catches the error and commits all the same.
        TSafeFile file(target);
        try {
            file.Write(QByteArray(size, 'x')); // a small write fails only when the buffer goes out
        } catch (const EFileError&) {
        }
        EXPECT_THROW(file.Commit(), EFileError) << size;
        // The failure is remembered: a repeated commit must not put a part of the content in
        // place.
        EXPECT_THROW(file.Commit(), EFileError) << size;
    }
    setrlimit(RLIMIT_FSIZE, &original);
    EXPECT_EQ(ReadBytes(target), "old");
    // A missing folder is an error; the save does not make it.
    EXPECT_THROW(WriteFileSafely(TempPath("no/such/folder.sql"), "x"), EFileError);
}

TEST(SafeFile, AFileWhoseFolderTakesNoNewFileIsWrittenOverAndNeverLeftHalfWritten)
{
    const QString folder = TempPath("network/admin");
    const QString target = WriteBytes(folder + "/tnsnames.ora", "old");
    const QString cache = TempPath("cache");
    QDir().mkpath(cache);
    // Root may make files in any folder, so the saves run as a user who may not.
    constexpr uid_t Nobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const QString& path : {folder, target, cache})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
        // The test's own folders are its user's alone; that user must reach these.
        for (QDir above(folder); above.cdUp() && above.absolutePath() != QDir::tempPath();)
            QFile::setPermissions(above.absolutePath(),
                                  QFile::permissions(above.absolutePath()) | QFile::ExeOther | QFile::ExeGroup);
    }
    // No file can be made or renamed in the folder now, while its owner may still write the target
    // itself.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    // A failed check in the child would not reach the parent's results, so each step ends the
    // child with an exit code of its own, from 2 to 7, that tells where it stopped.
    test::TChildProcess saver([&] {
        // The group has to change first: once the user is no longer root, the process may not
        // change it.
        if (root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(2);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        WriteFileSafely(target, "new content");
        if (ReadBytes(target) != "new content" || QDir(folder).entryList(QDir::Files) != QStringList{"tnsnames.ora"})
            ::_exit(3);

        // A save that fails on the way keeps what the file held.
        IgnoreFileSizeLimitSignal();
        // Five bytes are fewer than the 11 that the file holds, so neither its old content nor the
        // new one could be written out whole. The hard limit is left unlimited, since this user
        // could not raise it again for the batch below.
        const rlimit tiny{5, RLIM_INFINITY};
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        try {
            WriteFileSafely(target, QByteArray(10'000, 'x'));
            ::_exit(4);
        } catch (const EFileError&) {
        }
        // After the failure the folder for contents set aside must be empty too, or a later start
        // would find something to undo.
        if (ReadBytes(target) != "new content" || !QDir(cache + "/quillon/saving").isEmpty())
            ::_exit(5);

        // Saved in a batch, the file is written over when the batch is put in place.
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        TSafeFileBatch batch;
        batch.Save(target, "batched");
        if (ReadBytes(target) != "new content")
            ::_exit(6);
        batch.Commit();
        if (ReadBytes(target) != "batched" || QDir(folder).entryList(QDir::Files) != QStringList{"tnsnames.ora"}
            || !QDir(cache + "/quillon/saving").isEmpty())
            ::_exit(7);
        // Puts back the content that the check after the killed save expects.
        WriteFileSafely(target, "new content");
    });
    EXPECT_TRUE(saver.Succeeded());

    // A save killed half way leaves the file as it was.
    test::TChildProcess killed([&] {
        if (root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(2);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        TSafeFile file(target);
        file.Write(QByteArray(100'000, 'y'));
        // Brings the data out of the buffer, so that the child is stopped with all of it written
        // and only the commit to come.
        file.flush();
        test::TChildProcess::Freeze();
        file.Commit();
    });
    // Freezing shows that the child got as far as the commit; killing one that had not would prove
    // nothing.
    ASSERT_TRUE(killed.Froze());
    killed.Kill();
    EXPECT_EQ(ReadBytes(target), "new content");
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST(SafeFile, AFullDiskOrTheSizeLimitAtAnyByteKeepsTheOldFileAndTellsWhy)
{
    const QString target = WriteBytes(TempPath("faults/export.sql"), "old content");
    QByteArray content;
    for (int line = 0; content.size() < 40'000; ++line)
        content += "INSERT INTO T VALUES (" + QByteArray::number(line) + ");\r\n";
    const struct {
        int Error;
        const char* Text;
    } faults[] = {{ENOSPC, "No space left on device"}, {EFBIG, "The file is larger than this process may write."}};
    // Both sides of the device's buffer of 16 KB, and the very last byte.
    for (const qint64 offset :
         {qint64{0}, qint64{1}, qint64{16'383}, qint64{16'384}, qint64{20'000}, content.size() - 1})
        for (const auto& [error, text] : faults) {
            // The fault lasts until the end of this round of the loop and so meets the save in
            // pieces, the save in one go and the write in place alike.
            const TWriteFault fault(offset, error);
            EXPECT_THAT(ErrorOf([&] {
                            TSafeFile file(target);
                            // Pieces of 1000 bytes do not line up with the buffer, so a fault may
                            // show in a later Write or in the commit; the message must be the
                            // same.
                            for (qsizetype at = 0; at < content.size(); at += 1000)
                                file.Write(content.mid(at, 1000));
                            file.Commit();
                        }),
                        Contains(text))
                << offset;
            EXPECT_THAT(ErrorOf([&] { WriteFileSafely(target, content); }), Contains(text)) << offset;
            EXPECT_EQ(ReadBytes(target), "old content") << offset;
            EXPECT_EQ(FindFiles(TempPath("faults/*")), QStringList{"export.sql"}) << offset;

            // Written over in place, the file gets its old content back; the fault is past that content.
            if (offset < 20)
                continue;
            // Offsets 0 and 1 were left out because they lie within the 11 bytes of "old content":
            // putting those back would run into the same fault.
            QBuffer buffer(&content);
            buffer.open(QIODevice::ReadOnly);
            EXPECT_THAT(ErrorOf([&] { WriteOverInPlace(target, buffer); }), Contains(text)) << offset;
            EXPECT_EQ(ReadBytes(target), "old content") << offset;
        }
    // With the faults gone the same content is saved, so it was they that made the saves fail.
    WriteFileSafely(target, content);
    EXPECT_EQ(ReadBytes(target), content);

    // A fault meant for another file leaves this one's save alone.
    const TWriteFault elsewhere(0, ENOSPC, TempPath("faults/other.sql"));
    WriteFileSafely(target, "new");
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST(SafeFile, AFileThatCannotBeOpenedIsNotSaidToBeSetAside)
{
    const QString target = WriteBytes(TempPath("locked/sqlnet.ora"), "old");
    const QString cache = TempPath("cache");
    QDir().mkpath(cache);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    // The test's own folders are its user's alone; the user of the write must reach the file.
    for (QDir above(TempPath("locked")); above.absolutePath() != QDir::tempPath() && above.cdUp();)
        QFile::setPermissions(above.absolutePath(),
                              QFile::permissions(above.absolutePath()) | QFile::ExeOther | QFile::ExeGroup);
    // The loop steps up before it sets anything, so it begins with the parent; the folder itself
    // is opened here.
    QFile::setPermissions(TempPath("locked"), QFile::permissions(TempPath("locked")) | QFile::ExeOther);
    test::TChildProcess writer([&] {
        // Root may write any file, so the write runs as a user who may not.
        constexpr uid_t Nobody = 65534;
        if (::geteuid() == 0) {
            if (::chown(QFile::encodeName(cache).constData(), Nobody, Nobody) != 0 || ::setgid(Nobody) != 0
                || ::setuid(Nobody) != 0)
                ::_exit(2);
        }
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        QByteArray content("new");
        QBuffer buffer(&content);
        buffer.open(QIODevice::ReadOnly);
        const QString message = ErrorOf([&] { WriteOverInPlace(target, buffer); });
        // The target was never opened for writing and is still whole, so a message that points to
        // a copy of it would mislead, and no copy may stay behind.
        if (!message.contains("Permission denied") || message.contains("kept in"))
            ::_exit(3);
        if (!QDir(cache + "/quillon/saving").isEmpty())
            ::_exit(4);
    });
    EXPECT_TRUE(writer.Succeeded());
    EXPECT_EQ(ReadBytes(target), "old");
}

TEST(SafeFile, AWriteOverInPlaceCutShortIsUndoneAtTheNextStartOrWriteOfTheFile)
{
    const QString cache = TempPath("undo/cache");
    const QString saving = cache + "/quillon/saving";
    const QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    // Runs on every way out, also when an assertion ends the test early; later tests must not use
    // this cache folder.
    const auto restoreCache = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", previousCache); });
    const QByteArray old = QByteArray(3000, 'o');
    const QString target = WriteBytes(TempPath("undo/admin/tnsnames.ora"), old);
    const QString other = WriteBytes(TempPath("undo/admin/sqlnet.ora"), "other");
    QByteArray content(100'000, 'n');

    // A save killed at a byte of its write over the file: the file is half new, its old content set aside.
    const auto killedWhileWriting = [&](qint64 offset) {
        TChildProcess writer([&] {
            // Freezes the child when its write to the target reaches the offset, so that the
            // parent can look at a half-written file.
            const auto stop = TWriteFault::Calling(offset, &TChildProcess::Freeze, target);
            QBuffer buffer(&content);
            buffer.open(QIODevice::ReadOnly);
            WriteOverInPlace(target, buffer);
        });
        ASSERT_TRUE(writer.Froze());
        // The bytes before the offset are already the new ones: the old content exists only in the
        // copy set aside.
        EXPECT_TRUE(ReadBytes(target).startsWith(content.left(offset))) << offset;
        // A write that goes on is nobody else's to undo.
        EXPECT_THAT(UndoInterruptedWrites(), testing::IsEmpty());
        writer.Kill();
        EXPECT_NE(ReadBytes(target), old);
        EXPECT_FALSE(QDir(saving).isEmpty());
    };

    // The old content has 3000 bytes: the first two offsets stop inside it, the last one when the
    // file has already grown past it.
    for (const qint64 offset : {qint64{1}, qint64{2000}, qint64{60'000}}) {
        killedWhileWriting(offset);
        // With a file name only that file's interrupted write is undone, and this one had none.
        EXPECT_THAT(UndoInterruptedWrites(other), testing::IsEmpty());
        const QStringList notices = UndoInterruptedWrites();
        ASSERT_EQ(notices.size(), 1) << offset;
        EXPECT_THAT(notices[0], Contains(target));
        EXPECT_TRUE(ReadBytes(target) == old) << offset;
        EXPECT_TRUE(QDir(saving).isEmpty()) << offset;
        // The undo used up its record, so a second call has nothing to do and tells nothing.
        EXPECT_THAT(UndoInterruptedWrites(), testing::IsEmpty());
    }

    // Killed before the record named the file: nothing was touched, and nothing is said.
    WriteBytes(saving + "/early.target", "");
    WriteBytes(saving + "/early.old", "stale");
    EXPECT_THAT(UndoInterruptedWrites(), testing::IsEmpty());
    EXPECT_TRUE(QDir(saving).isEmpty());

    // The next write over the file puts back the old content first, so that a failure of its own keeps that, and tells.
    killedWhileWriting(50'000);
    // Catches what the program would show the user; the one text expected below is the notice of
    // the undo, as the failed write itself throws.
    TScriptedMessages messages;
    {
        // Past the old content, which goes back whole.
        const TWriteFault fullDisk(5000, ENOSPC, target);
        QBuffer buffer(&content);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_THROW(WriteOverInPlace(target, buffer), EFileError);
    }
    EXPECT_TRUE(ReadBytes(target) == old);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_THAT(messages.Texts()[0], Contains(target));
    EXPECT_TRUE(QDir(saving).isEmpty());
    EXPECT_EQ(ReadBytes(other), "other");
}

TEST(SafeFile, DoesNotReplaceAPipe)
{
    const QString pipe = TempPath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Putting a new file in place would turn the pipe into an ordinary file under the same name.
    EXPECT_THROW(WriteFileSafely(pipe, "x"), EFileError);
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

/// The names in a folder and its sub-folders, to see that a batch leaves nothing of its own behind.
QStringList FilesUnder(const QString& folder)
{
    QStringList names;
    // Hidden files are listed because leftovers might be hidden, and QDir::System because pipes
    // count as such; a test below expects its pipe in the list.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
        names << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order. Upper case sorts before lower, so "Tables/..." comes before
    // "link.html".
    names.sort();
    return names;
}

TEST(SafeFileBatch, PutsEveryFileInPlaceAtCommitOnlyAndKeepsLinksAndPermissions)
{
    const QString folder = TempPath("batch");
    const QString kept = WriteBytes(folder + "/real/kept.html", "old");
    QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto permissions = QFile::permissions(kept);
    ASSERT_TRUE(QFile::link(kept, folder + "/link.html"));
    // The folder must exist before the save, which would fail without it.
    QDir().mkpath(folder + "/Tables");

    TSafeFileBatch batch;
    batch.Save(folder + "/link.html", "new");
    batch.Save(folder + "/Tables/EMP.html", "emp");
    // An empty content still makes a file.
    batch.Save(folder + "/Tables/Index.html", "");
    EXPECT_EQ(ReadBytes(kept), "old");
    EXPECT_FALSE(QFileInfo::exists(folder + "/Tables/EMP.html"));
    batch.Commit();

    EXPECT_EQ(ReadBytes(kept), "new");
    EXPECT_TRUE(QFileInfo(folder + "/link.html").isSymLink());
    EXPECT_EQ(QFile::permissions(kept), permissions);
    EXPECT_EQ(ReadBytes(folder + "/Tables/EMP.html"), "emp");
    EXPECT_EQ(ReadBytes(folder + "/Tables/Index.html"), "");
    EXPECT_EQ(FilesUnder(folder), (QStringList{"Tables/EMP.html", "Tables/Index.html", "link.html", "real/kept.html"}));
    // A batch is put in place once.
    EXPECT_THROW(batch.Save(folder + "/Tables/DEPT.html", "dept"), EFileError);
    EXPECT_THROW(batch.Commit(), EFileError);
    EXPECT_FALSE(QFileInfo::exists(folder + "/Tables/DEPT.html"));
}

TEST(SafeFileBatch, AFileThatCannotBeWrittenOrADroppedBatchKeepsEveryOldFile)
{
    const QString folder = TempPath("failing");
    const QStringList names{"a.html", "b.html", "c.html"};
    for (const QString& name : names)
        WriteBytes(folder + u'/' + name, "old " + name.toUtf8());
    const QString pipe = folder + "/pipe";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray content(40'000, 'n');
    // Compares the whole list of names as well, so a prepared file that was left behind fails the
    // check just like a changed one.
    const auto keptOld = [&](const char* what) {
        for (const QString& name : names)
            EXPECT_EQ(ReadBytes(folder + u'/' + name), "old " + name.toUtf8()) << what << ' ' << name.toStdString();
        EXPECT_EQ(FilesUnder(folder), names + QStringList{"pipe"}) << what;
    };

    const struct {
        const char* What;
        std::function<void(TSafeFileBatch&)> Fails; ///< a save that throws, or nothing for a batch that is dropped
        const char* Text;
    } cases[] = {
        {"full disk",
         [&](TSafeFileBatch& batch) {
             // The fault ends with this function, so the later save and the commit fail only
             // because the batch remembers the error.
             const TWriteFault fault(20'000, ENOSPC, folder + "/b.html");
             batch.Save(folder + "/b.html", content);
         },
         "No space left on device"},
        {"full disk after the first byte",
         [&](TSafeFileBatch& batch) {
             const TWriteFault fault(1, ENOSPC, folder + "/b.html");
             batch.Save(folder + "/b.html", content);
         },
         "No space left on device"},
        {"size limit at the first byte",
         [&](TSafeFileBatch& batch) {
             const TWriteFault fault(0, EFBIG, folder + "/b.html");
             batch.Save(folder + "/b.html", content);
         },
         "The file is larger than this process may write."},
        {"no such folder", [&](TSafeFileBatch& batch) { batch.Save(folder + "/none/b.html", "x"); }, "none/b.html"},
        {"a pipe", [&](TSafeFileBatch& batch) { batch.Save(pipe, "x"); }, "It is not an ordinary file."},
        {"dropped", {}, ""},
    };
    for (const auto& [what, fails, text] : cases) {
        {
            // The batch lives in a block of its own, so that it is destroyed, and has cleaned up,
            // before the files are looked at.
            TSafeFileBatch batch;
            batch.Save(folder + "/a.html", content);
            if (fails) {
                EXPECT_THAT(ErrorOf([&] { fails(batch); }), Contains(text)) << what;
                // The files saved after the failure are given up as well, and the commit says why.
                batch.Save(folder + "/c.html", content);
                EXPECT_THAT(ErrorOf([&] { batch.Commit(); }), Contains(text)) << what;
            } else {
                batch.Save(folder + "/c.html", content);
            }
        }
        keptOld(what);
    }

    TSafeFileBatch abandoned;
    abandoned.Save(folder + "/a.html", content);
    // The batch still exists when the files are checked, so Abandon itself has to remove what was
    // prepared.
    abandoned.Abandon();
    EXPECT_THROW(abandoned.Commit(), EFileError);
    keptOld("abandoned");
}

TEST(SafeFileBatch, AFileThatCannotBePutInPlaceIsToldAndTheFilesAfterItKeepTheirOldContent)
{
    const QString folder = TempPath("renames");
    for (const char* name : {"a.html", "b.html", "c.html"})
        WriteBytes(folder + u'/' + name, "old");
    TSafeFileBatch batch;
    for (const char* name : {"a.html", "b.html", "c.html"})
        batch.Save(folder + u'/' + name, "new");
    // Between the save and the commit, another program puts a folder with files in the place of a file.
    ASSERT_TRUE(QFile::remove(folder + "/b.html"));
    // A file cannot be renamed over a folder that has something in it, so the commit fails at this
    // name.
    WriteBytes(folder + "/b.html/inside", "x");

    EXPECT_THAT(ErrorOf([&] { batch.Commit(); }), Contains("b.html"));
    // The files go in place in the order of their saving: the first was done before the failure
    // and stays new, the third was not reached.
    EXPECT_EQ(ReadBytes(folder + "/a.html"), "new");
    EXPECT_EQ(ReadBytes(folder + "/c.html"), "old");
    EXPECT_EQ(ReadBytes(folder + "/b.html/inside"), "x");
    EXPECT_EQ(FilesUnder(folder), (QStringList{"a.html", "b.html/inside", "c.html"}));
}

TEST(Files, DeletingAFolderDoesNotFollowLinks)
{
    const QString outside = WriteBytes(TempPath("outside/keep.txt"), "x");
    WriteBytes(TempPath("site/deep/page.htm"), "x");
    ASSERT_TRUE(QFile::link(TempPath("outside"), TempPath("site/link")));
    // The link goes, but not what it leads to. With the flag set, the folder itself is removed
    // after its contents.
    EXPECT_TRUE(DeleteFolderContents(TempPath("site"), true));
    EXPECT_FALSE(QFileInfo::exists(TempPath("site")));
    EXPECT_TRUE(QFileInfo::exists(outside));

    WriteBytes(TempPath("outside/.hidden"), "x");
    // The hidden file makes the result false, yet the plain file beside it is gone: false does not
    // mean that nothing was deleted.
    EXPECT_FALSE(DeleteFolderContents(TempPath("outside"), true));
    EXPECT_FALSE(QFileInfo::exists(outside));
}

TEST(Files, MakesEachFolderOfAPathOrTellsWhyItCannot)
{
    ForceDirectories(TempPath("new/deeper/deepest"));
    EXPECT_TRUE(QFileInfo(TempPath("new/deeper/deepest")).isDir());
    // A folder that is already there is no error.
    ForceDirectories(TempPath("new/deeper"));
    const QString file = WriteBytes(TempPath("plain.txt"), "x");
    EXPECT_THAT(ErrorOf([&] { ForceDirectories(file + "/below"); }),
                Contains(QString("Cannot create folder \"%1/below\"").arg(file)));
    EXPECT_FALSE(QFileInfo::exists(file + "/below"));
}

TEST(FileNames, FindsFreeNames)
{
    for (const char* name : {"report.tar.sql", "report_1.tar.sql", "log.txt", "log7.bak", "logbook9.txt"})
        WriteBytes(TempPath("v1.0/") + name, "");
    // The number goes before the first dot of the name, and the dot in the folder "v1.0" does not
    // count; _1 is taken, so _2 is next.
    EXPECT_EQ(MakeUniqueFileName(TempPath("v1.0/report.tar.sql")), TempPath("v1.0/report_2.tar.sql"));
    EXPECT_EQ(MakeUniqueFileName(TempPath("v1.0/log.txt")), TempPath("v1.0/log_1.txt"));
    EXPECT_EQ(MakeUniqueFileName(TempPath("v1.0/free.txt")), TempPath("v1.0/free.txt"));
    // Numbers are compared whatever the extension: log7.bak makes the next one 8, while
    // logbook9.txt is another name.
    EXPECT_EQ(MakeNextNumberedFileName(TempPath("v1.0/log.txt")), TempPath("v1.0/log8.txt"));
    EXPECT_EQ(MakeNextNumberedFileName(TempPath("v1.0/new.txt")), TempPath("v1.0/new.txt"));

    const QString temporary = MakeTempFileName("zsq", ".tmp");
    EXPECT_THAT(ExtractFileName(temporary).toStdString(), testing::MatchesRegex("zsq.{6}\\.tmp"));
    // That the removal succeeds shows that the file was made, not just a free name for it.
    EXPECT_TRUE(QFile::remove(temporary));
    const QString withoutDot = MakeTempFileName("zsq", "tmp");
    EXPECT_THAT(ExtractFileName(withoutDot).toStdString(), testing::MatchesRegex("zsq.{6}\\.tmp"));
    EXPECT_TRUE(QFile::remove(withoutDot));
}

TEST(FileNames, MakesNamesSafeAndShort)
{
    // Each run of replaced characters and blanks becomes a single blank, and the ends are trimmed.
    EXPECT_EQ(ReplaceFileNameCharsWithBlanks("[a]: b/c"), "a b c");
    // Here each character is replaced by one of its own, so the line break and the quote after it
    // give two underscores.
    EXPECT_EQ(SanitizeFileName("../x\n\"y\""), ".._x__y_");
    // Dots are kept within a name, but this whole name would mean the parent folder.
    EXPECT_EQ(SanitizeFileName(".."), "__");
    EXPECT_EQ(SanitizeFileName("Q1 report\t2024"), "Q1 report_2024");
    EXPECT_EQ(ChangeFileExt("/a.b/c", ".sql"), "/a.b/c.sql");
    EXPECT_EQ(ConcatPath("/a/", "/b"), "/a/b");
    // Without a folder a name stays as it was given: relative, or from the root.
    EXPECT_EQ(ConcatPath("", "x.sql"), "x.sql");
    EXPECT_EQ(ConcatPath("", "/b/x.sql"), "/b/x.sql");
    // Folders give way from the middle, then from the front. At 24 the result has 23 characters,
    // as one more folder would make 29; the other three fit exactly.
    for (const auto& [length, shortened] : std::initializer_list<std::pair<int, QString>>{
             {24, "/home/.../billing/x.sql"}, {18, "/.../billing/x.sql"}, {10, "/.../x.sql"}, {9, ".../x.sql"}})
        EXPECT_EQ(ShortenPath("/home/scott/projects/billing/x.sql", length), shortened) << length;
}

TEST(ProgramInfo, ReadsTheMachineOfAnExecutable)
{
    QByteArray header = ReadBytes("/bin/sh").left(64);
    // Bytes 18 and 19 of an ELF header hold the machine, and 3 is the Intel 386; the rest of the
    // header stays that of a real program.
    EXPECT_EQ(GetExecutableMachine(WriteBytes(TempPath("x86"), header.replace(18, 2, QByteArray("\3\0", 2)))),
              ExecutableMachine::Intel386);
    EXPECT_EQ(GetExecutableMachine(WriteBytes(TempPath("text"), QByteArray(64, 'x'))), ExecutableMachine::NotLoadable);
}

TEST(ProgramInfo, TheHelpFollowsTheLanguageWhereItsHelpIsInstalled)
{
    const QString help = WriteBytes(GetDataFolder() + "Help/hs10.htm", "x");
    const QString german = WriteBytes(GetDataFolder() + "Help_german/hs10.htm", "x");
    const struct {
        const char* LanguageFile;
        QString Page;
    } cases[] = {
        {"", help},
        {"/opt/languages/german.lng", german},
        {"german.utf8.lng", german},
        {"french.lng", help},
    };
    // The language is the file's name up to its first dot, without the folder; French has no help
    // folder here and gets the general one.
    for (const auto& [languageFile, page] : cases) {
        SetHelpLanguage(languageFile);
        EXPECT_EQ(FindHelpTopicFile(10), page) << languageFile;
    }
    // The help of a language is taken whole: a page that it lacks is not looked for in the other.
    SetHelpLanguage("german.lng");
    WriteBytes(GetDataFolder() + "Help/hs20.htm", "x");
    EXPECT_EQ(FindHelpTopicFile(20), "");
    // The language is shared by the whole process, so this also leaves the default for later
    // tests.
    SetHelpLanguage("");
    EXPECT_EQ(FindHelpTopicFile(20), GetDataFolder() + "Help/hs20.htm");
}

TEST(LogFile, KeepsTheNewestWholeLinesBelowItsLimit)
{
    const QString name = TempPath("logs/monitor.log");
    TLogFile log(name, 1000);
    for (int line = 1000; line < 2000; ++line) {
        log.WriteLine("line " + QString::number(line));
        // Checked after every line, since the file must not outgrow its bound even for a moment
        // between two lines.
        ASSERT_LE(GetFileSize64(name), 1024);
    }
    const QByteArray content = ReadBytes(name);
    // Lines are 11 bytes long. Trimming must not empty the file: more than 800 bytes means at
    // least 73 lines are kept.
    EXPECT_GT(content.size(), 800);
    EXPECT_TRUE(content.startsWith("line 19"));
    EXPECT_TRUE(content.endsWith("line 1998\r\nline 1999\r\n"));
    // The first log still has the file open, and a second one on it is refused.
    EXPECT_THROW(TLogFile{name}, EFileError);

    // A line that fills the file up to its limit drops nothing; the next one does.
    const QString exact = TempPath("logs/exact.log");
    TLogFile full(exact, 1024);
    // 14 characters and the line end make 16 bytes, and 64 of them exactly 1024.
    for (int line = 0; line < 64; ++line)
        full.WriteLine(QString("%1 abcdefghij").arg(line, 3, 10, QChar(u'0')));
    EXPECT_EQ(GetFileSize64(exact), 1024);
    EXPECT_TRUE(ReadBytes(exact).startsWith("000 abcdefghij\r\n"));
    full.WriteLine("064 abcdefghij");
    EXPECT_LE(GetFileSize64(exact), 1024);
    EXPECT_TRUE(ReadBytes(exact).endsWith("063 abcdefghij\r\n064 abcdefghij\r\n"));
    EXPECT_FALSE(ReadBytes(exact).startsWith("000 "));

    // A line longer than the room kept free still leaves the file within its limit.
    const QString wide = TempPath("logs/wide.log");
    TLogFile lines(wide, 1000);
    // Each line takes 3 + 1 + 284 + 2 = 290 bytes, so three fit into 1000 and a fourth would make
    // 1160.
    for (int line = 0; line < 20; ++line) {
        lines.WriteLine(QString("%1 ").arg(line, 3, 10, QChar(u'0')) + QString(284, u'w'));
        ASSERT_LE(GetFileSize64(wide), 1000) << line;
        // It keeps the newest lines that leave room, not only the last one.
        if (line >= 2)
            ASSERT_GE(GetFileSize64(wide), 3 * 290) << line;
    }
    EXPECT_TRUE(ReadBytes(wide).startsWith("01")) << "whole lines";
    EXPECT_TRUE(ReadBytes(wide).endsWith(QString(284, u'w').toLatin1() + "\r\n"));
}

TEST(LogFile, WithoutALimitKeepsEveryLine)
{
    const QString name = TempPath("logs/endless.log");
    TLogFile log(name, 0);
    for (int line = 0; line < 200; ++line)
        log.WriteLine(QString("line %1").arg(line, 3, 10, QChar(u'0')));
    const QByteArray content = ReadBytes(name);
    EXPECT_TRUE(content.startsWith("line 000\r\nline 001\r\n"));
    // Eight characters and the line end are 10 bytes a line.
    EXPECT_EQ(content.size(), 200 * 10);
}

TEST(LogFile, AppendingKeepsTheEncodingAndEmptiesAFullFile)
{
    const QString wide = TempPath("new/sql.log");
    AppendToLogFile(wide, "a", {.Unicode = true});
    // Unicode is not asked for again: the file's own mark decides, so "b" too is written as two
    // bytes. No line end is added.
    AppendToLogFile(wide, "b");
    EXPECT_EQ(ReadBytes(wide), QByteArray::fromHex("fffe61006200"));

    const QString full = WriteBytes(TempPath("full.log"), QByteArray(1000, 'x'));
    // 1000 + 30 is over 1024, so the old content is dropped whole instead of being trimmed line by
    // line.
    AppendToLogFile(full, QString(30, u'y'), {.MaxSizeKB = 1});
    EXPECT_EQ(ReadBytes(full), QByteArray(30, 'y'));

    // The path leads through a plain file and cannot be made; the failure stays silent unless
    // Reraise is set.
    AppendToLogFile(full + "/below.log", "x");
    EXPECT_THROW(AppendToLogFile(full + "/below.log", "x", {.Reraise = true}), EFileError);
}

TEST(LogFile, IsTheUsersAloneAndSoIsAFolderMadeForIt)
{
    // QFile reports the rights of the owner and those of the current user separately, so both sets
    // are needed for an exact comparison.
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const QString made = TempPath("private/logs/sql.log");
    AppendToLogFile(made, "select 1 from dual");
    EXPECT_EQ(QFile::permissions(made), ownerOnly);
    EXPECT_EQ(QFile::permissions(TempPath("private/logs")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);

    // A log that a former release left open to everyone is closed on its next line; its folder is not changed.
    const QString old = WriteBytes(TempPath("shared/ddl.log"), "x");
    QFile::setPermissions(old, ownerOnly | QFile::ReadGroup | QFile::ReadOther);
    const auto folder = QFile::permissions(TempPath("shared"));
    TLogFile(old).WriteLine("y");
    EXPECT_EQ(QFile::permissions(old), ownerOnly);
    EXPECT_EQ(QFile::permissions(TempPath("shared")), folder);
}

} // namespace
} // namespace quillon
