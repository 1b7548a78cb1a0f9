/*
 * Gets an xdg-activation token over a Wayland connection that lives for one call. Connection binds
 * the global while it is constructed, then the token request is committed, and DispatchUntil runs
 * the events until a listener has written its result or the deadline passes. The listeners write
 * through plain pointers into the caller's objects, so these must outlive the dispatching. Without
 * DAZUVUZ_HAVE_WAYLAND both functions give the answer for a compositor that offers nothing.
 */
#include "ActivationToken.h"

#ifdef DAZUVUZ_HAVE_WAYLAND
#include "xdg-activation-v1-client-protocol.h"

#include <wayland-client.h>

#include <poll.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

namespace {
using Deadline = std::chrono::steady_clock::time_point;
// Bounds each wait by itself: a token request waits once for the globals and once for the token,
// so it can block for about two seconds.
constexpr auto kPatience = std::chrono::seconds(1);

struct Globals {
    xdg_activation_v1* activation = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0 && !globals->activation)
        globals->activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void OnTokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    *static_cast<std::string*>(data) = token;
}

constexpr xdg_activation_token_v1_listener kTokenListener{OnTokenDone};

// Dispatches the connection's events until done() holds; false when the deadline passes first
// or the connection fails.
bool DispatchUntil(wl_display* display, const std::function<bool()>& done, Deadline deadline) {
    while (!done()) {
        // Reading may be prepared only while the queue is empty, so events already queued are
        // dispatched first, and these may be what done() waits for.
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0)
                return false;
        // From here each way out must either read or cancel the prepared read.
        if (done()) {
            wl_display_cancel_read(display);
            return true;
        }
        // Requests are only buffered until now; unsent, they would get no answer to poll for.
        wl_display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
        // Whole milliseconds count: with 0.4 ms left, left is 0 and the wait ends without polling.
        if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

// A connection of our own and its xdg-activation global, if the compositor offers one.
struct Connection {
    wl_display* display = wl_display_connect(nullptr);
    wl_registry* registry = nullptr;
    Globals globals;

    Connection() {
        if (!display)
            return;
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &kRegistryListener, &globals);
        // The globals come in the answer to the first round trip.
        wl_callback* sync = wl_display_sync(display);
        // The compositor answers requests in order, so once sync is done every global has been
        // announced; if time runs out, activation may stay null.
        bool synced = false;
        static constexpr wl_callback_listener kSyncListener{
            [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
        wl_callback_add_listener(sync, &kSyncListener, &synced);
        DispatchUntil(
            display, [&synced] { return synced; }, std::chrono::steady_clock::now() + kPatience);
        wl_callback_destroy(sync);
    }
    // The proxies belong to the display and go before it is disconnected.
    ~Connection() {
        if (globals.activation)
            xdg_activation_v1_destroy(globals.activation);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }
    // A copy would destroy the same proxies twice, and the registry listener holds the address of
    // this object's globals.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};
} // namespace

bool CompositorOffersActivation() {
    Connection connection;
    return connection.globals.activation != nullptr;
}

std::string RequestActivationToken(const std::string& appId) {
    Connection connection;
    if (!connection.globals.activation)
        return {};
    xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(connection.globals.activation);
    std::string token;
    xdg_activation_token_v1_add_listener(request, &kTokenListener, &token);
    if (!appId.empty())
        xdg_activation_token_v1_set_app_id(request, appId.c_str());
    // The app id has to be set before the commit, which is what asks for the token.
    xdg_activation_token_v1_commit(request);
    DispatchUntil(
        connection.display, [&token] { return !token.empty(); },
        std::chrono::steady_clock::now() + kPatience);
    xdg_activation_token_v1_destroy(request);
    return token;
}
#else
bool CompositorOffersActivation() {
    return false;
}

std::string RequestActivationToken(const std::string&) {
    return {};
}
#endif
