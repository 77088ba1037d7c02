// Matrix products and elementwise operators of the real and the integer matrix classes, with
// OpenBLAS as the yardstick of the real product (timed also as built at -O2) and a plain loop over
// the same memory as that of the elementwise ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/InstructionSetArg.h"
#include "bench/matrix/OpenBlas.h"
#include "bench/matrix/ProductsAtO2.h"
#include "bench/matrix/RandomValues.h"
#include "runtime/Array.h"
#include "velmora/matrix/core/KernelSet.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace {

using benchdata::randomValues;
using matrix::clsLong;
using matrix::clsMatrix;
using runtime::Array;
using runtime::Bounds;

// The bounds are inclusive and small enough for 32-bit results: an entry of a 1024 x 1024 product
// is at most 1024 * 100 * 100 = 10,240,000 in size. A fixed seed gives two benchmarks the same
// operands.
std::vector<int32_t> smallIntegers(size_t count, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int32_t> dist(-100, 100);
    std::vector<int32_t> v(count);
    for (int32_t& x : v) x = dist(gen);
    return v;
}

// The vector must hold n * n values. A temporary is moved all the way into the array, while a
// named vector is copied and stays usable by the caller.
template <class T> Array square(std::vector<T> values, int32_t n) {
    return Array::of(std::move(values), Bounds{1, n}, Bounds{1, n});
}

// The product on the instruction set of the second argument, beside OpenBLAS.
void RealProduct(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    // A false return leaves before the operands are built and before the timing loop.
    if (!benchdata::useSetArg(state, 1, matrix::useInstructionSet)) return;
    const size_t count = static_cast<size_t>(n) * n;
    // Seeds 1 and 2 with this count are also what productBesideOpenBlas draws for its own
    // operands, so both sides multiply the same numbers.
    auto a = clsMatrix::create()->SetRealAll(square(randomValues(count, 1), n));
    auto b = clsMatrix::create()->SetRealAll(square(randomValues(count, 2), n));
    // Each of the n * n entries takes n multiplications and n additions. Starting from 2.0 keeps
    // the count in double: at n = 1024 it is 2,147,483,648, one more than int32_t holds.
    benchdata::productBesideOpenBlas(state, benchdata::Field::Real, n, 2.0 * n * n * n,
                                     [&] { benchmark::DoNotOptimize(a->MtimesR(*b)); });
}
BENCHMARK(RealProduct)->ArgNames({"n", "set"})->ArgsProduct({{256, 1024}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The same product of the same values by the kernel built at -O2, which must give the member's bits.
void RealProductAtO2(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    // The -O2 copy and the library are switched separately, so both must be set for the member
    // product below to run on the same instruction set as the timed kernel.
    if (!benchdata::useSetArg(state, 1, benchdata::atO2::useInstructionSet) ||
        !benchdata::useSetArg(state, 1, matrix::useInstructionSet))
        return;
    const size_t count = static_cast<size_t>(n) * n;
    const std::vector<double> a = randomValues(count, 1), b = randomValues(count, 2);
    std::vector<double> r(count);
    // One result buffer serves all iterations, so it is cleared before each call. The clearing is
    // part of the measured time.
    benchdata::productBesideOpenBlas(state, benchdata::Field::Real, n, 2.0 * n * n * n, [&] {
        std::fill(r.begin(), r.end(), 0.0);
        benchdata::atO2::realProduct(n, n, n, a.data(), b.data(), r.data());
        benchmark::DoNotOptimize(r.data());
    });
    // The member's product is formed once, after the timing, so it does not touch the reported
    // rates. It is compared with what the last iteration left in r, and a difference turns the run
    // into an error.
    const auto member = clsMatrix::create()->SetRealAll(square(a, n))->MtimesR(*clsMatrix::create()->SetRealAll(square(b, n)));
    if (!benchdata::atO2::sameBits(member->elements().values(), r)) state.SkipWithError("the -O2 product differs");
}
BENCHMARK(RealProductAtO2)->ArgNames({"n", "set"})->ArgsProduct({{256, 1024}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void IntegerProduct(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const size_t count = static_cast<size_t>(n) * n;
    auto a = clsLong::create()->SetRealAll(square(smallIntegers(count, 1), n));
    auto b = clsLong::create()->SetRealAll(square(smallIntegers(count, 2), n));
    for (auto _ : state) benchmark::DoNotOptimize(a->MtimesL(*b));
    // At n = 256 this is 2 * 256^3 = 33,554,432 integer operations per product.
    state.counters["OP/s"] = benchmark::Counter(2.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(IntegerProduct)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// Equals 1000 * 1000, the side passed to square in the elementwise benchmarks; the two must change
// together.
constexpr int32_t kElements = 1000000;

// Two operands read, one result written.
void setBytes(benchmark::State& state, size_t elementSize) {
    // One iteration counts 3 * 1,000,000 * 8 = 24 MB for doubles and 12 MB for int32_t. The first
    // cast makes the whole product 64-bit.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 3 * kElements * static_cast<int64_t>(elementSize));
}

// The yardstick: the same sum as a plain loop into memory already allocated.
template <class T> void plainLoopSum(benchmark::State& state, std::vector<T> a, std::vector<T> b) {
    // The length of c drives the loop, so a and b must hold at least kElements values.
    std::vector<T> c(kElements);
    for (auto _ : state) {
        for (size_t k = 0; k < c.size(); ++k) c[k] = a[k] + b[k];
        benchmark::DoNotOptimize(c.data());
        // Makes the compiler treat c as read after each pass; otherwise it could drop stores that
        // the next pass overwrites.
        benchmark::ClobberMemory();
    }
    setBytes(state, sizeof(T));
}
// The seeds match those in realElementwise, so RealSum adds the same values.
void PlainLoopSum(benchmark::State& state) { plainLoopSum(state, randomValues(kElements, 1), randomValues(kElements, 2)); }
BENCHMARK(PlainLoopSum);

// Takes the operator as a member pointer, so one body times sum, product and quotient on equal
// operands. The shared pointer is dereferenced first because it has no ->* operator.
template <class Member> void realElementwise(benchmark::State& state, Member member) {
    auto a = clsMatrix::create()->SetRealAll(square(randomValues(kElements, 1), 1000));
    auto b = clsMatrix::create()->SetRealAll(square(randomValues(kElements, 2), 1000));
    for (auto _ : state) benchmark::DoNotOptimize(((*a).*member)(*b));
    setBytes(state, sizeof(double));
}
void RealSum(benchmark::State& state) { realElementwise(state, &clsMatrix::PlusR); }
void RealElementwiseProduct(benchmark::State& state) { realElementwise(state, &clsMatrix::TimesR); }
void RealQuotient(benchmark::State& state) { realElementwise(state, &clsMatrix::RdivideR); }
BENCHMARK(RealSum);
BENCHMARK(RealElementwiseProduct);
BENCHMARK(RealQuotient);

template <class Member> void integerElementwise(benchmark::State& state, Member member) {
    auto a = clsLong::create()->SetRealAll(square(smallIntegers(kElements, 1), 1000));
    auto b = clsLong::create()->SetRealAll(square(smallIntegers(kElements, 2), 1000));
    for (auto _ : state) benchmark::DoNotOptimize(((*a).*member)(*b));
    setBytes(state, sizeof(int32_t));
}
void IntegerSum(benchmark::State& state) { integerElementwise(state, &clsLong::PlusL); }
void IntegerElementwiseProduct(benchmark::State& state) { integerElementwise(state, &clsLong::TimesL); }
BENCHMARK(IntegerSum);
BENCHMARK(IntegerElementwiseProduct);

// The element type is deduced as int32_t, so the byte rate uses 4 bytes per element, as
// integerElementwise does.
void PlainLoopIntegerSum(benchmark::State& state) {
    plainLoopSum(state, smallIntegers(kElements, 1), smallIntegers(kElements, 2));
}
BENCHMARK(PlainLoopIntegerSum);

}  // namespace

BENCHMARK_MAIN();
