#pragma once
// The ends of the sound model: where the mixed output goes and where captured input comes from.
// SDL devices in the programs (SdlEndpoint.h); manual ends that tests drive frame by frame.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/audio/AudioFormat.h"

namespace platform::audio {

class OutputEndpoint {
public:
    // Fills `frames` interleaved 16-bit stereo frames.
    using Render = std::function<void(int16_t* frames, uint32_t count)>;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~OutputEndpoint() = default;
    // Starts pulling frames from `render`. Throws runtime::Error (DSERR_NODRIVER, ...) on failure.
    virtual void open(Render render) = 0;
    virtual void close() = 0;
    virtual uint32_t rate() const = 0;
    // Frames mixed in one go: what lies between the play and the write cursor.
    virtual uint32_t periodFrames() const = 0;
    // The clock by which the endpoint asks for its frames: a change made between two mixes lands
    // in the later one at the frame its time gives.
    virtual TimePoint now() const { return std::chrono::steady_clock::now(); }
};

class InputEndpoint {
public:
    using Deliver = std::function<void(const uint8_t* bytes, size_t count)>;

    virtual ~InputEndpoint() = default;
    // Starts delivering captured bytes in `format`. Throws runtime::Error on failure.
    virtual void open(const WaveFormat& format, Deliver deliver) = 0;
    virtual void close() = 0;
};

// An output that mixes only when a test advances it, and keeps what it mixed. Its clock stands
// still until the test moves it.
class ManualOutput : public OutputEndpoint {
public:
    explicit ManualOutput(uint32_t rate = 44100, uint32_t periodFrames = 441);

    // Makes open() fail with `number` (0: succeed), as on a machine without a sound device.
    void failOpenWith(int32_t number) { failWith_ = number; }
    bool isOpen() const { return static_cast<bool>(render_); }

    // Mixes `frames` frames (silence while closed) and appends them to output().
    void advance(uint32_t frames);
    const std::vector<int16_t>& output() const { return output_; }
    void clearOutput() { output_.clear(); }
    void elapse(std::chrono::nanoseconds span) { now_ += span; }
    // Each read of the clock moves it on by `cost`: time passes between the calls a thread makes
    // one after the other, as on a busy machine.
    void setReadCost(std::chrono::nanoseconds cost) { readCost_ = cost; }

    void open(Render render) override;
    void close() override { render_ = nullptr; }
    uint32_t rate() const override { return rate_; }
    uint32_t periodFrames() const override { return period_; }
    TimePoint now() const override { return now_ += readCost_; }

private:
    uint32_t rate_;
    uint32_t period_;
    mutable TimePoint now_{};
    std::chrono::nanoseconds readCost_{0};
    int32_t failWith_ = 0;
    Render render_;
    std::vector<int16_t> output_;
};

// An input whose captured bytes a test feeds.
class ManualInput : public InputEndpoint {
public:
    void failOpenWith(int32_t number) { failWith_ = number; }
    bool isOpen() const { return static_cast<bool>(deliver_); }
    const std::optional<WaveFormat>& format() const { return format_; }

    // Delivers `bytes` as if captured now; dropped while closed.
    void feed(const std::vector<uint8_t>& bytes);

    void open(const WaveFormat& format, Deliver deliver) override;
    void close() override;

private:
    int32_t failWith_ = 0;
    std::optional<WaveFormat> format_;
    Deliver deliver_;
};

}  // namespace platform::audio
