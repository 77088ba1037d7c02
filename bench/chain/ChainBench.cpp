// The whole chain at work, started by the run control from the program folder: the time from
// Start to the first sound, how far the engine's output runs ahead of what is played (the
// engine's share of the delay from a slider move to the sound), and the CPU that all programs of
// a run take together at 44.1 kHz stereo. Sound goes to SDL's disk driver, windows off screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "durvik/tests/TestSignal.h"
#include "platform/clock/Clock.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/app/RunControl.h"
#include "velmora/app/SystemRunPorts.h"
#include "velmora/app/WaveInput.h"
#include "velmora/app/tests/FakeRunWindow.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr int kRate = 44100;

struct Folders {
    testkit::TempDir work, programs;
    Folders() {
        ::setenv("VELMORA_WORKDIR", work.root().c_str(), 1);
        ::setenv("VELMORA_STORE", (work.root() / "settings.db").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (work.root() / "sound.raw").c_str(), 1);
        ::setenv("VELMORA_SHOW", "hidden", 1);
        // Programs not built in this tree are replaced by one that ends at once.
        for (const char* name : {"Durvik", "Sonbra", "Plotra", "Recorder"}) {
            const fs::path built = fs::path(PROGRAM_FOLDER) / name;
            fs::create_symlink(fs::exists(built) ? built : fs::path("/bin/true"), programs.root() / name);
        }
    }
};

Folders& folders() {
    static Folders f;
    return f;
}

// A WAV file of `seconds` of a gliding tone, split for the engine.
void prepareInput(int seconds) {
    const auto left = durvik::fixture::toneSamples(size_t(kRate) * size_t(seconds), 1, kRate);
    const auto right = durvik::fixture::toneSamples(size_t(kRate) * size_t(seconds), 2, kRate);
    std::vector<int16_t> frames;
    for (size_t i = 0; i < left.size(); ++i) frames.insert(frames.end(), {left[i], right[i]});
    using namespace wavbytes;
    const Bytes b = riff(cat({pcmFmt(2, kRate, 16), chunk("data", pcm16(frames))}));
    const std::string path = folders().work.path("input.wav");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    velmora::DivideCDTrack(path);
    shared::writeText(shared::entry::Status, "WAV");
}

uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    const auto n = fs::file_size(path, ec);
    return ec ? 0 : n;
}

// Whether the disk driver's output holds a sound sample (not silence) yet.
bool soundHeard(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0)
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            if (buf[i] != 0) return true;
    return false;
}

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty()) return 0;
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string programName(pid_t pid) {
    std::error_code ec;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename().string();
}

struct Run {
    velmora::RunState state;
    velmora::FakeRunWindow window;
    velmora::SystemRunPorts system{folders().programs.root().string()};
    velmora::RunControl control{state, window, system};

    Run() {
        for (auto name : {shared::kFOut, std::string_view("sound.raw")}) fs::remove(shared::workFile(name));
        shared::writeText(shared::entry::Stop, shared::kOn);
        shared::writeText(shared::entry::QP, "1");
        shared::writeText(shared::entry::QT, "1");
    }
    ~Run() {
        int16_t stop = 0;
        control.ChkStartStop(stop);
        system.endCompanions();
    }
    void start() {
        int16_t v = 1;
        control.ChkStartStop(v);
    }
};

// From the press of Start to the first sound at the device (to the first output block when no
// player is built in this tree).
void BM_StartToFirstSound(benchmark::State& state) {
    prepareInput(4);
    const bool player = fs::exists(fs::path(PROGRAM_FOLDER) / "Sonbra");
    for (auto _ : state) {
        Run run;
        const auto t0 = Clock::now();
        run.start();
        const bool got = platform::waitFor(
            [&] { return player ? soundHeard(shared::workFile("sound.raw")) : sizeOf(shared::workFile(shared::kFOut)) > 0; },
            10s, platform::Millis(2));
        if (!got) {
            state.SkipWithError("no sound within 10 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["through_player"] = player ? 1 : 0;
}
BENCHMARK(BM_StartToFirstSound)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A run of a few seconds: how far the engine's output runs ahead of real time once it has
// settled (a new factor reaches the sound only behind that much output), and the CPU of all the
// run's programs together, in percent of one core.
void BM_RunAt44k(benchmark::State& state) {
    prepareInput(12);
    for (auto _ : state) {
        Run run;
        run.start();
        const std::string out = shared::workFile(shared::kFOut);
        platform::waitFor([&] { return sizeOf(out) > 0; }, 10s, platform::Millis(1));
        const auto first = Clock::now();
        std::this_thread::sleep_for(2s);  // settles
        const auto pids = run.system.runningCompanions();
        std::vector<double> cpu0;
        for (pid_t p : pids) cpu0.push_back(cpuSeconds(p));
        const auto t0 = Clock::now();
        double leadMs = 0;
        int samples = 0;
        while (Clock::now() - t0 < 6s) {
            std::this_thread::sleep_for(250ms);
            const double written = double(sizeOf(out)) / 4 / kRate;
            const double played = std::chrono::duration<double>(Clock::now() - first).count();
            leadMs += 1000 * (written - played);
            ++samples;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        double cpu = 0;
        for (size_t i = 0; i < pids.size(); ++i) {
            const double used = cpuSeconds(pids[i]) - cpu0[i];
            cpu += used;
            state.counters[programName(pids[i]) + "_core_percent"] = 100 * used / wall;
        }
        state.SetIterationTime(wall);
        state.counters["engine_lead_ms"] = leadMs / samples;
        state.counters["all_programs_core_percent"] = 100 * cpu / wall;
        state.counters["programs"] = double(pids.size());
    }
}
BENCHMARK(BM_RunAt44k)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
