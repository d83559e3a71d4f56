/*
 * Shows a dependency layout in a scrolling view and reports clicks on its boxes. A change of root
 * or style leads to Rebuild, which lays the tree out again, sets the scroll bars and asks for a
 * repaint. Painting and mouse handling both work in diagram coordinates, which are viewport
 * coordinates plus the scroll values. The boxes and the root are plain pointers to items, so the
 * items must live as long as they are shown. The view at the end owns its items in a table and
 * drops the root before it empties that table.
 */
#include "querybuilder/deptree/dependency_view.h"

#include "querybuilder/print/print_preview.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace quillon {
namespace {

constexpr int ImageSize = 16, MinimumWidth = 50, MinimumHeight = 20, ArrowLength = 6;

const QColor InfoBackground(0xFF, 0xFF, 0xE1), MoneyGreen(0xC0, 0xDC, 0xC0), SkyBlue(0xA6, 0xCA, 0xF0);

// Used for measuring as well as painting, so that the root's box is wide enough for its bold name.
QFont BoldFont(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

TDepTreeView::TDepTreeView(QWidget* parent) : QAbstractScrollArea(parent)
{
    resize(200, 200);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // over a box.
    viewport()->setMouseTracking(true);
    // Paint fills the exposed area itself.
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setSingleStep(10);
}

void TDepTreeView::SetRootItem(TDepItem* item)
{
    if (item == m_root)
        return;
    // The flag lives on the item, so the old root must still exist here; left set, it would go on
    // being drawn as a root.
    if (m_root)
        m_root->IsRoot = false;
    m_root = item;
    // Without a root the view is emptied, so that no diagram of another root stays in sight.
    if (m_root)
        m_root->IsRoot = true;
    Rebuild();
}

void TDepTreeView::SetViewStyle(TDependencyType style)
{
    if (style == m_style)
        return;
    m_style = style;
    // Without a root the layout is empty, and the style is used when a root is set.
    if (m_root)
        Rebuild();
}

// A name 60 by 15 gives a box of 68 by 23, or 88 by 23 with an image. The minimum applies last: a
// name 30 wide gives 38, raised to 50. The paddings must agree with the text offsets in PaintBox.
QSize TDepTreeView::BoxSize(const TDepItem& item) const
{
    const QFontMetrics metrics(item.IsRoot ? BoldFont(font()) : font());
    const QSize text(metrics.horizontalAdvance(item.Name), metrics.height());
    const bool image = Images && !Images(item.ImageIndex).isNull();
    const QSize size = image ? QSize(text.width() + ImageSize + 12, std::max(text.height() + 8, ImageSize + 4))
                             : QSize(text.width() + 8, text.height() + 8);
    return {std::max(size.width(), MinimumWidth), std::max(size.height(), MinimumHeight)};
}

void TDepTreeView::Rebuild()
{
    // The index belongs to the old layout; kept, it could match an unrelated box when the button
    // is released.
    m_pressedBox = -1;
    m_layout = m_root ? LayOutDependencies(*m_root, m_style, [this](const TDepItem& item) { return BoxSize(item); })
                      : TDepLayout();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    UpdateScrollBars();
    // Comes after UpdateScrollBars, since the bars clamp a value to their current range. The
    // root's right and bottom edges are brought just inside the view: with right() at 379 and a
    // view 200 wide, the value is 379 + 10 - 200 = 189.
    if (RootInView && m_layout.Root >= 0) {
        const QRect root = m_layout.Boxes[m_layout.Root].Rect;
        const QSize view = viewport()->size();
        horizontalScrollBar()->setValue(std::max(0, root.right() + 10 - view.width()));
        verticalScrollBar()->setValue(std::max(0, root.bottom() + 10 - view.height()));
    }
    UpdateCursor();
    viewport()->update();
}

// A diagram 500 wide in a view 200 wide scrolls from 0 to 300; one that fits gets an empty range,
// which CanPan reads as nothing to pan.
void TDepTreeView::UpdateScrollBars()
{
    const QSize diagram = GetDiagramSize(), view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, diagram.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, diagram.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

bool TDepTreeView::CanPan() const
{
    return horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
}

void TDepTreeView::UpdateCursor()
{
    viewport()->setCursor(m_panning ? Qt::ClosedHandCursor : CanPan() ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

QPoint TDepTreeView::ToDiagram(QPoint viewportPoint) const
{
    return viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TDepTreeView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Box positions do not depend on the view's size, so only the ranges and the cursor need
    // renewing.
    UpdateScrollBars();
    UpdateCursor();
}

void TDepTreeView::PaintBox(QPainter& painter, const TDepBox& box, bool printing) const
{
    // The root's own box is blue; where the root comes back as a cycle or a repeat, that box shows the cut.
    QColor pen = Qt::black, brush = palette().color(QPalette::Base);
    if (box.Item->IsRoot)
        std::tie(pen, brush) = std::pair(QColor(Qt::blue), SkyBlue);
    // The order of these tests is the precedence: a cut overrides the root's colours.
    if (box.IsRepeat)
        std::tie(pen, brush) = std::pair(QColor(Qt::darkGreen), MoneyGreen);
    if (box.IsCycle)
        std::tie(pen, brush) = std::pair(QColor(Qt::red), InfoBackground);
    painter.setPen(pen);
    painter.setBrush(brush);
    // A one-pixel outline is drawn on the right and bottom edge too, so the rectangle is reduced
    // by one to stay within the box.
    painter.drawRect(box.Rect.adjusted(0, 0, -1, -1));
    int x = 4;
    if (const QIcon icon = Images ? Images(box.Item->ImageIndex) : QIcon(); !icon.isNull()) {
        icon.paint(&painter, QRect(box.Rect.left() + 2, box.Rect.top() + (box.Rect.height() - ImageSize) / 2, ImageSize,
                                   ImageSize));
        x = ImageSize + 4;
    }
    const QPoint at = box.Rect.topLeft() + QPoint(x, 4);
    // The handler runs after frame and image are drawn; returning false leaves out the default
    // text.
    if (OnDrawText && !OnDrawText(box, at, painter))
        return;
    // On paper the root's name keeps the view's font.
    painter.setFont(box.Item->IsRoot && !printing ? BoldFont(font()) : font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(at, box.Rect.bottomRight()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     box.Item->Name);
}

// `area` is in diagram coordinates. Lines come first and boxes last, so that a box covers the line
// a one-sided root draws to itself.
void TDepTreeView::Paint(QPainter& painter, const QRect& area, bool printing) const
{
    if (!printing)
        painter.fillRect(area, palette().color(QPalette::Base));
    // Width 0 is a cosmetic pen, one device pixel wide at any scale of the painter.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    for (const TDepConnector& connector : m_layout.Connectors(m_style)) {
        if (!connector.Line.isEmpty())
            painter.drawPolyline(connector.Line.constData(), int(connector.Line.size()));
        if (connector.Arrow) {
            const QPoint end = connector.End;
            painter.drawLine(end, end + QPoint(-ArrowLength, 2));
            painter.drawLine(end, end + QPoint(-ArrowLength, -2));
        }
    }
    for (const TDepCutSign& sign : m_layout.CutSigns()) {
        const QPoint end = sign.End;
        painter.drawLine(sign.From, end);
        painter.drawLine(end + QPoint(-2, -2), end + QPoint(2, 2));
        painter.drawLine(end + QPoint(2, -2), end + QPoint(-2, 2));
    }
    // Index order puts later boxes on top, which BoxAt relies on to find the visible one.
    for (const TDepBox& box : m_layout.Boxes) {
        if (box.Rect.intersects(area))
            PaintBox(painter, box, printing);
    }
}

// Puts the diagram point `origin` at the painter's origin and tells whether anything of the
// diagram falls in `area`. With origin (200, 0), an area starting at (0, 0) covers the diagram
// from x = 200.
bool TDepTreeView::PaintTo(QPainter& painter, QPoint origin, const QRect& area) const
{
    painter.save();
    painter.translate(-origin);
    const QRect diagramArea = area.translated(origin);
    Paint(painter, diagramArea, true);
    painter.restore();
    const auto crosses = [&](std::initializer_list<QPoint> line) {
        return LineCrosses(std::data(line), qsizetype(line.size()), diagramArea);
    };
    return std::ranges::any_of(m_layout.Boxes, [&](const TDepBox& box) { return box.Rect.intersects(diagramArea); })
           || std::ranges::any_of(m_layout.Connectors(m_style),
                                  [&](const TDepConnector& connector) {
                                      // A connector may have an arrowhead and no line, so its end
                                      // is tested by itself.
                                      return LineCrosses(connector.Line.constData(), connector.Line.size(), diagramArea)
                                             || (connector.Arrow && crosses({connector.End}));
                                  })
           || std::ranges::any_of(m_layout.CutSigns(), [&](const TDepCutSign& sign) {
                  return crosses({sign.From, sign.End});
              });
}

void TDepTreeView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scroll);
    Paint(painter, event->rect().translated(scroll), false);
}

void TDepTreeView::mousePressEvent(QMouseEvent* event)
{
    m_pressedBox = -1;
    if (event->button() == Qt::LeftButton) {
        m_pressedBox = m_layout.BoxAt(ToDiagram(event->position().toPoint()));
        // Panning starts only on empty ground; a press on a box is kept for a possible click.
        if (m_pressedBox < 0 && CanPan()) {
            m_panning = true;
            m_panTarget = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
            m_lastMouse = event->position().toPoint();
            UpdateCursor();
        }
    }
    event->accept();
}

void TDepTreeView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_panning && (event->buttons() & Qt::LeftButton)) {
        // The target may run past the range, so that dragging back first works off what went beyond it.
        m_panTarget += m_lastMouse - point;
        m_lastMouse = point;
        verticalScrollBar()->setValue(m_panTarget.y());
        horizontalScrollBar()->setValue(m_panTarget.x());
    } else if (!m_panning) {
        viewport()->setCursor(m_layout.BoxAt(ToDiagram(point)) >= 0 ? Qt::PointingHandCursor
                              : CanPan()                            ? Qt::OpenHandCursor
                                                                    : Qt::ArrowCursor);
    }
    event->accept();
}

void TDepTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_panning) {
            m_panning = false;
            // A release that ends a pan is not a click. Otherwise press and release must meet the
            // same box; another box of the same item does not count.
            UpdateCursor();
        } else if (const int box = m_layout.BoxAt(ToDiagram(event->position().toPoint()));
                   box >= 0 && box == m_pressedBox) {
            emit ItemClicked(m_layout.Boxes[box].Item);
        }
        m_pressedBox = -1;
    }
    event->accept();
}

// Qt sends this event in place of the second press, so m_pressedBox stays -1 and the second
// release emits no further ItemClicked.
void TDepTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const int box = m_layout.BoxAt(ToDiagram(event->position().toPoint())); box >= 0)
        emit ItemDoubleClicked(m_layout.Boxes[box].Item);
    event->accept();
}

void TDepTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    const int box = m_layout.BoxAt(ToDiagram(event->pos()));
    // Set only while the signal is being emitted: a slot must read it before returning, and a
    // queued one would find null.
    m_popupItem = box >= 0 ? m_layout.Boxes[box].Item : nullptr;
    emit ContextPopup(event->pos());
    m_popupItem = nullptr;
}

// The view with items of its own

TImgObjDepTreeView::~TImgObjDepTreeView()
{
    Clear();
}

// Only records the link. A diagram already on show takes it in at the next Rebuild, and selecting
// the same root again does not cause one.
void TImgObjDepTreeView::AddDependency(const QString& objectName, int objectImage, const QString& dependentName,
                                       int dependentImage)
{
    TDepItem* object = m_items.FindOrAdd(objectName, objectImage);
    m_items.FindOrAdd(dependentName, dependentImage)->AddDependsOn(object);
}

bool TImgObjDepTreeView::SelectRoot(const QString& name, int imageIndex)
{
    TDepItem* item = m_items.Find(name, imageIndex);
    // An unknown name leaves the present root in place.
    if (!item)
        return false;
    SetRootItem(item);
    return true;
}

void TImgObjDepTreeView::Clear()
{
    // The root goes first, because SetRootItem still writes to the old root and the boxes point at
    // items that the table is about to release.
    SetRootItem(nullptr);
    Rebuild();
    m_items.Clear();
}

} // namespace quillon
