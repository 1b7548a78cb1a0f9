#pragma once
#include "DazuvuzEntry.h"
#include "ProfileKeys.h"
#include "ProfileStore.h"

#include <span>

// Reads the stored keys of message index into entry, each by its row of keys (kMessageKeys
// for the program's own store). Returns false when a key whose absence damages its message is
// missing; a key that takes a default then takes it. The run-time fields are left alone.
bool ReadMessageKeys(ProfileStore& store, int index, DazuvuzEntry& entry, std::span<const MessageKey> keys);
