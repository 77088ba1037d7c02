#pragma once
// Which kernel set the engine runs fastest with on this processor. Wider vectors are not always
// faster here: the correlation sums are long chains of dependent additions over few windows, so
// an adder's latency can matter more than its width (on some processors a 512-bit addition takes
// longer than a 256-bit one). So the program measures instead of guessing.
#include "durvik/Kernels.h"

namespace durvik {

// Makes the fastest set the one in use, and returns it. Without AVX-512 that is AVX2 where the
// processor has it, else SSE2. With AVX-512, the engine core runs for a few milliseconds on a
// made-up signal in blocks of `blockSize` with AVX2 and with AVX-512, in interleaved rounds (the
// best round of each counts); AVX-512 is chosen only when clearly faster (by more than the noise
// of so short a measurement), so the choice is never slower than AVX2.
InstructionSet useFastestInstructionSet(int blockSize);

}  // namespace durvik
