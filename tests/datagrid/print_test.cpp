#include "controls/support/picker_script.h"
#include "datagrid/print/print_preview.h"
#include "datagrid/support/data_frame_test.h"
#include "settings/app_settings.h"

#include <QProcess>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

using PrintData = TDataFrameTest;

TEST_F(PrintData, ThreePagesHoldEveryRowOnce)
{
    constexpr int Rows = 110;
    Settings.GetReportOptions().PrintDataOptFormatting.Font.Size = 10;
    CreateRows(Rows);
    OpenQuery("SELECT * FROM T");
    TDriver ui = Ui().OpenPage("tsPrint");
    EXPECT_TRUE(ui.IsEnabled("aTwoPage"));
    EXPECT_FALSE(ui.IsEnabled("aFourPage") || ui.IsShown("DataBar"));

    const QTemporaryDir folder;
    TPickerScript files;
    files.AnswerFile(folder.filePath("t.pdf"));
    ui.Click("aFileSave");
    QProcess reader;
    reader.start("pdftotext", {"-layout", folder.filePath("t.pdf"), "-"});
    ASSERT_TRUE(reader.waitForFinished(-1));
    const QString text = reader.readAll();
    EXPECT_EQ(text.count(u'\f'), 3);
    EXPECT_EQ(text.count("NOTE"), 3);
    for (int row = 1; row <= Rows; ++row)
        EXPECT_EQ(text.count(QRegularExpression(Format("row\\s+%d\\b", row))), 1) << row;
}

TEST_F(PrintData, OnlyTheSettingsThatAreToBeKeptAreStored)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    stored.DontSavePrintDataOpts = TPrintDataOptions{TPrintDataOption::pdoPrinterPage};
    OpenQuery("SELECT * FROM EMP");
    TDialogScript dialogs;
    dialogs.Expect<TfmPrintOptions>(
        [](TDriver& ui) { ui.Click("chLandscape").Type("edTitle", "Staff").Click("buOK"); });
    Ui().OpenPage("tsPrint").Click("aPageSetup");
    EXPECT_FALSE(stored.PrintDataPrinterPage.Landscape);
    EXPECT_EQ(*stored.PrintDataReportTitle.Text, "Staff");
}

TEST(PrintPageNumbers, ComeAsLettersAndNumerals)
{
    EXPECT_EQ(FormatPageNumber(28, TdxPageNumberFormat::pnfChars), "ab");
    EXPECT_EQ(FormatPageNumber(1949, TdxPageNumberFormat::pnfUpperRoman), "MCMXLIX");
}

using GalleryPrintData = TDataFrameTest;

TEST_F(GalleryPrintData, PreviewAndOptions)
{
    Settings.GetReportOptions().PrintDataReportTitle.Text = "Employees";
    OpenTable("SCOTT.EMP");
    SavePicture(Ui().OpenPage("tsPrint").Click("aViewThumbnails").Click("aPageWidth").Window(),
                "datagrid-print-preview");
    SavePages(*CreateForm<TfmPrintOptions>(Settings.GetReportOptions(), TfmPrintOptions::Page::Report),
              "datagrid-print-options");
}

} // namespace
} // namespace quillon::test
