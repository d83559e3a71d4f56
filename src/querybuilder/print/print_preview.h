#pragma once

// The modal window that previews a diagram as printed sheets, one at a time, with page navigation, the print options
// and printing. `TfmBasePrintPreview` knows nothing of the diagram; `TfmDiagramPrintPreview` cuts any
// `IPrintableDiagram` (a query builder page, the dependency tree) into sheets of the printer's page. GUI thread.

#include "querybuilder/print/print_options.h"

#include <QMenu>
#include <QPicture>
#include <QScrollArea>

namespace quillon {

class TfmBasePrintPreview : public TfmDialog {
public:
    TfmBasePrintPreview();

    /// Counts the sheets again and resets the page controls.
    virtual void UpdatePageControls();
    const QPicture& PagePicture() const { return m_picture; }
    int CurrentPage() const { return int(sPage->Value()); }

    CONTROL(QWidget, paTools);
    COMMAND(aPrintSetup, "Print options...");
    COMMAND(aPrevPage, "Previous page", "go-previous", "", "Previos page");
    COMMAND(aNextPage, "Next page", "go-next", "", "Next page");
    COMMAND(aPrint, "Print all", "document-print", "", "Print all pages");
    COMMAND(aPrintPage, "Print page", "document-print", "", "Print only current page");
    CONTROL(QPushButton, bPrintSetup, with::Action(aPrintSetup));
    CONTROL(TSpinEdit, sZoom, 5, 1000, with::Hint("Preview zoom"));
    CONTROL(QToolButton, bPrev, with::Action(aPrevPage));
    CONTROL(QToolButton, bNext, with::Action(aNextPage));
    CONTROL(TSpinEdit, sPage, 1, 1, with::Hint("Preview page number"));
    CONTROL(QToolButton, bPrintAll, with::Action(aPrint));
    CONTROL(QMenu, PrintMenu);
    CONTROL(QScrollArea, ScrollBox);
    CONTROL(QWidget, pb);

protected:
    QString GetFormIdent() const override { return "fmBasePrintPreview"; }
    QString GetPlacementSection() const override { return "Print Preview"; }
    virtual int GetPageCount() const = 0;
    /// The size of a sheet in screen pixels.
    virtual QSize GetPageSize() const = 0;
    virtual int GetNextPage(int page) = 0;
    virtual int GetPrevPage(int page) = 0;
    /// Draws the sheet into the page picture.
    virtual void RenderPage(int page) = 0;
    /// Prints the sheet; 0 prints those that the options ask for.
    virtual void PrintPage(int page) = 0;
    virtual TPrintOptions& GetPrintOptions() = 0;

    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPicture m_picture;

private:
    void ApplyZoom();
    void ShowPage(int page);
};

/// What the preview asks of a diagram.
class IPrintableDiagram {
public:
    virtual ~IPrintableDiagram() = default;
    /// The extent of the diagram, from its origin.
    virtual QSize DiagramSize() const = 0;
    /// The font of the diagram, which the header and the footer take.
    virtual QFont DiagramFont() const = 0;
    /// Paints so that the diagram point `origin` lands at the painter's origin, without a background; true when
    /// something lies in `area`, a rectangle of the painter.
    virtual bool PaintDiagram(QPainter& painter, QPoint origin, const QRect& area) const = 0;
};

/// Whether a line through the points, straight from each to the next, passes through `area`: a sheet that a link
/// only crosses shows part of the diagram as well.
bool LineCrosses(const QPoint* points, qsizetype count, const QRect& area);

class TfmDiagramPrintPreview : public TfmBasePrintPreview {
public:
    TfmDiagramPrintPreview(const IPrintableDiagram& diagram, TPrintOptions& options);

    void UpdatePageControls() override;
    const TSheetLayout& Sheets() const { return m_sheets; }
    /// Whether the sheet drawn last holds anything.
    bool LastPageHasContent() const { return m_hasContent; }
    /// Draws a sheet onto a painter whose device is a sheet at screen resolution; true when it holds anything.
    bool DrawSheet(QPainter& painter, int page) const;

    int GetPageCount() const override { return m_sheets.PageCount(); }
    QSize GetPageSize() const override { return m_sheets.SheetSize; }
    int GetNextPage(int page) override;
    int GetPrevPage(int page) override;
    void RenderPage(int page) override;
    void PrintPage(int page) override;

protected:
    TPrintOptions& GetPrintOptions() override { return m_options; }

private:
    int Step(int page, int step);

    const IPrintableDiagram& m_diagram;
    TPrintOptions& m_options;
    TSheetLayout m_sheets;
    bool m_hasContent = false;
};

/// Shows the preview of the diagram modally; the options keep what the user set.
void ShowDiagramPrintPreview(const IPrintableDiagram& diagram, TPrintOptions& options);

} // namespace quillon
