/*
 * Writes WAV files, times a call on a second thread and drives a manual output by its own clock.
 * ManualRig hands the output to the device and keeps a raw pointer to it, through which runClockTo
 * mixes period by period.
 */
#include "platform/audio/tests/AudioTestKit.h"

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

namespace audiotest {

using platform::audio::WaveFormat;

void writeWav(const std::filesystem::path& path, const WaveFormat& f, const std::vector<uint8_t>& data) {
    using namespace wavbytes;
    const Bytes fmt = cat({le16(f.formatTag), le16(f.channels), le32(f.samplesPerSec), le32(f.avgBytesPerSec),
                           le16(f.blockAlign), le16(f.bitsPerSample)});
    const Bytes file = riff(cat({chunk("fmt ", fmt), chunk("data", data)}));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

bool completesOnAnotherThread(std::function<void()> call) {
    // Shared with the thread, so the promise outlives this function when the wait times out.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread([call = std::move(call), done] {
        call();
        done->set_value();
    }).detach();
    return finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}

ManualRig::ManualRig(uint32_t rate, uint32_t period) {
    auto out = std::make_unique<platform::audio::ManualOutput>(rate, period);
    // Taken before the move empties `out`.
    output = out.get();
    device = platform::audio::Device::create(std::move(out));
}

void ManualRig::runClockTo(std::chrono::nanoseconds t, const std::function<void()>& afterEach) {
    const uint32_t period = output->periodFrames();
    const auto clock = [this] { return output->now().time_since_epoch(); };
    for (;;) {
        // Samples are interleaved, hence the half. At 1000 Hz with 100-frame periods and nothing
        // mixed, the next period is due at 100 ms.
        const uint64_t mixed = output->output().size() / 2 + period;
        const auto due = std::chrono::nanoseconds(mixed * 1'000'000'000 / output->rate());
        // A period ending exactly at `t` is still mixed.
        if (due > t) break;
        output->elapse(due - clock());
        output->advance(period);
        if (afterEach) afterEach();
    }
    output->elapse(t - clock());
}

}  // namespace audiotest
