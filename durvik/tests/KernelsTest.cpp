#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "durvik/BlockChain.h"
#include "durvik/KernelChoice.h"
#include "durvik/Kernels.h"
#include "durvik/tests/InstructionSets.h"
#include "durvik/tests/TestSignal.h"

namespace durvik {
namespace {

// Every supported set against plain in-order sums, for window counts below, at and between the
// vector and group sizes (where the last vector overlaps its neighbour).
TEST(KernelsCrossProducts, EverySetMatchesPlainSumsForAnyWindowCount) {
    fixture::Random rnd(7);
    std::vector<double> tpl(118), region(300);
    for (double& v : tpl) v = rnd.uniform(-1.0, 1.0);
    for (double& v : region) v = rnd.uniform(-1.0, 1.0);
    fixture::forEachInstructionSet([&] {
        for (std::size_t t : {1u, 7u, 118u}) {
            for (std::size_t offsets = 1; offsets <= 150; ++offsets) {
                SCOPED_TRACE(testing::Message() << "t " << t << " offsets " << offsets);
                std::vector<double> got(offsets);
                WindowMoments m;
                kernels().crossProducts(tpl.data(), t, region.data(), offsets, got.data(), m);
                WindowMoments want;
                for (std::size_t k = 0; k < t; ++k) {
                    want.syy += tpl[k] * tpl[k];
                    want.sxx += region[k] * region[k];
                    want.sx += region[k];
                    want.sy += tpl[k];
                }
                ASSERT_EQ(m.syy, want.syy);
                ASSERT_EQ(m.sxx, want.sxx);
                ASSERT_EQ(m.sx, want.sx);
                ASSERT_EQ(m.sy, want.sy);
                for (std::size_t o = 0; o < offsets; ++o) {
                    double acc = 0.0;
                    for (std::size_t k = 0; k < t; ++k) acc += tpl[k] * region[o + k];
                    ASSERT_EQ(got[o], acc) << "window " << o;
                }
            }
        }
    });
}

// The measured choice is a set this processor runs, is the one in use afterwards, and is never
// the two-lane set where AVX2 exists.
TEST(KernelChoice, ChoosesASupportedSetNoNarrowerThanAvx2) {
    const InstructionSet before = instructionSet();
    const InstructionSet chosen = useFastestInstructionSet(blockSizeForRate(44100));
    EXPECT_EQ(instructionSet(), chosen);
    EXPECT_TRUE(runtime::supports(chosen));
    if (runtime::supports(InstructionSet::Avx2)) {
        EXPECT_NE(chosen, InstructionSet::Sse2);
    }
    if (!runtime::supports(InstructionSet::Avx512)) {
        EXPECT_NE(chosen, InstructionSet::Avx512);
    }
    useInstructionSet(before);
}

}  // namespace
}  // namespace durvik
