/*
 * Checks the query tabs of the SQL editor and the store that keeps them between sessions. Some
 * tests drive an editor window; others load two TEditorQueries from the same stored state, change
 * them apart and save them in turn, as two windows would. Stored() loads the store afresh, so it
 * shows what was written and not what a copy holds. Dialog and picker answers are scripted before
 * the click or save that raises the question. Favourite queries are changed through Favorites(),
 * and the open tabs linked to them are expected to follow.
 */
#include "foundation/escapes.h"
#include "foundation/files.h"
#include "platform/named_lock.h"
#include "platform/registry.h"
#include "server/explorer_routes.h"
#include "server/favorites.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "sqlwindow/queries/merge_dialog.h"
#include "sqlwindow/support/sql_window_test.h"

#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <thread>

namespace quillon::test {
namespace {

/// An explorer that adds each favourite query it is given under a name of its own, "extra1", "extra2" and so on.
struct TFavoriteAdder : IExplorer {
    // The count rises with each call, also when the user then declines a tab, so the number in a
    // tab's name tells which addition it came from.
    std::optional<TExplorerObject> AddFavoriteQuery(TOraDatabase& database, const QString& sql) override
    {
        return Favorites().AddFavorite(MakeFavoriteQuery(database, {}, "extra" + QString::number(++Added), sql, false));
    }
    int Added = 0;
};

class QueryTabs : public TSqlWindowTest {
protected:
    /// The stored query as loaded here after another window saved its own text of it: theirs says THEIRS, ours MINE,
    /// each under the name given, or its stored one.
    TEditorQueries Conflicting(const QString& stored, const QString& theirName = {}, const QString& ownName = {})
    {
        Store({stored});
        // Both copies are loaded before either one saves, so they share the stored text as their
        // base. Loaded after the other's save, this copy would have THEIRS as its base and there
        // would be no conflict.
        TEditorQueries other = Load(), own = Load();
        if (!theirName.isEmpty())
            other.Items[0].Name = theirName;
        other.Items[0].Text = "THEIRS";
        other.Save();
        if (!ownName.isEmpty())
            own.Items[0].Name = ownName;
        own.Items[0].Text = "MINE";
        return own;
    }

    TEditorQueries Load()
    {
        TEditorQueries queries;
        // The database has to be set before loading, as each database has queries of its own.
        queries.Database = &Database;
        queries.Load();
        return queries;
    }

    /// "name=text" for each stored query.
    QString Stored()
    {
        QStringList pairs;
        for (const TEditorQuery& query : Load().Items)
            pairs.append(query.Name + '=' + query.Text);
        return pairs.join(' ');
    }

    // Replaces what is stored for the database. The text of a query is its name in capitals, so
    // "a" is stored as a=A; AddQuery takes the text first and the name second.
    void Store(const QStringList& names)
    {
        TEditorQueries queries = Load();
        queries.Items.clear();
        for (const QString& name : names)
            queries.AddQuery(name.toUpper(), name);
        queries.Save(true, true);
    }

    /// Opens the favourite "staff" holding `stored` in a tab, types `typed` there unless it is empty, and stores
    /// `elsewhere` in the favourite behind the tab's back, as another window would.
    void OpenFavoriteChangedElsewhere(const QString& stored, const QString& typed, const QString& elsewhere)
    {
        // The tab is opened before the favourite changes, so it still has `stored` as its base
        // when it is saved later.
        const TExplorerObject favorite =
            Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", stored, false));
        Open();
        routes::explorer::OpenFavoriteQuery(favorite);
        if (!typed.isEmpty())
            Memo().SetText(typed);
        TExplorerObject changed = favorite;
        changed.EditExtras().SQL = elsewhere;
        Favorites().UpdateFavorite(favorite, changed);
    }

    /// Saves a tab of a favourite that changed elsewhere, answering the merge with the choice: the favourite keeps
    /// the change made elsewhere.
    void SaveNewFavoriteTabChoosing(const char* choice)
    {
        // Where queries are not kept, the save command first asks whether to save them. The merge
        // follows because the tab went from SELECT 1 to SELECT 2 while the favourite went to
        // SELECT 3.
        Options.SQLEditorKeepContents = false;
        OpenFavoriteChangedElsewhere("SELECT 1", "SELECT 2", "SELECT 3");
        TDialogScript dialogs;
        dialogs.ExpectMessage("save queries for the next session", ModalResult::Yes)
            .Expect("TfmAskMergeQuery", [choice](TDriver& ui) { ui.Set(choice, true).Click("buOK"); });
        Ui().Click("aSaveHistory");
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, "SELECT 3");
    }

    QTemporaryDir Folder;
};

TEST_F(QueryTabs, EachKeepsItsStateAndIsStoredWithoutClosing)
{
    Open();
    Memo().InsertText("first\n\nthird");
    Memo().SetBookmarkPos(3, 6);
    // Three characters from position 1 of "first" are "irs", which leaves the caret at 4. Both are
    // looked at again after the switch to the other tab and back.
    Memo().Select(1, 3);
    Ui().Press("Ctrl+N");
    Memo().InsertText("second");
    Ui().Press("Ctrl+Alt+Left");
    EXPECT_EQ(Memo().SelText(), "irs");
    EXPECT_EQ(Memo().CaretX(), 4);
    EXPECT_EQ(Memo().BookmarkPos(3), 6);
    // Switching tabs has stored both queries while the window stays open, and the line ends typed
    // as LF come out as CR LF.
    EXPECT_EQ(Stored(), "&1=first\r\n\r\nthird &2=second");
    // The undo history belongs to the tab as well: one step still takes the typed text back after
    // the switch.
    Memo().ExecCommand(EditorCommand::Undo);
    EXPECT_EQ(Memo().Text(), "");

    // Moved before closing, the second query comes first in the next window, which shows its first
    // tab.
    Editor->tcHistory->moveTab(0, 1);
    Editor->Close();
    Open();
    EXPECT_EQ(Tabs(), (QStringList{"&2", "&1"}));
    EXPECT_EQ(Memo().Text(), "second");
}

TEST_F(QueryTabs, ATabDraggedAlongTheStripTakesItsQueryAlong)
{
    Open();
    Memo().InsertText("first");
    Ui().Press("Ctrl+N");
    Memo().InsertText("second");
    Editor->show();
    QTabBar& bar = *Editor->tcHistory;
    // The mouse events need a laid-out strip, so the window has to be on the screen before the tab
    // positions are taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor->window()));
    const QStringList before = Tabs();
    ASSERT_EQ(before.size(), 2);
    const QPoint from = bar.tabRect(0).center(), to = bar.tabRect(1).center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    // The pointer moves in ten small steps, because a tab bar starts a drag only after some
    // distance and lets the tabs change places as the pointer passes them.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&bar, from + (to - from) * step / 10);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
    // Leaves the bar time to slide the dropped tab into its place.
    QTest::qWait(300);
    EXPECT_EQ(Tabs(), (QStringList{before[1], before[0]}));
    // The captions alone could move without the texts, so the text behind the moved tab is looked
    // at too.
    bar.setCurrentIndex(1);
    EXPECT_EQ(Memo().Text(), "first");
}

TEST_F(QueryTabs, ATabMovedPastOthersKeepsEachQueryWithItsTab)
{
    Open();
    Memo().InsertText("a");
    for (const char* text : {"b", "c"}) {
        Ui().Press("Ctrl+N");
        Memo().InsertText(text);
    }
    const QStringList before = Tabs();
    ASSERT_EQ(before.size(), 3);
    // Moving a past two others turns a, b, c into b, c, a. Swapping the two ends would give c, b,
    // a, which a strip of two tabs could not tell apart.
    Editor->tcHistory->moveTab(0, 2);
    EXPECT_EQ(Tabs(), (QStringList{before[1], before[2], before[0]}));
    const QStringList texts{"b", "c", "a"};
    for (int tab = 0; tab < 3; ++tab) {
        Editor->tcHistory->setCurrentIndex(tab);
        EXPECT_EQ(Memo().Text(), texts[tab]) << tab;
    }
    // The next window opens them in that order.
    Editor->Close();
    Open();
    EXPECT_EQ(Tabs(), (QStringList{before[1], before[2], before[0]}));
    Editor->tcHistory->setCurrentIndex(2);
    EXPECT_EQ(Memo().Text(), "a");
}

// Where queries are kept, the switch writes the changed text into the store. The sign still has to
// read "Modified" on return, so having been stored at a switch doesn't count as having been saved.
TEST_F(QueryTabs, EachKeepsItsModifiedSignAcrossSwitchesAlsoWhenTheSwitchStoresIt)
{
    const auto modified = [&] { return Editor->findChild<TStatusBar*>("stEditor")->PanelText(2); };
    for (const bool kept : {true, false}) {
        Options.SQLEditorKeepContents = kept;
        Store({"a", "b"});
        Open();
        EXPECT_EQ(modified(), "");
        Ui().Press("Ctrl+Alt+Right");
        EXPECT_EQ(modified(), "");
        Memo().InsertText("-- ");
        EXPECT_EQ(modified(), "Modified");
        // The unchanged neighbour must not take over the sign of the tab that was left.
        Ui().Press("Ctrl+Alt+Left");
        EXPECT_EQ(modified(), "") << kept;
        Ui().Press("Ctrl+Alt+Right");
        EXPECT_EQ(modified(), "Modified") << kept;
        Editor->Close();
    }
}

TEST_F(QueryTabs, ClosingOneKeepsWhatWasTypedInAnotherAndNeverTheLast)
{
    Store({"a", "b", "c"});
    // The closed tab c is not the shown one, and the text just typed in the first tab has not been
    // stored yet.
    Open("typed").CloseQueryTab(2);
    EXPECT_EQ(Memo().Text(), "typed");
    TDialogScript dialogs;
    // The name "b" belongs to the other open tab, so the rename asks, and No leaves the captions
    // as they were.
    dialogs.ExpectInput("Enter new tab name", "b").ExpectMessage("already exists", ModalResult::No);
    dialogs.ExpectMessage("clear all queries", ModalResult::Cancel)
        .ExpectMessage("clear all queries", ModalResult::Yes);
    Ui().Click("aRenameQuery");
    EXPECT_EQ(Tabs(), (QStringList{"a", "b"}));
    Ui().Click("aClearHistory");
    EXPECT_EQ(Tabs(), (QStringList{"a", "b"}));
    Ui().Click("aClearHistory");
    // Clearing leaves one blank tab with the first free name, and the store holds just that one.
    EXPECT_EQ(Stored(), "&1=");
}

TEST_F(QueryTabs, TwoWindowsThatEditOneQueryKeepBothTexts)
{
    Store({"report"});
    TfmOraSQLEditor& first = Open("one");
    Open("two");
    // The first window stores "one" under report. The second was loaded before that, so it finds
    // the stored text changed against its base when it closes.
    first.Close();
    TDialogScript dialogs;
    // Cancelling the merge also cancels the closing: the window stays with its text and the store
    // keeps "one". The second closing takes the dialog's preset choice, which keeps both texts and
    // gives this one the name report_1.
    dialogs.Expect("TfmAskMergeQuery", [](TDriver& ui) { ui.Click("buCancel"); });
    dialogs.Expect("TfmAskMergeQuery", [](TDriver& ui) { ui.Click("buOK"); });
    Editor->close();
    EXPECT_EQ(Stored(), "report=one");
    EXPECT_EQ(Memo().Text(), "two");
    Editor->close();
    EXPECT_EQ(Stored(), "report=one report_1=two");
}

TEST_F(QueryTabs, ChangesOfTwoWindowsAreMerged)
{
    using Change = std::function<void(TEditorQueries&)>;
    // Index 1 is query b, the one that most of these changes touch, so that two changes meet in
    // the same query.
    const Change edit = [](auto& queries) { queries.Items[1].Text = "new"; };
    const Change rename = [](auto& queries) { queries.Items[1].Name = "x"; };
    const Change remove = [](auto& queries) { queries.RemoveQuery(1); };
    const Change removeAndReorder = [](auto& queries) {
        queries.RemoveQuery(1);
        queries.FullMerge = true;
    };
    const Change none = [](auto&) {};
    const Change renameAndRemove = [](auto& queries) {
        queries.Items[1].Name = "x";
        queries.RemoveQuery(1);
    };
    const Change add = [](auto& queries) { queries.AddQuery("D", "d", "9"); };
    // Moves a behind c, which gives b, c, a; the changes of order here set FullMerge along with
    // the move.
    const Change reorder = [](auto& queries) {
        queries.Items.move(0, 2);
        queries.FullMerge = true;
    };
    // Each case holds the change saved first, the one saved second and the resulting store. A
    // query removed on one side but edited or renamed on the other stays with that change. A
    // rename and an edit of the same query combine to x=new, and the same new text on both sides
    // is no conflict. Two added queries stay two even with the same name and text.
    const std::tuple<Change, Change, QString> cases[] = {
        {remove, edit, "a=A b=new c=C"},
        {edit, remove, "a=A b=new c=C"},
        {remove, add, "a=A c=C d=D"},
        {rename, edit, "a=A x=new c=C"},
        {edit, rename, "a=A x=new c=C"},
        {add, add, "a=A b=B c=C d=D d=D"},
        {add, reorder, "b=B c=C a=A d=D"},
        {edit, reorder, "b=new c=C a=A"},
        {reorder, edit, "b=new c=C a=A"},
        {edit, edit, "a=A b=new c=C"},
        {edit, removeAndReorder, "a=A b=new c=C"},
        {rename, removeAndReorder, "a=A x=B c=C"},
        {remove, rename, "a=A x=B c=C"},
        // Renamed here before it was closed, it is still the query that the store holds unchanged.
        {none, renameAndRemove, "a=A c=C"},
    };
    // The store is set back for each case, and both copies are loaded before the first save, so
    // that the second save has to merge.
    for (const auto& [theirs, ours, expected] : cases) {
        Store({"a", "b", "c"});
        TEditorQueries other = Load(), own = Load();
        theirs(other);
        other.Save();
        ours(own);
        own.Save();
        EXPECT_EQ(Stored(), expected);
    }
}

// The second copy still has "A" as its base but finds "one" in the store. A save of a single query
// asks nothing and gives way, so "two" stays out of the store.
TEST_F(QueryTabs, ASingleSaveLeavesAForeignChangeAlone)
{
    Store({"a"});
    TEditorQueries first = Load(), second = Load();
    first.Items[0].Text = "one";
    second.Items[0].Text = "two";
    first.SaveToRegistry(0);
    second.SaveToRegistry(0);
    EXPECT_EQ(Stored(), "a=one");
}

// The two changes touch different parts of one query. The second copy has left the name alone, so
// it writes its text under the name now in the store.
TEST_F(QueryTabs, ASingleSaveKeepsTheNameThatAnotherWindowGave)
{
    Store({"a"});
    TEditorQueries first = Load(), second = Load();
    first.Items[0].Name = "renamed";
    first.Save();
    second.Items[0].Text = "two";
    second.SaveToRegistry(0);
    EXPECT_EQ(Stored(), "renamed=two");
}

// The store ends lines with CR LF; a tab that was closed here is not brought back by that alone, by either merge.
TEST_F(QueryTabs, AClosedTabStaysClosedWhereTheStoreEndsItsLinesOtherwise)
{
    // This copy holds "B\nC" while the store has "B\r\nC". Compared character by character, the
    // stored text would look like another window's change, and a query changed elsewhere comes
    // back after it was closed here.
    for (const bool fullMerge : {false, true}) {
        TEditorQueries own = Load();
        own.Items.clear();
        own.AddQuery("A", "a");
        own.AddQuery("B\nC", "b");
        own.Save(true, true);
        own.RemoveQuery(1);
        own.FullMerge = fullMerge;
        own.Save();
        EXPECT_EQ(Stored(), "a=A") << fullMerge;
    }
}

TEST_F(QueryTabs, OlderStoresAreTakenOver)
{
    // The first generation held the text's UTF-8 bytes as characters of their own.
    const QString firstForm = QString::fromLatin1(QString("я<~0D~><~0A~>b").toUtf8());
    // Both older forms hold the text in one string with marks for the line ends; in the first, the
    // letter я takes two characters. The last member is the counter to begin with.
    for (const auto& [generation, stored, firstLine, next] :
         {std::tuple{2, QString("a<~0D~><~0A~>b"), QString("a"), 0}, std::tuple{1, firstForm, QString("я"), 7}}) {
        TEditorQueries store;
        store.Database = &Database;
        // Clears the three generations, so that the older form written below is the one that is
        // found.
        for (const int older : {3, 2, 1})
            store.Location(older).Delete();
        Options.NextTabRegName = next;
        store.Location(generation).WriteString("7", stored);
        EXPECT_EQ(Stored(), "7=" + firstLine + "\r\nb") << generation;
        // Loading has also written the query in the current form, where a value is a list of
        // lines.
        EXPECT_EQ(Load().Location().ReadStrings("7"), (QStringList{firstLine, "b"})) << generation;
        // The value is named 7, so the counter has to end at 8 whether it began at 0 or at 7;
        // otherwise a new query could get the name that is taken.
        EXPECT_EQ(Options.NextTabRegName, 8) << generation;
    }
}

// Both forms hold " a", then "b" with blanks behind it and empty lines after it. The blank before
// the a belongs to the text and stays; what follows the b goes.
TEST_F(QueryTabs, AStoredQueryLosesTheBlanksAndEmptyLinesAtItsEnd)
{
    for (const int generation : {3, 2}) {
        TEditorQueries store;
        store.Database = &Database;
        for (const int older : {3, 2, 1})
            store.Location(older).Delete();
        if (generation == 3)
            store.Location(3).WriteStrings("7", {" a", "b  ", "", "\t"});
        else
            store.Location(2).WriteString("7", " a<~0D~><~0A~>b  <~0D~><~0A~><~0D~><~0A~>");
        EXPECT_EQ(Stored(), "7= a\r\nb") << generation;
    }
}

TEST_F(QueryTabs, NewNamesTakeADigitsAcceleratorUnlessItIsTaken)
{
    // The list has no database and is not saved, as names are worked out from its items alone.
    TEditorQueries queries;
    queries.AddQuery({}, "1");
    queries.AddQuery({}, "2");
    EXPECT_EQ(queries.AddQuery().Name, "&3");
    queries.Items.removeLast();
    // The digit 3 is now the accelerator of "Query &3", so the next name is a plain "3" without a
    // mark.
    queries.AddQuery({}, "Query &3");
    EXPECT_EQ(queries.AddQuery().Name, "3");
    // A name of more digits than one has none.
    for (int number = 4; number <= 9; ++number)
        queries.AddQuery();
    // The loop has used up 4 to 9, which makes the next one 10.
    EXPECT_EQ(queries.AddQuery().Name, "10");
    // A name that is not a bare digit gets no mark.
    EXPECT_EQ(queries.AccelName("1x"), "1x");
}

// The limit lies at 1073741824. The value one below it keeps its name, while the value at the
// limit and the one above it are renamed to 3 and 4, the next after the two ordinary queries.
TEST_F(QueryTabs, HugeValueNamesAreNumberedAfreshByTheNextMerge)
{
    Store({"a", "b"});
    const TRegistryKey location = Load().Location();
    location.WriteStrings("1610612737", {"HUGE"});
    location.WriteStrings("1073741824", {"BIG"});
    location.WriteStrings("1073741823", {"KEPT"});
    TEditorQueries queries = Load();
    queries.Items[0].Text = "changed";
    queries.Save();
    QStringList names;
    for (const TEditorQuery& query : Load().Items)
        names.append(query.RegName + '=' + query.Text);
    // Only the pairing of names and texts matters here. The sort compares characters, which is why
    // 1073741823 comes before "1=changed".
    names.sort();
    EXPECT_EQ(names, (QStringList{"1073741823=KEPT", "1=changed", "2=B", "3=HUGE", "4=BIG"}));
    // The counter follows the highest name that was kept: 1073741823 plus one.
    EXPECT_EQ(Options.NextTabRegName, 1073741824);
}

TEST_F(QueryTabs, AWindowWithoutADatabaseWritesNothingIntoTheQueriesOfAllDatabases)
{
    TEditorQueries shared;
    shared.SameForAllDatabases = true;
    shared.AddQuery("kept", "A");
    shared.Save(true, true);
    // This list has neither a database nor the mark for sharing. Both ways of saving must leave
    // the shared queries as they are, though it has a query to write.
    TEditorQueries unbound;
    unbound.AddQuery("lost", "X");
    unbound.Save(true);
    unbound.SaveToRegistry(0);
    TEditorQueries read;
    read.SameForAllDatabases = true;
    read.Load();
    ASSERT_EQ(read.Items.size(), 1);
    EXPECT_EQ(read.Items[0].Text, "kept");
}

TEST_F(QueryTabs, NamesChangedOnBothSidesAskWhichOneStays)
{
    // Another copy names the query "totals" and saves first; this one names it "report".
    const auto RenamedOnBothSides = [this] {
        Store({"a"});
        TEditorQueries other = Load(), own = Load();
        other.Items[0].Name = "totals";
        other.Save();
        own.Items[0].Name = "report";
        return own;
    };
    // The first button takes this copy's name and the second the stored one. The text is A on both
    // sides, so the name alone is in question.
    for (const auto& [button, expected] : {std::pair{"buCustom0", "report=A"}, std::pair{"buCustom1", "totals=A"}}) {
        TEditorQueries own = RenamedOnBothSides();
        TDialogScript dialogs;
        dialogs.ExpectMessage(
            "Name of the query is changed in the current (report) and in another copy (totals) of SQL "
            "Editor.\r\nWhat query name to use?",
            [button](TDriver& ui) {
                EXPECT_EQ(ui.Text("buCustom0"), "Use 'report'");
                EXPECT_EQ(ui.Text("buCustom1"), "Use 'totals'");
                EXPECT_EQ(ui.Text("buCustom2"), "Cancel");
                ui.Click(button);
            });
        own.Save();
        EXPECT_EQ(Stored(), expected);
    }
    // Cancel saves nothing and leaves this copy's name.
    {
        // The conflict is set up anew, since the rounds above have settled theirs.
        TEditorQueries own = RenamedOnBothSides();
        TDialogScript dialogs;
        dialogs.ExpectMessage("What query name to use?", [](TDriver& ui) { ui.Click("buCustom2"); });
        // EAbort leaves Save before anything is written, so the caller can tell a cancel from a
        // finished save.
        EXPECT_THROW(own.Save(), EAbort);
        EXPECT_EQ(own.Items[0].Name, "report");
        EXPECT_EQ(Stored(), "totals=A");
    }
    // The same new name on both sides is no conflict.
    Store({"a"});
    TEditorQueries other = Load(), own = Load();
    other.Items[0].Name = own.Items[0].Name = "report";
    other.Save();
    // An empty script stands for the expectation that no dialog comes up.
    const TDialogScript nothingAsked;
    own.Save();
    EXPECT_EQ(Stored(), "report=A");
}

using GalleryQueryTabs = QueryTabs;

// The alias gives this test a suite name of its own, by which a gtest filter can take it or leave
// it out. The picture is taken while the dialog is open, and Cancel ends the call with EAbort.
TEST_F(GalleryQueryTabs, MergeDialog)
{
    Store({"a"});
    TEditorQueries own = Load();
    own.Items[0].Name = "report";
    TDialogScript dialogs;
    dialogs.Expect("TfmAskMergeQuery", [](TDriver& ui) {
        SavePicture(ui.Window(), "sqlwindow-merge-query");
        ui.Click("buCancel");
    });
    EXPECT_THROW(AskMergeQuery(own.Items[0], "totals", true, own, nullptr), EAbort);
}

TEST_F(QueryTabs, ABusyStoreFailsAFullSaveAndSkipsASingleOne)
{
    Store({"a"});
    // `held` tells the test that the lock is taken, and `done` tells the thread to let it go.
    // Without the wait for `held`, the saves could run before the store is busy.
    std::promise<void> held, done;
    const QString name = Server().GetInternalName() + "SQLEditorQueriesWriting";
    std::thread other([&] {
        TNamedLock lock(name);
        lock.Acquire();
        held.set_value();
        done.get_future().wait();
    });
    held.get_future().wait();
    TEditorQueries queries = Load();
    queries.Items[0].Text = "changed";
    // A save of one query, as at a switch of tabs, returns without an error while the store is
    // busy.
    queries.SaveToRegistry(0);
    try {
        queries.Save();
        ADD_FAILURE();
    } catch (const EError& error) {
        EXPECT_STREQ(error.what(), "SQL Editor queries storage is locked by another copy of Quillon");
    }
    // Has to come before join(), as the thread waits for it while holding the lock.
    done.set_value();
    other.join();
    EXPECT_EQ(Stored(), "a=A");
    // Neither save reached the store, so the change still counts as one to be saved.
    EXPECT_TRUE(queries.Items[0].IsModified());
}

TEST_F(QueryTabs, AFailureWhileAskingLosesNothing)
{
    Store({"a", "b"});
    TEditorQueries queries = Load();
    queries.Items[0].Text.fill('x', TEditorQuery::LongestStoredText + 1);
    // The exception passes through Save. Nothing has been written by then, so both stored queries
    // stay as they were, the short one too.
    queries.OnQueryTextTooLarge = [](int) -> bool { throw EError("disk full"); };
    EXPECT_THROW(queries.Save(), EError);
    EXPECT_EQ(Stored(), "a=A b=B");
    // Answered with false, the text has been saved nowhere, so the query has to stay marked as
    // modified.
    queries.OnQueryTextTooLarge = [](int) { return false; };
    queries.Save();
    EXPECT_TRUE(queries.Items[0].IsModified());
}

TEST_F(QueryTabs, ATextOfTheLongestStoredLengthIsStoredAndOnlyALongerOneIsOffered)
{
    for (const qsizetype length : {TEditorQuery::LongestStoredText, TEditorQuery::LongestStoredText + 1}) {
        // The limit itself still fits; the text one character longer is the first to be offered.
        const bool fits = length == TEditorQuery::LongestStoredText;
        Store({"a"});
        TEditorQueries queries = Load();
        queries.Items[0].Text.fill('x', length);
        bool offered = false;
        // Notes the offer and answers true, which says that the text has been saved elsewhere.
        queries.OnQueryTextTooLarge = [&](int) { return offered = true; };
        queries.Save();
        EXPECT_EQ(offered, !fits) << length;
        // For the longer text the store ends up empty: the short text that Store() wrote under
        // this name is gone as well.
        const QList<TEditorQuery> stored = Load().Items;
        // A text too long for the store is not written at all.
        ASSERT_EQ(stored.size(), fits ? 1 : 0) << length;
        if (fits)
            EXPECT_EQ(stored[0].Text, queries.Items[0].Text);
    }
}

TEST_F(QueryTabs, TrailingBlankLinesAndOtherLineEndsAreNoChangeToMerge)
{
    // The three texts differ from the stored "A\r\nB" in empty lines at the end, in the kind of
    // line end and in blanks at the end. None of this may count as a change of this copy, so the
    // other copy's text stays without a question.
    for (const QString& own : {QString("A\r\nB\r\n\r\n"), QString("A\nB"), QString("A\r\nB  \n")}) {
        TEditorQueries queries = Load();
        queries.Items.clear();
        queries.AddQuery("A\r\nB", "a");
        queries.Save(true, true);
        TEditorQueries theirs = Load(), ours = Load();
        theirs.Items[0].Text = "other";
        theirs.Save();
        ours.Items[0].Text = own;
        EXPECT_FALSE(ours.Items[0].IsTextChanged()) << own.toStdString();
        const TDialogScript nothingAsked;
        ours.Save();
        EXPECT_EQ(Stored(), "a=other") << own.toStdString();
    }
}

TEST_F(QueryTabs, ARenameToABlankNameOrToTheSameNameIsIgnored)
{
    const auto modified = [&] { return Editor->findChild<TStatusBar*>("stEditor")->PanelText(2); };
    Store({"a", "b"});
    Open();
    // An empty name, one of blanks and the tab's present name all leave the captions and the
    // modified sign alone. The last rename below shows that the same command does take a new name.
    for (const char* name : {"", "   ", "a"}) {
        TDialogScript dialogs;
        dialogs.ExpectInput("Enter new tab name", name);
        Ui().Click("aRenameQuery");
        EXPECT_EQ(Tabs(), (QStringList{"a", "b"})) << name;
        EXPECT_EQ(modified(), "") << name;
    }
    TDialogScript dialogs;
    dialogs.ExpectInput("Enter new tab name", "c");
    Ui().Click("aRenameQuery");
    EXPECT_EQ(Tabs(), (QStringList{"c", "b"}));
}

TEST_F(QueryTabs, ARenameMarksTheTabModifiedAndAsksOnlyWhenAnotherTabHasTheName)
{
    const auto modified = [&] { return Editor->findChild<TStatusBar*>("stEditor")->PanelText(2); };
    // The hotkey marks matter here: names are compared without them, though the captions show
    // them.
    Store({"&a", "&b"});
    Open();
    ASSERT_EQ(modified(), "");
    {
        // Its own name without the accelerator is no other tab's.
        TDialogScript dialogs;
        dialogs.ExpectInput("Enter new tab name", "a");
        Ui().Click("aRenameQuery");
    }
    EXPECT_EQ(Tabs(), (QStringList{"a", "&b"}));
    // Dropping the mark changes the caption from "&a" to "a", which counts as a change even though
    // the name reads the same.
    EXPECT_EQ(modified(), "Modified");
    // The name "b" meets "&b" of the second tab. No keeps the old caption, and Yes lets two tabs
    // have the same name.
    for (const auto& [answer, tabs] :
         {std::pair{ModalResult::No, QStringList{"a", "&b"}}, std::pair{ModalResult::Yes, QStringList{"b", "&b"}}}) {
        TDialogScript dialogs;
        dialogs.ExpectInput("Enter new tab name", "b")
            .ExpectMessage("A query with name 'b' already exists. Use this name nevertheless?", answer);
        Ui().Click("aRenameQuery");
        EXPECT_EQ(Tabs(), tabs);
    }
    // The name of the first tab is another tab's name as well.
    Ui().Press("Ctrl+Alt+Right");
    // The second tab is "&b" and the first one is now "b". The tab's own name without its mark
    // still raises the question here, because another tab has it too.
    TDialogScript dialogs;
    dialogs.ExpectInput("Enter new tab name", "b")
        .ExpectMessage("A query with name 'b' already exists. Use this name nevertheless?", ModalResult::No);
    Ui().Click("aRenameQuery");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Tabs(), (QStringList{"b", "&b"}));
}

TEST_F(QueryTabs, SaveAsProposesANameThatFilesTakeAndSaveAllTakesTheTextAsItStands)
{
    Open("one");
    TDialogScript dialogs;
    dialogs.ExpectInput("Enter new tab name", "&a:b*c?d");
    Ui().Click("aRenameQuery");
    {
        TPickerScript pickers;
        // Cancelling writes no file, but the picker has noted the name proposed to it.
        pickers.Cancel();
        Ui().Click("aSaveAs");
        // The hotkey mark is dropped, and the colon, the asterisk and the question mark, which
        // file names can't hold on Windows, each become a blank.
        EXPECT_EQ(pickers.LastOptions.FileName, "a b c d");
    }
    Memo().SetText("edited");
    TPickerScript pickers;
    pickers.AnswerFile(Folder.filePath("all.sql"));
    Ui().Click("aSaveAllToFile");
    const QString written = ReadTextFile(Folder.filePath("all.sql"));
    // The heading loses just the hotkey mark, as it is no file name. The text is the one just
    // typed, though it has not been saved.
    EXPECT_TRUE(written.endsWith("/*  Page a:b*c?d  */\r\n\r\nedited\r\n\r\n")) << written.toStdString();
}

TEST_F(QueryTabs, FileDialogsOpenInTheFolderOfTheDatabaseOrElseInTheLastOneUsed)
{
    const QString own = Folder.filePath("own"), last = Folder.filePath("last");
    GetOraAppSettings().ScriptDir = last;
    // An empty folder of the database falls back to the one of the application; a folder set for
    // the database goes before it.
    for (const auto& [databaseFolder, expected] : {std::pair{QString(), last}, std::pair{own, own}}) {
        Database.ScriptDir = databaseFolder;
        Open("one");
        TPickerScript pickers;
        pickers.Cancel();
        Ui().Click("aSaveAs");
        EXPECT_EQ(pickers.LastOptions.InitialDir, expected);
        Editor->Close();
        Settle();
    }
}

TEST_F(QueryTabs, ClosingTheCurrentTabShowsTheOneBeforeIt)
{
    // The tabs are a, b and c. Closing the shown b shows a, and closing the shown a, which has
    // none before it, shows b. Closing a while c is shown keeps C, although c moves from index 2
    // to 1.
    struct Case {
        int Current, Closed;
        const char* Shown;
    };
    for (const Case& test : {Case{1, 1, "A"}, Case{0, 0, "B"}, Case{2, 2, "B"}, Case{2, 0, "C"}, Case{0, 1, "A"}}) {
        Store({"a", "b", "c"});
        Open();
        Editor->tcHistory->setCurrentIndex(test.Current);
        Editor->CloseQueryTab(test.Closed);
        EXPECT_EQ(Memo().Text(), test.Shown) << test.Current << " " << test.Closed;
        // The strip has to mark the same tab whose text the memo shows.
        EXPECT_EQ(Tabs()[Editor->tcHistory->currentIndex()], QString(test.Shown).toLower());
        Editor->Close();
        Settle();
    }
}

TEST_F(QueryTabs, TextSentToTheWindowTakesABlankTabOrANewOne)
{
    // A blank tab takes the text itself, so there is still one tab. A tab with text is left alone,
    // and the sent text goes into a second one.
    for (const QString& typed : {QString(), QString("typed")}) {
        Open(typed);
        Editor->ReceiveText("sent");
        EXPECT_EQ(Memo().Text(), "sent");
        EXPECT_EQ(Tabs().size(), typed.isEmpty() ? 1 : 2) << typed.toStdString();
        Editor->tcHistory->setCurrentIndex(0);
        EXPECT_EQ(Memo().Text(), typed.isEmpty() ? "sent" : "typed");
        Editor->Close();
        Settle();
    }
}

TEST_F(QueryTabs, TextSentToAFavoritesBlankTabTakesANewOne)
{
    // The favourite's text is empty, so its tab looks blank. Text put there would become a change
    // of the favourite, which is why a new tab is opened.
    const TExplorerObject blank = Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "empty", "", false));
    Open();
    routes::explorer::OpenFavoriteQuery(blank);
    const qsizetype before = Tabs().size();
    Editor->ReceiveText("sent");
    EXPECT_EQ(Tabs().size(), before + 1);
    EXPECT_EQ(Memo().Text(), "sent");
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "empty")->Extras().SQL, "");
}

TEST_F(QueryTabs, ClosingTheTabWhereABatchStoppedEndsTheBatch)
{
    // The first run stops after the first of the two statements, so the run command then offers to
    // continue the batch.
    Open("SELECT 1 FROM DUAL;\nSELECT 2 FROM DUAL;");
    Execute();
    ASSERT_EQ(Editor->findChild<QAction*>("aRunQuery")->toolTip(), "Continue Batch Execution");
    // Gives the window a second tab, so that the first one can be closed.
    Ui().Press("Ctrl+N");
    Editor->CloseQueryTab(0);
    // With its tab gone there is nothing to continue, so the command must not offer it to the tab
    // that is left.
    EXPECT_NE(Editor->findChild<QAction*>("aRunQuery")->toolTip(), "Continue Batch Execution");
}

TEST_F(QueryTabs, OnlyTheTabWhereABatchStoppedShowsItsExecutionLine)
{
    Open("SELECT 1 FROM DUAL;\nSELECT 2 FROM DUAL;");
    Execute();
    ASSERT_EQ(Memo().ExecutionLine(), 0);
    Ui().Press("Ctrl+N");
    // The second tab has two statements as well, so a line marked there by mistake would have a
    // place to show. Lines count from 0, and -1 means that none is marked.
    Memo().SetText("SELECT 3 FROM DUAL;\nSELECT 4 FROM DUAL;");
    EXPECT_EQ(Memo().ExecutionLine(), -1);
    Ui().Press("Ctrl+Alt+Left");
    EXPECT_EQ(Memo().ExecutionLine(), 0);
    Ui().Press("Ctrl+Alt+Right");
    EXPECT_EQ(Memo().ExecutionLine(), -1);
}

TEST_F(QueryTabs, SaveQueriesStoresThemAlsoWhereTheyAreNotKept)
{
    // Without this setting no query is stored unless the user asks for it, so a changed text in
    // the store comes from the command alone.
    Options.SQLEditorKeepContents = false;
    Store({"a"});
    Open();
    Memo().SetText("changed");
    // No comes first and leaves "changed" in the memo, so the second round saves it without typing
    // it again.
    for (const auto& [answer, stored] :
         {std::pair{ModalResult::No, QString("a=A")}, std::pair{ModalResult::Yes, QString("a=changed")}}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Do you wish to save queries for the next session?", answer);
        Ui().Click("aSaveHistory");
        EXPECT_EQ(Stored(), stored);
    }
}

TEST_F(QueryTabs, ASwitchStoresTheQueriesOnlyWhereTheyAreKept)
{
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept);
        Options.SQLEditorKeepContents = kept;
        Store({"a", "b"});
        Open();
        // Taken after the window has opened, so that the comparison shows the effect of the switch
        // and not that of opening.
        const QString before = Stored();
        Memo().InsertText("-- ");
        Ui().Press("Ctrl+Alt+Right");
        // The texts differ just when queries are kept: "-- A" has replaced "A" in that round.
        EXPECT_EQ(Stored() != before, kept) << Stored().toStdString();
        Editor->Close();
        Settle();
    }
}

TEST_F(QueryTabs, SaveAllKeepsEachHeadingACommentAndWritesOverALongerFile)
{
    const QString file = Folder.filePath("all.sql");
    // The old file is much longer than the new content. Written over without being cut to the new
    // length, it would still show parts of the old script at its end.
    WriteFileSafely(file, QByteArray("-- an older and much longer script\n").repeated(100));
    Open("one");
    TDialogScript dialogs;
    // Put into the heading as it is, this name would end the comment early and leave the rest as
    // SQL. The heading breaks it up with a blank, as "x* /y".
    dialogs.ExpectInput("Enter new tab name", "x*/y");
    Ui().Click("aRenameQuery");
    TPickerScript pickers;
    pickers.AnswerFile(file);
    Ui().Click("aSaveAllToFile");
    const QString written = ReadTextFile(file);
    EXPECT_TRUE(written.endsWith("SQL Editor queries\r\n */\r\n\r\n/*  Page x* /y  */\r\n\r\none\r\n\r\n"))
        << written.toStdString();
    EXPECT_FALSE(written.contains("older"));
}

TEST_F(QueryTabs, FileNamesFollowTheirTabsAndSaveAllWritesEveryPage)
{
    Open("one");
    // The answers are used in the order given: one.sql for the save of the tab, then all.sql for
    // the save of the pages.
    TPickerScript pickers;
    pickers.AnswerFile(Folder.filePath("one.sql"));
    pickers.AnswerFile(Folder.filePath("all.sql"));
    Ui().Press("Ctrl+S");
    EXPECT_TRUE(Editor->Caption().endsWith("one.sql"));
    Editor->AddQueryTab("two");
    // A new tab has no file, so the caption must not go on naming that of the tab before.
    EXPECT_EQ(Editor->Caption(), "SQL Editor - [ORCL]");
    // A heading drops the hotkey marks of its tab's name, but a doubled & stays as one.
    TDialogScript dialogs;
    dialogs.ExpectInput("Enter new tab name", "R&&D");
    Ui().Click("aRenameQuery");
    Ui().Click("aSaveAllToFile");
    // These two bytes are the byte order mark of UTF-16 with the low byte first.
    EXPECT_TRUE(ReadFileBytes(Folder.filePath("all.sql")).startsWith("\xFF\xFE"));
    EXPECT_TRUE(
        ReadTextFile(Folder.filePath("all.sql"))
            .endsWith(
                "SQL Editor queries\r\n */\r\n\r\n/*  Page 1  */\r\n\r\none\r\n\r\n/*  Page R&D  */\r\n\r\ntwo\r\n\r\n"));

    // The tab with one.sql moves to index 1. No further picker answer is scripted for the save
    // below, so it has to find the file by the tab and not by the old index.
    Editor->tcHistory->moveTab(0, 1);
    Editor->tcHistory->setCurrentIndex(1);
    Memo().InsertText("-- ");
    Ui().Press("Ctrl+S");
    EXPECT_EQ(ReadTextFile(Folder.filePath("one.sql")), "-- one");
    // A tab's file goes with it when a tab before it closes.
    Editor->CloseQueryTab(0);
    // The tab has moved from index 1 to 0, and its file has to move with it.
    EXPECT_EQ(Editor->tcHistory->tabToolTip(0), Folder.filePath("one.sql"));

    // The editor's own save command saves the tab as the window's does, which gives the tab its file.
    Editor->AddQueryTab("three");
    pickers.AnswerFile(Folder.filePath("three.sql"));
    Memo().ExecCommand(EditorCommand::Save);
    EXPECT_EQ(ReadTextFile(Folder.filePath("three.sql")), "three");
    EXPECT_TRUE(Editor->Caption().endsWith("three.sql")) << Editor->Caption().toStdString();
}

TEST_F(QueryTabs, FavoriteTabsFollowTheirFavorites)
{
    Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "taken", "", false));
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    Open();
    // Opened twice, the favourite still gets one tab; a second one would show up in the stored
    // queries below.
    routes::explorer::OpenFavoriteQuery(favorite);
    routes::explorer::OpenFavoriteQuery(favorite);
    Memo().InsertText("-- ");
    EXPECT_TRUE(Editor->GetModifiedState());

    TDialogScript dialogs;
    // Another favourite is called "taken" already, so the new name becomes "taken_1". Closing then
    // asks about the changed text under that name.
    dialogs.ExpectInput("Enter new tab name", "taken").ExpectMessage("'taken_1' has been changed", ModalResult::Yes);
    Ui().Click("aRenameQuery");
    Editor->Close();
    EXPECT_EQ(Stored(), "&1= taken_1=-- SELECT 1");

    Open();
    // Takes the favourite away while its tab is open. The tab closes and the stored query goes at
    // once, without the window being closed.
    Favorites().RemoveFavorite(*Favorites().FindFavorite(Database, {}, "taken_1"));
    EXPECT_EQ(Tabs(), QStringList{"&1"});
    EXPECT_EQ(Stored(), "&1=");
}

TEST_F(QueryTabs, AFavoriteAddedFromAFavoriteTabOpensInATabOfItsOwnOnlyWhenTheUserSaysSo)
{
    TFavoriteAdder explorer;
    // The explorer is a local of this test, so it has to be taken out again before the test ends.
    SetExplorer(&explorer);
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1 FROM DUAL", false));
    Open();
    routes::explorer::OpenFavoriteQuery(favorite);
    TDialogScript dialogs;
    const QString question = "Open added Favorite Query as new query in SQL Editor?";
    // One answer for each of the three additions, used in this order.
    dialogs.ExpectMessage(question, ModalResult::No)
        .ExpectMessage(question, ModalResult::Yes)
        .ExpectMessage(question, ModalResult::No);
    // Eight characters from the start are "SELECT 1", which becomes the text of the added
    // favourite.
    Memo().Select(0, 8);
    Ui().Click("aAddToFavorites");
    EXPECT_EQ(Tabs(), (QStringList{"&1", "staff"}));
    Memo().Select(0, 8);
    Ui().Click("aAddToFavorites");
    // The favourite extra1 was added too, but its tab was declined, so the first new tab carries
    // the number 2.
    EXPECT_EQ(Tabs(), (QStringList{"&1", "staff", "extra2"}));
    EXPECT_EQ(Memo().Text(), "SELECT 1");
    // The whole text of a favourite tab asks too, and the tab stays linked to its own favourite.
    Memo().Select(0, 0);
    // Without a selection the command takes the whole text of the shown tab, which is extra2 by
    // now.
    Ui().Click("aAddToFavorites");
    EXPECT_EQ(Tabs(), (QStringList{"&1", "staff", "extra2"}));
    EXPECT_EQ(explorer.Added, 3);
    SetExplorer(nullptr);
}

TEST_F(QueryTabs, AChangedFavoriteTabAsksBeforeItIsClosedUntilAlwaysSaved)
{
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    Open();
    // The box is ticked in both rounds. Together with No it changes no setting, so the next
    // closing asks again; together with Yes it turns on AlwaysSaveFavorite.
    for (const auto& [answer, text, always] :
         {std::tuple{"buNo", "SELECT 1", false}, std::tuple{"buYes", "-- SELECT 1", true}}) {
        routes::explorer::OpenFavoriteQuery(favorite);
        Memo().InsertText("-- ");
        TDialogScript dialogs;
        dialogs.ExpectMessage("Favorite Query 'staff' has been changed.\r\nSave changes?",
                              [answer](TDriver& ui) { ui.Click("chBox").Click(answer); });
        Editor->CloseQueryTab(1);
        EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, text);
        EXPECT_EQ(Options.AlwaysSaveFavorite, always);
    }
    routes::explorer::OpenFavoriteQuery(favorite);
    Memo().SetText("SELECT 2");
    // No answer is left in the scripts: with the setting on, the changed text goes into the
    // favourite without a question.
    Editor->CloseQueryTab(1);
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, "SELECT 2");
}

TEST_F(QueryTabs, AFavoriteTabWhoseMergeWasAnsweredIsWrittenWithoutAskingAgain)
{
    // The tab and the favourite have both moved away from SELECT 1, so closing the window raises
    // the merge dialog.
    OpenFavoriteChangedElsewhere("SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL", "SELECT 3 FROM DUAL");
    TDialogScript dialogs;
    // Choosing the tab's text settles the question of writing it, so the usual question about a
    // changed favourite must not follow.
    dialogs.Expect("TfmAskMergeQuery", [](TDriver& ui) { ui.Set("rbUseCurrent", true).Click("buOK"); });
    Editor->close();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, "SELECT 2 FROM DUAL");
}

TEST_F(QueryTabs, QueriesSharedByAllDatabasesLeaveTheFavoriteTabsOut)
{
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1 FROM DUAL", false));
    // Loads afresh on each call: once for the list to fill and once to see what was written.
    const auto shared = [this] {
        TEditorQueries queries;
        queries.Database = &Database;
        queries.SameForAllDatabases = true;
        queries.Load();
        return queries;
    };
    TEditorQueries queries = shared();
    queries.Items.clear();
    queries.AddQuery("A", "a");
    TEditorQuery& tab = queries.AddQuery("SELECT 1 FROM DUAL");
    // Linked and marked as saved, the second query is like the tab of an unchanged favourite. A
    // favourite belongs to one database, so it has no place among the queries that all of them
    // share.
    tab.LinkToFavorite(favorite);
    tab.MarkSaved();
    queries.Save(true, true);
    QStringList names;
    for (const TEditorQuery& query : shared().Items)
        names << query.Name;
    EXPECT_EQ(names, QStringList{"a"});
}

TEST_F(QueryTabs, AnEmptyTextOffersNoFavorite)
{
    // Text of nothing but blanks and line ends counts as empty. The command of the window and that
    // of the editor itself have to agree.
    Open();
    for (const auto& [text, offered] :
         {std::pair{"", false}, std::pair{"  \r\n\t", false}, std::pair{"SELECT 1 FROM DUAL", true}}) {
        Memo().SetText(text);
        // Gives the commands the chance to follow the new text before they are looked at.
        Settle();
        EXPECT_EQ(Ui().IsEnabled("aAddToFavorites"), offered) << text;
        EXPECT_EQ(Editor->frmEdit->sqlSaveAsFavorite->isEnabled(), offered) << text;
    }
}

TEST_F(QueryTabs, CancellingTheQuestionAboutSharingTheQueriesKeepsTheWindowOpen)
{
    TEditorQueries shared;
    shared.SameForAllDatabases = true;
    // Empties the shared store in its current and its older place, so that the question about
    // filling it has a reason to come.
    shared.Location().Delete();
    shared.Location(2).Delete();
    Options.SameQueriesForAllDb = false;
    TfmOraSQLEditor& window = Open("mine");
    // The window was opened while each database had its own queries, and the setting changes
    // behind it. Closing it now has to ask what becomes of them.
    Options.SameQueriesForAllDb = true;
    TDialogScript dialogs;
    dialogs.ExpectMessage("repository for all databases", ModalResult::Cancel)
        .ExpectMessage("repository for all databases", ModalResult::No);
    // Cancel ends the closing and leaves the window usable; the second try asks again, and No lets
    // it close.
    EXPECT_FALSE(window.Close());
    EXPECT_TRUE(window.Close());
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(QueryTabs, AnAnswerAboutSharingTheQueriesIsAskedOnce)
{
    for (const ModalResult answer : {ModalResult::No, ModalResult::Yes}) {
        // The shared store is emptied for each answer, as the first round may not decide what the
        // second one finds.
        TEditorQueries shared;
        shared.SameForAllDatabases = true;
        shared.Location().Delete();
        shared.Location(2).Delete();
        Options.SameQueriesForAllDb = false;
        TfmOraSQLEditor& first = Open("mine");
        Open();
        Options.SameQueriesForAllDb = true;
        TDialogScript dialogs;
        // There is one answer for two windows: the first to close asks, and the second goes by
        // that answer.
        dialogs.ExpectMessage("repository for all databases", answer);
        EXPECT_TRUE(first.Close());
        EXPECT_TRUE(Editor->Close());
        Settle();
        EXPECT_TRUE(dialogs.IsDone());
        shared.Load();
        // The text reaches the shared store with Yes and stays out of it with No.
        EXPECT_EQ(!shared.Items.isEmpty() && shared.Items[0].Text == "mine", answer == ModalResult::Yes);
    }
}

TEST_F(QueryTabs, TheDiagramPanesOpenAsTheyWereLeft)
{
    for (const bool open : {false, true}) {
        Open();
        // The two panes get opposite states, so a state stored for one but applied to the other
        // would show.
        Ui().Find<TSplitter>("spHorDiagram").SetOpen(open);
        Ui().Find<TSplitter>("spVertDiagram").SetOpen(!open);
        Editor->Close();
        Settle();
        Open();
        EXPECT_EQ(Ui().Find<TSplitter>("spHorDiagram").IsOpen(), open);
        EXPECT_EQ(Ui().Find<TSplitter>("spVertDiagram").IsOpen(), !open);
        Editor->Close();
        Settle();
    }
}

TEST_F(QueryTabs, EachDatabaseHasItsOwnUntilTheyAreShared)
{
    const TSandboxDatabase second("ORCL2");
    TOraDatabase& other = RegisterConnected("ORCL2", second);
    Open("mine");
    // Shows another page first, so that the return to the editor at the change of database can be
    // seen.
    Ui().OpenPage("tsLogs");
    Editor->SetManagerDatabase(&other);
    EXPECT_EQ(Ui().Find<TPageControl>("Pages").ActivePage(), &Ui().Find<TTabSheet>("tsEdit"));
    // The second database has no queries yet, so the window shows a blank tab and not the text of
    // the first.
    EXPECT_EQ(Memo().Text(), "");
    Editor->SetManagerDatabase(&Database);
    EXPECT_EQ(Memo().Text(), "mine");

    TfmOraSQLEditor& first = *Editor;
    Open();
    // From here on the queries belong to all databases. The first window asks on closing, and its
    // answer puts "mine" into the shared store.
    Options.SameQueriesForAllDb = true;
    TDialogScript dialogs;
    dialogs.ExpectMessage("repository for all databases", ModalResult::Yes);
    first.Close();
    Editor->Close();
    Open().SetManagerDatabase(&other);
    EXPECT_EQ(Memo().Text(), "mine");
    // A window whose queries are shared already asks nothing more on closing.
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(Editor->Close());
    Settle();
    // The windows may still refer to the second database, which goes at the end of this scope, so
    // they are destroyed first.
    DestroyAllForms();
}

TEST_F(QueryTabs, AFavoriteThatTheServerKeepsIsNotOfferedForRecreationWhileDisconnected)
{
    // The last argument makes this a favourite kept by the server. While disconnected, a favourite
    // that can't be found is not known to be deleted, so the closing must not offer to make it
    // again.
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", true));
    Open();
    routes::explorer::OpenFavoriteQuery(favorite);
    Memo().SetText("SELECT 2");
    Database.Disconnect();
    const TDialogScript nothingAsked;
    Editor->CloseQueryTab(1);
}

TEST_F(QueryTabs, AFavoriteRemovedBehindTheWindowIsOfferedForRecreationInItsFolder)
{
    Favorites().AddFolder(Database, "team");
    // The folder is part of what identifies the favourite, and recreating it has to bring the
    // folder back as well.
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, "team", "staff", "SELECT 1", false));
    Open();
    for (const ModalResult answer : {ModalResult::No, ModalResult::Yes}) {
        routes::explorer::OpenFavoriteQuery(favorite);
        // The changed text is what makes the closing look for the favourite. Deleting the registry
        // key below goes past Favorites(), so the window gets no word of it and the tab stays
        // open.
        Memo().SetText("SELECT 2");
        // Another copy of the program has removed the folder, and the favourite with it.
        TRegistryKey(Server().GetFavoriteFoldersKey())
            .SubKey(EncodeRegistryKeyName(Database.Alias))
            .SubKey("team")
            .Delete();
        TDialogScript dialogs;
        dialogs.ExpectMessage("Favorite Query 'staff' has been deleted or moved.\r\nRecreate?", answer);
        Editor->CloseQueryTab(1);
        EXPECT_TRUE(dialogs.IsDone());
        // No leaves the favourite gone; Yes makes it again in "team", with the text of the tab and
        // not the old one.
        const auto recreated = Favorites().FindFavorite(Database, "team", "staff");
        ASSERT_EQ(recreated.has_value(), answer == ModalResult::Yes);
        if (recreated)
            EXPECT_EQ(recreated->Extras().SQL, "SELECT 2");
    }
    // Saving the tab into a favourite that is gone offers the same.
    routes::explorer::OpenFavoriteQuery(*Favorites().FindFavorite(Database, "team", "staff"));
    // The favourite made again in the second round is opened, changed and removed once more, this
    // time to reach the question through the save command instead of the closing.
    Memo().SetText("SELECT 3");
    TRegistryKey(Server().GetFavoriteFoldersKey())
        .SubKey(EncodeRegistryKeyName(Database.Alias))
        .SubKey("team")
        .Delete();
    TDialogScript dialogs;
    dialogs.ExpectMessage("Favorite Query 'staff' has been deleted or moved.\r\nRecreate?", ModalResult::Yes);
    Ui().Click("aSaveChangesToFavorite");
    EXPECT_TRUE(dialogs.IsDone());
    const auto recreated = Favorites().FindFavorite(Database, "team", "staff");
    ASSERT_TRUE(recreated.has_value());
    EXPECT_EQ(recreated->Extras().SQL, "SELECT 3");
}

TEST_F(QueryTabs, OpeningAFavoriteThatHasATabOnlySelectsItWhereverTheTabStands)
{
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    Open();
    routes::explorer::OpenFavoriteQuery(favorite);
    Editor->AddQueryTab("SELECT 2");
    // The favourite has a tab at index 1 while another tab is shown, so opening it again has to
    // select that tab and add none.
    routes::explorer::OpenFavoriteQuery(favorite);
    EXPECT_EQ(Tabs().count("staff"), 1);
    EXPECT_EQ(Memo().Text(), "SELECT 1");
    // Now the first tab.
    Editor->CloseQueryTab(0);
    Editor->tcHistory->setCurrentIndex(1);
    // With the blank tab closed, the favourite stands at index 0, a place that a careless search
    // could take for "not found".
    ASSERT_EQ(Tabs().indexOf("staff"), 0);
    routes::explorer::OpenFavoriteQuery(favorite);
    EXPECT_EQ(Tabs().count("staff"), 1);
    EXPECT_EQ(Memo().Text(), "SELECT 1");
}

TEST_F(QueryTabs, QueriesSharedByAllDatabasesCloseEveryFavoriteTabAtAChangeOfDatabase)
{
    const TSandboxDatabase second("ORCL2");
    TOraDatabase& other = RegisterConnected("ORCL2", second);
    const TExplorerObject staff = Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    const TExplorerObject team = Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "team", "SELECT 2", false));
    // With shared queries the plain tabs stay at a change of database, but favourites belong to
    // the one they were made for.
    Options.SameQueriesForAllDb = true;
    Open("mine");
    routes::explorer::OpenFavoriteQuery(staff);
    routes::explorer::OpenFavoriteQuery(team);
    Editor->AddQueryTab("plain");
    // The favourites are the first and the second tab.
    Editor->CloseQueryTab(0);
    // The favourites stand side by side from index 0 on. Closing one moves the next into its
    // place, so a walk that goes on to the next index would leave "team" open.
    ASSERT_EQ(Tabs().mid(0, 2), (QStringList{"staff", "team"}));
    Editor->SetManagerDatabase(&other);
    EXPECT_EQ(Tabs().size(), 1) << Tabs().join(' ').toStdString();
    EXPECT_EQ(Memo().Text(), "plain");
    // As the windows were given the second database, they are destroyed before it goes out of
    // scope.
    DestroyAllForms();
}

TEST_F(QueryTabs, AFavoriteAddedFromASelectionOfAPlainTabOpensInATabOfItsOwnOnlyWhenTheUserSaysSo)
{
    TFavoriteAdder explorer;
    SetExplorer(&explorer);
    Open("SELECT 1 FROM DUAL");
    TDialogScript dialogs;
    const QString question = "Open added Favorite Query as new query in SQL Editor?";
    // Two answers for the two rounds below; the third addition, of the whole text, must not ask.
    dialogs.ExpectMessage(question, ModalResult::No).ExpectMessage(question, ModalResult::Yes);
    // After No the plain tab is still shown and alone, so the second round selects from it again.
    // The tab it opens is named after the second favourite added.
    for (const QStringList& tabs : {QStringList{"&1"}, QStringList{"&1", "extra2"}}) {
        Memo().Select(0, 8);
        Ui().Click("aAddToFavorites");
        EXPECT_EQ(Tabs(), tabs);
    }
    EXPECT_TRUE(dialogs.IsDone());
    // The whole text of a plain tab makes the tab the favourite's, without a question.
    Editor->tcHistory->setCurrentIndex(0);
    // No selection means the whole text. The plain tab is now linked to the favourite and takes
    // its name, extra3, while the number of tabs stays the same.
    Memo().Select(0, 0);
    Ui().Click("aAddToFavorites");
    EXPECT_EQ(Tabs(), (QStringList{"extra3", "extra2"}));
    SetExplorer(nullptr);
}

TEST_F(QueryTabs, OnlyAChangedFavoriteTabMarksTheWindowModified)
{
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    Open("plain");
    routes::explorer::OpenFavoriteQuery(favorite);
    Editor->tcHistory->setCurrentIndex(0);
    // The text of a plain tab is stored with the queries, so changing it leaves the window as a
    // whole unmodified. A favourite's text has to be written back, so that change does count.
    Memo().InsertText("-- ");
    EXPECT_FALSE(Editor->GetModifiedState());
    Editor->tcHistory->setCurrentIndex(1);
    Memo().InsertText("-- ");
    EXPECT_TRUE(Editor->GetModifiedState());
    // Also while another tab is shown.
    Editor->tcHistory->setCurrentIndex(0);
    EXPECT_TRUE(Editor->GetModifiedState());
}
// Two copies of the program count the names of new values each on its own; a new query of one never takes the
// place of the other's, whether it goes into the store alone at a switch or with the others.
TEST_F(QueryTabs, NewQueriesOfTwoCopiesOfTheProgramKeepValuesOfTheirOwn)
{
    for (const bool alone : {true, false}) {
        Store({"a"});
        TEditorQueries first = Load(), second = Load();
        // Keeps the counter as it was before the first copy took names. Set back to this value
        // below, it hands the second copy a value name that the first has used: from 5, x gets 5
        // and y gets 6, and z would start at 5 again.
        const int next = *Options.NextTabRegName;
        first.AddQuery("ONE", "x");
        first.AddQuery("TWO", "y");
        // The other copy's counter has not moved.
        Options.NextTabRegName = next;
        second.AddQuery("THREE", "z");
        // One way writes each new query by itself, as a switch of tabs does; the other merges the
        // whole lists. The index 0 is the query a, so the new ones start at 1.
        if (alone) {
            first.SaveToRegistry(1);
            first.SaveToRegistry(2);
            second.SaveToRegistry(1);
        } else {
            first.Save();
            second.Save();
        }
        QStringList stored = Stored().split(' ');
        // The order of the new queries is left open; what counts is that none has replaced
        // another.
        stored.sort();
        EXPECT_EQ(stored, (QStringList{"a=A", "x=ONE", "y=TWO", "z=THREE"})) << alone;
    }
}

// The user may save a text that is too long for the store to a file; its tab stays, and is offered again only
// once it has changed.
TEST_F(QueryTabs, ATooLongTextSavedElsewhereKeepsItsTabAndIsOfferedAgainOnlyAfterAChange)
{
    Store({"a"});
    TEditorQueries queries = Load();
    queries.Items[0].Text.fill('x', TEditorQuery::LongestStoredText + 1);
    int offered = 0;
    // Answering true says that the text was saved to a file, which settles it until the text
    // changes.
    queries.OnQueryTextTooLarge = [&](int) {
        ++offered;
        return true;
    };
    queries.Save();
    // The second save finds the same text and must not offer it again, so the count stays at 1.
    queries.Save(true);
    ASSERT_EQ(queries.Count(), 1);
    EXPECT_EQ(offered, 1);
    // One more character makes it a new text, which has not been saved anywhere yet.
    queries.Items[0].Text += 'y';
    queries.Save();
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(queries.Count(), 1);
}

TEST_F(QueryTabs, AnOpenedFavoriteCountsAsSavedOnceTheQueriesAreSaved)
{
    Options.SQLEditorKeepContents = false;
    const auto modified = [&] { return Editor->findChild<TStatusBar*>("stEditor")->PanelText(2); };
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    Open("plain");
    routes::explorer::OpenFavoriteQuery(favorite);
    TDialogScript dialogs;
    dialogs.ExpectMessage("save queries for the next session", ModalResult::Yes);
    Ui().Click("aSaveHistory");
    // Goes to the other tab and back, so that the sign is shown afresh from the state of the tab.
    Editor->tcHistory->setCurrentIndex(0);
    Editor->tcHistory->setCurrentIndex(1);
    EXPECT_EQ(modified(), "");
    EXPECT_FALSE(Editor->GetModifiedState());
}

// A change of a favourite tab that was not written into its favourite at a save is still a change.
TEST_F(QueryTabs, AFavoriteChangeDeclinedAtASaveIsAskedAboutAgainWhenItsTabCloses)
{
    Options.SQLEditorKeepContents = false;
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    Open();
    routes::explorer::OpenFavoriteQuery(favorite);
    Memo().SetText("SELECT 2");
    // Makes a handler that clicks the given button and leaves the box for always saving alone.
    const auto answer = [](const char* button) { return [button](TDriver& ui) { ui.Click(button); }; };
    TDialogScript dialogs;
    dialogs.ExpectMessage("save queries for the next session", ModalResult::Yes)
        .ExpectMessage("Favorite Query 'staff' has been changed", answer("buNo"))
        .ExpectMessage("Favorite Query 'staff' has been changed", answer("buYes"));
    // The save of the queries goes through although the favourite is declined with No. The tab
    // must then not count as saved, or its closing would drop SELECT 2 without a word.
    Ui().Click("aSaveHistory");
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, "SELECT 1");
    Editor->CloseQueryTab(1);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, "SELECT 2");
    // Yes with the box left clear asks again next time.
    EXPECT_FALSE(Options.AlwaysSaveFavorite);
}

TEST_F(QueryTabs, FavoritesOfOneNameInTwoFoldersHaveTabsOfTheirOwn)
{
    Favorites().AddFolder(Database, "team");
    const TExplorerObject mine = Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    const TExplorerObject team =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, "team", "staff", "SELECT 2", false));
    Open();
    routes::explorer::OpenFavoriteQuery(mine);
    routes::explorer::OpenFavoriteQuery(team);
    // The captions are the same, so the tabs have to be told apart by folder as well as by name.
    EXPECT_EQ(Tabs(), (QStringList{"&1", "staff", "staff"}));
    EXPECT_EQ(Memo().Text(), "SELECT 2");
    // Removing one closes only its own tab.
    Favorites().RemoveFavorite(team);
    // The tab from the folder "team" goes, and the one outside it stays and is shown.
    EXPECT_EQ(Tabs(), (QStringList{"&1", "staff"}));
    EXPECT_EQ(Memo().Text(), "SELECT 1");
}

// A favourite tab whose conflict was answered at one save is asked about again at the next.
TEST_F(QueryTabs, AnAnsweredFavoriteMergeCoversOnlyThatSave)
{
    Options.SQLEditorKeepContents = false;
    OpenFavoriteChangedElsewhere("SELECT 1", "SELECT 2", "SELECT 3");
    TDialogScript dialogs;
    // The first save meets a real conflict and writes SELECT 2 into the favourite. At the second,
    // the favourite is as this tab left it, so there is nothing to merge, but SELECT 4 is a new
    // change and needs an answer of its own.
    dialogs.ExpectMessage("save queries for the next session", ModalResult::Yes)
        .Expect("TfmAskMergeQuery", [](TDriver& ui) { ui.Set("rbUseCurrent", true).Click("buOK"); })
        .ExpectMessage("save queries for the next session", ModalResult::Yes)
        .ExpectMessage("Favorite Query 'staff' has been changed", [](TDriver& ui) { ui.Click("buNo"); });
    Ui().Click("aSaveHistory");
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, "SELECT 2");
    Memo().SetText("SELECT 4");
    Ui().Click("aSaveHistory");
    EXPECT_TRUE(dialogs.IsDone());
    // The last answer was No, so the favourite keeps the text from the first save.
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, "SELECT 2");
}

TEST_F(QueryTabs, IgnoringTheChangesOfANewFavoriteTabLeavesItsFavoriteAsChangedElsewhere)
{
    // The tab's SELECT 2 gives way here, so the favourite has to stay at SELECT 3.
    SaveNewFavoriteTabChoosing("rbIgnoreCurrent");
}

TEST_F(QueryTabs, SavingBothChangesOfANewFavoriteTabLeavesItsFavoriteAsChangedElsewhere)
{
    // Keeping both must not write the tab's SELECT 2 over the SELECT 3 in the favourite.
    SaveNewFavoriteTabChoosing("rbSaveBoth");
}

TEST_F(QueryTabs, AnUnchangedFavoriteTabAsksNothingWhenItsFavoriteChangedElsewhere)
{
    // The empty second argument leaves the tab as opened. With no change on this side there is
    // nothing to merge, and the old text of the tab must not overwrite the newer favourite.
    OpenFavoriteChangedElsewhere("SELECT 1", {}, "SELECT 3");
    const TDialogScript nothingAsked;
    Editor->close();
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, "SELECT 3");
}

TEST_F(QueryTabs, AFavoriteRenamedOrMovedInTheExplorerTakesItsTabAlong)
{
    Favorites().AddFolder(Database, "team");
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    Open();
    routes::explorer::OpenFavoriteQuery(favorite);
    TExplorerObject renamed = favorite;
    renamed.Name = "people";
    // The result is the favourite as it is now, which the next update needs as its old state.
    const TExplorerObject now = Favorites().UpdateFavorite(favorite, renamed);
    EXPECT_EQ(Tabs(), (QStringList{"&1", "people"}));
    TExplorerObject moved = now;
    // The owner of a favourite is its folder.
    moved.Owner = "team";
    Favorites().UpdateFavorite(now, moved);
    // A change of the tab goes into the favourite where it is now, and nothing asks to recreate it.
    Options.AlwaysSaveFavorite = true;
    // With favourites always saved, the change itself raises no question, so a dialog here could
    // only come from a favourite that was not found.
    Memo().SetText("SELECT 2");
    const TDialogScript nothingAsked;
    Editor->CloseQueryTab(1);
    const auto there = Favorites().FindFavorite(Database, "team", "people");
    ASSERT_TRUE(there);
    EXPECT_EQ(there->Extras().SQL, "SELECT 2");
}

// The tab was never stored, and its text is that of the favourite; the store is still to learn of it.
TEST_F(QueryTabs, ATabThatBecameAFavoritesIsThereInTheNextWindow)
{
    TFavoriteAdder explorer;
    SetExplorer(&explorer);
    Open("SELECT 1 FROM DUAL");
    // There is no selection, so the whole text becomes the favourite and the plain tab is linked
    // to it without a question.
    Ui().Click("aAddToFavorites");
    ASSERT_EQ(Tabs(), QStringList{"extra1"});
    Editor->Close();
    // The text equals the favourite's, which could pass for nothing to store. The next window
    // shows that the tab was stored all the same.
    Open();
    EXPECT_EQ(Tabs(), QStringList{"extra1"});
    EXPECT_EQ(Memo().Text(), "SELECT 1 FROM DUAL");
    SetExplorer(nullptr);
}

TEST_F(QueryTabs, AConflictOfTextsEndsAsTheChosenSideHasIt)
{
    // Where both sides renamed it, its own new name is no other query's.
    for (const auto& [ownName, choice, expected] :
         {std::tuple{"a", "rbIgnoreCurrent", "totals=THEIRS"}, std::tuple{"a", "rbUseCurrent", "a=MINE"},
          std::tuple{"report", "rbSaveBoth", "totals=THEIRS report=MINE"}}) {
        // Given the stored name "a", this copy has not renamed the query, and only the other has.
        // With "report" both have, and the dialog shows its line about the names. Taking this
        // copy's side restores its name too, which turns totals=THEIRS into a=MINE.
        TEditorQueries own = Conflicting("a", "totals", ownName);
        TDialogScript dialogs;
        dialogs.Expect("TfmAskMergeQuery", [choice, renamed = ownName != QString("a")](TDriver& ui) {
            EXPECT_EQ(ui.IsShown("laNameChanged"), renamed);
            ui.Set(choice, true).Click("buOK");
        });
        own.Save();
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Stored(), expected) << choice;
    }
}

TEST_F(QueryTabs, SavingBothUnderATakenNameAsksFirst)
{
    TEditorQueries own = Conflicting("a");
    TDialogScript dialogs;
    dialogs.Expect("TfmAskMergeQuery", [](TDriver& ui) {
        // The question comes up while the merge dialog is still open, so it needs a script of its
        // own inside the handler.
        TDialogScript inner;
        inner.ExpectMessage("A query with name 'a' already exists. Use this name nevertheless?", ModalResult::Cancel);
        ui.Set("rbSaveBoth", true).Set("edTabName", "a").Click("buOK");
        EXPECT_TRUE(inner.IsDone());
        // Cancelling the question leads back to the merge dialog, where another name can be given;
        // "b" is free and is taken at once.
        ui.Set("edTabName", "b").Click("buOK");
    });
    own.Save();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Stored(), "a=THEIRS b=MINE");
}

TEST_F(QueryTabs, RestoringWhereNothingIsStoredSaysSoAndKeepsTheTabs)
{
    // Where queries are not kept, nothing is written on its own, so the store is still empty when
    // the user asks for the earlier queries.
    Options.SQLEditorKeepContents = false;
    Open("typed");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Do you wish to load queries saved on the previous session?", ModalResult::Yes)
        .ExpectMessage("There are no queries saved on the previous session for '" + *Database.Alias + "' database.",
                       ModalResult::Ok);
    Ui().Click("aRestoreHistory");
    EXPECT_TRUE(dialogs.IsDone());
    // The tabs are replaced only when there is something to put in their place.
    EXPECT_EQ(Memo().Text(), "typed");
}

// What is stored is applied within what the window has room for; the window found its section when it opened.
TEST_F(QueryTabs, StoredSizesOfThePanesAreKeptWithinTheWindow)
{
    Open();
    // Values written here are applied to the open window by ReloadFormSettings(), so one window
    // serves for the whole table.
    auto& storage = Editor->FormStorage;
    const auto& plan = Ui().Find<TSplitter>("spHorDiagram");
    const auto& messages = Ui().Find<TSplitter>("spMessage");
    const auto& results = Ui().Find<TSplitter>("spResults");
    const QSize room = Ui().Find<QWidget>("paClient").size();
    const int editHeight = Ui().Find<QWidget>("tsEdit").height() - results.handleWidth();
    // Adding 0x8000 to a width marks the pane as closed while its size is kept: 0x8000 + 150 is a
    // closed pane of 150. A width just below that of the window is taken as it is; one that fills
    // the window falls back to a third of it.
    for (const auto& [width, open, size] :
         {std::tuple{0x8000 + 150, false, 150}, std::tuple{150, true, 150},
          std::tuple{room.width() - 1, true, room.width() - 1}, std::tuple{room.width(), true, room.width() / 3}}) {
        storage.WriteInteger("DiagramPanelWidth", width);
        Editor->ReloadFormSettings();
        EXPECT_EQ(plan.IsOpen(), open) << width;
        EXPECT_EQ(plan.ControlSize(), size) << width;
    }
    // The results take a share in thousandths of the height, held between 200 and 900. At a height
    // of 400, a stored 50 gives 80, 500 gives 200 and 5000 gives 360. The messages are stored as a
    // plain height, cut to half of the window's room.
    for (const auto& [stored, permille] : {std::pair{50, 200}, std::pair{500, 500}, std::pair{5000, 900}}) {
        storage.WriteInteger("ResHeightKoef", stored);
        storage.WriteInteger("MessageHeight", stored);
        Editor->ReloadFormSettings();
        EXPECT_EQ(results.ControlSize(), permille * editHeight / 1000) << stored;
        EXPECT_EQ(messages.ControlSize(), std::min(stored, room.height() / 2)) << stored;
    }
}

TEST_F(QueryTabs, ThePanesComeBackWithTheSizesTheyWereLeftWith)
{
    Open();
    // The three sizes differ, so a size stored under the name of another pane would be noticed.
    const std::pair<const char*, int> sizes[] = {{"spMessage", 120}, {"spHorDiagram", 170}, {"spVertDiagram", 90}};
    for (const auto& [name, size] : sizes)
        Ui().Find<TSplitter>(name).SetControlSize(size);
    Editor->Close();
    Open();
    for (const auto& [name, size] : sizes)
        EXPECT_EQ(Ui().Find<TSplitter>(name).ControlSize(), size) << name;
}

TEST_F(QueryTabs, TheEmptyTabOfAWindowWithNothingStoredIsNoChange)
{
    const auto modified = [&] { return Editor->findChild<TStatusBar*>("stEditor")->PanelText(2); };
    Open();
    EXPECT_EQ(modified(), "");
    Editor->Close();
    // The blank tab that a window starts with must not be stored on closing, or each visit would
    // leave an empty query behind.
    EXPECT_EQ(Load().Count(), 0);
}

TEST_F(QueryTabs, ADeletedQueryLeavesTheStoreAtOnceWhereQueriesAreKept)
{
    Store({"a", "b"});
    Open();
    TDialogScript dialogs;
    dialogs.ExpectMessage("Do you really want to delete current query page?", ModalResult::No);
    Ui().Click("aDeleteQuery");
    EXPECT_EQ(Stored(), "a=A b=B");
    // The same script takes a further answer for the second click; the first one, No, has left the
    // store as it was.
    dialogs.ExpectMessage("Do you really want to delete current query page?", ModalResult::Yes);
    Ui().Click("aDeleteQuery");
    // Read while the window is still open, so the query was removed by the command and not by the
    // closing.
    EXPECT_EQ(Stored(), "b=B");
}

TEST_F(QueryTabs, EachTabOpensFilesInTheCharsetItLastUsed)
{
    TEditorQueries queries = Load();
    queries.Items.clear();
    // The reference that AddQuery returns is used at once, as the next addition may move the items
    // of the list.
    queries.AddQuery("A", "a").CharsetName = "UTF-8";
    queries.AddQuery("B", "b");
    queries.Save(true, true);
    Open();
    EXPECT_EQ(Editor->frmEdit->dlgOpen.CharsetName, "UTF-8");
    Ui().Press("Ctrl+Alt+Right");
    // The second query has no charset of its own and must not take over UTF-8 from the tab shown
    // before.
    EXPECT_EQ(Editor->frmEdit->dlgOpen.CharsetName, "- Select character set manually -");
}

TEST_F(QueryTabs, AConflictNamesTheQueryWithoutItsHotkeyAndTakesTheNameOfTheCopyWithoutBlanks)
{
    TEditorQueries own = Conflicting("&a");
    TDialogScript dialogs;
    dialogs.Expect("TfmAskMergeQuery", [](TDriver& ui) {
        // The message leaves out the hotkey mark, while the stored name keeps it.
        EXPECT_EQ(ui.Text("laConflict"), "There is a conflict on merging the query 'a':");
        // Blanks around the name given for the copy are cut off before it is stored.
        ui.Set("edTabName", QString("  copy  ")).Click("buOK");
    });
    own.Save();
    EXPECT_EQ(Stored(), "&a=THEIRS copy=MINE");
}

TEST_F(QueryTabs, RestoredQueriesStartTheirRunsFromTheTop)
{
    Options.SQLEditorKeepContents = false;
    Store({"a"});
    Open();
    Memo().SetText("SELECT 1 A FROM DUAL;\nSELECT 2 B FROM DUAL;");
    Execute();
    // The batch has stopped after its first statement, so there is a place to continue from, which
    // the restored queries must not inherit.
    ASSERT_EQ(Ui().Find<QAction>("aRunQuery").toolTip(), "Continue Batch Execution");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Do you wish to load queries saved on the previous session?", ModalResult::Yes);
    Ui().Click("aRestoreHistory");
    EXPECT_EQ(Memo().Text(), "A");
    // The text has been replaced by the stored A, so the next run has to begin at its start.
    EXPECT_EQ(Ui().Find<QAction>("aRunQuery").toolTip(), "Execute");
}

TEST_F(QueryTabs, ANewTabIsShownInTheEditorWhicheverPageWasShown)
{
    Open("SELECT * FROM DEPT");
    Execute();
    // Makes sure that the run has left the editor page, or the test would prove nothing.
    ASSERT_EQ(Ui().Find<TPageControl>("Pages").ActivePage(), &Ui().Find<TTabSheet>("tsResults"));
    Ui().Click("aNewQuery");
    EXPECT_EQ(Ui().Find<TPageControl>("Pages").ActivePage(), &Ui().Find<TTabSheet>("tsEdit"));
}

TEST_F(QueryTabs, KeysOfTheWindowGoToTheFirstAndTheLastTab)
{
    Store({"a", "b", "c"});
    Open();
    // Goes from the first of three tabs to the last, past the one between them, which a step to
    // the neighbour would show instead.
    Ui().Press("Ctrl+Alt+PgDown");
    EXPECT_EQ(Memo().Text(), "C");
    Ui().Press("Ctrl+Alt+PgUp");
    EXPECT_EQ(Memo().Text(), "A");
}

// Deleting a query is offered where its tab is shown; saving into a favourite only for a favourite's tab, which
// then counts as saved.
TEST_F(QueryTabs, CommandsOfATabAreOfferedWhereTheyApply)
{
    const TExplorerObject favorite =
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "staff", "SELECT 1", false));
    const auto modified = [&] { return Editor->findChild<TStatusBar*>("stEditor")->PanelText(2); };
    Open("SELECT * FROM DEPT");
    EXPECT_TRUE(Ui().IsEnabled("aDeleteQuery"));
    EXPECT_FALSE(Ui().IsEnabled("aSaveChangesToFavorite"));
    Execute();
    ASSERT_EQ(Ui().Find<TPageControl>("Pages").ActivePage(), &Ui().Find<TTabSheet>("tsResults"));
    // The results page hides the query, so deleting it is not offered there.
    EXPECT_FALSE(Ui().IsEnabled("aDeleteQuery"));
    routes::explorer::OpenFavoriteQuery(favorite);
    // Lets the commands follow the change to the favourite's tab before they are asked.
    Settle();
    EXPECT_TRUE(Ui().IsEnabled("aSaveChangesToFavorite"));
    Memo().InsertText("-- ");
    ASSERT_EQ(modified(), "Modified");
    Ui().Click("aSaveChangesToFavorite");
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "staff")->Extras().SQL, "-- SELECT 1");
    // Written into its favourite, the tab has nothing left to save, and neither has the window.
    EXPECT_EQ(modified(), "");
    EXPECT_FALSE(Editor->GetModifiedState());
}

} // namespace
} // namespace quillon::test
