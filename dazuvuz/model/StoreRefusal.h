#pragma once
#include "FileOwner.h"

#include <string>
#include <sys/types.h>

// The box of a start whose message data, or a place on the way to it, belongs to another user
// (AnotherUsersPlace): which place it is (the file, a folder, a link) and whose, and a way out
// that never leads to a box sending the user back. An ordinary user is never told to start the
// program as someone else; root is told to start it as the user whose place it is, where that
// user's start gets past it. Where the user can do nothing alone, the box says so and whom to ask.
std::string StoreRefusalMessage(const std::string& application, const ForeignPlace& place, uid_t user);
