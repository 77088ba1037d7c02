#pragma once
// The engine's inner loops, in one set per instruction set. Every set does, lane by lane, exactly
// the scalar operations in the scalar order (no fused multiply-add, no reordered sum), so all sets
// give the same bits; wider vectors only do more lanes at once. One binary runs everywhere: the
// set in use is AVX2 where the processor has it, else SSE2, until the program measures which of
// the sets it has runs fastest (KernelChoice.h).
#include <cstddef>
#include <cstdint>

#include "runtime/Simd.h"

namespace durvik {

// Sums over the first window of a correlation search and over the template.
struct WindowMoments {
    double syy = 0.0, sxx = 0.0, sx = 0.0, sy = 0.0;
};

struct Kernels {
    // out[o] = sum over k = 0..t-1 of tpl[k] * region[o + k], for o = 0..offsets-1 (offsets >= 1),
    // with the moments of window 0 summed in the same pass.
    void (*crossProducts)(const double* tpl, std::size_t t, const double* region, std::size_t offsets, double* out,
                          WindowMoments& first);
    // out[k] += win[k] * in[k] for k = 0..count-1.
    void (*overlapAdd)(double* out, const double* win, const double* in, std::size_t count);
    // Interleaved 16-bit frames of l and r: times 32768, held within the 16-bit range, rounded half
    // to even; a non-number gives 0.
    void (*toFrames16)(const double* l, const double* r, std::size_t frames, int16_t* out);
};

using runtime::InstructionSet;

// The kernels of the set in use.
const Kernels& kernels();

InstructionSet instructionSet();

// Makes `set` the one in use, if the processor supports it.
bool useInstructionSet(InstructionSet set);

}  // namespace durvik
