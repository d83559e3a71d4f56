#pragma once

// The statements of the database statistics window. A "%s" is filled by the window: the dictionary prefix ("DBA" or
// "ALL") of the Last Analyze page, a number (a SID or the minimum of extents), or a literal made by
// QuoteStringLiteral().

namespace quillon::statistics {

extern const char* const SystemStatisticsSQL;
extern const char* const LastAnalyzeStatsSQL;
extern const char* const WaitEventsSQL;
extern const char* const LatchesSQL;
extern const char* const TablespacesSQL;
extern const char* const SegmentsSQL;
extern const char* const ExtentsSQL;
extern const char* const ControlFilesSQL;
extern const char* const ControlFileSectionsSQL;
extern const char* const DataFilesSQL;
extern const char* const RbsActivitySQL;
extern const char* const SgaMemorySQL;
extern const char* const SharedPoolMemorySQL;
extern const char* const SgaSummarySQL;
extern const char* const LibraryCacheSQL;
extern const char* const DictionaryCacheSQL;
extern const char* const ProcessSQL;
extern const char* const TopSessionsSQL;
extern const char* const BufferCacheRatioSQL;
extern const char* const DictionaryCacheRatioSQL;
extern const char* const LibraryCacheRatioSQL;
extern const char* const SortsRatioSQL;
extern const char* const ExecuteParseRatioSQL;
extern const char* const SessionHitRatioSQL;
extern const char* const ProcessDetailSQL;
extern const char* const AllLocksSQL;
extern const char* const LockedObjectsSQL;
extern const char* const LibraryCacheLocksSQL;

} // namespace quillon::statistics
