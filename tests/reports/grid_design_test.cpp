#include "datagrid/print/print_preview.h"
#include "datagrid/support/data_frame_test.h"
#include "reports/designer/report_designer.h"
#include "reports/preview/report_preview.h"
#include "reports/windows.h"

namespace quillon {
namespace {

using namespace test;

class GridReport : public TDataFrameTest {
protected:
    GridReport() { RegisterReportsWindows(); }
    ~GridReport() override
    {
        ReportDatabaseConnectHook = nullptr;
        routes::DesignGridReport = nullptr;
    }
};

TEST_F(GridReport, DesignReportOfThePrintPageOpensTheDesignerOnTheGridsRows)
{
    OpenQuery("SELECT ENAME, SAL FROM EMP WHERE DEPTNO = 10 ORDER BY EMPNO");
    Ui().OpenPage("tsPrint").Click("aReportDesigner");
    TfmReportDesigner* designer = nullptr;
    for (TKeshBaseForm* form : AllForms())
        designer = designer ? designer : dynamic_cast<TfmReportDesigner*>(form);
    ASSERT_TRUE(designer) << "the designer took the place of the grid's own options";
    TDriver ui(*designer);
    const auto& data = ui.Find<QTreeWidget>("tvData");
    ASSERT_EQ(data.topLevelItemCount(), 1);
    EXPECT_EQ(data.topLevelItem(0)->text(0), "Grid");
    EXPECT_EQ(data.topLevelItem(0)->childCount(), 2);

    TDialogScript dialogs;
    dialogs.Expect<TfmReportPreview>([](TDriver& preview) {
        const QStringList texts = dynamic_cast<TfmReportPreview&>(preview.Window()).Report().Page(0).Texts();
        EXPECT_EQ(texts.mid(texts.indexOf("ENAME"), 8),
                  (QStringList{"ENAME", "SAL", "OKAFOR", "9000", "LINDGREN", "5400", "ROSSI", "2200"}));
        preview.Press("Esc");
    });
    ui.Click("aPreview");
}

} // namespace
} // namespace quillon
