/*
 * Provides a bold heading with an optional icon, and a panel that reports the mouse entering and
 * leaving. The heading keeps the wish to show an icon apart from the icon itself, so the two may
 * be set in either order.
 */
#include "shell/frames/title_panel.h"

#include <QHBoxLayout>
#include <QLabel>

#include <utility>

namespace quillon {
namespace {

constexpr int IconSize = 16;

} // namespace

TTitlePanel::TTitlePanel(QWidget* parent) : TTitlePanel(QString(), parent) {}

TTitlePanel::TTitlePanel(const QString& title, QWidget* parent)
    : QFrame(parent), m_image(new QLabel(this)), m_label(new QLabel(title, this))
{
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::AlternateBase);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QFont bold;
    bold.setBold(true);
    m_label->setFont(bold);
    // Markup in a title is shown as it was typed.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_image->hide();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(m_image);
    row->addWidget(m_label, 1);
}

QString TTitlePanel::Title() const
{
    return m_label->text();
}

void TTitlePanel::SetTitle(const QString& title)
{
    m_label->setText(title);
}

void TTitlePanel::SetIcon(const QIcon& icon)
{
    // The size is in logical pixels; at a ratio of 2 the icon is drawn from up to 32 by 32 device
    // pixels.
    m_image->setPixmap(icon.pixmap(QSize(IconSize, IconSize), devicePixelRatioF()));
    // Decides the visibility anew, since the new picture may be null or the first one.
    SetShowIcon(m_showIcon);
}

void TTitlePanel::SetShowIcon(bool show)
{
    m_showIcon = show;
    m_image->setVisible(show && !m_image->pixmap().isNull());
}

void TTitlePanel::SetAlignment(Qt::Alignment alignment)
{
    m_label->setAlignment(alignment | Qt::AlignVCenter);
}

TVPanel::TVPanel(QWidget* parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TVPanel::enterEvent(QEnterEvent*)
{
    // The flag changes before the event, so `Hovered` is already true in a handler, and a repeated
    // enter stays silent.
    if (!std::exchange(m_hovered, true))
        OnMouseEnter();
}

void TVPanel::leaveEvent(QEvent*)
{
    if (std::exchange(m_hovered, false))
        OnMouseLeave();
}

} // namespace quillon
