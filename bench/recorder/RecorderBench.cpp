// Recorder's cost over a long run at 44.1 kHz stereo: the share of one core it takes and its
// resident memory, its capture coming from SDL's disk driver at the pace of a sound card.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "shared/testing/ProcessUsage.h"
#include "shared/testing/ProgramRun.h"
#include "shared/StoreEntries.h"

namespace {

// RECORDER_BENCH_SECONDS (30 by default) measured after 2 s of start-up.
void BM_RecorderProgramRun(benchmark::State& state) {
    const char* seconds = std::getenv("RECORDER_BENCH_SECONDS");
    const auto duration = std::chrono::seconds(seconds ? std::atoi(seconds) : 30);
    const auto settle = std::chrono::seconds(2);
    for (auto _ : state) {
        shared::testing::ProgramRun run;
        // A capture file as long as the run: a quiet tone, so every block carries sound.
        std::vector<uint8_t> capture(static_cast<std::size_t>(44100 * 4 * (duration + settle + std::chrono::seconds(2)).count()));
        for (std::size_t i = 0; i < capture.size(); ++i) capture[i] = static_cast<uint8_t>(i % 64);
        run.setEnv("SDL_AUDIODRIVER", "disk");
        run.setEnv("SDL_DISKAUDIOFILEIN", run.folder().write("capture.raw", capture));
        run.setEnv("SDL_DISKAUDIOFILE", "/dev/null");
        run.set(shared::entry::Mode, "ON");
        if (!run.start(RECORDER_PROGRAM)) {
            state.SkipWithError("cannot start Recorder");
            return;
        }
        const auto usage = shared::testing::measureRun(run.pid(), settle, duration);
        run.stopAndWait(std::chrono::seconds(2));
        state.SetIterationTime(static_cast<double>(duration.count()));
        state.counters["core_percent"] = usage.corePercent;
        state.counters["rss_early_kb"] = static_cast<double>(usage.residentEarlyKb);
        state.counters["rss_end_kb"] = static_cast<double>(usage.residentEndKb);
        state.counters["recorded_s"] = static_cast<double>(testkit::TempDir::read(run.path("FRecord.dat")).size()) / (44100.0 * 4);
    }
}
BENCHMARK(BM_RecorderProgramRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
