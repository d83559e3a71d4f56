#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/panels/status_bar.h"
#include "datagrid/print/page_preview.h"
#include "datagrid/print/print_options.h"

#include <QMenu>

class QPrinter;

namespace quillon {

class TDataGrid;

/// The Print Data page: a grid as it will be printed, with the commands to change that and to print it.
class TfmDataPrnPrvw final : public TLocalizedFrame {
public:
    explicit TfmDataPrnPrvw(TDataGrid* grid, QWidget* parent = nullptr);

    /// Fetches all rows first. After Esc, the report holds those that have come.
    void Rebuild();
    int PageCount() const { return m_report ? m_report->PageCount() : 0; }

    CONTROL(TPagePreview, Preview);

private:
    void FrameActionsUpdate() override;
    void BuildBar();
    void ConnectZooming();
    void ConnectOptions();
    void ShowReport(std::unique_ptr<TGridReport> report);
    void OptionsChanged();
    void ApplyZoomText(const QString& text);
    void UpdateStatusBars();
    void Print(bool withDialog);
    void SaveReport();
    /// False after Esc.
    bool PrintOn(QPrinter& printer);

    TDataGrid* m_grid;
    TBaseReportOptions m_options;
    std::unique_ptr<TGridReport> m_report;
    QString m_activity;

    CONTROL(TBar, PrintBar);
    CONTROL(TPagePreview, Thumbnails, with::Hidden);
    CONTROL(QComboBox, cbZoom, QStringList{"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%"}, with::Editable);
    CONTROL(TSpinEdit, seActivePage, 1, 1);
    CONTROL(TStatusBar, MarginBar, QList<int>{0});
    CONTROL(TStatusBar, StatusBar, QList<int>{150, 200, 0});
    CONTROL(QMenu, pmPreview);
    COMMAND(aReportDesigner, "Design Report", "configure", "Ctrl+D");
    COMMAND(aFileSave, "Save Report", "document-save", "Ctrl+S");
    COMMAND(aPrint, "Print", "document-print-direct");
    COMMAND(aPrintDialog, "Print Dialog", "document-print", "Ctrl+P");
    COMMAND(aPageSetup, "Page Setup", "document-properties");
    COMMAND(aViewThumbnails, "Show Thumbnails", "view-preview", {}, {}, true);
    COMMAND(aShrinkToPageWidth, "Shrink To Page", "transform-scale", {}, {}, true);
    COMMAND(aPageBackground, "Background", "fill-color", "Ctrl+K");
    COMMAND(aPercent100, "Zoom 100%", "zoom-original", "Ctrl+\\");
    COMMAND(aPageWidth, "Zoom Page Width", "zoom-fit-width", "Ctrl+0");
    COMMAND(aOnePage, "Whole Page", "zoom-fit-page", "Ctrl+1");
    COMMAND(aTwoPage, "Two Pages", "view-pages-facing", "Ctrl+2");
    COMMAND(aFourPage, "Four Pages", "view-pages-overview", "Ctrl+4");
    COMMAND(aMultiplePages, "Multiple Pages", "view-grid");
    COMMAND(aWidenToSourceWidth, "Widen to Source Width", {}, "Ctrl+W");
    COMMAND(aZoomSetup, "Setup Zoom...");
    COMMAND(aGotoFirstPage, "First Page", "go-first", "Ctrl+Home");
    COMMAND(aGotoPrevPage, "Previous Page", "go-previous", "Ctrl+Up");
    COMMAND(aGotoNextPage, "Next Page", "go-next", "Ctrl+Down");
    COMMAND(aGotoLastPage, "Last Page", "go-last", "Ctrl+End");
    COMMAND(aViewMargins, "Margins", {}, "Ctrl+M", {}, true);
    COMMAND(aViewMarginBar, .Caption = "Margins Bar", .Checkable = true);
    COMMAND(aViewStatusBar, .Caption = "Status Bar", .Checkable = true);
    COMMAND(aViewPageHeaders, .Caption = "Page Headers", .Checkable = true);
    COMMAND(aViewPageFooters, .Caption = "Page Footers", .Checkable = true);
    COMMAND(aFormatTitle, "Title...", "insert-text");
    COMMAND(aFormatAutoText, "Autotext...");
    COMMAND(aFormatDateTime, "Date And Time ...");
    COMMAND(aFormatPageNumbering, "Page Numbering ...");
};

} // namespace quillon
