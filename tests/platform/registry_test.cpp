#include "platform/registry.h"
#include "platform/support/child_process.h"
#include "platform/support/temporary_registry.h"
#include "support/testing.h"

#include <QFile>

#include <list>

namespace quillon {
namespace {

using test::TChildProcess;

TEST(Registry, KeepsTypedValuesInTheOrderWrittenAndIgnoresCase)
{
    const TTemporaryRegistry store;
    const QList<TRegistryValue> values{{"z/a", QString("12")},
                                       {"Lines", QStringList{"one", "", "thrée"}},
                                       {"Number", -7},
                                       {"", QString()},
                                       {"Bytes", QByteArray("a\0b", 3)}};
    TRegistryKey("\\Soft\\Äpp\\").Write(values);

    const TRegistryKey key("soft\\äPP");
    key.WriteString("Z/A", "12");
    EXPECT_TRUE(key.Values() == values);
    EXPECT_EQ(key.ReadInteger("NUMBER"), -7);
    EXPECT_EQ(key.ReadInteger("z/a", 5), 5);
    EXPECT_EQ(key.SubKey("Missing").ReadString("x", "default"), "default");
    EXPECT_FALSE(key.SubKey("Missing").Exists());
    EXPECT_EQ(key.SubKey("Missing").ExistingValues(), std::nullopt);
    EXPECT_EQ(key.ExistingValues(), values);
    QList<std::pair<QByteArray, TRegistryData>> byName;
    EXPECT_TRUE(key.EachValueByFoldedName([&](const TStoredRegistryValue& value) {
        byName.append({value.FoldedName().toByteArray(), value.Data()});
    }));
    EXPECT_EQ(byName, (QList<std::pair<QByteArray, TRegistryData>>{{"", QString()},
                                                                   {"bytes", QByteArray("a\0b", 3)},
                                                                   {"lines", QStringList{"one", "", "thrée"}},
                                                                   {"number", -7},
                                                                   {"z/a", QString("12")}}));
    EXPECT_FALSE(key.SubKey("Missing").EachValueByFoldedName([](const TStoredRegistryValue&) { FAIL(); }));
    for (const char* name : {"Zeta", "alpha", "Mid"})
        key.SubKey(name).Create();
    EXPECT_EQ(key.SubKeyNames(), QStringList({"Zeta", "alpha", "Mid"}));
    EXPECT_EQ(key.SubKey("ZETA").ExistingValues(), QList<TRegistryValue>());
    EXPECT_FALSE(QFile::permissions(store.FileName()) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(Registry, MovesCopiesAndDeletesWholeKeys)
{
    const TTemporaryRegistry store;
    TRegistryKey("A\\Deep\\Empty").Create();
    TRegistryKey("A\\Deep").WriteInteger("N", 1);
    TRegistryKey("B\\Old").Create();

    EXPECT_TRUE(TRegistryKey("A").MoveTo("B"));
    EXPECT_FALSE(TRegistryKey("A").MoveTo("B"));
    EXPECT_EQ(TRegistryKey("B").SubKeyNames(), QStringList{"Deep"});
    EXPECT_TRUE(TRegistryKey("B").CopyTo("C\\D"));
    TRegistryKey("B").Delete();

    EXPECT_EQ(TRegistryKey("").SubKeyNames(), QStringList{"C"});
    EXPECT_EQ(TRegistryKey("C\\D\\Deep").ReadInteger("N"), 1);
    EXPECT_TRUE(TRegistryKey("C\\D\\Deep\\Empty").Exists());
}

TEST(Registry, AFailedInnerTransactionUndoesOnlyItsOwnWrites)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("K");
    const auto fail = [&] {
        key.WriteInteger("Inner", 1);
        throw EError("failed");
    };
    key.Registry().Transaction([&] {
        key.WriteInteger("Outer", 1);
        EXPECT_THROW(key.Registry().Transaction(fail), EError);
    });
    EXPECT_THROW(key.Registry().Transaction(fail), EError);
    EXPECT_EQ(key.ValueNames(), QStringList{"Outer"});
}

TEST(Registry, KeysReadInASnapshotFollowWritesMadeInIt)
{
    const TTemporaryRegistry store;
    TRegistryKey("A\\B").WriteInteger("N", 1);
    const TRegistryKey key("a\\b");
    key.Registry().Snapshot([&] {
        EXPECT_EQ(key.ReadInteger("N"), 1);
        EXPECT_FALSE(TRegistryKey("A\\C").Exists());
        EXPECT_TRUE(TRegistryKey("A\\B").MoveTo("A\\C"));
        EXPECT_FALSE(key.Exists());
        EXPECT_EQ(TRegistryKey("A\\C").ReadInteger("N"), 1);
        TRegistryKey("A\\B").WriteInteger("N", 2);
        EXPECT_EQ(key.ReadInteger("N"), 2);
    });
    EXPECT_EQ(key.ReadInteger("N"), 2);
    EXPECT_TRUE(TRegistryKey("A\\C").Exists());
}

TEST(Registry, ASnapshotSeesNoWriteOfAnotherConnectionUntilItEnds)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("K");
    key.WriteInteger("N", 1);
    key.Registry().Snapshot([&] {
        EXPECT_EQ(key.ReadInteger("N"), 1);
        TRegistry other(store.FileName());
        TRegistryKey("K", other).WriteInteger("N", 2);
        EXPECT_EQ(key.ReadInteger("N"), 1);
    });
    key.Registry().Snapshot([&] { EXPECT_EQ(key.ReadInteger("N"), 2); });
}

TEST(Registry, ProcessesThatWriteAtOnceLoseNothing)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("Counter");
    std::list<TChildProcess> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                key.Registry().Transaction([&] { key.WriteInteger("N", key.ReadInteger("N") + 1); });
        });
    }
    for (TChildProcess& writer : writers)
        EXPECT_TRUE(writer.Succeeded());
    EXPECT_EQ(key.ReadInteger("N"), 200);
}

TEST(Registry, AKillDuringASaveLeavesTheOldSettings)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("Settings");
    TChildProcess saver([&] {
        key.WriteString("Value", "old");
        key.Registry().Transaction([&] {
            key.Delete();
            // More than SQLite caches, so that a part of the save is in the file already.
            key.WriteBinary("Large", QByteArray(8 << 20, 'x'));
            TChildProcess::Freeze();
        });
    });
    ASSERT_TRUE(saver.Froze());
    saver.Kill();

    EXPECT_EQ(key.ValueNames(), QStringList{"Value"});
    EXPECT_EQ(key.ReadString("Value"), "old");
    EXPECT_EQ(key.Registry().DamagedFileName(), "");
}

TEST(Registry, ADamagedStoreIsSetAsideAndWhatCanBeReadIsKept)
{
    const QString fileName = test::TempPath("store.db");
    {
        TRegistry registry(fileName);
        // Enough values to fill many pages, so that a damaged page in the middle leaves most of them readable.
        registry.Transaction([&] {
            for (int item = 0; item < 400; ++item)
                TRegistryKey("Databases\\Item" + QString::number(item), registry)
                    .WriteString("Alias", QString("Database %1 ").arg(item) + QString(200, u'x'));
        });
    }
    const QByteArray sound = test::ReadBytes(fileName);
    ASSERT_GT(sound.size(), 30 * 4096);
    const qsizetype middle = sound.size() / 2 / 4096 * 4096;
    const std::tuple<QByteArray, int, int> cases[] = {
        {"not a store", 0, 0},
        {QByteArray(sound).replace(middle, 4096, QByteArray(4096, '\x7F')), 300, 399},
    };
    for (const auto& [damaged, fewest, most] : cases) {
        test::WriteBytes(fileName, damaged);
        TRegistry registry(fileName);
        const QStringList items = TRegistryKey("Databases", registry).SubKeyNames();
        int kept = 0;
        for (const QString& item : items)
            kept += TRegistryKey("Databases\\" + item, registry).ReadString("Alias").startsWith("Database ");
        EXPECT_GE(kept, fewest);
        EXPECT_LE(kept, most);
        EXPECT_EQ(registry.SalvagedValueCount(), kept);
        const TRegistryKey key("K", registry);
        key.WriteString("V", "new");
        EXPECT_EQ(key.ReadString("V"), "new");
        EXPECT_TRUE(test::ReadBytes(registry.DamagedFileName()) == damaged);
        QFile::remove(registry.DamagedFileName());
    }
}

} // namespace
} // namespace quillon
