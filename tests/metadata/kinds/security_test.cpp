/*
 * Checks the scripts written for users, roles, profiles, contexts and database links, and how
 * their settings are read from the dictionary. A test usually runs SQL in Sandbox to set up a
 * state, fetches an item through Database, edits it, and compares the text of GetCreateDDL or
 * BuildAlterDDL, or the statements that Executed() lists after ApplyChanges. BuildAlterDDL
 * compares an item with the state it was loaded in, so an unedited item gives an empty script.
 * Dictionary changes made after an item was loaded are picked up by Refresh, Reconnect or
 * ReconnectTo. Several tests run the same check on an item loaded alone and on one loaded in bulk,
 * because both ways must agree.
 */
#include "metadata/dependencies/dependencies.h"
#include "metadata/external/database_link.h"
#include "metadata/security/context.h"
#include "metadata/security/profile.h"
#include "metadata/security/role.h"
#include "metadata/security/user.h"
#include "metadata/sequences/sequence.h"
#include "metadata/support/metadata_test.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;
using testing::Not;

// Starts each test with a user BOB, who has one quota and one system privilege, and a role DEV
// with one system privilege. The expected scripts spell these out, so a right added here changes
// the results of many tests.
class Security : public TMetadataTest {
protected:
    Security()
    {
        // ComparesQuotasByTablespace deletes quota 0 of BOB and relies on its being this one on
        // USERS.
        Sandbox.Execute("CREATE USER BOB IDENTIFIED BY x QUOTA UNLIMITED ON USERS; GRANT CREATE SESSION TO BOB;"
                        "CREATE ROLE DEV; GRANT CREATE TABLE TO DEV;");
    }

    // Looks the user up on every call, so a call after Reconnect gives the item in its newly read
    // state. The name must exist, since the result is dereferenced at once.
    TOraUser& Bob() { return *Database.Get<TOraUsers>().FindItem("BOB"); }
    TOraRole& Dev() { return *Database.Get<TOraRoles>().FindItem("DEV"); }
};

TEST_F(Security, WritesAUserWithProxies)
{
    // CLIENT is the user who is acted for and PROXY the one who connects, so this row reads as
    // "BOB may be reached through HR".
    Sandbox.Execute("INSERT INTO PROXY_USERS (PROXY, CLIENT) VALUES ('HR', 'BOB');");
    EXPECT_EQ(Bob().GetCreateDDL().simplified(),
              "CREATE USER BOB IDENTIFIED BY \"reset_after_setup\" DEFAULT TABLESPACE USERS TEMPORARY TABLESPACE TEMP "
              "PROFILE DEFAULT ACCOUNT UNLOCK QUOTA UNLIMITED ON USERS; ALTER USER BOB GRANT CONNECT THROUGH HR ; "
              "--System Privileges GRANT CREATE SESSION TO BOB;");
    Database.Get<TOraUsers>().Refresh();
    // A grant stands two blanks in, with its proxy's roles after a blank that stays without roles.
    EXPECT_EQ(Bob().GetProperties().GetProxyStatements(false), "  ALTER USER BOB\r\n    GRANT CONNECT THROUGH HR ;");
    // HR had no roles when loaded and now has two, and SCOTT is new. With true, GetProxyStatements
    // writes the grants that differ from the loaded list, which here is both; with false it writes
    // the whole list. The role in lower case with a blank is quoted, DEV is not.
    Bob().GetProperties().Proxies = QList<TOraUserProxy>{{"HR", {"DEV", "my role"}}, {"SCOTT", {}}};
    EXPECT_EQ(Bob().GetProperties().GetProxyStatements(true),
              "  ALTER USER BOB\r\n    GRANT CONNECT THROUGH HR WITH ROLE DEV, \"my role\";\r\n"
              "  ALTER USER BOB\r\n    GRANT CONNECT THROUGH SCOTT ;");
    // The comparison is with the list that was loaded, not with the one assigned just before. HR
    // was loaded, so it is revoked; SCOTT was only ever set in memory, so no revoke is written for
    // it.
    Bob().GetProperties().Proxies = QList<TOraUserProxy>();
    EXPECT_EQ(Bob().BuildAlterDDL(), "ALTER USER BOB\r\n  REVOKE CONNECT THROUGH HR;\r\n");
}

TEST_F(Security, ReadTheRolesThatAProxyMayTakeSinglyAndInBulk)
{
    // The roles are given out of alphabetical order to show that the script keeps the order in
    // which they were read.
    Sandbox.Execute(
        "ALTER USER BOB GRANT CONNECT THROUGH HR WITH ROLE R2, R1; ALTER USER BOB GRANT CONNECT THROUGH SCOTT;");
    const QString proxies = "ALTER USER BOB GRANT CONNECT THROUGH HR WITH ROLE R2, R1; "
                            "ALTER USER BOB GRANT CONNECT THROUGH SCOTT ;";
    EXPECT_THAT(Bob().GetCreateDDL().simplified(), Contains(proxies));
    // Up to here BOB was loaded by himself. After the reconnect all users are loaded together
    // first, and the text must come out the same.
    Reconnect();
    Database.Get<TOraUsers>().EnsureRefreshed();
    EXPECT_THAT(Bob().GetCreateDDL().simplified(), Contains(proxies));
}

TEST_F(Security, WritesTheProxyGrantsApartWhenAsked)
{
    Sandbox.Execute("INSERT INTO PROXY_USERS (PROXY, CLIENT) VALUES ('HR', 'BOB');");
    Database.DDLOptions.ProxyGrants = TOraExtractDefinitionProperties::Proxies::Only;
    // Written as a script of its own, the grant starts at the margin and ends with a line break,
    // while GetProxyStatements indents it by two blanks and stops at the semicolon.
    EXPECT_EQ(Bob().GetCreateDDL(), "ALTER USER BOB\r\n    GRANT CONNECT THROUGH HR ;\r\n");
    // The option is looked at when the script is written, so the user that is already loaded gives
    // the other form without being read again.
    Database.DDLOptions.ProxyGrants = TOraExtractDefinitionProperties::Proxies::Omitted;
    const QString user = Bob().GetCreateDDL();
    EXPECT_TRUE(user.startsWith("CREATE USER BOB")) << user.toStdString();
    EXPECT_THAT(user, Not(Contains("CONNECT THROUGH")));
}

TEST_F(Security, HeadTheirRightsWithCommentLinesOnlyWhenAsked)
{
    Sandbox.Execute("GRANT DEV TO BOB;");
    // The second argument is the schema the statements run in, which is why the sequence is
    // expected as HR.S.
    Sandbox.Execute("CREATE SEQUENCE S; GRANT SELECT ON S TO BOB;", "HR");
    for (const bool comments : {true, false}) {
        Database.DDLOptions.IncludeComments = comments;
        Bob().Refresh();
        const QString user = Bob().GetCreateDDL(), role = Dev().GetCreateDDL();
        EXPECT_THAT(user, testing::AllOf(Contains("GRANT CREATE SESSION TO BOB;"), Contains("GRANT DEV TO BOB;"),
                                         Contains("GRANT SELECT ON HR.S TO BOB;")));
        EXPECT_THAT(role, Contains("GRANT CREATE TABLE TO DEV;"));
        // Comparing the result of contains with the flag checks both directions at once: the
        // headings are there when comments are on and gone when they are off, while the grants
        // checked above stay in both cases.
        for (const char* heading : {"--System Privileges", "--Roles", "--Object Privileges"})
            EXPECT_EQ(user.contains(heading), comments) << heading << "\n" << user.toStdString();
        EXPECT_EQ(role.contains("--System Privileges"), comments) << role.toStdString();
    }
}

TEST_F(Security, TakesTheAccountStateFromItsWord)
{
    using enum UserAccountStatus;
    // The word is matched whatever its case, as "expired" shows. An unknown word such as "IN
    // ROTATION" falls back to Open, yet the user is not valid. So validity follows the word itself
    // and cannot be worked out from the status: two rows have the status Open and differ in it.
    for (const auto& [word, status, valid] : {std::tuple("EXPIRED(GRACE) & LOCKED", ExpiredGraceAndLocked, false),
                                              {"expired", Expired, false},
                                              {"OPEN", Open, true},
                                              {"IN ROTATION", Open, false}}) {
        Sandbox.Execute(Format("UPDATE DBA_USERS SET ACCOUNT_STATUS = '%s' WHERE USERNAME = 'BOB'", word));
        Reconnect();
        EXPECT_EQ(*Bob().GetProperties().AccountStatus, status) << word;
        EXPECT_EQ(Bob().IsValid, valid) << word;
        // Of the statuses listed, Open alone gives ACCOUNT UNLOCK. A user who is merely expired is
        // written with ACCOUNT LOCK as well.
        EXPECT_THAT(Bob().GetCreateDDL(), Contains(status == Open ? "ACCOUNT UNLOCK" : "ACCOUNT LOCK")) << word;
    }
}

TEST_F(Security, LocksAndUnlocksAnAccountByAnAlter)
{
    using enum UserAccountStatus;
    // Both ways: a lock is set, and one that was set is cleared.
    for (const auto& [word, wanted, clause] :
         {std::tuple("OPEN", Locked, "ACCOUNT LOCK"), std::tuple("LOCKED", Open, "ACCOUNT UNLOCK")}) {
        Sandbox.Execute(Format("UPDATE DBA_USERS SET ACCOUNT_STATUS = '%s' WHERE USERNAME = 'BOB'", word));
        Reconnect();
        // Having read a status is not a change. The empty script here makes sure that the clause
        // checked below comes from the assignment that follows.
        EXPECT_EQ(Bob().BuildAlterDDL(), "") << word;
        Bob().GetProperties().AccountStatus = wanted;
        EXPECT_EQ(Bob().BuildAlterDDL().simplified(), Format("ALTER USER BOB %s;", clause)) << word;
    }
    // The other settings of the account go the same way: only a changed one is sent.
    Reconnect();
    Bob().GetProperties().DefaultTablespace = "SYSAUX";
    // BOB already has the profile DEFAULT, so this assigns an equal value. It must add no PROFILE
    // clause, which shows that values are compared and that an assignment by itself does not count
    // as a change.
    Bob().GetProperties().Profile = "DEFAULT";
    EXPECT_EQ(Bob().BuildAlterDDL().simplified(), "ALTER USER BOB DEFAULT TABLESPACE SYSAUX;");
}

TEST_F(Security, ReadsTheAdminOptionOfWhatAUserHolds)
{
    Sandbox.Execute("GRANT CREATE VIEW TO BOB WITH ADMIN OPTION; GRANT DEV TO BOB WITH ADMIN OPTION;");
    // The first pass loads BOB alone, the second loads all users at once. CREATE SESSION was
    // granted without the option and must end right after the name, so the option of one right
    // does not spill over to the next.
    for (const bool inBulk : {false, true}) {
        Reconnect();
        if (inBulk)
            Database.Get<TOraUsers>().Refresh();
        EXPECT_THAT(Bob().GetCreateDDL(), testing::AllOf(Contains("GRANT CREATE VIEW TO BOB WITH ADMIN OPTION;"),
                                                         Contains("GRANT CREATE SESSION TO BOB;"),
                                                         Contains("GRANT DEV TO BOB WITH ADMIN OPTION;")))
            << inBulk;
    }
}

TEST_F(Security, RegrantsARightWhoseAdminOptionIsSetOrCleared)
{
    Sandbox.Execute("GRANT CREATE VIEW TO BOB WITH ADMIN OPTION; GRANT DEV TO BOB WITH ADMIN OPTION;");
    // The order of the two values matters. Both options start out set, so false is a change in the
    // first pass; applying it and reconnecting makes false the loaded state, so true is a change
    // in the second. Starting with true would give an empty script.
    for (const bool admin : {false, true}) {
        const QString option = admin ? " WITH ADMIN OPTION;" : ";";
        // A changed option is written as a revoke followed by a new grant, for the privilege as
        // well as for the role. In Oracle a plain GRANT would not take an existing admin option
        // away.
        Bob().GetSysPrivileges().FindItem("CREATE VIEW")->AdminOption = admin;
        Bob().GetRoleGrants().FindItem("DEV")->AdminOption = admin;
        // A role granted anew stays a default role.
        EXPECT_THAT(ScriptLines(Bob().BuildAlterDDL()),
                    ElementsAre("REVOKE CREATE VIEW FROM BOB;", "GRANT CREATE VIEW TO BOB" + option,
                                "REVOKE DEV FROM BOB;", "GRANT DEV TO BOB" + option, "/", "ALTER USER BOB",
                                "DEFAULT ROLE DEV;"))
            << admin;
        Bob().ApplyChanges();
        // The items are read again, so the checks see what the database now holds and not the
        // values that were just assigned in memory.
        Reconnect();
        EXPECT_EQ(*Bob().GetSysPrivileges().FindItem("CREATE VIEW")->AdminOption, admin);
        EXPECT_EQ(*Bob().GetRoleGrants().FindItem("DEV")->AdminOption, admin);
    }
}

TEST_F(Security, ComparesQuotasByTablespace)
{
    // Deleting an entry does not make the script silent about that tablespace: the old quota has
    // to be set to 0 on the server, and this comes before the new quota in the same ALTER USER.
    Bob().GetTablespaceQuotas().DeleteItem(0);
    // This is 3 GB, more than a signed 32-bit number can hold (2147483647), so the size has to be
    // kept and written in a wider type.
    Bob().GetTablespaceQuotas().AddNewItem("SYSTEM").MaxBytes = 3221225472;
    Bob().ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB QUOTA 0 ON USERS QUOTA 3221225472 ON SYSTEM"));
    // Applying makes the edited list the new basis of comparison. Without that, the same ALTER
    // USER would be written again.
    EXPECT_EQ(Bob().BuildAlterDDL(), "");
}

TEST_F(Security, StatesAQuotaAloneAndItsRemovalAsNone)
{
    // 10M is 10 * 1024 * 1024 = 10485760 bytes, and the statement below states the bytes, not the
    // short form.
    Sandbox.Execute("CREATE USER ANN IDENTIFIED BY x QUOTA 10M ON USERS;");
    const TOraUserTsQuota& unlimited = Bob().GetTablespaceQuotas()[0];
    EXPECT_EQ(unlimited.GetQuotaStatement(false), "ALTER USER BOB QUOTA UNLIMITED ON USERS;");
    // With true the statement takes the quota away. It is then 0 whatever the size was, as this
    // unlimited quota and the limited one of ANN both show.
    EXPECT_EQ(unlimited.GetQuotaStatement(true), "ALTER USER BOB QUOTA 0 ON USERS;");
    const TOraUserTsQuota& limited = Database.Get<TOraUsers>().FindItem("ANN")->GetTablespaceQuotas()[0];
    EXPECT_EQ(limited.GetQuotaStatement(false), "ALTER USER ANN QUOTA 10485760 ON USERS;");
    EXPECT_EQ(limited.GetQuotaStatement(true), "ALTER USER ANN QUOTA 0 ON USERS;");
}

TEST_F(Security, ListsEveryUserAsValidWhereTheirStatusIsNotToBeRead)
{
    Sandbox.Execute("UPDATE DBA_USERS SET ACCOUNT_STATUS = 'LOCKED' WHERE USERNAME = 'BOB'");
    Reconnect();
    // With the status readable, the locked BOB is not valid and SCOTT is. This is the contrast for
    // the plain user below.
    EXPECT_FALSE(Bob().IsValid);
    EXPECT_TRUE(Database.Get<TOraUsers>().FindItem("SCOTT")->IsValid);
    // Here the account status is not to be had, so the list must treat it as unknown and show
    // everybody as valid, including BOB, whose row still says LOCKED.
    ReconnectAsPlainUser();
    for (TOraUser& user : Database.Get<TOraUsers>().EnsureNamesRefreshed())
        EXPECT_TRUE(user.IsValid) << user.GetName();
}

TEST_F(Security, GrantsToPublicByItsBareName)
{
    // PUBLIC is found among the users like any other name. It is a reserved word in Oracle, and
    // the grant must still write it without quotes.
    TOraUser& everyone = *Database.Get<TOraUsers>().FindItem("PUBLIC");
    everyone.GetRoleGrants().AddNewItem("HR_READER");
    EXPECT_THAT(everyone.BuildAlterDDL(), Contains("GRANT HR_READER TO PUBLIC;"));
}

TEST_F(Security, KeepsTheOtherDefaultRoles)
{
    Sandbox.Execute("GRANT DEV TO BOB;");
    // ALTER USER ... DEFAULT ROLE replaces the whole list of default roles. The statement
    // therefore has to name DEV next to the new role; with HR_READER alone, DEV would stop being a
    // default role.
    Bob().GetRoleGrants().AddNewItem("HR_READER").DefaultRole = true;
    Bob().ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("GRANT HR_READER TO BOB", "ALTER USER BOB DEFAULT ROLE DEV, HR_READER"));
    // With no default role left the clause cannot simply be dropped, since the server would keep
    // the old list. NONE states the empty one.
    for (TOraRoleGrant& role : Bob().GetRoleGrants())
        role.DefaultRole = false;
    EXPECT_THAT(Bob().BuildAlterDDL(), Contains("DEFAULT ROLE NONE"));
    Sandbox.Execute("CREATE ROLE \"my role\";");
    // The loop above cleared the mark of DEV and HR_READER, so this role is the single default and
    // stands alone in the clause, quoted for its blank and lower case.
    Bob().GetRoleGrants().AddNewItem("my role").DefaultRole = true;
    EXPECT_THAT(Bob().BuildAlterDDL(), Contains("DEFAULT ROLE \"my role\";"));
}

TEST_F(Security, ExpiresThePasswordOfANewUserAndOfAnExistingOne)
{
    // The item exists in memory only, so its script is a CREATE USER, and expiry becomes the last
    // clause of that statement.
    TOraUser& user = Database.Get<TOraUsers>().AddNewItem("NEWBIE");
    user.GetProperties().Password = "pw";
    user.ExpirePassword();
    const QString created = user.GetCreateDDL().simplified();
    EXPECT_TRUE(created.startsWith("CREATE USER NEWBIE IDENTIFIED BY \"pw\"")) << created.toStdString();
    EXPECT_THAT(created, Contains("ACCOUNT UNLOCK PASSWORD EXPIRE;"));
    // A quota added to a user who is still to be created goes into the CREATE USER, with the name
    // of its tablespace quoted where it needs it.
    user.GetTablespaceQuotas().AddNewItem("my data").MaxBytes = 1024;
    EXPECT_THAT(user.GetCreateDDL().simplified(), Contains("QUOTA 1024 ON \"my data\""));
    // For an existing user the expiry is a change like any other: it shows up in the alter script
    // and reaches the server with ApplyChanges.
    Bob().ExpirePassword();
    EXPECT_EQ(Bob().BuildAlterDDL().simplified(), "ALTER USER BOB PASSWORD EXPIRE;");
    Bob().ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB PASSWORD EXPIRE"));
}

TEST_F(Security, ReadsTheKindOfAuthenticationFromThePasswordColumn)
{
    // For these two kinds the PASSWORD column holds a word in place of a password. The word picks
    // the clause, and EXTERNAL_NAME supplies the name after AS.
    for (const auto& [word, clause] :
         {std::pair("GLOBAL", "IDENTIFIED GLOBALLY AS 'cn=bob'"), {"EXTERNAL", "IDENTIFIED EXTERNALLY AS 'cn=bob'"}}) {
        Sandbox.Execute(Format("UPDATE DBA_USERS SET PASSWORD = '%s', EXTERNAL_NAME = 'cn=bob' "
                               "WHERE USERNAME = 'BOB'",
                               word));
        Reconnect();
        EXPECT_THAT(Bob().GetCreateDDL().simplified(), Contains(clause)) << word;
    }
}

TEST_F(Security, IdentifiesAUserByTheKindOfAuthentication)
{
    using enum UserAuthentication;
    // An empty external name leaves the AS part out. A single quote in the name is doubled, so
    // cn=o'b becomes 'cn=o''b'. A password goes into double quotes, which keeps its semicolon from
    // ending the statement.
    for (const auto& [kind, name, password, clause] : {std::tuple(Global, "", "", "GLOBALLY"),
                                                       {Global, "cn=o'b", "", "GLOBALLY AS 'cn=o''b'"},
                                                       {External, "", "", "EXTERNALLY"},
                                                       {External, "b", "", "EXTERNALLY AS 'b'"},
                                                       {Password, "", "a;b", "BY \"a;b\""}}) {
        Bob().GetProperties().Authentication = kind;
        Bob().GetProperties().ExternalName = name;
        Bob().GetProperties().Password = password;
        EXPECT_EQ(Bob().BuildAlterDDL().simplified(), Format("ALTER USER BOB IDENTIFIED %s;", clause));
        // Takes the user back to the loaded state, so that each row is compared with the same
        // starting point and not with the row before.
        Bob().DiscardChanges();
    }
    // A double quote inside the password would close the quoted text early and leave the rest to
    // be read as a statement of its own. Building the script throws in that case and returns no
    // text.
    Bob().GetProperties().Password = "x\"; DROP USER HR";
    EXPECT_THROW(Bob().BuildAlterDDL(), EOraMetaException);
}

TEST_F(Security, ACopyOfAUserHoldsItsObjectRightsUnderItsOwnName)
{
    // The rights on objects are loaded here for all grantees together, before HR is copied.
    Database.LoadAllGrants();
    TOraUsers& users = Database.Get<TOraUsers>();
    TemporaryItem copy(users.AddNewItem("HR2"));
    copy->Assign(*users.FindItem("HR"));
    // Assign brings over the rights of HR, but their statements must name the holder of the copy.
    // With the name HR2 set after it, each statement has to end in TO HR2.
    copy->SetName("HR2");
    QStringList grants;
    for (const TOraGrant& grant : copy->GetGrants())
        grants += grant.GetGrantStatement();
    EXPECT_THAT(grants, testing::UnorderedElementsAre("GRANT EXECUTE ON SCOTT.EMP_ADMIN TO HR2 WITH GRANT OPTION;",
                                                      "GRANT UPDATE (LOC) ON SCOTT.DEPT TO HR2;",
                                                      "GRANT SELECT ON SCOTT.DEPT TO HR2;"));
    // The copy has rights of its own; those of HR must still be there and not have been moved.
    // UPDATE on one column counts as a grant beside SELECT on the same table, which makes three
    // with the package.
    EXPECT_EQ(users.FindItem("HR")->GetGrants().Count(), 3);
}

TEST_F(Security, DiscardedRightsOnObjectsComeBackAsTheyWereGranted)
{
    Database.LoadAllGrants();
    TOraUser& hr = *Database.Get<TOraUsers>().FindItem("HR");
    // Every kind of change: the grant option taken away, a right taken away, a right added.
    for (TOraGrant& grant : hr.GetGrants()) {
        // Each of the three grants gets the same three settings, whatever its object. On EMP_ADMIN
        // the first lowers WITH GRANT OPTION to a plain grant, on DEPT the second removes SELECT,
        // and the third adds a right that none of them had.
        grant.SetPrivilege(Privilege::Execute, GrantKind::Granted);
        grant.SetPrivilege(Privilege::Select, GrantKind::None);
        grant.SetPrivilege(Privilege::Insert, GrantKind::WithGrantOption);
    }
    // Stops the test if the edits had no effect, since an empty script after the discard would
    // then prove nothing.
    ASSERT_NE(hr.BuildAlterDDL(), "");
    hr.DiscardChanges();
    EXPECT_EQ(hr.BuildAlterDDL(), "");
    // An empty script says only that the current and the loaded state agree. The statements show
    // that this common state is still the one that was granted, with column and grant option.
    QStringList grants;
    for (const TOraGrant& grant : hr.GetGrants())
        grants += grant.GetGrantStatement();
    EXPECT_THAT(grants, testing::UnorderedElementsAre("GRANT EXECUTE ON SCOTT.EMP_ADMIN TO HR WITH GRANT OPTION;",
                                                      "GRANT UPDATE (LOC) ON SCOTT.DEPT TO HR;",
                                                      "GRANT SELECT ON SCOTT.DEPT TO HR;"));
}

TEST_F(Security, MergesAnEditedListOfRolesAndRevokesEachRightByItself)
{
    Sandbox.Execute("GRANT DEV TO BOB; CREATE ROLE \"my role\";");
    // A separate list with BOB as its owner, as an editor might fill it. It lacks DEV, and
    // assigning it must treat the missing role as revoked and the additional one as granted.
    TOraRoleGrants edited(Bob());
    edited.AddNewItem("my role").AdminOption = true;
    Bob().AssignRoleGrants(edited);
    EXPECT_EQ(Bob().BuildAlterDDL().simplified(), "REVOKE DEV FROM BOB; GRANT \"my role\" TO BOB WITH ADMIN OPTION;");
    Bob().DiscardChanges();
    // A statement for a single right can be asked for without marking that right as removed: the
    // alter script at the end is still empty.
    EXPECT_EQ(Bob().GetRoleGrants().FindItem("DEV")->GetRevokeStatement(), "REVOKE DEV FROM BOB;");
    EXPECT_EQ(Bob().GetSysPrivileges().FindItem("CREATE SESSION")->GetRevokeStatement(),
              "REVOKE CREATE SESSION FROM BOB;");
    EXPECT_EQ(Bob().BuildAlterDDL(), "");
}

TEST_F(Security, KeepTheirRightsWhenTheirOwnListIsAssignedToThem)
{
    // Source and target are the same list here. If the target were emptied before the source was
    // read, all rights would be lost and the next script would revoke them.
    Dev().AssignSysPrivileges(Dev().GetSysPrivileges());
    EXPECT_THAT(Dev().GetSysPrivileges().GetNameList(), ElementsAre("CREATE TABLE"));
    Sandbox.Execute("GRANT DEV TO BOB");
    Bob().AssignRoleGrants(Bob().GetRoleGrants());
    EXPECT_THAT(Bob().GetRoleGrants().GetNameList(), ElementsAre("DEV"));
    EXPECT_EQ(Dev().BuildAlterDDL() + Bob().BuildAlterDDL(), "");
}

TEST_F(Security, MergesAnEditedListIntoARole)
{
    TOraSysPrivileges edited(Dev());
    edited.AddNewItem("CREATE VIEW").AdminOption = true;
    Dev().AssignSysPrivileges(edited);
    Dev().IdentificationKind = RoleIdentification::Externally;
    Dev().ApplyChanges();
    // The second call must send nothing, so the three statements below are expected once. They
    // also fix the order: identification first, then what is taken away, then what is granted.
    Dev().ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER ROLE DEV IDENTIFIED EXTERNALLY", "REVOKE CREATE TABLE FROM DEV",
                                        "GRANT CREATE VIEW TO DEV WITH ADMIN OPTION"));

    // CREATE VIEW was applied and is now the loaded state. Discarding must bring back that right,
    // and not CREATE TABLE, which the role held before.
    Dev().GetSysPrivileges().DeleteItem(0);
    Dev().DiscardChanges();
    EXPECT_THAT(Dev().GetSysPrivileges().GetNameList(), ElementsAre("CREATE VIEW"));
    // This privilege is granted by a call to DBMS_AQADM and not by GRANT. The call takes the name
    // without its last word and with an underscore: MANAGE ANY QUEUE becomes MANAGE_ANY.
    Dev().GetSysPrivileges().AddNewItem("MANAGE ANY QUEUE");
    EXPECT_EQ(Dev().BuildAlterDDL().simplified(),
              "BEGIN SYS.DBMS_AQADM.GRANT_SYSTEM_PRIVILEGE( PRIVILEGE => 'MANAGE_ANY', "
              "GRANTEE => 'DEV', ADMIN_OPTION => FALSE); END; /");
}

TEST_F(Security, WritesTheIdentificationOfARoleInItsOwnForm)
{
    using enum RoleIdentification;
    // The strings are compared exactly, blanks included: NOT IDENTIFIED and USING are indented by
    // two blanks, the others by three, and NOT IDENTIFIED ends in a blank. Where the password is
    // empty, a comment takes its place in the clause.
    const std::tuple<RoleIdentification, const char*, const char*> cases[]{
        {Password, "s3cret", "\r\n   IDENTIFIED BY \"s3cret\""},
        {Password, "", "\r\n   IDENTIFIED BY /* password */"},
        {Externally, "", "\r\n   IDENTIFIED EXTERNALLY"},
        {Globally, "", "\r\n   IDENTIFIED GLOBALLY"},
        {NotIdentified, "", "\r\n  NOT IDENTIFIED "},
        {Package, "", "\r\n  IDENTIFIED USING HR.ROLE_CHECK"}};
    // Schema and package are set for all cases, yet they may show up only for the kind Package.
    // The other kinds must ignore them.
    Dev().UsingSchema = "HR";
    Dev().UsingPackage = "ROLE_CHECK";
    for (const auto& [kind, password, clause] : cases) {
        Dev().IdentificationKind = kind;
        Dev().Password = password;
        EXPECT_EQ(Dev().GetIdentifiedClause(), clause) << int(kind);
    }
    TOraRole& role = Database.Get<TOraRoles>().AddNewItem("CLERKS");
    // No kind of identification is assigned to this new role; the password is enough for the
    // script to identify the role by it.
    role.Password = "pw";
    EXPECT_EQ(role.GetCreateDDL(), "CREATE ROLE CLERKS\r\n   IDENTIFIED BY \"pw\";");
}

TEST_F(Security, ReadsARoleByHowItIsIdentified)
{
    Sandbox.Execute("CREATE ROLE APP IDENTIFIED USING HR.ROLE_CHECK; CREATE ROLE PW IDENTIFIED BY s;"
                    "CREATE ROLE OUTSIDE IDENTIFIED EXTERNALLY;");
    for (const auto& [name, create] : {std::pair("DEV", "CREATE ROLE DEV NOT IDENTIFIED;"),
                                       {"APP", "CREATE ROLE APP IDENTIFIED USING HR.ROLE_CHECK;"},
                                       {"PW", "CREATE ROLE PW IDENTIFIED BY /* password */;"},
                                       {"OUTSIDE", "CREATE ROLE OUTSIDE IDENTIFIED EXTERNALLY;"}}) {
        const QString ddl = Database.Get<TOraRoles>().FindItem(name)->GetCreateDDL();
        // The script of a role goes on with its grants, as that of DEV does. Only the part before
        // the first semicolon is compared, and the semicolon that section() cuts off is put back.
        EXPECT_EQ(ddl.section(u';', 0, 0).simplified() + u';', create) << ddl.toStdString();
    }
}

TEST_F(Security, RevokesEachRightInTheFormThatGrantedIt)
{
    // The two privileges are written straight into the dictionary, since they belong to the
    // packages DBMS_AQADM and DBMS_RESOURCE_MANAGER_PRIVS and not to a plain GRANT.
    Sandbox.Execute("INSERT INTO DBA_SYS_PRIVS (GRANTEE, PRIVILEGE) VALUES ('DEV', 'MANAGE ANY QUEUE'),"
                    "('DEV', 'ADMINISTER RESOURCE MANAGER'); CREATE ROLE \"my role\"; GRANT \"my role\" TO DEV;");
    Reconnect();
    // Takes the first entry until none is left. The loop has no step, because each deletion moves
    // the next entry to index 0.
    for (TOraSysPrivileges& privileges = Dev().GetSysPrivileges(); privileges.Count() > 0;)
        privileges.DeleteItem(0);
    for (TOraRoleGrants& roles = Dev().GetRoleGrants(); roles.Count() > 0;)
        roles.DeleteItem(0);
    // The revoke of a queue privilege commits inside its block; a role is quoted where its name needs it.
    EXPECT_EQ(Dev().BuildAlterDDL(),
              "REVOKE CREATE TABLE FROM DEV;\r\n\r\nBEGIN\r\n  SYS.DBMS_AQADM.REVOKE_SYSTEM_PRIVILEGE(\r\n"
              "    PRIVILEGE => 'MANAGE_ANY',\r\n    GRANTEE   => 'DEV');\r\nCOMMIT;\r\nEND;\r\n/\r\n\r\n"
              "BEGIN\r\n  SYS.DBMS_RESOURCE_MANAGER_PRIVS.REVOKE_SYSTEM_PRIVILEGE(\r\n"
              "    PRIVILEGE_NAME => 'ADMINISTER_RESOURCE_MANAGER',\r\n    REVOKEE_NAME   => 'DEV');\r\nEND;\r\n/\r\n"
              "\r\nREVOKE \"my role\" FROM DEV;");
    // Brings the deleted rights back so that one can be asked for its grant. Grant and revoke of
    // this package name their parameters differently: GRANTEE_NAME and ADMIN_OPTION here,
    // REVOKEE_NAME and no option above.
    Dev().DiscardChanges();
    EXPECT_EQ(
        Dev().GetSysPrivileges().FindItem("ADMINISTER RESOURCE MANAGER")->GetGrantStatement(),
        "\r\nBEGIN\r\n  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SYSTEM_PRIVILEGE(\r\n    GRANTEE_NAME   => 'DEV',\r\n"
        "    PRIVILEGE_NAME => 'ADMINISTER_RESOURCE_MANAGER',\r\n    ADMIN_OPTION   => FALSE);\r\nEND;\r\n/\r\n");
}

TEST_F(Security, DropsAUserWithoutItsObjectsAndNamesTheKindOfADirectoryItGrants)
{
    // There is no CASCADE in the statement, so Oracle refuses to drop a user who still owns
    // objects.
    EXPECT_EQ(Bob().GetDropDDL(), "DROP USER BOB;\r\n");
    Sandbox.Execute("CREATE DIRECTORY DATA_DIR AS '/data'; GRANT READ ON DIRECTORY DATA_DIR TO BOB;");
    // BOB was loaded by the check above, before the grant was made, and has to be read again to
    // show it. A directory needs its kind in the grant, unlike a table or a sequence.
    Bob().Refresh();
    EXPECT_THAT(Bob().GetCreateDDL(), Contains("GRANT READ ON DIRECTORY DATA_DIR TO BOB;"));
}

TEST_F(Security, AltersTheObjectRightsOfARole)
{
    Sandbox.Execute("CREATE SEQUENCE S; GRANT SELECT ON S TO DEV;", "HR");
    Dev().Refresh();
    TOraSequence& sequence = *Database.Get<TOraSequences>().FindItem("S", "HR");
    // The right was read with the role, so this finds the existing grant, and setting it to None
    // is written as a revoke. The sequence is named with its schema.
    Dev().GetGrants().FindOrAdd(Dev(), sequence).SetPrivilege(Privilege::Select, GrantKind::None);
    EXPECT_EQ(Dev().BuildAlterDDL(), "REVOKE SELECT ON HR.S FROM DEV;");
}

TEST_F(Security, WritesAnUnknownProfileLimitUnderItsOwnName)
{
    Sandbox.Execute("INSERT INTO DBA_PROFILES VALUES ('P', 'INACTIVE_ACCOUNT_TIME', 'PASSWORD', ' 30 '),"
                    "('P', 'PASSWORD_VERIFY_FUNCTION', 'PASSWORD', 'CHECKER');");
    // With this option the create script says NULL for the function, and GetVerifyFunctionScript
    // supplies the name in a second statement that can run once the function exists.
    Database.DDLOptions.NullVerifyFunction = true;
    TOraProfile& profile = *Database.Get<TOraProfiles>().FindItem("P");
    // Each limit is trimmed and stands on a line of its own.
    EXPECT_EQ(profile.GetCreateDDL(),
              "CREATE PROFILE P LIMIT\r\n  INACTIVE_ACCOUNT_TIME 30\r\n  PASSWORD_VERIFY_FUNCTION NULL;");
    EXPECT_EQ(profile.GetVerifyFunctionScript().simplified(),
              "ALTER PROFILE P LIMIT PASSWORD_VERIFY_FUNCTION CHECKER;");
    // A limit that names no function needs no second statement.
    for (const char* none : {"DEFAULT", "NULL"}) {
        profile.GetResourceLimits().SetLimit(ProfileResource::PasswordVerifyFunction, none);
        EXPECT_EQ(profile.GetVerifyFunctionScript(), "") << none;
    }
}

TEST_F(Security, NamesTheVerifyFunctionOfAProfileOutsideAnExtract)
{
    Sandbox.Execute("INSERT INTO DBA_PROFILES VALUES ('P', 'IDLE_TIME', 'KERNEL', '30'),"
                    "('P', 'PASSWORD_VERIFY_FUNCTION', 'PASSWORD', 'CHECKER');");
    TOraProfile& profile = *Database.Get<TOraProfiles>().FindItem("P");
    // Only an extract, which writes the functions later, holds the name back.
    EXPECT_EQ(profile.GetCreateDDL(),
              "CREATE PROFILE P LIMIT\r\n  IDLE_TIME 30\r\n  PASSWORD_VERIFY_FUNCTION CHECKER;");
    // One limit is changed, but the alter script states the verify function too, although it is as
    // it was loaded.
    profile.GetResourceLimits().SetLimit(ProfileResource::IdleTime, "60");
    EXPECT_EQ(profile.BuildAlterDDL(),
              "ALTER PROFILE P LIMIT\r\n  IDLE_TIME 60\r\n  PASSWORD_VERIFY_FUNCTION CHECKER;");
}

TEST_F(Security, CreatesAndAltersAProfile)
{
    TOraProfile& profile = Database.Get<TOraProfiles>().AddNewItem("P");
    // The first pass creates the profile and the second alters the one just created. The limit has
    // to read back as set both times, and the count stays at 16, so setting it again must change
    // its entry and not add another.
    for (const char* minutes : {"30", "UNLIMITED"}) {
        profile.GetResourceLimits().SetLimit(ProfileResource::IdleTime, minutes);
        profile.ApplyChanges();
        EXPECT_EQ(*profile.GetResourceLimits().FindByKind(ProfileResource::IdleTime)->Limit, minutes);
        EXPECT_EQ(profile.GetResourceLimits().Count(), 16);
    }
}

TEST_F(Security, TakeAContextAsAccessedLocallyUpToRelease9_0)
{
    // The two releases differ only in their third part, so the comparison has to tell 9.0 from
    // 9.0.1 and must not stop after the second number.
    for (const auto& [release, access] : {std::pair{"9.0", ""}, {"9.0.1", "\r\n  ACCESSED GLOBALLY"}}) {
        ReconnectTo(release);
        EXPECT_EQ(Database.Get<TOraContexts>().EnsureRefreshed()[0].GetCreateDDL(),
                  Format("CREATE CONTEXT EMP_CONTEXT\r\n  USING EMP_ADMIN%s;", access))
            << release;
    }
}

TEST_F(Security, LoadsSinglyWhatARestrictedBulkLoadSkips)
{
    Database.SchemasRestricted = true;
    // The restriction names HR alone. The context must nevertheless come with its full definition,
    // including the way it is accessed.
    Database.SchemasRestrictionList = QStringList{"HR"};
    EXPECT_EQ(Database.Get<TOraContexts>().EnsureRefreshed()[0].GetCreateDDL(),
              "CREATE CONTEXT EMP_CONTEXT\r\n  USING EMP_ADMIN\r\n  ACCESSED GLOBALLY;");
    // BOB is not among the permitted schemas, so this load passes him over. Asking for his
    // properties afterwards must load him by himself.
    Database.Get<TOraUsers>().EnsureRefreshed();
    EXPECT_EQ(*Bob().GetProperties().DefaultTablespace, "USERS");
}

TEST_F(Security, DependenciesOfAGranteeAreItsRolesAndWhatItOwnsOrWhoHoldsIt)
{
    Sandbox.Execute("CREATE ROLE MGR; GRANT DEV TO BOB; GRANT DEV TO MGR; CREATE TABLE BOB.T (ID NUMBER);");
    using D = TOraDependency;
    // Roles and users belong to no schema, so their first field is empty, while a table has its
    // owner there.
    EXPECT_THAT(Bob().GetDependencies().GetUses(), ElementsAre(D{"", "DEV", "ROLE"}));
    EXPECT_THAT(Bob().GetDependencies().GetUsedBy(), ElementsAre(D{"BOB", "T", "TABLE"}));
    // DEV holds CREATE TABLE, but a system privilege is not an object and gives no dependency.
    // Among its holders the role comes before the user, although BOB was granted DEV first.
    EXPECT_THAT(Dev().GetDependencies().GetUses(), ElementsAre());
    EXPECT_THAT(Dev().GetDependencies().GetUsedBy(), ElementsAre(D{"", "MGR", "ROLE"}, D{"", "BOB", "USER"}));
}

TEST_F(Security, RecreatesALink)
{
    TOraDatabaseLink& link = *Database.Get<TOraDatabaseLinks>().FindItem("SALES", "PUBLIC");
    EXPECT_EQ(link.GetCreateDDL(), "CREATE PUBLIC DATABASE LINK SALES\r\n"
                                   "  CONNECT TO SCOTT IDENTIFIED BY \"reset_after_setup\"\r\n  USING 'SALESDB';");
    link.Password = "new";
    link.Host = "OTHER";
    // A changed link is dropped and created again. The drop has to use the loaded state and so
    // still says PUBLIC, while the create uses the new one; mixed up, the drop would look for a
    // private link that does not exist.
    link.Public = false;
    EXPECT_EQ(link.BuildAlterDDL().simplified(), "DROP PUBLIC DATABASE LINK SALES; CREATE DATABASE LINK SALES "
                                                 "CONNECT TO SCOTT IDENTIFIED BY \"new\" USING 'OTHER';");
}

TEST_F(Security, WritesALinkOfTheCurrentUserAndOneWithoutAHost)
{
    Sandbox.Execute("CREATE DATABASE LINK MINE CONNECT TO CURRENT_USER USING 'SALESDB';", "HR");
    TOraDatabaseLink& mine = *Database.Get<TOraDatabaseLinks>().FindItem("MINE", "HR");
    EXPECT_EQ(mine.GetCreateDDL(), "CREATE DATABASE LINK MINE\r\n  CONNECT TO CURRENT_USER\r\n  USING 'SALESDB';");
    // A new link names its host even when none is given; a recreated one only when there is one.
    TOraDatabaseLink& local = Database.Get<TOraDatabaseLinks>().AddNewItem("HERE", "HR");
    // A link for the connected user gets no CONNECT TO clause at all, unlike one for CURRENT_USER.
    local.ConnectKind = LinkConnectKind::ConnectedUser;
    EXPECT_EQ(local.GetCreateDDL(), "CREATE DATABASE LINK HERE\r\n  USING '';");
    mine.Host = "";
    EXPECT_EQ(mine.BuildAlterDDL().simplified(),
              "DROP DATABASE LINK MINE; CREATE DATABASE LINK MINE CONNECT TO CURRENT_USER;");
}

TEST_F(Security, ReadsTheProxiesOfAUserFromRelease9On)
{
    Sandbox.Execute("INSERT INTO PROXY_USERS (PROXY, CLIENT) VALUES ('HR', 'BOB');");
    for (const bool inBulk : {false, true}) {
        // The row is in the dictionary for both releases. The release alone decides whether it is
        // read, for a user loaded alone as well as in bulk.
        for (const auto& [release, read] : {std::pair("8.1.7", false), {"9.0", true}}) {
            ReconnectTo(release);
            if (inBulk)
                Database.Get<TOraUsers>().EnsureRefreshed();
            EXPECT_EQ(Bob().GetCreateDDL().contains("GRANT CONNECT THROUGH HR"), read) << release << inBulk;
        }
    }
}

TEST_F(Security, GrantsAProxyAgainOnlyWhenItsRolesChange)
{
    Sandbox.Execute("ALTER USER BOB GRANT CONNECT THROUGH HR WITH ROLE R1;");
    TOraUserProperties& bob = Bob().GetProperties();
    // Different roles for the same proxy give one new grant with the new list, with no revoke
    // before it.
    bob.Proxies = QList<TOraUserProxy>{{"HR", {"R2"}}};
    EXPECT_EQ(bob.GetProxyStatements(true), "  ALTER USER BOB\r\n    GRANT CONNECT THROUGH HR WITH ROLE R2;");
    // This equals what was loaded, although another value was assigned in between, so there is
    // nothing to write.
    bob.Proxies = QList<TOraUserProxy>{{"HR", {"R1"}}};
    EXPECT_EQ(bob.GetProxyStatements(true), "");
}

} // namespace
} // namespace quillon::test
