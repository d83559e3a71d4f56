/*
 * Drives the report designer, the preview and the export as a user would: commands, property
 * values and mouse events go in, and results are read from the report, the saved file, the
 * registry or the text of a PDF. Reports come from the sample of departments and staff or are
 * built band by band, and PrepareReport joins them with data into pages that the preview shows,
 * searches and prints. Dialogs open inside the command that causes them, so their scripts are set
 * up first. Some tests check the property rows alone, without a window.
 */
#include "controls/core/widget_tree.h"
#include "controls/editors/property_grid.h"
#include "controls/support/gallery.h"
#include "datagrid/print/print_preview.h"
#include "dataset/memory_data_set.h"
#include "foundation/program_info.h"
#include "platform/registry.h"
#include "reportengine/definition_file.h"
#include "reportengine/older_report.h"
#include "reportengine/prepare.h"
#include "reportengine/support/sample_reports.h"
#include "reports/designer/property_rows.h"
#include "reports/designer/report_designer.h"
#include "reports/preview/report_exports.h"
#include "reports/preview/report_preview.h"
#include "reports/windows.h"
#include "server/server.h"
#include "shell/support/shell_test.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace quillon {
namespace {

using namespace test;

class ReportDesigner : public TShellTest {
protected:
    ReportDesigner() { RegisterReportsWindows(); }
    // The hook is global, so it is cleared after each test, lest one set during a test be called
    // in the next.
    ~ReportDesigner() override { ReportDatabaseConnectHook = nullptr; }

    // Bundles the steps that build a report by hand. It holds references, so the driver and the
    // designer must outlive it.
    struct TWalk {
        TDriver& ui;
        TfmReportDesigner& designer;

        TPropertyGrid& Grid() const { return ui.Find<TPropertyGrid>("pgProperties"); }

        // The values go in one at a time and in the given order, with the events settled after
        // each. What the grid then shows has to equal the text that was typed, so a value must be
        // passed in the form the grid shows it, such as 300.
        void Properties(const std::vector<std::pair<QString, QString>>& values) const
        {
            for (const auto& [name, value] : values) {
                Grid().SetValue(name, value);
                Settle();
                EXPECT_EQ(Grid().Value(name), value) << name.toStdString();
            }
        }

        // The new query is the one shown in the property grid after the command, so its values are
        // set without choosing it first. The master is set last and by name, so that query should
        // exist already: DEPT is added before EMP.
        void Query(const QString& name, const QString& sql, const QString& master = {}) const
        {
            ui.Click("aAddQuery");
            Properties({{"UserName", name}, {"SQL", sql}});
            if (!master.isEmpty())
                Properties({{"Master", master}});
        }

        /// A band of the kind, then a text placed by the mouse on it for each of the texts.
        void Band(const QString& caption, const std::vector<std::pair<QString, QString>>& properties,
                  const std::vector<std::pair<int, QString>>& texts) const
        {
            ui.Set("cbBandKind", caption).Click("aAddBand");
            Properties(properties);
            TReportCanvas& canvas = *designer.Canvas;
            // A new band is appended to Bands whatever its place on the page, so the last index is
            // the one just added.
            const int band = int(canvas.Page()->Bands.size()) - 1;
            for (const auto& [left, text] : texts) {
                // The band is chosen again for each text, because placing one leaves the text
                // itself selected.
                canvas.Select(band);
                ui.Click("aInsertText");
                const QRectF area = canvas.BandRect(band);
                QTest::mouseClick(&canvas, Qt::LeftButton, {}, (area.topLeft() + QPointF(left + 1, 1)).toPoint());
                Settle();
                ASSERT_TRUE(canvas.SelectedObject()) << text.toStdString();
                Properties({{"Text", text}, {"Width", "300"}});
            }
        }
    };

    /// Saves a picture of one colour under the name and inserts it by the designer's command, picking that file; false
    /// where the file could not be written.
    [[nodiscard]] bool InsertPicture(TDriver& ui, const QString& name, QSize size, Qt::GlobalColor colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString file = folder.filePath(name);
        if (!picture.save(file))
            return false;
        // The answer for the file dialog is in place before the click that opens it. The command
        // does not place the picture yet: the caller's next click on a band does.
        TPickerScript files;
        files.AnswerFile(file);
        ui.Click("aInsertPicture");
        return true;
    }

    QTemporaryDir folder;
};

/// The preview of the sample report of departments and their employees, whose settings are kept under `key`.
auto ShowDeptEmpPreview(const QString& key, TReportData& data)
{
    // The settings key has to be on the report before the window is made, which takes up the zoom
    // stored there. The fixed size and the Show give a fitted zoom something definite to fit to,
    // so that the zoom of two previews can be compared.
    auto report = std::make_shared<TReport>(DeptEmpReport());
    report->SettingsKey = key;
    auto window = CreateForm<TfmReportPreview>(PrepareReport(report, data));
    window->resize(800, 600);
    window->Show();
    Settle();
    return window;
}

// Goes the whole way of one report, and the parts depend on each other: the file saved first is
// opened again, previewed and exported to a PDF, and at last written over by Save.
TEST_F(ReportDesigner, DesignsAMasterDetailReportPreviewsSavesOpensAndPrintsIt)
{
    auto designer = CreateForm<TfmReportDesigner>();
    TDriver ui(*designer);
    const TWalk walk{ui, *designer};

    ui.Click("aAddDatabase");
    walk.Query("DEPT", "SELECT DEPTNO, DNAME FROM DEPT ORDER BY DEPTNO");
    // The parameter DEPTNO takes its value from the current row of the master DEPT. The order by
    // JOB is needed for the group below, which begins anew when its condition changes; unsorted
    // rows would split one job into several groups.
    walk.Query("EMP", "SELECT ENAME, JOB, SAL FROM EMP WHERE DEPTNO = :DEPTNO ORDER BY JOB, ENAME", "DEPT");
    auto& data = ui.Find<QTreeWidget>("tvData");
    ASSERT_EQ(data.topLevelItemCount(), 2);
    EXPECT_EQ(data.topLevelItem(0)->text(0), "DEPT");
    ASSERT_EQ(data.topLevelItem(0)->childCount(), 2) << "the fields come from the sandbox";
    EXPECT_EQ(data.topLevelItem(0)->child(1)->text(0), "DNAME");

    // One expression serves as subtotal, total and grand total, because what it adds up depends on
    // the footer it stands in. DetailData1 is the name that the designer gives the first detail
    // band, which is added further down.
    const QString sum = "[SUM(<EMP.\"SAL\">, DetailData1)]";
    walk.Band("Report title", {}, {{0, "Staff by department"}});
    walk.Band("Page header", {}, {{0, "Departments and their staff"}});
    walk.Band("Master data", {{"DataSet", "DEPT"}}, {{0, "Department [DEPT.\"DNAME\"]"}});
    walk.Band("Group header", {{"Condition", "<EMP.\"JOB\">"}}, {{20, "Job [EMP.\"JOB\"]"}});
    walk.Band("Detail data", {{"DataSet", "EMP"}}, {{40, "[EMP.\"ENAME\"]"}, {360, "[EMP.\"SAL\"]"}});
    walk.Band("Group footer", {}, {{20, "Subtotal [EMP.\"JOB\"] " + sum}});
    walk.Band("Master footer", {}, {{0, "Total [DEPT.\"DNAME\"] " + sum}});
    walk.Band("Report summary", {}, {{0, "Grand total " + sum}});
    walk.Band("Page footer", {}, {{0, "Page [Page#] of [TotalPages#]"}});

    {
        TDialogScript dialogs;
        dialogs.Expect<TfmReportPreview>([](TDriver& preview) {
            auto& window = dynamic_cast<TfmReportPreview&>(preview.Window());
            EXPECT_EQ(window.Report().PageCount(), 1);
            EXPECT_EQ(preview.Text("lbPage"), "Page 1 of 1");
            preview.Type("edFind", "Grand total").Click("aFind");
            EXPECT_EQ(window.Report().Find("Grand total").Page, 0);
            // The command has found the one place already, so the next search from there finds
            // nothing.
            EXPECT_FALSE(window.FindNext()) << "one grand total";
            preview.Click("aZoomIn");
            preview.Press("Esc");
        });
        ui.Focus("Canvas").Press("F9");
    }

    const QString fileName = folder.filePath("staff.fr3");
    {
        TPickerScript files;
        files.AnswerFile(fileName);
        ui.Click("aSaveAs");
    }
    const QByteArray saved = ReadBytes(fileName);
    EXPECT_EQ(*Settings.ReportDir, folder.path()) << "the next dialog starts there";
    ui.Click("aNew");
    EXPECT_TRUE(designer->Report().FirstPage(TReportPageKind::Report)->Bands.empty());
    {
        TPickerScript files;
        files.AnswerFile(fileName);
        ui.Click("aOpen");
    }
    EXPECT_EQ(designer->FileName(), fileName);
    // Writing the opened report gives the saved bytes again, so reading loses nothing of what was
    // written.
    EXPECT_EQ(TReportDefinitionFile::Write(designer->Report()), saved);

    const QString pdf = folder.filePath("staff.pdf");
    {
        TDialogScript dialogs;
        // The two scripts nest: the file dialog for the export opens while the preview is still
        // open, and the preview is closed after it.
        dialogs.Expect<TfmReportPreview>([&](TDriver& preview) {
            TPickerScript files;
            files.AnswerFile(pdf);
            preview.Click("aExport");
            preview.Press("Esc");
        });
        ui.Click("aPreview");
    }
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], StaffLines(Sandbox)));
    EXPECT_TRUE(InOrder(pages[0], {"Page 1 of 1"}));
    EXPECT_FALSE(saved.contains(Sandbox.Password)) << "the report keeps no password";

    // Save writes the report back to the file it came from, asking for no name.
    ui.Click("aAddBand");
    {
        // The script holds no answer, so a file dialog at this point would be unexpected.
        TPickerScript none;
        ui.Click("aSave");
    }
    EXPECT_EQ(ReadBytes(fileName), TReportDefinitionFile::Write(designer->Report()));
    EXPECT_FALSE(designer->IsModified());
}

TEST_F(ReportDesigner, ItsMenuHoldsItsCommandsAndTheEditorHasNoFileMenu)
{
    const auto titles = [](TfmReportDesigner& designer) {
        QStringList shown;
        for (const QAction* menu : designer.findChild<QMenuBar*>()->actions())
            if (menu->isVisible())
                shown << menu->text();
        return shown;
    };
    // The help page is written between the two windows, so that the first is made without it and
    // the second with it.
    auto designer = CreateForm<TfmReportDesigner>();
    EXPECT_EQ(titles(*designer), QStringList({"&File", "&Edit", "&Insert", "&Report"})) << "no help page is installed";

    // With the help page of the designer installed, its Help menu opens it.
    const QString help = GetDataFolder() + "Help/hs9178.htm";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(help).absolutePath()));
    QFile page(help);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    // The guard removes the page even when an ASSERT leaves the test early. The data folder is not
    // the test's own, and a page left there would add a Help menu to designers made later.
    const auto remove = qScopeGuard([&] { QFile::remove(help); });
    auto editor = CreateForm<TfmReportDesigner>();
    editor->EditReport(&Database, {});
    EXPECT_EQ(titles(*editor), QStringList({"&Edit", "&Insert", "&Report", "&Help"}));
    EXPECT_EQ(HelpContextOf(editor.get()), -1);
    EXPECT_EQ(editor->windowTitle(), "Report Editor - [ORCL]");
    EXPECT_EQ(designer->windowTitle(), "Report Designer");
}

TEST_F(ReportDesigner, ANewBandGoesBelowTheOthersAndDeleteNeedsAChoice)
{
    auto designer = CreateForm<TfmReportDesigner>();
    TDriver ui(*designer);
    Settle();
    EXPECT_FALSE(ui.IsEnabled("aDelete")) << "nothing is chosen";
    TReport report;
    report.FirstPage(TReportPageKind::Report)->Bands = {
        {.Kind = TBandKind::ReportTitle, .Name = "ReportTitle1", .Top = 0, .Height = 80}};
    designer->SetReport(report);
    Settle();
    // The objects go onto a band, so they wait for one to be chosen.
    for (const char* insert : {"aInsertText", "aInsertLine", "aInsertPicture", "aInsertRichText"})
        EXPECT_FALSE(ui.IsEnabled(insert)) << insert;
    ui.Click("aAddBand");
    // A reference to the vector and not to a band, so it stays good while further bands are added
    // and the elements move in memory.
    const std::vector<TReportBand>& bands = designer->Report().FirstPage(TReportPageKind::Report)->Bands;
    ASSERT_EQ(bands.size(), 2u);
    // The title covers 0 to 80, so the new band must begin at 80 or below.
    EXPECT_GE(bands[1].Top, bands[0].Top + bands[0].Height);
    Settle();
    EXPECT_TRUE(ui.IsEnabled("aDelete")) << "the new band is chosen";
    for (const char* insert : {"aInsertText", "aInsertLine", "aInsertPicture", "aInsertRichText"})
        EXPECT_TRUE(ui.IsEnabled(insert)) << insert;
    // The canvas grows with the bands beyond what the window shows, so that the last one can be scrolled to.
    designer->resize(800, 600);
    for (int n = 0; n < 20; ++n)
        ui.Click("aAddBand");
    Settle();
    TReportCanvas& canvas = ui.Find<TReportCanvas>("Canvas");
    // The first band, the one added to it and twenty from the loop make 22. Order lists them as
    // they stand on the canvas, by index into Bands, so its last entry is the lowest band.
    ASSERT_EQ(bands.size(), 22u);
    const QRectF last = canvas.BandRect(canvas.Order().back());
    ASSERT_GT(last.bottom(), canvas.parentWidget()->height()) << "more bands than the window shows";
    EXPECT_GE(canvas.height(), last.bottom());
}

TEST_F(ReportDesigner, PlacesAPictureAndRichTextThatTheFileKeeps)
{
    auto designer = CreateForm<TfmReportDesigner>();
    TDriver ui(*designer);
    ui.Set("cbBandKind", "Report title").Click("aAddBand");
    TReportCanvas& canvas = ui.Find<TReportCanvas>("Canvas");
    const auto click = [&](int left) {
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, (canvas.BandRect(0).topLeft() + QPointF(left, 1)).toPoint());
        Settle();
    };
    ASSERT_TRUE(InsertPicture(ui, "square.png", {8, 8}, Qt::blue));
    click(10);
    canvas.Select(0);
    ui.Click("aInsertRichText");
    click(100);
    ui.Find<TPropertyGrid>("pgProperties").SetValue("Text", "<i>slanted</i>");
    Settle();

    // The reference is to the vector inside the first band, so it follows insertions and deletions
    // there, but it must not be read once the band itself has been deleted at the end.
    const auto& objects = designer->Report().FirstPage(TReportPageKind::Report)->Bands.at(0).Objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].Kind, TObjectKind::Picture);
    EXPECT_EQ(objects[0].Picture.pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(objects[1].Kind, TObjectKind::RichText);

    const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(designer->Report()));
    // In the report read back, the page with the bands is the second one, Pages[1].
    const auto& kept = read.Pages[1].Bands.at(0).Objects;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Picture.pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(kept[1].Text, "<i>slanted</i>");
    TDialogScript dialogs;
    dialogs.Expect<TfmReportPreview>([](TDriver& preview) {
        const auto& page = dynamic_cast<TfmReportPreview&>(preview.Window()).Report().Page(0);
        ASSERT_EQ(page.Items.size(), 2u);
        EXPECT_EQ(page.Items[1].Text, "<i>slanted</i>");
        preview.Press("Esc");
    });
    ui.Click("aPreview");

    // Delete takes away the selected object, the second of a band as well as the first, then the selected band.
    canvas.Select(0, 1);
    ui.Click("aDelete");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].Kind, TObjectKind::Picture);
    canvas.Select(0);
    ui.Click("aDelete");
    EXPECT_TRUE(designer->Report().FirstPage(TReportPageKind::Report)->Bands.empty());
}

TEST_F(ReportDesigner, AValueTypedInThePropertiesMarksTheReportModified)
{
    auto designer = CreateForm<TfmReportDesigner>();
    designer->SetReport(DeptEmpReport());
    TDriver ui(*designer);
    TReportCanvas& canvas = ui.Find<TReportCanvas>("Canvas");
    // Select with two indices chooses an object of a band, with one index the band itself.
    canvas.Select(0, 0);
    Settle();
    ASSERT_FALSE(designer->IsModified()) << "choosing an object changes nothing";
    ui.Find<TPropertyGrid>("pgProperties").SetValue("Left", "20");
    Settle();
    ASSERT_TRUE(canvas.SelectedObject());
    EXPECT_EQ(canvas.SelectedObject()->Rect.left(), 20);
    EXPECT_TRUE(designer->IsModified());
    TDialogScript dialogs;
    // The report counts as modified, so closing asks what to do; the answer has to be ready before
    // the close.
    dialogs.ExpectMessage("has been modified", ModalResult::No);
    designer->close();
}

TEST_F(ReportDesigner, MovesAnObjectByMouseAndRefusesAFaultyValue)
{
    auto designer = CreateForm<TfmReportDesigner>();
    designer->SetReport(DeptEmpReport());
    TDriver ui(*designer);
    TReportCanvas& canvas = ui.Find<TReportCanvas>("Canvas");
    const int band = 0;
    const QRectF area = canvas.BandRect(band);
    const QPoint start = (area.topLeft() + QPointF(5, 5)).toPoint();
    QTest::mousePress(&canvas, Qt::LeftButton, {}, start);
    // The move is built by hand so that it carries the left button as held, which marks it as part
    // of a drag. The object began at the band's left edge, so 50 pixels to the right give Left 50.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(50, 0), canvas.mapToGlobal(start + QPoint(50, 0)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&canvas, &move);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, start + QPoint(50, 0));
    ASSERT_TRUE(canvas.SelectedObject());
    EXPECT_EQ(canvas.SelectedObject()->Rect.left(), 50);
    EXPECT_EQ(ui.Find<TPropertyGrid>("pgProperties").Value("Left"), "50");

    // The lower right corner sizes the object, and the lower edge of a band its height.
    const QPoint corner = (canvas.SelectedObject()->Rect.translated(area.topLeft()).bottomRight()).toPoint();
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
        QMouseEvent moved(QEvent::MouseMove, to, canvas.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&canvas, &moved);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
    };
    // An object's rectangle is relative to its band, hence the shift by the band's corner when the
    // point was worked out. The drag takes 100 off the width and adds 12 to the height: 400 by 18
    // becomes 300 by 30.
    drag(corner, corner + QPoint(-100, 12));
    EXPECT_EQ(canvas.SelectedObject()->Rect.size(), QSizeF(300, 30));
    // The object ends at 50 + 300 = 350, so a press at 600 meets the band alone. One pixel above
    // the bottom takes hold of the edge, and 25 more pixels bring the height from 19 to 44.
    const QPointF edge(canvas.BandRect(band).left() + 600, canvas.BandRect(band).bottom() - 1);
    drag(edge.toPoint(), edge.toPoint() + QPoint(0, 25));
    EXPECT_EQ(canvas.Page()->Bands[band].Height, 44);
    EXPECT_FALSE(canvas.SelectedObject()) << "the band is selected";
    canvas.Select(band, 0);

    TDialogScript dialogs;
    // A refused value gives a message and leaves both the grid and the object at the last good
    // value. The object had to be chosen again for this, since dragging the edge selected the
    // band.
    dialogs.ExpectMessage("Width must be a number");
    ui.Find<TPropertyGrid>("pgProperties").SetValue("Width", "wide");
    Settle();
    EXPECT_EQ(ui.Find<TPropertyGrid>("pgProperties").Value("Width"), "300");
    EXPECT_EQ(canvas.SelectedObject()->Rect.width(), 300);
}

TEST_F(ReportDesigner, EachInsertPlacesOneObjectThatTheMouseKeepsOnItsBand)
{
    auto designer = CreateForm<TfmReportDesigner>();
    TDriver ui(*designer);
    ui.Set("cbBandKind", "Report title").Click("aAddBand");
    TReportCanvas& canvas = ui.Find<TReportCanvas>("Canvas");
    const auto& objects = designer->Report().FirstPage(TReportPageKind::Report)->Bands.at(0).Objects;
    // Turns a point relative to the first band into one on the canvas, where the mouse events are
    // aimed. The band's place is read anew at each call.
    const auto at = [&](double left, double top) {
        return (canvas.BandRect(0).topLeft() + QPointF(left, top)).toPoint();
    };
    const auto click = [&](double left, double top) {
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, at(left, top));
        Settle();
    };
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
        QMouseEvent moved(QEvent::MouseMove, to, canvas.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&canvas, &moved);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
        Settle();
    };
    // Makes room for the points used below, which go down to 250.
    canvas.Page()->Bands[0].Height = 300;

    // A line runs from the click to the band's right edge, and stays level when its end is dragged.
    ui.Click("aInsertLine");
    click(100, 10);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].Rect, QRectF(100, 10, canvas.BandRect(0).width() - 100, 0));
    // The end follows the mouse to 400, which leaves 400 - 100 = 300 of width; the 50 pixels
    // downwards are ignored, so the height stays 0.
    drag(at(objects[0].Rect.right() - 2, 10), at(400, 60));
    EXPECT_EQ(objects[0].Rect.height(), 0);
    EXPECT_EQ(objects[0].Rect.width(), 300);

    // A text is placed once: the next click chooses what is there.
    ui.Click("aInsertText");
    click(20, 100);
    click(300, 200);
    // The second click places no text but finds the bare band at 300, 200, which is why no object
    // is selected after it.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_FALSE(canvas.SelectedObject());

    // Of two objects one over the other, a click takes the one placed last.
    ui.Click("aInsertText");
    click(40, 104);
    ASSERT_EQ(objects.size(), 3u);
    canvas.Select(0);
    click(50, 108);
    EXPECT_EQ(canvas.SelectedObject(), &objects[2]);

    // Dragged past the band's left or top edge, an object stops at it.
    drag(at(50, 108), at(50 - 200, 108 - 300));
    // The object would land at 40 - 200 and 104 - 300, both below zero, and is held at 0, 0.
    EXPECT_EQ(objects[2].Rect.topLeft(), QPointF(0, 0));

    // A large picture comes in no larger than 200 pixels, keeping its shape.
    ASSERT_TRUE(InsertPicture(ui, "wide.png", {400, 100}, Qt::red));
    canvas.Select(0);
    click(10, 250);
    ASSERT_EQ(objects.size(), 4u);
    // The width of 400 is brought down to 200, a factor of one half, which makes the height of 100
    // into 50.
    EXPECT_EQ(objects[3].Rect.size(), QSizeF(200, 50));

    // The press that places a text does not take hold of it: moving on before the release leaves it where it went.
    drag(at(50, 108), at(60, 118));
    ui.Click("aInsertText");
    // The press places the text at 200, 150. Had it also taken hold of it, the move would have
    // carried the text 60 to the right and 30 down.
    drag(at(200, 150), at(260, 180));
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[4].Rect.topLeft(), QPointF(200, 150));
}

TEST_F(ReportDesigner, OpensAHandMadeFileWithAMessageAndRefusesAnOlderReport)
{
    auto designer = CreateForm<TfmReportDesigner>();
    TDriver ui(*designer);
    // The file mixes what has to be survived: values that are negative, not a number or too large
    // for a double, and elements that the reader does not know. The good part, one master band of
    // three rows, still opens and previews.
    const QString hand = WriteBytes(folder.filePath("hand.fr3"), R"(<TfrxReport>
  <TfrxReportPage Name="P" PaperWidth="-3" LeftMargin="abc">
    <TfrxMasterData Name="M" Height="1e400" RowCount="3"><TfrxMemoView Name="T" Text="[Line#]"/><TfrxGauge/></TfrxMasterData>
  </TfrxReportPage><Unknown/></TfrxReport>)");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("without what is not known here");
        TPickerScript files;
        files.AnswerFile(hand);
        ui.Click("aOpen");
    }
    EXPECT_EQ(designer->Report().FirstPage(TReportPageKind::Report)->Bands.size(), 1u);
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmReportPreview>([](TDriver& preview) {
            EXPECT_EQ(dynamic_cast<TfmReportPreview&>(preview.Window()).Report().PageCount(), 1);
            EXPECT_EQ(HelpContextOf(&preview.Window()), 918010);
            preview.Press("Esc");
        });
        ui.Click("aPreview");
    }

    const QString older = WriteBytes(folder.filePath("old.frf"), QByteArray("\x17\x02 old", 6));
    TDialogScript dialogs;
    dialogs.ExpectMessage("older report engine (.frf)");
    TPickerScript files;
    files.AnswerFile(older);
    ui.Click("aOpen");
    EXPECT_EQ(designer->FileName(), hand) << "the report that was open stays";
}

TEST_F(ReportDesigner, MovesABandByItsCaptionAndOpensOnceFromItsCommand)
{
    const auto open = ClassFactory().Command("aReportDesigner");
    ASSERT_TRUE(open);
    // Run twice, the command brings up one window: the loop over all open forms has to count a
    // single designer.
    open();
    open();
    int designers = 0;
    TfmReportDesigner* designer = nullptr;
    for (TKeshBaseForm* form : AllForms())
        if (auto* found = dynamic_cast<TfmReportDesigner*>(form))
            ++designers, designer = found;
    ASSERT_EQ(designers, 1);
    designer->SetReport(DeptEmpReport());
    TDriver ui(*designer);
    TReportCanvas& canvas = ui.Find<TReportCanvas>("Canvas");
    const auto bandAt = [&](int place) { return canvas.Page()->Bands[canvas.Order()[place]].Name; };
    ASSERT_EQ(bandAt(0), "ReportTitle1");
    const QRectF title = canvas.BandRect(canvas.Order()[0]);
    const QRectF detail = canvas.BandRect(canvas.Order()[4]);
    // The caption lies above the band's own rectangle, hence 5 pixels up from its top. The release
    // is 5 pixels below the middle of the detail band, in its lower half, and puts the title after
    // it: the detail band goes from place 4 to 3 and the title takes 4.
    const QPoint from = (title.topLeft() + QPointF(100, -5)).toPoint(),
                 to = (detail.center() + QPointF(0, 5)).toPoint();
    QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
    EXPECT_EQ(bandAt(0), "PageHeader1");
    EXPECT_EQ(bandAt(3), "DetailData1");
    EXPECT_EQ(bandAt(4), "ReportTitle1");
    EXPECT_TRUE(designer->IsModified());
}

// Takes the three answers in turn: Cancel leaves the window open, Yes saves, asking for a file
// since the report has none yet, and then goes on to the new report, and No closes without saving.
TEST_F(ReportDesigner, AsksBeforeItLeavesAModifiedReport)
{
    auto designer = CreateForm<TfmReportDesigner>();
    TDriver ui(*designer);
    ui.Click("aAddBand");
    EXPECT_TRUE(designer->IsModified());
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("The report has been modified. Do you wish to save changes?", ModalResult::Cancel);
        designer->close();
    }
    ASSERT_TRUE(ui.IsOpen());
    const QString fileName = folder.filePath("kept.fr3");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("has been modified", ModalResult::Yes);
        TPickerScript files;
        files.AnswerFile(fileName);
        ui.Click("aNew");
    }
    EXPECT_EQ(TReportDefinitionFile::Load(fileName).Pages[1].Bands.size(), 1u) << "saved before it was left";
    EXPECT_FALSE(designer->IsModified());
    ui.Click("aAddBand");
    TDialogScript dialogs;
    dialogs.ExpectMessage("has been modified", ModalResult::No);
    designer->close();
    EXPECT_FALSE(ui.IsOpen());
}

TEST_F(ReportDesigner, AnEditedReportLeftWithYesKeepsTheChangesAndWithNoDropsThem)
{
    // The answer decides both the result of EditReportModal and whether the caller's report
    // changes: one band more with Yes, the same number with No.
    for (const auto& [answer, kept] : {std::pair{ModalResult::Yes, true}, {ModalResult::No, false}}) {
        TReport report = DeptEmpReport();
        const size_t bands = report.FirstPage(TReportPageKind::Report)->Bands.size();
        TDialogScript dialogs;
        dialogs.Expect<TfmReportDesigner>([answer](TDriver& editor) {
            editor.Click("aAddBand");
            // The question comes while the editor is still open, so its script is set up inside
            // the handler, just before the close that causes it.
            TDialogScript question;
            question.ExpectMessage("modified", answer);
            editor.Window().close();
        });
        EXPECT_EQ(EditReportModal(&Database, report), kept) << int(answer);
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(report.FirstPage(TReportPageKind::Report)->Bands.size(), bands + (kept ? 1 : 0)) << int(answer);
    }
}

TEST_F(ReportDesigner, TheGridsDesignReportStartsFromACopyOfItsRows)
{
    auto rows = std::make_unique<TMemoryDataSet>(QList<TFieldDef>{{"NAME"}, {"QTY", TFieldType::ftInteger}},
                                                 std::vector<TRow>{{"bolts", 3}, {"nuts", 4}});
    ASSERT_TRUE(routes::DesignGridReport);
    routes::DesignGridReport(*rows, "Stock");
    // The rows are destroyed before the preview is made, so the report can print them only from a
    // copy that the designer took.
    rows.reset();
    TfmReportDesigner* designer = nullptr;
    for (TKeshBaseForm* form : AllForms())
        designer = designer ? designer : dynamic_cast<TfmReportDesigner*>(form);
    ASSERT_TRUE(designer);
    TDriver ui(*designer);
    EXPECT_EQ(ui.Find<QTreeWidget>("tvData").topLevelItem(0)->text(0), "Grid");
    EXPECT_EQ(designer->Report().Name, "Stock");
    EXPECT_FALSE(designer->IsModified());
    TDialogScript preview;
    preview.Expect<TfmReportPreview>([](TDriver& pages) {
        const auto& report = dynamic_cast<TfmReportPreview&>(pages.Window()).Report();
        // The title, the column headings, the rows from left to right and the footer, in the order
        // in which they are printed.
        EXPECT_EQ(report.Page(0).Texts(),
                  (QStringList{"Stock", "NAME", "QTY", "bolts", "3", "nuts", "4", "Page 1 of 1"}));
        pages.Press("Esc");
    });
    ui.Click("aPreview");
}

TEST_F(ReportDesigner, PrintsThePreviewedPagesThroughQtsPrinting)
{
    TReportData data;
    data.Session = &Database.GetSession();
    auto preview = CreateForm<TfmReportPreview>(PrepareReport(std::make_shared<TReport>(DeptEmpReport()), data));
    // The printer writes a PDF, so that what was printed can be read back as text.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    preview->PrintOn(printer);
    const QStringList pages = PdfPages(folder.filePath("printed.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], StaffLines(Sandbox)));
    EXPECT_TRUE(InOrder(pages[0], {"Page 1 of 1"}));
    // A report of three pages prints each on a sheet of its own.
    std::vector<TRow> rows;
    for (int n = 1; n <= 30; ++n)
        rows.push_back({TValue(QString("Part %1").arg(n))});
    // The data set is bound as GRID while the band and the expression say Grid, so the names have
    // to match without regard to case. Thirty rows on paper as low as 60 need three pages or more.
    TMemoryDataSet grid({{"NAME"}}, rows);
    TReport parts;
    TReportPage& page = *parts.FirstPage(TReportPageKind::Report);
    page.PaperHeight = 60;
    page.Bands.push_back(RowsOf("Grid", {TextAt("t", 0, 400, "[Grid.\"NAME\"]")}, "Rows"));
    TReportData bound;
    bound.Bind("GRID", grid);
    auto many = CreateForm<TfmReportPreview>(PrepareReport(std::make_shared<TReport>(parts), bound));
    ASSERT_GE(many->Report().PageCount(), 3);
    printer.setOutputFileName(folder.filePath("parts.pdf"));
    many->PrintOn(printer);
    const QStringList sheets = PdfPages(folder.filePath("parts.pdf"));
    ASSERT_EQ(sheets.size(), many->Report().PageCount());
    for (int at = 0; at < sheets.size(); ++at)
        EXPECT_TRUE(InOrder(sheets[at], many->Report().Page(at).Texts())) << at;
}

TEST_F(ReportDesigner, EachWindowGivesItsReportsAPlaceForTheEnginesSettingsWhereThePreviewKeepsItsZoom)
{
    auto designer = CreateForm<TfmReportDesigner>();
    // A designer opened by itself has its settings under the key of the tools, an editor under
    // that of its database. Without a database, the viewer's key names neither a database nor the
    // viewer.
    EXPECT_EQ(designer->Report().SettingsKey, Server().GetToolsRegistryKey() + "\\ReportDesigner\\Fast Reports");
    auto editor = CreateForm<TfmReportDesigner>();
    editor->EditReport(&Database, DeptEmpReport());
    const QString edited = Server().GetDBFormsRegistryKey() + "\\ORCL\\ReportDesigner\\Fast Reports";
    EXPECT_EQ(editor->Report().SettingsKey, edited);
    EXPECT_EQ(ReportViewerSettingsKey(&Database),
              Server().GetDBFormsRegistryKey() + "\\ORCL\\ReportViewer\\Fast Reports");
    EXPECT_EQ(ReportViewerSettingsKey(nullptr), Server().GetDBFormsRegistryKey() + "\\Fast Reports");

    TReportData data;
    data.Session = &Database.GetSession();
    const auto preview = [&](const QString& key) { return ShowDeptEmpPreview(key, data); };
    {
        // This preview is destroyed at the end of the block and the registry is read after that,
        // so the zoom has to be stored by then at the latest.
        auto first = preview(edited);
        TDriver ui(*first);
        ui.Click("aZoomIn").Click("aZoomIn");
        EXPECT_GT(first->Preview->ZoomPercent(), 0);
    }
    const int zoomed = TRegistryKey(edited).SubKey("Preview").ReadInteger("Zoom");
    // The default of -1 keeps a mode that was not stored apart from a stored 0.
    EXPECT_EQ(TRegistryKey(edited).SubKey("Preview").ReadInteger("ZoomMode", -1), 0);
    EXPECT_EQ(preview(edited)->Preview->ZoomPercent(), zoomed) << "the next preview of the place takes the zoom up";
    const int fitted = preview(edited + "2")->Preview->ZoomPercent();
    EXPECT_NE(fitted, zoomed) << "another place fits the whole page";
}

TEST_F(ReportDesigner, APreviewTakesUpTheStoredZoomWithinItsBounds)
{
    TReportData data;
    data.Session = &Database.GetSession();
    const QString key = Server().GetToolsRegistryKey() + "\\ReportDesigner\\Zoomed";
    // The bounds are 10 and 500: 900 is shown as 500 and 5 as 10, while 250, 480 and 40 are taken
    // as stored. Mode 0 is written too, since the other modes fit the page to the window instead
    // of using a zoom of its own.
    for (const auto& [stored, shown] : {std::pair{250, 250}, {480, 480}, {900, 500}, {40, 40}, {5, 10}}) {
        TRegistryKey(key).SubKey("Preview").WriteInteger("ZoomMode", 0);
        TRegistryKey(key).SubKey("Preview").WriteInteger("Zoom", stored);
        EXPECT_EQ(ShowDeptEmpPreview(key, data)->Preview->ZoomPercent(), shown) << stored;
    }
    // The zoom commands stay within the same bounds.
    const auto preview = ShowDeptEmpPreview(key, data);
    TDriver ui(*preview);
    // The loop's last pass stored 5, so this preview starts at 10, and zooming out leaves it
    // there. The twenty steps up that follow reach the other bound and stay on it.
    ui.Click("aZoomOut");
    EXPECT_EQ(preview->Preview->ZoomPercent(), 10);
    for (int i = 0; i < 20; ++i)
        ui.Click("aZoomIn");
    EXPECT_EQ(preview->Preview->ZoomPercent(), 500);
}

TEST_F(ReportDesigner, ExportsThePreparedPagesToTheFormatsOfTheExportLibrary)
{
    TReportData data;
    data.Session = &Database.GetSession();
    const auto prepared = PrepareReport(std::make_shared<TReport>(DeptEmpReport()), data);
    // Pairs a format with a small Python script that turns the exported file into plain text, so
    // that one check of the order of the texts serves for all but RTF. Where a script replaces
    // non-breaking blanks, it does so because the expected lines have plain ones.
    struct TCase {
        QString Extension;
        QString Script;
    };
    for (
        const auto& [extension, script] :
        {TCase{"csv", "import sys\nprint(open(sys.argv[1], encoding='utf-8-sig').read())"},
         {"txt", "import sys\nprint(open(sys.argv[1], encoding='utf-8-sig').read())"},
         {"html",
          "import html, re, sys\nprint(html.unescape(re.sub('<[^>]+>', ' ', open(sys.argv[1]).read())).replace('\\xa0', ' '))"},
         {"xls", "import sys, xlrd\ns = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                 "for r in range(s.nrows): print(' '.join(str(v) for v in s.row_values(r)))"},
         {"ods", "import html, re, sys, zipfile\nx = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()\n"
                 "print(html.unescape(re.sub('<[^>]+>', ' ', x)).replace('\\xa0', ' '))"},
         {"odt", "import html, re, sys, zipfile\nx = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()\n"
                 "print(html.unescape(re.sub('<[^>]+>', ' ', x)).replace('\\xa0', ' '))"},
         {"rtf", "import sys\nprint(open(sys.argv[1]).read()[:5])"}}) {
        const QString fileName = folder.filePath("staff." + extension);
        ExportPreparedReport(*prepared, fileName);
        const QString text = RunProgram("/usr/bin/python3", {"-c", script, fileName});
        // Of an RTF file just the first five characters are looked at, which show its kind; its
        // text is not taken out.
        if (extension == "rtf") {
            EXPECT_EQ(text.trimmed(), "{\\rtf");
            continue;
        }
        EXPECT_TRUE(InOrder(text, StaffLines(Sandbox))) << extension.toStdString();
        EXPECT_TRUE(InOrder(text, {"Page 1 of 1"})) << extension.toStdString();
    }
    const QString csv = ReadBytes(folder.filePath("staff.csv"));
    EXPECT_THAT(csv, Contains("ROSSI\";\"2200")) << "the name and the salary in columns of their own, apart by ';'";
    // The extension chooses the format in either case.
    ExportPreparedReport(*prepared, folder.filePath("STAFF.CSV"));
    EXPECT_EQ(ReadBytes(folder.filePath("STAFF.CSV")), ReadBytes(folder.filePath("staff.csv")));
}

TEST_F(ReportDesigner, ThePageCommandsOfThePreviewStopAtTheFirstAndTheLastPage)
{
    TReport report = DeptEmpReport();
    // The low page spreads the sample over more than two pages. With three, the commands below
    // lead to the page indices 2, 1, 0 and 1, so the middle page is reached from either side, with
    // all four commands enabled there.
    report.FirstPage(TReportPageKind::Report)->PaperHeight = 80;
    TReportData data;
    data.Session = &Database.GetSession();
    auto preview = CreateForm<TfmReportPreview>(PrepareReport(std::make_shared<TReport>(report), data));
    preview->Show();
    Settle();
    const int count = preview->Report().PageCount();
    ASSERT_GT(count, 2);
    TDriver ui(*preview);
    // A command starts from the page where the one before left off, so their order is part of the
    // test.
    for (const auto& [command, page] :
         {std::pair{"aLastPage", count - 1}, {"aPriorPage", count - 2}, {"aFirstPage", 0}, {"aNextPage", 1}}) {
        ui.Click(command);
        EXPECT_EQ(preview->Preview->ActivePage(), page) << command;
        EXPECT_EQ(ui.Text("lbPage"), QString("Page %1 of %2").arg(page + 1).arg(count)) << command;
        for (const char* back : {"aFirstPage", "aPriorPage"})
            EXPECT_EQ(ui.IsEnabled(back), page > 0) << command << " " << back;
        for (const char* on : {"aNextPage", "aLastPage"})
            EXPECT_EQ(ui.IsEnabled(on), page < count - 1) << command << " " << on;
    }
}

TEST_F(ReportDesigner, ASearchForAnotherTextStartsAgainFromTheBeginning)
{
    TReportData data;
    data.Session = &Database.GetSession();
    auto preview = CreateForm<TfmReportPreview>(PrepareReport(std::make_shared<TReport>(DeptEmpReport()), data));
    TDriver ui(*preview);
    ui.Type("edFind", "Grand total");
    EXPECT_TRUE(preview->FindNext());
    ui.Type("edFind", "Department");
    // A search that went on from the grand total would find no department after it, so a hit shows
    // that the new text was looked for from the top.
    EXPECT_TRUE(preview->FindNext()) << "the departments stand before the grand total";
    // A text that no page holds is said to be missing.
    ui.Type("edFind", "Nowhere");
    TDialogScript dialogs;
    dialogs.ExpectMessage("The text \"Nowhere\" is not found.");
    ui.Click("aFind");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(ReportDesigner, ThePreviewKeepsTheZoomModeLastChosenForItsPlace)
{
    const QString key = Server().GetToolsRegistryKey() + "\\ZoomModes\\Fast Reports";
    TReportData data;
    data.Session = &Database.GetSession();
    // The whole page and the page width are modes that fit the window; a zoom of its own is mode 0.
    for (const auto& [command, mode] :
         {std::pair{"aWholePage", 1}, {"aPageWidth", 2}, {"aZoomOut", 0}, {"aWholePage", 1}}) {
        // Each pass makes a new window on the same key, which therefore starts from the mode
        // stored by the pass before. The whole page comes again at the end to show that it also
        // replaces a stored 0.
        auto report = std::make_shared<TReport>(DeptEmpReport());
        report->SettingsKey = key;
        auto window = CreateForm<TfmReportPreview>(PrepareReport(report, data));
        window->Show();
        Settle();
        TDriver(*window).Click(command);
        EXPECT_EQ(TRegistryKey(key).SubKey("Preview").ReadInteger("ZoomMode", -1), mode) << command;
    }
}

TEST_F(ReportDesigner, SavingNamesAnUnnamedReportAfterItsFileAndKeepsAGivenName)
{
    auto designer = CreateForm<TfmReportDesigner>();
    TDriver ui(*designer);
    TReport named = DeptEmpReport();
    named.Name = "Staff list";
    // The unnamed report takes the file's name without its extension, so fresh.fr3 gives fresh.
    // The name is checked in the designer and in the file, as it has to be set before the report
    // is written.
    for (const auto& [report, file, name] :
         {std::tuple{TReport(), "fresh.fr3", "fresh"}, {named, "other.fr3", "Staff list"}}) {
        designer->SetReport(report);
        TPickerScript files;
        files.AnswerFile(folder.filePath(file));
        ui.Click("aSaveAs");
        EXPECT_EQ(designer->Report().Name, name) << file;
        EXPECT_EQ(TReportDefinitionFile::Load(folder.filePath(file)).Name, name) << file;
    }
}

using GalleryReports = ReportDesigner;

// Saves pictures and checks nothing else. An object is selected and a text searched for
// beforehand, so that the windows are shown in use.
TEST_F(GalleryReports, DesignerAndPreview)
{
    auto designer = CreateForm<TfmReportDesigner>();
    designer->SetReport(DeptEmpReport());
    TReportCanvas& canvas = *designer->Canvas;
    canvas.Select(4, 0);
    designer->Show();
    designer->resize(1100, 720);
    SavePicture(*designer, "reports-designer");

    TReportData data;
    data.Session = &Database.GetSession();
    auto preview = CreateForm<TfmReportPreview>(PrepareReport(std::make_shared<TReport>(DeptEmpReport()), data));
    TDriver ui(*preview);
    ui.Type("edFind", "MANAGER").Click("aFind");
    SavePicture(*preview, "reports-preview");

    // The departments in two columns on a short page, with their staff in the column of each.
    TReport columns = DeptEmpReport();
    TReportPage& page = *columns.FirstPage(TReportPageKind::Report);
    page.PaperHeight = 130;
    for (TReportBand& band : page.Bands)
        if (band.Kind == TBandKind::MasterData) {
            band.Columns = 2;
            band.ColumnGap = 6;
        }
    auto columned = CreateForm<TfmReportPreview>(PrepareReport(std::make_shared<TReport>(columns), data));
    SavePicture(*columned, "reports-preview-columns");
    designer->SetReport(columns);
    SavePicture(*designer, "reports-designer-columns");
}

/// Sets the property of that name on the target as the property grid would, and gives back what it shows then.
QString SetProperty(const auto& rows, auto& target, const QString& name, const QString& value, const TReport& report)
{
    // The name has to be one of the rows. Set throws on a value it refuses, and the exception
    // passes through here to the caller's EXPECT_THROW. Get reads the value back from the target,
    // so the result shows what was stored and not what was typed.
    const auto row = std::ranges::find_if(rows, [&](const auto& each) { return each.Name == name; });
    EXPECT_NE(row, rows.end()) << name.toStdString();
    row->Set(target, value, report);
    return row->Get(target);
}

TEST(ReportProperties, TakeANumberOnEitherBoundAndRefuseOneBeyond)
{
    const TReport report;
    const auto set = [&](const auto& rows, auto& target, const QString& name, const QString& value) {
        return SetProperty(rows, target, name, value, report);
    };
    TReportPage page;
    TReportBand band{.Kind = TBandKind::MasterData};
    TReportObject object;
    // Both bounds belong to the range: 0 and 10000 are taken, and half a unit beyond either is
    // refused.
    for (const QString& name : {"LeftMargin", "PaperWidth"}) {
        EXPECT_EQ(set(PageProperties(), page, name, "0"), "0");
        EXPECT_EQ(set(PageProperties(), page, name, "10000"), "10000");
        EXPECT_THROW(set(PageProperties(), page, name, "-0.5"), EError);
        EXPECT_THROW(set(PageProperties(), page, name, "10000.5"), EError);
    }
    EXPECT_EQ(set(BandProperties(), band, "Columns", "0"), "0");
    EXPECT_EQ(set(BandProperties(), band, "Columns", "100"), "100");
    EXPECT_THROW(set(BandProperties(), band, "Columns", "101"), EError);
    EXPECT_EQ(set(ObjectProperties(), object, "Left", "0"), "0");
    EXPECT_THROW(set(ObjectProperties(), object, "Left", "-1"), EError);
    // The height of a font starts at 1, where the other numbers here start at 0.
    EXPECT_EQ(set(ObjectProperties(), object, "Font.Height", "1"), "1");
    EXPECT_THROW(set(ObjectProperties(), object, "Font.Height", "0"), EError);
}

TEST(ReportProperties, EachRowIsOfferedWhereItMeansSomething)
{
    TReport report;
    TReportPage* data = report.FirstPage(TReportPageKind::Data);
    ASSERT_TRUE(data);
    data->DataSets = {{.UserName = "DEPTS"}, {.UserName = "EMPS"}};
    // Collects the properties offered for a target by name, with their choices. A property that is
    // not offered has no entry, so contains tells whether its row is shown.
    const auto rows = [&](const auto& properties, const auto& target) {
        std::map<QString, QStringList> listed;
        for (const TPropertyGrid::TProperty& row : ListProperties(properties, target, report))
            listed[row.Name] = row.Choices;
        return listed;
    };
    // A data set is no master of its own.
    EXPECT_EQ(rows(DataSetProperties(), data->DataSets[0]).at("Master"), QStringList({"", "EMPS"}));
    // Only a group header has a condition; a data band has its data set.
    const auto master = rows(BandProperties(), TReportBand{.Kind = TBandKind::MasterData});
    EXPECT_FALSE(master.contains("Condition"));
    EXPECT_EQ(master.at("DataSet"), QStringList({"", "DEPTS", "EMPS"}));
    const auto group = rows(BandProperties(), TReportBand{.Kind = TBandKind::GroupHeader});
    EXPECT_TRUE(group.contains("Condition"));
    EXPECT_FALSE(group.contains("DataSet"));
    // What concerns the records and the columns they print in belongs to the data bands alone.
    for (const char* name : {"DataSet", "PrintIfDetailEmpty", "StartNewPage", "Columns", "ColumnWidth", "ColumnGap"})
        for (const auto& [kind, shown] : {std::pair{TBandKind::MasterData, true},
                                          {TBandKind::DetailData, true},
                                          {TBandKind::GroupHeader, false},
                                          {TBandKind::PageHeader, false},
                                          {TBandKind::ReportTitle, false}})
            EXPECT_EQ(rows(BandProperties(), TReportBand{.Kind = kind}).contains(name), shown)
                << name << " " << int(kind);
}

TEST(ReportProperties, ADataSetTakesANameOfItsOwnAndMayKeepItsOwn)
{
    TReport report;
    TReportPage* data = report.FirstPage(TReportPageKind::Data);
    ASSERT_TRUE(data);
    data->DataSets = {{.UserName = "DEPTS"}, {.UserName = "EMPS"}};
    TReportDataSet& depts = data->DataSets[0];
    // The cases build on each other: STAFF is taken third, so the two refusals after it must leave
    // STAFF in place. Blanks around a name are cut off, which makes the second case the set's own
    // name again and the last an empty one.
    for (const auto& [typed, taken] :
         {std::pair{"DEPTS", true}, {" DEPTS ", true}, {"STAFF", true}, {"EMPS", false}, {"  ", false}}) {
        const QString before = depts.UserName;
        if (taken) {
            EXPECT_NO_THROW(SetProperty(DataSetProperties(), depts, "UserName", typed, report)) << typed;
            EXPECT_EQ(depts.UserName, QString(typed).trimmed());
        } else {
            EXPECT_THROW(SetProperty(DataSetProperties(), depts, "UserName", typed, report), EError) << typed;
            EXPECT_EQ(depts.UserName, before);
        }
    }
}

TEST(ReportProperties, ASwitchTakesTrueAndFalseInAnyCase)
{
    const TReport report;
    const auto set = [&](const auto& rows, auto& target, const QString& name, const QString& value) {
        return SetProperty(rows, target, name, value, report);
    };
    TReportBand band{.Kind = TBandKind::MasterData};
    TReportObject object;
    // A text that is neither, such as x, gives False and no error.
    for (const auto& [typed, shown] :
         {std::pair{"true", "True"}, {"FALSE", "False"}, {"True", "True"}, {"x", "False"}}) {
        for (const QString& name : {"PrintIfDetailEmpty", "StartNewPage", "Stretched"})
            EXPECT_EQ(set(BandProperties(), band, name, typed), shown) << name.toStdString() << " " << typed;
        EXPECT_EQ(set(ObjectProperties(), object, "Font.Bold", typed), shown) << typed;
    }
}

// Cancel must leave the change in the editor, which the later Yes then proves by handing over one
// band more.
TEST_F(ReportDesigner, AnEditedReportStaysInTheEditorOnCancel)
{
    TReport report = DeptEmpReport();
    const size_t bands = report.FirstPage(TReportPageKind::Report)->Bands.size();
    TDialogScript dialogs;
    dialogs.Expect<TfmReportDesigner>([](TDriver& editor) {
        editor.Click("aAddBand");
        {
            // This script ends with its block, so that the second close meets the one that answers
            // Yes.
            TDialogScript question;
            question.ExpectMessage("modified", ModalResult::Cancel);
            editor.Window().close();
        }
        EXPECT_TRUE(editor.IsOpen());
        TDialogScript question;
        question.ExpectMessage("modified", ModalResult::Yes);
        editor.Window().close();
    });
    EXPECT_TRUE(EditReportModal(&Database, report));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(report.FirstPage(TReportPageKind::Report)->Bands.size(), bands + 1);
}

} // namespace
} // namespace quillon
