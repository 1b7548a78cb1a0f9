#pragma once
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// sway's IPC, as swaymsg speaks it: one message over the socket the session names (SWAYSOCK),
// one reply, and a walk over the tree that get_tree answers with. How the program asks its
// session's sway is SwaySession's; what it asks lives with its purpose (SwayScratchpad,
// SwayFocus).

// The socket of this session's sway; nothing outside sway.
const char* SwaySocketPath();

// The longest one exchange with sway may take, from connecting to the reply's last byte: sway
// answers in a few milliseconds, and the program asks on the GUI thread.
inline constexpr std::chrono::milliseconds kSwayExchangeTime{250};

enum class SwayMessage : std::uint32_t { RunCommand = 0, GetTree = 4 };

// The reply to one message, within kSwayExchangeTime; nothing when the socket cannot be
// reached in time, is not this user's sway (a socket that this user or root made, served by a
// process of this user or root) or gives no whole reply of a sane length in time.
std::optional<std::string> AskSway(const std::string& socketPath, SwayMessage type,
                                   const std::string& payload);

// Each node of a get_tree reply, parents before children, with whether it lies in the
// scratchpad's hidden workspace.
void ForEachSwayNode(const std::string& tree,
                     const std::function<void(const QJsonObject& node, bool inScratchpad)>& visit);

// Whether the node is the window of the process pid titled title.
bool IsSwayWindowOf(const QJsonObject& node, qint64 pid, const QString& title);
