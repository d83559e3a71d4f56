/*
 * Drives the import wizard from the choice of a source file to the rows in a sandbox table,
 * through the controls that a user works. A typical test writes a file to a temporary folder,
 * reaches the page of its type with Begin, maps columns to the fields ID and NAME, and reads the
 * mapping back as text with Map. A mapping can also be put into the engine, where it waits until
 * ApplyPendingMap or the step to the source page moves it into the controls. Templates are saved
 * from one wizard and loaded into another. An import goes on after the click that starts it, so
 * tests wait until IsWorking is false before they read results.
 */
#include "controls/core/widget_tree.h"
#include "controls/dialogs/message_form.h"
#include "controls/forms/layout.h"
#include "controls/support/dialog_script.h"
#include "datagrid/frame/transfer_routes.h"
#include "dataset/memory_data_set.h"
#include "exportlib/access/jet_database.h"
#include "exportlib/xls/xls_export.h"
#include "foundation/charsets.h"
#include "foundation/setting_chars.h"
#include "server/explorer_routes.h"
#include "shell/support/shell_test.h"
#include "support/environment.h"
#include "transfer/import/import_dialogs.h"
#include "transfer/import/import_progress_frame.h"
#include "transfer/import/wizard/data_import.h"
#include "transfer/windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <set>

namespace quillon::test {
namespace {

constexpr char DefineKeys[] = "Please, don't forget to define key columns";

/// The wizard on an empty table of the sandbox, with a folder for source files.
class ImportWizard : public TShellTest {
protected:
    // The table has to exist before the wizard opens on it, because opening reads the table's
    // columns as the destination fields. The primary key makes a second import of the same rows
    // fail unless the table is emptied first.
    ImportWizard()
    {
        Sandbox.Execute("CREATE TABLE IMPORTED (ID NUMBER(5) PRIMARY KEY, NAME VARCHAR2(20))");
        Wizard = CreateForm<TfmOraDataImport>();
        Wizard->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
    }
    // The wizard goes first, before the folder with its source files and before the base class
    // with the database that it was opened on.
    ~ImportWizard() override { Wizard.reset(); }

    // Replaces a file of the same name. The file is closed when the function returns, so the
    // wizard finds its whole content on disk.
    QString Write(const QString& name, const QByteArray& content) const
    {
        const QString path = Folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    /// Chooses the type and the file on the first page, and goes on to the source page.
    TDriver Begin(TImportType type, const QString& fileName)
    {
        // The type is set before the name because a change of type rewrites the extension of the
        // file name. The click on Next loads the source; when that fails the wizard stays on its
        // first page, which is why tests check the active page afterwards.
        TDriver ui(*Wizard);
        ui.Set("rgImportType", int(type)).Type("edSourceFileName", fileName).Click("buNext");
        return ui;
    }
    // Gives the mapping as the controls hold it now, one line "FIELD=source" for each mapped
    // field; a field without a source has no line. The form of the source depends on the type: a
    // column number for CSV, start and size for fixed-width text, column letters for Xlsx, ranges
    // for XLS.
    QStringList Map() const
    {
        QStringList lines;
        Wizard->BuildMap(Wizard->Engine().ImportType, lines);
        return lines;
    }
    TTabSheet* ActivePage() const { return Wizard->pcWizard->ActivePage(); }

    /// Goes on to the end and imports: the row of the Cyrillic test files arrives as it reads in their charset.
    void ExpectTheCyrillicRowImported(TDriver& ui)
    {
        // Five steps lead from a source page to the last one: the formats, the field formats, the
        // import mode, the options and the finish.
        for (int step = 0; step < 5; ++step)
            ui.Click("buNext");
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_EQ(ActivePage(), Wizard->tsFinish);
        // On the last page the same button starts the import.
        ui.Click("buNext");
        ASSERT_TRUE(WaitFor([this] { return !Wizard->IsWorking(); }));
        // The text is given in UTF-8, two bytes for each letter, while the source files hold one
        // byte for each. The row matches only if the import decoded the file with the chosen
        // charset.
        EXPECT_EQ(Sandbox.Rows("SELECT ID, NAME FROM IMPORTED"),
                  (QList<QStringList>{{"1", QString::fromUtf8("\xD0\x90\xD0\xB1")}}));
    }

    QTemporaryDir Folder;
    FormPtr<TfmOraDataImport> Wizard;
};

TEST_F(ImportWizard, ShowsTheSourcePagesOfTheChosenTypeOnly)
{
    // The numbers of the twelve types are also the positions of the radio buttons. The source
    // pages are those between the first page and the formats page.
    for (int type = 0; type < 12; ++type) {
        TDriver(*Wizard).Set("rgImportType", type);
        QStringList shown;
        for (int page = Wizard->tsBegin->PageIndex() + 1; page < Wizard->tsFormats->PageIndex(); ++page) {
            if (Wizard->pcWizard->Page(page)->TabVisible())
                shown << Wizard->pcWizard->Page(page)->objectName();
        }
        // For types other than Access the expectation is built from the first page found, so it
        // holds when exactly one page is shown, whichever that is. Access has two, one to choose
        // the table or query and one to map.
        const QStringList expected =
            type == int(itMDB) ? QStringList{"tsMDBSource", "tsMDBOptions"} : QStringList{shown.value(0)};
        EXPECT_EQ(shown, expected) << type;
        EXPECT_EQ(shown.size(), type == int(itMDB) ? 2 : 1) << type;
    }
    TDriver(*Wizard).Set("rgImportType", int(itCSV));
    EXPECT_TRUE(Wizard->tsCSVOptions->TabVisible());
    // The delimiter belongs to CSV, so its box is disabled as soon as another type is chosen.
    EXPECT_TRUE(Wizard->cbDelimiter->isEnabled());
    TDriver(*Wizard).Set("rgImportType", int(itXLS));
    EXPECT_FALSE(Wizard->cbDelimiter->isEnabled());
}

TEST_F(ImportWizard, EachTypeHasItsCaptionAndItsPagesTheirHelpAndHeading)
{
    // The number of the type doubles as the index of its radio button. Caption, help number,
    // heading and file extension all have to agree with that position.
    struct Case {
        TImportType Type;
        const char* Caption;
        const char* Page;
        int HelpContext;
        const char* Extension;
    };
    const Case cases[] = {
        {itXLS, "MS Excel", "tsXLSOptions", 8231, ".xls"},
        {itMDB, "MS Access", "tsMDBOptions", 8232, ".mdb"},
        {itDBF, "DBF", "tsDBFOptions", 8233, ".dbf"},
        {itXML, "XML Datapacket", "tsXMLOptions", 8234, ".xml"},
        {itTXT, "TXT", "tsTXTOptions", 8235, ".txt"},
        {itCSV, "CSV", "tsCSVOptions", 8236, ".csv"},
        {itHTML, "HTML", "tsHTMLOptions", 8237, ".htm"},
        {itXMLDoc, "XML Generic", "tsXMLDocOptions", 8238, ".xml"},
        {itXlsx, "MS Excel 2007", "tsXlsxOptions", 8239, ".xlsx"},
        {itDocx, "MS Word 2007", "tsDocxOptions", 8239, ".docx"},
        {itODS, "ODF Spreadsheets", "tsODSOptions", 8239, ".ods"},
        {itODT, "ODF Text", "tsODTOptions", 8239, ".odt"},
    };
    // A type that is added to the wizard without a row in the table above fails here.
    ASSERT_EQ(Wizard->rgImportType->Count(), std::ssize(cases));
    const QStringList comments = Wizard->wipWizard->Comments();
    // Each choice differs from the one before it, the first from the last.
    TDriver(*Wizard).Set("rgImportType", int(itODT)).Type("edSourceFileName", "/tmp/staff.dat");
    for (const Case& c : cases) {
        EXPECT_EQ(Wizard->rgImportType->Button(int(c.Type))->text(), c.Caption);
        // The file takes the type's extension, and the file dialog offers the files of that type first.
        TDriver(*Wizard).Set("rgImportType", int(c.Type));
        EXPECT_EQ(Wizard->edSourceFileName->text(), QString("/tmp/staff") + c.Extension);
        // A filter is a chain of description and pattern parted by bars, so section 1 is the first
        // pattern, the one that the dialog starts with.
        EXPECT_THAT(Wizard->edSourceFileName->Dialog.Filter.section(u'|', 1, 1), Contains(QString("*") + c.Extension))
            << c.Page;
        const auto* page = Wizard->findChild<TTabSheet*>(c.Page);
        ASSERT_TRUE(page) << c.Page;
        // The last four types share one help number, so this check alone would not tell their
        // pages apart; the page is looked up by its name.
        EXPECT_EQ(HelpContextOf(page), c.HelpContext) << c.Page;
        EXPECT_EQ(comments.value(page->PageIndex()),
                  c.Type == itDBF ? "Set the relationship between source and target table fields"
                                  : "Set the correspondence between source and target table fields")
            << c.Page;
    }
    // The remaining checks are for pages that belong to no row of the table: the Access source
    // page, the first page and the last.
    EXPECT_EQ(HelpContextOf(Wizard->tsMDBSource), 8220);
    EXPECT_EQ(comments.value(Wizard->tsMDBSource->PageIndex()),
              "Select MS Access table or create SQL query for import");
    EXPECT_EQ(comments.value(Wizard->tsBegin->PageIndex()), "Specify import format and source file name");
    EXPECT_EQ(comments.value(Wizard->tsFinish->PageIndex()), "Click the \"Run\" button to start Import process");
    EXPECT_EQ(HelpContextOf(Wizard->tsFinish), 8290);
}

TEST_F(ImportWizard, EachTypeDescribesItsFilesInTheOpenDialogAsItAlwaysHas)
{
    const std::pair<TImportType, const char*> filters[] = {
        {itXLS, "Microsoft Excel files (*.xls)|*.xls|All files (*.*)|*.*"},
        {itMDB, "Microsoft Access files (*.mdb)|*.mdb|All files (*.*)|*.*"},
        {itDBF, "DBF files (*.dbf)|*.dbf|All files (*.*)|*.*"},
        {itXML, "XML files (*.xml)|*.xml|All files (*.*)|*.*"},
        {itTXT, "Text files (*.txt)|*.txt|All files (*.*)|*.*"},
        {itCSV, "CSV files (*.csv)|*.csv|All files (*.*)|*.*"},
        {itHTML, "HTML files (*.htm, *.html)|*.htm; *.html;|All files (*.*)|*.*"},
        {itXMLDoc, "XML files (*.xml)|*.xml|All files (*.*)|*.*"},
        {itXlsx, "Microsoft  Excel 2007 files (*.xlsx)|*.xlsx|All files (*.*)|*.*"},
        {itDocx, "Microsoft Word 2007 files (*.docx)|*.docx|All files (*.*)|*.*"},
        {itODS, "OpenDocument Spreadsheet files(*.ods)|*.ods|All files (*.*)|*.*"},
        {itODT, "OpenDocument Text files(*.odt)|*.odt|All files (*.*)|*.*"},
    };
    TDriver ui(*Wizard);
    // Starting from the last type makes the first round of the loop a real change as well.
    ui.Set("rgImportType", int(itODT));
    for (const auto& [type, filter] : filters) {
        ui.Set("rgImportType", int(type));
        // The filters are compared character by character, blanks and semicolons included, so any
        // rewording shows up here.
        EXPECT_EQ(Wizard->edSourceFileName->Dialog.Filter, filter);
    }
}

TEST_F(ImportWizard, AnAccessQueryTakesTheEditorInPlaceOfTheTableList)
{
    TDriver ui(*Wizard);
    // The choice of a query reaches the engine at once, swaps the enabled controls and needs no
    // source file to be loaded.
    ui.Set("rgImportType", int(itMDB)).Click("raMDBSQL");
    EXPECT_FALSE(Wizard->tlMDBTables->isEnabled());
    EXPECT_TRUE(Wizard->frmMDBSQL->isEnabled());
    EXPECT_TRUE(Wizard->bLoadMDBQuery->isEnabled());
    EXPECT_EQ(*Wizard->Engine().AccessSourceType, isSQL);
    // The engine keeps the query as a list of lines, so one line of text becomes a list of one.
    Wizard->frmMDBSQL->SetEditorText("SELECT * FROM STAFF");
    EXPECT_EQ(*Wizard->Engine().AccessSQL, QStringList{"SELECT * FROM STAFF"});
    // Going back to the table disables the query buttons again and gives the list back.
    ui.Click("raMDBTable");
    EXPECT_TRUE(Wizard->tlMDBTables->isEnabled());
    EXPECT_FALSE(Wizard->bSaveMDBQuery->isEnabled());
}

TEST_F(ImportWizard, AnAccessTableIsChosenOnAPageOfItsOwnAndThenMapped)
{
    const QString fileName = Folder.filePath("staff.mdb");
    {
        // The block ends before the wizard is used, so the file is flushed and closed by the time
        // it is read.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        jet::TDatabase database(file);
        const auto table =
            database.CreateTable("Staff", {{"ID", jet::ColumnType::Integer}, {"NAME", jet::ColumnType::Text, 50}});
        table->AddRow({QString("7"), QString("Ann")});
        table->AddRow({QString("8"), QString("Bob")});
        table->Flush();
    }
    TDialogScript dialogs;
    // The password is asked for under the file's name, and what is typed is not shown.
    dialogs.Expect<TInputForm>([](TDriver& box) {
        EXPECT_TRUE(box.Window().windowTitle().startsWith("staff.mdb"));
        // The script was queued for this form class, so the window can be cast to it to reach the
        // prompt of the request.
        EXPECT_TRUE(static_cast<const TInputForm&>(box.Window()).Request.Prompt.contains("Enter the password"));
        EXPECT_EQ(box.Find<QLineEdit>("edValue").echoMode(), QLineEdit::Password);
        // The file has no password, and an empty answer confirmed with OK opens it.
        box.Set("edValue", QString()).Click("buOK");
    });
    // The query is put in before the source page is reached, and the page has to take it over even
    // though a table is the source of this import.
    Wizard->Engine().AccessSQL = QStringList{"SELECT *", "FROM Staff"};
    TDriver ui = Begin(itMDB, fileName);
    ASSERT_EQ(ActivePage(), Wizard->tsMDBSource);
    // A query of several lines shows them as its lines.
    EXPECT_EQ(Wizard->frmMDBSQL->GetEditorText(), "SELECT *\nFROM Staff");
    EXPECT_EQ(Wizard->tlMDBTables->Texts(), QStringList{"Staff"});
    // No click chose this table: the page takes the first of its list and tells the engine.
    EXPECT_EQ(*Wizard->Engine().AccessTableName, "Staff");
    ui.Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsMDBOptions);
    EXPECT_EQ(Wizard->frMDBLists->tlSource->Texts(), (QStringList{"ID", "NAME"}));
    // Access columns are paired with fields by name, so the lines read name to name and not name
    // to number.
    Wizard->frMDBLists->aAutoFill->trigger();
    EXPECT_EQ(Map(), (QStringList{"ID=ID", "NAME=NAME"}));
    // The mapping page of Access is as far from the last page as the source page of any other
    // type, five steps.
    for (int step = 0; step < 5; ++step)
        ui.Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsFinish);
    ui.Click("buNext");
    ASSERT_TRUE(WaitFor([this] { return !Wizard->IsWorking(); }));
    EXPECT_EQ(Sandbox.Rows("SELECT ID, NAME FROM IMPORTED ORDER BY ID"),
              (QList<QStringList>{{"7", "Ann"}, {"8", "Bob"}}));
}

TEST_F(ImportWizard, ChangingTheTypeGivesTheFileItsExtensionAndForgetsTheMap)
{
    TDriver ui(*Wizard);
    ui.Set("rgImportType", int(itCSV)).Type("edSourceFileName", "/data/sales.csv");
    // The line stands for a mapping that waits to be applied. It names a CSV column by number,
    // which has no meaning for a workbook, so the change of type has to throw it away.
    Wizard->Engine().Map = QStringList{"ID=1"};
    ui.Set("rgImportType", int(itXLS));
    EXPECT_EQ(Wizard->edSourceFileName->text(), "/data/sales.xls");
    EXPECT_EQ(*Wizard->Engine().FileName, "/data/sales.xls");
    EXPECT_TRUE(Wizard->Engine().Map->isEmpty());
}

TEST_F(ImportWizard, PreviewsCSVRecordsAndAutoFillsTheColumns)
{
    // The quotes keep a line break and a semicolon inside their fields. Split at every line break
    // or semicolon, the file would give more rows and columns than it has.
    Begin(itCSV, Write("rows.csv", "ID;NAME\r\n1;Ann\r\n2;\"two\r\nlines\"\r\n3;\"a;b\"\r\n"));
    ASSERT_EQ(ActivePage(), Wizard->tsCSVOptions);
    const TCellStore& cells = Wizard->grCSV->Cells();
    // Cells are addressed by column and then row, both from 0. Row 0 holds the captions, so the
    // first record is in row 1.
    EXPECT_EQ(cells.CellText(0, 0), "Column_1");
    EXPECT_EQ(cells.CellText(1, 0), "Column_2");
    EXPECT_EQ(cells.RowCount, 5); // the caption row and four records, one of them over two lines
    EXPECT_EQ(cells.CellText(1, 3), "two\r\nlines");
    EXPECT_EQ(cells.CellText(1, 4), "a;b");
    // Next stays disabled until a field is mapped.
    EXPECT_FALSE(Wizard->aNext->isEnabled());

    TDriver ui(*Wizard);
    ui.Click("buCSVAutoFill");
    // Auto fill goes by position and not by the words in the first line: the first field takes
    // column 1, the second column 2.
    EXPECT_EQ(Map(), (QStringList{"ID=1", "NAME=2"}));
    EXPECT_TRUE(Wizard->aNext->isEnabled());
    // Focusing a field shows its column, in the box and in the preview.
    for (const int field : {1, 0, 1}) {
        Wizard->tlCSVFields->SetFocusedNode(Wizard->tlCSVFields->Node(field));
        EXPECT_EQ(Wizard->edCSVCol->Value(), field + 1) << field;
        EXPECT_EQ(Wizard->grCSV->SelectedColumn(), field) << field;
    }
    // The rows that are skipped show no mark in the chosen column.
    ui.Set("edCSVSkip", 2);
    // Asks the preview's colour handler directly. The column and the flag are the same in each
    // call, so a difference comes from the row alone.
    const auto background = [this](QPoint cell) {
        TImportPreviewGrid::TCellColors colors;
        Wizard->grCSV->OnGetCellColors(cell, true, colors);
        return colors.Background;
    };
    // Row 0 is the caption, rows 1 and 2 are the two skipped records, and row 3 is the first that
    // will be imported and carries the mark.
    EXPECT_EQ(background({0, 0}), Wizard->grCSV->palette().color(QPalette::Button));
    EXPECT_EQ(background({0, 2}), Wizard->grCSV->palette().color(QPalette::Base));
    EXPECT_EQ(background({0, 3}), QColor(0xC0, 0xDC, 0xC0));

    ui.Click("buCSVClear");
    EXPECT_TRUE(Map().isEmpty());
}

TEST_F(ImportWizard, PreviewsTwentyOneCSVRecordsAndMapsTheClickedColumn)
{
    QByteArray lines;
    // A hundred records are far more than the preview takes. It stops at 21, and with the caption
    // row the grid has 22 rows.
    for (int line = 1; line <= 100; ++line)
        lines += QByteArray::number(line) + ";Name " + QByteArray::number(line) + "\n";
    Begin(itCSV, Write("many.csv", lines));
    EXPECT_EQ(Wizard->grCSV->Cells().RowCount, 22);

    // The focused field takes the column that the user chose in the preview.
    Wizard->tlCSVFields->SetFocusedNode(Wizard->tlCSVFields->Node(1));
    // Column 0 of the grid is column 1 of the file. The row of the clicked cell does not matter
    // for the mapping.
    Wizard->grCSV->SetCurrentCell({0, 3});
    // Stands in for the user's click, which is what tells the wizard of a new choice. NAME is
    // focused, so NAME gets the column and ID stays without a line.
    Wizard->grCSV->OnUserSelectionChanged();
    EXPECT_EQ(Wizard->edCSVCol->Value(), 1);
    EXPECT_EQ(Wizard->grCSV->SelectedColumn(), 0);
    EXPECT_EQ(Map(), QStringList{"NAME=1"});
    // A mapped field is drawn in bold.
    const auto bold = [this](int row) {
        TCellStyle style;
        Wizard->tlCSVFields->OnGetCellStyle(*Wizard->tlCSVFields->Node(row), 0, style);
        return style.Bold;
    };
    EXPECT_FALSE(bold(0));
    EXPECT_TRUE(bold(1));
}

TEST_F(ImportWizard, TheMouseAndTheArrowKeysOnThePreviewChooseTheColumnOfTheField)
{
    Begin(itCSV, Write("pairs.csv", "1;Ann;x\n2;Bob;y\n"));
    // Real mouse and key events need a window that is shown and active, otherwise the focus goes
    // nowhere.
    Wizard->show();
    Wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Wizard.get()));
    TImportPreviewGrid* grid = Wizard->grCSV;
    Wizard->tlCSVFields->SetFocusedNode(Wizard->tlCSVFields->Node(1));
    // A scrolling widget gets its mouse events through its viewport, while the keys below go to
    // the grid itself. The cell lies in the second column, so NAME takes column 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellBounds({1, 1}).center());
    EXPECT_EQ(Map(), QStringList{"NAME=2"});
    // Each arrow key moves the choice by one column and the mapping follows at once: right from 2
    // to 3, then twice left to 1.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(Map(), QStringList{"NAME=3"});
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(Map(), QStringList{"NAME=1"});
    EXPECT_EQ(grid->SelectedColumn(), 0);
}

TEST_F(ImportWizard, CellsChosenWithTheMouseOnASheetAreAddedByEnterAndDroppedWhenThePreviewLosesTheFocus)
{
    Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    Wizard->show();
    Wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Wizard.get()));
    // Each sheet has a tab page with a grid of its own, so the grid is looked up inside the active
    // page.
    TImportPreviewGrid* grid = Wizard->pcXLSFile->ActivePage()->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    const QString sheet = Wizard->pcXLSFile->ActivePage()->Caption();
    const auto click = [grid](QPoint cell, Qt::KeyboardModifiers keys) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, grid->CellBounds(cell).center());
    };
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(0));
    // Ctrl puts the cell into the selection without giving it to the field yet.
    click({2, 2}, Qt::ControlModifier);
    // Moving the focus to the field list must drop the selection. The pending events are run
    // before the focus comes back, and Enter then has nothing to add.
    Wizard->tlXLSFields->setFocus();
    QApplication::processEvents();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(Map().isEmpty());

    click({2, 2}, Qt::NoModifier);
    // Index 0 is taken by the headers in both directions, so column 2 is B and the rows are those
    // of the sheet. The cells from B2 to B4 become one range.
    click({2, 4}, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(Map(), QStringList{QString("ID=[%1]B2-B4;").arg(sheet)});
}

TEST_F(ImportWizard, ASheetBeyondTheLeastSizeShowsItsLastRowAndColumn)
{
    // 40 rows of 30 columns, the cell of row r and column c holding "r.c".
    QList<TFieldDef> fields;
    // Thirty columns go past Z and forty rows go past the 31 that a small sheet is checked for
    // below, so both sides of the grid have to grow.
    for (int column = 1; column <= 30; ++column)
        fields.push_back({QString("C%1").arg(column), TFieldType::ftString, 10});
    std::vector<TRow> rows;
    for (int row = 1; row <= 40; ++row) {
        TRow& cells = rows.emplace_back();
        for (int column = 1; column <= 30; ++column)
            cells.push_back(QString("%1.%2").arg(row).arg(column));
    }
    TMemoryDataSet data(fields, rows);
    TZundel4XLS exporter;
    // Without a caption line, row r of the data is also row r of the sheet.
    exporter.AllowCaptions = false;
    // The exporter gets a pointer to the data set, which lives on the stack until the test ends
    // and so outlasts the export.
    exporter.DataSet = &data;
    exporter.FileName = Folder.filePath("wide.xls");
    exporter.Execute();

    Begin(itXLS, exporter.FileName);
    ASSERT_EQ(ActivePage(), Wizard->tsXLSOptions);
    const TImportPreviewGrid* grid = Wizard->pcXLSFile->ActivePage()->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    // The grid has one row and one column more than the sheet, for the headers: 41 by 31.
    EXPECT_EQ(grid->RowCount(), 41);
    EXPECT_EQ(grid->ColCount(), 31);
    EXPECT_EQ(grid->CellText(30, 40), "40.30");
    EXPECT_EQ(grid->CellText(0, 40), "40");
    // Z is column 26 and AA is column 27, so column 30 is AD.
    EXPECT_EQ(grid->CellText(30, 0), "AD");
}

TEST_F(ImportWizard, AMissingSourceKeepsTheFirstPage)
{
    TDialogScript dialogs;
    // The message has to name the full path. It is queued first because it opens during the click
    // in Begin.
    dialogs.ExpectMessage(QString("File %1 does not exist").arg(Folder.filePath("none.csv")));
    Begin(itCSV, Folder.filePath("none.csv"));
    EXPECT_EQ(ActivePage(), Wizard->tsBegin);
}

TEST_F(ImportWizard, AnUnreadableWorkbookIsAWrongFormatAndStaysToBeLoaded)
{
    const QString fileName = Write("text.xls", "This is no workbook.\n");
    TDialogScript dialogs;
    // Two messages are queued for two attempts. If the failed load counted as done, the second
    // Next would go on without a message and leave the first page.
    dialogs.ExpectMessage("Wrong file format");
    dialogs.ExpectMessage("Wrong file format");
    TDriver ui = Begin(itXLS, fileName);
    EXPECT_EQ(ActivePage(), Wizard->tsBegin);
    ui.Click("buNext");
    EXPECT_EQ(ActivePage(), Wizard->tsBegin);
}

TEST_F(ImportWizard, EveryDocumentTypeCallsAFileOfAnotherFormatAWrongFormat)
{
    for (const TImportType type : {itXlsx, itDocx, itODS, itODT}) {
        // The name has no extension, so the type chosen and the content of the file are all that
        // can decide.
        const QString fileName = Write("text" + QString::number(int(type)), "This is no document.\n");
        TDialogScript dialogs;
        dialogs.ExpectMessage("Wrong file format");
        // The wizard is still on its first page after each failure, so the same one can be used
        // for the next type.
        Begin(type, fileName);
        EXPECT_EQ(ActivePage(), Wizard->tsBegin) << int(type);
    }
}

TEST_F(ImportWizard, AHeaderClickGivesTheFieldTheWholeColumnOfTheSheet)
{
    Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    ASSERT_EQ(ActivePage(), Wizard->tsXLSOptions);
    ASSERT_EQ(Wizard->pcXLSFile->PageCount(), 2);
    // The second sheet is shown so that the ranges have to name it, and not the sheet that the
    // file opens with.
    Wizard->pcXLSFile->SetActivePage(Wizard->pcXLSFile->Page(1));
    EXPECT_EQ(Wizard->pcXLSFile->ActivePage()->Caption(), "Orders");
    TImportPreviewGrid* grid = Wizard->pcXLSFile->ActivePage()->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    EXPECT_GE(grid->ColCount(), 27);
    EXPECT_GE(grid->RowCount(), 31);
    EXPECT_EQ(grid->CellText(2, 0), "B");
    EXPECT_EQ(grid->CellText(0, 2), "2");

    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(1));
    // Row 0 holds the column letters, so a press on cell 2, 0 is one on the header of B. It maps
    // the whole column to the focused field at once, without Enter.
    grid->OnCellMouseDown({2, 0}, Qt::NoModifier);
    EXPECT_EQ(Map(), QStringList{"NAME=[Orders]B-COLFINISH;"});
    EXPECT_EQ(Wizard->tlXLSRanges->Texts(), QStringList{"[Orders]B-COLFINISH;"});
    // The field's cells are coloured below the skipped rows.
    Wizard->edXLSSkipRows->SetValue(1);
    // With one row skipped B2 is coloured and B1 is not. C2 is left plain because column C belongs
    // to no range of the field.
    const auto background = [grid](QPoint cell) {
        TImportPreviewGrid::TCellColors colors;
        grid->OnGetCellColors(cell, false, colors);
        return colors.Background;
    };
    EXPECT_EQ(background({2, 2}), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_NE(background({2, 1}), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_NE(background({3, 2}), QColor(0xC0, 0xDC, 0xC0));

    // Shift on the header of D after the plain click on B selects the whole columns B to D.
    grid->OnCellMouseDown({4, 0}, Qt::ShiftModifier);
    // The focus moves to ID before Enter is pressed. The selected columns go to the field that has
    // the focus then, and B may serve both fields.
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(0));
    // The key event goes straight to the grid's handler and is used again below, so the window
    // need not be shown.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    grid->OnKeyDown(enter);
    EXPECT_EQ(Map().value(0), "ID=[Orders]B-COLFINISH;[Orders]C-COLFINISH;[Orders]D-COLFINISH;");

    // A range moves up or down only while there is a range above or below it.
    ASSERT_EQ(Wizard->tlXLSRanges->Count(), 3);
    for (const auto& [row, up, down] : {std::tuple{0, false, true}, {1, true, true}, {2, true, false}}) {
        Wizard->tlXLSRanges->SetFocusedNode(Wizard->tlXLSRanges->Node(row));
        Settle();
        EXPECT_EQ(Wizard->aMoveRangeUp->isEnabled(), up) << row;
        EXPECT_EQ(Wizard->aMoveRangeDown->isEnabled(), down) << row;
    }

    // Shift on a header before the one clicked selects back to it, rows 3 back to 2 here; Enter adds them.
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(1));
    grid->OnCellMouseDown({0, 3}, Qt::NoModifier);
    grid->OnCellMouseDown({0, 2}, Qt::ShiftModifier);
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(0));
    // Enter adds to what ID already has, so the two rows follow the three columns. They are added
    // as 2 and then 3, although 3 was clicked first.
    grid->OnKeyDown(enter);
    EXPECT_EQ(Map().value(0), "ID=[Orders]B-COLFINISH;[Orders]C-COLFINISH;[Orders]D-COLFINISH;[Orders]2-ROWFINISH;"
                              "[Orders]3-ROWFINISH;");
}

TEST_F(ImportWizard, TheCornerOfASheetIsNoHeaderWhateverKeyIsHeld)
{
    Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    TImportPreviewGrid* grid = Wizard->pcXLSFile->ActivePage()->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    // The sheet's name is part of every range, so the expected text is built from the caption of
    // the tab that is shown.
    const QString column = QString("NAME=[%1]B-COLFINISH;").arg(Wizard->pcXLSFile->ActivePage()->Caption());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    for (const Qt::KeyboardModifiers keys : {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(int(keys));
        Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(1));
        // The press on B maps NAME anew in each round, so each key is tried from the same state.
        grid->OnCellMouseDown({2, 0}, Qt::NoModifier);
        ASSERT_EQ(Map(), QStringList{column});
        // The corner neither replaces the field's column nor puts a column into the selection.
        grid->OnCellMouseDown({0, 0}, keys);
        Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(0));
        // With ID focused, Enter would give ID a line if the corner had put anything into the
        // selection.
        grid->OnKeyDown(enter);
        EXPECT_EQ(Map(), QStringList{column});
    }
}

TEST_F(ImportWizard, AnXLSImportTakesTheClickedColumnsBelowTheSkippedRows)
{
    TDriver ui = Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    Wizard->pcXLSFile->SetActivePage(Wizard->pcXLSFile->Page(1));
    TImportPreviewGrid* grid = Wizard->pcXLSFile->ActivePage()->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    // No field was focused by the test, so this column A goes to ID, which the page starts with.
    grid->OnCellMouseDown({1, 0}, Qt::NoModifier);
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(1));
    grid->OnCellMouseDown({2, 0}, Qt::NoModifier);
    // One row is skipped, which leaves 3000 rows for the import.
    ui.Set("edXLSSkipRows", 1);
    for (int step = 0; step < 5; ++step)
        ui.Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsFinish);
    ui.Click("buNext");
    ASSERT_TRUE(WaitFor([this] { return !Wizard->IsWorking(); }));
    EXPECT_EQ(Sandbox.Rows("SELECT COUNT(*) FROM IMPORTED"), QList<QStringList>{{"3000"}});
    // A single row is read to show that ID and NAME of one row stay together and that Cyrillic
    // text arrives whole.
    EXPECT_EQ(Sandbox.Rows("SELECT NAME FROM IMPORTED WHERE ID = 2"),
              QList<QStringList>{{QString::fromUtf8("\xD0\x97\xD0\xB0\xD0\xBA\xD0\xB0\xD0\xB7 2")}});
    EXPECT_FALSE(Wizard->HadErrors);
}

TEST_F(ImportWizard, ShiftAndCtrlClicksBuildTheSelectionOfCells)
{
    Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    TImportPreviewGrid* grid = Wizard->pcXLSFile->ActivePage()->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    const QString sheet = Wizard->pcXLSFile->ActivePage()->Caption();
    grid->OnCellMouseDown({3, 2}, Qt::NoModifier);
    // Shift takes the cells from the last plain click to this one, C2 to C5, and Enter writes them
    // as one range.
    grid->OnCellMouseDown({3, 5}, Qt::ShiftModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    grid->OnKeyDown(enter);
    EXPECT_EQ(Map(), QStringList{QString("ID=[%1]C2-C5;").arg(sheet)});

    // Ctrl takes a cell out of the selection, and puts it back.
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(1));
    grid->OnCellMouseDown({3, 2}, Qt::NoModifier);
    grid->OnCellMouseDown({3, 4}, Qt::ShiftModifier);
    // Of C2 to C4, this takes C3 out, and the rest is written as two single cells. D7 is put in
    // and taken out by the two clicks that follow, so it leaves no trace.
    grid->OnCellMouseDown({3, 3}, Qt::ControlModifier);
    grid->OnCellMouseDown({4, 7}, Qt::ControlModifier);
    grid->OnCellMouseDown({4, 7}, Qt::ControlModifier);
    grid->OnKeyDown(enter);
    EXPECT_EQ(Map().value(1), QString("NAME=[%1]C2;[%1]C4;").arg(sheet));

    // Escape forgets what was chosen.
    grid->OnCellMouseDown({5, 1}, Qt::ControlModifier);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    grid->OnKeyDown(escape);
    grid->OnKeyDown(enter);
    EXPECT_EQ(Map().size(), 2);
}

TEST_F(ImportWizard, FixedWidthFillFindsTheBlankColumns)
{
    Begin(itTXT, Write("fixed.txt", "abc  def\nab   def\n"));
    ASSERT_EQ(ActivePage(), Wizard->tsTXTOptions);
    TDriver(*Wizard).Click("buTXTAutoFill");
    // Columns 3 and 4 are blank in both lines, so the first field runs from 0 over 3 characters.
    // The second line has just "ab" there, which does not shorten it.
    EXPECT_EQ(Map(), QStringList{"ID=0;3"});
    // The second column of the field list is the start and the third the size. The second field
    // starts at 3, where the first one ended, and finds a blank there; its size of 0 keeps it out
    // of the map.
    EXPECT_EQ(Wizard->tlTXTFields->Node(1)->Text(1), "3");
    EXPECT_EQ(Wizard->tlTXTFields->Node(1)->Text(2), "0");
    // Clear forgets the place and size of every field.
    TDriver(*Wizard).Click("buTXTClear");
    EXPECT_TRUE(Map().isEmpty());
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(Wizard->tlTXTFields->Node(row)->Text(1) + Wizard->tlTXTFields->Node(row)->Text(2), "") << row;
}

TEST_F(ImportWizard, TheLinesToSkipOfAFixedWidthTextReachTheImport)
{
    Begin(itTXT, Write("fixed.txt", "head\nabc  def\n"));
    ASSERT_EQ(ActivePage(), Wizard->tsTXTOptions);
    // Going to 1 and back to 0 shows that the engine follows each change of the box, also the one
    // that takes the skipping away.
    TDriver(*Wizard).Set("edTXTSkipLines", 1);
    EXPECT_EQ(*Wizard->Engine().TXTSkipLines, 1);
    TDriver(*Wizard).Set("edTXTSkipLines", 0);
    EXPECT_EQ(*Wizard->Engine().TXTSkipLines, 0);
}

TEST_F(ImportWizard, MovingASeparatorKeepsTheOtherEndOfEachField)
{
    Begin(itTXT, Write("fixed.txt", "aaaaabbbbbccccc\n"));
    // A line gives the start and the size of a field, both in characters and from 0: ID covers 5
    // to 9 and NAME 10 to 14.
    Wizard->Engine().Map = QStringList{"ID=5;5", "NAME=10;5"};
    // Moves the waiting lines into the field list, the place where the separator handlers look for
    // starts and ends.
    Wizard->ApplyPendingMap();
    // The separator at 10 is the end of ID and the start of NAME. Moved to 12, it makes ID 7 long,
    // from 5 to 12, and leaves NAME 3, from 12 to 15.
    Wizard->TXTViewer->OnArrowMoved(10, 12);
    EXPECT_EQ(Map(), (QStringList{"ID=5;7", "NAME=12;3"}));
    // ID starts at the separator that goes, so ID loses its place, and NAME is not touched.
    Wizard->TXTViewer->OnArrowsMerged(5);
    EXPECT_EQ(Map(), QStringList{"NAME=12;3"});
    // The separator at a field's end takes the field along too.
    Wizard->TXTViewer->OnArrowDeleted(15);
    EXPECT_TRUE(Map().isEmpty()) << Map().join(' ').toStdString();

    // A field from the first column is one like the others.
    Wizard->Engine().Map = QStringList{"ID=0;5", "NAME=5;5"};
    Wizard->ApplyPendingMap();
    // The same rule from column 0: ID grows to 7, and NAME starts at 7 and keeps its end at 10,
    // which leaves a size of 3.
    Wizard->TXTViewer->OnArrowMoved(5, 7);
    EXPECT_EQ(Map(), (QStringList{"ID=0;7", "NAME=7;3"}));
    Wizard->TXTViewer->OnArrowDeleted(0);
    EXPECT_EQ(Map(), QStringList{"NAME=7;3"});
    // So is a field left with no size: its separator takes its place out of the list.
    Wizard->Engine().Map = QStringList{"ID=3;0", "NAME=7;3"};
    Wizard->ApplyPendingMap();
    const TTreeNode& id = *Wizard->tlTXTFields->Node(0);
    ASSERT_EQ(id.Text(1) + ';' + id.Text(2), "3;0");
    // A field of size 0 has no line in the map, so the field list itself is read. Both its texts
    // have to become empty.
    Wizard->TXTViewer->OnArrowDeleted(3);
    EXPECT_EQ(id.Text(1) + ';' + id.Text(2), ";");
    EXPECT_EQ(Map(), QStringList{"NAME=7;3"});

    // A field without a place gets none from a separator that moves.
    TDriver(*Wizard).Click("buTXTClear");
    Wizard->Engine().Map = QStringList{"ID=0;5"};
    Wizard->ApplyPendingMap();
    // NAME has no start, which must not be read as a start at 0. Otherwise it would move to 2
    // together with ID.
    Wizard->TXTViewer->OnArrowMoved(0, 2);
    const TTreeNode& name = *Wizard->tlTXTFields->Node(1);
    EXPECT_EQ(name.Text(1) + ';' + name.Text(2), ";");
    EXPECT_EQ(Map(), QStringList{"ID=2;3"});
}

TEST_F(ImportWizard, FixedWidthFillMeasuresByTheLongestLineAndEveryLineToItsEnd)
{
    // A field ends at the first column that is blank in every line or beyond its end.
    for (const auto& [content, map] :
         {std::pair{"ab\nabc  def\n", "ID=0;3"}, std::pair{"abc de  x\nabcd\n", "ID=0;6"}}) {
        // A new wizard for each file starts without the mapping of the one before.
        Wizard = CreateForm<TfmOraDataImport>();
        Wizard->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        Begin(itTXT, Write("fixed.txt", content));
        TDriver(*Wizard).Click("buTXTAutoFill");
        EXPECT_EQ(Map().value(0), map) << content;
    }
}

TEST_F(ImportWizard, FixedWidthFillMeasuresByTheFirstOfTheLongestLines)
{
    // Of two lines of one length the first decides where the text of a field begins.
    for (const auto& [content, map] :
         {std::pair{"ab  cd\n   xyz\n", QStringList{"ID=0;2"}}, std::pair{"   xyz\nab  cd\n", QStringList()}}) {
        Wizard = CreateForm<TfmOraDataImport>();
        Wizard->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        Begin(itTXT, Write("fixed.txt", content));
        TDriver(*Wizard).Click("buTXTAutoFill");
        EXPECT_EQ(Map(), map) << content;
    }
}

TEST_F(ImportWizard, KeyColumnsAreAskedForInEveryModeButInsertAll)
{
    Begin(itCSV, Write("rows.csv", "1;Ann\n"));
    TDriver ui(*Wizard);
    // The three steps lead over the formats and the field formats to the page with the import mode
    // and the key columns.
    ui.Click("buCSVAutoFill").Click("buNext").Click("buNext").Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsImportAdvanced);
    EXPECT_EQ(Wizard->dlKeyColumns->AvailableCaptions(), (QStringList{"ID", "NAME"}));

    ui.Set("rgImportMode", int(qimUpdateOrInsert));
    {
        // The script covers this click alone, so the message is expected here and at no later
        // step.
        TDialogScript dialogs;
        dialogs.ExpectMessage(DefineKeys);
        ui.Click("buNext");
    }
    EXPECT_EQ(ActivePage(), Wizard->tsImportAdvanced);
    // Moving a column between the two lists writes the key columns to the engine straight away.
    Wizard->dlKeyColumns->SelectItemByCaption("ID");
    EXPECT_EQ(*Wizard->Engine().Options.KeyColumns, QStringList{"ID"});
    ui.Click("buNext");
    EXPECT_EQ(ActivePage(), Wizard->tsOptions);

    // Entering the page again neither repeats nor loses the key.
    ui.Click("buBack");
    EXPECT_EQ(Wizard->dlKeyColumns->SelectedCaptions(), QStringList{"ID"});
    EXPECT_EQ(*Wizard->Engine().Options.KeyColumns, QStringList{"ID"});
    // Inserting everything looks for no existing rows, so the page may be left with no key at all.
    ui.Set("rgImportMode", int(qimInsertAll));
    Wizard->dlKeyColumns->DeselectItemByCaption("ID");
    ui.Click("buNext");
    EXPECT_EQ(ActivePage(), Wizard->tsOptions);
}

TEST_F(ImportWizard, KeysOfATemplateInAnotherLetterCaseAreShownChosenAndCanBeDropped)
{
    Begin(itCSV, Write("rows.csv", "1;Ann\n"));
    TDriver ui(*Wizard);
    // Set before the page is reached, as a loaded template would leave it. The table writes the
    // column in capitals.
    Wizard->Engine().Options.KeyColumns = QStringList{"id"};
    ui.Click("buCSVAutoFill").Click("buNext").Click("buNext").Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsImportAdvanced);
    EXPECT_EQ(Wizard->dlKeyColumns->SelectedCaptions(), QStringList{"ID"});
    Wizard->dlKeyColumns->DeselectItemByCaption("ID");
    // Dropping "ID" has to remove the entry written as "id" too, or the import would go on using a
    // key that the page no longer shows.
    EXPECT_EQ(*Wizard->Engine().Options.KeyColumns, QStringList());
}

TEST_F(ImportWizard, FormatControlsWriteIntoTheEngine)
{
    TDriver ui(*Wizard);
    // "#9" names a character by its code, here the tab. The value is looked at after the focus has
    // moved on from the box.
    ui.Type("edDecimalSeparator", "#9").Focus("edThousandSeparator");
    EXPECT_EQ(*Wizard->Engine().Formats.DecimalSeparator, QChar('\t'));
    // Two letters are no single character. The box must then show the separator that the engine
    // really holds, whichever that is.
    ui.Type("edThousandSeparator", "ab").Focus("edDecimalSeparator");
    EXPECT_EQ(Wizard->edThousandSeparator->text(), CharToSettingText(Wizard->Engine().Formats.ThousandSeparator));

    // A generator excludes the fixed values, and a constant the generator.
    ui.Set("edGeneratorValue", 5).Set("edGeneratorStep", 1);
    // The first field is the focused one when the wizard opens, so its format, at index 0, takes
    // the values.
    EXPECT_EQ(Wizard->Engine().FieldFormats.value(0).GeneratorValue, 5);
    EXPECT_EQ(Wizard->Engine().FieldFormats.value(0).GeneratorStep, 1);
    EXPECT_FALSE(Wizard->edConstantValue->isEnabled());
    EXPECT_FALSE(Wizard->cbCharCase->isEnabled());
    // A step of 0 switches the generator off and frees the constant box. The constant then
    // disables the generator and the text for null in turn.
    ui.Set("edGeneratorStep", 0).Type("edConstantValue", "x");
    EXPECT_FALSE(Wizard->edGeneratorStep->isEnabled());
    EXPECT_FALSE(Wizard->edNullValue->isEnabled());
    EXPECT_EQ(Wizard->Engine().FieldFormats.value(0).ConstantValue, "x");

    // The record count is of use just for a limited import, so its box follows the radio button.
    ui.Click("rbImportOnly");
    EXPECT_TRUE(Wizard->edImportRecCount->isEnabled());
    EXPECT_FALSE(*Wizard->Engine().Options.ImportAllRecords);
    ui.Click("rbImportAll");
    EXPECT_FALSE(Wizard->edImportRecCount->isEnabled());
    ui.Click("rbDisableCommit");
    EXPECT_EQ(*Wizard->Engine().Options.CommitType, ctCommitManually);
}

TEST_F(ImportWizard, FocusingAFieldShowsItsOwnFormat)
{
    ASSERT_GE(Wizard->Engine().FieldFormats.size(), 2);
    ASSERT_GE(Wizard->tlFieldFormats->Count(), 2);
    for (int index = 0; index < 2; ++index) {
        // The values go into the engine past the controls, and every one differs between the two
        // fields. A control that still shows the other field is then seen at once.
        TFennickFieldFormat& format = Wizard->Engine().FieldFormats[index];
        format.GeneratorValue = 10 + index;
        format.GeneratorStep = 3 + index;
        format.NullValue = QString("null %1").arg(index);
        format.DefaultValue = QString("default %1").arg(index);
        format.LeftQuote = QString("<%1").arg(index);
        format.RightQuote = QString("%1>").arg(index);
        format.CharCase = index == 0 ? TFennickCharCase::iccUpper : TFennickCharCase::iccLower;
    }
    // Each change of focus has to load the new field without writing what the controls still hold
    // into it. The return to field 1 would show such an overwrite.
    for (const int index : {1, 0, 1}) {
        SCOPED_TRACE(index);
        Wizard->tlFieldFormats->SetFocusedNode(Wizard->tlFieldFormats->Node(index));
        EXPECT_EQ(Wizard->edGeneratorValue->Value(), 10 + index);
        EXPECT_EQ(Wizard->edGeneratorStep->Value(), 3 + index);
        EXPECT_EQ(Wizard->edNullValue->text(), QString("null %1").arg(index));
        EXPECT_EQ(Wizard->edDefaultValue->text(), QString("default %1").arg(index));
        EXPECT_EQ(Wizard->edLeftQuotation->text(), QString("<%1").arg(index));
        EXPECT_EQ(Wizard->edRightQuotation->text(), QString("%1>").arg(index));
        EXPECT_EQ(Wizard->cbCharCase->currentIndex(),
                  int(index == 0 ? TFennickCharCase::iccUpper : TFennickCharCase::iccLower));
    }
}

TEST_F(ImportWizard, ATemplateKeepsItsFileAndMapAndTheSkipCounts)
{
    const QString source = Write("rows.csv", "skip\n1;Ann\n");
    TDriver ui = Begin(itCSV, source);
    ui.Click("buCSVAutoFill").Set("edCSVSkip", 1);
    // The skip count of another source type is set too: a template keeps the settings of types
    // other than the chosen one.
    Wizard->Engine().HTMLSkipLines = 3;
    const QString templateFile = Folder.filePath("rows.imt");
    Wizard->SaveTemplate(templateFile);
    // Saving leaves no Map behind to be applied again.
    EXPECT_TRUE(Wizard->Engine().Map->isEmpty());

    auto other = CreateForm<TfmOraDataImport>();
    other->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
    // Loading fills the first page and leaves the mapping waiting in the engine, since the columns
    // of the source are not known until Next reads the file.
    other->LoadTemplate(templateFile);
    EXPECT_EQ(other->edSourceFileName->text(), source);
    EXPECT_EQ(other->rgImportType->ItemIndex(), int(itCSV));
    EXPECT_EQ(other->edHTMLSkip->Value(), 3);
    EXPECT_EQ(other->edCSVSkip->Value(), 1);
    // A line for a column that the table lacks is dropped, and the Map is used up.
    other->Engine().Map = QStringList(*other->Engine().Map) << "GHOST=3";
    TDriver(*other).Click("buNext");
    EXPECT_TRUE(other->Engine().Map->isEmpty());
    QStringList map;
    // The mapping is now read from the controls of the second wizard, which shows that the lines
    // were moved there and not just cleared.
    other->BuildMap(itCSV, map);
    EXPECT_EQ(map, (QStringList{"ID=1", "NAME=2"}));
}

TEST_F(ImportWizard, ATemplateBringsBackTheChoicesOfTheFormatsAndOptionsPages)
{
    Begin(itCSV, Write("rows.csv", "1;Ann\n"));
    struct Case {
        TImportModeType Mode;
        int ModeItem;
        TFennickAddType Add;
        int AddItem;
        bool All;
        TCommitType Commit;
        QChar Thousands;
        QString Nulls;
    };
    // Between them the cases take each of the three commit buttons, both modes, both ways of
    // adding, a limited and an unlimited import, and a null text of two lines.
    for (const Case& c : {Case{imtSingleCommands, 0, qatInsert, 0, false, ctCommitManually, u'\'', "n/a"},
                          Case{imtUniversal, 1, qatAppend, 1, true, ctCommitWhenDone, u' ', "-"},
                          Case{imtSingleCommands, 0, qatInsert, 0, false, ctCommitEachBlock, u'.', "NULL\nnone"}}) {
        SCOPED_TRACE(int(c.Commit));
        TImportEngine& engine = Wizard->Engine();
        engine.ImportModeType = c.Mode;
        engine.Options.AddType = c.Add;
        engine.Options.ImportAllRecords = c.All;
        // The count is kept by the template even when all records are imported and its box is
        // disabled.
        engine.Options.ImportRecCount = 7;
        engine.Options.CommitType = c.Commit;
        engine.Formats.ThousandSeparator = c.Thousands;
        engine.Formats.DecimalSeparator = u',';
        engine.Formats.NullValues = c.Nulls;
        engine.Formats.BooleanFalse = "no";
        // Each round writes over the template of the round before.
        const QString templateFile = Folder.filePath("options.imt");
        Wizard->SaveTemplate(templateFile);

        auto other = CreateForm<TfmOraDataImport>();
        other->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        other->LoadTemplate(templateFile);
        EXPECT_EQ(other->rgImportModeType->ItemIndex(), c.ModeItem);
        EXPECT_EQ(other->rgAddType->ItemIndex(), c.AddItem);
        EXPECT_EQ(other->rbImportAll->isChecked(), c.All);
        EXPECT_EQ(other->rbImportOnly->isChecked(), !c.All);
        EXPECT_EQ(other->edImportRecCount->isEnabled(), !c.All);
        EXPECT_EQ(other->edImportRecCount->Value(), 7);
        // All three buttons are looked at, so a button that stays checked from the defaults would
        // be noticed as well.
        for (const auto& [button, commit] : {std::pair{other->rbCommitWhenDone, ctCommitWhenDone},
                                             {other->rbCommitBlocks, ctCommitEachBlock},
                                             {other->rbDisableCommit, ctCommitManually}})
            EXPECT_EQ(button->isChecked(), commit == c.Commit) << button->objectName().toStdString();
        // Separators are compared in the form that the box uses for them, as one of the cases is a
        // blank.
        EXPECT_EQ(other->edThousandSeparator->text(), CharToSettingText(c.Thousands));
        EXPECT_EQ(other->edDecimalSeparator->text(), CharToSettingText(u','));
        EXPECT_EQ(other->memNullValues->toPlainText(), c.Nulls);
        EXPECT_EQ(other->memBooleanFalse->toPlainText(), "no");
    }
}

TEST_F(ImportWizard, AQueryWithoutATableImportsInUniversalMode)
{
    auto query = CreateForm<TfmOraDataImport>();
    // Opened with a query and no table name. The mode is then fixed to the universal one, its
    // choice is disabled, and the fields are the columns of the query.
    query->OpenImport(&Database, {}, false, "SELECT ID, NAME FROM IMPORTED");
    EXPECT_FALSE(query->rgImportModeType->isEnabled());
    EXPECT_EQ(*query->Engine().ImportModeType, imtUniversal);
    EXPECT_EQ(query->Engine().DestinationFields, (QStringList{"ID", "NAME"}));

    // So do the table's two modes start with the native one.
    EXPECT_EQ(Wizard->rgImportModeType->Count(), 2);
    EXPECT_EQ(*Wizard->Engine().ImportModeType, imtSingleCommands);
}

TEST_F(ImportWizard, ATableNamedAsItStandsIsOpenedUnderThatName)
{
    // The explorer's names and the table of a query are final: a name that needs its quotes keeps them as they are,
    // and one in lower case is not quoted, even where the names of scripts are.
    Sandbox.Execute(R"(CREATE TABLE "My Data" (ID NUMBER(5)))");
    // Turned on to show that it has no effect here: the lower-case name must come out without
    // quotes.
    Database.IdentifierQuotingMode = true;
    for (const QString name : {R"(SCOTT."My Data")", "SCOTT.IMPORTED", "scott.imported"}) {
        auto wizard = CreateForm<TfmOraDataImport>();
        wizard->OpenImport(&Database, name, true, {});
        // The name has to appear in the statement letter for letter, with the quotes it came with
        // and no others.
        EXPECT_EQ(wizard->DestinationStatement(), "SELECT * FROM " + name);
        // Fields were read, so the statement was not just put together but also understood by the
        // database.
        EXPECT_FALSE(wizard->Engine().DestinationFields.isEmpty()) << name.toStdString();
    }
}

TEST_F(ImportWizard, TheDelimiterIsTypedAsACharacterOrByName)
{
    struct Case {
        QString Typed;
        QChar Delimiter;
    };
    TDriver ui(*Wizard);
    ui.Set("rgImportType", int(itCSV));
    // Names are taken in either case, "tab" as well as "SPACE". "ab" names no delimiter, so the
    // one set just before it, the blank, stays.
    for (const auto& [typed, delimiter] :
         {Case{"#9", '\t'}, Case{"tab", '\t'}, Case{",", ','}, Case{"SPACE", ' '}, Case{"ab", ' '}, Case{"|", '|'}}) {
        // The typed text is judged when the focus leaves the box.
        ui.Type("cbDelimiter", typed).Focus("edSourceFileName");
        EXPECT_EQ(*Wizard->Engine().Delimiter, delimiter) << typed.toStdString();
    }

    // The list offers the usual ones, each picked as it is named.
    QComboBox& offered = *Wizard->cbDelimiter;
    QStringList items;
    for (int index = 0; index < offered.count(); ++index)
        items += offered.itemText(index);
    EXPECT_EQ(items, (QStringList{";", ",", "TAB", "SPACE"}));
    for (const auto& [index, delimiter] : {std::pair{2, u'\t'}, {0, u';'}, {3, u' '}, {1, u','}}) {
        // Setting the index in code does not emit activated, which a combo box sends for a user's
        // choice, so the test emits it.
        offered.setCurrentIndex(index);
        emit offered.activated(index);
        EXPECT_EQ(*Wizard->Engine().Delimiter, QChar(delimiter)) << index;
    }

    // A template brings the delimiter back under the name it is typed by.
    for (const auto& [typed, shown] : {std::pair<QString, QString>{"#9", "TAB"}, {"SPACE", "SPACE"}, {"|", "|"}}) {
        ui.Type("cbDelimiter", typed).Focus("edSourceFileName");
        const QString templateFile = Folder.filePath("delimiter.imt");
        Wizard->SaveTemplate(templateFile);
        auto other = CreateForm<TfmOraDataImport>();
        other->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        other->LoadTemplate(templateFile);
        EXPECT_EQ(other->cbDelimiter->currentText(), shown) << typed.toStdString();
        EXPECT_EQ(*other->Engine().Delimiter, *Wizard->Engine().Delimiter) << typed.toStdString();
    }

    // And the quote, in its box and in the import.
    for (const QString typed : {"'", "\""}) {
        // Both quote characters are tried, so at least one of them is not the default.
        ui.Type("cbQuote", typed).Focus("edSourceFileName");
        ASSERT_EQ(*Wizard->Engine().Quote, typed.front());
        const QString templateFile = Folder.filePath("quote.imt");
        Wizard->SaveTemplate(templateFile);
        auto other = CreateForm<TfmOraDataImport>();
        other->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        other->LoadTemplate(templateFile);
        EXPECT_EQ(other->cbQuote->currentText(), typed);
        EXPECT_EQ(*other->Engine().Quote, typed.front());
    }
}

TEST_F(ImportWizard, TheSourceFolderIsTheLastImportsThenTheDatabasesThenTheProgramsImportAndExportFolders)
{
    // The folder is set when a wizard opens, so each question needs a new one.
    const auto initialFolder = [this] {
        auto wizard = CreateForm<TfmOraDataImport>();
        wizard->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        return wizard->edSourceFileName->Dialog.InitialDir;
    };
    Settings.ExportDir = QString("/export/");
    Settings.ImportDir = QString("/import/");
    Database.ImportDir = QString("/database/");
    Database.LastImportDir = "/last/";
    // All four folders are set at first and then emptied from the strongest to the weakest. Each
    // answer therefore shows that one folder wins over all those still set after it.
    EXPECT_EQ(initialFolder(), "/last/");
    Database.LastImportDir.clear();
    EXPECT_EQ(initialFolder(), "/database/");
    Database.ImportDir = QString();
    EXPECT_EQ(initialFolder(), "/import/");
    Settings.ImportDir = QString();
    EXPECT_EQ(initialFolder(), "/export/");
}

TEST_F(ImportWizard, AMissingAccessFileIsReportedWithoutAskingForAPassword)
{
    TDialogScript dialogs;
    // The message is queued and a password box is not, so the missing file has to be noticed
    // before the password is asked for. The wording differs from that for the other types.
    dialogs.ExpectMessage(QString("File %1 not found").arg(Folder.filePath("none.mdb")));
    Begin(itMDB, Folder.filePath("none.mdb"));
    EXPECT_EQ(ActivePage(), Wizard->tsBegin);
}

TEST_F(ImportWizard, TheStructureOfAQueryIsReadWithoutRowsUnlessItHasAUnion)
{
    const QString unionQuery = "SELECT ID, NAME FROM IMPORTED UNION SELECT ID, NAME FROM IMPORTED";
    for (const QString& query : {QString("SELECT ID, NAME FROM IMPORTED"), unionQuery}) {
        auto wizard = CreateForm<TfmOraDataImport>();
        wizard->OpenImport(&Database, {}, false, query);
        EXPECT_EQ(wizard->Engine().DestinationFields, (QStringList{"ID", "NAME"}));
        // The condition keeps the database from returning rows when just the columns are wanted. A
        // query with a union is sent without it, and both ways give the same two fields.
        EXPECT_EQ(wizard->GetStructureStatement().contains("ROWNUM = 0"), query != unionQuery)
            << wizard->GetStructureStatement().toStdString();
    }
}

TEST_F(ImportWizard, ATemplateKeepsTheFieldFormatsOfTheColumnsThatTheTableHas)
{
    Wizard->Engine().FieldFormats[0].CharCase = iccUpper;
    // The table has no such column. The saved template holds its format all the same, and the
    // loading wizard has to leave it out.
    Wizard->Engine().FieldFormats.Add("ELSEWHERE");
    const QString templateFile = Folder.filePath("formats.imt");
    Wizard->SaveTemplate(templateFile);
    auto other = CreateForm<TfmOraDataImport>();
    other->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
    other->LoadTemplate(templateFile);
    EXPECT_EQ(other->tlFieldFormats->Texts(), (QStringList{"ID", "NAME"}));
    // The format is looked up by name, since a dropped entry may shift the positions.
    EXPECT_EQ(other->Engine().FieldFormats.value(other->Engine().FieldFormats.IndexOf("ID")).CharCase, iccUpper);
    EXPECT_EQ(other->cbCharCase->currentIndex(), int(iccUpper));
}

TEST_F(ImportWizard, AQueryStaysInUniversalModeAfterATemplate)
{
    // A template in the native mode comes from the wizard on a table. The wizard on a query cannot
    // use that mode, so loading must not change it.
    Wizard->Engine().ImportModeType = imtSingleCommands;
    const QString templateFile = Folder.filePath("native.imt");
    Wizard->SaveTemplate(templateFile);
    auto query = CreateForm<TfmOraDataImport>();
    query->OpenImport(&Database, {}, false, "SELECT ID, NAME FROM IMPORTED");
    query->LoadTemplate(templateFile);
    EXPECT_EQ(*query->Engine().ImportModeType, imtUniversal);
    // The radio group has to agree with the engine: item 1 is the universal mode.
    EXPECT_EQ(query->rgImportModeType->ItemIndex(), 1);
}

TEST_F(ImportWizard, TheHTMLPreviewKeepsCyrillicWords)
{
    const QByteArray page = "<html><body><table><tr><td>\xD0\x92\xD0\xBE\xD0\xB4\xD0\xB0</td><td>2</td></tr>"
                            "<tr><td>\xD0\x92\xC2\xA0x</td><td>3</td></tr></table></body></html>";
    Begin(itHTML, Write("page.html", page));
    ASSERT_EQ(ActivePage(), Wizard->tsHTMLOptions);
    // This preview has no row of captions: row 0 is the first row of the HTML table.
    EXPECT_EQ(Wizard->grHTML->CellText(0, 0), QString::fromUtf8("\xD0\x92\xD0\xBE\xD0\xB4\xD0\xB0"));
    EXPECT_EQ(Wizard->grHTML->CellText(0, 1), "x");
}

TEST_F(ImportWizard, TheHTMLPreviewShowsThirtyRowsOfItsTable)
{
    QByteArray page = "<html><body><table>";
    // One row more than the preview takes. The last one shown has index 29 and holds "30".
    for (int row = 1; row <= 31; ++row)
        page += "<tr><td>" + QByteArray::number(row) + "</td></tr>";
    Begin(itHTML, Write("page.html", page + "</table></body></html>"));
    ASSERT_EQ(ActivePage(), Wizard->tsHTMLOptions);
    EXPECT_EQ(Wizard->grHTML->RowCount(), 30);
    EXPECT_EQ(Wizard->grHTML->CellText(0, 29), "30");
}

TEST_F(ImportWizard, GridSourcesMapByNumberOrByLetters)
{
    Begin(itXlsx, SourcePath("tests/importlib/data/openpyxl.xlsx"));
    ASSERT_EQ(ActivePage(), Wizard->tsXlsxOptions);
    TDriver ui(*Wizard);
    ui.Click("btnXlsxAutoFill");
    // Columns of a sheet are named by letters, and auto fill gives them out by position, A to the
    // first field and B to the second.
    EXPECT_EQ(Map(), (QStringList{"ID=A", "NAME=B"}));
    // Typing goes to the focused field, here the first, and takes effect without leaving the box.
    ui.Type("edXlsxCol", "C");
    EXPECT_EQ(Map(), (QStringList{"ID=C", "NAME=B"}));
    // A column is named by its letters in any case and with blanks around them.
    ui.Type("edXlsxCol", " b ");
    // The letters come out trimmed and in capitals. Two fields may share a column.
    EXPECT_EQ(Map(), (QStringList{"ID=B", "NAME=B"}));
    ui.Type("edXlsxCol", "C");
    TImportPreviewGrid* grid = Wizard->pcXlsxFile->ActivePage()->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    // C is the third column, and the grid counts them from 0.
    EXPECT_EQ(grid->SelectedColumn(), 2);
    ui.Click("btnXlsxClearAll");
    EXPECT_TRUE(Map().isEmpty());
}

TEST_F(ImportWizard, ClearingAMappedColumnAlsoEmptiesTheColumnBox)
{
    // File is the source; the other texts are the object names of the fill button, the clear
    // button and the column box for that type.
    struct Case {
        TImportType Type;
        QString File, AutoFill, Clear, Editor;
    };
    const QString csv = Write("rows.csv", "1;Ann\r\n2;Bob\r\n");
    const QString xlsx = SourcePath("tests/importlib/data/openpyxl.xlsx");
    for (const Case& c : {Case{itCSV, csv, "buCSVAutoFill", "buCSVClear", "edCSVCol"},
                          Case{itXlsx, xlsx, "btnXlsxAutoFill", "btnXlsxClear", "edXlsxCol"},
                          Case{itXlsx, xlsx, "btnXlsxAutoFill", "btnXlsxClearAll", "edXlsxCol"}}) {
        SCOPED_TRACE(c.Clear.toStdString());
        Wizard = CreateForm<TfmOraDataImport>();
        Wizard->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        TDriver ui = Begin(c.Type, c.File);
        TTreeList& fields = ui.Find<TTreeList>(c.Type == itCSV ? "tlCSVFields" : "tlXlsxFields");
        // The second field is focused before the fill, so the box has to show that field's column,
        // 2 or B, when the fill is done.
        fields.SetFocusedNode(fields.Node(1));
        ui.Click(c.AutoFill);
        // The CSV page has a number box for the column and the sheet page a text box. The lookup
        // by type finds the first or gives null, and then the second is read.
        const auto editor = [&] {
            auto* spin = Wizard->findChild<TSpinEdit*>(c.Editor);
            return spin ? QString::number(spin->Value()) : Wizard->findChild<QLineEdit*>(c.Editor)->text();
        };
        EXPECT_EQ(editor(), c.Type == itCSV ? "2" : "B");
        ui.Click(c.Clear);
        EXPECT_FALSE(Map().contains(c.Type == itCSV ? "NAME=2" : "NAME=B"));
        // A sheet's Clear takes the focused field's column only; Clear All, and the CSV page's one button, every one.
        EXPECT_EQ(Map().contains(c.Type == itCSV ? "ID=1" : "ID=A"), c.Clear == "btnXlsxClear");
        // A number box cannot be blank, so 0 stands for no column there.
        EXPECT_EQ(editor(), c.Type == itCSV ? "0" : "");
    }
}

TEST_F(ImportWizard, TheDBFChoicesSetAndClearWhatTheImportReads)
{
    // A text for null is put in first, so that an empty box afterwards shows that opening the file
    // cleared it.
    Wizard->memNullValues->setPlainText("NULL");
    TDriver ui = Begin(itDBF, SourcePath("tests/importlib/data/dbase.dbf"));
    ASSERT_EQ(ActivePage(), Wizard->tsDBFOptions);
    // A DBF file writes Booleans as T and F, and has no text for null.
    EXPECT_EQ(Wizard->memBooleanTrue->toPlainText(), "T");
    EXPECT_EQ(Wizard->memBooleanFalse->toPlainText(), "F");
    EXPECT_EQ(Wizard->memNullValues->toPlainText(), "");
    EXPECT_EQ(*Wizard->Engine().Formats.NullValues, "");
    // "OEM" and "ANSI" are the one-byte sets of DOS and of Windows.
    for (const auto& [caption, charset] :
         {std::pair{"OEM", dcsCp437}, {"ANSI", dcsCp1252}, {"None", dcsNone}, {"ANSI", dcsCp1252}}) {
        // "ANSI" comes twice, so it is also chosen coming from "None", when the engine holds no
        // charset.
        ui.Set("cbDBFCharSet", caption);
        EXPECT_EQ(*Wizard->Engine().DBFCharset, charset) << caption;
    }
    for (const bool skip : {false, true, false}) {
        ui.Set("chDBFSkipDeleted", skip);
        EXPECT_EQ(*Wizard->Engine().DBFSkipDeleted, skip);
    }
}

TEST_F(ImportWizard, AnXMLDocumentMapsFromItsThirdColumnOn)
{
    TDriver ui = Begin(itXMLDoc, Write("rows.xml", "<rows><row ID=\"1\" NAME=\"Ann\"/></rows>"));
    ASSERT_EQ(ActivePage(), Wizard->tsXMLDocOptions);
    // The path names the elements that become rows. The grid stays to be filled by its own button,
    // which reads the document along that path.
    ui.Type("edXMLDocXPath", "/rows/row").Click("btnXMLDocFillGrid");
    EXPECT_EQ(*Wizard->Engine().XMLDocXPath, "/rows/row");
    // Row 0 holds captions, and the grid counts columns from 0. Its column 3 is therefore the
    // fourth one, which the map calls 4.
    EXPECT_EQ(Wizard->grXMLDoc->CellText(3, 1), "Ann");
    ui.Click("btnXMLDocAutoFill");
    EXPECT_EQ(Map(), (QStringList{"ID=3", "NAME=4"}));
}

TEST_F(ImportWizard, XLSAutoFillGivesEachFieldAColumnOrARowWithCells)
{
    TDriver ui = Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    Wizard->pcXLSFile->SetActivePage(Wizard->pcXLSFile->Page(1));
    // The fill works on the sheet that is shown, and its name goes into every range.
    ui.Click("buXLSFillCols");
    EXPECT_EQ(Map(), (QStringList{"ID=[Orders]A-COLFINISH;", "NAME=[Orders]B-COLFINISH;"}));
    // Filling by rows replaces the column ranges instead of adding to them: the first field gets
    // row 1, the second row 2.
    ui.Click("buAutoFillRows");
    EXPECT_EQ(Map(), (QStringList{"ID=[Orders]1-ROWFINISH;", "NAME=[Orders]2-ROWFINISH;"}));
    ui.Click("buXLSClearAllRanges");
    EXPECT_TRUE(Map().isEmpty());
}

TEST_F(ImportWizard, AFocusedRangeShowsTheSheetThatItNamesInAnyLetterCase)
{
    Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    ASSERT_EQ(Wizard->pcXLSFile->PageCount(), 2);
    Wizard->pcXLSFile->SetActivePage(Wizard->pcXLSFile->Page(0));
    // Makes sure that the other sheet is in front, or the switch at the end would prove nothing.
    ASSERT_NE(Wizard->pcXLSFile->ActivePage()->Caption(), "Orders");
    // The sheet is called "Orders" in the file, so the name in lower case has to be matched
    // without regard to case.
    Wizard->Engine().Map = QStringList{"ID=[orders]A-COLFINISH;"};
    Wizard->ApplyPendingMap();
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(0));
    // Focusing the range brings its sheet to the front.
    Wizard->tlXLSRanges->SetFocusedNode(Wizard->tlXLSRanges->Node(0));
    Settle();
    EXPECT_EQ(Wizard->pcXLSFile->ActivePage()->Caption(), "Orders");
}

TEST_F(ImportWizard, TheRangesOfTheFocusedFieldMoveAndGoWhileTheOtherFieldKeepsItsOwn)
{
    TDriver ui = Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    Wizard->pcXLSFile->SetActivePage(Wizard->pcXLSFile->Page(1));
    TImportPreviewGrid* grid = Wizard->pcXLSFile->ActivePage()->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    ui.Click("buXLSFillCols");
    // Ctrl on the headers of C and E adds their columns to the first field's A.
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(0));
    grid->OnCellMouseDown({3, 0}, Qt::ControlModifier);
    grid->OnCellMouseDown({5, 0}, Qt::ControlModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    grid->OnKeyDown(enter);
    const QString name = "NAME=[Orders]B-COLFINISH;";
    // The range from the fill comes first, followed by the two that Enter added. The order counts,
    // as the moves below rely on it.
    ASSERT_EQ(Map(), (QStringList{"ID=[Orders]A-COLFINISH;[Orders]C-COLFINISH;[Orders]E-COLFINISH;", name}));
    ASSERT_EQ(Wizard->tlXLSRanges->Count(), 3);

    // Sets the focus and the selection to the same range, because deleting goes by the selection,
    // and a selection left from before would take other ranges along.
    const auto focusRange = [this](int index) {
        Wizard->tlXLSRanges->SetFocusedNode(Wizard->tlXLSRanges->Node(index));
        Wizard->tlXLSRanges->SetSelectedNodes({Wizard->tlXLSRanges->Node(index)});
        Settle();
    };
    focusRange(2);
    // The third range changes places with the second, A C E to A E C, and the focus goes with it
    // to index 1, so a further move would carry the same range on.
    Wizard->aMoveRangeUp->trigger();
    EXPECT_EQ(Map(), (QStringList{"ID=[Orders]A-COLFINISH;[Orders]E-COLFINISH;[Orders]C-COLFINISH;", name}));
    EXPECT_EQ(Wizard->tlXLSRanges->Texts(),
              (QStringList{"[Orders]A-COLFINISH;", "[Orders]E-COLFINISH;", "[Orders]C-COLFINISH;"}));
    EXPECT_EQ(Wizard->tlXLSRanges->FocusedNode()->Index(), 1);
    focusRange(0);
    // The first range goes down by one, A E C to E A C. The field NAME keeps its line throughout.
    Wizard->aMoveRangeDown->trigger();
    EXPECT_EQ(Map(), (QStringList{"ID=[Orders]E-COLFINISH;[Orders]A-COLFINISH;[Orders]C-COLFINISH;", name}));

    // Deleting takes the selected ranges alone, the first and the last here, and focuses the first of those left.
    focusRange(2);
    Wizard->tlXLSRanges->SetSelectedNodes({Wizard->tlXLSRanges->Node(0), Wizard->tlXLSRanges->Node(2)});
    Settle();
    Wizard->aDeleteRange->trigger();
    // E and C, the first and the third, were selected, so A is what remains.
    EXPECT_EQ(Map(), (QStringList{"ID=[Orders]A-COLFINISH;", name}));
    EXPECT_EQ(Wizard->tlXLSRanges->Texts(), QStringList{"[Orders]A-COLFINISH;"});
    EXPECT_EQ(Wizard->tlXLSRanges->FocusedNode()->Index(), 0);

    // Clearing the field's ranges leaves the other field's column.
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(0));
    ui.Click("buXLSClearFieldRanges");
    EXPECT_EQ(Map(), QStringList{name});
    EXPECT_EQ(Wizard->tlXLSRanges->Count(), 0);

    // Shift from the first column takes it too.
    ui.Click("buXLSClearAllRanges");
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(1));
    // The plain press maps column A to NAME at once and also marks where the Shift press starts.
    // The columns A to C then go to ID with Enter.
    grid->OnCellMouseDown({1, 0}, Qt::NoModifier);
    grid->OnCellMouseDown({3, 0}, Qt::ShiftModifier);
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(0));
    grid->OnKeyDown(enter);
    EXPECT_EQ(Map(), (QStringList{"ID=[Orders]A-COLFINISH;[Orders]B-COLFINISH;[Orders]C-COLFINISH;",
                                  "NAME=[Orders]A-COLFINISH;"}));
    // The number of the first row is a header like the others.
    grid->OnCellMouseDown({0, 1}, Qt::NoModifier);
    EXPECT_EQ(Map().value(0), "ID=[Orders]1-ROWFINISH;");
}

TEST_F(ImportWizard, TheGridAndTheExplorerOpenTheWizardOnTheirTable)
{
    // The routes lead to the wizard once its windows are registered, so this comes before they are
    // called.
    RegisterTransferWindows();
    const auto openWizards = [] {
        QList<TfmDataImport*> wizards;
        for (TKeshBaseForm* form : AllForms()) {
            if (auto* wizard = dynamic_cast<TfmDataImport*>(form))
                wizards << wizard;
        }
        return wizards;
    };
    // The wizard of the fixture is open already. The count taken here lets the test skip it and
    // look at the ones opened after it.
    const qsizetype before = openWizards().size();
    // The grid passes its SELECT statement together with the table it shows; the explorer below
    // passes the object alone.
    routes::StartDataImport(
        {&Database, {&Database, ObjectKind::Table, "IMPORTED", "SCOTT"}, {}, "SELECT * FROM SCOTT.IMPORTED", false});
    routes::explorer::ImportData(Database, {TExplorerObject(&Database, ObjectKind::Table, "IMPORTED", "SCOTT")});
    const QList<TfmDataImport*> wizards = openWizards().mid(before);
    ASSERT_EQ(wizards.size(), 2);
    for (TfmDataImport* wizard : wizards) {
        EXPECT_EQ(wizard->Engine().DestinationFields, (QStringList{"ID", "NAME"}));
        // The mode can be chosen, so the wizard took the source for a table and not for a query,
        // which would be held to the universal mode.
        EXPECT_TRUE(wizard->rgImportModeType->isEnabled());
        EXPECT_TRUE(wizard->DestinationStatement().contains("IMPORTED"))
            << wizard->DestinationStatement().toStdString();
    }
}

TEST_F(ImportWizard, ImportsACSVFileInBothModes)
{
    // The names hold an apostrophe and a semicolon in quotes, two things that would break a
    // statement or a split made without care.
    const QString source = Write("rows.csv", "ID;NAME\r\n1;Ann\r\n2;O'Brien\r\n3;\"a;b\"\r\n");
    // The modes are the two items of the radio group, 0 for the native and 1 for the universal
    // one.
    for (const int mode : {0, 1}) {
        // The key of the table would refuse the same three numbers a second time.
        Sandbox.Execute("DELETE FROM IMPORTED");
        auto wizard = CreateForm<TfmOraDataImport>();
        wizard->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        TDriver ui(*wizard);
        ui.Set("rgImportType", int(itCSV)).Type("edSourceFileName", source).Click("buNext");
        // The first line holds names and is skipped. The mapping itself goes by position and does
        // not need it.
        ui.Set("edCSVSkip", 1).Click("buCSVAutoFill").Click("buNext").Click("buNext").Click("buNext");
        ui.Set("rgImportModeType", mode).Click("buNext").Click("buNext");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
        ui.Click("buNext");
        ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
        const QList<QStringList> expected{{"1", "Ann"}, {"2", "O'Brien"}, {"3", "a;b"}};
        EXPECT_EQ(Sandbox.Rows("SELECT ID, NAME FROM IMPORTED ORDER BY ID"), expected) << mode;
        EXPECT_FALSE(wizard->HadErrors) << mode;
        const TImportProgressFrame& frame = *wizard->ImportProgressFrame;
        // The skipped line is not counted, so processed, inserted and committed all come to 3.
        EXPECT_EQ(frame.laProcessedValue->text(), "3") << mode;
        EXPECT_EQ(frame.laInsertedValue->text(), "3") << mode;
        EXPECT_EQ(frame.laErrorsValue->text(), "0") << mode;
        EXPECT_EQ(frame.laCommitedValue->text(), "3") << mode;
        EXPECT_EQ(frame.paInfo->text(), "Import finished successfully!") << mode;
        wizard.reset();
    }
}

TEST_F(ImportWizard, EachCharacterCaseAndQuotationChoiceShapesTheImportedText)
{
    const QString source = Write("case.csv", "ID;NAME\r\n1;mIxed caSe words\r\n");
    // box, choice, and the name the table gets; the quotation is "<" and ">"
    const struct {
        const char* box;
        QString choice, imported;
    } cases[] = {
        {"cbCharCase", "As Is", "mIxed caSe words"},          {"cbCharCase", "Upper", "MIXED CASE WORDS"},
        {"cbCharCase", "Lower", "mixed case words"},          {"cbCharCase", "UpperFirst", "Mixed case words"},
        {"cbCharCase", "UpperFirstWord", "MIxed CaSe Words"}, {"cbQuotationAction", "As Is", "mIxed caSe words"},
        {"cbQuotationAction", "Add", "<mIxed caSe words>"},
    };
    // The marks are typed in for each case, also where the choice for them is "As Is", and must
    // then stay out of the text. "UpperFirst" lowers the rest of the text, while "UpperFirstWord"
    // raises first letters and leaves the others: "mIxed caSe" gives "MIxed CaSe".
    for (const auto& [box, choice, imported] : cases) {
        SCOPED_TRACE(choice.toStdString());
        Sandbox.Execute("DELETE FROM IMPORTED");
        auto wizard = CreateForm<TfmOraDataImport>();
        wizard->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        TDriver ui(*wizard);
        ui.Set("rgImportType", int(itCSV)).Type("edSourceFileName", source).Click("buNext");
        ui.Set("edCSVSkip", 1).Click("buCSVAutoFill").Click("buNext").Click("buNext");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsDataFormats);
        // The formats belong to a field, so NAME is focused before they are set. Set on ID, they
        // would leave the imported name as it is.
        wizard->tlFieldFormats->SetFocusedNode(wizard->tlFieldFormats->Node(1));
        Settle();
        ui.Type("edLeftQuotation", "<").Type("edRightQuotation", ">").Set(box, choice);
        ui.Click("buNext").Click("buNext").Click("buNext");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
        ui.Click("buNext");
        ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
        EXPECT_EQ(Sandbox.Rows("SELECT NAME FROM IMPORTED"), QList<QStringList>{{imported}});
        wizard.reset();
    }
}

TEST_F(ImportWizard, ATemplateKeepsTheSheetThatItWasMadeFor)
{
    TDriver ui = Begin(itODS, SourcePath("tests/importlib/data/office.ods"));
    ASSERT_EQ(ActivePage(), Wizard->tsODSOptions);
    ASSERT_GE(Wizard->pcODSFile->PageCount(), 2);
    // The column is given while the first sheet is shown, and the sheet is changed afterwards.
    ui.Type("edODSCol", "B");
    // Another sheet keeps the field's column, and shows it there.
    Wizard->pcODSFile->SetActivePage(Wizard->pcODSFile->Page(1));
    const QString sheet = Wizard->pcODSFile->Page(1)->Caption();
    // The engine takes the sheet from the tab in front, so changing tabs changes what is imported.
    EXPECT_EQ(*Wizard->Engine().ODSSheetName, sheet);
    EXPECT_EQ(Wizard->pcODSFile->ActivePage()->findChild<TImportPreviewGrid*>()->SelectedColumn(), 1);
    EXPECT_EQ(Map(), QStringList{"ID=B"});
    const QString templateFile = Folder.filePath("sheet.imt");
    Wizard->SaveTemplate(templateFile);

    auto other = CreateForm<TfmOraDataImport>();
    other->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
    other->LoadTemplate(templateFile);
    // The file is read by this step, and the tab has to be chosen from the stored name after its
    // pages are there.
    TDriver(*other).Click("buNext");
    ASSERT_EQ(other->pcWizard->ActivePage(), other->tsODSOptions);
    EXPECT_EQ(other->pcODSFile->ActivePage()->Caption(), sheet);
    EXPECT_EQ(*other->Engine().ODSSheetName, sheet);
    QStringList map;
    other->BuildMap(itODS, map);
    EXPECT_EQ(map, QStringList{"ID=B"});
}

TEST_F(ImportWizard, ATemplateBringsBackTheRangesOfEachFieldOfAWorkbook)
{
    TDriver ui = Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    Wizard->pcXLSFile->SetActivePage(Wizard->pcXLSFile->Page(1));
    ui.Click("buXLSFillCols");
    TImportPreviewGrid* grid = Wizard->pcXLSFile->ActivePage()->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(1));
    // Ctrl on the header of D selects that column, and Enter adds it to the B that NAME has from
    // the fill.
    grid->OnCellMouseDown({4, 0}, Qt::ControlModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    grid->OnKeyDown(enter);
    const QStringList expected{"ID=[Orders]A-COLFINISH;", "NAME=[Orders]B-COLFINISH;[Orders]D-COLFINISH;"};
    ASSERT_EQ(Map(), expected);
    const QString templateFile = Folder.filePath("ranges.imt");
    Wizard->SaveTemplate(templateFile);

    auto other = CreateForm<TfmOraDataImport>();
    other->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
    other->LoadTemplate(templateFile);
    TDriver(*other).Click("buNext");
    ASSERT_EQ(other->pcWizard->ActivePage(), other->tsXLSOptions);
    // A map is read back in capitals; sheets are found whatever the case of their names.
    QStringList map;
    other->BuildMap(itXLS, map);
    // The lines are joined, put in capitals as one text and split again, which gives the expected
    // list in the form that loading produces.
    EXPECT_EQ(map, expected.join('\n').toUpper().split('\n'));
    other->tlXLSFields->SetFocusedNode(other->tlXLSFields->Node(1));
    EXPECT_EQ(other->tlXLSRanges->Texts(), (QStringList{"[ORDERS]B-COLFINISH;", "[ORDERS]D-COLFINISH;"}));
}

TEST_F(ImportWizard, ATemplateBringsBackTheFieldPairsOfADBFFile)
{
    TDriver ui = Begin(itDBF, SourcePath("tests/importlib/data/dbase.dbf"));
    ASSERT_EQ(ActivePage(), Wizard->tsDBFOptions);
    Wizard->frDBFLists->aAutoFill->trigger();
    const QStringList expected = Map();
    // The expected pairs come from the wizard itself. Without this check two empty lists would
    // agree.
    ASSERT_EQ(expected.size(), 2);
    const QString templateFile = Folder.filePath("pairs.imt");
    Wizard->SaveTemplate(templateFile);

    auto other = CreateForm<TfmOraDataImport>();
    other->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
    other->LoadTemplate(templateFile);
    // The pairs need the field list of the file, so they are applied when this step opens it.
    TDriver(*other).Click("buNext");
    ASSERT_EQ(other->pcWizard->ActivePage(), other->tsDBFOptions);
    QStringList map;
    other->BuildMap(itDBF, map);
    EXPECT_EQ(map, expected);
}

TEST_F(ImportWizard, ASheetIsPreviewedAsASquareOf256RowsAndColumns)
{
    Begin(itXlsx, SourcePath("tests/transfer/data/two_sheets.xlsx"));
    ASSERT_EQ(ActivePage(), Wizard->tsXlsxOptions);
    for (TTabSheet* sheet : Wizard->pcXlsxFile->Pages()) {
        const TImportPreviewGrid* grid = sheet->findChild<TImportPreviewGrid*>();
        ASSERT_TRUE(grid);
        // The size is fixed and does not depend on the content. Every tab is checked, also the one
        // that was not shown.
        EXPECT_EQ(grid->Cells().RowCount, 256) << sheet->Caption().toStdString();
        EXPECT_EQ(grid->Cells().ColCount, 256) << sheet->Caption().toStdString();
    }
}

TEST_F(ImportWizard, TheTableOfAWordDocumentIsTheOneWhoseTabIsShown)
{
    Begin(itDocx, SourcePath("tests/importlib/data/python.docx"));
    ASSERT_EQ(ActivePage(), Wizard->tsDocxOptions);
    ASSERT_EQ(Wizard->pcDocxFile->PageCount(), 2);
    // Tables are numbered from 1 in the engine and tabs from 0, so the tab at index 1 is table 2.
    for (const int index : {1, 0, 1}) {
        Wizard->pcDocxFile->SetActivePage(Wizard->pcDocxFile->Page(index));
        EXPECT_EQ(*Wizard->Engine().DocxTableNumber, index + 1) << index;
    }
}

TEST_F(ImportWizard, ATemplateImportsTheSecondSheetWithItsRules)
{
    TDriver ui = Begin(itXlsx, SourcePath("tests/transfer/data/two_sheets.xlsx"));
    ASSERT_EQ(Wizard->pcXlsxFile->PageCount(), 2);
    Wizard->pcXlsxFile->SetActivePage(Wizard->pcXlsxFile->Page(1));
    // Two steps lead from the sheet to the field formats.
    ui.Click("btnXlsxAutoFill").Set("edXlsxSkip", 1).Click("buNext").Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsDataFormats);
    Wizard->tlFieldFormats->SetFocusedNode(Wizard->tlFieldFormats->Node(1));
    ui.Set("cbCharCase", int(iccUpper));
    {
        TDialogScript dialogs;
        // The replacement is queued for the click below and goes to NAME, the focused field.
        dialogs.Expect<TfmImportReplacement>(
            [](TDriver& dialog) { dialog.Type("edTextToFind", "v").Type("edReplaceWith", "w").Click("bOK"); });
        ui.Click("aAddReplacement");
    }
    EXPECT_EQ(Wizard->tlReplacements->Texts(), QStringList{"v"});
    ui.Click("buNext").Click("buNext").Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsFinish);
    const QString templateFile = Folder.filePath("second.imt");
    Wizard->SaveTemplate(templateFile);
    const QString saved = ReadTextFile(templateFile);
    // The template is readable text. It keeps the name of the type and the name of the sheet, so a
    // renamed enum value would no longer match files saved before.
    EXPECT_TRUE(saved.contains("ImportType=itXlsx")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("XlsxSheetName=Second")) << saved.toStdString();

    auto other = CreateForm<TfmOraDataImport>();
    other->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
    other->LoadTemplate(templateFile);
    TDriver run(*other);
    // One step more than from a source page, because this wizard starts on its first page.
    for (int step = 0; step < 6; ++step)
        run.Click("buNext");
    ASSERT_EQ(other->pcWizard->ActivePage(), other->tsFinish);
    run.Click("buNext");
    ASSERT_TRUE(WaitFor([&] { return !other->IsWorking(); }));
    // "YWES" shows both rules at work on one value, the replaced letter and the capitals.
    const QList<QStringList> expected{{"10", "ZED"}, {"11", "YWES"}};
    EXPECT_EQ(Sandbox.Rows("SELECT ID, NAME FROM IMPORTED ORDER BY ID"), expected);
}

TEST_F(ImportWizard, ChangingTheCharsetReadsTheFileAgain)
{
    Begin(itCSV, Write("cyrillic.csv", "1;\xC0\xE1\n"));
    // Index 0 is the default and -1 means not found, so the position has to be above 0 to be the
    // charset wanted.
    const int cp1251 = Wizard->cbCsvCharset->findData(int(FindCharsetByCodePage(1251)));
    ASSERT_GT(cp1251, 0);
    // The change of the box alone has the preview read the file anew; no other step is taken
    // before the cell is checked.
    Wizard->cbCsvCharset->setCurrentIndex(cp1251);
    EXPECT_EQ(Wizard->grCSV->CellText(1, 1), QString::fromUtf8("\xD0\x90\xD0\xB1"));
    EXPECT_EQ(Wizard->GetComboCharset(Wizard->cbCsvCharset), FindCharsetByCodePage(1251));
}

TEST_F(ImportWizard, AFixedWidthFileWithAByteOrderMarkSetsTheDefaultCharsetBoxOnly)
{
    // The text is split after the mark because a hex escape takes every hex digit that follows,
    // and the "1" would become part of it.
    Begin(itTXT, Write("marked.txt", "\xEF\xBB\xBF"
                                     "1 Ann\n"));
    const QComboBox& box = *Wizard->cbTxtCharset;
    // Nobody touched the box: the mark at the start of the file moved it away from the default at
    // index 0.
    EXPECT_GT(box.currentIndex(), 0);
    EXPECT_NE(Wizard->GetComboCharset(Wizard->cbTxtCharset), ctWinDefined);
    // A set chosen by the user stays, whatever the file declares.
    const int cp1251 = box.findData(int(FindCharsetByCodePage(1251)));
    ASSERT_GT(cp1251, 0);
    Wizard->cbTxtCharset->setCurrentIndex(cp1251);
    EXPECT_EQ(Wizard->GetComboCharset(Wizard->cbTxtCharset), FindCharsetByCodePage(1251));
}

TEST_F(ImportWizard, TemplatesLoadOnTheFirstPageAndAreSavedOnTheLast)
{
    EXPECT_TRUE(Wizard->aLoadTemplate->isEnabled());
    // The first page offers loading and the last saving; the pages between offer neither.
    EXPECT_FALSE(Wizard->aSaveTemplate->isEnabled());
    TDriver ui = Begin(itCSV, Write("rows.csv", "1;Ann\n"));
    ui.Click("buCSVAutoFill").Click("buNext");
    EXPECT_FALSE(Wizard->aLoadTemplate->isEnabled());
    EXPECT_FALSE(Wizard->aSaveTemplate->isEnabled());
    ui.Click("buNext").Click("buNext").Click("buNext").Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsFinish);
    EXPECT_FALSE(Wizard->aLoadTemplate->isEnabled());
    EXPECT_TRUE(Wizard->aSaveTemplate->isEnabled());
}

TEST_F(ImportWizard, ARunWithRowErrorsStaysOpenAndTheFolderIsRemembered)
{
    Settings.ImportDir = QString("/elsewhere/");
    // The second line has no number for ID, so one row goes in and one fails.
    const QString source = Write("bad.csv", "1;Ann\nx;Bad\n");
    TDriver ui = Begin(itCSV, source);
    ui.Click("buCSVAutoFill");
    for (int step = 0; step < 5; ++step)
        ui.Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsFinish);
    // The box asks for the wizard to close after the run. The failed row has to overrule it, so
    // that the errors can be read.
    ui.Set("cbCloseWizard", true).Click("buNext");
    ASSERT_TRUE(WaitFor([this] { return !Wizard->IsWorking(); }));
    EXPECT_TRUE(Wizard->HadErrors);
    EXPECT_TRUE(Wizard->isVisible());
    // The folder is remembered with forward slashes and one at its end, so the expected text is
    // built the same way.
    const QString folder = QDir::fromNativeSeparators(Folder.path()) + '/';
    EXPECT_EQ(Database.LastImportDir, folder);
    EXPECT_EQ(*Settings.ImportDir, folder);

    // The database's own folder leaves the program's as it is.
    Settings.ImportDir = QString("/elsewhere/");
    // With a folder of its own set for the database, the run must leave the program's setting
    // alone, and it keeps the value put in above.
    Database.ImportDir = folder;
    TDialogScript dialogs;
    // A second run from the same page asks first, and the script answers yes.
    dialogs.ExpectMessage("Do you wish to start the process again?", ModalResult::Yes);
    ui.Click("buNext");
    ASSERT_TRUE(WaitFor([this] { return !Wizard->IsWorking(); }));
    EXPECT_EQ(*Settings.ImportDir, "/elsewhere/");
}

TEST_F(ImportWizard, EachChoiceOfTheModeAndOptionsPagesReachesTheEngine)
{
    TDriver ui(*Wizard);
    TImportEngine& engine = Wizard->Engine();
    // The wizard opens on item 0, so starting with 1 makes each of the three steps a real change.
    for (const auto& [item, mode] : {std::pair{1, imtUniversal}, {0, imtSingleCommands}, {1, imtUniversal}}) {
        ui.Set("rgImportModeType", item);
        EXPECT_EQ(*engine.ImportModeType, mode) << item;
    }
    for (const auto& [button, commit] : {std::pair{"rbCommitBlocks", ctCommitEachBlock},
                                         {"rbDisableCommit", ctCommitManually},
                                         {"rbCommitWhenDone", ctCommitWhenDone},
                                         {"rbCommitBlocks", ctCommitEachBlock}}) {
        // The first button comes again at the end, which checks the way back to it as well.
        ui.Click(button);
        EXPECT_EQ(*engine.Options.CommitType, commit) << button;
    }
    ui.Set("edCommitRecCount", 250);
    EXPECT_EQ(*engine.Options.CommitRecCount, 250);
    // The button goes first, since the count box is disabled while all records are imported.
    ui.Click("rbImportOnly").Set("edImportRecCount", 30);
    EXPECT_EQ(*engine.Options.ImportRecCount, 30);
    // Each memo is a list of words of its own, one a line.
    Wizard->memBooleanTrue->setPlainText("yes\nY");
    Wizard->memBooleanFalse->setPlainText("no\nN");
    Wizard->memNullValues->setPlainText("-\nn/a");
    EXPECT_EQ(*engine.Formats.BooleanTrue, "yes\nY");
    EXPECT_EQ(*engine.Formats.BooleanFalse, "no\nN");
    EXPECT_EQ(*engine.Formats.NullValues, "-\nn/a");
}

TEST_F(ImportWizard, AReplacementIsAddedToItsFieldAndTheFocusedOneIsDeleted)
{
    TDialogScript dialogs;
    // One script is queued for each of the three replacements, in the order in which they will be
    // added. Each script holds its own copy of the pointer, as it runs after the loop has moved
    // on.
    for (const char* find : {"a", "b", "c"})
        dialogs.Expect<TfmImportReplacement>([find](TDriver& ui) { ui.Type("edTextToFind", find).Click("bOK"); });
    ASSERT_GE(Wizard->tlFieldFormats->Count(), 2);
    Wizard->tlFieldFormats->SetFocusedNode(Wizard->tlFieldFormats->Node(1));
    for (int added = 0; added < 3; ++added) {
        Settle();
        Wizard->aAddReplacement->trigger();
    }
    // Reads the texts from the engine and not from the list, so it shows what the import will use.
    const auto finds = [&](int field) {
        QStringList texts;
        for (const TFennickReplacement& replacement : Wizard->Engine().FieldFormats.value(field).Replacements)
            texts << replacement.TextToFind;
        return texts;
    };
    EXPECT_EQ(finds(1), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(finds(0).isEmpty());
    // The middle one is deleted, so that a deletion of the first or the last by mistake would show
    // in what is left.
    Wizard->tlReplacements->SetFocusedNode(Wizard->tlReplacements->Node(1));
    Settle();
    Wizard->aDelReplacement->trigger();
    EXPECT_EQ(finds(1), (QStringList{"a", "c"}));
    EXPECT_EQ(Wizard->tlReplacements->Count(), 2);
}

TEST_F(ImportWizard, AGeneratorAndTheFixedValuesOfAFieldExcludeEachOther)
{
    TDriver ui(*Wizard);
    // The order of the names matters: disabled() gives its answer in this order, and the expected
    // lists are written to match.
    const QStringList editors{"edGeneratorValue", "edGeneratorStep", "edConstantValue",  "edNullValue",
                              "edDefaultValue",   "edLeftQuotation", "edRightQuotation", "cbQuotationAction",
                              "cbCharCase",       "cbCharSet"};
    const QStringList generator{"edGeneratorValue", "edGeneratorStep"};
    // Each editor goes with its label.
    const auto disabled = [&] {
        QStringList names;
        for (const QString& name : editors) {
            auto& editor = ui.Find(name);
            if (const QLabel* label = LabelOf(&editor))
                EXPECT_EQ(label->isEnabled(), editor.isEnabled()) << name.toStdString();
            if (!editor.isEnabled())
                names << name;
        }
        return names;
    };
    // With nothing set yet, every editor has to be usable. The loop below comes back to this state
    // after each case.
    ASSERT_EQ(disabled(), QStringList());
    const struct {
        const char* Editor;
        QVariant Value, Cleared;
        QStringList Disabled;
    } cases[] = {
        {"edGeneratorStep", 1, 0, QStringList(editors.mid(2))},
        {"edConstantValue", "x", "", generator + QStringList{"edNullValue", "edDefaultValue"}},
        {"edNullValue", "n", "", generator + QStringList{"edConstantValue"}},
        {"edDefaultValue", "d", "", generator + QStringList{"edConstantValue"}},
        {"edLeftQuotation", "'", "", generator},
        {"edRightQuotation", "'", "", generator},
        {"cbQuotationAction", 1, 0, generator},
        {"cbCharCase", 2, 0, generator},
        {"cbCharSet", 1, 0, generator},
    };
    for (const auto& [editor, value, cleared, expected] : cases) {
        ui.Set(editor, value);
        EXPECT_EQ(disabled(), expected) << editor;
        // Clearing the value has to free all the others again, which also gives the next case a
        // clean start.
        ui.Set(editor, cleared);
        EXPECT_EQ(disabled(), QStringList()) << editor;
    }
}

TEST_F(ImportWizard, AMovedKeyColumnLeavesTheFocusOnTheListThatStillHasColumns)
{
    Begin(itCSV, Write("rows.csv", "1;Ann\n"));
    TDriver ui(*Wizard);
    ui.Click("buCSVAutoFill").Click("buNext").Click("buNext").Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsImportAdvanced);
    TExtraDualList& keys = *Wizard->dlKeyColumns;
    // Names the list that has the focus, so that a failure tells where it went.
    const auto focused = [&] {
        Settle();
        const QWidget* widget = QApplication::focusWidget();
        return widget == &keys.Available() ? "available" : widget == &keys.Selected() ? "selected" : "elsewhere";
    };
    // NAME is still available, so the focus stays there. When NAME is moved too that list is
    // empty, and the focus goes over to the other one; the way back mirrors this.
    keys.SelectItemByCaption("ID");
    EXPECT_STREQ(focused(), "available");
    keys.SelectItemByCaption("NAME");
    EXPECT_STREQ(focused(), "selected");
    keys.DeselectItemByCaption("ID");
    EXPECT_STREQ(focused(), "selected");
    keys.DeselectItemByCaption("NAME");
    EXPECT_STREQ(focused(), "available");
    EXPECT_EQ(*Wizard->Engine().Options.KeyColumns, QStringList());
}

TEST_F(ImportWizard, AFieldShowsItsFirstReplacementReadyToEditAndTheEditReachesTheImport)
{
    // Four dialogs follow each other: two to add and two to edit. The edit scripts check the text
    // they find, which shows that the right replacement was opened.
    TDialogScript dialogs;
    for (const char* find : {"a", "b"})
        dialogs.Expect<TfmImportReplacement>([find](TDriver& ui) {
            ui.Type("edTextToFind", find).Type("edReplaceWith", QString(find).toUpper()).Click("bOK");
        });
    dialogs.Expect<TfmImportReplacement>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("edTextToFind"), "a");
        ui.Type("edReplaceWith", "Alpha").Click("bOK");
    });
    dialogs.Expect<TfmImportReplacement>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("edTextToFind"), "b");
        ui.Type("edReplaceWith", "Beta").Click("bOK");
    });
    TTreeList& fields = *Wizard->tlFieldFormats;
    ASSERT_GE(fields.Count(), 2);
    fields.SetFocusedNode(fields.Node(1));
    for (int added = 0; added < 2; ++added) {
        Settle();
        Wizard->aAddReplacement->trigger();
    }
    // The other field has no replacements, so the list empties and there is nothing to edit.
    // Coming back has to fill it and focus its first entry without a click.
    fields.SetFocusedNode(fields.Node(0));
    Settle();
    EXPECT_EQ(Wizard->tlReplacements->Count(), 0);
    EXPECT_FALSE(Wizard->aEditReplacement->isEnabled());
    fields.SetFocusedNode(fields.Node(1));
    Settle();
    ASSERT_EQ(Wizard->tlReplacements->FocusedNode(), Wizard->tlReplacements->Node(0));
    ASSERT_TRUE(Wizard->aEditReplacement->isEnabled());
    Wizard->aEditReplacement->trigger();
    Settle();
    // A double click or Enter on a replacement edits that one.
    Wizard->tlReplacements->SetFocusedNode(Wizard->tlReplacements->Node(1));
    Settle();
    // Sends the signal of the list directly, with the second entry, and the third and fourth
    // dialogs must not meet the same one.
    emit Wizard->tlReplacements->NodeActivated(Wizard->tlReplacements->Node(1));
    Settle();
    const QList<TFennickReplacement> replacements = Wizard->Engine().FieldFormats.value(1).Replacements;
    ASSERT_EQ(replacements.size(), 2);
    EXPECT_EQ(replacements[0].TextToFind, "a");
    EXPECT_EQ(replacements[0].ReplaceWith, "Alpha");
    EXPECT_EQ(replacements[1].ReplaceWith, "Beta");
    // The second column of the list shows the new text too, so the list and the engine agree after
    // an edit.
    EXPECT_EQ(Wizard->tlReplacements->Node(0)->Text(1), "Alpha");
    EXPECT_EQ(Wizard->tlReplacements->Node(1)->Text(1), "Beta");
}

TEST_F(ImportWizard, TheLogOfARunStampsItsLinesInTheShortDateAndTimeFormats)
{
    TDriver ui = Begin(itCSV, Write("rows.csv", "1;Ann\r\n"));
    ui.Click("buCSVAutoFill").Click("buNext");
    // The three formats use different separators, dots, a dash and colons, so the form of a stamp
    // tells which of them made it.
    ui.Type("edShortDateFormat", "yyyy.mm.dd").Type("edShortTimeFormat", "hh-nn").Type("edLongTimeFormat", "hh:nn:ss");
    ui.Click("buNext").Click("buNext").Click("buNext").Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsFinish);
    ui.Click("buNext");
    ASSERT_TRUE(WaitFor([this] { return !Wizard->IsWorking(); }));
    EXPECT_EQ(Sandbox.Rows("SELECT ID, NAME FROM IMPORTED"), (QList<QStringList>{{"1", "Ann"}}));
    const QString log = Wizard->ImportProgressFrame->mmLog->toPlainText();
    const QStringList lines = log.split('\n');
    // Four digits, two and two with dots, then two pairs with a dash between them: the short date
    // and the short time as typed above.
    const QRegularExpression stamp(R"(^\d{4}\.\d\d\.\d\d \d\d-\d\d - )");
    EXPECT_TRUE(std::ranges::any_of(lines, [&](const QString& line) { return stamp.match(line).hasMatch(); })) << log;
    // No line may carry the long time, a stamp with colons and seconds, after its date.
    for (const QString& line : lines)
        EXPECT_FALSE(QRegularExpression(R"(^\S+ \d\d:\d\d:\d\d - )").match(line).hasMatch()) << line;
}

TEST_F(ImportWizard, AFixedWidthMapGivesEachFieldBothItsSeparatorsWhateverTheCaseOfItsName)
{
    Begin(itTXT, Write("fixed.txt", "aaaaabbbbbccccc\n"));
    ASSERT_EQ(ActivePage(), Wizard->tsTXTOptions);
    // As a template of another program writes it: names in other case, a size that ends with a semicolon.
    Wizard->Engine().Map = QStringList{"id=0;5", "Name=10;5;"};
    Wizard->ApplyPendingMap();
    const std::multiset<int>& arrows = Wizard->TXTViewer->Arrows();
    // The viewer keeps a separator for each start and each end and may hold the same place twice,
    // so the places are compared as a plain set. ID gives 0 and 5, NAME 10 and 15.
    EXPECT_EQ(std::set<int>(arrows.begin(), arrows.end()), (std::set<int>{0, 5, 10, 15}));
    // The names come back in the spelling of the table, and the extra semicolon is gone.
    EXPECT_EQ(Map(), (QStringList{"ID=0;5", "NAME=10;5"}));
}

TEST_F(ImportWizard, BackAndOnKeepsTheLoadedSourceAndAnotherFileIsReadAgain)
{
    const QString source = Write("rows.csv", "1;Ann\n");
    TDriver ui = Begin(itCSV, source);
    ASSERT_EQ(ActivePage(), Wizard->tsCSVOptions);
    ui.Click("buCSVAutoFill");
    // The file changes on disk under the same name. Going back and on with type and name unchanged
    // must show the old record and keep the mapping, so the source was not read again.
    Write("rows.csv", "7;Bob\n");
    ui.Click("buBack").Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsCSVOptions);
    EXPECT_EQ(Wizard->grCSV->Cells().CellText(0, 1), "1");
    EXPECT_EQ(Map(), (QStringList{"ID=1", "NAME=2"}));
    // Another name is what has the source read anew.
    ui.Click("buBack").Type("edSourceFileName", Write("other.csv", "8;Cy\n")).Click("buNext");
    ASSERT_EQ(ActivePage(), Wizard->tsCSVOptions);
    EXPECT_EQ(Wizard->grCSV->Cells().CellText(0, 1), "8");
}

TEST_F(ImportWizard, AFieldTakesTheStretchClickedInTheTextAndLosesItWithTheSelection)
{
    Begin(itTXT, Write("fixed.txt", "aaaaabbbbbccccc\n"));
    Wizard->Engine().Map = QStringList{"ID=0;5", "NAME=10;5"};
    Wizard->ApplyPendingMap();
    Wizard->tlTXTFields->SetFocusedNode(Wizard->tlTXTFields->Node(0));
    // The stretch starts at 5 and is 5 long. It replaces the place of ID, the focused field, and
    // leaves NAME where it was.
    Wizard->TXTViewer->SelectColumns(5, 5);
    Wizard->TXTViewer->OnSelectionChanged();
    EXPECT_EQ(Map(), (QStringList{"ID=5;5", "NAME=10;5"}));
    // The negative values mean no selection, and the focused field then gives up its place.
    Wizard->TXTViewer->SelectColumns(-1, -1);
    Wizard->TXTViewer->OnSelectionChanged();
    EXPECT_EQ(Map(), QStringList{"NAME=10;5"});
}

TEST_F(ImportWizard, ASheetThatTheFileLacksGivesWayToTheFirstOne)
{
    // Set in the engine before the file is opened, as a template made for another file would do.
    Wizard->Engine().XlsxSheetName = QString("Gone");
    Begin(itXlsx, SourcePath("tests/transfer/data/two_sheets.xlsx"));
    ASSERT_EQ(ActivePage(), Wizard->tsXlsxOptions);
    ASSERT_EQ(Wizard->pcXlsxFile->PageCount(), 2);
    const QString first = Wizard->pcXlsxFile->Page(0)->Caption();
    EXPECT_EQ(Wizard->pcXlsxFile->ActivePage()->Caption(), first);
    // The import reads the sheet that is shown.
    EXPECT_EQ(*Wizard->Engine().XlsxSheetName, first);
}

TEST_F(ImportWizard, TheImportReadsTheFileInTheCharsetOfThePreview)
{
    TDriver ui = Begin(itCSV, Write("cyrillic.csv", "1;\xC0\xE1\n"));
    // The charset is chosen in the box of the preview and nowhere else, so the import has to take
    // it from there.
    Wizard->cbCsvCharset->setCurrentIndex(Wizard->cbCsvCharset->findData(int(FindCharsetByCodePage(1251))));
    ui.Click("buCSVAutoFill");
    ExpectTheCyrillicRowImported(ui);
}

TEST_F(ImportWizard, AFixedWidthImportReadsTheFileInTheCharsetOfItsPreview)
{
    TDriver ui = Begin(itTXT, Write("cyrillic.txt", "1 \xC0\xE1\n"));
    Wizard->cbTxtCharset->setCurrentIndex(Wizard->cbTxtCharset->findData(int(FindCharsetByCodePage(1251))));
    // The name starts at 2 and is 2 characters long. In this charset a character is one byte, so
    // both letters fit exactly.
    Wizard->Engine().Map = QStringList{"ID=0;1", "NAME=2;2"};
    Wizard->ApplyPendingMap();
    ExpectTheCyrillicRowImported(ui);
}

TEST_F(ImportWizard, AddRangeAndEditRangeTakeWhatTheRangeEditorGives)
{
    Begin(itXLS, SourcePath("tests/importlib/data/xlwt.xls"));
    Wizard->pcXLSFile->SetActivePage(Wizard->pcXLSFile->Page(1));
    Wizard->tlXLSFields->SetFocusedNode(Wizard->tlXLSFields->Node(0));
    Settle();
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmImportXLSRangeEdit>([](TDriver& ui) {
            // Each radio button goes before its row, as the box of an end is disabled while that
            // end lies at the data. The column is left alone and comes out as A.
            ui.Click("rbStartColRow").Set("edStartRow", 2).Click("rbFinishColRow").Set("edFinishRow", 4).Click("bOk");
        });
        Wizard->aAddRange->trigger();
    }
    EXPECT_EQ(Map().value(0), "ID=[Orders]A2-A4;");
    EXPECT_EQ(Wizard->tlXLSRanges->Texts(), QStringList{"[Orders]A2-A4;"});

    Wizard->tlXLSRanges->SetFocusedNode(Wizard->tlXLSRanges->Node(0));
    Settle();
    {
        TDialogScript dialogs;
        // The editor opens with the range that is focused, so a change of the column alone keeps
        // rows 2 to 4.
        dialogs.Expect<TfmImportXLSRangeEdit>([](TDriver& ui) { ui.Set("cbCol", "C").Click("bOk"); });
        Wizard->aEditRange->trigger();
    }
    EXPECT_EQ(Map().value(0), "ID=[Orders]C2-C4;");
    EXPECT_EQ(Wizard->tlXLSRanges->Texts(), QStringList{"[Orders]C2-C4;"});

    // A cancelled editor changes nothing.
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmImportXLSRangeEdit>([](TDriver& ui) { ui.Set("cbCol", "E").Click("bCancel"); });
        Wizard->aEditRange->trigger();
    }
    EXPECT_EQ(Map().value(0), "ID=[Orders]C2-C4;");
}

TEST_F(ImportWizard, AutoFillLeavesTheFieldsBeyondTheLastColumnUnmapped)
{
    // The table has two fields; the file has one column.
    TDriver ui = Begin(itCSV, Write("one.csv", "1\n2\n"));
    // The fill stops at the end of the columns instead of giving NAME a column 2 that the file
    // does not have.
    ui.Click("buCSVAutoFill");
    EXPECT_EQ(Map(), QStringList{"ID=1"});
}

TEST_F(ImportWizard, TheXLSPreviewShowsTheFirst25536RowsAndAnEmptyFormulaAsZero)
{
    // Puts a record together: its number and the size of its data, each as two bytes with the
    // lower one first, and then the data.
    const auto record = [](quint16 id, const QByteArray& data) {
        QByteArray bytes;
        bytes.append(char(id)).append(char(id >> 8)).append(char(data.size())).append(char(data.size() >> 8));
        return bytes + data;
    };
    // The blanks in the texts are there for the reader; the conversion from hex skips them.
    const auto hex = [](const char* text) { return QByteArray::fromHex(text); };
    QByteArray cells;
    // One row more than the preview takes. Each row holds its own number, counted from 0.
    for (int row = 0; row < 25'537; ++row) {
        QByteArray number = hex("0000 0000 0000 0000000000000000");
        // The row goes into the first two bytes with the lower one first, and the value takes the
        // eight bytes from offset 6 on.
        number[0] = char(row);
        number[1] = char(row >> 8);
        const double value = row;
        std::memcpy(number.data() + 6, &value, sizeof value);
        cells += record(0x203, number);
    }
    // B1 is a formula whose record holds no expression.
    cells += record(0x06, hex("0000 0100 0000 0000000000001c40 0000 00000000 0000"));
    const QByteArray book = record(0x809, hex("0006 0500")) + record(0x85, hex("000000000000 0100 53"))
                            + record(0xE0, hex("0000 0000")) + record(0x0A, {}) + record(0x809, hex("0006 1000"))
                            + cells + record(0x0A, {}) + QByteArray(9, 0);
    Begin(itXLS, Write("long.xls", book));
    ASSERT_EQ(ActivePage(), Wizard->tsXLSOptions);
    const TImportPreviewGrid* grid = Wizard->pcXLSFile->Page(0)->findChild<TImportPreviewGrid*>();
    ASSERT_TRUE(grid);
    // The column of row numbers makes B the grid's column 2. A formula with nothing to compute
    // shows as 0 and not as an empty cell.
    EXPECT_EQ(grid->Cells().CellText(2, 1), "0");
    // Grid row 25,536 is the last one filled and holds 25535, as the sheet's values start at 0.
    // The row after it exists in the file but stays empty here.
    EXPECT_EQ(grid->Cells().CellText(1, 25'536), "25535");
    EXPECT_EQ(grid->Cells().CellText(1, 25'537), "");
}

TEST_F(ImportWizard, AnAccessImportOfAQueryOpensWithTheQueryChosen)
{
    const QString fileName = Folder.filePath("one.mdb");
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        jet::TDatabase database(file);
        database.CreateTable("Staff", {{"ID", jet::ColumnType::Integer}})->Flush();
    }
    TDialogScript dialogs;
    // The password box is answered with an empty text, which opens the file.
    dialogs.ExpectInput("Enter the password or ignore it", QString());
    // The kind of source and the query are in the engine before the file opens, and the page has
    // to show them instead of going back to its default, the table.
    Wizard->Engine().AccessSourceType = isSQL;
    Wizard->Engine().AccessSQL = QStringList{"SELECT ID", "FROM Staff"};
    Begin(itMDB, fileName);
    ASSERT_EQ(ActivePage(), Wizard->tsMDBSource);
    EXPECT_TRUE(Wizard->raMDBSQL->isChecked());
    EXPECT_FALSE(Wizard->raMDBTable->isChecked());
    EXPECT_EQ(Wizard->frmMDBSQL->GetEditorText(), "SELECT ID\nFROM Staff");
}

TEST_F(ImportWizard, AnAccessQueryKeepsItsLinesAndATableIsFoundWhateverItsCase)
{
    const QString fileName = Folder.filePath("two.mdb");
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        jet::TDatabase database(file);
        // The wanted table comes second, so focusing it cannot be mistaken for the plain choice of
        // the first.
        for (const char* name : {"Alpha", "Staff"})
            database.CreateTable(name, {{"ID", jet::ColumnType::Integer}})->Flush();
    }
    TDialogScript dialogs;
    dialogs.ExpectInput("Enter the password or ignore it", QString());
    Wizard->Engine().AccessTableName = QString("STAFF");
    Begin(itMDB, fileName);
    ASSERT_EQ(ActivePage(), Wizard->tsMDBSource);
    ASSERT_NE(Wizard->tlMDBTables->FocusedNode(), nullptr);
    EXPECT_EQ(Wizard->tlMDBTables->FocusedNode()->Text(), "Staff");
    // The engine takes over the spelling of the file in place of the capitals it was given.
    EXPECT_EQ(*Wizard->Engine().AccessTableName, "Staff");
    TDriver(*Wizard).Click("raMDBSQL");
    // The editor's line break parts the query into two entries of the list, the reverse of how the
    // page shows a stored query.
    Wizard->frmMDBSQL->SetEditorText("SELECT *\nFROM Staff");
    EXPECT_EQ(*Wizard->Engine().AccessSQL, (QStringList{"SELECT *", "FROM Staff"}));
}

TEST_F(ImportWizard, TheCharsetBoxesOfferTheDefaultFirstAndNoTwoByteUnicode)
{
    for (const QComboBox* box : {Wizard->cbCsvCharset, Wizard->cbTxtCharset}) {
        EXPECT_EQ(box->itemText(0), "Windows default") << box->objectName().toStdString();
        // A position of -1 means that the box does not offer it, while the charset looked for
        // below has to be there and behind the default.
        EXPECT_EQ(box->findText(GetCharsetDisplayName(ctUnicode)), -1) << box->objectName().toStdString();
        EXPECT_GT(box->findData(int(FindCharsetByCodePage(1251))), 0) << box->objectName().toStdString();
    }
}

TEST_F(ImportWizard, TheCSVPreviewHasTheColumnsOfItsWidestRecord)
{
    Begin(itCSV, Write("ragged.csv", "1;Ann;x\n2;Bob\n"));
    ASSERT_EQ(ActivePage(), Wizard->tsCSVOptions);
    const TCellStore& cells = Wizard->grCSV->Cells();
    // The first record has three values and the second two, so the grid takes three columns and
    // the shorter record leaves a gap.
    EXPECT_EQ(cells.ColCount, 3);
    EXPECT_EQ(cells.CellText(2, 0), "Column_3");
    EXPECT_EQ(cells.CellText(2, 1), "x");
}

TEST_F(ImportWizard, AStartMovedPastTheEndOfItsFieldLeavesItNoSize)
{
    Begin(itTXT, Write("fixed.txt", "aaaaabbbbbccccc\n"));
    Wizard->Engine().Map = QStringList{"ID=5;5", "NAME=10;5"};
    Wizard->ApplyPendingMap();
    // ID ran from 5 to 10, and its start goes to 12, past that end. The size becomes 0 and not -2,
    // and a field of no size has no line in the map. NAME starts at 10 and is not concerned.
    Wizard->TXTViewer->OnArrowMoved(5, 12);
    const TTreeNode* id = Wizard->tlTXTFields->Node(0);
    EXPECT_EQ(id->Text(1), "12");
    EXPECT_EQ(id->Text(2), "0");
    EXPECT_EQ(Map(), QStringList{"NAME=10;5"});
}

using GalleryImportWizard = ImportWizard;

// The alias gives the pictures a suite name of their own on the same fixture, so they can be run
// or left out by name.
TEST_F(GalleryImportWizard, Pages)
{
    Begin(itCSV, Write("rows.csv", "1;Ann\n2;Bob\n"));
    TDriver(*Wizard).Click("buCSVAutoFill");
    SavePages(*Wizard, "transfer-import-wizard");
}

TEST_F(GalleryImportWizard, SourcePages)
{
    const auto data = [](const char* name) { return SourcePath(QString("tests/importlib/data/") + name); };
    const std::pair<TImportType, QString> sources[] = {
        {itXLS, data("xlwt.xls")},
        {itDBF, data("dbase.dbf")},
        {itTXT, Write("fixed.txt", "1   Ann     2001\n2   Bob     2002\n")},
        {itHTML, data("office.html")},
        {itXMLDoc, Write("rows.xml", "<rows><row ID=\"1\" NAME=\"Ann\"/><row ID=\"2\" NAME=\"Bob\"/></rows>")},
        {itXlsx, data("openpyxl.xlsx")},
        {itDocx, data("python.docx")},
        {itODS, data("office.ods")},
        {itODT, data("office.odt")},
    };
    for (const auto& [type, fileName] : sources) {
        auto wizard = CreateForm<TfmOraDataImport>();
        wizard->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        TDriver ui(*wizard);
        ui.Set("rgImportType", int(type)).Type("edSourceFileName", fileName).Click("buNext");
        TTabSheet* page = wizard->pcWizard->ActivePage();
        // A source that fails to load would leave the first page in the picture, so the test stops
        // instead.
        ASSERT_NE(page, wizard->tsBegin) << fileName;
        // Each type is filled in its own way. For the others the button's name is made from the
        // page's: "tsXlsxOptions" without its first two and last seven characters is "Xlsx", which
        // gives "btnXlsxAutoFill". Where no button has that name, the page is pictured as it
        // opened.
        if (type == itTXT)
            ui.Click("buTXTAutoFill");
        if (type == itXMLDoc)
            ui.Type("edXMLDocXPath", "/rows/row").Click("btnXMLDocFillGrid");
        else if (const QString autoFill = "btn" + page->objectName().mid(2).chopped(7) + "AutoFill";
                 wizard->findChild<QPushButton*>(autoFill))
            ui.Click(autoFill);
        SavePicture(*wizard, "transfer-import-wizard-" + page->objectName());
    }
}

TEST_F(ImportWizard, AnHTMLSourceOpensOnTheTableThatItsImportNames)
{
    QByteArray page = "<html><body>";
    for (const char* first : {"one", "two", "three"})
        page += QByteArray("<table><tr><td>") + first + "</td><td>x</td></tr></table>";
    const QString file = Write("tables.html", page + "</body></html>");
    // A number that names no table of the file opens the first.
    for (const auto& [wanted, shown] : {std::pair{1, "one"}, {2, "two"}, {3, "three"}, {4, "one"}, {0, "one"}}) {
        Wizard = CreateForm<TfmOraDataImport>();
        Wizard->OpenImport(&Database, "SCOTT.IMPORTED", true, {});
        TDriver ui(*Wizard);
        ui.Set("rgImportType", int(itHTML)).Type("edSourceFileName", file);
        // The number is set after the type and before Next, the step that reads the file and
        // chooses the table.
        Wizard->Engine().HTMLTableNumber = wanted;
        ui.Click("buNext");
        ASSERT_EQ(ActivePage(), Wizard->tsHTMLOptions);
        EXPECT_EQ(Wizard->grHTML->CellText(0, 0), shown) << wanted;
        // The file has tables 1 to 3, so 4 and 0 both fall back to 1, and the engine is corrected
        // along with the preview.
        EXPECT_EQ(*Wizard->Engine().HTMLTableNumber, wanted >= 1 && wanted <= 3 ? wanted : 1) << wanted;
    }
    // The table picked in the list is the one shown and imported.
    TDriver ui(*Wizard);
    // The last wizard of the loop goes on here with table 1 shown, so picking 2 first is a real
    // change. The list names the tables by their numbers.
    for (const auto& [picked, shown] : {std::pair{"2", "two"}, {"3", "three"}, {"1", "one"}}) {
        ui.Set("cbHTMLTable", picked);
        EXPECT_EQ(Wizard->grHTML->CellText(0, 0), shown) << picked;
        EXPECT_EQ(QString::number(*Wizard->Engine().HTMLTableNumber), picked);
    }
}

} // namespace
} // namespace quillon::test
