#pragma once
// Benchmarks that run once per instruction set: the argument 0 (two lanes, SSE2), 1 (AVX2) or
// 2 (AVX-512) picks the set a module's kernels use; a set the processor lacks skips the run.
#include <benchmark/benchmark.h>

#include "runtime/Simd.h"

namespace benchdata {

inline bool useSetArg(benchmark::State& state, int index, bool (*use)(runtime::InstructionSet)) {
    if (use(static_cast<runtime::InstructionSet>(state.range(index)))) return true;
    state.SkipWithError("instruction set not available here");
    return false;
}

}  // namespace benchdata
