/*
 * Checks that stored settings survive an export to a registry file and an import into an empty
 * registry, and that a failed or interrupted save leaves the previous file alone. The tests fill
 * keys below ProgramRegistryRoot, export the branches from StoredSettingsBranches, then either
 * inspect the raw file or import it under a second TTemporaryRegistry. One test reaches the same
 * export through the wizard, where it runs in the background and has to be waited for.
 */
#include "foundation/errors.h"
#include "foundation/program_info.h"
#include "foundation/support/write_faults.h"
#include "metadata/database/repository.h"
#include "options/export/options_export.h"
#include "options_test.h"
#include "platform/registry_export.h"
#include "platform/support/temporary_registry.h"

#include <QTemporaryDir>

namespace quillon::test {
namespace {

class SettingsExport : public TOptionsTest {
protected:
    /// Every key and value below the key, with paths relative to it.
    static QStringList Contents(const TRegistryKey& key, const QString& prefix = {})
    {
        QStringList lines;
        // The variant index is part of the line, so a number 10 and a string "10" compare as
        // different although their text is the same.
        for (const TRegistryValue& value : key.Values())
            lines << prefix + "=" + value.Name + ":" + QString::number(value.Data.index()) + ":" + Text(value.Data);
        for (const QString& name : key.SubKeyNames())
            lines << Contents(key.SubKey(name), prefix + "\\" + name);
        return lines;
    }

    // A type not tested for here ends in std::get, which throws unless the data is a QString, so
    // an unexpected type fails the test instead of comparing as blank.
    static QString Text(const TRegistryData& data)
    {
        if (const auto* list = std::get_if<QStringList>(&data))
            return list->join('|');
        if (const auto* number = std::get_if<qint32>(&data))
            return QString::number(*number);
        if (const auto* bytes = std::get_if<QByteArray>(&data))
            return bytes->toHex();
        return std::get<QString>(data);
    }

    // Must stay declared before File, whose initialiser calls it; members are built in declaration
    // order.
    QTemporaryDir Folder;
    const QString File = Folder.filePath("settings.reg");
};

TEST_F(SettingsExport, AnotherProfileReadsTheSettingsBackTheSame)
{
    Settings.Preferences.Environment.Preferences.MultiInstances = true;
    Settings.Save();
    const TRegistryKey root(ProgramRegistryRoot);
    root.SubKey("Forms\\Sample").WriteStrings("Columns", {"a", "b"});
    root.SubKey("Forms\\Sample").WriteInteger("Width", 10);
    for (const char* item : {"Repository\\Item0", "Repository\\Item1"})
        root.SubKey(item).WriteString("Alias", item);
    const QStringList before = Contents(root);
    // Without this, an export of nothing would pass the final comparison as empty against empty.
    ASSERT_FALSE(before.isEmpty());

    const QList<TSettingsBranch> branches = StoredSettingsBranches();
    ASSERT_GT(branches.size(), 2);
    EXPECT_FALSE(branches[0].Recursive);
    EXPECT_TRUE(std::ranges::any_of(branches, [](const TSettingsBranch& branch) { return branch.Renumber; }));
    ExportSettings(File, branches);
    const QByteArray bytes = ReadBytes(File);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE", 2)));
    // Skips the two-byte order mark and halves the remaining byte count, because fromUtf16 takes a
    // length in 16-bit units.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_THAT(text, Contains("\"Width\"=dword:0000000a\r\n"));
    // Each character takes two bytes, low byte first: "a", its terminator, "b", its terminator,
    // then one more terminator closing the list, ten bytes in all.
    EXPECT_THAT(text, Contains("\"Columns\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"));

    TTemporaryRegistry second;
    // Shows that the second registry starts blank, so whatever matches below came from the file.
    EXPECT_TRUE(Contents(TRegistryKey(ProgramRegistryRoot)).isEmpty());
    EXPECT_GT(ImportRegistryFile(File), 0);
    EXPECT_EQ(Contents(TRegistryKey(ProgramRegistryRoot)), before);
}

TEST_F(SettingsExport, RegisteredDatabasesAreNumberedAgainFromNought)
{
    const TRegistryKey root(ProgramRegistryRoot);
    // Each alias holds its key's old path, so after renumbering it still tells which entry landed
    // where: Item7 becomes Item1, behind Item3.
    for (const char* item : {"Repository\\Item3", "Repository\\Item7"})
        root.SubKey(item).WriteString("Alias", item);
    ExportSettings(File, StoredSettingsBranches());
    TTemporaryRegistry second;
    ImportRegistryFile(File);
    const TRegistryKey repository = TRegistryKey(ProgramRegistryRoot).SubKey("Repository");
    EXPECT_EQ(repository.SubKeyNames(), (QStringList{"Item0", "Item1"}));
    EXPECT_EQ(repository.SubKey("Item1").ReadString("Alias"), "Repository\\Item7");
}

TEST_F(SettingsExport, TheWizardWritesTheTickedBranchesOnAWorker)
{
    TRegistryKey(ProgramRegistryRoot).SubKey("Forms\\Sample").WriteInteger("Width", 10);
    RunCommand("aSaveSettings");
    auto* wizard = FindFormOfClass<TfmOptionsExport>();
    ASSERT_NE(wizard, nullptr);
    // Running the command again must find the open wizard, not create another.
    RunCommand("aSaveSettings");
    EXPECT_EQ(FindFormOfClass<TfmOptionsExport>(), wizard);
    TDriver ui(*wizard);
    // Ticks the first branch alone. It is the non-recursive one, which is why no Forms key may
    // appear in the file.
    for (int i = 0; i < wizard->tlBranches->Count(); ++i)
        wizard->tlBranches->Node(i)->SetChecked(i == 0);
    ui.Click("buNext");
    // The expectation is set before the click that raises the message; a name of blanks counts as
    // no name and starts no work.
    Dialogs.ExpectMessage("Enter the name of the file.");
    ui.Set("feFileName", "  ").Click("buNext");
    EXPECT_TRUE(Dialogs.IsDone());
    EXPECT_FALSE(wizard->IsWorking());
    ui.Set("feFileName", File).Click("buNext");
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking() && wizard->ProgressFrame->LogText().contains(File); }));
    // The log shows the run from its start to its end.
    const QString log = wizard->ProgressFrame->LogText();
    EXPECT_LT(log.indexOf("START OF LOG"), log.indexOf(File)) << log.toStdString();
    // indexOf gives -1 for a missing text, which would satisfy the comparison above, so presence
    // needs its own check.
    EXPECT_GE(log.indexOf("START OF LOG"), 0) << log.toStdString();
    const QByteArray bytes = ReadBytes(File);
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_THAT(text, Contains("[HKEY_CURRENT_USER\\Software\\Kesh\\Quillon for Oracle]\r\n"));
    EXPECT_THAT(text, testing::Not(Contains("\\Forms")));
}

TEST_F(SettingsExport, AFullDiskTheSizeLimitOrAKillAtAnyByteLeavesTheOldFile)
{
    const TRegistryKey root(ProgramRegistryRoot);
    // 100 aliases of 200 characters at two bytes each make 40,000 bytes, enough to pass the 32,768
    // asserted below. That keeps the fault offsets distinct, with size / 2 beyond 16,384.
    for (int item = 0; item < 100; ++item)
        root.SubKey(QString("Repository\\Item%1").arg(item)).WriteString("Alias", QString(200, u'a'));
    const QList<TSettingsBranch> branches = StoredSettingsBranches();
    const QString whole = Folder.filePath("whole.reg");
    ExportSettings(whole, branches);
    const qint64 size = ReadBytes(whole).size();
    ASSERT_GT(size, 16'384 * 2);
    WriteBytes(File, "old settings");

    const struct {
        int Error;
        const char* Text;
    } faults[] = {{ENOSPC, "No space left on device"}, {EFBIG, "The file is larger than this process may write."}};
    // Covers the first byte, the point just after the order mark, a spot deep inside, the middle
    // and the last byte.
    for (const qint64 offset : {qint64{0}, qint64{2}, qint64{16'384}, size / 2, size - 1})
        for (const auto& [error, text] : faults) {
            const TWriteFault fault(offset, error, File);
            try {
                ExportSettings(File, branches);
                ADD_FAILURE() << "no error at " << offset;
            } catch (const EError& failure) {
                EXPECT_THAT(MessageOf(failure), Contains(text)) << offset;
            }
            EXPECT_EQ(ReadBytes(File), "old settings") << offset;
            // The exact listing also proves that a failed save leaves no partial file behind in
            // the folder.
            EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), (QStringList{"settings.reg", "whole.reg"}));
        }

    // Wherever a kill would stop the save, the file still holds its old content.
    for (const qint64 offset : {qint64{1}, size / 2, size - 1}) {
        // Stays empty if the callback never runs, so the comparison with the old content also
        // catches an offset that was not reached.
        QByteArray seen;
        {
            const auto stop = TWriteFault::Calling(
                offset, [&] { seen = ReadBytes(File); }, File);
            ExportSettings(File, branches);
        }
        EXPECT_EQ(seen, "old settings") << offset;
        // The callback only looks and lets the save finish, so the new content must be in place
        // afterwards. The old text is then put back for the next offset.
        EXPECT_TRUE(ReadBytes(File) == ReadBytes(whole)) << offset;
        WriteBytes(File, "old settings");
    }
}

using GallerySettingsExport = SettingsExport;

// The alias gives this test a suite name of its own, so it can be filtered apart from the others
// while sharing their fixture.
TEST_F(GallerySettingsExport, Pages)
{
    TRegistryKey(ProgramRegistryRoot).SubKey("Forms\\Sample").WriteInteger("Width", 10);
    SavePages(*CreateForm<TfmOptionsExport>(), "options-save-settings");
}

} // namespace
} // namespace quillon::test
