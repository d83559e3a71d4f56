#include "controls/forms/window_frame.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace quillon {
namespace {

/// Whether the desktop has told the frame of the window. A desktop that draws no frames never does, which makes no
/// difference.
bool FrameIsKnown(const QWidget& window)
{
    return window.isWindow() && window.isVisible() && window.frameGeometry() != window.geometry();
}

QMargins MarginsOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

bool HasFrame(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

/// Waits for the first showing of the window, then for the desktop to expose it, and then runs the work once.
class TOnScreenWatch : public QObject {
public:
    TOnScreenWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), m_window(&window), m_work(std::move(work))
    {
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
        else
            window.installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle()) {
            m_window->removeEventFilter(this);
            m_window->windowHandle()->installEventFilter(this);
            if (m_window->windowHandle()->isExposed())
                Run();
        } else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose
                   && m_window->windowHandle()->isExposed()) {
            Run();
        }
        return false;
    }

    /// Not within the handling of the event, in which the window's place is still being settled.
    void Run()
    {
        m_window->windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, m_window, std::move(m_work));
        deleteLater();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
};

/// Calls the work after each move or resize of the window it watches; it goes with its context.
class TFrameWatch : public QObject {
public:
    TFrameWatch(QWidget& window, QObject& context, std::function<void()> work)
        : QObject(&context), m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            m_work();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
};

} // namespace

QMargins FrameMarginsOf(const QWidget& window)
{
    if (!window.isWindow() || !HasFrame(window))
        return {};
    if (FrameIsKnown(window))
        return MarginsOf(window);
    // The desktop gives the windows of one program alike frames, those of one kind the most alike.
    const QWidget* model = nullptr;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !HasFrame(*other) || !FrameIsKnown(*other))
            continue;
        if (!model || other->windowType() == window.windowType())
            model = other;
        if (other->windowType() == window.windowType())
            break;
    }
    return model ? MarginsOf(*model) : QMargins();
}

QRect FrameBoundsOf(const QWidget& window)
{
    return FrameIsKnown(window) ? window.frameGeometry() : window.geometry().marginsAdded(FrameMarginsOf(window));
}

void SetFrameBounds(QWidget& window, const QRect& bounds)
{
    if (!window.isWindow())
        return window.setGeometry(bounds);
    const QRect client = bounds.marginsRemoved(FrameMarginsOf(window));
    if (!window.testAttribute(Qt::WA_WState_Created) || FrameIsKnown(window)) {
        // Qt takes a position as the frame's before the window exists, and once the desktop has told the frame; the
        // desktop then puts the frame there, whatever its size.
        window.resize(client.size());
        window.move(bounds.topLeft());
    } else {
        window.setGeometry(client);
    }
}

QRect FitInside(QRect rect, const QRect& room)
{
    rect.setSize(rect.size().boundedTo(room.size()));
    rect.moveLeft(std::clamp(rect.left(), room.left(), room.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), room.top(), room.bottom() + 1 - rect.height()));
    return rect;
}

void KeepFrameOnScreen(QWidget& window)
{
    if (!window.isWindow() || !window.isVisible()
        || (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect frame = FrameBoundsOf(window);
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    const QRect room = (screen ? screen : window.screen())->availableGeometry();
    if (const QRect inside = FitInside(frame, room); inside != frame)
        SetFrameBounds(window, inside);
}

void WhenOnScreen(QWidget& window, std::function<void()> work)
{
    const QWindow* handle = window.windowHandle();
    if (window.isVisible() && handle && handle->isExposed())
        QTimer::singleShot(0, &window, std::move(work));
    else
        new TOnScreenWatch(window, std::move(work));
}

void WhenMovedOrResized(QWidget& window, QObject& context, std::function<void()> work)
{
    new TFrameWatch(window, context, std::move(work));
}

} // namespace quillon
