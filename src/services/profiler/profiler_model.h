#pragma once

#include <QColor>
#include <QStringList>

#include <optional>

namespace quillon::profiler {

/// What the profiler is doing on the window's session.
enum class State { Stopped, Running, Paused };

/// The calls of DBMS_PROFILER that answer a return code in `:ret`.
enum class Call { Start, Stop, Pause, Resume, Flush, VersionCheck };

/// The block that makes the call: "begin", the assignment to :ret, "end;".
QString CallBlock(Call call);
inline const QString VersionBlock = "begin\r\n  dbms_profiler.get_version(:maj, :min);\r\nend;";
/// The message of a return code; none for success.
std::optional<QString> ReturnCodeMessage(qint64 code);

/// The tables and the sequence in the user's schema.
QString CreateScript();
/// The create script after the drops of what is there.
QString RebuildScript();
QString DeleteRunScript(qint64 runId);
QString ClearScript();

enum class TablesCheck { Present, Incorrect, Missing };
struct TProfilerTable {
    QString Name;
    QStringList Columns;
};
/// The three tables and the columns that the window reads.
const std::vector<TProfilerTable>& ProfilerTables();
inline const QString RunNumberSequence = "PLSQL_PROFILER_RUNNUMBER";

// The queries of the three grids, and the run's total time for the units' shares.
extern const QString RunsSQL;
extern const QString UnitsSQL;
extern const QString LinesSQL;
extern const QString RunTotalSQL;

/// The line tint of a share of the unit's time: white for 0 %, pure red for 100 %.
QColor LineTint(int percent);

/// Whether a field of a grid's query is shown, and as what.
enum class FieldShow { Hidden, Bar, Value };
FieldShow ShowOf(const QString& fieldName);
/// The caption of a field's column.
QString CaptionOf(const QString& fieldName);

/// The unit types whose source can be shown, with the dictionary's type word of their source.
std::optional<QString> SourceTypeOf(const QString& unitType);

} // namespace quillon::profiler
