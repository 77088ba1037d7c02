#pragma once
// The control's player of one WAV file. All players of a thread share one sound buffer: making,
// stopping or releasing it acts for every player. Stopping keeps the buffer and its play cursor,
// so the next play resumes there; reading the position and stopping never fail.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Device.h"
#include "platform/audio/EventQueue.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/audio/WavePlayer.h"

namespace wavelume {

class CWavePlayback {
public:
    CWavePlayback() = default;
    ~CWavePlayback();  // runs Destroy
    CWavePlayback(const CWavePlayback&) = delete;
    CWavePlayback& operator=(const CWavePlayback&) = delete;

    // Starts afresh (Destroy first when initialised before) on the default sound device, with
    // `receiver` getting the stop event. The device opens only when something plays.
    void WaveInitialize(platform::audio::EventReceiver& receiver);
    // State 1 makes the shared buffer from the chosen file; states 1 and 2 then apply balance and
    // volume and play. Nothing happens without a file.
    void WavePlay(bool Looping = false);
    // Stops the shared buffer, keeping it and its cursor; never fails.
    void WaveStop(bool Pause = false);

    // The shared buffer's play cursor in bytes; 0 without a buffer.
    int32_t WavePosition() const;
    // Moves the shared buffer's cursor to the frame holding `bytes`; fails without a buffer.
    void WavePosition(int32_t bytes);
    int32_t WaveVolume() const { return volume_; }
    void WaveVolume(int32_t volume);  // -10000 to 0, else error 5
    int32_t WaveBalance() const { return balance_; }
    void WaveBalance(int32_t balance);  // -10000 to 10000, else error 5
    const std::string& wavefile() const { return file_; }
    // Chooses a file and reads its format; the same name keeps the state, an empty one clears it.
    void wavefile(const std::string& name);
    platform::audio::WaveFormat WaveFormat() const { return desc_.format; }
    int32_t WaveSize() const { return static_cast<int32_t>(desc_.bufferBytes); }
    int32_t WaveStatus() const;  // fails without a buffer
    int32_t WaveEvent() const { return player_.event(); }
    int16_t state() const { return state_; }

    // Stops and releases the shared buffer and the device; every step runs, none fails.
    void Destroy();

private:
    enum State : int16_t { NoFile = 0, FileChosen = 1, BufferMade = 2 };

    platform::audio::WavePlayer player_;
    platform::audio::BufferDesc desc_;
    std::string file_;
    int32_t volume_ = 0;
    int32_t balance_ = 0;
    State state_ = NoFile;
};

}  // namespace wavelume
