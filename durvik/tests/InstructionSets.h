#pragma once
// Runs a test body once with each instruction set this processor supports, so that every kernel
// set is held to the same bits, then puts back the set that was in use.
#include "durvik/Kernels.h"
#include "runtime/testing/InstructionSets.h"

namespace durvik::fixture {

template <class Body>
void forEachInstructionSet(Body body) {
    runtime::testing::forEachInstructionSet(instructionSet, useInstructionSet, body);
}

}  // namespace durvik::fixture
