#include "dataset/filter.h"
#include "dataset/memory_data_set.h"
#include "dataset/support/counting_data_set.h"
#include "dataset/support/printing.h"

#include <QIODevice>

namespace quillon {
namespace {

using enum TFieldType;
using test::ColumnText;
using test::TCountingDataSet;

class DataSet : public testing::Test {
protected:
    TMemoryDataSet staff{
        {{.FieldName = "ID", .DataType = ftInteger, .Required = true}, {"NAME"}, {"Hire date", ftDateTime}},
        {{1, "Smith", QDate(2020, 1, 1)}, {2, "O'Neil", QDate(2021, 6, 1)}, {3}, {4, "smart"}}};

    /// Begins a new record at the current one and gives it the ID.
    void InsertWithId(int id)
    {
        staff.Insert();
        staff.FieldByName("ID").SetValue(id);
    }
};

/// Rows of texts from a list that the test may change; reading them again takes the list as it is then.
class TListDataSet : public TDataSet {
public:
    QList<TFieldDef> Columns{{"T"}};
    std::vector<TRow> Source;
    /// The fetch after this many throws.
    int FailAfter = -1;
    int Fetches = 0;
    int Closes = 0;

protected:
    QList<TFieldDef> InternalOpen() override { return Columns; }
    void InternalClose() override { ++Closes; }
    bool InternalRefresh() override { return true; }
    bool InternalFetch() override
    {
        if (Fetches++ == FailAfter)
            throw EError("the connection broke");
        for (const TRow& row : Source)
            AddRow(row);
        return Fetches <= FailAfter;
    }
};

/// A text that counts how often it is read.
class TCountedText : public ILargeObject {
public:
    explicit TCountedText(QByteArray text, int& reads) : m_text(std::move(text)), m_reads(reads) {}
    bool IsText() const override { return true; }
    qint64 Size() const override { return m_text.size(); }
    void CopyTo(QIODevice& target) const override
    {
        ++m_reads;
        target.write(m_text);
    }

private:
    QByteArray m_text;
    int& m_reads;
};

TEST_F(DataSet, FiltersAsSqlWould)
{
    const std::pair<QString, QString> cases[] = {
        {"(NAME LIKE 'S%h')", "1"},
        {"upper(name) like 'S_%'", "1,4"},
        {"NAME = 'O''Neil' OR (NAME = NULL)", "2,3"},
        {"NOT (NAME = 'Smith')", "2,4"},
        {"[Hire date] >= '2021-01-01' AND \"NAME\" IS NOT NULL", "2"},
        {"ID > 1.5 AND ID NOT IN (3, 7)", "2,4"},
        {"ID BETWEEN 2 AND 3 AND NAME <> NULL", "2"},
        // A literal on either side is read as the field's type, not compared as text.
        {"'10' > ID", "1,2,3,4"},
        {"ID < '10'", "1,2,3,4"},
        {"'2021-1-1' <= [Hire date]", "2"},
        {"[Hire date] >= '2021-1-1'", "2"},
        {"UPPER(NAME) IS NULL", "3"},
        {"LOWER(NAME) = 'smith'", "1"},
        {"", "1,2,3,4"},
    };
    for (const auto& [filter, ids] : cases) {
        staff.SetFilter(filter);
        EXPECT_EQ(ColumnText(staff, "ID"), ids) << filter;
    }
    staff.SetFilter("ID = 1");
    for (const QString& filter : QStringList{"ID =", "(ID = 1", "ID = 1 NAME", "OTHER = 1", "ID = 'x'", "ID 1",
                                             "NVL(NAME) = 'x'", QString(10'000, u'(')})
        EXPECT_THROW(staff.SetFilter(filter), EError) << filter;
    EXPECT_EQ(ColumnText(staff, "ID"), "1");
}

TEST(DataSetFilters, TakeEachBoundAndLeaveTheRowsBesideIt)
{
    // N runs 1 to 5 with a NULL after; each bound has a row on either side.
    TMemoryDataSet rows{
        {{"N", ftInteger}, {"T"}, {"D", ftFMTBcd}},
        {{1, "a_c", "0.5"}, {2, "abc", "1.5"}, {3, "ac", "2.5"}, {4, "a%c", "-1"}, {5, "A.C", "0"}, {}}};
    const std::pair<QString, QString> cases[] = {
        {"N BETWEEN 2 AND 4", "2,3,4"},
        {"N NOT BETWEEN 2 AND 4", "1,5"},
        {"N BETWEEN 4 AND 2", ""},
        {"D BETWEEN -1 AND 0.5", "1,4,5"},
        {"N > 2", "3,4,5"},
        {"N >= 2", "2,3,4,5"},
        {"N < 4", "1,2,3"},
        {"N <= 4", "1,2,3,4"},
        {"N <> 3", "1,2,4,5"},
        {"N != 3", "1,2,4,5"},
        {"N = 3", "3"},
        {"D > 0", "1,2,3"},
        {"D < 0", "4"},
        {"N IN (2, 4)", "2,4"},
        {"N NOT IN (2, 4)", "1,3,5"},
        {"N IN (1)", "1"},
        {"N IN (5, NULL)", "5,"}, // here "= NULL" stands for IS NULL
        {"N IS NULL", ""},
        {"T IS NULL", ""},
        {"N = NULL", ""},
        {"N <> NULL", "1,2,3,4,5"},
        {"NOT (N > 2)", "1,2"},
        {"NOT (N = NULL)", "1,2,3,4,5"},
        {"T LIKE 'a_c'", "1,2,4"},
        {"T LIKE 'a%c'", "1,2,3,4"},
        {"T LIKE 'a%'", "1,2,3,4"},
        {"T LIKE '%c'", "1,2,3,4"},
        {"T LIKE 'A.C'", "5"},
        {"T LIKE 'a.c'", ""},
        {"T LIKE 'a'", ""},
        {"T LIKE '_'", ""},
        {"T LIKE '__'", "3"},
        {"T NOT LIKE 'a_c'", "3,5"},
        {"UPPER(T) LIKE 'A_C'", "1,2,4,5"},
        {"T = 'abc' OR N = 5", "2,5"},
        {"T = 'abc' AND N = 5", ""},
    };
    for (const auto& [filter, numbers] : cases) {
        rows.SetFilter(filter);
        // The row of NULLs has an empty N: kept with others, it leaves a trailing comma.
        EXPECT_EQ(ColumnText(rows, "N"), numbers) << filter.toStdString();
    }
    for (const auto& [filter, count] :
         {std::pair{"N IS NULL", 1}, {"T IS NULL", 1}, {"N = NULL", 1}, {"NOT N > 2", 2}}) {
        rows.SetFilter(filter);
        EXPECT_EQ(rows.RecordCount(), count) << filter;
    }
    EXPECT_TRUE(MatchesLike(u"100%", u"100%"));
    EXPECT_TRUE(MatchesLike(u"a*b", u"a*b"));
    EXPECT_FALSE(MatchesLike(u"aXb", u"a*b"));
    EXPECT_TRUE(MatchesLike(u"[x]", u"[_]"));
    EXPECT_TRUE(MatchesLike(u"a\\b", u"a\\b"));
    EXPECT_FALSE(MatchesLike(u"ab", u"a\\b"));
    EXPECT_TRUE(MatchesLike(u"", u"%"));
    EXPECT_FALSE(MatchesLike(u"", u"_"));
    EXPECT_TRUE(MatchesLike(u"aXbXc", u"a%b%c"));
    EXPECT_FALSE(MatchesLike(u"aXbXd", u"a%b%c"));
    EXPECT_TRUE(MatchesLike(u"ABC", u"a_c", Qt::CaseInsensitive));
    // One character, though UTF-16 needs two units for it.
    EXPECT_TRUE(MatchesLike(u"a\U0001F600b", u"a_b"));
    EXPECT_FALSE(MatchesLike(u"a\U0001F600b", u"a__b"));
    EXPECT_FALSE(MatchesLike(u"ABC", u"a_c"));
}

TEST_F(DataSet, FiltersAndSortsWithoutRegardToCaseWhenAsked)
{
    struct Case {
        const char* filter;
        const char *sensitive, *insensitive;
    };
    for (const auto& [filter, sensitive, insensitive] :
         {Case{"NAME = 'SMITH'", "", "1"}, Case{"NAME < 'Sm'", "2", "2"}, Case{"NAME >= 'SMITH'", "1,4", "1"},
          Case{"NAME IN ('smart', 'o''neil')", "4", "2,4"}, Case{"NAME LIKE 'SM%'", "", "1,4"},
          Case{"NAME NOT LIKE 's%'", "1,2", "2"}}) {
        staff.SetFilter(filter);
        EXPECT_EQ(ColumnText(staff, "ID"), sensitive) << filter;
        staff.SetFilter(filter, Qt::CaseInsensitive);
        EXPECT_EQ(ColumnText(staff, "ID"), insensitive) << filter;
    }
    staff.SetFilter("");
    staff.SetSort({{1, false, Qt::CaseInsensitive}});
    EXPECT_EQ(ColumnText(staff, "NAME"), ",O'Neil,smart,Smith");
    staff.SetSort({{1}});
    EXPECT_EQ(ColumnText(staff, "NAME"), ",O'Neil,Smith,smart");
}

TEST_F(DataSet, SortingKeepsTheCurrentRecord)
{
    staff.Next();
    staff.SetSort({{2, true}, {1, true}});
    EXPECT_EQ(ColumnText(staff, "ID"), "2,1,4,3");
    EXPECT_EQ(staff.RecNo(), 1);
    staff.Delete();
    staff.SetSort({});
    EXPECT_EQ(ColumnText(staff, "ID"), "1,3,4");
}

TEST_F(DataSet, ARefusedPostKeepsWhatWasTyped)
{
    staff.Next();
    staff.Insert();
    staff.FieldByName("name").SetValue("New");
    EXPECT_THROW(staff.Next(), EError);
    EXPECT_EQ(ColumnText(staff, "NAME"), "Smith,New,O'Neil,,smart");

    staff.Field(0).SetValue("9");
    staff.Next();
    EXPECT_EQ(staff.Field(0).AsInteger(), 2);
    staff.Edit();
    staff.Field(0).SetValue(7);
    staff.Cancel();
    staff.Append();
    staff.First();
    EXPECT_EQ(ColumnText(staff, "ID"), "1,9,2,3,4");
    EXPECT_THROW(staff.Field(0).SetValue(1), EError);
}

TEST_F(DataSet, LocateFollowsTheEdits)
{
    EXPECT_FALSE(staff.Locate({"NAME"}, {"SMART"}));
    EXPECT_TRUE(staff.Locate({"NAME"}, {"SMA"}, {.CaseInsensitive = true, .PartialKey = true}));
    EXPECT_TRUE(staff.Locate({"NAME"}, {TValue()}));
    EXPECT_EQ(staff.RecNo(), 3);

    staff.Edit();
    staff.Field(1).SetValue("smart");
    EXPECT_TRUE(staff.Locate({"NAME"}, {"smart"}));
    EXPECT_EQ(staff.RecNo(), 3);
    staff.Delete();
    staff.AppendRecord({5, "last"});
    EXPECT_TRUE(staff.Locate({"ID", "NAME"}, {"5", "last"}));
    EXPECT_FALSE(staff.Locate({"ID"}, {4.2}));
}

TEST_F(DataSet, LocatingWithAndWithoutRegardToCaseFindsEachItsOwnWay)
{
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(staff.Locate({"NAME"}, {"SMITH"}));
        EXPECT_TRUE(staff.Locate({"NAME"}, {"SMITH"}, {.CaseInsensitive = true}));
        EXPECT_EQ(staff.RecNo(), 1);
        EXPECT_TRUE(staff.Locate({"NAME"}, {"SMART"}, {.CaseInsensitive = true}));
        EXPECT_EQ(staff.RecNo(), 4);
    }
}

TEST_F(DataSet, AppendedValuesTakeTheTypesOfTheirFields)
{
    TMemoryDataSet data({{"N", ftInteger}, {"AT", ftDateTime}});
    data.AppendRecord({"10", "2021-05-06 07:08"});
    data.AppendRecord({"9"});
    data.SetSort({{0}});
    EXPECT_EQ(ColumnText(data, "N"), "9,10");
    EXPECT_EQ(data.ValueAt(1, 1), TValue(TTimestamp(QDate(2021, 5, 6), QTime(7, 8))));
}

TEST_F(DataSet, APartialKeyIsFoundOnlyAtTheStartOfTheText)
{
    struct Case {
        const char* key;
        bool caseInsensitive;
        int recNo; // 0: not found
    };
    for (const auto& [key, caseInsensitive, recNo] :
         {Case{"Sm", false, 1}, Case{"sm", false, 4}, Case{"SM", true, 1}, Case{"SM", false, 0}, Case{"mit", false, 0},
          Case{"art", true, 0}, Case{"O'", false, 2}}) {
        staff.First();
        const bool found = staff.Locate({"NAME"}, {key}, {.CaseInsensitive = caseInsensitive, .PartialKey = true});
        EXPECT_EQ(found ? staff.RecNo() : 0, recNo) << key << " " << caseInsensitive;
    }
    // A key that is no text matches the whole value, and only an equal one.
    staff.First();
    EXPECT_TRUE(staff.Locate({"ID"}, {3}, {.PartialKey = true}));
    EXPECT_EQ(staff.RecNo(), 3);
}

TEST_F(DataSet, LeavingTheEndOfTheRowsStaysOnTheLastOne)
{
    staff.Last();
    staff.Delete();
    EXPECT_EQ(staff.RecNo(), 3);
    EXPECT_EQ(staff.Field(0).AsInteger(), 3);
    staff.Append();
    staff.Cancel();
    EXPECT_EQ(staff.RecNo(), 3);
    EXPECT_EQ(staff.Field(0).AsInteger(), 3);
    staff.Next();
    EXPECT_TRUE(staff.Eof());
    EXPECT_EQ(ColumnText(staff, "ID"), "1,2,3");
}

TEST_F(DataSet, HeldBackChangesAreAnnouncedOnce)
{
    QList<DataChange> changes;
    staff.OnChange.Subscribe([&](DataChange change) { changes += change; });
    {
        const TControlsLock lock(staff);
        staff.Last();
        staff.Delete();
    }
    staff.First();
    EXPECT_EQ(changes, (QList{DataChange::Rows, DataChange::Position}));

    // Locks nest; reopened, the data set has other fields whatever followed.
    changes.clear();
    {
        const TControlsLock outer(staff);
        {
            const TControlsLock inner(staff);
            staff.Close();
            staff.Open();
        }
        staff.AppendRecord({5});
        EXPECT_TRUE(changes.isEmpty());
    }
    EXPECT_EQ(changes, QList{DataChange::Fields});
}

TEST_F(DataSet, EachChangeTellsItsHandlersBeforeAndAfter)
{
    QStringList told;
    const std::pair<Event<TDataSet&>*, const char*> events[] = {
        {&staff.BeforeInsert, "BeforeInsert"}, {&staff.AfterInsert, "AfterInsert"},
        {&staff.BeforeEdit, "BeforeEdit"},     {&staff.AfterEdit, "AfterEdit"},
        {&staff.BeforePost, "BeforePost"},     {&staff.AfterPost, "AfterPost"},
        {&staff.BeforeCancel, "BeforeCancel"}, {&staff.AfterCancel, "AfterCancel"},
        {&staff.BeforeDelete, "BeforeDelete"}, {&staff.AfterDelete, "AfterDelete"},
        {&staff.BeforeClose, "BeforeClose"},   {&staff.AfterClose, "AfterClose"},
        {&staff.BeforeOpen, "BeforeOpen"},     {&staff.AfterOpen, "AfterOpen"},
    };
    for (const auto& [event, name] : events)
        event->Subscribe([&told, name](TDataSet&) { told += name; });
    QList<DataChange> changes;
    staff.OnChange.Subscribe([&](DataChange change) { changes += change; });

    const std::pair<std::function<void()>, QStringList> steps[] = {
        {[&] { staff.Insert(); }, {"BeforeInsert", "AfterInsert"}},
        {[&] { staff.Field(0).SetValue(5); }, {}},
        {[&] { staff.Post(); }, {"BeforePost", "AfterPost"}},
        {[&] { staff.Edit(); }, {"BeforeEdit", "AfterEdit"}},
        {[&] { staff.Cancel(); }, {"BeforeCancel", "AfterCancel"}},
        {[&] { staff.Delete(); }, {"BeforeDelete", "AfterDelete"}},
        {[&] { staff.Close(); }, {"BeforeClose", "AfterClose"}},
        {[&] { staff.Open(); }, {"BeforeOpen", "AfterOpen"}},
        {[&] { staff.Close(); }, {"BeforeClose", "AfterClose"}},
    };
    for (const auto& [step, expected] : steps) {
        told.clear();
        step();
        EXPECT_EQ(told, expected);
    }
    // A view of a closed data set has to drop its columns.
    EXPECT_EQ(changes.last(), DataChange::Fields);
}

TEST(FetchingDataSet, AClosedDataSetFetchesNothingAndForgetsItsOrder)
{
    TCountingDataSet numbers;
    numbers.Limit = 15;
    numbers.Open();
    numbers.SetSort({{0, true}});
    numbers.Close();
    EXPECT_TRUE(numbers.AllFetched());
    EXPECT_FALSE(numbers.FetchMore());
    EXPECT_EQ(numbers.Fetched, 15);
    EXPECT_TRUE(numbers.Sort().isEmpty());

    numbers.Open();
    numbers.FetchAll();
    EXPECT_EQ(numbers.Field(0).AsInteger(), 1);
    EXPECT_EQ(numbers.ValueAt(14, 0), TValue(15));
}

TEST(FetchingDataSet, AOneWayDataSetKeepsItsRecordWhenFilteredMidway)
{
    TCountingDataSet numbers;
    numbers.Unidirectional = true;
    numbers.Open();
    for (int i = 0; i < 15; ++i)
        numbers.Next();
    ASSERT_EQ(numbers.Field(0).AsInteger(), 16);
    numbers.SetFilter("N > 3");
    EXPECT_EQ(numbers.Field(0).AsInteger(), 16);
    EXPECT_EQ(numbers.RecNo(), 16);
    numbers.Next();
    EXPECT_EQ(numbers.Field(0).AsInteger(), 17);
}

TEST(Fields, AreAsWideAsWhatTheyHold)
{
    // A text is as wide as its size, a number as its digits and a sign but never narrower than a short one.
    TMemoryDataSet data({{"FLAG", ftFixedChar, 1},
                         {"CODE", ftString, 30},
                         {"NOTE", ftWideString},
                         {.FieldName = "AMOUNT", .DataType = ftFMTBcd, .Size = 2, .Precision = 14},
                         {.FieldName = "COUNT", .DataType = ftInteger, .Size = 4},
                         {"AT", ftDateTime}});
    data.Open();
    QList<int> widths;
    for (int i = 0; i < data.FieldCount(); ++i)
        widths << data.Field(i).DisplayWidth;
    EXPECT_EQ(widths, (QList<int>{1, 30, 10, 15, 10, 18}));
}

TEST(FetchingDataSet, TellsItsViewsOfEachBatch)
{
    TCountingDataSet numbers;
    numbers.Open();
    QList<DataChange> changes;
    numbers.OnChange.Subscribe([&](DataChange change) { changes += change; });
    EXPECT_TRUE(numbers.FetchMore());
    EXPECT_EQ(changes, QList{DataChange::RowsAppended});
    EXPECT_EQ(numbers.RecordCount(), 20);
}

TEST(FetchingDataSet, AnEditLeftOpenWhenClosingIsForgottenByTheNextOpening)
{
    TCountingDataSet numbers;
    numbers.Limit = 3;
    numbers.Open();
    numbers.Edit();
    numbers.Field(0).SetValue(99);
    numbers.Close();
    numbers.Open();
    EXPECT_FALSE(numbers.Modified());
    EXPECT_EQ(ColumnText(numbers, "N"), "1,2,3");
    // A row inserted and left untouched is not stored by moving on.
    numbers.First();
    numbers.Insert();
    numbers.Next();
    EXPECT_EQ(numbers.RecordCount(), 3);
}

TEST(FetchingDataSet, FetchesNoFurtherThanNeeded)
{
    TCountingDataSet numbers;
    numbers.SetFilter("N > 12");
    numbers.Open();
    EXPECT_EQ(numbers.Fetched, 20);
    EXPECT_EQ(numbers.Field(0).AsInteger(), 13);
    numbers.Last();
    EXPECT_TRUE(numbers.Eof() && numbers.AllFetched());
    EXPECT_EQ(numbers.RecNo(), 23);
}

TEST(FetchingDataSet, RowsFetchedUnderAFilterComeBackWhenItIsLifted)
{
    TCountingDataSet numbers;
    numbers.SetFilter("N > 12");
    numbers.Open();
    numbers.Last();
    EXPECT_EQ(numbers.RecordCount(), 23);
    numbers.SetFilter("N < 3 OR N = 35");
    EXPECT_EQ(ColumnText(numbers, "N"), "1,2,35");
    numbers.SetFilter("");
    EXPECT_EQ(numbers.RecordCount(), 35);
    numbers.First();
    EXPECT_EQ(numbers.Field(0).AsInteger(), 1);
}

TEST(FetchingDataSet, SortingAndLocatingTakeTheRowsNotFetchedYet)
{
    for (const bool sorts : {true, false}) {
        TCountingDataSet numbers;
        numbers.Open();
        ASSERT_EQ(numbers.Fetched, 10);
        if (sorts) {
            numbers.SetSort({{0, true}});
            EXPECT_EQ(numbers.RecNo(), 35) << "the current record stays";
            numbers.First();
            EXPECT_EQ(numbers.Field(0).AsInteger(), 35);
        } else {
            EXPECT_TRUE(numbers.Locate({"N"}, {33}));
            EXPECT_EQ(numbers.RecNo(), 33);
        }
        EXPECT_EQ(numbers.RecordCount(), 35) << sorts;
    }
}

TEST(FetchingDataSet, OneWayGivesEveryRowOnce)
{
    for (const int limit : {0, 1, 30, 35}) {
        TCountingDataSet numbers;
        numbers.Limit = limit;
        numbers.Unidirectional = true;
        numbers.Open();
        int expected = 0;
        for (numbers.First(); !numbers.Eof(); numbers.Next()) {
            EXPECT_EQ(numbers.Field(0).AsInteger(), ++expected);
            EXPECT_EQ(numbers.RecNo(), expected);
        }
        EXPECT_EQ(expected, limit);
        if (limit > 1) {
            EXPECT_THROW(numbers.First(), EError);
        }
    }
}

TEST(Fields, AreFoundByTheirExactNameFirst)
{
    TMemoryDataSet data({{"name"}, {"NAME"}}, {{"lower", "upper"}});
    EXPECT_EQ(data.FieldByName("name").AsString(), "lower");
    EXPECT_EQ(data.FieldByName("NAME").AsString(), "upper");
    EXPECT_EQ(data.FieldByName("Name").AsString(), "lower");
    EXPECT_EQ(data.FindField("other"), nullptr);
}

TEST_F(DataSet, MovingFromAnUntouchedNewRecordCountsFromWhereItStood)
{
    // The new record stands before the second or the third one; once it is dropped, Next() goes to the record that
    // followed it and Prior() to the one before it.
    for (const auto& [start, forward, id] :
         {std::tuple{1, true, 2}, {1, false, 1}, {2, true, 3}, {2, false, 2}}) {
        staff.First();
        staff.MoveBy(start);
        staff.Insert();
        if (forward)
            staff.Next();
        else
            staff.Prior();
        EXPECT_EQ(staff.State(), DataSetState::Browse);
        EXPECT_EQ(staff.Field(0).AsInteger(), id) << start << forward;
        EXPECT_EQ(ColumnText(staff, "ID"), "1,2,3,4");
    }
}

TEST_F(DataSet, ATypedValueTakesTheTypeOfItsField)
{
    staff.Edit();
    staff.Field(0).SetValue("12");
    staff.Field(2).SetValue("2022-03-04");
    EXPECT_EQ(staff.Field(0).Value(), TValue(12));
    EXPECT_EQ(staff.Field(2).Value(), TValue(QDate(2022, 3, 4)));
    staff.Post();
    staff.SetSort({{0}});
    EXPECT_EQ(ColumnText(staff, "ID"), "2,3,4,12");
}

TEST(Filtering, TakesTheTruthValuesAsLiteralsAndKeepsBothInItsRows)
{
    TMemoryDataSet flags({{"ID", ftInteger}, {"OK", ftBoolean}}, {{1, true}, {2, false}, {3}});
    EXPECT_EQ(flags.ValueAt(1, 1), TValue(false));
    for (const auto& [filter, ids] : {std::pair{"OK = TRUE", "1"}, {"OK = false", "2"}, {"OK <> TRUE", "2"}}) {
        flags.SetFilter(filter);
        EXPECT_EQ(ColumnText(flags, "ID"), ids) << filter;
    }
}

TEST(Filtering, TakesAFieldNamedAsAFunctionForTheField)
{
    TMemoryDataSet data({{"LOWER"}, {"Upper"}}, {{"a", "x"}, {"B", "y"}});
    data.SetFilter("LOWER = 'B' OR UPPER(Upper) = 'X'");
    EXPECT_EQ(ColumnText(data, "LOWER"), "a,B");
    data.SetFilter("upper = 'y'");
    EXPECT_EQ(ColumnText(data, "LOWER"), "B");
}

TEST(Filtering, TakesTheFieldOfTheExactNameBeforeOneThatDiffersInCase)
{
    TMemoryDataSet data({{"name"}, {"NAME"}, {"Name"}}, {{"a", "b", "c"}, {"b", "c", "a"}, {"c", "a", "b"}});
    for (const auto& [filter, rows] :
         {std::pair{"name = 'a'", "a"}, {"NAME = 'a'", "c"}, {"[Name] = 'a'", "b"}, {"nAmE = 'a'", "a"}}) {
        data.SetFilter(filter);
        EXPECT_EQ(ColumnText(data, "name"), rows) << filter;
    }
}

TEST_F(DataSet, ABookmarkFromAnUntouchedNewRecordLeadsToItsRow)
{
    staff.Next();
    const TBookmark second = staff.Bookmark();
    for (const TBookmark bookmark : {second, staff.BookmarkAt(2)}) {
        staff.GotoBookmark(second);
        staff.Insert();
        EXPECT_TRUE(staff.GotoBookmark(bookmark));
        EXPECT_EQ(staff.Bookmark(), bookmark);
        EXPECT_FALSE(staff.Eof());
        EXPECT_EQ(ColumnText(staff, "ID"), "1,2,3,4");
    }
}

TEST_F(DataSet, ABookmarkOfADeletedRowLeadsNowhere)
{
    staff.Next();
    const TBookmark gone = staff.Bookmark();
    staff.Delete();
    staff.First();
    EXPECT_FALSE(staff.GotoBookmark(gone));
    EXPECT_EQ(staff.RecNo(), 1);
    staff.SetFilter("ID = 3");
    EXPECT_FALSE(staff.Eof());
    EXPECT_EQ(staff.Field(0).AsInteger(), 3);
}

TEST_F(DataSet, ANewRecordMovesTheRowsAfterItDownByOne)
{
    staff.Next();
    const TBookmark second = staff.Bookmark();
    staff.Insert();
    EXPECT_EQ(staff.BookmarkAt(1), NoBookmark);
    EXPECT_EQ(staff.RowOf(second), 2);
    EXPECT_EQ(staff.ValueAt(2, 0), TValue(2));
    EXPECT_EQ(staff.ValueAt(0, 0), TValue(1));
    EXPECT_EQ(ColumnText(staff, "ID"), "1,,2,3,4");
}

TEST_F(DataSet, ARecordInsertedAtTheLastOneGoesBeforeIt)
{
    staff.Last();
    InsertWithId(9);
    staff.Post();
    EXPECT_EQ(ColumnText(staff, "ID"), "1,2,3,9,4");
    EXPECT_EQ(staff.RecNo(), 4);
}

TEST_F(DataSet, DeletingANewRecordDropsItAndNoOtherRow)
{
    staff.Next();
    InsertWithId(9);
    staff.Delete();
    EXPECT_EQ(ColumnText(staff, "ID"), "1,2,3,4");
}

// What was typed into the current record is posted before a new record begins; a new record left untouched is dropped.
TEST_F(DataSet, ANewRecordPostsTheEditBeforeIt)
{
    staff.Edit();
    staff.FieldByName("NAME").SetValue("Smythe");
    staff.Insert();
    EXPECT_EQ(staff.State(), DataSetState::Insert);
    staff.Insert();
    staff.Field(0).SetValue(5);
    staff.Post();
    staff.First();
    EXPECT_EQ(ColumnText(staff, "ID"), "5,1,2,3,4");
    EXPECT_EQ(ColumnText(staff, "NAME"), ",Smythe,O'Neil,,smart");
}

TEST_F(DataSet, RefusesWhatCannotBeDoneAndSaysWhy)
{
    TMemoryDataSet empty({{"ID", ftInteger}});
    const auto refusal = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const EError& error) {
            return error.Message();
        }
        return QString();
    };
    EXPECT_EQ(refusal([&] { staff.FieldByName("NOPE"); }), "Field 'NOPE' not found");
    EXPECT_EQ(refusal([&] { staff.Post(); }), "Dataset not in edit or insert mode");
    EXPECT_EQ(refusal([&] { empty.Delete(); }), "Cannot perform this operation on an empty dataset");
    staff.ReadOnly = true;
    for (const auto& step : std::initializer_list<std::function<void()>>{[&] { staff.Edit(); }, [&] { staff.Delete(); },
                                                                         [&] { staff.Append(); }})
        EXPECT_EQ(refusal(step), "Cannot modify a read-only dataset");
    EXPECT_EQ(ColumnText(staff, "ID"), "1,2,3,4");
}

TEST(Editing, AnEmptyDataSetBeginsANewRecord)
{
    TMemoryDataSet empty({{"ID", ftInteger}});
    empty.Edit();
    EXPECT_EQ(empty.State(), DataSetState::Insert);
    empty.Field(0).SetValue(5);
    empty.Post();
    EXPECT_EQ(ColumnText(empty, "ID"), "5");
}

TEST_F(DataSet, AReadOnlyFieldRefusesAValue)
{
    staff.Field(1).ReadOnly = true;
    staff.Edit();
    EXPECT_THROW(staff.Field(1).SetValue("Other"), EError);
    staff.Field(0).SetValue(8);
    staff.Post();
    EXPECT_EQ(ColumnText(staff, "NAME"), "Smith,O'Neil,,smart");
    EXPECT_EQ(ColumnText(staff, "ID"), "8,2,3,4");
}

TEST_F(DataSet, ARecordInsertedUnderAFilterGoesBeforeTheCurrentOne)
{
    staff.SetFilter("ID > 1");
    staff.Next();
    ASSERT_EQ(staff.Field(0).AsInteger(), 3);
    InsertWithId(9);
    staff.Post();
    EXPECT_EQ(ColumnText(staff, "ID"), "2,9,3,4");
    EXPECT_EQ(staff.RecNo(), 2);
    staff.SetFilter("");
    EXPECT_EQ(ColumnText(staff, "ID"), "1,2,9,3,4");
}

TEST_F(DataSet, CancellingANewRecordScrollsBackToTheOneThatWasCurrent)
{
    int scrolls = 0;
    staff.AfterScroll.Subscribe([&](TDataSet&) { ++scrolls; });
    staff.Next();
    EXPECT_EQ(scrolls, 1);
    staff.Insert();
    EXPECT_EQ(scrolls, 2);
    staff.Cancel();
    EXPECT_EQ(scrolls, 3);
    EXPECT_EQ(staff.Field(0).AsInteger(), 2);
    // A record that was only being changed stays where it is.
    staff.Edit();
    staff.Cancel();
    EXPECT_EQ(scrolls, 3);
}

TEST(Filtering, WithoutRegardToCaseStaysSoWhenOpenedAgain)
{
    TListDataSet data;
    data.Source = {{"a"}, {"B"}, {"b"}};
    data.SetFilter("T = 'b'", Qt::CaseInsensitive);
    data.Open();
    EXPECT_EQ(ColumnText(data, "T"), "B,b");
    data.Close();
    data.Open();
    EXPECT_EQ(ColumnText(data, "T"), "B,b");
    data.SetFilter("T = 'b'");
    data.Close();
    data.Open();
    EXPECT_EQ(ColumnText(data, "T"), "b");
}

TEST_F(DataSet, ACopyShowsTheColumnsAsTheSourceDoesAndLeavesItWhereItWas)
{
    staff.Field(2).Visible = false;
    staff.Field(1).DisplayLabel = "Name";
    staff.Field(1).DisplayWidth = 25;
    staff.Next();
    staff.Next();
    TMemoryDataSet copy;
    copy.CopyFrom(staff);
    EXPECT_FALSE(copy.Field(2).Visible);
    EXPECT_TRUE(copy.Field(1).Visible);
    EXPECT_EQ(copy.Field(1).DisplayLabel, "Name");
    EXPECT_EQ(copy.Field(1).DisplayWidth, 25);
    EXPECT_EQ(ColumnText(copy, "ID"), "1,2,3,4");
    EXPECT_EQ(staff.RecNo(), 3);
}

TEST_F(DataSet, ACellOutsideTheFieldsIsEmpty)
{
    for (const int column : {-1, staff.FieldCount(), staff.FieldCount() + 1})
        EXPECT_TRUE(staff.ValueAt(0, column).IsNull()) << column;
    EXPECT_EQ(staff.ValueAt(0, 1), TValue("Smith"));
}

TEST(Fields, ReadTheFirstRowOfAnEmptyDataSetOnceItComes)
{
    TMemoryDataSet data({{"ID", ftInteger}});
    EXPECT_TRUE(data.Field(0).Value().IsNull());
    data.AppendRecord({7});
    EXPECT_EQ(data.Field(0).AsInteger(), 7);
}

TEST(ReadingAgain, KeepsTheOrderTheFilterAndTheRecord)
{
    TListDataSet data;
    data.Source = {{"b"}, {"c"}, {"a"}, {"x"}};
    data.SetFilter("T <> 'x'");
    data.Open();
    data.SetSort({{0, true}});
    data.First();
    data.Next();
    ASSERT_EQ(data.Field(0).AsString(), "b");
    data.Source = {{"d"}, {"a"}, {"x"}, {"c"}};
    data.Refresh();
    EXPECT_EQ(ColumnText(data, "T"), "d,c,a");
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_EQ(data.Field(0).AsString(), "c");
}

TEST(FetchingDataSet, AFailedFetchIsNotTriedAgainAndKeepsTheRowsThatCame)
{
    TListDataSet data;
    data.Source = {{"a"}, {"b"}};
    data.FailAfter = 1;
    data.Open();
    EXPECT_THROW(data.Last(), EError);
    EXPECT_TRUE(data.AllFetched());
    EXPECT_NO_THROW(data.Last());
    EXPECT_EQ(data.Fetches, 2);
    EXPECT_EQ(ColumnText(data, "T"), "a,b");
}

TEST(FetchingDataSet, AFailedOpeningLeavesTheDataSetClosed)
{
    TListDataSet data;
    data.Source = {{"a"}};
    data.FailAfter = 0;
    EXPECT_THROW(data.Open(), EError);
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(data.FieldCount(), 0);
    data.FailAfter = -1;
    data.Open();
    EXPECT_EQ(ColumnText(data, "T"), "a");
    // Closing lets the source go as well.
    const int closes = data.Closes;
    data.Close();
    EXPECT_EQ(data.Closes, closes + 1);
}

TEST(FetchingDataSet, AOneWayDataSetGoesOnlyForwardAndStartsAgainWhenReadAgain)
{
    TListDataSet data;
    data.Source = {{"a"}, {"b"}, {"c"}};
    data.Unidirectional = true;
    data.Open();
    data.Next();
    data.Next();
    EXPECT_THROW(data.Prior(), EError);
    EXPECT_EQ(data.Field(0).AsString(), "c");
    data.Refresh();
    EXPECT_EQ(data.Field(0).AsString(), "a");
    EXPECT_EQ(data.RecNo(), 1);
}

TEST(FetchingDataSet, DeletingTheLastRowFetchedGoesToTheNextOneToCome)
{
    TCountingDataSet numbers;
    numbers.Open();
    numbers.SetRow(9);
    ASSERT_EQ(numbers.Fetched, 10);
    numbers.Delete();
    EXPECT_EQ(numbers.Field(0).AsInteger(), 11);
    EXPECT_EQ(numbers.RecNo(), 10);
}

TEST(FetchingDataSet, AnAppendedRecordComesAfterTheRowsNotFetchedYet)
{
    TCountingDataSet numbers;
    numbers.Open();
    numbers.Append();
    numbers.Field(0).SetValue(99);
    numbers.Post();
    EXPECT_EQ(numbers.RecordCount(), 36);
    EXPECT_EQ(numbers.RecNo(), 36);
    numbers.First();
    numbers.SetRow(34);
    EXPECT_EQ(numbers.Field(0).AsInteger(), 35);
}

TEST(FetchingDataSet, SortingByALargeObjectReadsNone)
{
    int reads = 0;
    TListDataSet data;
    data.Columns = {{"N", ftInteger}, {"NOTE", ftOraClob}};
    for (const int n : {2, 1, 3})
        data.Source.push_back({n, TLargeObjectPtr(std::make_shared<TCountedText>("note", reads))});
    data.Open();
    data.SetSort({{1}, {0}});
    data.SetFilter("N > 1");
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(ColumnText(data, "N"), "2,3");
}

TEST(Values, ALoadedTextKeepsEveryCharacter)
{
    int reads = 0;
    const QString text = "Grüße, Привет, 你好 😀";
    const TValue value(TLargeObjectPtr(std::make_shared<TCountedText>(text.toUtf8(), reads)));
    EXPECT_EQ(value.Loaded(), TValue(text));
    EXPECT_EQ(reads, 1);
}

} // namespace
} // namespace quillon
