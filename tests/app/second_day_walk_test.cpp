// A user's second day, on the real main window: a query built in the query builder becomes a view.
// It runs in both window styles.

#include "app/support/walk.h"
#include "designer/window/designer_window.h"
#include "designer/window/prepare_reversing.h"
#include "editors/framework/compile_dialog.h"
#include "editors/views/view_editor.h"
#include "querybuilder/windows/builder_window.h"

#include <QLineEdit>
#include <QPrintDialog>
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

    /// The number of pages of a PDF file, as its reader tells; -1 when it is none.
    static int PdfPages(const QString& path)
    {
        for (const QString& line : RunProgram("pdfinfo", {path}).split(u'\n')) {
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        }
        return -1;
    }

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

TEST_P(SecondDay, ReverseEngineersASchemaIntoADiagramAndPrintsItToAPdfFile)
{
    Choose("Tools/Visual Database Designer");
    auto* designer = Current<TfmVDBD>();
    ASSERT_TRUE(designer);
    TDriver ui(*designer);
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmPrepareReversing>([](TDriver& schemas) {
            auto& list = schemas.Find<TTreeList>("tlSchemaFilter");
            TTreeNode* scott = list.FindNode([](const TTreeNode& node) { return node.Text() == "SCOTT"; });
            ASSERT_TRUE(scott);
            // A double click checks it.
            list.SetFocusedNode(scott);
            emit list.NodeActivated(scott);
            schemas.Click("buOK");
        });
        ui.Click("aReverseEngineer");
        ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    }
    ASSERT_TRUE(designer->dm.FindTable(designer->dm.CurrentPage(), "SCOTT.EMP"));

    // The printer is chosen in the print setup: printing to a file, in the system's print dialog.
    const QString pdf = Path("scott.pdf");
    {
        TDialogScript dialogs;
        dialogs.Expect("TfmBasePrintOptions", [&](TDriver& setup) {
            TDialogScript printers;
            printers.Expect("QPrintDialog", [&](TDriver& system) {
                system.Find<QLineEdit>("filename").setText(pdf);
                dynamic_cast<QDialog&>(system.Window()).accept();
            });
            setup.Click("buChoose");
            EXPECT_TRUE(printers.IsDone());
            setup.Click("buOK");
        });
        ui.Click("aPrintSetup");
        ASSERT_TRUE(dialogs.IsDone());
    }
    ui.Click("aPrintAll");
    EXPECT_GE(PdfPages(pdf), 1);
    EXPECT_THAT(RunProgram("pdftotext", {pdf, "-"}).toStdString(), testing::HasSubstr("EMP"));
}

} // namespace
} // namespace quillon
