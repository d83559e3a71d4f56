/*
 * Draws a disc with a magnifier over a window and lets it swell and shrink on a timer. The caller
 * keeps no handle: the widget belongs to the window and deletes itself after the last step.
 */
#include "shell/dialogs/find_animation.h"

#include "controls/icons.h"

#include <QPainter>
#include <QTimerEvent>
#include <QWidget>

#include <array>

namespace quillon {
namespace {

constexpr std::array Glyphs{1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3, 2};
constexpr int LargestGlyph = 4;
constexpr int FrameTime = 100;

class TFindAnimation : public QWidget {
public:
    explicit TFindAnimation(QWidget* window) : QWidget(window)
    {
        setObjectName("FindAnimation");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(FindGlyphSize, FindGlyphSize);
        startTimer(FrameTime);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        // The first tick moves to index 1 and the twelfth finds no further entry, so the show
        // lasts 12 times 100 ms.
        if (m_frame + 1 < Glyphs.size()) {
            ++m_frame;
            update();
        } else {
            killTimer(event->timerId());
            deleteLater();
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        // Size 1 gives a margin of 7 and a disc of 20 pixels, size 4 a margin of 1 and 32 pixels.
        // That last pixel leaves room for the outer half of the pen.
        const int margin = 2 * (LargestGlyph - Glyphs[m_frame]) + 1;
        const QRect disc = rect().adjusted(margin, margin, -margin, -margin);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().highlight(), 2));
        painter.setBrush(palette().base());
        painter.drawEllipse(disc);
        Icon("edit-find").paint(&painter, disc.adjusted(3, 3, -3, -3));
    }

private:
    std::size_t m_frame = 0;
};

} // namespace

void PlayFindAnimation(QWidget& control, const QPoint& centre)
{
    // As a child of the window, the disc may reach beyond the control's edges.
    auto* animation = new TFindAnimation(control.window());
    animation->move(control.mapTo(control.window(), centre) - animation->rect().center());
    animation->show();
}

} // namespace quillon
