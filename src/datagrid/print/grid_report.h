#pragma once

#include "datagrid/grid/view.h"
#include "settings/report_options.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPointer>

namespace quillon {

/// Pages that a preview shows and a printer prints. Lengths are in 96ths of an inch.
class TReportPages {
public:
    /// The parts of a page that are painted.
    struct TShown {
        bool PageHeader = true;
        bool PageFooter = true;
        /// The background, the title and the rows.
        bool Content = true;
    };

    virtual ~TReportPages() = default;
    virtual int PageCount() const = 0;
    /// Pages run across first, then down.
    virtual int PagesAcross() const = 0;
    virtual const QPageLayout& PageLayout() const = 0;
    virtual void PaintPage(QPainter& painter, int page, TShown shown) const = 0;
    QSizeF PageSize() const;
    /// Inside the margins.
    QRectF PrintArea() const;
};

/// What the preview decides about a report, beyond the print options.
struct TReportChoice {
    /// Pages of a row of pages that nothing falls on are left out unless this is set.
    bool EmptyPages = true;
    /// The details of the printed view's rows are printed when the options ask for them.
    bool Details = true;
};

/// A view of a grid laid out on pages. It keeps only where each row goes, and reads the values when a page is painted.
class TGridReport final : public TReportPages {
public:
    TGridReport(TGridView& view, const TBaseReportOptions& options, TReportChoice choice = {});

    int PageCount() const override { return static_cast<int>(m_pages.size()); }
    int PagesAcross() const override { return m_pagesAcross; }
    const QPageLayout& PageLayout() const override { return m_layout; }
    void PaintPage(QPainter& painter, int page, TShown shown) const override;
    /// Page numbers, the page count, the date and the time in place of their autotext.
    QString AutoText(QString text, int page) const;

private:
    enum class LineKind : quint8 { Text, Header, Record, CardField, Summary };

    struct TLine {
        LineKind Kind;
        /// Of m_tables.
        int Table;
        /// The data set's row, or the entry of m_texts.
        int Index = 0;
        int Column = 0;
        bool StartsPage = false;
        /// In lines of text.
        int Height = 1;
        /// Of a record that is cut by the end of a page: its lines on earlier pages, and all its lines.
        int Skip = 0;
        int Whole = 1;
    };

    /// A level's columns on the row of pages.
    struct TTable {
        QPointer<TGridLevel> Level;
        double Indent;
        QList<int> Columns{};
        QList<double> Lefts{};
        QList<double> Widths{};
    };

    /// A page of the grid of pages.
    struct TPlace {
        int Down;
        int Across;
    };

    int TableOf(TGridLevel& level, double indent);
    void PlaceColumns(TTable& table);
    void AddLevel(TGridLines& lines, int table, const QList<int>& selection = {});
    void AddRecord(int table, int row);
    /// The lines of text that the record needs when its cells wrap.
    int RecordHeight(const TTable& table, int row) const;
    void AddTexts(LineKind kind, int table, const QStringList& texts);
    void AddSummary(TGridLines& lines, int table, int group, SummaryPlace place);
    void Paginate();
    /// Leaves the first lines of a record where it is, and puts the rest after it.
    void CutRecord(size_t line, int keep);
    bool HasContent(int down, int across) const;
    /// The end of the own lines of a row of pages.
    size_t EndOf(int down) const;
    std::vector<TLine> LinesOf(int down) const;
    std::vector<TLine> RepeatedLines(size_t firstLine) const;
    bool HasTitle(int pageDown) const;
    QRectF Body(int pageDown) const;

    // grid_report_painting.cpp
    void PaintBand(QPainter& painter, const TPrintPageBand& band, const QRectF& rect, int page) const;
    void PaintLine(QPainter& painter, const TLine& line, double top) const;
    void PaintCheckMark(QPainter& painter, const QRectF& rect, bool checked) const;
    void PaintCell(QPainter& painter, const QRectF& rect, const QString& text, bool right, bool emphasised,
                   bool borders = true) const;

    TBaseReportOptions m_options;
    QPageLayout m_layout;
    QFont m_font;
    double m_lineHeight;
    double m_scale = 1;
    QDateTime m_built = QDateTime::currentDateTime();
    std::vector<TTable> m_tables;
    std::vector<TLine> m_lines;
    QList<QStringList> m_texts;
    std::vector<size_t> m_pageStarts;
    /// The lines that are repeated at the end of each page.
    std::vector<size_t> m_closingLines;
    std::vector<TPlace> m_pages;
    TReportChoice m_choice;
    int m_pagesAcross = 1;
};

/// The font at the report's resolution, whatever device it is painted on.
QFont ReportFont(const TFont& font);
/// The text of a cell as it is printed.
QString PrintedCellText(const TGridLevel& level, int row, int column);
/// Room that is kept free inside a cell on either side of its text.
inline constexpr double CellTextMargin = 3;
QString FormatPageNumber(int number, TdxPageNumberFormat format);
/// The autotext of page headers, footers and titles, as the user types it.
QStringList AutoTextEntries();

} // namespace quillon
