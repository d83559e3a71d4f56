#pragma once

#include "datagrid/grid/view.h"
#include "settings/report_options.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPointer>

namespace quillon {

/// A view of a grid laid out on pages. It keeps only where each row goes, and reads the values when a page is painted.
/// Lengths are in 96ths of an inch. Pages run across first, then down.
class TGridReport {
public:
    struct TShown {
        bool PageHeader = true;
        bool PageFooter = true;
    };

    TGridReport(TGridView& view, const TBaseReportOptions& options);

    int PageCount() const { return PagesAcross() * static_cast<int>(m_pageStarts.size()); }
    int PagesAcross() const { return m_pagesAcross; }
    const QPageLayout& PageLayout() const { return m_layout; }
    QSizeF PageSize() const;
    /// Inside the margins.
    QRectF PrintArea() const;
    void PaintPage(QPainter& painter, int page, TShown shown) const;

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
    };

    /// A level's columns on the row of pages.
    struct TTable {
        QPointer<TGridLevel> Level;
        double Indent;
        QList<int> Columns{};
        QList<double> Lefts{};
        QList<double> Widths{};
    };

    int TableOf(TGridLevel& level, double indent);
    void PlaceColumns(TTable& table);
    void AddLevel(TGridLines& lines, int table, const QList<int>& selection = {});
    void AddRecord(int table, int row);
    void AddTexts(LineKind kind, int table, const QStringList& texts);
    void AddSummary(TGridLines& lines, int table, int group, SummaryPlace place);
    void Paginate();
    std::vector<TLine> RepeatedLines(size_t firstLine) const;
    bool HasTitle(int pageDown) const;
    QRectF Body(int pageDown) const;

    // grid_report_painting.cpp
    void PaintBand(QPainter& painter, const TPrintPageBand& band, const QRectF& rect, int page) const;
    void PaintLine(QPainter& painter, const TLine& line, double top) const;
    void PaintCell(QPainter& painter, const QRectF& rect, const QString& text, bool right, bool emphasised) const;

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
    int m_pagesAcross = 1;
};

/// The font at the report's resolution, whatever device it is painted on.
QFont ReportFont(const TFont& font);
QString FormatPageNumber(int number, TdxPageNumberFormat format);

} // namespace quillon
