/*
 * Shows an already prepared report in a window and handles its paging, zoom, search, printing and
 * export. An adapter hands the report's pages to the view as one column, and the same painting
 * code serves both the screen and the printer. The window's constructor builds the bar, gives the
 * view its pages, restores the zoom and ties the commands to their actions. A search leaves its
 * hit in two places: the window keeps it to continue from, and the page adapter keeps it to paint
 * the mark. The zoom is written to the registry at each change, below a key that the report itself
 * carries.
 */
#include "reports/preview/report_preview.h"

#include "controls/editors/file_dialogs.h"
#include "foundation/localized_text.h"
#include "reportengine/engine_language.h"
#include "reportengine/prepare.h"
#include "reports/preview/report_exports.h"

#include "foundation/escapes.h"
#include "foundation/storing.h"
#include "metadata/database/database.h"
#include "platform/registry.h"
#include "server/server.h"
#include "shell/forms/base_form.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace quillon {

TPreparedPages::TPreparedPages(std::unique_ptr<TPreparedReport> report) : m_report(std::move(report))
{
    // The first page's size stands for the whole report. Sizes count 96 units to the inch, so the
    // fallback of 794 by 1123 becomes about 210 by 297 mm. ExactMatch keeps Qt from replacing an
    // unusual size with a nearby standard one.
    const QSizeF size = m_report->PageCount() > 0 ? m_report->Page(0).Size : QSizeF(794, 1123);
    m_layout = QPageLayout(QPageSize(size * 25.4 / 96, QPageSize::Millimeter, {}, QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

void TPreparedPages::PaintPage(QPainter& painter, int page, TShown) const
{
    const TPreparedPage& prepared = m_report->Page(page);
    // The hit is checked against this page and its item count, so the initial {-1, -1} and a
    // failed search paint no mark.
    if (Marked.Page == page && Marked.Item >= 0 && Marked.Item < std::ssize(prepared.Items))
        painter.fillRect(prepared.Items[Marked.Item].Rect, QColor(255, 230, 0, 140));
    // Painted after the mark, so the found text lies on top of the colour instead of under it.
    prepared.Paint(painter);
}

TfmReportPreview::TfmReportPreview(std::unique_ptr<TPreparedReport> report) : m_pages(std::move(report))
{
    SetCaption(GetLocalizedText("sViewReportCaption", "Report Viewer")
               + (Report().Report().Name.isEmpty() ? QString() : " - [" + Report().Report().Name + "]"));
    SetDefaultSize(900, 700);
    // A window that shows a preview inside itself gives it its own topic.
    constexpr int ViewerHelpContext = 918010;
    SetHelpContext(this, ViewerHelpContext);
    Lay(this, Flush{bm});
    Lay(bm->Client(), Flush{Preview});
    edFind->setPlaceholderText(EngineTr("Find"));
    edFind->setMaximumWidth(200);
    bm->AddBar("PreviewBar", "Preview")
        ->Links()
        .Add({aPrint, aExport, NewGroup, aZoomIn, aZoomOut, aWholePage, aPageWidth, NewGroup, aFirstPage, aPriorPage,
              lbPage, aNextPage, aLastPage, NewGroup, edFind, aFind});
    // The view gets its pages before the zoom is restored, because Zoom works through the view and
    // reads the percentage back from it.
    Preview->SetReport(&m_pages);
    RestoreZoom();

    WhenExecuted(aFirstPage, [this] { Preview->SetActivePage(0); });
    // The new page number is not checked here; BaseActionsUpdate disables the command on the first
    // page, and the next-page command on the last.
    WhenExecuted(aPriorPage, [this] { Preview->SetActivePage(Preview->ActivePage() - 1); });
    WhenExecuted(aNextPage, [this] { Preview->SetActivePage(Preview->ActivePage() + 1); });
    WhenExecuted(aLastPage, [this] { Preview->SetActivePage(m_pages.PageCount() - 1); });
    // Integer steps of a quarter up and a fifth down: 100 goes to 125, then 156, and back to 124.
    // The limits of 10 and 500 are the ones RestoreZoom applies.
    WhenExecuted(aZoomIn, [this] { Zoom(0, std::min(Preview->ZoomPercent() * 5 / 4, 500)); });
    WhenExecuted(aZoomOut, [this] { Zoom(0, std::max(Preview->ZoomPercent() * 4 / 5, 10)); });
    WhenExecuted(aWholePage, [this] { Zoom(1); });
    WhenExecuted(aPageWidth, [this] { Zoom(2); });
    WhenExecuted(aFind, [this] {
        if (!FindNext())
            ShowInformationBox(EngineTr("The text \"%s\" is not found.", edFind->text()));
    });
    When(edFind, &QLineEdit::returnPressed, [this] { aFind->Execute(); });
    // A changed text forgets the last hit, so the next search does not continue from where the old
    // text was found. The mark on the page stays until that search runs.
    When(edFind, &QLineEdit::textChanged, [this] { m_found = {-1, -1}; });
    WhenExecuted(aPrint, [this] { Print(); });
    WhenExecuted(aExport, [this] {
        if (const auto fileName = PromptSaveFile(this, {.Title = EngineTr("Export"),
                                                        .Filter = ReportExportFilter(),
                                                        .DefaultExtension = "pdf",
                                                        .FileName = Report().Report().Name}))
            ExportPreparedReport(Report(), *fileName);
    });
}

QString ReportEngineSettingsKey(const QString& storageKey, const QString& section)
{
    // An empty storage key gives an empty result, which the preview takes as a sign to neither
    // load nor save its zoom.
    return storageKey.isEmpty() ? QString() : TRegistryKey(storageKey).SubKey(section).SubKey("Fast Reports").Path();
}

QString ReportViewerSettingsKey(const TOraDatabase* database)
{
    const QString kind = Server().GetFormStorageSectionName(CollectionKind::ReportViewer);
    return ReportEngineSettingsKey(Server().GetDBFormsRegistryKey(),
                                   database ? EncodeRegistryKeyName(database->Alias) + '\\' + kind : QString());
}

void TfmReportPreview::RestoreZoom()
{
    TReportPreviewSettings settings;
    // Errors are swallowed because a failing read of the settings should not keep the report from
    // being shown.
    if (const QString key = Report().Report().SettingsKey; !key.isEmpty())
        IgnoringErrors([&] { LoadFromRegistry(settings, TRegistryKey(key).SubKey("Preview")); });
    // Stored values are forced into range, so a mode of 5 becomes 2 and a zoom of 700 becomes 500.
    // The percentage counts only in mode 0. Zoom also saves, so the corrected values are written
    // back at once.
    Zoom(std::clamp(*settings.ZoomMode, 0, 2), std::clamp(*settings.Zoom, 10, 500));
}

void TfmReportPreview::Zoom(int mode, int percent)
{
    // Only mode 0 uses the percentage. The other modes fit one page across, and mode 1 also one
    // page down; the 0 leaves the height out of the fit.
    if (mode == 0)
        Preview->SetZoomPercent(percent);
    else
        Preview->FitPages(1, mode == 1 ? 1 : 0);
    TReportPreviewSettings settings;
    settings.ZoomMode = mode;
    // Stores the percentage the view ended up with, not the argument, which is just the default of
    // 100 when a page is fitted.
    settings.Zoom = Preview->ZoomPercent();
    if (const QString key = Report().Report().SettingsKey; !key.isEmpty())
        IgnoringErrors([&] { SaveToRegistry(settings, TRegistryKey(key).SubKey("Preview")); });
}

void TfmReportPreview::Print()
{
    QPrinter printer;
    // The dialog offers the report's paper, which the user may change.
    if (Report().PageCount() > 0)
        printer.setPageLayout(Report().Page(0).PaperLayout());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer);
}

bool TfmReportPreview::FindNext()
{
    // The previous hit is handed in as the place to continue from, and the new one replaces it
    // even when nothing was found.
    m_found = Report().Find(edFind->text(), m_found);
    m_pages.Marked = m_found;
    // The repaint comes before the test for a miss, so a failed search also takes the old mark off
    // the screen. It is also needed when the next hit is on the page already shown.
    Preview->viewport()->update();
    if (m_found.Page < 0)
        return false;
    Preview->SetActivePage(m_found.Page);
    return true;
}

void TfmReportPreview::PrintOn(QPrinter& printer) const
{
    // Places the painter's origin at the corner of the paper. Otherwise the printer's margins
    // would shift the contents of the pages.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw EError(EngineTr("The printer cannot be started."));
    // Page units are 1/96 inch, so a printer of 600 dots per inch gets a scale of 6.25.
    const double scale = printer.resolution() / 96.0;
    for (int page = 0; page < m_pages.PageCount(); ++page) {
        if (page > 0)
            printer.newPage();
        // Each page starts from the unscaled state. Without save and restore the factors would
        // multiply, and 6.25 would be about 39 on the second page.
        painter.save();
        painter.scale(scale, scale);
        m_pages.PaintPage(painter, page, {});
        painter.restore();
    }
}

void TfmReportPreview::BaseActionsUpdate()
{
    // Pages count from 0 here and from 1 in the label. With three pages and page 2 active, 2 + 1 <
    // 3 is false, so the next and last commands are off.
    const int page = Preview->ActivePage(), count = m_pages.PageCount();
    aFirstPage->setEnabled(page > 0);
    aPriorPage->setEnabled(page > 0);
    aNextPage->setEnabled(page + 1 < count);
    aLastPage->setEnabled(page + 1 < count);
    aFind->setEnabled(!edFind->text().isEmpty());
    aPrint->setEnabled(count > 0);
    lbPage->setText(EngineTr("Page %d of %d", page + 1, count));
}

} // namespace quillon
