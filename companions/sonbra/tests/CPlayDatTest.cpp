// The streaming player on a manual sound device: block sizes, what reaches the output from a
// file that is complete, growing or written in pieces that split frames, late notifications,
// the setters, the gains that the effect paths render tick by tick, the wait for the file and the failed
// set-ups.
#include "companions/sonbra/CPlayDat.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "companions/dsound/DSound.h"
#include "companions/sonbra/EffectPanel.h"
#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"
#include "shared/StoreEntries.h"

namespace sonbra {
namespace {

namespace fs = std::filesystem;
namespace audio = platform::audio;
using shared::entry::Mode;
using shared::entry::SonbraNotifySize;

// Every test of this program shares one store file, chosen before the store is first opened.
class StoreEnv : public ::testing::Environment {
public:
    void SetUp() override { setenv("VELMORA_STORE", (dir_.root() / "settings.db").c_str(), 1); }

private:
    testkit::TempDir dir_;
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new StoreEnv);

// Frame i of a test signal: both channels never 0, and told apart.
std::vector<int16_t> frames(size_t from, size_t count) {
    std::vector<int16_t> s;
    for (size_t i = from; i < from + count; ++i) {
        s.push_back(static_cast<int16_t>(i % 30000 + 1));
        s.push_back(static_cast<int16_t>(-static_cast<int32_t>(i % 30000) - 2));
    }
    return s;
}

class Window : public audio::EventReceiver {
public:
    explicit Window(CPlayDat& player) : player_(player) {}
    void DXCallback(int32_t eventId) override { player_.HandleNotifications(eventId); }

private:
    CPlayDat& player_;
};

class CPlayDatTest : public testing::Test {
protected:
    CPlayDatTest() {
        shared::writeText(Mode, "ON");
        shared::writeInt(SonbraNotifySize, 0);
        player.FileName(work.path("FOut.dat"));
        player.setProcessEnd([this] { ended = true; });
    }
    ~CPlayDatTest() override { audio::setDefaultDevice(nullptr); }

    void useDevice(uint32_t rate, uint32_t period = 441) {
        rig = std::make_unique<audiotest::ManualRig>(rate, period);
        rig->device->enableCallLog();
        audio::setDefaultDevice(rig->device);
    }

    void append(const std::vector<uint8_t>& bytes) {
        std::ofstream(work.path("FOut.dat"), std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Plays `count` frames period by period, handling the notifications after each.
    void play(uint32_t count, bool dispatch = true) {
        const uint32_t period = rig->output->periodFrames();
        for (uint32_t done = 0; done < count; done += period) {
            rig->output->advance(period);
            if (dispatch) audio::programEvents()->dispatch();
        }
    }

    // Runs the device's clock on to `t`, handling the notifications after each period.
    void runClockTo(std::chrono::nanoseconds t) {
        rig->runClockTo(t, [] { audio::programEvents()->dispatch(); });
    }

    std::vector<int16_t> output(size_t fromFrame) const {
        const auto& out = rig->output->output();
        return {out.begin() + static_cast<std::ptrdiff_t>(2 * fromFrame), out.end()};
    }

    // The output without its silent frames.
    std::vector<int16_t> sounding() const {
        std::vector<int16_t> s;
        const auto& out = rig->output->output();
        for (size_t i = 0; i + 1 < out.size(); i += 2) {
            if (out[i] != 0 || out[i + 1] != 0) {
                s.push_back(out[i]);
                s.push_back(out[i + 1]);
            }
        }
        return s;
    }

    testkit::TempDir work;
    std::unique_ptr<audiotest::ManualRig> rig;
    CPlayDat player;
    Window window{player};
    bool ended = false;
};

// 90 ms blocks of whole frames; the buffer holds 16, starts silent and is first written two
// blocks ahead, so the file's first frame plays after exactly two blocks of silence.
TEST_F(CPlayDatTest, PlaysTheFileAfterTwoSilentBlocks) {
    struct Case {
        int32_t rate, notify;
    };
    for (const Case c : {Case{22050, 7936}, Case{32000, 11520}, Case{44100, 15876}, Case{48000, 17280}}) {
        SCOPED_TRACE(c.rate);
        CPlayDat p;
        Window w(p);
        fs::remove(work.path("FOut.dat"));
        useDevice(static_cast<uint32_t>(c.rate));
        const uint32_t blockFrames = static_cast<uint32_t>(c.notify / 4);
        const auto data = frames(0, 20 * blockFrames);
        append(audiotest::pcm16(data));
        p.FileName(work.path("FOut.dat"));
        ASSERT_EQ(p.InitDirectSound(w, 2, c.rate, 16), 0);
        EXPECT_EQ(shared::readText(SonbraNotifySize), std::to_string(c.notify));
        EXPECT_EQ(p.g_nAnalyzeBlockSize, 100);
        const auto log = rig->device->callLog();
        EXPECT_NE(std::find(log.begin(), log.end(), "CreateSoundBuffer 0x181E0 " + std::to_string(16 * c.notify)),
                  log.end());
        p.PlayDatFile();
        play(18 * blockFrames);
        const auto out = output(0);
        ASSERT_GE(out.size(), 2u * 18 * blockFrames);
        EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 4 * blockFrames, [](int16_t v) { return v == 0; }));
        const std::vector<int16_t> played(out.begin() + 4 * blockFrames, out.begin() + 2 * 18 * blockFrames);
        EXPECT_EQ(played, std::vector<int16_t>(data.begin(), data.begin() + 2 * 16 * blockFrames));
    }
}

// A file that grows slower than it plays, in pieces that end inside frames: each block plays
// the whole frames there are, then silence; the rest follows in order, channels in place.
TEST_F(CPlayDatTest, AGrowingFilePlaysEveryFrameOnceAndInOrder) {
    useDevice(22050);
    append({});
    ASSERT_EQ(player.InitDirectSound(window, 2, 22050, 16), 0);
    player.PlayDatFile();
    const auto data = audiotest::pcm16(frames(0, 9000));
    const size_t pieces[] = {1001, 3, 2, 4097, 5, 7000, 11111, 1, 9000, 787};
    size_t at = 0;
    for (size_t piece : pieces) {
        piece = std::min(piece, data.size() - at);
        append({data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + piece)});
        at += piece;
        play(1984);  // one block
    }
    append({data.begin() + static_cast<std::ptrdiff_t>(at), data.end()});
    play(6 * 1984);
    EXPECT_EQ(sounding(), frames(0, 9000));
}

// Notifications handled late (the window thread busy), at the start or after a lap: the block
// that comes next goes to the write cursor, right after the period being mixed, and the blocks
// after it follow on. Every frame plays once and in order: none is written where the play cursor
// has passed, and what the cursor finds beyond the data written is silence, never the lap before.
TEST_F(CPlayDatTest, LateNotificationsLoseNothingAndRepeatNothing) {
    constexpr uint32_t kPeriod = 400;
    constexpr uint32_t kBlock = 3969;  // frames at 44100 Hz
    struct Case {
        const char* what;
        uint32_t before;  // frames played on time first
        uint32_t late;    // frames played while no notification is handled
    };
    const Case cases[] = {
        {"the next block's place is being mixed", 0, 19 * kPeriod},
        {"the play cursor is inside the next block's place", 0, 22 * kPeriod},
        {"the play cursor has passed the data written", 20 * kBlock, 4 * kBlock},
        {"most of a lap late", 20 * kBlock, 12 * kBlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlayDat p;
        Window w(p);
        fs::remove(work.path("FOut.dat"));
        useDevice(44100, kPeriod);
        append(audiotest::pcm16(frames(0, 40 * kBlock)));
        p.FileName(work.path("FOut.dat"));
        ASSERT_EQ(p.InitDirectSound(w, 2, 44100, 16), 0);
        p.PlayDatFile();
        play(c.before);
        play(c.late, false);
        const size_t cursor = rig->output->output().size() / 2;
        const size_t heard = sounding().size() / 2;
        audio::programEvents()->dispatch();
        play(6 * kBlock);
        const auto out = output(cursor);
        EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 2 * kPeriod, [](int16_t v) { return v == 0; }));
        const auto resumed = output(cursor + kPeriod);
        ASSERT_GE(resumed.size(), 2u * 4 * kBlock);
        EXPECT_EQ(std::vector<int16_t>(resumed.begin(), resumed.begin() + 2 * 4 * kBlock), frames(heard, 4 * kBlock));
        const auto all = sounding();
        EXPECT_EQ(all, frames(0, all.size() / 2));
    }
}

// After catching up with a stall of most of a lap, the sound follows the growing file again as
// closely as before: what the engine writes next is heard within three blocks, not a lap later.
TEST_F(CPlayDatTest, AfterALateCatchUpTheSoundFollowsTheFileAsClosely) {
    constexpr uint32_t kBlock = 3969;
    useDevice(44100, 400);
    append({});
    ASSERT_EQ(player.InitDirectSound(window, 2, 44100, 16), 0);
    player.PlayDatFile();
    play(3 * kBlock);
    play(12 * kBlock, false);
    audio::programEvents()->dispatch();
    play(2 * kBlock);
    EXPECT_TRUE(sounding().empty());
    append(audiotest::pcm16(frames(0, kBlock)));
    play(4 * kBlock);
    EXPECT_EQ(sounding(), frames(0, kBlock));
}

TEST_F(CPlayDatTest, SettersCheckTheirRangesWithAndWithoutABuffer) {
    struct Case {
        const char* call;
        int32_t value;
        bool accepted;
    };
    const Case cases[] = {
        {"volume", 1, false},        {"volume", 0, true},          {"volume", -10000, true},
        {"volume", -10001, false},   {"pan", -10000, true},        {"pan", 10000, true},
        {"pan", 10001, false},       {"frequency", 99, false},     {"frequency", 100, true},
        {"frequency", 100000, true}, {"frequency", 100001, false},
    };
    useDevice(44100);
    append(audiotest::pcm16(frames(0, 10)));
    CPlayDat bare;  // never set up: only its members change
    ASSERT_EQ(player.InitDirectSound(window, 2, 44100, 16), 0);
    for (CPlayDat* p : {&bare, &player}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.value));
            const std::string name = c.call;
            auto member = [&] { return name == "volume" ? p->volume() : name == "pan" ? p->balance() : p->frequency(); };
            const int32_t before = member();
            rig->device->enableCallLog();
            const size_t calls = rig->device->callLog().size();
            try {
                if (name == "volume") p->DatVolume(c.value);
                if (name == "pan") p->DatBalance(c.value);
                if (name == "frequency") p->SetDatFrequency(c.value);
                EXPECT_TRUE(c.accepted);
            } catch (const runtime::Error& e) {
                EXPECT_FALSE(c.accepted);
                EXPECT_EQ(e.number(), 5);
            }
            EXPECT_EQ(member(), c.accepted ? c.value : before);
            const size_t made = rig->device->callLog().size() - calls;
            EXPECT_EQ(made, p == &player && c.accepted ? 1u : 0u);
        }
    }
}

TEST_F(CPlayDatTest, OnlyTheBlockEventRefills) {
    useDevice(44100);
    append(audiotest::pcm16(frames(0, 10)));
    ASSERT_EQ(player.InitDirectSound(window, 2, 44100, 16), 0);
    EXPECT_FALSE(player.HandleNotifications(player.blockEvent() + 1000));
    EXPECT_FALSE(player.HandleNotifications(0));
    EXPECT_TRUE(player.HandleNotifications(player.blockEvent()));
}

// The engine never creates the file: the wait gives up once the run has ended, quickly.
TEST_F(CPlayDatTest, TheWaitForTheFileEndsWithTheRun) {
    useDevice(44100);
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shared::writeText(Mode, "OFF");
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(player.InitDirectSound(window, 2, 44100, 16), 0);
    const auto took = std::chrono::steady_clock::now() - start;
    stopper.join();
    EXPECT_TRUE(player.runEnded());
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(shared::readText(SonbraNotifySize), "0");
    player.PlayDatFile();  // no buffer: nothing happens
}

TEST_F(CPlayDatTest, SetUpFailuresGiveTheirNumberAndText) {
    useDevice(44100);
    append(audiotest::pcm16(frames(0, 10)));
    ASSERT_EQ(player.InitDirectSound(window, 2, 44100, 16), 0);
    EXPECT_EQ(player.InitDirectSound(window, 2, 44100, 16), audio::DSERR_ALREADYINITIALIZED);
    EXPECT_EQ(dsound::LastErrorText(), "The object is already initialized.");

    CPlayDat silent;
    useDevice(44100);
    rig->output->failOpenWith(audio::DSERR_NODRIVER);
    EXPECT_EQ(silent.InitDirectSound(window, 2, 44100, 16), audio::DSERR_NODRIVER);
    EXPECT_EQ(dsound::LastErrorText(), "No sound driver is available for use.");
    silent.PlayDatFile();
    EXPECT_EQ(silent.GetLastAPIErrMsg(), "");
}

// A rate the device cannot play ("Fs" is whatever the store holds) is refused as a format before
// any size is computed from it: no block size is published and no buffer made.
TEST_F(CPlayDatTest, ARateTheDeviceCannotPlayIsRefusedBeforeAnySizeIsComputed) {
    append(audiotest::pcm16(frames(0, 10)));
    for (const int32_t rate : {-1, -22050, 0, 99, 100001, 400000000, INT32_MIN}) {
        SCOPED_TRACE(rate);
        CPlayDat p;
        Window w(p);
        p.FileName(work.path("FOut.dat"));
        useDevice(44100);
        EXPECT_EQ(p.InitDirectSound(w, 2, rate, 16), 0);  // the stream's own failure is not passed on
        EXPECT_EQ(dsound::LastErrorText(), "The specified wave format is not supported.");
        EXPECT_EQ(p.notifySize(), 0);
        EXPECT_EQ(shared::readText(SonbraNotifySize), "0");
        p.PlayDatFile();  // no buffer: nothing happens
    }
}

TEST_F(CPlayDatTest, StopEndsPlaybackAndTheProcess) {
    useDevice(44100);
    append(audiotest::pcm16(frames(0, 20000)));
    ASSERT_EQ(player.InitDirectSound(window, 2, 44100, 16), 0);
    player.PlayDatFile();
    play(3 * 3969);
    const int32_t event = player.blockEvent();
    player.StopDatFile();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(player.HandleNotifications(event));
    rig->output->clearOutput();
    play(3969);
    EXPECT_TRUE(sounding().empty());
}

// Where the panel puts the ball; the manual pad and the pointer over it.
class PadView : public EffectView {
public:
    void placeBall(double left, double top) override { ball = {left, top}; }
    void showBall(bool) override {}
    void setPadCursor(bool) override {}
    std::array<double, 4> manualPadOnScreen() const override { return {500, 400, 711, 581}; }
    std::array<double, 2> pointerOnScreen() const override { return pointer; }
    void slidersChanged() override {}
    void timersChanged() override {}
    std::array<double, 2> ball{};
    std::array<double, 2> pointer{500, 400};
};

// A player set up on `file` and playing, with the effect controls of its window.
struct PlayingWithEffects {
    PlayingWithEffects(const std::string& file, int32_t rate) {
        player.setBallView(&view);
        player.FileName(file);
        setUp = player.InitDirectSound(window, 2, rate, 16);
        player.PlayDatFile();
    }
    CPlayDat player;
    Window window{player};
    PadView view;
    EffectPanel panel{player, view};
    int32_t setUp = -1;
};

// A sample of `amplitude` attenuated by `hundredthsDb`.
double attenuated(int16_t amplitude, int32_t hundredthsDb) { return amplitude * std::pow(10.0, -hundredthsDb / 2000.0); }

// Three ticks of a path on a playing player, with the sliders at speed 3, width 2, height 7 and
// radius 9: what each tick makes of the sliders shows in the interval, the ball's place, and the
// left and right gains that the output renders.
TEST_F(CPlayDatTest, EffectPathsRenderThePanAndVolumeTheirSlidersGive) {
    using P = EffectPanel;
    struct Case {
        const char* name;
        int mode, path;
        EffectTimer timer;
        int32_t interval;
        double left, top;
        int32_t pan, volume;
    };
    const Case cases[] = {
        // Rad = nearest(7 x 9.8 + 2) = 71, Horizontal = nearest(10 - 2 x 0.9) = 8; angle 30.
        {"HalfCirc", P::Mode2D, P::HalfCirc, EffectTimer::HalfCircle2D, 156, 141.75, 71.5122, 667, -615},
        // Rad = nearest(7 x 3.9 + 1) = 28, Horizontal = nearest(6 - 2 x 0.4) = 5; angle 48.
        {"Fix_H", P::Mode2D, P::Fix_H, EffectTimer::FixH, 140, 152.6, 120.3536, 800, -306},
        // RX = 2 x 8 + 1 = 17, RY = 7 + 1 = 8; angle 40.
        {"Fix_V", P::Mode2D, P::Fix_V, EffectTimer::Fixv, 140, 153.9274, 129.5134, 600, -255},
        // RX1 = nearest(9 x 7.5 + 5) = 72, the half going to the even side; theta -70.
        {"Circle 3D", P::Mode3D, P::Circle, EffectTimer::Circle3D, 156, 172.6255, 75.3421, -1026, 0},
        // Loops of 50 and 40 whatever the sliders; theta -70.
        {"Fix_V 3D", P::Mode3D, P::Fix_V, EffectTimer::FixV3D, 156, 165.1010, 139.9846, -1026, 0},
    };
    constexpr int16_t kAmplitude = 20000;
    useDevice(44100);
    append(audiotest::pcm16(std::vector<int16_t>(2 * 40 * 3969, kAmplitude)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingWithEffects playing(work.path("FOut.dat"), 44100);
        ASSERT_EQ(playing.setUp, 0);
        EffectPanel& panel = playing.panel;
        const PadView& view = playing.view;
        play(3 * 3969);  // past the two silent blocks
        panel.modeClick(c.mode);
        panel.pathClick(c.path);
        panel.SlidS.value = 3;
        panel.SlidH.value = 2;
        panel.SlidV.value = 7;
        panel.SlidCircle.value = 9;
        for (int i = 0; i < 3; ++i) panel.tick(c.timer);
        EXPECT_EQ(panel.timer(c.timer).interval, c.interval);
        EXPECT_NEAR(view.ball[0], c.left, 1e-3);
        EXPECT_NEAR(view.ball[1], c.top, 1e-3);

        play(441);
        const size_t last = rig->output->output().size() / 2 - 1;
        EXPECT_NEAR(rig->left(last), attenuated(kAmplitude, -c.volume + std::max(c.pan, 0)), 1);
        EXPECT_NEAR(rig->right(last), attenuated(kAmplitude, -c.volume + std::max(-c.pan, 0)), 1);
    }
}

// A stretch of output frames that all hold the same left and right sample.
struct Stretch {
    int16_t left, right;
    size_t frames;
};

std::vector<Stretch> stretches(const std::vector<int16_t>& out, size_t fromFrame) {
    std::vector<Stretch> runs;
    for (size_t f = fromFrame; 2 * f + 1 < out.size(); ++f) {
        if (runs.empty() || runs.back().left != out[2 * f] || runs.back().right != out[2 * f + 1]) {
            runs.push_back({out[2 * f], out[2 * f + 1], 0});
        }
        ++runs.back().frames;
    }
    return runs;
}

// Every tick of every path reaches the sound in order, each for as long as the tick lasts, none
// skipped: on the sound device's own block (1024 frames: 23 ms at 44.1 kHz, 46 ms at 22.05 kHz),
// with ticks 10 to 16 ms apart as the window's shortest timer gives them, and a device that
// takes each block when the one before has played. The input is constant, so each tick's pan
// and volume make one stretch of constant samples. On a busy machine time passes between the
// two setters of a tick (here a frame and more): its pan and volume are still heard together,
// never its volume with the pan of the tick before.
TEST_F(CPlayDatTest, EveryTickOfEveryPathIsHeardForItsOwnSpan) {
    using P = EffectPanel;
    using namespace std::chrono_literals;
    struct Path {
        const char* name;
        int mode, path;
        EffectTimer timer;
    };
    const Path paths[] = {
        {"PingH", P::Mode2D, P::PingH, EffectTimer::FlipFlopH},
        {"PingV", P::Mode2D, P::PingV, EffectTimer::FlipFlopV},
        {"Circle", P::Mode2D, P::Circle, EffectTimer::Circle},
        {"HalfCirc", P::Mode2D, P::HalfCirc, EffectTimer::HalfCircle2D},
        {"Fix_H", P::Mode2D, P::Fix_H, EffectTimer::FixH},
        {"Fix_V", P::Mode2D, P::Fix_V, EffectTimer::Fixv},
        {"Circle 3D", P::Mode3D, P::Circle, EffectTimer::Circle3D},
        {"Fix_V 3D", P::Mode3D, P::Fix_V, EffectTimer::FixV3D},
        {"Manual", P::Mode2D, P::Manual, EffectTimer::Manual},
    };
    const std::chrono::milliseconds gaps[] = {15ms, 10ms, 16ms, 13ms};
    constexpr int16_t kAmplitude = 20000;
    constexpr auto kFirstTick = 300ms;  // past the two silent blocks
    constexpr int kTicks = 40;
    struct Machine {
        uint32_t rate;
        std::chrono::nanoseconds clockRead;
    };
    for (const Machine machine : {Machine{44100, 0us}, Machine{22050, 0us}, Machine{44100, 30us}}) {
        const uint32_t rate = machine.rate;
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(path.name) + " at " + std::to_string(rate) + ", clock read " +
                         std::to_string(machine.clockRead.count()) + " ns");
            fs::remove(work.path("FOut.dat"));
            useDevice(rate, kOutputPeriodFrames);
            rig->output->setReadCost(machine.clockRead);
            append(audiotest::pcm16(std::vector<int16_t>(2 * 2 * rate, kAmplitude)));
            PlayingWithEffects playing(work.path("FOut.dat"), static_cast<int32_t>(rate));
            ASSERT_EQ(playing.setUp, 0);
            const CPlayDat& p = playing.player;
            PadView& view = playing.view;
            EffectPanel& panel = playing.panel;
            panel.modeClick(path.mode);
            panel.pathClick(path.path);

            // The pan and volume after each tick, and the frame of the tick's time.
            struct Tick {
                int32_t pan, volume;
                size_t frame;
            };
            std::vector<Tick> ticks;
            auto at = std::chrono::nanoseconds(kFirstTick);
            for (int i = 0; i < kTicks; ++i) {
                runClockTo(at);
                view.pointer = {500.0 + 5 * i, 400.0 + 4 * i};
                panel.tick(path.timer);
                ticks.push_back({p.balance(), p.volume(), static_cast<size_t>(at.count() * rate / 1'000'000'000)});
                at += gaps[i % 4];
            }
            runClockTo(at + 100ms);

            // What was heard from the first tick on, beside what the ticks set: ticks that set
            // what the one before set make one stretch with it.
            const auto heard = stretches(rig->output->output(), ticks.front().frame - 2 * kOutputPeriodFrames);
            std::vector<Tick> expected{{0, 0, 0}};
            for (const Tick& t : ticks) {
                if (t.pan != expected.back().pan || t.volume != expected.back().volume) expected.push_back(t);
            }
            ASSERT_EQ(heard.size(), expected.size());
            for (size_t i = 0; i < heard.size(); ++i) {
                SCOPED_TRACE(i);
                const Tick& e = expected[i];
                EXPECT_NEAR(heard[i].left, attenuated(kAmplitude, -e.volume + std::max(e.pan, 0)), 1);
                EXPECT_NEAR(heard[i].right, attenuated(kAmplitude, -e.volume + std::max(-e.pan, 0)), 1);
                if (i > 0 && i + 1 < heard.size()) {
                    const double span = static_cast<double>(expected[i + 1].frame - e.frame);
                    EXPECT_NEAR(static_cast<double>(heard[i].frames), span, 2);
                }
            }
        }
    }
}

}  // namespace
}  // namespace sonbra
