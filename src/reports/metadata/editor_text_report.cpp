/*
 * Lays the text of a SQL editor out as a printable document and hands it to the preview window.
 * Run fills a report object from its arguments and the program's settings, and Prepare builds the
 * definition, answers its variables and puts the coloured text into the one rich text object.
 * Caption, database, text, colours and paper must be set before Prepare, which reads them while it
 * runs. Page numbers come last: the engine prints a mark, and TMetadataReports::NumberPages
 * replaces it once the pages exist.
 */
#include "reports/metadata/editor_text_report.h"

#include "controls/forms/base_form.h"
#include "metadata/database/database.h"
#include "reportengine/prepare.h"
#include "reports/metadata/metadata_report.h"
#include "reports/preview/report_preview.h"
#include "settings/app_settings.h"
#include "sqleditor/syntax/highlighted_html.h"

#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>

namespace quillon {
namespace {

TReportObject Label(const QString& name, QRectF rect, const QString& text, int height = 11, bool bold = false)
{
    TReportObject label{.Name = name, .Rect = rect, .Text = text};
    label.Font = {.Name = "Tahoma", .Height = height, .Bold = bold};
    return label;
}

// The rectangle has no height, so the thickness comes from the frame width alone.
TReportObject HorizontalLine(const QString& name, double top, double width)
{
    return {.Kind = TObjectKind::Line, .Name = name, .Rect = QRectF(0, top, width, 0), .FrameWidth = 2};
}

/// The caption bar's variable, in the category that a name with a leading blank and no value opens.
std::vector<TReportVariable> CaptionVariables(const QString& expression)
{
    // The second value is an expression, not plain text, so a caption must arrive as a quoted
    // literal: Bob's query has to come in as 'Bob''s query'.
    return {{" Vars", QString()}, {"vSQLContentCapt", expression}};
}

} // namespace

TReport MakeEditorTextReport(bool letter)
{
    TReport report;
    report.Name = letter ? "frxEditorLetter" : "frxEditorA4";
    report.DoublePass = false;
    // An empty literal holds the caption's place until Prepare replaces the variables.
    report.Variables = CaptionVariables("''");
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.PaperWidth = letter ? 215.9 : 210;
    page.PaperHeight = letter ? 279.4 : 297;
    page.PaperSize = letter ? 1 : 9;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 5;
    // Taken after the paper size and margins are set, as the bands below are laid out from this
    // width.
    const double width = page.PrintArea().width();
    const double half = width / 2;

    TReportBand header{.Kind = TBandKind::PageHeader, .Name = "PageHeader1", .Height = 32};
    header.Objects = {Label("Memo1", QRectF(0, 4, 80, 18), "Date / Time:"),
                      Label("Memo2", QRectF(80, 4, half - 80, 18), "[DATE_TIME]", 11, true),
                      Label("Memo3", QRectF(half, 4, 70, 18), "Database:"),
                      Label("Memo4", QRectF(half + 70, 4, half - 70, 18), "[DATABASE_NAME]", 11, true),
                      HorizontalLine("Line1", 26, width)};
    TReportObject caption{.Name = "Memo5", .Rect = QRectF(0, 0, width, 20), .Text = "[vSQLContentCapt]"};
    caption.Font = {.Name = "Arial", .Height = 13, .Bold = true, .Color = Qt::white};
    caption.Fill = Qt::gray;
    caption.HAlign = THorzAlign::Center;
    caption.VAlign = TVertAlign::Center;
    TReportBand bar{.Kind = TBandKind::Header, .Name = "Header1", .Height = 20, .Objects = {caption}};
    // The object starts without text; Prepare supplies it under the name EDITOR_TEXT, so both
    // places must use the same name. Expressions are off because SQL may contain brackets, as in
    // '[0-9]', which must print as typed.
    TReportObject text{.Kind = TObjectKind::RichText,
                       .Name = "EDITOR_TEXT",
                       .Rect = QRectF(2, 1, width - 4, 20),
                       .AllowExpressions = false,
                       .Stretch = TStretchMode::ActualHeight};
    // The band has no data set, so the row count of 1 makes it print once. Stretching lets it grow
    // with the text, and splitting lets it run on over the next page.
    TReportBand data{.Kind = TBandKind::MasterData,
                     .Name = "MasterData1",
                     .Height = 22,
                     .RowCount = 1,
                     .Stretched = true,
                     .AllowSplit = true,
                     .Objects = {text}};
    TReportObject number{.Name = "Memo6", .Rect = QRectF(0, 8, width, 20), .Text = "Page [PAGE_NUMBER]"};
    number.Font = {.Name = "Arial", .Height = 13, .Italic = true};
    number.HAlign = THorzAlign::Right;
    TReportBand footer{.Kind = TBandKind::PageFooter, .Name = "PageFooter1", .Height = 40};
    footer.Objects = {HorizontalLine("Line2", 2, width), number};
    page.Bands = {header, bar, data, footer};
    return report;
}

void TEditorTextReport::SetCaption(const QString& caption)
{
    m_caption = caption;
}

// Copies the alias and charset at once and keeps no pointer, so Prepare does not need the
// database. Null gives an empty alias and the default charset.
void TEditorTextReport::SetDatabase(TOraDatabase* database)
{
    m_alias = database ? database->Alias.Get() : QString();
    m_charset = database ? database->GetFontCharsetCode() : TReportFont::DefaultCharset;
}

std::unique_ptr<TPreparedReport> TEditorTextReport::Prepare()
{
    auto report = std::make_shared<TReport>(MakeEditorTextReport(Letter));
    ApplyFontCharset(*report, m_charset);
    report->SettingsKey = SettingsKey;
    // A string of the report's language: between apostrophes, each one inside doubled.
    report->Variables = CaptionVariables("'" + QString(m_caption).replace("'", "''") + "'");
    // The print callback below holds this string by reference, so it must live until PrepareReport
    // has returned.
    const QString rich = HighlightedRichText(Text, Colors);
    TReportData data;
    data.GetValue = [this](const QString& name) -> std::optional<TValue> {
        if (name == "DATE_TIME")
            return TValue(QLocale().toString(QDate::currentDate(), "dd MMMM yyyy"));
        if (name == "DATABASE_NAME")
            return TValue(m_alias);
        if (name == "PAGE_NUMBER")
            return TValue(QString(TMetadataReports::PageNumberMark));
        return std::nullopt;
    };
    // The text is exported once for the document; a page break cuts it between its lines.
    data.BeforePrint = [&rich](const TReportObject& object, QString& text) {
        if (object.Kind == TObjectKind::RichText && object.Name == "EDITOR_TEXT")
            text = rich;
    };
    auto pages = PrepareReport(report, data);
    TMetadataReports::NumberPages(*pages);
    return pages;
}

void TEditorTextReport::Run(const QString& text, const QString& caption, TOraDatabase* database, bool preview)
{
    // A blank text stops a preview only; with preview off, the print dialog still opens for it.
    if (preview && text.trimmed().isEmpty())
        return;
    TEditorTextReport report;
    report.SetCaption(caption);
    report.SetDatabase(database);
    report.Text = text;
    report.SettingsKey = ReportViewerSettingsKey(database);
    report.Colors = GetOraAppSettings().GetEditorProperties().Colors;
    report.Letter = GetOraAppSettings().GetReportOptions().PaperSize == TPaperSize::Letter;
    // The window is created for printing too, though not shown: it owns the pages, does the
    // printing and is the dialog's parent.
    auto window = CreateForm<TfmReportPreview>(report.Prepare());
    if (preview) {
        window->ShowModal();
        return;
    }
    QPrinter printer;
    if (QPrintDialog(&printer, window.get()).exec() == QDialog::Accepted)
        window->PrintOn(printer);
}

} // namespace quillon
