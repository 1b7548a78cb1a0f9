#pragma once
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

// What this process holds of the machine: resident memory and open file descriptors.
struct ProcessFootprint {
    long residentKiB = 0;
    long openDescriptors = 0;
};

// Freed memory is handed back to the system first, so the figure is what is still in use,
// not what the allocator happens to keep for later.
inline ProcessFootprint MeasureFootprint() {
    malloc_trim(0);
    ProcessFootprint footprint;
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        if (field == "VmRSS:") {
            status >> footprint.residentKiB;
            break;
        }
    }
    // Counts the descriptor that reads the folder as well, in every measurement alike.
    for ([[maybe_unused]] const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd"))
        ++footprint.openDescriptors;
    return footprint;
}
