/*
 * Endpoints that hand SDL's audio callback on to a stored function. open() first closes a device
 * still held, then stores the function before the new device starts; close() waits for a running
 * callback, so the destructors call it too.
 */
#pragma once
// The default output and input devices through SDL (any SDL driver, also `dummy` and `disk`).
#include <cstdint>

#include "platform/audio/Endpoint.h"

namespace platform::audio {

inline constexpr uint32_t kDefaultRate = 44100;
inline constexpr uint32_t kDefaultPeriodFrames = 512;  // 11.6 ms at 44100 Hz

class SdlOutput : public OutputEndpoint {
public:
    explicit SdlOutput(uint32_t rate = kDefaultRate, uint32_t periodFrames = kDefaultPeriodFrames);
    ~SdlOutput() override;

    void open(Render render) override;
    void close() override;
    uint32_t rate() const override { return rate_; }
    uint32_t periodFrames() const override { return period_; }

private:
    // `self` is the endpoint given to SDL as user data, so it must keep its address while open.
    static void callback(void* self, uint8_t* stream, int length);

    uint32_t rate_;
    uint32_t period_;
    // 0 means closed, which makes a repeated close() harmless.
    uint32_t device_ = 0;
    Render render_;
};

class SdlInput : public InputEndpoint {
public:
    ~SdlInput() override;

    void open(const WaveFormat& format, Deliver deliver) override;
    void close() override;

private:
    static void callback(void* self, uint8_t* stream, int length);

    uint32_t device_ = 0;
    Deliver deliver_;
};

}  // namespace platform::audio
