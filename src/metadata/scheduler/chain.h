/*
 * Holds the data of a scheduler chain: its rules and steps as plain values, the properties that
 * carry them, and the item and collection that put chains into the metadata tree. The lists are
 * filled row by row while loading and read again when a script is generated.
 */
#pragma once

#include "metadata/scheduler/scheduler_base.h"

namespace quillon {

// A rule is filled by position from its row, so the order of the fields matters. Comparison covers
// each field, so a change of the comment alone makes two rules differ.
struct TOraSchedChainRule {
    QString RuleName{};
    QString Condition{};
    // A rule whose action is empty is kept in the list but gets no call in the creation script.
    QString Action{};
    QString Comments{};
    bool operator==(const TOraSchedChainRule&) const = default;
};

/// A step waits for its event schedule, else for its queue, or else runs its program.
struct TOraSchedChainStep {
    // The fields up to Timeout are filled by position in ReadStepRow, so a field inserted between
    // them shifts the ones after it.
    QString StepName{};
    QString ProgramOwner{};
    QString ProgramName{};
    QString EventScheduleOwner{};
    QString EventScheduleName{};
    QString EventQueueOwner{};
    QString EventQueueName{};
    QString EventQueueAgent{};
    QString EventCondition{};
    bool Skip = false;
    bool Pause = false;
    bool RestartOnRecovery = false;
    QString StepType{};
    QString Timeout{};
    bool operator==(const TOraSchedChainStep&) const = default;
};

class TOraSchedulerChainProperties : public TOraSchedulerProperties {
public:
    using TOraSchedulerProperties::TOraSchedulerProperties;

    // Rules and steps are written by the creation script; the script of attribute changes does not
    // touch them.
    Property<QList<TOraSchedChainRule>> Rules{this, AtCreation()};
    Property<QList<TOraSchedChainStep>> Steps{this, AtCreation()};
    Property<QString> RuleSetOwner{this, AtCreation("RULE_SET_OWNER")};
    Property<QString> RuleSetName{this, AtCreation("RULE_SET_NAME")};
    Property<bool> Enabled{this, "ENABLED=TRUE"};
    Property<QString> EvaluationInterval{this, "EVALUATION_INTERVAL"};
    Property<QString> UserRuleSet{this, Reported("USER_RULE_SET")};

protected:
    const char* NameColumn() const override { return "CHAIN_NAME"; }
    std::vector<TView> Views() const override;

private:
    void ReadRuleRow(const TOraRow& row);
    void ReadStepRow(const TOraRow& row);
};

class TOraSchedulerChain : public TOraItem<TOraSchedulerChainProperties, TOraSchedulerItem> {
public:
    static constexpr TOraItemKind Kind = SchedulerKind("CHAIN", CollectionKind::SchedulerChains);
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraSchedulerChains : public TOraCollection<TOraSchedulerChain, TOraSchedulerItems> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
