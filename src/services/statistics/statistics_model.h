#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quillon::statistics {

// What the database statistics window computes from what it reads, without widgets.

/// The counters of the system hit ratios, as the last sample read them.
struct THitRatioCounters {
    qint64 ConsistentGets = 0;
    qint64 DbBlockGets = 0;
    qint64 PhysicalReads = 0;
    qint64 DictionaryGets = 0;
    qint64 DictionaryGetMisses = 0;
    qint64 Executions = 0;
    qint64 CacheMisses = 0;
    qint64 MemorySorts = 0;
    qint64 DiskSorts = 0;
    qint64 ExecuteCount = 0;
    qint64 ParseCount = 0;
};

/// The series of the hit-ratio chart, in the order of the groups of the Hit Ratios tree.
enum class HitRatio { BufferCache, DictionaryCache, LibraryCache, Sorts, ExecuteNoParse };
inline constexpr int HitRatioCount = 5;
/// The group rows of the tree and the series of the chart.
inline const QStringList HitRatioGroups{"Buffer cache", "Dictionary Cache", "Library Cache", "Sorts", "Execute/Parse"};
inline const QStringList HitRatioSeries{"Buffer Cache", "Dictionary Cache", "Library Cache", "Memory\\Disc Sort",
                                        "Execute no parse"};

/// The ratio of the interval since the previous sample, or the cumulative one while the counters stand still; none
/// when the series gets no point for this sample.
std::optional<double> DynamicHitRatio(HitRatio ratio, const THitRatioCounters& previous,
                                      const THitRatioCounters& current);

/// One extent of DBA_EXTENTS, in the order of the extent query.
struct TExtent {
    QString Owner;
    QString SegmentName;
    qint64 BlockId = 0;
    qint64 Blocks = 0;
};

/// The number of runs of adjacent extents of each segment (owner, name), in the order of both lists: the extent list
/// is walked once, and extents of segments that the segment list leaves out are passed over. A segment without
/// extents counts 1.
QList<int> FragmentCounts(const QList<std::pair<QString, QString>>& segments, const QList<TExtent>& extents);

/// The items of the segment type filter; the first stands for all.
const QStringList& SegmentTypeItems();
/// The text that segment_type is matched with: "%" for all, else the type in upper case.
QString SegmentTypeFilter(const QString& item);

/// The segment query for a tablespace, and the extent query that goes with it.
QString SegmentsQuery(qint64 minExtents, const QString& typeItem, const QString& tablespace);
QString ExtentsQuery(const QString& tablespace, const QString& typeItem);

/// Cells that the storage trees paint in red: a free-space fragmentation index below 30, an extent efficacy below 10
/// or above 200. A text that is no number is not painted.
bool IsFragmentationIndexLow(const QString& text);
bool IsExtentEfficacyPoor(const QString& text);

/// A 64-bit column's value: 0 for a text that is no number.
qint64 Int64Of(const QString& text);

/// What the toolbar's interval editor leaves: the typed number, but at least 10. None for a text that is no number.
std::optional<int> ToolbarRefreshInterval(const QString& text);

/// The levels that Set SQL Trace takes.
bool IsTraceLevel(qint64 level);

/// The session actions, for SID and SERIAL# as the process grid shows them. Throws EError for a value that is no
/// number, which no statement may take.
QString KillSessionStatement(const QString& sid, const QString& serial);
QString DisconnectSessionStatement(const QString& sid, const QString& serial);
extern const char* const SetTraceBlock;

/// The process detail of a session; before release 9 without the PGA columns.
QString ProcessDetailQuery(int serverVersion, qint64 sid);
/// A slice of the CPU chart.
QString CpuSliceLabel(const QString& sid, const QString& userName);

} // namespace quillon::statistics
