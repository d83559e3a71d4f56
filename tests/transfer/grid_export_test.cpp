/*
 * Runs a grid's export command from the command to the finished CSV: rows are put into a test
 * table, shown in the grid, and the text the wizard writes is compared. One test exports rows the
 * grid already holds, the other a table of which only a part was fetched. ExportData() has to come
 * before ExportAsCsv, which takes the last open form for the wizard.
 */
#include "datagrid/support/data_frame_test.h"
#include "foundation/files.h"
#include "transfer/export/data_export_form.h"
#include "transfer/windows.h"

#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

class GridExport : public TDataFrameTest {
protected:
    GridExport() { RegisterTransferWindows(); }

    /// The wizard that the grid's command opened, run as CSV into the file; answers the file.
    QString ExportAsCsv(const QString& name)
    {
        auto* wizard = dynamic_cast<TfmDataExport*>(AllForms().last());
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return {};
        TDriver ui(*wizard);
        ui.Set("rgDestFormat", 7);
        wizard->Engine().ASCII.CSVComma = u';';
        ui.Type("edFileName", Folder.filePath(name));
        ui.Click("buFinish");
        // The file is read only once work has stopped and the log reports its records; an earlier
        // read could meet a half-written file.
        EXPECT_TRUE(WaitFor([&] {
            return !wizard->IsWorking() && wizard->ExportProgressFrame->LogText().contains("Exported records");
        }));
        EXPECT_FALSE(wizard->ExportProgressFrame->HasErrors()) << wizard->ExportProgressFrame->LogText();
        return QString::fromUtf8(ReadFileBytes(Folder.filePath(name))).remove(QChar(0xFEFF));
    }

    QTemporaryDir Folder;
};

TEST_F(GridExport, TheShownRowsOfAGridGoOutWithoutAnotherQuery)
{
    CreateRows(3);
    OpenQuery("SELECT ID, NOTE FROM T WHERE ID > 1 ORDER BY ID DESC");
    // Forgets the SELECT that filled the grid, so the journal shows only what the export executes.
    Sandbox.ClearJournal();
    Frame().ExportData();
    EXPECT_EQ(ExportAsCsv("grid.csv"), "\"ID\";\"NOTE\"\r\n3;\"row 3\"\r\n2;\"row 2\"\r\n");
    EXPECT_TRUE(Executed().isEmpty());
}

TEST_F(GridExport, ATableBeyondTheFetchedRowsIsReadAgainOnTheWorker)
{
    CreateRows(30);
    Database.LimitRecords = 20;
    OpenTable("SCOTT.T");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Do you want to load all records of data set?", ModalResult::Yes);
    Frame().ExportData();
    const QString text = ExportAsCsv("table.csv");
    // One header and 30 rows make 31 line ends; the 20 fetched rows alone would give 21.
    EXPECT_EQ(text.count("\r\n"), 31) << text;
    EXPECT_TRUE(text.contains("30;\"row 30\"\r\n")) << text;
}

} // namespace
} // namespace quillon
