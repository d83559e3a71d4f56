/*
 * Lays a table out on PDF pages, from the top margin down. The exporter passes header, captions,
 * rows and footer in that order to a layout, which lives from BeginExport() to ReleaseOutput().
 * The layout keeps the current height, the edges of the columns and the height at which the table
 * began on this page. Cells are wrapped and encoded before they are drawn, so that a row's height
 * is known in time for a page break. The vertical rules follow only when the table leaves a page,
 * since their length is not known earlier.
 */
#include "exportlib/pdf/pdf_export.h"

#include "exportlib/pdf/pdf_document.h"

#include <QRegularExpression>

namespace quillon {
namespace {

// The lines are encoded with the data font already and can be drawn only with it.
struct TPdfCell {
    QByteArrayList Lines;
    TZundelColAlign Align;
    TColor Color;
    TColor Background;
};

// Heights count upward from the lower edge, and the last point of a page is its size less 1. A
// height of 842 with a top margin of 40 gives a top of 801.
TPDFBox PrintArea(const TZundelPDFPageOptions& page)
{
    return {page.Margins.left(), page.Margins.bottom(), page.Size().width() - page.Margins.right() - 1,
            page.Size().height() - page.Margins.top() - 1};
}

} // namespace

/// The place on the page and the edges of the columns.
class TZundel4PDF::TLayout {
public:
    TLayout(QIODevice& stream, const TPDFOptions& options, const TZundelColumns& columns)
        : m_options(options),
          m_area(PrintArea(options.PageOptions)),
          m_document(stream, {0, 0, options.PageOptions.Size().width() - 1, options.PageOptions.Size().height() - 1},
                     m_area)
    {
        // Column i lies between edges i and i + 1, so there is one edge more than columns. From a
        // left margin of 20, widths of 100 and 50 give 20, 120 and 170.
        for (const TZundelColumn& column : columns)
            m_edges += m_edges.back() + m_data.AverageWidth(column.Width + options.ColSpacing);
        Fit();
    }

    void WriteHeader(const QStringList& lines)
    {
        WriteLines(lines, m_header);
        // The table begins beneath the header; without a header no gap is left.
        m_tableTop = m_y -= lines.isEmpty() ? 0 : Gap(m_header);
    }

    void WriteCaptions(const TZundelColumns& columns)
    {
        // Columns that were narrowed already have no room to grow, so their captions are wrapped
        // instead.
        if (!m_isShrunk) {
            // The old edges are kept because a widened column moves all those after it, whose own
            // widths must still be read. Edges 20, 60 and 100 become 20, 70 and 110 when the first
            // caption needs 50 and the second fits.
            const QList<int> before = m_edges;
            for (const TZundelColumn& column : columns) {
                const int needed = m_caption.AverageWidth(column.Caption.size() + 2 * m_options.ColSpacing);
                m_edges[column.Index + 1] =
                    m_edges[column.Index] + std::max(before[column.Index + 1] - before[column.Index], needed);
            }
            // The wider captions may have pushed the table past the page.
            Fit();
        }
        Rule();
        std::vector<QByteArrayList> captions;
        qsizetype lineCount = 1;
        for (const TZundelColumn& column : columns) {
            captions.push_back(Wrap(m_caption, column.Index, column.Caption, m_isShrunk));
            lineCount = std::max(lineCount, captions.back().size());
        }
        for (qsizetype line = 0; line < lineCount; ++line) {
            m_y -= Step(m_caption);
            for (const TZundelColumn& column : columns)
                if (const QByteArray text = captions[column.Index].value(line); !text.isEmpty())
                    m_document.TextOut(m_caption,
                                       m_edges[column.Index] + m_caption.AverageWidth(m_options.ColSpacing / 2), m_y,
                                       m_caption.Font.Color(), text);
        }
        m_y -= Gap(m_caption);
        Rule();
    }

    /// The lines of a value in its column: one for each of its own, and, when the value may break or the columns
    /// were narrowed to fit the page, as many more as its words need.
    QByteArrayList Wrap(int column, const QString& value, bool mayBreak)
    {
        return Wrap(m_data, column, value, mayBreak);
    }

    void WriteRow(const std::vector<TPdfCell>& cells)
    {
        qsizetype lineCount = 1;
        for (const TPdfCell& cell : cells)
            lineCount = std::max(lineCount, cell.Lines.size());
        // A row at the very top of a page stays there, as a new page would give it no more room.
        // The check reserves a gap for each line: with a step of 20 and a gap of 10, three lines
        // reserve 90 and take 70.
        if (m_y < m_area.Top && m_y - (Step(m_data) + Gap(m_data)) * lineCount < m_area.Bottom)
            BreakTable();
        for (qsizetype line = 0; line < lineCount; ++line) {
            // Only a row that is taller than a page gets here.
            if (line > 0 && m_y - Step(m_data) < m_area.Bottom)
                BreakTable();
            // The first line's background starts beneath the rule, and a later one where the
            // background of the line before ended, so that no stripe stays between them.
            const int top = m_y - (line == 0 ? m_options.GridLineWidth : Gap(m_data));
            m_y -= Step(m_data);
            // A cell with fewer lines than the row gets empty ones, which still paint its
            // background.
            for (int column = 0; column < std::ssize(cells); ++column)
                WriteCellLine(column, cells[column], cells[column].Lines.value(line), top);
        }
        m_y -= Gap(m_data);
        Rule();
    }

    void Finish(const QStringList& footer)
    {
        // This must come before the footer, which may start a new page and so reset the top of the
        // table.
        VerticalRules();
        WriteLines(footer, m_footer);
        m_document.EndDocument({&m_data, &m_caption, &m_header, &m_footer});
    }

private:
    QByteArrayList Wrap(TPDFFontResource& font, int column, const QString& value, bool mayBreak)
    {
        static const QRegularExpression lineBreak("\r\n|\r|\n");
        const int room = m_edges[column + 1] - m_edges[column] - font.AverageWidth(m_options.ColSpacing);
        QByteArrayList lines;
        // A line end of two characters counts as one, and an empty value still gives one empty
        // line.
        for (const QString& line : value.split(lineBreak)) {
            // With no room left beside the spacing nothing could be placed, so the line is kept
            // whole.
            if (!(mayBreak || m_isShrunk) || room <= 0) {
                lines += font.Encode(line);
                continue;
            }
            // A word goes to the next line with none of the blanks before it, which end the line before; one that
            // is wider than the column is broken where it must be.
            static const QRegularExpression word(" *[^ ]+| +$");
            QByteArray current;
            for (const auto& match : word.globalMatch(line)) {
                const QString text = match.captured();
                // For "  two" this is 2. A match of blanks alone at the end of the line leaves no
                // letters.
                const qsizetype blanks = text.size() - QStringView(text).trimmed().size();
                const QByteArray spaces = font.Encode(text.left(blanks)), letters = font.Encode(text.sliced(blanks));
                // The first word is taken even when it is too wide; the loop below then breaks it.
                // The joined text is measured as one, so that rounding does not add up.
                if (current.isEmpty() || font.TextWidth(current + spaces + letters) <= room) {
                    current += spaces + letters;
                } else {
                    lines += current + spaces;
                    current = letters;
                }
                while (TPDFFontResource::UnitAt(current, 0) < current.size() && font.TextWidth(current) > room) {
                    // At least one character is taken, even one wider than the column, so that
                    // each pass shortens the rest. The steps of UnitAt() keep the four bytes of a
                    // glyph together. With a room of 30 and characters 7 wide, four go on a line.
                    qsizetype fits = TPDFFontResource::UnitAt(current, 0);
                    for (qsizetype next = fits + TPDFFontResource::UnitAt(current, fits);
                         next < current.size() && font.TextWidth(current.first(next)) <= room;
                         next += TPDFFontResource::UnitAt(current, next))
                        fits = next;
                    lines += current.first(fits);
                    current = current.sliced(fits);
                }
            }
            lines += current;
        }
        return lines;
    }

    /// Narrows every column alike where the table is wider than the page, so that no column is lost past its edge.
    void Fit()
    {
        const int width = m_area.Right - m_area.Left, used = m_edges.back() - m_edges.front();
        if (used <= width)
            return;
        // From here on Wrap() breaks long lines even where the caller did not ask for it.
        m_isShrunk = true;
        // The distances from the left margin are scaled, in 64 bits so that the product cannot
        // overflow. With a margin at 20, a table 1000 wide and room for 500, the edge 220 moves to
        // 120, and the last edge lands on the right end of the area.
        for (int& edge : m_edges)
            edge = m_area.Left + static_cast<int>(qint64{edge - m_area.Left} * width / used);
    }

    // A step leads down to the baseline of a line, and the gap lies beneath the last one. Size 10
    // with a row spacing of 2 gives a step of 20 and a gap of 10.
    int Step(const TPDFFontResource& font) const { return qRound(font.Font.Size() * (m_options.RowSpacing / 2 + 1)); }
    int Gap(const TPDFFontResource& font) const { return qRound(font.Font.Size() * m_options.RowSpacing / 2); }
    void Rule()
    {
        m_document.DrawLine(m_options.GridLineColor, m_options.GridLineWidth, m_edges.front(), m_y, m_edges.back(),
                            m_y);
    }

    void VerticalRules()
    {
        // Half a line's width more at both ends covers the thickness of the horizontal rules, so
        // that the corners close.
        const double overlap = m_options.GridLineWidth / 2.0;
        if (m_y != m_tableTop)
            for (const int x : m_edges)
                m_document.DrawLine(m_options.GridLineColor, m_options.GridLineWidth, x, m_tableTop + overlap, x,
                                    m_y - overlap);
    }

    void NewPage()
    {
        m_document.NewPage();
        m_y = m_tableTop = m_area.Top;
    }

    void BreakTable()
    {
        // The vertical rules belong to the old page and need its heights, which NewPage() resets.
        // The rule after that closes the table at the top of the new page.
        VerticalRules();
        NewPage();
        Rule();
    }

    void WriteLines(const QStringList& lines, TPDFFontResource& font)
    {
        for (const QString& line : lines) {
            if (m_y - Step(font) < m_area.Bottom)
                NewPage();
            m_y -= Step(font);
            m_document.TextOut(font, m_area.Left, m_y, font.Font.Color(), font.Encode(line));
        }
    }

    void WriteCellLine(int column, const TPdfCell& cell, const QByteArray& text, int top)
    {
        const int left = m_edges[column], right = m_edges[column + 1], bottom = m_y - Gap(m_data);
        // White is the page itself and needs no fill. A background has to be painted before the
        // text, which it would cover otherwise.
        if (cell.Background != clWhite)
            m_document.FillRect(cell.Background, left, bottom, right - left, top - bottom);
        const int first = left + m_data.AverageWidth(m_options.ColSpacing / 2);
        // In a column from 100 to 200, with 3 for half the spacing, 6 for all of it and a text 40
        // wide, the text starts at 103 on the left, at 154 on the right and at 128 in the middle.
        const int last = right - m_data.AverageWidth(m_options.ColSpacing) - m_data.TextWidth(text);
        const int x = cell.Align == TZundelColAlign::ecaLeft    ? first
                      : cell.Align == TZundelColAlign::ecaRight ? last
                                                                : (first + last) / 2;
        if (!text.isEmpty())
            m_document.TextOut(m_data, x, m_y, cell.Color, text);
    }

    // The order of these members matters: the fonts are built from the options and from the
    // document, whose Unicode fonts they point to, and must go before it.
    const TPDFOptions m_options;
    const TPDFBox m_area;
    TPDFDocument m_document;
    TPDFFontResource m_header{"HeaderFont", m_options.HeaderFont, m_document.Unicode(m_options.HeaderFont)},
        m_caption{"CaptionFont", m_options.CaptionFont, m_document.Unicode(m_options.CaptionFont)},
        m_data{"DataFont", m_options.DataFont, m_document.Unicode(m_options.DataFont)},
        m_footer{"FooterFont", m_options.FooterFont, m_document.Unicode(m_options.FooterFont)};
    QList<int> m_edges{m_area.Left};
    int m_y = m_area.Top;
    int m_tableTop = m_area.Top;
    bool m_isShrunk = false;
};

TZundel4PDF::TZundel4PDF()
{
    Offered = Offered | EnumSet{OfferedSetting::ColumnsAlign, OfferedSetting::ColumnsWidth};
}

// It is defined here, where the layout is a complete type that can be deleted.
TZundel4PDF::~TZundel4PDF() = default;

void TZundel4PDF::BeginExport()
{
    TZundel4FormatText::BeginExport();
    // The layout keeps a copy of the options, so a later change to them does not reach it.
    m_layout = std::make_unique<TLayout>(Writer().Stream(), Options, Columns());
    m_layout->WriteHeader(Header);
}

void TZundel4PDF::WriteCaptionRow()
{
    m_layout->WriteCaptions(Columns());
}

void TZundel4PDF::WriteDataRow()
{
    std::vector<TPdfCell> cells;
    for (const TZundelCol& cell : ExportRow()) {
        TZundelColAlign align = Columns()[cell.Index].ColAlign;
        TExportFont font{{}, Options.DataFont.Size(), Options.DataFont.Color()};
        TColor background = clWhite;
        // Of the font only the colour is used afterwards, because the layout measures and draws
        // all cells in the data font.
        Raise(OnGetCellParams, RecordCounter(), cell.Index, cell.Text, align, font, background);
        cells.push_back({m_layout->Wrap(cell.Index, cell.Text, AutoBreakString), align, font.Color, background});
    }
    m_layout->WriteRow(cells);
}

void TZundel4PDF::FinishOutput()
{
    m_layout->Finish(Footer);
}

void TZundel4PDF::ReleaseOutput()
{
    // This writes nothing: the file is complete only if FinishOutput() ran before.
    m_layout.reset();
}

} // namespace quillon
