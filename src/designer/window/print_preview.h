#pragma once

#include "designer/engine/printing.h"
#include "shell/dialogs/dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace quillon {

/// The sheets of one page's print job as the preview leafs through them, numbered from 1. No widgets.
class TDesignerPreviewSheets {
public:
    TDesignerPreviewSheets(TvDBDCustomModelPage* page, TvDBDPrintJob& job) : Page(page), Job(job) {}

    /// Lays the job out again with the page's print options; false when there is nothing to print.
    bool Prepare();
    int PageCount() const { return Job.SheetsAcross * Job.SheetsDown; }
    QSize PageSize() const { return Job.SheetSize(); }
    /// Draws sheet N into Picture; a sheet outside the job is drawn as a bad page.
    void RenderPage(int n);
    /// The following (preceding) sheet, passing over empty ones when the options skip them; N when there is none.
    /// The answer is drawn last.
    int NextPage(int n);
    int PrevPage(int n);
    /// N = 0 prints the range of the options.
    void PrintPage(int n);

    TvDBDCustomModelPage* const Page;
    TvDBDPrintJob& Job;
    QPicture Picture;
    bool HasContent = false;
    bool BadPage = false;

private:
    bool SkipEmpty() const;
};

/// The print preview of a designer page.
class TfPrintPreview : public TfmDialog {
public:
    TfPrintPreview(TvDBDCustomModelPage* page, TvDBDPrintJob& job);

    TDesignerPreviewSheets Sheets;
    int Current = 1;

    CONTROL(QScrollArea, sbPage);
    CONTROL(QLabel, pbPage);
    CONTROL(QLabel, laPage);
    CONTROL(QPushButton, buFirst, "&First");
    CONTROL(QPushButton, buPrior, "&Previous");
    CONTROL(QPushButton, buNext, "&Next");
    CONTROL(QPushButton, buPrint, "P&rint All");
    CONTROL(QPushButton, buPrintPage, "Print &Page");
    CONTROL(QPushButton, buClose, "&Close", with::Result(ModalResult::Cancel));

    void ShowPage(int n);

protected:
    QString GetPlacementSection() const override { return "VDBDPrintPreview"; }
};

/// Shows the preview of the page modally; an empty page gives "There are no objects to print!" and no preview.
ModalResult ShowDesignerPrintPreview(TvDBDCustomModelPage* page);

} // namespace quillon
