/*
 * Feeds the bytes of one input endpoint into at most one capture buffer at a time. A start opens
 * the input in the buffer's format and registers the buffer with its device; deliver() then hands
 * each block to take(), which copies it, moves the cursor and signals the marks passed. That state
 * is guarded by the device's captureMutex_, while openMutex_ covers opening. Buffers own their
 * device, which keeps only a raw pointer back.
 */
#include "platform/audio/Capture.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/DefaultInstance.h"
#include "platform/audio/SdlEndpoint.h"

namespace platform::audio {

std::shared_ptr<CaptureDevice> CaptureDevice::create(std::unique_ptr<InputEndpoint> endpoint) {
    return std::shared_ptr<CaptureDevice>(new CaptureDevice(std::move(endpoint)));
}

CaptureDevice::CaptureDevice(std::unique_ptr<InputEndpoint> endpoint) : endpoint_(std::move(endpoint)) {}

CaptureDevice::~CaptureDevice() { endpoint_->close(); }

std::shared_ptr<CaptureBuffer> CaptureDevice::createCaptureBuffer(const CaptureBufferDesc& desc) {
    checkPcmFormat(desc.format);
    return std::make_shared<CaptureBuffer>(shared_from_this(), desc.format, silentBuffer(desc.format, desc.bufferBytes));
}

void CaptureDevice::ensureOpen(const WaveFormat& format) {
    std::lock_guard lock(openMutex_);
    // An empty openFormat_ differs from every format, so the first start opens the input. It is
    // reset before open(), so that after a throw the next start tries again.
    if (openFormat_ != format) {
        endpoint_->close();
        openFormat_.reset();
        endpoint_->open(format, [this](const uint8_t* bytes, size_t count) { deliver(bytes, count); });
        openFormat_ = format;
    }
}

void CaptureDevice::deliver(const uint8_t* bytes, size_t count) {
    // Declared before the lock and so destroyed after it: the queues are woken once captureMutex_
    // is free.
    Wakeups wakeups;
    std::lock_guard lock(captureMutex_);
    if (capturing_ != nullptr) {
        capturing_->take(bytes, count, wakeups);
    }
}

CaptureBuffer::CaptureBuffer(std::shared_ptr<CaptureDevice> device, WaveFormat format, std::vector<uint8_t> bytes)
    : device_(std::move(device)), format_(format), bytes_(std::move(bytes)) {}

CaptureBuffer::~CaptureBuffer() {
    // The device's raw pointer has to be cleared before the buffer goes, or the next delivery
    // would write into freed memory. No stop event is signalled here.
    std::lock_guard lock(device_->captureMutex_);
    if (device_->capturing_ == this) {
        device_->capturing_ = nullptr;
    }
}

void CaptureBuffer::start(uint32_t flags) {
    device_->ensureOpen(format_);
    Wakeups wakeups;
    std::lock_guard lock(device_->captureMutex_);
    // The other buffer stops first, because stopLocked() clears the device's pointer that is set
    // to this buffer below.
    if (device_->capturing_ != nullptr && device_->capturing_ != this) {
        device_->capturing_->stopLocked(wakeups);
    }
    looping_ = (flags & DSCBSTART_LOOPING) != 0;
    capturing_ = true;
    device_->capturing_ = this;
}

void CaptureBuffer::stop() {
    Wakeups wakeups;
    std::lock_guard lock(device_->captureMutex_);
    stopLocked(wakeups);
}

void CaptureBuffer::stopLocked(Wakeups& wakeups) {
    if (capturing_) {
        capturing_ = false;
        device_->capturing_ = nullptr;
        marks_.signalStop(wakeups);
    }
}

uint32_t CaptureBuffer::status() const {
    std::lock_guard lock(device_->captureMutex_);
    return capturing_ ? DSCBSTATUS_CAPTURING | (looping_ ? DSCBSTATUS_LOOPING : 0) : 0;
}

CaptureCursors CaptureBuffer::currentPosition() const {
    std::lock_guard lock(device_->captureMutex_);
    return {position_, position_};
}

std::vector<uint8_t> CaptureBuffer::read(uint32_t offset, uint32_t count) const {
    if (offset >= size() || count > size()) {
        raiseAudioError(DSERR_INVALIDPARAM, "Read outside the buffer");
    }
    std::vector<uint8_t> out(count);
    std::lock_guard lock(device_->captureMutex_);
    // In a buffer of 8 bytes, offset 6 and count 5 take two bytes from the end and three from the
    // start.
    const size_t first = std::min<size_t>(count, size() - offset);
    std::memcpy(out.data(), bytes_.data() + offset, first);
    std::memcpy(out.data() + first, bytes_.data(), count - first);
    return out;
}

void CaptureBuffer::setNotificationPositions(std::shared_ptr<EventQueue> queue, std::vector<NotifyPosition> positions) {
    std::lock_guard lock(device_->captureMutex_);
    if (capturing_) {
        raiseAudioError(DSERR_INVALIDCALL, "Notifications can only be set while capture is stopped");
    }
    marks_.set(std::move(queue), std::move(positions), size());
}

void CaptureBuffer::take(const uint8_t* bytes, size_t count, Wakeups& wakeups) {
    const uint32_t from = position_;
    uint64_t wraps = 0;
    while (count > 0) {
        // In a looping buffer of 8 bytes at position 6, 12 bytes are copied as 2, 8 and 2, leaving
        // position 2 and wraps 2.
        const size_t n = std::min<size_t>(count, size() - position_);
        std::memcpy(bytes_.data() + position_, bytes, n);
        bytes += n;
        count -= n;
        position_ += static_cast<uint32_t>(n);
        if (position_ == size()) {
            if (!looping_) {
                // A one-shot buffer is full: marks up to the end are signalled before the stop,
                // the rest of the block is dropped, and the next start begins at byte 0.
                marks_.signalPassed(from, size(), wraps, size(), wakeups);
                position_ = 0;
                stopLocked(wakeups);
                return;
            }
            position_ = 0;
            ++wraps;
        }
    }
    marks_.signalPassed(from, position_, wraps, size(), wakeups);
}

namespace {
// The SDL input is made only when get() finds neither an installed device nor a living default.
DefaultInstance<CaptureDevice>& defaults() {
    static DefaultInstance<CaptureDevice> instance([] { return CaptureDevice::create(std::make_unique<SdlInput>()); });
    return instance;
}
}  // namespace

std::shared_ptr<CaptureDevice> defaultCaptureDevice() { return defaults().get(); }

void setDefaultCaptureDevice(std::shared_ptr<CaptureDevice> device) { defaults().install(std::move(device)); }

}  // namespace platform::audio
