#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "durvik/BlockChain.h"
#include "runtime/Errors.h"
#include "durvik/tests/InstructionSets.h"
#include "durvik/tests/ReferenceEngine.h"
#include "durvik/tests/TestSignal.h"

namespace durvik {
namespace {

// N = CInt(Fs * 220 / 22050), with Fs * 220 held in 32 bits.
TEST(BlockSizeForRate, FollowsTheSampleRate) {
    const struct {
        int32_t fs;
        int n;
    } table[] = {{22050, 220}, {44100, 440}, {48000, 479}, {32000, 319}, {25000, 249}, {37800, 377}};
    for (const auto& row : table) EXPECT_EQ(blockSizeForRate(row.fs), row.n) << row.fs << " Hz";
    try {
        blockSizeForRate(10'000'000);
        ADD_FAILURE() << "no overflow";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::ErrOverflow);
    }
}

// The ratio QT/QP is held within 0.5..2.0 (a pair read between two slider writes), and the WSOLA
// block never falls below ceil(N/2): frames per block = CInt(M * QP), M = CInt(N * ratio) so held.
TEST(BlockChainLimits, RatioAndBlockLengthAreHeldInRange) {
    const struct {
        int n;
        double qt, qp;
        std::size_t frames;
    } table[] = {
        {220, 2.0, 0.8, 352},   // ratio 2.5 -> 2: M = 440, 440 * 0.8 = 352
        {220, 0.5, 1.25, 138},  // ratio 0.4 -> 0.5: M = 110, 137.5 -> 138
        {249, 1.0, 2.0, 250},   // 124.5 would round to 124: M = 125
        {377, 0.5, 1.0, 189},   // 188.5 would round to 188: M = 189
        {377, 1.0, 2.0, 378},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "N " << row.n << " QT " << row.qt << " QP " << row.qp);
        BlockChain chain(row.n, true);
        const auto sound = fixture::toDoubles(fixture::toneSamples(static_cast<std::size_t>(row.n), 4), 0,
                                              static_cast<std::size_t>(row.n));
        for (int b = 0; b < 50; ++b) ASSERT_EQ(chain.process(sound, sound, row.qt, row.qp).size(), 2 * row.frames);
    }
}

// At QT = QP = 1 the 16-bit output is the 16-bit input delayed by exactly 4N, bit for bit, with
// the channels kept in order.
TEST(BlockChainIdentity, UnitFactorsDelayByFourBlocksBitForBit) {
    for (int n : {220, 440}) {
        const std::size_t blocks = 30;
        const auto left = fixture::toneSamples(blocks * static_cast<std::size_t>(n), 11);
        const auto right = fixture::toneSamples(blocks * static_cast<std::size_t>(n), 12);
        BlockChain chain(n, true);
        std::vector<int16_t> out;
        for (std::size_t b = 0; b < blocks; ++b) {
            const std::size_t at = b * static_cast<std::size_t>(n);
            const auto frames = chain.process(fixture::toDoubles(left, at, static_cast<std::size_t>(n)),
                                              fixture::toDoubles(right, at, static_cast<std::size_t>(n)), 1.0, 1.0);
            ASSERT_EQ(frames.size(), 2u * static_cast<std::size_t>(n));
            out.insert(out.end(), frames.begin(), frames.end());
        }
        const std::size_t delay = 4 * static_cast<std::size_t>(n);
        for (std::size_t i = 0; i < out.size() / 2; ++i) {
            const int16_t wantL = i < delay ? 0 : left[i - delay];
            const int16_t wantR = i < delay ? 0 : right[i - delay];
            ASSERT_EQ(out[2 * i], wantL) << "N " << n << " frame " << i;
            ASSERT_EQ(out[2 * i + 1], wantR) << "N " << n << " frame " << i;
        }
    }
}

// The fast chain against the plain transcription, for random factor pairs, including pairs read
// between two slider writes (ratio beyond 0.5..2.0) and factors outside the sliders' range.
TEST(BlockChainDifferential, AgreesWithPlainTranscriptionBitForBit) {
    fixture::forEachInstructionSet([] {
        for (bool stereo : {true, false}) {
            for (int n : {220, 440, 479, 249}) {
                SCOPED_TRACE(testing::Message() << "N " << n << (stereo ? " stereo" : " mono"));
                fixture::Random rnd(static_cast<uint64_t>(n) * 31 + stereo);
                const std::size_t blocks = 150;
                const auto left = fixture::toneSamples(blocks * static_cast<std::size_t>(n), 21);
                const auto right = fixture::toneSamples(blocks * static_cast<std::size_t>(n), 22);
                BlockChain fast(n, stereo);
                reference::Chain ref(n, stereo);
                for (std::size_t b = 0; b < blocks; ++b) {
                    const double pick = rnd.uniform();
                    double qt = rnd.uniform(0.5, 2.0), qp = rnd.uniform(0.5, 2.0);
                    if (pick < 0.05) qp = 0.0;          // a ratio of infinity
                    else if (pick < 0.1) qt = 4.0;      // beyond the sliders
                    else if (pick < 0.2) qp = qt / 2.0; // exactly 2.0
                    const std::size_t at = b * static_cast<std::size_t>(n);
                    const auto l = fixture::toDoubles(left, at, static_cast<std::size_t>(n));
                    const auto r = fixture::toDoubles(right, at, static_cast<std::size_t>(n));
                    const std::vector<int16_t> expected = ref.process(l, r, qt, qp);
                    const auto got = fast.process(l, r, qt, qp);
                    ASSERT_EQ(std::vector<int16_t>(got.begin(), got.end()), expected) << "block " << b;
                }
            }
        }
    });
}

// One fixed random walk of both factors: any change to the arithmetic changes this hash.
TEST(BlockChainGolden, FixedFactorWalkHash) {
    fixture::forEachInstructionSet([] {
        const int n = 440;
        const std::size_t blocks = 400;
        const auto left = fixture::toneSamples(blocks * n, 101);
        const auto right = fixture::toneSamples(blocks * n, 202);
        fixture::Random rnd(303);
        BlockChain chain(n, true);
        double qt = 1.0, qp = 1.0;
        uint64_t hash = 1469598103934665603ull;  // FNV-1a over the little-endian bytes
        std::size_t frames = 0;
        for (std::size_t b = 0; b < blocks; ++b) {
            qt = std::fmin(2.0, std::fmax(0.5, qt + rnd.uniform(-0.1, 0.1)));
            qp = std::fmin(2.0 * qt, std::fmax(qt / 2.0, std::fmin(2.0, std::fmax(0.5, qp + rnd.uniform(-0.1, 0.1)))));
            const auto out = chain.process(fixture::toDoubles(left, b * n, n), fixture::toDoubles(right, b * n, n), qt, qp);
            for (int16_t v : out) {
                const auto u = static_cast<uint16_t>(v);
                for (uint8_t byte : {static_cast<uint8_t>(u & 0xff), static_cast<uint8_t>(u >> 8)}) {
                    hash ^= byte;
                    hash *= 1099511628211ull;
                }
            }
            frames += out.size() / 2;
        }
        EXPECT_EQ(frames, 240837u);
        EXPECT_EQ(hash, 3096586713483031595ull);
    });
}

}  // namespace
}  // namespace durvik
