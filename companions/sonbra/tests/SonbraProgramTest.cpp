// Sonbra as a real process: SDL's disk driver records what it plays, Qt draws off screen, and the
// test plays the main program's part through the store and the work folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "shared/testing/ProgramRun.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"

namespace {

namespace entry = shared::entry;
using shared::testing::eventually;
using shared::testing::ProgramRun;
using namespace std::chrono_literals;

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<int16_t> samples(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> s(bytes.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return s;
}

// The frames of the recorded output that are not silent.
std::vector<int16_t> sounding(const std::vector<int16_t>& out) {
    std::vector<int16_t> s;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        if (out[i] != 0 || out[i + 1] != 0) {
            s.push_back(out[i]);
            s.push_back(out[i + 1]);
        }
    }
    return s;
}

// Sonbra in its own work folder and store, off screen, its sound recorded by SDL's disk driver
// (or with a driver that does not exist: a machine without sound), at the start of a run.
std::unique_ptr<ProgramRun> sonbraRun(int rate, const char* driver = "disk") {
    auto run = std::make_unique<ProgramRun>();
    run->setEnv("QT_QPA_PLATFORM", "offscreen");
    run->setEnv("SDL_AUDIODRIVER", driver);
    run->setEnv("SDL_DISKAUDIOFILE", run->path("played.raw"));
    run->setEnv("VELMORA_SHOW", "hidden");
    run->set(entry::Mode, "ON");
    run->set(entry::Fs, std::to_string(rate));
    return run;
}

class SonbraProgram : public testing::Test {
protected:
    void TearDown() override {
        // Nothing of ours is left: no child process, running or a zombie.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
};

// The engine's output, written in pieces that split frames, plays after two silent blocks with
// every frame once, in order, channels in place.
TEST_F(SonbraProgram, PlaysTheGrowingOutputFrameForFrame) {
    struct Case {
        int rate;
        bool stereo;  // else both channels carry the same (mono) sound
        int notify;
    };
    for (const Case c : {Case{44100, true, 15876}, Case{22050, false, 7936}}) {
        SCOPED_TRACE(c.rate);
        auto run = sonbraRun(c.rate);
        ProgramRun& one = *run;
        std::vector<int16_t> frames;
        for (int i = 0; i < c.rate / 4; ++i) {
            const auto left = static_cast<int16_t>(1 + i % 20000);
            frames.push_back(left);
            frames.push_back(c.stereo ? static_cast<int16_t>(-2 - i % 20000) : left);
        }
        const auto bytes = wavbytes::pcm16(frames);
        ASSERT_TRUE(one.start(SONBRA_PROGRAM));
        std::this_thread::sleep_for(100ms);  // waiting for the file
        const size_t pieces[] = {3, 6001, 2, 10000, 7, 4093, 20011};
        size_t at = 0;
        for (size_t i = 0; at < bytes.size(); ++i) {
            const size_t n = std::min(pieces[i % std::size(pieces)], bytes.size() - at);
            std::ofstream(one.path("FOut.dat"), std::ios::binary | std::ios::app)
                .write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::streamsize>(n));
            at += n;
            std::this_thread::sleep_for(15ms);
        }
        const auto heard = [&] { return sounding(samples(readAll(one.path("played.raw")))).size(); };
        ASSERT_TRUE(eventually([&] { return heard() >= frames.size(); }, 30s))
            << heard() / 2 << " of " << frames.size() / 2 << " frames heard; " << one.errorOutput();
        EXPECT_EQ(one.get(entry::SonbraNotifySize), std::to_string(c.notify));
        const auto exit = one.stopAndWait(::testkit::kHangGuard);
        ASSERT_TRUE(exit.has_value()) << "still running after the hang guard";
        EXPECT_EQ(*exit, 0);
        const auto out = samples(readAll(one.path("played.raw")));
        EXPECT_EQ(sounding(out), frames);
        size_t silent = 0;
        while (silent < out.size() && out[silent] == 0) ++silent;
        EXPECT_GE(silent, static_cast<size_t>(c.notify));  // two blocks of 2 bytes a sample
    }
}

// However far it got, the program ends within the hang guard once "Mode" is not "ON", or once a
// stop signal comes; a signal leaves the run to the others.
TEST_F(SonbraProgram, EndsPromptlyInEveryWaitingState) {
    enum class State { WaitingForFile, Playing, NoSoundDevice, NoDataYet };
    struct Case {
        State state;
        const char* stopWith;  // the "Mode" written, unless a signal is sent
        int signal = 0;
    };
    const Case cases[] = {
        {State::WaitingForFile, "OFF"}, {State::Playing, "OFF"},          {State::Playing, "on"},
        {State::NoSoundDevice, "OFF"},  {State::NoDataYet, "OFF"},        {State::WaitingForFile, "ON", SIGTERM},
        {State::Playing, "ON", SIGTERM}, {State::Playing, "ON", SIGINT},  {State::Playing, "ON", SIGHUP},
        {State::NoSoundDevice, "ON", SIGTERM}, {State::NoDataYet, "ON", SIGTERM},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + ", " + c.stopWith + ", " + std::to_string(c.signal));
        auto run = sonbraRun(44100, c.state == State::NoSoundDevice ? "no-such-driver" : "disk");
        ProgramRun& one = *run;
        if (c.state == State::Playing) {
            std::ofstream(one.path("FOut.dat"), std::ios::binary) << std::string(44100, '\x11');
        } else if (c.state != State::WaitingForFile) {
            std::ofstream(one.path("FOut.dat"), std::ios::binary);
        }
        ASSERT_TRUE(one.start(SONBRA_PROGRAM));
        if (c.state == State::WaitingForFile) {
            // The sound output is open (its file is made) just before the wait for the data.
            ASSERT_TRUE(eventually([&] { return std::ifstream(one.path("played.raw")).good(); }, 30s));
            std::this_thread::sleep_for(100ms);
        } else {
            // Loaded: its window id is published (0 off screen).
            ASSERT_TRUE(eventually([&] { return one.get(entry::SonbraHandle).has_value(); }, 30s));
            std::this_thread::sleep_for(200ms);
        }
        ASSERT_TRUE(one.running());
        if (c.signal == 0) one.set(entry::Mode, c.stopWith);
        else ::kill(one.pid(), c.signal);
        const auto exit = one.waitExit(::testkit::kHangGuard);
        ASSERT_TRUE(exit.has_value()) << "still running after the hang guard";
        EXPECT_EQ(*exit, 0);
        EXPECT_EQ(one.get(entry::Mode), c.stopWith);
    }
}

// A rate no device can play: the set-up fails with its text, the window stays without sound,
// and the program ends cleanly with the run.
TEST_F(SonbraProgram, ARateNoDeviceCanPlayLeavesItSilentUntilTheRunEnds) {
    auto run = sonbraRun(-1);
    std::ofstream(run->path("FOut.dat"), std::ios::binary) << std::string(44100, '\x11');
    ASSERT_TRUE(run->start(SONBRA_PROGRAM));
    eventually([&] { return !run->running() || run->get(entry::SonbraHandle).has_value(); }, 30s);
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(run->running()) << run->errorOutput();
    const auto exit = run->stopAndWait(::testkit::kHangGuard);
    ASSERT_TRUE(exit.has_value()) << "still running after the hang guard";
    EXPECT_EQ(*exit, 0) << run->errorOutput();
    EXPECT_NE(run->errorOutput().find("Sonbra: The specified wave format is not supported."), std::string::npos)
        << run->errorOutput();
    EXPECT_EQ(run->get(entry::SonbraNotifySize), std::nullopt);
}

// A run that had ended before the program started: it does not stay to attach to the next one.
TEST_F(SonbraProgram, AStaleStartEndsAtOnce) {
    auto run = sonbraRun(44100);
    run->set(entry::Mode, "OFF");
    ASSERT_TRUE(run->start(SONBRA_PROGRAM));
    const auto exit = run->waitExit(30s);  // its start-up included, on a loaded machine
    ASSERT_TRUE(exit.has_value()) << run->errorOutput();
    EXPECT_EQ(*exit, 0) << run->errorOutput();
    EXPECT_EQ(run->get(entry::SonbraNotifySize), std::nullopt);
}

}  // namespace
