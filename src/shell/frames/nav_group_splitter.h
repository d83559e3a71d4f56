#pragma once

#include <QWidget>

#include <optional>

namespace quillon {

/// A grip for the bottom of a control in a navigation group, which is its parent. Dragging it sets the control's
/// height, and a click folds the group away.
class TKeshNavBarControlSplitter : public QWidget {
public:
    explicit TKeshNavBarControlSplitter(QWidget* parent = nullptr);

    int MinGroupHeight = 30;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QPoint> m_pressPoint;
    bool m_dragging = false;
};

} // namespace quillon
