/*
 * Turns the counters, cell texts and filter choices of the statistics window into ratios, run
 * counts, paint decisions and SQL text, without touching a widget or a session. DynamicHitRatio
 * compares two samples that its caller keeps. SegmentsQuery and ExtentsQuery have to be built for
 * the same tablespace and type, because FragmentCounts walks their two results in step. The kill
 * and disconnect statements take their numbers through SessionNumber, which throws before any
 * statement text exists.
 */
#include "services/statistics/statistics_model.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/text.h"
#include "services/statistics/statistics_sql.h"

namespace quillon::statistics {
namespace {

constexpr double FragmentationIndexLimit = 30;
constexpr double LeastEfficacy = 10;
constexpr double GreatestEfficacy = 200;
constexpr int LeastRefreshInterval = 10;
constexpr int Oracle9 = 90000;

std::optional<double> NumberOf(const QString& text)
{
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<double> Ratio(double numerator, double denominator)
{
    // A zero denominator gives none instead of an infinite value.
    return denominator == 0 ? std::nullopt : std::optional(numerator / denominator * 100);
}

qint64 SessionNumber(const QString& text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EError(Format("%s is no session number", text));
    return number;
}

} // namespace

std::optional<double> DynamicHitRatio(HitRatio ratio, const THitRatioCounters& previous,
                                      const THitRatioCounters& current)
{
    const auto delta = [&](qint64 THitRatioCounters::*counter) -> double {
        return double(current.*counter - previous.*counter);
    };
    // True when each listed counter equals its previous value. The cases below pass the counters
    // that make up their denominator, so an idle interval falls back to the totals instead of
    // dividing by zero.
    const auto same = [&](auto... counters) { return ((current.*counters == previous.*counters) && ...); };
    using C = THitRatioCounters;
    switch (ratio) {
    case HitRatio::BufferCache: {
        if (current.ConsistentGets <= 0)
            return std::nullopt;
        if (same(&C::ConsistentGets, &C::DbBlockGets))
            return Ratio(double(current.ConsistentGets + current.DbBlockGets - current.PhysicalReads),
                         double(current.ConsistentGets + current.DbBlockGets));
        // With consistent gets rising from 1000 to 1200, block gets from 100 to 200 and physical
        // reads from 50 to 80, the interval gives (200 + 100 - 30) / 300, so 90.
        return Ratio(delta(&C::ConsistentGets) + delta(&C::DbBlockGets) - delta(&C::PhysicalReads),
                     delta(&C::ConsistentGets) + delta(&C::DbBlockGets));
    }
    case HitRatio::DictionaryCache: {
        if (current.DictionaryGetMisses <= 0)
            return std::nullopt;
        const bool still = same(&C::DictionaryGets);
        // The counter holds misses, so the miss share is computed first and then turned round: 10
        // misses in 100 gets give 90.
        const std::optional<double> missed =
            still ? Ratio(double(current.DictionaryGetMisses), double(current.DictionaryGets))
                  : Ratio(delta(&C::DictionaryGetMisses), delta(&C::DictionaryGets));
        return missed ? std::optional(100 - *missed) : std::nullopt;
    }
    case HitRatio::LibraryCache:
        if (current.Executions <= 0)
            return std::nullopt;
        if (same(&C::Executions))
            return Ratio(double(current.Executions - current.CacheMisses), double(current.Executions));
        return Ratio(delta(&C::Executions) - delta(&C::CacheMisses), delta(&C::Executions));
    case HitRatio::Sorts:
        if (current.MemorySorts <= 0)
            return std::nullopt;
        if (same(&C::MemorySorts, &C::DiskSorts))
            return Ratio(double(current.MemorySorts), double(current.MemorySorts + current.DiskSorts));
        return Ratio(delta(&C::MemorySorts), delta(&C::MemorySorts) + delta(&C::DiskSorts));
    case HitRatio::ExecuteNoParse: {
        if (current.ExecuteCount <= 0)
            return std::nullopt;
        // Parses are taken as a share of parses plus executions: 100 parses beside 300 executions
        // are 25 percent, and the result is 75.
        const std::optional<double> parsed =
            same(&C::ExecuteCount, &C::ParseCount)
                ? Ratio(double(current.ParseCount), double(current.ParseCount + current.ExecuteCount))
                : Ratio(delta(&C::ParseCount), delta(&C::ParseCount) + delta(&C::ExecuteCount));
        return parsed ? std::optional(100 - *parsed) : std::nullopt;
    }
    }
    return std::nullopt;
}

QList<int> FragmentCounts(const QList<std::pair<QString, QString>>& segments, const QList<TExtent>& extents)
{
    QList<int> counts;
    // Index behind the last extent that was counted. It stays put for a segment that is not found,
    // so that such a segment does not use up the extents of the next one.
    qsizetype next = 0;
    for (const auto& [owner, name] : segments) {
        const auto isOf = [&](const TExtent& extent) { return extent.Owner == owner && extent.SegmentName == name; };
        // Extents of segments that the list does not show lie between; the walk goes past them.
        qsizetype first = next;
        while (first < extents.size() && !isOf(extents[first]))
            ++first;
        if (first == extents.size()) {
            counts << 1;
            continue;
        }
        int runs = 1;
        qsizetype index = first + 1;
        for (; index < extents.size() && isOf(extents[index]); ++index) {
            const TExtent& previous = extents[index - 1];
            // Extents of 8 blocks at 8, 16 and 40 make two runs: 8 + 8 meets 16, but 16 + 8 is 24
            // and not 40.
            if (extents[index].BlockId != previous.BlockId + previous.Blocks)
                ++runs;
        }
        counts << runs;
        next = index;
    }
    return counts;
}

const QStringList& SegmentTypeItems()
{
    // "(All)" has to stay first, because SegmentTypeFilter recognizes it by its place.
    static const QStringList value{"(All)",           "Cache",           "Cluster",       "Deffered Rollback",
                                   "Index",           "Index Partition", "LOB Partition", "Lobindex",
                                   "Lobsegment",      "Nested Table",    "Rollback",      "Table",
                                   "Table Partition", "Temporary",       "Type2 Undo"};
    return value;
}

QString SegmentTypeFilter(const QString& item)
{
    if (item.isEmpty() || item == SegmentTypeItems().first())
        return "%";
    // The item keeps the spelling that users know; the dictionary spells the type right.
    if (item == "Deffered Rollback")
        return "DEFERRED ROLLBACK";
    return item.toUpper();
}

QString SegmentsQuery(qint64 minExtents, const QString& typeItem, const QString& tablespace)
{
    // A negative minimum becomes 0. The query tests "extents > ", so 5 lists segments from 6
    // extents on. The arguments follow the placeholders, and ExtentsQuery has tablespace and type
    // the other way round.
    return Format(SegmentsSQL, std::max<qint64>(minExtents, 0), QuoteStringLiteral(SegmentTypeFilter(typeItem)),
                  QuoteStringLiteral(tablespace));
}

QString ExtentsQuery(const QString& tablespace, const QString& typeItem)
{
    return Format(ExtentsSQL, QuoteStringLiteral(tablespace), QuoteStringLiteral(SegmentTypeFilter(typeItem)));
}

bool IsFragmentationIndexLow(const QString& text)
{
    const std::optional<double> value = NumberOf(text);
    return value && *value < FragmentationIndexLimit;
}

bool IsExtentEfficacyPoor(const QString& text)
{
    const std::optional<double> value = NumberOf(text);
    return value && (*value < LeastEfficacy || *value > GreatestEfficacy);
}

qint64 Int64Of(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

std::optional<int> ToolbarRefreshInterval(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // A typed 0 or 5 becomes 10, so this editor cannot stop the refresh.
    return std::max(value, LeastRefreshInterval);
}

bool IsTraceLevel(qint64 level)
{
    // Levels of Oracle event 10046, which SetTraceBlock sets: 0 switches the trace off, and 12 is
    // 4 and 8 together.
    return level == 0 || level == 1 || level == 4 || level == 8 || level == 12;
}

QString KillSessionStatement(const QString& sid, const QString& serial)
{
    return Format("ALTER SYSTEM KILL SESSION '%d,%d'", SessionNumber(sid), SessionNumber(serial));
}

QString DisconnectSessionStatement(const QString& sid, const QString& serial)
{
    // POST_TRANSACTION lets the session finish its open transaction first, whereas KILL SESSION
    // rolls it back.
    return Format("ALTER SYSTEM DISCONNECT SESSION '%d,%d' \r\n  POST_TRANSACTION", SessionNumber(sid),
                  SessionNumber(serial));
}

const char* const SetTraceBlock = "begin\r\n  sys.dbms_system.set_ev(:sid, :serial, 10046, :value, '');\r\nend;";

QString ProcessDetailQuery(int serverVersion, qint64 sid)
{
    QString sql = ProcessDetailSQL;
    // The removed text must match ProcessDetailSQL letter for letter, with its last comma, or the
    // columns stay in and an older server refuses the query.
    if (serverVersion < Oracle9)
        sql.remove("p.PGA_ALLOC_MEM \"PGA alloc\", p.pga_used_mem \"PGA used\",");
    return Format(sql, sid);
}

QString CpuSliceLabel(const QString& sid, const QString& userName)
{
    return userName.isEmpty() ? QString("SYSTEM") : Format("SID:%s(%s)", sid, userName);
}

} // namespace quillon::statistics
