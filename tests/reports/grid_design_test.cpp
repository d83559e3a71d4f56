/*
 * Checks the report made of a data grid's rows, once through the windows and once on its own. The
 * first test opens the designer from the grid's print page and compares the preview's texts with
 * the query's rows. The second builds a report with MakeGridReport() from a data set in memory and
 * binds that data set under the name "Grid" before preparing it.
 */
#include "datagrid/print/print_preview.h"
#include "datagrid/support/data_frame_test.h"
#include "dataset/memory_data_set.h"
#include "reportengine/prepare.h"
#include "reports/designer/report_designer.h"
#include "reports/grid_report.h"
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
        // Both hooks are global, so they are emptied here lest a later test run what was installed
        // for this one.
        ReportDatabaseConnectHook = nullptr;
        routes::DesignGridReport = nullptr;
    }
};

TEST_F(GridReport, DesignReportOfThePrintPageOpensTheDesignerOnTheGridsRows)
{
    OpenQuery("SELECT ENAME, SAL FROM EMP WHERE DEPTNO = 10 ORDER BY EMPNO");
    Ui().OpenPage("tsPrint").Click("aReportDesigner");
    TfmReportDesigner* designer = nullptr;
    // Keeps the first designer found among the open forms; the result stays null when there is
    // none.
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
        // From the first heading on, eight texts are two headings and three rows of two values.
        EXPECT_EQ(texts.mid(texts.indexOf("ENAME"), 8),
                  (QStringList{"ENAME", "SAL", "OKAFOR", "9000", "LINDGREN", "5400", "ROSSI", "2200"}));
        preview.Press("Esc");
    });
    ui.Click("aPreview");
}

TEST(GridReportOfRows, PrintsTheShownColumnsUnderTheirCaptionsAndNumbersToTheRight)
{
    TMemoryDataSet rows(QList<TFieldDef>{{"PART"}, {"COST"}, {"QTY", TFieldType::ftInteger}, {"SAID \"NO\""}},
                        std::vector<TRow>{{"bolts", "secret", 3, "never"}, {"nuts", "secret", 40, "twice"}});
    rows.Field(0).DisplayLabel = "Part name";
    rows.Field(1).Visible = false;
    auto report = std::make_shared<TReport>(MakeGridReport(rows, "Stock"));
    TReportData data;
    data.Bind("Grid", rows);
    // A column that the grid hides stays out, and a name with quotes reads its own values.
    EXPECT_EQ(PrepareReport(report, data)->Page(0).Texts(),
              (QStringList{"Stock", "Part name", "QTY", "SAID \"NO\"", "bolts", "3", "never", "nuts", "40", "twice",
                           "Page 1 of 1"}));
    const TReportPage& page = *report->FirstPage(TReportPageKind::Report);
    for (const TReportBand& band : page.Bands) {
        if (band.Kind != TBandKind::Header && band.Kind != TBandKind::MasterData)
            continue;
        ASSERT_EQ(band.Objects.size(), 3u);
        // COST is hidden, so the shown columns are 0 for PART, 1 for QTY and 2 for the quoted
        // name. The integer column 1 is the one set to the right, in its heading as in its values.
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(band.Objects[column].HAlign, column == 1 ? THorzAlign::Right : THorzAlign::Left)
                << band.Name.toStdString() << " " << column;
        // The shown columns share the width of the print area.
        EXPECT_NEAR(band.Objects[2].Rect.right(), page.PrintArea().width(), 0.01) << band.Name.toStdString();
    }
}

} // namespace
} // namespace quillon
