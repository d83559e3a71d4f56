// A node of the explorer dragged onto another database copies its object there, with the wizard in between.

#include "app/windows.h"
#include "compare/duplicate/duplicate_wizard.h"
#include "explorer/support/explorer_test.h"
#include "shell/global_data.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon::test {
namespace {

class DuplicateDrop : public TExplorerTest {
protected:
    DuplicateDrop()
    {
        RegisterAllWindows();
        // It opens only for an error.
        Settings.GetConfirmations().ShowCompileWindow = false;
        Connect();
    }
};

TEST_F(DuplicateDrop, ATableDroppedOntoAnotherDatabaseIsCopiedThereWithItsRows)
{
    TSandboxDatabase targetSandbox("ORCL2");
    targetSandbox.Execute("DROP TABLE SCOTT.DEPT CASCADE CONSTRAINTS", "SYS");
    TOraDatabase& target = Register("ORCL2", targetSandbox);
    Window->Tree.RebuildDatabaseNodes();
    ASSERT_TRUE(Window->ConnectDatabase(target));
    Focus("Schemas/SCOTT/Tables/DEPT");
    TOraDatabase* active = dmGlobal().GetActiveDatabase();
    TTreeNode& targetNode = Node(target, "");
    EXPECT_FALSE(Node(target, "Schemas/SCOTT/Tables").FindChild("DEPT"));

    const std::function<void()> drop =
        Window->DragDrop.GetDropAction({&Node("Schemas/SCOTT/Tables/DEPT")}, &targetNode);
    ASSERT_TRUE(drop);
    bool ran = false;
    Dialogs.Expect<TfmOraDuplicateWizard>([&](TDriver& ui) {
        auto& wizard = static_cast<TfmOraDuplicateWizard&>(ui.Window());
        ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsNewObjectParam);
        EXPECT_EQ(wizard.SourceDatabase(), &Database);
        EXPECT_EQ(wizard.TargetDatabase(), &target);
        EXPECT_EQ(wizard.edName->text(), "DEPT");
        ui.Set("cbOpenObject", false).Click("chCopyData").Click("aNext").Click("aNext");
        ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsFinish);
        EXPECT_EQ(wizard.EditFrame->smmEdit->Text().count("INSERT INTO SCOTT.DEPT("), 4);
        ui.Click("aReady");
        ran = wizard.Succeeded;
    });
    drop();
    ASSERT_TRUE(WaitFor([&] { return Dialogs.IsDone(); }));
    Settle();
    EXPECT_TRUE(ran);
    EXPECT_EQ(targetSandbox.Rows("SELECT * FROM SCOTT.DEPT ORDER BY 1"),
              Sandbox.Rows("SELECT * FROM SCOTT.DEPT ORDER BY 1"));
    // The explorer shows the copy under the database it was dropped on, and the user's active database stays.
    EXPECT_TRUE(Node(target, "Schemas/SCOTT/Tables").FindChild("DEPT"));
    EXPECT_EQ(dmGlobal().GetActiveDatabase(), active);
}

} // namespace
} // namespace quillon::test
