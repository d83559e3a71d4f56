/*
 * Checks that a database object keeps one identity whether it is reached through a list, its table
 * or a stored caption. Keys are built by hand, resolved to metadata items with FindMetaObject and
 * turned back into keys or descriptors, which are then compared. Many of the names contain " on ",
 * dots, "#" or backslashes, which captions join with or registry names escape, so code that splits
 * text at them fails here. The last test turns to a descriptor's extras, which belong to each copy
 * separately.
 */
#include "server/support/server_test.h"

#include "foundation/escapes.h"
#include "metadata/core/collection.h"
#include "platform/registry.h"
#include "server/class_factory.h"
#include "server/stored_objects.h"

#include <QSet>

namespace quillon::test {
namespace {

using ObjectKeys = TServerTest;
using enum ObjectKind;

// Part and table are both in SCOTT and the parent is a Table; the column of a view below needs a
// SetParent of its own.
TObjectKey PartOf(TOraDatabase* database, ObjectKind kind, const QString& name, const QString& table)
{
    TObjectKey key(database, kind, name, "SCOTT");
    key.SetParent(Table, table, "SCOTT");
    return key;
}

TEST_F(ObjectKeys, NameOneObjectHoweverItWasReached)
{
    Sandbox.Execute(R"(CREATE TABLE "T on X.Y" (N NUMBER CONSTRAINT "K on X" PRIMARY KEY);
                       CREATE INDEX "I.on T" ON "T on X.Y" (N))");
    // The entry of the database's list of indexes and the index of the table are one object.
    const TObjectKey listed = TObjectKey::Of(*Object(Index, "I.on T").FindMetaObject());
    const TObjectKey ofTable = TObjectKey::Of(*PartOf(&Database, Index, "I.on T", "T on X.Y").FindMetaObject());
    EXPECT_NE(listed.ParentKind, ofTable.ParentKind);
    EXPECT_EQ(listed, ofTable);
    // Equal keys must hash alike, or a QSet could hold one object twice.
    EXPECT_EQ(qHash(listed), qHash(ofTable));

    const TObjectKey key = PartOf(&Database, Key, "K on X", "T on X.Y");
    TObjectKey unique = key;
    unique.Kind = UniqueKey;
    TObjectKey elsewhere = key;
    elsewhere.ParentName = "T on X";
    // Five entries make four members: the key taken from the found item equals the one built by
    // hand, while another kind, another table or another database each makes a key of its own.
    const QSet<TObjectKey> keys{key, TObjectKey::Of(*key.FindMetaObject()), unique, elsewhere,
                                key.WithDatabase(nullptr)};
    EXPECT_EQ(keys.size(), 4);
    // IsSameObject is looser than equality: Key and UniqueKey count as one object here, though the
    // set above holds them apart. The parent's name still has to match.
    EXPECT_TRUE(key.IsSameObject(unique));
    EXPECT_FALSE(key.IsSameObject(elsewhere));
    EXPECT_EQ(key.GetCaption(), "K on X on SCOTT.T on X.Y");
    EXPECT_EQ(key.GetParent().GetQualifiedName(), "SCOTT.\"T on X.Y\"");
    EXPECT_EQ(key.FindMetaObject()->GetName(), "K on X");

    // A part's table is in its own schema unless another is named.
    TObjectKey ownersTable(&Database, Key, "K on X", "SCOTT");
    ownersTable.ParentName = "T on X.Y";
    TObjectKey otherSchema = key;
    otherSchema.ParentOwner = "HR";
    EXPECT_TRUE(ownersTable.IsSameObject(key));
    EXPECT_EQ(ownersTable.GetCaption(), key.GetCaption());
    EXPECT_FALSE(otherSchema.IsSameObject(key));
    EXPECT_EQ(otherSchema.GetCaption(), "K on X on HR.T on X.Y");
}

TEST_F(ObjectKeys, StoredCaptionsAreComparedAndNeverSplit)
{
    Sandbox.Execute(R"(CREATE TABLE "T on X.Y" (N NUMBER CONSTRAINT "K on X" PRIMARY KEY, "c on d" NUMBER);
                       CREATE SEQUENCE "S.1 on x";
                       CREATE VIEW "V w" AS SELECT N FROM "T on X.Y")");
    TStoredObjects stored(Database);
    TObjectKey ofView(&Database, Field, "N", "SCOTT");
    ofView.SetParent(View, "V w", "SCOTT");
    // "K on X on SCOTT.T on X.Y" contains " on " three times, so the text alone does not tell
    // where the name ends. The last two captions resemble existing objects but belong to none, and
    // must find nothing rather than the nearest match.
    const struct {
        ObjectKind Kind;
        QString Caption;
        std::optional<TObjectKey> Key;
    } cases[] = {
        {Key, "K on X on SCOTT.T on X.Y", PartOf(&Database, Key, "K on X", "T on X.Y")},
        {Field, "c on d on SCOTT.T on X.Y", PartOf(&Database, Field, "c on d", "T on X.Y")},
        {Field, "N on SCOTT.V w", ofView}, // a view's column
        {Table, "SCOTT.T on X.Y", TObjectKey(&Database, Table, "T on X.Y", "SCOTT")},
        {Sequence, "SCOTT.S.1 on x", TObjectKey(&Database, Sequence, "S.1 on x", "SCOTT")},
        {Key, "K on SCOTT.T on X.Y", std::nullopt},
        {Sequence, "SCOTT.S", std::nullopt},
    };
    for (const auto& [kind, caption, key] : cases) {
        const std::optional<TObjectKey> found = stored.Find(kind, caption);
        EXPECT_EQ(found, key) << caption;
        if (found)
            EXPECT_EQ(found->GetCaption(), caption);
    }
    Database.Disconnect();
    // Without a connection a lookup gives no key, even for a table that was found a moment ago,
    // and does not throw.
    EXPECT_FALSE(TStoredObjects(Database).Find(Table, "SCOTT.T on X.Y"));
}

TEST_F(ObjectKeys, AWindowOfAPartIsReopenedUnderItsStoredCaption)
{
    Sandbox.Execute(R"(CREATE TABLE "T on X.Y" (N NUMBER CONSTRAINT "K on X" PRIMARY KEY);
                       CREATE TABLE "T#1\2" (N NUMBER CONSTRAINT "K#\" PRIMARY KEY))");
    QList<TObjectKey> opened;
    // The editor only records the key it is given, so the check below compares kind, name and
    // parent in full and not just the caption.
    ClassFactory().RegisterEditor(Key, {[&](const TExplorerObject& object) { opened << object.Key(); }});
    const TRegistryKey forms("\\Software\\Kesh\\Quillon for Oracle\\Forms\\DBForms\\Sandbox");
    // Names with the characters that a key's name escapes come back as they were.
    for (const char* caption : {"K on X on SCOTT.T on X.Y", "K#\\ on SCOTT.T#1\\2"})
        forms.SubKey("Keys").SubKey(EncodeRegistryKeyName(caption)).WriteBool("IsActive", true);
    Server().RestoreDesktop(Database);
    EXPECT_THAT(opened, testing::UnorderedElementsAre(PartOf(&Database, Key, "K on X", "T on X.Y"),
                                                      PartOf(&Database, Key, "K#\\", "T#1\\2")));
}

TEST_F(ObjectKeys, OneMakerDescribesItemsOfMixedClassesAsSeparateOnesDo)
{
    Sandbox.Execute(R"(CREATE TABLE T (N NUMBER CONSTRAINT K PRIMARY KEY, M NUMBER CONSTRAINT C CHECK (M > 0));
                       CREATE TABLE U (N NUMBER) PARTITION BY HASH (N) PARTITIONS 2;
                       CREATE INDEX I ON T (M);
                       CREATE INDEX J ON U (N);
                       CREATE SEQUENCE S;
                       CREATE TRIGGER TR BEFORE INSERT ON T FOR EACH ROW BEGIN NULL; END)");
    // The order jumps between classes and tables and returns to earlier items, so anything the
    // shared maker keeps from one item and wrongly applies to the next shows up as a difference
    // from a new maker's result.
    const TObjectKey keys[] = {
        Object(Table, "T"), Object(Table, "U"), PartOf(&Database, Key, "K", "T"), PartOf(&Database, Check, "C", "T"),
        Object(Table, "T"), Object(Index, "I"), PartOf(&Database, Index, "I", "T"), PartOf(&Database, Index, "J", "U"),
        PartOf(&Database, Index, "I", "T"),
        // Parts of one class and name in the collections of two tables.
        PartOf(&Database, Field, "N", "T"), PartOf(&Database, Field, "N", "U"), PartOf(&Database, Field, "M", "T"),
        Object(Sequence, "S"), PartOf(&Database, Trigger, "TR", "T"), Object(Trigger, "TR"),
        PartOf(&Database, Key, "K", "T"), Object(Table, "U")};
    TExplorerObjectMaker maker;
    for (const TObjectKey& key : keys) {
        const TOraCollectionItemBase* item = key.FindMetaObject();
        ASSERT_TRUE(item) << key.GetCaption();
        const TExplorerObject shared = maker.Make(*item);
        const TExplorerObject single = TExplorerObjectMaker().Make(*item);
        EXPECT_EQ(shared, single) << key.GetCaption();
        EXPECT_EQ(shared.Kind, key.Kind) << key.GetCaption();
        // The first test shows that equal keys may still differ in ParentKind, so these members
        // are compared one by one.
        EXPECT_EQ(std::tie(shared.ParentKind, shared.ParentName, shared.ParentOwner, shared.TableFlags,
                           shared.IsEnabled, shared.IsValid),
                  std::tie(single.ParentKind, single.ParentName, single.ParentOwner, single.TableFlags,
                           single.IsEnabled, single.IsValid))
            << key.GetCaption();
    }
    // U is partitioned and T is not. If the flags were the same for both, the comparisons above
    // would pass without proving that the maker keeps the two tables apart.
    EXPECT_NE(maker.Make(*keys[1].FindMetaObject()).TableFlags, maker.Make(*keys[0].FindMetaObject()).TableFlags);
}

TEST_F(ObjectKeys, ADescriptorsExtrasStayItsOwnWhenItIsCopied)
{
    TExplorerObject query(&Database, FavoriteQuery, "Staff", "Team");
    EXPECT_EQ(query.Extras().StorageID, TExplorerObject::LocalStorage);
    query.EditExtras().SQL = "select 1";
    TExplorerObject copy = query;
    // An edit through the copy must part it from the original, which keeps "select 1" and a mark
    // line of 0 while the copy gets "select 2" and 3.
    copy.EditExtras().SQL = "select 2";
    copy.EditExtras().MarkLine = 3;
    EXPECT_EQ(std::tie(query.Extras().SQL, query.Extras().MarkLine), std::tuple("select 1", 0));
    EXPECT_EQ(std::tie(copy.Extras().SQL, copy.Extras().MarkLine), std::tuple("select 2", 3));

    // An object without any reads the defaults, and a change to a copy's leaves it without.
    const TExplorerObject table = Object(Table, "T");
    TExplorerObject marked = table;
    marked.EditExtras().MarkLine = 7;
    EXPECT_EQ(std::tie(table.Extras().SQL, table.Extras().MarkLine, table.Extras().Window), std::tuple("", 0, nullptr));

    // A host's connection type and port travel in the extras too, so they are read back from
    // there.
    const TExplorerObject host = TExplorerObject::CreateForHost("db1", TDBConnectionType::dbctSSH, 2222);
    EXPECT_EQ(std::tie(host.Extras().ConnectionType, host.Extras().Port), std::tuple(TDBConnectionType::dbctSSH, 2222));
}

} // namespace
} // namespace quillon::test
