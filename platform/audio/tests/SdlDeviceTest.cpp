// The SDL output under SDL's headless drivers: `dummy` paces like a sound card, `disk` writes
// what it plays to a file; an unknown driver is a machine without sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/audio/SdlEndpoint.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"

using namespace platform::audio;

namespace {

constexpr uint32_t kFrames = 4410;  // 0.1 s

class SdlDeviceTest : public testing::Test {
protected:
    // Plays 0.1 s of a constant 1000 through SDL once; true when its stop event came.
    bool playOnce() {
        auto device = Device::create(std::make_unique<SdlOutput>());
        auto buffer = device->createSoundBuffer({DSBCAPS_CTRLPOSITIONNOTIFY, kFrames * 4, pcm16Format(2, 44100)});
        buffer->write(0, audiotest::pcm16(std::vector<int16_t>(2 * kFrames, 1000)));
        bool stopped = false;
        const int32_t id = events->createEvent([&](int32_t) { stopped = true; });
        buffer->setNotificationPositions(events, {{DSBPN_OFFSETSTOP, id}});
        buffer->play(0);
        for (int i = 0; i < 100 && !stopped; ++i) {
            events->waitAndDispatch(std::chrono::milliseconds(50));
        }
        return stopped;
    }

    std::shared_ptr<EventQueue> events = std::make_shared<EventQueue>();
};

TEST_F(SdlDeviceTest, DummyDriverPlaysToTheEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(playOnce());
}

TEST_F(SdlDeviceTest, DiskDriverWritesWhatWasPlayed) {
    audiotest::TempFolder folder;
    const auto file = folder.root() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    ASSERT_TRUE(playOnce());
    std::ifstream in(file, std::ios::binary);
    int16_t frame[2];
    uint32_t ours = 0;
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        ours += frame[0] == 1000 && frame[1] == 1000;
    }
    EXPECT_EQ(ours, kFrames);
}

TEST_F(SdlDeviceTest, WithoutADriverTheDeviceExistsAndPlayingFailsWithNoDriver) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto device = Device::create(std::make_unique<SdlOutput>());
    auto buffer = device->createSoundBuffer({0, 400, pcm16Format(2, 44100)});
    try {
        buffer->play(0);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), DSERR_NODRIVER);
    }
}

}  // namespace
