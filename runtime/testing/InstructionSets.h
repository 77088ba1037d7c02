#pragma once
// Runs a test body once with each instruction set this processor supports, as a module's kernels
// use them (its `current` and `use`), so that every kernel set is held to the same results; then
// puts back the set that was in use.
#include <gtest/gtest.h>

#include <initializer_list>

#include "runtime/Simd.h"

namespace runtime::testing {

template <class Body>
void forEachInstructionSet(InstructionSet (*current)(), bool (*use)(InstructionSet), Body body) {
    const InstructionSet before = current();
    for (InstructionSet set : {InstructionSet::Sse2, InstructionSet::Avx2, InstructionSet::Avx512}) {
        if (!use(set)) continue;
        SCOPED_TRACE(::testing::Message() << "instruction set " << static_cast<int>(set));
        body();
    }
    use(before);
}

}  // namespace runtime::testing
