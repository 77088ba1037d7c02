/*
 * Creates sound buffers and mixes the playing ones into the frames an output endpoint asks for.
 * Once ensureOpen() has given the endpoint its callback, each request enters render(), which lets
 * the buffers in playing_ mix into mix_, drops those that report they are done and converts the
 * sum to 16 bits. Opening, mixing and the call log have separate mutexes; ensureOpen() takes
 * mixMutex_ inside openMutex_, so taking them in the reverse order could deadlock.
 */
#include "platform/audio/Device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/DefaultInstance.h"
#include "platform/audio/SdlEndpoint.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/audio/WaveFileLoader.h"

namespace platform::audio {

namespace {

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

void checkSecondaryFlags(uint32_t flags) {
    if (flags & DSBCAPS_PRIMARYBUFFER) {
        raiseAudioError(DSERR_INVALIDPARAM, "A secondary buffer cannot be the primary buffer");
    }
}

}  // namespace

void PrimaryBuffer::setFormat(const WaveFormat& format) {
    checkPcmFormat(format);
    format_ = format;
}

std::shared_ptr<Device> Device::create(std::unique_ptr<OutputEndpoint> endpoint) {
    return std::shared_ptr<Device>(new Device(std::move(endpoint)));
}

Device::Device(std::unique_ptr<OutputEndpoint> endpoint) : endpoint_(std::move(endpoint)) {}

Device::~Device() { endpoint_->close(); }

void Device::ensureOpen() {
    std::lock_guard lock(openMutex_);
    if (!open_) {
        {
            // The first mix span has to start at the opening, not at the clock's epoch. The lock
            // ends before open() because render() takes the same non-recursive mutex.
            std::lock_guard mixLock(mixMutex_);
            lastMix_ = endpoint_->now();
        }
        endpoint_->open([this](int16_t* frames, uint32_t count) { render(frames, count); });
        // Reached only when open() did not throw, so a failed opening is tried again by the next
        // call.
        open_ = true;
    }
}

std::shared_ptr<PrimaryBuffer> Device::createPrimaryBuffer(uint32_t flags) {
    note("CreatePrimaryBuffer " + hex(flags));
    if (!(flags & DSBCAPS_PRIMARYBUFFER)) {
        raiseAudioError(DSERR_INVALIDPARAM, "Not a primary buffer request");
    }
    // Opening comes before the hardware check, so if it fails, a hardware request reports that
    // failure instead of DSERR_UNSUPPORTED.
    ensureOpen();
    if (flags & DSBCAPS_LOCHARDWARE) {
        raiseAudioError(DSERR_UNSUPPORTED, "The mixer has no hardware buffers");
    }
    return std::make_shared<PrimaryBuffer>(flags);
}

std::shared_ptr<SoundBuffer> Device::createSoundBuffer(const BufferDesc& desc) {
    note("CreateSoundBuffer " + hex(desc.flags) + " " + std::to_string(desc.bufferBytes));
    checkSecondaryFlags(desc.flags);
    checkPcmFormat(desc.format);
    return std::make_shared<SoundBuffer>(shared_from_this(), desc.flags, desc.format,
                                         silentBuffer(desc.format, desc.bufferBytes));
}

std::shared_ptr<SoundBuffer> Device::createSoundBufferFromFile(const std::string& path, BufferDesc& desc) {
    note("CreateSoundBufferFromFile " + hex(desc.flags) + " " + path);
    checkSecondaryFlags(desc.flags);
    WaveData data = loadWaveFile(path);
    // The size has to be read before the bytes are moved into the buffer below. If loading throws,
    // desc is left as it was.
    desc.bufferBytes = static_cast<uint32_t>(data.bytes.size());
    desc.format = data.format;
    return std::make_shared<SoundBuffer>(shared_from_this(), desc.flags, data.format, std::move(data.bytes));
}

void Device::render(int16_t* frames, uint32_t count) {
    // Outlives the lock below, so queues are woken after mixMutex_ is released.
    Wakeups wakeups;
    std::lock_guard lock(mixMutex_);
    const MixSpan span{lastMix_, endpoint_->now(), count};
    lastMix_ = span.to;
    mix_.assign(2 * static_cast<size_t>(count), 0.0f);
    for (size_t i = 0; i < playing_.size();) {
        if (playing_[i]->mixInto(mix_.data(), span, wakeups)) {
            ++i;
        } else {
            // The index stays put after an erase: if B of A, B, C is done, C moves to index 1 and
            // is mixed next, not skipped.
            playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < mix_.size(); ++i) {
        // Limiting comes after summing, so two samples of 20000 give 32767 and do not overflow the
        // 16-bit range.
        frames[i] = static_cast<int16_t>(std::lrint(std::clamp(mix_[i], -32768.0f, 32767.0f)));
    }
}

void Device::enableCallLog() {
    std::lock_guard lock(logMutex_);
    logging_ = true;
}

std::vector<std::string> Device::callLog() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

void Device::note(std::string call) {
    std::lock_guard lock(logMutex_);
    if (logging_) {
        log_.push_back(std::move(call));
    }
}

namespace {
DefaultInstance<Device>& defaults() {
    static DefaultInstance<Device> instance([] { return Device::create(std::make_unique<SdlOutput>()); });
    return instance;
}
}  // namespace

std::shared_ptr<Device> defaultDevice() { return defaults().get(); }

void setDefaultDevice(std::shared_ptr<Device> device) { defaults().install(std::move(device)); }

}  // namespace platform::audio
