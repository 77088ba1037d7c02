// Transforms and Burg analysis at the sizes sound work meets: the real and the complex fftm at
// 2^16 and 2^20 points through the public members (result object included) and the shared
// in-place kernel alone, beside a plain radix-2 yardstick whose factors are tabled once outside the
// timing and, where FFTW is installed, beside FFTW's estimate plans (the ratios are printed after
// the table); and Burg analysis of 60 s of 44.1 kHz sound at order 20, over the whole vector and in
// 20 ms frames ("x real time" is the sound's duration over the time taken).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if VELMORA_HAVE_FFTW
#include <fftw3.h>
#endif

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

#if VELMORA_HAVE_FFTW
// FFTW on the same lengths: real input to its half spectrum (r2c) and complex input (c2c), out of
// place, with estimate plans made outside the timing.

// Times `plan` over buffers filled beforehand, then releases plan and buffers.
void timePlan(benchmark::State& state, fftw_plan plan, void* in, void* out) {
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
    countPoints(state, static_cast<size_t>(state.range(0)));
}

void FftwReal(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    double* in = fftw_alloc_real(n);
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_ESTIMATE);
    const std::vector<double> x = randomValues(n, 1);
    std::copy(x.begin(), x.end(), in);
    timePlan(state, plan, in, out);
}
BENCHMARK(FftwReal)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void FftwComplex(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    fftw_complex* in = fftw_alloc_complex(n);
    fftw_complex* out = fftw_alloc_complex(n);
    fftw_plan plan = fftw_plan_dft_1d(static_cast<int>(n), in, out, FFTW_FORWARD, FFTW_ESTIMATE);
    const std::vector<double> re = randomValues(n, 1), im = randomValues(n, 2);
    for (size_t k = 0; k < n; ++k) {
        in[k][0] = re[k];
        in[k][1] = im[k];
    }
    timePlan(state, plan, in, out);
}
BENCHMARK(FftwComplex)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
#endif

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

// The usual table, then each transform beside FFTW on the same length: medians where the run
// repeats (--benchmark_repetitions), else the single result.
class SideBySide : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            Time& t = times_[run.run_name.str()];
            if (!run.error_occurred && (median || (run.run_type == Run::RT_Iteration && !t.median)))
                t = {run.GetAdjustedRealTime(), median};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        struct Pair {
            const char* label;
            const char* ours;
            const char* fftw;
        };
        static constexpr Pair kPairs[] = {{"real fftm", "RealFftm", "FftwReal"},
                                          {"complex fftm", "ComplexFftm", "FftwComplex"},
                                          {"complex kernel", "FftKernel", "FftwComplex"}};
        bool header = false;
        for (const Pair& pair : kPairs)
            for (const char* points : {"65536", "1048576"}) {
                const auto ours = times_.find(std::string(pair.ours) + "/" + points);
                const auto fftw = times_.find(std::string(pair.fftw) + "/" + points);
                if (ours == times_.end() || fftw == times_.end() || fftw->second.ms <= 0) continue;
                if (!header) GetOutputStream() << "\nbeside FFTW, estimate plan   points      ours ms   FFTW ms   ratio\n";
                header = true;
                char line[128];
                std::snprintf(line, sizeof line, "%-28s %8s %12.3f %9.3f %7.2f\n", pair.label, points, ours->second.ms,
                              fftw->second.ms, ours->second.ms / fftw->second.ms);
                GetOutputStream() << line;
            }
    }

  private:
    struct Time {
        double ms = 0;  // in the benchmarks' unit, milliseconds
        bool median = false;
    };
    std::map<std::string, Time> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SideBySide reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
