/*
 * Covers a host widget with a turning circle, a message and an optional Cancel button while work
 * goes on. Both ways of showing it end in Cover, which sets the texts, fits the frame to its
 * parent and paints at once. An event filter on the host keeps the sizes equal. Cancel sets a flag
 * and calls OnCancel, and the frame stays up until HideWaiting.
 */
#include "shell/frames/waiting_frame.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

namespace quillon {
namespace {

constexpr int CircleSize = 32;
constexpr int Spokes = 12;
constexpr int FastestRate = 20;
constexpr int SlowestRate = 1000;

} // namespace

TBgAnimate::TBgAnimate(QWidget* parent) : QWidget(parent)
{
    setFixedSize(CircleSize, CircleSize);
}

void TBgAnimate::SetRate(int rate)
{
    // A rate of 5 becomes 20, and 5000 becomes 1000.
    m_rate = std::clamp(rate, FastestRate, SlowestRate);
    // A running timer keeps its old interval until it is started again; a stopped one takes up
    // m_rate in showEvent.
    if (m_timer.isActive())
        m_timer.start(m_rate, this);
}

void TBgAnimate::showEvent(QShowEvent*)
{
    m_timer.start(m_rate, this);
}

void TBgAnimate::hideEvent(QHideEvent*)
{
    m_timer.stop();
}

void TBgAnimate::timerEvent(QTimerEvent*)
{
    m_frame = (m_frame + 1) % Spokes;
    update();
}

void TBgAnimate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(rect()).center());
    painter.rotate(m_frame * 360.0 / Spokes);
    QColor color = palette().color(QPalette::Active, QPalette::Highlight);
    // Twelve turns of 30 degrees end where they began, so the last and only opaque spoke points at
    // the angle of m_frame, and the others fade behind it.
    for (int spoke = 1; spoke <= Spokes; ++spoke) {
        color.setAlphaF(float(spoke) / Spokes);
        painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.rotate(360.0 / Spokes);
        // The spoke runs from 8 to 14 of the radius of 16, which leaves room for the round cap of
        // the pen.
        painter.drawLine(0, CircleSize / 4, 0, CircleSize / 2 - 2);
    }
}

TWaitingFrame::TWaitingFrame(bool allowCancel, QWidget* host) : TLocalizedFrame(host), m_allowCancel(allowCancel)
{
    Lay(this, Padded{Column{
                  Stretch{},
                  Row{Stretch{}, Animation, Stretch{}},
                  laMessage,
                  Row{Stretch{}, buCancel, Stretch{}},
                  Stretch{},
              }});
    laMessage->setAlignment(Qt::AlignCenter);
    laMessage->setTextFormat(Qt::PlainText);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    hide();
    host->installEventFilter(this);

    WhenClicked(buCancel, [this] {
        // The flag is set before the call, so the handler can already read Cancelled(). Without a
        // handler it stays false.
        if (m_allowCancel && OnCancel) {
            m_cancelled = true;
            OnCancel();
        }
    });
}

void TWaitingFrame::ShowWaiting(const QString& text)
{
    m_cancelled = false;
    if (!text.isEmpty())
        Cover(text, true);
    else if (m_allowCancel)
        Cover(GetLocalizedText("sPressCancel", "Press the Cancel button to stop execution"), true);
    else
        Cover(GetLocalizedText("sPleaseWait", "Please wait..."), true);
}

void TWaitingFrame::ShowPlainMessage(const QString& text)
{
    Cover(text, false);
}

void TWaitingFrame::Cover(const QString& text, bool waiting)
{
    // False for a plain message, so that SetCancelEnabled does not replace it with a waiting text.
    m_shown = waiting;
    laMessage->setText(text);
    Animation->setVisible(waiting);
    buCancel->setText(GetLocalizedText("sCancelButton", "&Cancel"));
    buCancel->setVisible(waiting && m_allowCancel);
    setGeometry(parentWidget()->rect());
    raise();
    show();
    // The work that follows may keep the event loop waiting.
    layout()->activate();
    repaint();
}

void TWaitingFrame::HideWaiting()
{
    m_shown = false;
    m_cancelled = false;
    hide();
}

void TWaitingFrame::SetCancelEnabled(bool enabled)
{
    // The new value is stored even while nothing is shown, and ShowWaiting already sees it when it
    // chooses the text and the button.
    if (std::exchange(m_allowCancel, enabled) != enabled && m_shown)
        ShowWaiting();
}

bool TWaitingFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == parent())
        setGeometry(parentWidget()->rect());
    return TLocalizedFrame::eventFilter(watched, event);
}

} // namespace quillon
