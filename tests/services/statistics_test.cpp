#include "controls/editors/spin_edit.h"
#include "services/statistics/statistics_sql.h"
#include "services/statistics/statistics_window.h"
#include "shell/support/shell_test.h"

namespace quillon {
namespace {

using namespace test;
using namespace statistics;

class DatabaseStatistics : public TShellTest {
protected:
    TfmDatabaseStatistic& Open(TOraDatabase& database)
    {
        ShowDatabaseStatistics(database);
        auto* window = FindFormOfClass<TfmDatabaseStatistic>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static TTreeNode* Row(TTreeList& grid, int column, const QString& text)
    {
        return grid.FindNode([&](const TTreeNode& node) { return node.Text(column) == text; });
    }
};

using GalleryDatabaseStatistics = DatabaseStatistics;

TEST(DatabaseStatisticsModel, TheChartPlotsTheRatioOfTheIntervalAndTheCumulativeOneWhileNothingMoves)
{
    const THitRatioCounters none;
    THitRatioCounters first;
    first.ConsistentGets = 900;
    first.DbBlockGets = 100;
    first.PhysicalReads = 100;
    first.DictionaryGets = 1000;
    first.DictionaryGetMisses = 0;
    first.Executions = 200;
    first.CacheMisses = 20;
    first.MemorySorts = 90;
    first.DiskSorts = 10;
    first.ExecuteCount = 300;
    first.ParseCount = 100;
    THitRatioCounters second = first;
    second.ConsistentGets = 1000;
    second.PhysicalReads = 150;
    second.Executions = 300;
    second.CacheMisses = 70;
    const struct {
        HitRatio Ratio;
        const THitRatioCounters& Previous;
        const THitRatioCounters& Current;
        std::optional<double> Expected;
    } cases[] = {
        // The first sample after opening: the previous counters are 0, so the interval is all there was.
        {HitRatio::BufferCache, none, first, 90.0},
        {HitRatio::LibraryCache, none, first, 90.0},
        {HitRatio::Sorts, none, first, 90.0},
        {HitRatio::ExecuteNoParse, none, first, 75.0},
        // Nothing moved: the cumulative ratio again, not a division by zero.
        {HitRatio::BufferCache, first, first, 90.0},
        {HitRatio::ExecuteNoParse, first, first, 75.0},
        // 100 gets of which 50 were read from disk.
        {HitRatio::BufferCache, first, second, 50.0},
        {HitRatio::LibraryCache, first, second, 50.0},
        // A dictionary cache without misses adds no point.
        {HitRatio::DictionaryCache, none, first, std::nullopt},
    };
    for (const auto& test : cases)
        EXPECT_EQ(DynamicHitRatio(test.Ratio, test.Previous, test.Current), test.Expected) << int(test.Ratio);
}

TEST(DatabaseStatisticsModel, FragmentsAreRunsOfAdjacentExtentsAndSkippedSegmentsAreWalkedPast)
{
    // A, with 6 extents in two runs, comes after B, whose 2 extents the segment list does not show.
    const QList<TExtent> extents{{"S", "B", 10, 8},  {"S", "B", 18, 8},  {"S", "A", 100, 8}, {"S", "A", 108, 8},
                                 {"S", "A", 116, 8}, {"S", "A", 300, 8}, {"S", "A", 308, 8}, {"S", "A", 316, 8},
                                 {"S", "C", 500, 8}, {"S", "C", 600, 8}, {"S", "C", 700, 8}};
    EXPECT_EQ(FragmentCounts({{"S", "A"}, {"S", "C"}, {"S", "D"}}, extents), (QList<int>{2, 3, 1}));
}

TEST(DatabaseStatisticsModel, CellsArePaintedOutsideTheirLimits)
{
    for (const auto& [text, low] :
         {std::pair{"29.99", true}, {"29,99", true}, {"30", false}, {"55.1", false}, {"", false}, {"x", false}})
        EXPECT_EQ(IsFragmentationIndexLow(text), low) << text;
    for (const auto& [text, poor] :
         {std::pair{"9", true}, {"201", true}, {"10", false}, {"200", false}, {"", false}})
        EXPECT_EQ(IsExtentEfficacyPoor(text), poor) << text;
}

TEST(DatabaseStatisticsModel, SegmentsAreFilteredByTypeAndByTheTablespaceItself)
{
    EXPECT_EQ(SegmentTypeFilter("(All)"), "%");
    EXPECT_EQ(SegmentTypeFilter("Deffered Rollback"), "DEFERRED ROLLBACK");
    EXPECT_EQ(SegmentTypeFilter("Index Partition"), "INDEX PARTITION");
    const QString segments = SegmentsQuery(-3, "Table", "MY_TS'X");
    EXPECT_THAT(segments, Contains("WHERE extents > 0 and segment_type like 'TABLE' and tablespace_name = 'MY_TS''X'"));
    EXPECT_THAT(ExtentsQuery("MY_TS'X", "(All)"), Contains("WHERE Tablespace_Name = 'MY_TS''X' AND segment_type like '%'"));
}

TEST(DatabaseStatisticsModel, SessionCommandsTakeNumbersOnly)
{
    EXPECT_EQ(KillSessionStatement("12", "345"), "ALTER SYSTEM KILL SESSION '12,345'");
    EXPECT_EQ(DisconnectSessionStatement("12", "345"), "ALTER SYSTEM DISCONNECT SESSION '12,345' \r\n  POST_TRANSACTION");
    EXPECT_THROW(KillSessionStatement("12', '1", "345"), EError);
    for (const qint64 level : {0, 1, 4, 8, 12})
        EXPECT_TRUE(IsTraceLevel(level)) << level;
    for (const qint64 level : {-1, 2, 3, 13})
        EXPECT_FALSE(IsTraceLevel(level)) << level;
    EXPECT_EQ(ToolbarRefreshInterval("5"), 10);
    EXPECT_EQ(ToolbarRefreshInterval("25"), 25);
    EXPECT_EQ(ToolbarRefreshInterval("soon"), std::nullopt);
}

TEST(DatabaseStatisticsModel, AnOldServerHasNoPgaColumnsAndTheDetailsSayWhenALatchIsAwaited)
{
    EXPECT_THAT(ProcessDetailQuery(90000, 12), Contains("PGA alloc"));
    EXPECT_THAT(ProcessDetailQuery(81700, 12), testing::Not(Contains("PGA")));
    EXPECT_THAT(ProcessDetailQuery(90000, 12), Contains("decode(p.latchwait,NULL,'NO','YES') \"Latch wait\""));
    EXPECT_TRUE(ProcessDetailQuery(90000, 12).endsWith("s.sid = 12"));
    EXPECT_THAT(QString(AllLocksSQL), Contains("DECODE(l.block, 0, NULL, 1 ,'blocker'"));
}

TEST_F(DatabaseStatistics, EveryStatementOfTheWindowRunsOnTheServer)
{
    const QString sid = "12";
    const QStringList statements{
        SystemStatisticsSQL,
        Format(LastAnalyzeStatsSQL, "DBA"),
        Format(LastAnalyzeStatsSQL, "ALL"),
        WaitEventsSQL,
        LatchesSQL,
        TablespacesSQL,
        SegmentsQuery(0, "(All)", "USERS"),
        ExtentsQuery("USERS", "(All)"),
        ControlFilesSQL,
        ControlFileSectionsSQL,
        DataFilesSQL,
        RbsActivitySQL,
        SgaMemorySQL,
        SharedPoolMemorySQL,
        SgaSummarySQL,
        LibraryCacheSQL,
        DictionaryCacheSQL,
        ProcessSQL,
        TopSessionsSQL,
        BufferCacheRatioSQL,
        DictionaryCacheRatioSQL,
        LibraryCacheRatioSQL,
        SortsRatioSQL,
        ExecuteParseRatioSQL,
        Format(SessionHitRatioSQL, sid),
        ProcessDetailQuery(90000, 12),
        Format(AllLocksSQL, sid),
        Format(LockedObjectsSQL, sid),
        Format(LibraryCacheLocksSQL, sid),
    };
    for (const QString& sql : statements) {
        try {
            const TQueryRows rows = ReadQueryRows(Database.GetSession(), sql);
            EXPECT_FALSE(rows.Fields.isEmpty()) << sql;
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what() << "\n" << sql;
        }
    }
    for (int check = 0; check < AlertCheckCount; ++check) {
        try {
            ReadQueryRows(Database.GetSession(), AlertChecks()[check].Sql);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "check " << check << ": " << error.what();
        }
    }
}

} // namespace
} // namespace quillon
