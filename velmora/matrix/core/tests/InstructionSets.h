#pragma once
// Runs a test body once with each instruction set this processor supports, as the matrix library's
// kernels use them, so that every kernel set is held to the same results; then puts back the set
// that was in use.
#include "runtime/testing/InstructionSets.h"
#include "velmora/matrix/core/KernelSet.h"

namespace matrix::testing {

template <class Body>
void forEachInstructionSet(Body body) {
    runtime::testing::forEachInstructionSet(instructionSet, useInstructionSet, body);
}

}  // namespace matrix::testing
