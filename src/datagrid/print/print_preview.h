/*
 * Puts a page view, a thumbnail view, a report explorer, bars and a table of commands together in
 * one frame for previewing and printing a grid. Its pages have two owned sources, the report built
 * from the grid and a report file that was loaded. PageCount() asks Pages() and not one of the
 * sources, so the count follows whichever report is in sight. LoadedFileName() tells the two apart
 * from outside.
 */
#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/panels/status_bar.h"
#include "datagrid/print/page_preview.h"
#include "datagrid/print/print_options.h"
#include "datagrid/print/report_explorer.h"
#include "datagrid/print/report_file.h"
#include "server/class_factory.h"

#include <QMenu>

// Needed only for the reference parameter of PrintOn(), so this header can do without the full
// type.
class QPrinter;

namespace quillon {

// The grid is used through a pointer and the data set through a reference here, so declarations
// are enough; code that calls into either needs its full header.
class TDataGrid;
class TDataSet;

namespace routes {
/// The report designer on a report of these rows, which it knows as "Grid".
inline Route<void(TDataSet& rows, const QString& title)> DesignGridReport;
} // namespace routes

/// The Print Data page: a grid as it will be printed, with the commands to change that and to print it.
class TfmDataPrnPrvw final : public TLocalizedFrame {
public:
    // As with other Qt widgets, a parent that is given deletes the frame; without one, that is
    // left to the caller.
    explicit TfmDataPrnPrvw(TDataGrid* grid, QWidget* parent = nullptr);

    /// Fetches all rows first. After Esc, the report holds those that have come. A loaded report stays in sight.
    void Rebuild();
    // Gives 0 when there is no report at all, so it can be asked before the first one is built.
    // Page indexes, as in TReportFile::PaintPage(), run from 0 to one less than this count.
    int PageCount() const { return Pages() ? Pages()->PageCount() : 0; }
    /// The loaded report file, or else the report of the grid; may be null.
    const TReportPages* Pages() const;
    /// Empty while the grid's own report is shown.
    QString LoadedFileName() const { return m_loaded ? m_loaded->FileName() : QString(); }
    /// Where the explorer looks for saved reports.
    static QString ReportsFolder();

    // Public, unlike the other controls, so code outside the frame can reach the page view
    // directly.
    CONTROL(TPagePreview, Preview);

protected:
    // Qt sends this event each time the widget is shown, not just the first time, so work meant to
    // happen once needs its own guard.
    void showEvent(QShowEvent* event) override;

private:
    void FrameActionsUpdate() override;
    void BuildBar();
    void ConnectZooming();
    void ConnectOptions();
    void ConnectFiles();
    void ConnectStyles();
    void ConnectThumbnails();
    // Takes the report over: the caller has to move its pointer in and must not use it afterwards.
    void ShowReport(std::unique_ptr<TGridReport> report);
    void ShowPages();
    void LoadReport(const QString& fileName);
    void UnloadReport();
    QString ReportCaption() const;
    void OptionsChanged();
    void ApplyZoomText(const QString& text);
    void UpdateStatusBars();
    void Print(bool withDialog);
    void SaveReport();
    /// False after Esc.
    bool PrintOn(QPrinter& printer);

    // Not owned, in contrast to the two reports below: destroying the frame leaves the grid alone.
    TDataGrid* m_grid;
    // Held by value, so changing these options touches no other set of options until they are
    // copied there. A TPrintStyle can be applied to them directly, as its Apply takes this type.
    TBaseReportOptions m_options;
    std::unique_ptr<TGridReport> m_report;
    // Being set or null is what decides whether a file counts as loaded; LoadedFileName() tests
    // just this pointer.
    std::unique_ptr<TReportFile> m_loaded;
    QString m_activity;

    CONTROL(TBar, PrintBar);
    CONTROL(TReportExplorer, Explorer, with::Hidden);
    CONTROL(TPagePreview, Thumbnails, with::Hidden);
    // The percentages are suggestions only. The box is editable, so its text can be anything the
    // user types, and whatever reads it must cope with text that is not a number.
    CONTROL(QComboBox, cbZoom, QStringList{"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%"}, with::Editable);
    CONTROL(TSpinEdit, seActivePage, 1, 1);
    CONTROL(TStatusBar, MarginBar, QList<int>{0});
    CONTROL(TStatusBar, StatusBar, QList<int>{150, 200, 0});
    CONTROL(QMenu, pmPreview);
    CONTROL(QMenu, pmPrintStyles);
    CONTROL(QMenu, pmThumbnails);
    // Keys have to stay unique among the commands that are active together: Qt treats a key shared
    // by two enabled actions as ambiguous and runs neither of them.
    COMMAND(aReportDesigner, "Design Report", "configure", "Ctrl+D");
    COMMAND(aFileLoad, "Load Report", "document-open", "Ctrl+O");
    COMMAND(aFileUnload, "Unload Report", "document-close");
    COMMAND(aFileSave, "Save Report", "document-save", "Ctrl+S");
    COMMAND(aFileRebuild, "Rebuild", "view-refresh");
    COMMAND(aPrint, "Print", "document-print-direct");
    COMMAND(aPrintDialog, "Print Dialog", "document-print", "Ctrl+P");
    COMMAND(aPageSetup, "Page Setup", "document-properties");
    // The two {} hold the places of values that are not given, the first being the shortcut, so
    // that true lands in the fifth place. Entries that name .Checkable need no such fillers.
    COMMAND(aViewExplorer, "Show Explorer", "view-list-tree", {}, {}, true);
    COMMAND(aViewThumbnails, "Show Thumbnails", "view-preview", {}, {}, true);
    COMMAND(pmiSmallThumbnails, .Caption = "&Small Thumbnails", .Checkable = true);
    COMMAND(pmiLargeThumbnails, .Caption = "&Large Thumbnails", .Checkable = true);
    COMMAND(aShrinkToPageWidth, "Shrink To Page", "transform-scale", {}, {}, true);
    COMMAND(aPageBackground, "Background", "fill-color", "Ctrl+K");
    COMMAND(aPageBackgroundNone, "No Background");
    // The doubled backslash is C++ escaping; the shortcut is Ctrl with a single backslash.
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
    COMMAND(aFormatAutoText, "Autotext...", "format-text-code");
    COMMAND(aFormatDateTime, "Date And Time ...");
    COMMAND(aFormatPageNumbering, "Page Numbering ...");
    COMMAND(aFormatShowHideEmptyPages, .Caption = "Show Empty Pages", .Checkable = true);
    COMMAND(aFilePreferences, "Pre&ferences...");
};

} // namespace quillon
