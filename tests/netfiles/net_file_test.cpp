/*
 * Runs loading, saving and the forwarding functions against real files in a temporary folder and
 * compares the bytes left on disk. In memory the lines end in CR LF whatever the file uses, and
 * Save turns them back into the file's own form and encoding. Load also sets the state against
 * which a later Save notices a change by another program. Named locks come in twice: one must be
 * free while Save asks its question, others mark forward services as in use.
 */
#include "netfiles/errors.h"
#include "netfiles/forwarding.h"
#include "netfiles/net_file.h"
#include "platform/named_lock.h"
#include "support/testing.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <future>

#include <sys/stat.h>
#include <unistd.h>

namespace quillon::test {
namespace {

// Folder must be declared before Path, since members are initialised in that order and Path is
// built from Folder. No file exists at Path until a test writes one.
struct NetFile : testing::Test {
    QTemporaryDir Folder;
    QString Path = Folder.filePath("tnsnames.ora");
};

TEST_F(NetFile, KeepsEncodingAndLineEnds)
{
    // The three files are UTF-8 with LF, Latin-1 with CR LF, and UTF-8 with a byte order mark. A
    // lone E9 is not valid UTF-8, which tells the second from the first. The mark does not show in
    // the loaded text but is there again after saving.
    for (const QByteArray original :
         {"# caf\xC3\xA9\nA = 1\n", "# caf\xE9\r\nA = 1\r\n", "\xEF\xBB\xBF# caf\xC3\xA9\r\nA = 1\r\n"}) {
        TOraNetFile file(WriteBytes(Path, original));
        QString text = file.Load();
        EXPECT_EQ(text, "# café\r\nA = 1\r\n");
        EXPECT_TRUE(file.Save(text.replace("1", "2")));
        EXPECT_EQ(ReadBytes(Path), QByteArray(original).replace("1", "2"));
    }

    // A file of mixed line ends is written with those of most of its lines.
    TOraNetFile mixed(WriteBytes(Path, "A = 1\r\nB = 1\nC = 1\n"));
    EXPECT_TRUE(mixed.Save(mixed.Load().replace("1", "2")));
    EXPECT_EQ(ReadBytes(Path), "A = 2\nB = 2\nC = 2\n");

    TOraNetFile latin(WriteBytes(Path, "# \xE9\n"));
    latin.Load();
    // Latin-1 has no code for this letter, so Save throws and leaves the file as it was. The UTF-8
    // file below takes the same letter as D0 96.
    EXPECT_THROW(latin.Save("# Ж"), EFileError);
    EXPECT_EQ(ReadBytes(Path), "# \xE9\n");
    TOraNetFile utf8(WriteBytes(Path, "# caf\xC3\xA9\n"));
    utf8.Load();
    EXPECT_TRUE(utf8.Save("# Ж\r\n"));
    EXPECT_EQ(ReadBytes(Path), "# \xD0\x96\n");
}

TEST_F(NetFile, ANewFileIsWrittenIntoAFolderThatDoesNotExistYet)
{
    const QString path = Folder.filePath("network/admin/tnsnames.ora");
    EXPECT_TRUE(TOraNetFile(path).Save("A = 1\r\n"));
    // With no earlier file to follow, the CR LF of the text is written as LF.
    EXPECT_EQ(ReadBytes(path), "A = 1\n");
}

TEST_F(NetFile, KeepsOwnerModeAndLinks)
{
    const QByteArray target = WriteBytes(Folder.filePath("shared.ora"), "A = 12345\n").toUtf8();
    // Only root may give a file to another user, so under any other account the owner stays the
    // current one.
    const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
    // Each call returns 0 or -1, so the sum is 0 only when all three succeed.
    ASSERT_EQ(::chown(target, owner, ::getegid()) + ::chmod(target, 0640) + ::symlink(target, Path.toUtf8()), 0);

    TOraNetFile file(Path);
    file.Load();
    file.Save("A = 123\r\n");
    struct stat state {};
    ::stat(target, &state);
    EXPECT_EQ(std::pair(state.st_uid, state.st_mode & 0777), std::pair(owner, 0640u));
    EXPECT_TRUE(QFileInfo(Path).isSymLink());

    // A second hard link shows the new text only if Save writes into the same file instead of
    // putting a new one in its place. The text gets shorter as well: without cutting the file, "A
    // = 1\n" over "A = 123\n" would leave "3\n" behind.
    ASSERT_EQ(::link(target, Folder.filePath("twin.ora").toUtf8()), 0);
    file.Save("A = 1\r\n");
    EXPECT_EQ(ReadBytes(Folder.filePath("twin.ora")), "A = 1\n");
}

TEST_F(NetFile, AProgramReadingTheFileWhileItIsSavedReadsTheWholeOldText)
{
    const QByteArray old = "A = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = old-host)(PORT = 1521)))\n";
    WriteBytes(Path, old);
    TOraNetFile file(Path);
    file.Load();
    QFile reader(Path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.Save("A = 1\r\n"));
    // The reader was opened before the save and reads only now. It still gets the old text, so the
    // new one must not be written over the bytes of the open file.
    EXPECT_EQ(reader.readAll(), old);
    EXPECT_EQ(ReadBytes(Path), "A = 1\n");
}

TEST_F(NetFile, AsksWithoutTheLockBeforeOverwritingAnotherProgramsChange)
{
    TOraNetFile file(Path);
    EXPECT_EQ(file.Load(), "");
    EXPECT_TRUE(file.Save("A = 1"));
    WriteBytes(Path, "A = 2");

    // The question is asked because the file no longer holds "A = 1"; the answer false makes Save
    // return false and write nothing.
    EXPECT_FALSE(file.Save("A = 3", [] { return false; }));
    EXPECT_EQ(ReadBytes(Path), "A = 2");
    // The answer is true only if the lock can be taken while the question is open, so a Save that
    // kept it during the question would fail here.
    EXPECT_TRUE(file.Save(
        "A = 3", [] { return std::async([] { return TNamedLock(NetFileLockName).TryAcquire(60'000); }).get(); }));
    EXPECT_EQ(ReadBytes(Path), "A = 3");
    // The program's own write becomes the known state and does not count as a change.
    EXPECT_FALSE(file.IsChangedOnDisk());
}

TEST_F(NetFile, FindsWhereATunnelLeads)
{
    WriteBytes(Path,
               "IFILE = /etc/more.ora\n"
               "LOCAL = (DESCRIPTION = (ADDRESS = (PROTOCOL = ipc)(KEY = k)) (CONNECT_DATA = (SID = x)))\n"
               "OLD = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = a)(PORT = 1)) (CONNECT_DATA = (SID = old)))\n"
               "PROD, PROD.WORLD = (DESCRIPTION_LIST = # two sites\n"
               " (DESCRIPTION = (ADDRESS = (PROTOCOL = ipc)(KEY = k)) (CONNECT_DATA = (SID = near)))\n"
               " (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = db2)(PORT = 1522))\n"
               "  (CONNECT_DATA = (SERVICE_NAME = far))))\n");

    // The second name is found whatever its case. The first description has only an ipc address,
    // so the search goes on to the next one, which gives db2 and 1522.
    const TForwardTarget target = FindForwardTarget(Path, "prod.world");
    EXPECT_EQ(target.Host, "db2");
    EXPECT_EQ(target.Port, 1522);
    // The given port and LOCALHOST replace the address, while the service name is that of the
    // description chosen.
    EXPECT_EQ(target.LocalDescriptor(40000),
              "(DESCRIPTION = (ADDRESS_LIST = (ADDRESS = (PROTOCOL = TCP)(HOST = LOCALHOST)(PORT = 40000))) "
              "(CONNECT_DATA = (SERVER = DEDICATED) (SERVICE_NAME= far)))");
    EXPECT_THAT(FindForwardTarget(Path, "OLD").LocalDescriptor(1), Contains("(SID= old)"));
    EXPECT_THROW(FindForwardTarget(Path, "LOCAL"), EOraFileException);
    // An address that names no host or no port leads nowhere; the next one of its list does.
    WriteBytes(Path, "BLANK = (DESCRIPTION = (ADDRESS_LIST = (ADDRESS = (PROTOCOL = tcp)(HOST = )(PORT = 1521))\n"
                     "  (ADDRESS = (PROTOCOL = tcp)(HOST = noport)(PORT = ))\n"
                     "  (ADDRESS = (PROTOCOL = tcp)(HOST = db3)(PORT = 1523))) (CONNECT_DATA = (SID = s)))\n");
    EXPECT_EQ(FindForwardTarget(Path, "BLANK").Host, "db3");
    EXPECT_EQ(FindForwardTarget(Path, "BLANK").Port, 1523);
    // A service name goes before a SID that the file gives as well.
    WriteBytes(Path, "BOTH = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = h)(PORT = 1))\n"
                     "  (CONNECT_DATA = (SID = s)(SERVICE_NAME = n)))\n");
    const QString both = FindForwardTarget(Path, "BOTH").LocalDescriptor(1);
    EXPECT_TRUE(both.endsWith("(SERVICE_NAME= n)))")) << both;
    WriteBytes(Path, "BLANK = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = )(PORT = 1521)))\n");
    EXPECT_THROW(FindForwardTarget(Path, "BLANK"), EOraFileException);
    EXPECT_THROW(FindForwardTarget(Path, "MISSING"), EOraFileException);
}

TEST_F(NetFile, RemovesOnlyTheForwardServicesThatNobodyUses)
{
    const QByteArray rest = " = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = h)(PORT = 1)))\n";
    const QByteArray kept = "# ours\nPROD" + rest + "KESH.SSHFORWARD.1" + rest;
    WriteBytes(Path, kept + "KESH.SSHFORWARD.2" + rest);
    // A held lock named IN_USE_ plus the service name marks that service as used.
    TNamedLock inUse("IN_USE_KESH.SSHFORWARD.1");
    inUse.Acquire();

    // The launch policy forces another thread than the one holding the lock, and get() waits for
    // it and passes on any exception.
    std::async(std::launch::async, RemoveStaleForwardServices, Path).get();

    EXPECT_EQ(ReadBytes(Path), kept);
    EXPECT_EQ(ReadBytes(Path + ".bak"), kept + "KESH.SSHFORWARD.2" + rest);

    // With every forward service in use, neither the file nor its backup is written again.
    std::async(std::launch::async, RemoveStaleForwardServices, Path).get();
    EXPECT_EQ(ReadBytes(Path), kept);
    // A second backup would lack KESH.SSHFORWARD.2, so finding it here shows that none was
    // written.
    EXPECT_EQ(ReadBytes(Path + ".bak"), kept + "KESH.SSHFORWARD.2" + rest);
}

} // namespace
} // namespace quillon::test
