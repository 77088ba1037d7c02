/*
 * Checks the two channel gains computed from a volume and a pan, both in hundredths of a decibel,
 * against a table of expected factors.
 */
#include "platform/audio/Gain.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::audio::panVolumeGain;

struct GainCase {
    int volume;
    int pan;
    double left;
    double right;
};

class GainLaw : public testing::TestWithParam<GainCase> {};

TEST_P(GainLaw, VolumeAndPanAttenuateInHundredthsOfADecibel) {
    const GainCase c = GetParam();
    const auto gain = panVolumeGain(c.volume, c.pan);
    EXPECT_NEAR(gain.left, c.left, 1e-6);
    EXPECT_NEAR(gain.right, c.right, 1e-6);
}

// Positive pan lowers the left channel and negative pan the right, on top of the volume. With -600
// and 3000 the left gets -36 dB, or 10^(-36/20) = 10^-1.8. A sum of -10000 is full silence, not
// 10^-5, as -5000 with 5000 shows.
INSTANTIATE_TEST_SUITE_P(Table, GainLaw,
                         testing::Values(GainCase{0, 0, 1.0, 1.0},
                                         GainCase{-600, 3000, std::pow(10.0, -1.8), std::pow(10.0, -0.3)},
                                         GainCase{-600, -3000, std::pow(10.0, -0.3), std::pow(10.0, -1.8)},
                                         GainCase{-2000, 0, 0.1, 0.1},
                                         GainCase{-10000, 0, 0.0, 0.0},
                                         GainCase{0, 10000, 0.0, 1.0},
                                         GainCase{0, -10000, 1.0, 0.0},
                                         GainCase{-5000, 5000, 0.0, std::pow(10.0, -2.5)}));
