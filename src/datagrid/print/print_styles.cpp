/*
 * Offers four ready-made looks as a table of names, captions and plain functions, which
 * PrintStyles() hands out as a view. Picking a look means calling its Apply on the options to be
 * changed. Looks add up: Compact followed by Wide gives landscape pages that keep the 7 point size
 * and the 6.35 margins.
 */
#include "datagrid/print/print_styles.h"

namespace quillon {
namespace {

void SetMargins(TPrintPageOptions& page, double margin, double band)
{
    page.MarginLeft = margin;
    page.MarginTop = margin;
    page.MarginRight = margin;
    page.MarginBottom = margin;
    page.HeaderHeight = band;
    page.FooterHeight = band;
}

// Writes every setting that the other styles touch, which is what makes it undo them. A setting
// added to another style has to be set back here too.
void Standard(TBaseReportOptions& options)
{
    TPrintPageOptions& page = options.PrintDataPrinterPage;
    SetMargins(page, 12.7, 6.35);
    page.Landscape = false;
    page.ShrinkToPageWidth = false;
    page.ScaleFactor = 100;
    page.Background = clNone;
    TPrintFormattingOptions& formatting = options.PrintDataOptFormatting;
    formatting.SuppressBackgroundColors = false;
    formatting.GridLineColor = clGray;
    formatting.Font.Size.Reset();
}

void Compact(TBaseReportOptions& options)
{
    TPrintPageOptions& page = options.PrintDataPrinterPage;
    SetMargins(page, 6.35, 5);
    page.ShrinkToPageWidth = true;
    page.ScaleFactor = 100;
    options.PrintDataOptFormatting.Font.Size = 7;
}

void Wide(TBaseReportOptions& options)
{
    TPrintPageOptions& page = options.PrintDataPrinterPage;
    page.Landscape = true;
    page.ShrinkToPageWidth = true;
}

void InkSaving(TBaseReportOptions& options)
{
    options.PrintDataPrinterPage.Background = clNone;
    TPrintFormattingOptions& formatting = options.PrintDataOptFormatting;
    formatting.SuppressBackgroundColors = true;
    formatting.GridLineColor = clSilver;
}

// Has static storage, so the span given out stays valid for as long as the program runs.
constexpr TPrintStyle Styles[] = {
    {"aStyleStandard", "Standard", Standard},
    {"aStyleCompact", "Compact", Compact},
    {"aStyleWide", "Wide (landscape)", Wide},
    {"aStyleInkSaving", "Ink saving", InkSaving},
};

} // namespace

std::span<const TPrintStyle> PrintStyles()
{
    return Styles;
}

} // namespace quillon
