/*
 * Moves one WAV file through three states: choosing a name probes its size and format, WavePlay
 * makes the buffer and starts it, and WaveStop halts it and, unless pausing, releases it. Volume
 * and balance are stored here, go straight to an existing buffer and are passed again at each
 * play. Position and status need an existing buffer and raise ErrObjectNotSet without one.
 */
#include "velmora/soundio/playback/CWavePlayback.h"

#include <algorithm>
#include <cctype>

#include "runtime/Errors.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace soundio {

namespace audio = platform::audio;

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

[[noreturn]] void objectNotSet() {
    throw runtime::Error(runtime::ErrObjectNotSet);
}

}  // namespace

CWavePlayback::~CWavePlayback() { Destroy(); }

void CWavePlayback::WaveInitialize(audio::EventReceiver& window) {
    if (player_.bound()) {
        Destroy();
    }
    player_.bind(window);
}

audio::SoundBuffer& CWavePlayback::buffer() const {
    if (!buffer_) {
        objectNotSet();
    }
    return *buffer_;
}

void CWavePlayback::wavefile(const std::string& name) {
    if (name.empty()) {
        file_.clear();
        state_ = NoFile;
        return;
    }
    if (lowered(name) == lowered(file_)) {
        return;
    }
    // Reads the size and format; the buffer itself is not kept. A play buffer already made
    // stays until the next WavePlay.
    desc_ = player_.probe(name);
    // Reached only when the probe succeeded; if it throws, the earlier name and state remain.
    file_ = name;
    state_ = FileChosen;
}

void CWavePlayback::WavePlay(bool Looping) {
    if (state_ == NoFile) {
        return;
    }
    // A buffer released by WaveStop is made again rather than used after its release.
    if (state_ == FileChosen || !buffer_) {
        buffer_.reset();
        buffer_ = player_.makePlayBuffer(file_, desc_);
    }
    // If making the buffer throws, buffer_ is left empty, so the next call tries again.
    state_ = BufferMade;
    audio::WavePlayer::play(*buffer_, balance_, volume_, Looping);
}

void CWavePlayback::WaveStop(bool Pause) {
    if (buffer_) {
        buffer_->stop();
        if (!Pause) {
            buffer_.reset();
        }
    }
}

int32_t CWavePlayback::WavePosition() const { return static_cast<int32_t>(buffer().currentPosition().play); }

void CWavePlayback::WavePosition(int32_t bytes) {
    if (bytes < 0) {
        audio::raiseAudioError(audio::DSERR_INVALIDPARAM, "Negative position");
    }
    buffer().setCurrentPosition(static_cast<uint32_t>(bytes));
}

void CWavePlayback::WaveVolume(int32_t volume) {
    // Checked before storing, so a refused value leaves the old volume in force.
    audio::checkRange(volume, audio::DSBVOLUME_MIN, audio::DSBVOLUME_MAX);
    volume_ = volume;
    if (buffer_) {
        buffer_->setVolume(volume);
    }
}

void CWavePlayback::WaveBalance(int32_t balance) {
    audio::checkRange(balance, audio::DSBPAN_LEFT, audio::DSBPAN_RIGHT);
    balance_ = balance;
    if (buffer_) {
        buffer_->setPan(balance);
    }
}

int32_t CWavePlayback::WaveStatus() const { return static_cast<int32_t>(buffer().status()); }

// Releases everything; every step runs whatever the one before did.
void CWavePlayback::Destroy() {
    // The destructor also comes through here, and an exception leaving it would end the program.
    try {
        WaveStop(false);
    } catch (...) {
    }
    desc_ = {};
    buffer_.reset();
    // The name is kept, so while the file exists WavePlay can build again without a new choice.
    state_ = fileExists(file_) ? FileChosen : NoFile;
    player_.release();
}

}  // namespace soundio
