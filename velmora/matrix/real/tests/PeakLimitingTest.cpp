/*
 * Feeds short synthetic sounds to Hanning_Normaliz and checks how samples above 1.0 are pulled
 * down by a smooth dip around each peak. The window length is given in milliseconds and becomes a
 * number of samples through the sampling rate, so 11 at 1000 per second is 11 samples. Most tests
 * go through one helper that also checks the general promises: a new unnamed row, with the input
 * left as it was. Refusals are checked directly, by a null result and the text of the message.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using PeakLimiting = MessageTest;
using M = std::shared_ptr<clsMatrix>;

// A one-dimensional array becomes a matrix of one row, the shape Hanning_Normaliz asks for.
M rowOf(std::vector<double> v) { return clsMatrix::create()->SetRealAll(Array::of<double>(std::move(v))); }

// A row of n samples of `level` with `peak` at position p (from 1).
std::vector<double> spike(size_t n, double level, size_t p, double peak) {
    // p counts from 1 and must lie within 1 to n; p = 0 would wrap round to a huge index.
    std::vector<double> v(n, level);
    v[p - 1] = peak;
    return v;
}

// Equal to the bit, so that a NaN sample counts as kept.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    // The empty case is settled before memcmp, because data() of an empty vector may be null.
    // Comparing bits also tells 0.0 from -0.0.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The sound is both receiver and argument. A null result is recorded as a failure and gives an
// empty vector, so callers check the size before they index.
std::vector<double> limited(const std::vector<double>& samples, double twind, int32_t fs) {
    const M sound = rowOf(samples);
    const M result = sound->Hanning_Normaliz(*sound, twind, fs);
    EXPECT_TRUE(result);
    // The ASSERT macros return without a value and so need a void function. Here an EXPECT
    // followed by this return keeps the null from being dereferenced.
    if (!result) return {};
    EXPECT_NE(result, sound);
    EXPECT_EQ(result->Name, "");
    EXPECT_EQ(result->size1, 1);
    EXPECT_TRUE(sameBits(sound->elements().values(), samples));
    return result->elements().values();
}

double largestMagnitude(const std::vector<double>& v) {
    // Starting from 0 gives 0 for an empty vector. A NaN is passed over, because std::max keeps m
    // when the comparison is false.
    double m = 0;
    for (double x : v) m = std::max(m, std::abs(x));
    return m;
}

TEST_F(PeakLimiting, PeakGetsTheFullDipOverItsWindow) {
    // W = 11 samples at 1000 per second; the peak at 51 gives s0 = 46 (45.5 to the even neighbour).
    const std::vector<double> y = limited(spike(101, 0.5, 51, 2.0), 11, 1000);
    ASSERT_EQ(y.size(), 101u);
    // The peak falls from 2.0 to 0.9, so the full depth of the dip is 1 - 0.9 / 2 = 0.55.
    EXPECT_NEAR(y[50], 0.9, 1e-15);
    // Positions outside the window stay exactly as they were, and so does 46, the first in the
    // window, where the weight 0.5 - 0.5 cos 0 is exactly zero.
    for (size_t i : {1, 45, 46, 57, 101}) EXPECT_EQ(y[i - 1], 0.5) << i;
    // Four samples from s0 the dip is 0.5 - 0.5 cos(0.8 pi) deep, at 0.55 of full depth.
    EXPECT_NEAR(y[49], 0.5 * (1 - (0.5 + 0.5 * 0.80901699437494742) * 0.55), 1e-15);
    EXPECT_NEAR(y[49], y[51], 1e-15);
    for (size_t i = 47; i <= 55; ++i) {
        // The peak itself ends at 0.9, above the level of its neighbours, so it is left out.
        if (i == 51) continue;
        EXPECT_LT(y[i - 1], 0.5) << i;
    }
    // Position 56 is the last in the window. Its weight returns to zero only up to the rounding of
    // the cosine, hence a tolerance where position 46 is compared exactly.
    EXPECT_NEAR(y[55], 0.5, 1e-15);
}

// The peak lies six samples from s0, where the weight is about 0.9045. The first pass gives 2 * (1
// - 0.9045 * 0.55) = 1.005, still above 1. The second has depth 1 - 0.9 / 1.005 = 0.1045 and gives
// 1.005 * (1 - 0.9045 * 0.1045) = 0.910.
TEST_F(PeakLimiting, OffCentreDipTakesTwoPasses) {
    // At 50, s0 = 44 (44.5 to the even neighbour): about 1.005 after the first pass, 0.910 after the second.
    const std::vector<double> y = limited(spike(101, 0, 50, 2.0), 11, 1000);
    EXPECT_NEAR(y[49], 0.91003, 1e-5);
}

TEST_F(PeakLimiting, EverySampleEndsAtOrBelowFullScale) {
    struct Case {
        const char* what;
        std::vector<double> samples;
        double twind;
        int32_t fs;
    };
    // Several cases make the window hang over an end of the sound or cover it entirely. The
    // longest one comes to about 4.4e10 samples, more than an int32_t can hold, so the length must
    // be limited before it is converted.
    const std::vector<Case> cases = {
        {"negative peak", spike(21, 0.1, 11, -1.5), 11, 1000},
        {"two equal peaks apart", [] {
             // The peaks stand at 20 and 60, farther apart than the window of 11, so each needs
             // its own dip.
             auto v = spike(81, 0, 20, 1.2);
             v[59] = 1.2;
             return v;
         }(), 11, 1000},
        {"peak at the first sample", spike(30, 0.2, 1, 3.0), 11, 1000},
        {"peak at the last sample", spike(30, 0.2, 30, -3.0), 11, 1000},
        {"one sample", {3.0}, 11, 1000},
        {"one negative sample", {-1.7}, 10, 1000},
        {"two samples", {1.5, 0.2}, 4, 1000},
        {"shortest window", spike(12, 0.3, 6, 5.0), 4, 1000},
        {"window far longer than the sound", {0.4, 2.5, -0.7}, 1e9, 44100},
        {"largest double", spike(9, 0.5, 5, std::numeric_limits<double>::max()), 11, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> y = limited(c.samples, c.twind, c.fs);
        ASSERT_EQ(y.size(), c.samples.size());
        EXPECT_LE(largestMagnitude(y), 1.0);
        for (size_t i = 0; i < y.size(); ++i) {
            // A dip may only make a sample smaller, also where several passes overlap.
            EXPECT_LE(std::abs(y[i]), std::abs(c.samples[i])) << i;
            // A product of zero or more means that no sample changed its sign, as it would if a
            // dip went deeper than the full height.
            EXPECT_GE(y[i] * c.samples[i], 0) << i;
        }
    }
    // A sound of one sample still gets the full dip and ends at 0.9, not at 1.0.
    EXPECT_NEAR(limited({3.0}, 11, 1000).at(0), 0.9, 1e-15);
    EXPECT_TRUE(boxes.messages.empty());
}

// A magnitude of exactly 1.0 counts as within full scale, and a NaN does not count as a peak. With
// nothing to lower, the window is not even judged: 0 and -3 pass here but are refused for a sound
// with a peak.
TEST_F(PeakLimiting, SoundWithinFullScaleComesBackUnchanged) {
    // Whatever the window, even one too short to work with.
    for (const std::vector<double>& samples : std::vector<std::vector<double>>{
             {0.5, -1.0, 1.0, 0.3}, {0, 0, 0}, {-1.0}, {0.25, std::numeric_limits<double>::quiet_NaN(), -0.5}}) {
        for (double twind : {11.0, 0.0, -3.0}) {
            EXPECT_TRUE(sameBits(limited(samples, twind, 1000), samples));
        }
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(PeakLimiting, LoudSpikesInQuietNoise) {
    // 30 spikes up to 4.0 in 20000 samples of noise within 0.5, W = 44 samples: every sample away
    // from a spike's window stays as it was, across the blocks the peak search keeps.
    std::mt19937 gen(11);
    // The noise alone never passes full scale and each spike does, so only the spikes call for
    // dips.
    std::uniform_real_distribution<double> noise(-0.5, 0.5), height(1.05, 4.0);
    std::uniform_int_distribution<size_t> where(0, 19999);
    std::vector<double> samples(20000);
    for (double& v : samples) v = noise(gen);
    std::vector<size_t> spikes;
    for (int k = 0; k < 30; ++k) {
        spikes.push_back(where(gen));
        // The signs alternate, so both directions are tried. A position drawn twice is simply
        // overwritten, and its repeat in the list does no harm.
        samples[spikes.back()] = (k % 2 ? -1 : 1) * height(gen);
    }
    const std::vector<double> y = limited(samples, 1, 44100);
    ASSERT_EQ(y.size(), samples.size());
    EXPECT_LE(largestMagnitude(y), 1.0);
    for (size_t i = 0; i < y.size(); ++i) {
        bool near = false;
        // Half of the 44-sample window is 22, and one more allows for the rounding of its start.
        // The test adds to i instead of subtracting from s, since s - 23 would wrap for a spike
        // near the beginning.
        for (size_t s : spikes) near = near || (i + 23 >= s && i <= s + 23);
        if (!near) {
            EXPECT_EQ(y[i], samples[i]) << i;
        }
        EXPECT_LE(std::abs(y[i]), std::abs(samples[i])) << i;
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// The sounds used for the bad windows hold a peak of 2.0, because a sound within full scale would
// come back before its window mattered. A NaN is neither below 4 nor at least 4, so the check has
// to be phrased to refuse it. An infinite sample cannot be scaled: 0.9 / inf is 0, and inf * 0 is
// NaN.
TEST_F(PeakLimiting, RefusedSoundsAndWindows) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        M sound;
        double twind;
        std::string box;
    };
    const std::vector<Case> cases = {
        {"three-sample window", rowOf(spike(20, 0, 10, 2.0)), 3, "Error using ==> Hanning_Normaliz Window must be 4 samples or more."},
        {"no window", rowOf(spike(20, 0, 10, 2.0)), 0, "Error using ==> Hanning_Normaliz Window must be 4 samples or more."},
        {"negative window", rowOf(spike(20, 0, 10, 2.0)), -11, "Error using ==> Hanning_Normaliz Window must be 4 samples or more."},
        {"NaN window", rowOf(spike(20, 0, 10, 2.0)), std::numeric_limits<double>::quiet_NaN(),
         "Error using ==> Hanning_Normaliz Window must be 4 samples or more."},
        {"infinite sample", rowOf(spike(20, 0, 10, -inf)), 11, "Error using ==> Hanning_Normaliz Samples must be finite."},
        {"two rows", matrixOf<clsMatrix, double>(2, {0.1, 2.0, 0.3, 0.4}), 11, "Error using ==> Hanning_Normaliz Sound must be one row."},
        {"column", matrixOf<clsMatrix, double>(2, {0.1, 2.0}), 11, "Error using ==> Hanning_Normaliz Sound must be one row."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        EXPECT_FALSE(c.sound->Hanning_Normaliz(*c.sound, c.twind, 1000));
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.box});
    }
    // A sound without elements gives null as well, but silently, so the last refusal's text has to
    // go first.
    boxes.clear();
    const M empty = clsMatrix::create();
    EXPECT_FALSE(empty->Hanning_Normaliz(*empty, 11, 1000));
    EXPECT_TRUE(boxes.messages.empty());
}

}  // namespace
}  // namespace matrix::testing
