// The framework, driven through a small kind of the test's own: tables with their columns and constraints.

#include "metadata/database/hooks.h"
#include "metadata/dependencies/dependencies.h"
#include "metadata/dependencies/dependency_pairs.h"
#include "metadata/kind.h"
#include "metadata/physical/file_specification.h"
#include "metadata/physical/physical_attributes.h"
#include "metadata/schemas/schema.h"
#include "metadata/sequences/sequence.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"

namespace quillon::test {
namespace {

using namespace Qt::StringLiterals;
using testing::ElementsAre;

// Details of one column, read in two ways: by a query for a single column, or by one bulk query
// that covers the columns of all tables in a full load.
struct TColumnDetails : TOraCollectionItemPropertiesBase {
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    // Both queries below select a column called NULLABLE; a property named otherwise than the
    // result column would find no value there.
    Property<bool> Nullable{this, "NULLABLE"};

    TPropertySets GetPropertySetSQL() const override
    {
        // Four placeholders but three arguments: DictionarySQL itself fills the first, the prefix
        // of the dictionary view. The table name comes from the parent, so a column needs a parent
        // table before its details can be asked for.
        return {{DictionarySQL("SELECT NULLABLE FROM %s_TAB_COLUMNS WHERE OWNER = '%s' AND TABLE_NAME = '%s' AND "
                               "COLUMN_NAME = '%s'",
                               ItemOwner(), GetItem().GetParent()->GetName(), ItemName())}};
    }
    TPropertySets GetSubItemBulkSQL() const override
    {
        // There is no WHERE clause, so each row must carry what identifies its column. Name and
        // ParentName tell which result columns hold the column's and the table's name, and OWNER
        // separates tables of the same name in different schemas.
        return {{.SQL = DictionarySQL("SELECT OWNER, TABLE_NAME, COLUMN_NAME, NULLABLE FROM %s_TAB_COLUMNS"),
                 .Name = "COLUMN_NAME",
                 .ParentName = "TABLE_NAME"}};
    }
};

struct TColumn : TOraItem<TColumnDetails> {
    static constexpr TOraItemKind Kind{.Caption = "COLUMN", .Collection = CollectionKind::Fields};
    using TOraItem::TOraItem;

    Property<QString> DataType{this, "DATA_TYPE"};

    QString GetDropDDL() override
    {
        // A column is dropped through its table, so the statement is built from the parent's
        // qualified name, as in ALTER TABLE SCOTT.T DROP COLUMN MADE.
        return Format("ALTER TABLE %s DROP COLUMN %s;", GetParent()->GetQualifiedName(), GetName());
    }
};

struct TColumns : TOraCollection<TColumn> {
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override
    {
        // COLUMN_ID keeps the columns in the table's own order. GenerateCreate writes them in list
        // order, so without it the CREATE statement could list them differently.
        return {.SQL = DictionarySQL("SELECT COLUMN_NAME, DATA_TYPE FROM %s_TAB_COLUMNS WHERE OWNER = '%s' AND "
                                     "TABLE_NAME = '%s' ORDER BY COLUMN_ID",
                                     ParentOwner(), ParentName()),
                .Name = "COLUMN_NAME"};
    }
    TOraListQuery BuildBulkLoadSQL() const override
    {
        // Ordering by owner and table keeps the rows of one table together, and COLUMN_ID within
        // them gives the order of the single load. The same DDL must come out whichever way the
        // columns were loaded.
        return {.SQL = DictionarySQL("SELECT OWNER, TABLE_NAME, COLUMN_NAME, DATA_TYPE FROM %s_TAB_COLUMNS "
                                     "ORDER BY OWNER, TABLE_NAME, COLUMN_ID"),
                .Name = "COLUMN_NAME",
                .ParentName = "TABLE_NAME"};
    }
};

struct TTableDetails : TOraCollectionItemPropertiesBase {
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    // GenerateAlter asks HasChangeCode for the codes 100001 and 100002 as plain numbers, so a
    // change to a code here must be made there too.
    Property<bool> Logging{this, {.Column = "LOGGING", .Code = 100001}};
    Property<bool> Cache{this, {.Column = "CACHE=Y", .Code = 100002}};
    TOraPhysicalAttributes PhysicalAttributes{this};
    TOraParallelParameters Parallel{this};

    TPropertySets GetPropertySetSQL() const override
    {
        // This one row feeds the flags above and also the physical and parallel attributes, which
        // name their columns elsewhere; hence the star instead of a column list.
        return {{DictionarySQL("SELECT * FROM %s_TABLES WHERE OWNER = '%s' AND TABLE_NAME = '%s'", ItemOwner(),
                               ItemName())}};
    }
    TPropertySets GetBulkPropertySetSQL() const override
    {
        // UNCOVERED is left out on purpose. It gives the tests a table that is in the names list
        // but gets no row in the bulk load, so its details have to be fetched by a query of their
        // own.
        return {
            {.SQL = DictionarySQL("SELECT * FROM %s_TABLES WHERE TABLE_NAME <> 'UNCOVERED'"), .Name = "TABLE_NAME"}};
    }
};

struct TTable : TOraItem<TTableDetails> {
    static constexpr TOraItemKind Kind{.Caption = "TABLE", .SupportsDependencies = true, .AltersSubItems = true};
    using TOraItem::TOraItem;

    SubItems<TColumns> Columns{this};

    // Only declared here, because TTableScript derives from a template over TTable and uses its
    // members, so it has to be defined after this class.
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

struct TTableScript : TOraScript<TTable> {
    using TOraScript::TOraScript;

    void GenerateCreate() override
    {
        // Each column becomes its name, its type and, where it is not nullable, NOT NULL. For
        // table T the parts are "ID NUMBER NOT NULL" and "MADE DATE", joined by a comma and a
        // space.
        QStringList columns;
        for (TColumn& column : Item().Columns.Loaded())
            columns += Format("%s %s%s", column.GetScriptName(), column.DataType,
                              column.GetProperties().Nullable ? "" : " NOT NULL");
        Line("CREATE TABLE %s (%s)", GetScriptQualifiedName(), columns.join(", "));
        // The clauses follow the column list in this order, physical attributes before parallel;
        // the tests expect PCTFREE 20 on the line right after the closing parenthesis.
        Properties().PhysicalAttributes.WriteClause(*this);
        Properties().Parallel.WriteClause(*this);
    }

    void GenerateAlter() override
    {
        // This is the table's current name, so after a rename the statements below say SCOTT.U.
        // That works because the rename is sent ahead of them, while dropped columns go out
        // earlier still under SCOTT.T.
        const QString head = "ALTER TABLE " + GetQualifiedName();
        Properties().PhysicalAttributes.WriteClause(*this, ClauseMode::Statements, head);
        // Both flags share one statement, as in ALTER TABLE SCOTT.U NOLOGGING CACHE. With neither
        // code changed, both lines are empty and no statement comes out: dropping a column alone
        // must send just the drop.
        WriteStatement(head, [this] {
            LineIfSet("%s", HasChangeCode(100001) ? "NOLOGGING" : "");
            LineIfSet("%s", HasChangeCode(100002) ? "CACHE" : "");
        });
        // Only new columns are handled here. Dropped ones have left the list by now, and their
        // statements come from TColumn::GetDropDDL.
        for (TColumn& column : Item().Columns.Get()) {
            if (column.IsNew())
                WriteStatement(head, [&] { Line("ADD (%s %s)", column.GetScriptName(), column.DataType); });
        }
    }

    void GenerateRename() override { WriteRenameStatement(); }
};

std::unique_ptr<TOraScriptGeneratorBase> TTable::CreateScriptGenerator()
{
    return std::make_unique<TTableScript>(*this);
}

struct TTables : TOraCollection<TTable> {
    using TOraCollection::TOraCollection;
    // Loads names alone; details and columns follow later, on demand or in bulk. The query reads
    // an _OBJECTS view, which a test makes fail to see a names load break off.
    TOraListQuery BuildLoadSQL() const override { return BuildNamesListSQL({"TABLE"}); }
};

// Classes whose sub-collections differ in number and place from those of TTable, though some begin alike.
struct TNotes : TOraCollection<TColumn> {
    using TOraCollection::TOraCollection;
};

struct TWideTable : TTable {
    using TTable::TTable;

    // An ordinary member between the inherited Columns and the collections below, so that Notes
    // does not directly follow Columns in memory.
    QString Padding;
    SubItems<TNotes> Notes{this};
    SubItems<TColumns> MoreColumns{this};
};

struct TBareTable : TOraItem<TTableDetails> {
    static constexpr TOraItemKind Kind{.Caption = "TABLE"};
    using TOraItem::TOraItem;
};

struct TNotedTable : TOraItem<TTableDetails> {
    static constexpr TOraItemKind Kind{.Caption = "TABLE"};
    using TOraItem::TOraItem;

    SubItems<TNotes> Notes{this};
    SubItems<TColumns> Columns{this};
};

// A list for the classes above that have none of their own. It brings no load query, so its items
// have to be added by hand.
template <class Item>
struct TTestItems : TOraCollection<Item> {
    using TOraCollection<Item>::TOraCollection;
};

class Framework : public TMetadataTest {
protected:
    Framework()
    {
        // T gets a PCTFREE of 20 so that its value can be told from the 10 that UNCOVERED shows
        // without any clause. UNCOVERED matches the name excluded from the bulk query in
        // TTableDetails.
        Sandbox.Execute("CREATE TABLE T (ID NUMBER NOT NULL, MADE DATE) PCTFREE 20 INITRANS 2;"
                        "CREATE TABLE UNCOVERED (A NUMBER);");
    }

    // Tests go on using this reference after Reconnect(), so it relies on the database keeping the
    // same list object across a reconnect.
    TTables& Tables = Database.Get<TTables>();
    // Tests call this as their first step without any refresh, so the lookup has to load the names
    // when they are not there yet.
    TTable& Table(const QString& name = "T") { return *Handle(Tables.FindItem(name, "SCOTT")); }
};

TEST_F(Framework, NamesLoadKeepsRenamesAndFreesWhatIsGone)
{
    const Handle<TTable> kept = &Table();
    const Handle<TTable> gone = &Table("UNCOVERED");
    // The draft shares owner and name with the loaded T. The lookup must go on returning the
    // loaded table, which the next line checks.
    const Handle<TTable> draft = &Tables.AddNewItem("T", "SCOTT");
    EXPECT_EQ(&Table(), kept.Get());
    bool notified = false;
    gone->OnDestroyNotify = [&] { notified = true; };
    // T lives on under another name, while UNCOVERED is replaced by a different table of the same
    // name. The refresh must therefore follow the object and not the name: the handle to T stays
    // and takes the new name, the one to the old UNCOVERED is emptied.
    Sandbox.Execute("RENAME T TO A_T; DROP TABLE UNCOVERED; CREATE TABLE UNCOVERED (B NUMBER);");
    Sandbox.AddTables("SCOTT", 30);
    Tables.RefreshNames();

    EXPECT_EQ(Tables.FindByQualifiedName("SCOTT.A_T"), kept.Get());
    EXPECT_TRUE(!gone && notified);
    EXPECT_TRUE(Tables.FindItem("UNCOVERED"));
    EXPECT_EQ(draft->Index(), Tables.Count() - 1);
    // The sandbox names its tables T000001, T000002 and so on, up to T000030. Appending 1 to 9 to
    // T00000 gives names that are taken, while appending 10 gives T0000010, with one digit more,
    // which is free.
    EXPECT_EQ(Tables.MakeFreshName("T00000", "SCOTT"), "T0000010");
    draft->SetName("B");
    EXPECT_EQ(Tables.FindByQualifiedName(R"("SCOTT"."B")"), draft.Get());
    // The draft stood at the end of the list; named B, it sorts directly behind A_T.
    EXPECT_EQ(Tables.MoveItemToSortedPlace(*draft).Index(), kept->Index() + 1);

    const int count = Tables.Count();
    // Error 942 is Oracle's "table or view does not exist". A names load that fails must leave the
    // list as it was, not empty or half filled.
    Sandbox.Fail("_OBJECTS", 942);
    EXPECT_THROW(Tables.RefreshNames(), EError);
    EXPECT_EQ(Tables.Count(), count);
}

TEST_F(Framework, ARefreshUnlessRecentLoadsOnlyWhatWasNotJustLoaded)
{
    for (const bool full : {false, true}) {
        // Starts each round without a recent load; otherwise the full round would find the names
        // just loaded by the round before it.
        Reconnect();
        const auto refresh = [&] { full ? Tables.RefreshUnlessRecent() : Tables.RefreshNamesUnlessRecent(); };
        refresh();
        EXPECT_TRUE(Tables.FindItem("T", "SCOTT")) << full;
        const int queries = Sandbox.Count("SELECT");
        EXPECT_GT(queries, 0) << full;
        refresh();
        EXPECT_EQ(Sandbox.Count("SELECT"), queries) << full;
    }
}

TEST_F(Framework, FreshNamesTakeTheFirstFreeNumberOfTheirSchema)
{
    EXPECT_EQ(Tables.MakeFreshName("TABLE", "SCOTT"), "TABLE1");
    Sandbox.Execute("CREATE TABLE TABLE1 (A NUMBER); CREATE TABLE TABLE3 (A NUMBER);");
    Tables.RefreshNames();
    // In SCOTT, TABLE1 and TABLE3 are taken, so the gap at 2 is used. HR has neither, so numbering
    // starts at 1 there.
    for (const auto& [schema, name] : {std::pair("SCOTT", "TABLE2"), {"HR", "TABLE1"}})
        EXPECT_EQ(Tables.MakeFreshName("TABLE", schema), name) << schema;
    // A draft not yet on the server takes up its name as well: with 1, 2 and 3 in use, the next
    // free number is 4.
    Tables.AddNewItem("TABLE2", "SCOTT");
    EXPECT_EQ(Tables.MakeFreshName("TABLE", "SCOTT"), "TABLE4");
}

TEST_F(Framework, ItemsKnowTheirPlacesWhateverOrderOthersAreDeletedMovedAndAddedIn)
{
    Sandbox.AddTables("SCOTT", 30);
    Tables.RefreshNames();
    // A plain list of names mirrors the table list. Each deletion, move and addition is done to
    // both, so that at the end any item in the wrong place shows up as a difference.
    QStringList names;
    for (const TTable& table : Tables)
        names << table.GetName();
    const auto drop = [&](int index) {
        Tables.DeleteItem(index);
        names.removeAt(index);
    };
    drop(0);
    drop(5);
    const Handle<TTable> last = &static_cast<TTable&>(Tables.GetItem(Tables.Count() - 1));
    // Indexes are asked for between the deletions, not just at the end, so a place remembered from
    // before a deletion further up would be noticed.
    EXPECT_EQ(last->Index(), Tables.Count() - 1);
    drop(3);
    EXPECT_EQ(last->Index(), Tables.Count() - 1);
    // Free() takes the item out of its list by itself, so only the mirror needs editing here.
    Tables.GetItem(10).Free();
    names.removeAt(10);
    drop(Tables.Count() - 2);
    // Both calls must mean the same by their second number: the place the item has after the move,
    // as QList::move defines it.
    Tables.MoveItem(2, 7);
    names.move(2, 7);
    drop(1);
    const TTable& added = Tables.AddNewItem("Z", "SCOTT");
    names << "Z";
    drop(4);

    EXPECT_EQ(added.Index(), Tables.Count() - 1);
    QStringList now;
    // Walks from the end and prepends, so the names still come out in list order although the
    // highest index is asked for first.
    for (int index = Tables.Count() - 1; index >= 0; --index) {
        EXPECT_EQ(Tables.GetItem(index).Index(), index);
        now.prepend(static_cast<TTable&>(Tables.GetItem(index)).GetName());
    }
    EXPECT_EQ(now, names);
}

TEST_F(Framework, EachItemHasTheSubCollectionsOfItsClassInTheOrderOfTheirDeclaration)
{
    using Collections = std::vector<TOraCollectionBase*>;
    // Made in turns, so that no class finds the members of the one before.
    for (int turn = 0; turn < 3; ++turn) {
        const QString name = QString::number(turn);
        TWideTable& wide = Database.Get<TTestItems<TWideTable>>().AddNewItem(name);
        TTable& table = Tables.AddNewItem(name);
        TBareTable& bare = Database.Get<TTestItems<TBareTable>>().AddNewItem(name);
        TNotedTable& noted = Database.Get<TTestItems<TNotedTable>>().AddNewItem(name);

        // What was made first stays the one that the list holds.
        TOraCollectionBase& notes = wide.Notes.Get();
        // One new column marks the wide table as modified. The others must stay unmodified, which
        // would fail if a collection were taken for that of another class.
        wide.MoreColumns.Get().AddNewItem("C");
        EXPECT_TRUE(wide.HasModifiedSubItems() && !table.HasModifiedSubItems() && !noted.HasModifiedSubItems());
        // The inherited Columns comes first, then the class's own collections as declared, even
        // though Notes was asked for before the others.
        EXPECT_EQ(wide.GetSubCollections(), (Collections{&wide.Columns.Get(), &notes, &wide.MoreColumns.Get()}));
        EXPECT_EQ(table.GetSubCollections(), Collections{&table.Columns.Get()});
        EXPECT_EQ(bare.GetSubCollections(), Collections{});
        EXPECT_EQ(noted.GetSubCollections(), (Collections{&noted.Notes.Get(), &noted.Columns.Get()}));
        for (TOraCollectionItemBase* item : std::initializer_list<TOraCollectionItemBase*>{&wide, &table, &noted}) {
            for (const TOraCollectionBase* collection : item->GetSubCollections())
                EXPECT_EQ(collection->GetParent(), item);
        }
        // All three collections of the wide table hold columns, so asking by kind has several
        // candidates; the first declared one is expected.
        EXPECT_EQ(wide.GetSubCollection(CollectionKind::Fields), &wide.Columns.Get());
        EXPECT_EQ(wide.MoreColumns.Get().Count(), 1);
    }
}

TEST_F(Framework, FullLoadTakesFourQueriesHoweverManyItemsAndGivesTheSameDDL)
{
    // The reference text comes from single queries, before the many tables exist. The bulk load
    // below has to reproduce it exactly.
    const QString singly = Table().GetCreateDDL();
    EXPECT_THAT(singly, Contains("CREATE TABLE SCOTT.T (ID NUMBER NOT NULL, MADE DATE)\r\nPCTFREE 20\r\n"));
    Sandbox.AddTables("SCOTT", 1200);
    Reconnect();
    Tables.Refresh();
    EXPECT_EQ(Table().GetCreateDDL(), singly);
    Table("T001200").GetCreateDDL();
    // The four queries are the table names, the table details, the columns and the column details.
    // The count covers what was sent since Reconnect(), and creating DDL for T and for the last
    // table adds nothing to it.
    EXPECT_EQ(Sandbox.Count("SELECT"), 4);

    // UNCOVERED had no row in the bulk query, so asking for its details costs one more query, the
    // fifth.
    EXPECT_EQ(Table("UNCOVERED").GetProperties().PhysicalAttributes.PctFree, u"10");
    EXPECT_EQ(Sandbox.Count("SELECT"), 5);
}

TEST_F(Framework, AFullLoadBuildsEveryDetailAnewAlsoWhereOneIsAskedBeforeItsRow)
{
    Sandbox.AddTables("SCOTT", 1200);
    Tables.Refresh();
    const Handle<TTable> last = &Table("T001200");
    EXPECT_EQ(last->GetProperties().PhysicalAttributes.PctFree, u"10");
    Sandbox.Execute("ALTER TABLE T001200 PCTFREE 30; ALTER TABLE T PCTFREE 40;");

    // Asked between rows, the details are those of the load, before their row or after it, never what was there.
    std::optional<QString> asked;
    // Records the first answer given while the last table is still loading. If the callback never
    // ran in that window, the optional would stay empty and the assertion after the refresh would
    // fail, so the test cannot pass without having asked.
    Tables.OnRefreshProgress = [&](int, bool&) {
        if (!asked && last->IsLoading())
            asked = last->GetProperties().PhysicalAttributes.PctFree;
    };
    Tables.Refresh();
    ASSERT_TRUE(asked);
    // Empty means the row had not come yet, 30 that it had. The old value 10 would mean that
    // details from before the refresh were still being shown.
    EXPECT_THAT(*asked, testing::AnyOf(u""_s, u"30"_s));
    EXPECT_EQ(last->GetProperties().PhysicalAttributes.PctFree, u"30");
    EXPECT_EQ(Table().GetProperties().PhysicalAttributes.PctFree, u"40");
    EXPECT_TRUE(last->HasLoadedProperties());
    // The table without a row is left to load alone, from nothing.
    EXPECT_FALSE(Table("UNCOVERED").HasLoadedProperties());
    EXPECT_EQ(Table("UNCOVERED").GetProperties().PhysicalAttributes.PctFree, u"10");
}

TEST_F(Framework, AFullLoadGivesEachTableItsOwnColumnsAndADraftOfTheSameNameNone)
{
    // Three tables named T now compete for the loaded columns: SCOTT.T, HR.T and a draft in SCOTT.
    // Rows must be matched by owner as well as name, and must pass over the draft, which keeps
    // just the column it was given.
    Sandbox.Execute("CREATE TABLE HR.T (HR_ONLY NUMBER);");
    TTable& draft = Tables.AddNewItem("T", "SCOTT");
    draft.Columns.Get().AddNewItem("DRAFTED").DataType = "DATE";
    Tables.Refresh();
    EXPECT_THAT(Table().Columns.Get().GetNameList(), ElementsAre("ID", "MADE"));
    EXPECT_THAT(Table("UNCOVERED").Columns.Get().GetNameList(), ElementsAre("A"));
    EXPECT_THAT(draft.Columns.Get().GetNameList(), ElementsAre("DRAFTED"));
    if (TTable* other = Tables.FindItem("T", "HR"))
        EXPECT_THAT(other->Columns.Get().GetNameList(), ElementsAre("HR_ONLY"));
}

TEST_F(Framework, CancelledLoadDoesNotCountAsDone)
{
    // Cancels at the first report of progress. The load then counts as aborted and not as
    // refreshed, and the details of T still have to be obtainable afterwards.
    Tables.OnRefreshProgress = [](int, bool& cancel) { cancel = true; };
    Tables.Refresh();
    EXPECT_TRUE(Tables.IsLoadAborted());
    EXPECT_FALSE(Tables.IsRefreshed());
    EXPECT_EQ(Table().GetProperties().PhysicalAttributes.PctFree, u"20");
}

TEST_F(Framework, DetailsOfAVanishedObjectRaiseEveryTime)
{
    // The item is fetched before the table is dropped, since it could not be looked up afterwards.
    // The second attempt shows that a failed load is not remembered as a finished one with empty
    // details.
    TTable& table = Table();
    Sandbox.Execute("DROP TABLE T;");
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT([&] { table.GetProperties(); },
                    testing::ThrowsMessage<EOraMetaException>("Empty property set exception"));
}

TEST_F(Framework, ApplySendsEachChangeOnceAndOnlyWhatChanged)
{
    TTable& table = Table();
    TTableDetails& details = table.GetProperties();
    // PCTFREE is 20 already, so setting it again is no change and must not lead to a statement.
    details.PhysicalAttributes.PctFree = "20";
    EXPECT_FALSE(table.HasModifications());

    // Index 1 is MADE. The second argument, true, asks for a drop on the server and not merely for
    // removal from the list.
    table.Columns.Loaded().DeleteItem(1, true);
    table.Columns.Get().AddNewItem("note").DataType = "DATE";
    details.PhysicalAttributes.Storage.Pool = BufferPool::Keep;
    details.Logging = false;
    details.Cache = true;
    table.SetName("U");
    QString logged;
    Repository.OnAfterApply.Subscribe([&](TMetaObject&, const QString& script) { logged = script; });
    const QString preview = table.BuildAlterDDL();
    // A refresh between editing and applying must not lose the pending changes: the script that is
    // logged has to equal the preview taken before it.
    Tables.Refresh();
    table.ApplyChanges();

    // The order matters: the drop still uses the old table name, then comes the rename, and what
    // follows uses the new one. The column is written unquoted as note, so the server stores it as
    // NOTE, which the list shows after the apply.
    EXPECT_THAT(Executed(), ElementsAre("ALTER TABLE SCOTT.T DROP COLUMN MADE", "RENAME T TO U",
                                        "ALTER TABLE SCOTT.U STORAGE ( BUFFER_POOL KEEP )",
                                        "ALTER TABLE SCOTT.U NOLOGGING CACHE", "ALTER TABLE SCOTT.U ADD (note DATE)"));
    EXPECT_EQ(logged, preview);
    EXPECT_FALSE(table.HasModifications());
    EXPECT_THAT(table.Columns.Get().GetNameList(), ElementsAre("ID", "NOTE"));
}

TEST_F(Framework, AnItemDroppedAfterARenameIsDroppedByTheNameTheServerKnows)
{
    TTable& table = Table();
    // This new name is never sent, so the server still knows the column as MADE. The drop must use
    // that name, and no rename of the column may precede it.
    table.Columns.Loaded()[1].SetName("STAMP");
    table.Columns.Loaded().DeleteItem(1, true);
    table.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER TABLE SCOTT.T DROP COLUMN MADE"));
}

TEST_F(Framework, DropsOnlyWhatTheServerHasAndWasDeletedAsDropped)
{
    TTable& table = Table();
    auto& columns = table.Columns.Loaded();
    columns.AddNewItem("NOTE").DataType = "DATE";
    columns.DeleteItem(columns.Count() - 1, true); // never reached the server
    columns.DeleteItem(1, false);                  // leaves the list only
    // Index 1 is MADE, which the server has, but it was removed with false and so gives no drop.
    // NOTE was deleted with true, but it was new. Neither leads to a statement.
    EXPECT_EQ(table.BuildAlterDDL(), "");
}

TEST_F(Framework, ARenameAndACommentLastUntilTheirChangesAreDiscardedOrCleared)
{
    TTable& table = Table();
    table.SetName("U");
    // After two renames the original name is still T, not U. Going back to T therefore cancels the
    // rename altogether, and no modification is left.
    table.SetName("V");
    EXPECT_EQ(table.GetOriginalName(), "T");
    table.SetName("T");
    EXPECT_FALSE(table.IsRenamed());
    EXPECT_FALSE(table.HasModifications());

    table.SetComment("Orders");
    table.SetName("U");
    EXPECT_EQ(table.GetComment(), "Orders");
    // Discarding brings back the old name and comment. ClearModifications, further down, does the
    // opposite: it keeps the edited values and makes U the original name.
    table.DiscardChanges();
    EXPECT_EQ(&Table("T"), &table);
    EXPECT_FALSE(table.IsRenamed());
    EXPECT_EQ(table.GetComment(), "");

    table.SetComment("Orders");
    table.SetName("U");
    table.ClearModifications();
    EXPECT_EQ(table.GetOriginalName(), "U");
    EXPECT_EQ(table.GetComment(), "Orders");
    table.SetComment("");
    EXPECT_EQ(table.GetComment(), "");
}

TEST_F(Framework, FailedApplyLeavesTheModelAsTheServerHasIt)
{
    TTable& table = Table();
    // Kept as a function because a failed apply throws the edits away, so they have to be made
    // again before the next failure is tried.
    const auto edit = [&] {
        table.Columns.Loaded().DeleteItem(1, true);
        table.GetProperties().PhysicalAttributes.PctFree = "30";
        table.SetName("U");
    };
    const auto expectUntouched = [&] {
        EXPECT_FALSE(table.HasModifications());
        EXPECT_EQ(&Table("T"), &table);
        EXPECT_EQ(table.GetProperties().PhysicalAttributes.PctFree, u"20");
        EXPECT_THAT(table.Columns.Get().GetNameList(), ElementsAre("ID", "MADE"));
    };
    edit();
    Sandbox.Fail("DROP COLUMN", 1031);
    EXPECT_THAT([&] { table.ApplyChanges(); }, testing::ThrowsMessage<EError>(testing::HasSubstr("ORA-01031")));
    expectUntouched();

    edit();
    // This time the failure comes from the compile hook and not from the server, and the outcome
    // for the table must be the same.
    MetadataHooks().Compile = [](auto&...) { throw ETransactionRollback(); };
    EXPECT_THROW(table.ApplyChanges(), ETransactionRollback);
    expectUntouched();

    TOraSequence& draft = Database.Get<TOraSequences>().AddNewItem("S", "SCOTT");
    draft.GetProperties().StartWith = "7";
    Repository.OnBeforeApply.Subscribe([](TMetaObject&, bool& allowed) { allowed = false; });
    // Removes the throwing hook, so that the exception expected next can come only from the
    // subscriber that refuses the apply.
    MetadataHooks() = {};
    EXPECT_THROW(draft.ApplyChanges(), ETransactionRollback);
    // The draft has no state on the server to return to, so unlike the table above it keeps its
    // edits after the failure and can still be scripted in full.
    EXPECT_THAT(draft.BuildAlterDDL(), Contains("CREATE SEQUENCE SCOTT.S\r\n  START WITH 7"));
}

TEST_F(Framework, ApplyFailedHalfWayShowsWhatTheFirstStatementsChanged)
{
    TTable& table = Table();
    table.GetProperties().PhysicalAttributes.PctFree = "30";
    table.GetProperties().Logging = false;
    // The PCTFREE statement goes out first and succeeds; the one with NOLOGGING fails. Oracle does
    // not roll back DDL, so the model must show the mixed state: PCTFREE 30, but logging still on.
    Sandbox.Fail("NOLOGGING", 1031);
    EXPECT_THROW(table.ApplyChanges(), EError);
    EXPECT_FALSE(table.HasModifications());
    EXPECT_EQ(table.GetProperties().PhysicalAttributes.PctFree, u"30");
    EXPECT_TRUE(table.GetProperties().Logging);
}

TEST_F(Framework, CopyScriptsLikeItsSourceAndSendsNothing)
{
    // The names are loaded before counting; otherwise the first lookup inside the block would load
    // them and change the count.
    const int count = Tables.EnsureNamesRefreshed().Count();
    {
        // The copy is a real item of the list while the block runs. It is gone when the block
        // ends, as the count below confirms.
        const TemporaryItem copy(Tables.AddNewItem());
        copy->Assign(Table());
        EXPECT_TRUE(copy->GetProperties().HasEqualProperties(Table().GetProperties()));
        EXPECT_EQ(copy->GetCreateDDL(), Table().GetCreateDDL());
        copy->SetName("lower");
        // The two scripts differ in how they write the name: BuildAlterDDL puts lower without
        // quotes, GetCreateDDL with them.
        EXPECT_THAT(copy->BuildAlterDDL(), Contains("CREATE TABLE SCOTT.lower (ID NUMBER NOT NULL, MADE DATE)"));
        EXPECT_THAT(copy->GetCreateDDL(), Contains(R"(CREATE TABLE SCOTT."lower")"));
    }
    EXPECT_EQ(Tables.Count(), count);
    // A list given itself stays as it is.
    auto& columns = Table().Columns.Loaded();
    columns.Assign(columns);
    EXPECT_THAT(columns.GetNameList(), ElementsAre("ID", "MADE"));
    EXPECT_THAT(Table("UNCOVERED").ModifyWith(), Contains("(A NUMBER)\r\nPCTFREE 10"));
    EXPECT_EQ(Table().ReplaceWith(), "DROP TABLE SCOTT.T;");
    EXPECT_FALSE(Tables.HasModifiedItems());
    EXPECT_THAT(Executed(), testing::IsEmpty());
}

TEST_F(Framework, PhysicalClausesPassTheOutsideGrammar)
{
    TTableDetails& details = Table().GetProperties();
    TOraStorageParameters& storage = details.PhysicalAttributes.Storage;
    storage.Initial = "64K";
    // Some inputs are translated rather than copied: a MaxExtents of 0 comes out as UNLIMITED, an
    // INITRANS of DEFAULT as 1, and advanced compression as COMPRESS FOR OLTP.
    storage.MaxExtents = "0";
    storage.FreeListGroups = "2";
    details.PhysicalAttributes.SetIniTrans("DEFAULT");
    details.PhysicalAttributes.Compress = true;
    details.PhysicalAttributes.CompressionKind = CompressFor::Advanced;
    details.Parallel.Mode = ParallelMode::Parallel;
    details.Parallel.Degree = "4";
    const QString definition = Table().GetCreateDDL();
    // Other lines may stand between these and their order is not checked. PARALLEL 4 carries the
    // semicolon because it ends the statement.
    EXPECT_THAT(ScriptLines(definition),
                testing::IsSupersetOf({"INITRANS 1", "MAXEXTENTS UNLIMITED", "COMPRESS FOR OLTP", "PARALLEL 4;"}));
    EXPECT_TRUE(IsValidOracleScript(definition));
    EXPECT_TRUE(IsValidOracleScript(Table().BuildAlterDDL()));
}

// The server refuses INITIAL where a segment is altered in place; a rebuild takes it.
TEST_F(Framework, AnAlteredSegmentKeepsItsFirstExtent)
{
    TOraStorageParameters& storage = Table().GetProperties().PhysicalAttributes.Storage;
    storage.Initial = "64K";
    storage.Next = "2M";
    const QString alter = Table().BuildAlterDDL();
    EXPECT_THAT(alter, Contains("NEXT 2M"));
    EXPECT_THAT(alter, testing::Not(Contains("INITIAL")));
    EXPECT_THAT(Table().GetCreateDDL(), Contains("INITIAL 64K"));
    // Setting Next back to its original value takes that change away. Initial is still changed,
    // but it gives no ALTER clause, so the script is empty.
    storage.Next = storage.Next.Original();
    EXPECT_EQ(Table().BuildAlterDDL(), "");
}

TEST_F(Framework, DependenciesOfATableHoldItsOwnerIndexesAndForeignKeys)
{
    Sandbox.Execute("ALTER TABLE T ADD CONSTRAINT T_PK PRIMARY KEY (ID);"
                    "CREATE TABLE CHILD (A NUMBER CONSTRAINT FK1 REFERENCES T, B NUMBER CONSTRAINT FK2 REFERENCES T);"
                    "CREATE VIEW V AS SELECT ID FROM T;");
    using D = TOraDependency;
    // CHILD appears once as a table although two of its foreign keys refer to T. For a foreign key
    // the first field holds the table it belongs to, not a schema.
    EXPECT_THAT(Table().GetDependencies().GetUsedBy(),
                ElementsAre(D{"SCOTT", "V", "VIEW"}, D{"SCOTT", "T_PK", "INDEX", "T"}, D{"SCOTT", "CHILD", "TABLE"},
                            D{"CHILD", "FK1", "FOREIGN KEY"}, D{"CHILD", "FK2", "FOREIGN KEY"}));
    EXPECT_THAT(Table("CHILD").GetDependencies().GetUses(),
                ElementsAre(D{"", "SCOTT", "USER"}, D{"SCOTT", "T", "TABLE"}));
    EXPECT_FALSE(Table("UNCOVERED").HasDependencies());
    EXPECT_EQ(Table().EstimateDependencyCount(), 21);
}

TEST_F(Framework, ATableNotYetCreatedHasNoDependenciesThoughTheServerHasOneOfItsName)
{
    Sandbox.Execute("CREATE VIEW V AS SELECT ID FROM T;");
    // Uses the library's own table list, not the small kind of this test. The draft shares its
    // name with a table on which a view depends, so a lookup by name alone would wrongly find V.
    auto& draft = static_cast<TOraTable&>(Database.Get<TOraTables>().AddNewItem("T", "SCOTT"));
    EXPECT_TRUE(draft.GetDependencies().GetUsedBy().empty());
    EXPECT_TRUE(draft.GetDependencies().GetUses().empty());
    // Takes the draft out of the list again; false means that no drop is asked for on the server.
    Database.Get<TOraTables>().DeleteItem(Database.Get<TOraTables>().IndexOf(draft), false);
}

TEST_F(Framework, WholeGraphCountsWhatATriggerUsesForItsTable)
{
    Sandbox.Execute(
        "CREATE SEQUENCE S;\nCREATE TRIGGER TR BEFORE INSERT ON T FOR EACH ROW BEGIN :NEW.ID := S.NEXTVAL; END;\n/\n");
    const auto usersOfSequence = [this](bool raw) {
        QStringList names;
        // The raw graph gives pairs as the dictionary has them, so the trigger itself uses the
        // sequence. Otherwise what the trigger uses is counted for its table, and T appears in its
        // place.
        for (const auto& [dependent, referenced] : Database.GetAllDependencies(raw)) {
            if (referenced.FindMetaItem(Database) == Database.FindObjectByKind("SCOTT.S", "SEQUENCE"))
                names += dependent.Type + u' ' + dependent.Name;
        }
        return names;
    };
    EXPECT_THAT(usersOfSequence(true), ElementsAre("TRIGGER TR"));
    EXPECT_THAT(usersOfSequence(false), ElementsAre("TABLE T"));
}

TEST_F(Framework, PackedPairsGiveWhatAnObjectUsesAndCanGiveItOnlyOnce)
{
    const auto object = [](const char* name, const char* type = "VIEW") {
        return TOraDependency{.Owner = "SCOTT", .Name = name, .Type = type};
    };
    TPackedDepList pairs;
    pairs.AddPair(object("A"), object("X", "TABLE"));
    pairs.AddPair(object("B"), object("Y", "TABLE"));
    pairs.AddPair(object("A"), object("Z", "TABLE"));
    pairs.AddPair(object("C"), object("X", "TABLE"));
    // Same owner and name as the view A but another type, so its pair must not turn up when the
    // view is asked for.
    pairs.AddPair(object("A", "TRIGGER"), object("Q", "TABLE"));
    pairs.Sort();
    const auto names = [](const std::vector<TOraDependency>& objects) {
        QStringList list;
        for (const TOraDependency& used : objects)
            list += used.Name;
        return list;
    };
    // From the last pair backwards; an object is its owner, name and type together.
    std::vector<TOraDependency> used;
    // The view A has the pairs to X and Z. They are read from the last one back, which gives Z
    // before X; false leaves them in the list.
    pairs.ExtractReferenced(object("A"), used, false);
    EXPECT_THAT(names(used), ElementsAre("Z", "X"));
    EXPECT_EQ(pairs.FindLast(object("NONE")), -1);
    EXPECT_EQ(pairs.FindLast(object("D")), -1);
    used.clear();
    pairs.ExtractReferenced(object("A"), used, true);
    // With true, extraction also removes the pairs: of five, the two of view A are gone. Asking
    // for A once more below adds nothing, so the names are Y from B, X from C and Q from the
    // trigger.
    EXPECT_EQ(pairs.Count(), 3);
    EXPECT_EQ(pairs.FindLast(object("A")), -1);
    used.clear();
    for (const char* name : {"A", "B", "C"})
        pairs.ExtractReferenced(object(name), used, false);
    pairs.ExtractReferenced(object("A", "TRIGGER"), used, false);
    EXPECT_THAT(names(used), ElementsAre("Y", "X", "Q"));

    // From the database's whole graph.
    TPackedDepList graph;
    graph.LoadFromGraph(TOraAllDependencies(Database, true));
    used.clear();
    graph.ExtractReferenced(object("EMP_DEPT"), used, false);
    QStringList uses = names(used);
    // Sorted first, because only which objects the view uses is checked here, not their order in
    // the graph.
    uses.sort();
    EXPECT_THAT(uses, ElementsAre("DEPT", "EMP"));
}

TEST_F(Framework, SchemasFollowTheRestrictionAndCountTheirObjects)
{
    Sandbox.Execute("CREATE USER IDLE IDENTIFIED BY x;");
    // Set before the refresh, so that the load which follows can count the objects and HasObjects
    // can tell IDLE, which owns nothing, from SCOTT.
    Database.RefreshObjectsCount = true;
    auto& schemas = Database.Get<TOraSchemas>();
    schemas.RefreshRestrictedToSchemas({"SCOTT", "IDLE"});
    EXPECT_THAT(schemas.GetNameList(), ElementsAre("IDLE", "SCOTT"));
    EXPECT_FALSE(schemas[0].HasObjects() || schemas[0].IsCurrentUserSchema());
    EXPECT_TRUE(schemas[1].HasObjects() && schemas[1].IsCurrentUserSchema());
    // The server's count is not limited by the restriction, so it exceeds the two schemas in the
    // list.
    EXPECT_GT(schemas.GetServerCount(), 2);
}

TEST_F(Framework, FilesOfATablespaceAreReadAndWritten)
{
    Sandbox.Answer(
        "DBA_DATA_FILES", {"FILE_NAME", "BYTES", "AUTOEXTENSIBLE", "MAXBYTES", "INCREMENT_BY"},
        {{"/u01/o'n.dbf", "104857600", "YES", "34359721984", "128"}, {"/u01/b.dbf", "1024", "NO", "0", "0"}});
    TOraFileSpecifications files;
    // The block size of 8192 turns INCREMENT_BY, which Oracle gives in blocks, into bytes: 128
    // blocks are 1048576 bytes, or NEXT 1M. MAXBYTES equals 4194302 blocks of that size and is
    // written as MAXSIZE UNLIMITED.
    files.Load(Database, "USERS", 8192);
    ASSERT_EQ(files.Files->size(), 2);
    // The apostrophe in the file name is doubled, as an SQL string literal requires.
    EXPECT_EQ((*files.Files)[0].GetClause(), "'/u01/o''n.dbf' SIZE 100M AUTOEXTEND ON NEXT 1M MAXSIZE UNLIMITED");
    EXPECT_EQ((*files.Files)[1].GetClause(), "'/u01/b.dbf' SIZE 1K AUTOEXTEND OFF");
    EXPECT_EQ(Database.GetDataFileFolder(), "/u01/");
    auto edited = *files.Files;
    edited[1].FileName = "/u02/b.dbf";
    files.Files = edited;
    EXPECT_TRUE(files.IsChanged());
    // The file was given another name, yet the search in the original list still has to find the
    // entry it came from; without that, a rename would look like a new file.
    EXPECT_EQ(TOraFileSpecifications::FindFile(files.Files.Original(), edited[1])->FileName, "/u01/b.dbf");
}

TEST_F(Framework, FlagsReadFromTheFetchedBytesAsFromTheirText)
{
    // Just Y, YES and ENABLED count as true, in capitals and after trimming white space at the
    // ends, including Unicode spaces such as U+00A0 and U+2003. A control character is not
    // trimmed, and a longer word such as YESS does not match.
    const QList<std::pair<QString, bool>> flags = {{"Y", true},
                                                   {"YES", true},
                                                   {"ENABLED", true},
                                                   {" Y\t", true},
                                                   {"N", false},
                                                   {"y", false},
                                                   {"YESS", false},
                                                   {"", false},
                                                   {"E N", false},
                                                   {u"\u00a0YES"_s, true},
                                                   {u"Y\u2003"_s, true},
                                                   {u"\u00c9"_s, false},
                                                   {u"YES\u00c9"_s, false},
                                                   {u"Y\u00c9S"_s, false},
                                                   {"\x01YES", false},
                                                   {"ENABLED ", true}};
    QList<QStringList> rows;
    // The flag is given twice, as ordinary text and cut to the eight characters of a CHAR(8)
    // column, so that both column types are read. The number column is there to show that Flag
    // gives false for it, even with a value of 1.
    for (const auto& [flag, _] : flags)
        rows += QStringList{flag, flag.left(8), "1"};
    Sandbox.Answer("FROM FLAGS", {"F", "C CHAR(8)", "N NUMBER"}, rows);
    int at = 0;
    Database.ForEachRow("SELECT F, C, N FROM FLAGS", [&](const TOraRow& row) {
        const auto& [flag, expected] = flags[at++];
        EXPECT_EQ(row.Flag("F"), expected) << flag;
        EXPECT_EQ(row.Flag("F"), OraFlagToBool(row.Text("F"))) << flag;
        EXPECT_EQ(row.Flag(1), OraFlagToBool(row.Text(1))) << flag;
        EXPECT_FALSE(row.Flag("N"));
        EXPECT_FALSE(row.Flag("MISSING"));
        // An empty field may give no bytes at all, so a missing value is compared as an empty one.
        EXPECT_EQ(row.Utf8("F").value_or(QByteArrayView()), row.Text("F").toUtf8()) << flag;
        EXPECT_FALSE(row.Utf8("N"));
    });
    // Without this, a query that returned too few rows would pass unnoticed, since the checks run
    // once for each row.
    EXPECT_EQ(at, flags.size());
}

TEST_F(Framework, IntegersReadFromTheFetchedNumberAsFromTheirText)
{
    // The number, and what Integer() gives with a default of -99.
    const QList<std::pair<QString, qint64>> numbers = {{"42", 42},
                                                       {"-7", -7},
                                                       {"0", 0},
                                                       {"9007199254740993", 9007199254740993},
                                                       {"-123456789012345678", -123456789012345678},
                                                       {"1.5", -99},
                                                       {"100000000000000000000", -99},
                                                       {"", -99}};
    QList<QStringList> rows;
    // The same digits go into a number column and a text column, and both must read alike.
    for (const auto& [number, _] : numbers)
        rows += QStringList{number, number};
    Sandbox.Answer("FROM NUMBERS", {"N NUMBER", "T"}, rows);
    int at = 0;
    Database.ForEachRow("SELECT N, T FROM NUMBERS", [&](const TOraRow& row) {
        const auto& [number, expected] = numbers[at++];
        EXPECT_EQ(row.Integer("N", -99), expected) << number;
        EXPECT_EQ(row.Integer(1, -99), expected) << number;
        EXPECT_EQ(row.Integer("MISSING", -99), -99);
    });
    EXPECT_EQ(at, numbers.size());
}

TEST_F(Framework, ListedTablesTakeTheOwnerOfTheirOwnRow)
{
    // Fills up the eight columns behind name and owner, to make the ten that the answer declares.
    const QStringList empty(8);
    const auto row = [&](const QString& name, const QString& owner) { return QStringList{name, owner} + empty; };
    // The owners repeat, change and come back, and SCOTTY begins like SCOTT. An owner carried over
    // from an earlier row, or compared only by its first letters or by ASCII, would put a table in
    // the wrong schema.
    Sandbox.Answer("_ALL_TABLES",
                   {"TABLE_NAME", "OWNER", "CLUSTER_NAME", "PARTITIONED", "IOT_TYPE", "TEMPORARY", "TABLE_TYPE",
                    "NESTED", "IS_EXTERNAL", "IS_MV"},
                   {row("A", "SCOTT"), row("B", "HR"), row("C", "HR"), row("D", u"\u00c5S"_s), row("E", "SCOTT"),
                    row("F", u"\u00c5S"_s), row("G", "SCOTTY"), row("H", "SCOTT")});
    auto& tables = Database.Get<TOraTables>();
    tables.RefreshNames();
    QStringList names;
    for (const TOraTable& table : tables)
        names += table.NameSpace() + u'.' + table.GetName();
    EXPECT_EQ(names, QStringList({"SCOTT.A", "HR.B", "HR.C", u"\u00c5S.D"_s, "SCOTT.E", u"\u00c5S.F"_s, "SCOTTY.G",
                                  "SCOTT.H"}));
}

TEST(ModifyList, FollowsTheRulesOfItsClass)
{
    using enum Change;
    // Each case offers entries in order and gives the kinds left in both lists. The ordinary one
    // merges equal entries but keeps one with a code of its own, lets a drop replace an earlier
    // alter, and cancels a create followed by a drop. The unchecked one keeps all of these. In
    // both, a create absorbs a later alter and rename but not a comment, and Applied empties the
    // list.
    const struct {
        std::vector<TModifyEntry> Offered;
        std::vector<Change> Ordinary, NoCheck;
    } cases[] = {
        {{{Alter, "A"}, {Alter, "A"}, {Alter, "A", 100001}}, {Alter, Alter}, {Alter, Alter, Alter}},
        {{{Create, "A"}, {Alter, "A"}, {Rename, "A"}, {Comment, "A"}}, {Create, Comment}, {Create, Comment}},
        {{{Alter, "A"}, {Drop, "A"}}, {Drop}, {Alter, Drop}},
        {{{Create, "A"}, {Drop, "A"}}, {}, {Create, Drop}},
        {{{Alter, ""}, {Content, "A"}, {Content, "B"}}, {Content}, {Alter, Content, Content}},
        {{{Alter, "A"}, {Applied, "A"}}, {}, {}},
    };
    for (const auto& [offered, ordinary, noCheck] : cases) {
        // Each call is handed a newly made list and offers it the same entries, so the two classes
        // are compared from the same empty start.
        const auto kindsIn = [entries = offered](TModifyList&& list) {
            std::vector<Change> kinds;
            for (const TModifyEntry& entry : entries)
                list.Add(entry);
            for (const TModifyEntry& entry : list)
                kinds.push_back(entry.Kind);
            return kinds;
        };
        EXPECT_EQ(kindsIn(TOraModifyList()), ordinary);
        EXPECT_EQ(kindsIn(TOraNoCheckModifyList()), noCheck);
    }
}

} // namespace
} // namespace quillon::test
