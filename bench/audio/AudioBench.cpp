// The sound layer's costs: mixing into a 44.1 kHz device, and the delay from a write into a
// playing buffer until the sound leaves the device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/audio/Device.h"
#include "platform/audio/SdlEndpoint.h"
#include "platform/audio/SoundBuffer.h"

using namespace platform::audio;

namespace {

constexpr uint32_t kRate = 44100;

std::shared_ptr<SoundBuffer> noiseBuffer(Device& device, uint32_t rate, uint32_t frames) {
    const uint32_t flags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPOSITIONNOTIFY;
    auto buffer = device.createSoundBuffer({flags, frames * 4, pcm16Format(2, rate)});
    std::vector<uint8_t> bytes(frames * 4);
    uint32_t seed = 12345;
    for (auto& b : bytes) {
        seed = seed * 1664525 + 1013904223;
        b = static_cast<uint8_t>(seed >> 24);
    }
    buffer->write(0, bytes);
    return buffer;
}

// Four looping stereo buffers at their own rates, pans and volumes, with block notifications,
// mixed one device period at a time. "core_percent" is the share of one core that mixing in
// real time takes.
void BM_MixFourStereoBuffers(benchmark::State& state) {
    auto out = std::make_unique<ManualOutput>(kRate, kDefaultPeriodFrames);
    ManualOutput& output = *out;
    auto device = Device::create(std::move(out));
    auto events = std::make_shared<EventQueue>();
    const int32_t block = events->createEvent([](int32_t) {});
    const struct {
        uint32_t rate;
        int32_t frequency;
        int32_t pan;
        int32_t volume;
    } voices[] = {{44100, 44100, 0, 0}, {22050, 22050, -3000, -600}, {48000, 52000, 2500, -1200}, {32000, 24000, -10000, -300}};
    std::vector<std::shared_ptr<SoundBuffer>> buffers;
    for (const auto& v : voices) {
        auto buffer = noiseBuffer(*device, v.rate, 16 * 3969);
        std::vector<NotifyPosition> marks;
        for (uint32_t i = 0; i < 16; ++i) {
            marks.push_back({(i + 1) * 3969 * 4 - 1, block});
        }
        buffer->setNotificationPositions(events, marks);
        buffer->setFrequency(v.frequency);
        buffer->setPan(v.pan);
        buffer->setVolume(v.volume);
        buffer->play(DSBPLAY_LOOPING);
        buffers.push_back(buffer);
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        output.advance(kDefaultPeriodFrames);
        benchmark::DoNotOptimize(output.output().data());
        output.clearOutput();
        events->dispatch();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double audioSeconds = static_cast<double>(state.iterations()) * kDefaultPeriodFrames / kRate;
    state.counters["core_percent"] = 100.0 * spent.count() / audioSeconds;
}
BENCHMARK(BM_MixFourStereoBuffers);

// A marker written at the write cursor of a playing streaming buffer, timed until the mixer has
// taken it, plus the device period it then waits in the device before it sounds. Runs on SDL's
// default driver (dummy unless SDL_AUDIODRIVER names another).
void BM_WriteToOutputLatency(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = Device::create(std::make_unique<SdlOutput>());
    constexpr uint32_t size = 16 * 15876;  // the streaming player's buffer at 44100 Hz
    auto buffer = device->createSoundBuffer({DSBCAPS_GETCURRENTPOSITION2, size, pcm16Format(2, kRate)});
    try {
        buffer->play(DSBPLAY_LOOPING);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double deviceDelay = static_cast<double>(kDefaultPeriodFrames) / kRate;
    const std::vector<uint8_t> marker(4, 0x7F);
    auto ahead = [](uint32_t from, uint32_t to) { return (to + size - from) % size; };
    for (auto _ : state) {
        const Cursors at = buffer->currentPosition();
        const auto start = std::chrono::steady_clock::now();
        buffer->write(at.write, marker);
        const uint32_t distance = ahead(at.play, at.write);
        while (ahead(at.play, buffer->currentPosition().play) <= distance) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(taken.count() + deviceDelay);
    }
}
BENCHMARK(BM_WriteToOutputLatency)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
