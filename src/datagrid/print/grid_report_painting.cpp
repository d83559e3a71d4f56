/*
 * Paints the pages that the layout has prepared and makes the texts that go on them. PaintPage
 * draws the background, bands and title in page units, then shifts and scales the painter and
 * hands each line from LinesOf to PaintLine, which draws its cells through PaintCell. Cell values
 * are read from the data set at that moment, so a line whose level or row has gone stays blank.
 * PrintedCellText also serves the layout when it measures record heights, so both must go on using
 * it.
 */
#include "datagrid/print/grid_report.h"

#include "foundation/localized_text.h"

#include <QPainter>
#include <QScopeGuard>

namespace quillon {
namespace {

const QColor Shade(0xE6, 0xE6, 0xE6);

QColor InkOf(const TFont& font)
{
    return QColor(font.Color->ToRgb());
}

} // namespace

QString PrintedCellText(const TGridLevel& level, int row, int column)
{
    constexpr qint64 LongestReadMemo = 64 * 1024;
    const TGridColumn& shown = level.Columns()[column];
    TValue value = level.Data()->ValueAt(row, column);
    try {
        const auto* object = value.GetIf<TLargeObjectPtr>();
        // Only a memo whose Size is at most 65536 is loaded. Other large objects stay as they are,
        // and DisplayText gives what is printed for them.
        if (object && shown.Editor == CellEditor::Memo && (*object)->Size() <= LongestReadMemo)
            value = value.Loaded();
    } catch (const EError&) {
        // The placeholder is printed.
    }
    // Line breaks and runs of spaces become single spaces, so the number of lines in a cell
    // depends on wrapping alone.
    return value.IsNull() ? *level.Options().NullText : shown.DisplayText(value).simplified();
}

QString FormatPageNumber(int number, TdxPageNumberFormat format)
{
    using enum TdxPageNumberFormat;
    // The values must stay in descending order, with the subtractive pairs among them: 14 takes
    // "x" and then "iv".
    static constexpr std::pair<int, const char*> numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    if (format == pnfNumeral)
        return QString::number(number);
    QString text;
    // Letters count without a zero: 1 is "a", 26 is "z" and 27 is "aa". The loop ends with number
    // at 0, so the numerals below add nothing.
    for (; (format == pnfChars || format == pnfUpperChars) && number > 0; number = (number - 1) / 26)
        text.prepend(QChar(u'a' + (number - 1) % 26));
    for (const auto& [value, numeral] : numerals) {
        for (; number >= value; number -= value)
            text += numeral;
    }
    return format == pnfUpperChars || format == pnfUpperRoman ? text.toUpper() : text;
}

// These must match, character for character, the texts that AutoText replaces.
QStringList AutoTextEntries()
{
    return {"[Page #]", "[Total Pages]", "[Page # of Pages #]", "[Date Printed]", "[Time Printed]"};
}

// The page is counted from zero, and one is added for display. The total covers the pages kept by
// the layout. Date and time are those of the report's construction, so they agree on all its
// pages.
QString TGridReport::AutoText(QString text, int page) const
{
    const TPrintPageOptions& options = m_options.PrintDataPrinterPage;
    const TdxPageNumberFormat numbers = m_options.PrintDataPageNumberFormat;
    const QString number = FormatPageNumber(page + 1, numbers), count = FormatPageNumber(PageCount(), numbers);
    // A blank pattern in the options falls back to the usual one.
    const auto pattern = [](const QString& chosen, const char* usual) {
        return chosen.trimmed().isEmpty() ? QString(usual) : chosen;
    };
    text.replace("[Page # of Pages #]", FormatLocalizedText("sPageOfPages", "Page %s of %s", number, count));
    text.replace("[Page #]", number);
    text.replace("[Total Pages]", count);
    text.replace("[Date Printed]", FormatDateTime(pattern(options.DateFormat, "ddddd"), m_built));
    text.replace("[Time Printed]", FormatDateTime(pattern(options.TimeFormat, "t"), m_built));
    return text;
}

void TGridReport::PaintPage(QPainter& painter, int page, TShown shown) const
{
    if (page < 0 || page >= PageCount())
        return;
    const auto [down, across] = m_pages[page];
    const TPrintPageOptions& options = m_options.PrintDataPrinterPage;
    // The two bodies differ on the first row of pages when there is a title, which is painted in
    // the strip between their tops.
    const QRectF area = PrintArea(), body = Body(down), plainBody = Body(1);
    painter.save();
    if (shown.Content && *options.Background != clNone)
        painter.fillRect(QRectF({}, PageSize()), QColor(options.Background->ToRgb()));
    if (shown.PageHeader)
        PaintBand(painter, options.PageHeader, {area.topLeft(), plainBody.topRight()}, page);
    if (shown.PageFooter)
        PaintBand(painter, options.PageFooter, {body.bottomLeft(), area.bottomRight()}, page);
    if (!shown.Content)
        return painter.restore();

    const TPrintTitleOptions& title = m_options.PrintDataReportTitle;
    // The title goes on the first page across, or on each page of the top row in the mode
    // tmOnEveryTopPage.
    if (HasTitle(down) && (across == 0 || *title.Mode == TPrintTitleMode::tmOnEveryTopPage)) {
        // Indexed by the option's numeric value, so the order must follow that of the enumeration.
        constexpr Qt::AlignmentFlag alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        painter.setFont(ReportFont(title.Font));
        painter.setPen(InkOf(title.Font));
        painter.drawText(QRectF(plainBody.topLeft(), body.topRight()), alignments[static_cast<int>(*title.TextAlignX)],
                         AutoText(title.Text, page));
    }

    // Set while the painter is still in page units. The half unit on each side leaves room for
    // grid lines that run along the edge.
    painter.setClipRect(body.adjusted(-0.5, -0.5, 0.5, 0.5), Qt::IntersectClip);
    // The shift comes before the scaling and so is in page units. With a body of 600 and a scale
    // of 0.5, page 1 shifts by 600, and a column at 1200 lands on its left edge.
    painter.translate(body.left() - across * body.width(), body.top());
    painter.scale(m_scale, m_scale);
    double top = 0;
    for (const TLine& line : LinesOf(down)) {
        PaintLine(painter, line, top);
        // Advances by the height of the piece on this page, not of the whole record, and does so
        // even if PaintLine drew nothing.
        top += line.Height * m_lineHeight;
    }
    painter.restore();
}

void TGridReport::PaintBand(QPainter& painter, const TPrintPageBand& band, const QRectF& rect, int page) const
{
    painter.setFont(ReportFont(band.Font));
    painter.setPen(InkOf(band.Font));
    // The three texts share the whole rectangle and differ only in alignment.
    for (const auto& [text, alignment] :
         {std::pair(*band.LeftTitle, Qt::AlignLeft), std::pair(*band.CenterTitle, Qt::AlignHCenter),
          std::pair(*band.RightTitle, Qt::AlignRight)})
        painter.drawText(rect, alignment | Qt::AlignVCenter, AutoText(text, page));
}

void TGridReport::PaintLine(QPainter& painter, const TLine& line, double top) const
{
    const TTable& table = m_tables[line.Table];
    const TGridLevel* level = table.Level;
    const bool isRow = line.Kind == LineKind::Record || line.Kind == LineKind::CardField;
    // The level is held by a QPointer, which becomes null when the level is destroyed. Records may
    // also have been removed since the layout.
    if (!level || !level->Data() || (isRow && line.Index >= level->Data()->RecordCount()))
        return;
    // A record that a page cuts is painted whole, and clipped to its piece.
    const auto cell = [&](qsizetype place) {
        // The second piece of a record of 10 lines cut after 4 has its cell start 4 lines above
        // the piece, so the text continues where the previous page stopped.
        return QRectF(table.Lefts[place], top - line.Skip * m_lineHeight, table.Widths[place],
                      m_lineHeight * line.Whole);
    };
    const auto piece = [&](qsizetype place) {
        return QRectF(table.Lefts[place], top, table.Widths[place], m_lineHeight * line.Height);
    };
    painter.save();
    // Restores the painter on every way out, including an exception while a value is read.
    const auto restore = qScopeGuard([&] { painter.restore(); });
    if (line.Height != line.Whole)
        painter.setClipRect(QRectF(table.Indent, top, 1e6, m_lineHeight * line.Height), Qt::IntersectClip);
    QFont font = m_font;
    font.setBold(font.bold() || !isRow);
    painter.setFont(font);
    if (line.Kind == LineKind::Text) {
        painter.setPen(InkOf(m_options.PrintDataOptFormatting.Font));
        // The rectangle is 1 unit wide, and TextDontClip lets the text run on to the right, across
        // the columns.
        painter.drawText(QRectF(table.Indent, top, 1, m_lineHeight), Qt::AlignVCenter | Qt::TextDontClip,
                         m_texts[line.Index][0]);
    } else if (line.Kind == LineKind::CardField) {
        const bool borders = m_options.PrintDataOptCards.Borders;
        PaintCell(painter, cell(0), level->Columns()[line.Column].Caption, false, true, borders);
        PaintCell(painter, cell(1), PrintedCellText(*level, line.Index, line.Column), false, false, borders);
    } else {
        // The clip reaches a little past the body. Narrowing it by 2 units a side passes over, at
        // full scale, a column that belongs to the next page and just touches the edge, so its
        // value is not read.
        const QRectF visible = painter.clipBoundingRect().adjusted(2, 0, -2, 0);
        for (qsizetype place = 0; place < table.Columns.size(); ++place) {
            if (!piece(place).intersects(visible))
                continue;
            const TGridColumn& column = level->Columns()[table.Columns[place]];
            if (isRow && column.Editor == CellEditor::Check
                && !m_options.PrintDataOptRefinements.DisplayGraphicsAsText) {
                // A null gets no box. It falls through and prints as text, like other nulls.
                if (const TValue value = level->Data()->ValueAt(line.Index, table.Columns[place]); !value.IsNull()) {
                    PaintCheckMark(painter, cell(place), value.ToBool());
                    continue;
                }
            }
            const QString text = isRow ? PrintedCellText(*level, line.Index, table.Columns[place])
                                 : line.Kind == LineKind::Header ? column.Caption
                                                                 : m_texts[line.Index][place];
            PaintCell(painter, cell(place), text, column.Field.IsNumeric(), !isRow);
        }
    }
}

void TGridReport::PaintCheckMark(QPainter& painter, const QRectF& rect, bool checked) const
{
    PaintCell(painter, rect, QString(), false, false);
    // Measured against one text line, so the box does not grow with a tall record. Lines of 18
    // give a box of 12.
    const double side = std::min(rect.height() - 6, m_lineHeight - 6);
    const QRectF box(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.setBrush(Qt::NoBrush);
    if (m_options.PrintDataOptRefinements.FlatCheckMarks) {
        painter.setPen(QPen(Qt::black, 0.8));
        painter.drawRect(box);
    } else {
        // Sunken: dark above and on the left, light below and on the right.
        painter.setPen(QPen(Qt::darkGray, 1.2));
        painter.drawPolyline(QPolygonF{box.bottomLeft(), box.topLeft(), box.topRight()});
        painter.setPen(QPen(Qt::lightGray, 1.2));
        painter.drawPolyline(QPolygonF{box.topRight(), box.bottomRight(), box.bottomLeft()});
    }
    if (checked) {
        painter.setPen(QPen(Qt::black, side / 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick's corners are fractions of the side: in a box of 12 it runs from (2.4, 6) down
        // to about (5, 9) and up to (9.6, 3).
        painter.drawPolyline(QPolygonF{box.topLeft() + QPointF(side * 0.2, side * 0.5),
                                       box.topLeft() + QPointF(side * 0.42, side * 0.75),
                                       box.topLeft() + QPointF(side * 0.8, side * 0.25)});
    }
}

void TGridReport::PaintCell(QPainter& painter, const QRectF& rect, const QString& text, bool right, bool emphasised,
                            bool borders) const
{
    const TPrintFormattingOptions& formatting = m_options.PrintDataOptFormatting;
    painter.setPen(borders ? QPen(QColor(formatting.GridLineColor->ToRgb()), 0.5) : QPen(Qt::NoPen));
    // Without emphasis the brush is empty, so the page's background shows through.
    painter.setBrush(emphasised && !formatting.SuppressBackgroundColors ? QBrush(Shade) : QBrush());
    painter.drawRect(rect);
    painter.setPen(InkOf(formatting.Font));
    const QRectF room = rect.adjusted(CellTextMargin, 0, -CellTextMargin, 0);
    const int alignment = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    // Cell heights are whole multiples of the line height, so 1.5 separates single lines, which
    // are shortened with an ellipsis, from taller cells, which wrap.
    if (rect.height() > m_lineHeight * 1.5)
        painter.drawText(room, alignment | Qt::TextWordWrap, text);
    else
        painter.drawText(room, alignment, QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, room.width()));
}

} // namespace quillon
