// The control's player on a manual sound device: one buffer shared by the thread's players,
// stop that keeps the cursor, reads that never fail.
#include "wavelume/CWavePlayback.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"

namespace wavelume {
namespace {

using namespace platform::audio;

struct Receiver : EventReceiver {
    void DXCallback(int32_t) override {}
};

class PlayerTest : public testing::Test {
protected:
    PlayerTest() {
        setDefaultDevice(rig.device);
        // 16-bit stereo, 44100 Hz: 4410 frames of 1000.
        audiotest::writeWav(file, pcm16Format(2, 44100), audiotest::pcm16(std::vector<int16_t>(2 * 4410, 1000)));
    }
    ~PlayerTest() override { setDefaultDevice(nullptr); }

    audiotest::ManualRig rig;
    audiotest::TempFolder folder;
    const std::string file = (folder.root() / "a.wav").string();
    Receiver receiver;
    CWavePlayback player;
};

TEST_F(PlayerTest, StopKeepsTheCursorAndPlayResumesThere) {
    EXPECT_EQ(player.WavePosition(), 0);  // no buffer yet: 0, no error
    player.WaveInitialize(receiver);
    player.wavefile(file);
    EXPECT_EQ(player.state(), 1);
    EXPECT_EQ(player.WaveSize(), 4410 * 4);
    player.WavePlay();
    rig.output->advance(441);
    player.WaveStop();
    const int32_t stopped = player.WavePosition();
    EXPECT_EQ(stopped, 441 * 4);
    rig.output->advance(441);
    EXPECT_EQ(player.WavePosition(), stopped);
    player.WavePlay();
    rig.output->advance(441);
    EXPECT_EQ(player.WavePosition(), 2 * 441 * 4);
}

TEST_F(PlayerTest, APositionIsMovedToTheStartOfItsFrame) {
    player.WaveInitialize(receiver);
    player.wavefile(file);
    player.WavePlay();
    player.WavePosition(4003);
    EXPECT_EQ(player.WavePosition(), 4000);
}

TEST_F(PlayerTest, WithoutABufferPositionAndStatusFailButStopDoesNot) {
    player.WaveInitialize(receiver);
    player.WaveStop();
    EXPECT_THROW(player.WavePosition(8), runtime::Error);
    EXPECT_THROW(player.WaveStatus(), runtime::Error);
}

TEST_F(PlayerTest, TheNameDecidesTheState) {
    player.WaveInitialize(receiver);
    player.wavefile(file);
    player.WavePlay();
    EXPECT_EQ(player.state(), 2);
    player.wavefile(file);  // the same name keeps the state
    EXPECT_EQ(player.state(), 2);
    player.wavefile("");
    EXPECT_EQ(player.state(), 0);
    player.WavePlay();  // nothing to play: nothing happens
    EXPECT_EQ(player.state(), 0);
    // Another spelling is another file here.
    const std::string upper = (folder.root() / "A.wav").string();
    player.wavefile(file);
    EXPECT_THROW(player.wavefile(upper), runtime::Error);
    EXPECT_EQ(player.wavefile(), file);
}

TEST_F(PlayerTest, InitialisingAgainStartsFromTheChosenFile) {
    player.WaveInitialize(receiver);
    player.wavefile(file);
    player.WavePlay();
    rig.output->advance(441);
    player.WaveInitialize(receiver);  // destroys: the buffer goes, the file stays chosen
    EXPECT_EQ(player.state(), 1);
    EXPECT_EQ(player.WavePosition(), 0);
    player.wavefile(file);
    player.WavePlay();
    EXPECT_EQ(player.WavePosition(), 0);
    std::filesystem::remove(file);
    player.Destroy();
    EXPECT_EQ(player.state(), 0);
}

TEST_F(PlayerTest, PlayersOfAThreadShareOneBuffer) {
    CWavePlayback second;
    player.WaveInitialize(receiver);
    second.WaveInitialize(receiver);
    player.wavefile(file);
    second.wavefile(file);
    player.WavePlay();
    rig.output->advance(441);
    EXPECT_EQ(second.WavePosition(), 441 * 4);  // sees the first player's buffer
    second.WavePlay();  // state 1: replaces it with a fresh one
    EXPECT_EQ(player.WavePosition(), 0);
    second.Destroy();  // releases it for both
    EXPECT_EQ(player.WavePosition(), 0);
    EXPECT_THROW(player.WavePlay(), runtime::Error);  // state 2 without a buffer fails at the pan
}

TEST_F(PlayerTest, VolumeAndBalanceOutsideTheirRangeChangeNothing) {
    player.WaveVolume(-600);
    EXPECT_THROW(player.WaveVolume(1), runtime::Error);
    EXPECT_THROW(player.WaveBalance(10001), runtime::Error);
    EXPECT_EQ(player.WaveVolume(), -600);
    EXPECT_EQ(player.WaveBalance(), 0);
    player.WaveInitialize(receiver);
    player.wavefile(file);
    player.WaveBalance(10000);
    player.WavePlay();
    rig.output->advance(441);
    EXPECT_EQ(rig.left(100), 0);  // fully right: the left channel is silent
    EXPECT_NE(rig.right(100), 0);
}

}  // namespace
}  // namespace wavelume
