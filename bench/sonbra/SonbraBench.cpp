// Sonbra's costs: the delay from a frame appended to the engine's output file until it leaves
// the sound device, and the program's CPU share and resident memory over a long run at 44.1 kHz
// stereo while an engine stand-in appends its output in real time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shared/WorkFile.h"
#include "shared/testing/ProcessUsage.h"
#include "shared/testing/ProgramRun.h"
#include "companions/sonbra/CPlayDat.h"
#include "platform/audio/SdlEndpoint.h"
#include "runtime/testing/TempDir.h"
#include "shared/StoreEntries.h"

namespace audio = platform::audio;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kRate = 44100;
constexpr int kEngineFrames = 440;  // what the engine appends per block at 44100 Hz

// The SDL output, watched: notes when a frame carrying the awaited marker value is mixed.
class ProbeOutput : public audio::OutputEndpoint {
public:
    void open(Render render) override {
        sdl_.open([this, render](int16_t* frames, uint32_t count) {
            render(frames, count);
            for (uint32_t i = 0; i < count; ++i) {
                if (frames[2 * i] == marker.load()) {
                    heard = Clock::now();
                    seen.store(true);
                    break;
                }
            }
        });
    }
    void close() override { sdl_.close(); }
    uint32_t rate() const override { return sdl_.rate(); }
    uint32_t periodFrames() const override { return sdl_.periodFrames(); }

    std::atomic<int16_t> marker{0};
    std::atomic<bool> seen{false};
    Clock::time_point heard;

private:
    audio::SdlOutput sdl_{kRate, sonbra::kOutputPeriodFrames};
};

class Window : public audio::EventReceiver {
public:
    explicit Window(sonbra::CPlayDat& player) : player_(player) {}
    void DXCallback(int32_t id) override { player_.HandleNotifications(id); }

private:
    sonbra::CPlayDat& player_;
};

std::vector<uint8_t> engineBlock(int16_t value) {
    std::vector<uint8_t> bytes(kEngineFrames * 4);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        bytes[i] = static_cast<uint8_t>(value & 0xFF);
        bytes[i + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    }
    return bytes;
}

// An engine stand-in appends quiet blocks in real time; now and then a block carries a marker
// value of its own. The time from that write until the mixer takes the marker, plus one device
// period (what then still lies ahead of it in the device), is one iteration. The stand-in never
// writes ahead of real time: after a stall of its own it does not catch up, so what is measured
// is the player's delay, not a backlog of the stand-in's making.
void BM_FrameWrittenToDevice(benchmark::State& state) {
    testkit::TempDir dir;
    setenv("VELMORA_STORE", dir.path("settings.db").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    shared::writeText(shared::entry::Mode, "ON");
    auto probe = std::make_unique<ProbeOutput>();
    ProbeOutput& output = *probe;
    audio::setDefaultDevice(audio::Device::create(std::move(probe)));

    shared::WorkFileWriter engine;
    engine.open(dir.path("FOut.dat"), shared::WorkFileWriter::Mode::Recreate);
    sonbra::CPlayDat player;
    Window window(player);
    player.FileName(dir.path("FOut.dat"));
    if (player.InitDirectSound(window, 2, kRate, 16) != 0) {
        state.SkipWithError("no sound device");
        return;
    }
    player.PlayDatFile();
    auto events = audio::programEvents();
    const auto quiet = engineBlock(1);
    const auto blockTime = std::chrono::microseconds(1000000LL * kEngineFrames / kRate);
    const double deviceDelay = static_cast<double>(output.periodFrames()) / kRate;
    auto next = Clock::now();
    const auto write = [&](const std::vector<uint8_t>& block) {
        engine.write(block);
        next = std::max(next + blockTime, Clock::now());
    };
    const auto paceQuiet = [&](int blocks) {
        for (int i = 0; i < blocks; ++i) {
            write(quiet);
            while (Clock::now() < next) events->waitAndDispatch(std::chrono::milliseconds(1));
        }
    };
    paceQuiet(100);  // the player settles into its steady state
    int16_t marker = 10000;
    for (auto _ : state) {
        paceQuiet(30);  // the last marker has long gone by
        output.marker = ++marker;
        output.seen = false;
        const auto sent = Clock::now();
        write(engineBlock(marker));
        while (!output.seen) {
            if (Clock::now() >= next) write(quiet);
            events->waitAndDispatch(std::chrono::milliseconds(1));
        }
        const std::chrono::duration<double> taken = output.heard - sent;
        state.SetIterationTime(taken.count() + deviceDelay);
    }
    player.PauseDatFile();
    audio::setDefaultDevice(nullptr);
}
BENCHMARK(BM_FrameWrittenToDevice)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

#ifdef SONBRA_PROGRAM
using shared::testing::cpuSeconds;
using shared::testing::residentKb;

// The program itself for SONBRA_BENCH_SECONDS (30 by default), its sound going to SDL's disk
// driver into /dev/null at real-time pace, Qt off screen. Counters: the share of one core it
// took after its start-up, and its resident memory a few seconds in and at the end.
void BM_SonbraProgramRun(benchmark::State& state) {
    const char* seconds = std::getenv("SONBRA_BENCH_SECONDS");
    const int duration = seconds ? std::atoi(seconds) : 30;
    for (auto _ : state) {
        shared::testing::ProgramRun run;
        run.setEnv("QT_QPA_PLATFORM", "offscreen");
        run.setEnv("SDL_AUDIODRIVER", "disk");
        run.setEnv("SDL_DISKAUDIOFILE", "/dev/null");
        run.setEnv("VELMORA_SHOW", "hidden");
        run.set(shared::entry::Mode, "ON");
        run.set(shared::entry::Fs, std::to_string(kRate));
        shared::WorkFileWriter engine;
        engine.open(run.path("FOut.dat"), shared::WorkFileWriter::Mode::Recreate);
        if (!run.start(SONBRA_PROGRAM)) {
            state.SkipWithError("cannot start Sonbra");
            return;
        }
        const auto block = engineBlock(1000);
        const auto blockTime = std::chrono::microseconds(1000000LL * kEngineFrames / kRate);
        const auto start = Clock::now();
        auto next = start;
        double cpuAtStart = 0;
        long rssEarly = 0;
        bool measuring = false;
        while (Clock::now() - start < std::chrono::seconds(duration + 3)) {
            engine.write(block);
            next += blockTime;
            std::this_thread::sleep_until(next);
            if (!measuring && Clock::now() - start >= std::chrono::seconds(3)) {
                measuring = true;
                cpuAtStart = cpuSeconds(run.pid());
                rssEarly = residentKb(run.pid());
            }
        }
        const double cpu = cpuSeconds(run.pid()) - cpuAtStart;
        const long rssEnd = residentKb(run.pid());
        run.stopAndWait(std::chrono::seconds(2));
        state.SetIterationTime(duration);
        state.counters["core_percent"] = 100.0 * cpu / duration;
        state.counters["rss_early_kb"] = static_cast<double>(rssEarly);
        state.counters["rss_end_kb"] = static_cast<double>(rssEnd);
    }
}
BENCHMARK(BM_SonbraProgramRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
#endif

}  // namespace

BENCHMARK_MAIN();
