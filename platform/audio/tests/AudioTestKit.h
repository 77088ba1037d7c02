#pragma once
// Helpers for tests of the sound layer and of the classes built on it: a manual device with its
// event queue, sample bytes, and WAV files in a temporary folder.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Device.h"
#include "platform/audio/Endpoint.h"
#include "platform/audio/EventQueue.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"

namespace audiotest {

using wavbytes::pcm16;

// A RIFF/WAVE file: "fmt " then "data".
void writeWav(const std::filesystem::path& path, const platform::audio::WaveFormat& format,
              const std::vector<uint8_t>& data);

// Whether `call` completes on another thread within a few seconds: a wake-up that runs while a
// lock of the sound layer is held makes such a call wait for it. The thread is not joined (it
// may wait for the caller), so `call` must own what it uses.
bool completesOnAnotherThread(std::function<void()> call);

// A folder that is removed with its content at the end of the test.
using TempFolder = testkit::TempDir;

// A device on a manual output (44100 Hz, 441 frames per period) and a queue for its events.
struct ManualRig {
    explicit ManualRig(uint32_t rate = 44100, uint32_t period = 441);
    platform::audio::ManualOutput* output;
    std::shared_ptr<platform::audio::Device> device;
    std::shared_ptr<platform::audio::EventQueue> events = std::make_shared<platform::audio::EventQueue>();

    // Moves the output's clock on to `t` after its start, mixing a period each time the clock
    // reaches the end of one, as a device takes its periods in real time; `afterEach` runs after
    // each period.
    void runClockTo(std::chrono::nanoseconds t, const std::function<void()>& afterEach = {});

    // Left and right sample of output frame `frame`.
    int16_t left(size_t frame) const { return output->output()[2 * frame]; }
    int16_t right(size_t frame) const { return output->output()[2 * frame + 1]; }
};

}  // namespace audiotest
