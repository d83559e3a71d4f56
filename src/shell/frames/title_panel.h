#pragma once

#include "foundation/event.h"

#include <QFrame>
#include <QIcon>

class QLabel;

namespace quillon {

/// A heading across a page or pane, with an optional picture at its left.
class TTitlePanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString title READ Title WRITE SetTitle)

public:
    explicit TTitlePanel(QWidget* parent = nullptr);
    explicit TTitlePanel(const QString& title, QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& title);
    void SetIcon(const QIcon& icon);
    bool ShowIcon() const { return m_showIcon; }
    void SetShowIcon(bool show);
    /// Centred at first.
    void SetAlignment(Qt::Alignment alignment);

private:
    QLabel* m_image;
    QLabel* m_label;
    bool m_showIcon = false;
};

/// A panel that tells, once each, when the mouse enters and leaves it.
class TVPanel : public QFrame {
public:
    explicit TVPanel(QWidget* parent = nullptr);

    Event<> OnMouseEnter;
    Event<> OnMouseLeave;

    bool Hovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

} // namespace quillon
