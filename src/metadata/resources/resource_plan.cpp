/*
 * Loads resource plans with their directives and writes the scripts that create, change, drop and
 * activate them. Two queries share one condition: the first fills the plan's own properties, the
 * second adds one directive for each row. For scripts, a directive is turned into a list of named
 * values in a fixed order, and two such lists are compared index by index to find the arguments
 * worth stating. The resulting calls are gathered and wrapped in one pending area, and activation
 * follows as a statement of its own, because it needs the submitted plan.
 */
#include "metadata/resources/resource_plan.h"

#include "metadata/core/commented_script.h"
#include "metadata/kind.h"
#include "metadata/resources/pending_area.h"

namespace quillon {
namespace {

using TDirective = TOraResourcePlanDirective;

const TKindRegistration Registration = RegisterKind<TOraResourcePlans>();

/// A named argument; the names are padded so that the arrows line up.
QString Argument(const QString& name, const QString& value)
{
    // Padding does not cut: a name longer than the width would stay whole and push its arrow to
    // the right.
    constexpr int NameWidth = 28;
    return name.leftJustified(NameWidth) + " => " + value;
}

QString Call(const QString& procedure, const QStringList& arguments)
{
    // The arguments go in as they are, so text values must already be quoted as literals by the
    // caller.
    return Format("sys.dbms_resource_manager.%s(\r\n    %s);", procedure, arguments.join(",\r\n    "));
}

// Looks a directive up by its group or sub-plan name alone, so one that has changed from group to
// sub-plan is still found. The result is null if there is none; otherwise it points into the given
// list and holds no longer than that list stays unchanged.
const TDirective* FindDirective(const TOraResourcePlanDirectives& directives, const QString& group)
{
    const auto found = std::find_if(directives.begin(), directives.end(),
                                    [&](const TDirective& one) { return one.GroupOrSubplan == group; });
    return found == directives.end() ? nullptr : &*found;
}

// One setting of a directive, with its value already worded as PL/SQL, so that two settings can be
// compared as text.
struct TParameter {
    QString Name;
    QString Value;
    bool IsLimit = false; ///< a full definition states it also when it is 0
};

// The names and their order depend on IsSubplan and the server version, not on the values. Lists
// built with the same two can therefore be compared by index. From Oracle9i a group gives 16
// entries, 8 settings and 8 CPU levels, while a sub-plan gives the 8 CPU levels alone.
std::vector<TParameter> ParametersOf(const TDirective& directive, int serverVersion)
{
    std::vector<TParameter> parameters;
    const auto limit = [&](const char* name, int value) { parameters.push_back({name, QString::number(value), true}); };
    if (!directive.IsSubplan)
        limit("parallel_degree_limit_p1", directive.ParallelDegreeLimit);
    if (!directive.IsSubplan && serverVersion >= Oracle9i) {
        limit("active_sess_pool_p1", directive.ActiveSessPool);
        limit("queueing_p1", directive.Queueing);
        // The three switch settings are not marked as limits, so a create call leaves them out
        // while they have their default values.
        parameters.push_back({"switch_time", QString::number(directive.SwitchTime)});
        parameters.push_back({"switch_estimate", directive.SwitchEstimate ? "True" : "False"});
        parameters.push_back({"switch_group", QuoteStringLiteral(directive.SwitchGroup)});
        limit("max_est_exec_time", directive.MaxEstExecTime);
        limit("undo_pool", directive.UndoPool);
    }
    // The array starts at 0 but the parameters at 1: Cpu[0] becomes cpu_p1 and Cpu[7] becomes
    // cpu_p8.
    for (int level = 1; const int share : directive.Cpu)
        parameters.push_back({Format("cpu_p%d", level++), QString::number(share)});
    return parameters;
}

/// An update names the group to switch to after the undo pool, not beside the other switch settings.
std::vector<TParameter> InUpdateOrder(std::vector<TParameter> parameters)
{
    const auto isGroup = [](const TParameter& parameter) { return parameter.Name == u"switch_group"; };
    const auto group = std::find_if(parameters.begin(), parameters.end(), isGroup);
    const auto undo = std::find_if(parameters.begin(), parameters.end(),
                                   [](const TParameter& parameter) { return parameter.Name == u"undo_pool"; });
    // The rotation turns switch_group, max_est_exec_time, undo_pool into max_est_exec_time,
    // undo_pool, switch_group. It relies on ParametersOf putting the group before the undo pool. A
    // sub-plan or an older server has neither, and the list stays as it is.
    if (group != parameters.end() && undo != parameters.end())
        std::rotate(group, group + 1, undo + 1);
    return parameters;
}

class TOraResourcePlanScript : public TOraCommentedScript<TOraResourcePlan> {
public:
    using TOraCommentedScript::TOraCommentedScript;

protected:
    void GenerateCreate() override
    {
        const bool pools = ServerVersion() >= Oracle9i;
        QStringList arguments{PlanArgument(), Argument("cpu_mth", "'EMPHASIS'")};
        if (pools)
            arguments += Argument("active_sess_pool_mth", "'ACTIVE_SESS_POOL_ABSOLUTE'");
        arguments += Argument("parallel_degree_limit_mth", "'PARALLEL_DEGREE_LIMIT_ABSOLUTE'");
        if (pools)
            arguments += Argument("queueing_mth", "'FIFO_TIMEOUT'");
        arguments += Argument("comment", QuoteStringLiteral(Item().GetComment()));
        // The plan comes first in the block, since the directives that follow refer to it by name.
        QStringList calls{Call("create_plan ", arguments)};
        for (const TDirective& directive : *Properties().Directives)
            calls += CreateCall(directive);
        Line(PendingAreaBlock(calls));
        // Activation waits until the block has submitted the plan; before that the instance has no
        // such plan to switch to.
        if (Properties().Active)
            WriteActivation();
    }

    // Matches the directives as loaded with the present ones by group name. If the original has A
    // and B and the present list has B and C, the script deletes A, updates B where it differs and
    // creates C. A renamed group thus becomes a deletion and a creation.
    void WriteChanges() override
    {
        const auto& directives = Properties().Directives;
        QStringList calls;
        for (const TDirective& directive : directives.Original()) {
            if (const TDirective* now = FindDirective(directives, directive.GroupOrSubplan))
                calls += UpdateCalls(directive, *now);
            else
                calls += Call("delete_plan_directive", KeyOf(directive));
        }
        for (const TDirective& directive : *directives) {
            if (!FindDirective(directives.Original(), directive.GroupOrSubplan))
                calls += CreateCall(directive);
        }
        if (IsCommentChanged())
            calls += FormatSQL("SYS.DBMS_RESOURCE_MANAGER.update_plan(\r\n  PLAN        => '%s',\r\n"
                               "  NEW_COMMENT => '%s');",
                               Item().GetName(), Item().GetComment());
        // When nothing but the Active property has changed there are no calls, and no empty
        // pending area is opened and submitted.
        if (!calls.isEmpty())
            Line(PendingAreaBlock(calls));
        if (Properties().Active.IsChanged())
            WriteActivation();
    }

    void GenerateDrop() override
    {
        // This removes the plan together with its directives; the groups and sub-plans they name
        // remain.
        Line(PendingAreaBlock({FormatSQL("sys.dbms_resource_manager.delete_plan ('%s');", Item().GetName())}));
    }

    // The block text ends right after "end;", so the slash that runs it needs a line break before
    // it.
    QString GetTerminator() const override { return "\r\n/"; }
    bool SeparateStatements() const override { return false; }

private:
    QString PlanArgument() const { return Argument("plan", QuoteStringLiteral(Item().GetName())); }

    // The plan and the group together identify a directive, so the create, update and delete calls
    // all start from this pair.
    QStringList KeyOf(const TDirective& directive) const
    {
        return {PlanArgument(), Argument("group_or_subplan", QuoteStringLiteral(directive.GroupOrSubplan))};
    }

    QString CreateCall(const TDirective& directive) const
    {
        // A directive with nothing set but the same IsSubplan yields a list of the same shape,
        // which serves as the defaults to compare with.
        const std::vector<TParameter> unset = ParametersOf({.IsSubplan = directive.IsSubplan}, ServerVersion());
        QStringList arguments = KeyOf(directive);
        for (std::size_t index = 0; const TParameter& parameter : ParametersOf(directive, ServerVersion())) {
            // The index advances in the left operand, which is evaluated for each parameter;
            // behind the || it could be skipped and the lists would fall out of step. When a whole
            // definition is written, an active_sess_pool_p1 of 0 is stated, but a cpu_p2 of 0 is
            // not.
            if (parameter.Value != unset[index++].Value || (parameter.IsLimit && IsWritingCreate()))
                arguments += Argument(parameter.Name, parameter.Value);
        }
        return Call("create_plan_directive", arguments << Argument("comment", QuoteStringLiteral(directive.Comment)));
    }

    // The earlier directive is taken by value because it is adjusted before the comparison.
    QStringList UpdateCalls(TDirective before, const TDirective& directive) const
    {
        // Both lists must have the same shape. With a group before and a sub-plan now, or the
        // reverse, their lengths would differ, and the index could run past the end of the shorter
        // one.
        before.IsSubplan = directive.IsSubplan;
        const std::vector<TParameter> old = InUpdateOrder(ParametersOf(before, ServerVersion()));
        QStringList arguments;
        if (before.Comment != directive.Comment)
            arguments += "new_" + Argument("comment", QuoteStringLiteral(directive.Comment));
        for (std::size_t index = 0;
             const TParameter& parameter : InUpdateOrder(ParametersOf(directive, ServerVersion()))) {
            // From release 10 a setting is cleared by -1.
            const bool cleared =
                parameter.Value == u"0" && ServerVersion() >= Oracle10g && !parameter.Name.startsWith("cpu_");
            // The comparison uses the real values, and -1 is put in just for writing. On release
            // 10 an undo pool going from 500 to 0 is written as -1, a CPU share going from 50 to 0
            // stays 0, and a limit that was 0 already is left out.
            if (parameter.Value != old[index++].Value)
                arguments += "new_" + Argument(parameter.Name, cleared ? "-1" : parameter.Value);
        }
        // An unchanged directive gives an empty list, so it adds no call to the caller's block.
        return arguments.isEmpty() ? arguments
                                   : QStringList{Call("update_plan_directive", KeyOf(directive) + arguments)};
    }

    void WriteActivation()
    {
        // ALTER SYSTEM is an SQL statement and cannot stand inside the PL/SQL block, so what was
        // written before is finished first.
        FinishStatement();
        Line(Item().GetActivationScript());
    }
};

} // namespace

TPropertySets TOraResourcePlanProperties::Sets(const QString& condition) const
{
    const bool pools = ServerVersion() >= Oracle9i;
    // Both conditions on V$PARAMETER are outer joins, so a plan that is not the active one keeps
    // its row, with a null VALUE that NVL2 turns into 'N'. The older catalog's differently named
    // columns get the newer names as aliases, so that the reading code needs no second set of
    // names.
    return {{.SQL = Format("SELECT DRP.PLAN, DRP.CPU_METHOD, %s, DRP.PARALLEL_DEGREE_LIMIT_MTH, DRP.COMMENTS, "
                           "DRP.MANDATORY, NVL2(VP.VALUE, 'Y', 'N') ACTIVE_PLAN FROM SYS.DBA_RSRC_PLANS DRP, "
                           "V$PARAMETER VP WHERE %s AND VP.VALUE(+) = DRP.PLAN "
                           "AND VP.NAME(+) = 'resource_manager_plan' ORDER BY DRP.PLAN",
                           pools ? "DRP.ACTIVE_SESS_POOL_MTH, DRP.QUEUEING_MTH"
                                 : "DRP.MAX_ACTIVE_SESS_TARGET_MTH ACTIVE_SESS_POOL_MTH",
                           condition),
             .Name = "PLAN"},
            {.SQL = Format("SELECT DISTINCT PLAN, GROUP_OR_SUBPLAN, TYPE, CPU_P1, CPU_P2, CPU_P3, CPU_P4, CPU_P5, "
                           "CPU_P6, CPU_P7, CPU_P8, PARALLEL_DEGREE_LIMIT_P1, COMMENTS, %s "
                           "FROM SYS.DBA_RSRC_PLAN_DIRECTIVES WHERE %s ORDER BY PLAN, GROUP_OR_SUBPLAN",
                           pools ? "ACTIVE_SESS_POOL_P1, QUEUEING_P1, UNDO_POOL, MAX_EST_EXEC_TIME, SWITCH_GROUP, "
                                   "SWITCH_TIME, SWITCH_ESTIMATE"
                                 : "MAX_ACTIVE_SESS_TARGET_P1 ACTIVE_SESS_POOL_P1",
                           condition),
             .Read = &TOraResourcePlanProperties::ReadDirective,
             .Name = "PLAN"}};
}

void TOraResourcePlanProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    // The comment is held by the item and not by a property of this class, so it is set
    // separately.
    GetItem().SetComment(row["COMMENTS"]);
}

void TOraResourcePlanProperties::ReadDirective(const TOraRow& row)
{
    const auto number = [&](TColumnRef column) { return static_cast<int>(row.Integer(column)); };
    // Cpu is not named here and starts as zeros, to be filled below. A TYPE other than PLAN counts
    // as a consumer group.
    TDirective directive{.GroupOrSubplan = row["GROUP_OR_SUBPLAN"],
                         .IsSubplan = row["TYPE"] == u"PLAN",
                         .ParallelDegreeLimit = number("PARALLEL_DEGREE_LIMIT_P1"),
                         .ActiveSessPool = number("ACTIVE_SESS_POOL_P1"),
                         .Queueing = number("QUEUEING_P1"),
                         .UndoPool = number("UNDO_POOL"),
                         .MaxEstExecTime = number("MAX_EST_EXEC_TIME"),
                         .SwitchGroup = row["SWITCH_GROUP"],
                         .SwitchTime = number("SWITCH_TIME"),
                         .SwitchEstimate = row["SWITCH_ESTIMATE"] == u"1" || SameText(row["SWITCH_ESTIMATE"], "TRUE"),
                         .Comment = row["COMMENTS"]};
    // The shares are read by position from CPU_P1 onwards, so the eight CPU columns must stay
    // adjacent and in order in the query.
    for (int position = row.PositionOf("CPU_P1"); int& share : directive.Cpu)
        share = number(position++);
    // The property is assigned a longer list for each row, which keeps the order of the query, by
    // group within the plan.
    Directives = *Directives + TOraResourcePlanDirectives{directive};
}

QString TOraResourcePlan::GetActivationScript()
{
    // For an inactive plan nothing stands between the quotes, so the parameter names no plan. The
    // text brings its own closing slash.
    return FormatSQL("ALTER SYSTEM\r\n  SET resource_manager_plan = '%s'\r\n/",
                     GetProperties().Active ? GetScriptQualifiedName() : QString());
}

std::unique_ptr<TOraScriptGeneratorBase> TOraResourcePlan::CreateScriptGenerator()
{
    return std::make_unique<TOraResourcePlanScript>(*this);
}

} // namespace quillon
