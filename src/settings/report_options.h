#pragma once

// What the printing of grids remembers.

#include "foundation/font.h"

namespace quillon {

struct TPrintCardsOptions : TSettingsGroup {
    Option<bool> AutoWidth{this, "AutoWidth", false};
    Option<bool> Borders{this, "Borders", true};
    Option<int> InterCardsSpace{this, "InterCardsSpace", 4};
};

struct TPrintDetailsOptions : TSettingsGroup {
    Option<bool> StartFromFocusedView{this, "StartFromFocusedView", false};
    Option<bool> OnlyFocusedView{this, "OnlyFocusedView", false};
};

struct TPrintExpandingOptions : TSettingsGroup {
    Option<bool> ExpandGroupRows{this, "ExpandGroupRows", false};
    Option<bool> ExpandMasterRows{this, "ExpandMasterRows", false};
    Option<bool> ExpandCards{this, "ExpandCards", false};
};

struct TPrintFormattingOptions : TSettingsGroup {
    Option<bool> SuppressBackgroundColors{this, "SuppressBackgroundColors", false};
    Option<TColor> GridLineColor{this, "GridLineColor", clGray};
    SubGroup<TFont> Font{this, "Font"};
};

struct TPrintLevelsOptions : TSettingsGroup {
    Option<bool> Unwrap{this, "Unwrap", false};
    Option<bool> SkipEmptyViews{this, "SkipEmptyViews", true};
};

struct TPrintOnEveryPageOptions : TSettingsGroup {
    Option<bool> Caption{this, "Caption", true};
    Option<bool> Headers{this, "Headers", true};
    Option<bool> Footers{this, "Footers", true};
    Option<bool> FilterBar{this, "FilterBar", true};
};

struct TPrintPaginationOptions : TSettingsGroup {
    /// Do not cut through these at the edge of a page.
    Option<bool> Rows{this, "Rows", true};
    Option<bool> Columns{this, "Columns", true};
    Option<bool> TopLevelGroup{this, "TopLevelGroup", false};
};

struct TPrintPreviewOptions : TSettingsGroup {
    Option<bool> AutoHeight{this, "AutoHeight", false};
    Option<int> MaxLineCount{this, "MaxLineCount", 0};
};

struct TPrintRefinementsOptions : TSettingsGroup {
    Option<bool> DisplayGraphicsAsText{this, "DisplayGraphicsAsText", false};
    Option<bool> FlatCheckMarks{this, "FlatCheckMarks", true};
};

struct TPrintSelectionOptions : TSettingsGroup {
    /// Print the selected rows only.
    Option<bool> ProcessSelection{this, "ProcessSelection", false};
};

struct TPrintSizeOptions : TSettingsGroup {
    Option<bool> AutoWidth{this, "AutoWidth", false};
};

struct TPrintViewOptions : TSettingsGroup {
    Option<bool> Caption{this, "Caption", true};
    Option<bool> Headers{this, "Headers", true};
    Option<bool> Footers{this, "Footers", true};
    Option<bool> GroupFooters{this, "GroupFooters", true};
    Option<bool> FilterBar{this, "FilterBar", true};
};

/// The texts at the top or the bottom of each page.
struct TPrintPageBand : TSettingsGroup {
    Option<QString> LeftTitle{this, "LeftTitle"};
    Option<QString> CenterTitle{this, "CenterTitle"};
    Option<QString> RightTitle{this, "RightTitle"};
    SubGroup<TFont> Font{this, "Font"};
};

/// Lengths are in millimetres.
struct TPrintPageOptions : TSettingsGroup {
    /// The key of a QPageSize; empty for the PaperSize of the report options.
    Option<QString> PaperName{this, "PaperName"};
    Option<bool> Landscape{this, "Landscape", false};
    Option<double> MarginLeft{this, "MarginLeft", 12.7};
    Option<double> MarginTop{this, "MarginTop", 12.7};
    Option<double> MarginRight{this, "MarginRight", 12.7};
    Option<double> MarginBottom{this, "MarginBottom", 12.7};
    Option<double> HeaderHeight{this, "HeaderHeight", 6.35};
    Option<double> FooterHeight{this, "FooterHeight", 6.35};
    Option<bool> ShrinkToPageWidth{this, "ShrinkToPageWidth", false};
    Option<int> ScaleFactor{this, "ScaleFactor", 100};
    Option<TColor> Background{this, "Background", clNone};
    /// The patterns of the printed date and time; empty for the regional short forms.
    Option<QString> DateFormat{this, "DateFormat"};
    Option<QString> TimeFormat{this, "TimeFormat"};
    SubGroup<TPrintPageBand> PageHeader{this, "PageHeader"};
    SubGroup<TPrintPageBand> PageFooter{this, "PageFooter"};
};

QUILLON_ENUM(TPrintTitleMode, tmNone, tmOnFirstPage, tmOnEveryTopPage);
QUILLON_ENUM(TPrintTitleAlignment, taLeft, taCenterX, taRight);

struct TPrintTitleOptions : TSettingsGroup {
    Option<QString> Text{this, "Text"};
    Option<TPrintTitleMode> Mode{this, "Mode", TPrintTitleMode::tmOnEveryTopPage};
    Option<TPrintTitleAlignment> TextAlignX{this, "TextAlignX", TPrintTitleAlignment::taCenterX};
    SubGroup<TFont> Font{this, "Font", TFont::Defaults({}, 14, {TFontStyle::fsBold}, clBlack)};
};

QUILLON_ENUM(TdxPageNumberFormat, pnfNumeral, pnfChars, pnfUpperChars, pnfRoman, pnfUpperRoman);
QUILLON_ENUM(TPrintDataOption, pdoCards, pdoDetails, pdoExpanding, pdoFormatting, pdoLevels, pdoOnEveryPage,
             pdoPagination, pdoPreview, pdoRefinements, pdoSelection, pdoSize, pdoView, pdoPageNumberFormat,
             pdoPrinterPage, pdoReportTitle);
using TPrintDataOptions = EnumSet<TPrintDataOption>;

enum class TPaperSize { A4, Letter };

struct TBaseReportOptions : TSettingsGroup {
    Option<TPaperSize> PaperSize{this, "PaperSize", TPaperSize::A4};
    SubGroup<TPrintCardsOptions> PrintDataOptCards{this, "PrintDataOptCards"};
    SubGroup<TPrintDetailsOptions> PrintDataOptDetails{this, "PrintDataOptDetails"};
    SubGroup<TPrintExpandingOptions> PrintDataOptExpanding{this, "PrintDataOptExpanding"};
    SubGroup<TPrintFormattingOptions> PrintDataOptFormatting{this, "PrintDataOptFormatting"};
    SubGroup<TPrintLevelsOptions> PrintDataOptLevels{this, "PrintDataOptLevels"};
    SubGroup<TPrintOnEveryPageOptions> PrintDataOptOnEveryPage{this, "PrintDataOptOnEveryPage"};
    SubGroup<TPrintPaginationOptions> PrintDataOptPagination{this, "PrintDataOptPagination"};
    SubGroup<TPrintPreviewOptions> PrintDataOptPreview{this, "PrintDataOptPreview"};
    SubGroup<TPrintRefinementsOptions> PrintDataOptRefinements{this, "PrintDataOptRefinements"};
    SubGroup<TPrintSelectionOptions> PrintDataOptSelection{this, "PrintDataOptSelection"};
    SubGroup<TPrintSizeOptions> PrintDataOptSize{this, "PrintDataOptSize"};
    SubGroup<TPrintViewOptions> PrintDataOptView{this, "PrintDataOptView"};
    Option<TdxPageNumberFormat> PrintDataPageNumberFormat{this, "PrintDataPageNumberFormat",
                                                          TdxPageNumberFormat::pnfNumeral};
    SubGroup<TPrintPageOptions> PrintDataPrinterPage{this, "PrintDataPrinterPage"};
    SubGroup<TPrintTitleOptions> PrintDataReportTitle{this, "PrintDataReportTitle"};
    Option<TPrintDataOptions> DontSavePrintDataOpts{this, "DontSavePrintDataOpts"};

    /// The print settings that are stored and restored.
    TPrintDataOptions GetSavePrintDataOpts() const { return TPrintDataOptions::All() - *DontSavePrintDataOpts; }
    void SetSavePrintDataOpts(TPrintDataOptions saved) { DontSavePrintDataOpts = TPrintDataOptions::All() - saved; }

    /// The print settings are the user's work and stay.
    void Init() override
    {
        PaperSize.Reset();
        DontSavePrintDataOpts.Reset();
    }
};

} // namespace quillon
