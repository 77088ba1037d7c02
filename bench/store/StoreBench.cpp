// Cost of one settings-store read and one write (the engine reads three entries per block).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/SettingsStore.h"
#include "platform/store/testing/StoreTesting.h"

namespace {
struct BenchStore {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(getpid()) + ".db");
    platform::SettingsStore store{file.string()};
    BenchStore() { store.write("QOR", "Velmora", "QT", "1.25"); }
    ~BenchStore() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    }
};

void StoreRead(benchmark::State& state) {
    BenchStore b;
    for (auto _ : state) benchmark::DoNotOptimize(b.store.read("QOR", "Velmora", "QT", "1"));
}
BENCHMARK(StoreRead);

// The same read where the library is not a release the store was tested with: each look asks
// SQLite for the change count.
void StoreReadAskingSqlite(benchmark::State& state) {
    platform::StoreTesting::pretendLibraryVersion(3045000);
    BenchStore b;
    platform::StoreTesting::pretendLibraryVersion(0);
    for (auto _ : state) benchmark::DoNotOptimize(b.store.read("QOR", "Velmora", "QT", "1"));
}
BENCHMARK(StoreReadAskingSqlite);

void StoreReadMissing(benchmark::State& state) {
    BenchStore b;
    for (auto _ : state) benchmark::DoNotOptimize(b.store.read("QOR", "Velmora", "Nothing", "1"));
}
BENCHMARK(StoreReadMissing);

void StoreWrite(benchmark::State& state) {
    BenchStore b;
    int n = 0;
    for (auto _ : state) b.store.write("QOR", "Velmora", "QT", std::to_string(++n & 1023));
}
BENCHMARK(StoreWrite);
}  // namespace

BENCHMARK_MAIN();
