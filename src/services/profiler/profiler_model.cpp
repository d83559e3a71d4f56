/*
 * Supplies the SQL and display rules for working with Oracle's DBMS_PROFILER: calls to the
 * package, scripts for its tables, queries for runs, units and lines, and the look of result
 * columns. The queries and the display rules are tied together by column aliases: ShowOf hides
 * names containing _ID and draws those containing PRO_ as bars. Totals pass between the queries as
 * bind values whose units differ, so a caller has to supply each in the unit its query expects.
 * Nothing here runs SQL; it only returns text and constant data.
 */
#include "services/profiler/profiler_model.h"

#include "foundation/format.h"
#include "foundation/localized_text.h"

namespace quillon::profiler {
namespace {

const QString CrLf = QStringLiteral("\r\n");

struct TTableDefinition {
    QString Name;
    QString Comment;
    // Holds table constraints as well as columns, each being one comma-separated item of CREATE
    // TABLE.
    QStringList Definitions;
};

/// Built on first use: the start of the program does not need it.
const std::vector<TTableDefinition>& Definitions()
{
    // The order matters, as CreateScript follows it: units refer to runs and data to units, so a
    // referenced table has to come first.
    static const std::vector<TTableDefinition> definitions = {
        {"plsql_profiler_runs",
         "Run-specific information for the PL/SQL profiler",
         {"runid number PRIMARY KEY", "related_run NUMBER", "run_owner VARCHAR2(32)", "run_date DATE",
          "run_comment VARCHAR2(2047)", "run_total_time NUMBER", "run_system_info VARCHAR2(2047)",
          "run_comment1 VARCHAR2(2047)", "spare1 VARCHAR2(256)"}},
        {"plsql_profiler_units",
         "Information about each library unit in a run",
         {"runid NUMBER REFERENCES plsql_profiler_runs", "unit_number NUMBER", "unit_type VARCHAR2(32)",
          "unit_owner VARCHAR2(32)", "unit_name VARCHAR2(32)", "unit_timestamp date",
          "total_time NUMBER DEFAULT 0 NOT NULL", "spare1 NUMBER", "spare2 NUMBER",
          "PRIMARY KEY (runid, unit_number)"}},
        {"plsql_profiler_data",
         "Accumulated data from all profiler runs",
         {"runid NUMBER", "unit_number NUMBER", "line# NUMBER NOT NULL", "total_occur NUMBER", "total_time NUMBER",
          "min_time NUMBER", "max_time NUMBER", "spare1 NUMBER", "spare2 NUMBER", "spare3 NUMBER", "spare4 NUMBER",
          "PRIMARY KEY (runid, unit_number, line#)",
          "FOREIGN KEY (runid, unit_number) REFERENCES plsql_profiler_units"}},
    };
    return definitions;
}

QString Lines(const QStringList& lines)
{
    return lines.join(CrLf);
}

} // namespace

QString CallBlock(Call call)
{
    // The enumerator's value is the index, so the names must stay in the order of Call, and a new
    // enumerator needs its name here. Each is a function whose result the block puts into :ret.
    static const char* const names[] = {"start_profiler",  "stop_profiler", "pause_profiler",
                                        "resume_profiler", "flush_data",    "internal_version_check"};
    return Format("begin\r\n  :ret := dbms_profiler.%s;\r\nend;", names[static_cast<int>(call)]);
}

// Code 0 and codes not listed both give no message, so an empty result alone does not prove
// success.
std::optional<QString> ReturnCodeMessage(qint64 code)
{
    switch (code) {
    case 0:
        return std::nullopt;
    case 1:
        return GetLocalizedText("sPLSQLProfErrParamMsg", "A subprogram was called with an incorrect parameter");
    case 2:
        return GetLocalizedText("sPLSQLProfErrIOMsg",
                                "Data flush operation failed. Check whether the profiler tables have been created, are "
                                "accessible, and that there is adequate space");
    case -1:
        return GetLocalizedText("sPLSQLProfErrVersionMsg",
                                "Incorrect version of the DBMS_PROFILER package is installed");
    default:
        return std::nullopt;
    }
}

QString CreateScript()
{
    QStringList statements;
    for (const TTableDefinition& table : Definitions()) {
        QStringList columns;
        // Each item is indented and the commas are put in by the join below, so the last one has
        // none, as Oracle requires.
        for (const QString& definition : table.Definitions)
            columns << "  " + definition;
        statements << Lines({"CREATE TABLE " + table.Name, "(", columns.join("," + CrLf), ");"});
        statements << Lines({"COMMENT ON TABLE " + table.Name + " IS", "  '" + table.Comment + "';"});
    }
    // The sequence belongs to the same set of objects, so RebuildScript has to drop it before this
    // script can create it again.
    statements << "CREATE SEQUENCE plsql_profiler_runnumber START WITH 1 NOCACHE;";
    return statements.join(CrLf + CrLf);
}

QString RebuildScript()
{
    // Tables are dropped in the reverse of their creation order, those that refer to others first.
    // CreateScript follows in the same text, so earlier profiling results are lost.
    return Lines({"DROP TABLE plsql_profiler_data CASCADE CONSTRAINTS;", "",
                  "DROP TABLE plsql_profiler_units CASCADE CONSTRAINTS;", "",
                  "DROP TABLE plsql_profiler_runs CASCADE CONSTRAINTS;", "", "DROP SEQUENCE plsql_profiler_runnumber;",
                  "", CreateScript()});
}

QString DeleteRunScript(qint64 runId)
{
    const QString run = QString::number(runId);
    // Rows go from data to units to runs because the foreign keys have no delete cascade; removing
    // the run first would fail while its units exist. For run 7 each statement ends in WHERE RUNID
    // = 7, and one COMMIT closes the three.
    return Lines({"DELETE FROM plsql_profiler_data WHERE RUNID = " + run + ";",
                  "DELETE FROM plsql_profiler_units WHERE RUNID = " + run + ";",
                  "DELETE FROM plsql_profiler_runs WHERE RUNID = " + run + ";", "COMMIT;"});
}

QString ClearScript()
{
    // Follows the same child-first order as DeleteRunScript, but for every run. The tables and the
    // sequence stay, so run numbers go on from where they were.
    return Lines({"DELETE FROM plsql_profiler_data;", "DELETE FROM plsql_profiler_units;",
                  "DELETE FROM plsql_profiler_runs;", "COMMIT;"});
}

const std::vector<TProfilerTable>& ProfilerTables()
{
    // Names are in upper case, as Oracle's dictionary keeps unquoted ones. The columns repeat
    // those in Definitions without the constraints, so a change to one list has to be made in the
    // other.
    static const std::vector<TProfilerTable> tables = {
        {"PLSQL_PROFILER_RUNS",
         {"RUNID", "RELATED_RUN", "RUN_OWNER", "RUN_DATE", "RUN_COMMENT", "RUN_TOTAL_TIME", "RUN_SYSTEM_INFO",
          "RUN_COMMENT1", "SPARE1"}},
        {"PLSQL_PROFILER_UNITS",
         {"RUNID", "UNIT_NUMBER", "UNIT_TYPE", "UNIT_OWNER", "UNIT_NAME", "UNIT_TIMESTAMP", "TOTAL_TIME", "SPARE1",
          "SPARE2"}},
        {"PLSQL_PROFILER_DATA",
         {"RUNID", "UNIT_NUMBER", "LINE#", "TOTAL_OCCUR", "TOTAL_TIME", "MIN_TIME", "MAX_TIME", "SPARE1", "SPARE2",
          "SPARE3", "SPARE4"}},
    };
    return tables;
}

// The times are kept in nanoseconds; the columns show seconds, and the lines' share of their unit's time.
const QString RunsSQL = QStringLiteral("SELECT runid run_id, run_date \"Run date\", run_owner \"Run owner\", "
                                       "Round(run_total_time / (1000 * 1000 * 1000), 2) \"Elapsed time (sec)\" "
                                       "FROM plsql_profiler_runs ORDER BY runid");
// Here :AbsTotalTime is in milliseconds, as RunTotalSQL returns it, and the factor of 1000000
// turns it into nanoseconds. A unit of 500000000 ns in a run of 2000 ms gets 25 percent. The
// profiler's own package is left out here and in the total alike, so the shares refer to the same
// set of units.
const QString UnitsSQL =
    QStringLiteral("SELECT ppu.UNIT_NUMBER unit_id, ppu.UNIT_TYPE \"Unit type\", ppu.UNIT_OWNER \"Unit owner\", "
                   "ppu.UNIT_NAME \"Unit name\", Round(SUM(ppd.total_time) /  1000000000, 2) \"Total time(sec)\", "
                   "Round((SUM(ppd.total_time) / ((:AbsTotalTime * 1000000)) * 100 ), 0) \"Pro_Total time\" "
                   "FROM plsql_profiler_units ppu, plsql_profiler_data ppd "
                   "WHERE ppu.UNIT_NAME <> 'DBMS_PROFILER' AND ppu.RUNID = :RunId AND ppd.runid = :RunId AND "
                   "ppu.unit_number = ppd.unit_number "
                   "group by ppu.UNIT_NUMBER, ppu.UNIT_TYPE, ppu.UNIT_OWNER, ppu.UNIT_NAME "
                   "order by ppu.UNIT_NUMBER");
// Unlike the units query, this one takes its total, :SumUnitTime, in seconds. A line of 250000000
// ns in a unit of 0.5 seconds has a share of 0.5 and a Pro_TotalTime of 50.
const QString LinesSQL =
    QStringLiteral("SELECT RunID Run_Id, Unit_Number Unit_Id, Line# \"Line\", Total_Occur \"Occurrences\", "
                   "Total_Time \"Total time\", Min_Time \"Min time\", Max_Time \"Max time\", "
                   "Total_Time  / (:SumUnitTime * 1000000000) \"Share of unit time\", "
                   "Round((100*Total_Time/  (:SumUnitTime  * 1000000000)), 0) Pro_TotalTime "
                   "FROM plsql_profiler_data WHERE (runid = :RunID) and (unit_number = :UnitID)");
// Gives the run's total in whole milliseconds, the value that UnitsSQL takes as :AbsTotalTime.
// Units are numbered per run, so both tables are limited to the run besides being joined on the
// unit number.
const QString RunTotalSQL =
    QStringLiteral("select Round(sum(ppd.Total_Time) / 1000000, 0) AbsTotalTime "
                   "from plsql_profiler_data ppd, plsql_profiler_units ppu "
                   "where ppu.unit_number = ppd.unit_number AND ppu.UNIT_NAME <> 'DBMS_PROFILER' "
                   "AND ppu.RUNID = :RunId AND ppd.runid = :RunId");

QColor LineTint(int percent)
{
    // Red stays full while green and blue fade: 0 percent gives white, 50 gives 127 for both, and
    // 100 pure red. Clamping keeps the components within 0 to 255 for percentages outside the
    // range.
    const int other = static_cast<int>((1 - std::clamp(percent, 0, 100) / 100.0) * 255);
    return QColor(255, other, other);
}

FieldShow ShowOf(const QString& fieldName)
{
    // Upper case makes the test independent of how an alias is written: run_id is hidden and
    // Pro_Total time becomes a bar. The _ID test comes first, so a name with both marks is hidden.
    const QString name = fieldName.toUpper();
    if (name.contains("_ID"))
        return FieldShow::Hidden;
    return name.contains("PRO_") ? FieldShow::Bar : FieldShow::Value;
}

QString CaptionOf(const QString& fieldName)
{
    // Cuts the four characters of the Pro_ mark, so Pro_Total time is headed Total time. ShowOf
    // finds the mark anywhere in a name, so bar aliases have to begin with it.
    return ShowOf(fieldName) == FieldShow::Bar ? fieldName.mid(4) : fieldName;
}

std::optional<QString> SourceTypeOf(const QString& unitType)
{
    // Bodies keep their type name, while PACKAGE SPEC becomes PACKAGE, the name Oracle's source
    // views use. Other types, PROCEDURE among them, give no value. The comparison is
    // case-sensitive.
    if (unitType == "PACKAGE BODY" || unitType == "TYPE BODY")
        return unitType;
    if (unitType == "PACKAGE SPEC")
        return QString("PACKAGE");
    return std::nullopt;
}

} // namespace quillon::profiler
