/*
 * Loads queue tables from the dictionary and scripts them as SYS.DBMS_AQADM calls. One query lists
 * the tables; two more fill the properties, first the queue attributes through ProcessRow, then
 * the storage of the underlying table through ReadTableStorageRow. The script generator reads
 * those same properties. It puts them all into one call on creation, and later writes only storage
 * and comment changes.
 */
#include "metadata/queues/queue_table.h"

#include "metadata/core/commented_script.h"
#include "metadata/core/ora_meta.h"
#include "metadata/core/plsql_call.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

// Runs during static initialization, so the kind is registered without an explicit call.
const TKindRegistration Registration = RegisterKind<TOraQueueTables>();

class TOraQueueTableScript : public TOraCommentedScript<TOraQueueTable> {
public:
    using TOraCommentedScript::TOraCommentedScript;

protected:
    void GenerateCreate() override
    {
        const TOraQueueTableProperties& table = Properties();
        // A raw payload is the bare word RAW; otherwise the object type's name is quoted as an
        // identifier first, and the whole then becomes a string literal.
        const QString payload =
            table.RawPayload ? "RAW" : QuoteQualifiedName(table.PayloadTypeName, table.PayloadTypeOwner);
        TNamedArguments arguments{{"QUEUE_TABLE", Name()},
                                  {"QUEUE_PAYLOAD_TYPE", QuoteStringLiteral(payload)},
                                  {"COMPATIBLE", QuoteStringLiteral(table.Compatible)}};
        const QStringList storage = StorageLines();
        // Without any storage lines the argument is left out altogether, not passed as an empty
        // string.
        if (!storage.isEmpty())
            arguments.emplaceBack("STORAGE_CLAUSE", QuoteStringLiteral(CrLf + storage.join(CrLf)));
        arguments += TNamedArguments{{"SORT_LIST", QuoteStringLiteral(table.SortList)},
                                     {"MULTIPLE_CONSUMERS", BooleanLiteral(table.MultipleConsumers)},
                                     {"MESSAGE_GROUPING", table.MessageGrouping ? "1" : "0"},
                                     {"COMMENT", QuoteStringLiteral(Item().GetComment())}};
        // Zero stands for no instance and drops the argument. An instance of 2 is written as '2',
        // in quotes.
        if (*table.PrimaryInstance > 0)
            arguments.emplaceBack("PRIMARY_INSTANCE", Format("'%d'", *table.PrimaryInstance));
        if (*table.SecondaryInstance > 0)
            arguments.emplaceBack("SECONDARY_INSTANCE", Format("'%d'", *table.SecondaryInstance));
        // SECURE is passed for any compatibility but 8.0.3, even when it is False.
        if (table.Compatible != u"8.0.3")
            arguments.emplaceBack("SECURE", BooleanLiteral(table.Secure));
        QString block = CallBlock("SYS.DBMS_AQADM.CREATE_QUEUE_TABLE", arguments);
        // With a storage clause the call closes at the indent of its arguments.
        if (!storage.isEmpty())
            block.replace("\r\n  );\r\nend;", "\r\n    );\r\nend;");
        Line(block.chopped(2));
    }

    void WriteChanges() override
    {
        // The two changes are independent: storage is altered with plain DDL on the table, the
        // comment through the package, and both may be written in one run.
        if (ShowStorageParameters())
            Properties().PhysicalAttributes.WriteClause(*this, ClauseMode::Statements,
                                                        "ALTER TABLE " + GetQualifiedName());
        if (IsCommentChanged())
            Line("begin\r\n  SYS.DBMS_AQADM.ALTER_QUEUE_TABLE(\r\n    QUEUE_TABLE => " + Name() + ",\r\n    COMMENT => "
                 + QuoteStringLiteral(Item().GetComment()) + "\r\n  );\r\nend;\r\n/");
    }

    void GenerateDrop() override
    {
        Line("begin\r\n  SYS.DBMS_AQADM.DROP_QUEUE_TABLE(\r\n    QUEUE_TABLE   =>   " + Name() + ");\r\nend;\r\n/");
    }
    bool SeparateStatements() const override { return false; }

private:
    // Already a quoted literal, so callers put it into a call without quoting it again.
    QString Name() const { return QuoteStringLiteral(GetScriptQualifiedName()); }

    QStringList StorageLines()
    {
        // The clause writers write to the generator itself; Capture turns what they write into a
        // list that GenerateCreate can embed in a literal.
        return Capture([this] {
            const Indent indent(*this, 3);
            LineIfSet("TABLESPACE %s ", QuoteQualifiedName(Properties().Tablespace));
            Properties().PhysicalAttributes.WriteClause(*this);
            Properties().ParallelParameters.WriteClause(*this);
        });
    }
};

} // namespace

TPropertySets TOraQueueTableProperties::GetPropertySetSQL() const
{
    return Sets(FormatSQL("AND Q.OWNER = '%s' AND Q.QUEUE_TABLE = '%s'", ItemOwner(), ItemName()));
}

// Both queries use the alias Q for the queue table view, so one condition fits both. It must begin
// with AND, because it is appended to an existing WHERE clause; an empty one selects every queue
// table.
TPropertySets TOraQueueTableProperties::Sets(const QString& conditions) const
{
    return {{.SQL = DictionarySQL("select * from %s_queue_tables Q where 1 = 1 %s", conditions), .Name = "QUEUE_TABLE"},
            {.SQL = DictionarySQL("SELECT T.* FROM SYS.%s_ALL_TABLES T, %s_queue_tables Q "
                                  "WHERE T.OWNER = Q.OWNER AND T.TABLE_NAME = Q.QUEUE_TABLE %s",
                                  conditions),
             .Read = &TOraQueueTableProperties::ReadTableStorageRow,
             .Need = Rows::Optional,
             .Name = "TABLE_NAME"}};
}

void TOraQueueTableProperties::ProcessRow(const TOraRow& row)
{
    // The columns named in the property declarations are read here; the rest need the conversions
    // below.
    ReadProperties(row);
    GetItem().SetComment(row["USER_COMMENT"]);
    const TNameParts type = TOraMeta::ParseQualifiedName(row["OBJECT_TYPE"]);
    PayloadTypeOwner = type.First;
    PayloadTypeName = type.Second;
    // Turns the view's text into what SORT_LIST accepts: "PRIORITY, ENQUEUE_TIME" becomes
    // "PRIORITY,ENQ_TIME".
    SortList = row["SORT_ORDER"].remove(u' ').replace("ENQUEUE_TIME", "ENQ_TIME");
    MessageGrouping = row["MESSAGE_GROUPING"] != u"NONE";
}

void TOraQueueTableProperties::ReadTableStorageRow(const TOraRow& row)
{
    Tablespace = row["TABLESPACE_NAME"];
    PhysicalAttributes.ReadRow(row);
    PhysicalAttributes.ReadCompression(row, ServerVersion());
    ParallelParameters.ReadRow(row);
}

std::unique_ptr<TOraScriptGeneratorBase> TOraQueueTable::CreateScriptGenerator()
{
    return std::make_unique<TOraQueueTableScript>(*this);
}

// The dictionary lists a queue table as an ordinary TABLE, so the EXISTS test picks them out. The
// doubled percent sign yields 'BIN$%', which leaves out tables in the recycle bin. The decode
// sorts the current user's own tables first.
TOraListQuery TOraQueueTables::BuildLoadSQL() const
{
    return {DictionarySQL("select OBJECT_ID, object_name, owner, status from sys.%s_objects o "
                          "where object_type = 'TABLE' and object_name not like 'BIN$%%' %s and exists "
                          "(select * from sys.%s_queue_tables qt where qt.owner = o.owner "
                          "and qt.queue_table = o.object_name) order by decode(owner, user, 0, 1), owner, object_name",
                          SchemaFilter("AND O.OWNER IN (%s) "))};
}

} // namespace quillon
