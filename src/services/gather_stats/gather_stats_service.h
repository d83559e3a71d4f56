#pragma once

#include "services/wizards/ora_service.h"

namespace quillon {

enum class StatsOperation { Gather, Delete, Export, Import };
enum class StatsTarget { System, Database, Schema, Table, Index };

/// The values of the DBMS_STATS arguments as the option frames give them: "NULL" means no value, flags are "TRUE" or
/// "FALSE".
struct TGatherStatsOptions {
    QString StatTab = "NULL";
    QString StatId = "NULL";
    QString StatOwn = "NULL";
    int EstimatePercent = 0;
    QString NoInvalidate = "FALSE";
    QString Force = "FALSE";
    QString GatheringMode;
    int Interval = 0;
    QString BlockSample = "FALSE";
    QString MethodOpt;
    int Degree = 0;
    QString Granularity;
    QString GatherOptions;
    QString GatherSys = "FALSE";
    QString PartName = "NULL";

    bool operator==(const TGatherStatsOptions&) const = default;
};

/// What one run of the statistics service does, without the database.
struct TGatherStatsRequest {
    StatsOperation Operation = StatsOperation::Gather;
    StatsTarget Target = StatsTarget::System;
    QStringList Schemas;
    QStringList Tables;
    QString TableSchema;
    QStringList Indexes;
    QString IndexSchema;
    TGatherStatsOptions Options;
};

/// The anonymous block of DBMS_STATS calls for a request on a server of that version. The statistics table is made
/// first unless it exists. Lines end in CR LF.
QString BuildGatherStatsBlock(const TGatherStatsRequest& request, int serverVersion, bool statTableExists);

/// Gathers, deletes, exports or imports optimizer statistics with one block of DBMS_STATS calls. Its fields are set on
/// the GUI thread before the run (including whether the statistics table exists, which the database's loaded tables
/// tell), and the block runs on the worker's own session.
class TOraGatherStatsService : public TOraBaseService {
public:
    TGatherStatsRequest Request;
    int ServerVersion = 0;
    bool StatTableExists = false;
    /// The text that the last run sent.
    QString SentBlock;

protected:
    void Execute() override;
};

} // namespace quillon
