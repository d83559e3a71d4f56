#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QRegularExpression>
#include <QString>

#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace quillon::bench {

/// Follows the top-level windows of a display through the events of a connection of its own. Waiting asks the display
/// nothing until a window changes, so the wait does not compete with the programs on the display for the server.
class TWindowWatch {
public:
    /// Watches the windows that are made on the display from now on.
    explicit TWindowWatch(const QString& display);
    ~TWindowWatch();
    TWindowWatch(const TWindowWatch&) = delete;
    TWindowWatch& operator=(const TWindowWatch&) = delete;

    /// Waits for a window whose name matches to be viewable (mapped, with all its ancestors) and drawn on. Its id, or
    /// none when the deadline passes first.
    xcb_window_t WaitForPainted(const QRegularExpression& name, QDeadlineTimer deadline);
    /// Waits for a window to be destroyed; false when the deadline passes first.
    bool WaitForGone(xcb_window_t window, QDeadlineTimer deadline);

private:
    struct TWindow {
        QString Name;
        /// False once the window's name may have changed since it was read.
        bool NameKnown = false;
        /// Whether the window's owner has drawn on it.
        bool Drawn = false;
    };

    /// Handles the events that have come, waiting for one if none has; false when the deadline passes first.
    bool Dispatch(QDeadlineTimer deadline);
    void Handle(const xcb_generic_event_t& event);
    void Follow(xcb_window_t window);
    QString FetchName(xcb_window_t window) const;
    QByteArray FetchProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t& type) const;
    bool Viewable(xcb_window_t window) const;
    xcb_atom_t Atom(const char* name) const;

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_netName = 0;
    xcb_atom_t m_utf8 = 0;
    QHash<xcb_window_t, TWindow> m_windows;
    /// The first of the damage extension's events.
    uint8_t m_damageEvent = 0;
    /// Whether a window has been mapped, moved to another parent or drawn on since the names that match were looked at.
    bool m_changed = false;
};

} // namespace quillon::bench
