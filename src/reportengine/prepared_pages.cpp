/*
 * Draws the items of prepared pages with a QPainter and lets the pages be read, searched and
 * joined. An item carries its place and text, while its looks are read from the report's object at
 * the time of painting, so the report must live as long as its pages; TPreparedReport sees to that
 * by sharing ownership. A rich text is laid out anew at each paint and shifted by the item's
 * offset, which fits only if the layout equals the one it was measured with.
 */
#include "reportengine/prepared_pages.h"

#include "reportengine/text_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace quillon {

namespace {

// The enum values index the two arrays, whose order must therefore follow THorzAlign and
// TVertAlign. Center, Bottom and word wrap give AlignHCenter | AlignBottom | TextWordWrap.
int AlignmentOf(const TReportObject& object)
{
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                       Qt::AlignJustify};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[static_cast<int>(object.HAlign)] | vertical[static_cast<int>(object.VAlign)]
           | (object.WordWrap ? Qt::TextWordWrap : 0);
}

void PaintFrame(QPainter& painter, const TReportObject& object, const QRectF& rect)
{
    if (object.Frame == 0)
        return;
    painter.setPen(QPen(object.FrameColor, object.FrameWidth));
    // Frame is a set of bits: 12 is fsTop (4) and fsBottom (8), so two lines are drawn.
    for (const auto& [side, from, to] : {std::tuple(fsLeft, rect.topLeft(), rect.bottomLeft()),
                                         {fsRight, rect.topRight(), rect.bottomRight()},
                                         {fsTop, rect.topLeft(), rect.topRight()},
                                         {fsBottom, rect.bottomLeft(), rect.bottomRight()}})
        if (object.Frame & side)
            painter.drawLine(from, to);
}

void PaintItem(QPainter& painter, const TPreparedItem& item)
{
    const TReportObject& object = *item.Object;
    const QRectF& rect = item.Rect;
    switch (object.Kind) {
    case TObjectKind::Text: {
        // A highlighted row without a valid highlight colour falls back to the object's own fill.
        const QColor fill = item.Highlighted && object.HighlightColor.isValid() ? object.HighlightColor : object.Fill;
        if (fill.isValid())
            painter.fillRect(rect, fill);
        painter.setFont(object.Font.ToQFont());
        painter.setPen(object.Font.Color);
        painter.drawText(rect.adjusted(TextGap, TextGapY, -TextGap, -TextGapY), AlignmentOf(object), item.Text);
        PaintFrame(painter, object, rect);
        break;
    }
    case TObjectKind::Line:
        painter.setPen(QPen(object.FrameColor, object.FrameWidth));
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case TObjectKind::Picture:
        if (!object.Picture.isNull()) {
            // A picture of 200 by 100 in a square of 100 becomes 100 by 50 when its proportions
            // are kept, and stands at the top left.
            QSizeF size = object.Picture.size();
            size.scale(rect.size(), object.KeepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
            painter.drawImage(QRectF(rect.topLeft(), size), object.Picture);
        }
        PaintFrame(painter, object, rect);
        break;
    case TObjectKind::RichText: {
        QTextDocument document;
        LayOutRichText(document, object, item.Text);
        painter.save();
        // With an offset of 300 the document starts 300 pixels above the rectangle, so that its
        // line at 300 falls on the upper edge. The clip is set after the shift and is thus in the
        // document's coordinates, also from 300.
        painter.translate(rect.topLeft() - QPointF(0, item.Offset));
        const QRectF shown(QPointF(0, item.Offset), rect.size());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        // Only the lines of this piece are drawn, so that a text cut across pages is not on each of them.
        context.clip = shown.adjusted(0, 0.5, 0, -0.5);
        context.palette.setColor(QPalette::Text, object.Font.Color);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        PaintFrame(painter, object, rect);
        break;
    }
    }
}

} // namespace

QPageLayout TPreparedPage::PaperLayout() const
{
    constexpr double MillimetresPerPixel = 25.4 / 96;
    const bool landscape = Size.width() > Size.height();
    // The page size is given upright and the turn separately, so a landscape page is first turned
    // back; otherwise no standard size would match it.
    const QSizeF portrait = (landscape ? Size.transposed() : Size) * MillimetresPerPixel;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, {}, QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void TPreparedPage::Paint(QPainter& painter) const
{
    painter.save();
    for (const TPreparedItem& item : Items)
        PaintItem(painter, item);
    painter.restore();
}

QStringList TPreparedPage::Texts() const
{
    std::vector<const TPreparedItem*> texts;
    for (const TPreparedItem& item : Items)
        if (!item.Text.isEmpty())
            texts.push_back(&item);
    // Texts at the very same place keep the order of their items.
    std::stable_sort(texts.begin(), texts.end(), [](const TPreparedItem* a, const TPreparedItem* b) {
        return a->Rect.top() != b->Rect.top() ? a->Rect.top() < b->Rect.top() : a->Rect.left() < b->Rect.left();
    });
    QStringList result;
    for (const TPreparedItem* item : texts)
        result << item->Text;
    return result;
}

void TPreparedReport::Append(TPreparedReport&& other)
{
    // The reports are shared, not moved, since the pages taken over point into their objects, and
    // the other's Report() still needs its first one.
    m_reports.insert(m_reports.end(), other.m_reports.begin(), other.m_reports.end());
    std::move(other.m_pages.begin(), other.m_pages.end(), std::back_inserter(m_pages));
    other.m_pages.clear();
}

TPreparedReport::TFound TPreparedReport::Find(const QString& text, TFound after, Qt::CaseSensitivity sensitivity) const
{
    if (text.isEmpty())
        return {};
    // After {2, 4} the search goes on at item 5 of page 2, and {-1, -1} starts at the very first
    // item. The outer loop sets the item back to 0 for each further page.
    int item = after.Page < 0 ? 0 : after.Item + 1;
    for (int page = std::max(after.Page, 0); page < PageCount(); ++page, item = 0)
        for (const auto& items = m_pages[page].Items; item < std::ssize(items); ++item)
            if (items[item].Text.contains(text, sensitivity))
                return {page, item};
    return {};
}

} // namespace quillon
