#include "foundation/support/scripted_messages.h"
#include "metadata/core/collection.h"
#include "server/duplicate_field.h"
#include "server/support/server_test.h"

namespace quillon::test {
namespace {

using SubObjects = TServerTest;

TEST_F(SubObjects, AreFoundByTheirCaptions)
{
    const std::pair<CollectionKind, QString> cases[] = {
        {CollectionKind::Fields, "ENAME on SCOTT.EMP"},
        {CollectionKind::Fields, "PAYROLL on SCOTT.DEPT_TOTALS"},
        {CollectionKind::Keys, "Mixed Key on SCOTT.Mixed Case"},
        {CollectionKind::Triggers, "SCOTT.EMP_BI"},
    };
    for (const auto& [kind, caption] : cases) {
        const TOraCollectionItemBase* item = Server().FindObjectByKindAndName(kind, &Database, caption);
        ASSERT_TRUE(item) << caption;
        EXPECT_EQ(Server().GetObjectCaption(*item), caption);
        EXPECT_EQ(TExplorerObject::CreateFromItem(*item).FindMetaObject(), item) << caption;
    }
    EXPECT_FALSE(Server().FindObjectByKindAndName(CollectionKind::Keys, &Database, "PK_EMP on SCOTT.DEPT"));
}

TEST_F(SubObjects, AreDescribedWithTheirKindAndState)
{
    Sandbox.Execute("CREATE TABLE T (N NUMBER CONSTRAINT FK REFERENCES DEPT CONSTRAINT CK CHECK (N > 0));"
                    "CREATE GLOBAL TEMPORARY TABLE G (N NUMBER); ALTER TRIGGER EMP_BI DISABLE");
    const auto describe = [&](CollectionKind kind, const QString& caption) {
        return TExplorerObject::CreateFromItem(*Server().FindObjectByKindAndName(kind, &Database, caption));
    };
    EXPECT_EQ(describe(CollectionKind::ForeignKeys, "FK on T").Kind, ObjectKind::ForeignKey);
    EXPECT_EQ(describe(CollectionKind::Checks, "CK on T").Kind, ObjectKind::Check);
    EXPECT_EQ(describe(CollectionKind::Tables, "G").TableFlags, 4u);
    EXPECT_FALSE(describe(CollectionKind::Triggers, "EMP_BI").IsEnabled);
    EXPECT_EQ(describe(CollectionKind::Indexes, "PK_EMP").GetParentCaption(), "SCOTT.EMP");
}

TEST_F(SubObjects, AColumnIsDuplicatedWithItsCommentAndData)
{
    Sandbox.Execute("COMMENT ON COLUMN DEPT.LOC IS 'Where'");
    const auto duplicate = [&] { DuplicateField(*Server().GetTableColumns(&Database, "DEPT")->FindItem("LOC")); };
    TScriptedMessages messages;

    Sandbox.Fail("ALTER TABLE", 54, {}, 1);
    messages.TextAnswers = {"city"};
    duplicate();
    EXPECT_THAT(messages.Texts(), testing::ElementsAre(Contains("ORA-00054")));

    messages.TextAnswers = {"dname", "city"};
    messages.Answers = {ModalResult::Yes};
    duplicate();
    EXPECT_EQ(messages.Texts().last(), "Copy data from LOC to CITY?");
    EXPECT_EQ(Sandbox.Value("SELECT CITY FROM DEPT WHERE DEPTNO = 10"), "LISBON");
    EXPECT_EQ(Sandbox.Value("SELECT COMMENTS FROM USER_COL_COMMENTS WHERE COLUMN_NAME = 'CITY'"), "Where");
}

} // namespace
} // namespace quillon::test
