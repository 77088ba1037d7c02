// The paged playback in real time on SDL's output (the dummy driver unless SDL_AUDIODRIVER says
// otherwise): a 44.1 kHz stereo file with the host's 50 ms pages on its 287 x 45 control.
//   main_core_percent   share of one core that the control's thread takes while it plays
//   process_core_percent the same for the whole process, the sound device's mixing included
//   position_lag_ms_*    how far the position the control shows trails the player's, sampled
//                        by the host every 7 ms from inside the playback's message pump: the
//                        median, the 95th percentile and the worst
//   poll_gap_ms_max      the longest time between two of the control's polls
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "runtime/testing/WavBytes.h"
#include "wavelume/WavelumeCtl.h"

namespace {

using namespace wavelume;

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Site : wavelume::Site {
    void propertyChanged(std::string_view key) override {
        if (key == "Position" && onPosition) onPosition();
    }
    runtime::MsgAnswer showMessage(const runtime::Message&) override { return runtime::MsgAnswer::Ok; }
    std::function<void()> onPosition;
};

std::string writeFile(double lengthSeconds) {
    const auto frames = static_cast<uint32_t>(44100 * lengthSeconds);
    std::vector<int16_t> samples(2 * size_t{frames});
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
    using namespace wavbytes;
    const Bytes file = riff(cat({pcmFmt(2, 44100, 16), chunk("data", pcm16(samples))}));
    const auto path = std::filesystem::temp_directory_path() / "wavelume_bench.wav";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return path.string();
}

void BM_PlayLine44100Stereo50msPages(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "wavelume_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    const std::string path = writeFile(5.0);

    for (auto _ : state) {
        Site site;
        QWidget parent;
        WavelumeCtl ctl(&site, &parent);
        ctl.InitProperties();
        ctl.widget()->setGeometry(0, 0, 287, 45);
        parent.resize(287, 45);
        parent.show();

        std::vector<double> lags;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (!ctl.player()) return;
            lags.push_back((ctl.player()->WavePosition() - ctl.props().position) / (44100.0 * 4) * 1000);
        });
        sampler.start(7);

        double lastNotice = -1, gapMax = 0;
        site.onPosition = [&] {
            const double now = seconds(CLOCK_MONOTONIC);
            if (lastNotice >= 0) gapMax = std::max(gapMax, now - lastNotice);
            lastNotice = now;
        };

        const double wall0 = seconds(CLOCK_MONOTONIC), main0 = seconds(CLOCK_THREAD_CPUTIME_ID),
                     proc0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
        int16_t desim = 1;
        ctl.PlayLine(path, 0, 50, desim);
        const double wall = seconds(CLOCK_MONOTONIC) - wall0;
        state.counters["main_core_percent"] = 100 * (seconds(CLOCK_THREAD_CPUTIME_ID) - main0) / wall;
        state.counters["process_core_percent"] = 100 * (seconds(CLOCK_PROCESS_CPUTIME_ID) - proc0) / wall;
        if (!lags.empty()) {
            std::sort(lags.begin(), lags.end());
            state.counters["position_lag_ms_median"] = lags[lags.size() / 2];
            state.counters["position_lag_ms_p95"] = lags[lags.size() * 95 / 100];
            state.counters["position_lag_ms_max"] = lags.back();
        }
        state.counters["seconds"] = wall;
        state.counters["poll_gap_ms_max"] = gapMax * 1000;
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlayLine44100Stereo50msPages)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
