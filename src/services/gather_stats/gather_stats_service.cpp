/*
 * Builds the PL/SQL block for a statistics request and runs it on the service's database.
 * BuildGatherStatsBlock first adds a call that makes the statistics table, if one is named and
 * does not exist yet, and then one DBMS_STATS call for each selected object, or a single call for
 * the system or the database. AddArguments chooses the named arguments by target, operation and
 * server version, and TCall turns them into lines with the right commas. The statistics table
 * arguments close every call alike.
 */
#include "services/gather_stats/gather_stats_service.h"

#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"

#include <array>

namespace quillon {
namespace {

// Indexed by the value of StatsOperation, so the order must stay that of the enum.
constexpr std::array OperationNames{"GATHER", "DELETE", "EXPORT", "IMPORT"};
// Indexed by the value of StatsTarget, in the order of the enum.
constexpr std::array TargetNames{"SYSTEM", "DATABASE", "SCHEMA", "TABLE", "INDEX"};

/// One call: its argument lines are gathered, and the last one gets no comma.
class TCall {
public:
    /// A text as an SQL literal, where the text "NULL" means no value.
    void Text(const char* name, const QString& value)
    {
        const QString literal = QuoteStringLiteral(value);
        // The test is made on the finished literal and is case-sensitive: NULL becomes the bare
        // keyword, while null stays the text 'null'.
        Add(name, literal == "'NULL'" ? QString("NULL") : literal);
    }
    /// An object name, quoted as an identifier where it needs it, in a literal.
    void Name(const char* name, const QString& value) { Text(name, QuoteQualifiedName(value)); }
    void Plain(const char* name, const QString& value) { Add(name, value); }
    void Number(const char* name, int value) { Add(name, QString::number(value)); }

    QStringList Lines(const QString& head) const
    {
        // Two arguments give four lines: the head, the first argument with a comma, the second
        // without, and the closing bracket.
        QStringList lines{head};
        for (qsizetype i = 0; i < m_arguments.size(); ++i)
            lines += m_arguments[i] + (i + 1 < m_arguments.size() ? "," : "");
        lines += "  );";
        return lines;
    }

private:
    void Add(const char* name, const QString& value)
    {
        // Names are padded to 16 characters, the length of estimate_percent, so that the arrows
        // line up. A longer name would be kept whole and only push its arrow to the right.
        m_arguments += "    " + QString(name).leftJustified(16) + " => " + value;
    }

    QStringList m_arguments;
};

// The database and schema calls ask for the options argument, the table call does not.
void AddGatheringArguments(TCall& call, const TGatherStatsOptions& options, bool withOptions)
{
    call.Number("estimate_percent", options.EstimatePercent);
    call.Plain("block_sample", options.BlockSample);
    call.Text("method_opt", options.MethodOpt);
    call.Number("degree", options.Degree);
    call.Text("granularity", options.Granularity);
    if (withOptions)
        call.Text("options", options.GatherOptions);
}

/// The arguments before stattab, by target and operation.
void AddArguments(TCall& call, const TGatherStatsRequest& request, int index, int version)
{
    const TGatherStatsOptions& options = request.Options;
    const bool gather = request.Operation == StatsOperation::Gather;
    const bool exporting = request.Operation == StatsOperation::Export;
    // Both tests are strict: a server whose version equals the constant gets the older argument
    // list, and so does the version 0 that the service starts with.
    const bool above9 = version > Oracle9i;
    const bool above10 = version > Oracle10g;
    switch (request.Target) {
    case StatsTarget::System:
        if (gather) {
            call.Text("gathering_mode", options.GatheringMode);
            // An interval below 1 counts as not set and is left out.
            if (options.Interval >= 1)
                call.Number("interval", options.Interval);
        }
        break;
    case StatsTarget::Database:
        if (gather) {
            AddGatheringArguments(call, options, true);
            if (above9) {
                call.Plain("gather_sys", options.GatherSys);
                call.Plain("no_invalidate", options.NoInvalidate);
            }
        } else if (!exporting) {
            if (above9)
                call.Plain("no_invalidate", options.NoInvalidate);
            if (above10)
                call.Plain("force", options.Force);
        }
        break;
    case StatsTarget::Schema:
        // The index stays inside the list, because CallCount takes the number of calls from the
        // same list.
        call.Name("ownname", request.Schemas.value(index));
        if (gather) {
            AddGatheringArguments(call, options, true);
            if (above9)
                call.Plain("no_invalidate", options.NoInvalidate);
        }
        // Unlike the database target, a schema or table takes force when gathering too.
        if (!exporting && above10)
            call.Plain("force", options.Force);
        break;
    case StatsTarget::Table:
        call.Name("tabname", request.Tables.value(index));
        call.Name("ownname", request.TableSchema);
        call.Text("partname", options.PartName);
        if (gather) {
            AddGatheringArguments(call, options, false);
            if (above9)
                call.Plain("no_invalidate", options.NoInvalidate);
        }
        if (!exporting && above10)
            call.Plain("force", options.Force);
        break;
    case StatsTarget::Index:
        call.Name("ownname", request.IndexSchema);
        call.Name("indname", request.Indexes.value(index));
        if (gather) {
            call.Text("partname", options.PartName);
            if (above10) {
                call.Plain("no_invalidate", options.NoInvalidate);
                call.Text("granularity", options.Granularity);
                call.Number("estimate_percent", options.EstimatePercent);
                call.Number("degree", options.Degree);
            }
        } else if (!exporting && above10) {
            call.Plain("force", options.Force);
        }
        break;
    }
}

// The number of calls in the block, one for each selected object. The system and the database have
// no object list and take one call.
int CallCount(const TGatherStatsRequest& request)
{
    switch (request.Target) {
    case StatsTarget::Schema:
        return int(request.Schemas.size());
    case StatsTarget::Table:
        return int(request.Tables.size());
    case StatsTarget::Index:
        return int(request.Indexes.size());
    default:
        return 1;
    }
}

} // namespace

QString BuildGatherStatsBlock(const TGatherStatsRequest& request, int serverVersion, bool statTableExists)
{
    const TGatherStatsOptions& options = request.Options;
    QStringList lines;
    if (options.StatTab != "NULL" && !statTableExists) {
        TCall create;
        create.Text("ownname", options.StatOwn);
        create.Text("stattab", options.StatTab);
        lines += create.Lines("  DBMS_STATS.CREATE_STAT_TABLE(");
        lines += QString();
    }
    const int count = CallCount(request);
    // Export with Schema gives DBMS_STATS.EXPORT_SCHEMA_STATS. The mask leaves the target values 0
    // to 4 as they are.
    const QString head =
        QString("  DBMS_STATS.%1_%2_STATS(")
            .arg(OperationNames.at(std::size_t(request.Operation)), TargetNames.at(std::size_t(request.Target) & 0x7F));
    for (int i = 0; i < count; ++i) {
        // A fresh call for each object, so that no arguments carry over from the one before.
        TCall call;
        AddArguments(call, request, i, serverVersion);
        call.Text("stattab", options.StatTab);
        call.Text("statid", options.StatId);
        call.Text("statown", options.StatOwn);
        lines += call.Lines(head);
        if (i + 1 < count)
            lines += QString();
    }
    lines += "END;";
    return "BEGIN\r\n" + lines.join("\r\n") + "\r\n";
}

void TOraGatherStatsService::Execute()
{
    // The text is kept before it is sent, so SentBlock holds it even when the database raises an
    // error.
    SentBlock = BuildGatherStatsBlock(Request, ServerVersion, StatTableExists);
    Database->ExecSQL(SentBlock);
}

} // namespace quillon
