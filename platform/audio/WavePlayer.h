#pragma once
// What every player of a WAV file is made of, whatever buffer it plays: the default device and the
// stop event bound to a receiver, the format probe when a file is chosen, and the play buffer with
// pan, volume and the stop notification.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Device.h"
#include "platform/audio/EventQueue.h"
#include "platform/audio/SoundBuffer.h"

namespace platform::audio {

class WavePlayer {
public:
    // Binds the default device (opened only when something plays) and a stop event for
    // `receiver`, releasing an earlier binding first.
    void bind(EventReceiver& receiver);
    // Releases the event and the device; the receiver is held only by the event.
    void release();
    bool bound() const { return device_ != nullptr; }
    int32_t event() const { return event_; }
    // The bound device; error 91 when unbound.
    Device& device() const;

    // The size and format of `file`, read through a probe buffer that is not kept.
    BufferDesc probe(const std::string& file) const;
    // A buffer holding the whole of `file` with pan, volume and the stop notification; `desc`
    // receives its description.
    std::shared_ptr<SoundBuffer> makePlayBuffer(const std::string& file, BufferDesc& desc) const;
    // Sets pan and volume, then plays once or looping.
    static void play(SoundBuffer& buffer, int32_t balance, int32_t volume, bool looping);

private:
    std::shared_ptr<Device> device_;
    std::shared_ptr<EventQueue> events_ = programEvents();
    int32_t event_ = 0;
};

}  // namespace platform::audio
