/*
 * Mixes PCM bytes into a float stereo stream from a 32.32 fixed-point cursor. Control calls and
 * cursor calls take the device's mix lock, which is also held around mixInto(), so a mix sees each
 * change whole. Pan and volume set while playing are queued with their time, and mixInto() splits
 * its frames at those times; a frequency change alters the step for the next mix. Notification
 * events are posted under the lock, and their owners are woken after it is released.
 */
#include "platform/audio/SoundBuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/Device.h"

namespace platform::audio {

namespace {

// Both widths come out on the 16-bit scale: 8-bit samples are unsigned around 128, so 0 becomes
// -32768 and 255 becomes 32512. The memcpy allows any alignment of `p`.
template <int Bits>
float sampleAt(const uint8_t* p) {
    if constexpr (Bits == 16) {
        int16_t value;
        std::memcpy(&value, p, 2);
        return static_cast<float>(value);
    } else {
        return (static_cast<float>(*p) - 128.0f) * 256.0f;
    }
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

uint32_t MixSpan::frameAt(OutputEndpoint::TimePoint t) const {
    // Times outside the span are clamped to its first or last frame, so a late change still takes
    // effect in this mix. Inside, 2.5 ms into a 10 ms span of 512 frames gives frame 128.
    if (t <= from || to <= from) return 0;
    if (t >= to) return frames - 1;
    return static_cast<uint32_t>((t - from).count() * frames / (to - from).count());
}

SoundBuffer::SoundBuffer(std::shared_ptr<Device> device, uint32_t flags, WaveFormat format, std::vector<uint8_t> bytes)
    : device_(std::move(device)),
      flags_(flags),
      format_(format),
      bytes_(std::move(bytes)),
      frequency_(static_cast<int32_t>(format.samplesPerSec)) {
    updateStep();
}

SoundBuffer::~SoundBuffer() {
    // The lock keeps a mix from reading bytes_ while they are freed. It is released at the end of
    // this body, before the member device_ lets go of the device that owns the mutex.
    std::lock_guard lock(device_->mixMutex_);
    std::erase(device_->playing_, this);
}

void SoundBuffer::play(uint32_t flags) {
    device_->note("Play " + std::to_string(flags));
    // Comes before any state changes, so a failure to open leaves the buffer as it was.
    device_->ensureOpen();
    std::lock_guard lock(device_->mixMutex_);
    looping_ = (flags & DSBPLAY_LOOPING) != 0;
    // On a buffer already playing only the looping flag changes; a second entry in the list would
    // mix it twice.
    if (!playing_) {
        playing_ = true;
        device_->playing_.push_back(this);
    }
}

void SoundBuffer::stop() {
    device_->note("Stop");
    // Declared before the lock, so destroyed after it: the wake-ups run unlocked.
    Wakeups wakeups;
    std::lock_guard lock(device_->mixMutex_);
    if (playing_) {
        playing_ = false;
        std::erase(device_->playing_, this);
        // No further mix will consume the queued gains, so the last one has to become the present
        // gain here.
        takePendingGains();
        marks_.signalStop(wakeups);
    }
}

uint32_t SoundBuffer::status() const {
    std::lock_guard lock(device_->mixMutex_);
    if (!playing_) {
        return 0;
    }
    return DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0);
}

Cursors SoundBuffer::currentPosition() const {
    std::lock_guard lock(device_->mixMutex_);
    const uint32_t frame = static_cast<uint32_t>(position_ >> kFractionBits);
    Cursors c;
    c.play = frame * format_.blockAlign;
    c.write = c.play;
    if (playing_) {
        // What the next mix takes is already spoken for.
        const uint64_t span = static_cast<uint64_t>(device_->endpoint_->periodFrames()) * step_;
        // Rounded up to whole frames: 512 device frames of a 48000 Hz buffer at 44100 Hz take
        // 557.3 source frames, so the lead is 558. The sum then wraps at the buffer's end.
        const uint64_t lead = (span + (uint64_t{1} << kFractionBits) - 1) >> kFractionBits;
        c.write = static_cast<uint32_t>((frame + lead) % frames()) * format_.blockAlign;
    }
    return c;
}

void SoundBuffer::setCurrentPosition(uint32_t offset) {
    device_->note("SetCurrentPosition " + std::to_string(offset));
    if (offset > size()) {
        raiseAudioError(DSERR_INVALIDPARAM, "Position beyond the buffer");
    }
    std::lock_guard lock(device_->mixMutex_);
    const uint32_t frame = offset / format_.blockAlign;
    // An offset equal to the size passes the check above but names no frame, so it means the
    // start.
    position_ = static_cast<uint64_t>(frame < frames() ? frame : 0) << kFractionBits;
}

void SoundBuffer::write(uint32_t offset, std::span<const uint8_t> bytes) {
    if (offset >= size() || bytes.size() > size()) {
        raiseAudioError(DSERR_INVALIDPARAM, "Write outside the buffer");
    }
    std::lock_guard lock(device_->mixMutex_);
    // With size 100, offset 80 and 50 bytes, 20 go to the end and 30 to the start. The length
    // check keeps the second part from reaching back over `offset`.
    const size_t first = std::min<size_t>(bytes.size(), size() - offset);
    std::memcpy(bytes_.data() + offset, bytes.data(), first);
    std::memcpy(bytes_.data(), bytes.data() + first, bytes.size() - first);
}

void SoundBuffer::setPan(int32_t pan) { setControl("SetPan", DSBCAPS_CTRLPAN, pan, DSBPAN_LEFT, DSBPAN_RIGHT, pan_); }

void SoundBuffer::setVolume(int32_t volume) {
    setControl("SetVolume", DSBCAPS_CTRLVOLUME, volume, DSBVOLUME_MIN, DSBVOLUME_MAX, volume_);
}

void SoundBuffer::setFrequency(int32_t hertz) {
    setControl("SetFrequency", DSBCAPS_CTRLFREQUENCY, hertz, DSBFREQUENCY_MIN, DSBFREQUENCY_MAX, frequency_);
}

void SoundBuffer::setPanVolume(int32_t pan, int32_t volume) {
    device_->note("SetPanVolume " + std::to_string(pan) + " " + std::to_string(volume));
    // Both checks run before either field is set, so a refused value changes neither.
    checkControl("SetPan", DSBCAPS_CTRLPAN, pan, DSBPAN_LEFT, DSBPAN_RIGHT);
    checkControl("SetVolume", DSBCAPS_CTRLVOLUME, volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
    std::lock_guard lock(device_->mixMutex_);
    pan_ = pan;
    volume_ = volume;
    changeGain();
}

void SoundBuffer::setControl(const char* call, uint32_t flag, int32_t value, int32_t low, int32_t high, int32_t& field) {
    device_->note(std::string(call) + " " + std::to_string(value));
    checkControl(call, flag, value, low, high);
    std::lock_guard lock(device_->mixMutex_);
    // `field` refers to pan_, volume_ or frequency_, which the calls below read, so it must be set
    // first.
    field = value;
    if (flag == DSBCAPS_CTRLFREQUENCY) {
        updateStep();
    } else {
        changeGain();
    }
}

void SoundBuffer::checkControl(const char* call, uint32_t flag, int32_t value, int32_t low, int32_t high) const {
    if (!(flags_ & flag)) {
        raiseAudioError(DSERR_CONTROLUNAVAIL, std::string("The buffer was made without the control for ") + call);
    }
    checkRange(value, low, high);
}

void SoundBuffer::changeGain() {
    if (playing_) {
        // Each entry holds the complete stereo gain, so mixInto() can apply it without knowing
        // which control changed.
        pendingGains_.push_back({device_->endpoint_->now(), panVolumeGain(volume_, pan_)});
    } else {
        gain_ = panVolumeGain(volume_, pan_);
    }
}

void SoundBuffer::takePendingGains() {
    if (!pendingGains_.empty()) gain_ = pendingGains_.back().gain;
    pendingGains_.clear();
}

void SoundBuffer::updateStep() {
    // Widened before the shift, as the result exceeds 32 bits: 22050 Hz on a 44100 Hz device gives
    // 2^31, half a source frame per device frame.
    step_ = (static_cast<uint64_t>(frequency_) << kFractionBits) / device_->rate();
}

void SoundBuffer::setNotificationPositions(std::shared_ptr<EventQueue> queue, std::vector<NotifyPosition> positions) {
    device_->note("SetNotificationPositions " + std::to_string(positions.size()));
    if (!(flags_ & DSBCAPS_CTRLPOSITIONNOTIFY)) {
        raiseAudioError(DSERR_CONTROLUNAVAIL, "The buffer was made without position notifications");
    }
    // Held over both the check and the replacement, so that play() cannot come in between.
    std::lock_guard lock(device_->mixMutex_);
    if (playing_) {
        raiseAudioError(DSERR_INVALIDCALL, "Notifications can only be set while the buffer is stopped");
    }
    marks_.set(std::move(queue), std::move(positions), size());
}

bool SoundBuffer::mixInto(float* mix, const MixSpan& span, Wakeups& wakeups) {
    const uint32_t from = static_cast<uint32_t>(position_ >> kFractionBits) * format_.blockAlign;
    bool ended = false;
    uint64_t wraps = 0;
    // The frames up to each pending change's own frame, then the change.
    uint32_t done = 0;
    for (const GainChange& change : pendingGains_) {
        const uint32_t at = span.frameAt(change.at);
        // A change at frame 128 of 512 mixes 128 frames at the old gain and leaves 384 for the new
        // one. Changes that fall on the same frame mix nothing between them, so the last wins;
        // after the end they still update gain_ for the next play.
        if (at > done && !ended) {
            wraps += mixFrames(mix + 2 * size_t{done}, at - done, ended);
            done = at;
        }
        gain_ = change.gain;
    }
    pendingGains_.clear();
    if (done < span.frames && !ended) wraps += mixFrames(mix + 2 * size_t{done}, span.frames - done, ended);
    if (ended) {
        // Only a one-shot buffer ends, and it never wraps, so one range up to the size covers its
        // marks; the stop events follow them.
        marks_.signalRange(from, size(), wakeups);
        position_ = 0;
        playing_ = false;
        marks_.signalStop(wakeups);
        return false;
    }
    const uint32_t to = static_cast<uint32_t>(position_ >> kFractionBits) * format_.blockAlign;
    // The range excludes `to`, so a mark there waits for the next mix and is not signalled twice.
    marks_.signalPassed(from, to, wraps, size(), wakeups);
    return true;
}

uint64_t SoundBuffer::mixFrames(float* mix, uint32_t count, bool& ended) {
    if (format_.bitsPerSample == 16) {
        return format_.channels == 2 ? mixFramesAs<16, 2>(mix, count, ended) : mixFramesAs<16, 1>(mix, count, ended);
    }
    return format_.channels == 2 ? mixFramesAs<8, 2>(mix, count, ended) : mixFramesAs<8, 1>(mix, count, ended);
}

// Linear interpolation between neighbouring frames; past the last frame a looping buffer
// continues at its start and a one-shot buffer holds its last frame.
template <int Bits, int Channels>
uint64_t SoundBuffer::mixFramesAs(float* mix, uint32_t count, bool& ended) {
    constexpr int bytesPerSample = Bits / 8;
    const uint8_t* data = bytes_.data();
    const uint32_t n = frames();
    const uint64_t end = static_cast<uint64_t>(n) << kFractionBits;
    const size_t align = format_.blockAlign;
    // One gain serves the whole run, which is why mixInto() splits its frames at each change.
    const StereoGain gain = gain_;
    uint64_t pos = position_;
    uint64_t wraps = 0;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t i = static_cast<uint32_t>(pos >> kFractionBits);
        const uint32_t j = i + 1 < n ? i + 1 : (looping_ ? 0 : i);
        // The cast keeps the low 32 bits, the fraction of the position: 0x80000000 becomes 0.5.
        const float t = static_cast<float>(static_cast<uint32_t>(pos)) * 0x1p-32f;
        const uint8_t* a = data + i * align;
        const uint8_t* b = data + j * align;
        const float left = lerp(sampleAt<Bits>(a), sampleAt<Bits>(b), t);
        float right = left;
        if constexpr (Channels == 2) {
            right = lerp(sampleAt<Bits>(a + bytesPerSample), sampleAt<Bits>(b + bytesPerSample), t);
        }
        mix[2 * k] += left * gain.left;
        mix[2 * k + 1] += right * gain.right;
        pos += step_;
        if (pos >= end) {
            if (!looping_) {
                ended = true;
                break;
            }
            // Counted before the remainder is taken, since a step can exceed a short buffer:
            // position 5 in a loop of 2 frames is 2 wraps and leaves 1.
            wraps += pos / end;
            pos %= end;
        }
    }
    position_ = pos;
    return wraps;
}

}  // namespace platform::audio
