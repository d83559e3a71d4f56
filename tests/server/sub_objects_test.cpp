/*
 * Checks how columns, constraints, indexes and triggers are found, described and copied. The
 * lookups go from a typed caption or a key to the metadata item and back again. The copying tests
 * call DuplicateField with scripted answers to its prompts, which are used in order and so must be
 * queued before the call.
 */
#include "foundation/support/scripted_messages.h"
#include "metadata/core/collection.h"
#include "server/duplicate_field.h"
#include "server/support/server_test.h"

namespace quillon::test {
namespace {

using SubObjects = TServerTest;

TEST_F(SubObjects, AreFoundByTheirKeysAndTypedCaptions)
{
    Sandbox.Execute("ALTER TABLE DEPT ADD CONSTRAINT UQ_DNAME UNIQUE (DNAME)");
    const struct {
        ObjectKind Kind;
        QString Typed, Caption;
    } cases[] = {
        {ObjectKind::Field, "ENAME on SCOTT.EMP", "ENAME on SCOTT.EMP"},
        {ObjectKind::Field, "PAYROLL on SCOTT.DEPT_TOTALS", "PAYROLL on SCOTT.DEPT_TOTALS"},
        {ObjectKind::Key, "\"Mixed Key\" on SCOTT.\"Mixed Case\"", "Mixed Key on SCOTT.Mixed Case"},
        {ObjectKind::UniqueKey, "UQ_DNAME on SCOTT.DEPT", "UQ_DNAME on SCOTT.DEPT"},
        {ObjectKind::Trigger, "SCOTT.EMP_BI", "SCOTT.EMP_BI"},
    };
    for (const auto& [kind, typed, caption] : cases) {
        const TOraCollectionItemBase* item = ParseTypedObjectName(&Database, typed, kind).FindMetaObject();
        ASSERT_TRUE(item) << typed;
        EXPECT_EQ(Server().GetObjectCaption(*item), caption);
        // Compares pointers: the key made from an item has to lead back to that very item, not to
        // an equal one.
        EXPECT_EQ(TObjectKey::Of(*item).FindMetaObject(), item) << typed;
    }
    // PK_EMP exists, but on EMP. A lookup by name alone would wrongly find it here.
    EXPECT_FALSE(ParseTypedObjectName(&Database, "PK_EMP on SCOTT.DEPT", ObjectKind::Key).FindMetaObject());
}

TEST_F(SubObjects, AreDescribedWithTheirKindAndState)
{
    Sandbox.Execute("CREATE TABLE T (N NUMBER CONSTRAINT FK REFERENCES DEPT CONSTRAINT CK CHECK (N > 0));"
                    "CREATE GLOBAL TEMPORARY TABLE G (N NUMBER); ALTER TRIGGER EMP_BI DISABLE");
    const auto describe = [&](ObjectKind kind, const QString& name, const QString& table = {}) {
        // Constraints are looked up through their table, the others by owner and name alone. The
        // result is dereferenced at once, so the object must exist.
        TObjectKey key(&Database, kind, name, "SCOTT");
        if (!table.isEmpty())
            key.SetParent(ObjectKind::Table, table, "SCOTT");
        return TExplorerObject::CreateFromItem(*key.FindMetaObject());
    };
    EXPECT_EQ(describe(ObjectKind::ForeignKey, "FK", "T").Kind, ObjectKind::ForeignKey);
    EXPECT_EQ(describe(ObjectKind::Check, "CK", "T").Kind, ObjectKind::Check);
    EXPECT_EQ(describe(ObjectKind::Table, "G").TableFlags, 4u);
    EXPECT_FALSE(describe(ObjectKind::Trigger, "EMP_BI").IsEnabled);
    EXPECT_EQ(describe(ObjectKind::Index, "PK_EMP").GetParentCaption(), "SCOTT.EMP");
}

TEST_F(SubObjects, AColumnIsDuplicatedWithItsCommentAndData)
{
    Sandbox.Execute("COMMENT ON COLUMN DEPT.LOC IS 'Where'");
    const auto duplicate = [&] {
        DuplicateField(*Server().GetTableColumns({&Database, ObjectKind::Table, "DEPT", "SCOTT"})->FindItem("LOC"));
    };
    TScriptedMessages messages;

    // The failure is meant for one ALTER TABLE only, as the second attempt below has to succeed.
    Sandbox.Fail("ALTER TABLE", 54, {}, 1);
    messages.TextAnswers = {"city"};
    duplicate();
    EXPECT_THAT(messages.Texts(), testing::ElementsAre(Contains("ORA-00054")));
    EXPECT_EQ(messages.Asked.front().Text, "LOC_NEW");

    // DNAME is already a column, whatever the case it is typed in, so the prompt comes again and
    // takes the second answer. The Yes is for the question about copying the data.
    messages.TextAnswers = {"dname", "city"};
    messages.Answers = {ModalResult::Yes};
    duplicate();
    EXPECT_EQ(messages.Texts().last(), "Copy data from LOC to CITY?");
    EXPECT_EQ(Sandbox.Value("SELECT CITY FROM DEPT WHERE DEPTNO = 10"), "LISBON");
    EXPECT_EQ(Sandbox.Value("SELECT COMMENTS FROM USER_COL_COMMENTS WHERE COLUMN_NAME = 'CITY'"), "Where");
}

TEST_F(SubObjects, ACopiedColumnIsOfferedAFreeNameInTheCaseOfItsSource)
{
    // LOC_NEW is created to be in the way, so LOC is offered LOC_NEW1. The quoted lower-case
    // column shows that the suffix follows the case of its source.
    Sandbox.Execute("ALTER TABLE DEPT ADD (\"note\" VARCHAR2(10), LOC_NEW VARCHAR2(10))");
    TScriptedMessages messages; // every prompt is cancelled
    auto& columns = *Server().GetTableColumns({&Database, ObjectKind::Table, "DEPT", "SCOTT"});
    for (const auto& [source, offered] : {std::pair{"note", "note_new"}, {"LOC", "LOC_NEW1"}, {"DNAME", "DNAME_NEW"}}) {
        messages.Asked.clear();
        DuplicateField(*columns.FindItem(source));
        ASSERT_EQ(messages.Asked.size(), 1u) << source;
        EXPECT_EQ(messages.Asked.front().Text, offered) << source;
    }
    // Three original columns and the two added above: a cancelled prompt adds none.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM USER_TAB_COLUMNS WHERE TABLE_NAME = 'DEPT'"), "5");
}

} // namespace
} // namespace quillon::test
