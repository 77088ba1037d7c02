// The Durvik program as the user meets it: how soon it ends after "Mode" = "OFF" (target: within
// 100 ms), and how far its output runs ahead of real time while paced (the lead, 0.05 s).
// Each iteration starts the real program in a fresh work folder and store; the time is manual.
#include <benchmark/benchmark.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "durvik/tests/TestSignal.h"
#include "platform/process/Process.h"
#include "platform/store/SettingsStore.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"

namespace {

namespace entry = shared::entry;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRate = 22050;

bool running(pid_t pid) { return ::kill(pid, 0) == 0; }

void StopAfterModeOff(benchmark::State& state) {
    double leadSum = 0;
    for (auto _ : state) {
        testkit::TempDir dir;
        const auto bytes = wavbytes::pcm16(durvik::fixture::toneSamples(60 * kRate, 3));
        dir.write("FLeft.dat", bytes);
        platform::SettingsStore store(dir.path("settings.db"));
        auto set = [&](const shared::StoreEntry& e, const char* v) { store.write(e.app, e.section, e.key, v); };
        set(entry::Status, "WAV");
        set(entry::Mode, "ON");
        set(entry::Fs, "22050");
        set(entry::Ch, "1");
        ::setenv("VELMORA_WORKDIR", dir.root().c_str(), 1);
        ::setenv("VELMORA_STORE", dir.path("settings.db").c_str(), 1);
        const auto started = platform::startProgram(DURVIK_FOLDER, "Durvik", platform::ShowStyle::Hidden);
        if (!started.ok) {
            state.SkipWithError(started.error.c_str());
            return;
        }
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(500ms);
        std::ifstream out(dir.path("FOut.dat"), std::ios::binary | std::ios::ate);
        // "FOut.dat" holds stereo frames of two 16-bit samples, a mono source too.
        const double written = static_cast<double>(out.tellg()) / 4.0 / kRate;
        leadSum += written - std::chrono::duration<double>(Clock::now() - t0).count();

        set(entry::Mode, "OFF");
        const auto stop = Clock::now();
        while (running(started.pid) && Clock::now() - stop < 5s) std::this_thread::sleep_for(200us);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - stop).count());
        if (running(started.pid)) ::kill(started.pid, SIGKILL);
    }
    state.counters["lead_s"] = leadSum / static_cast<double>(state.iterations());
}
BENCHMARK(StopAfterModeOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
