// The whole chain at work, started by the run control from the program folder: the time from
// Start to the first sound, the CPU and the wake-ups that all programs of a run take together at
// 44.1 kHz stereo and the share of that CPU that waking takes, and the delay from a slider move
// to the changed sound at the device, with the check that the sound has no gap, also while every
// core is busy. Sound goes to SDL's disk driver, windows off screen. CHAIN_BENCH_PROGRAMS names
// another program folder (compare_builds.sh sets builds side by side with it);
// CHAIN_BENCH_SECONDS the length of the CPU run (20 s by default).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "durvik/tests/TestSignal.h"
#include "platform/clock/Clock.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "shared/testing/ProcessUsage.h"
#include "velmora/app/RunControl.h"
#include "velmora/app/SystemRunPorts.h"
#include "velmora/app/WaveInput.h"
#include "velmora/app/tests/FakeRunWindow.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;
constexpr int kEngineBlock = 440;  // output frames of one engine block at unit factors

fs::path programFolder() {
    const char* other = std::getenv("CHAIN_BENCH_PROGRAMS");
    return other && *other ? fs::absolute(other) : fs::path(PROGRAM_FOLDER);
}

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
            const fs::path built = programFolder() / name;
            fs::create_symlink(fs::exists(built) ? built : fs::path("/bin/true"), programs.root() / name);
        }
    }
};

Folders& folders() {
    static Folders f;
    return f;
}

bool playerBuilt() { return fs::exists(programFolder() / "Sonbra"); }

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

std::string outPath() { return shared::workFile(shared::kFOut); }
std::string soundPath() { return shared::workFile("sound.raw"); }

int64_t framesIn(const std::string& path) {
    std::error_code ec;
    const auto n = fs::file_size(path, ec);
    return ec ? 0 : static_cast<int64_t>(n / kFrameBytes);
}

std::vector<uint32_t> readFrames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint32_t> frames(static_cast<size_t>(framesIn(path)));
    in.read(reinterpret_cast<char*>(frames.data()), std::streamsize(frames.size() * kFrameBytes));
    frames.resize(static_cast<size_t>(in.gcount() / kFrameBytes));
    return frames;
}

std::optional<int64_t> firstSound(const std::vector<uint32_t>& frames) {
    const auto it = std::find_if(frames.begin(), frames.end(), [](uint32_t f) { return f != 0; });
    if (it == frames.end()) return std::nullopt;
    return it - frames.begin();
}

std::vector<uint32_t> asFrames(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> frames(bytes.size() / kFrameBytes);
    std::memcpy(frames.data(), bytes.data(), frames.size() * kFrameBytes);
    return frames;
}

// Where the engine's frame 0 lies in what the device has taken: the player copies the samples
// unchanged, so the first sound of both marks the same frame.
std::optional<int64_t> playedOffset(const std::vector<uint32_t>& heard) {
    const auto first = firstSound(heard);
    const auto written = firstSound(readFrames(outPath()));
    if (!first || !written) return std::nullopt;
    return *first - *written;
}

// The stretches where what the device took differs from the engine's output: a gap or a glitch
// shifts or spoils all that follows it. Compared as far as both go.
struct SoundCheck {
    int64_t comparedFrames = 0;
    int64_t differingRuns = 0;
};

SoundCheck compareSound(const std::vector<uint32_t>& heard, int64_t offset) {
    const auto written = readFrames(outPath());
    SoundCheck check;
    bool differing = false;
    for (int64_t i = std::max<int64_t>(offset, 0); i < int64_t(heard.size()) && i - offset < int64_t(written.size()); ++i) {
        const bool same = heard[size_t(i)] == written[size_t(i - offset)];
        if (!same && !differing) ++check.differingRuns;
        differing = !same;
        ++check.comparedFrames;
    }
    return check;
}

// A sound device that takes its frames in real time, as hardware does: SDL's disk driver,
// without a pace of its own, writes into a pipe of one page that this reads at 44.1 kHz on the
// monotonic clock. (The disk driver's own pace runs a few percent fast or slow: over a long run
// that alone would make a gap, or a growing delay, that no program of the chain made.) What lies
// between the mixer and the pipe's reader, one period and two pages, is at most 58 ms: about
// what a real device holds.
class RealTimeDevice {
public:
    explicit RealTimeDevice(std::string path) : path_(std::move(path)) {
        ::mkfifo(path_.c_str(), 0600);
        fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ::fcntl(fd_, F_SETPIPE_SZ, 4096);
        ::setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
        thread_ = std::thread([this] { take(); });
    }
    ~RealTimeDevice() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
        ::unlink(path_.c_str());
        ::setenv("SDL_DISKAUDIOFILE", soundPath().c_str(), 1);
        ::unsetenv("SDL_DISKAUDIODELAY");
    }

    // The frames taken so far.
    int64_t frames() const { return taken_.load() / kFrameBytes; }
    std::vector<uint32_t> sound() const {
        std::lock_guard lock(mutex_);
        return asFrames(bytes_);
    }

private:
    void take() {
        std::optional<Clock::time_point> start;
        std::vector<uint8_t> chunk(1 << 16);
        while (!stop_) {
            std::this_thread::sleep_for(2ms);
            const int64_t due = start ? int64_t(std::chrono::duration<double>(Clock::now() - *start).count() * kRate) *
                                                kFrameBytes - taken_.load()
                                      : int64_t(chunk.size());
            if (due <= 0 || fd_ < 0) continue;
            const ssize_t got = ::read(fd_, chunk.data(), std::min<size_t>(size_t(due), chunk.size()));
            if (got <= 0) continue;
            if (!start) start = Clock::now();
            std::lock_guard lock(mutex_);
            bytes_.insert(bytes_.end(), chunk.begin(), chunk.begin() + got);
            taken_ = int64_t(bytes_.size());
        }
    }

    std::string path_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> taken_{0};
    mutable std::mutex mutex_;
    std::vector<uint8_t> bytes_;
    std::thread thread_;
};

struct Run {
    velmora::RunState state;
    velmora::FakeRunWindow window;
    velmora::SystemRunPorts system{folders().programs.root().string()};
    velmora::RunControl control{state, window, system};

    Run() {
        for (const std::string& path : {outPath(), soundPath()}) fs::remove(path);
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

std::string programName(pid_t pid) {
    std::error_code ec;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename().string();
}

// Every core kept busy by a spinning thread while it lives.
class BusyCores {
public:
    BusyCores() {
        for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i)
            threads_.emplace_back([this] {
                volatile uint64_t n = 0;
                while (!stop_.load(std::memory_order_relaxed)) n = n + 1;
            });
    }
    ~BusyCores() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// From the press of Start to the first sound at the device (to the first output block when no
// player is built in this tree).
void BM_StartToFirstSound(benchmark::State& state) {
    prepareInput(4);
    const bool player = playerBuilt();
    for (auto _ : state) {
        Run run;
        const auto t0 = Clock::now();
        run.start();
        const bool got = platform::waitFor(
            [&] { return player ? firstSound(readFrames(soundPath())).has_value() : framesIn(outPath()) > 0; }, 10s,
            platform::Millis(2));
        if (!got) {
            state.SkipWithError("no sound within 10 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["through_player"] = player ? 1 : 0;
}
BENCHMARK(BM_StartToFirstSound)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The CPU this thread has used, in microseconds.
double threadCpuMicros() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// A quiet run: the CPU of each program of the run and of all together, in percent of one core
// (CPU time over wall time), and how often their threads wake a second, measured after the run
// has settled. The benchmark only sleeps meanwhile, 10 ms at a time, and so measures what one
// sleep and wake-up costs a thread in CPU, counted as the programs' CPU is, at the same time and
// on the same cores; at that cost each, the programs' wake-ups take `waking_percent` of their
// CPU. Also how far the engine's output runs ahead of real time.
void BM_RunAt44k(benchmark::State& state) {
    const char* seconds = std::getenv("CHAIN_BENCH_SECONDS");
    const auto measured = std::chrono::seconds(seconds ? std::max(1, std::atoi(seconds)) : 20);
    prepareInput(static_cast<int>(measured.count()) + 8);
    for (auto _ : state) {
        Run run;
        run.start();
        platform::waitFor([&] { return framesIn(outPath()) > 0; }, 10s, platform::Millis(1));
        const auto first = Clock::now();
        std::this_thread::sleep_for(3s);  // every program has started and settled
        const auto pids = run.system.runningCompanions();
        std::vector<double> cpu0;
        std::vector<int64_t> wakeups0;
        for (pid_t p : pids) {
            cpu0.push_back(shared::testing::cpuSeconds(p));
            wakeups0.push_back(shared::testing::wakeups(p));
        }
        const auto t0 = Clock::now();
        const double sleepCpu0 = threadCpuMicros();
        int64_t sleeps = 0;
        for (; Clock::now() - t0 < measured; ++sleeps) std::this_thread::sleep_for(10ms);
        const double microsPerSleep = (threadCpuMicros() - sleepCpu0) / double(sleeps);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        double cpu = 0, woken = 0;
        for (size_t i = 0; i < pids.size(); ++i) {
            const double used = shared::testing::cpuSeconds(pids[i]) - cpu0[i];
            const double wakes = double(shared::testing::wakeups(pids[i]) - wakeups0[i]);
            cpu += used;
            woken += wakes;
            state.counters[programName(pids[i]) + "_core_percent"] = 100 * used / wall;
            state.counters[programName(pids[i]) + "_wakeups_per_s"] = wakes / wall;
        }
        double leadMs = 0;
        for (int i = 0; i < 4; ++i) {
            std::this_thread::sleep_for(50ms);
            const double written = double(framesIn(outPath())) / kRate;
            leadMs += 1000 * (written - std::chrono::duration<double>(Clock::now() - first).count()) / 4;
        }
        state.SetIterationTime(wall);
        state.counters["engine_lead_ms"] = leadMs;
        state.counters["all_programs_core_percent"] = 100 * cpu / wall;
        state.counters["all_programs_wakeups_per_s"] = woken / wall;
        state.counters["programs"] = double(pids.size());
        state.counters["cpu_us_per_sleep"] = microsPerSleep;
        state.counters["waking_percent"] = cpu > 0 ? 100 * woken * microsPerSleep * 1e-6 / cpu : 0;
    }
}
BENCHMARK(BM_RunAt44k)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Slider moves every half second over a run of range(0) seconds, with every core kept busy when
// range(1) is 1. A move writes "QP" as the main window does; the engine's blocks from the end of
// its output at that moment (one block more, for a block in flight) carry the new factor, and
// the move is heard when the device has taken that frame. At the end the device's sound is
// compared with the engine's output frame by frame: any gap or glitch shows as a difference.
void BM_SliderToEar(benchmark::State& state) {
    if (!playerBuilt()) {
        state.SkipWithError("no player in this tree");
        return;
    }
    const auto seconds = std::chrono::seconds(state.range(0));
    prepareInput(static_cast<int>(seconds.count()) + 8);
    for (auto _ : state) {
        std::optional<BusyCores> busy;
        if (state.range(1) != 0) busy.emplace();
        RealTimeDevice device(shared::workFile("sound.fifo"));
        Run run;
        run.start();
        std::optional<int64_t> offset;
        platform::waitFor([&] { return (offset = playedOffset(device.sound())).has_value(); }, 10s, platform::Millis(5));
        if (!offset) {
            state.SkipWithError("no sound within 10 s");
            return;
        }
        std::vector<double> delays;
        const auto start = Clock::now();
        for (int move = 0; Clock::now() - start < seconds; ++move) {
            std::this_thread::sleep_for(500ms);
            const auto moved = Clock::now();
            shared::writeText(shared::entry::QP, move % 2 == 0 ? "1.05946309435929" : "1");
            const int64_t changed = framesIn(outPath()) + kEngineBlock;
            platform::waitFor([&] { return device.frames() - *offset >= changed; }, 5s, platform::Millis(1));
            delays.push_back(std::chrono::duration<double>(Clock::now() - moved).count());
        }
        const SoundCheck check = compareSound(device.sound(), *offset);
        std::sort(delays.begin(), delays.end());
        double sum = 0;
        for (double d : delays) sum += d;
        state.SetIterationTime(sum / double(delays.size()));
        state.counters["moves"] = double(delays.size());
        state.counters["median_ms"] = 1000 * delays[delays.size() / 2];
        state.counters["max_ms"] = 1000 * delays.back();
        state.counters["compared_s"] = double(check.comparedFrames) / kRate;
        state.counters["gaps"] = double(check.differingRuns);
        if (check.differingRuns != 0) state.SkipWithError("the sound at the device has a gap or a glitch");
    }
}
BENCHMARK(BM_SliderToEar)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"seconds", "busy"})
    ->Args({20, 0})
    ->Args({60, 1});

}  // namespace

BENCHMARK_MAIN();
