#pragma once
// The library's matrix product kernels built a second time, at -O2 (how Debian builds its packages,
// CMake's RelWithDebInfo), to be timed beside the ones of this build (-O3 in scripts/bench.sh).
// Same source, same bits; the kernels are called directly, without the members' result object and
// checks around them (a few per cent of a 1024 x 1024 product).
#include <cstring>
#include <vector>

#include "runtime/Simd.h"

namespace benchdata::atO2 {

// Makes `set` the one the -O2 kernels use, if the processor supports it.
bool useInstructionSet(runtime::InstructionSet set);

// r (m x q, column by column, zeros on entry) receives a (m x n) times b (n x q).
void realProduct(int m, int n, int q, const double* a, const double* b, double* r);

// The complex product of x (m x n) and y (n x q), real and imaginary parts apart, in the order of
// terms the members use for two square matrices; c (zeros on entry) receives it.
void complexProduct(int m, int n, int q, const double* xr, const double* xi, const double* yr, const double* yi,
                    double* cr, double* ci);

// Whether two results hold the same bits (the -O2 kernels must give the library's).
inline bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace benchdata::atO2
