/*
 * Holds the one instruction set that callers share, initially the widest; an unsupported request
 * leaves it unchanged.
 */
#include "velmora/matrix/core/KernelSet.h"

namespace matrix {

namespace {
runtime::InstructionSet active = runtime::widestInstructionSet();
}

runtime::InstructionSet instructionSet() { return active; }

bool useInstructionSet(runtime::InstructionSet set) {
    if (!runtime::supports(set)) return false;
    active = set;
    return true;
}

}  // namespace matrix
