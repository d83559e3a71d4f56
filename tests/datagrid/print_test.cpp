/*
 * Checks how a data grid is laid out on pages, shown in the print preview, saved and loaded again,
 * mostly by reading back the text of a PDF and looking for words, sums and page breaks in it. The
 * tests on the frame fixtures go through the window: they set the stored report options, open a
 * query or a table, open the print page and click its commands. The plain tests build a grid over
 * data in memory, hand it with its options to a TGridReport and count its pages or print it
 * through ReportText. Options are set before the report that is to use them is built, and answers
 * to file, colour and message dialogs are queued before the click that opens the dialog.
 */
#include "controls/editors/spin_edit.h"
#include "controls/support/picker_script.h"
#include "datagrid/grid/panes.h"
#include "datagrid/print/page_preview.h"
#include "datagrid/print/print_options.h"
#include "datagrid/print/print_preview.h"
#include "datagrid/support/data_frame_test.h"
#include "dataset/memory_data_set.h"
#include "foundation/files.h"
#include "settings/app_settings.h"
#include "support/testing.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace quillon::test {
namespace {

/// What the pages say.
QString ReportText(const TReportPages& report)
{
    // The folder outlives the inner block, so the PDF is still there to be read, and it is removed
    // with its content when the function returns.
    const QTemporaryDir folder;
    {
        // The inner block ends the painter first and then the writer, as locals are destroyed in
        // reverse order. Only then is the PDF complete; read inside the block, it could lack its
        // last parts.
        QPdfWriter pdf(folder.filePath("t.pdf"));
        // The layout is set before the painter begins, so that the first page has the report's
        // paper and margins too.
        pdf.setPageLayout(report.PageLayout());
        QPainter painter(&pdf);
        // Turns the report's page units into the writer's pixels by comparing the two widths. The
        // page width is a floating-point value, so the division keeps its fraction, and one factor
        // serves both directions.
        const double scale = pdf.width() / report.PageSize().width();
        painter.scale(scale, scale);
        for (int page = 0; page < report.PageCount(); ++page) {
            // The writer starts with a page already open. A new page before page 0 would leave an
            // empty sheet in front and shift the page breaks the callers count.
            if (page > 0)
                pdf.newPage();
            report.PaintPage(painter, page, {});
        }
    }
    // The callers rely on a form feed at the end of each page in this text: three pages count as
    // three, and splitting at it gives one part a page once the empty rest is skipped.
    return PdfText(folder.filePath("t.pdf"));
}

/// Ada and Chen, whose level has the projects each leads as its details.
struct TStaffProjects {
    // The data sets are declared before the grid, so the grid that shows them is destroyed first.
    // The grid in turn stands before Level, since the constructor gets that reference from the
    // grid's root.
    TMemoryDataSet Staff{{{"NAME"}, {"JOB"}}, {{"Ada", "Analyst"}, {"Chen", "Clerk"}}};
    TMemoryDataSet Projects;
    TDataGrid Grid;
    TGridLevel& Level;

    explicit TStaffProjects(const std::vector<TRow>& projects, GridViewKind kind = GridViewKind::Table)
        : Projects({{"TITLE"}, {"LEADER"}}, projects), Level(Grid.Root().AddDetail(&Staff, "STAFF", kind))
    {
        // A project belongs to the staff row whose NAME equals its LEADER. A leader without
        // projects still gets a detail view, an empty one, which the test of skipped views needs.
        TGridLevel& detail = Level.AddDetail(&Projects, "PROJECTS");
        detail.MasterKeyFieldNames = {"NAME"};
        detail.DetailKeyFieldNames = {"LEADER"};
    }
};

// Adds to the frame fixture a way to start with one report already on disk, for the tests that
// rename and delete in the explorer.
class PrintData : public TDataFrameTest {
protected:
    /// The print page of a grid over EMP with its report explorer shown, the report saved in its folder as staff.qrp.
    TDriver SaveStaffReport()
    {
        // The explorer is shown before the report is saved, and the answer for the file dialog is
        // queued before the save, since the click opens that dialog and needs its answer at once.
        OpenQuery("SELECT * FROM EMP");
        TDriver ui = Ui().OpenPage("tsPrint").Click("aViewExplorer");
        TPickerScript files;
        files.AnswerFile(QDir(TfmDataPrnPrvw::ReportsFolder()).filePath("staff.qrp"));
        ui.Click("aFileSave");
        return ui;
    }
};

// At font size 10 the 110 rows take three pages. That number decides which layouts can be chosen:
// two pages and 3 × 1 are on offer, while layouts that need four pages are not.
TEST_F(PrintData, ThreePagesHoldEveryRowOnce)
{
    constexpr int Rows = 110;
    Settings.GetReportOptions().PrintDataOptFormatting.Font.Size = 10;
    CreateRows(Rows);
    OpenQuery("SELECT * FROM T");
    TDriver ui = Ui().OpenPage("tsPrint");
    EXPECT_TRUE(ui.IsEnabled("aTwoPage"));
    EXPECT_FALSE(ui.IsEnabled("aFourPage") || ui.IsShown("DataBar"));
    // The zoom that fits one page's width is the measure for later: three pages side by side in
    // the same pane have to come out smaller.
    const int pageWidth = ui.Click("aPageWidth").Find<TPagePreview>("Preview").ZoomPercent();
    ui.Click("aMultiplePages");
    // The menu is looked up only after the click on the command that shows it, and the assertion
    // stops the test before a missing menu would be used.
    auto* layouts = ui.Window().findChild<QMenu*>("pmPageLayouts");
    ASSERT_TRUE(layouts);
    const QList<QAction*> choices = layouts->actions();
    EXPECT_TRUE(choices[2]->isEnabled() && choices[2]->text() == "3 × 1");
    EXPECT_FALSE(choices[3]->isEnabled() || choices[4]->isEnabled());
    choices[2]->trigger();
    EXPECT_LT(ui.Find<TPagePreview>("Preview").ZoomPercent(), pageWidth);
    layouts->close();
    // A zoom typed into the box takes effect at Enter, with or without its percent sign.
    for (const auto& [typed, percent] : {std::pair{"137%", 137}, {"64", 64}, {"9000%", 500}}) {
        ui.Type("cbZoom", typed).Press("Return");
        EXPECT_EQ(ui.Find<TPagePreview>("Preview").ZoomPercent(), percent) << typed;
    }

    const QTemporaryDir folder;
    TPickerScript files;
    files.AnswerFile(folder.filePath("t.pdf"));
    ui.Click("aFileSave");
    const QString text = PdfText(folder.filePath("t.pdf"));
    // Three form feeds are three pages, and the column header NOTE found three times shows that it
    // is repeated on each of them.
    EXPECT_EQ(text.count(u'\f'), 3);
    EXPECT_EQ(text.count("NOTE"), 3);
    // The word boundary after the number keeps row 1 from also being found in row 10 or row 100. A
    // count of 1 rules out both a row lost at a page break and one printed on two pages.
    for (int row = 1; row <= Rows; ++row)
        EXPECT_EQ(text.count(QRegularExpression(Format("row\\s+%d\\b", row))), 1) << row;
}

// Runs the same report twice, first left alone and then interrupted. The first pass proves that
// the report fetches the rest of the rows by itself, so the unfinished fetch of the second pass
// comes from Esc.
TEST_F(PrintData, EscStopsFetchingTheRowsForTheReport)
{
    CreateRows(3000);
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        bool escape = stopped;
        OpenQuery("SELECT * FROM T");
        // The test means something only if rows are left to fetch when the print page is opened;
        // 3000 rows are enough for that.
        ASSERT_FALSE(Data().AllFetched());
        // Esc comes once the report has begun to fetch.
        const QMetaObject::Connection pressed = QObject::connect(&Root(), &TGridLevel::DataChanged, [&] {
            // The exchange clears the flag, so Esc is sent once however often the data change. The
            // key is posted, not sent, so it arrives when events are next processed and not inside
            // this signal. The event queue takes ownership of the new event.
            if (std::exchange(escape, false))
                QCoreApplication::postEvent(&Ui().Window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        });
        Ui().OpenPage("tsPrint");
        // The lambda holds references to variables of this pass, so the connection has to end
        // before they do. Left in place, a later change of the data would call it with a dead
        // flag.
        QObject::disconnect(pressed);
        EXPECT_EQ(Data().AllFetched(), !stopped);
    }
}

// The loop checks the commands for reports of one, two and four pages. The rest of the test goes
// on with the last of them: the query for 160 rows is still open, so four pages are there for the
// layouts and the page box.
TEST_F(PrintData, TheZoomAndPageCommandsFollowThePagesThereAreAndThePageShown)
{
    Settings.GetReportOptions().PrintDataOptFormatting.Font.Size = 10;
    CreateRows(160);
    for (const auto& [rows, pages] : {std::pair{5, 1}, {60, 2}, {160, 4}}) {
        SCOPED_TRACE(rows);
        // The table holds 160 rows throughout, and the condition picks how many are printed: 5
        // rows make one page, 60 make two and 160 make four.
        OpenQuery(Format("SELECT * FROM T WHERE ID <= %d", rows));
        TDriver ui = Ui().OpenPage("tsPrint");
        auto& preview = ui.Find<TfmDataPrnPrvw>("PrintPreview");
        ASSERT_EQ(preview.PageCount(), pages);
        // A layout is offered from as many pages as it shows, so the report of two pages allows
        // two side by side but not four.
        EXPECT_EQ(ui.IsEnabled("aTwoPage"), pages >= 2);
        EXPECT_EQ(ui.IsEnabled("aFourPage"), pages >= 4);
        // The first page is shown: there is only the way on, where there are more.
        EXPECT_FALSE(ui.IsEnabled("aGotoFirstPage") || ui.IsEnabled("aGotoPrevPage"));
        EXPECT_EQ(ui.IsEnabled("aGotoNextPage"), pages > 1);
        EXPECT_EQ(ui.IsEnabled("aGotoLastPage"), pages > 1);
        EXPECT_EQ(ui.IsEnabled("seActivePage"), pages > 1);
    }

    TDriver ui = Ui().OpenPage("tsPrint");
    auto& shown = ui.Find<TPagePreview>("Preview");
    ui.Click("aTwoPage");
    const int twoPages = shown.ZoomPercent();
    // Four pages are two across and two down, as that choice of the page layouts shows them.
    const auto layoutZoom = [&](const QString& layout) {
        // Picks a page layout by its text and returns the zoom that results, or -1 if the menu or
        // the entry is not there. A missing menu is treated as an empty list, so both failures
        // take the same way out.
        ui.Click("aMultiplePages");
        auto* layouts = ui.Window().findChild<QMenu*>("pmPageLayouts");
        const QList<QAction*> choices = layouts ? layouts->actions() : QList<QAction*>();
        const auto choice = std::ranges::find(choices, layout, &QAction::text);
        if (choice == choices.end())
            return -1;
        (*choice)->trigger();
        layouts->close();
        // Deletes the menu so that the next call, which looks it up by the same name, cannot find
        // this used one.
        delete layouts;
        return shown.ZoomPercent();
    };
    const int square = layoutZoom("2 × 2");
    // If 2 × 2 and 4 × 1 gave the same zoom in this window, the comparison with the four-page
    // command below would prove nothing about which of the two it uses. Two failed lookups, both
    // -1, stop here as well.
    ASSERT_NE(square, layoutZoom("4 × 1")) << "the window's shape tells the two apart";
    ui.Click("aFourPage");
    EXPECT_LT(shown.ZoomPercent(), twoPages);
    EXPECT_EQ(shown.ZoomPercent(), square);

    // The active-page box counts from 1.
    ui.Find<TSpinEdit>("seActivePage").SetValue(3);
    // The box says 3 and the preview 2, because the preview counts its pages from 0. Page 3 of 4
    // has neighbours on both sides, so the ways back and on are both open.
    EXPECT_EQ(shown.ActivePage(), 2);
    EXPECT_TRUE(ui.IsEnabled("aGotoPrevPage") && ui.IsEnabled("aGotoNextPage"));
    ui.Click("aGotoLastPage");
    // The last of four pages is index 3 in the preview and 4 in the box, which shows that the box
    // also follows a command and not just the other way round.
    EXPECT_EQ(shown.ActivePage(), 3);
    EXPECT_EQ(ui.Find<TSpinEdit>("seActivePage").Value(), 4);
    EXPECT_FALSE(ui.IsEnabled("aGotoNextPage") || ui.IsEnabled("aGotoLastPage"));
    EXPECT_TRUE(ui.IsEnabled("aGotoFirstPage") && ui.IsEnabled("aGotoPrevPage"));
    ui.Click("aGotoPrevPage");
    EXPECT_EQ(shown.ActivePage(), 2);
    ui.Click("aGotoFirstPage");
    EXPECT_EQ(ui.Find<TSpinEdit>("seActivePage").Value(), 1);
}

// With no title set, the file dialog proposes the caption of the grid's root level. The caption is
// checked first, since two empty texts would also be equal.
TEST_F(PrintData, AReportWithoutATitleIsOfferedUnderTheNameOfItsGrid)
{
    CreateRows(3);
    OpenTable("SCOTT.T");
    ASSERT_FALSE(Root().Caption().isEmpty());
    TPickerScript files;
    // The dialog is cancelled, so no file is written, but the script still keeps the options the
    // dialog was opened with, and the proposed name is read from those.
    files.Cancel();
    Ui().OpenPage("tsPrint").Click("aFileSave");
    EXPECT_EQ(files.LastOptions.FileName, Root().Caption());
}

// Ctrl+0 changes the zoom of the preview. The zoom is first set to 64, a value the shortcut does
// not lead to, so that a change can be told from none.
TEST_F(PrintData, ThePreviewsKeysWorkOnlyWhereItHasTheFocus)
{
    OpenQuery("SELECT * FROM EMP");
    TDriver print = Ui().OpenPage("tsPrint");
    print.Type("cbZoom", "64").Press("Return");
    ASSERT_EQ(print.Find<TPagePreview>("Preview").ZoomPercent(), 64);
    // Another control of the window, such as an editor of the query.
    auto* other = new QLineEdit(Host.get());
    other->setObjectName("edOther");
    other->show();
    Ui().Focus("edOther").Press("Ctrl+0");
    EXPECT_EQ(print.Find<TPagePreview>("Preview").ZoomPercent(), 64);
    print.Focus("Preview").Press("Ctrl+0");
    EXPECT_NE(print.Find<TPagePreview>("Preview").ZoomPercent(), 64);
}

// Saves a report of three pages, cuts the table down to five rows and loads the report over the
// one page that is left. The differing page counts, 3 and 1, show at each step whether the file or
// the grid is on view.
TEST_F(PrintData, ASavedReportLoadsAsItWasAndUnloads)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    stored.PrintDataOptFormatting.Font.Size = 10;
    stored.PrintDataReportTitle.Text = "Notes of [Total Pages] pages";
    stored.PrintDataPrinterPage.PageFooter.CenterTitle = "[Page # of Pages #]";
    stored.PrintDataPrinterPage.PageHeader.LeftTitle = "Daily notes";
    CreateRows(110);
    OpenQuery("SELECT * FROM T");
    // The name is appended without a separator, so the folder's path has to end in one.
    const QString report = TfmDataPrnPrvw::ReportsFolder() + "notes.qrp";
    TPickerScript files;
    files.AnswerFile(report);
    Ui().OpenPage("tsPrint").Click("aFileSave");
    ASSERT_TRUE(QFileInfo::exists(report));
    // The title offers a name, without what a file name cannot hold.
    EXPECT_EQ(files.LastOptions.FileName, "Notes of _Total Pages_ pages");
    EXPECT_EQ(files.LastOptions.InitialDir, TfmDataPrnPrvw::ReportsFolder());
    EXPECT_FALSE(Ui().IsEnabled("aFileUnload"));

    // The grid changes, and the loaded report still shows the rows as they were saved.
    Sandbox.Execute("DELETE FROM T WHERE ID > 5;");
    OpenQuery("SELECT * FROM T");
    TDriver ui = Ui().OpenPage("tsPrint");
    auto& preview = ui.Find<TfmDataPrnPrvw>("PrintPreview");
    // The baseline for the load: the five rows left in the table fit on one page.
    EXPECT_EQ(preview.PageCount(), 1);
    files.AnswerFile(report);
    ui.Click("aFileLoad");
    EXPECT_EQ(preview.LoadedFileName(), report);
    EXPECT_EQ(preview.PageCount(), 3);
    EXPECT_TRUE(ui.IsEnabled("aFileUnload") && ui.IsEnabled("aTwoPage"));
    // A loaded report has finished pages, with no grid to lay out anew, so the commands that would
    // change the layout are off until it is unloaded.
    EXPECT_FALSE(ui.IsEnabled("aPageSetup") || ui.IsEnabled("aReportDesigner") || ui.IsEnabled("aShrinkToPageWidth"));
    // A report loaded again opens at its first page.
    ui.Click("aGotoLastPage");
    files.AnswerFile(report);
    ui.Click("aFileLoad");
    EXPECT_EQ(ui.Find<TPagePreview>("Preview").ActivePage(), 0);

    const QTemporaryDir folder;
    files.AnswerFile(folder.filePath("loaded.pdf"));
    ui.Click("aFileSave");
    const QString text = PdfText(folder.filePath("loaded.pdf"));
    EXPECT_EQ(text.count(u'\f'), 3);
    // The autotexts are filled in with the loaded report's own count of pages, 3, and not with the
    // one page the grid would take now.
    EXPECT_TRUE(text.contains("Notes of 3 pages") && text.contains("Page 2 of 3")) << text.toStdString();
    EXPECT_EQ(text.count("Daily notes"), 3) << "a page header on each page";
    // Rows 6 to 110 are gone from the table by now, so they can come only from the saved file.
    for (int row = 1; row <= 110; ++row)
        EXPECT_EQ(text.count(QRegularExpression(Format("row\\s+%d\\b", row))), 1) << row;

    // Its footers were kept apart, so they can still be hidden.
    ui.Click("aViewPageFooters");
    files.AnswerFile(folder.filePath("plain.pdf"));
    ui.Click("aFileSave");
    EXPECT_FALSE(PdfText(folder.filePath("plain.pdf")).contains("Page 2 of 3"));

    // Unloaded on its last page, the preview goes back to the grid's one page.
    ui.Click("aGotoLastPage");
    ASSERT_EQ(ui.Find<TPagePreview>("Preview").ActivePage(), 2);
    ui.Click("aFileUnload");
    EXPECT_TRUE(preview.LoadedFileName().isEmpty());
    EXPECT_EQ(preview.PageCount(), 1);
    EXPECT_EQ(ui.Find<TPagePreview>("Preview").ActivePage(), 0);
    EXPECT_TRUE(ui.IsEnabled("aPageSetup") && ui.IsEnabled("aShrinkToPageWidth"));
}

// The footer shows the sum of ID over 110 rows, 110 × 111 / 2 = 6105. That number is no row's ID,
// so each time it is found is a printed footer: three with repetition, one without.
TEST_F(PrintData, TheFooterClosesEveryPageWhenItIsToBeRepeated)
{
    CreateRows(110);
    for (const bool repeated : {true, false}) {
        SCOPED_TRACE(repeated);
        TBaseReportOptions& stored = Settings.GetReportOptions();
        stored.PrintDataOptFormatting.Font.Size = 10;
        stored.PrintDataOptOnEveryPage.Footers = repeated;
        OpenQuery("SELECT * FROM T");
        // The expected sum takes in all 110 rows, so they are loaded, and the loading is waited
        // for, before the summary is set and the report is built.
        Frame().SetGridMode(GridMode::LoadAllRows);
        WaitIdle();
        Root().Columns()[Root().ColumnIndex("ID")].Summary(SummaryPlace::Footer) = {SummaryKind::Sum, "0"};
        const QTemporaryDir folder;
        TPickerScript files;
        files.AnswerFile(folder.filePath("t.pdf"));
        Ui().OpenPage("tsPrint").Click("aFileSave");
        const QString text = PdfText(folder.filePath("t.pdf"));
        EXPECT_EQ(text.count(u'\f'), 3);
        EXPECT_EQ(text.count(QRegularExpression("\\b6105\\b")), repeated ? 3 : 1) << text.toStdString();
    }
}

// Prints the same rows with fixed and then with growing heights. The fixed pass comes first
// because its page count is the measure for the second.
TEST_F(PrintData, LongTextsWrapWhenRowsGrow)
{
    CreateRows(60);
    // Replaces the note of row 7, which drops its "row 7" text. That is why the count below
    // expects 0 for that row and 1 for the others.
    Sandbox.Execute("UPDATE T SET NOTE = 'alpha beta gamma delta epsilon' WHERE ID = 7;");
    qsizetype plainPages = 0;
    for (const bool grow : {false, true}) {
        SCOPED_TRACE(grow);
        TBaseReportOptions& stored = Settings.GetReportOptions();
        stored.PrintDataOptFormatting.Font.Size = 10;
        stored.PrintDataOptPreview.AutoHeight = grow;
        OpenQuery("SELECT * FROM T");
        // The column is made too narrow for the five words on one line. With a fixed height the
        // end of the text is cut off and "epsilon" is missing; with a growing one it moves to a
        // further line.
        Root().Columns()[Root().ColumnIndex("NOTE")].Width = 70;
        const QTemporaryDir folder;
        TPickerScript files;
        files.AnswerFile(folder.filePath("t.pdf"));
        Ui().OpenPage("tsPrint").Click("aFileSave");
        const QString text = PdfText(folder.filePath("t.pdf"));
        EXPECT_EQ(text.contains("epsilon"), grow) << text.toStdString();
        // The grown record pushes the rows after it on, and none is lost.
        if (grow)
            EXPECT_GE(text.count(u'\f'), plainPages);
        // Kept for the next pass. The first pass never compares with it, so its starting value of
        // 0 is not used.
        plainPages = text.count(u'\f');
        for (int row = 1; row <= 60; ++row)
            EXPECT_EQ(text.count(QRegularExpression(Format("row\\s+%d\\b", row))), row == 7 ? 0 : 1) << row;
    }
}

// Tries files with different faults, and each has to bring up its own message and leave the
// preview on the grid's one page with no file loaded.
TEST_F(PrintData, AFileThatIsNoSoundReportIsRefused)
{
    CreateRows(3);
    OpenQuery("SELECT * FROM T");
    TDriver ui = Ui().OpenPage("tsPrint");
    auto& preview = ui.Find<TfmDataPrnPrvw>("PrintPreview");
    const QTemporaryDir folder;
    const QString saved = folder.filePath("good.qrp");
    // A sound report, written by the same class that saves reports, is the source for the files
    // that are cut short.
    TReportFile::Save(*preview.Pages(), "T", saved);
    const QByteArray good = ReadFileBytes(saved);

    // With its pages, empty, when asked, so that only the header is at fault.
    const auto header = [](QSizeF paper, QMarginsF margins, qint32 across, qint32 pages, bool withPages = false) {
        QByteArray content;
        QDataStream out(&content, QIODevice::WriteOnly);
        // The stream's version is pinned because the encoding of Qt types can differ between
        // versions, and the bytes have to keep the layout the reader expects.
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(0x51525054) << quint16(1) << QString("T") << QDateTime::currentDateTime() << paper
            << qint32(QPageLayout::Portrait) << margins << across << pages;
        for (qint32 page = 0; withPages && page < pages; ++page)
            out << QByteArray() << QByteArray() << QByteArray();
        return content;
    };
    const QSizeF a4(210, 297);
    const QMarginsF margins(10, 10, 10, 10);
    // The newer file begins with the same four bytes that header writes and then has version 2 in
    // place of 1. The one with no header keeps 12 bytes: by the same layout that is 4 for the
    // number, 2 for the version and 4 + 2 for the title "T", so it ends before the paper size. The
    // case of 3 pages across with only 2 in all has its pages written, so that missing content is
    // not the cause.
    const struct {
        const char* Name;
        QByteArray Content;
        const char* Error;
    } cases[] = {
        {"text", "SELECT * FROM T", "is not a report file"},
        {"newer", QByteArray::fromHex("515250540002"), "newer version"},
        {"cut short", good.left(good.size() - 40), "damaged"},
        {"no header", good.left(12), "damaged"},
        {"no pages", header(a4, margins, 1, 0), "damaged"},
        {"more across than pages", header(a4, margins, 3, 2, true), "damaged"},
        {"no paper", header({0, 297}, margins, 1, 1), "damaged"},
        {"negative margin", header(a4, {-5, 10, 10, 10}, 1, 1), "damaged"},
        {"pages that are not there", header(a4, margins, 1, 5), "damaged"},
    };
    for (const auto& [name, content, error] : cases) {
        SCOPED_TRACE(name);
        // Each case has a file of its own, named after it. The preview stays the same throughout,
        // so a refused file that left traces would show up in a later case as well.
        const QString fileName = folder.filePath(Format("%s.qrp", name));
        WriteFileSafely(fileName, content);
        TPickerScript files;
        files.AnswerFile(fileName);
        TDialogScript dialogs;
        dialogs.ExpectMessage(error);
        ui.Click("aFileLoad");
        // The expected text is only a part of the message. This check catches a file that is
        // refused silently, since the message would then still be waiting.
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_TRUE(preview.LoadedFileName().isEmpty());
        EXPECT_EQ(preview.PageCount(), 1);
    }
}

// A style changes the page options it deals with and leaves the others alone: the title "Staff",
// set before, has to survive both styles.
TEST_F(PrintData, APrintStyleSetsWhatItIsAbout)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    stored.PrintDataReportTitle.Text = "Staff";
    OpenQuery("SELECT * FROM EMP");
    TDriver ui = Ui().OpenPage("tsPrint");
    auto& preview = ui.Find<TfmDataPrnPrvw>("PrintPreview");
    ui.Click("aStyleWide");
    EXPECT_TRUE(ui.IsChecked("aStyleWide"));
    // The orientation is read from the report on view and then from the stored options, so the
    // style must both lay the pages out again and be remembered.
    EXPECT_EQ(preview.Pages()->PageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(stored.PrintDataPrinterPage.Landscape && stored.PrintDataPrinterPage.ShrinkToPageWidth);
    ui.Click("aStyleStandard");
    EXPECT_FALSE(ui.IsChecked("aStyleWide"));
    EXPECT_EQ(preview.Pages()->PageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(*stored.PrintDataReportTitle.Text, "Staff");
}

// Goes from each other style back to the standard one and compares the stored options with the
// standard values. The passes follow each other on the same options, so something one style leaves
// behind would also be seen in the next.
TEST_F(PrintData, TheStandardStyleUndoesWhatEachOtherStyleSet)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    const TBaseReportOptions fresh;
    OpenQuery("SELECT * FROM EMP");
    TDriver ui = Ui().OpenPage("tsPrint");
    for (const char* style : {"aStyleCompact", "aStyleWide", "aStyleInkSaving"}) {
        SCOPED_TRACE(style);
        ui.Click(style).Click("aStyleStandard");
        // These are references into the stored options, so they show the values after the two
        // clicks above.
        const TPrintPageOptions& page = stored.PrintDataPrinterPage;
        const TPrintFormattingOptions& formatting = stored.PrintDataOptFormatting;
        EXPECT_FALSE(page.Landscape || page.ShrinkToPageWidth || formatting.SuppressBackgroundColors);
        EXPECT_EQ(QList<double>({page.MarginLeft, page.MarginTop, page.MarginRight, page.MarginBottom, page.HeaderHeight,
                                 page.FooterHeight}),
                  QList<double>({12.7, 12.7, 12.7, 12.7, 6.35, 6.35}));
        EXPECT_EQ(*page.ScaleFactor, 100);
        // The font size is compared with that of untouched options and not with a number, so the
        // check holds if the default is changed.
        EXPECT_EQ(*formatting.Font.Size, *fresh.PrintDataOptFormatting.Font.Size);
        EXPECT_EQ(*formatting.GridLineColor, clGray);
    }
}

// The paper named for the page wins over the general paper size: Letter with the name "A5" prints
// on A5, while an empty name leaves A4 and Letter as they are set.
TEST_F(PrintData, ThePaperIsTheSetSizeUnlessThePageNamesAnother)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    for (const auto& [paper, name, size] : {std::tuple{TPaperSize::A4, "", QPageSize::A4},
                                            {TPaperSize::Letter, "", QPageSize::Letter},
                                            {TPaperSize::Letter, "A5", QPageSize::A5}}) {
        // Both settings are made before the print page is opened, as the report on view is built
        // from them then.
        stored.PaperSize = paper;
        stored.PrintDataPrinterPage.PaperName = name;
        OpenQuery("SELECT * FROM EMP");
        TDriver ui = Ui().OpenPage("tsPrint");
        EXPECT_EQ(ui.Find<TfmDataPrnPrvw>("PrintPreview").Pages()->PageLayout().pageSize().id(), size) << name;
    }
}

TEST_F(PrintData, TheBackgroundIsChosenAndTakenAway)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    OpenQuery("SELECT * FROM EMP");
    TDriver ui = Ui().OpenPage("tsPrint");
    // The command that takes the background away is on only while there is one, so it is off at
    // the start and again at the end.
    EXPECT_FALSE(ui.IsEnabled("aPageBackgroundNone"));
    TPickerScript colors;
    colors.AnswerColor(QColor(0xFF, 0xF0, 0xD0));
    ui.Click("aPageBackground");
    EXPECT_EQ(*stored.PrintDataPrinterPage.Background, TColor::FromQColor(QColor(0xFF, 0xF0, 0xD0)));
    // The image has one pixel for each unit of the page, so the page can be painted without
    // scaling. It is not filled beforehand: the colour read from it has to come from PaintPage.
    QImage page(ui.Find<TfmDataPrnPrvw>("PrintPreview").Pages()->PageSize().toSize(), QImage::Format_RGB32);
    {
        // The painter is closed by the end of its block before pixels are read from the image.
        QPainter painter(&page);
        ui.Find<TfmDataPrnPrvw>("PrintPreview").Pages()->PaintPage(painter, 0, {});
    }
    // The point lies close to the page's corner, so the background has to reach the edge of the
    // paper and not only lie behind the rows.
    EXPECT_EQ(page.pixelColor(2, 2), QColor(0xFF, 0xF0, 0xD0));
    ui.Click("aPageBackgroundNone");
    EXPECT_EQ(*stored.PrintDataPrinterPage.Background, clNone);
    EXPECT_FALSE(ui.IsEnabled("aPageBackgroundNone"));
}

// Renames a report and creates a folder through the explorer, first with a name that leads out of
// the folder and then with one that does not. The steps build on each other, as each rename starts
// from the file the last one left.
TEST_F(PrintData, TheExplorerKeepsItsNamesInsideTheFolder)
{
    TDriver ui = SaveStaffReport();
    auto& explorer = ui.Find<TReportExplorer>("Explorer");
    const QDir reports(TfmDataPrnPrvw::ReportsFolder());
    ASSERT_TRUE(explorer.SelectPath(reports.filePath("staff.qrp")));

    TDialogScript dialogs;
    // Two answers are queued for one click: the name typed in and the message that refuses it.
    // After the refusal the report keeps its name, so the next rename works on the same file.
    dialogs.ExpectInput("Name", "../staff").ExpectMessage("is not a valid name");
    ui.Click("ExplorerRename");
    dialogs.ExpectInput("Name", "2025 staff");
    ui.Click("ExplorerRename");
    // The ending is added when the typed name has none. Below, "staff 2025.qrp" brings its own and
    // does not get a second one.
    EXPECT_EQ(explorer.CurrentPath(), reports.filePath("2025 staff.qrp"));
    EXPECT_FALSE(QFileInfo::exists(reports.filePath("../staff.qrp"))
                 || QFileInfo::exists(reports.filePath("staff.qrp")));
    dialogs.ExpectInput("Name", "staff 2025.qrp");
    ui.Click("ExplorerRename");
    EXPECT_EQ(explorer.CurrentPath(), reports.filePath("staff 2025.qrp"));

    dialogs.ExpectInput("Name", "../Old").ExpectMessage("is not a valid folder name");
    ui.Click("ExplorerCreateNewFolder");
    EXPECT_FALSE(QFileInfo::exists(reports.filePath("../Old")));
    dialogs.ExpectInput("Name", "Old");
    ui.Click("ExplorerCreateNewFolder");
    EXPECT_TRUE(QFileInfo(reports.filePath("Old")).isDir());
    // No path is selected between creating and deleting, so the new folder has to be the current
    // entry for this question to be about a folder.
    dialogs.ExpectMessage("Delete the folder", ModalResult::Yes);
    ui.Click("ExplorerDelete");
    EXPECT_FALSE(reports.exists("Old"));
    EXPECT_TRUE(dialogs.IsDone());

    // The report is selected again, because the current entry was last the folder that has just
    // been deleted.
    ASSERT_TRUE(explorer.SelectPath(reports.filePath("staff 2025.qrp")));
    dialogs.ExpectMessage("Pages: 1");
    ui.Click("ExplorerProperties");
    EXPECT_TRUE(dialogs.IsDone());
    // The Return key goes to the tree itself, so this checks that a report can be opened from the
    // keyboard and not only by a click.
    explorer.tvReports->setFocus();
    QTest::keyClick(explorer.tvReports, Qt::Key_Return);
    EXPECT_EQ(ui.Find<TfmDataPrnPrvw>("PrintPreview").LoadedFileName(), reports.filePath("staff 2025.qrp"));
}

// One visit to the dialog changes two groups of options. The printer page is marked as not to be
// saved, so the landscape setting is dropped, while the title from the same dialog is stored.
TEST_F(PrintData, OnlyTheSettingsThatAreToBeKeptAreStored)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    stored.DontSavePrintDataOpts = TPrintDataOptions{TPrintDataOption::pdoPrinterPage};
    OpenQuery("SELECT * FROM EMP");
    TDialogScript dialogs;
    // The dialog is modal: the click on the page setup below does not return until it is closed,
    // so the steps inside it are given beforehand as a function.
    dialogs.Expect<TfmPrintOptions>(
        [](TDriver& ui) { ui.Click("chLandscape").Type("edTitle", "Staff").Click("buOK"); });
    Ui().OpenPage("tsPrint").Click("aPageSetup");
    EXPECT_FALSE(stored.PrintDataPrinterPage.Landscape);
    EXPECT_EQ(*stored.PrintDataReportTitle.Text, "Staff");
}

TEST(PrintOptionsKept, EachGroupOfOptionsIsCarriedOverOnlyWhereItIsKept)
{
    using enum TPrintDataOption;
    using Flag = Option<bool>& (*)(TBaseReportOptions&);
    // Pairs a group of options with one option that belongs to it. The function returns a
    // reference, so the same entry serves to read the option and to change it; lambdas without
    // captures convert to such a plain function pointer.
    struct Case {
        TPrintDataOption Kind;
        Flag Changed;
    };
    using O = TBaseReportOptions;
    for (const auto& [kind, changed] : {
             Case{pdoCards, [](O& o) -> Option<bool>& { return o.PrintDataOptCards.AutoWidth; }},
             Case{pdoDetails, [](O& o) -> Option<bool>& { return o.PrintDataOptDetails.OnlyFocusedView; }},
             Case{pdoExpanding, [](O& o) -> Option<bool>& { return o.PrintDataOptExpanding.ExpandGroupRows; }},
             Case{pdoFormatting,
                  [](O& o) -> Option<bool>& { return o.PrintDataOptFormatting.SuppressBackgroundColors; }},
             Case{pdoLevels, [](O& o) -> Option<bool>& { return o.PrintDataOptLevels.Unwrap; }},
             Case{pdoOnEveryPage, [](O& o) -> Option<bool>& { return o.PrintDataOptOnEveryPage.Caption; }},
             Case{pdoPagination, [](O& o) -> Option<bool>& { return o.PrintDataOptPagination.Rows; }},
             Case{pdoPreview, [](O& o) -> Option<bool>& { return o.PrintDataOptPreview.AutoHeight; }},
             Case{pdoRefinements, [](O& o) -> Option<bool>& { return o.PrintDataOptRefinements.FlatCheckMarks; }},
             Case{pdoSelection, [](O& o) -> Option<bool>& { return o.PrintDataOptSelection.ProcessSelection; }},
             Case{pdoSize, [](O& o) -> Option<bool>& { return o.PrintDataOptSize.AutoWidth; }},
             Case{pdoView, [](O& o) -> Option<bool>& { return o.PrintDataOptView.GroupFooters; }},
             Case{pdoPrinterPage, [](O& o) -> Option<bool>& { return o.PrintDataPrinterPage.Landscape; }},
         }) {
        // Each group is copied once with all groups kept and once with all but itself. The second
        // pass would fail if CopyPrintOptions looked at the wrong member for a group, even though
        // the first one succeeds.
        for (const bool kept : {true, false}) {
            TBaseReportOptions from, to;
            // The usual value is read from untouched options and the source gets its opposite, so
            // the test works for options that are on by default as well as for those that are off.
            const bool usual = *changed(to);
            changed(from) = !usual;
            CopyPrintOptions(from, to,
                             kept ? TPrintDataOptions::All() : TPrintDataOptions::All() - TPrintDataOptions{kind});
            EXPECT_EQ(*changed(to), kept ? !usual : usual) << static_cast<int>(kind) << ' ' << kept;
        }
    }
}

// The report is a grid of pages, as many across as the wide staff columns need and as many down as
// the rows need. Where just the narrow projects fall, the pages to the right are blank, and these
// may be left out.
TEST(PrintEmptyPages, AreLeftOutOnlyWhereNothingFallsOnThem)
{
    // The staff are several pages wide, and the many projects of one of them fill pages of their own, one page wide.
    TMemoryDataSet staff{{{"NAME"}, {"JOB"}, {"PLACE"}, {"NOTE"}}, {{"Ada", "Analyst"}, {"Chen", "Clerk"}}};
    TMemoryDataSet projects{{{"TITLE"}, {"LEADER"}}, {}};
    // All 150 projects belong to Ada, so her details fill whole pages before Chen's row comes, and
    // Chen's row still needs the full width.
    for (int project = 1; project <= 150; ++project)
        projects.AppendRecord({Format("Project %d", project), "Ada"});
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
    TGridLevel& detail = level.AddDetail(&projects, "PROJECTS");
    detail.MasterKeyFieldNames = {"NAME"};
    detail.DetailKeyFieldNames = {"LEADER"};
    for (TGridColumn& column : level.Columns())
        column.Width = 400;
    TBaseReportOptions options;
    options.PrintDataOptExpanding.ExpandMasterRows = true;

    const TGridReport all(*grid.ViewOf(level), options, {.EmptyPages = true});
    const TGridReport kept(*grid.ViewOf(level), options, {.EmptyPages = false});
    // With empty pages kept, each row of pages is complete, so dividing the page count by the
    // pages across gives the rows of pages exactly.
    const int across = all.PagesAcross(), downs = all.PageCount() / across;
    ASSERT_GT(across, 1);
    // With more than three rows of pages there are at least two between the first and the last, so
    // pages are there to be left out.
    ASSERT_GT(downs, 3);
    // The first row of pages holds the staff, the last one Chen; those between hold only projects.
    EXPECT_EQ(kept.PageCount(), across + (downs - 2) + across);

    // Without details nothing is empty.
    const TGridReport plain(*grid.ViewOf(level), options, {.EmptyPages = false, .Details = false});
    // Two staff rows alone take one row of pages, and the wide columns put something on each of
    // them, so none is left out.
    EXPECT_EQ(plain.PageCount(), across);
}

// A footer or filter that is repeated closes every page for the top level only; those of a master row's details follow
// the details once.
TEST(PrintFooters, OnlyTheTopLevelsFooterAndFilterCloseEveryPage)
{
    // The sums are chosen so that each is found under its own number: the ages give 36 + 41 = 77,
    // Ada's hours 150 × 3 = 450 and Chen's 8 + 9 = 17.
    TMemoryDataSet staff{{{"NAME"}, {"AGE", TFieldType::ftInteger}}, {{"Ada", 36}, {"Chen", 41}}};
    TMemoryDataSet projects{{{"TITLE"}, {"LEADER"}, {"HOURS", TFieldType::ftInteger}}, {}};
    for (int project = 1; project <= 150; ++project)
        projects.AppendRecord({"Archive", "Ada", 3});
    projects.AppendRecord({"Billing", "Chen", 8});
    projects.AppendRecord({"Billing", "Chen", 9});
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
    TGridLevel& detail = level.AddDetail(&projects, "PROJECTS");
    detail.MasterKeyFieldNames = {"NAME"};
    detail.DetailKeyFieldNames = {"LEADER"};
    level.Columns()[level.ColumnIndex("AGE")].Summary(SummaryPlace::Footer) = {SummaryKind::Sum, "0"};
    detail.Columns()[detail.ColumnIndex("HOURS")].Summary(SummaryPlace::Footer) = {SummaryKind::Sum, "0"};
    // So do the filters.
    level.SetFilter({{{"AGE", {{FilterOperator::Greater, 1}}}}});
    detail.SetFilter({{{"HOURS", {{FilterOperator::Greater, 2}}}}});
    int firstPageRows = 0;
    // The pass without repetition comes first, because its number of rows on the first page is
    // what the second pass is measured against.
    for (const bool repeated : {false, true}) {
        SCOPED_TRACE(repeated);
        TBaseReportOptions options;
        options.PrintDataOptExpanding.ExpandMasterRows = true;
        options.PrintDataOptOnEveryPage.Footers = repeated;
        options.PrintDataOptOnEveryPage.FilterBar = repeated;
        const TGridReport report(*grid.ViewOf(level), options);
        // With one page across, the page count is also the number of times something repeated has
        // to appear.
        ASSERT_EQ(report.PagesAcross(), 1);
        ASSERT_GT(report.PageCount(), 2);
        const QString text = ReportText(report);
        const auto count = [&](const char* number) {
            // Whole numbers only: without the word boundaries a sum would also be found inside a
            // longer number.
            return text.count(QRegularExpression(Format("\\b%s\\b", number)));
        };
        EXPECT_EQ(count("77"), repeated ? report.PageCount() : 1) << text.toStdString();
        // The footer and the filter that close the page take their lines from the rows.
        const int rows = text.split(u'\f').value(0).count("Archive");
        if (repeated)
            EXPECT_EQ(rows, firstPageRows - 2);
        firstPageRows = rows;
        EXPECT_EQ(count("450"), 1);
        EXPECT_EQ(count("17"), 1);
        // Ada's sum has to stand between her last project and Chen's row, and Chen's sum after the
        // last project of all, so each detail footer closes its own view.
        EXPECT_GT(text.indexOf("450"), text.lastIndexOf("Archive"));
        EXPECT_LT(text.indexOf("450"), text.indexOf("Chen"));
        EXPECT_GT(text.indexOf("17"), text.lastIndexOf("Billing"));
        EXPECT_EQ(text.count(level.Filter().Text()), repeated ? report.PageCount() : 1);
        // Two detail views, Ada's and Chen's, show the filter once each, whether or not the top
        // level repeats its own.
        EXPECT_EQ(text.count(detail.Filter().Text()), 2);
    }
}

// Goes through the four combinations of the two options, so that a caption tied to the headers, or
// the other way round, would be found.
TEST(PrintRepeats, TheCaptionAndTheHeadersComeOnEveryPageOnlyWhenAskedTo)
{
    TMemoryDataSet notes{{{"NOTE"}}, {}};
    for (int row = 1; row <= 150; ++row)
        notes.AppendRecord({"short"});
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&notes, "Reminders");
    for (const bool caption : {false, true}) {
        for (const bool headers : {false, true}) {
            SCOPED_TRACE(Format("caption %d, headers %d", int(caption), int(headers)).toStdString());
            TBaseReportOptions options;
            options.PrintDataOptOnEveryPage.Caption = caption;
            options.PrintDataOptOnEveryPage.Headers = headers;
            const TGridReport report(*grid.ViewOf(level), options);
            ASSERT_GT(report.PageCount(), 2);
            const QString text = ReportText(report);
            EXPECT_EQ(text.count("Reminders"), caption ? report.PageCount() : 1);
            EXPECT_EQ(text.count("NOTE"), headers ? report.PageCount() : 1);
            // The lines given to repeated captions and headers come out of the room for rows, so
            // the count makes sure that none of the 150 rows is lost over it.
            EXPECT_EQ(text.count("short"), 150);
        }
    }
}

TEST(PrintSelection, OnlyTheSelectedRowsArePrintedWhenAskedTo)
{
    TMemoryDataSet staff{{{"NAME"}}, {{"Ada"}, {"Chen"}, {"Mia"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
    // Selects the first and the third row, with one left out between them, so that printing the
    // range from first to last would be found out by Chen.
    grid.ViewOf(level)->Select({staff.BookmarkAt(0), staff.BookmarkAt(2)});
    // Without the option the selection has no effect and all three rows are printed, though it is
    // still in place.
    for (const bool selectedOnly : {false, true}) {
        TBaseReportOptions options;
        options.PrintDataOptSelection.ProcessSelection = selectedOnly;
        const QString text = ReportText(TGridReport(*grid.ViewOf(level), options));
        EXPECT_TRUE(text.contains("Ada") && text.contains("Mia")) << selectedOnly;
        EXPECT_EQ(text.contains("Chen"), !selectedOnly);
    }
}

TEST(PrintGroups, EachTopLevelGroupStartsAPageWhenAskedTo)
{
    // The two analysts are not next to each other in the data, so the test also needs the grouping
    // to bring them together on one page.
    TMemoryDataSet staff{{{"JOB"}, {"NAME"}},
                         {{"Analyst", "Ada"}, {"Clerk", "Chen"}, {"Analyst", "Abe"}, {"Manager", "Mia"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
    // The groups within a job start no page.
    level.SetGrouping({{0}, {1}});
    for (const bool paged : {false, true}) {
        SCOPED_TRACE(paged);
        TBaseReportOptions options;
        options.PrintDataOptExpanding.ExpandGroupRows = true;
        options.PrintDataOptPagination.TopLevelGroup = paged;
        const TGridReport report(*grid.ViewOf(level), options);
        // Three jobs make three pages. The inner groups, one for each of the four names, would
        // make more if they started pages too.
        ASSERT_EQ(report.PageCount(), paged ? 3 : 1);
        const QStringList pages = ReportText(report).split(u'\f', Qt::SkipEmptyParts);
        // Checked with an assertion because the pages are accessed by index below.
        ASSERT_EQ(pages.size(), report.PageCount());
        // The first group shares the first page with the caption and the headers.
        EXPECT_TRUE(pages[0].contains("STAFF") && pages[0].contains("NAME") && pages[0].contains("Ada")
                    && pages[0].contains("Abe"))
            << pages[0].toStdString();
        EXPECT_EQ(pages[0].contains("Chen"), !paged);
        if (paged)
            EXPECT_TRUE(pages[1].contains("Chen") && !pages[1].contains("Mia") && pages[2].contains("Mia"));
    }
}

TEST(PrintDetails, AnEmptyDetailViewIsPrintedUnlessItIsToBeSkipped)
{
    // Only Ada has a project, so Chen's detail view is the empty one. Printed, it adds a second
    // caption and a second header; skipped, Ada's remain alone.
    TStaffProjects staff({TRow{"Archive", "Ada"}});
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped);
        TBaseReportOptions options;
        options.PrintDataOptExpanding.ExpandMasterRows = true;
        options.PrintDataOptLevels.SkipEmptyViews = skipped;
        const QString text = ReportText(TGridReport(*staff.Grid.ViewOf(staff.Level), options));
        EXPECT_EQ(text.count("PROJECTS"), skipped ? 1 : 2) << text.toStdString();
        EXPECT_EQ(text.count("TITLE"), skipped ? 1 : 2);
        // Chen's empty view follows Chen.
        EXPECT_EQ(text.lastIndexOf("TITLE") > text.indexOf("Chen"), !skipped);
    }
}

TEST(PrintSummaries, GroupFootersAndTheFooterAreEachShownByTheirOwnOption)
{
    // The analysts' sum is 36 + 30 = 66, the clerks' 41 and that of all 66 + 41 = 107. The number
    // 41 is also Chen's own age, so it is found once without group footers and twice with them.
    TMemoryDataSet staff{{{"JOB"}, {"NAME"}, {"AGE", TFieldType::ftInteger}},
                         {{"Analyst", "Ada", 36}, {"Clerk", "Chen", 41}, {"Analyst", "Abe", 30}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
    level.SetGrouping({{0}});
    TGridColumn& age = level.Columns()[level.ColumnIndex("AGE")];
    age.Summary(SummaryPlace::GroupFooter) = {SummaryKind::Sum, "0"};
    age.Summary(SummaryPlace::Footer) = {SummaryKind::Sum, "0"};
    // The two options are switched independently, so a footer that followed the wrong one would
    // show up in one of the mixed passes.
    for (const bool groupFooters : {false, true}) {
        for (const bool footers : {false, true}) {
            SCOPED_TRACE(Format("group footers %d, footers %d", int(groupFooters), int(footers)).toStdString());
            TBaseReportOptions options;
            options.PrintDataOptExpanding.ExpandGroupRows = true;
            options.PrintDataOptView.GroupFooters = groupFooters;
            options.PrintDataOptView.Footers = footers;
            const QString text = ReportText(TGridReport(*grid.ViewOf(level), options));
            // The analysts' sum, and Chen's age with the clerks' sum.
            EXPECT_EQ(text.count(QRegularExpression("\\b66\\b")), groupFooters ? 1 : 0) << text.toStdString();
            EXPECT_EQ(text.count(QRegularExpression("\\b41\\b")), groupFooters ? 2 : 1);
            EXPECT_EQ(text.count(QRegularExpression("\\b107\\b")), footers ? 1 : 0);
        }
    }
}

TEST(PrintTitles, ComeOnTheFirstPageOrOnEveryPageOfTheTopRow)
{
    // The report has to be more than one page wide and more than one page high, or the first page,
    // the top row and all pages could not be told apart. The 150 rows and the columns of width 400
    // see to that.
    TMemoryDataSet staff{{{"NAME"}, {"JOB"}, {"PLACE"}, {"NOTE"}}, {}};
    for (int row = 1; row <= 150; ++row)
        staff.AppendRecord({"Ada", "Analyst", "Leeds", "none"});
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
    for (TGridColumn& column : level.Columns())
        column.Width = 400;
    // The number says how many pages from the start carry the title; -1 stands for the whole top
    // row, whose size is known only once the report is built.
    for (const auto& [mode, pages] : {std::pair{TPrintTitleMode::tmNone, 0},
                                      {TPrintTitleMode::tmOnFirstPage, 1},
                                      {TPrintTitleMode::tmOnEveryTopPage, -1}}) {
        SCOPED_TRACE(int(mode));
        TBaseReportOptions options;
        options.PrintDataReportTitle.Text = "Our roster";
        options.PrintDataReportTitle.Mode = mode;
        const TGridReport report(*grid.ViewOf(level), options);
        ASSERT_GT(report.PagesAcross(), 1);
        ASSERT_GT(report.PageCount(), report.PagesAcross());
        const QStringList shown = ReportText(report).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(shown.size(), report.PageCount());
        QList<int> titled;
        for (int page = 0; page < shown.size(); ++page) {
            if (shown[page].contains("Our roster"))
                titled << page;
        }
        QList<int> expected;
        // The pages are numbered along each row before the next row begins, so the top row is page
        // 0 up to the number of pages across, less one.
        for (int page = 0; page < (pages < 0 ? report.PagesAcross() : pages); ++page)
            expected << page;
        EXPECT_EQ(titled, expected);
    }
}

TEST(PrintCheckBoxes, AreDrawnUnlessTheyAreToBeText)
{
    // "Ship" has no value for DONE. It is neither true nor false and is expected as "Null" in both
    // passes, so it is never drawn as a check box.
    TMemoryDataSet tasks{{{"NAME"}, {"DONE", TFieldType::ftBoolean}}, {{"Plan", true}, {"Build", false}, {"Ship"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&tasks, "TASKS");
    ASSERT_EQ(level.Columns()[1].Editor, CellEditor::Check);
    // The words for true and false are taken from the printed text of the two cells and not
    // written out here, so the test does not depend on their wording.
    const QString yes = PrintedCellText(level, 0, 1), no = PrintedCellText(level, 1, 1);
    for (const bool asText : {true, false}) {
        SCOPED_TRACE(asText);
        TBaseReportOptions options;
        options.PrintDataOptRefinements.DisplayGraphicsAsText = asText;
        const QString text = ReportText(TGridReport(*grid.ViewOf(level), options));
        EXPECT_TRUE(text.contains("Plan") && text.contains("Ship") && text.contains("Null")) << text.toStdString();
        EXPECT_EQ(text.contains(yes), asText);
        EXPECT_EQ(text.contains(no), asText);
    }
}

TEST(PrintCards, CarryTheirDetailsWhenExpanded)
{
    // One project for each of the two people, shown as cards. When expanded, Ada's project has to
    // come before Chen's card, so the details go with their card and are not gathered at the end.
    TStaffProjects staff({{"Archive", "Ada"}, {"Billing", "Chen"}}, GridViewKind::Card);
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded);
        TBaseReportOptions options;
        options.PrintDataOptExpanding.ExpandCards = expanded;
        const QString text = ReportText(TGridReport(*staff.Grid.ViewOf(staff.Level), options));
        EXPECT_TRUE(text.contains("Analyst") && text.contains("Clerk")) << text.toStdString();
        EXPECT_EQ(text.contains("Archive"), expanded);
        // Each card's own project follows it.
        if (expanded)
            EXPECT_LT(text.indexOf("Archive"), text.indexOf("Chen"));
    }
}

// Changes the options and the grid step by step and builds a new report after each, so every later
// check depends on what was set before it. Options already tested are switched off again.
TEST(PrintWidths, AColumnOrCardWiderThanThePageIsCutToItAndShrinkingNeverEnlarges)
{
    TMemoryDataSet staff{{{"NAME"}, {"JOB"}}, {}};
    for (int row = 1; row <= 200; ++row)
        staff.AppendRecord({Format("Name %d", row), "Clerk"});
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
    TBaseReportOptions options;
    const int pages = TGridReport(*grid.ViewOf(level), options).PageCount();
    // The report has to be longer than a page, since enlarged columns would make higher rows and
    // so change this number.
    ASSERT_GT(pages, 1);
    options.PrintDataPrinterPage.ShrinkToPageWidth = true;
    EXPECT_EQ(TGridReport(*grid.ViewOf(level), options).PageCount(), pages) << "narrow columns keep their size";

    options.PrintDataPrinterPage.ShrinkToPageWidth = false;
    // The width is far beyond a page. The column is cut to one page and not spread over several,
    // which leaves two pages across.
    level.Columns()[0].Width = 5000;
    EXPECT_EQ(TGridReport(*grid.ViewOf(level), options).PagesAcross(), 2) << "the name on a page, the job on the next";
    // Works on the same column of width 5000, so this option has to make it narrower and not just
    // stretch narrow columns.
    options.PrintDataOptSize.AutoWidth = true;
    EXPECT_EQ(TGridReport(*grid.ViewOf(level), options).PagesAcross(), 1) << "the columns take the page's width";
    options.PrintDataOptSize.AutoWidth = false;
    // The cards get their own excessive width. The column keeps its width of 5000 as well, and
    // still the report stays one page wide.
    level.SetKind(GridViewKind::Card);
    TBaseGridOptions wide;
    wide.CardWidth = 5000;
    grid.ApplyOptions(wide);
    EXPECT_EQ(TGridReport(*grid.ViewOf(level), options).PagesAcross(), 1);
}

TEST(PrintCards, TakeThePagesWidthWhenAskedAndTheirOwnOtherwise)
{
    // A name too long for a card of width 120. It is found whole only when the card takes the
    // page's width, so the text tells which width was used.
    const QString name = "Alexandra Konstantinopolskaya-Wolkenstein";
    TMemoryDataSet staff{{{"NAME"}}, {{name}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
    level.SetKind(GridViewKind::Card);
    TBaseGridOptions narrow;
    narrow.CardWidth = 120;
    grid.ApplyOptions(narrow);
    for (const bool pageWide : {true, false}) {
        TBaseReportOptions options;
        options.PrintDataOptCards.AutoWidth = pageWide;
        const QString text = ReportText(TGridReport(*grid.ViewOf(level), options));
        EXPECT_EQ(text.contains(name), pageWide) << text.toStdString();
    }
}

TEST(PrintAutoText, ABlankDateOrTimeFormatPrintsTheRegionalOne)
{
    TMemoryDataSet staff{{{"NAME"}}, {{"Ada"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
    TBaseReportOptions options;
    // The formats are made of spaces and not left empty, so a check for an empty text alone would
    // let them through and print blanks.
    options.PrintDataPrinterPage.DateFormat = "  ";
    options.PrintDataPrinterPage.TimeFormat = " ";
    const TGridReport report(*grid.ViewOf(level), options);
    for (const char* text : {"[Date Printed]", "[Time Printed]"})
        EXPECT_FALSE(report.AutoText(text, 0).trimmed().isEmpty()) << text;
}

// Finds out how many lines fit on a page, fills the first page up to its last two lines and puts a
// record of six lines there. It may either be cut at the page's end or has to move on whole.
TEST(PrintRows, AreCutByThePageOnlyWhenAllowed)
{
    TBaseReportOptions options;
    options.PrintDataOptPreview.AutoHeight = true;
    const auto levelOf = [](TDataGrid& grid, TMemoryDataSet& data) -> TGridLevel& {
        TGridLevel& level = grid.Root().AddDetail(&data, "NOTES");
        level.Columns()[0].Width = 60;
        return level;
    };
    // How many short rows the first page holds.
    TMemoryDataSet counted{{{"NOTE"}}, {}};
    TDataGrid counting;
    TGridLevel& countedLevel = levelOf(counting, counted);
    int fitting = 0;
    // The loop ends at the first number of rows that takes a second page, so `fitting` is one more
    // than the page holds. The limit of 500 ends it if the page count never grows.
    for (; fitting < 500 && TGridReport(*counting.ViewOf(countedLevel), options).PageCount() == 1; ++fitting)
        counted.AppendRecord({"short"});
    ASSERT_LT(fitting, 500);
    // Two lines are left on the first page for a record of six.
    TMemoryDataSet notes{{{"NOTE"}}, {}};
    // If the page holds 50 lines, `fitting` is 51 and 48 short rows are added, which leaves two
    // lines. The column's width of 60 puts each of the six words that follow on a line of its own.
    for (int row = 0; row < fitting - 3; ++row)
        notes.AppendRecord({"short"});
    notes.AppendRecord({"alpha beta gamma delta epsilon zeta"});
    TDataGrid grid;
    TGridLevel& level = levelOf(grid, notes);

    // Paints the first page onto a white image and counts the pixels that are not white in the
    // lowest tenth of the print area. The text alone would not show where on the page a record
    // begins.
    const auto inkAtTheEnd = [&](const TGridReport& report) {
        QImage image(report.PageSize().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            report.PaintPage(painter, 0, {});
        }
        const QRect end = report.PrintArea().toRect().adjusted(0, int(report.PrintArea().height() * 0.9), 0, 0);
        int ink = 0;
        for (int y = end.top(); y < end.bottom(); ++y) {
            for (int x = end.left(); x < end.right(); ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        }
        return ink;
    };
    // The two reports are built from the same options object, which is changed in between, so each
    // has to take its layout from the options as they are when it is built.
    options.PrintDataOptPagination.Rows = true;
    const TGridReport whole(*grid.ViewOf(level), options);
    options.PrintDataOptPagination.Rows = false;
    const TGridReport cut(*grid.ViewOf(level), options);
    // Both take two pages, so the page count cannot tell them apart, and the ink at the end of the
    // first page has to.
    EXPECT_EQ(whole.PageCount(), 2);
    EXPECT_EQ(cut.PageCount(), 2);
    // The first page ends with the start of the long record only when it may be cut; both hold all its text.
    EXPECT_GT(inkAtTheEnd(cut), inkAtTheEnd(whole) + 50);
    for (const TGridReport* report : {&whole, &cut})
        EXPECT_TRUE(ReportText(*report).contains("zeta"));
}

TEST(PrintRows, AGrowingRecordTakesNoMoreLinesThanTheMostAllowed)
{
    TBaseReportOptions options;
    options.PrintDataOptPreview.AutoHeight = true;
    TMemoryDataSet data{{{"NOTE"}}, {}};
    for (int row = 0; row < 60; ++row)
        data.AppendRecord({"alpha beta gamma delta epsilon zeta"});
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&data, "NOTES");
    level.Columns()[0].Width = 60;
    // Returns the number of pages for a given limit of lines. The value 0 sets no limit, so
    // pages(0) is the full length with six lines a record.
    const auto pages = [&](int most) {
        options.PrintDataOptPreview.MaxLineCount = most;
        return TGridReport(*grid.ViewOf(level), options).PageCount();
    };
    // Each record would take six lines; at most two leave a third of the pages.
    EXPECT_LE(pages(2) * 2, pages(0));
}

TEST(PrintRows, ARecordThatJustFitsStaysWholeAndNoneGrowsBeyondAPage)
{
    TBaseReportOptions options;
    options.PrintDataOptPreview.AutoHeight = true;
    // Builds the data, the grid and the report anew for each call, so no earlier call has an
    // effect on the count. The flag is turned round, since the option says that rows are kept
    // whole.
    const auto pages = [&](const QStringList& notes, bool cutRows) {
        TMemoryDataSet data{{{"NOTE"}}, {}};
        for (const QString& note : notes)
            data.AppendRecord({note});
        TDataGrid grid;
        TGridLevel& level = grid.Root().AddDetail(&data, "NOTES");
        level.Columns()[0].Width = 60;
        options.PrintDataOptPagination.Rows = !cutRows;
        return TGridReport(*grid.ViewOf(level), options).PageCount();
    };
    int fitting = 1;
    // Looks one row ahead, so `fitting` ends as the largest number of rows that still fits on one
    // page. The limit of 500 keeps the loop from running on.
    while (fitting < 500 && pages(QStringList(fitting + 1, "short"), false) == 1)
        ++fitting;
    ASSERT_LT(fitting, 500);
    // The page holds `fitting` lines: the last two go to a record of two.
    const QStringList filled = QStringList(fitting - 2, "short") << "alpha beta";
    // With three words the last record takes one line too many and a second page follows. This
    // proves that each word has its own line and that the page really is full with two.
    ASSERT_EQ(pages(QStringList(fitting - 2, "short") << "alpha beta gamma", false), 2);
    for (const bool cutRows : {false, true}) {
        SCOPED_TRACE(cutRows);
        EXPECT_EQ(pages(filled, cutRows), 1);
        // A text of many more lines than a page takes at most a page of its own.
        EXPECT_LE(pages({QStringList(3 * fitting, "word").join(' ')}, cutRows), 2);
    }
}

// A name is refused if it is blank, stands for a folder itself or contains a separator of either
// kind or a null character. Dots are no fault in themselves: "..staff" and "a.b" are ordinary
// names.
TEST(ReportNames, StayInsideTheirFolder)
{
    // The null character is appended as a QChar, because a string literal converted to a QString
    // would end at it.
    for (const QString& name : QStringList{"", " ", ".", "..", "a/b", "..\\x", QString("a") + QChar(0)})
        EXPECT_FALSE(IsPlainFileName(name)) << name.toStdString();
    for (const QString& name : QStringList{"staff", "2025 staff", "..staff", "a.b"})
        EXPECT_TRUE(IsPlainFileName(name)) << name.toStdString();
}

// The passes share one options object, so each starts from what the last one left. The first shows
// that closing the dialog untouched keeps 6; the click then takes the space away, and the last
// click gives back 4 and not the earlier 6.
TEST_F(PrintData, TheSpaceBetweenCardsIsTakenAwayAndGivenBackByItsBox)
{
    TBaseReportOptions options;
    options.PrintDataOptCards.InterCardsSpace = 6;
    for (const auto& [click, space] : {std::pair{false, 6}, {true, 0}, {false, 0}, {true, 4}}) {
        TDialogScript dialogs;
        // Captures the flag by value, since the steps are kept and run later, when the dialog is
        // shown.
        dialogs.Expect<TfmPrintOptions>([click](TDriver& ui) {
            if (click)
                ui.Click("chCardSpace");
            ui.Click("buOK");
        });
        RunDialog<TfmPrintOptions>(options, TfmPrintOptions::Page::Report);
        EXPECT_EQ(*options.PrintDataOptCards.InterCardsSpace, space) << click;
    }
}

// Choosing an autotext and pressing the button move the focus away from the title's box, so the
// dialog has to remember which box had it last. The first text goes into the header, after what
// was typed there, and the second into the footer.
TEST_F(PrintData, AutotextGoesWhereTheFocusWasLast)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    OpenQuery("SELECT * FROM EMP");
    TDialogScript dialogs;
    dialogs.Expect<TfmPrintOptions>([](TDriver& ui) {
        ui.Type("edHeaderLeft", "Staff, ")
            .Set("cbAutoText", "[Page # of Pages #]")
            .Click("buInsertAutoText")
            .Focus("edFooterRight")
            .Set("cbAutoText", "[Date Printed]")
            .Click("buInsertAutoText")
            .Click("buOK");
    });
    Ui().OpenPage("tsPrint").Click("aFormatAutoText");
    EXPECT_EQ(*stored.PrintDataPrinterPage.PageHeader.LeftTitle, "Staff, [Page # of Pages #]");
    EXPECT_EQ(*stored.PrintDataPrinterPage.PageFooter.RightTitle, "[Date Printed]");
}

// Chooses each pattern in the dialog and formats page 3 with the stored result. The last part of
// the pattern is the expected text: "i, ii, iii" has to give "iii".
TEST_F(PrintData, PageNumbersAreNumberedAsTheChosenPatternShows)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    OpenQuery("SELECT * FROM EMP");
    for (const char* pattern : {"1, 2, 3", "a, b, c", "A, B, C", "i, ii, iii", "I, II, III"}) {
        TDialogScript dialogs;
        dialogs.Expect<TfmPrintOptions>(
            [pattern](TDriver& ui) { ui.OpenPage("tsBands").Set("cbPageNumbers", pattern).Click("buOK"); });
        Ui().OpenPage("tsPrint").Click("aFormatAutoText");
        // The pattern shows the first three pages as they are numbered.
        EXPECT_EQ(FormatPageNumber(3, *stored.PrintDataPageNumberFormat), QString(pattern).split(", ").last())
            << pattern;
    }
}

// The boxes in the preferences stand for commands of the preview, and a click reverses each: the
// status bar, shown before, goes away, and the thumbnails come up. Both the command's state and
// the pane itself are checked.
TEST_F(PrintData, PreferencesRunTheViewCommands)
{
    OpenQuery("SELECT * FROM EMP");
    TDriver ui = Ui().OpenPage("tsPrint");
    TDialogScript dialogs;
    dialogs.Expect<TfmPrintPreferences>(
        [](TDriver& ui) { ui.Click("chaViewStatusBar").Click("chaViewThumbnails").Click("buOK"); });
    ui.Click("aFilePreferences");
    EXPECT_FALSE(ui.IsChecked("aViewStatusBar") || ui.IsShown("StatusBar"));
    EXPECT_TRUE(ui.IsChecked("aViewThumbnails") && ui.IsShown("Thumbnails"));
    // The width with small thumbnails is taken before the change, as a measure for the large ones.
    // The two sizes exclude each other, so the small one has to lose its check mark.
    const int small = ui.Find<QWidget>("Thumbnails").width();
    ui.Click("pmiLargeThumbnails");
    EXPECT_GT(ui.Find<QWidget>("Thumbnails").width(), small);
    EXPECT_FALSE(ui.IsChecked("pmiSmallThumbnails"));
}

// Clicks the first thumbnail from the last page, once as the report was opened and once after a
// rebuild, so that thumbnails no longer tied to the preview after the rebuild would be noticed.
TEST_F(PrintData, AThumbnailClickedShowsItsPageAlsoAfterARebuild)
{
    Settings.GetReportOptions().PrintDataOptFormatting.Font.Size = 10;
    CreateRows(160);
    OpenQuery("SELECT * FROM T");
    TDriver ui = Ui().OpenPage("tsPrint");
    ASSERT_EQ(ui.Find<TfmDataPrnPrvw>("PrintPreview").PageCount(), 4);
    ui.Click("aViewThumbnails");
    auto& shown = ui.Find<TPagePreview>("Preview");
    auto& thumbnails = ui.Find<TPagePreview>("Thumbnails");
    for (const bool rebuilt : {false, true}) {
        if (rebuilt)
            ui.Click("aFileRebuild");
        // The last page is shown before each click; from the first page the click would change
        // nothing and prove nothing.
        ui.Click("aGotoLastPage");
        ASSERT_EQ(shown.ActivePage(), 3) << rebuilt;
        // The first thumbnail is at the top of its pane.
        QTest::mouseClick(thumbnails.viewport(), Qt::LeftButton, {}, {thumbnails.viewport()->width() / 2, 20});
        EXPECT_EQ(shown.ActivePage(), 0) << rebuilt;
    }
}

TEST(PrintPageNumbers, ComeAsLettersAndNumerals)
{
    // The letters run from a to z for 1 to 26 and go on with aa for 27, so 28 is ab. The year-like
    // 1949 is M + CM + XL + IX = 1000 + 900 + 40 + 9 and covers three of the subtracting pairs.
    EXPECT_EQ(FormatPageNumber(28, TdxPageNumberFormat::pnfChars), "ab");
    EXPECT_EQ(FormatPageNumber(1949, TdxPageNumberFormat::pnfUpperRoman), "MCMXLIX");
}

using GalleryPrintData = TDataFrameTest;

// Makes pictures of the preview and of the pages of the options dialog and asserts nothing itself.
// The title is set before the table is opened, so that it is on the pages shown.
TEST_F(GalleryPrintData, PreviewAndOptions)
{
    Settings.GetReportOptions().PrintDataReportTitle.Text = "Employees";
    OpenTable("SCOTT.EMP");
    SavePicture(Ui().OpenPage("tsPrint").Click("aViewThumbnails").Click("aPageWidth").Window(),
                "datagrid-print-preview");
    SavePages(*CreateForm<TfmPrintOptions>(Settings.GetReportOptions(), TfmPrintOptions::Page::Report),
              "datagrid-print-options");
}

TEST_F(GalleryPrintData, ExplorerAndLargeThumbnails)
{
    TBaseReportOptions& stored = Settings.GetReportOptions();
    stored.PrintDataReportTitle.Text = "Employees, [Date Printed]";
    stored.PrintDataPrinterPage.PageFooter.CenterTitle = "[Page # of Pages #]";
    stored.PrintDataPrinterPage.Background = TColor::FromQColor(QColor(0xFF, 0xFB, 0xEE));
    OpenTable("SCOTT.EMP");
    TDriver ui = Ui().OpenPage("tsPrint");
    // The folder and the report are created before the explorer is shown, so that its tree has an
    // entry of each kind in the picture.
    QDir().mkpath(TfmDataPrnPrvw::ReportsFolder() + "Archive");
    TPickerScript files;
    files.AnswerFile(TfmDataPrnPrvw::ReportsFolder() + "Employees.qrp");
    ui.Click("aStyleWide").Click("aFileSave");
    ui.Click("aViewExplorer").Click("aViewThumbnails").Click("pmiLargeThumbnails").Click("aOnePage");
    SavePicture(ui.Window(), "datagrid-print-explorer");
    // The preferences dialog is built on its own here, so it is handed the preview's actions,
    // looked up by name.
    QList<TAction*> toggles;
    for (const char* name : {"aViewMargins", "aViewMarginBar", "aViewStatusBar", "aViewPageHeaders", "aViewPageFooters",
                             "aFormatShowHideEmptyPages", "aViewThumbnails", "pmiLargeThumbnails", "aViewExplorer"})
        toggles += ui.Find<TfmDataPrnPrvw>("PrintPreview").FrameActions->Find(name);
    SavePicture(*CreateForm<TfmPrintPreferences>(toggles), "datagrid-print-preferences");
}

// For a folder and for a report, the question is answered first with No and then with Yes. The
// entry has to exist after the first answer and be gone after the second.
TEST_F(PrintData, TheExplorerDeletesAFolderOrAReportOnlyOnYes)
{
    TDriver ui = SaveStaffReport();
    auto& explorer = ui.Find<TReportExplorer>("Explorer");
    const QDir reports(TfmDataPrnPrvw::ReportsFolder());
    TDialogScript dialogs;
    dialogs.ExpectInput("Name", "Old");
    ui.Click("ExplorerCreateNewFolder");
    ASSERT_TRUE(QFileInfo(reports.filePath("Old")).isDir());

    for (const QString& path : {reports.filePath("Old"), reports.filePath("staff.qrp")}) {
        ASSERT_TRUE(explorer.SelectPath(path));
        // The folder's name is expected with its closing quote. The report's is left open after
        // "staff", so the question may show the name with or without its ending.
        const QString question = path.endsWith("Old") ? "Delete the folder \"Old\"" : "Delete the report \"staff";
        dialogs.ExpectMessage(question, ModalResult::No);
        ui.Click("ExplorerDelete");
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        // The path is selected again, so that the second question is about the same entry wherever
        // the first one left the selection.
        ASSERT_TRUE(explorer.SelectPath(path));
        dialogs.ExpectMessage(question, ModalResult::Yes);
        ui.Click("ExplorerDelete");
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
} // namespace quillon::test
