// Solving a dense linear system and inverting a matrix of the real matrix class.
#include <benchmark/benchmark.h>

#include "bench/matrix/RandomValues.h"
#include "runtime/Array.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace {

using matrix::clsMatrix;
using runtime::Array;
using runtime::Bounds;

// A random n x m matrix with entries in [-1, 1].
std::shared_ptr<clsMatrix> randomMatrix(int32_t n, int32_t m, unsigned seed) {
    // The count is widened to size_t before multiplying, and both bounds start at 1, so n = 1000,
    // m = 1 gives a 1000 x 1 column from 1000 values.
    return clsMatrix::create()->SetRealAll(
        Array::of(benchdata::randomValues(static_cast<size_t>(n) * static_cast<size_t>(m), seed), Bounds{1, n}, Bounds{1, m}));
}

void SolveSystem(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const auto a = randomMatrix(n, n, 1);
    const auto b = randomMatrix(n, 1, 2);
    for (auto _ : state) benchmark::DoNotOptimize(a->SolutionOfSistem(*b));
    // Elimination costs about 2/3 n^3 operations, some 6.67e8 at n = 1000. Dividing 2.0 by 3.0
    // keeps the factor from truncating to 0, as integers would. The counter flag multiplies this
    // per-solve figure by the iterations and divides by the time.
    state.counters["FLOP/s"] =
        benchmark::Counter(2.0 / 3.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SolveSystem)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void Inverse(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const auto a = randomMatrix(n, n, 3);
    for (auto _ : state) benchmark::DoNotOptimize(a->Inv());
    // An inverse counts 2 n^3, three times a solve: 2e9 at n = 1000.
    state.counters["FLOP/s"] = benchmark::Counter(2.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Inverse)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
