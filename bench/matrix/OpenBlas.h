#pragma once
// OpenBLAS on one thread beside the library's matrix products: the same n x n product timed the
// same way (CPU time of the benchmark's thread), reported as OpenBLAS's rate and as the library's
// speed relative to it ("x_OpenBLAS" 0.5: half OpenBLAS's speed). Without OpenBLAS in the build
// the products run alone.
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#ifdef VELMORA_OPENBLAS
#include <cblas.h>
#endif

#include "bench/matrix/RandomValues.h"

namespace benchdata {

inline double threadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

enum class Field { Real, Complex };

// Runs `product` as the benchmark's loop; then, where OpenBLAS is built in, its product of the same
// size and field as many times, and reports both rates (`flops` per product).
template <class Product>
void productBesideOpenBlas(benchmark::State& state, Field field, int n, double flops, Product product) {
    const double start = threadSeconds();
    for (auto _ : state) product();
    const double ours = threadSeconds() - start;
    state.counters["FLOP/s"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
#ifdef VELMORA_OPENBLAS
    openblas_set_num_threads(1);
    const size_t values = static_cast<size_t>(n) * n * (field == Field::Complex ? 2 : 1);
    const std::vector<double> a = randomValues(values, 1), b = randomValues(values, 2);
    std::vector<double> c(values);
    const double one[2] = {1.0, 0.0}, zero[2] = {0.0, 0.0};
    const double theirStart = threadSeconds();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        if (field == Field::Real)
            cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, n, n, n, 1.0, a.data(), n, b.data(), n, 0.0,
                        c.data(), n);
        else
            cblas_zgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, n, n, n, one, a.data(), n, b.data(), n, zero,
                        c.data(), n);
        benchmark::DoNotOptimize(c.data());
    }
    const double theirs = threadSeconds() - theirStart;
    state.counters["OpenBLAS_FLOP/s"] = flops * static_cast<double>(state.iterations()) / theirs;
    state.counters["x_OpenBLAS"] = theirs / ours;
#else
    (void)field;
    (void)n;
    (void)ours;
#endif
}

}  // namespace benchdata
