// The playback panel's states, refusals, the output's conversion once per run, and the save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "runtime/MessageHost.h"
#include "runtime/testing/WavBytes.h"
#include "shared/WorkFiles.h"
#include "velmora/app/Playback.h"
#include "velmora/app/tests/WorkFolderEnv.h"
#include "velmora/soundio/wavfile/FileTable.h"
#include "velmora/soundio/wavfile/WavReader.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;

// Drives the playback panel through fake buttons, a fake player and a fake view. Setting a fake
// button's value fires its hook, which the fixture wires to the matching click handler, so a test
// presses a button with setValue. Playing is synchronous: PlayLine runs the whilePlaying hook
// before it returns, so code in that hook sees the panel in mid-play and checks after setValue see
// it once playing has ended.
class FakeCheck : public CheckPort {
public:
    explicit FakeCheck(bool visible) : visible_(visible) {}
    int16_t value() const override { return value_; }
    void setValue(int16_t v) override {
        // Setting the current value fires nothing, which ends the recursion when a handler resets
        // its own button: a press stores 1 and fires, the handler's reset to 0 fires once more,
        // and another 0 stops here.
        if (v == value_) return;
        value_ = v;
        if (clicked) clicked();
    }
    void setVisible(bool v) override { visible_ = v; }
    bool visible() const override { return visible_; }
    std::function<void()> clicked;

private:
    int16_t value_ = 0;
    bool visible_;
};

class FakeControl : public WaveControlPort {
public:
    void setVisible(bool v) override { visible = v; }
    void PlayLine(const std::string& file) override {
        played.push_back(file);
        // Cleared before the hook runs, so a true value afterwards means ClosePlay was called
        // during or after this play.
        closed = false;
        if (whilePlaying) whilePlaying();
    }
    void ClosePlay() override { closed = true; }
    bool visible = true, closed = false;
    std::vector<std::string> played;
    std::function<void()> whilePlaying;  // what the user does while it plays
};

class FakeView : public PlaybackView {
public:
    void setTrackVisible(bool v) override { track = v; }
    bool cdChosen() const override { return cd; }
    void showLoop(bool on) override { loop = on; }
    void setPointer(Pointer) override {}
    std::string chooseSaveFile() override {
        ++dialogs;
        return saveAs;
    }
    bool track = true, cd = false, loop = false;
    int dialogs = 0;
    std::string saveAs;
};

class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() {
        pi.clicked = [this] { panel.ChkPI_Click(); };
        po.clicked = [this] { panel.ChkPO_Click(); };
        stopIn.clicked = [this] { panel.ChkStopIn_Click(); };
        stopOut.clicked = [this] { panel.ChkStopOut_Click(); };
    }
    void SetUp() override {
        testenv::clearWorkFiles();
        input = testenv::workDir() + "/in.wav";
        const wavbytes::Bytes b = wavbytes::riff(wavbytes::cat({wavbytes::pcmFmt(1, 44100, 16), wavbytes::chunk("data", wavbytes::pcm16({1, 2}))}));
        std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        state.g_szInputWav = input;
    }
    // Writes eight bytes of value 1 with no WAV header. The temporary stream closes at the end of
    // the statement, so the file is complete before the panel looks for it.
    void makeOutput() { std::ofstream(shared::workFile(shared::kFOut), std::ios::binary) << std::string(8, '\1'); }

    runtime::RecordingMessageHost messages;
    RunState state;
    FakeCheck pi{true}, stopIn{false}, po{true}, stopOut{false};
    FakeControl control;
    FakeView view;
    // Declared after the state, buttons, control and view because it is built from them, and
    // members are constructed in declaration order.
    Playback panel{state, {pi, stopIn, po, stopOut}, control, view};
    std::string input;
};

TEST_F(PlaybackTest, InputPlayedToItsEndLeavesThePlayButtonPressed) {
    control.whilePlaying = [this] {
        EXPECT_TRUE(state.g_bPlaying);
        EXPECT_TRUE(state.m_bPlayingIn);
        EXPECT_TRUE(stopIn.visible());
        EXPECT_FALSE(pi.visible());
        EXPECT_FALSE(view.track);
        EXPECT_TRUE(control.visible);
    };
    pi.setValue(1);
    // Also proves that the checks in the hook ran, since PlayLine records the file and then calls
    // it.
    EXPECT_THAT(control.played, ElementsAre(input));
    EXPECT_EQ(pi.value(), 1);
    EXPECT_TRUE(pi.visible());
    EXPECT_FALSE(stopIn.visible());
    EXPECT_FALSE(view.track);
    EXPECT_FALSE(control.visible);
    EXPECT_FALSE(state.g_bPlaying);
    EXPECT_FALSE(state.m_bPlayingIn);
    // The next click releases it, the one after plays again.
    pi.setValue(0);
    EXPECT_EQ(control.played.size(), 1u);
    pi.setValue(1);
    EXPECT_EQ(control.played.size(), 2u);
}

TEST_F(PlaybackTest, StoppedInputShowsTheTrackAgain) {
    // The stop arrives nested inside the press of pi, while PlayLine has not yet returned.
    control.whilePlaying = [this] { stopIn.setValue(1); };
    pi.setValue(1);
    EXPECT_TRUE(control.closed);
    EXPECT_EQ(pi.value(), 0);
    EXPECT_TRUE(pi.visible());
    EXPECT_FALSE(stopIn.visible());
    EXPECT_TRUE(view.track);
    EXPECT_FALSE(control.visible);
    EXPECT_FALSE(state.g_bPlaying);
}

TEST_F(PlaybackTest, OutputIsConvertedOncePerRunAndASaveIsPlayedInstead) {
    makeOutput();
    state.g_bOutNotConverted = 1;
    // Differs from the 44100 in the input's header, so finding 32000 in the converted file shows
    // that the run's rate was used.
    state.runRate = 32000;
    control.whilePlaying = [this] { stopOut.setValue(1); };
    po.setValue(1);
    const std::string converted = shared::workFile(shared::kFoutWav);
    ASSERT_THAT(control.played, ElementsAre(converted));
    EXPECT_EQ(soundio::wavread(converted).nSamplesPerSec, 32000);
    EXPECT_EQ(po.value(), 0);
    // The stop button has to be back at 0, or the hook's setValue(1) would fire nothing during the
    // second play.
    EXPECT_EQ(stopOut.value(), 0);
    EXPECT_TRUE(view.track);

    view.saveAs = testenv::workDir() + "/kept.wav";
    panel.Command1_Click();
    po.setValue(1);
    EXPECT_EQ(control.played.back(), view.saveAs);
    EXPECT_EQ(state.g_bOutNotConverted, 0);
}

TEST_F(PlaybackTest, RequestsThatCannotPlaySpringBack) {
    state.g_bProcessing = state.m_bProcessing = true;
    pi.setValue(1);
    EXPECT_EQ(pi.value(), 0);
    // With an output present, the refusal comes from the running process and not from a missing
    // file.
    makeOutput();
    po.setValue(1);
    EXPECT_EQ(po.value(), 0);
    state.g_bProcessing = state.m_bProcessing = false;

    std::remove(shared::workFile(shared::kFOut).c_str());
    po.setValue(1);  // no output
    EXPECT_EQ(po.value(), 0);

    // Play input while the output plays, and save while playing.
    makeOutput();
    state.g_bOutNotConverted = 1;
    control.whilePlaying = [this] {
        control.whilePlaying = nullptr;
        pi.setValue(1);
        EXPECT_EQ(pi.value(), 0);
        panel.Command1_Click();
    };
    po.setValue(1);
    // Counts only the output's play; neither the earlier refused presses nor the input press made
    // during it reached PlayLine.
    EXPECT_EQ(control.played.size(), 1u);
    // Saving during play is refused before the file dialog opens.
    EXPECT_EQ(view.dialogs, 0);
}

TEST_F(PlaybackTest, CdSourceOnlyHidesTheTrack) {
    view.cd = true;
    pi.setValue(1);
    EXPECT_FALSE(view.track);
    // The button stays pressed, unlike a refused request, which returns it to 0.
    EXPECT_EQ(pi.value(), 1);
    EXPECT_TRUE(control.played.empty());
}

TEST_F(PlaybackTest, CancelledSaveChangesNothing) {
    makeOutput();
    state.g_bOutNotConverted = 1;
    // saveAs was never set, so the dialog returns an empty path, as a cancel does.
    panel.Command1_Click();
    EXPECT_EQ(view.dialogs, 1);
    EXPECT_EQ(state.g_bOutNotConverted, 1);
    EXPECT_TRUE(state.g_szOutputWav.empty());
}

TEST_F(PlaybackTest, LoopSwitchAndExitDuringPlayback) {
    panel.ImgLoopDn_Click();
    EXPECT_TRUE(view.loop);
    panel.ImgLoopMv_Click();
    EXPECT_FALSE(view.loop);

    panel.closeForExit();  // nothing plays
    EXPECT_FALSE(control.closed);
    control.whilePlaying = [this] {
        panel.closeForExit();
        // Checked inside the hook because the player must be closed by the time closeForExit
        // returns, not merely once PlayLine ends.
        EXPECT_TRUE(control.closed);
    };
    pi.setValue(1);
    EXPECT_FALSE(state.m_bPlayingIn);
}

}  // namespace
}  // namespace velmora
