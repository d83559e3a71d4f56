#pragma once

// How a diagram is printed: margins, scale or fitted pages, the range, and a header and footer whose macros #PAGE,
// #PCOUNT, #DATE and #TIME are expanded on each sheet. The query builder, the designer and the dependency tree each
// keep one. The sheets are counted from the printer's measures without widgets; the dialog edits the options.

#include "shell/dialogs/dialog.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QPrinter;

namespace quillon {

/// Alignment flags of the header and footer, as files store them.
namespace print_align {
inline constexpr quint32 Left = 0, Center = 1, Right = 2, VCenter = 4, Bottom = 8, WordBreak = 16;
}

struct TPrintOptions {
    quint32 BotColAlign = print_align::Bottom | print_align::Center;
    QString BotColText = QStringLiteral("Page #PAGE of #PCOUNT");
    int BottomMargin = 10; ///< millimetres, as the other margins
    int LeftMargin = 10;
    bool PageArrange = false; ///< fit to PagesHorz by PagesVert sheets instead of PrintZoom
    int PageFrom = 0;
    int PagesHorz = 1;
    int PagesVert = 1;
    int PageTo = 0;
    bool PrintAllPages = true;
    bool PrintSelected = false;
    int PrintZoom = 100;
    int RightMargin = 10;
    bool ShowBounds = true;
    bool SkipEmptyPages = false;
    quint32 TopColAlign = print_align::Bottom | print_align::Center;
    QString TopColText;
    int TopMargin = 10;

    void SetBotColText(const QString& text) { BotColText = text; }
    void SetTopColText(const QString& text) { TopColText = text; }
    friend bool operator==(const TPrintOptions&, const TPrintOptions&) = default;
};

/// The flags as the alignment of a painted text.
Qt::Alignment AlignmentOfFlags(quint32 flags);
/// Whether the flags ask for words to be wrapped.
inline bool WrapsWords(quint32 flags)
{
    return flags & print_align::WordBreak;
}

/// The text with "#PAGE", "#PCOUNT", "#DATE" and "#TIME" replaced in that order, without regard to case.
QString ExpandPrintMacros(QString text, int page, int pageCount, const QDateTime& now = QDateTime::currentDateTime());

/// What pagination needs of a printer.
struct TPrinterMetrics {
    int DpiX = 600, DpiY = 600;
    QSize PageSize{4960, 7016}; ///< the printable area in printer pixels
    QPoint PhysicalOffset;
    /// The measures of the printer.
    static TPrinterMetrics Of(QPrinter& printer);
};

/// The sheets of a diagram, in screen pixels.
struct TSheetLayout {
    QSize SheetSize;
    /// The diagram's part of a sheet, at the sheet's origin: the sheet less its margins.
    QRect Area;
    int Across = 0, Down = 0;
    int LineHeight = 0;

    int PageCount() const { return Across * Down; }
    /// The diagram point at the top left corner of the area of sheet `page` (from 1, row by row).
    QPoint DiagramOrigin(int page) const;
    /// The rectangles of the header and the footer of a sheet.
    QRect HeaderRect() const;
    QRect FooterRect() const;
};

/// Splits the diagram into sheets of the printer's page at screen resolution. Margins that leave no area are
/// narrowed, so that each sheet keeps at least a tenth of its width and height for the diagram.
/// `screenDpi` holds the screen's horizontal and vertical resolution.
TSheetLayout LayOutSheets(const TPrintOptions& options, const TPrinterMetrics& printer, QPoint screenDpi,
                          QSize diagramSize, int lineHeight);
inline TSheetLayout LayOutSheets(const TPrintOptions& options, const TPrinterMetrics& printer, int screenDpi,
                                 QSize diagramSize, int lineHeight)
{
    return LayOutSheets(options, printer, QPoint(screenDpi, screenDpi), diagramSize, lineHeight);
}

/// The one printer of the process. Tests point it at a PDF file.
QPrinter& SharedPrinter();
/// Qt keeps a printer that failed to open active, and it refuses every later choice of printer or file: a fresh one
/// with the same paper takes its place.
void RenewPrinter(std::unique_ptr<QPrinter>& printer);
void RenewSharedPrinter();

/// "Print setup": edits the options, and writes them back only on OK. Its printer is the one on which the caller
/// prints, which "Choose printer" changes at once.
class TfmBasePrintOptions : public TfmDialog {
public:
    TfmBasePrintOptions(TPrintOptions& options, bool forPrinting, bool withLayout, bool printerOnly,
                        QPrinter& printer = SharedPrinter());

    CONTROL(TPageControl, Pages);
    CONTROL(TTabSheet, tsPrinter, "Printer");
    CONTROL(TTabSheet, tsPageOptions, "Page options");
    CONTROL(QGroupBox, gbPrinter, "Printer");
    CONTROL(QLabel, laPrinterName, "Name:");
    CONTROL(QLabel, laDriver, "Driver:");
    CONTROL(QLabel, laPort, "Port:");
    CONTROL(QPushButton, buChoose, "Choose printer");
    CONTROL(QGroupBox, gbLayout, "Print layout");
    CONTROL(QRadioButton, raZoom, "Use scale factor");
    CONTROL(TSpinEdit, edZoom, 0, 1000);
    CONTROL(QLabel, laPercent, "%");
    CONTROL(QRadioButton, raArrange, "Arrange diagram at ");
    CONTROL(TSpinEdit, edPagesHorz, 0, 1000);
    CONTROL(QLabel, laPagesHorz, " pages horizontally and ");
    CONTROL(TSpinEdit, edPagesVert, 0, 1000);
    CONTROL(QLabel, laPagesVert, " pages vertically");
    CONTROL(QGroupBox, gbOptions, "Print options");
    CONTROL(QCheckBox, chSelOnly, "Print only selected objects");
    CONTROL(QRadioButton, raAll, "All pages");
    CONTROL(QRadioButton, raPages, "Pages from");
    CONTROL(TSpinEdit, edPageFrom, 1, 1000);
    CONTROL(QLabel, laTo, "to");
    CONTROL(TSpinEdit, edPageTo, 1, 1000);
    CONTROL(QCheckBox, chSkipEmptyPages, "Skip empty pages");
    CONTROL(QCheckBox, chShowBounds, "Print page borders");
    CONTROL(TSpinEdit, edTopMargin, 0, 1000);
    CONTROL(TSpinEdit, edBottomMargin, 0, 1000);
    CONTROL(TSpinEdit, edLeftMargin, 0, 1000);
    CONTROL(TSpinEdit, edRightMargin, 0, 1000);
    CONTROL(QGroupBox, gbHeader, " Page header ");
    CONTROL(QPlainTextEdit, mmPageHeader);
    CONTROL(QRadioButton, raLeftAl_Header, "Left align");
    CONTROL(QRadioButton, raCenterAl_Header, "Center align");
    CONTROL(QRadioButton, raRightAl_Header, "Right align");
    CONTROL(QGroupBox, gbFooter, " Page footer ");
    CONTROL(QPlainTextEdit, mmPageFooter);
    CONTROL(QRadioButton, raLeftAl_Footer, "Left align");
    CONTROL(QRadioButton, raCenterAl_Footer, "Center align");
    CONTROL(QRadioButton, raRightAl_Footer, "Right align");
    CONTROL(QPushButton, buOK, "OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buCancel, "Cancel", with::Result(ModalResult::Cancel));

protected:
    QString GetFormIdent() const override { return "fmBasePrintOptions"; }

private:
    void ShowPrinter();
    void Store();

    TPrintOptions& m_options;
    QPrinter& m_printer;
};

/// Shows the dialog for the options; true, with the options changed, when the user confirmed.
bool ExecutePrintOptionsDialog(TPrintOptions& options, bool forPrinting, bool withLayout, bool printerOnly,
                               QPrinter& printer = SharedPrinter());

} // namespace quillon
