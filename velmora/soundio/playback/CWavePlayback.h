#pragma once
// Plays one WAV file: reads its format when the file is chosen, makes a buffer holding the whole
// file when playback is first asked for, applies pan and volume, and signals an event when
// playback stops, which the bound window receives in its DXCallback.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Device.h"
#include "platform/audio/EventQueue.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/audio/WavePlayer.h"

namespace soundio {

class CWavePlayback {
public:
    CWavePlayback() = default;
    ~CWavePlayback();
    CWavePlayback(const CWavePlayback&) = delete;
    CWavePlayback& operator=(const CWavePlayback&) = delete;

    // Binds the player to `window`, which receives the stop event. The sound device opens only
    // when something plays, so this works on a machine without one.
    void WaveInitialize(platform::audio::EventReceiver& window);
    void WavePlay(bool Looping = false);
    void WaveStop(bool Pause = false);

    int32_t WavePosition() const;
    void WavePosition(int32_t bytes);
    int32_t WaveVolume() const { return volume_; }
    void WaveVolume(int32_t volume);  // -10000 to 0, else error 5
    int32_t WaveBalance() const { return balance_; }
    void WaveBalance(int32_t balance);  // -10000 to 10000, else error 5
    const std::string& wavefile() const { return file_; }
    void wavefile(const std::string& name);
    platform::audio::WaveFormat WaveFormat() const { return desc_.format; }
    int32_t WaveSize() const { return static_cast<int32_t>(desc_.bufferBytes); }
    int32_t WaveStatus() const;
    int32_t WaveEvent() const { return player_.event(); }

private:
    enum State : int16_t { NoFile = 0, FileChosen = 1, BufferMade = 2 };

    void Destroy();
    platform::audio::SoundBuffer& buffer() const;

    platform::audio::WavePlayer player_;
    std::shared_ptr<platform::audio::SoundBuffer> buffer_;
    platform::audio::BufferDesc desc_;
    std::string file_;
    int32_t volume_ = 0;
    int32_t balance_ = 0;
    State state_ = NoFile;
};

}  // namespace soundio
