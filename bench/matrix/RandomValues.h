#pragma once
// Reproducible sample data for the matrix benchmarks.
#include <random>
#include <vector>

namespace benchdata {

// `count` values drawn evenly from [-1, 1).
inline std::vector<double> randomValues(size_t count, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> v(count);
    for (double& x : v) x = dist(gen);
    return v;
}

}  // namespace benchdata
