#pragma once

#include "metadata/core/common_collections.h"

#include <array>

namespace quillon {

/// What a plan gives one consumer group or sub-plan. A number is 0 where there is no limit.
struct TOraResourcePlanDirective {
    QString GroupOrSubplan{};
    bool IsSubplan = false;
    std::array<int, 8> Cpu{}; ///< levels 1 to 8
    int ParallelDegreeLimit = 0;
    int ActiveSessPool = 0;
    int Queueing = 0;
    int UndoPool = 0;
    int MaxEstExecTime = 0;
    QString SwitchGroup{};
    int SwitchTime = 0;
    bool SwitchEstimate = false;
    QString Comment{};
    bool operator==(const TOraResourcePlanDirective&) const = default;
};

using TOraResourcePlanDirectives = QList<TOraResourcePlanDirective>;

class TOraResourcePlanProperties : public TOraCatalogProperties {
public:
    using TOraCatalogProperties::TOraCatalogProperties;

    Property<QString> CpuMethod{this, Reported("CPU_METHOD")};
    Property<bool> Active{this, "ACTIVE_PLAN"};
    Property<QString> ActivePoolMethod{this, Reported("ACTIVE_SESS_POOL_MTH")};
    Property<QString> ParallelDegreeMethod{this, Reported("PARALLEL_DEGREE_LIMIT_MTH")};
    Property<QString> QueueingMethod{this, Reported("QUEUEING_MTH")};
    Property<bool> Mandatory{this, Reported("MANDATORY")};
    /// An editor assigns a changed copy; the script compares it with the original by group.
    Property<TOraResourcePlanDirectives> Directives{this};

    void ProcessRow(const TOraRow& row) override;

protected:
    TPropertySets SingleSets() const override { return Sets(FormatSQL("PLAN = '%s'", ItemName())); }
    TPropertySets BulkSets() const override { return Sets("1 = 1"); }

private:
    TPropertySets Sets(const QString& condition) const;
    void ReadDirective(const TOraRow& row);
};

class TOraResourcePlan : public TOraItem<TOraResourcePlanProperties> {
public:
    static constexpr TOraItemKind Kind{.Caption = "RESOURCE PLAN",
                                       .Collection = CollectionKind::ResourcePlans,
                                       .IsSchemaLevel = false,
                                       .HasComment = true};
    using TOraItem::TOraItem;

    /// The statement that makes this the instance's plan, or clears that, as the Active property says.
    QString GetActivationScript();
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraResourcePlans : public TOraCatalogCollection<TOraObjectsOfType<TOraResourcePlan>> {
public:
    using TOraCatalogCollection::TOraCatalogCollection;
};

} // namespace quillon
