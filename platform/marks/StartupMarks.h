#pragma once
class QWidget;

// Start-up stage marks for `make bench`. When DAZUVUZ_STARTUP_MARKS holds the moment the
// program was started (nanoseconds since the epoch), each mark writes "mark <stage> <ms>" to
// standard error; without it nothing is measured or written.
void StartupMark(const char* stage);

// The moment a mark would be taken now, to mark a stage later at the moment it happened.
struct StartupMoment {
    long long nanoseconds = 0; // since the epoch
};
StartupMoment StartupNow();
void StartupMarkAt(const char* stage, StartupMoment moment);

// Marks "first map" when the window is first exposed and "first pixels" when its first
// painted frame has been handed to the window system.
void MarkFirstFrame(QWidget* window);
