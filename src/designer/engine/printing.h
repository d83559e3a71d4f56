#pragma once

// Printing a page: the diagram is split, at a chosen or fitted scale, into sheets in rows and columns, each with a
// header and a footer whose macros #PAGE, #PCOUNT, #DATE and #TIME are expanded. The same layout gives the page-bound
// lines on screen. Pages are also drawn into pictures and images of any logical rectangle. GUI thread.

#include "designer/engine/geometry.h"
#include "foundation/hashed_list.h"
#include "querybuilder/print/print_options.h"

#include <QImage>
#include <QPicture>
#include <QSize>
#include <QString>

#include <memory>

class QPrinter;

namespace quillon {

class TvDBDCustomModel;
class TvDBDCustomModelPage;
class TvDBDFloatObject;

/// The designer prints with the options of the print options dialog, field for field.
using TvDBDPrintOptions = TPrintOptions;

/// The one printer of the process, behind the few values that printing needs. Tests point it at a PDF file.
class TDiagramPrinter {
public:
    /// The printer, made on first use.
    static QPrinter& Printer();
    /// Whether a printer or an output file is set; painting asks only this, so it never reaches the print system.
    static bool Available();
    static void SetOutputFile(const QString& path);
    /// Puts a fresh printer in the place of one that could not be opened.
    static void ReplaceFailedPrinter();
    /// Reads the printer again after the user chose another one or another page.
    static void PrinterChanged();
    /// Printer pixels per inch.
    static int Resolution();
    /// The printable area in printer pixels.
    static QSize PrintableSize();
    static QPoint PhysicalOffset();
    /// Screen pixels per inch, for which diagrams are laid out.
    static int ScreenResolution() { return 96; }
};

class TvDBDPrintJob {
public:
    TvDBDPrintJob(TvDBDCustomModelPage* page, bool endsDocument, bool startsDocument);

    /// Lays the diagram out; false when there is nothing to print, or the zoom or a cell has no size.
    bool Prepare(const TvDBDPrintOptions& options, bool preview);
    /// Prints sheets FromPage..ToPage, numbered row by row from 1. The painter is the one of the document when the
    /// job is one of several.
    void Print(int fromPage, int toPage, QPainter* painter = nullptr);
    /// Draws one sheet at screen resolution; true when the sheet holds objects.
    bool RenderSheet(int col, int row, QPicture& picture);
    QSize SheetSize() const;
    QString ExpandMacros(QString text) const;

    int SheetsAcross = 0, SheetsDown = 0;
    int PageCount = 0;
    int CurrentPage = 0;
    int EffectiveZoom = 100;
    int CellWidthL = 0, CellHeightL = 0;
    int FirstPage = 1, LastPage = 1;
    int MinXL = 0, MinYL = 0, MaxXL = 0, MaxYL = 0;
    QRect BodyRect, HeaderRect, FooterRect;
    std::vector<TvDBDFloatObject*> PrintList;

private:
    void DrawSheet(QPainter& painter, const TRectL& cell, bool hasContent, double toDevice);

    TvDBDCustomModelPage* m_page;
    TvDBDPrintOptions m_options;
    bool m_endsDocument, m_startsDocument;
    QSize m_printerSize;
    double m_ratio = 1;
};

/// Prints the page alone with the options, the page's own when null.
void PrintPage(TvDBDCustomModelPage* page, const TvDBDPrintOptions* options = nullptr);
/// Prints every page of the model into one document.
void PrintAllPages(TvDBDCustomModel* model);
/// Draws the objects (the page's when null) of a logical rectangle (the content when empty) at a zoom, with a margin
/// of 20 pixels on every side. Answers the number of objects drawn.
int RenderToPicture(TvDBDCustomModelPage* page, QPicture& picture, int zoom, const std::vector<TvDBDFloatObject*>* list,
                    TRectL rectL);
/// The same into an image, one pixel wider and higher, which stays null when it cannot be made that large.
int RenderToImage(TvDBDCustomModelPage* page, QImage& image, int zoom, const std::vector<TvDBDFloatObject*>* list,
                  TRectL rectL, QImage::Format format = QImage::Format_RGB32);

} // namespace quillon
