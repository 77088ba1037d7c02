// The motion paths tick by tick: pan, volume and ball position against values worked out by
// hand from the path definitions (pi as 3.141592654, angles in 32-bit floats, halves to even).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "companions/sonbra/MotionEffects.h"

namespace sonbra {
namespace {

struct Tick {
    // Empty means the step did not set the value at all, which is different from setting 0. The
    // half circle does this at tick 17, where its pan is left alone.
    std::optional<int32_t> pan;
    std::optional<int32_t> volume;
    double left = 0;
    double top = 0;
};

// Records what each step sets and where it puts the ball.
class Recorder : public MotionEffects, public BallView {
public:
    Recorder() { setBallView(this); }
    void DatBalance(int32_t v) override { current.pan = v; }
    void DatVolume(int32_t v) override { current.volume = v; }
    void placeBall(double left, double top) override {
        current.left = left;
        current.top = top;
    }
    // Calls the step once per tick and keeps one record for each, so index 0 holds the state after
    // the first step, not the starting position.
    std::vector<Tick> run(int ticks, const std::function<void()>& step) {
        std::vector<Tick> out;
        for (int i = 0; i < ticks; ++i) {
            // Cleared before each step; otherwise a value the step leaves alone would look as if
            // it had been set again.
            current = {};
            step();
            out.push_back(current);
        }
        return out;
    }
    Tick current;
};

// Each path from a fresh choice, with the window's arguments at the default sliders (5).
std::vector<Tick> pingH(Recorder& r, int ticks) {
    // The path keeps its state in the object, so the start is set by hand: moving right from the
    // left edge, with the pan at that side's -3000. The first tick then gives 42 + 14 = 56 and
    // -3000 + 429 = -2571.
    r.effectStarted = true;
    r.pingPongDirection = 1;
    r.pingPongPan = -3000;
    int32_t left = 42, width = 213, row = 100, speed = 14, volume = 0;
    // The lambda holds the locals by reference. That is sound because run() finishes its steps
    // before this function returns.
    return r.run(ticks, [&] { r.FlipFlopH_2D(left, width, row, speed, volume); });
}

std::vector<Tick> pingV(Recorder& r, int ticks) {
    r.effectStarted = true;
    r.pingPongDirection = 1;
    // The pan is an argument here, so pingPongPan needs no start value. The expected volumes drop
    // 7.5 for each pixel between the ball and row 134: at 66 it is 68 away, giving -510, and at
    // 136 it is 2 away, giving -15.
    int32_t column = 148, height = 163, top = 52, speed = 14, pan = 0;
    return r.run(ticks, [&] { r.FlipFlopV_2D(column, height, top, speed, pan); });
}

std::vector<Tick> circle2D(Recorder& r, int32_t slider, int ticks) {
    // Each tick turns 5 degrees, and the ball's corner lies 10 px left of and above the point on
    // the circle. Slider 2 gives radius 20, so the first tick has left = 148 + 20 cos 5° - 10 =
    // 157.92 and pan = 60 * 19.92 = 1195. Slider 10 gives radius 90.
    int32_t rad = slider, speed = 5, cx = 148, cy = 143;
    return r.run(ticks, [&] { r.Circle_2D(rad, speed, cx, cy); });
}

std::vector<Tick> halfCircle(Recorder& r, int16_t rad, int16_t horizontal, int ticks) {
    // Starts to the right. Each tick moves 10 px sideways, divided by horizontal, and 10 degrees
    // along the arc. The volume is -10 times the height: 51 sin 80° = 50.2 gives -502 at the first
    // tick, and the top of the arc gives -510.
    r.halfCircleDirection = 1;
    int32_t cx = 148, cy = 143;
    return r.run(ticks, [&] { r.HalfCircle_2D(rad, horizontal, cx, cy); });
}

std::vector<Tick> fixH(Recorder& r, int ticks) {
    // Moves 6 px sideways a tick, except for the last step to each end, 45 px from the middle. The
    // pan is 3000 / 45 for each of those pixels, so 6 px give 400. A full eight takes 32 ticks, so
    // tick 33 repeats tick 1.
    int16_t rad = 20, horizontal = 4;
    int32_t x = 143, y = 137;
    return r.run(ticks, [&] { r.FixH8_2D(rad, horizontal, x, y); });
}

std::vector<Tick> fixV(Recorder& r, int ticks) {
    // Each loop is 18 ticks of 20 degrees, the upper one first. Tick 1 puts the ball 41 sin 20° =
    // 14.02 px right of 143, and tick 9 is the far end of the loop, 48 px up.
    int32_t rx = 41, ry = 6, x = 143, y = 137;
    return r.run(ticks, [&] { r.FixV8_2D(rx, ry, rx, ry, x, y); });
}

std::vector<Tick> circle3D(Recorder& r, int ticks) {
    // Starts at the top of the circle and turns 10 degrees a tick, 36 ticks a lap. The second
    // lap's values fit a tilt of 10 degrees: tick 45 has pan -3000 cos 10° = -2954 and volume -500
    // sin 10° = -87.
    r.theta = -90;
    int32_t rx = 42, cx = 148, cy = 143;
    return r.run(ticks, [&] { r.Circle_3D(rx, cx, cy); });
}

std::vector<Tick> fixV3D(Recorder& r, int ticks) {
    r.theta = -90;
    // The upper loop uses the first pair of radii and the lower loop the second, so the eight
    // reaches 100 px up but only 80 px down. Both loops together take 72 ticks; the tilt shows
    // from then on, as at tick 73.
    int32_t rx1 = 50, ry1 = 50, rx2 = 50, ry2 = 40, cx = 148, cy = 143;
    return r.run(ticks, [&] { r.FixV8_3D(rx1, ry1, rx2, ry2, cx, cy); });
}

struct Row {
    std::string path;
    int tick;
    std::optional<int32_t> pan;
    std::optional<int32_t> volume;
    double left, top;
};

TEST(MotionEffects, PathsTickByTick) {
    const std::map<std::string, std::function<std::vector<Tick>(Recorder&)>> paths = {
        {"PingH", [](Recorder& r) { return pingH(r, 31); }},
        {"PingV", [](Recorder& r) { return pingV(r, 28); }},
        {"Circle r2", [](Recorder& r) { return circle2D(r, 2, 80); }},
        {"Circle r10", [](Recorder& r) { return circle2D(r, 10, 80); }},
        {"HalfCirc H1", [](Recorder& r) { return halfCircle(r, 51, 1, 22); }},
        {"HalfCirc H6", [](Recorder& r) { return halfCircle(r, 51, 6, 3); }},
        {"Fix_H", [](Recorder& r) { return fixH(r, 34); }},
        {"Fix_V", [](Recorder& r) { return fixV(r, 40); }},
        {"Circle 3D", [](Recorder& r) { return circle3D(r, 72); }},
        {"Fix_V 3D", [](Recorder& r) { return fixV3D(r, 110); }},
    };
    const Row rows[] = {
        // 14 steps of 14 px to the right edge, 14 back, one past the left edge, then right again.
        {"PingH", 0, -2571, 0, 56, 100},
        {"PingH", 1, -2142, 0, 70, 100},
        {"PingH", 13, 3006, 0, 238, 100},
        {"PingH", 14, 2577, 0, 224, 100},
        {"PingH", 27, -3000, 0, 42, 100},
        {"PingH", 28, -3429, 0, 28, 100},
        {"PingH", 29, -3000, 0, 42, 100},
        {"PingV", 0, 0, -510, 148, 66},
        {"PingV", 5, 0, -15, 148, 136},
        {"PingV", 11, 0, -645, 148, 220},
        {"PingV", 12, 0, -540, 148, 206},
        {"PingV", 24, 0, -720, 148, 38},
        {"PingV", 25, 0, -615, 148, 52},
        {"Circle r2", 0, 1195, 0, 157.923895, 131.256885},
        {"Circle r2", 1, 1182, 0, 157.696156, 129.527036},
        {"Circle r10", 0, 5379, -500, 227.657524, 125.155983},
        {"Circle r10", 3, 5074, -500, 0, 0},
        {"HalfCirc H1", 0, 3000, -502, 148, 82.774803},
        {"HalfCirc H1", 8, 3000, 0, 228, 133.0},
        {"HalfCirc H1", 9, 3000, -89, 218, 124.143943},
        {"HalfCirc H1", 17, std::nullopt, -510, 138, 82},
        {"HalfCirc H1", 18, -3000, -502, 128, 82.774803},
        {"HalfCirc H6", 0, 1333, -502, 139.666667, 82.774803},
        {"Fix_H", 0, 0, 0, 143, 137},
        {"Fix_H", 1, 400, -143, 149, 128.865267},
        {"Fix_H", 4, 1600, -376, 167, 117.109562},
        {"Fix_H", 8, 3000, -333, 188, 137},
        {"Fix_H", 9, 2600, -319, 182, 145.134733},
        {"Fix_H", 16, 0, 0, 143, 137},
        {"Fix_H", 24, -3000, -333, 98, 137},
        {"Fix_H", 31, -200, -73, 140, 141.158234},
        {"Fix_H", 33, 400, -143, 149, 128.865267},
        // The upper loop starts a hair left of the middle (pi is not exact), so its pan is set.
        {"Fix_V", 0, -1500, 0, 143, 137},
        {"Fix_V", 1, 1500, -115, 157.022826, 135.552623},
        {"Fix_V", 9, -1500, -336, 143, 89},
        {"Fix_V", 13, -1500, -386, 102.622883, 108.832443},
        {"Fix_V", 18, -1500, 0, 143, 137},
        {"Fix_V", 19, 1500, -115, 157.022826, 138.447377},
        {"Fix_V", 27, -1500, -336, 143, 185},
        {"Fix_V", 36, -1500, 0, 143, 137},
        // The first lap has no tilt, so no depth: volume 0; the sound sits opposite the ball.
        {"Circle 3D", 0, 0, 0, 148, 101},
        {"Circle 3D", 1, -521, 0, 0, 0},
        {"Circle 3D", 9, -3000, 0, 0, 0},
        {"Circle 3D", 37, -513, -15, 0, 0},
        {"Circle 3D", 45, -2954, -87, 0, 0},
        {"Fix_V 3D", 0, 0, 0, 148, 143},
        {"Fix_V 3D", 9, -3000, 0, 198, 93},
        {"Fix_V 3D", 18, 0, 0, 148, 43},
        {"Fix_V 3D", 35, 521, 0, 139.317591, 142.240388},
        {"Fix_V 3D", 45, -3000, 0, 198, 183},
        {"Fix_V 3D", 73, -513, -15, 156.550504, 142.240388},
        {"Fix_V 3D", 80, -2910, -86, 196.492316, 101.682409},
    };
    std::map<std::string, std::vector<Tick>> runs;
    for (const auto& [name, make] : paths) {
        // A fresh object for each path, since angle, direction and pan stay in it between steps
        // and would shift the next path's start.
        Recorder r;
        runs[name] = make(r);
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path + " tick " + std::to_string(row.tick));
        // A misspelt path name or a tick beyond the run throws and fails the test. PingH runs 31
        // ticks, so 30 is the last tick a row may name.
        const Tick& t = runs.at(row.path).at(static_cast<size_t>(row.tick));
        EXPECT_EQ(t.pan, row.pan);
        EXPECT_EQ(t.volume, row.volume);
        // A row with 0, 0 has no worked-out position; only its pan and volume are checked.
        if (row.left != 0 || row.top != 0) {
            EXPECT_NEAR(t.left, row.left, 1e-4);
            EXPECT_NEAR(t.top, row.top, 1e-4);
        }
    }
}

// Over whole laps: the circle's volume depends on its radius only and its pan reaches +-60 r;
// the first 3D lap keeps the volume at 0.
TEST(MotionEffects, LapExtremes) {
    struct Case {
        int32_t slider;
        int32_t volume, maxPan;
    };
    for (const Case c : {Case{2, 0, 1200}, Case{10, -500, 5400}}) {
        Recorder r;
        // A lap is 72 ticks of 5 degrees, so 80 ticks pass both ends of the pan: 180 degrees at
        // tick 35 and 360 at tick 71.
        const auto ticks = circle2D(r, c.slider, 80);
        std::set<int32_t> volumes;
        int32_t low = 0, high = 0;
        for (const Tick& t : ticks) {
            volumes.insert(*t.volume);
            low = std::min(low, *t.pan);
            high = std::max(high, *t.pan);
        }
        EXPECT_EQ(volumes, std::set<int32_t>{c.volume});
        EXPECT_EQ(low, -c.maxPan);
        EXPECT_EQ(high, c.maxPan);
    }
    Recorder r;
    const auto lap = circle3D(r, 36);
    // An empty volume does not equal 0, so each tick must really have set it.
    EXPECT_TRUE(std::all_of(lap.begin(), lap.end(), [](const Tick& t) { return t.volume == 0; }));
}

TEST(MotionEffects, SpeedSliderIntervals) {
    // Both tables are straight lines from slider 1 to 10, rounded to whole numbers. Here a notch
    // is worth 199 / 9 = 22.1, so slider 2 gives 177.9, or 178; the other table falls by 179 / 9 =
    // 19.9.
    const int32_t pingPong[] = {200, 178, 156, 134, 112, 89, 67, 45, 23, 1};
    const int32_t eight[] = {180, 160, 140, 120, 100, 81, 61, 41, 21, 1};
    for (int32_t v = 1; v <= 10; ++v) {
        EXPECT_EQ(pingPongInterval(v), pingPong[v - 1]) << v;
        EXPECT_EQ(figureEightInterval(v), eight[v - 1]) << v;
    }
}

TEST(MotionEffects, ManualPadFollowsThePointerAndClampsOutsideThePad) {
    struct Case {
        double x, y;
        int32_t pan, volume;
    };
    // The pad spans 100 to 200 both ways. At (175, 125) the pointer is halfway from the middle to
    // the right and top edges, giving half of 2500 for each value. The pan takes the side's sign,
    // while the volume drops both upwards and downwards.
    const Case cases[] = {
        {150, 150, 0, 0},         // middle
        {100, 100, -2500, -2500}, // top-left corner
        {-900, 5000, -2500, -2500},
        {9000, -50, 2500, -2500},
        {175, 125, 1250, -1250},
    };
    for (const Case& c : cases) {
        const PanVolume pv = manualPadValues(c.x, c.y, 100, 100, 200, 200);
        EXPECT_EQ(pv.pan, c.pan) << c.x << "," << c.y;
        EXPECT_EQ(pv.volume, c.volume) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace sonbra
