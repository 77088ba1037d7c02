// The paged playback on the offscreen platform and a manual sound device: to the end of mono
// and stereo files, stopped, paused and moved by the host from inside its message pump, what it
// draws, and how it ends on files it cannot play.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <QWidget>

#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"
#include "runtime/MessageHost.h"
#include "wavelume/Members.h"
#include "wavelume/TimeText.h"
#include "wavelume/WavelumeCtl.h"
#include "wavelume/tests/ControlTestKit.h"

namespace wavelume {
namespace {

using Clock = std::chrono::steady_clock;

// Drives the control directly, without the library or a container, on a manual device that logs
// its calls. PlayLine blocks, so a test acts as the host either through a timer set beforehand or
// through the site's change handler, and checks the outcome after the call.
class PlayLineTest : public testing::Test {
protected:
    PlayLineTest() {
        platform::audio::setDefaultDevice(rig.device);
        rig.device->enableCallLog();
        ctl->InitProperties();
        ctl->widget()->setGeometry(0, 0, 287, 45);  // the host's control: 4305 x 675 twips
        parent.resize(287, 45);
        parent.show();
    }
    ~PlayLineTest() override {
        // The control goes first, while the device its player uses is still the default one and
        // the site and parent widget it was given still exist.
        ctl.reset();
        platform::audio::setDefaultDevice(nullptr);
    }

    // Plays and returns the seconds the call took.
    double play(const std::string& path, double start = 0, int32_t size = 50, int16_t desim = 1) {
        const auto t = Clock::now();
        ctl->PlayLine(path, start, size, desim);
        // PlayLine takes desim by reference, so this keeps the value it wrote back. It stays
        // unchanged if the call throws.
        desimAfter = desim;
        return std::chrono::duration<double>(Clock::now() - t).count();
    }
    // Sets a property by member id as a host does, and may be called while PlayLine is running.
    void put(int32_t id, runtime::Variant v) { invokeMember(*ctl, id, kPropertyPut, &v, 1, nullptr); }
    std::vector<std::string> calls() const { return rig.device->callLog(); }
    size_t count(const std::string& call) const {
        const auto log = calls();
        return static_cast<size_t>(std::count(log.begin(), log.end(), call));
    }
    // The calls that play, stop and move the sound.
    std::vector<std::string> playerCalls() const {
        std::vector<std::string> out;
        // Matches by prefix because log entries carry their arguments, as in "SetCurrentPosition
        // 200". Other device calls are dropped, so the remaining sequence can be compared exactly.
        for (const auto& c : calls())
            if (c.rfind("Play", 0) == 0 || c.rfind("Stop", 0) == 0 || c.rfind("SetCurrentPosition", 0) == 0) out.push_back(c);
        return out;
    }
    // An image without pixels counts as uniform, so a caller that needs a real picture has to
    // check for that itself.
    bool uniform(const QImage& image, QColor colour) const {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != colour) return false;
        return true;
    }

    audiotest::ManualRig rig{8000, 80};
    ::testkit::TempDir dir;
    testkit::RecordingSite site;
    runtime::RecordingMessageHost messages;
    QWidget parent;
    // Declared after the site and the parent because it is built from their addresses.
    std::unique_ptr<WavelumeCtl> ctl = std::make_unique<WavelumeCtl>(&site, &parent);
    int16_t desimAfter = 0;
};

TEST_F(PlayLineTest, PlaysMonoAndStereoToTheEndAndLeavesTheControlStopped) {
    for (uint16_t channels : {1, 2}) {
        const std::string path = testkit::writeWave(dir, "f" + std::to_string(channels) + ".wav", channels, 8000, 16,
                                                    1600, [](uint32_t i, int) { return int(i % 200) * 100; });
        const double took = play(path);
        // 1600 frames at 8000 Hz last 0.2 s; the bound leaves 10 ms for timing. It shows that the
        // call waits for the sound and does not return early.
        EXPECT_GE(took, 0.19);
        EXPECT_LT(took, 5.0);
        const Properties& p = ctl->props();
        EXPECT_FALSE(p.ClosePlay);
        EXPECT_EQ(p.SamplesAmount, 1600);
        EXPECT_EQ(p.SizeOfFile, 1600 * 2 * channels);
        EXPECT_DOUBLE_EQ(p.MediaTimeLength, 0.2);
        EXPECT_EQ(p.Elapsed, timeText(0.2));
        EXPECT_EQ(p.Remainig, " 0 :0 0");
        EXPECT_TRUE(p.CursorVisible);
        EXPECT_EQ(desimAfter, 1);
        EXPECT_TRUE(ctl->leftPoints().empty());
        EXPECT_FALSE(ctl->widget()->line2()->isVisible());
        EXPECT_FALSE(ctl->widget()->label1()->isVisible());
        EXPECT_FALSE(ctl->widget()->label1()->isVisible());
        // The end of playback blacks out the picture and empties the points, so nothing of the
        // last page stays on show.
        EXPECT_TRUE(uniform(ctl->widget()->picture1()->image(), Qt::black));
        EXPECT_EQ(ctl->player()->WaveStatus() & platform::audio::DSBSTATUS_PLAYING, 0);
    }
    // One start for each of the two files: 0.2 s spans four pages of 50 ms, yet the sound runs on
    // across them without being restarted.
    EXPECT_EQ(count("Play 0"), 2u);
}

TEST_F(PlayLineTest, ThePageShowsBothTracesAndTheSeparator) {
    // Red is in the low byte of this number, so 0x0080FF means red FF, green 80 and blue 00, the
    // colour expected of the line below.
    put(IdLineSeparatorCollor, int32_t{0x0080FF});
    // First sample -16384, second +16384: the upper trace shows the second.
    const std::string path = testkit::writeWave(dir, "s.wav", 2, 8000, 16, 40000,
                                                [](uint32_t, int ch) { return ch == 0 ? -16384 : 16384; });
    QImage seen;
    bool lineShown = false;
    QRect line;
    testkit::after(100, [&] {
        // Takes a copy because the picture is blacked out before play returns, and the pixels are
        // examined only after that.
        seen = ctl->widget()->picture1()->image().copy();
        lineShown = ctl->widget()->line2()->isVisible();
        line = ctl->widget()->line2()->geometry();
        EXPECT_EQ(ctl->widget()->line2()->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x00));
        // Ends the 5 s file as soon as the snapshot is taken; the state of the widgets has to be
        // read before this.
        put(IdClosePlay, int16_t{-1});
    });
    play(path);
    ASSERT_FALSE(seen.isNull());
    // H = 45 < 100: K = 40000; upper y = nearest(11.25 - 4.608) = 7, lower y = nearest(33.75 + 4.608) = 38.
    for (int x : {0, 100, 286}) {
        EXPECT_EQ(seen.pixelColor(x, 7), QColor(0, 255, 0)) << x;
        EXPECT_EQ(seen.pixelColor(x, 38), QColor(255, 0, 0)) << x;
        EXPECT_EQ(seen.pixelColor(x, 20), QColor(0, 0, 0)) << x;
    }
    EXPECT_TRUE(lineShown);
    // The separator sits at half the height, 45 / 2 cut to 22, and is one pixel high across the
    // full width.
    EXPECT_EQ(line, QRect(0, 22, 287, 1));
}

TEST_F(PlayLineTest, LongPagesShowTheCursor) {
    put(IdCursorWidth, int32_t{3});
    const std::string path = testkit::writeWave(dir, "c.wav", 1, 1000, 16, 4000, [](uint32_t, int) { return 0; });
    bool shown = false;
    QRect bar;
    QColor colour;
    testkit::after(100, [&] {
        shown = ctl->widget()->label1()->isVisible();
        bar = ctl->widget()->label1()->geometry();
        colour = ctl->widget()->label1()->palette().color(QPalette::Window);
        put(IdClosePlay, int16_t{-1});
    });
    play(path, 0, 3000);  // D = 3 s
    EXPECT_TRUE(shown);
    // The bar is as wide as the CursorWidth put above and as high as the surface. It was read
    // during playback, since the cursor is hidden again once the call returns.
    EXPECT_EQ(bar, QRect(0, 0, 3, 45));
    // No cursor colour is put in this test, so this is the control's default.
    EXPECT_EQ(colour, QColor(0xFF, 0x80, 0xFF));
    EXPECT_FALSE(ctl->widget()->label1()->isVisible());
}

TEST_F(PlayLineTest, ClosePlayFromTheHostStopsWithinAPage) {
    const std::string path = testkit::writeWave(dir, "long.wav", 2, 8000, 16, 40000, [](uint32_t, int) { return 0; });
    testkit::after(100, [&] { put(IdClosePlay, int16_t{-1}); });
    const double took = play(path);
    // The file holds 5 s of sound, so returning within 1 s is possible only if the close took
    // effect.
    EXPECT_LT(took, 1.0);
    EXPECT_FALSE(ctl->props().ClosePlay);
    EXPECT_NE(ctl->props().Elapsed, timeText(5.0));  // the texts of the last poll stay
    EXPECT_EQ(ctl->player()->WaveStatus() & platform::audio::DSBSTATUS_PLAYING, 0);
    EXPECT_EQ(playerCalls().back(), "Stop");
}

TEST_F(PlayLineTest, PauseStopsThePlayerOnceAndResumesIt) {
    const std::string path = testkit::writeWave(dir, "p.wav", 1, 8000, 16, 4800, [](uint32_t, int) { return 0; });
    Clock::time_point paused, resumed;
    testkit::after(100, [&] {
        paused = Clock::now();
        put(IdPause, int16_t{-1});
    });
    testkit::after(300, [&] {
        resumed = Clock::now();
        put(IdPause, int16_t{0});
    });
    const double took = play(path);
    // The schedule moved by the pause, as long as it really lasted (a busy machine runs the timers
    // late): without the move the 0.6 s of sound would end the run whatever the pause.
    const double pause = std::chrono::duration<double>(resumed - paused).count();
    // With the planned pause of 0.2 s this asks for at least 0.7 s. Counting half the pause leaves
    // room for timing, yet a run that ignored the pause would end at about 0.6 s and fail.
    EXPECT_GE(took, 0.6 + pause / 2) << "the pause lasted " << pause << " s";
    // The first Stop is the pause and the second the end. One Stop for the whole pause shows that
    // repeated polls do not stop the player again, and the lack of a second SetCurrentPosition
    // shows that it resumes where it stood.
    EXPECT_EQ(playerCalls(), (std::vector<std::string>{"Play 0", "SetCurrentPosition 0", "Stop", "Play 0", "Stop"}));
}

TEST_F(PlayLineTest, ClosePlayDuringAPauseEndsWithoutPlayingAgain) {
    const std::string path = testkit::writeWave(dir, "p.wav", 1, 8000, 16, 8000, [](uint32_t, int) { return 0; });
    testkit::after(60, [&] { put(IdPause, int16_t{-1}); });
    testkit::after(150, [&] { put(IdClosePlay, int16_t{-1}); });
    EXPECT_LT(play(path), 1.0);
    // Resuming would log a second "Play 0", so a count of one shows that the close was handled
    // while the player stood still.
    EXPECT_EQ(count("Play 0"), 1u);
    EXPECT_TRUE(ctl->props().Pause);  // the call does not clear it
}

TEST_F(PlayLineTest, AMovedStartBeginsANewPassEvenFromTheShortFinalPage) {
    // 1000 Hz, 400 ms pages (401 points): two full pages and a final page of 200 frames (201 points).
    const std::string path = testkit::writeWave(dir, "m.wav", 1, 1000, 16, 1000, [](uint32_t, int) { return 0; });
    bool moved = false;
    site.onChange = [&](std::string_view key) {
        // 201 points identify the final page, since full pages have 401. The moved flag makes the
        // change happen once, although the notice can repeat while that page is up.
        if (key == "Position" && !moved && ctl->leftPoints().size() == 201) {
            moved = true;
            put(IdStartPlay, 0.1);  // the new pass draws full pages again
        }
    };
    const double took = play(path, 0, 400);
    EXPECT_TRUE(moved);
    // Two full pages take 0.8 s before the move, and the new pass from 0.1 s has 0.9 s left to
    // play, less 10 ms for timing.
    EXPECT_GE(took, 0.8 + 0.89);
    const auto log = playerCalls();
    EXPECT_EQ(std::count(log.begin(), log.end(), "SetCurrentPosition 200"), 1);  // 0.1 s of 16-bit mono
    EXPECT_EQ(ctl->props().StartPlay, 0.1);
}

TEST_F(PlayLineTest, ANegativeStartPlaysFromTheBeginning) {
    const std::string path = testkit::writeWave(dir, "n.wav", 1, 8000, 16, 400, [](uint32_t, int) { return 0; });
    play(path, -2);
    // The start of -2 is replaced by 0 in the property itself, not only in the position given to
    // the player.
    EXPECT_EQ(ctl->props().StartPlay, 0);
    EXPECT_EQ(count("SetCurrentPosition 0"), 1u);
}

TEST_F(PlayLineTest, TheCapRaisesDesimAndWritesItBack) {
    // 1000 Hz, 39999 ms pages: F = 40000, cap 3. The file is shorter than one page.
    const std::string path = testkit::writeWave(dir, "cap.wav", 1, 1000, 16, 30, [](uint32_t, int) { return 0; });
    play(path, 0, 39999, 1);
    // The cap follows the length of a full page, 40000 frames, so desim rises even though the file
    // has only 30.
    EXPECT_EQ(desimAfter, 3);
}

TEST_F(PlayLineTest, AFileThatCannotBeReadReturnsAtOnceTouchingNothing) {
    // Set as a marker: a playback that had begun would leave the flag false, so finding it still
    // true shows that the call returned before changing anything.
    ctl->props().ClosePlay = true;
    play(dir.path("absent.wav"));
    EXPECT_EQ(ctl->props().SamplesPerSec, 0);
    EXPECT_TRUE(ctl->props().ClosePlay);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(calls().empty());
}

TEST_F(PlayLineTest, AFileThatCannotBeDrawnReturnsAtOnceWithAMessage) {
    const std::string path = testkit::writeWave(dir, "24.wav", 2, 8000, 24, 8000, [](uint32_t, int) { return 0; });
    EXPECT_LT(play(path), 1.0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("Cannot draw a file of 24 bits per sample with 2 channels."), std::string::npos);
    // The refusal comes before the sound device is touched, so there is nothing to stop
    // afterwards.
    EXPECT_TRUE(calls().empty());
}

TEST_F(PlayLineTest, AnErrorEndsThePlaybackCleanlyAndReachesTheCaller) {
    // A float format chunk: the header reads, the player refuses the file.
    using namespace wavbytes;
    const std::string path =
        dir.write("float.wav", riff(cat({chunk("fmt ", fmtFields(3, 2, 8000, 16)), chunk("data", pcm16(std::vector<int16_t>(800)))})));
    int16_t desim = 1;
    // Unlike an unreadable or undrawable file, this failure leaves PlayLine as an exception. The
    // checks that follow show that the flag, the points and the separator are reset on that path
    // too.
    EXPECT_THROW(ctl->PlayLine(path, 0, 50, desim), runtime::Error);
    EXPECT_FALSE(ctl->props().ClosePlay);
    EXPECT_TRUE(ctl->leftPoints().empty());
    EXPECT_FALSE(ctl->widget()->line2()->isVisible());
}

}  // namespace
}  // namespace wavelume
