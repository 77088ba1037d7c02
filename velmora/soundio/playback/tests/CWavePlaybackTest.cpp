/*
 * Checks CWavePlayback through the calls it makes on a sound device and the samples that come out
 * of it. The fixture installs a manually advanced device as the default, writes two short WAV
 * files and keeps a mark in the device's call log. A table of cases covers the player's states by
 * comparing the calls of a single operation. The remaining tests cover position, levels, stop
 * events, initialising again and failures. Events reach the window only when a test dispatches the
 * queue.
 */
#include "velmora/soundio/playback/CWavePlayback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"

using namespace platform::audio;
using soundio::CWavePlayback;

namespace {

struct Window : EventReceiver {
    void DXCallback(int32_t id) override { received.push_back(id); }
    std::vector<int32_t> received;
};

class CWavePlaybackTest : public testing::Test {
protected:
    CWavePlaybackTest() {
        // Players open the default device, so the rig has to be installed before any test body
        // runs; the destructor removes it again for the tests that follow.
        setDefaultDevice(rig.device);
        rig.device->enableCallLog();
        // At 4 bytes a frame the files hold 441 x 4 = 1764 and 882 x 4 = 3528 bytes, different
        // sizes that WaveSize can tell apart.
        writeWav(fileA, 441);
        writeWav(fileB, 882);
        programEvents()->dispatch();  // nothing left over from another test
    }
    ~CWavePlaybackTest() override { setDefaultDevice(nullptr); }

    // A stereo 44100 Hz file of `frames` frames of a constant 1000.
    static void writeWav(const std::string& path, uint32_t frames) {
        // Two samples per frame, one for each channel, hence 2 * frames values.
        audiotest::writeWav(path, pcm16Format(2, 44100), audiotest::pcm16(std::vector<int16_t>(2 * frames, 1000)));
    }
    // The calls made on the device since the last look.
    std::vector<std::string> newCalls() {
        // Returns the log from the mark onwards and moves the mark to the end. Calling it and
        // dropping the result therefore discards the calls of the preparation steps.
        const auto log = rig.device->callLog();
        std::vector<std::string> fresh(log.begin() + static_cast<std::ptrdiff_t>(seen), log.end());
        seen = log.size();
        return fresh;
    }
    void deliverEvents() { programEvents()->dispatch(); }

    audiotest::ManualRig rig;
    audiotest::TempFolder folder;
    const std::string fileA = (folder.root() / "a.wav").string();
    const std::string fileB = (folder.root() / "b.wav").string();
    size_t seen = 0;
    Window window;
};

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

enum class Op { FileA, FileAUpper, FileB, FileEmpty, Play, PlayLooping, Stop, StopPause };

struct StateCase {
    const char* name;
    std::vector<Op> before;
    Op op;
    std::vector<std::string> calls;  // "<A>" and "<B>" stand for the two files
};

// Test listings show the case's name, not the bytes of the case.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class CWavePlaybackStates : public CWavePlaybackTest, public testing::WithParamInterface<StateCase> {
protected:
    void run(Op op) {
        switch (op) {
        case Op::FileA: player.wavefile(fileA); break;
        case Op::FileAUpper: player.wavefile(upper(fileA)); break;
        case Op::FileB: player.wavefile(fileB); break;
        case Op::FileEmpty: player.wavefile(""); break;
        case Op::Play: player.WavePlay(); break;
        case Op::PlayLooping: player.WavePlay(true); break;
        case Op::Stop: player.WaveStop(); break;
        case Op::StopPause: player.WaveStop(true); break;
        }
    }
    // The case table is built before any fixture has its temporary folder, so it carries tags that
    // are replaced here by the real paths. The 3 is the length of a tag.
    std::string expand(std::string call) const {
        for (auto [tag, path] : {std::pair{"<A>", &fileA}, std::pair{"<B>", &fileB}}) {
            if (auto at = call.find(tag); at != std::string::npos) {
                call.replace(at, 3, *path);
            }
        }
        return call;
    }
    CWavePlayback player;
};

// The order matters: the stop notification is set on the new buffer, and pan and volume are
// applied before it starts.
const std::vector<std::string> kBuildAndPlay = {"CreateSoundBufferFromFile 0x141C0 <A>", "SetNotificationPositions 1",
                                                "SetPan 0", "SetVolume 0", "Play 0"};

TEST_P(CWavePlaybackStates, MakesTheBackendCallsOfItsState) {
    const StateCase& c = GetParam();
    player.WaveInitialize(window);
    for (Op op : c.before) {
        run(op);
    }
    // Drops the calls made by the earlier steps, so only those of the operation under test are
    // compared.
    newCalls();
    run(c.op);
    std::vector<std::string> expected;
    for (const auto& call : c.calls) {
        expected.push_back(expand(call));
    }
    EXPECT_EQ(newCalls(), expected);
}

// Each case starts with a newly bound player. A probe is logged with 0x10100 and a play buffer
// with 0x141C0, which separates choosing a file from building its buffer; "Play 1" is looping
// playback and "Play 0" is not.
INSTANTIATE_TEST_SUITE_P(
    Table, CWavePlaybackStates,
    testing::Values(
        StateCase{"NewNameIsProbed", {}, Op::FileA, {"CreateSoundBufferFromFile 0x10100 <A>"}},
        StateCase{"SameNameInOtherCaseIsNotProbed", {Op::FileA}, Op::FileAUpper, {}},
        StateCase{"SameNameKeepsTheChosenState", {Op::FileA, Op::FileAUpper}, Op::Play, kBuildAndPlay},
        StateCase{"EmptyNameLeavesNothingToPlay", {Op::FileA, Op::FileEmpty}, Op::Play, {}},
        StateCase{"PlayWithoutAFileDoesNothing", {}, Op::Play, {}},
        StateCase{"PlayInStateOneBuildsThenPlays", {Op::FileA}, Op::Play, kBuildAndPlay},
        StateCase{"PlayInStateTwoReusesTheBuffer", {Op::FileA, Op::Play, Op::StopPause}, Op::PlayLooping,
                  {"SetPan 0", "SetVolume 0", "Play 1"}},
        StateCase{"NewNameWhilePlayingIsProbedAndBuiltAtTheNextPlay", {Op::FileA, Op::Play, Op::FileB}, Op::Play,
                  {"CreateSoundBufferFromFile 0x141C0 <B>", "SetNotificationPositions 1", "SetPan 0",
                   "SetVolume 0", "Play 0"}},
        StateCase{"PlayAfterAFullStopRebuilds", {Op::FileA, Op::Play, Op::Stop}, Op::Play, kBuildAndPlay},
        StateCase{"PauseStops", {Op::FileA, Op::Play}, Op::StopPause, {"Stop"}},
        StateCase{"StopStops", {Op::FileA, Op::Play}, Op::Stop, {"Stop"}},
        StateCase{"StopOfAPlayerThatNeverPlayedDoesNothing", {Op::FileA}, Op::StopPause, {}}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(CWavePlaybackTest, PauseKeepsTheBufferAndStopReleasesIt) {
    CWavePlayback player;
    player.WaveInitialize(window);
    player.wavefile(fileA);
    player.WavePlay();
    rig.output->advance(100);
    player.WaveStop(true);
    // 100 frames of 4 bytes each give 400, still readable because a pause keeps the buffer.
    EXPECT_EQ(player.WavePosition(), 400);
    EXPECT_EQ(player.WaveStatus(), 0);
    player.WaveStop();
    try {
        // The full stop released the buffer, so asking for the position raises error 91 instead of
        // returning 0.
        player.WavePosition();
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

TEST_F(CWavePlaybackTest, PanVolumeAndFormatReachTheBuffer) {
    CWavePlayback player;
    player.WaveInitialize(window);
    player.wavefile(fileB);
    EXPECT_EQ(player.WaveFormat(), pcm16Format(2, 44100));
    EXPECT_EQ(player.WaveSize(), 882 * 4);
    // No buffer exists yet, so both values are only stored and reach the device when WavePlay
    // starts.
    player.WaveBalance(3000);
    player.WaveVolume(-600);
    player.WavePlay(true);
    EXPECT_EQ(player.WaveStatus(), static_cast<int32_t>(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING));
    rig.output->advance(10);
    // Levels are in hundredths of a decibel. Left loses 600 for volume and 3000 for balance, 36 dB
    // in all, so 1000 becomes about 15.8; right loses only the 6 dB and gives 501.
    EXPECT_EQ(rig.left(9), 16);  // 1000 x 10^-1.8
    EXPECT_EQ(rig.right(9), 501);
    newCalls();
    player.WaveVolume(0);  // applied at once while playing
    EXPECT_EQ(newCalls(), std::vector<std::string>{"SetVolume 0"});
}

TEST_F(CWavePlaybackTest, VolumeAndBalanceOutsideTheirRangeRaiseError5AndChangeNothing) {
    CWavePlayback player;
    // The declared element type picks the setter from each overloaded getter and setter pair.
    const std::pair<void (CWavePlayback::*)(int32_t), int32_t> rejected[] = {
        {&CWavePlayback::WaveVolume, 1}, {&CWavePlayback::WaveVolume, -10001},
        {&CWavePlayback::WaveBalance, 10001}, {&CWavePlayback::WaveBalance, -10001}};
    // The accepted extremes are set first, so the checks after the loop show that no refused value
    // replaced them.
    player.WaveVolume(-10000);
    player.WaveBalance(10000);
    for (auto [set, value] : rejected) {
        try {
            (player.*set)(value);
            ADD_FAILURE() << value;
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), runtime::ErrInvalidArgument);
        }
    }
    EXPECT_EQ(player.WaveVolume(), -10000);
    EXPECT_EQ(player.WaveBalance(), 10000);
    player.WaveVolume(0);
    player.WaveBalance(-10000);
    EXPECT_EQ(player.WaveVolume(), 0);
    EXPECT_EQ(player.WaveBalance(), -10000);
}

TEST_F(CWavePlaybackTest, StopEventReachesTheWindowAtTheEndAndOnStop) {
    CWavePlayback player;
    player.WaveInitialize(window);
    player.wavefile(fileA);
    player.WavePlay();
    // The file has 441 frames. After 440 nothing may be signalled; the one remaining frame ends
    // playback and sends the event.
    rig.output->advance(440);
    deliverEvents();
    EXPECT_TRUE(window.received.empty());
    rig.output->advance(1);
    deliverEvents();
    EXPECT_EQ(window.received, std::vector<int32_t>{player.WaveEvent()});

    // Pausing also stops the buffer, so a second event arrives although the end was not reached.
    player.WavePlay();
    player.WaveStop(true);
    deliverEvents();
    EXPECT_EQ(window.received.size(), 2u);
}

TEST_F(CWavePlaybackTest, InitialisingAgainReplacesTheEventAndRebuildsFromAnExistingFile) {
    CWavePlayback player;
    player.WaveInitialize(window);
    const int32_t first = player.WaveEvent();
    player.wavefile(fileA);
    player.WavePlay();
    // Binding again while playing stops the sound and replaces the event. The window must receive
    // neither that stop nor the old event signalled by hand below.
    player.WaveInitialize(window);
    EXPECT_NE(player.WaveEvent(), first);
    EXPECT_NE(player.WaveEvent(), 0);
    programEvents()->signal(first);  // the old event is gone
    deliverEvents();
    EXPECT_TRUE(window.received.empty());

    newCalls();
    // The file is not chosen again: its name survived the second initialisation, so playing builds
    // a new buffer.
    player.WavePlay();
    EXPECT_EQ(newCalls().front(), "CreateSoundBufferFromFile 0x141C0 " + fileA);

    std::filesystem::remove(fileA);  // gone: the next initialisation leaves nothing to play
    player.WaveInitialize(window);
    newCalls();
    player.WavePlay();
    EXPECT_TRUE(newCalls().empty());
}

TEST_F(CWavePlaybackTest, WithoutASoundDeviceOnlyPlayingFails) {
    rig.output->failOpenWith(DSERR_NODRIVER);
    CWavePlayback player;
    // Binding and choosing the file stand outside the try block: both must work without a driver,
    // and the error may appear only at WavePlay.
    player.WaveInitialize(window);
    player.wavefile(fileA);
    try {
        player.WavePlay();
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), DSERR_NODRIVER);
    }
}

TEST_F(CWavePlaybackTest, AFileThatCannotBeReadFailsAndKeepsTheChoice) {
    CWavePlayback player;
    player.WaveInitialize(window);
    player.wavefile(fileA);
    try {
        // The probe throws before the new name is stored, so fileA stays chosen.
        player.wavefile((folder.root() / "missing.wav").string());
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::ErrFileNotFound);
    }
    EXPECT_EQ(player.wavefile(), fileA);
}

}  // namespace
