/*
 * Loads scheduler chains with their rules and steps, and writes the scripts that create, alter and
 * drop them. One view supplies the chain's own values, and two more hand their rows to readers
 * that append to the lists of rules and steps. A creation script goes from the chain to its steps,
 * then its rules, and enables the chain last, since each part refers to what stands before it. A
 * script of attribute changes covers the enabled state and the evaluation interval.
 */
#include "metadata/scheduler/chain.h"

#include "metadata/scheduler/scheduler_script.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraSchedulerChains>();

// Owner and name are joined first and quoted afterwards, because the scheduler expects a qualified
// name as a single string.
QString NameLiteral(const QString& owner, const QString& name)
{
    return QuoteStringLiteral(JoinNameParts(owner, name));
}

class TOraSchedulerChainScript : public TOraSchedulerScript<TOraSchedulerChain> {
public:
    using TOraSchedulerScript::TOraSchedulerScript;

protected:
    void GenerateCreate() override
    {
        const TOraSchedulerChainProperties& chain = Properties();
        WriteCall("CREATE_CHAIN", {{"chain_name", Name()},
                                   {"rule_set_name", NameLiteral(chain.RuleSetOwner, chain.RuleSetName)},
                                   {"evaluation_interval", LiteralOrNull(chain.EvaluationInterval)},
                                   {"comments", Comment()}});
        // A step without a definition is skipped together with its attributes, as there would be
        // no step for ALTER_CHAIN to change.
        for (const TOraSchedChainStep& step : *chain.Steps) {
            // The definition loses its last two characters, and StepAttributes puts a line break
            // before the first of its calls. If PackageCall came to end its text differently, this
            // cut would have to change with it.
            if (const QString definition = StepDefinition(step); !definition.isEmpty())
                Line(AnonymousBlock(definition.chopped(2) + StepAttributes(step) + "\r\n"));
        }
        // A rule without an action would have nothing to do when its condition holds, so it is
        // left out.
        for (const TOraSchedChainRule& rule : *chain.Rules) {
            if (!rule.Action.isEmpty())
                WriteCall("DEFINE_CHAIN_RULE", {{"chain_name", Name()},
                                                {"condition", QuoteStringLiteral(rule.Condition)},
                                                {"action", QuoteStringLiteral(rule.Action)},
                                                {"rule_name", QuoteStringLiteral(rule.RuleName)},
                                                {"comments", QuoteStringLiteral(rule.Comments)}});
        }
        // A new chain starts out disabled, so nothing is written for one that is not enabled.
        // Enabling comes after the steps and rules, when the chain is complete.
        if (chain.Enabled)
            WriteEnabled(true);
    }

    void WriteAttributeChanges() override
    {
        WriteEnabledIfChanged();
        // The property itself is passed on, not just its text, so that WriteIfChanged can tell
        // whether it has changed.
        const Property<QString>& interval = Properties().EvaluationInterval;
        WriteIfChanged(interval, "EVALUATION_INTERVAL", LiteralOrNull(interval));
    }

    void GenerateDrop() override { WriteDrop("DROP_CHAIN", "chain_name"); }

private:
    // Puts the chain and step names in front of the arguments of the particular call. The package
    // prefix must bring its own dot, as the procedure name is appended directly.
    QString StepCall(const QString& procedure, const TOraSchedChainStep& step, const TNamedArguments& arguments,
                     const QString& package = "DBMS_SCHEDULER.") const
    {
        return PackageCall(package + procedure,
                           TNamedArguments{{"chain_name", Name()}, {"step_name", QuoteStringLiteral(step.StepName)}}
                               + arguments);
    }

    // The first source that is set decides the call, so a step with both an event schedule and a
    // program is defined as an event step and its program is not written. With none of the three
    // the result is empty, which tells GenerateCreate to skip the step.
    QString StepDefinition(const TOraSchedChainStep& step) const
    {
        if (!step.EventScheduleName.isEmpty())
            return StepCall("DEFINE_CHAIN_EVENT_STEP", step,
                            {{"event_schedule_name", NameLiteral(step.EventScheduleOwner, step.EventScheduleName)}});
        // The same procedure defines both sorts of event step; the named arguments tell them
        // apart. The queue and its agent go into one literal, separated by a comma.
        if (!step.EventQueueName.isEmpty())
            return StepCall(
                "DEFINE_CHAIN_EVENT_STEP", step,
                {{"event_condition", QuoteStringLiteral(step.EventCondition)},
                 {"queue_spec", NameLiteral(step.EventQueueOwner, step.EventQueueName + ", " + step.EventQueueAgent)}},
                "SYS.DBMS_SCHEDULER.");
        if (!step.ProgramName.isEmpty())
            return StepCall("DEFINE_CHAIN_STEP", step,
                            {{"program_name", NameLiteral(step.ProgramOwner, step.ProgramName)}});
        return {};
    }

    /// The calls that follow the step's definition inside its block, each after a line break of its own.
    QString StepAttributes(const TOraSchedChainStep& step) const
    {
        QStringList calls;
        for (const auto& [attribute, isSet] : {std::pair("'SKIP'", step.Skip),
                                               {"'PAUSE'", step.Pause},
                                               {"'RESTART_ON_RECOVERY'", step.RestartOnRecovery}}) {
            // A flag that is false needs no call, because a newly defined step has it off. For a
            // step with Skip and Pause set, two calls are written, in the order of the list above.
            if (isSet)
                calls += "\r\n"
                         + Call("ALTER_CHAIN",
                                {{"chain_name", Name()},
                                 {"step_name", QuoteStringLiteral(step.StepName)},
                                 {"attribute", attribute},
                                 {"value", "TRUE"}},
                                12)
                               .mid(2);
        }
        return calls.join("\r\n");
    }
};

} // namespace

void TOraSchedulerChainProperties::ReadRuleRow(const TOraRow& row)
{
    // The list is copied, extended and assigned back for each row, so the rules keep the order in
    // which the rows arrive.
    Rules = QList(*Rules) << TOraSchedChainRule{row["RULE_NAME"], row["CONDITION"], row["ACTION"], row["COMMENTS"]};
}

void TOraSchedulerChainProperties::ReadStepRow(const TOraRow& row)
{
    // The values are matched to the fields by position. The fields next to each other are mostly
    // strings, so two swapped columns would still compile; a change to the struct's order must be
    // repeated here.
    const TOraSchedChainStep step{row["STEP_NAME"],           row["PROGRAM_OWNER"],
                                  row["PROGRAM_NAME"],        row["EVENT_SCHEDULE_OWNER"],
                                  row["EVENT_SCHEDULE_NAME"], row["EVENT_QUEUE_OWNER"],
                                  row["EVENT_QUEUE_NAME"],    row["EVENT_QUEUE_AGENT"],
                                  row["EVENT_CONDITION"],     row["SKIP"] == u"TRUE",
                                  row["PAUSE"] == u"TRUE",    row["RESTART_ON_RECOVERY"] == u"TRUE",
                                  row["STEP_TYPE"],           row["TIMEOUT"]};
    Steps = QList(*Steps) << step;
}

std::vector<TOraSchedulerProperties::TView> TOraSchedulerChainProperties::Views() const
{
    // The chain's own view has no reader of its own, while each of the other two names the method
    // that takes its rows.
    return {{"CHAINS"},
            {"CHAIN_RULES", "RULE_NAME", &TOraSchedulerChainProperties::ReadRuleRow},
            {"CHAIN_STEPS", "STEP_NAME", &TOraSchedulerChainProperties::ReadStepRow}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraSchedulerChain::CreateScriptGenerator()
{
    return std::make_unique<TOraSchedulerChainScript>(*this);
}

// An older server gets an empty query instead of one on a view that it does not have.
TOraListQuery TOraSchedulerChains::BuildLoadSQL() const
{
    // Chains came with the second release of 10.
    return ServerVersion() < Oracle10gR2 ? TOraListQuery() : List("CHAINS", "CHAIN_NAME", true);
}

} // namespace quillon
