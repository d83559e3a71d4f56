#pragma once

#include <QMargins>
#include <QRect>

#include <functional>

class QObject;
class QWidget;

namespace quillon {

// The frame that the desktop puts around a top-level window, with its title bar. Qt's geometry of a window leaves it
// out, and the desktop tells its size only once the window is on the screen. GUI thread only.

/// The widths of the window's frame on each side. Before the window is on the screen, those of another window of the
/// program that is; none when there is no such window.
QMargins FrameMarginsOf(const QWidget& window);
/// The window's bounds with its frame.
QRect FrameBoundsOf(const QWidget& window);
/// Puts a top-level window so that its frame takes the bounds; a window inside another takes them as they are.
void SetFrameBounds(QWidget& window, const QRect& bounds);
/// The rectangle moved into the room, and made smaller where it does not fit.
QRect FitInside(QRect rect, const QRect& room);
/// Moves a top-level window, and makes it smaller where need be, so that its frame lies in the work area of its screen.
void KeepFrameOnScreen(QWidget& window);
/// Runs the work once the desktop has shown the window and given it its frame; at once when it has.
void WhenOnScreen(QWidget& window, std::function<void()> work);
/// Runs the work each time the window is moved or resized, for as long as the context lives.
void WhenMovedOrResized(QWidget& window, QObject& context, std::function<void()> work);

} // namespace quillon
