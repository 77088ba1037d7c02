/*
 * Plays a chosen file through a sound buffer that belongs to the thread, not to the object.
 * Choosing a file only probes its format; the next play makes the buffer, and later plays reuse
 * whatever buffer the thread then holds. The state is kept per object, so another player may have
 * replaced or released the buffer meanwhile, and calls that need one then raise ErrObjectNotSet.
 */
#include "wavelume/CWavePlayback.h"

#include "platform/audio/AudioFormat.h"
#include "runtime/Errors.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace wavelume {

namespace audio = platform::audio;

namespace {

// The one buffer that every player of the thread plays.
thread_local std::shared_ptr<audio::SoundBuffer> t_shared;

[[noreturn]] void objectNotSet() {
    throw runtime::Error(runtime::ErrObjectNotSet);
}

audio::SoundBuffer& sharedBuffer() {
    if (!t_shared) objectNotSet();
    return *t_shared;
}

}  // namespace

CWavePlayback::~CWavePlayback() { Destroy(); }

void CWavePlayback::WaveInitialize(audio::EventReceiver& receiver) {
    if (player_.bound()) Destroy();
    player_.bind(receiver);
}

void CWavePlayback::wavefile(const std::string& name) {
    if (name.empty()) {
        file_.clear();
        state_ = NoFile;
        return;
    }
    // Names compare exactly: on this system two spellings are two files.
    if (name == file_) return;
    // Probing comes first: if it throws, the previous name, format and state all stay.
    desc_ = player_.probe(name);
    file_ = name;
    state_ = FileChosen;
}

void CWavePlayback::WavePlay(bool Looping) {
    if (state_ == NoFile) return;
    if (state_ == FileChosen) {
        // The old buffer is let go before the new one is made. If making it throws, the state is
        // still FileChosen and the next play tries again.
        t_shared.reset();
        t_shared = player_.makePlayBuffer(file_, desc_);
    }
    state_ = BufferMade;
    audio::WavePlayer::play(sharedBuffer(), balance_, volume_, Looping);
}

void CWavePlayback::WaveStop(bool) {
    try {
        if (t_shared) t_shared->stop();
    } catch (...) {
    }
}

int32_t CWavePlayback::WavePosition() const {
    try {
        return t_shared ? static_cast<int32_t>(t_shared->currentPosition().play) : 0;
    } catch (...) {
        return 0;
    }
}

void CWavePlayback::WavePosition(int32_t bytes) {
    if (bytes < 0) audio::raiseAudioError(audio::DSERR_INVALIDPARAM, "Negative position");
    sharedBuffer().setCurrentPosition(static_cast<uint32_t>(bytes));
}

void CWavePlayback::WaveVolume(int32_t volume) {
    // The check precedes the store, so a refused volume changes neither the field nor the buffer.
    audio::checkRange(volume, audio::DSBVOLUME_MIN, audio::DSBVOLUME_MAX);
    volume_ = volume;
    if (t_shared) t_shared->setVolume(volume);
}

void CWavePlayback::WaveBalance(int32_t balance) {
    audio::checkRange(balance, audio::DSBPAN_LEFT, audio::DSBPAN_RIGHT);
    balance_ = balance;
    if (t_shared) t_shared->setPan(balance);
}

int32_t CWavePlayback::WaveStatus() const { return static_cast<int32_t>(sharedBuffer().status()); }

void CWavePlayback::Destroy() {
    WaveStop(false);
    desc_ = {};
    t_shared.reset();
    state_ = soundio::fileExists(file_) ? FileChosen : NoFile;
    player_.release();
}

}  // namespace wavelume
