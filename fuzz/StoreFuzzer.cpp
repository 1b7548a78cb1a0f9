// Writes arbitrary bytes as the store file and loads it: no crash, no sanitizer report, and
// every loaded message within its buffers.
#include "ConfFileProfileStore.h"
#include "Profile.h"
#include "SilentPrompts.h"
#include "StoreInvariants.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {
class FixedClock final : public Clock {
public:
    CTime Now() const override { return CTime(1765800000); }
};

// A folder of the run's own, made afresh (never a name that another user of the temporary folder
// could have put a link at) and removed with what the store left in it when the run ends.
std::filesystem::path& StoreFolder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveStoreFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(StoreFolder(), ignored);
}

const std::string& StorePath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/dazuvuz-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("store_fuzzer: mkdtemp");
            std::abort();
        }
        StoreFolder() = pattern;
        std::atexit(RemoveStoreFolder);
        return pattern + "/store.conf";
    }();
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
