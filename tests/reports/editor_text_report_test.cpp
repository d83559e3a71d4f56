/*
 * Puts the text of an SQL editor through a TEditorTextReport and reads what would be printed. Most
 * tests set caption, database, text and paper on the report, call Prepare() and look at the items
 * of the prepared pages; one goes on to a PDF and reads that back. The others take the way of the
 * program, through the static Run() to the preview or print dialog, or through the editor's own
 * commands. The fixture supplies Database and Settings, and a test must change them before the
 * report is prepared or run.
 */
#include "controls/support/dialog_script.h"
#include "foundation/format.h"
#include "reportengine/prepare.h"
#include "reportengine/support/sample_reports.h"
#include "reports/metadata/editor_text_report.h"
#include "reports/preview/report_preview.h"
#include "shell/support/shell_test.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/frames/editor_actions.h"
#include "sqleditor/memo/sql_memo.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

/// The text of each page of a PDF file, as an outside reader extracts it.

class EditorTextReport : public TShellTest {
protected:
    // Takes the exported PDF; the directory goes with its contents when the fixture is destroyed.
    QTemporaryDir Folder;
};

TEST_F(EditorTextReport, RunsOverNumberedPagesWithTheDatabaseCaptionAndColours)
{
    QStringList lines;
    for (int n = 1; n <= 150; ++n)
        lines << QString("SELECT %1 FROM DUAL; -- line %1").arg(n);
    TEditorTextReport report;
    report.SetCaption("Bob's query");
    Database.DBFontCharSet = TDatabaseFontCharset::dfcGREEK_CHARSET;
    report.SetDatabase(&Database);
    report.Text = lines.join("\r\n");
    report.Colors = Settings.GetEditorProperties().Colors;
    const auto prepared = report.Prepare();
    // Three pages give a first, a middle and a last one, so that page breaks and numbers are
    // really put to the test. A shorter result ends the test here.
    ASSERT_GE(prepared->PageCount(), 3);
    for (const TPreparedItem& item : prepared->Page(0).Items)
        if (item.Object->Kind == TObjectKind::Text)
            EXPECT_EQ(item.Object->Font.Charset, 161) << "the database's font charset";

    const QString file = Folder.filePath("editor.pdf");
    ExportToPdf(*prepared, file);
    const QStringList pages = test::PdfPages(file);
    ASSERT_EQ(pages.size(), prepared->PageCount());
    QString all;
    for (int n = 0; n < pages.size(); ++n) {
        // Pages are indexed from 0 and numbered from 1, so pages[0] has to show "Page 1".
        EXPECT_TRUE(pages[n].contains(QString("Page %1").arg(n + 1))) << pages[n].toStdString();
        EXPECT_TRUE(pages[n].contains("Database:")) << n;
        EXPECT_TRUE(pages[n].contains("ORCL")) << n;
        all += pages[n];
    }
    EXPECT_TRUE(pages[0].contains("Bob's query"));
    // Every line once, in its order.
    qsizetype at = 0;
    for (int n = 1; n <= 150; ++n) {
        // The number stands twice in the pattern, and \b closes the second one, so that a longer
        // number beginning with the same digits is no match.
        const QRegularExpression line(QString("SELECT %1 FROM DUAL; -- line %1\\b").arg(n));
        const qsizetype found = all.indexOf(line, at);
        ASSERT_GE(found, 0) << n;
        EXPECT_EQ(all.count(line), 1) << n;
        // The next search starts where this line was found. A line printed before its predecessor
        // is then not found, and the ASSERT above ends the test.
        at = found;
    }

    // The keywords keep the editor's colour.
    const TEditorColors& colors = Settings.GetEditorProperties().Colors;
    // An attribute that takes the default foreground is drawn in the default attribute's colour,
    // so its own font colour must not be expected then.
    const TColor keyword =
        colors.KeyAttri.UseDefForeground ? *colors.DefaultAttri.Font.Color : *colors.KeyAttri.Font.Color;
    // The mask keeps the low 24 bits, and arg pads them to six hexadecimal digits: 0x000080
    // becomes "color: #000080".
    const QString colour = QString("color: #%1").arg(keyword.ToRgb() & 0xFFFFFF, 6, 16, QChar('0'));
    bool coloured = false;
    for (const TPreparedItem& item : prepared->Page(0).Items)
        if (item.Object->Name == "EDITOR_TEXT")
            coloured = item.Text.contains("<span style=\"" + colour) && item.Text.contains(">SELECT</span>");
    EXPECT_TRUE(coloured);
}

TEST_F(EditorTextReport, TheTextPrintsAsTypedAlsoWhereItLooksLikeAnExpression)
{
    TEditorTextReport report;
    report.SetDatabase(&Database);
    // The footer asks for its number with this same "[PAGE_NUMBER]" (see the layout in the next
    // test), so an SQL text holding it would change if it were evaluated.
    report.Text = "SELECT '[PAGE_NUMBER]', '[DATE]' FROM DUAL";
    const auto prepared = report.Prepare();
    QString text;
    // The prepared text is markup with a span around its tokens, so the tags are taken out before
    // the comparison.
    for (const TPreparedItem& item : prepared->Page(0).Items)
        if (item.Object->Name == "EDITOR_TEXT")
            text += QString(item.Text).remove(QRegularExpression("<[^>]*>"));
    EXPECT_TRUE(text.contains("'[PAGE_NUMBER]', '[DATE]'")) << text.toStdString();
}

TEST_F(EditorTextReport, WithoutADatabaseTheHeadShowsNoneAndLetterPaperIsTaken)
{
    TEditorTextReport report;
    report.SetCaption("Content of SQL editor");
    report.Letter = true;
    const auto prepared = report.Prepare();
    ASSERT_EQ(prepared->PageCount(), 1);
    // Letter paper is 215.9 mm wide; half a unit either way allows for rounding.
    EXPECT_NEAR(prepared->Page(0).Size.width(), 215.9 * TReport::PixelsPerMillimetre, 0.5);
    const QStringList texts = prepared->Page(0).Texts();
    EXPECT_TRUE(texts.contains("Content of SQL editor"));
    EXPECT_TRUE(texts.contains("Page 1"));
    EXPECT_TRUE(texts.contains("Database:"));
    // The fixture's database exists but was not handed to the report, so its alias must not get in
    // by another way.
    EXPECT_FALSE(texts.join(" ").contains("ORCL"));

    // The footer asks the report for its number; the caption's variable stands in its category.
    TReport layout = MakeEditorTextReport(true);
    QStringList footer;
    for (const TReportBand& band : layout.FirstPage(TReportPageKind::Report)->Bands)
        for (const TReportObject& object : band.Objects)
            if (band.Kind == TBandKind::PageFooter && object.Name == "Memo6")
                footer << object.Text;
    EXPECT_EQ(footer, QStringList({"Page [PAGE_NUMBER]"}));
    QStringList variables;
    for (const TReportVariable& variable : layout.Variables)
        variables << variable.Name + "=" + variable.Value;
    // The category is a variable itself, with a leading blank in its name and no value. The
    // caption's value in the bare layout is a quoted empty literal.
    EXPECT_EQ(variables, QStringList({" Vars=", "vSQLContentCapt=''"}));
}

TEST_F(EditorTextReport, APreviewOfAnEditorsTextTakesThePaperOfTheSettings)
{
    // Run() has no parameter for the paper, so the width measured below can come from this setting
    // alone.
    Settings.GetReportOptions().PaperSize = TPaperSize::Letter;
    double width = 0;
    QStringList texts;
    TDialogScript script;
    // Width and texts are copied out inside the handler, because the window that shows the report
    // is closed there.
    script.Expect<TfmReportPreview>([&](TDriver& preview) {
        const TPreparedReport& report = static_cast<TfmReportPreview&>(preview.Window()).Report();
        width = report.Page(0).Size.width();
        texts = report.Page(0).Texts();
        preview.Window().close();
    });
    TEditorTextReport::Run("SELECT 1 FROM DUAL", "Script", &Database, true);
    EXPECT_TRUE(script.IsDone());
    EXPECT_NEAR(width, 215.9 * TReport::PixelsPerMillimetre, 0.5);
    EXPECT_TRUE(texts.contains("Script")) << texts.join("\n").toStdString();
    {
        const TDialogScript none; // a blank text has nothing to preview
        TEditorTextReport::Run(" \r\n", "Script", &Database, true);
    }
}

TEST_F(EditorTextReport, TheHeadHasTheDayWrittenOutAndTheCaptionAsTyped)
{
    TEditorTextReport report;
    // The layout keeps the caption as a quoted literal, so quotes within it are the case that
    // could cut it short.
    report.SetCaption("Bob's 'final' query");
    report.SetDatabase(&Database);
    report.Text = "SELECT 1 FROM DUAL";
    const auto prepared = report.Prepare();
    ASSERT_EQ(prepared->PageCount(), 1);
    const QStringList texts = prepared->Page(0).Texts();
    EXPECT_TRUE(texts.contains("Bob's 'final' query")) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts.contains(QLocale().toString(QDate::currentDate(), "dd MMMM yyyy")))
        << texts.join("\n").toStdString();
    // The page keeps five millimetres free at its left and top edges.
    double left = 1e9, top = 1e9;
    // The smallest left and top edges of the items give the margin as it is on the paper; 1e9
    // gives way to the first item.
    for (const TPreparedItem& item : prepared->Page(0).Items) {
        left = std::min(left, item.Rect.left());
        top = std::min(top, item.Rect.top());
    }
    EXPECT_NEAR(left, 5 * TReport::PixelsPerMillimetre, 1);
    EXPECT_NEAR(top, 5 * TReport::PixelsPerMillimetre + 4, 1);
}

TEST_F(EditorTextReport, ABlankTextIsStillPrinted)
{
    TDialogScript script;
    // Printing, unlike the preview, goes ahead with a blank text, so the print dialog has to
    // appear. It is rejected, and nothing reaches a printer.
    script.Expect("QPrintDialog", [](TDriver& system) { dynamic_cast<QDialog&>(system.Window()).reject(); });
    TEditorTextReport::Run(" \r\n", "Script", &Database, false);
    EXPECT_TRUE(script.IsDone());
}

TEST_F(EditorTextReport, AnEditorWithoutCaptionPrintsItsTextAsContentOfSqlEditor)
{
    QWidget host;
    auto* frame = CreateFrame<TEditFrame>(&host);
    frame->SetDatabaseItem(&Database);
    frame->SetEditorText("SELECT 1 FROM DUAL");
    QStringList calls;
    // PrintEditorReport is a replaceable function. The replacement below refers to the local list
    // of calls, so the saved one is put back before the test ends.
    const auto saved = PrintEditorReport;
    PrintEditorReport = [&](const QString& text, const QString& caption, TOraDatabase* database, bool preview) {
        calls << Format("%s|%s|%s|%s", text, caption, database ? database->Alias.Get() : "",
                        preview ? "preview" : "print");
    };
    frame->smmEdit->ExecCommand(EditorCommand::Preview);
    frame->smmEdit->ExecCommand(EditorCommand::Print);
    PrintEditorReport = saved;
    EXPECT_EQ(calls, QStringList({"SELECT 1 FROM DUAL|Content of SQL editor|ORCL|preview",
                                  "SELECT 1 FROM DUAL|Content of SQL editor|ORCL|print"}));
}

} // namespace
} // namespace quillon
