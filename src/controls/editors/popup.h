#pragma once

#include <QFrame>

namespace quillon {

/// A panel that drops down from a control and closes on Escape or a click outside.
class TPopup : public QFrame {
    Q_OBJECT

public:
    explicit TPopup(QWidget* parent);

    /// Opens below the area of the anchor (null: all of it), or above where the screen ends.
    void ShowAt(const QWidget& anchor, QSize size, QRect area = {});

signals:
    void Closed();

protected:
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect m_anchorArea;
};

} // namespace quillon
