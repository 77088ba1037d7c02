// Transforms and Burg analysis at the sizes sound work meets: the real and the complex fftm at
// 2^16 and 2^20 points through the public members (result object included) and the shared
// in-place kernel alone, beside a plain radix-2 yardstick whose factors are tabled once outside the
// timing; and Burg analysis of 60 s of 44.1 kHz sound at order 20, over the whole vector and in
// 20 ms frames ("x real time" is the sound's duration over the time taken).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "bench/matrix/RandomValues.h"
#include "runtime/Array.h"
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/Fft.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace {

using benchdata::randomValues;
using matrix::clsComplexMatrix;
using matrix::clsMatrix;

void countPoints(benchmark::State& state, size_t n) {
    // 5 n log2 n, the usual operation count of a complex transform.
    state.counters["GFLOP"] = benchmark::Counter(5.0 * static_cast<double>(n) * std::log2(static_cast<double>(n)) * 1e-9,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void RealFftm(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    auto x = clsMatrix::create()->SetRealAll(runtime::Array::of(randomValues(static_cast<size_t>(n), 1)));
    benchmark::DoNotOptimize(x->fftm(n));  // the first transform of a length tables its factors
    for (auto _ : state) benchmark::DoNotOptimize(x->fftm(n));
    countPoints(state, static_cast<size_t>(n));
}
BENCHMARK(RealFftm)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void ComplexFftm(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    auto x = clsComplexMatrix::create();
    x->SetComplexAll(runtime::Array::of(randomValues(static_cast<size_t>(n), 1)),
                     runtime::Array::of(randomValues(static_cast<size_t>(n), 2)));
    benchmark::DoNotOptimize(x->fftm(n));
    for (auto _ : state) benchmark::DoNotOptimize(x->fftm(n));
    countPoints(state, static_cast<size_t>(n));
}
BENCHMARK(ComplexFftm)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The kernel alone, in place on the same two arrays every iteration.
void FftKernel(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<double> re = randomValues(n, 1), im = randomValues(n, 2);
    matrix::fft::transform(re, im, false);
    for (auto _ : state) {
        matrix::fft::transform(re, im, false);
        benchmark::DoNotOptimize(re.data());
    }
    countPoints(state, n);
}
BENCHMARK(FftKernel)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The yardstick: iterative radix-2 over split arrays, each stage reading its factors in order from
// one table built before the timing.
void Radix2Yardstick(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<double> re = randomValues(n, 1), im = randomValues(n, 2);
    std::vector<double> wr, wi;  // the factors of stage `half`, at [half - 1, 2 half - 1)
    for (size_t half = 1; half < n; half *= 2)
        for (size_t j = 0; j < half; ++j) {
            const double theta = -M_PI * static_cast<double>(j) / static_cast<double>(half);
            wr.push_back(std::cos(theta));
            wi.push_back(std::sin(theta));
        }
    for (auto _ : state) {
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(re[i], re[j]), std::swap(im[i], im[j]);
        }
        for (size_t half = 1; half < n; half *= 2) {
            const double* cr = wr.data() + half - 1;
            const double* ci = wi.data() + half - 1;
            for (size_t start = 0; start < n; start += 2 * half) {
                double* ar = re.data() + start;
                double* ai = im.data() + start;
                double* br = ar + half;
                double* bi = ai + half;
                for (size_t j = 0; j < half; ++j) {
                    const double tr = cr[j] * br[j] - ci[j] * bi[j];
                    const double ti = cr[j] * bi[j] + ci[j] * br[j];
                    br[j] = ar[j] - tr;
                    bi[j] = ai[j] - ti;
                    ar[j] += tr;
                    ai[j] += ti;
                }
            }
        }
        benchmark::DoNotOptimize(re.data());
    }
    countPoints(state, n);
}
BENCHMARK(Radix2Yardstick)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// 60 s of sound at 44.1 kHz, order 20; range(0) is the frame length (0: the whole vector).
void BurgAnalysis(benchmark::State& state) {
    constexpr int32_t kRate = 44100, kSeconds = 60, kOrder = 20;
    std::vector<double> x = randomValues(static_cast<size_t>(kRate) * kSeconds, 3);
    for (size_t n = 2; n < x.size(); ++n) x[n] += 1.2 * x[n - 1] - 0.6 * x[n - 2];  // a coloured sound
    auto sound = clsMatrix::create()->SetRealAll(runtime::Array::of(std::move(x)));
    for (auto _ : state) {
        int32_t window = static_cast<int32_t>(state.range(0));
        benchmark::DoNotOptimize(sound->Parcor_Burg(kOrder, &window));
    }
    state.counters["x real time"] = benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BurgAnalysis)->Arg(0)->Arg(882)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
