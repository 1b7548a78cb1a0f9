// Writes arbitrary bytes as the store file and loads it: no crash, no sanitizer report, and
// every loaded message within its buffers.
#include "ConfFileProfileStore.h"
#include "Profile.h"
#include "SilentPrompts.h"
#include "StoreInvariants.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
class FixedClock final : public Clock {
public:
    CTime Now() const override { return CTime(1765800000); }
};

const std::string& StorePath() {
    static const std::string path = "/tmp/dazuvuz-fuzz-" + std::to_string(getpid()) + ".conf";
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(StorePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ConfFileProfileStore store(StorePath());
    DazuvuzState state;
    SilentPrompts prompts;
    FixedClock clock;
    LoadProfile(state, store, prompts, clock);
    const std::string broken = BrokenInvariant(state);
    if (!broken.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
