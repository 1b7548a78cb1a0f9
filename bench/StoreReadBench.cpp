// The store reader over damaged files of a given size, for scripts/bench-store-reader.sh:
//   store_read_bench write <shape> <MiB> <file>  writes a store of that shape and size
//   store_read_bench load <file>                 loads it as the program starts (the repair, the
//                                                 copy beside and the save included) and prints
//                                                 "<seconds> <peak KiB> <peak KiB before>"
// Shapes: long-header-keys (a 100,000-byte section header over distinct keys),
// long-header-one-key (the same key on every line under it), many-sections (a header of its
// own for every key).
#include "ConfFileProfileStore.h"
#include "FakeClock.h"
#include "Profile.h"
#include "RecordingPrompts.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {
// A store whose only message lacks its hour: loading repairs it, keeps it beside and saves.
constexpr const char* kDamagedStore = "[Configuration]\nNumber of messages=1\nActivated messages=1\n"
                                      "Tooltips=1\nShow warnings=1\nShow minimized=0\n[Dazuvuzs]\n"
                                      "DazuvuzName0=Tea\nDazuvuzText0=Make tea\n";

std::string LongHeader() {
    std::string header = "[";
    for (int i = 0; header.size() < 100'000; ++i)
        header += std::to_string(i) + ", ";
    return header + "]\n";
}

int Write(const std::string& shape, std::size_t bytes, const char* path) {
    std::string text = kDamagedStore;
    if (shape != "many-sections")
        text += LongHeader();
    for (std::size_t i = 0;; ++i) {
        std::string line;
        if (shape == "long-header-keys")
            line = "k" + std::to_string(i) + "=1\n";
        else if (shape == "long-header-one-key")
            line = "k=1\n";
        else if (shape == "many-sections")
            line = "[s" + std::to_string(i) + "]\nk=1\n";
        else
            return 2;
        if (text.size() + line.size() > bytes)
            break;
        text += line;
    }
    std::ofstream(path, std::ios::binary) << text;
    return 0;
}

long PeakKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

int Load(const char* path) {
    const long before = PeakKib();
    const auto start = std::chrono::steady_clock::now();
    {
        ConfFileProfileStore store(path);
        DazuvuzState state;
        RecordingPrompts prompts;
        FakeClock clock;
        LoadProfile(state, store, prompts, clock);
        if (prompts.Texts().size() != 1)
            return 1; // the one box of the repair, and no failed save
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f %ld %ld\n", took.count(), PeakKib(), before);
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc == 5 && std::strcmp(argv[1], "write") == 0)
        return Write(argv[2], std::strtoull(argv[3], nullptr, 10) * 1024 * 1024, argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "load") == 0)
        return Load(argv[2]);
    std::fprintf(stderr, "usage: store_read_bench write <shape> <MiB> <file> | load <file>\n");
    return 2;
}
