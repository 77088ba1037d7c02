// The start, stop, poll and exit sequences as ordered logs of what they do, against fakes of the
// windows and of the system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "velmora/app/RunControl.h"
#include "velmora/app/tests/FakeRunWindow.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Contains;
using ::testing::Not;


// The start, stop, poll and exit of RunControl run here against a fake window and a fake system
// that write to one shared log, so a test sees the order of steps across both. A test seeds the
// fake store, work files or missing programs, calls a handler, then compares the log and the flags
// in RunState. Nothing sleeps: a pause is only a log entry, and its hook lets a test call back
// into RunControl in the middle of a sequence. The joined app, section and key made here is the
// form in which tests seed and read the store, such as "QOR/Velmora/STOP".
std::string key(const shared::StoreEntry& e) {
    return std::string(e.app) + "/" + std::string(e.section) + "/" + std::string(e.key);
}

class FakeSystem : public RunSystem {
public:
    explicit FakeSystem(Log& log) : log_(log) {}
    // The fallback answers only for an entry that is absent; any stored text, whatever it is,
    // comes back as it stands. The poll test relies on this difference.
    std::string read(const shared::StoreEntry& e, std::string_view fallback) override {
        auto it = store.find(key(e));
        return it == store.end() ? std::string(fallback) : it->second;
    }
    // The log line carries the key without its app and section, so entries that share a key name
    // look alike in the log. A test that must tell them apart looks in the store instead.
    void write(const shared::StoreEntry& e, std::string_view text) override {
        store[key(e)] = std::string(text);
        log_.push_back(std::string(e.key) + "=" + std::string(text));
    }
    bool workFileExists(std::string_view name) override { return files.count(std::string(name)) > 0; }
    // Logged whether or not the file was there, so a delete line in the log means that RunControl
    // asked for the removal, not that a file existed.
    void removeWorkFile(std::string_view name) override {
        files.erase(std::string(name));
        log_.push_back("delete " + std::string(name));
    }
    // The attempt is logged before the check for a missing program, so a failed start counts in
    // the log like a successful one.
    bool start(std::string_view program, platform::ShowStyle style, std::string& error) override {
        log_.push_back("start " + std::string(program) + (style == platform::ShowStyle::Hidden ? " hidden" : " shown"));
        if (missing.count(std::string(program))) {
            error = "no such program";
            return false;
        }
        return true;
    }
    // The hook runs inside the pause, in place of the timer ticks and close requests that can
    // arrive while a real pause lasts.
    void pause(int ms) override {
        log_.push_back("pause " + std::to_string(ms));
        if (onPause) onPause();
    }
    void closeWindow(int32_t handle) override { log_.push_back("close " + std::to_string(handle)); }
    void endCompanions() override { log_.push_back("end companions"); }
    void endProcess() override { log_.push_back("end process"); }

    std::map<std::string, std::string> store;
    std::set<std::string> files;
    std::set<std::string> missing;
    std::function<void()> onPause;

private:
    Log& log_;
};

class RunControlTest : public ::testing::Test {
protected:
    // Members are built in this order: the log must exist before the two fakes that hold a
    // reference to it, and RunControl comes last because it refers to the state and both fakes.
    Log log;
    RunState state;
    FakeRunWindow window{&log};
    FakeSystem sys{log};
    RunControl run{state, window, sys};

    void startRun() {
        // The handler takes the button's value by reference and may set it back to 0 to refuse, so
        // it needs a variable. Tests that check for a refusal keep their own.
        int16_t v = 1;
        run.ChkStartStop(v);
    }
    void stopRun() {
        int16_t v = 0;
        run.ChkStartStop(v);
    }
};

// The start of a WAV run, every step in order.
const Log kWavStart = {
    "images running", "image2 on", "pointer 11",
    "QP=0.5", "QT=1.5", "Mode=ON", "delete FRecord.dat", "delete FOut.dat", "Mode=ON", "pause 100",
    "start Sonbra hidden", "start Plotra shown",
    "Left=3720", "Top=5970", "Width=4845", "pause 1000",
    "STOP=ON", "start Durvik hidden", "plotraShow", "pointer 0"};

TEST_F(RunControlTest, WavStartRunsEveryStepInOrder) {
    // Pitch position 1 gives the QP=0.5 of the expected log, and tempo position 150 gives its
    // QT=1.5.
    window.pitch = 1;
    window.tempo = 150;
    sys.files = {"FRecord.dat", "FOut.dat"};
    startRun();
    EXPECT_THAT(log, ElementsAreArray(kWavStart));
    EXPECT_TRUE(state.g_bProcessing);
    EXPECT_TRUE(state.m_bProcessing);
    EXPECT_TRUE(state.m_bStopShown);
    EXPECT_EQ(state.g_bOutNotConverted, 1);
}

TEST_F(RunControlTest, CdStartStartsRecorderFirstAndLaysNoScopeOverThePanel) {
    window.cd = true;
    startRun();
    // Only the steps from the first pause on are compared. If that pause were missing, the tail
    // would be empty and the match would fail.
    const Log tail(std::find(log.begin(), log.end(), "pause 100"), log.end());
    EXPECT_THAT(tail, ElementsAre("pause 100", "start Recorder hidden", "pause 2000", "start Sonbra hidden",
                                  "start Plotra shown", "Left=3720", "Top=5970", "Width=4845", "pause 1000",
                                  "STOP=ON", "start Durvik hidden", "pointer 0"));
}

TEST_F(RunControlTest, HiddenPanelSendsPlotraToItsOwnPlace) {
    window.downVisible = false;
    startRun();
    // Looked up in the store because the log would show only Left, Top and Width. An entry that
    // was never written reads as empty text here and fails the comparison.
    for (const char* k : {"MainLeftDown/Left", "MainTopDown/Top", "MainTopDown/Width"})
        EXPECT_EQ(sys.store["Velmorex/" + std::string(k)], "-8000") << k;
}

TEST_F(RunControlTest, RecordingIsKeptOnlyUntilTheFirstStop) {
    state.g_bRestart = true;  // as the main window loads
    sys.files = {"FRecord.dat"};
    startRun();
    EXPECT_THAT(log, Not(Contains("delete FRecord.dat")));
    stopRun();
    // Without this the second check would also search the steps of the first start and of the
    // stop.
    log.clear();
    startRun();
    EXPECT_THAT(log, Contains("delete FRecord.dat"));
}

TEST_F(RunControlTest, StartWhilePlayingDoesNothingAndRefuses) {
    for (bool in : {true, false}) {
        state.m_bPlayingIn = in;
        state.m_bPlayingOut = !in;
        int16_t v = 1;
        run.ChkStartStop(v);
        // The handler has put the button's value back from 1 to 0, so the button does not stay
        // pressed for a run that never began.
        EXPECT_EQ(v, 0);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(state.g_bProcessing);
    }
}

TEST_F(RunControlTest, StopWritesOffAndWaitsASecond) {
    startRun();
    log.clear();
    stopRun();
    EXPECT_THAT(log, ElementsAre("images stopped", "Mode=OFF", "pause 1000", "image2 off"));
    EXPECT_FALSE(state.g_bProcessing);
    EXPECT_FALSE(state.m_bProcessing);
    EXPECT_FALSE(state.m_bStopShown);
    EXPECT_FALSE(state.g_bRestart);
}

TEST_F(RunControlTest, EngineEndWithLoopOnRestartsAndKeepsTheRecording) {
    sys.store["QOR/Velmora/STOP"] = "OFF";
    sys.files = {"FRecord.dat", "FOut.dat"};
    window.loop = true;
    run.Timer1_Timer();
    // The restart is nested in the stop: the stop runs up to its pause, the whole start follows,
    // and only then comes the stop's last step, "image2 off".
    Log expected = {"STOP=ON", "images stopped", "Mode=OFF", "pause 1000"};
    // The start's steps are reused with two changes: the recording is not deleted, and both
    // factors are 1 because this test leaves the fake window's sliders where they are.
    for (const auto& step : kWavStart)
        if (step != "delete FRecord.dat") expected.push_back(step == "QP=0.5" ? "QP=1" : step == "QT=1.5" ? "QT=1" : step);
    expected.push_back("image2 off");
    EXPECT_THAT(log, ElementsAreArray(expected));
    // The restarted run goes on, with the flags the stop's last steps leave.
    EXPECT_TRUE(state.g_bProcessing);
    EXPECT_TRUE(state.m_bStopShown);
    // A start sets this flag, but the outer stop clears it after the nested start has returned.
    // Code that asks whether a run is on after a loop's restart gets different answers from this
    // flag and from g_bProcessing.
    EXPECT_FALSE(state.m_bProcessing);
    EXPECT_FALSE(state.g_bRestart);
}

// A loop's restart while the window lies minimised, its panels put away: the oscilloscope starts
// hidden, where it would show itself off the screen, and the restore shows it.
TEST_F(RunControlTest, ARestartWhileTheWindowLiesMinimisedStartsTheOscilloscopeHidden) {
    sys.store["QOR/Velmora/STOP"] = "OFF";
    window.loop = true;
    window.minimisedWindow = true;
    window.downVisible = false;
    run.Timer1_Timer();
    EXPECT_THAT(log, Contains("start Plotra hidden"));
    EXPECT_THAT(log, Not(Contains("start Plotra shown")));
}

TEST_F(RunControlTest, PollActsOnlyOnExactlyOff) {
    const struct {
        const char* stored;  // nullptr: no entry
        // A missing entry counts as the engine's end, so the poll must pass OFF as its fallback.
        // The comparison is exact: "off" in small letters does not stop.
        bool stops;
    } cases[] = {{"OFF", true}, {nullptr, true}, {"ON", false}, {"off", false}, {"", false}};
    for (const auto& c : cases) {
        sys.store.clear();
        log.clear();
        if (c.stored) sys.store["QOR/Velmora/STOP"] = c.stored;
        run.Timer1_Timer();
        EXPECT_EQ(!log.empty(), c.stops) << (c.stored ? c.stored : "(none)");
        if (c.stops) {
            // The entry is set back to ON before any other step, so the same report of an end is
            // not acted on twice.
            EXPECT_EQ(log.front(), "STOP=ON");
        }
    }
}

TEST_F(RunControlTest, PollDuringASequencesPauseWaits) {
    sys.store["QOR/Velmora/STOP"] = "OFF";
    int ticks = 0;
    // A WAV start pauses twice, for 100 and 1000 ms, and both come before it writes STOP=ON. Each
    // tick therefore still finds OFF in the store and has to leave it alone.
    sys.onPause = [&] {
        ++ticks;
        run.Timer1_Timer();
    };
    startRun();
    // Guards the test itself: without a tick the checks below would pass for nothing.
    EXPECT_GT(ticks, 0);
    EXPECT_THAT(log, Not(Contains("Mode=OFF")));
    EXPECT_TRUE(state.g_bProcessing);
}

TEST_F(RunControlTest, StaleStopOffCannotEndTheNextRun) {
    sys.store["QOR/Velmora/STOP"] = "OFF";  // the last run's engine reported its end late
    startRun();
    log.clear();
    // The start has overwritten the stale OFF with ON near its end, so this tick finds nothing to
    // do.
    run.Timer1_Timer();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(state.g_bProcessing);
}

TEST_F(RunControlTest, MissingCompanionIsNamedAndLeavesTheSystemStopped) {
    const struct {
        const char* program;
        // With the CD as input the order is Recorder, Sonbra, Plotra, Durvik. If Plotra is
        // missing, three attempts are logged and Durvik is never tried.
        long starts;  // start attempts up to and including the failed one
    } cases[] = {{"Recorder", 1}, {"Sonbra", 2}, {"Plotra", 3}, {"Durvik", 4}};
    for (const auto& c : cases) {
        sys.missing = {c.program};
        window.cd = true;
        window.loop = true;  // a failed start never loops
        window.errors.clear();
        log.clear();
        int16_t v = 1;
        run.ChkStartStop(v);
        EXPECT_EQ(v, 0) << c.program;
        ASSERT_EQ(window.errors.size(), 1u) << c.program;
        EXPECT_THAT(window.errors[0], ::testing::HasSubstr(c.program));
        EXPECT_EQ(sys.store["QOR/Velmora/Mode"], "OFF") << c.program;
        EXPECT_FALSE(state.g_bProcessing);
        EXPECT_FALSE(state.m_bProcessing);
        EXPECT_FALSE(state.m_bStopShown);
        // The stop's last step ends the log, which shows that the failed start was followed by a
        // full stop and by no restart.
        EXPECT_EQ(log.back(), "image2 off") << c.program;
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("start"); }),
                  c.starts)
            << c.program;
    }
}

TEST_F(RunControlTest, ExitEndsTheRunDeletesWorkFilesAndClosesTheCdPlayer) {
    sys.files = {"FOut.dat", "FRight.dat", "Fout.wav"};
    // The handle is stored as text and has to reach closeWindow as the same number.
    sys.store["Velmorex/MainTop/hw"] = "4194307";
    run.ExitApplication();
    // The companions are ended before the first work file is deleted, and only the three files
    // that exist are asked to be removed.
    EXPECT_THAT(log, ElementsAre("stop playback", "Mode=OFF", "pause 2000", "end companions", "delete FOut.dat",
                                 "delete FRight.dat", "delete Fout.wav", "close 4194307", "pause 1000", "hide main",
                                 "end process"));
}

// A close request or a signal during the exit's pauses asks for the exit again: it runs once.
TEST_F(RunControlTest, AnExitAskedForDuringTheExitRunsOnce) {
    // The hook asks for the exit in both of its pauses. Were the second request not ignored, each
    // pause would start another exit and the calls would nest without end.
    sys.onPause = [this] { run.ExitApplication(); };
    run.ExitApplication();
    EXPECT_THAT(log, ElementsAre("stop playback", "Mode=OFF", "pause 2000", "end companions", "pause 1000", "hide main",
                                 "end process"));
}

TEST_F(RunControlTest, ExitSendsNoCloseWithoutAPublishedPlayer) {
    for (const char* hw : {"", "0", "-5", "x"}) {
        log.clear();
        sys.store.clear();
        if (*hw) sys.store["Velmorex/MainTop/hw"] = hw;
        run.ExitApplication();
        EXPECT_THAT(log, Not(Contains(::testing::StartsWith("close")))) << hw;
    }
}

}  // namespace
}  // namespace velmora
