/*
 * Reads a screen's ICC profile from a property of the X11 root window, over the xcb connection Qt
 * already holds, and caches it by the screen's position in QGuiApplication::screens(). The first
 * query that finds a connection also subscribes to the root window's property changes and installs
 * this object as a native event filter. From then on, a change to any property whose name starts
 * with the profile prefix empties the whole cache and emits changed(), so the next profileOf reads
 * the server again.
 */
#include "image/DisplayProfile.h"

#include "image/color/EmbeddedProfile.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr char kAtomPrefix[] = "_ICC_PROFILE";

struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* x11Connection()
{
    // Null when there is no application yet or it does not run on X11, which makes profileOf
    // answer empty.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

QByteArray atomName(int screenIndex)
{
    QByteArray name(kAtomPrefix);
    // Index 0 gives the bare prefix; index 2 gives the prefix followed by _2.
    if (screenIndex > 0)
        name += '_' + QByteArray::number(screenIndex);
    return name;
}

QByteArray readRootProperty(xcb_connection_t* connection, const QByteArray& name)
{
    // With only_if_exists set, an atom nobody created comes back as XCB_ATOM_NONE instead of being
    // made, so a screen without a profile creates no atom.
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    // The length is asked for in 32-bit units, hence the division by 4. A longer property leaves
    // bytes_after above zero and is refused whole rather than cut.
    const auto longs = uint32_t(kMaxProfileBytes / 4);
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, rootWindow(connection), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
        nullptr));
    if (!property || property->format != 8 || property->bytes_after != 0)
        return {};
    const int length = xcb_get_property_value_length(property.get());
    return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())), length);
}

// Property changes of the root window reach us, whatever else the toolkit asked for there.
void watchRoot(xcb_connection_t* connection)
{
    const xcb_window_t root = rootWindow(connection);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr));
    // your_event_mask is this client's own selection on the root, and the new mask replaces it, so
    // OR-ing keeps what Qt selected. A failed reply leaves only the property-change bit.
    const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

bool namesAProfile(xcb_connection_t* connection, xcb_atom_t atom)
{
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    if (!reply)
        return false;
    const QByteArray name(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
    // A prefix match covers every screen's property, so a change to any one of them invalidates
    // the cache for all screens.
    return name.startsWith(kAtomPrefix);
}

} // namespace

DisplayProfile::DisplayProfile(QObject* parent)
    : QObject(parent)
{
}

DisplayProfile::~DisplayProfile()
{
    if (watching_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

QByteArray DisplayProfile::profileOf(const QScreen* screen)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !screen)
        return {};
    if (!watching_) {
        watchRoot(connection);
        qGuiApp->installNativeEventFilter(this);
        watching_ = true;
    }
    // A screen missing from the list gives -1, which reads the first screen's property but is
    // cached under its own key.
    const int index = int(QGuiApplication::screens().indexOf(const_cast<QScreen*>(screen)));
    // An empty answer is cached too, so a screen without a profile is not asked about again until
    // a change clears the cache.
    const auto known = profiles_.constFind(index);
    if (known != profiles_.constEnd())
        return *known;
    const QByteArray profile = readRootProperty(connection, atomName(std::max(index, 0)));
    profiles_.insert(index, profile);
    return profile;
}

bool DisplayProfile::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client; masking it off lets such notifications
    // count as well.
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* connection = x11Connection();
    if (connection && notify->window == rootWindow(connection) && namesAProfile(connection, notify->atom)) {
        profiles_.clear();
        emit changed();
    }
    // Always false, so the event goes on to Qt as if unseen.
    return false;
}
