#pragma once

#include "foundation/errors.h"
#include "foundation/event.h"

#include <QAbstractScrollArea>
#include <QIcon>
#include <QImage>

#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

class EPlanTree : public EError {
public:
    using EError::EError;
};

// clang-format off
class EPlanSelection : public EPlanTree { public: using EPlanTree::EPlanTree; };
class EPlanHorRange : public EPlanTree { public: using EPlanTree::EPlanTree; };
class EPlanVertRange : public EPlanTree { public: using EPlanTree::EPlanTree; };
class EPlanUpdate : public EPlanTree { public: using EPlanTree::EPlanTree; };
// clang-format on

/// A picture with a few lines under it. Its tree owns it.
struct TPlanNode {
    /// Up to the first empty one.
    QStringList Lines() const;

    QString Text;
    QIcon Image;
    std::any Data;
    TPlanNode* Parent = nullptr;
    std::vector<TPlanNode*> Children;
    // Its place, which the layout gives it.
    int Column = 0;
    int Row = 0;
    TPlanNode* PrevInColumn = nullptr;
};

enum class TPlanMode { pmNormal, pmCompact };

/// Draws a tree as a diagram: the children stand in the next column, the first one on its parent's row. Dragging pans
/// it, and a click selects a node.
class TPlanTree : public QAbstractScrollArea {
public:
    /// That of the images of the nodes.
    static constexpr int NodeSize = 16;

    explicit TPlanTree(QWidget* parent = nullptr);

    /// With whether the node has got the selection or lost it.
    Event<TPlanNode&, bool> OnSelection;
    /// False refuses the node.
    std::function<bool(const TPlanNode&)> OnSelectQuery;

    /// A null parent makes a root.
    TPlanNode* AddNode(TPlanNode* parent, const QString& text = {}, const QIcon& image = {});
    void Clear();
    /// The outermost end lays the nodes out.
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    int Count() const { return int(m_nodes.size()); }
    /// In the order of their creation.
    TPlanNode* Node(int index) const { return m_nodes.at(index).get(); }

    TPlanNode* SelectedNode() const { return m_selected; }
    void SetSelectedNode(TPlanNode* node);
    void MakeVisible(const TPlanNode& node);
    /// The point is in the viewport.
    TPlanNode* NodeAt(QPoint point) const;
    /// Where the node's picture is in the diagram.
    QRect ImageBox(const TPlanNode& node) const;

    /// The compact mode moves subtrees up into the rows that are free above them.
    void SetMode(TPlanMode mode);
    int HorRange() const { return m_horRange; }
    void SetHorRange(int range);
    int VertRange() const { return m_vertRange; }
    void SetVertRange(int range);
    void SetRootLine(bool shown);

    /// The line, or as much of it as fits with "..." after it; empty when not even that fits.
    static QString FitLine(const QFontMetrics& metrics, const QString& line, int width);
    /// The node's picture, a third darker where it is opaque, as the selected node shows it.
    QImage DarkenedImage(const TPlanNode& node) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void Arrange();
    void UpdateScrollRanges();
    QPoint ScrollPosition() const;
    QSize TextSize(const TPlanNode& node) const;
    QRect TextBox(const TPlanNode& node) const;
    void PaintBranches(QPainter& painter, std::optional<QPoint> from, const std::vector<TPlanNode*>& nodes) const;
    void PaintNode(QPainter& painter, const TPlanNode& node) const;
    void ShowCursorFor(QPoint point);

    std::vector<std::unique_ptr<TPlanNode>> m_nodes;
    std::vector<TPlanNode*> m_roots;
    TPlanNode* m_selected = nullptr;
    TPlanMode m_mode = TPlanMode::pmNormal;
    int m_horRange = 64;
    int m_vertRange = 32;
    int m_updateCount = 0;
    bool m_rootLine = false;
    std::optional<QPoint> m_pressPoint;
    bool m_panning = false;
};

} // namespace quillon
