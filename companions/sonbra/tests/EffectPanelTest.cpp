// The effect controls: which path timer a choice starts, stops or leaves running, at which
// interval each tick re-arms it, and what the ticks hand to the paths from the sliders.
#include "companions/sonbra/EffectPanel.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace sonbra {
namespace {

// Plays both parts the panel is handed, the sound and path side (MotionEffects) and the view
// (EffectView). It also registers itself as the ball view, so what a path does on a tick ends up
// in plain fields that the tests read.
class FakeWindow : public MotionEffects, public EffectView {
public:
    FakeWindow() { setBallView(this); }
    void DatBalance(int32_t v) override { pan = v; }
    void DatVolume(int32_t v) override { volume = v; }
    void placeBall(double l, double t) override {
        left = l;
        top = t;
    }
    void showBall(bool visible) override { ballShown = visible; }
    void setPadCursor(bool custom) override { customCursor = custom; }
    std::array<double, 4> manualPadOnScreen() const override { return {500, 400, 711, 581}; }
    std::array<double, 2> pointerOnScreen() const override { return pointer; }
    void slidersChanged() override { ++sliderUpdates; }
    // Left empty because the tests call tick() themselves and read the timers straight from the
    // panel.
    void timersChanged() override {}

    // Empty until first set, so a value that never arrived differs from a real 0.
    std::optional<int32_t> pan, volume;
    double left = 0, top = 0;
    bool ballShown = false;
    bool customCursor = false;
    std::array<double, 2> pointer{0, 0};
    int sliderUpdates = 0;
};

class EffectPanelTest : public testing::Test {
protected:
    // The timers that tick, with their intervals.
    std::vector<std::pair<EffectTimer, int32_t>> ticking() const {
        std::vector<std::pair<EffectTimer, int32_t>> on;
        // Walks the enum by number, so the result is in enum order and an expected list with two
        // timers must name them in that order. It asks ticking() rather than enabled, since a
        // timer can be enabled without an interval and then does not tick.
        for (int t = 0; t < kEffectTimers; ++t) {
            const VbTimer& timer = panel.timer(static_cast<EffectTimer>(t));
            if (timer.ticking()) on.emplace_back(static_cast<EffectTimer>(t), timer.interval);
        }
        return on;
    }
    using On = std::vector<std::pair<EffectTimer, int32_t>>;

    // Must stay above panel: members are built in this order, and the panel's constructor is
    // handed the window.
    FakeWindow window;
    EffectPanel panel{window, window};
};

TEST_F(EffectPanelTest, NothingRunsAfterLoadAndTheBallSitsInThePadsMiddle) {
    EXPECT_TRUE(ticking().empty());
    EXPECT_EQ(panel.centreX(), 148);
    EXPECT_EQ(panel.centreY(), 143);
}

TEST_F(EffectPanelTest, EachPathStartsItsTimerInEachMode) {
    struct Case {
        int mode, path;
        On running;
    };
    // These are the intervals set by the choice itself. The first tick replaces those that depend
    // on the speed slider.
    const Case cases[] = {
        {EffectPanel::Mode2D, EffectPanel::PingH, {{EffectTimer::FlipFlopH, 10}}},
        {EffectPanel::Mode3D, EffectPanel::PingV, {{EffectTimer::FlipFlopV, 10}}},
        {EffectPanel::Mode2D, EffectPanel::Circle, {{EffectTimer::Circle, 10}}},
        {EffectPanel::Mode3D, EffectPanel::Circle, {{EffectTimer::Circle3D, 100}}},
        {EffectPanel::Mode2D, EffectPanel::HalfCirc, {{EffectTimer::HalfCircle2D, 1}}},
        {EffectPanel::Mode2D, EffectPanel::Fix_H, {{EffectTimer::FixH, 10}}},
        {EffectPanel::Mode2D, EffectPanel::Fix_V, {{EffectTimer::Fixv, 10}}},
        {EffectPanel::Mode3D, EffectPanel::Fix_V, {{EffectTimer::FixV3D, 10}}},
        {EffectPanel::Mode3D, EffectPanel::Manual, {{EffectTimer::Manual, 100}}},
    };
    // One panel serves the cases in turn, so the empty check after modeClick also proves that a
    // mode choice stops the path the previous case left running.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.path));
        panel.modeClick(c.mode);
        EXPECT_TRUE(ticking().empty());
        EXPECT_FALSE(window.ballShown);
        panel.pathClick(c.path);
        EXPECT_EQ(ticking(), c.running);
        EXPECT_EQ(window.ballShown, c.path != EffectPanel::Manual);
        EXPECT_EQ(panel.manual(), c.path == EffectPanel::Manual);
        EXPECT_EQ(panel.SlidS.value, 5);
    }
}

// In 3D, "HalfCirc" and "Fix_H" only reset the sliders: a running 3D path keeps running.
TEST_F(EffectPanelTest, HalfCircAndFixHIn3DLeaveARunningPathRunning) {
    panel.modeClick(EffectPanel::Mode3D);
    panel.pathClick(EffectPanel::Circle);
    panel.SlidS.value = 9;
    panel.tick(EffectTimer::Circle3D);
    for (int path : {EffectPanel::HalfCirc, EffectPanel::Fix_H}) {
        panel.pathClick(path);
        // 23 is what the tick worked out from speed 9. The slider is back at 5, but no tick has
        // come since, so the old interval stands.
        EXPECT_EQ(ticking(), (On{{EffectTimer::Circle3D, 23}}));
        EXPECT_EQ(panel.SlidS.value, 5);
        EXPECT_EQ(panel.SlidCircle.min, 2);
    }
}

TEST_F(EffectPanelTest, NormalStopsThePathsAndCentresTheSound) {
    panel.pathClick(EffectPanel::PingH);
    panel.tick(EffectTimer::FlipFlopH);
    // One step of 429 up from the starting pan of -3000.
    EXPECT_EQ(window.pan, -2571);
    panel.modeClick(EffectPanel::Normal);
    EXPECT_TRUE(ticking().empty());
    EXPECT_EQ(window.pan, 0);
    EXPECT_EQ(window.volume, 0);
    EXPECT_FALSE(window.ballShown);
}

// Each tick re-arms its timer from the speed slider and reads the other sliders afresh.
TEST_F(EffectPanelTest, TicksFollowTheSliders) {
    panel.pathClick(EffectPanel::PingH);
    // The sliders are moved after the choice because choosing a path puts the speed slider back to
    // 5, which would undo the setting.
    panel.SlidS.value = 1;
    panel.SlidV.value = 0;
    panel.tick(EffectTimer::FlipFlopH);
    EXPECT_EQ(ticking(), (On{{EffectTimer::FlipFlopH, 200}}));
    EXPECT_EQ(window.volume, -500);
    EXPECT_EQ(window.top, 52);  // row at the pad's top
    panel.SlidV.value = 10;
    panel.tick(EffectTimer::FlipFlopH);
    EXPECT_EQ(window.top, 52 + 163);

    panel.pathClick(EffectPanel::Fix_H);
    panel.SlidS.value = 10;
    panel.tick(EffectTimer::FixH);
    // The whole list is compared, so this also shows that choosing Fix_H in the list stopped
    // FlipFlopH. The fastest speed still leaves an interval of 1, so the timer keeps ticking.
    EXPECT_EQ(ticking(), (On{{EffectTimer::FixH, 1}}));

    panel.pathClick(EffectPanel::PingV);
    panel.SlidH.value = 0;
    panel.tick(EffectTimer::FlipFlopV);
    EXPECT_EQ(window.pan, -2000);
    EXPECT_EQ(window.left, 35);
}

TEST_F(EffectPanelTest, ManualPadFollowsThePointerWhileChosen) {
    panel.padMouseMove();
    EXPECT_FALSE(window.customCursor);
    panel.pathClick(EffectPanel::Manual);
    window.pointer = {0, 0};  // far outside the pad
    panel.tick(EffectTimer::Manual);
    EXPECT_EQ(window.pan, -2500);
    EXPECT_EQ(window.volume, -2500);
    panel.padMouseMove();
    EXPECT_TRUE(window.customCursor);
    // The tick leaves the interval at the 100 set by the choice.
    EXPECT_EQ(ticking(), (On{{EffectTimer::Manual, 100}}));
    // Stopped by the mode list, the pointer over the pad re-enables a timer without interval.
    panel.modeClick(EffectPanel::Mode2D);
    panel.padMouseMove();
    EXPECT_TRUE(panel.timer(EffectTimer::Manual).enabled);
    EXPECT_TRUE(ticking().empty());
}

TEST_F(EffectPanelTest, ButtonsSwitchBetweenTheirThreePaths) {
    panel.pathClick(EffectPanel::PingH);
    panel.CmdFixH_Click();
    // Unlike a choice in the path list, the button leaves FlipFlopH running. It belongs to none of
    // the buttons' paths, so the next button stops FixH but not this one.
    EXPECT_EQ(ticking(), (On{{EffectTimer::FlipFlopH, 10}, {EffectTimer::FixH, 10}}));
    panel.CmdCircle_Click();
    EXPECT_EQ(ticking(), (On{{EffectTimer::FlipFlopH, 10}, {EffectTimer::Circle, 10}}));
    EXPECT_TRUE(window.ballShown);
}

}  // namespace
}  // namespace sonbra
