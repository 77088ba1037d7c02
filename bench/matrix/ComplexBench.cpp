// The complex arithmetic at the sizes users meet: the matrix product of two complex matrices at
// 256 x 256 and 1024 x 1024 on each instruction set, beside OpenBLAS ("FLOP/s" counts 8
// floating-point operations per term) and again as built at -O2, and the elementwise sum and product of two 1000 x 1000
// complex matrices beside a plain loop over the same six arrays (the memory-bandwidth yardstick).
// All through the public members, result object included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/InstructionSetArg.h"
#include "bench/matrix/OpenBlas.h"
#include "bench/matrix/ProductsAtO2.h"
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/KernelSet.h"

namespace {

using matrix::clsComplexMatrix;

std::shared_ptr<clsComplexMatrix> randomMatrix(int32_t n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<double> re(size_t(n) * n), im(re.size());
    for (size_t k = 0; k < re.size(); ++k) re[k] = d(rng), im[k] = d(rng);
    const runtime::Bounds b{1, n};
    auto m = clsComplexMatrix::create();
    m->SetComplexAll(runtime::Array::of(std::move(re), b, b), runtime::Array::of(std::move(im), b, b));
    return m;
}

// The product on the instruction set of the second argument, beside OpenBLAS.
void ComplexProduct(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    if (!benchdata::useSetArg(state, 1, matrix::useInstructionSet)) return;
    const auto a = randomMatrix(n, 1), b = randomMatrix(n, 2);
    benchdata::productBesideOpenBlas(state, benchdata::Field::Complex, n, 8.0 * n * n * n,
                                     [&] { benchmark::DoNotOptimize(a->MtimesC(*b)); });
}
BENCHMARK(ComplexProduct)->ArgNames({"n", "set"})->ArgsProduct({{256, 1024}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The same product of the same values by the kernel built at -O2, which must give the member's bits.
void ComplexProductAtO2(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    if (!benchdata::useSetArg(state, 1, benchdata::atO2::useInstructionSet) ||
        !benchdata::useSetArg(state, 1, matrix::useInstructionSet))
        return;
    const auto a = randomMatrix(n, 1), b = randomMatrix(n, 2);
    std::vector<double> re(static_cast<size_t>(n) * n), im(re.size());
    benchdata::productBesideOpenBlas(state, benchdata::Field::Complex, n, 8.0 * n * n * n, [&] {
        std::fill(re.begin(), re.end(), 0.0);
        std::fill(im.begin(), im.end(), 0.0);
        benchdata::atO2::complexProduct(n, n, n, a->realPart().values().data(), a->imagPart().values().data(),
                                        b->realPart().values().data(), b->imagPart().values().data(), re.data(),
                                        im.data());
        benchmark::DoNotOptimize(re.data());
        benchmark::DoNotOptimize(im.data());
    });
    const auto member = a->MtimesC(*b);
    if (!benchdata::atO2::sameBits(member->realPart().values(), re) ||
        !benchdata::atO2::sameBits(member->imagPart().values(), im))
        state.SkipWithError("the -O2 product differs");
}
BENCHMARK(ComplexProductAtO2)->ArgNames({"n", "set"})->ArgsProduct({{256, 1024}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

constexpr int32_t kSide = 1000;  // 10^6 elements

void ComplexPlus(benchmark::State& state) {
    const auto a = randomMatrix(kSide, 1), b = randomMatrix(kSide, 2);
    for (auto _ : state) benchmark::DoNotOptimize(a->PlusC(*b));
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(ComplexPlus)->Unit(benchmark::kMillisecond);

void ComplexTimes(benchmark::State& state) {
    const auto a = randomMatrix(kSide, 1), b = randomMatrix(kSide, 2);
    for (auto _ : state) benchmark::DoNotOptimize(a->TimesC(*b));
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(ComplexTimes)->Unit(benchmark::kMillisecond);

// The yardstick: four arrays in, two new arrays out, one addition per part.
void PlainLoopPlus(benchmark::State& state) {
    const auto a = randomMatrix(kSide, 1), b = randomMatrix(kSide, 2);
    const auto &xr = a->realPart().values(), &xi = a->imagPart().values();
    const auto &yr = b->realPart().values(), &yi = b->imagPart().values();
    for (auto _ : state) {
        std::vector<double> re(xr.size()), im(xr.size());
        for (size_t k = 0; k < xr.size(); ++k) re[k] = xr[k] + yr[k], im[k] = xi[k] + yi[k];
        benchmark::DoNotOptimize(re.data());
        benchmark::DoNotOptimize(im.data());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(PlainLoopPlus)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
