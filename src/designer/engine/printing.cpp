/*
 * Splits a diagram page into sheets and draws them on the printer, into a PDF file or into preview
 * pictures; it also renders a page as a single picture or image. Prepare must succeed first: it
 * picks the objects, measures margins, header and footer, and fixes the zoom and the cell, the
 * part of the diagram that one sheet shows. Print walks the cells and RenderSheet picks one, and
 * both draw through DrawSheet. The printer, its cached metrics and the open document are single
 * objects for the whole process, so consecutive jobs can write into one document.
 */
#include "designer/engine/printing.h"

#include "designer/engine/connector.h"
#include "designer/engine/model.h"
#include "foundation/errors.h"

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTime>

#include <climits>

namespace quillon {

namespace {

std::unique_ptr<QPrinter>& PrinterInstance()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

struct TPrinterState {
    bool Checked = false;
    bool Available = false;
    // Pixels per inch; 0 means that the metrics have not been read yet, which the getters test.
    int Resolution = 0;
    QSize Printable;
    QPoint Offset;
};

TPrinterState& State()
{
    static TPrinterState state;
    return state;
}

void ReadMetrics()
{
    QPrinter& printer = TDiagramPrinter::Printer();
    TPrinterState& state = State();
    state.Resolution = printer.resolution();
    const QRect paint = printer.pageLayout().paintRectPixels(state.Resolution);
    state.Printable = paint.size();
    state.Offset = paint.topLeft();
}

int QtAlignment(quint32 flags)
{
    int result = flags & print_align::Center  ? Qt::AlignHCenter
                 : flags & print_align::Right ? Qt::AlignRight
                                              : Qt::AlignLeft;
    result |= flags & print_align::Bottom    ? Qt::AlignBottom
              : flags & print_align::VCenter ? Qt::AlignVCenter
                                             : Qt::AlignTop;
    if (flags & print_align::WordBreak)
        result |= Qt::TextWordWrap;
    return result;
}

QFont HeaderFont()
{
    QFont font("Verdana");
    font.setPointSize(8);
    return font;
}

/// The printer document that several jobs share: it lives from the job that starts it to the one that ends it.
struct TDocument {
    std::unique_ptr<QPainter> Painter;
    bool FirstSheet = true;
};

TDocument& Document()
{
    static TDocument document;
    return document;
}

void EndDocument()
{
    // Without an open document this just resets FirstSheet, so it can be called ahead of a new
    // document and again after a failure.
    TDocument& document = Document();
    if (document.Painter)
        document.Painter->end();
    document.Painter.reset();
    document.FirstSheet = true;
}

} // namespace

QPrinter& TDiagramPrinter::Printer()
{
    auto& printer = PrinterInstance();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setFullPage(false);
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    return *printer;
}

void TDiagramPrinter::ReplaceFailedPrinter()
{
    RenewPrinter(PrinterInstance());
    PrinterChanged();
}

bool TDiagramPrinter::Available()
{
    // The answer is kept from the first check; a printer added later is noticed when
    // PrinterChanged runs again.
    if (!State().Checked)
        PrinterChanged();
    return State().Available;
}

void TDiagramPrinter::SetOutputFile(const QString& path)
{
    QPrinter& printer = Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrinterChanged();
}

void TDiagramPrinter::PrinterChanged()
{
    TPrinterState& state = State();
    state.Checked = true;
    // A file is a printer of its own, as the print dialog offers one.
    state.Available = !Printer().outputFileName().isEmpty() || !QPrinterInfo::availablePrinterNames().isEmpty();
    if (state.Available)
        ReadMetrics();
}

int TDiagramPrinter::Resolution()
{
    if (!State().Resolution)
        ReadMetrics();
    return State().Resolution;
}

QSize TDiagramPrinter::PrintableSize()
{
    if (!State().Resolution)
        ReadMetrics();
    return State().Printable;
}

QPoint TDiagramPrinter::PhysicalOffset()
{
    if (!State().Resolution)
        ReadMetrics();
    return State().Offset;
}

TvDBDPrintJob::TvDBDPrintJob(TvDBDCustomModelPage* page, bool endsDocument, bool startsDocument)
    : m_page(page), m_endsDocument(endsDocument), m_startsDocument(startsDocument)
{
}

bool TvDBDPrintJob::Prepare(const TvDBDPrintOptions& options, bool preview)
{
    m_options = options;
    const int P = TDiagramPrinter::Resolution();
    // P and S are the printer's and the screen's pixels per inch, and P / S turns logical units
    // into printer pixels: 600 and 96 give 6.25. A preview can do with an assumed 96, a print
    // cannot.
    int S = TDiagramPrinter::ScreenResolution();
    if (S < 1 && preview)
        S = 96;
    if (P <= 0 || S <= 0)
        return false;
    m_printerSize = TDiagramPrinter::PrintableSize();
    const QPoint offset = TDiagramPrinter::PhysicalOffset();
    const double pxPerMm = P / 25.4;
    m_ratio = double(P) / S;
    // Margins come in millimetres and are raised to the strip that the printer cannot reach: 10 mm
    // at 600 dpi is 236 pixels, but an offset of 300 would win.
    const int marginLeft = std::max(Nearest(options.LeftMargin * pxPerMm), offset.x());
    const int marginRight = std::max(Nearest(options.RightMargin * pxPerMm), offset.x());
    const int marginTop = std::max(Nearest(options.TopMargin * pxPerMm), offset.y());
    const int marginBottom = std::max(Nearest(options.BottomMargin * pxPerMm), offset.y());

    // What is printed: the selection's boxes, or everything, and the connectors whose two ends are printed.
    const bool selectionOnly = options.PrintSelected && m_page->SelectionCount() > 0;
    PrintList.clear();
    THashedList<TvDBDFloatObject> listed;
    auto add = [&](TvDBDFloatObject* object) {
        if (!listed.Contains(object)) {
            listed.Add(object);
            PrintList.push_back(object);
        }
    };
    for (TvDBDFloatObject* object : m_page->TopObjects())
        if (!selectionOnly || object->Selected())
            add(object);
    // A selected object may sit inside another one; its top-level object is printed then.
    if (selectionOnly)
        for (TvDBDFloatObject* object : m_page->Selection())
            add(object->TopLevel());
    for (TvDBDFloatObject* object : m_page->TopObjects())
        if (auto* connector = dynamic_cast<TvDBDConnector*>(object))
            if ((connector->BeginObject() || connector->EndObject())
                && (!connector->BeginObject() || listed.Contains(connector->BeginObject()))
                && (!connector->EndObject() || listed.Contains(connector->EndObject())))
                add(connector);
    // Drops connectors that lack an end or have one outside the list, such as a selected connector
    // whose table is not selected.
    std::erase_if(PrintList, [&](TvDBDFloatObject* object) {
        auto* connector = dynamic_cast<TvDBDConnector*>(object);
        return connector
               && !(connector->BeginObject() && listed.Contains(connector->BeginObject()) && connector->EndObject()
                    && listed.Contains(connector->EndObject()));
    });
    // Only what is shown is printed.
    std::erase_if(PrintList, [](TvDBDFloatObject* object) { return !object->IsVisible(); });

    const std::optional<TRectL> extent = ObjectsExtent(PrintList);
    if (!extent || extent->Bottom < extent->Top)
        return false;
    // A selection starts at its own corner, a whole page at the origin, so blank space before its
    // first object is kept.
    MinXL = selectionOnly ? extent->Left : 0;
    MinYL = selectionOnly ? extent->Top : 0;
    MaxXL = extent->Right;
    MaxYL = extent->Bottom;
    FirstPage = options.PrintAllPages ? 1 : options.PageFrom;
    // A PageTo of 0 sets no upper limit.
    LastPage = options.PrintAllPages || options.PageTo == 0 ? INT_MAX : options.PageTo;

    const int diagramWidthP = int(qint64(P) * (MaxXL - MinXL) / S);
    const int diagramHeightP = int(qint64(P) * (MaxYL - MinYL) / S);

    const QFontMetricsF metrics(HeaderFont());
    auto textHeight = [&](const QString& text, quint32 flags) {
        if (text.isEmpty())
            return 0;
        // The huge rectangle keeps lines from wrapping, so explicit line breaks alone add height.
        // The metrics are in screen pixels, hence the ratio.
        const QRectF r = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6),
                                              QtAlignment(flags) & ~Qt::AlignBottom & ~Qt::AlignVCenter, text);
        return Nearest(r.height() * m_ratio);
    };
    const int width = m_printerSize.width(), height = m_printerSize.height();
    HeaderRect = QRect(QPoint(marginLeft, marginTop),
                       QPoint(width - marginRight, marginTop + textHeight(options.TopColText, options.TopColAlign)));
    const int footer = textHeight(options.BotColText, options.BotColAlign);
    FooterRect =
        QRect(QPoint(marginLeft, height - marginBottom - footer), QPoint(width - marginRight, height - marginBottom));
    BodyRect = QRect(QPoint(marginLeft, HeaderRect.bottom()), QPoint(HeaderRect.right(), FooterRect.top()));
    // The rectangles are built from corner points and QRect counts both ends, so width() would be
    // one more than this distance.
    const int bodyWidth = BodyRect.right() - BodyRect.left(), bodyHeight = BodyRect.bottom() - BodyRect.top();
    if (bodyWidth <= 0 || bodyHeight <= 0)
        return false;

    // First guess of the zoom, in percent, that fits the wanted number of sheets. The 10 keeps the
    // divisor above zero for a diagram without width and leaves a little slack. For one sheet
    // across, a body of 4800 pixels and a diagram of 9587 give 480000 / 9597, so 50.
    int z = options.PageArrange
                ? std::min(Nearest(options.PagesHorz * double(bodyWidth) * 100 / (diagramWidthP + 10)),
                           Nearest(options.PagesVert * double(bodyHeight) * 100 / (diagramHeightP + 10)))
                : options.PrintZoom;
    // Rounding can make the guess too large, so the zoom drops by one until the sheets fit. A
    // smaller zoom means larger cells: at 600 and 96 dpi, a body of 4800 pixels holds 1536 units
    // at zoom 50. Without PageArrange the first pass is final.
    for (;;) {
        // A zoom or a cell without size cannot be printed.
        if (z <= 0)
            return false;
        EffectiveZoom = z;
        CellWidthL = int(qint64(S) * bodyWidth * 100 / (qint64(P) * z));
        CellHeightL = int(qint64(S) * bodyHeight * 100 / (qint64(P) * z));
        if (CellWidthL <= 0 || CellHeightL <= 0)
            return false;
        // Rounded up, so a partly filled cell gets its sheet: 2000 units in cells of 1536 make
        // (2000 + 1535) / 1536 = 2.
        SheetsAcross = (MaxXL - MinXL + CellWidthL - 1) / CellWidthL;
        SheetsDown = (MaxYL - MinYL + CellHeightL - 1) / CellHeightL;
        if (!options.PageArrange || (SheetsAcross <= options.PagesHorz && SheetsDown <= options.PagesVert))
            break;
        --z;
    }
    PageCount = SheetsAcross * SheetsDown;
    return true;
}

QString TvDBDPrintJob::ExpandMacros(QString text) const
{
    // CurrentPage must be set before a sheet is drawn, as Print and RenderSheet do. PageCount
    // includes empty sheets that are skipped.
    const QLocale locale;
    const std::pair<QString, QString> macros[] = {
        {"#PAGE", QString::number(CurrentPage)},
        {"#PCOUNT", QString::number(PageCount)},
        {"#DATE", locale.toString(QDate::currentDate(), QLocale::ShortFormat)},
        {"#TIME", locale.toString(QTime::currentTime(), QLocale::LongFormat)},
    };
    for (const auto& [macro, value] : macros)
        text.replace(macro, value);
    return text;
}

void TvDBDPrintJob::DrawSheet(QPainter& painter, const TRectL& cell, bool hasContent, double toDevice)
{
    auto device = [toDevice](const QRect& r) {
        // The rectangles are in printer pixels; a preview divides them by the ratio, so at 6.25 a
        // distance of 4800 becomes 768. The printer passes 1.0.
        return QRect(QPoint(Nearest(r.left() / toDevice), Nearest(r.top() / toDevice)),
                     QPoint(Nearest(r.right() / toDevice), Nearest(r.bottom() / toDevice)));
    };
    if (!hasContent && m_options.SkipEmptyPages)
        return;
    const QRect body = device(BodyRect);
    // The cell at zoom 100, stretched into the body.
    painter.save();
    // Clip, offset and scale are meant for the diagram alone; restore drops them, so header,
    // footer and frame are placed in sheet coordinates.
    painter.setClipRect(body.adjusted(0, 0, 1, 1));
    painter.translate(body.topLeft());
    painter.scale(double(body.width()) / CellWidthL, double(body.height()) / CellHeightL);
    TvDBDScalingSystem scaling;
    scaling.XOrg = cell.Left;
    scaling.YOrg = cell.Top;
    m_page->PaintPage(painter, QRegion(0, 0, cell.Width() + 1, cell.Height() + 1), scaling, &PrintList, 0);
    painter.restore();
    painter.setFont(HeaderFont());
    painter.setPen(Qt::black);
    if (!m_options.TopColText.isEmpty())
        painter.drawText(device(HeaderRect), QtAlignment(m_options.TopColAlign), ExpandMacros(m_options.TopColText));
    if (!m_options.BotColText.isEmpty())
        painter.drawText(device(FooterRect), QtAlignment(m_options.BotColAlign), ExpandMacros(m_options.BotColText));
    if (m_options.ShowBounds) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(body);
    }
}

namespace {

/// The number of objects that a cell shows.
int CountCell(const std::vector<TvDBDFloatObject*>& list, const TRectL& cell)
{
    TvDBDScalingSystem scaling;
    scaling.XOrg = cell.Left;
    scaling.YOrg = cell.Top;
    // The same origin and region that DrawSheet paints with, so a cell can be judged empty before
    // a sheet is spent on it.
    const QRegion region(0, 0, cell.Width() + 1, cell.Height() + 1);
    return int(std::count_if(list.begin(), list.end(), [&](TvDBDFloatObject* object) {
        return object->IsVisible() && object->IntersectsRegion(region, scaling);
    }));
}

} // namespace

void TvDBDPrintJob::Print(int fromPage, int toPage, QPainter* shared)
{
    QPrinter& printer = TDiagramPrinter::Printer();
    TDocument& document = Document();
    if (m_startsDocument) {
        // A document that a failed print left open goes first.
        EndDocument();
        printer.setDocName("Visual Database Diagram");
        auto own = std::make_unique<QPainter>();
        if (!own->begin(&printer)) {
            const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
            // The painter goes before the printer it was tried on is replaced. The name was read
            // earlier for the same reason, and the printer reference must not be used after this.
            own.reset();
            TDiagramPrinter::ReplaceFailedPrinter();
            throw EError(name.isEmpty() ? QString("The printer cannot be opened.")
                                        : QString("The printer cannot be opened: %1").arg(name));
        }
        // Stored once begin has succeeded, so a stored painter stands for an open document;
        // PrintAllPages relies on that.
        document.Painter = std::move(own);
        document.FirstSheet = true;
    }
    QPainter* painter = shared ? shared : document.Painter.get();
    // When this job ends the document, the destructor closes it on every way out from here,
    // including an exception and the return without a painter.
    struct TEnd {
        bool Ends;
        ~TEnd()
        {
            if (Ends)
                EndDocument();
        }
    } end{m_endsDocument};
    // A job that does not start a document needs one left open by an earlier job, or a painter
    // from the caller; otherwise nothing is drawn.
    if (!painter)
        return;
    CurrentPage = 1;
    // Goes row by row. The number rises for skipped cells too, so it agrees with RenderSheet and
    // with the page range. The cell sizes must be above zero, which a successful Prepare ensures,
    // or the loops would not end.
    for (int top = MinYL; top < MaxYL; top += CellHeightL) {
        for (int left = MinXL; left < MaxXL; left += CellWidthL, ++CurrentPage) {
            if (CurrentPage < fromPage || CurrentPage > toPage)
                continue;
            const TRectL cell{left, top, left + CellWidthL, top + CellHeightL};
            const int drawn = CountCell(PrintList, cell);
            if (drawn == 0 && m_options.SkipEmptyPages)
                continue;
            // The painter's begin has already opened the first sheet. The flag belongs to the
            // document, so a later job in it starts on a new sheet.
            if (!document.FirstSheet)
                printer.newPage();
            document.FirstSheet = false;
            DrawSheet(*painter, cell, drawn > 0, 1.0);
        }
    }
}

QSize TvDBDPrintJob::SheetSize() const
{
    return {Nearest(m_printerSize.width() / m_ratio), Nearest(m_printerSize.height() / m_ratio)};
}

bool TvDBDPrintJob::RenderSheet(int col, int row, QPicture& picture)
{
    // col and row count from 0: with 3 sheets across, col 1 and row 2 give sheet 1 + 2 * 3 + 1 =
    // 8.
    CurrentPage = col + row * SheetsAcross + 1;
    const int left = MinXL + col * CellWidthL, top = MinYL + row * CellHeightL;
    const TRectL cell{left, top, left + CellWidthL, top + CellHeightL};
    const int drawn = CountCell(PrintList, cell);
    picture = QPicture();
    const QSize size = SheetSize();
    picture.setBoundingRect(QRect(QPoint(0, 0), size));
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    DrawSheet(painter, cell, drawn > 0, m_ratio);
    return drawn > 0;
}

void PrintPage(TvDBDCustomModelPage* page, const TvDBDPrintOptions* options)
{
    TvDBDPrintJob job(page, true, true);
    if (job.Prepare(options ? *options : page->PrintOptions(), false))
        job.Print(job.FirstPage, job.LastPage);
}

void PrintAllPages(TvDBDCustomModel* model)
{
    EndDocument();
    const int count = model->PageCount();
    try {
        for (int i = 0; i < count; ++i) {
            // The document starts with the first page that has something to print, so that an empty first page
            // does not leave the others without one.
            TvDBDPrintJob job(model->Page(i), i == count - 1, !Document().Painter);
            if (job.Prepare(model->Page(i)->PrintOptions(), false))
                job.Print(job.FirstPage, job.LastPage);
            else if (i == count - 1)
                EndDocument();
        }
    } catch (...) {
        EndDocument();
        throw;
    }
}

namespace {

/// The content starts 20 pixels from the top and the left; Extra is what the picture adds to the content's size.
int RenderWithMargin(TvDBDCustomModelPage* page, QPainter& painter, int zoom,
                     const std::vector<TvDBDFloatObject*>* list, const TRectL& rectL, int extra, QSize& size)
{
    const TRectL r = rectL.IsEmpty() ? page->ContentBoundsL() : rectL;
    TvDBDScalingSystem scaling;
    scaling.Zoom = zoom;
    // The zoom must be set before Scale is used. Taking 20 off the origin moves the content in by
    // the margin: a left edge that scales to 50 gives an origin of 30 and lands on 20.
    scaling.XOrg = scaling.Scale(r.Left) - 20;
    scaling.YOrg = scaling.Scale(r.Top) - 20;
    const int w = scaling.Scale(r.Width()), h = scaling.Scale(r.Height());
    size = QSize(w + extra, h + extra);
    const QRegion region(0, 0, size.width(), size.height());
    painter.setClipRegion(region);
    return page->PaintPage(painter, region, scaling, list, 0);
}

} // namespace

int RenderToPicture(TvDBDCustomModelPage* page, QPicture& picture, int zoom, const std::vector<TvDBDFloatObject*>* list,
                    TRectL rectL)
{
    if (zoom <= 0)
        return 0;
    picture = QPicture();
    QSize size;
    QPainter painter(&picture);
    // The whole rectangle with its margin on every side.
    const int painted = RenderWithMargin(page, painter, zoom, list, rectL, 41, size);
    painter.end();
    // Set after the painting has ended, to replace the rectangle that QPicture works out from the
    // drawing, which would lose the margin.
    picture.setBoundingRect(QRect(QPoint(0, 0), size));
    return painted;
}

int RenderToImage(TvDBDCustomModelPage* page, QImage& image, int zoom, const std::vector<TvDBDFloatObject*>* list,
                  TRectL rectL, QImage::Format format)
{
    if (zoom <= 0)
        return 0;
    const TRectL r = rectL.IsEmpty() ? page->ContentBoundsL() : rectL;
    const int w = Nearest(double(r.Width()) * zoom / 100), h = Nearest(double(r.Height()) * zoom / 100);
    // The image needs its size before painting, so it is worked out here with the same 42 that is
    // passed on below: 300 units at zoom 50 make 150 + 42 = 192 pixels.
    image = QImage(w + 42, h + 42, format);
    // A size that cannot be allocated gives a null image, which the caller gets back with a count
    // of 0.
    if (image.isNull())
        return 0;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QSize size;
    return RenderWithMargin(page, painter, zoom, list, r, 42, size);
}

} // namespace quillon
