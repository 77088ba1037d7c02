#include "velmora/soundio/playback/CWavePlayback.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "runtime/Errors.h"

namespace soundio {

namespace audio = platform::audio;

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool fileExists(const std::string& name) {
    std::error_code ignored;
    return !name.empty() && std::filesystem::is_regular_file(name, ignored);
}

[[noreturn]] void objectNotSet() {
    throw runtime::Error(runtime::ErrObjectNotSet);
}

}  // namespace

CWavePlayback::~CWavePlayback() { Destroy(); }

void CWavePlayback::WaveInitialize(audio::EventReceiver& window) {
    if (initialized_) {
        Destroy();
    }
    device_ = audio::defaultDevice();
    event_ = events_->createEvent(window);
    initialized_ = true;
}

audio::Device& CWavePlayback::device() const {
    if (!device_) {
        objectNotSet();
    }
    return *device_;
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
    desc_.flags = audio::kPlayerProbeFlags;
    device().createSoundBufferFromFile(name, desc_);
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
        desc_ = {};
        desc_.flags = audio::kPlayerPlayFlags;
        buffer_ = device().createSoundBufferFromFile(file_, desc_);
        buffer_->setNotificationPositions(events_, {{audio::DSBPN_OFFSETSTOP, event_}});
    }
    state_ = BufferMade;
    buffer_->setPan(balance_);
    buffer_->setVolume(volume_);
    buffer_->play(Looping ? audio::DSBPLAY_LOOPING : 0);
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
    try {
        WaveStop(false);
    } catch (...) {
    }
    desc_ = {};
    buffer_.reset();
    state_ = fileExists(file_) ? FileChosen : NoFile;
    if (event_ != 0) {
        events_->destroyEvent(event_);
        event_ = 0;
    }
    device_.reset();  // the window is held only by the event, destroyed above
}

}  // namespace soundio
