#include "ConfFileProfileStore.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "FixedText.h"
#include "Profile.h"
#include "RecordingPrompts.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void FillFullLength(DazuvuzState& state) {
    state.table.Allocate();
    state.messagesActivated = state.showTooltips = state.confirmDeletions = 1;
    for (int i = 0; i < DazuvuzTable::capacity; ++i) {
        DazuvuzEntry entry = MakeEntry("m");
        // The leading number keeps the names distinct. The longest, at i = 99, has 2 + 1 + 195 =
        // 198 characters, which fits into the 200 bytes of name with its NUL.
        const std::string name = std::to_string(i) + " " + std::string(195, 'n');
        CopyToFixed(entry.name, name);
        // 999 characters and the NUL fill the 1000 bytes of text exactly.
        CopyToFixed(entry.text, std::string(999, 't'));
        state.table.Append(entry);
    }
}

// Writes the full store to path once, for the load and the plain-write runs.
void SaveFullStore(const QString& path) {
    ConfFileProfileStore store(path.toStdString());
    DazuvuzState profile;
    FillFullLength(profile);
    RecordingPrompts prompts;
    SaveProfile(profile, store, prompts);
}

void BM_SaveProfile100FullMessages(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Dazuvuz.conf");
    ConfFileProfileStore store(path.toStdString());
    DazuvuzState profile;
    FillFullLength(profile);
    RecordingPrompts prompts;
    for (auto _ : state) {
        // The day stays within 1 to 28, which exists in every month: 27 becomes 28, and 28 becomes
        // 1.
        profile.table.entries[0].day = profile.table.entries[0].day % 28 + 1; // a real change each time
        if (!SaveProfile(profile, store, prompts))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
}

void BM_LoadProfile100FullMessages(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Dazuvuz.conf");
    SaveFullStore(path);
    FakeClock clock;
    for (auto _ : state) {
        // Store and state are new for each load, so nothing they held from an earlier round can
        // shorten it; their construction is timed too.
        ConfFileProfileStore store(path.toStdString());
        DazuvuzState profile;
        RecordingPrompts prompts;
        LoadProfile(profile, store, prompts, clock);
        benchmark::DoNotOptimize(profile.table.count);
    }
}

QByteArray FullStoreBytes(const QString& path) {
    SaveFullStore(path);
    QFile source(path);
    source.open(QIODevice::ReadOnly);
    return source.readAll();
}

// The plain floor: the same bytes written to a temporary file, flushed to disk and renamed.
void BM_PlainAtomicWriteOfSameBytes(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Dazuvuz.conf");
    const QByteArray bytes = FullStoreBytes(path);
    const std::string target = path.toStdString();
    const std::string temporary = target + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size())
            state.SkipWithError("write failed");
        ::fsync(fd);
        ::close(fd);
        std::rename(temporary.c_str(), target.c_str());
    }
}

// The durable floor: what any save that survives a power cut must do with the same bytes. The
// plain floor's steps, the new file's permission bits set, and the folder flushed after the
// rename so that the rename itself is on disk; the folder is opened once, as a program that
// saves one file again and again would keep it.
void BM_DurableAtomicWriteOfSameBytes(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Dazuvuz.conf");
    const QByteArray bytes = FullStoreBytes(path);
    const int folder = ::open(dir.path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (auto _ : state) {
        const int fd = ::openat(folder, ".Dazuvuz.conf.tmp", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size())
            state.SkipWithError("write failed");
        ::fchmod(fd, 0600);
        ::fsync(fd);
        ::close(fd);
        ::renameat(folder, ".Dazuvuz.conf.tmp", folder, "Dazuvuz.conf");
        ::fsync(folder);
    }
    ::close(folder);
}
} // namespace

BENCHMARK(BM_SaveProfile100FullMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAtomicWriteOfSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DurableAtomicWriteOfSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProfile100FullMessages)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
