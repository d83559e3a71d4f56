// A user's second day, on the real main window: a query built in the query builder becomes a view.
// It runs in both window styles.

#include "app/support/walk.h"
#include "editors/framework/compile_dialog.h"
#include "editors/views/view_editor.h"
#include "querybuilder/windows/builder_window.h"

#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

class SecondDay : public TWalkTest {
protected:
    void SetUp() override
    {
        window = CreateForm<TfmMain>();
        window->Show();
        Tree().FocusNode(Node(Database, ""));
        Settle();
    }

    QString Path(const QString& name) const { return Folder.filePath(name); }

    QTemporaryDir Folder;
};

INSTANTIATE_TEST_SUITE_P(Styles, SecondDay, testing::Values(true, false), TWalkTest::StyleName);

TEST_P(SecondDay, BuildsAQueryAndMakesItAView)
{
    Choose("Tools/Show Query Builder");
    auto* builder = Current<TfmOraSQLBuilder>();
    ASSERT_TRUE(builder);
    // EMP and DEPT from the list of objects, by a double click each; their key joins them.
    for (const QString name : {"SCOTT.EMP", "SCOTT.DEPT"}) {
        TTreeNode* node = builder->tlObjects->FindNode([&](const TTreeNode& item) { return item.Text() == name; });
        ASSERT_TRUE(node) << name.toStdString();
        builder->tlObjects->SetFocusedNode(node);
        emit builder->tlObjects->NodeActivated(node);
        Settle();
    }
    TQBDiagram& diagram = builder->Frame().Builder().CurrentPage()->Diagram();
    TQBTable* emp = diagram.FindTable("SCOTT.EMP");
    TQBTable* dept = diagram.FindTable("SCOTT.DEPT");
    ASSERT_TRUE(emp && dept);
    if (diagram.LinkCount() == 0)
        ASSERT_NE(diagram.AddLink(*emp->FindItem("DEPTNO"), *dept->FindItem("DEPTNO")), nullptr);
    diagram.SetChecked(*emp->FindItem("ENAME"), true);
    diagram.SetChecked(*dept->FindItem("DNAME"), true);
    const QString query = builder->Frame().Builder().GetSQL();
    ASSERT_TRUE(query.contains("DNAME")) << query.toStdString();

    TDriver(*builder).Click("aCreateView");
    auto* view = Current<TfmViewView>();
    ASSERT_TRUE(view);
    TDriver ui(*view);
    ui.Type("edName", "EMP_DEPARTMENTS");
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmCompile>([](TDriver& compile) { compile.Click("buRepeat"); });
        ui.Click("aCompile");
        ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    }
    const QString owner = Database.GetCurrentUserName();
    EXPECT_EQ(Sandbox.Value(QString("SELECT COUNT(*) FROM ALL_VIEWS WHERE OWNER = '%1' AND VIEW_NAME = "
                                    "'EMP_DEPARTMENTS'")
                                .arg(owner)),
              "1");
    EXPECT_EQ(Sandbox.Value(QString("SELECT COUNT(*) FROM %1.EMP_DEPARTMENTS").arg(owner)), "14");
    const QString text = Sandbox.Value(
        QString("SELECT TEXT FROM ALL_VIEWS WHERE OWNER = '%1' AND VIEW_NAME = 'EMP_DEPARTMENTS'").arg(owner));
    EXPECT_TRUE(text.simplified().contains(query.simplified(), Qt::CaseInsensitive)) << text.toStdString() << "\n"
                                                                                     << query.toStdString();
}

} // namespace
} // namespace quillon
