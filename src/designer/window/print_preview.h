#pragma once

#include "designer/engine/printing.h"
#include "querybuilder/print/print_preview.h"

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

/// The print preview of a designer page: the shared preview over the page's print job. Its print options are a
/// copy of the page's, written back to the page when the dialog is closed with OK, so that the layout follows them.
class TfPrintPreview : public TfmBasePrintPreview {
public:
    TfPrintPreview(TvDBDCustomModelPage* page, TvDBDPrintJob& job);

    void UpdatePageControls() override;

    TDesignerPreviewSheets Sheets;

protected:
    QString GetFormIdent() const override { return "fPrintPreview"; }
    int GetPageCount() const override { return Sheets.PageCount(); }
    QSize GetPageSize() const override { return Sheets.PageSize(); }
    int GetNextPage(int page) override;
    int GetPrevPage(int page) override;
    void RenderPage(int page) override;
    void PrintPage(int page) override { Sheets.PrintPage(page); }
    TPrintOptions& GetPrintOptions() override;

private:
    TPrintOptions m_ownOptions;
    bool m_optionsLent = false;
};

/// Shows the preview of the page modally; an empty page gives "There are no objects to print!" and no preview.
ModalResult ShowDesignerPrintPreview(TvDBDCustomModelPage* page);

} // namespace quillon
