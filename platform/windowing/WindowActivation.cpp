#include "WindowActivation.h"

#include "ActivationToken.h"
#include "CDialog.h"
#include "SwayFocus.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
bool MinimizedByUser(const QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            const auto* dialog = qobject_cast<const CDialog*>(widget);
            return dialog && dialog->IsIconic();
        }
    }
    return false;
}

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The application id Qt gives the program's windows on Wayland.
std::string ApplicationId() {
    QString name = QGuiApplication::desktopFileName();
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    else if (name.endsWith(QLatin1String(".desktop")))
        name.chop(8);
    return name.toStdString();
}

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

#ifdef DAZUVUZ_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The window that carries the user time of window: a window manager reads it from the window
// that _NET_WM_USER_TIME_WINDOW names, where there is one (Qt makes one where the window manager
// supports it).
xcb_window_t UserTimeWindowOf(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, window, Atom(connection, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4)
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return window;
}

// The X server's time now. Qt keeps the time of the last event the program saw, which for a
// program left alone (minimized until a message falls due, or asked by a second start) is long
// past, and a window manager that prevents focus stealing refuses an activation as of then; the
// server stamps a property change with its time, seen here on a connection of our own.
std::uint32_t ServerTimeNow() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::uint32_t time = XCB_CURRENT_TIME;
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_window_t window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, RootOf(connection), -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, FreeReply> owned(event);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                time = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time;
                break;
            }
        }
    }
    xcb_disconnect(connection);
    return time;
}

// The user's action in this window at time, and the request to activate it as of that time.
void ActivateAsOf(QWidget* window, std::uint32_t time) {
    xcb_connection_t* connection = QtConnection();
    if (!connection || !window->windowHandle() || time == XCB_CURRENT_TIME)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, UserTimeWindowOf(connection, id),
                        Atom(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &time);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1; // from an application
    message.data.data32[1] = time;
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace
#else
namespace {
std::uint32_t ServerTimeNow() {
    return 0;
}
void ActivateAsOf(QWidget*, std::uint32_t) {}
} // namespace
#endif

void ActivateForLaunch(QWidget* window, const ActivationRequest& launch) {
    // Qt's Wayland plugin activates with the token it finds here, once. Without the launcher's,
    // it would ask for one only on behalf of a window of ours that has the focus, which a
    // window put away or behind another has not: the program asks the compositor itself.
    if (OnWayland()) {
        const std::string token =
            launch.activationToken.empty() ? RequestActivationToken(ApplicationId()) : launch.activationToken;
        if (!token.empty())
            qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
    }
    window->raise();
    window->activateWindow();
    // A launcher's startup id carries the time of the user's launch, by which a window manager
    // that prevents focus stealing weighs the request; a start without one (from a terminal or
    // a script) was asked for just now.
    if (OnX11())
        ActivateAsOf(window, launch.StartupTime() != 0 ? launch.StartupTime() : ServerTimeNow());
}

void ActivateWindow(QWidget* window) {
    window->raise();
    window->activateWindow();
    if (OnX11())
        ActivateAsOf(window, ServerTimeNow());
}

void ActivateAppearedModal(QWidget* dialog) {
    if (OnX11())
        ActivateAsOf(dialog, ServerTimeNow());
    else if (OnWayland())
        FocusAppearedDialogInSway(dialog);
}

bool LaunchCanRaiseAnotherWindow(const ActivationRequest& launch) {
    return !OnWayland() || !launch.activationToken.empty() || CompositorOffersActivation();
}

void KeepMinimizedDialogsFromActivatingOnFocusChanges() {
    if (!OnWayland())
        return;
    // The plugin's own connection is the only one from the application to itself.
    QObject::disconnect(qApp, &QGuiApplication::focusObjectChanged, qApp, nullptr);
    // A timer, not a queued call: a modal loop that is ending still runs the queued calls of its
    // last turn, before the code after it minimizes the dialog again.
    QObject::connect(qApp, &QGuiApplication::focusObjectChanged, qApp, [] {
        QTimer::singleShot(0, qApp, [] {
            QWindow* focus = QGuiApplication::focusWindow();
            if (focus && !MinimizedByUser(focus))
                focus->requestActivate();
        });
    });
}
