#include "dataset/filter.h"
#include "dataset/memory_data_set.h"
#include "dataset/support/printing.h"

namespace quillon {
namespace {

using enum TFieldType;
using test::ColumnText;

class DataSet : public testing::Test {
protected:
    TMemoryDataSet staff{
        {{.FieldName = "ID", .DataType = ftInteger, .Required = true}, {"NAME"}, {"Hire date", ftDateTime}},
        {{1, "Smith", QDate(2020, 1, 1)}, {2, "O'Neil", QDate(2021, 6, 1)}, {3}, {4, "smart"}}};
};

/// Counts from 1, ten rows at a time.
class TCountingDataSet : public TDataSet {
public:
    int Limit = 35;
    int Fetched = 0;

protected:
    QList<TFieldDef> InternalOpen() override { return {{"N", ftInteger}}; }
    bool InternalFetch() override
    {
        for (int i = 0; i < 10 && Fetched < Limit; ++i)
            AddRow(TRow{++Fetched});
        return Fetched < Limit;
    }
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
        {"", "1,2,3,4"},
    };
    for (const auto& [filter, ids] : cases) {
        staff.SetFilter(filter);
        EXPECT_EQ(ColumnText(staff, "ID"), ids) << filter;
    }
    staff.SetFilter("ID = 1");
    for (const QString& filter : QStringList{"ID =", "(ID = 1", "OTHER = 1", "ID = 'x'", "ID 1", QString(10'000, u'(')})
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
          Case{"NAME IN ('smart', 'o''neil')", "4", "2,4"}}) {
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
}

TEST(Fields, AreAsWideAsWhatTheyHold)
{
    // A text is as wide as its size, a number as its digits and a sign but never narrower than a short one.
    TMemoryDataSet data({{"CODE", ftString, 30},
                         {"NOTE", ftWideString},
                         {.FieldName = "AMOUNT", .DataType = ftFMTBcd, .Size = 2, .Precision = 14},
                         {.FieldName = "COUNT", .DataType = ftInteger, .Size = 4},
                         {"AT", ftDateTime}});
    data.Open();
    QList<int> widths;
    for (int i = 0; i < data.FieldCount(); ++i)
        widths << data.Field(i).DisplayWidth;
    EXPECT_EQ(widths, (QList<int>{30, 10, 15, 10, 18}));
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

} // namespace
} // namespace quillon
