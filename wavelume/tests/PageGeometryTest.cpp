/*
 * Checks the page arithmetic against worked tables: how many frames and points a page takes, how a
 * pass from a start time divides into pages, and where samples land on the surface. Plain numbers
 * go in, so no control or sound device is needed. A page counts the frames at both of its ends, so
 * neighbouring pages share one: pages of 11 frames start 10 apart.
 */
#include "wavelume/PageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wavelume {
namespace {

// Frames are the rounded rate times length, plus one: 11025 Hz for 50 ms gives 551.25, so 551 + 1
// = 552, lasting 551 / 11025 s. Points are the frames divided by desim, rounded up: 11 at 5 give
// 3.
TEST(PageGeometry, PagesFollowTheRateTheLengthAndThePointCap) {
    const struct {
        int32_t fs, size;
        int16_t desim;
        int32_t frames;
        int16_t desimAfter;
        int32_t points, pointsExtra;
        double duration;
    } cases[] = {
        {44100, 50, 1, 2206, 1, 2206, 2207, 0.05},
        {48000, 50, 1, 2401, 1, 2401, 2402, 0.05},
        {11025, 50, 1, 552, 1, 552, 553, 551.0 / 11025},
        {22050, 50, 1, 1104, 1, 1104, 1105, 1103.0 / 22050},  // 1103.5 goes to the even 1104
        {8000, 4999875, 1, 39999001, 2442, 16380, 16380, 4999.875},
        {1000, 39999, 1, 40000, 3, 13334, 13334, 39.999},
        {1000, 39999, 0, 40000, 3, 13334, 13334, 39.999},  // desim 0 takes the cap
        {1000, 10, 5, 11, 5, 3, 3, 0.01},
    };
    for (const auto& c : cases) {
        const PagePlan plan = planPages(c.fs, c.size, c.desim, 2, 16, false);
        const PagePlan extra = planPages(c.fs, c.size, c.desim, 2, 16, true);
        EXPECT_EQ(plan.frames, c.frames) << c.fs << " " << c.size;
        EXPECT_EQ(plan.desim, c.desimAfter) << c.fs << " " << c.size;
        EXPECT_EQ(plan.points, c.points) << c.fs << " " << c.size;
        EXPECT_EQ(extra.points, c.pointsExtra) << c.fs << " " << c.size;
        EXPECT_NEAR(plan.duration, c.duration, 1e-12) << c.fs << " " << c.size;
    }
    // The shared end frame is not counted in the bytes: 2205 frames of 4 bytes are 8820.
    EXPECT_EQ(planPages(44100, 50, 1, 2, 16, false).bytesPerPage, 8820);
    EXPECT_EQ(planPages(22050, 50, 1, 1, 8, false).bytesPerPage, 1102);  // 1102.5 goes to the even 1102
}

TEST(PageGeometry, AStartTimeSplitsTheRestIntoFullPagesAndAShortOne) {
    const struct {
        int64_t frames;
        double t;
        int32_t fullPages, rest;
    } cases[] = {
        {35, 0, 3, 5},      // F = 11 at 1000 Hz
        {8, 0, 0, 8},       // shorter than a page: only the final page
        {31, 0, 3, 1},      // one frame left: no final page
        {35, 0.035, 0, 0},  // at the end: nothing
        {35, 1.0, -96, -5},  // past the end: N <= 0 and R <= 1
        {26, 0.0005, 2, 6},
    };
    for (const auto& c : cases) {
        // With 35 frames and a step of 10, three full pages take 30 and leave 5.
        const PassPlan plan = planPass(c.frames, 1000, 11, c.t);
        EXPECT_EQ(plan.fullPages, c.fullPages) << c.frames << " " << c.t;
        EXPECT_EQ(plan.rest, c.rest) << c.frames << " " << c.t;
    }
    EXPECT_EQ(pageFirstFrame(1000, 0, 11, 1), 1);
    // Frames count from 1, so the third page begins at 1 + 2 * 10 = 21.
    EXPECT_EQ(pageFirstFrame(1000, 0, 11, 3), 21);
    EXPECT_EQ(pageFirstFrame(1000, 0.0005, 11, 3), 22);  // 21.5 goes to the even 22
}

TEST(PageGeometry, SamplesMapIntoTheirHalfOfTheSurface) {
    const TraceScale tall = traceScale(200, 16), low = traceScale(45, 16), bytes = traceScale(45, 8);
    EXPECT_DOUBLE_EQ(tall.stereoFactor, 200.0 / (4 * 35000));
    EXPECT_DOUBLE_EQ(low.stereoFactor, 45.0 / (4 * 40000));
    EXPECT_DOUBLE_EQ(bytes.stereoFactor, 45.0 / (4 * 156));
    EXPECT_DOUBLE_EQ(traceScale(100, 8).stereoFactor, 100.0 / (4 * 130));
    // Mono full scale reaches the top and the bottom edge.
    EXPECT_EQ(std::nearbyint(45 / 2.0 - 32767 * low.monoFactor), 0);
    EXPECT_EQ(std::nearbyint(45 / 2.0 + 32768 * low.monoFactor), 45);
    // Full scale fills 32767 / 35000 = 0.9362 of a quarter of the height on the tall surface and
    // 32767 / 40000 = 0.8192 on the low one, so stereo traces stay within their halves.
    EXPECT_NEAR((tall.quarter - (tall.quarter - 32767 * tall.stereoFactor)) / tall.quarter, 0.9362, 1e-4);
    EXPECT_NEAR(32767 * low.stereoFactor / low.quarter, 0.8192, 1e-4);
    // Points count from 0: the last, 2205, lands on the right edge, while point 1 at 287 / 2205 =
    // 0.13 shares column 0.
    EXPECT_EQ(pointX(287, 2205, 2206), 287);
    EXPECT_EQ(pointX(287, 1, 2206), 0);
}

}  // namespace
}  // namespace wavelume
