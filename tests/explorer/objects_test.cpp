/*
 * Checks how a typed name is resolved to the object whose editor opens, and which object the edit
 * command names when several are selected.
 */
#include "editors/framework/action_captions.h"
#include "explorer/support/explorer_test.h"
#include "shell/windows/object_window.h"

namespace quillon::test {
namespace {

using ExplorerObjects = TExplorerTest;

TEST_F(ExplorerObjects, ANameOpensInCapitalsUnlessItIsQuoted)
{
    Sandbox.Execute(R"(CREATE TABLE "Mixed" (n NUMBER);)");
    Connect();
    // Unquoted names are put in capitals: emp opens SCOTT.EMP, while mixed becomes MIXED, which
    // does not exist, so nothing opens. The quoted name keeps its case.
    for (const auto& [typed, opened] :
         {std::pair{QString("emp"), QString("SCOTT.EMP")}, {R"("Mixed")", "SCOTT.Mixed"}, {"mixed", ""}}) {
        // With the earlier windows closed, window 0 can only come from this round.
        Windows.CloseAll(false);
        EXPECT_EQ(Window->OpenObjectByName(typed, Database), !opened.isEmpty()) << typed.toStdString();
        const auto* editor = Windows.GetCount() ? dynamic_cast<TfmBaseDBDependObject*>(Windows.GetWindow(0)) : nullptr;
        EXPECT_EQ(editor ? editor->GetObjectName() : QString(), opened) << typed.toStdString();
    }
}

TEST_F(ExplorerObjects, TheEditCommandOfSeveralColumnsNamesTheFocusedOneThatItOpens)
{
    // The Fields folder used below lies under a table, so the tables' sub-objects have to be
    // shown.
    Ui->Click("aShowTblSubObjs");
    Connect();
    const QString fields = "Schemas/SCOTT/Tables/EMP/Fields";
    Focus(fields + "/EMPNO");
    Window->MainTree->SetSelectedNodes({&Node(fields + "/EMPNO"), &Node(fields + "/ENAME")});
    Window->Actions()->Update();
    EXPECT_EQ(Window->Objects.aEditObject->text(),
              GetObjectActionCaption(ObjectAction::Edit, ObjectKind::Field, "EMPNO"));
}

} // namespace
} // namespace quillon::test
