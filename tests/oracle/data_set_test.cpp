/*
 * Runs TOracleDataSet against a server: opening, editing, posting, refreshing, sorting and
 * fetching in batches. The first fixture holds a table of three rows and two sessions. Edits go
 * through one session, while the other plays another user and sees only what is committed, so the
 * tests can tell a posted change from a committed one. The second fixture writes numbers and dates
 * from the ends of their ranges, reads them back with a plain query, and holds the data set to
 * those values. Most queries select ROWID, without which the data set cannot be edited.
 */
#include "foundation/format.h"
#include "oracle/any_server.h"
#include "oracle/data_set.h"

namespace quillon {
namespace {

using test::ColumnText;
using test::ThrowsOra;

class OracleDataSet : public test::TAnyServerTest {
protected:
    OracleDataSet()
    {
        // "Pay" needs its quotes and its mixed case, unlike ID and NOTES, so statements that the
        // data set builds must quote names properly. The default of 5 shows whether an insert left
        // the column out.
        CreateTable("id NUMBER(4) PRIMARY KEY, \"Pay\" NUMBER(7,2) DEFAULT 5, notes CLOB");
        for (const char* values : {"1, 10, 'one'", "2, 10, NULL", "3, 30, NULL"})
            session.Execute(Sql("INSERT INTO <T> VALUES (") + values + ")");
        // Without the commit the other session would see an empty table and could neither read nor
        // lock the rows.
        session.Commit();
        other.AssignLogon(session);
        other.LogOn();
        rows.Open();
    }

    ~OracleDataSet() override { other.LogOff(); }

    // Edits one field of the current row and posts it. When the post throws, the data set stays in
    // the edit with the new value, so callers go on with Cancel, another Change or a second Post.
    void Change(const QString& field, const TValue& value)
    {
        rows.Edit();
        rows.FieldByName(field).SetValue(value);
        rows.Post();
    }

    QString Committed(const QString& column)
    {
        // Reads through the other session with a fresh query on each call, so posted but
        // uncommitted changes do not appear. In the joined text a null is an empty item, as in
        // "one,,".
        TOracleDataSet all(&other, Sql("SELECT * FROM <T> ORDER BY id"));
        all.Open();
        return ColumnText(all, column);
    }

    TOracleSession other;
    TOracleDataSet rows{&session, Sql("SELECT t.*, ROWID FROM <T> t ORDER BY id")};

    /// Fetches 50 rows ten at a time, all of them asked for, where the fetch of the 15th answers the action.
    void OpenFiftyRowsTakingAt15(FetchAction action)
    {
        rows.SetSQL("SELECT LEVEL n FROM dual CONNECT BY LEVEL <= 50");
        rows.ReadBuffer = 10;
        // Asks for all rows on opening, so that only the answer given at row 15 can end the fetch
        // early.
        rows.QueryAllRecords = true;
        rows.AfterFetchRecord = [action](int count) { return count == 15 ? action : FetchAction::Continue; };
        rows.Open();
    }
};

TEST_F(OracleDataSet, EditsReachExactlyTheirRow)
{
    // The query selects four columns; ROWID serves the editing and is hidden.
    EXPECT_EQ(rows.FieldCount(), 3);
    rows.Next();
    Change("Pay", "1.239");
    // NUMBER(7,2) rounds 1.239 to 1.24 on the server, so the data set has to read the stored value
    // back after the post.
    EXPECT_EQ(rows.FieldByName("Pay").AsString(), "1.24");
    Change("Pay", 2);
    // 40,000 Cyrillic letters take 80,000 bytes in UTF-8, too many for an ordinary string bind, so
    // the text has to travel as a LOB.
    Change("NOTES", QString(40'000, u'Ж'));
    rows.Append();
    Change("ID", 4);
    // Only the ID was given. The insert must leave "Pay" out instead of sending a null, and then
    // fetch the default of 5.
    EXPECT_EQ(rows.FieldByName("Pay").AsString(), "5");
    Change("NOTES", "four");
    rows.First();
    rows.Delete();
    // Row 1 is deleted and row 4 inserted, but only in the first session: the other still sees the
    // old keys.
    EXPECT_EQ(Committed("ID"), "1,2,3");

    session.Commit();
    // Rows 2, 3 and 4 are left: the edited 2, the untouched 30 and the default 5.
    EXPECT_EQ(Committed("Pay"), "2,30,5");
    EXPECT_EQ(Committed("NOTES"), QString(40'000, u'Ж') + ",,four");
}

TEST_F(OracleDataSet, ARowWithoutValuesIsInsertedWithTheDefaults)
{
    // The key has no default, so the server names it.
    rows.Append();
    // The empty row is sent all the same, and ORA-01400, a null in a column that must have a
    // value, comes from the server.
    EXPECT_THAT([&] { rows.Post(); }, ThrowsOra(1400));
    rows.Cancel();
    EXPECT_EQ(Committed("ID"), "1,2,3");
}

TEST_F(OracleDataSet, ARefusedPostKeepsTheValuesAndTheEarlierEdits)
{
    Change("Pay", 11);
    // Key 3 belongs to another row, so the update is refused after the change of "Pay" has already
    // been posted in the same transaction.
    EXPECT_THAT([&] { Change("ID", 3); }, ThrowsOra(ora::UniqueViolated));
    EXPECT_EQ(rows.FieldByName("ID").AsInteger(), 3);
    rows.CommitOnPost = true;
    Change("ID", 0);
    // Undoing the refused post must reach back no further than that post: the 11 posted before it
    // is committed together with the new key. Key 0 still sorts first.
    EXPECT_EQ(Committed("Pay"), "11,10,30");
}

TEST_F(OracleDataSet, ARefusedPostLeavesTheRowUnlockedForOthers)
{
    EXPECT_THAT([&] { Change("ID", 3); }, ThrowsOra(ora::UniqueViolated));
    rows.Cancel();
    // NOWAIT fails at once if the row is locked, so this passes only when the refused post has
    // given up the lock it took.
    EXPECT_NO_THROW(other.Execute(Sql("SELECT id FROM <T> WHERE id = 1 FOR UPDATE NOWAIT")));
    // Releases the lock just taken, which would otherwise stand in the way of later work on the
    // table.
    other.Rollback();
}

TEST_F(OracleDataSet, DoesNotDeleteARowThatAnotherUserChanged)
{
    other.Execute(Sql("UPDATE <T> SET \"Pay\" = 99 WHERE id = 1"));
    other.Commit();
    EXPECT_THAT([&] { rows.Delete(); }, testing::ThrowsMessage<EError>(testing::HasSubstr("changed by another user")));
    session.Rollback();
    EXPECT_EQ(Committed("ID"), "1,2,3");
}

TEST_F(OracleDataSet, AValueSetAsItWasChangesNothingAndLocksNothing)
{
    Change("Pay", 10);
    // Posting a value equal to the old one ends the edit without an update, so no row lock is left
    // for the next check to run into.
    EXPECT_EQ(rows.State(), DataSetState::Browse);
    EXPECT_NO_THROW(other.Execute(Sql("SELECT id FROM <T> WHERE id = 1 FOR UPDATE NOWAIT")));
    other.Rollback();
    EXPECT_EQ(ColumnText(rows, "Pay"), "10,10,30");
}

TEST_F(OracleDataSet, ATextLobCopiedIntoAStatementStaysText)
{
    // Two letters of two bytes each in UTF-8, so a length in characters and one in bytes give
    // different numbers.
    Change("NOTES", QString::fromUtf8("\xD0\x96\xD0\xB6"));
    TOracleQuery copy(session, Sql("INSERT INTO <T> (id, notes) VALUES (9, :notes)"));
    copy.Bind("notes", rows.FieldByName("NOTES").Value()).Execute();
    session.Commit();
    // The copied note is in the row with key 9, after the two rows without notes.
    EXPECT_EQ(Committed("NOTES"), QString::fromUtf8("\xD0\x96\xD0\xB6,,,\xD0\x96\xD0\xB6"));
    // Its length counts characters, not the bytes of a binary LOB.
    TOracleQuery length(session, "SELECT DBMS_LOB.GETLENGTH(:notes) FROM dual");
    EXPECT_EQ(length.Bind("notes", rows.FieldByName("NOTES").Value()).Execute().Field(0), TValue(2));
}

TEST_F(OracleDataSet, APostIsCommittedWhenTheSessionCommitsEachStatement)
{
    session.AutoCommit = true;
    Change("Pay", 11);
    EXPECT_EQ(Committed("Pay"), "11,10,30");
    rows.Last();
    // A delete is committed in the same way as a post.
    rows.Delete();
    EXPECT_EQ(Committed("ID"), "1,2");
    session.AutoCommit = false;
    // With AutoCommit off again the change stays in the transaction: the other session goes on
    // seeing 11 and 10 until it is rolled back.
    Change("Pay", 12);
    EXPECT_EQ(Committed("Pay"), "11,10");
    session.Rollback();
}

TEST_F(OracleDataSet, SaysSoWhenAnotherUserDeletedTheRow)
{
    // Row 2 has no notes, and its other values are not those that are compared.
    rows.Next();
    other.Execute(Sql("DELETE FROM <T> WHERE id = 2"));
    other.Commit();
    for (const bool deletes : {false, true}) {
        EXPECT_THAT(
            [&] {
                if (deletes)
                    rows.Delete();
                else
                    Change("NOTES", "mine");
            },
            testing::ThrowsMessage<EError>(testing::HasSubstr("deleted by another user")))
            << deletes;
        // The refused change leaves the row in edit state, which must end before the delete is
        // tried on the same row.
        rows.Cancel();
    }
    session.Rollback();
    EXPECT_EQ(Committed("ID"), "1,3");
}

TEST_F(OracleDataSet, DoesNotOverwriteAnotherUsersWork)
{
    other.Execute(Sql("UPDATE <T> SET \"Pay\" = 99 WHERE id = 1"));
    // The other session still holds the row. The post reports ORA-00054, resource busy, at once
    // instead of waiting for the lock.
    EXPECT_THAT([&] { Change("Pay", 11); }, ThrowsOra(54));
    other.Commit();
    // The data set is still in the edit, so Post can be repeated as it is. The lock can now be
    // had, but the stored 99 is not the 10 that was read, and the post is refused again.
    EXPECT_THAT([&] { rows.Post(); }, testing::ThrowsMessage<EError>(testing::HasSubstr("changed by another user")));
    rows.Cancel();
    // Cancel only brings back the values read earlier; the other user's 99 arrives with the
    // refresh.
    rows.Refresh();
    EXPECT_EQ(ColumnText(rows, "Pay"), "99,10,30");
}

TEST_F(OracleDataSet, ARefreshRefusesColumnsThatChangedTheirNameOrType)
{
    const QString view = Sql("<T>_V");
    session.Execute("CREATE OR REPLACE VIEW " + view + Sql(" AS SELECT id, 'x' AS k FROM <T>"));
    TOracleDataSet viewed(&session, "SELECT * FROM " + view + " ORDER BY id");
    viewed.Open();
    // New values are taken; a column of another name or type is not.
    for (const auto& [column, changed] : {std::pair{"'y' AS k", false}, {"1 AS k", true}, {"'x' AS other", true}}) {
        session.Execute("CREATE OR REPLACE VIEW " + view + " AS SELECT id, " + column + Sql(" FROM <T>"));
        // Another value of the same type, 'y' for 'x', is taken. A number in place of the text, or
        // the name OTHER in place of K, must be refused.
        if (changed)
            EXPECT_THAT([&] { viewed.Refresh(); },
                        testing::ThrowsMessage<EError>(testing::HasSubstr("The columns of the query have changed")))
                << column;
        else {
            viewed.Refresh();
            EXPECT_EQ(ColumnText(viewed, "K"), "y,y,y");
        }
        // Puts back the columns with which the data set was opened, so that each case differs from
        // them in one respect only.
        session.Execute("CREATE OR REPLACE VIEW " + view + Sql(" AS SELECT id, 'x' AS k FROM <T>"));
    }
    // The base fixture drops its table only, so the view is removed here.
    session.Execute("DROP VIEW " + view);
}

TEST_F(OracleDataSet, AnotherUsersChangeToAnotherColumnIsKept)
{
    other.Execute(Sql("UPDATE <T> SET notes = 'theirs' WHERE id = 1"));
    other.Commit();
    Change("Pay", 11);
    session.Commit();
    EXPECT_EQ(Committed("Pay"), "11,10,30");
    // The data set still holds the old note 'one'. The update names only the edited column, so the
    // stale note does not overwrite 'theirs'.
    EXPECT_EQ(Committed("NOTES"), "theirs,,");
}

TEST_F(OracleDataSet, AnyChangeOfAnotherUserToTheEditedValueIsSeen)
{
    // A value raised, lowered, emptied or given where there was none.
    for (const auto& [id, theirs] :
         std::initializer_list<std::pair<int, const char*>>{{1, "99"}, {1, "5"}, {1, "NULL"}, {3, "NULL"}, {3, "31"}}) {
        SCOPED_TRACE(Format("%d: %s", id, theirs));
        // Takes in what the case before left behind, so the data set starts from the current value
        // and only the next update comes as a surprise.
        rows.Refresh();
        id == 1 ? rows.First() : rows.Last();
        ASSERT_EQ(rows.FieldByName("ID").AsInteger(), id);
        other.Execute(Sql("UPDATE <T> SET \"Pay\" = ") + theirs + Format(" WHERE id = %d", id));
        other.Commit();
        EXPECT_THAT([&] { Change("Pay", 11); },
                    testing::ThrowsMessage<EError>(testing::HasSubstr("changed by another user")));
        rows.Cancel();
        // Had the change been taken, its row would stay locked for the next case.
        session.Rollback();
    }
    EXPECT_EQ(Committed("Pay"), ",10,31");
}

TEST_F(OracleDataSet, AFileColumnIsShownButNotEdited)
{
    const QString files = Sql("<T>_F");
    session.Execute("CREATE TABLE " + files + " (id NUMBER(4), doc BFILE)");
    // BFILENAME makes just a locator, so no such file needs to exist for the row to be inserted.
    session.Execute("INSERT INTO " + files + " VALUES (1, BFILENAME('DOCS', 'a.txt'))");
    rows.SetSQL("SELECT f.*, ROWID FROM " + files + " f");
    rows.Open();
    QString names;
    for (const TField& field : rows.Fields())
        names += field.ReadOnly ? QString() : field.FieldName;
    EXPECT_EQ(rows.FieldCount(), 2);
    EXPECT_EQ(names, "ID");
    rows.Close();
    session.Execute("DROP TABLE " + files);
}

TEST_F(OracleDataSet, OnlyPlainColumnsOfOneTableCanBeEdited)
{
    const std::pair<QString, QString> cases[] = {
        {"SELECT id AS \"Pay\", \"Pay\" * 2 id, t.notes, ROWID FROM <T> t", "NOTES"},
        {"select rowid, id, 1 from <T> where id in (select 1 from dual)", "ID"},
        {"SELECT ROWID, NVL(notes, 'x') n, notes FROM <T>", "NOTES"},
        {"SELECT ROWID, notes FROM <T> /*/ a note */ WHERE id > 0", "NOTES"},
        {"SELECT ROWID, notes FROM <O>.<T> WHERE id > 0", "NOTES"},
        {"SELECT ROWID, notes FROM <T> FETCH FIRST 5 ROWS ONLY", "NOTES"},
        {"SELECT a.id, a.ROWID FROM <T> a, <T> b", ""},
        {"SELECT id FROM <T>", ""},
        {"SELECT id, ROWID FROM <T> WHERE id > 1 MINUS SELECT id, ROWID FROM <T> WHERE id = 3", ""},
        {"SELECT id, ROWID FROM <T> WHERE id > 1 INTERSECT SELECT id, ROWID FROM <T>", ""},
        {"SELECT id, ROWID FROM <T> WHERE id = 1 UNION SELECT id, ROWID FROM <T> WHERE id = 2", ""},
        {"SELECT id, ROWID FROM <T> WHERE id > 0 GROUP BY id, ROWID", ""},
        // A column that the select list names ROWID is none.
        {"SELECT id, notes \"ROWID\" FROM <T>", ""},
    };
    for (const auto& [sql, editable] : cases) {
        // The query is copied first because replace changes its string in place.
        rows.SetSQL(Sql(QString(sql).replace("<O>", session.Logon.LogonUsername)));
        rows.Open();
        QString names;
        for (const TField& field : rows.Fields())
            names += field.ReadOnly ? QString() : field.FieldName;
        EXPECT_EQ(names, editable) << sql;
        // The data set as a whole can be modified exactly when at least one field can.
        EXPECT_EQ(rows.CanModify(), !editable.isEmpty()) << sql;
    }
}

TEST_F(OracleDataSet, FetchingStopsForGoodWhenAskedTo)
{
    OpenFiftyRowsTakingAt15(FetchAction::Stop);
    EXPECT_EQ(rows.RecordCount(), 15);
    EXPECT_TRUE(rows.AllFetched());
    // Going to the last row normally fetches what is missing. After a stop the 15 rows count as
    // all there are.
    rows.Last();
    EXPECT_EQ(rows.RecNo(), 15);
}

TEST_F(OracleDataSet, AnotherStatementShowsItsOwnRowsAndNotThoseABlockReturnedBefore)
{
    // The block returns two result sets and only the first is shown. The second is still waiting
    // when the statement changes, and must not appear in place of the new query's row.
    rows.SetSQL("DECLARE a SYS_REFCURSOR; b SYS_REFCURSOR; BEGIN "
                "OPEN a FOR SELECT 'first' s FROM dual; DBMS_SQL.RETURN_RESULT(a); "
                "OPEN b FOR SELECT 'second' s FROM dual; DBMS_SQL.RETURN_RESULT(b); END;");
    rows.Open();
    EXPECT_EQ(ColumnText(rows, "S"), "first");
    rows.SetSQL("SELECT 'new' s FROM dual");
    rows.Open();
    EXPECT_EQ(ColumnText(rows, "S"), "new");
}

TEST_F(OracleDataSet, FetchingPausesAndGoesOn)
{
    OpenFiftyRowsTakingAt15(FetchAction::Pause);
    EXPECT_EQ(rows.RecordCount(), 15);
    // Unlike a stop, a pause leaves the cursor open, so going to the last row fetches the
    // remaining 35.
    rows.Last();
    EXPECT_EQ(rows.RecNo(), 50);
    EXPECT_EQ(rows.Field(0).AsInteger(), 50);
}

TEST_F(OracleDataSet, FetchingAheadKeepsTheRowsAndTheFetchThatFails)
{
    // Row 23 divides by zero, in the third batch of ten.
    rows.SetSQL("SELECT LEVEL n, 1 / (:broken - LEVEL) q FROM dual CONNECT BY LEVEL <= 40");
    rows.ReadBuffer = 10;
    rows.FetchAhead = true;
    // Opens afresh and fetches on until nothing is left, going on after each pause.
    const auto fetchAll = [&] {
        rows.Close();
        rows.Open();
        while (rows.FetchMore()) {
        }
    };
    // A pause in mid-batch, while the next one has been fetched ahead.
    rows.AfterFetchRecord = [](int count) { return count == 15 ? FetchAction::Pause : FetchAction::Continue; };
    // With 0 the divisor is never zero, since LEVEL starts at 1, and all 40 rows can be read.
    rows.Variables.Set("broken", 0);
    fetchAll();
    ASSERT_EQ(rows.RecordCount(), 40);
    // Each row must hold its own number: a batch stored twice, lost or out of order around the
    // pause would shift the values.
    for (int row = 0; row < 40; ++row)
        EXPECT_EQ(rows.ValueAt(row, 0).ToInteger(), row + 1);

    // The call during which the failing batch was fetched reports its error, after it has stored the rows before it:
    // the run that loads all fails, and does not leave a cursor that fails later.
    rows.AfterFetchRecord = nullptr;
    rows.Variables.Set("broken", 23);
    int before = 0;
    EXPECT_THAT(
        [&] {
            rows.Close();
            rows.Open();
            // Keeps the row count from before each call, so that after the exception it tells how
            // many rows there were when the failing call began.
            for (before = rows.RecordCount(); rows.FetchMore(); before = rows.RecordCount()) {
            }
        },
        ThrowsOra(1476));
    // Batches of ten give 1 to 10 and 11 to 20 in full, and the third fails at row 23 with
    // ORA-01476, a zero divisor. A count below 20 before the call proves that the call stored rows
    // itself before it reported the error.
    EXPECT_EQ(rows.RecordCount(), 20);
    EXPECT_LT(before, 20);
}

TEST_F(OracleDataSet, ADetailFollowsItsMaster)
{
    TOracleDataSet peers(&session, Sql("SELECT id FROM <T> WHERE \"Pay\" = :pay ORDER BY id"));
    // The variable :pay takes its value from the master's field "Pay", matched without regard to
    // case. Rows 1 and 2 share 10, and only row 3 has 30.
    peers.SetMaster(&rows);
    peers.Open();
    EXPECT_EQ(ColumnText(peers, "ID"), "1,2");
    rows.Last();
    EXPECT_EQ(ColumnText(peers, "ID"), "3");
}

TEST_F(OracleDataSet, ADetailStartsAtItsFirstRowAndWaitsForItsMastersPost)
{
    session.Execute(Sql("INSERT INTO <T> (id, \"Pay\") VALUES (4, 30)"));
    // The master has to be reopened to show row 4. The insert is not committed, but the same
    // session sees it.
    rows.Close();
    rows.Open();
    TOracleDataSet peers(&session, Sql("SELECT id FROM <T> WHERE \"Pay\" = :master_pay ORDER BY id"));
    // The prefix is removed from the variable's name before the field is looked up, so :master_pay
    // takes "Pay".
    peers.SetMaster(&rows, "MASTER_");
    peers.Open();
    peers.Last();
    EXPECT_EQ(peers.RecNo(), 2);
    rows.Last();
    // The move of the master runs the detail again, and the detail must not stay at the second row
    // where it stood.
    EXPECT_EQ(peers.RecNo(), 1);
    EXPECT_EQ(ColumnText(peers, "ID"), "3,4");

    rows.Edit();
    rows.FieldByName("Pay").SetValue(10);
    EXPECT_EQ(ColumnText(peers, "ID"), "3,4");
    rows.Post();
    // Row 4 now has 10 and joins rows 1 and 2. Until the post the detail kept to the old value of
    // 30.
    EXPECT_EQ(ColumnText(peers, "ID"), "1,2,4");
}

TEST_F(OracleDataSet, ARowidIsHiddenOnlyWhereItServesEditing)
{
    // Each case holds the query, whether it is read one way, and the number of fields to be shown.
    // The same query shows ROWID when read one way, as it is not edited then. ROWID also stays
    // visible in a join and where it is the only column.
    const std::tuple<QString, bool, int> cases[] = {
        {"SELECT t.*, ROWID FROM <T> t", false, 3},
        {"SELECT t.*, ROWID FROM <T> t", true, 4},
        {"SELECT a.id, a.ROWID FROM <T> a, <T> b", false, 2},
        {"SELECT ROWID FROM <T>", false, 1},
        {"SELECT id, ROWID FROM <T>", false, 1},
    };
    for (const auto& [sql, unidirectional, width] : cases) {
        rows.Close();
        rows.SetSQL(Sql(sql));
        rows.Unidirectional = unidirectional;
        rows.Open();
        EXPECT_EQ(rows.FieldCount(), width) << sql << unidirectional;
    }
}

TEST_F(OracleDataSet, AOneWayDataSetDoesNotReadAllRowsOnOpening)
{
    rows.Close();
    rows.SetSQL("SELECT LEVEL n FROM dual CONNECT BY LEVEL <= 50");
    rows.ReadBuffer = 10;
    rows.QueryAllRecords = true;
    rows.Unidirectional = true;
    int fetched = 0;
    rows.AfterFetchRecord = [&](int) {
        ++fetched;
        return FetchAction::Continue;
    };
    rows.Open();
    // At most one batch of ten may have been read, although all records were asked for.
    EXPECT_LE(fetched, 10);
    while (rows.FetchMore()) {
    }
    EXPECT_EQ(fetched, 50);
}

/// Numbers and dates at the ends of their ranges, each row with its own key, and what the server sends for each. Years
/// before Christ, which the stand-in server refuses, are read in the client's form by the DATE's decoder's own test.
class StoredValues : public test::TAnyServerTest {
protected:
    StoredValues()
    {
        CreateTable("id NUMBER(4), n NUMBER, d DATE");
        TOracleQuery insert(session, Sql("INSERT INTO <T> VALUES (:id, :n, :d)"));
        const QTime lastSecond(23, 59, 59);
        const std::pair<const char*, TTimestamp> cases[] = {
            {"12345678901234567890123456789012345678", TTimestamp(QDate(1, 1, 1))},
            {"-12345678901234567890123456789012345678", TTimestamp(QDate(1, 1, 1), lastSecond)},
            {"-0.00000000000000000000000000000000000001", TTimestamp(QDate(44, 3, 15), lastSecond)},
            {"1E-130", TTimestamp(QDate(1582, 10, 4), lastSecond)},
            {"-1E-130", TTimestamp(QDate(1600, 2, 29))},
            {"-1.23456789012345678901234567890123456789E-100", TTimestamp(QDate(1582, 10, 15))},
            {"9.999999999999999999999999999999999999E+125", TTimestamp(QDate(2024, 2, 29), lastSecond)},
            {"-9.999999999999999999999999999999999999E+125", TTimestamp(QDate(2024, 3, 1))},
            {"9223372036854775808", TTimestamp(QDate(9999, 12, 31), lastSecond)},
            {"-9223372036854775809", TTimestamp(QDate(1899, 12, 30))},
            {"0", TTimestamp(QDate(1970, 1, 1), QTime(0, 0, 1))},
            {"-1", TTimestamp(QDate(2000, 1, 1), QTime(12, 0))},
            {"123.456", TTimestamp(QDate(2000, 1, 2), QTime(23, 59, 58))},
        };
        for (int id = 0; const auto& [number, moment] : cases) {
            // The keys count up from 0 in the order of the cases, so that sorting by id makes each
            // row's position the same in Sent, in Fetched and in the data sets.
            insert.Bind("id", OracleType::Integer, id++);
            // Parsed from text into a decimal, because a double could not hold the 38 digits.
            insert.Bind("n", OracleType::Float, *TDecimal::Parse(QString::fromLatin1(number)));
            insert.Bind("d", OracleType::Date, moment).Execute();
            Sent.push_back({number, moment});
        }
        insert.Bind("id", OracleType::Integer, std::ssize(cases));
        insert.Bind("n", OracleType::Float, TValue());
        insert.Bind("d", OracleType::Date, TValue()).Execute();
        // The empty row stands for the nulls of the last insert, and the comparison recognises it
        // by that.
        Sent.push_back({});
        session.Commit();

        // A plain query gives the reference against which the data sets are measured.
        TOracleQuery select(session, Sql("SELECT n, d FROM <T> ORDER BY id"));
        for (select.Execute(); !select.Eof(); select.Next())
            Fetched.push_back({select.Field(0), select.Field(1)});
    }

    /// Each reader of the rows sees the values that the query gave.
    void ExpectAsFetched(TOracleDataSet& rows)
    {
        ASSERT_EQ(rows.RecordCount(), std::ssize(Fetched));
        for (int row = 0; row < rows.RecordCount(); ++row) {
            // The data set also has the id in column 0, so its columns 1 and 2 are 0 and 1 in
            // Fetched.
            EXPECT_EQ(rows.ValueAt(row, 1), Fetched[row][0]) << row;
            EXPECT_EQ(rows.ValueAt(row, 2), Fetched[row][1]) << row;
        }
    }

    std::vector<TRow> Sent;
    std::vector<TRow> Fetched;
};

TEST_F(StoredValues, NumbersAndDatesAreReadExactlyAsTheServerSentThem)
{
    // What went in comes out, as the query reads it and as every reader of the stored rows does.
    ASSERT_EQ(Fetched.size(), Sent.size());
    for (size_t row = 0; row < Sent.size(); ++row) {
        if (Sent[row].empty()) {
            EXPECT_TRUE(Fetched[row][0].IsNull() && Fetched[row][1].IsNull());
            continue;
        }
        // Both sides go through TDecimal's own text form, since the literal that was sent may
        // spell the same number differently.
        EXPECT_EQ(Fetched[row][0].ToString(), TDecimal::Parse(Sent[row][0].ToString())->ToString()) << row;
        EXPECT_EQ(Fetched[row][1], Sent[row][1]) << row;
    }
    for (const bool unidirectional : {false, true}) {
        TOracleDataSet rows(&session, Sql("SELECT t.*, ROWID FROM <T> t ORDER BY id"));
        rows.Unidirectional = unidirectional;
        // Four rows to a batch split the 14 rows into 4, 4, 4 and 2, so values are also read
        // across batch borders.
        rows.ReadBuffer = 4;
        rows.FetchAhead = !unidirectional;
        rows.QueryAllRecords = !unidirectional;
        rows.Open();
        // Walks forward with Next, the one way of reading that suits both kinds of data set.
        for (int row = 0; !rows.Eof(); rows.Next(), ++row) {
            EXPECT_EQ(rows.FieldByName("N").Value(), Fetched[row][0]) << row << unidirectional;
            EXPECT_EQ(rows.FieldByName("N").AsString(), Fetched[row][0].ToString()) << row;
            EXPECT_EQ(rows.FieldByName("D").Value(), Fetched[row][1]) << row << unidirectional;
        }
    }
}

TEST_F(StoredValues, SortingFindingAndPostingSeeTheValuesAsTheyCame)
{
    TOracleDataSet rows(&session, Sql("SELECT t.*, ROWID FROM <T> t ORDER BY id"));
    rows.QueryAllRecords = true;
    rows.Open();
    ExpectAsFetched(rows);

    for (const int column : {1, 2}) {
        std::vector<TValue> expected;
        for (const TRow& values : Fetched)
            expected.push_back(values[column - 1]);
        // The expected order comes from the same comparison that orders single values, and the
        // stable sort keeps equal values in the order of their keys.
        std::ranges::stable_sort(expected, [](const TValue& a, const TValue& b) { return CompareValues(a, b) < 0; });
        rows.SetSort({{column}});
        for (int row = 0; row < rows.RecordCount(); ++row)
            EXPECT_EQ(rows.ValueAt(row, column), expected[row]) << column << " " << row;
    }
    rows.SetSort({});
    // Leaves out the last row, which holds only nulls. RecNo counts from 1, hence row + 1.
    for (int row = 0; row + 1 < std::ssize(Fetched); ++row) {
        ASSERT_TRUE(rows.Locate({"N", "D"}, Fetched[row])) << row;
        EXPECT_EQ(rows.RecNo(), row + 1);
    }
    // The filter has to pass over the null and still catch numbers as close to zero as -1E-130.
    rows.SetFilter("N < 0");
    EXPECT_EQ(rows.RecordCount(), std::ranges::count_if(Fetched, [](const TRow& values) {
                  return !values[0].IsNull() && CompareValues(values[0], 0) < 0;
              }));
    rows.SetFilter({});

    // A post that finds the row changed by someone else refuses; each value that it checks must be the server's own.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName("N").SetValue(rows.FieldByName("N").Value());
        rows.FieldByName("D").SetValue(rows.FieldByName("D").Value());
        // Really changes each row, so that the post has an update to send. Keys 0 to 13 become 100
        // to 113 and never meet one still in use.
        rows.FieldByName("ID").SetValue(rows.FieldByName("ID").AsInteger() + 100);
        ASSERT_NO_THROW(rows.Post()) << rows.RecNo();
    }
    session.Commit();
    // Reopening reads the rows from the server again, so the last checks do not merely see what
    // the data set kept in memory.
    rows.Close();
    rows.Open();
    ExpectAsFetched(rows);
    EXPECT_EQ(rows.ValueAt(0, 0), TValue(100));
}

} // namespace
} // namespace quillon
