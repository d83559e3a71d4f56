/*
 * Lays trees of nodes out in rows and columns and draws them in a scrollable viewport. Arrange
 * does the whole layout anew after each change, unless an update is open: Place gives the rows,
 * Compact may then close gaps, and UpdateScrollRanges fits the scroll bars. ImageBox turns a cell
 * into pixels, and painting, hit tests and hints all build on it. These boxes are in diagram
 * coordinates, while mouse points are in the viewport's, so the scroll position has to be added or
 * taken off between them. A press is held in m_pressPoint until the release, and m_panning tells a
 * drag from a click.
 */
#include "querybuilder/plan/plan_tree.h"

#include "controls/icons.h"
#include "foundation/format.h"
#include "foundation/messages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

#include <set>

namespace quillon {
namespace {

constexpr int WidestRange = 1000;
// The square of 3 pixels, which spares a root: a move by (2, 2) gives 8 and is still a click, one
// by (3, 0) gives 9 and is a drag.
constexpr int SquaredDragDistance = 9;
constexpr int HintTimeMs = 10000;

using TNodes = std::vector<TPlanNode*>;

/// Answers the bottom row of the subtree. `lasts` holds the lowest node of each column so far.
int Place(TPlanNode& node, int minRow, TNodes& lasts)
{
    lasts.resize(std::max<size_t>(lasts.size(), node.Column + 1));
    // Links the node to the one placed before it in its column, in whichever subtree that is;
    // MoveUp measures the free rows along these links.
    node.PrevInColumn = std::exchange(lasts[node.Column], &node);
    node.Row = std::max(minRow, node.PrevInColumn ? node.PrevInColumn->Row + 1 : 0);
    // One row less, so that the first child gets the node's own row. Later children start under
    // the whole subtree of the one before. For a root with children A and B, where A has two
    // leaves, A and its first leaf get row 0, the second leaf row 1 and B row 2.
    int bottom = node.Row - 1;
    for (TPlanNode* child : node.Children)
        bottom = Place(*child, bottom + 1, lasts);
    // Without children, `bottom` is still a row above the node.
    return std::max(bottom, node.Row);
}

void VisitSubtree(TPlanNode& node, const std::function<void(TPlanNode&)>& visit)
{
    visit(node);
    for (TPlanNode* child : node.Children)
        VisitSubtree(*child, visit);
}

void MoveUp(TPlanNode& top, int slack)
{
    // Nodes are visited in the order in which Place linked them, so the first one met in a column
    // is the subtree's highest there, and its predecessor lies outside the subtree. The tightest
    // gap of all columns limits the move: B at row 2 under A at row 0 could go up by 1, but not if
    // B has a child at row 2 right under A's leaf at row 1.
    std::set<int> columns;
    VisitSubtree(top, [&](const TPlanNode& node) {
        if (columns.insert(node.Column).second)
            slack = std::min(slack, node.PrevInColumn ? node.Row - node.PrevInColumn->Row - 1 : node.Row);
    });
    // The subtree moves as a whole and keeps its shape; the lower bound of 0 keeps it from moving
    // down.
    VisitSubtree(top, [slack](TPlanNode& node) { node.Row -= std::max(slack, 0); });
}

// Works from top to bottom: the subtree of one sibling is in its final place before the next
// sibling measures its gap. The first sibling is left alone and so stays on its parent's row.
void Compact(const TNodes& siblings)
{
    const TPlanNode* previous = nullptr;
    for (TPlanNode* node : siblings) {
        if (previous && node->Row > previous->Row + 1)
            MoveUp(*node, node->Row - previous->Row - 1);
        Compact(node->Children);
        previous = node;
    }
}

} // namespace

QStringList TPlanNode::Lines() const
{
    // Breaks at CR LF or a lone CR; a lone LF doesn't break a line.
    const QStringList lines = QString(Text).replace("\r\n", "\r").split(u'\r');
    // With no empty line indexOf gives -1, which mid takes as "all the rest". An empty text gives
    // no lines.
    return lines.mid(0, lines.indexOf(QString()));
}

TPlanTree::TPlanTree(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Lets move events come without a pressed button, which the pointing hand over nodes needs.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::OpenHandCursor);
    horizontalScrollBar()->setSingleStep(NodeSize);
    verticalScrollBar()->setSingleStep(NodeSize);
}

TPlanNode* TPlanTree::AddNode(TPlanNode* parent, const QString& text, const QIcon& image)
{
    // The tree owns the node through a pointer, so its address stays the same while the vector
    // grows, until Clear.
    TPlanNode* node = m_nodes.emplace_back(std::make_unique<TPlanNode>()).get();
    node->Text = text;
    node->Image = image;
    node->Parent = parent;
    node->Column = parent ? parent->Column + 1 : 0;
    (parent ? parent->Children : m_roots).push_back(node);
    Arrange();
    return node;
}

void TPlanTree::Clear()
{
    // Drops the plain pointers before the nodes they point to are freed. OnSelection isn't raised
    // here, so listeners that keep a node have to let go of it themselves.
    m_selected = nullptr;
    m_roots.clear();
    m_nodes.clear();
    Arrange();
}

void TPlanTree::EndUpdate()
{
    // Checked before counting down, so an unmatched call leaves the count at 0.
    if (m_updateCount == 0)
        throw EPlanUpdate("Not called TPlanTree.EndUpdate mehod");
    --m_updateCount;
    Arrange();
}

void TPlanTree::Arrange()
{
    if (m_updateCount > 0)
        return;
    // Shared by all roots, so that the column links run on from one tree into the next and
    // compacting can't push trees into each other.
    TNodes lasts;
    int row = 0;
    for (TPlanNode* root : m_roots)
        row = Place(*root, row, lasts) + 1;
    if (m_mode == TPlanMode::pmCompact)
        Compact(m_roots);
    UpdateScrollRanges();
    viewport()->update();
}

void TPlanTree::UpdateScrollRanges()
{
    // Starts at the origin, so the left and top margins count too. Each picture is extended by the
    // ranges for its text and a margin: with ranges 64 and 32 a single node needs 144 by 80
    // pixels, and a viewport 100 wide gets a scroll range of 44.
    QRect whole(0, 0, 1, 1);
    for (const auto& node : m_nodes)
        whole |= ImageBox(*node).adjusted(0, 0, m_horRange, m_vertRange);
    horizontalScrollBar()->setRange(0, std::max(0, whole.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, whole.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void TPlanTree::SetMode(TPlanMode mode)
{
    m_mode = mode;
    Arrange();
}

void TPlanTree::SetHorRange(int range)
{
    // The limits themselves are allowed, and a refused value leaves the old range and layout.
    if (range < 16 || range > WidestRange)
        throw EPlanHorRange(Format("Illegal horizontal range between plan nodes (%d)", range));
    m_horRange = range;
    Arrange();
}

void TPlanTree::SetVertRange(int range)
{
    if (range < 8 || range > WidestRange)
        throw EPlanVertRange(Format("Illegal vertical range between plan nodes (%d)", range));
    m_vertRange = range;
    Arrange();
}

void TPlanTree::SetRootLine(bool shown)
{
    m_rootLine = shown;
    viewport()->update();
}

void TPlanTree::SetSelectedNode(TPlanNode* node)
{
    if (node == m_selected)
        return;
    // Compares addresses only, so a foreign pointer is never followed.
    if (node && std::ranges::none_of(m_nodes, [node](const auto& own) { return own.get() == node; }))
        throw EPlanSelection("The node doesn't belong to this structure");
    // Only a new node is asked about; clearing the selection can't be refused. A refusal keeps the
    // old selection.
    if (node && OnSelectQuery && !OnSelectQuery(*node))
        return;
    // While the old node's loss is announced nothing is selected, and the new node is already set
    // when its gain is announced.
    if (TPlanNode* old = std::exchange(m_selected, nullptr))
        OnSelection(*old, false);
    m_selected = node;
    if (node)
        OnSelection(*node, true);
    viewport()->update();
}

void TPlanTree::MakeVisible(const TPlanNode& node)
{
    // Scrolls only when the picture is out of view, and then leaves some room beside it, or below
    // it for the text. With range 64 and a viewport 200 wide at scroll 0, a node in column 3 has
    // its left edge at 304, so the bar goes to 304 + 16 + 32 - 200 = 152.
    const QRect box = ImageBox(node);
    QScrollBar& across = *horizontalScrollBar();
    if (box.left() < across.value())
        across.setValue(box.left() - m_horRange / 2);
    else if (viewport()->width() < box.left() + NodeSize - across.value())
        across.setValue(box.left() + NodeSize + m_horRange / 2 - viewport()->width());
    QScrollBar& down = *verticalScrollBar();
    if (box.top() < down.value())
        down.setValue(box.top());
    else if (viewport()->height() < box.top() + NodeSize - down.value())
        down.setValue(box.top() + NodeSize + m_vertRange - viewport()->height());
}

// Geometry

QPoint TPlanTree::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QRect TPlanTree::ImageBox(const TPlanNode& node) const
{
    // A cell is the picture plus one range, after a margin of one range: with ranges 64 and 32,
    // column 2 and row 1 give (224, 80).
    return {(NodeSize + m_horRange) * node.Column + m_horRange, (NodeSize + m_vertRange) * node.Row + m_vertRange,
            NodeSize, NodeSize};
}

QSize TPlanTree::TextSize(const TPlanNode& node) const
{
    QSize size(0, 0);
    for (const QString& line : node.Lines())
        size = {std::max(size.width(), fontMetrics().horizontalAdvance(line)), size.height() + fontMetrics().height()};
    return size;
}

QRect TPlanTree::TextBox(const TPlanNode& node) const
{
    // Centred under the picture and cut so that neighbours don't touch: with ranges 64 and 32 at
    // most 66 by 28 pixels, in cells of 80 by 48.
    const QSize size = TextSize(node).boundedTo({m_horRange + NodeSize - 14, m_vertRange - 4});
    return {ImageBox(node).topLeft() + QPoint((NodeSize - size.width()) / 2, NodeSize + 2), size};
}

TPlanNode* TPlanTree::NodeAt(QPoint point) const
{
    point += ScrollPosition();
    for (const auto& node : m_nodes) {
        // The text box is raised by 2 pixels to close the gap under the picture.
        if (ImageBox(*node).contains(point) || TextBox(*node).adjusted(0, -2, 0, 0).contains(point))
            return node.get();
    }
    return nullptr;
}

// Painting

void TPlanTree::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-ScrollPosition());
    if (m_rootLine && m_roots.size() > 1)
        PaintBranches(painter, std::nullopt, m_roots);
    const QRect shown = viewport()->rect().translated(ScrollPosition());
    for (const auto& node : m_nodes) {
        const QRect box = ImageBox(*node);
        // Drawn even for nodes out of view, since their branches may cross the visible part.
        if (!node->Children.empty())
            PaintBranches(painter, box.topLeft() + QPoint(NodeSize + 3, NodeSize / 2), node->Children);
        if (shown.intersects(box.adjusted(-m_horRange, 0, m_horRange, m_vertRange)))
            PaintNode(painter, *node);
    }
}

/// The tubes from the nodes to their trunk, which leads to an arrow head at `from`.
void TPlanTree::PaintBranches(QPainter& painter, std::optional<QPoint> from, const TNodes& nodes) const
{
    // The list must not be empty. The trunk's place follows from the first node, as siblings share
    // a column.
    const QPoint first = ImageBox(*nodes.front()).topLeft() + QPoint(-3, NodeSize / 2);
    const int trunk = first.x() + 7 - m_horRange / 2;
    QPainterPath path(from ? *from + QPoint(3, 0) : QPoint(trunk, first.y()));
    path.lineTo(first);
    for (const TPlanNode* node : nodes) {
        const int y = ImageBox(*node).top() + NodeSize / 2;
        path.moveTo(trunk, first.y());
        path.lineTo(trunk, y);
        path.lineTo(first.x(), y);
    }
    painter.save();
    painter.translate(0.5, 0.5);
    // The whole path is stroked wide in gray and then narrow in the background colour, which makes
    // hollow tubes. Stroking branch by branch would draw gray walls across the joints.
    painter.strokePath(path, QPen(Qt::gray, 3));
    painter.strokePath(path, QPen(palette().base(), 1));
    if (from) {
        painter.setPen(Qt::gray);
        painter.setBrush(palette().base());
        painter.drawPolygon(QPolygon({{9, 4}, {0, 0}, {9, -4}, {4, 0}}).translated(*from));
    }
    painter.restore();
}

QString TPlanTree::FitLine(const QFontMetrics& metrics, const QString& line, int width)
{
    static const QString Dots = QStringLiteral("...");
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    const int room = width - metrics.horizontalAdvance(Dots);
    if (room < 0)
        return {};
    qsizetype length = 0;
    // Measures whole beginnings of the line rather than adding up characters. With width 50, dots
    // of 9 and characters of 10 pixels, the room is 41 and four characters stay.
    while (length < line.size() && metrics.horizontalAdvance(line.left(length + 1)) < room)
        ++length;
    return line.left(length) + Dots;
}

QImage TPlanTree::DarkenedImage(const TPlanNode& node) const
{
    const QSize size(NodeSize, NodeSize);
    // The second image is opaque and holds the picture over the background, so the picture's alpha
    // has to come from this one.
    QImage mask = ScaledImage(size, QImage::Format_ARGB32);
    QImage image = ScaledImage(size, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Base));
    for (QImage* target : {&mask, &image}) {
        QPainter painter(target);
        node.Image.paint(&painter, QRect(QPoint(), size));
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // An opaque pixel loses 255 / 3 = 85 per channel, so 200 becomes 115 and 60 stops at
            // 0; a clear pixel keeps the background.
            const int darker = qAlpha(mask.pixel(x, y)) / 3;
            const QRgb pixel = pixels[x];
            pixels[x] = qRgb(std::max(0, qRed(pixel) - darker), std::max(0, qGreen(pixel) - darker),
                             std::max(0, qBlue(pixel) - darker));
        }
    }
    return image;
}

void TPlanTree::PaintNode(QPainter& painter, const TPlanNode& node) const
{
    const bool selected = &node == m_selected;
    if (selected)
        painter.drawImage(ImageBox(node), DarkenedImage(node));
    else
        node.Image.paint(&painter, ImageBox(node));
    const QRect box = TextBox(node);
    if (selected)
        painter.fillRect(box, palette().highlight());
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    QRect line(box.topLeft(), QSize(box.width(), fontMetrics().height()));
    for (const QString& text : node.Lines()) {
        // Lines that don't fit whole are left out: with a height of 13, a box of 28 shows two.
        if (line.bottom() > box.bottom())
            break;
        painter.drawText(line, Qt::AlignCenter, FitLine(fontMetrics(), text, box.width()));
        line.translate(0, line.height());
    }
}

// Input

void TPlanTree::resizeEvent(QResizeEvent* /*event*/)
{
    UpdateScrollRanges();
}

void TPlanTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->pos();
        m_panning = false;
    }
}

void TPlanTree::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressPoint)
        return ShowCursorFor(event->pos());
    const QPoint step = *m_pressPoint - event->pos();
    // The threshold holds only until the drag starts; after that every small step scrolls.
    if (!m_panning && QPoint::dotProduct(step, step) < SquaredDragDistance)
        return;
    m_panning = true;
    QToolTip::hideText();
    viewport()->setCursor(Qt::ClosedHandCursor);
    const QPoint wanted = ScrollPosition() + step;
    horizontalScrollBar()->setValue(wanted.x());
    verticalScrollBar()->setValue(wanted.y());
    // The bars stop at their ends, so the part that wasn't scrolled stays in the press point.
    // Dragging from 100 to 110 with the bar at 0 wants -10 and gets 0, so the point stays 100 and
    // the diagram moves again only once the pointer is back past it.
    m_pressPoint = event->pos() + wanted - ScrollPosition();
}

void TPlanTree::mouseReleaseEvent(QMouseEvent* event)
{
    // Takes the node under the press, not the release; a click beside the nodes clears the
    // selection. Selecting runs listeners and may throw, which must not pass through Qt's event
    // handling.
    if (const auto pressed = std::exchange(m_pressPoint, std::nullopt); pressed && !m_panning)
        RunReportingErrors([&] { SetSelectedNode(NodeAt(*pressed)); });
    ShowCursorFor(event->pos());
}

void TPlanTree::ShowCursorFor(QPoint point)
{
    viewport()->setCursor(NodeAt(point) ? Qt::PointingHandCursor : Qt::OpenHandCursor);
}

bool TPlanTree::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const TPlanNode* node = NodeAt(help->pos());
    // Equal sizes mean that nothing was cut, so no hint is needed.
    if (!node || TextSize(*node) == TextBox(*node).size()) {
        QToolTip::hideText();
        return true;
    }
    // The whole text, in the tree's font, over the lines that it completes.
    const QRect box = TextBox(*node);
    const QPoint corner((box.left() + box.right() + 1 - TextSize(*node).width()) / 2 - 1, box.top() - 1);
    QStringList lines;
    for (const QString& line : node->Lines())
        lines.append(line.toHtmlEscaped());
    // The hint is HTML, hence the escaped lines; "pre" keeps their spaces and prevents wrapping.
    const QString hint = Format("<p style=\"white-space:pre; font-family:'%s'; font-size:%dpt\">%s</p>",
                                font().family(), QFontInfo(font()).pointSize(), lines.join("<br>"));
    QToolTip::showText(viewport()->mapToGlobal(corner - ScrollPosition()), hint, viewport(), {}, HintTimeMs);
    return true;
}

} // namespace quillon
