/*
 * Checks how a logon text splits into its parts, and how a session treats a password that has
 * expired, is about to expire, is out of date or is missing. The parsing cases need no server. In
 * the other tests the fixture's own session, or `sandbox`, first prepares an account, and a
 * separate TOracleSession then logs on to it, so the account can be changed while the session
 * under test is away.
 */
#include "oracle/any_server.h"

#include <QScopeGuard>

namespace quillon {
namespace {

using test::ThrowsOra;

using Logon = test::TAnyServerTest;

TEST(LogonText, GivesEachPartAndTheRoleOfTheConnection)
{
    using enum TConnectAsOption;
    // An omitted part comes out empty, and an omitted role keeps the default of TOracleLogon.
    // Double quotes let a part hold separators: in "p@ss w/d" neither the @ nor the slash ends the
    // password. The role is matched in either case, and blanks around the text are dropped.
    const std::tuple<QString, TOracleLogon> cases[] = {
        {"scott/tiger@orcl", {"scott", "tiger", "orcl"}},
        {"scott", {"scott", "", ""}},
        {"sys/\"p@ss w/d\"@db as sysoper", {"sys", "p@ss w/d", "db", caSYSOPER}},
        {"  sys/x@//host:1521/svc AS SYSDBA ", {"sys", "x", "//host:1521/svc", caSYSDBA}},
        {"/ as sysdba", {"", "", "", caSYSDBA}},
        {"hr/hr@\"my db\" AS SYSOPER", {"hr", "hr", "my db", caSYSOPER}},
    };
    for (const auto& [text, logon] : cases) {
        const TOracleLogon parsed = TOracleLogon::Parse(text);
        EXPECT_EQ(parsed.LogonUsername, logon.LogonUsername) << text;
        EXPECT_EQ(parsed.LogonPassword, logon.LogonPassword) << text;
        EXPECT_EQ(parsed.LogonDatabase, logon.LogonDatabase) << text;
        EXPECT_EQ(parsed.ConnectAs, logon.ConnectAs) << text;
    }
}

TEST_F(Logon, AnExpiredPasswordIsChangedOnTheWayIn)
{
    // The statements below leave the name unquoted, so the server folds it to upper case; hence
    // toUpper() in the later comparison.
    const QString user = table + "_U";
    // Against a real server this needs a login that may create users; without that right it fails with the server's
    // error rather than passing unchecked.
    session.Execute("CREATE USER " + user + " IDENTIFIED BY \"Old_Secret_1\" PASSWORD EXPIRE");
    // Declared before the sessions of this user, so it runs after they are destroyed, even when an
    // exception ends the test. Oracle refuses to drop a user who is still connected.
    const auto drop = qScopeGuard([&] { session.Execute("DROP USER " + user + " CASCADE"); });
    session.Execute("GRANT CREATE SESSION TO " + user);

    TOracleSession expired({user, "Old_Secret_1", session.Logon.LogonDatabase});
    EXPECT_THAT([&] { expired.LogOn(); }, ThrowsOra(ora::PasswordExpired));
    QStringList asked;
    expired.OnPasswordExpired = [&](const EOracleError& error) -> std::optional<QString> {
        asked += QString::number(error.ErrorCode);
        return std::nullopt;
    };
    // A handler that returns nullopt declines the change: the server's error reaches the caller
    // and the session stays unconnected.
    EXPECT_THAT([&] { expired.LogOn(); }, ThrowsOra(ora::PasswordExpired));
    EXPECT_FALSE(expired.Connected());

    expired.OnPasswordExpired = [&](const EOracleError& error) -> std::optional<QString> {
        asked += QString::number(error.ErrorCode);
        return "New_Secret_2";
    };
    expired.StatementCache = true;
    expired.LogOn();
    // One entry comes from the declined logon and one from the accepted one; the first LogOn had
    // no handler to call.
    EXPECT_EQ(asked, QStringList({"28001", "28001"}));
    EXPECT_EQ(expired.SelectValue("SELECT USER FROM dual").ToString(), user.toUpper());
    // The session takes over the new password in its own Logon.
    EXPECT_EQ(expired.Logon.LogonPassword, "New_Secret_2");
    EXPECT_FALSE(expired.LogonWarning());
    expired.LogOff();

    // The new password holds, and the old one no longer does.
    TOracleSession again({user, "New_Secret_2", session.Logon.LogonDatabase});
    again.LogOn();
    EXPECT_FALSE(again.LogonWarning());
    again.LogOff();
    TOracleSession old({user, "Old_Secret_1", session.Logon.LogonDatabase});
    EXPECT_THAT([&] { old.LogOn(); }, ThrowsOra(1017));
}

using SandboxLogon = test::TOracleTest;

TEST_F(SandboxLogon, APasswordInItsGracePeriodLogsOnWithAWarning)
{
    // With 6.5 days left the warning says 7, so the part day counts as a whole one. The half day
    // also keeps the number steady while the test runs.
    sandbox.Execute("UPDATE DBA_USERS SET ACCOUNT_STATUS = 'EXPIRED(GRACE)', EXPIRY_DATE = SYSDATE + 6.5 "
                    "WHERE USERNAME = 'HR'");
    TOracleSession expiring(TOracleLogon::Parse("HR/hr@ORCL"));
    expiring.LogOn();
    const std::optional<EOracleError> warning = expiring.LogonWarning();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->ErrorCode, ora::PasswordWillExpire);
    EXPECT_EQ(warning->Message(), "ORA-28002: the password will expire within 7 days");
    // The warning belongs to the session that received it, not to others that are open.
    EXPECT_FALSE(session.LogonWarning());
    expiring.LogOff();

    // Once the grace period is over, the password has expired.
    sandbox.Execute("UPDATE DBA_USERS SET EXPIRY_DATE = SYSDATE - 1 WHERE USERNAME = 'HR'");
    EXPECT_THAT([&] { expiring.LogOn(); }, ThrowsOra(ora::PasswordExpired));
}

TEST_F(SandboxLogon, TheSessionHasTheRoleAskedForAndAPasswordLeftEmptyIsRefused)
{
    sandbox.Execute("GRANT SYSOPER TO SCOTT");
    // USER names the schema that the role brings, not the name given: SYS for SYSDBA and PUBLIC
    // for SYSOPER.
    for (const auto& [logon, user] : {std::pair{"scott/tiger@ORCL", "SCOTT"},
                                      {"scott/tiger@ORCL as sysdba", "SYS"},
                                      {"scott/tiger@ORCL as sysoper", "PUBLIC"}}) {
        TOracleSession other(TOracleLogon::Parse(logon));
        other.LogOn();
        EXPECT_EQ(other.SelectValue("SELECT USER FROM dual").ToString(), user) << logon;
    }
    // A name with no password is a logon by password, not one that the operating system vouches for.
    TOracleSession empty(TOracleLogon::Parse("scott/@ORCL"));
    EXPECT_THAT([&] { empty.LogOn(); }, ThrowsOra(1005));
}

} // namespace
} // namespace quillon
