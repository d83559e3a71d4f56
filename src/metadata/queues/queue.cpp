/*
 * Loads Advanced Queuing queues and scripts them as calls of DBMS_AQADM, as SQL has no CREATE
 * statement for them. ProcessRow takes the properties of a queue from its dictionary row, and
 * AfterLoad needs the queue table named there to find the subscribers. The script class then works
 * from these properties: it writes a complete creation, a drop, or just the calls for what has
 * changed.
 */
#include "metadata/queues/queue.h"

#include "metadata/core/commented_script.h"
#include "metadata/core/plsql_call.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraQueues>();

// The number that DBMS_AQADM takes for an unlimited retention time.
constexpr int RetainForEver = -1;

class TOraQueueScript : public TOraCommentedScript<TOraQueue> {
public:
    using TOraCommentedScript::TOraCommentedScript;

protected:
    void GenerateCreate() override
    {
        const TOraQueueProperties& queue = Properties();
        QString options;
        // Names are padded to 14, the length of RETENTION_TIME, so that the arrows line up. The
        // queue type is a constant of the package and goes unquoted: EXCEPTION_QUEUE becomes
        // SYS.DBMS_AQADM.EXCEPTION_QUEUE.
        for (const auto& [name, value] : TNamedArguments{
                 {"QUEUE_NAME", QueueName()},
                 {"QUEUE_TABLE", QuoteStringLiteral(QuoteQualifiedName(queue.QueueTable, Item().NameSpace()))},
                 {"QUEUE_TYPE", "SYS.DBMS_AQADM." + *queue.QueueType},
                 {"MAX_RETRIES", QString::number(queue.MaxRetries)},
                 {"RETRY_DELAY", QString::number(queue.RetryDelay)},
                 {"RETENTION_TIME", QString::number(queue.RetentionTime)},
                 {"COMMENT", QuoteStringLiteral(Item().GetComment())}})
            AppendWideWithSeparator(options, "    " + name.leftJustified(OptionWidth) + "  =>   " + value, ",\r\n");
        Line("begin\r\n  SYS.DBMS_AQADM.CREATE_QUEUE(\r\n" + options + "\r\n  );\r\nend;\r\n/");
        // Subscribers go in before the queue is started, so the first message enqueued already
        // finds its recipients.
        for (const TOraSubscriber& subscriber : *queue.Subscribers)
            WriteSubscriber("ADD", subscriber);
        // No start is written for an exception queue, on which the server allows no enqueue.
        if (queue.QueueType != u"EXCEPTION_QUEUE")
            WriteSides("START_QUEUE", queue.EnqueueEnabled, queue.DequeueEnabled);
    }

    void WriteChanges() override
    {
        const TOraQueueProperties& queue = Properties();
        TNamedArguments options;
        // The pairs point to the properties instead of holding their numbers, because IsChanged is
        // asked of the property itself.
        for (const auto& [name, number] : {std::pair("MAX_RETRIES", &queue.MaxRetries),
                                           {"RETENTION_TIME", &queue.RetentionTime},
                                           {"RETRY_DELAY", &queue.RetryDelay}}) {
            if (number->IsChanged())
                options.emplaceBack(name, QString::number(*number));
        }
        if (!options.isEmpty())
            Line(Block(Call("ALTER_QUEUE", options)));
        if (queue.EnqueueEnabled.IsChanged() || queue.DequeueEnabled.IsChanged()) {
            // In STOP_QUEUE a true means that the side is to stop, hence the negation. Switching
            // enqueue off while dequeue stays on gives STOP_QUEUE with ENQUEUE true and DEQUEUE
            // false, then START_QUEUE with the two reversed.
            WriteSides("STOP_QUEUE", !queue.EnqueueEnabled, !queue.DequeueEnabled);
            WriteSides("START_QUEUE", queue.EnqueueEnabled, queue.DequeueEnabled);
        }
        WriteSubscriberChanges();
        // The comment comes last, set off by an empty line only when other calls stand above it.
        if (IsCommentChanged() && !GetLines().isEmpty())
            Line();
        if (IsCommentChanged())
            Line("begin\r\n  SYS.DBMS_AQADM.ALTER_QUEUE(\r\n    QUEUE_NAME => " + QueueName() + ",\r\n    COMMENT => "
                 + QuoteStringLiteral(Item().GetComment()) + "\r\n  );\r\nend;\r\n/");
    }

    void GenerateDrop() override
    {
        // The server drops a queue only after it has been stopped; STOP_QUEUE with just the name
        // stops both sides.
        Line("begin\r\n  SYS.DBMS_AQADM.STOP_QUEUE(\r\n    QUEUE_NAME   =>   %s);\r\n  SYS.DBMS_AQADM.DROP_QUEUE(\r\n"
             "    QUEUE_NAME   =>   %s);\r\n  end;\r\n/",
             QueueName(), QueueName());
    }
    bool SeparateStatements() const override { return false; }

private:
    /// The width of the names in the creation, option and subscriber calls.
    static constexpr qsizetype OptionWidth = 14;

    /// A block of the calls, ending with its slash.
    static QString Block(const QString& calls) { return "begin\r\n" + calls + "end;\r\n/"; }

    QString QueueName() const { return QuoteStringLiteral(GetScriptQualifiedName()); }

    QString Call(const QString& procedure, const TNamedArguments& arguments, const QString& package = "SYS.") const
    {
        return PackageCall(package + "DBMS_AQADM." + procedure,
                           TNamedArguments{{"QUEUE_NAME", QueueName()}} + arguments, OptionWidth);
    }

    void WriteSides(const QString& procedure, bool enqueue, bool dequeue)
    {
        // The server refuses a call for neither side.
        if (enqueue || dequeue)
            Line("begin\r\n  SYS.DBMS_AQADM.%s(\r\n    QUEUE_NAME => %s,\r\n    ENQUEUE => %s,\r\n    DEQUEUE => %s\r\n"
                 "  );\r\nend;\r\n/",
                 procedure, QueueName(), BooleanLiteral(enqueue), BooleanLiteral(dequeue));
    }

    void WriteSubscriberChanges()
    {
        // Old and new entries are matched by name. Renaming S1 to S2 therefore gives ADD for S2
        // and then REMOVE for S1, while a new rule under the same name gives a single ALTER.
        const Property<TOraSubscribers>& subscribers = Properties().Subscribers;
        for (const TOraSubscriber& subscriber : *subscribers) {
            const TOraSubscriber* before = FindSubscriber(subscribers.Original(), subscriber.Name);
            if (!before || *before != subscriber)
                WriteSubscriber(before ? "ALTER" : "ADD", subscriber);
        }
        for (const TOraSubscriber& subscriber : subscribers.Original()) {
            if (!FindSubscriber(subscribers, subscriber.Name))
                WriteSubscriber("REMOVE", subscriber);
        }
    }

    void WriteSubscriber(const QString& verb, const TOraSubscriber& subscriber)
    {
        TNamedArguments arguments{{"SUBSCRIBER", "aSubscriber"}};
        // REMOVE_SUBSCRIBER has no parameters for a rule or a transformation.
        if (verb != u"REMOVE")
            arguments += TNamedArguments{{"RULE", QuoteStringLiteral(subscriber.Rule)},
                                         {"TRANSFORMATION", QuoteStringLiteral(subscriber.Transformation)}};
        // This declaration and the block after it form one PL/SQL block, so nothing may be written
        // between them.
        Line("declare\r\n  aSubscriber sys.aq$_agent;");
        Line(Block(FormatSQL("  aSubscriber := sys.aq$_agent('%s',\r\n    '%s',\r\n    %d);\r\n", subscriber.Name,
                             subscriber.Address, subscriber.Protocol)
                   + Call(verb + "_SUBSCRIBER", arguments, {})));
    }
};

} // namespace

// The result points into the list, so it must not be used after the list has changed or gone.
const TOraSubscriber* FindSubscriber(const TOraSubscribers& subscribers, const QString& name)
{
    const auto found = std::find_if(subscribers.begin(), subscribers.end(),
                                    [&](const TOraSubscriber& one) { return SameText(one.Name, name); });
    return found == subscribers.end() ? nullptr : &*found;
}

TPropertySets TOraQueueProperties::GetPropertySetSQL() const
{
    // The two arguments fill the quoted places; the one before _queues is left to DictionarySQL.
    return {{DictionarySQL("select * from sys.%s_queues WHERE OWNER = '%s' AND NAME = '%s'", ItemOwner(), ItemName())}};
}

TPropertySets TOraQueueProperties::GetBulkPropertySetSQL() const
{
    // A queue that may have subscribers is left to a single load, or its definition would lack them.
    return {{.SQL = DictionarySQL("select Q.* from sys.%s_queues Q, sys.%s_queue_tables T where T.OWNER = Q.OWNER "
                                  "and T.QUEUE_TABLE = Q.QUEUE_TABLE and T.RECIPIENTS <> 'MULTIPLE' %s",
                                  SchemaFilter("and Q.OWNER IN (%s)")),
             .Name = "NAME"}};
}

void TOraQueueProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    GetItem().SetComment(row["USER_COMMENT"]);
    // RETENTION can hold the word FOREVER instead of a number. This must follow ReadProperties,
    // which would otherwise overwrite the value set here.
    if (row["RETENTION"].trimmed() == u"FOREVER")
        RetentionTime = RetainForEver;
}

bool TOraQueueProperties::ProbeSubscriberTable(const QString& table) const
{
    try {
        // The count itself is not used: any Oracle error, from a missing table or a missing
        // privilege alike, means that no subscribers can be read.
        GetDatabase().QueryText("select count(*) from " + table);
        return true;
    } catch (const EOracleError&) {
        return false;
    }
}

void TOraQueueProperties::AfterLoad()
{
    // For a queue table QT the name is AQ$_QT_S, a table that exists only where several consumers
    // are allowed. Without it, Subscribers is left untouched.
    const QString table = QuoteQualifiedName("AQ$_" + *QueueTable + "_S", ItemOwner());
    HasSubscriberTable = ProbeSubscriberTable(table);
    if (!HasSubscriberTable)
        return;
    TOraSubscribers subscribers;
    // The outer join keeps a subscriber that has no rule; its condition is then null.
    GetDatabase().ForEachRow(
        DictionarySQL("select NAME, ADDRESS, PROTOCOL, TRANS_NAME, dbms_lob.substr(rule_condition) rule_condition "
                      "from %s aaq, %s_RULES ar where queue_name = '%s' and name is not null "
                      "and rule_owner(+) ='%s' and aaq.rule_name = ar.rule_name(+)",
                      table, ItemName(), ItemOwner()),
        [&](const TOraRow& row) {
            subscribers += TOraSubscriber{row["NAME"], row["ADDRESS"], static_cast<int>(row.Integer("PROTOCOL")),
                                          row["TRANS_NAME"], row["RULE_CONDITION"]};
        });
    Subscribers = subscribers;
}

std::unique_ptr<TOraScriptGeneratorBase> TOraQueue::CreateScriptGenerator()
{
    return std::make_unique<TOraQueueScript>(*this);
}

TOraListQuery TOraQueues::BuildLoadSQL() const
{
    // The user's own queues come first and recycle bin entries are left out; the doubled percent
    // sign becomes the single wildcard of LIKE.
    return {DictionarySQL("select OBJECT_ID, object_name, owner, status from sys.%s_objects o "
                          "where object_type = 'QUEUE' and object_name not like 'BIN$%%' %s "
                          "order by decode(owner, user, 0, 1), owner, object_name",
                          SchemaFilter("AND O.OWNER IN (%s) "))};
}

} // namespace quillon
