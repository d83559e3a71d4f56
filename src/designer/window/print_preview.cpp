#include "designer/window/print_preview.h"

#include "designer/engine/model.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QPainter>

#include <climits>

namespace quillon {

bool TDesignerPreviewSheets::Prepare()
{
    return Job.Prepare(Page->PrintOptions(), false);
}

bool TDesignerPreviewSheets::SkipEmpty() const
{
    return Page->PrintOptions().SkipEmptyPages;
}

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
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
}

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
    const TvDBDPrintOptions& options = Page->PrintOptions();
    if (n != 0)
        Job.Print(n, n);
    else if (options.PrintAllPages)
        Job.Print(1, INT_MAX);
    else
        Job.Print(options.PageFrom, options.PageTo);
}

TfPrintPreview::TfPrintPreview(TvDBDCustomModelPage* page, TvDBDPrintJob& job) : Sheets(page, job)
{
    SetCaption(GetLocalizedText("sPrintPreview", "Print Preview"));
    SetDefaultSize(900, 700);
    sbPage->setWidget(pbPage);
    sbPage->setAlignment(Qt::AlignCenter);
    sbPage->setBackgroundRole(QPalette::Dark);
    Lay(this, Column{Row{buFirst, buPrior, laPage, buNext, Stretch{}, buPrintPage, buPrint, buClose}, Grow{sbPage}});
    WhenClicked(buFirst, [this] { ShowPage(Sheets.NextPage(0)); });
    WhenClicked(buPrior, [this] { ShowPage(Sheets.PrevPage(Current)); });
    WhenClicked(buNext, [this] { ShowPage(Sheets.NextPage(Current)); });
    WhenClicked(buPrint, [this] { Sheets.PrintPage(0); });
    WhenClicked(buPrintPage, [this] { Sheets.PrintPage(Current); });
    Sheets.Prepare();
    ShowPage(Sheets.NextPage(0));
}

void TfPrintPreview::ShowPage(int n)
{
    Current = n;
    const QRect bounds = Sheets.Picture.boundingRect();
    const QSize size = Sheets.PageSize().isEmpty() ? bounds.size() : Sheets.PageSize();
    QPixmap pixmap(size.expandedTo({1, 1}));
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        Sheets.Picture.play(&painter);
        painter.setPen(Qt::gray);
        painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    }
    pbPage->setPixmap(pixmap);
    pbPage->resize(pixmap.size());
    laPage->setText(FormatLocalizedText("sPageOfPages", "Page %d of %d", n, Sheets.PageCount()));
    buPrior->setEnabled(n > 1);
    buFirst->setEnabled(n > 1);
    buNext->setEnabled(n < Sheets.PageCount());
}

ModalResult ShowDesignerPrintPreview(TvDBDCustomModelPage* page)
{
    TvDBDPrintJob job(page, true, true);
    job.Prepare(page->PrintOptions(), false);
    if (job.SheetsAcross == 0) {
        ShowPlainMessage(GetLocalizedText("sNothingToPrint", "There are no objects to print!"));
        return ModalResult::Cancel;
    }
    return CreateForm<TfPrintPreview>(page, job)->ShowModal();
}

} // namespace quillon
