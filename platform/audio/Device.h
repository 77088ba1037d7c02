#pragma once
// The output device: a software mixer that plays secondary buffers, each at its own rate, pan
// and volume, into one 16-bit stereo endpoint. The endpoint opens lazily, when something first
// plays or the primary buffer is asked for, so a program without a sound device starts and runs
// until that moment, which fails with DSERR_NODRIVER.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Endpoint.h"

namespace platform::audio {

class SoundBuffer;

struct BufferDesc {
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
    WaveFormat format;
};

// The device's own buffer. The mixer always writes the endpoint's format, so the primary format
// is only kept for the program to read back.
class PrimaryBuffer {
public:
    explicit PrimaryBuffer(uint32_t flags) : flags_(flags) {}
    uint32_t flags() const { return flags_; }
    // Throws DSERR_BADFORMAT for a format the mixer could not play.
    void setFormat(const WaveFormat& format);
    const WaveFormat& format() const { return format_; }

private:
    uint32_t flags_;
    WaveFormat format_ = pcm16Format(2, 44100);
};

class Device : public std::enable_shared_from_this<Device> {
public:
    static std::shared_ptr<Device> create(std::unique_ptr<OutputEndpoint> endpoint);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Opens the endpoint and hands out the primary buffer. Mixing is in software, so a request
    // for a hardware buffer fails with DSERR_UNSUPPORTED.
    std::shared_ptr<PrimaryBuffer> createPrimaryBuffer(uint32_t flags);

    // A silent buffer of `desc.bufferBytes` bytes (a whole number of frames).
    std::shared_ptr<SoundBuffer> createSoundBuffer(const BufferDesc& desc);
    // A buffer holding the data of a PCM WAV file; fills `desc.bufferBytes` and `desc.format`.
    std::shared_ptr<SoundBuffer> createSoundBufferFromFile(const std::string& path, BufferDesc& desc);

    uint32_t rate() const { return endpoint_->rate(); }

    // Records the buffer calls made from now on ("Play 1", "SetPan -300", ...), for tests of the
    // classes built on the device.
    void enableCallLog();
    std::vector<std::string> callLog() const;

private:
    friend class SoundBuffer;
    explicit Device(std::unique_ptr<OutputEndpoint> endpoint);

    void ensureOpen();
    void render(int16_t* frames, uint32_t count);
    void note(std::string call);

    std::unique_ptr<OutputEndpoint> endpoint_;
    std::mutex openMutex_;
    bool open_ = false;

    std::mutex mixMutex_;  // guards every buffer's mixing state, playing_ and lastMix_
    std::vector<SoundBuffer*> playing_;
    std::vector<float> mix_;
    OutputEndpoint::TimePoint lastMix_;  // when the endpoint last asked for frames

    mutable std::mutex logMutex_;
    bool logging_ = false;
    std::vector<std::string> log_;
};

// The default output device, shared by everything in the process while anyone holds it: the
// one installed by setDefaultDevice, else one on SDL's default output.
std::shared_ptr<Device> defaultDevice();
// Installs `device` as the default (tests install a manual one); nullptr goes back to SDL.
void setDefaultDevice(std::shared_ptr<Device> device);

}  // namespace platform::audio
