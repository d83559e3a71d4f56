#pragma once

#include "controls/kit.h"
#include "services/gather_stats/gather_stats_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace quillon {

class TIniFile;
class TOraDatabase;

/// The options that a target adds to the common ones.
enum class StatOption { Mode, Interval, BlockSample, GatherSys, MethodOpt, Options, PartName, Granularity, Degree };

/// What sets the frame of one statistics target apart.
struct TStatsFrameKind {
    StatsTarget Target;
    /// The added options with their template keys, in the order they are stored; some keys end in a blank.
    QList<std::pair<StatOption, QString>> Keys;
    /// Enabled only for Gather, and those among them that need release 10 besides.
    QList<StatOption> GatherOnly;
    QList<StatOption> GatherOnlyFrom10;
    /// Shown only for Gather.
    QList<StatOption> ShownForGather;
    bool EstimatePercentShown = true;
    bool EstimatePercentGatherOnly = true;
    bool NoInvalidateShown = true;
    int NoInvalidateVersion = 90000;
    bool ForceShown = true;
    int ForceVersion = 90000;
};

const TStatsFrameKind& StatsFrameKindOf(StatsTarget target);

/// The DBMS_STATS options of one statistics target: the user statistics table, estimate percent, No invalidate and
/// Force for all, and what the target adds. It follows the operation and the server's release. GUI thread.
class TfrmOraCommonStat : public TLocalizedFrame {
public:
    explicit TfrmOraCommonStat(StatsTarget target, QWidget* parent = nullptr);

    StatsTarget GetTarget() const { return m_kind.Target; }
    /// Set before anything else.
    TOraDatabase* Database = nullptr;
    /// The schemas for the statistics table, with "(none)" first.
    void FillTargetLists();
    void SetOperation(StatsOperation operation);
    void GetOptions(TGatherStatsOptions& options) const;
    void LoadFromTemplate(const TIniFile& ini);
    void SaveToTemplate(TIniFile& ini) const;

    CONTROL(QLabel, laSchema, "Target sc&hema");
    CONTROL(QComboBox, cbSchema);
    CONTROL(QLabel, laTableName, "Target &name");
    CONTROL(QComboBox, cbTableName);
    CONTROL(QLabel, laStatId, "Stat ID");
    CONTROL(QLineEdit, edStatId);
    CONTROL(QLabel, laEstimateProcent, "Estimate percent");
    CONTROL(QSpinBox, seEstimateProcent);
    CONTROL(QCheckBox, chNoValidate, "No invalidate");
    CONTROL(QCheckBox, chForce, "Force");
    CONTROL(QLabel, laMode, "&Mode");
    CONTROL(QComboBox, cbMode);
    CONTROL(QLabel, laInterval, "&Interval");
    CONTROL(QSpinBox, seInterval);
    CONTROL(QLabel, laPartName, "&Partition name");
    CONTROL(QLineEdit, edPartName);
    CONTROL(QLabel, laGranularity, "&Granularity");
    CONTROL(QComboBox, cbGranularity);
    CONTROL(QLabel, laOptions, "&Options");
    CONTROL(QComboBox, cbOptions);
    CONTROL(QLabel, laMethodOpt, "&Method opt");
    CONTROL(QComboBox, cbMethodOpt);
    CONTROL(QLabel, laDegree, "Degree");
    CONTROL(QSpinBox, seDegree);
    CONTROL(QCheckBox, chBlockSample, "Block sample");
    CONTROL(QCheckBox, chGatherSys, "Gather sys");

private:
    bool Has(StatOption option) const;
    /// The control of an option and its label, if it has one.
    std::pair<QWidget*, QLabel*> ControlOf(StatOption option) const;
    void cbSchemaChange();
    int Version() const;

    const TStatsFrameKind& m_kind;
};

} // namespace quillon
