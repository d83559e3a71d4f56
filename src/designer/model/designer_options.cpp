/*
 * Draws the designer's built-in icons in code and holds the display options of a model or of one
 * page. DesignerIcon picks a drawing routine and hands it to Picture, which prepares the canvas
 * and painter around it. An options object starts with null icons, and SetStandardIcons, SetIcon
 * or Assign fills them. The plain setters store a value and notify only when it differs, while
 * SetShowOnlyNames also updates the page's boxes itself and then reports to the model.
 */
#include "designer/model/designer_options.h"

#include "designer/model/frames.h"

#include <QPainter>
#include <QPainterPath>

namespace quillon {

namespace {

QPixmap Picture(const std::function<void(QPainter&)>& draw)
{
    // Drawn at twice the size, so that it stays sharp on screens that scale.
    QPixmap picture(32, 32);
    // Set before the painter exists, so the drawing routines work in a 16 by 16 square: a point at
    // (8, 8) lands on device pixel (16, 16).
    picture.setDevicePixelRatio(2);
    // A new pixmap has undefined contents, so without this the parts left undrawn could show
    // garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return picture;
}

void Grid(QPainter& p, QColor head)
{
    // A pen 1 wide centred on a half coordinate covers whole pixels: the left edge at 1.5 spans 1
    // to 2, which is device pixels 2 to 4. The head is then filled from 2 and 3, just inside the
    // outline.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.fillRect(QRectF(2, 3, 12, 3), head);
    p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
    p.drawLine(QPointF(1.5, 10), QPointF(14.5, 10));
    p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 13.5));
}

// The dx argument moves the ring right and shortens the shaft by the same amount, so the shaft's
// right end stays at 13.5: 6.5 + dx + 7 - dx.
void Key(QPainter& p, QColor colour, qreal dx = 0)
{
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1 + dx, 4, 6, 6));
    p.drawRect(QRectF(6.5 + dx, 6.5, 7 - dx, 2));
    p.drawRect(QRectF(11 + dx * 0.5, 8.5, 2, 2.5));
}

void Field(QPainter& p)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(225, 235, 250));
    p.drawRect(QRectF(2.5, 4.5, 11, 7));
}

void Arrow(QPainter& p, bool in, bool out, QColor colour)
{
    p.setPen(QPen(colour, 1.6));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    if (out)
        p.drawPolyline(QPolygonF({QPointF(10, 4.5), QPointF(14, 8), QPointF(10, 11.5)}));
    if (in)
        p.drawPolyline(QPolygonF({QPointF(6, 4.5), QPointF(2, 8), QPointF(6, 11.5)}));
}

// Puts the text in the bottom right corner, over what is already there, so it has to be called
// after Key or Field. The font size is in pixels of the 16-pixel square, which keeps it
// independent of the screen's DPI.
void Letter(QPainter& p, const QString& text, QColor colour)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(0, 6, 16, 10), Qt::AlignRight | Qt::AlignBottom, text);
}

} // namespace

// Paints a new pixmap on each call and caches nothing. Key icons combine marks: icFieldPFK is the
// gold key of icFieldPK with an F, icFieldUFK the grey key of icFieldFK with a U.
QPixmap DesignerIcon(TvDBDIcon icon)
{
    switch (icon) {
    case icTable:
        return Picture([](QPainter& p) { Grid(p, QColor(70, 110, 180)); });
    case icView:
        return Picture([](QPainter& p) {
            p.setPen(QPen(QColor(40, 110, 60), 1.4));
            p.setBrush(QColor(210, 240, 215));
            QPainterPath eye;
            eye.moveTo(1, 8);
            // A quadratic curve gets only halfway to its control point: with ends at y 8 and
            // control at y 1 the lid peaks at 4.5, and the lower one mirrors it at 11.5.
            eye.quadTo(8, 1, 15, 8);
            eye.quadTo(8, 15, 1, 8);
            p.drawPath(eye);
            p.setBrush(QColor(40, 110, 60));
            p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
        });
    case icProcedure:
    case icFunction:
        return Picture([icon](QPainter& p) {
            p.setPen(QPen(QColor(120, 70, 20), 1));
            p.setBrush(icon == icProcedure ? QColor(250, 225, 180) : QColor(230, 210, 250));
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
            QFont font("DejaVu Sans");
            font.setPixelSize(10);
            font.setBold(true);
            font.setItalic(icon == icFunction);
            p.setFont(font);
            p.setPen(icon == icProcedure ? QColor(120, 70, 20) : QColor(90, 40, 140));
            p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, icon == icProcedure ? "P" : "f");
        });
    case icField:
        return Picture(Field);
    case icFieldPK:
        return Picture([](QPainter& p) { Key(p, QColor(235, 190, 40)); });
    case icFieldFK:
        return Picture([](QPainter& p) { Key(p, QColor(150, 170, 190)); });
    case icFieldPFK:
        return Picture([](QPainter& p) {
            Key(p, QColor(235, 190, 40));
            Letter(p, "F", QColor(70, 90, 120));
        });
    case icFieldUnique:
        return Picture([](QPainter& p) {
            Field(p);
            Letter(p, "U", QColor(40, 110, 60));
        });
    case icFieldUFK:
        return Picture([](QPainter& p) {
            Key(p, QColor(150, 170, 190));
            Letter(p, "U", QColor(40, 110, 60));
        });
    case icParamIn:
        return Picture([](QPainter& p) { Arrow(p, true, false, QColor(30, 90, 170)); });
    case icParamOut:
        return Picture([](QPainter& p) { Arrow(p, false, true, QColor(170, 70, 30)); });
    case icParamInOut:
        return Picture([](QPainter& p) { Arrow(p, true, true, QColor(110, 60, 140)); });
    case icReturn:
        return Picture([](QPainter& p) {
            p.setPen(QPen(QColor(40, 110, 60), 1.6));
            p.drawPolyline(QPolygonF({QPointF(13, 3), QPointF(13, 10), QPointF(3, 10)}));
            p.drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(2.5, 10), QPointF(6, 13.5)}));
        });
    case icComment:
        return Picture([](QPainter& p) {
            p.setPen(QPen(QColor(120, 110, 40), 1));
            p.setBrush(QColor(255, 250, 190));
            p.drawPolygon(QPolygonF(
                {QPointF(2.5, 1.5), QPointF(10.5, 1.5), QPointF(13.5, 4.5), QPointF(13.5, 14.5), QPointF(2.5, 14.5)}));
            p.drawLine(QPointF(5, 7), QPointF(11, 7));
            p.drawLine(QPointF(5, 10), QPointF(11, 10));
        });
    }
    // Reached only by a value outside the enumeration; the result is then a null pixmap.
    return {};
}

TvDBDModelOptions::TvDBDModelOptions(TvDBDCustomModelPage* page) : TvDBDCustomModelOptions(page)
{
    TvDBDModelOptions::SetDefaults(false);
}

// Notation and icons keep their values in either mode. With stylesOnly the five flags inside the
// condition are kept too, while field name dragging and row annotations are reset regardless.
void TvDBDModelOptions::SetDefaults(bool stylesOnly)
{
    TvDBDCustomModelOptions::SetDefaults(stylesOnly);
    SetBringFocusedToFront(true);
    m_dragFieldName = false;
    if (!stylesOnly) {
        m_showAttrIcons = true;
        m_showEntIcons = true;
        m_drawPKFirst = true;
        m_showOnlyNames = false;
        m_drawFKNames = false;
    }
    m_showAttrInfo = true;
}

void TvDBDModelOptions::Assign(const TvDBDCustomModelOptions& source)
{
    // The engine's part is copied from any source; the rest needs a source of this class.
    TvDBDCustomModelOptions::Assign(source);
    const auto* other = dynamic_cast<const TvDBDModelOptions*>(&source);
    if (!other)
        return;
    m_notation = other->m_notation;
    // The table icon alone stands for the whole set: if it is null, all fifteen are replaced, even
    // one set earlier through SetIcon.
    if (m_icons[icTable].isNull())
        m_icons = other->m_icons;
    m_drawPKFirst = other->m_drawPKFirst;
    m_showOnlyNames = other->m_showOnlyNames;
    m_drawFKNames = other->m_drawFKNames;
    m_showEntIcons = other->m_showEntIcons;
    m_showAttrIcons = other->m_showAttrIcons;
}

void TvDBDModelOptions::SetNotation(TvdModelNotation value)
{
    Set(m_notation, value);
}

void TvDBDModelOptions::SetShowAttrIcons(bool value)
{
    Set(m_showAttrIcons, value);
}

void TvDBDModelOptions::SetShowEntIcons(bool value)
{
    Set(m_showEntIcons, value);
}

void TvDBDModelOptions::SetDrawPKFirst(bool value)
{
    Set(m_drawPKFirst, value);
}

void TvDBDModelOptions::SetDrawFKNames(bool value)
{
    Set(m_drawFKNames, value);
}

void TvDBDModelOptions::SetShowAttrInfo(bool value)
{
    Set(m_showAttrInfo, value);
}

void TvDBDModelOptions::SetIcon(TvDBDIcon icon, const QPixmap& picture)
{
    m_icons[icon] = picture;
    Changed();
}

void TvDBDModelOptions::SetStandardIcons()
{
    // Writes the array directly instead of calling SetIcon, so that the page is notified once and
    // not fifteen times. The loop relies on the icon values running from 0 without gaps.
    for (int icon = 0; icon < IconCount; ++icon)
        m_icons[icon] = DesignerIcon(TvDBDIcon(icon));
    Changed();
}

void TvDBDModelOptions::SetShowOnlyNames(bool value)
{
    if (value == m_showOnlyNames)
        return;
    m_showOnlyNames = value;
    // Options without a page have no boxes to update, so the value is just stored.
    if (!m_page)
        return;
    // Walks a copy of the list, so a change to the page's own list during the loop cannot
    // invalidate the iteration. Objects that are not item boxes are skipped.
    for (TvDBDFloatObject* object : std::vector(m_page->TopObjects().Items()))
        if (auto* box = dynamic_cast<TvDBDCustomItemsList*>(object)) {
            box->SetHideSubItems(value);
            box->ApplyAppearance(false);
            box->RealignParts();
        }
    // The cast is unchecked: a page that carries these options must belong to a TvDBDModel. The
    // host hears of the change once, after all boxes are done.
    static_cast<TvDBDModel*>(m_page->Model())->DoChange();
}

} // namespace quillon
