#include "designer/window/designer_window.h"

#include "designer/engine/printing.h"
#include "designer/model/designer_options.h"

namespace quillon {
bool TfmVDBD::PrintCurrentPage()
{
    TvDBDCustomModelPage* page = dm.CurrentPage();
    if (!page || !ExecutePrintOptionsDialog(page->PrintOptions(), true, true, false, TDiagramPrinter::Printer()))
        return false;
    TDiagramPrinter::PrinterChanged();
    PrintPage(page);
    return true;
}

bool TfmVDBD::PrintAll()
{
    // Each page prints with its own layout, so the dialog asks for the printer alone.
    if (dm.PageCount() == 0
        || !ExecutePrintOptionsDialog(dm.PrintOptions(), true, false, true, TDiagramPrinter::Printer()))
        return false;
    TDiagramPrinter::PrinterChanged();
    PrintAllPages(&dm);
    return true;
}

bool TfmVDBD::PrintSetup()
{
    TvDBDCustomModelPage* page = dm.CurrentPage();
    if (!page || !ExecutePrintOptionsDialog(page->PrintOptions(), false, true, false, TDiagramPrinter::Printer()))
        return false;
    TDiagramPrinter::PrinterChanged();
    // New pages start from what was set last.
    dm.PrintOptions() = page->PrintOptions();
    return true;
}

} // namespace quillon
