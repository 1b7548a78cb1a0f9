#pragma once
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// sway's IPC, as swaymsg speaks it: one message over the socket the session names (SWAYSOCK),
// one reply, and a walk over the tree that get_tree answers with. What the program asks of
// sway lives with its purpose (SwayScratchpad, SwayFocus).

// The socket of this session's sway; nothing outside sway.
const char* SwaySocketPath();

enum class SwayMessage : std::uint32_t { RunCommand = 0, GetTree = 4 };

// The reply to one message; nothing when the socket cannot be reached or does not answer in
// time.
std::optional<std::string> AskSway(const std::string& socketPath, SwayMessage type,
                                   const std::string& payload);

// Runs command ("focus", "move scratchpad") on the container id; false when sway could not be
// asked or refused.
bool RunSwayCommandOn(qint64 id, const std::string& command);

// Each node of a get_tree reply, parents before children, with whether it lies in the
// scratchpad's hidden workspace.
void ForEachSwayNode(const std::string& tree,
                     const std::function<void(const QJsonObject& node, bool inScratchpad)>& visit);

// Whether the node is the window of the process pid titled title.
bool IsSwayWindowOf(const QJsonObject& node, qint64 pid, const QString& title);
