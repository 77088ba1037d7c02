// Panel slides step by step, and the CD player window's slide, against windows that only record
// where they are put.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/clock/Clock.h"
#include "velmora/app/Slides.h"
#include "velmora/app/tests/FakePanels.h"

namespace velmora {
namespace {

// Only the CD player handle is read.
class HandleStore : public RunSystem {
public:
    // The entry asked for is ignored: every read gets the handle text, or the fallback while no
    // handle is set.
    std::string read(const shared::StoreEntry&, std::string_view fallback) override {
        return hw.empty() ? std::string(fallback) : hw;
    }
    void write(const shared::StoreEntry&, std::string_view) override {}
    bool workFileExists(std::string_view) override { return false; }
    void removeWorkFile(std::string_view) override {}
    bool start(std::string_view, platform::ShowStyle, std::string&) override { return false; }
    void pause(int) override {}
    void closeWindow(int32_t) override {}
    void endCompanions() override {}
    void endProcess() override {}
    std::string hw;
};

class SlidesTest : public ::testing::Test {
protected:
    // Positions are in twips, 15 to a pixel, so the main window stands at 400, 200 pixels. The
    // expected places in the tests are worked out from this corner.
    SlidesTest() { main.place(6000, 3000); }
    // By default the pace function does nothing, so slides finish at once. Passing an empty
    // function instead makes Slides use its own timing.
    Slides make(std::function<void(int64_t)> pace = [](int64_t) {}) {
        // The pump looks at onPump on each call, so a test can set the hook after the Slides
        // object is made. Waits are noted down, not slept.
        return Slides(state, {main, down, left, right, foreign, store, [this] { if (onPump) onPump(); },
                              [this](double s) { waits.push_back(s); }, std::move(pace)});
    }

    RunState state;
    FakePanel main{5550, 4200}, down{4845, 2430}, left{990, 3405}, right{1020, 3405};
    FakeForeign foreign;
    HandleStore store;
    std::function<void()> onPump;
    std::vector<double> waits;
};

TEST_F(SlidesTest, PanelsMoveTheirStepsAndEndWhereTheyShould) {
    const struct {
        const char* what;
        int16_t dir;
        // During a run a step is 60 twips, otherwise 15.
        bool running;
        char panel;  // d, l or r
        int steps;
        // An opening starts from a place derived from the main window: the lower panel from 3000 +
        // 4200 - 2430 = 4770, then 159 steps of 15 add 2385. With steps of 60, 38 of them add
        // 2280, so the two step sizes need not end at the same place.
        double left, top;  // where the panel ends
    } cases[] = {
        {"down opens by 15", 1, false, 'd', 159, 6400, 3000 + 4200 - 2430 + 2385},
        {"down opens by 60", 1, true, 'd', 38, 6400, 3000 + 4200 - 2430 + 2280},
        {"down closes by 15", -1, false, 'd', 171, 0, -2565},
        {"down closes by 60", -1, true, 'd', 50, 0, -3000},
        {"left opens by 15", 1, false, 'l', 91, 6500 - 1365, 3380},
        {"left opens by 60", 1, true, 'l', 23, 6500 - 1380, 3380},
        {"left closes by 15", -1, false, 'l', 76, 1140, 0},
        {"left closes by 60", -1, true, 'l', 61, 3660, 0},
        {"right opens by 15", 1, false, 'r', 68, 6000 + 5550, 3380},
        {"right opens by 60", 1, true, 'r', 17, 6000 + 5550, 3380},
        {"right closes by 15", -1, false, 'r', 86, -1290, 0},
        {"right closes by 60", -1, true, 'r', 86, -5160, 0},
    };
    for (const auto& c : cases) {
        FakePanel& panel = c.panel == 'd' ? down : c.panel == 'l' ? left : right;
        // A closing starts from where the panel stands, so from zero the end is simply steps times
        // step size: 171 steps of 15 upwards give -2565.
        panel.place(0, 0);
        panel.moves = 0;
        state.m_bStopShown = c.running;
        Slides slides = make();
        if (&panel == &down) slides.MoveDownMonitor(c.dir);
        if (&panel == &left) slides.MoveLeftMonitor(c.dir);
        if (&panel == &right) slides.MoveRightMonitor(c.dir);
        EXPECT_EQ(panel.moves, c.steps + (c.dir == 1 ? 1 : 0)) << c.what;  // an opening places it first
        EXPECT_EQ(panel.rect().left, c.left) << c.what;
        EXPECT_EQ(panel.rect().top, c.top) << c.what;
        if (c.panel != 'd') {
            EXPECT_TRUE(panel.shown) << c.what;
        }
    }
}

TEST_F(SlidesTest, ClosingTheLeftPanelNearTheScreenEdgeMakesFewerSteps) {
    const struct {
        double mainLeft;
        // The counts fit the main window's left plus 500, held between 0 and 76: -460 gives 40,
        // -500 gives 0, and -900 would be negative and gives 0.
        int steps;
    } cases[] = {{-460, 40}, {-500, 0}, {-900, 0}, {60000, 76}};  // the last is beyond 16-bit twips
    for (const auto& c : cases) {
        main.place(c.mainLeft, 0);
        left.moves = 0;
        make().MoveLeftMonitor(-1);
        EXPECT_EQ(left.moves, c.steps) << c.mainLeft;
    }
}

TEST_F(SlidesTest, SlideStartedInsideAnotherLeavesTheOuterWithItsStep) {
    Slides slides = make();
    int pumps = 0;
    onPump = [&] {
        // Only the tenth pump starts the inner slide. The pumps of the inner slide itself and
        // those after it return here, so it is not started again.
        if (++pumps != 10) return;
        state.m_bStopShown = true;  // a run started meanwhile
        // It runs on the same Slides object while the outer slide is still in its loop. The outer
        // keeps its count of 159 steps, of which 149 are left, but goes on with the inner's step
        // of 60.
        slides.MoveDownMonitor(-1);
    };
    slides.MoveDownMonitor(1);
    const double start = 3000 + 4200 - 2430;
    // 10 steps of 15 down, 50 of 60 up, then the remaining 149 steps of the opening by 60.
    EXPECT_EQ(down.rect().top, start + 150 - 3000 + 149 * 60);
}

TEST_F(SlidesTest, SlideIsPacedToAFixedDuration) {
    const auto t0 = std::chrono::steady_clock::now();
    // The empty function selects the real pacing, so this test takes real time.
    make({}).MoveRightMonitor(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(seconds, Slides::kSlideSeconds * 0.9);
    // A loose upper limit, so that a slow machine does not fail the test.
    EXPECT_LT(seconds, 10.0);
}

TEST_F(SlidesTest, CdPlayerWindowRisesCentredAndLowersHidden) {
    store.hw = "77";
    foreign.rect = {10, 10, 10 + 200, 10 + 150};  // 150 px high: 9 steps of 15
    // Argument 0 raises the window and 1 lowers it; the state afterwards is 1 for raised and 0 for
    // lowered.
    EXPECT_TRUE(make().ImgUpMv_Click(0));
    EXPECT_EQ(foreign.placements, 9);
    EXPECT_EQ(waits, std::vector<double>(9, 0.002));
    // Centred on the main window (370 px wide at 400 px), its top 135 px above the main window's.
    EXPECT_EQ(foreign.rect, (PixelRect{485, 200 - 135, 485 + 200, 200 - 135 + 150}));
    EXPECT_TRUE(foreign.visible);
    EXPECT_EQ(state.g_nCDWindowState, 1);

    EXPECT_TRUE(make().ImgUpMv_Click(1));
    // Lowering takes back the same 135 pixels, from 65 to 200, and the window is hidden at the
    // end.
    EXPECT_EQ(foreign.rect, (PixelRect{485, 200, 485 + 200, 200 + 150}));
    EXPECT_FALSE(foreign.visible);
    EXPECT_EQ(state.g_nCDWindowState, 0);
}

TEST_F(SlidesTest, CdPlayerWindowThatIsMissingOrGoneMovesNothing) {
    EXPECT_FALSE(make().ImgUpMv_Click(1));  // nothing published
    EXPECT_EQ(state.g_nCDWindowState, 1);
    store.hw = "12345";  // published, but the window is gone
    // A published handle is enough for the call to return true and the state to change, even
    // though no window is left to move.
    EXPECT_TRUE(make().ImgUpMv_Click(1));
    EXPECT_EQ(state.g_nCDWindowState, 0);
    EXPECT_EQ(foreign.placements, 0);
    store.hw = "77";
    // 14 pixels hold no whole step of 15, so the window is never placed.
    foreign.rect = {0, 0, 100, 14};  // lower than one step
    make().ImgUpMv_Click(0);
    EXPECT_EQ(foreign.placements, 0);
}

}  // namespace
}  // namespace velmora
