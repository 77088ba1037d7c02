// Plotra's cost over a long run at 44.1 kHz stereo: the share of one core it takes while it
// draws one block every 50 ms, and its resident memory, Qt off screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "companions/common/testing/ProcessUsage.h"
#include "companions/common/testing/ProgramRun.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"

namespace {

// PLOTRA_BENCH_SECONDS (30 by default) measured after the 1 s pause and its start-up.
void BM_PlotraProgramRun(benchmark::State& state) {
    const char* seconds = std::getenv("PLOTRA_BENCH_SECONDS");
    const auto duration = std::chrono::seconds(seconds ? std::atoi(seconds) : 30);
    const auto settle = std::chrono::seconds(2);
    for (auto _ : state) {
        companions::testing::ProgramRun run;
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
        const auto usage = companions::testing::measureRun(run.pid(), settle, duration);
        if (!run.running()) state.SkipWithError("Plotra ended during the run");
        run.stopAndWait(std::chrono::seconds(2));
        state.SetIterationTime(static_cast<double>(duration.count()));
        state.counters["core_percent"] = usage.corePercent;
        state.counters["rss_early_kb"] = static_cast<double>(usage.residentEarlyKb);
        state.counters["rss_end_kb"] = static_cast<double>(usage.residentEndKb);
    }
}
BENCHMARK(BM_PlotraProgramRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
