#pragma once
// Sound capture: a capture buffer that the input fills from byte 0, once or looping around its
// end, signalling notification events as the capture passes their offsets and when it stops.
// The input opens lazily, at the first start, in the buffer's format.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Endpoint.h"
#include "platform/audio/NotifyMarks.h"

namespace platform::audio {

class CaptureBuffer;

struct CaptureBufferDesc {
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
    WaveFormat format;
};

struct CaptureCursors {
    uint32_t capture = 0;  // where the next captured byte goes
    uint32_t read = 0;     // everything before it may be read
};

class CaptureDevice : public std::enable_shared_from_this<CaptureDevice> {
public:
    static std::shared_ptr<CaptureDevice> create(std::unique_ptr<InputEndpoint> endpoint);
    ~CaptureDevice();
    CaptureDevice(const CaptureDevice&) = delete;
    CaptureDevice& operator=(const CaptureDevice&) = delete;

    // A buffer of `desc.bufferBytes` bytes (a whole number of frames), filled with silence.
    std::shared_ptr<CaptureBuffer> createCaptureBuffer(const CaptureBufferDesc& desc);

private:
    friend class CaptureBuffer;
    explicit CaptureDevice(std::unique_ptr<InputEndpoint> endpoint);

    void ensureOpen(const WaveFormat& format);
    void deliver(const uint8_t* bytes, size_t count);

    std::unique_ptr<InputEndpoint> endpoint_;
    std::mutex openMutex_;
    std::optional<WaveFormat> openFormat_;

    std::mutex captureMutex_;  // guards the capturing buffer and its state
    CaptureBuffer* capturing_ = nullptr;
};

class CaptureBuffer {
public:
    CaptureBuffer(std::shared_ptr<CaptureDevice> device, WaveFormat format, std::vector<uint8_t> bytes);
    ~CaptureBuffer();
    CaptureBuffer(const CaptureBuffer&) = delete;
    CaptureBuffer& operator=(const CaptureBuffer&) = delete;

    // Starts capturing at the capture cursor (DSCBSTART_LOOPING: around the end for ever).
    // Opens the input: fails with DSERR_NODRIVER when there is none. Another buffer that was
    // capturing stops.
    void start(uint32_t flags);
    void stop();
    uint32_t status() const;
    CaptureCursors currentPosition() const;
    // `count` bytes from `offset` on, continuing at the start past the end.
    std::vector<uint8_t> read(uint32_t offset, uint32_t count) const;
    // Replaces the notifications; only while stopped (DSERR_INVALIDCALL otherwise).
    void setNotificationPositions(std::shared_ptr<EventQueue> queue, std::vector<NotifyPosition> positions);

    const WaveFormat& format() const { return format_; }
    uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }

private:
    friend class CaptureDevice;
    // With the device's capture lock held.
    void take(const uint8_t* bytes, size_t count, Wakeups& wakeups);
    void stopLocked(Wakeups& wakeups);

    std::shared_ptr<CaptureDevice> device_;
    const WaveFormat format_;
    std::vector<uint8_t> bytes_;
    uint32_t position_ = 0;
    bool capturing_ = false;
    bool looping_ = false;
    NotifyMarks marks_;
};

// The default capture device, shared while anyone holds it: the installed one, else SDL's.
std::shared_ptr<CaptureDevice> defaultCaptureDevice();
void setDefaultCaptureDevice(std::shared_ptr<CaptureDevice> device);

}  // namespace platform::audio
