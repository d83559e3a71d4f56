#include "metadata/resources/consumer_group.h"

#include "metadata/kind.h"
#include "metadata/resources/pending_area.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraConsumerGroups>();

const TOraConsumerGroupUser* FindUser(const TOraConsumerGroupUsers& users, const QString& name)
{
    const auto found = std::find_if(users.begin(), users.end(), [&](const auto& user) { return user.Name == name; });
    return found == users.end() ? nullptr : &*found;
}

class TOraConsumerGroupScript : public TOraScript<TOraConsumerGroup> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        Line(PendingAreaBlock({FormatSQL("sys.dbms_resource_manager.create_consumer_group (\r\n"
                                         "    consumer_group                => '%s',\r\n"
                                         "    comment                       => '%s');",
                                         Name(), Item().GetComment())},
                              RoleCalls({}) + UserCalls({})));
    }

    void GenerateAlter() override
    {
        const QStringList calls = RoleCalls(Properties().Roles.Original()) + UserCalls(Properties().Users.Original());
        LineIfSet("begin\r\n  %s\r\nend;", calls.join("\r\n  "));
    }

    void GenerateOtherChange() override
    {
        Line(PendingAreaBlock({FormatSQL("sys.dbms_resource_manager.update_consumer_group (\r\n"
                                         "    consumer_group                => '%s',\r\n"
                                         "    new_comment                       => '%s');",
                                         Name(), Item().GetComment())}));
    }

    void GenerateDrop() override
    {
        Line(PendingAreaBlock({FormatSQL("sys.dbms_resource_manager.delete_consumer_group ('%s');", Name())}));
    }

    QString GetTerminator() const override { return "\r\n/"; }
    bool SeparateStatements() const override { return false; }

private:
    QString Name() const { return Item().GetName(); }

    QStringList RoleCalls(const QStringList& before) const
    {
        const QStringList& roles = Properties().Roles;
        QStringList calls;
        for (const QString& role : roles) {
            if (!before.contains(role, Qt::CaseInsensitive))
                calls += Grant(QuoteQualifiedName(role), false);
        }
        for (const QString& role : before) {
            if (!roles.contains(role, Qt::CaseInsensitive))
                calls += Revoke(QuoteQualifiedName(role));
        }
        return calls;
    }

    QStringList UserCalls(const TOraConsumerGroupUsers& before) const
    {
        QStringList calls;
        for (const TOraConsumerGroupUser& user : *Properties().Users) {
            const TOraConsumerGroupUser* old = FindUser(before, user.Name);
            if (old && *old == user)
                continue;
            if (old && old->GrantOption != user.GrantOption)
                calls += Revoke(user.Name);
            if (!old || old->GrantOption != user.GrantOption)
                calls += Grant(user.Name, user.GrantOption);
            if ((old || user.InitialGroup) && user.Name != PublicOwner)
                calls += FormatSQL("sys.dbms_resource_manager.set_initial_consumer_group (\r\n"
                                   "    user                          => '%s',\r\n"
                                   "    consumer_group                => '%s');",
                                   user.Name, user.InitialGroup ? Name() : "DEFAULT_CONSUMER_GROUP");
        }
        for (const TOraConsumerGroupUser& user : before) {
            if (!FindUser(Properties().Users, user.Name))
                calls += Revoke(user.Name);
        }
        return calls;
    }

    QString Grant(const QString& grantee, bool grantOption) const
    {
        return FormatSQL("sys.dbms_resource_manager_privs.grant_switch_consumer_group (\r\n"
                         "    grantee_name                  => '%s',\r\n"
                         "    consumer_group                => '%s',\r\n"
                         "    grant_option                  => %s);",
                         grantee, Name(), grantOption ? "True" : "False");
    }

    QString Revoke(const QString& grantee) const
    {
        return FormatSQL("sys.dbms_resource_manager_privs.revoke_switch_consumer_group (\r\n"
                         "    revokee_name                  => '%s',\r\n"
                         "    consumer_group                => '%s');",
                         grantee, Name());
    }
};

} // namespace

QStringList TOraConsumerGroupProperties::StatisticsColumns() const
{
    QStringList columns{"ACTIVE_SESSIONS", "REQUESTS", "CPU_WAIT_TIME", "CPU_WAITS", "CONSUMED_CPU_TIME", "YIELDS"};
    return ServerVersion() >= Oracle9i ? columns + QStringList{"QUEUE_LENGTH", "CURRENT_UNDO_CONSUMPTION"} : columns;
}

TPropertySets TOraConsumerGroupProperties::Sets(bool single) const
{
    const auto only = [&](const char* condition) { return single ? FormatSQL(condition, ItemName()) : QString(); };
    return {{.SQL = "SELECT CONSUMER_GROUP, CPU_METHOD, MANDATORY, COMMENTS FROM SYS.DBA_RSRC_CONSUMER_GROUPS"
                    + only(" WHERE CONSUMER_GROUP = '%s'"),
             .Need = Rows::Optional,
             .Name = "CONSUMER_GROUP"},
            {.SQL = Format("SELECT NAME, %s FROM V$RSRC_CONSUMER_GROUP%s", StatisticsColumns().join(", "),
                           only(" WHERE NAME = '%s'")),
             .Read = &TOraConsumerGroupProperties::ReadStatistics,
             .Need = Rows::Optional,
             .Name = "NAME"},
            {.SQL = Format("SELECT P.*, R.ROLE FROM DBA_RSRC_CONSUMER_GROUP_PRIVS P, DBA_ROLES R "
                           "WHERE P.GRANTEE = R.ROLE (+)%s ORDER BY P.GRANTED_GROUP, P.GRANTEE",
                           only(" AND P.GRANTED_GROUP = '%s'")),
             .Read = &TOraConsumerGroupProperties::ReadGrantee,
             .Need = Rows::Optional,
             .Name = "GRANTED_GROUP"}};
}

TPropertySets TOraConsumerGroupProperties::SingleSets() const
{
    return Sets(true);
}

TPropertySets TOraConsumerGroupProperties::BulkSets() const
{
    return Sets(false);
}

void TOraConsumerGroupProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    GetItem().SetComment(row["COMMENTS"]);
}

void TOraConsumerGroupProperties::ReadStatistics(const TOraRow& row)
{
    QStringList lines;
    for (const QString& column : StatisticsColumns())
        lines += column + u'=' + row[row.PositionOfName(column.toLatin1())];
    Statistics = lines;
}

void TOraConsumerGroupProperties::ReadGrantee(const TOraRow& row)
{
    const QString name = row["GRANTEE"];
    if (row.IsNull("ROLE"))
        Users = *Users
                + TOraConsumerGroupUsers{
                    {name, row.Flag("GRANT_OPTION"), row.Flag("INITIAL_GROUP") && name != PublicOwner}};
    else
        Roles = *Roles + QStringList{name};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraConsumerGroup::CreateScriptGenerator()
{
    return std::make_unique<TOraConsumerGroupScript>(*this);
}

} // namespace quillon
