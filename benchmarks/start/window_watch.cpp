/*
 * Keeps a table of the windows created directly under the root, updated by X events, and answers
 * two kinds of wait from it. The constructor selects the root's events; from then on the waits
 * call Dispatch, which passes queued events to Handle, and Handle adds, drops or marks entries.
 * WaitForPainted asks the server only about what those marks leave open. Nothing runs between
 * waits, so the table is as fresh as the last Dispatch.
 */
#include "start/window_watch.h"

#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace quillon::bench {
namespace {

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

// Takes over a reply, error or event that xcb allocated with malloc. A null one stays null, so
// callers test the result for failure.
template <typename T>
TReply<T> Own(T* reply)
{
    return {reply, &std::free};
}

/// The longest name that is read, in units of four bytes.
constexpr uint32_t NameLongs = 1024;

} // namespace

TWindowWatch::TWindowWatch(const QString& display)
{
    int screenNumber = 0;
    m_connection = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection))
        qFatal("The display %s cannot be reached", qPrintable(display));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // The number comes from the display's name: ":0.1" gives 1, so one step leads to the second
    // screen.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_netName = Atom("_NET_WM_NAME");
    m_utf8 = Atom("UTF8_STRING");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    const auto version = Own(xcb_damage_query_version_reply(
        m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    if (!damage || !damage->present || !version)
        qFatal("The display %s does not tell when windows are drawn on", qPrintable(display));
    // The server assigns an extension's event numbers at run time, so Handle compares with this
    // base instead of using a case label.
    m_damageEvent = damage->first_event;

    // Waiting for the answer makes sure that no window made after the constructor is missed.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (auto error = Own(xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask))))
        qFatal("The windows of the display %s cannot be followed", qPrintable(display));
}

TWindowWatch::~TWindowWatch()
{
    xcb_disconnect(m_connection);
}

xcb_window_t TWindowWatch::WaitForPainted(const QRegularExpression& name, QDeadlineTimer deadline)
{
    // An earlier call may have cleared the flag while looking for another name, so the first pass
    // must not skip windows whose names are known.
    m_changed = true;
    do {
        // Events that arrive during the round trips below stay queued in xcb until Dispatch, so
        // the table does not change under the iterator.
        for (auto window = m_windows.begin(); window != m_windows.end(); ++window) {
            const bool named = !window->NameKnown;
            if (named) {
                window->Name = FetchName(window.key());
                window->NameKnown = true;
            }
            // A name just read is tested even if nothing else changed, so after a mere change of
            // title only that window is looked at again. Viewable comes last because it costs a
            // round trip.
            if ((named || m_changed) && window->Drawn && name.match(window->Name).hasMatch() && Viewable(window.key()))
                return window.key();
        }
        m_changed = false;
    } while (Dispatch(deadline));
    return 0;
}

bool TWindowWatch::WaitForGone(xcb_window_t window, QDeadlineTimer deadline)
{
    // An id that is not in the table, such as 0 or a window older than this object, counts as gone
    // at once.
    while (m_windows.contains(window)) {
        if (!Dispatch(deadline))
            return false;
    }
    return true;
}

bool TWindowWatch::Dispatch(QDeadlineTimer deadline)
{
    bool handled = false;
    for (;;) {
        // Queued events are handled even when no time is left. This must also come before poll:
        // waiting for a reply may already have moved events from the socket into xcb's queue,
        // where poll cannot see them.
        while (const auto event = Own(xcb_poll_for_event(m_connection))) {
            Handle(*event);
            handled = true;
        }
        if (xcb_connection_has_error(m_connection))
            qFatal("The connection to the display was lost");
        if (handled)
            return true;
        pollfd socket{.fd = xcb_get_file_descriptor(m_connection), .events = POLLIN, .revents = 0};
        const qint64 remaining = deadline.remainingTime();
        if (remaining == 0)
            return false;
        // With 2,500 ms left, the waits last at most 1,000, 1,000 and 500 ms. A deadline that
        // never expires gives -1, which poll takes as no limit.
        if (poll(&socket, 1, static_cast<int>(std::min<qint64>(remaining, 1'000))) < 0 && errno != EINTR)
            qFatal("The display cannot be waited for");
    }
}

void TWindowWatch::Handle(const xcb_generic_event_t& event)
{
    // Errors come here too: those of windows that were destroyed before they could be followed need no answer.
    switch (event.response_type & ~0x80) {
    case XCB_CREATE_NOTIFY: {
        const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
        if (created.parent == m_root)
            Follow(created.window);
        break;
    }
    case XCB_DESTROY_NOTIFY:
        // A window still directly under the root reports its end twice, through the root's event
        // mask and its own; the second removal finds nothing.
        m_windows.remove(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
        break;
    case XCB_MAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
        m_changed = true;
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (changed.atom == XCB_ATOM_WM_NAME || changed.atom == m_netName) {
            if (const auto window = m_windows.find(changed.window); window != m_windows.end())
                window->NameKnown = false;
        }
        break;
    }
    default:
        if ((event.response_type & ~0x80) == m_damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto& damaged = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
            if (const auto window = m_windows.find(damaged.drawable); window != m_windows.end()) {
                window->Drawn = true;
                m_changed = true;
            }
        }
        break;
    }
}

void TWindowWatch::Follow(xcb_window_t window)
{
    // A window maps after the window manager has put it into a frame, so its own events tell when it does.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    // One event comes when the window is first drawn on; later drawing is not reported.
    xcb_damage_create(m_connection, xcb_generate_id(m_connection), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    m_windows.insert(window, {});
}

QString TWindowWatch::FetchName(xcb_window_t window) const
{
    // The name in UTF-8 comes first; the older property is read only when the window has none.
    xcb_atom_t type = 0;
    QByteArray name = FetchProperty(window, m_netName, type);
    if (name.isEmpty())
        name = FetchProperty(window, XCB_ATOM_WM_NAME, type);
    // The type decides, not the property, since WM_NAME may hold UTF-8 too. If neither property
    // can be read, type stays 0 and the name is empty.
    return type == m_utf8 ? QString::fromUtf8(name) : QString::fromLatin1(name);
}

QByteArray TWindowWatch::FetchProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t& type) const
{
    const auto reply = Own(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, NameLongs),
        nullptr));
    if (!reply || reply->format != 8)
        return {};
    type = reply->type;
    // The bytes are copied because the reply is freed on return.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

bool TWindowWatch::Viewable(xcb_window_t window) const
{
    const auto reply =
        Own(xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_atom_t TWindowWatch::Atom(const char* name) const
{
    const auto reply = Own(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    if (!reply)
        qFatal("The display has no atom %s", name);
    return reply->atom;
}

} // namespace quillon::bench
