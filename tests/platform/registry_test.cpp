/*
 * Tests the registry, which keeps typed values under nested keys in an SQLite file. The first
 * tests cover reading, writing, moving and copying on a temporary store; the next ones cover
 * transactions and snapshots, within one connection, between two, and between processes. The last
 * tests damage the store file on purpose. Opening a store repairs it from a copy saved beside it
 * and from what the damaged file still gives, and closing a changed store renews that copy, so
 * these tests depend on the blocks that open and close it.
 */
#include "platform/registry.h"
#include "platform/support/child_process.h"
#include "platform/support/temporary_registry.h"
#include "support/testing.h"

#include <QDir>
#include <QFile>

#include <list>

#include <sys/stat.h>

namespace quillon {
namespace {

using test::TChildProcess;

TEST(Registry, KeepsTypedValuesInTheOrderWrittenAndIgnoresCase)
{
    const TTemporaryRegistry store;
    // The values cover what a store might lose: a slash in a name, an empty item inside a list, a
    // negative number, an empty name with an empty text, and a zero byte inside binary data.
    const QList<TRegistryValue> values{{"z/a", QString("12")},
                                       {"Lines", QStringList{"one", "", "thrée"}},
                                       {"Number", -7},
                                       {"", QString()},
                                       {"Bytes", QByteArray("a\0b", 3)}};
    // Written through a path with outer backslashes and read through one without them in other
    // letter case. Both name the same key, also for letters beyond ASCII.
    TRegistryKey("\\Soft\\Äpp\\").Write(values);

    const TRegistryKey key("soft\\äPP");
    // Writing under the name in another case replaces the value but keeps its first spelling and
    // its place, so the list below is still equal to the original.
    key.WriteString("Z/A", "12");
    EXPECT_TRUE(key.Values() == values);
    EXPECT_EQ(key.ReadInteger("NUMBER"), -7);
    // The value is the text "12". It is not converted to a number, so the default is returned.
    EXPECT_EQ(key.ReadInteger("z/a", 5), 5);
    EXPECT_EQ(key.SubKey("Missing").ReadString("x", "default"), "default");
    EXPECT_FALSE(key.SubKey("Missing").Exists());
    // A missing key gives no list at all, while a key without values gives an empty one, as the
    // check on ZETA below shows.
    EXPECT_EQ(key.SubKey("Missing").ExistingValues(), std::nullopt);
    EXPECT_EQ(key.ExistingValues(), values);
    QList<std::pair<QByteArray, TRegistryData>> byName;
    // This walk goes by the folded names in sorted order, not in the order written, and its result
    // tells whether the key exists.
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
    // Sub-keys are listed in the order of their creation; sorting would put alpha first.
    EXPECT_EQ(key.SubKeyNames(), QStringList({"Zeta", "alpha", "Mid"}));
    EXPECT_EQ(key.SubKey("ZETA").ExistingValues(), QList<TRegistryValue>());
    // Neither the group nor others may read the store file.
    EXPECT_FALSE(QFile::permissions(store.FileName()) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(Registry, ReadsATruthFromTextInAnyCaseOrFromANumber)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("\\Soft\\Flags");
    const std::tuple<const char*, TRegistryData, bool> cases[] = {
        {"Upper", QString("TRUE"), true},
        {"Mixed", QString("False"), false},
        {"One", 1, true},
        {"Minus", -1, true},
        {"Zero", 0, false},
    };
    for (const auto& [name, data, truth] : cases) {
        key.Write({{name, data}});
        // With both defaults tried, a result that merely repeated the default would fail for one
        // of them.
        for (const bool byDefault : {false, true})
            EXPECT_EQ(key.ReadBool(name, byDefault), truth) << name;
    }
    for (const bool byDefault : {false, true})
        EXPECT_EQ(key.ReadBool("Missing", byDefault), byDefault);
}

TEST(Registry, AValueWrittenAgainTakesItsNewTypeAndIsDeletedByItsNameInAnyCase)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("\\Soft\\Values");
    key.WriteInteger("Width", 120);
    // The two spellings are one value, so the text takes the place of the number, and reading it
    // as an integer then gives the default.
    key.WriteString("WIDTH", "wide");
    EXPECT_EQ(key.Read("width"), TRegistryData(QString("wide")));
    EXPECT_EQ(key.ReadInteger("Width", -1), -1);
    key.WriteBinary("Width", "\x01");
    EXPECT_EQ(key.Read("Width"), TRegistryData(QByteArray("\x01")));

    key.WriteString("Other", "kept");
    key.DeleteValue("wIDTH");
    EXPECT_FALSE(key.ValueExists("Width"));
    EXPECT_EQ(key.ValueNames(), QStringList{"Other"});
}

TEST(Registry, ListsComeBackWithAsManyItemsAsWritten)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("\\Soft\\Lists");
    // Joined with a separator, a list without items and one with a single empty item would look
    // the same. The store has to keep the number of items apart from their text.
    for (const QStringList& list :
         {QStringList{}, QStringList{""}, QStringList{"", ""}, QStringList{"a", ""}, QStringList{"", "b"}}) {
        key.WriteStrings("List", list);
        EXPECT_EQ(key.ReadStrings("List"), list) << list.join('|').toStdString() << " of " << list.size();
        EXPECT_EQ(key.Values(), (QList<TRegistryValue>{{"List", list}})) << list.size();
    }
}

TEST(Registry, AKeyMovedToTheSameNameInAnotherCaseTakesThatCase)
{
    const TTemporaryRegistry store;
    TRegistryKey("Repository\\orcl\\Sub").WriteInteger("N", 1);
    TRegistryKey("Repository\\orcl").WriteString("Alias", "orcl");
    // Source and target are the same key when case is ignored. A move that first cleared its
    // target would delete what it is about to move.
    EXPECT_TRUE(TRegistryKey("Repository\\orcl").MoveTo("Repository\\ORCL"));
    EXPECT_EQ(TRegistryKey("Repository").SubKeyNames(), QStringList{"ORCL"});
    EXPECT_EQ(TRegistryKey("Repository\\ORCL").ReadString("Alias"), "orcl");
    EXPECT_EQ(TRegistryKey("Repository\\ORCL\\Sub").ReadInteger("N"), 1);
}

TEST(Registry, MovesCopiesAndDeletesWholeKeys)
{
    const TTemporaryRegistry store;
    TRegistryKey("A\\Deep\\Empty").Create();
    TRegistryKey("A\\Deep").WriteInteger("N", 1);
    // B exists before the move. Its old sub-key must be gone afterwards, because the moved key
    // replaces the target and is not merged into it.
    TRegistryKey("B\\Old").Create();

    EXPECT_TRUE(TRegistryKey("A").MoveTo("B"));
    // The source went with the first move, so there is nothing to move and the result is false,
    // not an error.
    EXPECT_FALSE(TRegistryKey("A").MoveTo("B"));
    EXPECT_EQ(TRegistryKey("B").SubKeyNames(), QStringList{"Deep"});
    // The parent C does not exist yet and is created along with the copy.
    EXPECT_TRUE(TRegistryKey("B").CopyTo("C\\D"));
    TRegistryKey("B").Delete();

    EXPECT_EQ(TRegistryKey("").SubKeyNames(), QStringList{"C"});
    EXPECT_EQ(TRegistryKey("C\\D\\Deep").ReadInteger("N"), 1);
    EXPECT_TRUE(TRegistryKey("C\\D\\Deep\\Empty").Exists());

    // A copy takes the place of what stood at the target, and a key never goes below itself.
    TRegistryKey("E\\Stale").Create();
    TRegistryKey("E").WriteString("Old", "x");
    EXPECT_TRUE(TRegistryKey("C\\D").CopyTo("E"));
    EXPECT_EQ(TRegistryKey("E").SubKeyNames(), QStringList{"Deep"});
    EXPECT_EQ(TRegistryKey("E").ValueNames(), QStringList{});
    // The target would lie inside the key that is being copied.
    EXPECT_THROW(TRegistryKey("C").CopyTo("C\\D\\Inner"), ERegistryError);
    // Replacing C would take away the source, which lies below it. Both calls throw, and the last
    // check shows that C is still there.
    EXPECT_THROW(TRegistryKey("C\\D").MoveTo("C"), ERegistryError);

    // A path left empty names no key to delete.
    TRegistryKey("").Delete();
    // Deleting with an empty path must not empty the store, so both top keys remain.
    EXPECT_EQ(TRegistryKey("").SubKeyNames(), (QStringList{"C", "E"}));
}

TEST(Registry, AKeyGoesNeitherAboveNorBelowItselfWhenThePathsDifferInCase)
{
    struct Case {
        bool Move;
        const char* Source;
        const char* Target;
    };
    // A move below itself, a move onto a key above, and a copy onto a key above. The paths differ
    // in case, so a comparison of the plain texts would miss that one contains the other.
    for (const auto& [move, source, target] :
         {Case{true, "A\\B", "a\\b\\C\\Inner"}, Case{true, "A\\b\\c", "a"}, Case{false, "A\\b\\c", "a\\B"}}) {
        // A new store for each case, so that one case cannot spoil the next.
        const TTemporaryRegistry store;
        TRegistryKey("A\\B\\C").WriteInteger("N", 1);
        const TRegistryKey key(source);
        EXPECT_THROW(move ? key.MoveTo(target) : key.CopyTo(target), ERegistryError) << source << " to " << target;
        // Nothing is lost: the key and its value stand where they stood.
        EXPECT_EQ(TRegistryKey("").SubKeyNames(), QStringList{"A"}) << target;
        EXPECT_EQ(TRegistryKey("a\\b\\c").ReadInteger("N"), 1) << target;
        EXPECT_EQ(TRegistryKey("A\\B\\C").SubKeyNames(), QStringList{}) << target;
    }
}

TEST(Registry, AFailedInnerTransactionUndoesOnlyItsOwnWrites)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("K");
    // Writes first and then throws, so there is something to undo.
    const auto fail = [&] {
        key.WriteInteger("Inner", 1);
        throw EError("failed");
    };
    key.Registry().Transaction([&] {
        key.WriteInteger("Outer", 1);
        // The exception is caught inside the outer transaction, which then commits its own value.
        // Had the inner failure undone everything, Outer would be missing below.
        EXPECT_THROW(key.Registry().Transaction(fail), EError);
    });
    // The same function as an outermost transaction leaves nothing behind either.
    EXPECT_THROW(key.Registry().Transaction(fail), EError);
    EXPECT_EQ(key.ValueNames(), QStringList{"Outer"});
}

TEST(Registry, EveryNestedPartRunsOnce)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("K");
    // Each run adds one line, so a part that was run again, or left out, would show in the list.
    QStringList runs;
    key.Registry().Transaction([&] {
        // V has not been written yet, so this gives the empty default. The snapshot further down,
        // inside the inner transaction, already sees the write that is not yet committed.
        key.Registry().Snapshot([&] { runs += "read " + key.ReadString("V"); });
        key.Registry().Transaction([&] {
            key.WriteString("V", "x");
            key.Registry().Snapshot([&] { runs += "read " + key.ReadString("V"); });
        });
    });
    key.Registry().Snapshot([&] { key.Registry().Snapshot([&] { runs += "read " + key.ReadString("V"); }); });
    EXPECT_EQ(runs, (QStringList{"read ", "read x", "read x"}));
}

TEST(Registry, KeysReadInASnapshotFollowWritesMadeInIt)
{
    const TTemporaryRegistry store;
    TRegistryKey("A\\B").WriteInteger("N", 1);
    const TRegistryKey key("a\\b");
    key.Registry().Snapshot([&] {
        EXPECT_EQ(key.ReadInteger("N"), 1);
        // Asks for the key while it is missing. If the snapshot remembered that answer past the
        // move, the read of N below would fail.
        EXPECT_FALSE(TRegistryKey("A\\C").Exists());
        EXPECT_TRUE(TRegistryKey("A\\B").MoveTo("A\\C"));
        // The key object was used before the move and must look up its path again, as what it
        // found has gone elsewhere.
        EXPECT_FALSE(key.Exists());
        EXPECT_EQ(TRegistryKey("A\\C").ReadInteger("N"), 1);
        // Creates the key anew at the old path; the same key object then has to find the new one.
        TRegistryKey("A\\B").WriteInteger("N", 2);
        EXPECT_EQ(key.ReadInteger("N"), 2);
    });
    EXPECT_EQ(key.ReadInteger("N"), 2);
    EXPECT_TRUE(TRegistryKey("A\\C").Exists());
}

TEST(Registry, KeysReadInATransactionFollowWritesMadeInIt)
{
    const TTemporaryRegistry store;
    TRegistryKey("A\\B").WriteInteger("N", 1);
    const TRegistryKey key("a\\d");
    key.Registry().Transaction([&] {
        // As in the snapshot test, the answer "missing" is asked for first and must not outlast
        // the write that creates the key.
        EXPECT_FALSE(key.Exists());
        TRegistryKey("A\\D").WriteInteger("N", 3);
        EXPECT_TRUE(key.Exists());
        EXPECT_EQ(key.ReadInteger("N"), 3);
        EXPECT_TRUE(TRegistryKey("A\\B").MoveTo("A\\C"));
        EXPECT_FALSE(TRegistryKey("A\\B").Exists());
        EXPECT_EQ(TRegistryKey("A\\C").ReadInteger("N"), 1);
    });
    EXPECT_EQ(key.ReadInteger("N"), 3);
    EXPECT_FALSE(TRegistryKey("A\\B").Exists());
}

TEST(Registry, ASnapshotSeesNoWriteOfAnotherConnectionUntilItEnds)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("K");
    key.WriteInteger("N", 1);
    key.Registry().Snapshot([&] {
        // Reading before the other connection writes fixes what this snapshot sees.
        EXPECT_EQ(key.ReadInteger("N"), 1);
        TRegistry other(store.FileName());
        // The write goes through although the snapshot is still open, and is seen only by a read
        // after its end.
        TRegistryKey("K", other).WriteInteger("N", 2);
        EXPECT_EQ(key.ReadInteger("N"), 1);
    });
    key.Registry().Snapshot([&] { EXPECT_EQ(key.ReadInteger("N"), 2); });
    // What a snapshot read of the keys is not remembered past its end.
    key.Registry().Snapshot([&] {
        // One key is missing and the other is there, so both kinds of answer could be remembered
        // wrongly. The other connection then reverses both.
        EXPECT_FALSE(TRegistryKey("L").Exists());
        EXPECT_TRUE(TRegistryKey("K").Exists());
    });
    TRegistry other(store.FileName());
    TRegistryKey("L", other).WriteInteger("N", 3);
    TRegistryKey("K", other).Delete();
    EXPECT_EQ(TRegistryKey("L").ReadInteger("N"), 3);
    EXPECT_FALSE(TRegistryKey("K").Exists());
}

TEST(Registry, ProcessesThatWriteAtOnceLoseNothing)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("Counter");
    // A list keeps its elements in place while more are added, so a child process need not be
    // moved.
    std::list<TChildProcess> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back([&] {
            // The number is read and written inside one transaction. If the read were outside, two
            // processes could read the same number and one of the increments would be lost.
            for (int i = 0; i < 50; ++i)
                key.Registry().Transaction([&] { key.WriteInteger("N", key.ReadInteger("N") + 1); });
        });
    }
    for (TChildProcess& writer : writers)
        EXPECT_TRUE(writer.Succeeded());
    // Four processes with 50 increments each make 200.
    EXPECT_EQ(key.ReadInteger("N"), 200);
}

TEST(Registry, AKillDuringASaveLeavesTheOldSettings)
{
    const TTemporaryRegistry store;
    const TRegistryKey key("Settings");
    TChildProcess saver([&] {
        // Saved on its own, before the transaction, so this is the state that must remain.
        key.WriteString("Value", "old");
        key.Registry().Transaction([&] {
            key.Delete();
            // More than SQLite caches, so that a part of the save is in the file already.
            key.WriteBinary("Large", QByteArray(8 << 20, 'x'));
            TChildProcess::Freeze();
        });
    });
    // Killing the child earlier could hit it before the large write and would prove less.
    ASSERT_TRUE(saver.Froze());
    saver.Kill();

    // The deletion and the large value were in the unfinished transaction, so neither is seen.
    EXPECT_EQ(key.ValueNames(), QStringList{"Value"});
    EXPECT_EQ(key.ReadString("Value"), "old");
    // An interrupted save is not damage: the store is not set aside.
    EXPECT_EQ(key.Registry().DamagedFileName(), "");
}

TEST(Registry, WithoutACopyADamagedStoreIsSetAsideAndWhatCanBeReadIsKept)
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
    // Rounds the middle down to the start of a page. In a file of 200,000 bytes, 100,000 lies in
    // page 24, which starts at 98,304.
    const qsizetype middle = sound.size() / 2 / 4096 * 4096;
    // The damaged bytes, and the fewest and most items that may be left. The first case has
    // nothing to read; the second must lose at least one item, but no more than a quarter of them.
    const std::tuple<QByteArray, int, int> cases[] = {
        {"not a store", 0, 0},
        {QByteArray(sound).replace(middle, 4096, QByteArray(4096, '\x7F')), 300, 399},
    };
    for (const auto& [damaged, fewest, most] : cases) {
        test::WriteBytes(fileName, damaged);
        // Without a last good copy, only what is read of the damaged file is left.
        QFile::remove(fileName + ".last-good");
        // The repair is done while the registry is being opened. With no copy beside the file, the
        // time of a restored copy stays invalid.
        TRegistry registry(fileName);
        EXPECT_FALSE(registry.RestoredCopyTime().isValid());
        const QStringList items = TRegistryKey("Databases", registry).SubKeyNames();
        int kept = 0;
        for (const QString& item : items)
            kept += TRegistryKey("Databases\\" + item, registry).ReadString("Alias").startsWith("Database ");
        EXPECT_GE(kept, fewest);
        EXPECT_LE(kept, most);
        // Every item has a single value, so the count of values equals the count of items.
        EXPECT_EQ(registry.SalvagedValueCount(), kept);
        const TRegistryKey key("K", registry);
        // The store must be usable again after the repair.
        key.WriteString("V", "new");
        EXPECT_EQ(key.ReadString("V"), "new");
        // The damaged file is kept byte for byte, and it is removed so that the next pass starts
        // without it.
        EXPECT_TRUE(test::ReadBytes(registry.DamagedFileName()) == damaged);
        QFile::remove(registry.DamagedFileName());
    }
}

/// Registrations as the store keeps them, with several values each.
void Register(TRegistry& registry, int from, int to)
{
    // One transaction for all of the items. The values follow from the item's number, so
    // Registered can work out what each should be.
    registry.Transaction([&] {
        for (int item = from; item < to; ++item)
            TRegistryKey(QString("Software\\Test\\Repository\\Item%1").arg(item), registry)
                .Write({{"Alias", QString("Database %1").arg(item)},
                        {"Host", QString("host%1.example").arg(item)},
                        {"Port", 1521 + item},
                        {"Password", QByteArray(40, char(item))}});
    });
}

/// The items whose values are all as Register wrote them.
QList<int> Registered(TRegistry& registry)
{
    QList<int> items;
    const TRegistryKey repository("Software\\Test\\Repository", registry);
    for (const QString& name : repository.SubKeyNames()) {
        // Takes the number after the four letters, so "Item12" gives 12.
        const int item = name.mid(4).toInt();
        const TRegistryKey key = repository.SubKey(name);
        // An item with a single wrong or missing value is left out. The password byte goes through
        // the same cast as when it was written, so a number over 255 wraps equally on both sides:
        // 300 gives 44.
        if (key.ReadString("Alias") == QString("Database %1").arg(item)
            && key.ReadString("Host") == QString("host%1.example").arg(item) && key.ReadInteger("Port") == 1521 + item
            && key.ReadBinary("Password") == QByteArray(40, char(item)))
            items.append(item);
    }
    // Sorted so that the comparison does not depend on the order in which a repaired store lists
    // its keys.
    std::sort(items.begin(), items.end());
    return items;
}

// The end is not included, so the range from 0 to 300 has 300 items.
QList<int> Range(int from, int to)
{
    QList<int> items;
    for (int item = from; item < to; ++item)
        items.append(item);
    return items;
}

TEST(Registry, AStoreDamagedOnAnyOnePageKeepsEveryRegistrationOfItsLastGoodCopy)
{
    const QString fileName = test::TempPath("pages/registry.db");
    QDir().mkpath(test::TempPath("pages"));
    {
        TRegistry registry(fileName);
        Register(registry, 0, 300);
    }
    // Closed sound, the store was copied; the registrations after are only in the store, as after a kill.
    const QByteArray copy = test::ReadBytes(fileName + ".last-good");
    {
        TRegistry registry(fileName);
        EXPECT_EQ(Registered(registry), Range(0, 300));
        // Closing the store after this renews the copy, which would then hold the ten later items.
        // The loop below therefore puts the older bytes back.
        Register(registry, 300, 310);
    }
    const QByteArray sound = test::ReadBytes(fileName);
    constexpr int PageSize = 4096;
    ASSERT_EQ(sound.size() % PageSize, 0);
    const int pages = int(sound.size() / PageSize);
    ASSERT_GT(pages, 20);

    // Every page in turn: the schema, the roots and the first leaves of both tables and their indexes, and the rest.
    int wholePages = 0;
    for (int page = 0; page < pages; ++page) {
        // Each pass starts from the sound bytes, so one page is damaged at a time, and the
        // repaired store of the pass before is overwritten.
        test::WriteBytes(fileName, QByteArray(sound).replace(page * PageSize, PageSize, QByteArray(PageSize, '\x5A')));
        test::WriteBytes(fileName + ".last-good", copy);
        TRegistry registry(fileName);
        ASSERT_NE(registry.DamagedFileName(), "") << page;
        EXPECT_TRUE(registry.RestoredCopyTime().isValid()) << page;
        const QList<int> items = Registered(registry);
        // Whatever page is damaged, the 300 items in the copy must be complete and right.
        EXPECT_EQ(items.mid(0, 300), Range(0, 300)) << page;
        // The later ones are read from the damaged file, but for those whose rows lie on the damaged page. A damaged
        // schema, or a root or inner page of a tree, leaves no way to the rows below it.
        wholePages += items.size() == 310;
        // Four values for each item: with all 310 items there are 1240. Those that came from the
        // copy are counted too.
        EXPECT_EQ(registry.SalvagedValueCount(), items.size() * 4) << page;
        QFile::remove(registry.DamagedFileName());
    }
    // Some pages hold the way to many rows, so not every pass can bring back the later items, but
    // three quarters must.
    EXPECT_GE(wholePages, pages * 3 / 4);

    // A copy that is damaged as well leaves what the damaged store still gives.
    test::WriteBytes(fileName, QByteArray(sound).replace(0, PageSize, QByteArray(PageSize, '\x5A')));
    test::WriteBytes(fileName + ".last-good", "not a store");
    TRegistry registry(fileName);
    EXPECT_NE(registry.DamagedFileName(), "");
    EXPECT_FALSE(registry.RestoredCopyTime().isValid());
    // The first page holds the file's header and schema. Without it, and without a usable copy,
    // there is no way to any row.
    EXPECT_TRUE(Registered(registry).isEmpty());
    // Even with nothing saved, the new store takes writes.
    Register(registry, 0, 1);
    EXPECT_EQ(Registered(registry), QList<int>{0});
}

TEST(Registry, AValueChangedSinceTheLastGoodCopyKeepsItsChangeWhereTheDamagedStoreStillGivesIt)
{
    const QString fileName = test::TempPath("changed/registry.db");
    QDir().mkpath(test::TempPath("changed"));
    {
        TRegistry registry(fileName);
        Register(registry, 0, 100);
        // This is the text that the copy will hold, because the store is closed right after.
        TRegistryKey("Software\\Test", registry).WriteString("Layout", "old");
    }
    const QByteArray copy = test::ReadBytes(fileName + ".last-good");
    {
        TRegistry registry(fileName);
        TRegistryKey("Software\\Test", registry).WriteString("Layout", "new");
    }
    const QByteArray sound = test::ReadBytes(fileName);
    constexpr int PageSize = 4096;
    const int pages = int(sound.size() / PageSize);
    ASSERT_GT(pages, 10);
    int changed = 0;
    for (int page = 0; page < pages; ++page) {
        // The copy has "old" and the store "new". A repair that took the copy alone would pass for
        // every page with "old", and the count at the end rules that out.
        test::WriteBytes(fileName, QByteArray(sound).replace(page * PageSize, PageSize, QByteArray(PageSize, '\x5A')));
        test::WriteBytes(fileName + ".last-good", copy);
        TRegistry registry(fileName);
        ASSERT_NE(registry.DamagedFileName(), "") << page;
        // Where the damaged page held the value, or the way to it, the copy's stands.
        const QString layout = TRegistryKey("Software\\Test", registry).ReadString("Layout");
        EXPECT_TRUE(layout == "new" || layout == "old") << page << ": " << layout.toStdString();
        changed += layout == "new";
        QFile::remove(registry.DamagedFileName());
    }
    EXPECT_GE(changed, pages * 3 / 4);
}

/// The identity of a file: one put in its place while it still exists has another.
ino_t FileNode(const QString& fileName)
{
    struct stat status {};
    // A missing file gives 0, so a comparison with 0 tells whether there is a file.
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 ? status.st_ino : 0;
}

TEST(Registry, TheLastGoodCopyIsTakenAgainOnlyAfterAChange)
{
    const QString fileName = test::TempPath("copies/registry.db");
    QDir().mkpath(test::TempPath("copies"));
    const QString copy = fileName + ".last-good";
    {
        TRegistry registry(fileName);
        TRegistryKey("K", registry).WriteString("V", "first");
    }
    // Taken after the block, since closing the store is what saves the copy.
    const ino_t first = FileNode(copy);
    ASSERT_NE(first, 0u);
    // Read but not changed, the store is what its copy holds, which stays.
    {
        TRegistry registry(fileName);
        EXPECT_EQ(TRegistryKey("K", registry).ReadString("V"), "first");
    }
    // The same inode means that the copy was left alone, not replaced by one with equal content.
    EXPECT_EQ(FileNode(copy), first);

    // A process that changes the store and dies before closing it leaves the copy behind; the next opening takes it.
    {
        // The child has made its change but has not closed the store, so the copy must still be
        // the first one after the kill.
        TChildProcess writer([&] {
            TRegistry registry(fileName);
            TRegistryKey("K", registry).WriteString("V", "second");
            TChildProcess::Freeze();
        });
        ASSERT_TRUE(writer.Froze());
        writer.Kill();
    }
    EXPECT_EQ(FileNode(copy), first);
    {
        TRegistry registry(fileName);
        // Nothing is written here. The copy is renewed on closing because the store differs from
        // it through the dead process's change.
        EXPECT_EQ(TRegistryKey("K", registry).ReadString("V"), "second");
    }
    EXPECT_NE(FileNode(copy), first);
    // With the store destroyed, the value can come from the copy alone, which shows what the copy
    // holds.
    test::WriteBytes(fileName, "not a store");
    TRegistry registry(fileName);
    EXPECT_NE(registry.DamagedFileName(), "");
    EXPECT_EQ(TRegistryKey("K", registry).ReadString("V"), "second");
}

/// Clears the count of changes that a closed store file keeps in its header, as a store written before the count began
/// has it.
void ClearChangeCount(const QString& fileName)
{
    // While there is a write-ahead log, part of the content lies outside the main file, and an
    // edit of its bytes would not show the store as it stands.
    ASSERT_FALSE(QFile::exists(fileName + "-wal")) << "the store is closed";
    QByteArray bytes = test::ReadBytes(fileName);
    ASSERT_GT(bytes.size(), 64);
    // The four bytes at offset 60 are the user version in the header of an SQLite file. The length
    // stays the same, so nothing else moves.
    bytes.replace(60, 4, QByteArray(4, '\0'));
    test::WriteBytes(fileName, bytes);
}

TEST(Registry, AStoreThatCountedNoChangesGetsAFreshCopy)
{
    const QString fileName = test::TempPath("uncounted/registry.db");
    QDir().mkpath(test::TempPath("uncounted"));
    const QString copy = fileName + ".last-good";
    {
        TRegistry registry(fileName);
        TRegistryKey("K", registry).WriteString("V", "first");
    }
    // Kept aside because closing the store after the second write replaces the copy.
    const QByteArray firstCopy = test::ReadBytes(copy);
    {
        TRegistry registry(fileName);
        TRegistryKey("K", registry).WriteString("V", "second");
    }
    // Neither the store nor its older copy tells of a change: the copy cannot be known to hold the store as it stands.
    test::WriteBytes(copy, firstCopy);
    // With the count cleared in both files, they agree although their values differ, so equal
    // counts of zero must not be taken for equal content.
    ClearChangeCount(fileName);
    ClearChangeCount(copy);
    {
        TRegistry registry(fileName);
        // Reads without changing anything; closing the store must still renew the copy.
        EXPECT_EQ(TRegistryKey("K", registry).ReadString("V"), "second");
    }
    test::WriteBytes(fileName, "not a store");
    TRegistry registry(fileName);
    EXPECT_NE(registry.DamagedFileName(), "");
    // The older copy would give "first" here.
    EXPECT_EQ(TRegistryKey("K", registry).ReadString("V"), "second");
}

} // namespace
} // namespace quillon
