/*
 * Puts a store of favorite queries through adding, renaming, changing storage, and moving or
 * removing folders, both locally and in the table ORAFAVORITES. Queries go in through a helper and
 * are read back by a new load as folder path and name, joined by ")#(", with "@" after those that
 * have a row in the database. The steps of a test build on what earlier ones stored, so their
 * order decides the expected lists.
 */
#include "server/favorites.h"

#include "server/support/server_test.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

struct FavoriteQueries : TServerTest {
    TExplorerObject Add(const QString& path, const QString& name, bool inDatabase, const QString& sql = "x")
    {
        return Store.AddFavorite(MakeFavoriteQuery(Database, path, name, sql, inDatabase));
    }

    QStringList Stored()
    {
        QStringList names;
        for (const TExplorerObject& query : Store.LoadFavorites(Database).Queries)
            names << GetFavoritePath(query.Owner, query.Name) + (query.Extras().StorageID > 0 ? "@" : "");
        return names;
    }

    TOraFavorites Store;
};

TEST_F(FavoriteQueries, AreKeptLocallyOrInTheDatabaseWithoutEndingTheUsersTransaction)
{
    // Stays uncommitted: had storing the shared query committed this delete, the count of EMP at
    // the end would be 0.
    Database.ExecSQL("DELETE FROM EMP");
    // 66,000 characters, more than a VARCHAR2 holds, with an accented letter and CR LF line ends,
    // so a cut or a lossy conversion fails the comparison below.
    const QString longText = QString("select 'é' from dual\r\n").repeated(3000);
    Add("a\\b", "Q", false);
    // Names clash regardless of case: "q" meets "Q" and becomes "q_1", which in turn makes the
    // next "Q" pass over 1 and become "Q_2".
    Add("a\\b", "q", false);
    Add("a\\b", "Q", false);
    Add("Team)#(Daily", "it's", true, longText);

    // Each further clash counts on from the name given.
    EXPECT_THAT(Stored(), ElementsAre("a\\b)#(Q", "a\\b)#(q_1", "a\\b)#(Q_2", "Team)#(Daily)#(it's@"));
    EXPECT_THAT(Store.LoadFavorites(Database).Folders, ElementsAre("a\\b", "Team", "Team)#(Daily"));
    EXPECT_TRUE(Store.FindFavorite(Database, "Team)#(Daily", "it's").value().Extras().SQL == longText);
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ORAFAVORITES"), "1");
    EXPECT_NE(Sandbox.Value("SELECT COUNT(*) FROM EMP"), "0");
}

TEST_F(FavoriteQueries, InTheDatabaseEachHasARowOfItsOwnAndOneDeletedMeanwhileIsWrittenAgain)
{
    const TExplorerObject first = Add("A", "1", true);
    const TExplorerObject second = Add("A", "2", true);
    EXPECT_NE(first.Extras().StorageID, second.Extras().StorageID);
    EXPECT_THAT(Stored(), ElementsAre("A)#(1@", "A)#(2@"));

    // Another user drops the row while this one is being edited.
    Sandbox.Execute(QString("DELETE FROM ORAFAVORITES WHERE ID = %1").arg(first.Extras().StorageID));
    TExplorerObject renamed = first;
    renamed.Name = "3";
    // The descriptor still carries the id of the deleted row, so nothing is left to update and a
    // new row has to be written, under an id other than the second query's.
    EXPECT_NE(Store.UpdateFavorite(first, renamed).Extras().StorageID, second.Extras().StorageID);
    EXPECT_THAT(Stored(), ElementsAre("A)#(2@", "A)#(3@"));
}

TEST_F(FavoriteQueries, SurviveAFailedChangeOfStorage)
{
    const TExplorerObject local = Add({}, "Q", false);
    TExplorerObject shared = local;
    shared.Kind = ObjectKind::DatabaseFavoriteQuery;

    // The failure hits the first change only; the same call succeeds below. Until the database has
    // taken the query, its local copy must stay.
    Sandbox.Fail("CREATE TABLE ORAFAVORITES", 1031, {}, 1);
    EXPECT_THROW(Store.UpdateFavorite(local, shared), EOracleError);
    EXPECT_THAT(Stored(), ElementsAre("Q"));

    shared = Store.UpdateFavorite(local, shared);
    EXPECT_THAT(Stored(), ElementsAre("Q@"));
    Store.UpdateFavorite(shared, local);
    EXPECT_THAT(Stored(), ElementsAre("Q"));
}

TEST_F(FavoriteQueries, ARenamedOneLeavesNothingUnderItsOldName)
{
    for (const bool inDatabase : {false, true}) {
        const TExplorerObject query = Add("A", "Q", inDatabase);
        TExplorerObject renamed = query;
        renamed.Name = "R";
        Store.UpdateFavorite(query, renamed);
        EXPECT_THAT(Stored(), ElementsAre(inDatabase ? "A)#(R@" : "A)#(R")) << inDatabase;
        // Empties the store, as the next round expects a list of one.
        Store.RemoveFavorite(*Store.FindFavorite(Database, "A", "R"));
    }
}

TEST_F(FavoriteQueries, FollowTheirFolder)
{
    Add("A", "1", false);
    Add("A)#(B", "2", true);
    // Begins like folder A but lies outside it, so a move that compared bare prefixes would take
    // it along.
    Add("AB", "3", false);
    Store.AddFolder(Database, "A)#(Empty");
    QStringList moves;
    Store.OnChanged.Subscribe(
        [&](const TExplorerObject& before, const TExplorerObject& now) { moves << before.Owner + ">" + now.Owner; });

    EXPECT_THROW(Store.MoveFolder(Database, "A", "A)#(B)#(A"), EError);
    Store.MoveFolder(Database, "A", "z");
    EXPECT_THAT(moves, ElementsAre("A>z", "A)#(B>z)#(B"));
    // The new name differs in case alone, so the folder must not count as a clash with itself.
    Store.MoveFolder(Database, "z", "Z");
    EXPECT_THAT(Stored(), UnorderedElementsAre("Z)#(1", "Z)#(B)#(2@", "AB)#(3"));
    EXPECT_THAT(Store.LoadFavorites(Database).Folders, ElementsAre("AB", "Z", "Z)#(B", "Z)#(Empty"));

    QStringList removed;
    Store.OnRemoved.Subscribe([&](const TExplorerObject& query) { removed << query.Owner + ")#(" + query.Name; });
    // The top level is no folder that can go.
    Store.RemoveFolder(Database, "");
    EXPECT_THAT(Stored(), UnorderedElementsAre("Z)#(1", "Z)#(B)#(2@", "AB)#(3"));
    EXPECT_THAT(Store.LoadFavorites(Database).Folders, ElementsAre("AB", "Z", "Z)#(B", "Z)#(Empty"));
    Store.RemoveFolder(Database, "Z");
    EXPECT_THAT(Stored(), ElementsAre("AB)#(3"));
    EXPECT_THAT(removed, UnorderedElementsAre("Z)#(1", "Z)#(B)#(2"));
}

TEST_F(FavoriteQueries, ANameOfBlanksIsNoName)
{
    EXPECT_THROW(Add({}, "  ", false), EError);
    EXPECT_TRUE(Stored().isEmpty());
}

} // namespace
} // namespace quillon::test
