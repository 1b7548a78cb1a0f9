#pragma once
#include <QtGlobal>

#include <chrono>
#include <optional>
#include <string>

// How the program asks its session's sway (SWAYSOCK, SwayIpc), on the GUI thread, as seldom as
// it must. The tree is asked once for all the questions of one event (a due message's pop-up
// asks whether the main dialog is put away, brings it back, then brings it to the front, each
// time asking where it is) and again only once a command of ours may have changed it or the
// event loop has run on. A sway that did not answer is not asked again for a while: the
// program goes by what it knows itself meanwhile, rather than wait at every question.

// How long a sway that did not answer is left alone.
inline constexpr std::chrono::seconds kSwayRest{10};

// sway's tree (get_tree's reply) as of this event; nothing when sway cannot be asked now.
std::optional<std::string> SwayTreeNow();

// Runs command ("focus", "move scratchpad") on the container id; false when sway could not be
// asked or refused.
bool RunSwayCommandOn(qint64 id, const std::string& command);
