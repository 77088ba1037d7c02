/*
 * Checks the block-by-block time stretcher for its set-up, its choice of case, its positions and
 * its samples. Fixed tables pin the values that follow from block length and ratio alone, while
 * generated tones and ratio walks drive longer runs. Several tests feed the same blocks to the
 * fast class and to the reference, whose arrays throw on a bad index. Both keep state between
 * calls, so each run sets up its own object and passes the blocks in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "durvik/ClsWsolaQuick.h"
#include "runtime/Errors.h"
#include "durvik/tests/ReferenceEngine.h"
#include "durvik/tests/TestSignal.h"

namespace durvik {
namespace {

// Expected sizes for block length n; start serves for both positions, which begin equal.
struct Config {
    int n, tplLen, tplOffset, tplDec, regDec, start;
};

TEST(WsolaSetUp, DerivesTemplateAndBuffersFromBlockLength) {
    // For n = 220, 2 * 220 * 2/3 + 1 = 294.33 gives 294, and (441 - 294) / 2 = 73.5 rounds to the
    // even 74. Rounding 294 / 5 and 514 / 5 down and adding one gives 59 and 103, and 3.5 * 220 is
    // 770. For 479 the start is rounded down, from 1676.5 to 1676.
    const Config table[] = {
        {220, 294, 74, 59, 103, 770},
        {440, 588, 146, 118, 206, 1540},
        {479, 640, 160, 129, 224, 1676},
    };
    for (const Config& c : table) {
        ClsWsolaQuick w;
        w.SetUp(c.n, 5, 2.0 / 3.0);
        SCOPED_TRACE(c.n);
        EXPECT_EQ(w.tplLen(), c.tplLen);
        EXPECT_EQ(w.tplOffset(), c.tplOffset);
        EXPECT_EQ(w.tplDecSize(), c.tplDec);
        EXPECT_EQ(w.regDecSize(), c.regDec);
        EXPECT_EQ(w.inPos(), c.start);
        EXPECT_EQ(w.outPos(), c.start);
        EXPECT_FALSE(w.pending());
        EXPECT_EQ(w.LastOutputValue, 0.0);
        reference::Wsola ref;
        ref.SetUp(c.n, 5, 2.0 / 3.0);
        EXPECT_EQ(ref.L, c.tplLen);
        EXPECT_EQ(ref.TplOffset, c.tplOffset);
        EXPECT_EQ(ref.InPos, c.start);
        EXPECT_EQ(ref.OutPos, c.start);
    }
}

TEST(WsolaSetUp, RefusesBlockLengthsBeyondSixteenBits) {
    // 5N must fit in 16 bits: 6553 is the largest block, 6554 an overflow (error 6).
    const auto errorOf = [](int n) {
        try {
            ClsWsolaQuick w;
            w.SetUp(n, 5, 2.0 / 3.0);
        } catch (const runtime::Error& e) {
            return e.number();
        }
        // Reached only when SetUp accepts the length, so 0 means no error.
        return 0;
    };
    EXPECT_EQ(errorOf(6553), 0);
    EXPECT_EQ(errorOf(6554), runtime::ErrOverflow);
    EXPECT_NE(errorOf(0), 0);
}

// Cases and output positions depend only on the ratios, never on the sound.
TEST(WsolaPositions, FirstTwelveCallsFollowTheTable) {
    struct Row {
        double ratio;
        int m;
        std::string cases;
        std::vector<int> outPos;
    };
    // At 0.75 each call takes 165 off outPos. First, 770 - 165 = 605 lies within 441..660, so case
    // d adds 220 and gives 825. In the third call 880 - 165 = 715 is above 660 and stays (case b);
    // in the fourth, 550 gets a hop from the pending template (case c) and becomes 770.
    const Row table[] = {
        {0.5, 110, "dbcbcbcbcbcb", {880, 770, 880, 770, 880, 770, 880, 770, 880, 770, 880, 770}},
        {0.75, 165, "ddbcddbcddbc", {825, 880, 715, 770, 825, 880, 715, 770, 825, 880, 715, 770}},
        {1.0, 220, "dddddddddddd", std::vector<int>(12, 770)},
        {1.3, 286, "dadda dddadda", {704, 858, 792, 726, 880, 814, 748, 682, 836, 770, 704, 858}},
        {2.0, 440, "aaaaaaaaaaaa", std::vector<int>(12, 770)},
    };
    const std::vector<int16_t> sound = fixture::toneSamples(12 * 220, 7);
    for (const Row& row : table) {
        std::string cases = row.cases;
        // Spaces only group the letters for reading; one letter per call must remain for the index
        // below.
        std::erase(cases, ' ');
        ClsWsolaQuick w;
        w.SetUp(220, 5, 2.0 / 3.0);
        SCOPED_TRACE(row.ratio);
        for (int call = 0; call < 12; ++call) {
            const auto block = fixture::toDoubles(sound, static_cast<std::size_t>(call) * 220, 220);
            EXPECT_EQ(static_cast<int>(w.Wsola_Operation(block, row.ratio).size()), row.m);
            EXPECT_EQ(w.lastCase(), cases[static_cast<std::size_t>(call)]) << "call " << call + 1;
            EXPECT_EQ(w.outPos(), row.outPos[static_cast<std::size_t>(call)]) << "call " << call + 1;
        }
    }
}

TEST(WsolaIdentity, RatioOneDelaysTheInputByFourBlocks) {
    const int n = 220;
    ClsWsolaQuick w;
    w.SetUp(n, 5, 2.0 / 3.0);
    const std::vector<int16_t> sound = fixture::toneSamples(20 * n, 3);
    std::vector<double> out;
    for (int b = 0; b < 20; ++b) {
        const auto block = w.Wsola_Operation(fixture::toDoubles(sound, static_cast<std::size_t>(b) * n, n), 1.0);
        out.insert(out.end(), block.begin(), block.end());
    }
    // In the reference's layout a block enters at the far end of a buffer five blocks long and
    // leaves from its front four calls later, so 880 zeros come first.
    for (int i = 0; i < 4 * n; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0.0) << i;
    // Overlapping windows add up to 1 only within rounding, hence a tolerance here but not for the
    // zeros.
    for (std::size_t i = 4 * n; i < out.size(); ++i)
        ASSERT_NEAR(out[i], sound[i - 4 * n] / 32768.0, 1e-15) << i;
}

TEST(WsolaSearch, SilenceTakesTheFirstCandidateEverywhere) {
    // Every score is 0, so the coarse lag is 1 and the first window start, the start of the search
    // region, wins: the position after a search is then fixed by the configuration alone, centre
    // (L-1)/2 + start - 1 rounded half to even. Mode 3 runs in the first call at ratio 2 (case a,
    // then one more hop of N), mode 2 in the third call at ratio 0.5 (case c).
    struct Row {
        int n;
        double ratio;
        int calls;
        char lastCase;
        int inPos;
    };
    // The halves round in opposite directions, 440.5 down and 879.5 up, so a rule that takes them
    // always up or always down fails a row.
    const Row table[] = {
        {220, 2.0, 1, 'a', 440 + 220},   // region 295..805: 146.5 + 294 = 440.5 -> 440
        {440, 2.0, 1, 'a', 880 + 440},   // region 587..1613: 293.5 + 586 = 879.5 -> 880
        {220, 0.5, 3, 'c', 220},         // region 75..585: 146.5 + 74 = 220.5 -> 220
        {440, 0.5, 3, 'c', 440},         // region 147..1173: 293.5 + 146 = 439.5 -> 440
    };
    for (const Row& row : table) {
        SCOPED_TRACE(testing::Message() << "N " << row.n << " ratio " << row.ratio);
        ClsWsolaQuick w;
        w.SetUp(row.n, 5, 2.0 / 3.0);
        reference::Wsola ref;
        ref.SetUp(row.n, 5, 2.0 / 3.0);
        const std::vector<double> silence(static_cast<std::size_t>(row.n), 0.0);
        for (int call = 0; call < row.calls; ++call) {
            w.Wsola_Operation(silence, row.ratio);
            ref.Wsola_Operation(silence, row.ratio);
        }
        ASSERT_EQ(w.lastCase(), row.lastCase);
        ASSERT_EQ(ref.lastCase, row.lastCase);
        EXPECT_EQ(w.inPos(), row.inPos);
        EXPECT_EQ(ref.InPos, row.inPos);
    }
}

// Any ratio sequence within 0.5..2.0, runs of exactly 0.5 and 2.0 included, keeps every index
// inside its buffer (the reference checks each one), keeps the output position within
// 2N+1..4N, and the fast modifier agrees with the reference bit for bit.
TEST(WsolaProperty, RandomRatioWalksStayInsideTheBuffers) {
    for (int n : {220, 440, 479, 249, 377}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("N " + std::to_string(n) + " seed " + std::to_string(seed));
            const std::size_t blocks = 240;
            const std::vector<double> ratios = fixture::ratioWalk(blocks, seed * 977 + static_cast<uint64_t>(n));
            const std::vector<int16_t> sound = fixture::toneSamples(blocks * static_cast<std::size_t>(n), seed);
            ClsWsolaQuick fast;
            fast.SetUp(n, 5, 2.0 / 3.0);
            reference::Wsola ref;
            ref.SetUp(n, 5, 2.0 / 3.0);
            char previousCase = 0;
            for (std::size_t b = 0; b < blocks; ++b) {
                const auto block = fixture::toDoubles(sound, b * static_cast<std::size_t>(n), static_cast<std::size_t>(n));
                std::vector<double> expected;
                // The reference goes first, so an index that leaves its array stops the test at
                // that block, before any samples are compared.
                ASSERT_NO_THROW(expected = ref.Wsola_Operation(block, ratios[b])) << "block " << b;
                const auto got = fast.Wsola_Operation(block, ratios[b]);
                ASSERT_EQ(got.size(), expected.size());
                for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "block " << b << " sample " << i;
                ASSERT_EQ(fast.inPos(), ref.InPos);
                // Within this range a later shift of up to 2n still leaves at least 1, and a
                // window reaching n past 4n ends at 5n, the last place in the reference's buffer.
                ASSERT_GE(fast.outPos(), 2 * n + 1);
                ASSERT_LE(fast.outPos(), 4 * n);
                // A second b in a row would replace the waiting template before its search had
                // run.
                ASSERT_FALSE(previousCase == 'b' && fast.lastCase() == 'b') << "block " << b;
                ASSERT_GE(got.size(), static_cast<std::size_t>((n + 1) / 2));
                previousCase = fast.lastCase();
            }
        }
    }
}

TEST(WsolaProperty, HalfRatioWithOddBlockNeverFallsBelowHalfABlock) {
    for (int n : {249, 377}) {
        reference::Wsola ref;
        ref.SetUp(n, 5, 2.0 / 3.0);
        const std::vector<int16_t> sound = fixture::toneSamples(3000 * static_cast<std::size_t>(n) / 10, 5);
        for (std::size_t b = 0; b < 300; ++b) {
            const auto out = ref.Wsola_Operation(fixture::toDoubles(sound, b * static_cast<std::size_t>(n), static_cast<std::size_t>(n)), 0.5);
            // Half of 249 is 124.5, which rounds to the even 124 and is raised to 125; 377 gives
            // 188.5, then 188, then 189.
            ASSERT_EQ(out.size(), static_cast<std::size_t>((n + 1) / 2));
        }
    }
}

}  // namespace
}  // namespace durvik
