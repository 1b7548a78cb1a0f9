#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a later start hands to the running copy: the tokens its launcher gave it, with which the
// running copy may take the focus on the user's behalf (a window manager or compositor that
// guards against focus stealing grants it only with such a token). Either may be empty.
struct ActivationRequest {
    // X11 startup notification: DESKTOP_STARTUP_ID, whose "_TIME<n>" is the launch's time.
    std::string startupId;
    // Wayland xdg-activation: XDG_ACTIVATION_TOKEN.
    std::string activationToken;

    // The tokens of this process's launch. Read them before the application object is made:
    // Qt takes DESKTOP_STARTUP_ID out of the environment then.
    static ActivationRequest FromEnvironment();

    // One line for the socket, ending in "\n".
    std::string Encode() const;
    // The request in a line without its "\n"; nothing when the line is no request. A token that
    // is too long or holds anything but visible ASCII is left out.
    static std::optional<ActivationRequest> Decode(std::string_view line);

    // The launch time in a startup id ("..._TIME<n>", an X server time); 0 when it has none.
    std::uint32_t StartupTime() const;

    bool operator==(const ActivationRequest&) const = default;
};
