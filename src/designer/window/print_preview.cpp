/*
 * Leafs through the sheets of a designer page's print job in a preview window.
 * TDesignerPreviewSheets turns a sheet number into a place in the job's grid and draws it into
 * Picture; TfPrintPreview passes the shared preview's requests to it and copies that picture to
 * m_picture. The job must be laid out before sheets are counted or drawn, and again after the
 * print options change.
 */
#include "designer/window/print_preview.h"

#include "designer/engine/model.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QPainter>

#include <utility>

namespace quillon {

bool TDesignerPreviewSheets::Prepare()
{
    return Job.Prepare(Page->PrintOptions(), false);
}

bool TDesignerPreviewSheets::SkipEmpty() const
{
    return Page->PrintOptions().SkipEmptyPages;
}

// Sheets are numbered along a row first, then down: with 3 across and 2 down, sheet 5 is column 1,
// row 1, both counted from 0. The range test comes before the division, so a job without sheets
// never divides by zero.
void TDesignerPreviewSheets::RenderPage(int n)
{
    const int across = Job.SheetsAcross;
    BadPage = across == 0 || Job.SheetsDown == 0 || n < 1 || n > PageCount();
    Picture = QPicture();
    if (!BadPage) {
        HasContent = Job.RenderSheet((n - 1) % across, (n - 1) / across, Picture);
        return;
    }
    HasContent = false;
    const QRect sheet(QPoint(0, 0), PageSize().isEmpty() ? QSize(400, 300) : PageSize());
    QPainter painter(&Picture);
    painter.fillRect(sheet, QColor(Qt::white));
    QFont font("Arial");
    font.setPointSize(16);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(sheet, Qt::AlignCenter, Format("#%d is bad page number", n));
    painter.setBrush(Qt::NoBrush);
    // One pixel is taken off because a one-pixel outline reaches beyond the rectangle's width: on
    // a 400 by 300 sheet the right line falls on pixel 399, the last one filled.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
}

// Looking for a sheet overwrites Picture and HasContent, so the answer is drawn again at the end.
// When empty sheets are skipped and sheet 3 of 4 is empty, going on from 2 gives 4; if 4 is empty
// too, the result stays 2 and sheet 2 is drawn again.
int TDesignerPreviewSheets::NextPage(int n)
{
    int result = n;
    if (n < PageCount()) {
        int drawn = n + 1;
        RenderPage(drawn);
        while (drawn < PageCount() && SkipEmpty() && !HasContent)
            RenderPage(++drawn);
        if (!SkipEmpty() || HasContent)
            result = drawn;
    }
    RenderPage(result);
    return result;
}

int TDesignerPreviewSheets::PrevPage(int n)
{
    int result = n;
    if (n > 1) {
        int drawn = n - 1;
        RenderPage(drawn);
        while (drawn > 1 && SkipEmpty() && !HasContent)
            RenderPage(--drawn);
        if (!SkipEmpty() || HasContent)
            result = drawn;
    }
    RenderPage(result);
    return result;
}

void TDesignerPreviewSheets::PrintPage(int n)
{
    // The range is the job's, read from the page's options when it was laid out: a range without an end goes to
    // the last sheet, as when the page is printed from the window.
    if (n != 0)
        Job.Print(n, n);
    else
        Job.Print(Job.FirstPage, Job.LastPage);
}

TfPrintPreview::TfPrintPreview(TvDBDCustomModelPage* page, TvDBDPrintJob& job) : Sheets(page, job) {}

void TfPrintPreview::UpdatePageControls()
{
    // The options dialog has returned with OK: the page takes what was set there.
    if (std::exchange(m_optionsLent, false))
        Sheets.Page->PrintOptions() = m_ownOptions;
    // The layout reads the page's options, so it must follow the write-back above and come before
    // the base class updates its controls.
    Sheets.Prepare();
    TfmBasePrintPreview::UpdatePageControls();
}

int TfPrintPreview::GetNextPage(int page)
{
    const int result = Sheets.NextPage(page);
    m_picture = Sheets.Picture;
    return result;
}

int TfPrintPreview::GetPrevPage(int page)
{
    const int result = Sheets.PrevPage(page);
    m_picture = Sheets.Picture;
    return result;
}

void TfPrintPreview::RenderPage(int page)
{
    Sheets.RenderPage(page);
    m_picture = Sheets.Picture;
}

// Each call takes a fresh copy from the page and marks it as lent; UpdatePageControls writes it
// back once and clears the mark.
TPrintOptions& TfPrintPreview::GetPrintOptions()
{
    m_ownOptions = Sheets.Page->PrintOptions();
    m_optionsLent = true;
    return m_ownOptions;
}

ModalResult ShowDesignerPrintPreview(TvDBDCustomModelPage* page)
{
    // The preview keeps a reference to this job, so the job is declared first and destroyed last.
    TvDBDPrintJob job(page, true, true);
    job.Prepare(page->PrintOptions(), false);
    if (job.SheetsAcross == 0) {
        ShowPlainMessage(GetLocalizedText("sNothingToPrint", "There are no objects to print!"));
        return ModalResult::Cancel;
    }
    const auto preview = CreateForm<TfPrintPreview>(page, job);
    preview->UpdatePageControls();
    return preview->ShowModal();
}

} // namespace quillon
