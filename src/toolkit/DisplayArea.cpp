// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/DisplayArea.h"

#include <QByteArray>
#include <QList>
#include <QRect>

#include <wayland-client.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tk {

namespace {

// The answers of libxcb are the caller's to free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

struct CloseX {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The connection the work area was asked on, until Qt has its own.
std::unique_ptr<xcb_connection_t, CloseX>& heldConnection()
{
    static std::unique_ptr<xcb_connection_t, CloseX> held;
    return held;
}

// Qt's primary screen on X11: the RandR monitor marked primary, else the
// first, else the whole root window; its available part is what the
// window manager's work area (_NET_WORKAREA, of the first desktop as Qt
// reads it) leaves of it.
std::optional<QSize> askX11()
{
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, CloseX> connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    // Kept open until the program's own connection exists (see
    // releaseDisplayQuery()).
    heldConnection() = std::move(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return std::nullopt;
    const xcb_screen_t* screen = screens.data;
    QRect monitor(0, 0, screen->width_in_pixels, screen->height_in_pixels);

    // Every request goes out before the first answer is waited for.
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    const bool hasRandr = randr && randr->present;
    xcb_randr_query_version_cookie_t version{};
    xcb_randr_get_monitors_cookie_t monitors{};
    if (hasRandr) {
        version = xcb_randr_query_version(c, 1, 5);
        monitors = xcb_randr_get_monitors(c, screen->root, 1);
    }
    static const char kWorkArea[] = "_NET_WORKAREA";
    const xcb_intern_atom_cookie_t workAreaAtom =
        xcb_intern_atom(c, 1, std::strlen(kWorkArea), kWorkArea);
    const xcb_get_property_cookie_t resources = xcb_get_property(
        c, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 64 * 1024);

    if (hasRandr) {
        Reply<xcb_randr_query_version_reply_t>(xcb_randr_query_version_reply(c, version, nullptr));
        Reply<xcb_randr_get_monitors_reply_t> reply(
            xcb_randr_get_monitors_reply(c, monitors, nullptr));
        if (reply) {
            bool found = false;
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
                 xcb_randr_monitor_info_next(&it)) {
                const QRect shown(it.data->x, it.data->y, it.data->width, it.data->height);
                if (shown.isEmpty())
                    continue;
                if (!found || it.data->primary)
                    monitor = shown;
                found = true;
                if (it.data->primary)
                    break;
            }
        }
    }

    QRect available = monitor;
    Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(c, workAreaAtom, nullptr));
    if (atom && atom->atom != XCB_ATOM_NONE) {
        Reply<xcb_get_property_reply_t> area(xcb_get_property_reply(
            c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (area && area->format == 32 && xcb_get_property_value_length(area.get()) >= 16) {
            const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(area.get()));
            const QRect work{int(value[0]), int(value[1]), int(value[2]), int(value[3])};
            if (work.intersects(monitor))
                available = work & monitor;
        }
    }

    int dpi = 0;
    Reply<xcb_get_property_reply_t> database(xcb_get_property_reply(c, resources, nullptr));
    if (database && database->format == 8)
        dpi = xftDpiOf(QByteArray(static_cast<const char*>(xcb_get_property_value(database.get())),
                                  xcb_get_property_value_length(database.get())));
    return x11LogicalSize(available.size(), dpi);
}

// Qt's primary screen on Wayland: the first output the compositor
// announces, in its current mode, turned as the output is and divided by
// its scale.
struct Output {
    wl_output* proxy = nullptr;
    QSize mode;
    int scale = 1;
    bool upright = false;
};

void outputGeometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t,
                    const char*, const char*, int32_t transform)
{
    // A quarter turn either way, mirrored or not.
    static_cast<Output*>(data)->upright = transform % 2 == 1;
}

void outputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<Output*>(data)->mode = QSize(width, height);
}

void outputDone(void*, wl_output*) {}

void outputScale(void* data, wl_output*, int32_t factor)
{
    static_cast<Output*>(data)->scale = std::max(1, factor);
}

const wl_output_listener& outputListener()
{
    static const wl_output_listener listener = [] {
        wl_output_listener l{};
        l.geometry = outputGeometry;
        l.mode = outputMode;
        l.done = outputDone;
        l.scale = outputScale;
        return l;
    }();
    return listener;
}

void registryGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                    uint32_t version)
{
    auto* output = static_cast<Output*>(data);
    if (output->proxy || std::strcmp(interface, wl_output_interface.name) != 0)
        return;
    // Version 2 has the scale and nothing the listener does not answer.
    output->proxy = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
    wl_output_add_listener(output->proxy, &outputListener(), output);
}

void registryGlobalRemove(void*, wl_registry*, uint32_t) {}

std::optional<QSize> askWayland()
{
    struct CloseWayland {
        void operator()(wl_display* display) const { wl_display_disconnect(display); }
    };
    std::unique_ptr<wl_display, CloseWayland> display(wl_display_connect(nullptr));
    if (!display)
        return std::nullopt;
    Output output;
    static const wl_registry_listener registryListener = {registryGlobal, registryGlobalRemove};
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &registryListener, &output);
    // The globals, then the events of the output bound on the first.
    const bool answered =
        wl_display_roundtrip(display.get()) >= 0 && wl_display_roundtrip(display.get()) >= 0;
    if (output.proxy)
        wl_output_destroy(output.proxy);
    wl_registry_destroy(registry);
    if (!answered || output.mode.isEmpty())
        return std::nullopt;
    QSize size = output.upright ? output.mode.transposed() : output.mode;
    return QSize(size.width() / output.scale, size.height() / output.scale);
}

std::optional<QSize> smaller(const std::optional<QSize>& a, const std::optional<QSize>& b)
{
    if (!a || !b)
        return a ? a : b;
    return a->boundedTo(*b);
}

} // namespace

DisplayChoice displaysQtMayOpen()
{
    DisplayChoice choice;
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (!asked.isEmpty()) {
        // Qt tries the platforms of a list in turn; any of them may be the
        // one the windows open on.
        for (const QByteArray& entry : asked.split(';')) {
            const QByteArray name = entry.split(':').first().trimmed();
            choice.x11 = choice.x11 || name == "xcb";
            choice.wayland = choice.wayland || name.startsWith("wayland");
        }
        return choice;
    }
    choice.x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    choice.wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    return choice;
}

std::optional<QSize> workAreaOfTheDisplay()
{
    const DisplayChoice choice = displaysQtMayOpen();
    std::optional<QSize> area;
    if (choice.x11)
        area = askX11();
    if (choice.wayland)
        area = smaller(area, askWayland());
    return area;
}

void releaseDisplayQuery()
{
    heldConnection().reset();
}

QSize x11LogicalSize(const QSize& devicePixels, int dpi)
{
    // Qt draws at Xft.dpi / 96 device pixels to the pixel (its factors are
    // passed through unrounded). Below 96 the area is taken as it is: a
    // smaller one than Qt's, so the windows come out no larger for it.
    if (dpi <= 96)
        return devicePixels;
    const double factor = dpi / 96.0;
    return QSize(int(std::floor(devicePixels.width() / factor)),
                 int(std::floor(devicePixels.height() / factor)));
}

int xftDpiOf(const QByteArray& resources)
{
    for (const QByteArray& line : resources.split('\n')) {
        const QByteArray entry = line.trimmed();
        if (!entry.startsWith("Xft.dpi:"))
            continue;
        bool ok = false;
        const double dpi = entry.mid(int(std::strlen("Xft.dpi:"))).trimmed().toDouble(&ok);
        return ok && dpi > 0 && dpi < 10000 ? int(std::lround(dpi)) : 0;
    }
    return 0;
}

} // namespace tk
