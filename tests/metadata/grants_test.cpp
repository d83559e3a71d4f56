/*
 * Checks how a grantee's grants are loaded, changed and written as GRANT and REVOKE statements.
 * Two small item types stand for the holder and the object, and the fixture puts SCOTT and HR.EMP
 * into the database's collections. Grants come either from the sandbox through LoadForGrantee and
 * LoadAllGrants, or from FindOrAdd by hand. LoadPrivilege records what the server already has,
 * SetPrivilege what is wanted, and the change script is the difference between the two.
 */
#include "metadata/grants/grants.h"

#include "metadata/external/directory.h"

#include "metadata/grants/permissions.h"
#include "metadata/kind.h"
#include "metadata/sequences/sequence.h"
#include "metadata/support/metadata_test.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;

/// The least that a grantee is: an item whose change script is that of its grants.
struct THolder : TOraCollectionItemBase {
    // The item has no owner, so it is added and found by its name alone, and statements name it as
    // plain SCOTT.
    static constexpr TOraItemKind Kind{.IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    TOraGrants Grants;
    QString BuildAlterDDL() override { return Grants.GetChangeStatements(); }
};

struct TGrantable : TOraCollectionItemBase {
    static constexpr TOraItemKind Kind{.Privileges = TOraPrivileges::FromBits(0x2DFB)};
    using TOraCollectionItemBase::TOraCollectionItemBase;
};

class Grants : public TMetadataTest {
protected:
    THolder& Scott = Database.Get<TOraCollection<THolder>>().AddExisting("SCOTT");
    TGrantable& Emp = Database.Get<TOraCollection<TGrantable>>().AddExisting("EMP", "HR");
};

TEST_F(Grants, AreLoadedChangedAndSeenFromTheObject)
{
    Sandbox.Execute("CREATE SEQUENCE S; GRANT SELECT ON S TO SCOTT;", "HR");
    TOraSequence& sequence = *Database.Get<TOraSequences>().FindItem("S", "HR");
    Scott.Grants.LoadForGrantee(Scott);
    EXPECT_FALSE(Scott.HasModifications());
    ASSERT_TRUE(Scott.Grants.ContainsGrant(sequence, {Privilege::Select}, {}));

    // An option cannot simply be added to the plain grant already held: the script first revokes
    // SELECT, then grants it again with the option.
    Scott.Grants.FindOrAdd(Scott, sequence).SetPrivilege(Privilege::Select, GrantKind::WithGrantOption);
    Scott.ApplyChanges();
    EXPECT_THAT(Executed(),
                ElementsAre("REVOKE SELECT ON HR.S FROM SCOTT", "GRANT SELECT ON HR.S TO SCOTT WITH GRANT OPTION"));

    // Reads the same grant from the object's side, so it must show what ApplyChanges has just
    // sent.
    IOraItemWithGrants& permissions = *sequence.GetItemWithGrants();
    permissions.LoadPermissions();
    EXPECT_THAT(permissions.GetPermissions(),
                ElementsAre(testing::FieldsAre(Privilege::Select, GrantKind::WithGrantOption, "", "SCOTT", false)));
}

TEST_F(Grants, OfAllObjectsEndTheirDefinitions)
{
    Sandbox.Execute(
        "CREATE SEQUENCE S; GRANT SELECT, ALTER ON S TO PUBLIC; GRANT SELECT ON S TO SCOTT WITH GRANT OPTION;", "HR");
    ReconnectAsPlainUser();
    Database.LoadAllGrants();
    // The second load must not double anything: the definition below lists each grant once.
    Database.LoadAllGrants();
    TOraSequence& sequence = *Database.Get<TOraSequences>().FindItem("S", "HR");
    EXPECT_TRUE(sequence.GetCreateDDL().endsWith(
        "GLOBAL;\r\n\r\nGRANT ALTER, SELECT ON HR.S TO PUBLIC;\r\nGRANT SELECT ON HR.S TO SCOTT WITH GRANT OPTION;"))
        << sequence.GetCreateDDL();
    // The grants stay loaded; the flag only keeps them out of the definition.
    sequence.IncludeGrants = false;
    EXPECT_THAT(sequence.GetCreateDDL(), testing::Not(Contains("GRANT")));
}

TEST_F(Grants, OfAUserWithoutTheCatalogViewsKeepTheirColumns)
{
    ReconnectAsPlainUser();
    THolder& hr = Database.Get<TOraCollection<THolder>>().AddExisting("HR");
    hr.Grants.LoadForGrantee(hr);
    QStringList grants;
    for (const TOraGrant& grant : hr.Grants)
        grants += grant.GetGrantStatement();
    // HR may hold other grants too, so only these two are required. The one on a single column
    // must keep its column, LOC.
    EXPECT_THAT(grants, testing::IsSupersetOf(
                            {"GRANT UPDATE (LOC) ON SCOTT.DEPT TO HR;", "GRANT SELECT ON SCOTT.DEPT TO HR;"}));
}

TEST_F(Grants, WriteOnlyApplicablePrivileges)
{
    TOraGrant& grant = Scott.Grants.FindOrAdd(Scott, Emp);
    // A grant without any privilege is still in the list but writes no statement.
    EXPECT_EQ(Scott.Grants.GetGrantStatements(), "");
    grant.SetPrivileges({Privilege::Select, Privilege::Update});
    // Plain and grantable privileges cannot share a statement, because WITH GRANT OPTION covers
    // all that its GRANT names.
    grant.SetGrantablePrivileges({Privilege::Insert});
    EXPECT_EQ(grant.GetGrantStatement(),
              "GRANT SELECT, UPDATE ON HR.EMP TO SCOTT; GRANT INSERT ON HR.EMP TO SCOTT WITH GRANT OPTION;");
    EXPECT_EQ(grant.GetRevokeStatements(),
              "REVOKE SELECT, UPDATE ON HR.EMP FROM SCOTT;\r\n\r\nREVOKE INSERT ON HR.EMP FROM SCOTT;");
    // Commit makes the present privileges the starting point, so what follows shows the effect of
    // Execute alone: it does not apply to this object and leaves no statement.
    grant.Commit();
    grant.SetPrivilege(Privilege::Execute, GrantKind::Granted);
    EXPECT_EQ(grant.GetChangeStatements(), "");
    EXPECT_EQ(Scott.Grants.FindByObjectName("HR.EMP"), 0);
    EXPECT_EQ(Scott.Grants.FindByObjectName("HR.EMP", -1), -1);
}

TEST_F(Grants, TellTheKindOfEachPrivilegeAndAreCopiedAsNew)
{
    TOraGrant& grant = Scott.Grants.FindOrAdd(Scott, Emp);
    // Loaded privileges count as the server's own, which is why the change script further down is
    // empty.
    grant.LoadPrivilege(Privilege::Select, GrantKind::Granted);
    grant.LoadPrivilege(Privilege::Insert, GrantKind::WithGrantOption);
    EXPECT_EQ(grant.KindOf(Privilege::Select), GrantKind::Granted);
    EXPECT_EQ(grant.KindOf(Privilege::Insert), GrantKind::WithGrantOption);
    EXPECT_EQ(grant.KindOf(Privilege::Delete), GrantKind::None);
    EXPECT_EQ(Scott.Grants.GetChangeStatements(), "");
    // A privilege on a column is revoked for the whole table, as Oracle takes no column list in
    // REVOKE; SAL is therefore absent from the statement.
    Scott.Grants.FindOrAdd(Scott, Emp, "SAL").LoadPrivilege(Privilege::Update, GrantKind::Granted);
    EXPECT_EQ(Scott.Grants.GetRevokeStatements(), "REVOKE SELECT ON HR.EMP FROM SCOTT;\r\n\r\n"
                                                  "REVOKE INSERT ON HR.EMP FROM SCOTT;\r\n"
                                                  "REVOKE UPDATE ON HR.EMP FROM SCOTT;");

    TOraGrants copies;
    TOraGrant& copy = copies.Add();
    copy.Assign(grant);
    EXPECT_EQ(copy.KindOf(Privilege::Insert), GrantKind::WithGrantOption);
    // Seen from the new list nothing has been granted yet, so the copy's change script grants
    // everything it holds.
    EXPECT_TRUE(copy.IsModified());
    EXPECT_EQ(copy.GetChangeStatements(), "GRANT SELECT ON HR.EMP TO SCOTT;\r\n"
                                          "GRANT INSERT ON HR.EMP TO SCOTT WITH GRANT OPTION;");
}

TEST_F(Grants, OnOtherColumnsSurviveARevoke)
{
    for (const char* column : {"SAL", "COMM", "a b"})
        Scott.Grants.FindOrAdd(Scott, Emp, column).LoadPrivilege(Privilege::Update, GrantKind::Granted);
    // Revoking UPDATE for SAL and COMM takes it from all columns at once. One REVOKE serves both,
    // and the untouched "a b" has to be granted again.
    Scott.Grants.Find(Emp, "SAL")->SetPrivilege(Privilege::Update, GrantKind::None);
    Scott.Grants.Find(Emp, "COMM")->SetPrivilege(Privilege::Update, GrantKind::None);
    EXPECT_EQ(Scott.BuildAlterDDL(),
              "REVOKE UPDATE ON HR.EMP FROM SCOTT;\r\nGRANT UPDATE (\"a b\") ON HR.EMP TO SCOTT;");
}

TEST_F(Grants, OnOtherColumnsSurviveARevokeWithTheirGrantOption)
{
    for (const char* column : {"SAL", "COMM"})
        Scott.Grants.FindOrAdd(Scott, Emp, column).LoadPrivilege(Privilege::Update, GrantKind::WithGrantOption);
    Scott.Grants.Find(Emp, "SAL")->SetPrivilege(Privilege::Update, GrantKind::None);
    // COMM was held with the grant option, so the grant that restores it must carry the option as
    // well.
    EXPECT_EQ(Scott.BuildAlterDDL(),
              "REVOKE UPDATE ON HR.EMP FROM SCOTT;\r\nGRANT UPDATE (COMM) ON HR.EMP TO SCOTT WITH GRANT OPTION;");
}

TEST_F(Grants, OfAllObjectsFindADirectoryOfTheSystem)
{
    Sandbox.Execute("CREATE DIRECTORY DATA_DIR AS '/data'; GRANT READ ON DIRECTORY DATA_DIR TO SCOTT;");
    Database.LoadAllGrants();
    // A directory has no schema, so it is looked up without an owner, and its grant needs the
    // words ON DIRECTORY.
    TOraDirectory& directory = *Database.Get<TOraDirectories>().FindItem("DATA_DIR");
    EXPECT_TRUE(directory.GetCreateDDL().endsWith("GRANT READ ON DIRECTORY DATA_DIR TO SCOTT;"))
        << directory.GetCreateDDL();
}

TEST_F(Grants, HeldPlainlyAndWithTheOptionAreCopiedWithTheOptionAlone)
{
    // Two grantors gave SELECT, one of them with the grant option.
    for (const GrantKind kind : {GrantKind::Granted, GrantKind::WithGrantOption})
        Scott.Grants.FindOrAdd(Scott, Emp).LoadPrivilege(Privilege::Select, kind);
    // Both kinds are now recorded for one privilege. The copy writes only the stronger one, since
    // the option includes the plain grant.
    TOraGrants copies;
    copies.Add().Assign(*Scott.Grants.Find(Emp));
    EXPECT_EQ(copies.GetChangeStatements(), "GRANT SELECT ON HR.EMP TO SCOTT WITH GRANT OPTION;");
}

} // namespace
} // namespace quillon::test
