// DBMS_SCHEDULER, DBMS_JOB, DBMS_AQADM and the resource manager. Their procedures keep the dictionary's rows and run
// nothing; an argument that has no column of its name is passed over.

#include "sandbox/engine/procedure.h"
#include "sandbox/statements/objects.h"
#include "sandbox/values/text.h"

namespace quillon::sandbox {
namespace {

/// Where the objects of a kind, or their parts, are recorded.
struct TKind {
    // The view that holds one row for each object of the kind.
    std::string View;
    // The key column, which may differ from the procedure's parameter: QUEUE_NAME fills NAME in
    // DBA_QUEUES.
    std::string NameColumn;
    // Whether OWNER belongs to the key, so that two schemas can use the same name.
    bool Owned = false;
    std::string ObjectType{}; ///< for a kind that DBA_OBJECTS lists
    TNames Parts{};           ///< the views that lose their rows with the object
};

// Stands before the kinds because their initializers read it. The kinds themselves are captured by
// reference in the procedures below, so they have to remain objects of static lifetime.
const std::string Scheduler = "DBA_SCHEDULER_";
const TKind Schedule{Scheduler + "SCHEDULES", "SCHEDULE_NAME", true};
const TKind Program{Scheduler + "PROGRAMS", "PROGRAM_NAME", true, "", {Scheduler + "PROGRAM_ARGS"}};
// The order of the parts matters: rules are at index 0 and steps at 1, and the procedures below
// pick them by index.
const TKind Chain{Scheduler + "CHAINS", "CHAIN_NAME", true, "", {Scheduler + "CHAIN_RULES", Scheduler + "CHAIN_STEPS"}};
const TKind Job{Scheduler + "JOBS", "JOB_NAME", true, "", {Scheduler + "JOB_ARGS"}};
const TKind JobClass{Scheduler + "JOB_CLASSES", "JOB_CLASS_NAME"};
// Windows and window groups share the membership view, so dropping either one removes its
// memberships.
const TKind Window{Scheduler + "WINDOWS", "WINDOW_NAME", false, "", {Scheduler + "WINGROUP_MEMBERS"}};
const TKind WindowGroup{Scheduler + "WINDOW_GROUPS", "WINDOW_GROUP_NAME", false, "", {Scheduler + "WINGROUP_MEMBERS"}};
const TKind Group{"DBA_RSRC_CONSUMER_GROUPS", "CONSUMER_GROUP", false, "CONSUMER GROUP"};
const TKind Plan{"DBA_RSRC_PLANS", "PLAN", false, "RESOURCE PLAN", {"DBA_RSRC_PLAN_DIRECTIVES"}};
const TKind Queue{"DBA_QUEUES", "NAME", true, "QUEUE"};
// Keyed by a number and not by a name, which ExistingKey handles as a case of its own.
const TKind OldJob{"DBA_JOBS", "JOB"};

// Builds the row key that creating, finding and dropping have in common. For a kind without
// owners, the owner part of the name is ignored.
TFields KeyOf(const TKind& kind, const TObjectName& name)
{
    const TFields key{{kind.NameColumn, name.Name}};
    return kind.Owned ? key.With({{"OWNER", name.Owner}}) : key;
}

// The column decides the conversion, and the parameter tells where to read. They differ for
// SET_ATTRIBUTE, where the value is in VALUE and the column's name in ATTRIBUTE.
TValue ValueOf(const TInvocation& call, const std::string& parameter, const std::string& column)
{
    // These flags are shown as words: an argument of 1 becomes TRUE and 0 becomes FALSE.
    if (IsOneOf(column, {"ENABLED", "AUTO_DROP", "RESTARTABLE", "STOP_ON_WINDOW_CLOSE", "SWITCH_ESTIMATE"}))
        return call.In(parameter).ToInteger() ? "TRUE" : "FALSE";
    // Asked for as text, whatever type the caller used.
    if (IsOneOf(column, {"DURATION", "COMMENTS", "WHAT", "INTERVAL"}))
        return call.In(parameter, DataType::Varchar);
    return call.In(parameter);
}

// For these parameters the name of the constant is shown, so the argument's names are needed and
// not its value.
bool IsPackageConstant(const std::string& parameter)
{
    return IsOneOf(parameter, {"LOGGING_LEVEL", "RAISE_EVENTS", "QUEUE_TYPE"});
}

/// What the dictionary shows of the package's constants that a scheduler attribute adds up: "RUNS" for
/// DBMS_SCHEDULER.LOGGING_RUNS, "JOB_STARTED,JOB_FAILED" for the sum of two events; a queue's type by its name, as
/// "EXCEPTION_QUEUE" for DBMS_AQADM.EXCEPTION_QUEUE. Empty for what it does not keep.
std::string ConstantWords(const TInvocation& call, const std::string& parameter, const std::string& column)
{
    std::string words;
    // A logging level or a queue type is a single word, so a later name replaces an earlier one;
    // events are joined with commas.
    for (const std::string& name : call.NamesIn(parameter)) {
        if (column == "LOGGING_LEVEL" && name.starts_with("LOGGING_"))
            words = name.substr(std::string("LOGGING_").size());
        else if (column == "RAISE_EVENTS" && name.starts_with("JOB_"))
            words += (words.empty() ? "" : ",") + name;
        else if (column == "QUEUE_TYPE" && name.ends_with("_QUEUE"))
            words = name;
    }
    return words;
}

/// "OWNER.QUEUE, AGENT" of a job that an event of a queue starts.
TFields QueueSpecFields(const TInvocation& call)
{
    const std::string spec = call.Text("QUEUE_SPEC");
    const std::size_t comma = spec.find(',');
    // Without a comma the search gives npos, and substr then takes the whole text as the queue.
    // The session's schema is passed along as the owner to fall back on.
    const TObjectName queue = NamedObject(spec.substr(0, comma), call.Statement.Session.Schema);
    std::string agent = comma == std::string::npos ? "" : spec.substr(comma + 1);
    // Removes the blanks after the comma. If nothing but blanks follows, npos as the count erases
    // the whole text and the agent becomes null.
    agent.erase(0, agent.find_first_not_of(' '));
    return {{"EVENT_QUEUE_OWNER", queue.Owner},
            {"EVENT_QUEUE_NAME", queue.Name},
            {"EVENT_QUEUE_AGENT", agent.empty() ? TValue() : TValue(agent)}};
}

/// The arguments but the first, as columns.
TFields FieldsOf(const TInvocation& call, const TNames& parameters, const std::string& view)
{
    TFields fields;
    // The first parameter identifies the object and reaches the row through the key, so the list
    // must hold at least one name.
    for (const std::string& parameter : std::span(parameters).subspan(1)) {
        // An omitted argument gives no field at all, so an update leaves that column alone, unlike
        // an argument passed as null.
        if (!call.Has(parameter))
            continue;
        if (IsPackageConstant(parameter)) {
            // A constant that is not recognized is left out, so its number does not appear in the
            // column.
            if (const std::string words = ConstantWords(call, parameter, parameter); !words.empty())
                fields.Set(parameter, words);
            continue;
        }
        // One argument is spread over three columns.
        if (parameter == "QUEUE_SPEC") {
            if (!call.Text(parameter).empty())
                fields = fields.With(QueueSpecFields(call));
            continue;
        }
        // The update procedures name their parameters after the new value: NEW_COMMENT becomes
        // COMMENT here and COMMENTS in the next step.
        std::string column = parameter.starts_with("NEW_") ? parameter.substr(4) : parameter;
        // The remaining differences between parameters and columns. Only DBA_QUEUES calls its
        // comment USER_COMMENT.
        column = column == "COMMENT"          ? (view == Queue.View ? "USER_COMMENT" : "COMMENTS")
                 : column == "RETENTION_TIME" ? "RETENTION"
                 : column == "ARGUMENT_VALUE" ? "VALUE"
                                              : column;
        // These arguments name another object, possibly with its schema, so they fill two columns:
        // PROGRAM_NAME also sets PROGRAM_OWNER, and SCHEDULE_NAME sets SCHEDULE_OWNER.
        const bool isName = IsOneOf(column, {"QUEUE_TABLE", "PROGRAM_NAME", "SCHEDULE_NAME"});
        fields.Set(column, isName ? TValue(call.NameIn(parameter).Name) : ValueOf(call, parameter, column));
        if (isName)
            fields.Set(column.substr(0, column.find('_')) + "_OWNER", call.NameIn(parameter).Owner);
    }
    // Parameters such as EVENT_CONDITION or NO_PARSE can stay in the lists, since what the view
    // does not have is dropped here.
    return call.Statement.Dictionary.KnownTo(view, fields);
}

// The lookup for procedures that need an existing object; it throws before they change anything.
TFields ExistingKey(const TInvocation& call, const TKind& kind, const std::string& parameter)
{
    // Compares addresses, so a kind has to be passed by reference; a copy of OldJob would be
    // looked up by name.
    const TFields key =
        &kind == &OldJob ? TFields{{"JOB", call.In("JOB", DataType::Number)}} : KeyOf(kind, call.NameIn(parameter));
    if (!call.Statement.Dictionary.Has(kind.View, key))
        throw EServerError(Ora::NoSuchObject, {call.Text(parameter)});
    return key;
}

// Makes a procedure that inserts one row. The parameter list is split once, when the table is
// built, and its first name must be the one that identifies the object.
TProcedure Creates(std::string_view procedure, std::string_view parameters, const TKind& kind)
{
    return {procedure, parameters, [&kind, names = Split(parameters, ' ')](TInvocation& call) {
                const TObjectName name = call.NameIn(names.front());
                // Checked before the object is created or the row inserted, so a name in use
                // leaves no trace of the attempt.
                if (call.Statement.Dictionary.Has(kind.View, KeyOf(kind, name)))
                    throw EServerError(Ora::NameInUse);
                // Only kinds with an object type are listed in DBA_OBJECTS, and those without
                // owners are listed under SYS.
                if (!kind.ObjectType.empty())
                    CreateObject(call.Statement, {kind.Owned ? name.Owner : "SYS", name.Name}, kind.ObjectType);
                // The key is added separately because FieldsOf leaves out the first parameter, and
                // because the key's column can have another name, as WINDOW_GROUP_NAME for
                // GROUP_NAME.
                call.Statement.Dictionary.Insert(kind.View, FieldsOf(call, names, kind.View).With(KeyOf(kind, name)));
            }};
}

// Makes a procedure that adds a row below an existing object, in the view that part selects from
// the kind's Parts.
TProcedure AddsPart(std::string_view procedure, std::string_view parameters, const TKind& kind, std::size_t part = 0)
{
    return {procedure, parameters, [&kind, part, names = Split(parameters, ' ')](TInvocation& call) {
                const std::string& view = kind.Parts.at(part);
                // The part's row carries the key of its object, which is how Drops finds it later.
                call.Statement.Dictionary.Insert(
                    view, FieldsOf(call, names, view).With(ExistingKey(call, kind, names.front())));
            }};
}

// Makes a procedure that changes the object's row. The fields in more are fixed ones that belong
// to the procedure itself, such as ACTIVE for CLOSE_WINDOW.
TProcedure Updates(std::string_view procedure, std::string_view parameters, const TKind& kind, TFields more = {})
{
    return {procedure, parameters, [&kind, more, names = Split(parameters, ' ')](TInvocation& call) {
                // Looked up even when there turns out to be nothing to change, so an unknown name
                // is still an error.
                const TFields key = ExistingKey(call, kind, names.front());
                if (const TFields changes = FieldsOf(call, names, kind.View).With(more); !changes.empty())
                    call.Statement.Dictionary.Update(kind.View, key, changes);
            }};
}

// Makes a procedure that removes an object with its parts. Only the first parameter is read, so
// FORCE is accepted without effect.
TProcedure Drops(std::string_view procedure, std::string_view parameters, const TKind& kind)
{
    return {procedure, parameters, [&kind, first = Split(parameters, ' ').front()](TInvocation& call) {
                const TFields key = ExistingKey(call, kind, first);
                // The parts are deleted with the key of the object itself, so their views need the
                // same key columns.
                for (const std::string& view : kind.Parts)
                    call.Statement.Dictionary.Delete(view, key);
                call.Statement.Dictionary.Delete(kind.View, key);
                // The owner and name are taken from the key, and have to match those given to
                // CreateObject.
                if (!kind.ObjectType.empty())
                    DropObject(call.Statement, {kind.Owned ? key.Text("OWNER") : "SYS", key.Text(kind.NameColumn)},
                               kind.ObjectType);
            }};
}

// ENABLE, DISABLE and SET_ATTRIBUTE give a name without saying what it is, so the scheduler's
// kinds are searched.
void SetAttribute(const TInvocation& call, const std::string& column, const TValue& value)
{
    TDictionary& dictionary = call.Statement.Dictionary;
    // The first match ends the search, so the order decides between equal names: a job comes
    // before a program.
    for (const TKind* kind : {&Job, &Program, &Schedule, &Chain, &JobClass, &Window, &WindowGroup}) {
        if (const TFields key = KeyOf(*kind, call.NameIn("NAME")); dictionary.Has(kind->View, key))
            return dictionary.Update(kind->View, key, {{column, value}});
    }
    throw EServerError(Ora::NoSuchObject, {call.Text("NAME")});
}

// Serves SET_ATTRIBUTE and also SET_ATTRIBUTE_NULL, whose parameter list has no VALUE.
void SetNamedAttribute(TInvocation& call)
{
    // The attribute may be written in any case: repeat_interval leads to the column
    // REPEAT_INTERVAL.
    const std::string column = Upper(call.Text("ATTRIBUTE"));
    if (!IsPackageConstant(column))
        SetAttribute(call, column, ValueOf(call, "VALUE", column));
    else if (const std::string words = ConstantWords(call, "VALUE", column); !words.empty())
        SetAttribute(call, column, words);
}

// Not built with Creates, because the key is drawn here and returned to the caller instead of
// being read from an argument.
void SubmitJob(TInvocation& call)
{
    const std::int64_t number = call.Statement.Dictionary.NextNumber();
    const std::string& user = call.Statement.Session.User;
    call.Statement.Dictionary.Insert(
        OldJob.View, FieldsOf(call, {"JOB", "WHAT", "NEXT_DATE", "INTERVAL"}, OldJob.View)
                         .With({{"JOB", number}, {"LOG_USER", user}, {"PRIV_USER", user}, {"SCHEMA_USER", user}}));
    call.Out("JOB", number, DataType::Number);
}

// The word is stored with its blanks, which pad YES and NO to the same width of seven characters.
void SwitchQueue(TInvocation& call, const std::string& word)
{
    for (const std::string side : {"ENQUEUE", "DEQUEUE"}) {
        // An omitted side counts as true, and false means that the side is left alone. STOP_QUEUE
        // with ENQUEUE true and DEQUEUE false therefore changes just ENQUEUE_ENABLED.
        if (!call.Has(side) || call.In(side).ToInteger())
            call.Statement.Dictionary.Update(Queue.View, ExistingKey(call, Queue, "QUEUE_NAME"),
                                             {{side + "_ENABLED", word}});
    }
}

// The plan has to exist, otherwise this throws; whether it has such a directive is not checked
// here.
TFields DirectiveKey(const TInvocation& call)
{
    return ExistingKey(call, Plan, "PLAN").With({{"GROUP_OR_SUBPLAN", call.Text("GROUP_OR_SUBPLAN")}});
}

// Creating and updating take the same list, with NEW_ before each name when updating. The first
// two names identify the directive and so have no prefix.
std::string DirectiveParameters(const std::string& prefix)
{
    std::string parameters = "PLAN GROUP_OR_SUBPLAN";
    for (const std::string& name :
         Split("COMMENT CPU_P1 CPU_P2 CPU_P3 CPU_P4 CPU_P5 CPU_P6 CPU_P7 CPU_P8 ACTIVE_SESS_POOL_P1 "
               "QUEUEING_P1 PARALLEL_DEGREE_LIMIT_P1 SWITCH_GROUP SWITCH_TIME SWITCH_ESTIMATE "
               "MAX_EST_EXEC_TIME UNDO_POOL",
               ' '))
        parameters += " " + prefix + name;
    return parameters;
}

/// A directive to a plan is of the type PLAN; one to a consumer group keeps the view's default.
void CreateDirective(TInvocation& call)
{
    TDictionary& dictionary = call.Statement.Dictionary;
    const std::string& view = Plan.Parts[0];
    // PLAN is the first parameter and is left out by FieldsOf, so it comes from the key.
    // GROUP_OR_SUBPLAN is second and arrives as an ordinary field.
    TFields fields = FieldsOf(call, Split(DirectiveParameters(""), ' '), view).With(ExistingKey(call, Plan, "PLAN"));
    // The target is taken as a subplan when a plan of that name exists.
    if (dictionary.Has(Plan.View, KeyOf(Plan, call.NameIn("GROUP_OR_SUBPLAN"))))
        fields.Set("TYPE", "PLAN");
    dictionary.Insert(view, fields);
}

void UpdateDirective(TInvocation& call)
{
    TFields changes;
    // In an update, -1 clears a value: NEW_CPU_P1 of -1 sets CPU_P1 to null, while an omitted
    // NEW_CPU_P1 leaves it as it is. Comparing the text works for numbers and strings alike.
    for (const auto& [column, value] : FieldsOf(call, Split(DirectiveParameters("NEW_"), ' '), Plan.Parts[0]))
        changes.Set(column, value.ToString() == "-1" ? TValue() : value);
    call.Statement.Dictionary.Update(Plan.Parts[0], DirectiveKey(call), changes);
}

const std::string SwitchRights = "DBA_RSRC_CONSUMER_GROUP_PRIVS";

// The key of one grant. The name of the grantee's parameter is passed in because it differs
// between the procedures: USER, GRANTEE_NAME or REVOKEE_NAME.
TFields SwitchRight(const TInvocation& call, const std::string& grantee)
{
    return {{"GRANTEE", call.NameIn(grantee).Name}, {"GRANTED_GROUP", call.NameIn("CONSUMER_GROUP").Name}};
}

void SetInitialGroup(TInvocation& call)
{
    // The order matters. First every row of the user is set to NO, then the chosen one to YES, so
    // that at most one group is the initial one; the other way round none would be left.
    call.Statement.Dictionary.Update(SwitchRights, {{"GRANTEE", call.NameIn("USER").Name}}, {{"INITIAL_GROUP", "NO"}});
    call.Statement.Dictionary.Update(SwitchRights, SwitchRight(call, "USER"), {{"INITIAL_GROUP", "YES"}});
}

// For the pending area, which is not modeled: the plan procedures write to the dictionary at once,
// so there is nothing to clear, create or submit.
void Nothing(TInvocation&) {}

/// Event 10046 is the SQL trace, which V$SESSION shows; other events change nothing that can be read.
void SetEvent(TInvocation& call)
{
    const TFields key{{"SID", call.In("SI", DataType::Number)}, {"SERIAL#", call.In("SE", DataType::Number)}};
    // Checked before the event number, so an unknown session is an error for other events as well.
    if (!call.Statement.Dictionary.Has("V$SESSION", key))
        throw EServerError(Ora::NoSuchSession);
    // Any level above 0 turns the trace on: 12 shows ENABLED, 0 shows DISABLED.
    if (call.In("EV", DataType::Number).ToInteger() == 10046)
        call.Statement.Dictionary.Update(
            "V$SESSION", key,
            {{"SQL_TRACE", call.In("LE", DataType::Number).ToInteger() > 0 ? "ENABLED" : "DISABLED"}});
}

// An entry has the full name, the parameter names separated by blanks, and the action. In those
// built by the helpers above, the first parameter has to be the one that identifies the object.
const TProcedure procedures[] = {
    {"DBMS_SYSTEM.SET_EV", "SI SE EV LE NM", SetEvent},
    Creates("DBMS_SCHEDULER.CREATE_SCHEDULE", "SCHEDULE_NAME START_DATE REPEAT_INTERVAL END_DATE COMMENTS", Schedule),
    Creates("DBMS_SCHEDULER.CREATE_PROGRAM",
            "PROGRAM_NAME PROGRAM_TYPE PROGRAM_ACTION NUMBER_OF_ARGUMENTS ENABLED COMMENTS", Program),
    Creates("DBMS_SCHEDULER.CREATE_CHAIN", "CHAIN_NAME RULE_SET_NAME EVALUATION_INTERVAL COMMENTS", Chain),
    Creates("DBMS_SCHEDULER.CREATE_JOB",
            "JOB_NAME JOB_TYPE JOB_ACTION NUMBER_OF_ARGUMENTS START_DATE REPEAT_INTERVAL END_DATE JOB_CLASS "
            "ENABLED AUTO_DROP COMMENTS PROGRAM_NAME SCHEDULE_NAME EVENT_CONDITION QUEUE_SPEC",
            Job),
    Creates("DBMS_SCHEDULER.CREATE_JOB_CLASS",
            "JOB_CLASS_NAME RESOURCE_CONSUMER_GROUP SERVICE LOGGING_LEVEL LOG_HISTORY COMMENTS", JobClass),
    Creates("DBMS_SCHEDULER.CREATE_WINDOW",
            "WINDOW_NAME RESOURCE_PLAN START_DATE REPEAT_INTERVAL END_DATE DURATION WINDOW_PRIORITY COMMENTS "
            "SCHEDULE_NAME",
            Window),
    Creates("DBMS_SCHEDULER.CREATE_WINDOW_GROUP", "GROUP_NAME WINDOW_LIST COMMENTS", WindowGroup),
    AddsPart("DBMS_SCHEDULER.DEFINE_PROGRAM_ARGUMENT",
             "PROGRAM_NAME ARGUMENT_POSITION ARGUMENT_NAME ARGUMENT_TYPE DEFAULT_VALUE", Program),
    AddsPart("DBMS_SCHEDULER.SET_JOB_ARGUMENT_VALUE", "JOB_NAME ARGUMENT_NAME ARGUMENT_VALUE", Job),
    AddsPart("DBMS_SCHEDULER.DEFINE_CHAIN_RULE", "CHAIN_NAME CONDITION ACTION RULE_NAME COMMENTS", Chain),
    AddsPart("DBMS_SCHEDULER.DEFINE_CHAIN_STEP", "CHAIN_NAME STEP_NAME PROGRAM_NAME", Chain, 1),
    AddsPart("DBMS_SCHEDULER.DEFINE_CHAIN_EVENT_STEP",
             "CHAIN_NAME STEP_NAME EVENT_SCHEDULE_NAME EVENT_CONDITION QUEUE_SPEC", Chain, 1),
    {"DBMS_SCHEDULER.ALTER_CHAIN", "CHAIN_NAME STEP_NAME ATTRIBUTE VALUE",
     [](TInvocation& call) {
         // The attribute names the column of the step's row. Passing ENABLED to ValueOf just
         // selects the conversion to TRUE or FALSE, since a step's attributes are flags.
         call.Statement.Dictionary.Update(
             Chain.Parts[1], ExistingKey(call, Chain, "CHAIN_NAME").With({{"STEP_NAME", call.Text("STEP_NAME")}}),
             {{call.Text("ATTRIBUTE"), ValueOf(call, "VALUE", "ENABLED")}});
     }},
    {"DBMS_SCHEDULER.ADD_WINDOW_GROUP_MEMBER", "GROUP_NAME WINDOW_LIST",
     [](TInvocation& call) {
         // A membership row is the two keys joined, so both the group and the window must exist.
         // WINDOW_LIST is read as the name of one window.
         call.Statement.Dictionary.Insert(
             Window.Parts[0],
             ExistingKey(call, WindowGroup, "GROUP_NAME").With(ExistingKey(call, Window, "WINDOW_LIST")));
     }},
    {"DBMS_SCHEDULER.ENABLE", "NAME", [](TInvocation& call) { SetAttribute(call, "ENABLED", "TRUE"); }},
    {"DBMS_SCHEDULER.DISABLE", "NAME FORCE", [](TInvocation& call) { SetAttribute(call, "ENABLED", "FALSE"); }},
    {"DBMS_SCHEDULER.SET_ATTRIBUTE", "NAME ATTRIBUTE VALUE", SetNamedAttribute},
    {"DBMS_SCHEDULER.SET_ATTRIBUTE_NULL", "NAME ATTRIBUTE", SetNamedAttribute},
    {"DBMS_SCHEDULER.OPEN_WINDOW", "WINDOW_NAME DURATION FORCE",
     [](TInvocation& call) {
         // Not built with Updates, which would store the DURATION argument over the window's own
         // duration.
         call.Statement.Dictionary.Update(Window.View, ExistingKey(call, Window, "WINDOW_NAME"), {{"ACTIVE", "TRUE"}});
     }},
    Updates("DBMS_SCHEDULER.CLOSE_WINDOW", "WINDOW_NAME", Window, {{"ACTIVE", "FALSE"}}),
    Drops("DBMS_SCHEDULER.DROP_SCHEDULE", "SCHEDULE_NAME FORCE", Schedule),
    Drops("DBMS_SCHEDULER.DROP_PROGRAM", "PROGRAM_NAME FORCE", Program),
    Drops("DBMS_SCHEDULER.DROP_CHAIN", "CHAIN_NAME FORCE", Chain),
    Drops("DBMS_SCHEDULER.DROP_JOB", "JOB_NAME FORCE", Job),
    Drops("DBMS_SCHEDULER.DROP_JOB_CLASS", "JOB_CLASS_NAME FORCE", JobClass),
    Drops("DBMS_SCHEDULER.DROP_WINDOW", "WINDOW_NAME FORCE", Window),
    Drops("DBMS_SCHEDULER.DROP_WINDOW_GROUP", "GROUP_NAME FORCE", WindowGroup),

    {"DBMS_JOB.SUBMIT", "JOB WHAT NEXT_DATE INTERVAL NO_PARSE", SubmitJob},
    Updates("DBMS_JOB.CHANGE", "JOB WHAT NEXT_DATE INTERVAL", OldJob),
    Updates("DBMS_JOB.RUN", "JOB FORCE", OldJob, {{"BROKEN", "N"}}),
    {"DBMS_JOB.BROKEN", "JOB BROKEN NEXT_DATE",
     [](TInvocation& call) {
         // DBA_JOBS shows this flag as Y or N, so it does not go through ValueOf. NEXT_DATE is
         // accepted but not stored.
         call.Statement.Dictionary.Update(OldJob.View, ExistingKey(call, OldJob, "JOB"),
                                          {{"BROKEN", call.In("BROKEN").ToInteger() ? "Y" : "N"}});
     }},
    Drops("DBMS_JOB.REMOVE", "JOB", OldJob),

    {"DBMS_RESOURCE_MANAGER.CLEAR_PENDING_AREA", "", Nothing},
    {"DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA", "", Nothing},
    {"DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA", "", Nothing},
    Creates("DBMS_RESOURCE_MANAGER.CREATE_CONSUMER_GROUP", "CONSUMER_GROUP COMMENT", Group),
    Updates("DBMS_RESOURCE_MANAGER.UPDATE_CONSUMER_GROUP", "CONSUMER_GROUP NEW_COMMENT", Group),
    Drops("DBMS_RESOURCE_MANAGER.DELETE_CONSUMER_GROUP", "CONSUMER_GROUP", Group),
    Creates("DBMS_RESOURCE_MANAGER.CREATE_PLAN",
            "PLAN COMMENT CPU_MTH ACTIVE_SESS_POOL_MTH PARALLEL_DEGREE_LIMIT_MTH QUEUEING_MTH", Plan),
    Updates("DBMS_RESOURCE_MANAGER.UPDATE_PLAN", "PLAN NEW_COMMENT", Plan),
    Drops("DBMS_RESOURCE_MANAGER.DELETE_PLAN", "PLAN", Plan),
    {"DBMS_RESOURCE_MANAGER.CREATE_PLAN_DIRECTIVE", DirectiveParameters(""), CreateDirective},
    {"DBMS_RESOURCE_MANAGER.UPDATE_PLAN_DIRECTIVE", DirectiveParameters("NEW_"), UpdateDirective},
    {"DBMS_RESOURCE_MANAGER.DELETE_PLAN_DIRECTIVE", "PLAN GROUP_OR_SUBPLAN",
     [](TInvocation& call) { call.Statement.Dictionary.Delete(Plan.Parts[0], DirectiveKey(call)); }},
    {"DBMS_RESOURCE_MANAGER.SET_INITIAL_CONSUMER_GROUP", "USER CONSUMER_GROUP", SetInitialGroup},
    {"DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP", "GRANTEE_NAME CONSUMER_GROUP GRANT_OPTION",
     [](TInvocation& call) {
         const TFields right = SwitchRight(call, "GRANTEE_NAME");
         // An earlier grant of the same group is removed first, so that granting twice leaves one
         // row with the latest GRANT_OPTION.
         call.Statement.Dictionary.Delete(SwitchRights, right);
         call.Statement.Dictionary.Insert(
             SwitchRights, right.With({{"GRANT_OPTION", call.In("GRANT_OPTION").ToInteger() ? "YES" : "NO"}}));
     }},
    {"DBMS_RESOURCE_MANAGER_PRIVS.REVOKE_SWITCH_CONSUMER_GROUP", "REVOKEE_NAME CONSUMER_GROUP",
     [](TInvocation& call) { call.Statement.Dictionary.Delete(SwitchRights, SwitchRight(call, "REVOKEE_NAME")); }},

    Creates("DBMS_AQADM.CREATE_QUEUE",
            "QUEUE_NAME QUEUE_TABLE QUEUE_TYPE MAX_RETRIES RETRY_DELAY RETENTION_TIME COMMENT", Queue),
    Updates("DBMS_AQADM.ALTER_QUEUE", "QUEUE_NAME MAX_RETRIES RETRY_DELAY RETENTION_TIME COMMENT", Queue),
    {"DBMS_AQADM.START_QUEUE", "QUEUE_NAME ENQUEUE DEQUEUE", [](TInvocation& call) { SwitchQueue(call, "  YES  "); }},
    {"DBMS_AQADM.STOP_QUEUE", "QUEUE_NAME ENQUEUE DEQUEUE", [](TInvocation& call) { SwitchQueue(call, "  NO   "); }},
    Drops("DBMS_AQADM.DROP_QUEUE", "QUEUE_NAME", Queue),
};

} // namespace
} // namespace quillon::sandbox
