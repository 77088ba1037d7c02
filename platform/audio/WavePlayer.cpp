/*
 * Ties an event receiver to the default device: bind() obtains the device and an event,
 * makePlayBuffer() makes buffers that signal that event when they stop, and release() gives both
 * up. Without a bound device, probing or making a buffer throws the object-not-set error.
 */
#include "platform/audio/WavePlayer.h"

#include "platform/audio/AudioFormat.h"
#include "runtime/Errors.h"

namespace platform::audio {

void WavePlayer::bind(EventReceiver& receiver) {
    release();
    device_ = defaultDevice();
    event_ = events_->createEvent(receiver);
}

void WavePlayer::release() {
    if (event_ != 0) {
        events_->destroyEvent(event_);
        event_ = 0;
    }
    device_.reset();
}

Device& WavePlayer::device() const {
    if (!device_) throw runtime::Error(runtime::ErrObjectNotSet);
    return *device_;
}

BufferDesc WavePlayer::probe(const std::string& file) const {
    BufferDesc desc;
    desc.flags = kPlayerProbeFlags;
    // The buffer itself is discarded; only `desc` goes back to the caller.
    device().createSoundBufferFromFile(file, desc);
    return desc;
}

std::shared_ptr<SoundBuffer> WavePlayer::makePlayBuffer(const std::string& file, BufferDesc& desc) const {
    desc = {};
    desc.flags = kPlayerPlayFlags;
    auto buffer = device().createSoundBufferFromFile(file, desc);
    buffer->setNotificationPositions(events_, {{DSBPN_OFFSETSTOP, event_}});
    return buffer;
}

void WavePlayer::play(SoundBuffer& buffer, int32_t balance, int32_t volume, bool looping) {
    // Set before play(), so a stopped buffer takes the gain at once instead of queueing it.
    buffer.setPan(balance);
    buffer.setVolume(volume);
    buffer.play(looping ? DSBPLAY_LOOPING : 0);
}

}  // namespace platform::audio
