// The two sliders keep pitch within half and twice the tempo, with the nested change handlers
// that setting a slider's value raises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shared/StoreEntries.h"
#include "velmora/app/Factors.h"
#include "velmora/app/TempoPitch.h"
#include "velmora/app/tests/FakePanels.h"
#include "velmora/app/tests/WorkFolderEnv.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using Pair = std::pair<double, double>;

// A slider whose value changes raise its handler, as a real one does.
class FakeSlider : public SliderPort {
public:
    int32_t value() const override { return value_; }
    void setValue(int32_t v) override {
        v = std::clamp(v, min, 200);
        if (v == value_) return;
        value_ = v;
        if (changed) changed();
    }
    // The user drags the slider.
    void move(int32_t v) { setValue(v); }

    int32_t min = 1;
    std::function<void()> changed;

private:
    int32_t value_ = 100;
};

class TempoPitchTest : public ::testing::Test {
protected:
    TempoPitchTest() {
        p.changed = [this] { panel.SldP_Changed(); };
        t.changed = [this] { panel.SldT_Changed(); };
    }
    // Both sliders placed without their handlers, then the writes recorded from here on.
    void place(int32_t pitch, int32_t tempo) {
        auto pc = std::exchange(p.changed, nullptr), tc = std::exchange(t.changed, nullptr);
        p.setValue(pitch);
        t.setValue(tempo);
        p.changed = pc;
        t.changed = tc;
        writes.clear();
    }

    RunState state;
    FakeSlider p, t;
    std::string lblP = "100%", lblT = "100%";
    std::vector<Pair> writes;
    TempoPitch panel{state, p, t, [this](const std::string& s) { lblP = s; }, [this](const std::string& s) { lblT = s; },
                     [this](double qp, double qt) { writes.emplace_back(qp, qt); }};
};

TEST_F(TempoPitchTest, TempoDragsPitchIntoTheBand) {
    place(1, 100);
    t.move(200);
    EXPECT_EQ(p.value(), 100);
    EXPECT_EQ(lblT, "50%");  // twice as long: half the speed
    EXPECT_EQ(lblP, "100%");
    EXPECT_EQ(writes.back(), Pair(1.0, 2.0));
}

TEST_F(TempoPitchTest, ClampedPitchIsWrittenExactlyAndLast) {
    place(1, 100);
    t.move(150);
    // The pitch slider lands on 50 (a little below 0.75), whose own handler drags the tempo
    // slider to 149; the tempo handler then writes its exact pair last.
    EXPECT_EQ(p.value(), 50);
    EXPECT_EQ(t.value(), 149);
    EXPECT_EQ(lblT, "67%");
    EXPECT_EQ(lblP, "134%");  // the factor of position 50, 0.7474..., not the clamped 0.75
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes.back(), Pair(0.75, 1.5));
}

TEST_F(TempoPitchTest, PitchDragsTempoAndLabelsTheUnclampedPitch) {
    place(100, 200);
    p.move(1);
    EXPECT_EQ(lblP, "200%");
    EXPECT_EQ(t.value(), 100);
    EXPECT_EQ(writes.back(), Pair(0.5, 1.0));
}

TEST_F(TempoPitchTest, LiveTempoRangeIsNeverLeft) {
    t.min = 100;
    for (int32_t pitch : {1, 37, 163, 200}) {
        place(100, 100);
        p.move(pitch);
        EXPECT_GE(t.value(), 100) << pitch;
        EXPECT_GE(writes.back().second, 1.0) << pitch;
    }
}

TEST_F(TempoPitchTest, DefaultButtonWritesOnesEvenWithoutAChange) {
    place(100, 100);
    panel.ImgDefaultMv_MouseDown();
    EXPECT_THAT(writes, ElementsAre(Pair(1.0, 1.0)));
    EXPECT_EQ(state.g_bOutNotConverted, 1);

    place(20, 180);
    panel.ImgDefaultMv_MouseDown();
    EXPECT_EQ(writes.back(), Pair(1.0, 1.0));
    EXPECT_EQ(lblP, "100%");
    EXPECT_EQ(lblT, "100%");
}

TEST_F(TempoPitchTest, StoreWriterUsesPointAndFifteenDigits) {
    TempoPitch::writeToStore(FactorFromSlider(50), 1.5);
    EXPECT_EQ(shared::readText(shared::entry::QP), "0.747474747474748");
    EXPECT_EQ(shared::readText(shared::entry::QT), "1.5");
}

TEST(PlotraShow, LaysTheScopeOverThePanelKeepingItsSize) {
    FakeForeign scope;
    scope.rect = {0, 0, 286, 42};
    const TwipsRect panel{3000, 4500, 4845, 2430};
    PlotraShow(panel, false, 77, scope);
    PlotraShow(panel, true, 0, scope);
    EXPECT_EQ(scope.placements, 0);
    PlotraShow(panel, true, 77, scope);
    // 322 px down; (323 - 286) / 2 + 200 + 2 = 220.5 goes to the even 220.
    EXPECT_EQ(scope.rect, (PixelRect{220, 322, 220 + 286, 322 + 42}));
    EXPECT_TRUE(scope.onTop);
}

}  // namespace
}  // namespace velmora
