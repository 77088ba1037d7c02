// A short WAV through the real device path: SDL's dummy driver paces the mixer like a sound
// card, and the stop event comes back through the program's event queue.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/tests/AudioTestKit.h"
#include "velmora/soundio/playback/CWavePlayback.h"

using namespace platform::audio;

namespace {

struct Window : EventReceiver {
    void DXCallback(int32_t id) override { received = id; }
    int32_t received = 0;
};

TEST(PlaybackSmokeTest, AShortWavPlaysAndItsStopEventArrives) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audiotest::TempFolder folder;
    const std::string file = (folder.root() / "short.wav").string();
    audiotest::writeWav(file, pcm16Format(2, 44100), audiotest::pcm16(std::vector<int16_t>(2 * 8820, 500)));

    Window window;
    soundio::CWavePlayback player;
    player.WaveInitialize(window);
    player.wavefile(file);
    player.WavePlay();
    for (int i = 0; i < 100 && window.received == 0; ++i) {  // at most 5 s
        programEvents()->waitAndDispatch(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(window.received, player.WaveEvent());
    EXPECT_EQ(player.WaveStatus(), 0);
}

}  // namespace
