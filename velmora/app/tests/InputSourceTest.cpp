// Choosing the live source or a WAV file, with the panel's controls and the system faked and the
// store, the work folder and the split real.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/mixer/FakeMixer.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/app/InputSource.h"
#include "velmora/app/tests/FakePanels.h"
#include "velmora/app/tests/RecordingSystem.h"
#include "velmora/app/tests/WorkFolderEnv.h"

namespace velmora {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
namespace entry = shared::entry;

// Keeps the check boxes and captions as plain fields and writes the calls whose order the tests
// check into the shared log. The pointer, event pump and input holding calls leave no entry;
// logging them would change the exact sequences that the tests compare.
class FakeInputView : public InputSourceView {
public:
    explicit FakeInputView(Log& log) : log_(log) {}
    bool cdChecked() const override { return cd; }
    bool waveChecked() const override { return wave; }
    // Stores the flag and nothing more: no click handler runs from here, so a box cleared by
    // InputSource does not lead back into it.
    void setCdChecked(bool c) override { cd = c; }
    void setWaveChecked(bool c) override { wave = c; }
    void setTempoRange(int32_t lo, int32_t hi) override { log_.push_back("tempo range " + std::to_string(lo) + ".." + std::to_string(hi)); }
    void showTrack(const std::string& caption) override { track = caption; }
    // A marker that tells a hidden caption from one that was never set, which is empty.
    void hideTrack() override { track = "(hidden)"; }
    void enableStartSpot() override { startSpot = true; }
    bool leftOpenArrowShown() const override { return true; }
    bool downOpenArrowShown() const override { return true; }
    void arrowsAfterChoice(bool upToo) override { log_.push_back(upToo ? "arrows with up" : "arrows"); }
    void rightArrowResting() override { log_.push_back("right arrow resting"); }
    void showDownPanel() override {}
    void hidePanel() override { log_.push_back("hide panel"); }
    // An empty `chosen` plays the cancelled dialog.
    std::string chooseWavFile() override {
        log_.push_back("dialog");
        return chosen;
    }
    void stopPlayers() override { log_.push_back("stop players"); }
    void setPointer(Pointer) override {}
    void pumpOnce() override {}
    void holdUserInput() override {}
    void handOnUserInput(bool) override {}

    bool cd = false, wave = false, startSpot = false;
    std::string chosen, track;

private:
    // A reference to the fixture's log, shared with the fake system, so entries of both stand in
    // one order.
    Log& log_;
};

// Takes any value without clamping it to the tempo range. A value that ends up within the range
// was therefore put there by the code under test.
class ValueSlider : public SliderPort {
public:
    int32_t value() const override { return v; }
    void setValue(int32_t x) override { v = x; }
    int32_t v = 100;
};

// The store and the work folder are real and outlive a single test, so SetUp resets what an
// earlier test may have left. Status starts as "none", which lets a test tell that the choice
// wrote "WAV" or "CD".
class InputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::clearWorkFiles();
        shared::writeText(entry::Status, "none");
    }

    // Writes a PCM file (format tag 1) into the work folder and returns its full path. Samples are
    // interleaved by channel and are encoded as 16 bit whatever `bits` says, so the 8 bit case
    // passes none.
    std::string writeWav(const std::string& name, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<int16_t>& samples) {
        using namespace wavbytes;
        const Bytes b = riff(cat({chunk("fmt ", fmtFields(1, channels, rate, bits)), chunk("data", pcm16(samples))}));
        const std::string path = testenv::workDir() + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anyone opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return path;
    }
    // Acts as the user's click does: the box is checked already when the handler runs. The log is
    // emptied first, so it holds this choice alone, even after an earlier one in the same test.
    void chooseWav(const std::string& path) {
        view.chosen = path;
        view.wave = true;
        log.clear();
        source.ChkWave_Click();
    }

    // Members are built in the order they are declared, and the later ones keep references to the
    // earlier: the log comes before the view and the system, and `source` comes last because it
    // takes nearly everything above it.
    Log log;
    runtime::RecordingMessageHost messages;
    RunState state;
    FakeRunWindow window;
    FakeInputView view{log};
    RecordingSystem system{log};
    RunControl run{state, window, system};
    FakePanel main{5550, 4200}, down{4845, 2430}, left{990, 3405}, right{1020, 3405};
    FakeForeign foreign;
    Slides slides{state, {main, down, left, right, foreign, system, [] {}, [](double) {}, [](int64_t) {}}};
    ValueSlider sldP, sldT;
    InputSource source{state, view, window, run, system, slides, sldP, sldT,
                       std::make_shared<platform::mixer::FakeMixerSystem>()};
};

// Starts from a used state, with old work files, a CD player handle, both boxes checked and a
// slider off its place, so that each reset has something to undo.
TEST_F(InputSourceTest, AcceptedWavReplacesTheWorkFilesSplitsAndStops) {
    std::ofstream(shared::workFile(shared::kFOut)) << "old output";
    std::ofstream(shared::workFile(shared::kFRecord)) << "old recording";
    shared::writeText(entry::CdPlayerHandle, "321");
    view.cd = true;
    sldP.v = 7;
    chooseWav(writeWav("take one.wav", 2, 44100, 16, {1, -1, 2, -2}));

    // The order is the point: the CD player is closed, the run stopped and the players halted
    // before the old files are deleted. Status=WAV comes after the deletion, and a second stop
    // ends the choice.
    EXPECT_THAT(log, ElementsAre("dialog", "tempo range 1..200", "close 321", "Mode=OFF", "pause 1000", "stop players",
                                 "delete FOut.dat", "delete FRecord.dat", "pause 1000", "arrows", "Status=WAV", "Mode=OFF",
                                 "pause 1000", "hide panel"));
    EXPECT_EQ(shared::readText(entry::Fs), "44100");
    EXPECT_EQ(shared::readText(entry::Ch), "2");
    // The samples 1, -1, 2, -2 alternate left and right: left gets 1 and 2, right gets -1 and -2,
    // each as two bytes, low byte first. The length is given because the bytes contain zeros, at
    // which a plain literal would end.
    EXPECT_EQ(testenv::readWorkFile(shared::kFLeft), std::string("\x01\x00\x02\x00", 4));
    EXPECT_EQ(testenv::readWorkFile(shared::kFRight), std::string("\xff\xff\xfe\xff", 4));
    EXPECT_EQ(state.g_szInputWav, testenv::workDir() + "/take one.wav");
    EXPECT_EQ(view.track, "take one.wav");
    EXPECT_TRUE(state.g_bInputReady);
    EXPECT_TRUE(view.startSpot);
    EXPECT_FALSE(view.cd);
    EXPECT_FALSE(view.wave);
    EXPECT_EQ(sldP.v, 100);
    EXPECT_TRUE(messages.messages.empty());
}

// Each case runs on top of the same accepted file, so the left channel, the path, the ready flag
// and the status must still be those of good.wav. Its 22050 Hz passes while 22049 Hz is refused,
// which pins the lower limit of the rate.
TEST_F(InputSourceTest, RefusedOrCancelledChoiceLeavesThePreviousInputUsable) {
    chooseWav(writeWav("good.wav", 1, 22050, 16, {5, 6, 7}));
    const std::string left = testenv::readWorkFile(shared::kFLeft);
    const std::string junk = testenv::workDir() + "/junk.wav";
    std::ofstream(junk) << "RIFF but nothing after it";
    const struct {
        const char* what;
        std::string file;
        const char* message;  // nullptr: none
    } cases[] = {
        {"cancel", "", nullptr},
        {"8 bits", writeWav("low.wav", 1, 44100, 8, {}), "Audio sample Size must be 16 bit or biger "},
        {"22049 Hz", writeWav("slow.wav", 2, 22049, 16, {}), "Audio sample Rate must be 22 KHZ or biger "},
        {"not a WAV file", junk, "The file is not a valid WAV file."},
    };
    for (const auto& c : cases) {
        messages.clear();
        chooseWav(c.file);
        // A refusal leaves the same trace as a cancel: no stop, no pause and no deletion, so the
        // checks must come before anything is touched.
        EXPECT_THAT(log, ElementsAre("dialog", "right arrow resting", "hide panel")) << c.what;
        EXPECT_EQ(testenv::readWorkFile(shared::kFLeft), left) << c.what;
        EXPECT_EQ(state.g_szInputWav, testenv::workDir() + "/good.wav") << c.what;
        EXPECT_TRUE(state.g_bInputReady) << c.what;
        EXPECT_EQ(shared::readText(entry::Status), "WAV") << c.what;
        if (!c.message) {
            EXPECT_TRUE(messages.messages.empty());
            continue;
        }
        ASSERT_FALSE(messages.messages.empty()) << c.what;
        // Looks at the last message and at a part of its text, so other messages or words around
        // it are allowed.
        const runtime::Message& m = messages.messages.back();
        EXPECT_EQ(m.caption, "Wrong File Format") << c.what;
        EXPECT_EQ(m.icon, runtime::MsgIcon::Exclamation) << c.what;
        EXPECT_THAT(m.text, HasSubstr(c.message)) << c.what;
    }
}

TEST_F(InputSourceTest, EngineEndSeenDuringTheChoiceWaitsForItsEnd) {
    // A run's end reported while the work files are being replaced: the poll that comes during
    // the choice's pauses must not stop (and, with the loop on, restart) the run in between.
    shared::writeText(entry::Stop, "OFF");
    // With the loop on, handling the reported end would start the run again, which makes a poll
    // that acts too early visible in the log.
    window.loop = true;
    view.chosen = writeWav("next.wav", 1, 22050, 16, {1, 2, 3});
    view.wave = true;
    // Runs the poll inside each pause of the choice, the moments at which a timer could come in
    // between.
    system.onPause = [this] { run.Timer1_Timer(); };
    source.ChkWave_Click();
    const auto firstStart = std::find(log.begin(), log.end(), "start Sonbra");
    const auto split = std::find(log.begin(), log.end(), "Status=WAV");
    // std::find returns end() for a missing entry, so the split must be known to be there before
    // positions are compared.
    ASSERT_NE(split, log.end());
    EXPECT_GT(firstStart, split);  // the loop's restart comes only with the choice's own stop
    // A mono file goes whole into the left channel: 1, 2, 3 become six bytes.
    EXPECT_EQ(testenv::readWorkFile(shared::kFLeft), std::string("\x01\x00\x02\x00\x03\x00", 6));
}

TEST_F(InputSourceTest, SplitThatFailsIsReportedAndStillStops) {
    // A directory under the left channel's file name makes it impossible to open that file for
    // writing, which forces the split to fail.
    std::filesystem::create_directory(shared::workFile(shared::kFLeft));
    chooseWav(writeWav("m.wav", 1, 44100, 16, {1}));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"-1", "Error to read file"}));
    EXPECT_THAT(log, Contains("Status=WAV"));
    // Third from the end, before the last pause and the hiding of the panel: the closing stop
    // happens despite the failure.
    EXPECT_EQ(log[log.size() - 3], "Mode=OFF");
    // The folder is shared by the tests, so the directory has to go before another one writes the
    // left channel.
    std::filesystem::remove(shared::workFile(shared::kFLeft));
}

// The tempo range for the CD begins at 100, where a WAV file gets 1..200. The slider stands at 40,
// below that, and must be lifted to 100. The format is written as fixed values, since there is no
// file header to read them from.
TEST_F(InputSourceTest, CdChoiceSetsTheLiveFormatAndStartsTheCdPlayer) {
    view.cd = true;
    sldT.v = 40;
    source.ChkCD_Click();
    EXPECT_THAT(log, ElementsAre("Left=3000", "Top=1500", "Width=5550", "tempo range 100..200", "start Quorvix", "pause 1000",
                                 "arrows with up", "Fs=44100", "Bt=16", "Ch=2", "Status=CD", "hide panel"));
    EXPECT_EQ(sldT.v, 100);
    EXPECT_TRUE(state.g_bInputReady);
    EXPECT_EQ(view.track, "(hidden)");
    EXPECT_TRUE(window.errors.empty());
}

// The failed start is reported through the run window's errors, not as a message box, and does not
// undo the choice: the status becomes CD and the box stays checked.
TEST_F(InputSourceTest, CdChoiceWithoutTheCdPlayerSaysSoAndKeepsTheSource) {
    system.missing = {"Quorvix"};
    view.cd = true;
    source.ChkCD_Click();
    ASSERT_EQ(window.errors.size(), 1u);
    EXPECT_THAT(window.errors[0], HasSubstr("Quorvix"));
    EXPECT_EQ(shared::readText(entry::Status), "CD");
    EXPECT_TRUE(view.cd);
}

// The view's box is unchecked by default, so the handler sees the state after a user has cleared
// it.
TEST_F(InputSourceTest, UncheckingCdDoesNothing) {
    source.ChkCD_Click();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace velmora
