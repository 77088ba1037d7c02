#pragma once
// A secondary buffer: PCM bytes that the device mixes from a play cursor, once or looping, at
// the buffer's frequency, pan and volume, signalling notification events as the cursor passes
// their offsets and when it stops.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Endpoint.h"
#include "platform/audio/Gain.h"
#include "platform/audio/NotifyMarks.h"

namespace platform::audio {

class Device;

// One mix: its frames and the time since the mix before, which they stand for. A change made at
// time t in that time lands at the frame its share of the time gives, so changes keep their
// order and their distance however many frames a mix holds.
struct MixSpan {
    OutputEndpoint::TimePoint from, to;
    uint32_t frames = 0;
    uint32_t frameAt(OutputEndpoint::TimePoint t) const;
};

struct Cursors {
    uint32_t play = 0;   // byte the mixer takes next
    uint32_t write = 0;  // first byte that is safe to write while playing
};

class SoundBuffer {
public:
    SoundBuffer(std::shared_ptr<Device> device, uint32_t flags, WaveFormat format, std::vector<uint8_t> bytes);
    ~SoundBuffer();  // a playing buffer falls silent
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Plays from the play cursor, looping with DSBPLAY_LOOPING. Opens the device: fails with
    // DSERR_NODRIVER when there is none. A one-shot buffer stops at its end and its play
    // cursor goes back to 0.
    void play(uint32_t flags);
    // Stops, keeping the play cursor; the stop notification fires when it was playing.
    void stop();
    uint32_t status() const;

    Cursors currentPosition() const;
    // Moves the play cursor to the frame holding byte `offset` (at most the buffer size).
    void setCurrentPosition(uint32_t offset);
    // Writes `bytes` from `offset` on, continuing at the start past the end.
    void write(uint32_t offset, std::span<const uint8_t> bytes);

    // Each setter needs its control flag (DSERR_CONTROLUNAVAIL) and fails with runtime error 5
    // outside its range.
    void setPan(int32_t pan);
    void setVolume(int32_t volume);
    void setFrequency(int32_t hertz);
    // Pan and volume as one change, heard from one frame on: never the one without the other.
    void setPanVolume(int32_t pan, int32_t volume);
    int32_t pan() const { return pan_; }
    int32_t volume() const { return volume_; }
    int32_t frequency() const { return frequency_; }

    // Replaces the notifications; only while stopped (DSERR_INVALIDCALL otherwise).
    void setNotificationPositions(std::shared_ptr<EventQueue> queue, std::vector<NotifyPosition> positions);

    uint32_t flags() const { return flags_; }
    const WaveFormat& format() const { return format_; }
    uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }

private:
    friend class Device;
    static constexpr int kFractionBits = 32;

    // A pan or volume set while playing, waiting for the mix that covers its time.
    struct GainChange {
        OutputEndpoint::TimePoint at;
        StereoGain gain;
    };

    // Called by the device with its mix lock held: adds the span's frames to `mix` (stereo),
    // each pending gain from its own frame on, and advances; false when the buffer stopped at
    // its end.
    bool mixInto(float* mix, const MixSpan& span, Wakeups& wakeups);
    // Adds `count` frames at the present gain; returns how often the cursor wrapped.
    uint64_t mixFrames(float* mix, uint32_t count, bool& ended);
    template <int Bits, int Channels>
    uint64_t mixFramesAs(float* mix, uint32_t count, bool& ended);
    // Checks the control flag and the range, then sets `field` and what follows from it.
    void setControl(const char* call, uint32_t flag, int32_t value, int32_t low, int32_t high, int32_t& field);
    void checkControl(const char* call, uint32_t flag, int32_t value, int32_t low, int32_t high) const;
    // The gain follows pan and volume: at once while stopped, else from the frame of this time in
    // the next mix (mix lock held).
    void changeGain();
    // The latest pending gain becomes the present one at once (mix lock held).
    void takePendingGains();
    void updateStep();
    uint32_t frames() const { return static_cast<uint32_t>(bytes_.size() / format_.blockAlign); }

    std::shared_ptr<Device> device_;
    const uint32_t flags_;
    const WaveFormat format_;
    std::vector<uint8_t> bytes_;

    int32_t pan_ = 0;
    int32_t volume_ = 0;
    int32_t frequency_;
    StereoGain gain_;
    std::vector<GainChange> pendingGains_;  // in time order; only while playing
    uint64_t step_ = 0;      // source frames per device frame, 32.32 fixed point
    uint64_t position_ = 0;  // play cursor in frames, 32.32 fixed point
    bool playing_ = false;
    bool looping_ = false;
    NotifyMarks marks_;
};

}  // namespace platform::audio
