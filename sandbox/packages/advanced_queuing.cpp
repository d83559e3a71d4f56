// DBMS_AQADM for queue tables and the subscribers of queues. A queue table is a table of its own name, and one of
// several consumers has a subscriber table AQ$_<table>_S beside it, whose rules are rows of DBA_RULES.

#include "sandbox/engine/procedure.h"
#include "sandbox/functions/agent.h"
#include "sandbox/values/text.h"

namespace quillon::sandbox {
namespace {

// Queues is only looked up here, while QueueTables and Rules are also written.
const std::string QueueTables = "DBA_QUEUE_TABLES";
const std::string Queues = "DBA_QUEUES";
const std::string Rules = "DBA_RULES";

/// A literal of SQL, for the statements that these procedures run.
std::string Literal(const std::string& text)
{
    // Quotes inside the text are doubled, so that it stays one literal: O'Neil becomes 'O''Neil'.
    std::string literal = "'";
    for (const char c : text)
        literal += c == '\'' ? std::string("''") : std::string(1, c);
    return literal + "'";
}

std::string SubscriberTable(const TObjectName& queueTable)
{
    // The prefix and suffix join the name before the path is quoted, so APP.ORDERS gives the parts
    // APP and AQ$_ORDERS_S. Creating, dropping and changing the subscriber table must all take its
    // name from here to reach the same table.
    return QuotedPath({queueTable.Owner, "AQ$_" + queueTable.Name + "_S"});
}

bool IsTrue(const TInvocation& call, const std::string& parameter)
{
    // An argument that was not passed counts as false, and Has must come first so that In is asked
    // only for one that was. Whatever integer is not zero is true, which lets the number
    // MESSAGE_GROUPING be tested in the same way.
    return call.Has(parameter) && call.In(parameter).ToInteger() != 0;
}

void CreateQueueTable(TInvocation& call)
{
    const TObjectName table = call.NameIn("QUEUE_TABLE");
    // Owner and name identify the queue table here, and the same two fields begin the row that is
    // inserted at the end.
    const TFields key{{"OWNER", table.Owner}, {"QUEUE_TABLE", table.Name}};
    if (call.Statement.Dictionary.Has(QueueTables, key))
        throw EServerError(Ora::NameInUse);
    // Upper case makes "raw" equal to RAW below. Another text is taken as the name of an object
    // type: app.order_t gives TYPE OBJECT and OBJECT_TYPE APP.ORDER_T.
    const std::string payload = Upper(call.Text("QUEUE_PAYLOAD_TYPE"));
    const bool multiple = IsTrue(call, "MULTIPLE_CONSUMERS");
    call.Statement.Session.Run("CREATE TABLE " + QuotedPath({table.Owner, table.Name})
                               + " (MSGID RAW(16), USER_DATA BLOB)");
    // The subscriber table is made only for several consumers. RECIPIENTS records the same choice,
    // and DropQueueTable reads it to know whether there is a second table to drop.
    if (multiple)
        call.Statement.Session.Run("CREATE TABLE " + SubscriberTable(table)
                                   + " (QUEUE_NAME VARCHAR2(30), NAME VARCHAR2(30), ADDRESS VARCHAR2(1024), "
                                     "PROTOCOL NUMBER, RULE_NAME VARCHAR2(30), TRANS_NAME VARCHAR2(65))");
    TFields row = key.With({{"TYPE", payload == "RAW" ? "RAW" : "OBJECT"},
                            {"RECIPIENTS", multiple ? "MULTIPLE" : "SINGLE"},
                            {"MESSAGE_GROUPING", IsTrue(call, "MESSAGE_GROUPING") ? "TRANSACTIONAL" : "NONE"}});
    if (payload != "RAW")
        row.Set("OBJECT_TYPE", payload);
    // Each pair is a parameter and the column that keeps it. The first one spells out its type
    // because the element type of the list is deduced from it; the plain braces of the others
    // could not give one.
    for (const auto& [parameter, column] : {std::pair<std::string, std::string>("SORT_LIST", "SORT_ORDER"),
                                            {"COMPATIBLE", "COMPATIBLE"},
                                            {"COMMENT", "USER_COMMENT"},
                                            {"PRIMARY_INSTANCE", "PRIMARY_INSTANCE"},
                                            {"SECONDARY_INSTANCE", "SECONDARY_INSTANCE"}}) {
        // An empty text is treated like an argument that was not passed, and the column stays out
        // of the row.
        if (call.Has(parameter) && !call.Text(parameter).empty())
            row.Set(column, call.Text(parameter));
    }
    // Unlike MESSAGE_GROUPING, which becomes NONE when it is not passed, SECURE has no default
    // here and is set only on request.
    if (call.Has("SECURE"))
        row.Set("SECURE", IsTrue(call, "SECURE") ? "YES" : "NO");
    // The row comes last, so a CREATE TABLE that throws leaves no queue table in the dictionary.
    call.Statement.Dictionary.Insert(QueueTables, call.Statement.Dictionary.KnownTo(QueueTables, row));
}

void DropQueueTable(TInvocation& call)
{
    const TObjectName table = call.NameIn("QUEUE_TABLE");
    const TFields key{{"OWNER", table.Owner}, {"QUEUE_TABLE", table.Name}};
    // The row itself is needed, not just its existence, since RECIPIENTS is read from it after the
    // queues are dropped.
    const std::optional<TFields> found = call.Statement.Dictionary.Find(QueueTables, key);
    if (!found)
        throw EServerError(Ora::NoSuchObject, {call.Text("QUEUE_TABLE")});
    // The key also fits DBA_QUEUES, whose rows name their queue table in the same two columns. The
    // result is a list of its own, so dropping queues in the loop below does not disturb the
    // iteration.
    const std::vector<TFields> queues = call.Statement.Dictionary.Select(Queues, key);
    // A queue table that still holds queues is refused unless FORCE is true; the check comes
    // before anything is dropped.
    if (!queues.empty() && !IsTrue(call, "FORCE"))
        throw EServerError(Ora::NameInUse);
    // Each queue goes through the package's own call, with owner and name as one literal such as
    // 'APP.ORDERS_Q'.
    for (const TFields& queue : queues)
        call.Statement.Session.Run("BEGIN SYS.DBMS_AQADM.DROP_QUEUE(" + Literal(table.Owner + "." + queue.Text("NAME"))
                                   + "); END;");
    if (found->Text("RECIPIENTS") == "MULTIPLE")
        call.Statement.Session.Run("DROP TABLE " + SubscriberTable(table));
    call.Statement.Session.Run("DROP TABLE " + QuotedPath({table.Owner, table.Name}));
}

void AlterQueueTable(TInvocation& call)
{
    const TObjectName table = call.NameIn("QUEUE_TABLE");
    const TFields key{{"OWNER", table.Owner}, {"QUEUE_TABLE", table.Name}};
    if (!call.Statement.Dictionary.Has(QueueTables, key))
        throw EServerError(Ora::NoSuchObject, {call.Text("QUEUE_TABLE")});
    // The changes are gathered first, so that a call passing none of the three arguments leaves
    // the row untouched.
    TFields changes;
    for (const auto& [parameter, column] : {std::pair<std::string, std::string>("COMMENT", "USER_COMMENT"),
                                            {"PRIMARY_INSTANCE", "PRIMARY_INSTANCE"},
                                            {"SECONDARY_INSTANCE", "SECONDARY_INSTANCE"}}) {
        // An empty text is written too, unlike in CreateQueueTable, so an existing comment can be
        // replaced by an empty one.
        if (call.Has(parameter))
            changes.Set(column, call.Text(parameter));
    }
    if (!changes.empty())
        call.Statement.Dictionary.Update(QueueTables, key, changes);
}

/// The queue, the table that it is in, and the subscriber's parts.
struct TSubscription {
    TObjectName Queue;
    TObjectName Table;
    TAgentParts Agent;
    // Queue ORDERS_Q and agent BILLING give ORDERS_Q$BILLING. The agent's address is not part of
    // it, so there is one rule for a queue and a subscriber name.
    std::string RuleName() const { return Queue.Name + "$" + Agent.Name; }
};

TSubscription SubscriptionOf(const TInvocation& call)
{
    // The table stays empty until the queue's row tells which one it is.
    TSubscription subscription{call.NameIn("QUEUE_NAME"), {}, SplitAgent(call.Text("SUBSCRIBER"))};
    const std::optional<TFields> queue = call.Statement.Dictionary.Find(
        Queues, {{"OWNER", subscription.Queue.Owner}, {"NAME", subscription.Queue.Name}});
    if (!queue)
        throw EServerError(Ora::NoSuchObject, {call.Text("QUEUE_NAME")});
    // A queue and its table have the same owner, so only the table's name is read from the row.
    subscription.Table = {subscription.Queue.Owner, queue->Text("QUEUE_TABLE")};
    // The name is put in upper case once, here, so that the inserted row, the conditions and the
    // rule name agree whatever case the caller wrote.
    subscription.Agent.Name = Upper(subscription.Agent.Name);
    return subscription;
}

std::string SubscriberCondition(const TSubscription& subscription)
{
    // The queue's name is needed because queues of one table share its subscriber table. The
    // leading space lets the condition be appended directly to a statement.
    return " WHERE QUEUE_NAME = " + Literal(subscription.Queue.Name)
           + " AND NAME = " + Literal(subscription.Agent.Name);
}

void WriteRule(const TInvocation& call, const TSubscription& subscription)
{
    const TFields key{{"RULE_OWNER", subscription.Queue.Owner}, {"RULE_NAME", subscription.RuleName()}};
    // Deleting first makes this serve both adding and altering: an old rule is replaced, and an
    // empty RULE leaves the subscriber without one.
    call.Statement.Dictionary.Delete(Rules, key);
    if (const std::string rule = call.Text("RULE"); !rule.empty())
        call.Statement.Dictionary.Insert(Rules, key.With({{"RULE_CONDITION", rule}}));
}

void AddSubscriber(TInvocation& call)
{
    const TSubscription subscription = SubscriptionOf(call);
    // The protocol is passed as a text literal into a NUMBER column, so the insert converts it.
    // RULE_NAME is filled even when no rule is given. The rule is written after the insert, so an
    // insert that throws leaves the rules as they were.
    call.Statement.Session.Run("INSERT INTO " + SubscriberTable(subscription.Table)
                               + " (QUEUE_NAME, NAME, ADDRESS, PROTOCOL, RULE_NAME, TRANS_NAME) VALUES ("
                               + Literal(subscription.Queue.Name) + ", " + Literal(subscription.Agent.Name) + ", "
                               + Literal(subscription.Agent.Address) + ", " + Literal(subscription.Agent.Protocol)
                               + ", " + Literal(subscription.RuleName()) + ", " + Literal(call.Text("TRANSFORMATION"))
                               + ")");
    WriteRule(call, subscription);
}

void AlterSubscriber(TInvocation& call)
{
    const TSubscription subscription = SubscriptionOf(call);
    // Only the transformation changes in the table; the rule is replaced in the dictionary below.
    call.Statement.Session.Run("UPDATE " + SubscriberTable(subscription.Table) + " SET TRANS_NAME = "
                               + Literal(call.Text("TRANSFORMATION")) + SubscriberCondition(subscription));
    WriteRule(call, subscription);
}

void RemoveSubscriber(TInvocation& call)
{
    const TSubscription subscription = SubscriptionOf(call);
    call.Statement.Session.Run("DELETE FROM " + SubscriberTable(subscription.Table)
                               + SubscriberCondition(subscription));
    // The rule is a dictionary row and does not go with the subscriber's row, so it is deleted by
    // the same derived name that WriteRule used.
    call.Statement.Dictionary.Delete(
        Rules, {{"RULE_OWNER", subscription.Queue.Owner}, {"RULE_NAME", subscription.RuleName()}});
}

// The second member lists the argument names, which must match the names that the functions ask
// for.
const TProcedure procedures[] = {
    {"DBMS_AQADM.CREATE_QUEUE_TABLE",
     "QUEUE_TABLE QUEUE_PAYLOAD_TYPE STORAGE_CLAUSE SORT_LIST MULTIPLE_CONSUMERS MESSAGE_GROUPING COMMENT "
     "AUTO_COMMIT PRIMARY_INSTANCE SECONDARY_INSTANCE COMPATIBLE NON_REPUDIATION SECURE",
     CreateQueueTable},
    {"DBMS_AQADM.DROP_QUEUE_TABLE", "QUEUE_TABLE FORCE AUTO_COMMIT", DropQueueTable},
    {"DBMS_AQADM.ALTER_QUEUE_TABLE", "QUEUE_TABLE COMMENT PRIMARY_INSTANCE SECONDARY_INSTANCE", AlterQueueTable},
    {"DBMS_AQADM.ADD_SUBSCRIBER", "QUEUE_NAME SUBSCRIBER RULE TRANSFORMATION QUEUE_TO_QUEUE DELIVERY_MODE",
     AddSubscriber},
    {"DBMS_AQADM.ALTER_SUBSCRIBER", "QUEUE_NAME SUBSCRIBER RULE TRANSFORMATION", AlterSubscriber},
    {"DBMS_AQADM.REMOVE_SUBSCRIBER", "QUEUE_NAME SUBSCRIBER", RemoveSubscriber},
};

} // namespace
} // namespace quillon::sandbox
