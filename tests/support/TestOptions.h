#pragma once

// The options a test starts from unless it says otherwise: messages, tips and warnings on,
// shown at start.
struct TestOptions {
    int messagesActivated = 1;
    int showTooltips = 1;
    int confirmDeletions = 1;
    int showMinimized = 0;
};
