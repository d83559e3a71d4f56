#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/kit.h"
#include "datagrid/print/page_preview.h"
#include "foundation/option.h"
#include "reportengine/prepared_pages.h"

class QPrinter;

namespace quillon {

class TOraDatabase;

/// Prepared pages of a report as the grid's page preview shows them.
class TPreparedPages final : public TReportPages {
public:
    explicit TPreparedPages(std::unique_ptr<TPreparedReport> report);

    int PageCount() const override { return m_report->PageCount(); }
    int PagesAcross() const override { return 1; }
    const QPageLayout& PageLayout() const override { return m_layout; }
    void PaintPage(QPainter& painter, int page, TShown shown) const override;
    const TPreparedReport& Report() const { return *m_report; }
    /// The text that was found is painted marked.
    TPreparedReport::TFound Marked{-1, -1};

private:
    std::unique_ptr<TPreparedReport> m_report;
    QPageLayout m_layout;
};

/// Where the engine keeps its settings for the reports of a window: below the window's storage key and section, in
/// "Fast Reports"; empty when the window stores nothing.
QString ReportEngineSettingsKey(const QString& storageKey, const QString& section);
/// That of the report viewer bound to the database (none for null).
QString ReportViewerSettingsKey(const TOraDatabase* database);

/// What the preview keeps under the report's settings key, in "Preview".
struct TReportPreviewSettings : TSettingsGroup {
    /// 0 a percentage, 1 the whole page, 2 the page's width.
    Option<int> ZoomMode{this, "ZoomMode", 1};
    Option<int> Zoom{this, "Zoom", 100};
};

/// The preview of a prepared report: zoom, pages, search, printing, and export to PDF and the export library's
/// formats. Its zoom is kept under the settings key of the (first) report. GUI thread.
class TfmReportPreview final : public TKeshBaseForm {
public:
    explicit TfmReportPreview(std::unique_ptr<TPreparedReport> report);

    const TPreparedReport& Report() const { return m_pages.Report(); }
    /// Shows the page of the next text that holds the searched one; false when there is none.
    bool FindNext();
    void PrintOn(QPrinter& printer) const;
    /// Asks for the printer, then prints.
    void Print();

    CONTROL(TPagePreview, Preview);

private:
    void BaseActionsUpdate() override;
    /// The zoom as it was last chosen for reports of the same place.
    void RestoreZoom();
    void Zoom(int mode, int percent = 100);

    TPreparedPages m_pages;
    TPreparedReport::TFound m_found{-1, -1};

    CONTROL(TBarManager, bm);
    CONTROL(QLineEdit, edFind);
    CONTROL(QLabel, lbPage);
    COMMAND(aFirstPage, "First Page", "go-first", "Home");
    COMMAND(aPriorPage, "Previous Page", "go-previous", "PgUp");
    COMMAND(aNextPage, "Next Page", "go-next", "PgDn");
    COMMAND(aLastPage, "Last Page", "go-last", "End");
    COMMAND(aZoomIn, "Zoom In", "zoom-in", "Ctrl+=");
    COMMAND(aZoomOut, "Zoom Out", "zoom-out", "Ctrl+-");
    COMMAND(aWholePage, "Whole Page", "zoom-fit-page", "Ctrl+1");
    COMMAND(aPageWidth, "Page Width", "zoom-fit-width", "Ctrl+0");
    COMMAND(aFind, "Find Next", "edit-find", "F3");
    COMMAND(aPrint, "Print", "document-print", "Ctrl+P");
    COMMAND(aExport, "Export", "document-export", "Ctrl+E");
};

} // namespace quillon
