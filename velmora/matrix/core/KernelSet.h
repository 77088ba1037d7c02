#pragma once
// The instruction set the matrix products run on: the widest the processor has (every set gives
// the same bits; the wider ones are faster).
#include "runtime/Simd.h"

namespace matrix {

runtime::InstructionSet instructionSet();

// Makes `set` the one in use, if the processor supports it (tests hold every set to the same bits).
bool useInstructionSet(runtime::InstructionSet set);

}  // namespace matrix
