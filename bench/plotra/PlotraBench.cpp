// Plotra's cost over a long run at 44.1 kHz stereo: the share of one core it takes while it
// draws one block every 50 ms, and its resident memory, Qt off screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "shared/testing/ProcessUsage.h"
#include "shared/testing/ProgramRun.h"
#include "companions/plotra/Oscilloscope.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"

namespace {

// PLOTRA_BENCH_SECONDS (30 by default) measured after the 1 s pause and its start-up.
void BM_PlotraProgramRun(benchmark::State& state) {
    const char* seconds = std::getenv("PLOTRA_BENCH_SECONDS");
    const auto duration = std::chrono::seconds(seconds ? std::atoi(seconds) : 30);
    const auto settle = std::chrono::seconds(2);
    for (auto _ : state) {
        shared::testing::ProgramRun run;
        // The output as long as the run: a tone in both channels.
        std::vector<int16_t> out(static_cast<std::size_t>(2 * 44100 * (duration + settle + std::chrono::seconds(2)).count()));
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>((i / 2 % 100) * 500 - 25000);
        run.folder().write("FOut.dat", wavbytes::pcm16(out));
        run.setEnv("QT_QPA_PLATFORM", "offscreen");
        run.set(shared::entry::Mode, "ON");
        run.set(shared::entry::Fs, "44100");
        run.set(shared::entry::Bt, "16");
        run.set(shared::entry::SonbraNotifySize, "15876");
        if (!run.start(PLOTRA_PROGRAM)) {
            state.SkipWithError("cannot start Plotra");
            return;
        }
        const auto usage = shared::testing::measureRun(run.pid(), settle, duration);
        if (!run.running()) state.SkipWithError("Plotra ended during the run");
        run.stopAndWait(std::chrono::seconds(2));
        state.SetIterationTime(static_cast<double>(duration.count()));
        state.counters["core_percent"] = usage.corePercent;
        state.counters["rss_early_kb"] = static_cast<double>(usage.residentEarlyKb);
        state.counters["rss_end_kb"] = static_cast<double>(usage.residentEndKb);
    }
}
BENCHMARK(BM_PlotraProgramRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// How closely the display steps keep to the block time (50 ms at 44.1 kHz): 100 steps, each
// waiting as the window does, timed on the monotonic clock. The aim: every step one block long
// on average, none late by more than a few milliseconds, no drift over the run.
void BM_OscilloscopeStepPacing(benchmark::State& state) {
    testkit::TempDir dir;
    ::setenv("VELMORA_STORE", dir.path("settings.db").c_str(), 1);
    shared::writeText(shared::entry::Mode, "ON");
    const std::string path = dir.write("FOut.dat", wavbytes::pcm16(std::vector<int16_t>(2 * 44100 * 6, 100)));
    constexpr int kSteps = 100;
    for (auto _ : state) {
        plotra::Oscilloscope scope;
        scope.LoadProper(44100, 16, 15876, path);
        std::vector<platform::Clock::time_point> starts;
        for (int k = 0; k < kSteps; ++k) {
            starts.push_back(platform::Clock::now());
            if (!scope.beginStep()) {
                state.SkipWithError("the oscilloscope stopped");
                return;
            }
            std::this_thread::sleep_until(scope.waitUntil(platform::Clock::now()));
        }
        const auto ms = [](platform::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        double worst = 0;
        for (int k = 1; k < kSteps; ++k) worst = std::max(worst, ms(starts[k] - starts[k - 1]) - scope.blockTimeMs());
        state.counters["block_ms"] = scope.blockTimeMs();
        state.counters["mean_step_ms"] = ms(starts.back() - starts.front()) / (kSteps - 1);
        state.counters["worst_late_ms"] = worst;
        state.counters["drift_ms"] = ms(starts.back() - starts.front()) - (kSteps - 1) * scope.blockTimeMs();
    }
}
BENCHMARK(BM_OscilloscopeStepPacing)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
