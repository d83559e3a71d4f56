/*
 * Loads resource consumer groups with their statistics and grantees, and scripts them as resource
 * manager calls. Three queries each have their own row reader, which fill the properties and the
 * comment. The generator compares the current roles and users with an earlier state, empty on
 * creation and the loaded one on a change, and writes the grants and revokes that lead from one to
 * the other. Creating, commenting and dropping the group itself go through a pending area block,
 * while privilege changes alone need only a plain block.
 */
#include "metadata/resources/consumer_group.h"

#include "metadata/kind.h"
#include "metadata/resources/pending_area.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraConsumerGroups>();

// Compares names with regard to case. The pointer leads into the given list and is valid only
// while that list lives unchanged.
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
        // Compared with empty lists, every current role and user counts as added, so this yields
        // grants and no revokes.
        const QString calls = PrivilegeCalls({}, {});
        Line(PendingAreaBlock({FormatSQL("sys.dbms_resource_manager.create_consumer_group (\r\n"
                                         "    consumer_group                => '%s',\r\n"
                                         "    comment                       => '%s');",
                                         Name(), Item().GetComment())},
                              calls.isEmpty() ? QStringList() : QStringList{calls}));
    }

    void GenerateAlter() override
    {
        const QString calls = PrivilegeCalls(Properties().Roles.Original(), Properties().Users.Original());
        // The test before it matters: a block with nothing between begin and end is not valid
        // PL/SQL.
        if (!calls.trimmed().isEmpty())
            Line("begin\r\n  " + calls + "\r\nend;");
    }

    // Handles the comment; privileges are left to GenerateAlter.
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

    /// What differs from `roles` and `users`, one call to a line.
    QString PrivilegeCalls(const QStringList& roles, const TOraConsumerGroupUsers& users) const
    {
        QString calls = RoleCalls(roles);
        AppendWideWithSeparator(calls, UserCalls(users), "\r\n  ");
        return calls;
    }

    // Names are compared without regard to case. With A and B before and b and C now, C is
    // granted, A is revoked and B is left alone.
    QString RoleCalls(const QStringList& before) const
    {
        const QStringList& roles = Properties().Roles;
        QString calls;
        for (const QString& role : roles) {
            if (!before.contains(role, Qt::CaseInsensitive))
                AppendWideWithSeparator(calls, Grant(QuoteQualifiedName(role), false), "\r\n  ");
        }
        for (const QString& role : before) {
            if (!roles.contains(role, Qt::CaseInsensitive))
                AppendWideWithSeparator(calls, Revoke(QuoteQualifiedName(role)), "\r\n  ");
        }
        return calls;
    }

    /// The revokes of those that left stand at the start of their lines.
    QString UserCalls(const TOraConsumerGroupUsers& before) const
    {
        QString calls;
        // Each user falls into one of four cases: added, grant option changed, only the initial
        // group changed, or unchanged. For instance, a user who keeps the grant option but no
        // longer starts here gets a single call that sets DEFAULT_CONSUMER_GROUP.
        for (const TOraConsumerGroupUser& user : *Properties().Users) {
            const TOraConsumerGroupUser* old = FindUser(before, user.Name);
            // PUBLIC is no user that could start in a group.
            const QString initialCall =
                user.Name == PublicOwner ? QString() : InitialGroup(user.Name, user.InitialGroup);
            QString piece;
            if (!old) {
                piece = Grant(user.Name, user.GrantOption);
                // An added user who does not start here needs no call, as nothing about the
                // initial group changes.
                if (user.InitialGroup)
                    AppendWideWithSeparator(piece, initialCall, "\r\n  ");
            } else if (old->GrantOption != user.GrantOption) {
                // The old privilege is revoked before the new grant; in the opposite order the
                // user would end up without any.
                piece = Revoke(user.Name) + "\r\n  " + Grant(user.Name, user.GrantOption);
                // Repeated even if InitialGroup is unchanged, since revoking the group sends a
                // user who started in it back to the default group.
                AppendWideWithSeparator(piece, initialCall, "\r\n  ");
            } else if (old->InitialGroup != user.InitialGroup) {
                piece = initialCall;
            }
            // For an unchanged user piece is still empty here.
            AppendWideWithSeparator(calls, piece, "\r\n  ");
        }
        for (const TOraConsumerGroupUser& user : before) {
            if (!FindUser(Properties().Users, user.Name))
                AppendWideWithSeparator(calls, Revoke(user.Name), "\r\n");
        }
        return calls;
    }

    /// The group that the user starts in: this one, or the default group.
    QString InitialGroup(const QString& user, bool here) const
    {
        return FormatSQL("sys.dbms_resource_manager.set_initial_consumer_group (\r\n"
                         "    user                          => '%s',\r\n"
                         "    consumer_group                => '%s');",
                         user, here ? Name() : "DEFAULT_CONSUMER_GROUP");
    }

    QString Grant(const QString& grantee, bool grantOption) const
    {
        // The grant option is a PL/SQL boolean, so it stands without quotes, unlike the names.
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

// Both the SELECT list and ReadStatistics take their columns from here, so a column added here is
// queried and shown alike. It must exist in V$RSRC_CONSUMER_GROUP on each server version it is
// returned for.
QStringList TOraConsumerGroupProperties::StatisticsColumns() const
{
    QStringList columns{"ACTIVE_SESSIONS", "REQUESTS", "CPU_WAIT_TIME", "CPU_WAITS", "CONSUMED_CPU_TIME", "YIELDS"};
    return ServerVersion() >= Oracle9i ? columns + QStringList{"QUEUE_LENGTH", "CURRENT_UNDO_CONSUMPTION"} : columns;
}

TPropertySets TOraConsumerGroupProperties::Sets(bool single) const
{
    // Gives the condition for a single load and an empty string for a bulk load, which then reads
    // all groups. It holds one %s, filled with the group's name.
    const auto only = [&](const char* condition) { return single ? FormatSQL(condition, ItemName()) : QString(); };
    // None of the three queries has to return a row. A group may have no grantees, and the V$ view
    // covers only the groups of the active plan.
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
    // Builds lines such as "REQUESTS=5". They are collected locally and assigned once, so a reload
    // replaces the old lines and does not add to them.
    for (const QString& column : StatisticsColumns())
        lines += column + u'=' + row[row.PositionOfName(column.toLatin1())];
    Statistics = lines;
}

// Called for one grantee at a time, so it appends to the lists.
void TOraConsumerGroupProperties::ReadGrantee(const TOraRow& row)
{
    const QString name = row["GRANTEE"];
    // The outer join to DBA_ROLES leaves ROLE null when the grantee is no role, which means a user
    // or PUBLIC. A role keeps only its name; its grant option is not stored, and RoleCalls grants
    // without one. For PUBLIC the initial group flag is forced to false.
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
