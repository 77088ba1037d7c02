#pragma once
// Runs a test body once with each instruction set this processor supports, so that every kernel
// set is held to the same bits, then leaves the widest in use again.
#include <gtest/gtest.h>

#include <initializer_list>

#include "durvik/Kernels.h"

namespace durvik::fixture {

template <class Body>
void forEachInstructionSet(Body body) {
    for (InstructionSet set : {InstructionSet::Sse2, InstructionSet::Avx2, InstructionSet::Avx512}) {
        if (!useInstructionSet(set)) continue;
        SCOPED_TRACE(testing::Message() << "instruction set " << static_cast<int>(set));
        body();
    }
    for (InstructionSet set : {InstructionSet::Avx512, InstructionSet::Avx2}) {
        if (useInstructionSet(set)) break;
    }
}

}  // namespace durvik::fixture
